// _IfImprimirFactura, family by family: the familyRequest in, the calls (or the
// frames) out, the reply back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <iostream>

#include "rig.hpp"

using namespace fiscaltest;
using namespace std::literals;

namespace {

const std::string kFamilyStx(1, '\x02');

struct Doc {
    int kind = 1;
    std::string discountAmount = "3.98", discountPercent = "10";
    std::string cash = "15.82", cheque = "20.00", card = "0", change = "4.18";
    std::string devNumber, devMachine, devDate, devTime;
    std::string station = "CAJ: 01" + kFamilyStx + kFamilyStx;  // header field 24
    std::string name = "Cliente Ejemplo", comment = "Gracias";
    std::vector<std::string> items = {"1|P001|WIDGET|0|2|12.50|12.50|16.00|0||UND|0|",
                                      "1|P002|Caf\xE9 molido|0|1|10.00|10.00|8.00|0||KG|0|"};
};

// A credit note for one article of an earlier invoice.
Doc creditNote() {
    Doc d;
    d.kind = -1;
    d.discountAmount = d.discountPercent = "0";
    d.cash = "29.00";
    d.cheque = d.change = "0";
    d.devNumber = "123";
    d.devMachine = "ZPA0012345";
    d.devDate = "31/12/2024";
    d.devTime = "14:05:09";
    d.items = {"1|P001|WIDGET|0|2|12.50|12.50|16.00|0||UND|0|"};
    return d;
}

std::string familyRequest(int model, int country, const Doc& d, const std::string& option = "",
                          const std::string& lastNumber = "1234") {
    std::string r = Rig::request(model, country, option) + "\r16.00| 8.00|12.00|0|" + lastNumber + "\r";
    const std::vector<std::string> header = {std::to_string(d.kind),
                                             "F-0099",
                                             d.name,
                                             "J123",
                                             "Av. Principal",
                                             "Piso 2",
                                             "1",
                                             "555-1234",
                                             d.discountAmount,
                                             d.discountPercent,
                                             "0",
                                             "0",
                                             d.cash,
                                             d.cheque,
                                             d.card,
                                             "0",
                                             "0",
                                             d.change,
                                             "0",
                                             "0",
                                             "0",
                                             "0",
                                             option.empty() ? "0" : "1",
                                             d.station,
                                             d.comment,
                                             "",
                                             d.devNumber,
                                             d.devMachine,
                                             d.devDate.empty() ? "0" : d.devDate,
                                             d.devTime,
                                             "0",
                                             "1",
                                             "0",
                                             ""};
    for (const auto& f : header) r += f + "|";
    r += "\r";
    for (const auto& item : d.items) r += item + "\r";
    return r;
}

// The command of every frame written, readable; the acknowledgements left out.
std::vector<std::string> frames(Rig& rig) {
    std::vector<std::string> out;
    for (const auto& hex : rig.writes()) {
        std::string bytes;
        for (std::size_t i = 0; i + 1 < hex.size(); i += 3)
            bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
        if (bytes.size() < 7 || bytes[0] != '\x02') continue;
        out.push_back(sim::show(bytes.substr(2, bytes.size() - 7)));
    }
    return out;
}

struct FamilyCase {
    const char* name;
    int model, country;
    Doc doc;
    std::string reply;
    std::vector<std::string> calls;
    std::function<void(Rig&)> setup = nullptr;
};

void dump(const std::vector<std::string>& lines) {
    if (!std::getenv("FISCAL_DUMP")) return;
    for (const auto& l : lines) std::cout << "             R\"~(" << l << ")~\",\n";
}

void runFamily(const std::vector<FamilyCase>& cases, bool serial) {
    for (const auto& c : cases) {
        Rig rig;
        if (c.setup) c.setup(rig);
        const std::string reply = _IfImprimirFactura(familyRequest(c.model, c.country, c.doc).c_str());
        EXPECT_EQ(reply, c.reply) << c.name;
        const auto got = serial ? frames(rig) : rig.log();
        if (std::getenv("FISCAL_DUMP")) std::cout << c.name << "\n";
        dump(got);
        EXPECT_EQ(got, c.calls) << c.name;
        EXPECT_FALSE(rig.exists("IFSTATUS2.TXT")) << c.name;
        EXPECT_TRUE(rig.sink.shown.empty()) << c.name;
    }
}

}  // namespace

TEST(FiscalInvoiceFamilies, CommandLibrary) {
    runFamily({{"model 6 sale",
                6,
                58,
                Doc{},
                "1|00001235|00000000",
                {R"~(tfhkaif.OpenFpctrl("COM1") = 1)~", R"~(tfhkaif.SendCmd("i01RIF/C.I.: J123") = 1)~",
                 R"~(tfhkaif.SendCmd("i02RAZON SOCIAL: Cliente Ejemplo") = 1)~",
                 R"~(tfhkaif.SendCmd("i03Av. Principal") = 1)~", R"~(tfhkaif.SendCmd("i04Piso 2 555-1234") = 1)~",
                 R"~(tfhkaif.SendCmd("i05Gracias") = 1)~", R"~(tfhkaif.SendCmd("i06REF: F-0099") = 1)~",
                 R"~(tfhkaif.SendCmd("i07CAJ: 01") = 1)~", R"~(tfhkaif.SendCmd("!000000125000002000WIDGET UND") = 1)~",
                 R"~(tfhkaif.SendCmd("<22>000000100000001000Cafe molido KG") = 1)~", R"~(tfhkaif.SendCmd("3") = 1)~",
                 R"~(tfhkaif.SendCmd("p-1000") = 1)~", R"~(tfhkaif.UploadStatusCmd("S2", "IFSTATUS2.TXT") = 1)~",
                 R"~(tfhkaif.SendCmd("202000000002000") = 1)~", R"~(tfhkaif.SendCmd("201000000002000") = 1)~",
                 R"~(tfhkaif.CloseFpctrl() = 1)~"}},
               {"model 6 credit note",
                6,
                58,
                creditNote(),
                "1|00001235|00000000",
                {R"~(tfhkaif.OpenFpctrl("COM1") = 1)~",
                 R"~(tfhkaif.SendCmd("i01FACT: 123 FECHA: 31/12/2024 14:05 SERIAL") = 1)~",
                 R"~(tfhkaif.SendCmd("i02RIF/C.I.: J123") = 1)~",
                 R"~(tfhkaif.SendCmd("i03RAZON SOCIAL: Cliente Ejemplo") = 1)~",
                 R"~(tfhkaif.SendCmd("i04Av. Principal") = 1)~", R"~(tfhkaif.SendCmd("i05Piso 2 555-1234") = 1)~",
                 R"~(tfhkaif.SendCmd("i06Gracias") = 1)~", R"~(tfhkaif.SendCmd("i07REF: F-0099") = 1)~",
                 R"~(tfhkaif.SendCmd("i08CAJ: 01") = 1)~", R"~(tfhkaif.SendCmd("d1000000125000002000WIDGET UND") = 1)~",
                 R"~(tfhkaif.SendCmd("3") = 1)~", R"~(tfhkaif.UploadStatusCmd("S2", "IFSTATUS2.TXT") = 1)~",
                 R"~(tfhkaif.SendCmd("101") = 1)~", R"~(tfhkaif.CloseFpctrl() = 1)~"}}},
              false);
}

TEST(FiscalInvoiceFamilies, DirectSerial) {
    runFamily(
        {{"model 2 sale",
          2,
          58,
          Doc{},
          "1|00001235|00000000",
          {R"~(@<1C>Cliente Ejemplo<1C>J123<1C><7F><1C><7F><1C><7F><1C><7F><1C>T<1C><7F><1C><7F><1C>)~",
           R"~(B<1C>WIDGET              <1C>2000<1C>1250<1C>1600<1C>M<1C><7F><1C><7F><1C><7F><1C>)~",
           R"~(B<1C>Cafe molido         <1C>1000<1C>1000<1C>800<1C>M<1C><7F><1C><7F><1C><7F><1C>)~",
           R"~(D<1C>DESCUENTO GLOBAL    <1C>90000000<1C>D<1C><7F><1C>)~",
           R"~(D<1C>TOTAL PAGADO        <1C>36<1C>T<1C><7F><1C>)~", R"~(E<1C>A<1C>)~",
           R"~(A<1C>FORMA PAGO: EFECTIVO: 15,82 CAMBIO: 4,18<1C><7F><1C>)~",
           R"~(A<1C>Direccion: Av. Principal<1C><7F><1C>)~", R"~(A<1C>   <22>     : Piso 2<1C><7F><1C>)~",
           R"~(A<1C>Telefonos: 555-1234<1C><7F><1C>)~", R"~(A<1C>Gracias<1C><7F><1C>)~",
           R"~(A<1C>CAJ: 01<1C><7F><1C>)~", R"~(A<1C>REF: F-0099<1C><7F><1C>)~", R"~(E<1C>T<1C>)~"}},
         {"model 2 credit note",
          2,
          58,
          creditNote(),
          "1|00001235|00000000",
          {R"~(@<1C>Cliente Ejemplo<1C>J123<1C>123<1C>ZPA0012345<1C>31/12/24<1C>14:05<1C>D<1C><7F><1C><7F><1C>)~",
           R"~(B<1C>WIDGET              <1C>2000<1C>1250<1C>1600<1C>M<1C><7F><1C><7F><1C><7F><1C>)~", R"~(E<1C>A<1C>)~",
           R"~(A<1C>FORMA PAGO: EFECTIVO: 29,00 <1C><7F><1C>)~", R"~(A<1C>Direccion: Av. Principal<1C><7F><1C>)~",
           R"~(A<1C>   <22>     : Piso 2<1C><7F><1C>)~", R"~(A<1C>Telefonos: 555-1234<1C><7F><1C>)~",
           R"~(A<1C>Gracias<1C><7F><1C>)~", R"~(A<1C>CAJ: 01<1C><7F><1C>)~",
           R"~(A<1C>REF: F-0099 ORIGEN: 123<1C><7F><1C>)~", R"~(E<1C>T<1C>)~"}},
         {"model 20 sale",
          20,
          58,
          Doc{},
          "1|00001235|00000000",
          {R"~(<0A><01><1C><00><00><1C>Cliente Ejemplo<1C><1C><1C>J123        <1C>Av. Principal<1C>Piso 2<1C><1C><1C><1C><1C><1C><1C>)~",
           R"~(<0A><1B><02><1C><00><00><1C><1C><1C><1C><1C>WIDGET<1C>20000<1C>125000<1C>1)~",
           R"~(<0A><1B><02><1C><00><00><1C><1C><1C><1C><1C>Cafe molido<1C>10000<1C>100000<1C>2)~",
           R"~(<0A><1B><03><1C><00><00>)~", R"~(<0A><04><1C><00><00><1C><1C><1C><1C>10.00%<1C>398<1C>1)~",
           R"~(<0A><05><1C><00><00><1C><1C><1C><1C>Cheques<1C>2000)~",
           R"~(<0A><05><1C><00><00><1C><1C><1C><1C>Efectivo<1C>1582)~",
           R"~(<0A><06><1C><00><01><1C><1C><1C><1C><1C><1C>)~"}},
         {"model 20 credit note",
          20,
          58,
          creditNote(),
          "1|00000057|00000000",
          {R"~(<0A><01><1C><00><04><1C>Cliente Ejemplo<1C><1C><1C>J123        <1C>Av. Principal<1C>Piso 2<1C><1C><1C><1C>123<1C>ZPA0012345<1C>31/12/2024<1C>14:05)~",
           R"~(<0A><1B><02><1C><00><00><1C><1C><1C><1C><1C>WIDGET<1C>20000<1C>125000<1C>1)~",
           R"~(<0A><1B><03><1C><00><00>)~", R"~(<0A><05><1C><00><00><1C><1C><1C><1C>Efectivo<1C>2900)~",
           R"~(<0A><06><1C><00><01><1C><1C><1C><1C><1C><1C>)~"}}},
        true);
}

TEST(FiscalInvoiceFamilies, VendorLibraries) {
    runFamily(
        {{"model 4 sale",
          4,
          58,
          Doc{},
          "1|00001235|001235",
          {R"~(Bematech_FI_AnulaCupon() = 1)~",
           R"~(Bematech_FI_AbreComprobanteDeVentaEx("J123", "Cliente Ejemplo", "Av. PrincipalPiso 2") = 1)~",
           R"~(Bematech_FI_ExtenderDescripcionArticulo("WIDGET UND ") = 1)~",
           R"~(Bematech_FI_VendeArticulo("P001", "WIDGET UND                   ", "1600", "F", "2,000", "2", "12,50", "$", "0,00") = 1)~",
           R"~(Bematech_FI_ExtenderDescripcionArticulo("Cafe molido KG ") = 1)~",
           R"~(Bematech_FI_VendeArticulo("P002", "Cafe molido KG               ", "0800", "F", "1,000", "2", "10,00", "$", "0,00") = 1)~",
           R"~(Bematech_FI_IniciaCierreCupon("D", "$", "3,98") = 1)~",
           R"~(Bematech_FI_EfectuaFormaPago("Cheque", "20,00") = 1)~",
           R"~(Bematech_FI_EfectuaFormaPago("Efectivo", "20,00") = 1)~",
           R"~(Bematech_FI_FinalizarCierreCupon("GRACIAS POR SU COMPRA <0D>Gracias <0D>REF: F-0099 <0D>CAJ: 01 <0D>") = 1)~",
           R"~(Bematech_FI_NumeroCupon() = 1)~"}},
         {"model 4 credit note",
          4,
          58,
          creditNote(),
          "1|00001235|000057",
          {R"~(Bematech_FI_AnulaCupon() = 1)~",
           R"~(Bematech_FI_AbreNotaDeCredito("Cliente Ejemplo", "ZPA0012345", "J123", "31", "12", "24", "14", "05", "09", "000123") = 1)~",
           R"~(Bematech_FI_ExtenderDescripcionArticulo("WIDGET UND ") = 1)~",
           R"~(Bematech_FI_VendeArticulo("P001", "WIDGET UND                   ", "1600", "F", "2,000", "2", "12,50", "$", "0,00") = 1)~",
           R"~(Bematech_FI_IniciaCierreCupon("D", "$", "0,00") = 1)~",
           R"~(Bematech_FI_FinalizarCierreCupon("GRACIAS POR SU VISITA <0D>Gracias <0D>REF: F-0099 ORIGEN: 000123  <0D>CAJ: 01 <0D>") = 1)~",
           R"~(Bematech_FI_NumeroCupon() = 1)~"}},
         {"model 9 sale",
          9,
          58,
          Doc{},
          "1|00001235|00000000",
          {R"~(msc_openport("COM1") = 1)~",
           R"~(msc_imprime("34", "0", "&", "", "", "", "1", "1", "1") = 1)~",
           R"~(msc_imprime("32", "Cliente Ejemplo", "", "", "", "", "1", "1", "1") = 1)~",
           R"~(msc_imprime("32", "J123", "", "", "", "", "1", "1", "1") = 1)~",
           R"~(msc_imprime("32", "Av. Principal                           ", "", "", "", "", "1", "1", "1") = 1)~",
           R"~(msc_imprime("32", "Piso 2                                  ", "", "", "", "", "1", "1", "1") = 1)~",
           R"~(msc_imprime("32", "555-1234                                ", "", "", "", "", "1", "1", "1") = 1)~",
           R"~(msc_imprime("32", "Gracias                                 ", "", "", "", "", "1", "1", "1") = 1)~",
           R"~(msc_imprime("32", "REF: F-0099                             ", "", "", "", "", "1", "1", "1") = 1)~",
           R"~(msc_imprime("32", "CAJ: 01                                 ", "", "", "", "", "1", "1", "1") = 1)~",
           R"~(msc_imprime("32", "----------------------------------------", "", "", "", "", "1", "1", "1") = 1)~",
           R"~(msc_imprime("32", "WIDGET UND                              ", "", "", "", "", "1", "1", "1") = 1)~",
           R"~(msc_imprime("2", "00002.000xBs12.50                       ", "2500", "1", "", "", "1", "1", "1") = 1)~",
           R"~(msc_imprime("32", "Cafe molido KG                          ", "", "", "", "", "1", "1", "1") = 1)~",
           R"~(msc_imprime("2", "00001.000xBs10.00                       ", "1000", "2", "", "", "1", "1", "1") = 1)~",
           R"~(msc_imprime("20", "", "", "", "", "", "1", "1", "1") = 1)~",
           R"~(msc_imprime("22", "000000002000", "Cheque", "", "", "", "1", "1", "1") = 1)~",
           R"~(msc_imprime("22", "000000002000", "Efectivo", "", "", "", "1", "1", "1") = 1)~",
           R"~(msc_imprime("24", "", "", "", "", "", "1", "1", "1") = 1)~",
           R"~(msc_closeport("1") = 1)~"}},
         {"model 10 sale",
          10,
          58,
          Doc{},
          "1|00001235|00000000",
          {R"~(VersionDLLFiscal() = 300)~", R"~(SetModoEpson("1") = 0)~", R"~(OpenComFiscal("1", "0") = 3)~",
           R"~(MandaPaqueteFiscal("3", "@<1C>Cliente Ejemplo<1C>J123<1C><1C><1C><1C><1C><1C><1C>") = 0)~",
           R"~(MandaPaqueteFiscal("3", "B<1C>WIDGET<1C>2000<1C>1250<1C>1600<1C>M<1C><1C><1C><1C>") = 0)~",
           R"~(MandaPaqueteFiscal("3", "B<1C>Cafe molido<1C>1000<1C>1000<1C>800<1C>M<1C><1C><1C><1C>") = 0)~",
           R"~(MandaPaqueteFiscal("3", "D<1C>DESCUENTO: <1C>90000000<1C>D<1C>") = 0)~",
           R"~(MandaPaqueteFiscal("3", "C<1C><7F><1C><7F>") = 0)~", R"~(MandaPaqueteFiscal("3", "E<1C>A") = 0)~",
           R"~(MandaPaqueteFiscal("3", "A<1C>FORMA PAGO: EFECTIVO: 15,82 CAMBIO: 4,18 CHEQUE: 20,00 <1C><7F>") = 0)~",
           R"~(MandaPaqueteFiscal("3", "A<1C>Av. Principal<1C><7F>") = 0)~",
           R"~(MandaPaqueteFiscal("3", "A<1C>Piso 2<1C><7F>") = 0)~",
           R"~(MandaPaqueteFiscal("3", "A<1C>555-1234<1C><7F>") = 0)~",
           R"~(MandaPaqueteFiscal("3", "A<1C>Gracias<1C><7F>") = 0)~",
           R"~(MandaPaqueteFiscal("3", "A<1C>CAJ: 01<1C><7F>") = 0)~", R"~(MandaPaqueteFiscal("3", "E<1C>E") = 0)~",
           R"~(CloseComFiscal("3") = 0)~"}},
         {"model 12 sale",
          12,
          58,
          Doc{},
          "1|00001235|00000000",
          {R"~(AbrirPuerto("1", "9600") = 0)~",
           R"~(AbrirCF("0", "0000", "0000", "Cliente Ejemplo", "J123", "0", "0", "     ", "     ", "0") = 0)~",
           R"~(ComentarioCF("Av. Principal") = 0)~", R"~(ComentarioCF("Piso 2") = 0)~",
           R"~(ComentarioCF("555-1234") = 0)~", R"~(ComentarioCF("Gracias") = 0)~",
           R"~(ComentarioCF("REF: F-0099") = 0)~", R"~(ComentarioCF("CAJ: 01") = 0)~",
           R"~(ComentarioCF("----------------------------------------") = 0)~",
           R"~(ItemCF("0", "WIDGET", "P001      ", "2000", "UND", "1250", "1") = 0)~",
           R"~(ItemCF("0", "Cafe molido", "P002      ", "1000", "KG", "1000", "2") = 0)~",
           R"~(DescuentoCF("0", "Descuento global", "1000") = 0)~", R"~(SubtotalCF("1") = 0)~",
           R"~(PagoCF("1", "3", "Cheque", "2000") = 0)~", R"~(PagoCF("1", "0", "Efectivo", "2000") = 0)~",
           R"~(CerrarCF() = 0)~", R"~(CerrarPuerto() = 0)~"}},
         {"model 12 credit note",
          12,
          58,
          creditNote(),
          "1|00001235|00000000",
          {R"~(AbrirPuerto("1", "9600") = 0)~",
           R"~(AbrirCF("1", "0000", "0000", "Cliente Ejemplo", "J123", "0", "123", "31122024", "ZPA0012345   ", "0") = 0)~",
           R"~(ComentarioCF("Av. Principal") = 0)~", R"~(ComentarioCF("Piso 2") = 0)~",
           R"~(ComentarioCF("555-1234") = 0)~", R"~(ComentarioCF("Gracias") = 0)~",
           R"~(ComentarioCF("REF: F-0099 ORIGEN: 123") = 0)~", R"~(ComentarioCF("CAJ: 01") = 0)~",
           R"~(ComentarioCF("----------------------------------------") = 0)~",
           R"~(ItemCF("0", "WIDGET", "P001      ", "2000", "UND", "1250", "1") = 0)~", R"~(SubtotalCF("1") = 0)~",
           R"~(CerrarCF() = 0)~", R"~(CerrarPuerto() = 0)~"}},
         {"model 18 sale",
          18,
          58,
          Doc{},
          "1|00001235|00000000",
          {R"~(WOpenPort("COM1", "9600") = 0)~", R"~(openDctoFiscal("0Cliente Ejemplo J123    00") = 1)~",
           R"~(item("P001           <00>WIDGET UND<00>0000012.500000002.00001") = 1)~",
           R"~(item("P002           <00>Cafe molido KG<00>0000010.000000001.00002") = 1)~",
           R"~(pago("13<00>000000020.00") = 1)~", R"~(pago("10<00>000000015.82") = 1)~", R"~(closeDcto() = 1)~",
           R"~(WClosePort() = 0)~"}},
         {"model 18 credit note",
          18,
          58,
          creditNote(),
          "1|00001235|00000000",
          {R"~(WOpenPort("COM1", "9600") = 0)~",
           R"~(openDctoFiscal("1Cliente Ejemplo J123 123 2F056515 ZPA0012345 00") = 1)~",
           R"~(item("P001           <00>WIDGET UND<00>0000012.500000002.00001") = 1)~", R"~(closeDcto() = 1)~",
           R"~(WClosePort() = 0)~"}},
         {"model 21 sale",
          21,
          58,
          Doc{},
          "1|001235|00000000",
          {R"~(OpenSerialPort("1", "9600") = 0)~", R"~(SendSerialMessage("<05><07>", "<00><00>") = 0)~",
           R"~(SendSerialMessage("<0A><01>", "<00><01>", "00", "", "0001", "0001", "F-0099             ", "Cliente Ejemplo", "00000J123", "") = 0)~",
           R"~(SendSerialMessage("<0A><02>", "<00><00>", "", "", "", "", "", "", "", "", "", "WIDGET", "200", "1250", "1600") = 0)~",
           R"~(SendSerialMessage("<0A><02>", "<00><00>", "", "", "", "", "", "", "", "", "", "Cafe molido", "100", "1000", "800") = 0)~",
           R"~(SendSerialMessage("<0A><03>", "<00><00>") = 0)~",
           R"~(SendSerialMessage("<0A><04>", "<00><00>", "Descuento", "398") = 0)~",
           R"~(SendSerialMessage("<0A><05>", "<00><00>", "002", "2000", "", "", "") = 0)~",
           R"~(SendSerialMessage("<0A><05>", "<00><00>", "001", "2000", "", "", "") = 0)~",
           R"~(SendSerialMessage("<0A><12>", "<00><00>", "CAJ: 01") = 0)~",
           R"~(SendSerialMessage("<0A><12>", "<00><00>", "Gracias") = 0)~",
           R"~(SendSerialMessage("<0A><06>", "<00><01>") = 0)~", R"~(CloseSerialPort() = 0)~"}},
         {"model 21 credit note",
          21,
          58,
          creditNote(),
          "1|000057|00000000",
          {R"~(OpenSerialPort("1", "9600") = 0)~", R"~(SendSerialMessage("<05><07>", "<00><00>") = 0)~",
           R"~(SendSerialMessage("<0A><01>", "<00><03>", "00", "", "0001", "0001", "F-0099             ", "Cliente Ejemplo", "00000J123", "123") = 0)~",
           R"~(SendSerialMessage("<0A><02>", "<00><00>", "", "", "", "", "", "", "", "", "", "WIDGET", "200", "1250", "1600") = 0)~",
           R"~(SendSerialMessage("<0A><03>", "<00><00>") = 0)~",
           R"~(SendSerialMessage("<0A><05>", "<00><00>", "010", "2900", "", "", "") = 0)~",
           R"~(SendSerialMessage("<0A><12>", "<00><00>", "CAJ: 01") = 0)~",
           R"~(SendSerialMessage("<0A><12>", "<00><00>", "Gracias") = 0)~",
           R"~(SendSerialMessage("<0A><06>", "<00><01>") = 0)~", R"~(CloseSerialPort() = 0)~"}}},
        false);
}

// An invoice paid by electronic means carries the VAT-reduction legends as the
// second and third station lines; each must reach the printer as a line of its
// own, whole, and no separator may go out inside a printed text.
TEST(FiscalInvoiceFamilies, TheVatReductionLegendsReachEveryPrinterAsLinesOfTheirOwn) {
    const std::string reduction = "*SE APLICO REBAJA DE 3% AL IVA*", decree = "*SEGUN DECRETO 3.085/G.O.41.239*";
    Doc d;
    d.station = "CAJ: 01" + kFamilyStx + reduction + kFamilyStx + decree;
    struct Printer {
        int model, country;
    };
    const std::vector<Printer> printers = {{0, 58},  {6, 58},  {7, 58},  {8, 58},  {11, 58}, {16, 58},  {17, 58},
                                           {30, 58}, {31, 58}, {32, 58}, {33, 58}, {6, 507}, {16, 809}, {1, 58},
                                           {2, 58},  {3, 58},  {4, 58},  {5, 58},  {9, 58},  {10, 58},  {14, 58},
                                           {12, 58}, {13, 58}, {21, 58}, {24, 58}, {28, 58}};
    for (const auto& p : printers) {
        const std::string name = "model " + std::to_string(p.model) + ", country " + std::to_string(p.country);
        Rig rig;
        const std::string reply = _IfImprimirFactura(familyRequest(p.model, p.country, d).c_str());
        EXPECT_EQ(reply.substr(0, 2), "1|") << name;
        const bool serial = p.model >= 1 && p.model <= 3;
        const auto sent = serial ? frames(rig) : rig.log();
        for (const std::string& line : {"CAJ: 01"s, reduction, decree}) {
            // The line stands alone: the text around it is a command prefix, a
            // field separator, a quote or the padding of a fixed-width line.
            const auto whole = std::find_if(sent.begin(), sent.end(), [&](const std::string& call) {
                const auto at = call.find(line);
                if (at == std::string::npos) return false;
                const auto after = call.substr(at + line.size());
                return after.empty() || after[0] == '"' || after[0] == ' ' || after.rfind("<1C>", 0) == 0;
            });
            EXPECT_NE(whole, sent.end()) << name << ": " << line;
        }
        for (const auto& call : sent) {
            const bool station = call.find("CAJ: ") != std::string::npos || call.find("*SE") != std::string::npos;
            EXPECT_FALSE(station && call.find("<02>") != std::string::npos) << name << ": " << call;
        }
        dump(sent);
    }
    // A credit note whose head fills the printer's ten lines still prints them.
    Doc full = creditNote();
    full.station = d.station;
    full.name = std::string(60, 'N');
    full.comment = std::string(70, 'C');
    Rig rig;
    EXPECT_EQ(std::string(_IfImprimirFactura(familyRequest(6, 58, full).c_str())).substr(0, 2), "1|");
    const auto sent = rig.log();
    for (const auto& line : {"i08CAJ: 01"s, "i09" + reduction, "i10" + decree})
        EXPECT_NE(std::find(sent.begin(), sent.end(), R"~(tfhkaif.SendCmd(")~" + line + R"~(") = 1)~"), sent.end())
            << line;
    // The simulated printer's paper shows them too, each on its line.
    const auto& paper = rig.printers.printer.paper;
    for (const auto& line : {"  CAJ: 01"s, "  " + reduction, "  " + decree})
        EXPECT_NE(std::find(paper.begin(), paper.end(), line), paper.end()) << line;
}

// Each document on the counter of its kind, as a sales window and a return
// send it: the printer's last number of the kind asked, then the document.
// The return is a credit note, numbered on the credit notes' own counter
// (models 18 and 19 tell only their last document's number, so theirs go on
// the one counter), and the number the bridge answers is the one printed.
TEST(FiscalInvoiceFamilies, AReturnIsACreditNoteOnItsOwnCounter) {
    struct Printer {
        int model, country;
    };
    const std::vector<Printer> printers = {{0, 58},   {6, 58},   {7, 58},  {8, 58},  {11, 58}, {16, 58},  {17, 58},
                                           {30, 58},  {31, 58},  {32, 58}, {33, 58}, {6, 507}, {11, 507}, {16, 507},
                                           {30, 809}, {16, 599}, {1, 58},  {2, 58},  {3, 58},  {20, 58},  {4, 58},
                                           {5, 58},   {9, 58},   {10, 58}, {14, 58}, {12, 58}, {13, 58},  {18, 58},
                                           {19, 58},  {21, 58},  {24, 58}, {28, 58}};
    for (const auto& p : printers) {
        const std::string name = "model " + std::to_string(p.model) + ", country " + std::to_string(p.country);
        Rig rig;
        auto& printer = rig.printers.printer;
        const auto print = [&](const Doc& d, const char* kind) {
            const std::string status = _IfStatusFiscal(Rig::request(p.model, p.country, "", {kind}).c_str());
            return std::string(
                _IfImprimirFactura(familyRequest(p.model, p.country, d, "", getField(status, 2)).c_str()));
        };
        const std::string sale = print(Doc{}, "1");
        EXPECT_EQ(getField(sale, 1), "1") << name << ": " << sale;
        EXPECT_EQ(std::atol(getField(sale, 2).c_str()), 1235) << name << ": " << sale;
        printer.paper.clear();
        const std::string note = print(creditNote(), "-1");
        EXPECT_EQ(getField(note, 1), "1") << name << ": " << note;
        const bool oneCounter = p.model == 18 || p.model == 19;
        const long number = oneCounter ? 1236 : 57;
        EXPECT_EQ(printer.lastInvoice, oneCounter ? 1236 : 1235) << name;
        EXPECT_EQ(printer.lastCreditNote, 56 + (oneCounter ? 0 : 1)) << name;
        EXPECT_EQ(std::atol(getField(note, 2).c_str()), number) << name << ": " << note;
        const auto& paper = printer.paper;
        EXPECT_NE(std::find(paper.begin(), paper.end(), "NOTA DE CREDITO"), paper.end()) << name;
        EXPECT_NE(std::find(paper.begin(), paper.end(), "FIN NOTA DE CREDITO " + sim::digits(number, 8)), paper.end())
            << name;
        EXPECT_TRUE(rig.sink.shown.empty()) << name;
    }
}

// The simulated printer's paper of an invoice shows what each model's
// command carries of its lines: the quantity and the unit price (a model
// that sends only the amount shows the amount), each line's tax at its
// rate, and the document's tax and total (it showed the descriptions alone).
TEST(FiscalInvoiceFamilies, ThePaperShowsEachLinesQuantityPriceTaxAndTheTotal) {
    Doc d;
    d.discountAmount = d.discountPercent = "0";
    d.cash = "39.80";
    d.cheque = d.change = "0";
    const struct {
        int model;
        bool priced;  // its command carries the quantity and the unit price
    } printers[] = {{0, true},  {6, true},  {4, true},  {9, false}, {10, true},
                    {12, true}, {18, true}, {21, true}, {1, true},  {20, true}};
    for (const auto& p : printers) {
        SCOPED_TRACE("model " + std::to_string(p.model));
        Rig rig;
        const std::string reply = _IfImprimirFactura(familyRequest(p.model, 58, d).c_str());
        EXPECT_EQ(reply.substr(0, 2), "1|") << reply;
        const auto& paper = rig.printers.printer.paper;
        std::string shown;
        for (const auto& line : paper) shown += line + "\n";
        std::vector<std::string> wanted = {"    IVA 16.00 %: 4.00", "    IVA 8.00 %: 0.80", "  IVA 4.80",
                                           "  TOTAL 39.80"};
        if (p.priced) {
            wanted.push_back("    2.000 x 12.50 = 25.00");
            wanted.push_back("    1.000 x 10.00 = 10.00");
        } else {
            wanted.push_back("    25.00");
            wanted.push_back("    10.00");
        }
        for (const auto& line : wanted)
            EXPECT_NE(std::find(paper.begin(), paper.end(), line), paper.end()) << line << "\n" << shown;
    }
}
