// The bank lists that step to a row when a key is typed on them: from a
// row, to the first row whose locator field starts with the key.
#include "banks/banks.hpp"
#include "banks/tests/bank_fixture.hpp"
#include "core/dictionary/files/cpdocuml.hpp"
#include "platform/ui/keys.hpp"

#include <functional>

namespace clinora::banks::testing {
namespace {

namespace key = ui::key;

class BankLocators : public Bank {
protected:
    // Lines 1, 3 and 5 of movement `control`.
    static void lines(const char* control) {
        for (int n : {1, 3, 5})
            store(core::CONBANCO, [=] {
                CON.CONTROL = control;
                CON.NUMLIN = n;
                CON.CUENTACON = "1.1.0" + std::to_string(n);
            });
    }
    // Movements D1 to D3 reconciled at the end of January, with its month.
    void reconciledJanuary() {
        store(core::SALDOBANCOS, [] {
            SAB.CODIGO = "B01";
            SAB.FECHACON = rt::date(1, 31, 2024);
            SAB.MESCON = 1;
            SAB.ANIOCON = 2024;
        });
        for (const char* control : {"D1", "D2", "D3"}) {
            storeMovement(control, "DP", rt::date(1, 3, 2024), "10", "0");
            data::RecordFile& f = core::MOVBANCO.file();
            f.openOrCreate();
            MOV.CONTROL = control;
            ASSERT_EQ(f.get(MOV.KEYMOV01), 0);
            MOV.FECHACON = rt::date(1, 31, 2024);
            ASSERT_EQ(f.put(), 0);
            f.close();
        }
    }
    // Pending cheque payments to suppliers A1, B1 and C1.
    static void pendingPayments() {
        int n = 0;
        for (const char* supplier : {"A1", "B1", "C1"})
            store(core::CPDOCUML, [supplier, n = ++n] {
                core::CPD.CONTROL = "P" + std::to_string(n);
                core::CPD.TIPREG = 0;
                core::CPD.CODIGO = supplier;
                core::CPD.TIPTRAN = "PAGxFAC";
                core::CPD.NUMREF = "F-" + std::to_string(n);
                core::CPD.ACTBANCO = 1;
            });
    }
};

TEST_F(BankLocators, ATypedKeyStepsToTheFirstRowItStarts) {
    const struct Row {
        const char* window;
        std::function<void()> open;  // with its records stored and its buffers set
        const char* list;
        int from;  // the row highlighted before the key
        int key;
        int expected;
    } rows[] = {
        // The movement's lines by their number.
        {"VerMovBanco_Frm",
         [] {
             ui::GlobalRequest = ui::ChangeRecord;
             VerMovBanco_Frm();
         },
         "?List", 1, '5', 3},
        // The month's movements by their reconciliation date.
        {"SaldosBancos_Brw", [] { SaldosBancos_Brw(); }, "?List:Movimientos", 3, '1', 1},
        // The pending payments by their supplier.
        {"MuestraCompras_Brw", [] { MuestraCompras_Brw(); }, "?Browse:1", 1, 'C', 3},
    };
    lines("M1");
    storeMovement("M1", "CH", rt::date(3, 1, 2024), "0", "100");
    reconciledJanuary();
    pendingPayments();
    core::GLO.TIPREG = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.window);
        readBank("B01");
        ASSERT_TRUE(readMovement("M1"));
        ScriptDriver d;
        d.expectWindow(r.window).focus(r.list);
        for (int n = 1; n < r.from; ++n) d.press(key::DOWN);
        d.inspect([&](const Screen& s) { ASSERT_EQ(s.control(r.list).selected, r.from); })
            .press(r.key)
            .inspect([&](const Screen& s) { EXPECT_EQ(s.control(r.list).selected, r.expected); })
            .accept("?Close");
        r.open();
        EXPECT_TRUE(d.ok()) << d.account();
        ui::GlobalRequest = 0;
    }
}

}  // namespace
}  // namespace clinora::banks::testing
