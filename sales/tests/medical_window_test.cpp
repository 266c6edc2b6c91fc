// The medical invoice window driven through the scripted driver: the
// appointment's invoice with its fee-scale price, the lines keyed through the
// line form, the hand-over to the totals windows and the refusals.
#include "sales/tests/medical_fixture.hpp"

#include <map>

#include "care/patients/patients.hpp"
#include "platform/ui/picklist.hpp"
#include "platform/ui/window_manager.hpp"
#include "sales/keying/pending.hpp"
#include "sales/keying/shared.hpp"

namespace clinora::sales::medical::testing {
namespace {

class MedicalWindow : public MedicalStation {
protected:
    static void patientScale(const char* scale) {
        PRO.TIPREG = 1;
        PRO.CODIGO = "C1";
        ASSERT_EQ(PROCLIML.file().get(PRO.KEYPRO01), 0);
        PRO.NOMBREBAREMO = scale;
        ASSERT_EQ(PROCLIML.file().put(), 0);
    }
};

// Leaves the window from the customer code with the exit question.
ScriptDriver& leaveWindow(ScriptDriver& s) { return s.press(key::ESC).answer(rt::BUTTON_YES); }

TEST_F(MedicalWindow, AConfirmedAppointmentIsInvoicedAtItsFeeScalePriceAndMarked) {
    storeOnTotals = true;
    ScriptDriver s;
    s.expectWindow("FacturacionconCONSULTORIOS_Form")
        .inspect([](const Screen& sc) {
            EXPECT_EQ(sc.focusName(), "?BROWSE:2");
            EXPECT_EQ(sc.value("?GLO:CODIGO"), "C1");
            EXPECT_EQ(sc.value("?CPD:NOMBRE:2"), "Ana Pérez");
            EXPECT_EQ(sc.value("?CPD:CEDPACIENTE"), "C1");
            EXPECT_EQ(sc.value("?CPD:NOMPACIENTE"), "Ana Pérez");
            EXPECT_EQ(sc.value("?CPD:NOMMED"), "DR1");
            EXPECT_EQ(sc.value("?ASVD:NOMBRE"), "Dra. Ruiz");
            EXPECT_EQ(sc.value("?HDIR:DESCRIP"), "Seguros Andes");
            EXPECT_EQ(sc.value("?CPD:CODVEN"), "V1");
            EXPECT_EQ(sc.value("?LOC:BAREMO"), "PLAN SALUD");
            EXPECT_EQ(sc.value("?GLO:NUMFAC"), "000041");  // as the invoice will be numbered
            const auto& rows = sc.control("?BROWSE:2").rows;
            ASSERT_EQ(rows.size(), 1u);
            EXPECT_EQ(rows[0].at(0), "S1");
            EXPECT_EQ(rows[0].at(3), "180.00");
            EXPECT_EQ(sc.value("?LOC:TOTSERVICIO"), "180.00");
            EXPECT_EQ(sc.value("?LOC:TOTFAC"), "180.00");
        })
        .press(key::ESC);  // totals: stored
    leaveWindow(s);
    const std::string stored = invoiceAppointment(1);
    ASSERT_TRUE(s.ok()) << s.account();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].window, "TotalFac");
    EXPECT_EQ(calls[0].gross, d("180"));
    EXPECT_EQ(stored, calls[0].document.control);
    // The stored document keeps its line: the price of the scale, the specialist.
    GLO.CONTROL = stored;
    const auto l = lines();
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0].price, d("180"));
    EXPECT_EQ(l[0].provider, "DR1");
    EXPECT_EQ(l[0].tiptran, "FAC");
    const CITAS_Buffer& cit = readAppointment(1);
    EXPECT_EQ(cit.SITCITA, 1);
    EXPECT_EQ(cit.OBS1.get(), "Facturada: " + stored);
}

TEST_F(MedicalWindow, ClosingWithoutStoringDiscardsTheLinesAndLeavesTheAppointment) {
    ScriptDriver s;
    s.press(key::ESC);  // totals: not stored, back to the list
    s.inspect([](const Screen& sc) { EXPECT_EQ(sc.focusName(), "?BROWSE:2"); })
        .accept("?CANCELAR")
        .answer(rt::BUTTON_YES);
    EXPECT_EQ(invoiceAppointment(1), "");
    ASSERT_TRUE(s.ok()) << s.account();
    EXPECT_EQ(s.messages().back().text, "¿Desea salir del módulo de facturación?");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(allLines(), 0);
    EXPECT_EQ(readAppointment(1).SITCITA, 2);
}

// Opening starts one document: one control number (the opening's selection
// of the payer's code and a second one of the window's own each took one).
TEST_F(MedicalWindow, OpeningStartsOneDocument) {
    auto controlCounter = [] {
        PARAMEML.buffer().clear();
        PAR.CONTROL = 1;
        EXPECT_EQ(PARAMEML.file().get(PAR.KEYPAR01), 0);
        return std::stoll(PARAMEML.buffer().text("CONTADORCONTROL"));
    };
    const long long before = controlCounter();
    ScriptDriver s;
    leaveWindow(s);
    FacturacionconCONSULTORIOS_Form();
    ASSERT_TRUE(s.ok()) << s.account();
    EXPECT_EQ(controlCounter(), before + 1);
}

TEST_F(MedicalWindow, BadAppointmentsAreRefusedWithTheirMessageAndNothingStored) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"pending", [] { appointment(2, "C1", "DR1", "S1", "Seguros Andes", 0); },
         "Sólo se factura una cita confirmada."},
        {"no scale",
         [] {
             appointment(2, "C1", "DR1", "S1", "Seguros Andes", 2);
             patientScale("");
         },
         "El paciente no tiene baremo asignado y la cita es por Seguros Andes.|Asigne el baremo de su plan en la "
         "ficha del paciente."},
        {"specialist gone", [] { appointment(2, "C1", "DR9", "S1", "Seguros Andes", 2); },
         "El especialista DR9 de la cita ya no existe."},
        {"no price in the scale",
         [] {
             product("S2", "Ecografía", {{"TIPINV", "1"}, {"PRECIO1", "300"}});
             appointment(2, "C1", "DR1", "S2", "Seguros Andes", 2);
         },
         "Error leyendo precio del producto o servicio : S2 en el baremo: PLAN SALUD"},
        // Last: the contract stays expired.
        {"expired contract",
         [] {
             appointment(2, "C1", "DR1", "S1", "Seguros Andes", 2);
             HCON.CODIGO = "C1";
             HCON.NROCONTRATO = 1;
             HCMCONTRATOS.file().get(HCON.KEYHCON01);
             HCON.FECHAHASTA = rt::date(1, 31, 2020);
             EXPECT_EQ(HCMCONTRATOS.file().put(), 0);
         },
         "El contrato del paciente venció el 31/01/2020.|No se puede facturar por Seguros Andes."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CITAS.buffer().clear();
        CIT.CONTROLUNICOCITA = 2;
        if (CITAS.file().get(CIT.KEYCIT05) == 0) {
            EXPECT_EQ(CITAS.file().erase(), 0);
        }
        patientScale("PLAN SALUD");
        c.arrange();
        ScriptDriver s;
        s.answer(rt::BUTTON_OK);
        EXPECT_EQ(invoiceAppointment(2), "");
        EXPECT_TRUE(s.ok()) << s.account();
        ASSERT_FALSE(s.messages().empty());
        EXPECT_EQ(s.messages().front().text.substr(0, c.message.size()), c.message);
        EXPECT_EQ(allLines(), 0);
        EXPECT_TRUE(calls.empty());
        EXPECT_TRUE(s.windowsOpened().empty());
    }
}

}  // namespace
}  // namespace clinora::sales::medical::testing

namespace clinora::sales::medical::testing {
namespace {

TEST_F(MedicalLines, LinesAreAddedChangedAndDeletedThroughTheLineForm) {
    lines::LineWindows provider;
    provider.provider = [](const std::string&) { return std::string("DR1"); };
    lines::setLineWindows(provider);
    ScriptDriver s;
    takeCustomer(s)
        .expectWindow("MovimientoINFO_Frm")
        .type("?DET:CODPRO", "P1")
        .press(key::TAB)
        .type("?DET:CANTIDAD", "2")
        .press(key::TAB)
        .expectWindow("MovimientoINFO_Frm")  // entry goes on with the next line
        .type("?DET:CODPRO", "S1")
        .press(key::TAB)
        .type("?DET:CANTIDAD", "1")
        .press(key::TAB)
        .expectWindow("MovimientoINFO_Frm")
        .press(key::ESC)  // leaving entry totals the document; the recorder stores nothing
        .inspect([](const Screen& sc) {
            EXPECT_EQ(sc.focusName(), "?BROWSE:2");
            ASSERT_EQ(sc.control("?BROWSE:2").rows.size(), 2u);
            // The customer's scale prices both lines.
            EXPECT_EQ(sc.control("?BROWSE:2").rows[0].at(6), "200.00");
            EXPECT_EQ(sc.control("?BROWSE:2").rows[1].at(6), "180.00");
            EXPECT_EQ(sc.value("?LOC:TOTPROD"), "200.00");
            EXPECT_EQ(sc.value("?LOC:TOTSERVICIO"), "180.00");
            EXPECT_EQ(sc.value("?LOC:CONTADOR"), "2");
        })
        .choose("?BROWSE:2", 1)
        .accept("?CHANGE:3")
        .expectWindow("MovimientoINFO_Frm")
        .type("?DET:CANTIDAD", "3")
        .press(key::TAB)
        .inspect([](const Screen& sc) {
            EXPECT_EQ(sc.focusName(), "?BROWSE:2");
            EXPECT_EQ(sc.control("?BROWSE:2").rows[0].at(6), "300.00");
        })
        .choose("?BROWSE:2", 2)
        .accept("?DELETE:3")
        .answer(rt::BUTTON_YES)
        .inspect([](const Screen& sc) {
            ASSERT_EQ(sc.control("?BROWSE:2").rows.size(), 1u);
            EXPECT_EQ(sc.value("?LOC:TOTFAC"), "348.00");  // 300 + 16 % tax
        })
        .accept("?CANCELAR")
        .answer(rt::BUTTON_YES);
    FacturacionconCONSULTORIOS_Form();
    ASSERT_TRUE(s.ok()) << s.account();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].window, "TotalFac");
    EXPECT_EQ(calls[0].gross, d("380"));
    // The window closed without storing: every line went with it.
    EXPECT_EQ(allLines(), 0);
}

TEST_F(MedicalLines, EscAndShiftEscReachTheTotalsWindowTheUserRightChooses) {
    EXPECT_FALSE(opensShortTotal(false, false));
    EXPECT_TRUE(opensShortTotal(false, true));
    EXPECT_TRUE(opensShortTotal(true, false));
    EXPECT_FALSE(opensShortTotal(true, true));
    for (int right : {0, 1}) {
        SCOPED_TRACE(right);
        DCT.ACC_TOTALCORTO_FAC = right;
        calls.clear();
        ScriptDriver s;
        takeCustomer(s)
            .type("?DET:CODPRO", "P1")
            .press(key::TAB)
            .type("?DET:CANTIDAD", "1")
            .press(key::TAB)
            .press(key::DOWN)  // out of the next line's form without totalling
            .inspect([](const Screen& sc) { EXPECT_EQ(sc.focusName(), "?BROWSE:2"); })
            .press(key::ESC)
            .press(key::shift(key::ESC))
            .accept("?CANCELAR")
            .answer(rt::BUTTON_YES);
        FacturacionconCONSULTORIOS_Form();
        ASSERT_TRUE(s.ok()) << s.account();
        ASSERT_EQ(calls.size(), 2u);
        EXPECT_EQ(calls[0].window, right ? "Totalfaccorto" : "TotalFac");
        EXPECT_EQ(calls[1].window, right ? "TotalFac" : "Totalfaccorto");
        EXPECT_EQ(calls[0].total, d("116"));
    }
}

// Another window sets the shared globals to its own document while a line
// is keyed, or while the invoice waits on its list: the totals window is
// handed this invoice, whose lines keep its customer, warehouse and kind.
TEST_F(MedicalLines, TheInvoiceTotalledIsTheWindowsWhateverAnotherWindowLeavesInTheGlobals) {
    const auto another = [](const Screen&) { lines::testing::anotherWindowsGlobals(); };
    for (const bool inLineForm : {true, false}) {
        SCOPED_TRACE(inLineForm ? "while a line is keyed" : "on the list");
        calls.clear();
        GLO.MOVIMIENTO = 1;  // the invoices' menu opens the window
        GLO.TIPSALIDA = 0;
        std::vector<Line> keyed;
        ScriptDriver s;
        takeCustomer(s);
        if (inLineForm) s.inspect(another);
        keyOneLine(s);
        if (!inLineForm) s.inspect(another);
        s.press(key::ESC)
            .inspect([&](const Screen&) {
                ASSERT_EQ(calls.size(), 1u);
                keyed = lines(calls[0].document.control);
            })
            .accept("?CANCELAR")
            .answer(rt::BUTTON_YES);
        FacturacionconCONSULTORIOS_Form();
        ASSERT_TRUE(s.ok()) << s.account();
        ASSERT_EQ(calls.size(), 1u);
        const saving::Document& handed = calls[0].document;
        EXPECT_EQ(handed.kind, saving::DocumentKind::Invoice);
        EXPECT_EQ(rt::clip(handed.customer), "C1");
        EXPECT_EQ(rt::clip(handed.warehouse), "01");
        ASSERT_EQ(keyed.size(), 1u);
        EXPECT_EQ(keyed[0].customer, "C1");
        EXPECT_EQ(keyed[0].warehouse, "01");
        EXPECT_EQ(rt::clip(keyed[0].tiptran), "FAC");
        EXPECT_EQ(calls[0].total, d("116"));
    }
}

TEST_F(MedicalLines, ASpecialistDeletedMeanwhileStopsTheTotalsAndStoresNothing) {
    ScriptDriver s;
    s.inspect([](const Screen&) {
         SERVIDORES.buffer().clear();
         SVD.CODSER = "DR1";
         ASSERT_EQ(SERVIDORES.file().get(SVD.KEYSVD01), 0);
         ASSERT_EQ(SERVIDORES.file().erase(), 0);
     })
        .press(key::ESC)
        .answer(rt::BUTTON_OK)
        .inspect([](const Screen& sc) { EXPECT_EQ(sc.focusName(), "?CPD:NOMMED"); })
        .chooseTab("?TAB:PAGADOR")  // back to the customer code
        .answer(rt::BUTTON_YES)     // the keyed line is given up
        .press(key::ESC)
        .answer(rt::BUTTON_YES);
    EXPECT_EQ(invoiceAppointment(1), "");
    ASSERT_TRUE(s.ok()) << s.account();
    EXPECT_EQ(s.messages().at(0).text,
              "El especialista DR1 ya no existe: otra estación lo eliminó.|Indique otro especialista.");
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(allLines(), 0);
    EXPECT_EQ(readAppointment(1).SITCITA, 2);
}

TEST_F(MedicalLines, TheUsersFixedCustomerMustExist) {
    DCT.ACTCLIENTE = 0;
    DCT.VALCLIENTE = "NOEXISTE";
    ScriptDriver s;
    s.answer(rt::BUTTON_OK);
    FacturacionconCONSULTORIOS_Form();
    ASSERT_TRUE(s.ok()) << s.account();
    EXPECT_EQ(s.messages().at(0).text, "El cliente asignado por el módulo de configuración del usuario.|No existe.");
    EXPECT_EQ(allLines(), 0);
}

TEST_F(MedicalLines, ThePopupMenuOffersTheLineViewersOnlyOnALineOfACustomersDocument) {
    const std::vector<std::string> commands{"&Agrerar", "&Modificar", "&Borrar"};
    std::vector<std::string> all = commands;
    for (const char* v : {"Ver Seriales", "Ver Componentes", "Ver Ampliada", "Ver Foto", "Info Producto"})
        all.push_back(v);
    struct Case {
        bool withLine;
        std::vector<std::string> shown;
    } cases[] = {{false, commands}, {true, all}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.withLine);
        ScriptDriver s;
        takeCustomer(s).expectWindow("MovimientoINFO_Frm");
        if (c.withLine)
            keyOneLine(s);
        else
            s.press(key::DOWN).expectWindow("FacturacionconCONSULTORIOS_Form");
        s.focus("?BROWSE:2").press(key::MOUSE_RIGHT).inspect([&](const Screen& sc) {
            ASSERT_TRUE(sc.shown("?Popup"));
            std::vector<std::string> shown;
            for (int i = 1; i <= 12; ++i)
                if (const std::string item = "?Popup:" + std::to_string(i); sc.shown(item))
                    shown.push_back(sc.control(item).text);
            EXPECT_EQ(shown, c.shown);
        });
        if (c.withLine)
            s.accept("?Popup:12")
                .expectWindow("ConsultaProducto")
                .inspect([](const Screen& sc) { EXPECT_EQ(sc.value("?INV:CODPRO"), "P1"); })
                .close()
                .expectWindow("FacturacionconCONSULTORIOS_Form")
                .press(key::MOUSE_RIGHT)
                .accept("?Popup:6")  // "&Modificar": the line form on the line
                .expectWindow("MovimientoINFO_Frm")
                .inspect([](const Screen& sc) { EXPECT_EQ(sc.value("?DET:CODPRO"), "P1"); })
                .press(key::ESC);
        s.expectWindow("FacturacionconCONSULTORIOS_Form").accept("?CANCELAR").answer(rt::BUTTON_YES);
        FacturacionconCONSULTORIOS_Form();
        ASSERT_TRUE(s.ok()) << s.account();
        EXPECT_EQ(allLines(), 0);
    }
}

TEST_F(MedicalLines, EnterChangesTheLineOnTheListPressesButtonsAndMovesOnElsewhere) {
    for (int forbidden : {0, 1}) {
        SCOPED_TRACE(forbidden);
        DCT.FACPUT = forbidden;
        ScriptDriver s;
        keyOneLine(takeCustomer(s)).focus("?BROWSE:2").press(key::ENTER);
        if (!forbidden)
            s.expectWindow("MovimientoINFO_Frm").press(key::ESC).expectWindow("FacturacionconCONSULTORIOS_Form");
        s.inspect([](const Screen& sc) { EXPECT_EQ(sc.focusName(), "?BROWSE:2"); })
            .chooseTab("?TAB:PACIENTE")
            .focus("?CPD:NOMTIT")
            .press(key::ENTER)  // a single-line entry: on as Tab
            .inspect([](const Screen& sc) { EXPECT_EQ(sc.focusName(), "?CPD:CODCLI"); })
            .focus("?BUTTON28")
            .press(key::ENTER)  // a button: pressed
            .inspect([](const Screen& sc) { EXPECT_EQ(sc.value("?CPD:NOMPACIENTE"), "Ana Pérez"); })
            .accept("?CANCELAR")
            .answer(rt::BUTTON_YES);
        FacturacionconCONSULTORIOS_Form();
        ASSERT_TRUE(s.ok()) << s.account();
    }
    EXPECT_TRUE(calls.empty());
}

// The codes of the patient's tab are looked up as they are accepted: a known
// one opens nothing and keeps its name, an unknown one opens its list, and a
// list left without a choice puts the focus back on the code.
TEST_F(MedicalLines, ThePatientsTabLooksUpTheCodesTyped) {
    struct Case {
        const char* entry;
        const char* known;
        const char* name;  // the known code's name, as shown
        const char* shown;
        const char* list;
    };
    const Case cases[] = {
        {"?CPD:CODCLI", "7", "?HDIR:DESCRIP", "Seguros Andes", "Selecct_Intermediario_SER"},
        {"?CPD:CEDPACIENTE", "C1", "?CPD:NOMPACIENTE", "Ana Pérez", "Selecct_Paciente_Alias_SER"},
        {"?CPD:NOMMED", "DR1", "?ASVD:NOMBRE", "Dra. Ruiz", "Selecct_Especialista_SER"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        ScriptDriver s;
        s.chooseTab("?TAB:PACIENTE")
            .focus(c.entry)
            .type(c.entry, c.known)
            .press(key::TAB)
            .inspect([&c](const Screen& sc) {
                EXPECT_NE(sc.focusName(), c.entry);
                EXPECT_EQ(sc.value(c.name), c.shown);
            })
            .focus(c.entry)
            .type(c.entry, "98")
            .press(key::TAB)
            .expectWindow(c.list)
            .accept("?Close")
            .expectWindow("FacturacionconCONSULTORIOS_Form")
            .inspect([&c](const Screen& sc) { EXPECT_EQ(sc.focusName(), c.entry); })
            .accept("?CANCELAR")
            .answer(rt::BUTTON_YES);
        FacturacionconCONSULTORIOS_Form();
        ASSERT_TRUE(s.ok()) << s.account();
        EXPECT_EQ(s.windowsOpened(), (std::vector<std::string>{"FacturacionconCONSULTORIOS_Form", c.list}));
    }
}

// The choice each picker leaves in its own buffer.
std::string intermediary() { return std::to_string(HDIR.CODCLI); }
std::string patient() { return APR.CODIGO.get(); }
std::string specialist() { return ASVD.CODSER.get(); }

// The invoice's own pickers: each opens on its first tab in that tab's order
// (the intermediaries by code, with a step locator on it, where the clinic's
// picker opens by name), and the choice is left in the picker's own buffer:
// the paying customer in PRO: and the provider in SVD: stay as they were.
TEST_F(MedicalLines, TheHeadersPickersOpenOnTheirFirstTabAndLeaveTheChoiceInTheirBuffer) {
    add(HCMDIRECTORIO, {{"CODCLI", "12"}, {"DESCRIP", "Aseguradora Beta"}});
    add(PROCLIML, {{"TIPREG", "1"}, {"CODIGO", "C2"}, {"NOMBRE", "Beatriz Díaz"}});
    add(PROCLIML, {{"TIPREG", "0"}, {"CODIGO", "S9"}, {"NOMBRE", "Aaa Proveedor"}});
    add(PROCLIML, {{"TIPREG", "1"}, {"CODIGO", ".........."}, {"NOMBRE", "Aaa Reservado"}});
    add(SERVIDORES, {{"CODSER", "DR2"}, {"NOMBRE", "Dr. Aníbal"}});
    using Strings = std::vector<std::string>;
    const struct {
        void (*picker)();
        const char* title;
        const char* tab;  // shown on opening
        std::size_t column;
        Strings rows;  // that column, as the list opens
        int key;       // then typed on the list (0: none), which moves to `row`
        int row;       // chosen
        std::string (*chosen)();
        const char* want;
    } rows[] = {
        {Selecct_Intermediario_SER, "Intermediarios", "?Tab:1", 1, {"007", "012"}, '9', 2, intermediary, "12"},
        {care::SeleccIntermediario, "Intermediarios disponibles", "?Tab:2", 1, {"012", "007"}, 0, 2, intermediary, "7"},
        {Selecct_Paciente_Alias_SER, "Pacientes", "?Tab:1", 0, {"Ana Pérez", "Beatriz Díaz"}, 0, 2, patient, "C2"},
        {Selecct_Especialista_SER, "Especialiastas", "?Tab:1", 0, {"DR2", "DR1"}, 0, 2, specialist, "DR1"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.title);
        PRO.CODIGO = "PAGADOR";
        SVD.CODSER = "PROVEEDOR";
        ScriptDriver s;
        s.inspect([&r](const Screen& sc) {
            EXPECT_EQ(sc.state().props.title, r.title);
            EXPECT_EQ(sc.control("?CurrentTab").selected, sc.control(r.tab).id);
            Strings listed;
            for (const auto& row : sc.control("?Browse:1").rows) listed.push_back(row.at(r.column));
            EXPECT_EQ(listed, r.rows);
        });
        if (r.key)
            s.focus("?Browse:1").press(r.key).inspect([&r](const Screen& sc) {
                EXPECT_EQ(sc.control("?Browse:1").selected, r.row);
            });
        s.choose("?Browse:1", r.row).accept("?Select");
        EXPECT_EQ(ui::Pick([&r] {
                      r.picker();
                      return ui::GlobalResponse;
                  }),
                  int(ui::RequestCompleted));
        ASSERT_TRUE(s.ok()) << s.account();
        EXPECT_EQ(r.chosen(), r.want);
        EXPECT_EQ(PRO.CODIGO.get(), "PAGADOR");
        EXPECT_EQ(SVD.CODSER.get(), "PROVEEDOR");
    }
}

// An unknown paying customer is keyed in the quick form with the code typed
// and then taken as if typed; "*", or a user who may not create customers,
// gets the customer list. Leaving either window empties the code.
TEST_F(MedicalLines, AnUnknownCustomerCodeOpensTheQuickFormWithIt) {
    const struct {
        const char* typed;
        int mayCreate;
        const char* window;
        bool completed;
        const char* focus;
        const char* code;  // the customer code afterwards
    } cases[] = {
        {"N77", 1, "ClientesEXPRESS_Frm_SER", true, "?CPD:CODVEN", "N77"},
        {"N78", 1, "ClientesEXPRESS_Frm_SER", false, "?GLO:CODIGO", ""},
        {"N78", 0, "SelecClientes", false, "?GLO:CODIGO", ""},
        {"*", 1, "SelecClientes", false, "?GLO:CODIGO", ""},
    };
    regionsOfANewCustomer();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " " + c.window + (c.completed ? " completed" : " left"));
        DCT.CREACLIENTE = c.mayCreate;
        ScriptDriver s;
        s.type("?GLO:CODIGO", c.typed).press(key::TAB).expectWindow(c.window);
        if (c.completed)
            s.inspect([](const Screen& sc) { EXPECT_EQ(sc.value("?PRO:CODIGO"), "N77"); })
                .type("?PRO:NOMBRE", "Luis Mora")
                .type("?PRO:DIRECC1", "Calle 5")
                .type("?PRO:NUMTEL", "555")
                .type("?PRO:CODVEN", "V1")
                .accept("?OK");
        else
            s.accept(std::string(c.window) == "SelecClientes" ? "?Close" : "?Cancel");
        s.expectWindow("FacturacionconCONSULTORIOS_Form")
            .inspect([&c](const Screen& sc) {
                EXPECT_EQ(sc.focusName(), c.focus);
                EXPECT_EQ(sc.value("?GLO:CODIGO"), c.code);
                if (c.completed) {
                    EXPECT_EQ(sc.value("?CPD:NOMBRE:2"), "Luis Mora");
                }
            })
            .accept("?CANCELAR")
            .answer(rt::BUTTON_YES);
        FacturacionconCONSULTORIOS_Form();
        ASSERT_TRUE(s.ok()) << s.account();
    }
}

// "Nuevo cliente" or the customer list while a line is keyed for a
// wholesale payer (P1 at its second price, 120) asks first, as the payer's
// code does: No keeps the payer and its line; Yes drops the line and the
// invoice is the new patient's or the listed C1's, at his own level (the
// first, 100). An invoice never carries two payers' prices.
TEST_F(MedicalLines, ANewCustomerOverKeyedLinesIsAskedForAndNeverMixesTwoPayersPrices) {
    regionsOfANewCustomer();
    add(PROCLIML,
        {{"TIPREG", "1"}, {"CODIGO", "V12345678"}, {"NOMBRE", "Farmacia Sur"}, {"PRECIO", "2"}, {"CODVEN", "V1"}});
    DCT.CREACLIENTE = 1;
    DCT.PVPCARGACLIRAP = 1;  // the level of a patient made in the quick form
    storeOnTotals = true;
    const struct {
        const char* button;
        unsigned answer;
        const char *payer, *name, *price;
    } cases[] = {{"?BUTTON15", rt::BUTTON_NO, "V12345678", "Farmacia Sur", "120.00"},
                 {"?BUTTON15", rt::BUTTON_YES, "N77", "Luis Mora", "100.00"},
                 {"?BUTTON9", rt::BUTTON_NO, "V12345678", "Farmacia Sur", "120.00"},
                 {"?BUTTON9", rt::BUTTON_YES, "C1", "Ana Pérez", "100.00"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " " + c.payer);
        calls.clear();
        ScriptDriver s;
        s.type("?GLO:CODIGO", "V12345678").press(key::TAB).focus("?BROWSE:2");
        keyOneLine(s).accept(c.button).answer(c.answer);
        const bool listed = std::string(c.button) == "?BUTTON9";
        if (c.answer == rt::BUTTON_NO)
            s.inspect([](const Screen& sc) { EXPECT_EQ(sc.focusName(), "?BROWSE:2"); });
        else if (listed)
            keyOneLine(s.expectWindow("SelecClientes")
                           .choose("?Browse:1", 1, true)
                           .expectWindow("FacturacionconCONSULTORIOS_Form")
                           .focus("?BROWSE:2"));
        else
            keyOneLine(s.expectWindow("ClientesEXPRESS_Frm_SER")
                           .type("?PRO:CODIGO", "N77")
                           .type("?PRO:NOMBRE", "Luis Mora")
                           .type("?PRO:DIRECC1", "Calle 5")
                           .type("?PRO:NUMTEL", "555")
                           .type("?PRO:CODVEN", "V1")
                           .accept("?OK")
                           .expectWindow("FacturacionconCONSULTORIOS_Form")
                           .focus("?BROWSE:2"));
        s.inspect([&c](const Screen& sc) {
             EXPECT_EQ(sc.value("?GLO:CODIGO"), c.payer);
             EXPECT_EQ(sc.value("?CPD:NOMBRE:2"), c.name);
             ASSERT_EQ(sc.control("?BROWSE:2").rows.size(), 1u);
         })
            .press(key::ESC)  // totalled and stored
            .accept("?CANCELAR")
            .answer(rt::BUTTON_YES);
        FacturacionconCONSULTORIOS_Form();
        ASSERT_TRUE(s.ok()) << s.account();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(rt::clip(calls[0].document.customer), c.payer);
        const std::vector<Line> stored = lines(calls[0].document.control);
        ASSERT_EQ(stored.size(), 1u);
        EXPECT_EQ(stored[0].customer, c.payer);
        EXPECT_EQ(stored[0].price.toString(2), c.price);
        EXPECT_EQ(allLines(), 1);  // no line of the other payer left anywhere
        PROCLIML.buffer().clear();
        PRO.TIPREG = 1;
        PRO.CODIGO = "N77";
        if (PROCLIML.file().get(PRO.KEYPRO01) == 0) {
            ASSERT_EQ(PROCLIML.file().erase(), 0);
        }
        data::RecordFile& f = DETALIAS.file();
        f.set();
        while (f.next() == 0) ASSERT_EQ(f.erase(), 0);
    }
}

// "Salir" of the new customer's form, after Yes dropped the lines keyed,
// leaves no payer: the name beside the code goes with it, and no line.
TEST_F(MedicalLines, LeavingTheNewCustomersFormEmptiesThePayerAndItsName) {
    regionsOfANewCustomer();
    DCT.CREACLIENTE = 1;
    ScriptDriver s;
    keyOneLine(takeCustomer(s))
        .inspect([](const Screen& sc) { EXPECT_EQ(sc.value("?CPD:NOMBRE:2"), "Ana Pérez"); })
        .accept("?BUTTON15")
        .answer(rt::BUTTON_YES)
        .expectWindow("ClientesEXPRESS_Frm_SER")
        .accept("?Cancel")
        .expectWindow("FacturacionconCONSULTORIOS_Form")
        .inspect([](const Screen& sc) {
            EXPECT_EQ(sc.value("?GLO:CODIGO"), "");
            EXPECT_EQ(sc.value("?CPD:NOMBRE:2"), "");
            EXPECT_TRUE(sc.control("?BROWSE:2").rows.empty());
            EXPECT_EQ(sc.focusName(), "?GLO:CODIGO");
        })
        .accept("?CANCELAR")
        .answer(rt::BUTTON_YES);
    FacturacionconCONSULTORIOS_Form();
    ASSERT_TRUE(s.ok()) << s.account();
    EXPECT_EQ(allLines(), 0);
}

// A visit to the patient's tab and back leaves the payer's tab as it was:
// the focus goes back where it was, and no new document starts.
TEST_F(MedicalLines, AVisitToThePatientsTabKeepsThePayersHeader) {
    DCT.ACTDEPOSITO = 1;
    const std::vector<std::string> header = {"?GLO:CODIGO", "?CPD:CODVEN", "?GLO:CODALMENT", "?LOC:BAREMO"};
    std::vector<std::string> before;
    ScriptDriver s;
    s.type("?GLO:CODIGO", "C1")
        .press(key::TAB)
        .inspect([&](const Screen& sc) {
            for (const std::string& c : header) before.push_back(sc.value(c));
            EXPECT_EQ(before[0], "C1");
            EXPECT_EQ(sc.focusName(), "?CPD:CODVEN");
        })
        .chooseTab("?TAB:PACIENTE")
        .inspect([](const Screen& sc) { EXPECT_EQ(sc.focusName(), "?CPD:CEDPACIENTE"); })
        .chooseTab("?TAB:PAGADOR")
        .inspect([&](const Screen& sc) {
            EXPECT_EQ(sc.focusName(), "?CPD:CODVEN");
            for (std::size_t i = 0; i < header.size(); ++i) EXPECT_EQ(sc.value(header[i]), before[i]) << header[i];
        })
        .accept("?CANCELAR")
        .answer(rt::BUTTON_YES);
    FacturacionconCONSULTORIOS_Form();
    ASSERT_TRUE(s.ok()) << s.account();
}

// Enter in "Facturador:" goes on to the next field, typed or not, past the
// look-up button and the name beside it; Tab still stops on the button.
TEST_F(MedicalLines, EnterInTheBillerGoesOnPastItsLookup) {
    DCT.ACTDEPOSITO = 1;  // the warehouse follows the biller
    ScriptDriver s;
    s.type("?GLO:CODIGO", "C1")
        .press(key::TAB)
        .focus("?CPD:CODVEN")
        .press(key::ENTER)
        .inspect([](const Screen& sc) { EXPECT_EQ(sc.focusName(), "?GLO:CODALMENT"); })
        .focus("?CPD:CODVEN")
        .type("?CPD:CODVEN", "V1")
        .press(key::ENTER)
        .inspect([](const Screen& sc) {
            EXPECT_EQ(sc.focusName(), "?GLO:CODALMENT");
            EXPECT_EQ(sc.value("?CPD:CODVEN"), "V1");
        })
        .focus("?CPD:CODVEN")
        .press(key::TAB)
        .inspect([](const Screen& sc) { EXPECT_EQ(sc.focusName(), "?CALLLOOKUP"); })
        .accept("?CANCELAR")
        .answer(rt::BUTTON_YES);
    FacturacionconCONSULTORIOS_Form();
    ASSERT_TRUE(s.ok()) << s.account();
    EXPECT_TRUE(calls.empty());
}

TEST_F(MedicalLines, TabFromAChosenWarehouseGoesOnToTheLines) {
    DCT.ACTDEPOSITO = 1;
    ScriptDriver s;
    s.type("?GLO:CODIGO", "C1")
        .press(key::TAB)
        .focus("?GLO:CODALMENT")
        .type("?GLO:CODALMENT", "01")
        .press(key::TAB)
        .expectWindow("MovimientoINFO_Frm")  // the list took the focus and opened the first line
        .press(key::ESC)
        .expectWindow("FacturacionconCONSULTORIOS_Form")
        .inspect([](const Screen& sc) { EXPECT_EQ(sc.focusName(), "?BROWSE:2"); })
        .accept("?CANCELAR")
        .answer(rt::BUTTON_YES);
    FacturacionconCONSULTORIOS_Form();
    ASSERT_TRUE(s.ok()) << s.account();
}

// Window places as the settings keep them, per procedure.
struct Places : ui::PositionStore {
    std::map<std::string, ui::Rect> rects;
    bool load(const std::string& procedure, ui::Rect& r) override {
        auto it = rects.find(procedure);
        if (it == rects.end()) return false;
        r = it->second;
        return true;
    }
    void save(const std::string&, const ui::Rect&) override {}
};

TEST_F(MedicalLines, TheLineFormOpensOverTheRowBeingKeyed) {
    struct Row {
        int row, top;
    } rows[] = {{1, 63}, {2, 73}, {10, 152}, {21, 261}, {40, 261}, {0, 63}};
    for (const Row& r : rows) EXPECT_EQ(keying::lineFormTop(63, r.row), r.top) << r.row;

    Places places;
    places.rects["FacturacionconCONSULTORIOS_Form"] = {100, 40, 640, 400};
    places.rects["MovimientoINFO_Frm"] = {5, 5, 420, 330};  // where the user once left it: the row wins
    ui::PositionStore* previous = ui::setPositionStore(&places);
    auto at = [](int x, int y) {
        return [x, y](const Screen& sc) {
            EXPECT_EQ(sc.state().props.rect.x, x);
            EXPECT_EQ(sc.state().props.rect.y, y);
        };
    };
    ScriptDriver s;
    takeCustomer(s)
        .expectWindow("MovimientoINFO_Frm")
        .inspect(at(102, 63))
        .type("?DET:CODPRO", "P1")
        .press(key::TAB)
        .type("?DET:CANTIDAD", "1")
        .press(key::TAB)
        .expectWindow("MovimientoINFO_Frm")
        .inspect(at(102, 73))  // the next line, a row lower
        .press(key::DOWN)
        .expectWindow("FacturacionconCONSULTORIOS_Form")
        .accept("?CANCELAR")
        .answer(rt::BUTTON_YES);
    FacturacionconCONSULTORIOS_Form();
    ui::setPositionStore(previous);
    ASSERT_TRUE(s.ok()) << s.account();
    EXPECT_EQ(GLO.W, 0);  // nothing left for a form opened elsewhere
}

TEST_F(MedicalLines, OpeningTakesTheCompanysAdditionalFieldSettings) {
    PAR.CONTROL = 1;
    ASSERT_EQ(PARAMEML.file().get(PAR.KEYPAR01), 0);
    PAR.USACAMPOSADD = 1;
    PAR.NOMCAMPTEX01 = "Placa";
    PAR.NOMCAMPTEX06 = "Color";
    PAR.NOMCAMPFEC02 = "Vence";
    PAR.NOMCAMPNUM01 = "Kilómetros";
    PAR.VERCAMPTEXTADD06 = 1;
    PAR.VERCAMPNUMADD02 = 1;
    PAR.NOMBRETABLAADIC = "Vehículos";
    ASSERT_EQ(PARAMEML.file().put(), 0);
    GLO.USACAMPOSADD = 0;
    GLO.NOMCAMPOTEXT1 = "";
    ScriptDriver s;
    s.expectWindow("FacturacionconCONSULTORIOS_Form").press(key::ESC).answer(rt::BUTTON_YES);
    FacturacionconCONSULTORIOS_Form();
    ASSERT_TRUE(s.ok()) << s.account();
    EXPECT_EQ(GLO.USACAMPOSADD, 1);
    EXPECT_EQ(GLO.NOMCAMPOTEXT1.str(), "Placa");
    EXPECT_EQ(GLO.NOMCAMPOTEXT6.str(), "Color");
    EXPECT_EQ(GLO.NOMCAMPOFEC2.str(), "Vence");
    EXPECT_EQ(GLO.NOMCAMPONUM1.str(), "Kilómetros");
    EXPECT_EQ(GLO.VERCAMPOADTXT6, 1);
    EXPECT_EQ(GLO.VERCAMPOADNUM2, 1);
    EXPECT_EQ(GLO.VERCAMPOADFEC1, 0);
    EXPECT_EQ(GLO.NOMBRETABLAADIC.str(), "Vehículos");
}

}  // namespace
}  // namespace clinora::sales::medical::testing
