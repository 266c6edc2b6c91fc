// The working copy of a record file: loading all, a key range, a filtered
// part or the first records; writing back in one transaction; one record at a
// time across.
#include <gtest/gtest.h>

#include "core/utility/file_sync.hpp"
#include "platform/data/tests/fixture.hpp"
#include "platform/rt/message.hpp"

namespace clinora::core {
namespace {

using namespace data::testing;

struct Quiet : rt::MessageSink {
    std::vector<std::string> shown;
    unsigned ask(const rt::MessageRequest& r) override {
        shown.push_back(r.title);
        return rt::BUTTON_OK;
    }
};

class FileSyncTest : public DataFolder {
protected:
    void SetUp() override {
        DataFolder::SetUp();
        before = rt::setMessageSink(&quiet);
        memName = data::physicalFileName(dir, "COPIA.TPS");
        memDef.nameVariable = [this] { return memName; };
        ASSERT_EQ(physical.create(), 0);
        ASSERT_EQ(physical.open(0x42), 0);
        const char* names[] = {"Ana", "Beto", "Carla", "Dario", "Elena", "Fabio"};
        for (int i = 0; i < 6; ++i) addPatient(physical, p, i + 1, names[i], "V" + std::to_string(i + 1), 20 + i % 2);
        physical.close();
        sync.Init(memory, physical);
    }
    void TearDown() override {
        rt::setMessageSink(before);
        DataFolder::TearDown();
    }
    std::vector<std::string> names(data::RecordFile& f, PacRecord& r) {
        std::vector<std::string> out;
        const bool wasOpen = f.isOpen();
        if (!wasOpen) f.open(0x42);
        f.setKey(KEY_CODIGO);
        while (f.next() == 0) out.push_back(std::string(r.NOMBRE.get()));
        if (!wasOpen) f.close();
        return out;
    }
    Quiet quiet;
    rt::MessageSink* before = nullptr;
    std::string memName;
    data::FileDef def = pacientesDef();
    data::FileDef memDef = pacientesDef();
    PacRecord p{def};
    PacRecord m{memDef};
    data::RecordFile physical{def, p};
    data::RecordFile memory{memDef, m};
    FileSynchronization sync;
};

TEST_F(FileSyncTest, TheIdentifyingKeyIsThePrimaryOneElseTheLastUnique) {
    struct Case {
        std::vector<unsigned> flags;
        int key;
    };
    for (const Case& c : {Case{{0x06, 0x16, 0x06}, 1}, Case{{0x06, 0x01, 0x06}, 2}, Case{{0x01, 0x03}, -1}}) {
        data::FileDef d = pacientesDef();
        d.keys.resize(c.flags.size());
        for (std::size_t k = 0; k < c.flags.size(); ++k) d.keys[k].flags = c.flags[k];
        PacRecord r{d};
        data::RecordFile f{d, r};
        FileSynchronization s;
        s.Init(memory, f);
        EXPECT_EQ(s.PrimaryKey(), c.key);
    }
}

TEST_F(FileSyncTest, LoadCopiesAndSaveWritesBackInOneGo) {
    ASSERT_EQ(sync.Load(), 0);
    EXPECT_TRUE(sync.GetLoadSuccess());
    EXPECT_EQ(names(memory, m).size(), 6u);
    EXPECT_FALSE(physical.isOpen());  // what it opened, it closed
    // Work on the copy: one changed, one gone, one new.
    ASSERT_EQ(memory.open(0x42), 0);
    m.CODIGO = 2;
    ASSERT_EQ(memory.get(KEY_CODIGO), 0);
    m.NOMBRE = "Bruno";
    ASSERT_EQ(memory.put(), 0);
    m.CODIGO = 3;
    ASSERT_EQ(memory.get(KEY_CODIGO), 0);
    ASSERT_EQ(memory.erase(), 0);
    addPatient(memory, m, 9, "Ines", "V9");
    memory.close();
    ASSERT_EQ(sync.Save(), 0);
    EXPECT_EQ(names(physical, p), (std::vector<std::string>{"Ana", "Bruno", "Dario", "Elena", "Fabio", "Ines"}));
}

TEST_F(FileSyncTest, ARangeIsLoadedAndOnlyItIsReplaced) {
    sync.SetOrderKey(KEY_NOMBRE_EDAD);
    sync.SetRange(PacRecord::F::NOMBRE, "Carla");
    ASSERT_EQ(sync.Load(), 0);
    EXPECT_EQ(names(memory, m), std::vector<std::string>{"Carla"});
    sync.SetOrderKey(KEY_CODIGO);
    sync.SetRange(PacRecord::F::CODIGO, "2", "4");
    sync.SetFilter([this] { return p.EDAD == 20; });  // even ages only: 3
    ASSERT_EQ(sync.Load(), 0);                        // loading again empties the copy first
    EXPECT_EQ(names(memory, m), std::vector<std::string>{"Carla"});
    ASSERT_EQ(memory.open(0x42), 0);
    memory.set();
    ASSERT_EQ(memory.next(), 0);
    m.NOMBRE = "Clara";
    ASSERT_EQ(memory.put(), 0);
    memory.close();
    ASSERT_EQ(sync.Save(), 0);  // 2 and 4 are outside the filter and stay
    EXPECT_EQ(names(physical, p), (std::vector<std::string>{"Ana", "Beto", "Clara", "Dario", "Elena", "Fabio"}));
}

TEST_F(FileSyncTest, AFailedWriteBackLeavesThePhysicalFileAsItWas) {
    struct Clash : FileSynchronization {
        PacRecord* buf = nullptr;
        void PrimeSaveRecord() override { buf->CEDULA = "V1"; }  // every record the same unique value
    } clash;
    clash.buf = &p;
    clash.Init(memory, physical);
    EXPECT_EQ(clash.Save(), 3);  // not loaded: nothing touched
    ASSERT_EQ(clash.Load(), 0);
    EXPECT_EQ(clash.Save(), 3);
    EXPECT_EQ(names(physical, p), (std::vector<std::string>{"Ana", "Beto", "Carla", "Dario", "Elena", "Fabio"}));
}

TEST_F(FileSyncTest, ALimitedLoadIsNeverSavedByKill) {
    sync.SetRecordsToRead(2);
    sync.SaveOnKill = true;
    ASSERT_EQ(sync.Load(), 0);
    EXPECT_EQ(names(memory, m).size(), 2u);
    sync.Kill();
    sync.Kill();
    EXPECT_TRUE(sync.Killed());
    EXPECT_EQ(names(physical, p).size(), 6u);
}

TEST_F(FileSyncTest, SingleRecordsGoAcrossByTheirKey) {
    ASSERT_EQ(sync.Load(), 0);
    ASSERT_EQ(memory.open(0x42), 0);
    addPatient(memory, m, 7, "Gala", "V7");
    EXPECT_EQ(sync.SyncInsert(), 0);
    m.NOMBRE = "Gala María";
    ASSERT_EQ(memory.put(), 0);
    EXPECT_EQ(sync.SyncUpdate(), 0);
    m.clear();
    m.CODIGO = 40;
    m.NOMBRE = "Nadie";
    EXPECT_EQ(sync.SyncUpdate(), 3);  // not in the physical file
    EXPECT_FALSE(sync.GetSyncError().empty());
    m.CODIGO = 1;
    ASSERT_EQ(memory.get(KEY_CODIGO), 0);
    m.NOMBRE = "cambiada";
    EXPECT_EQ(sync.SyncRefresh(), 0);  // read back as the physical file has it
    EXPECT_EQ(std::string(m.NOMBRE.get()), "Ana");
    m.CODIGO = 2;
    ASSERT_EQ(memory.get(KEY_CODIGO), 0);
    EXPECT_EQ(sync.SyncDelete(), 0);
    memory.close();
    EXPECT_EQ(names(physical, p), (std::vector<std::string>{"Ana", "Carla", "Dario", "Elena", "Fabio", "Gala María"}));
    EXPECT_TRUE(sync.GetSyncError().empty() || sync.GetSyncErrorCode() == 0);
}

}  // namespace
}  // namespace clinora::core
