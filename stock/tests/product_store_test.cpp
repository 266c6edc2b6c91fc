// What the product and service saves, the copy, the delete and the code
// change write, and what they leave when a write fails.
#include <gtest/gtest.h>

#include "core/dictionary/files/atributos.hpp"
#include "core/dictionary/files/atributosxproducto.hpp"
#include "core/dictionary/files/departml.hpp"
#include "core/dictionary/files/detmovml.hpp"
#include "core/dictionary/files/hispro.hpp"
#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/files/inventmlin.hpp"
#include "core/dictionary/files/movprod.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/files/prodequivalencias.hpp"
#include "core/dictionary/files/propro.hpp"
#include "core/dictionary/files/seriales.hpp"
#include "core/dictionary/medical/citas.hpp"
#include "core/module/message_window.hpp"
#include "core/shared/notify.hpp"
#include "core/tests/party_forms_fixture.hpp"
#include "platform/rt/clipped.hpp"
#include "platform/rt/text.hpp"
#include "stock/products/pricing.hpp"
#include "stock/products/product_store.hpp"

namespace clinora::stock {
namespace {

using namespace core;
using namespace core::testing;

// Each test starts with the department "ME", its counter at 41, and one stored product "A1" with
// price 10 and stock 7. Saves and reads go through the shared record buffers (INV, DEP, INVIN and
// so on), so a later fetch replaces whatever a test left unsaved in the same buffer.
class ProductStore : public WindowStation {
protected:
    void SetUp() override {
        WindowStation::SetUp();
        // The fixture keeps its own reference, so a test can read the recorded calls while the
        // client is installed.
        recorder_ = std::make_shared<RecordingNotificationClient>();
        setNotificationClient(recorder_);
        put(DEPARTML, [] {
            DEP.CODIGO = "ME";
            DEP.CONTADOR = 41;
        });
        put(INVENTML, [] { product("A1", "ME", "Aspirina"); });
    }
    void TearDown() override {
        // The client and these switches are global and would carry over into the next test, so
        // they are put back before the base station is torn down.
        setNotificationClient(nullptr);
        DCT.ACTIVARORVEXBEACON = 0;
        DCT.TOKENORVEXBEACON = "";
        GLO.CODPROAU = 0;
        WindowStation::TearDown();
    }
    // Fills the INV buffer only; storing it is left to put, addProduct or addService. The clear
    // comes first so that nothing from a product read earlier stays in the fields not set here.
    // Price 10 and stock 7 are given to every product, so a test wanting other values must set
    // them after this call.
    static void product(const char* code, const char* dept, const char* name) {
        INV.clear();
        INV.CODPRO = code;
        INV.CODIGO = dept;
        INV.DESCRIP1 = name;
        INV.PRECIO1 = rt::Value(rt::Decimal(10));
        INV.EXISTENCIA = rt::Value(rt::Decimal(7));
    }
    // Loads the stored product into INV and tells whether it was found. Edits not yet saved in INV
    // are lost, which is also what makes the checks after a save look at the file and not at the
    // buffer.
    static bool read(const std::string& code) {
        return fetch(INVENTML, INV.KEYINV01, [&] { INV.CODPRO = code; });
    }
    // Fetches the department again, so the number comes from the file and not from what DEP last
    // held.
    static long counter() {
        fetch(DEPARTML, DEP.KEYDEP01, [] { DEP.CODIGO = "ME"; });
        return long(DEP.CONTADOR.get());
    }
    std::shared_ptr<RecordingNotificationClient> recorder_;
};

TEST_F(ProductStore, AnAutomaticCodeTakesTheDepartmentCounterOnlyWhenTheProductIsStored) {
    GLO.CODPROAU = 1;
    // Asking for the next code only proposes it: 41 + 1 gives "ME" and "0042". The counter does
    // not move, since the save below still receives the same code.
    EXPECT_EQ(nextProductCode("ME"), "ME0042");
    product("", "ME", "Nuevo");
    // The empty code in INV makes the save take the automatic one. The dosage text passed along
    // ends up in INVENTMLIN under that new code.
    ASSERT_EQ(addProduct({{}, "Una tableta cada 8 horas"}), 0);
    EXPECT_EQ(GLO.CODPRODET.str(), "ME0042");
    EXPECT_EQ(counter(), 42);
    ASSERT_TRUE(fetch(INVENTMLIN, INVIN.KEYINVIN, [] { INVIN.CODPRO = "ME0042"; }));
    EXPECT_EQ(INVIN.INDICACIONES.get(), "Una tableta cada 8 horas");

    // A code already taken (another station's, say) is refused and the counter stays.
    put(INVENTML, [] { product("ME0043", "ME", "Otro"); });
    // With the counter at 42 the next automatic code is "ME0043", the one just stored, so this
    // save must fail.
    product("", "ME", "Nuevo");
    EXPECT_NE(addProduct({}), 0);
    EXPECT_EQ(counter(), 42);
}

TEST_F(ProductStore, AChangeNotifiesEachChangedValueAndClearsAnEmptiedDosage) {
    DCT.ACTIVARORVEXBEACON = 1;
    DCT.TOKENORVEXBEACON = "tok";
    // Gives A1 a dosage record, so that the empty dosage passed to changeProduct has something to
    // remove.
    put(INVENTMLIN, [] {
        INVIN.CODPRO = "A1";
        INVIN.INDICACIONES = "Antes";
    });
    ASSERT_TRUE(read("A1"));
    // The opening values must be taken after the read and before the edit: changeProduct compares
    // them with INV to find what changed. Here only the first price differs, 10 against 12.50,
    // hence a single message.
    const OpeningValues opening = OpeningValues::of(INV);
    INV.PRECIO1 = rt::Value(rt::Decimal::parse("12.50"));
    ASSERT_EQ(changeProduct(opening, {}), 0);
    const auto calls = recorder_->calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].args.title, "Notificación de modificación de precio en inventario");
    EXPECT_EQ(calls[0].args.number, 10);
    // Searching backwards from position 0 can only match at the start, so this is a prefix test;
    // what follows "Usuario: " is left unchecked. The price 12.50 is written as 12.5 in the text.
    EXPECT_EQ(calls[0].args.content.rfind("Se modificó el precio de producto con el código A1, nombre Aspirina, "
                                          "precio anterior 10nuevo precio 12.5. Usuario: ",
                                          0),
              0u)
        << calls[0].args.content;
    // The emptied dosage deletes the record; it is not kept with a blank text.
    EXPECT_EQ(count(INVENTMLIN), 0);

    // Without a token nothing is sent.
    DCT.TOKENORVEXBEACON = "";
    // Forgets the first message, so that the empty list below speaks for the second change alone.
    // That change is a real one, and notification is still switched on, so the missing token is
    // what holds the message back.
    recorder_->clear();
    ASSERT_TRUE(read("A1"));
    const OpeningValues again = OpeningValues::of(INV);
    INV.PRECIO2 = rt::Value(rt::Decimal(5));
    ASSERT_EQ(changeProduct(again, {}), 0);
    EXPECT_TRUE(recorder_->calls().empty());
}

TEST_F(ProductStore, TheSuppliesDepartmentStoresNoPrices) {
    product("S1", kSuppliesDepartment, "Guantes");
    // Together with the price of 10 set by product(), this gives the save both a price and a
    // margin to drop.
    INV.UTILPRECIO1 = rt::Value(rt::Decimal(20));
    ASSERT_EQ(addProduct({}), 0);
    ASSERT_TRUE(read("S1"));
    EXPECT_TRUE(INV.PRECIO1.get().isZero());
    EXPECT_TRUE(INV.UTILPRECIO1.get().isZero());
}

TEST_F(ProductStore, AServiceNumberIsTakenAtTheSave) {
    put(PARAMEML, [] {
        PAR.CONTROL = 1;
        PAR.CONTADORSER = 41;
    });
    DCT.NROAUTOSER = 1;
    // Service codes come from the counter in the parameters record, not from the department's: 41
    // + 1, padded to six digits, with no prefix.
    EXPECT_EQ(nextServiceCode(), "000042");
    product("", "ME", "Consulta");
    ASSERT_EQ(addService(), 0);
    DCT.NROAUTOSER = 0;
    ASSERT_TRUE(read("000042"));
    // product() does not set TIPINV, so the 1 that marks a service was put there by addService.
    EXPECT_EQ(INV.TIPINV.get(), 1);
}

TEST_F(ProductStore, ACopyKeepsThePricesAndDropsStock) {
    GLO.CODPROAU = 1;
    // An empty target code asks for the automatic one, which also moves the department counter, as
    // adding a product does.
    ASSERT_EQ(copyProduct("A1", ""), 0);
    EXPECT_EQ(counter(), 42);
    ASSERT_TRUE(read("ME0042"));
    EXPECT_EQ(INV.PRECIO1.get(), rt::Decimal(10));
    EXPECT_TRUE(INV.EXISTENCIA.get().isZero());
    EXPECT_NE(copyProduct("A1", "ME0042"), 0);  // the code is taken
}

TEST_F(ProductStore, ANewDepartmentBringsItsAttributeDefaults) {
    // An attribute left from the old department. Its ID, 7, is not among the LAB defaults, so the
    // count of 2 further down holds only if the change removes it.
    put(ATRIBUTOSXPRODUCTO, [] {
        PCA.CODPRO = "A1";
        PCA.ID = 7;
        PCA.VALOR = "viejo";
    });
    for (auto [id, type, value] : {std::tuple{1, "N", "12.5"}, {2, "T", "Rojo"}})
        put(ATRIBUTOS, [&] {
            ATR.CODIGO = "LAB";
            ATR.ID = id;
            ATR.TIPO = type;
            ATR.ETIQUETA = type;
            ATR.VALDEFECTO1 = value;
        });
    ASSERT_TRUE(read("A1"));
    const OpeningValues opening = OpeningValues::of(INV);
    INV.CODIGO = "LAB";
    ASSERT_EQ(changeProduct(opening, {}), 0);
    EXPECT_EQ(count(ATRIBUTOSXPRODUCTO, [] { return PCA.CODPRO.get() == "A1"; }), 2);
    ASSERT_TRUE(fetch(ATRIBUTOSXPRODUCTO, PCA.KEYPCA01, [] {
        PCA.CODPRO = "A1";
        PCA.ID = 1;
    }));
    // The default "12.5" of the numeric type "N" is stored with two decimals.
    EXPECT_EQ(PCA.VALOR.get(), "12.50");
}

TEST_F(ProductStore, AKitTakesItsComponentsCostsAndPrices) {
    for (auto [code, cost, price] : {std::tuple{"CA", "10", "15"}, {"CB", "5", "8"}})
        put(INVENTML, [&] {
            // Cost and price are set after product(), which clears the record and puts its own
            // price of 10.
            product(code, "ME", code);
            INV.COSTOPRO = rt::Value(rt::Decimal::parse(cost));
            INV.PRECIO1 = rt::Value(rt::Decimal::parse(price));
        });
    put(INVENTML, [] { product("KIT", "ME", "Kit"); });
    for (auto [component, quantity] : {std::pair{"CA", 2}, {"CB", 1}})
        put(PROPRO, [&] {
            RPP.CODPRO = "KIT";
            RPP.CODPROPRO = component;
            RPP.CANTIDAD = rt::Value(rt::Decimal(quantity));
        });
    // The search goes from a component to a kit that contains it, and gives an empty code when
    // there is none.
    EXPECT_EQ(firstKitOf("CB"), "KIT");
    EXPECT_EQ(firstKitOf("A1"), "");
    // Each component counts by its quantity: the cost is 2 x 10 + 1 x 5 = 25 and the price 2 x 15
    // + 1 x 8 = 38. The margin is taken on the price, not on the cost: (38 - 25) / 38 = 34.21 %.
    ASSERT_EQ(rollUpKit("KIT"), 0);
    ASSERT_TRUE(read("KIT"));
    EXPECT_EQ(INV.COSTOPRO.get(), rt::Decimal(25));
    EXPECT_EQ(INV.PRECIO1.get(), rt::Decimal(38));
    EXPECT_EQ(INV.UTILPRECIO1.get(), rt::Decimal::parse("34.21"));
    EXPECT_EQ(INV.UTILPRECIO2.get(), rt::Decimal(0));  // no price, no margin
}

// Adds records tied to A1 in two groups: those that a deletion takes away with the product, and
// those that merely refer to it and survive. K1 is a kit with A1 as its component.
class ProductCascade : public ProductStore {
protected:
    void SetUp() override {
        ProductStore::SetUp();
        put(INVENTML, [] { product("K1", "ME", "Kit"); });
        put(PROPRO, [] {
            RPP.CODPRO = "K1";
            RPP.CODPROPRO = "A1";
        });
        // Two movement lines, so that a walk that stops after its first record is noticed.
        for (const char* control : {"C1", "C2"})
            put(DETMOVML, [&] {
                DET.CONTROL = control;
                DET.FECHORA = control;
                DET.CODPRO = "A1";
            });
        put(HISPRO, [] {
            HPR.CODPRO = "A1";
            HPR.ANIOH = 2026;
            HPR.MESH = 3;
        });
        put(SERIALES, [] {
            SER.CODPRO = "A1";
            SER.SERIAL = "X1";
        });
        put(INVENTMLIN, [] {
            INVIN.CODPRO = "A1";
            INVIN.INDICACIONES = "Una cada 8 horas";
        });
        put(MOVPROD, [] {
            MPRD.CODPRO = "A1";
            MPRD.NUMULTVENT = "000123";
        });
        // Records that only refer to the product.
        put(PRODEQUIVALENCIAS, [] {
            PRE.CODPRO = "K1";
            PRE.CODEQUIVALENCIA = "A1";
        });
        put(CITAS, [] {
            CIT.CODPRO = "A1";
            CIT.FECHA = 1;
        });
    }
    // Counts the records under a code, file by file; the expected lists depend on this order.
    // PROPRO is counted by component and not by kit. For A1 the fixture gives {1, 1, 2, 1, 1, 1,
    // 1}.
    std::vector<int> naming(const std::string& code) {
        return {count(INVENTML, [&] { return INV.CODPRO.get() == code; }),
                count(PROPRO, [&] { return RPP.CODPROPRO.get() == code; }),
                count(DETMOVML, [&] { return DET.CODPRO.get() == code; }),
                count(HISPRO, [&] { return HPR.CODPRO.get() == code; }),
                count(SERIALES, [&] { return SER.CODPRO.get() == code; }),
                count(INVENTMLIN, [&] { return INVIN.CODPRO.get() == code; }),
                count(MOVPROD, [&] { return MPRD.CODPRO.get() == code; })};
    }
    // Kept apart from naming() because the two operations differ here: a deletion leaves these
    // records as they are, while a code change must rewrite them.
    std::vector<int> referring(const std::string& code) {
        return {count(PRODEQUIVALENCIAS, [&] { return PRE.CODEQUIVALENCIA.get() == code; }),
                count(CITAS, [&] { return CIT.CODPRO.get() == code; })};
    }
};

TEST_F(ProductCascade, DeleteRemovesEverythingNamingTheProduct) {
    ASSERT_EQ(deleteProduct("A1"), 0);
    EXPECT_EQ(naming("A1"), (std::vector<int>{0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(count(INVENTML), 1);                         // the kit stays
    EXPECT_EQ(referring("A1"), (std::vector<int>{1, 1}));  // and what only refers to it
}

TEST_F(ProductCascade, ACodeChangeReachesEveryRecordOrNone) {
    ASSERT_EQ(changeProductCode("A1", "B1"), 0);
    EXPECT_EQ(naming("A1"), (std::vector<int>{0, 0, 0, 0, 0, 0, 0}));
    // The same counts A1 had before, so no record was lost or doubled on the way.
    EXPECT_EQ(naming("B1"), (std::vector<int>{1, 1, 2, 1, 1, 1, 1}));
    EXPECT_EQ(referring("A1"), (std::vector<int>{0, 0}));
    EXPECT_EQ(referring("B1"), (std::vector<int>{1, 1}));

    // Statistics already under the new code meet the unique key half way.
    put(HISPRO, [] {
        // B1 has statistics for the same year and month, so renaming them to C1 collides. No
        // product C1 exists, so the new code itself is free.
        HPR.CODPRO = "C1";
        HPR.ANIOH = 2026;
        HPR.MESH = 3;
    });
    EXPECT_NE(changeProductCode("B1", "C1"), 0);
    // The walk handles dosage, last movements, components, movement lines and serials before the
    // statistics, so full counts under B1 mean that those earlier changes were undone.
    EXPECT_EQ(naming("B1"), (std::vector<int>{1, 1, 2, 1, 1, 1, 1}));
    EXPECT_EQ(referring("B1"), (std::vector<int>{1, 1}));
}

// The progress window's lines name each record as the walks reach it: a code
// change with its text on the second line and the record on the third, then
// the deletion of the new code on the second line alone, which is empty again
// before the product goes.
TEST_F(ProductCascade, TheProgressLinesNameEachRecordOfTheWalks) {
    using Lines = std::vector<std::pair<std::string, std::string>>;
    // The cases share one set of records and must run in this order: the second deletes the B1
    // that the first created. Equivalences and appointments appear only in the first, as a
    // deletion does not touch them.
    const struct {
        const char *code, *to;  // to null: the deletion
        Lines expected;
    } cases[] = {
        {"A1",
         "B1",
         {{"Procesando indicaciones..", ""},
          {"Procesando últimos movimientos..", ""},
          {"Procesando PROPRO..(2)", "K1"},
          {"Procesando Detalle de movimiento..", "C1"},
          {"Procesando Detalle de movimiento..", "C2"},
          {"Procesando seriales..", "X1"},
          {"Procesando Historico..", "2026 3"},
          {"Procesando equivalencias..", "K1"},
          {"Procesando citas..", ""}}},
        {"B1",
         nullptr,
         {{"Eliminando indicaciones del producto", ""},
          {"Eliminando últimos movimientos del producto", ""},
          {"Eliminando componentes del producto K1", ""},
          {"Eliminando detalle de transacciones C1", ""},
          {"Eliminando detalle de transacciones C2", ""},
          {"Eliminando seriales del producto X1", ""},
          {"Eliminando estadistica del producto 3", ""}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.to ? "code change" : "deletion");
        // The message lines are shared and keep their last text, so they are emptied before each
        // case.
        MSG.MENSAJE2 = "";
        MSG.MENSAJE3 = "";
        Lines shown;
        // Called at each step shown; it copies both lines at once, because the next step
        // overwrites them. Comparing the whole list afterwards also catches a step that is
        // missing, repeated or out of order.
        const ProgressShown record = [&] {
            shown.emplace_back(rt::clipped(MSG.MENSAJE2.str()), rt::clipped(MSG.MENSAJE3.str()));
        };
        ASSERT_EQ(c.to ? changeProductCode(c.code, c.to, record) : deleteProduct(c.code, record), 0);
        EXPECT_EQ(shown, c.expected);
        if (!c.to) {
            EXPECT_EQ(rt::clip(MSG.MENSAJE2.str()), "");
        }
    }
}

}  // namespace
}  // namespace clinora::stock
