/*
 * Gives the data tests a shared patients definition, a temporary folder for each test and helpers
 * for adding rows and using a second process. SetUp makes the folder and stores the file's path in
 * pacName(). The definition holds a callback that returns whatever pacName() holds when it is
 * called, so a test can point the same definition at another folder. TearDown deletes the folder.
 */
#pragma once
// A small patients file, a per-process data folder and a child-process helper.
#include "platform/data/record_file.hpp"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

namespace clinora::data::testing {

#define PACIENTES_FIELDS(F)   \
    F(CODIGO, Long, 0, 0)     \
    F(NOMBRE, CString, 31, 0) \
    F(CEDULA, String, 10, 0)  \
    F(SALDO, Decimal, 11, 2)  \
    F(EDAD, Byte, 0, 0)       \
    F(NOTA, CString, 21, 0)
CLINORA_RECORD(PacRecord, PACIENTES_FIELDS);

// Each value is the place of its key in the list that pacientesDef() builds, so both must change
// together and keep the same order.
enum PacKey {
    KEY_CODIGO = 0,
    KEY_NOMBRE,
    KEY_CEDULA,
    KEY_DESC,
    KEY_NOTA,
    KEY_NOMBRE_EDAD,
    KEY_NOTA_NOCASE,
    KEY_NOTA_OPT,
    KEY_NOMBRE_EDAD_DESC
};

inline std::string& pacName() {
    static std::string name;
    return name;
}

inline FileDef pacientesDef() {
    FileDef d;
    d.label = "PACIENTES";
    d.labelText = "Pacientes";
    d.prefix = "PAC";
    d.fields = PacRecord::fieldDefs();
    using F = PacRecord::F;
    // In the third value, 0x04 folds case and accents, 0x02 leaves empty values out, and a key
    // without 0x01 refuses duplicates. A minus sign before a field makes that component
    // descending.
    d.keys = {
        {"KEYPAC01", "Keypac01", 0x16, {F::CODIGO}, "Por código", true},
        {"KEYPAC02", "", 0x07, {F::NOMBRE}, "Por nombre", false},
        {"KEYPAC03", "", 0x06, {F::CEDULA}, "Por cédula", false},
        {"KEYPAC04", "", 0x01, {-F::CODIGO}, "Por código descendente", false},
        {"KEYPAC05", "", 0x01, {F::NOTA}, "Por nota", false},
        {"KEYPAC06", "", 0x07, {F::NOMBRE, F::EDAD}, "Por nombre y edad", false},
        {"KEYPAC07", "", 0x05, {F::NOTA}, "Nota, sin mayúsculas", false},
        {"KEYPAC08", "", 0x03, {F::NOTA}, "Nota, sin vacías", false},
        {"KEYPAC09", "", 0x01, {F::NOMBRE, -F::EDAD}, "Nombre y edad de mayor a menor", false},
    };
    d.memos = {{"OBSERVA", 200}};
    d.nameVariable = [] { return pacName(); };
    d.check();
    return d;
}

// A fresh folder per test process, removed at the end.
class DataFolder : public ::testing::Test {
protected:
    void SetUp() override {
        // A writable array, because mkdtemp replaces the X's in place with the name it made.
        char tmpl[] = "/tmp/clinora-data-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        pacName() = physicalFileName(dir, "PACIENTE.TPS");
    }
    void TearDown() override {
        std::error_code ec;
        // Gives the owner full rights back first, since entries can't be deleted from a folder a
        // test left read-only.
        std::filesystem::permissions(dir, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(dir, ec);
    }
    std::string dir;
};

// Runs fn in a child process on a thread of its own (so that it makes its own
// connections); returns the child's pid. The exit status is fn's result.
inline pid_t runChild(std::function<int()> fn) {
    pid_t pid = fork();
    if (pid == 0) {
        int rc = 99;
        std::thread t([&] { rc = fn(); });
        t.join();
        // _exit skips the exit handlers and static destructors the child inherited from the test
        // process.
        _exit(rc);
    }
    return pid;
}

inline int waitChild(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    // Negative, so a signal can't be mistaken for an exit status: a child killed by signal 9 gives
    // -9.
    return -WTERMSIG(status);
}

// A one-byte signal between processes.
struct Pipe {
    int fd[2] = {-1, -1};
    Pipe() { EXPECT_EQ(pipe(fd), 0); }
    ~Pipe() {
        ::close(fd[0]);
        ::close(fd[1]);
    }
    void signal() { EXPECT_EQ(::write(fd[1], "x", 1), 1); }
    bool wait() {
        char c;
        return ::read(fd[0], &c, 1) == 1;
    }
};

inline void addPatient(RecordFile& f, PacRecord& p, int codigo, std::string_view nombre, std::string_view cedula = {},
                       int edad = 0, std::string_view nota = {}) {
    // Empties the buffer so that nothing from the previous record, such as SALDO, is carried over.
    // The record must be the one f was built on, because add() takes its values from there.
    p.clear();
    p.CODIGO = codigo;
    p.NOMBRE = nombre;
    p.CEDULA = cedula;
    p.EDAD = edad;
    p.NOTA = nota;
    ASSERT_EQ(f.add(), 0) << fileErrorCode() << " adding " << codigo;
}

}  // namespace clinora::data::testing
