// A stored receipt or credit note printed again from the account's
// movements: what its format is handed, which documents it shows as paid
// while it prints, and what is left after.
#include "platform/ui/keys.hpp"
#include "platform/ui/testing/script_driver.hpp"
#include "receivables/tests/account_fixture.hpp"
#include "receivables/windows/windows.hpp"

namespace clinora::receivables::testing {
namespace {

using ui::testing::ScriptDriver;
using ui::testing::Screen;

class Reprint : public Account {
protected:
    void SetUp() override {
        Account::SetUp();
        collectingStation();
        ASSERT_EQ(CDPALIAS2.file().openOrCreate(), 0);
    }
    void TearDown() override {
        CDPALIAS2.file().close();
        Account::TearDown();
    }

    // One line of a stored receipt or credit note: `amount` of `paid`.
    static void line(const char* control, const char* kind, const char* receipt, const char* paid, const char* amount,
                     const char* collector, const char* instrument, const char* number, const char* bank = "B01") {
        store(CPDOCUML, [&] {
            CPD.CONTROL = control;
            CPD.CONTROLDOC = paid;
            CPD.TIPREG = 1;
            CPD.CODIGO = "C1";
            CPD.TIPTRAN = kind;
            CPD.NUMDOC = receipt;
            CPD.NUMREF = receipt;
            CPD.FECEMIS = rt::date(1, 10, 2026);
            CPD.MONTOBRU = d(amount);
            CPD.MONTOTOT = d(amount);
            CPD.CODVEN = collector;
            CPD.DESCRIP1 = "Abono";
            CPD.MONTOINSTRU1 = d(instrument);
            CPD.NUMINSTRU1 = number;
            CPD.CODBANINSTRU1 = bank;
            CPD.TOTCONTADOR = 1;
        });
    }
    // The documents marked in the store, as "CONTROL MONTOPAG".
    static std::string marks() {
        std::string out;
        CPDALIAS.buffer().clear();
        CPDALIAS.file().set();
        while (CPDALIAS.file().next() == 0)
            if (ACP.MARCA == 1)
                out += (out.empty() ? "" : " ") + std::string(rt::clip(ACP.CONTROL.get())) + " " +
                       ACP.MONTOPAG.get().toString(2);
        return out;
    }
    static std::string handedOver() {
        return std::string(rt::clip(report::FRB.ReportFileName.str())) + " " + GLO.CONTROL.str() + " " +
               std::to_string(GLO.NUMFAC) + " monto " + GLO.MONTO.get().toString(2) + " pago " +
               GLO.TOTALPAGO.get().toString(2) + " cobrador " + GLO.CODVENCOBPAG.str() + " instr " +
               GLO.MONTOINSTRU1.get().toString(2) + " " + GLO.NUMINSTRU1.str() + " nc " + DCT.DESCRIP1.str();
    }
    static std::string left() {
        return "monto " + GLO.MONTO.get().toString(2) + " instr " + GLO.MONTOINSTRU1.get().toString(2) + " " +
               GLO.NUMINSTRU1.str() + " fac " + std::to_string(GLO.NUMFAC) + " nc " + DCT.DESCRIP1.str() + " marks " +
               marks();
    }
};

// Each kind of row hands its format the figures of its own document, whatever
// an earlier payment left: a receipt every document it paid, marked while it
// prints; a credit note the document it applies to; nothing marked after.
TEST_F(Reprint, EachRowPrintsItsOwnFiguresAndLeavesNoMark) {
    owe("FAC1", "FAC", "457", "1000", today + 5);
    owe("FAC2", "FAC", "458", "500", today - 40);
    owe("FAC3", "FAC", "459", "300", today);
    // In the list's order: each document, then the lines that pay it.
    line("P0", "PAGxFAC", "000040", "FAC1", "5", "V1", "5", "I-1");  // row 2, another receipt
    line("P1", "PAGxFAC", "000041", "FAC1", "100", "V1", "600", "I-9");
    line("N1", "N/CxFAC", "000007", "FAC2", "50", "V2", "0", "");        // row 5
    line("P2", "PAGxFAC", "000041", "FAC2", "200", "V1", "600", "I-9");  // row 6
    line("P3", "PAGxFAC", "000041", "FAC3", "300", "V1", "600", "I-9");
    std::vector<std::string> seen;
    reports::RegisterReportProcedure("Formatos_Documentos",
                                     [&seen] { seen.push_back(handedOver() + " | " + marks()); });
    struct Case {
        const char* name;
        int row;
        const char* printed;  // empty: nothing
    };
    const Case cases[] = {
        {"receipt of three invoices", 6,
         "RECIBO.rpt P2 41 monto 600.00 pago 200.00 cobrador V1 instr 600.00 I-9 nc  | FAC1 100.00 FAC2 200.00 "
         "FAC3 300.00"},
        {"another receipt of the same invoice", 2,
         "RECIBO.rpt P0 40 monto 5.00 pago 5.00 cobrador V1 instr 5.00 I-1 nc  | FAC1 5.00"},
        {"credit note", 5, "NC.rpt N1 7 monto 50.00 pago 50.00 cobrador V2 instr 0.00  nc Abono | FAC2 50.00"},
        {"invoice", 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        seen.clear();
        // What an earlier payment with other means left.
        GLO.MONTO = d("999");
        GLO.MONTOINSTRU1 = d("999");
        GLO.NUMINSTRU1 = "OLD";
        GLO.CODVENCOBPAG = "OTRO";
        ScriptDriver s;
        s.type("?GLO:CODIGO", "C1").press(ui::key::TAB).choose("?LIST:2", c.row).accept("?BUTTON37").accept("?CERRAR");
        CuentasPorCobrar();
        ASSERT_TRUE(s.ok()) << s.account();
        EXPECT_EQ(seen, *c.printed ? std::vector<std::string>{c.printed} : std::vector<std::string>{});
        if (*c.printed) {
            EXPECT_EQ(left(), "monto 0.00 instr 0.00  fac 0 nc  marks ");
        }
    }
}

// The receipt tab's reprint of the station's last receipt hands over that
// receipt's own means too.
TEST_F(Reprint, TheLastReceiptPrintsItsOwnMeans) {
    owe("FAC1", "FAC", "457", "1000", today + 5);
    line("P1", "PAGxFAC", "000041", "FAC1", "100", "V1", "100", "I-9");
    store(TEMPULTDOCUMENTO, [] {
        ULT.CODDOC = 8;
        ULT.CONTROL = "P1";
    });
    std::vector<std::string> seen;
    reports::RegisterReportProcedure("Formatos_Documentos",
                                     [&seen] { seen.push_back(handedOver() + " | " + marks()); });
    GLO.MONTOINSTRU1 = d("999");
    GLO.NUMINSTRU1 = "OLD";
    ScriptDriver s;
    s.type("?GLO:CODIGO", "C1")
        .press(ui::key::TAB)
        .chooseTab("?Tab:Pago")
        .accept("?REIMPRESIONP")
        .answer(rt::BUTTON_YES)
        .accept("?CERRAR");
    CuentasPorCobrar();
    ASSERT_TRUE(s.ok()) << s.account();
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "RECIBO.rpt P1 41 monto 100.00 pago 100.00 cobrador V1 instr 100.00 I-9 nc  | FAC1 100.00"}));
    EXPECT_EQ(marks(), "");
}

// A receipt's first instrument prints its own bank or none: never the one a
// payment keyed before left, and nothing of it is left after.
TEST_F(Reprint, AReceiptsFirstInstrumentPrintsOnlyItsOwnBank) {
    owe("FAC1", "FAC", "457", "1000", today + 5);
    line("P1", "PAGxFAC", "000041", "FAC1", "100", "V1", "100", "I-9", "B01");  // row 2
    line("P2", "PAGxFAC", "000042", "FAC1", "50", "V1", "50", "I-8", "");       // row 3, no bank
    std::vector<std::string> seen;
    reports::RegisterReportProcedure("Formatos_Documentos", [&seen] { seen.push_back(GLO.CODBANINSTRU1.str()); });
    const struct {
        int row;
        const char* bank;
    } cases[] = {{3, ""}, {2, "B01"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        seen.clear();
        GLO.CODBANINSTRU1 = "B99";  // what the payment keyed before left
        ScriptDriver s;
        s.type("?GLO:CODIGO", "C1").press(ui::key::TAB).choose("?LIST:2", c.row).accept("?BUTTON37").accept("?CERRAR");
        CuentasPorCobrar();
        ASSERT_TRUE(s.ok()) << s.account();
        EXPECT_EQ(seen, std::vector<std::string>{c.bank});
        EXPECT_EQ(GLO.CODBANINSTRU1.str(), "");
    }
}

// The user's way: two collections with different means, then the first
// reprinted from the movements in the shipped receipt. It prints its own
// means and total, not the second collection's.
TEST_F(Reprint, AReceiptReprintedAfterAnotherPaymentPrintsItsOwnMeans) {
    owe("FAC1", "FAC", "457", "1000", today + 5);
    owe("FAC2", "FAC", "458", "500", today - 40);
    shippedReceipt();
    const auto toPdf = [](ScriptDriver& s, const std::string& pdf) -> ScriptDriver& {
        return s.accept("?Target2").accept("?OK").answer(rt::BUTTON_NO).answerFile(pdf);
    };
    const auto mark = [](ScriptDriver& s, int row, const char* amount) -> ScriptDriver& {
        return s.choose("?LIST", row)
            .accept("?MODIFFAC")
            .expectWindow("PagarDetalle_Frm")
            .type("?CPD:MONTOPAG", amount)
            .accept("?OK")
            .expectWindow("CuentasPorCobrar");
    };
    const auto collect = [&](ScriptDriver& s, const char* first, const char* second, const char* instrument,
                             const char* number, const std::string& pdf) -> ScriptDriver& {
        s.chooseTab("?Tab:Pago");
        mark(s, 1, first);
        mark(s, 2, second)
            .accept("?TOTALPAG")
            .expectWindow("totalpago")
            .type("?LOC:MONTOEFE", "0")
            .type("?LOC:MONTOINSTRU1", instrument)
            .type("?LOC:NUMINSTRU1", number)
            .type("?LOC:CODTARINSTRU1", "TRF")
            .type("?LOC:CODBANINSTRU1", "B01")
            .type("?LOC:CODVEN", "V1")
            .type("?LOC:DESCRIP", "Abono")
            .accept("?OK");
        return toPdf(s, pdf).expectWindow("CuentasPorCobrar");
    };
    ScriptDriver s;
    s.type("?GLO:CODIGO", "C1").press(ui::key::TAB);
    collect(s, "30", "20", "50", "I-9", root + "/first.pdf");
    collect(s, "970", "29", "999", "OLD", root + "/second.pdf");
    // The two payments of FAC1 come before it, the first one first.
    s.chooseTab("?Tab:Movimiento")
        .choose("?LIST:2", 1)
        .inspect([](const Screen& sc) { ASSERT_EQ(sc.control("?LIST:2").rows.at(0).at(1), "000041"); })
        .accept("?BUTTON37");
    toPdf(s, root + "/reprint.pdf").expectWindow("CuentasPorCobrar").accept("?CERRAR");
    CuentasPorCobrar();
    ASSERT_TRUE(s.ok()) << s.account();
    const std::string pdf = root + "/reprint.pdf";
    const std::string text = pdfText(pdf);
    const auto lineOf = [&text](const char* label) {
        const std::size_t at = text.find(label);
        return at == std::string::npos ? std::string() : text.substr(at, text.find('\n', at) - at);
    };
    EXPECT_NE(lineOf("Número:").find("000041"), std::string::npos) << text;
    const std::string other = lineOf("Otro instrumento");
    EXPECT_NE(other.find("50.00"), std::string::npos) << text;
    EXPECT_NE(other.find("I-9"), std::string::npos) << text;
    EXPECT_EQ(text.find("999.00"), std::string::npos) << text;
    EXPECT_EQ(text.find("OLD"), std::string::npos) << text;
    EXPECT_NE(lineOf("Total recibido:").find("50.00"), std::string::npos) << text;
    EXPECT_NE(lineOf("La cantidad de:").find("Cincuenta con 00/100"), std::string::npos) << text;
    EXPECT_EQ(marks(), "");
}

}  // namespace
}  // namespace clinora::receivables::testing
