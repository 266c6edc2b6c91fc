/*
 * Copies the detail lines of a stored document into a pending purchase. loadDocument first
 * collects the positions of the source lines, then reads each one again, gives it a new stamp, has
 * shapeLine adapt it to its kind of source and adds it with its extended text, in one transaction.
 * The helpers work on the shared buffers DET, INV and AMP, so the line and its product must be
 * loaded there before they are called. A held invoice's serials are only noted during the copy and
 * go to the work list after the transaction has succeeded.
 */
#include "purchases/entry/loading.hpp"

#include <vector>

#include "core/dictionary/files/ampliada.hpp"
#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/detmovml.hpp"
#include "core/dictionary/files/detseriales.hpp"
#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/files/tempdetseriales.hpp"
#include "core/dictionary/globals.hpp"
#include "core/shared/control_number.hpp"
#include "core/shared/transaction.hpp"
#include "platform/rt/text.hpp"
#include "purchases/entry/amounts.hpp"
#include "purchases/globals.hpp"

namespace clinora::purchases {

using core::AMP;
using core::DES;
using core::DET;
using core::GLO;
using core::INV;
using core::TDE;
using rt::Decimal;

namespace {

// The line's transaction type for the purchase it is loaded into; a return keeps the source's.
void typeForPurchase(Kind purchase, bool requestOnly) {
    if (purchase == Kind::Invoice || purchase == Kind::DeliveryNote)
        DET.TIPTRAN = "FAC";
    else if (purchase == Kind::Order)
        DET.TIPTRAN = "PED";
    else if (purchase == Kind::PriceRequest && requestOnly)
        DET.TIPTRAN = "SOL";
}

// A line of a held invoice that had serials: its new stamp and its product.
struct Copied {
    std::string stamp, product;
};

// A line of a price request or a customer's order, priced and typed for the purchase.
void requestedLine(Source kind, bool product, const LoadOptions& options, LoadResult& out) {
    typeForPurchase(options.purchase, kind == Source::PriceRequest);
    // A request loaded into an order or another request waits for no serials.
    const bool serialsLater =
        kind == Source::CustomerOrder || (options.purchase != Kind::Order && options.purchase != Kind::PriceRequest);
    // For example, a customer's order with a product whose USASERIAL is 1 gets 2 here; the same
    // product from a price request loaded into an order gets 0.
    DET.TIPODET = serialsLater && product && INV.USASERIAL == 1 ? 2 : 0;
    out.serials = out.serials || DET.TIPODET == 2;
    // A generic product ("?...") keeps the order's cost.
    if (kind == Source::CustomerOrder && options.updateCosts && product &&
        !rt::clip(INV.DESCRIP1.get()).starts_with("?"))
        DET.PRECOSUNI = dec(INV.TIPINV == 0 ? INV.COSTOACT.get() : INV.COSTOPRO.get());
    // Worked out after the cost may have been replaced above, and rounded on the product: 3 at
    // 1.254 gives 3.76.
    DET.TOTAL = dec((DET.CANTIDAD.get() * DET.PRECOSUNI.get()).round(2));
    DET.MONTODESCUENTO = dec(Decimal());
    // Comes last because a zero cost takes precedence over the 2 set above; out.serials keeps what
    // it was given.
    if (DET.PRECOSUNI.get().isZero()) DET.TIPODET = 3;
    DET.TIPREG = 0;
    DET.CODIGO = options.supplier;
}

// The line as the purchase takes it, by the kind of document it comes from.
void shapeLine(Source kind, const Decimal& pending, bool product, const LoadOptions& options, LoadResult& out,
               std::vector<Copied>& heldSerials) {
    const bool partial = options.partial;
    const bool requested = kind == Source::PriceRequest || kind == Source::CustomerOrder;
    if (kind == Source::DeliveryNote) {
        // Only what is still pending comes in: 10 with 4 in CANTIDADDEV becomes 6, and CANTIDADDEV
        // starts again from 0 on the new line.
        DET.CANTIDAD = dec(pending);
        DET.TOTAL = dec((pending * DET.PRECOSUNI.get()).round(2));
        DET.TIPODET = 1;
        DET.CANTIDADDEV = dec(Decimal());
        DET.DEVUELTA = 0;
    } else if (kind == Source::Order) {
        // The zero is not caught by the quantity check in loadDocument, which looked at the
        // source's quantity before this call.
        if (partial) DET.CANTIDAD = dec(Decimal());
        DET.TIPODET = product && INV.USASERIAL == 1 ? 2 : 0;
        out.serials = out.serials || DET.TIPODET == 2;
    } else if (requested) {
        requestedLine(kind, product, options, out);
    } else if (product && INV.USASERIAL == 1) {
        // DET.FECHORA already holds the new line's stamp at this point, and that is what ties the
        // serials to the copy.
        heldSerials.push_back({DET.FECHORA.get(), DET.CODPRO.get()});
    }
}

// The source line's extended text, copied to the new line.
int copyExtendedText(const std::string& source, const std::string& from, const std::string& control,
                     const std::string& newStamp) {
    // One buffer serves for reading and adding: once the source's text is in it, only the two key
    // fields change and the rest goes out as read. A line with no text found is not an error and
    // returns 0.
    data::RecordFile& a = core::AMPLIADA.file();
    a.buffer().clear();
    AMP.CONTROL = source;
    AMP.FECHORA = from;
    if (a.get(AMP.KEYAMP01) == 0) {
        AMP.CONTROL = control;
        AMP.FECHORA = newStamp;
        if (int rc = a.add()) return rc;
    }
    return 0;
}

// The held invoice's serials wait again in the station's work list.
void serialsBackToWorkList(const std::vector<Copied>& heldSerials, const std::string& source,
                           const std::string& control) {
    for (const Copied& c : heldSerials) {
        data::RecordFile& ds = core::DETSERIALES.file();
        // A file opened here is closed again at the end of its step; one that was already open is
        // left so.
        const bool opened = !ds.isOpen();
        if (opened && ds.openOrCreate()) continue;
        std::vector<std::string> numbers;
        ds.buffer().clear();
        DES.CONTROL = source;
        DES.CODPRO = c.product;
        // Reading starts at the first serial of this document and product and stops at the first
        // record that belongs to another.
        if (ds.setKeyFrom(DES.KEYDES03) == 0)
            while (ds.next() == 0 && DES.CONTROL.get() == source && DES.CODPRO.get() == c.product)
                numbers.push_back(DES.SERIAL.get());
        if (opened) ds.close();
        data::RecordFile& t = core::TEMPDETSERIALES.file();
        const bool openedT = !t.isOpen();
        if (openedT && t.openOrCreate()) continue;
        // A failed write does not stop the remaining serials; the user is told once per line.
        bool lost = false;
        for (const std::string& n : numbers) {
            t.buffer().clear();
            TDE.CONTROL = control;
            TDE.CODPRO = c.product;
            TDE.FECHORA = c.stamp;
            TDE.SERIAL = n;
            if (t.add() != 0) lost = true;
        }
        if (lost) core::tellFailedWrite("Algún serial de las líneas cargadas no quedó con su línea.");
        if (openedT) t.close();
    }
}

}  // namespace

// `out` is filled while the lines are copied, so its figures count only when 0 is returned.
int loadDocument(Source kind, const std::string& source, const std::string& control, const std::string& warehouse,
                 const std::string& centre, const std::string& stamp, const LoadOptions& options, LoadResult& out) {
    const bool requested = kind == Source::PriceRequest || kind == Source::CustomerOrder;
    out = LoadResult{};
    std::vector<Copied> heldSerials;
    const int rc = core::withinTransaction(
        {&core::DETMOVML.file(), &core::AMPLIADA.file(), &core::INVENTML.file(), &core::DETSERIALES.file(),
         &core::PARAMEML.file(), &core::SELLOCONTROL.file()},
        [&] {
            data::RecordFile& d = core::DETMOVML.file();
            // The positions are gathered before any copy is made, because the copies are added to
            // this same file through this same buffer.
            std::vector<data::Position> rows;
            d.buffer().clear();
            DET.CONTROL = source;
            if (d.setKeyRange(DET.KEYDET01, 1) == 0)
                while (d.next() == 0 && DET.CONTROL.get() == source) rows.push_back(d.position());
            for (const data::Position& p : rows) {
                if (int rc = d.get(p)) return rc;
                const Decimal pending = DET.CANTIDAD.get() - DET.CANTIDADDEV.get();
                // Orders and requests look at CANTIDAD alone, delivery notes at what is pending: 5
                // with 5 in CANTIDADDEV is copied from an order but skipped from a delivery note.
                // Held invoices skip nothing.
                if ((kind == Source::Order || requested) && DET.CANTIDAD.get() <= Decimal()) continue;
                if (kind == Source::DeliveryNote && pending <= Decimal()) continue;
                const std::string from = DET.FECHORA.get();
                // The line is set aside while takeControlNumber runs and put back after it, so
                // nothing that call leaves in the buffer can reach the copy.
                data::Record line(d.buffer().def());
                line.copyFrom(d.buffer());
                std::string newStamp;
                if (int rc = core::takeControlNumber(newStamp)) return rc;
                d.buffer().copyFrom(line);
                DET.CONTROL = control;
                DET.CODALENT = "";
                DET.FECHORA = newStamp;
                DET.CENTROCOSTO = centre;
                DET.NROSNEDET = stamp.substr(0, 20);
                DET.CODALREC = warehouse;
                DET.TIPTRAN = "FAC";
                DET.FHIMPORTAR = from;
                data::RecordFile& inv = core::INVENTML.file();
                inv.buffer().clear();
                INV.CODPRO = DET.CODPRO.get();
                // A product that is not found does not stop the load; its line is copied without
                // the serial and price steps.
                const bool product = inv.get(INV.KEYINV01) == 0;
                shapeLine(kind, pending, product, options, out, heldSerials);
                if (product && (kind == Source::Order || kind == Source::DeliveryNote)) {
                    linePricesFromProduct();
                    CreaPrecioCosto();  // prices from the average cost after this purchase
                }
                out.imported = out.imported || DET.TIPPRO == 1;
                if (int rc = d.add()) return rc;
                if (int rc = copyExtendedText(source, from, control, newStamp)) return rc;
                ++out.lines;
            }
            return 0;
        },
        30);
    if (rc != 0 || heldSerials.empty()) return rc;
    serialsBackToWorkList(heldSerials, source, control);
    return 0;
}

}  // namespace clinora::purchases
