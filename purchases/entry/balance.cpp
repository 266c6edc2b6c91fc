#include "purchases/entry/balance.hpp"

#include <algorithm>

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

class BalanceWindow : public ui::WindowManager {
public:
    explicit BalanceWindow(const std::vector<OpenDocument>& docs) : WindowManager("Saldos"), docs_(docs) {
        ui::Window& w = window;
        w.props().title = "Saldo proveedor";
        w.string("?Resumen").text("---------------- Resumen ----------------");
        auto total = [&](const char* name, const char* caption, core::Dec15_2& g) {
            w.prompt(std::string("?Prompt:") + (name + 5), caption);
            w.string(name).picture("@n-19.2").use(
                ui::bindWith([&g] { return g.get().toString(2); }, [](const std::string&) { return true; }));
        };
        total("?GLO:SALDOPORVENCER", "Por Vencer :", BGLO.SALDOPORVENCER);
        total("?GLO:SALDOVENCIDO", "Vencido :", BGLO.SALDOVENCIDO);
        total("?GLO:SALDOA30", "A 30 días :", BGLO.SALDOA30);
        total("?GLO:SALDOA60", "A 60 días :", BGLO.SALDOA60);
        total("?GLO:SALDOA90", "A 90 días :", BGLO.SALDOA90);
        total("?GLO:SALDOA120", "A 120 días :", BGLO.SALDOA120);
        total("?GLO:SALDOM120", "A mas de 120 días :", BGLO.SALDOM120);
        show_ = w.option("?Mostrar", "Mostrar documentos").use(choice_);
        int n = 0;
        for (const char* caption :
             {"Por vencer", "Vencidos", "A 30 días", "A 60 días", "A 90 días", "A 120 días", "A mas de 120 días"}) {
            w.radio("?Mostrar:" + std::to_string(n), caption, show_).value(std::to_string(n));
            ++n;
        }
        w.string("?Documentos").text("-------------------- Documentos --------------------");
        list_ = w.list("?Lista").columns({"Número", "Emisión", "Vencimiento", "Saldo"});
        CancelControl = w.button("?Salir", "&Salir").isDefault();
    }

    int Init() override {
        int rc = WindowManager::Init();
        if (rc == level::Benign) fill();
        return rc;
    }

    int TakeAccepted() override {
        if (Field() == show_) {
            Update();
            fill();
            return level::Notify;
        }
        return WindowManager::TakeAccepted();
    }

private:
    // The documents of the age chosen: 0 not yet due, 1 all overdue, 2.. one age.
    void fill() {
        std::vector<std::vector<std::string>> rows;
        for (const OpenDocument& d : docs_) {
            const bool shown = choice_ == 0   ? d.age == '0'
                               : choice_ == 1 ? d.age != '0'
                                              : d.age == char('0' + choice_ - 1);
            if (!shown) continue;
            rows.push_back({d.number.substr(0, 10), rt::formatDate(d.issued, "@d06"), rt::formatDate(d.due, "@d06"),
                            rt::formatNumber(d.balance, "@n-23.2")});
        }
        window.setRows(list_, std::move(rows));
    }

    const std::vector<OpenDocument>& docs_;
    std::int64_t choice_ = 0;
    int show_ = 0, list_ = 0;
};

}  // namespace

void Saldos(const std::vector<OpenDocument>& documents) {
    BalanceWindow w(documents);
    w.Run();
}

}  // namespace clinora::purchases
