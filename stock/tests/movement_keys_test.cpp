// The movement windows' headers walked with the keys, the movement type each
// window offers, and every way out of a document window taking its pending
// lines with it.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "core/dictionary/files/centroscostos.hpp"
#include "stock/serials/serials.hpp"
#include "stock/tests/movements_fixture.hpp"

namespace clinora::stock {
namespace {

using namespace testing;

// Where Esc, Up and Shift+Tab (back), Down, and Enter (when given) take the
// focus from a field; an empty back closes the window.
struct Walk {
    const char* field;
    const char* back;
    const char* down;
    const char* enter = nullptr;
};

class MovementKeys : public MovementStation {
protected:
    static bool isTransfer(void (*procedure)()) { return procedure == Traslados; }
    static bool isGym(void (*procedure)()) { return procedure == Cargos_GYM_Brw || procedure == Descargos_GYM_Brw; }
    static const char* lineFormOf(void (*procedure)()) {
        return isTransfer(procedure) ? "MovimientoTRAS"
               : isGym(procedure)    ? "MovimientoCARDES_GYM_Frm"
                                     : "MovimientoCARDES_Frm";
    }
    // The warehouses (the gym's is fixed) and the authorised person keyed.
    static ScriptDriver& header(ScriptDriver& d, void (*procedure)()) {
        if (isTransfer(procedure)) d.type("?GLO:CODALMENT", "01").type("?GLO:CODALMREC", "02");
        if (!isTransfer(procedure) && !isGym(procedure)) d.type("?GLO:DEPOSITO", "1");
        return d.type("?CPD:NOMBRE", "Luis");
    }
    // A new line of Aspirinas keyed up to its quantity, the focus still there.
    static ScriptDriver& upToQuantity(ScriptDriver& d, void (*procedure)(), const char* quantity) {
        return header(d, procedure)
            .focus("?Browse:1")
            .expectWindow(lineFormOf(procedure))
            .type("?DET:CODPRO", "A1")
            .press(key::TAB)
            .type("?DET:CANTIDAD", quantity);
    }
    // One line of two Aspirinas keyed (a gym charge keys its cost too); the
    // next line form left without one.
    static ScriptDriver& oneLine(ScriptDriver& d, void (*procedure)()) {
        header(d, procedure)
            .focus("?Browse:1")
            .expectWindow(lineFormOf(procedure))
            .type("?DET:CODPRO", "A1")
            .press(key::TAB)
            .type("?DET:CANTIDAD", "2")
            .press(key::TAB);
        if (procedure == Cargos_GYM_Brw) d.type("?DET:PRECOSUNI", "5").press(key::TAB);
        return d.accept("?OK").expectWindow(lineFormOf(procedure)).press(key::UP);
    }

    // The line of two Monitors from warehouse 01 whose serials a list shows.
    static void lineOfSerials(bool charge) {
        GLO.CONTROL = "C-1";
        GLO.FECHORA = "2026031510000000";
        DCT.CODPRO = "S1";
        DCT.CODIGO = "01";
        GLO.CODALMENT = "01";
        MGLO.DEPOSITO = "01";
        MGLO.CARGODESCARGO = charge ? 0 : 1;
    }

    // Every counter of the parameters record at `next`.
    static void counters(long next) {
        ASSERT_TRUE(fetch(PARAMEML, PAR.KEYPAR01, [] { PAR.CONTROL = 1; }));
        PAR.NROINICAR = next;
        PAR.NROINIDES = next;
        PAR.NROINITRAS = next;
        ASSERT_EQ(PARAMEML.file().put(), 0);
    }

    // Each key of each row pressed on a complete header; the window is then
    // left with "&Salir".
    static void walk(void (*procedure)(), std::initializer_list<Walk> rows) {
        for (const Walk& w : rows) {
            std::vector<std::pair<int, const char*>> keys = {
                {key::ESC, w.back}, {key::UP, w.back}, {key::SHIFT_TAB, w.back}, {key::DOWN, w.down}};
            if (w.enter) keys.emplace_back(key::ENTER, w.enter);
            for (const auto& [k, to] : keys) {
                SCOPED_TRACE(std::string(w.field) + " " + ui::keyName(k));
                ScriptDriver d;
                header(d, procedure).focus(w.field).press(k);
                // The list with a complete header opens the first line form.
                if (std::string(to) == "?Browse:1") d.expectWindow(lineFormOf(procedure)).accept("?Cancel");
                if (*to) d.inspect([to](const Screen& s) { EXPECT_EQ(s.focusName(), to); }).accept("?Salir");
                ASSERT_TRUE(run(d, procedure));
                EXPECT_EQ(count(DETMOVML), 0);
            }
        }
    }
};

// The charge and the discharge walk alike, from their own movement type.
TEST_F(MovementKeys, TheChargeAndDischargeHeadersWalkBackAndForth) {
    using Procedure = void (*)();
    for (const auto& [procedure, type] :
         {std::pair<Procedure, const char*>{Cargos_Brw, "?Cargo"}, {Descargos_Brw, "?Descargo"}}) {
        SCOPED_TRACE(type);
        walk(procedure, {
                            {type, "", "?GLO:DEPOSITO"},
                            {"?GLO:DEPOSITO", type, "?CPD:NOMBRE"},
                            {"?CPD:NOMBRE", "?GLO:DEPOSITO", "?CPD:DESCRIP1"},
                            {"?CPD:DESCRIP1", "?CPD:NOMBRE", "?CPD:DESCRIP2"},
                            {"?CPD:DESCRIP2", "?CPD:DESCRIP1", "?Browse:1", "?Browse:1"},
                        });
    }
}

// The tax question and the cost centre are off the Down path, yet Esc there
// steps back as in the fields around them rather than closing the window.
TEST_F(MovementKeys, TheTaxQuestionAndTheCostCentreStepBack) {
    walk(Cargos_Brw, {{"?CPD:CENTROCOSTO", "?GLO:DEPOSITO", "?CPD:NOMBRE"}});
    walk(Descargos_Brw, {
                            {"?GLO:VACONIVA", "?GLO:DEPOSITO", "?CPD:CENTROCOSTO"},
                            {"?CPD:CENTROCOSTO", "?GLO:VACONIVA", "?CPD:NOMBRE"},
                        });
    walk(Descargos_GYM_Brw, {{"?GLO:VACONIVA", "?Descargo", "?CPD:NOMBRE"}});
}

TEST_F(MovementKeys, TheTransferHeaderWalksBackAndForth) {
    walk(Traslados, {
                        {"?GLO:CODALMENT", "", "?GLO:CODALMREC"},
                        {"?GLO:CODALMREC", "?GLO:CODALMENT", "?CPD:NOMBRE"},
                        {"?CPD:NOMBRE", "?GLO:CODALMREC", "?CPD:DESCRIP1"},
                        {"?CPD:DESCRIP1", "?CPD:NOMBRE", "?CPD:DESCRIP2"},
                        {"?CPD:DESCRIP2", "?CPD:DESCRIP1", "?Browse:1", "?Browse:1"},
                    });
}

// In the line form Ctrl+Tab turns the code to a reference and back (a
// transfer looks up by code only: the key does nothing there); Esc,
// Up and Down on the description and the quantity leave the form without a
// line, Shift+Tab on the quantity goes back to the code (and so do Esc and
// Up once the serial window has been there).
TEST_F(MovementKeys, TheLineFormsKeysTurnTheSearchOrLeaveWithoutALine) {
    using Procedure = void (*)();
    // Up, Down and Esc in the description or the quantity leave the form without the line.
    auto leaveWithoutALine = [](Procedure procedure) {
        for (const char* field : {"?DET:DESCRIP1", "?DET:CANTIDAD"})
            for (const int k : {key::ESC, key::UP, key::DOWN}) {
                SCOPED_TRACE(std::string(field) + " " + ui::keyName(k));
                GLO.BUSCACODREF = 1;
                ScriptDriver d;
                header(d, procedure).focus("?Browse:1").expectWindow(lineFormOf(procedure));
                if (std::string(field) == "?DET:DESCRIP1")
                    d.focus(field);
                else
                    d.type("?DET:CODPRO", "A1").press(key::TAB).type("?DET:CANTIDAD", "2");
                d.press(k)
                    .inspect([](const Screen& s) {
                        EXPECT_TRUE(s.control("?Browse:1").rows.empty());
                        EXPECT_EQ(count(DETMOVML), 0);
                    })
                    .accept("?Salir");
                ASSERT_TRUE(run(d, procedure));
            }
    };
    for (const Procedure procedure : {Procedure(Cargos_Brw), Procedure(Descargos_Brw), Procedure(Traslados)}) {
        const bool transfer = isTransfer(procedure);
        SCOPED_TRACE(std::string(lineFormOf(procedure)) + (procedure == Descargos_Brw ? " discharge" : ""));
        for (const int times : {1, 2}) {
            GLO.BUSCACODREF = 1;
            ScriptDriver d;
            header(d, procedure).focus("?Browse:1").expectWindow(lineFormOf(procedure));
            if (!transfer) d.type("?DET:CODPRO", "A1");  // each turn empties the code
            d.press(key::ctrl(key::TAB));
            if (times == 2) d.press(key::ctrl(key::TAB));
            d.inspect([&](const Screen& s) {
                 EXPECT_EQ(s.focusName(), "?DET:CODPRO");
                 if (!transfer) {
                     EXPECT_EQ(s.control("?Modo").text, times == 1 ? "Referencia" : "Código");
                     EXPECT_EQ(rt::clip(s.value("?DET:CODPRO")), "");
                 }
             })
                .accept("?Cancel")
                .accept("?Salir");
            ASSERT_TRUE(run(d, procedure));
        }
        leaveWithoutALine(procedure);
        // Shift+Tab from the quantity goes back to the code, which starts the
        // line afresh: neither the stock nor the serials are asked for.
        ScriptDriver back;
        upToQuantity(back, procedure, "50")
            .press(key::SHIFT_TAB)
            .inspect([](const Screen& s) {
                EXPECT_EQ(s.focusName(), "?DET:CODPRO");
                EXPECT_EQ(rt::clip(s.value("?DET:CODPRO")), "");
            })
            .press(key::UP)
            .accept("?Salir");
        ASSERT_TRUE(run(back, procedure));
        EXPECT_TRUE(back.messages().empty());
        EXPECT_EQ(count(DETMOVML), 0);
        // Short of serials the quantity keeps the focus; Esc and Up there
        // then go back to the code instead of leaving the form.
        const char* serials = transfer                     ? "VendeSerialesTRAS"
                              : procedure == Descargos_Brw ? "Descargo_Seriales"
                                                           : "Cargo_Seriales";
        for (const int k : {key::ESC, key::UP}) {
            SCOPED_TRACE(std::string("short of serials ") + ui::keyName(k));
            ScriptDriver d;
            header(d, procedure)
                .focus("?Browse:1")
                .expectWindow(lineFormOf(procedure))
                .type("?DET:CODPRO", "S1")
                .press(key::TAB)
                .type("?DET:CANTIDAD", "2")
                .press(key::TAB)
                .expectWindow(serials)
                .accept("?Close")
                .expectWindow("MensajeSeriales_CARDES")
                .accept("?Salir")
                .expectWindow(lineFormOf(procedure))
                .inspect([](const Screen& s) { EXPECT_EQ(s.focusName(), "?DET:CANTIDAD"); })
                .press(k)
                .inspect([](const Screen& s) {
                    EXPECT_EQ(s.focusName(), "?DET:CODPRO");
                    EXPECT_EQ(rt::clip(s.value("?DET:CODPRO")), "");
                })
                .press(key::DOWN)  // the code's own way out
                .accept("?Salir");
            ASSERT_TRUE(run(d, procedure));
            EXPECT_EQ(count(DETMOVML), 0);
        }
    }
    // The gym's charge and discharge, from their own line form.
    for (const Procedure procedure : {Procedure(Cargos_GYM_Brw), Procedure(Descargos_GYM_Brw)}) {
        SCOPED_TRACE(std::string(lineFormOf(procedure)) + (procedure == Descargos_GYM_Brw ? " discharge" : ""));
        leaveWithoutALine(procedure);
    }
    GLO.BUSCACODREF = 1;
}

// The middle mouse button on the quantity steps back to the code, as Shift+Tab
// does: the line is keyed afresh and nothing is stored.
TEST_F(MovementKeys, TheMiddleButtonOnTheQuantityGoesBackToTheCode) {
    for (void (*procedure)() : {Cargos_GYM_Brw, Descargos_GYM_Brw}) {
        SCOPED_TRACE(procedure == Cargos_GYM_Brw ? "gym charge" : "gym discharge");
        ScriptDriver d;
        upToQuantity(d, procedure, "2")
            .press(key::MOUSE_CENTER)
            .inspect([](const Screen& s) {
                EXPECT_EQ(s.focusName(), "?DET:CODPRO");
                EXPECT_EQ(count(DETMOVML), 0);
            })
            .press(key::UP)
            .accept("?Salir");
        ASSERT_TRUE(run(d, procedure));
    }
}

// F2 in the code opens the picker of the form's own search: charges and
// the gym's with the code typed (by reference after Ctrl+Tab), a transfer
// with "*"; cancelled, the product is dropped and the focus stays.
TEST_F(MovementKeys, F2InTheCodeOpensTheFormsPickerAtItsSearch) {
    using Procedure = void (*)();
    const struct {
        Procedure procedure;
        bool byReference;
        const char* picker;
        const char* mode;
        const char* text;
    } rows[] = {
        {Cargos_Brw, false, "SeleccInventarioCARDESEstandar_RAPIDA", "C", "A"},
        {Cargos_Brw, true, "SeleccInventarioCARDESEstandar_REFERENCIA_RAPIDA", "R", "A"},
        {Descargos_Brw, false, "SeleccInventarioCARDESEstandar_RAPIDA", "C", "A"},
        {Traslados, false, "SeleccInventarioEstandar", "C", "*"},
        {Cargos_GYM_Brw, false, "SeleccInventarioCARDES_GYM_Brw", "C", "A"},
        {Cargos_GYM_Brw, true, "SeleccInventarioCARDES_GYM_Brw", "R", "A"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(lineFormOf(r.procedure)) + " " + r.mode);
        GLO.BUSCACODREF = 1;
        ScriptDriver d;
        header(d, r.procedure).focus("?Browse:1").expectWindow(lineFormOf(r.procedure));
        if (r.byReference) d.press(key::ctrl(key::TAB));
        d.type("?DET:CODPRO", "A")
            .press(key::F2)
            .expectWindow(r.picker)
            .inspect([&r](const Screen&) {
                EXPECT_EQ(rt::clip(GLO.SELINFO.str()), r.mode);
                EXPECT_EQ(rt::clip(GLO.CAMPOINFO.str()), r.text);
            })
            .close()
            .expectWindow(lineFormOf(r.procedure))
            .inspect([](const Screen& s) {
                EXPECT_EQ(s.focusName(), "?DET:CODPRO");
                EXPECT_EQ(rt::clip(s.value("?DET:DESCRIP1")), "");
            })
            .press(key::UP)
            .accept("?Salir");
        ASSERT_TRUE(run(d, r.procedure));
        EXPECT_EQ(count(DETMOVML), 0);
    }
    GLO.BUSCACODREF = 1;
}

// A product chosen with F2 in a transfer line comes with a quantity of 1;
// a kit chosen so is refused and the code is empty again.
TEST_F(MovementKeys, ATransferLinesF2TakesTheProductChosenButNoKit) {
    const struct {
        int row;  // of the list by code: A1, K1, S1
        const char* code;
        const char* quantity;
        bool refused;
    } rows[] = {{1, "A1", "1.00", false}, {2, "", "0.00", true}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.row);
        ScriptDriver d;
        header(d, Traslados)
            .focus("?Browse:1")
            .expectWindow("MovimientoTRAS")
            .press(key::F2)
            .expectWindow("SeleccInventarioEstandar")
            .choose("?List", r.row)
            .accept("?Select");
        if (r.refused) d.answer(rt::BUTTON_OK);
        d.expectWindow("MovimientoTRAS")
            .inspect([&r](const Screen& s) {
                EXPECT_EQ(rt::clip(s.value("?DET:CODPRO")), r.code);
                EXPECT_EQ(rt::clip(s.value("?DET:CANTIDAD")), r.quantity);
                // On to the quantity with the product; back to the code without.
                EXPECT_EQ(s.focusName(), r.refused ? "?DET:CODPRO" : "?DET:CANTIDAD");
            })
            .press(key::UP)  // either field: the form closes without the line
            .accept("?Salir");
        ASSERT_TRUE(run(d, Traslados));
        EXPECT_EQ(d.messages().size(), r.refused ? 1u : 0u);
        EXPECT_EQ(count(DETMOVML), 0);
    }
}

// Ctrl+Tab turns the mode (the gym's shows it as an icon) and clears the
// code typed each time.
TEST_F(MovementKeys, CtrlTabTurnsTheSearchAndClearsTheCodeTyped) {
    using Procedure = void (*)();
    for (const Procedure procedure : {Procedure(Cargos_Brw), Procedure(Cargos_GYM_Brw)}) {
        const bool gym = isGym(procedure);
        SCOPED_TRACE(lineFormOf(procedure));
        GLO.BUSCACODREF = 1;
        ScriptDriver d;
        header(d, procedure).focus("?Browse:1").expectWindow(lineFormOf(procedure));
        for (const bool byReference : {true, false}) {
            d.type("?DET:CODPRO", "A").press(key::ctrl(key::TAB)).inspect([gym, byReference](const Screen& s) {
                if (gym)
                    EXPECT_EQ(s.control("?Modo").image, byReference ? "PorReferencia.ico" : "PorProducto.ico");
                else
                    EXPECT_EQ(s.control("?Modo").text, byReference ? "Referencia" : "Código");
                EXPECT_EQ(rt::clip(s.value("?DET:CODPRO")), "");
                EXPECT_EQ(s.focusName(), "?DET:CODPRO");
            });
        }
        d.press(key::UP).accept("?Salir");
        ASSERT_TRUE(run(d, procedure));
        EXPECT_EQ(GLO.BUSCACODREF, 1);
    }
}

// Back to the warehouse the line keyed goes and the warehouse stays; back
// from there the movement type starts a new document, all of it empty.
TEST_F(MovementKeys, BackToTheMovementTypeStartsANewDocument) {
    ScriptDriver d;
    oneLine(d, Cargos_Brw)
        .focus("?CPD:DESCRIP1")
        .type("?CPD:DESCRIP1", "Reposición")
        .press(key::ESC)
        .press(key::ESC)
        .inspect([](const Screen& s) {
            EXPECT_EQ(s.focusName(), "?GLO:DEPOSITO");
            EXPECT_EQ(s.value("?GLO:DEPOSITO"), "01");
            EXPECT_EQ(count(DETMOVML), 0);
        })
        .press(key::ESC)
        .inspect([](const Screen& s) {
            EXPECT_EQ(s.focusName(), "?Cargo");
            for (const char* empty : {"?GLO:DEPOSITO", "?CPD:NOMBRE", "?CPD:DESCRIP1", "?ALM:NOMBRE"})
                EXPECT_EQ(rt::clip(s.value(empty)), "") << empty;
            EXPECT_TRUE(s.control("?Browse:1").rows.empty());
            EXPECT_EQ(count(DETMOVML), 0);
        })
        .accept("?Salir");
    ASSERT_TRUE(run(d, Cargos_Brw));
}

// Down leaves a warehouse as Tab does: the code completed, or one not on
// file asking for another; a cancelled picker keeps the focus there.
TEST_F(MovementKeys, DownTakesTheWarehouseAsTabDoes) {
    ScriptDriver d;
    d.type("?GLO:DEPOSITO", "3")
        .press(key::DOWN)
        .inspect([](const Screen& s) {
            EXPECT_EQ(s.value("?GLO:DEPOSITO"), "03");
            EXPECT_EQ(s.value("?ALM:NOMBRE"), "Almacen 03");
            EXPECT_EQ(s.focusName(), "?CPD:NOMBRE");
        })
        .accept("?Salir");
    ASSERT_TRUE(run(d, Descargos_Brw));

    ScriptDriver t;
    t.type("?GLO:CODALMENT", "07")
        .press(key::DOWN)
        .expectWindow("SelectDepostio_CARDES")
        .close()
        .inspect([](const Screen& s) { EXPECT_EQ(s.focusName(), "?GLO:CODALMENT"); })
        .type("?GLO:CODALMENT", "02")
        .press(key::DOWN)
        .inspect([](const Screen& s) {
            EXPECT_EQ(s.value("?GLO:DEPSALIDA"), "Almacen 02");
            EXPECT_EQ(s.focusName(), "?GLO:CODALMREC");
        })
        .accept("?Salir");
    ASSERT_TRUE(run(t, Traslados));
}

// "Hasta Almacen" counts as changed whenever it gets the focus: a code not
// on file cannot be passed by leaving it again untouched; reached with no
// source warehouse, it asks for that one first.
TEST_F(MovementKeys, TheReceivingWarehouseIsTakenEachTimeItIsLeft) {
    ScriptDriver d;
    d.type("?GLO:CODALMENT", "01")
        .press(key::TAB)
        .type("?GLO:CODALMREC", "09")
        .press(key::TAB)
        .expectWindow("SelectDepostio_CARDES")
        .close()
        .inspect([](const Screen& s) { EXPECT_EQ(s.focusName(), "?GLO:CODALMREC"); })
        .press(key::TAB)  // the same code, not typed again
        .expectWindow("SelectDepostio_CARDES")
        .close()
        .expectWindow("Traslados")
        .inspect([](const Screen& s) { EXPECT_EQ(s.focusName(), "?GLO:CODALMREC"); })
        .close();
    ASSERT_TRUE(run(d, Traslados));

    // The source's picker first; left without a choice, back to the source.
    ScriptDriver t;
    t.focus("?GLO:CODALMREC")
        .expectWindow("SelectDepostio_CARDES")
        .close()
        .expectWindow("Traslados")
        .inspect([](const Screen& s) { EXPECT_EQ(s.focusName(), "?GLO:CODALMENT"); })
        .accept("?Salir");
    ASSERT_TRUE(run(t, Traslados));

    // The receiving picker left without a choice asks no more.
    ScriptDriver f2;
    f2.type("?GLO:CODALMENT", "01")
        .press(key::TAB)
        .press(key::F2)
        .expectWindow("SelectDepostio_CARDES")
        .close()
        .expectWindow("Traslados")
        .inspect([](const Screen& s) { EXPECT_EQ(s.focusName(), "?GLO:CODALMREC"); })
        .close();
    ASSERT_TRUE(run(f2, Traslados));
}

// The standard charge shows "Descargo" unavailable; the others show their
// own type alone.
TEST_F(MovementKeys, EachWindowOffersItsOwnMovementType) {
    const struct {
        void (*procedure)();
        const char* own;
        const char* other;
        bool otherShown;
    } windows[] = {
        {Cargos_Brw, "?Cargo", "?Descargo", true},
        {Descargos_Brw, "?Descargo", "?Cargo", false},
        {Cargos_GYM_Brw, "?Cargo", "?Descargo", false},
        {Descargos_GYM_Brw, "?Descargo", "?Cargo", false},
    };
    for (const auto& w : windows) {
        SCOPED_TRACE(w.own + std::string(w.otherShown ? " shown" : " hidden"));
        ScriptDriver d;
        d.inspect([&w](const Screen& s) {
             EXPECT_TRUE(s.shown(w.own));
             EXPECT_TRUE(s.control(w.own).enabled);
             EXPECT_EQ(s.shown(w.other), w.otherShown);
             EXPECT_FALSE(s.control(w.other).enabled);
         }).accept("?Salir");
        ASSERT_TRUE(run(d, w.procedure));
    }
}

// A window opens on its own movement type, which starts the document; what
// is typed at once goes to the first field that takes it, where the focus is.
TEST_F(MovementKeys, WhatIsTypedAsTheWindowOpensReachesItsFirstField) {
    for (void (*procedure)() : {Cargos_Brw, Descargos_Brw}) {
        SCOPED_TRACE(procedure == Cargos_Brw ? "Cargos" : "Descargos");
        ScriptDriver d;
        d.inspect([](const Screen& s) { EXPECT_EQ(s.focusName(), "?GLO:DEPOSITO"); })
            .type("?GLO:DEPOSITO", "01")
            .press(key::ENTER)
            .inspect([](const Screen& s) {
                EXPECT_EQ(s.value("?GLO:DEPOSITO"), "01");
                EXPECT_NE(s.focusName(), "?GLO:DEPOSITO");
            })
            .accept("?Salir");
        ASSERT_TRUE(run(d, procedure));
    }
}

// A line keyed (with a waiting serial) and the window left by each way out:
// nothing of the document stays and no stock moved.
TEST_F(MovementKeys, NoWayOutLeavesAPendingLineBehind) {
    enum Way { Salir, CloseBox, EscBack, SpentCounter };
    // Esc from the name back to the first field and once more there.
    const struct {
        void (*procedure)();
        const char* name;
        int escapes;
    } windows[] = {{Cargos_Brw, "Cargos", 3},
                   {Descargos_Brw, "Descargos", 3},
                   {Traslados, "Traslados", 3},
                   {Cargos_GYM_Brw, "Cargos gym", 2},
                   {Descargos_GYM_Brw, "Descargos gym", 2}};
    for (const auto& [procedure, name, escapes] : windows) {
        for (Way way : {Salir, CloseBox, EscBack, SpentCounter}) {
            SCOPED_TRACE(std::string(name) + " way " + std::to_string(way));
            ScriptDriver d;
            oneLine(d, procedure).inspect([](const Screen&) {
                std::string control;  // the pending line's
                ASSERT_EQ(count(DETMOVML, [&] { return !(control = DET.CONTROL.get()).empty(); }), 1);
                pendingSerial(control, "-", "S1", "M-009");
            });
            switch (way) {
            case Salir: d.accept("?Salir"); break;
            case CloseBox: d.close(); break;
            case EscBack:
                d.focus("?CPD:NOMBRE");
                for (int i = 0; i < escapes; ++i) d.press(key::ESC);
                break;
            case SpentCounter:
                d.inspect([](const Screen&) { counters(999999); }).focus("?CPD:DESCRIP1").answer(rt::BUTTON_OK);
                break;
            }
            ASSERT_TRUE(run(d, procedure));
            EXPECT_EQ(count(DETMOVML), 0);
            EXPECT_EQ(count(TEMPDETSERIALES), 0);
            EXPECT_EQ(headers(), 0);
            EXPECT_EQ(stock("A1", "01"), dec("10"));
            EXPECT_EQ(stock("A1", "02"), dec("3"));
            counters(41);
        }
    }
}

// The keys on the list of a line's serials, in the three windows of the
// movements: the series (F3), the serials in stock (F2, where the line takes
// stock out), and the ways out (Shift+Tab; Esc but in the charge's).
TEST_F(MovementKeys, TheLineSerialsListsKeysOpenTheirWindowsOrLeave) {
    using Procedure = void (*)();
    const struct {
        Procedure procedure;
        const char* name;
        int key;
        const char* opens;  // empty: nothing opens
        bool closes;
    } rows[] = {
        {Cargo_Seriales, "Cargo_Seriales", key::F3, "DatosSeriesCARDE_Frm", false},
        {Cargo_Seriales, "Cargo_Seriales", key::F2, "", false},
        {Cargo_Seriales, "Cargo_Seriales", key::SHIFT_TAB, "", true},
        {Cargo_Seriales, "Cargo_Seriales", key::ESC, "", false},
        {Cargo_Seriales, "Cargo_Seriales", key::LEFT, "", false},
        {Cargo_Seriales, "Cargo_Seriales", key::RIGHT, "", false},
        {Descargo_Seriales, "Descargo_Seriales", key::LEFT, "", false},
        {Descargo_Seriales, "Descargo_Seriales", key::RIGHT, "", false},
        {Descargo_Seriales, "Descargo_Seriales", key::F3, "DatosSeriesCARDE_Frm", false},
        {Descargo_Seriales, "Descargo_Seriales", key::F2, "SeleccionarSeriales", false},
        {Descargo_Seriales, "Descargo_Seriales", key::SHIFT_TAB, "", true},
        {Descargo_Seriales, "Descargo_Seriales", key::ESC, "", true},
        {VendeSerialesTRAS, "VendeSerialesTRAS", key::F3, "DatosSeriesVentas_TRAS", false},
        {VendeSerialesTRAS, "VendeSerialesTRAS", key::F2, "SeleccionarSeriales", false},
        {VendeSerialesTRAS, "VendeSerialesTRAS", key::SHIFT_TAB, "", true},
        {VendeSerialesTRAS, "VendeSerialesTRAS", key::ESC, "", true},
        {VendeSerialesTRAS, "VendeSerialesTRAS", key::MOUSE_CENTER, "", true},
        {Cargo_Seriales, "Cargo_Seriales", key::MOUSE_CENTER, "", false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.name) + " " + ui::keyName(r.key));
        lineOfSerials(r.procedure == Cargo_Seriales);
        ScriptDriver d;
        d.expectWindow(r.name).focus("?Browse:1").press(r.key);
        if (*r.opens) d.expectWindow(r.opens).close();
        if (!r.closes) d.expectWindow(r.name).close();
        ASSERT_TRUE(run(d, r.procedure));
        EXPECT_EQ(d.windowsOpened().size(), *r.opens ? 2u : 1u);
    }
}

// A serial being keyed in any of the three lists is dropped by Esc, Up,
// Down or Shift+Tab: nothing is stored and the list stays open.
TEST_F(MovementKeys, TheLineSerialsBackKeysDropTheRowBeingKeyed) {
    using Procedure = void (*)();
    const struct {
        Procedure procedure;
        const char* name;
        const char* serial;  // one the list would take
    } lists[] = {{Cargo_Seriales, "Cargo_Seriales", "M-500"},
                 {Descargo_Seriales, "Descargo_Seriales", "M-002"},
                 {VendeSerialesTRAS, "VendeSerialesTRAS", "M-002"}};
    for (const auto& l : lists) {
        for (const int k : {key::ESC, key::UP, key::DOWN, key::SHIFT_TAB}) {
            SCOPED_TRACE(std::string(l.name) + " " + ui::keyName(k));
            lineOfSerials(l.procedure == Cargo_Seriales);
            GLO.TOTALSERIALES = 0;
            MGLO.CANTIDADSERIALES = 2;
            GLO.MOVIMIENTO = 1;
            ScriptDriver d;
            d.expectWindow(l.name)
                .accept("?Insert")
                .type("?TDE:SERIAL", l.serial)
                .press(k)
                .expectWindow(l.name)
                .inspect([](const Screen& s) {
                    EXPECT_TRUE(s.control("?Browse:1").rows.empty());
                    EXPECT_EQ(count(TEMPDETSERIALES), 0);
                })
                .close();
            ASSERT_TRUE(run(d, l.procedure));
            EXPECT_TRUE(d.messages().empty());
            EXPECT_EQ(count(TEMPDETSERIALES), 0);
            EXPECT_EQ(GLO.TOTALSERIALES, 0);
        }
    }
}

// The serials in stock: Space marks the row, and every way out (Shift+Tab
// on the list among them) takes the marked serials to the line.
TEST_F(MovementKeys, EveryWayOutOfTheStockSerialsTakesTheMarkedOnes) {
    enum Way { ShiftTab, Salir, CloseBox };
    for (const Way way : {ShiftTab, Salir, CloseBox}) {
        SCOPED_TRACE(way);
        lineOfSerials(false);
        ScriptDriver d;
        d.expectWindow("SeleccionarSeriales").focus("?Browse:1").press(key::SPACE);  // the first row
        if (way == ShiftTab) d.press(key::SHIFT_TAB);
        if (way == Salir) d.accept("?Close");
        if (way == CloseBox) d.close();
        ASSERT_TRUE(run(d, SeleccionarSeriales));
        EXPECT_EQ(pendingSerials("C-1"), 1);
        EXPECT_TRUE(fetch(TEMPDETSERIALES, TDE.KEYTDE03, [] {
            TDE.CONTROL = "C-1";
            TDE.CODPRO = "S1";
            TDE.SERIAL = "M-001";
        }));
        EXPECT_EQ(count(SERIALES, [] { return SER.MARCA.get() != 0; }), 0);
        dropPendingLines("C-1");
    }
}

// A run from a line's list checks the stock as that list does, whatever
// movement another window left in MGLO: a charge's new serials were refused
// after a discharge window, and a discharge took serials its warehouse lacks
// after a charge's.
TEST_F(MovementKeys, ARunChecksTheStockAsItsLinesListDoesWhateverAnotherWindowLeft) {
    const struct {
        void (*list)(const SerialLine&);
        const char* name;
        int leftBehind;  // MGLO.CARGODESCARGO
        const char* first;
        int taken;
    } rows[] = {
        {Cargo_SerialesFor, "Cargo_Seriales", 1, "M-100", 2},
        {Descargo_SerialesFor, "Descargo_Seriales", 0, "M-100", 0},
        {Descargo_SerialesFor, "Descargo_Seriales", 0, "M-001", 2},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.name) + " " + r.first);
        MGLO.CARGODESCARGO = core::Byte(r.leftBehind);
        ScriptDriver d;
        d.expectWindow(r.name)
            .focus("?Browse:1")
            .press(key::F3)
            .expectWindow("DatosSeriesCARDE_Frm")
            .type("?LOC:SERIALINI", r.first)
            .type("?LOC:CANTIDAD", "2")
            .accept("?OK")
            .answer(rt::BUTTON_YES);
        if (r.taken == 0) d.answer(rt::BUTTON_OK);  // "... seriales, que no existen en el inventario."
        d.expectWindow(r.name).close();
        r.list({"C-1", "L1", "S1", "01", 2});
        ASSERT_TRUE(d.ok()) << d.account();
        EXPECT_EQ(pendingSerials("C-1"), r.taken);
        dropPendingLines("C-1");
    }
    MGLO.CARGODESCARGO = 0;
}

// The four series forms walk alike: back from the first serial closes, the
// count and the buttons step back and on as their keys table says.
TEST_F(MovementKeys, TheSeriesFormsWalkTheirFieldsAndButtons) {
    using Procedure = void (*)();
    const std::pair<Procedure, const char*> forms[] = {{DatosSeriesCARDE_Frm, "DatosSeriesCARDE_Frm"},
                                                       {DatosSeriesVentas_TRAS, "DatosSeriesVentas_TRAS"},
                                                       {DatosSeriesInventario_Frm, "DatosSeriesInventario_Frm"},
                                                       {DatosSeriesInventarioR_Frm, "DatosSeriesInventarioR_Frm"}};
    const struct {
        const char* from;
        int key;
        const char* to;  // empty: the form closed
    } rows[] = {
        {"?LOC:SERIALINI", key::ESC, ""},
        {"?LOC:SERIALINI", key::UP, ""},
        {"?LOC:SERIALINI", key::SHIFT_TAB, ""},
        {"?LOC:SERIALINI", key::DOWN, "?LOC:CANTIDAD"},
        {"?LOC:SERIALINI", key::ENTER, "?LOC:CANTIDAD"},
        {"?LOC:CANTIDAD", key::ESC, "?LOC:SERIALINI"},
        {"?LOC:CANTIDAD", key::UP, "?LOC:SERIALINI"},
        {"?LOC:CANTIDAD", key::SHIFT_TAB, "?LOC:SERIALINI"},
        {"?LOC:CANTIDAD", key::DOWN, "?OK"},
        {"?LOC:CANTIDAD", key::ENTER, "?OK"},
        {"?OK", key::ESC, "?LOC:CANTIDAD"},
        {"?OK", key::RIGHT, "?Cancel"},
        {"?Cancel", key::UP, "?LOC:CANTIDAD"},
        {"?Cancel", key::LEFT, "?OK"},
    };
    GLO.CONTROL = "C-1";
    DCT.CODPRO = "S1";
    DCT.CODIGO = "01";
    for (const auto& [procedure, name] : forms) {
        for (const auto& r : rows) {
            SCOPED_TRACE(std::string(name) + " " + r.from + " " + ui::keyName(r.key));
            ScriptDriver d;
            d.expectWindow(name).type("?LOC:SERIALINI", "M-100").type("?LOC:CANTIDAD", "2").focus(r.from).press(r.key);
            if (*r.to) d.inspect([&r](const Screen& s) { EXPECT_EQ(s.focusName(), r.to); }).close();
            ASSERT_TRUE(run(d, procedure));
            EXPECT_TRUE(d.messages().empty());
        }
    }
}

// The three totals windows walk alike: back from the date closes without
// posting, the copies and "&Aceptar" step back and on; with the user's
// observations option the copies left by Shift+Tab or Down offer them first
// (never in the gym's).
TEST_F(MovementKeys, TheTotalsWindowsWalkTheDateTheCopiesAndTheButton) {
    using Procedure = void (*)();
    const std::pair<Procedure, const char*> windows[] = {
        {totalfacCARDES, "totalfacCARDES"}, {totalfacTRAS, "totalfacTRAS"}, {totalfacCARDES_GYM, "totalfacCARDES_GYM"}};
    const struct {
        const char* from;
        int key;
        const char* to;               // empty: the window closed
        bool observations = false;    // the user's option on: the copies left but by Up and Esc offer them
        const char* typed = nullptr;  // the date typed first
    } rows[] = {
        {"?CPD:FECEMIS", key::UP, ""},
        {"?CPD:FECEMIS", key::ESC, ""},
        {"?CPD:FECEMIS", key::DOWN, "?GLO:CANCOPIAS"},
        {"?GLO:CANCOPIAS", key::UP, "?CPD:FECEMIS"},
        {"?GLO:CANCOPIAS", key::ESC, "?CPD:FECEMIS"},
        {"?GLO:CANCOPIAS", key::SHIFT_TAB, "?CPD:FECEMIS"},
        {"?GLO:CANCOPIAS", key::DOWN, "?OK"},
        {"?OK", key::UP, "?GLO:CANCOPIAS"},
        {"?GLO:CANCOPIAS", key::UP, "?CPD:FECEMIS", true},
        {"?GLO:CANCOPIAS", key::ESC, "?CPD:FECEMIS", true},
        {"?GLO:CANCOPIAS", key::SHIFT_TAB, "?CPD:FECEMIS", true},
        {"?GLO:CANCOPIAS", key::DOWN, "?OK", true},
        // Left backwards a date of a closed month is not checked yet; "&Aceptar" still checks it.
        {"?CPD:FECEMIS", key::SHIFT_TAB, "?OK", false, "02/04/2026"},
    };
    pendingLine("C-1", "2026031510000000", "A1", "2");
    for (const auto& [procedure, name] : windows) {
        for (const auto& r : rows) {
            SCOPED_TRACE(std::string(name) + " " + r.from + " " + ui::keyName(r.key) +
                         (r.observations ? " observations" : ""));
            GLO.OBSERVACION = r.observations ? 1 : 0;
            GLO.CONTROL = "C-1";
            MGLO.GRABO = 0;
            MGLO.DEPOSITO = "01";
            MGLO.CARGODESCARGO = 0;
            CPD.FECEMIS = today_;
            ScriptDriver d;
            if (procedure == totalfacCARDES) d.answer(rt::BUTTON_OK);  // the warehouse it is made from
            d.expectWindow(name).focus(r.from);
            if (r.typed) d.type(r.from, r.typed);
            d.press(r.key);
            const bool offered =
                r.observations && procedure != totalfacCARDES_GYM && r.key != key::UP && r.key != key::ESC;
            if (offered) d.expectWindow("Observaciones").close().expectWindow(name);
            if (*r.to) d.inspect([&r](const Screen& s) { EXPECT_EQ(s.focusName(), r.to); }).close();
            ASSERT_TRUE(run(d, procedure));
            GLO.OBSERVACION = 0;
            EXPECT_EQ(d.windowsOpened().size(), offered ? 2u : 1u);
            EXPECT_EQ(MGLO.GRABO, 0);
            EXPECT_EQ(headers(), 0);
            EXPECT_EQ(stock("A1", "01"), dec("10"));
        }
    }
}

// The header's pickers open on F2 from their fields; Enter on the list
// changes the row it stands on and Esc there totals.
TEST_F(MovementKeys, ThePickersAndTheListAnswerTheirKeys) {
    using Procedure = void (*)();
    const struct {
        Procedure procedure;
        const char* field;
        int key;
        const char* opens;
    } rows[] = {
        {Cargos_Brw, "?GLO:DEPOSITO", key::F2, "SelectDepostio_CARDES"},
        {Cargos_Brw, "?CPD:CENTROCOSTO", key::F2, "CentrosCosto_Brw"},
        {Descargos_Brw, "?GLO:DEPOSITO", key::F2, "SelectDepostio_CARDES"},
        {Descargos_Brw, "?CPD:CENTROCOSTO", key::F2, "CentrosCosto_Brw"},
        {Traslados, "?GLO:CODALMENT", key::F2, "SelectDepostio_CARDES"},
        {Traslados, "?GLO:CODALMREC", key::F2, "SelectDepostio_CARDES"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.field) + " " + ui::keyName(r.key));
        ScriptDriver d;
        // Two warehouses that differ: a cancelled picker asks nothing more.
        if (isTransfer(r.procedure)) d.type("?GLO:CODALMENT", "01").type("?GLO:CODALMREC", "02");
        d.focus(r.field).press(r.key).expectWindow(r.opens).close().inspect(
            [&r](const Screen& s) { EXPECT_EQ(s.focusName(), r.field); });
        d.accept("?Salir");
        ASSERT_TRUE(run(d, r.procedure));
    }
}

// The cost centre of a charge or a discharge is looked up in the shared
// list, with its maintenance: F2 opens it, a centre added there is chosen
// into the field, and a name not on file opens it too.
TEST_F(MovementKeys, TheCostCentreIsLookedUpInTheSharedListWithItsButtons) {
    for (void (*procedure)() : {Cargos_Brw, Descargos_Brw}) {
        SCOPED_TRACE(procedure == Cargos_Brw ? "Cargos_Brw" : "Descargos_Brw");
        const auto full = [](const Screen& s) {
            EXPECT_EQ(s.state().props.title, "Centros de costo para consumos internos");
            for (auto [button, text] : {std::pair{"?Select", "S&eleccionar"},
                                        {"?Insert", "&Agregar"},
                                        {"?Change", "&Modificar"},
                                        {"?Delete", "&Borrar"}}) {
                EXPECT_TRUE(s.shown(button)) << button;
                EXPECT_EQ(s.control(button).text, text);
            }
        };
        ScriptDriver d;
        d.focus("?CPD:CENTROCOSTO")
            .press(key::F2)
            .expectWindow("CentrosCosto_Brw")
            .inspect(full)
            .accept("?Insert")
            .expectWindow("CentrosCosto_FRM")
            .type("?CEN:CENTROCOSTO", procedure == Cargos_Brw ? "Taller" : "Cocina")
            .accept("?OK")
            .expectWindow("CentrosCosto_Brw")
            .accept("?Select")
            .inspect([procedure](const Screen& s) {
                EXPECT_EQ(s.value("?CPD:CENTROCOSTO"), procedure == Cargos_Brw ? "Taller" : "Cocina");
            })
            .type("?CPD:CENTROCOSTO", "Ninguno")
            .press(key::TAB)
            .expectWindow("CentrosCosto_Brw")
            .inspect(full)
            .close()
            .accept("?Salir");
        ASSERT_TRUE(run(d, procedure));
    }
    EXPECT_EQ(count(CENTROSCOSTOS), 2);
}

// On the list of lines: Enter changes the row it stands on and does nothing
// on an empty list, Esc totals, Left and Right do nothing.
TEST_F(MovementKeys, TheListOfLinesAnswersItsKeys) {
    using Procedure = void (*)();
    const struct {
        Procedure procedure;
        bool withLine;
        int key;
        const char* opens;  // empty: the focus stays on the list
    } rows[] = {
        {Cargos_Brw, true, key::ENTER, "MovimientoCARDES_Frm"},
        {Cargos_Brw, false, key::ENTER, ""},
        {Cargos_Brw, true, key::ESC, "totalfacCARDES"},
        {Descargos_Brw, true, key::ENTER, "MovimientoCARDES_Frm"},
        {Descargos_Brw, true, key::ESC, "totalfacCARDES"},
        {Descargos_Brw, true, key::LEFT, ""},
        {Descargos_Brw, true, key::RIGHT, ""},
        {Traslados, true, key::ENTER, "MovimientoTRAS"},
        {Traslados, false, key::ENTER, ""},
        {Traslados, true, key::ESC, "totalfacTRAS"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(lineFormOf(r.procedure)) + (r.withLine ? " " : " empty ") + ui::keyName(r.key));
        ScriptDriver d;
        if (r.withLine)
            oneLine(d, r.procedure);
        else
            header(d, r.procedure).focus("?Browse:1").expectWindow(lineFormOf(r.procedure)).press(key::UP);
        d.focus("?Browse:1").press(r.key);
        if (r.key == key::ESC && !isTransfer(r.procedure)) d.answer(rt::BUTTON_OK);  // the warehouse it is made from
        const bool changed = *r.opens && r.key == key::ENTER;
        if (*r.opens) d.expectWindow(r.opens).close();
        // A change of the last row goes on to the next line.
        if (changed) d.expectWindow(lineFormOf(r.procedure)).press(key::UP);
        if (!*r.opens) {
            d.inspect([&r](const Screen& s) {
                EXPECT_EQ(s.focusName(), "?Browse:1");
                EXPECT_EQ(s.control("?Browse:1").rows.size(), r.withLine ? 1u : 0u);
            });
        }
        d.accept("?Salir");
        ASSERT_TRUE(run(d, r.procedure));
        EXPECT_EQ(d.windowsOpened().size(), (r.withLine ? 3u : 2u) + (*r.opens ? 1u : 0u) + (changed ? 1u : 0u));
        EXPECT_EQ(headers(), 0);
    }
}

// In the four series forms a count of 0 sends the focus back from
// "&Aceptar" with one box; Enter on a button presses it.
TEST_F(MovementKeys, TheSeriesFormsRefuseAZeroCountAndEnterPressesTheirButtons) {
    using Procedure = void (*)();
    const std::pair<Procedure, const char*> forms[] = {{DatosSeriesCARDE_Frm, "DatosSeriesCARDE_Frm"},
                                                       {DatosSeriesVentas_TRAS, "DatosSeriesVentas_TRAS"},
                                                       {DatosSeriesInventario_Frm, "DatosSeriesInventario_Frm"},
                                                       {DatosSeriesInventarioR_Frm, "DatosSeriesInventarioR_Frm"}};
    GLO.CONTROL = "C-1";
    DCT.CODPRO = "S1";
    DCT.CODIGO = "01";
    MGLO.CARGODESCARGO = 0;
    for (const auto& [procedure, name] : forms) {
        SCOPED_TRACE(name);
        ScriptDriver zero;
        zero.expectWindow(name)
            .type("?LOC:SERIALINI", "M-100")
            .type("?LOC:CANTIDAD", "0")
            .press(key::DOWN)
            .answer(rt::BUTTON_OK)
            .inspect([](const Screen& s) { EXPECT_EQ(s.focusName(), "?LOC:CANTIDAD"); })
            .close();
        ASSERT_TRUE(run(zero, procedure));
        ASSERT_EQ(zero.messages().size(), 1u);
        EXPECT_EQ(zero.messages()[0].text, "No se acepta la cantidad en cero (0).");

        for (const char* button : {"?OK", "?Cancel"}) {
            SCOPED_TRACE(button);
            ScriptDriver d;
            d.expectWindow(name)
                .type("?LOC:SERIALINI", "M-100")
                .type("?LOC:CANTIDAD", "2")
                .focus(button)
                .press(key::ENTER);
            if (std::string(button) == "?OK") d.answer(rt::BUTTON_NO);  // not generated after all
            ASSERT_TRUE(run(d, procedure));
            EXPECT_EQ(d.messages().size(), std::string(button) == "?OK" ? 1u : 0u);
            EXPECT_EQ(count(TEMPDETSERIALES), 0);
            EXPECT_EQ(count(SERIALES), 2);
        }
    }
}

// A window opened on a spent counter says so once and closes at once:
// nothing is keyed, no header and no line are left.
TEST_F(MovementKeys, ASpentCounterClosesTheWindowWithOneBox) {
    const struct {
        void (*procedure)();
        const char* message;
    } windows[] = {{Cargos_Brw, "Se ha excedido en contador de cargos"},
                   {Descargos_Brw, "Se ha excedido en contador de descargos"},
                   {Traslados, "Se ha excedido el contador de traslados o traspasos"},
                   {Cargos_GYM_Brw, "Se ha excedido en contador de cargos"},
                   {Descargos_GYM_Brw, "Se ha excedido en contador de descargos"}};
    for (const auto& [procedure, message] : windows) {
        SCOPED_TRACE(message);
        counters(999999);
        ScriptDriver d;
        d.answer(rt::BUTTON_OK);
        ASSERT_TRUE(run(d, procedure));
        const auto m = d.messages();
        ASSERT_EQ(m.size(), 1u);
        EXPECT_EQ(m[0].text, message);
        EXPECT_EQ(count(DETMOVML), 0);
        EXPECT_EQ(headers(), 0);
        counters(41);
    }
}

}  // namespace
}  // namespace clinora::stock
