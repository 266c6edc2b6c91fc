// The data behind the inventory reports: the stock and attribute functions,
// the transactions work file and the closing of delivered notes.
#include <cmath>
#include <functional>

#include "core/dictionary/files/atributosxproducto.hpp"
#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/detmovml.hpp"
#include "core/dictionary/files/detseriales.hpp"
#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/files/tempdetmov.hpp"
#include "core/dictionary/globals.hpp"
#include "core/module/message_window.hpp"
#include "core/shared/control_number.hpp"
#include "core/shared/transaction.hpp"
#include "platform/rt/clipped.hpp"
#include "platform/rt/date.hpp"
#include "platform/rt/message.hpp"
#include "platform/rt/picture.hpp"
#include "platform/rt/runtime_error.hpp"
#include "platform/rt/text.hpp"
#include "platform/rt/value.hpp"
#include "reports/dialogs/report_globals.hpp"
#include "reports/inventory_reports/inventory_reports.hpp"
#include "reports/module.hpp"

namespace clinora::reports {

using core::GLO;
using rt::Decimal;

namespace {

using rt::clipped;
// True for digits with at most one point, spaces around them ignored: "007", "1.5" and ".5" pass,
// while "", ".", "-3" and "A1" do not.
bool plainNumber(std::string_view s) {
    s = rt::trim(s);
    if (s.empty()) return false;
    bool digit = false, point = false;
    for (char c : s) {
        if (c >= '0' && c <= '9')
            digit = true;
        else if (c == '.' && !point)
            point = true;
        else
            return false;
    }
    return digit;
}

// The product and warehouse ranges compare codes as numbers ("10" lies
// between "5" and "20", "1" is warehouse "01"); a code or bound that is not
// a plain number compares as text instead, so that lettered codes still
// select their own range.
bool inNumericRange(std::string_view code, std::string_view from, std::string_view to) {
    // All three must be plain numbers. One lettered bound switches the whole test to text, where
    // "10" no longer lies in "5" to "A" because it sorts before "5". Both ends are included either
    // way.
    if (plainNumber(code) && plainNumber(from) && plainNumber(to)) {
        const Decimal n = rt::Value(std::string(rt::trim(code))).toDecimal();
        return rt::Value(std::string(rt::trim(from))).toDecimal() <= n &&
               n <= rt::Value(std::string(rt::trim(to))).toDecimal();
    }
    const std::string c = clipped(code);
    return clipped(from) <= c && c <= clipped(to);
}

// Digits, the decimal point and a leading minus: a number typed with separators.
std::string digitsOf(std::string_view s) {
    // A minus counts while nothing has been kept yet, so "-1,250.5" gives "-1250.5" and
    // "31-12-2024" gives "31122024".
    std::string out;
    for (char c : rt::clip(s))
        if ((c >= '0' && c <= '9') || c == '.' || (c == '-' && out.empty())) out += c;
    return out;
}

// The files a pass reads and writes, open for its length (the managers
// count their users, so a report that has them open keeps them so).
class Using {
public:
    // Remembers just the files whose Open succeeded, so the destructor gives back exactly the
    // opens made here.
    Using(std::initializer_list<const core::FileHandle*> files) {
        for (const core::FileHandle* f : files)
            if (f->access().Open() == data::Level::Benign) opened_.push_back(&f->access());
    }
    // Closes in reverse order of opening, on whatever path the owner's scope ends, early returns
    // included.
    ~Using() {
        for (auto it = opened_.rbegin(); it != opened_.rend(); ++it) (*it)->Close();
    }

private:
    std::vector<data::FileManager*> opened_;
};

}  // namespace

// Adds up a product's stock over the warehouses `first` to `last` and returns it as text with two
// decimals. It reads through INVALIAS, so the product record a report holds in INV keeps its
// place.
std::string CALCULAR_DEPO(const std::string& product, const std::string& first, const std::string& last) {
    Using files{&core::INVALIAS};
    auto& AIN = core::AIN;
    AIN.CODPRO = std::string(rt::utf8Left(product, 15));
    // A product that is not found must not leave the previous record's stock in the buffer to be
    // summed.
    if (core::INVALIAS.file().get(AIN.KEYINV01) != 0) core::INVALIAS.buffer().clear();
    const Decimal stock[5] = {AIN.EXISTENCIA.get(), AIN.EXISTENCIA2.get(), AIN.EXISTENCIA3.get(), AIN.EXISTENCIA4.get(),
                              AIN.EXISTENCIA5.get()};
    const std::int64_t from = rt::Value(clipped(first)).toDecimal().truncate(0).toInt64();
    const std::int64_t to = rt::Value(clipped(last)).toDecimal().truncate(0).toInt64();
    Decimal sum;
    // Warehouse w is stock[w - 1], and the limits are held to 1 to 5: "02" to "03" adds positions
    // 1 and 2, "0" to "9" adds all five, and a first above the last adds nothing. Each figure is
    // rounded before it is added, so the total equals the sum of the rounded figures.
    for (std::int64_t w = std::max<std::int64_t>(from, 1); w <= std::min<std::int64_t>(to, 5); ++w)
        sum += stock[w - 1].round(2);
    return sum.toString(2);
}

// Returns an attribute of the product now in INV as text, so the caller must have that record
// read. TIPO decides how VALOR is turned into the result; a missing attribute or another TIPO
// gives an empty string.
std::string ATRIBUTO_PRODUCTO(const std::string& id) {
    Using files{&core::ATRIBUTOSXPRODUCTO};
    auto& PCA = core::PCA;
    PCA.CODPRO = core::INV.CODPRO.get();
    PCA.ID = std::int32_t(rt::Value(clipped(id)).toLong());
    if (core::ATRIBUTOSXPRODUCTO.file().get(PCA.KEYPCA01) != 0) return {};
    const std::string type = clipped(PCA.TIPO.get());
    std::string out;
    if (type == "N") {
        out = digitsOf(PCA.VALOR.get());
    } else if (type == "A") {
        out = clipped(PCA.VALOR.get());
    } else if (type == "F") {
        // The value is read as day, month, year: "31/12/2024" becomes "31122024" and calls
        // rt::date(12, 31, 2024), whose number is returned as text. Fewer than eight characters
        // left gives an empty result.
        const std::string d = digitsOf(PCA.VALOR.get());
        if (d.size() >= 8)
            out = std::to_string(
                rt::date(std::stoi(d.substr(2, 2)), std::stoi(d.substr(0, 2)), std::stoi(d.substr(4, 4))));
    } else if (type == "T") {
        // The attribute's own value is taken first, because the lookup below reads another record
        // into the same PCA buffer. It stays the answer when no record carries this CODORGD.
        out = clipped(PCA.VALOR.get());
        const std::string row = clipped(PCA.CODORGD.get());
        PCA.CODORGD = row;
        data::RecordFile& f = core::ATRIBUTOSXPRODUCTO.file();
        // setKeyFrom may land on a later key, so the record read must be compared with the CODORGD
        // looked for.
        if (f.setKeyFrom(PCA.KEYPCA03) == 0 && f.next() == 0 && clipped(PCA.CODORGD.get()) == row)
            out = clipped(PCA.VALOR.get());
    }
    return clipped(rt::utf8Left(out, 32));
}

// ------------------------------------------------------------ the work file

const std::array<TransactionType, 15>& transactionTypes() {
    // The position of a row is also its index in TransactionSelection::types, so the order must
    // match the selection's. The third column is compared as text in documentRows and
    // unitBalanceRow; a name changed here must change there too.
    static const std::array<TransactionType, 15> t = {{
        {0, "PED", "Ord./Compras"},
        {0, "N/E", "Nota/Entrega P"},
        {0, "FAC", "Compras"},
        {0, "DEVxFAC", "Dev.x Compras"},
        {0, "DEVxN/E", "Dev.x N/Ent. P"},
        {1, "PRE", "Presupuesto"},
        {1, "PEDxCLI", "Pedidos"},
        {1, "N/E", "Nota/Entrega V"},
        {1, "FAC", "Ventas"},
        {1, "DEVxFAC", "Dev. x Ventas"},
        {1, "DEVxN/E", "Dev.x N/Ent. V"},
        {1, "TRA", "Traslado"},
        {1, "DES", "Descargos"},
        {1, "CAR", "Cargos"},
        {1, "AJU", "Ajuste"},
    }};
    return t;
}

namespace {

using core::DTM;

// The name of a line's type, or empty when the selection leaves it out.
std::string typeName(const TransactionSelection& s, int tipreg, const std::string& type) {
    if (s.currentPeriod) {
        // By the header's kind and type; charges and discharges to a cost
        // centre are consumption and move no stock balance.
        const bool toCentre = !rt::blank(core::DET.CENTROCOSTO.get());
        // These two consumption names are not in the table above, and unitBalanceRow does not list
        // them, which is what keeps them out of the balance.
        if (tipreg == 1 && type == "CAR") return toCentre ? "Cargo.Consumo" : "Cargos";
        if (tipreg == 1 && type == "DES") return toCentre ? "Descar.Consumo" : "Descargos";
        // The same type code exists on both sides, so tipreg picks the row: "FAC" is "Compras"
        // with 0 and "Ventas" with 1.
        for (const char* t : {"FAC", "N/E", "DEVxFAC", "DEVxN/E"})
            if (type == t)
                for (const TransactionType& row : transactionTypes())
                    if (row.tipreg == tipreg && type == row.type) return row.name;
        return {};
    }
    const auto& all = transactionTypes();
    for (std::size_t i = 0; i < all.size(); ++i)
        if (all[i].tipreg == tipreg && type == all[i].type && (s.allTypes || s.types[i])) return all[i].name;
    return {};
}

bool inProductRange(const TransactionSelection& s, std::string_view code) {
    // The current period's movement ignores the product range, just as inDepartmentRange ignores
    // the department one.
    if (s.allProducts || s.currentPeriod) return true;
    return inNumericRange(code, s.proFrom, s.proTo);
}

bool inDepartmentRange(const TransactionSelection& s) {
    if (s.allDepartments || s.currentPeriod) return true;
    // Departments compare as text, unlike products: "10" comes before "5". INV must already hold
    // the product in question.
    const std::string dep = clipped(core::INV.CODIGO.get());
    return clipped(s.depFrom) <= dep && dep <= clipped(s.depTo);
}

// Services only, or products only (the period's movement lists products).
bool kindPasses(const TransactionSelection& s) {
    // The condition covers both flags together: services are wanted just when `services` is set
    // outside the current period. A TIPINV other than 0 and 1 passes either test.
    return s.services && !s.currentPeriod ? core::INV.TIPINV != 0 : core::INV.TIPINV != 1;
}

// Works from the price, costs and discounts already in DTM, so fillLineRow must run first. With
// price 10, quantity 3, discounts 2 and 1 and a cost of 6, sales are 27 and the margin is 27 - 18
// = 9. The discounts are amounts for the whole line and are not multiplied by the quantity.
void setMargins(const Decimal& quantity) {
    const Decimal sales = DTM.PRECOSUNI.get() * quantity - DTM.MONTODSCTOLINEAL.get() - DTM.MONTODSCTOGLOBAL.get();
    DTM.MONTOUTILACT = rt::Value((sales - DTM.COSTOACT.get() * quantity).round(2));
    DTM.MONTOUTILPRO = rt::Value((sales - DTM.COSTOPRO.get() * quantity).round(2));
}

// Joins the serials of one product in one document with commas. The empty SERIAL starts the read
// before the first of them, and the loop ends when the document or product changes.
std::string serialsOf(const std::string& control, const std::string& product) {
    auto& DES = core::DES;
    data::RecordFile& f = core::DETSERIALES.file();
    DES.CONTROL = control;
    DES.CODPRO = product;
    DES.SERIAL = "";
    std::string out;
    if (f.setKeyFrom(DES.KEYDES03) != 0) return out;
    while (f.next() == 0 && DES.CONTROL.get() == control && DES.CODPRO.get() == product) {
        const std::string serial = clipped(DES.SERIAL.get());
        const std::string next = out.empty() ? serial : out + "," + serial;
        // The length is tested before the serial is accepted, so the list ends on a whole serial
        // instead of a cut one.
        if (next.size() > 4023) break;
        out = next;
    }
    return out;
}

// The row of one line (DET:, with its header in CPD: and product in INV:).
void fillLineRow(const std::string& name) {
    const auto& DET = core::DET;
    const auto& CPD = core::CPD;
    const auto& INV = core::INV;
    DTM.CONTROL = DET.CONTROL.get();
    DTM.CODPRCL = CPD.CODIGO.get();
    DTM.NOMBRE = std::string(rt::utf8Left(CPD.NOMBRE.get(), 60));
    DTM.CODVEN = CPD.CODVEN.get();
    DTM.TIPOTRA = name;
    DTM.CODIGO = INV.CODIGO.get();
    DTM.CODPRO = DET.CODPRO.get();
    DTM.DESCRIP1 = DET.DESCRIP1.get();
    DTM.NUMREF = std::string(rt::utf8Left(CPD.NUMREF.get(), 20));
    DTM.CANTIDAD = rt::Value(DET.CANTIDAD.get());
    DTM.PRECOSUNI = rt::Value(DET.PRECOSUNI.get());
    DTM.COSTOACT = rt::Value(DET.COSTOACT.get());
    DTM.COSTOPRO = rt::Value(DET.COSTOPRO.get());
    DTM.IMPPOR = rt::Value(DET.IMPPOR.get());
    DTM.MONTOIMP = rt::Value(DET.MONTOIMP.get());
    DTM.FECEMIS = DET.FECEMIS;
    DTM.TIPINV = DET.TIPINV;
    DTM.TIPPRO = DET.TIPPRO;
    DTM.CODALREC = DET.CODALREC.get();
    DTM.CODALENT = DET.CODALENT.get();
    DTM.PORDESG = rt::Value(DET.PORDESGLO.get());
    DTM.PORDESL = rt::Value(DET.PORDES.get());
    DTM.CODDEV = CPD.CODDEV.get();
    DTM.CODUSER = CPD.CODUSER.get();
    // CODALREC wins and CODALENT is the fallback, the same preference documentPasses applies to
    // the header.
    DTM.DEPOSITO = rt::blank(DET.CODALREC.get()) ? DET.CODALENT.get() : DET.CODALREC.get();
    DTM.SALDOINI = rt::Value(INV.EXISTENCIAANT.get());
    DTM.CODREF = INV.CODREF.get();
    DTM.MONTODSCTOLINEAL = rt::Value(DET.MONTODESCUENTO.get());
    DTM.MONTODSCTOGLOBAL = rt::Value(DET.MONTODESCUENTOGLO.get());
    DTM.COSTOPROINI177 = rt::Value(INV.COSTOPROANT.get());
    DTM.COSTOPROFIN177 = rt::Value(INV.COSTOPRO.get());
    DTM.COSTOPROANT = rt::Value(INV.COSTOPROANT.get());
}

// Sets just the fields a product without movement has. The caller clears the buffer first, so
// quantity, prices and document data do not come from an earlier row.
void fillIdleRow(std::int32_t date) {
    const auto& INV = core::INV;
    DTM.TIPOTRA = "Sin Movimiento";
    DTM.CODIGO = INV.CODIGO.get();
    DTM.CODPRO = INV.CODPRO.get();
    DTM.DESCRIP1 = INV.DESCRIP1.get();
    DTM.FECEMIS = date;
    DTM.TIPINV = INV.TIPINV;
    DTM.TIPPRO = INV.TIPPRO;
    DTM.SALDOINI = rt::Value(INV.EXISTENCIAANT.get());
    DTM.CODREF = INV.CODREF.get();
    DTM.COSTOPROINI177 = rt::Value(INV.COSTOPROANT.get());
    // Opening and closing cost both take COSTOPROANT, so a product without movement shows no
    // change in cost; fillLineRow takes the closing one from COSTOPRO.
    DTM.COSTOPROFIN177 = rt::Value(INV.COSTOPROANT.get());
    DTM.COSTOPROANT = rt::Value(INV.COSTOPROANT.get());
}

// Judges a document by its header alone, before any of its lines are read. The current period
// looks at the type and skips the supplier, customer and warehouse filters.
bool documentPasses(const TransactionSelection& s) {
    const auto& CPD = core::CPD;
    const std::string type = clipped(CPD.TIPTRAN.get());
    if (s.currentPeriod) {
        for (const char* t : {"FAC", "N/E", "DEVxFAC", "DEVxN/E", "CAR", "DES"})
            if (type == t) return true;
        return false;
    }
    if (type == "SOL") return false;
    // The supplier filter touches documents with TIPREG 0 and the customer filter those with
    // TIPREG 1, so choosing one supplier does not drop sales.
    if (!s.allSuppliers && CPD.TIPREG == 0 && clipped(CPD.CODIGO.get()) != clipped(s.supplier)) return false;
    if (!s.allCustomers && CPD.TIPREG == 1 && clipped(CPD.CODIGO.get()) != clipped(s.customer)) return false;
    // A "TRA" document passes whatever the warehouse range is.
    if (!s.allWarehouses && type != "TRA") {
        const std::string wh = rt::blank(CPD.CODALREC.get()) ? CPD.CODALENT.get() : CPD.CODALREC.get();
        if (!inNumericRange(wh, s.whFrom, s.whTo)) return false;
    }
    return true;
}

// Shows the message window for as long as the object lives; the destructor closes it on every way
// out of the fill.
class Progress {
public:
    Progress() {
        GLO.MENSAJE = "Un momento por favor...";
        core::MSG.MENSAJE2 = "Eliminando registros en tabla temporal...";
        core::MSG.MENSAJE3 = "";
        printmod().messageWindow().show();
    }
    ~Progress() {
        core::MSG.MENSAJE3 = "";
        printmod().messageWindow().close();
    }
    void lines(const std::string& two, const std::string& three) {
        // An empty `two` keeps the second line as it stands, while the third is replaced on each
        // call, so passing "" clears it.
        if (!two.empty()) core::MSG.MENSAJE2 = two;
        core::MSG.MENSAJE3 = three;
        printmod().messageWindow().refresh();
    }
};

std::string pad(std::string_view s, std::size_t n) { return rt::padRight(rt::utf8Left(s, n), n); }

// The report's rows, counted. A failed add is told (the line pass with the
// error's code, the idle pass with its text); the rows added stay.
struct TransactionRows {
    data::RecordFile& work = core::TEMPDETMOV.file();
    int written = 0;

    bool add(bool idleRow) {
        DTM.CONTROLDET = core::GETNUMCONTROL();
        // Only a row really added is counted, and `written` is what FillInventoryTransactions
        // returns. The caller must stop its loop on false, or the message would come up for each
        // further row.
        if (work.add() == 0) {
            ++written;
            return true;
        }
        rt::message(idleRow ? "Error en Alias de temporal " + rt::errorText()
                            : "Error en DetMovTM " + std::to_string(rt::errorCode()),
                    "", rt::Icon::Exclamation);
        return false;
    }

    // What an earlier run left in the work file; a row that stays is told.
    void empty() {
        work.stream();
        bool stale = false;
        // A row that cannot be erased does not stop the others from being erased; the user is told
        // once, after the loop.
        if (work.setKey(DTM.KEYDTM02) == 0)
            while (work.next() == 0)
                if (work.erase() != 0) stale = true;
        if (work.flush() != 0) stale = true;
        if (stale)
            core::tellFailedWrite("La tabla temporal del reporte no se vació: el reporte puede traer líneas de otro.");
    }
};

// A row for each line of the document in CPD that the selection takes; a
// failed add ends the document's lines.
void documentRows(const TransactionSelection& s, Progress& progress, TransactionRows& rows) {
    auto& CPD = core::CPD;
    auto& DET = core::DET;
    auto& INV = core::INV;
    data::RecordFile& lines = core::DETMOVML.file();
    data::RecordFile& products = core::INVENTML.file();
    const std::string control = CPD.CONTROL.get();
    DET.CONTROL = control;
    DET.CODPRO = "";
    if (lines.setKeyRange(DET.KEYDET03, 1) != 0) return;
    while (lines.next() == 0 && DET.CONTROL.get() == control) {
        // Each line starts from an empty row, so nothing of the previous line can remain in a
        // field that is not filled.
        core::TEMPDETMOV.buffer().clear();
        if (DET.FECEMIS > s.to) break;
        if (DET.FECEMIS < s.from) continue;
        if (!inProductRange(s, DET.CODPRO.get())) continue;
        // The product must be in INV before the next checks: the kind, the department and several
        // fields of the row come from it. A line whose product is not on file is skipped.
        INV.CODPRO = DET.CODPRO.get();
        if (products.get(INV.KEYINV01) != 0) continue;
        if (!kindPasses(s) || !inDepartmentRange(s)) continue;
        // In the current period the header decides the type, otherwise the line's own TIPREG and
        // TIPTRAN do.
        const std::string name = typeName(s, s.currentPeriod ? CPD.TIPREG : DET.TIPREG,
                                          clipped(s.currentPeriod ? CPD.TIPTRAN.get() : DET.TIPTRAN.get()));
        fillLineRow(name);
        setMargins(DET.CANTIDAD.get());
        const bool note = name == "Nota/Entrega P" || name == "Nota/Entrega V";
        // When invoices are listed beside the notes, a note counts just for what is not yet
        // invoiced: 10 delivered with 4 invoiced gives 6. Otherwise unitBalanceRow would move the
        // invoiced 4 twice, once for the note and once for the invoice. More invoiced than
        // delivered counts as 0.
        if (note && (s.allTypes || s.currentPeriod)) {
            const Decimal open = DET.CANTIDAD.get() - DET.CANTIDADFAC.get();
            if (open < Decimal(0)) {
                DTM.CANTIDAD = rt::Value(Decimal(0));
                setMargins(Decimal(0));
            } else {
                DTM.CANTIDAD = rt::Value(open);
            }
        }
        progress.lines({}, " Emisión: " + rt::format(rt::Value(std::int64_t(DET.FECEMIS)), "@d06") +
                               " Tip: " + pad(DET.TIPTRAN.get(), 12) + " Prd: " + pad(DET.CODPRO.get(), 30) +
                               " Doc: " + CPD.NUMREF.get());
        // An empty name means the selection leaves the line out; the progress window has shown it,
        // but no row is written.
        if (name.empty()) continue;
        // The memo is emptied for each row, so the serials of one line cannot pass to the next
        // when serials are not asked for.
        core::TEMPDETMOV.buffer().memo().clear();
        if (s.serials && s.detailed && !s.currentPeriod)
            core::TEMPDETMOV.buffer().memo() = serialsOf(control, DET.CODPRO.get());
        if (!rows.add(false)) break;
    }
}

// The second pass: a row for each product of the selection with no movement.
void idleRows(const TransactionSelection& s, Progress& progress, TransactionRows& rows) {
    // Depends on the first pass being finished, because a product counts as idle when the work
    // file holds no row for it. A product whose lines were all left out by the type selection is
    // therefore listed too.
    auto& INV = core::INV;
    auto& ADTM = core::ADTM;
    data::RecordFile& products = core::INVENTML.file();
    data::RecordFile& alias = core::DTMALIAS.file();
    products.stream();
    if (products.setKey(INV.KEYINV01) == 0) {
        while (products.next() == 0) {
            progress.lines(" Fase II", " Sin movimiento: " + clipped(INV.CODPRO.get()));
            if (!kindPasses(s) || !inProductRange(s, INV.CODPRO.get()) || !inDepartmentRange(s)) continue;
            ADTM.CODPRO = INV.CODPRO.get();
            ADTM.FECEMIS = 0;
            // Date 0 starts at the product's first row. The read may land on the next product
            // instead, so the code is compared before the product is taken as having movement. The
            // lookup uses ADTM, leaving DTM free for the new row.
            if (alias.setKeyFrom(ADTM.KEYDTM02) == 0 && alias.next() == 0 && ADTM.CODPRO.get() == INV.CODPRO.get())
                continue;
            core::TEMPDETMOV.buffer().clear();
            fillIdleRow(s.to);
            if (!rows.add(true)) break;
        }
    }
    products.flush();
}

}  // namespace

// Rebuilds the work file for a selection: empties it, walks the documents by date and writes their
// lines, then adds the idle products if asked. Returns the number of rows written by both passes;
// a row that could not be added is told to the user but does not change the result into an error.
int FillInventoryTransactions(const TransactionSelection& s) {
    auto& CPD = core::CPD;
    data::RecordFile& docs = core::CPDOCUML.file();
    data::RecordFile& lines = core::DETMOVML.file();
    Using files{&core::TEMPDETMOV, &core::DTMALIAS, &core::CPDOCUML,
                &core::DETMOVML,   &core::INVENTML, &core::DETSERIALES};
    Progress progress;
    TransactionRows rows;
    rows.empty();

    progress.lines("Procesando su información..", "");
    rows.work.stream();
    docs.stream();
    lines.stream();
    // Starts at the first document of the first day. The key runs by date, so the loop can stop at
    // the first one after s.to.
    CPD.FECEMIS = s.from;
    CPD.TIPTRAN = "";
    CPD.TIPREG = 0;
    if (docs.setKeyFrom(CPD.KEYCPD08) == 0) {
        while (docs.next() == 0 && CPD.FECEMIS <= s.to) {
            progress.lines("Procesando: " + rt::format(rt::Value(std::int64_t(CPD.FECEMIS)), "@d06b") + " " +
                               clipped(CPD.TIPTRAN.get()) + " " + clipped(CPD.DESCRIP1.get()),
                           "");
            if (!documentPasses(s)) continue;
            // The document's place is kept so that next() goes on from it, whatever was read for
            // its lines.
            const auto docPlace = docs.saveState();
            documentRows(s, progress, rows);
            docs.restoreState(*docPlace);
        }
    }
    // The rows are flushed before idleRows looks them up through DTMALIAS.
    rows.work.flush();
    docs.flush();
    lines.flush();
    if (s.idle) idleRows(s, progress, rows);
    return rows.written;
}

// Marks settled delivery-note lines with DEVUELTA, then the headers left with no open line. The
// caller sets the dates in GLO.FECPRODES and GLO.FECPROHAS; tipreg 1 takes the sales notes.
// Returns how many notes were closed, or the error code as a negative number.
int CloseDeliveredNotes(int tipreg) {
    auto& CPD = core::CPD;
    auto& DET = core::DET;
    data::RecordFile& docs = core::CPDOCUML.file();
    data::RecordFile& lines = core::DETMOVML.file();
    Using files{&core::CPDOCUML, &core::DETMOVML};
    GLO.MENSAJE = tipreg == 1 ? "FASE verificación NE ventas" : "FASE verificación NE compras";
    core::MSG.MENSAJE2 = core::MSG.MENSAJE3 = "";
    printmod().messageWindow().show();
    // A record another station changed since it was read is read again and
    // judged anew, never overwritten; 0 or the write's error.
    auto write = [](data::RecordFile& f, int key, auto& flag, const std::function<bool()>& stillSettled) {
        int rc = 0;
        // 89 is the error for a record changed elsewhere. The reread overwrites the buffer, so the
        // flag is set again on each try. A record that is gone, already marked or no longer
        // settled ends with 0, and a third 89 goes back as the error.
        for (int tries = 0; tries < 3; ++tries) {
            flag = 1;
            rc = f.update();
            if (rc != 89) break;
            if (f.get(key) != 0 || flag == 1 || !stillSettled()) return 0;
        }
        return rc;
    };
    auto settled = [&DET] {
        // Delivered less returned and invoiced: 10 with 3 returned and 7 invoiced leaves 0 and is
        // settled, 10 with 3 and 5 leaves 2 and is open.
        return DET.CANTIDAD.get() - (DET.CANTIDADDEV.get() + DET.CANTIDADFAC.get()) <= Decimal(0);
    };
    int closed = 0;
    // One transaction: the flags of the run are all written or none.
    const int rc = core::withinTransaction({&docs, &lines}, [&]() -> int {
        CPD.TIPTRAN = "N/E";
        CPD.TIPREG = tipreg;
        CPD.FECEMIS = GLO.FECPRODES;
        if (docs.setKeyFrom(CPD.KEYCPD09) != 0) return 0;
        while (docs.next() == 0 && clipped(CPD.TIPTRAN.get()) == "N/E" && CPD.TIPREG == tipreg &&
               CPD.FECEMIS <= GLO.FECPROHAS) {
            core::MSG.MENSAJE2 = "Verificando " + clipped(CPD.TIPTRAN.get()) + " " + clipped(CPD.NUMREF.get()) + " " +
                                 rt::format(rt::Value(std::int64_t(CPD.FECEMIS)), "@d06");
            printmod().messageWindow().refresh();
            // Notes already marked are passed over and do not enter the count.
            if (CPD.DEVUELTA == 1) continue;
            const std::string control = CPD.CONTROL.get();
            const auto docPlace = docs.saveState();
            bool open = false;
            DET.CONTROL = control;
            DET.CODPRO = "";
            if (lines.setKeyRange(DET.KEYDET03, 1) == 0) {
                while (lines.next() == 0 && DET.CONTROL.get() == control) {
                    if (DET.DEVUELTA == 1) continue;
                    if (!settled()) {
                        // One open line keeps the header open, but the loop goes on so that the
                        // other settled lines are still marked.
                        open = true;
                        continue;
                    }
                    // write() may reread the line through KEYDET01, so the place in the KEYDET03
                    // walk is kept and put back.
                    const auto linePlace = lines.saveState();
                    // Returning an error from here leaves the transaction's function, and the run
                    // ends with none of its marks kept.
                    if (const int e = write(lines, DET.KEYDET01, DET.DEVUELTA, settled)) return e;
                    if (DET.DEVUELTA != 1) open = true;  // changed elsewhere and no longer settled
                    lines.restoreState(*linePlace);
                }
            }
            docs.restoreState(*docPlace);
            if (!open) {
                // The lines have been judged already, so a header changed elsewhere is simply read
                // again and marked.
                if (const int e = write(docs, CPD.KEYCPD01, CPD.DEVUELTA, [] { return true; })) return e;
                ++closed;
                docs.restoreState(*docPlace);
            }
        }
        return 0;
    });
    printmod().messageWindow().close();
    return rc == 0 ? closed : -rc;
}

// Carries a product's unit balance from row to row in b, so rows must arrive grouped by product: a
// new code restarts from that row's SALDOINI. Primerproducto is 1 on the first row of a product
// and 0 on the rest.
void unitBalanceRow(UnitBalance& b) {
    ReportGlobals& g = reportGlobals();
    const std::string product = DTM.CODPRO.get();
    if (product != b.product) {
        g.Primerproducto = 1;
        b.product = product;
        b.SALDOUND = DTM.SALDOINI.get().round(2);
    } else {
        g.Primerproducto = 0;
    }
    // Taken before the row's own quantity moves the balance, so the report can print the balance
    // before and after it.
    b.SaldoAnterior = b.SALDOUND;
    const std::string type = DTM.TIPOTRA.get();
    // From 20, "Compras" of 5 gives 25 and "Ventas" of 8 then gives 17. "Ajuste" is added with the
    // sign of its quantity. Names in neither list, such as "Traslado" or "Sin Movimiento", leave
    // the balance as it is.
    for (const char* in : {"Compras", "Dev. x Ventas", "Nota/Entrega P", "Dev.x N/Ent. V", "Cargos", "Ajuste"})
        if (type == in) b.SALDOUND += DTM.CANTIDAD.get();
    for (const char* out : {"Ventas", "Dev.x Compras", "Dev.x N/Ent. P", "Nota/Entrega V", "Descargos"})
        if (type == out) b.SALDOUND -= DTM.CANTIDAD.get();
}

}  // namespace clinora::reports
