/*
 * Checks the Raw and Ascii drivers, which keep records in plain files without keys. Each test
 * builds a definition with flatDef, ties a Record to a RecordFile and writes through that buffer.
 * The results are compared both with the bytes on disk and with what the same driver reads back.
 * Some input is written with ordinary streams instead, to try line forms that add() does not
 * produce here.
 */
#include "fixture.hpp"

#include "platform/rt/text.hpp"

#include <fstream>
#include <sstream>

using namespace clinora::data;
using namespace clinora::data::testing;

namespace {

using FlatFiles = DataFolder;

// Builds a definition with no keys and a fixed path instead of a name callback. The prefix is the
// label's first three characters, so ONERECORD gives ONE.
FileDef flatDef(const char* label, DriverKind driver, std::vector<FieldDef> fields, const std::string& name) {
    FileDef d;
    d.label = label;
    d.prefix = std::string(label).substr(0, 3);
    d.driver = driver;
    d.fields = std::move(fields);
    d.fixedName = name;
    return d;
}

std::string slurp(const std::string& path) {
    // Binary mode keeps line ends as they are stored, which the CR LF comparison relies on.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST_F(FlatFiles, RawFixedLengthRecordsInSequence) {
    // ONERECORD: one BYTE, no keys, written and read in sequence.
    FileDef one = flatDef("ONERECORD", DriverKind::Raw, {{"BYTE", FieldType::Byte, 0, 0}},
                          physicalFileName(dir, "TEMPONERECORD.TPS"));
    Record r(one);
    RecordFile f(one, r);
    ASSERT_EQ(f.create(), 0);
    ASSERT_EQ(f.open(), 0);
    // A BYTE keeps the low eight bits: 300 - 256 = 44, which is the 0x2C expected in the file.
    for (int v : {7, 300, 255}) {
        r.setInteger(1, v);
        ASSERT_EQ(f.add(), 0);
    }
    EXPECT_EQ(f.records(), 3);
    EXPECT_EQ(slurp(dir + "/TEMPONERECORD.TPS"), std::string("\x07\x2C\xFF", 3));
    ASSERT_EQ(f.set(), 0);
    std::vector<int> seen;
    while (f.next() == 0) seen.push_back(int(r.slot(1).i));
    EXPECT_EQ(seen, (std::vector<int>{7, 44, 255}));
    // The loop ran past the end, so going back lands on the last record, and the put below
    // rewrites that one.
    ASSERT_EQ(f.previous(), 0);
    EXPECT_EQ(r.slot(1).i, 255);
    r.setInteger(1, 1);
    ASSERT_EQ(f.put(), 0);
    // The 0 is a key number, not a position, and this definition has no keys.
    EXPECT_EQ(f.get(0), ERR_KEY_NOT_FOUND);
    // Single records can't be deleted from a raw file, though empty() can drop them all at once.
    EXPECT_EQ(f.erase(), ERR_UNSUPPORTED);
    EXPECT_EQ(f.empty(), 0);
    EXPECT_EQ(f.records(), 0);

    // Every type round-trips through the packed layout.
    FileDef all = flatDef("TIPOS", DriverKind::Raw,
                          {{"B", FieldType::Byte, 0, 0},
                           {"S", FieldType::Short, 0, 0},
                           {"L", FieldType::Long, 0, 0},
                           {"R", FieldType::Real, 0, 0},
                           {"D", FieldType::Decimal, 11, 2},
                           {"C", FieldType::CString, 8, 0},
                           {"T", FieldType::String, 6, 0},
                           {"US", FieldType::UShort, 0, 0},
                           {"UL", FieldType::ULong, 0, 0},
                           {"SR", FieldType::SReal, 0, 0}},
                          physicalFileName(dir, "TIPOS.DAT"));
    Record a(all);
    RecordFile g(all, a);
    ASSERT_EQ(g.create(), 0);
    ASSERT_EQ(g.open(), 0);
    a.setValue(1, 200);
    a.setValue(2, -1234);
    a.setValue(3, -70000);
    a.setValue(4, 2.5);
    a.setText(5, "-123456.78");
    // Eight characters but nine bytes in UTF-8, as ñ takes two. The first seven bytes end after
    // the z, so w and v are lost.
    a.setText(6, "añoxyzwv");
    a.setText(7, "ab");
    a.setValue(8, -1);  // USHORT wraps to 65535
    // Above 2147483647, the signed 32-bit limit, so it comes back right only if the field is read
    // as unsigned.
    a.setValue(9, 4000000000LL);
    a.setValue(10, 0.25);
    ASSERT_EQ(g.add(), 0);
    // The fields lie end to end without padding, 45 bytes in all. DECIMAL(11,2) takes 6: eleven
    // digits and a sign at half a byte each.
    EXPECT_EQ(all.recordSize(), 1 + 2 + 4 + 8 + 6 + 8 + 6 + 2 + 4 + 4);
    EXPECT_EQ(std::filesystem::file_size(dir + "/TIPOS.DAT"), 45u);
    // Cleared so that the values checked below must come from the file and not from what was just
    // set.
    a.clear();
    ASSERT_EQ(g.get(Position{1}), 0);
    EXPECT_EQ(a.text(1), "200");
    EXPECT_EQ(a.text(2), "-1234");
    EXPECT_EQ(a.text(3), "-70000");
    EXPECT_EQ(a.text(4), "2.5");
    EXPECT_EQ(a.text(5), "-123456.78");
    EXPECT_EQ(a.text(6), "añoxyz");  // the raw file holds 7 bytes of a CSTRING(8)
    EXPECT_EQ(a.text(7), "ab    ");
    EXPECT_EQ(a.text(8), "65535");
    EXPECT_EQ(a.text(9), "4000000000");
    EXPECT_EQ(a.text(10), "0.25");
}

TEST_F(FlatFiles, AsciiFilesLineByLine) {
    FileDef txt = flatDef("CONTAB", DriverKind::Ascii, {{"LINEA", FieldType::String, 80, 0}},
                          physicalFileName(dir, "Contab12026.Txt"));
    Record r(txt);
    RecordFile f(txt, r);
    ASSERT_EQ(f.create(), 0);
    ASSERT_EQ(f.open(), 0);
    // The first line ends in blanks to show that add() drops them before writing the line end.
    for (const char* line : {"0001 Ventas   ", "0002 Compras", "Año ñandú"}) {
        r.setText(1, line);
        ASSERT_EQ(f.add(), 0);
    }
    f.close();
    EXPECT_EQ(slurp(dir + "/Contab12026.Txt"), "0001 Ventas\r\n0002 Compras\r\nAño ñandú\r\n");

    // Reading accepts both line ends and a last line without one.
    {
        // Append mode keeps the three lines already written; these two bring the count to five.
        std::ofstream out(dir + "/Contab12026.Txt", std::ios::binary | std::ios::app);
        out << "unix\nfinal";
    }
    ASSERT_EQ(f.open(ACCESS_READ | SHARE_DENY_NONE), 0);
    EXPECT_EQ(f.records(), 5);
    ASSERT_EQ(f.set(), 0);
    std::vector<std::string> lines;
    std::vector<Position> where;
    while (f.next() == 0) {
        // A STRING comes back padded with blanks to its width, here 80, so it is clipped before
        // comparing.
        lines.push_back(std::string(clinora::rt::clip(r.text(1))));
        where.push_back(f.position());
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"0001 Ventas", "0002 Compras", "Año ñandú", "unix", "final"}));
    // A position noted during the walk can be read again directly, even though previous() is
    // refused for this driver.
    ASSERT_EQ(f.get(where[2]), 0);
    EXPECT_EQ(std::string(clinora::rt::clip(r.text(1))), "Año ñandú");
    EXPECT_EQ(f.previous(), ERR_UNSUPPORTED);

    // Several fields are laid out as columns of their widths.
    FileDef cols = flatDef("DIAG", DriverKind::Ascii,
                           {{"CODIGO", FieldType::String, 8, 0}, {"DESCRIP", FieldType::String, 192, 0}},
                           physicalFileName(dir, "diag.txt"));
    {
        std::ofstream out(dir + "/diag.txt", std::ios::binary);
        // A01 is filled out to 8 characters so that DESCRIP starts in the ninth column. The B2
        // line stops before that column, so its second field must read as blank.
        out << "A01     Fiebre tifoidea\r\nB2\r\n";
    }
    Record d(cols);
    RecordFile g(cols, d);
    // No create() here, since the stream above has already made the file.
    ASSERT_EQ(g.open(), 0);
    g.set();
    ASSERT_EQ(g.next(), 0);
    EXPECT_EQ(std::string(clinora::rt::clip(d.text(1))), "A01");
    EXPECT_EQ(std::string(clinora::rt::clip(d.text(2))), "Fiebre tifoidea");
    ASSERT_EQ(g.next(), 0);
    EXPECT_EQ(std::string(clinora::rt::clip(d.text(1))), "B2");
    EXPECT_EQ(std::string(clinora::rt::clip(d.text(2))), "");
    EXPECT_EQ(g.next(), ERR_NOT_AVAILABLE);
}

}  // namespace
