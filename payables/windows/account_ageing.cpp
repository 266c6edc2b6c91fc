// The ageing tab of the supplier's account window.
#include "payables/windows/account_ageing.hpp"

#include <string>
#include <vector>

#include "core/dictionary/globals.hpp"
#include "platform/rt/date.hpp"

namespace clinora::payables::accounts {

using namespace core;

namespace {

// Each bucket's caption and its mark in the ageing.
const char* const kAgeingBuckets[7][2] = {
    {"Por Vencer :", "0"}, {"Vencido :", "V"},    {"A 30 días :", "1"},         {"A 60 días :", "2"},
    {"A 90 días :", "3"},  {"A 120 días :", "4"}, {"A mas de 120 días :", "5"},
};

}  // namespace

void AgeingTab::declare(int sheet) {
    ui::Window& w = w_;
    tab_ = w.tab("?TabSaldos", "Sa&ldos  ", sheet);
    w.prompt("?Prompt:Resumen", "-------------------- Resumen --------------------", tab_);
    summary_ = w.list("?LIST4", tab_).columns({"Saldo", "Monto"}).tip("Doble Click para mostrar documentos");
    w.control(summary_).columnPictures = {"@s30", "@n-21.2"};  // the amounts at the right
    w.prompt("?Prompt:Documentos", "-------------------- Documentos --------------------", tab_);
    list_ = w.list("?LIST5", tab_).columns({"Número", "Emisión", "Vencimiento", "Saldo"});
    w.control(list_).columnPictures = {"@s20", "@d06", "@d06", "@n-23.2"};
}

void AgeingTab::compute(const std::string& supplier) {
    ageing_ = computeAgeing(supplier, DCT.FECHAPROCESO);
    const Decimal* sums[] = {&ageing_.notDue, &ageing_.overdue, &ageing_.d30,    &ageing_.d60,
                             &ageing_.d90,    &ageing_.d120,    &ageing_.over120};
    std::vector<std::vector<std::string>> rows;
    for (int i = 0; i < 7; ++i) rows.push_back({kAgeingBuckets[i][0], shown(*sums[i], "@n-21.2b")});
    w_.setRows(summary_, rows);
    w_.setRows(list_, {});
}

void AgeingTab::showBucket() {
    const int row = w_.control(summary_).selected;
    if (row < 1 || row > 7) return;
    std::vector<std::vector<std::string>> rows;
    for (const auto& d : agedIn(ageing_, kAgeingBuckets[row - 1][1][0]))
        rows.push_back(
            {d.number, rt::formatDate(d.issued, "@d06"), rt::formatDate(d.due, "@d06"), shown(d.balance, "@n-23.2")});
    w_.setRows(list_, rows);
    if (!rows.empty()) {
        w_.setSelected(list_, 1);
        w_.select(list_);
    }
}

}  // namespace clinora::payables::accounts
