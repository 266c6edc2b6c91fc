#pragma once
// The sample product file of the list tests and the browse benchmark:
//   INVENTML (INV) CODPRO DESCRIP TIPINV PRECIO
//     KEYINV01 CODPRO unique, KEYINV02 DESCRIP duplicates, KEYINV04 TIPINV+CODPRO
#include <string>

#include "platform/data/record_file.hpp"

namespace clinora::ui::test {

enum { INV_CODPRO = 1, INV_DESCRIP, INV_TIPINV, INV_PRECIO };
enum { KEYINV01 = 0, KEYINV02 = 1, KEYINV04 = 2 };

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

}  // namespace clinora::ui::test
