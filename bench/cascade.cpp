// A delete that cascades to 1,000 dependants, against the raw SQLite C API
// deleting the same records in one transaction. Target: within 2x of raw
// when the dependants' file has nothing of its own to do on a delete; the
// same delete through dependants with actions of their own is shown beside.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "bench/figures.hpp"
#include "bench/raw_sqlite.hpp"
#include "platform/data/filemanager_access.hpp"
#include "platform/data/relationmanager.hpp"

using namespace clinora::data;

namespace {

// Both addFamily and the raw benchmark loop to this count, which keeps the two sides deleting the
// same number of lines. The 1000 in the benchmark names is plain text and does not follow a change
// here.
constexpr int kChildren = 1000;
// Still empty while the benchmarks are being registered; main hands it to runInFolder, so folder
// paths are built inside the benchmark bodies and not in static initialisers.
std::string g_root;

// Lets a benchmark supply its relations as a lambda instead of writing one manager class for each
// file.
class Relations : public RelationManager {
public:
    // May stay empty, and the manager then declares no relations of its own, as for the
    // grandchild. File's constructor has already called rm.Init by the time cascade assigns this,
    // so it has to be set before the first delete asks for the relations.
    std::function<void(Relations&)> declare;

protected:
    void DeferedAddRelations() override {
        if (declare) declare(*this);
    }
};

// Member order matters: owned is built from def, so def has to be declared first. The constructor
// then ties fm to the record access and rm to fm before opening the file, and the destructor
// closes the file before it kills the relation manager.
struct File {
    FileDef def;
    OwnedRecordFile owned;
    FileManager fm;
    Relations rm;
    explicit File(FileDef d) : def(std::move(d)), owned(def) {
        fm.Init(owned.access, def.labelText);
        rm.Init(fm);
        fm.Open();
    }
    ~File() {
        fm.Close();
        rm.Kill();
    }
};

FileDef named(FileDef d, const std::string& folder, const char* file) {
    std::string name = physicalFileName(folder, file);
    // The lambda keeps its own copy of the path, because it outlives this function and its local
    // string.
    d.nameVariable = [name] { return name; };
    return d;
}

FileDef parentDef(const std::string& folder) {
    FileDef d;
    d.label = d.labelText = "PADRE";
    d.prefix = "PAD";
    d.fields = {{"CODIGO", FieldType::CString, 11, 0}, {"NOMBRE", FieldType::CString, 41, 0}};
    // Field numbers in keys count from 1, so {1} is CODIGO, the same number setText(1, ...) uses.
    // Keys themselves are addressed from 0, as in TryFetch(0).
    d.keys = {{"KEYPAD01", "", 0x16, {1}, "Por Código", false}};
    return named(d, folder, "PADRE.TPS");
}

// Lines of a document: its code, the line number and what a line holds.
FileDef childDef(const std::string& folder, const char* label, const char* file) {
    FileDef d;
    d.label = d.labelText = label;
    d.prefix = label;
    d.fields = {{"PADRE", FieldType::CString, 11, 0},    {"RENGLON", FieldType::Long, 0, 0},
                {"CODPRO", FieldType::CString, 16, 0},   {"DESCRIP", FieldType::CString, 61, 0},
                {"CANTIDAD", FieldType::Decimal, 11, 3}, {"PRECIO", FieldType::Decimal, 15, 2}};
    // The first key leads with PADRE, so the lines of one document lie together in it and can be
    // found from the parent's code alone; RENGLON then tells them apart.
    d.keys = {{"KEYHIJ01", "", 0x16, {1, 2}, "Por Documento", false},
              {"KEYHIJ02", "", 0x07, {3}, "Por Producto", false}};
    return named(d, folder, file);
}

// Stores document D1 and its lines in two transactions, parent first. The parent must not be there
// already, which holds because each timed delete takes the whole family away.
void addFamily(File& parent, File& child) {
    logout(10, {&parent.owned.file});
    parent.owned.record.clear();
    parent.owned.record.setText(1, "D1");
    parent.owned.record.setText(2, "Documento");
    if (parent.owned.file.add()) std::abort();
    commit();
    logout(10, {&child.owned.file});
    Record& r = child.owned.record;
    for (int i = 1; i <= kChildren; ++i) {
        r.clear();
        r.setText(1, "D1");
        r.setInteger(2, i);
        r.setText(3, "P" + std::to_string(i % 97));
        r.setText(4, "Renglón del documento " + std::to_string(i));
        r.setText(5, "2");
        r.setText(6, "10.50");
        if (child.owned.file.add()) std::abort();
    }
    commit();
}

// Times only the call to rm.Delete; building the family, fetching the parent and counting what is
// left run with the clock paused. With childActions the child gets a cascade of its own to the
// grandchild file. That file never receives records, so the extra time is the cost of handling
// dependants that have an action, not of deleting a third level.
void cascade(benchmark::State& state, bool childActions) {
    std::string folder = g_root + (childActions ? "/rows" : "/plain");
    std::filesystem::create_directories(folder);
    File parent(parentDef(folder)), child(childDef(folder, "HIJO", "HIJO.TPS")),
        grandchild(childDef(folder, "NIETO", "NIETO.TPS"));
    parent.rm.declare = [&](Relations& r) {
        // Nothing happens to the lines when the parent's key changes, but they are deleted with
        // it. The link below pairs CODIGO with the line's PADRE, field 1 on both sides.
        r.AddRelation(child.rm, RelationAction::None, RelationAction::Cascade, 0);
        r.AddRelationLink(1, 1);
    };
    if (childActions)
        child.rm.declare = [&](Relations& r) {
            r.AddRelation(grandchild.rm, RelationAction::None, RelationAction::Cascade, 0);
            r.AddRelationLink(1, 1);
            r.AddRelationLink(2, 2);
        };
    for (auto _ : state) {
        state.PauseTiming();
        addFamily(parent, child);
        parent.owned.record.clear();
        parent.owned.record.setText(1, "D1");
        // The delete works on the current record, so the parent is first read through its code
        // key.
        if (parent.fm.TryFetch(0) != Level::Benign) std::abort();
        state.ResumeTiming();
        if (parent.rm.Delete(false) != Level::Benign) std::abort();
        state.PauseTiming();
        // A cascade that left lines behind would look fast, so the run stops unless the child file
        // is empty.
        if (child.owned.file.records() != 0) std::abort();
        // The library expects the clock to be running when an iteration ends, and the next one
        // begins by pausing it.
        state.ResumeTiming();
    }
}

void BM_Cascade1000_Ours(benchmark::State& state) { cascade(state, false); }
void BM_Cascade1000WithActions_Ours(benchmark::State& state) { cascade(state, true); }

void BM_Cascade1000_Raw(benchmark::State& state) {
    std::string folder = g_root + "/raw";
    std::filesystem::create_directories(folder);
    sqlite3* db = clinora::bench::rawOpen(folder);
    sqlite3_exec(db,
                 "CREATE TABLE padre (_id INTEGER PRIMARY KEY, _ver INTEGER NOT NULL DEFAULT 1, CODIGO TEXT, "
                 "CODIGO_F TEXT, NOMBRE TEXT);"
                 "CREATE UNIQUE INDEX p1 ON padre(CODIGO_F) WHERE CODIGO_F <> '';"
                 "CREATE TABLE hijo (_id INTEGER PRIMARY KEY, _ver INTEGER NOT NULL DEFAULT 1, PADRE TEXT, "
                 "PADRE_F TEXT, RENGLON INTEGER, CODPRO TEXT, CODPRO_F TEXT, DESCRIP TEXT, CANTIDAD INTEGER, "
                 "PRECIO INTEGER);"
                 "CREATE UNIQUE INDEX h1 ON hijo(PADRE_F, RENGLON) WHERE (PADRE_F <> '' OR RENGLON <> 0);"
                 "CREATE INDEX h2 ON hijo(CODPRO_F, _id) WHERE CODPRO_F <> '';",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt *addParent = nullptr, *addChild = nullptr, *delChildren = nullptr, *delParent = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO padre (CODIGO, CODIGO_F, NOMBRE) VALUES ('D1', 'D1', 'Documento')", -1,
                       &addParent, nullptr);
    // Quantity and price are bound as scaled integers: 2 with three decimals is 2000, and 10.50
    // with two is 1050. Parameter 2 fills both CODPRO and CODPRO_F, since codes such as P12 are
    // already in capitals.
    sqlite3_prepare_v2(db,
                       "INSERT INTO hijo (PADRE, PADRE_F, RENGLON, CODPRO, CODPRO_F, DESCRIP, CANTIDAD, PRECIO) "
                       "VALUES ('D1', 'D1', ?1, ?2, ?2, ?3, 2000, 1050)",
                       -1, &addChild, nullptr);
    // The second condition repeats that of index h1. SQLite uses a partial index only when the
    // query's WHERE implies the index's own, so without it the delete could fall back to reading
    // the whole table. The parent's delete repeats the condition of p1 for the same reason.
    sqlite3_prepare_v2(db, "DELETE FROM hijo WHERE PADRE_F = ?1 AND (PADRE_F <> '' OR RENGLON <> 0)", -1, &delChildren,
                       nullptr);
    sqlite3_prepare_v2(db, "DELETE FROM padre WHERE CODIGO_F = ?1 AND CODIGO_F <> ''", -1, &delParent, nullptr);
    for (auto _ : state) {
        state.PauseTiming();
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_step(addParent);
        sqlite3_reset(addParent);
        for (int i = 1; i <= kChildren; ++i) {
            std::string code = "P" + std::to_string(i % 97), text = "Renglón del documento " + std::to_string(i);
            sqlite3_bind_int(addChild, 1, i);
            // SQLITE_TRANSIENT makes SQLite take its own copy of the text. The "D1" bound further
            // down is a literal that lives as long as the program, so SQLITE_STATIC is enough
            // there.
            sqlite3_bind_text(addChild, 2, code.data(), int(code.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(addChild, 3, text.data(), int(text.size()), SQLITE_TRANSIENT);
            sqlite3_step(addChild);
            sqlite3_reset(addChild);
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        state.ResumeTiming();
        // The timed part runs from here to the COMMIT, so it includes taking the write lock and
        // making the delete durable, not just the two DELETE statements.
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        sqlite3_bind_text(delChildren, 1, "D1", 2, SQLITE_STATIC);
        sqlite3_step(delChildren);
        sqlite3_reset(delChildren);
        sqlite3_bind_text(delParent, 1, "D1", 2, SQLITE_STATIC);
        sqlite3_step(delParent);
        sqlite3_reset(delParent);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    // Statements go before the connection: sqlite3_close refuses to close while any are still
    // unfinalized.
    for (sqlite3_stmt* st : {addParent, addChild, delChildren, delParent}) sqlite3_finalize(st);
    sqlite3_close(db);
}

}  // namespace

// Registration happens before main, so repeats() is also called then. The count is fixed at 10
// deletes a repetition, and real time is used so that waiting for the disk is counted.
BENCHMARK(BM_Cascade1000_Ours)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(10)
    ->Repetitions(clinora::bench::repeats());
BENCHMARK(BM_Cascade1000WithActions_Ours)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(10)
    ->Repetitions(clinora::bench::repeats());
BENCHMARK(BM_Cascade1000_Raw)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(10)
    ->Repetitions(clinora::bench::repeats());

int main(int argc, char** argv) {
    return clinora::bench::runInFolder(argc, argv, "cascade", g_root, [](const clinora::bench::Figures& f) {
        // Names must match the registered functions. The second comparison passes 0 because no
        // target is set for dependants with actions.
        f.ratio("BM_Cascade1000_Ours", "BM_Cascade1000_Raw", 2.0, "one raw DELETE");
        f.ratio("BM_Cascade1000WithActions_Ours", "BM_Cascade1000_Raw", 0, "one raw DELETE");
    });
}
