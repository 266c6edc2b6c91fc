// The movement windows driven as a user would: a charge from the first line
// to the posting, the line form's refusals, the serials of a line, a
// transfer, and a document left without posting.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/dictionary/files/centroscostos.hpp"
#include "core/dictionary/files/observaciones.hpp"
#include "platform/ui/notice.hpp"
#include "reports/framework/dispatch.hpp"
#include "stock/tests/movements_fixture.hpp"

namespace clinora::stock {
namespace {

using namespace testing;

class MovementWindows : public MovementStation {
protected:
    static bool header(const std::string& type) {
        return count(CPDOCUML, [&] { return CPD.TIPTRAN.get() == type; }) == 1;
    }
    static int lines() { return count(DETMOVML); }
    // The warehouse and Luis keyed in the header, into the first line form.
    static ScriptDriver& openLines(ScriptDriver& d, const char* warehouse) {
        return d.type("?GLO:DEPOSITO", warehouse)
            .type("?CPD:NOMBRE", "Luis")
            .focus("?Browse:1")
            .expectWindow("MovimientoCARDES_Frm");
    }
    // A line of `quantity` Aspirinas charged to 03, `meanwhile` run in the
    // next line form, then Esc on to the totals.
    static ScriptDriver& toTotals(ScriptDriver& d, const char* quantity, std::function<void()> meanwhile) {
        return keyProduct(openLines(d, "3"), "A1", "Aspirina")
            .type("?DET:CANTIDAD", quantity)
            .press(key::TAB)
            .accept("?OK")
            .expectWindow("MovimientoCARDES_Frm")
            .inspect([meanwhile = std::move(meanwhile)](const Screen&) { meanwhile(); })
            .press(key::ESC)
            .answer(rt::BUTTON_OK)  // the warehouse it goes to
            .expectWindow("totalfacCARDES");
    }
    // Back in the line form: the line stored, Esc on to the totals, the charge posted.
    static ScriptDriver& postCharge(ScriptDriver& d) {
        return d.expectWindow("MovimientoCARDES_Frm")
            .accept("?OK")
            .press(key::ESC)
            .answer(rt::BUTTON_OK)
            .accept("?OK")
            .accept("?Salir");
    }
    // A line of one S1 and its one serial, typed in the serial window `serials`.
    static ScriptDriver& oneSerialLine(ScriptDriver& d, const char* serials, const char* serial) {
        return d.type("?DET:CODPRO", "S1")
            .press(key::TAB)
            .type("?DET:CANTIDAD", "1")
            .press(key::TAB)
            .expectWindow(serials)
            .accept("?Insert")
            .type("?TDE:SERIAL", serial)
            .press(key::TAB)
            .answer(rt::BUTTON_OK)  // the line is complete
            .accept("?Close");
    }
};

TEST_F(MovementWindows, AChargeIsKeyedLineByLineTotalledAndPosted) {
    ui::Notice("Devolución 000001 guardada");  // what a window before it stored
    ScriptDriver d;
    d.inspect([](const Screen& s) {
         EXPECT_EQ(s.value("?GLO:NUMFAC"), "000041");
         EXPECT_FALSE(s.control("?Insert").enabled);
     })
        .type("?GLO:DEPOSITO", "3")
        .type("?CPD:NOMBRE", "Luis Mora")
        .inspect([](const Screen& s) {
            EXPECT_EQ(s.value("?GLO:DEPOSITO"), "03");
            EXPECT_EQ(s.value("?ALM:NOMBRE"), "Almacen 03");
        })
        .focus("?Browse:1")
        .expectWindow("MovimientoCARDES_Frm");  // the first line form opens by itself
    keyProduct(d, "A1", "Aspirina")
        .type("?DET:CANTIDAD", "4")
        .press(key::TAB)
        .inspect([](const Screen& s) { EXPECT_EQ(s.value("?DET:TOTAL"), "20.00"); })
        .accept("?OK")
        .expectWindow("MovimientoCARDES_Frm")  // and again for the next line
        .press(key::ESC)                       // Esc in the code goes on to the totals
        .answer(rt::BUTTON_OK)                 // "El cargo se efectuara del almacen : 03 ..."
        .expectWindow("totalfacCARDES")
        .type("?GLO:CANCOPIAS", "0")
        .press(key::ENTER)  // on to "Aceptar", not back to the date
        .inspect([](const Screen& s) { EXPECT_EQ(s.focusName(), "?OK"); })
        .accept("?OK")
        .inspect([](const Screen& s) {
            EXPECT_EQ(s.value("?GLO:NUMFAC"), "000042");  // ready for the next charge
            EXPECT_EQ(s.value("?GLO:DEPOSITO"), "");
        })
        .accept("?Salir");
    ASSERT_TRUE(run(d, Cargos_Brw));
    EXPECT_EQ(d.messages().at(0).text, "El cargo se efectuara del almacen : 03 Almacen 03");
    EXPECT_EQ(stock("A1", "03"), dec("4"));
    EXPECT_TRUE(header("CAR"));
    EXPECT_EQ(CPD.NUMREF.get(), "000041");
    EXPECT_EQ(CPD.MONTOTOT.get(), dec("20"));
    EXPECT_EQ(ui::LastNotice(), "Cargo 000041 guardado");
    EXPECT_EQ(parameter(0), 42);
    EXPECT_EQ(lines(), 1);
}

// The status line after a stored discharge tells that discharge, not what
// a window before it stored.
TEST_F(MovementWindows, AStoredDischargeIsToldOnTheStatusLine) {
    ui::Notice("Devolución 000001 guardada");
    ScriptDriver d;
    std::string number;
    d.inspect([&](const Screen& s) { number = s.value("?GLO:NUMFAC"); });
    openLines(d, "2")
        .type("?DET:CODPRO", "A1")
        .press(key::TAB)
        .type("?DET:CANTIDAD", "2")
        .press(key::TAB)
        .accept("?OK")
        .expectWindow("MovimientoCARDES_Frm")
        .press(key::ESC)
        .answer(rt::BUTTON_OK)  // the warehouse it comes from
        .expectWindow("totalfacCARDES")
        .accept("?OK")
        .accept("?Salir");
    ASSERT_TRUE(run(d, Descargos_Brw));
    ASSERT_FALSE(number.empty());
    EXPECT_TRUE(header("DES"));
    EXPECT_EQ(stock("A1", "02"), dec("1"));
    EXPECT_EQ(CPD.NUMREF.get(), number);
    EXPECT_EQ(ui::LastNotice(), "Descargo " + number + " guardado");
}

// The document is the window's own: another window opened meanwhile (a
// discharge's, a sale's) leaves its type, warehouse and control in the
// shared globals, and the open document still posts as it was keyed (a
// charge to 03 was posted as a discharge of 02, or not at all).
struct OtherWindow {
    const char* name;
    std::function<void()> leave;
};

TEST_F(MovementWindows, ADocumentPostsAsItsWindowKeyedItWhateverAnotherWindowLeaves) {
    const OtherWindow others[] = {
        {"discharge",
         [] {
             MGLO.CARGODESCARGO = 1;
             MGLO.DEPOSITO = "02";
         }},
        {"document", [] { GLO.CONTROL = "OTRO"; }},
    };
    for (const OtherWindow& other : others) {
        SCOPED_TRACE(other.name);
        ScriptDriver d;
        toTotals(d, "4", [&other] { other.leave(); }).accept("?OK").accept("?Salir");
        const rt::Decimal before = stock("A1", "03");
        ASSERT_TRUE(run(d, Cargos_Brw));
        EXPECT_EQ(d.messages().at(0).text, "El cargo se efectuara del almacen : 03 Almacen 03");
        EXPECT_EQ(stock("A1", "03"), before + dec("4"));
        EXPECT_EQ(count(CPDOCUML, [] { return CPD.TIPTRAN.get() == "DES"; }), 0);
    }
    EXPECT_EQ(count(CPDOCUML, [] { return CPD.TIPTRAN.get() == "CAR"; }), 2);
    EXPECT_EQ(lines(), 2);
    MGLO.CARGODESCARGO = 0;
}

// The observations typed in the totals are the document's: another
// window's control left in the globals while the lines are keyed does not
// take them (they were stored under it, and the charge had none).
TEST_F(MovementWindows, TheObservationsAreStoredUnderTheDocumentWhateverAnotherWindowLeaves) {
    GLO.OBSERVACION = 1;
    ScriptDriver d;
    toTotals(d, "1", [] { GLO.CONTROL = "OTRO"; })
        .press(key::DOWN)
        .press(key::DOWN)  // the copies left: the observations are offered
        .expectWindow("Observaciones")
        .type("?GLO:OBS1", "Fragil")
        .accept("?Aceptar")
        .expectWindow("totalfacCARDES")
        .accept("?OK")
        .accept("?Salir");
    ASSERT_TRUE(run(d, Cargos_Brw));
    GLO.OBSERVACION = 0;
    std::string control;
    ASSERT_EQ(count(CPDOCUML, [&] { return CPD.TIPTRAN.get() == "CAR" && !(control = CPD.CONTROL.get()).empty(); }), 1);
    EXPECT_EQ(count(OBSERVACIONES, [] { return rt::clip(OBS.CONTROL.get()) == "OTRO"; }), 0);
    EXPECT_EQ(count(OBSERVACIONES, [&] { return OBS.CONTROL.get() == control && OBS.OBS1.get() == "Fragil"; }), 1);
}

// A new document leaves alone what other windows keep in the shared globals
// (a sale's price level, a supplier list's register, the observation lines
// of a movement that neither prints nor opens its observations), and what
// another window leaves in the observation lines is neither offered in the
// observations nor printed on the charge.
TEST_F(MovementWindows, AnotherWindowsLevelRegisterAndObservationsAreNotTheDocuments) {
    std::vector<std::string> printed;
    const reports::ReportProcedureStandIn format("Formatos_Especiales", [&] {
        printed.push_back(std::string(rt::clip(GLO.OBS1.str())) + "|" + std::string(rt::clip(GLO.OBS3.str())));
    });
    const auto leaveObservations = [] {
        GLO.OBS1 = "Venta 7";
        GLO.OBS3 = "Ajena";
    };
    DCT.CARGOSALINVENTARIO = "cargos.rpt";
    GLO.COPIAS = 1;
    GLO.PRECIO = 2;
    GLO.TIPREG = 0;
    GLO.OBSERVACION = 1;
    ScriptDriver d;
    toTotals(d, "1", leaveObservations)
        .press(key::DOWN)
        .press(key::DOWN)
        .expectWindow("Observaciones")
        .inspect([](const Screen& s) {
            EXPECT_EQ(s.value("?GLO:OBS1"), "");
            EXPECT_EQ(s.value("?GLO:OBS3"), "");
        })
        .accept("?Aceptar")
        .expectWindow("totalfacCARDES")
        .inspect([&](const Screen&) { leaveObservations(); })
        .accept("?OK")
        .inspect([](const Screen&) {
            EXPECT_EQ(GLO.PRECIO, 2);  // the next document started
            EXPECT_EQ(GLO.TIPREG, 0);
        })
        .accept("?Salir");
    ASSERT_TRUE(run(d, Cargos_Brw));
    GLO.OBSERVACION = 0;
    GLO.COPIAS = 0;
    DCT.CARGOSALINVENTARIO = "";
    EXPECT_EQ(printed, (std::vector<std::string>{"|"}));
    EXPECT_EQ(GLO.PRECIO, 2);
    EXPECT_EQ(GLO.TIPREG, 0);

    // Neither printed nor with observations: the lines stay another window's.
    const auto theOtherWindows = [] {
        EXPECT_EQ(GLO.OBS1.str(), "Venta 7");
        EXPECT_EQ(GLO.OBS2.str(), "Entrega");
        EXPECT_EQ(GLO.OBS3.str(), "Ajena");
        EXPECT_EQ(GLO.PRECIO, 2);
        EXPECT_EQ(GLO.TIPREG, 0);
    };
    GLO.OBS2 = "Entrega";
    leaveObservations();
    ScriptDriver plain;
    plain.inspect([&](const Screen&) { theOtherWindows(); });
    toTotals(plain, "1", theOtherWindows)
        .inspect([&](const Screen&) { theOtherWindows(); })
        .accept("?OK")
        .inspect([&](const Screen&) { theOtherWindows(); })  // the next document started
        .accept("?Salir");
    ASSERT_TRUE(run(plain, Cargos_Brw));
    theOtherWindows();
    EXPECT_EQ(printed.size(), 1u);
    EXPECT_EQ(count(CPDOCUML, [] { return CPD.TIPTRAN.get() == "CAR"; }), 2);
    for (auto* line : {&GLO.OBS1, &GLO.OBS2, &GLO.OBS3}) *line = "";
    GLO.PRECIO = 0;
    GLO.TIPREG = 1;
}

// The header keyed is the document's: a window reading another document
// into the CPD: buffer while the lines are keyed, or while the totals are
// open, does not put its name, observations, centre or dates on the charge.
TEST_F(MovementWindows, TheHeaderStoredIsTheOneKeyedWhateverTheBufferHolds) {
    const auto otherDocument = [this] {
        CPDOCUML.buffer().clear();
        CPD.NOMBRE = "Otro Cliente";
        CPD.DESCRIP1 = "Ajena";
        CPD.CENTROCOSTO = "Caja";
        CPD.FECEMIS = today_ - 10;
        CPD.DIASVEN = 30;
    };
    ScriptDriver d;
    toTotals(d, "1", otherDocument).inspect([&](const Screen&) { otherDocument(); }).accept("?OK").accept("?Salir");
    ASSERT_TRUE(run(d, Cargos_Brw));
    ASSERT_TRUE(header("CAR"));
    EXPECT_EQ(CPD.NOMBRE.get(), "Luis");
    EXPECT_EQ(CPD.DESCRIP1.get(), "");
    EXPECT_EQ(CPD.CENTROCOSTO.get(), "");
    EXPECT_EQ(CPD.FECEMIS, today_);
    EXPECT_EQ(CPD.DIASVEN, 0);
}

// The discharge's tax question keeps its last answer for the next discharge
// window, as long as the program runs.
TEST_F(MovementWindows, TheTaxQuestionKeepsItsLastAnswerForTheNextDischarge) {
    for (const char* expected : {"0", "1", "0"}) {
        SCOPED_TRACE(expected);
        ScriptDriver d;
        d.inspect([expected](const Screen& s) { EXPECT_EQ(s.value("?GLO:VACONIVA"), expected); })
            .accept("?GLO:VACONIVA")
            .accept("?Salir");
        ASSERT_TRUE(run(d, Descargos_Brw));
    }
}

// A line's serials are its document's: another window's line left in the
// globals while the line is keyed takes none of them (the posting found
// them under the other document, and the charge lost them).
TEST_F(MovementWindows, ALinesSerialsAreItsDocumentsWhateverAnotherWindowLeaves) {
    ScriptDriver d;
    openLines(d, "1").inspect([](const Screen&) {
        GLO.CONTROL = "OTRO";
        GLO.FECHORA = "X9";
    });
    postCharge(oneSerialLine(d, "Cargo_Seriales", "M-101"));
    ASSERT_TRUE(run(d, Cargos_Brw));
    EXPECT_TRUE(serialIn("01", "S1", "M-101"));
    EXPECT_EQ(pendingSerials("OTRO"), 0);
    EXPECT_EQ(count(TEMPDETSERIALES), 0);
}

// A line is its document's: another window's document left in the globals
// as the line form opens, or while it is open, moves neither its control nor
// its warehouses (the line was written under the other control, checked
// against the other warehouse's stock, or sent to the other warehouse).
TEST_F(MovementWindows, ALineIsWrittenUnderItsWindowsDocumentWhateverAnotherWindowLeaves) {
    struct Case {
        void (*procedure)();
        const char* form;
        std::function<void(ScriptDriver&)> header;
        const char* from;
        const char* to;
    };
    const Case cases[] = {
        {Cargos_Brw, "MovimientoCARDES_Frm", [](ScriptDriver& d) { d.type("?GLO:DEPOSITO", "3"); }, "", "03"},
        {Traslados, "MovimientoTRAS",
         [](ScriptDriver& d) { d.type("?GLO:CODALMENT", "01").type("?GLO:CODALMREC", "02"); }, "01", "02"},
    };
    const auto leaveAnother = [](const Screen&) {
        GLO.CONTROL = "OTRO";
        MGLO.CARGODESCARGO = 1;
        MGLO.DEPOSITO = "02";
        GLO.CODALMENT = "02";  // 3 Aspirinas there, fewer than the line's 6
        GLO.CODALMREC = "03";
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        std::string control, from, to;
        ScriptDriver d;
        c.header(d);
        d.type("?CPD:NOMBRE", "Luis")
            .inspect(leaveAnother)
            .focus("?Browse:1")
            .expectWindow(c.form)
            .inspect(leaveAnother)
            .type("?DET:CODPRO", "A1")
            .press(key::TAB)
            .type("?DET:CANTIDAD", "6")
            .press(key::TAB)
            .accept("?OK")
            .expectWindow(c.form)
            .press(key::UP)
            .inspect([&](const Screen& s) {
                EXPECT_EQ(s.control("?Browse:1").rows.size(), 1u);
                ASSERT_EQ(lines(), 1);
                control = DET.CONTROL.get();
                from = rt::clip(DET.CODALENT.get());
                to = rt::clip(DET.CODALREC.get());
            })
            .accept("?Salir");
        ASSERT_TRUE(run(d, c.procedure));
        EXPECT_TRUE(d.messages().empty());
        EXPECT_NE(rt::clip(control), "OTRO");
        EXPECT_FALSE(rt::clip(control).empty());
        EXPECT_EQ(from, c.from);
        EXPECT_EQ(to, c.to);
    }
    MGLO.CARGODESCARGO = 0;
}

TEST_F(MovementWindows, TheLineFormRefusesWhatCannotBeDischarged) {
    ScriptDriver d;
    openLines(d, "2")
        .type("?DET:CODPRO", "K1")
        .press(key::TAB)
        .answer(rt::BUTTON_OK)  // a kit
        .type("?DET:CODPRO", "A1")
        .press(key::TAB)
        .type("?DET:CANTIDAD", "5")
        .press(key::TAB)
        .answer(rt::BUTTON_OK)  // above the stock of 02
        .inspect([](const Screen& s) {
            EXPECT_EQ(s.focusName(), "?DET:CANTIDAD");
            EXPECT_EQ(s.value("?DET:CANTIDAD"), "0.00");
        })
        .type("?DET:CANTIDAD", "dos")
        .press(key::TAB)
        .answer(rt::BUTTON_OK)  // letters
        .type("?DET:CANTIDAD", "3")
        .press(key::TAB)  // exactly the stock passes
        .inspect([](const Screen& s) { EXPECT_EQ(s.focusName(), "?OK"); })
        .accept("?Cancel")
        .accept("?Salir");
    ASSERT_TRUE(run(d, Descargos_Brw));
    const auto& m = d.messages();
    ASSERT_EQ(m.size(), 3u);
    EXPECT_EQ(m[0].text, "Kit o producto compuesto no puede ser utilizado.");
    EXPECT_EQ(m[1].text,
              "Cantidad a descargar es mayor a las existencias.|La existencia actuale es 3 UND|Para el almacen: 02");
    EXPECT_NE(m[2].text.find("Cantidad"), std::string::npos) << m[2].text;
    EXPECT_EQ(lines(), 0);
    EXPECT_EQ(stock("A1", "02"), dec("3"));
}

TEST_F(MovementWindows, TheListRefusesAWarehouseOutsideTheFiveAndAnEmptyName) {
    put(ALMACEN, [] { ALM.CODIGO = "06"; });
    ScriptDriver d;
    d.type("?GLO:DEPOSITO", "6")
        .type("?CPD:NOMBRE", "")
        .focus("?Browse:1")
        .answer(rt::BUTTON_OK)
        .inspect([](const Screen& s) { EXPECT_EQ(s.focusName(), "?GLO:DEPOSITO"); })
        .type("?GLO:DEPOSITO", "1")
        .focus("?Browse:1")
        .answer(rt::BUTTON_OK)
        .inspect([](const Screen& s) { EXPECT_EQ(s.focusName(), "?CPD:NOMBRE"); })
        .accept("?Salir");
    ASSERT_TRUE(run(d, Descargos_Brw));
    EXPECT_EQ(d.messages().at(0).text, "Debe indicar el almacen al cual desea hacer el descargo");
    EXPECT_EQ(d.messages().at(1).text, "Debe indicar el nombre de la persona autorizada.");
}

TEST_F(MovementWindows, ASerialisedChargeLineTakesItsSerialsInPlaceUpToItsQuantity) {
    ScriptDriver d;
    openLines(d, "1")
        .type("?DET:CODPRO", "S1")
        .press(key::TAB)
        .type("?DET:CANTIDAD", "2")
        .press(key::TAB)
        .expectWindow("Cargo_Seriales")
        .accept("?Insert")
        .type("?TDE:SERIAL", "M-001")  // already in warehouse 01
        .press(key::TAB)
        .answer(rt::BUTTON_OK)
        .accept("?Insert")
        .type("?TDE:SERIAL", "M-101")
        .press(key::TAB)
        .type("?TDE:SERIAL", "M-101")  // twice in the document
        .press(key::TAB)
        .answer(rt::BUTTON_OK)
        .accept("?Insert")
        .type("?TDE:SERIAL", "M-102")
        .press(key::TAB)
        .answer(rt::BUTTON_OK)  // the line is complete
        .inspect([](const Screen& s) { EXPECT_EQ(s.value("?GLO:TOTALSERIALES"), "2"); })
        .accept("?Close");
    postCharge(d);
    ASSERT_TRUE(run(d, Cargos_Brw));
    const auto& m = d.messages();
    ASSERT_GE(m.size(), 3u);
    EXPECT_EQ(m[0].text, "Serial ya existe en la base de datos.");
    EXPECT_EQ(m[1].text, "Serial ya existe.");
    EXPECT_EQ(m[2].text, "Se completó la cantidad de seriales comprados.");
    EXPECT_EQ(stock("S1", "01"), dec("4"));
    EXPECT_TRUE(serialIn("01", "S1", "M-101"));
    EXPECT_TRUE(serialIn("01", "S1", "M-102"));
    EXPECT_EQ(count(TEMPDETSERIALES), 0);
}

TEST_F(MovementWindows, ATransferRefusesOneWarehouseTwiceAndMovesTheStock) {
    ScriptDriver d;
    d.type("?GLO:CODALMENT", "01")
        .type("?GLO:CODALMREC", "01")
        .focus("?CPD:NOMBRE")
        .answer(rt::BUTTON_OK)  // the same warehouse
        .inspect([](const Screen& s) { EXPECT_EQ(s.focusName(), "?GLO:CODALMREC"); })
        .type("?GLO:CODALMREC", "02")
        .type("?CPD:NOMBRE", "Luis")
        .inspect([](const Screen& s) {
            EXPECT_EQ(s.value("?GLO:DEPSALIDA"), "Almacen 01");
            EXPECT_EQ(s.value("?GLO:DEPENTRADA"), "Almacen 02");
        })
        .focus("?Browse:1")
        .expectWindow("MovimientoTRAS")
        .type("?DET:CODPRO", "A1")
        .press(key::TAB)
        .type("?DET:CANTIDAD", "11")
        .press(key::TAB)
        .answer(rt::BUTTON_OK)  // above the 10 of 01
        .type("?DET:CANTIDAD", "6")
        .press(key::TAB)
        .accept("?OK")
        .expectWindow("MovimientoTRAS")
        .press(key::ESC)
        .expectWindow("totalfacTRAS")
        .accept("?OK")
        .accept("?Salir");
    ASSERT_TRUE(run(d, Traslados));
    const auto& m = d.messages();
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[0].text, "El depósito desde y hasta no pueden ser iguales.");
    EXPECT_EQ(m[1].text,
              "Cantidad a trasladar es mayor a las existencias del almacen 01.|La existencia actuale es 10 UND");
    EXPECT_EQ(stock("A1", "01"), dec("4"));
    EXPECT_EQ(stock("A1", "02"), dec("9"));
    EXPECT_TRUE(header("TRA"));
    EXPECT_EQ(CPD.NUMREF.get(), "000125");
    EXPECT_EQ(ui::LastNotice(), "Traslado 000125 guardado");
}

// The transfer's list shows the line keyed as soon as its form closes, as
// the purchase's does, and again when the totals are left.
TEST_F(MovementWindows, ATransfersListShowsItsLinesAfterTheLineForm) {
    std::vector<std::vector<std::string>> afterForm, afterTotals;
    ScriptDriver d;
    d.type("?GLO:CODALMENT", "01")
        .type("?GLO:CODALMREC", "02")
        .type("?CPD:NOMBRE", "Luis")
        .focus("?Browse:1")
        .expectWindow("MovimientoTRAS")
        .type("?DET:CODPRO", "A1")
        .press(key::TAB)
        .type("?DET:CANTIDAD", "3")
        .press(key::TAB)
        .accept("?OK")
        .expectWindow("MovimientoTRAS")
        .close()
        .inspect([&](const Screen& s) { afterForm = s.control("?Browse:1").rows; })
        .accept("?Totalizar")
        .expectWindow("totalfacTRAS")
        .close()
        .inspect([&](const Screen& s) { afterTotals = s.control("?Browse:1").rows; })
        .accept("?Salir");
    ASSERT_TRUE(run(d, Traslados));
    for (const auto* rows : {&afterForm, &afterTotals}) {
        ASSERT_EQ(rows->size(), 1u);
        EXPECT_EQ(rt::clip(rows->front().at(0)), "A1");
    }
}

TEST_F(MovementWindows, LeavingWithSalirDropsThePendingLinesAndTheirSerials) {
    ScriptDriver d;
    oneSerialLine(openLines(d, "1"), "Descargo_Seriales", "M-002")
        .accept("?OK")
        .press(key::UP)  // the next line form left without a line
        .inspect([](const Screen& s) { EXPECT_EQ(s.control("?Browse:1").rows.size(), 1u); })
        .accept("?Salir");
    ASSERT_TRUE(run(d, Descargos_Brw));
    EXPECT_EQ(lines(), 0);
    EXPECT_EQ(count(TEMPDETSERIALES), 0);
    EXPECT_EQ(headers(), 0);
    EXPECT_TRUE(serialIn("01", "S1", "M-002"));
}

// Two lines of one serialised product: the deleted one takes only its own
// waiting serial with it.
TEST_F(MovementWindows, ADeletedLineTakesOnlyItsOwnWaitingSerials) {
    ScriptDriver d;
    openLines(d, "1");
    for (const char* serial : {"M-001", "M-002"})
        d.type("?DET:CODPRO", "S1")
            .press(key::TAB)
            .type("?DET:CANTIDAD", "1")
            .press(key::TAB)
            .expectWindow("Descargo_Seriales")
            .accept("?Insert")
            .type("?TDE:SERIAL", serial)
            .press(key::TAB)
            .answer(rt::BUTTON_OK)
            .accept("?Close")
            .accept("?OK");
    d.press(key::UP)
        .choose("?Browse:1", 1)
        .accept("?Delete")
        .answer(rt::BUTTON_YES)  // "¿Seguro que desea eliminar el registro?"
        .inspect([](const Screen& s) {
            EXPECT_EQ(s.control("?Browse:1").rows.size(), 1u);
            EXPECT_EQ(count(DETMOVML), 1);
            EXPECT_EQ(count(TEMPDETSERIALES), 1);
            std::string kept;
            count(DETMOVML, [&] { return kept = DET.FECHORA.get(), true; });
            EXPECT_EQ(count(TEMPDETSERIALES, [&] { return TDE.FECHORA.get() == kept; }), 1);
        })
        .accept("?Salir");
    ASSERT_TRUE(run(d, Descargos_Brw));
    EXPECT_EQ(count(TEMPDETSERIALES), 0);
}

// Ctrl+' brings back, in each window of a charge and of a transfer, what the
// last document stored had in the fields that window keeps; in the others it
// brings nothing.
TEST_F(MovementWindows, TheHistoryKeyRecallsTheLastStoredDocumentInItsFields) {
    put(CENTROSCOSTOS, [] { CEN.CENTROCOSTO = "Taller"; });
    // A document stored: its header typed in order, one line of A1, its date and no copies.
    using Typed = std::vector<std::pair<const char*, const char*>>;
    const auto store = [](void (*window)(), const Typed& header, const char* quantity, const char* date) {
        const bool charge = window == Cargos_Brw;
        const char* form = charge ? "MovimientoCARDES_Frm" : "MovimientoTRAS";
        ScriptDriver d;
        for (const auto& [field, text] : header) d.type(field, text);
        d.focus("?Browse:1").expectWindow(form);
        keyProduct(d, "A1", "Aspirina").type("?DET:CANTIDAD", quantity).press(key::TAB).accept("?OK");
        d.expectWindow(form).press(key::ESC);
        if (charge) d.answer(rt::BUTTON_OK);  // the warehouse it goes to
        d.expectWindow(charge ? "totalfacCARDES" : "totalfacTRAS")
            .type("?CPD:FECEMIS", date)
            .type("?GLO:CANCOPIAS", "0")
            .accept("?OK")
            .accept("?Salir");
        ASSERT_TRUE(run(d, window));
    };
    store(Cargos_Brw,
          {{"?GLO:DEPOSITO", "1"},
           {"?CPD:CENTROCOSTO", "Taller"},
           {"?CPD:NOMBRE", "Luis Mora"},
           {"?CPD:DESCRIP1", "Reposición"},
           {"?CPD:DESCRIP2", "Urgente"}},
          "2", "20/03/26");
    store(Traslados,
          {{"?GLO:CODALMENT", "01"},
           {"?GLO:CODALMREC", "02"},
           {"?CPD:NOMBRE", "Ana Ruiz"},
           {"?CPD:DESCRIP1", "Mensual"},
           {"?CPD:DESCRIP2", "Sede norte"}},
          "3", "21/03/26");
    ASSERT_EQ(headers(), 2);

    using Reach = std::function<void(ScriptDriver&)>;
    const Reach none = [](ScriptDriver&) {};
    const Reach depot = [](ScriptDriver& d) { d.type("?GLO:DEPOSITO", "1"); };
    const Reach warehouses = [](ScriptDriver& d) { d.type("?GLO:CODALMENT", "01").type("?GLO:CODALMREC", "02"); };
    const Reach product = [](ScriptDriver& d) { d.type("?DET:CODPRO", "A1").press(key::TAB); };
    const struct {
        void (*window)();
        const Reach& reach;
        const char* field;
        const char* recalled;  // null: the field keeps what it shows
    } rows[] = {
        {Cargos_Brw, depot, "?CPD:CENTROCOSTO", "Taller"},
        {Cargos_Brw, depot, "?CPD:NOMBRE", "Luis Mora"},
        {Cargos_Brw, depot, "?CPD:DESCRIP1", "Reposición"},
        {Cargos_Brw, depot, "?CPD:DESCRIP2", "Urgente"},
        {Cargos_Brw, none, "?GLO:DEPOSITO", nullptr},
        {MovimientoCARDES_Frm, none, "?DET:CODPRO", "A1"},
        {MovimientoCARDES_Frm, none, "?DET:DESCRIP1", "Aspirina"},
        {MovimientoCARDES_Frm, product, "?DET:CANTIDAD", "2.00"},
        {totalfacCARDES, none, "?CPD:FECEMIS", "20/03/2026"},
        {totalfacCARDES, none, "?GLO:CANCOPIAS", nullptr},
        {Traslados, warehouses, "?CPD:NOMBRE", "Ana Ruiz"},
        {Traslados, warehouses, "?CPD:DESCRIP1", "Mensual"},
        {Traslados, warehouses, "?CPD:DESCRIP2", "Sede norte"},
        {Traslados, none, "?GLO:CODALMENT", nullptr},
        {MovimientoTRAS, none, "?DET:CODPRO", "A1"},
        {MovimientoTRAS, none, "?DET:DESCRIP1", "Aspirina"},
        {MovimientoTRAS, product, "?DET:CANTIDAD", "3.00"},
        {totalfacTRAS, none, "?CPD:FECEMIS", "21/03/2026"},
        {totalfacTRAS, none, "?GLO:CANCOPIAS", nullptr},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.field);
        GLO.CONTROL = "NEXT";
        MGLO.DEPOSITO = "01";
        MGLO.CARGODESCARGO = 0;
        GLO.CODALMENT = "01";
        GLO.CODALMREC = "02";
        CPD.FECEMIS = today_;
        ScriptDriver d;
        if (r.window == totalfacCARDES) d.answer(rt::BUTTON_OK);  // the warehouse it goes to
        r.reach(d);
        std::string shown;
        d.focus(r.field)
            .inspect([&](const Screen& s) { shown = s.value(r.field); })
            .press(key::CTRL_QUOTE)
            .inspect([&](const Screen& s) {
                EXPECT_EQ(s.focusName(), r.field);
                EXPECT_EQ(s.value(r.field), r.recalled ? std::string(r.recalled) : shown);
            })
            .close();
        ASSERT_TRUE(run(d, r.window, ui::InsertRecord));
    }
}

}  // namespace
}  // namespace clinora::stock
