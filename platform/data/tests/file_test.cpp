#include "fixture.hpp"
#include "pg_server.hpp"

#include "platform/data/connection_counts.hpp"
#include "platform/data/embedded_check.hpp"
#include "platform/data/server_requests.hpp"
#include "platform/data/testing/test_disk.hpp"
#include "platform/data/tests/errorclass_fake_sink.hpp"
#include "platform/rt/runtime_error.hpp"
#include "platform/rt/text.hpp"

#include <libpq-fe.h>
#include <sqlite3.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <memory>
#include <string_view>
#include <thread>

using namespace clinora::data;
using namespace clinora::data::testing;

namespace {

void damageFirstPage(const std::string& db, const std::string& physicalName);

class Files : public DataFolder {
protected:
    void SetUp() override {
        DataFolder::SetUp();
        ASSERT_EQ(file.create(), 0) << fileErrorCode() << " " << fileErrorDriverText();
    }
    // The patients' file filled with 600 of them and `other` made beside it,
    // empty; then the patients' first page damaged as a failing disk leaves it.
    void fillThenDamage(RecordFile& other) {
        ASSERT_EQ(file.open(MODE_SHARED), 0);
        for (int i = 1; i <= 600; ++i)
            addPatient(file, p, i, "Paciente " + std::to_string(i), {}, 0, std::string(200, 'n'));
        file.close();
        ASSERT_EQ(other.create(), 0);
        closeKeptConnections();
        ASSERT_NO_FATAL_FAILURE(damageFirstPage(dir + "/clinora.db", pacName()));
        closeKeptConnections();
    }
    FileDef def = pacientesDef();
    PacRecord p{def};
    RecordFile file{def, p};
};

TEST_F(Files, ErrorCodesOfEachFailure) {
    // Not open.
    EXPECT_EQ(file.next(), ERR_NOT_OPEN);
    EXPECT_EQ(file.add(), ERR_NOT_OPEN);
    EXPECT_EQ(file.records(), -1);
    EXPECT_EQ(clinora::rt::errorCode(), 37);
    EXPECT_EQ(clinora::rt::errorText(), "El archivo no esta abierto");
    EXPECT_EQ(clinora::rt::errorFile(), pacName());

    ASSERT_EQ(file.open(MODE_SHARED), 0);
    EXPECT_EQ(clinora::rt::errorCode(), 0);
    EXPECT_EQ(file.open(), ERR_ALREADY_OPEN);
    EXPECT_EQ(file.next(), ERR_NOT_AVAILABLE);  // no SET
    EXPECT_EQ(file.put(), ERR_NOT_AVAILABLE);   // no current record
    EXPECT_EQ(file.erase(), ERR_NOT_AVAILABLE);
    EXPECT_EQ(file.hold(), ERR_NOT_AVAILABLE);
    EXPECT_EQ(file.get(9), ERR_KEY_NOT_FOUND);
    EXPECT_EQ(file.get("PAC:KEYXX"), ERR_KEY_NOT_FOUND);
    p.CODIGO = 5;
    EXPECT_EQ(file.get(KEY_CODIGO), ERR_NOT_FOUND);
    EXPECT_EQ(file.get(Position{77}), ERR_NOT_FOUND);
    EXPECT_EQ(file.empty(), ERR_EXCLUSIVE);  // shared open
    EXPECT_EQ(file.create(), ERR_ALREADY_OPEN);
    EXPECT_EQ(rollback(), ERR_ROLLBACK);
    ASSERT_EQ(logout(1, {&file}), 0);
    EXPECT_EQ(logout(1, {&file}), ERR_IN_TRANSACTION);
    ASSERT_EQ(commit(), 0);
    file.close();

    // Read-only access refuses writes.
    ASSERT_EQ(file.open(ACCESS_READ | SHARE_DENY_NONE), 0);
    p.CODIGO = 1;
    EXPECT_EQ(file.add(), ERR_ACCESS);
    file.close();

    // Names: missing file, missing folder, no name.
    pacName() = physicalFileName(dir, "OTRO.TPS");
    EXPECT_EQ(file.open(), ERR_NO_FILE);
    EXPECT_EQ(clinora::rt::errorText(), "El archivo no existe");
    pacName() = physicalFileName(dir + "/no/hay", "OTRO.TPS");
    EXPECT_EQ(file.open(), ERR_NO_PATH);
    EXPECT_EQ(file.create(), ERR_NO_PATH);
    pacName() = "";
    EXPECT_EQ(file.open(), ERR_BAD_NAME);

    // A file whose stored layout differs from the definition.
    pacName() = physicalFileName(dir, "PACIENTE.TPS");
    FileDef changed = def;
    changed.fields[1].size = 41;
    PacRecord q(changed);
    RecordFile other(changed, q);
    EXPECT_EQ(other.open(), ERR_LAYOUT);

    FileDef noCreate = def;
    noCreate.create = false;
    PacRecord r(noCreate);
    RecordFile fixed(noCreate, r);
    EXPECT_EQ(fixed.create(), ERR_NO_CREATE);
}

TEST_F(Files, SharingModesBetweenHandles) {
    PacRecord q(def);
    RecordFile second(def, q);
    struct Case {
        unsigned first, then;
        int expect;
    } cases[] = {
        {MODE_SHARED, MODE_SHARED, 0},
        {MODE_DEFAULT, ACCESS_READ | SHARE_DENY_NONE, 0},  // others may read
        {MODE_DEFAULT, MODE_SHARED, ERR_ACCESS},           // but not write
        {ACCESS_READ_WRITE | SHARE_DENY_ALL, ACCESS_READ | SHARE_DENY_NONE, ERR_ACCESS},
        {MODE_SHARED, MODE_DEFAULT, ERR_ACCESS},  // someone writes already
        {ACCESS_READ | SHARE_DENY_WRITE, ACCESS_READ | SHARE_DENY_WRITE, 0},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(file.open(c.first), 0);
        EXPECT_EQ(second.open(c.then), c.expect) << std::hex << c.first << " then " << c.then;
        second.close();
        file.close();
    }
    // Create and remove need the file closed everywhere.
    ASSERT_EQ(file.open(MODE_SHARED), 0);
    EXPECT_EQ(second.create(), ERR_SHARING);
    EXPECT_EQ(second.remove(), ERR_SHARING);
    file.close();
    // A refused open waits for the recovery time when told to.
    ASSERT_EQ(file.open(ACCESS_READ_WRITE | SHARE_DENY_ALL), 0);
    std::thread closer([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        file.close();
    });
    EXPECT_EQ(second.openOrCreate(MODE_SHARED, 5), 0);
    closer.join();
    second.close();
    ASSERT_EQ(second.remove(), 0);
    EXPECT_EQ(second.open(), ERR_NO_FILE);
    // A missing file is made on the managers' open.
    ASSERT_EQ(second.openOrCreate(), 0);
    EXPECT_EQ(second.records(), 0);
}

TEST_F(Files, EmptyReplaceAndMemo) {
    ASSERT_EQ(file.open(MODE_DEFAULT), 0);
    addPatient(file, p, 1, "Ana");
    p.memo() = std::string(250, 'x');  // longer than the memo's 200
    ASSERT_EQ(file.put(), 0);
    p.clear();
    p.CODIGO = 1;
    ASSERT_EQ(file.get(KEY_CODIGO), 0);
    EXPECT_EQ(p.memo(), std::string(200, 'x'));
    addPatient(file, p, 2, "Beto");
    file.close();

    // Replace a work copy with the records of the file.
    pacName() = physicalFileName(dir, "COPIA.TPS");
    ASSERT_EQ(file.replace(physicalFileName(dir, "PACIENTE.TPS")), 0) << fileErrorCode();
    ASSERT_EQ(file.open(ACCESS_READ_WRITE | SHARE_DENY_ALL), 0);
    EXPECT_EQ(file.records(), 2);
    p.clear();
    p.CODIGO = 1;
    ASSERT_EQ(file.get(KEY_CODIGO), 0);
    EXPECT_EQ(p.memo(), std::string(200, 'x'));
    ASSERT_EQ(file.empty(), 0);
    EXPECT_EQ(file.records(), 0);
}

// A change writes only what differs from the stored row: the other columns,
// the case-folded key text and the memo must still come out as written, and a
// change that alters nothing still counts as a change for another handle.
TEST_F(Files, AChangeOfSomeColumnsKeepsTheRestAndItsKeys) {
    ASSERT_EQ(file.open(MODE_SHARED), 0);
    addPatient(file, p, 1, "Ana", "V-1", 30, "primera");
    addPatient(file, p, 2, "Beto", "V-2", 40, "segunda");
    auto read = [&](int code) {
        p.clear();
        p.CODIGO = code;
        ASSERT_EQ(file.get(KEY_CODIGO), 0);
    };
    read(1);
    p.NOMBRE = "Ñandú";
    ASSERT_EQ(file.update(), 0);
    read(1);
    p.memo() = "nota larga";
    ASSERT_EQ(file.update(), 0);
    read(1);
    EXPECT_EQ(p.NOMBRE.get(), "Ñandú");
    EXPECT_EQ(clinora::rt::clip(p.CEDULA.get()), "V-1");
    EXPECT_EQ(p.EDAD.get(), 30);
    EXPECT_EQ(p.memo(), "nota larga");
    p.clear();
    p.NOMBRE = "ñANDÚ";  // the name key ignores case
    ASSERT_EQ(file.get(KEY_NOMBRE), 0);
    EXPECT_EQ(p.CODIGO.get(), 1);

    PacRecord q(def);
    RecordFile other(def, q);
    ASSERT_EQ(other.open(MODE_SHARED), 0);
    q.CODIGO = 2;
    ASSERT_EQ(other.get(KEY_CODIGO), 0);
    read(2);
    ASSERT_EQ(file.update(), 0);  // nothing changed
    q.EDAD = 41;
    EXPECT_EQ(other.update(), ERR_CHANGED);
}

// A change is written against the row as the handle last saw it. Whatever
// happened to the row since must not make the write skip a column that
// differs from what is stored now: what is stored after the put is the buffer.
TEST_F(Files, APutStoresTheWholeBufferWhateverHappenedToTheRowSinceItWasRead) {
    ASSERT_EQ(file.open(MODE_SHARED), 0);
    PacRecord q(def);
    RecordFile other(def, q);
    ASSERT_EQ(other.open(MODE_SHARED), 0);
    int code = 0;
    auto otherWrites = [&](int edad, std::string_view nombre) {
        q.clear();
        q.CODIGO = code;
        ASSERT_EQ(other.get(KEY_CODIGO), 0);
        q.EDAD = edad;
        q.NOMBRE = std::string(nombre) + " " + std::to_string(code);  // the name key is unique
        ASSERT_EQ(other.put(), 0);
    };
    struct Case {
        const char* what;
        std::function<void()> meanwhile;
    };
    const Case cases[] = {
        {"nothing", [] {}},
        {"another handle changed it", [&] { otherWrites(99, "Otro"); }},
        {"this handle's save was given up, then another handle wrote the row",
         [&] {
             ASSERT_EQ(logout(1, {&file, &other}), 0);
             p.EDAD = 50;
             ASSERT_EQ(file.put(), 0);
             ASSERT_EQ(rollback(), 0);
             otherWrites(77, "Ana María");
         }},
        {"the other handle's save was given up",
         [&] {
             ASSERT_EQ(logout(1, {&file, &other}), 0);
             otherWrites(12, "Nadie");
             ASSERT_EQ(rollback(), 0);
         }},
        {"this handle wrote it twice",
         [&] {
             ASSERT_EQ(file.put(), 0);
             p.EDAD = 31;
             ASSERT_EQ(file.put(), 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ++code;
        const std::string name = "Ana María " + std::to_string(code), id = "V-" + std::to_string(code);
        addPatient(file, p, code, "Ana " + std::to_string(code), id, 30, "primera");
        p.clear();
        p.CODIGO = code;
        ASSERT_EQ(file.get(KEY_CODIGO), 0);
        p.NOMBRE = name;
        c.meanwhile();
        ASSERT_EQ(file.put(), 0);
        const int edad = p.EDAD;
        q.clear();
        q.CODIGO = code;
        ASSERT_EQ(other.get(KEY_CODIGO), 0);
        EXPECT_EQ(q.NOMBRE.get(), name);
        EXPECT_EQ(q.EDAD.get(), edad);
        EXPECT_EQ(clinora::rt::clip(q.CEDULA.get()), id);
        EXPECT_EQ(q.NOTA.get(), "primera");
    }
}

// Inside a save, a record read again by its position is what is stored now,
// whichever handle changed it since it was first read.
TEST_F(Files, InsideASaveAReadByPositionSeesEveryChangeMadeSince) {
    ASSERT_EQ(file.open(MODE_SHARED), 0);
    PacRecord q(def);
    RecordFile other(def, q);
    ASSERT_EQ(other.open(MODE_SHARED), 0);
    auto place = [&](int code) {
        q.clear();
        q.CODIGO = code;
        EXPECT_EQ(other.get(KEY_CODIGO), 0);
        return other.position();
    };
    struct Case {
        const char* what;
        std::function<void(Position)> meanwhile;  // through the other handle
        int edad;                                 // what a read by position then finds; -1 none
    };
    const Case cases[] = {
        {"nothing", [](Position) {}, 30},
        {"changed",
         [&](Position) {
             q.EDAD = 44;
             ASSERT_EQ(other.put(), 0);
         },
         44},
        {"deleted", [&](Position) { ASSERT_EQ(other.erase(), 0); }, -1},
        {"deleted with others of its name",
         [&](Position) {
             std::int64_t erased = 0;
             ASSERT_EQ(other.eraseMatching(KEY_NOMBRE, q, {true}, erased), 0);
             EXPECT_EQ(erased, 1);
         },
         -1},
    };
    int code = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ++code;
        addPatient(file, p, code, "Bruno " + std::to_string(code), "", 30);
        const Position at = place(code);
        ASSERT_EQ(logout(1, {&file, &other}), 0);
        // Read in a page and by position, as a save reads its lines.
        p.clear();
        p.CODIGO = code;
        ASSERT_EQ(file.setKeyFrom(KEY_CODIGO), 0);
        ASSERT_EQ(file.next(), 0);
        ASSERT_EQ(file.get(at), 0);
        place(code);
        c.meanwhile(at);
        const int rc = file.get(at);
        if (c.edad < 0) {
            EXPECT_EQ(rc, ERR_NOT_FOUND);
        } else {
            ASSERT_EQ(rc, 0);
            EXPECT_EQ(p.EDAD.get(), c.edad);
        }
        ASSERT_EQ(commit(), 0);
    }
    // A save given up leaves the record as it was before it.
    ++code;
    addPatient(file, p, code, "Bruno " + std::to_string(code), "", 30);
    const Position at = place(code);
    ASSERT_EQ(logout(1, {&file, &other}), 0);
    ASSERT_EQ(file.get(at), 0);
    place(code);
    q.EDAD = 55;
    ASSERT_EQ(other.put(), 0);
    ASSERT_EQ(file.get(at), 0);
    EXPECT_EQ(p.EDAD.get(), 55);
    ASSERT_EQ(rollback(), 0);
    ASSERT_EQ(logout(1, {&file, &other}), 0);
    ASSERT_EQ(file.get(at), 0);
    EXPECT_EQ(p.EDAD.get(), 30);
    ASSERT_EQ(commit(), 0);
}

TEST_F(Files, AliasHasItsOwnBufferAndPosition) {
    FileDef aliasDef = aliasOf(def, "PACALIAS", "PacAlias", "APAC");
    PacRecord a(aliasDef);
    RecordFile alias(aliasDef, a);
    ASSERT_EQ(file.open(MODE_SHARED), 0);
    ASSERT_EQ(alias.open(MODE_SHARED), 0);
    for (int i = 1; i <= 5; ++i) addPatient(file, p, i, "P" + std::to_string(i));
    file.setKey(KEY_CODIGO);
    file.next();
    file.next();
    ASSERT_EQ(p.CODIGO, 2);

    a.clear();
    a.CODIGO = 4;
    ASSERT_EQ(alias.get(KEY_CODIGO), 0);
    EXPECT_EQ(a.NOMBRE.get(), "P4");
    alias.setKey(KEY_DESC);
    ASSERT_EQ(alias.next(), 0);
    EXPECT_EQ(a.CODIGO, 5);
    // The base's buffer and position are untouched.
    EXPECT_EQ(p.CODIGO, 2);
    ASSERT_EQ(file.next(), 0);
    EXPECT_EQ(p.CODIGO, 3);

    // A look-up in between, with the file's state saved and put back.
    auto saved = file.saveState();
    p.clear();
    p.CODIGO = 5;
    ASSERT_EQ(file.get(KEY_CODIGO), 0);
    file.restoreState(*saved);
    EXPECT_EQ(p.CODIGO, 3);
    EXPECT_EQ(file.position(), Position{3});
    ASSERT_EQ(file.next(), 0);
    EXPECT_EQ(p.CODIGO, 4);

    // Added through the alias, found through the base at once, and the other way.
    a.clear();
    a.CODIGO = 9;
    a.NOMBRE = "Nuevo";
    ASSERT_EQ(alias.add(), 0);
    p.clear();
    p.CODIGO = 9;
    ASSERT_EQ(file.get(KEY_CODIGO), 0);
    EXPECT_EQ(p.NOMBRE.get(), "Nuevo");
}

TEST_F(Files, TransactionsStreamsAndChangeDetection) {
    ASSERT_EQ(file.open(MODE_SHARED), 0);
    addPatient(file, p, 1, "Ana");
    // Rolled back: as before the transaction.
    ASSERT_EQ(logout(2, {&file}), 0);
    addPatient(file, p, 2, "Beto");
    p.clear();
    p.CODIGO = 1;
    file.get(KEY_CODIGO);
    ASSERT_EQ(file.erase(), 0);
    ASSERT_EQ(rollback(), 0);
    EXPECT_EQ(file.records(), 1);
    p.clear();
    p.CODIGO = 1;
    EXPECT_EQ(file.get(KEY_CODIGO), 0);
    // Committed: kept.
    ASSERT_EQ(logout(2, {&file}), 0);
    addPatient(file, p, 3, "Carla");
    ASSERT_EQ(commit(), 0);
    EXPECT_EQ(file.records(), 2);
    EXPECT_EQ(commit(), ERR_TRANSACTION);

    // Stream and flush.
    ASSERT_EQ(file.stream(), 0);
    for (int i = 10; i < 20; ++i) addPatient(file, p, i, "S");
    ASSERT_EQ(file.flush(), 0);
    EXPECT_EQ(file.records(), 12);

    // Another handle changes the record after we read it: update fails with 89,
    // a fresh read lets it through; a direct put overwrites.
    PacRecord q(def);
    RecordFile other(def, q);
    ASSERT_EQ(other.open(MODE_SHARED), 0);
    p.clear();
    p.CODIGO = 3;
    ASSERT_EQ(file.get(KEY_CODIGO), 0);
    q.clear();
    q.CODIGO = 3;
    ASSERT_EQ(other.get(KEY_CODIGO), 0);
    q.NOMBRE = "Otra";
    ASSERT_EQ(other.update(), 0);
    p.NOMBRE = "Mía";
    EXPECT_EQ(file.update(), ERR_CHANGED);
    EXPECT_EQ(clinora::rt::errorText(), "El registro fue modificado desde otra terminal");
    ASSERT_EQ(file.reget(), 0);
    EXPECT_EQ(p.NOMBRE.get(), "Otra");
    p.NOMBRE = "Mía";
    EXPECT_EQ(file.update(), 0);
    q.NOMBRE = "Directa";
    EXPECT_EQ(other.put(), 0);
    ASSERT_EQ(file.reget(), 0);
    EXPECT_EQ(p.NOMBRE.get(), "Directa");
    // Deleted by the other handle since it was read: 35, and nothing comes back.
    ASSERT_EQ(other.reget(), 0);
    ASSERT_EQ(other.erase(), 0);
    p.NOMBRE = "Tarde";
    EXPECT_EQ(file.update(), ERR_NOT_FOUND);
    EXPECT_EQ(file.reget(), ERR_NOT_FOUND);
    EXPECT_EQ(file.records(), 11);
}

// An amount wider than its DECIMAL field is never stored cut: every write
// refuses it, naming the field and its maximum, until a value that fits.
TEST_F(Files, AnAmountTooWideForItsFieldIsNeverStored) {
    using clinora::rt::Decimal;
    ASSERT_EQ(file.open(MODE_SHARED), 0);
    addPatient(file, p, 1, "Ana");
    p.SALDO = clinora::rt::Value(Decimal::parse("12.50"));
    ASSERT_EQ(file.put(), 0);
    struct Way {
        const char* what;
        std::function<void(PacRecord&)> set;
        const char* whole;
    };
    const Way ways[] = {
        {"assigned", [](PacRecord& r) { r.SALDO = clinora::rt::Value(Decimal::parse("1000000000")); }, "1000000000.00"},
        {"added to", [](PacRecord& r) { r.SALDO += Decimal::parse("999999999.99"); }, "1000000012.49"},
        {"as text", [](PacRecord& r) { r.setText("PAC:SALDO", "-1234567890.125"); }, "-1234567890.13"},
        {"as units", [](PacRecord& r) { r.SALDO.setUnits(100000000000LL); }, "1000000000.00"},
        {"copied from a wider field",
         [](PacRecord& r) {
             FileDef wide = pacientesDef();
             wide.fields[3].size = 17;
             PacRecord w(wide);
             w.SALDO = clinora::rt::Value(Decimal::parse("5000000000.5"));
             r.copyMatching(w);
         },
         "5000000000.50"},
    };
    const std::string refusal = "El campo PAC:SALDO no puede guardar el valor ";
    for (const Way& w : ways) {
        SCOPED_TRACE(w.what);
        p.clear();
        p.CODIGO = 1;
        ASSERT_EQ(file.get(KEY_CODIGO), 0);
        w.set(p);
        EXPECT_EQ(p.cutField(), PacRecord::F::SALDO);
        EXPECT_EQ(p.SALDO.get().toString(2), w.whole);  // the buffer reads what was assigned
        const std::string message = refusal + w.whole + " (máximo 999999999.99).";
        EXPECT_EQ(file.put(), ERR_DRIVER);
        EXPECT_EQ(clinora::rt::errorText(), message);
        EXPECT_EQ(file.update(), ERR_DRIVER);
        p.CODIGO = 2;
        EXPECT_EQ(file.add(), ERR_DRIVER);
        EXPECT_EQ(clinora::rt::errorText(), message);
        EXPECT_EQ(file.records(), 1);
        ASSERT_EQ(file.reget(), 0);  // as stored: whole again
        EXPECT_EQ(p.SALDO.text(), "12.5");
        EXPECT_EQ(p.cutField(), 0);
    }
    // A value that fits after one that did not is stored.
    p.SALDO = clinora::rt::Value(Decimal::parse("1000000000"));
    p.SALDO = clinora::rt::Value(Decimal::parse("999999999.99"));
    EXPECT_EQ(file.update(), 0);
    p.clear(1);  // the highest values fit their fields
    EXPECT_EQ(p.cutField(), 0);
}

TEST_F(Files, HoldsAndLocksBetweenHandles) {
    PacRecord q(def);
    RecordFile other(def, q);
    ASSERT_EQ(file.open(MODE_SHARED), 0);
    ASSERT_EQ(other.open(MODE_SHARED), 0);
    addPatient(file, p, 1, "Ana");
    addPatient(file, p, 2, "Beto");
    p.CODIGO = 1;
    ASSERT_EQ(file.get(KEY_CODIGO), 0);
    ASSERT_EQ(file.hold(), 0);
    q.CODIGO = 1;
    ASSERT_EQ(other.get(KEY_CODIGO), 0);
    EXPECT_EQ(other.hold(0), ERR_HELD);
    q.CODIGO = 2;
    ASSERT_EQ(other.get(KEY_CODIGO), 0);
    EXPECT_EQ(other.hold(0), 0);  // another record
    other.release();

    ASSERT_EQ(file.lock(0), 0);
    EXPECT_EQ(other.lock(0), ERR_LOCKED);
    EXPECT_EQ(clinora::rt::errorText(), "El archivo aun esta LOCKeado");
    std::thread unlocker([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        file.unlock();
    });
    EXPECT_EQ(other.lock(3), 0);  // retried until the other lets go
    unlocker.join();
    other.unlock();
    file.close();  // closing releases the hold
    q.CODIGO = 1;
    ASSERT_EQ(other.get(KEY_CODIGO), 0);
    EXPECT_EQ(other.hold(0), 0);
}

TEST_F(Files, NavigationSeesAnotherConnectionsWrites) {
    ASSERT_EQ(file.open(MODE_SHARED), 0);
    for (int i = 1; i <= 10; i += 2) addPatient(file, p, i, "P");
    file.setKey(KEY_CODIGO);
    ASSERT_EQ(file.next(), 0);
    ASSERT_EQ(p.CODIGO, 1);
    // Another thread has a connection of its own, like another station.
    std::thread station([&] {
        PacRecord q(def);
        RecordFile f2(def, q);
        ASSERT_EQ(f2.open(MODE_SHARED), 0);
        addPatient(f2, q, 2, "Nuevo");
        q.CODIGO = 5;
        ASSERT_EQ(f2.get(KEY_CODIGO), 0);
        ASSERT_EQ(f2.erase(), 0);
    });
    station.join();
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
    std::vector<int> seen;
    while (file.next() == 0) seen.push_back(p.CODIGO);
    EXPECT_EQ(seen, (std::vector<int>{2, 3, 7, 9}));
}

// Reads from one committed state: another station's commit after the first
// read is not seen while the snapshot lasts (on the embedded store; on a
// server each read is its own); a write of the handle's own ends it and is
// stored at once; a save begun inside it is a save as ever.
TEST_F(Files, AReadSnapshotSeesOneStateUntilItsOwnWrite) {
    ASSERT_EQ(file.open(MODE_SHARED), 0);
    addPatient(file, p, 1, "Ana");
    // Another thread has a connection of its own, like another station.
    auto otherStation = [&](const std::function<void(RecordFile&, PacRecord&)>& body) {
        std::thread station([&] {
            PacRecord q(def);
            RecordFile f2(def, q);
            ASSERT_EQ(f2.open(MODE_SHARED), 0);
            body(f2, q);
        });
        station.join();
    };
    auto has = [&](int codigo) {
        p.clear();
        p.CODIGO = codigo;
        return file.get(KEY_CODIGO) == 0;
    };
    {
        const ReadSnapshot snapshot({&file});
        EXPECT_EQ(file.records(), 1);
        otherStation([](RecordFile& f2, PacRecord& q) { addPatient(f2, q, 2, "Beto"); });
        EXPECT_EQ(file.records(), onServer() ? 2 : 1);
        EXPECT_EQ(has(2), onServer());
        addPatient(file, p, 3, "Carla");
        EXPECT_TRUE(has(2));
        otherStation([](RecordFile& f2, PacRecord&) { EXPECT_EQ(f2.records(), 3); });
    }
    {
        const ReadSnapshot snapshot({&file, &file});
        EXPECT_TRUE(has(3));
        ASSERT_EQ(logout(2, {&file}), 0);
        addPatient(file, p, 4, "Dora");
        ASSERT_EQ(commit(), 0);
        otherStation([](RecordFile& f2, PacRecord&) { EXPECT_EQ(f2.records(), 4); });
        otherStation([](RecordFile& f2, PacRecord& q) { addPatient(f2, q, 5, "Eva"); });
        EXPECT_TRUE(has(5));
    }
}

// Stores a table as earlier releases made it: SQLite gives a deleted last
// row's id to the next row added.
void storeWithReusableIds(const std::string& db, const std::string& table) {
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open(db.c_str(), &h), SQLITE_OK);
    std::string tableSql;
    std::vector<std::string> indexSql;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, "SELECT type, sql FROM sqlite_schema WHERE tbl_name = ?1 AND sql IS NOT NULL", -1, &st,
                       nullptr);
    sqlite3_bind_text(st, 1, table.c_str(), -1, SQLITE_TRANSIENT);
    while (sqlite3_step(st) == SQLITE_ROW) {
        std::string type = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        std::string sql = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
        if (type == "table")
            tableSql = sql;
        else
            indexSql.push_back(sql);
    }
    sqlite3_finalize(st);
    if (auto at = tableSql.find(" AUTOINCREMENT"); at != std::string::npos) tableSql.erase(at, 14);
    std::string script = "BEGIN; ALTER TABLE \"" + table + "\" RENAME TO \"old\"; " + tableSql + "; INSERT INTO \"" +
                         table + "\" SELECT * FROM \"old\"; DROP TABLE \"old\";";
    for (const auto& s : indexSql) script += s + ";";
    script += "COMMIT;";
    char* err = nullptr;
    EXPECT_EQ(sqlite3_exec(h, script.c_str(), nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
    sqlite3_free(err);
    sqlite3_close(h);
}

TEST_F(Files, ATableFromAnEarlierReleaseKeepsItsRowsAndNeverGivesAnIdAgain) {
    if (onServer()) {
        GTEST_SKIP() << "the SQLite database file itself";
    }
    ASSERT_EQ(file.open(MODE_SHARED), 0);
    for (int i = 1; i <= 3; ++i) addPatient(file, p, i, "P" + std::to_string(i));
    const Position last = file.position();
    file.close();
    storeWithReusableIds(dir + "/clinora.db", "PACIENTE");

    ASSERT_EQ(file.open(MODE_SHARED), 0);
    EXPECT_EQ(file.records(), 3);
    p.NOMBRE = "P3";
    ASSERT_EQ(file.get(KEY_NOMBRE), 0) << "its keys work";
    EXPECT_EQ(file.position(), last) << "its rows keep their ids";
    ASSERT_EQ(file.erase(), 0);
    addPatient(file, p, 4, "P4");
    EXPECT_GT(file.position().id, last.id);
    file.close();
    ASSERT_EQ(file.open(MODE_SHARED), 0) << "the stored layout is still its own";
    p.CODIGO = 4;
    EXPECT_EQ(file.get(KEY_CODIGO), 0);
}

// Ids are never given twice, even after the last record went or the file
// was emptied.
TEST_F(Files, AnIdIsNeverGivenTwice) {
    ASSERT_EQ(file.open(MODE_DEFAULT), 0);
    addPatient(file, p, 1, "Ana");
    addPatient(file, p, 2, "Beto");
    std::int64_t top = file.position().id;
    ASSERT_EQ(file.erase(), 0);
    addPatient(file, p, 3, "Carla");
    EXPECT_GT(file.position().id, top);
    top = file.position().id;
    ASSERT_EQ(file.empty(), 0);
    addPatient(file, p, 4, "Dora");
    EXPECT_GT(file.position().id, top);
}

// A folder whose files all closed keeps its connection for the next open,
// but never across a database file replaced meanwhile.
TEST_F(Files, AClosedFoldersConnectionServesItsNextOpenUnlessItsFileWasReplaced) {
    if (onServer()) {
        GTEST_SKIP() << "the SQLite database file itself";
    }
    ASSERT_EQ(file.open(MODE_SHARED), 0);
    addPatient(file, p, 1, "Ana");
    file.close();
    const std::uint64_t made = embeddedConnectionsMade();
    ASSERT_EQ(file.open(MODE_SHARED), 0);
    EXPECT_EQ(embeddedConnectionsMade(), made) << "the kept connection";
    EXPECT_EQ(file.records(), 1);
    file.close();

    // Another database in its place, with another record.
    const std::string db = dir + "/clinora.db", copy = dir + "/otra";
    std::filesystem::create_directories(copy);
    {
        PacRecord r(def);
        RecordFile other(def, r);
        pacName() = physicalFileName(copy, "PACIENTE.TPS");
        ASSERT_EQ(other.create(), 0);
        ASSERT_EQ(other.open(MODE_SHARED), 0);
        addPatient(other, r, 7, "Otra");
        addPatient(other, r, 8, "Otra más");
        other.close();
    }
    sqlite3* c = nullptr;
    ASSERT_EQ(sqlite3_open((copy + "/clinora.db").c_str(), &c), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(c, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(c);
    for (const char* extra : {"", "-wal", "-shm"}) std::filesystem::remove(db + extra);
    std::filesystem::rename(copy + "/clinora.db", db);
    pacName() = physicalFileName(dir, "PACIENTE.TPS");
    ASSERT_EQ(file.open(MODE_SHARED), 0);
    EXPECT_GT(embeddedConnectionsMade(), made) << "a connection of its own";
    EXPECT_EQ(file.records(), 2) << "the new file's records";
}

TEST_F(Files, AFullDiskRefusesTheWriteWholeAndSaysWhichFolder) {
    if (onServer()) {
        GTEST_SKIP() << "the disk of the data folder itself";
    }
    TestDisk disk;
    ASSERT_EQ(file.open(MODE_SHARED), 0);
    addPatient(file, p, 1, "Ana");
    const std::string said = "El disco de la carpeta " + dir + " está lleno";
    struct Case {
        const char* what;
        std::function<int()> write;
    };
    const Case cases[] = {
        {"one add",
         [&] {
             p.clear();
             p.CODIGO = 2;
             p.NOMBRE = "Luis";
             return file.add();
         }},
        {"a transaction's commit",
         [&] {
             if (int rc = logout(1, {&file})) return rc;
             for (int codigo : {3, 4}) {
                 p.clear();
                 p.CODIGO = codigo;
                 p.NOMBRE = "Eva";
                 if (int rc = file.add()) {
                     rollback();
                     return rc;
                 }
             }
             return commit();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        disk.fill(dir);
        EXPECT_EQ(c.write(), ERR_DRIVER);
        EXPECT_NE(clinora::rt::errorText().find(said), std::string::npos) << clinora::rt::errorText();
        disk.fill(dir, false);
        EXPECT_EQ(file.records(), 1) << "nothing of it stored";
    }
    addPatient(file, p, 5, "Sol");  // with room again
    EXPECT_EQ(file.records(), 2);
}

// On the server a save waits for a row another station's save holds as long
// as a station would (ten seconds): the saves of the thread that makes this
// give up at once, as one that waited that long does.
class ShortRowWaits {
public:
    ShortRowWaits() {
        const std::thread::id self = std::this_thread::get_id();
        setServerRequestHook([self](void* connection, std::string_view sql) {
            if (std::this_thread::get_id() != self || sql.starts_with("BEGIN")) return;
            PQclear(PQexec(static_cast<PGconn*>(connection), "SET LOCAL lock_timeout = 50"));
        });
    }
    ~ShortRowWaits() { setServerRequestHook({}); }
    ShortRowWaits(const ShortRowWaits&) = delete;
    ShortRowWaits& operator=(const ShortRowWaits&) = delete;
};

// A save that meets another station's save and gives up waiting is told
// so, in words that say what to do, not as a refused access; the code
// stays for the callers that test it. Here it waits for the folder; on the
// server, where saves wait only for the rows they meet, for the record the
// other save changes.
TEST_F(Files, ASaveThatMeetsAnotherStationsSaveSaysSo) {
    const bool server = onServer();
    ASSERT_EQ(file.open(MODE_SHARED), 0);
    if (server) addPatient(file, p, 1, "Ana");
    std::promise<void> holding, done;
    std::thread station([&] {
        PacRecord q(def);
        RecordFile f2(def, q);
        const bool held = f2.open(MODE_SHARED) == 0 && logout(1, {&f2}) == 0;
        EXPECT_TRUE(held);
        if (held && server) {
            q.CODIGO = 1;
            EXPECT_EQ(f2.get(KEY_CODIGO), 0);
            q.NOMBRE = "Otra";
            EXPECT_EQ(f2.put(), 0);
        } else if (held) {
            addPatient(f2, q, 1, "Ana");
        }
        holding.set_value();
        done.get_future().wait();
        if (held) {
            EXPECT_EQ(commit(), 0);
        }
    });
    holding.get_future().wait();
    int rc = 0;
    std::string told;
    {
        std::unique_ptr<ShortRowWaits> shortWaits = server ? std::make_unique<ShortRowWaits>() : nullptr;
        rc = logout(0, {&file});
        if (server && rc == 0) {
            p.CODIGO = 1;
            rc = file.get(KEY_CODIGO);
            told = clinora::rt::errorText();
            rollback();
        } else {
            told = clinora::rt::errorText();
        }
    }
    done.set_value();
    station.join();
    EXPECT_EQ(rc, server ? ERR_ACCESS : ERR_TRANSACTION);
    EXPECT_EQ(told, kHeldElsewhere);
    EXPECT_EQ(file.records(), 1) << "the other station's save stands";
    p.CODIGO = 1;
    ASSERT_EQ(file.get(KEY_CODIGO), 0);
    EXPECT_EQ(p.NOMBRE.get(), server ? "Otra" : "Ana");
}

TEST_F(Files, AnEmptyOrDamagedDatabaseFileIsToldApartAndNeverTakenForANewOne) {
    if (onServer()) {
        GTEST_SKIP() << "the SQLite database file itself";
    }
    const std::string db = dir + "/clinora.db";
    EXPECT_EQ(checkEmbeddedDatabase(dir).state, StoredDatabase::Sound);
    EXPECT_EQ(checkEmbeddedDatabase(dir + "/nada").state, StoredDatabase::Missing);
    struct Case {
        const char* what;
        std::string content;
        StoredDatabase state;
    };
    const Case cases[] = {
        {"empty", "", StoredDatabase::Empty},
        {"overwritten", std::string(8192, 'Z'), StoredDatabase::Damaged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        file.close();
        closeKeptConnections();
        std::ofstream(db, std::ios::binary | std::ios::trunc) << c.content;
        EXPECT_EQ(checkEmbeddedDatabase(dir).state, c.state);
        EXPECT_EQ(file.open(MODE_SHARED), ERR_BAD_DATA);
        EXPECT_NE(fileErrorDriverText().find(db), std::string::npos) << fileErrorDriverText();
        EXPECT_EQ(file.create(), ERR_BAD_DATA) << "never a new database over it";
        std::ifstream in(db, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.content);
    }
}

TEST_F(Files, ADatabaseReplacedAfterItsCheckIsOpenedAsTheNewFile) {
    if (onServer()) {
        GTEST_SKIP() << "the SQLite database file itself";
    }
    // The check's handle serves the next connection only while the path
    // still names the checked file: one restored over it is read, not the old.
    const std::string db = dir + "/clinora.db", copy = dir + "/copia.db";
    ASSERT_EQ(file.open(MODE_SHARED), 0);
    addPatient(file, p, 1, "Ana");
    file.close();
    closeKeptConnections();
    std::filesystem::copy_file(db, copy);
    ASSERT_EQ(file.open(MODE_SHARED), 0);
    addPatient(file, p, 2, "Eva");
    file.close();
    closeKeptConnections();
    for (bool replaced : {false, true}) {
        SCOPED_TRACE(replaced ? "replaced" : "as checked");
        ASSERT_EQ(checkEmbeddedDatabase(dir).state, StoredDatabase::Sound);
        if (replaced) std::filesystem::rename(copy, db);
        ASSERT_EQ(file.open(MODE_SHARED), 0);
        EXPECT_EQ(file.records(), replaced ? 1 : 2);
        file.close();
        closeKeptConnections();
    }
}

TEST_F(Files, CorruptOrUnreadableDatabaseGivesAClearErrorAndKeepsTheFile) {
    if (onServer()) {
        GTEST_SKIP() << "the SQLite database file itself";
    }
    ASSERT_EQ(file.open(MODE_SHARED), 0);
    addPatient(file, p, 1, "Ana");
    file.close();
    closeKeptConnections();  // damaged between two sessions
    std::string db = dir + "/clinora.db";
    {
        std::ofstream out(db, std::ios::binary | std::ios::trunc);
        out << std::string(8192, 'Z');
    }
    std::ifstream in(db, std::ios::binary);
    std::string before((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(file.open(MODE_SHARED), ERR_BAD_DATA);
    EXPECT_EQ(clinora::rt::errorText(), "Archivo con datos invalidos");
    EXPECT_NE(fileErrorDriverText().find("clinora.db"), std::string::npos) << fileErrorDriverText();
    EXPECT_EQ(file.create(), ERR_BAD_DATA);  // never written over
    std::ifstream again(db, std::ios::binary);
    std::string after((std::istreambuf_iterator<char>(again)), {});
    EXPECT_EQ(before, after);

    if (geteuid() != 0) {
        std::filesystem::remove(db);
        std::filesystem::remove(db + "-wal");
        std::filesystem::remove(db + "-shm");
        ASSERT_EQ(file.create(), 0);
        std::filesystem::permissions(db, std::filesystem::perms::none);
        EXPECT_EQ(file.open(MODE_SHARED), ERR_ACCESS);
        std::filesystem::permissions(db, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
        EXPECT_EQ(file.open(MODE_SHARED), 0);
    }
}

// The first page of a file's table written over, as a disk fault would.
void damageFirstPage(const std::string& db, const std::string& physicalName) {
    PhysicalName pn;
    ASSERT_TRUE(splitPhysicalName(physicalName, pn));
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open(db.c_str(), &h), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, "SELECT rootpage FROM sqlite_schema WHERE type = 'table' AND name = ?", -1, &st, nullptr);
    sqlite3_bind_text(st, 1, pn.table.c_str(), -1, SQLITE_TRANSIENT);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW) << pn.table;
    const std::int64_t root = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    sqlite3_close(h);
    std::fstream f(db, std::ios::binary | std::ios::in | std::ios::out);
    f.seekp((root - 1) * 4096 + 100 * (root == 1));
    f << std::string(4096 - 100, '\xA5');
}

// Pages of a table damaged after the start-up's check (which reads the
// file's header and table list only): the first read that meets them says
// which file and what to do, once; every failure after names the file, and
// nothing reads as an empty file.
TEST_F(Files, ATablesDamagedPagesAreToldOnceWithTheFileAndWhatToDo) {
    if (onServer()) {
        GTEST_SKIP() << "the SQLite database file itself";
    }
    const std::string db = dir + "/clinora.db";
    ASSERT_EQ(file.open(MODE_SHARED), 0);
    ASSERT_EQ(logout(1, {&file}), 0);
    for (int i = 1; i <= 600; ++i)
        addPatient(file, p, i, "Paciente " + std::to_string(i), {}, 0, std::string(200, 'n'));
    ASSERT_EQ(commit(), 0);
    file.close();
    closeKeptConnections();
    ASSERT_NO_FATAL_FAILURE(damageFirstPage(db, pacName()));
    ASSERT_EQ(checkEmbeddedDatabase(dir).state, StoredDatabase::Sound) << "the start-up's check passes";
    closeKeptConnections();

    test::FakeSink boxes;
    const int opened = file.open(MODE_SHARED);
    for (int tries = 0; tries < 2; ++tries) {
        SCOPED_TRACE(tries);
        if (opened == 0) {
            file.set();
            EXPECT_EQ(file.next(), ERR_BAD_DATA);
            p.clear();
            p.CODIGO = 9000;
            EXPECT_NE(file.add(), 0);
        } else {
            EXPECT_EQ(opened, ERR_BAD_DATA);
        }
        EXPECT_NE(fileErrorDriverText().find(db + " está dañado"), std::string::npos) << fileErrorDriverText();
        ASSERT_EQ(boxes.asked.size(), 1u) << "told once";
        const std::string& told = boxes.asked[0].text;
        EXPECT_NE(told.find("El archivo de la base de datos " + db + " está dañado"), std::string::npos) << told;
        EXPECT_NE(told.find("databackup --carpeta " + dir + " --copia"), std::string::npos) << told;
        EXPECT_EQ(boxes.asked[0].title, Title::Error);
    }
    file.close();
}

// A second file of the folder, "OTROS", beside the patients'.
FileDef otherFileDef(const std::string& dir) {
    static std::string otherName;
    otherName = physicalFileName(dir, "OTROS.TPS");
    FileDef def = pacientesDef();
    def.label = "OTROS";
    def.nameVariable = [] { return otherName; };
    return def;
}

// Once a file is found damaged nothing more is written into it, in any of its
// tables, by a save or a single write, until it is restored; each refusal
// names the file and the remedy the box named, and reads go on.
TEST_F(Files, NothingIsWrittenIntoAFileFoundDamaged) {
    if (onServer()) {
        GTEST_SKIP() << "the SQLite database file itself";
    }
    const std::string db = dir + "/clinora.db";
    const FileDef otherDef = otherFileDef(dir);
    PacRecord o(otherDef);
    RecordFile other(otherDef, o);
    ASSERT_EQ(other.create(), 0);
    ASSERT_EQ(file.open(MODE_SHARED), 0);
    for (int i = 1; i <= 600; ++i)
        addPatient(file, p, i, "Paciente " + std::to_string(i), {}, 0, std::string(200, 'n'));
    file.close();
    ASSERT_EQ(other.open(MODE_SHARED), 0);
    addPatient(other, o, 1, "Otro");
    other.close();
    closeKeptConnections();
    ASSERT_NO_FATAL_FAILURE(damageFirstPage(db, pacName()));
    closeKeptConnections();

    test::FakeSink boxes;
    ASSERT_EQ(other.open(MODE_SHARED), 0);  // open before the damage is found
    if (file.open(MODE_SHARED) == 0) {
        file.set();
        EXPECT_EQ(file.next(), ERR_BAD_DATA);
    }
    ASSERT_EQ(boxes.asked.size(), 1u);
    const std::string remedy = "databackup --carpeta " + dir + " --copia";
    for (int save = 0; save < 3; ++save) {
        SCOPED_TRACE(save);
        EXPECT_NE(logout(1, {&other}), 0) << "a save";
        EXPECT_NE(fileErrorDriverText().find(db + " está dañado"), std::string::npos) << fileErrorDriverText();
        EXPECT_NE(fileErrorDriverText().find(remedy), std::string::npos) << fileErrorDriverText();
        o.clear();
        o.CODIGO = 10 + save;
        o.NOMBRE = "Nuevo";
        EXPECT_NE(other.add(), 0) << "a single write";
        EXPECT_NE(fileErrorDriverText().find(remedy), std::string::npos) << fileErrorDriverText();
    }
    EXPECT_EQ(other.records(), 1) << "read as it was";
    EXPECT_EQ(boxes.asked.size(), 1u) << "the box once";
    other.close();
    file.close();
}

// A file found damaged is refused by every station, not only by the one that
// found it: another station already at work refuses its next save and its
// next single write, a start finds it damaged, and the save that met the
// damage names the remedy as every refusal after it; until a new file
// stands in its place.
TEST_F(Files, AFileFoundDamagedIsRefusedByEveryStationUntilReplaced) {
    if (onServer()) {
        GTEST_SKIP() << "the SQLite database file itself";
    }
    const std::string db = dir + "/clinora.db";
    const FileDef otherDef = otherFileDef(dir);
    {
        PacRecord o(otherDef);
        RecordFile other(otherDef, o);
        ASSERT_NO_FATAL_FAILURE(fillThenDamage(other));
    }
    const std::string remedy = "databackup --carpeta " + dir + " --copia";

    // The other station opened its file before the damage was found; it
    // tries a save and a single write once it was. 0: both refused, naming the remedy.
    Pipe found;
    const pid_t station = runChild([&] {
        test::FakeSink itsBoxes;
        PacRecord o(otherDef);
        RecordFile other(otherDef, o);
        if (other.open(MODE_SHARED) || !found.wait()) return 9;
        int failed = 0;
        if (logout(1, {&other}) == 0) {
            addPatient(other, o, 20, "Guardado");
            failed |= commit() == 0 ? 1 : 0;
        } else if (fileErrorDriverText().find(remedy) == std::string::npos) {
            failed |= 2;
        }
        o.clear();
        o.CODIGO = 21;
        if (other.add() == 0) failed |= 4;
        if (fileErrorDriverText().find(remedy) == std::string::npos) failed |= 8;
        return failed;
    });

    test::FakeSink boxes;
    ASSERT_EQ(file.open(MODE_SHARED), 0);
    ASSERT_EQ(logout(1, {&file}), 0) << "a save meets it";
    file.set();
    int rc = 0;
    while ((rc = file.next()) == 0) {}
    EXPECT_NE(rc, ERR_NOT_AVAILABLE);
    EXPECT_NE(clinora::rt::errorText().find(db + " está dañado"), std::string::npos) << clinora::rt::errorText();
    EXPECT_NE(clinora::rt::errorText().find(remedy), std::string::npos) << clinora::rt::errorText();
    rollback();
    file.close();
    EXPECT_EQ(boxes.asked.size(), 1u);
    found.signal();
    EXPECT_EQ(waitChild(station), 0) << "1 saved, 2 refused without the remedy, 4 written, 8 without it";

    const DatabaseFile atStart = checkEmbeddedDatabase(dir);
    EXPECT_EQ(atStart.state, StoredDatabase::Damaged) << "a start refuses it too";
    EXPECT_EQ(atStart.reason, "parte de su contenido está dañada");
    // And so with the mark removed by hand: the file's own header says it.
    ASSERT_TRUE(std::filesystem::remove(dir + "/" + kDamageMark));
    EXPECT_EQ(checkEmbeddedDatabase(dir).state, StoredDatabase::Damaged) << "a start without the mark";

    // The damaged file set aside, the next start makes a new one, which is not refused.
    closeKeptConnections();
    for (const char* extra : {"", "-wal", "-shm"})
        if (std::filesystem::exists(db + extra)) std::filesystem::rename(db + extra, db + ".aparte" + extra);
    EXPECT_EQ(checkEmbeddedDatabase(dir).state, StoredDatabase::Missing);
    EXPECT_EQ(waitChild(runChild([&] {
                  PacRecord o(otherDef);
                  RecordFile other(otherDef, o);
                  return other.create();
              })),
              0);
    EXPECT_EQ(checkEmbeddedDatabase(dir).state, StoredDatabase::Sound);
}

// Where no mark can be left beside the file (the folder takes no new file: a
// link to nowhere stands in for one, as root may write into any folder), the
// finder's box says so, and another station at work still refuses its next
// save and single write, as every start does: the file's header says it.
TEST_F(Files, AFileFoundDamagedWhereNoMarkCanBeLeftIsRefusedByEveryStation) {
    if (onServer()) {
        GTEST_SKIP() << "the SQLite database file itself";
    }
    const std::string db = dir + "/clinora.db", mark = dir + "/" + kDamageMark;
    const FileDef otherDef = otherFileDef(dir);
    PacRecord o(otherDef);
    RecordFile other(otherDef, o);
    ASSERT_NO_FATAL_FAILURE(fillThenDamage(other));
    std::filesystem::create_symlink(dir + "/nowhere/mark", mark);

    Pipe found;  // 0: the other station refuses a save and a single write
    const pid_t station = runChild([&] {
        test::FakeSink itsBoxes;
        if (other.open(MODE_SHARED) || !found.wait()) return 9;
        const bool saved = logout(1, {&other}) == 0;
        if (saved) rollback();
        o.clear();
        o.CODIGO = 21;
        return (saved ? 1 : 0) | (other.add() == 0 ? 2 : 0);
    });
    test::FakeSink boxes;
    ASSERT_EQ(file.open(MODE_SHARED), 0);
    ASSERT_EQ(logout(1, {&file}), 0) << "a save meets it";
    file.set();
    while (file.next() == 0) {}
    rollback();
    file.close();
    ASSERT_EQ(boxes.asked.size(), 1u);
    EXPECT_NE(boxes.asked[0].text.find("No se pudo dejar junto a él la marca que avisa a las demás estaciones (" +
                                       mark + ": No such file or directory)"),
              std::string::npos)
        << boxes.asked[0].text;
    found.signal();
    EXPECT_EQ(waitChild(station), 0) << "1 saved, 2 written";
    EXPECT_EQ(checkEmbeddedDatabase(dir).state, StoredDatabase::Damaged) << "a start refuses it";
    ASSERT_EQ(other.open(MODE_SHARED), 0);
    EXPECT_EQ(other.records(), 0) << "nothing stored";
    other.close();
}

}  // namespace
