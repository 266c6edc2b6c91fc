#include "purchases/entry/balance.hpp"

#include <algorithm>
#include <array>

#include "core/dictionary/files/cpdocuml.hpp"
#include "core/shared/ageing.hpp"
#include "platform/rt/picture.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/window_manager.hpp"
#include "purchases/globals.hpp"

namespace clinora::purchases {

using core::CPD;
namespace level = ui::level;

std::vector<OpenDocument> supplierAgeing(const std::string& supplier, std::int32_t today) {
    for (core::Dec15_2* t : {&BGLO.SALDOPORVENCER, &BGLO.SALDOVENCIDO, &BGLO.SALDOA30, &BGLO.SALDOA60, &BGLO.SALDOA90,
                             &BGLO.SALDOA120, &BGLO.SALDOM120})
        *t = rt::Decimal();
    std::vector<OpenDocument> out;
    data::RecordFile& h = core::CPDOCUML.file();
    const bool opened = !h.isOpen();
    if (opened && h.openOrCreate()) return out;
    data::Record keep(h.buffer().def());
    keep.copyFrom(h.buffer());
    h.buffer().clear();
    CPD.TIPREG = 0;
    CPD.CODIGO = supplier;
    if (h.setKeyFrom(CPD.KEYCPD02) == 0)
        while (h.next() == 0 && CPD.TIPREG == 0 && CPD.CODIGO.get() == supplier) {
            const std::string type(rt::clip(CPD.TIPTRAN.get()));
            const rt::Decimal balance = CPD.MONTOSAL.get();
            if ((type != "FAC" && type != "N/D" && type != "GIRO") || balance.isZero()) continue;
            OpenDocument d{std::string(rt::clip(CPD.NUMREF.get())), CPD.FECEMIS, CPD.FECVENC, balance, '0'};
            const std::int32_t late = today - d.due;
            if (late <= 0) {
                BGLO.SALDOPORVENCER = BGLO.SALDOPORVENCER.get() + balance;
            } else {
                const int band = core::ageBand(late);
                core::Dec15_2* const sums[] = {&BGLO.SALDOA30, &BGLO.SALDOA60, &BGLO.SALDOA90, &BGLO.SALDOA120,
                                               &BGLO.SALDOM120};
                core::Dec15_2& bucket = *sums[band - 1];
                d.age = char('0' + band);
                bucket = bucket.get() + balance;
                BGLO.SALDOVENCIDO = BGLO.SALDOVENCIDO.get() + balance;
            }
            out.push_back(d);
        }
    h.buffer().copyFrom(keep);
    if (opened) h.close();
    std::stable_sort(out.begin(), out.end(),
                     [](const OpenDocument& a, const OpenDocument& b) { return a.age < b.age; });
    return out;
}

namespace {

// The seven totals: caption, tip and the ages whose documents each lists
// ('*' every overdue age).
struct AgeTotal {
    const char* caption;
    core::Dec15_2* total;
    const char* tip;
    char age;
};

// The totals are buttons showing their value: a click, or the double click
// their tips ask for, lists the documents behind one.
class BalanceWindow : public ui::WindowManager {
public:
    explicit BalanceWindow(const std::vector<OpenDocument>& docs) : WindowManager("Saldos"), docs_(docs) {
        ui::Window& w = window;
        w.props().title = "Saldo proveedor";
        w.string("?Resumen").text("---------------- Resumen ----------------");
        const int group = w.group("?Saldos", "");
        for (std::size_t i = 0; i < totals_.size(); ++i) {
            const AgeTotal& t = totals_[i];
            w.prompt("?Prompt:Saldo" + std::to_string(i + 1), t.caption, group);
            const std::string shown(rt::trim(rt::formatNumber(t.total->get(), "@n-21.2b")));
            buttons_[i] = w.button("?Saldo" + std::to_string(i + 1), shown, group).flat().tip(t.tip);
        }
        w.string("?Documentos").text("-------------------- Documentos --------------------");
        list_ = w.list("?Lista").columns({"Número", "Emisión", "Vencimiento", "Saldo"});
        w.control(list_).columnPictures = {"@s10", "@d06", "@d06", "@n-23.2"};  // the amounts at the right
        CancelControl = w.button("?Salir", "&Salir").isDefault();
    }

    int TakeAccepted() override {
        for (std::size_t i = 0; i < buttons_.size(); ++i)
            if (Field() == buttons_[i]) {
                show(totals_[i].age);
                return level::Notify;
            }
        return WindowManager::TakeAccepted();
    }

private:
    // The documents of the age clicked, in the order they came.
    void show(char age) {
        std::vector<std::vector<std::string>> rows;
        for (const OpenDocument& d : docs_) {
            if (age == '*' ? d.age == '0' : d.age != age) continue;
            rows.push_back({d.number.substr(0, 10), rt::formatDate(d.issued, "@d06"), rt::formatDate(d.due, "@d06"),
                            rt::formatNumber(d.balance, "@n-23.2")});
        }
        const bool any = !rows.empty();
        window.setRows(list_, std::move(rows));
        if (any) window.setSelected(list_, 1);
    }

    const std::vector<OpenDocument>& docs_;
    const std::array<AgeTotal, 7> totals_{{
        {"Por Vencer :", &BGLO.SALDOPORVENCER, "Doble Click para mostrar documentos por Vencer", '0'},
        {"Vencido :", &BGLO.SALDOVENCIDO, "Doble Click para mostrar documentos Vencidos", '*'},
        {"A 30 días :", &BGLO.SALDOA30, "Doble Click para mostrar documentos a 30 días", '1'},
        {"A 60 días :", &BGLO.SALDOA60, "Doble Click para mostrar documentos a 60 días", '2'},
        {"A 90 días :", &BGLO.SALDOA90, "Doble Click para mostrar documentos a 90 días", '3'},
        {"A 120 días :", &BGLO.SALDOA120, "Doble Click para mostrar documentos a 120 días", '4'},
        {"A mas de 120 días :", &BGLO.SALDOM120, "Doble Click para mostrar documentos a mas de 120 días", '5'},
    }};
    std::array<int, 7> buttons_{};
    int list_ = 0;
};

}  // namespace

void Saldos(const std::vector<OpenDocument>& documents) {
    BalanceWindow w(documents);
    w.Run();
}

}  // namespace clinora::purchases
