// Hand-entered cash movements: the sign of money taken out, the movement
// counter and its wrap, the cashier's refusals and an unknown bank code.
#include "cash/tests/cash_fixture.hpp"
#include "platform/report/kit.hpp"

namespace clinora::cash {
namespace {

using namespace testing;

// Every test scripts a ScriptDriver first and then calls the window's procedure; the checks that
// follow look at the records and shared variables it left.
class Maintenance : public CashStation {};

// One movement of 100 is followed through three places: the list shows (100.00), the change form
// shows 100.00 and the record holds -100. The second save changes only the description, so a form
// that turned the sign again on each save would fail the last check.
TEST_F(Maintenance, MoneyTakenOutIsStoredNegativeAndEditedPositive) {
    ScriptDriver d;
    d.accept("?Cajero")
        .expectWindow("SelectCajaH")
        .choose("?Browse:1", 1, true)
        .inspect([](const Screen& s) { EXPECT_EQ(s.value("?LOC:CAJERO"), "ANA Cajero ANA"); })
        .accept("?Insert")
        .expectWindow("Update_movimientoCaja")
        .accept("?TIPTRAN:3")
        .type("?CAM:MONTOCOBRADO", "100")
        .type("?CAM:DESCRIP1", "Pago de taxi")
        .accept("?OK")
        .inspect([](const Screen& s) { EXPECT_EQ(column(s, 4, "?List"), (std::vector<std::string>{"(100.00)"})); })
        .accept("?Change")
        .inspect([](const Screen& s) {
            // The record already holds -100 here, so the form has to take the sign off before
            // showing the amount.
            EXPECT_EQ(s.value("?CAM:MONTOCOBRADO"), "100.00");
            // On a change the first kind cannot be picked, so a stored payment cannot be turned
            // into it.
            EXPECT_FALSE(s.control("?TIPTRAN:1").enabled);
        })
        .type("?CAM:DESCRIP1", "Pago de taxi ida")
        .accept("?OK")
        .accept("?Close");
    // GlobalRequest is shared and outlives a call. 0 opens the list with no record request
    // pending, while the tests that open the form directly set InsertRecord.
    ui::GlobalRequest = 0;
    MantenimientoCaja_Brw();
    // An ASSERT, because the stored record means nothing if the script stopped part of the way.
    ASSERT_TRUE(d.ok()) << d.account();
    data::RecordFile& f = CAJAM.file();
    ASSERT_EQ(f.openOrCreate(), 0);
    // Reading the file again fills the CAM buffer from the store, so the checks below see the
    // saved record and not what the form left in the buffer.
    ASSERT_EQ(f.set(), 0);
    ASSERT_EQ(f.next(), 0);
    EXPECT_EQ(CAM.MONTOCOBRADO.get(), amount("-100"));
    EXPECT_EQ(CAM.DESCRIP1.get(), "Pago de taxi ida");
    EXPECT_EQ(CAM.CODCAJA.get(), "ANA");
    // The number was given at the insert; the change that followed must keep it.
    EXPECT_EQ(CAM.NUMREF.get(), "1");
    // rt::date takes month, day, year, so this is 10 March. The windows take the day first:
    // 09/03/2026 is 9 March.
    EXPECT_EQ(CAM.FECEMIS, rt::date(3, 10, 2026));
    f.close();
}

// The cash boxes' picker shows its tab "Seleccione cajero"; on the box's
// movements a digit typed steps to the first row from its date on.
TEST_F(Maintenance, TheBoxPickerHasItsTabAndTheMovementsStepByDate) {
    // Each row gives the movement's code, its cash box, its kind, the amount and the document.
    storeMovements(
        {{"C1", "ANA", 0, "10.00", "F-1"}, {"C2", "ANA", 0, "20.00", "F-2"}, {"C3", "ANA", 0, "30.00", "F-3"}});
    // The from date is set back before any key is pressed, so that the three rows are listed. Two
    // DOWN presses take the selection from row 1 to row 3, and the digit must bring it back to 1.
    ScriptDriver d;
    d.accept("?Cajero")
        .expectWindow("SelectCajaH")
        .inspect([](const Screen& s) {
            EXPECT_EQ(s.control("?Tab:1").text, "Seleccione cajero");
            EXPECT_TRUE(s.shown("?Tab:1"));
            EXPECT_EQ(s.control("?Select").text, "&Seleccionar");
        })
        .choose("?Browse:1", 1, true)
        .type("?LOC:FECHADESDE", "09/03/2026")
        .accept("?AplicarFechas")
        .focus("?List")
        .press(ui::key::DOWN)
        .press(ui::key::DOWN)
        .inspect([](const Screen& s) { ASSERT_EQ(s.control("?List").selected, 3); })
        .press('1')
        .inspect([](const Screen& s) { EXPECT_EQ(s.control("?List").selected, 1); })
        .accept("?Close");
    ui::GlobalRequest = 0;
    MantenimientoCaja_Brw();
    ASSERT_TRUE(d.ok()) << d.account();
}

// The form is opened directly, once for each counter value. 0 gives number 1 and stores 2; 999998
// is the highest number given; 999999 gives 1 after a warning and stores 2. The plain CONTADORCAJA
// entry in the counters table has neither rule: it would give 0 for 0 and has no top.
TEST_F(Maintenance, EveryNewMovementIsNumberedFromTheCounter) {
    // The counter before the save, the number the movement must get, the counter afterwards and
    // whether the wrap is announced.
    struct Case {
        int counter;
        const char* number;
        int next;
        bool warned;
    } cases[] = {{0, "1", 2, false}, {7, "7", 8, false}, {999998, "999998", 999999, false}, {999999, "1", 2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.counter);
        // Each case writes its own counter, so none depends on what the case before it stored.
        setParameters([&] { PAR.CONTADORCAJA = c.counter; });
        // No list is open above the form to choose a cash box, so the box is put in its buffer by
        // hand.
        CAH.CODCAJA = "BETO";
        ScriptDriver d;
        d.type("?CAM:MONTOCOBRADO", "5").accept("?OK");
        // The warning box comes up only at the wrap, so only that case scripts an answer.
        if (c.warned) d.answer(rt::BUTTON_OK);
        ui::GlobalRequest = ui::InsertRecord;
        EXPECT_EQ(Update_movimientoCaja(), ui::RequestCompleted);
        ASSERT_TRUE(d.ok()) << d.account();
        EXPECT_EQ(CAM.NUMREF.get(), c.number);
        // The script never touches the kind options, so INI is what the form saves by default.
        EXPECT_EQ(CAM.TIPTRAN.get(), "INI");
        EXPECT_EQ(parameters().CONTADORCAJA, c.next);
        if (c.warned) {
            EXPECT_EQ(boxTexts(d),
                      (std::vector<std::string>{
                          "Se ha excedido el contador de movimiento de caja.|Se iniciara desde uno (1)."}));
        }
    }
}

// The cashier's box is filled in without pressing "Cajero", and BETO's movement never appears
// among his rows. Change and Delete are each refused with a message, and both records stay.
TEST_F(Maintenance, TheCashierMayOnlyAddToHisOwnBox) {
    storeMovements({{"C1", "ANA", 0, "10.00", "F-1"}, {"C2", "BETO", 0, "20.00", "F-2"}});
    // The user decides whose box the list shows, so he is set before the window opens.
    GLO.CODUSER = "ANA";
    ScriptDriver d;
    d.inspect([](const Screen& s) {
         EXPECT_EQ(s.value("?LOC:CAJERO"), "ANA Cajero ANA");
         EXPECT_TRUE(s.control("?List").rows.empty());  // today only
         EXPECT_TRUE(s.control("?Imprimir").enabled);
     })
        .type("?LOC:FECHADESDE", "01/03/2026")
        .accept("?AplicarFechas")
        // The day's cash report: No prints nothing; Yes runs the cash-box
        // report on the window's dates (its output choice cancelled here).
        .accept("?Imprimir")
        .answer(rt::BUTTON_NO)
        .type("?LOC:FECHADESDE", "02/03/2026")
        .accept("?Imprimir")
        .answer(rt::BUTTON_YES)
        .expectWindow("PluginChoiceWindow")
        .accept("?Cancel")
        .inspect([](const Screen& s) { EXPECT_EQ(column(s, 1, "?List"), (std::vector<std::string>{"F-1"})); })
        .accept("?Change")
        .answer(rt::BUTTON_OK)
        .accept("?Delete")
        .answer(rt::BUTTON_OK)
        .accept("?Close");
    GLO.RUTAREPORTES = GLO.RUTAREPORTES.str() + "/" + std::string(150, 'r');  // named whole however long
    ui::GlobalRequest = 0;
    MantenimientoCajaFactura_Brw();
    ASSERT_TRUE(d.ok()) << d.account();
    // 1 March was applied, then 2 March was typed without applying it. The report takes the 2
    // March standing in the field when Yes was answered.
    EXPECT_EQ(GLO.FECHADESDE, rt::date(3, 2, 2026));  // typed, not applied
    EXPECT_EQ(GLO.FECHAHASTA, rt::today());
    // The folder was lengthened by 151 characters before the window opened, so a name cut to a
    // shorter length would fail here. The name is set even though the output choice was cancelled.
    EXPECT_EQ(clinora::report::FRB.ReportFileName.str(), GLO.RUTAREPORTES.str() + "\\CierreCaja.rpt");
    EXPECT_EQ(d.messages()[0].text, "Desea imprimir el reporte de movimiento de caja de hoy ?");
    EXPECT_EQ(boxTexts(d), (std::vector<std::string>{"Desea imprimir el reporte de movimiento de caja de hoy ?",
                                                     "Desea imprimir el reporte de movimiento de caja de hoy ?",
                                                     "Esta forma no puede ser utilizada para actualizar el registro",
                                                     "Esta forma no puede ser utilizada para eliminar el registro"}));
    // Messages 0 and 1 are the two print questions, answered No and Yes, so 2 is the first
    // refusal.
    EXPECT_EQ(d.messages()[2].title, "Solicitud inválida");
    EXPECT_EQ(storedRecords(CAJAM), 2);
}

// Leaving the field with ZZ opens the picker, and closing that puts the user back in the same
// field. B01 is known, so the same key then only fills in the bank's name.
TEST_F(Maintenance, AnUnknownBankCodeOpensThePickerAndACancelKeepsTheFocus) {
    CAH.CODCAJA = "ANA";
    ScriptDriver d;
    d.type("?CAM:CODBANCO", "ZZ")
        .press(key::TAB)
        .expectWindow("SeleccBanco")
        .accept("?Close")
        .inspect([](const Screen& s) { EXPECT_EQ(s.focusName(), "?CAM:CODBANCO"); })
        .type("?CAM:CODBANCO", "B01")
        .press(key::TAB)
        .inspect([](const Screen& s) { EXPECT_EQ(s.value("?BAN:NOMBRE"), "Banco Uno"); })
        .accept("?Cancel")
        .answer(rt::BUTTON_YES);  // "¿Seguro que desea cancelar?"
    ui::GlobalRequest = ui::InsertRecord;
    EXPECT_EQ(Update_movimientoCaja(), ui::RequestCancelled);
    ASSERT_TRUE(d.ok()) << d.account();
    // The cancelled insert must leave no record behind, although a valid bank had been entered.
    EXPECT_EQ(storedRecords(CAJAM), 0);
}

// F2 anywhere in the supervisor's list chooses the cash box, as "Cajero"
// does; the cashier's list, always his own box, takes no F2.
TEST_F(Maintenance, F2AnywhereInTheSupervisorsListChoosesTheBox) {
    // A list, an entry field and a button: the key has to work for the window as a whole, not for
    // one control.
    for (const char* from : {"?List", "?LOC:FECHADESDE", "?Insert"}) {
        SCOPED_TRACE(from);
        ScriptDriver d;
        d.focus(from)
            .press(key::F2)
            .expectWindow("SelectCajaH")
            .choose("?Browse:1", 1, true)
            .expectWindow("MantenimientoCaja_Brw")
            .inspect([](const Screen& s) { EXPECT_EQ(s.value("?LOC:CAJERO"), "ANA Cajero ANA"); })
            .accept("?Close");
        ui::GlobalRequest = 0;
        MantenimientoCaja_Brw();
        ASSERT_TRUE(d.ok()) << d.account();
    }
    GLO.CODUSER = "ANA";
    ScriptDriver d;
    d.focus("?List").press(key::F2).accept("?Close");
    ui::GlobalRequest = 0;
    MantenimientoCajaFactura_Brw();
    ASSERT_TRUE(d.ok()) << d.account();
    // Only the list itself was opened, so the cashier's F2 brought up no picker.
    EXPECT_EQ(d.windowsOpened(), std::vector<std::string>{"MantenimientoCajaFactura_Brw"});
}

// The form's keys: F2 in the bank or card code opens its picker (left
// without a choice, the focus stays), Ctrl+H in a field brings back what
// the last movement saved with the form held there.
TEST_F(Maintenance, TheFormsF2PicksTheCodeAndCtrlHRecallsTheLastMovement) {
    CAH.CODCAJA = "ANA";
    // This first save provides the values that the Ctrl+H rows below expect to get back.
    ScriptDriver first;
    first.type("?CAM:MONTOCOBRADO", "5")
        .type("?CAM:DESCRIP1", "Pago de taxi")
        .type("?CAM:NUMCHETAR", "778")
        .type("?CAM:CODBANCO", "B01")
        .press(key::TAB)
        .accept("?OK");
    ui::GlobalRequest = ui::InsertRecord;
    ASSERT_EQ(Update_movimientoCaja(), ui::RequestCompleted);
    ASSERT_TRUE(first.ok()) << first.account();
    const struct {
        const char* field;
        int key;
        const char* result;  // the picker opened, or the value recalled
    } rows[] = {
        {"?CAM:CODBANCO", key::F2, "SeleccBanco"},         {"?CAM:CODTAR", key::F2, "SeleccTarjeta"},
        {"?CAM:DESCRIP1", key::ctrl('H'), "Pago de taxi"}, {"?CAM:NUMCHETAR", key::ctrl('H'), "778"},
        {"?CAM:CODBANCO", key::ctrl('H'), "B01"},
    };
    // Every round ends in a cancel, so the first movement stays the last one saved for all rows
    // and the count at the end is still 1.
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.field) + " " + ui::keyName(r.key));
        const bool picker = r.key == key::F2;
        ScriptDriver d;
        d.focus(r.field).press(r.key);
        // The second expectWindow checks that closing the picker leads back to the form before the
        // focus is looked at.
        if (picker) d.expectWindow(r.result).accept("?Close").expectWindow("Update_movimientoCaja");
        d.inspect([&](const Screen& s) {
             EXPECT_EQ(s.focusName(), r.field);
             if (!picker) {
                 EXPECT_EQ(s.value(r.field), r.result);
             }
         }).accept("?Cancel");
        // A recalled value changes the form, so cancelling asks for confirmation. A picker left
        // without a choice changes nothing, and no question comes.
        if (!picker) d.answer(rt::BUTTON_YES);  // "¿Seguro que desea cancelar?"
        ui::GlobalRequest = ui::InsertRecord;
        EXPECT_EQ(Update_movimientoCaja(), ui::RequestCancelled);
        ASSERT_TRUE(d.ok()) << d.account();
    }
    EXPECT_EQ(storedRecords(CAJAM), 1);
}

}  // namespace
}  // namespace clinora::cash
