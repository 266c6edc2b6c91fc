// The declarations, the typed buffers and the per-thread instances.
#include <gtest/gtest.h>

#include <map>
#include <mutex>
#include <set>
#include <thread>

#include "core/dictionary/files/tempdetseriales.hpp"
#include "core/dictionary/files/tempetq.hpp"
#include "core/dictionary/files/tempgiros.hpp"
#include "core/dictionary/files/tempserialespro.hpp"
#include "core/dictionary/files/tempultdocumento.hpp"
#include "core/tests/fixture.hpp"

namespace clinora::core {
namespace {

using testing::Station;

// Checks the dictionary's declarations first, then the buffers and managers that each thread gets
// from them. The declaration tests walk dictionaryFiles() or look a file up by label, and need no
// data folder. Managers belong to a thread: they are built by Dictionary_InitManagers or at the
// start of a thread's life, and released by Dictionary_KillManagers, by Dictionary_ThreadEnd or
// when the thread exits. The last test opens data files, so it loads a station's settings before
// touching them.
TEST(Dictionary, RecordSizesAreTheSumOfTheDeclaredWidths) {
    const std::map<std::string, int> sizes = {
        {"TEMPGIROS", 28},        {"TEMPULTDOCUMENTO", 21}, {"TEMPDETSERIALES", 87},
        {"TEMPDETSERIALES1", 51}, {"TEMPSERIALESPRO", 64},  {"TEMPETQ", 166},
        {"ALIASTEMPETQ", 166},    {"ALIASTEMPETQ2", 166},   {"ONERECORD", 1},
    };
    for (const FileDecl* d : dictionaryFiles()) {
        SCOPED_TRACE(d->label);
        // Compares the size worked out from the fields with the one the declaration states, for
        // every file; the table above adds a fixed figure for some of them.
        EXPECT_EQ(d->def.recordSize(), d->recordSize);
        auto it = sizes.find(d->label);
        if (it != sizes.end()) {
            EXPECT_EQ(d->def.recordSize(), it->second);
        }
    }
    // The loop above passes over a table label that matches no file, so each label is looked up
    // here as well.
    for (const auto& [label, size] : sizes) EXPECT_NE(findFile(label), nullptr) << label;
}

TEST(Dictionary, BasesComeBeforeTheirAliasesWhichShareTheirStorage) {
    const auto& files = dictionaryFiles();
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (!files[i]->base) continue;
        // A lower slot places the base ahead of its alias, which matters because the alias's
        // managers refer to those of the base.
        EXPECT_LT(files[i]->base->slot, int(i)) << files[i]->label;
        // Compared by address: the alias uses the base's very definition for storage, not an equal
        // copy.
        EXPECT_EQ(&files[i]->def.storageDef(), &files[i]->base->def);
    }
    // Asked for in lower case on purpose: the look-up ignores case, while labelText keeps the
    // declared spelling.
    const FileDecl* alias = findFile("aliastempetq2");
    ASSERT_NE(alias, nullptr);
    EXPECT_EQ(alias->def.prefix, "ETQA2");
    EXPECT_EQ(alias->def.labelText, "AliasTEMPETQ2");
    EXPECT_EQ(alias->def.keys.size(), 3u);
    // The path is set after the declarations exist, and the alias still reports it, so the name is
    // worked out when asked for and follows the base's variable.
    DCT.TEMPETQ = "/x\\TEMPETQ.TPS";
    EXPECT_EQ(alias->def.physicalName(), "/x\\TEMPETQ.TPS");
}

TEST(Dictionary, KeysCarryComponentsFlagsAndDescriptions) {
    const data::FileDef& def = TEMPDETSERIALES.def();
    ASSERT_EQ(def.keys.size(), 4u);
    // The key's constant serves as its index in def.keys, so the constants have to follow the
    // order in which the keys are declared. They count from 0, which is why KEYGIR02, a second
    // key, is 1 below.
    const data::KeyDef& k = def.keys[TDE.KEYTDE03];
    EXPECT_EQ(k.name, "KEYTDE03");
    EXPECT_EQ(k.flags, 0x16u);
    EXPECT_EQ(k.components, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(k.description, "Por Control - Producto - Serial");
    EXPECT_TRUE(k.primary());
    EXPECT_EQ(TEMPETQ.def().keys[TER.KEY_TER01].externalName, "Key_TER01");
    EXPECT_EQ(TEMPDETSERIALES1.def().memos.at(0).size, 4000);
    EXPECT_EQ(GIR.KEYGIR02, 1);
}

// Every key of the dictionary, aliases' included, carries the attributes of
// the dictionary's table: all but ten both folding and leaving out empty
// records, and those ten as listed. The house's own files (the control
// stamps, the serials held, the tests') are not the dictionary's, nor the
// keys of the message queues.
TEST(Dictionary, EveryKeyCarriesTheDictionarysAttributes) {
    const std::set<std::string> houseFiles = {"SELLOCONTROL", "SERIALRESERVA", "PRUEBAPADRE", "PRUEBAHIJO"};
    std::map<unsigned, int> byFlags;
    std::map<std::string, unsigned> single;
    int keys = 0;
    for (const FileDecl* d : dictionaryFiles())
        for (const data::KeyDef& k : d->def.keys) {
            // The prefix is needed to tell keys apart: CIT and CIT1 both have a KEYCIT01.
            const std::string label = d->def.prefix + ":" + k.name;
            if (houseFiles.count(d->label) || label == "NTS:KEYNTS01" || label == "SMS:KEYSMS01") continue;
            ++keys;
            ++byFlags[k.flags];
            const unsigned both = data::KEY_NOCASE | data::KEY_OPT;
            // True when at least one of the two attributes is missing. Together they make 0x06, so
            // 0x16 passes, while 0x14 lacks 0x02 and is listed.
            if ((k.flags & both) != both) single[label] = k.flags;
        }
    // The three checks move together. The counts by flags add up to 575, and the flags other than
    // 0x07, 0x16 and 0x06 account for the ten listed keys (3 + 4 + 1 + 1 + 1). A new key changes
    // the total and its group, and also the list if it lacks an attribute.
    EXPECT_EQ(keys, 575);
    EXPECT_EQ(byFlags,
              (std::map<unsigned, int>{
                  {0x07, 351}, {0x16, 164}, {0x06, 50}, {0x03, 3}, {0x14, 4}, {0x12, 1}, {0x02, 1}, {0x05, 1}}));
    EXPECT_EQ(single, (std::map<std::string, unsigned>{{"CIT:KEYCIT01", 0x03},
                                                       {"CIT1:KEYCIT01", 0x03},
                                                       {"HNO:KEYHIS02", 0x03},
                                                       {"HFAC:KEYFAC01", 0x14},
                                                       {"HPAR:KEYPARR01", 0x14},
                                                       {"HNO:KEYHIS01", 0x14},
                                                       {"TIMP:KEYTIMP01", 0x14},
                                                       {"CAL:KEYCAL01", 0x12},
                                                       {"FOR:KEYFOR00", 0x02},
                                                       {"HDIR:KEYSICLI02", 0x05}}));
}

TEST(Dictionary, TypedBufferAndGenericAccessSeeTheSameRecord) {
    GIR.NUMDOC = "123456789012345";  // CSTRING(11) keeps 10
    // Two decimals are kept and a half rounds away from zero, so 10.005 is read back as 10.01.
    GIR.MONTOBRU = rt::Value(rt::Decimal::parse("10.005"));
    TDE.FECHORA = "abc";  // STRING(20) is padded
    EXPECT_EQ(TEMPGIROS.buffer().text("GIR:NUMDOC"), "1234567890");
    EXPECT_EQ(GIR.MONTOBRU.get().toString(), "10.01");
    EXPECT_EQ(TDE.FECHORA.get().size(), 20u);
    // The buffer found by label is the same object the typed fields write to, not a copy.
    EXPECT_EQ(threadBuffer("TEMPGIROS"), &TEMPGIROS.buffer());
}

TEST(Dictionary, EveryThreadBuildsItsManagersAtStartAndKillsThemAtItsEnd) {
    std::vector<std::pair<std::string, std::string>> events;
    std::mutex m;
    // Called from the thread under test, hence the mutex. It holds references to this test's
    // locals, so it is removed with nullptr once the thread has been joined.
    setManagerTrace([&](std::string_view what, const std::string& label) {
        std::lock_guard lock(m);
        events.emplace_back(std::string(what), label);
    });
    bool setDuring = false, clearedAfter = false;
    std::thread t([&] {
        DataThread life;
        setDuring = TEMPETQ.accessSet() && ALIASTEMPETQ.relateSet();
        // Ended by hand so that the thread itself can see its managers gone. The life object goes
        // out of scope afterwards, and the exact count of 3 * n events shows that nothing is
        // killed twice.
        Dictionary_ThreadEnd();
        clearedAfter = !TEMPETQ.accessSet() && !ALIASTEMPETQ.relateSet();
    });
    t.join();
    setManagerTrace(nullptr);
    EXPECT_TRUE(setDuring);
    EXPECT_TRUE(clearedAfter);

    std::size_t n = dictionaryFiles().size();
    // Stops the test on a wrong count, because the loop below indexes up to 3 * n - 1.
    ASSERT_EQ(events.size(), 3 * n);
    std::map<std::string, std::size_t> initAt;
    // Each phase covers every file before the next begins: the first n events are creates, the
    // next n inits and the last n kills. The position among the inits is kept to compare bases
    // with aliases.
    for (std::size_t i = 0; i < n; ++i) {
        EXPECT_EQ(events[i].first, "create");
        EXPECT_EQ(events[n + i].first, "init");
        EXPECT_EQ(events[2 * n + i].first, "kill");
        initAt[events[n + i].second] = i;
    }
    EXPECT_LT(initAt["TEMPETQ"], initAt["ALIASTEMPETQ"]);
    EXPECT_LT(initAt["TEMPETQ"], initAt["ALIASTEMPETQ2"]);
}

TEST(Dictionary, AnAliasTakesItsBaseManagersOnTheSameThread) {
    Dictionary_InitManagers();
    // Both managers of the alias point to the base's managers of this thread, yet each keeps its
    // own file name.
    EXPECT_EQ(ALIASTEMPETQ.access().AliasedFile(), &TEMPETQ.access());
    EXPECT_EQ(ALIASTEMPETQ.relate().AliasFile(), &TEMPETQ.relate());
    EXPECT_EQ(TEMPETQ.access().FileNameValue(), "TEMPETQ");
    EXPECT_EQ(ALIASTEMPETQ.access().FileNameValue(), "AliasTEMPETQ");
    Dictionary_KillManagers();
}

TEST(Globals, KeepTheRulesOfTheirTypes) {
    // A CSTRING keeps one place for its terminator, so 30 characters are cut to 19. A STRING is
    // padded to its full width instead, and comparing it with "N" ignores the trailing blanks.
    GLO.CODUSER = std::string(30, 'u');  // CSTRING(20)
    GLO.SELINFO = "N";                   // STRING(20)
    // Four decimals are kept, so 1.23455 becomes 1.2346.
    DCT.FACTORCONVERSION = rt::Decimal::parse("1.23455");
    EXPECT_EQ(GLO.CODUSER.str().size(), 19u);
    EXPECT_EQ(GLO.SELINFO.str(), "N" + std::string(19, ' '));
    EXPECT_TRUE(GLO.SELINFO == "N");
    EXPECT_EQ(DCT.FACTORCONVERSION.get().toString(), "1.2346");
}

class TwoThreads : public Station {};

TEST_F(TwoThreads, ASecondThreadHasItsOwnBuffersOnTheSameFiles) {
    writeSuite("RutaDatos=" + datos + "\n");
    // The suite just written names the data folder, and the files can be opened once load reports
    // Ready.
    ASSERT_EQ(load(), LoadResult::Ready);
    ASSERT_EQ(TEMPETQ.access().Open(), data::Level::Benign);
    TER.INDICE = 1;
    TER.CODPRO = "PRIMERO";
    ASSERT_EQ(TEMPETQ.access().Insert(), data::Level::Benign);

    std::string seenBefore, readThroughAlias, mainAfter;
    std::thread t([&] {
        DataThread life;
        // Read before this thread writes anything: the main thread's buffer holds PRIMERO by now,
        // but this one starts out empty.
        seenBefore = TER.CODPRO.get();
        ASSERT_EQ(TEMPETQ.access().Open(), data::Level::Benign);
        TER.INDICE = 2;
        TER.CODPRO = "SEGUNDO";
        ASSERT_EQ(TEMPETQ.access().Insert(), data::Level::Benign);
        // The alias reads the base's file without touching the base's buffer.
        ASSERT_EQ(ALIASTEMPETQ.access().Open(), data::Level::Benign);
        // Fetches the main thread's record, number 1, into the alias's buffer, while TER goes on
        // holding this thread's own record 2.
        TERA.INDICE = 1;
        ASSERT_EQ(ALIASTEMPETQ.access().Fetch(TERA.KEY_TER03), data::Level::Benign);
        readThroughAlias = TERA.CODPRO.get();
        EXPECT_EQ(TER.CODPRO.get(), "SEGUNDO");
        ALIASTEMPETQ.access().Close();
        TEMPETQ.access().Close();
    });
    t.join();
    // Read after the join, to show that the other thread's SEGUNDO never reached this thread's
    // buffer.
    mainAfter = TER.CODPRO.get();
    // A thread that never marks its life still gets its managers, and
    // releases them, open files included, when it exits.
    std::thread plain([&] {
        ASSERT_TRUE(TEMPETQ.accessSet());
        ASSERT_EQ(TEMPETQ.access().Open(), data::Level::Benign);
        TER.INDICE = 2;
        EXPECT_EQ(TEMPETQ.access().Fetch(TER.KEY_TER03), data::Level::Benign);
    });
    plain.join();
    EXPECT_EQ(seenBefore, "");
    EXPECT_EQ(readThroughAlias, "PRIMERO");
    EXPECT_EQ(mainAfter, "PRIMERO");
    // One record from each of the first two threads; the third only reads.
    EXPECT_EQ(TEMPETQ.file().records(), 2);
    TEMPETQ.access().Close();
}

}  // namespace
}  // namespace clinora::core
