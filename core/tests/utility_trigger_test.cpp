// The trigger manager's hooks over one record file.
#include <vector>

#include "core/utility/trigger_manager.hpp"
#include "platform/data/tests/fixture.hpp"

namespace clinora::core {
namespace {

using namespace data::testing;

// Records each hook; refuses what it is told to.
class Watcher : public TriggerManager {
public:
    std::vector<std::string> calls;
    bool refuseDelete = false;
    // Makes Setup reachable from the tests, which attach the watcher to a file and its record
    // buffer.
    void watch(data::RecordFile& f, data::Record& r) { Setup(f, r); }
    const std::optional<std::string>& previous() const { return PREVIOUSBUFFER; }

protected:
    bool PreInsert(std::string&, std::string&) override { return log("PreInsert"); }
    bool PostInsert(std::string&, std::string&) override { return log("PostInsert"); }
    bool PreUpdate(std::string&, std::string&) override { return log("PreUpdate"); }
    bool PostUpdate(std::string&, std::string&) override { return log("PostUpdate"); }
    // The call is logged before the decision, so a refused delete shows up in calls too. The code
    // is given as text and comes back from erase as the number 89.
    bool PreDelete(std::string& code, std::string& message) override {
        log("PreDelete");
        if (!refuseDelete) return true;
        code = "89";
        message = "El paciente tiene consultas";
        return false;
    }
    bool PostDelete(std::string&, std::string&) override { return log("PostDelete"); }

private:
    bool log(const char* what) {
        calls.push_back(what);
        return true;
    }
};

// A fresh, open patient file for each test. The members depend on each other in order: p is built
// from def, and file from both.
class Triggers : public DataFolder {
protected:
    void SetUp() override {
        DataFolder::SetUp();
        ASSERT_EQ(file.create(), 0);
        ASSERT_EQ(file.open(0x42), 0);
    }
    data::FileDef def = pacientesDef();
    PacRecord p{def};
    data::RecordFile file{def, p};
};

TEST_F(Triggers, EachWriteRunsItsHooksAndARefusedDeleteReportsItsError) {
    Watcher w;
    w.watch(file, p);
    addPatient(file, p, 1, "Ana");
    p.NOTA = "control";
    ASSERT_EQ(file.put(), 0);
    w.refuseDelete = true;
    EXPECT_EQ(file.erase(), 89);
    EXPECT_EQ(data::fileErrorDriverText(), "El paciente tiene consultas");
    // The refusal came before the write, so the record is still there.
    EXPECT_EQ(file.records(), 1);
    w.refuseDelete = false;
    ASSERT_EQ(file.erase(), 0);
    // The refused delete leaves a PreDelete without its PostDelete; the second pair belongs to the
    // accepted one.
    EXPECT_EQ(w.calls, (std::vector<std::string>{"PreInsert", "PostInsert", "PreUpdate", "PostUpdate", "PreDelete",
                                                 "PreDelete", "PostDelete"}));
}

TEST_F(Triggers, ThePreviousRecordIsKeptOnlyWhenAskedAndAManagerWatchesOneFile) {
    addPatient(file, p, 1, "Ana");
    {
        // Lives in its own block so that the manager is gone before the last write of the test.
        Watcher w;
        w.watch(file, p);
        p.CODIGO = 1;
        ASSERT_EQ(file.get(KEY_CODIGO), 0);
        EXPECT_FALSE(w.previous().has_value());
        // The flag takes effect at the next read: the first get kept nothing, the second keeps the
        // record as read.
        w.SAVEPREVIOUSBUFFER = 1;
        ASSERT_EQ(file.get(KEY_CODIGO), 0);
        ASSERT_TRUE(w.previous().has_value());
        // rfind from position 0 is a test for a prefix: the kept text begins with the code 1
        // followed by the name.
        EXPECT_EQ(w.previous()->rfind("1Ana", 0), 0u);

        PacRecord other{def};
        data::RecordFile second{def, other};
        w.watch(second, other);  // the first file stays the watched one
        p.NOTA = "x";
        ASSERT_EQ(file.put(), 0);
        // Only the put after the watcher was attached is logged; the insert came earlier, and the
        // reads run no logged hook.
        EXPECT_EQ(w.calls, (std::vector<std::string>{"PreUpdate", "PostUpdate"}));
    }
    // Gone with its manager: writes run without it.
    p.NOTA = "y";
    EXPECT_EQ(file.put(), 0);
}

}  // namespace
}  // namespace clinora::core
