#pragma once
// What the product windows share: prices with tax, the second-currency
// values, warehouse names, the stock total of a product record, and the
// settings file that keeps the heading sorts.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/dictionary/dictionary.hpp"
#include "platform/rt/decimal.hpp"
#include "platform/rt/settings.hpp"
#include "platform/ui/keys.hpp"
#include "platform/ui/window.hpp"
#include "platform/ui/window_manager.hpp"

namespace clinora::core::products {

// price + price x rate / 100, kept with two decimals (the rate applies even to exempt products).
rt::Decimal priceWithTax(const rt::Decimal& price, const rt::Decimal& rate);

// CONVBC of an amount taken back as a decimal; "Error" gives 0.
rt::Decimal inSecondCurrency(const rt::Decimal& amount);

// Fills GLO:BSPRECIO1-3, GLO:BSIMPPOR and GLO:BSPRECIOIVA1-3 from a product's three prices and
// tax rate, and runs the second-currency window.
void showSecondCurrency(const rt::Decimal& p1, const rt::Decimal& p2, const rt::Decimal& p3, const rt::Decimal& rate);
// The same from the product fields of a buffer (INV:, AIN:, INV1:).
void showSecondCurrency(const data::Record& product);
// The same with the prices with tax a form shows (an exempt product's are 0).
void showSecondCurrency(const rt::Decimal (&prices)[3], const rt::Decimal (&withTax)[3], const rt::Decimal& rate);

// The calculators the windows offer as shared keys (ui::WindowManager::SharedKeys):
// Ctrl+Shift+C the station's calculator, Ctrl+Shift+F the bcpad with its fixed
// argument, and at the cash-only totals Ctrl+F the bcpad with its second one.
inline constexpr int kCalculatorKey = ui::key::CTRL | ui::key::SHIFT | 'C';
inline constexpr int kPadKey = ui::key::CTRL | ui::key::SHIFT | 'F';
inline constexpr int kSecondPadKey = ui::key::CTRL | 'F';
// The two, the system's calculator alone for the windows without the pad, and
// the three of the cash-only totals.
inline const std::vector<int> kCalculatorKeys{kCalculatorKey, kPadKey};
inline const std::vector<int> kSystemCalculatorKey{kCalculatorKey};
inline const std::vector<int> kCalculatorKeysAndSecondPad{kCalculatorKey, kPadKey, kSecondPadKey};
// What the shared keys start, installed by the frame's start. A station
// without the program gets nothing, unless the window tells it.
void startSharedKey(int key, ui::SharedKeyManner manner);

// Shows the second-currency button captioned with the currency's name when the company shows
// amounts in a second currency, hides it otherwise.
void setUpSecondCurrencyButton(ui::Window& w, int button);

// The product `code` into INV: read from a cleared buffer, so a code not
// stored leaves nothing of another product; false then. The code is taken
// by value: it may come from INV: itself.
bool readProduct(std::string code);

// The name of warehouse "01".."05" read by KEYALM01 of the given file (ALMACEN or its alias), or
// "Desconocido". The file's buffer is left with the record read.
std::string warehouseName(const FileHandle& warehouses, const std::string& code);
bool readWarehouse(const FileHandle& warehouses, const std::string& code, std::string& name);

// EXISTENCIA + EXISTENCIA2 .. EXISTENCIAn of a product buffer (n = 4 or 5), with `places` decimals.
rt::Decimal stockTotal(const data::Record& product, int warehouses, int places);

// A decimal field of a product buffer by its bare name.
rt::Decimal decimalField(const data::Record& r, const char* name);
std::string textField(const data::Record& r, const char* name);

// A binding that shows what `get` gives and takes no edit back.
std::unique_ptr<ui::Binding> shows(std::function<std::string()> get);

// The module's settings file for the heading sorts (none before the library is loaded).
rt::Settings* sortSettings();

// The quantity picture of the company parameters, "@n-12.2" when none is set.
std::string quantityPicture();

}  // namespace clinora::core::products
