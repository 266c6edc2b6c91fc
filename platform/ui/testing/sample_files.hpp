#pragma once
// Sample record files for the list and form tests, the Qt screenshots and
// the browse benchmark, each in a folder of its own process:
//   INVENTML (INV) CODPRO DESCRIP TIPINV PRECIO
//     KEYINV01 CODPRO unique, KEYINV02 DESCRIP duplicates, KEYINV04 TIPINV+CODPRO
//   SECUSUML (SEC) CODUSER DESCRIP DIAS   KEYSEC01 CODUSER unique, KEYSEC02 DESCRIP
// with their file and relation managers on the calling thread.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <stdexcept>
#include <string>

#include "platform/data/filemanager_access.hpp"
#include "platform/data/record_file.hpp"
#include "platform/data/relationmanager.hpp"

namespace clinora::ui::test {

enum { INV_CODPRO = 1, INV_DESCRIP, INV_TIPINV, INV_PRECIO };
enum { KEYINV01 = 0, KEYINV02 = 1, KEYINV04 = 2 };
enum { SEC_CODUSER = 1, SEC_DESCRIP, SEC_DIAS };
enum { KEYSEC01 = 0, KEYSEC02 = 1 };

inline data::FileDef productsDef(const std::string& folder) {
    data::FileDef d;
    d.label = "INVENTML";
    d.labelText = "Inventario";
    d.prefix = "INV";
    d.fields = {{"CODPRO", data::FieldType::CString, 16, 0},
                {"DESCRIP", data::FieldType::CString, 61, 0},
                {"TIPINV", data::FieldType::Byte, 0, 0},
                {"PRECIO", data::FieldType::Decimal, 9, 2}};
    d.keys = {{"KEYINV01", "", 0x16, {INV_CODPRO}, "Por Código", false},
              {"KEYINV02", "", 0x05, {INV_DESCRIP}, "Por Descripción", false},
              {"KEYINV04", "", 0x05, {INV_TIPINV, INV_CODPRO}, "Por Tipo", false}};
    std::string name = data::physicalFileName(folder, "INVENTML.TPS");
    d.nameVariable = [name] { return name; };
    return d;
}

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
        if (owned.file.add() != 0) throw std::runtime_error("sample record not added to " + def.label);
    }
    long count() { return long(owned.file.records()); }
    data::FileDef def;
    data::OwnedRecordFile owned;
    data::FileManager fm;
    data::RelationManager rm;
};

// Products P001.. with descriptions from a small list, odd ones services (1).
inline void addProducts(SampleFile& f, int n) {
    static const char* names[] = {"Mesa", "silla", "Lámpara", "mesón", "Armario", "Banco", "Cama"};
    for (int i = 1; i <= n; ++i) {
        char code[16];
        std::snprintf(code, sizeof code, "P%03d", i);
        f.add({code, std::string(names[i % 7]) + " " + code, i % 2 ? "1" : "0", std::to_string(i) + ".50"});
    }
}

}  // namespace clinora::ui::test
