// The spreadsheet wrapper: a workbook written, saved as .xlsx, opened again
// with its sheets, texts, numbers and formulas; cells named and replaced.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>

#include "core/office/excel.hpp"
#include "platform/odt/odt.hpp"

namespace clinora::core::office {
namespace {

std::string tempFile(const std::string& name) {
    const auto dir = std::filesystem::temp_directory_path() / ("clinora-excel-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    return (dir / name).string();
}

TEST(Excel, CellNamesReadAsTheirRowAndColumn) {
    struct Case {
        const char* name;
        bool ok;
        std::uint32_t row;
        std::uint16_t col;
    } cases[] = {
        {"A1", true, 0, 0},   {"b3", true, 2, 1},  {"$AA$10", true, 9, 26}, {"XFD1048576", true, 1048575, 16383},
        {"A0", false, 0, 0},  {"1A", false, 0, 0}, {"A", false, 0, 0},      {"XFE1", false, 0, 0},
        {"A1B", false, 0, 0}, {"", false, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::uint32_t r = 99;
        std::uint16_t col = 99;
        ASSERT_EQ(EXCEL::cellOf(c.name, r, col), c.ok);
        if (c.ok) {
            EXPECT_EQ(std::make_pair(r, col), std::make_pair(c.row, c.col));
        }
    }
}

TEST(Excel, AWorkbookSavedOpensAgainWithItsSheetsAndCells) {
    const std::string file = tempFile("pacientes.xlsx");
    {
        EXCEL x;
        x.NOMBREHOJA(1, "Pacientes de diciembre, sede norte y sur");  // 31 characters kept
        x.SELECCIONAR("A1");
        x.ASIGNAR("Nombre  ");
        x.LEER("B1");
        x.ASIGNAR("Saldo");
        x.SELECCIONAR("A2:B9");
        x.ASIGNAR("Ana & <Luis> \"Pérez\"");
        x.SELECCIONAR("B2");
        x.ASIGNAR("1250.5");
        x.SELECCIONAR("B3");
        x.ASIGNAR("=B2*2");
        x.SELECCIONAR("C2");
        x.ASIGNAR("pendiente");
        x.AGREGARHOJA(1);
        EXPECT_EQ(x.CUANTASHOJAS(), 2);
        x.SELECCIONAR("C5");
        x.ASIGNAR("0012");
        ASSERT_TRUE(x.GUARDAR(file)) << x.error;
    }
    EXCEL y;
    ASSERT_TRUE(y.ABRIRARCHIVO(file)) << y.error;
    ASSERT_EQ(y.CUANTASHOJAS(), 2);
    EXPECT_EQ(y.LEER("A1"), "Nombre");
    EXPECT_EQ(y.LEER("A2"), "Ana & <Luis> \"Pérez\"");
    EXPECT_EQ(y.LEER("B2"), "1250.5");
    EXPECT_EQ(y.LEER("B3"), "=B2*2");
    EXPECT_EQ(y.LEER("D9"), "");
    y.REEMPLAZAR("PENDIENTE", "pagado", 0, 0);  // whole cells, any case
    EXPECT_EQ(y.LEER("C2"), "pagado");
    y.REEMPLAZAR("pag", "x", 0, 0);
    EXPECT_EQ(y.LEER("C2"), "pagado");
    y.REEMPLAZAR("D4", "nuevo", 0, 1);
    EXPECT_EQ(y.LEER("D4"), "nuevo");
    y.SELECHOJA(2);
    EXPECT_EQ(y.LEER("C5"), "12");
    EXPECT_EQ(y.OBJETO, "C5");
}

TEST(Excel, WhatIsNoWorkbookIsRefusedAndTheOpenOneKept) {
    const std::string text = tempFile("nota.odt");
    std::string why;
    ASSERT_TRUE(odt::writeZip(text, {{"mimetype", "application/vnd.oasis.opendocument.text"}}, why));
    EXCEL x;
    x.ASIGNAR("queda");
    for (const std::string& f : {text, tempFile("no-existe.xlsx")}) {
        SCOPED_TRACE(f);
        EXPECT_FALSE(x.ABRIRARCHIVO(f));
        EXPECT_NE(x.error.find(f), std::string::npos) << x.error;
        EXPECT_EQ(x.LEER("A1"), "queda");
    }
    x.NOMBREHOJA(1, "Mal[nombre]");
    EXPECT_FALSE(x.GUARDAR(tempFile("mal.xlsx")));
    EXPECT_FALSE(std::filesystem::exists(tempFile("mal.xlsx")));
}

}  // namespace
}  // namespace clinora::core::office
