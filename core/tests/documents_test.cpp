// Document headers, lines, extended descriptions, serials and their
// classification tables, through their managers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/dictionary/files/centroscostos.hpp"
#include "core/dictionary/files/conceptosret.hpp"
#include "core/dictionary/files/operaciones.hpp"
#include "core/dictionary/files/tempdetseriales.hpp"
#include "core/dictionary/files/tiposdevolucion.hpp"
#include "core/dictionary/files/tiptran.hpp"
#include "core/dictionary/files/vendedores.hpp"
#include "core/tests/documents_fixture.hpp"

namespace clinora::core {
namespace {

using data::Level;
using testing::DocumentStation;

// Checks the declared layouts found through findFile, then drives the file and relation managers
// against records stored in a fresh station. The cases work through shared record buffers (CPD,
// DET, AMP, DES and others): the fixture's helpers store records, a fetch by key loads one, the
// manager acts on it, and count walks what is left. Because count and fetch read into those same
// buffers, a record that is to be changed or deleted has to be fetched right before the step that
// acts on it.
TEST(DocumentFiles, RecordSizesAndAliasesShareTheirBase) {
    const std::vector<std::pair<const char*, int>> sizes = {
        {"CPDOCUML", 2455},    {"CPDOCUAUX", 276},    {"DETMOVML", 1052},      {"AMPLIADA", 850},
        {"DETSERIALES", 138},  {"TIPTRAN", 73},       {"TIPOSDEVOLUCION", 77}, {"OPERACIONES", 31},
        {"CONCEPTOSRET", 335}, {"CENTROSCOSTOS", 61}, {"OBSERVACIONES", 630},  {"HISNOTAS", 3100},
        {"CPDALIAS", 2455},    {"CDPALIAS2", 2455},   {"DETALIAS", 1052},      {"DETALIASB", 1052},
        {"DETALIASC", 1052},   {"AMPALIAS", 850}};
    for (const auto& [label, size] : sizes) {
        const FileDecl* d = findFile(label);
        ASSERT_NE(d, nullptr) << label;
        EXPECT_EQ(d->def.recordSize(), size) << label;
    }
    // The loop has already asserted that these labels are found, so the results are used here
    // without another null check.
    EXPECT_EQ(findFile("CPDALIAS")->def.keys.size(), findFile("CPDOCUML")->def.keys.size());
    // An alias labels its fields with its own prefix, so field 100 of CDPALIAS2 reads ACDP2 and
    // not the prefix of CPDOCUML.
    EXPECT_EQ(findFile("CDPALIAS2")->def.fieldLabel(100), "ACDP2:CEDPACIENTE");
}

class Documents : public DocumentStation {};

// Field rules at their bounds: the value that passes, the first that fails and
// the exact box text of the failure.
TEST_F(Documents, FieldRulesAtTheirBounds) {
    // Values are held as text because they go in through setText, as typed input would; that lets
    // one table cover whole numbers, decimals and list choices.
    struct Case {
        const FileHandle& file;
        const char* field;
        const char* ok;
        const char* bad;
        const char* text;
    };
    // A list field holds the position of its choice, counted from 0. FUNCION1 has four choices, so
    // 3 passes and 4 fails; FUNCIONTAR has five, so 4 passes and 5 fails. The percentages are
    // tried a hundredth outside the range, which a check on whole numbers would let through.
    const std::vector<Case> cases = {
        {CPDOCUML, "CPD:DIASVEN", "999", "1000", "El valor del campo: Días de Vencimiento debe estar entre 0 .. 999."},
        {CPDOCUML, "CPD:DIASVEN", "0", "-1", "El valor del campo: Días de Vencimiento debe estar entre 0 .. 999."},
        {CPDOCUML, "CPD:DIASPROXREVIS", "365", "366",
         "El valor del campo: Días para la próxima revisión debe estar entre 0 .. 365."},
        {CPDOCUML, "CPD:FUNCION1", "3", "4",
         "El valor del campo Instrumento1 0 Tar, 1 Che, 2 Dep, 3 Otros debe estar en la lista: "
         "'Tarjeta','Cheque','Deposito','Otros'."},
        {CPDOCUML, "CPD:FUNCIONTAR", "4", "5",
         "El valor del campo Función del instrumento de pago debe estar en la lista: "
         "'T. Crédito','Cheque','Deposito','T. Débito','Otros'."},
        {CPDOCUML, "CPD:TIPOREGIMEN", "2", "3",
         "El valor del campo Tipo regimen Facura (0 normal,1 Regimen1, 2 Regimen2) debe estar en la lista: "
         "'Normal','Regimen 1','Regimen 2'."},
        {DETMOVML, "DET:PORCOMISION", "100", "100.01",
         "El valor del campo: Porcentaje de Comision por servicio debe estar entre 0 .. 100."},
        {CONCEPTOSRET, "RET:PNNR_APLICAR", "1", "2",
         "El valor del campo Aplicar a 0 Base Imponible, 1 Total mas impuestos PNNR debe estar en la lista: "
         "'Base Imponible','Total mas impuestos'."},
        {VENDEDORES, "VEN:PORVENBAJO", "100", "100.01",
         "El valor del campo: Porcentaje de Venta bajo el mínimio debe estar entre 0 .. 100."},
        {VENDEDORES, "VEN:PORVENBAJO", "0", "-0.01",
         "El valor del campo: Porcentaje de Venta bajo el mínimio debe estar entre 0 .. 100."},
        {PROCLIML, "PRO:TIPOAFILIADO", "1", "2",
         "El valor del campo Tipo Afiliado Pagador 0, Dependiente 1 debe estar en la lista: "
         "'Titular Pagador','Dependiente'."},
        {PROCLIML, "PRO:SITAFILIADO", "3", "4",
         "El valor del campo Situacion Nuevo 0 , Activo 1, Inactivo 2, Exonerado 3 debe estar en la lista: "
         "'Nuevo','Activo','Inactivo','Exonerado'."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.bad);
        data::FileManager& fm = c.file.access();
        const int no = c.file.def().fieldNumber(c.field);
        c.file.buffer().setText(no, c.ok);
        // The case before left its failure box in the sink; without this the emptiness checks
        // below would fail on it.
        sink.asked.clear();
        EXPECT_EQ(fm.ValidateField(no), Level::Benign);
        EXPECT_TRUE(sink.asked.empty());
        c.file.buffer().setText(no, c.bad);
        // The silent check has to come before ValidateField: once that has shown its box, an empty
        // sink could no longer prove that TryValidateField shows none.
        EXPECT_EQ(fm.TryValidateField(no), Level::Notify);
        EXPECT_TRUE(sink.asked.empty());
        EXPECT_NE(fm.ValidateField(no), Level::Benign);
        EXPECT_EQ(lastText(), c.text);
        EXPECT_EQ(c.file.buffer().text(no), c.bad);  // the buffer keeps what was typed
    }
}

TEST_F(Documents, NewRecordsArePrimedWithTheirDefaults) {
    CPDOCUML.access().Open();
    // The fields are given other values first, so the zeros and the blank expected below must come
    // from priming and not from a buffer that was already empty.
    CPD.MARCA = 1;
    CPD.TIPOREGIMEN = 2;
    CPD.NUMREF = "X";
    ASSERT_EQ(CPDOCUML.access().PrimeRecord(), Level::Benign);
    EXPECT_EQ(int(CPD.MARCA), 0);
    EXPECT_EQ(int(CPD.TIPOREGIMEN), 0);
    EXPECT_EQ(CPD.NUMREF.get(), "");

    PROCLIML.access().Open();
    ASSERT_EQ(PROCLIML.access().PrimeRecord(), Level::Benign);
    EXPECT_EQ(PRO.PREFIJO_MOVIL.get(), "414");
    EXPECT_EQ(PRO.SEROtros1.get(), "0");
    EXPECT_EQ(PRO.SEROtros2.get(), "0");

    VENDEDORES.access().Open();
    VEN.TVR5CAL = 7;
    ASSERT_EQ(VENDEDORES.access().PrimeRecord(), Level::Benign);
    EXPECT_EQ(VEN.TVR5CAL.get(), rt::Decimal());
}

// A party's documents in KEYCPD02 order: an originating document with the
// documents applied to it, in control order within the group.
TEST_F(Documents, PartyDocumentsComeGroupedByPrincipalDocument) {
    // Stored out of order, so reading in insertion order cannot pass. A header without a fourth
    // argument names itself as its principal, which gives two groups for C1: 0001 with 0001 and
    // 0004, and 0003 with 0002 and 0003. Within a group the control number decides, so 0002 comes
    // ahead of its own principal 0003.
    header("0003", 1, "C1");
    header("0001", 1, "C1");
    header("0004", 1, "C1", "0001");  // a payment to 0001
    header("0002", 1, "C1", "0003");  // a note on 0003
    header("0005", 0, "C1");          // a supplier with the same code
    data::FileManager& fm = CPDOCUML.access();
    // A blank CONTROLDOC sorts ahead of the stored ones, so the walk starts at the party's first
    // group.
    CPD.TIPREG = 1;
    CPD.CODIGO = "C1";
    CPD.CONTROLDOC = "";
    ASSERT_EQ(fm.SetKey(CPD.KEYCPD02, true), Level::Benign);
    // The loop stops on a change of TIPREG and does not look at CODIGO; that is enough here
    // because C1 is the one code stored under type 1.
    std::vector<std::string> order;
    while (fm.TryNext() == Level::Benign && int(CPD.TIPREG) == 1) order.push_back(CPD.CONTROL.get());
    EXPECT_EQ(order, (std::vector<std::string>{"0001", "0004", "0002", "0003"}));
}

TEST_F(Documents, DeletingAHeaderTakesItsLinesDescriptionsSerialsAndAuxiliaryRecord) {
    header("H1", 1, "C1");
    header("H2", 1, "C1");
    line("H1", "S1", "P1", {"A", "B"});
    line("H1", "S2", "P2");
    line("H2", "S3", "P1", {"A"});  // the same product and serial in another document
    insert(CPDOCUAUX, [] { CPA.CONTROL = "H1"; });
    insert(OBSERVACIONES, [] { OBS.CONTROL = "H1"; });

    // The relation manager deletes the record held in the buffer, so H1 is fetched first.
    ASSERT_TRUE(fetch(CPDOCUML, CPD.KEYCPD01, [] { CPD.CONTROL = "H1"; }));
    ASSERT_EQ(CPDOCUML.relate().Delete(false), Level::Benign);

    EXPECT_EQ(count(CPDOCUML), 1);
    // Three lines were stored, two of them under H1, so S3 alone remains. Descriptions and serials
    // are counted twice, once for H2 and once in total: together the two counts show that H2's
    // record survived and that nothing of H1 did.
    EXPECT_EQ(count(DETMOVML), 1);
    EXPECT_EQ(count(AMPLIADA, [] { return AMP.CONTROL == "H2"; }), 1);
    EXPECT_EQ(count(AMPLIADA), 1);
    EXPECT_EQ(count(DETSERIALES), 1);
    EXPECT_EQ(count(DETSERIALES, [] { return DES.CONTROL == "H2"; }), 1);
    EXPECT_EQ(count(CPDOCUAUX), 0);
    EXPECT_EQ(count(OBSERVACIONES), 1);  // observations stay with no delete action
}

TEST_F(Documents, DeletingOneLineLeavesTheSerialsOfTheOtherLinesOfItsProduct) {
    header("H1", 1, "C1");
    // Both lines share document and product, so the stamp alone tells their serials apart. A
    // cascade matching on document and product would take B along with A.
    line("H1", "S1", "P1", {"A"});
    line("H1", "S2", "P1", {"B"});
    // The station's picked serials of the same two lines, in the program folder.
    for (const char* stamp : {"S1", "S2"})
        insert(TEMPDETSERIALES, [&] {
            TDE.CONTROL = "H1";
            TDE.CODPRO = "P1";
            TDE.FECHORA = stamp;
            TDE.SERIAL = stamp;
        });
    ASSERT_TRUE(fetch(DETMOVML, DET.KEYDET01, [] {
        DET.CONTROL = "H1";
        DET.FECHORA = "S1";
    }));
    ASSERT_EQ(DETMOVML.relate().Delete(false), Level::Benign);
    EXPECT_EQ(count(DETSERIALES), 1);
    EXPECT_EQ(count(DETSERIALES, [] { return DES.SERIAL == "B"; }), 1);
    EXPECT_EQ(count(AMPLIADA), 1);
    // The picked serials follow the same rule. Each was stored with its line's stamp as its
    // serial, so finding S2 shows that the other line's record is the one left.
    EXPECT_EQ(count(TEMPDETSERIALES), 1);
    EXPECT_EQ(count(TEMPDETSERIALES, [] { return TDE.SERIAL == "S2"; }), 1);
}

TEST_F(Documents, ANewControlNumberReachesTheLinesAndTheirDescriptionsButNotTheAuxiliaryRecord) {
    header("H1", 1, "C1");
    line("H1", "S1", "P1");
    line("H1", "S2", "P2");
    insert(CPDOCUAUX, [] { CPA.CONTROL = "H1"; });
    ASSERT_TRUE(fetch(CPDOCUML, CPD.KEYCPD01, [] { CPD.CONTROL = "H1"; }));
    // The number is changed in the buffer after the fetch; the relation's Update then has both the
    // stored H1 and the new H9 to carry to the related records.
    CPD.CONTROL = "H9";
    ASSERT_EQ(CPDOCUML.relate().Update(), Level::Benign);

    EXPECT_EQ(count(DETMOVML, [] { return DET.CONTROL == "H9"; }), 2);
    EXPECT_EQ(count(AMPLIADA, [] { return AMP.CONTROL == "H9"; }), 2);
    // The auxiliary record goes when its header is deleted, yet a renumbering passes it by: it
    // still holds H1 while its header is now H9.
    EXPECT_EQ(count(CPDOCUAUX, [] { return CPA.CONTROL == "H1"; }), 1);
}

TEST_F(Documents, ANewLineStampReachesItsDescriptionAndItsOwnSerials) {
    header("H1", 1, "C1");
    line("H1", "S1", "P1", {"A"});
    line("H1", "S2", "P1", {"B"});
    ASSERT_TRUE(fetch(DETMOVML, DET.KEYDET01, [] {
        DET.CONTROL = "H1";
        DET.FECHORA = "S1";
    }));
    DET.FECHORA = "S7";
    ASSERT_EQ(DETMOVML.relate().Update(), Level::Benign);
    // Fetching by the full key with the new stamp shows that the description moved with its line.
    EXPECT_TRUE(fetch(AMPLIADA, AMP.KEYAMP01, [] {
        AMP.CONTROL = "H1";
        AMP.FECHORA = "S7";
    }));
    // The stamp reads back from DETSERIALES padded with blanks, hence the blank inside the prefix;
    // it also keeps a longer stamp such as S70 from matching.
    EXPECT_EQ(count(DETSERIALES, [] { return DES.FECHORA.get().starts_with("S7 ") && DES.SERIAL == "A"; }), 1);
    // The other line has the same document and product, so its serial must keep S2.
    EXPECT_EQ(count(DETSERIALES, [] { return DES.FECHORA.get().starts_with("S2 ") && DES.SERIAL == "B"; }), 1);
}

TEST_F(Documents, ASecondHeaderReadThroughTheAliasLeavesTheFirstInItsBuffer) {
    header("H1", 1, "C1");
    header("H2", 0, "P1");
    ASSERT_TRUE(fetch(CPDOCUML, CPD.KEYCPD01, [] { CPD.CONTROL = "H1"; }));
    // CPDALIAS reads the same stored headers into a buffer of its own, so H2 arrives in ACP while
    // CPD still holds H1.
    ASSERT_TRUE(fetch(CPDALIAS, ACP.KEYCPD01, [] { ACP.CONTROL = "H2"; }));
    EXPECT_EQ(ACP.CODIGO.get(), "P1");
    EXPECT_EQ(CPD.CODIGO.get(), "C1");
    ACP.NUMREF = "000007";
    ASSERT_EQ(CPDALIAS.access().Update(), Level::Benign);
    // CPD must be read again to see the change; finding it there shows that the alias wrote to the
    // file CPDOCUML reads.
    ASSERT_TRUE(fetch(CPDOCUML, CPD.KEYCPD01, [] { CPD.CONTROL = "H2"; }));
    EXPECT_EQ(CPD.NUMREF.get(), "000007");
}

TEST_F(Documents, DuplicateLinesAndSerialsAreRefused) {
    header("H1", 1, "C1");
    line("H1", "S1", "P1", {"A"});
    DETMOVML.access().PrimeRecord();
    DET.CONTROL = "H2";
    DET.FECHORA = "S1";
    DET.CODPRO = "P1";  // the same stamp and product in another document
    EXPECT_NE(DETMOVML.access().TryInsert(), Level::Benign);
    // The stamp is left as priming set it, so the refusal rests on the repeated document, product
    // and serial and not on a repeated stamp.
    DETSERIALES.access().PrimeRecord();
    DES.CONTROL = "H1";
    DES.CODPRO = "P1";
    DES.SERIAL = "A";
    EXPECT_NE(DETSERIALES.access().TryInsert(), Level::Benign);
    // The counts confirm that the refused inserts stored nothing.
    EXPECT_EQ(count(DETMOVML), 1);
    EXPECT_EQ(count(DETSERIALES), 1);
}

}  // namespace
}  // namespace clinora::core
