/*
 * Posts a charge, discharge or transfer whose lines already wait in DETMOVML under a control
 * number, and prints stored documents. saveMovement hands a clipped copy of the request to a saver
 * object, which in one transaction takes the number, adds the header, posts line after line
 * against product stock and serials, and writes the totals back to the header. The steps talk
 * through the shared record buffers CPD, DET, INV and SER, so the order of reads and writes
 * matters. A nonzero code from a step stops the posting, and its text reaches the caller in the
 * result. The drop functions clear what a document left pending.
 */
#include "stock/movements/saving.hpp"

#include <cstdio>
#include <map>
#include <set>
#include <vector>

#include "core/counters/counters.hpp"
#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/detmovml.hpp"
#include "core/dictionary/files/detseriales.hpp"
#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/files/seriales.hpp"
#include "core/dictionary/files/tempcpdocu.hpp"
#include "core/dictionary/files/tempdetseriales.hpp"
#include "core/module/message_window.hpp"
#include "core/shared/serials.hpp"
#include "core/shared/transaction.hpp"
#include "platform/data/errorclass.hpp"
#include "platform/data/file_errors.hpp"
#include "platform/report/kit.hpp"
#include "platform/rt/clipped.hpp"
#include "platform/rt/date.hpp"
#include "platform/rt/picture.hpp"
#include "platform/rt/runtime_error.hpp"
#include "platform/rt/text.hpp"
#include "reports/framework/dispatch.hpp"
#include "stock/module.hpp"

namespace clinora::stock {

using core::CPD;
using core::DCT;
using core::DES;
using core::DET;
using core::GLO;
using core::INV;
using core::SER;
using core::TDE;

// A missing date, zero or negative, becomes the text "0" here; only positive dates reach the core
// routine.
std::string dateDigits(std::int32_t date) { return date <= 0 ? "0" : core::dateDigits(date); }

namespace {

// Holds the function installed by setSavingProbe. It starts empty, and body() tests for that
// before calling it.
std::function<int(int)>& probe() {
    static std::function<int(int)> p;
    return p;
}

using rt::clipped;

struct PendingSerial {
    std::string product, serial, stamp;
};

// The document's waiting serials by product, in serial order: read before the
// save, because the work list lives in the station's own folder.
std::map<std::string, std::vector<PendingSerial>> pendingSerials(const std::string& control) {
    std::map<std::string, std::vector<PendingSerial>> out;
    data::RecordFile& t = core::TEMPDETSERIALES.file();
    // The work file is closed at the end only if it was opened here, so a caller that already has
    // it open keeps it open.
    const bool opened = !t.isOpen();
    if (opened && t.openOrCreate()) return out;
    t.buffer().clear();
    TDE.CONTROL = control;
    if (t.setKeyFrom(TDE.KEYTDE03) == 0) {
        // The key is ordered by control first, so the first row of another control ends the
        // document's group. The serial is clipped, but the product code keeps its stored form
        // because moveSerials() looks it up with DET.CODPRO as read.
        while (t.next() == 0 && TDE.CONTROL.get() == control)
            out[TDE.CODPRO.get()].push_back({TDE.CODPRO.get(), clipped(TDE.SERIAL.get()), TDE.FECHORA.get()});
    }
    if (opened) t.close();
    return out;
}

}  // namespace

void dropPendingSerials(const std::string& control) {
    // One transaction on the station's work files: one write to disk, not one a row.
    if (core::withinTransaction({&core::TEMPDETSERIALES.file()}, [&] {
            data::RecordFile& t = core::TEMPDETSERIALES.file();
            // Positions are collected first and the rows erased in a second pass, so that erasing
            // does not disturb the walk along the key. A row that can no longer be read is passed
            // over, while a failed erase ends the work with its code and leads to the message.
            std::vector<data::Position> rows;
            t.buffer().clear();
            TDE.CONTROL = control;
            if (t.setKeyFrom(TDE.KEYTDE01) == 0)
                while (t.next() == 0 && TDE.CONTROL.get() == control) rows.push_back(t.position());
            for (const data::Position& p : rows)
                if (t.get(p) == 0)
                    if (int rc = t.erase()) return rc;
            return 0;
        }) != 0)
        core::tellFailedWrite("Los seriales pendientes del documento no se quitaron.");
}

// Removes the lines stored under the control together with their waiting serials, and returns the
// FECHORA stamps of the lines it read. A stamp is returned even when its line could not be erased.
std::vector<std::string> dropPendingLines(const std::string& control) {
    data::RecordFile& d = core::DETMOVML.file();
    std::vector<std::string> stamps;
    std::vector<data::Position> rows;
    d.buffer().clear();
    DET.CONTROL = control;
    if (d.setKeyRange(DET.KEYDET01, 1) == 0)
        while (d.next() == 0 && DET.CONTROL.get() == control) {
            rows.push_back(d.position());
            stamps.push_back(DET.FECHORA.get());
        }
    bool left = false;
    // One failed erase does not stop the rest: the other lines are still tried, and a single
    // message at the end covers all failures.
    for (const data::Position& p : rows)
        if (d.get(p) == 0 && d.erase() != 0) left = true;
    if (left) core::tellFailedWrite("Alguna línea pendiente del documento no se quitó.");
    dropPendingSerials(control);
    return stamps;
}

void dropPendingHeader(const std::string& control) {
    data::RecordFile& h = core::CPDOCUML.file();
    h.buffer().clear();
    CPD.CONTROL = control;
    // A header that does not exist is no error; the message appears only when a row was found and
    // could not be erased. The buffer is cleared afterwards so that no field of the dropped
    // document carries over.
    if (h.get(CPD.KEYCPD01) == 0 && h.erase() != 0) core::tellFailedWrite("El documento pendiente no se quitó.");
    h.buffer().clear();
}

namespace {

// These codes are stored in both the header and the lines, and the reprint window selects its
// formats by them, so a new kind must be added in both places.
const char* typeOf(Movement k) { return k == Movement::Charge ? "CAR" : k == Movement::Discharge ? "DES" : "TRA"; }
const char* counterOf(Movement k) {
    return k == Movement::Charge ? "NROINICAR" : k == Movement::Discharge ? "NROINIDES" : "NROINITRAS";
}

// One save: the state the steps share.
class MovementSaver {
public:
    MovementSaver(const SavingRequest& r, core::Saved<MovementWritten>& out) : req_(r), out_(out) {
        // Every kind is reduced to an issuing and a receiving side, with empty text for a side
        // that does not exist. A discharge from "02" gives issue_ "02" and receive_ ""; a transfer
        // fills both. The posting then needs no separate stock arithmetic for each kind.
        issue_ = r.kind == Movement::Charge ? std::string() : r.kind == Movement::Discharge ? r.warehouse : r.from;
        receive_ = r.kind == Movement::Charge ? r.warehouse : r.kind == Movement::Discharge ? std::string() : r.to;
        // A charge or discharge without a warehouse falls back to "01". Transfers are not
        // defaulted.
        if (r.kind != Movement::Transfer && r.warehouse.empty())
            (r.kind == Movement::Charge ? receive_ : issue_) = "01";
        lineIssue_ = issue_;
        lineReceive_ = receive_;
        // In the gym edition stock and lines use "01" whatever the request names, while the header
        // keeps the warehouse in issue_ or receive_. That is why the line sides are separate
        // members.
        if (r.gym) (r.kind == Movement::Charge ? lineReceive_ : lineIssue_) = "01";
        name_ = r.header.NOMBRE.get();
        descrip1_ = r.header.DESCRIP1.get();
        descrip2_ = r.header.DESCRIP2.get();
        centre_ = r.header.CENTROCOSTO.get();
        date_ = r.header.FECEMIS;
        due_ = r.header.FECVENC;
        days_ = r.header.DIASVEN;
    }

    int run() {
        if (!req_.gym) serials_ = pendingSerials(req_.control);
        // The window follows the lines while the one transaction runs.
        core::MessageWindow& progress = stockmod().messageWindow();
        GLO.MENSAJE = "Un momento por favor.....";
        core::MSG.MENSAJE2 = "";
        core::MSG.MENSAJE3 = "";
        progress.show();
        // The files listed are the ones body() changes directly or through its helpers; a step
        // that writes to a further file needs that file added here to be covered by the same
        // transaction.
        int rc = core::withinTransaction(
            {&core::PARAMEML.file(), &core::CPDOCUML.file(), &core::DETMOVML.file(), &core::INVENTML.file(),
             &core::SERIALES.file(), &core::DETSERIALES.file()},
            [this, &progress] { return body(progress); }, 30);
        progress.close();
        GLO.MENSAJE = "";
        core::MSG.MENSAJE2 = "";
        // The waiting serials are dropped only after a successful save. A refused document keeps
        // them, so the user can correct it and post again.
        if (rc == 0) dropPendingSerials(req_.control);
        out_.saved.code = rc;
        out_.saved.stored = rc == 0;
        // A text set by refuse() names the exact cause and is kept; the general text fills in only
        // when a step failed with a bare code.
        if (rc == 0)
            out_.saved.number = numref_;
        else if (out_.saved.failure.empty())
            out_.saved.failure =
                core::failedWriteText(req_.kind == Movement::Transfer ? "Creando traslado o traspaso ."
                                                                      : "Error actualizando movimiento cardes.");
        return rc;
    }

private:
    // Records the text for the user and returns kRefused, so a step can write "return refuse(...)"
    // and have the nonzero code travel up through body() and end the transaction.
    int refuse(std::string text) {
        out_.saved.failure = std::move(text);
        out_.saved.title = data::Title::Warning;
        rt::setError(kRefused);
        return kRefused;
    }

    int body(core::MessageWindow& progress) {
        std::int64_t number = 0;
        // The number is taken inside the transaction, alongside the document that uses it, and
        // before the header, which stores it.
        if (int rc = core::takeCounter(counterOf(req_.kind), number)) return rc;
        out_.number = long(number);
        // The flag looks at the number that would come next: taking 999998 leaves it false, since
        // 999999 still fits in six digits, while taking 999999 sets it.
        out_.counterExceeded = number + 1 > 999999;
        numref_ = sixDigits(long(number));
        if (int rc = addHeader()) return rc;
        // The lines are read first: each is written back as it is posted.
        std::vector<data::Position> lines;
        data::RecordFile& d = core::DETMOVML.file();
        d.buffer().clear();
        DET.CONTROL = req_.control;
        if (d.setKeyRange(DET.KEYDET01, 1) == 0)
            while (d.next() == 0 && DET.CONTROL.get() == req_.control) lines.push_back(d.position());
        int n = 0;
        for (const data::Position& p : lines) {
            // A line that cannot be read ends the whole save, unlike in the drop functions,
            // because skipping it would post a document short of one line.
            if (int rc = d.get(p)) return rc;
            core::MSG.MENSAJE2 = "Procesando producto: " + clipped(DET.CODPRO.get());
            progress.refresh();
            if (int rc = postLine()) return rc;
            ++n;
            // The probe runs after each line with the count so far, starting at 1. A nonzero
            // answer ends the save as a failed write would.
            if (probe())
                if (int rc = probe()(n)) return rc;
        }
        return closeHeader();
    }

    // Adds the header from a cleared buffer, without amounts: those are known only once the lines
    // are posted, and closeHeader() fills them in. The warehouses written are the header's own,
    // not the line sides.
    int addHeader() {
        data::RecordFile& h = core::CPDOCUML.file();
        h.buffer().clear();
        CPD.CONTROL = req_.control;
        CPD.CONTROLDOC = req_.control;
        CPD.TIPREG = 1;
        CPD.CODIGO = "..........";
        CPD.TIPTRAN = typeOf(req_.kind);
        CPD.NUMREF = numref_;
        CPD.CONTADOR = 1;
        CPD.TOTCONTADOR = 0;
        CPD.FECEMIS = date_;
        CPD.FECEMISS = dateDigits(date_);
        CPD.DIASVEN = days_;
        CPD.FECVENC = due_;
        CPD.FECVENCS = dateDigits(due_);
        CPD.CODALREC = receive_;
        CPD.CODALENT = issue_;
        CPD.HORA = rt::clock();
        CPD.MONTOPAG = rt::Value(rt::Decimal());
        CPD.CODUSER = GLO.CODUSER.str();
        CPD.FACTORCAMBIO = rt::Value(DCT.FACTORCAMBIO.get());
        CPD.SIGNOMONEDA = DCT.SIGNOMONEDA.str();
        CPD.NOMBRE = name_;
        CPD.DESCRIP1 = descrip1_;
        CPD.DESCRIP2 = descrip2_;
        if (req_.kind != Movement::Transfer) CPD.CENTROCOSTO = centre_;
        return h.add();
    }

    int closeHeader() {
        data::RecordFile& h = core::CPDOCUML.file();
        h.buffer().clear();
        CPD.CONTROL = req_.control;
        // The header is read again by control before it is changed, because put() writes back the
        // record last read and the buffer was just cleared.
        if (int rc = h.get(CPD.KEYCPD01)) return rc;
        // The amounts are split from the sums kept by completeLine(), where total_ already
        // includes tax: with total_ 116.00 and tax_ 16.00 the gross and subtotal are 100.00. A
        // transfer's header gets no amounts.
        if (req_.kind != Movement::Transfer) {
            CPD.MONTOBRU = rt::Value(total_ - tax_);
            CPD.MONTOSUB = rt::Value(total_ - tax_);
            CPD.MONTOIMP = rt::Value(tax_);
            CPD.MONTOTOT = rt::Value(total_);
        }
        CPD.CODUSER = GLO.CODUSER.str();
        return h.put();
    }

    // Posts the line held in DET against its product in INV. For a transfer of 3 from "01" with 10
    // to "02" with 4, the record goes to 7 and 7 and is written once. The checks come before the
    // first change, so a refusal leaves the quantities in the buffer as they were.
    int postLine() {
        data::RecordFile& inv = core::INVENTML.file();
        inv.buffer().clear();
        INV.CODPRO = DET.CODPRO.get();
        if (inv.get(INV.KEYINV01) != 0) return 0;  // a product gone leaves its line pending
        const rt::Decimal qty = DET.CANTIDAD.get();
        const std::string &issue = lineIssue_, &receive = lineReceive_;
        // A discharge is checked for every product, a transfer only when TIPINV is 0. A charge has
        // no issuing side, so isWarehouse() is false and the check is passed over. Taking exactly
        // what is there is allowed: 10 out of 10 leaves 0.
        if (isWarehouse(issue) && (req_.kind == Movement::Discharge || INV.TIPINV == 0)) {
            if (qty > warehouseStock(issue)) return refuse(aboveStockText(req_.kind, issue));
        }
        if (isWarehouse(issue)) setWarehouseStock(issue, warehouseStock(issue) - qty);
        // The receiving side is read after the issuing side was reduced. If both name the same
        // warehouse, the quantity is taken off and added back, leaving the stock unchanged.
        if (isWarehouse(receive)) setWarehouseStock(receive, warehouseStock(receive) + qty);
        if (req_.gym && req_.kind == Movement::Charge) {
            // The gym's charge brings the product's cost and price, not an average.
            const rt::Value cost(DET.PRECOSUNI.get());
            INV.COSTOACT = cost;
            INV.COSTOPRO = cost;
            INV.COSTOANT = cost;
            INV.PRECIO1 = rt::Value(DET.PRECIO1.get());
        }
        // Without a valid warehouse on either side the product is not written and no serials move,
        // but the line is still completed and stored below.
        if (isWarehouse(issue) || isWarehouse(receive)) {
            if (req_.kind != Movement::Transfer) INV.MOVMES = 1;
            if (int rc = inv.put()) return rc;
            if (INV.USASERIAL == 1 && !req_.gym)
                if (int rc = moveSerials()) return rc;
        }
        // This follows the stock and cost changes, so a gym charge copies its new costs from INV
        // into the line and not the earlier ones.
        completeLine();
        return core::DETMOVML.file().put();
    }

    // The product's waiting serials go with its first line of the document.
    int moveSerials() {
        // A product without waiting serials is accepted here and simply moves none; this step does
        // not compare the serial count with the quantity.
        auto it = serials_.find(DET.CODPRO.get());
        if (it == serials_.end()) return 0;
        data::RecordFile& s = core::SERIALES.file();
        for (const PendingSerial& p : it->second) {
            s.buffer().clear();
            SER.CODPRO = p.product;
            SER.SERIAL = p.serial;
            // A charge creates a serial record in the receiving warehouse. A duplicate key means
            // the serial is already there, and the whole document is refused with its name.
            if (req_.kind == Movement::Charge) {
                SER.CODIGO = receive_;
                SER.MARCA = 0;
                int rc = s.add();
                if (rc == data::ERR_DUPLICATE)
                    return refuse("Serial ya existe en la base de datos.|Serial " + p.serial + ", producto " +
                                  p.product + ", almacen " + receive_ + ".");
                if (rc) return rc;
            } else {
                // A discharge or transfer must find the serial under the product and the issuing
                // warehouse. The discharge then erases the record, while the transfer rewrites the
                // same record with the receiving warehouse, which can itself meet a duplicate.
                SER.CODIGO = issue_;
                if (s.get(SER.KEYSER03) != 0)
                    return refuse("No existe el serial indicado en el inventario.|Serial " + p.serial + ", producto " +
                                  p.product + ", almacen " + issue_ + ".");
                int rc = 0;
                if (req_.kind == Movement::Discharge) {
                    rc = s.erase();
                } else {
                    SER.CODIGO = receive_;
                    SER.MARCA = 0;
                    rc = s.put();
                    if (rc == data::ERR_DUPLICATE)
                        return refuse("Serial ya existe en la base de datos.|Serial " + p.serial + ", producto " +
                                      p.product + ", almacen " + receive_ + ".");
                }
                if (rc) return rc;
            }
            if (int rc = addSerialMovement(p)) return rc;
        }
        // Removing the entry keeps a second line of the same product from moving the serials
        // again. If two lines carry one product with five waiting serials, all five go with the
        // first line.
        serials_.erase(it);
        return 0;
    }

    int addSerialMovement(const PendingSerial& p) {
        // For a transfer the serial movement takes the stamp of the line being posted; for the
        // other kinds it keeps the stamp saved with the waiting serial. The reprint window matches
        // serials to lines by this stamp.
        const std::string stamp = req_.kind == Movement::Transfer ? DET.FECHORA.get() : p.stamp;
        core::SerialMovement m{req_.control, p.product, p.serial, stamp, date_};
        m.party = "..........";
        m.numref = numref_;
        return core::addSerialMovement(m);
    }

    // Turns the pending line into a posted one and adds it to the running sums. It changes only
    // the DET buffer, and postLine() writes it straight afterwards, so INV and DET must both still
    // hold this line's records.
    void completeLine() {
        DET.COSTOACT = rt::Value(INV.COSTOACT.get());
        DET.COSTOPRO = rt::Value(INV.COSTOPRO.get());
        DET.IMPPOR = rt::Value(INV.IMPPOR.get());
        if (req_.kind == Movement::Discharge && req_.withTax) {
            // Tax is added on top of the line total and rounded to two decimals. With a rate of 16
            // and a total of 100.00 the tax is 16.00 and the line total becomes 116.00. The tax
            // must be worked out before DET.TOTAL is raised, or it would be charged on itself.
            const rt::Decimal tax = rt::toDecimal(INV.IMPPOR.get() * DET.TOTAL.get() / rt::Decimal(100), 17, 2);
            DET.MONTOIMP = rt::Value(tax);
            DET.TOTAL = rt::Value(DET.TOTAL.get() + DET.MONTOIMP.get());
            total_ += DET.TOTAL.get();
            tax_ += DET.MONTOIMP.get();
        } else {
            DET.MONTOIMP = rt::Value(rt::Decimal());
            // A charge, or a discharge without tax, stores a zero rate in place of the one copied
            // from the product above. A transfer keeps the product's rate but still has a zero tax
            // amount.
            if (req_.kind == Movement::Discharge || req_.kind == Movement::Charge)
                DET.IMPPOR = rt::Value(rt::Decimal());
            total_ += DET.TOTAL.get();
        }
        DET.TIPTRAN = typeOf(req_.kind);
        DET.FECEMIS = date_;
        DET.FECEMISS = dateDigits(date_);
        DET.TIPINV = INV.TIPINV.get();
        DET.TIPPRO = INV.TIPPRO.get();
        DET.TIPREG = 1;
        DET.CODIGO = "..........";
        DET.CODALREC = lineReceive_;
        DET.CODALENT = lineIssue_;
        if (req_.kind != Movement::Transfer) {
            DET.CENTROCOSTO = centre_;
            DET.CODIGODEP = INV.CODIGO.get();
            DET.GRUPOINV = INV.GRUPOINV.get();
            DET.LINEAOINV = INV.LINEAINV.get();
        }
    }

    // Both are references, so the request and the result must outlive the saver; saveMovement()
    // keeps all three in the same scope.
    const SavingRequest& req_;
    core::Saved<MovementWritten>& out_;
    std::string issue_, receive_, lineIssue_, lineReceive_, numref_, name_, descrip1_, descrip2_, centre_;
    std::int32_t date_ = 0, due_ = 0, days_ = 0;
    rt::Decimal total_, tax_;
    std::map<std::string, std::vector<PendingSerial>> serials_;
};

// False when a row could not be erased.
bool emptyWorkHeaders() {
    data::RecordFile& t = core::TEMPCPDOCU.file();
    std::vector<data::Position> rows;
    if (t.set() == 0)
        while (t.next() == 0) rows.push_back(t.position());
    bool emptied = true;
    for (const data::Position& p : rows)
        if (t.get(p) == 0 && t.erase() != 0) emptied = false;
    return emptied;
}

}  // namespace

// The match is exact: an empty text, "1" or "06" is no warehouse. The posting depends on the empty
// case to pass over a side that the movement does not have.
bool isWarehouse(std::string_view code) {
    return code == "01" || code == "02" || code == "03" || code == "04" || code == "05";
}

// Reads the product currently in the INV buffer, so that record must be loaded first. An unknown
// code gives zero.
rt::Decimal warehouseStock(std::string_view code) {
    if (code == "01") return INV.EXISTENCIA.get();
    if (code == "02") return INV.EXISTENCIA2.get();
    if (code == "03") return INV.EXISTENCIA3.get();
    if (code == "04") return INV.EXISTENCIA4.get();
    if (code == "05") return INV.EXISTENCIA5.get();
    return {};
}

// Changes the INV buffer alone; the caller has to put the product for the new quantity to be
// stored. An unknown code changes nothing.
void setWarehouseStock(std::string_view code, const rt::Decimal& value) {
    const rt::Value v(value);
    if (code == "01")
        INV.EXISTENCIA = v;
    else if (code == "02")
        INV.EXISTENCIA2 = v;
    else if (code == "03")
        INV.EXISTENCIA3 = v;
    else if (code == "04")
        INV.EXISTENCIA4 = v;
    else if (code == "05")
        INV.EXISTENCIA5 = v;
}

// Takes stock and unit from the product in INV, so it must be called while that product is loaded
// and before its quantity is reduced; otherwise the message would show the wrong stock.
std::string aboveStockText(Movement kind, std::string_view warehouse) {
    const std::string stock = warehouseStock(warehouse).toString();
    const std::string unit = clipped(INV.UNIDAD.get());
    if (kind == Movement::Transfer)
        return "Cantidad a trasladar es mayor a las existencias del almacen " + std::string(warehouse) +
               ".|La existencia actuale es " + stock + " " + unit;
    return std::string(warehouse == "05"
                           ? "Cantidad a descargar es mayor a las existencias.|La existencia actual es "
                           : "Cantidad a descargar es mayor a las existencias.|La existencia actuale es ") +
           stock + " " + unit + "|Para el almacen: " + std::string(warehouse);
}

core::Saved<MovementWritten> saveMovement(const SavingRequest& request) {
    core::Saved<MovementWritten> result;
    // The control number keeps no trailing blanks in the files.
    SavingRequest r = request;
    r.control = clipped(r.control);
    MovementSaver p(r, result);
    (void)p.run();
    // The code returned by run() is also stored in result.saved together with the failure text, so
    // it is not needed here.
    return result;
}

void printMovement(const std::string& control, const std::string& reportFile, int copies) {
    if (copies <= 0) return;
    data::RecordFile& t = core::TEMPCPDOCU.file();
    data::RecordFile& h = core::CPDOCUML.file();
    // Each flag remembers whether this function opened the file. Only those are closed at the end,
    // so a window that calls it with its files open, as the reprint window does, can go on using
    // them.
    const bool openedT = !t.isOpen(), openedH = !h.isOpen();
    if (openedT && t.openOrCreate()) return;
    if (openedH && h.openOrCreate()) {
        if (openedT) t.close();
        return;
    }
    for (int copy = 1; copy <= copies; ++copy) {
        // The header is read again for every copy, since the report runs in between and works with
        // shared buffers. If it cannot be read, the remaining copies are given up.
        h.buffer().clear();
        CPD.CONTROL = control;
        if (h.get(CPD.KEYCPD01) != 0) break;
        // The format prints the one header of the work file: this document's.
        bool ready = emptyWorkHeaders();
        // The header is copied only after the work file was emptied; with a leftover row in it the
        // format could print another document.
        if (ready) {
            t.buffer().copyFrom(h.buffer());
            ready = t.add() == 0;
        }
        if (!ready) {
            core::tellFailedWrite("El documento no se pudo preparar para imprimirlo.");
            break;
        }
        // The report settings are shared globals, so path, file name and edit action are set again
        // before each call and nothing from an earlier report carries over.
        report::FRB.ReportSearchPath = "";
        report::FRB.ReportFileName = std::string(rt::clip(reportFile));
        report::FRB.ReportEditAction = 0;
        // The format's observation lines: a movement prints none of another window's.
        GLO.OBS1 = "";
        GLO.OBS2 = "";
        GLO.OBS3 = "";
        reports::CallReportType("Formatos_Especiales");
        (void)emptyWorkHeaders();  // the next print empties it again first
    }
    if (openedH) h.close();
    if (openedT) t.close();
}

// Passing an empty function removes the probe, and later saves run without it. It is shared by the
// whole program, so it stays in force until it is replaced.
void setSavingProbe(std::function<int(int line)> probe_) { probe() = std::move(probe_); }

}  // namespace clinora::stock
