/*
 * Gives the product windows their shared helpers for prices, stock, warehouses and record reading.
 * The showSecondCurrency overloads lead into one another, from a record to three prices to arrays
 * with tax, and the last fills the GLO.BS globals before Muestra_Precios_BC runs. The read helpers
 * load shared file buffers, so a call replaces the record that was there.
 */
#include "core/products/support.hpp"

#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/globals.hpp"
#include "core/products/prices.hpp"
#include "core/shared/amounts.hpp"
#include "core/shared/programs.hpp"
#include "core/startup/startup.hpp"
#include "platform/rt/process.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/message.hpp"

namespace clinora::core::products {

rt::Decimal priceWithTax(const rt::Decimal& price, const rt::Decimal& rate) {
    return (price * rate / rt::Decimal::parse("100") + price).round(2);
}

// CONVBC works on text; a result that does not parse as a number counts as 0.
rt::Decimal inSecondCurrency(const rt::Decimal& amount) {
    std::string text = CONVBC(amount.toString());
    bool ok = false;
    rt::Decimal d = rt::Decimal::parse(rt::trim(text), &ok);
    return ok ? d.round(2) : rt::Decimal::parse("0");
}

void showSecondCurrency(const rt::Decimal (&prices)[3], const rt::Decimal (&withTax)[3], const rt::Decimal& rate) {
    GLO.BSPRECIO1 = inSecondCurrency(prices[0]);
    GLO.BSPRECIO2 = inSecondCurrency(prices[1]);
    GLO.BSPRECIO3 = inSecondCurrency(prices[2]);
    // The rate is a percentage, not an amount, so it is not converted.
    GLO.BSIMPPOR = rate;
    GLO.BSPRECIOIVA1 = inSecondCurrency(withTax[0]);
    GLO.BSPRECIOIVA2 = inSecondCurrency(withTax[1]);
    GLO.BSPRECIOIVA3 = inSecondCurrency(withTax[2]);
    Muestra_Precios_BC();
}

void showSecondCurrency(const rt::Decimal& p1, const rt::Decimal& p2, const rt::Decimal& p3, const rt::Decimal& rate) {
    const rt::Decimal prices[3] = {p1, p2, p3};
    // Tax is added and rounded in the original currency, before any conversion.
    const rt::Decimal withTax[3] = {priceWithTax(p1, rate), priceWithTax(p2, rate), priceWithTax(p3, rate)};
    showSecondCurrency(prices, withTax, rate);
}

// Keys other than these three do nothing. Failures are reported only when manner.tell is set.
void startSharedKey(int key, ui::SharedKeyManner manner) {
    std::vector<std::string> argv;
    if (key == kCalculatorKey)
        argv = stationCalculator();
    else if (key == kPadKey || key == kSecondPadKey)
        argv = {programPath("bcpad"), key == kPadKey ? "/47&205QT" : "/60597015"};
    else
        return;
    if (argv.empty()) {
        if (manner.tell) ui::Warn(kNoCalculator);
        return;
    }
    rt::LaunchOptions options;
    options.wait = manner.wait;
    const rt::LaunchResult r = rt::launch(argv, options);
    if (!r.started && manner.tell) ui::Warn(r.error);
}

void showSecondCurrency(const data::Record& product) {
    showSecondCurrency(decimalField(product, "PRECIO1"), decimalField(product, "PRECIO2"),
                       decimalField(product, "PRECIO3"), decimalField(product, "IMPPOR"));
}

void setUpSecondCurrencyButton(ui::Window& w, int button) {
    if (DCT.RECONVERSION != 0) {
        w.setText(button, std::string(rt::clip(DCT.NOMBREMONEDA.str())));
        w.unhide(button);
    } else {
        w.hide(button);
    }
}

// The name is assigned only when the warehouse is found, but the shared buffer changes either way.
bool readWarehouse(const FileHandle& warehouses, const std::string& code, std::string& name) {
    data::Record& r = warehouses.buffer();
    r.setText("CODIGO", code);
    if (warehouses.file().get(warehouses.def().keyIndex("KEYALM01")) != 0) return false;
    name = r.text("NOMBRE");
    return true;
}

bool readProduct(std::string code) {
    data::RecordFile& f = INVENTML.file();
    f.buffer().clear();
    // Has to follow the clear, which would otherwise wipe the code to search for.
    INV.CODPRO = code;
    return f.get(INV.KEYINV01) == 0;
}

std::string warehouseName(const FileHandle& warehouses, const std::string& code) {
    std::string name;
    return readWarehouse(warehouses, code, name) ? name : "Desconocido";
}

rt::Decimal decimalField(const data::Record& r, const char* name) { return r.value(r.requireField(name)).toDecimal(); }

std::string textField(const data::Record& r, const char* name) { return r.text(r.requireField(name)); }

// Adds at most five fields, and a count of 0 gives 0. Only the sum is rounded: 1.004 + 1.004 to 2
// places is 2.01, not 2.00.
rt::Decimal stockTotal(const data::Record& product, int warehouses, int places) {
    static const char* const names[] = {"EXISTENCIA", "EXISTENCIA2", "EXISTENCIA3", "EXISTENCIA4", "EXISTENCIA5"};
    rt::Decimal sum = rt::Decimal::parse("0");
    for (int i = 0; i < warehouses && i < 5; ++i) sum = sum + decimalField(product, names[i]);
    return sum.round(places);
}

// The setter accepts any text and discards it, so the binding is for display only.
std::unique_ptr<ui::Binding> shows(std::function<std::string()> get) {
    return ui::bindWith(std::move(get), [](const std::string&) { return true; });
}

// Null while coremod_Loaded() is false, so users of the result must allow for that.
rt::Settings* sortSettings() { return coremod_Loaded() ? &librarySettings() : nullptr; }

std::string quantityPicture() {
    // Clipped first, so that a mask of blanks also falls back to the default picture.
    std::string p(rt::clip(PAR.MASKDECCANT.get()));
    return p.empty() ? "@n-12.2" : p;
}

}  // namespace clinora::core::products
