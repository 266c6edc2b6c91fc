// The stock of the line's product in the five warehouses, and the choice of
// the warehouse the line is taken from.
#include <array>
#include <string>

#include "core/dictionary/files/almacen.hpp"
#include "core/dictionary/files/detmovml.hpp"
#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/globals.hpp"
#include "platform/rt/picture.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/window_manager.hpp"
#include "sales/linewin/linewin.hpp"
#include "sales/linewin/shown.hpp"

namespace clinora::sales {

using core::ADE;
using core::ALM1;
using core::DCT;
using core::DET;
using core::GLO;
using core::INV;
using core::PAR;
namespace key = ui::key;
namespace level = ui::level;

// Matches the code against "01" to "05" and reads the field at the same position: "03" matches at
// i = 2 and gives EXISTENCIA3. The first field has no number in its name, hence the table. The
// figure comes from the INV buffer, so the product must be loaded first. A code such as "3" or an
// empty one gives zero with three places.
rt::Decimal warehouseStock(std::string_view code) {
    static const char* fields[] = {"EXISTENCIA", "EXISTENCIA2", "EXISTENCIA3", "EXISTENCIA4", "EXISTENCIA5"};
    const std::string c(rt::clip(code));
    for (int i = 0; i < 5; ++i) {
        if (c == "0" + std::to_string(i + 1)) return INV.value(INV.def().fieldNumber(fields[i])).toDecimal();
    }
    return rt::Decimal::fromRaw(0, 3);
}

std::string quantityPicture() {
    // The mask is accepted when it starts with '@' and has something after it; a lone "@" or a
    // blank field falls back to the default. It reads the PAR buffer as it stands.
    std::string p(rt::clip(PAR.MASKDECCANT.get()));
    return p.size() > 1 && p.front() == '@' ? p : "@n-12.2";
}

namespace {

constexpr int kWarehouses = 5;
// Colours are written blue, green, red from the high byte down, so 0x0000FF is red and 0x800000 a
// dark blue.
constexpr std::int32_t kRed = 0x0000FF, kNavy = 0x800000, kBlack = 0x000000;

// A quantity as the list shows it: the picture's text without its padding.
std::string cell(const rt::Decimal& v, const std::string& picture) {
    // The picture pads to a fixed width. Leading blanks are cut, and a text of nothing but blanks
    // becomes empty.
    const std::string t = rt::formatNumber(v, picture);
    const std::size_t at = t.find_first_not_of(' ');
    return at == std::string::npos ? std::string() : t.substr(at);
}

// Turns a row index from 0 to 4 into its warehouse code: 0 gives "01" and 4 gives "05".
std::string codeOf(int i) { return "0" + std::to_string(i + 1); }

// The quantity on the lines of one transaction type for the product.
rt::Decimal onLines(const char* type, const std::string& product) {
    // Reads through the alias file and its ADE buffer, so that the line being keyed in DET is not
    // overwritten by the search.
    data::RecordFile& f = core::DETALIAS.file();
    rt::Decimal sum = rt::Decimal::fromRaw(0, 3);
    f.buffer().clear();
    ADE.TIPTRAN = type;
    ADE.CODPRO = product;
    // The range covers the first two parts of the key, type and product. If it cannot be set, the
    // sum is zero; the loop also ends as soon as a record of another type or product turns up.
    if (f.setKeyRange(ADE.KEYDET04, 2) != 0) return sum;
    while (f.next() == 0 && ADE.TIPTRAN.get() == type && ADE.CODPRO.get() == product) sum = sum + ADE.CANTIDAD.get();
    return sum;
}

using linewin::shown;

class Availability : public ui::WindowManager {
public:
    // Rows, totals and pending orders are worked out once, while the window is built. A later
    // choice of warehouse changes just the marked row, its balance and the shortage message.
    Availability(bool customers, const std::string& warehouse) : WindowManager("Existencia"), chosen_(warehouse) {
        ui::Window& w = window;
        w.props().title = "Informacion existencias";
        w.props().rect = {0, 0, 330, 230};
        qty_ = quantityPicture();
        const bool mayChange = DCT.CAMBIARDEPOSITO == 1;
        for (int i = 0; i < kWarehouses; ++i) {
            Row& r = rows_[i];
            r.code = codeOf(i);
            ALM1.CODIGO = r.code;
            const bool known = core::ALIASALMACEN.access().TryFetch(ALM1.KEYALM01) == data::Level::Benign;
            r.name = known ? std::string(ALM1.NOMBRE.get()) : "Desconocido";
            // A warehouse without a record is listed as unknown with zero stock. The total further
            // down still adds the product's own figure for it, so the total can exceed the sum of
            // the column.
            r.shownStock = known ? warehouseStock(r.code) : rt::Decimal::fromRaw(0, 3);
            r.place = INV.text(INV.def().fieldNumber("UBICACION" + std::to_string(i + 1)));
        }
        list_ = w.list("?Almacenes")
                    .columns({"Almacen", "Nombre", "Existencias", "Saldo", "Ubicación"})
                    .tip("Existencias del producto por almacén");
        w.control(list_).columnPictures = {"@s2", "@s30", qty_, qty_, "@s20"};  // the quantities at the right
        for (int i = 0; i < kWarehouses; ++i)
            rows_[i].button = w.button("?Almacen:" + std::to_string(i + 1), rows_[i].code)
                                  .hidden(!mayChange)
                                  .tip("Tomar el producto de este almacén");
        w.prompt("?Prompt:SALANT", "Existencia Total:");
        w.string("?LOC:SALANT").picture(qty_).use(shown([this] { return total_.toString(); }));
        w.prompt("?Prompt:ESTATRAN", "Cantidad esta transacción:");
        w.string("?LOC:ESTATRAN").picture(qty_).use(shown([] { return DET.CANTIDAD.get().toString(); }));
        w.prompt("?Prompt:TOTSALDO", "Saldo Total:");
        w.string("?LOC:TOTSALDO").picture(qty_).use(shown([this] { return totalBalance_.toString(); }));
        w.prompt("?Prompt:PEDIDOCLI", "Cantidad pedida por clientes :");
        w.string("?LOC:PEDIDOCLI").picture(qty_).use(shown([this] { return customers_.toString(); }));
        w.prompt("?Prompt:PEDIDOPRO", "Cantidad pedida a Proveedores :");
        w.string("?LOC:PEDIDOPRO").picture(qty_).use(shown([this] { return suppliers_.toString(); }));
        w.string("?LOC:DESCRIP").picture("@s50").use(shown([this] { return message(); }));
        OkControl = w.button("?OK", "&Aceptar").isDefault();
        if (mayChange) {
            // The shortcut keys are alerted only when the warehouse may be changed, in line with
            // the hidden buttons and the test in TakeAlertKey().
            for (int k : {key::F1, key::F2, key::F3, key::F4, key::F5, key::F12}) w.alert(k);
            w.ref(list_).alert(key::UP).alert(key::DOWN);
        }

        total_ = rt::Decimal::fromRaw(0, 3);
        for (int i = 0; i < kWarehouses; ++i) total_ = total_ + warehouseStock(codeOf(i));
        // A customer's line takes its quantity out and another line brings it in. With a total of
        // 20 and a quantity of 5, the balance is 15 or 25.
        totalBalance_ = customers ? total_ - DET.CANTIDAD.get() : total_ + DET.CANTIDAD.get();
        const std::string product = DET.CODPRO.get();
        customers_ = onLines("PEDxCLI", product);
        suppliers_ = onLines("PED", product);
    }

    int Init() override {
        int rc = WindowManager::Init();
        if (rc != level::Benign) return rc;
        // Marks the warehouse handed in. A code outside "01" to "05" leaves no row marked and is
        // still returned unchanged if the user chooses none.
        evaluate(chosen_);
        Select(list_);
        return rc;
    }

    int TakeNewSelection() override {
        if (Field() == list_) {
            // The list counts its rows from 1, while rows_ counts from 0.
            const int row = window.control(list_).selected;
            if (DCT.CAMBIARDEPOSITO == 1 && row >= 1 && row <= kWarehouses)
                choose(row - 1);
            else
                show();  // the highlight stays on the line's warehouse
            return level::Notify;
        }
        return WindowManager::TakeNewSelection();
    }

    int TakeAccepted() override {
        for (int i = 0; i < kWarehouses; ++i) {
            if (Field() == rows_[i].button) {
                choose(i);
                return level::Notify;
            }
        }
        if (Field() == OkControl) {
            // The choice is already in chosen_, so accepting has nothing left to store.
            PostClose();
            return level::Notify;
        }
        return WindowManager::TakeAccepted();
    }

    const std::string& chosen() const { return chosen_; }

    int TakeAlertKey() override {
        const int k = KeyCode();
        if (DCT.CAMBIARDEPOSITO == 1) {
            // F12 and F1 both take the first warehouse. F2 to F5 give 1 to 4 by subtraction, which
            // relies on their key codes being consecutive.
            if (k == key::F12 || k == key::F1) return chooseByKey(0);
            if (k >= key::F2 && k <= key::F5) return chooseByKey(k - key::F2 + 1);
            // Up and Down go round: past the fifth warehouse is the first again.
            if (Field() == list_ && (k == key::UP || k == key::DOWN) && selected_ >= 0)
                return chooseByKey((selected_ + (k == key::UP ? kWarehouses - 1 : 1)) % kWarehouses);
        }
        return WindowManager::TakeAlertKey();
    }

private:
    struct Row {
        std::string code, name, place;
        rt::Decimal shownStock;
        int button = 0;
    };

    int chooseByKey(int i) {
        choose(i);
        Select(list_);
        return level::Notify;
    }
    void choose(int i) {
        chosen_ = rows_[i].code;
        evaluate(rows_[i].code);
    }

    // The chosen warehouse: short or not, its balance, its row marked.
    void evaluate(const std::string& code) {
        // A code that matches no row changes nothing: the earlier mark and balance stay.
        int at = -1;
        for (int i = 0; i < kWarehouses; ++i)
            if (rows_[i].code == rt::clip(code)) at = i;
        if (at < 0) return;
        selected_ = at;
        // The product's own figure, even where the warehouse record is missing.
        const rt::Decimal stock = warehouseStock(rows_[at].code);
        // With 3 in stock and a quantity of 5, the line is short, the balance is -2 and the row
        // turns red. An exact match is not short.
        short_ = DET.CANTIDAD.get() > stock;
        balance_ = stock - DET.CANTIDAD.get();
        show();
    }

    // Rebuilds the whole list, since a new choice moves both the balance and the colour from one
    // row to another. The selection is set again after the rows are replaced.
    void show() {
        std::vector<std::vector<std::string>> rows;
        std::vector<ui::RowStyle> styles;
        for (int i = 0; i < kWarehouses; ++i) {
            const Row& r = rows_[i];
            const std::string balance = i == selected_ ? cell(balance_, qty_) : "";
            rows.push_back({r.code, r.name, cell(r.shownStock, qty_), balance, r.place});
            ui::RowStyle st;
            st.fontColor = i != selected_ ? kBlack : short_ ? kRed : kNavy;
            styles.push_back(st);
        }
        window.setRows(list_, std::move(rows));
        window.control(list_).rowStyles = std::move(styles);
        if (selected_ >= 0) window.setSelected(list_, selected_ + 1);
        Reset(true);
    }

    std::string message() const { return short_ ? "Existencia disponible menor a la transacción" : ""; }

    // Returned to the caller through chosen() however the window is closed; there is no separate
    // cancel that restores the first value.
    std::string chosen_;  // the line's warehouse, as handed or as chosen
    std::array<Row, kWarehouses> rows_;
    std::string qty_;
    int list_ = 0;
    int selected_ = -1;
    bool short_ = false;
    rt::Decimal balance_, total_, totalBalance_, customers_, suppliers_;
};

}  // namespace

// The global is both input and output, so it keeps its code when no other warehouse is chosen.
void Existencia() { GLO.CODALMNEW = ExistenciaFor(GLO.TIPREG == 1, GLO.CODALMNEW.str()); }

std::string ExistenciaFor(bool customers, const std::string& warehouse) {
    core::ALIASALMACEN.access().Open();
    core::DETALIAS.access().Open();
    core::PARAMEML.access().Open();
    std::string chosen;
    {
        Availability w(customers, warehouse);
        w.Run();
        // Copied inside the block because chosen() returns a reference to a member that goes away
        // with the window. The files are closed after that, in reverse order.
        chosen = w.chosen();
    }
    core::PARAMEML.access().Close();
    core::DETALIAS.access().Close();
    core::ALIASALMACEN.access().Close();
    return chosen;
}

}  // namespace clinora::sales
