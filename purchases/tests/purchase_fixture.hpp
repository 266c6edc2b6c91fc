#pragma once
// A station with warehouses, a stocked product, a product with serials, a
// kit of the first, supplier S1 (income tax withheld, special taxpayer's
// 75 %), an income-tax concept with its own counter, the counters at known
// values, and print formats that only note what they were asked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/dictionary/files/almacen.hpp"
#include "core/dictionary/files/bancos.hpp"
#include "core/dictionary/files/conceptosret.hpp"
#include "core/dictionary/files/cpdocuaux.hpp"
#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/detmovml.hpp"
#include "core/dictionary/files/detseriales.hpp"
#include "core/dictionary/files/hispro.hpp"
#include "core/dictionary/files/hisprocli.hpp"
#include "core/dictionary/files/hisresumen.hpp"
#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/files/movprod.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/files/propro.hpp"
#include "core/dictionary/files/secusuml.hpp"
#include "core/dictionary/files/seriales.hpp"
#include "core/dictionary/files/tempcpdocu.hpp"
#include "core/dictionary/files/tempdetseriales.hpp"
#include "core/dictionary/files/vendedores.hpp"
#include "core/shared/control_number.hpp"
#include "core/tests/stock_document_station.hpp"
#include "platform/report/kit.hpp"
#include "platform/rt/date.hpp"
#include "platform/ui/testing/records.hpp"
#include "purchases/globals.hpp"
#include "purchases/saving/saving.hpp"
#include "reports/framework/dispatch.hpp"
#include "stock/movements/saving.hpp"

namespace clinora::purchases::testing {

using namespace core;
using namespace core::testing;

inline rt::Decimal d(const char* s) { return rt::Decimal::parse(s); }

// What the print formats were called with: "type:file".
inline std::vector<std::string>& printed() {
    static std::vector<std::string> calls;
    return calls;
}

class PurchaseStation : public StockDocumentStation {
protected:
    void SetUp() override {
        StockDocumentStation::SetUp();
        for (const FileHandle* h : {&CPDOCUAUX, &HISPRO, &HISPROCLI, &HISRESUMEN, &MOVPROD, &TEMPCPDOCU, &DETSERIALES,
                                    &TEMPDETSERIALES, &SERIALES, &PROPRO})
            ASSERT_EQ(h->access().Open(), data::Level::Benign) << h->decl().label;
        ASSERT_EQ(SELLOCONTROL.file().openOrCreate(), 0);
        warehouses({"01", "02", "03"});
        put(PARAMEML, [] {
            PAR.CONTROL = 1;
            PAR.NROINIODC = 42;
            PAR.NROINISOL = 42;
            PAR.NROPAGOCXP = 42;
            PAR.NRORETIMP = 7;
            PAR.NRORETIMPISLR = 300;
            PAR.NROFACESP = 41;
        });
        product("A1", "Aspirina", "10", "5", "6");
        product("S1", "Monitor", "0", "0", "0", true);
        product("K1", "Botiquin", "0", "0", "0");
        put(PROPRO, [] {
            RPP.CODPRO = "K1";
            RPP.CODPROPRO = "A1";
            RPP.CANTIDAD = rt::Value(d("2"));
        });
        put(PROCLIML, [] {
            PRO.TIPREG = 0;
            PRO.CODIGO = "S1";
            PRO.NOMBRE = "Droguería Alfa";
            PRO.RIF = "J-1";
            PRO.DIRECC1 = "Calle 1";
            PRO.CALCIMPUESTO = 1;
            PRO.PORRETIMP = rt::Value(d("75"));
            PRO.MONTOCRE = rt::Value(d("1000"));
            PRO.MONTODEB = rt::Value(d("400"));
        });
        put(CONCEPTOSRET, [] {
            RET.CODRET = "H1";
            RET.NOMBRE = "Honorarios";
            RET.ACTIVARCORRELATIVO = 1;
            RET.PROXIMOCORRELATIVO = 12;
        });
        put(BANCOS, [] {
            BAN.CODIGO = "B1";
            BAN.NOMBRE = "Banco Uno";
            BAN.NOMBRERPT = "CHEQUE.RPT";
        });
        put(SECUSUML, [] {
            SEC.CODUSER = "ANA";
            SEC.ACCBAN = 1;
        });
        for (const char* f : {"Formatos_Especiales", "Formatos_Documentos", "Formatos_ChequePago"})
            reports::RegisterReportProcedure(
                f, [f] { printed().push_back(std::string(f) + ":" + report::FRB.ReportFileName.str()); });
        printed().clear();
        today_ = rt::date(3, 15, 2026);
        DCT.FECHAPROCESO = today_;
        DCT.COMPRA = "COMPRA.RPT";
        DCT.ORDENDECOMPRA = "ODC.RPT";
        DCT.RETFUENTECOM = "ISLR.RPT";
        DCT.FORMATORETIMP = "RETIVA.RPT";
        GLO.CODUSER = "ANA";
        GLO.IDIMPUESTO = "IVA";
        GLO.TIPOCLI = "";
        BGLO = {};
    }
    void TearDown() override {
        setPurchaseStepHook({});
        SELLOCONTROL.file().close();
        StockDocumentStation::TearDown();
    }

    static void product(const char* code, const char* name, const char* stock, const char* average, const char* current,
                        bool serials = false) {
        put(INVENTML, [&] {
            INV.CODPRO = code;
            INV.DESCRIP1 = name;
            INV.EXISTENCIA = rt::Value(d(stock));
            INV.COSTOPRO = rt::Value(d(average));
            INV.COSTOACT = rt::Value(d(current));
            INV.IMPPOR = rt::Value(d("16"));
            INV.USASERIAL = serials ? 1 : 0;
            INV.PROCOMPUESTO = std::string(code) == "K1" ? 1 : 0;
        });
    }
    // A stored document to load: its header (a discount gives 5 %).
    static void source(const char* control, int tipreg, const char* party, const char* type, const char* number,
                       const char* discount = "0") {
        put(CPDOCUML, [&] {
            CPD.CONTROL = control;
            CPD.TIPREG = tipreg;
            CPD.CODIGO = party;
            CPD.TIPTRAN = type;
            CPD.NUMREF = number;
            CPD.MONTODES = rt::Value(d(discount));
            CPD.PORDES = rt::Value(d(discount).isZero() ? d("0") : d("5"));
        });
    }
    // A pending line at `cost` a unit with the general rate and new sale prices.
    static void line(const std::string& control, const std::string& stamp, const std::string& product,
                     const char* quantity, const char* cost, const char* rate = "16", const char* maker = "") {
        put(DETMOVML, [&] {
            DET.CONTROL = control;
            DET.CODFABRICANTE = maker;
            DET.FECHORA = stamp;
            DET.CODPRO = product;
            DET.CANTIDAD = rt::Value(d(quantity));
            DET.PRECOSUNI = rt::Value(d(cost));
            DET.TOTAL = rt::Value(d(quantity) * d(cost));
            DET.IMPPOR = rt::Value(d(rate));
            DET.MONTOIMP = rt::Value((d(quantity) * d(cost) * d(rate) / rt::Decimal(100)).round(2));
            DET.PRECIO1 = rt::Value(d("12"));
            DET.UTILPRECIO1 = rt::Value(d("40"));
        });
    }

    // The header the totals window leaves: gross, the general tax, the VAT
    // withholding, the window's total and what was paid of it.
    void header(const char* gross, const char* tax, const char* vatWithheld, const char* islr, const char* paid) {
        CPDOCUML.buffer().clear();
        CPD.FECEMIS = today_;
        CPD.FECVENC = today_;
        CPD.FECHAEMISIONCOMPRA = today_;
        CPD.MONTOBRU = rt::Value(d(gross));
        CPD.MONTOSUB = rt::Value(d(gross));
        CPD.MONTOIMP = rt::Value(d(tax));
        CPD.PORIMP = rt::Value(d("16"));
        CPD.BASEIMPONIBLEIVA = rt::Value(d(gross));
        CPD.PORRETIMP = rt::Value(d("75"));
        CPD.MONTORETIMP = rt::Value(d(vatWithheld));
        const rt::Decimal total = d(gross) + d(tax) - d(vatWithheld) - d(islr);
        CPD.MONTOTOT = rt::Value(total);
        CPD.MONTOPAG = rt::Value(d(paid));
        CPD.MONTOSAL = rt::Value(total - d(paid));
        CPD.NOMRESPCOMP = "Luis";
        CPD.NROCONTROLCOMPRA = "00-991";
    }
    // The document as its totals window hands it over: the header as left in CPD:.
    PurchaseInput input(Kind kind, const std::string& control, const char* islr = "0") const {
        PurchaseInput in;
        in.header.copyFrom(CPDOCUML.buffer());
        in.kind = kind;
        in.control = control;
        in.supplier = "S1";
        in.number = "F-100";
        in.warehouse = "01";
        if (!d(islr).isZero()) {
            in.islr.code = "H1";
            in.islr.total = d(islr);
            in.islr.amount = d(islr);
            in.islr.percent = d("2");
        }
        return in;
    }

    // Every record of the files a purchase writes, as text.
    static std::vector<std::string> folder() {
        std::vector<std::string> rows;
        for (const FileHandle* h : {&PARAMEML, &CPDOCUML, &CPDOCUAUX, &DETMOVML, &INVENTML, &SERIALES, &DETSERIALES,
                                    &PROCLIML, &CONCEPTOSRET, &MOVPROD, &HISPRO, &HISPROCLI, &HISRESUMEN}) {
            ui::test::appendRows(h->file(), h->decl().label, rows);
        }
        return rows;
    }
    static bool document(const std::string& tiptran) {
        data::RecordFile& f = CPDOCUML.file();
        const bool opened = !f.isOpen();
        if (opened && f.openOrCreate()) return false;
        bool found = false;
        f.set();
        while (!found && f.next() == 0) found = std::string(rt::clip(CPD.TIPTRAN.get())) == tiptran;
        if (opened) f.close();
        return found;
    }
    static bool stored(const char* code) {
        return fetch(INVENTML, INV.KEYINV01, [&] { INV.CODPRO = code; });
    }
    static long parameter(const char* field) {
        fetch(PARAMEML, PAR.KEYPAR01, [] { PAR.CONTROL = 1; });
        return std::stol(PARAMEML.buffer().text(field));
    }

    std::int32_t today_ = 0;
};

// The purchase windows' station: the three rates, the responsible person V1,
// the warehouse left to the user, costs typed without tax.
class PurchaseWindowStation : public PurchaseStation {
protected:
    void SetUp() override {
        PurchaseStation::SetUp();
        writeSuite("RutaDatos=" + datos + "\nIVAA=16\nIVAB=8\nIVAC=0\n");
        GLO.RUTAPROG = program;
        put(VENDEDORES, [] {
            VEN.CODVEN = "V1";
            VEN.NOMBRE = "Luis Compras";
        });
        GLO.MOVIMIENTO = 1;
        GLO.TIPCOMPRA = 0;
        DCT.ACTDEPOSITOCOM = 1;
        DCT.ACTPVPIVACOM = 0;
    }
    void TearDown() override {
        DCT.ACTDEPOSITOCOM = 0;
        PurchaseStation::TearDown();
    }
    static void leave(ui::testing::ScriptDriver& s) {
        s.expectWindow("Compras_Frm").accept("?Salir").answer(rt::BUTTON_YES);
    }
    // Supplier S1 and warehouse 01 keyed in the header, up to the first line form
    // (a document that asks no responsible person nor number).
    static ui::testing::ScriptDriver& openLines(ui::testing::ScriptDriver& s) {
        return s.expectWindow("Compras_Frm")
            .type("?GLO:CODIGO", "S1")
            .press(ui::key::TAB)
            .type("?GLO:CODALMREC", "01")
            .press(ui::key::TAB)
            .expectWindow("MovimientoCompras_Frm");
    }
    // The purchase line goes on from its product to the maker code.
    static ui::testing::ScriptDriver& keyProduct(ui::testing::ScriptDriver& s, const std::string& code,
                                                 const std::string& name) {
        return StockDocumentStation::keyProduct(s, code, name, "?DET:CODFABRICANTE");
    }
    // The cost left, its price change and the line accepted, up to the next line form.
    static ui::testing::ScriptDriver& costToNextLine(ui::testing::ScriptDriver& s) {
        return s.press(ui::key::TAB)
            .expectWindow("CambioPrecio")
            .accept("?OK")
            .expectWindow("MovimientoCompras_Frm")
            .accept("?OK")
            .expectWindow("MovimientoCompras_Frm");
    }
    // The same, then Esc out of the next line form on to "Totalizar compra".
    static ui::testing::ScriptDriver& costToTotals(ui::testing::ScriptDriver& s) {
        return costToNextLine(s).press(ui::key::ESC).expectWindow("TotalCompras");
    }
    // One line keyed and accepted in the line form, then up out of the next one into the list.
    static ui::testing::ScriptDriver& keyLineToList(ui::testing::ScriptDriver& s, const char* code,
                                                    const char* quantity, const char* cost) {
        return s.type("?DET:CODPRO", code)
            .press(ui::key::TAB)
            .type("?DET:CANTIDAD", quantity)
            .press(ui::key::TAB)
            .type("?DET:PRECOSUNI", cost)
            .press(ui::key::TAB)
            .accept("?OK")
            .expectWindow("MovimientoCompras_Frm")
            .press(ui::key::UP)
            .expectWindow("Compras_Frm");
    }
};

}  // namespace clinora::purchases::testing
