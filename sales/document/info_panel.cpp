/*
 * Declares a hidden group of texts bound to the panel's members, fills those members from the
 * product table, and swaps the group with the window's header. The declaration must come first,
 * because it stores the window pointer and the control ids that switching the panel uses. Filling
 * touches only the bound members and the INVALIAS buffer, so it works whether the panel is visible
 * or not, and a caller can load a product before showing it.
 */
#include "sales/document/info_panel.hpp"

#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/globals.hpp"
#include "core/products/info/common.hpp"
#include "platform/rt/text.hpp"

namespace clinora::sales::document {

using core::AIN;
using core::DCT;
using rt::Decimal;

void ProductPanel::declare(ui::Window& w, int header) {
    w_ = &w;
    header_ = header;
    group_ = w.group("?GRUPOINFO", "Información del producto").hidden().id();
    const int g = group_;
    w.prompt("?Prompt:INV:CODPRO", "Código:", g);
    w.string("?INV:CODPRO", g).picture("@s15").use(code_);
    w.prompt("?Prompt:INV:CODREF", "Referencia:", g);
    w.string("?INV:CODREF", g).picture("@s25").use(reference_);
    w.prompt("?Prompt:INV:DESCRIP1", "Descripción:", g);
    for (int i = 0; i < 3; ++i)
        w.string("?INV:DESCRIP" + std::to_string(i + 1), g).picture("@s60").use(description_[i]);
    w.prompt("?Prompt:PRECIOS", "Precios", g);
    for (int i = 0; i < 3; ++i) w.string("?INV:PRECIO" + std::to_string(i + 1), g).picture("@n15.2").use(price_[i]);
    w.prompt("?Prompt:UTILIDAD", "%Utilidad", g);
    for (int i = 0; i < 3; ++i)
        w.string("?INV:UTILPRECIO" + std::to_string(i + 1), g).picture("@n-15.2").use(margin_[i]);
    withTaxCaption_ = w.prompt("?Prompt:PRECIOIVA", "Precios con Impuesto", g).id();
    for (int i = 0; i < 3; ++i)
        withTax_[i] =
            w.string("?LOC:PRECIOIVA" + std::to_string(i + 1), g).picture("@n15.2").use(priceWithTax_[i]).id();
    // The five stock figures and their total share this one picture, so they show the same number
    // of decimals.
    const std::string quantities = core::info::quantityPicture();
    static const char* names[5] = {"?INV:EXISTENCIA", "?INV:EXISTENCIA2", "?INV:EXISTENCIA3", "?INV:EXISTENCIA4",
                                   "?INV:EXISTENCIA5"};
    for (int i = 0; i < 5; ++i) {
        // names[i] + 1 skips the question mark: "?INV:EXISTENCIA2" gives the prompt
        // "?Prompt:INV:EXISTENCIA2" with the caption "02".
        w.prompt(std::string("?Prompt:") + (names[i] + 1), "0" + std::to_string(i + 1), g);
        w.string(names[i], g).picture(quantities).use(stock_[i]);
        w.string("?INV:UBICACION" + std::to_string(i + 1), g).picture("@s15").use(location_[i]);
    }
    w.prompt("?Prompt:TOTALEXISTENCIAS", "Total:", g);
    w.string("?LOC:TOTALEXISTENCIAS", g).picture(quantities).use(totalStock_).font({"", 0, true});
}

bool ProductPanel::show(const std::string& code) {
    data::RecordFile& f = core::INVALIAS.file();
    f.buffer().clear();
    AIN.CODPRO = code;
    // After a failed read the buffer still holds the code that was searched. Clearing it blanks
    // the whole panel and leaves code_ empty, which is how the method comes to return false.
    if (f.get(AIN.KEYINV01) != 0) f.buffer().clear();
    code_ = std::string(rt::clip(AIN.CODPRO.get()));
    reference_ = std::string(rt::clip(AIN.CODREF.get()));
    description_[0] = std::string(rt::clip(AIN.DESCRIP1.get()));
    description_[1] = std::string(rt::clip(AIN.DESCRIP2.get()));
    description_[2] = std::string(rt::clip(AIN.DESCRIP3.get()));
    const Decimal prices[3] = {AIN.PRECIO1.get(), AIN.PRECIO2.get(), AIN.PRECIO3.get()};
    const Decimal margins[3] = {AIN.UTILPRECIO1.get(), AIN.UTILPRECIO2.get(), AIN.UTILPRECIO3.get()};
    for (int i = 0; i < 3; ++i) {
        price_[i] = prices[i];
        margin_[i] = margins[i];
        // IMPPOR is a percentage: a price of 100.00 with 16 gives 100 + 100 * 16 / 100 = 116.00.
        priceWithTax_[i] = (prices[i] + prices[i] * AIN.IMPPOR.get() / Decimal(100)).round(2);
    }
    const Decimal stock[5] = {AIN.EXISTENCIA.get(), AIN.EXISTENCIA2.get(), AIN.EXISTENCIA3.get(), AIN.EXISTENCIA4.get(),
                              AIN.EXISTENCIA5.get()};
    const std::string locations[5] = {AIN.UBICACION1.get(), AIN.UBICACION2.get(), AIN.UBICACION3.get(),
                                      AIN.UBICACION4.get(), AIN.UBICACION5.get()};
    Decimal total = Decimal::fromRaw(0, 3);
    for (int i = 0; i < 5; ++i) {
        stock_[i] = stock[i];
        location_[i] = std::string(rt::clip(locations[i]));
        total = total + stock[i];
    }
    // Rounded once, after the last warehouse, so no rounding error builds up from one addend to
    // the next.
    totalStock_ = total.round(3);
    return !code_.empty();
}

void ProductPanel::turn(bool on, int button) {
    on_ = on;
    w_->setVisible(header_, !on);
    w_->setVisible(group_, on);
    w_->setText(button, on ? "Quitar In&fo" : "Ver In&fo");
    // Read at each switch, so a changed setting shows the next time the panel is turned. The
    // prices with tax have their own condition: they stay hidden while the panel is on unless the
    // setting is 1.
    const bool withTax = DCT.VERPRECIOSCONIVA == 1;
    w_->setVisible(withTaxCaption_, on && withTax);
    for (int id : withTax_) w_->setVisible(id, on && withTax);
}

}  // namespace clinora::sales::document
