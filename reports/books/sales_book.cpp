/*
 * Builds the sales book into two work files and sums the result. Each customer document accepted
 * for the period is turned into 21 amounts and, if one of them is not zero, into a line of
 * TEMPLIBROVENTAS; a summary then condenses those lines through TEMPLIBROVENTAS1 and puts them
 * back, so the report reads the same file either way. The steps hand data on through shared record
 * buffers (CPD the document, PRO its customer, DET a detail line, LIBV the book line), so each
 * relies on the read before it. BuildSalesBookLines runs the writes in one transaction;
 * SalesBookTotals reads what it left.
 */
#include "reports/books/sales_book.hpp"

#include <algorithm>
#include <cstdlib>

#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/detmovml.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/files/templibroventas.hpp"
#include "core/dictionary/files/templibroventas1.hpp"
#include "core/dictionary/globals.hpp"
#include "core/module/message_window.hpp"
#include "core/shared/document_vat.hpp"
#include "core/shared/station_rates.hpp"
#include "core/shared/transaction.hpp"
#include "platform/rt/clipped.hpp"
#include "platform/rt/date.hpp"
#include "platform/rt/locale.hpp"
#include "platform/rt/text.hpp"
#include "reports/books/globals.hpp"
#include "reports/formats/formats.hpp"
#include "reports/module.hpp"

namespace clinora::reports {

using core::CPD;
using core::DET;
using core::GLO;
using core::LIBV;
using core::PRO;
using rt::Decimal;

BookVars& bookVars() {
    static BookVars v;
    return v;
}

namespace {

using rt::clipped;

// Positions in BookAmounts.
enum : std::size_t {
    // A base is followed by its tax and their sum, so kConB covers 4, 5 and 6. The final
    // consumer's A and B lie 7 further on, its C only 3. amountField and kBookAmountFields keep
    // the same order, and the three must change together.
    kConExempt = 0,
    kConA = 1,
    kConB = 4,
    kNoExempt = 7,
    kNoA = 8,
    kNoB = 11,
    kWithheld = 14,
    kConC = 15,
    kNoC = 18
};

bool bookType(const std::string& t) {
    return t == "FAC" || t == "N/D" || t == "N/CxFAC" || t == "N/CxGIRO" || t == "N/CxN/D" || t == "DEVxFAC" ||
           t == "N/CxRETIMP";
}

// "0000000044": ten digits, leading zeros; a longer number keeps its digits.
std::string tenDigits(std::int64_t n) {
    std::string s = std::to_string(n < 0 ? -n : n);
    if (s.size() < 10) s.insert(0, 10 - s.size(), '0');
    return n < 0 ? "-" + s : s;
}
// Reads the leading digits and stops at the first other character: "0044-1" gives 44, and text
// that starts with a letter or is empty gives 0.
std::int64_t numberOf(const std::string& text) { return std::atoll(clipped(text).c_str()); }

struct Rates {
    Decimal a, b, c;
    bool useC = true;
    // The first rate that matches, in the order A, B, C: its base position
    // on the taxpayer side (the final consumer's is 7 further), or -1.
    int slot(const Decimal& rate) const {
        if (rate == a) return kConA;
        if (rate == b) return kConB;
        if (useC && rate == c) return kConC;
        return -1;
    }
};

// Rounded to two decimals because slot() compares for equality; an unrounded 16.001 would not
// match a document at 16.
Rates stationRates(bool useC) {
    const auto r = core::stationTaxRates();
    return {r[0].round(2), r[1].round(2), r[2].round(2), useC};
}

// slot must be a position from Rates::slot, not its -1, which would turn into a huge index. For a
// final consumer kConB goes from 4 to 11 and kConC from 15 to 18.
void addTaxed(BookAmounts& t, int slot, bool taxpayer, const Decimal& base, const Decimal& tax) {
    std::size_t at = std::size_t(slot);
    if (!taxpayer) at += slot == kConC ? kNoC - kConC : kNoA - kConA;
    t[at] += base;
    t[at + 1] += tax;
    // Recomputed from the two running totals, so it agrees with them after each call.
    t[at + 2] = t[at] + t[at + 1];
}

data::DecimalRef& amountField(core::TEMPLIBROVENTAS_Buffer& b, std::size_t i) {
    data::DecimalRef* refs[21] = {
        &b.CONEXENTAS,   &b.CONBASE_A,       &b.CONIVA_A,       &b.CONBASEIVA_A, &b.CONBASE_B,       &b.CONIVA_B,
        &b.CONBASEIVA_B, &b.NO_CONEXENTAS,   &b.NO_CONBASE_A,   &b.NO_CONIVA_A,  &b.NO_CONBASEIVA_A, &b.NO_CONBASE_B,
        &b.NO_CONIVA_B,  &b.NO_CONBASEIVA_B, &b.MONTORETENCION, &b.CONBASE_C,    &b.CONIVA_C,        &b.CONBASEIVA_C,
        &b.NO_CONBASE_C, &b.NO_CONIVA_C,     &b.NO_CONBASEIVA_C};
    return *refs[i];
}

// The amounts of the document in the CPD buffer; its customer in PRO.
BookAmounts documentTotals(const std::string& type, const Rates& rates, const SalesBookOptions& o) {
    BookAmounts t{};
    // A customer of neither kind gets amounts only from a tax withholding; its other notes return
    // empty and its detail lines are not read.
    const std::string kind = clipped(PRO.TIPOCLI.get());
    const bool taxpayer = kind == "Contribuyente", consumer = kind == "Consumidor Final";
    const std::size_t exempt = taxpayer ? kConExempt : kNoExempt;
    // Tested ahead of the customer's kind and the rates. A FAC or DEVxFAC with COMORETIMP at 1
    // does not stop here: its amounts still come from its lines.
    if (type == "N/CxRETIMP" || (type != "FAC" && type != "DEVxFAC" && CPD.COMORETIMP == 1)) {
        // A note that records a tax withholding: its withheld tax at rate A, whoever the customer.
        t[kConA + 1] = CPD.MONTORETIMP.get();
        return t;
    }
    if (type != "FAC" && type != "DEVxFAC") {
        if (!taxpayer && !consumer) return t;
        const auto vat = core::documentVat(core::CPDOCUML.buffer());
        if (vat[core::kReducedRate].carried() || vat[core::kLuxuryRate].carried()) {
            // A note over a document of several rates keeps each rate's share
            // in that rate's fields, and what bears no tax apart.
            t[exempt] = CPD.TOTALEXENTAS.get();
            for (const core::VatAmounts& v : vat)
                if (const int slot = rates.slot(v.rate.round(2)); v.carried() && slot >= 0)
                    addTaxed(t, slot, taxpayer, v.base, v.tax);
            return t;
        }
        // The note's one rate: a total of 116.00 with 16.00 of tax gives a base of 100.00. A rate
        // that is none of the station's leaves every amount at zero, and writeBookLine then writes
        // nothing.
        const Decimal rate = CPD.PORIMP.get();
        if (rate.isZero())
            t[exempt] = CPD.TOTALEXENTAS.get();
        else if (const int slot = rates.slot(rate); slot >= 0)
            addTaxed(t, slot, taxpayer, CPD.MONTOTOT.get() - CPD.MONTOIMP.get(), CPD.MONTOIMP.get());
        return t;
    }
    if (taxpayer || consumer) {
        // The range is taken from what the buffer holds, so the key fields are set first. The
        // loop's own test on CONTROL also ends it at another document's line.
        DET.CONTROL = CPD.CONTROL.get();
        DET.CODPRO = "";
        data::RecordFile& lines = core::DETMOVML.file();
        lines.setKeyRange(DET.KEYDET03, 1);
        while (lines.next() == 0 && DET.CONTROL.get() == CPD.CONTROL.get()) {
            const Decimal rate = DET.IMPPOR.get();
            if (rate.isZero()) {
                t[exempt] += DET.TOTAL.get();
                continue;
            }
            const int slot = rates.slot(rate);
            if (slot < 0) continue;
            // Quantity by unit price, rounded once to the cent.
            Decimal base = (DET.CANTIDAD.get() * DET.PRECOSUNI.get()).round(2);
            // Discounts come off after the rounding: 3 at 33.334 give 100.00, and discounts of
            // 5.00 and 2.00 leave 93.00. The tax is the line's stored MONTOIMP, not worked out
            // again from this base.
            if (o.lineDiscounts) base -= DET.MONTODESCUENTO.get() + DET.MONTODESCUENTOGLO.get();
            addTaxed(t, slot, taxpayer, base, DET.MONTOIMP.get());
        }
    }
    // Outside the customer test, so a return with a withheld amount gets a book line even when no
    // other amount was found.
    if (type == "DEVxFAC") t[kWithheld] = CPD.MONTORETIMP.get();
    return t;
}

// One line of TEMPLIBROVENTAS for the document in CPD (none when all its
// amounts are zero); the add's code.
int writeBookLine(const std::string& type, const BookAmounts& t, const SalesBookOptions& o) {
    if (std::all_of(t.begin(), t.end(), [](const Decimal& d) { return d.isZero(); })) return 0;
    // Without this a FAC would keep the NRODOCAFE of the line before, since that field is set for
    // some types only.
    core::TEMPLIBROVENTAS.buffer().clear();
    LIBV.TIPREG = 1;
    LIBV.FECHALIBRO = CPD.FECEMIS;
    const std::string control = clipped(CPD.CONTROL.get());
    LIBV.NROCAJA = control.size() > 2 ? control.substr(control.size() - 2) : control;  // the station code
    LIBV.MODELOIMP = CPD.MODELOIMP.get();
    LIBV.SERIALIMP = CPD.SERIALIMP.get();
    LIBV.COM_FISCAL_Z = o.fiscal ? std::int64_t(CPD.COM_FISCAL_Z) : 0;
    LIBV.NRODOC_DESDE = "0";
    LIBV.NRODOC_HASTA = "0";
    const bool forward = type == "FAC" || type == "N/D";
    LIBV.TIPODOC = forward ? 1 : 2;
    const bool applied = type == "N/CxFAC" || type == "N/CxN/D" || type == "N/CxGIRO" || type == "N/CxRETIMP";
    // A fiscal number wins whenever it is not zero. With ownNumber on, a FAC lacking one shows its
    // NUMREF and a N/CxFAC its NUMDOC, because NUMREF there names the affected document; with it
    // off the line shows ten zeros.
    if (CPD.COM_FISCAL != 0 || !o.ownNumber)
        LIBV.NRODOC = tenDigits(CPD.COM_FISCAL);
    else
        LIBV.NRODOC = tenDigits(numberOf(applied ? CPD.NUMDOC.get() : CPD.NUMREF.get()));
    if (type == "DEVxFAC")
        LIBV.NRODOCAFE = CPD.NUMREFDEV.get();
    else if (applied)
        LIBV.NRODOCAFE = tenDigits(numberOf(CPD.NUMREF.get()));
    LIBV.TIPOCLI = PRO.TIPOCLI.get();
    LIBV.RAZONSOCIAL = CPD.NOMBRE.get().substr(0, 60);
    LIBV.RIFCED = CPD.RIF.get().substr(0, 19);
    // The withheld amount alone keeps its sign. A DEVxFAC of base 100.00, tax 16.00 and 12.00
    // withheld is stored as -100.00, -16.00 and 12.00, while the 12.00 of a N/CxRETIMP, held as a
    // rate A tax, becomes -12.00.
    for (std::size_t i = 0; i < t.size(); ++i) amountField(LIBV, i) = (!forward && i != kWithheld) ? -t[i] : t[i];
    LIBV.TIPTRAN = type;
    LIBV.NROCONTROLCOMPRA = CPD.NROCONTROLCOMPRA.get().substr(0, 19);
    return core::TEMPLIBROVENTAS.file().add();
}

// The work file emptied in one statement, not a row at a time.
int emptyBookFile(const core::FileHandle& f, core::MessageWindow* mw) {
    if (mw) {
        core::MSG.MENSAJE2 = "Eliminando registros en tabla temporal...";
        mw->refresh();
    }
    return f.file().eraseAll();
}

// Condenses the detail lines of TEMPLIBROVENTAS into one line per day and
// document type (and station), written into both work files; the first
// failed write's code.
int summariseBook(bool perStation, core::MessageWindow* mw) {
    using L = core::TEMPLIBROVENTAS_Buffer;
    data::RecordFile& detail = core::TEMPLIBROVENTAS.file();
    data::RecordFile& summary = core::TEMPLIBROVENTAS1.file();
    if (mw) {
        core::MSG.MENSAJE2 = "Fase II, procesando resumen";
        mw->refresh();
    }
    struct Group {
        bool started = false;
        std::int32_t date = 0;
        int type = 0;
        std::string station, first, last, model, serial, control;
        std::int64_t z = 0;
        BookAmounts sums{};
    } g;
    int rc = 0;
    auto writeGroup = [&] {
        core::TEMPLIBROVENTAS1.buffer().clear();
        auto& S = core::LIBV1;
        S.TIPREG = 1;
        S.FECHALIBRO = g.date;
        S.TIPODOC = g.type;
        S.NRODOC_DESDE = g.first;
        S.NRODOC_HASTA = g.last;
        S.NROCONTROLCOMPRA = g.control;
        if (perStation) {
            S.NROCAJA = g.station;
            S.MODELOIMP = g.model;
            S.SERIALIMP = g.serial;
            S.COM_FISCAL_Z = g.z;
        }
        // Same layout: the amounts sit at the same field numbers.
        data::Record& rec = core::TEMPLIBROVENTAS1.buffer();
        for (std::size_t i = 0; i < g.sums.size(); ++i)
            rec.setValue(std::string("LIBV1:") + kBookAmountFields[i], rt::Value(g.sums[i]));
        if (rc == 0) rc = summary.add();
    };
    // Groups are closed when the date, type or station changes, so the lines of one group must
    // come one after another; a key in another order would split a group into several lines.
    detail.setKey(perStation ? L::KEYLIBV03 : L::KEYLIBV02);
    while (detail.next() == 0) {
        const std::int32_t date = std::int32_t(LIBV.FECHALIBRO);
        const int type = int(LIBV.TIPODOC);
        const std::string station = LIBV.NROCAJA.get();
        // Tested before the line is added, since it already belongs to the next group. Numbers 44
        // and 45 of type 1 followed by number 3 of type 2 on one day give a summary from 44 to 45
        // when the 3 is read.
        if (g.started && (date != g.date || type != g.type || (perStation && station != g.station))) {
            writeGroup();
            g = {};
        }
        if (!g.started) {
            g.started = true;
            g.date = date, g.type = type, g.station = station, g.first = LIBV.NRODOC.get();
        }
        for (std::size_t i = 0; i < g.sums.size(); ++i) g.sums[i] += amountField(LIBV, i).get();
        g.last = LIBV.NRODOC.get();
        g.control = LIBV.NROCONTROLCOMPRA.get();  // the group's last line's
        g.model = LIBV.MODELOIMP.get();
        g.serial = LIBV.SERIALIMP.get();
        g.z = LIBV.COM_FISCAL_Z;
    }
    // An empty book makes no summary line.
    if (g.started) writeGroup();
    if (mw) {
        core::MSG.MENSAJE2 = "Procesando Fase II";
        mw->refresh();
    }
    // The detail is dropped only after the summary is completely written, since the summary takes
    // its place in the same file.
    if (rc == 0) rc = emptyBookFile(core::TEMPLIBROVENTAS, mw);
    if (rc != 0) return rc;
    summary.setKey(core::TEMPLIBROVENTAS1_Buffer::KEYLIBV02);
    while (summary.next() == 0) {
        core::TEMPLIBROVENTAS.buffer().copyFrom(core::TEMPLIBROVENTAS1.buffer());
        if (mw) {
            core::MSG.MENSAJE3 = "Transfiriendo a temporal " + std::to_string(std::int64_t(core::LIBV1.FECHALIBRO));
            mw->refresh();
        }
        if (int added = detail.add()) return added;
    }
    return 0;
}

int countLines() {
    data::RecordFile& f = core::TEMPLIBROVENTAS.file();
    int n = 0;
    f.setKey(1);
    while (f.next() == 0) ++n;
    return n;
}

// Both work files emptied, a book line per document of the period, the
// summary when asked for; the first failed write's code.
int fillBook(std::int32_t from, std::int32_t to, const SalesBookOptions& o, core::MessageWindow* mw) {
    if (int rc = emptyBookFile(core::TEMPLIBROVENTAS, mw)) return rc;
    if (int rc = emptyBookFile(core::TEMPLIBROVENTAS1, mw)) return rc;
    if (mw) {
        GLO.MENSAJE = "Un momento por favor...";
        core::MSG.MENSAJE2 = "Procesando su información..";
        mw->refresh();
    }
    const Rates rates = stationRates(o.rateC);
    // Called before take, so the number shown is that of the book line written last, not of the
    // document just read.
    auto shown = [&] {
        if (mw) {
            core::MSG.MENSAJE3 = "Procesando..." + clipped(LIBV.NRODOC.get());
            mw->refresh();
        }
    };
    int rc = 0;
    // After a failed write the loops run on but nothing more is written, and the first code is
    // kept for the caller.
    auto take = [&] {
        if (rc != 0) return;
        const std::string type = clipped(CPD.TIPTRAN.get());
        if (CPD.TIPREG != 1 || !bookType(type) || CPD.TIPODOC == 3 || CPD.AFECTALIBRO != 0) return;
        PRO.TIPREG = 1;
        PRO.CODIGO = CPD.CODIGO.get();
        // A document whose customer is not found is left out, since the customer's TIPOCLI decides
        // its columns.
        if (core::PROCLIML.file().get(PRO.KEYPRO01) != 0) return;
        rc = writeBookLine(type, documentTotals(type, rates, o), o);
    };
    data::RecordFile& docs = core::CPDOCUML.file();
    // The book uses a dozen fields of the wide documents and lines and one
    // of the customer: only those are read.
    using C = core::CPDOCUML_Buffer::F;
    using D = core::DETMOVML_Buffer::F;
    // A field that take, documentTotals, documentVat or writeBookLine comes to use must be added
    // to these lists. The three objects are named locals so that they last through both loops.
    const data::ReadingOnly docFields(
        docs,
        {C::CONTROL,     C::TIPREG,         C::CODIGO,      C::TIPTRAN,    C::NUMREF,           C::NUMDOC,
         C::FECEMIS,     C::MONTOIMP,       C::PORIMP,      C::MONTOTOT,   C::TOTALEXENTAS,     C::TIPODOC,
         C::AFECTALIBRO, C::COMORETIMP,     C::MONTORETIMP, C::COM_FISCAL, C::COM_FISCAL_Z,     C::MODELOIMP,
         C::SERIALIMP,   C::NUMREFDEV,      C::NOMBRE,      C::RIF,        C::NROCONTROLCOMPRA, C::BASEIMPONIBLEIVA,
         C::PORIMPR,     C::BASEIMPONIBLER, C::MONTOIMPR,   C::PORIMPL,    C::BASEIMPONIBLEL,   C::MONTOIMPL});
    const data::ReadingOnly lineFields(core::DETMOVML.file(),
                                       {D::CONTROL, D::IMPPOR, D::TOTAL, D::CANTIDAD, D::PRECOSUNI, D::MONTODESCUENTO,
                                        D::MONTODESCUENTOGLO, D::MONTOIMP});
    const data::ReadingOnly customerFields(core::PROCLIML.file(), {core::PROCLIML_Buffer::F::TIPOCLI});
    auto startAt = [&](std::int32_t day) {
        CPD.FECEMIS = day;
        CPD.TIPTRAN = "";
        CPD.TIPREG = 0;
    };
    // An inverted period fails the first test and goes to the single pass, which stops at the
    // first document dated after to, so the book is empty.
    if (to >= from && to - from <= 400) {
        // A period of up to a year a day at a time, each day's documents
        // bounded by the key: nothing is read past the period's last one.
        for (std::int32_t day = from; day <= to; ++day) {
            // Repeated each day because reading has filled the same CPD fields with the last
            // document's values.
            startAt(day);
            docs.setKeyRange(CPD.KEYCPD08, 1);
            while (docs.next() == 0) {
                shown();
                take();
            }
        }
    } else {
        startAt(from);
        docs.setKeyFrom(CPD.KEYCPD08);
        while (docs.next() == 0) {
            shown();
            if (CPD.FECEMIS > to) break;
            if (CPD.FECEMIS < from) continue;
            take();
        }
    }
    if (rc == 0 && o.summary != SalesBookOptions::Summary::None)
        rc = summariseBook(o.summary == SalesBookOptions::Summary::PerStation, mw);
    return rc;
}

}  // namespace

int BuildSalesBookLines(std::int32_t from, std::int32_t to, const SalesBookOptions& o) {
    core::MessageWindow* mw = o.progress ? &printmod().messageWindow() : nullptr;
    if (mw) {
        GLO.MENSAJE = "Un momento por favor...";
        core::MSG.MENSAJE2 = "Eliminando registros en tabla temporal...";
        mw->show();
    }
    const int month = rt::splitDate(from).month;
    // Named after the start date alone: a period from 15 January to 14 February is January's. A
    // start date of 0 leaves the month blank and the year 0.
    bookVars().MesProceso = from > 0 ? rt::monthName(month) : "";
    bookVars().AnioProceso = from > 0 ? rt::splitDate(from).year : 0;

    core::TEMPLIBROVENTAS.access().Open();
    core::TEMPLIBROVENTAS1.access().Open();
    core::CPDOCUML.access().Open();
    core::DETMOVML.access().Open();
    core::PROCLIML.access().Open();
    // The work files' writes in one transaction of the station's folder, not
    // one commit a line; the documents are read outside it, from one
    // committed state of the data folder.
    int lines = 0;
    {
        const data::ReadSnapshot documents({&core::CPDOCUML.file(), &core::DETMOVML.file(), &core::PROCLIML.file()});
        const int rc = core::withinTransaction({&core::TEMPLIBROVENTAS.file(), &core::TEMPLIBROVENTAS1.file()}, [&] {
            if (int failed = fillBook(from, to, o, mw)) return failed;
            lines = countLines();
            return 0;
        });
        if (rc != 0) {
            // No earlier book may pass for this one.
            (void)core::TEMPLIBROVENTAS.file().eraseAll();
            (void)core::TEMPLIBROVENTAS1.file().eraseAll();
            core::tellFailedWrite("El libro de ventas no se pudo preparar.");
            lines = -1;
        }
    }
    core::PROCLIML.access().Close();
    core::DETMOVML.access().Close();
    core::CPDOCUML.access().Close();
    core::TEMPLIBROVENTAS1.access().Close();
    core::TEMPLIBROVENTAS.access().Close();
    if (mw) {
        GLO.MENSAJE = "";
        core::MSG.MENSAJE2 = "";
        core::MSG.MENSAJE3 = "";
        mw->close();
    }
    return lines;
}

// Opens the work file itself, so it can be called once the build has closed it. An empty file
// gives 21 zeros; a sale of 100.00 and a return of -30.00 give 70.00.
BookAmounts SalesBookTotals() {
    BookAmounts sums{};
    core::TEMPLIBROVENTAS.access().Open();
    data::RecordFile& f = core::TEMPLIBROVENTAS.file();
    f.setKey(1);
    while (f.next() == 0)
        for (std::size_t i = 0; i < sums.size(); ++i) sums[i] += amountField(LIBV, i).get();
    core::TEMPLIBROVENTAS.access().Close();
    return sums;
}

}  // namespace clinora::reports
