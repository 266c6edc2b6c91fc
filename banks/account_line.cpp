// The accounting line of the bank movement form ("Movimiento"): the shared
// line with the card type of a deposit of point-of-sale card payments, whose
// commission the movement's first line takes off the open difference. Each
// opening adds one line, so after the bank's line 1 come 3, 5, 7...
#include "banks/banks.hpp"
#include "core/dictionary/files/beneficiarios.hpp"
#include "core/dictionary/files/centroscostos.hpp"
#include "core/dictionary/files/conbanco.hpp"
#include "core/dictionary/files/cuentas.hpp"
#include "core/dictionary/files/tipostar.hpp"
#include "core/forms/banks/account_line_form.hpp"
#include "core/forms/banks/bank_list.hpp"
#include "core/forms/banks/banks.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/form.hpp"

namespace clinora::banks {

namespace {

using core::TAR;
using T = core::TIPOSTAR_Record::F;

class BankLineForm final : public core::banks::AccountLineFormBase {
public:
    int cardGroup, card, cardLookup;
    std::string cardCode;

    BankLineForm() : AccountLineFormBase({"Act_Cuentas", "Movimiento", core::SelectCuentas, false, true, true}) {
        ui::Window& w = window;
        declareAccount(w);
        cardGroup = w.group("?Group:Tarjeta", "").hidden();
        w.prompt("?Prompt:LOC:CODTAR", "Tipo de tarjeta:", cardGroup);
        card = w.entry("?LOC:CODTAR", "@s15", cardGroup).use(cardCode, 15);
        cardLookup = w.button("?BuscarTarjeta", "...", cardGroup);
        w.string("?TAR:NOMBRE", cardGroup).picture("@s40").use(ui::bindField(TAR, T::NOMBRE));
        w.string("?TAR:PORRET", cardGroup).picture("@n6.2").use(ui::bindField(TAR, T::PORRET));
        declareAmounts(w);
    }

    int Init() override {
        // The card type is the one chosen here: none shows before.
        core::TIPOSTAR.buffer().clear();
        const int rc = AccountLineFormBase::Init();
        if (rc != ui::level::Benign) return rc;
        window.setVisible(cardGroup, state().esPuntoDeVenta == 1);
        return rc;
    }

    int TakeAccepted() override {
        const int f = Field();
        if (!AcceptingAll() && Request != ui::ViewRecord && (f == card || f == cardLookup)) {
            lookupCard(f == cardLookup);
            return ui::level::Notify;
        }
        return AccountLineFormBase::TakeAccepted();
    }

protected:
    // With a card type of a rate, the debit proposes the open difference
    // again: the first line of a point-of-sale deposit less the commission.
    void enteringDebit() override {
        const rt::Decimal rate = TAR.PORRET.get();
        if (rate.isZero()) return;
        if (state().esPuntoDeVenta == 1 && state().lineasAceptadas < 1) {
            const rt::Decimal factor = (rate / rt::Decimal(100) + rt::Decimal(1)).round(2);
            if (Request == ui::InsertRecord) proposeAmounts(factor);
        } else {
            proposeAmounts();
        }
        window.display();
    }

    void lineStored() override { ++state().lineasAceptadas; }

private:
    // An empty card type passes; one not stored opens the list of payment
    // means. Without a card type its name and rate are blank.
    void lookupCard(bool button) {
        window.update(card);
        const std::string typed = cardCode;
        lookup(
            card, typed, [&typed] { TAR.CODTAR = typed; }, core::TIPOSTAR, TAR.KEYTAR01, SelTarjetas,
            [this] { cardCode = TAR.CODTAR.get(); }, button);
        // The name and rate shown are those of the code now in the entry (a
        // list left without a choice has its last row in the buffer).
        TAR.CODTAR = cardCode;
        if (rt::clip(cardCode).empty() || core::TIPOSTAR.access().TryFetch(TAR.KEYTAR01) != data::Level::Benign) {
            core::TIPOSTAR.buffer().clear();
            TAR.CODTAR = cardCode;
        }
        window.display();
    }
};

}  // namespace

int Act_Cuentas() {
    return core::banks::runOpen<BankLineForm>(
        {&core::CONBANCO}, {&core::CUENTAS, &core::CENTROSCOSTOS, &core::BENEFICIARIOS, &core::TIPOSTAR});
}

}  // namespace clinora::banks
