/*
 * Stores a purchase document, or an invoice put on hold, together with what it changes in stock,
 * costs, supplier totals and source documents. savePurchase() runs a PurchaseSaver, which reads
 * the waiting serials, does the work in one transaction and then leaves the header buffer as
 * stored or as handed. holdInvoice() is the shorter path: header, lines and serials, with no stock
 * or cost. The steps share the record buffers (DET, INV, CPD, PRO), so the order of reads and
 * writes matters. A step returns 0 or an error code, and a nonzero code ends the transaction's
 * body.
 */
#include "purchases/saving/saving.hpp"

#include <array>
#include <cstdio>
#include <map>
#include <set>
#include <vector>

#include "core/counters/counters.hpp"
#include "core/dictionary/files/conceptosret.hpp"
#include "core/dictionary/files/cpdocuaux.hpp"
#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/detmovml.hpp"
#include "core/dictionary/files/detseriales.hpp"
#include "core/dictionary/files/inventim.hpp"
#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/files/movprod.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/files/propro.hpp"
#include "core/dictionary/files/seriales.hpp"
#include "core/dictionary/files/tempdetseriales.hpp"
#include "core/dictionary/files/tempultdocumento.hpp"
#include "core/dictionary/globals.hpp"
#include "core/shared/control_number.hpp"
#include "core/shared/last_document.hpp"
#include "core/shared/serials.hpp"
#include "core/shared/statistics.hpp"
#include "core/shared/transaction.hpp"
#include "platform/data/file_errors.hpp"
#include "platform/rt/clipped.hpp"
#include "platform/rt/date.hpp"
#include "platform/rt/picture.hpp"
#include "platform/rt/runtime_error.hpp"
#include "platform/rt/text.hpp"
#include "purchases/globals.hpp"
#include "stock/movements/saving.hpp"

namespace clinora::purchases {

using core::CPA;
using core::CPD;
using core::DCT;
using core::DES;
using core::DET;
using core::GLO;
using core::IMP;
using core::INV;
using core::MPRD;
using core::PAR;
using core::PRO;
using core::RET;
using core::RPP;
using core::SER;
using core::TDE;
using core::ULT;
using rt::Decimal;

PurchaseGlobals BGLO;

// Movements 2, 3 and 4 decide alone; tipcompra counts for the other values, where 0 makes an
// invoice and anything else a delivery note. So (2, 1) is an order and (1, 1) a delivery note.
Kind documentKind(int movimiento, int tipcompra) {
    switch (movimiento) {
    case 2: return Kind::Order;
    case 3: return Kind::Return;
    case 4: return Kind::PriceRequest;
    default: return tipcompra == 0 ? Kind::Invoice : Kind::DeliveryNote;
    }
}

// The code stored in TIPTRAN of the header and its lines. SourceConsumption::line() compares
// stored lines with "N/E", and the reprint windows choose documents by these same texts, so a
// changed code no longer matches records already stored.
const char* typeOf(Kind k) {
    switch (k) {
    case Kind::Invoice: return "FAC";
    case Kind::DeliveryNote: return "N/E";
    case Kind::Order: return "PED";
    case Kind::Return: return "DEVxFAC";
    case Kind::PriceRequest: return "SOL";
    }
    return "FAC";
}

namespace {

// One hook for the whole program, kept in a local static so that it exists from the first use on.
// setPurchaseStepHook() writes through the reference and step() reads through it.
std::function<int(std::string_view)>& hook() {
    static std::function<int(std::string_view)> h;
    return h;
}

// Called by body() between its stages with the stage's name. Without a hook it gives 0; a nonzero
// answer from the hook is returned by body() like any failed step, so the transaction fails at
// that point.
int step(std::string_view name) { return hook() ? hook()(name) : 0; }

using rt::dec;
using rt::clipped;

std::string amountText(const Decimal& d) { return rt::formatNumber(d, "@n12.2"); }

struct PendingSerial {
    std::string product, serial;
};

// The waiting serials of the document by line, read before the transaction:
// the work list lives in the station's own folder.
std::map<std::string, std::vector<PendingSerial>> pendingSerials(const std::string& control) {
    // The map's key is FECHORA, the stamp that ties a waiting serial to its line. If the work list
    // cannot be opened the map comes back empty, which the callers cannot tell from a document
    // without serials.
    std::map<std::string, std::vector<PendingSerial>> out;
    data::RecordFile& t = core::TEMPDETSERIALES.file();
    const bool opened = !t.isOpen();
    if (opened && t.openOrCreate()) return out;
    t.buffer().clear();
    TDE.CONTROL = control;
    // The search starts at the document's first entry and reads on in key order. The test of
    // CONTROL ends it, since next() would otherwise go on into the following document's entries.
    if (t.setKeyFrom(TDE.KEYTDE03) == 0)
        while (t.next() == 0 && TDE.CONTROL.get() == control)
            out[TDE.FECHORA.get()].push_back({TDE.CODPRO.get(), clipped(TDE.SERIAL.get())});
    // Closed only when it was opened here; a caller that had the list open keeps it open.
    if (opened) t.close();
    return out;
}

// What the save keeps of the header as handed, before completing it changes
// the fields: the further documents and the supplier's totals take it.
struct Kept {
    // The bases of the general, reduced and third rate and the subtotal. prepare() empties the
    // general base in the header, so from then on this copy is the one to read.
    Decimal baseGeneral, baseReduced, baseThird, subtotal;
    // Also emptied in the header by prepare(); fillMainHeader() puts both back for the kinds other
    // than a price request.
    Decimal vatWithholding, vatPercent;
    Decimal porimp, porimp2, porimp3, porimpr, porimpl;
    Decimal imp, imp2, imp3, impr, impl;
    // `total` is taken after the withholdings were added to it. `paid` includes the part settled
    // with `advance`: paid 100 with an advance of 30 means 70 by other means.
    Decimal pordes, total, paid, advance;
    std::int32_t date = 0, issue = 0;
    std::string fiscalControl, operations;
};

// A failed step: its text with the runtime's error; rc, or a transaction
// failure when the step had no code of its own.
int failed(core::SaveResult& saved, std::string text, int rc) {
    // The runtime's text is read here, at the point of failure, before a further file operation
    // can replace it. The fallback code below keeps a failed step from returning 0, which the
    // callers read as success.
    saved.failure = std::move(text) + rt::errorText();
    return rc ? rc : data::ERR_TRANSACTION;
}

// The positions of the document's lines, in their order.
int lineRows(const std::string& control, std::vector<data::Position>& rows) {
    // Positions are gathered first and the lines read again one by one, because the callers store,
    // delete and look up other lines through the same file and buffer, which would disturb a scan
    // still under way. Rows are appended to the vector as given, and a document without lines adds
    // none.
    data::RecordFile& d = core::DETMOVML.file();
    d.buffer().clear();
    DET.CONTROL = control;
    if (d.setKeyRange(DET.KEYDET01, 1) == 0)
        while (d.next() == 0 && DET.CONTROL.get() == control) rows.push_back(d.position());
    return 0;
}

// Each composite that lists the product takes the sums of its components again.
int refreshComposites(core::SaveResult& saved) {
    // INV must hold the product, already stored with its new costs: the components are read from
    // the file, so a put still to come would be missing from the sums. One level is refreshed; a
    // composite containing one of these kits is not visited by this call.
    const std::string product = INV.CODPRO.get();
    // The whole product record is kept, as the loops below read components and kits into the same
    // buffer. The caller goes on using INV for the purchased product afterwards.
    data::Record keep(core::INVENTML.buffer().def());
    keep.copyFrom(core::INVENTML.buffer());
    data::RecordFile& pp = core::PROPRO.file();
    // Listed before any kit is worked on, because the search for a kit's parts uses the same file
    // by another key and would lose the place of this scan.
    std::vector<std::string> kits;
    pp.buffer().clear();
    RPP.CODPROPRO = product;
    if (pp.setKeyFrom(RPP.KEYRPP02) == 0)
        while (pp.next() == 0 && RPP.CODPROPRO.get() == product) kits.push_back(RPP.CODPRO.get());
    data::RecordFile& inv = core::INVENTML.file();
    for (const std::string& kit : kits) {
        std::vector<std::pair<std::string, Decimal>> parts;
        pp.buffer().clear();
        RPP.CODPRO = kit;
        if (pp.setKeyFrom(RPP.KEYRPP01) == 0)
            while (pp.next() == 0 && RPP.CODPRO.get() == kit)
                parts.emplace_back(RPP.CODPROPRO.get(), RPP.CANTIDAD.get());
        // The sums run over average, current and previous cost and the three prices, each times
        // the component's quantity. A kit of 2 A at 3.00 and 1 B at 4.00 gets 10.00.
        Decimal sums[6];
        for (const auto& [code, qty] : parts) {
            inv.buffer().clear();
            INV.CODPRO = code;
            // A component no longer on file adds nothing to the sums; the kit is still stored with
            // what the others give. A kit that is itself missing is passed over further down.
            if (inv.get(INV.KEYINV01) != 0) continue;
            const Decimal v[6] = {INV.COSTOPRO.get(), INV.COSTOACT.get(), INV.COSTOANT.get(),
                                  INV.PRECIO1.get(),  INV.PRECIO2.get(),  INV.PRECIO3.get()};
            for (int i = 0; i < 6; ++i) sums[i] += v[i] * qty;
        }
        inv.buffer().clear();
        INV.CODPRO = kit;
        if (inv.get(INV.KEYINV01) != 0) continue;
        INV.COSTOPRO = dec(r2(sums[0]));
        INV.COSTOACT = dec(r2(sums[1]));
        INV.COSTOANT = dec(r2(sums[2]));
        INV.PRECIO1 = dec(r2(sums[3]));
        INV.PRECIO2 = dec(r2(sums[4]));
        INV.PRECIO3 = dec(r2(sums[5]));
        if (int rc = inv.put()) return failed(saved, "Error actualizando compuesto. Error: ", rc);
    }
    // Without this the caller would find the last kit in INV instead of the product it is
    // purchasing.
    core::INVENTML.buffer().copyFrom(keep);
    return 0;
}

// The supplier's advance notes take what the invoice used of them, lowest
// number first.
int useAdvances(const std::string& supplier, Decimal left, core::SaveResult& saved) {
    data::RecordFile& h = core::CPDOCUML.file();
    // The positions are collected before any note is changed, so the puts below cannot upset the
    // reading by key.
    std::vector<data::Position> rows;
    h.buffer().clear();
    CPD.TIPREG = 0;
    CPD.CODIGO = supplier;
    CPD.TIPTRAN = "N/DxP/A";
    if (h.setKeyFrom(CPD.KEYCPD03) == 0)
        while (h.next() == 0 && CPD.TIPREG == 0 && CPD.CODIGO.get() == supplier &&
               clipped(CPD.TIPTRAN.get()) == "N/DxP/A")
            rows.push_back(h.position());
    for (const data::Position& p : rows) {
        // The amount is used up note by note. With 120 to use and balances of 50 and 100, the
        // first note goes to 0 and leaves 70 to use, the second goes to 30 and the loop stops here
        // on its next turn. Running out of notes first is not an error.
        if (left <= Decimal()) break;
        if (int rc = h.get(p)) return rc;
        Decimal balance = CPD.MONTOSAL.get();
        if (balance.isZero()) continue;
        if (balance < left) {
            left -= balance;
            balance = Decimal();
        } else {
            balance -= left;
            left = Decimal();
        }
        if (balance < Decimal()) balance = Decimal();
        // The note's total follows its balance, so a note partly used carries the remainder in
        // both fields.
        CPD.MONTOSAL = dec(balance);
        CPD.MONTOTOT = dec(balance);
        if (int rc = h.put()) return failed(saved, "Error actualizando anticipo. Error: ", rc);
    }
    return 0;
}

// The supplier's debits, credits and advances take the stored invoice
// (`k`), and the advance notes what it used of them.
int supplierTotals(const std::string& supplier, const Kept& k, core::SaveResult& saved) {
    data::RecordFile& p = core::PROCLIML.file();
    p.buffer().clear();
    PRO.TIPREG = 0;
    PRO.CODIGO = supplier;
    // A supplier not on file has no totals to update; returning here also leaves the advance notes
    // untouched.
    if (p.get(PRO.KEYPRO01) != 0) return 0;
    const std::string digits = stock::dateDigits(k.date);
    // Debits take the payment and, further down, the tax withheld; credits take the whole total.
    // An invoice of 116 with 50 paid and 12 withheld adds 62 to MONTODEB and 116 to MONTOCRE.
    if (!k.paid.isZero()) {
        PRO.FECHA1 = k.date;
        PRO.FECHA2S = digits;
        PRO.MONTODEB = dec(PRO.MONTODEB.get() + k.paid);
    }
    if (!k.advance.isZero()) PRO.ANTICIPOS = dec(PRO.ANTICIPOS.get() - k.advance);
    if (!k.vatWithholding.isZero()) {
        PRO.FECHA1 = k.date;
        PRO.FECHA2S = digits;
        PRO.MONTODEB = dec(PRO.MONTODEB.get() + k.vatWithholding);
    }
    // The stored total already holds the VAT withheld: it enters the purchases once.
    PRO.FECHA2 = k.date;
    PRO.FECHA2S = digits;
    PRO.MONTOCRE = dec(PRO.MONTOCRE.get() + k.total);
    if (int rc = p.put()) return failed(saved, "Error actualizando proveedor. Error: ", rc);
    // The supplier's record is stored first and the notes follow; a failure in either returns a
    // code that ends the save, and the transaction covers both files.
    if (!k.advance.isZero()) return useAdvances(supplier, k.advance, saved);
    return 0;
}

// The consumption of the documents the purchase was loaded from: the lines
// linked to a source line, then the order and delivery note loaded whole;
// a source document left without lines goes.
class SourceConsumption {
public:
    // Keeps references to the input and the result, which must outlive the object. It is a member
    // of PurchaseSaver, so what line() notes while the lines are stored is still there for
    // loaded() and dropEmptied() later.
    SourceConsumption(const PurchaseInput& in, core::SaveResult& saved) : in_(in), saved_(saved) {}

    // An earlier document's line, read by its stamp and product, takes this
    // line's quantity; a line used up goes with its serials, and a document
    // left without lines goes with them.
    int line() {
        // This is the stamp of the purchase's own line, not of its source. loaded() looks for the
        // same stamp to pass over lines already accounted for here.
        consumed_.insert(DET.FECHORA.get());
        // The caller has changed fields of the line that are not stored yet, and the read of the
        // source line overwrites the buffer. The copy is what restoreLine() puts back.
        line_ = std::make_unique<data::Record>(core::DETMOVML.buffer().def());
        line_->copyFrom(core::DETMOVML.buffer());
        // Taken before the buffer is cleared, since they come from the purchase's line and become
        // the key and the quantity for the source's.
        const std::string stamp = DET.FHIMPORTAR.get(), product = DET.CODPRO.get();
        const Decimal qty = DET.CANTIDAD.get();
        data::RecordFile& d = core::DETMOVML.file();
        d.buffer().clear();
        DET.FECHORA = stamp;
        DET.CODPRO = product;
        // A source line that is gone is no error: the purchase is stored without reducing
        // anything.
        if (d.get(DET.KEYDET05) != 0) return 0;
        // A delivery note's line keeps its quantity and adds up what has been invoiced in
        // CANTIDADFAC. Lines of other kinds shrink instead: an order line of 10 with 4 bought
        // stays at 6, and with 10 bought it is erased.
        if (clipped(DET.TIPTRAN.get()) == "N/E") {
            DET.CANTIDADFAC = dec(DET.CANTIDADFAC.get() + qty);
            if (int rc = d.put()) return failed(saved_, "Error actualizando movimiento. Error: ", rc);
            return 0;
        }
        DET.CANTIDAD = dec(DET.CANTIDAD.get() - qty);
        return reduceOrDelete();
    }

    // The line as it stood before the source line was consumed (the buffer is
    // shared with the source's read).
    void restoreLine() {
        // Only the last consumed line is held, so this has to be called before line() runs for
        // another one. With nothing consumed yet the buffer is left alone.
        if (line_) core::DETMOVML.buffer().copyFrom(*line_);
    }

    int dropEmptied() {
        for (const std::string& control : emptied_) {
            // A document is listed as soon as one of its lines is erased, while others may remain;
            // so the lines are counted again here, and the header goes only if none is left. A
            // header already gone is passed over.
            if (hasLines(control)) continue;
            data::RecordFile& h = core::CPDOCUML.file();
            h.buffer().clear();
            CPD.CONTROL = control;
            if (h.get(CPD.KEYCPD01) == 0)
                if (int rc = h.erase()) return failed(saved_, "Error eliminando documento consumido. Error: ", rc);
        }
        // body() comes through here twice, after the linked lines and again at the end of
        // loaded(); the second pass starts with a fresh list.
        emptied_.clear();
        return 0;
    }

    // The order and the delivery note loaded as a whole: their lines of the
    // products bought take the purchased quantities. A line already consumed
    // through its own link is not counted a second time.
    int loaded() {
        // Runs after mainLines() has filled consumed_, and treats the order and the note
        // separately, each with the purchase lines that belong to it. An empty control number
        // means none was loaded.
        for (auto [source, fromNote] : {std::pair{in_.order, false}, std::pair{in_.note, true}}) {
            if (source.empty()) continue;
            std::vector<std::pair<std::string, Decimal>> bought;  // product, quantity
            std::vector<data::Position> rows;
            lineRows(in_.control, rows);
            data::RecordFile& d = core::DETMOVML.file();
            for (const data::Position& p : rows) {
                if (d.get(p) != 0) continue;
                if (consumed_.count(DET.FECHORA.get())) continue;
                // TIPODET 1 marks a line taken from a received delivery note. The order is charged
                // with the lines not so marked, the note with the lines whose TIPODET is not 0.
                if (fromNote ? DET.TIPODET == 0 : DET.TIPODET == 1) continue;
                bought.emplace_back(DET.CODPRO.get(), DET.CANTIDAD.get());
            }
            std::vector<data::Position> sourceRows;
            lineRows(source, sourceRows);
            for (const data::Position& p : sourceRows) {
                for (const auto& [product, qty] : bought) {
                    // Read afresh for each purchased product line, because the turn before may
                    // have changed or erased this source line. A source of 10 against purchases of
                    // 4 and 6 goes to 6, then to 0 and is erased; a further read fails and ends
                    // the inner loop.
                    if (d.get(p) != 0) break;
                    if (DET.CODPRO.get() != product) continue;
                    if (fromNote) {
                        data::Record keep(core::DETMOVML.buffer().def());
                        keep.copyFrom(core::DETMOVML.buffer());
                        data::RecordFile& inv = core::INVENTML.file();
                        inv.buffer().clear();
                        INV.CODPRO = product;
                        // Without its product on file the note's line is left as it stands.
                        if (inv.get(INV.KEYINV01) != 0) continue;
                        INV.MOVMES = 1;
                        if (int rc = inv.put()) return failed(saved_, "Error actualizando inventario. Error: ", rc);
                        core::DETMOVML.buffer().copyFrom(keep);
                    }
                    DET.CANTIDAD = dec(DET.CANTIDAD.get() - qty);
                    if (int rc = reduceOrDelete()) return rc;
                }
            }
            // Listed even if no line was erased now, so a source that has no lines at all loses
            // its header as well.
            emptied_.insert(source);
        }
        return dropEmptied();
    }

private:
    // The DET buffer holds a source line with its quantity already reduced.
    int reduceOrDelete() {
        // The source line must also be the file's current record, since both the put and the erase
        // act on it. Callers therefore read the line just before reducing it.
        data::RecordFile& d = core::DETMOVML.file();
        // Zero and below both count as used up: 12 bought against an order line of 10 gives -2,
        // and the line is erased.
        if (DET.CANTIDAD.get() > Decimal()) {
            if (int rc = d.put()) return failed(saved_, "Error actualizando movimiento. Error: ", rc);
            return 0;
        }
        // Copied out before the line is erased, as the serials are then searched by document and
        // product and the document is noted for dropEmptied().
        const std::string control = DET.CONTROL.get(), product = DET.CODPRO.get();
        if (int rc = d.erase()) return failed(saved_, "Error eliminando movimiento. Error: ", rc);
        data::RecordFile& ds = core::DETSERIALES.file();
        // Positions first, erasing afterwards, so that no record is removed under the running key
        // search.
        std::vector<data::Position> gone;
        ds.buffer().clear();
        DES.CONTROL = control;
        DES.CODPRO = product;
        if (ds.setKeyFrom(DES.KEYDES03) == 0)
            while (ds.next() == 0 && DES.CONTROL.get() == control && DES.CODPRO.get() == product)
                gone.push_back(ds.position());
        for (const data::Position& p : gone)
            if (ds.get(p) == 0)
                if (int rc = ds.erase()) return failed(saved_, "Error eliminando serial. Error: ", rc);
        emptied_.insert(control);
        return 0;
    }

    bool hasLines(const std::string& control) {
        data::RecordFile& d = core::DETMOVML.file();
        d.buffer().clear();
        DET.CONTROL = control;
        // The last comparison is needed because the search may stop on the next document's line.
        // The call overwrites the DET buffer, so it belongs after the work on a line is finished.
        return d.setKeyRange(DET.KEYDET01, 1) == 0 && d.next() == 0 && DET.CONTROL.get() == control;
    }

    const PurchaseInput& in_;
    core::SaveResult& saved_;
    // consumed_ holds stamps of the purchase's own lines, emptied_ the control numbers of source
    // documents to check. As sets they take the same entry twice without effect: a source emptied
    // by three lines is checked once.
    std::set<std::string> consumed_, emptied_;
    std::unique_ptr<data::Record> line_;
};

// The serials waiting for each line, read before the transaction (the work
// list lives in the station's own folder) and stored with the line in DET:
// into the warehouse on a purchase, out of it on a return.
class LineSerials {
public:
    // Where and when the lines' serials move.
    struct Place {
        // Filled by serialPlace() when a line is stored, not at construction: the document's
        // number and date are known only once the transaction has begun its work.
        std::string warehouse;
        std::int32_t date = 0;
        std::string numref;
    };

    LineSerials(const PurchaseInput& in, core::SaveResult& saved) : in_(in), saved_(saved) {}
    // Must run before in() and out(), which look in this map alone and take a missing entry as a
    // line without serials.
    void read() { pending_ = pendingSerials(in_.control); }

    int in(const Place& at) {
        // DET must hold the line being stored and INV its product: the stamp finds the serials
        // here, and record() takes the warranty from both. A line with nothing waiting returns 0
        // even when its product uses serials.
        auto it = pending_.find(DET.FECHORA.get());
        if (it == pending_.end()) return 0;
        data::RecordFile& s = core::SERIALES.file();
        for (const PendingSerial& p : it->second) {
            s.buffer().clear();
            SER.CODIGO = at.warehouse;
            SER.CODPRO = DET.CODPRO.get();
            SER.SERIAL = p.serial;
            SER.MARCA = 0;
            // A serial that cannot be added fails the whole save, and its text names product and
            // serial so the user can find the entry to correct.
            if (int rc = s.add())
                return failed(
                    saved_,
                    "Agregando serial al producto " + clipped(DET.CODPRO.get()) + " serial " + p.serial + " Error :",
                    rc);
            // The stock of serials and the history of their movements are two files; each serial
            // gets its movement right after its stock record.
            if (int rc = record(p, at)) return rc;
        }
        return 0;
    }

    int out(const Place& at) {
        auto it = pending_.find(DET.FECHORA.get());
        if (it == pending_.end()) return 0;
        data::RecordFile& s = core::SERIALES.file();
        for (const PendingSerial& p : it->second) {
            s.buffer().clear();
            SER.CODPRO = DET.CODPRO.get();
            SER.CODIGO = at.warehouse;
            SER.SERIAL = p.serial;
            // A serial not found in this warehouse is not an error: there is nothing to erase, but
            // its movement is still recorded with the return.
            if (s.get(SER.KEYSER03) == 0)
                if (int rc = s.erase()) return failed(saved_, "Eliminando serial del producto. Error: ", rc);
            if (int rc = record(p, at)) return rc;
        }
        return 0;
    }

private:
    int record(const PendingSerial& s, const Place& at) {
        core::SerialMovement m{in_.control, s.product, s.serial, DET.FECHORA.get(), at.date};
        // INV has to be the line's product here. The months come from the line and are set only
        // for a product with a warranty; otherwise the field keeps its default.
        if (INV.GARANTIA == 1) m.warrantyMonths = DET.MESVENC;
        m.party = in_.supplier;
        m.numref = at.numref;
        const int rc = core::addSerialMovement(m);
        return rc ? failed(saved_, "Agregando serial al producto " + s.product + " Error :", rc) : 0;
    }

    const PurchaseInput& in_;
    core::SaveResult& saved_;
    std::map<std::string, std::vector<PendingSerial>> pending_;
};

// One object serves one save. It holds the input and the result by reference and keeps header,
// notes and kept amounts in records of its own, because the shared buffers are overwritten by
// nearly each lookup along the way. body() decides the order of the stages; run() surrounds it
// with the transaction and the tidying after success or failure.
class PurchaseSaver {
public:
    PurchaseSaver(const PurchaseInput& in, core::Saved<PurchaseWritten>& out) : in_(in), out_(out) {
        // An empty warehouse stands for "01". The methods use warehouse_ and not the input's
        // field, so the default reaches header, lines, stock and serials alike.
        warehouse_ = in.warehouse.empty() ? std::string("01") : in.warehouse;
    }

    int run() {
        serials_.read();
        int rc = core::withinTransaction(
            {&core::PARAMEML.file(), &core::CPDOCUML.file(), &core::CPDOCUAUX.file(), &core::DETMOVML.file(),
             &core::INVENTML.file(), &core::INVENTIM.file(), &core::SERIALES.file(), &core::DETSERIALES.file(),
             &core::PROCLIML.file(), &core::CONCEPTOSRET.file(), &core::MOVPROD.file(), &core::PROPRO.file(),
             &core::SELLOCONTROL.file()},
            [this] { return body(); }, 30);
        if (rc == 0) {
            // The stored header stays in the buffer: the print formats and the
            // observations read it there.
            core::CPDOCUML.buffer().copyFrom(header_);
            // Comes after the commit: when a save fails, the waiting serials must still be there
            // for the next attempt.
            dropWorkSerials();
            if (!invoice()) lastDocument();
        } else {
            // The header goes back as handed, so the window can try again.
            core::CPDOCUML.buffer().copyFrom(in_.header);
            // Some steps return a bare code with no text, such as a failed read of a line or the
            // step hook; the general text is for those, and a more exact one already set is kept.
            if (out_.saved.failure.empty())
                out_.saved.failure = "No se pudo grabar el documento de compra. Error: " + rt::errorText();
            // The number and the control numbers belong to records that were rolled back, and
            // finishPurchase() would otherwise look for them.
            out_.saved.number.clear();
            out_.paymentControl.clear();
            out_.withholdingNote.clear();
            out_.vatNote.clear();
        }
        out_.saved.stored = rc == 0;
        out_.saved.code = rc;
        return rc;
    }

private:
    bool invoice() const { return in_.kind == Kind::Invoice; }

    int fail(std::string text, int rc) { return failed(out_.saved, std::move(text), rc); }
    LineSerials::Place serialPlace() const { return {warehouse_, k_.date, numref_}; }

    int body() {
        // The flag, the header and the kept values are set from the input at the start of the
        // body, so nothing computed by an earlier attempt takes part.
        spread_ = false;
        // Taken first because both the main header and each payment or note carry it in CONTROLCH,
        // which links the documents of one save.
        std::string chequeControl;
        if (int rc = core::takeControlNumber(chequeControl))
            return fail("Error:leyendo parametros en getcontrol.Error: ", rc);
        out_.chequeControl = clipped(chequeControl);
        header_.copyFrom(in_.header);
        // Has to precede the other stages: they work with the kept amounts and the supplier's data
        // it gathers. The spread comes next, since mainLines() costs the lines from their spread
        // totals.
        prepare();
        if (int rc = step("numero")) return rc;
        if (invoice())
            if (int rc = spreadDiscount()) return rc;
        if (int rc = addMainHeader()) return rc;
        if (int rc = auxiliary()) return rc;
        if (in_.kind == Kind::Invoice || in_.kind == Kind::Return)
            if (int rc = supplierStatistics()) return rc;
        if (int rc = step("cabecera")) return rc;
        if (invoice()) {
            // After the main header, because these documents copy its means of payment and quote
            // the number it was stored with.
            if (int rc = paymentDocuments()) return rc;
            if (int rc = step("pagos")) return rc;
        }
        if (int rc = in_.kind == Kind::DeliveryNote ? deliveryNoteLines() : mainLines()) return rc;
        if (int rc = step("lineas")) return rc;
        if (invoice()) {
            // Follows the lines, when it is known which sources they used up. loaded() comes last,
            // as it must leave out the lines mainLines() already took from a linked source.
            if (int rc = consumption_.dropEmptied()) return rc;
            if (int rc = supplierTotals(in_.supplier, k_, out_.saved)) return rc;
            if (int rc = step("saldos")) return rc;
            if (int rc = consumption_.loaded()) return rc;
            if (int rc = step("consumo")) return rc;
        }
        return 0;
    }

    // --- preparation --------------------------------------------------------

    void prepare() {
        core::CPDOCUML_Record& h = header_;
        data::RecordFile& p = core::PROCLIML.file();
        p.buffer().clear();
        PRO.TIPREG = 0;
        PRO.CODIGO = in_.supplier;
        supplierFound_ = p.get(PRO.KEYPRO01) == 0;
        // A failed read could leave the key fields just set; cleared, the supplier's name, tax
        // data and types all come out empty. PRO then stays on this record, and fillMainHeader()
        // reads it again for some kinds.
        if (!supplierFound_) p.buffer().clear();
        const std::string proName = PRO.NOMBRE.get();
        // A supplier name starting with "?" makes the document keep the name, RIF and address
        // handed in its header; with other names the supplier's record overrules them.
        if (!proName.empty() && proName[0] == '?') {
            name_ = h.NOMBRE.get();
            rif_ = h.RIF.get();
            address_ = h.DIRECCION.get();
        } else {
            name_ = proName;
            rif_ = PRO.RIF.get();
            address_ = clipped(PRO.DIRECC1.get()) + clipped(PRO.DIRECC2.get());
        }
        out_.partyName = clipped(name_);
        tipocli_ = PRO.TIPOCLI.get();
        tipopro_ = PRO.TIPOPRO.get();
        nit_ = PRO.NIT.get();
        calcIslr_ = PRO.CALCIMPUESTO != 0;

        // Comes before the sum below, which reads three of the totals it writes. A total of 1000
        // with 120 of VAT, 20 of ISLR and no other withholding becomes 1140.
        copyWithholdings(h);
        h.MONTOTOT = dec(h.MONTOTOT.get() + h.MONTORETIMP.get() + h.MONTORET.get() + h.TOTALMONTORET_OTR1.get() +
                         h.TOTALMONTORET_OTR2.get());
        // The copies are taken here, between the new total above and the emptied fields below.
        // Moved further up, k_.total would lack the withholdings; moved down, the general base and
        // the VAT withheld would be zero.
        k_.baseGeneral = h.BASEIMPONIBLEIVA.get();
        k_.baseReduced = h.BASEIMPONIBLER.get();
        k_.baseThird = h.BASEIMPONIBLEL.get();
        k_.subtotal = h.MONTOSUB.get();
        k_.vatWithholding = h.MONTORETIMP.get();
        k_.vatPercent = h.PORRETIMP.get();
        k_.porimp = h.PORIMP.get();
        k_.porimp2 = h.PORIMP2.get();
        k_.porimp3 = h.PORIMP3.get();
        k_.porimpr = h.PORIMPR.get();
        k_.porimpl = h.PORIMPL.get();
        k_.imp = h.MONTOIMP.get();
        k_.imp2 = h.MONTOIMP2.get();
        k_.imp3 = h.MONTOIMP3.get();
        k_.impr = h.MONTOIMPR.get();
        k_.impl = h.MONTOIMPL.get();
        k_.pordes = h.PORDES.get();
        k_.total = h.MONTOTOT.get();
        k_.paid = h.MONTOPAG.get();
        k_.advance = h.MONTOPA.get();
        k_.date = h.FECEMIS;
        k_.issue = h.FECHAEMISIONCOMPRA;
        k_.fiscalControl = h.NROCONTROLCOMPRA.get();
        k_.operations = h.OPERACIONES.get();
        // Emptied for the kinds that store none. fillMainHeader() writes the bases again for
        // invoice, order and return, and the VAT withheld for the kinds other than a price
        // request.
        h.BASEIMPONIBLEIVA = dec(Decimal());
        h.BASEIMPONIBLE = dec(Decimal());
        h.PORRETIMP = dec(Decimal());
        h.MONTORETIMP = dec(Decimal());
    }

    void copyWithholdings(core::CPDOCUML_Record& h) const {
        // Serves the main header as well as the payments and notes, so the invoice and its
        // documents carry the same codes, bases and totals of the three withholdings.
        h.CODRET = in_.islr.code;
        h.BASEPARARET_ISLR = dec(in_.islr.base);
        h.PORRET = dec(in_.islr.percent);
        h.SUSTRAENDOPARARET_ISLR = dec(in_.islr.subtrahend);
        h.MONTORET = dec(in_.islr.total);
        h.CODRET_OTR1 = in_.other1.code;
        h.BASEPARARET_OTR1 = dec(in_.other1.base);
        h.MONTORET_OTR1 = dec(in_.other1.amount);
        h.PORCENTAJERET_OTR1 = dec(in_.other1.percent);
        h.SUSTRAENDOPARARET_OTR1 = dec(in_.other1.subtrahend);
        h.TOTALMONTORET_OTR1 = dec(in_.other1.total);
        h.CODRET_OTR2 = in_.other2.code;
        h.BASEPARARET_OTR2 = dec(in_.other2.base);
        h.MONTORET_OTR2 = dec(in_.other2.amount);
        h.PORCENTAJERET_OTR2 = dec(in_.other2.percent);
        h.SUSTRAENDOPARARET_OTR2 = dec(in_.other2.subtrahend);
        h.TOTALMONTORET_OTR2 = dec(in_.other2.total);
    }

    // --- the main document ----------------------------------------------------

    // The discount and surcharge of an invoice onto its lines. Inside the
    // transaction: a failed save takes the spread back with it, so a second
    // attempt never spreads twice. The unit cost keeps the field's two
    // decimals, but a line's total and tax are its share of the discounted
    // base: rounding the unit first would lose cents on every line.
    int spreadDiscount() {
        const Decimal pordes = header_.PORDES.get(), porflete = header_.PORFLETE.get();
        // Surcharge and discount work as one net percentage. With 5 of surcharge and 10 of
        // discount the net is -5: a line of 200.00 notes 10.00 and 20.00 as its shares and ends at
        // 190.00.
        const Decimal net = porflete - pordes;
        // Also true when the two percentages are equal and cancel out. The lines then stay as they
        // are, spread_ stays false and lineValue() goes on using quantity by unit cost.
        if (net.isZero()) return 0;
        spread_ = true;
        std::vector<data::Position> lines;
        if (int rc = lineRows(in_.control, lines)) return rc;
        data::RecordFile& d = core::DETMOVML.file();
        RateShares shares(k_);
        for (const data::Position& p : lines) {
            if (int rc = d.get(p)) return rc;
            // Lines marked as components take no share and are not counted among the lines of a
            // rate.
            if (DET.COMPONENTE == 1) continue;
            // The total before the spread; the amounts below are computed from it even after
            // DET.TOTAL has been replaced.
            const Decimal total = DET.TOTAL.get();
            DET.PORRECARGOGLO = dec(porflete);
            DET.MONTORECARGOGLO = dec(r2(total * porflete / Decimal(100)));
            DET.PORDESGLO = dec(pordes);
            DET.MONTODESCUENTOGLO = dec(r2(total * pordes / Decimal(100)));
            DET.PRECOSUNI = dec(DET.PRECOSUNI.get() + DET.PRECOSUNI.get() * net / Decimal(100));
            DET.TOTAL = dec(r2(total + total * net / Decimal(100)));
            // Needs the new DET.TOTAL, and must come before the line is added to its rate: for an
            // exempt product it sets the rate to zero, which keeps the line out of the shares.
            lineTaxes();
            shares.add(p, DET.IMPPOR.get(), DET.TOTAL.get(), DET.MONTOIMP.get());
            if (int rc = d.put()) return fail("Error actualizando movimiento. Error: ", rc);
        }
        // After the loop, when the last line of each rate is known; settle() reads that line from
        // the file again, so it must already have been stored.
        return shares.settle(d, [this](int rc) { return fail("Error actualizando movimiento. Error: ", rc); });
    }

    // The lines of each of the header's three rates: the last line of a rate
    // takes what rounding left between the lines and the header's base and
    // tax of that rate, as the totals window handed them (the general base
    // is kept aside: the header's own field is emptied for the kinds that
    // store none). A gap wider than a cent a line is no rounding (bases typed
    // by hand): the lines are then left as they are.
    class RateShares {
    public:
        // Each rate begins with the header's full base and tax, and add() subtracts what the lines
        // bring. What remains at the end is the difference still to be placed, positive or
        // negative.
        explicit RateShares(const Kept& k)
            : rates_{{{k.porimp, k.baseGeneral, k.imp},
                      {k.porimpr, k.baseReduced, k.impr},
                      {k.porimpl, k.baseThird, k.impl}}} {}
        void add(const data::Position& p, const Decimal& rate, const Decimal& total, const Decimal& tax) {
            // A line without a rate belongs to no base of the header. Without this test it would
            // be booked on a rate the header leaves at zero.
            if (rate.isZero()) return;
            // The first rate that matches takes the line. If two of the header's rates are equal,
            // the second gets no lines and settle() skips it.
            for (Rate& r : rates_)
                if (r.rate == rate) {
                    r.last = p;
                    r.lines += 1;
                    r.base -= total;
                    r.tax -= tax;
                    return;
                }
        }
        template <class Fail>
        int settle(data::RecordFile& d, Fail fail) {
            for (const Rate& r : rates_) {
                // One cent for each line of the rate. Three lines of 33.33 against a base of
                // 100.00 leave 0.01, within the 0.03 allowed, so the last line becomes 33.34. A
                // gap of 5.00 exceeds it and nothing is touched.
                const Decimal most = Decimal(r.lines) / Decimal(100);
                if (r.lines == 0 || (r.base.isZero() && r.tax.isZero())) continue;
                // Base and tax are judged together: if either gap is too wide, neither is settled,
                // so a line does not get a corrected tax on an uncorrected base.
                if (r.base.abs() > most || r.tax.abs() > most) continue;
                if (int rc = d.get(r.last)) return rc;
                DET.TOTAL = dec(DET.TOTAL.get() + r.base);
                DET.MONTOIMP = dec(DET.MONTOIMP.get() + r.tax);
                if (int rc = d.put()) return fail(rc);
            }
            return 0;
        }

    private:
        struct Rate {
            Decimal rate, base, tax;  // base and tax: what the lines have not reached yet
            data::Position last{};
            long lines = 0;
        };
        std::array<Rate, 3> rates_;
    };

    // What the line cost: its total once a global discount is spread (the
    // unit cost lost its cents to the field), else quantity by unit cost.
    Decimal lineValue(const Decimal& qty) const { return spread_ ? DET.TOTAL.get() : qty * DET.PRECOSUNI.get(); }

    // The line's taxes on its spread total, at its own rates: the line form
    // already left the first tax off for an exempt supplier, and a product
    // exempt from it has none. No customer's kind counts here (the sales
    // windows leave theirs in GLO:TIPOCLI).
    void lineTaxes() {
        data::RecordFile& inv = core::INVENTML.file();
        // Reads the product into INV, replacing what was there. A product not found counts as not
        // exempt, so its line is taxed at the rates it carries.
        inv.buffer().clear();
        INV.CODPRO = DET.CODPRO.get();
        const bool exempt = inv.get(INV.KEYINV01) == 0 && INV.EXENTO == 1;
        const Decimal total = DET.TOTAL.get();
        auto tax = [&](const Decimal& rate) { return r2(total * rate / Decimal(100)); };
        if (exempt) {
            DET.IMPPOR = dec(Decimal());
            DET.MONTOIMP = dec(Decimal());
        } else {
            DET.MONTOIMP = dec(tax(DET.IMPPOR.get()));
        }
        // The second and third tax each depend on their own switch. An exempt product does not
        // change them; the exemption applies to the first tax alone.
        for (auto [rate, amount, active] : {std::tuple{&DET.IMPPOR2, &DET.MONTOIMP2, DCT.ACTIMP2 == 1},
                                            std::tuple{&DET.IMPPOR3, &DET.MONTOIMP3, DCT.ACTIMP3 == 1}}) {
            // Three outcomes: no rate, no amount; rate and switch on, the tax on the total; rate
            // set but switch off, both rate and amount are emptied so the stored line shows no tax
            // that was not charged.
            if (rate->get().isZero())
                *amount = dec(Decimal());
            else if (active)
                *amount = dec(tax(rate->get()));
            else {
                *amount = dec(Decimal());
                *rate = dec(Decimal());
            }
        }
    }

    int takeNumber(const char* field, std::int64_t& n) {
        if (int rc = core::takeCounter(field, n)) return fail("Error actualizando empresa 1. Error: ", rc);
        return 0;
    }

    // The header's fields, from the document's number, kind, supplier and totals.
    void fillMainHeader(const std::string& number) {
        // Completes header_ in memory; addMainHeader() stores it. It reads k_ for fields prepare()
        // emptied and PRO for the supplier, so it depends on prepare() having run and on PRO not
        // having been read for anyone else since.
        core::CPDOCUML_Record& h = header_;
        const Kind k = in_.kind;
        h.CONTROL = in_.control;
        h.CONTROLDOC = in_.control;
        h.TIPREG = 0;
        h.CODIGO = in_.supplier;
        h.TIPTRAN = typeOf(k);
        h.NUMREF = number;
        h.CONTADOR = 1;
        h.NUMDOC = "";
        const char* what = k == Kind::Invoice        ? "Factura Compra "
                           : k == Kind::DeliveryNote ? "Nota de entrega o remisión "
                           : k == Kind::Order        ? "Pedido "
                           : k == Kind::Return       ? "Devolución Factura "
                                                     : "Solicitud ";
        h.DESCRIP1 = what + number;
        h.FECEMISS = stock::dateDigits(h.FECEMIS);
        h.FECVENCS = stock::dateDigits(h.FECVENC);
        // For an invoice this tells the documents in the chain by the CONTADOR they carry: 1 for
        // the invoice alone, 2 with a payment, 3 when an advance was used too. The withholding
        // notes, numbered 4 to 6, are not reflected. Without a payment the answer is 1.
        h.TOTCONTADOR = k == Kind::Invoice        ? (k_.paid.isZero()       ? 1
                                                     : !k_.advance.isZero() ? 3
                                                                            : 2)
                        : k == Kind::DeliveryNote ? 1
                                                  : 0;
        // Goods leave on a return, so the warehouse goes into CODALENT; on the other kinds it is
        // the receiving one in CODALREC. The number typed is kept in NROCOMRET as well.
        if (k == Kind::Return) {
            h.CODALREC = "";
            h.CODALENT = warehouse_;
            h.CODDEV = "SINFACTURA";
            h.NROCOMRET = in_.number;
        } else {
            h.CODALREC = warehouse_;
            h.CODALENT = "";
        }
        h.HORA = rt::clock();
        // The amount paid moves from MONTOPAG to MONTOPAGF. MONTOPAG is emptied on the next line,
        // so later steps take the payment from k_.paid.
        h.MONTOPAGF = dec(k == Kind::DeliveryNote ? Decimal() : k_.paid);
        h.MONTOPAG = dec(Decimal());
        if (k == Kind::Invoice || k == Kind::Order) {
            h.TIPOCLI = tipocli_;
            h.NOMBRE = name_;
            h.RIF = rif_;
            h.DIRECCION = address_;
        } else {
            h.RIF = PRO.RIF.get();
            h.DIRECCION = clipped(PRO.DIRECC1.get()) + clipped(PRO.DIRECC2.get());
        }
        h.TIPOPRO = tipopro_;
        h.NIT = nit_;
        h.CONTROLCH = out_.chequeControl;
        if (k == Kind::Invoice || k == Kind::Order || k == Kind::Return) {
            h.BASEIMPONIBLEIVA = dec(k_.baseGeneral);
            h.BASEIMPONIBLER = dec(k_.baseReduced);
            h.BASEIMPONIBLEL = dec(k_.baseThird);
            h.BASEIMPONIBLE = dec(k_.baseGeneral);
            // What the three bases leave of the subtotal: 500 with bases of 300 and 100 gives 100.
            // mainLines() later replaces this field with the sum of the exempt lines before the
            // header is stored again.
            if (k != Kind::Return) h.TOTALEXENTAS = dec(k_.subtotal - k_.baseGeneral - k_.baseReduced - k_.baseThird);
        }
        h.CODUSER = GLO.CODUSER.str();
        h.FACTORCAMBIO = dec(DCT.FACTORCAMBIO.get());
        h.SIGNOMONEDA = DCT.SIGNOMONEDA.str();
        if (k != Kind::PriceRequest) {
            h.PORRETIMP = dec(k_.vatPercent);
            h.MONTORETIMP = dec(k_.vatWithholding);
        }
        if (k == Kind::Invoice) h.ACTBANCO = 0;
        // The condition it is issued with, which its prints show ever after.
        if (k == Kind::Invoice) h.TIPOFACTURA = h.MONTOSAL.get().isZero() ? "CONTADO" : "CREDITO";
        if (k == Kind::Invoice || k == Kind::Order) copyWithholdings(h);
        h.OPERACIONES = k_.operations;
        h.NROCONTROLCOMPRA = k_.fiscalControl;
    }

    int addMainHeader() {
        const Kind k = in_.kind;
        std::string number = in_.number;
        // Orders and price requests get their number from a counter inside the transaction, so a
        // failed save leaves no gap. The other kinds keep the number handed in, which is the
        // supplier's document.
        if (k == Kind::Order || k == Kind::PriceRequest) {
            std::int64_t n = 0;
            if (int rc = takeNumber(k == Kind::Order ? "NROINIODC" : "NROINISOL", n)) return rc;
            number = k == Kind::Order ? stock::sixDigits(n) : std::to_string(n);
        }
        out_.saved.number = number;
        // Set before the payments, notes and lines are made: their descriptions, the serial
        // movements and the product's last purchase all quote it.
        numref_ = number;
        fillMainHeader(number);
        core::CPDOCUML.buffer().copyFrom(header_);
        if (int rc = core::CPDOCUML.file().add()) {
            const char* text = k == Kind::Invoice        ? "Creando Compra. Error: "
                               : k == Kind::DeliveryNote ? "Creando Nota de Entrega o Remisión. Error: "
                               : k == Kind::Order        ? "Creando pedido. Error: "
                               : k == Kind::Return       ? "Creando devolución factura. Error: "
                                                         : "Creando Solicitud. Error: ";
            return fail(text, rc);
        }
        // Taken back from the buffer after the add, so that what the file layer filled in is also
        // in the record putHeader() writes later.
        header_.copyFrom(core::CPDOCUML.buffer());
        return 0;
    }

    int auxiliary() {
        // The record notes the delivery notes loaded into this document; with none loaded there is
        // nothing to add.
        if (in_.loaded.empty()) return 0;
        data::RecordFile& a = core::CPDOCUAUX.file();
        a.buffer().clear();
        CPA.CONTROL = in_.control;
        CPA.NROSNE = in_.loaded;
        int rc = a.add();
        // A record for this control number already exists and is kept as it stands; without this
        // line the duplicate would undo the whole purchase.
        if (rc == data::ERR_DUPLICATE) rc = 0;
        return rc;
    }

    int supplierStatistics() {
        // Uses the header as stored by addMainHeader(), where MONTOPAGF already holds the payment.
        // MONTOCOS is still the value handed in, since mainLines() computes its own afterwards.
        const core::CPDOCUML_Record& h = header_;
        const Decimal taxes = h.MONTOIMP.get() + h.MONTOIMPR.get() + h.MONTOIMPL.get();
        const Decimal total = h.MONTOTOT.get(), paidF = h.MONTOPAGF.get(), due = h.MONTOSAL.get();
        const bool back = in_.kind == Kind::Return;
        // A return takes its figures back out of the supplier's month, so each amount changes
        // sign.
        auto s = [&](const Decimal& v) { return back ? -v : v; };
        core::PartyMonth m;
        m.tipreg = 0;
        m.party = in_.supplier;
        m.issue = h.FECEMIS.get();
        // The tax is taken out in proportion to the part paid: with a total of 116, taxes of 16
        // and 58 paid, 58 - 16 * 58 / 116 = 50. The balance due is treated the same way on the
        // next line.
        m.cash = s(r2(paidF - taxes * paidF / total));
        m.credit = s(r2(due - taxes * due / total));
        m.tax = s(h.MONTOIMP.get());
        m.paid = m.cash;
        m.discounts = s(h.MONTODES.get() + h.MONTODESCUENTO.get());
        m.cost = s(h.MONTOCOS.get());
        const int rc = core::ESTADISTICAPROCLI(m);
        return rc ? fail("Error actualizando estadísticas del proveedor. Error: ", rc) : 0;
    }

    // --- payment, advance and withholding documents -------------------------------

    // The next document of the invoice (a payment or a note) starts afresh in
    // its own record.
    void startDocument() {
        // Without the clearing, fields set for one document, such as the cheque of the payment,
        // would go into the next. For the same reason callers set their own fields after this
        // call.
        note_.clear();
        note_.CONTROL = clipped(core::GETNUMCONTROL());
        // The link to the invoice: finishPurchase() finds the documents of a purchase by this
        // field when it removes their print marks.
        note_.CONTROLDOC = in_.control;
        note_.TIPREG = 0;
        note_.CODIGO = in_.supplier;
        note_.NUMREF = in_.number;
        note_.FECEMIS = k_.date;
        note_.FECVENC = k_.date;
        note_.FECEMISS = stock::dateDigits(k_.date);
        note_.FECVENCS = stock::dateDigits(k_.date);
        note_.FECHAEMISIONCOMPRA = k_.issue;
        note_.CODALREC = warehouse_;
        note_.HORA = rt::clock();
        note_.TIPOCLI = tipocli_;
        note_.TIPOPRO = tipopro_;
        note_.NOMBRE = name_;
        note_.RIF = rif_;
        note_.DIRECCION = address_;
        note_.NIT = nit_;
        note_.CONTROLCH = out_.chequeControl;
        copyWithholdings(note_);
        note_.BASEIMPONIBLEIVA = dec(k_.baseGeneral);
        note_.BASEIMPONIBLER = dec(k_.baseReduced);
        note_.BASEIMPONIBLEL = dec(k_.baseThird);
        note_.BASEIMPONIBLE = dec(k_.baseGeneral);
        note_.CODUSER = GLO.CODUSER.str();
        note_.FACTORCAMBIO = dec(DCT.FACTORCAMBIO.get());
        note_.SIGNOMONEDA = DCT.SIGNOMONEDA.str();
        note_.OPERACIONES = k_.operations;
        note_.NROCONTROLCOMPRA = k_.fiscalControl;
    }

    void taxesDiscountWithholding(bool withVat) {
        note_.PORIMP = dec(k_.porimp);
        note_.PORIMP2 = dec(k_.porimp2);
        note_.PORIMP3 = dec(k_.porimp3);
        note_.PORIMPR = dec(k_.porimpr);
        note_.PORIMPL = dec(k_.porimpl);
        note_.MONTOIMP = dec(k_.imp);
        note_.MONTOIMP2 = dec(k_.imp2);
        note_.MONTOIMP3 = dec(k_.imp3);
        note_.MONTOIMPR = dec(k_.impr);
        note_.MONTOIMPL = dec(k_.impl);
        note_.MONTODES = dec(in_.discount);
        note_.PORDES = dec(k_.pordes);
        note_.MONTOFLETE = dec(in_.surcharge);
        note_.PORFLETE = dec(Decimal());
        if (withVat) {
            note_.PORRETIMP = dec(k_.vatPercent);
            note_.MONTORETIMP = dec(k_.vatWithholding);
        }
        // vatReceipt_ is set by vatNote(), which runs last, so the documents made before it carry
        // an empty receipt number.
        note_.NROCOMRET = vatReceipt_;
    }

    void amounts(const Decimal& bru, const Decimal& sub, const Decimal& tot) {
        note_.MONTOBRU = dec(bru);
        note_.MONTOSUB = dec(sub);
        note_.MONTOTOT = dec(tot);
    }

    int addDocument(const char* failure) {
        // startDocument() does not report a failed control number; an empty one is caught here,
        // before a record without its key could be added.
        if (note_.CONTROL.get().empty()) return fail("Error:leyendo parametros en getcontrol.Error: ", rt::errorCode());
        core::CPDOCUML.buffer().copyFrom(note_);
        if (int rc = core::CPDOCUML.file().add()) return fail(failure, rc);
        return 0;
    }

    // The payment counter: 0 is taken as 1, past 99999999 it starts again at 1.
    int paymentNumber(std::int64_t& n) {
        if (int rc = core::takeCounter("NROPAGOCXP", n)) return fail("Error actualizando empresa. Error: ", rc);
        if (n <= 0 || n > 99999999) {
            n = 1;
            // This payment takes 1, so the counter is set to 2 for the next. The put relies on
            // takeCounter() having left the PARAMEML record current.
            PAR.NROPAGOCXP = 2;
            if (int rc = core::PARAMEML.file().put()) return fail("Error actualizando empresa. Error: ", rc);
        }
        return 0;
    }

    // A receipt number from the concept's own counter or the shared one.
    int receiptNumber(const std::string& code, std::int64_t& n, std::string& conceptName) {
        data::RecordFile& r = core::CONCEPTOSRET.file();
        r.buffer().clear();
        RET.CODRET = code;
        const bool found = r.get(RET.KEYRET01) == 0;
        // Empty for a code that is not on file; otherNotes() puts this name into the note's
        // description.
        conceptName = found ? clipped(RET.NOMBRE.get()) : std::string();
        if (found && RET.ACTIVARCORRELATIVO != 0) {
            // The concept's counter holds the next number to give: at 41 the receipt is 41 and 42
            // is stored; at 0 the receipt is 1 and 2 is stored. A concept without its own counter,
            // or an unknown code, uses the shared one below.
            n = RET.PROXIMOCORRELATIVO;
            if (n <= 0) n = 1;
            RET.PROXIMOCORRELATIVO = std::int32_t(n + 1);
            if (int rc = r.put())
                return fail("Error actualizando contador individual en tabla conceptosret. Error: ", rc);
            return 0;
        }
        if (int rc = core::takeCounter("NRORETIMPISLR", n))
            return fail("Error actualizando empresa contador recibos de retencion en la fuente impuesto. Error: ", rc);
        return zeroIsOne("NRORETIMPISLR", n);
    }

    int zeroIsOne(const char* field, std::int64_t& n) {
        if (n > 0) return 0;
        n = 1;
        // The field's name chooses which of the two counters is moved on, and names other than
        // NRORETIMP go to NRORETIMPISLR. As in paymentNumber(), the first document takes 1 and 2
        // is stored.
        if (std::string_view(field) == "NRORETIMP")
            PAR.NRORETIMP = 2;
        else
            PAR.NRORETIMPISLR = 2;
        return core::PARAMEML.file().put();
    }

    // The payment of what was paid on the invoice, with the invoice's means.
    int invoicePayment() {
        const Decimal paid = k_.paid, advance = k_.advance;
        if (!paid.isZero()) {
            std::int64_t n = 0;
            // The number is taken only once it is clear that a payment will be made, so an unpaid
            // invoice does not use one up.
            if (int rc = paymentNumber(n)) return rc;
            startDocument();
            // The payment is made with the means the invoice was paid with.
            for (const char* f :
                 {"MONTOEFE", "MONTOCHE", "MONTOTAR", "NUMCHE", "NUMTAR", "CODTAR", "MONTOPA", "CODBANCO", "OTRAPLAZA",
                  "MONTOINSTRU1", "NUMINSTRU1", "CODBANINSTRU1", "CODTARINSTRU1", "MONTOINSTRU2", "NUMINSTRU2",
                  "CODBANINSTRU2", "CODTARINSTRU2", "FUNCION1", "FUNCION2"})
                note_.setText(f, header_.text(f));
            note_.TIPTRAN = "PAGxFAC";
            note_.CONTADOR = 2;
            note_.NUMDOC = stock::sixDigits(n);
            note_.DESCRIP1 = "Pago factura Compra " + numref_;
            note_.DESCRIP2 = "Por " + amountText(paid);
            // The part covered by the advance has its own document: 100 paid with an advance of 30
            // gives 70 here and 30 in advancePayment(), while the description above shows the
            // whole 100.
            amounts(paid - advance, paid - advance, paid - advance);
            taxesDiscountWithholding(true);
            note_.MONTOIMP2 = dec(header_.MONTOIMP2.get());
            // 1 marks a cheque whose bank movement is still to be made; chequeMovement() sets it
            // to 0 once that movement is stored.
            note_.ACTBANCO = note_.MONTOCHE.get().isZero() ? 0 : 1;
            if (int rc = addDocument("Creando el pago de factura compra. Error: ")) return rc;
            // Handed out so that finishPurchase() can read this payment again for the bank
            // movement and the cheque.
            out_.paymentControl = clipped(note_.CONTROL.get());
        }
        return 0;
    }

    // The part paid with the supplier's advance.
    int advancePayment() {
        // Carries the amount of the advance alone; the supplier's own advance notes are reduced
        // later, by supplierTotals().
        const Decimal advance = k_.advance;
        if (!advance.isZero()) {
            startDocument();
            note_.TIPTRAN = "P/AxFAC";
            note_.CONTADOR = 3;
            note_.NUMDOC = in_.number + " P/A";
            note_.DESCRIP1 = "Pago factura con anticipo " + numref_;
            note_.DESCRIP2 = "Por " + amountText(advance);
            amounts(advance, advance, advance);
            if (int rc = addDocument("Creando el pago de factura con anticipo. Error: ")) return rc;
        }
        return 0;
    }

    // The debit note of the income tax withheld.
    int islrNote() {
        // The note needs both an amount withheld and a supplier with CALCIMPUESTO set. When either
        // is missing no receipt number is taken.
        if (!in_.islr.total.isZero() && calcIslr_) {
            std::int64_t n = 0;
            std::string conceptName;
            if (int rc = receiptNumber(in_.islr.code, n, conceptName)) return rc;
            startDocument();
            note_.TIPTRAN = "N/DxIMP";
            note_.CONTADOR = 4;
            note_.NUMDOC = stock::sixDigits(n);
            note_.DESCRIP1 = "N/D por retención de impuesto ISLR, factura " + numref_;
            note_.DESCRIP2 = "Por " + amountText(in_.islr.total);
            amounts(in_.islr.total, in_.islr.total, in_.islr.total);
            // The mark says that the receipt is still to be printed; finishPurchase() clears it on
            // all documents linked to the invoice.
            note_.MARCA = 1;
            taxesDiscountWithholding(true);
            if (int rc = addDocument("Creando retencion de ISLR del pago. Error: ")) return rc;
            out_.withholdingNote = clipped(note_.CONTROL.get());
        }
        return 0;
    }

    // The debit notes of the other two withholdings.
    int otherNotes() {
        for (auto [w, tag] : {std::pair{&in_.other1, "OTR1"}, std::pair{&in_.other2, "OTR2"}}) {
            // Each withholding stands alone: one without a total is passed over and takes no
            // number, and the other still gets its note.
            if (w->total.isZero()) continue;
            std::int64_t n = 0;
            std::string conceptName;
            if (int rc = receiptNumber(w->code, n, conceptName)) return rc;
            startDocument();
            note_.TIPTRAN = std::string("N/Dx") + tag;
            note_.CONTADOR = 6;
            note_.NUMDOC = stock::sixDigits(n);
            note_.DESCRIP1 = std::string("N/D ") + tag + " por " + conceptName + ", factura " + numref_;
            note_.DESCRIP2 = "Por " + amountText(w->total);
            amounts(w->total, k_.paid, w->total);
            note_.MARCA = 1;
            taxesDiscountWithholding(true);
            const std::string failure = std::string("Creando retencion de ") + tag + ". Error: ";
            if (int rc = addDocument(failure.c_str())) return rc;
            // The same field islrNote() fills, so with several withholdings it names the note made
            // last.
            out_.withholdingNote = clipped(note_.CONTROL.get());
        }
        return 0;
    }

    // The debit note of the tax withheld, on its own receipt number.
    int vatNote() {
        if (!k_.vatWithholding.isZero()) {
            std::int64_t n = 0;
            if (int rc = core::takeCounter("NRORETIMP", n))
                return fail("Error actualizando empresa contador recibos de retención impuesto. Error: ", rc);
            if (int rc = zeroIsOne("NRORETIMP", n)) return rc;
            // Must be set before taxesDiscountWithholding(), which copies it into NROCOMRET. It
            // holds the plain digits, while NUMDOC gets the six-digit form of the same number.
            vatReceipt_ = std::to_string(n);
            startDocument();
            note_.TIPTRAN = "N/DxRET";
            note_.CONTADOR = 5;
            note_.NUMDOC = stock::sixDigits(n);
            note_.DESCRIP1 = "N/D por retención " + clipped(GLO.IDIMPUESTO.str()) + " factura " + in_.number;
            note_.DESCRIP2 = "Por " + amountText(k_.vatWithholding);
            // The total without its three taxes: 1160 with 160 of tax gives 1000 as the note's
            // gross and subtotal, and the amount withheld, say 120, is the note's total.
            const Decimal net = k_.total - k_.imp - k_.impr - k_.impl;
            amounts(net, net, k_.vatWithholding);
            note_.MARCA = 1;
            taxesDiscountWithholding(true);
            note_.TOTALEXENTAS = dec(k_.subtotal - k_.baseGeneral - k_.baseReduced - k_.baseThird);
            if (int rc = addDocument("Creando la retención sobre impuesto del pago. Error: ")) return rc;
            out_.vatNote = clipped(note_.CONTROL.get());
        }
        return 0;
    }

    int paymentDocuments() {
        // The order is also the order in which receipt numbers are taken. Each part fills note_
        // from scratch and stores it before the next begins.
        if (int rc = invoicePayment()) return rc;
        if (int rc = advancePayment()) return rc;
        if (int rc = islrNote()) return rc;
        if (int rc = otherNotes()) return rc;
        return vatNote();
    }

    // --- lines ---------------------------------------------------------------

    bool readProduct() {
        data::RecordFile& inv = core::INVENTML.file();
        inv.buffer().clear();
        // Leaves INV on the line's product, and the code that follows a true answer depends on
        // that. DET must hold the line.
        INV.CODPRO = DET.CODPRO.get();
        if (inv.get(INV.KEYINV01) != 0) return false;
        const std::string name = INV.DESCRIP1.get();
        // A product whose name begins with "?" is treated like one not on file: the callers skip
        // its line, with no stock, cost or statistics.
        return name.empty() || name[0] != '?';
    }

    Decimal totalStock() {
        // Over the five warehouses, since a product has one average cost for all of them and not
        // one for each.
        return INV.EXISTENCIA.get() + INV.EXISTENCIA2.get() + INV.EXISTENCIA3.get() + INV.EXISTENCIA4.get() +
               INV.EXISTENCIA5.get();
    }

    void moveStock(const Decimal& qty) {
        // Runs with the product in INV and before the caller's put. A quantity below zero takes
        // stock out; a code that is no warehouse changes nothing.
        if (stock::isWarehouse(warehouse_))
            stock::setWarehouseStock(warehouse_, stock::warehouseStock(warehouse_) + qty);
    }

    int productStatistics(const Decimal& quantity, const Decimal& price) {
        const int rc = core::ESTADISTICAPRO({0, quantity, price});
        return rc ? fail("Error actualizando estadísticas del producto. Error: ", rc) : 0;
    }

    void lineWarehouses() {
        if (in_.kind == Kind::Return) {
            DET.CODALREC = "";
            DET.CODALENT = warehouse_;
        } else {
            DET.CODALREC = warehouse_;
            DET.CODALENT = "";
        }
    }

    int mainLines() {
        std::vector<data::Position> rows;
        lineRows(in_.control, rows);
        data::RecordFile& d = core::DETMOVML.file();
        Decimal cost, exempt;
        for (const data::Position& p : rows) {
            if (int rc = d.get(p)) return rc;
            lineWarehouses();
            const Decimal qty = DET.CANTIDAD.get();
            // Lines without quantity, and those whose product readProduct() refuses, are skipped
            // before anything is stored: they keep their former fields and add nothing to the
            // cost.
            if (qty.isZero()) continue;
            if (!readProduct()) continue;
            // Read now because purchaseProduct() overwrites the costs and the stock. The line
            // stores the costs from before the purchase, and the average is worked out from the
            // stock before it.
            const Decimal oldAct = INV.COSTOACT.get(), oldAvg = INV.COSTOPRO.get(), stockBefore = totalStock();
            DET.TIPTRAN = typeOf(in_.kind);
            DET.FECEMIS = k_.date;
            DET.FECEMISS = stock::dateDigits(k_.date);
            DET.TIPINV = INV.TIPINV;
            DET.TIPPRO = INV.TIPPRO;
            DET.TIPREG = 0;
            DET.CODIGO = in_.supplier;
            DET.CODIGODEP = INV.CODIGO.get();
            DET.GRUPOINV = INV.GRUPOINV.get();
            DET.LINEAOINV = INV.LINEAINV.get();
            const Decimal lineCost = lineValue(qty);
            cost += lineCost;
            // The header's exempt total is the cost of the lines whose product is exempt: lines of
            // 60 and 40, the second exempt, give a cost of 100 and an exempt total of 40.
            if (INV.EXENTO == 1) exempt += lineCost;
            data::RecordFile& inv = core::INVENTML.file();
            switch (in_.kind) {
            case Kind::Invoice:
                if (int rc = purchaseProduct(qty, oldAvg, stockBefore)) return rc;
                break;
            case Kind::Order:
                // An order moves no stock and no cost; it raises the quantity on order of the
                // product.
                INV.CANODC = dec(INV.CANODC.get() + qty);
                if (int rc = inv.put()) return fail("Error actualizando inventario en compras. Error: ", rc);
                break;
            case Kind::Return:
                INV.MOVMES = 1;
                // Goods alone have stock to take out; a product with another TIPINV is still
                // stored and counted in the statistics.
                if (INV.TIPINV == 0) moveStock(-qty);
                if (int rc = inv.put()) return fail("Error actualizando inventario en devolución. Error: ", rc);
                if (int rc = productStatistics(qty, DET.PRECOSUNI.get())) return rc;
                if (INV.TIPINV != 0) continue;  // a returned service leaves its line as it was
                break;
            default: break;
            }
            lineWarehouses();
            DET.COSTOACT = dec(oldAct);
            DET.COSTOPRO = dec(oldAvg);
            DET.DESCRIP1 = INV.DESCRIP1.get();
            // The line is linked to a source line. Consuming it moves both the file's position and
            // the buffer, so the own line is read again to make it current and its prepared fields
            // are then put back. Without the read, the put below would go to the source's record.
            if (!DET.FHIMPORTAR.get().empty() && in_.kind != Kind::Order) {
                if (int rc = consumption_.line()) return rc;
                if (int rc = d.get(p)) return rc;
                consumption_.restoreLine();
            }
            // The link is emptied when the line is stored, so the same source line is not consumed
            // again on its account.
            DET.FHIMPORTAR = "";
            DET.PROCESADO = 0;
            if (int rc = d.put()) return fail("Error actualizando movimiento. Error: ", rc);
            // After the line's put, with DET still holding it. Purchases enter their serials
            // earlier, from purchaseProduct().
            if (in_.kind == Kind::Return)
                if (int rc = serials_.out(serialPlace())) return rc;
        }
        // The sums are known only after the last line, so the header, added before the lines, is
        // stored a second time here.
        header_.MONTOCOS = dec(r2(cost));
        header_.TOTALEXENTAS = dec(r2(exempt));
        return putHeader();
    }

    // The header stored again as completed: read into the file's buffer for
    // the put, which takes its record from there.
    int putHeader() {
        data::RecordFile& h = core::CPDOCUML.file();
        h.buffer().clear();
        CPD.CONTROL = in_.control;
        // The payments and notes added since have moved the file to other records. The read makes
        // the document's own record current again, and its contents are then replaced as a whole
        // by header_.
        if (int rc = h.get(CPD.KEYCPD01)) return fail("Error actualizando header. Error: ", rc);
        h.buffer().copyFrom(header_);
        if (int rc = h.put()) return fail("Error actualizando header. Error: ", rc);
        return 0;
    }

    int purchaseProduct(const Decimal& qty, const Decimal& oldAvg, const Decimal& stockBefore) {
        data::RecordFile& inv = core::INVENTML.file();
        // A product that is no stock item gets its movement flag and statistics; cost, prices,
        // stock and composites stay as they are.
        if (INV.TIPINV != 0) {
            INV.MOVMES = 1;
            if (int rc = inv.put()) return fail("Error actualizando inventario en compras. Error: ", rc);
            return productStatistics(qty, DET.PRECOSUNI.get());
        }
        // The order matters: the current cost has to become the previous one before the new cost
        // replaces it.
        INV.COSTOANT = dec(INV.COSTOACT.get());
        INV.COSTOACT = dec(DET.PRECOSUNI.get());
        // Average weighted by quantity: 10 in stock at 5.00 and 5 bought for 40.00 give (50 + 40)
        // / 15 = 6.00. With no stock or no average before, there is nothing to weigh and the new
        // cost is taken as it is.
        if (oldAvg > Decimal() && stockBefore > Decimal())
            INV.COSTOPRO = dec(r2((stockBefore * oldAvg + lineValue(qty)) / (stockBefore + qty)));
        else
            INV.COSTOPRO = dec(INV.COSTOACT.get());
        // The prices and margins settled on the line become the product's, without any test for
        // zero.
        INV.PRECIO1 = dec(DET.PRECIO1.get());
        INV.PRECIO2 = dec(DET.PRECIO2.get());
        INV.PRECIO3 = dec(DET.PRECIO3.get());
        INV.UTILPRECIO1 = dec(DET.UTILPRECIO1.get());
        INV.UTILPRECIO2 = dec(DET.UTILPRECIO2.get());
        INV.UTILPRECIO3 = dec(DET.UTILPRECIO3.get());
        INV.FECCOM = k_.date;
        INV.CANCOM = dec(qty);
        INV.CODIGOPROV = in_.supplier;
        takeMakerCode();
        // A line taken from a received delivery note brought its stock already.
        if (DET.TIPODET != 1) {
            moveStock(qty);
            INV.MOVMES = 1;
        }
        // Before the put, because importData() also sets two fields of the product.
        if (INV.TIPPRO == 1)
            if (int rc = importData()) return rc;
        // Stored before refreshComposites(), which reads its components from the file and would
        // otherwise add up the old costs.
        if (int rc = inv.put()) return fail("Error actualizando inventario en compras. Error: ", rc);
        if (int rc = productStatistics(qty, DET.PRECOSUNI.get())) return rc;
        if (INV.USASERIAL == 1)
            if (int rc = serials_.in(serialPlace())) return rc;
        if (int rc = refreshComposites(out_.saved)) return rc;
        return lastPurchase();
    }

    // The maker code typed on the line is the product's; an empty one leaves the product's own.
    static void takeMakerCode() {
        if (!DET.CODFABRICANTE.get().empty()) INV.CODFABRICANTE = DET.CODFABRICANTE.get();
    }

    int importData() {
        INV.COSTOEXT = dec(DET.COSTOFIN2.get());
        INV.CAMBIOEXT = dec(DET.FACCAM1.get());
        data::RecordFile& im = core::INVENTIM.file();
        im.buffer().clear();
        IMP.CODPRO = INV.CODPRO.get();
        // Without an import record the product still gets its foreign cost and exchange rate, set
        // above; the caller stores them.
        if (im.get(IMP.KEYIMP01) != 0) return 0;
        // These fields bear the same name in the line and in the import record and are copied as
        // text by name. A name added to the list must exist in both. The three foreign prices
        // differ in name and follow separately.
        for (const char* f :
             {"FACCAM1",   "VALFOB1",   "COSTOFLE1", "COSTOSEG1", "VALORCIF1", "COSTOARA1",   "COSTONAC1",
              "COSTOADU1", "PAGOCOM1",  "GASTOADU1", "OTROGAS1",  "COSTOFIN1", "NUMPLANILLA", "FACCAM2",
              "VALFOB2",   "COSTOFLE2", "COSTOSEG2", "VALORCIF2", "COSTOARA2", "COSTONAC2",   "COSTOADU2",
              "PAGOCOM2",  "GASTOADU2", "OTROGAS2",  "COSTOFIN2"})
            im.buffer().setText(f, core::DETMOVML.buffer().text(f));
        IMP.PRECIO1 = dec(DET.PRECIOE1.get());
        IMP.PRECIO2 = dec(DET.PRECIOE2.get());
        IMP.PRECIO3 = dec(DET.PRECIOE3.get());
        if (int rc = im.put()) return fail("Error actualizando importación. Error: ", rc);
        return 0;
    }

    int lastPurchase() {
        data::RecordFile& m = core::MOVPROD.file();
        m.buffer().clear();
        MPRD.CODPRO = DET.CODPRO.get();
        MPRD.TIPINV = DET.TIPINV;
        const bool found = m.get(MPRD.KEY_MPRD01) == 0;
        // A new record begins from an empty buffer with its two key fields set again, so nothing
        // of the failed read gets into it.
        if (!found) {
            m.buffer().clear();
            MPRD.CODPRO = DET.CODPRO.get();
            MPRD.TIPINV = DET.TIPINV;
        }
        MPRD.FECULTCOMP = k_.date;
        MPRD.NUMULTCOMPRA = numref_;
        // The line's whole quantity. With two lines of one product in the same purchase the record
        // is written twice, and the later line's quantity stays.
        MPRD.CANTULTCOMP = dec(DET.CANTIDAD.get());
        MPRD.IDPROVEE = in_.supplier;
        MPRD.NOMPROVEE = name_;
        MPRD.NOMRESPONS = header_.NOMRESPCOMP.get();
        const int rc = found ? m.put() : m.add();
        return rc ? fail("Error actualizando última compra. Error: ", rc) : 0;
    }

    int deliveryNoteLines() {
        std::vector<data::Position> rows;
        lineRows(in_.control, rows);
        data::RecordFile& d = core::DETMOVML.file();
        const Decimal pordes = header_.PORDES.get();
        for (const data::Position& p : rows) {
            if (int rc = d.get(p)) return rc;
            DET.CODALREC = warehouse_;
            // Brings goods in without touching cost, average or prices; those wait for the
            // invoice. A line skipped here is not stored again.
            if (!readProduct()) continue;
            moveStock(DET.CANTIDAD.get());
            INV.MOVMES = 1;
            takeMakerCode();  // as an invoice's line does: no cost, the product's identity
            DET.FECEMIS = k_.date;
            Decimal price = DET.PRECOSUNI.get();
            // The two discounts follow one another, not added up: 100 less 10 percent is 90, and 5
            // percent of the document off that gives 85.50.
            price -= price * DET.PORDES.get() / Decimal(100);
            price -= price * pordes / Decimal(100);
            if (int rc = productStatistics(-DET.CANTIDAD.get(), r2(price))) return rc;
            if (int rc = core::INVENTML.file().put()) return fail("Error actualizando inventario en N/E. Error: ", rc);
            DET.TIPTRAN = "N/E";
            DET.FECEMISS = stock::dateDigits(k_.date);
            DET.TIPREG = 0;
            DET.CODIGO = in_.supplier;
            if (int rc = d.put()) return fail("Error actualizando movimiento en N/E. Error: ", rc);
            // INV still holds this product from readProduct(). The line has been stored by now,
            // and the serials are entered with its stamp from DET.
            if (INV.USASERIAL == 1)
                if (int rc = serials_.in(serialPlace())) return rc;
        }
        return 0;
    }

    // The station's last document of the kind, for its reprint (a work file of
    // the program folder, written after the commit).
    void lastDocument() {
        // run() does not call this for an invoice, so the last value is the delivery note's.
        const int code = in_.kind == Kind::Order          ? 5
                         : in_.kind == Kind::Return       ? 6
                         : in_.kind == Kind::PriceRequest ? 11
                                                          : 12;
        core::noteLastDocument(code, in_.control);
    }

    // After the commit: the station's waiting serials of the document go.
    void dropWorkSerials() { stock::dropPendingSerials(in_.control); }

    const PurchaseInput& in_;
    core::Saved<PurchaseWritten>& out_;
    std::string warehouse_, numref_, name_, rif_, address_, tipocli_, tipopro_, nit_, vatReceipt_;
    // spread_ tells lineValue() where a line's cost comes from: its total once the global discount
    // has been spread, otherwise quantity by unit cost.
    bool supplierFound_ = false, calcIslr_ = false, spread_ = false;
    Kept k_;
    // The header as the save completes it and, once added, as stored; the
    // payment or note being made. The file's buffer is only where its writes
    // take their record from.
    core::CPDOCUML_Record header_{core::CPDOCUML.def()};
    core::CPDOCUML_Record note_{core::CPDOCUML.def()};
    // Built from in_ and out_, so both members have to stay declared after those two: members are
    // initialised in the order of their declaration.
    SourceConsumption consumption_{in_, out_.saved};
    LineSerials serials_{in_, out_.saved};
};

}  // namespace

core::Saved<PurchaseWritten> savePurchase(const PurchaseInput& input) {
    // The outcome comes back in here: stored, code, a text on failure, the number and the control
    // numbers finishPurchase() needs. The code run() returns is already in it, so it is dropped.
    core::Saved<PurchaseWritten> result;
    (void)PurchaseSaver(input, result).run();
    return result;
}

namespace {

// The held invoice's header, on the next held number, with the supplier's
// types, completed in `held` (the header handed over) and added from it.
int addHeldHeader(const PurchaseInput& in, core::Saved<PurchaseWritten>& out, core::CPDOCUML_Record& held) {
    std::int64_t n = 0;
    // Returns without a text of its own; holdInvoice() supplies one whenever the failure is still
    // empty.
    if (int rc = core::takeCounter("NROFACESP", n)) return rc;
    out.saved.number = stock::sixDigits(n);
    data::RecordFile& p = core::PROCLIML.file();
    p.buffer().clear();
    PRO.TIPREG = 0;
    PRO.CODIGO = in.supplier;
    // A supplier not on file does not stop the hold; the types copied below are then empty.
    if (p.get(PRO.KEYPRO01) != 0) p.buffer().clear();
    core::CPDOCUML_Record& h = held;
    // Read before NUMREF is replaced by the held number, so the description keeps the number typed
    // on the invoice.
    const std::string numref = clipped(h.NUMREF.get());
    h.CONTROL = in.control;
    h.CONTROLDOC = in.control;
    h.TIPREG = 0;
    h.CODIGO = in.supplier;
    h.TIPTRAN = "FACxESP";
    h.DESCRIP1 = "Factura sin Reserva " + numref;
    h.NUMREF = out.saved.number;
    h.NUMDOC = "";
    h.CONTADOR = 1;
    h.TOTCONTADOR = 1;
    h.FECEMISS = stock::dateDigits(h.FECEMIS);
    h.FECVENCS = stock::dateDigits(h.FECVENC);
    h.TIPOCLI = PRO.TIPOCLI.get();
    h.TIPOPRO = PRO.TIPOPRO.get();
    h.TIPODOC = 0;
    h.CODALREC = in.warehouse;
    h.CODALENT = "";
    h.HORA = rt::clock();
    // A held invoice has no payment: both fields are emptied, and no payment or withholding
    // document is made for it.
    h.MONTOPAG = dec(Decimal());
    h.MONTOPAGF = dec(Decimal());
    core::CPDOCUML.buffer().copyFrom(h);
    if (int rc = core::CPDOCUML.file().add()) {
        out.saved.failure = "Creando factura. Error: " + rt::errorText();
        return rc;
    }
    h.copyFrom(core::CPDOCUML.buffer());
    return 0;
}

// The serials kept aside for the line, now stored on the held invoice.
int addHeldSerials(const PurchaseInput& in, core::Saved<PurchaseWritten>& out,
                   const std::vector<PendingSerial>& serials) {
    for (const PendingSerial& s : serials) {
        data::RecordFile& ds = core::DETSERIALES.file();
        ds.buffer().clear();
        DES.CONTROL = in.control;
        DES.CODPRO = s.product;
        DES.SERIAL = s.serial;
        // DET must hold the line, as its stamp is what ties the serial to it.
        DES.FECHORA = DET.FECHORA.get();
        if (int rc = ds.add()) {
            out.saved.failure = "Creando factura. Error: " + rt::errorText();
            return rc;
        }
    }
    return 0;
}

// The lines moved on to the held invoice, each taxed at its product's rates.
int holdLines(const PurchaseInput& in, core::Saved<PurchaseWritten>& out,
              const std::map<std::string, std::vector<PendingSerial>>& serials, std::int32_t date) {
    const std::string supplier = in.supplier;
    // This path stores the lines and nothing of the product: INV is read for its rates and types,
    // and stock, costs and supplier totals stay as they were.
    data::RecordFile& d = core::DETMOVML.file();
    std::vector<data::Position> rows;
    d.buffer().clear();
    DET.CONTROL = in.control;
    if (d.setKeyRange(DET.KEYDET01, 1) == 0)
        while (d.next() == 0 && DET.CONTROL.get() == in.control) rows.push_back(d.position());
    for (const data::Position& pos : rows) {
        if (int rc = d.get(pos)) return rc;
        data::RecordFile& inv = core::INVENTML.file();
        inv.buffer().clear();
        INV.CODPRO = DET.CODPRO.get();
        if (inv.get(INV.KEYINV01) != 0) continue;  // a product gone leaves its line as it is
        const Decimal total = DET.TOTAL.get();
        // The product's rate replaces the one on the line, and the tax follows from the line's
        // total: 200.00 at 16 gives 32.00. lineTaxes() differs: it keeps the line's rates and
        // looks at the product's exemption.
        auto taxed = [&](auto& rate, auto& amount, const Decimal& r) {
            rate = dec(r);
            amount = dec(r.isZero() ? Decimal() : r2(total * r / Decimal(100)));
        };
        DET.TIPTRAN = "FACxESP";
        taxed(DET.IMPPOR, DET.MONTOIMP, INV.IMPPOR.get());
        taxed(DET.IMPPOR2, DET.MONTOIMP2, INV.IMPPOR2.get());
        taxed(DET.IMPPOR3, DET.MONTOIMP3, INV.IMPPOR3.get());
        DET.FECEMIS = date;
        DET.FECEMISS = stock::dateDigits(date);
        DET.TIPINV = INV.TIPINV;
        DET.TIPPRO = INV.TIPPRO;
        DET.TIPREG = 0;
        DET.CODIGO = supplier;
        // A line without a current cost takes its average one, so it is not held at a cost of zero
        // when an average is known.
        if (DET.COSTOACT.get().isZero()) DET.COSTOACT = dec(DET.COSTOPRO.get());
        if (int rc = d.put()) {
            out.saved.failure = "Creando factura. Error: " + rt::errorText();
            return rc;
        }
        if (INV.USASERIAL != 1) continue;
        // Found by the line's stamp in the map read beforehand; a line without waiting serials is
        // held without them.
        auto it = serials.find(DET.FECHORA.get());
        if (it == serials.end()) continue;
        if (int rc = addHeldSerials(in, out, it->second)) return rc;
    }
    return 0;
}

}  // namespace

core::Saved<PurchaseWritten> holdInvoice(const PurchaseInput& in) {
    core::Saved<PurchaseWritten> out;
    const auto serials = pendingSerials(in.control);
    // Declared outside the transaction because the stored header is still needed after the commit,
    // when it goes back into the shared buffer.
    core::CPDOCUML_Record held(core::CPDOCUML.def());
    const int rc = core::withinTransaction(
        {&core::PARAMEML.file(), &core::CPDOCUML.file(), &core::DETMOVML.file(), &core::INVENTML.file(),
         &core::DETSERIALES.file(), &core::PROCLIML.file()},
        [&] {
            held.copyFrom(in.header);
            if (int rc = addHeldHeader(in, out, held)) return rc;
            return holdLines(in, out, serials, held.FECEMIS);
        },
        30);
    if (rc == 0) {
        core::CPDOCUML.buffer().copyFrom(held);  // the stored header, as a stored purchase leaves it
        // After the commit, as the serials are now stored on the held invoice; when the hold fails
        // they stay in the work list for another attempt.
        stock::dropPendingSerials(in.control);
    } else {
        // Puts back the header as the window handed it over, without the number and fields
        // addHeldHeader() filled in.
        core::CPDOCUML.buffer().copyFrom(in.header);
        if (out.saved.failure.empty()) out.saved.failure = "Creando factura. Error: " + rt::errorText();
    }
    out.saved.stored = rc == 0;
    out.saved.code = rc;
    return out;
}

// Replaces the hook for later saves; an empty function takes it away, as step() tests for that.
// The hook runs inside the transaction of savePurchase(), and holdInvoice() does not call it.
void setPurchaseStepHook(std::function<int(std::string_view)> h) { hook() = std::move(h); }

}  // namespace clinora::purchases
