// The product and service lists and forms: the refusals, the values the
// forms store and the messages they give.
#include <gtest/gtest.h>

#include <string>

#include "core/dictionary/files/departml.hpp"
#include "core/dictionary/files/grupos.hpp"
#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/tests/party_forms_fixture.hpp"
#include "stock/products/products.hpp"

namespace clinora::stock {
namespace {

using namespace core;
using namespace core::testing;

// Plays scripted sessions against the product and service windows over a few stored records, then
// checks the screens, the boxes and what was saved. Each test queues steps on a ScriptDriver, and
// the inspect lambdas run in script order once run() opens the window. Tests and windows share the
// record buffers INV and DEP and the settings in DCT and GLO, so a setting must be in place before
// run(). Products and services live in one table, INVENTML, told apart by TIPINV. After a run,
// read() loads a stored record into INV for the checks.
class MasterWindows : public WindowStation {
protected:
    void SetUp() override {
        WindowStation::SetUp();
        // The counter here and the one in PARAMEML below both stand at 41, so the tests can tell
        // which number was handed out: a copied product becomes ME0042, the department's code and
        // 41 + 1 in four digits.
        put(DEPARTML, [] {
            DEP.CODIGO = "ME";
            DEP.NOMBRE = "Medicinas";
            DEP.CONTADOR = 41;
        });
        put(GRUPOS, [] { GRU.GRUPOINV = "G"; });
        put(PARAMEML, [] {
            PAR.CONTROL = 1;
            PAR.CONTADORSER = 41;
        });
        // TIPINV is 0 for the product and 1 for the service. Only the first element names
        // std::tuple: it fixes the element type, to which the bare braces after it are converted.
        for (auto [code, name, tipinv] : {std::tuple{"A1", "Aspirina", 0}, {"S1", "Consulta", 1}})
            put(INVENTML, [&] {
                INV.CODPRO = code;
                INV.CODIGO = "ME";
                INV.GRUPOINV = "G";
                INV.DESCRIP1 = name;
                INV.TIPINV = tipinv;
            });
        DCT.PRODEL = 1;
        DCT.MODIFPRECIOS = 1;
        DCT.MODIFCOSTOS = 1;
        GLO.CODUSER = "ANA";
    }
    // DCT and GLO are not members of the fixture, so a new fixture object does not by itself put
    // back what a test switched on there.
    void TearDown() override {
        DCT.PRODEL = 0;
        DCT.NROAUTOSER = 0;
        GLO.CODPROAU = 0;
        WindowStation::TearDown();
    }
    // Returns whether the code is on file and, when it is, leaves its record in INV. Tests depend
    // on that buffer twice: to check stored values, and to alter the record and put() it back,
    // which is why they assert the result first.
    static bool read(const std::string& code) {
        return fetch(INVENTML, INV.KEYINV01, [&] { INV.CODPRO = code; });
    }
};

TEST_F(MasterWindows, TheProductListRefusesServicesAndHidesWhatTheUserMayNotDo) {
    ScriptDriver d;
    d.inspect([](const Screen& s) {
         // Column 0 holds the names and column 1 the codes. The service is listed among the
         // products, so row 2 can be chosen and the refusal has to come from the buttons.
         EXPECT_EQ(column(s, "?Browse:1", 0), (Strings{"Aspirina", "Consulta"}));
         EXPECT_FALSE(s.shown("?CambiarCodigo"));
         EXPECT_TRUE(s.shown("?Delete"));
     })
        .choose("?Browse:1", 2)
        .accept("?Change")
        .answer(rt::BUTTON_OK)
        .accept("?Delete")
        .answer(rt::BUTTON_OK)
        .accept("?Close");
    ASSERT_TRUE(run(d, Inventario_Medico_Brw));
    // Must stop the test on a mismatch, since the two checks below index the messages directly.
    ASSERT_EQ(d.messages().size(), 2u);
    EXPECT_EQ(d.messages()[0].text,
              "El registro seleccionado es un servicio. No puede ser modificado a través de este proceso");
    EXPECT_EQ(d.messages()[1].text,
              "El registro seleccionado es un servicio. No puede ser eliminado a través de este proceso");
    EXPECT_TRUE(read("S1"));

    DCT.PRODEL = 0;
    // A second session, because the right is switched off before the list opens: without it the
    // button is hidden instead of answering with a box.
    ScriptDriver none;
    none.inspect([](const Screen& s) { EXPECT_FALSE(s.shown("?Delete")); }).accept("?Close");
    ASSERT_TRUE(run(none, Inventario_Medico_Brw));
}

TEST_F(MasterWindows, CopyAndDeleteFromTheProductList) {
    // With this on, the copy gets its code without any being typed in the script.
    GLO.CODPROAU = 1;
    ScriptDriver d;
    d.choose("?Browse:1", 1)
        .accept("?Copiar")
        .answer(rt::BUTTON_YES)
        .inspect([](const Screen& s) {
            // The copy lands between the two records, so row 1 is still A1 and the deletion that
            // follows takes the original. ME0042 staying in the list shows that the copy does not
            // depend on it.
            EXPECT_EQ(column(s, "?Browse:1", 1), (Strings{"A1", "ME0042", "S1"}));
        })
        .choose("?Browse:1", 1)
        .accept("?Delete")
        .answer(rt::BUTTON_YES)
        .inspect([](const Screen& s) {
            EXPECT_EQ(column(s, "?Browse:1", 1), (Strings{"ME0042", "S1"}));
        })
        .accept("?Close");
    ASSERT_TRUE(run(d, Inventario_Medico_Brw));
}

TEST_F(MasterWindows, ListsDoNotOpenWithoutDepartments) {
    ASSERT_EQ(DEPARTML.access().Open(), data::Level::Benign);
    DEP.CODIGO = "ME";
    // The read by key makes "ME" the current record, which is the one erase() then removes.
    ASSERT_EQ(DEPARTML.file().get(DEP.KEYDEP01), 0);
    ASSERT_EQ(DEPARTML.file().erase(), 0);
    ScriptDriver d;
    // The script holds a single answer and no "?Close", since the list is expected to give its box
    // and not open.
    d.answer(rt::BUTTON_OK);
    ASSERT_TRUE(run(d, Servicios_Brw));
    ASSERT_EQ(d.messages().size(), 1u);
    EXPECT_EQ(d.messages()[0].text, "No posee departamentos definidos, No se pueden crear el servicio.");
}

TEST_F(MasterWindows, ANewServiceTakesTheNextNumberAndItsPriceFromTheUtility) {
    DCT.NROAUTOSER = 1;
    ScriptDriver d;
    // Aspirina is on file too, yet absent here: this list holds services only.
    d.inspect([](const Screen& s) { EXPECT_EQ(column(s, "?Browse:1", 0), (Strings{"Consulta"})); })
        .accept("?Insert")
        .type("?INV:CODIGO", "ME")
        .type("?INV:GRUPOINV", "G")
        .focus("?INV:DESCRIP1")
        .inspect([](const Screen& s) { EXPECT_EQ(s.control("?INV:CODPRO").value, "000041"); })
        .type("?INV:DESCRIP1", "Ecografía")
        .type("?INV:COSTOPRO", "80")
        .accept("?INV:COSTOPRO")
        .type("?INV:UTILPRECIO1", "20")
        .accept("?INV:UTILPRECIO1")
        .inspect([](const Screen& s) { EXPECT_EQ(s.control("?INV:PRECIO1").value, "100.00"); })
        .accept("?OK")
        .accept("?Close");
    ASSERT_TRUE(run(d, Servicios_Brw));
    // The form showed 000041 while the service was being keyed, but the record is stored under 41
    // + 1. Looking it up by the number seen on screen would miss it.
    ASSERT_TRUE(read("000042")) << d.account();
    EXPECT_EQ(INV.TIPINV.get(), 1);
    // The utility is a share of the price, not of the cost: 80 / (1 - 0.20) = 100, where 20% added
    // to the cost would give 96.
    EXPECT_EQ(INV.PRECIO1.get(), rt::Decimal(100));
    EXPECT_EQ(INV.UTILPRECIO1.get(), rt::Decimal(20));
}

// A new station has configured no tax rates yet: the company's rate, which a
// new product is primed with, is the one in force, so the product is saved.
TEST_F(MasterWindows, ANewProductSavesWithTheCompanysRateOnAStationWithoutRates) {
    // The script never types a rate, so the 12 read back after saving can only have come from
    // here.
    GLO.IMPPOR = rt::Decimal(12);
    ScriptDriver d;
    d.accept("?Insert")
        .type("?INV:CODIGO", "ME")
        .type("?INV:GRUPOINV", "G")
        .type("?INV:CODPRO", "B2")
        .accept("?INV:CODPRO")
        .type("?INV:DESCRIP1", "Bisturí")
        .accept("?OK")
        .accept("?Close");
    ASSERT_TRUE(run(d, Inventario_Medico_Brw));
    // The text after << is evaluated only when the check fails, so at(0) is not reached with an
    // empty list.
    EXPECT_TRUE(d.messages().empty()) << d.messages().at(0).text;
    ASSERT_TRUE(read("B2")) << d.account();
    EXPECT_EQ(INV.IMPPOR.get(), rt::Decimal(12));
    GLO.IMPPOR = rt::Decimal();
}

// A new product is offered the company's rate only where the station has it,
// else the station's general rate: what is offered is saved without a word.
TEST_F(MasterWindows, ANewProductIsOfferedARateTheStationHas) {
    struct Case {
        const char* station;  // IVAA, IVAB, IVAC of the station's settings
        const char* company;
        const char* offered;
    };
    // IVAA acts as the general rate. In order: 16 is the station's IVAA and is kept; 16 is not
    // among 0, 8 and 0, so IVAA's 0 is offered; 16 is not among 12, 8 and 25, so 12 is; 8 matches
    // IVAB and is kept although IVAA is 12.
    const Case cases[] = {
        {"IVAA=16\nIVAB=8\nIVAC=0\n", "16", "16.00"},
        {"IVAA=0\nIVAB=8\nIVAC=0\n", "16", "0.00"},
        {"IVAA=12\nIVAB=8\nIVAC=25\n", "16", "12.00"},
        {"IVAA=12\nIVAB=8\nIVAC=25\n", "8", "8.00"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.station) + " company " + c.company);
        // Written before the session starts, so that the form opened in it meets this case's
        // rates.
        writeSuite("RutaDatos=" + datos + "\n" + c.station);
        GLO.IMPPOR = rt::Decimal::parse(c.company);
        // Gives B1 to B4. Each pass leaves its product on file, and a code already in use would be
        // refused on the next.
        const std::string code = "B" + std::to_string(++n);
        ScriptDriver d;
        d.accept("?Insert")
            .inspect([&](const Screen& s) { EXPECT_EQ(s.control("?INV:IMPPOR").value, c.offered); })
            .type("?INV:CODIGO", "ME")
            .type("?INV:GRUPOINV", "G")
            .type("?INV:CODPRO", code)
            .accept("?INV:CODPRO")
            .type("?INV:DESCRIP1", "Bisturí " + code)
            .accept("?OK")
            .accept("?Close");
        ASSERT_TRUE(run(d, Inventario_Medico_Brw));
        EXPECT_TRUE(d.messages().empty()) << d.messages().at(0).text;
        ASSERT_TRUE(read(code)) << d.account();
        // Two decimals are asked for so that the stored number can be compared with the same text
        // the form showed, as "16.00" for 16.
        EXPECT_EQ(INV.IMPPOR.get().toString(2), c.offered);
    }
}

// A1 belongs to a product, yet the service form refuses it: both kinds share one table and one
// code key. The refusal empties only the code, so the department and group already typed remain,
// and cancelling therefore asks for confirmation as a second box.
TEST_F(MasterWindows, ATypedCodeInUseIsRefusedOnTheSpot) {
    ScriptDriver d;
    d.accept("?Insert")
        .type("?INV:CODIGO", "ME")
        .type("?INV:GRUPOINV", "G")
        .type("?INV:CODPRO", "A1")
        .accept("?INV:CODPRO")
        .answer(rt::BUTTON_OK)
        .inspect([](const Screen& s) { EXPECT_EQ(s.control("?INV:CODPRO").value, ""); })
        .accept("?Cancel")
        .answer(rt::BUTTON_YES)  // the service's "Cancelar" asks before the typed department goes
        .accept("?Close");
    ASSERT_TRUE(run(d, Servicios_Brw));
    ASSERT_EQ(d.messages().size(), 2u);
    // The trailing space is part of the expected text.
    EXPECT_EQ(d.messages()[0].text, "El producto ya existe en el inventario. ");
    EXPECT_EQ(d.messages()[1].text, "¿Seguro que desea cancelar?");
}

TEST_F(MasterWindows, AProductChangeStoresTheRecomputedPrices) {
    ScriptDriver d;
    // The reverse of the new service's calculation: here the price is typed and the utility
    // follows, (120 - 80) / 120 = 33.33%. The cost goes in first because the utility depends on
    // it.
    d.choose("?Browse:1", 1)
        .accept("?Change")
        .type("?INV:COSTOPRO", "80")
        .accept("?INV:COSTOPRO")
        .type("?INV:PRECIO1", "120")
        .accept("?INV:PRECIO1")
        .inspect([](const Screen& s) { EXPECT_EQ(s.control("?INV:UTILPRECIO1").value, "33.33"); })
        .accept("?OK")
        .accept("?Close");
    ASSERT_TRUE(run(d, Inventario_Medico_Brw));
    ASSERT_TRUE(read("A1"));
    EXPECT_EQ(INV.PRECIO1.get(), rt::Decimal(120));
    EXPECT_EQ(INV.UTILPRECIO1.get(), rt::Decimal::parse("33.33"));
}

// The service form's price with tax is the price and its tax: an exempt or
// untaxed service shows its price as it is.
TEST_F(MasterWindows, TheServiceFormShowsThePriceWithItsTax) {
    struct Case {
        const char* what;
        int exempt;
        const char* rate;
        const char* shown;  // price 40.00
        const char* typed;  // a price typed then
        const char* then;
    };
    // The taxed case gives 40 x 1.16 = 46.40 and, once 50 is typed, 50 x 1.16 = 58.00. The first
    // case keeps a rate of 16 on an exempt service to show that the exemption wins over the rate.
    const Case cases[] = {
        {"exempt with a stored rate", 1, "16", "40.00", "55.5", "55.50"},
        {"at rate 0", 0, "0", "40.00", "12", "12.00"},
        {"taxed", 0, "16", "46.40", "50", "58.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Loads the record that the put() below rewrites. It also leaves S1 in INV, the record the
        // form is then run on with ChangeRecord.
        ASSERT_TRUE(read("S1"));
        INV.EXENTO = c.exempt;
        INV.IMPPOR = rt::Value(rt::Decimal::parse(c.rate));
        INV.PRECIO1 = rt::Value(rt::Decimal(40));
        ASSERT_EQ(INVENTML.file().put(), 0);
        ScriptDriver d;
        d.inspect([&](const Screen& s) { EXPECT_EQ(s.value("?LOC:PRECIOIVA1"), c.shown); })
            .type("?INV:PRECIO1", c.typed)
            .accept("?INV:PRECIO1")
            .inspect([&](const Screen& s) { EXPECT_EQ(s.value("?LOC:PRECIOIVA1"), c.then); })
            .accept("?Cancel")
            .answer(rt::BUTTON_YES);  // what was typed goes
        ASSERT_TRUE(run(d, UpdateServicios, ui::ChangeRecord));
    }
}

// The department of a new service may be added from its lookup, as a
// product's.
TEST_F(MasterWindows, AServicesDepartmentIsAddedFromItsLookup) {
    // Lets departments be added from the picker.
    DCT.CAT1 = 1;
    ScriptDriver d;
    d.accept("?Lookup:CODIGO")
        .expectWindow("SelDepartUpd")
        .accept("?Insert")
        .type("?DEP:CODIGO", "LB")
        .type("?DEP:NOMBRE", "Laboratorio")
        .accept("?OK")
        .accept("?Cancel")
        .expectWindow("SelDepartUpd")
        .choose("?Browse:1", 1)
        .accept("?Select")
        .expectWindow("UpdateServicios")
        .inspect([](const Screen& s) {
            EXPECT_EQ(s.value("?INV:CODIGO"), "LB");
            EXPECT_EQ(s.value("?DEP:NOMBRE"), "Laboratorio");
        })
        .accept("?Cancel")
        .answer(rt::BUTTON_YES);  // what was typed goes
    ASSERT_TRUE(run(d, UpdateServicios, ui::InsertRecord));
    // The service itself was cancelled, but the department was saved by its own form and stays on
    // file.
    EXPECT_TRUE(fetch(DEPARTML, DEP.KEYDEP01, [] { DEP.CODIGO = "LB"; }));
}

// A service of the internal-supplies department shows no prices and says why,
// opened on it or moved to it.
TEST_F(MasterWindows, AServiceOfTheSuppliesDepartmentSaysWhyItShowsNoPrices) {
    put(DEPARTML, [] {
        DEP.CODIGO = "9999";
        DEP.NOMBRE = "Insumos internos";
    });
    // Shared by both sessions, so that a service moved to 9999 and one opened on it are held to
    // the same screen and the same wording.
    auto pricesHidden = [](const Screen& s) {
        EXPECT_FALSE(s.shown("?Precios"));
        EXPECT_TRUE(s.shown("?LOC:SINPRECIOS"));
        EXPECT_EQ(s.control("?LOC:SINPRECIOS").text,
                  "Los servicios del departamento 9999 son insumos internos: no se venden y no llevan precios.");
    };
    ScriptDriver moved;
    moved
        .inspect([](const Screen& s) {
            EXPECT_TRUE(s.shown("?Precios"));
            EXPECT_FALSE(s.shown("?LOC:SINPRECIOS"));
        })
        .type("?INV:CODIGO", "9999")
        .accept("?INV:CODIGO")
        .inspect(pricesHidden)
        .accept("?Cancel")
        .answer(rt::BUTTON_YES);  // what was typed goes
    ASSERT_TRUE(run(moved, UpdateServicios, ui::InsertRecord));

    ASSERT_TRUE(read("S1"));
    INV.CODIGO = "9999";
    ASSERT_EQ(INVENTML.file().put(), 0);
    ScriptDriver opened;
    // Nothing was typed in this session, so "?Cancel" closes the form without the question
    // answered above.
    opened.inspect(pricesHidden).accept("?Cancel");
    ASSERT_TRUE(run(opened, UpdateServicios, ui::ChangeRecord));
}

// The prices follow the department as soon as it is entered, whichever way:
// they show when it is no longer 9999 and hide, saying why, when it becomes it.
TEST_F(MasterWindows, ThePricesFollowTheDepartmentHoweverItIsEntered) {
    put(DEPARTML, [] {
        DEP.CODIGO = "9999";
        DEP.NOMBRE = "Insumos internos";
    });
    DCT.CAT1 = 1;  // departments may be added
    // How the department is entered: `typed` (the picker opening for one not
    // on file), or the picker opened by the button or F2; in the picker
    // `picked` is chosen, after "LB" is added when it is the one.
    enum class Way { Typed, Button, F2 };
    // `from` is the department S1 has when the form opens. `typed` is null when the picker is
    // opened directly, and `picked` is null when the typed code is enough by itself.
    struct Case {
        const char *what, *from;
        Way way;
        const char *typed, *picked;
    };
    const Case cases[] = {
        {"typed", "9999", Way::Typed, "ME", nullptr},
        {"typed unknown, then picked", "9999", Way::Typed, "XX", "ME"},
        {"picked from the button", "9999", Way::Button, nullptr, "ME"},
        {"picked with F2", "9999", Way::F2, nullptr, "ME"},
        {"added in the picker", "9999", Way::Button, nullptr, "LB"},
        {"9999 picked", "ME", Way::Button, nullptr, "9999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes an "LB" left by an earlier case; not finding one is normal, hence the plain if.
        // The rows chosen below count on two departments before any is added: with "LB" still
        // there, "ME" would move down to row 3.
        DEPARTML.file().buffer().clear();
        DEP.CODIGO = "LB";
        if (DEPARTML.file().get(DEP.KEYDEP01) == 0) {
            ASSERT_EQ(DEPARTML.file().erase(), 0);
        }
        ASSERT_TRUE(read("S1"));
        INV.CODIGO = c.from;
        ASSERT_EQ(INVENTML.file().put(), 0);
        // The picked code wins over the typed one: for "XX" followed by a pick of "ME", the form
        // must end on "ME".
        const std::string to = c.picked ? c.picked : c.typed;
        const bool hidden = to == "9999";
        ScriptDriver d;
        // Compared as std::string, since comparing two char pointers would compare addresses and
        // not the text.
        d.inspect([&](const Screen& s) { EXPECT_EQ(s.shown("?Precios"), std::string(c.from) != "9999"); });
        if (c.way == Way::Typed) d.type("?INV:CODIGO", c.typed).accept("?INV:CODIGO");
        if (c.way == Way::Button) d.accept("?Lookup:CODIGO");
        if (c.way == Way::F2) d.focus("?INV:CODIGO").press(key::F2);
        if (c.picked) {
            // The inspect step below captures this by value because it runs inside run(), after
            // this block has ended. `to` and `hidden` outlive the run and can be captured by
            // reference.
            const std::string code = c.picked;
            d.expectWindow("SelDepartUpd");
            if (code == "LB")
                d.accept("?Insert")
                    .type("?DEP:CODIGO", "LB")
                    .type("?DEP:NOMBRE", "Laboratorio")
                    .accept("?OK")
                    .accept("?Cancel")
                    .expectWindow("SelDepartUpd");
            // choose() counts rows from 1 and the column's strings from 0, hence row - 1 in the
            // check. That check proves the row holds the wanted code before it is chosen.
            const int row = code == "9999" ? 1 : 2;  // "9999", then "LB" or "ME"
            d.inspect([code, row](const Screen& s) { EXPECT_EQ(column(s, "?Browse:1", 0).at(row - 1), code); })
                .choose("?Browse:1", row)
                .accept("?Select")
                .expectWindow("UpdateServicios");
        }
        d.inspect([&](const Screen& s) {
             EXPECT_EQ(s.value("?INV:CODIGO"), to);
             EXPECT_EQ(s.shown("?Precios"), !hidden);
             EXPECT_EQ(s.shown("?LOC:SINPRECIOS"), hidden);
         })
            .accept("?Cancel")
            .answer(rt::BUTTON_YES);  // what was changed goes
        ASSERT_TRUE(run(d, UpdateServicios, ui::ChangeRecord));
    }
    DCT.CAT1 = 0;

    // The product form's prices follow its department alike.
    ASSERT_TRUE(read("A1"));
    // A1 is stored under 9999 first, so the product form opens with its prices hidden and typing
    // "ME" has to bring them back.
    INV.CODIGO = "9999";
    ASSERT_EQ(INVENTML.file().put(), 0);
    ScriptDriver product;
    product.inspect([](const Screen& s) { EXPECT_FALSE(s.shown("?Precios")); })
        .type("?INV:CODIGO", "ME")
        .accept("?INV:CODIGO")
        .inspect([](const Screen& s) {
            EXPECT_TRUE(s.shown("?Precios"));
            EXPECT_FALSE(s.shown("?LOC:SINPRECIOS"));
        })
        .accept("?Cancel")
        .answer(rt::BUTTON_YES);
    ASSERT_TRUE(run(product, Updateproductos_Medico, ui::ChangeRecord));
}

}  // namespace
}  // namespace clinora::stock
