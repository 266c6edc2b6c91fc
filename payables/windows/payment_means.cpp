// The means of a payment: their entries, the look-ups of their codes and the
// data each asks for.
#include "payables/windows/payment_means.hpp"

#include "core/dictionary/files/bancos.hpp"
#include "core/dictionary/files/beneficiarios.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/files/tipostar.hpp"
#include "core/forms/banks/banks.hpp"
#include "core/forms/parties/parties.hpp"
#include "payables/account/account.hpp"
#include "platform/rt/runtime_error.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/message.hpp"
#include "platform/ui/picklist.hpp"

namespace clinora::payables::payment {

using namespace core;

// Builds the entries for the advance, cash, cheque and card and keeps their control numbers beside
// the values in v, to which the entries are bound. Windows pass accepted controls to accepted(),
// which opens look-ups and calls showGroups() so that the cheque and card details follow their
// amounts. Before saving, missing() names the first detail lacking and parts() hands over the
// result. Controls must be declared before the other methods compare against their numbers, which
// start at 0.
void MeansOfPayment::declare(bool stepsBack) {
    ui::Window& w = w_;
    // Each entry follows its prompt, named after it.
    auto amount = [&](const char* name, const char* caption, const char* picture, Decimal& value) -> int {
        // Skips the question mark of the entry's name, so ?LOC:MONTOPA gets the prompt
        // ?Prompt:LOC:MONTOPA. The payment windows find that prompt by this exact name to show or
        // hide it, so the two names must change together.
        w.prompt(std::string("?Prompt:") + (name + 1), caption);
        return w.entry(name, picture).use(value);
    };
    auto text = [&](int parent, const char* name, const char* caption, const char* picture, std::string& value,
                    int size) -> int {
        w.prompt(std::string("?Prompt:") + (name + 1), caption, parent);
        return w.entry(name, picture, parent).use(value, size);
    };
    advance = amount("?LOC:MONTOPA", "Monto anticipo:", "@n23.2", v.advance);
    w.ref(advance).tip("Indique el monto del anticipo.");
    cash = amount("?LOC:MONTOEFE", "En Efectivo:", "@n23.2", v.cash);
    cheque = amount("?LOC:MONTOCHE", "En Cheque:", "@n18.2", v.cheque);
    chequeGroup = w.group("?GROUP4", "");
    bank = text(chequeGroup, "?LOC:CODBANCO", "Banco:", "@s15", v.bank, 15);
    // Tab from a code goes on to its number, so a number typed at once is
    // kept: its list opens with F2 or a click on the button.
    bankLookup = w.button("?LookupBanco", "...", chequeGroup).skip().tip("Muestra ventana con los vancos disponibles.");
    chequeNumber = text(chequeGroup, "?LOC:NUMCHE", "Número:", "@s20", v.chequeNumber, 20);
    payee = text(chequeGroup, "?LOC:BENEFICIARIO", "Beneficiario:", "@s60", v.payee, 60);
    payeeLookup = w.button("?LookupBeneficiario", "...", chequeGroup).tip("Seleccionar beneficiario");
    card = amount("?LOC:MONTOTAR", "En Tarjeta:", "@n23.2", v.card);
    cardGroup = w.group("?GRUPO2", "");
    cardType = text(cardGroup, "?LOC:CODTAR", "Tipo:", "@s4", v.cardType, 4);
    cardLookup = w.button("?LookupTarjeta", "...", cardGroup)
                     .skip()
                     .tip("Muestra ventana con los tipos de tarjetas|disponibles.");
    cardNumber = text(cardGroup, "?CPD:NUMTAR", "Número:", "@s20", v.cardNumber, 20);
    // Backing out of the instruments goes field by field, and out of the cash leaves.
    if (stepsBack)
        for (int c : {cash, cheque, card, bank})
            w.ref(c).alert(ui::key::ESC).alert(ui::key::UP).alert(ui::key::SHIFT_TAB);
    for (int c : {bank, cardType, payee}) w.ref(c).alert(ui::key::F2);
}

PaymentParts MeansOfPayment::parts() const {
    PaymentParts p;
    p.cash = v.cash;
    p.cheque = v.cheque;
    p.card = v.card;
    // Details typed before an amount was set back to zero may still be in v. They are blanked in
    // the copy handed over, and v keeps them.
    p.bank = v.cheque.isZero() ? std::string() : v.bank;
    p.chequeNumber = v.cheque.isZero() ? std::string() : v.chequeNumber;
    p.payee = v.payee;
    p.cardType = v.card.isZero() ? std::string() : v.cardType;
    p.cardNumber = v.card.isZero() ? std::string() : v.cardNumber;
    return p;
}

// The pointers lead into v, so a caller can correct an amount through them; they are valid as long
// as this object lives.
std::array<std::pair<int, Decimal*>, 4> MeansOfPayment::amounts() {
    return {{{advance, &v.advance}, {cash, &v.cash}, {cheque, &v.cheque}, {card, &v.card}}};
}

// The cheque's amount and payee are left alone, so callers that drop the cheque also set its
// amount to zero themselves.
void MeansOfPayment::clearCheque() {
    v.chequeNumber.clear();
    v.bank.clear();
}

// Looks at the amounts alone, so it has to be called again after code changes one of them.
void MeansOfPayment::showGroups() {
    w_.setVisible(chequeGroup, !v.cheque.isZero());
    w_.setVisible(cardGroup, !v.card.isZero());
}

void MeansOfPayment::payeeAccepted() {
    const std::string name(rt::clip(v.payee));
    if (name.empty()) return;
    data::RecordFile& f = BENEFICIARIOS.file();
    BENEFICIARIOS.buffer().clear();
    BEN.NOMBRE = name;
    if (f.get(BEN.KEYBEN01) == 0) return;
    if (!ui::Confirm("El beneficiario no existe en el archivo. ¿Desea agregarlo?", true)) return;
    // Emptied a second time so that nothing from the failed read gets into the new record, which
    // is added with just its name.
    BENEFICIARIOS.buffer().clear();
    BEN.NOMBRE = name;
    if (f.add() != 0) ui::ShowError("Agregando beneficiario. Error : " + rt::errorText());
}

// A true pick, from the button, opens the list even if the code is valid. Cancelling the list
// leaves the typed code as it was and returns the focus to it.
void MeansOfPayment::chooseBank(bool pick) {
    BAN.CODIGO = v.bank;
    // An empty code waits for the Accept's check; only a code not on file opens the list.
    if (!pick && (rt::blank(v.bank) || BANCOS.file().get(BAN.KEYBAN01) == 0)) return;
    if (ui::Pick(SeleccBancoInterno) == ui::RequestCompleted)
        v.bank = BAN.CODIGO.get();
    else
        w_.select(bank);
}

// Neither the card type nor the payee entry is handled here, so they return false and the window
// deals with them; their look-up buttons are handled.
bool MeansOfPayment::accepted(int f) {
    if (f == cash || f == cheque || f == card || f == advance) {
        showGroups();
    } else if (f == bank || f == bankLookup) {
        chooseBank(f == bankLookup);
    } else if (f == payeeLookup) {
        BEN.NOMBRE = v.payee;
        if (ui::Pick(SelecBeneficiario) == ui::RequestCompleted) v.payee = BEN.NOMBRE.get();
    } else if (f == cardLookup) {
        if (ui::Pick(SeleccTarjeta) == ui::RequestCompleted) v.cardType = TAR.CODTAR.get();
    } else {
        return false;
    }
    return true;
}

int MeansOfPayment::lookupOf(int f) const {
    return f == bank ? bankLookup : f == cardType ? cardLookup : f == payee ? payeeLookup : 0;
}

// The supplier's advances are tested before the payment. With advances of 300 and a payment of
// 200, typing 350 gets the first message and 250 the second. The texts are literals, so the
// pointer stays valid for the caller.
const char* MeansOfPayment::advanceRefusal(const Decimal& paid) const {
    if (v.advance > PRO.ANTICIPOS.get()) return "Monto excede del total de anticipo del proveedor.";
    if (v.advance > paid) return "Monto excede del total del monto pagado.";
    if (v.advance.isZero()) return "Monto a aplicar no puede ser cero (0).";
    return nullptr;
}

std::string MeansOfPayment::advancesText() { return shown(PRO.ANTICIPOS.get(), "@n18.2"); }

// Reports one gap at a time, the bank before the number. An instrument without an amount needs no
// details, and a null text means nothing is lacking.
std::pair<const char*, int> MeansOfPayment::missing() const {
    if (!v.cheque.isZero()) {
        if (rt::blank(v.bank)) return {"No ha indicado el banco del cheque.", bank};
        if (rt::blank(v.chequeNumber)) return {"No ha indicado el número del cheque.", chequeNumber};
    }
    if (!v.card.isZero() && rt::blank(v.cardType)) return {"No ha indicado el tipo de tarjeta.", cardType};
    return {nullptr, 0};
}

}  // namespace clinora::payables::payment
