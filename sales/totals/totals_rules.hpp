#pragma once
// The arithmetic of the totals windows on the header a window keys, and the
// texts the windows share. No window here.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/dictionary/files/cpdocuml.hpp"
#include "platform/rt/decimal.hpp"
#include "sales/saving/saving.hpp"

namespace clinora::sales::totals {

using rt::Decimal;

// A text field that holds an amount, or a percentage when "%" is its first
// or last character ("10%", "%10"); separators of thousands are dropped.
struct Typed {
    bool percent = false;
    bool number = true;  // false: neither an amount nor a percentage
    Decimal value;
};
Typed readTyped(std::string_view text);
inline constexpr const char* MSG_NOT_A_NUMBER =
    "El valor indicado no es válido.|Indique un monto (1000) o un porcentaje (10% o %10).";
inline constexpr const char* MSG_NEGATIVE = "El monto indicado no puede ser negativo.";

// Two places, halves away from zero: how every computed amount is stored.
Decimal money(const Decimal& v);
// a * percent / 100 in two places; 0 when a is 0.
Decimal percentOf(const Decimal& a, const Decimal& percent);
// part * 100 / whole in two places; 0 when the whole is 0.
Decimal percentage(const Decimal& part, const Decimal& whole);
// "n23.2" and the other pictures of the windows.
std::string shown(const Decimal& v, std::string_view picture = "@n23.2");

// The general, reduced and luxury VAT rates of the station settings
// ("Suite.ini" of the program folder, section "Sistemas", "IVAA", "IVAB",
// "IVAC"; core::stationTaxRates).
struct Rates {
    Decimal general, reduced, luxury;
};
Rates stationRates();

using Header = core::CPDOCUML_Record;

// Of `h`: the three VAT rates, the second and third tax rates and the bases
// of the document's line `sums`, and the five taxes on them.
void setRatesAndBases(Header& h, const Rates& rates, const saving::LineSums& sums);
void computeTaxes(Header& h);
// MONTOIMP + MONTOIMPR + MONTOIMPL.
Decimal taxSum(const Header& h);
// Sub-total plus the five taxes less the VAT withholding; into MONTOTOT.
Decimal documentTotal(Header& h);

// How an amount paid now splits before the payment detail: change, balance
// on credit and cash (cheque, card and advance cleared).
void splitPayment(Header& h);

// The financed part of a payment emptied with its charges (the other means:
// core::clearChequeFields and its siblings).
void clearFinancing(Header& h);

// The pole display: the total of `h`, or its change when there is one.
void poleTotal(const Header& h);
void poleChange(const Header& h);
// The same of the CPD: buffer, for a window opened alone by name.
void poleTotal();
void poleChange();

// Of the kinds a totals window stores: an invoice (not a delivery note), a
// delivery note, either (the invoicing menu's).
bool isInvoice(saving::DocumentKind kind);
bool isDeliveryNote(saving::DocumentKind kind);
bool isInvoicing(saving::DocumentKind kind);
// "Facturación", "Notas de Entrega", ... or empty for another kind.
std::string kindName(saving::DocumentKind kind);

// The process period's message ("... EL periodo actual es del d al d").
std::string periodMessage();
bool inPeriod(std::int32_t date);

}  // namespace clinora::sales::totals
