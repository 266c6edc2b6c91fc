// The adjustment windows of prices, taxes and commissions, and the product
// code change window: one window class, its controls chosen by kind.
#include "batch/batch.hpp"
#include "batch/passes.hpp"
#include "batch/windows_common.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/globals.hpp"
#include "core/products/support.hpp"
#include "core/shared/transaction.hpp"
#include "platform/ui/events.hpp"
#include "platform/ui/keys.hpp"
#include "platform/ui/message.hpp"
#include "stock/products/product_store.hpp"

namespace clinora::batch {

namespace {

// Collects the scope and values of a bulk change, asks for confirmation and passes them to the
// adjustment or code-change routine that does the work. One window class serves five kinds of
// adjustment: its constructor creates the controls a kind needs and leaves the other ids at 0, and
// the handlers use those ids to tell which parts apply. Edited values sit in members bound to the
// controls, except the category codes, which sit in the module-wide CodCat and are emptied by
// Init. Accepting checks the values, builds the request and reports a failed result. A second
// window, with its own checks, changes the code of one product.
enum class Kind { Prices, ServicePrices, Tax, ServiceTax, Commissions };

const Decimal kZeroRate{};

// Reads parameter record 1 and returns its IMPPOR. The rate keeps its initial zero when the read
// gives a non-zero result, so the caller sees zero, not an error.
Decimal companyRate() {
    Decimal rate{};
    (void)core::withinTransaction({&core::PARAMEML.file()}, [&] {  // a read: nothing to keep or undo
        core::PAR.clear();
        core::PAR.CONTROL = 1;
        if (core::PARAMEML.file().get(core::PAR.KEYPAR01) == 0) rate = core::PAR.IMPPOR.get();
        return 0;
    });
    return rate;
}

class AdjustWindow : public BatchWindow {
public:
    Kind kind;
    // A ticked all[i] means that category level does not restrict the products; act[i] says
    // whether price or commission level i is adjusted. Everything is ticked at first, which is why
    // the code entries start hidden.
    std::array<std::uint8_t, 3> all{1, 1, 1}, act{1, 1, 1};
    // Percentages for the price kinds, but amounts for commissions: accept() copies them into the
    // amount field of that request.
    std::array<Decimal, 3> percent{};
    std::string from, to, desFrom, desTo;
    // These hold the numeric values of the radios and checks. For type, 0 is all products, 1
    // national and 2 imported; base runs from 0 to 3, and 3 is offered for product prices only.
    std::uint8_t type = 0, base = 0, foreign = 0, byFactor = 0, exempt = 0;
    Decimal factor{}, priceWithTax{}, oldRate{}, newRate{};
    // Control ids (0 when the kind has none).
    std::array<int, 3> allBox{}, codeEntry{}, codeButton{}, actBox{}, percentEntry{}, percentGroup{};
    int fromEntry = 0, fromButton = 0, toEntry = 0, toButton = 0, typeOption = 0, foreignBox = 0, factorBox = 0,
        factorPrompt = 0, factorEntry = 0, baseOption = 0, pvpPrompt = 0, pvpEntry = 0, rateEntry = 0, ok = 0, quit = 0;

    // True for the kinds with a product range, three category levels and three price levels. The
    // product tax also has a category and a type, but just the first level, so it is tested for
    // separately.
    bool filters() const { return kind == Kind::Prices || kind == Kind::Commissions; }

    // NOLINTNEXTLINE(readability-function-size): the window's declaration
    AdjustWindow(const std::string& procedure, Kind k) : BatchWindow(procedure), kind(k) {
        SharedKeys = core::products::kCalculatorKeys;
        // Indexed by the enum value, so the order must follow Kind; the questions in accept()
        // depend on the same order.
        static const char* titles[] = {"Ajuste precios", "Ajuste precios servicios", "Ajuste impuesto",
                                       "Ajuste de impuesto servicio", "Ajustes de comisiones por monto"};
        window.props().title = titles[int(k)];
        // Three category levels for prices and commissions, one for the product tax and none for
        // the two service kinds. For the tax, allBox[1] and allBox[2] therefore stay 0.
        const int levels = filters() ? 3 : k == Kind::Tax ? 1 : 0;
        for (int i = 0; i < levels; ++i) {
            const std::string n = std::to_string(i + 1);
            allBox[i] = window.check("?LOC:NIV" + n, "").values("1", "0").use(all[i]);
            codeEntry[i] = window.entry("?GLO:CODCAT" + n + "D", "@s19").use(CodCat[i], 19).hidden();
            codeButton[i] = window.button("?BuscarCat" + n, "")
                                .image("buscar.ico")
                                .tip("Muestra ventana con los registros")
                                .hidden();
        }
        if (filters()) {
            window.prompt("?Prompt:PRODES", "Producto Desde:");
            fromEntry = window.entry("?LOC:PRODES", "@s15").use(from, 15);
            fromButton = window.button("?BuscarDesde", "").image("buscar.ico");
            window.string("?LOC:DES1").use(desFrom, 39);
            window.prompt("?Prompt:PROHAS", "Producto  Hasta:");
            toEntry = window.entry("?LOC:PROHAS", "@s15").use(to, 15);
            toButton = window.button("?BuscarHasta", "").image("buscar.ico");
            window.string("?LOC:DES2").use(desTo, 39);
        }
        if (filters() || k == Kind::Tax) {
            typeOption = window.option("?GLO:TIPOPRODUCTO", "Tipos de Productos:").use(type);
            window.radio("?GLO:TIPOPRODUCTO:0", "Todos", typeOption).value("0");
            window.radio("?GLO:TIPOPRODUCTO:1", "Nacionales", typeOption).value("1");
            window.radio("?GLO:TIPOPRODUCTO:2", "Importados", typeOption).value("2");
        }
        if (filters()) {
            window.prompt("?Prompt:Aplicar", "Aplicar a:");
            // Prices and commissions take the captions of their three checks from the same global
            // titles.
            const std::string* t[] = {&core::GLO.TITPRECIO1.str(), &core::GLO.TITPRECIO2.str(),
                                      &core::GLO.TITPRECIO3.str()};
            for (int i = 0; i < 3; ++i)
                actBox[i] = window.check("?LOC:ACT" + std::to_string(i + 1), *t[i]).values("1", "0").use(act[i]);
        }
        // These controls start hidden, since type starts at 0; showFactor() reveals them step by
        // step as the user picks imported products and ticks the checks.
        if (k == Kind::Prices) {
            foreignBox = window.check("?LOC:PRECIOREF", "¿Ajustar precio en moneda extranjera ?")
                             .values("1", "0")
                             .use(foreign)
                             .hidden();
            factorBox =
                window.check("?LOC:PORFACTOR", "¿Por factor de cambio?").values("1", "0").use(byFactor).hidden();
            factorPrompt = window.prompt("?Prompt:FACTOR", "Nuevo factor de cambio:").hidden();
            factorEntry = window.entry("?LOC:FACTOR", "@n8.2").use(factor).hidden();
        }
        if (k == Kind::Prices || k == Kind::ServicePrices) {
            baseOption = window.option("?LOC:BASE", "Base de Cálculo por").use(base);
            window.radio("?LOC:BASE:0", "Aumento/Disminución porcentual precio", baseOption).value("0");
            window.radio("?LOC:BASE:1", "Aumento/Disminución porcentual utilidad", baseOption).value("1");
            window
                .radio("?LOC:BASE:2",
                       k == Kind::Prices ? "Porcentaje de utilidad Fijo (base costo promedio)"
                                         : "Porcentaje de Utilidad Fijo (base costo)",
                       baseOption)
                .value("2");
            // The fixed price with tax exists for products alone, so a non-zero pvpEntry also
            // marks the product prices window in TakeAccepted.
            if (k == Kind::Prices) {
                const std::string tax = core::GLO.IDIMPUESTO.str();
                window.radio("?LOC:BASE:3", "Monto fijo según precio con " + tax, baseOption).value("3");
                pvpPrompt = window.prompt("?Prompt:PRECIOCONIVA", "PVP con " + tax).hidden();
                pvpEntry = window.entry("?LOC:PRECIOCONIVA", "@n13.2").use(priceWithTax).hidden();
            }
        }
        if (k != Kind::Tax && k != Kind::ServiceTax) {
            // A service has one price to adjust, and accept() passes on percent[0] alone; the
            // other kinds here have three levels.
            const int n = k == Kind::ServicePrices ? 1 : 3;
            for (int i = 0; i < n; ++i) {
                const std::string s = std::to_string(i + 1);
                percentGroup[i] = window.group("?Grupo" + s, "");
                // Commissions get the wider picture because their figures are amounts and not
                // percentages.
                percentEntry[i] =
                    window.entry("?LOC:POR" + s, k == Kind::Commissions ? "@n-17.2" : "@n-9.2", percentGroup[i])
                        .use(percent[i]);
            }
        }
        if (k == Kind::Tax || k == Kind::ServiceTax) {
            window.check("?LOC:EXENTO", k == Kind::Tax ? "¿ Aplicar a Exentos ?" : "¿ Aplicar a los exentos ?")
                .values("1", "0")
                .use(exempt);
            window.prompt("?Prompt:Actual", "% Impuesto actual:");
            window.string("?LOC:OLDIMPUESTO").picture("@n-7.2").use(oldRate);
            window.prompt("?Prompt:NEWIMP", "Nuevo " + std::string(core::GLO.IDIMPUESTO.str()));
            rateEntry = window.entry("?GLO:NEWIMP", "@n6.2").use(newRate).requiredMark();
        }
        ok = window.button("?Aceptar", "&Aceptar");
        quit = window.button("?Salir", "&Salir");
        CancelControl = quit;
        // Pairs are added even for controls this kind lacks, which leaves pairs of zeros in the
        // list. Whoever walks it must test the entry id first, as the loop below and the F2
        // handling do.
        for (int i = 0; i < 3; ++i) lookups.push_back({codeEntry[i], codeButton[i]});
        lookups.push_back({fromEntry, fromButton});
        lookups.push_back({toEntry, toButton});
        for (const auto& [entry, button] : lookups)
            if (entry) window.ref(entry).alert(ui::key::F2);
    }

    // Down and Up step a field on or back, past the look-up buttons and the
    // other choices of an option; back from the window's first field leaves.
    void SetAlerts() override {
        BatchWindow::SetAlerts();
        // Only keys alerted here or on a single control reach TakeAlertKey, so a new key handled
        // there has to be registered too.
        for (int k : {ui::key::DOWN, ui::key::UP, ui::key::ESC, ui::key::SHIFT_TAB}) window.alert(k);
        // Enter on a radio goes on to the next field, past the option's other radios.
        for (int id = 1; window.has(id); ++id)
            if (optionOf(id)) window.ref(id).alert(ui::key::ENTER);
    }
    // The order of the tests matters: F2 and the first field are dealt with before the general
    // moves, because Up and Shift+Tab leave the window from the first field but step back from the
    // others.
    int TakeAlertKey() override {
        const int k = KeyCode(), f = Field();
        if (k == ui::key::F2)
            for (const auto& [entry, button] : lookups)
                if (entry && f == entry) return window.press(button), ui::level::Notify;
        // For service prices the first two radios belong to the same option, so Up on the second
        // one also leaves the window and does not stop at the first.
        const bool first = f == firstField() || (kind == Kind::ServicePrices && k == ui::key::UP && f == secondField());
        if (first && k != ui::key::DOWN) return PostClose(), ui::level::Notify;
        if (k == ui::key::ESC) return PostClose(), ui::level::Notify;
        if (k == ui::key::SHIFT_TAB) return window.moveFocus(-1), ui::level::Notify;
        if (k == ui::key::ENTER && optionOf(f)) return step(+1), ui::level::Notify;
        // Up from the accept button of service prices goes straight to the first base, past the
        // percentage that lies between them.
        if (k == ui::key::UP && f == ok && kind == Kind::ServicePrices) return Select(firstField()), ui::level::Notify;
        if (k == ui::key::DOWN || k == ui::key::UP) return step(k == ui::key::DOWN ? +1 : -1), ui::level::Notify;
        return BatchWindow::TakeAlertKey();
    }

    int Init() override {
        // The codes are shared by the whole module and would otherwise carry the filter of an
        // earlier window into this one.
        for (std::string& c : CodCat) c.clear();
        core::GLO.TIPOPRODUCTO = 0;
        core::GLO.NEWIMP = kZeroRate;
        const std::string* names[] = {&core::DCT.NOMCAT1.str(), &core::DCT.NOMCAT2.str(), &core::DCT.NOMCAT3.str()};
        // The captions use the category names of the dictionary, and a level without a check is
        // passed over; the product tax sets just the first.
        for (int i = 0; i < 3; ++i)
            if (allBox[i]) window.setText(allBox[i], "¿Todos los registros de " + *names[i] + "?");
        // The current rate is loaded before the base class starts the window, and is shown for
        // comparison only: no request carries it.
        if (kind == Kind::Tax || kind == Kind::ServiceTax) oldRate = companyRate();
        return BatchWindow::Init();
    }

    // Sets which of the foreign price controls show, from type, foreign and byFactor. Other kinds
    // have no foreignBox and return at once, so their percentage groups are left as they are.
    void showFactor() {
        if (!foreignBox) return;
        window.setVisible(foreignBox, type == 2);
        window.setVisible(factorBox, type == 2 && foreign);
        // With type 2, foreign 1 and byFactor 1 the factor entry shows, and the base option and
        // all three percentages hide, since the factor replaces them. With type 1 it is false
        // whatever the two checks hold, and each percentage shows if its level is ticked.
        const bool f = type == 2 && foreign && byFactor;
        window.setVisible(factorPrompt, f);
        window.setVisible(factorEntry, f);
        window.setVisible(baseOption, !f);
        for (int i = 0; i < 3; ++i) window.setVisible(percentGroup[i], !f && act[i]);
    }

    // An unknown code opens its lookup; false when left there without a choice.
    bool checkCode(int lookup, std::string& code, int entry) {
        // An empty code passes, as it stands for no choice. A known code passes without opening
        // anything, because pick() is reached only when exists() fails.
        if (code.empty() || exists(lookup, code)) return true;
        if (pick(lookup, code)) return true;
        Select(entry);
        return false;
    }

    // Reacts to the control just accepted. Lookup numbers 1 to 3 are the category levels and 4 is
    // the products, so level i uses lookup i + 1.
    int TakeAccepted() override {
        const int f = Field();
        for (int i = 0; i < 3; ++i) {
            // Controls a kind lacks have id 0, so an f of 0 would match them all; the test on f
            // prevents that here and in the lines below.
            if (f && f == allBox[i]) {
                // Unticking the check reveals the code entry. Ticking it again hides the entry but
                // keeps the code typed, which filter() then ignores.
                window.setVisible(codeEntry[i], !all[i]);
                window.setVisible(codeButton[i], !all[i]);
            }
            if (f && f == codeEntry[i] && !checkCode(i + 1, CodCat[i], f)) return ui::level::Notify;
            if (f && f == codeButton[i]) pick(i + 1, CodCat[i]);
            if (f && f == actBox[i]) showFactor();
            if (f && f == percentEntry[i] && (kind == Kind::Prices || kind == Kind::ServicePrices)) {
                // Base 1 is bounded for both price kinds, base 0 for services only. A product
                // price with base 0 is not checked here and is held just by the picture of its
                // entry.
                const bool margin = base == 1 || (base == 0 && kind == Kind::ServicePrices);
                // A fixed margin may not be negative, while an increase or decrease may go down to
                // -99.99. So -5 is accepted with base 1, but with base 2 it is set to zero and the
                // focus goes back to the entry.
                const Decimal lo = base == 2 ? kZeroRate : Decimal::parse("-99.99");
                if ((margin || base == 2) && (percent[i] < lo || percent[i] > Decimal::parse("99.99"))) {
                    percent[i] = kZeroRate;
                    Select(f);
                    return ui::level::Notify;
                }
            }
        }
        if (f == fromEntry && fromEntry && !checkCode(4, from, f)) return ui::level::Notify;
        if (f == toEntry && toEntry && !checkCode(4, to, f)) return ui::level::Notify;
        if (f == fromButton && fromButton) pick(4, from);
        if (f == toButton && toButton) pick(4, to);
        // Both descriptions are read again after any accepted control, since a code can change by
        // typing or through its look-up button.
        if (fromEntry) {
            desFrom = productDescription(from);
            desTo = productDescription(to);
        }
        if (f == typeOption && typeOption) {
            // A new product type starts the foreign price choice afresh. byFactor keeps its value,
            // but has no effect on what shows until foreign is ticked again.
            foreign = 0;
            factor = kZeroRate;
            showFactor();
        }
        if ((f == foreignBox || f == factorBox) && f) showFactor();
        if (f == baseOption && pvpEntry) {
            window.setVisible(pvpPrompt, base == 3);
            window.setVisible(pvpEntry, base == 3);
            // Leaving base 3 drops the price typed for it, so a hidden amount does not travel with
            // the request.
            if (base != 3) priceWithTax = kZeroRate;
        }
        if (f == ok) return accept();
        return BatchWindow::TakeAccepted();
    }

    std::vector<std::pair<int, int>> lookups;  // a code entry and its look-up button

    // The first field: the first level check, else the exemption check (a
    // service's tax) or the first base (a service's prices).
    int firstField() const {
        if (allBox[0]) return allBox[0];
        if (kind == Kind::ServiceTax) return window.find("?LOC:EXENTO");
        return window.find("?LOC:BASE:0");
    }
    int secondField() const { return window.find("?LOC:BASE:1"); }
    // Gives the option a radio belongs to, or 0 for any other control or an id that does not
    // exist, so the result also serves as a yes or no.
    int optionOf(int id) const {
        return window.has(id) && window.control(id).type == ui::ControlType::Radio ? window.control(id).parent : 0;
    }
    // Stepping into an option puts the focus on its chosen radio, from
    // either side.
    void step(int dir) {
        const int f = window.focus(), option = optionOf(f);
        if (!option) {
            window.moveOn(dir);
        } else {
            // From a radio, one move may land on another radio of the same option, so it keeps
            // moving until the option is left. It also ends on coming back to the start, and the
            // limit of 16 moves bounds it in any case.
            for (int guard = 0; guard < 16; ++guard) {
                window.moveFocus(dir);
                const int n = window.focus();
                if (n == f || optionOf(n) != option) break;
            }
        }
        const int n = window.focus(), into = optionOf(n);
        if (!into || into == option) return;
        for (int d : {-1, +1})
            for (int r = n, guard = 0; optionOf(r) == into && guard < 16; r = window.nextFocusable(r, d), ++guard)
                if (window.control(r).value == window.control(into).value) return void(Select(r));
    }

    ProductFilter filter() const {
        ProductFilter pf;
        // A ticked level sends an empty code even if CodCat still holds one typed before the check
        // was ticked again.
        for (int i = 0; i < 3; ++i) pf.category[i] = all[i] ? std::string() : CodCat[i];
        pf.from = from;
        pf.to = to;
        pf.type = type;
        return pf;
    }

    // Tidies the values, checks them, asks, and runs the routine of the kind. Each refused check
    // puts the focus on the entry to fill in and leaves the window open.
    int accept() {
        core::GLO.TIPOPRODUCTO = type;
        // Must come before the factor check: a byFactor left at 1 after changing from imported to
        // national products would otherwise stop the user there, with the focus sent to a hidden
        // entry.
        if (kind == Kind::Prices && type != 2) foreign = byFactor = 0, factor = kZeroRate;
        if (kind == Kind::Prices && byFactor && factor == kZeroRate) {
            ui::Message("Debe indicar el factor de cambio.", ui::TITLE_WARNING, rt::Icon::Information);
            Select(factorEntry);
            return ui::level::Notify;
        }
        // Zero counts as not filled in, so a rate of zero cannot be set from this window.
        if ((kind == Kind::Tax || kind == Kind::ServiceTax) && newRate == kZeroRate) {
            ui::Message("No se ha indicado el nuevo impuesto.", ui::TITLE_WARNING, rt::Icon::Information);
            Select(rateEntry);
            return ui::level::Notify;
        }
        core::GLO.NEWIMP = newRate;
        static const char* questions[] = {"Desea Ud. actualizar los precios según lo indicado.",
                                          "Desea Ud. actualizar los precios según lo indicado.",
                                          "Desea Ud. actualizar el Impuesto.", "Desea Ud. actualizar el Impuesto.",
                                          "Desea Ud. actualizar las comisiones según lo indicado."};
        // No is the default button, so a careless Enter changes no records.
        if (ui::Message(questions[int(kind)], ui::TITLE_CONFIRM, rt::Icon::Exclamation, rt::BUTTON_YES | rt::BUTTON_NO,
                        rt::BUTTON_NO) == rt::BUTTON_YES) {
            Progress p;
            int rc = 0;
            switch (kind) {
            case Kind::Prices: {
                PriceAdjustment a;
                a.filter = filter();
                for (int i = 0; i < 3; ++i) a.levels[i] = act[i], a.percent[i] = percent[i];
                a.base = base;
                a.priceWithTax = priceWithTax;
                a.foreignByFactor = byFactor;
                a.factor = factor;
                rc = AdjustProductPrices(a, p);
                break;
            }
            case Kind::ServicePrices: rc = AdjustServicePrices(base, percent[0], p); break;
            // The product tax is filtered by the first category level and the type only, so it
            // passes them directly and has no use for filter().
            case Kind::Tax: rc = AdjustProductTax(all[0] ? std::string() : CodCat[0], type, exempt, newRate, p); break;
            case Kind::ServiceTax: rc = AdjustServiceTax(exempt, newRate, p); break;
            case Kind::Commissions: {
                CommissionAdjustment a;
                a.filter = filter();
                // Here the values of percent go out as amounts, one per level, next to the flag
                // that says whether the level takes part.
                for (int i = 0; i < 3; ++i) a.levels[i] = act[i], a.amount[i] = percent[i];
                rc = AdjustCommissions(a, p);
                break;
            }
            }
            reportFailure(rc);
        }
        // Also reached after No, when no adjustment was started, and after a failure has been
        // reported; only the refused checks above keep the window open.
        SetResponse(ui::RequestCompleted);
        return ui::level::Notify;
    }
};

// The product and its new code: every record that names the product takes
// the new code, in one transaction, or none does.
class CodeChangeWindow : public BatchWindow {
public:
    std::string from, to, description;
    int fromEntry, toEntry, button;
    CodeChangeWindow() : BatchWindow("Cambiarcodigoproducto", true) {
        window.props().title = "Cambio código producto";
        button = window.button("?Buscar", "").tip("Muestra ventana con los productos|disponibles");
        window.prompt("?Prompt:PRODES", "Producto a cambiar:");
        fromEntry = window.entry("?LOC:PRODES", "@s15")
                        .use(from, 15)
                        .required()
                        .alert(ui::key::F2)
                        .tip("Indique el código del producto, desde el cual|se hará el ajuste.");
        window.string("?LOC:DES1").use(description, 39);
        window.prompt("?Prompt:PROHAS", "Nuevo código:");
        toEntry = window.entry("?LOC:PROHAS", "@s15")
                      .use(to, 15)
                      .tip("Indique el código del producto, hasta el cual|se hará el ajuste.");
        // The checks and the change itself are in TakeCompleted; TakeAccepted looks after the old
        // code alone.
        OkControl = window.button("?Aceptar", "&Aceptar");
        CancelControl = window.button("?Salir", "&Salir");
    }
    int Init() override {
        const int rc = BatchWindow::Init();
        ui::setKeyAlias(ui::key::ESC, ui::key::SHIFT_TAB);
        return rc;
    }
    // F2 in the product presses its search button.
    int TakeAlertKey() override {
        if (Field() == fromEntry && KeyCode() == ui::key::F2) {
            window.press(button);
            return ui::level::Notify;
        }
        return BatchWindow::TakeAlertKey();
    }
    int TakeAccepted() override {
        if (Field() == button) pick(4, from);
        // The tests run from left to right, so the picker opens only for a code that is filled in
        // and unknown. Leaving it without a choice keeps the focus on the entry.
        if (Field() == fromEntry && !from.empty() && !exists(4, from) && !pick(4, from)) {
            Select(fromEntry);
            return ui::level::Notify;
        }
        return BatchWindow::TakeAccepted();
    }
    int TakeSelected() override {
        // By the time the focus reaches the new code, the old one has been typed or picked, so its
        // description can be shown.
        if (Field() == toEntry) description = productDescription(from);
        return BatchWindow::TakeSelected();
    }
    int TakeCompleted() override {
        // Gives the id of a required control still empty, or 0 when there is none.
        if (const int missing = window.incomplete()) {
            Select(missing);
            return ui::level::Notify;
        }
        // Returns the level along with showing the message, so a check can refuse and leave in one
        // statement.
        auto refuse = [this](const std::string& text, int field) {
            ui::Message(text, ui::TITLE_WARNING, rt::Icon::Exclamation);
            Select(field);
            return ui::level::Notify;
        };
        // A code typed and left without moving on has not been looked up yet.
        if (!exists(4, from) && !pick(4, from)) {
            Select(fromEntry);
            return ui::level::Notify;
        }
        // Trailing blanks are removed first, so a new code of blanks alone counts as empty in the
        // next check.
        const std::string code(rt::clip(from)), target(rt::clip(to));
        if (target.empty()) return refuse("No se indicó el nuevo código de producto.", toEntry);
        // This also refuses an unchanged code: the old one is known to exist at this point, so
        // changing "A1" to "A1" stops here.
        if (exists(4, target)) return refuse("El código indicado, ya existe, intentelo con otro.", toEntry);
        if (ui::Message("Esta seguro de cambiar el código de producto " + code + " por " + target, ui::TITLE_CONFIRM,
                        rt::Icon::Question, rt::BUTTON_YES | rt::BUTTON_NO, rt::BUTTON_NO) != rt::BUTTON_YES)
            return ui::level::Notify;
        Progress p;
        p.open("Um momento por favor, este proceso puede demorar...");
        const int rc = stock::changeProductCode(code, target);
        p.close();
        // After a failure the window stays open with both codes still in place, so the user can
        // try again or leave.
        if (reportFailure(rc)) return ui::level::Notify;
        SetResponse(ui::RequestCompleted);
        return ui::level::Benign;
    }
};

}  // namespace

// Each entry point builds its window as a temporary, so the values typed vanish when Run returns;
// what the window wrote to GLO and CodCat remains.
void AjustePrecios() { AdjustWindow("AjustePrecios", Kind::Prices).Run(); }
void AjustePreciosServicios() { AdjustWindow("AjustePreciosServicios", Kind::ServicePrices).Run(); }
void AjusteImpuesto() { AdjustWindow("AjusteImpuesto", Kind::Tax).Run(); }
void AjusteImpuestoServicios() { AdjustWindow("AjusteImpuestoServicios", Kind::ServiceTax).Run(); }
void Ajustecomisionespormonto() { AdjustWindow("Ajustecomisionespormonto", Kind::Commissions).Run(); }
void Cambiarcodigoproducto() { CodeChangeWindow().Run(); }

}  // namespace clinora::batch
