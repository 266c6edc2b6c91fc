// The spreadsheet wrapper: a workbook written, saved as .xlsx, opened again
// with its sheets, texts, numbers and formulas; cells named and replaced.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>

#include "core/office/excel.hpp"
#include "platform/odt/odt.hpp"

namespace clinora::core::office {
namespace {

// Exercises the EXCEL wrapper through real files: a workbook saved by one object and opened by
// another, a package assembled by hand in another writer's style, and files that must be refused.
// The wrapper keeps a current sheet and a current selection which reading, selecting and adding a
// sheet all move, so the order of the calls decides where ASIGNAR writes. Files go to a folder
// named after the process id, which keeps test programs running side by side from overwriting each
// other's workbooks.
std::string tempFile(const std::string& name) {
    const auto dir = std::filesystem::temp_directory_path() / ("clinora-excel-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    return (dir / name).string();
}

TEST(Excel, CellNamesReadAsTheirRowAndColumn) {
    // Rows and columns count from zero: A to Z take columns 0 to 25, so $AA$10 is row 9, column
    // 26. XFD1048576 is the last cell a sheet can have, and XFE1 lies one column beyond it.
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
        // No expected position is 99, so a name accepted without its position being written would
        // still fail.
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
        // This object ends with the block, so what the second one reads can only come from the
        // saved file.
        EXCEL x;
        x.NOMBREHOJA(1, "Pacientes de diciembre, sede norte y sur");  // 31 characters kept
        x.SELECCIONAR("A1");
        // The trailing blanks are not kept: the cell reads back as "Nombre".
        x.ASIGNAR("Nombre  ");
        // LEER also moves the selection, so the next ASIGNAR writes to B1 and leaves A1 alone.
        x.LEER("B1");
        x.ASIGNAR("Saldo");
        x.SELECCIONAR("A2:B9");
        // These characters have a meaning in XML, so the text survives only if it is escaped on
        // saving and restored on opening.
        x.ASIGNAR("Ana & <Luis> \"Pérez\"");
        x.SELECCIONAR("B2");
        x.ASIGNAR("1250.5");
        x.SELECCIONAR("B3");
        x.ASIGNAR("=B2*2");
        x.SELECCIONAR("C2");
        x.ASIGNAR("pendiente");
        // The added sheet becomes the current one: C5 below is later found on sheet 2.
        x.AGREGARHOJA(1);
        EXPECT_EQ(x.CUANTASHOJAS(), 2);
        x.SELECCIONAR("C5");
        // Text that looks like a number is stored as one, so the leading zeros are lost and it
        // reads back as 12.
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
    // "pag" is only a part of "pagado", so nothing is replaced.
    y.REEMPLAZAR("pag", "x", 0, 0);
    EXPECT_EQ(y.LEER("C2"), "pagado");
    // With the last argument 1 the first text names a cell instead of a text to look for, so D4
    // itself receives the value.
    y.REEMPLAZAR("D4", "nuevo", 0, 1);
    EXPECT_EQ(y.LEER("D4"), "nuevo");
    y.SELECHOJA(2);
    EXPECT_EQ(y.LEER("C5"), "12");
    EXPECT_EQ(y.OBJETO, "C5");
}

// A workbook as other writers save it: the office suite's formulas carry
// attributes, a sheet's elements may have a prefix, a tag may break over
// lines and attributes may take apostrophes.
TEST(Excel, AWorkbookOfAnotherWriterReadsEveryCell) {
    const std::string main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
    const std::string rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    const std::string book = "<workbook xmlns='" + main + "' xmlns:r='" + rel +
                             "'><sheets><sheet name='Ventas &amp; caja' sheetId='1' r:id='rId7'/></sheets></workbook>";
    // The sheet is found by following rId7 to its target, taken relative to the xl folder; a
    // reader that guessed the part's name would miss hoja.xml.
    const std::string rels =
        "<Relationships xmlns='http://schemas.openxmlformats.org/package/2006/relationships'>"
        "<Relationship Id='rId7' Type='x' Target='worksheets/hoja.xml'/></Relationships>";
    // Entry 1 is split into two runs that must be joined, "Ana " and "Ruiz", with the blank
    // between them kept. The phonetic text x is not part of the value.
    const std::string strings = "<sst xmlns='" + main +
                                "'><si><t>Total</t></si><si><r><t xml:space='preserve'>Ana </t></r><r><t>Ruiz</t></r>"
                                "<rPh sb='0' eb='1'><t>x</t></rPh></si></sst>";
    // A cell of type s holds an index into the shared strings: A1 has 1, "Ana Ruiz", and E1 has 0,
    // "Total". C1 carries both a formula and its last result 84, and the formula is what is read,
    // with an equals sign put before it.
    const std::string sheet = "<x:worksheet xmlns:x='" + main +
                              "'><x:sheetData><x:row r='1'>"
                              "<x:c r='A1' t='s'><x:v>1</x:v></x:c>"
                              "<x:c\n   r=\"B1\"\n   t=\"inlineStr\"><x:is><x:t>Hola &lt;3</x:t></x:is></x:c>"
                              "<x:c r='C1' s='2' t='n'><x:f aca='false'>B2*2</x:f><x:v>84</x:v></x:c>"
                              "<x:c r='D1'><x:v>42.5</x:v></x:c><x:c r='E1' t='s'><x:v>0</x:v></x:c>"
                              "</x:row></x:sheetData></x:worksheet>";
    const std::string file = tempFile("otro.xlsx");
    std::string why;
    ASSERT_TRUE(odt::writeZip(file,
                              {{"xl/workbook.xml", book},
                               {"xl/_rels/workbook.xml.rels", rels},
                               {"xl/sharedStrings.xml", strings},
                               {"xl/worksheets/hoja.xml", sheet}},
                              why))
        << why;
    EXCEL x;
    ASSERT_TRUE(x.ABRIRARCHIVO(file)) << x.error;
    EXPECT_EQ(x.CUANTASHOJAS(), 1);
    const std::pair<const char*, const char*> cells[] = {
        {"A1", "Ana Ruiz"}, {"B1", "Hola <3"}, {"C1", "=B2*2"}, {"D1", "42.5"}, {"E1", "Total"}};
    for (const auto& [cell, value] : cells) EXPECT_EQ(x.LEER(cell), value) << cell;

    // A damaged part is refused, naming it, and the workbook open stays.
    ASSERT_TRUE(odt::writeZip(file,
                              {{"xl/workbook.xml", book},
                               {"xl/_rels/workbook.xml.rels", rels},
                               {"xl/worksheets/hoja.xml", "<worksheet><sheetData><row><c r='A1'><v>1</c>"}},
                              why))
        << why;
    // The same path now holds a sheet that breaks off with its elements unclosed, so the value
    // still read from A1 comes from the workbook kept in memory.
    EXPECT_FALSE(x.ABRIRARCHIVO(file));
    EXPECT_NE(x.error.find("xl/worksheets/hoja.xml"), std::string::npos) << x.error;
    EXPECT_EQ(x.LEER("A1"), "Ana Ruiz");
}

TEST(Excel, WhatIsNoWorkbookIsRefusedAndTheOpenOneKept) {
    const std::string text = tempFile("nota.odt");
    std::string why;
    ASSERT_TRUE(odt::writeZip(text, {{"mimetype", "application/vnd.oasis.opendocument.text"}}, why));
    EXCEL x;
    // A new object starts with A1 of its first sheet selected, so nothing needs selecting before
    // this.
    x.ASIGNAR("queda");
    // One file is a readable zip with no workbook inside, the other does not exist; the error must
    // name the path in both cases.
    for (const std::string& f : {text, tempFile("no-existe.xlsx")}) {
        SCOPED_TRACE(f);
        EXPECT_FALSE(x.ABRIRARCHIVO(f));
        EXPECT_NE(x.error.find(f), std::string::npos) << x.error;
        EXPECT_EQ(x.LEER("A1"), "queda");
    }
    // Square brackets are not allowed in a sheet name. The refusal is checked at saving, which
    // must leave no file behind.
    x.NOMBREHOJA(1, "Mal[nombre]");
    EXPECT_FALSE(x.GUARDAR(tempFile("mal.xlsx")));
    EXPECT_FALSE(std::filesystem::exists(tempFile("mal.xlsx")));
}

}  // namespace
}  // namespace clinora::core::office
