/*
 * Collects a period's documents or bank movements into vouchers, numbers them and writes them as
 * one text, first to the program folder and then to the accounting data folder.
 * PROCESOCONSOLIDAR_NEW fills a RunInput from the globals and calls runPosting, which opens the
 * record files, has a Collector build the vouchers, asks about lines without an account, takes the
 * numbers and writes. Records are read through shared buffers (CPD, DET, PRO and others), so each
 * read replaces what the previous one left there. Amounts are signed: debits positive, credits
 * negative.
 */
#include "posting/process.hpp"

#include <cctype>
#include <functional>

#include "core/dictionary/files/conbanco.hpp"
#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/departml.hpp"
#include "core/dictionary/files/detmovml.hpp"
#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/files/movbanco.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/open_files.hpp"
#include "core/module/message_window.hpp"
#include "core/shared/transaction.hpp"
#include "platform/rt/clipped.hpp"
#include "platform/rt/files.hpp"
#include "platform/rt/log.hpp"
#include "platform/rt/runtime_error.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/message.hpp"
#include "platform/ui/notice.hpp"
#include "posting/globals.hpp"
#include "posting/module.hpp"

namespace clinora::posting {

// The one definition behind the extern declaration. The run takes its group and bank choice from
// here and reports failure through ERR.
PostingGlobals PGLO;

namespace {

using core::CON;
using core::CPD;
using core::DEP;
using core::DET;
using core::GLO;
using core::INV;
using core::MOV;
using core::PAR;
using core::PRO;
using rt::Decimal;

using rt::clipped;

// The company's posting accounts, read once per run.
struct Accounts {
    // For item lines the inv accounts serve TIPINV 0 and the ser accounts TIPINV 1; Con is used
    // for a sale paid in full, Cre for one that is not, Com for purchases. In stock postings
    // invReal is the stock side and invCom the cost side.
    std::string venCaja, venDes, venDev, venImp, retImpVen, venFis;
    std::string comDes, comDev, comImp, retImpCom, comFis;
    std::string invCon, invCre, invCom, invReal, serCon, serCre, serCom;
    std::string cxcGen, cxpGen;
    bool useCxcGen = false, useCxpGen = false, perpetual = false;
};

// Needs PAR filled by a successful readCompany. The values are copied out, so the second read of
// PARAMEML in takeNumbers cannot change them. A blank account is kept as it is and shows up later
// in linesWithoutAccount.
Accounts readAccounts() {
    Accounts a;
    a.venCaja = PAR.CTAVENCAJA.get(), a.venDes = PAR.CTAVENDES.get(), a.venDev = PAR.CTAVENDEV.get();
    a.venImp = PAR.CTAVENIMP.get(), a.retImpVen = PAR.CTARETIMPVEN.get(), a.venFis = PAR.CTAVENFIS.get();
    a.comDes = PAR.CTACOMDES.get(), a.comDev = PAR.CTACOMDEV.get(), a.comImp = PAR.CTACOMIMP.get();
    a.retImpCom = PAR.CTARETIMPCOM.get(), a.comFis = PAR.CTACOMFIS.get();
    a.invCon = PAR.CTAINVCON.get(), a.invCre = PAR.CTAINVCRE.get(), a.invCom = PAR.CTAINVCOM.get();
    a.invReal = PAR.CTAINVREAL.get(), a.serCon = PAR.CTASERCON.get(), a.serCre = PAR.CTASERCRE.get();
    a.serCom = PAR.CTASERCOM.get(), a.cxcGen = PAR.CTACXCGEN.get(), a.cxpGen = PAR.CTACXPGEN.get();
    // A switch is on at exactly 1; any other stored value counts as off.
    a.useCxcGen = PAR.USACXCGEN == 1, a.useCxpGen = PAR.USACXPGEN == 1, a.perpetual = PAR.USAINVPER == 1;
    return a;
}

// Loads the record with CONTROL 1 into PAR and is true when it was found. It serves twice in a
// run: for the accounts, and again inside the numbering transaction so that the counter is fresh.
bool readCompany() {
    core::PARAMEML.buffer().clear();
    PAR.CONTROL = 1;
    return core::PARAMEML.file().get(PAR.KEYPAR01) == 0;
}

// The kinds of documents, each a voucher (or one per sub-kind).
enum class Kind {
    SalesInvoice,
    SalesReturn,
    PurchaseInvoice,
    PurchaseReturn,
    CustomerCredit,
    CustomerDebit,
    SupplierCredit,
    SupplierDebit,
    Charge,
    Discharge
};

// One row tells subKind which documents to read (types and side) and how the voucher is headed
// (voucher and code). The code does not identify the kind: 3, for example, stands for both sales
// returns and customer credit notes.
struct KindDef {
    Kind kind;
    std::vector<const char*> types;  // transaction types; several: a voucher each
    int side;                        // CPD:TIPREG
    const char* voucher;
    int code;
    const char* progress;
    const char* number;  // the third progress line's text, or none
};

// The same transaction type can appear on both sides: FAC with side 1 is a sale and with side 0 a
// purchase, so type and side must be matched together.
const KindDef kKinds[] = {
    {Kind::SalesInvoice, {"FAC"}, 1, "Ventas", 1, "Procesando Ventas...", "Factura número: "},
    {Kind::SalesReturn,
     {"DEVxFAC"},
     1,
     "Devolucion Ventas",
     3,
     "Procesando Devoluciones Ventas...",
     "Devolucion número: "},
    {Kind::PurchaseInvoice, {"FAC"}, 0, "Compras", 2, "Procesando Compras...", "Factura de compra número: "},
    {Kind::PurchaseReturn,
     {"DEVxFAC"},
     0,
     "Devolucion Compra",
     4,
     "Procesando Devoluciones Compras...",
     "Devolucion compra número: "},
    {Kind::CustomerCredit,
     {"N/CxFAC", "N/CxGIRO", "N/CxN/D"},
     1,
     "Notas de Credito Cliente",
     3,
     "Procesando Cuentas por Cobrar...",
     nullptr},
    {Kind::CustomerDebit,
     {"N/D"},
     1,
     "Notas de Debito Clientes",
     1,
     "Procesando Cuentas por Cobrar...",
     "N/D clientes número: "},
    {Kind::SupplierCredit,
     {"N/C"},
     0,
     "Notas de Credito Proveedor",
     2,
     "Procesando Cuentas por Pagar...",
     "N/C proveedor número: "},
    {Kind::SupplierDebit,
     {"N/DxFAC", "N/DxGIRO", "N/DxN/C"},
     0,
     "Notas de Debito Proveedor",
     4,
     "Procesando Cuentas por Pagar...",
     nullptr},
    {Kind::Charge, {"CAR"}, 1, "Cargos", 5, "Procesando Cargos...", "Factura de cargo número: "},
    {Kind::Discharge, {"DES"}, 1, "Descargos", 7, "Procesando Descargos...", "Descargo número: "},
};

// All ten kinds have a row, so the fallback is not reached. A kind added to the enum without a row
// would be collected as sales invoices.
const KindDef& def(Kind k) {
    for (const KindDef& d : kKinds)
        if (d.kind == k) return d;
    return kKinds[0];
}

// The order in each list is the order of the vouchers in the file, and so of their numbers. Banks
// has no entry here and gets an empty list, because collectVouchers handles it through banks().
std::vector<Kind> kindsOf(int group) {
    switch (group) {
    case Purchases: return {Kind::PurchaseInvoice, Kind::PurchaseReturn};
    case Sales: return {Kind::SalesInvoice, Kind::SalesReturn};
    case Receivables: return {Kind::CustomerCredit, Kind::CustomerDebit};
    case Payables: return {Kind::SupplierCredit, Kind::SupplierDebit};
    case Inventory: return {Kind::Charge, Kind::Discharge};
    default: return {};
    }
}

// A null third leaves the third line as it was. The window is refreshed only when open, so
// collecting also works with no window on screen.
void progress(const std::string& second, const std::string* third) {
    core::MSG.MENSAJE2 = second;
    if (third) core::MSG.MENSAJE3 = *third;
    core::MessageWindow& w = postmod().messageWindow();
    if (w.isOpen()) w.refresh();
}

// Walks the record files and appends vouchers to the caller's vector. It keeps references to the
// input, the accounts and that vector, so all three must outlive it.
class Collector {
public:
    Collector(const RunInput& in, const Accounts& a, std::vector<Voucher>& out) : in_(in), a_(a), out_(out) {}

    void kind(Kind k) {
        const KindDef& d = def(k);
        // Each type gets its own voucher: customer credit notes can give up to three, all with the
        // same description and code.
        for (const char* type : d.types) subKind(d, type);
    }

    // Puts every movement of the period into a single voucher, copying the accounting lines stored
    // for each movement in CONBANCO instead of working out accounts as document() does.
    void banks() {
        Voucher* v = nullptr;
        data::RecordFile& movs = core::MOVBANCO.file();
        core::MOVBANCO.buffer().clear();
        const std::string bank = clipped(in_.bank);
        int rc = 0;
        if (in_.allBanks == 1) {
            // For all banks the file is read from its start in KEYMOV01 order, and a movement
            // outside the period is skipped without ending the loop.
            rc = movs.setKey(MOV.KEYMOV01);
        } else if (in_.allBanks == 0) {
            // For one bank, reading starts at its first movement on or after the first day.
            // Stopping at another bank or a later date relies on KEYMOV04 running by bank and then
            // by date.
            MOV.CODIGO = bank;
            MOV.FECHA = in_.from;
            rc = movs.setKeyFrom(MOV.KEYMOV04);
        } else {
            // Any value other than 0 or 1 selects nothing, so no voucher is made.
            return;
        }
        if (rc != 0) return;
        while (movs.next() == 0) {
            if (in_.allBanks == 1) {
                if (MOV.FECHA < in_.from || MOV.FECHA > in_.to) continue;
            } else if (clipped(MOV.CODIGO.get()) != bank || MOV.FECHA > in_.to) {
                break;
            }
            const std::string ref = "Referencia número: " + MOV.REFEREN.get();
            progress("Procesando Bancos...", &ref);
            // The voucher is started at the first movement that qualifies. It takes that
            // movement's date, and a period without movements leaves no empty voucher behind.
            if (!v) v = &start("Bancos", 6, MOV.FECHA);
            const std::string control = MOV.CONTROL.get();
            data::RecordFile& lines = core::CONBANCO.file();
            core::CONBANCO.buffer().clear();
            CON.CONTROL = control;
            // Line number 0 places the read ahead of the movement's first line; the loop below
            // ends when CONTROL changes.
            CON.NUMLIN = 0;
            if (lines.setKeyFrom(CON.KEYCON01) != 0) continue;
            while (lines.next() == 0 && CON.CONTROL.get() == control) {
                PostingLine l;
                l.account = CON.CUENTACON.get();
                l.text = CON.DESCRIP1.get();
                l.description = MOV.CONCEPTO.get();
                l.document = MOV.REFEREN.get();
                l.counterparty = CON.CODTER.get();
                const Decimal debit = CON.DEBITOS.get();
                // A debit wins when it is not zero; otherwise the credit is posted negated. Debit
                // 0 with credit 150 gives -150, which formatAmount writes as 150.00 followed by a
                // minus sign.
                l.amount = !debit.isZero() ? debit : -CON.CREDITOS.get();
                costCentre_ = leadingNumber(CON.CODCC.get());
                l.costCentre = costCentre_;
                v->lines.push_back(std::move(l));
            }
        }
    }

private:
    // A cost centre code read as a number: its leading digits, 0 without.
    static int leadingNumber(std::string_view s) {
        s = rt::clip(s);
        while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
        long long n = 0;
        // Reading stops at the first character that is not a digit: 12-A gives 12, A12 gives 0.
        for (char c : s) {
            if (!std::isdigit(static_cast<unsigned char>(c))) break;
            n = n * 10 + (c - '0');
            if (n > 9999) break;
        }
        return int(n);
    }

    // The returned reference points into the vector and is invalid once another voucher is pushed.
    // That holds because banks() and subKind() each start at most one voucher per call and fill it
    // before returning.
    Voucher& start(const char* description, int code, std::int32_t date) {
        Voucher v;
        v.description = description;
        v.type = code;
        v.date = date;
        out_.push_back(std::move(v));
        return out_.back();
    }

    // Reads the documents of one type and side within the period and posts them all into one
    // voucher, started at the first document that qualifies so that an empty period adds none.
    void subKind(const KindDef& d, const char* type) {
        Voucher* v = nullptr;
        data::RecordFile& docs = core::CPDOCUML.file();
        core::CPDOCUML.buffer().clear();
        CPD.TIPTRAN = type;
        CPD.TIPREG = d.side;
        // The read starts at the first day, so earlier documents are never seen and only the end
        // of the period has to be tested in the loop.
        CPD.FECEMIS = in_.from;
        if (docs.setKeyFrom(CPD.KEYCPD09) != 0) return;
        while (docs.next() == 0) {
            // The first record with another type, another side or a later date ends the loop; this
            // relies on KEYCPD09 running by type, side and date.
            if (clipped(CPD.TIPTRAN.get()) != type || CPD.TIPREG != d.side || CPD.FECEMIS > in_.to) break;
            // Invoices post only with TIPODOC 0. The others are skipped, not treated as the end,
            // since more invoices may follow.
            if ((d.kind == Kind::SalesInvoice || d.kind == Kind::PurchaseInvoice) && CPD.TIPODOC != 0) continue;
            if (d.number) {
                const std::string third = d.number + CPD.NUMREF.get();
                progress(d.progress, &third);
            } else {
                progress(d.progress, nullptr);
            }
            if (!v) v = &start(d.voucher, d.code, CPD.FECEMIS);
            document(d.kind, *v);
        }
    }

    // A party's account and counterparty by the general-account switch.
    std::pair<std::string, std::string> party(int side) {
        // With the general account switched on, the party is not read at all and the line carries
        // no counterparty code.
        if (side == 1 ? a_.useCxcGen : a_.useCxpGen) return {side == 1 ? a_.cxcGen : a_.cxpGen, ""};
        core::PROCLIML.buffer().clear();
        PRO.TIPREG = side;
        PRO.CODIGO = CPD.CODIGO.get();
        // A party no longer on file posts with empty accounts, so that the
        // package rejects the line rather than booking it to another party.
        if (core::PROCLIML.file().get(PRO.KEYPRO01) != 0) return {"", ""};
        return {PRO.CUENTACON.get(), PRO.CUENTATER.get()};
    }

    // The line's item and its department in their buffers (cleared when not on file).
    bool readItem(bool withDepartment) {
        // The item must be read first because its CODIGO is the key of the department. The result
        // is true only when a department was asked for and found; on false, callers must not use
        // DEP, which may hold just the key that was searched.
        core::INVENTML.buffer().clear();
        INV.CODPRO = DET.CODPRO.get();
        if (core::INVENTML.file().get(INV.KEYINV01) != 0) core::INVENTML.buffer().clear();
        if (!withDepartment) return false;
        core::DEPARTML.buffer().clear();
        DEP.CODIGO = INV.CODIGO.get();
        return core::DEPARTML.file().get(DEP.KEYDEP01) == 0;
    }

    // Returns a reference to one of its arguments, which may be a temporary. Callers copy it into
    // their string result in the same statement; keeping the reference longer would leave it
    // dangling.
    static const std::string& orElse(const std::string& first, const std::string& fallback) {
        return rt::blank(first) ? fallback : first;
    }

    // Looks up the account for the current DET line: TIPINV 0 uses the department's sales account,
    // TIPINV 1 the item's own, each with a company account behind it when blank. Any other TIPINV
    // gives an empty account, which linesWithoutAccount then reports.
    std::string salesLineAccount(bool credit) {
        const int tipinv = DET.TIPINV;
        const bool dep = readItem(tipinv == 0);
        if (tipinv == 0) {
            const std::string own = dep ? (credit ? DEP.CUENTAVENTACRE.get() : DEP.CUENTAVENTACON.get()) : "";
            return orElse(own, credit ? a_.invCre : a_.invCon);
        }
        if (tipinv == 1)
            return orElse(credit ? INV.CUENTAVENTACRE.get() : INV.CUENTAVENTACON.get(), credit ? a_.serCre : a_.serCon);
        return {};
    }

    std::string purchaseLineAccount() {
        const int tipinv = DET.TIPINV;
        // Without perpetual inventory a product's purchase goes to its department's account, or to
        // invCom when that is blank. With it, both callers skip product lines beforehand, as they
        // are posted as one inventory amount.
        if (tipinv == 0 && !a_.perpetual) {
            const bool dep = readItem(true);
            return orElse(dep ? DEP.CUENTACOMPRACON.get() : std::string(), a_.invCom);
        }
        readItem(false);
        if (tipinv == 1 || a_.perpetual) return orElse(INV.CUENTACOMPRACON.get(), a_.serCom);
        return {};
    }

    // Each line of the current document, in stored order.
    void eachLine(const std::function<void()>& body) {
        // The body runs with the current line in DET and may read INVENTML and DEPARTML, as the
        // account lookups do. It must not read DETMOVML itself, because the loop continues from
        // that file's position.
        const std::string control = CPD.CONTROL.get();
        data::RecordFile& lines = core::DETMOVML.file();
        core::DETMOVML.buffer().clear();
        DET.CONTROL = control;
        DET.FECHORA = "";
        if (lines.setKeyRange(DET.KEYDET01, 1) != 0) return;
        while (lines.next() == 0 && DET.CONTROL.get() == control) body();
    }

    // Sum of quantity times a cost, kept at two places line by line.
    Decimal sum(bool productsOnly, bool unitCost) {
        // Rounding after each line can differ from rounding once at the end: two lines of 1 at
        // 1.234 give 1.23 and then 2.46 (from 2.464), where a single final rounding of 2.468 would
        // give 2.47.
        Decimal s;
        eachLine([&] {
            if (productsOnly && DET.TIPINV != 0) return;
            // PRECOSUNI values purchases and their returns; COSTOPRO values charges and
            // discharges.
            const Decimal each = unitCost ? DET.PRECOSUNI.get() : DET.COSTOPRO.get();
            s = (s + each * DET.CANTIDAD.get()).round(2);
        });
        return s;
    }

    void add(Voucher& v, const std::string& account, const std::string& text, const std::string& counterparty,
             const Decimal& amount) {
        PostingLine l;
        l.account = account;
        l.text = text;
        // Description and document number come from the document now in CPD, so add must be called
        // while that document is still current.
        l.description = CPD.DESCRIP1.get();
        l.document = CPD.NUMREF.get();
        l.counterparty = counterparty;
        l.amount = amount;
        // Set only by banks(), which does not call add, so document lines carry cost centre 0 in a
        // run of one group.
        l.costCentre = costCentre_;
        v.lines.push_back(std::move(l));
    }

    // NOLINTNEXTLINE(readability-function-size): a table of the lines each kind of document posts
    void document(Kind k, Voucher& v) {
        const Decimal total = CPD.MONTOTOT.get(), paid = CPD.MONTOPAGF.get(), tax = CPD.MONTOIMP.get();
        const Decimal withheld = CPD.MONTORETIMP.get(), gross = CPD.MONTOBRU.get(), cost = CPD.MONTOCOS.get();
        const Decimal discounts = CPD.MONTODES.get() + CPD.MONTODESCUENTO.get();
        // Each discount is tested on its own, so two that cancel out still post their line.
        const bool anyDiscount = !CPD.MONTODES.get().isZero() || !CPD.MONTODESCUENTO.get().isZero();
        // Anything not paid exactly in full counts as credit. This decides whether the party's
        // account is used and whether items take their Cre or Con accounts.
        const bool credit = paid != total;
        const std::string taxName = clipped(GLO.IDIMPUESTO.str());
        const std::string type = clipped(CPD.TIPTRAN.get());
        const Accounts& a = a_;
        switch (k) {
        // Total 116, paid 16, tax 16 and withheld 12, with item lines of 100: cash 16, receivable
        // 88 and withholding 12 stand against -100 and -16, so the lines add up to zero.
        case Kind::SalesInvoice: {
            if (credit) {
                if (!paid.isZero()) add(v, a.venCaja, "Ingreso en Caja", "", paid);
                const Decimal due = total - paid - withheld;
                if (!due.isZero()) {
                    const auto [acc, ter] = party(1);
                    add(v, acc, "Por cobrar", ter, due);
                }
            } else {
                add(v, a.venCaja, "Ingreso en Caja", "", paid);
            }
            if (anyDiscount) add(v, a.venDes, "Descuentos", "", discounts);
            eachLine([&] { add(v, salesLineAccount(credit), DET.DESCRIP1.get(), "", -DET.TOTAL.get()); });
            if (!tax.isZero()) {
                add(v, a.venImp, "Impuesto " + taxName, a.venFis, -tax);
                add(v, a.retImpVen, "Retencion Impuesto " + taxName, a.venFis, withheld);
            }
            // Perpetual inventory also moves the cost of the sale out of stock: the same amount
            // with opposite signs, so the voucher's balance is not affected.
            if (a.perpetual) {
                add(v, a.invCom, "Costos Inventario", a.venFis, cost);
                add(v, a.invReal, "Inventario", a.venFis, -cost);
            }
            break;
        }
        // Mirrors the sales invoice with the signs turned. A return of 116 with tax 16 and nothing
        // paid posts 100 and 16 against -116 on the party's account.
        case Kind::SalesReturn: {
            eachLine([&] { add(v, salesLineAccount(credit), DET.DESCRIP1.get(), "", DET.TOTAL.get()); });
            if (!tax.isZero()) add(v, a.venImp, "Devolucion Impuesto", a.venFis, tax);
            if (credit) {
                if (!paid.isZero()) add(v, a.venCaja, "Devolucion Caja", "", -paid);
                const auto [acc, ter] = party(1);
                add(v, acc, "Devolucion", ter, -(total - paid));
            } else {
                add(v, a.venCaja, "Devolucion Caja", "", -paid);
            }
            if (anyDiscount) add(v, a.venDes, "Devolucion Descuentos", "", -discounts);
            if (a.perpetual) {
                add(v, a.invCom, "Devolucion Costos Inventario", a.venFis, -cost);
                add(v, a.invReal, "Devolucion Inventario", a.venFis, cost);
            }
            break;
        }
        case Kind::PurchaseInvoice: {
            // Under perpetual inventory the products go in as one stock line valued at PRECOSUNI,
            // and the loop below posts just the lines that are not products.
            if (a.perpetual) add(v, a.invReal, "Inventario", a.comFis, sum(true, true));
            eachLine([&] {
                if (a.perpetual && DET.TIPINV == 0) return;
                add(v, purchaseLineAccount(), DET.DESCRIP1.get(), a.comFis, DET.TOTAL.get());
            });
            if (anyDiscount) add(v, a.comDes, "Descuentos en compras", "", -discounts);
            if (!tax.isZero()) add(v, a.comImp, "Impuesto " + taxName, a.comFis, tax);
            add(v, a.retImpCom, "Retencion Impuesto " + taxName, a.comFis, -withheld);
            const auto [acc, ter] = party(0);
            // The withheld part is not owed to the supplier. With lines of 100, tax 16 and 12
            // withheld, the entries are 100, 16, -12 and -104, which add up to zero.
            add(v, acc, "Por Pagar", ter, -(total - withheld));
            break;
        }
        // The purchase invoice with its signs turned and the supplier's line first; there is no
        // withholding line, so the full total goes to the supplier.
        case Kind::PurchaseReturn: {
            const auto [acc, ter] = party(0);
            add(v, acc, "Por Pagar", ter, total);
            if (anyDiscount) add(v, a.comDes, "Descuentos en devolucion compra", "", discounts);
            if (!tax.isZero()) add(v, a.comImp, "Impuesto", a.comFis, -tax);
            if (a.perpetual) add(v, a.invReal, "Inventario", a.comFis, -sum(true, true));
            eachLine([&] {
                if (a.perpetual && DET.TIPINV == 0) return;
                add(v, purchaseLineAccount(), DET.DESCRIP1.get(), a.comFis, -DET.TOTAL.get());
            });
            break;
        }
        case Kind::CustomerCredit: {
            const auto [acc, ter] = party(1);
            add(v, acc, type, ter, -total);
            // The tax is taken out of the gross amount here, so gross is expected to include it:
            // total and gross 116 with tax 16 post -116, 100 and 16.
            add(v, a.venDev, "Devolucion", "", gross - tax);
            if (!tax.isZero()) add(v, a.venImp, "Impuesto", a.venFis, tax);
            break;
        }
        case Kind::CustomerDebit: {
            const auto [acc, ter] = party(1);
            add(v, acc, "N/D", ter, total);
            // Unlike the credit note, gross is posted whole and the tax beside it: total 116,
            // gross 100 and tax 16 post 116, -100 and -16.
            add(v, a.venDev, "Devolucion", "", -gross);
            if (!tax.isZero()) add(v, a.venImp, "Impuesto", a.venFis, -tax);
            break;
        }
        case Kind::SupplierCredit: {
            const auto [acc, ter] = party(0);
            add(v, acc, "N/C", ter, -total);
            // Gross is taken without tax here, as for customer debit notes.
            add(v, a.comDev, "Devolucion", "", gross);
            if (!tax.isZero()) add(v, a.comImp, "Impuesto", a.comFis, tax);
            break;
        }
        case Kind::SupplierDebit: {
            const auto [acc, ter] = party(0);
            add(v, acc, type, ter, total);
            // Gross is taken with tax included, as for customer credit notes, so the tax comes out
            // before its own line is added.
            add(v, a.comDev, "Devolucion", "", -(gross - tax));
            if (!tax.isZero()) add(v, a.comImp, "Impuesto", a.comFis, -tax);
            break;
        }
        case Kind::Charge:
        case Kind::Discharge: {
            // All lines count, whatever their TIPINV. A charge puts the sum into stock against the
            // cost account, and a discharge does the reverse.
            const Decimal c = sum(false, false);
            const bool charge = k == Kind::Charge;
            add(v, charge ? a.invReal : a.invCom, charge ? "Inventario" : "Costos Inventario", a.comFis, c);
            add(v, charge ? a.invCom : a.invReal, charge ? "Costos Inventario" : "Inventario", a.comFis, -c);
            break;
        }
        }
    }

    const RunInput& in_;
    const Accounts& a_;
    std::vector<Voucher>& out_;
    int costCentre_ = 0;
};

// The record files of a run, opened for it and closed at its end.
const std::vector<const core::FileHandle*> kRunFiles{&core::PARAMEML, &core::CPDOCUML, &core::DETMOVML,
                                                     &core::PROCLIML, &core::INVENTML, &core::DEPARTML,
                                                     &core::MOVBANCO, &core::CONBANCO};

// Numbers for every voucher from the company's counter, in one transaction,
// so two stations never hand out the same number.
int takeNumbers(std::vector<Voucher>& vouchers) {
    // The counter is read again inside the transaction instead of reusing the value from the start
    // of the run, which another station may have changed since.
    return core::withinTransaction({&core::PARAMEML.file()}, [&] {
        // A failed read has to return something other than 0 even when no error code is set, since
        // the caller takes 0 as numbered.
        if (!readCompany()) return rt::errorCode() ? rt::errorCode() : 35;
        std::int64_t n = PAR.PREAUTO;
        for (Voucher& v : vouchers) {
            // The header has eight digits, so the count returns to 1 after 99999999. From a
            // counter of 99999998, three vouchers get 99999999, 1 and 2, and 2 is stored.
            n = n >= 99999999 ? 1 : n + 1;
            v.number = int(n);
        }
        PAR.PREAUTO = n;
        return core::PARAMEML.file().put();
    });
}

// What a run killed halfway through its write left beside the files.
void removeStaleConsolidations(const std::string& folder) {
    // The name test limits the clean-up to temporaries of consolidation files; other programs'
    // temporaries in the same folder do not match.
    const int removed = rt::removeStaleTemporaries(folder, isConsolidationFileName);
    if (removed > 0)
        rt::logInfo("posting", "Se borraron " + std::to_string(removed) +
                                   " archivos temporales de consolidaciones interrumpidas en " + folder);
}

}  // namespace

// Appends to out and takes no numbers, so the vouchers come back with number 0. False means the
// company record could not be read; out is then untouched and message says why.
bool collectVouchers(const RunInput& in, std::vector<Voucher>& out, std::string& message) {
    if (!readCompany()) {
        message = "Error: Leyendo Empresa. Error : " + rt::errorText();
        return false;
    }
    const Accounts accounts = readAccounts();
    Collector c(in, accounts, out);
    if (in.group == Banks) c.banks();
    for (Kind k : kindsOf(in.group)) c.kind(k);
    return true;
}

std::string linesWithoutAccount(const std::vector<Voucher>& vouchers, std::size_t shown) {
    std::string text;
    std::size_t n = 0;
    for (const Voucher& v : vouchers)
        for (const PostingLine& l : v.lines) {
            if (!rt::blank(l.account)) continue;
            // Lines beyond the limit are counted but not listed: with 12 lines and 10 shown, the
            // text ends in y 2 más. The bar separates the lines of the message box, and the last
            // one is cut off below.
            if (++n <= shown) text += v.description + " " + clipped(l.document) + ": " + clipped(l.text) + "|";
        }
    if (n > shown) text += "y " + std::to_string(n - shown) + " más|";
    if (!text.empty()) text.pop_back();
    return text;
}

// The order matters: accounts are checked before numbers are taken, so a refused run uses none,
// and numbers are taken before the text is built, since every line carries them. If a write fails
// afterwards, the numbers stay used.
RunResult runPosting(const RunInput& in) {
    RunResult r;
    const std::string dataFolder = clipped(in.dataFolder);
    if (dataFolder.empty()) {
        r.message = "No se ha indicado la ruta de los datos de contabilidad";
        return r;
    }
    core::OpenIfClosed files(kRunFiles);
    if (!files.ok()) {
        r.message = "Error: Leyendo Empresa. Error : " + rt::errorText();
        return r;
    }
    if (!collectVouchers(in, r.vouchers, r.message)) return r;
    if (const std::string missing = linesWithoutAccount(r.vouchers); !missing.empty()) {
        // Without a callback the answer is no, so a caller that cannot ask the user never writes
        // such lines.
        if (!in.writeWithoutAccounts || !in.writeWithoutAccounts(missing)) {
            r.message = "No se generó el archivo de consolidación: hay líneas sin cuenta contable.|" + missing;
            // Tells the caller that the run was turned down, not broken, so that it need not show
            // an error for it.
            r.declined = true;
            r.vouchers.clear();
            return r;
        }
        rt::logWarning("posting", "Consolidación con líneas sin cuenta contable: " + missing);
    }
    // With no vouchers the counter is left alone, but the run goes on and writes an empty file to
    // both folders.
    if (!r.vouchers.empty() && takeNumbers(r.vouchers) != 0) {
        r.message = "Error: Leyendo Empresa en crear header. Error : " + rt::errorText();
        r.vouchers.clear();
        return r;
    }
    const std::string name = consolidationFileName(in.from);
    const std::string text = fileText(r.vouchers);
    std::string error;
    const std::string programFolder = in.programFolder.empty() ? "." : in.programFolder;
    for (const std::string& folder : {programFolder, dataFolder}) removeStaleConsolidations(folder);
    r.file = copyTarget(programFolder, name);
    if (!rt::writeFileAtomically(r.file, text, error)) {
        r.message = "Error: Creando Archivo de Texto. Error : " + error;
        return r;
    }
    r.copy = copyTarget(dataFolder, name);
    // If this second write fails, the file already written to the program folder stays and r.file
    // still names it, while ok remains false.
    if (!rt::writeFileAtomically(r.copy, text, error)) {
        r.message = "Error: en copiando archivo txt en datos de contabilidad Error: " + error;
        return r;
    }
    r.ok = true;
    return r;
}

// Sets PGLO.ERR to 1 on failure and does not touch it on success, so whoever reads it afterwards
// has to clear it before the call.
void PROCESOCONSOLIDAR_NEW() {
    RunInput in;
    in.from = GLO.FECHADESDE;
    in.to = GLO.FECHAHASTA;
    in.group = PGLO.TIPOCONSOLDAR;
    in.allBanks = PGLO.TODOSBANCOS;
    in.bank = PGLO.CODBANCODESDE.str();
    in.programFolder = clipped(GLO.RUTAPROG.str());
    in.dataFolder = GLO.RUTADATOSCONTAB.str();
    if (rt::blank(in.dataFolder)) {
        ui::ShowError("No se ha indicado la ruta de los datos de contabilidad");
        PGLO.ERR = 1;
        return;
    }
    core::MessageWindow& w = postmod().messageWindow();
    GLO.MENSAJE = "Un momento por favor generando el comprobante...";
    core::MSG.MENSAJE2 = "";
    core::MSG.MENSAJE3 = "";
    w.show();
    // Called from within runPosting while the progress window is open. The window is closed for
    // the question and shown again only on yes; No is the default button.
    in.writeWithoutAccounts = [&w](const std::string& missing) {
        w.close();
        const bool yes =
            ui::Message("Hay líneas sin cuenta contable, que el sistema de contabilidad rechazará:|" + missing +
                            "|Indíquelas en los parámetros de consolidación o en las cuentas contables "
                            "de clientes, proveedores, productos y servicios.|¿Desea generar el "
                            "archivo de todas formas?",
                        ui::TITLE_WARNING, rt::Icon::Exclamation, rt::BUTTON_YES | rt::BUTTON_NO,
                        rt::BUTTON_NO) == rt::BUTTON_YES;
        if (yes) w.show();
        return yes;
    };
    const RunResult r = runPosting(in);
    w.close();
    if (!r.ok) {
        rt::logWarning("posting", "La consolidación no se generó: " + r.message);
        // A user who has just answered no gets no error box, though the run is still logged and
        // counted as failed.
        if (!r.declined) ui::ShowError(r.message);
        PGLO.ERR = 1;
        return;
    }
    rt::logInfo("posting", "Consolidación " + r.copy + ": " + std::to_string(r.vouchers.size()) + " comprobantes");
    if (!r.vouchers.empty()) ui::Notice("Consolidación guardada en " + r.copy);
    ui::Inform(r.vouchers.empty() ? "No hay documentos que consolidar en el período indicado."
                                  : "Se generó el archivo de consolidación con " + std::to_string(r.vouchers.size()) +
                                        " comprobante(s):|" + r.copy);
}

}  // namespace clinora::posting
