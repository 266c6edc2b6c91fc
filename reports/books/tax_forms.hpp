#pragma once
// The monthly tax forms kept in FORMASENIAT (one record per year and month):
// the VAT return No. 30 and the income-tax withholding form PJ-D No. 13, their
// figures from the month's documents, their totals, their windows, and the
// report of type "Rpt_Seniat" that prints the stored months.
#include <array>
#include <cstdint>
#include <string>

#include "platform/rt/decimal.hpp"

namespace clinora::reports {

// Form No. 30: lines 1 to 20 have a base and a credit or debit; lines 21 to
// 24 only the second figure (index by line number; 0 unused).
struct VatForm {
    std::array<rt::Decimal, 21> base{};
    std::array<rt::Decimal, 25> tax{};
};
// Lines 6 (domestic purchases) and 15 (sales to non-contributors) from the
// invoices and invoice returns of the month and year of `date`; the other
// lines keep what they hold. Sales with an exempt total are left out.
void computeVatForm(VatForm& f, std::int32_t date);
// Lines 11, 20, 21, 22 and 24 from the others.
void totalVatForm(VatForm& f);

// Form PJ-D No. 13: per withholding concept the count of the month's supplier
// payments that withheld income tax, the amount withheld and its tax.
struct WithholdingLine {
    const char* code;   // CPD:CODRET
    const char* field;  // record fields: field + "A", "B", "C"
    int rate;           // percent
    const char* prompt;
};
extern const std::array<WithholdingLine, 20> kWithholdingLines;
struct WithholdingForm {
    std::array<rt::Decimal, 20> count{}, amount{}, tax{};
    std::int32_t day = 0, month = 0;  // of the fortuitous gains' payment
    rt::Decimal total;
};
// Counts and amounts of the payments ("PAGxFAC", register type 0) of the
// month and year of `date`.
void computeWithholdingForm(WithholdingForm& f, std::int32_t date);
// Each tax = amount x rate / 100 to the cent (half away from zero); the total.
void totalWithholdingForm(WithholdingForm& f);

// Stores a form into the record of the year and month of `date`: added, or
// when that month has one, its own fields replaced and the other forms'
// kept. Returns 0, or the file error.
int saveVatForm(const VatForm& f, std::int32_t date);
int saveWithholdingForm(const WithholdingForm& f, std::int32_t date);

// The windows a "Rpt_Seniat" definition calls ("OpcionesFormato30",
// "OpcionesFormato13"); each answers 0.
int FechaForma30();
int FechaForma13();
void RPT_SENIAT();

}  // namespace clinora::reports
