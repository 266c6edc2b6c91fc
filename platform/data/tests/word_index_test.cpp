#include "fixture.hpp"
#include "pg_server.hpp"

#include "platform/data/word_index.hpp"
#include "platform/rt/text.hpp"

#include <sqlite3.h>

using namespace clinora::data;
using namespace clinora::data::testing;

namespace {

std::string& wordsFolder() {
    static std::string f;
    return f;
}

// The patients' layout under a label of its own, whose names keep a word index.
FileDef wordsDef() {
    static const bool declared = (indexWords("PALABRAS", "NOMBRE"), true);
    (void)declared;
    FileDef d = pacientesDef();
    d.label = "PALABRAS";
    d.nameVariable = [] { return physicalFileName(wordsFolder(), "PALABRAS.TPS"); };
    return d;
}

class WordIndex : public DataFolder {
protected:
    void SetUp() override {
        DataFolder::SetUp();
        wordsFolder() = dir;
        ASSERT_EQ(file.create(), 0) << fileErrorCode() << " " << fileErrorDriverText();
        ASSERT_EQ(file.open(MODE_SHARED), 0);
    }
    // The codes whose name holds the text as the product search compares
    // (letters upper-cased, accents kept), in name order from `from` on:
    // through the index when it answers, else by a walk.
    std::vector<int> search(const std::string& text, bool& indexed, const std::string& from = {}) {
        const std::string needle = clinora::rt::upper(text);
        const auto holds = [&] { return clinora::rt::upper(p.NOMBRE.get()).find(needle) != std::string::npos; };
        std::vector<int> codes;
        p.clear();
        p.NOMBRE = from;
        std::vector<Position> candidates;
        const int rc = findWords(file, KEY_NOMBRE, PacRecord::F::NOMBRE, text, candidates);
        indexed = rc == 0;
        if (indexed) {
            for (Position pos : candidates)
                if (file.get(pos) == 0 && holds()) codes.push_back(p.CODIGO);
            return codes;
        }
        EXPECT_EQ(rc, ERR_UNSUPPORTED);
        if (file.setKeyFrom(KEY_NOMBRE) == 0)
            while (file.next() == 0)
                if (holds()) codes.push_back(p.CODIGO);
        return codes;
    }
    std::vector<int> walked(const std::string& text) {
        const std::string needle = clinora::rt::upper(text);
        std::vector<int> codes;
        p.clear();
        if (file.setKeyFrom(KEY_NOMBRE) == 0)
            while (file.next() == 0)
                if (clinora::rt::upper(p.NOMBRE.get()).find(needle) != std::string::npos) codes.push_back(p.CODIGO);
        return codes;
    }
    void expectSame(const std::string& text, bool shouldIndex) {
        SCOPED_TRACE("\"" + text + "\"");
        bool indexed = false;
        const std::vector<int> got = search(text, indexed);
        EXPECT_EQ(got, walked(text));
        EXPECT_EQ(indexed, shouldIndex);
    }

    FileDef def = wordsDef();
    PacRecord p{def};
    RecordFile file{def, p};
};

TEST_F(WordIndex, FindsWhatTheWalkFindsAndKeepsTrueThroughEveryWrite) {
    const char* names[] = {"José Muñoz",    "JOSE MUNOZ", "josé muñoz del valle", "Ana Ñáñez",  "ANA NAÑEZ",
                           "ŁÓDŹ Kowalski", "Aspirina",   "Jarabe \"forte\"",     "Ibuprofeno", "ab"};
    for (int i = 0; i < 10; ++i) addPatient(file, p, i + 1, names[i]);
    struct Case {
        const char* text;
        bool indexed;
    };
    const Case cases[] = {
        {"muñ", true}, {"MUÑ", true}, {"mun", true},    {"josé", true},      {"jose", true}, {"é m", true},
        {"ñez", true}, {"ÑÁÑ", true}, {"łód", true},    {"\"forte\"", true}, {"zzz", true},  {"  ina ", true},
        {"ab", false}, {"ñ", false},  {"  a  ", false}, {"del valle", true},
    };
    for (const Case& c : cases) expectSame(c.text, c.indexed);

    // A later pass starts at the name it was given, as setKeyFrom does.
    bool indexed = false;
    EXPECT_EQ(search("muñ", indexed, "JOSÉ"), (std::vector<int>{1, 3}));

    // Added, changed, deleted, emptied: the index follows.
    addPatient(file, p, 20, "Muñeca de trapo");
    p.CODIGO = 7;
    ASSERT_EQ(file.get(KEY_CODIGO), 0);
    p.NOMBRE = "Aspirina Muñoz";
    ASSERT_EQ(file.put(), 0);
    p.CODIGO = 1;
    ASSERT_EQ(file.get(KEY_CODIGO), 0);
    ASSERT_EQ(file.erase(), 0);
    p.CODIGO = 8;
    ASSERT_EQ(file.get(KEY_CODIGO), 0);
    p.EDAD = 40;  // a change that leaves the name as it was
    ASSERT_EQ(file.put(), 0);
    for (const char* text : {"muñ", "aspirina", "forte", "trapo"}) expectSame(text, true);
    EXPECT_EQ(search("muñ", indexed), (std::vector<int>{7, 3, 20}));
    ASSERT_EQ(file.eraseAll(), 0);
    EXPECT_TRUE(search("muñ", indexed).empty());
    addPatient(file, p, 30, "Muñoz otra vez");
    EXPECT_EQ(search("muñ", indexed), (std::vector<int>{30}));
}

TEST_F(WordIndex, AnExistingFolderGetsItsIndexAtTheOpenAndItsLayoutStaysItsOwn) {
    if (onServer()) {
        GTEST_SKIP() << "the SQLite database file itself";
    }
    addPatient(file, p, 1, "Muñoz");
    addPatient(file, p, 2, "Núñez");
    file.close();
    // A folder of a release without the index; another whose index lost its
    // triggers (the table made again by such a release).
    for (const char* drop : {"DROP TRIGGER \"PALABRAS~words~add\"; DROP TRIGGER \"PALABRAS~words~change\"; "
                             "DROP TRIGGER \"PALABRAS~words~erase\"; DROP TABLE \"PALABRAS~words\";",
                             "DROP TRIGGER \"PALABRAS~words~add\";"}) {
        SCOPED_TRACE(drop);
        sqlite3* h = nullptr;
        ASSERT_EQ(sqlite3_open((dir + "/clinora.db").c_str(), &h), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(h, drop, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(h);
        if (std::string(drop).find("TABLE") == std::string::npos) {
            // A record the index never heard of.
            ASSERT_EQ(
                sqlite3_exec(
                    h, "INSERT INTO \"PALABRAS\" (CODIGO, NOMBRE, \"NOMBRE~F\") VALUES (3, 'Muñequita', 'MUNEQUITA')",
                    nullptr, nullptr, nullptr),
                SQLITE_OK)
                << sqlite3_errmsg(h);
        }
        sqlite3_close(h);
        ASSERT_EQ(file.open(MODE_SHARED), 0) << fileErrorCode() << " " << fileErrorDriverText();
        bool indexed = false;
        const std::vector<int> got = search("muñ", indexed);
        EXPECT_TRUE(indexed);
        EXPECT_EQ(got, walked("muñ"));
        EXPECT_FALSE(got.empty());
        file.close();
    }
    // The structure check sees the record file alone, in its own layout.
    std::shared_ptr<Database> db;
    ASSERT_EQ(sqliteDriver().connect(dir, db), 0);
    std::vector<StoredTable> tables;
    ASSERT_EQ(db->storedTables(tables), 0);
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_EQ(tables[0].table, "PALABRAS");
    EXPECT_EQ(db->probe(def, "PALABRAS"), 0);
}

}  // namespace
