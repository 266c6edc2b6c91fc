#pragma once
// Serial numbers of the lines being keyed: the serial entry of one line, the
// picker of the serials in stock, the generation of a run, and the
// reservations that keep two stations from selling one unit.
//
// The serials of a line are collected in the station's work list
// TEMPDETSERIALES (the line's document, product and stamp). A serial taken from stock for a sale is also reserved in
// the shared file SERIALRESERVA, under a unique key (warehouse, product, serial) and in the name of its holder
// (document control number, line stamp, station): a second station that types or picks the same unit is refused at
// once, and the line store confirms the line's reservations in the same
// transaction as the line. The document saver releases them when the serials
// leave the stock; dropping a line or a document releases them too.
#include <string>
#include <string_view>

#include "core/dictionary/dictionary.hpp"
#include "stock/serials/serial_files.hpp"

namespace clinora::sales {

#define SERIALRESERVA_FIELDS(F) \
    F(CODIGO, CString, 16, 0)   \
    F(CODPRO, CString, 16, 0)   \
    F(SERIAL, CString, 31, 0)   \
    F(CONTROL, CString, 20, 0)  \
    F(FECHORA, String, 20, 0)   \
    F(ESTACION, CString, 7, 0)  \
    F(CODUSER, CString, 20, 0)  \
    F(FECHA, Long, 0, 0)        \
    F(HORA, Long, 0, 0)
#define SERIALRESERVA_KEYS(K)                                                                 \
    K(KEYSRV01, "KeySrv01", 0x16, "CODIGO CODPRO SERIAL", "Por Deposito - Producto - Serial") \
    K(KEYSRV02, "KeySrv02", 0x07, "CONTROL FECHORA", "Por Documento - Linea")                 \
    K(KEYSRV03, "KeySrv03", 0x07, "ESTACION", "Por Estacion")
CLINORA_FILE(SERIALRESERVA, SRV, 138, SERIALRESERVA_FIELDS, SERIALRESERVA_KEYS);

// The refusal of a serial that another document holds.
inline constexpr const char* kSerialHeld = "El serial indicado está reservado por otro documento en curso.";

// --- windows -----------------------------------------------------------------

// What a sales document does with its lines' serials.
enum class SerialFlow {
    Sale,            // they leave the stock when it is stored: taken from stock, reserved meanwhile
    CustomerReturn,  // they come back: one the stock holds is refused; no picker
    SupplierReturn,  // they go back to the supplier: one the stock holds is refused, reserved meanwhile
    Other,           // a quote or an order: taken from stock, nothing reserved
};

// "Seriales": the serials of `line` of a document of `flow`, as the window
// keying the line hands it over (placed beside GRUPOPOS); output the
// work-list rows of the line and their number in GLO:TOTALSERIALES. The
// picker (F2) and the run (F3) open on the same line.
void VendeSerialesFor(const stock::SerialLine& line, SerialFlow flow);
// The same opened by name, on the line the globals name: GLO:CONTROL,
// DCT:CODPRO, GLO:FECHORA, warehouse GLO:CODALMNEW, the flow of
// GLO:MOVIMIENTO and GLO:TIPREG.
void VendeSeriales();
// "Seriales": the serials in stock of DCT:CODPRO in warehouse DCT:CODIGO, to
// mark and take; the marks belong to this window, never to the shared file.
void SeleccionarSeriales();
// "Genera serie": a run of consecutive serials from a first one and a count.
void DatosSeriesVentas_Frm();

// --- reservations ------------------------------------------------------------
// Each returns 0 or a runtime error code (data::ERR_DUPLICATE when another
// holder has the serial, data::ERR_NOT_FOUND when it is not in the
// warehouse's stock). Called inside a transaction open on the data folder,
// they join it; otherwise they make one of their own.

// Reserves one serial of `warehouse` for the line (control, stamp). Taken
// again by the same line it succeeds; held by another line or document it
// fails with ERR_DUPLICATE. With `inStock` the serial must be in SERIALES.
int reserveSerial(std::string_view warehouse, std::string_view product, std::string_view serial,
                  std::string_view control, std::string_view stamp, bool inStock = true);

// One serial's reservation released, whoever holds it.
int releaseSerial(std::string_view warehouse, std::string_view product, std::string_view serial);

// For the line store, inside its transaction: every work-list serial of the
// line (control, stamp, product) reserved for it in `warehouse`; the first
// one that is held elsewhere or gone from stock fails the whole call, and
// `refused` names it.
int reserveLineSerials(std::string_view control, std::string_view stamp, std::string_view product,
                       std::string_view warehouse, std::string* refused = nullptr);

// The line's reservations released. With `dropRows` its work-list rows go too
// (the line is dropped, its quantity became 0 or its warehouse changed).
int releaseLineSerials(std::string_view control, std::string_view stamp, bool dropRows = true);

// Every reservation and work-list row of a document dropped (or, after a
// save, only the reservations: the saver has taken the rows).
int releaseDocumentSerials(std::string_view control, bool dropRows = true);

// The reservations this station (DCT:ESTACION) left behind: for the start-up,
// when the station's work list is emptied.
int releaseStationSerials();

// Who holds a serial, when anyone does: false when free.
struct SerialHolder {
    std::string control, stamp, station, user;
};
bool serialHolder(std::string_view warehouse, std::string_view product, std::string_view serial,
                  SerialHolder* holder = nullptr);

// The work-list rows of a line, counted.
int countLineSerials(std::string_view control, std::string_view product, std::string_view stamp);

}  // namespace clinora::sales
