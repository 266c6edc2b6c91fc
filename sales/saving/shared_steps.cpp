// The steps every sales saver shares: customer statistics, cash-box entries,
// advance credit notes, the print copy and the fiscal mark.
#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/tempcpdocu.hpp"
#include "core/shared/cashbox.hpp"
#include "core/shared/statistics.hpp"
#include "core/shared/transaction.hpp"
#include "platform/rt/value.hpp"
#include "sales/saving/saving.hpp"

namespace clinora::sales::saving {

using namespace core;
using rt::Decimal;

namespace {

// `part` less its share of the tax, as the statistics count it.
Decimal untaxed(const CPDOCUML_Record& header, const Decimal& part) {
    // The tax is taken off in proportion to the part's share of the total. With a total of 116 and
    // a tax of 16, a part of 58 carries 8 of it and gives 50.00.
    const Decimal total = header.MONTOTOT.get();
    // A document with a zero total would divide by zero below, so its part is returned as it is.
    if (total.isZero()) return part;
    return (part - part * header.MONTOIMP.get() / total).round(2);
}

}  // namespace

// What was paid and what stays owed are freed of tax one by one, while the tax goes in whole in
// its own field. The result is the code of ESTADISTICAPROCLI, for the saver's transaction to act
// on.
int customerStatistics(const CPDOCUML_Record& header, const std::string& customer, std::uint8_t tipreg) {
    const bool isReturn = rt::clip(header.TIPTRAN.get()) == "DEVxFAC";
    // Each amount taken from the header passes through here once. In a return, 58 paid with 8 of
    // tax in it is posted as -50 cash.
    auto sign = [isReturn](const Decimal& v) { return isReturn ? -v : v; };
    PartyMonth m;
    m.tipreg = tipreg;
    m.party = customer;
    m.issue = header.FECEMIS.get();
    m.cash = sign(untaxed(header, header.MONTOPAGF.get()));
    m.credit = sign(untaxed(header, header.MONTOSAL.get()));
    m.tax = sign(header.MONTOIMP.get());
    // Copied from the cash figure, which is already untaxed and signed; another sign() would turn
    // a return positive again.
    m.paid = m.cash;
    m.discounts = sign(header.MONTODES.get() + header.MONTODESCUENTO.get());
    m.cost = sign(header.MONTOCOS.get());
    return ESTADISTICAPROCLI(m);
}

namespace {

// The cash-box kind of an other instrument by its function; -1 gives no entry.
int instrumentKind(int function) {
    // The position is the function: 0 gives 2, 1 gives 1, and 2 to 5 give 3 to 6. Kinds 1 and 2
    // are the ones the cheque and the card of cashBoxEntries are entered with.
    static constexpr int kKinds[] = {2, 1, 3, 4, 5, 6};
    return function >= 0 && function <= 5 ? kKinds[function] : -1;
}

// The cash-box routines take their entry from globals, so all six are written on each call, empty
// or 0 where a part has no such value. Otherwise a card entry would carry the bank of the cheque
// entered before it.
int boxEntry(bool outgoing, const Decimal& amount, bool instrument, int kind, const std::string& number,
             const std::string& bank, const std::string& card, int otherPlace) {
    GLO.MONTOCAJA = outgoing ? -amount : amount;
    GLO.TIPOCAJA = std::uint8_t(kind);
    GLO.CHETARCAJA = number;
    GLO.BANCOCAJA = bank;
    GLO.TARCAJA = card;
    DCT.OTRAPLAZA = std::uint8_t(otherPlace);
    return instrument ? ACTUALIZACHETARCAJA() : ACTUALIZAEFECTIVOCAJA();
}

}  // namespace

int cashBoxEntries(const CPDOCUML_Record& h, const std::string& customer, bool outgoing) {
    if (DCT.USACAJA == 0) return 0;
    const bool invoice = rt::clip(h.TIPTRAN.get()) == "FAC";
    DCT.TIPTRANCAJA = invoice ? "FAC" : "DEVxFAC";
    // An invoice is entered under its NUMREF, any other type under its own NUMDOC and as
    // "DEVxFAC".
    DCT.NUMDOCCAJA = invoice ? h.NUMREF.get() : h.NUMDOC.get();
    if (h.MONTOPAGF.get().isZero()) return 0;
    GLO.REFCAJA = std::string(rt::clip(h.NUMREF.get())) + "R";
    GLO.FECCAJA = h.FECEMIS.get();
    DCT.DESCRIP1CAJA = h.DESCRIP1.get();
    DCT.CODIGOCAJA = customer;
    // Binds the direction once, so that all the parts of a document get the same sign.
    auto entry = [outgoing](auto&&... args) { return boxEntry(outgoing, args...); };
    if (!h.MONTOEFE.get().isZero()) {
        // The box keeps only what was tendered less the change: 100 handed over with 15 back
        // enters 85, or -85 when outgoing.
        const Decimal cash = h.MONTOEFE.get() - h.CAMBIO.get();
        if (int rc = entry(cash, false, 0, "", "", "", 0)) return rc;
    }
    if (!h.MONTOCHE.get().isZero())
        if (int rc = entry(h.MONTOCHE.get(), true, 1, h.NUMCHE.get(), h.CODBANCO.get(), "", h.OTRAPLAZA)) return rc;
    if (!h.MONTOTAR.get().isZero())
        if (int rc = entry(h.MONTOTAR.get(), true, 2, h.NUMTAR.get(), "", h.CODTAR.get(), 0)) return rc;
    const int kind1 = instrumentKind(h.FUNCION1);
    if (kind1 < 0) return 0;  // a first instrument of no known function stops the second one too
    if (!h.MONTOINSTRU1.get().isZero())
        if (int rc = entry(h.MONTOINSTRU1.get(), true, kind1, h.NUMINSTRU1.get(), h.CODBANINSTRU1.get(),
                           h.CODTARINSTRU1.get(), 0))
            return rc;
    // Unlike the first instrument, an unknown function here only skips this entry, as nothing
    // follows it.
    const int kind2 = instrumentKind(h.FUNCION2);
    if (kind2 >= 0 && !h.MONTOINSTRU2.get().isZero())
        if (int rc = entry(h.MONTOINSTRU2.get(), true, kind2, h.NUMINSTRU2.get(), h.CODBANINSTRU2.get(),
                           h.CODTARINSTRU2.get(), 0))
            return rc;
    return 0;
}

int applyAdvanceCreditNotes(const std::string& customer, Decimal& amount) {
    data::RecordFile& f = CPDALIAS.file();
    // A file the caller already had open stays open; only one opened here is closed at the end.
    const bool opened = !f.isOpen();
    if (opened)
        if (int rc = f.openOrCreate()) return rc;
    int rc = 0;
    auto ours = [&] {
        return ACP.TIPREG == 1 && ACP.CODIGO.get() == customer && rt::clip(ACP.TIPTRAN.get()) == "N/CxP/A";
    };
    // Cleared first, so that the parts of the key not set below are empty and the scan starts at
    // the customer's first note.
    CPDALIAS.buffer().clear();
    ACP.TIPREG = 1;
    ACP.CODIGO = customer;
    ACP.TIPTRAN = "N/CxP/A";
    rc = f.setKeyFrom(ACP.KEYCPD03);
    // An amount of 100 against notes of 30, 50 and 40 leaves them at 0, 0 and 20, and the amount
    // at 0. With only the first two notes, 20 stays in `amount`.
    while (rc == 0 && amount.sign() > 0) {
        if ((rc = f.next()) != 0) {
            // Running out of records is the normal end when the notes do not cover the amount, not
            // a failure.
            if (rc == data::ERR_NOT_AVAILABLE) rc = 0;
            break;
        }
        if (!ours()) break;
        Decimal balance = ACP.MONTOSAL.get();
        // A note used up earlier stays on file with a zero balance and is passed over.
        if (balance.isZero()) continue;
        if (balance < amount) {
            amount -= balance;
            balance = 0;
        } else {
            balance -= amount;
            amount = 0;
        }
        if (balance.sign() < 0) balance = 0;
        if (amount.sign() < 0) amount = 0;
        ACP.MONTOSAL = rt::Value(balance);
        // The note's total is lowered together with its balance, so both show what is left of it.
        ACP.MONTOTOT = rt::Value(balance);
        // A failed write ends the loop with its code. `amount` has already been lowered for that
        // note, so it counts only when the result is 0.
        rc = f.put();
    }
    if (opened) f.close();
    return rc;
}

namespace {

int eraseAll(data::RecordFile& f) {
    if (f.set() == 0)
        while (f.next() == 0)
            if (int rc = f.erase()) return rc;
    return 0;
}

}  // namespace

// The work file is the station's own: one transaction for the whole copy.

void fillPrintCopy(const data::Record& header) {
    if (withinTransaction({&TEMPCPDOCU.file()}, [&] {
            if (int rc = eraseAll(TEMPCPDOCU.file())) return rc;
            // Copied after the erasing, since reading the old records fills this same buffer.
            TEMPCPDOCU.buffer().copyFrom(header);
            return TEMPCPDOCU.file().add();
        }) != 0)
        tellFailedWrite("La copia del documento para imprimirlo no se preparó.");
}

void emptyPrintCopy() {
    // One left behind is emptied by the next fill.
    (void)withinTransaction({&TEMPCPDOCU.file()}, [] { return eraseAll(TEMPCPDOCU.file()); });
}

void markForFiscalPrinter(const std::string& control) { SGLO.CONTROLPARAFISCAL = control; }

}  // namespace clinora::sales::saving
