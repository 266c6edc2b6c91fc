// The cash movements window: what each tab lists and totals, the moves to
// and from the deposit list, the refusals, and the deposit that takes every
// gathered movement together with the bank movement.
#include "cash/tests/cash_fixture.hpp"

namespace clinora::cash {
namespace {

using namespace testing;

class CashMovements : public CashStation {
protected:
    // GoogleTest calls only the most derived SetUp, so the base's has to be called from here.
    void SetUp() override {
        CashStation::SetUp();
        // The third value is the kind: 0 is listed on the cash tab, 1 on the cheques tab. ANA's
        // open cash is 10.00 + 20.50 = 30.50 and her cheques come to 30.00; the 99.00 already
        // deposited must appear in no list or total.
        storeMovements({{"C1", "ANA", 0, "10.00", "F-1"},
                        {"C2", "ANA", 0, "20.50", "F-2"},
                        {"C3", "ANA", 1, "30.00", "F-3"},
                        {"C4", "ANA", 0, "99.00", "F-4", 1},  // deposited earlier
                        {"C5", "BETO", 0, "5.00", "F-5"}});
    }
    // Picks cash box `box` through "&Seleccionar Caja".
    static ScriptDriver& chooseBox(ScriptDriver& d, int row) {
        // The row is the position in the picker: 1 chooses ANA's box, 2 BETO's. The driver is
        // returned so that the caller can go on with the chain.
        return d.accept("?SeleccionarCaja").expectWindow("SelectCajaH").choose("?Browse:1", row, true);
    }
};

// The second "move all" finds the cash list empty, so the deposit total has to stay at 30.50 and
// not become 61.00.
TEST_F(CashMovements, TabsListTheChosenBoxAndMovingAllTwiceGathersEachOnce) {
    ScriptDriver d;
    d.inspect([](const Screen& s) {
        EXPECT_TRUE(s.control("?List:0").rows.empty());  // no cash box yet
    });
    chooseBox(d, 1)
        .inspect([](const Screen& s) {
            EXPECT_EQ(column(s, 2, "?List:0"), (std::vector<std::string>{"F-1", "F-2"}));
            EXPECT_EQ(s.value("?Total:0"), "30.50");
            EXPECT_EQ(s.value("?Total:1"), "30.00");
        })
        .accept("?PasaTodos:0")
        .accept("?PasaTodos:0")
        .inspect([](const Screen& s) {
            EXPECT_TRUE(s.control("?List:0").rows.empty());
            EXPECT_EQ(s.value("?TotalDeposito"), "30.50");
            EXPECT_EQ(column(s, 5, "?ListDeposito"), (std::vector<std::string>{"Efectivo", "Efectivo"}));
        })
        .chooseTab("?Tab:1")
        .choose("?ListDeposito", 1)
        .accept("?RegresaUno:1")  // a cash row on the cheques tab
        .answer(rt::BUTTON_OK)
        .drag("?List:1", 1, "?ListDeposito")
        .accept("?Close");
    ui::GlobalRequest = 0;
    MovimientoCaja_Brw();
    ASSERT_TRUE(d.ok()) << d.account();
    // Row 1 of the deposit list is a cash movement, so the cheques tab refuses to take it back and
    // it stays gathered.
    EXPECT_EQ(boxTexts(d), (std::vector<std::string>{"El movimiento no pertenece a cheques."}));
    // C1 and C2 came through the button, C3 by dragging it from the cheques list.
    EXPECT_EQ(depositList(), (std::vector<std::string>{"C1", "C2", "C3"}));
    for (const char* c : {"C1", "C2", "C3"}) {
        readMovement(c);
        // MARCADEP is the mark on the stored record that goes with being in the deposit list.
        EXPECT_EQ(CAM.MARCADEP, 1) << c;
    }
    // BETO's box was never chosen, so "move all" must not have touched his movement.
    readMovement("C5");
    EXPECT_EQ(CAM.MARCADEP, 0);
}

// Both cash rows are gathered, then C2 is sent back alone and C1 with the rest. With both listed
// again, row 2 is C2, which is deleted: four of the five records remain.
TEST_F(CashMovements, MovingBackAndDeletingUndoTheGathering) {
    ScriptDriver d;
    chooseBox(d, 1)
        .accept("?PasaTodos:0")
        .choose("?ListDeposito", 2)
        .accept("?RegresaUno:0")
        .inspect([](const Screen& s) { EXPECT_EQ(column(s, 2, "?List:0"), (std::vector<std::string>{"F-2"})); })
        .accept("?RegresaTodos:0")
        .choose("?List:0", 2)
        .accept("?Borrar:0")
        .answer(rt::BUTTON_YES)
        .accept("?Close");
    ui::GlobalRequest = 0;
    MovimientoCaja_Brw();
    ASSERT_TRUE(d.ok()) << d.account();
    EXPECT_EQ(
        boxTexts(d),
        (std::vector<std::string>{"Esta ud. de borrar este movimiento de caja, generado por el documento : F-2"}));
    EXPECT_TRUE(depositList().empty());
    readMovement("C1");
    EXPECT_EQ(CAM.MARCADEP, 0);
    EXPECT_EQ(storedRecords(CAJAM), 4);
}

TEST_F(CashMovements, RefusalsWithoutABoxOrAnythingToDepositAndTheRights) {
    // The right is taken away before the window opens; it disables Borrar but leaves Generar
    // enabled.
    DCT.ELIMINACAJA = 0;
    ScriptDriver d;
    d.inspect([](const Screen& s) {
         EXPECT_FALSE(s.control("?Borrar:0").enabled);
         EXPECT_TRUE(s.control("?Generar").enabled);
     })
        .chooseTab("?Tab:2")
        .accept("?PasaTodos:2")
        .answer(rt::BUTTON_OK)
        .accept("?Generar")
        .answer(rt::BUTTON_OK)
        .inspect([](const Screen& s) { EXPECT_EQ(s.focusName(), "?List:1"); })
        .accept("?Close");
    ui::GlobalRequest = 0;
    MovimientoCaja_Brw();
    ASSERT_TRUE(d.ok()) << d.account();
    // The first refusal comes from moving rows with no box chosen, the second from Generar with an
    // empty deposit list.
    EXPECT_EQ(boxTexts(d), (std::vector<std::string>{"No ha seleccionado la caja",
                                                     "No ha seleccionado movimientos de caja para depositar."}));
}

TEST_F(CashMovements, ADepositTakesEveryGatheredMovementWithTheBankMovement) {
    ScriptDriver d;
    chooseBox(d, 1).accept("?PasaTodos:0");
    // Choosing another box keeps what is already gathered, so BETO's 5.00 joins ANA's 30.50 in one
    // deposit.
    chooseBox(d, 2).accept("?PasaTodos:0").accept("?Generar").answer(rt::BUTTON_YES);
    d.expectWindow("MovBancoDepositos");
    header(d).press(key::ENTER).press(key::ENTER);  // the bank line
    balanceAndAccept(d)
        .inspect([](const Screen& s) {
            EXPECT_TRUE(s.control("?ListDeposito").rows.empty());
            EXPECT_EQ(s.value("?TotalDeposito"), "0.00");
        })
        .accept("?Close");
    ui::GlobalRequest = 0;
    MovimientoCaja_Brw();
    ASSERT_TRUE(d.ok()) << d.account();
    // This notice comes last and concerns only the printing; the checks below show that the
    // deposit itself was stored.
    EXPECT_EQ(d.messages().back().text,
              "No hay formato de depósito asociado para este banco. No se puede imprimir el depósito.");
    EXPECT_TRUE(depositList().empty());
    // C3 is left out because the cheques tab was never moved. For the others the gathered mark is
    // cleared as the deposited one is set, with the bank and reference of the deposit.
    for (const char* c : {"C1", "C2", "C5"}) {
        readMovement(c);
        EXPECT_EQ(CAM.DEPOSITADO, 1) << c;
        EXPECT_EQ(CAM.MARCADEP, 0) << c;
        EXPECT_EQ(CAM.CODBANCODEP.get(), "B01");
        EXPECT_EQ(CAM.REFERENDEP.get(), "DEP-1");
    }
    data::RecordFile& mov = MOVBANCO.file();
    ASSERT_EQ(mov.openOrCreate(), 0);
    ASSERT_EQ(mov.set(), 0);
    ASSERT_EQ(mov.next(), 0);
    EXPECT_EQ(MOV.TIPOREF.get(), "DP");
    // 10.00 + 20.50 + 5.00 = 35.50, in a single bank movement.
    EXPECT_EQ(MOV.DEBITOS.get(), amount("35.50"));  // both boxes
    EXPECT_EQ(MOV.NROCOMPROBANTE, 40);
    EXPECT_EQ(MOV.BENEFICIARIO.get(), "Clinica Central");
    EXPECT_EQ(MOV.DIFERIDO, 0);
    mov.close();
    // NROINIBANDEP holds the next number to give: 40 went to this deposit and 41 is stored back.
    EXPECT_EQ(parameters().NROINIBANDEP, 41);
    readBank("B01");
    // Both balances take the 35.50 at once, reaching 1035.50 from 1000.00.
    EXPECT_EQ(BAN.SALACTLIB.get(), amount("1035.50"));
    EXPECT_EQ(BAN.SALDISPO.get(), amount("1035.50"));
    // The shared variables still hold the same bank and reference that were written on the
    // movements.
    EXPECT_EQ(BancoDeposito.str(), "B01");
    EXPECT_EQ(ReferenciaDeposito.str(), "DEP-1");
}

// Leaving the deposit form must undo nothing and store nothing: the two movements stay gathered
// and no bank record is written.
TEST_F(CashMovements, ALeftDepositFormKeepsTheGatheredMovements) {
    ScriptDriver d;
    chooseBox(d, 1)
        .accept("?PasaTodos:0")
        .accept("?Generar")
        .answer(rt::BUTTON_YES)
        .expectWindow("MovBancoDepositos")
        .press(key::ESC)  // back from the date
        .answer(rt::BUTTON_OK)
        .accept("?Close");
    ui::GlobalRequest = 0;
    MovimientoCaja_Brw();
    ASSERT_TRUE(d.ok()) << d.account();
    EXPECT_EQ(d.messages().back().text,
              "No indicó los datos del movimiento bancario.|Los mismos no serán actualizados.");
    EXPECT_EQ(depositList(), (std::vector<std::string>{"C1", "C2"}));
    EXPECT_EQ(storedRecords(MOVBANCO), 0);
    EXPECT_EQ(storedRecords(CONBANCO), 0);
    EXPECT_EQ(DepositoCancelado, 1);
}

// F2 presses "&Seleccionar Caja" from any control of the window.
TEST_F(CashMovements, F2ChoosesTheBoxFromAnyControl) {
    // The two lists and two buttons, Close among them, stand for the window's controls.
    for (const char* from : {"?List:0", "?ListDeposito", "?PasaTodos:0", "?Close"}) {
        SCOPED_TRACE(from);
        ScriptDriver d;
        d.focus(from)
            .press(key::F2)
            .expectWindow("SelectCajaH")
            .choose("?Browse:1", 1, true)
            .expectWindow("MovimientoCaja_Brw")
            .inspect([](const Screen& s) {
                // The list must be loaded for the new box, not merely show its name.
                EXPECT_EQ(column(s, 2, "?List:0"), (std::vector<std::string>{"F-1", "F-2"}));
            })
            .accept("?Close");
        ui::GlobalRequest = 0;
        MovimientoCaja_Brw();
        ASSERT_TRUE(d.ok()) << d.account();
    }
}

}  // namespace
}  // namespace clinora::cash
