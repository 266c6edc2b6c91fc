#pragma once
// Posting of a stored sales document's lines: stock per warehouse, serials,
// product statistics, consumption of the source documents, commissions.
// Everything joins the saver's transaction (core::withinTransaction), so a
// failure undoes the whole document.
//
// A failed read or write appends its entry to the sales error log and
// returns the runtime error code at once: the caller rolls back and tells
// it. Called outside a transaction, each call makes one of its own and
// shows its own error box after its rollback.
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/record_file.hpp"
#include "sales/globals.hpp"
#include "sales/saving/saving.hpp"

namespace clinora::sales::posting {

// The warehouse the posting takes a document's stock from: `warehouse`, or
// "01" for one other than "01" to "05".
std::string postedWarehouse(std::string_view warehouse);

// The kind of posting a document's lines get.
enum class LineKind { Invoice, Delivery, Quote, Return, Order, Other };

// The product side of a posted line (its stock, the product's month, its
// last sale), when the caller leaves it to the end of its save.
struct ProductSide {
    data::Position line;  // the stored line
    LineKind kind;
    bool cashOnly;  // posted with the cash-only window's texts
    std::string code;
    int kindOfProduct = 0;  // the line's TIPINV, its last sale's key with the code
};
// What a posting run leaves for the end of the save: the document's product sides.
struct PostedLines {
    std::string control;
    std::vector<ProductSide> products;
};

// The lines of `document` stored under its control, as its kind posts them;
// the header re-read and updated in CPD: afterwards. 0 or the runtime error.
int postDocumentLines(const saving::Document& document, const saving::TotalsValues& values);
// An invoice's or a return's lines, each written once with the salesperson's
// commissions computeCommissions stores for the document itself; the header
// takes their sums. With `productsLast` the lines' product side (the stock,
// the product's month, its last sale) is left in it for postProducts, which
// the caller runs inside the same transaction before it commits: on a server
// the products are locked from there on only (in code order, all at once),
// so a saver that runs it last holds them over the end of its save. The
// lines read the products without locking them.
int postSoldLines(const saving::Document& document, const saving::TotalsValues& values, PostedLines* productsLast);
// `lockFirst`: the caller's own records to lock ahead before the products
// (on the server in the same round trip). `lastSales` gets the last-sale
// records (MOVPROD) written for the document's products, which carry the
// invoice's number once it is taken.
int postProducts(const PostedLines& lines, const std::vector<data::ReadAhead>& lockFirst,
                 std::vector<data::Position>& lastSales);
// The cash-only totals window's variant: invoices and delivery notes only,
// its own texts, and a delivery-note source is never reduced.
int postCashOnlyLines(const saving::Document& document, const saving::TotalsValues& values);

// On the server, inside a save: the document's lines locked ahead (all at
// once), and the products of `codes` read at once as look-ups, for a walk
// that reads them without locking them (data::UnlockedReads). Nothing done
// elsewhere; a failure fails the reads after it.
void lockLinesAhead(const std::string& control);
void readProductsAhead(const std::set<std::string>& codes);

// The document that receives the collection commission, with the total and
// the amount paid its share is figured from. An empty control: the document
// itself, with its own CPD:MONTOTOT and CPD:MONTOPAG (the return).
struct CollectionDocument {
    std::string control;
    core::Dec17_2 total, paid;
    // A return names itself with the total and paid amount of the invoice it
    // returns, so that it takes back the paid share of the invoice.
    bool givenShare = false;
};
// The salespersons' commissions of `document` (a return's taken back). 0 or the runtime error.
int computeCommissions(const saving::Document& document, const CollectionDocument& collector = {});

// Appends `entry`, " X " and the runtime's error text to "EroresVentas.txt".
void writeSalesLog(std::string_view entry);
// The same with the error text given (taken before a rollback cleared it).
void writeSalesLog(std::string_view entry, std::string_view errorText);

// --- pieces the savers share ----------------------------------------------

// Whether to consume source orders and quotes in this save: 0 not asked yet,
// 1 no, 2 yes, 6 a whole quote went, nothing more. The posting sets it to 0.
extern std::uint8_t ConsumptionAnswer;

// The source line of the line in DET: (DET:FHIMPORTAR, DET:CODPRO) consumed,
// asking about orders and quotes once per save. `cashOnly`: the cash-only
// window's questions, and a delivery-note line only counts what was invoiced.
int consumeSource(bool cashOnly = false);
// The held invoice's variant: no question, no invoiced quantity, the source
// line's extended description kept.
int consumeHeldInvoiceSource();

// DET:NOMBRE from DET:CODVEN ("***" when the salesperson is not on file).
void lineSalespersonName();

// The work-list serials of the line in DET: (product in INV:): sold (out of
// SERIALES, into DETSERIALES), returned (back into SERIALES in DET:CODALREC),
// or kept by a held invoice (into DETSERIALES only), for the document `control`.
int postSaleSerials(const std::string& control);
int postReturnSerials(const std::string& control);
int postHeldInvoiceSerials(const std::string& control);

// The work list is the station's own file, outside the data transaction: the
// rows of the serials posted (those DETSERIALES holds for the document) are
// dropped once the caller has committed; after a rollback they are not
// there, and the rows stay for the next try. A posting that made its own
// transaction does this itself.
int dropPostedSerialRows(const std::string& control);

// The posting's files held open while it lives, those it opened closed at its
// end: a save that posts its lines and then its commissions opens each file
// once (on a server every open and close costs round trips).
class PostingFilesOpen {
public:
    PostingFilesOpen();
    ~PostingFilesOpen();
    PostingFilesOpen(const PostingFilesOpen&) = delete;
    PostingFilesOpen& operator=(const PostingFilesOpen&) = delete;

private:
    std::vector<data::RecordFile*> opened_;
};

}  // namespace clinora::sales::posting
