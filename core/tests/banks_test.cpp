// Bank, work and tax-form files through their managers: restrict and cascade
// of the bank files, the work copy of a document header, the serial memos of
// report expressions, and one month of the tax forms filled by two windows.
#include <gtest/gtest.h>

#include <string>

#include "core/dictionary/files/bancos.hpp"
#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/cuentas.hpp"
#include "core/dictionary/files/detmovml.hpp"
#include "core/dictionary/files/formaseniat.hpp"
#include "core/dictionary/files/movbanco.hpp"
#include "core/dictionary/files/tempcpdocu.hpp"
#include "core/dictionary/files/tempdetmov.hpp"
#include "core/tests/params_fixture.hpp"
#include "platform/data/file_errors.hpp"

namespace clinora::core {
namespace {

// Adds nothing to NamedStation. The tests open and close the files they need themselves and find
// the messages shown to the user in sink.
class Banks : public testing::NamedStation {};

TEST_F(Banks, ABankInUseIsKeptAndARenamedAccountFollowsIntoItsBanks) {
    ASSERT_EQ(CUENTAS.relate().Open(), data::Level::Benign);
    // Opening through relate() brings in the related files too, which is why MOVBANCO can be used
    // below without being opened by name.
    ASSERT_EQ(BANCOS.relate().Open(), data::Level::Benign);
    CUE.CUENTACON = "1.1.01";
    ASSERT_EQ(CUENTAS.file().add(), 0);
    // Must come before the fields are set, because priming puts the record's defaults in the
    // buffer.
    ASSERT_EQ(BANCOS.access().PrimeRecord(), data::Level::Benign);
    EXPECT_EQ(BAN.BANCOINTERNO, 0);
    BAN.CODIGO = std::string(16, 'B');  // 15 kept
    BAN.CUENTACON = "1.1.01";
    ASSERT_EQ(BANCOS.file().add(), 0);
    EXPECT_EQ(BAN.CODIGO.get(), std::string(15, 'B'));
    MOV.CONTROL = "M1";
    // Takes the code back from the record, already cut to 15 characters. With the 16 typed ones
    // the movement would not match its bank.
    MOV.CODIGO = BAN.CODIGO.get();
    ASSERT_EQ(MOVBANCO.file().add(), 0);

    sink.asked.clear();
    ASSERT_EQ(BANCOS.file().get(BAN.KEYBAN01), 0);
    // The movement M1 still names this bank, so the delete is refused with a message and the
    // record stays.
    EXPECT_NE(BANCOS.relate().Delete(false), data::Level::Benign);
    EXPECT_EQ(BANCOS.file().records(), 1);
    ASSERT_FALSE(sink.asked.empty());
    EXPECT_EQ(data::errorStatus().lastNumber, 33);

    CUE.CUENTACON = "1.1.01";
    ASSERT_EQ(CUENTAS.file().get(CUE.KEYCUE01), 0);
    CUE.CUENTACON = "1.1.02";
    // The account is read under its old code and then changed, so the update can find the banks
    // that hold 1.1.01 and write 1.1.02 into them.
    ASSERT_EQ(CUENTAS.relate().Update(), data::Level::Benign);
    BAN.CODIGO = std::string(15, 'B');
    ASSERT_EQ(BANCOS.file().get(BAN.KEYBAN01), 0);
    EXPECT_EQ(BAN.CUENTACON.get(), "1.1.02");

    ASSERT_EQ(MOVBANCO.file().get(MOV.KEYMOV01), 0);
    ASSERT_EQ(MOVBANCO.file().erase(), 0);
    ASSERT_EQ(BANCOS.file().get(BAN.KEYBAN01), 0);
    // The same call that was refused before now succeeds, which shows that the movement alone was
    // holding the bank.
    EXPECT_EQ(BANCOS.relate().Delete(false), data::Level::Benign);
    EXPECT_EQ(BANCOS.file().records(), 0);
    BANCOS.relate().Close();
    CUENTAS.relate().Close();
}

TEST_F(Banks, AHeaderCopiedIntoTheWorkFileAndBackIsUnchanged) {
    // The copies below go from one record to the other as a whole, so the two files must have the
    // same fields in the same layout.
    ASSERT_TRUE(TEMPCPDOCU.def().sameLayout(CPDOCUML.def()));
    data::Record& cpd = CPDOCUML.buffer();
    for (int no = 1; no <= cpd.fieldCount(); ++no) {
        const data::FieldDef& f = cpd.def().fields[std::size_t(no - 1)];
        // Each field gets a value of its own, so a swapped field would show. The remainder keeps
        // numbers small enough for narrow fields: field 123 gets 23.5. The "ñ" puts a character
        // outside ASCII through the file.
        cpd.setText(no, data::isTextType(f.type) ? "ñ" + std::to_string(no) : std::to_string(no % 100) + ".5");
    }
    ASSERT_EQ(TEMPCPDOCU.file().openOrCreate(), 0);
    TEMPCPDOCU.buffer().copyFrom(cpd);
    ASSERT_EQ(TEMPCPDOCU.file().add(), 0);
    // Emptied so that the values compared later can only have come from the file.
    TEMPCPDOCU.buffer().clear();
    CPT.CONTROL = CPD.CONTROL.get();
    ASSERT_EQ(TEMPCPDOCU.file().get(CPT.KEYCPD01), 0);
    // Copies back into the alias's buffer, leaving the original header in cpd for the comparison.
    // Comparing with cpd, not with the text assigned, allows for values cut or rounded on entry.
    CPDALIAS.buffer().copyFrom(TEMPCPDOCU.buffer());
    for (int no = 1; no <= cpd.fieldCount(); ++no) {
        EXPECT_EQ(CPDALIAS.buffer().text(no), cpd.text(no)) << cpd.def().fieldLabel(no);
    }
    TEMPCPDOCU.file().close();
}

// The header's control goes from C1 to C2 and the header is then deleted. Neither step may
// cascade: both lines must remain, still filed under C1.
TEST_F(Banks, RemovingOrRewritingAWorkHeaderLeavesTheStoredLines) {
    ASSERT_EQ(DETMOVML.file().openOrCreate(), 0);
    for (int i = 1; i <= 2; ++i) {
        DETMOVML.buffer().clear();
        DETMOVML.buffer().setText("DET:CONTROL", "C1");
        DETMOVML.buffer().setText("DET:FECHORA", std::to_string(i));
        ASSERT_EQ(DETMOVML.file().add(), 0);
    }
    ASSERT_EQ(TEMPCPDOCU.relate().Open(), data::Level::Benign);
    ASSERT_EQ(TEMPCPDOCU.access().PrimeRecord(), data::Level::Benign);
    CPT.CONTROL = "C1";
    ASSERT_EQ(TEMPCPDOCU.access().Insert(), data::Level::Benign);
    ASSERT_EQ(TEMPCPDOCU.file().get(CPT.KEYCPD01), 0);
    CPT.CONTROL = "C2";
    EXPECT_EQ(TEMPCPDOCU.relate().Update(), data::Level::Benign);
    ASSERT_EQ(TEMPCPDOCU.file().get(CPT.KEYCPD01), 0);
    EXPECT_EQ(TEMPCPDOCU.relate().Delete(false), data::Level::Benign);
    EXPECT_EQ(TEMPCPDOCU.file().records(), 0);
    EXPECT_EQ(DETMOVML.file().records(), 2);
    DETMOVML.buffer().clear();
    DETMOVML.buffer().setText("DET:CONTROL", "C1");
    EXPECT_EQ(DETMOVML.file().setKeyFrom(DETMOVML.def().keyIndex("KEYDET01")), 0);
    EXPECT_EQ(DETMOVML.file().next(), 0);
    EXPECT_EQ(DETMOVML.buffer().text("DET:CONTROL"), "C1");
    TEMPCPDOCU.relate().Close();
    DETMOVML.file().close();
}

TEST_F(Banks, TheWorkFilesRulesAndDefaults) {
    ASSERT_EQ(TEMPCPDOCU.relate().Open(), data::Level::Benign);
    data::FileManager& fm = TEMPCPDOCU.access();
    // Set to something other than the default first, so the zero after PrimeRecord shows that
    // priming really resets it.
    CPT.TIPOREGIMEN = 2;
    ASSERT_EQ(fm.PrimeRecord(), data::Level::Benign);
    EXPECT_EQ(CPT.TIPOREGIMEN, 0);
    struct Case {
        const char* field;
        const char* value;
        int message;
        const char* shown;
    };
    // A message of 0 means that the value is accepted. Range fields are tried on the limit and one
    // above it, 999 and 1000; FUNCIONTAR has no list, so its 9 passes.
    const Case cases[] = {
        {"DIASVEN", "999", 0, ""},
        {"DIASVEN", "1000", 18, "0 .. 999"},
        {"DIASPROXREVIS", "365", 0, ""},
        {"DIASPROXREVIS", "366", 18, "0 .. 365"},
        {"FUNCION1", "4", 17, "'Tarjeta','Cheque','Deposito','Otros'"},
        {"FUNCIONTAR", "9", 0, ""},
        {"TIPOREGIMEN", "3", 17, "'Normal','Regimen 1','Regimen 2'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + "=" + c.value);
        sink.asked.clear();
        int no = TEMPCPDOCU.def().fieldNumber(c.field);
        TEMPCPDOCU.buffer().setText(no, c.value);
        // Compares two truth values: the field must be valid exactly when the case expects no
        // message.
        EXPECT_EQ(fm.ValidateField(no) == data::Level::Benign, c.message == 0);
        if (c.message) {
            ASSERT_EQ(sink.asked.size(), 1u);
            EXPECT_EQ(data::errorStatus().lastNumber, c.message);
            EXPECT_NE(sink.asked[0].text.find(c.shown), std::string::npos) << sink.asked[0].text;
        }
    }
    TEMPCPDOCU.relate().Close();
}

TEST_F(Banks, ReportExpressionsReadTheSerialMemosCutToTheirSize) {
    rt::Bindings b;
    // Bound before the memos are filled, so the expressions must read the memo when they are
    // evaluated, not a copy taken here.
    bindSerialMemos(b);
    DTM.memo() = std::string(5000, 's');
    ADTM.memo() = "A1,A2";
    // The memo of 5000 characters is cut to 4055 in the expression, and the lower-case name shows
    // that case does not matter. The other memo is one character over its limit of 4000.
    EXPECT_EQ(rt::evaluate("LEN(dtm:seriales)", b).value.toLong(), 4055);
    EXPECT_EQ(rt::evaluate("ADTM:Seriales", b).value.toString(), "A1,A2");
    threadBuffer("TEMPDETSERIALES1")->memo() = std::string(4001, 'd');
    EXPECT_EQ(rt::evaluate("LEN(DES1:Seriales)", b).value.toLong(), 4000);
}

TEST_F(Banks, TwoFormsOfOneMonthShareItsRecord) {
    const data::FileDef& def = FORMASENIAT.def();
    struct Group {
        const char* name;
        int size;
    };
    for (const Group& g : {Group{"FORMA30", 352}, Group{"FORMA13", 468}, Group{"FORMA26", 314}, Group{"FORMA28", 216},
                           Group{"FORMA31", 216}, Group{"F31COMPLEMENTOS", 64}}) {
        int total = 0;
        // Adds up the widths of the group's members, so a field that is missing, added or resized
        // changes the total. Field numbers start at 1 and the vector at 0.
        for (int no : groupMembers(def, def.fieldNumber(g.name))) total += def.fields[std::size_t(no - 1)].width();
        EXPECT_EQ(total, g.size) << g.name;
    }
    data::RecordFile& f = FORMASENIAT.file();
    ASSERT_EQ(f.openOrCreate(), 0);
    // Acts as one form's window: it starts from an empty record, fills in the month and a single
    // field, and stores its own group. The other groups are empty in the buffer and must not
    // overwrite what the file holds.
    auto form = [&](const char* group, const char* field, const char* value) {
        FORMASENIAT.buffer().clear();
        FOR.ANIOF = 2024;
        FOR.MESF = 3;
        FORMASENIAT.buffer().setText(def.fieldNumber(field), value);
        return storeSeniatMonth(group);
    };
    ASSERT_EQ(form("FORMA30", "F30EXCBASEIMPONIBLE", "100.25"), 0);
    ASSERT_EQ(form("FORMA13", "F1391A", "7"), 0);
    ASSERT_EQ(form("FORMA31", "F311ACTIVOSTANGIBLESA", "5.5"), 0);  // nested group member
    // Three forms of March 2024 were stored, yet there is one record: the first call adds it and
    // the next two fill in their groups.
    EXPECT_EQ(f.records(), 1);
    FORMASENIAT.buffer().clear();
    FOR.ANIOF = 2024;
    FOR.MESF = 3;
    ASSERT_EQ(f.get(FOR.KEYFOR00), 0);
    EXPECT_EQ(FORMASENIAT.buffer().text("FOR:F30EXCBASEIMPONIBLE"), "100.25");
    EXPECT_EQ(FORMASENIAT.buffer().text("FOR:F1391A"), "7");
    EXPECT_EQ(FORMASENIAT.buffer().text("FOR:F311ACTIVOSTANGIBLESA"), "5.5");

    // Form 30 again: its group is replaced, form 13's stays.
    ASSERT_EQ(form("FORMA30", "F30DEVBASEIMPONIBLE", "3"), 0);
    FOR.ANIOF = 2024;
    FOR.MESF = 3;
    ASSERT_EQ(f.get(FOR.KEYFOR00), 0);
    // Replacing covers the whole group: a field left empty by the second window goes back to 0
    // instead of keeping the earlier 100.25.
    EXPECT_EQ(FORMASENIAT.buffer().text("FOR:F30EXCBASEIMPONIBLE"), "0");
    EXPECT_EQ(FORMASENIAT.buffer().text("FOR:F30DEVBASEIMPONIBLE"), "3");
    EXPECT_EQ(FORMASENIAT.buffer().text("FOR:F1391A"), "7");

    ASSERT_EQ(form("FORMA13", "F1391A", "1"), 0);
    // Another month in the same buffer makes a second record instead of changing the one for
    // March.
    FOR.MESF = 4;
    ASSERT_EQ(storeSeniatMonth("FORMA13"), 0);
    EXPECT_EQ(f.records(), 2);
    // ANIOF is a plain field and not a form's group, so the call is refused with an error code.
    EXPECT_EQ(storeSeniatMonth("ANIOF"), data::ERR_UNSUPPORTED);
    f.close();
}

}  // namespace
}  // namespace clinora::core
