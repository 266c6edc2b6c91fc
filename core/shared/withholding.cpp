/*
 * Computes a withholding from its concept's row in CONCEPTOSRET and copies the result into a
 * document header. fillFromConcept needs w.code set beforehand, reads the header's totals and
 * leaves its figures in w; putWithholding then writes w into the group the caller picks. The two
 * steps share only w, so a caller can change the figures between them.
 */
#include "core/shared/withholding.hpp"

#include "core/dictionary/files/conceptosret.hpp"
#include "core/dictionary/files/cpdocuml.hpp"
#include "platform/rt/text.hpp"

namespace clinora::core {

namespace {

// Rounded before the subtrahend is taken off: 1234.56 at 3 % is 37.0368, kept as 37.04.
rt::Decimal percentOf(const rt::Decimal& a, const rt::Decimal& p) { return (a * p / rt::Decimal(100)).round(2); }

}  // namespace

bool fillFromConcept(const CPDOCUML_Record& header, ConceptWithholding& w, int personKind) {
    data::RecordFile& r = CONCEPTOSRET.file();
    // A file the caller already had open stays open at the end, but the record in its buffer is
    // replaced.
    const bool opened = !r.isOpen();
    if (opened && r.openOrCreate()) return false;
    r.buffer().clear();
    RET.CODRET = w.code;
    const bool found = r.get(RET.KEYRET01) == 0;
    if (found) {
        w.name = std::string(rt::clip(RET.NOMBRE.get()));
        static const char* kinds[] = {"PNR", "PJD", "PNNR", "PJND"};
        if (personKind >= 0 && personKind <= 3) {
            const std::string p = std::string(kinds[personKind]) + "_";
            const data::Record& b = r.buffer();
            const rt::Decimal rate = rt::Decimal::parse(b.text(p + "PORRETENCION"));
            // The leading 0 makes an empty column read as 0; std::stoi alone would throw on it.
            const int apply = std::stoi("0" + b.text(p + "APLICAR"));
            const rt::Decimal above = rt::Decimal::parse(b.text(p + "MONTOMAYORA"));
            const rt::Decimal subtrahend = rt::Decimal::parse(b.text(p + "SUSTRAENDO"));
            if (apply == 0)
                w.base = header.BASEIMPONIBLEIVA.get() + header.BASEIMPONIBLER.get() + header.BASEIMPONIBLEL.get();
            else if (apply == 1)
                w.base =
                    header.MONTOBRU.get() + header.MONTOIMP.get() + header.MONTOIMPR.get() + header.MONTOIMPL.get();
            w.percent = rate;
            w.amount = percentOf(w.base, rate);
            w.subtrahend = subtrahend;
            w.total = w.amount - subtrahend;
            // 1000.00 at 3 % with a subtrahend of 40 gives a total of 0, while the amount stays
            // 30.00.
            if (w.total < rt::Decimal()) w.total = rt::Decimal();
            // Tested last, on the base chosen above; a base equal to the minimum is still
            // withheld.
            if (w.base < above) w.base = w.percent = w.amount = w.subtrahend = w.total = rt::Decimal();
        }
    }
    if (opened) r.close();
    return found;
}

bool fillFromConcept(ConceptWithholding& w, int personKind) { return fillFromConcept(CPD, w, personKind); }

void putWithholding(CPDOCUML_Record& header, const ConceptWithholding& w, int which) {
    auto dec = [](const rt::Decimal& d) { return rt::Value(d); };
    if (which == 0) {
        header.CODRET = w.code;
        header.BASEPARARET_ISLR = dec(w.base);
        header.PORRET = dec(w.percent);
        header.SUSTRAENDOPARARET_ISLR = dec(w.subtrahend);
        header.MONTORET = dec(w.total);
        return;
    }
    // Any value other than 0 and 1 lands in the second group.
    const std::string n = which == 1 ? "1" : "2";
    data::Record& b = header;
    b.setValue("CPD:CODRET_OTR" + n, rt::Value(w.code));
    b.setValue("CPD:BASEPARARET_OTR" + n, dec(w.base));
    // These groups keep the amount before the subtrahend too; the income tax stores only the
    // total.
    b.setValue("CPD:MONTORET_OTR" + n, dec(w.amount));
    b.setValue("CPD:PORCENTAJERET_OTR" + n, dec(w.percent));
    b.setValue("CPD:SUSTRAENDOPARARET_OTR" + n, dec(w.subtrahend));
    b.setValue("CPD:TOTALMONTORET_OTR" + n, dec(w.total));
}

void putWithholding(const ConceptWithholding& w, int which) { putWithholding(CPD, w, which); }

}  // namespace clinora::core
