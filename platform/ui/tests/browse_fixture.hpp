#pragma once
// Sample files for the list and form tests, in a per-process folder:
//   INVENTML (INV) CODPRO DESCRIP TIPINV PRECIO
//     KEYINV01 CODPRO unique, KEYINV02 DESCRIP duplicates, KEYINV04 TIPINV+CODPRO
//   SECUSUML (SEC) CODUSER DESCRIP DIAS   KEYSEC01 CODUSER unique, KEYSEC02 DESCRIP
// with their file and relation managers on the calling thread.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/data/filemanager_access.hpp"
#include "platform/data/record_file.hpp"
#include "platform/data/relationmanager.hpp"
#include "platform/ui/browse.hpp"
#include "platform/ui/testing/script_driver.hpp"
#include "platform/ui/tests/browse_sample.hpp"

namespace clinora::ui::test {

enum { SEC_CODUSER = 1, SEC_DESCRIP, SEC_DIAS };
enum { KEYSEC01 = 0, KEYSEC02 = 1 };

inline std::string freshFolder(const std::string& tag) {
    static int serial = 0;
    auto dir = std::filesystem::temp_directory_path() /
               ("clinora-lists-" + tag + "-" + std::to_string(getpid()) + "-" + std::to_string(++serial));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

struct SampleFile {
    SampleFile(data::FileDef d) : def(std::move(d)), owned(def) {
        fm.Init(owned.access, def.labelText);
        rm.Init(fm);
        fm.Open();
    }
    ~SampleFile() {
        fm.Close();
        rm.Kill();
    }
    data::Record& buf() { return owned.record; }
    std::string text(int f) const { return owned.record.text(f); }
    void add(std::initializer_list<std::string> values) {
        buf().clear();
        int f = 1;
        for (const auto& v : values) buf().setText(f++, v);
        ASSERT_EQ(owned.file.add(), 0);
    }
    long count() { return long(owned.file.records()); }
    data::FileDef def;
    data::OwnedRecordFile owned;
    data::FileManager fm;
    data::RelationManager rm;
};

inline data::FileDef usersDef(const std::string& folder) {
    data::FileDef d;
    d.label = "SECUSUML";
    d.labelText = "Usuarios";
    d.prefix = "SEC";
    d.fields = {{"CODUSER", data::FieldType::CString, 11, 0},
                {"DESCRIP", data::FieldType::CString, 61, 0},
                {"DIAS", data::FieldType::Long, 0, 0}};
    d.keys = {{"KEYSEC01", "", 0x16, {SEC_CODUSER}, "Por Código", false},
              {"KEYSEC02", "", 0x05, {SEC_DESCRIP}, "Por Nombre", false}};
    std::string name = data::physicalFileName(folder, "SECUSUML.TPS");
    d.nameVariable = [name] { return name; };
    return d;
}

// Products P001.. with descriptions from a small list, odd ones services (1).
inline void addProducts(SampleFile& f, int n) {
    static const char* names[] = {"Mesa", "silla", "Lámpara", "mesón", "Armario", "Banco", "Cama"};
    for (int i = 1; i <= n; ++i) {
        char code[8];
        std::snprintf(code, sizeof code, "P%03d", i);
        f.add({code, std::string(names[i % 7]) + " " + code, i % 2 ? "1" : "0", std::to_string(i) + ".50"});
    }
}

// The shown texts of one column of a list.
inline std::vector<std::string> column(const ControlState& list, std::size_t col = 0) {
    std::vector<std::string> out;
    for (const auto& r : list.rows) out.push_back(r.at(col));
    return out;
}

}  // namespace clinora::ui::test
