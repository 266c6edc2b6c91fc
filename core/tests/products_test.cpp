// The product file and its dependants: rules, priming, delete and code-change
// cascades, the classification's restrict and the replacement pairs.
#include <gtest/gtest.h>

#include "core/dictionary/files/atributos.hpp"
#include "core/dictionary/files/atributosxproducto.hpp"
#include "core/dictionary/files/departml.hpp"
#include "core/dictionary/files/hispro.hpp"
#include "core/dictionary/files/inventim.hpp"
#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/files/inventmlin.hpp"
#include "core/dictionary/files/movprod.hpp"
#include "core/dictionary/files/prodequivalencias.hpp"
#include "core/dictionary/files/prodreemplazos.hpp"
#include "core/dictionary/files/propro.hpp"
#include "core/dictionary/files/seriales.hpp"
#include "core/dictionary/files/tabdetalle.hpp"
#include "core/dictionary/files/tempserialespro.hpp"
#include "core/tests/users_fixture.hpp"

namespace clinora::core {
namespace {

// Opens the product file through its relations, so the dependants can be filled and cascades can
// reach them. MOVPROD has no relation to products and is opened and closed on its own.
class Products : public testing::DataStation {
protected:
    void SetUp() override {
        DataStation::SetUp();
        ASSERT_EQ(INVENTML.relate().Open(), data::Level::Benign);
        ASSERT_EQ(MOVPROD.access().Open(), data::Level::Benign);
    }
    void TearDown() override {
        MOVPROD.access().Close();
        INVENTML.relate().Close();
        Station::TearDown();
    }
    // For rows that must be stored. A refusal fails the test with the file's label and its record
    // count.
    void add(const FileHandle& h, std::initializer_list<std::pair<const char*, const char*>> values) {
        h.buffer().clear();
        for (const auto& [field, value] : values) h.buffer().setText(field, value);
        ASSERT_EQ(h.file().add(), 0) << h.decl().label << " " << h.file().records();
    }
    // Returns the file's result instead of asserting, so a test can expect a refusal. Zero means
    // the row was stored.
    int tryAdd(const FileHandle& h, std::initializer_list<std::pair<const char*, const char*>> values) {
        h.buffer().clear();
        for (const auto& [field, value] : values) h.buffer().setText(field, value);
        return h.file().add();
    }
    // Records of a file whose field holds the value.
    int count(const FileHandle& h, const char* field, const char* value) {
        // The walk leaves the file's buffer on other records, so a product must be read again with
        // current() before a delete or update that follows a count.
        int n = 0;
        data::RecordFile& f = h.file();
        f.set();
        while (f.next() == 0) n += h.buffer().text(field) == value;
        return n;
    }
    void product(const char* code, const char* dep = "D1") {
        add(INVENTML, {{"INV:CODPRO", code}, {"INV:CODIGO", dep}, {"INV:DESCRIP1", code}});
    }
    // Relation deletes and updates act on the record in the buffer, so the product is fetched by
    // its key first. Setting the code alone would not load the stored row.
    void current(const char* code) {
        INV.CODPRO = code;
        ASSERT_EQ(INVENTML.file().get(INV.KEYINV01), 0);
    }
    // P1 with one row in every dependant; P2 names P1 as a kit component and
    // as its replacement.
    void productWithDependants() {
        // The rows are chosen so that each file can show which field a cascade follows. P1 appears
        // both as the owner of a row and as a value inside P2's rows, and only the first kind
        // belongs to it.
        product("P1");
        product("P2");
        add(INVENTIM, {{"IMP:CODPRO", "P1"}});
        add(INVENTMLIN, {{"INVIN:CODPRO", "P1"}, {"INVIN:INDICACIONES", "Tomar con agua"}});
        add(PROPRO, {{"RPP:CODPRO", "P1"}, {"RPP:CODPROPRO", "C1"}});
        add(PROPRO, {{"RPP:CODPRO", "P2"}, {"RPP:CODPROPRO", "P1"}});
        add(SERIALES, {{"SER:CODIGO", "01"}, {"SER:CODPRO", "P1"}, {"SER:SERIAL", "S-1"}});
        // Same product and serial under a second code, so a cascade that stopped after one match
        // would leave this row behind.
        add(SERIALES, {{"SER:CODIGO", "02"}, {"SER:CODPRO", "P1"}, {"SER:SERIAL", "S-1"}});
        add(TEMPSERIALESPRO, {{"TSE:CODIGO", "01"}, {"TSE:CODPRO", "P1"}, {"TSE:SERIAL", "S-1"}});
        add(HISPRO, {{"HPR:ANIOH", "2026"}, {"HPR:MESH", "1"}, {"HPR:CODPRO", "P1"}});
        add(ATRIBUTOSXPRODUCTO, {{"PCA:CODPRO", "P1"}, {"PCA:ID", "1"}});
        add(PRODREEMPLAZOS, {{"PRR:CODPRO", "P1"}, {"PRR:CODREEMPLAZO", "P2"}, {"PRR:INDICE", "1"}});
        add(PRODREEMPLAZOS, {{"PRR:CODPRO", "P2"}, {"PRR:CODREEMPLAZO", "P1"}, {"PRR:INDICE", "2"}});
        add(PRODEQUIVALENCIAS, {{"PRE:CODPRO", "P1"}, {"PRE:CODEQUIVALENCIA", "P2"}, {"PRE:INDICE", "1"}});
        add(MOVPROD, {{"MPRD:CODPRO", "P1"}});
    }
};

TEST_F(Products, ANewProductIsPrimedAndItsRulesHoldAtTheirBounds) {
    ASSERT_EQ(INVENTML.access().PrimeRecord(), data::Level::Benign);
    EXPECT_EQ(INV.TIPOMEDIDA.get(), "Cantidad");
    EXPECT_EQ(INV.TIPINV, 0);
    // The last column is the error number expected for the value, with 0 for an accepted one. The
    // percentage is tried at both ends and one hundredth beyond. The decimals accept 0 and 4 but
    // refuse 1, so that rule is not a plain range from 0 to 4.
    testing::checkRules(INVENTML, sink,
                        {
                            {"PORCOMISION", "0", 0},
                            {"PORCOMISION", "100", 0},
                            {"PORCOMISION", "100.01", 18},
                            {"PORCOMISION", "-0.01", 18},
                            {"CAN_DECIMALES_MEDIDA", "0", 0},
                            {"CAN_DECIMALES_MEDIDA", "4", 0},
                            {"CAN_DECIMALES_MEDIDA", "1", 17},
                            {"CAN_DECIMALES_MEDIDA", "5", 17},
                        });
}

TEST_F(Products, DeletingAProductTakesItsOwnDependantsAndLeavesTheRowsThatNameIt) {
    productWithDependants();
    current("P1");
    ASSERT_EQ(INVENTML.relate().Delete(false), data::Level::Benign);
    // P2 is the record that remains.
    EXPECT_EQ(INVENTML.file().records(), 1);
    // Each file is counted by its owner field. PROPRO and PRODREEMPLAZOS also hold a row owned by
    // P2, which this count ignores and the checks after it cover.
    for (auto [h, field] :
         std::initializer_list<std::pair<const FileHandle*, const char*>>{{&INVENTIM, "IMP:CODPRO"},
                                                                          {&INVENTMLIN, "INVIN:CODPRO"},
                                                                          {&PROPRO, "RPP:CODPRO"},
                                                                          {&SERIALES, "SER:CODPRO"},
                                                                          {&TEMPSERIALESPRO, "TSE:CODPRO"},
                                                                          {&HISPRO, "HPR:CODPRO"},
                                                                          {&ATRIBUTOSXPRODUCTO, "PCA:CODPRO"},
                                                                          {&PRODREEMPLAZOS, "PRR:CODPRO"},
                                                                          {&PRODEQUIVALENCIAS, "PRE:CODPRO"}})
        EXPECT_EQ(count(*h, field, "P1"), 0) << h->decl().label;
    EXPECT_EQ(count(PROPRO, "RPP:CODPROPRO", "P1"), 1);             // P2's kit keeps its component
    EXPECT_EQ(count(PRODREEMPLAZOS, "PRR:CODREEMPLAZO", "P1"), 1);  // P2's replacement stays
    EXPECT_EQ(count(MOVPROD, "MPRD:CODPRO", "P1"), 1);              // no relation
}

TEST_F(Products, ACodeChangeIsCarriedIntoSerialsWorkListsAndImportDataOnly) {
    productWithDependants();
    current("P1");
    // The row is read under P1 before the code is overwritten, so the update renames that row and
    // leaves P2 alone.
    INV.CODPRO = "P9";
    ASSERT_EQ(INVENTML.relate().Update(false), data::Level::Benign);
    // Both serial rows must follow, the one under 01 and the one under 02.
    EXPECT_EQ(count(SERIALES, "SER:CODPRO", "P9"), 2);
    EXPECT_EQ(count(TEMPSERIALESPRO, "TSE:CODPRO", "P9"), 1);
    EXPECT_EQ(count(INVENTIM, "IMP:CODPRO", "P9"), 1);
    // These files keep the old code. Each had exactly one row owned by P1, so a count of 1 means
    // it was neither renamed nor removed.
    for (auto [h, field] :
         std::initializer_list<std::pair<const FileHandle*, const char*>>{{&INVENTMLIN, "INVIN:CODPRO"},
                                                                          {&PROPRO, "RPP:CODPRO"},
                                                                          {&HISPRO, "HPR:CODPRO"},
                                                                          {&ATRIBUTOSXPRODUCTO, "PCA:CODPRO"},
                                                                          {&PRODREEMPLAZOS, "PRR:CODPRO"},
                                                                          {&PRODEQUIVALENCIAS, "PRE:CODPRO"}})
        EXPECT_EQ(count(*h, field, "P1"), 1) << h->decl().label;
}

TEST_F(Products, DocumentLinesRestrictTheDeleteOfTheirProduct) {
    // The file is looked up by label when the test runs. A null result skips the test rather than
    // failing it, and the buffer is fetched only after that check.
    data::RecordFile* lines = threadFile("DETMOVML");
    if (!lines) {
        GTEST_SKIP() << "the document lines are declared elsewhere";
    }
    product("P1");
    data::Record& det = *threadBuffer("DETMOVML");
    det.clear();
    det.setText("DET:CODPRO", "P1");
    ASSERT_EQ(lines->add(), 0);
    // Adding the line did not load the product, so P1 is read here to be the record the delete
    // acts on.
    current("P1");
    sink.asked.clear();
    EXPECT_NE(INVENTML.relate().Delete(false), data::Level::Benign);
    EXPECT_EQ(INVENTML.file().records(), 1);
    // The same number is expected when a department that still holds products refuses its delete.
    EXPECT_EQ(data::errorStatus().lastNumber, 33);
}

TEST_F(Products, UniqueKeysRefuseOnlyTheDuplicatesTheFilesForbid) {
    using Values = std::initializer_list<std::pair<const char*, const char*>>;
    // This file is not among those the class opens itself, so the test opens it here and closes it
    // at the end.
    ASSERT_EQ(ATRIBUTOS.access().Open(), data::Level::Benign);
    // The first row must go in. The second tells whether the file's unique keys cover the fields
    // the two rows share.
    struct Case {
        const FileHandle* file;
        Values first, second;
        bool secondStored;
    };
    // Rows stay in the files from one case to the next, so a later case on the same file needs
    // fresh keys. The second MOVPROD case uses P2 because P1 with type 0 is already stored, and
    // its first add would fail. Serials may repeat for a product under another code, attributes
    // may not repeat a label within one CODIGO even with a new ID, and two products may share a
    // description.
    const Case cases[] = {
        {&SERIALES,
         {{"SER:CODIGO", "01"}, {"SER:CODPRO", "P1"}, {"SER:SERIAL", "X"}},
         {{"SER:CODIGO", "02"}, {"SER:CODPRO", "P1"}, {"SER:SERIAL", "X"}},
         true},
        {&SERIALES,
         {{"SER:CODIGO", "03"}, {"SER:CODPRO", "P1"}, {"SER:SERIAL", "Y"}},
         {{"SER:CODIGO", "03"}, {"SER:CODPRO", "P1"}, {"SER:SERIAL", "Y"}},
         false},
        {&MOVPROD, {{"MPRD:CODPRO", "P1"}, {"MPRD:TIPINV", "0"}}, {{"MPRD:CODPRO", "P1"}, {"MPRD:TIPINV", "1"}}, true},
        {&MOVPROD, {{"MPRD:CODPRO", "P2"}, {"MPRD:TIPINV", "0"}}, {{"MPRD:CODPRO", "P2"}, {"MPRD:TIPINV", "0"}}, false},
        {&PROPRO,
         {{"RPP:CODPRO", "K1"}, {"RPP:CODPROPRO", "C1"}},
         {{"RPP:CODPRO", "K1"}, {"RPP:CODPROPRO", "C1"}},
         false},
        {&ATRIBUTOS,
         {{"ATR:CODIGO", "D1"}, {"ATR:ID", "1"}, {"ATR:ETIQUETA", "Color"}},
         {{"ATR:CODIGO", "D1"}, {"ATR:ID", "2"}, {"ATR:ETIQUETA", "Color"}},
         false},
        {&INVENTML,
         {{"INV:CODPRO", "P1"}, {"INV:CODIGO", "D1"}, {"INV:DESCRIP1", "Gasa"}},
         {{"INV:CODPRO", "P2"}, {"INV:CODIGO", "D1"}, {"INV:DESCRIP1", "Gasa"}},
         true},
        {&HISPRO,
         {{"HPR:ANIOH", "2026"}, {"HPR:MESH", "1"}, {"HPR:CODPRO", "P1"}},
         {{"HPR:ANIOH", "2026"}, {"HPR:MESH", "1"}, {"HPR:CODPRO", "P1"}},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file->decl().label);
        ASSERT_EQ(tryAdd(*c.file, c.first), 0);
        // Only stored or refused is compared, not which error number a refusal gives.
        EXPECT_EQ(tryAdd(*c.file, c.second) == 0, c.secondStored);
    }
    ATRIBUTOS.access().Close();
}

TEST_F(Products, ADepartmentThatHoldsProductsCannotBeDeleted) {
    // Opened through its relations so that the delete can find the products that refer to a
    // department.
    ASSERT_EQ(DEPARTML.relate().Open(), data::Level::Benign);
    add(DEPARTML, {{"DEP:CODIGO", "D1"}});
    add(DEPARTML, {{"DEP:CODIGO", "D2"}});
    product("P1", "D1");
    DEP.CODIGO = "D1";
    ASSERT_EQ(DEPARTML.file().get(DEP.KEYDEP01), 0);
    EXPECT_NE(DEPARTML.relate().Delete(false), data::Level::Benign);
    EXPECT_EQ(data::errorStatus().lastNumber, 33);
    // D2 is read afresh because the buffer still belongs to the refused D1. No product uses D2, so
    // its delete goes through, leaving one department and the product untouched.
    DEP.CODIGO = "D2";
    ASSERT_EQ(DEPARTML.file().get(DEP.KEYDEP01), 0);
    EXPECT_EQ(DEPARTML.relate().Delete(false), data::Level::Benign);
    EXPECT_EQ(DEPARTML.file().records(), 1);
    EXPECT_EQ(INVENTML.file().records(), 1);
    DEPARTML.relate().Close();
}

TEST_F(Products, APairAndItsReversePairAreBothStored) {
    // Each alias is a second way into the same records with a buffer of its own. One insert
    // through each gives a count of 2 through the file, and both new records stay readable side by
    // side.
    for (auto [file, alias] :
         {std::pair{&PRODREEMPLAZOS, &ALIASREEMPLAZOS}, std::pair{&PRODEQUIVALENCIAS, &ALIASEQUIVALENCIAS}}) {
        SCOPED_TRACE(file->decl().label);
        ASSERT_EQ(file->access().Open(), data::Level::Benign);
        ASSERT_EQ(alias->access().Open(), data::Level::Benign);
        // Priming comes before the two codes are set, and the third field is never filled in by
        // the test.
        ASSERT_EQ(file->access().PrimeRecord(), data::Level::Benign);
        file->buffer().setText(1, "P1");
        file->buffer().setText(2, "P2");
        ASSERT_EQ(file->access().Insert(), data::Level::Benign);
        ASSERT_EQ(alias->access().PrimeRecord(), data::Level::Benign);
        alias->buffer().setText(1, "P2");
        alias->buffer().setText(2, "P1");
        ASSERT_EQ(alias->access().Insert(), data::Level::Benign);
        EXPECT_EQ(file->file().records(), 2);
        // The third field must come out different for the pair and its reverse, and 25 characters
        // long, although the test gave it no value.
        EXPECT_NE(file->buffer().text(3), alias->buffer().text(3));
        EXPECT_EQ(file->buffer().text(3).size(), 25u);
        alias->access().Close();
        file->access().Close();
    }
}

}  // namespace
}  // namespace clinora::core

namespace clinora::core {
namespace {

// A value is identified by its table and its code together. Code 01 exists in both A and B, so a
// cascade that matched the code alone would also take B's rows.
TEST_F(Products, DeletingATableValueTakesTheProductValuesOfThatTableOnly) {
    ASSERT_EQ(TABDETALLE.relate().Open(), data::Level::Benign);
    add(TABDETALLE, {{"DTA:CODORGH", "A"}, {"DTA:CODORGD", "01"}});
    add(TABDETALLE, {{"DTA:CODORGH", "B"}, {"DTA:CODORGD", "01"}});
    // B's row first, so that the value code alone would find it before A's.
    add(ATRIBUTOSXPRODUCTO, {{"PCA:CODPRO", "P1"}, {"PCA:ID", "1"}, {"PCA:CODORGH", "B"}, {"PCA:CODORGD", "01"}});
    add(ATRIBUTOSXPRODUCTO, {{"PCA:CODPRO", "P2"}, {"PCA:ID", "1"}, {"PCA:CODORGH", "A"}, {"PCA:CODORGD", "01"}});
    add(ATRIBUTOSXPRODUCTO, {{"PCA:CODPRO", "P3"}, {"PCA:ID", "1"}, {"PCA:CODORGH", "B"}, {"PCA:CODORGD", "01"}});
    // Both parts of the key are set before the read, since 01 alone would not tell A's value from
    // B's.
    DTA.CODORGH = "A";
    DTA.CODORGD = "01";
    ASSERT_EQ(TABDETALLE.file().get(DTA.KEYDTA01), 0);
    ASSERT_EQ(TABDETALLE.relate().Delete(false), data::Level::Benign);
    // P2's row goes with A's value, while the rows of P1 and P3 under B both remain.
    EXPECT_EQ(count(ATRIBUTOSXPRODUCTO, "PCA:CODORGH", "A"), 0);
    EXPECT_EQ(count(ATRIBUTOSXPRODUCTO, "PCA:CODORGH", "B"), 2);
    TABDETALLE.relate().Close();
}

}  // namespace
}  // namespace clinora::core
