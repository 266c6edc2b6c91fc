// The bill form on a series of bills: what it refuses, what it keeps, and
// how Up and Down walk the bills in the order of their numbers.
#include <gtest/gtest.h>

#include "payables/payables.hpp"
#include "platform/rt/date.hpp"
#include "platform/rt/picture.hpp"
#include "platform/ui/keys.hpp"
#include "platform/ui/testing/script_driver.hpp"

namespace clinora::payables {
namespace {

using ui::testing::ScriptDriver;
using ui::testing::Screen;
namespace key = ui::key;

const core::Long kIssued = rt::date(3, 1, 2026);

std::vector<Bill> twelve() { return splitBills(Decimal(1200), 12, kIssued + 30, 30); }

TEST(BillForm, KeepsAnAmountAcceptedAndRefusesAnEarlyDueDateOrNothing) {
    std::vector<Bill> bills = twelve();
    ScriptDriver d;
    d.expectWindow("UpdateGiros")
        .inspect([](const Screen& s) { EXPECT_EQ(s.value("?GIR:NUMDOC"), "2/12"); })
        .type("?GIR:FECVENC", rt::formatDate(kIssued - 1, "@d06b"))
        .press(key::TAB)
        .answer(rt::BUTTON_OK)  // before the issue date: cleared
        .inspect([](const Screen& s) { EXPECT_EQ(s.focusName(), "?GIR:FECVENC"); })
        .type("?GIR:FECVENC", rt::formatDate(kIssued, "@d06b"))  // the issue date itself is allowed
        .press(key::TAB)
        .type("?GIR:MONTOBRU", "0")
        .press(key::TAB)
        .answer(rt::BUTTON_OK)  // no bill of nothing
        .type("?GIR:MONTOBRU", "150")
        .press(key::TAB);
    EXPECT_TRUE(UpdateGiros(bills, 1, kIssued));
    ASSERT_TRUE(d.ok()) << d.account();
    ASSERT_EQ(d.messages().size(), 2u);
    EXPECT_EQ(d.messages()[0].text, "La fecha de vencimiento no puede ser menor a la fecha de emisión o expedición");
    EXPECT_EQ(d.messages()[1].text, "No se permite monto de giro o letra de cambio en cero (0).");
    EXPECT_EQ(bills[1].due, kIssued);
    EXPECT_EQ(bills[1].amount, Decimal(150));
    EXPECT_EQ(sumOf(bills), Decimal(1250));
}

TEST(BillForm, UpAndDownFollowTheNumbersAsTextAndDropWhatWasTyped) {
    std::vector<Bill> bills = twelve();
    ScriptDriver d;
    d.type("?GIR:FECVENC", rt::formatDate(kIssued + 5, "@d06b"))  // typed on 1/12, never accepted
        .press(key::DOWN)
        .inspect([](const Screen& s) { EXPECT_EQ(s.value("?GIR:NUMDOC"), "10/12"); })  // "1/12" < "10/12" < "11/12"
        .press(key::UP)
        .inspect([](const Screen& s) {
            EXPECT_EQ(s.value("?GIR:NUMDOC"), "1/12");
            EXPECT_EQ(s.value("?GIR:FECVENC"), rt::formatDate(kIssued + 30, "@d06b"));
        })
        .press(key::UP);  // nothing before the first: the form closes
    EXPECT_FALSE(UpdateGiros(bills, 0, kIssued));
    ASSERT_TRUE(d.ok()) << d.account();
    EXPECT_EQ(bills, twelve());
}

}  // namespace
}  // namespace clinora::payables
