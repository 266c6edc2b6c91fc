// "Datos de importación": the cost build-up of an imported product in two
// currencies side by side, each with its own exchange factor, and the sale
// prices that follow from the final costs. Works on the line buffer only.
// Also the purchase line's extended description windows.
#include <array>
#include <string>

#include "core/dictionary/files/detmovml.hpp"
#include "core/dictionary/files/inventim.hpp"
#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/globals.hpp"
#include "core/forms/description/description.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/message.hpp"
#include "platform/ui/window_manager.hpp"
#include "purchases/entry/entry.hpp"
#include "purchases/globals.hpp"
#include "stock/products/pricing.hpp"

namespace clinora::purchases {

using core::DET;
using core::GLO;
using core::IMP;
using core::INV;
namespace key = ui::key;
namespace level = ui::level;
using rt::Decimal;

namespace {

// The cost rows, top to bottom; CIF and the final cost are sums.
enum Row { Factor, Fob, Freight, Insurance, Cif, Duty, Nationalisation, Customs, Commissions, Expenses, Other, Final };
// Holds only while Final is the last enumerator: Final is 11, so there are 12 rows.
constexpr int kRows = Final + 1;
// Indexed by Row, as is kCaptions: a row added to the enum needs its entry at the same position in
// both tables. These are field name stems, completed by field() with the column number.
const char* const kNames[kRows] = {"FACCAM",   "VALFOB",   "COSTOFLE", "COSTOSEG", "VALORCIF", "COSTOARA",
                                   "COSTONAC", "COSTOADU", "PAGOCOM",  "GASTOADU", "OTROGAS",  "COSTOFIN"};
const char* const kCaptions[kRows] = {
    "Factor de Cambio:",   "Valor F.O.B.:",     "Costo de Flete:",        "Costo de Seguro:",
    "Valor C.I.F.:",       "Costo Arancel:",    "Costo Nacionalización:", "Costo Aduana:",
    "Pago de Comisiones:", "Gastos Aduanales:", "Otros Gastos:",          "Costo Final:"};

// Column 1 is the local currency and column 2 the foreign one, so the local final cost is
// COSTOFIN1 and the foreign one COSTOFIN2.
std::string field(Row r, int column) { return std::string(kNames[r]) + std::to_string(column); }
Decimal get(Row r, int column) { return DET.value(field(r, column)).toDecimal(); }
// Rounds to two decimals on every store, so later sums and conversions start from the rounded
// amounts.
void set(Row r, int column, const Decimal& v) { DET.setValue(field(r, column), rt::Value(v.round(2))); }
Decimal getText(const std::string& name) { return DET.value(name).toDecimal(); }
void setText(const std::string& name, const Decimal& v) { DET.setValue(name, rt::Value(v.round(2))); }

// `value` of column `from` in the other column; a zero factor converts to 0.
Decimal convert(const Decimal& value, int from) {
    // 3 - from names the opposite column: 1 gives 2 and 2 gives 1. With a local factor of 36.50
    // and a foreign one of 1.00, 365.00 local becomes 365.00 * 1.00 / 36.50 = 10.00 foreign, and
    // 10.00 foreign becomes 365.00 local.
    const Decimal mine = get(Factor, from), other = get(Factor, 3 - from);
    if (mine.isZero()) return {};
    return (value * other / mine).round(2);
}

// Takes an index from 0 while the fields count from 1: presetMargin(0) reads UTILPRECIO1.
Decimal presetMargin(int i) { return INV.value("UTILPRECIO" + std::to_string(i + 1)).toDecimal(); }

// The entries are bound to DET: itself, which is also where recompute() reads its input and writes
// its results. Accepting a field or pressing Down therefore runs the same sequence: Update,
// recompute, Reset to show what was derived, then focus to the next field of order_.
class ImportData : public ui::WindowManager {
public:
    // NOLINTNEXTLINE(readability-function-size): the window's declaration, its cost and price tables
    ImportData() : WindowManager("DatosImportacion") {
        ui::Window& w = window;
        w.props().title = "Datos de importación";
        // Two tables laid out on a grid: the costs in both currencies, the prices of both.
        constexpr int kCaption = 10, kColumn = 110, kStep = 14;
        const int costs = w.group("?GRUPOCOSTOS", "Costos").id();
        w.string("?GLO:MONEDA", costs).use(currency_).hint(kColumn, 4);
        w.string("?LOC:MONEDAEXTRANJERA", costs).text("Moneda Extranjera").hint(2 * kColumn, 4);
        // Runs one turn past the last cost row to place the form number beneath the costs. That
        // turn must leave the loop before the code below, since entry_ and kCaptions have no
        // element at kRows.
        for (int r = 0; r <= kRows; ++r) {
            const int y = 4 + (r + 1) * kStep;
            if (r == kRows) {
                w.prompt("?Prompt:NUMPLANILLA", "Nro. de Planilla:", costs).hint(kCaption, y);
                form_ = w.entry("?DET:NUMPLANILLA", "@s30", costs)
                            .use(ui::bindField(DET, DET.def().fieldNumber("NUMPLANILLA")))
                            .alert(key::UP)
                            .alert(key::DOWN)
                            .alert(key::ESC)
                            .hint(kColumn, y)
                            .id();
                break;
            }
            w.prompt("?Prompt:" + field(Row(r), 1), kCaptions[r], costs).hint(kCaption, y);
            for (int c = 1; c <= 2; ++c)
                entry_[c - 1][r] = w.entry("?DET:" + field(Row(r), c), r == Factor ? "@n7.2" : "@n18.2", costs)
                                       .use(ui::bindField(DET, DET.def().fieldNumber(field(Row(r), c))))
                                       .alert(key::UP)
                                       .alert(key::DOWN)
                                       .alert(key::ESC)
                                       .hint(c * kColumn, y)
                                       .id();
        }
        const int prices = w.group("?GRUPOPRECIOS", "Precios").id();
        const std::string titles[3] = {GLO.TITPRECIO1.str(), GLO.TITPRECIO2.str(), GLO.TITPRECIO3.str()};
        for (int i = 0; i < 3; ++i) {
            // A blank title falls back to its number, for example "Precio 2" for the second price.
            const std::string t(rt::clip(titles[i]));
            w.string("?LOC:TITULO" + std::to_string(i + 1), prices)
                .text(t.empty() ? "Precio " + std::to_string(i + 1) : t)
                .hint((i + 1) * kColumn, 4);
        }
        // Shared by the three lambdas below: caption() moves it down one step, and shown() or
        // row() then places its three columns at that height. Each caption therefore has to be
        // called before its row.
        int y = 4;
        auto caption = [&](const std::string& name, const std::string& text) {
            y += kStep;
            w.prompt(name, text, prices).hint(kCaption, y);
        };
        auto shown = [&](const char* prefix, const char* picture, Decimal* values) {
            for (int i = 0; i < 3; ++i)
                w.string(std::string("?") + prefix + std::to_string(i + 1), prices)
                    .picture(picture)
                    .use(values[i])
                    .hint((i + 1) * kColumn, y);
        };
        // Keeps the three control ids, which recompute() compares with the accepted field and
        // order_ uses for the focus.
        auto row = [&](const char* prefix, const char* picture, std::array<int, 3>& ids) {
            for (int i = 0; i < 3; ++i) {
                const std::string name = std::string(prefix) + std::to_string(i + 1);
                ids[size_t(i)] = w.entry("?DET:" + name, picture, prices)
                                     .use(ui::bindField(DET, DET.def().fieldNumber(name)))
                                     .alert(key::UP)
                                     .alert(key::DOWN)
                                     .alert(key::ESC)
                                     .hint((i + 1) * kColumn, y)
                                     .id();
            }
        };
        caption("?Prompt:ANTERIOR", "Anterior, en moneda local:");
        shown("INV:PRECIO", "@n15.2", before_);
        caption("?Prompt:ANTERIOREXT", "Anterior, en moneda extranjera:");
        shown("IMP:PRECIO", "@n15.2", beforeForeign_);
        caption("?Prompt:PRECIOE", "Precio Referencial en Moneda Extranjera:");
        row("PRECIOE", "@n18.2", foreign_);
        caption("?Prompt:PRECIO", "Precio al nuevo costo:");
        row("PRECIO", "@n18.2", local_);
        caption("?Prompt:UTILPRECIO", "Nueva Utilidad:");
        row("UTILPRECIO", "@n-9.2", margin_);
        caption("?Prompt:PRESTABLECIDA", "Prestablecida:");
        shown("INV:UTILPRECIO", "@n-9.2", preset_);
        ok_ = w.button("?Aceptar", "&Aceptar").alert(key::UP).alert(key::ESC).id();
        cancel_ = w.button("?Cancelar", "&Cancelar").id();
        // Down the local column, down the foreign one (past the CIF rows), the form number, the prices.
        for (int c = 0; c < 2; ++c)
            for (int r = 0; r < kRows; ++r)
                if (r != Cif) order_.push_back(entry_[c][r]);
        // The form number follows both cost columns, so going back from it leads to the foreign
        // final cost.
        order_.push_back(form_);
        for (const auto* ids : {&foreign_, &local_, &margin_})
            for (int id : *ids) order_.push_back(id);
        order_.push_back(ok_);
    }

    // Starts the line again from the product: sale prices, margins, both final costs and the local
    // factor are overwritten in DET:. The rows from F.O.B. to other expenses stay as the line
    // brought them.
    int Init() override {
        int rc = WindowManager::Init();
        if (rc != level::Benign) return rc;
        currency_ = std::string(rt::clip(GLO.MONEDA.str()));
        data::RecordFile& im = core::INVENTIM.file();
        // True only when this call opened the file, so that a file already open is left open at
        // the end.
        const bool opened = !im.isOpen() && im.openOrCreate() == 0;
        im.buffer().clear();
        IMP.CODPRO = INV.CODPRO.get();
        // The failed read leaves the product code in the buffer, so it is cleared again; a product
        // without an import record then shows foreign prices of zero.
        if (!im.isOpen() || im.get(IMP.KEYIMP01) != 0) im.buffer().clear();
        for (int i = 0; i < 3; ++i) {
            const std::string n = std::to_string(i + 1);
            beforeForeign_[i] = IMP.value("PRECIO" + n).toDecimal();
            before_[i] = INV.value("PRECIO" + n).toDecimal();
            preset_[i] = presetMargin(i);
            setText("PRECIOE" + n, beforeForeign_[i]);
            setText("PRECIO" + n, before_[i]);
            setText("UTILPRECIO" + n, preset_[i]);
        }
        if (opened) im.close();
        set(Final, 1, INV.COSTOACT.get());
        set(Final, 2, INV.COSTOEXT.get());
        set(Factor, 1, INV.CAMBIOEXT.get());
        // A zero foreign factor would turn each conversion from the foreign column into 0.
        if (get(Factor, 2).isZero()) set(Factor, 2, Decimal(1));
        // Preset to the current cost, so BGLO.COSTOFINAL holds a value for this product even if
        // the window closes without Aceptar.
        BGLO.COSTOFINAL = INV.COSTOACT.get();
        for (int c = 0; c < 2; ++c) RegisterHistory(entry_[c][Final]);
        Reset(true);
        Select(entry_[0][Factor]);
        return rc;
    }

    int TakeSelected() override {
        const int f = Field();
        // No cost without the local factor: every conversion divides by it.
        if (get(Factor, 1).isZero() && f != entry_[0][Factor] && (isCost(f) || f == entry_[1][Factor] || f == form_)) {
            Select(entry_[0][Factor]);
            return level::Notify;
        }
        if (f == entry_[0][Final] || f == entry_[1][Final]) window.setTouched(f);
        return WindowManager::TakeSelected();
    }

    int TakeAccepted() override {
        const int f = Field();
        if (f == ok_) {
            // Aceptar needs the local factor and both final costs; if one of them is zero, the
            // window stays open and the focus returns to the local factor.
            if (!get(Factor, 1).isZero() && !get(Final, 1).isZero() && !get(Final, 2).isZero()) {
                BGLO.COSTOFINAL = get(Final, 1);
                return closeWindow();
            }
            return selectAndStop(entry_[0][Factor]);
        }
        if (f == cancel_) {
            BGLO.CANCELAR = 1;
            return closeWindow();
        }
        // recompute() reads DET:, so what was keyed has to be there first.
        Update();
        // A refusal has already placed the focus on the refused field; moving on to next(f) would
        // undo that.
        if (!recompute(f)) return level::Notify;
        Reset(true);
        return selectAndStop(next(f));
    }

    int TakeAlertKey() override {
        const int f = Field(), k = KeyCode();
        if (k == key::DOWN) {
            Update();
            if (!recompute(f)) return level::Notify;
            Reset(true);
            return selectAndStop(next(f));
        }
        if (k == key::UP || k == key::ESC) {
            // The local factor is the first field of the sequence, so going back from it cancels
            // the window.
            if (f == entry_[0][Factor]) {
                BGLO.CANCELAR = 1;
                return closeWindow();
            }
            if (f == entry_[1][Factor]) return closeWindow();
            // Going back from the first local price jumps to the first foreign price; previous()
            // would give the third one, which stands just before it in order_.
            if (f == local_[0]) return selectAndStop(foreign_[0]);
            return selectAndStop(previous(f));
        }
        return WindowManager::TakeAlertKey();
    }

private:
    // Leaves out both factors, which TakeSelected() tests by themselves.
    bool isCost(int f) const {
        for (int c = 0; c < 2; ++c)
            for (int r = Fob; r < kRows; ++r)
                if (entry_[c][r] == f) return true;
        return false;
    }
    int next(int f) const {
        // From either final cost the focus goes to the form number, so the foreign column is
        // skipped after the local one is finished. A control that is not in order_, such as the
        // CIF, keeps the focus.
        if (f == entry_[0][Final] || f == entry_[1][Final]) return form_;
        for (std::size_t i = 0; i + 1 < order_.size(); ++i)
            if (order_[i] == f) return order_[i + 1];
        return f;
    }
    int previous(int f) const {
        for (std::size_t i = 1; i < order_.size(); ++i)
            if (order_[i] == f) return order_[i - 1];
        return f;
    }
    int selectAndStop(int control) {
        Select(control);
        return level::Notify;
    }
    int closeWindow() {
        // Accepting and cancelling both end with this response; BGLO.CANCELAR is what marks a
        // cancellation.
        SetResponse(ui::RequestCompleted);
        PostClose();
        return level::Notify;
    }

    // Column `c`'s CIF and final cost from its rows.
    static void sums(int c, bool cif) {
        // With `cif` false the CIF stays as it is, which lets a keyed CIF stand without its
        // F.O.B., freight and insurance.
        if (cif) set(Cif, c, get(Fob, c) + get(Freight, c) + get(Insurance, c));
        Decimal final = get(Cif, c);
        // Relies on Duty to Other being contiguous in the enum. A CIF of 100.00 with a duty of
        // 10.00 and expenses of 5.00 gives a final cost of 115.00.
        for (int r = Duty; r <= Other; ++r) final = final + get(Row(r), c);
        set(Final, c, final);
    }
    static void convertRows(int from, std::initializer_list<int> rows) {
        for (int r : rows) set(Row(r), 3 - from, convert(get(Row(r), from), from));
    }
    // Works from the preset margins of INV:, so it replaces any sale price keyed before the cost
    // changed.
    static void pricesFromFinal() {
        for (int i = 0; i < 3; ++i) {
            const std::string n = std::to_string(i + 1);
            setText("PRECIO" + n, stock::priceFromUtility(get(Final, 1), presetMargin(i), GLO.REDONDEO));
            setText("PRECIOE" + n, stock::priceFromUtility(get(Final, 2), presetMargin(i), GLO.REDONDEO));
        }
    }

    // The rows that follow from the accepted field; false when it was refused.
    bool recompute(int f) {
        for (int c = 1; c <= 2; ++c) {
            const int other = 3 - c;
            auto is = [&](Row r) { return f == entry_[c - 1][r]; };
            if (is(Factor)) {
                // The foreign factor changes no amount by itself; it takes effect at the next
                // conversion.
                if (c == 2) return true;
                // The local column is the base here: its CIF and final cost are rebuilt from their
                // rows, replacing any keyed directly, and the whole foreign column is then
                // converted from it.
                sums(1, true);
                convertRows(1, {Fob, Freight, Insurance, Cif, Duty, Nationalisation, Customs, Commissions, Expenses,
                                Other, Final});
                pricesFromFinal();
                return true;
            }
            if (is(Fob) || is(Freight) || is(Insurance)) {
                convertRows(c, {Fob, Freight, Insurance});
                sums(c, true);
                // The other column's CIF and final cost are converted, not added up there, so they
                // can differ by cents from its own rows. With factors 3.00 and 1.00, three local
                // rows of 1.00 become 0.33 each, while the CIF of 3.00 becomes 1.00, not 0.99.
                convertRows(c, {Cif, Final});
                pricesFromFinal();
                return true;
            }
            if (is(Cif)) {
                // Adds the later costs to the CIF as keyed; accepting F.O.B., freight or insurance
                // afterwards computes it again.
                sums(c, false);
                convertRows(c, {Cif, Final});
                pricesFromFinal();
                return true;
            }
            for (int r = Duty; r <= Other; ++r)
                if (is(Row(r))) {
                    convertRows(c, {Fob, Freight, Insurance, Cif, Duty, Nationalisation, Customs, Commissions, Expenses,
                                    Other});
                    sums(c, false);
                    set(Final, other, convert(get(Final, c), c));
                    pricesFromFinal();
                    return true;
                }
            // A final cost keyed directly stands without changing its rows, until accepting one of
            // them or the local factor adds it up again.
            if (is(Final)) {
                set(Final, other, convert(get(Final, c), c));
                pricesFromFinal();
                return true;
            }
        }
        for (int i = 0; i < 3; ++i) {
            const std::string n = std::to_string(i + 1);
            if (f == local_[size_t(i)]) {
                // A keyed local price gives its margin, and a keyed margin gives the price below.
                // Both start from the local final cost.
                setText("UTILPRECIO" + n,
                        stock::utilityFromPrice(get(Final, 1), getText("PRECIO" + n), stock::UtilityRule::Plain));
                return true;
            }
            if (f == margin_[size_t(i)]) {
                const Decimal m = getText("UTILPRECIO" + n);
                // A margin of 100 or more has no price.
                if (m >= Decimal(100)) {
                    ui::Warn("El porcentaje de utilidad debe ser menor a 100.");
                    setText("UTILPRECIO" + n, presetMargin(i));
                    Reset(true);
                    Select(f);
                    return false;
                }
                setText("PRECIO" + n, stock::priceFromUtility(get(Final, 1), m, GLO.REDONDEO));
                // The local price has already changed at this point; the foreign one follows only
                // on a yes, and No is the default button.
                if (ui::Message("Desea aplicar la nueva utilidad al precio en moneda extranjera.", ui::TITLE_CONFIRM,
                                rt::Icon::Question, rt::BUTTON_YES | rt::BUTTON_NO, rt::BUTTON_NO) == rt::BUTTON_YES)
                    setText("PRECIOE" + n, stock::priceFromUtility(get(Final, 2), m, GLO.REDONDEO));
                return true;
            }
        }
        // Foreign prices and the form number end here: nothing is derived from them.
        return true;
    }

    std::string currency_;
    // The first index is the column less one, so entry_[0] belongs to the DET: fields ending in 1
    // and entry_[1] to those ending in 2.
    int entry_[2][kRows] = {};
    std::array<int, 3> foreign_{}, local_{}, margin_{};
    int form_ = 0, ok_ = 0, cancel_ = 0;
    // The path of the focus for next() and previous(). The CIF entries and Cancelar are not in it.
    std::vector<int> order_;
    Decimal before_[3], beforeForeign_[3], preset_[3];
};

}  // namespace

void DatosImportacion() {
    // The window object ends with this call; its results remain in DET: and BGLO.
    ImportData w;
    w.Run();
}

void DescripcionAmpliadaCompras() { core::editLineDescription("DescripcionAmpliadaCompras"); }
void VerAmpliadaCompras() { core::showLineDescription("VerAmpliadaCompras", false, false); }

}  // namespace clinora::purchases
