// What windows of several modules share, each tested over the windows that
// have it: a picker drawn translucent over its form, a heading's sort kept in
// the module's settings, a step locator on every order, a tip on each control,
// the key aliases cleared as a window opens, a double click that acts on what
// it hits, a beep before a warning.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "banks/banks.hpp"
#include "batch/batch.hpp"
#include "care/patients/patients.hpp"
#include "core/dictionary/files/almacen.hpp"
#include "core/dictionary/files/bancos.hpp"
#include "core/dictionary/files/departml.hpp"
#include "core/dictionary/files/grupos.hpp"
#include "core/dictionary/files/lineas.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/files/seriales.hpp"
#include "core/dictionary/files/tabheader.hpp"
#include "core/dictionary/files/tempdetseriales.hpp"
#include "core/dictionary/files/vendedores.hpp"
#include "core/dictionary/globals.hpp"
#include "core/dictionary/medical/citas.hpp"
#include "core/forms/parties/parties.hpp"
#include "core/module/module.hpp"
#include "core/tests/party_forms_fixture.hpp"
#include "core/utility/explorer_panel.hpp"
#include "payables/module.hpp"
#include "payables/payables.hpp"
#include "payables/saving/saving.hpp"
#include "platform/rt/date.hpp"
#include "platform/ui/keys.hpp"
#include "purchases/entry/balance.hpp"
#include "purchases/globals.hpp"
#include "receivables/module.hpp"
#include "receivables/sms/sms.hpp"
#include "receivables/windows/windows.hpp"
#include "reports/dialogs/bank_dialogs.hpp"
#include "shell/src/clinic/appointments.hpp"
#include "shell/src/clinic/templates.hpp"
#include "stock/module.hpp"
#include "stock/movements/movements.hpp"
#include "stock/products/products.hpp"
#include "stock/serials/serials.hpp"

namespace clinora::shell {
namespace {

using namespace core;
using namespace core::testing;

class WindowMechanisms : public WindowStation {};

// The pickers run from a form are drawn 90 % opaque over it.
TEST_F(WindowMechanisms, PickersOverAFormLetItShowThrough) {
    put(TABHEADER, [] { HTA.CODORGH = "T1"; });
    put(ALMACEN, [] { ALM.CODIGO = "01"; });
    put(DEPARTML, [] { DEP.CODIGO = "D1"; });
    put(GRUPOS, [] { GRU.GRUPOINV = "G1"; });
    put(LINEAS, [] { LIN.LINEAINV = "L1"; });
    struct Row {
        const char* window;
        void (*picker)();
    };
    const Row rows[] = {
        {"SeleccionarTabla", stock::SeleccionarTabla},
        {"SeleccDetalleTabla", stock::SeleccDetalleTabla},
        {"SelectDepostio_CARDES", stock::SelectDepostio_CARDES},
        {"SeleccInventarioDep", batch::SeleccInventarioDep},
        {"SelecProCat1", batch::SelecProCat1},
        {"SelecProCat2", batch::SelecProCat2},
        {"SelecProCat3", batch::SelecProCat3},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.window);
        ScriptDriver d;
        d.expectWindow(r.window).close();
        ASSERT_TRUE(run(d, r.picker, ui::SelectRecord));
        EXPECT_EQ(d.lastState(r.window).props.alpha, 229);
    }
}

// A click on a heading sorts the list by it, and the module's settings file
// keeps the choice under the window's name for the next time it opens.
TEST_F(WindowMechanisms, AHeadingsSortIsKeptInTheModulesSettings) {
    put(VENDEDORES, [] {
        VEN.CODVEN = "V1";
        VEN.NOMBRE = "Ana";
    });
    ASSERT_EQ(VENDEDORES.access().Open(), data::Level::Benign);
    struct Row {
        const char* window;
        void (*run)();
        Module& module;
        const char* list;
        int column;
        const char* options = nullptr;  // the options window accepted before it opens
    };
    const Row rows[] = {
        {"ReimprimeMovInv_Brw", stock::ReimprimeMovInv_Brw, stock::stockmod(), "?Browse:1", 3},
        {"SeleccVendedores", [] { receivables::SeleccVendedores(); }, receivables::recvmod(), "?List", 2},
        // Lists the windows fill themselves.
        {"SMS_Clientes_CxC", receivables::SMS_Clientes_CxC, receivables::recvmod(), "?LIST", 6, "Pedir_DatosA"},
        {"SMS_Clientes_Libre", receivables::SMS_Clientes_Libre, receivables::recvmod(), "?BROWSE:1", 3},
        {"Programador_de_Pagos", payables::Programador_de_Pagos, payables::paymod(), "?LIST", 4, "Pedir_Datos"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.window);
        rt::Settings& settings = r.module.ownSettings();
        const std::string shared = settings.file();
        settings.init(program + "/" + r.module.name() + ".INI");
        ScriptDriver d;
        if (r.options) d.expectWindow(r.options).accept("?OKBUTTON");
        d.expectWindow(r.window).clickHeader(r.list, r.column).close();
        ASSERT_TRUE(run(d, r.run));
        int list = 0;
        for (const ui::ControlState& c : d.lastState(r.window).controls)
            if (c.name == r.list) list = c.id;
        EXPECT_EQ(settings.fetchNumber(r.window, "SortHeader_" + std::to_string(list), 0), r.column);
        settings.init(shared);
    }
    VENDEDORES.access().Close();
}

// Every tab of the appointment book steps to the first appointment at or
// after what is typed on the list, the two of all dates too.
TEST_F(WindowMechanisms, EachOrderOfTheAppointmentBookHasItsStepLocator) {
    int number = 0;
    for (auto [day, state] : {std::pair{rt::date(3, 1, 2024), 1},
                              {rt::date(3, 2, 2024), 1},
                              {rt::date(3, 3, 2024), 0},
                              {rt::date(3, 4, 2024), 0}})
        put(CITAS, [&] {
            CIT.CONTROLUNICOCITA = ++number;
            CIT.FECHA = day;
            CIT.HORA = rt::time(9, 0);
            CIT.CODIGO = "000123";
            CIT.SITCITA = state;
        });
    for (const char* tab : {"?Tab:&5) Todas las atendidas", "?Tab:&6) Todas las pendientes"}) {
        SCOPED_TRACE(tab);
        ScriptDriver d;
        d.expectWindow("Citas_src")
            .chooseTab(tab)
            .choose("?List", 2)
            .focus("?List")
            .press('1')
            .inspect([](const Screen& s) { EXPECT_EQ(s.control("?List").selected, 1); })
            .close();
        ASSERT_TRUE(run(d, Citas_src));
    }
    CITAS.access().Close();
}

// The bills of a supplier's series, held in memory, step by instalment: a
// digit typed on their list goes to the first bill at or after it, the last
// one past the end, and the list keeps the focus.
TEST_F(WindowMechanisms, TheBillsOfASupplierStepToTheInstalmentTyped) {
    put(PROCLIML, [] {
        PRO.TIPREG = 0;
        PRO.CODIGO = "P1";
        PRO.NOMBRE = "Uno";
    });
    DCT.ACTGIRCXP = 1;
    DCT.FECHAPROCESO = rt::date(3, 1, 2027);
    ScriptDriver d;
    d.expectWindow("CuentasporPagar")
        .type("?GLO:CODIGO", "P1")
        .press(ui::key::TAB)
        .chooseTab("?TabGiros")
        .type("?GLO:NUMGIR", "4")
        .press(ui::key::TAB)
        .type("?GLO:DESCRIPGIR", "Giros")
        .press(ui::key::TAB)
        .press(ui::key::TAB)
        .type("?GLO:DIASGIR", "30")
        .press(ui::key::TAB)
        .press(ui::key::TAB)
        .type("?GLO:TOTALPAGO", "400")
        .press(ui::key::TAB);  // four bills of 100.00, their list focused
    for (auto [typed, row] : {std::pair{'3', 3}, {'9', 4}, {'0', 1}, {'2', 2}})
        d.press(typed).inspect([typed, row](const Screen& s) {
            EXPECT_EQ(s.focusName(), "?LIST:3") << typed;
            EXPECT_EQ(s.control("?LIST:3").selected, row) << typed;
        });
    d.close();
    EXPECT_TRUE(run(d, [] { payables::CuentasporPagar(); }));
    PROCLIML.access().Close();
}

// The help texts these windows show on their controls, each as the window's
// own: where two windows share a control, each keeps its text.
TEST_F(WindowMechanisms, EachControlShowsItsOwnTip) {
    put(PARAMEML, [] { PAR.CONTROL = 1; });
    put(BANCOS, [] { BAN.CODIGO = "B01"; });
    put(DEPARTML, [] { DEP.CODIGO = "D1"; });  // a product list opens on one
    struct Row {
        const char* window;
        std::function<void()> open;
        std::vector<std::pair<const char*, const char*>> tips;  // control, tip
    };
    static std::vector<payables::Bill> bills;
    const Row rows[] = {
        {"Inventario_Brw",
         stock::Inventario_Brw,
         {{"?CambiarCodigo", "Permite cambiar el código del producto|seleccionado"},
          {"?Copiar",
           "Permite copiar el producto seleccionado, en otro,|con las caracteristicas generales del original"}}},
        {"UpdateInventarioCompra",
         [] {
             ui::GlobalRequest = ui::InsertRecord;
             stock::UpdateInventarioCompra();
         },
         {{"?BuscarImagen", "Permite buscar y asignar una imagen al producto."}}},
        {"Cargo_Seriales", stock::Cargo_Seriales, {{"?Close", "Salir."}}},
        {"Descargo_Seriales", stock::Descargo_Seriales, {{"?Close", "Salir."}}},
        {"SelectProCliML_SER",
         care::SelectProCliML_SER,
         {{"?Locator:1", "Indique el Nombre"}, {"?Locator:2", "Indique el Identificador fiscal"}}},
        {"SelectSEREspecialidad", SelectSEREspecialidad, {{"?Browse:1", "Browsing the SEREspecialidad file"}}},
        {"Config_Plantillas",
         [] {
             ui::GlobalRequest = ui::ChangeRecord;
             Config_Plantillas();
         },
         {{"?PAR:NOMBRE", "Indique el Nombre de la Empresa"}, {"?PAR:NUMTEL", "Ingrese los números teléfonicos"}}},
        {"Conciliacion_Brw",
         [] { banks::Conciliacion_Brw(); },
         {{"?LookupBanco", "Muestra ventana con bancos disponibles."},
          {"?Saldos", "Muestra ventana con los saldos y movimientos|del banco. (consulta)"},
          {"?Ver", "Ver unicamente las transacciones|con fecha menor o igual al mes de |conciliación."},
          {"?Buscar", "Permite buscar movimientos de bancos."}}},
        {"SFecBanco",
         [] { reports::SFecBanco(); },
         {{"?Desde", "Indique el código del banco desde"}, {"?Hasta", "Indique el código del banco hasta"}}},
        {"SFecBancoMes",
         [] { reports::SFecBancoMes(); },
         {{"?Desde", "Indique el código del banco desde."},
          {"?GLO:MES", "Indique el mes a propcesar."},
          {"?GLO:TIPOS", "Indique el tipo de transacción de bancos."}}},
        // The month's other dialog keeps the plain text.
        {"SMesAnioBanco", [] { reports::SMesAnioBanco(); }, {{"?GLO:MES", "Indique el mes a procesar."}}},
        {"UpdateGiros",
         [] {
             bills = {{"1/1", rt::date(3, 15, 2027), rt::Decimal(10)}};
             payables::UpdateGiros(bills, 0, rt::date(3, 1, 2027));
         },
         {{"?GIR:MONTOBRU", "Monto del Giro o letra de cambio."}}},
        // The receivables' bills keep the form's other text.
        {"UpdateGirosNC",
         [] {
             bills = {{"1/1", rt::date(3, 15, 2027), rt::Decimal(10)}};
             payables::UpdateGiros(bills, 0, rt::date(3, 1, 2027),
                                   {"UpdateGirosNC", "Giros", "Indique el monto del giro o letra de cambio."});
         },
         {{"?GIR:MONTOBRU", "Indique el monto del giro o letra de cambio."}}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.window);
        ScriptDriver d;
        d.expectWindow(r.window)
            .inspect([&](const Screen& s) {
                for (const auto& [control, tip] : r.tips) EXPECT_EQ(s.control(control).tip, tip) << control;
            })
            .close();
        r.open();
        EXPECT_TRUE(d.ok()) << d.account();
        ui::GlobalRequest = 0;
    }
}

// A window opened from a form that aliased keys takes each key as itself.
TEST_F(WindowMechanisms, KeyAliasesAreClearedAsTheseWindowsOpen) {
    struct Row {
        const char* window;
        void (*open)();
    };
    const Row rows[] = {
        {"Pideproducto", stock::Pideproducto},
        {"PidenuevoPro", stock::PidenuevoPro},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.window);
        ui::setKeyAlias(ui::key::ENTER, ui::key::TAB);
        ui::setKeyAlias(ui::key::ESC, ui::key::SHIFT_TAB);
        ScriptDriver d;
        d.expectWindow(r.window)
            .inspect([](const Screen&) {
                EXPECT_EQ(ui::aliasedKey(ui::key::ENTER), ui::key::ENTER);
                EXPECT_EQ(ui::aliasedKey(ui::key::ESC), ui::key::ESC);
            })
            .close();
        ASSERT_TRUE(run(d, r.open));
        ui::clearKeyAliases();
    }
}

// A double click does what the window's own button or mark does with the
// row or the amount it hits.
TEST_F(WindowMechanisms, ADoubleClickActsOnWhatItHits) {
    GLO.CONTROL = "C1";
    DCT.CODPRO = "S1";
    GLO.FECHORA = "F1";
    DCT.CODIGO = "01";
    stock::MGLO.DEPOSITO = "01";
    static const std::vector<purchases::OpenDocument> documents = {{"F-100", 100, 130, rt::Decimal(250), '0'},
                                                                   {"F-90", 50, 80, rt::Decimal(75), '2'}};
    purchases::BGLO.SALDOVENCIDO = rt::Decimal(75);
    auto keyed = [](const char* serial) {
        put(TEMPDETSERIALES, [serial] {
            TDE.CONTROL = "C1";
            TDE.CODPRO = "S1";
            TDE.FECHORA = "F1";
            TDE.SERIAL = serial;
        });
    };
    auto lineSerials = [](ScriptDriver& d) {
        d.choose("?Browse:1", 1, true)
            .inspect([](const Screen& s) {
                EXPECT_EQ(s.focusName(), "?TDE:SERIAL");
                EXPECT_EQ(rt::clip(s.value("?TDE:SERIAL")), "M-001");
            })
            .press(ui::key::ESC)
            .press(ui::key::DEL);  // the list's key presses Borrar
    };
    struct Row {
        const char* window;
        std::function<void()> fixture;
        void (*open)();
        std::function<void(ScriptDriver&)> clicks;
        int serialsLeft;  // in the line's work list afterwards; -1 none kept
    };
    const Row rows[] = {
        {"Cargo_Seriales", [&] { keyed("M-001"); }, stock::Cargo_Seriales, lineSerials, 0},
        {"Descargo_Seriales", [&] { keyed("M-001"); }, stock::Descargo_Seriales, lineSerials, 0},
        // The double click alone marks a serial; a click and its double click mark one once.
        {"SeleccionarSeriales",
         [] {
             for (const char* serial : {"M-001", "M-002"})
                 put(SERIALES, [serial] {
                     SER.CODIGO = "01";
                     SER.CODPRO = "S1";
                     SER.SERIAL = serial;
                 });
         },
         stock::SeleccionarSeriales,
         [](ScriptDriver& d) { d.choose("?Browse:1", 1, true).choose("?Browse:1", 2).choose("?Browse:1", 2, true); },
         2},
        {"Saldos", [] {}, [] { purchases::Saldos(documents); },
         [](ScriptDriver& d) {
             d.accept("?Saldo2").inspect([](const Screen& s) {
                 ASSERT_EQ(s.control("?Lista").rows.size(), 1u);
                 EXPECT_EQ(s.control("?Lista").rows[0].at(0), "F-90");
             });
         },
         -1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.window);
        r.fixture();
        ScriptDriver d;
        d.expectWindow(r.window);
        r.clicks(d);
        d.close();
        EXPECT_TRUE(run(d, r.open));
        for (const FileHandle* f : {&TEMPDETSERIALES, &SERIALES}) {
            ASSERT_EQ(f->access().Open(), data::Level::Benign);
            if (f == &TEMPDETSERIALES && r.serialsLeft >= 0) {
                EXPECT_EQ(f->file().records(), r.serialsLeft);
            }
            ASSERT_EQ(f->file().eraseAll(), 0);
            f->access().Close();
        }
    }
}

// The explorer bar's missing group beeps before its box, wherever it is met.
TEST_F(WindowMechanisms, TheseWarningsBeepBeforeTheirBox) {
    struct Row {
        const char* what;
        std::function<void()> warn;
    };
    ExplorerPanel panel;
    panel.Init({0, 0, 100, 100});
    const Row rows[] = {
        {"AddItem", [&] { panel.AddItem("Nómina", "", "Recibos", 1); }},
        {"DeleteItems", [&] { panel.DeleteItems("Nómina"); }},
        {"DeleteGroup", [&] { panel.DeleteGroup("Nómina"); }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        ScriptDriver d;
        d.answer(rt::BUTTON_OK);
        r.warn();
        EXPECT_TRUE(d.ok()) << d.account();
        EXPECT_EQ(d.beeps(), 1);
        ASSERT_EQ(d.messages().size(), 1u);
        EXPECT_EQ(d.messages()[0].text, "  Group label: Nómina not found");
    }
}

}  // namespace
}  // namespace clinora::shell
