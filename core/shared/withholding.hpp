#pragma once
// A withholding by concept of a document's header (CPD: by default): the income
// tax or one of the two other concepts. The concept's column for the
// supplier's kind of person gives its percentage, base, minimum and
// subtrahend; the purchases' totals and the payables' payment windows fill
// their groups the same way.
#include <string>

#include "platform/rt/decimal.hpp"

namespace clinora::core {

struct CPDOCUML_Record;

struct ConceptWithholding {
    std::string code, name;
    rt::Decimal base, percent, amount, subtrahend, total;
};

// `w` computed from its concept (CONCEPTOSRET by `w.code`) for a supplier of
// person kind `personKind` (0 to 3; another kind computes nothing): the base
// by the column's switch (0 the three taxable bases, 1 the gross amount and
// the three rate taxes, else as it is), the amount at the percentage, the
// total less the subtrahend never below 0, and everything 0 below the
// column's minimum base. False when the concept is missing. The bases are
// those of `header`; without one, of CPD:.
bool fillFromConcept(const CPDOCUML_Record& header, ConceptWithholding& w, int personKind);
bool fillFromConcept(ConceptWithholding& w, int personKind);

// The group into the fields of `header`: `which` 0 the income tax (its total
// in MONTORET), 1 and 2 the other concepts. Without a header: of CPD:.
void putWithholding(CPDOCUML_Record& header, const ConceptWithholding& w, int which);
void putWithholding(const ConceptWithholding& w, int which);

}  // namespace clinora::core
