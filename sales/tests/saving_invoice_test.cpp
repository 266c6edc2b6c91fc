// The invoice save: header, satellites, cash box, statistics, balances,
// printing, and that a refused or failed save stores nothing at all.
#include <gtest/gtest.h>

#include "platform/ui/testing/refusal.hpp"
#include "sales/tests/saving_fixture.hpp"

namespace clinora::sales::saving::testing {
namespace {

// Runs invoices through saveInvoice() and reads back what each save left in the files and the
// thread's globals. The usual path is keyed() for the payment, changes to the shared CPD, GLO and
// DCT state, the save, then document() or customer() to bring a record into its buffer for the
// checks; each such call replaces what the buffer held. The sales build on two lines, 200 taxed at
// 16 % and 250 exempt, which make 482 with the 32 of tax. Tests of refused saves take folder()
// after their own setup, so a stray write shows as a difference.
class InvoiceSave : public SaleStation {};

TEST_F(InvoiceSave, PaidInCashAndByCardStoresTheWholeInvoice) {
    keyed("220", "280", "18");  // 500 handed over, 18 change
    // Reads the product from the file each time, since the buffer could still hold the stock from
    // before the save. The key field must be set after the clear, which would empty it.
    auto stockOfP1 = [] {
        INVENTML.buffer().clear();
        INV.CODPRO = "P1";
        EXPECT_EQ(INVENTML.file().get(INV.KEYINV01), 0);
        return INV.EXISTENCIA.get();
    };
    const rt::Decimal before = stockOfP1();
    ASSERT_EQ(saveInvoice(), 0) << ::testing::PrintToString(boxes());
    // The lines are posted with the invoice: the two units of P1 leave warehouse 01.
    EXPECT_EQ(stockOfP1(), before - d("2"));

    // The counter holds the next number to give: the invoice took 41 and left 42.
    EXPECT_EQ(counter("NROINIFAC"), 42);
    ASSERT_TRUE(document("FAC"));
    EXPECT_EQ(CPD.CONTROL.get(), "DOC1");
    EXPECT_EQ(CPD.CONTROLDOC.get(), "DOC1");
    EXPECT_EQ(CPD.NUMREF.get(), "000041");
    EXPECT_EQ(CPD.DESCRIP1.get(), "Factura 000041");
    // The invoice is number 1 of a set of 2; its payment document below carries CONTADOR 2.
    EXPECT_EQ(CPD.CONTADOR.get(), 1);
    EXPECT_EQ(CPD.TOTCONTADOR.get(), 2);
    EXPECT_EQ(CPD.TIPOFACTURA.get(), "CONTADO");
    EXPECT_EQ(CPD.MONTOTOT.get(), d("482"));
    EXPECT_EQ(CPD.MONTOPAG.get(), d("0"));
    EXPECT_EQ(CPD.MONTOPAGF.get(), d("482"));
    EXPECT_EQ(CPD.CODVEN.get(), "V1");
    EXPECT_EQ(CPD.CODALENT.get(), "01");
    EXPECT_EQ(CPD.CODUSER.get(), "ANA");
    EXPECT_EQ(CPD.NOMBRE.get(), "Ana Pérez");
    EXPECT_EQ(CPD.DESDEMODULO.get(), "Ventas");
    EXPECT_EQ(CPD.COMISV.get(), 1);
    EXPECT_EQ(CPD.FECULTIMOPAGO.get(), issue);
    EXPECT_EQ(CPD.FECEMISS.get().size(), 8u);
    // The net of the taxed line alone, neither the 450 of both lines nor the 482 with tax.
    EXPECT_EQ(CPD.BASEPARARET_ISLR.get(), d("200"));

    // One payment document holding the payment parts.
    EXPECT_EQ(documents(), (std::vector<std::string>{"FAC ", "PAGxFAC 000041R"}));
    ASSERT_TRUE(document("PAGxFAC", "000041R"));
    EXPECT_EQ(CPD.CONTROLDOC.get(), "DOC1");
    // The payment has a control number of its own and points back to the invoice through
    // CONTROLDOC.
    EXPECT_NE(CPD.CONTROL.get(), "DOC1");
    EXPECT_EQ(CPD.CONTADOR.get(), 2);
    EXPECT_EQ(CPD.DESCRIP1.get(), "Pago factura 000041");
    EXPECT_EQ(CPD.MONTOTOT.get(), d("482"));
    // The payment keeps the cash as handed over, so 220 + 280 is 500 against a total of 482. The
    // 18 of change comes off in the cash box lines.
    EXPECT_EQ(CPD.MONTOEFE.get(), d("220"));
    EXPECT_EQ(CPD.MONTOTAR.get(), d("280"));
    EXPECT_EQ(std::string(rt::trim(CPD.DESCRIP2.get())), "Por       482.00");

    // Cash less the change, and the card.
    std::vector<std::string> box;
    // With no key given, set() starts at the beginning of the file and next() answers 0 until the
    // records run out.
    CAJAM.file().set();
    while (CAJAM.file().next() == 0)
        box.push_back(CAM.MONTOCOBRADO.get().toString(2) + " " + std::to_string(CAM.TIPOCOBRO.get()) + " " +
                      CAM.NUMCHETAR.get() + " " + CAM.CODTAR.get() + " " + CAM.NUMREF.get() + " " + CAM.TIPTRAN.get());
    // 220 less 18 gives 202.00. The cash line has no card number or card code, hence the three
    // spaces in a row.
    EXPECT_EQ(box, (std::vector<std::string>{"202.00 0   000041R FAC", "280.00 2 4111 VISA 000041R FAC"}));

    // The month's statistics without the tax.
    HISPROCLI.buffer().clear();
    // Year, month, record type and code are all filled before the get, as the cleared buffer holds
    // none of them.
    HPC.ANIOH = rt::year(issue);
    HPC.MESH = std::uint8_t(rt::month(issue));
    HPC.TIPREG = 1;
    HPC.CODIGO = "C1";
    ASSERT_EQ(HISPROCLI.file().get(HPC.KEYHPC01), 0);
    // 450 + 32 is the 482 of the invoice. The part paid by card counts here too, as nothing was
    // left on credit.
    EXPECT_EQ(HPC.CONTADO.get(), d("450"));
    EXPECT_EQ(HPC.IMPUESTO.get(), d("32"));
    EXPECT_EQ(HPC.CREDITO.get(), d("0"));

    ASSERT_TRUE(customer());
    // The invoice debits 482 and its payment credits 482, so the customer's balance does not move.
    EXPECT_EQ(PRO.MONTODEB.get(), d("482"));
    EXPECT_EQ(PRO.MONTOCRE.get(), d("482"));
    EXPECT_EQ(PRO.FECHA2.get(), issue);

    // After the commit: the copy printed and emptied, the hand-back globals.
    EXPECT_EQ(printed(), (std::vector<std::string>{"Formatos_Factura:FACTURA.FRM"}));
    EXPECT_EQ(TEMPCPDOCU.file().records(), 0);
    EXPECT_EQ(core::GLO.TIPO.str(), "CONTADO");
    EXPECT_EQ(SGLO.TOTALFACTURA.get(), d("482"));
    EXPECT_EQ(SGLO.TOTALPAGOFACTURA.get(), d("500"));
    EXPECT_EQ(SGLO.TOTALCAMBIO.get(), d("18"));
    // The number just given, not the next one: the counter already stands at 42.
    EXPECT_EQ(core::GLO.NUMFAC, 41);
    // The save empties these globals, so a test that goes on to another document or reads the
    // lines sets GLO:CONTROL again.
    EXPECT_TRUE(GLO.CONTROL.str().empty());
    EXPECT_TRUE(GLO.CODIGO.str().empty());
    EXPECT_EQ(SGLO.CONTROLPARAFISCAL.str(), "");
}

TEST_F(InvoiceSave, OnCreditWithVatWithholdingOwesTheTotalAndCreditsTheWithholding) {
    keyed("0", "0");
    // 75 % of the 32 of tax is 24.
    windowValues().vatWithholding = d("24");
    windowValues().vatWithholdingPercent = d("75");
    GLO.IDIMPUESTO = "IVA";
    ASSERT_EQ(saveInvoice(), 0) << ::testing::PrintToString(boxes());

    ASSERT_TRUE(document("FAC"));
    EXPECT_EQ(CPD.TIPOFACTURA.get(), "CREDITO");
    EXPECT_EQ(CPD.TOTCONTADOR.get(), 1);
    // The withheld 24 is added to the 482, and the credit note takes it off again: 506 debited
    // less 24 credited leaves 482 owed.
    EXPECT_EQ(CPD.MONTOTOT.get(), d("506"));
    EXPECT_EQ(CPD.MONTORETIMP.get(), d("24"));
    EXPECT_EQ(CPD.FECULTIMOPAGO.get(), 0);
    // Only the withholding's credit note, numbered by its own counter (0 counts as 1).
    EXPECT_EQ(documents(), (std::vector<std::string>{"FAC ", "N/CxFAC 000001"}));
    ASSERT_TRUE(document("N/CxFAC", "000001"));
    EXPECT_EQ(CPD.DESCRIP1.get(), "N/C Retención sobre IVA 000001");
    EXPECT_EQ(CPD.NROCOMRET.get(), "000001");
    EXPECT_EQ(CPD.MONTOTOT.get(), d("24"));
    EXPECT_EQ(CPD.MONTOBRU.get(), d("450"));
    EXPECT_EQ(CPD.CODVEN.get(), "");
    EXPECT_EQ(counter("NRO_NC_DEV_VENTAS"), 2);
    EXPECT_EQ(CAJAM.file().records(), 0);
    ASSERT_TRUE(customer());
    EXPECT_EQ(PRO.MONTODEB.get(), d("506"));
    EXPECT_EQ(PRO.MONTOCRE.get(), d("24"));
    EXPECT_EQ(core::GLO.TIPO.str(), "CREDITO");
}

// Unlike the invoice counter, this one does not stop the save at its end: 999999 is given, the
// counter goes back to 1 and a box tells it.
TEST_F(InvoiceSave, TheVatCreditNoteCounterStartsAgainAfterTheLastNumber) {
    parameters({{"NRO_NC_DEV_VENTAS", "999999"}});
    keyed("0", "0");
    windowValues().vatWithholding = d("24");
    ASSERT_EQ(saveInvoice(), 0);
    EXPECT_TRUE(document("N/CxFAC", "999999"));
    EXPECT_EQ(counter("NRO_NC_DEV_VENTAS"), 1);
    EXPECT_EQ(boxes(), (std::vector<std::string>{"Se ha excedido el contador unico de N/C devoluciones facturas"}));
}

// The last invoice number given is 999998. It leaves the counter at 999999, and a save that finds
// that value there is refused, with the counter unchanged.
TEST_F(InvoiceSave, TheLastNumberIsGivenAndTheNextOneRefused) {
    parameters({{"NROINIFAC", "999998"}});
    keyed("482", "0");
    ASSERT_EQ(saveInvoice(), 0);
    EXPECT_TRUE(document("FAC"));
    EXPECT_EQ(CPD.NUMREF.get(), "999998");

    // The lines are seeded before the snapshot; added later, they would count as a change made by
    // the refused save.
    linesOf450("DOC2");
    const auto before = folder();
    keyed("482", "0");
    GLO.CONTROL = "DOC2";
    answers.asked.clear();
    EXPECT_EQ(saveInvoice(), 1);
    EXPECT_EQ(boxes(), (std::vector<std::string>{"Se ha excedido el contador de facturas"}));
    EXPECT_EQ(counter("NROINIFAC"), 999999);
    EXPECT_EQ(folder(), before);
}

TEST_F(InvoiceSave, TheSecondRegimeTakesItsOwnCounterAndFormat) {
    // The number comes from another counter, at 900 here, so NROINIFAC must still read 41
    // afterwards.
    DCT.TIPOREGIMEN = 2;
    keyed("482", "0");
    ASSERT_EQ(saveInvoice(), 0);
    EXPECT_TRUE(document("FAC"));
    EXPECT_EQ(CPD.NUMREF.get(), "000900");
    EXPECT_EQ(counter("NROINIFAC"), 41);
    EXPECT_EQ(printed(), (std::vector<std::string>{"Formatos_Factura:FACTURA2.FRM"}));
}

TEST_F(InvoiceSave, AFiscalStationPrintsNoInvoiceAndMarksItForThePrinter) {
    GLO.IMPFISCAL = 1;
    // Two copies are asked for, so the empty print list comes from the fiscal setting and not from
    // a count of zero.
    core::GLO.CANCOPIAS = 2;
    keyed("482", "0");
    ASSERT_EQ(saveInvoice(), 0);
    EXPECT_TRUE(printed().empty());
    EXPECT_EQ(SGLO.CONTROLPARAFISCAL.str(), "DOC1");
}

TEST_F(InvoiceSave, TheGlobalDiscountIsSpreadOverTheLinesWithTheirTaxes) {
    keyed("482", "0");
    CPD.PORDES = rt::Value(d("10"));
    ASSERT_EQ(saveInvoice(), 0);
    // Emptied by the save, and needed again to find the stored lines.
    GLO.CONTROL = "DOC1";
    const auto stored = lines();
    ASSERT_EQ(stored.size(), 2u);
    // Ten per cent off each line: 200 becomes 180 with 16 % tax of 28.80, and 250 becomes 225.
    EXPECT_EQ(stored[0].total, d("180"));
    EXPECT_EQ(stored[0].tax, d("28.80"));
    EXPECT_EQ(stored[1].total, d("225"));  // the exempt service keeps no tax
    EXPECT_EQ(stored[1].tax, d("0"));
    EXPECT_EQ(stored[1].taxRate, d("0"));
}

TEST_F(InvoiceSave, AdvanceWithholdingAndBillsEachGetTheirDocument) {
    // An advance note of the customer with 150.00 left.
    advanceNote("ANT1", "000001", "150");
    ASSERT_TRUE(customer());
    // The customer's record carries the total of the advances, so it has to agree with the 150 of
    // the note above.
    PRO.ANTICIPOS = rt::Value(d("150"));
    ASSERT_EQ(PROCLIML.file().put(), 0);

    keyed("282", "0");  // 282 cash + 100 advance + 100 bills = 482
    CPD.MONTOPAG = rt::Value(d("482"));
    CPD.MONTOSAL = rt::Value(d("0"));
    CPD.MONTOPA = rt::Value(d("100"));
    CPD.MONTOGIROS = rt::Value(d("100"));
    CPD.MONTORET = rt::Value(d("10"));
    CPD.PORRET = rt::Value(d("5"));
    windowValues().advancesToApply = d("100");
    ASSERT_EQ(saveInvoice(), 0) << ::testing::PrintToString(boxes());

    EXPECT_EQ(documents(), (std::vector<std::string>{"N/CxP/A ", "FAC ", "PAGxFAC 000041R", "P/AxFAC 000041 P/A",
                                                     "N/CxIMP 000041 IMP", "N/CxFAC 000041 P/G"}));
    ASSERT_TRUE(document("FAC"));
    EXPECT_EQ(CPD.TOTCONTADOR.get(), 3);
    ASSERT_TRUE(document("PAGxFAC", "000041R"));
    // 482 - 100 - 100 - 10 = 272. The description still says 282.00, the cash before the
    // withholding of 10.
    EXPECT_EQ(CPD.MONTOTOT.get(), d("272"));  // less advance, bills and withholding
    EXPECT_EQ(std::string(rt::trim(CPD.DESCRIP2.get())), "Por       282.00");
    ASSERT_TRUE(document("P/AxFAC", "000041 P/A"));
    EXPECT_EQ(CPD.MONTOTOT.get(), d("100"));
    ASSERT_TRUE(document("N/CxIMP", "000041 IMP"));
    EXPECT_EQ(CPD.MONTOTOT.get(), d("10"));
    EXPECT_EQ(CPD.FECULTIMOPAGO.get(), 0);
    ASSERT_TRUE(document("N/CxFAC", "000041 P/G"));
    EXPECT_EQ(CPD.DESCRIP1.get(), "N/C por giros a factura 000041");
    EXPECT_EQ(CPD.MONTOTOT.get(), d("100"));
    ASSERT_TRUE(document("N/CxP/A"));
    // 150 less the 100 applied leaves 50, both on the advance note and in the customer's total
    // below.
    EXPECT_EQ(CPD.MONTOSAL.get(), d("50"));
    ASSERT_TRUE(customer());
    EXPECT_EQ(PRO.ANTICIPOS.get(), d("50"));
    // The four credits add up to the invoice: 272 payment + 100 advance + 10 withholding + 100
    // bills.
    EXPECT_EQ(PRO.MONTOCRE.get(), d("482"));
    // The bills are printed once (no reprint).
    EXPECT_EQ(printed(), (std::vector<std::string>{"Formatos_Factura:FACTURA.FRM", "Formatos_Documentos:GIROS.FRM"}));
}

// A failure at any step, or a refusal, leaves the data folder as it was.
struct Failure {
    // The name the save hands to the step hook. It also becomes the test's name, so it must keep
    // to letters and digits.
    const char* step;
};

class FailedInvoiceSave : public SaleStation, public ::testing::WithParamInterface<Failure> {};

TEST_P(FailedInvoiceSave, StoresNothingAndSpendsNoNumber) {
    const auto before = folder();
    keyed("220", "280", "18");
    // With a withholding the save also has a credit note and its counter to undo.
    windowValues().vatWithholding = d("24");
    const std::string at = GetParam().step;
    // A nonzero answer makes the save fail at that step, and 0 lets it go on. The hook holds its
    // own copy of the name. A name that no step uses would let the save succeed and fail the next
    // check.
    setStepHook([at](std::string_view step) { return step == at ? data::ERR_ACCESS : 0; });
    EXPECT_EQ(saveInvoice(), 1);
    EXPECT_EQ(folder(), before);
    ASSERT_EQ(answers.asked.size(), 1u);
    EXPECT_EQ(answers.asked[0].title, data::Title::Error);
    EXPECT_TRUE(printed().empty());
    EXPECT_EQ(TEMPCPDOCU.file().records(), 0);
    EXPECT_EQ(core::GLO.NUMFAC, 0);
}

INSTANTIATE_TEST_SUITE_P(EveryStep, FailedInvoiceSave,
                         ::testing::Values(Failure{"numero"}, Failure{"cabecera"}, Failure{"estadisticas"},
                                           Failure{"caja"}, Failure{"satelites"}, Failure{"lineas"},
                                           Failure{"comisiones"}, Failure{"saldos"}),
                         [](const auto& info) { return std::string(info.param.step); });

TEST_F(InvoiceSave, ARefusedHeaderWriteStoresNothing) {
    // Another document already holds the control number.
    CPDOCUML.buffer().clear();
    // Same control number under another document type, so the clash is on CONTROL alone.
    CPD.CONTROL = "DOC1";
    CPD.TIPTRAN = "PRE";
    ASSERT_EQ(CPDOCUML.file().add(), 0);
    const auto before = folder();
    keyed("482", "0");
    EXPECT_EQ(saveInvoice(), 1);
    EXPECT_EQ(folder(), before);
    ASSERT_EQ(boxes().size(), 1u);
    // Tests that the box starts with this text; the storage error that follows is left open.
    EXPECT_EQ(boxes()[0].rfind("Creando factura. Error: ", 0), 0u) << boxes()[0];
}

// A write refused deep inside the save (the control stamp of the payment
// and the cash lines, a product's stock in the line posting) is told once, by the save, after
// its rollback: the steps answer their failure and show nothing.
TEST_F(InvoiceSave, AFailureInsideAStepIsToldInOneBox) {
    const struct {
        const char* what;
        // The file whose given operation is refused while the save runs.
        const FileHandle& file;
        int operation;
        const char* box;
    } cases[] = {
        {"control stamp", SELLOCONTROL, data::fileop::Put, "Creando el pago de factura. Error: "},
        {"product stock", INVENTML, data::fileop::Put, "Grabando las líneas del documento. Error: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        answers.asked.clear();
        const auto before = folder();
        keyed("482", "0");
        {
            // The refusal's block closes before the folder is compared.
            ui::test::Refusal refused(c.file.file(), {c.operation});
            EXPECT_EQ(saveInvoice(), 1);
        }
        EXPECT_EQ(folder(), before);
        ASSERT_EQ(boxes().size(), 1u) << ::testing::PrintToString(boxes());
        EXPECT_EQ(boxes()[0].rfind(c.box, 0), 0u) << boxes()[0];
    }
}

// The limit is a ceiling the balance may reach: a credit sale that brings
// it exactly to the limit is saved, one cent more is refused.
TEST_F(InvoiceSave, ACreditSaleMayBringTheBalanceExactlyToTheLimit) {
    struct Case {
        const char* limit;
        int rc;
    };
    // 518 + 482 is exactly 1000, which passes the first limit and exceeds the second by one cent.
    // The first case moves the balance, so each case writes its own starting figures.
    for (const Case& c : {Case{"1000", 0}, Case{"999.99", 1}}) {
        SCOPED_TRACE(c.limit);
        ASSERT_TRUE(customer());
        PRO.LIMITECRE = rt::Value(d(c.limit));
        PRO.MONTODEB = rt::Value(d("518"));
        PRO.MONTOCRE = rt::Value(d("0"));
        ASSERT_EQ(PROCLIML.file().put(), 0);
        answers.asked.clear();
        keyed("0", "0");  // 482.00 on credit
        EXPECT_EQ(saveInvoice(), c.rc) << ::testing::PrintToString(boxes());
        ASSERT_TRUE(customer());
        EXPECT_EQ(PRO.MONTODEB.get(), d(c.rc == 0 ? "1000" : "518"));
    }
}

// An amount wider than its field reaches no record: the save stops at the
// write that would have cut it and leaves the folder as it was.
TEST_F(InvoiceSave, AnAmountTooWideForItsFieldStoresNothing) {
    const auto before = folder();
    keyed("0", "0");
    // Not a total: the guard refuses a total its lines do not give before any write.
    CPD.MONTOCOS = rt::Value(d("11599999768000001.16"));
    EXPECT_EQ(saveInvoice(), 1);
    EXPECT_EQ(folder(), before);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_NE(boxes()[0].find("no puede guardar el valor 11599999768000001.16 (máximo 999999999999999.99)."),
              std::string::npos)
        << boxes()[0];
    EXPECT_EQ(core::GLO.NUMFAC, 0);
}

TEST_F(InvoiceSave, ACustomerOrProductDeletedElsewhereStoresNothing) {
    {
        SCOPED_TRACE("customer");
        ASSERT_TRUE(customer());
        ASSERT_EQ(PROCLIML.file().erase(), 0);
        // Taken after the deletion, which is part of the setup and not of the save.
        const auto before = folder();
        keyed("482", "0");
        EXPECT_EQ(saveInvoice(), 1);
        EXPECT_EQ(folder(), before);
        ASSERT_EQ(boxes().size(), 1u);
        EXPECT_NE(boxes()[0].find("El cliente C1 ya no existe"), std::string::npos);
        // Puts the customer back, so that the next save can fail on the product and not on the
        // customer again.
        add(PROCLIML, {{"TIPREG", "1"}, {"CODIGO", "C1"}, {"NOMBRE", "Ana Pérez"}});
    }
    {
        SCOPED_TRACE("product");
        answers.asked.clear();
        INVENTML.buffer().clear();
        INV.CODPRO = "P1";
        ASSERT_EQ(INVENTML.file().get(INV.KEYINV01), 0);
        ASSERT_EQ(INVENTML.file().erase(), 0);
        const auto before = folder();
        keyed("482", "0");
        CPD.PORDES = rt::Value(d("10"));  // the spread reads every line's product
        EXPECT_EQ(saveInvoice(), 1);
        EXPECT_EQ(folder(), before);
        ASSERT_EQ(boxes().size(), 1u);
        EXPECT_NE(boxes()[0].find("El producto P1 ya no existe"), std::string::npos);
    }
}

}  // namespace
}  // namespace clinora::sales::saving::testing
