// The customer's open balance by age, with the documents behind each amount,
// and the summary of the invoice just saved.
#include <array>

#include "core/dictionary/files/cpdocuml.hpp"
#include "platform/rt/picture.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/message.hpp"
#include "platform/ui/window_manager.hpp"
#include "receivables/account/account.hpp"
#include "sales/pickers/pickers.hpp"
#include "sales/pickers/support.hpp"

namespace clinora::sales {

using core::ACP;
using core::DCT;
using core::GLO;

namespace {

// The bucket of a document d days past its due date: the account's ageing.
char bucketOf(std::int64_t d) { return receivables::ageBucketOfDays(d); }

// Invoices, debit notes and drafts count towards the balance; other types are left out. The
// comparison is exact, so the caller must clip trailing blanks from the type first.
bool counted(const std::string& type) { return type == "FAC" || type == "N/D" || type == "GIRO"; }

// The seven amounts of the window: caption, global, tip, and which buckets
// each lists ("*": any overdue one).
struct Amount {
    const char* caption;
    // A member pointer, so the same table serves to reset the amounts, to add to them and to show
    // them.
    core::Dec15_2 SalesGlobals::*global;
    const char* tip;
    char bucket;
};

// The order matters: the age buckets '1' to '5' must stand at indexes 2 to 6, because
// prepareBalances finds an amount's row from its bucket digit.
const std::array<Amount, 7> kAmounts{{
    {"Por Vencer :", &SalesGlobals::SALDOPORVENCER, "Doble Click para mostrar documentos por Vencer", '0'},
    {"Vencido :", &SalesGlobals::SALDOVENCIDO, "Doble Click para mostrar documentos Vencidos", '*'},
    {"A 30 días :", &SalesGlobals::SALDOA30, "Doble Click para mostrar documentos a 30 días", '1'},
    {"A 60 días :", &SalesGlobals::SALDOA60, "Doble Click para mostrar documentos a 60 días", '2'},
    {"A 90 días :", &SalesGlobals::SALDOA90, "Doble Click para mostrar documentos a 90 días", '3'},
    {"A 120 días :", &SalesGlobals::SALDOA120, "Doble Click para mostrar documentos a 120 días", '4'},
    {"A mas de 120 días :", &SalesGlobals::SALDOM120, "Doble Click para mostrar documentos a mas de 120 días", '5'},
}};

constexpr const char* kAmountPicture = "@n-15.2b";

// The amounts are buttons showing their value: a click (or a double click,
// as the tips say) lists the documents behind it.
class BalancesWindow : public ui::WindowManager {
public:
    // The amounts are formatted once, as button texts, when the window is built. They must
    // therefore be prepared beforehand; a later change in SGLO does not reach an open window.
    BalancesWindow() : WindowManager("Saldos") {
        ui::Window& w = window;
        w.props().title = "Saldos cliente";
        w.prompt("?Prompt:Titulo", "Saldos del Cliente");
        w.prompt("?Prompt:Resumen", "---------------- Resumen ----------------");
        const int amounts = w.group("?Montos", "");
        for (std::size_t i = 0; i < kAmounts.size(); ++i) {
            const Amount& a = kAmounts[i];
            w.prompt("?Prompt:Monto" + std::to_string(i + 1), a.caption, amounts);
            const std::string value(rt::trim(rt::formatNumber(SGLO.*a.global, kAmountPicture)));
            buttons_[i] = w.button("?Monto" + std::to_string(i + 1), value, amounts).flat().tip(a.tip);
        }
        w.prompt("?Prompt:Documentos", "-------------------- Documentos --------------------");
        // Stays hidden until an amount with documents behind it is clicked.
        list_ = w.list("?Documentos").columns({"Número", "Emisión", "Vencimiento", "Saldo"}).hidden();
        w.control(list_).columnPictures = {"@s20", "@d06", "@d06", "@n-15.2"};  // the amounts at the right
        CancelControl = w.button("?Salir", "&Salir");
    }

    // The position of the clicked button gives the row of kAmounts, and so the bucket to list.
    // Other controls go to the base.
    int TakeAccepted() override {
        for (std::size_t i = 0; i < buttons_.size(); ++i)
            if (Field() == buttons_[i]) {
                ShowDocuments(kAmounts[i].bucket);
                return ui::level::Notify;
            }
        return WindowManager::TakeAccepted();
    }

private:
    // BalanceListQueue: the documents of the bucket, in the order prepared.
    void ShowDocuments(char bucket) {
        // Filters the prepared queue without reading the file again. An empty flag is taken as
        // '0', not yet due. With documents flagged 0, 1 and 3, bucket '*' lists the last two and
        // bucket '1' only the second.
        std::vector<std::vector<std::string>> rows;
        for (const BalanceDocument& d : SGLO.BalanceDocumentQueue) {
            const char flag = d.FLAG.empty() ? '0' : d.FLAG[0];
            if (bucket == '*' ? flag == '0' : flag != bucket) continue;
            rows.push_back({d.NUMERO.str(), rt::formatDate(d.FECEMIS, "@d06"), rt::formatDate(d.FECVENC, "@d06"),
                            std::string(rt::trim(rt::formatNumber(d.MONTOSAL, "@n-15.2")))});
        }
        window.setRows(list_, rows);
        // A bucket with no documents hides the list again, so the rows of an earlier click do not
        // stay on view under another amount.
        window.setVisible(list_, !rows.empty());
        if (!rows.empty()) {
            window.setSelected(list_, 1);
            Select(list_);
        }
    }

    std::array<int, 7> buttons_{};
    int list_ = 0;
};

// Shows three totals that are already in SGLO; nothing is calculated here. Each is read through a
// function, so the window takes the current value when it draws.
class SummaryWindow : public ui::WindowManager {
public:
    SummaryWindow() : WindowManager("MuestraResumen") {
        ui::Window& w = window;
        w.props().title = "Resumen ";
        const int frame = w.group("?Marco", "");
        w.prompt("?Prompt:Total", "Total Venta:", frame);
        w.string("?GLO:TOTALFACTURA", frame).picture("@n-17.2").use(shows([] {
            return SGLO.TOTALFACTURA.get().toString();
        }));
        w.prompt("?Prompt:Pagado", "Monto Pagado:", frame);
        w.string("?GLO:TOTALPAGOFACTURA", frame).picture("@n-17.2").use(shows([] {
            return SGLO.TOTALPAGOFACTURA.get().toString();
        }));
        w.prompt("?Prompt:Cambio", "Cambio:", frame);
        w.string("?GLO:TOTALCAMBIO", frame).picture("@n-17.2").use(shows([] {
            return SGLO.TOTALCAMBIO.get().toString();
        }));
        CancelControl = w.button("?Salir", "&Salir");
    }
};

}  // namespace

namespace {

// Clears the seven amounts and the queue, then fills both in one pass over the customer's
// documents. Without the reset, a second customer's figures would be added to the first one's.
void prepareBalances(const std::string& customer) {
    const rt::Decimal zero;
    for (const Amount& a : kAmounts) SGLO.*a.global = zero;
    SGLO.BalanceDocumentQueue.free();
    core::CPDALIAS.access().Open();
    data::RecordFile& f = core::CPDALIAS.file();
    core::CPDALIAS.buffer().clear();
    // The customer's part of the key is set and the remaining fields are left at their lowest
    // values, so reading starts at the customer's first document.
    ACP.TIPREG = 1;
    ACP.CODIGO = customer;
    ACP.CONTROLDOC = "";
    ACP.CONTROL = "";
    ACP.FECEMIS = 0;
    if (f.setKeyFrom(ACP.KEYCPD02) == 0) {
        while (f.next() == 0) {
            // The records come in key order, so the first one of another type or customer ends the
            // customer's documents.
            if (ACP.TIPREG != 1 || ACP.CODIGO.get() != customer) break;
            const rt::Decimal balance = ACP.MONTOSAL.get();
            // Only settled documents are dropped by the balance test; a negative balance is kept
            // and lowers its amount.
            if (!counted(std::string(rt::clip(ACP.TIPTRAN.get()))) || balance.isZero()) continue;
            // Days are counted from the due date to the process date, not to the computer's clock:
            // a due date 45 days before the process date gives 45, and one still ahead gives a
            // negative number.
            const char bucket = bucketOf(std::int64_t(DCT.FECHAPROCESO) - std::int64_t(ACP.FECVENC.get()));
            if (bucket == '0') {
                SGLO.SALDOPORVENCER = SGLO.SALDOPORVENCER.get() + balance;
            } else {
                SGLO.SALDOVENCIDO = SGLO.SALDOVENCIDO.get() + balance;
                // An overdue document is added twice, to the overdue total and to its age. Bucket
                // '1' gives index 2, the 30 days, and '5' gives index 6, over 120 days. The whole
                // debt is thus the first two amounts, not the sum of all seven.
                core::Dec15_2& age = SGLO.*kAmounts[std::size_t(bucket - '0') + 1].global;
                age = age.get() + balance;
            }
            BalanceDocument d;
            d.NUMERO = ACP.NUMREF.get();
            d.FECEMIS = ACP.FECEMIS.get();
            d.FECVENC = ACP.FECVENC.get();
            d.MONTOSAL = balance;
            d.FLAG = std::string(1, bucket);
            SGLO.BalanceDocumentQueue.add(std::move(d));
        }
    }
    core::CPDALIAS.access().Close();
    // Puts the documents in bucket order, so the list of all overdue ones runs from the most
    // recent age to the oldest.
    SGLO.BalanceDocumentQueue.sort(rt::QueueOrder<BalanceDocument>().asc(&BalanceDocument::FLAG));
}

}  // namespace

// Prepares the figures of the customer in GLO.CODIGO without opening a window.
void prepararSaldos() { prepareBalances(GLO.CODIGO.str()); }

// Shows whatever was prepared last, so one of the preparing routines has to run first.
void Saldos() {
    BalancesWindow w;
    w.Run();
}

// A blank code gets a warning and false, and the amounts of the previous customer stay as they
// were. True means the window was shown, even if every amount is zero.
bool customerBalances(const std::string& customer) {
    if (rt::clip(customer).empty()) {
        ui::Warn("No ha indicado el código del Cliente.");
        return false;
    }
    prepareBalances(customer);
    Saldos();
    return true;
}

bool SaldosCliente() { return customerBalances(GLO.CODIGO.str()); }

void MuestraResumen() {
    SummaryWindow w;
    w.Run();
}

}  // namespace clinora::sales
