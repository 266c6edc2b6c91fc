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
Decimal untaxed(const Decimal& part) {
    const Decimal total = CPD.MONTOTOT.get();
    if (total.isZero()) return part;
    return (part - part * CPD.MONTOIMP.get() / total).round(2);
}

}  // namespace

int customerStatistics() { return customerStatistics(1); }

int customerStatistics(std::uint8_t tipreg) {
    const bool isReturn = rt::clip(CPD.TIPTRAN.get()) == "DEVxFAC";
    auto sign = [isReturn](const Decimal& v) { return isReturn ? -v : v; };
    GLO.TOTCONTADO = sign(untaxed(CPD.MONTOPAGF.get()));
    GLO.TOTCREDITO = sign(untaxed(CPD.MONTOSAL.get()));
    GLO.TOTIMPUESTO = sign(CPD.MONTOIMP.get());
    GLO.TOTPAGADO = GLO.TOTCONTADO.get();
    GLO.TOTDESCUENTOS = sign(CPD.MONTODES.get() + CPD.MONTODESCUENTO.get());
    GLO.TOTDEVOLUCION = Decimal(0);
    GLO.TOTCOSTO = sign(CPD.MONTOCOS.get());
    GLO.TOTCOSTODEV = Decimal(0);
    GLO.TIPREG = tipreg;
    return ESTADISTICAPROCLI();
}

namespace {

// The cash-box kind of an other instrument by its function; -1 gives no entry.
int instrumentKind(int function) {
    static constexpr int kKinds[] = {2, 1, 3, 4, 5, 6};
    return function >= 0 && function <= 5 ? kKinds[function] : -1;
}

thread_local bool t_outgoing = false;

int entry(const Decimal& amount, bool instrument, int kind, const std::string& number, const std::string& bank,
          const std::string& card, int otherPlace) {
    GLO.MONTOCAJA = t_outgoing ? -amount : amount;
    GLO.TIPOCAJA = std::uint8_t(kind);
    GLO.CHETARCAJA = number;
    GLO.BANCOCAJA = bank;
    GLO.TARCAJA = card;
    DCT.OTRAPLAZA = std::uint8_t(otherPlace);
    return instrument ? ACTUALIZACHETARCAJA() : ACTUALIZAEFECTIVOCAJA();
}

}  // namespace

int cashBoxEntries() { return cashBoxEntries(false); }

int cashBoxEntries(bool outgoing) {
    if (DCT.USACAJA == 0) return 0;
    const bool invoice = rt::clip(CPD.TIPTRAN.get()) == "FAC";
    DCT.TIPTRANCAJA = invoice ? "FAC" : "DEVxFAC";
    DCT.NUMDOCCAJA = invoice ? CPD.NUMREF.get() : CPD.NUMDOC.get();
    if (CPD.MONTOPAGF.get().isZero()) return 0;
    t_outgoing = outgoing;
    struct Reset {
        ~Reset() { t_outgoing = false; }
    } reset;
    GLO.REFCAJA = std::string(rt::clip(CPD.NUMREF.get())) + "R";
    GLO.FECCAJA = CPD.FECEMIS.get();
    DCT.DESCRIP1CAJA = CPD.DESCRIP1.get();
    DCT.CODIGOCAJA = GLO.CODIGO.str();
    if (!CPD.MONTOEFE.get().isZero()) {
        const Decimal cash = CPD.MONTOEFE.get() - CPD.CAMBIO.get();
        SGLO.EFECAJA = outgoing ? -cash : cash;
        if (int rc = entry(cash, false, 0, "", "", "", 0)) return rc;
    }
    if (!CPD.MONTOCHE.get().isZero())
        if (int rc = entry(CPD.MONTOCHE.get(), true, 1, CPD.NUMCHE.get(), CPD.CODBANCO.get(), "", CPD.OTRAPLAZA))
            return rc;
    if (!CPD.MONTOTAR.get().isZero())
        if (int rc = entry(CPD.MONTOTAR.get(), true, 2, CPD.NUMTAR.get(), "", CPD.CODTAR.get(), 0)) return rc;
    const int kind1 = instrumentKind(CPD.FUNCION1);
    if (kind1 < 0) return 0;  // a first instrument of no known function stops the second one too
    if (!CPD.MONTOINSTRU1.get().isZero())
        if (int rc = entry(CPD.MONTOINSTRU1.get(), true, kind1, CPD.NUMINSTRU1.get(), CPD.CODBANINSTRU1.get(),
                           CPD.CODTARINSTRU1.get(), 0))
            return rc;
    const int kind2 = instrumentKind(CPD.FUNCION2);
    if (kind2 >= 0 && !CPD.MONTOINSTRU2.get().isZero())
        if (int rc = entry(CPD.MONTOINSTRU2.get(), true, kind2, CPD.NUMINSTRU2.get(), CPD.CODBANINSTRU2.get(),
                           CPD.CODTARINSTRU2.get(), 0))
            return rc;
    return 0;
}

int applyAdvanceCreditNotes(Decimal& amount) {
    data::RecordFile& f = CPDALIAS.file();
    const bool opened = !f.isOpen();
    if (opened)
        if (int rc = f.openOrCreate()) return rc;
    int rc = 0;
    auto ours = [] {
        return ACP.TIPREG == 1 && ACP.CODIGO.get() == GLO.CODIGO.str() && rt::clip(ACP.TIPTRAN.get()) == "N/CxP/A";
    };
    CPDALIAS.buffer().clear();
    ACP.TIPREG = 1;
    ACP.CODIGO = GLO.CODIGO.str();
    ACP.TIPTRAN = "N/CxP/A";
    rc = f.setKeyFrom(ACP.KEYCPD03);
    while (rc == 0 && amount.sign() > 0) {
        if ((rc = f.next()) != 0) {
            if (rc == data::ERR_NOT_AVAILABLE) rc = 0;
            break;
        }
        if (!ours()) break;
        Decimal balance = ACP.MONTOSAL.get();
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
        ACP.MONTOTOT = rt::Value(balance);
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
void fillPrintCopy() {
    if (withinTransaction({&TEMPCPDOCU.file()}, [] {
            if (int rc = eraseAll(TEMPCPDOCU.file())) return rc;
            TEMPCPDOCU.buffer().copyFrom(CPDOCUML.buffer());
            return TEMPCPDOCU.file().add();
        }) != 0)
        tellFailedWrite("La copia del documento para imprimirlo no se preparó.");
}

void emptyPrintCopy() {
    // One left behind is emptied by the next fill.
    (void)withinTransaction({&TEMPCPDOCU.file()}, [] { return eraseAll(TEMPCPDOCU.file()); });
}

void markForFiscalPrinter() { SGLO.CONTROLPARAFISCAL = GLO.CONTROL.str(); }

}  // namespace clinora::sales::saving
