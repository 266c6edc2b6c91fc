#pragma once
// The purchase window's commands on whole documents, apart from its screen:
// an earlier document loaded into the pending one and the station's last
// document printed again; and the supplier record they and the totals
// windows read.
#include <string>

#include "purchases/entry/loading.hpp"

namespace clinora::purchases {

// The supplier `code` (TIPREG 0) read into PRO:; false when not on file.
bool readSupplier(const std::string& code);
// The supplier in PRO: becomes the pending document's (its `header`).
void takeSupplier(core::CPDOCUML_Record& header);

// How a load ended, for where the window puts the focus.
enum class Loaded {
    NoSupplier,     // a request or customer order needs the supplier first
    NothingChosen,  // the picker was left without a document
    Unreadable,     // a price request whose header could not be read
    Declined,       // not on file, or its question answered no
    Done,           // the lines are in the pending document
};
// A stored document of `source` chosen (its lists read the supplier from
// GLO:CODIGO), confirmed and its lines copied into the pending document
// `doc`, which notes it among those loaded; an order or a delivery note
// brings its supplier.
Loaded loadEarlier(Source source, PurchaseInput& doc);

// "&Imprimir": the station's last document of `kind` printed again after
// its question (an invoice has none to print).
void reprintLast(Kind kind);

}  // namespace clinora::purchases
