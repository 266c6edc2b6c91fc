// The ageing tab of the supplier's account window.
#include "payables/windows/account_ageing.hpp"

#include <string>
#include <vector>

#include "core/dictionary/globals.hpp"
#include "platform/rt/date.hpp"

namespace clinora::payables::accounts {

using namespace core;

namespace {

// Each bucket's caption, its mark in the ageing and the tip on its amount.
const char* const kAgeingBuckets[7][3] = {
    {"Por Vencer :", "0", "Doble Click para mostrar documentos por Vencer"},
    {"Vencido :", "V", "Doble Click para mostrar documentos Vencidos"},
    {"A 30 días :", "1", "Doble Click para mostrar documentos a 30 días"},
    {"A 60 días :", "2", "Doble Click para mostrar documentos a 60 días"},
    {"A 90 días :", "3", "Doble Click para mostrar documentos a 90 días"},
    {"A 120 días :", "4", "Doble Click para mostrar documentos a 120 días"},
    {"A mas de 120 días :", "5", "Doble Click para mostrar documentos a mas de 120 días"},
};

}  // namespace

void AgeingTab::declare(int sheet) {
    ui::Window& w = w_;
    tab_ = w.tab("?TabSaldos", "Sa&ldos  ", sheet);
    w.prompt("?Prompt:Resumen", "-------------------- Resumen --------------------", tab_);
    // Each amount carries its bucket's tip (the "P" field behind it), the amounts at the right.
    summary_ = w.list("?LIST4", tab_).picture("120L(2)~Saldo~@s30@90R(2)P~Monto~@n-21.2@");
    w.prompt("?Prompt:Documentos", "-------------------- Documentos --------------------", tab_);
    list_ = w.list("?LIST5", tab_).columns({"Número", "Emisión", "Vencimiento", "Saldo"});
    w.control(list_).columnPictures = {"@s20", "@d06", "@d06", "@n-23.2"};
}

// Keeps the result in ageing_, which showBucket() reads later, so a bucket opens without the
// ageing being worked out again. It has to run for the supplier before showBucket() has anything
// of that supplier to list.
void AgeingTab::compute(const std::string& supplier) {
    ageing_ = computeAgeing(supplier, DCT.FECHAPROCESO);
    // These pointers stand in the same order as kAgeingBuckets, because one index picks both the
    // caption and the sum: index 2 pairs "A 30 días :" with d30. A bucket moved or added in one
    // place has to be moved or added in the other.
    const Decimal* sums[] = {&ageing_.notDue, &ageing_.overdue, &ageing_.d30,    &ageing_.d60,
                             &ageing_.d90,    &ageing_.d120,    &ageing_.over120};
    std::vector<std::vector<std::string>> rows;
    for (int i = 0; i < 7; ++i)
        rows.push_back({kAgeingBuckets[i][0], shown(*sums[i], "@n-21.2b"), kAgeingBuckets[i][2]});
    w_.setRows(summary_, rows);
    // Documents listed for an earlier bucket would otherwise stay beside the new sums.
    w_.setRows(list_, {});
}

void AgeingTab::showBucket() {
    const int row = w_.control(summary_).selected;
    // Rows count from 1, so the table is read at row - 1: row 3 is entry 2, whose mark '1' picks
    // the documents at 30 days. A row outside 1 to 7 leaves the list as it was.
    if (row < 1 || row > 7) return;
    std::vector<std::vector<std::string>> rows;
    for (const auto& d : agedIn(ageing_, kAgeingBuckets[row - 1][1][0]))
        rows.push_back(
            {d.number, rt::formatDate(d.issued, "@d06"), rt::formatDate(d.due, "@d06"), shown(d.balance, "@n-23.2")});
    w_.setRows(list_, rows);
    // An empty bucket still empties the list, but the focus stays where it is.
    if (!rows.empty()) {
        w_.setSelected(list_, 1);
        w_.select(list_);
    }
}

}  // namespace clinora::payables::accounts
