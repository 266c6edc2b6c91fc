#pragma once
// The station settings file "Suite.ini", section "Sistemas": every key the
// main program reads into its global and writes back from it, and the
// document-format queue built from the station's formats and printers.
//
// The globals below belong with the global library's GLO and DCT; until it
// declares them they live here under SGLO and SDCT with the same names, so
// moving them is a rename (SDCT.FACTURA becomes DCT.FACTURA).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/dictionary/globals.hpp"
#include "platform/rt/ini.hpp"
#include "platform/rt/queue.hpp"

namespace clinora::shell {

using core::Byte;
using core::CStr;
using core::Str;

#define SHELL_GLO_GLOBALS(G)                                                                     \
    G(RUTACOLOMBIA, CStr<125>) G(IMPFISCAL, Byte) G(TERMICAFISCAL, Byte) G(IVAFISCAL, Str<5>)    \
    G(PUERTOFISCAL, Str<20>) G(GAVETA, Byte) G(PUERTOGAVETA, Str<20>) G(VISOR, Byte)             \
    G(PUERTOVISOR, Str<20>)

#define SHELL_DCT_GLOBALS(G)                                                                     \
    G(SERVTO, Byte) G(PAISLICENCIA, CStr<4>) G(STRINGAVETA, CStr<11>) G(VISORCOMAPUNTO, Byte)    \
    G(MSGVISORL1, CStr<40>) G(MSGVISORL2, CStr<40>) G(USANE, Byte)                               \
    G(AF1, CStr<16>) G(AF2, CStr<16>) G(AF3, CStr<16>) G(AF4, CStr<16>) G(AF5, CStr<16>)         \
    G(AF6, CStr<16>) G(AF7, CStr<16>) G(AF8, CStr<16>) G(AF9, CStr<16>) G(AF10, CStr<16>)        \
    G(AF11, CStr<16>) G(AF12, CStr<16>)

// Kinds of document with a format key: number, key, global, width.
#define SHELL_FORMAT_KINDS(F) \
    F(1, "factura", FACTURA, 125) \
    F(2, "factura2", FACTURA2, 125) \
    F(3, "ajustesinventario", AJUSTESINVENTARIO, 125) \
    F(4, "cargosalinventario", CARGOSALINVENTARIO, 125) \
    F(5, "compra", COMPRA, 125) \
    F(6, "descargosdelinventario", DESCARGOSDELINVENTARIO, 125) \
    F(7, "devolucioncompra", DEVOLUCIONCOMPRA, 125) \
    F(8, "devolucionfactura", DEVOLUCIONFACTURA, 125) \
    F(9, "notaentregaprecios", NOTAENTREGAPRECIOS, 125) \
    F(10, "notaentrega", NOTAENTREGA, 125) \
    F(11, "notaentregacompra", NOTAENTREGACOMPRA, 125) \
    F(12, "ordendecompra", ORDENDECOMPRA, 125) \
    F(13, "pedidosdecliente", PEDIDOSDECLIENTE, 125) \
    F(14, "presupuesto", PRESUPUESTO, 125) \
    F(15, "trasladosentredepositos", TRASLADOSENTREDEPOSITOS, 125) \
    F(16, "edocuentacxc", EDOCUENTACXC, 125) \
    F(17, "edocuentacxp", EDOCUENTACXP, 125) \
    F(18, "giros", GIROS, 125) \
    F(19, "nc", NC, 125) \
    F(20, "nd", ND, 125) \
    F(21, "recibonc", RECIBONC, 125) \
    F(22, "recibodecaja", RECIBODECAJA, 125) \
    F(23, "solicitud", SOLICITUD, 125) \
    F(26, "devolucionneventas", DEVOLUCIONNEVENTAS, 125) \
    F(27, "devolucionnecompras", DEVOLUCIONNECOMPRAS, 125) \
    F(28, "ndcxp", NDCXP, 125) \
    F(29, "nefac", NEFAC, 125) \
    F(33, "retfuentecom", RETFUENTECOM, 125) \
    F(34, "facturaespera", FACTURAESPERA, 125) \
    F(35, "propago", FORMATOPRGPAGOS, 125) \
    F(36, "procobro", FORMATOPRGCOBROS, 125) \
    F(37, "proretimp", FORMATORETIMP, 125) \
    F(38, "RptCierreD", RPTCIERREDIARIO, 251)

// Kinds of document with printer keys: number, then key and global of the
// printer, the port, the copies and the paper.
#define SHELL_PRINTER_KINDS(P) \
    P(1, "impfactura", IMPFACTURA, "impfacPuerto", IMPFACPUERTO, "impfacCopia", IMPFACCOPIA, "impfacPapel", IMPFACPAPEL) \
    P(2, "impfactura2", IMPFACTURA2, "impfacPuerto2", IMPFACPUERTO2, "impfacCopia2", IMPFACCOPIA2, "impfacPapel2", IMPFACPAPEL2) \
    P(3, "impajustesinventario", IMPAJUSTESINVENTARIO, "impajustesinventarioPuerto", IMPAJUINVPUERTO, "impajustesinventarioCopia", IMPAJUINVCOPIA, "impajustesinventarioPapel", IMPAJUINVPAPEL) \
    P(4, "impcargosalinventario", IMPCARGOSINVENTARIO, "impcargosalinventarioPuerto", IMPCARINVPUERTO, "impcargosalinventarioCopia", IMPCARINVCOPIA, "impcargosalinventarioPapel", IMPCARINVPAPEL) \
    P(5, "impcompra", IMPCOMPRA, "impcompraPuerto", IMPCOMPUERTO, "impcompraCopia", IMPCOMCOPIA, "impcompraPapel", IMPCOMPAPEL) \
    P(6, "impdescargosdelinventario", IMPDESCARGOSDELINVENTARIO, "impdescargosdelinventarioPuerto", IMPDESPUERTO, "impdescargosdelinventarioCopia", IMPDESCOPIA, "impdescargosdelinventarioPapel", IMPDESPAPEL) \
    P(7, "impdevolucioncompra", IMPDEVOLUCIONCOMPRA, "impdevolucioncompraPuerto", IMPDEVCOMPUERTO, "impdevolucioncompraCopia", IMPDEVCOMCOPIA, "impdevolucioncompraPapel", IMPDEVCOMPAPEL) \
    P(8, "impdevolucionfactura", IMPDEVOLUCIONFACTURA, "impdevolucionfacturaPuerto", IMPDEVFACPUERTO, "impdevolucionfacturaCopia", IMPDEVFACCOPIA, "impdevolucionfacturaPapel", IMPDEVFACPAPEL) \
    P(9, "impnotaentregaprecios", IMPNOTAENTREGAPRECIOS, "impnotaentregapreciosPuerto", IMPNOTENTPRPUERTO, "impnotaentregapreciosCopia", IMPNOTENTPRCOPIA, "impnotaentregapreciosPapel", IMPNOTENTPRPAPEL) \
    P(10, "impnotaentrega", IMPNOTAENTREGA, "impnotaentregaPuerto", IMPNOTENTPUERTO, "impnotaentregaCopia", IMPNOTENTCOPIA, "impnotaentregaPapel", IMPNOTENTPAPEL) \
    P(11, "impnotaentregacompra", IMPNOTAENTREGACOMPRA, "impnotaentregacompraPuerto", IMPNOTENTCOMPUERTO, "impnotaentregacompraCopia", IMPNOTENTCOMCOPIA, "impnotaentregacompraPapel", IMPNOTENTCOMPAPEL) \
    P(12, "impordendecompra", IMPORDENDECOMPRA, "impordendecompraPuerto", IMPORDCOMPUERTO, "impordendecompraCopia", IMPORDCOMCOPIA, "impordendecompraPapel", IMPORDCOMPAPEL) \
    P(13, "imppedidosdecliente", IMPPEDIDOSDECLIENTE, "imppedidosdeclientePuerto", IMPPEDCLIPUERTO, "imppedidosdeclienteCopia", IMPPEDCLICOPIA, "imppedidosdeclientePapel", IMPPEDCLIPAPEL) \
    P(14, "imppresupuesto", IMPPRESUPUESTO, "imppresupuestoPuerto", IMPPRESPUERTO, "imppresupuestoCopia", IMPPRESCOPIA, "imppresupuestoPapel", IMPPRESPAPEL) \
    P(15, "imptrasladosentredepositos", IMPTRASLADOSENTREDEPOSITOS, "imptrasladosentredepositosPuerto", IMPTRADEPPUERTO, "imptrasladosentredepositosCopia", IMPTRADEPCOPIA, "imptrasladosentredepositosPapel", IMPTRADEPPAPEL) \
    P(16, "impedocuentacxc", IMPEDOCUENTACXC, "impedocuentacxcPuerto", IMPEDOCXCPUERTO, "impedocuentacxcCopia", IMPEDOCXCCOPIA, "impedocuentacxcPapel", IMPEDOCXCPAPEL) \
    P(17, "impedocuentacxp", IMPEDOCUENTACXP, "impedocuentacxpPuerto", IMPEDOCXPPUERTO, "impedocuentacxpCopia", IMPEDOCXPCOPIA, "impedocuentacxpPapel", IMPEDOCXPPAPEL) \
    P(18, "impgiros", IMPGIROS, "impgirosPuerto", IMPGIROSPUERTO, "impgirosCopia", IMPGIROSCOPIA, "impgirosPapel", IMPGIROSPAPEL) \
    P(19, "impnc", IMPNC, "impncPuerto", IMPNCPUERTO, "impncCopia", IMPNCCOPIA, "impncPapel", IMPNCPAPEL) \
    P(20, "impnd", IMPND, "impndPuerto", IMPNDPUERTO, "impndCopia", IMPNDCOPIA, "impndPapel", IMPNDPAPEL) \
    P(21, "imprecibonc", IMPRECIBONC, "impreciboncPuerto", IMPRECIBONCPUERTO, "impreciboncCopia", IMPRECIBONCCOPIA, "impreciboncPapel", IMPRECIBONCPAPEL) \
    P(22, "imprecibodecaja", IMPRECIBODECAJA, "imprecibodecajaPuerto", IMPRECIBODECAJAPUERTO, "imprecibodecajaCopia", IMPRECIBODECAJACOPIA, "imprecibodecajaPapel", IMPRECIBODECAJAPAPEL) \
    P(23, "impsolicitud", IMPSOLICITUD, "impsolicitudPuerto", IMPSOLICITUDPUERTO, "impsolicitudCopia", IMPSOLICITUDCOPIA, "impsolicitudPapel", IMPSOLICITUDPAPEL) \
    P(24, "impchequecobro", IMPCHEQUECOBRO, "impchequecobroPuerto", IMPCHEQUECOBROPUERTO, "impchequecobroCopia", IMPCHEQUECOBROCOPIA, "impchequecobroPapel", IMPCHEQUECOBROPAPEL) \
    P(25, "impchequepago", IMPCHEQUEPAGO, "impchequepagoPuerto", IMPCHEQUEPAGOPUERTO, "impchequepagoCopia", IMPCHEQUEPAGOCOPIA, "impchequepagoPapel", IMPCHEQUEPAGOPAPEL) \
    P(26, "impdevolucionneventas", IMPDEVOLUCIONNEVENTAS, "impdevolucionneventasPuerto", IMPDEVOLUCIONNEVENTASPUERTO, "impdevolucionneventasCopia", IMPDEVOLUCIONNEVENTASCOPIA, "impdevolucionneventasPapel", IMPDEVOLUCIONNEVENTASPAPEL) \
    P(27, "impdevolucionnecompras", IMPDEVOLUCIONNECOMPRAS, "impdevolucionnecomprasPuerto", IMPDEVOLUCIONNECOMPRASPUERTO, "impdevolucionnecomprasCopia", IMPDEVOLUCIONNECOMPRASCOPIA, "impdevolucionnecomprasPapel", IMPDEVOLUCIONNECOMPRASPAPEL) \
    P(28, "IMPNDCXP", IMPNDCXP, "IMPNDCXPPuerto", IMPNDCXPPUERTO, "IMPNDCXPCopia", IMPNDCXPCOPIA, "IMPNDCXPPapel", IMPNDCXPPAPEL) \
    P(29, "impnefac", IMPNEFAC, "impnefacPuerto", IMPNEFACPUERTO, "impnefacCopia", IMPNEFACCOPIA, "impnefacPapel", IMPNEFACPAPEL) \
    P(30, "impcombandp", IMPCOMBANDP, "impcombandpPuerto", IMPCOMBANDPPUERTO, "impcombandpCopia", IMPCOMBANDPCOPIA, "impcombandpPapel", IMPCOMBANDPPAPEL) \
    P(31, "impcombannd", IMPCOMBANND, "impcombanndPuerto", IMPCOMBANNDPUERTO, "impcombanndCopia", IMPCOMBANNDCOPIA, "impcombanndPapel", IMPCOMBANNDPAPEL) \
    P(32, "impcombannc", IMPCOMBANNC, "impcombanncPuerto", IMPCOMBANNCPUERTO, "impcombanncCopia", IMPCOMBANNCCOPIA, "impcombanncPapel", IMPCOMBANNCPAPEL) \
    P(33, "impretfuentecom", IMPRETFUENTECOM, "impretfuentecomPuerto", IMPRETFUENTECOMPUERTO, "impretfuentecomCopia", IMPRETFUENTECOMCOPIA, "impretfuentecomPapel", IMPRETFUENTECOMPAPEL) \
    P(34, "impfacturaespera", IMPFACTURAESPERA, "impfacturaesperaPuerto", IMPFACTURAESPERAPUERTO, "impfacturaesperaCopia", IMPFACTURAESPERACOPIA, "impfacturaesperaPapel", IMPFACTURAESPERAPAPEL) \
    P(35, "imppropago", FORMATOPRGPAGOSIMPRESORA, "imppropagoPuerto", FORMATOPRGPAGOSPUERTO, "imppropagoCopia", FORMATOPRGPAGOSCOPIA, "imppropagoPapel", FORMATOPRGPAGOSPAPEL) \
    P(36, "impprocobro", FORMATOPRGCOBROSIMPRESORA, "impprocobroPuerto", FORMATOPRGCOBROSPUERTO, "impprocobroCopia", FORMATOPRGCOBROSCOPIA, "impprocobroPapel", FORMATOPRGCOBROSPAPEL) \
    P(37, "impproretimp", FORMATORETIMPIMPRESORA, "impproretimpPuerto", FORMATORETIMPPUERTO, "impproretimpCopia", FORMATORETIMPCOPIA, "impproretimpPapel", FORMATORETIMPPAPEL)

#define SHELL_GLOBAL_(name, type) type name{};
#define SHELL_FORMAT_MEMBER_(no, key, name, width) CStr<width> name;
#define SHELL_PRINTER_MEMBER_(no, k1, printer, k2, port, k3, copies, k4, paper) \
    CStr<125> printer;                                                          \
    CStr<125> port;                                                             \
    CStr<125> copies;                                                           \
    CStr<125> paper;

struct ShellGloGlobals {
    SHELL_GLO_GLOBALS(SHELL_GLOBAL_)
};
struct ShellDctGlobals {
    SHELL_DCT_GLOBALS(SHELL_GLOBAL_)
    SHELL_FORMAT_KINDS(SHELL_FORMAT_MEMBER_)
    SHELL_PRINTER_KINDS(SHELL_PRINTER_MEMBER_)
};

extern ShellGloGlobals SGLO;
extern ShellDctGlobals SDCT;

// One row of the document-format queue: which printer a format prints on.
struct FormatRow {
    CStr<125> FORMATO;    // relative to the reports folder, never blank
    CStr<125> IMPRESORA;  // blank: the current printer
    CStr<125> PUERTO;
    CStr<125> COPIA;
    CStr<125> PAPEL;
};
// One per process, filled by BuildDocumentFormatQueue; printing looks its
// format up here by position.
extern rt::Queue<FormatRow> COLAFORMATOS;

// A key of the file and its global: the text to write, and how a read text
// lands in the global (cut to its width, or read as a number).
struct StationKey {
    std::string key;
    std::string (*get)(const void* global);
    void (*set)(void* global, std::string_view text);
    void* global;
    std::string text() const { return get(global); }
    void assign(std::string_view v) const { set(global, v); }
};

// The keys ReadStationSettings reads ("pais" aside, which has its own rule).
const std::vector<StationKey>& stationReadKeys();
// The keys WriteStationSettings writes, in the order it writes them.
const std::vector<StationKey>& stationWriteKeys();

// The file's name in a program folder: folder, "\", "Suite.ini".
std::string stationSettingsFile(std::string_view programFolder);

// Loads every key the main program reads into its global, the fiscal
// printer's settings record (when its file is declared) and the country
// code. The program folder is the current folder; the other form is for a
// given one. Both set GLO:RUTAPROG.
void ReadStationSettings();
void ReadStationSettingsFrom(const std::string& programFolder);

// Rebuilds the document-format queue and writes every key the main program
// writes, in one write of the file in GLO:RUTAPROG. A failed write is shown
// to the user and gives false; the file keeps what it held.
bool WriteStationSettings();
// One change of the same file (section "Sistemas" is the caller's), shown
// and false when it cannot be written.
bool EditStationSettings(const std::function<void(rt::IniFile&)>& change);

// Empties COLAFORMATOS and fills it from the format and printer globals.
void BuildDocumentFormatQueue();

// The country code as read from "pais": "58" when blank or zero.
std::string countryCode(std::string_view text);

}  // namespace clinora::shell
