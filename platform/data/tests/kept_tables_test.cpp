// The "pg." series hands the tables of an ended case to the next case that
// makes one of the same shape: each must come back as a new one would, and
// only where nothing of the ended case could show.
#include "fixture.hpp"
#include "pg_server_run.hpp"

#include "platform/data/server_settings.hpp"

#include <libpq-fe.h>

using namespace clinora::data;
using namespace clinora::data::testing;

namespace {

class KeptTablesTest : public DataFolder {
protected:
    void SetUp() override {
        if (!onServer() || !KeptTables::wanted()) GTEST_SKIP() << "the pg. series hands on tables only on its server";
        DataFolder::SetUp();
    }

    // A folder of the test's own, where the patients' file is kept from now on.
    std::string folder(const std::string& name) {
        const std::string f = dir + "/" + name;
        std::filesystem::create_directories(f);
        pacName() = physicalFileName(f, "PACIENTE.TPS");
        return f;
    }

    // The patients' file made in the folder, with these codes in it.
    static void make(const FileDef& def, const std::vector<int>& codes) {
        PacRecord p(def);
        RecordFile f(def, p);
        ASSERT_EQ(f.create(), 0);
        ASSERT_EQ(f.open(MODE_SHARED), 0);
        for (int code : codes) addPatient(f, p, code, "Paciente " + std::to_string(code));
    }

    // The server's number of the folder's table (empty: none).
    static std::string tableOf(const std::string& f, const std::string& what = "c.oid") {
        std::string v;
        EXPECT_EQ(
            serverCommand("SELECT " + what +
                              " FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace WHERE n.nspname = '" +
                              serverSchemaOf(f) + "' AND c.relkind = 'r' AND c.relname <> '~layout'",
                          nullptr, &v),
            "");
        return v;
    }

    // The case that had the folder ends.
    static void ended(const std::string& f) {
        std::filesystem::remove_all(f);
        KeptTables::get().putAway();
    }
};

TEST_F(KeptTablesTest, AnEndedCasesTableComesBackEmptyNumberedFromOneAndWithItsKeys) {
    const FileDef def = pacientesDef();
    const std::string before = folder("antes");
    make(def, {1, 2, 3});
    const std::string table = tableOf(before);
    ended(before);
    const std::string after = folder("despues");
    make(def, {7});
    EXPECT_EQ(tableOf(after), table) << "not handed on: made afresh";
    std::string rows;
    ASSERT_EQ(serverCommand("SELECT string_agg(\"_id\" || ':' || \"CODIGO\", ',') FROM " +
                                quotedName(serverSchemaOf(after)) + "." + quotedName(tableOf(after, "c.relname")),
                            nullptr, &rows),
              "");
    EXPECT_EQ(rows, "1:7");
    PacRecord p(def);
    RecordFile f(def, p);
    ASSERT_EQ(f.open(MODE_SHARED), 0);
    EXPECT_EQ(f.records(), 1);
    p.clear();
    p.CODIGO = 7;
    EXPECT_EQ(f.add(), ERR_DUPLICATE) << "the unique key came without its index";
}

// Each ends a case that had the file (or not) and makes the file again in
// another folder: handed on, or made afresh.
TEST_F(KeptTablesTest, ATableIsHandedOnOnlyWhenItsCaseEndedAndItIsStillAsMade) {
    struct Case {
        const char* what;
        bool folderGone;
        bool otherKeys;
        bool layoutChanged;
        bool leftOpen;  // by the ended case, and read after
        bool handed;
    };
    const Case cases[] = {
        {"ended, as made", true, false, false, false, true},
        {"its folder still there", false, false, false, false, false},
        {"made with other keys", true, true, false, false, false},
        {"changed since it was made", true, false, true, false, false},
        {"a file of it left open", true, false, false, true, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FileDef def = pacientesDef();
        if (c.otherKeys) def.keys.pop_back();
        const std::string before = folder("antes" + std::to_string(++n));
        make(def, {1, 2});
        const std::string table = tableOf(before);
        if (c.layoutChanged) {
            ASSERT_EQ(serverCommand("UPDATE " + quotedName(serverSchemaOf(before)) +
                                    ".\"~layout\" SET layout = layout || ' '"),
                      "");
        }
        PacRecord open(def);
        RecordFile left(def, open);
        if (c.leftOpen) {
            ASSERT_EQ(left.open(MODE_SHARED), 0);
        }
        if (c.folderGone) {
            ended(before);
        } else {
            KeptTables::get().putAway();
        }
        folder("despues" + std::to_string(n));
        make(pacientesDef(), {});
        EXPECT_EQ(tableOf(dir + "/despues" + std::to_string(n)) == table, c.handed);
        if (c.leftOpen) {
            EXPECT_EQ(left.records(), 2);
        }
        if (!c.folderGone) {
            EXPECT_EQ(tableOf(before), table);
            pacName() = physicalFileName(before, "PACIENTE.TPS");
            PacRecord p(def);
            RecordFile f(def, p);
            ASSERT_EQ(f.open(MODE_SHARED), 0);
            EXPECT_EQ(f.records(), 2);
        }
    }
}

// A station's database goes to the next station only when the ended case
// left nothing in it that the next could meet.
TEST_F(KeptTablesTest, AStationsDatabaseGoesToTheNextStationOnlyWhenNothingOfTheEndedCaseStays) {
    struct Case {
        const char* what;
        const char* setting;  // of the database, made by the ended case
        bool lockHeld;        // by a session of the ended case still there
        bool handed;
    };
    const Case cases[] = {
        {"nothing left", nullptr, false, true},
        {"a setting of its own", "work_mem = '5MB'", false, false},
        {"a lock held", nullptr, true, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string before = folder("estacion" + std::to_string(++n));
        const std::string base = stationDatabase(before);
        if (c.setting) {
            ASSERT_EQ(serverCommand("ALTER DATABASE \"" + base + "\" SET " + c.setting), "");
        }
        PGconn* held = nullptr;
        if (c.lockHeld) {
            const ServerSettings s = settingsFor(testServer().dir);
            held = PQconnectdb(
                ("host=" + s.host + " port=" + std::to_string(s.port) + " dbname=" + base + " user=" + s.user).c_str());
            PGresult* r = PQexec(held, "SELECT pg_advisory_lock(42)");
            EXPECT_EQ(PQresultStatus(r), PGRES_TUPLES_OK) << PQerrorMessage(held);
            PQclear(r);
        }
        ended(before);
        EXPECT_EQ(stationDatabase(folder("estacion" + std::to_string(n) + "b")) == base, c.handed);
        if (held) PQfinish(held);
    }
}

}  // namespace
