#pragma once
// A station with an open invoice for customer C1 in warehouse "01", a few
// products, and helpers that run the line form under a script and read the
// stored lines back.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/detmovml.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/files/propro.hpp"
#include "core/dictionary/files/tempdetseriales.hpp"
#include "core/dictionary/files/vendedores.hpp"
#include "core/dictionary/medical/servidores.hpp"
#include "core/tests/products_lookups_fixture.hpp"
#include "platform/rt/date.hpp"
#include "platform/ui/keys.hpp"
#include "sales/lines/line_form.hpp"
#include "sales/lines/line_globals.hpp"
#include "sales/lines/line_store.hpp"

namespace clinora::sales::lines::testing {

using namespace core;
using core::testing::Values;
using ui::testing::ScriptDriver;
using ui::testing::Screen;
namespace key = ui::key;

inline rt::Decimal d(const char* s) { return rt::Decimal::parse(s); }

// What another window of the program leaves in the globals every window
// shares while a document is keyed (or a report's thread): another customer,
// warehouse, document and kind (a quote's), price level, tax kind and line
// warehouse.
inline void anotherWindowsGlobals() {
    GLO.CODIGO = "EV";
    GLO.CODALMENT = "02";
    GLO.CONTROL = "OTRO-DOCUMENTO";
    GLO.MOVIMIENTO = 2;
    GLO.TIPSALIDA = 1;
    GLO.PRECIO = 3;
    GLO.TIPOCLI = "Exento";
    GLO.CODALMNEW = "05";
}

// The open document's globals as the invoice's window leaves them for the
// line form: customer C1's invoice `control` in warehouse "01", at the first
// level, for a taxpayer.
inline void thisDocumentsGlobals(const char* control = "DOC1") {
    GLO.CODIGO = "C1";
    GLO.CONTROL = control;
    GLO.MOVIMIENTO = 1;
    GLO.TIPSALIDA = 0;
    GLO.CODALMENT = "01";
    GLO.PRECIO = 1;
    GLO.TIPOCLI = "Contribuyente";
}

class LineStation : public core::testing::ProductStation {
protected:
    void SetUp() override {
        ProductStation::SetUp();
        for (const FileHandle* h : {&DETMOVML, &PROCLIML, &PROPRO, &VENDEDORES, &SERVIDORES, &TEMPDETSERIALES}) {
            ASSERT_EQ(h->access().Open(), data::Level::Benign);
        }
        add(PROCLIML, {{"TIPREG", "1"}, {"CODIGO", "C1"}, {"NOMBRE", "Ana Pérez"}, {"PORMAXDESPAR", "50"}});
        product("P1", "Jarabe tos",
                {{"PRECIO1", "100"},
                 {"PRECIO2", "120"},
                 {"PRECIO3", "150"},
                 {"IMPPOR", "16"},
                 {"COSTOPRO", "80"},
                 {"COSTOACT", "85"},
                 {"EXISTENCIA", "5"},
                 {"EXISTENCIA2", "9"}});
        product("S1", "Consulta",
                {{"TIPINV", "1"},
                 {"PRECIO1", "250"},
                 {"COSTOPOR", "40"},
                 {"USASERVIDOR", "1"},
                 {"EXENTO", "1"},
                 {"IMPPOR", "16"}});
        add(SERVIDORES, {{"CODSER", "DR1"}, {"NOMBRE", "Dra. Ruiz"}, {"PORCOMISION", "10"}});
        thisDocumentsGlobals();
        GLO.BUSCACODREF = 1;
        GLO.USALECTORACODIGO = 0;
        GLO.VISOR = 0;
        GLO.TOTALSERIALES = 0;
        GLO.INSERTAR = 0;
        GLO.ESCAPAR = 0;
        CPD.CODVEN = "V1";
        DCT.FECHAPROCESO = rt::today();
        for (auto* right :
             {&DCT.ACTDESCTOPAR, &DCT.ALLPVP, &DCT.ACTPVPIVA, &DCT.VENTAMENOS, &DCT.VENTAMENOSPVP, &DCT.PRECIONE,
              &DCT.ACTIMP2, &DCT.ACTIMP3, &LDCT.CONTRIFORMAL, &DCT.VENPORDET, &DCT.ACTEXISTENCIAS, &DCT.ACTFACEXI,
              &DCT.MAXMIN, &DCT.CAMBIARPRECIO, &DCT.CAMBIARDEPOSITO, &DCT.ACTAMPLIAR, &LDCT.PVPMENOR, &DCT.RAP_VENTAS})
            *right = 0;
        DCT.ACTDESCTOPAR = 1;
        MedicalInvoicing = 0;
        LinePriceChosen = 0;
        ShortTotalsSwap.clear();
        previousWindows_ = setLineWindows({});
        previousEffects_ = setLineEffects({});  // the serial reservation has tests of its own
    }
    void TearDown() override {
        setLineWindows(previousWindows_);
        setLineEffects(previousEffects_);
        for (const FileHandle* h : {&DETMOVML, &PROCLIML, &PROPRO, &VENDEDORES, &SERVIDORES, &TEMPDETSERIALES})
            h->access().Close();
        ProductStation::TearDown();
    }

    // Runs the line form with a request; false (and the account) when the script failed.
    static bool runForm(const ScriptDriver& script, int request = ui::InsertRecord, bool phone = false) {
        ui::GlobalRequest = request;
        if (phone)
            MovimientoINFO_TELEFONO_Frm();
        else
            MovimientoINFO_Frm();
        if (!script.ok()) {
            ADD_FAILURE() << script.account();
        }
        return script.ok();
    }

    // The stored lines of the open document (or of `control`), in stamp order.
    struct Line {
        std::string code, tiptran, description, stamp, base, salesperson, provider, customer, warehouse;
        rt::Decimal quantity, price, percent, discount, total, tax, taxRate, cost, costAmount, commission, sales;
        int kind = 0, component = 0, level = 0, commissionKind = 0;
        std::int32_t warrantyDays = 0, warrantyEnd = 0;
    };
    static std::vector<Line> lines(const std::string& control = GLO.CONTROL.str()) {
        std::vector<Line> out;
        data::RecordFile& f = DETALIAS.file();
        const bool opened = !f.isOpen();
        if (opened) f.openOrCreate();
        DETALIAS.buffer().clear();
        ADE.CONTROL = control;
        f.setKeyFrom(ADE.KEYDET01);
        while (f.next() == 0 && ADE.CONTROL.get() == control) {
            Line l;
            l.code = ADE.CODPRO.get();
            l.tiptran = ADE.TIPTRAN.get();
            l.description = ADE.DESCRIP1.get();
            l.stamp = std::string(rt::clip(ADE.FECHORA.get()));
            l.base = ADE.FHPRODBASE.get();
            l.salesperson = ADE.CODVEN.get();
            l.provider = ADE.CODSER.get();
            l.customer = rt::clip(ADE.CODIGO.get());
            l.warehouse = rt::clip(ADE.CODALENT.get());
            l.quantity = ADE.CANTIDAD.get();
            l.price = ADE.PRECOSUNI.get();
            l.percent = ADE.PORDES.get();
            l.discount = ADE.MONTODESCUENTO.get();
            l.total = ADE.TOTAL.get();
            l.tax = ADE.MONTOIMP.get();
            l.taxRate = ADE.IMPPOR.get();
            l.cost = ADE.COSTOPRO.get();
            l.costAmount = ADE.MONTOCOS.get();
            l.commission = ADE.MONTOCOMISION.get();
            l.sales = ADE.COMISVEN.get();
            l.kind = ADE.TIPODET;
            l.component = ADE.COMPONENTE;
            l.level = ADE.PRECIO;
            l.commissionKind = ADE.COMISTIP;
            l.warrantyDays = ADE.MESVENC;
            l.warrantyEnd = ADE.FECHAVENCE;
            out.push_back(l);
        }
        if (opened) f.close();
        return out;
    }
    // The stored line of the open document with this stamp, into the ADE: buffer.
    static bool readLine(const std::string& stamp) {
        data::RecordFile& f = DETALIAS.file();
        const bool opened = !f.isOpen();
        if (opened) f.openOrCreate();
        DETALIAS.buffer().clear();
        ADE.CONTROL = GLO.CONTROL.str();
        ADE.FECHORA = stamp;
        const bool found = f.get(ADE.KEYDET01) == 0;
        if (opened) f.close();
        return found;
    }
    static std::vector<std::string> messageTexts(const ScriptDriver& s) {
        std::vector<std::string> texts;
        for (const auto& m : s.messages()) texts.push_back(m.text);
        return texts;
    }
    static int count(
        const FileHandle& h, const std::function<bool()>& pick = [] { return true; }) {
        data::RecordFile& f = h.file();
        int n = 0;
        if (f.set() != 0) return 0;
        while (f.next() == 0) n += pick() ? 1 : 0;
        return n;
    }
    // Sets fields of the parameters record and stores it.
    static void parameters(Values values) {
        PARAMEML.access().Open();
        PARAMEML.buffer().clear();
        PAR.CONTROL = 1;
        ASSERT_EQ(PARAMEML.file().get(PAR.KEYPAR01), 0);
        for (const auto& [field, value] : values) PARAMEML.buffer().setText(field, value);
        ASSERT_EQ(PARAMEML.file().put(), 0);
        PARAMEML.access().Close();
    }

    // The module's own side windows, which the fixture puts aside.
    const LineWindows& moduleWindows() const { return previousWindows_; }

private:
    LineWindows previousWindows_;
    LineEffects previousEffects_;
};

}  // namespace clinora::sales::lines::testing
