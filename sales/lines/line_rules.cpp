/*
 * Works out the figures of a sales line from plain values, with no window involved; the one file
 * read is the fee scale's price. ProductTerms::of copies a product record into terms, and the
 * price, tax, cost and commission rules take those terms with the document's settings and return
 * results for the form to apply. Refusals come back as messages and nothing is shown here. Amounts
 * are rounded to two decimals at each step, so the order of the steps affects the cents. The last
 * functions handle scanned codes and the pole display.
 */
#include "sales/lines/line_rules.hpp"

#include <algorithm>

#include "core/dictionary/medical/serbaremosc.hpp"
#include "platform/rt/picture.hpp"
#include "platform/rt/runtime_error.hpp"
#include "platform/rt/text.hpp"

namespace clinora::sales::lines {
namespace {

Decimal money(const Decimal& v) { return v.round(2); }
// Multiplies before dividing and rounds once at the end: 16% of 99.99 is 15.9984, so 16.00.
Decimal hundredth(const Decimal& a, const Decimal& percent) { return money(a * percent / Decimal(100)); }

Decimal dec(const data::Record& r, const char* field) { return r.value(r.requireField(field)).toDecimal(); }
std::int64_t num(const data::Record& r, const char* field) { return r.value(r.requireField(field)).toLong(); }

// The fee-scale price of the customer's scale, read without messages.
std::optional<Decimal> feeScalePrice(const std::string& scale, const std::string& code, std::string& error) {
    using namespace core;
    // Every successful Open is paired with the Close below; a failed one returns early with
    // nothing to close.
    data::FileManager& fm = SERBAREMOSC.access();
    if (fm.Open() != data::Level::Benign) {
        error = rt::errorText();
        return std::nullopt;
    }
    // Cleared first so that nothing from an earlier read stays in the buffer beside the two key
    // fields.
    SERBAREMOSC.buffer().clear();
    BARC.NOMBREBAREMO = scale;
    BARC.CODPRO = code;
    const int rc = SERBAREMOSC.file().get(BARC.KEYBARC02);
    std::optional<Decimal> price;
    if (rc == 0)
        price = BARC.PRECIO1.get();
    else
        error = rt::errorText();
    // The error text is taken before closing, since Close is a file operation too and could
    // replace it.
    fm.Close();
    return price;
}

bool isNumberText(std::string_view t, Decimal& out) {
    bool ok = false;
    out = Decimal::parse(t, &ok);
    return ok;
}

}  // namespace

std::string belowLevelMessage(int level, const std::string& title) {
    return "Ud. no está autorizado a vender por debajo del precio " + std::to_string(level) + " " + title;
}

std::string taxIncludedQuestion(const std::string& taxName) {
    return "El precio indicado, posee " + taxName + " incluido?";
}

std::string feeScaleErrorMessage(const std::string& code, const std::string& scale, const std::string& error) {
    return "Error leyendo precio del producto o servicio : " + code + " en el baremo: " + scale + "|Error: " + error +
           "|Se asignara el precio de lista";
}

// Takes a snapshot by field name, so later changes to the record do not reach the terms. Fields
// numbered 1 to 3 land in slots 0 to 2, which is why callers subtract one from a level.
ProductTerms ProductTerms::of(const data::Record& r) {
    ProductTerms p;
    p.code = std::string(rt::clip(r.text("CODPRO")));
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i + 1);
        p.price[i] = dec(r, ("PRECIO" + n).c_str());
        p.scaleFrom[i] = int(num(r, ("DESCALA" + n).c_str()));
        p.scaleTo[i] = int(num(r, ("HESCALA" + n).c_str()));
        p.commission[i] = dec(r, ("MONTOCOM" + n).c_str());
    }
    p.byScale = num(r, "PVPPORESCALA") != 0;
    p.tax1 = dec(r, "IMPPOR");
    p.tax2 = dec(r, "IMPPOR2");
    p.tax3 = dec(r, "IMPPOR3");
    p.exempt = num(r, "EXENTO") == 1;
    p.costLast = dec(r, "COSTOACT");
    p.costAverage = dec(r, "COSTOPRO");
    p.costPercent = dec(r, "COSTOPOR");
    p.service = num(r, "TIPINV") == 1;
    p.providerPercent = dec(r, "PORCOMISION");
    p.providerAmount = dec(r, "MONTOCOMISION");
    p.commissionFromProduct = num(r, "ACTIVARCOMXMONTO") == 1;
    p.commissionAsPercent = num(r, "ESCOMISPORCENT") != 0;
    return p;
}

LevelPrice levelPrice(const ProductTerms& p, int level, const PriceContext& ctx) {
    LevelPrice out;
    // The level is clamped only to choose the price: level 4 reads the third price but is still
    // reported as 4.
    out.price = p.price[std::size_t(std::clamp(level, 1, 3) - 1)];
    out.level = level;
    // A medical invoice with a fee scale replaces the list price. If the scale cannot be read, the
    // list price stays and the error travels with it for the form to show.
    if (ctx.medical && !rt::clip(ctx.feeScale).empty()) {
        std::string error;
        if (auto scaled = feeScalePrice(ctx.feeScale, p.code, error))
            out.price = *scaled;
        else
            out.feeScaleError = feeScaleErrorMessage(p.code, ctx.feeScale, error);
    }
    return out;
}

// A service takes level 1 whatever the document's level. Free price (0) takes 3, and a level
// outside 1 to 3 gives 0.
int componentPriceLevel(bool service, int documentLevel) {
    if (service) return 1;
    if (documentLevel == 0) return 3;
    return documentLevel >= 1 && documentLevel <= 3 ? documentLevel : 0;
}

namespace {
void noPricesOnDeliveryNote(Proposal& out, const PriceContext& ctx) {
    if (!ctx.noPricesOnDeliveryNote) return;
    // A price is created when none was proposed, so that applying the proposal really writes zero
    // and does not keep the line's old price.
    if (!out.price) out.price = LevelPrice{};
    out.price->price = Decimal(0);
}
}  // namespace

Proposal proposeOnEntry(const ProductTerms& p, const PriceContext& ctx) {
    Proposal out;
    if (ctx.documentLevel == 0) {
        // Under free price the default level only suggests a figure. If it is outside 1 to 3 no
        // price is offered, but the entry still opens.
        if (ctx.defaultLevel >= 1 && ctx.defaultLevel <= 3) out.price = levelPrice(p, ctx.defaultLevel, ctx);
        out.priceEnabled = true;
    } else {
        out.price = levelPrice(p, ctx.documentLevel, ctx);
        out.priceEnabled = ctx.editableUnderLevel;
    }
    noPricesOnDeliveryNote(out, ctx);
    return out;
}

// A scale price is worked out again on every acceptance, on kept lines too. Without a scale, only
// a new line whose price was not picked from the levels gets a fresh proposal; otherwise `price`
// stays empty and the line keeps its own.
Proposal proposeOnQuantity(const ProductTerms& p, const PriceContext& ctx, const Decimal& quantity, bool insert,
                           bool priceChosen) {
    Proposal out;
    if (p.byScale) {
        for (std::size_t i = 0; i < 3; ++i) {
            // Both ends are included and the first matching range wins. With ranges 1 to 10 and 11
            // to 50, 10 takes the first price, while 10.5 falls between them and is refused.
            if (Decimal(p.scaleFrom[i]) <= quantity && quantity <= Decimal(p.scaleTo[i])) {
                LevelPrice lp = levelPrice(p, int(i) + 1, ctx);
                // Level 5 replaces the slot's own level, so a price by scale is told apart from
                // levels 1 to 3. salespersonCommission relies on it having no slot there.
                lp.level = 5;
                out.price = lp;
                break;
            }
        }
        if (!out.price) {
            out.refused = true;
            out.message = MSG_NO_SCALE;
            return out;
        }
        out.priceEnabled = ctx.documentLevel == 0 || ctx.editableUnderLevel;
    } else {
        if (insert && !priceChosen) out = proposeOnEntry(p, ctx);
        out.priceEnabled = ctx.documentLevel == 0 || ctx.editableUnderLevel;
    }
    // Comes last so it overrides any price found above. proposeOnEntry may have applied it
    // already, and repeating it changes nothing.
    noPricesOnDeliveryNote(out, ctx);
    return out;
}

std::string checkPrice(const ProductTerms& p, const Decimal& price, const PriceRights& rights, bool medical,
                       const std::array<std::string, 3>& titles) {
    // Both are needed: a medical invoice on a form that does not waive is checked like any other.
    const bool waived = medical && rights.waivedForMedical;
    // The limit is the average cost, not the last one, and a price equal to it passes.
    if (!rights.belowCost && !waived && price < p.costAverage) return MSG_BELOW_COST;
    const int n = rights.minimumLevel;
    // A minimum level outside 1 to 3 turns this check off. With level 2 priced at 50.00, 49.99 is
    // refused and 50.00 accepted.
    if (!rights.belowLevel && !waived && n >= 1 && n <= 3 && price < p.price[std::size_t(n - 1)])
        return belowLevelMessage(n, titles[std::size_t(n - 1)]);
    return {};
}

// A price left as offered is never questioned, nor is one at a fixed level.
bool asksTaxIncluded(bool right, int documentLevel, const Decimal& typed, const Decimal& proposed) {
    return right && documentLevel == 0 && typed != proposed;
}

Decimal withoutTax(const Decimal& price, const Decimal& rate) {
    // Divides by one plus the rate, since the tax is part of the price: 116 at 16% gives 100.00,
    // where taking 16% off would give 97.44.
    return money(price / (Decimal(1) + rate / Decimal(100)));
}

// Reads a discount as a percentage when a % stands at either end, otherwise as an amount of money.
// Both forms fill amount, percent and total. `text` keeps what was typed, except that zero amounts
// and refusals give 0.00.
Discount readDiscount(std::string_view typed, const Decimal& quantity, const Decimal& price,
                      const Decimal& customerMaximum) {
    Discount d;
    const Decimal gross = money(quantity * price);
    auto refuse = [&](const char* message) {
        // Starts over from an empty result, so a percentage or amount already worked out does not
        // leave with the refusal; the total is the undiscounted one.
        d = Discount{};
        d.message = message;
        d.text = "0.00";
        d.total = gross;
        return d;
    };
    const std::string text(rt::trim(typed));
    const bool percentFirst = !text.empty() && text.front() == '%';
    const bool percentLast = !text.empty() && text.back() == '%';
    Decimal value;
    if (!percentFirst && !percentLast) {
        if (text.empty())
            value = Decimal(0);
        else if (!isNumberText(text, value))
            return refuse(MSG_DISCOUNT_NOT_A_NUMBER);
        if (value.sign() < 0) return refuse(MSG_DISCOUNT_NEGATIVE);
        if (value.isZero()) {
            d.accepted = true;
            d.text = "0.00";
            d.total = gross;
            return d;
        }
        d.amount = money(value);
        if (d.amount > gross) return refuse(MSG_DISCOUNT_OVER_LINE);
        // The amount is turned into a percentage because the customer's maximum is one: 15 off a
        // gross of 120 is 12.50, refused when the maximum is 10.
        d.percent = money(d.amount * Decimal(100) / gross);
        if (d.percent > customerMaximum) return refuse(MSG_DISCOUNT_OVER_CUSTOMER);
        d.accepted = true;
        d.total = gross - d.amount;
        d.text = text;
        return d;
    }
    const std::string number = percentFirst ? text.substr(1) : text.substr(0, text.size() - 1);
    if (!isNumberText(number, value)) return refuse(MSG_DISCOUNT_NOT_A_NUMBER);
    if (value.sign() < 0) return refuse(MSG_DISCOUNT_NEGATIVE);
    // Rounded before the limits are compared, so 10.004 counts as 10.00 and passes a maximum of
    // 10.
    d.percent = money(value);
    if (d.percent > Decimal(100)) return refuse(MSG_DISCOUNT_OVER_100);
    if (d.percent > customerMaximum) return refuse(MSG_DISCOUNT_OVER_CUSTOMER);
    d.accepted = true;
    d.amount = d.percent.isZero() ? Decimal(0) : hundredth(gross, d.percent);
    d.total = gross - d.amount;
    d.text = text;
    return d;
}

// The leading % makes readDiscount take the text back as a percentage and not as an amount.
std::string discountText(const Decimal& percent) { return percent.isZero() ? "0.00" : "%" + percent.toString(); }

// The discount is rounded by itself and then subtracted, so discount and total add up to the
// gross: 3 x 33.33 = 99.99, less 10% (10.00), leaves 89.99.
LineAmounts directAmounts(const Decimal& quantity, const Decimal& price, const Decimal& percent) {
    LineAmounts a;
    a.total = money(quantity * price);
    if (!percent.isZero()) {
        a.discount = hundredth(a.total, percent);
        a.total = a.total - a.discount;
    }
    return a;
}

LineTaxes lineTaxes(const ProductTerms& p, const TaxSettings& s, const Decimal& total, const LineTaxes& current) {
    LineTaxes t = current;
    const std::string kind(rt::clip(s.customerKind));
    if (kind != "Exento" && kind != "Exportacion" && kind != "Gubernamental") {
        // The product's exemption clears the first tax only; the second and third depend on their
        // own settings and rates.
        t.rate1 = p.exempt ? Decimal(0) : p.tax1;
        t.amount1 = p.exempt ? Decimal(0) : hundredth(total, p.tax1);
        const bool second = s.secondTax && !p.tax2.isZero();
        t.rate2 = second ? p.tax2 : Decimal(0);
        t.amount2 = second ? hundredth(total, p.tax2) : Decimal(0);
        const bool third = s.thirdTax && !p.tax3.isZero();
        t.rate3 = third ? p.tax3 : Decimal(0);
        t.amount3 = third ? hundredth(total, p.tax3) : Decimal(0);
    } else {
        t.rate1 = Decimal(0);
        t.amount1 = Decimal(0);
    }
    // Comes last because it overrides every case above: a formal taxpayer's line starts again from
    // an empty set of taxes.
    if (s.formalTaxpayer) t = LineTaxes{};
    return t;
}

LineCosts lineCosts(const ProductTerms& p, const Decimal& unitPrice, const Decimal& quantity) {
    LineCosts c;
    c.last = p.costLast;
    c.average = p.costAverage;
    // A service without an average cost gets one from its selling price: 30% of a unit price of
    // 200 is 60.00, so 2 units cost 120.00.
    if (p.service && p.costAverage.isZero()) c.average = hundredth(unitPrice, p.costPercent);
    c.amount = money(quantity * c.average);
    return c;
}

// The first term that is not zero wins: the product's percentage, its amount, the provider's
// percentage, then the provider's amount. Amounts are taken once per line, not per unit.
Commission providerCommission(const ProductTerms& p, const ProviderTerms& provider, const Decimal& lineTotal) {
    if (!p.providerPercent.isZero()) return {p.providerPercent, hundredth(lineTotal, p.providerPercent)};
    if (!p.providerAmount.isZero()) return {Decimal(0), p.providerAmount};
    if (!provider.percent.isZero()) return {provider.percent, hundredth(lineTotal, provider.percent)};
    return {Decimal(0), provider.amount};
}

SalesCommission salespersonCommission(const ProductTerms& p, const SalespersonTerms& s, int priceLevel,
                                      const Decimal& unitPrice, const Decimal& discountPercent, const Decimal& quantity,
                                      const Decimal& currentSales) {
    SalesCommission c;
    // The unit price after the line's discount, on which the percentages below are taken: 100 less
    // 10% is 90.00.
    const Decimal net = money(unitPrice - discountPercent / Decimal(100) * unitPrice);
    if (p.commissionFromProduct) {
        // Free price (0) shares the third slot. Any other level, such as the 5 of a price by
        // scale, has no slot, and the commission already on the line is kept.
        const int slot = priceLevel == 1 ? 0 : priceLevel == 2 ? 1 : (priceLevel == 0 || priceLevel == 3) ? 2 : -1;
        if (slot < 0) {
            c.sales = currentSales;
            c.kind = p.commissionAsPercent ? 8 : 7;
            return c;
        }
        const Decimal v = p.commission[std::size_t(slot)];
        if (p.commissionAsPercent) {
            // For one unit: the commission reports and settlements take it so.
            c.sales = money(v / Decimal(100) * net);
            c.percent = v;
            c.kind = 8;
        } else {
            // An amount is multiplied by the quantity, unlike the percentage above.
            c.sales = money(quantity * v);
            c.kind = 7;
        }
        return c;
    }
    struct Step {
        Decimal price;
        int level;
    };
    std::array<Step, 3> steps{Step{p.price[0], 0}, Step{p.price[1], 1}, Step{p.price[2], 2}};
    // The three prices need not rise with their levels, so they are sorted with each step
    // remembering its level's percentage. The sort is stable, so equal prices stay in level order.
    std::stable_sort(steps.begin(), steps.end(), [](const Step& a, const Step& b) { return a.price < b.price; });
    const Step &low = steps[0], &mid = steps[1], &high = steps[2];
    auto between = [&](const Step& a, const Step& b) {
        // Two equal bounding prices leave no interval: the lower level's percentage.
        const Decimal span = b.price - a.price;
        // The position within the interval is rounded to two decimals before use. With prices 10
        // and 20 at 2% and 4%, a net of 15 gives 0.5 and a rate of 3%; for 2 units the commission
        // is 0.90.
        const Decimal f = span.isZero() ? Decimal(0) : money((net - a.price) / span);
        const Decimal ra = s.level[std::size_t(a.level)], rb = s.level[std::size_t(b.level)];
        const Decimal rate = money(ra + (rb - ra) * f);
        return money(net * rate / Decimal(100) * quantity);
    };
    // A net equal to the lowest price is not below it: it enters the first interval at position
    // zero and earns that level's percentage.
    if (net < low.price) {
        c.sales = money(net * s.below / Decimal(100) * quantity);
        c.kind = 2;
    } else if (net <= mid.price) {
        c.sales = between(low, mid);
        c.kind = 4;
    } else if (net <= high.price) {
        c.sales = between(mid, high);
        c.kind = 5;
    } else {
        c.sales = money(net * s.level[std::size_t(high.level)] / Decimal(100) * quantity);
        c.kind = 3;
    }
    return c;
}

std::string readerRewrite(std::string code, bool plusSign) {
    // The order matters: hyphens become slashes before apostrophes become hyphens, otherwise the
    // new hyphens would turn into slashes too. 12'34-5 becomes 12-34/5.
    std::replace(code.begin(), code.end(), '-', '/');
    std::replace(code.begin(), code.end(), '\'', '-');
    if (plusSign) {
        const std::string inverted = "¿";
        // The inverted mark can take more than one byte, so it is replaced as a string and not
        // character by character.
        for (std::size_t at; (at = code.find(inverted)) != std::string::npos;) code.replace(at, inverted.size(), "+");
    }
    return code;
}

namespace {
// Characters from a 1-based position; empty when the text is shorter.
std::string piece(const std::string& text, int start, int length) {
    // A start beyond the text is caught here because substr would throw; a length that runs past
    // the end just gives what is left.
    if (start < 1 || length < 1 || std::size_t(start) > text.size()) return {};
    return text.substr(std::size_t(start - 1), std::size_t(length));
}
}  // namespace

std::string embeddedCode(const std::string& scanned, const BarcodeLayout& layout, bool byReference) {
    // A layout is meant for one search mode only; in the other, the scanned text gives no code.
    if (rt::clip(layout.readIn) != (byReference ? "Referencia" : "Codigo")) return {};
    if (layout.codeStart == 0 || layout.codeLength == 0) return {};
    return piece(scanned, layout.codeStart, layout.codeLength);
}

std::optional<Decimal> embeddedQuantity(const std::string& scanned, const BarcodeLayout& layout, int decimals) {
    if (layout.quantityStart == 0 || layout.quantityLength == 0) return std::nullopt;
    std::string digits = piece(std::string(rt::clip(scanned)), layout.quantityStart, layout.quantityLength);
    // No value, rather than zero, when the piece is missing or holds anything but digits, so the
    // caller can tell an unread quantity from a real one.
    if (digits.empty() ||
        !std::all_of(digits.begin(), digits.end(), [](unsigned char ch) { return ch >= '0' && ch <= '9'; }))
        return std::nullopt;
    // Every digit is kept: the implied decimals only place the point.
    if (decimals > 0) {
        // Pads with zeros so that a digit remains before the point: 75 with 3 decimals becomes
        // 0075 and then 0.075, while 1250 needs no padding and gives 1.250.
        if (std::size_t(decimals) >= digits.size()) digits.insert(0, std::size_t(decimals) - digits.size() + 1, '0');
        digits.insert(digits.size() - std::size_t(decimals), ".");
    }
    return Decimal::parse(digits);
}

std::vector<std::vector<std::string>> poleDisplayCalls(const std::string& program, const Decimal& amount,
                                                       const std::string& port, const std::string& text, int comma) {
    const std::string p(rt::clip(port));
    auto call = [&](const std::string& figure, const std::string& words) {
        return std::vector<std::string>{program, "Muestra/" + figure + "/" + p + "/" + std::string(rt::clip(words))};
    };
    std::vector<std::vector<std::string>> calls;
    // With 0 the display gets two calls, a zero figure without text and then the amount, in that
    // order. With 1 it gets the amount alone in the other picture, and any other value makes no
    // call.
    if (comma == 0) {
        calls.push_back(call(rt::formatNumber(Decimal(0), "@n12.2"), ""));
        calls.push_back(call(rt::formatNumber(amount, "@n12.2"), text));
    } else if (comma == 1) {
        calls.push_back(call(rt::formatNumber(amount, "@n12`2"), text));
    }
    return calls;
}

}  // namespace clinora::sales::lines
