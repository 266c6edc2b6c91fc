// "Carga conteo inventario": the counted quantity of each product typed in
// place into the list.
#include <memory>
#include <optional>

#include "core/dictionary/files/departml.hpp"
#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/globals.hpp"
#include "core/products/support.hpp"
#include "core/shared/transaction.hpp"
#include "platform/rt/runtime_error.hpp"
#include "platform/ui/browse.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/message.hpp"
#include "stock/counts/counts.hpp"
#include "stock/module.hpp"
#include "stock/products/search_panel.hpp"
#include "stock/serials/serial_files.hpp"

namespace clinora::stock {

using core::GLO;
using core::INV;
namespace key = ui::key;
namespace level = ui::level;

// The arguments are read after the INV buffer has been cleared, so they must not refer to that
// buffer; CountWindow passes copies of its own.
int storeCount(const std::string& product, const rt::Decimal& count) {
    return core::withinTransaction({&core::INVENTML.file()}, [&] {
        data::RecordFile& f = core::INVENTML.file();
        f.buffer().clear();
        INV.CODPRO = product;
        // Leaves with the error before anything is written, so a product that is gone is not put
        // back.
        if (int rc = f.get(INV.KEYINV01)) return rc;
        // Only this field differs from the record just read, so put writes the others back as they
        // were found inside the transaction.
        INV.CONTEO1 = rt::Value(count);
        return f.put();
    });
}

namespace {

class CountWindow : public ui::BrowseWindow {
public:
    CountWindow() : BrowseWindow("InventarioConteo1_Brw") {
        using F = core::INVENTML_Record::F;
        ui::Window& w = window;
        w.props().title = "Carga conteo inventario";
        w.props().rect = {0, 0, 560, 380};
        const int sheet = w.sheet("?CurrentTab");
        struct Tab {
            const char* caption;
            int key;
            int field;
            const char* picture;
            const char* tip;
        };
        // A tab, its sort order and its locator share one index into these rows, and the later
        // loop that adds the locators relies on it: row 0 pairs KEYINV01 with ?Tab:1 and
        // ?Locator:1.
        const Tab tabs[] = {
            {"&1) Por código", INV.KEYINV01, F::CODPRO, "@s15", "Indique el código del producto"},
            {"&2) Por descripcion", INV.KEYINV02, F::DESCRIP1, "@s40", "Ingrese la descripción 1 del producto"},
            {"&3) Por referencia", INV.KEYINV05, F::CODREF, "@s25", "Indique el código del producto"}};
        std::vector<int> locators;
        for (int i = 0; i < 3; ++i) {
            const int tab = w.tab("?Tab:" + std::to_string(i + 1), tabs[i].caption, sheet);
            w.prompt("?Prompt:Buscar" + std::to_string(i + 1), "&Buscar:", tab);
            locators.push_back(w.entry("?Locator:" + std::to_string(i + 1), tabs[i].picture, tab)
                                   .use(ui::bindField(INV, tabs[i].field))
                                   .tip(tabs[i].tip));
            tabs_.push_back(tab);
        }
        list_ = w.list("?Browse:1").tip("Lista de registros").alert(key::ctrl(key::ENTER));
        brw_ = std::make_unique<ui::BrowseClass>(*this, list_, core::INVENTML.access(), &core::INVENTML.relate());
        const std::string picture = core::products::quantityPicture();
        brw_->AddField(INV, F::CODPRO, "Código", "@s15")
            .AddField(INV, F::DESCRIP1, "Descripción", "@s60")
            .AddField(INV, F::CONTEO1, "Conteo 1", picture)
            .AddField(INV, F::CODREF, "Referencia", "@s25");
        brw_->AddHidden(INV, F::TIPINV);
        brw_->StyleRow = [] {
            // A service comes before a composite product: TIPINV 1 shows "Servicio.ico" whatever
            // PROCOMPUESTO holds, and a row that is neither has no icon.
            return ui::RowStyle{INV.TIPINV == 1 ? "Servicio.ico" : INV.PROCOMPUESTO == 1 ? "Producto.ico" : ""};
        };
        brw_->SetColumnTip(1, "Producto Compuesto");  // on the cells that carry the icon
        for (int i = 0; i < 3; ++i)
            brw_->AddLocator(brw_->AddSortOrder(tabs[i].key, tabs_[i]), ui::LocatorKind::Entry, locators[i]);
        panel_.emplace(*this, *brw_, true);
        // The entry works on typed_, not on INV.CONTEO1, so reading another record into the buffer
        // does not change what is being typed, and Esc can drop it. Up, Down and Esc are alerted
        // so that TakeAlertKey gets them.
        count_ = w.entry("?INV:CONTEO1", picture).use(typed_).hidden().alert(key::UP).alert(key::DOWN).alert(key::ESC);
        change_ = w.button("?Change", "&Modificar");
        CloseControl = w.button("?Close", "&Salir");
        SharedKeys = core::products::kCalculatorKeys;
        SortSettings = &stockmod().ownSettings();
    }

    int Init() override {
        GLO.SELINFO = "C";
        GLO.TIPREG = 0;
        GLO.CAMPOINFO = "";
        // Tested before the base Init, so that without departments the window ends with Fatal
        // before the rest of its set-up. The records are counted only if the open succeeded.
        if (core::DEPARTML.access().Open() != data::Level::Benign || core::DEPARTML.file().records() == 0) {
            ui::Warn("No posee departamentos definidos, No se pueden crear productos.");
            return level::Fatal;
        }
        return BrowseWindow::Init();
    }

    int Kill() override {
        core::DEPARTML.access().Close();
        return BrowseWindow::Kill();
    }

    int TakeAccepted() override {
        // A result of 0 or more means the panel has dealt with the event; below 0 the window goes
        // on to look at it itself. TakeAlertKey asks the panel in the same way.
        if (const int rc = panel_->Accepted(Field()); rc >= 0) return rc;
        if (Field() == change_) return startEdit();
        // A failed store has already closed the entry, so endEdit is called here only after a
        // success.
        if (Field() == count_) {
            // Left for another control (a click), the focus goes on there.
            if (store()) endEdit(LeftBy() != 0);
            return level::Notify;
        }
        return BrowseWindow::TakeAccepted();
    }

    int TakeAlertKey() override {
        const int k = KeyCode();
        if (Field() == count_ && (k == key::ESC || k == key::UP || k == key::DOWN)) {
            if (k == key::ESC) return endEdit();
            // The key arrives while the entry is still being typed in, so the text is first
            // brought into typed_, from which store takes the count.
            Update();
            if (!store()) return level::Notify;
            endEdit();
            // Read after endEdit has refreshed the list. From row 4, Up goes on with row 3 and
            // Down with row 5.
            const int row = window.control(list_).selected;
            brw_->SelectRow(k == key::UP ? row - 1 : row + 1);
            return editRow();
        }
        // "&Modificar" is the window's, not the list's: Ctrl+Enter is taken here.
        if (Field() == list_ && (k == key::ENTER || k == key::ctrl(key::ENTER))) return startEdit();
        if (const int rc = panel_->AlertKey(Field(), KeyCode()); rc >= 0) return rc;
        return BrowseWindow::TakeAlertKey();
    }

    int TakeSelected() override {
        if (Field() == list_) panel_->ListSelected();
        return BrowseWindow::TakeSelected();
    }

    int TakeEvent() override {
        // A double click on a row opens its count, as "&Modificar" does,
        // once the list has taken the row clicked.
        if (Event() == ui::event::NewSelection && Field() == list_ && KeyCode() == key::MOUSE_LEFT2) {
            BrowseWindow::TakeEvent();
            return startEdit();
        }
        return BrowseWindow::TakeEvent();
    }

private:
    int startEdit() {
        // When no row can be read into the buffer, nothing opens.
        if (!brw_->UpdateBuffer(true)) return level::Notify;
        if (INV.TIPINV == 1) {
            ui::Warn("El registro seleccionado es un servicio. No puede ser modificado a través de este proceso");
            Select(list_);
            return level::Notify;
        }
        return editRow();
    }

    // The highlighted row's count opened (the row reached with Up or Down too).
    int editRow() {
        if (!brw_->UpdateBuffer(true)) return level::Notify;
        // The code and the count are copied out of the buffer, because storeCount clears and
        // refills INV. The later store then goes to the product whose entry was opened, whatever
        // record the buffer holds by that time.
        product_ = clipped(INV.CODPRO.get());
        typed_ = INV.CONTEO1.get();
        window.unhide(count_);
        window.setTouched(count_);
        Reset(true);
        Select(count_);
        return level::Notify;
    }

    bool store() {
        if (int rc = storeCount(product_, typed_); rc != 0) {
            ui::ShowError("Modificando conteo del producto " + product_ + ". Error: " + rt::errorText());
            endEdit();
            return false;
        }
        return true;
    }

    int endEdit(bool backToList = true) {
        window.hide(count_);
        // Reads the list again, so that a count just stored shows in its row.
        brw_->Refresh();
        if (backToList) Select(list_);
        return level::Notify;
    }

    std::vector<int> tabs_;
    int list_ = 0, count_ = 0, change_ = 0;
    std::unique_ptr<ui::BrowseClass> brw_;
    // Optional because it is built from *brw_, which exists only once the constructor's body has
    // made it. Declared after brw_, it is also destroyed before it.
    std::optional<SearchPanel> panel_;
    rt::Decimal typed_;
    std::string product_;
};

}  // namespace

void InventarioConteo1_Brw() {
    stockmod().ownWindow("InventarioConteo1_Brw");
    core::INVENTML.access().Open();
    {
        // The inner block destroys the window, with its browse and panel, before the file they
        // work on is closed.
        CountWindow w;
        w.Run();
    }
    core::INVENTML.access().Close();
}

}  // namespace clinora::stock
