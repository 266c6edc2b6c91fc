// The line form driven through the scripted driver: product, service and
// delivery-note lines stored with their amounts, the refusals of bad input,
// the keys of the code field and of the others, scanned codes and the pole
// display.
#include "sales/tests/lines_fixture.hpp"

#include "core/dictionary/medical/serbaremosc.hpp"
#include "platform/rt/runtime_error.hpp"
#include "sales/lines/line_globals.hpp"
#include "sales/lines/line_rules.hpp"
#include "sales/lines/selected_serials.hpp"

namespace clinora::sales::lines::testing {
namespace {

// The tests queue a whole script first and nothing is typed until runForm, so rights, globals and
// side windows must be set before that call. The inspect lambdas run while the form is open;
// lines() then reads what reached the file through a second handle.
class LineForm : public LineStation {};

// Two units at 100 make 200; 10% takes 20 and leaves 180, whose 16% tax is 28.80. The cost is 2 x
// 80 = 160, from the average cost and not the latest one of 85. The discount comes off before the
// tax is worked out.
TEST_F(LineForm, AProductLineAtAFixedLevelWithAPercentageDiscountIsStoredWithItsTaxesAndCosts) {
    ScriptDriver s;
    s.type("?DET:CODPRO", "P1")
        .press(key::TAB)
        .inspect([](const Screen& sc) {
            EXPECT_EQ(sc.focusName(), "?DET:CANTIDAD");
            EXPECT_EQ(sc.value("?DET:PRECOSUNI"), "100.00");
            // At a fixed level the price can't be keyed, which is why one Tab from the quantity
            // lands on the discount. The stock shown adds both warehouses, 5 + 9 = 14, though a
            // sale is checked against its own warehouse.
            EXPECT_FALSE(sc.control("?DET:PRECOSUNI").enabled);
            EXPECT_EQ(sc.value("?LOC:IVAPRECIO1"), "116.00");
            EXPECT_EQ(sc.value("?LOC:TOTALEXISTENCIAS"), "14.00");
        })
        .type("?DET:CANTIDAD", "2")
        .press(key::TAB)
        .inspect([](const Screen& sc) { EXPECT_EQ(sc.focusName(), "?LOC:PORDESLETRAS"); })
        .type("?LOC:PORDESLETRAS", "10%")
        .press(key::TAB);
    // The Tab out of the discount is the last step of the script: it must store the line and close
    // the form by itself, or the script ends with the window still open.
    ASSERT_TRUE(runForm(s));
    // INSERTAR tells the caller that a line was stored; the tests of refused lines expect it to
    // stay 0.
    EXPECT_EQ(GLO.INSERTAR, 1);
    const auto stored = lines();
    ASSERT_EQ(stored.size(), 1u);
    const Line& l = stored[0];
    EXPECT_EQ(l.code, "P1");
    EXPECT_EQ(l.tiptran, "FAC");
    EXPECT_EQ(l.quantity, d("2"));
    EXPECT_EQ(l.price, d("100"));
    EXPECT_EQ(l.level, 1);
    EXPECT_EQ(l.percent, d("10"));
    EXPECT_EQ(l.discount, d("20"));
    EXPECT_EQ(l.total, d("180"));
    EXPECT_EQ(l.taxRate, d("16"));
    EXPECT_EQ(l.tax, d("28.8"));
    EXPECT_EQ(l.cost, d("80"));
    EXPECT_EQ(l.costAmount, d("160"));
    EXPECT_EQ(l.salesperson, "V1");
    // A line keyed on its own carries its own stamp as its base.
    EXPECT_EQ(l.base, l.stamp);
    EXPECT_EQ(l.kind, 0);
}

// A click from the discount into another field of the line goes there to
// correct it: the line is stored only when the discount is left on, and
// what is typed next reaches the field clicked.
TEST_F(LineForm, AClickFromTheDiscountIntoAFieldCorrectsTheLineBeforeItIsStored) {
    // The discount is already typed when the focus moves to the quantity, so leaving that field by
    // a click must not count as leaving it by Tab. After the correction the first Tab returns to
    // the discount and the second stores: 3 x 100 = 300, and the 10% kept from before gives 30.
    ScriptDriver s;
    s.type("?DET:CODPRO", "P1")
        .press(key::TAB)
        .type("?DET:CANTIDAD", "2")
        .press(key::TAB)
        .type("?LOC:PORDESLETRAS", "10%")
        .focus("?DET:CANTIDAD")
        .inspect([](const Screen& sc) {
            EXPECT_EQ(sc.focusName(), "?DET:CANTIDAD");
            EXPECT_EQ(sc.value("?DET:CODPRO"), "P1");
            // Reads the file while the form is still open, which shows that the click itself
            // stored nothing.
            EXPECT_TRUE(lines().empty());
        })
        .type("?DET:CANTIDAD", "3")
        .press(key::TAB)
        .press(key::TAB);
    ASSERT_TRUE(runForm(s));
    const auto stored = lines();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].quantity, d("3"));
    EXPECT_EQ(stored[0].percent, d("10"));
    EXPECT_EQ(stored[0].discount, d("30"));
}

// A new line shows the product chosen in it: the panel of the line before
// is gone when the form opens.
TEST_F(LineForm, ANewLineOpensWithAnEmptyProductPanel) {
    // The first run leaves P1's data behind in the shared record buffers; the second form must not
    // show them before a code is typed.
    ScriptDriver first;
    first.type("?DET:CODPRO", "P1").press(key::TAB).type("?DET:CANTIDAD", "1").press(key::TAB).press(key::TAB);
    ASSERT_TRUE(runForm(first));
    ASSERT_EQ(lines().size(), 1u);
    ScriptDriver next;
    next.inspect([](const Screen& sc) {
            for (const char* c : {"?INV:CODREF", "?INV:DESCRIP2", "?INV:UNIDAD"}) EXPECT_EQ(sc.value(c), "") << c;
            // Compared as numbers, so the way each field's picture writes its zero doesn't matter.
            for (const char* c : {"?INV:PRECIO1", "?LOC:IVAPRECIO1", "?INV:IMPPOR", "?LOC:TOTALEXISTENCIAS",
                                  "?INV:COSTOACT", "?LOC:COSTOULTCONIVA"})
                EXPECT_EQ(rt::Decimal::parse(sc.value(c)), rt::Decimal(0)) << c << " shows " << sc.value(c);
        })
        .press(key::ESC);
    ASSERT_TRUE(runForm(next));
}

TEST_F(LineForm, EachLineFieldCarriesItsStatusText) {
    const struct {
        const char* control;
        const char* text;
    } rows[] = {
        {"?DET:DESCRIP1", "Ingrese la descripción del producto"},
        {"?DET:CANTIDAD", "Cantidad Entrada o Salida"},
        {"?DET:PRECOSUNI", "Precio o Costo Unitario"},
    };
    ScriptDriver d;
    // The lambda refers to the local table and runs inside runForm, so the table has to outlive
    // that call.
    d.inspect([&](const Screen& sc) {
         for (const auto& r : rows) EXPECT_EQ(sc.control(r.control).statusText, r.text) << r.control;
     }).press(key::ESC);
    ASSERT_TRUE(runForm(d));
}

TEST_F(LineForm, AServiceAsksForItsProviderAndIsStoredAtOnceWithoutDiscountRight) {
    // Without this right there is no discount step, and the Tab from the quantity stores the line
    // straight away.
    DCT.ACTDESCTOPAR = 0;
    std::vector<std::string> proposed;
    LineWindows w;
    // Stands in for the provider's window: it notes the code the form proposes and picks DR1. One
    // call with an empty code is expected, as a new line has no provider yet.
    w.provider = [&](const std::string& code) {
        proposed.push_back(code);
        return std::string("DR1");
    };
    setLineWindows(w);
    ScriptDriver s;
    s.type("?DET:CODPRO", "S1").press(key::TAB).type("?DET:CANTIDAD", "1").press(key::TAB);
    ASSERT_TRUE(runForm(s));
    EXPECT_EQ(proposed, std::vector<std::string>{""});
    const auto stored = lines();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].provider, "DR1");
    EXPECT_EQ(stored[0].total, d("250"));
    // 250 x 10% = 25, from the rate in the provider's record. The service has a 16% rate of its
    // own, but its exempt mark wins and the tax is 0.
    EXPECT_EQ(stored[0].commission, d("25"));  // the provider's 10 %
    EXPECT_EQ(stored[0].cost, d("100"));       // 40 % of the price, the service has no cost
    EXPECT_EQ(stored[0].tax, d("0"));          // exempt from the first tax
}

// TIPSALIDA 1 makes the sale a delivery note and PRECIONE 1 takes its prices away, so P1 goes in
// at 0 although its level 1 price is 100. The discount right is still on from the fixture, yet the
// Tab from the quantity is enough: there is no amount to discount.
TEST_F(LineForm, ADeliveryNoteWithoutPricesStoresTheLineOnceAtZero) {
    GLO.TIPSALIDA = 1;
    DCT.PRECIONE = 1;
    ScriptDriver s;
    s.type("?DET:CODPRO", "P1").press(key::TAB).type("?DET:CANTIDAD", "3").press(key::TAB);
    ASSERT_TRUE(runForm(s));
    const auto stored = lines();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].tiptran, "N/E");
    EXPECT_EQ(stored[0].price, d("0"));
    EXPECT_EQ(stored[0].total, d("0"));
    EXPECT_TRUE(s.messages().empty());  // no "without price" warning on a delivery note
}

// Four refusals in a row on the same field: not a number, zero, negative, and more than the
// warehouse holds. Each leaves the focus on the quantity, so the next value can be typed without
// moving. The answers must match the messages one for one, or the script fails.
TEST_F(LineForm, BadQuantitiesAreRefusedWithTheirMessagesAndNothingIsStored) {
    ScriptDriver s;
    s.type("?DET:CODPRO", "P1")
        .press(key::TAB)
        .type("?DET:CANTIDAD", "dos")
        .press(key::TAB)
        .answer(rt::BUTTON_OK)  // letters are refused with the field's name; the text stays for correction
        .inspect([](const Screen& sc) { EXPECT_EQ(sc.focusName(), "?DET:CANTIDAD"); })
        .type("?DET:CANTIDAD", "0")
        .press(key::TAB)
        .answer(rt::BUTTON_OK)
        .type("?DET:CANTIDAD", "-2")
        .press(key::TAB)
        .answer(rt::BUTTON_OK)
        .type("?DET:CANTIDAD", "6")  // warehouse 01 holds 5
        .press(key::TAB)
        .answer(rt::BUTTON_OK)
        .inspect([](const Screen& sc) {
            EXPECT_EQ(sc.focusName(), "?DET:CANTIDAD");
            // Text that is not a number stays for correction, but a quantity beyond the stock is
            // put back to zero.
            EXPECT_EQ(sc.value("?DET:CANTIDAD"), "0.00");
        })
        .press(key::ESC);
    ASSERT_TRUE(runForm(s));
    EXPECT_EQ(messageTexts(s),
              (std::vector<std::string>{"Cantidad: el valor dos no es un número válido.",
                                        "Cantidad no puede se cero (0).", "La cantidad no puede ser negativa.",
                                        "No se permite salida a los productos sin disponibilidad."}));
    EXPECT_GE(s.beeps(), 1);
    EXPECT_TRUE(lines().empty());
    EXPECT_EQ(GLO.INSERTAR, 0);
    // Esc from the quantity just leaves the line; it does not ask the caller to go on to the
    // totals as Esc on the code does.
    EXPECT_EQ(GLO.ESCAPAR, 0);
}

// A line whose total with its taxes would not fit its amounts is refused
// where it is typed, the value kept for correction; storing it is refused too.
TEST_F(LineForm, ALineTooLargeForItsAmountsIsRefusedAndNeverStoredCut) {
    // A service without a price, so that no stock check stops the huge quantity and the price has
    // to be keyed.
    product("G1", "Gasa", {{"TIPINV", "1"}, {"IMPPOR", "16"}});
    GLO.PRECIO = 0;
    DCT.ACTDESCTOPAR = 0;
    // 99999999 x 99999999 = 9999999800000001, and with 16% tax 11599999768000001.16. The amounts
    // hold at most 999999999999999.99, so the check looks at the total with its tax. With a price
    // of 99 the line comes to 9899999901 and fits.
    const char* refusal =
        "Total: el valor 11599999768000001.16 es demasiado grande (máximo 999999999999999.99).|Indique una "
        "cantidad o un precio menor.";
    ScriptDriver s;
    s.type("?DET:CODPRO", "G1")
        .press(key::TAB)
        .type("?DET:CANTIDAD", "99999999")
        .press(key::TAB)
        .answer(rt::BUTTON_OK)  // "Advertencia : Este producto no posee precio."
        .type("?DET:PRECOSUNI", "99999999")
        .press(key::TAB)
        .answer(rt::BUTTON_OK)
        .inspect([](const Screen& sc) {
            EXPECT_EQ(sc.focusName(), "?DET:PRECOSUNI");
            EXPECT_EQ(sc.value("?DET:PRECOSUNI"), "99,999,999.00");
        })
        .type("?DET:PRECOSUNI", "99")
        .press(key::TAB);
    ASSERT_TRUE(runForm(s));
    ASSERT_EQ(s.messages().size(), 2u);
    EXPECT_EQ(s.messages()[1].text, refusal);
    const auto stored = lines();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].total, d("9899999901"));

    // Past the form, the store itself refuses the cut total.
    DET.TOTAL = rt::Value(d("9999999800000001"));
    EXPECT_NE(DETMOVML.file().add(), 0);
    EXPECT_EQ(rt::errorText(),
              "El campo DET:TOTAL no puede guardar el valor 9999999800000001.00 (máximo 999999999999999.99).");
    EXPECT_EQ(lines().size(), 1u);
}

// Follows one line through every question a keyed price can raise. The price 50, taken as without
// tax, is under the cost of 80 and goes back to 0. The price 464, taken as including 16%, becomes
// 464 / 1.16 = 400.
TEST_F(LineForm, TypedPricesUnderFreePriceAskForTheTaxAndRefuseBelowCostAndBadDiscounts) {
    GLO.PRECIO = 0;
    DCT.ACTPVPIVA = 1;
    ScriptDriver s;
    s.type("?DET:CODPRO", "P1")
        .press(key::TAB)
        .inspect([](const Screen& sc) { EXPECT_EQ(sc.value("?DET:PRECOSUNI"), "0.00"); })
        .type("?DET:CANTIDAD", "5")
        .press(key::TAB)
        .answer(rt::BUTTON_OK)  // "Advertencia : Este producto no posee precio."
        .type("?DET:PRECOSUNI", "50")
        .press(key::TAB)
        .answer(rt::BUTTON_NO)  // not tax included
        .answer(rt::BUTTON_OK)  // below cost: the price back to 0
        .type("?DET:PRECOSUNI", "464")
        .press(key::TAB)
        .answer(rt::BUTTON_YES)  // tax included: 400.00
        .type("?LOC:PORDESLETRAS", "diez")
        .press(key::TAB)
        .answer(rt::BUTTON_OK)
        .type("?LOC:PORDESLETRAS", "1000")
        .press(key::TAB);
    ASSERT_TRUE(runForm(s));
    const auto m = s.messages();
    // The tax question comes up once for each price keyed, so it is both the second and the fourth
    // message.
    ASSERT_EQ(m.size(), 5u);
    EXPECT_EQ(m[0].text, "Advertencia : Este producto no posee precio.");
    EXPECT_EQ(m[1].text, "El precio indicado, posee IVA incluido?");
    EXPECT_EQ(m[1].defaultButton, rt::BUTTON_YES);
    EXPECT_EQ(m[2].text, "Ud. no está autorizado a vender por debajo del costo.");
    EXPECT_EQ(m[2].title, "Mensaje de Advertencia");
    EXPECT_EQ(m[4].text, MSG_DISCOUNT_NOT_A_NUMBER);
    const auto stored = lines();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].price, d("400"));
    // A number without a percent sign is an amount: 1000 off 5 x 400 = 2000 is stored as a
    // discount of 1000 and as 50%. With "10%" it works the other way round, the percentage giving
    // the amount.
    EXPECT_EQ(stored[0].discount, d("1000"));
    EXPECT_EQ(stored[0].percent, d("50"));
    EXPECT_EQ(stored[0].total, d("1000"));
}

TEST_F(LineForm, TheFreePriceProposalComesFromTheCompanyParameters) {
    parameters({{"PRECIOVENTAD", "2"}});
    GLO.PRECIO = 0;
    // Set to 0 so that the 2 found after the run can only have come from the parameters record.
    // Level 2 then proposes P1's second price, 120.
    LDCT.PRECIOVENTAD = 0;
    ScriptDriver s;
    s.type("?DET:CODPRO", "P1")
        .press(key::TAB)
        .inspect([](const Screen& sc) { EXPECT_EQ(sc.value("?DET:PRECOSUNI"), "120.00"); })
        .press(key::ESC);
    ASSERT_TRUE(runForm(s));
    EXPECT_EQ(LDCT.PRECIOVENTAD, 2);
}

TEST_F(LineForm, AProductDeletedByAnotherStationWhileTheLineIsOpenIsNotStored) {
    ScriptDriver s;
    s.type("?DET:CODPRO", "P1")
        .press(key::TAB)
        .inspect([](const Screen&) {
            // Another station deletes the product meanwhile.
            INVALIAS.access().Open();
            // Goes through the alias handle, which has a buffer of its own, so the form keeps the
            // product it has already loaded. The form therefore can't notice the loss from its own
            // data; it has to look the product up again when it stores the line.
            INVALIAS.buffer().clear();
            AIN.CODPRO = "P1";
            ASSERT_EQ(INVALIAS.file().get(AIN.KEYINV01), 0);
            ASSERT_EQ(INVALIAS.file().erase(), 0);
            INVALIAS.access().Close();
        })
        .type("?DET:CANTIDAD", "1")
        .press(key::TAB)
        .press(key::TAB)
        .answer(rt::BUTTON_OK)
        .inspect([](const Screen& sc) { EXPECT_EQ(sc.focusName(), "?DET:CODPRO"); })
        .press(key::ESC);
    ASSERT_TRUE(runForm(s));
    ASSERT_EQ(s.messages().size(), 1u);
    EXPECT_EQ(s.messages()[0].title, "Mensaje de Error");
    EXPECT_EQ(s.messages()[0].text, productGoneMessage("P1"));
    EXPECT_TRUE(lines().empty());
    EXPECT_EQ(GLO.INSERTAR, 0);
}

TEST_F(LineForm, AFailedDirectStoreSaysSoReportsNoLineAndKeepsTheFormOpen) {
    DCT.ACTDESCTOPAR = 0;
    GLO.VISOR = 1;
    std::vector<std::vector<std::string>> launched;
    // setLauncher hands back the launcher it replaces. It is kept to be put back after the run,
    // because the lambda refers to a vector local to this test.
    const Launcher previous = setLauncher([&](const std::vector<std::string>& argv) { launched.push_back(argv); });
    ScriptDriver s;
    s.type("?DET:CODPRO", "P1")
        .press(key::TAB)
        .inspect([](const Screen&) {
            // A line under the same stamp is already there: the add must fail.
            const std::string stamp = DET.FECHORA.get();
            DETALIAS.access().Open();
            DETALIAS.buffer().clear();
            ADE.CONTROL = GLO.CONTROL.str();
            ADE.FECHORA = stamp;
            ADE.CODPRO = "OTRO";
            ASSERT_EQ(DETALIAS.file().add(), 0);
            DETALIAS.access().Close();
        })
        .type("?DET:CANTIDAD", "1")
        .press(key::TAB)
        .answer(rt::BUTTON_OK)
        .inspect([](const Screen& sc) { EXPECT_EQ(sc.focusName(), "?DET:CODPRO"); })
        .press(key::ESC);
    ASSERT_TRUE(runForm(s));
    setLauncher(previous);
    ASSERT_EQ(s.messages().size(), 1u);
    // rfind with position 0 tests only the start of the text; the error that follows is left out
    // of the comparison.
    EXPECT_EQ(s.messages()[0].text.rfind("Agregando movimiento de detalle 1. Error :", 0), 0u);
    EXPECT_EQ(GLO.INSERTAR, 0);
    EXPECT_TRUE(launched.empty());  // nothing shown on the pole display for a line not stored
    const auto stored = lines();
    ASSERT_EQ(stored.size(), 1u);
    // The one line in the file is the one planted above, so the failed add neither replaced it nor
    // put a second line beside it.
    EXPECT_EQ(stored[0].code, "OTRO");
}

TEST_F(LineForm, AStoredLineIsShownOnThePoleDisplayByArgumentList) {
    DCT.ACTDESCTOPAR = 0;
    GLO.VISOR = 1;
    GLO.PUERTOVISOR = "COM2";
    DCT.VISORCOMAPUNTO = 1;
    std::vector<std::vector<std::string>> launched;
    const Launcher previous = setLauncher([&](const std::vector<std::string>& argv) { launched.push_back(argv); });
    ScriptDriver s;
    s.type("?DET:CODPRO", "P1").press(key::TAB).type("?DET:CANTIDAD", "3").press(key::TAB);
    ASSERT_TRUE(runForm(s));
    setLauncher(previous);
    // The amount is the line's total before tax, 3 x 100 = 300, right-aligned in twelve places and
    // with a decimal comma because VISORCOMAPUNTO is 1. Program and text are separate arguments,
    // so the space in the product's name needs no quoting.
    EXPECT_EQ(launched,
              (std::vector<std::vector<std::string>>{{"serialview.exe", "Muestra/      300,00/COM2/Jarabe tos"}}));
}

TEST_F(LineForm, KeysOfTheCodeField) {
    // F7 and F8 put their quick codes in the field: the empty one blanks what was typed, and P1
    // loads the product and moves on to the quantity.
    DCT.AF7 = "";
    DCT.AF8 = "P1";
    {
        ScriptDriver s;
        s.type("?DET:CODPRO", "P1")
            .press(key::F7)
            .inspect([](const Screen& sc) {
                EXPECT_EQ(sc.focusName(), "?DET:CODPRO");
                EXPECT_EQ(sc.value("?DET:CODPRO"), "");
            })
            .type("?DET:CODPRO", "P1")
            .press(key::ctrl(key::TAB))
            .inspect([](const Screen& sc) {
                EXPECT_EQ(sc.control("?SearchMode").image, "PorReferencia.ico");
                EXPECT_EQ(sc.value("?DET:CODPRO"), "");  // the code typed goes with the mode
                EXPECT_EQ(sc.focusName(), "?DET:CODPRO");
            })
            .press(key::ctrl(key::TAB))
            .inspect([](const Screen& sc) { EXPECT_EQ(sc.control("?SearchMode").image, "PorProducto.ico"); })
            .press(key::F8)
            .inspect([](const Screen& sc) {
                EXPECT_EQ(sc.focusName(), "?DET:CANTIDAD");
                EXPECT_EQ(sc.value("?DET:DESCRIP1"), "Jarabe tos");
            })
            .press(key::ESC);
        ASSERT_TRUE(runForm(s));
        // Ctrl+Tab was pressed twice, so the search mode is back to the value the fixture set.
        EXPECT_EQ(GLO.BUSCACODREF, 1);
        EXPECT_EQ(GLO.ESCAPAR, 0);
    }
    {
        ScriptDriver s;
        // Shift+Esc asks for the totals as Esc does and also leaves a mark in ShortTotalsSwap: "1"
        // for an invoice, "0" for a document of kind 2, as the next block shows.
        s.press(key::shift(key::ESC));
        ASSERT_TRUE(runForm(s));
        EXPECT_EQ(GLO.ESCAPAR, 1);
        EXPECT_EQ(ShortTotalsSwap, "1");
        EXPECT_TRUE(lines().empty());
    }
    {
        GLO.MOVIMIENTO = 2;
        ScriptDriver s;
        s.press(key::shift(key::ESC));
        ASSERT_TRUE(runForm(s));
        EXPECT_EQ(ShortTotalsSwap, "0");
    }
    // Without a customer the form must return before it opens a window. Both flags start at 1 so
    // that the zeros afterwards prove they are reset even on this early return; a value left over
    // would tell the caller that a line was stored or the totals were wanted.
    GLO.CODIGO = "";
    GLO.ESCAPAR = 1;
    GLO.INSERTAR = 1;
    ScriptDriver none;
    ASSERT_TRUE(runForm(none));
    EXPECT_TRUE(none.windowsOpened().empty());
    EXPECT_EQ(GLO.ESCAPAR, 0);
    EXPECT_EQ(GLO.INSERTAR, 0);
}

// The keys of the other fields: those that leave the form (never to the
// totals), those that go back a field, and F4, F5, F6 behind their rights.
TEST_F(LineForm, KeysOfTheLineFields) {
    // Where the script stands when it presses the key. LineSale exists only in the phone form, so
    // its cases run that form.
    enum class At { Code, Description, Quantity, Price, Discount, LineSale };
    struct Case {
        const char* what;
        At at;
        int level;  // GLO:PRECIO; 0 free price: the price is keyed
        int key;
        const char* focus;            // where the focus goes; null: the form closes
        const char* warning;          // the right refused, or null
        const char* opens = nullptr;  // a window the key opens, closed again at once
        int escapar = 0;              // GLO:ESCAPAR left: 1 asks the caller for the totals
        bool phone = false;           // the phone-line variant, past its line-sale check box
    };
    const Case cases[] = {
        {"Up on the code", At::Code, 1, key::UP, nullptr, nullptr},
        {"Down on the code", At::Code, 1, key::DOWN, nullptr, nullptr},
        {"Up on the description", At::Description, 1, key::UP, nullptr, nullptr},
        {"Esc on the description", At::Description, 1, key::ESC, nullptr, nullptr},
        {"Up on the quantity", At::Quantity, 1, key::UP, nullptr, nullptr},
        {"Shift+Tab on the quantity", At::Quantity, 1, key::SHIFT_TAB, nullptr, nullptr},
        {"Up on the price", At::Price, 0, key::UP, "?DET:CANTIDAD", nullptr},
        {"Esc on the price", At::Price, 0, key::ESC, "?DET:CANTIDAD", nullptr},
        {"Up on the discount at a level", At::Discount, 1, key::UP, "?DET:CANTIDAD", nullptr},
        {"Up on the discount at free price", At::Discount, 0, key::SHIFT_TAB, "?DET:PRECOSUNI", nullptr},
        {"F4 on the quantity", At::Quantity, 1, key::F4, "?DET:CANTIDAD",
         "Ud. no esta autorizado para usar la descripción ampliada"},
        {"F5 on the price", At::Price, 0, key::F5, "?DET:PRECOSUNI", "Ud. no esta autorizado para cambiar precio"},
        {"F6 on the quantity", At::Quantity, 1, key::F6, "?DET:CANTIDAD",
         "Ud. no esta autorizado para cambiar depósito"},
        {"Up on the line sale of a new line", At::LineSale, 1, key::UP, "?DET:CODPRO", nullptr},
        {"Esc on the code", At::Code, 1, key::ESC, nullptr, nullptr, nullptr, 1},
        {"F2 on the code", At::Code, 1, key::F2, "?DET:CODPRO", nullptr, "SeleccInventarioEstandar"},
        {"Alt+F2 on the code", At::Code, 1, key::alt(key::F2), "?DET:CODPRO", nullptr, "AsiSearch"},
        {"Ctrl+F2 on the code", At::Code, 1, key::ctrl(key::F2), "?DET:CODPRO", nullptr, "AdvSearch"},
        {"F3 on the code without its quick code", At::Code, 1, key::F3, "?DET:CODPRO", nullptr},
        {"F12 on the code with its quick code", At::Code, 1, key::F12, "?DET:CANTIDAD", nullptr},
        {"Ctrl+V on the code", At::Code, 1, key::ctrl('V'), "?DET:CANTIDAD", nullptr},
        {"Down on the description", At::Description, 1, key::DOWN, nullptr, nullptr},
        {"Down on the quantity", At::Quantity, 1, key::DOWN, nullptr, nullptr},
        {"Esc on the quantity", At::Quantity, 1, key::ESC, nullptr, nullptr},
        {"Shift+Tab on the price", At::Price, 0, key::SHIFT_TAB, "?DET:CANTIDAD", nullptr},
        {"Esc on the discount at a level", At::Discount, 1, key::ESC, "?DET:CANTIDAD", nullptr},
        {"Shift+Tab on the discount at a level", At::Discount, 1, key::SHIFT_TAB, "?DET:CANTIDAD", nullptr},
        {"Esc on the discount at free price", At::Discount, 0, key::ESC, "?DET:PRECOSUNI", nullptr},
        {"Up on the discount at free price", At::Discount, 0, key::UP, "?DET:PRECOSUNI", nullptr},
        {"F4 on the price", At::Price, 0, key::F4, "?DET:PRECOSUNI",
         "Ud. no esta autorizado para usar la descripción ampliada"},
        {"F5 on the quantity", At::Quantity, 1, key::F5, "?DET:CANTIDAD", "Ud. no esta autorizado para cambiar precio"},
        {"F6 on the price", At::Price, 0, key::F6, "?DET:PRECOSUNI", "Ud. no esta autorizado para cambiar depósito"},
        {"Esc on the line sale of a new line", At::LineSale, 1, key::ESC, "?DET:CODPRO", nullptr},
        {"Shift+Tab on the line sale of a new line", At::LineSale, 1, key::SHIFT_TAB, "?DET:CODPRO", nullptr},
        {"F6 on a phone line's quantity", At::Quantity, 1, key::F6, "?DET:CANTIDAD",
         "Ud. no esta autorizado para cambiar almacen", nullptr, 0, true},
        {"F6 on a phone line's price", At::Price, 0, key::F6, "?DET:PRECOSUNI",
         "Ud. no esta autorizado para cambiar de almacen", nullptr, 0, true},
    };
    DCT.AF3 = "";
    // F3 has no quick code and leaves the focus where it is; F12 brings P1. Ctrl+V takes its code
    // from LastLineProductCode, which is set below and put back after the loop.
    DCT.AF12 = "P1";
    const std::string keptLast = LastLineProductCode;
    LastLineProductCode = "P1";
    // With a proposed price of 100 no case meets the "no price" warning, so the messages of each
    // run can be compared exactly.
    parameters({{"PRECIOVENTAD", "1"}});  // free price proposes level 1
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GLO.PRECIO = c.level;
        GLO.ESCAPAR = 0;
        ScriptDriver s;
        // Brings the form to the starting field. Tab on an empty code goes to the description, and
        // P1 with Tab to the quantity. One more Tab reaches the price at level 0 but the discount
        // at level 1, where the price is disabled; at level 0 the discount needs a price and
        // another Tab.
        if (c.at == At::Description) s.press(key::TAB);
        if (c.at != At::Code && c.at != At::Description) s.type("?DET:CODPRO", "P1").press(key::TAB);
        if (c.phone) s.focus("?DET:CANTIDAD");  // past the line-sale check box
        if (c.at == At::Price || c.at == At::Discount) s.press(key::TAB);
        if (c.at == At::Discount && c.level == 0) s.type("?DET:PRECOSUNI", "100").press(key::TAB);
        s.press(c.key);
        if (c.warning) s.answer(rt::BUTTON_OK);
        if (c.opens) s.expectWindow(c.opens).close().expectWindow("MovimientoINFO_Frm");
        // When a focus is expected the form is still open and the script has to close it. When
        // none is, the key itself must have closed it, and a form left open makes the script fail.
        if (c.focus) s.inspect([&c](const Screen& sc) { EXPECT_EQ(sc.focusName(), c.focus); }).close();
        ASSERT_TRUE(runForm(s, ui::InsertRecord, c.at == At::LineSale || c.phone));
        EXPECT_EQ(messageTexts(s), c.warning ? std::vector<std::string>{c.warning} : std::vector<std::string>{});
        EXPECT_EQ(GLO.ESCAPAR, c.escapar);
        // Holds for the keys that close the form as well: Down on the quantity leaves without
        // storing anything, although P1 is already loaded.
        EXPECT_TRUE(lines().empty());
    }
    LastLineProductCode = keptLast;
    // With the rights, F4 opens the extended description and F6 the stock
    // window from the quantity and the price, the focus kept.
    DCT.ACTAMPLIAR = 1;
    DCT.CAMBIARDEPOSITO = 1;
    DCT.ACTEXISTENCIAS = 1;
    DCT.ACTFACEXI = 1;
    // Free price makes the price field reachable, so both keys can be tried on it as well as on
    // the quantity. That gives two calls for each window.
    GLO.PRECIO = 0;
    int opened = 0, stockShown = 0;
    LineWindows w;
    w.extendedText = [&opened] { ++opened; };
    w.availability = [&stockShown](const std::string& warehouse) {
        ++stockShown;
        // Gives back the warehouse it was given, so looking at the stock does not move the line.
        return warehouse;
    };
    setLineWindows(w);
    ScriptDriver s;
    s.type("?DET:CODPRO", "P1")
        .press(key::TAB)
        .press(key::F4)
        .press(key::F6)
        .inspect([](const Screen& sc) { EXPECT_EQ(sc.focusName(), "?DET:CANTIDAD"); })
        .press(key::TAB)
        .press(key::F4)
        .press(key::F6)
        .inspect([](const Screen& sc) { EXPECT_EQ(sc.focusName(), "?DET:PRECOSUNI"); })
        .close();
    ASSERT_TRUE(runForm(s));
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(stockShown, 2);
    EXPECT_TRUE(s.messages().empty());
}

TEST_F(LineForm, AnUnknownCodeOpensTheListAndACancelLeavesTheCodeBlank) {
    ScriptDriver s;
    // A code that is not found opens the product list instead of a message. Leaving the list
    // without a choice blanks the field, so the next Tab does not search for the same unknown code
    // again.
    s.type("?DET:CODPRO", "NOEXISTE-CODIGO")
        .press(key::TAB)
        .expectWindow("SeleccInventarioEstandar")
        .press(key::ESC)
        .expectWindow("MovimientoINFO_Frm")
        .inspect([](const Screen& sc) {
            EXPECT_EQ(sc.focusName(), "?DET:CODPRO");
            EXPECT_EQ(sc.value("?DET:CODPRO"), "");
        })
        .press(key::ESC);
    ASSERT_TRUE(runForm(s));
    EXPECT_TRUE(lines().empty());
}

TEST_F(LineForm, AScannedCodeCarriesTheProductAndAQuantityWithEveryDigit) {
    // The code of twelve digits is cut by position: seven from the first give the product 2001234,
    // and five from the eighth give 12345. The product's four decimals make that 1.2345, which the
    // field shows rounded to 1.235.
    parameters({{"LEER_CAN_PRE_EN", "Codigo"},
                {"POS_INICIAL_CODREF", "1"},
                {"LARGO_CODREF", "7"},
                {"POS_INICIAL_MEDIDA", "8"},
                {"LARGO_MEDIDA", "5"}});
    product("2001234", "Queso",
            {{"PRECIO1", "10"},
             {"LEER_CAN_PRE", "1"},
             {"TIPOMEDIDA", "Cantidad"},
             {"CAN_DECIMALES_MEDIDA", "4"},
             {"EXISTENCIA", "100"}});
    // Must come after parameters(), which clears and reloads this same buffer.
    PAR.MASKDECCANT = "@n-12.3";
    GLO.USALECTORACODIGO = 1;
    ScriptDriver s;
    s.type("?DET:CODPRO", "200123412345")
        .press(key::TAB)
        .inspect([](const Screen& sc) {
            EXPECT_EQ(sc.value("?DET:CODPRO"), "2001234");
            EXPECT_EQ(sc.value("?DET:CANTIDAD"), "1.235");  // 1.2345 kept to the field's three places
        })
        .press(key::ESC);
    ASSERT_TRUE(runForm(s));
}

TEST_F(LineForm, ThePriceLevelsWindowSetsTheLinesLevelAndItIsNotProposedAgain) {
    DCT.CAMBIARPRECIO = 1;
    ScriptDriver s;
    s.type("?DET:CODPRO", "P1")
        .press(key::TAB)
        .press(key::F5)
        .expectWindow("Precios")
        .inspect([](const Screen& sc) {
            // The window shows prices with tax, 150 x 1.16 = 174, while the line takes the price
            // without it, 150.
            EXPECT_EQ(sc.value("?LOC:SALDO3"), "174.00");
            EXPECT_TRUE(sc.control("?LOC:NOMBRE1").font.bold);
        })
        .press(key::UP)  // from level 1 Up goes to level 3
        .accept("?Aceptar")
        .expectWindow("MovimientoINFO_Frm")
        .inspect([](const Screen& sc) { EXPECT_EQ(sc.value("?DET:PRECOSUNI"), "150.00"); })
        .type("?DET:CANTIDAD", "1")
        .press(key::TAB)
        .press(key::TAB);
    // The quantity is typed after the level was chosen, so a form that proposed the document's
    // level again at that point would store 100 and level 1 here.
    ASSERT_TRUE(runForm(s));
    const auto stored = lines();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].price, d("150"));
    EXPECT_EQ(stored[0].level, 3);
    // Without the right: the warning and nothing else.
    DCT.CAMBIARPRECIO = 0;
    ScriptDriver refused;
    refused.type("?DET:CODPRO", "P1").press(key::TAB).press(key::F5).answer(rt::BUTTON_OK).press(key::ESC);
    ASSERT_TRUE(runForm(refused));
    EXPECT_EQ(refused.messages().at(0).text, "Ud. no esta autorizado para cambiar precio");
}

// Up and Down go round the three levels' selectors, and the level reached is
// the one shown in bold.
TEST_F(LineForm, EachArrowOfThePriceLevelsGoesRoundTheLevels) {
    // Every start and arrow is tried: Up from level 1 wraps to 3 and Down from 3 wraps to 1. The
    // focus is put on the starting selector first, as the window opens on the line's own level.
    DCT.CAMBIARPRECIO = 1;
    const struct {
        int from, key, to;
    } rows[] = {{1, key::UP, 3},   {1, key::DOWN, 2}, {2, key::UP, 1},
                {2, key::DOWN, 3}, {3, key::UP, 2},   {3, key::DOWN, 1}};
    for (const auto& r : rows) {
        SCOPED_TRACE(std::to_string(r.from) + " " + ui::keyName(r.key));
        const std::string to = std::to_string(r.to);
        ScriptDriver s;
        s.type("?DET:CODPRO", "P1")
            .press(key::TAB)
            .press(key::F5)
            .expectWindow("Precios")
            .focus("?LOC:ENTRADA" + std::to_string(r.from))
            .press(r.key)
            .inspect([&to](const Screen& sc) {
                EXPECT_EQ(sc.focusName(), "?LOC:ENTRADA" + to);
                EXPECT_TRUE(sc.control("?LOC:NOMBRE" + to).font.bold);
            })
            .accept("?Aceptar")
            .expectWindow("MovimientoINFO_Frm")
            .press(key::ESC);
        ASSERT_TRUE(runForm(s));
    }
}

TEST_F(LineForm, ASalespersonPerLineGetsTheCommissionOfWhereTheNetPriceLies) {
    // With a salesperson for each line, the line takes V7 from the window and not the document's
    // V1.
    DCT.VENPORDET = 1;
    GLO.PRECIO = 0;
    add(VENDEDORES, {{"CODVEN", "V7"},
                     {"NOMBRE", "Luis"},
                     {"PORVENBAJO", "1"},
                     {"PORVENP1", "2"},
                     {"PORVENP2", "3"},
                     {"PORVENP3", "5"}});
    LineWindows w;
    w.salesperson = [](const std::string&) { return std::string("V7"); };
    setLineWindows(w);
    ScriptDriver s;
    s.type("?DET:CODPRO", "P1")
        .press(key::TAB)
        .type("?DET:CANTIDAD", "4")
        .press(key::TAB)
        .answer(rt::BUTTON_OK)  // no price proposed under free price
        .type("?DET:PRECOSUNI", "110")
        .press(key::TAB)
        .press(key::TAB);
    ASSERT_TRUE(runForm(s));
    const auto stored = lines();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].salesperson, "V7");
    EXPECT_EQ(stored[0].commissionKind, 4);
    // The line is worth 4 x 110 = 440, and 11 is 2.5% of it. The price lies halfway between levels
    // 1 and 2 (100 and 120), as the rate lies halfway between their 2% and 3%.
    EXPECT_EQ(stored[0].sales, d("11"));
}

TEST_F(LineForm, TheMedicalInvoiceProposesTheCustomersFeeScalePrice) {
    // LineStation does not open this file among its own, so the test opens it and closes it again.
    SERBAREMOSC.access().Open();
    add(SERBAREMOSC, {{"NOMBREBAREMO", "Seguro A"}, {"CODPRO", "P1"}, {"PRECIO1", "90"}});
    add(PROCLIML, {{"TIPREG", "1"}, {"CODIGO", "C2"}, {"NOMBRE", "Luis"}, {"NOMBREBAREMO", "Seguro A"}});
    // Customer C2 carries the name of the fee scale, and the scale's row for P1 says 90, which
    // wins over the list price of 100. C1 has no scale.
    GLO.CODIGO = "C2";
    MedicalInvoicing = 1;
    ScriptDriver s;
    s.inspect([](const Screen& sc) { EXPECT_TRUE(sc.shown("?PRO:NOMBREBAREMO")); })
        .type("?DET:CODPRO", "P1")
        .press(key::TAB)
        .inspect([](const Screen& sc) { EXPECT_EQ(sc.value("?DET:PRECOSUNI"), "90.00"); })
        .press(key::ESC);
    ASSERT_TRUE(runForm(s));
    EXPECT_TRUE(s.messages().empty());
    // S1 has no row in the scale: the form says so, then goes on with the 250 of the list instead
    // of refusing the service.
    ScriptDriver none;  // a service without a fee-scale price keeps its list price
    none.type("?DET:CODPRO", "S1")
        .press(key::TAB)
        .answer(rt::BUTTON_OK)
        .inspect([](const Screen& sc) { EXPECT_EQ(sc.value("?DET:PRECOSUNI"), "250.00"); })
        .press(key::ESC);
    ASSERT_TRUE(runForm(none));
    SERBAREMOSC.access().Close();
    ASSERT_EQ(none.messages().size(), 1u);
    EXPECT_EQ(none.messages()[0].title, "Mensaje de Error");
    // Only the fixed start and end of the message are compared; the file error between them is
    // left open.
    EXPECT_EQ(none.messages()[0].text.rfind(
                  "Error leyendo precio del producto o servicio : S1 en el baremo: Seguro A|Error: ", 0),
              0u);
    EXPECT_NE(none.messages()[0].text.find("|Se asignara el precio de lista"), std::string::npos);
}

// A sale's quantity beyond the stock is measured against the minimum, even
// when a purchase window left its register type in the globals meanwhile.
TEST_F(LineForm, TheStockLimitsOfASaleAreItsMinimumWhateverRegisterAnotherWindowLeft) {
    DCT.ACTEXISTENCIAS = 1;
    DCT.ACTFACEXI = 1;
    DCT.MAXMIN = 1;
    // Minimum and maximum differ, so the limit shown tells which was used: 4 in stock less 6 sold
    // leaves -2, measured against the minimum of 2 and not the maximum of 30. TIPREG changes while
    // the form is open, so a form that reads it at the moment of the check would fail.
    product("G1", "Gasa",
            {{"PRECIO1", "10"}, {"IMPPOR", "16"}, {"EXISTENCIA", "4"}, {"EXIMINIMA", "2"}, {"EXIMAXIMA", "30"}});
    GLO.TIPREG = 1;
    ScriptDriver s;
    s.type("?DET:CODPRO", "G1")
        .press(key::TAB)
        .inspect([](const Screen&) { GLO.TIPREG = 0; })  // a purchase window's
        .type("?DET:CANTIDAD", "6")
        .press(key::TAB)
        .expectWindow("MinMax")
        .inspect([](const Screen& sc) {
            EXPECT_EQ(sc.value("?LOC:TOTSALDO"), "-2.00");
            EXPECT_EQ(sc.value("?LOC:LIMITE"), "2.00");
            EXPECT_EQ(sc.value("?LOC:DESCRIP"), "Existencias quedarán por debajo del mínimo permitido");
        })
        .accept("?OK")
        .expectWindow("MovimientoINFO_Frm")
        .close();
    ASSERT_TRUE(runForm(s));
}

TEST_F(LineForm, AShortWarehouseOpensTheStockWindowAndTheLineTakesTheWarehouseChosen) {
    DCT.ACTEXISTENCIAS = 1;
    DCT.ACTDESCTOPAR = 0;
    int shown = 0;
    LineWindows w;
    // Warehouse 01 holds 5 of the 7 asked for, so the form calls this window once. The answer
    // "02", which holds 9, becomes the line's warehouse and the line is stored without a further
    // question.
    w.availability = [&](const std::string&) {
        ++shown;
        return std::string("02");
    };
    setLineWindows(w);
    ScriptDriver s;
    s.type("?DET:CODPRO", "P1").press(key::TAB).type("?DET:CANTIDAD", "7").press(key::TAB);
    ASSERT_TRUE(runForm(s));
    EXPECT_EQ(shown, 1);
    ASSERT_EQ(lines().size(), 1u);
    ASSERT_TRUE(readLine(lines()[0].stamp));
    EXPECT_EQ(ADE.CODALENT.get(), "02");
}

// A kept line changed stays in its own warehouse (the stock window had
// moved it to 02), whatever warehouse another window or thread leaves in
// the global: its stock is checked and taken there.
TEST_F(LineForm, AChangedLineStaysInItsOwnWarehouse) {
    DCT.ACTDESCTOPAR = 0;
    ScriptDriver first;
    first.type("?DET:CODPRO", "P1").press(key::TAB).type("?DET:CANTIDAD", "1").press(key::TAB);
    ASSERT_TRUE(runForm(first));
    ASSERT_EQ(lines().size(), 1u);
    DETMOVML.buffer().clear();
    DET.CONTROL = GLO.CONTROL.str();
    DET.FECHORA = lines()[0].stamp;
    // The get also leaves the line in the DET buffer, which is the record the form changes when it
    // is run with ChangeRecord below.
    ASSERT_EQ(DETMOVML.file().get(DET.KEYDET01), 0);
    DET.CODALENT = "02";
    ASSERT_EQ(DETMOVML.file().put(), 0);
    GLO.CODALMNEW = "05";  // holds none of P1
    ScriptDriver change;
    change.type("?DET:CANTIDAD", "7").press(key::TAB);  // more than 01 holds, less than 02
    ASSERT_TRUE(runForm(change, ui::ChangeRecord));
    // The text after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(change.messages().empty()) << messageTexts(change).front();
    ASSERT_EQ(lines().size(), 1u);
    EXPECT_EQ(lines()[0].warehouse, "02");
    EXPECT_EQ(lines()[0].quantity, d("7"));
}

// The discount and the warranty roads prepare the line before their last
// field: another window leaving its customer's tax kind and its warehouse in
// the globals meanwhile changes neither the line's taxes nor its warehouse,
// nor its level or its customer.
TEST_F(LineForm, TheDiscountAndWarrantyRoadsStoreTheLineAsItsDocumentWhateverTheGlobals) {
    // Its third price differs from its first, so a line that followed the level left by the other
    // window would show 60 instead of 40.
    const Values warranty{
        {"PRECIO1", "40"}, {"PRECIO3", "60"}, {"IMPPOR", "16"}, {"GARANTIA", "1"}, {"EXISTENCIA", "9"}};
    product("W1", "Tensiómetro", warranty);
    product("G1", "?Generico", warranty);  // its name and price typed
    // Each road is a way through the fields that ends at a different last one. In numbers: 2 x 100
    // less 10% is 180, tax 28.80; 2 x 30 is 60, tax 9.60; 2 x 40 less 5% is 76, tax 12.16.
    const struct {
        const char *road, *control, *code;
        int discountRight;
        const char* typedPrice;  // null: the level's
        const char* discount;    // typed in the discount field; null: the road has none
        const char* warranty;    // the days typed; null: no warranty
        const char *price, *total, *tax;
    } roads[] = {
        {"discount", "DOC-D", "P1", 1, nullptr, "10%", nullptr, "100", "180", "28.8"},
        {"typed price and warranty", "DOC-W", "G1", 0, "30", nullptr, "30", "30", "60", "9.6"},
        {"discount and warranty", "DOC-DW", "W1", 1, nullptr, "5%", "30", "40", "76", "12.16"},
    };
    for (const auto& r : roads) {
        SCOPED_TRACE(r.road);
        // Sets the globals afresh, since the road before left the other window's values in them,
        // and gives each road a document of its own so that one stored line is expected every
        // time.
        thisDocumentsGlobals(r.control);
        DCT.ACTDESCTOPAR = r.discountRight;
        ScriptDriver s;
        // The globals change once the form is open but before any code is typed, so everything the
        // line needs from its document must have been taken when the form opened.
        s.inspect([](const Screen&) { anotherWindowsGlobals(); }).type("?DET:CODPRO", r.code).press(key::TAB);
        if (r.typedPrice) s.type("?DET:DESCRIP1", "Gasa").press(key::TAB);
        s.type("?DET:CANTIDAD", "2").press(key::TAB);
        if (r.typedPrice) s.type("?DET:PRECOSUNI", r.typedPrice).press(key::TAB);
        if (r.discount) s.type("?LOC:PORDESLETRAS", r.discount).press(key::TAB);
        if (r.warranty) s.type("?DET:MESVENC", r.warranty).press(key::TAB);
        ASSERT_TRUE(runForm(s));
        // The document is named here because GLO.CONTROL, the default, now holds the other
        // window's document.
        const auto stored = lines(r.control);
        ASSERT_EQ(stored.size(), 1u);
        const Line& l = stored[0];
        EXPECT_EQ(l.customer, "C1");
        EXPECT_EQ(l.warehouse, "01");
        EXPECT_EQ(l.level, 1);
        EXPECT_EQ(l.price, d(r.price));
        EXPECT_EQ(l.total, d(r.total));
        EXPECT_EQ(l.taxRate, d("16"));  // a taxpayer's, not an exempt's
        EXPECT_EQ(l.tax, d(r.tax));
        EXPECT_EQ(l.warrantyDays, r.warranty ? 30 : 0);
    }
}

}  // namespace
}  // namespace clinora::sales::lines::testing

namespace clinora::sales::lines::testing {
namespace {

// The same station, run through the phone form by passing true as the last argument of runForm.
// That form puts the line-sale check box, the contract and the phone between the code and the
// quantity.
class PhoneLineForm : public LineStation {};

TEST_F(PhoneLineForm, ALineSaleNeedsItsContractAndPhoneAndOnlyOneUnit) {
    // Only the first label is configured, so the second prompt falls back to "Campo 2".
    DCT.NOMBRECAMPO1 = "Contrato";
    ScriptDriver s;
    s.type("?DET:CODPRO", "P1")
        .press(key::TAB)
        .inspect([](const Screen& sc) {
            EXPECT_EQ(sc.focusName(), "?DET:CONLINEA");
            EXPECT_EQ(sc.control("?DET:CONLINEA").text, "Campo ?");
            EXPECT_EQ(sc.control("?Prompt:NUMCONTRATO").text, "Contrato");
            EXPECT_EQ(sc.control("?Prompt:NUMTELEFONO").text, "Campo 2");
        })
        .accept("?DET:CONLINEA")
        .type("?DET:NUMCONTRATO", "C-77")
        .focus("?DET:CANTIDAD")
        .answer(rt::BUTTON_OK)
        .inspect([](const Screen& sc) { EXPECT_EQ(sc.focusName(), "?DET:NUMTELEFONO"); })
        .type("?DET:NUMTELEFONO", "0212-5550000")
        .press(key::TAB)
        .type("?DET:CANTIDAD", "3")
        .press(key::TAB)
        .answer(rt::BUTTON_OK)
        .inspect([](const Screen& sc) { EXPECT_EQ(sc.value("?DET:CANTIDAD"), "1.00"); })
        .press(key::TAB)
        .press(key::TAB);
    ASSERT_TRUE(runForm(s, ui::InsertRecord, true));
    EXPECT_EQ(messageTexts(s), (std::vector<std::string>{"No ha indicado el numero del teléfono.",
                                                         "La cantidad valida para venta con linea es de uno (1)."}));
    const auto stored = lines();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].quantity, d("1"));
    ASSERT_TRUE(readLine(stored[0].stamp));
    EXPECT_EQ(ADE.CONLINEA, 1);
    EXPECT_EQ(ADE.NUMCONTRATO.get(), "C-77");
    EXPECT_EQ(ADE.NUMTELEFONO.get(), "0212-5550000");
}

// "Seriales seleccionados" lists the serials the line picked (its own stamp
// in the work list, not another line's), with the line's stamp beside each,
// in serial order whatever their case; letters typed on it add up to the
// first serial from there.
TEST_F(PhoneLineForm, TheSelectedSerialsAreTheLinesOwnWithAnIncrementalLocator) {
    // Stores a line first, because the picked serials are tied to a line by its stamp and the list
    // needs one that exists.
    ScriptDriver first;
    first.type("?DET:CODPRO", "P1").press(key::TAB).type("?DET:CANTIDAD", "1").press(key::TAB).press(key::TAB);
    ASSERT_TRUE(runForm(first, ui::InsertRecord, true));
    ASSERT_EQ(lines().size(), 1u);
    const std::string stamp = lines()[0].stamp;
    TEMPDETSERIALES.access().Open();
    const auto serial = [](const std::string& line, const char* number) {
        TEMPDETSERIALES.buffer().clear();
        TDE.CONTROL = GLO.CONTROL.str();
        TDE.CODPRO = "P1";
        TDE.SERIAL = number;
        TDE.FECHORA = line;
        ASSERT_EQ(TEMPDETSERIALES.file().add(), 0);
    };
    for (const char* n : {"SIM-300", "sim-120", "IMEI-9", "SIM-250"}) serial(stamp, n);
    // Same document and product but another stamp: it must not show up in the list.
    serial("OTRA-LINEA", "SIM-999");
    // Order without regard to case. By plain character codes "sim-120" would come last, after
    // "SIM-300".
    const std::vector<std::vector<std::string>> listed = {
        {"IMEI-9", stamp}, {"sim-120", stamp}, {"SIM-250", stamp}, {"SIM-300", stamp}};
    DETMOVML.buffer().clear();
    DET.CONTROL = GLO.CONTROL.str();
    DET.FECHORA = stamp;
    // Loads the stored line into the DET buffer, the record the form opens for change.
    ASSERT_EQ(DETMOVML.file().get(DET.KEYDET01), 0);
    ScriptDriver change;
    change
        .inspect([&listed](const Screen& sc) {
            const ui::ControlState& list = sc.control("?Browse:Seriales");
            EXPECT_EQ(list.columns, (std::vector<std::string>{"SERIAL", "FECHORA"}));
            EXPECT_EQ(list.columnPictures, (std::vector<std::string>{"@s30", "@s20"}));
            EXPECT_EQ(list.rows, listed);
            EXPECT_EQ(sc.control("?Prompt:Seriales").text, "Seriales seleccionados");
        })
        .close();
    ASSERT_TRUE(runForm(change, ui::ChangeRecord, true));

    // The locator, key by key, on the same rows.
    ui::Window w;
    // The list by itself, without the form, so that each key's effect can be checked at once. The
    // rows are read by show(), which is why the file can be closed before any key is tried.
    form::SelectedSerials chosen;
    chosen.declare(w);
    chosen.show(stamp);
    TEMPDETSERIALES.access().Close();
    ASSERT_EQ(w.control(chosen.list()).rows, listed);
    // "S", "SI" and "SIM" all reach row 2, sim-120. "SIM2" sorts after every "SIM-" serial, since
    // the hyphen comes before the digits, so the last row is taken. Each Backspace drops one
    // letter, and with none left the first row is back. "I" then finds IMEI-9, and "IZ" goes past
    // it to row 2.
    const struct {
        int key;
        int row;  // highlighted after it
    } keys[] = {{'S', 2},
                {'I', 2},
                {'M', 2},
                {'2', 4} /* "SIM2": after them all */,
                {key::BACKSPACE, 2},
                {key::BACKSPACE, 2},
                {key::BACKSPACE, 2},
                {key::BACKSPACE, 1},
                {'I', 1},
                {'Z', 2}};
    for (const auto& k : keys) {
        SCOPED_TRACE(ui::keyName(k.key));
        EXPECT_EQ(chosen.take(k.key), ui::level::Notify);
        EXPECT_EQ(w.control(chosen.list()).selected, k.row);
    }
    // A key the list does not use gives -1, which leaves it to be handled elsewhere; the letters
    // and Backspace above give Notify.
    EXPECT_EQ(chosen.take(key::F2), -1);
}

// Ctrl+' brings back in each field of the next line's form what the last line
// stored through that form had there; the discount as typed is not kept.
TEST_F(PhoneLineForm, TheHistoryKeyRecallsTheLastStoredLineInBothForms) {
    // The "?" in the name makes the description a typed field and the warranty adds the days, so
    // one line fills nearly every field that can be recalled.
    product("G1", "?Generico", {{"PRECIO1", "10"}, {"GARANTIA", "1"}, {"EXISTENCIA", "9"}});
    // One line is stored through each form, with quantity 2 in the first and 1 in the phone form.
    // The plain form must recall its own 2.00 although the phone line was stored later.
    for (bool phone : {false, true}) {
        ScriptDriver s;
        s.type("?DET:CODPRO", "G1").press(key::TAB).type("?DET:DESCRIP1", "Gasa").press(key::TAB);
        if (phone) s.accept("?DET:CONLINEA").type("?DET:NUMCONTRATO", "C-9").type("?DET:NUMTELEFONO", "555");
        s.type("?DET:CANTIDAD", phone ? "1" : "2")
            .press(key::TAB)
            .type("?DET:PRECOSUNI", "30")
            .press(key::TAB)
            .type("?DET:MESVENC", "45")
            .press(key::TAB);
        ASSERT_TRUE(runForm(s, ui::InsertRecord, phone));
        ASSERT_EQ(GLO.INSERTAR, 1);
    }
    // The number of Tabs depends on the product: G1 stops at the description and P1 does not. In
    // the phone form the check box is therefore two Tabs from G1, while P1 reaches the discount in
    // five: check box, contract, phone, quantity, discount.
    const struct {
        bool phone;
        const char* code;  // typed first, then `tabs` presses of Tab
        int tabs;
        const char* field;
        const char* recalled;  // null: the field keeps what it shows
    } rows[] = {
        {false, nullptr, 0, "?DET:CODPRO", "G1"},   {false, "G1", 1, "?DET:DESCRIP1", "Gasa"},
        {false, "G1", 2, "?DET:CANTIDAD", "2.00"},  {false, "G1", 3, "?DET:PRECOSUNI", "30.00"},
        {false, "G1", 4, "?DET:MESVENC", "45"},     {false, "P1", 2, "?LOC:PORDESLETRAS", nullptr},
        {true, nullptr, 0, "?DET:CODPRO", "G1"},    {true, "G1", 2, "?DET:CONLINEA", "1"},
        {true, "G1", 3, "?DET:NUMCONTRATO", "C-9"}, {true, "G1", 4, "?DET:NUMTELEFONO", "555"},
        {true, "G1", 6, "?DET:PRECOSUNI", "30.00"}, {true, "P1", 5, "?LOC:PORDESLETRAS", nullptr},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.phone ? "phone " : "") + r.field);
        ScriptDriver s;
        if (r.code) s.type("?DET:CODPRO", r.code);
        for (int i = 0; i < r.tabs; ++i) s.press(key::TAB);
        // Filled by the first inspect and read by the second, after the key: where nothing is
        // recalled, the field must still show what it showed before.
        std::string shown;
        s.inspect([&](const Screen& sc) {
             EXPECT_EQ(sc.focusName(), r.field);
             shown = sc.value(r.field);
         })
            .press(key::CTRL_QUOTE)
            .inspect(
                [&](const Screen& sc) { EXPECT_EQ(sc.value(r.field), r.recalled ? std::string(r.recalled) : shown); })
            .close();
        // The script closes the form without storing, so the last stored line stays the same for
        // all the rows.
        ASSERT_TRUE(runForm(s, ui::InsertRecord, r.phone));
    }
}

}  // namespace
}  // namespace clinora::sales::lines::testing
