// A declaration's rules, initial values, auto-numbering key and relations,
// through the managers the dictionary builds for it.
#include <gtest/gtest.h>

#include "core/startup/upgrade.hpp"
#include "core/tests/fixture.hpp"
#include "core/tests/test_files.hpp"

namespace clinora::core {
namespace {

// Exercises a parent file and its child file through the managers built from their declarations.
// SetUp gives testFolder() the station's folder before the managers are built, then opens the
// parent's relation, which leaves the child file ready for use as well; TearDown undoes this in
// reverse. The tests fill the shared PAD and HIJ buffers, then prime, validate, delete or convert,
// and check the records and messages that result. The child helper adds straight to the file,
// without going through its manager.
class Declared : public testing::Station {
protected:
    void SetUp() override {
        Station::SetUp();
        testFolder() = datos;
        Dictionary_InitManagers();
        ASSERT_EQ(PRUEBAPADRE.relate().Open(), data::Level::Benign);
    }
    void TearDown() override {
        PRUEBAPADRE.relate().Close();
        testFolder().clear();
        Station::TearDown();
    }
    void child(int codigo, int linea, const char* zona) {
        HIJ.CODIGO = codigo;
        HIJ.LINEA = linea;
        HIJ.ZONA = zona;
        ASSERT_EQ(PRUEBAHIJO.file().add(), 0);
    }
};

TEST_F(Declared, ARelationToAFileNobodyDeclaredIsLeftOut) {
    const auto& relations = PRUEBAHIJO.relate().Relations();
    ASSERT_EQ(relations.size(), 1u);
    EXPECT_EQ(relations.front().other, &PRUEBAPADRE.relate());
}

TEST_F(Declared, PrimingGivesInitialValuesAndTheNextNumber) {
    data::FileManager& fm = PRUEBAPADRE.access();
    ASSERT_EQ(fm.PrimeRecord(), data::Level::Benign);
    EXPECT_EQ(PAD.CODIGO, 1);
    EXPECT_EQ(PAD.DIAS, 30);
    EXPECT_EQ(PAD.NOTA.get(), "nueva");
    // The zone rule looks for its value among the child records, so a child with Z1 is written
    // before the parent takes that zone.
    child(1, 1, "Z1");
    PAD.ZONA = "Z1";
    ASSERT_EQ(fm.Insert(), data::Level::Benign);  // writes the record the priming added
    ASSERT_EQ(fm.PrimeRecord(), data::Level::Benign);
    EXPECT_EQ(PAD.CODIGO, 2);
    // The second record was primed with number 2 but is not going to be inserted, so its priming
    // is called off before the file is closed.
    fm.CancelAutoInc();
}

TEST_F(Declared, RulesRefuseWithTheirMessages) {
    data::FileManager& fm = PRUEBAPADRE.access();
    child(9, 1, "Z1");
    struct Case {
        const char* field;
        const char* value;
        int message;  // 0: accepted
    };
    // The values sit on both sides of each limit: 365 days pass while 366 and -1 give message 18.
    // Z1 passes because the child written above carries it; no child has Z9, which gives message
    // 16.
    const Case cases[] = {
        {"TIPO", "2", 0},   {"TIPO", "3", 17}, {"DIAS", "365", 0}, {"DIAS", "366", 18},
        {"DIAS", "-1", 18}, {"ZONA", "Z1", 0}, {"ZONA", "Z9", 16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + "=" + c.value);
        // Emptied for each case, so the count of one below belongs to this refusal and not to an
        // earlier one.
        sink.asked.clear();
        int no = PRUEBAPADRE.def().fieldNumber(c.field);
        PRUEBAPADRE.buffer().setText(no, c.value);
        data::Level level = fm.ValidateField(no);
        EXPECT_EQ(level == data::Level::Benign, c.message == 0);
        if (c.message) {
            ASSERT_EQ(sink.asked.size(), 1u);
            EXPECT_EQ(data::errorStatus().lastNumber, c.message);
        }
    }
    EXPECT_EQ(HIJ.ZONA.get(), "Z1");  // the look-up left the other buffer alone
}

TEST_F(Declared, DeletingAParentDeletesItsChildrenInCascade) {
    PAD.CODIGO = 5;
    PAD.ZONA = "Z1";
    ASSERT_EQ(PRUEBAPADRE.file().add(), 0);
    child(5, 1, "Z1");
    child(5, 2, "Z1");
    child(6, 1, "Z1");
    // The key field is set and the record read again, so that the delete acts on the stored parent
    // 5. Its children 5/1 and 5/2 go with it, and 6/1 is the one left.
    PAD.CODIGO = 5;
    ASSERT_EQ(PRUEBAPADRE.file().get(PAD.KEYPAD01), 0);
    ASSERT_EQ(PRUEBAPADRE.relate().Delete(false), data::Level::Benign);
    EXPECT_EQ(PRUEBAHIJO.file().records(), 1);
    EXPECT_EQ(PRUEBAPADRE.file().records(), 0);
}

TEST_F(Declared, OpeningAnOlderFileGivesNewFieldsTheirDefaultsConverted) {
    // The file has to be closed here, as an older layout is about to be created in its place.
    PRUEBAPADRE.relate().Close();
    data::FileDef old;
    old.label = "PRUEBAPADRE";
    old.prefix = "PAD";
    // The older layout has just these two fields. DIAS and TIPO are absent, so the values checked
    // for them at the end can come from the conversion alone.
    old.fields = {{"CODIGO", data::FieldType::Long, 0, 0}, {"NOTA", data::FieldType::CString, 21, 0}};
    old.keys = {{"KEYPAD01", "", 0x16, {1}, "", false}};
    old.fixedName = datos + "\\PADRE.TPS";
    data::Record rec(old);
    data::RecordFile f(old, rec);
    ASSERT_EQ(f.create(), 0);
    ASSERT_EQ(f.open(), 0);
    // Two records are needed because TIPO is stamped by position: code 8 is the second one added
    // and so ends with 2.
    for (int i : {7, 8}) {
        rec.setInteger(1, i);
        rec.setText(2, "n" + std::to_string(i));
        ASSERT_EQ(f.add(), 0);
    }
    f.close();
    // The upgrades are registered before Open, since it is the opening that converts the file.
    registerUpgrades();
    ASSERT_EQ(PRUEBAPADRE.access().Open(), data::Level::Benign);
    PAD.CODIGO = 8;
    ASSERT_EQ(PRUEBAPADRE.access().Fetch(PAD.KEYPAD01), data::Level::Benign);
    EXPECT_EQ(PAD.NOTA.get(), "n8");
    EXPECT_EQ(PAD.DIAS, 15);  // the text default, as a number
    EXPECT_EQ(PAD.TIPO, 2);   // the second record's stamp
    PRUEBAPADRE.access().Close();
    // TearDown closes the parent through its relation, so the relation is opened again to match.
    ASSERT_EQ(PRUEBAPADRE.relate().Open(), data::Level::Benign);
}

}  // namespace
}  // namespace clinora::core
