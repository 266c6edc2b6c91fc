// The standard edition's product list and form: the warehouses with their
// serials, the flags, the side lists and what a save stores.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>

#include "core/dictionary/files/almacen.hpp"
#include "core/dictionary/files/atributos.hpp"
#include "core/dictionary/files/atributosxproducto.hpp"
#include "core/dictionary/files/departml.hpp"
#include "core/dictionary/files/detmovml.hpp"
#include "core/dictionary/files/grupos.hpp"
#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/files/inventmlin.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/files/prodreemplazos.hpp"
#include "core/dictionary/files/propro.hpp"
#include "core/dictionary/files/seriales.hpp"
#include "core/dictionary/files/tabdetalle.hpp"
#include "core/dictionary/files/tempserialespro.hpp"
#include "core/products/support.hpp"
#include "core/tests/frame_launcher.hpp"
#include "core/tests/party_forms_fixture.hpp"
#include "platform/ui/testing/refusal.hpp"
#include "stock/movements/movements.hpp"
#include "stock/products/product_store.hpp"
#include "stock/products/products.hpp"
#include "stock/serials/serials.hpp"
#include "stock/tests/product_station.hpp"

namespace clinora::stock {
namespace {

using namespace core;
using namespace core::testing;

class StandardProduct : public testing::ProductMasterStation {
protected:
    void SetUp() override {
        ProductMasterStation::SetUp();
        putWarehouses();
        putProducts({{"A1", "Aspirina"}, {"B1", "Buscapina"}, {"S1", "Consulta", 1}});
        DCT.MODIFPRECIOS = DCT.MODIFCOSTOS = DCT.MODIFEXIS = 1;
        GLO.IMPPOR = rt::Decimal(12);
    }
    void TearDown() override {
        DCT.MODIFEXIS = 0;
        GLO.IMPPOR = rt::Decimal();
        WindowStation::TearDown();
    }
    static bool read(const std::string& code) {
        return fetch(INVENTML, INV.KEYINV01, [&] { INV.CODPRO = code; });
    }
    // The serials of the product in the warehouse, in `file`.
    static int serials(const FileHandle& file, const std::string& warehouse, const std::string& product) {
        data::Record& r = file.buffer();
        return count(file, [&] { return r.text("CODIGO") == warehouse && r.text("CODPRO") == product; });
    }
    // Types one serial on a new row of the open serial list.
    static void addSerial(ScriptDriver& d, const char* entry, const std::string& serial) {
        d.accept("?Insert").type(entry, serial).press(key::ENTER);
    }
    // The new product's header, up to its first description.
    static void newProduct(ScriptDriver& d, const char* code, const char* name) {
        d.type("?INV:CODIGO", "ME")
            .type("?INV:GRUPOINV", "G")
            .type("?INV:CODPRO", code)
            .accept("?INV:CODPRO")
            .type("?INV:DESCRIP1", name);
    }
};

// A new product's serials wait in the station's work file and become its
// stock in the warehouse; they reach the stock of serials with the product.
TEST_F(StandardProduct, ANewProductsSerialsAreItsStockAndAreStoredWithIt) {
    ScriptDriver d;
    newProduct(d, "C1", "Cánula");
    d.accept("?INV:USASERIAL")
        .inspect([](const Screen& s) { EXPECT_TRUE(s.shown("?INV:GARANTIA")); })
        .chooseTab("?Tab:2")
        .inspect([](const Screen& s) {
            EXPECT_TRUE(s.shown("?Seriales2"));
            EXPECT_FALSE(s.control("?INV:EXISTENCIA2").enabled);
            EXPECT_EQ(s.value("?LOC:DESALM2"), "Depósito");
            EXPECT_EQ(s.value("?LOC:DESALM3"), "Desconocido");
        })
        .accept("?Seriales2");
    for (const char* serial : {"S-1", "S-2", "S-3"}) addSerial(d, "?EIP:TSE:SERIAL", serial);
    d.accept("?Insert")
        .type("?EIP:TSE:SERIAL", "S-2")
        .press(key::ENTER)
        .answer(rt::BUTTON_OK)  // twice in one warehouse
        .press(key::ESC)
        .accept("?Insert")
        .type("?EIP:TSE:SERIAL", "")
        .press(key::ENTER)  // an empty row adds nothing
        .inspect([](const Screen& s) { EXPECT_EQ(s.value("?GLO:TOTSERIAL"), "3"); })
        .accept("?Close")
        .inspect([](const Screen& s) { EXPECT_EQ(s.value("?LOC:TOTALEXISTENCIAS").find('3'), 0u); })
        .accept("?OK")
        .answer(rt::BUTTON_OK);  // stock without a cost
    ASSERT_TRUE(run(d, Updateproductos, ui::InsertRecord));
    EXPECT_EQ(d.messages().back().text, "Este producto posee existencias y alguno de los costos esta en cero (0).");
    ASSERT_TRUE(read("C1"));
    EXPECT_EQ(INV.EXISTENCIA2.get(), rt::Decimal(3));
    EXPECT_EQ(INV.USASERIAL.get(), 1);
    EXPECT_EQ(serials(SERIALES, "02", "C1"), 3);
    EXPECT_EQ(count(TEMPSERIALESPRO, [] { return true; }), 0);
}

// The tax percentage is a drop list of "0.00" and the station's three rates,
// in their order; the one taken from it is stored.
TEST_F(StandardProduct, TheTaxPercentageOffersTheStationsRates) {
    writeSuite("RutaDatos=" + datos + "\nIVAA=12\nIVAB=8\nIVAC=25\n");
    ScriptDriver d;
    newProduct(d, "T1", "Tijera");
    d.chooseTab("?Tab:2")
        .inspect([](const Screen& s) {
            const ui::ControlState& tax = s.control("?INV:IMPPOR");
            EXPECT_EQ(tax.type, ui::ControlType::DropCombo);
            EXPECT_EQ(tax.items, (std::vector<std::string>{"0.00", "12.00", "8.00", "25.00"}));
            EXPECT_EQ(tax.value, "12.00");
        })
        .type("?INV:IMPPOR", "8.00")
        .accept("?OK");
    ASSERT_TRUE(run(d, Updateproductos, ui::InsertRecord));
    ASSERT_TRUE(read("T1")) << d.account();
    EXPECT_EQ(INV.IMPPOR.get(), rt::Decimal(8));
}

// A run of serials into a warehouse's stock goes whole or not at all: a
// serial the store refuses is told and none of the run stays; one the stock
// already holds is skipped.
TEST_F(StandardProduct, ARunIntoStockWithARefusedSerialLeavesNone) {
    DCT.CODPRO = "A1";
    DCT.CODIGO = "01";
    put(SERIALES, [] {
        SER.CODIGO = "01";
        SER.CODPRO = "A1";
        SER.SERIAL = "S1";
    });
    const auto generate = [](ScriptDriver& d) -> ScriptDriver& {
        return d.type("?LOC:SERIALINI", "S1").type("?LOC:CANTIDAD", "3").accept("?OK").answer(rt::BUTTON_YES);
    };
    {
        ui::test::Refusal refusal(SERIALES.file(), {data::fileop::Add},
                                  [] { return rt::clip(SER.SERIAL.get()) == "S3"; });
        ScriptDriver d;
        generate(d).answer(rt::BUTTON_OK);
        ASSERT_TRUE(run(d, DatosSeriesInventarioR_Frm));
        ASSERT_EQ(d.messages().size(), 2u);
        EXPECT_EQ(d.messages()[1].text.rfind("El serial S3 no se guardó: la serie no se generó. Error: ", 0), 0u)
            << d.messages()[1].text;
        EXPECT_EQ(serials(SERIALES, "01", "A1"), 1);
    }
    ScriptDriver d;
    generate(d);
    ASSERT_TRUE(run(d, DatosSeriesInventarioR_Frm));
    EXPECT_EQ(d.messages().size(), 1u);
    EXPECT_EQ(serials(SERIALES, "01", "A1"), 3);
}

// A serial the stock already holds under the new code fails the save: no
// product, no serial, and the work file keeps what was typed.
TEST_F(StandardProduct, ASerialThatCannotBeStoredLeavesNothing) {
    put(SERIALES, [] {
        SER.CODIGO = "01";
        SER.CODPRO = "C2";
        SER.SERIAL = "X";
    });
    put(TEMPSERIALESPRO, [] {
        TSE.CODIGO = "01";
        TSE.CODPRO = "C2";
        TSE.SERIAL = "Y";
    });
    put(TEMPSERIALESPRO, [] {
        TSE.CODIGO = "01";
        TSE.CODPRO = "C2";
        TSE.SERIAL = "X";
    });
    INVENTML.access().PrimeRecord();
    INV.CODPRO = "C2";
    INV.CODIGO = "ME";
    INV.DESCRIP1 = "Catéter";
    ProductExtras extras;
    extras.serialsOf = "C2";
    EXPECT_NE(addProduct(extras), 0);
    EXPECT_FALSE(read("C2"));
    EXPECT_EQ(serials(SERIALES, "01", "C2"), 1);
    EXPECT_EQ(serials(TEMPSERIALESPRO, "01", "C2"), 2);
}

TEST_F(StandardProduct, TheStoredProductsListKeepsOneSerialPerWarehouse) {
    put(SERIALES, [] {
        SER.CODIGO = "01";
        SER.CODPRO = "A1";
        SER.SERIAL = "K-1";
    });
    DCT.CODIGO = "02";
    DCT.CODPRO = "A1";
    ScriptDriver d;
    d.inspect([](const Screen& s) { EXPECT_EQ(s.value("?GLO:TOTSERIAL"), "0"); });
    addSerial(d, "?EIP:SER:SERIAL", "K-1");  // the same serial in another warehouse
    addSerial(d, "?EIP:SER:SERIAL", "K-2");
    d.inspect([](const Screen& s) { EXPECT_EQ(column(s, "?Browse:1", 0), (Strings{"K-1", "K-2"})); }).accept("?Close");
    ASSERT_TRUE(run(d, Seriales_Frm));
    EXPECT_EQ(MGLO.TOTSERIAL, 2);
    EXPECT_EQ(serials(SERIALES, "02", "A1"), 2);

    ScriptDriver view;
    view.inspect([](const Screen& s) {
            EXPECT_FALSE(s.shown("?Insert"));
            EXPECT_FALSE(s.shown("?Delete"));
        })
        .accept("?Close");
    ASSERT_TRUE(run(view, Seriales_Frm, ui::ViewRecord));
}

// F3 on either serial list opens its series form; the run generated shows
// on the list at once, which keeps the focus.
TEST_F(StandardProduct, F3OnTheSerialListsGeneratesASeries) {
    const struct {
        void (*procedure)();
        const char* form;
        const FileHandle* file;
    } lists[] = {{SerialesTMP_Frm, "DatosSeriesInventario_Frm", &TEMPSERIALESPRO},
                 {Seriales_Frm, "DatosSeriesInventarioR_Frm", &SERIALES}};
    DCT.CODIGO = "02";
    DCT.CODPRO = "A1";
    for (const auto& l : lists) {
        SCOPED_TRACE(l.form);
        ScriptDriver d;
        d.focus("?Browse:1")
            .press(key::F3)
            .expectWindow(l.form)
            .type("?LOC:SERIALINI", "G-01")
            .type("?LOC:CANTIDAD", "2")
            .accept("?OK")
            .answer(rt::BUTTON_YES)
            .inspect([](const Screen& s) {
                EXPECT_EQ(column(s, "?Browse:1", 0), (Strings{"G-01", "G-02"}));
                EXPECT_EQ(s.focusName(), "?Browse:1");
            })
            .accept("?Close");
        ASSERT_TRUE(run(d, l.procedure));
        EXPECT_EQ(serials(*l.file, "02", "A1"), 2);
        EXPECT_EQ(MGLO.TOTSERIAL, 2);
    }
}

TEST_F(StandardProduct, FlagsRefuseAGenericKitAndRightsLockTheStock) {
    ScriptDriver d;
    newProduct(d, "?K", "?Kit genérico");
    d.accept("?INV:PROCOMPUESTO")
        .answer(rt::BUTTON_OK)
        .inspect([](const Screen& s) {
            EXPECT_EQ(s.value("?INV:PROCOMPUESTO"), "0");
            EXPECT_EQ(s.focusName(), "?INV:DESCRIP1");
        })
        .accept("?INV:PVPPORESCALA")
        .inspect([](const Screen& s) { EXPECT_TRUE(s.shown("?GROUP7")); })
        .accept("?Cancel")
        .answer(rt::BUTTON_YES);  // "Se perderán los cambios!"
    ASSERT_TRUE(run(d, Updateproductos, ui::InsertRecord));
    ASSERT_FALSE(d.messages().empty());
    EXPECT_EQ(d.messages()[0].text, "Un kit o producto compuesto no puede ser generico.");

    DCT.MODIFEXIS = 0;
    ScriptDriver locked;
    locked
        .inspect([](const Screen& s) {
            for (const char* f : {"?INV:EXISTENCIA", "?INV:EXISTENCIA5"}) EXPECT_FALSE(s.control(f).enabled) << f;
        })
        .accept("?Cancel");
    ASSERT_TRUE(read("A1"));
    ASSERT_TRUE(run(locked, Updateproductos, ui::ChangeRecord));
}

// Leaving the standard form with a product typed asks first, by Esc from the
// first field as by "&Cancelar"; No keeps it open, and a form left untouched
// closes without a question.
TEST_F(StandardProduct, LeavingATypedProductAsksFirst) {
    ScriptDriver d;
    newProduct(d, "Q1", "Por guardar");
    d.focus("?INV:CODIGO")
        .press(ui::key::ESC)
        .answer(rt::BUTTON_NO)
        .inspect([](const Screen& s) {
            EXPECT_EQ(s.focusName(), "?INV:CODIGO");
            EXPECT_EQ(s.value("?INV:DESCRIP1"), "Por guardar");
        })
        .accept("?Cancel")
        .answer(rt::BUTTON_YES);
    ASSERT_TRUE(run(d, Updateproductos, ui::InsertRecord));
    ASSERT_EQ(d.messages().size(), 2u);
    for (const auto& m : d.messages()) {
        EXPECT_EQ(m.title, "Se perderán los cambios!");
        EXPECT_EQ(m.text, "¿Seguro que desea cancelar?");
    }
    EXPECT_FALSE(read("Q1"));

    ScriptDriver untouched;
    untouched.accept("?Cancel");
    ASSERT_TRUE(run(untouched, Updateproductos, ui::InsertRecord));
    EXPECT_TRUE(untouched.messages().empty());
}

// A pair stored from the product form: the other product lists this one
// too, once, however often the pair is accepted.
TEST_F(StandardProduct, APairAndItsReciprocalAreStoredTogetherOnce) {
    ScriptDriver d;
    d.chooseTab("?Tab:4")
        .accept("?Insert:4")
        .type("?OTRO", "B1")
        .accept("?OTRO")
        .inspect([](const Screen& s) { EXPECT_EQ(s.value("?AIN:DESCRIP1"), "Buscapina"); })
        .accept("?OK")
        .inspect([](const Screen& s) { EXPECT_EQ(column(s, "?Browse:4", 1), (Strings{"Buscapina"})); })
        .choose("?Browse:4", 1)
        .accept("?Change:4")
        .accept("?OK")
        .accept("?Cancel");
    ASSERT_TRUE(read("A1"));
    ASSERT_TRUE(run(d, Updateproductos, ui::ChangeRecord));
    EXPECT_EQ(count(PRODREEMPLAZOS, [] { return PRR.CODPRO.get() == "A1" && PRR.CODREEMPLAZO.get() == "B1"; }), 1);
    EXPECT_EQ(count(PRODREEMPLAZOS, [] { return PRR.CODPRO.get() == "B1" && PRR.CODREEMPLAZO.get() == "A1"; }), 1);
}

// In either pair form: F2 in the other product's code opens the lookup,
// Enter moves on without saving, and Ctrl+H brings back the code last saved.
TEST_F(StandardProduct, ThePairFormsCodeTakesF2EnterAndCtrlH) {
    using Procedure = void (*)();
    for (const auto& [form, file] : {std::pair<Procedure, const FileHandle*>{Update_Reemplazo_INV, &PRODREEMPLAZOS},
                                     {Update_Equivalencias_INV, &PRODEQUIVALENCIAS}}) {
        SCOPED_TRACE(file == &PRODREEMPLAZOS ? "reemplazos" : "equivalencias");
        DCT.CODORG = "A1";
        ScriptDriver f2;
        f2.focus("?OTRO")
            .press(ui::key::F2)
            .expectWindow("SeleccInventario_REM_EQU")
            .close()
            .inspect([](const Screen& s) { EXPECT_EQ(s.focusName(), "?OTRO"); })
            .accept("?Cancel");
        ASSERT_TRUE(run(f2, form, ui::InsertRecord));

        ScriptDriver enter;
        enter.type("?OTRO", "B1")
            .focus("?OTRO")
            .press(ui::key::ENTER)
            .expectWindow(file == &PRODREEMPLAZOS ? "Update_Reemplazo_INV" : "Update_Equivalencias_INV")
            .inspect([](const Screen& s) {
                EXPECT_EQ(s.focusName(), "?OK");
                EXPECT_EQ(s.value("?AIN:DESCRIP1"), "Buscapina");
            })
            .accept("?OK");
        ASSERT_TRUE(run(enter, form, ui::InsertRecord));
        EXPECT_EQ(count(*file), 2);  // the pair and its reciprocal

        ScriptDriver recall;
        recall.focus("?OTRO")
            .press(ui::key::ctrl('H'))
            .inspect([](const Screen& s) { EXPECT_EQ(s.value("?OTRO"), "B1"); })
            .accept("?Cancel")
            .answer(rt::BUTTON_YES);  // what Ctrl+H brought is typed data
        ASSERT_TRUE(run(recall, form, ui::InsertRecord));
        EXPECT_EQ(count(*file), 2);
    }
}

// Applying the department's attributes adds the missing ones with their
// defaults and leaves the values the product has.
TEST_F(StandardProduct, ApplyingAttributesAddsOnlyTheMissingOnes) {
    put(TABDETALLE, [] {
        DTA.CODORGH = "COL";
        DTA.CODORGD = "R";
        DTA.DESCRIP = "Rojo";
    });
    struct Def {
        int id;
        const char* type;
        const char* table;
        const char* value;
    };
    for (const Def& a :
         {Def{1, "N", "", "1500"}, Def{2, "T", "COL", "R"}, Def{3, "F", "", "25122026"}, Def{4, "A", "", "libre"}})
        put(ATRIBUTOS, [&] {
            ATR.CODIGO = "ME";
            ATR.ID = a.id;
            ATR.TIPO = a.type;
            ATR.ETIQUETA = a.type;
            ATR.CODORGH = a.table;
            ATR.VALDEFECTO1 = a.value;
        });
    put(ATRIBUTOSXPRODUCTO, [] {
        PCA.CODPRO = "A1";
        PCA.ID = 1;
        PCA.VALOR = "propio";
    });
    ASSERT_EQ(applyAttributes("A1", "ME"), 0);
    const std::pair<int, const char*> expected[] = {{1, "propio"}, {2, "Rojo"}, {3, "25/12/2026"}, {4, "libre"}};
    for (auto [id, value] : expected) {
        ASSERT_TRUE(fetch(ATRIBUTOSXPRODUCTO, PCA.KEYPCA01, [&] {
            PCA.CODPRO = "A1";
            PCA.ID = id;
        })) << id;
        EXPECT_EQ(PCA.VALOR.get(), value) << id;
    }
    EXPECT_EQ(PCA.CODORGD.get(), "");
}

// Only the supplier invoices of the product, oldest first.
TEST_F(StandardProduct, ThePurchaseHistoryListsTheSupplierInvoicesOfTheProduct) {
    put(PROCLIML, [] {
        PRO.TIPREG = 0;
        PRO.CODIGO = "P1";
        PRO.NOMBRE = "Droguería Central";
    });
    struct Line {
        const char* product;
        int tipreg;
        const char* type;
        int date;
        const char* stamp;
        const char* quantity;
    };
    const Line lines[] = {{"A1", 0, "FAC", 80000, "2", "5"},
                          {"A1", 0, "FAC", 70000, "1", "3"},
                          {"A1", 1, "FAC", 75000, "3", "9"},
                          {"A1", 0, "NE", 76000, "4", "7"},
                          {"B1", 0, "FAC", 77000, "5", "1"}};
    for (const Line& l : lines)
        put(DETMOVML, [&] {
            DET.CONTROL = l.stamp;
            DET.CODPRO = l.product;
            DET.TIPREG = l.tipreg;
            DET.TIPTRAN = l.type;
            DET.FECEMIS = l.date;
            DET.FECHORA = l.stamp;
            DET.CODIGO = "P1";
            DET.CANTIDAD = rt::Value(rt::Decimal::parse(l.quantity));
        });
    ScriptDriver d;
    d.choose("?Browse:1", 1)
        .accept("?Compras")
        .inspect([](const Screen& s) {
            EXPECT_EQ(column(s, "?Browse:1", 3), (Strings{"3.00", "5.00"}));
            EXPECT_EQ(column(s, "?Browse:1", 2), (Strings{"Droguería Central", "Droguería Central"}));
        })
        .accept("?Close")
        .accept("?Close");
    ASSERT_TRUE(run(d, Inventario_Brw));
}

TEST_F(StandardProduct, TheListShowsServicesButChangesOnlyProducts) {
    ScriptDriver d;
    d.inspect([](const Screen& s) {
         EXPECT_EQ(column(s, "?Browse:1", 0), (Strings{"A1", "B1", "S1"}));
         EXPECT_FALSE(s.shown("?CambiarCodigo"));
     })
        .choose("?Browse:1", 3)
        .accept("?Change")
        .answer(rt::BUTTON_OK)
        .choose("?Browse:1", 1)
        .accept("?Change")
        .type("?INV:DESCRIP2", "500 mg")
        .accept("?OK")
        .accept("?Close");
    ASSERT_TRUE(run(d, Inventario_Brw));
    ASSERT_EQ(d.messages().size(), 1u);
    EXPECT_EQ(d.messages()[0].text,
              "El registro seleccionado es un servicio. No puede ser modificado a través de este proceso");
    ASSERT_TRUE(read("A1"));
    EXPECT_EQ(INV.DESCRIP2.get(), "500 mg");
}

// The second-currency button shows the prices and the prices with tax the
// form holds (an exempt product's are its prices); without a second currency it is not
// there. Ctrl+Shift+F runs the pad with its fixed argument and waits for it.
TEST_F(StandardProduct, TheSecondCurrencyShowsThePricesTheFormHolds) {
    DCT.NOMBREMONEDA = "Dólares  ";
    DCT.FACTORCONVERSION = rt::Decimal(2);
    DCT.MULTIPLICA_DIVIDE = "*";
    const std::string pad = program + "/bcpad", said = root + "/pad.txt";
    std::ofstream(pad) << "#!/bin/sh\necho \"$1\" > " << said << "\n";
    const core::testing::FrameLauncher launcher;
    std::filesystem::permissions(pad, std::filesystem::perms::owner_all);
    struct Case {
        const char* code;
        int exempt;
        const char* withTax;
        int rate;
    };
    for (const Case& c : {Case{"M1", 0, "22.40", 12}, Case{"M2", 1, "20.00", 0}}) {
        SCOPED_TRACE(c.code);
        put(INVENTML, [&] {
            INV.CODPRO = c.code;
            INV.CODIGO = "ME";
            INV.GRUPOINV = "G";
            INV.DESCRIP1 = "Jeringa";
            INV.PRECIO1 = rt::Value(rt::Decimal(10));
            INV.IMPPOR = rt::Value(rt::Decimal(12));
            INV.EXENTO = c.exempt;
        });
        DCT.RECONVERSION = 1;
        GLO.BSPRECIOIVA1 = rt::Decimal(99);
        ASSERT_TRUE(read(c.code));
        ScriptDriver d;
        d.inspect([](const Screen& s) {
             EXPECT_TRUE(s.shown("?Moneda"));
             EXPECT_EQ(s.control("?Moneda").text, "Dólares");
         })
            .accept("?Moneda")
            .inspect([&](const Screen& s) {
                EXPECT_EQ(s.value("?GLO:BSPRECIO1"), "20.00");
                EXPECT_EQ(s.value("?GLO:BSPRECIOIVA1"), c.withTax);
            })
            .accept("?Close")
            .press(core::products::kPadKey)
            .accept("?Cancel");
        ASSERT_TRUE(run(d, Updateproductos, ui::ChangeRecord));
        EXPECT_EQ(GLO.BSIMPPOR.get(), rt::Decimal(c.rate));
        std::string argument;
        std::getline(std::ifstream(said), argument);
        EXPECT_EQ(argument, "/47&205QT");
        std::filesystem::remove(said);
    }
    DCT.RECONVERSION = 0;
    ASSERT_TRUE(read("A1"));
    ScriptDriver d;
    d.inspect([](const Screen& s) { EXPECT_FALSE(s.shown("?Moneda")); }).accept("?Cancel");
    ASSERT_TRUE(run(d, Updateproductos, ui::ChangeRecord));
}

// "Precio con" is the price and its tax: an exempt product shows its price,
// and so it stays once "Exento ?" is unticked, until a rate is given.
TEST_F(StandardProduct, ThePriceWithTaxFollowsTheExemptionAndTheRate) {
    put(INVENTML, [] {
        INV.CODPRO = "E1";
        INV.CODIGO = "ME";
        INV.GRUPOINV = "G";
        INV.DESCRIP1 = "Gasa";
        INV.PRECIO1 = rt::Value(rt::Decimal(40));
        INV.IMPPOR = rt::Value(rt::Decimal(12));
        INV.EXENTO = 1;
    });
    ASSERT_TRUE(read("E1"));
    auto shows = [](const char* withTax) {
        return [withTax](const Screen& s) { EXPECT_EQ(s.value("?LOC:PRECIOIVA1"), withTax); };
    };
    ScriptDriver d;
    d.inspect(shows("40.00"))
        .chooseTab("?Tab:2")
        .accept("?INV:EXENTO")
        .inspect([](const Screen& s) { EXPECT_TRUE(s.shown("?INV:IMPPOR")); })
        .inspect(shows("40.00"))
        .type("?INV:IMPPOR", "12")
        .accept("?INV:IMPPOR")
        .inspect(shows("44.80"))
        .accept("?Cancel")
        .answer(rt::BUTTON_YES);  // what was typed goes
    ASSERT_TRUE(run(d, Updateproductos, ui::ChangeRecord));
}

// The inventory documents' lookups: goods only by code and by name, goods and
// services by reference, each warehouse's stock in its own column.
TEST_F(StandardProduct, TheDocumentLookupsListGoodsWithEachWarehousesStock) {
    for (auto [code, name, ref, kind] : {std::tuple{"R1", "Reactivo", "REF1", 0}, {"R2", "Revisión", "REF2", 1}})
        put(INVENTML, [&] {
            INV.CODPRO = code;
            INV.CODIGO = "ME";
            INV.DESCRIP1 = name;
            INV.CODREF = ref;
            INV.TIPINV = kind;
            INV.EXISTENCIA2 = rt::Value(rt::Decimal::parse("3.5"));
        });
    struct Case {
        void (*lookup)();
        std::vector<std::string> headings, first;  // the last row is the one picked
        std::size_t stock2;                        // the column of warehouse 02
        const char* picked;
    };
    const Case cases[] = {
        {SeleccInventarioCARDESEstandar_RAPIDA,
         {"Código", "Descripción", "Referencia", "Existencia 01", "Existencia 2", "Existencia 3", "Existencia 4",
          "Existencia 5"},
         {"A1", "B1", "R1"},
         4,
         "R1"},
        {SeleccInventarioCARDES_NOMBRE_RAPIDA,
         {"Descripción", "Código", "Referencia", "Existencia 01", "Existencia 02", "Existencia 03", "Existencia 04",
          "Existencia 05"},
         {"Aspirina", "Buscapina", "Reactivo"},
         4,
         "R1"},
        {SeleccInventarioCARDESEstandar_REFERENCIA_RAPIDA,
         {"Referencia", "Código", "Descripción", "Existencia 01", "Existencia 02", "Existencia 03", "Existencia 04",
          "Existencia 05"},
         {"REF1", "REF2"},
         4,
         "R2"},
    };
    for (const Case& c : cases) {
        ScriptDriver d;
        d.inspect([&](const Screen& s) {
             EXPECT_EQ(s.state().props.title, "Productos y servicios");
             std::vector<std::string> shown;
             for (const std::string& h : s.control("?List").columns)
                 if (!h.empty()) shown.push_back(h);
             EXPECT_EQ(
                 std::vector<std::string>(shown.begin(), shown.begin() + std::min(shown.size(), c.headings.size())),
                 c.headings);
             EXPECT_EQ(column(s, "?List", 0), c.first);
             const auto& rows = s.control("?List").rows;
             ASSERT_FALSE(rows.empty());
             EXPECT_EQ(rows.back().at(c.stock2), "3.500");
         })
            .choose("?List", int(c.first.size()))
            .accept("?Select");
        ASSERT_EQ(pick(d, c.lookup), int(ui::RequestCompleted));
        EXPECT_EQ(INV.CODPRO.get(), c.picked);
    }
}

// A heading clicked in a document lookup sorts it while it is open; the next
// opening lists in its own order again.
TEST_F(StandardProduct, TheDocumentLookupsKeepNoHeadingSort) {
    for (auto [code, reference] : {std::pair{"A1", "RA"}, {"B1", "RB"}}) {
        ASSERT_TRUE(read(code));
        INV.CODREF = reference;
        ASSERT_EQ(INVENTML.file().put(), 0);
    }
    for (void (*lookup)() : {SeleccInventarioCARDESEstandar_RAPIDA, SeleccInventarioCARDES_NOMBRE_RAPIDA,
                             SeleccInventarioCARDESEstandar_REFERENCIA_RAPIDA}) {
        std::vector<std::string> own, sorted, again;
        ScriptDriver d;
        d.inspect([&](const Screen& s) { own = column(s, "?List", 0); })
            .clickHeader("?List", 1)
            .clickHeader("?List", 1)
            .inspect([&](const Screen& s) { sorted = column(s, "?List", 0); })
            .accept("?Close");
        ASSERT_EQ(pick(d, lookup), int(ui::RequestCancelled));
        ScriptDriver next;
        next.inspect([&](const Screen& s) { again = column(s, "?List", 0); }).accept("?Close");
        ASSERT_EQ(pick(next, lookup), int(ui::RequestCancelled));
        ASSERT_GT(own.size(), 1u);
        EXPECT_EQ(sorted, std::vector<std::string>(own.rbegin(), own.rend()));
        EXPECT_EQ(again, own);
    }
}

// The quick lookups' Enter: on the list, or a double click on a row, picks
// it; in the search box it locates and the window stays; on "&Salir" it leaves.
TEST_F(StandardProduct, TheQuickLookupsPickWithEnterOrADoubleClickOnly) {
    const struct {
        void (*lookup)();
        const char* typed;  // located by the search box
        std::string (*picked)();
    } lookups[] = {
        {SeleccInventarioCARDESEstandar_RAPIDA, "b", [] { return INV.CODPRO.get(); }},
        {SeleccInventarioCARDES_NOMBRE_RAPIDA, "bus", [] { return INV.CODPRO.get(); }},
        {SeleccInventarioAliasEstandarINV_RAPIDA, "b", [] { return AIN.CODPRO.get(); }},
        {SeleccInventarioCARDESEstandar_REFERENCIA_RAPIDA, "rb", [] { return INV.CODPRO.get(); }},
    };
    // References in the order of the codes, the service's too (the reference lookup lists it).
    for (auto [code, reference] : {std::pair{"A1", "RA"}, {"B1", "RB"}, {"S1", "RC"}}) {
        ASSERT_TRUE(read(code));
        INV.CODREF = reference;
        ASSERT_EQ(INVENTML.file().put(), 0);
    }
    enum Way { ListEnter, DoubleClick, SearchEnter, SalirEnter };
    for (const auto& l : lookups) {
        for (const Way way : {ListEnter, DoubleClick, SearchEnter, SalirEnter}) {
            SCOPED_TRACE(std::to_string(&l - lookups) + " way " + std::to_string(way));
            INV.clear();
            AIN.clear();
            ScriptDriver d;
            if (way == ListEnter) d.choose("?List", 2).focus("?List").press(ui::key::ENTER);
            if (way == DoubleClick) d.choose("?List", 2, true);
            if (way == SearchEnter)
                d.type("?Buscar", l.typed)
                    .focus("?Buscar")
                    .press(ui::key::ENTER)
                    .inspect([](const Screen& s) {
                        const auto& list = s.control("?List");
                        const auto& row = list.rows.at(std::size_t(list.selected - 1));
                        EXPECT_NE(std::find(row.begin(), row.end(), "B1"), row.end());
                        EXPECT_NE(s.focusName(), "?Buscar");
                    })
                    .accept("?Close");
            if (way == SalirEnter) d.focus("?Close").press(ui::key::ENTER);
            const bool picks = way == ListEnter || way == DoubleClick;
            ASSERT_EQ(pick(d, l.lookup), int(picks ? ui::RequestCompleted : ui::RequestCancelled));
            if (picks) {
                EXPECT_EQ(l.picked(), "B1");
            }
        }
    }
}

class KitsAndAttributes : public StandardProduct {
protected:
    void SetUp() override {
        StandardProduct::SetUp();
        struct Item {
            const char* code;
            const char* name;
            int kit;
            const char* cost;
            const char* price;
        };
        for (const Item& i : {Item{"CA", "Gasa", 0, "10", "15"}, Item{"KX", "Botiquín", 1, "0", "0"},
                              Item{"GX", "?Genérico", 0, "0", "0"}, Item{"K", "Kit de curas", 1, "0", "0"}})
            put(INVENTML, [&] {
                INV.CODPRO = i.code;
                INV.CODIGO = "ME";
                INV.GRUPOINV = "G";
                INV.DESCRIP1 = i.name;
                INV.PROCOMPUESTO = i.kit;
                INV.COSTOPRO = rt::Value(rt::Decimal::parse(i.cost));
                INV.PRECIO1 = rt::Value(rt::Decimal::parse(i.price));
            });
    }
    static int components(const std::string& kit) {
        return count(PROPRO, [&] { return RPP.CODPRO.get() == kit; });
    }
};

// The kit's costs and prices are the components' times their quantities;
// a kit, a generic product or a component already there is refused.
TEST_F(KitsAndAttributes, AKitTakesTheSumsOfItsComponents) {
    ScriptDriver d;
    d.accept("?Componentes")
        .accept("?Insert")
        .type("?RPP:CODPROPRO", "CA")
        .accept("?RPP:CODPROPRO")
        .type("?RPP:CANTIDAD", "2.5")
        .accept("?OK")
        .inspect([](const Screen& s) {
            EXPECT_EQ(s.value("?Costo2"), "25.00");
            EXPECT_EQ(s.value("?GLO:P1"), "37.50");
        });
    for (const char* refused : {"KX", "GX", "CA"})
        d.accept("?Insert")
            .type("?RPP:CODPROPRO", refused)
            .accept("?RPP:CODPROPRO")
            .focus("?RPP:CANTIDAD")
            .answer(rt::BUTTON_OK)
            .accept("?Cancel");
    d.accept("?Close")
        .inspect([](const Screen& s) {
            EXPECT_EQ(s.value("?INV:COSTOPRO"), "25.00");
            EXPECT_EQ(s.value("?INV:PRECIO1"), "37.50");
            EXPECT_EQ(s.value("?INV:UTILPRECIO1"), "33.33");
        })
        .accept("?OK");
    ASSERT_TRUE(read("K"));
    ASSERT_TRUE(run(d, Updateproductos, ui::ChangeRecord));
    ASSERT_EQ(d.messages().size(), 3u);
    EXPECT_EQ(d.messages()[0].text, "El producto seleccionado es compuesto.");
    EXPECT_EQ(d.messages()[1].text, "El producto seleccionado es generico.");
    EXPECT_EQ(d.messages()[2].text, "El producto seleccionado ya es componente.");
    EXPECT_EQ(components("K"), 1);
    ASSERT_TRUE(read("K"));
    EXPECT_EQ(INV.PRECIO1.get(), rt::Decimal::parse("37.50"));
}

TEST_F(KitsAndAttributes, TheComponentsOfAKitNeverSavedGoWithIt) {
    ScriptDriver d;
    newProduct(d, "K2", "Kit nuevo");
    d.accept("?INV:PROCOMPUESTO")
        .accept("?Componentes")
        .accept("?Insert")
        .type("?RPP:CODPROPRO", "CA")
        .accept("?RPP:CODPROPRO")
        .type("?RPP:CANTIDAD", "1")
        .accept("?OK")
        .inspect([](const Screen&) { EXPECT_EQ(components("K2"), 1); })
        .accept("?Close")
        .accept("?Cancel")
        .answer(rt::BUTTON_YES);  // "Se perderán los cambios!"
    ASSERT_TRUE(run(d, Updateproductos, ui::InsertRecord));
    EXPECT_FALSE(read("K2"));
    EXPECT_EQ(components("K2"), 0);
}

// The component lookup's "&Buscar": the text is a pattern over the whole
// field, case ignored, and the rows come in the searched field's order on the
// first tab; with no field chosen the rows stay as they were.
TEST_F(KitsAndAttributes, TheAliasLookupSearchesAWholeFieldByPattern) {
    struct Case {
        const char* tab;
        const char* mode;  // nullptr: no field chosen
        const char* text;
        std::vector<std::string> codes;
    };
    const Case cases[] = {
        {"?Tab1", "?LOC:MODO:C", "ca", {"CA"}},
        {"?Tab1", "?LOC:MODO:C", "k*", {"K", "KX"}},
        {"?Tab1", "?LOC:MODO:D", "*A*", {"A1", "B1", "S1", "CA", "K"}},  // by description
        {"?Tab2", "?LOC:MODO:D", "*pin*", {"B1"}},                       // the first tab comes forward
        {"?Tab1", nullptr, "ca", {"A1", "B1", "CA", "GX", "K", "KX", "S1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode ? c.mode : "-") + " " + c.text);
        ScriptDriver d;
        d.chooseTab(c.tab)
            .inspect([](const Screen& s) { EXPECT_FALSE(s.shown("?GLO:CAMPOINFO")); })
            .accept("?BuscarCampo");
        if (c.mode) d.accept(c.mode);
        d.type("?GLO:CAMPOINFO", c.text)
            .accept("?GLO:CAMPOINFO")
            .inspect([&](const Screen& s) {
                EXPECT_EQ(column(s, "?List", 0), c.codes);
                EXPECT_FALSE(s.shown("?GLO:CAMPOINFO"));
                EXPECT_EQ(s.focusName(), "?List");
            })
            .choose("?List", 1)
            .accept("?Select");
        ASSERT_EQ(pick(d, SeleccInventarioAliasEstandarINV), int(ui::RequestCompleted));
        EXPECT_EQ(AIN.CODPRO.get(), c.codes.front());
    }
}

// Enter in the alias lookup: on the list it selects the row, on "&Buscar"
// it opens the search, in the search text it searches, on "&Salir" it leaves,
// in the "&Buscar:" entry it moves on. The list has the focus when the lookup
// opens; F10 anywhere shows the photo.
TEST_F(KitsAndAttributes, EnterInTheAliasLookupFollowsWhereItIsPressed) {
    ScriptDriver list;
    list.inspect([](const Screen& s) { EXPECT_EQ(s.focusName(), "?List"); })
        .choose("?List", 2)
        .focus("?List")
        .press(ui::key::ENTER);
    ASSERT_EQ(pick(list, SeleccInventarioAliasEstandarINV), int(ui::RequestCompleted));
    EXPECT_EQ(AIN.CODPRO.get(), "B1");

    ScriptDriver search;
    search.focus("?BuscarCampo")
        .press(ui::key::ENTER)
        .inspect([](const Screen& s) { EXPECT_TRUE(s.shown("?GLO:CAMPOINFO")); })
        .accept("?LOC:MODO:C")
        .type("?GLO:CAMPOINFO", "ca")
        .focus("?GLO:CAMPOINFO")
        .press(ui::key::ENTER)
        .inspect([](const Screen& s) {
            EXPECT_EQ(column(s, "?List", 0), (Strings{"CA"}));
            EXPECT_EQ(s.focusName(), "?List");
        })
        .focus("?Close")
        .press(ui::key::ENTER);
    ASSERT_EQ(pick(search, SeleccInventarioAliasEstandarINV), int(ui::RequestCancelled));

    ScriptDriver locator;
    locator.type("?Buscar", "CA")
        .press(ui::key::ENTER)
        .inspect([](const Screen& s) { EXPECT_NE(s.focusName(), "?Buscar"); })
        .press(ui::key::F10)
        .expectWindow("MuestraFoto")
        .clickWindow()
        .expectWindow("SeleccInventarioAliasEstandarINV")
        .accept("?Close");
    ASSERT_EQ(pick(locator, SeleccInventarioAliasEstandarINV), int(ui::RequestCancelled));
}

// The component form picks through the alias lookup, so the kit stays in INV:,
// and the code typed stands in the lookup's search box.
TEST_F(KitsAndAttributes, TheComponentIsPickedWithoutTouchingTheKit) {
    for (auto [quick, kit] : {std::pair{0, "K"}, {1, "KX"}}) {
        SCOPED_TRACE(quick);
        DCT.RAP_VENTAS = quick;
        ASSERT_TRUE(read(kit));
        MGLO.CODPROKIT = kit;
        ScriptDriver d;
        d.type("?RPP:CODPROPRO", "gas*")
            .accept("?CallLookup")
            .inspect([](const Screen& s) {
                EXPECT_EQ(s.state().props.title, "Productos y servicios");
                EXPECT_EQ(s.value("?GLO:CAMPOINFO"), "gas*");
            })
            .accept("?BuscarCampo")
            .accept("?LOC:MODO:D")
            .accept("?GLO:CAMPOINFO")
            .inspect([](const Screen& s) { EXPECT_EQ(column(s, "?List", 0), (std::vector<std::string>{"CA"})); })
            .accept("?Select")
            .inspect([](const Screen& s) { EXPECT_EQ(s.value("?RPP:CODPROPRO"), "CA"); })
            .type("?RPP:CANTIDAD", "1")
            .accept("?OK");
        ASSERT_TRUE(run(d, UpdateProPro, ui::InsertRecord));
        EXPECT_EQ(INV.CODPRO.get(), kit);
        EXPECT_EQ(components(kit), 1);
    }
    DCT.RAP_VENTAS = 0;
}

// The component form's keys: Esc in the code closes; Esc or Up in the
// quantity close a change and step back to the code of a new component;
// Enter moves on. The components' list closes on Esc.
TEST_F(KitsAndAttributes, TheComponentFormAndListAnswerTheirKeys) {
    put(PROPRO, [] {
        RPP.CODPRO = "K";
        RPP.CODPROPRO = "CA";
        RPP.CANTIDAD = rt::Value(rt::Decimal::parse("2"));
    });
    const struct {
        int request;
        const char* typed;  // the code typed first
        const char* from;
        int key;
        const char* to;  // empty: the form closed
    } rows[] = {
        {ui::InsertRecord, "", "?RPP:CODPROPRO", key::ESC, ""},
        {ui::InsertRecord, "A1", "?RPP:CODPROPRO", key::ESC, ""},
        {ui::InsertRecord, "A1", "?RPP:CODPROPRO", key::ENTER, "?RPP:CANTIDAD"},
        {ui::InsertRecord, "A1", "?RPP:CANTIDAD", key::ESC, "?RPP:CODPROPRO"},
        {ui::InsertRecord, "A1", "?RPP:CANTIDAD", key::UP, "?RPP:CODPROPRO"},
        {ui::InsertRecord, "A1", "?RPP:CANTIDAD", key::ENTER, "?OK"},
        {ui::ChangeRecord, "", "?RPP:CANTIDAD", key::ESC, ""},
        {ui::ChangeRecord, "", "?RPP:CANTIDAD", key::UP, ""},
    };
    ASSERT_TRUE(read("K"));
    MGLO.CODPROKIT = "K";
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.request == ui::InsertRecord ? "insert " : "change ") + r.typed + " " + r.from + " " +
                     ui::keyName(r.key));
        if (r.request == ui::ChangeRecord) {
            ASSERT_TRUE(fetch(PROPRO, RPP.KEYRPP01, [] {
                RPP.CODPRO = "K";
                RPP.CODPROPRO = "CA";
            }));
        }
        const bool typed = *r.typed;
        ScriptDriver d;
        if (typed) d.type("?RPP:CODPROPRO", r.typed);
        if (std::string(r.from) == "?RPP:CANTIDAD" && r.request == ui::InsertRecord) d.focus(r.from);
        d.inspect([&r](const Screen& s) { EXPECT_EQ(s.focusName(), r.from); }).press(r.key);
        if (*r.to) d.inspect([&r](const Screen& s) { EXPECT_EQ(s.focusName(), r.to); }).accept("?Cancel");
        // Typed data is dropped only when the user says so.
        if (typed) d.answer(rt::BUTTON_YES);
        ASSERT_TRUE(run(d, UpdateProPro, r.request));
        EXPECT_EQ(components("K"), 1);
        ASSERT_EQ(d.messages().size(), typed ? 1u : 0u);
        if (typed) {
            EXPECT_EQ(d.messages()[0].text, "¿Seguro que desea cancelar?");
        }
    }

    ScriptDriver list;
    list.focus("?Browse:1").press(key::ESC);
    ASSERT_TRUE(run(list, ProPro_Brw));
    EXPECT_EQ(list.windowsOpened().size(), 1u);
}

// The component lookup opens on the code typed: a code not on file, the
// button or F2 all highlight the first code at or after it (a pattern up to
// its first wildcard), in the full and the quick lookup alike.
TEST_F(KitsAndAttributes, TheAliasLookupOpensAtTheCodeTyped) {
    struct Case {
        const char* typed;
        const char* how;  // "accept", "button" or "F2"
        const char* highlighted;
    };
    const Case cases[] = {
        {"c", "accept", "CA"},   // not on file: the lookup opens by itself
        {"BZ", "accept", "CA"},  // between two codes: the next one
        {"ZZ", "accept", "S1"},  // past the last: the last
        {"a*", "button", "A1"}, {"b?", "F2", "B1"}, {"", "button", "A1"},
    };
    for (int quick : {0, 1})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(quick) + " " + c.typed + " " + c.how);
            DCT.RAP_VENTAS = quick;
            MGLO.CODPROKIT = "K";
            ScriptDriver d;
            d.type("?RPP:CODPROPRO", c.typed);
            if (std::string(c.how) == "accept")
                d.accept("?RPP:CODPROPRO");
            else if (std::string(c.how) == "button")
                d.accept("?CallLookup");
            else
                d.press(key::F2);
            d.expectWindow(quick ? "SeleccInventarioAliasEstandarINV_RAPIDA" : "SeleccInventarioAliasEstandarINV")
                .inspect([&](const Screen& s) {
                    const auto& list = s.control("?List");
                    ASSERT_GE(list.selected, 1);
                    EXPECT_EQ(list.rows.at(std::size_t(list.selected - 1)).at(0), c.highlighted);
                    EXPECT_EQ(s.value("?GLO:CAMPOINFO"), c.typed);
                })
                .accept("?Select")
                .inspect([&](const Screen& s) { EXPECT_EQ(s.value("?RPP:CODPROPRO"), c.highlighted); })
                .accept("?Cancel")
                .answer(rt::BUTTON_YES);  // the product picked goes only after asking
            ASSERT_TRUE(run(d, UpdateProPro, ui::InsertRecord));
        }
    DCT.RAP_VENTAS = 0;
}

// A definition stored reaches every item of its department, in one pass:
// a new one with its default, a changed one sets the default again.
TEST_F(KitsAndAttributes, ADefinitionReachesEveryItemOfItsDepartment) {
    auto values = [](const char* text) {
        return count(ATRIBUTOSXPRODUCTO, [&] { return PCA.ID.get() == 1 && PCA.VALOR.get() == text; });
    };
    const int items = count(INVENTML, [] { return INV.CODIGO.get() == "ME"; });
    DEP.clear();
    ScriptDriver none;
    none.accept("?Insert").answer(rt::BUTTON_OK).accept("?Close");
    ASSERT_TRUE(run(none, Atributos_Brw));
    EXPECT_EQ(none.messages().at(0).text, "No ha seleccionado el código de " + DCT.NOMCAT1.str());

    fetch(DEPARTML, DEP.KEYDEP01, [] { DEP.CODIGO = "ME"; });
    ScriptDriver d;
    d.accept("?Insert")
        .inspect([](const Screen& s) { EXPECT_EQ(s.value("?ATR:ID"), "000001"); })
        .type("?ATR:ETIQUETA", "Peso")
        .press(ui::key::ENTER)  // moves on: the form stays
        .expectWindow("UpdateAtributos")
        .type("?ATR:VALDEFECTO1", "1234.5")
        .accept("?OK")
        .inspect([&](const Screen&) { EXPECT_EQ(values("1,234.50"), items); })
        .choose("?Browse:1", 1)
        .accept("?Change")
        .type("?ATR:VALDEFECTO1", "5")
        .accept("?OK")
        .choose("?Browse:1", 1)
        .accept("?Delete")
        .answer(rt::BUTTON_YES)
        .answer(rt::BUTTON_OK)  // the values refer to it
        .accept("?Close");
    ASSERT_TRUE(run(d, Atributos_Brw));
    EXPECT_EQ(values("5.00"), items);
    EXPECT_EQ(count(ATRIBUTOS), 1);
    fetch(PARAMEML, PAR.KEYPAR01, [] { PAR.CONTROL = 1; });
    EXPECT_EQ(PAR.NROINIATRIBUTOS.get(), 1);
}

// F2 on the definitions' list picks the department; back from the label
// closes the form and Down goes on to the search question.
TEST_F(KitsAndAttributes, TheDefinitionsKeysPickTheDepartmentAndLeaveFromTheLabel) {
    fetch(DEPARTML, DEP.KEYDEP01, [] { DEP.CODIGO = "ME"; });
    ScriptDriver list;
    list.focus("?Browse:1").press(ui::key::F2).expectWindow("SelecDepartamentos").close().accept("?Close");
    ASSERT_TRUE(run(list, Atributos_Brw));
    EXPECT_EQ(list.windowsOpened().size(), 2u);

    const struct {
        const char* typed;
        int key;
        const char* to;  // empty: the form closed
    } rows[] = {
        {"", ui::key::ESC, ""},       {"", ui::key::UP, ""},
        {"", ui::key::SHIFT_TAB, ""}, {"Peso", ui::key::DOWN, "?ATR:BUSQUEDAS"},
        {"Peso", ui::key::ESC, ""},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.typed) + " " + ui::keyName(r.key));
        ScriptDriver d;
        d.type("?ATR:ETIQUETA", r.typed).focus("?ATR:ETIQUETA").press(r.key);
        if (*r.to) d.inspect([&r](const Screen& s) { EXPECT_EQ(s.focusName(), r.to); }).accept("?Cancel");
        // Typed data is dropped only when the user says so.
        if (*r.typed) d.answer(rt::BUTTON_YES);
        ASSERT_TRUE(run(d, UpdateAtributos, ui::InsertRecord));
        EXPECT_EQ(count(ATRIBUTOS), 0);
    }
}

// Back from the value, or from the table value's code, closes the value
// form; F2 in the code opens the table's values.
TEST_F(KitsAndAttributes, TheValueFormsBackKeysCloseItAndF2ListsTheTable) {
    put(ATRIBUTOSXPRODUCTO, [] {
        PCA.CODPRO = "A1";
        PCA.ID = 1;
        PCA.TIPO = "A";
    });
    put(ATRIBUTOSXPRODUCTO, [] {
        PCA.CODPRO = "A1";
        PCA.ID = 2;
        PCA.TIPO = "T";
        PCA.CODORGH = "TAM";
    });
    const struct {
        int id;
        const char* field;
        int key;
        const char* opens;  // empty: the form closed
    } rows[] = {
        {1, "?PCA:VALOR", ui::key::ESC, ""},
        {1, "?PCA:VALOR", ui::key::UP, ""},
        {1, "?PCA:VALOR", ui::key::SHIFT_TAB, ""},
        {2, "?PCA:CODORGD", ui::key::ESC, ""},
        {2, "?PCA:CODORGD", ui::key::UP, ""},
        {2, "?PCA:CODORGD", ui::key::SHIFT_TAB, ""},
        {2, "?PCA:CODORGD", ui::key::F2, "SeleccDetalleTabla"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.field) + " " + ui::keyName(r.key));
        ASSERT_TRUE(fetch(ATRIBUTOSXPRODUCTO, PCA.KEYPCA01, [&] {
            PCA.CODPRO = "A1";
            PCA.ID = r.id;
        }));
        ScriptDriver d;
        d.focus(r.field).press(r.key);
        if (*r.opens) d.expectWindow(r.opens).close().expectWindow("UpdateAtributosxProducto").accept("?Cancel");
        ASSERT_TRUE(run(d, UpdateAtributosxProducto, ui::ChangeRecord));
        EXPECT_EQ(d.windowsOpened().size(), *r.opens ? 2u : 1u);
        EXPECT_TRUE(d.messages().empty());
    }
}

// The code shown was taken meanwhile: the kit is saved under the next one
// and its components follow it.
TEST_F(KitsAndAttributes, ANewKitsComponentsFollowTheCodeItIsSavedWith) {
    put(PROPRO, [] {
        RPP.CODPRO = "ME0000";
        RPP.CODPROPRO = "CA";
        RPP.CANTIDAD = rt::Value(rt::Decimal(2));
    });
    GLO.CODPROAU = 1;
    INVENTML.access().PrimeRecord();
    INV.CODIGO = "ME";
    INV.DESCRIP1 = "Kit";
    INV.PROCOMPUESTO = 1;
    ProductExtras extras;
    extras.componentsOf = "ME0000";
    const int rc = addProduct(extras);
    GLO.CODPROAU = 0;
    ASSERT_EQ(rc, 0);
    EXPECT_EQ(INV.CODPRO.get(), "ME0001");
    EXPECT_EQ(components("ME0001"), 1);
    EXPECT_EQ(components("ME0000"), 0);
}

// A value is kept as its kind writes it; a table value takes the entry's
// description from its own table; values are never added here.
TEST_F(KitsAndAttributes, TheValueFormKeepsEachKindAsItIsWritten) {
    for (auto [table, description] : {std::pair{"COL", "Rojo"}, {"TAM", "Grande"}})
        put(TABDETALLE, [&] {
            DTA.CODORGH = table;
            DTA.CODORGD = "01";
            DTA.DESCRIP = description;
        });
    struct Row {
        int id;
        const char* type;
        const char* table;
        const char* typed;
        const char* stored;
    };
    const Row rows[] = {{1, "N", "", "1234.5", "1,234.50"},
                        {2, "N", "", "0", ""},
                        {3, "F", "", "25122026", "25/12/2026"},
                        {4, "F", "", "25/12/2026", "25/12/2026"},
                        {5, "A", "", "libre", "libre"}};
    for (const Row& r : rows) {
        put(ATRIBUTOSXPRODUCTO, [&] {
            PCA.CODPRO = "A1";
            PCA.ID = r.id;
            PCA.TIPO = r.type;
        });
        ScriptDriver d;
        d.type("?PCA:VALOR", r.typed).accept("?OK");
        ASSERT_TRUE(run(d, UpdateAtributosxProducto, ui::ChangeRecord)) << r.id;
        ASSERT_TRUE(fetch(ATRIBUTOSXPRODUCTO, PCA.KEYPCA01, [&] {
            PCA.CODPRO = "A1";
            PCA.ID = r.id;
        }));
        EXPECT_EQ(PCA.VALOR.get(), r.stored) << r.id;
    }
    put(ATRIBUTOSXPRODUCTO, [] {
        PCA.CODPRO = "A1";
        PCA.ID = 9;
        PCA.TIPO = "T";
        PCA.CODORGH = "TAM";
    });
    ScriptDriver table;
    table.inspect([](const Screen& s) { EXPECT_FALSE(s.control("?PCA:VALOR").enabled); })
        .accept("?OK")
        .answer(rt::BUTTON_OK)
        .type("?PCA:CODORGD", "01")
        .accept("?PCA:CODORGD")
        .accept("?OK");
    ASSERT_TRUE(run(table, UpdateAtributosxProducto, ui::ChangeRecord));
    EXPECT_EQ(table.messages().at(0).text, "No ha indicado el código de la tabla asociada.");
    ASSERT_TRUE(fetch(ATRIBUTOSXPRODUCTO, PCA.KEYPCA01, [] {
        PCA.CODPRO = "A1";
        PCA.ID = 9;
    }));
    EXPECT_EQ(PCA.VALOR.get(), "Grande");

    ScriptDriver insert;
    insert.answer(rt::BUTTON_OK);
    ASSERT_TRUE(run(insert, UpdateAtributosxProducto, ui::InsertRecord));
    EXPECT_EQ(count(ATRIBUTOSXPRODUCTO, [] { return true; }), 6);
}

// Description 1 names the product that already has it (not the product being
// changed); a code another station stored after it was accepted here is
// refused in its department when description 1 is reached.
TEST_F(StandardProduct, TheFormNamesTheProductWithTheSameDescriptionAndKeepsCodesOnePerDepartment) {
    const std::string same = "Ya existe una descripción igual en el inventario.|Identificada con el código : ";
    ScriptDriver d;
    d.type("?INV:CODIGO", "ME")
        .type("?INV:GRUPOINV", "G")
        .type("?INV:CODPRO", "T1")
        .accept("?INV:CODPRO")
        .inspect([](const Screen&) {
            INVALIAS.buffer().clear();
            AIN.CODPRO = "T1";
            AIN.CODIGO = "ME";
            AIN.DESCRIP1 = "Otra estación";
            ASSERT_EQ(INVALIAS.file().add(), 0);
        })
        .focus("?INV:DESCRIP1")
        .answer(rt::BUTTON_OK)
        .inspect([](const Screen& s) { EXPECT_EQ(s.focusName(), "?INV:CODIGO"); })
        .type("?INV:CODPRO", "C9")
        .accept("?INV:CODPRO")
        .type("?INV:DESCRIP1", "Aspirina")
        .accept("?INV:DESCRIP1")
        .answer(rt::BUTTON_OK)
        .accept("?Cancel")
        .answer(rt::BUTTON_YES);  // "Se perderán los cambios!"
    ASSERT_TRUE(run(d, Updateproductos, ui::InsertRecord));
    ASSERT_EQ(d.messages().size(), 3u);
    EXPECT_EQ(d.messages()[0].text, "El producto ya existe para el departamento");
    EXPECT_EQ(d.messages()[0].title, "Mensaje de Advertencia");
    EXPECT_EQ(d.messages()[1].text, same + "A1");
    EXPECT_FALSE(read("C9"));

    // The other forms that take a typed code: the gym's keeps the focus on the code.
    struct Taken {
        void (*form)();
        const char* code;
        const char* department;  // typed, or the form's own
        const char* focus;
    };
    for (const Taken& t : {Taken{Updateproductos_Medico, "T2", "ME", "?INV:CODIGO"},
                           Taken{UpdateInventarioCompra, "T3", "ME", "?INV:CODIGO"},
                           Taken{Updateproductos_GYM, "T4", nullptr, "?INV:CODPRO"}}) {
        SCOPED_TRACE(t.code);
        const std::string code = t.code;
        INVENTML.buffer().clear();
        ScriptDriver f;
        if (t.department) f.type("?INV:CODIGO", t.department).type("?INV:GRUPOINV", "G");
        f.type("?INV:CODPRO", code)
            .accept("?INV:CODPRO")
            .inspect([&](const Screen&) {
                INVALIAS.buffer().clear();
                AIN.CODPRO = code;
                AIN.CODIGO = t.department ? t.department : "UNICO";
                ASSERT_EQ(INVALIAS.file().add(), 0);
            })
            .focus("?INV:DESCRIP1")
            .answer(rt::BUTTON_OK)
            .inspect([&](const Screen& s) { EXPECT_EQ(s.focusName(), t.focus); })
            .accept("?Cancel")
            .answer(rt::BUTTON_YES);  // "¿Seguro que desea cancelar?"
        ASSERT_TRUE(run(f, t.form, ui::InsertRecord));
        ASSERT_EQ(f.messages().size(), 2u);
        EXPECT_EQ(f.messages()[0].text, "El producto ya existe para el departamento");
    }

    struct Case {
        void (*form)();
        int request;
        const char* description;
        const char* warning;  // nullptr: none
    };
    const Case cases[] = {
        {Updateproductos, ui::ChangeRecord, "Aspirina", nullptr},  // its own
        {Updateproductos, ui::ChangeRecord, "BUSCAPINA", "B1"},
        {Updateproductos_Medico, ui::InsertRecord, "Buscapina", "B1"},
        {Updateproductos_GYM, ui::InsertRecord, "Aspirina", "A1"},
        {Updateproductos_GYM, ui::ChangeRecord, "Buscapina", nullptr},  // only new ones
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        INVENTML.buffer().clear();
        if (c.request == ui::ChangeRecord) {
            ASSERT_TRUE(read("A1"));
        }
        ScriptDriver f;
        if (c.request == ui::InsertRecord) {
            if (c.form != Updateproductos_GYM) f.type("?INV:CODIGO", "ME").type("?INV:GRUPOINV", "G");
            f.type("?INV:CODPRO", "N1").accept("?INV:CODPRO");
        }
        f.type("?INV:DESCRIP1", c.description).accept("?INV:DESCRIP1");
        if (c.warning) f.answer(rt::BUTTON_OK);
        f.inspect([](const Screen& s) { EXPECT_EQ(s.focusName(), "?INV:DESCRIP1"); }).accept("?Cancel");
        // Every form asks before it drops what was typed: all but the product's own name typed again.
        const bool asks = c.request == ui::InsertRecord || std::string(c.description) != "Aspirina";
        if (asks) f.answer(rt::BUTTON_YES);
        ASSERT_TRUE(run(f, c.form, c.request));
        ASSERT_EQ(f.messages().size(), std::size_t(c.warning ? 1 : 0) + (asks ? 1 : 0));
        if (c.warning) {
            EXPECT_EQ(f.messages()[0].text, same + c.warning);
        }
        if (asks) {
            EXPECT_EQ(f.messages().back().text, "¿Seguro que desea cancelar?");
        }
    }
}

// A reversed price scale is cleared and keyed again, whether the focus
// reaches "&Aceptar" or it is clicked; nothing is stored meanwhile. The
// medical edition's form checks its scales alike.
TEST_F(StandardProduct, AReversedScaleIsClearedWithItsFocusBack) {
    using Form = void (*)();
    for (auto [form, clicked] : {std::pair<Form, bool>{Updateproductos, false},
                                 {Updateproductos, true},
                                 {Updateproductos_Medico, false},
                                 {Updateproductos_Medico, true}}) {
        SCOPED_TRACE(clicked);
        ScriptDriver d;
        newProduct(d, "E1", "Escala");
        d.accept("?INV:PVPPORESCALA")
            .type("?INV:DESCALA1", "1")
            .type("?INV:HESCALA1", "9")
            .type("?INV:DESCALA2", "10")
            .type("?INV:HESCALA2", "5");
        clicked ? d.accept("?OK") : d.focus("?OK");
        d.answer(rt::BUTTON_OK)
            .inspect([](const Screen& s) {
                EXPECT_EQ(s.focusName(), "?INV:DESCALA2");
                EXPECT_EQ(rt::trim(s.value("?INV:DESCALA2")), "0");
                EXPECT_EQ(rt::trim(s.value("?INV:HESCALA2")), "0");
                EXPECT_EQ(rt::trim(s.value("?INV:HESCALA1")), "9");
            })
            .accept("?Cancel")
            .answer(rt::BUTTON_YES);  // "Se perderán los cambios!"
        ASSERT_TRUE(run(d, form, ui::InsertRecord));
        ASSERT_EQ(d.messages().size(), 2u);
        EXPECT_EQ(d.messages()[0].text, "Error en definición de escala 2");
        EXPECT_EQ(d.messages()[0].title, "Mensaje de Advertencia");
        EXPECT_FALSE(read("E1"));
    }
}

// "&Aceptar" warns of a negative stock and of a stock without a cost; the
// product is stored all the same.
TEST_F(StandardProduct, TheSaveWarnsOfNegativeStockAndOfStockWithoutACost) {
    const char* negative = "Este producto posee existencias en negativo.";
    const char* noCost = "Este producto posee existencias y alguno de los costos esta en cero (0).";
    struct Case {
        void (*form)();
        const char* stock2;
        int cost;
        std::vector<std::string> warnings;
    };
    const Case cases[] = {
        {Updateproductos, "-2", 5, {negative}},         {Updateproductos, "4", 0, {noCost}},
        {Updateproductos, "-2", 0, {negative, noCost}}, {Updateproductos, "4", 5, {}},
        {Updateproductos_Medico, "4", 0, {noCost}},     {Updateproductos_GYM, "-1", 0, {negative, noCost}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stock2) + " " + std::to_string(c.cost));
        ASSERT_TRUE(read("A1"));
        INV.EXISTENCIA2 = rt::Value(rt::Decimal::parse(c.stock2));
        for (auto* cost : {&INV.COSTOACT, &INV.COSTOANT, &INV.COSTOPRO}) *cost = rt::Value(rt::Decimal(c.cost));
        INV.DESCRIP2 = "";
        ASSERT_EQ(INVENTML.file().put(), 0);
        ScriptDriver d;
        d.type("?INV:DESCRIP2", "100 mg").accept("?OK");
        for (std::size_t i = 0; i < c.warnings.size(); ++i) d.answer(rt::BUTTON_OK);
        ASSERT_TRUE(run(d, c.form, ui::ChangeRecord));
        std::vector<std::string> shown;
        for (const auto& m : d.messages()) shown.push_back(m.text);
        EXPECT_EQ(shown, c.warnings);
        ASSERT_TRUE(read("A1"));
        EXPECT_EQ(INV.DESCRIP2.get(), "100 mg");
    }
}

// A provider's commission is a percentage or an amount: a product holding
// both is refused once with both cleared; a bar code that carries no measure
// leaves the product measured by quantity.
TEST_F(StandardProduct, TheSaveTakesAProvidersCommissionAsPercentOrAmountAndAQuantityMeasure) {
    ASSERT_TRUE(read("A1"));
    INV.USASERVIDOR = 1;
    INV.PORCOMISION = rt::Value(rt::Decimal(10));
    INV.MONTOCOMISION = rt::Value(rt::Decimal(5));
    INV.LEER_CAN_PRE = 0;
    INV.TIPOMEDIDA = "Precio";
    ASSERT_EQ(INVENTML.file().put(), 0);
    ScriptDriver d;
    d.accept("?OK")
        .answer(rt::BUTTON_OK)
        .inspect([](const Screen& s) {
            EXPECT_EQ(s.focusName(), "?INV:PORCOMISION");
            EXPECT_EQ(rt::trim(s.value("?INV:PORCOMISION")), "0.00");
            EXPECT_EQ(rt::trim(s.value("?INV:MONTOCOMISION")), "0.00");
        })
        .type("?INV:MONTOCOMISION", "7")
        .accept("?OK");
    ASSERT_TRUE(run(d, Updateproductos, ui::ChangeRecord));
    ASSERT_EQ(d.messages().size(), 1u);
    EXPECT_EQ(d.messages()[0].text, "% y monto de comisión de servidor, erroneo, debe indicar % o monto");
    EXPECT_EQ(d.messages()[0].title, "Mensaje de Error");
    ASSERT_TRUE(read("A1"));
    EXPECT_TRUE(INV.PORCOMISION.get().isZero());
    EXPECT_EQ(INV.MONTOCOMISION.get(), rt::Decimal(7));
    EXPECT_EQ(rt::clip(INV.TIPOMEDIDA.get()), "Cantidad");
}

using GymProduct = StandardProduct;

TEST_F(GymProduct, TheGymListKeepsToProductsAndANewOneTakesTheOnlyDepartment) {
    ScriptDriver d;
    d.inspect([](const Screen& s) {
         EXPECT_EQ(s.state().props.title, "Productos y servicios");
         EXPECT_EQ(column(s, "?Browse:1", 0), (Strings{"Aspirina", "Buscapina"}));
         for (const char* absent : {"?Copiar", "?CambiarCodigo", "?Informacion"}) {
             EXPECT_FALSE(has(s, absent)) << absent;
         }
         EXPECT_FALSE(has(s, "?INV:CODIGO"));
     })
        .accept("?Insert")
        .type("?INV:CODPRO", "G1")
        .accept("?INV:CODPRO")
        .type("?INV:DESCRIP1", "Guantes")
        .type("?INV:PRECIO1", "10")
        .accept("?INV:PRECIO1")
        .inspect([](const Screen& s) {
            EXPECT_EQ(s.value("?LOC:PRECIOIVA1"), "11.20");
            EXPECT_FALSE(s.control("?INV:EXISTENCIA").enabled);
        })
        .accept("?OK")
        .accept("?Close");
    ASSERT_TRUE(run(d, Inventario_GYM_Brw));
    ASSERT_TRUE(read("G1"));
    EXPECT_EQ(INV.CODIGO.get(), "UNICO");
    EXPECT_EQ(INV.GRUPOINV.get(), "UNICO");
    EXPECT_EQ(INV.LINEAINV.get(), "");
    EXPECT_EQ(INV.PRECIO1.get(), rt::Decimal(10));
}

// What the gym form does not show it does not keep: serial flags; the
// indications it does not show stay as they were.
TEST_F(GymProduct, AChangeDropsTheSerialFlagsAndKeepsTheIndications) {
    put(INVENTMLIN, [] {
        INVIN.CODPRO = "A1";
        INVIN.INDICACIONES = "Tomar con agua";
    });
    ASSERT_TRUE(read("A1"));
    INV.USASERIAL = 1;
    INV.GARANTIA = 1;
    ASSERT_EQ(INVENTML.file().put(), 0);
    ScriptDriver d;
    d.type("?INV:DESCRIP2", "100 mg").accept("?OK");
    ASSERT_TRUE(run(d, Updateproductos_GYM, ui::ChangeRecord));
    ASSERT_TRUE(read("A1"));
    EXPECT_EQ(INV.USASERIAL.get(), 0);
    EXPECT_EQ(INV.GARANTIA.get(), 0);
    EXPECT_EQ(INV.DESCRIP2.get(), "100 mg");
    ASSERT_TRUE(fetch(INVENTMLIN, INVIN.KEYINVIN, [] { INVIN.CODPRO = "A1"; }));
    EXPECT_EQ(INVIN.INDICACIONES.get(), "Tomar con agua");
}

using GymService = StandardProduct;

TEST_F(GymService, ANewServiceIsNumberedAndCarriesItsInstructorsCommission) {
    DCT.NROAUTOSER = 1;
    ScriptDriver d;
    d.inspect([](const Screen& s) { EXPECT_EQ(column(s, "?Browse:1", 0), (Strings{"Consulta"})); })
        .accept("?Insert")
        .inspect([](const Screen& s) {
            EXPECT_FALSE(has(s, "?INV:CODIGO"));
            EXPECT_FALSE(s.shown("?INV:PORCOMISION"));
        })
        .focus("?INV:DESCRIP1")
        .type("?INV:DESCRIP1", "Clase de spinning")
        .type("?INV:PRECIO1", "100")
        .accept("?INV:PRECIO1")
        .inspect([](const Screen& s) { EXPECT_EQ(s.value("?LOC:PRECIOIVA1"), "112.00"); })
        .accept("?INV:USASERVIDOR")
        .type("?INV:PORCOMISION", "10")
        .accept("?OK")
        .accept("?Close");
    ASSERT_TRUE(run(d, Servicios_GYM_Brw));
    DCT.NROAUTOSER = 0;
    ASSERT_TRUE(read("000001"));
    EXPECT_EQ(INV.TIPINV.get(), 1);
    EXPECT_EQ(INV.CODIGO.get(), "UNICO");
    EXPECT_EQ(INV.PORCOMISION.get(), rt::Decimal(10));
    EXPECT_EQ(INV.UTILPRECIO1.get(), rt::Decimal(100));
}

class PriceChange : public StandardProduct {
protected:
    void SetUp() override {
        StandardProduct::SetUp();
        put(DEPARTML, [] { DEP.CODIGO = "OT"; });
        for (auto [code, department, kit] : {std::tuple{"O1", "OT", 0}, {"K9", "ME", 1}})
            put(INVENTML, [&] {
                INV.CODPRO = code;
                INV.CODIGO = department;
                INV.DESCRIP1 = code;
                INV.PROCOMPUESTO = kit;
            });
        ASSERT_TRUE(read("A1"));
        INV.COSTOPRO = rt::Value(rt::Decimal(80));
        INV.IMPPOR = rt::Value(rt::Decimal(16));
        ASSERT_EQ(INVENTML.file().put(), 0);
    }
    void TearDown() override {
        MGLO = {};
        StandardProduct::TearDown();
    }
};

// Each entry keeps the other two in step with the average cost 80 and the
// tax 16: the utility is a margin on the price.
TEST_F(PriceChange, ThePricesTickedFollowEachOther) {
    MGLO.CAMBIOPRECIO = {1, 0, 0};
    struct Case {
        const char* field;
        const char* typed;
        const char* price;
        const char* utility;
        const char* withTax;
    };
    const Case cases[] = {{"?INV:UTILPRECIO1", "20", "100.00", "20.00", "116.00"},
                          {"?INV:PRECIO1", "70", "70.00", "0.00", "81.20"},
                          {"?LOC:PRECIOIVA1", "116", "100.00", "20.00", "116.00"},
                          {"?INV:UTILPRECIO1", "100", "0.00", "0.00", "0.00"}};
    ScriptDriver d;
    d.inspect([](const Screen& s) { EXPECT_FALSE(s.shown("?INV:PRECIO2")); });
    for (const Case& c : cases)
        d.type(c.field, c.typed).accept(c.field).inspect([c](const Screen& s) {
            EXPECT_EQ(s.value("?INV:PRECIO1"), c.price) << c.field << " " << c.typed;
            EXPECT_EQ(s.value("?INV:UTILPRECIO1"), c.utility) << c.field << " " << c.typed;
            EXPECT_EQ(s.value("?LOC:PRECIOIVA1"), c.withTax) << c.field << " " << c.typed;
        });
    d.type("?INV:PRECIO1", "100").accept("?INV:PRECIO1").accept("?OK");
    ASSERT_TRUE(read("A1"));
    ASSERT_TRUE(run(d, Cambiaprecio_Frm, ui::ChangeRecord));
    ASSERT_TRUE(read("A1"));
    EXPECT_EQ(INV.PRECIO1.get(), rt::Decimal(100));
    EXPECT_EQ(INV.UTILPRECIO1.get(), rt::Decimal(20));
}

TEST_F(PriceChange, TheListKeepsToTheDepartmentsProductsAndChangesThePriceTicked) {
    ScriptDriver d;
    d.type("?GLO:DEPARTAMENTO", "ME")
        .accept("?GLO:DEPARTAMENTO")
        .accept("?GLO:CAMBIOPRECIO2")
        .accept("?Mostrar")
        .inspect([](const Screen& s) {
            EXPECT_EQ(column(s, "?Browse:1", 1), (Strings{"A1", "B1"}));
        })
        .choose("?Browse:1", 1)
        .accept("?Change")
        .inspect([](const Screen& s) {
            EXPECT_FALSE(s.shown("?INV:PRECIO1"));
            EXPECT_TRUE(s.shown("?INV:PRECIO2"));
        })
        .type("?INV:PRECIO2", "160")
        .accept("?INV:PRECIO2")
        .accept("?OK")
        .accept("?Close");
    ASSERT_TRUE(run(d, Precios_Brw));
    ASSERT_TRUE(read("A1"));
    EXPECT_EQ(INV.PRECIO2.get(), rt::Decimal(160));
    EXPECT_EQ(INV.UTILPRECIO2.get(), rt::Decimal(50));
}

// In "Ajuste de precios" the back keys close the form from the first price
// shown and step back elsewhere; Down moves on.
TEST_F(PriceChange, TheChangeFormLeavesFromTheFirstPriceShown) {
    const struct {
        std::array<int, 3> ticked;
        const char* from;
        int key;
        const char* to;  // empty: the form closed
    } rows[] = {
        {{1, 1, 0}, "?INV:PRECIO1", ui::key::ESC, ""},
        {{1, 1, 0}, "?INV:PRECIO1", ui::key::UP, ""},
        {{1, 1, 0}, "?INV:PRECIO1", ui::key::SHIFT_TAB, ""},
        {{1, 1, 0}, "?INV:PRECIO1", ui::key::DOWN, "?INV:UTILPRECIO1"},
        {{1, 1, 0}, "?INV:PRECIO2", ui::key::ESC, "?LOC:PRECIOIVA1"},
        {{1, 1, 0}, "?INV:UTILPRECIO1", ui::key::UP, "?INV:PRECIO1"},
        {{0, 1, 0}, "?INV:PRECIO2", ui::key::ESC, ""},
        {{0, 0, 1}, "?INV:PRECIO3", ui::key::UP, ""},
        {{0, 1, 1}, "?INV:PRECIO3", ui::key::SHIFT_TAB, "?LOC:PRECIOIVA2"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::to_string(r.ticked[0]) + std::to_string(r.ticked[1]) + std::to_string(r.ticked[2]) + " " +
                     r.from + " " + ui::keyName(r.key));
        MGLO.CAMBIOPRECIO = {core::Byte(r.ticked[0]), core::Byte(r.ticked[1]), core::Byte(r.ticked[2])};
        ASSERT_TRUE(read("A1"));
        ScriptDriver d;
        d.focus(r.from).press(r.key);
        if (*r.to) d.inspect([&r](const Screen& s) { EXPECT_EQ(s.focusName(), r.to); }).accept("?Cancel");
        ASSERT_TRUE(run(d, Cambiaprecio_Frm, ui::ChangeRecord));
        EXPECT_TRUE(d.messages().empty());
    }
}

// The price list's keys from a department shown: the department's back keys
// close the window and F2 opens its lookup (as going on without one does), the check boxes step back to the
// order and on to the next (the last shows the list), F2 opens the search,
// whose text steps back to its option or to the list or, with Enter or Tab,
// narrows the list; Esc on the list asks before going back to the department.
TEST_F(PriceChange, TheListWindowsKeysWalkTheTicksAndTheSearch) {
    struct Row {
        const char* from;
        int key;
        const char* to;  // empty: the window closed; "=Window": that one opened
        int answer = 0;  // to "Desea finalizar la actualización?"
        const char* typed = nullptr;
        std::size_t rows = 2;         // the department's two products
        bool department = true;       // "ME" shown first
        const char* after = nullptr;  // the focus once the window opened is left, when not `from`
    };
    std::vector<Row> rows = {
        {"?GLO:DEPARTAMENTO", ui::key::F2, "=SelecDepartamentos"},
        {"?GLO:DEPARTAMENTO", ui::key::DOWN, "=SelecDepartamentos", 0, nullptr, 2, false, "?GLO:ORDEN:Radio1"},
        {"?GLO:DEPARTAMENTO", ui::key::DOWN, "?GLO:ORDEN:Radio1"},
        {"?GLO:ORDEN:Radio1", ui::key::UP, "?GLO:DEPARTAMENTO"},
        {"?GLO:ORDEN:Radio1", ui::key::DOWN, "?GLO:CAMBIOPRECIO1"},
        {"?GLO:CAMBIOPRECIO1", ui::key::DOWN, "?GLO:CAMBIOPRECIO2"},
        {"?GLO:CAMBIOPRECIO2", ui::key::ENTER, "?GLO:CAMBIOPRECIO3"},
        {"?GLO:CAMBIOPRECIO3", ui::key::ENTER, "?Browse:1"},
        {"?GLO:CAMBIOPRECIO3", ui::key::DOWN, "?Browse:1"},
        {"?Browse:1", ui::key::F2, "?Busca:C"},
        {"?Browse:1", ui::key::ESC, "?Browse:1", rt::BUTTON_NO},
        {"?Browse:1", ui::key::ESC, "?GLO:DEPARTAMENTO", rt::BUTTON_YES},
        {"?GLO:CAMBIOPRECIO1", ui::key::F2, "?Busca:C"},
        {"?GLO:CAMPOINFO", ui::key::ESC, "?Browse:1", 0, "A*"},
        {"?GLO:CAMPOINFO", ui::key::UP, "?Busca:C"},
        {"?GLO:CAMPOINFO", ui::key::ENTER, "?Browse:1", 0, "A*", 1},
        {"?GLO:CAMPOINFO", ui::key::TAB, "?Browse:1", 0, "A*", 1},
    };
    for (const int k : {ui::key::UP, ui::key::ESC, ui::key::SHIFT_TAB}) {
        rows.push_back({"?GLO:DEPARTAMENTO", k, ""});
        for (const char* tick : {"?GLO:CAMBIOPRECIO1", "?GLO:CAMBIOPRECIO2", "?GLO:CAMBIOPRECIO3"})
            rows.push_back({tick, k, "?GLO:ORDEN:Radio1"});
    }
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.from) + " " + ui::keyName(r.key) + (r.typed ? std::string(" ") + r.typed : ""));
        const std::string to = r.to;
        ScriptDriver d;
        if (r.department) d.type("?GLO:DEPARTAMENTO", "ME").accept("?GLO:DEPARTAMENTO").accept("?Mostrar");
        if (std::string(r.from) == "?GLO:CAMPOINFO") d.accept("?Buscar");
        if (r.typed) d.type(r.from, r.typed);
        d.focus(r.from).press(r.key);
        if (r.answer) d.answer(r.answer);
        if (!to.empty() && to[0] == '=') d.expectWindow(to.substr(1)).close().expectWindow("Precios_Brw");
        if (!to.empty()) {
            d.inspect([&](const Screen& s) {
                 EXPECT_EQ(s.focusName(), to[0] != '=' ? to : r.after ? r.after : r.from);
                 if (to == "?Browse:1") {
                     EXPECT_EQ(s.control("?Browse:1").rows.size(), r.rows);
                 }
             }).accept("?Close");
        }
        ASSERT_TRUE(run(d, Precios_Brw));
        EXPECT_EQ(d.messages().size(), r.answer ? 1u : 0u);
        if (r.answer) {
            EXPECT_EQ(d.messages()[0].text, "Desea finalizar la actualización?");
        }
    }
}

}  // namespace
}  // namespace clinora::stock
