// The frame's status line after a stored sales document: it names the
// document the window stored, not what an earlier window stored there.
#include <gtest/gtest.h>

#include "platform/ui/notice.hpp"
#include "sales/tests/saving_fixture.hpp"

namespace clinora::sales::saving::testing {
namespace {

// Saves one document of each listed kind through save(draftFromThread(kind)) and compares the
// status line with the notice expected for that kind. Both tests first put an older notice there,
// so a save that wrote nothing can be told from one that wrote its own text. The second test
// checks the opposite case, where a refused save must keep the older notice.
struct NoticeCase {
    const char* name;
    DocumentKind kind;
    const char* notice;
};

class StoredNotice : public SaleStation, public ::testing::WithParamInterface<NoticeCase> {};

TEST_P(StoredNotice, NamesTheStoredDocument) {
    const NoticeCase& c = GetParam();
    ui::Notice("Cargo 000041 guardado");
    keyed("100", "0");
    // A save that fails stops the test here with its reason, before the notice is compared.
    const core::SaveResult r = save(draftFromThread(c.kind));
    ASSERT_TRUE(r.stored) << r.failure;
    EXPECT_EQ(ui::LastNotice(), c.notice);
}

TEST_F(SaleStation, ADocumentNotStoredLeavesTheStatusLineAlone) {
    ui::Notice("Cargo 000041 guardado");
    // At 999999 the invoice counter has no number left to give, which makes the save fail.
    parameters({{"NROINIFAC", "999999"}});
    keyed("100", "0");
    EXPECT_FALSE(save(draftFromThread(DocumentKind::Invoice)).stored);
    EXPECT_EQ(ui::LastNotice(), "Cargo 000041 guardado");
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, StoredNotice,
    ::testing::Values(NoticeCase{"Invoice", DocumentKind::Invoice, "Factura 000041 guardada"},
                      NoticeCase{"HeldInvoice", DocumentKind::HeldInvoice, "Factura en espera 000042 guardada"},
                      NoticeCase{"DeliveryNote", DocumentKind::DeliveryNote, "Nota de entrega 000007 guardada"},
                      NoticeCase{"Quote", DocumentKind::Quote, "Presupuesto 000041 guardado"},
                      NoticeCase{"CustomerOrder", DocumentKind::CustomerOrder, "Pedido 000005 guardado"},
                      NoticeCase{"InvoiceReturn", DocumentKind::InvoiceReturn, "Devolución 000001 guardada"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace clinora::sales::saving::testing
