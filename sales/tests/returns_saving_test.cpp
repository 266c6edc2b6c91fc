// Saving a return: what one transaction stores for a part of an invoice, a
// return to a supplier and a delivery-note return, and that no return ever
// gives back more than was sold, also when two stations save at once.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <memory>
#include <thread>

#include "core/dictionary/files/tempultdocumento.hpp"
#include "core/tests/params_fixture.hpp"
#include "reports/framework/dispatch.hpp"
#include "sales/tests/returns_fixture.hpp"

namespace clinora::sales::returns::testing {
namespace {

class ReturnSaving : public ReturnStation {
protected:
    void SetUp() override {
        ReturnStation::SetUp();
        notes_ = std::make_unique<reports::ReportProcedureStandIn>("Formatos_Documentos", [this] {
            printed().push_back("Formatos_Documentos:" + report::FRB.ReportFileName.str());
            notesNamed.push_back(GLO.CONTROL.str());
        });
    }
    void TearDown() override {
        notes_.reset();
        ReturnStation::TearDown();
    }
    // The document each note's print names in GLO:CONTROL, which its format prints.
    std::vector<std::string> notesNamed;
    std::unique_ptr<reports::ReportProcedureStandIn> notes_;
};

TEST_F(ReturnSaving, PartOfAnInvoiceStoresItsCreditNoteStockReceivableAndCommissions) {
    source("INV1", 1, "C1");
    ASSERT_EQ(pending("RET1", "INV1"), 2);
    returnOnly("S1", "0");
    returnOnly("P1", "1");
    ASSERT_EQ(save(), 0) << ::testing::PrintToString(boxes());

    // The return, numbered from an unused counter, for 100 + 16.
    ASSERT_TRUE(header("RET1"));
    EXPECT_EQ(rt::clip(CPD.TIPTRAN.get()), "DEVxFAC");
    EXPECT_EQ(CPD.NUMREF.get(), "000001");
    EXPECT_EQ(CPD.NUMDOC.get(), "000041");
    EXPECT_EQ(CPD.MONTOTOT.get(), d("116"));
    EXPECT_EQ(CPD.MONTOCOS.get(), d("80"));
    EXPECT_EQ(CPD.CODALREC.get(), "01");
    EXPECT_EQ(counter("NRO_NC_DEV_VENTAS"), 2);
    EXPECT_EQ(counter("NROINIDEV"), 1);
    // The line left at 0 is not part of it; the unit is back in stock.
    EXPECT_EQ(lines().size(), 1u);
    EXPECT_EQ(stockOf("P1"), d("6"));
    // The invoice: one of two units returned, so neither line nor invoice is closed.
    sourceLineRead("INV10001");
    EXPECT_EQ(ADE.CANTIDADDEV.get(), d("1"));
    EXPECT_EQ(ADE.DEVUELTA, 0);
    ASSERT_TRUE(header("INV1"));
    EXPECT_EQ(CPD.DEVUELTA, 0);
    EXPECT_EQ(CPD.MONTOSAL.get(), d("366"));  // 482 less the credit note
    // The credit note applied to the invoice, and the customer's account.
    ASSERT_TRUE(document("N/CxFAC", "000001"));
    EXPECT_EQ(CPD.MONTOTOT.get(), d("116"));
    EXPECT_EQ(CPD.CONTROLDOC.get(), "INV1");
    EXPECT_EQ(CPD.TIPODOC, 3);
    ASSERT_TRUE(party(1, "C1"));
    EXPECT_EQ(PRO.MONTOCRE.get(), d("116"));
    // The salesperson gives back 10 % of the unit sold at level 1, nothing collected on an unpaid invoice.
    header("RET1");
    ASSERT_EQ(lines().size(), 1u);
    EXPECT_EQ(lines()[0].sales, d("-10"));
    // The return is printed once with the station's format, then its note.
    EXPECT_EQ(printed(), (std::vector<std::string>{"Formatos_Especiales:DEV.FRM", "Formatos_Documentos:NC.FRM"}));
    ASSERT_TRUE(document("N/CxFAC", "000001"));
    EXPECT_EQ(notesNamed, std::vector<std::string>{CPD.CONTROL.get()});  // the note, not the return
}

// What comes back of an invoice keeps each line's tax at its rate: the
// reduced and luxury rates in their own fields, as the invoice stores them,
// and the general rate's field only the general rate's.
// The save stores the return handed over, with its commissions, whatever
// document, party and warehouse the window holds meanwhile.
TEST_F(ReturnSaving, TheReturnHandedOverIsStoredNotTheWindowsDocument) {
    source("INV1", 1, "C1");
    pending("RET1", "INV1");
    returnOnly("S1", "0");
    returnOnly("P1", "1");
    // The window moves on as soon as the save has started.
    setStepHook([](std::string_view step) {
        if (step == "numero") {
            GLO.CONTROL = "OTRA";
            GLO.CODIGO = "C9";
            GLO.CODALMENT = "03";
        }
        return 0;
    });
    ASSERT_EQ(save(), 0) << ::testing::PrintToString(boxes());
    EXPECT_FALSE(header("OTRA"));
    ASSERT_TRUE(header("RET1"));
    EXPECT_EQ(CPD.CODIGO.get(), "C1");
    EXPECT_EQ(CPD.CODALREC.get(), "01");
    EXPECT_EQ(CPD.MONTOTOT.get(), d("116"));
    ASSERT_EQ(lines().size(), 1u);
    EXPECT_EQ(lines()[0].sales, d("-10"));
    ASSERT_TRUE(document("N/CxFAC", "000001"));
    EXPECT_EQ(CPD.CODIGO.get(), "C1");
    ASSERT_TRUE(party(1, "C1"));
    EXPECT_EQ(PRO.MONTOCRE.get(), d("116"));
}

// The header stored is the one the totals window handed over, even when the
// thread's header buffer changes while the save runs (another window's
// header read into it); after the commit the buffer holds the stored one.
TEST_F(ReturnSaving, TheStoredHeaderIsTheHandedOneWhateverTheBufferHoldsMeanwhile) {
    struct Case {
        const char *name, *kind, *tiptran;
        std::uint8_t side;
        const char *party, *total;
    };
    const Case cases[] = {{"factura de un cliente", "FAC", "DEVxFAC", 1, "C1", "116"},
                          {"factura de un proveedor", "FAC", "DEVxFAC", 0, "PR1", "116"},
                          {"nota de entrega", "N/E", "DEVxN/E", 1, "C1", "116"}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string from = "SRC" + std::to_string(++n), back = "RET" + std::to_string(n);
        GLO.TIPREG = c.side;
        DCT.COMPRAVENTA = std::string(c.kind) == "N/E" ? 1 : 0;
        source(from.c_str(), c.side, c.party, c.kind);
        pending(back.c_str(), from.c_str());
        returnOnly("S1", "0");
        returnOnly("P1", "1");
        setStepHook([](std::string_view step) {
            if (step == "numero") {
                CPDOCUML.buffer().clear();
                CPD.MONTOTOT = rt::Value(d("999"));
                CPD.FECEMIS = 1;
                CPD.CODDEV = "OTRO";
                CPD.TIPTRAN = "FAC";
            }
            return 0;
        });
        if (DCT.COMPRAVENTA == 1) {
            prepareHeader(CPD, pendingTotals(), d("16"));
            CPD.CODDEV = "MAL";
            ASSERT_TRUE(saveDeliveryNoteReturn(windowReturn()).stored) << ::testing::PrintToString(boxes());
        } else {
            ASSERT_EQ(save(), 0) << ::testing::PrintToString(boxes());
        }
        setStepHook({});
        EXPECT_EQ(CPD.CONTROL.get(), back);  // left for the formats
        EXPECT_EQ(rt::clip(CPD.TIPTRAN.get()), c.tiptran);
        ASSERT_TRUE(header(back.c_str()));
        EXPECT_EQ(rt::clip(CPD.TIPTRAN.get()), c.tiptran);
        EXPECT_EQ(CPD.CODIGO.get(), c.party);
        EXPECT_EQ(CPD.MONTOTOT.get(), d(c.total));
        EXPECT_EQ(CPD.FECEMIS, DCT.FECHAPROCESO);
        EXPECT_EQ(CPD.CODDEV.get(), "MAL");
        for (const auto& l : lines(back)) {
            if (l.code == "P1") {
                EXPECT_EQ(rt::clip(l.tiptran), c.tiptran);
            }
        }
    }
}

// A save that stored nothing gives the totals window its header back as it
// handed it, so that "Aceptar" again stores the tax withheld once.
TEST_F(ReturnSaving, AFailedSaveGivesTheHeaderBackAsHanded) {
    source("INV1", 1, "C1");
    pending("RET1", "INV1");
    returnOnly("S1", "0");
    returnOnly("P1", "1");
    const PendingTotals t = pendingTotals();
    prepareHeader(CPD, t, t.tax);
    CPD.CODDEV = "MAL";
    DEV.NOMBRE = "Mal estado";
    // 4 of the 16 of tax withheld: the window shows 112.
    CPD.MONTORETIMP = rt::Value(d("4"));
    CPD.MONTOTOT = rt::Value(d("112"));
    CPD.MONTOSAL = rt::Value(d("112"));
    InvoiceReturn r;
    r.note = d("112");
    r.salesperson = "V1";
    r.draft = windowReturn();
    setStepHook([](std::string_view step) { return step == "lineas" ? data::ERR_ACCESS : 0; });
    EXPECT_FALSE(saveInvoiceReturn(r).stored);
    setStepHook({});
    EXPECT_EQ(CPD.MONTOTOT.get(), d("112"));
    EXPECT_EQ(CPD.MONTOSAL.get(), d("112"));
    EXPECT_EQ(CPD.NUMREF.get(), "");

    ASSERT_TRUE(saveInvoiceReturn(r).stored) << ::testing::PrintToString(boxes());
    ASSERT_TRUE(header("RET1"));
    EXPECT_EQ(CPD.NUMREF.get(), "000001");
    EXPECT_EQ(CPD.MONTORETIMP.get(), d("4"));
    EXPECT_EQ(CPD.MONTOTOT.get(), d("116"));  // stored before the tax withheld
}

TEST_F(ReturnSaving, AReturnStoresEachRatesTaxInThatRatesFields) {
    writeSuite("RutaDatos=" + datos + "\nIVAA=16\nIVAB=8\nIVAC=25\n");
    GLO.RUTAPROG = program;
    const struct {
        const char* name;
        std::vector<const char*> rates;                  // one line of 100 at each
        const char *general, *reduced, *luxury, *total;  // the stored taxes and total
    } cases[] = {
        {"general", {"16"}, "16.00", "0.00", "0.00", "116.00"},
        {"reducida", {"8"}, "0.00", "8.00", "0.00", "108.00"},
        {"suntuaria", {"25"}, "0.00", "0.00", "25.00", "125.00"},
        {"mixta", {"16", "8", "25"}, "16.00", "8.00", "25.00", "349.00"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string invoice = "INV" + std::to_string(++n), back = "RET" + std::to_string(n);
        invoiceHeader(invoice, "00004" + std::to_string(n), d("100") * rt::Decimal(long(c.rates.size())), d(c.total));
        int stamp = 0;
        for (const char* rate : c.rates)
            sourceLine(invoice.c_str(), ("000" + std::to_string(++stamp)).c_str(), "P1", "1", "100", rate);
        ASSERT_EQ(pending(back.c_str(), invoice.c_str()), int(c.rates.size()));
        ASSERT_EQ(save(), 0) << ::testing::PrintToString(boxes());
        ASSERT_TRUE(header(back.c_str()));
        EXPECT_EQ(CPD.MONTOIMP.get().toString(2), c.general);
        EXPECT_EQ(CPD.MONTOIMPR.get().toString(2), c.reduced);
        EXPECT_EQ(CPD.MONTOIMPL.get().toString(2), c.luxury);
        EXPECT_EQ(CPD.MONTOTOT.get().toString(2), c.total);
        const auto base = [](const char* tax) { return d(tax).isZero() ? std::string("0.00") : std::string("100.00"); };
        EXPECT_EQ(CPD.BASEIMPONIBLEIVA.get().toString(2), base(c.general));
        EXPECT_EQ(CPD.BASEIMPONIBLE.get().toString(2), base(c.general));  // both, as the invoice
        EXPECT_EQ(CPD.BASEIMPONIBLER.get().toString(2), base(c.reduced));
        EXPECT_EQ(CPD.BASEIMPONIBLEL.get().toString(2), base(c.luxury));
        EXPECT_EQ(CPD.PORIMPR.get().toString(2), "8.00");
        EXPECT_EQ(CPD.PORIMPL.get().toString(2), "25.00");
    }
}

TEST_F(ReturnSaving, APaidInvoiceRefundsInCashAndKeepsTheRestAsAnAdvance) {
    source("INV1", 1, "C1", "FAC", "482");
    pending("RET1", "INV1");
    returnOnly("S1", "0");
    ASSERT_EQ(save("100", true), 0) << ::testing::PrintToString(boxes());  // 232 returned
    ASSERT_TRUE(document("N/CxP/A", ""));
    EXPECT_EQ(notesNamed, std::vector<std::string>{CPD.CONTROL.get()});  // its receipt prints the advance
    EXPECT_EQ(CPD.MONTOSAL.get(), d("132"));
    EXPECT_EQ(CPD.NUMREF.get(), "000030");
    EXPECT_EQ(counter("NROININC"), 31);
    ASSERT_TRUE(party(1, "C1"));
    EXPECT_EQ(PRO.ANTICIPOS.get(), d("132"));
    // The refund leaves the cash box.
    CAJAM.file().set();
    ASSERT_EQ(CAJAM.file().next(), 0);
    EXPECT_EQ(CAM.MONTOCOBRADO.get(), d("-100"));
    // Both units came back: the line and, with the service still open, not the invoice.
    sourceLineRead("INV10001");
    EXPECT_EQ(ADE.DEVUELTA, 1);
    ASSERT_TRUE(header("INV1"));
    EXPECT_EQ(CPD.DEVUELTA, 0);
}

TEST_F(ReturnSaving, NothingMoreThanWhatIsLeftComesBack) {
    source("INV1", 1, "C1");
    pending("RET1", "INV1");
    returnOnly("S1", "0");
    returnOnly("P1", "1");
    ASSERT_EQ(save(), 0);
    // A second return offers only what is left.
    pending("RET2", "INV1");
    for (const auto& l : lines()) EXPECT_EQ(l.quantity, l.code == "P1" ? d("1") : d("1")) << l.code;
    // A return keyed before the first one was saved still believes two units are open.
    sourceLine("INV1", "X", "P1", "1", "1", "0");  // unrelated line, keeps the fixture's stamps apart
    GLO.CONTROL = "RET3";
    DETMOVML.buffer().clear();
    DET.CONTROL = "RET3";
    DET.FECHORA = "RET3-1";
    DET.CODPRO = "P1";
    DET.FHIMPORTAR = "INV10001";
    DET.PRECOSUNI = rt::Value(d("100"));
    DET.CODALREC = "01";
    recomputeLine(d("2"));
    ASSERT_EQ(DETMOVML.file().add(), 0);
    const auto before = folder();
    answers.asked.clear();
    EXPECT_EQ(save(), 1);
    EXPECT_EQ(folder(), before);
    ASSERT_FALSE(boxes().empty());
    EXPECT_EQ(boxes().back().rfind("Cantidad a devolver del producto P1 es mayor al saldo (", 0), 0u) << boxes().back();
}

TEST_F(ReturnSaving, AFailedStepLeavesTheFolderAsBefore) {
    source("INV1", 1, "C1");
    pending("RET1", "INV1");
    for (const char* failing : {"cabecera", "origen", "lineas", "comisiones", "notas"}) {
        const auto before = folder();
        setStepHook([failing](std::string_view s) { return s == failing ? data::ERR_ACCESS : 0; });
        EXPECT_EQ(save(), 1) << failing;
        EXPECT_EQ(folder(), before) << failing;
    }
}

TEST_F(ReturnSaving, TwoStationsReturningTheSameLineAtOnceNeverExceedIt) {
    source("INV1", 1, "C1");
    // Both stations keyed the whole invoice before either saved.
    for (const char* c : {"RETA", "RETB"}) {
        pending(c, "INV1");
        returnOnly("S1", "0");
    }
    Dictionary_KillManagers();
    std::vector<pid_t> kids;
    for (const char* c : {"RETA", "RETB"}) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            int rc = 9;
            std::thread([&] {
                DataThread dt;
                for (const FileHandle* h : {&CPDOCUML, &DETMOVML, &INVENTML, &PROCLIML, &TEMPDETSERIALES})
                    h->access().Open();
                GLO.CONTROL = c;
                rc = save();
            }).join();
            _exit(rc);
        }
        kids.push_back(pid);
    }
    int stored = 0, refused = 0;
    for (pid_t k : kids) {
        int status = 0;
        ASSERT_EQ(waitpid(k, &status, 0), k);
        ASSERT_TRUE(WIFEXITED(status));
        (WEXITSTATUS(status) == 0 ? stored : refused) += 1;
    }
    Dictionary_InitManagers();
    EXPECT_EQ(stored, 1);
    EXPECT_EQ(refused, 1);
    sourceLineRead("INV10001");
    EXPECT_EQ(ADE.CANTIDADDEV.get(), d("2"));
    EXPECT_EQ(stockOf("P1"), d("7"));
}

TEST_F(ReturnSaving, AReturnToASupplierTakesTheStockOutAndLowersThePayable) {
    add(INVENTML, {{"CODPRO", "P2"}});  // keeps P1's stock apart from the supplier's
    source("PUR1", 0, "PR1");
    GLO.TIPREG = 0;
    pending("RET1", "PUR1");
    returnOnly("S1", "0");
    ASSERT_EQ(save(), 0) << ::testing::PrintToString(boxes());
    ASSERT_TRUE(header("RET1"));
    EXPECT_EQ(CPD.TIPREG, 0);
    EXPECT_EQ(CPD.NUMREF.get(), "000007");
    EXPECT_EQ(CPD.CODALENT.get(), "01");
    EXPECT_EQ(counter("NRO_ND_DEV_COMPRAS"), 8);
    EXPECT_EQ(stockOf("P1"), d("3"));
    ASSERT_TRUE(document("N/DxFAC", "000007"));
    EXPECT_EQ(CPD.MONTOTOT.get(), d("232"));
    ASSERT_TRUE(party(0, "PR1"));
    EXPECT_EQ(PRO.MONTODEB.get(), d("232"));
    ASSERT_TRUE(header("PUR1"));
    EXPECT_EQ(CPD.MONTOSAL.get(), d("250"));
    EXPECT_EQ(printed().front(), "Formatos_Especiales:DEVC.FRM");
}

TEST_F(ReturnSaving, ThePurchaseWindowCopiesTheInvoiceButStoresWhatComesBack) {
    source("PUR1", 0, "PR1", "FAC", "100");
    add(CPDOCUML, {{"CONTROL", "PAY1"},
                   {"CONTROLDOC", "PUR1"},
                   {"TIPREG", "0"},
                   {"CODIGO", "PR1"},
                   {"TIPTRAN", "PAGxFAC"},
                   {"MONTOTOT", "100"}});
    GLO.TIPREG = 0;
    pending("RET1", "PUR1", true);
    EXPECT_EQ(keyedReturn().source.payments, d("100"));
    EXPECT_EQ(keyedReturn().source.balance, d("382"));
    returnOnly("S1", "0");
    const PendingTotals t = pendingTotals();
    prepareHeader(CPD, t, t.tax);
    DEV.NOMBRE = "Mal estado";
    InvoiceReturn r;
    r.copyInvoice = true;
    r.returnType = "MAL";
    r.issue = rt::today();
    r.note = d("200");
    r.refund = d("32");
    r.draft = windowReturn();
    ASSERT_TRUE(saveInvoiceReturn(r).stored) << ::testing::PrintToString(boxes());
    ASSERT_TRUE(header("RET1"));
    EXPECT_EQ(CPD.CONTROLDOC.get(), "PUR1");  // the copy keeps the invoice it came from
    EXPECT_EQ(CPD.CODDEV.get(), "MAL");
    EXPECT_EQ(CPD.CODALENT.get(), "01");
    EXPECT_EQ(CPD.CODALREC.get(), "");
    EXPECT_EQ(CPD.MONTOTOT.get(), d("232"));  // what came back, not the invoice's 482
    EXPECT_EQ(CPD.MONTOPAGF.get(), d("32"));
    EXPECT_EQ(stockOf("P1"), d("3"));
    ASSERT_TRUE(document("N/DxFAC", "000007"));
    EXPECT_EQ(CPD.MONTOTOT.get(), d("200"));
    ASSERT_TRUE(header("PUR1"));
    EXPECT_EQ(CPD.MONTOSAL.get(), d("182"));
}

TEST_F(ReturnSaving, ADeliveryNoteReturnMovesStockAndCountsWhatCameBack) {
    source("NE1", 1, "C1", "N/E");
    DCT.COMPRAVENTA = 1;
    pending("RET1", "NE1");
    returnOnly("S1", "0");
    returnOnly("P1", "1");
    prepareHeader(CPD, pendingTotals(), d("16"));
    CPD.CODDEV = "MAL";
    DEV.NOMBRE = "Mal estado";
    ASSERT_TRUE(saveDeliveryNoteReturn(windowReturn()).stored) << ::testing::PrintToString(boxes());
    ASSERT_TRUE(header("RET1"));
    EXPECT_EQ(rt::clip(CPD.TIPTRAN.get()), "DEVxN/E");
    EXPECT_EQ(CPD.NUMREF.get(), "000000");
    EXPECT_EQ(CPD.DESCRIP2.get(), "Mal estado");
    EXPECT_EQ(counter("NROINIDEV"), 1);
    EXPECT_EQ(stockOf("P1"), d("6"));
    sourceLineRead("NE10001");
    EXPECT_EQ(ADE.CANTIDADDEV.get(), d("1"));
    // No note: a delivery note has no balance.
    EXPECT_FALSE(document("N/CxFAC", "000000"));
    EXPECT_EQ(printed(), (std::vector<std::string>{"Formatos_Especiales:DEVNE.FRM"}));
}

// "Reprint the last document" reads the station's note of its last return:
// a station that never had one gets it, one that had gets the new return.
TEST_F(ReturnSaving, TheStationsLastReturnIsNotedForItsReprint) {
    auto note = [] {
        TEMPULTDOCUMENTO.buffer().clear();
        ULT.CODDOC = 4;
        return TEMPULTDOCUMENTO.file().get(ULT.KEYULT01) == 0 ? std::string(rt::clip(ULT.CONTROL.get())) : "(none)";
    };
    ASSERT_EQ(TEMPULTDOCUMENTO.access().Open(), data::Level::Benign);
    EXPECT_EQ(note(), "(none)");
    source("INV1", 1, "C1");
    pending("RET1", "INV1");
    returnOnly("S1", "0");
    returnOnly("P1", "1");
    ASSERT_EQ(save(), 0) << ::testing::PrintToString(boxes());
    EXPECT_EQ(note(), "RET1");

    source("NE1", 1, "C1", "N/E");
    DCT.COMPRAVENTA = 1;
    pending("RET2", "NE1");
    returnOnly("S1", "0");
    returnOnly("P1", "1");
    prepareHeader(CPD, pendingTotals(), d("16"));
    ASSERT_TRUE(saveDeliveryNoteReturn(windowReturn()).stored) << ::testing::PrintToString(boxes());
    EXPECT_EQ(note(), "RET2");
    // Only the returns' note is written.
    TEMPULTDOCUMENTO.buffer().clear();
    ULT.CODDOC = 1;
    EXPECT_NE(TEMPULTDOCUMENTO.file().get(ULT.KEYULT01), 0);
    TEMPULTDOCUMENTO.access().Close();
}

}  // namespace
}  // namespace clinora::sales::returns::testing
