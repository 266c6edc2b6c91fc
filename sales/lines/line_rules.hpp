#pragma once
// The arithmetic and the refusals of one sales line, without any window: the
// price a line is offered at, the checks on a typed price, the discount text,
// the line's taxes, costs and commissions, and what a scanned code carries.
// The line forms, the medical invoice and the general sales window all use
// these; each result comes back as values (and a message to show, in the
// system's own words), so the caller decides where the focus goes.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/record.hpp"
#include "platform/rt/decimal.hpp"

namespace clinora::sales::lines {

using rt::Decimal;

// Texts of the price, discount and quantity rules.
inline constexpr const char* MSG_BELOW_COST = "Ud. no está autorizado a vender por debajo del costo.";
inline constexpr const char* MSG_DISCOUNT_OVER_LINE = "Descuento no puede ser mayor al monto de la transacción.";
inline constexpr const char* MSG_DISCOUNT_OVER_100 = "% Descuento no puede ser mayor al 100 %.";
inline constexpr const char* MSG_DISCOUNT_OVER_CUSTOMER = "% Descuento no puede ser mayor al asignado al cliente.";
inline constexpr const char* MSG_DISCOUNT_NOT_A_NUMBER =
    "El descuento indicado no es válido.|Indique un monto (1000) o un porcentaje (10% o %10).";
inline constexpr const char* MSG_DISCOUNT_NEGATIVE = "El descuento no puede ser negativo.";
inline constexpr const char* MSG_NO_SCALE = "Cantidad no posee escala de precio.";
// "Ud. no está autorizado a vender por debajo del precio n " + the level's title.
std::string belowLevelMessage(int level, const std::string& title);
// "El precio indicado, posee " + tax name + " incluido?"
std::string taxIncludedQuestion(const std::string& taxName);
// The error box of a fee-scale price that is missing.
std::string feeScaleErrorMessage(const std::string& code, const std::string& scale, const std::string& error);

// What the rules read of a product (INV: or AIN: buffer).
struct ProductTerms {
    std::string code;
    std::array<Decimal, 3> price{};
    bool byScale = false;  // INV:PVPPORESCALA
    std::array<int, 3> scaleFrom{}, scaleTo{};
    Decimal tax1, tax2, tax3;
    bool exempt = false;  // first tax only
    Decimal costLast, costAverage, costPercent;
    bool service = false;                     // INV:TIPINV 1
    Decimal providerPercent, providerAmount;  // INV:PORCOMISION, INV:MONTOCOMISION
    bool commissionFromProduct = false;       // INV:ACTIVARCOMXMONTO
    bool commissionAsPercent = false;         // INV:ESCOMISPORCENT
    std::array<Decimal, 3> commission{};      // INV:MONTOCOM1..3

    static ProductTerms of(const data::Record& product);
};

// A price with the level it came from (1 to 3 a level, 5 the quantity scale).
struct LevelPrice {
    Decimal price;
    int level = 0;
    std::string feeScaleError;  // not empty: the box to show; the list price stays
};

// Where the fee-scale prices come from: the customer's scale is read in
// SERBAREMOSC only while the medical invoice window is open.
struct PriceContext {
    int documentLevel = 0;                // the document's: 0 free price, 1..3 fixed level
    int defaultLevel = 0;                 // DCT:PRECIOVENTAD, used under free price
    bool editableUnderLevel = false;      // DCT:ALLPVP
    bool noPricesOnDeliveryNote = false;  // a delivery note with DCT:PRECIONE
    bool medical = false;                 // the medical invoice window is open
    std::string feeScale;                 // the customer's PRO:NOMBREBAREMO
};

// Level n's price, then the fee-scale price over it.
LevelPrice levelPrice(const ProductTerms& p, int level, const PriceContext& ctx);

// The level a kit's component line is priced at when its quantity is taken:
// a service always at the first, free price (0) at the third, else the
// document's; 0 when the document's level is none of these (the price stays).
int componentPriceLevel(bool service, int documentLevel);

// The price offered for a line.
struct Proposal {
    std::optional<LevelPrice> price;  // empty: no price is set (the user types it)
    bool priceEnabled = false;
    bool refused = false;  // a quantity in no scale
    std::string message;
};
// When the product is found.
Proposal proposeOnEntry(const ProductTerms& p, const PriceContext& ctx);
// When the quantity is accepted (not a kit): the scale price, or the entry
// proposal again on a new line whose price the user did not pick.
Proposal proposeOnQuantity(const ProductTerms& p, const PriceContext& ctx, const Decimal& quantity, bool insert,
                           bool priceChosen);

// The checks on a typed price, in order; empty when it is accepted.
struct PriceRights {
    bool belowCost = false;        // DCT:VENTAMENOS
    bool belowLevel = false;       // DCT:VENTAMENOSPVP
    int minimumLevel = 0;          // DCT:PVPMENOR
    bool waivedForMedical = true;  // the phone-line form waives nothing
};
std::string checkPrice(const ProductTerms& p, const Decimal& price, const PriceRights& rights, bool medical,
                       const std::array<std::string, 3>& titles);
// The tax-included question is asked only under free price with the right,
// and only for a price other than the one proposed.
bool asksTaxIncluded(bool right, int documentLevel, const Decimal& typed, const Decimal& proposed);
Decimal withoutTax(const Decimal& price, const Decimal& rate);

// The discount text ("1000", "10%", "%10") for a line of quantity x price.
struct Discount {
    bool accepted = false;
    std::string message;  // the refusal
    Decimal percent, amount, total;
    std::string text;  // what the field shows afterwards
};
Discount readDiscount(std::string_view text, const Decimal& quantity, const Decimal& price,
                      const Decimal& customerMaximum);
// The discount text that shows a stored percentage ("%10" or "0.00").
std::string discountText(const Decimal& percent);

// Total and discount of a line stored without the discount step.
struct LineAmounts {
    Decimal total, discount;
};
LineAmounts directAmounts(const Decimal& quantity, const Decimal& price, const Decimal& percent);

// The three taxes of a line on its total after the discount.
struct LineTaxes {
    Decimal rate1, amount1, rate2, amount2, rate3, amount3;
};
struct TaxSettings {
    std::string customerKind;     // the document's customer's tax kind
    bool secondTax = false;       // DCT:ACTIMP2
    bool thirdTax = false;        // DCT:ACTIMP3
    bool formalTaxpayer = false;  // DCT:CONTRIFORMAL
};
// `current` holds the line's taxes: an exempt kind of customer leaves the
// second and third as they are.
LineTaxes lineTaxes(const ProductTerms& p, const TaxSettings& s, const Decimal& total, const LineTaxes& current);

struct LineCosts {
    Decimal last, average, amount;
};
LineCosts lineCosts(const ProductTerms& p, const Decimal& unitPrice, const Decimal& quantity);

// The provider's commission: product percentage, product amount, provider
// percentage, provider amount, the first that is set.
struct ProviderTerms {
    Decimal percent, amount;  // SVD:PORCOMISION, SVD:MONTOCOMISION
};
struct Commission {
    Decimal percent, amount;
};
Commission providerCommission(const ProductTerms& p, const ProviderTerms& provider, const Decimal& lineTotal);

// The salesperson's commission of a line (DET:COMISTIP in `kind`).
struct SalespersonTerms {
    Decimal below;                   // AVE:PORVENBAJO
    std::array<Decimal, 3> level{};  // AVE:PORVENP1..3
};
struct SalesCommission {
    Decimal sales;    // DET:COMISVEN (and DET:MONTOCOMISION)
    Decimal percent;  // DET:PORCOMISION
    int kind = 0;
};
SalesCommission salespersonCommission(const ProductTerms& p, const SalespersonTerms& s, int priceLevel,
                                      const Decimal& unitPrice, const Decimal& discountPercent, const Decimal& quantity,
                                      const Decimal& currentSales);

// Where the company's scanned codes carry a product code and a quantity.
struct BarcodeLayout {
    std::string readIn;  // PAR:LEER_CAN_PRE_EN: "Codigo" or "Referencia"
    int codeStart = 0, codeLength = 0, quantityStart = 0, quantityLength = 0;
};
// A reader that sends "-" for "/" and "'" for "-" (and, for the phone-line
// form, "¿" for "+").
std::string readerRewrite(std::string code, bool plusSign);
// The product code or reference inside a scanned code; empty when the layout
// does not say where it is for this search mode.
std::string embeddedCode(const std::string& scanned, const BarcodeLayout& layout, bool byReference);
// The quantity inside a scanned code with `decimals` implied decimals; empty
// when the layout has none or the digits are not a number.
std::optional<Decimal> embeddedQuantity(const std::string& scanned, const BarcodeLayout& layout, int decimals);

// The argument lists that show a stored line on the pole display: the amount
// in "n12.2" (comma 0, after a blank call) or "n12.`2" (comma 1); nothing for
// another setting.
std::vector<std::vector<std::string>> poleDisplayCalls(const std::string& program, const Decimal& amount,
                                                       const std::string& port, const std::string& text, int comma);

}  // namespace clinora::sales::lines
