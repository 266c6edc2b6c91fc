// The users file and the notification files, through their managers.
#include <gtest/gtest.h>

#include "core/dictionary/files/secusubnotify.hpp"
#include "core/dictionary/files/secusudnotify.hpp"
#include "core/dictionary/files/secusuml.hpp"
#include "core/dictionary/files/secusunotify.hpp"
#include "core/tests/users_fixture.hpp"

namespace clinora::core {
namespace {

class Users : public testing::DataStation {
protected:
    void SetUp() override {
        DataStation::SetUp();
        ASSERT_EQ(SECUSUML.relate().Open(), data::Level::Benign);
        // No call here opens SECUSUDNOTIFY by itself, yet subscribe() and subscriptionsOf() use
        // its file at once, so they count on it being open after this step.
        ASSERT_EQ(SECUSUNOTIFY.relate().Open(), data::Level::Benign);
    }
    void TearDown() override {
        // Closed in reverse order and before the base TearDown, which removes the station's folder
        // unless the run keeps it.
        SECUSUNOTIFY.relate().Close();
        SECUSUML.relate().Close();
        Station::TearDown();
    }
    void user(const char* code) {
        SECUSUML.buffer().clear();
        SEC.CODUSER = code;
        ASSERT_EQ(SECUSUML.file().add(), 0);
    }
    // Hands back the add's result instead of asserting it, so that a test can also expect a
    // refusal.
    int subscribe(const char* code, const char* module, int number) {
        SECUSUDNOTIFY.buffer().clear();
        SECD.CODUSER = code;
        SECD.TIPOMODULO = module;
        SECD.NROSUSCRIPCION = number;
        return SECUSUDNOTIFY.file().add();
    }
    // Reads the whole file in key order and adds each comparison as 0 or 1. Reading replaces what
    // the SECD buffer held.
    int subscriptionsOf(const char* code) {
        int n = 0;
        data::RecordFile& f = SECUSUDNOTIFY.file();
        f.setKey(SECD.KEYSECD01);
        while (f.next() == 0) n += SECD.CODUSER.get() == code;
        return n;
    }
};

// Field numbers start at 1 and def.fields at 0, hence the no - 1. Byte fields must be 0 or 1, so
// their sum is the number of rights granted; a new Byte field that starts at 1 would make it 40.
// Other fields must be blank or zero, except PUBLICOPRIV, whose starting text is checked on its
// own.
TEST_F(Users, ANewUserHasTheThirtyNineRightsAndNoModuleAccess) {
    ASSERT_EQ(SECUSUML.access().PrimeRecord(), data::Level::Benign);
    const data::FileDef& def = SECUSUML.def();
    int granted = 0;
    for (int no = 1; no <= def.fieldCount(); ++no) {
        if (def.fields[std::size_t(no - 1)].type == data::FieldType::Byte) {
            int v = static_cast<int>(SECUSUML.buffer().value(no).toLong());
            EXPECT_TRUE(v == 0 || v == 1) << def.fields[std::size_t(no - 1)].name;
            granted += v;
        } else if (no != def.fieldNumber("PUBLICOPRIV")) {
            EXPECT_FALSE(SECUSUML.buffer().value(no).truthy()) << def.fields[std::size_t(no - 1)].name;
        }
    }
    EXPECT_EQ(granted, 39);
    EXPECT_EQ(SEC.TIPODECITA, 1);
    EXPECT_EQ(SEC.ACTDEPOSITOCOM, 1);
    EXPECT_EQ(SEC.ACCTWIND, 1);
    EXPECT_EQ(SEC.PUBLICOPRIV.get(), "Basico");
    for (int v : {int(SEC.VALPRECIO), int(SEC.ACCFAC), int(SEC.ACCCXC), int(SEC.ACCCOM), int(SEC.ACCEUSU),
                  int(SEC.PRODEL), int(SEC.ZOMMRPTDEFAULT)})
        EXPECT_EQ(v, 0);
}

// Here 17 is the message for a value outside a list and 18 for one outside a range. The range
// cases sit on both edges: 1 and 400 pass, 0 and 401 do not. Lists compare letter case, so
// "basico" is refused though "Basico" is what a new record starts with.
TEST_F(Users, RulesRefuseValuesOutsideTheirListsAndRanges) {
    ASSERT_EQ(SECUSUML.access().PrimeRecord(), data::Level::Benign);
    testing::checkRules(SECUSUML, sink,
                        {
                            {"TIPODECITA", "1", 0},
                            {"TIPODECITA", "2", 0},
                            {"TIPODECITA", "0", 17},
                            {"VERHISTORIAS", "1", 0},
                            {"VERHISTORIAS", "2", 17},
                            {"ZOMMRPTDEFAULT", "0", 18},
                            {"ZOMMRPTDEFAULT", "1", 0},
                            {"ZOMMRPTDEFAULT", "400", 0},
                            {"ZOMMRPTDEFAULT", "401", 18},
                            {"PUBLICOPRIV", "Especialista", 0},
                            {"PUBLICOPRIV", "", 17},
                            {"PUBLICOPRIV", "basico", 17},
                            {"PVPCARGACLIRAP", "3", 0},
                            {"PVPCARGACLIRAP", "4", 17},
                            {"ACCIONPRESUPUESTO", "3", 17},
                        });
}

TEST_F(Users, DeletingAUserOrARecipientTakesItsSubscriptionsOnly) {
    user("ANA");
    user("LUIS");
    SECN.CODUSER = "ANA";
    ASSERT_EQ(SECUSUNOTIFY.file().add(), 0);
    ASSERT_EQ(subscribe("ANA", "VENTAS", 60), 0);
    ASSERT_EQ(subscribe("ANA", "BANCOS", 90), 0);
    ASSERT_EQ(subscribe("ANA", "VENTAS", 10), 0);
    ASSERT_EQ(subscribe("LUIS", "VENTAS", 60), 0);
    // The earlier adds differ from each other in user, module or number; this one repeats all
    // three of the first.
    EXPECT_NE(subscribe("ANA", "VENTAS", 60), 0);  // one subscription per module and number

    SEC.CODUSER = "ANA";
    // The buffer still holds LUIS, the last user added, so ANA's record is fetched first to make
    // it the one deleted.
    ASSERT_EQ(SECUSUML.file().get(SEC.KEYSEC01), 0);
    ASSERT_EQ(SECUSUML.relate().Delete(false), data::Level::Benign);
    EXPECT_EQ(subscriptionsOf("ANA"), 0);
    EXPECT_EQ(subscriptionsOf("LUIS"), 1);
    EXPECT_EQ(SECUSUNOTIFY.file().records(), 1);  // the recipient stays

    // ANA is no longer a user, but an add straight on the file does not ask for the parent, so the
    // recipient's own cascade can be tried.
    ASSERT_EQ(subscribe("ANA", "VENTAS", 60), 0);
    SECN.CODUSER = "ANA";
    ASSERT_EQ(SECUSUNOTIFY.file().get(SECN.KEYSECN01), 0);
    ASSERT_EQ(SECUSUNOTIFY.relate().Delete(false), data::Level::Benign);
    EXPECT_EQ(subscriptionsOf("ANA"), 0);
    // This one is LUIS: deleting the recipient reached the subscriptions and not the users.
    EXPECT_EQ(SECUSUML.file().records(), 1);
}

// A primed record starts at 0, 2 is still accepted and 3 is the first value past the list.
TEST_F(Users, TheAmountCheckIsOneOfThreeOnBothFiles) {
    for (const FileHandle* h : {&SECUSUBNOTIFY, &SECUSUDNOTIFY}) {
        SCOPED_TRACE(h->decl().label);
        ASSERT_EQ(h->access().PrimeRecord(), data::Level::Benign);
        int no = h->def().fieldNumber("POR_MAS_MENOS");
        EXPECT_EQ(h->buffer().text(no), "0");
        h->buffer().setText(no, "2");
        EXPECT_EQ(h->access().ValidateField(no), data::Level::Benign);
        // Emptied just before the refused value, so the count of one below belongs to that refusal
        // alone.
        sink.asked.clear();
        h->buffer().setText(no, "3");
        EXPECT_NE(h->access().ValidateField(no), data::Level::Benign);
        ASSERT_EQ(sink.asked.size(), 1u);
        EXPECT_NE(sink.asked[0].text.find("Por mas de"), std::string::npos);
    }
}

}  // namespace
}  // namespace clinora::core
