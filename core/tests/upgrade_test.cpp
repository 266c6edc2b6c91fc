// File-structure upgrade: registration and conversion of stored files of an
// older shape.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "core/dictionary/files/tempdetseriales.hpp"
#include "core/dictionary/files/tempetq.hpp"
#include "core/dictionary/medical/serbdtabla.hpp"
#include "core/dictionary/medical/serbhtabla.hpp"
#include "core/dictionary/medical/serblaboratorios.hpp"
#include "core/dictionary/medical/serhhistoria.hpp"
#include "core/startup/upgrade.hpp"
#include "core/tests/fixture.hpp"

namespace clinora::core {
namespace {

using testing::Station;

TEST(UpgradeRegistration, AliasesTakeTheirBasesVersionAndPairEveryField) {
    registerUpgrades();
    const auto& regs = upgradeRegistrations();
    ASSERT_EQ(regs.size(), dictionaryFiles().size() - 1);  // all but the raw one-byte file
    EXPECT_EQ(upgradeRegistrationOf(*findFile("ONERECORD")), nullptr);
    for (std::size_t i = 1; i < regs.size(); ++i) EXPECT_LT(regs[i - 1].nameText, regs[i].nameText);
    const UpgradeRegistration* alias = upgradeRegistrationOf(*findFile("ALIASTEMPETQ2"));
    ASSERT_NE(alias, nullptr);
    EXPECT_EQ(alias->version, 3);
    ASSERT_EQ(alias->alternateNames.size(), 6u);
    EXPECT_EQ(alias->alternateNames[1], (std::pair<std::string, std::string>{"ETQA2:CONTROL", "TER:CONTROL"}));
    const UpgradeRegistration* tde = upgradeRegistrationOf(*findFile("TEMPDETSERIALES"));
    ASSERT_NE(tde, nullptr);
    EXPECT_EQ(tde->defaults, (std::vector<std::pair<std::string, std::string>>{{"TDE:FECHORA", "AUTONUMBER"}}));
    EXPECT_TRUE(tde->alternateNames.empty());
}

class Upgrade : public Station {
protected:
    // TEMPDETSERIALES as an older release stored it: no FECHORA, a shorter
    // serial, no key on the stamp.
    data::FileDef olderShape(int serialWidth = 21) {
        data::FileDef d;
        d.label = "TEMPDETSERIALES";
        d.labelText = "TEMPDETSERIALES";
        d.prefix = "TDE";
        d.fields = {{"CONTROL", data::FieldType::CString, 20, 0},
                    {"CODPRO", data::FieldType::CString, 16, 0},
                    {"SERIAL", data::FieldType::CString, serialWidth, 0}};
        d.keys = {{"KEYTDE03", "", 0x16, {1, 2, 3}, "", false}};
        d.fixedName = DCT.TMPDETSERIALES.str();
        return d;
    }
    void store(const data::FileDef& def, const std::vector<std::string>& serials) {
        data::Record rec(def);
        data::RecordFile f(def, rec);
        ASSERT_EQ(f.create(), 0);
        ASSERT_EQ(f.open(data::MODE_SHARED), 0);
        for (const auto& s : serials) {
            rec.setText(1, "CTRL");
            rec.setText(2, "P1");
            rec.setText(3, s);
            ASSERT_EQ(f.add(), 0);
        }
        f.close();
    }
    void SetUp() override {
        Station::SetUp();
        registerUpgrades();
        DCT.TMPDETSERIALES = program + "\\TPDSERIA.TPS";
    }
};

TEST_F(Upgrade, AnOlderFileGetsItsNewFieldsAndKeepsEveryValue) {
    store(olderShape(), {"S1", "S2", "S3"});
    EXPECT_EQ(TEMPDETSERIALES.file().open(), data::ERR_LAYOUT);
    ASSERT_EQ(upgradeFile(TEMPDETSERIALES.decl()), 0);
    EXPECT_EQ(storedVersion(TEMPDETSERIALES.decl()), 7);

    data::RecordFile& f = TEMPDETSERIALES.file();
    ASSERT_EQ(f.open(), 0);
    ASSERT_EQ(f.setKey(TDE.KEYTDE03), 0);
    std::vector<std::string> serials;
    std::set<std::string> stamps;
    while (f.next() == 0) {
        serials.push_back(TDE.SERIAL.get());
        EXPECT_EQ(TDE.CONTROL.get(), "CTRL");
        stamps.insert(TDE.FECHORA.get());
    }
    EXPECT_EQ(serials, (std::vector<std::string>{"S1", "S2", "S3"}));
    EXPECT_EQ(stamps.size(), 3u);  // distinct, so keys on the stamp hold
    EXPECT_EQ(f.records(), 3);
    f.close();
    EXPECT_EQ(upgradeFile(TEMPDETSERIALES.decl()), 0);  // nothing more to do
}

TEST_F(Upgrade, TheFileManagersOpenUpgradesAnOlderFile) {
    store(olderShape(), {"S1", "S2"});
    Dictionary_InitManagers();
    data::FileManager& fm = TEMPDETSERIALES.access();
    ASSERT_EQ(fm.Open(), data::Level::Benign);
    EXPECT_EQ(TEMPDETSERIALES.file().records(), 2);
    fm.Close();
}

TEST_F(Upgrade, AConversionThatWouldCutAValueLeavesTheFileAsItWas) {
    data::FileDef wider = olderShape(40);
    store(wider, {"S1", std::string(35, 'x')});
    EXPECT_EQ(upgradeFile(TEMPDETSERIALES.decl()), data::ERR_LAYOUT);
    data::Record rec(wider);
    data::RecordFile f(wider, rec);
    ASSERT_EQ(f.open(), 0);
    EXPECT_EQ(f.records(), 2);
    f.close();
}

TEST_F(Upgrade, AFileOfANewerReleaseIsNotTouched) {
    store(olderShape(), {"S1"});
    ASSERT_EQ(upgradeFile(TEMPDETSERIALES.decl()), 0);
    // The same file written again in the old shape but marked as newer.
    store(olderShape(), {"S1"});
    FileDecl newer = TEMPDETSERIALES.decl();
    newer.version = 6;
    EXPECT_EQ(upgradeFile(newer), data::ERR_LAYOUT);
}

TEST_F(Upgrade, VersionsKeptInTheirOwnTableByAnOlderReleaseCarryOver) {
    // An older release wrote versions as records of "~VERSIONES" beside the files.
    store(olderShape(), {"S1"});
    data::FileDef versions;
    versions.label = versions.labelText = "~VERSIONES";
    versions.prefix = "VER";
    versions.fields = {{"ARCHIVO", data::FieldType::CString, 41, 0}, {"VERSION", data::FieldType::Long, 0, 0}};
    versions.keys = {{"KEYVER01", "", data::KEY_PRIMARY | data::KEY_NOCASE, {1}, "", false}};
    versions.fixedName = program + "\\~VERSIONES";
    {
        data::Record rec(versions);
        data::RecordFile f(versions, rec);
        ASSERT_EQ(f.create(), 0);
        ASSERT_EQ(f.open(data::MODE_SHARED), 0);
        rec.setText(1, "TPDSERIA");
        rec.setInteger(2, 9);  // a newer release's
        ASSERT_EQ(f.add(), 0);
    }
    EXPECT_EQ(storedVersion(TEMPDETSERIALES.decl()), 9);
    EXPECT_EQ(upgradeFile(TEMPDETSERIALES.decl()), data::ERR_LAYOUT) << "a newer file is left alone";
    data::Record rec(versions);
    data::RecordFile gone(versions, rec);
    EXPECT_EQ(gone.open(), data::ERR_NO_FILE) << "moved once, then dropped";
    EXPECT_EQ(storedVersion(TEMPDETSERIALES.decl()), 9);
}

TEST_F(Upgrade, ACheckOfManyFilesConvertsOnlyTheOlderOnes) {
    store(olderShape(), {"S1"});
    std::vector<const FileDecl*> all;
    for (const FileDecl* d : dictionaryFiles())
        if (!d->base) all.push_back(d);
    std::vector<std::string> failed;
    upgradeFiles(all, [&](const FileDecl& d, int) { failed.push_back(d.label); });
    EXPECT_TRUE(failed.empty());
    EXPECT_EQ(storedVersion(TEMPDETSERIALES.decl()), 7);
    ASSERT_EQ(TEMPDETSERIALES.file().open(), 0);
    EXPECT_EQ(TEMPDETSERIALES.file().records(), 1);
    TEMPDETSERIALES.file().close();
}

// A file of the clinic as the release before stored it: the same fields,
// keys that kept letter case and took empty records.
data::FileDef caseKept(const FileHandle& h) {
    data::FileDef d = h.def();
    for (data::KeyDef& k : d.keys) k.flags &= ~(data::KEY_NOCASE | data::KEY_OPT);
    d.fixedName = d.physicalName();
    d.nameVariable = nullptr;
    return d;
}

void storeRows(const data::FileDef& def, const std::vector<std::vector<std::string>>& rows) {
    data::Record rec(def);
    data::RecordFile f(def, rec);
    ASSERT_EQ(f.create(), 0);
    ASSERT_EQ(f.open(data::MODE_SHARED), 0);
    for (const auto& row : rows) {
        rec.clear();
        for (std::size_t i = 0; i < row.size(); ++i) rec.setText(int(i) + 1, row[i]);
        ASSERT_EQ(f.add(), 0);
    }
    f.close();
}

// The rows of a file in stored order, the first `fields` of each.
std::vector<std::vector<std::string>> storedRows(const FileHandle& h, int fields) {
    std::vector<std::vector<std::string>> rows;
    data::RecordFile& f = h.file();
    EXPECT_EQ(f.open(), 0);
    f.set();
    while (f.next() == 0) {
        rows.emplace_back();
        for (int no = 1; no <= fields; ++no) rows.back().push_back(std::string(rt::clip(h.buffer().text(no))));
    }
    f.close();
    return rows;
}

class CaseFoldingUpgrade : public Upgrade {
protected:
    void SetUp() override {
        Upgrade::SetUp();
        DCT.SERBLABORATORIOS = datos + "\\SRBVLABORAT.TPS";
        DCT.SERBHTABLA = datos + "\\SRBHTABLAS.TPS";
        DCT.SERBDTABLA = datos + "\\SRBDTABLAS.TPS";
    }
};

// Names that the release before kept apart by their letters alone all stay,
// the later ones marked in front with a number, and the user is told of
// each; what the keys hold then compares without case and accents.
TEST_F(CaseFoldingUpgrade, NamesThatDifferOnlyInCaseOrAccentsAreAllKeptTheLaterOnesMarked) {
    using Rows = std::vector<std::vector<std::string>>;
    const std::string longName = "Colores de los ojos y del pelo";  // the width's 30
    const struct {
        const FileHandle* file;
        int fields;
        Rows stored, converted;
    } cases[] = {
        {&SERBLABORATORIOS,
         2,
         {{"Pfizer", "555-1"}, {"Bayer", ""}, {"PFIZER", "555-2"}, {"pfizer", ""}, {"BAYÉR", ""}, {"Ñandú", ""}},
         {{"Pfizer", "555-1"},
          {"Bayer", ""},
          {"(2) PFIZER", "555-2"},
          {"(3) pfizer", ""},
          {"(2) BAYÉR", ""},
          {"Ñandú", ""}}},
        {&SERBHTABLA,
         1,
         {{"Colores"}, {"COLORES"}, {longName}, {"COLORES DE LOS OJOS Y DEL PELO"}},
         {{"Colores"}, {"(2) COLORES"}, {longName}, {"(2) COLORES DE LOS OJOS Y DEL"}}},
        {&SERBDTABLA,
         2,
         {{"Colores", "Azul"}, {"Colores", "AZUL"}, {"COLORES", "Azul"}, {"Colores", "Rojo"}, {"COLORES", "Verde"}},
         {{"Colores", "Azul"},
          {"Colores", "(2) AZUL"},
          {"COLORES", "(3) Azul"},
          {"Colores", "Rojo"},
          {"COLORES", "Verde"}}},
    };
    std::vector<const FileDecl*> files;
    for (const auto& c : cases) {
        storeRows(caseKept(*c.file), c.stored);
        files.push_back(&c.file->decl());
    }
    std::vector<RenamedRecord> renamed;
    std::vector<std::string> failed;
    upgradeFiles(
        files, [&](const FileDecl& d, int rc) { failed.push_back(d.label + " " + std::to_string(rc)); }, &renamed);
    EXPECT_TRUE(failed.empty()) << failed.front();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file->decl().label);
        EXPECT_EQ(storedRows(*c.file, c.fields), c.converted);
        EXPECT_EQ(storedVersion(c.file->decl()), c.file->decl().version);
    }
    ASSERT_EQ(renamed.size(), 7u);
    EXPECT_EQ(renamed[0].file, "SERBLaboratorios");
    EXPECT_EQ(renamed[0].field, "SERBL:NOM_LAB");
    EXPECT_EQ(renamed[0].was, "PFIZER");
    EXPECT_EQ(renamed[4].was, "COLORES DE LOS OJOS Y DEL PELO") << "told whole though cut";
    const std::string told = renamedRecordsText(renamed);
    EXPECT_NE(told.find("SERBLaboratorios, SERBL:NOM_LAB: «PFIZER» ahora es «(2) PFIZER»"), std::string::npos);
    EXPECT_NE(told.find("SERBDTabla, SERBD:DETTABLA: «Azul» ahora es «(3) Azul»"), std::string::npos);

    // The key compares folded now: "pfizer" finds the first, and a new
    // "PFIZER" is refused as a duplicate.
    ASSERT_EQ(SERBLABORATORIOS.file().open(), 0);
    SERBL.NOM_LAB = "pfizer";
    ASSERT_EQ(SERBLABORATORIOS.file().get(SERBL.KEYSERBL01), 0);
    EXPECT_EQ(SERBL.TELF_LAB.get(), "555-1");
    SERBL.clear();
    SERBL.NOM_LAB = "PFIZER";
    EXPECT_EQ(SERBLABORATORIOS.file().add(), data::ERR_DUPLICATE);
    SERBLABORATORIOS.file().close();

    // A station still on the release before does not take the file back.
    FileDecl older = SERBLABORATORIOS.decl();
    older.def = caseKept(SERBLABORATORIOS);
    older.version = SERBLABORATORIOS.decl().version - 1;
    EXPECT_EQ(upgradeFile(older), data::ERR_LAYOUT);
    EXPECT_EQ(storedRows(SERBLABORATORIOS, 1).size(), 6u);
}

// Records equal as written, which a key new to uniqueness cannot tell apart,
// are no folding's to settle: the file stays as it was.
TEST_F(Upgrade, RecordsThatBreakANewUniqueKeyLeaveTheFileAsItWas) {
    data::FileDef dup = olderShape();
    dup.keys[0].flags = data::KEY_DUP;
    store(dup, {"S1", "S1"});
    EXPECT_EQ(upgradeFile(TEMPDETSERIALES.decl()), data::ERR_DUPLICATE);
    data::Record rec(dup);
    data::RecordFile f(dup, rec);
    ASSERT_EQ(f.open(), 0);
    EXPECT_EQ(f.records(), 2);
    f.close();
}

// The history as an older release stored it, origin key with duplicates:
// one appointment confirmed twice (one patient), a number a later
// appointment took again (two patients), an entry opened by hand. The new
// layout makes the origin unique; the conversion keeps every entry and
// value, and one entry per appointment number.
TEST_F(Upgrade, HistoryEntriesSharingAnAppointmentAreKeptAndOneKeepsTheNumber) {
    DCT.SERHHISTORIA = program + "\\SRHHISTORIA.TPS";
    data::FileDef older = SERHHISTORIA.def();
    older.base = nullptr;
    older.nameVariable = nullptr;
    older.fixedName = DCT.SERHHISTORIA.str();
    for (data::KeyDef& k : older.keys) k.flags &= ~(data::KEY_NOCASE | data::KEY_OPT);  // the release before's
    older.keys[4].flags = data::KEY_DUP;
    struct Entry {
        const char* control;  // CONTROLCHIS: its date and clock first
        const char* patient;
        const char* origin;
        int state;
        const char* originAfter;
    };
    const Entry entries[] = {
        {"4611609000000001C1", "P1", "5", 1, "5"},  // confirmed, later finished
        {"4611609100000002C1", "P1", "5", 2, "4611609100000002C1"},
        {"4611609200000003C1", "P2", "9", 1, "4611609200000003C1"},                   // of a deleted appointment
        {"4611609300000004C1", "P3", "9", 2, "9"},                                    // the one that took 9 again
        {"4611609400000005C1", "P1", "4611609350000009C1", 0, "4611609350000009C1"},  // by hand
    };
    {
        data::Record rec(older);
        data::RecordFile f(older, rec);
        ASSERT_EQ(f.create(), 0);
        ASSERT_EQ(f.open(data::MODE_SHARED), 0);
        for (const Entry& e : entries) {
            rec.clear();
            rec.setText(older.fieldNumber("CONTROLCHIS"), e.control);
            rec.setText(older.fieldNumber("CODIGO"), e.patient);
            rec.setText(older.fieldNumber("CONTROLUNICOCITAO"), e.origin);
            rec.setText(older.fieldNumber("MOTIVOCONSULTA"), std::string("Motivo ") + e.control);
            rec.setInteger(older.fieldNumber("SITCITA"), e.state);
            ASSERT_EQ(f.add(), 0);
        }
        f.close();
    }
    std::vector<std::string> failed, told;
    upgradeFiles(
        {&SERHHISTORIA.decl()}, [&](const FileDecl& d, int) { failed.push_back(d.label); }, nullptr,
        [&](const FileDecl&, const std::vector<std::string>& lines) { told = lines; });
    EXPECT_TRUE(failed.empty());
    EXPECT_EQ(storedVersion(SERHHISTORIA.decl()), 9);
    EXPECT_EQ(told, (std::vector<std::string>{
                        "Paciente P1: la entrada 4611609100000002C1 de la historia ya no es de la cita 5 (la cita "
                        "tiene otra).",
                        "Paciente P2: la entrada 4611609200000003C1 de la historia ya no es de la cita 9 (la cita "
                        "tiene otra)."}));

    data::RecordFile& f = SERHHISTORIA.file();
    ASSERT_EQ(f.open(), 0);
    EXPECT_EQ(f.records(), 5);
    for (const Entry& e : entries) {
        SCOPED_TRACE(e.control);
        SERHH.clear();
        SERHH.CONTROLCHIS = e.control;
        ASSERT_EQ(f.get(SERHH.KEYSERHH01), 0);
        EXPECT_EQ(SERHH.CODIGO.get(), e.patient);
        EXPECT_EQ(SERHH.CONTROLUNICOCITAO.get(), e.originAfter);
        EXPECT_EQ(SERHH.MOTIVOCONSULTA.get(), std::string("Motivo ") + e.control);
        EXPECT_EQ(SERHH.SITCITA.get(), e.state);
    }
    // The key now refuses a second entry for an appointment.
    SERHH.clear();
    SERHH.CONTROLCHIS = "4611609900000006C1";
    SERHH.CONTROLUNICOCITAO = "5";
    EXPECT_EQ(f.add(), data::ERR_DUPLICATE);
    f.close();
}

}  // namespace
}  // namespace clinora::core
