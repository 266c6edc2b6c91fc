// The product master form's costs, prices and taxes.
#include "stock/products/master_prices.hpp"

#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/globals.hpp"
#include "core/products/info/info.hpp"
#include "core/products/prices.hpp"
#include "core/products/support.hpp"
#include "core/shared/station_rates.hpp"
#include "platform/rt/clipped.hpp"
#include "platform/rt/picture.hpp"
#include "platform/rt/text.hpp"
#include "stock/products/product_store.hpp"

namespace clinora::stock::master {

using core::DCT;
using core::GLO;
using core::INV;

// Builds the cost, price and tax controls over one ProductPrices and keeps its figures consistent
// as fields are accepted. The declare methods keep the control ids, and an id still at 0 marks a
// control this form does not have. load() comes after them, since it fills the tax list they
// create. From then on recalculate() sends an accepted field to its pricing rule, working on
// prices_, and store() carries the result into INV.
void PriceSheet::declareForeign(int general, std::array<Decimal, 3>& reference) {
    foreign_ = screen_.window().group("?GrupoExt", "", general).id();
    exchange_ = screen_.money(foreign_, "?INV:CAMBIOEXT", "Factor cambio:", prices_.exchange, "@n7.2");
    foreignCost_ = screen_.money(foreign_, "?INV:COSTOEXT", "Último costo:", prices_.foreignCost, "@n16.2");
    for (int n = 0; n < 3; ++n)
        screen_.money(foreign_, "?LOC:PRECIO" + std::to_string(n + 1), "Precio Referencial", reference[n], "@n13.2");
}

void PriceSheet::declareCosts(int general) {
    current_ = screen_.money(general, "?INV:COSTOACT", "Costo Actual:", prices_.current, "@n16.2");
    average_ = screen_.money(general, "?INV:COSTOPRO", "Costo Promedio:", prices_.average, "@n16.2");
    previous_ = screen_.money(general, "?INV:COSTOANT", "Costo Anterior:", prices_.previous, "@n16.2");
}

// Uses average_ for the amount and leaves current_ and previous_ at 0. The percentage is bound to
// INV.COSTOPOR itself, so it is not part of prices_.
void PriceSheet::declareServiceCost(int general) {
    average_ = screen_.money(general, "?INV:COSTOPRO", "Costo en monto:", prices_.average, "@n16.2");
    screen_.window().prompt("?Prompt:COSTOPOR", "Costo en %:", general);
    costPercent_ = screen_.field(general, "COSTOPOR", "@n5.2");
}

void PriceSheet::declareBlock(int general, bool product) {
    ui::Window& w = screen_.window();
    // The note below hangs from `general` and not from this group, so it can be seen while the
    // group is hidden.
    block_ = w.group("?Precios", "Precios", general).id();
    // Says why the prices are not there.
    noPrices_ = w.string("?LOC:SINPRECIOS", general)
                    .text(std::string(product ? "Los productos" : "Los servicios") + " del departamento " +
                          kSuppliesDepartment + " son insumos internos: no se venden y no llevan precios.")
                    .hidden()
                    .id();
}

void PriceSheet::declareTable() {
    ui::Window& w = screen_.window();
    const std::string titles[] = {GLO.TITPRECIO1.str(), GLO.TITPRECIO2.str(), GLO.TITPRECIO3.str()};
    // A table: each price on its row with its utility and its price with tax, under their captions.
    w.prompt("?Prompt:UTILIDAD", "Utilidad", block_).hint(3, 1);
    w.prompt("?Prompt:CONIMPUESTO", "Con " + GLO.IDIMPUESTO.str(), block_).hint(4, 1);
    for (int n = 0; n < 3; ++n) {
        const std::string s = std::to_string(n + 1);
        // Row 1 holds the captions, so the first price (n = 0) goes on row 2 and the third on row
        // 4.
        const int row = n + 2;
        auto cell = [&](const std::string& name, Decimal& value, const char* picture, int column) {
            return w.entry(name, picture, block_).use(value).hint(column, row).id();
        };
        w.prompt("?Prompt:INV:PRECIO" + s, titles[n], block_).hint(1, row);
        price_[n] = cell("?INV:PRECIO" + s, prices_.level[n].price, "@n16.2", 2);
        utility_[n] = cell("?INV:UTILPRECIO" + s, prices_.level[n].utility, "@n8.2", 3);
        withTax_[n] = cell("?LOC:PRECIOIVA" + s, prices_.level[n].withTax, "@n16.2", 4);
    }
    for (int n = 0; n < 3; ++n)
        for (int c : {price_[n], withTax_[n]}) w.setTouched(c);
}

// Fills only the first slot of price_ and withTax_. The utility ids stay at 0, which is how
// lockPrices() recognises a form without the table.
void PriceSheet::declareOnePrice() {
    price_[0] = screen_.money(block_, "?INV:PRECIO1", "Precio (1):", prices_.level[0].price, "@n16.2");
    withTax_[0] = screen_.money(block_, "?LOC:PRECIOIVA1", "Precio con " + GLO.IDIMPUESTO.str(),
                                prices_.level[0].withTax, "@n16.2");
    for (int c : {price_[0], withTax_[0]}) screen_.window().setTouched(c);
}

void PriceSheet::declareTax(int box, const std::string& caption, bool more, bool offered) {
    if (offered) {
        // Picked from the rates or typed: the save checks it is one of them.
        screen_.window().prompt("?Prompt:INV:IMPPOR", caption, box);
        tax_ = screen_.window().dropCombo("?INV:IMPPOR", box).picture("@n6.2").use(prices_.tax).id();
        // Tells load() that this control has a list to fill; a plain entry has none.
        offered_ = true;
    } else {
        tax_ = screen_.money(box, "?INV:IMPPOR", caption, prices_.tax, "@n6.2");
    }
    if (!more) return;
    screen_.window().prompt("?Prompt:IMPPOR2", DCT.IDIMPUESTO2.str(), box);
    tax2_ = screen_.field(box, "IMPPOR2", "@n6.2");
    screen_.window().prompt("?Prompt:IMPPOR3", DCT.IDIMPUESTO3.str(), box);
    tax3_ = screen_.field(box, "IMPPOR3", "@n6.2");
}

void PriceSheet::declareCurrency() {
    currency_ = screen_.window().button("?Moneda", "").hidden().tip("Muestra los precios en la segunda moneda.").id();
}

void PriceSheet::load() {
    rates_ = core::stationTaxRates();
    if (offered_) {
        // Zero comes first as a choice of its own, followed by the station's rates with two
        // decimals and no padding: 16 is listed as 16.00.
        std::vector<std::string> items{"0.00"};
        for (const Decimal& r : rates_) items.push_back(std::string(rt::trim(rt::formatNumber(r, "@n8.2"))));
        screen_.window().control(tax_).items = std::move(items);
    }
    prices_.load(INV);
    // The rounding has to be in prices_ before the prices with tax are computed from it.
    prices_.rounding = GLO.REDONDEO;
    recomputeWithTax(prices_);
}

void PriceSheet::lockPrices() {
    if (DCT.MODIFPRECIOS != 0 || !utility_[0]) return;  // only the table of three is locked
    for (int n = 0; n < 3; ++n)
        for (int c : {price_[n], utility_[n], withTax_[n]}) screen_.window().disable(c);
}

void PriceSheet::lockCosts() {
    // A service's cost fields stay open whatever MODIFCOSTOS says.
    if (service_) return;
    if (DCT.MODIFCOSTOS == 0 && current_)
        for (int c : {current_, average_, previous_, exchange_, foreignCost_}) screen_.window().disable(c);
    // On a new product the average is copied from the current cost by recalculateCost(), so it is
    // not keyed even by a user who may change costs.
    if (screen_.inserting() && average_) screen_.window().disable(average_);
}

// drop() also zeroes the record's percentage, and does so even when declareTax() was called
// without `more` and there is no control to hide.
void PriceSheet::dropUnusedTaxes() {
    if (DCT.ACTIMP2 == 0) screen_.drop(tax2_, "IMPPOR2");
    if (DCT.ACTIMP3 == 0) screen_.drop(tax3_, "IMPPOR3");
}

// Turning the costs on again must not undo the other locks, so both are tested here too. With `on`
// true, MODIFCOSTOS at 1 and a new product, the current and previous costs open but the average
// stays disabled.
void PriceSheet::enableCosts(bool on) {
    for (int c : {current_, average_, previous_})
        screen_.window().setEnabled(c, on && DCT.MODIFCOSTOS == 1 && !(c == average_ && screen_.inserting()));
}

void PriceSheet::takeExemption() { prices_.exempt = INV.EXENTO == 1; }

void PriceSheet::retax() {
    takeExemption();
    recomputeWithTax(prices_);
}

bool PriceSheet::recalculate(int f) {
    screen_.update();
    // The pricing rules are given prices_ and not the record, so both flags are copied at each
    // accepted field in case they changed since the last one.
    prices_.exempt = INV.EXENTO == 1;
    prices_.imported = INV.TIPPRO == 1;
    for (int n = 0; n < 3; ++n) {
        if (f == price_[n]) {
            acceptPrice(prices_, n);
            return true;
        }
        if (f == utility_[n]) {
            // A utility that is not accepted gets the focus back. The result is still true,
            // because it says whose field `f` is and not whether its value was good.
            if (!acceptUtility(prices_, n)) screen_.select(utility_[n]);
            return true;
        }
        if (f == withTax_[n]) {
            // An empty text means that the price was accepted; otherwise the text is the warning
            // to show.
            const std::string w = acceptPriceWithTax(prices_, n, prices_.level[n].withTax, GLO.IDIMPUESTO.str());
            if (!w.empty()) {
                warn(w);
                screen_.select(withTax_[n]);
            }
            return true;
        }
    }
    return recalculateCost(f);
}

bool PriceSheet::recalculateCost(int f) {
    const bool change = screen_.request() == ui::ChangeRecord;
    // On a new product the first cost seeds the others: keying 100 sets the average and the
    // previous cost to 100 before the foreign cost and the prices are computed. On an existing
    // record those two keep their values.
    if (f == current_ && !service_) {
        if (screen_.inserting()) {
            prices_.average = prices_.previous = prices_.current;
            recalculateForeignCost(prices_);
            recalculatePrices(prices_);
        }
        // Without a current cost there is nothing to price from: the average and the prices go to
        // zero too, while the previous cost stays.
        if (prices_.current.isZero()) {
            prices_.average = Decimal();
            zeroPrices(prices_);
        }
        return true;
    }
    if (f == average_) {
        if (change) recalculatePrices(prices_);
        if (prices_.average.isZero()) {
            prices_.current = Decimal();
            zeroPrices(prices_);
        } else if (service_) {
            // A service's cost is either an amount or a percentage. Accepting an amount of 50
            // clears the percentage; accepting 10 % afterwards clears the amount, in the branch
            // below.
            INV.COSTOPOR = rt::Value(Decimal());
        }
        return true;
    }
    // The id is 0 on forms without this field, so `f` itself is tested to keep an `f` of 0 from
    // matching.
    if (f == costPercent_ && f) {
        if (change) recalculatePrices(prices_);
        // A percentage of zero leaves the amount as it is; only a real percentage replaces it and
        // zeroes the prices.
        if (!INV.COSTOPOR.get().isZero()) {
            prices_.average = prices_.current = Decimal();
            zeroPrices(prices_);
        }
        return true;
    }
    // Both ids are 0 unless declareForeign() ran, hence the same test of `f`.
    if ((f == exchange_ || f == foreignCost_) && f) {
        recalculateForeignCost(prices_);
        return true;
    }
    return false;
}

bool PriceSheet::checkRate() {
    // An exempt product passes with its tax set to zero, without looking at the station's rates.
    if (prices_.exempt) {
        prices_.tax = Decimal();
        return true;
    }
    if (core::stationTakesRate(rates_, prices_.tax)) return true;
    const std::string id = GLO.IDIMPUESTO.str();
    auto plain = [](const Decimal& d) { return d.trimmed(0).toString(); };
    warn("El % de impuesto indicado no corresponde a los configurados.|" + id + " A:" + plain(rates_[0]) + "|" + id +
             " B:" + plain(rates_[1]) + "|" + id + " C:" + plain(rates_[2]),
         "Mensaje de advertencia");
    // The refused rate is not kept: the tax becomes zero and the prices with tax are computed
    // again before the display, so the form never shows them with the old rate. False tells the
    // caller that the check failed.
    prices_.tax = Decimal();
    recomputeWithTax(prices_);
    screen_.display();
    screen_.select(tax_);
    return false;
}

int PriceSheet::secondCurrency() {
    screen_.update();
    // Each level holds its price and its price with tax together, while the call takes them as two
    // separate arrays.
    const Decimal prices[3] = {prices_.level[0].price, prices_.level[1].price, prices_.level[2].price};
    const Decimal withTax[3] = {prices_.level[0].withTax, prices_.level[1].withTax, prices_.level[2].withTax};
    core::products::showSecondCurrency(prices, withTax, prices_.tax);
    screen_.display();
    return ui::level::Notify;
}

// GLO must already hold the sums. The costs are taken first because each utility is worked out
// from the new average: with an average of 80 and a first price of 100, the price stays at 100 and
// the utility follows from the two.
void PriceSheet::takeKitSums() {
    prices_.average = GLO.COSTOPRO.get();
    prices_.current = GLO.COSTOACT.get();
    prices_.previous = GLO.COSTOANT.get();
    const Decimal sums[] = {GLO.P1.get(), GLO.P2.get(), GLO.P3.get()};
    for (int n = 0; n < 3; ++n) {
        prices_.level[n].price = sums[n];
        prices_.level[n].utility = utilityFromPrice(prices_.average, sums[n], UtilityRule::Plain);
    }
    recomputeWithTax(prices_);
}

void PriceSheet::show() {
    ui::Window& w = screen_.window();
    // The prices follow the department the moment it changes, and say why they are not there.
    if (block_) {
        // Trailing blanks are cut so that a padded department code still equals the constant.
        const bool supplies = rt::clipped(INV.CODIGO.get()) == kSuppliesDepartment;
        w.setVisible(block_, !supplies);
        w.setVisible(noPrices_, supplies);
    }
    // This only hides the control; the percentage of an exempt product is zeroed by checkRate().
    w.setVisible(tax_, INV.EXENTO != 1);
    if (foreign_) w.setVisible(foreign_, INV.TIPPRO == 1);
}

// Fields made with screen_.field(), such as IMPPOR2 and COSTOPOR, are bound to INV directly and do
// not wait for this call.
void PriceSheet::store() { prices_.store(INV); }

}  // namespace clinora::stock::master
