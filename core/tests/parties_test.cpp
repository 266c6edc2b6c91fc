// Parties, salespersons and regions, through their relation managers: what a
// delete or a code change reaches, in one transaction.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/dictionary/files/entidadgeo1.hpp"
#include "core/dictionary/files/entidadgeo2.hpp"
#include "core/dictionary/files/entidadgeo3.hpp"
#include "core/dictionary/files/tiposcomercio.hpp"
#include "core/dictionary/files/vendedores.hpp"
#include "core/dictionary/files/zonas.hpp"
#include "core/dictionary/medical/serhhistoria.hpp"
#include "core/tests/documents_fixture.hpp"

namespace clinora::core {
namespace {

using data::Level;
using testing::DocumentStation;

// Checks the record layouts of the party files, then drives deletes, code changes and lookups
// through the relation managers and counts what is left in the related files. A test stores its
// rows with the fixture's helpers, fetches one into the file's shared buffer, changes or deletes
// it there, and reads the result back with filtered counts. The fetch has to come right before the
// change, because the helpers use the same buffers. Refusals show up as a Notify level plus a text
// in the message sink.
TEST(PartyFiles, RecordSizesAndKeys) {
    const std::vector<std::pair<const char*, int>> sizes = {
        {"PROCLIML", 1632},    {"PROALIAS", 1632},   {"CLIALIAS2", 1632}, {"CLIENTESAMPLIADA", 341},
        {"CLIEAMPALIAS", 341}, {"VENDEDORES", 1067}, {"VENALIAS", 1067},  {"ZONAS", 78},
        {"ENTIDADGEO1", 41},   {"ENTIDADGEO2", 82},  {"ENTIDADGEO3", 82}, {"TIPOSCOMERCIO", 32}};
    for (const auto& [label, size] : sizes) {
        const FileDecl* d = findFile(label);
        ASSERT_NE(d, nullptr) << label;
        EXPECT_EQ(d->def.recordSize(), size) << label;
    }
    // The code key comes before the primary key of the additional rows.
    EXPECT_EQ(CLIENTESAMPLIADA.def().keyIndex("CAD:KEYCAD01"), 1);
    EXPECT_EQ(findFile("PROALIAS")->def.fieldLabel(40), "APR:SERFuma");
}

class Parties : public DocumentStation {
protected:
    // The row carries a party's code but no party type, so by itself it does not tell a customer
    // from a supplier with the same code.
    void row(const std::string& id, const std::string& codigo) {
        insert(CLIENTESAMPLIADA, [&] {
            CAD.IDTABLAADICIONAL = id;
            CAD.CODIGO = codigo;
        });
    }
};

// Type 1 is the customer and type 0 the supplier, so the code is unique within a type and not
// across the file.
TEST_F(Parties, ACustomerAndASupplierShareACodeAndTheCodeKeyFindsBoth) {
    party(1, "X1");
    party(0, "X1");
    PROCLIML.access().PrimeRecord();
    PRO.TIPREG = 1;
    PRO.CODIGO = "x1";  // the key folds case
    // Type 1 with "x1" collides with the stored customer "X1", and the count of two shows that
    // nothing was added.
    EXPECT_NE(PROCLIML.access().TryInsert(), Level::Benign);
    EXPECT_EQ(count(PROCLIML), 2);
    // The key is positioned from the buffer, and the loop compares the code exactly, so the buffer
    // is put back to the upper-case spelling that the stored records have.
    PRO.CODIGO = "X1";
    ASSERT_EQ(PROCLIML.access().SetKey(PRO.KEYPRO03, true), Level::Benign);
    int found = 0;
    while (PROCLIML.access().TryNext() == Level::Benign && PRO.CODIGO == "X1") ++found;
    EXPECT_EQ(found, 2);
}

TEST_F(Parties, APartyWithDocumentsIsNotDeletedAndNothingElseGoes) {
    party(1, "C1");
    header("H1", 1, "C1");
    line("H1", "S1", "P1");
    note(1, "C1", 1);
    // Loads the customer again, since Delete works on the current record.
    ASSERT_TRUE(fetchParty(1, "C1"));
    EXPECT_EQ(PROCLIML.relate().Delete(false), Level::Notify);
    ASSERT_FALSE(sink.asked.empty());
    EXPECT_EQ(sink.asked.back().title, "Error de eliminación: registros dependientes");
    EXPECT_EQ(lastText(),
              "Este registro es referenciado por CpdocuML. Este registro no puede ser eliminado mientras exista "
              "la referencia.");
    // The note and the line are counted along with the invoice: a refused delete must leave the
    // whole group in place, including records that would not have blocked it themselves.
    EXPECT_TRUE(fetchParty(1, "C1"));
    EXPECT_EQ(count(CPDOCUML), 1);
    EXPECT_EQ(count(DETMOVML), 1);
    EXPECT_EQ(count(HISNOTAS), 1);
}

TEST_F(Parties, DeletingASupplierReachesOnlyItsOwnRecords) {
    party(0, "X1");
    party(1, "X1");
    header("H1", 1, "X1");  // the customer's invoice
    note(0, "X1", 1);
    note(0, "X1", 2);
    note(1, "X1", 1);
    row("R1", "X1");  // the customer's additional row
    ASSERT_TRUE(fetchParty(0, "X1"));
    // Of the three notes, the two of type 0 go with the supplier. The customer's note, invoice and
    // additional row have the same code "X1" and must stay, so matching by code alone would fail
    // here.
    ASSERT_EQ(PROCLIML.relate().Delete(false), Level::Benign);

    EXPECT_FALSE(fetchParty(0, "X1"));
    EXPECT_TRUE(fetchParty(1, "X1"));
    EXPECT_EQ(count(HISNOTAS), 1);
    // The count above says one note is left; this one says it is the customer's.
    EXPECT_EQ(count(HISNOTAS, [] { return int(HNO.TIPREG) == 1; }), 1);
    EXPECT_EQ(count(CPDOCUML), 1);
    EXPECT_EQ(count(CLIENTESAMPLIADA), 1);
}

TEST_F(Parties, APatientsHistoryKeepsThePatientButNotASupplierOfTheSameCode) {
    party(0, "X1");
    party(1, "X1");
    ASSERT_EQ(SERHHISTORIA.access().Open(), Level::Benign);
    // The history is added straight through the record file, so the buffer is cleared first to
    // keep leftovers out of it. It holds the code without a party type.
    SERHHISTORIA.buffer().clear();
    SERHH.CONTROLCHIS = 1;
    SERHH.CODIGO = "X1";
    ASSERT_EQ(SERHHISTORIA.file().add(), 0);

    // The supplier is tried first, while the history under "X1" already exists, to show that the
    // history does not hold it back.
    ASSERT_TRUE(fetchParty(0, "X1"));
    EXPECT_EQ(PROCLIML.relate().Delete(false), Level::Benign);
    EXPECT_FALSE(fetchParty(0, "X1"));

    ASSERT_TRUE(fetchParty(1, "X1"));
    EXPECT_EQ(PROCLIML.relate().Delete(false), Level::Notify);
    EXPECT_NE(lastText().find("SERHHistoria"), std::string::npos) << lastText();
    EXPECT_TRUE(fetchParty(1, "X1"));
    EXPECT_EQ(count(SERHHISTORIA), 1);
}

TEST_F(Parties, ANewCodeMovesTheDocumentsAndLeavesNotesAndRowsUnderTheOldOne) {
    party(1, "C1");
    party(0, "C1");
    header("H1", 1, "C1");
    header("H2", 1, "C1");
    header("H3", 0, "C1");  // the supplier's purchase
    note(1, "C1", 1);
    row("R1", "C1");
    ASSERT_TRUE(fetchParty(1, "C1"));
    // The old code "C1" is known from the fetched record, so the new one must be set after the
    // fetch and before Update.
    PRO.CODIGO = "C2";
    ASSERT_EQ(PROCLIML.relate().Update(), Level::Benign);

    // H1 and H2 follow the customer to "C2". H3 has the same old code but type 0, so it stays with
    // the supplier.
    EXPECT_EQ(count(CPDOCUML, [] { return CPD.CODIGO == "C2"; }), 2);
    EXPECT_EQ(count(CPDOCUML, [] { return CPD.CODIGO == "C1" && int(CPD.TIPREG) == 0; }), 1);
    EXPECT_EQ(count(HISNOTAS, [] { return HNO.CODIGO == "C1"; }), 1);
    EXPECT_EQ(count(CLIENTESAMPLIADA, [] { return CAD.CODIGO == "C1"; }), 1);
}

TEST_F(Parties, ASalespersonsNewCodeReachesItsPartiesAndItsDeleteIsRefusedWhileItHasThem) {
    insert(VENDEDORES, [] { VEN.CODVEN = "V1"; });
    party(1, "C1", "V1");
    party(0, "P1", "V1");
    party(1, "C2", "V2");
    header("H1", 1, "C1");
    // The helper leaves H1 as the current document, so the salesperson can be set in the buffer
    // and written with a plain update.
    CPD.CODVEN = "V1";
    ASSERT_EQ(CPDOCUML.access().Update(), data::Level::Benign);

    ASSERT_TRUE(fetch(VENDEDORES, VEN.KEYVEN01, [] { VEN.CODVEN = "V1"; }));
    VEN.CODVEN = "V9";
    ASSERT_EQ(VENDEDORES.relate().Update(), Level::Benign);
    // Customer C1 and supplier P1 both move to "V9", whatever their type; C2 belongs to "V2" and
    // is left alone.
    EXPECT_EQ(count(PROCLIML, [] { return PRO.CODVEN == "V9"; }), 2);
    EXPECT_EQ(count(PROCLIML, [] { return PRO.CODVEN == "V2"; }), 1);
    EXPECT_EQ(count(CPDOCUML, [] { return CPD.CODVEN == "V1"; }), 1);  // documents keep the old code

    // The record is now found under its new code. Its two parties moved with it, so they still
    // refuse the delete.
    ASSERT_TRUE(fetch(VENDEDORES, VEN.KEYVEN01, [] { VEN.CODVEN = "V9"; }));
    EXPECT_EQ(VENDEDORES.relate().Delete(false), Level::Notify);
    EXPECT_NE(lastText().find("referenciado por ProCliML"), std::string::npos);
    EXPECT_EQ(count(VENDEDORES), 1);
}

TEST_F(Parties, RegionsRenameDownwardsRefuseDeletesAndAreLookedUpByName) {
    insert(ENTIDADGEO1, [] { ENG1.NOMBREEGEO1 = "Norte"; });
    insert(ENTIDADGEO1, [] { ENG1.NOMBREEGEO1 = "Sur"; });
    insert(ENTIDADGEO2, [] {
        ENG2.NOMBREEGEO1 = "Norte";
        ENG2.NOMBREEGEO2 = "Centro";
    });
    insert(ENTIDADGEO2, [] {
        ENG2.NOMBREEGEO1 = "Sur";
        ENG2.NOMBREEGEO2 = "Centro";  // the same name under another level 1
    });
    // A level 3 record stores the level 2 name but no level 1 name, so "Villa" belongs equally to
    // both records called "Centro".
    insert(ENTIDADGEO3, [] {
        ENG3.NOMBREEGEO2 = "Centro";
        ENG3.NOMBREEGEO3 = "Villa";
    });

    // A level-2 name that exists under any level 1 passes; an unknown one names the file.
    PROCLIML.access().PrimeRecord();
    const int geo1 = PROCLIML.def().fieldNumber("PRO:NOMBREEGEO1");
    const int geo2 = PROCLIML.def().fieldNumber("PRO:NOMBREEGEO2");
    PRO.NOMBREEGEO2 = "Centro";
    EXPECT_EQ(PROCLIML.access().ValidateField(geo2), Level::Benign);
    // No level 1 has this name. The refusal must leave the typed text in the buffer, which is
    // checked after the message.
    PRO.NOMBREEGEO1 = "Este";
    sink.asked.clear();
    EXPECT_NE(PROCLIML.access().ValidateField(geo1), Level::Benign);
    EXPECT_EQ(lastText(), "El valor del campo Nombre entidad geografica 1 debe hallarse en el archivo EntidadGeo1.");
    EXPECT_EQ(PRO.NOMBREEGEO1.get(), "Este");

    // Renaming one of the two "Centro" renames the level 3 stored under that name.
    ASSERT_TRUE(fetch(ENTIDADGEO2, ENG2.KEYENG201, [] {
        // Both names are needed to pick the record, because "Centro" exists under "Norte" and
        // under "Sur".
        ENG2.NOMBREEGEO1 = "Sur";
        ENG2.NOMBREEGEO2 = "Centro";
    }));
    ENG2.NOMBREEGEO2 = "Costa";
    ASSERT_EQ(ENTIDADGEO2.relate().Update(), Level::Benign);
    EXPECT_EQ(count(ENTIDADGEO3, [] { return ENG3.NOMBREEGEO2 == "Costa"; }), 1);

    // A level 1 with level-2 records cannot go; one without them can.
    ASSERT_TRUE(fetch(ENTIDADGEO1, ENG1.KEYENG101, [] { ENG1.NOMBREEGEO1 = "Norte"; }));
    EXPECT_EQ(ENTIDADGEO1.relate().Delete(false), Level::Notify);
    EXPECT_NE(lastText().find("referenciado por EntidadGeo2"), std::string::npos);
    ASSERT_TRUE(fetch(ENTIDADGEO2, ENG2.KEYENG201, [] {
        ENG2.NOMBREEGEO1 = "Norte";
        ENG2.NOMBREEGEO2 = "Centro";
    }));
    // "Villa" was moved to "Costa" above, so no level 3 record carries the name "Centro" when this
    // one is deleted. With it gone, "Norte" has no level 2 left.
    ASSERT_EQ(ENTIDADGEO2.relate().Delete(false), Level::Benign);
    ASSERT_TRUE(fetch(ENTIDADGEO1, ENG1.KEYENG101, [] { ENG1.NOMBREEGEO1 = "Norte"; }));
    EXPECT_EQ(ENTIDADGEO1.relate().Delete(false), Level::Benign);
    EXPECT_EQ(count(ENTIDADGEO1), 1);
}

TEST_F(Parties, ARenamedLevelOneRegionRenamesItsLevelTwoRecords) {
    insert(ENTIDADGEO1, [] { ENG1.NOMBREEGEO1 = "Norte"; });
    insert(ENTIDADGEO2, [] {
        ENG2.NOMBREEGEO1 = "Norte";
        ENG2.NOMBREEGEO2 = "Centro";
    });
    sink.asked.clear();
    // Primes a second record with a level 1 that was never stored; the insert must refuse it with
    // the lookup's text.
    ENTIDADGEO2.access().PrimeRecord();
    ENG2.NOMBREEGEO1 = "Oeste";
    ENG2.NOMBREEGEO2 = "Llano";
    EXPECT_NE(ENTIDADGEO2.access().Insert(), Level::Benign);  // no such level 1
    EXPECT_EQ(lastText(), "El valor del campo Nombre entidad geografica 1 debe hallarse en el archivo EntidadGeo1.");

    // The rename starts from the stored "Norte", and its one level 2 record must follow to the new
    // name.
    ASSERT_TRUE(fetch(ENTIDADGEO1, ENG1.KEYENG101, [] { ENG1.NOMBREEGEO1 = "Norte"; }));
    ENG1.NOMBREEGEO1 = "Septentrion";
    ASSERT_EQ(ENTIDADGEO1.relate().Update(), Level::Benign);
    EXPECT_EQ(count(ENTIDADGEO2, [] { return ENG2.NOMBREEGEO1 == "Septentrion"; }), 1);
}

}  // namespace
}  // namespace clinora::core
