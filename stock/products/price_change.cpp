// "Cambio manual de precio": the products of a department listed, and the
// prices ticked changed one product at a time in "Ajuste de precios".
#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "core/dictionary/files/departml.hpp"
#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/globals.hpp"
#include "core/products/categories.hpp"
#include "core/products/prices.hpp"
#include "core/products/support.hpp"
#include "core/shared/amounts.hpp"
#include "platform/rt/clipped.hpp"
#include "platform/rt/match.hpp"
#include "platform/rt/message.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/browse.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/keys.hpp"
#include "platform/ui/picklist.hpp"
#include "stock/movements/movements.hpp"
#include "stock/products/pricing.hpp"
#include "stock/products/products.hpp"
#include "stock/products/shown_field.hpp"

namespace clinora::stock {

using core::DCT;
using core::DEP;
using core::GLO;
using core::INV;
namespace key = ui::key;
namespace level = ui::level;

namespace {

using rt::clipped;

// Upper limit of the department codes when none is given; the lower one is then "".
constexpr const char* kAllDepartments = "ZZZZ";

// The user goes from department to order, to the prices to change and then to the list, where
// Change opens PriceForm on a product. low_ and high_ bound the departments listed; one_ and all_
// tell whether Show ran for one department or for all. The ticks are copied to MGLO.CAMBIOPRECIO,
// which tells PriceForm the prices to offer.
class PriceList : public ui::BrowseWindow {
public:
    PriceList() : BrowseWindow("Precios_Brw") {
        using F = core::INVENTML_Record::F;
        ui::Window& w = window;
        w.props().title = "Cambio manual de precio";
        w.prompt("?Prompt:DEPARTAMENTO", DCT.NOMCAT1.str());
        department_ = w.entry("?GLO:DEPARTAMENTO", "@s4")
                          .use(departmentCode_, 4)
                          .alert(key::UP)
                          .alert(key::ESC)
                          .alert(key::SHIFT_TAB)
                          .alert(key::F2)
                          .alert(key::DOWN)
                          .id();
        lookup_ = w.button("?CallLookup", "...").id();
        w.string("?DEP:NOMBRE").use(shownField(DEP, "NOMBRE"));
        order_ = w.option("?GLO:ORDEN", "Ordenar por").use(orderChoice_).alert(key::UP).alert(key::DOWN).id();
        const char* orders[] = {"Código", "Nombre", "Referencia"};
        // The keys come to the radio that has the focus.
        for (int i = 0; i < 3; ++i)
            orderRadios_[i] = w.radio("?GLO:ORDEN:Radio" + std::to_string(i + 1), orders[i], order_)
                                  .value(std::to_string(i))
                                  .alert(key::UP)
                                  .alert(key::DOWN)
                                  .id();
        for (int n = 0; n < 3; ++n)
            ticks_[n] = w.check("?GLO:CAMBIOPRECIO" + std::to_string(n + 1), "Precio " + std::to_string(n + 1))
                            .use(ticked_[n])
                            .values("1", "0")
                            .alert(key::UP)
                            .alert(key::ESC)
                            .alert(key::SHIFT_TAB)
                            .alert(key::DOWN)
                            .alert(key::ENTER)
                            .id();
        show_ = w.button("?Mostrar", "M&ostrar").id();
        list_ = w.list("?Browse:1").hidden().alert(key::ESC).id();
        brw_.emplace(*this, list_, core::INVENTML.access(), &core::INVENTML.relate());
        brw_->AddField(INV, F::CODIGO, "Depart.", "@s10")
            .AddField(INV, F::CODPRO, "Código", "@s15")
            .AddField(INV, F::DESCRIP1, "Descripción", "@s60")
            .AddField(INV, F::CODREF, "Referencia", "@s25");
        // These keys must stay in the order of the captions Código, Nombre and Referencia, because
        // the radio's value picks one by position: "2" gives the order on KEYINV05.
        for (int key : {INV.KEYINV01, INV.KEYINV02, INV.KEYINV05}) {
            const int o = brw_->AddSortOrder(key);
            // The filter reads low_ and high_ through `this` when it is applied, so new limits
            // need a reset of the list but no new filter. Products with TIPINV or PROCOMPUESTO
            // other than 0 are left out.
            brw_->AddOrderFilter(o, [this] {
                const std::string d = clipped(INV.CODIGO.get());
                return INV.TIPINV == 0 && INV.PROCOMPUESTO == 0 && d >= low_ && d <= high_;
            });
            orders_.push_back(o);
        }
        brw_->ChangeControl = w.button("?Change", "&Modificar").id();
        brw_->UpdateProcedure = [] {
            Cambiaprecio_Frm();
            return int(ui::GlobalResponse);
        };
        search_ = w.button("?Buscar", "F2 &Buscar").id();
        panel_ = w.group("?GRUPO1", "").hidden().id();
        const int modes = w.option("?GLO:SELINFO", " Buscar por", panel_).use(mode_).id();
        const std::pair<const char*, const char*> choices[] = {
            {"Código", "C"}, {"Descripción", "D"}, {"Referencia", "R"}};
        // Pushed in the order C, D, R, which TakeAlertKey relies on to find the radio of the
        // current mode.
        for (const auto& [caption, value] : choices)
            radios_.push_back(w.radio(std::string("?Busca:") + value, caption, modes).value(value).id());
        text_ = w.entry("?GLO:CAMPOINFO", "@s30", panel_)
                    .use(searchText_, 30)
                    .tip("Indique el valor a buscar.")
                    .alert(key::ESC)
                    .alert(key::UP)
                    .alert(key::ENTER)
                    .alert(key::TAB)
                    .id();
        CloseControl = w.button("?Close", "&Salir").id();
        w.alert(key::F2);  // the search button's own key
        SharedKeys = core::products::kCalculatorKeys;
    }

    // Starts with no department and no price chosen. DEPARTML is opened here for the lookups of
    // Department and closed in Kill.
    int Init() override {
        GLO.BUSCACODREF = 1;
        GLO.CONTROL = "";
        GLO.DEPARTAMENTO = "";
        for (core::Byte& b : MGLO.CAMBIOPRECIO) b = 0;
        core::DEPARTML.access().Open();
        DEP.clear();
        return BrowseWindow::Init();
    }

    int Kill() override {
        GLO.CONTROL = "";
        core::DEPARTML.access().Close();
        return BrowseWindow::Kill();
    }

    // The focus drives the state of the screen. Reaching the department starts over through Empty;
    // reaching the list closes the search panel, and is refused unless a department is given or
    // Show ran for all.
    int TakeSelected() override {
        const int f = Field();
        if (f == department_) Empty();
        // Going on to the order without a department asks for one.
        if (f == orderRadios_[0] && clipped(departmentCode_).empty()) window.press(lookup_);
        if (f == list_) {
            window.hide(panel_);
            if (clipped(departmentCode_).empty() && !all_) {
                rt::message("No a indicado el departamento.", "Mensaje de Advertencia", rt::Icon::Exclamation);
                Select(department_);
                return level::Notify;
            }
        }
        return BrowseWindow::TakeSelected();
    }

    int TakeAccepted() override {
        const int f = Field();
        if (f == department_) return Department(false);
        if (f == lookup_) return Department(true);
        if (f == show_) return Show();
        if (f == search_) {
            // A search starts with an empty text and by code. The panel opens just when one
            // department is listed; otherwise the focus stays where it is.
            searchText_.clear();
            mode_ = "C";
            if (one_) {
                window.unhide(panel_);
                window.display();
                Select(radios_.front());
            }
            return level::Notify;
        }
        if (f == text_) return Search();
        for (int n = 0; n < 3; ++n)
            if (f == ticks_[n]) {
                Update();
                MGLO.CAMBIOPRECIO[n] = ticked_[n] == "1" ? 1 : 0;
            }
        return BrowseWindow::TakeAccepted();
    }

    // Down leads from department to order, ticks and list, while Up, Esc and Shift+Tab lead back.
    // F2 opens the departments from the department field and presses the search button from the
    // others.
    int TakeAlertKey() override {
        const int f = Field(), k = KeyCode();
        const bool back = k == key::UP || k == key::ESC || k == key::SHIFT_TAB;
        if (f == department_) {
            if (back) {
                PostClose();
                return level::Notify;
            }
            if (k == key::F2) return Department(true);
            Select(orderRadios_[0]);
            return level::Notify;
        }
        if (k == key::F2) {
            window.press(search_);
            return level::Notify;
        }
        if (f == order_ || std::find(orderRadios_.begin(), orderRadios_.end(), f) != orderRadios_.end()) {
            Select(k == key::UP ? department_ : ticks_[0]);
            return level::Notify;
        }
        for (int n = 0; n < 3; ++n)
            if (f == ticks_[n]) {
                // These keys move the focus from here, so the tick is copied for PriceForm as in
                // TakeAccepted. Going on from the third tick shows the list.
                Update();
                MGLO.CAMBIOPRECIO[n] = ticked_[n] == "1" ? 1 : 0;
                if (back)
                    Select(orderRadios_[0]);
                else if (n < 2)
                    Select(ticks_[n + 1]);
                else
                    return Show();
                return level::Notify;
            }
        if (f == list_ && k == key::ESC) {
            // Yes does not close the window: it returns to the department, where TakeSelected
            // empties the list for another round.
            if (rt::message("Desea finalizar la actualización?", "Mensaje de confirmación", rt::Icon::Question,
                            rt::BUTTON_YES | rt::BUTTON_NO, rt::BUTTON_NO) == rt::BUTTON_YES)
                Select(department_);
            return level::Notify;
        }
        if (f == text_) {
            if (k == key::ESC) return Back();
            if (k == key::UP) {
                Select(radios_[mode_ == "D" ? 1 : mode_ == "R" ? 2 : 0]);
                return level::Notify;
            }
            return Search();
        }
        return BrowseWindow::TakeAlertKey();
    }

private:
    // The department field reached: the list empties and the prices are chosen again.
    void Empty() {
        orderChoice_ = "0";
        // With both limits at the character 1, a product would need exactly that as its department
        // to be listed, so the list comes out empty. The previous department's rows thus disappear
        // before new prices are ticked.
        low_ = high_ = std::string(1, '\x01');
        all_ = one_ = false;
        for (int n = 0; n < 3; ++n) {
            MGLO.CAMBIOPRECIO[n] = 0;
            ticked_[n] = "0";
        }
        brw_->ResetFromTop();
        window.display();
    }

    // `direct` stands for the lookup button or F2, which open the departments whatever was typed.
    // From the field itself they open just for a code not on file: a blank one passes, since Show
    // takes it as all departments, and a known one passes with its record in DEP. Leaving the list
    // after an unknown code returns the focus to the field.
    int Department(bool direct) {
        Update();
        DEP.clear();
        DEP.CODIGO = departmentCode_;
        const bool typed = !clipped(departmentCode_).empty();
        if (!direct && (!typed || core::DEPARTML.file().get(DEP.KEYDEP01) == 0)) {
            window.display();
            return level::Benign;
        }
        const int answer = ui::Pick([] {
            core::SelecDepartamentos();
            return int(ui::GlobalResponse);
        });
        if (answer == ui::RequestCompleted) {
            departmentCode_ = clipped(DEP.CODIGO.get());
        } else if (!direct) {
            Select(department_);
            return level::Notify;
        }
        window.display();
        return direct ? level::Notify : level::Benign;
    }

    // Department "0102" gives the limits 0102 to 0102; a blank one gives "" to ZZZZ and sets all_,
    // without which TakeSelected would refuse the focus on the list. Limits and order are set
    // before the reset, which has to work with them.
    int Show() {
        Update();
        GLO.DEPARTAMENTO = departmentCode_;
        const std::string d = clipped(departmentCode_);
        one_ = !d.empty();
        all_ = d.empty();
        low_ = d;
        high_ = one_ ? d : kAllDepartments;
        brw_->SetOrder(orders_[std::size_t(std::stoi(orderChoice_.empty() ? "0" : orderChoice_))]);
        window.unhide(list_);
        brw_->ResetFromTop();
        window.display();
        Select(list_);
        return level::Notify;
    }

    // The text is the pattern as typed: no asterisk is added.
    int Search() {
        Update();
        // ASP* finds "Aspirina" whatever the case, while ASP alone finds just a value that is
        // exactly that. An empty text becomes *, which lifts an earlier search; otherwise the
        // filter stays until the next search replaces it.
        std::string pattern = clipped(searchText_);
        if (pattern.empty()) pattern = "*";
        const int field = INV.requireField(mode_ == "D" ? "DESCRIP1" : mode_ == "R" ? "CODREF" : "CODPRO");
        // Field and pattern are captured by value, as the lambda is used after this call has
        // returned.
        brw_->SetFilter(ui::BrowseClass::SearchFilterId, [field, pattern] {
            return rt::match(clipped(INV.text(field)), pattern, rt::MATCH_WILD | rt::MATCH_NOCASE);
        });
        brw_->ResetFromTop();
        return Back();
    }

    int Back() {
        window.hide(panel_);
        Select(list_);
        return level::Notify;
    }

    std::optional<ui::BrowseClass> brw_;
    std::vector<int> orders_, radios_;
    std::array<int, 3> ticks_{}, orderRadios_{};
    std::array<std::string, 3> ticked_{"0", "0", "0"};
    std::string departmentCode_, orderChoice_ = "0", mode_ = "C", searchText_, low_ = "\x01", high_ = "\x01";
    bool one_ = false, all_ = false;
    int department_ = 0, lookup_ = 0, order_ = 0, show_ = 0, list_ = 0, search_ = 0, panel_ = 0, text_ = 0;
};

// Changes the ticked prices of the product in INV. The entries work on level_, which holds price,
// utility and price with tax for the three prices and is kept in step by TakeAccepted. INV gets
// the results in TakeCompleted, so until then its prices stay as they were.
class PriceForm : public ui::FormWindow {
public:
    PriceForm() : FormWindow("Cambiaprecio_Frm", core::INVENTML.access(), &core::INVENTML.relate()) {
        ui::Window& w = window;
        w.props().title = "Ajuste de precios";
        InsertAllowed = false;
        DeleteAllowed = false;
        for (const char* f : {"CODPRO", "DESCRIP1", "DESCRIP2", "DESCRIP3"})
            w.string(std::string("?INV:") + f).use(shownField(INV, f));
        for (int n = 0; n < 3; ++n) {
            const std::string s = std::to_string(n + 1);
            block_[n] = w.group("?Precio" + s, "").id();
            w.prompt("?Prompt:PRECIO" + s, "Precio " + s + ":", block_[n]);
            price_[n] = w.entry("?INV:PRECIO" + s, "@n16.2", block_[n])
                            .use(level_[n].price)
                            .alert(key::ESC)
                            .alert(key::UP)
                            .alert(key::SHIFT_TAB)
                            .id();
            w.setTouched(price_[n]);
            w.prompt("?Prompt:UTILPRECIO" + s, "% Utilidad:", block_[n]);
            utility_[n] = w.entry("?INV:UTILPRECIO" + s, "@n-8.2", block_[n]).use(level_[n].utility).id();
            withTax_[n] = w.entry("?LOC:PRECIOIVA" + s, "@n16.2", block_[n]).use(level_[n].withTax).id();
        }
        OkControl = w.button("?OK", "&Aceptar").isDefault().id();
        CancelControl = w.button("?Cancel", "&Salir").id();
        SharedKeys = core::products::kCalculatorKeys;
        HistoryKey = 734;
    }

    int Init() override {
        const int rc = FormWindow::Init();
        if (rc != level::Benign) return rc;
        // For an exempt product the rate is set to 0 in the record buffer itself, not just in the
        // calculations.
        if (INV.EXENTO == 1) INV.IMPPOR = rt::Value(Decimal());
        cost_ = INV.COSTOPRO.get();
        for (int n = 0; n < 3; ++n) {
            const std::string s = std::to_string(n + 1);
            level_[n].price = INV.value("PRECIO" + s).toDecimal();
            level_[n].utility = INV.value("UTILPRECIO" + s).toDecimal();
            // Worked out from the price and never written back to INV.
            level_[n].withTax = taxedPrice(level_[n].price, Tax());
            // The three levels are loaded even when their block is hidden, because TakeCompleted
            // writes all of them back.
            window.setVisible(block_[n], MGLO.CAMBIOPRECIO[n] == 1);
        }
        window.display();
        return rc;
    }

    int TakeAlertKey() override {
        // Back from the first price shown leaves the form.
        for (int n = 0; n < 3; ++n)
            if (Field() == price_[n]) {
                // With prices 2 and 3 ticked, going back from price 2 closes the form, and from
                // price 3 it moves to the control before it.
                bool first = true;
                for (int m = 0; m < n; ++m) first = first && MGLO.CAMBIOPRECIO[m] != 1;
                if (first)
                    PostClose();
                else
                    window.moveFocus(-1);  // the key is the price's own: it steps back itself
                return level::Notify;
            }
        return FormWindow::TakeAlertKey();
    }

    int TakeAccepted() override {
        // A change to one of the three values recalculates the other two. The guard stops this
        // while the form accepts all fields or saves, when working again from rounded figures
        // could alter them.
        if (!accepting_ && !AcceptingAll())
            for (int n = 0; n < 3; ++n) {
                PriceLevel& l = level_[n];
                const int f = Field();
                if (f != price_[n] && f != utility_[n] && f != withTax_[n]) continue;
                Update();
                if (f == price_[n]) {
                    l.utility = utilityFromPrice(cost_, l.price, UtilityRule::Kit);
                    l.withTax = taxedPrice(l.price, Tax());
                } else if (f == utility_[n]) {
                    if (!Derive(l)) {
                        l.withTax = Decimal();  // the three stay in step
                        window.display();
                        Select(utility_[n]);
                        return level::Notify;
                    }
                    l.withTax = taxedPrice(l.price, Tax());
                } else {
                    // Takes the tax out: 116.00 at 16 % gives 116 / 1.16 = 100.00. The amount with
                    // tax stays as typed, so after the rounding it can differ slightly from price
                    // plus tax.
                    l.price = (l.withTax / (Tax() / Decimal(100) + Decimal(1))).round(2);
                    l.utility = utilityFromPrice(cost_, l.price, UtilityRule::Kit);
                }
                window.display();
                return level::Notify;
            }
        return FormWindow::TakeAccepted();
    }

    int TakeCompleted() override {
        // Set before the base class completes the form, so that TakeAccepted leaves the figures
        // alone.
        accepting_ = true;
        // Prices not ticked are written too, with the values Init loaded; the utility is rounded
        // to two decimals.
        for (int n = 0; n < 3; ++n) {
            const std::string s = std::to_string(n + 1);
            INV.setValue("PRECIO" + s, rt::Value(level_[n].price));
            INV.setValue("UTILPRECIO" + s, rt::Value(level_[n].utility.round(2)));
        }
        return FormWindow::TakeCompleted();
    }

private:
    // The rate as a percentage, 0 for an exempt product whatever IMPPOR holds.
    Decimal Tax() const { return INV.EXENTO == 1 ? Decimal() : INV.IMPPOR.get(); }

    // A typed utility gives the price from the cost, rounded as the company
    // rounds, and the utility follows the rounded price (it may go negative).
    bool Derive(PriceLevel& l) {
        // Without a cost the typed utility cannot set a price: the price stays and, if it is not
        // 0, the utility is worked out from it again, replacing what was typed.
        if (cost_ > Decimal()) {
            // Above 99.99 price and utility are zeroed and false makes the caller clear the amount
            // with tax and return to the field; 99.99 itself is accepted.
            if (l.utility > Decimal::parse("99.99")) {
                l.price = l.utility = Decimal();
                return false;
            }
            // A utility of 0 means selling at cost, before rounding.
            l.price = l.utility.isZero() ? cost_ : priceFromUtility(cost_, l.utility, 0);
        }
        if (!l.price.isZero()) {
            // The price is rounded first, since the utility has to match the price that will be
            // stored.
            l.price = core::roundPrice(l.price, GLO.REDONDEO).round(2);
            l.utility = utilityFromPrice(cost_, l.price, UtilityRule::Plain);
        }
        return true;
    }

    std::array<PriceLevel, 3> level_{};
    std::array<int, 3> block_{}, price_{}, utility_{}, withTax_{};
    Decimal cost_;
    bool accepting_ = false;
};

}  // namespace

// INVENTML stays open for the whole run, which covers PriceForm when it is started from the list.
void Precios_Brw() {
    core::INVENTML.access().Open();
    PriceList().Run();
    core::INVENTML.access().Close();
}

void Cambiaprecio_Frm() { PriceForm().Run(); }

}  // namespace clinora::stock
