// The return window driven as a user would: pick the invoice, give back part
// of it in the line form, total it and save it.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/dictionary/files/configfiscal.hpp"
#include "platform/ui/notice.hpp"
#include "sales/fiscalprint/fiscalprint.hpp"
#include "sales/tests/returns_fixture.hpp"

namespace clinora::sales::returns::testing {
namespace {

using ui::testing::ScriptDriver;
using ui::testing::Screen;
namespace key = ui::key;

class ReturnWindowTest : public ReturnStation {
protected:
    void SetUp() override {
        ReturnStation::SetUp();
        DCT.USACAJA = 0;
        DCT.ACTDESCTOGLOBAL = 0;
        GLO.FECPRODES = rt::today() - 30;
        GLO.FECPROHAS = rt::today() + 30;
    }
    // F3 in the window, the invoice picked and confirmed.
    static ScriptDriver& pickInvoice(ScriptDriver& s) {
        return s.expectWindow("DevolucionCompraVENTAS_Form")
            .press(key::F3)
            .expectWindow("SeleccFacturaCompraVentas")
            .accept("?Select")
            .answer(rt::BUTTON_YES);  // "Desea Ud. devolver la factura Nro. 000041"
    }
    // With `meanwhile` run before and after: the second line given back as 0
    // in the line form, then the return totalled.
    template <class Meanwhile>
    static ScriptDriver& firstLineOnlyTotalled(ScriptDriver& s, const Meanwhile& meanwhile) {
        return s.inspect(meanwhile)
            .choose("?List", 2)
            .press(key::ENTER)
            .expectWindow("MovimientoDevCompraVentas_Frm")
            .type("?DET:CANTIDAD", "0")
            .accept("?OK")
            .expectWindow("DevolucionCompraVENTAS_Form")
            .inspect(meanwhile)
            .press(key::ESC)
            .expectWindow("TotalDev_ComprasVentas");
    }
    // P1 of invoice INV1 made a product with serials, and its first line sold with `serials`.
    static void sourceSerials(std::initializer_list<const char*> serials) {
        INVENTML.access().Open();
        INVENTML.buffer().clear();
        INV.CODPRO = "P1";
        ASSERT_EQ(INVENTML.file().get(INV.KEYINV01), 0);
        INV.USASERIAL = 1;
        ASSERT_EQ(INVENTML.file().put(), 0);
        INVENTML.access().Close();
        for (const char* serial : serials)
            add(DETSERIALES, {{"CONTROL", "INV1"}, {"CODPRO", "P1"}, {"SERIAL", serial}, {"FECHORA", "INV10001"}});
    }
    // In the totals window: the reason, accepted, and the return window left.
    static ScriptDriver& saveWithReason(ScriptDriver& s) {
        return s.type("?CPD:CODDEV", "MAL")
            .press(key::TAB)
            .accept("?Accept")
            .expectWindow("DevolucionCompraVENTAS_Form")
            .press(key::ESC);
    }
};

// The window's keys: F3 in the invoice field picks, Esc and Up there leave
// at once (no question); Esc in the list totals a loaded return and, with no
// lines, goes back to the invoice field.
TEST_F(ReturnWindowTest, TheWindowsKeysPickLeaveAndTotal) {
    source("INV1", 1, "C1");
    const struct {
        bool loaded;
        const char* from;
        int key;
        const char* opens;  // the window on top after the key
        const char* focus;  // empty: the return window closed
    } rows[] = {
        {false, "?GLO:FACDEV", key::ESC, "", ""},
        {false, "?GLO:FACDEV", key::UP, "", ""},
        {false, "?GLO:FACDEV", key::F3, "SeleccFacturaCompraVentas", "?GLO:FACDEV"},
        {false, "?List", key::ESC, "", "?GLO:FACDEV"},
        {true, "?List", key::ESC, "TotalDev_ComprasVentas", "?List"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.from) + " " + ui::keyName(r.key) + (r.loaded ? " loaded" : ""));
        ScriptDriver s;
        if (r.loaded) pickInvoice(s);
        s.focus(r.from).press(r.key);
        if (*r.opens) s.expectWindow(r.opens).close().expectWindow("DevolucionCompraVENTAS_Form");
        if (*r.focus) s.inspect([&r](const Screen& sc) { EXPECT_EQ(sc.focusName(), r.focus); }).close();
        DevolucionCompraVENTAS_Form();
        ASSERT_TRUE(s.ok()) << s.account();
        EXPECT_TRUE(s.messages().size() <= (r.loaded ? 1u : 0u));
    }
}

TEST_F(ReturnWindowTest, APartOfAnInvoiceIsPickedChangedTotalledAndSaved) {
    source("INV1", 1, "C1");
    GLO.COPIAS = 1;
    ScriptDriver s;
    pickInvoice(s)
        .inspect([](const Screen& sc) {
            EXPECT_EQ(sc.focusName(), "?List");
            EXPECT_EQ(sc.control("?List").rows.size(), 2u);
            EXPECT_EQ(sc.value("?LOC:TOTFAC"), "482.00");
        })
        .choose("?List", 1)
        .press(key::ENTER)
        .expectWindow("MovimientoDevCompraVentas_Frm")
        .type("?DET:CANTIDAD", "3")
        .press(key::TAB)
        .answer(rt::BUTTON_OK)  // "Cantidad a devolver es mayor al saldo."
        .type("?DET:CANTIDAD", "1")
        .accept("?OK")
        .choose("?List", 2)
        .press(key::ENTER)
        .type("?DET:CANTIDAD", "0")
        .accept("?OK")
        .inspect([](const Screen& sc) { EXPECT_EQ(sc.value("?LOC:TOTFAC"), "116.00"); })
        .press(key::ESC)
        .expectWindow("TotalDev_ComprasVentas")
        .inspect([](const Screen& sc) {
            EXPECT_FALSE(sc.control("?CPD:MONTOPAG").visible);  // nothing paid: all of it is a note
            EXPECT_EQ(sc.value("?CPD:MONTOSAL"), "116.00");
        });
    saveWithReason(s);
    DevolucionCompraVENTAS_Form();
    ASSERT_TRUE(s.ok()) << s.account();
    EXPECT_EQ(s.messages().at(1).text, "Cantidad a devolver es mayor al saldo.");
    EXPECT_EQ(ui::LastNotice(), "Devolución 000001 guardada");  // its own number, not invoice 000041's
    ASSERT_TRUE(document("DEVxFAC", "000041"));
    EXPECT_EQ(CPD.MONTOTOT.get(), d("116"));
    EXPECT_EQ(CPD.CODDEV.get(), "MAL");
    EXPECT_EQ(stockOf("P1"), d("6"));
    ASSERT_TRUE(document("N/CxFAC", "000001"));
    EXPECT_EQ(CPD.MONTOTOT.get(), d("116"));
    // Nothing pending is left behind.
    ASSERT_TRUE(header("INV1"));
    EXPECT_EQ(CPD.MONTOSAL.get(), d("366"));
}

// The window keys its own return: another window that leaves its document,
// party, warehouse, side and output kind in the globals meanwhile changes
// nothing of what is stored or of how the totals step, and finds them as it
// left them, its customer's figures too.
TEST_F(ReturnWindowTest, TheReturnStoredIsTheWindowsWhateverAnotherWindowLeaves) {
    source("INV1", 1, "C1");
    add(PROCLIML, {{"TIPREG", "1"}, {"CODIGO", "C9"}, {"NOMBRE", "Otro cliente"}});
    add(ALMACEN, {{"CODIGO", "03"}, {"NOMBRE", "Depósito"}});
    GLO.COPIAS = 1;
    GLO.TIPSALIDA = 0;
    // A sales window's customer, open beside the return.
    GLO.PRECIO = 2;
    GLO.TIPOCLI = "Exento";
    SGLO.LIMITECRE = d("5000");
    SGLO.SALDOCLI = d("10");
    SGLO.PORIMP = d("12");
    const auto anotherWindow = [](const Screen&) {
        GLO.CONTROL = "OTRA";
        GLO.CODIGO = "C9";
        GLO.CODALMENT = "03";
        GLO.TIPREG = 0;
        GLO.MOVIMIENTO = 1;
        GLO.TIPSALIDA = 1;
    };
    const auto leftAsItWas = [](const Screen&) {
        EXPECT_EQ(GLO.CONTROL.str(), "OTRA");
        EXPECT_EQ(GLO.CODIGO.str(), "C9");
        EXPECT_EQ(GLO.CODALMENT.str(), "03");
        EXPECT_EQ(GLO.TIPREG, 0);
        EXPECT_EQ(GLO.MOVIMIENTO, 1);
        EXPECT_EQ(GLO.PRECIO, 2);
        EXPECT_EQ(GLO.TIPOCLI.str(), "Exento");
        EXPECT_EQ(SGLO.LIMITECRE.get(), d("5000"));
        EXPECT_EQ(SGLO.SALDOCLI.get(), d("10"));
        EXPECT_EQ(SGLO.PORIMP.get(), d("12"));
    };
    ScriptDriver s;
    pickInvoice(s);
    firstLineOnlyTotalled(s, anotherWindow)
        .inspect([](const Screen& sc) { EXPECT_EQ(sc.value("?CPD:MONTOSAL"), "232.00"); })
        .inspect(leftAsItWas)
        // The window was opened for an invoice: the date steps back to the type.
        .type("?CPD:CODDEV", "MAL")
        .press(key::TAB)
        .focus("?CPD:FECEMIS")
        .press(key::SHIFT_TAB)
        .inspect([](const Screen& sc) { EXPECT_EQ(sc.focusName(), "?CPD:CODDEV"); });
    saveWithReason(s);
    DevolucionCompraVENTAS_Form();
    ASSERT_TRUE(s.ok()) << s.account();
    EXPECT_FALSE(header("OTRA"));
    ASSERT_TRUE(document("DEVxFAC", "000041"));
    EXPECT_EQ(CPD.CODIGO.get(), "C1");
    EXPECT_EQ(CPD.TIPREG, 1);
    EXPECT_EQ(CPD.CODALREC.get(), "01");
    EXPECT_EQ(CPD.MONTOTOT.get(), d("232"));
    EXPECT_EQ(stockOf("P1"), d("7"));
    ASSERT_TRUE(document("N/CxFAC", "000001"));
    EXPECT_EQ(CPD.CODIGO.get(), "C1");
    EXPECT_EQ(CPD.CONTROLDOC.get(), "INV1");
    ASSERT_TRUE(party(1, "C1"));
    EXPECT_EQ(PRO.MONTOCRE.get(), d("232"));
    ASSERT_TRUE(party(1, "C9"));
    EXPECT_TRUE(PRO.MONTOCRE.get().isZero());
}

// The header the window prepares from the invoice is its own: another window
// that reads other documents into CPD: meanwhile (the product sheet's
// movements do) leaves nothing of theirs on the stored return.
TEST_F(ReturnWindowTest, TheReturnsHeaderIsTheWindowsWhateverAnotherWindowReadsIntoCPD) {
    source("INV1", 1, "C1");
    ASSERT_TRUE(header("INV1"));
    CPD.NOMBRE = "Clínica Uno";
    CPD.RIF = "J-1";
    ASSERT_EQ(CPDOCUML.file().put(), 0);
    GLO.COPIAS = 0;
    const auto anotherDocument = [](const Screen&) {
        CPDOCUML.buffer().clear();
        CPD.CONTROL = "OTRA";
        CPD.NOMBRE = "Otro cliente";
        CPD.RIF = "J-9";
        CPD.CODVEN = "V9";
        CPD.ODC = "OC-9";
        CPD.CENTROCOSTO = "C9";
        CPD.COM_FISCAL = 77;
    };
    ScriptDriver s;
    pickInvoice(s).inspect([](const Screen& sc) { EXPECT_EQ(sc.value("?CPD:NOMBRE"), "Clínica Uno"); });
    firstLineOnlyTotalled(s, anotherDocument);
    saveWithReason(s);
    DevolucionCompraVENTAS_Form();
    ASSERT_TRUE(s.ok()) << s.account();
    ASSERT_TRUE(document("DEVxFAC", "000041"));
    EXPECT_EQ(CPD.NOMBRE.get(), "Clínica Uno");
    EXPECT_EQ(CPD.RIF.get(), "J-1");
    EXPECT_EQ(CPD.CODVEN.get(), "V1");
    EXPECT_TRUE(rt::blank(CPD.ODC.get()));
    EXPECT_TRUE(rt::blank(CPD.CENTROCOSTO.get()));
    EXPECT_EQ(CPD.COM_FISCAL, 0);
    EXPECT_EQ(CPD.MONTOTOT.get(), d("232"));
}

// The serials a customer gives back with a line are counted in the return's
// work list, whatever document and mode another window left in the globals.
TEST_F(ReturnWindowTest, ALinesSerialsAreTheReturnsWhateverAnotherWindowLeaves) {
    source("INV1", 1, "C1");
    sourceSerials({"SN-1", "SN-2"});
    ScriptDriver s;
    pickInvoice(s)
        .inspect([](const Screen&) {
            GLO.CONTROL = "OTRA";
            GLO.TIPREG = 0;
            GLO.MOVIMIENTO = 1;
        })
        .choose("?List", 1)
        .press(key::ENTER)
        .expectWindow("MovimientoDevCompraVentas_Frm")
        .accept("?OK")
        .expectWindow("VendeSeriales")
        .inspect([](const Screen& sc) { EXPECT_EQ(rt::trim(sc.value("?GLO:TOTALSERIALES")), "2"); })
        .press(key::ESC)
        .expectWindow("DevolucionCompraVENTAS_Form")
        .accept("?Exit")
        .answer(rt::BUTTON_YES);
    DevolucionCompraVENTAS_Form();
    ASSERT_TRUE(s.ok()) << s.account();
    for (const auto& m : s.messages()) EXPECT_NE(m.text, "Cantidad de Seriales seleccionados diferente a transacción");
}

// The serial list shows the serials that come back with the highlighted line,
// under its one heading, and a letter typed on it steps to the serial.
TEST_F(ReturnWindowTest, TheSerialListFollowsTheHighlightedLine) {
    source("INV1", 1, "C1");
    sourceSerials({"B-77", "A-12"});
    const auto serials = [](std::vector<std::string> expected) {
        return [expected](const Screen& sc) {
            const ui::ControlState& list = sc.control("?Browse:2");
            EXPECT_EQ(list.columns, std::vector<std::string>{"Seriales"});
            std::vector<std::string> shown;
            for (const auto& row : list.rows) shown.push_back(std::string(rt::trim(row.at(0))));
            EXPECT_EQ(shown, expected);
        };
    };
    ScriptDriver s;
    s.inspect(serials({}));
    pickInvoice(s)
        .inspect(serials({"A-12", "B-77"}))
        .choose("?List", 2)
        .inspect(serials({}))  // the service has none
        .choose("?List", 1)
        .inspect(serials({"A-12", "B-77"}))
        .focus("?Browse:2")
        .press('B')
        .inspect([](const Screen& sc) { EXPECT_EQ(sc.control("?Browse:2").selected, 2); })
        .accept("?Exit")
        .answer(rt::BUTTON_YES);
    DevolucionCompraVENTAS_Form();
    ASSERT_TRUE(s.ok()) << s.account();
}

// Both windows list each line under the headings of the return (the purchase
// twin without "Saldo Venta"), marked by its kind, its base and "(E)" by its
// product; "&Buscar:" goes to the first line at or after the stamp typed, and
// a character typed on the list goes into it.
TEST_F(ReturnWindowTest, TheLinesShowTheirKindBaseAndExemptionAndAreLocated) {
    std::vector<std::string> headings{"Código",          "Descripción",   "Saldo Venta",       "Cantidad Dev.",
                                      "Precio Unitario", "% Dscto.Parc.", "Monto Dscto.Parc.", "Sub total",
                                      "Base imponible",  "% Impuesto",    "Monto Impuesto",    "Exento",
                                      "Total",           "% Dscto.Glob.", "Monto Descto.Glob."};
    const struct {
        bool purchase;
        const char *window, *party;
    } windows[] = {{false, "DevolucionCompraVENTAS_Form", "C1"}, {true, "DevolucionCOMPRAS_Form", "PR1"}};
    for (const auto& w : windows) {
        SCOPED_TRACE(w.window);
        GLO.TIPREG = w.purchase ? 0 : 1;
        source(w.purchase ? "INV2" : "INV1", GLO.TIPREG, w.party);
        std::vector<std::string> expected = headings;
        if (w.purchase) expected.erase(expected.begin() + 2);
        const auto cell = [expected](const Screen& sc, int row, const char* heading) {
            const auto at = std::find(expected.begin(), expected.end(), heading) - expected.begin();
            return std::string(rt::trim(sc.control("?List").rows.at(row).at(std::size_t(at))));
        };
        ScriptDriver s;
        s.expectWindow(w.window)
            .press(key::F3)
            .expectWindow("SeleccFacturaCompraVentas")
            .accept("?Select")
            .answer(rt::BUTTON_YES)
            .expectWindow(w.window)
            .inspect([&](const Screen& sc) {
                const ui::ControlState& list = sc.control("?List");
                EXPECT_EQ(sc.control("?Prompt:Locator").text, "&Buscar:");
                ASSERT_EQ(list.rows.size(), 2u);
                EXPECT_EQ(std::vector<std::string>(list.columns.begin(), list.columns.begin() + expected.size()),
                          expected);
                ASSERT_EQ(list.rowStyles.size(), 2u);
                EXPECT_EQ(list.rowStyles[0].icon, "");  // a product without serials
                EXPECT_EQ(list.rowStyles[1].icon, "SERVICIO.ico");
                EXPECT_EQ(cell(sc, 0, "Base imponible"), "200.00");
                EXPECT_EQ(cell(sc, 0, "Exento"), "");
                EXPECT_EQ(cell(sc, 1, "Base imponible"), "0.00");  // the exempt service
                EXPECT_EQ(cell(sc, 1, "Exento"), "(E)");
            })
            .type("?Locator", "9")
            .accept("?Locator")
            .inspect([](const Screen& sc) { EXPECT_EQ(sc.control("?List").selected, 2); })
            .focus("?List")
            .press('0')
            .inspect([](const Screen& sc) {
                EXPECT_EQ(sc.focusName(), "?Locator");
                EXPECT_EQ(sc.value("?Locator"), "0");
            })
            .accept("?Locator")
            .inspect([](const Screen& sc) { EXPECT_EQ(sc.control("?List").selected, 1); })
            .accept("?Exit")
            .answer(rt::BUTTON_YES);
        w.purchase ? DevolucionCOMPRAS_Form() : DevolucionCompraVENTAS_Form();
        ASSERT_TRUE(s.ok()) << s.account();
    }
}

// The lines come with the whole open balance: a double click changes one in
// the line form, and "Totalizar" takes the rest as it came.
TEST_F(ReturnWindowTest, ALineChangedOnADoubleClickAndTheRestAsLoadedAreSaved) {
    source("INV1", 1, "C1");
    GLO.COPIAS = 1;
    // A station without a code of its own: the control numbers end in its blank.
    DCT.ESTACION = " ";
    ScriptDriver s;
    pickInvoice(s)
        .choose("?List", 2, true)
        .expectWindow("MovimientoDevCompraVentas_Frm")
        .type("?DET:CANTIDAD", "0")
        .accept("?OK")
        .expectWindow("DevolucionCompraVENTAS_Form")
        .inspect([](const Screen& sc) { EXPECT_EQ(sc.value("?LOC:TOTFAC"), "232.00"); })
        .accept("?Total")
        .expectWindow("TotalDev_ComprasVentas");
    saveWithReason(s);
    DevolucionCompraVENTAS_Form();
    ASSERT_TRUE(s.ok()) << s.account();
    ASSERT_TRUE(document("DEVxFAC", "000041"));
    EXPECT_EQ(CPD.MONTOIMP.get(), d("32"));
    EXPECT_EQ(CPD.MONTOTOT.get(), d("232"));
    sourceLineRead("INV10001");
    EXPECT_EQ(ADE.CANTIDADDEV.get(), d("2"));
    sourceLineRead("INV10002");
    EXPECT_EQ(ADE.CANTIDADDEV.get(), d("0"));
    EXPECT_EQ(stockOf("P1"), d("7"));
}

// The line form tells what came back before and what is still open, each
// under its own caption (it showed the open balance as returned before).
TEST_F(ReturnWindowTest, TheLineFormShowsWhatCameBackBeforeAndWhatIsOpen) {
    source("INV1", 1, "C1");
    struct Case {
        const char* before;
        const char* returned;
        const char* open;
    };
    for (const Case& c : {Case{"0", "0.00", "2.00"}, Case{"1", "1.00", "1.00"}}) {
        SCOPED_TRACE(c.before);
        DETMOVML.buffer().clear();
        DET.FECHORA = "INV10001";
        DET.CODPRO = "P1";
        ASSERT_EQ(DETMOVML.file().get(DET.KEYDET05), 0);
        DET.CANTIDADDEV = rt::Value(d(c.before));
        ASSERT_EQ(DETMOVML.file().put(), 0);
        ScriptDriver s;
        s.expectWindow("DevolucionCompraVENTAS_Form")
            .press(key::F3)
            .expectWindow("SeleccFacturaCompraVentas")
            .accept("?Select")
            .answer(rt::BUTTON_YES)
            .choose("?List", 1)
            .press(key::ENTER)
            .expectWindow("MovimientoDevCompraVentas_Frm")
            .inspect([&](const Screen& sc) {
                EXPECT_EQ(sc.control("?Prompt:CANTIDADDEV").text, "Cantidad devuelta anteriormente:");
                EXPECT_EQ(rt::trim(sc.value("?DET:CANTIDADDEV")), c.returned);
                EXPECT_EQ(sc.control("?Prompt:SALDO").text, "Saldo:");
                EXPECT_EQ(rt::trim(sc.value("?LOC:SALDO")), c.open);
            })
            .accept("?Cancel")
            .expectWindow("DevolucionCompraVENTAS_Form")
            .accept("?Exit")
            .answer(rt::BUTTON_YES);
        DevolucionCompraVENTAS_Form();
        ASSERT_TRUE(s.ok()) << s.account();
    }
}

// Enter in "Cantidad a devolver" accepts the line as "Aceptar" does.
// The hint of a line being changed is shown only while the line form is open.
TEST_F(ReturnWindowTest, TheChangeHintIsHiddenOutsideTheLineForm) {
    source("INV1", 1, "C1");
    const char* const hint = "?Prompt:Changing";
    ScriptDriver s;
    pickInvoice(s)
        .inspect([&](const Screen& sc) {
            EXPECT_EQ(sc.control(hint).text, "[Teclas del Cursor] o [Esc] para salir de modificar.");
            EXPECT_FALSE(sc.shown(hint));
        })
        .choose("?List", 2)
        .press(key::ENTER)
        .expectWindow("MovimientoDevCompraVentas_Frm")
        .accept("?Cancel")
        .expectWindow("DevolucionCompraVENTAS_Form")
        .inspect([&](const Screen& sc) { EXPECT_FALSE(sc.shown(hint)); })
        .accept("?Exit")
        .answer(rt::BUTTON_YES);
    DevolucionCompraVENTAS_Form();
    ASSERT_TRUE(s.ok()) << s.account();
}

TEST_F(ReturnWindowTest, EnterInTheQuantityAcceptsTheLine) {
    source("INV1", 1, "C1");
    ScriptDriver s;
    pickInvoice(s)
        .choose("?List", 2)
        .press(key::ENTER)
        .expectWindow("MovimientoDevCompraVentas_Frm")
        .type("?DET:CANTIDAD", "0")
        .press(key::ENTER)
        .expectWindow("DevolucionCompraVENTAS_Form")
        .inspect([](const Screen& sc) { EXPECT_EQ(sc.value("?LOC:TOTFAC"), "232.00"); })
        .accept("?Exit")
        .answer(rt::BUTTON_YES);
    DevolucionCompraVENTAS_Form();
    ASSERT_TRUE(s.ok()) << s.account();
}

// Enter in "Factura:" goes on past its look-up button: no pick list opens
// and the number typed stays.
TEST_F(ReturnWindowTest, EnterInTheInvoiceFieldGoesOnWithoutOpeningItsPickList) {
    source("INV1", 1, "C1");
    ScriptDriver s;
    s.expectWindow("DevolucionCompraVENTAS_Form")
        .type("?GLO:FACDEV", "000041")
        .press(key::ENTER)
        .inspect([](const Screen& sc) {
            EXPECT_NE(sc.focusName(), "?Pick");
            EXPECT_NE(sc.focusName(), "?GLO:FACDEV");
            EXPECT_EQ(sc.value("?GLO:FACDEV"), "000041");
        })
        .accept("?Exit")
        .answer(rt::BUTTON_YES);
    DevolucionCompraVENTAS_Form();
    ASSERT_TRUE(s.ok()) << s.account();
}

TEST_F(ReturnWindowTest, OnAFiscalStationTheSavedReturnLeavesAsAFiscalCreditNote) {
    ASSERT_EQ(CONFIGFISCAL.access().Open(), data::Level::Benign);
    add(CONFIGFISCAL, {{"CODIGO", "1"}, {"MODELOIMPFISCAL", "2"}, {"SERIALIMP", "ZPA1"}});
    std::string sent;
    const fiscalprint::BridgeCallsStandIn bridge({[&](std::string_view r) {
                                                      sent = r;
                                                      return std::string("1|78|ZPA1");
                                                  },
                                                  [](std::string_view) { return std::string("1|77|ZPA1"); },
                                                  {}});
    source("INV1", 1, "C1");
    GLO.IMPFISCAL = 1;
    ScriptDriver s;
    s.expectWindow("DevolucionCompraVENTAS_Form")
        .press(key::F3)
        .accept("?Select")
        .answer(rt::BUTTON_YES)
        .press(key::ESC);
    saveWithReason(s);
    DevolucionCompraVENTAS_Form();
    ASSERT_TRUE(s.ok()) << s.account();
    EXPECT_TRUE(printed().empty());  // a fiscal station prints no return format
    EXPECT_NE(sent.find("\r-1|00000001|Ana Pérez|"), std::string::npos) << sent;
    ASSERT_TRUE(document("DEVxFAC", "000041"));
    EXPECT_EQ(CPD.COM_FISCAL, 78);
    EXPECT_EQ(CPD.SERIALIMP.get(), "ZPA1");
    CONFIGFISCAL.access().Close();
}

TEST_F(ReturnWindowTest, TheLastReturnIsPrintedAgain) {
    add(TEMPULTDOCUMENTO, {{"CODDOC", "4"}, {"CONTROL", ""}});
    source("INV1", 1, "C1");
    pending("RET1", "INV1");
    ASSERT_EQ(save(), 0);
    printed().clear();
    DCT.REIMPRIMEULT = 1;
    ScriptDriver s;
    s.expectWindow("DevolucionCompraVENTAS_Form")
        .accept("?Reprint")
        .answer(rt::BUTTON_YES)  // "¿ Desea Ud. Imprimir la última Devolución de factura emitida ?"
        .press(key::ESC);
    DevolucionCompraVENTAS_Form();
    ASSERT_TRUE(s.ok()) << s.account();
    EXPECT_EQ(printed(), (std::vector<std::string>{"Formatos_Especiales:DEV.FRM"}));
    // The printed return keeps its lines.
    ASSERT_TRUE(header("RET1"));
    EXPECT_EQ(lines().size(), 2u);
}

// A return's voucher says the condition of the invoice it returns, when it
// is stored and when the window prints it again, whatever the last document
// printed left in GLO:TIPO (a cash refund is no credit).
TEST_F(ReturnWindowTest, AReturnPrintsTheConditionOfItsInvoice) {
    add(TEMPULTDOCUMENTO, {{"CODDOC", "4"}, {"CONTROL", ""}});
    source("INV1", 1, "C1", "FAC", "482");  // paid in full at the sale
    ASSERT_TRUE(header("INV1"));
    CPD.TIPOFACTURA = "CONTADO";
    ASSERT_EQ(CPDOCUML.file().put(), 0);
    std::vector<std::string> conditions;
    const reports::ReportProcedureStandIn voucher("Formatos_Especiales", [&] { conditions.push_back(GLO.TIPO.str()); });
    pending("RET1", "INV1");
    GLO.TIPO = "CREDITO";  // as a credit sale before it leaves it
    ASSERT_EQ(save("100", true), 0);
    GLO.TIPO = "CREDITO";
    DCT.REIMPRIMEULT = 1;
    ScriptDriver s;
    s.expectWindow("DevolucionCompraVENTAS_Form").accept("?Reprint").answer(rt::BUTTON_YES).press(key::ESC);
    DevolucionCompraVENTAS_Form();
    ASSERT_TRUE(s.ok()) << s.account();
    EXPECT_EQ(conditions, (std::vector<std::string>{"CONTADO", "CONTADO"}));
}

TEST_F(ReturnWindowTest, TheRightButtonOverALineOpensTheProductInformation) {
    source("INV1", 1, "C1");
    ScriptDriver s;
    s.expectWindow("DevolucionCompraVENTAS_Form")
        .press(key::F3)
        .expectWindow("SeleccFacturaCompraVentas")
        .accept("?Select")
        .answer(rt::BUTTON_YES)
        .choose("?List", 1)
        .press(key::MOUSE_RIGHT)
        .inspect([](const Screen& sc) {
            ASSERT_TRUE(sc.shown("?Popup"));
            EXPECT_EQ(sc.control("?Popup:5").text, "Ver Foto");
            EXPECT_EQ(sc.control("?Popup:6").text, "Info Producto");
        })
        .accept("?Popup:6")
        .expectWindow("ConsultaProducto")
        .inspect([](const Screen& sc) { EXPECT_EQ(sc.value("?INV:CODPRO"), "P1"); })
        .close()
        .expectWindow("DevolucionCompraVENTAS_Form")
        .accept("?Exit")
        .answer(rt::BUTTON_YES);
    DevolucionCompraVENTAS_Form();
    ASSERT_TRUE(s.ok()) << s.account();
    EXPECT_EQ(DCT.CODPRO.str(), "P1");
}

}  // namespace
}  // namespace clinora::sales::returns::testing
