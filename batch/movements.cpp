// Clean-up, count and repair of the movements between two dates.
#include "batch/close.hpp"

#include <set>

#include "batch/walk.hpp"
#include "core/dictionary/files/ampliada.hpp"
#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/detmovml.hpp"
#include "core/dictionary/files/detseriales.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/module/message_window.hpp"
#include "platform/rt/date.hpp"
#include "platform/rt/picture.hpp"

namespace clinora::batch {

using core::CPD;
using core::PRO;

namespace {

// Document types, grouped by how the passes treat them. Types in kSettled are deleted only at a
// zero balance, types in kMovements whatever their balance, and the count takes both sets without
// looking at the balance. A type in neither set is neither counted nor chosen by its date.
const std::set<std::string> kSettled = {"FAC", "N/D", "GIRO", "N/C", "N/CxP/A", "N/DxP/A"};
const std::set<std::string> kMovements = {"CAR", "DES", "AJU", "TRA"};
// Types left out of a party's debit and credit. A type missing from this set is added to one side
// or the other, so a new type that must not count has to be listed here.
const std::set<std::string> kOutOfTotals = {"N/CxP/A", "N/DxP/A", "CAR", "DES", "AJU",     "TRA",
                                            "PED",     "PEDxCLI", "PRE", "N/E", "FACxESP", "FACxRES"};

// Every header dated in the range, by date.
int walkRange(std::int32_t from, std::int32_t to, const std::function<int()>& body) {
    // The cleared buffer with only the date set is the starting point in KEYCPD08 order. Both ends
    // are included: the walk goes on while the date is not past `to`, and a record dated before
    // `from` is passed over without calling the body.
    CPD.clear();
    CPD.FECEMIS = from;
    return walk(
        core::CPDOCUML, CPD.KEYCPD08, [&] { return CPD.FECEMIS <= to; },
        [&] { return CPD.FECEMIS < from ? 0 : body(); });
}

// Deletes the records of one file that name the control, walking `key`.
int eraseOf(const core::FileHandle& h, int key, int controlField, const std::string& control, Progress& p,
            const std::string& what, int codeField) {
    data::Record& r = h.buffer();
    r.clear();
    r.setText(controlField, control);
    int rc = 0;
    // The positions are gathered before anything is deleted, so erasing never disturbs the walk
    // along the key. Each record is then read again by position, because both the erase and the
    // code shown in the message work on the record in the buffer. The first error ends the work
    // and is returned.
    auto places = collect(
        h, key, [&] { return r.text(controlField) == control; }, [] { return true; }, &rc);
    if (rc) return rc;
    for (data::Position pos : places) {
        if ((rc = h.file().get(pos))) return rc;
        core::MSG.MENSAJE3 = what + (codeField ? r.text(codeField) : std::string());
        p.show(static_cast<const std::string&>(core::GLO.MENSAJE), static_cast<const std::string&>(core::MSG.MENSAJE2),
               static_cast<const std::string&>(core::MSG.MENSAJE3));
        if ((rc = h.file().erase())) return rc;
    }
    return 0;
}

std::string count13(std::uint32_t n) {
    std::string s = rt::formatNumber(Decimal::parse(std::to_string(n)), "@n13");
    // Drops the picture's leading blanks so that the figure can follow other text; a result of
    // blanks alone becomes an empty string.
    return s.substr(s.find_first_not_of(' ') == std::string::npos ? s.size() : s.find_first_not_of(' '));
}

}  // namespace

int CleanUpMovements(std::int32_t from, std::int32_t to, Progress& p) {
    p.open("Un momento por favor. Procesando eliminación de registros ....");
    // Works in two steps inside one transaction: first it lists the headers to delete, then it
    // deletes each with its dependent records. The party totals follow in a transaction of their
    // own, and only when this one returned 0.
    const int rc = inTransaction(
        {&core::CPDOCUML, &core::CPDALIAS, &core::DETMOVML, &core::DETSERIALES, &core::AMPLIADA, &core::PROCLIML}, [&] {
            std::vector<data::Position> doomed;
            int rc = walkRange(from, to, [&] {
                p.line2("Procesando Control " + CPD.CONTROL.get());
                const std::string& t = CPD.TIPTRAN.get();
                // For example, a FAC with balance 0 is chosen and a FAC with balance 10 stays,
                // while a CAR is chosen with either balance.
                if ((kSettled.count(t) && CPD.MONTOSAL.get() == Decimal{}) || kMovements.count(t))
                    doomed.push_back(core::CPDOCUML.file().position());
                return 0;
            });
            if (rc) return rc;
            for (data::Position h : doomed) {
                if (core::CPDOCUML.file().get(h)) continue;  // gone with a related one
                // A copy, since it has to serve as the search value through all four deletions
                // below.
                const std::string control = CPD.CONTROL.get();
                data::Record& det = core::DETMOVML.buffer();
                data::Record& des = core::DETSERIALES.buffer();
                data::Record& amp = core::AMPLIADA.buffer();
                data::Record& acp = core::CPDALIAS.buffer();
                // Dependent records go before their header, and the first nonzero rc cuts the
                // chain short. The last call deletes documents whose CONTROLDOC names this one;
                // such a document may itself be in the list, hence the check at the top of the
                // loop.
                if ((rc = eraseOf(core::DETMOVML, core::DET.KEYDET03, det.requireField("CONTROL"), control, p,
                                  "Eliminando ", det.requireField("CODPRO"))) ||
                    (rc = eraseOf(core::DETSERIALES, core::DES.KEYDES03, des.requireField("CONTROL"), control, p,
                                  "Eliminando seriales ", des.requireField("CODPRO"))) ||
                    (rc = eraseOf(core::AMPLIADA, core::AMP.KEYAMP01, amp.requireField("CONTROL"), control, p,
                                  "Eliminando Ampliada ", 0)) ||
                    (rc = eraseOf(core::CPDALIAS, core::ACP.KEYCPD11, acp.requireField("CONTROLDOC"), control, p,
                                  "Eliminando Documentos relacionados ", 0)))
                    return rc;
                // The header is read again by position so that the erase acts on it; if it can no
                // longer be read, there is nothing left to erase.
                if (core::CPDOCUML.file().get(h) == 0 && (rc = core::CPDOCUML.file().erase())) return rc;
            }
            return 0;
        });
    p.close();
    if (rc) return rc;
    return RecomputePartyTotals(false, "Un momento por favor. Procesando Fase II .....", p);
}

int RecomputePartyTotals(bool clearAdvances, const std::string& line1, Progress& p) {
    p.open(line1);
    const int rc = inTransaction({&core::PROCLIML, &core::CPDOCUML}, [&] {
        PRO.clear();
        PRO.TIPREG = 0;
        return rewrite(
            core::PROCLIML, PRO.KEYPRO01, [] { return true; },
            [&] {
                // Totals are rebuilt from zero for each party, so a party without documents ends
                // with 0 on both sides.
                Decimal debit{}, credit{};
                const int tipreg = PRO.TIPREG;
                const std::string code = PRO.CODIGO.get();
                CPD.clear();
                CPD.TIPREG = tipreg;
                CPD.CODIGO = code;
                int rc = walk(
                    core::CPDOCUML, CPD.KEYCPD03, [&] { return CPD.TIPREG == tipreg && CPD.CODIGO.get() == code; },
                    [&] {
                        const std::string& t = CPD.TIPTRAN.get();
                        if (kOutOfTotals.count(t)) return 0;
                        // With TIPREG 1, a FAC of 100 and an N/C of 30 give debit 100 and credit
                        // 30. With TIPREG 0 both are of the first kind and give credit 130, while
                        // an N/D goes to debit.
                        const bool first = t == "FAC" || t == "GIRO" || t == (tipreg ? "N/D" : "N/C");
                        // Customers owe what the first kind says; suppliers are owed it.
                        ((first == (tipreg == 1)) ? debit : credit) += CPD.MONTOTOT.get();
                        return 0;
                    });
                if (rc) return rc;
                PRO.MONTODEB = rt::Value(debit);
                PRO.MONTOCRE = rt::Value(credit);
                const Decimal cent = Decimal::parse("0.01");
                // Only an advance of exactly 0.01 or -0.01 is cleared; 0.02 stays.
                if (clearAdvances && (PRO.ANTICIPOS.get() == cent || PRO.ANTICIPOS.get() == -cent))
                    PRO.ANTICIPOS = rt::Value(Decimal{});
                return core::PROCLIML.file().put();
            });
    });
    p.close();
    return rc;
}

int CountMovements(std::int32_t from, std::int32_t to, std::vector<YearCount>& rows, std::uint32_t& total,
                   Progress& p) {
    rows.clear();
    total = 0;
    YearCount current;
    int lastYear = 0;
    p.open("Un momento por favor. Procesando conteo de registros ....");
    const int rc = inTransaction({&core::CPDOCUML}, [&] {
        return walkRange(from, to, [&] {
            p.line2("Procesando Control " + CPD.CONTROL.get() + " Cuenta= " + count13(total));
            const std::string& t = CPD.TIPTRAN.get();
            if (!kSettled.count(t) && !kMovements.count(t)) return 0;
            ++total;
            const int y = rt::year(CPD.FECEMIS);
            if (y == lastYear) {
                ++current.count;
            } else {
                // The date order keeps each year together, so a change of year closes the open
                // row. Dates in 2019, 2019 and 2020 store {2019, 2} here and leave {2020, 1} open.
                if (lastYear) rows.push_back(current);
                current = {std::to_string(y), 1};
                lastYear = y;
            }
            return 0;
        });
    });
    // Stores the row still open after the walk. When nothing matched, this is a single row with an
    // empty year and count 0.
    rows.push_back(current);
    p.close();
    return rc;
}

}  // namespace clinora::batch
