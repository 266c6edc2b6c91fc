// The draft a sales window hands to its save: the header as the window left
// it, the totals' values, and what the window kept with its document. It is
// the windows' side of the hand-over, so the save itself reads neither the
// buffer nor the globals.
#include "core/dictionary/files/cpdocuml.hpp"
#include "sales/saving/saving.hpp"

namespace clinora::sales::saving {

using core::CPD;
using core::CPDOCUML;

Draft draftOf(const Document& document, const core::CPDOCUML_Record& header, const TotalsValues& values, int copies) {
    Draft d;
    d.document = document;
    d.header.copyFrom(header);
    d.values = values;
    d.copies = copies;
    return d;
}

Draft draftOf(const Document& document, const TotalsValues& values, int copies) {
    return draftOf(document, CPD, values, copies);
}

}  // namespace clinora::sales::saving
