/*
 * Reads and writes a header's three rates by field name, in one order that the indexes of VatRate
 * also follow. documentVat is the base of the rest: printedVat filters its result, and
 * PrintedVat::read copies that list into fixed rows.
 */
#include "core/shared/document_vat.hpp"

#include "platform/rt/picture.hpp"
#include "platform/rt/text.hpp"

namespace clinora::core {

namespace {

rt::Decimal decimal(const data::Record& r, std::string_view field) { return r.value(field).toDecimal(); }

}  // namespace

std::array<VatAmounts, 3> documentVat(const data::Record& h) {
    return {{
        {decimal(h, "PORIMP"), decimal(h, "BASEIMPONIBLEIVA"), decimal(h, "MONTOIMP")},
        {decimal(h, "PORIMPR"), decimal(h, "BASEIMPONIBLER"), decimal(h, "MONTOIMPR")},
        {decimal(h, "PORIMPL"), decimal(h, "BASEIMPONIBLEL"), decimal(h, "MONTOIMPL")},
    }};
}

void putDocumentVat(data::Record& h, const std::array<VatAmounts, 3>& rates) {
    // Row i must name the fields documentVat reads at index i, or amounts read and put back would
    // change rates.
    static constexpr std::array<std::array<std::string_view, 3>, 3> kFields{{
        {"PORIMP", "BASEIMPONIBLEIVA", "MONTOIMP"},
        {"PORIMPR", "BASEIMPONIBLER", "MONTOIMPR"},
        {"PORIMPL", "BASEIMPONIBLEL", "MONTOIMPL"},
    }};
    for (std::size_t i = 0; i < 3; ++i) {
        h.setValue(kFields[i][0], rt::Value(rates[i].rate));
        h.setValue(kFields[i][1], rt::Value(rates[i].base));
        h.setValue(kFields[i][2], rt::Value(rates[i].tax));
    }
}

std::vector<VatAmounts> printedVat(const data::Record& header) {
    const auto all = documentVat(header);
    std::vector<VatAmounts> out;
    for (const VatAmounts& v : all)
        if (v.carried()) out.push_back(v);
    if (out.empty()) out.push_back(all[kGeneralRate]);
    return out;
}

void PrintedVat::read(const data::Record& header) {
    const auto listed = printedVat(header);
    // Clearing first keeps a shorter list from leaving an earlier header's rows behind; the list
    // has one to three entries, so it fits.
    rows = {};
    for (std::size_t i = 0; i < listed.size(); ++i) rows[i] = listed[i];
    count = std::int32_t(listed.size());
}

std::string vatCaption(const std::string& taxName, const rt::Decimal& rate) {
    // A blank name falls back to IVA; a rate of 16 gives 16.00 once the picture's padding is
    // trimmed.
    const std::string name(rt::clip(taxName));
    return (name.empty() ? std::string("IVA") : name) + " " + std::string(rt::trim(rt::formatNumber(rate, "@n6.2"))) +
           " %";
}

}  // namespace clinora::core
