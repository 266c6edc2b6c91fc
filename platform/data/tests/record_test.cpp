/*
 * Checks how typed records take, convert and copy values, how file definitions answer lookups and
 * reject bad layouts, and how key text and physical file names are normalized. The record tests
 * build a definition first and lay one or more records over it; values then go in by member, by
 * label or by number, and come back as text or as raw units. Key folding and name splitting are
 * run as tables of cases on free functions, with no record involved.
 */
#include "fixture.hpp"

#include "platform/data/keyfold.hpp"
#include "platform/rt/text.hpp"

#include <filesystem>
#include "platform/rt/text.hpp"

#include <filesystem>

using namespace clinora::data;
using namespace clinora::data::testing;

TEST(Record, FieldRulesOfAssignment) {
    FileDef def = pacientesDef();
    PacRecord p(def);
    p.NOMBRE = "Una cadena de más de treinta caracteres en total";  // CSTRING(31): 30 characters
    EXPECT_EQ(clinora::rt::utf8Length(p.NOMBRE.get()), 30u);
    EXPECT_EQ(p.NOMBRE.get(), "Una cadena de más de treinta c");
    p.CEDULA = "V-123";  // STRING(10): padded
    EXPECT_EQ(p.CEDULA.get(), "V-123     ");
    // Each ñ takes two bytes in UTF-8, so the full field is ten characters but twenty bytes; a cut
    // by bytes would keep five.
    p.CEDULA = "ñññññññññññññ";  // widths count characters
    EXPECT_EQ(p.CEDULA.get(), "ññññññññññ");
    // 300 - 256 = 44, and -1 wraps to 255: out-of-range numbers wrap and are not clamped.
    p.EDAD = 300;  // BYTE modulo 256
    EXPECT_EQ(int(p.EDAD), 44);
    p.EDAD = -1;
    EXPECT_EQ(int(p.EDAD), 255);
    // The double nearest 2.005 lies just below it, so scaling by 100 and rounding would give 2.00;
    // the assignment has to round the decimal reading.
    p.SALDO = 2.005;  // rounds half away from zero to the places
    EXPECT_EQ(p.SALDO.text(), "2.01");
    p.setText("pac:saldo", "-12.345");
    // Units are hundredths: -12.345 is -1234.5 of them, and the half goes away from zero to -1235.
    EXPECT_EQ(p.SALDO.units(), -1235);
    p.setText(PacRecord::F::CODIGO, "41.9");  // to an integer: truncated toward zero
    EXPECT_EQ(p.CODIGO, 41);
    EXPECT_EQ(p.text("PAC:CODIGO"), "41");
    // A label with another prefix throws even though CODIGO exists here; fieldNumber answers 0 for
    // such a label instead.
    EXPECT_THROW(p.text("CPD:CODIGO"), std::out_of_range);
}

TEST(Record, DefinitionLookupsAndSizes) {
    FileDef def = pacientesDef();
    EXPECT_EQ(def.recordSize(), 4 + 31 + 10 + 6 + 1 + 21);
    EXPECT_EQ(def.fieldNumber("pac:Nombre"), 2);
    EXPECT_EQ(def.fieldNumber("NOTA"), 6);
    EXPECT_EQ(def.fieldNumber("XYZ:NOTA"), 0);
    EXPECT_EQ(def.keyIndex("PAC:KEYPAC03"), 2);
    EXPECT_EQ(def.fieldLabel(4), "PAC:SALDO");

    FileDef bad = def;
    bad.keys[0].components = {9};
    EXPECT_THROW(bad.check(), std::logic_error);
    // Start again from the good definition, so that the repeated name alone makes the check fail.
    bad = def;
    bad.fields[1].name = "CODIGO";
    EXPECT_THROW(bad.check(), std::logic_error);
}

TEST(Record, ClearAndCopies) {
    FileDef def = pacientesDef();
    FileDef alias = aliasOf(def, "PACALIAS", "PacAlias", "APAC");
    EXPECT_EQ(alias.base, &def);
    EXPECT_EQ(alias.fieldNumber("APAC:NOMBRE"), 2);
    PacRecord a(def), b(alias);
    a.CODIGO = 7;
    a.NOMBRE = "José";
    a.SALDO = 10.5;
    a.memo() = "nota larga";
    // The alias has its own prefix but the layout of its base, so a whole copy is accepted, memo
    // included.
    b.copyFrom(a);
    EXPECT_EQ(b.CODIGO, 7);
    EXPECT_EQ(b.NOMBRE.get(), "José");
    EXPECT_EQ(b.memo(), "nota larga");

    // Fields copied by name between different layouts, converted by type.
    FileDef other;
    other.label = "OTRO";
    other.prefix = "OTR";
    other.fields = {{"NOMBRE", FieldType::CString, 5, 0},
                    {"SALDO", FieldType::Decimal, 9, 3},
                    {"CODIGO", FieldType::CString, 10, 0},
                    {"EXTRA", FieldType::Long, 0, 0}};
    Record o(other);
    EXPECT_THROW(o.copyFrom(a), std::logic_error);
    // Three names match; EXTRA has no source and isn't counted. José just fits CSTRING(5): four
    // characters beside the terminator, though five bytes in UTF-8.
    EXPECT_EQ(o.copyMatching(a), 3);
    EXPECT_EQ(o.text(1), "José");
    EXPECT_EQ(o.text(2), "10.5");
    EXPECT_EQ(o.text(3), "7");

    // An argument of 1 fills fields with their highest values, -1 with their lowest, and none with
    // zeros and blanks.
    a.clear(1);
    EXPECT_EQ(a.CODIGO, 2147483647);
    EXPECT_EQ(a.SALDO.units(), 99999999999);
    a.clear(-1);
    EXPECT_EQ(a.CODIGO, -2147483647 - 1);
    a.clear();
    EXPECT_EQ(a.CODIGO, 0);
    EXPECT_EQ(a.CEDULA.get(), std::string(10, ' '));
    EXPECT_TRUE(a.memo().empty());
}

// Accents, case and trailing blanks fold away, but ñ stays a letter of its own between n and o:
// Ñandú sorts after Nzzz and before Oso.
TEST(Record, KeyFolding) {
    struct Case {
        const char* a;
        const char* b;
        int order;  // sign of a against b, folded
    } cases[] = {
        {"josé", "JOSE", 0},     {"Ángel", "angel", 0}, {"MUÑOZ", "muñoz", 0},
        {"Muñoz", "Munoz", 1},   {"Ñandú", "Nzzz", 1},  {"Ñandú", "Oso", -1},
        {"pérez  ", "PEREZ", 0}, {"Güiro", "guiro", 0}, {"abc", "abd", -1},
    };
    for (const auto& c : cases) {
        int cmp = foldKeyText(c.a).compare(foldKeyText(c.b));
        EXPECT_EQ((cmp > 0) - (cmp < 0), c.order) << c.a << " vs " << c.b;
    }
}

TEST(Record, GroupsReadAsTheirMembers) {
    FileDef def;
    def.label = "FORMAS";
    def.prefix = "FOR";
    def.fields = {{"PERIODO", FieldType::Group, 6, 0},
                  {"ANIO", FieldType::String, 4, 0},
                  {"MES", FieldType::String, 2, 0},
                  {"MONTO", FieldType::Decimal, 9, 2}};
    def.check();
    // The group adds no bytes of its own, since its members hold them; nine packed decimal digits
    // and a sign take five.
    EXPECT_EQ(def.recordSize(), 4 + 2 + 5);
    Record r(def);
    r.setText("FOR:ANIO", "2026");
    r.setText("FOR:MES", "3");
    // MES is padded to its width of two, so the group reads 2026 followed by "3 ".
    EXPECT_EQ(r.text("FOR:PERIODO"), "20263 ");
    EXPECT_EQ(r.value(1).toString(), "20263 ");
}

TEST(Record, PhysicalNamesMapToFolderAndTable) {
    namespace fs = std::filesystem;
    std::string cwd = fs::current_path().string();
    struct Case {
        std::string folder, file, wantFolder, wantTable;
    } cases[] = {
        {"/srv/datos", "CFPARAME.TPS", "/srv/datos", "CFPARAME"},
        {"/srv/datos\\", "DCHEADER.TPS", "/srv/datos", "DCHEADER"},   // doubled separator: same folder
        {"/srv/datos   ", "cfusuari.tps", "/srv/datos", "CFUSUARI"},  // blanks clipped, name upper-cased
        {"", "TAGSAVE", cwd, "TAGSAVE"},                              // no folder: the current one
        {"/srv/a\\b", "X.DAT", "/srv/a/b", "X.DAT"},
    };
    for (const auto& c : cases) {
        std::string name = physicalFileName(c.folder, c.file);
        PhysicalName pn;
        ASSERT_TRUE(splitPhysicalName(name, pn)) << name;
        EXPECT_EQ(pn.folder, c.wantFolder) << name;
        EXPECT_EQ(pn.table, c.wantTable) << name;
        EXPECT_EQ(pn.file, c.file) << name;
    }
    // Joining adds its separator even after one already there; splitting is what absorbs the
    // doubled one.
    EXPECT_EQ(physicalFileName("/srv/datos\\", "A.TPS"), "/srv/datos\\\\A.TPS");
    PhysicalName pn;
    // Nothing follows the last separator, so there is no table to name and the split fails.
    EXPECT_FALSE(splitPhysicalName("/srv/datos\\", pn));
    EXPECT_FALSE(splitPhysicalName("/srv/da|tos\\a*b", pn));
}
