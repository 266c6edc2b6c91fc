// The pending return: the source document taken into the window's return,
// its returnable lines copied under its control, their totals, the serial
// check and the return header prepared for the totals window.
#include <cstdio>

#include "core/dictionary/files/almacen.hpp"
#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/detmovml.hpp"
#include "core/dictionary/files/detseriales.hpp"
#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/files/seriales.hpp"
#include "core/dictionary/files/tempdetseriales.hpp"
#include "core/dictionary/files/vendedores.hpp"
#include "core/dictionary/open_files.hpp"
#include "core/shared/control_number.hpp"
#include "core/shared/station_rates.hpp"
#include "platform/rt/clipped.hpp"
#include "platform/rt/text.hpp"
#include "platform/rt/value.hpp"
#include "platform/ui/progress.hpp"
#include "sales/keying/pending.hpp"
#include "sales/returns/returns.hpp"
#include "sales/totals/totals_rules.hpp"

namespace clinora::sales::returns {

using namespace core;

ReturnGlobals RGLO;

// Read afresh from DCT on each call, so a change of COMPRAVENTA shows at once in the kind stamped
// on lines and in the quantity copySourceLines leaves open.
bool deliveryNoteMode() { return DCT.COMPRAVENTA == 1; }
const char* lineKind() { return deliveryNoteMode() ? "DEVxN/E" : "DEVxFAC"; }

namespace {

using totals::money;
using rt::clipped;

// Judges whatever record PROCLIML's buffer holds, which takeSource loads outside the purchase
// window. Call it after that lookup and before anything else moves the buffer.
bool untaxedParty() {
    const std::string kind = clipped(PRO.TIPOCLI.get());
    return kind == "Exento" || kind == "Gubernamental";
}

// Pads with zeros to a width of ten, so 4512 becomes 0000004512. A minus sign takes one of the ten
// places, and the longest 32-bit value still fits the buffer.
std::string tenDigits(std::int32_t n) {
    char s[24];
    std::snprintf(s, sizeof s, "%010d", n);
    return s;
}

}  // namespace

// Returns the file's own result code, 0 meaning found. The record stays in the ACP buffer, where
// takeSource and copySourceLines pick it up, so a successful call must come before them.
int readSource(const std::string& control) {
    core::OpenIfClosed o(CPDALIAS.file());
    CPDALIAS.buffer().clear();
    ACP.CONTROL = control;
    return CPDALIAS.file().get(ACP.KEYCPD01);
}

// Fills the draft from the document already in ACP. The purchase window takes its amounts plus
// what was paid and noted, then leaves early; otherwise the amounts, rates, party, header fields
// and warehouse are taken.
void takeSource(ReturnDraft& draft, bool purchaseWindow) {
    ReturnSource& s = draft.source;
    // Starts from an empty source, because payments and otherNotes are summed with += and fields
    // set on just one path would otherwise keep the previous document's values.
    s = ReturnSource{};
    s.control = ACP.CONTROL.get();
    s.number = ACP.NUMREF.get();
    s.party = ACP.CODIGO.get();
    if (GLO.IMPFISCAL == 1) {
        s.fiscalNumber = tenDigits(ACP.COM_FISCAL);
        s.fiscalSerial = ACP.SERIALIMP.get();
        s.fiscalDate = ACP.FECEMIS.get();
    }
    if (purchaseWindow) {
        s.invoiceTotal = ACP.MONTOTOT.get();
        s.withholdings =
            ACP.MONTORET.get() + ACP.MONTORETIMP.get() + ACP.TOTALMONTORET_OTR1.get() + ACP.TOTALMONTORET_OTR2.get();
        s.balance = ACP.MONTOSAL.get();
        // What was paid and noted against the invoice.
        core::OpenIfClosed o(CDPALIAS2.file());
        CDPALIAS2.buffer().clear();
        ACDP2.TIPREG = draft.side;
        ACDP2.CODIGO = ACP.CODIGO.get();
        ACDP2.CONTROLDOC = ACP.CONTROL.get();
        // The key places the read at the first possible row and next() fetches it. The walk stops
        // at the first row of another side, party or document, so it relies on the key keeping
        // matching rows together.
        if (CDPALIAS2.file().setKeyFrom(ACDP2.KEYCPD02) == 0)
            while (CDPALIAS2.file().next() == 0 && ACDP2.TIPREG == draft.side &&
                   ACDP2.CODIGO.get() == ACP.CODIGO.get() && ACDP2.CONTROLDOC.get() == ACP.CONTROL.get()) {
                const std::string kind = clipped(ACDP2.TIPTRAN.get());
                if (kind == "PAGxFAC") s.payments += ACDP2.MONTOTOT.get();
                if (kind == "N/DxFAC") s.otherNotes += ACDP2.MONTOTOT.get();
            }
        return;
    }
    s.total = ACP.MONTOTOT.get();
    // What was paid is derived, not stored: the total less the balance and the tax withheld. A
    // total of 116 with 50 pending and 12 withheld gives 54 paid.
    s.paid = ACP.MONTOTOT.get() - ACP.MONTOSAL.get() - ACP.MONTORETIMP.get();
    s.pending = ACP.MONTOSAL.get();
    s.withheld = ACP.MONTORETIMP.get();
    s.withholdingRate = ACP.PORRETIMP.get();
    s.discount = ACP.PORDES.get();
    s.taxRates[0] = ACP.PORIMP.get();
    s.taxRates[1] = ACP.PORIMP2.get();
    s.taxRates[2] = ACP.PORIMP3.get();
    {
        core::OpenIfClosed o(PROCLIML.file());
        PROCLIML.buffer().clear();
        PRO.TIPREG = draft.side;
        PRO.CODIGO = ACP.CODIGO.get();
        // The party stays in the PRO buffer after this block: the next line takes the customer
        // code from it, and untaxedParty later reads its kind while the lines are copied.
        PROCLIML.file().get(PRO.KEYPRO01);
    }
    draft.document.customer = PRO.CODIGO.get();
    // Copied by field name, so each name must exist in both records. CODVEN has to arrive here
    // first, as the salesperson lookup below reads it from the header.
    for (const char* f :
         {"NOMBRE", "DIRECCION", "DIRECCION2", "TELEFCLIEV", "RIF", "NIT", "IDTABLAADICIONAL", "CODVEN"})
        draft.header.setValue(f, CPDALIAS.buffer().value(f));
    {
        core::OpenIfClosed o(VENDEDORES.file());
        VENDEDORES.buffer().clear();
        VEN.CODVEN = draft.header.CODVEN.get();
        VENDEDORES.file().get(VEN.KEYVEN01);
    }
    {
        core::OpenIfClosed o(ALMACEN.file());
        ALMACEN.buffer().clear();
        ALM.CODIGO = draft.sales() ? ACP.CODALENT.get() : ACP.CODALREC.get();
        ALMACEN.file().get(ALM.KEYALM01);
        // Keeps just the first two characters of the code. copySerials looks serials up under this
        // short form, and the copied lines carry it outside the purchase window.
        draft.document.warehouse = std::string(rt::utf8Left(ALM.CODIGO.get(), 2));
    }
}

namespace {

// The serials of the source line ADE: into the work list for the new line.
bool copySerials(const ReturnDraft& draft, const std::string& stamp, bool& missing) {
    // Products that don't use serials, or whose description begins with a question mark, leave
    // before any file is opened.
    if (rt::utf8Left(INV.DESCRIP1.get(), 1) == "?" || INV.USASERIAL != 1) return false;
    core::OpenIfClosed des(DETSERIALES.file());
    core::OpenIfClosed ser(SERIALES.file());
    core::OpenIfClosed work(TEMPDETSERIALES.file());
    bool any = false;
    const std::string source = ADE.FECHORA.get();
    // The source serials are gathered in full before the checks and writes below begin, so the
    // walk over DETSERIALES is over by then.
    std::vector<std::pair<std::string, std::string>> serials;
    DETSERIALES.buffer().clear();
    DES.FECHORA = source;
    if (DETSERIALES.file().setKeyFrom(DES.KEYDES04) == 0)
        while (DETSERIALES.file().next() == 0 && rt::clip(DES.FECHORA.get()) == rt::clip(source))
            serials.emplace_back(DES.CODPRO.get(), DES.SERIAL.get());
    for (const auto& [product, serial] : serials) {
        // On the purchase side a serial must exist in SERIALES under the draft's warehouse. One
        // that isn't found is flagged and left out, while the remaining serials are still copied.
        // Sales returns skip this check.
        if (!draft.sales()) {
            SERIALES.buffer().clear();
            SER.CODIGO = draft.document.warehouse;
            SER.CODPRO = product;
            SER.SERIAL = serial;
            if (SERIALES.file().get(SER.KEYSER02) != 0) {
                missing = true;
                continue;
            }
        }
        TEMPDETSERIALES.buffer().clear();
        TDE.CONTROL = draft.document.control;
        TDE.CODPRO = product;
        TDE.SERIAL = serial;
        // The new line's stamp, not the source's, ties the serial to its line; serialMismatch
        // counts by it.
        TDE.FECHORA = stamp;
        if (TEMPDETSERIALES.file().add() == 0) any = true;
    }
    return any;
}

}  // namespace

// Returns how many lines were added. Expects the source document in ACP and the draft's control
// set; takeSource must have run first, since the source control comes from it.
int copySourceLines(const ReturnDraft& draft, bool purchaseWindow, bool& missingSerial) {
    missingSerial = false;
    core::OpenIfClosed lines(DETMOVML.file());
    core::OpenIfClosed sourceLines(DETALIAS.file());
    core::OpenIfClosed products(INVENTML.file());
    ui::ProgressWindow progress;
    progress.open("Procesando ", "");
    // Positions are collected before any line is added, so the scan has ended when DETMOVML starts
    // to grow. Each row is then read again by its position.
    std::vector<data::Position> source;
    DETALIAS.buffer().clear();
    const std::string& from = draft.source.control;
    const bool sales = draft.sales();
    ADE.CONTROL = from;
    if (DETALIAS.file().setKeyRange(ADE.KEYDET03, 1) == 0)
        while (DETALIAS.file().next() == 0 && ADE.CONTROL.get() == from) source.push_back(DETALIAS.file().position());
    int copied = 0;
    const bool untaxed = untaxedParty();
    for (const data::Position& at : source) {
        // A row that can no longer be read is passed over rather than ending the copy.
        if (DETALIAS.file().get(at)) continue;
        progress.setLines("Procesando " + clipped(ADE.CODPRO.get()), "", "");
        if (ADE.CANTIDAD.get().sign() <= 0) continue;
        // The whole source line is carried over, so any field not overwritten below keeps the
        // source's value.
        DETMOVML.buffer().copyFrom(DETALIAS.buffer());
        // One new stamp per line, shared by the line and its serials. The source line's own stamp
        // is kept in FHIMPORTAR.
        const std::string stamp = GETNUMCONTROL();
        DET.CONTROL = draft.document.control;
        DET.TIPTRAN = lineKind();
        const std::string warehouse = purchaseWindow ? clipped(sales ? ACP.CODALREC.get() : ACP.CODALENT.get())
                                                     : clipped(draft.document.warehouse);
        // Goods of a sales return come into the warehouse and those of a purchase return go out of
        // it, so one side gets the code and the other is blanked.
        DET.CODALREC = sales ? warehouse : std::string();
        DET.CODALENT = sales ? std::string() : warehouse;
        DET.FECHORA = stamp;
        DET.FHIMPORTAR = ADE.FECHORA.get();
        INVENTML.buffer().clear();
        INV.CODPRO = DET.CODPRO.get();
        const bool found = INVENTML.file().get(INV.KEYINV01) == 0;
        if (purchaseWindow) {
            // What was returned before stays returned: only the rest is offered again.
            Decimal open = ADE.CANTIDAD.get() - ADE.CANTIDADDEV.get();
            // With 10 on the line and 4 returned, 6 stay open; if 3 were also invoiced from a
            // delivery note, 3 are left.
            if (deliveryNoteMode()) open -= ADE.CANTIDADFAC.get();
            if (open.sign() < 0) open = Decimal(0);
            DET.CANTIDADDEV = v2(open);
            // An untouched line keeps its copied amounts as they are. A line with nothing left
            // open is still added, with quantity and amounts recomputed to zero.
            if (open != ADE.CANTIDAD.get()) recomputeLine(open);
        } else {
            // What the source still has to give back (a delivery note also less what was invoiced).
            Decimal open = ADE.CANTIDAD.get() - ADE.CANTIDADDEV.get();
            if (deliveryNoteMode()) open -= ADE.CANTIDADFAC.get();
            if (open.sign() < 0) open = Decimal(0);
            DET.CANTIDAD = rt::Value(open);
            DET.CANTIDADDEV = v2(open);
            // The rates must be settled before recomputeLine, which works the taxes out from them.
            // Here the line is recomputed even at full quantity, because its rates may differ from
            // the source's.
            if (untaxed) DET.IMPPOR = v2(Decimal(0));
            DET.IMPPOR2 = v2(found ? INV.IMPPOR2.get() : Decimal(0));
            DET.IMPPOR3 = v2(found ? INV.IMPPOR3.get() : Decimal(0));
            recomputeLine(open);
        }
        bool missing = false;
        const bool serials = found && copySerials(draft, stamp, missing);
        if (missing) missingSerial = true;
        // Set to 2 when a serial was copied or one was missing; pendingTotals counts lines by this
        // value.
        DET.TIPODET = serials || missing ? 2 : 0;
        if (!purchaseWindow) DET.CODVEN = draft.header.CODVEN.get();
        DET.FACTORCAMBIO = rt::Value(DCT.FACTORCAMBIO.get());
        DET.SIGNOMONEDA = DCT.SIGNOMONEDA.str();
        if (DETMOVML.file().add() == 0) ++copied;
    }
    progress.close();
    return copied;
}

// Rewrites the amounts of the line in the DET buffer from its unit price, cost and rates; the
// caller adds the record. For 3 units at 10 with 10% line discount, 5% global discount and 16%
// tax: gross 30, less 3 is 27, less 1.35 is 25.65, and tax is 4.104 before v2.
void recomputeLine(const Decimal& quantity) {
    DET.CANTIDAD = rt::Value(quantity);
    const Decimal gross = money(quantity * DET.PRECOSUNI.get());
    Decimal total = gross;
    // Cost follows the quantity alone; discounts don't touch it.
    DET.MONTOCOS = v2(quantity * DET.COSTOPRO.get());
    Decimal discount;
    if (!DET.PORDES.get().isZero()) {
        discount = money(total * DET.PORDES.get() / Decimal(100));
        total = gross - discount;
    }
    DET.MONTODESCUENTO = v2(discount);
    Decimal global;
    if (!DET.PORDESGLO.get().isZero()) {
        // Taken on what the line discount left, not on the gross, so the order of the two blocks
        // matters.
        global = money(total * DET.PORDESGLO.get() / Decimal(100));
        total -= global;
    }
    DET.MONTODESCUENTOGLO = v2(global);
    DET.TOTAL = v2(total);
    DET.MONTOIMP = v2(total * DET.IMPPOR.get() / Decimal(100));
    DET.MONTOIMP2 = v2(total * DET.IMPPOR2.get() / Decimal(100));
    DET.MONTOIMP3 = v2(total * DET.IMPPOR3.get() / Decimal(100));
}

void dropPending(const std::string& pendingControl) {
    const std::string control = clipped(pendingControl);
    // A blank control drops nothing, so a return not yet started can't reach lines stored without
    // a control.
    if (!control.empty()) keying::dropLines(control);
}

// Sums the lines under the pending control. When the key range can't be set, the totals come back
// as they were initialised.
PendingTotals pendingTotals(const std::string& pendingControl) {
    PendingTotals t;
    const auto rates = core::stationTaxRates();
    core::OpenIfClosed lines(DETALIAS.file());
    core::OpenIfClosed products(INVENTML.file());
    const std::string control = clipped(pendingControl);
    DETALIAS.buffer().clear();
    ADE.CONTROL = control;
    if (DETALIAS.file().setKeyRange(ADE.KEYDET01, 1) != 0) return t;
    while (DETALIAS.file().next() == 0 && ADE.CONTROL.get() == control) {
        // Component lines are left out of every figure, including the line count and the cost.
        if (ADE.COMPONENTE == 1) continue;
        ++t.lines;
        // Gross before discounts, added up unrounded; products and services are rounded once after
        // the loop.
        const Decimal gross = ADE.CANTIDAD.get() * ADE.PRECOSUNI.get();
        (ADE.TIPINV == 1 ? t.services : t.products) += gross;
        t.lineDiscounts += ADE.MONTODESCUENTO.get();
        t.globalDiscounts += ADE.MONTODESCUENTOGLO.get();
        t.tax += ADE.MONTOIMP.get();
        t.tax2 += ADE.MONTOIMP2.get();
        t.tax3 += ADE.MONTOIMP3.get();
        // Includes the first tax alone. The second and third are kept apart, and prepareHeader
        // adds them to the document total.
        t.total += ADE.TOTAL.get() + ADE.MONTOIMP.get();
        t.cost += ADE.MONTOCOS.get();
        t.quantity += ADE.CANTIDAD.get();
        if (ADE.TIPODET == 2) ++t.missingSerials;
        INVENTML.buffer().clear();
        INV.CODPRO = ADE.CODPRO.get();
        // Lines whose product is exempt or not found have already counted in the totals above, but
        // stay out of the taxable and rate bases.
        if (INVENTML.file().get(INV.KEYINV01) != 0 || INV.EXENTO != 0) continue;
        t.taxable += ADE.TOTAL.get();
        // A line at the reduced or luxury rate (not also the general one) counts there too, as the invoice does.
        const Decimal rate = ADE.IMPPOR.get();
        // Untaxed and general-rate lines need no split: prepareHeader gets the general part by
        // subtraction.
        if (rate.isZero() || rate == rates[0]) continue;
        if (rate == rates[1]) t.reducedTax += ADE.MONTOIMP.get(), t.reducedBase += ADE.TOTAL.get();
        // The second test keeps a line from counting twice when the station has the same value for
        // both rates.
        if (rate == rates[2] && rate != rates[1]) t.luxuryTax += ADE.MONTOIMP.get(), t.luxuryBase += ADE.TOTAL.get();
    }
    t.products = money(t.products);
    t.services = money(t.services);
    return t;
}

// Returns the code of the first product whose serial count differs from its quantity, or an empty
// string when none does. A line of 3 with 2 serials is reported.
std::string serialMismatch(const std::string& pendingControl) {
    core::OpenIfClosed lines(DETALIAS.file());
    core::OpenIfClosed products(INVENTML.file());
    core::OpenIfClosed work(TEMPDETSERIALES.file());
    const std::string control = clipped(pendingControl);
    DETALIAS.buffer().clear();
    ADE.CONTROL = control;
    if (DETALIAS.file().setKeyRange(ADE.KEYDET01, 1) != 0) return {};
    while (DETALIAS.file().next() == 0 && ADE.CONTROL.get() == control) {
        // Lines with nothing left to return need no serials.
        if (ADE.CANTIDAD.get().isZero()) continue;
        INVENTML.buffer().clear();
        INV.CODPRO = ADE.CODPRO.get();
        if (INVENTML.file().get(INV.KEYINV01) != 0 || INV.USASERIAL != 1) continue;
        // Counted by the line's own stamp: two lines of one product keep their serials apart.
        long count = 0;
        TEMPDETSERIALES.buffer().clear();
        TDE.FECHORA = ADE.FECHORA.get();
        if (TEMPDETSERIALES.file().setKeyFrom(TDE.KEYTDE04) == 0)
            while (TEMPDETSERIALES.file().next() == 0 && rt::clip(TDE.FECHORA.get()) == rt::clip(ADE.FECHORA.get()))
                if (TDE.CONTROL.get() == control) ++count;
        // Compared as decimals, so a fractional quantity of a serial product never matches.
        if (Decimal(count) != ADE.CANTIDAD.get()) return clipped(ADE.CODPRO.get());
    }
    return {};
}

// Fills the header from pendingTotals' result. firstTax is the whole first tax, reduced and luxury
// parts included, and is given by the caller rather than read from t.tax.
void prepareHeader(CPDOCUML_Record& h, const PendingTotals& t, const Decimal& firstTax) {
    h.FECEMIS = DCT.FECHAPROCESO;
    h.FECVENC = DCT.FECHAPROCESO;
    h.PORDES = v2(Decimal(0));
    h.MONTOBRU = v2(t.products + t.services);
    h.MONTODESCUENTO = v2(t.lineDiscounts);
    h.MONTODES = v2(t.globalDiscounts);
    h.MONTOSUB = v2(h.MONTOBRU.get());
    const auto rates = core::stationTaxRates();
    // The general part is what remains: a first tax of 20 with 4 reduced and 6 luxury leaves 10.
    h.MONTOIMP = v2(firstTax - t.reducedTax - t.luxuryTax);
    h.PORIMPR = v2(rates[1]), h.MONTOIMPR = v2(t.reducedTax), h.BASEIMPONIBLER = v2(t.reducedBase);
    h.PORIMPL = v2(rates[2]), h.MONTOIMPL = v2(t.luxuryTax), h.BASEIMPONIBLEL = v2(t.luxuryBase);
    h.MONTOIMP2 = v2(t.tax2);
    h.MONTOIMP3 = v2(t.tax3);
    // Adds firstTax whole, since MONTOIMP now holds just the general part and using it would lose
    // the reduced and luxury taxes.
    h.MONTOTOT = v2(h.MONTOSUB.get() + firstTax + h.MONTOIMP2.get() + h.MONTOIMP3.get());
    h.MONTOPAG = v2(h.MONTOTOT.get());
    // The general base is also a remainder: 200 taxable, with 50 reduced and 30 luxury, gives 120.
    h.BASEIMPONIBLEIVA = v2(t.taxable - t.reducedBase - t.luxuryBase);
    h.MONTOCOS = v2(t.cost);
}

}  // namespace clinora::sales::returns
