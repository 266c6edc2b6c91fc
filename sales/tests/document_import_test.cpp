// Earlier documents brought into the sales document window: the pickers,
// the questions, the record of what was imported, the prices, and the
// consumption of the sources when the document is stored or held.
#include "sales/tests/document_fixture.hpp"

#include <algorithm>

#include "core/dictionary/files/cpdocuaux.hpp"

namespace clinora::sales::document::testing {
namespace {

class DocumentImport : public DocumentStation {
protected:
    void SetUp() override {
        DocumentStation::SetUp();
        // Quote 000007: five units of P1 at yesterday's 90, two of them returned.
        storedHeader("Q1", "PRE", "000007");
        storedLine("Q1", "Q1A", "P1", "5", "90", "16", {{"DET:CANTIDADDEV", "2"}, {"DET:TIPTRAN", "PRE"}});
        AMPLIADA.buffer().clear();
        AMP.CONTROL = "Q1";
        AMP.FECHORA = "Q1A";
        AMP.DESAPLIADA = "Color azul";
        ASSERT_EQ(AMPLIADA.file().add(), 0);
        // Held invoice 000003: one unit of P2 at 45.
        storedHeader("H1", "FACxESP", "000003");
        storedLine("H1", "H1A", "P2", "1", "45", "8", {{"DET:TIPTRAN", "FACxESP"}});
    }
    // Picks the only document of a picker.
    static ScriptDriver& pickFirst(ScriptDriver& s, const char* picker) {
        return s.expectWindow(picker).choose("?BROWSE:1", 1).accept("?SELECT:2");
    }
    static std::string auxiliaryOf(const std::string& control) {
        const bool opened = !CPDOCUAUX.file().isOpen();
        if (opened) CPDOCUAUX.file().openOrCreate();
        CPDOCUAUX.buffer().clear();
        CPA.CONTROL = control;
        std::string list = CPDOCUAUX.file().get(CPA.KEYCPA01) == 0 ? clipped(CPA.NROSNE.get()) : "<none>";
        if (opened) CPDOCUAUX.file().close();
        return list;
    }
};

// What the window kept with its document (the sources, the classifier) is
// stored as it kept it, whatever another window leaves in the globals those
// once lived in while the totals window is open.
TEST_F(DocumentImport, WhatTheWindowKeptIsStoredWhateverTheGlobalsHoldAtTheTotals) {
    ScriptDriver s;
    header(s);
    s.expectWindow("MovimientoINFO_Frm").press(key::UP);
    s.expectWindow("FacturacionconINFO_Form").press(key::F3);
    pickFirst(s, "SeleccPresupuesto")
        .answer(rt::BUTTON_YES)  // copy the quote
        .answer(rt::BUTTON_NO)   // at its own prices
        .press(key::ESC);
    s.expectWindow("TotalFac").press(key::TAB).press(key::TAB).expectWindow("DetallePagoFAC").accept("?ACEPTAR");
    s.expectWindow("TotalFac")
        .inspect([](const Screen&) {
            SGLO.NROSNE = "N/E=000099";
            SGLO.OPERACIONES = "OP9";
            SGLO.NOMBRECLIENTE = "OTRO";
            GLO.TIPOCLI = "Exento";
            GLO.CODALMREC = "09";
            GLO.CONTROLCH = "CH9";
        })
        .accept("?ACEPTAR")
        .answer(rt::BUTTON_YES);  // consume the quote
    leave(s);
    FacturacionconINFO_Form();
    ASSERT_TRUE(s.ok()) << s.account();
    ASSERT_TRUE(document("FAC"));
    EXPECT_EQ(auxiliaryOf(clipped(CPD.CONTROL.get())), "PRE=000007");
    EXPECT_EQ(clipped(CPD.OPERACIONES.get()), "");
    EXPECT_EQ(CPD.MONTOTOT.get(), d("313.2"));
}

TEST_F(DocumentImport, AQuoteAndAHeldInvoiceAreCopiedNotedAndConsumedWhenTheInvoiceIsStored) {
    ScriptDriver s;
    header(s);
    s.expectWindow("MovimientoINFO_Frm").press(key::UP);  // no line keyed by hand
    s.expectWindow("FacturacionconINFO_Form").press(key::F3);
    pickFirst(s, "SeleccPresupuesto")
        .answer(rt::BUTTON_YES)  // copy the quote
        .answer(rt::BUTTON_YES)  // at today's prices
        .press(key::F5);
    pickFirst(s, "SeleccFacturaEspera")
        .answer(rt::BUTTON_YES)  // copy the held invoice: its own prices, nothing asked
        .inspect([](const Screen& sc) {
            const auto& rows = sc.control("?BROWSE:2").rows;
            ASSERT_EQ(rows.size(), 2u);
            EXPECT_EQ(rows[0].at(0), "P1");
            EXPECT_EQ(rows[0].at(2), "3.000");   // what was not returned
            EXPECT_EQ(rows[0].at(3), "100.00");  // today's price
            EXPECT_EQ(rows[1].at(3), "45.00");   // the held invoice's own
            EXPECT_EQ(sc.value("?LOC:TOTFAC"), "396.60");
        })
        .press(key::ESC);
    s.expectWindow("TotalFac").press(key::TAB).press(key::TAB).expectWindow("DetallePagoFAC").accept("?ACEPTAR");
    s.expectWindow("TotalFac").accept("?ACEPTAR").answer(rt::BUTTON_YES);  // consume the quote
    leave(s);
    FacturacionconINFO_Form();
    ASSERT_TRUE(s.ok()) << s.account();
    const auto& m = s.messages();
    ASSERT_GE(m.size(), 4u);
    EXPECT_EQ(m[0].text, "Desea Ud. copiar la cotización nro. 000007");
    EXPECT_EQ(m[0].defaultButton, rt::BUTTON_YES);
    EXPECT_EQ(m[1].text, "Desea Ud. actualizar automaticamente los precios de la cotización nro. 000007");
    EXPECT_EQ(m[2].text, "Desea Ud. copiar la factura en espera nro. 000003");
    EXPECT_EQ(m[2].defaultButton, rt::BUTTON_NO);
    ASSERT_TRUE(document("FAC"));
    const std::string invoice = clipped(CPD.CONTROL.get());
    EXPECT_EQ(auxiliaryOf(invoice), "PRE=000007,FACxESP=000003");
    EXPECT_EQ(CPD.MONTOTOT.get(), d("396.6"));
    // The copied lines name their sources; the sources went with what they gave.
    GLO.CONTROL = invoice;
    const auto l = lines();
    ASSERT_EQ(l.size(), 2u);
    DETALIAS.buffer().clear();
    ADE.CONTROL = invoice;
    ADE.FECHORA = l[0].stamp;
    ASSERT_EQ(DETALIAS.file().get(ADE.KEYDET01), 0);
    EXPECT_EQ(clipped(ADE.NROSNEDET.get()), "PRE=000007");
    AMPLIADA.buffer().clear();
    AMP.CONTROL = invoice;
    AMP.FECHORA = l[0].stamp;
    ASSERT_EQ(AMPLIADA.file().get(AMP.KEYAMP01), 0);
    EXPECT_EQ(clipped(AMP.DESAPLIADA.get()), "Color azul");
    EXPECT_FALSE(headerExists("H1"));
    EXPECT_EQ(linesOf("H1"), 0);
    DETALIAS.buffer().clear();
    ADE.CONTROL = "Q1";
    ADE.FECHORA = "Q1A";
    ASSERT_EQ(DETALIAS.file().get(ADE.KEYDET01), 0);
    EXPECT_EQ(ADE.CANTIDAD.get(), d("2"));
}

TEST_F(DocumentImport, AHeldInvoiceTakesItsCounterUnderTheLockAndConsumesWhatItImported) {
    ScriptDriver s;
    header(s);
    s.expectWindow("MovimientoINFO_Frm").press(key::UP);
    s.expectWindow("FacturacionconINFO_Form").press(key::F3);
    pickFirst(s, "SeleccPresupuesto").answer(rt::BUTTON_YES).answer(rt::BUTTON_NO);
    s.expectWindow("FacturacionconINFO_Form").accept("?BUTTON16").answer(rt::BUTTON_YES);  // held
    leave(s);
    FacturacionconINFO_Form();
    ASSERT_TRUE(s.ok()) << s.account();
    EXPECT_EQ(counter("NROFACESP"), 42);
    std::string held;
    CPDOCUML.file().set();
    while (CPDOCUML.file().next() == 0)
        if (clipped(CPD.TIPTRAN.get()) == "FACxESP" && clipped(CPD.CONTROL.get()) != "H1") {
            held = clipped(CPD.CONTROL.get());
            break;
        }
    ASSERT_FALSE(held.empty());
    EXPECT_EQ(clipped(CPD.NUMREF.get()), "000042");
    // Three of the quote's five went into the held invoice, at the quote's price.
    EXPECT_EQ(linesOf(held), 1);
    EXPECT_EQ(CPD.MONTOBRU.get(), d("270"));
    DETALIAS.buffer().clear();
    ADE.CONTROL = "Q1";
    ADE.FECHORA = "Q1A";
    ASSERT_EQ(DETALIAS.file().get(ADE.KEYDET01), 0);
    EXPECT_EQ(ADE.CANTIDAD.get(), d("2"));
    EXPECT_TRUE(headerExists("Q1"));
}

// The invoice and delivery note pickers list the customers' documents,
// whatever register type another window (a purchase's: its suppliers') left
// in GLO:TIPREG while the document was keyed.
TEST_F(DocumentImport, ThePickersListTheCustomersDocumentsWhateverAnotherWindowLeaves) {
    storedHeader("I1", "FAC", "000011");
    storedHeader("I0", "FAC", "000012", {{"CPD:TIPREG", "0"}});
    storedHeader("N1", "N/E", "000021");
    storedHeader("N0", "N/E", "000022", {{"CPD:TIPREG", "0"}});
    struct Case {
        int key;
        const char* picker;
        const char* list;
        const char* number;
    };
    for (const Case c : {Case{key::F11, "SeleccFactura", "?BROWSE:1", "000011"},
                         Case{key::F6, "SeleccNotaEntrega", "?Browse:1", "000021"}}) {
        SCOPED_TRACE(c.picker);
        ScriptDriver s;
        header(s);
        s.expectWindow("MovimientoINFO_Frm").press(key::UP);
        s.expectWindow("FacturacionconINFO_Form")
            .inspect([](const Screen&) { GLO.TIPREG = 0; })
            .press(c.key)
            .expectWindow(c.picker)
            .inspect([&](const Screen& sc) {
                const auto& rows = sc.control(c.list).rows;
                ASSERT_EQ(rows.size(), 1u);
                EXPECT_NE(std::find(rows[0].begin(), rows[0].end(), c.number), rows[0].end());
            })
            .close()
            .expectWindow("FacturacionconINFO_Form")
            .accept("?CANCELAR")
            .answer(rt::BUTTON_YES);
        FacturacionconINFO_Form();
        ASSERT_TRUE(s.ok()) << s.account();
    }
}

TEST_F(DocumentImport, DeclinedAndCancelledImportsChangeNothing) {
    recordTotals(false);
    ScriptDriver s;
    header(s);
    s.expectWindow("MovimientoINFO_Frm").press(key::UP);
    s.expectWindow("FacturacionconINFO_Form").press(key::F3);
    pickFirst(s, "SeleccPresupuesto").answer(rt::BUTTON_NO);  // not copied
    s.expectWindow("FacturacionconINFO_Form").press(key::F5);
    s.expectWindow("SeleccFacturaEspera").accept("?CLOSE");  // nothing picked
    s.expectWindow("FacturacionconINFO_Form")
        .inspect([](const Screen& sc) {
            EXPECT_TRUE(sc.control("?BROWSE:2").rows.empty());
            EXPECT_EQ(sc.focusName(), "?BROWSE:2");
        })
        .accept("?CANCELAR")
        .answer(rt::BUTTON_YES);
    FacturacionconINFO_Form();
    ASSERT_TRUE(s.ok()) << s.account();
    EXPECT_EQ(SGLO.NROSNE.str(), "");
    EXPECT_EQ(linesOf("Q1"), 1);
    EXPECT_EQ(linesOf("H1"), 1);
}

TEST_F(DocumentImport, AClaimsRepairOrderIsLoadedAtItsCostsWhenTheListIsFirstEntered) {
    add(VEHODCH, {{"CONTROL", "OC1"}, {"NROSINIESTRO", "SIN-1"}, {"PLACA", "AB123"}});
    add(VEHODCD, {{"CONTROL", "OC1"}, {"CODPRO", "P1"}, {"CANTIDAD", "2"}, {"COSTOUNI", "70"}});
    add(VEHODCD, {{"CONTROL", "OC1"}, {"CODPRO", "P2"}, {"CANTIDAD", "1"}, {"COSTOUNI", "0"}});
    recordTotals(false);
    ScriptDriver s;
    s.expectWindow("FacturacionconINFO_Form")
        .type("?GLO:CODIGO", "C1")
        .press(key::TAB)
        .type("?GLO:CODALMENT", "01")
        .press(key::TAB)
        .type("?CPD:NROSINIESTRO", "SIN-1")
        .press(key::TAB)
        .focus("?BROWSE:2")
        .inspect([](const Screen& sc) {
            const auto& rows = sc.control("?BROWSE:2").rows;
            ASSERT_EQ(rows.size(), 2u);
            EXPECT_EQ(rows[0].at(3), "70.00");
            EXPECT_EQ(sc.value("?LOC:PED"), "1");  // the part without a cost has no price yet
            EXPECT_EQ(sc.value("?LOC:TOTFAC"), "162.40");
        })
        .press(key::ESC)  // an invoice with a line without price is not totalled
        .answer(rt::BUTTON_OK)
        .accept("?CANCELAR")
        .answer(rt::BUTTON_YES);
    FacturacionconINFO_Form();
    ASSERT_TRUE(s.ok()) << s.account();
    EXPECT_EQ(s.messages().at(0).text, "Existen productos a los cuales no se le han asignado precio.");
    EXPECT_TRUE(calls.empty());
}

}  // namespace
}  // namespace clinora::sales::document::testing
