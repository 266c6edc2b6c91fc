// The monthly inventory close.
#include "batch/close.hpp"

#include "batch/walk.hpp"
#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/detmovml.hpp"
#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/globals.hpp"
#include "platform/rt/date.hpp"
#include "platform/rt/picture.hpp"
#include "platform/rt/runtime_error.hpp"
#include "platform/ui/message.hpp"

#include <unordered_map>

namespace clinora::batch {

using core::CPD;
using core::DET;
using core::INV;
using core::PAR;
using core::PRO;

namespace {

// Closes a month: marks the sales delivery notes that are settled, refuses to go on while any note
// is pending, then repairs, clears and carries forward the records and stores the new closing
// date. RunMonthlyClose drives the sequence. The marking has a transaction of its own, while the
// phases of closeMonth share one, so a failure there undoes all of them but not the marks. The
// walks and their callbacks work on the global file buffers, so a read inside a callback replaces
// what that buffer held. A non-zero code returned by a phase ends the work.
const Decimal kZeroAmount{};

std::string ddmmyyyy(std::int32_t d) { return rt::formatDate(d, "@d06b"); }

// Walks the delivery notes ("N/E" or "DEVxN/E") of a register up to the end
// of the open period.
int walkNotes(const char* type, int tipreg, Progress& p, const std::function<int()>& body) {
    CPD.clear();
    CPD.TIPTRAN = type;
    CPD.TIPREG = tipreg;
    // Starting from date zero also takes in notes of earlier periods; only the end of the period
    // limits the walk.
    CPD.FECEMIS = 0;
    return walkRange(
        core::CPDOCUML, CPD.KEYCPD09, 2,
        [&] { return CPD.TIPTRAN.get() == type && CPD.TIPREG == tipreg && CPD.FECEMIS <= core::GLO.FECPROHAS; },
        [&] {
            p.line2("Verificando " + CPD.TIPTRAN.get() + " " + CPD.NUMREF.get() + " " + ddmmyyyy(CPD.FECEMIS));
            return body();
        });
}

// The lines of the header in the CPD: buffer.
int walkLines(const std::function<int()>& body) {
    // The end test below needs the header's value for the whole walk, so it is copied and does not
    // depend on what the body does to the CPD: buffer.
    const std::string control = CPD.CONTROL.get();
    DET.clear();
    DET.CONTROL = control;
    return walkRange(
        core::DETMOVML, DET.KEYDET03, 1, [&] { return DET.CONTROL.get() == control; }, body);
}

// Marks each sales line with nothing left to invoice or return, and then the header if none of its
// lines is still open. It has to run before pending(), which counts every unmarked header.
int settle(Progress& p) {
    p.show("FASE verificación NE ventas", "", "");
    return inTransaction({&core::CPDOCUML, &core::DETMOVML}, [&] {
        return walkNotes("N/E", 1, p, [&] {
            if (CPD.DEVUELTA == 1) return 0;
            bool open = false;
            int rc = walkLines([&] {
                if (DET.DEVUELTA == 1) return 0;
                // With 10 delivered, 4 returned and 5 invoiced, 1 is left and the note stays open.
                // With 6 invoiced nothing is left and the line is marked.
                if (DET.CANTIDAD.get() - (DET.CANTIDADDEV.get() + DET.CANTIDADFAC.get()) > kZeroAmount) {
                    open = true;
                    // Zero lets the walk go on after an open line, so settled lines further down
                    // are still marked.
                    return 0;
                }
                DET.DEVUELTA = 1;
                return core::DETMOVML.file().put();
            });
            // An open note returns here with rc at zero: its header stays unmarked and the walk
            // goes on to the next note.
            if (rc || open) return rc;
            CPD.DEVUELTA = 1;
            return core::CPDOCUML.file().put();
        });
    });
}

// Tells whether the register has an unmarked note up to the end of the period. Real errors go out
// through rc, so false alone does not mean that the check succeeded.
bool pending(int tipreg, Progress& p, int& rc) {
    p.show(tipreg == 1 ? "FASE verificación NE ventas" : "FASE verificación NE compras", "", "");
    bool found = false;
    rc = inTransaction({&core::CPDOCUML}, [&] {
        return walkNotes("N/E", tipreg, p, [&] {
            if (CPD.DEVUELTA == 1) return 0;
            found = true;
            return -1;  // the first one is enough
        });
    });
    // The -1 was only the signal to stop the walk at the first note found, so it must not reach
    // the caller as an error.
    if (rc == -1) rc = 0;
    return found;
}

// Each record is read by position first, as erase() acts on the current record. The first failure
// ends the loop, and the caller's transaction decides what becomes of the earlier deletions.
int eraseAll(const core::FileHandle& h, const std::vector<data::Position>& places) {
    for (data::Position pos : places) {
        if (int rc = h.file().get(pos)) return rc;
        if (int rc = h.file().erase()) return rc;
    }
    return 0;
}

// Phase 1: undated lines take their header's date.
int datedLines(Progress& p) {
    int rc = 0;
    p.show("FASE 1 Un momento por favor procesando detalles ", "", "");
    DET.clear();
    // The positions are gathered before anything is written: giving a line its date moves it
    // within the date order being walked.
    auto undated = collect(
        core::DETMOVML, DET.KEYDET09, [] { return DET.FECEMIS == 0; }, [] { return true; }, &rc);
    if (rc) return rc;
    for (data::Position pos : undated) {
        if ((rc = core::DETMOVML.file().get(pos))) return rc;
        p.line2("Verificando fecha " + DET.CONTROL.get());
        CPD.clear();
        CPD.CONTROL = DET.CONTROL.get();
        // A line whose header is missing or has no date either is left undated. That is no error,
        // so rc is not touched.
        if (core::CPDOCUML.file().get(CPD.KEYCPD01) != 0 || CPD.FECEMIS == 0) continue;
        DET.FECEMIS = CPD.FECEMIS.get();
        if ((rc = core::DETMOVML.file().put())) return rc;
    }
    return 0;
}

// Phase 2: lines of the period without a header.
int orphanLines(Progress& p) {
    using C = core::CPDOCUML_Buffer::F;
    using D = core::DETMOVML_Buffer::F;
    int rc = 0;
    p.show("FASE 2 Verificando integridad de cabeceras y detalles...", "", "");
    // The lines of a document are not together in this order: each header is
    // looked up once.
    std::unordered_map<std::string, bool> headerMissing;
    DET.clear();
    // The walk starts at the first day of the period, so undated lines and those of earlier months
    // are not examined.
    DET.FECEMIS = core::GLO.FECPRODES;
    std::vector<data::Position> orphans;
    {
        // The month's lines and their headers are only looked at here: a few
        // fields of each are read, not the whole wide records.
        const data::ReadingOnly lineFields(core::DETMOVML.file(), {D::CONTROL, D::TIPTRAN, D::FECEMIS, D::CODPRO});
        // Both restrictions end with this block, so the deletions that follow work outside the
        // partial reads.
        const data::ReadingOnly headerFields(core::CPDOCUML.file(), {C::CONTROL});
        orphans = collect(
            core::DETMOVML, DET.KEYDET09, [] { return DET.FECEMIS <= core::GLO.FECPROHAS; },
            [&] {
                p.line2("Un momento por favor procesando " + DET.TIPTRAN.get() + " " + ddmmyyyy(DET.FECEMIS) + " " +
                        DET.CODPRO.get());
                // For a document of 30 lines the header is read at the first one only; the other
                // 29 find the answer in the map.
                auto [known, added] = headerMissing.try_emplace(DET.CONTROL.get(), false);
                if (added) {
                    CPD.clear();
                    CPD.CONTROL = DET.CONTROL.get();
                    known->second = core::CPDOCUML.file().get(CPD.KEYCPD01) != 0;
                }
                return known->second;
            },
            &rc);
    }
    if (rc || (rc = eraseAll(core::DETMOVML, orphans))) return rc;
    return 0;
}

// Phases 3 and 4: open balances of customers and suppliers.
int openBalances(Progress& p) {
    using C = core::CPDOCUML_Buffer::F;
    int rc = 0;
    // 1 is the customers and 0 the suppliers, and the value also selects their documents.
    for (int tipreg : {1, 0}) {
        PRO.clear();
        PRO.TIPREG = tipreg;
        // The writes keep the walk's key, so the walk keeps its page.
        rc = walk(
            core::PROCLIML, PRO.KEYPRO01, [&] { return PRO.TIPREG == tipreg; },
            [&] {
                p.show(std::string(tipreg ? "FASE 3 Un momento por favor procesando clientes "
                                          : "FASE 4 Un momento por favor procesando proveedores ") +
                           PRO.NOMBRE.get(),
                       "", "");
                Decimal sum{};
                const std::string code = PRO.CODIGO.get();
                CPD.clear();
                CPD.TIPREG = tipreg;
                CPD.CODIGO = code;
                // The documents are read in part; the few written are read whole first.
                const data::ReadingOnly docFields(core::CPDOCUML.file(), {C::TIPTRAN, C::NUMREF, C::MONTOSAL});
                int rc = walkRange(
                    core::CPDOCUML, CPD.KEYCPD02, 2, [&] { return CPD.TIPREG == tipreg && CPD.CODIGO.get() == code; },
                    [&] {
                        p.line2(" Procesando " + CPD.TIPTRAN.get() + " " + CPD.NUMREF.get());
                        const std::string& t = CPD.TIPTRAN.get();
                        // Invoices count on both sides; besides them, debit notes count for
                        // customers and credit notes for suppliers.
                        if (t != "FAC" && t != (tipreg ? "N/D" : "N/C")) return 0;
                        const Decimal bal = CPD.MONTOSAL.get();
                        // Only positive balances are added, and negative ones are set to zero in
                        // the document. Balances of 120, -3 and 30 give a sum of 150, and the -3
                        // is written back as 0.
                        if (bal > kZeroAmount) sum += bal;
                        if (bal >= kZeroAmount) return 0;
                        if (int rc = core::CPDOCUML.file().reget()) return rc;
                        CPD.MONTOSAL = rt::Value(kZeroAmount);
                        return core::CPDOCUML.file().put();
                    });
                if (rc) return rc;
                // A customer's total goes to MONTODEB and a supplier's to MONTOCRE. The opposite
                // field is set to zero, so both are replaced and nothing is added to old figures.
                PRO.MONTODEB = rt::Value(tipreg ? sum : kZeroAmount);
                PRO.MONTOCRE = rt::Value(tipreg ? kZeroAmount : sum);
                return core::PROCLIML.file().put();
            });
        if (rc) return rc;
    }
    return 0;
}

// Phase 5: stock and cost carried forward.
int carriedStock(Progress& p) {
    int rc = 0;
    p.show("FASE 5 Un momento por favor. Procesando Cierre Mensual ....", "", "");
    const std::int64_t total = core::INVENTML.file().records();
    std::int64_t done = 0;
    INV.clear();
    rc = walk(
        core::INVENTML, INV.KEYINV01, [] { return true; },
        [&] {
            ++done;
            p.line2("Procesando Producto " + INV.CODPRO.get() + " Van : " + std::to_string(done) + " de " +
                    std::to_string(total));
            INV.MOVMES = 0;
            INV.MARCA = 0;
            // The five stock fields are carried forward as one figure: 5, 0, 2, 0 and 1 give 8.
            // The current stock fields are not changed.
            INV.EXISTENCIAANT = rt::Value(INV.EXISTENCIA.get() + INV.EXISTENCIA2.get() + INV.EXISTENCIA3.get() +
                                          INV.EXISTENCIA4.get() + INV.EXISTENCIA5.get());
            INV.COSTOPROANT = rt::Value(INV.COSTOPRO.get());
            return core::INVENTML.file().put();
        });
    return rc;
}

// Phases 6 and 7: completed delivery notes and every return of one.
int completedNotes(Progress& p) {
    int rc = 0;
    // Comparing through std::string below tests the text; two char pointers would compare
    // addresses.
    for (const char* type : {"N/E", "DEVxN/E"}) {
        p.show(std::string("N/E") == type ? "FASE 6 Elinando N/E completadas" : "FASE 7 Elinando DEVxN/E completadas",
               "", "");
        for (int tipreg : {0, 1}) {
            std::vector<data::Position> headers;
            rc = walkNotes(type, tipreg, p, [&] {
                // A delivery note without the mark is kept, while returns are taken whatever their
                // mark says. Headers are only listed here, so the walk is over before any of them
                // is deleted.
                if (std::string("N/E") == type && CPD.DEVUELTA == 0) return 0;
                headers.push_back(core::CPDOCUML.file().position());
                return 0;
            });
            if (rc) return rc;
            for (data::Position h : headers) {
                if ((rc = core::CPDOCUML.file().get(h))) return rc;
                const std::string control = CPD.CONTROL.get();
                DET.clear();
                DET.CONTROL = control;
                // The lines go before their header, so the header is still there if they cannot
                // all be collected or erased.
                auto lines = collect(
                    core::DETMOVML, DET.KEYDET03, [&] { return DET.CONTROL.get() == control; }, [] { return true; },
                    &rc);
                if (rc || (rc = eraseAll(core::DETMOVML, lines))) return rc;
                // The header is read again by its position, to make it the current record before
                // it is erased.
                if ((rc = core::CPDOCUML.file().get(h)) || (rc = core::CPDOCUML.file().erase())) return rc;
            }
        }
    }
    return 0;
}

// Phases 1 to 7 and the new closing date.
int closeMonth(Progress& p) {
    // The phases run in the order of the list, and the first failure returns at once, so the
    // closing date is not written.
    for (int (*phase)(Progress&) : {datedLines, orphanLines, openBalances, carriedStock, completedNotes})
        if (int rc = phase(p)) return rc;
    int rc = 0;
    // The new closing date.
    PAR.clear();
    PAR.CONTROL = 1;
    // The whole record is read before the date is set, so the put keeps the other parameters as
    // they were.
    if ((rc = core::PARAMEML.file().get(PAR.KEYPAR01))) return rc;
    PAR.FECCIERRE = core::GLO.FECHADESDE;
    return core::PARAMEML.file().put();
}

}  // namespace

// Gives the first and last day of the month after the one closed; the day within that month plays
// no part. A date in December 2023 gives month 13, which becomes 1 to 31 January 2024, and one in
// January 2024 gives 1 to 29 February.
std::pair<std::int32_t, std::int32_t> monthAfter(std::int32_t closed) {
    int m = rt::month(closed) + 1, y = rt::year(closed);
    if (m == 13) m = 1, ++y;
    const std::int32_t from = rt::date(m, 1, y);
    return {from, rt::date(m, rt::daysInMonth(m, y), y)};
}

bool RunMonthlyClose(Progress& p) {
    p.open("");
    // Committed apart from the close, so the marks stay even if the close is refused further down.
    int rc = settle(p);
    int rc2 = 0, rc3 = 0;
    const bool sales = rc == 0 && pending(1, p, rc2);
    if (sales)
        ui::Warn(
            "Existen notas de entregas en ventas no facturadas o devueltas, no se procederá a ejecutar el "
            "cierre.");
    // Checked even when sales notes were found, so the user learns of both obstacles in one run.
    const bool purchases = rc == 0 && pending(0, p, rc3);
    if (purchases)
        ui::Warn(
            "Existen notas de entregas en compras no facturadas o devueltas, no se procederá a ejecutar el "
            "cierre.");
    // Keeps the first error met: that of settling, then of the sales check, then of the purchases
    // check.
    if (!rc) rc = rc2 ? rc2 : rc3;
    if (rc || sales || purchases) {
        p.close();
        if (rc) ui::ShowError("Verificando notas de entrega. Error : " + rt::errorText());
        return false;
    }
    PAR.clear();
    PAR.CONTROL = 1;
    if (inTransaction({&core::PARAMEML}, [] { return core::PARAMEML.file().get(PAR.KEYPAR01); })) {
        p.close();
        ui::ShowError("Leyendo parametros generales. Error :" + rt::errorText());
        return false;
    }
    const std::int32_t stored = PAR.FECCIERRE;
    // The new date must be later than the stored one; an equal date is refused too, so the same
    // closing date cannot be run twice.
    if (core::GLO.FECHADESDE <= stored) {
        p.close();
        ui::Warn(core::GLO.FECHADESDE < stored
                     ? "Fecha indicada es menor que la última fecha cerrada. El proceso se cancelará"
                     : "Fecha indicada es igual a la última fecha cerrada. El proceso se cancelará");
        return false;
    }
    rc = inTransaction({&core::CPDOCUML, &core::DETMOVML, &core::PROCLIML, &core::INVENTML, &core::PARAMEML},
                       [&] { return closeMonth(p); });
    p.close();
    if (rc) {
        // Nothing of the close stays: the transaction was rolled back.
        ui::ShowError("Actualizando productos. Error: " + rt::errorText() +
                      "|El proceso se canceló y no se modificó ningún registro.");
        return false;
    }
    // The globals change only after the transaction has succeeded, so a failed close leaves the
    // open period as it was.
    core::GLO.FECCIERRE = core::GLO.FECHADESDE;
    auto [from, to] = monthAfter(core::GLO.FECCIERRE);
    core::GLO.FECPRODES = from;
    core::GLO.FECPROHAS = to;
    ui::Message("Proceso finalizado.....", "Mensaje al usuario", rt::Icon::Exclamation);
    return true;
}

}  // namespace clinora::batch
