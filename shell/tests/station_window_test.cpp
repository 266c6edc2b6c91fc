/*
 * Drives the station's and the company's settings windows and checks the file, the globals and the
 * shared records they leave behind. The fixture stores one fiscal record, one printer model, one
 * product and the parameters, and replaces program launches with a list. A scripted test queues
 * its steps on a ScriptDriver and hands it to run with the window's procedure. Inspections inside
 * the script see the open window, while checks after run see what outlived it. The last test shows
 * both windows through the Qt renderer instead.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QWidget>

#include "core/dictionary/files/configfiscal.hpp"
#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/files/tiposimpresora.hpp"
#include "platform/qtview/tests/qt_fixture.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/keys.hpp"
#include "platform/ui/testing/script_driver.hpp"
#include "shell/src/frame.hpp"
#include "shell/src/params_window.hpp"
#include "shell/src/station_window.hpp"
#include "shell/tests/params_station.hpp"

namespace clinora::shell {
namespace {

using core::CFI;
using core::DCT;
using core::GLO;
using core::PAR;
using ui::testing::ScriptDriver;
using ui::testing::Screen;
namespace key = ui::key;

class StationWindow : public testing::SettingsStation {
protected:
    // The command lines the windows asked for, in order; no program is really started.
    std::vector<std::vector<std::string>> launched;

    void SetUp() override {
        // The base is set up first here and torn down last below, so what this fixture adds lies
        // within the base's own lifetime.
        SettingsStation::SetUp();
        seedParameters([] { PAR.ACTIVARORVEXBEACON = 1; });
        auto& cfi = core::CONFIGFISCAL.file();
        cfi.openOrCreate();
        // The same code that readFiscal asks for, so that helper finds this record.
        CFI.CODIGO = "1";
        CFI.MODELOIMPFISCAL = 20;
        CFI.BAUDIOS = 6;
        EXPECT_EQ(cfi.add(), 0);
        cfi.close();
        auto& timp = core::TIPOSIMPRESORA.file();
        timp.openOrCreate();
        // The same model number as in the fiscal record: the window shows the name stored here
        // beside the model.
        core::TIMP.MODELOIMPFISCAL = 20;
        core::TIMP.NOMBREIMPFISCAL = "HKA 80";
        EXPECT_EQ(timp.add(), 0);
        timp.close();
        auto& inv = core::INVENTML.file();
        inv.openOrCreate();
        // The one product in the inventory, so that a programmed key with any other code counts as
        // unknown.
        core::INV.CODPRO = "P-100";
        core::INV.DESCRIP1 = "Consulta general";
        EXPECT_EQ(inv.add(), 0);
        inv.close();
        // Stands in for the real launch: it records the arguments and reports a successful start.
        // The windows must not wait for the program, which the check on wait holds for every
        // launch.
        frameCalls().launch = [this](const std::vector<std::string>& argv, const rt::LaunchOptions& o) {
            EXPECT_FALSE(o.wait);
            launched.push_back(argv);
            rt::LaunchResult r;
            r.started = true;
            return r;
        };
    }
    void TearDown() override {
        // The replacement holds a pointer to this fixture, so it has to go before the fixture
        // does.
        resetFrameCalls();
        // The printer source is shared by the whole process; a test that swapped it must not pass
        // its fixed printer on to the next one.
        currentPrinterSource() = chooseKindPrinter;
        SettingsStation::TearDown();
    }
    // Fetches record "1" again from the file, so that the checks see what was stored and not what
    // a window left in CFI. The key field has to be set before the get.
    static void readFiscal() {
        auto& f = core::CONFIGFISCAL.file();
        f.openOrCreate();
        CFI.CODIGO = "1";
        f.get(CFI.KEYCFI01);
        f.close();
    }
};

TEST_F(StationWindow, OkWritesTheWholeFileAndCopiesTheParameters) {
    writeSuite("RutaDatos=" + datos + "\nfactura2=C:\\Rep\\Regimen.rpt\nimpfactura2=HP\nImpfiscal=1\n");
    auto& f = core::PARAMEML.file();
    f.openOrCreate();
    PAR.CONTROL = 1;
    f.get(PAR.KEYPAR01);
    // A closing date in mid-month shows the adjustment on OK: March 15 becomes March 31, and the
    // process dates then run from April 1 to April 30.
    PAR.FECCIERRE = rt::date(3, 15, 2024);
    EXPECT_EQ(f.put(), 0);
    f.close();
    // Differs from the 1 stored in the parameters, so the later check proves that OK copied it.
    DCT.ACTIVARORVEXBEACON = 0;
    ScriptDriver d;
    d.inspect([](const Screen& s) {
         EXPECT_EQ(s.value("?PAR:NOMBRE"), "Clínica Demo");
         EXPECT_FALSE(s.control("?DCT:FACTURA2").visible);  // no invoicing by tax regime
     })
        .type("?DCT:ESTACION", "CAJA1")
        .accept("?OK");
    run(d, UpdateParaEstacion);
    EXPECT_TRUE(d.messages().empty());
    EXPECT_EQ(stationKey("Estacion"), "CAJA1");
    // The file came with both values, but the entries for this kind are hidden here, so the save
    // empties the format and its printer alike.
    EXPECT_EQ(stationKey("factura2"), "");
    EXPECT_EQ(stationKey("impfactura2"), "");
    EXPECT_EQ(stationKey("AF12"), "");
    EXPECT_EQ(DCT.ACTIVARORVEXBEACON, 1);
    EXPECT_EQ(DCT.MODELOIMPFISCAL, 20);
    EXPECT_EQ(DCT.BAUDIOS, 6);
    // Reloads the parameters, so the closing date checked below is the stored one.
    readParameters();
    EXPECT_EQ(PAR.FECCIERRE, rt::date(3, 31, 2024));
    EXPECT_EQ(GLO.FECPRODES, rt::date(4, 1, 2024));
    EXPECT_EQ(GLO.FECPROHAS, rt::date(4, 30, 2024));
}

TEST_F(StationWindow, TheSerialChoicesReadInSpanish) {
    ScriptDriver d;
    d.inspect([](const Screen& s) {
         // Comparing whole lists fixes the order as well as the wording, and the order decides
         // which position each choice has.
         EXPECT_EQ(s.control("?CFI:PARIDAD").items, (std::vector<std::string>{"Ninguna", "Impar", "Par"}));
         EXPECT_EQ(s.control("?CFI:BITSPARADA").items, (std::vector<std::string>{"Ninguno", "Medio", "Dos"}));
     }).accept("?Cancel");
    run(d, UpdateParaEstacion);
    EXPECT_TRUE(d.ok()) << d.account();
}

TEST_F(StationWindow, ABlankStationIsRefusedAndCancelPutsEveryGlobalBack) {
    writeSuite("RutaDatos=" + datos + "\nfactura=C:\\Rep\\Factura.rpt\nCopias=2\nMsgVisorL1=Bienvenido\n");
    ScriptDriver d;
    // OK with a blank station gives one box and returns to the entry. The script then changes a
    // format, the copies, the display switch and a test message before cancelling, so there is
    // something of each to restore.
    d.type("?DCT:ESTACION", "")
        .accept("?OK")
        .answer(rt::BUTTON_OK)
        .inspect([](const Screen& s) { EXPECT_EQ(s.focusName(), "?DCT:ESTACION"); })
        .chooseTab("?TabVentas")
        .type("?DCT:FACTURA", "C:\\Rep\\Otra.rpt")
        .type("?GLO:COPIAS", "5")
        .chooseTab("?TabGaveta")
        .accept("?GLO:VISOR")
        .type("?LOC:MENSAJE1PRUEBA", "Hola")
        .press(ui::key::TAB)
        .accept("?Cancel");
    run(d, UpdateParaEstacion);
    ASSERT_EQ(d.messages().size(), 1u);
    EXPECT_EQ(d.messages()[0].text, "No ha indicado el numero de la estación.");
    // These are the values from the file, not the typed ones: the copies went from 2 to 5 and come
    // back as 2.
    EXPECT_EQ(DCT.FACTURA.str(), "C:\\Rep\\Factura.rpt");
    EXPECT_EQ(GLO.COPIAS, 2);
    EXPECT_EQ(GLO.VISOR, 0);
    EXPECT_EQ(DCT.MSGVISORL1.str(), "Bienvenido");
    // The file named no station, and neither the refused OK nor the cancel may have written one.
    EXPECT_EQ(stationKey("Estacion"), "");
}

TEST_F(StationWindow, FileDialogsAndPrinterButtonsFillTheirKind) {
    writeSuite("RutaDatos=" + datos +
               "\nEstacion=1\nReportes=C:\\Rep\nfactura=C:\\Rep\\Factura.rpt\n"
               "pedidosdecliente=C:\\Rep\\Pedido.rpt\n");
    // A fixed answer in place of the printer choice: name, port, copies and paper. The four
    // printer keys checked below must hold exactly these.
    currentPrinterSource() = [] { return CurrentPrinter{"Epson LX", "LPT1", 2, 9}; };
    ScriptDriver d;
    // An empty file answer means that nothing was chosen. The invoice's row then clears while the
    // client orders' row keeps its format, so both outcomes are checked before a real file is
    // chosen.
    d.chooseTab("?TabVentas")
        .accept("?Buscar:FACTURA")
        .answerFile("")  // the invoice's row clears
        .accept("?Buscar:PEDIDOSDECLIENTE")
        .answerFile("")  // the orders' row keeps
        .inspect([](const Screen& s) {
            EXPECT_EQ(s.value("?DCT:FACTURA"), "");
            EXPECT_EQ(s.value("?DCT:PEDIDOSDECLIENTE"), "C:\\Rep\\Pedido.rpt");
        })
        .accept("?Buscar:PEDIDOSDECLIENTE")
        .answerFile("C:\\Rep\\Pedido2.rpt")
        .accept("?Impresora:IMPPEDIDOSDECLIENTE")
        .chooseTab("?TabCompras")
        .focus("?DCT:DEVOLUCIONNECOMPRAS")
        .press(ui::key::F2)
        .answerFile("C:\\Rep\\DevNe.rpt")
        .accept("?OK");
    run(d, UpdateParaEstacion);
    // One request for the invoice, two for the client orders and one for F2, so index 3 below is
    // the dialog opened by the key.
    ASSERT_EQ(d.fileRequests().size(), 4u);
    EXPECT_EQ(d.fileRequests()[0].title, "Seleccione el formato deseado");
    // The dialog starts in the folder set as Reportes.
    EXPECT_EQ(d.fileRequests()[0].folder, "C:\\Rep");
    EXPECT_EQ(d.fileRequests()[3].mask, "Todos los Archivos|*.*");
    const std::pair<const char*, const char*> stored[] = {{"factura", ""},
                                                          {"pedidosdecliente", "C:\\Rep\\Pedido2.rpt"},
                                                          {"devolucionnecompras", "C:\\Rep\\DevNe.rpt"},
                                                          {"imppedidosdecliente", "Epson LX"},
                                                          {"imppedidosdeclientePuerto", "LPT1"},
                                                          {"imppedidosdeclienteCopia", "2"},
                                                          {"imppedidosdeclientePapel", "9"}};
    for (const auto& [key, value] : stored) EXPECT_EQ(stationKey(key), value) << key;
    // The queue takes the new printer at once.
    bool found = false;
    // A queue without a row for this file leaves found false, so a missing row fails just as a
    // wrong printer does.
    for (const auto& row : DCT.COLAFORMATOS)
        if (row.FORMATO.str() == "Pedido2.rpt") found = row.IMPRESORA.str() == "Epson LX";
    EXPECT_TRUE(found);
}

// The keys of the two settings windows. The station's copies and programmed
// keys, once selected, and the whole company window walk with Up and Esc back
// and Down on; Esc elsewhere in the station's window leaves it; backing out
// of the company's address leaves that window; F2 in a format entry opens its
// file dialog.
TEST_F(StationWindow, TheSettingsWindowsKeysWalkOrLeave) {
    using P = void (*)();
    // Each row is one key pressed in one field of a newly opened window. For example, Esc in
    // ?DCT:DEVOLUCIONNECOMPRAS closes the station's window, but after ?GLO:COPIAS has been
    // selected the same key goes back to ?DCT:NOTAENTREGACOMPRA.
    const struct {
        P procedure;
        // Null for the company window, where the script goes straight to the field.
        const char* tab;
        const char* field;
        int key;
        const char* focus;            // null: the window closed
        const char* first = nullptr;  // selected before: its aliases stay in force
    } rows[] = {
        {UpdateParaEstacion, "?TabTeclas", "?DCT:AF5", key::UP, "?DCT:AF4"},
        {UpdateParaEstacion, "?TabTeclas", "?DCT:AF5", key::ESC, "?DCT:AF4"},
        {UpdateParaEstacion, "?TabTeclas", "?DCT:AF5", key::DOWN, "?DCT:AF6"},
        {UpdateParaEstacion, "?TabCompras", "?DCT:DEVOLUCIONNECOMPRAS", key::ESC, nullptr},
        {UpdateParaEstacion, "?TabCompras", "?DCT:DEVOLUCIONNECOMPRAS", key::F2, "?DCT:DEVOLUCIONNECOMPRAS"},
        // The copies' aliases stay in force in the fields after it.
        {UpdateParaEstacion, "?TabVentas", "?GLO:COPIAS", key::DOWN, "?DCT:FACTURA"},
        {UpdateParaEstacion, "?TabVentas", "?GLO:COPIAS", key::ESC, "?Cancel"},  // back round to the last
        {UpdateParaEstacion, "?TabVentas", "?DCT:FACTURA", key::UP, "?GLO:COPIAS", "?GLO:COPIAS"},
        {UpdateParaEstacion, "?TabVentas", "?DCT:FACTURA", key::ESC, "?GLO:COPIAS", "?GLO:COPIAS"},
        {UpdateParaEstacion, "?TabCompras", "?DCT:DEVOLUCIONNECOMPRAS", key::ESC, "?DCT:NOTAENTREGACOMPRA",
         "?GLO:COPIAS"},
        {UpdateParameML, nullptr, "?PAR:DIRECC2", key::UP, "?PAR:DIRECC1"},
        {UpdateParameML, nullptr, "?PAR:DIRECC2", key::ESC, "?PAR:DIRECC1"},
        {UpdateParameML, nullptr, "?PAR:DIRECC2", key::DOWN, "?PAR:NUMTEL"},
        {UpdateParameML, nullptr, "?PAR:DIRECC1", key::ESC, nullptr},
        {UpdateParameML, nullptr, "?PAR:DIRECC1", key::UP, nullptr},
        {UpdateParameML, nullptr, "?PAR:DIRECC1", key::SHIFT_TAB, nullptr},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.field) + " " + ui::keyName(r.key));
        ScriptDriver d;
        // This selection has to come before the row's own tab and field, because it is what puts
        // the walking keys in force.
        if (r.first) d.chooseTab("?TabVentas").focus(r.first);
        if (r.tab) d.chooseTab(r.tab);
        d.focus(r.field).press(r.key);
        // F2 opens a file dialog that waits for an answer; the empty one closes it without a
        // choice.
        if (r.key == key::F2) d.answerFile("");
        // Only a window that is still open can be inspected and cancelled. In the rows with a null
        // focus the key itself has to close it.
        if (r.focus) d.inspect([&](const Screen& s) { EXPECT_EQ(s.focusName(), r.focus); }).accept("?Cancel");
        run(d, r.procedure);
        // Holds for both endings, since backing out with a key counts as a cancel just like the
        // button.
        EXPECT_EQ(ui::GlobalResponse, ui::RequestCancelled);
        EXPECT_TRUE(d.messages().empty());
        EXPECT_EQ(d.fileRequests().size(), r.key == key::F2 ? 1u : 0u);
    }
}

TEST_F(StationWindow, ProgrammedKeysTakeOnlyProductsThatExist) {
    writeSuite("RutaDatos=" + datos + "\nEstacion=1\nAF4=P-100\n");
    ScriptDriver d;
    // Tab leaves the entry and starts the look-up. An unknown code gives a box and returns to the
    // emptied entry, a known one shows the product's name, and a blank is accepted and clears the
    // name.
    d.chooseTab("?TabTeclas")
        .inspect([](const Screen& s) { EXPECT_EQ(s.value("?LOC:NOMBRE4"), "Consulta general"); })
        .type("?DCT:AF5", "NO-EXISTE")
        .press(ui::key::TAB)
        .answer(rt::BUTTON_OK)
        .inspect([](const Screen& s) {
            EXPECT_EQ(s.focusName(), "?DCT:AF5");
            EXPECT_EQ(s.value("?DCT:AF5"), "");
        })
        .type("?DCT:AF5", "P-100")
        .press(ui::key::TAB)
        .inspect([](const Screen& s) { EXPECT_EQ(s.value("?LOC:NOMBRE5"), "Consulta general"); })
        .type("?DCT:AF4", "")
        .press(ui::key::TAB)
        .inspect([](const Screen& s) { EXPECT_EQ(s.value("?LOC:NOMBRE4"), ""); })
        .accept("?OK");
    run(d, UpdateParaEstacion);
    // Only the unknown code may complain; emptying AF4 must not.
    ASSERT_EQ(d.messages().size(), 1u);
    EXPECT_EQ(d.messages()[0].text, "El producto seleccionado no existe en el inventario.");
    EXPECT_EQ(stationKey("AF5"), "P-100");
    EXPECT_EQ(stationKey("AF4"), "");
}

TEST_F(StationWindow, AnUnknownPrinterModelOpensTheListAndLeavingItKeepsTheFocus) {
    writeSuite("RutaDatos=" + datos + "\nEstacion=1\nImpfiscal=1\n");
    ScriptDriver d;
    // Model 0 opens no list, since the script goes straight on to 55. An unknown model opens it:
    // closing the list returns to the model entry, and choosing its first row fills in 20, the one
    // model stored by the fixture.
    d.chooseTab("?TabFiscal")
        .inspect([](const Screen& s) { EXPECT_EQ(s.value("?TIMP:NOMBREIMPFISCAL"), "HKA 80"); })
        .type("?CFI:MODELOIMPFISCAL", "0")
        .press(ui::key::TAB)
        .type("?CFI:MODELOIMPFISCAL", "55")
        .press(ui::key::TAB)
        .expectWindow("TiposImpresora_Brw")
        .accept("?Close")
        .inspect([](const Screen& s) { EXPECT_EQ(s.focusName(), "?CFI:MODELOIMPFISCAL"); })
        .type("?CFI:MODELOIMPFISCAL", "56")
        .press(ui::key::TAB)
        .expectWindow("TiposImpresora_Brw")
        .choose("?Browse:1", 1, true)
        .inspect([](const Screen& s) { EXPECT_EQ(s.value("?CFI:MODELOIMPFISCAL"), "20"); })
        .accept("?OK");
    run(d, UpdateParaEstacion);
    // OK must have stored the chosen 20 in the shared record, not the typed 56.
    readFiscal();
    EXPECT_EQ(CFI.MODELOIMPFISCAL, 20);
    EXPECT_EQ(DCT.MODELOIMPFISCAL, 20);
}

TEST_F(StationWindow, AStationWithoutFiscalPrinterLeavesTheSharedRecordAlone) {
    // With Impfiscal at 0 the station's own copies of the model and speed become 0, while the
    // stored record keeps the 20 from the fixture.
    writeSuite("RutaDatos=" + datos + "\nEstacion=2\nImpfiscal=0\n");
    ScriptDriver d;
    d.accept("?OK");
    run(d, UpdateParaEstacion);
    readFiscal();
    EXPECT_EQ(CFI.MODELOIMPFISCAL, 20);  // the other station's printer
    EXPECT_EQ(DCT.MODELOIMPFISCAL, 0);
    EXPECT_EQ(DCT.BAUDIOS, 0);
}

// A "|" in either drawer string would move the fields of the fiscal
// printer's request: the window refuses it, goes to the entry and saves nothing.
TEST_F(StationWindow, ADrawerStringWithTheFieldSeparatorIsRefused) {
    struct Case {
        const char* tab;
        const char* entry;
    };
    // The two entries are stored in different places, the first in the fiscal record and the
    // second in Suite.ini, so each round checks both.
    for (const Case& c : {Case{"?TabFiscal", "?CFI:STRGAVETA"}, Case{"?TabGaveta", "?DCT:STRINGAVETA"}}) {
        // Written again for each round, so that the second one also starts from the stored 27.
        writeSuite("RutaDatos=" + datos + "\nEstacion=1\nImpfiscal=1\nGaveta=1\nStringGaveta=27\n");
        ScriptDriver d;
        // The refused OK leaves the window open on the entry at fault, so the script still has to
        // cancel to end the run.
        d.chooseTab(c.tab)
            .type(c.entry, "27|112")
            .accept("?OK")
            .answer(rt::BUTTON_OK)
            .inspect([&](const Screen& s) { EXPECT_EQ(s.focusName(), c.entry); })
            .accept("?Cancel");
        run(d, UpdateParaEstacion);
        EXPECT_TRUE(d.ok()) << d.account();
        ASSERT_EQ(d.messages().size(), 1u) << c.entry;
        // Named in words: a "|" in a box's text breaks its line.
        EXPECT_EQ(d.messages()[0].text,
                  "La cadena de la gaveta no puede llevar la barra vertical: la impresora fiscal la toma como "
                  "separador de campos.");
        EXPECT_EQ(stationKey("StringGaveta"), "27") << c.entry;
        readFiscal();
        EXPECT_EQ(CFI.STRGAVETA.get().find('|'), std::string::npos) << c.entry;
    }
}

// A new station's drawer string starts empty (the record stores it padded
// with blanks), so a code typed there fits; "Cancelar" leaves whatever the
// field left would refuse.
TEST_F(StationWindow, ANewStationsDrawerStringStartsEmptyAndCancelLeavesWithoutChecking) {
    writeSuite("RutaDatos=" + datos + "\nEstacion=1\nImpfiscal=1\n");
    ScriptDriver d;
    // The padded field must show as empty: if its blanks counted as text, the typed X might find
    // no room.
    d.chooseTab("?TabFiscal")
        .inspect([](const Screen& s) { EXPECT_EQ(s.value("?CFI:STRGAVETA"), ""); })
        .type("?CFI:STRGAVETA", "X")
        .press(key::TAB)
        .accept("?OK");
    run(d, UpdateParaEstacion);
    EXPECT_TRUE(d.ok()) << d.account();
    // The text after << is evaluated only when the check fails, and then there is a message at
    // index 0.
    EXPECT_TRUE(d.messages().empty()) << d.messages()[0].text;
    readFiscal();
    // The record pads the string with blanks, so they are clipped before comparing.
    EXPECT_EQ(rt::clip(CFI.STRGAVETA.get()), "X");

    ScriptDriver cancel;
    // Cancel is pressed straight from an entry that leaving the field would refuse. No box may
    // appear, and the record must still hold the X from the first run.
    cancel.chooseTab("?TabFiscal").type("?CFI:STRGAVETA", std::string(21, 'Y')).accept("?Cancel");
    run(cancel, UpdateParaEstacion);
    EXPECT_TRUE(cancel.ok()) << cancel.account();
    EXPECT_TRUE(cancel.messages().empty()) << cancel.messages()[0].text;
    readFiscal();
    EXPECT_EQ(rt::clip(CFI.STRGAVETA.get()), "X");
}

TEST_F(StationWindow, TheDeviceTestsStartTheirProgramsWithTheStationsPorts) {
    writeSuite("RutaDatos=" + datos +
               "\nEstacion=1\nGaveta=1\nPuertoGaveta=2\nStringGaveta=11111111\n"
               "Visor=1\nPuertoVisor=3\nVisorComaPunto=1\n");
    ScriptDriver d;
    // The price and name are typed before the product test and the two messages before the message
    // test, because each button sends what its entries hold at that moment.
    d.chooseTab("?TabGaveta")
        .accept("?TestGaveta")
        .type("?LOC:PRECIOPRUEBA", "1234.5")
        .type("?LOC:NOMBREPROPRUEBA", "Jarabe tos")
        .accept("?TestProducto")
        .type("?LOC:MENSAJE1PRUEBA", "Hola")
        .type("?LOC:MENSAJE2PRUEBA", "Adios")
        .accept("?TestMensaje")
        .accept("?Cancel");
    run(d, UpdateParaEstacion);
    ASSERT_EQ(launched.size(), 3u);
    // The arguments are one string joined with slashes: the drawer's port 2, then its string.
    EXPECT_EQ(launched[0], (std::vector<std::string>{"drawerkick", "2/11111111"}));
    // The price is padded on the left to twelve characters, and the 3 after it is the display's
    // port. VisorComaPunto=1 selects a point for thousands and a comma for decimals.
    EXPECT_EQ(launched[1], (std::vector<std::string>{"serialview.exe", "Muestra/    1.234,50/3/Jarabe tos"}));
    EXPECT_EQ(launched[2], (std::vector<std::string>{"serialview.exe", "Iniciar/3/Hola/Adios"}));
    // The same price with the other settings: 0 swaps the two separators, and 2 gives an empty
    // text.
    EXPECT_EQ(poleDisplayPrice(rt::Decimal::parse("1234.5"), 0), "    1,234.50");
    EXPECT_EQ(poleDisplayPrice(rt::Decimal::parse("1234.5"), 2), "");
}

// The port's device is kept whole however long its path: a USB adapter's
// stable name, or the simulator's terminal in a deep program folder.
TEST_F(StationWindow, ALongPortDeviceIsKeptWhole) {
    writeSuite("RutaDatos=" + datos + "\nEstacion=1\n");
    // The sixty added letters take the path beyond a hundred characters, so a fixed-length field
    // on its way to the file would show as a cut.
    const std::string device =
        "/dev/serial/by-id/usb-Prolific_Technology_Inc._USB-Serial_Controller_D-if00-port0" + std::string(60, 'x');
    ScriptDriver d;
    // The device belongs to the port chosen in the list: with the first port selected, the typed
    // path is stored under PuertoCOM1.
    d.chooseTab("?TabFiscal")
        .accept("?GLO:IMPFISCAL")
        .choose("?CFI:PUERTOSERIAL", 1)
        .type("?PuertoDispositivo", device)
        .inspect([&](const Screen& s) { EXPECT_EQ(s.value("?PuertoDispositivo"), device); })
        .accept("?OK");
    run(d, UpdateParaEstacion);
    EXPECT_EQ(stationKey("PuertoCOM1"), device);
    // Opening the window again shows the same device without choosing the port, so both the choice
    // and the path were kept.
    ScriptDriver again;
    again.chooseTab("?TabFiscal")
        .inspect([&](const Screen& s) { EXPECT_EQ(s.value("?PuertoDispositivo"), device); })
        .accept("?Cancel");
    run(again, UpdateParaEstacion);
}

// Both settings windows on the Qt renderer, offscreen, for a person to look
// at: build/tests/screenshots/<procedure>.png.
TEST_F(StationWindow, BothSettingsWindowsRenderOnTheView) {
    writeSuite("RutaDatos=" + datos + "\nEstacion=1\nImpfiscal=1\nGaveta=1\nVisor=1\n");
    const std::pair<const char*, void (*)()> windows[] = {{"UpdateParaEstacion", UpdateParaEstacion},
                                                          {"UpdateParameML", UpdateParameML}};
    for (const auto& [procedure, run] : windows) {
        SCOPED_TRACE(procedure);
        // Declared before the logic, so it is destroyed after it and the renderer outlasts the
        // window's procedure.
        qtview::testing::QtScreen screen;
        // The procedure returns only when its window closes, so it runs apart from the test, which
        // meanwhile finds, photographs and closes the window. The initialised capture is needed
        // because run is a structured binding, which a C++17 lambda cannot capture by name alone.
        qtview::testing::Logic logic([run = run] {
            core::Dictionary_InitManagers();
            run();
        });
        int id = 0;
        id = qtview::testing::shownWindow(screen.renderer, procedure);
        // Without a window there is nothing to grab, so the test stops here.
        ASSERT_NE(id, 0);
        // Gives the window time to finish painting; an earlier grab could catch it half drawn.
        qtview::testing::settle(300);
        // The path is relative to the working directory, and mkpath also succeeds when the folder
        // already exists.
        QDir().mkpath("screenshots");
        EXPECT_TRUE(screen.renderer.view(id)->grab().toImage().save(QString("screenshots/%1.png").arg(procedure)));
        ui::Input close;
        close.kind = ui::Input::Kind::Close;
        // Closing the window is what lets the procedure return, and only then can the logic report
        // that it has finished.
        ui::sendInput(id, close);
        EXPECT_TRUE(logic.finished());
    }
}

}  // namespace
}  // namespace clinora::shell
