#pragma once
// Posting of the inventory documents: charges ("CAR"), discharges ("DES")
// and transfers ("TRA"). A document is keyed as pending lines of DETMOVML
// under its control number, with its serials waiting in the station's work
// list TEMPDETSERIALES; the posting numbers it, adds its header, moves the
// stock of every line and its serials, completes the lines and totals the
// header, all in one transaction on the data folder: a refusal or a failed
// write rolls the whole document back, so no stock moves without its
// document and no serial ends up in two warehouses. The stock is read and
// written inside that transaction, so two stations posting at once never
// lose each other's change, and the number is taken under the parameters
// lock, so they never share one.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/globals.hpp"
#include "core/dictionary/record_value.hpp"
#include "core/shared/document_text.hpp"
#include "core/shared/save_result.hpp"
#include "platform/rt/decimal.hpp"

namespace clinora::stock {

enum class Movement { Charge, Discharge, Transfer };

// The stock field of warehouse "01".."05" in the INV: buffer; other codes
// hold no stock.
bool isWarehouse(std::string_view code);
rt::Decimal warehouseStock(std::string_view code);
void setWarehouseStock(std::string_view code, const rt::Decimal& value);

// A date as the stored documents write it (core::dateDigits); no date is "0".
std::string dateDigits(std::int32_t date);
using core::sixDigits;

// The refusal of a quantity above the stock of `warehouse`, as the line forms
// word it (the INV: buffer holds the product).
std::string aboveStockText(Movement kind, std::string_view warehouse);

// The movement document a window keys: the document window owns it from the
// document's start, its totals window fills the date and the copies by
// reference, the posting takes it.
struct SavingRequest {
    // Copied, never moved: the header's fields are copied either way.
    SavingRequest() = default;
    SavingRequest(const SavingRequest&) = default;
    SavingRequest& operator=(const SavingRequest&) = default;
    ~SavingRequest() = default;

    Movement kind = Movement::Charge;
    std::string control;    // the pending document (its lines under GLO:CONTROL)
    std::string warehouse;  // charge and discharge; empty posts to "01"
    std::string from, to;   // transfer
    bool withTax = false;   // a discharge that carries the first tax on its lines
    // The gym edition: the header names `warehouse`, but the lines and the
    // stock are warehouse "01"'s; a charge sets the product's three costs to
    // the line's unit cost and its price 1 to the line's; no serials move.
    bool gym = false;
    int copies = 1;  // printed after the posting (the totals window's "Copias")
    // The header's keyed fields: NOMBRE, DESCRIP1, DESCRIP2, CENTROCOSTO,
    // FECEMIS, DIASVEN, FECVENC; the posting takes no others from it.
    core::RecordValue<core::CPDOCUML_Record> header{core::CPDOCUML.def()};
};

// What the posting wrote, beside its SaveResult: stored or not, the
// document's number as stored (six digits), and the box the caller shows
// when nothing was posted (a refusal's warning or the failed write's error;
// its code is kRefused or the runtime error).
struct MovementWritten {
    long number = 0;               // the counter's value the document got
    bool counterExceeded = false;  // the counter went past 999999
};

// Posts the pending document with the header the request holds; the CPD:
// buffer is only the file's, and holds the stored header once posted (for
// the formats). Nothing is stored when it fails or refuses. A refusal:
// a discharged or transferred quantity above the stock of its warehouse at
// the moment of posting, a serial not in the issuing warehouse, a charged
// serial the receiving warehouse already has.
core::Saved<MovementWritten> saveMovement(const SavingRequest& request);

// The error code of a refusal.
inline constexpr int kRefused = 1000;

// Prints `copies` copies of the stored document `control` through the
// inventory format: the header copied into TEMPCPDOCU, the report file named,
// the format run (with no observation lines), the work file emptied again.
void printMovement(const std::string& control, const std::string& reportFile, int copies);

// The station's waiting serials of a document deleted.
void dropPendingSerials(const std::string& control);

// The pending lines of a document deleted with their waiting serials; the
// stamps (DET:FECHORA) of the lines deleted, for what hangs from them.
std::vector<std::string> dropPendingLines(const std::string& control);
// The header stored under a pending document's control deleted.
void dropPendingHeader(const std::string& control);

// Tests: called after each line is written inside the posting's
// transaction; a non-zero answer fails the posting there.
void setSavingProbe(std::function<int(int line)> probe);

}  // namespace clinora::stock
