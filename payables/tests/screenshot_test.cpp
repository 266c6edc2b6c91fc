// The payables windows shown by the Qt view on the offscreen 1366x768
// screen: each must pass the layout check; its picture is saved for review.

#include <QHeaderView>
#include <QMouseEvent>
#include <QTreeWidget>

#include <algorithm>
#include <functional>

#include "payables/payables.hpp"
#include "payables/schedule/schedule.hpp"
#include "payables/tests/payables_fixture.hpp"
#include "platform/qtview/tests/window_shots.hpp"
#include "platform/ui/keys.hpp"

namespace clinora::payables::testing {
namespace {

class Screenshot : public PayablesStation {
protected:
    void SetUp() override {
        PayablesStation::SetUp();
        writeSuite("IVAA=16\nIVAB=8\nIVAC=0\n");
        GLO.RUTAPROG = program;
        invoice = storeDocument("FAC", "F-7", "1160", "1160");
        // The mark needs the control number `storeDocument` returned. The globals after it repeat
        // the same case: a base of 1,000 plus 16 % is 1,160, the amount marked and the total to
        // pay.
        ASSERT_EQ(markDocument(invoice, amount("1160")), 0);
        GLO.TOTALPAGO = amount("1160");
        PGLO.BASEIMPONIBLE = amount("1000");
        PGLO.DocumentTaxBase = amount("1000");
    }
    void TearDown() override {
        GLO.RUTAPROG = "";
        PayablesStation::TearDown();
    }
    std::string invoice;

    // Shows the window of `procedure` that `run` opens, after `act`, as the picture `name`.
    void shows(const std::string& procedure, const std::function<void()>& run, const std::string& name,
               qtview::testing::ShotAct act = {}) {
        qtview::testing::showChecked(procedure,
                                     [&] {
                                         // Constructed inside the callable, so it belongs to the
                                         // thread that runs the window and lives until the
                                         // procedure returns.
                                         core::DataThread data;
                                         run();
                                     },
                                     {{name, act}});
    }
};

TEST_F(Screenshot, TheOlderPaymentAndDebitNoteWindows) {
    GLO.MOVIMIENTO = 0;
    PGLO.CONTARPAG = 1;
    shows(
        "X_totalpagoCxPANTERIOR", [] { X_totalpagoCxPANTERIOR(); }, "x_totalpagocxpanterior");
    GLO.MOVIMIENTO = 1;
    // The payment count of the first window is cleared, so that only the debit-note count
    // describes what is marked.
    PGLO.CONTARPAG = 0;
    PGLO.CONTARNC = 1;
    shows("X_totalpagoCxPconNotaDebitoANTERIOR", X_totalpagoCxPconNotaDebitoANTERIOR,
          "x_totalpagocxpconnotadebitoanterior");
}

TEST_F(Screenshot, TheOneDocumentPaymentWithEveryWithholdingGroup) {
    otherWithholdingRights(1, 1);
    // The one-document window takes the invoice to pay from this global, so it must be set before
    // the window opens.
    PGLO.DocumentToPayControl = invoice;
    shows(
        "totalpagoCxP_UNO", [] { totalpagoCxP_UNO(); }, "totalpagocxp_uno");
    shows(
        "totalpagoCxPconNotaDebito", [] { totalpagoCxPconNotaDebito(); }, "totalpagocxpconnotadebito");
}

// The account window with supplier P001 typed into its code and taken.
void supplierTyped(int w, const std::function<int(const char*)>& id) {
    ui::Input in;
    in.kind = ui::Input::Kind::Type;
    in.control = id("?GLO:CODIGO");
    in.text = "P001";
    qtview::testing::sendAsUser(w, in);
    // Typing only fills the entry; Tab leaves it, which makes the account load the supplier.
    ui::Input tab;
    tab.kind = ui::Input::Kind::Key;
    tab.key = ui::key::TAB;
    qtview::testing::sendAsUser(w, tab);
}

TEST_F(Screenshot, TheAccountAndItsSecondCurrencyTotals) {
    shows(
        "CuentasporPagar", [] { CuentasporPagar(); }, "cuentasporpagar_movimiento", supplierTyped);
    DCT.NOMBREMONEDA = "Dólares";
    PGLO.TOTREBC = amount("-1.16");
    shows("Saldos_CXP_BC", Saldos_CXP_BC, "saldos_cxp_bc");
    // The dictionary globals outlive the test, so the currency name is emptied again for the tests
    // that follow.
    DCT.NOMBREMONEDA = "";
}

// The payment and debit-note tabs with their lists and "&Buscar:" entries.
TEST_F(Screenshot, ThePaymentAndDebitNoteTabs) {
    // Without these rights the two tabs stay hidden even with a supplier loaded, and the clicks
    // below would have nothing to reach.
    DCT.ACTPAGCXP = DCT.ACTNCCXP = 1;
    const auto tab = [](const char* name) {
        return [name](int w, const std::function<int(const char*)>& id) {
            ui::Input in;
            in.kind = ui::Input::Kind::Click;
            in.control = id(name);
            qtview::testing::sendAsUser(w, in);
        };
    };
    // The supplier is typed in the first act only; both tab pictures rely on it being loaded
    // already.
    qtview::testing::showChecked("CuentasporPagar",
                                 [] {
                                     core::DataThread data;
                                     CuentasporPagar();
                                 },
                                 {{"cuentasporpagar_cargada_pagos", supplierTyped},
                                  {"cuentasporpagar_pago", tab("?TabPago")},
                                  {"cuentasporpagar_nota_debito", tab("?TabNotaDebito")}});
    DCT.ACTPAGCXP = DCT.ACTNCCXP = 0;
}

// A double click on the right-hand border of a heading of the account's
// movements fits that column to its widest entry, the heading included.
TEST_F(Screenshot, ADoubleClickOnAHeadingBorderOfTheMovementsFitsTheColumn) {
    const auto loaded = supplierTyped;
    const auto fitted = [](int w, const std::function<int(const char*)>& id) {
        QTreeWidget* list = nullptr;
        // The act knows only the window's id, so the view is searched for among the top-level
        // widgets; the cast gives null for other kinds of widget and they are passed over.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* v = dynamic_cast<qtview::WindowView*>(top); v && v->windowId() == w)
                list = qobject_cast<QTreeWidget*>(v->controlWidget(id("?Browse:1")));
        // A failed ASSERT returns from this lambda only, which keeps the lines below from using a
        // null list.
        ASSERT_NE(list, nullptr);
        ASSERT_GT(list->topLevelItemCount(), 0);
        QHeaderView* h = list->header();
        // Hidden sections have no border to click, so the first visible column is used; the loop
        // stops at the last column at the latest.
        int column = 0;
        while (column + 1 < h->count() && h->isSectionHidden(column)) ++column;
        // Deliberately wider than the entries need, so that the final check against 400 shows the
        // column really shrank.
        list->setColumnWidth(column, 400);
        // The last pixel inside the section: one starting at 0 and 400 wide ends at x = 399,
        // within reach of the resize handle.
        const QPoint border(h->sectionViewportPosition(column) + 399, h->height() / 2);
        QMouseEvent twice(QEvent::MouseButtonDblClick, QPointF(border), QPointF(h->viewport()->mapToGlobal(border)),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(h->viewport(), &twice);
        // The heading and the cells are measured each with its own font, as the two may differ.
        int widest = h->fontMetrics().horizontalAdvance(list->headerItem()->text(column));
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            widest = std::max(widest, list->fontMetrics().horizontalAdvance(list->topLevelItem(i)->text(column)));
        // At least the widest text, not equal to it, since a fitted column also includes margins.
        EXPECT_GE(list->columnWidth(column), widest);
        EXPECT_LT(list->columnWidth(column), 400);
    };
    qtview::testing::showChecked("CuentasporPagar",
                                 [] {
                                     core::DataThread data;
                                     CuentasporPagar();
                                 },
                                 {{"cuentasporpagar_cargada", loaded}, {"cuentasporpagar_ajustada", fitted}});
}

// The scheduler's amounts line up at the right, as every list's amounts.
TEST_F(Screenshot, TheSchedulersAmountsSitAtTheRight) {
    ScheduleChoice c;
    c.tipreg = 0;
    // The work list is rebuilt before the window opens, because the alignment check needs at least
    // one row; `tipreg` 0 selects the suppliers' side.
    ASSERT_EQ(rebuildSchedule(c), 0);
    const auto aligned = [](int w, const std::function<int(const char*)>& id) {
        QTreeWidget* list = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* v = dynamic_cast<qtview::WindowView*>(top); v && v->windowId() == w)
                list = qobject_cast<QTreeWidget*>(v->controlWidget(id("?LIST")));
        ASSERT_NE(list, nullptr);
        ASSERT_GT(list->topLevelItemCount(), 0);
        // Qt counts columns from 0, so 7 is the balance that a heading click addresses as column
        // 8.
        for (int column : {6, 7, 8}) {
            EXPECT_TRUE(list->topLevelItem(0)->textAlignment(column) & Qt::AlignRight) << column;
            EXPECT_TRUE(list->headerItem()->textAlignment(column) & Qt::AlignRight) << column;
        }
        // A text column as the counter-check: aligning everything to the right would fail here.
        EXPECT_FALSE(list->topLevelItem(0)->textAlignment(1) & Qt::AlignRight);
    };
    shows(
        "Programador_de_Pagos",
        [] {
            runSchedule({"Programador_de_Pagos", "Programador de pagos", "Total a Pagar:", "ProgramadorCxp_Frm",
                         "Monto abono:", ""},
                        0);
        },
        "programador_de_pagos", aligned);
}

// The account's lists built from headings alone: each amount column, its
// heading and its cells, at the right, one row per list.
TEST_F(Screenshot, TheAccountsListsPutTheirAmountsAtTheRight) {
    using qtview::testing::clicked;
    // A double click on the first ageing row, which lists that row's documents in `?LIST5`.
    ui::Input twice;
    twice.kind = ui::Input::Kind::Choose;
    twice.row = 1;
    twice.key = ui::key::MOUSE_LEFT2;
    struct Row {
        const char* picture;
        const char* list;
        int column;
        std::vector<std::pair<const char*, ui::Input>> reach;  // the inputs that fill it
    };
    // The order matters: the first row opens the balances tab, where the second finds `?LIST4` to
    // double-click.
    const std::vector<Row> rows = {
        {"saldos", "?LIST4", 1, {{"?TabSaldos", clicked()}}},
        {"saldos_documentos", "?LIST5", 3, {{"?LIST4", twice}}},
    };
    std::vector<std::pair<std::string, qtview::testing::ShotAct>> pictures{{"cuentasporpagar_listas", supplierTyped}};
    for (const Row& r : rows) {
        pictures.emplace_back(std::string("cuentasporpagar_") + r.picture, [reach = r.reach](int w, const auto& id) {
            qtview::testing::sendAllAsUser(w, id, reach);
        });
        // The alignment check is an act of its own after the one that fills the list, so it finds
        // rows to examine. With the opening picture, two lists make 1 + 2 × 2 = 5 pictures.
        pictures.emplace_back(std::string("cuentasporpagar_") + r.picture + "_montos",
                              qtview::testing::amountsAtTheRight(r.list, r.column));
    }
    qtview::testing::showChecked(
        "CuentasporPagar",
        [] {
            core::DataThread data;
            CuentasporPagar();
        },
        pictures);
}

}  // namespace
}  // namespace clinora::payables::testing
