#pragma once
// Writing the lines of the open document: one line with its checks, the
// component lines of a kit, and what is dropped when a line is left. Each
// write and what goes with it is one transaction, so a failure leaves the
// stored lines as they were. Works on the DET: (line) and INV: (product)
// buffers of the calling thread; no window here except the progress window
// of the kit components.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/forms/line_store.hpp"
#include "platform/data/record_file.hpp"
#include "platform/rt/decimal.hpp"
#include "sales/lines/line_rules.hpp"
#include "sales/serials/serials.hpp"

namespace clinora::sales::lines {

// The document kind the caller chose (GLO:MOVIMIENTO, GLO:TIPSALIDA).
enum class DocumentKind { Invoice, DeliveryNote, Quote, Return, CustomerOrder };
DocumentKind currentDocument();
// The document a line form keys a line of, as the window keying it hands it:
// its control, customer, delivering warehouse and kind, and what prices and
// taxes its lines.
struct LineContext {
    std::string control, customer, warehouse;
    DocumentKind kind = DocumentKind::Invoice;
    std::string salesperson;   // the header's, which the new lines take
    int priceLevel = 0;        // the sale's price level: 0 free price, 1..3 fixed
    std::string customerKind;  // the customer's tax kind ("Exento", ...)
};
// The document the globals name (GLO:CONTROL, GLO:CODIGO, GLO:CODALMENT, the
// kind of GLO:MOVIMIENTO, GLO:TIPSALIDA, the level of GLO:PRECIO and the tax
// kind of GLO:TIPOCLI; the salesperson in CPD:), for a form opened alone.
LineContext publishedLine();
// What a document of `kind` does with its lines' serials (a return here is a customer's).
SerialFlow serialFlow(DocumentKind kind);
// "FAC", "N/E", "PRE", "DEVxFAC", "PEDxCLI".
const char* transactionType(DocumentKind kind);

// salesmod's globals of the line forms, one copy per process.
extern std::uint8_t MedicalInvoicing;    // 1 while the medical invoice window is open
extern std::string ShortTotalsSwap;      // "1"/"0", written on Shift+Esc in the code field
extern std::string LastLineProductCode;  // the last line's product (Ctrl+V)
extern std::uint8_t LinePriceChosen;     // 1 after a pick in the price-levels window

// Messages of the stores and checks.
inline constexpr const char* MSG_ADD_DIRECT = "Agregando movimiento de detalle 1. Error :";
inline constexpr const char* MSG_ADD_DISCOUNT = "Agregando movimiento de detalle 2. Error :";
inline constexpr const char* MSG_ADD_ZERO_PRICE = "Agregando movimiento de N/E y PED. Error :";
inline constexpr const char* MSG_PUT = "Modificando movimiento. Error :";
inline constexpr const char* MSG_NO_STOCK = "No se permite salida a los productos sin disponibilidad.";
// A product gone since the line was opened (another station deleted it): the
// document line form's store's text.
using core::productGoneMessage;

// The stock of warehouse "01".."05" in the INV: buffer; false for any other code.
bool warehouseStock(const std::string& warehouse, rt::Decimal& stock);
// The stock of the five warehouses.
rt::Decimal totalStock();

// The taxes, costs and kind of the line in DET: from its product in INV:,
// on the line's total.
void applyTaxesAndCosts(const TaxSettings& settings);

// Adds (insert) or puts the DET: buffer, after reading the product again: a
// product that is gone refuses the store. Empty on success, else the text of
// the box (the store's prefix and the runtime's error text). A put of a kit
// line also rewrites its component lines in the same transaction
// (`untaxedComponents`: with all three taxes 0), priced at the document's
// `priceLevel`.
std::string storeLine(bool insert, const char* addPrefix, bool untaxedComponents = false, int priceLevel = 0);

// What else a stored line takes with it (its serials reserved for it), run
// inside the line's transaction after the line is written, on the DET:
// buffer: empty when done, else the text of the box, and the line is not
// stored either.
using LineEffects = std::function<std::string()>;
LineEffects setLineEffects(LineEffects effects);

// The kit in the INV: buffer for the kit line in DET:, `quantity` kits of
// `document`'s taken from `warehouse`. Writes one line per component (the
// document's own kind and customer, its level's price), all or none;
// `untaxed` lines carry all three taxes at 0. 0 or the runtime error.
int writeComponents(const rt::Decimal& quantity, const LineContext& document, const std::string& warehouse,
                    bool untaxed = false);
// Sets the stored component lines of the kit line to `quantity` kits again,
// from the kit file, priced at `priceLevel`. 0 or the runtime error.
int recomputeComponents(const rt::Decimal& quantity, int priceLevel, bool untaxed = false);
// The component lines of a kit line (document `control`, kit line stamp
// `kitStamp`) deleted with their extended descriptions and serial
// reservations in one transaction, then their serial work-list rows. Works on
// the DETALIAS buffer, so the open form's DET: stays as it is. 0 or the
// runtime error.
int dropComponents(std::string_view control, std::string_view kitStamp);
// The lines of `control` deleted with their extended descriptions and serial
// reservations in one transaction, then the station's serial work rows:
// every line when `stamp` is empty, else that line and, for a kit line, its
// component lines. 0 or the runtime error (nothing deleted then).
int dropLines(const std::string& control, const std::string& stamp = {});
// Walks the lines of `control` (clipped) in the order they were keyed through
// DETALIAS, `fn` on each. 0, or the error of the first read.
int eachLine(const std::string& control, const std::function<void(data::RecordFile&)>& fn);
// The serial work-list rows of a line's stamp, deleted. 0 or the runtime error.
int dropSerials(const std::string& stamp);
// How many serial work-list rows a line's stamp has.
int serialCount(const std::string& stamp);

// Starts an outside program without waiting (tests replace it).
using Launcher = std::function<void(const std::vector<std::string>& argv)>;
Launcher setLauncher(Launcher launcher);
// The pole display after a stored line, when the station has one.
void showOnPoleDisplay(const rt::Decimal& amount, const std::string& text);

}  // namespace clinora::sales::lines
