// What the medical invoice window asks around the totals and the customer:
// the VAT reduction for electronic payment and its undo, the stock warning,
// the overdue-invoice check, and the import of a quote.
#include "sales/tests/medical_fixture.hpp"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "core/dictionary/files/secusuml.hpp"
#include "sales/fiscalprint/fiscalprint.hpp"

namespace clinora::sales::medical::testing {
namespace {

// Each test queues its keystrokes, expected windows and answers on a ScriptDriver first and only
// then calls FacturacionconCONSULTORIOS_Form or invoiceAppointment, which plays them. The verdict
// is read after the call returns: s.ok() says whether the script ran as written, s.messages()
// holds the boxes met, and calls holds what was handed to the totals.
class MedicalChecks : public MedicalStation {
protected:
    void SetUp() override {
        // The base fixture comes first because the lines below use its directories and tables and
        // override the settings they need.
        MedicalStation::SetUp();
        DCT.ACTDEPOSITO = 0;
        // P1 costs 100 under the plan, so the two units keyed by twoUnitsTotalled make a base of
        // 200.00, the figure the VAT cases build on.
        add(SERBAREMOSC, {{"NOMBREBAREMO", "PLAN SALUD"}, {"CODPRO", "P1"}, {"PRECIO1", "100"}});
        GLO.MOVIMIENTO = 1;
        GLO.TIPSALIDA = 0;
        GLO.CODUSER = "ANA";
        GLO.RUTAPROG = program;
        // On a base of 200.00 the three rates give 32.00 (16 %), 16.00 (8 %) and 50.00 (25 %). The
        // expected taxes in the VAT test come from these numbers, so change both together.
        writeSuite("RutaDatos=" + datos + "\nIVAA=16\nIVAB=8\nIVAC=25\n");
        ASSERT_EQ(SECUSUML.access().Open(), data::Level::Benign);
        // The code matches GLO.CODUSER, so the user at the station is on file. The drawer test
        // depends on this record: it is asked for a password while ANA exists, then erases her to
        // reach the case without users.
        add(SECUSUML, {{"CODUSER", "ANA"}, {"DSCTOIVA", "1"}});
        SECUSUML.access().Close();
        // These optional checks start switched off, so a script meets only the question its own
        // test turns on. An extra box would take an answer meant for a later one.
        DCT.ACTIVARIVAREDUCIDO = 0;
        DCT.ADVEXISTENCIAS = 0;
        GLO.ADVERTIRVENTAFACVENCIDAS = 0;
    }
    // Customer C1, then two units of P1 (200.00 at 16 %) and Esc: the totals.
    static ScriptDriver& twoUnitsTotalled(ScriptDriver& s) {
        return keyLineAndLeave(s.type("?GLO:CODIGO", "C1").press(key::TAB).focus("?BROWSE:2"), "P1", "2");
    }
    // Naming the invoice window first lets this follow a step that ended in another window. The
    // Yes answers the box that cancelling brings up, so that box also lands in s.messages().
    static ScriptDriver& leave(ScriptDriver& s) {
        return s.expectWindow("FacturacionconCONSULTORIOS_Form").accept("?CANCELAR").answer(rt::BUTTON_YES);
    }
    // Reads the rate of the first stored line of a document. A document without lines gives -1, a
    // rate no case expects, so the comparison fails instead of reading past an empty vector.
    static rt::Decimal lineRate(const std::string& control) {
        const auto l = lines(control);
        return l.empty() ? d("-1") : l[0].taxRate;
    }
};

// The reduction has to reach the totals and then be taken back when they are left without storing.
// The rate is therefore checked twice: as handed over in calls, and on the line once the invoice
// window is in front again.
TEST_F(MedicalChecks, ElectronicPaymentLowersTheVatUntilTheTotalsAreLeftUnstored) {
    struct Case {
        const char* name;
        const char* band1;
        const char* band2;
        unsigned answer;  // 0: no question
        const char* taxHandedOver;
    };
    // The base is 200.00 in each case. A first limit of 2000000 covers it and 8 % gives 16. With
    // limits of 100 and 500 it falls in the second band and 25 % gives 50. With 199.50 and 500 it
    // is only 0.50 past the first limit: no question is asked and the tax stays at 32.
    const Case cases[] = {
        {"in the first band, paid electronically", "2000000", "0", rt::BUTTON_YES, "16"},
        {"in the first band, paid otherwise", "2000000", "0", rt::BUTTON_NO, "32"},
        {"in the second band", "100", "500", rt::BUTTON_YES, "50"},
        {"between the bands", "199.50", "500", 0, "32"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The recorded calls outlast a run of the window, so they are emptied here to make
        // calls[0] belong to the current case.
        calls.clear();
        DCT.ACTIVARIVAREDUCIDO = 1;
        DCT.BASEREDUCEIVA = d(c.band1);
        DCT.BASEREDUCEIVA2 = d(c.band2);
        ScriptDriver s;
        twoUnitsTotalled(s);
        // An answer is queued only when the question is due, because a surplus one would be used
        // on the next box, the confirmation on leaving.
        if (c.answer) s.answer(c.answer);
        s.expectWindow("FacturacionconCONSULTORIOS_Form").inspect([&](const Screen& sc) {
            // Nothing was stored: the line is back at the general rate.
            ASSERT_EQ(calls.size(), 1u);
            // Read while the invoice is still open, since leaving it cancels the document whose
            // line is being checked.
            EXPECT_EQ(lineRate(calls[0].document.control), d("16"));
            // 200.00 plus 32.00: the full rate is back in the total even in the case that handed
            // over 216.00.
            EXPECT_EQ(sc.value("?LOC:TOTFAC"), "232.00");
            EXPECT_EQ(SGLO.VatReduction, 0);
        });
        leave(s);
        FacturacionconCONSULTORIOS_Form();
        ASSERT_TRUE(s.ok()) << s.account();
        const auto& boxes = s.messages();
        // The text is compared, not just the presence of a box, because leaving asks a question
        // too. In the case without a reduction that one may be the first box.
        EXPECT_EQ(!boxes.empty() && boxes[0].text == "Paga factura con medios electrónicos ?", c.answer != 0);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].tax, d(c.taxHandedOver));
        // The total must move with the tax: 216, 232, 250 and 232 for the four cases.
        EXPECT_EQ(calls[0].total, d("200") + d(c.taxHandedOver));
    }
}

// Stock is lowered only after the line has been accepted, so the warning has to come from the
// check made on the way to the totals and not from the keying of the line.
TEST_F(MedicalChecks, AProductShortOfStockIsWarnedBeforeTheTotals) {
    DCT.ADVEXISTENCIAS = 1;
    ScriptDriver s;
    s.type("?GLO:CODIGO", "C1")
        .press(key::TAB)
        .focus("?BROWSE:2")
        .type("?DET:CODPRO", "P1")
        .press(key::TAB)
        .type("?DET:CANTIDAD", "2")
        .press(key::TAB)
        .inspect([](const Screen&) {
            // Another station sold the rest meanwhile.
            INVENTML.buffer().clear();
            INV.CODPRO = "P1";
            // Reading the record by its key before put rewrites it keeps the product's other
            // fields. Only the two stock figures change.
            ASSERT_EQ(INVENTML.file().get(INV.KEYINV01), 0);
            // One unit here and none in the second figure is less than the two invoiced.
            INV.EXISTENCIA = rt::Value(d("1"));
            INV.EXISTENCIA2 = rt::Value(d("0"));
            ASSERT_EQ(INVENTML.file().put(), 0);
        })
        .press(key::ESC)
        .answer(rt::BUTTON_OK);
    leave(s);
    FacturacionconCONSULTORIOS_Form();
    ASSERT_TRUE(s.ok()) << s.account();
    ASSERT_FALSE(s.messages().empty());
    EXPECT_EQ(s.messages()[0].text, "Las existencias del producto P1 son menores que el total de lo facturado.");
    EXPECT_EQ(calls.size(), 1u);  // it only warns
}

// The same overdue document is met by two routes: a customer code typed in the window, and an
// appointment that brings its customer along. A refusal must leave both without a customer.
TEST_F(MedicalChecks, ACustomerWithAnOverdueInvoiceIsWarnedOrRefused) {
    CPDOCUML.buffer().clear();
    CPD.CONTROL = "OLD1";
    CPD.TIPREG = 1;
    CPD.CODIGO = "C1";
    CPD.TIPTRAN = "FAC";
    // Counting back from today keeps the document overdue on whatever day the test runs.
    CPD.FECVENC = rt::today() - 10;
    // A balance of one cent is enough to count as owing.
    CPD.MONTOSAL = rt::Value(d("0.01"));
    ASSERT_EQ(CPDOCUML.file().add(), 0);
    GLO.ADVERTIRVENTAFACVENCIDAS = 1;
    struct Case {
        const char* name;
        int permitted;
        unsigned answer;
        const char* message;
        const char* customerAfter;
    };
    const Case cases[] = {
        {"permitted: only warned", 1, rt::BUTTON_OK,
         "El cliente seleccionado posee facturas vencidas,|No debería vender hasta tanto el cliente salde su deuda "
         "pendiente.",
         "C1"},
        {"not permitted, not authorised", 0, rt::BUTTON_NO,
         "El cliente seleccionado posee facturas vencidas,|No puede comprar hasta tanto salde su deuda "
         "pendiente.|¿Desea facturarle al cliente y omitir ésta advertencia?. ",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GLO.PERMITEFACCONVENCIDAS = std::uint8_t(c.permitted);
        // Neither case expects this value, so a script that never reaches the inspection cannot
        // pass by accident.
        std::string after = "?";
        ScriptDriver s;
        s.type("?GLO:CODIGO", "C1")
            .press(key::TAB)  // on to the salesperson: the check
            .answer(c.answer)
            .inspect([&](const Screen& sc) { after = sc.value("?GLO:CODIGO"); })
            .accept("?CANCELAR")
            .answer(rt::BUTTON_YES);
        FacturacionconCONSULTORIOS_Form();
        ASSERT_TRUE(s.ok()) << s.account();
        ASSERT_FALSE(s.messages().empty());
        EXPECT_EQ(s.messages()[0].text, c.message);
        // A warned customer stays in the field as C1, while a refused one is wiped from it.
        EXPECT_EQ(after, c.customerAfter);
    }
    // The appointment's invoice asks the same before its line is added.
    GLO.PERMITEFACCONVENCIDAS = 0;
    ScriptDriver s;
    // The answer is queued ahead of the invoice window's steps because the question arrives before
    // the appointment's line is added.
    s.answer(rt::BUTTON_NO)
        .expectWindow("FacturacionconCONSULTORIOS_Form")
        .inspect([](const Screen& sc) {
            EXPECT_EQ(sc.value("?GLO:CODIGO"), "");
            EXPECT_TRUE(sc.control("?BROWSE:2").rows.empty());
        })
        .press(key::ESC)
        .answer(rt::BUTTON_YES);
    // The empty result means no invoice was stored, and the line count below confirms that the
    // refused appointment left no line behind.
    EXPECT_EQ(invoiceAppointment(1), "");
    ASSERT_TRUE(s.ok()) << s.account();
    EXPECT_EQ(allLines(), 0);
}

// No customer is typed here, so the code, the customer's name and the salesperson seen in the
// window come with the quote.
TEST_F(MedicalChecks, AQuoteIsCopiedWithItsCustomerAndNoted) {
    storeQuote("90");
    ScriptDriver s;
    s.press(key::F3)
        .expectWindow("SeleccPresupuesto")
        .choose("?BROWSE:1", 1)
        .accept("?SELECT:2")
        .answer(rt::BUTTON_YES)  // copy it
        .answer(rt::BUTTON_NO)   // at its own prices
        .expectWindow("FacturacionconCONSULTORIOS_Form")
        .inspect([](const Screen& sc) {
            EXPECT_EQ(sc.value("?GLO:CODIGO"), "C1");
            EXPECT_EQ(sc.value("?CPD:NOMBRE:2"), "Ana Pérez");
            EXPECT_EQ(sc.value("?VEN:NOMBRE"), "Caja Uno");
            const auto& rows = sc.control("?BROWSE:2").rows;
            ASSERT_EQ(rows.size(), 1u);
            EXPECT_EQ(rows[0].at(0), "P1");
            // The plan's price for P1 is 100, so 90.00 shows that answering No to the second
            // question kept the quote's price.
            EXPECT_EQ(rows[0].at(3), "90.00");
            // Three units at 90.00 make 270.00, and 16 % on top gives 313.20.
            EXPECT_EQ(sc.value("?LOC:TOTFAC"), "313.20");
            // The quote's number is noted with a prefix, apart from the copied line, and is still
            // set while the invoice is open.
            EXPECT_EQ(SGLO.NROSNE.str(), "PRE=000007");
        });
    leave(s);
    FacturacionconCONSULTORIOS_Form();
    ASSERT_TRUE(s.ok()) << s.account();
    EXPECT_EQ(s.messages().at(0).text, "Desea Ud. copiar la cotización nro. 000007");
    // The quote is untouched until a document made from it is stored.
    EXPECT_EQ(linesOf("Q1"), 1);
}

// With no customer keyed, a quote picked but not copied sends the focus to
// the lines, which ask for the customer first; none picked leaves it on the
// customer code.
TEST_F(MedicalChecks, AQuoteNotCopiedSendsTheFocusToTheLinesAndNonePickedToTheCode) {
    storeQuote("90");
    // Both cases end with the focus on the customer code and no lines, so the final screen cannot
    // tell them apart. The list of opened windows does: SelecClientes appears only when the focus
    // went through the lines. Coming back to the invoice window adds no second entry.
    const struct {
        bool picked;
        std::vector<std::string> opened;
    } cases[] = {{true, {"FacturacionconCONSULTORIOS_Form", "SeleccPresupuesto", "SelecClientes"}},
                 {false, {"FacturacionconCONSULTORIOS_Form", "SeleccPresupuesto"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picked);
        ScriptDriver s;
        s.press(key::F3).expectWindow("SeleccPresupuesto");
        if (c.picked)
            s.choose("?BROWSE:1", 1)
                .accept("?SELECT:2")
                .answer(rt::BUTTON_NO)  // not copied
                .expectWindow("SelecClientes")
                .press(key::ESC);
        else
            s.press(key::ESC);
        s.expectWindow("FacturacionconCONSULTORIOS_Form").inspect([](const Screen& sc) {
            EXPECT_EQ(sc.focusName(), "?GLO:CODIGO");
            EXPECT_TRUE(sc.control("?BROWSE:2").rows.empty());
        });
        leave(s);
        FacturacionconCONSULTORIOS_Form();
        ASSERT_TRUE(s.ok()) << s.account();
        EXPECT_EQ(s.windowsOpened(), c.opened);
        EXPECT_EQ(SGLO.NUMCON.str(), "");
    }
}

// The picker and the invoice price the exams differently: the picker adds up the products' own
// prices, while the lines take the plan's. Different figures are used for the two so that a mix-up
// shows.
TEST_F(MedicalChecks, ExamsTickedInThePickerBecomeLinesAtThePlansPrices) {
    // This replaces the settings written by SetUp. Two groups are named and the third is not,
    // which is why the third tab falls back to the caption "Grupo 3".
    writeSuite("RutaDatos=" + datos + "\nIVAA=16\nDepartamento=LAB\nGrupo1=HEM\nGrupo2=QUI\n");
    product("E1", "Hematología", {{"TIPINV", "1"}, {"CODIGO", "LAB"}, {"GRUPOINV", "HEM"}, {"PRECIO1", "30"}});
    product("E2", "Glicemia", {{"TIPINV", "1"}, {"CODIGO", "LAB"}, {"GRUPOINV", "QUI"}, {"PRECIO1", "40"}});
    // E3 and E5 are the same kind of product, without TIPINV, in different groups. E3 is listed
    // under the first tab, but E5 is missing from the second, which shows E2 alone.
    product("E3", "Tubo", {{"CODIGO", "LAB"}, {"GRUPOINV", "HEM"}, {"PRECIO1", "10"}});
    product("E4", "Rayos X", {{"TIPINV", "1"}, {"CODIGO", "IMG"}, {"GRUPOINV", "HEM"}, {"PRECIO1", "90"}});
    product("E5", "Tubo seco", {{"CODIGO", "LAB"}, {"GRUPOINV", "QUI"}, {"PRECIO1", "12"}});
    add(SERBAREMOSC, {{"NOMBREBAREMO", "PLAN SALUD"}, {"CODPRO", "E1"}, {"PRECIO1", "35"}});
    add(SERBAREMOSC, {{"NOMBREBAREMO", "PLAN SALUD"}, {"CODPRO", "E2"}, {"PRECIO1", "45"}});
    // Takes the first column of the rows now in the list, so the result depends on the tab chosen
    // at that moment.
    auto codes = [](const Screen& sc) {
        std::vector<std::string> out;
        for (const auto& row : sc.control("?Browse:1").rows) out.push_back(row.at(0));
        return out;
    };
    ScriptDriver s;
    s.type("?GLO:CODIGO", "C1")
        .press(key::TAB)
        .focus("?BROWSE:2")
        .expectWindow("MovimientoINFO_Frm")
        .press(key::UP)  // no line keyed by hand
        .expectWindow("FacturacionconCONSULTORIOS_Form")
        .accept("?BUTTON29")
        .expectWindow("SeleccionarExamenes")
        .inspect([&](const Screen& sc) {
            EXPECT_EQ(sc.state().props.title, "Pruebas laboratorio");
            EXPECT_EQ(sc.control("?Tab:1").text, "&1) HEM");
            EXPECT_EQ(sc.control("?Tab:3").text, "&3) Grupo 3");
            EXPECT_FALSE(sc.shown("?Select"));
            // The first group lists its products too; the other department is left out.
            EXPECT_EQ(codes(sc), (std::vector<std::string>{"E1", "E3"}));
        })
        .choose("?Browse:1", 1)
        .choose("?Browse:1", 2)
        .choose("?Browse:1", 2)  // twice: unmarked again
        .inspect([](const Screen& sc) {
            // E1 alone counts, at its own price of 30. E3 was marked and unmarked, so its 10 has
            // gone again.
            EXPECT_EQ(sc.value("?LOC:TOTALVAN"), "30.00");
            EXPECT_EQ(sc.control("?Browse:1").rowStyles.at(0).icon, "~C:\\Halvane\\Imagenes\\OtroMarkYes.ico");
            EXPECT_EQ(sc.control("?Browse:1").rowStyles.at(1).icon, "~C:\\Halvane\\Imagenes\\OtroMarkNo.ico");
        })
        .chooseTab("?Tab:2")
        .inspect([&](const Screen& sc) { EXPECT_EQ(codes(sc), std::vector<std::string>{"E2"}); })  // services only
        .choose("?Browse:1", 1)
        .inspect([](const Screen& sc) { EXPECT_EQ(sc.value("?LOC:TOTALVAN"), "70.00"); })
        .accept("?Close")
        .answer(rt::BUTTON_YES)
        .expectWindow("FacturacionconCONSULTORIOS_Form")
        .inspect([](const Screen& sc) {
            const auto& rows = sc.control("?BROWSE:2").rows;
            ASSERT_EQ(rows.size(), 2u);
            EXPECT_EQ(rows[0].at(0), "E1");
            EXPECT_EQ(rows[0].at(3), "35.00");  // the plan's, not the list's
            EXPECT_EQ(rows[1].at(0), "E2");
            EXPECT_EQ(rows[1].at(3), "45.00");
        });
    leave(s);
    FacturacionconCONSULTORIOS_Form();
    ASSERT_TRUE(s.ok()) << s.account();
    EXPECT_EQ(s.messages().at(0).text, "Desea incluir en esta factura los elementos seleccionanos.");
    // The shared products file keeps no marks.
    for (const char* code : {"E1", "E2", "E3"}) {
        // Each product is read back by key into a cleared buffer, so MARCA is the stored value and
        // not one left from the picker. E3 is included because it was marked for a moment.
        INVENTML.buffer().clear();
        INV.CODPRO = code;
        ASSERT_EQ(INVENTML.file().get(INV.KEYINV01), 0);
        EXPECT_EQ(INV.MARCA, 0) << code;
    }
}

// VISORCOMAPUNTO selects how the greeting is sent: 0 sends the amount with a point and then again
// with the text, 1 sends a single call with a comma.
TEST_F(MedicalChecks, EachNewDocumentGreetsOnThePoleDisplay) {
    GLO.VISOR = 1;
    GLO.PUERTOVISOR = "COM3";
    struct Case {
        int comma;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {0, {"Muestra/        0.00/COM3/", "Muestra/        0.00/COM3/ * BIENVENIDO * CAJA DISPONIBLE *"}},
        {1, {"Muestra/        0,00/COM3/ * BIENVENIDO * CAJA DISPONIBLE *"}},
        {2, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.comma);
        DCT.VISORCOMAPUNTO = std::uint8_t(c.comma);
        std::vector<std::string> sent;
        // The launcher is swapped for one that records the second argument instead of starting the
        // display program. It captures the local vector sent by reference, so it must not outlive
        // this pass of the loop.
        const lines::Launcher previous = lines::setLauncher([&](const std::vector<std::string>& argv) {
            EXPECT_EQ(argv.at(0), "serialview.exe");
            sent.push_back(argv.at(1));
        });
        ScriptDriver s;
        s.press(key::ESC).answer(rt::BUTTON_YES);
        FacturacionconCONSULTORIOS_Form();
        // Put back before the assertions, because a failing ASSERT returns at once and would leave
        // a launcher pointing at a vector that no longer exists.
        lines::setLauncher(previous);
        ASSERT_TRUE(s.ok()) << s.account();
        // The opening's document; leaving starts (and drops) another with the same greeting.
        ASSERT_GE(sent.size(), c.calls.size());
        // Only the first greeting is compared in full. What follows must come in whole greetings,
        // which the remainder below checks; its divisor of 1 avoids dividing by zero when no call
        // is expected.
        EXPECT_EQ(std::vector<std::string>(sent.begin(), sent.begin() + long(c.calls.size())), c.calls);
        EXPECT_EQ(sent.size() % (c.calls.empty() ? 1 : c.calls.size()), 0u);
    }
    GLO.VISOR = 0;
}

// The order of the two runs matters. The output file must still be absent after the run in which
// the password window is closed, and may appear only after the run without users.
TEST_F(MedicalChecks, AltGOpensTheDrawerOnlyForAnAuthorisedUserWhenUsersAreOnFile) {
    const std::string out = root + "/drawer.txt";
    {
        std::ofstream script(program + "/drawerkick");
        script << "#!/bin/sh\necho \"$@\" > " << out << ".part && mv " << out << ".part " << out
               << "\n";  // whole or not at all
    }
    // A file made through a stream has no execute permission, so the script could not be started
    // without this.
    std::filesystem::permissions(program + "/drawerkick", std::filesystem::perms::owner_all);
    GLO.GAVETA = 1;
    GLO.PUERTOGAVETA = "COM2";
    DCT.STRINGAVETA = "27,112,0";
    auto opened = [&] {
        // Up to 12000 waits of 10 ms, about two minutes, ending as soon as the file exists.
        for (int i = 0; i < 12000 && !std::filesystem::exists(out); ++i)  // a loaded machine starts it late
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return std::filesystem::exists(out);
    };
    {
        ScriptDriver s;
        s.press(key::alt('G')).expectWindow("Clave").close();
        leave(s);
        FacturacionconCONSULTORIOS_Form();
        ASSERT_TRUE(s.ok()) << s.account();
    }
    // The script runs as a process of its own, so one started by mistake gets a moment to write
    // its file before the absence is checked.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(std::filesystem::exists(out));
    // No user on file: no password to ask.
    ASSERT_EQ(SECUSUML.access().Open(), data::Level::Benign);
    SECUSUML.buffer().clear();
    SEC.CODUSER = "ANA";
    ASSERT_EQ(SECUSUML.file().get(SEC.KEYSEC01), 0);
    ASSERT_EQ(SECUSUML.file().erase(), 0);
    SECUSUML.access().Close();
    {
        ScriptDriver s;
        s.press(key::alt('G'));
        leave(s);
        FacturacionconCONSULTORIOS_Form();
        ASSERT_TRUE(s.ok()) << s.account();
    }
    ASSERT_TRUE(opened());
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::ifstream in(out);
    std::string args;
    std::getline(in, args);
    // Port and control string arrive as one argument joined by a slash.
    EXPECT_EQ(args, "COM2/27,112,0");
    GLO.GAVETA = 0;
}

TEST_F(MedicalChecks, OnAFiscalStationThePrintersLastNumberIsShown) {
    GLO.IMPFISCAL = 1;
    std::vector<std::string> asked;
    // Replaces the printer's bridge with a function that notes each request and gives a fixed
    // reply. The object is named so that it lives until the end of the test, through the whole run
    // of the window.
    const fiscalprint::BridgeCallsStandIn bridge({{},
                                                  [&](std::string_view request) {
                                                      asked.emplace_back(request);
                                                      // The second field, 1234, is the number expected on
                                                      // screen, where it is padded to eight digits as
                                                      // 00001234.
                                                      return std::string("1|1234|Z1A|");
                                                  },
                                                  {}});
    ScriptDriver s;
    s.inspect([](const Screen& sc) {
         // The invoice's own number stays in view, in the six digits it is stored with.
         EXPECT_EQ(sc.control("?CPD:NUMREF:PROMPT").text, "Factura Número:");
         EXPECT_TRUE(sc.shown("?GLO:NUMFAC"));
         EXPECT_EQ(sc.value("?GLO:NUMFAC"), "000041");
         EXPECT_EQ(sc.control("?Prompt:ULTIMOCONTROLFISCAL").text, "Ult. Control Fiscal:");
         EXPECT_TRUE(sc.shown("?Prompt:ULTIMOCONTROLFISCAL"));
         EXPECT_EQ(sc.value("?DCT:ULTIMOCONTROLFISCAL"), "00001234");
     })
        .press(key::ESC)
        .answer(rt::BUTTON_YES);
    FacturacionconCONSULTORIOS_Form();
    // Reset ahead of the assertions so that an early return does not leave the shared setting on
    // for later tests.
    GLO.IMPFISCAL = 0;
    ASSERT_TRUE(s.ok()) << s.account();
    EXPECT_EQ(asked.size(), 1u);
}

// Each button gets a fresh run of the invoice, so one window's effects cannot reach the next case.
TEST_F(MedicalChecks, TheSideButtonsOpenTheirWindows) {
    DCT.RECONVERSION = 1;
    // The caption of ?BUTTON26 is taken from this name, which the script checks before pressing
    // anything.
    DCT.NOMBREMONEDA = "Dólares";
    DCT.VERESTA = 1;
    struct Case {
        const char* button;
        const char* window;
    };
    const Case cases[] = {
        {"?BUTTON26", "Muestra_Factura_BC"},
        {"?RESUMENDIARIO", "ResumenDiario"},
        {"?BUTTON25", "ConsultaClientesVentas"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        ScriptDriver s;
        s.type("?GLO:CODIGO", "C1")
            .press(key::TAB)
            .inspect([](const Screen& sc) { EXPECT_EQ(sc.control("?BUTTON26").text, "Dólares"); })
            .accept(c.button)
            .expectWindow(c.window)
            .close()
            .expectWindow("MovimientoINFO_Frm")  // back on the list, the first line is asked for
            .press(key::UP);
        leave(s);
        FacturacionconCONSULTORIOS_Form();
        ASSERT_TRUE(s.ok()) << s.account();
    }
}

}  // namespace
}  // namespace clinora::sales::medical::testing
