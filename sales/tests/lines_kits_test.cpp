// Kit lines write their component lines at the level price and in the
// document's own kind, recompute them when the kit line changes, and never
// leave them behind; serial products wait for their serials; warranty days.
#include "sales/tests/lines_fixture.hpp"

#include "core/dictionary/files/ampliada.hpp"
#include "core/dictionary/files/propro.hpp"
#include "core/dictionary/files/seriales.hpp"
#include "sales/lines/kit_components.hpp"

namespace clinora::sales::lines::testing {
namespace {

class KitLines : public LineStation {
protected:
    void SetUp() override {
        LineStation::SetUp();
        product("K1", "Botiquín", {{"PROCOMPUESTO", "1"}, {"PRECIO1", "500"}, {"IMPPOR", "16"}});
        product("A1", "Gasa", {{"PRECIO1", "10"}, {"IMPPOR", "16"}, {"COSTOPRO", "4"}});
        // B1 and C1 are built to end up as different kinds of component: B1 needs a serial and is
        // stored as kind 2, C1 has no price and is stored as kind 3. A1 is the plain part whose
        // amounts are checked.
        product("B1", "Termómetro", {{"PRECIO1", "30"}, {"USASERIAL", "1"}, {"EXISTENCIA", "9"}});
        product("C1", "Folleto", {});
        component("K1", "A1", "2");
        component("K1", "B1", "1");
        component("K1", "C1", "1");
        // K2 shares part A1 with K1, so a component search that ran past its own kit would show up
        // as a fifth stored line where the tests expect four.
        component("K2", "A1", "9");  // another kit's line
        components = 0;
        LineWindows w;
        w.components = [this](const LineContext& document) {
            EXPECT_EQ(document.control, "DOC1");  // the line's document, handed over
            ++components;
        };
        setLineWindows(w);
    }
    static void component(const char* kit, const char* part, const char* quantity) {
        add(PROPRO, {{"CODPRO", kit}, {"CODPROPRO", part}, {"CANTIDAD", quantity}});
    }
    // Types into the caller's driver and returns that same object, so a test can go on chaining
    // steps or pass the result straight to runForm. Quantity 1 is the default because the form
    // refuses any other for a kit.
    static ScriptDriver& kitScript(ScriptDriver& s, const char* quantity = "1") {
        return s.type("?DET:CODPRO", "K1").press(key::TAB).type("?DET:CANTIDAD", quantity).press(key::TAB);
    }
    // The stored K1 line into the line buffer, as a change request finds it.
    static int readKitLine() {
        // The key needs both the document and the line's stamp, and the stamp is known only once
        // the line is stored, so it is looked up by product code first. The result is the file's
        // error code, 0 when the record was read; callers assert it before they go on to a change
        // request.
        DETMOVML.buffer().clear();
        for (const Line& l : lines())
            if (l.code == "K1") {
                DET.CONTROL = GLO.CONTROL.str();
                DET.FECHORA = l.stamp;
            }
        return DETMOVML.file().get(DET.KEYDET01);
    }
    int components = 0;
};

TEST_F(KitLines, AKitWritesItsComponentsAtTheLevelPriceTiedToTheKitLine) {
    GLO.MOVIMIENTO = 2;  // a quote: the components are quote lines too
    ScriptDriver s;
    kitScript(s);
    ASSERT_TRUE(runForm(s));
    EXPECT_EQ(components, 1);
    EXPECT_EQ(GLO.INSERTAR, 1);
    const auto stored = lines();
    // One line for K1 itself and one for each of A1, B1 and C1.
    ASSERT_EQ(stored.size(), 4u);
    // The pointer refers into the stored vector, which must therefore stay unchanged while it is
    // used; the loop below tells the kit line from its components by address.
    const Line* kit = nullptr;
    for (const Line& l : stored)
        if (l.code == "K1") kit = &l;
    ASSERT_NE(kit, nullptr);
    EXPECT_EQ(kit->kind, 4);
    EXPECT_EQ(kit->total, d("500"));
    EXPECT_EQ(kit->tiptran, "PRE");
    for (const Line& l : stored) {
        if (&l == kit) continue;
        SCOPED_TRACE(l.code);
        EXPECT_EQ(l.component, 1);
        // The kit's stamp in the component's base is the link between them: changing or deleting a
        // kit has to find its components among the document's other lines.
        EXPECT_EQ(l.base, kit->stamp);
        EXPECT_EQ(l.tiptran, "PRE");
        if (l.code == "A1") {
            // The kit file asks for 2 of A1 per kit: 2 x 10 = 20, the 16 % tax on 20 is 3.2, and
            // the cost is 2 x 4 = 8.
            EXPECT_EQ(l.quantity, d("2"));
            EXPECT_EQ(l.price, d("10"));
            EXPECT_EQ(l.total, d("20"));
            EXPECT_EQ(l.tax, d("3.2"));
            EXPECT_EQ(l.costAmount, d("8"));
            EXPECT_EQ(l.kind, 0);
        } else if (l.code == "B1") {
            EXPECT_EQ(l.kind, 2);  // serials still missing
        } else {
            EXPECT_EQ(l.code, "C1");
            EXPECT_EQ(l.kind, 3);  // without price
        }
    }
    EXPECT_EQ(s.progressTexts().empty(), false);
}

TEST_F(KitLines, APhoneLineKitHasUntaxedComponentsAndThePriceTheComponentsWindowLeaves) {
    LineWindows w;
    w.components = [this](const LineContext&) {
        // The test puts 999 in this global before the form runs, so reading 0 here proves the form
        // cleared it. Without that, a window closed without setting a price would hand the kit the
        // price of an earlier one.
        EXPECT_EQ(GLO.PRECIOCOMPONENTES.get(), d("0"));  // nothing left over from before
        GLO.PRECIOCOMPONENTES = d("75");
        ++components;
    };
    setLineWindows(w);
    GLO.PRECIOCOMPONENTES = d("999");
    ScriptDriver s;
    s.type("?DET:CODPRO", "K1").press(key::TAB).focus("?DET:CANTIDAD").type("?DET:CANTIDAD", "1").press(key::TAB);
    // The last argument opens the form as a phone line. That changes two results: the kit costs
    // the 75 left by the window instead of its own 500, and A1 carries no tax although its product
    // has a rate of 16.
    ASSERT_TRUE(runForm(s, ui::InsertRecord, true));
    EXPECT_EQ(components, 1);
    const auto stored = lines();
    ASSERT_EQ(stored.size(), 4u);
    for (const Line& l : stored) {
        SCOPED_TRACE(l.code);
        if (l.code == "K1") {
            EXPECT_EQ(l.price, d("75"));
            EXPECT_EQ(l.total, d("75"));
            continue;
        }
        EXPECT_EQ(l.taxRate, d("0"));
        EXPECT_EQ(l.tax, d("0"));
        if (l.code == "A1") {
            EXPECT_EQ(l.total, d("20"));  // still at the level price
        }
    }
}

// The components list reads its highlighted row into the line buffer, as
// every list does: the kit line is stored as itself all the same, new or
// changed, and no component is written over.
TEST_F(KitLines, TheKitLineIsStoredAsItselfWhateverRowTheComponentsListLeaves) {
    LineWindows w;
    w.components = [this](const LineContext& document) {
        DETMOVML.buffer().clear();
        DET.CONTROL = document.control;
        // Positions on the document's first line, since only CONTROL is filled in the cleared key,
        // and then reads on to a component. The buffer is deliberately left on that row when the
        // window returns. If no component is found, the assertion leaves the lambda before the
        // counter rises, and the count at the end of the test fails too.
        ASSERT_EQ(DETMOVML.file().setKeyFrom(DET.KEYDET01), 0);
        do ASSERT_EQ(DETMOVML.file().next(), 0);
        while (DET.COMPONENTE != 1);
        ++components;
    };
    setLineWindows(w);
    auto expectKitAndComponents = [](const char* step) {
        SCOPED_TRACE(step);
        const auto stored = lines();
        ASSERT_EQ(stored.size(), 4u);
        std::string kitStamp;
        for (const Line& l : stored)
            if (l.code == "K1") {
                EXPECT_EQ(l.kind, 4);
                EXPECT_EQ(l.component, 0);
                EXPECT_EQ(l.total, d("500"));
                kitStamp = l.stamp;
            }
        // An assertion in a lambda ends only the lambda, so this one keeps the component checks
        // from running against an empty stamp when no K1 line was stored.
        ASSERT_FALSE(kitStamp.empty());
        for (const Line& l : stored) {
            if (l.code == "K1") continue;
            EXPECT_EQ(l.component, 1) << l.code;
            EXPECT_EQ(l.base, kitStamp) << l.code;
        }
    };
    ScriptDriver first;
    ASSERT_TRUE(runForm(kitScript(first)));
    EXPECT_TRUE(first.messages().empty());
    expectKitAndComponents("new");
    // The components window left a component in the line buffer, so the kit line has to be read
    // back before the change request, which would otherwise open on the wrong record.
    ASSERT_EQ(readKitLine(), 0);
    ScriptDriver change;
    change.type("?DET:CANTIDAD", "1").press(key::TAB);
    ASSERT_TRUE(runForm(change, ui::ChangeRecord));
    EXPECT_TRUE(change.messages().empty());
    expectKitAndComponents("changed");
    EXPECT_EQ(components, 2);
}

TEST_F(KitLines, AKitTakesOnlyQuantityOneAndIsRefusedOnAReturn) {
    ScriptDriver two;
    kitScript(two, "2").answer(rt::BUTTON_OK).press(key::ESC);
    // runForm is true even though the script escapes from the form, so it does not tell whether a
    // line was stored; the empty list of lines does.
    ASSERT_TRUE(runForm(two));
    EXPECT_EQ(two.messages().at(0).text, "La cantidad para productos compuestos es 1 .");
    EXPECT_TRUE(lines().empty());

    // On a return the refusal comes as soon as the product code is left, before a quantity is
    // typed, so this script has only one field to fill.
    GLO.MOVIMIENTO = 3;
    ScriptDriver back;
    back.type("?DET:CODPRO", "K1").press(key::TAB).answer(rt::BUTTON_OK).press(key::ESC);
    ASSERT_TRUE(runForm(back));
    EXPECT_EQ(back.messages().at(0).text,
              "Kit o producto compuesto no puede ser utilizado para devoluciones.|Debe darle entrada a cada una de "
              "sus partes.");
    EXPECT_TRUE(lines().empty());
}

TEST_F(KitLines, AKitLineLeftBeforeItIsStoredTakesItsComponentsWithIt) {
    // The warranty adds a field after the quantity. That keeps the form open at a moment when the
    // component is already in the file but the kit line is not, which is the state that escaping
    // must undo.
    product("K3", "Kit con garantía", {{"PROCOMPUESTO", "1"}, {"PRECIO1", "90"}, {"GARANTIA", "1"}});
    component("K3", "A1", "1");
    ScriptDriver s;
    s.type("?DET:CODPRO", "K3")
        .press(key::TAB)
        .type("?DET:CANTIDAD", "1")
        .press(key::TAB)
        .inspect([](const Screen& sc) {
            EXPECT_EQ(sc.focusName(), "?DET:MESVENC");
            EXPECT_EQ(lines().size(), 1u);  // the component, written for the components window
        })
        .press(key::ESC);
    ASSERT_TRUE(runForm(s));
    EXPECT_TRUE(lines().empty());
    EXPECT_EQ(GLO.INSERTAR, 0);
}

// A delete request deletes the line without opening the form: a kit line
// with its component lines, its extended description and its serial rows;
// the other lines stay.
TEST_F(KitLines, ADeleteRequestDropsTheLineWithWhatItTakes) {
    {
        ScriptDriver first;
        ASSERT_TRUE(runForm(kitScript(first)));
        // The scripts that run with this at 0 press no key for a discount; the warranty test
        // leaves it alone and needs one more TAB.
        DCT.ACTDESCTOPAR = 0;
        ScriptDriver second;
        ASSERT_TRUE(runForm(second.type("?DET:CODPRO", "P1").press(key::TAB).press(key::TAB)));
    }
    std::string kit;
    for (const Line& l : lines())
        if (l.code == "K1") kit = l.stamp;
    ASSERT_FALSE(kit.empty());
    ASSERT_EQ(AMPLIADA.access().Open(), data::Level::Benign);
    add(AMPLIADA, {{"CONTROL", "DOC1"}, {"FECHORA", kit}, {"DESAPLIADA", "Uso externo"}});
    // The serial row names product B1 but carries the kit line's stamp, so it is the stamp that
    // makes it part of what the deletion takes.
    add(TEMPDETSERIALES, {{"CONTROL", "DOC1"}, {"CODPRO", "B1"}, {"SERIAL", "T-1"}, {"FECHORA", kit}});
    DETMOVML.buffer().clear();
    DET.CONTROL = GLO.CONTROL.str();
    DET.FECHORA = kit;
    ASSERT_EQ(DETMOVML.file().get(DET.KEYDET01), 0);
    ScriptDriver none;
    ASSERT_TRUE(runForm(none, ui::DeleteRecord));
    EXPECT_TRUE(none.windowsOpened().empty());
    EXPECT_EQ(ui::GlobalResponse, ui::RequestCompleted);
    const auto stored = lines();
    // Five lines were stored, K1 with three components and P1, and only P1 may remain.
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].code, "P1");
    EXPECT_EQ(count(AMPLIADA), 0);
    EXPECT_EQ(count(TEMPDETSERIALES), 0);
    AMPLIADA.access().Close();
}

// The components are lines of the form's document: its kind and customer,
// whatever another window leaves in the globals while they are written.
TEST_F(KitLines, TheComponentsAreTheFormsDocumentsWhateverTheGlobalsHold) {
    // The second value is the customer C1, which has nothing to do with the product C1 from SetUp.
    const LineContext invoice{"DOC1", "C1", "01", DocumentKind::Invoice, "", 1, "Contribuyente"};
    const std::string warehouse = "01";
    form::KitComponents kit(form::kGeneralLine, invoice, warehouse);
    INVENTML.buffer().clear();
    INV.CODPRO = "K1";
    // The kit's product record and its line are set up in their buffers before the components are
    // written. The globals are switched last, after the context was handed over, so a component
    // that took its kind or customer from them would not come out as FAC and C1.
    ASSERT_EQ(INVENTML.file().get(INV.KEYINV01), 0);
    DETMOVML.buffer().clear();
    DET.CONTROL = "DOC1";
    DET.FECHORA = "K-STAMP";
    DET.CODPRO = "K1";
    anotherWindowsGlobals();  // a quote of customer EV
    ASSERT_TRUE(kit.take(d("1"), true));
    const auto stored = lines("DOC1");
    // Three and not four: the kit line exists only in the buffer here and is never written.
    ASSERT_EQ(stored.size(), 3u);
    for (const Line& l : stored) {
        SCOPED_TRACE(l.code);
        EXPECT_EQ(l.tiptran, "FAC");
        EXPECT_EQ(l.customer, "C1");
    }
}

TEST_F(KitLines, ChangingAKitLineRecomputesItsComponentsFromTheKitFile) {
    {
        ScriptDriver first;
        ASSERT_TRUE(runForm(kitScript(first)));
    }
    // The kit now takes three of A1: the stored component follows the kit file.
    PROPRO.buffer().clear();
    RPP.CODPRO = "K1";
    RPP.CODPROPRO = "A1";
    ASSERT_EQ(PROPRO.file().get(RPP.KEYRPP01), 0);
    RPP.CANTIDAD = rt::Value(d("3"));
    // Rewrites the quantity of the existing row from 2 to 3. After the change request A1 must show
    // 3 x 10 = 30 instead of 20, still in four lines, so the old component is replaced and not
    // joined by a second one.
    ASSERT_EQ(PROPRO.file().put(), 0);
    ASSERT_EQ(readKitLine(), 0);
    ScriptDriver s;
    s.type("?DET:CANTIDAD", "1").press(key::TAB);
    ASSERT_TRUE(runForm(s, ui::ChangeRecord));
    EXPECT_EQ(GLO.INSERTAR, 0);
    const auto stored = lines();
    ASSERT_EQ(stored.size(), 4u);
    for (const Line& l : stored)
        if (l.code == "A1") {
            EXPECT_EQ(l.quantity, d("3"));
            EXPECT_EQ(l.total, d("30"));
        }
}

TEST_F(KitLines, ASerialProductWaitsForItsSerialsAndLeavingDropsThem) {
    add(TEMPDETSERIALES, {{"CONTROL", "DOC1"}, {"CODPRO", "B1"}, {"SERIAL", "OTRA-LINEA"}, {"FECHORA", "X"}});
    // The count runs on through both scripts, so the second one adds serials under new names
    // instead of repeating those of the first.
    int asked = 0;
    LineWindows w;
    w.serials = [&](const stock::SerialLine& line, SerialFlow) {
        // The serial window adds one serial each time it runs.
        ++asked;
        add(TEMPDETSERIALES, {{"CONTROL", line.control},
                              {"CODPRO", line.product},
                              {"SERIAL", "S" + std::to_string(asked)},
                              {"FECHORA", line.stamp}});
        // The form learns through this global how many serials the line has. With quantity 2, the
        // first run leaves 1 and the form shows its message and returns to the quantity; the
        // second run reaches 2 and the line is stored.
        GLO.TOTALSERIALES = serialCount(line.stamp);
    };
    setLineWindows(w);
    ScriptDriver left;
    left.type("?DET:CODPRO", "B1")
        .press(key::TAB)
        .type("?DET:CANTIDAD", "2")
        .press(key::TAB)
        .expectWindow("MensajeSeriales")
        .accept("?Close")
        .inspect([](const Screen& sc) { EXPECT_EQ(sc.focusName(), "?DET:CANTIDAD"); })
        .press(key::ESC);
    ASSERT_TRUE(runForm(left));
    EXPECT_TRUE(lines().empty());
    EXPECT_EQ(count(TEMPDETSERIALES), 1);  // only the other line's serial is left

    DCT.ACTDESCTOPAR = 0;
    ScriptDriver done;
    done.type("?DET:CODPRO", "B1")
        .press(key::TAB)
        .type("?DET:CANTIDAD", "2")
        .press(key::TAB)
        .expectWindow("MensajeSeriales")
        .accept("?Close")
        .press(key::TAB);  // the second serial completes the line
    ASSERT_TRUE(runForm(done));
    const auto stored = lines();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].quantity, d("2"));
    // The other line's serial and the two of the finished line; the one from the abandoned attempt
    // is gone.
    EXPECT_EQ(count(TEMPDETSERIALES), 3);
}

// The form hands its serial window the line: a serial typed there is the
// form's document's and line's, whatever another window leaves in the globals.
TEST_F(KitLines, ALinesSerialsAreTheFormsDocumentsWhateverTheGlobalsHold) {
    ASSERT_EQ(SERIALES.access().Open(), data::Level::Benign);
    add(SERIALES, {{"CODIGO", "01"}, {"CODPRO", "B1"}, {"SERIAL", "N1"}});
    LineWindows w;
    w.serials = VendeSerialesFor;
    setLineWindows(w);
    DCT.ACTDESCTOPAR = 0;
    ScriptDriver s;
    // The globals are switched from inside the script, once the form is already running. Switching
    // them before runForm would change the document the form itself starts with.
    s.inspect([](const Screen&) { anotherWindowsGlobals(); })  // a quote of customer EV
        .type("?DET:CODPRO", "B1")
        .press(key::TAB)
        .type("?DET:CANTIDAD", "1")
        .press(key::TAB)
        .expectWindow("VendeSeriales")
        .accept("?Insert")
        .type("?TDE:SERIAL", "N1")
        .press(key::TAB)
        .accept("?Close");
    ASSERT_TRUE(runForm(s));
    SERIALES.access().Close();
    const auto stored = lines("DOC1");
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].kind, 0);  // its serials complete
    const std::string stamp = stored[0].stamp;
    EXPECT_EQ(count(TEMPDETSERIALES), 1);
    EXPECT_EQ(count(TEMPDETSERIALES,
                    [&] {
                        return TDE.CONTROL.get() == "DOC1" && TDE.SERIAL.get() == "N1" &&
                               rt::clip(TDE.FECHORA.get()) == stamp;
                    }),
              1);
}

TEST_F(KitLines, WhatALineTakesWithItIsInItsTransaction) {
    DCT.ACTDESCTOPAR = 0;
    int calls = 0;
    // The callback answers with a text: an empty one lets the line stand, any other refuses it. On
    // the first call the line is visible inside the callback, yet gone when the script looks
    // again, so the refusal undid the write. The second call returns nothing and the line typed
    // again is kept. The previous effects are put back because this callback refers to a local
    // counter.
    const LineEffects previous = setLineEffects([&]() -> std::string {
        // The line is written by now, inside the transaction.
        ++calls;
        EXPECT_EQ(lines().size(), 1u);
        return calls == 1 ? "El serial S1 ya está en otra venta." : "";
    });
    ScriptDriver s;
    s.type("?DET:CODPRO", "P1")
        .press(key::TAB)
        .type("?DET:CANTIDAD", "1")
        .press(key::TAB)
        .answer(rt::BUTTON_OK)
        .inspect([](const Screen&) { EXPECT_TRUE(lines().empty()); })
        .type("?DET:CODPRO", "P1")
        .press(key::TAB)
        .type("?DET:CANTIDAD", "1")
        .press(key::TAB);
    ASSERT_TRUE(runForm(s));
    setLineEffects(previous);
    EXPECT_EQ(s.messages().at(0).text, "El serial S1 ya está en otra venta.");
    EXPECT_EQ(lines().size(), 1u);
    EXPECT_EQ(GLO.INSERTAR, 1);
}

TEST_F(KitLines, WarrantyDaysSetTheEndDateOrAreConfirmedAsNone) {
    product("W1", "Tensiómetro", {{"PRECIO1", "40"}, {"GARANTIA", "1"}, {"EXISTENCIA", "9"}});
    ScriptDriver s;
    s.type("?DET:CODPRO", "W1")
        .press(key::TAB)
        .type("?DET:CANTIDAD", "1")
        .press(key::TAB)
        .press(key::TAB)  // no discount
        .inspect([](const Screen& sc) { EXPECT_TRUE(sc.shown("?DET:MESVENC")); })
        .type("?DET:MESVENC", "0")
        .press(key::TAB)
        .answer(rt::BUTTON_NO)
        .type("?DET:MESVENC", "30")
        .press(key::TAB);
    // Zero days brings up the question, and answering no returns to the field so that 30 can be
    // typed. The end date is then counted from today, 30 days on.
    ASSERT_TRUE(runForm(s));
    EXPECT_EQ(s.messages().at(0).text, "No indicó el vencimiento, está seguro de continuar?");
    const auto stored = lines();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].warrantyDays, 30);
    EXPECT_EQ(stored[0].warrantyEnd, rt::today() + 30);
    EXPECT_EQ(stored[0].tiptran, "FAC");
    EXPECT_EQ(stored[0].tax, d("0"));  // the product has no tax rate
}

}  // namespace
}  // namespace clinora::sales::lines::testing
