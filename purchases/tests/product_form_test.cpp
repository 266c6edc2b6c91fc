// The product added from a purchase line: the automatic code from the department's counter, what a
// save stores for its flags and taxes, and how the line takes the new code.
#include <gtest/gtest.h>

#include "core/dictionary/files/departml.hpp"
#include "core/dictionary/files/grupos.hpp"
#include "core/dictionary/files/inventim.hpp"
#include "platform/ui/keys.hpp"
#include "purchases/entry/entry.hpp"
#include "purchases/tests/purchase_fixture.hpp"
#include "stock/products/products.hpp"

namespace clinora::purchases {
namespace {

using namespace testing;

// Station for the product form, run both from a purchase line and on its own. The tests lean on
// shared global records (GLO, DCT, DEP, INV), so SetUp fixes the values the expectations are
// derived from and TearDown puts back those that would change how the form behaves elsewhere.
class PurchaseProductForm : public PurchaseWindowStation {
protected:
    void SetUp() override {
        PurchaseWindowStation::SetUp();
        // The import file is opened here and closed in TearDown; the exempt and imported case
        // reads it back through fetch.
        ASSERT_EQ(INVENTIM.access().Open(), data::Level::Benign);
        put(DEPARTML, [] {
            DEP.CODIGO = "AB";
            DEP.NOMBRE = "Analgesicos";
            // The last number used: the next automatic code is 41 + 1 = 42, padded to four digits
            // after the department, AB0042.
            DEP.CONTADOR = 41;
        });
        put(GRUPOS, [] { GRU.GRUPOINV = "G"; });
        // The fetch must come first: it loads S1 into the INV buffer, and the put below rewrites
        // that same record with only the type changed.
        fetch(INVENTML, INV.KEYINV01, [] { INV.CODPRO = "S1"; });
        INV.TIPINV = 1;  // the fixture's S1 serves here as a service
        ASSERT_EQ(INVENTML.file().put(), 0);
        GLO.IMPPOR = d("16");
        // A rate of 3 is set while the second tax stays switched off, so a stored IMPPOR2 of zero
        // shows that the switch decides and not the rate.
        DCT.IMPPOR2 = d("3");
        DCT.ACTIMP2 = 0;
        DCT.ACTIMP3 = 1;
        GLO.CODPROAU = 0;
        // The word that ends the refusal expected when a code is keyed before its group.
        DCT.NOMCAT2 = "Grupo";
    }
    void TearDown() override {
        DCT.NOMCAT2 = "";
        GLO.CODPROAU = 0;
        DCT.ACTIMP3 = 0;
        INVENTIM.access().Close();
        PurchaseWindowStation::TearDown();
    }
    // Besides telling whether the code is stored, it leaves that record in INV, so the field
    // checks after it see what is on file and not what the form left in the buffer.
    static bool read(const std::string& code) {
        return fetch(INVENTML, INV.KEYINV01, [&] { INV.CODPRO = code; });
    }
    // The group is typed but not left; the next step of the script moves the focus on. Both levels
    // are needed before a code is accepted.
    static void classify(ScriptDriver& s) { s.type("?INV:CODIGO", "AB").press(key::TAB).type("?INV:GRUPOINV", "G"); }
};

TEST_F(PurchaseProductForm, AnAutomaticCodeComesFromTheDepartmentAndReachesTheLine) {
    GLO.CODPROAU = 1;
    GLO.MOVIMIENTO = 2;  // an order: no document number asked
    ScriptDriver s;
    // Insert in the line form opens the product form over it, so the script continues in the
    // purchase windows once the product is accepted.
    openLines(s).press(key::INSERT).expectWindow("UpdateInventarioCompra").inspect([](const Screen& sc) {
        EXPECT_FALSE(sc.control("?INV:CODPRO").enabled);
        EXPECT_EQ(sc.value("?LOC:NUMAUTO"), "Asignación Automática del Código");
        EXPECT_FALSE(sc.shown("?INV:IMPPOR2"));  // the second tax is not in use
        EXPECT_FALSE(sc.shown("?INV:GARANTIA"));
    });
    classify(s);
    // Reaching the description means the group has been left, and by then the code must already
    // show, before anything is saved.
    s.focus("?INV:DESCRIP1")
        .inspect([](const Screen& sc) { EXPECT_EQ(sc.value("?INV:CODPRO"), "AB0042"); })
        .type("?INV:DESCRIP1", "Ibuprofeno")
        .accept("?OK")
        .expectWindow("MovimientoCompras_Frm")
        .inspect([](const Screen& sc) {
            EXPECT_EQ(sc.value("?DET:CODPRO"), "AB0042");
            EXPECT_EQ(sc.value("?DET:DESCRIP1"), "Ibuprofeno");
            EXPECT_EQ(sc.focusName(), "?DET:CANTIDAD");  // a product just made goes on to its quantity
        })
        .press(key::ESC)  // back to the code
        .press(key::ESC);
    leave(s);
    Compras_Frm();
    ASSERT_TRUE(s.ok()) << s.account();
    ASSERT_TRUE(read("AB0042"));
    EXPECT_EQ(INV.UNIDAD.get(), "UND");
    EXPECT_EQ(INV.IMPPOR.get(), d("16"));
    EXPECT_TRUE(INV.IMPPOR2.get().isZero());
    EXPECT_TRUE(INV.PRECIO1.get().isZero());
    EXPECT_TRUE(INV.EXISTENCIA.get().isZero());
    // Read again from file: the counter went from 41 to 42, so the next product would not get the
    // same code.
    ASSERT_TRUE(fetch(DEPARTML, DEP.KEYDEP01, [] { DEP.CODIGO = "AB"; }));
    EXPECT_EQ(DEP.CONTADOR.get(), 42);
    // The line has taken the code and emptied the global. When the form is called directly, as in
    // the save cases below, the code stays there.
    EXPECT_TRUE(GLO.CODPRODET.empty());
}

// The form's keys, from a product classified, coded and described: F2 in
// each level opens its list (left with its close box, the focus stays);
// back from the department closes; description 1 steps back to the code,
// or to the department when codes are automatic; the serials box goes on to
// the guarantee when ticked, else to the commissions, and back to the unit.
TEST_F(PurchaseProductForm, TheFormsKeysOpenTheLevelsListsAndWalkTheFields) {
    const struct {
        const char* from;
        int key;
        const char* to;  // empty: the form closed; "=Procedure": that list opens
        bool automatic = false;
        bool serials = false;
        bool change = false;  // a stored product changed
    } rows[] = {
        {"?INV:CODIGO", key::F2, "=SelecDepartamentos"},
        {"?INV:GRUPOINV", key::F2, "=SelecGrupos"},
        {"?INV:LINEAINV", key::F2, "=SelecLineas"},
        {"?INV:CODIGO", key::ESC, ""},
        {"?INV:CODIGO", key::UP, ""},
        {"?INV:CODIGO", key::SHIFT_TAB, ""},
        {"?INV:DESCRIP1", key::ESC, "?INV:CODPRO"},
        {"?INV:DESCRIP1", key::UP, "?INV:CODPRO"},
        {"?INV:DESCRIP1", key::ESC, "?INV:CODIGO", true},
        {"?INV:USASERIAL", key::TAB, "?INV:ACTIVARCOMXMONTO"},
        {"?INV:USASERIAL", key::DOWN, "?INV:GARANTIA", false, true},
        {"?INV:USASERIAL", key::ENTER, "?INV:GARANTIA", false, true},
        {"?INV:USASERIAL", key::ESC, "?INV:UNIDAD"},
        {"?INV:USASERIAL", key::UP, "?INV:UNIDAD"},
        {"?INV:DESCRIP1", key::ESC, "", false, false, true},
        {"?INV:DESCRIP1", key::UP, "", false, false, true},
    };
    // The stored product for the rows that change a record; the other rows insert.
    put(INVENTML, [] {
        INV.CODPRO = "C1";
        INV.CODIGO = "AB";
        INV.GRUPOINV = "G";
        INV.DESCRIP1 = "Crema";
    });
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.from) + " " + ui::keyName(r.key) + (r.automatic ? " automatic" : "") +
                     (r.change ? " change" : ""));
        GLO.CODPROAU = r.automatic ? 1 : 0;
        const std::string to = r.to;
        // Rows on the department start from an untouched form, so nothing is filled in and
        // cancelling asks no question.
        const bool first = std::string(r.from) == "?INV:CODIGO";
        // Loads C1 into INV, the record the form is then asked to change.
        if (r.change) {
            ASSERT_TRUE(read("C1"));
        }
        ScriptDriver s;
        if (!first && !r.change) {
            classify(s);
            // With automatic codes the code field is disabled, so only the manual rows type one.
            if (!r.automatic) s.type("?INV:CODPRO", "N1");
            s.type("?INV:DESCRIP1", "Nuevo");
            if (r.serials) s.accept("?INV:USASERIAL");
        }
        s.focus(r.from).press(r.key);
        // With an empty target the key itself must close the form, so the script ends there; a
        // further step would find no window.
        if (!to.empty()) {
            // For "=SelecGrupos" the script expects the window SelecGrupos, closes it without a
            // choice, and the focus must be back on the field the key was pressed in.
            if (to[0] == '=') s.expectWindow(to.substr(1)).close().expectWindow("UpdateInventarioCompra");
            s.inspect([&](const Screen& sc) {
                 EXPECT_EQ(sc.focusName(), to[0] == '=' ? r.from : to);
             }).accept("?Cancel");
            if (!first) s.answer(rt::BUTTON_YES);  // "¿Seguro que desea cancelar?"
        }
        ui::GlobalRequest = r.change ? ui::ChangeRecord : ui::InsertRecord;
        stock::UpdateInventarioCompra();
        ASSERT_TRUE(s.ok()) << s.account();
        // Rows that typed N1 all end without saving, so the code must not be on file.
        EXPECT_FALSE(read("N1"));
    }
}

TEST_F(PurchaseProductForm, WhatASaveStoresAndWhatItRefuses) {
    // One run of the insert form: keys go in after the department and group, check runs once the
    // form has returned, and a null message leaves the messages uncompared.
    struct Case {
        const char* name;
        std::function<void(ScriptDriver&)> keys;
        std::function<void(const ScriptDriver&)> check;
        const char* message = nullptr;
    };
    const Case cases[] = {
        {"exempt and imported",
         [](ScriptDriver& s) {
             s.type("?INV:CODPRO", "N1")
                 .type("?INV:DESCRIP1", "Jarabe")
                 .type("?INV:IMPPOR", "8")
                 .accept("?INV:EXENTO")
                 .accept("?INV:TIPPRO:Radio2")
                 .accept("?OK");
         },
         [](const ScriptDriver&) {
             ASSERT_TRUE(read("N1"));
             // 8 was typed before the exemption was ticked; the exemption wins and zero is stored.
             EXPECT_TRUE(INV.IMPPOR.get().isZero());
             EXPECT_EQ(INV.TIPPRO.get(), 1);
             // An imported product also gets a record of its own in the import file, under the
             // same code and with its price at zero.
             ASSERT_TRUE(fetch(INVENTIM, IMP.KEYIMP01, [] { IMP.CODPRO = "N1"; }));
             EXPECT_TRUE(IMP.PRECIO1.get().isZero());
             EXPECT_EQ(GLO.CODPRODET.str(), "N1");
         }},
        {"serials with guarantee",
         [](ScriptDriver& s) {
             // The guarantee box appears only once serials are ticked, so the order of these steps
             // matters.
             s.type("?INV:CODPRO", "N2")
                 .type("?INV:DESCRIP1", "Tensiometro")
                 .accept("?INV:USASERIAL")
                 .inspect([](const Screen& sc) { EXPECT_TRUE(sc.shown("?INV:GARANTIA")); })
                 .accept("?INV:GARANTIA")
                 .accept("?OK");
         },
         [](const ScriptDriver&) {
             ASSERT_TRUE(read("N2"));
             EXPECT_EQ(INV.USASERIAL.get(), 1);
             EXPECT_EQ(INV.GARANTIA.get(), 1);
         }},
        {"a service's code",
         [](ScriptDriver& s) {
             // S1 is already stored, as a service since SetUp; leaving the field raises a message
             // and blanks the code.
             s.type("?INV:CODPRO", "S1")
                 .press(key::TAB)
                 .answer(rt::BUTTON_OK)
                 .inspect([](const Screen& sc) { EXPECT_EQ(sc.value("?INV:CODPRO"), ""); })
                 .accept("?Cancel")
                 .answer(rt::BUTTON_YES);
         },
         [](const ScriptDriver&) { EXPECT_TRUE(GLO.CODPRODET.empty()); }},
        {"Esc from the department",
         [](ScriptDriver& s) { s.focus("?INV:CODIGO").press(key::ESC).answer(rt::BUTTON_YES); },
         [](const ScriptDriver&) {
             EXPECT_TRUE(GLO.CODPRODET.empty());
             EXPECT_EQ(ui::aliasedKey(key::ESC), key::ESC);  // the aliases go with the window
         }},
        {"a code before its group",
         [](ScriptDriver& s) {
             // Blanks the group that classify typed, so that entering the code field is refused
             // and the focus sent back.
             s.type("?INV:GRUPOINV", "")
                 .focus("?INV:CODPRO")
                 .answer(rt::BUTTON_OK)
                 .inspect([](const Screen& sc) { EXPECT_EQ(sc.focusName(), "?INV:GRUPOINV"); })
                 .accept("?Cancel")
                 .answer(rt::BUTTON_YES);
         },
         [](const ScriptDriver&) { EXPECT_TRUE(GLO.CODPRODET.empty()); }, "No ha indicado el código de Grupo"},
        {"a second description before the first",
         [](ScriptDriver& s) {
             s.type("?INV:CODPRO", "N4")
                 .focus("?INV:DESCRIP2")
                 .answer(rt::BUTTON_OK)
                 .inspect([](const Screen& sc) { EXPECT_EQ(sc.focusName(), "?INV:DESCRIP1"); })
                 .accept("?Cancel")
                 .answer(rt::BUTTON_YES);
         },
         [](const ScriptDriver&) { EXPECT_FALSE(read("N4")); }, "No se ha indicado la descripción del producto."},
        {"no description",
         [](ScriptDriver& s) {
             // Accepting without a description is refused and the form stays open, hence the
             // cancel and its confirmation.
             s.type("?INV:CODPRO", "N3").accept("?OK").answer(rt::BUTTON_OK).accept("?Cancel").answer(rt::BUTTON_YES);
         },
         [](const ScriptDriver&) {
             EXPECT_FALSE(read("N3"));
             EXPECT_TRUE(GLO.CODPRODET.empty());
         },
         "No se ha indicado la descripción del producto."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, since the first ones leave their code here and would spoil the
        // later checks that it is empty.
        GLO.CODPRODET = "";
        ScriptDriver s;
        classify(s);
        c.keys(s);
        ASSERT_TRUE(run(s, stock::UpdateInventarioCompra, ui::InsertRecord)) << s.account();
        c.check(s);
        // Only the first message is compared, so whatever cancelling asks afterwards does not
        // matter.
        if (c.message) {
            ASSERT_FALSE(s.messages().empty());
            EXPECT_EQ(s.messages().front().text, c.message);
        }
    }
}

}  // namespace
}  // namespace clinora::purchases
