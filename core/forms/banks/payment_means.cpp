/*
 * Builds and runs the parts of a form that record payment by card and by two other instruments,
 * and clears those fields and the cheque's. The add methods create controls and register them in
 * sections_, ranges of control ids that showSection shows or hides together. codeEntry ties a code
 * field to its lookup file and pick list, lookupAt finds that tie from a control, and take checks
 * the code or opens the list. The header record is shared with the owner, so clearing changes it
 * directly.
 */
#include "core/forms/banks/payment_means.hpp"

#include "core/dictionary/files/bancos.hpp"
#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/tipostar.hpp"
#include "core/forms/banks/banks.hpp"
#include "platform/rt/text.hpp"
#include "platform/rt/value.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/picklist.hpp"

namespace clinora::core {

using PaymentField = CPDOCUML_Record::F;
using rt::Decimal;

void clearChequeFields(CPDOCUML_Record& h) {
    h.MONTOCHE = rt::Value(Decimal(0));
    h.NUMCHE = "";
    h.CODBANCO = "";
    h.OTRAPLAZA = 0;
}

void clearCardFields(CPDOCUML_Record& h) {
    h.MONTOTAR = rt::Value(Decimal(0));
    h.NUMTAR = "";
    h.CODTAR = "";
    h.FUNCIONTAR = 0;
}

// 0 means the first instrument and any other value the second.
void clearInstrumentFields(CPDOCUML_Record& h, int n) {
    (n == 0 ? h.MONTOINSTRU1 : h.MONTOINSTRU2) = rt::Value(Decimal(0));
    for (auto* text : n == 0 ? std::array{&h.NUMINSTRU1, &h.CODTARINSTRU1, &h.CODBANINSTRU1}
                             : std::array{&h.NUMINSTRU2, &h.CODTARINSTRU2, &h.CODBANINSTRU2})
        *text = "";
    (n == 0 ? h.FUNCIONINSTRU1 : h.FUNCIONINSTRU2) = 0;
}

void clearChequeFields() { clearChequeFields(CPD); }
void clearCardFields() { clearCardFields(CPD); }
void clearInstrumentFields(int n) { clearInstrumentFields(CPD, n); }

PaymentMeans::PaymentMeans(ui::WindowManager& owner) : PaymentMeans(owner, CPD) {}

// Relies on the window numbering its controls from 1 in the order they are made: with 12 controls
// the next is 13.
int PaymentMeans::nextId() const { return int(owner_.window.state().controls.size()) + 1; }

// Closes the range that began at `first`, hides it and returns its index for showSection. With
// `first` 13 and five controls made since, it covers 13 to 17. An unrelated control made in
// between would be shown and hidden with the rest.
int PaymentMeans::section(int first) {
    sections_.push_back({first, nextId() - 1});
    for (int id = first; id < nextId(); ++id) owner_.window.hide(id);
    return int(sections_.size()) - 1;
}

void PaymentMeans::showSection(int s, bool show) {
    for (int id = sections_[std::size_t(s)].first; id <= sections_[std::size_t(s)].second; ++id)
        owner_.window.setVisible(id, show);
}

MeansLookup PaymentMeans::codeEntry(const std::string& name, const char* picture, int field, data::TextRef& code,
                                    int parent, const FileHandle& file, int fileKey, data::TextRef& keyField,
                                    const std::string& nameControl, data::Record& rec, int nameField, int (*list)()) {
    ui::Window& w = owner_.window;
    MeansLookup c;
    c.entry = w.entry(name, picture, parent).use(ui::bindField(header_, field)).alert(ui::key::F2).id();
    // substr(5) drops the leading "?CPD:", so "?CPD:CODTAR" gives "?LookupCODTAR"; a name of fewer
    // than five characters would throw.
    c.button = w.button("?Lookup" + name.substr(5), "", parent).image("buscar.ico").id();
    w.string(nameControl, parent).picture("@s30").use(ui::bindField(rec, nameField));
    // Addresses are kept, not copies, so the header field, the file and its key field must outlive
    // the lookup.
    c.code = &code;
    c.file = &file;
    c.key = fileKey;
    c.keyField = &keyField;
    c.list = [list] { return ui::Pick(list); };
    return c;
}

void PaymentMeans::addCardDetails(int parent, const char* typePicture, bool marked) {
    ui::Window& w = owner_.window;
    const int first = nextId();
    w.prompt("?Prompt:NUMTAR", "Número:", parent);
    cardNumber = w.entry("?CPD:NUMTAR", "@s20", parent).use(ui::bindField(header_, PaymentField::NUMTAR)).id();
    w.prompt("?Prompt:CODTAR", "Tipo:", parent);
    cardType = codeEntry("?CPD:CODTAR", typePicture, PaymentField::CODTAR, header_.CODTAR, parent, TIPOSTAR,
                         TAR.KEYTAR01, TAR.CODTAR, "?TAR:NOMBRE", TAR, TIPOSTAR_Record::F::NOMBRE, SeleccTarjeta);
    w.ref(cardType.entry).tip("Indique el código del tipo de tarjeta de credito.").alert(ui::key::SHIFT_TAB);
    w.ref(cardType.button).tip("Muestra ventana con tipos de tarjeta disponibles.");
    cardType.function = &header_.FUNCIONTAR;
    cardType.fileFunction = &TAR.FUNCION;
    for (int detail : {cardNumber, cardType.entry}) w.ref(detail).requiredMark(marked);
    cardGroup = section(first);
}

void PaymentMeans::addInstruments(int parent, const AmountEntry& amountEntry, const char* typePicture) {
    ui::Window& w = owner_.window;
    for (int n = 0; n < 2; ++n) {
        const bool one = n == 0;
        const std::string no = std::to_string(n + 1);
        Instrument& in = instruments[std::size_t(n)];
        // The amount is made before `first` is taken, so it stays outside the section and remains
        // visible while the details are hidden.
        w.prompt("?Prompt:MONTOINSTRU" + no, "Otro instrumento:", parent);
        in.amount =
            amountEntry("?CPD:MONTOINSTRU" + no, one ? PaymentField::MONTOINSTRU1 : PaymentField::MONTOINSTRU2, parent);
        const int first = nextId();
        w.prompt("?Prompt:NUMINSTRU" + no, "Número:", parent);
        in.number = w.entry("?CPD:NUMINSTRU" + no, "@s20", parent)
                        .use(ui::bindField(header_, one ? PaymentField::NUMINSTRU1 : PaymentField::NUMINSTRU2))
                        .id();
        w.prompt("?Prompt:CODTARINSTRU" + no, "Tipo:", parent);
        // Each instrument reads through its own alias, so the names it shows are not overwritten
        // by a lookup for the card or for the other instrument.
        const FileHandle& tf = one ? TAR1ALIAS : TAR2ALIAS;
        in.type = codeEntry(
            "?CPD:CODTARINSTRU" + no, typePicture, one ? PaymentField::CODTARINSTRU1 : PaymentField::CODTARINSTRU2,
            one ? header_.CODTARINSTRU1 : header_.CODTARINSTRU2, parent, tf, one ? ATAR1.KEYTAR01 : ATRA2.KEYTAR01,
            one ? ATAR1.CODTAR : ATRA2.CODTAR, one ? "?ATAR1:NOMBRE" : "?ATAR2:NOMBRE", tf.buffer(),
            TIPOSTAR_Record::F::NOMBRE, one ? SeleccInstrumento1 : SeleccInstrumento2);
        in.type.function = one ? &header_.FUNCIONINSTRU1 : &header_.FUNCIONINSTRU2;
        in.type.fileFunction = one ? &ATAR1.FUNCION : &ATRA2.FUNCION;
        w.prompt("?Prompt:CODBANINSTRU" + no, "Banco:", parent);
        const FileHandle& bf = one ? BAN1ALIAS : BAN2ALIAS;
        in.bank = codeEntry(
            "?CPD:CODBANINSTRU" + no, "@s15", one ? PaymentField::CODBANINSTRU1 : PaymentField::CODBANINSTRU2,
            one ? header_.CODBANINSTRU1 : header_.CODBANINSTRU2, parent, bf, one ? ABAN1.KEYBAN01 : ABAN2.KEYBAN01,
            one ? ABAN1.CODIGO : ABAN2.CODIGO, one ? "?ABAN1:NOMBRE" : "?ABAN2:NOMBRE", bf.buffer(),
            BANCOS_Record::F::NOMBRE, one ? SeleccBancoInstru1 : SeleccBancoInstru2);
        w.ref(in.bank.entry).tip("Código banco del instrumento (opcional)");
        in.group = section(first);
    }
}

void PaymentMeans::clearCard() {
    clearCardFields(header_);
    // The name on screen is bound to this buffer and would otherwise keep showing the last type
    // chosen.
    TAR.NOMBRE = "";
    showSection(cardGroup, false);
}

void PaymentMeans::clearInstrument(int n) {
    clearInstrumentFields(header_, n);
    (n == 0 ? ATAR1.NOMBRE : ATRA2.NOMBRE) = "";
    (n == 0 ? ABAN1.NOMBRE : ABAN2.NOMBRE) = "";
    showSection(instruments[std::size_t(n)].group, false);
}

Decimal PaymentMeans::instrumentAmount(int n) const {
    return n == 0 ? header_.MONTOINSTRU1.get() : header_.MONTOINSTRU2.get();
}

// Answers true when the code can stand. A typed code is accepted if it is blank or found in the
// file; otherwise the list opens, as it does directly when `list` is true. Choosing a row fills
// the code from it; leaving without a choice returns the focus to the entry and answers false.
bool PaymentMeans::take(MeansLookup& c, bool list) {
    const std::string code(rt::clip(c.code->get()));
    if (!list) {
        if (code.empty()) return true;
        *c.keyField = code;
        if (c.file->access().TryFetch(c.key) == data::Level::Benign) {
            if (c.function) *c.function = std::int64_t(c.fileFunction->get());
            return true;
        }
    }
    *c.keyField = code;
    if (c.list() == ui::RequestCompleted) {
        *c.code = c.keyField->get();
        if (c.function) *c.function = std::int64_t(c.fileFunction->get());
        return true;
    }
    // A typed code that was neither found nor replaced has no record to take a function from, so
    // the function goes to 0. When the list was opened directly the code has not changed, and its
    // function is kept.
    if (c.function && !list) *c.function = 0;
    owner_.Select(c.entry);
    return false;
}

MeansLookup* PaymentMeans::lookupAt(int control) {
    // Control ids start at 1, so a control of 0 is refused before it can be compared with the
    // stored ids.
    for (MeansLookup* c :
         {&cardType, &instruments[0].type, &instruments[0].bank, &instruments[1].type, &instruments[1].bank})
        if (control && (c->entry == control || c->button == control)) return c;
    return nullptr;
}

}  // namespace clinora::core
