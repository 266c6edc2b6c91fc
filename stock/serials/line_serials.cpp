// The serials of one document line and the picker of the serials in stock:
// one list window whose rule on the warehouse's stock is chosen by the
// document (a charge brings new serials, a discharge or a transfer takes
// serials that stand in the warehouse).
#include <set>
#include <string>
#include <vector>

#include "core/dictionary/files/seriales.hpp"
#include "core/dictionary/files/tempdetseriales.hpp"
#include "core/dictionary/globals.hpp"
#include "core/forms/parties/counting_browse.hpp"
#include "platform/data/file_errors.hpp"
#include "platform/rt/runtime_error.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/browse.hpp"
#include "platform/ui/message.hpp"
#include "stock/movements/movements.hpp"
#include "stock/serials/serial_files.hpp"
#include "stock/serials/serials.hpp"

namespace clinora::stock {

using core::DCT;
using core::GLO;
using core::SER;
using core::TDE;
namespace key = ui::key;
namespace level = ui::level;

namespace {

// What one kind of document asks of its line's serials.
struct LineRule {
    const char* procedure;
    const char* title;
    StockRule stock;
    bool picker;                 // F2 and the button offer the serials in stock
    bool cap;                    // a new row past the line's quantity is refused
    const char* runTip;
    bool absentIsError;          // a serial not in stock is told as an error with the runtime's text
    void (*generator)();
    std::string (*warehouse)();
};

std::string documentWarehouse() { return clipped(MGLO.DEPOSITO.str()); }
std::string issuingWarehouse() { return clipped(GLO.CODALMENT.str()); }

class LineSerials : public core::parties::CountingBrowse {
public:
    explicit LineSerials(const LineRule& rule)
        : core::parties::CountingBrowse(rule.procedure),
          rule_(rule),
          list_(window.list("?Browse:1").tip("Lista de registros").alert(key::ESC).alert(key::SHIFT_TAB)
                    .alert(key::F2).alert(key::F3).alert(key::LEFT).alert(key::RIGHT)),
          brw_(*this, list_, core::TEMPDETSERIALES.access(), &core::TEMPDETSERIALES.relate()) {
        ui::Window& w = window;
        w.props().title = rule.title;
        using T = core::TEMPDETSERIALES_Record::F;
        brw_.AddField(TDE, T::SERIAL, "Seriales", "@s30")
            .AddField(TDE, T::CONTROL, "CONTROL", "@s19")
            .AddField(TDE, T::CODPRO, "CODIGO", "@s15")
            .AddField(TDE, T::FECHORA, "FECHORA", "@s20");
        const int order = brw_.AddSortOrder(rule.stock == StockRule::MustBeNew ? TDE.KEYTDE01 : TDE.KEYTDE03);
        brw_.AddRange(order, [] { return GLO.CONTROL.str(); });
        brw_.AddOrderFilter(order, [] { return ofLine(); });
        brw_.AddTotal(ui::TotalKind::Count, count_);
        serial_ = w.entry("?TDE:SERIAL", "@s30").use(typed_, 30).hidden()
                      .alert(key::ESC).alert(key::UP).alert(key::DOWN).alert(key::SHIFT_TAB);
        w.prompt("?Prompt:TOTALSERIALES", "Total:");
        w.string("?GLO:TOTALSERIALES").picture("@n8").use(count_);
        insert_ = w.button("?Insert", "&Agregar").tip("Agregar.");
        change_ = w.button("?Change", "&Modificar").tip("Modificar.");
        delete_ = w.button("?Delete", "&Borrar").tip("Borrar.");
        generate_ = w.button("?Generar", "&Generar").tip(rule.runTip);
        available_ = w.button("?Disponibles", "&Disponibles").tip("Muestra ventana con seriales disponibles.");
        CloseControl = w.button("?Close", "&Salir").tip("Salir de esta ventana.");
        w.props().rect = {0, 0, 320, 220};
        placeBeside(w, 14);
    }

    int Init() override {
        int rc = core::parties::CountingBrowse::Init();
        if (rc == level::Benign && !rule_.picker) window.hide(available_);
        return rc;
    }

    int TakeAccepted() override {
        const int f = Field();
        if (f == serial_) {
            complete();
            return level::Notify;
        }
        if (f == insert_ || f == change_) {
            startEdit(f == insert_);
            return level::Notify;
        }
        if (f == delete_) {
            if (brw_.UpdateBuffer(true) && core::TEMPDETSERIALES.file().get(TDE.KEYTDE03) == 0)
                core::TEMPDETSERIALES.file().erase();
            brw_.Refresh();
            Select(list_);
            return level::Notify;
        }
        if (f == generate_ || f == available_) {
            runChild(f == generate_ ? rule_.generator : SeleccionarSeriales);
            return level::Notify;
        }
        return BrowseWindow::TakeAccepted();
    }

    int TakeAlertKey() override {
        const int k = KeyCode();
        if (Field() == serial_ && (k == key::ESC || k == key::UP || k == key::DOWN || k == key::SHIFT_TAB)) {
            endEdit();
            return level::Notify;
        }
        if (Field() == list_) {
            if (k == key::SHIFT_TAB || (k == key::ESC && rule_.stock != StockRule::MustBeNew)) {
                PostClose();
                return level::Notify;
            }
            if (k == key::F2) {
                if (rule_.picker) runChild(SeleccionarSeriales);
                return level::Notify;
            }
            if (k == key::F3) {
                runChild(rule_.generator);
                return level::Notify;
            }
            if (k == key::LEFT || k == key::RIGHT) return level::Notify;
        }
        return BrowseWindow::TakeAlertKey();
    }

private:
    static bool ofLine() {
        return TDE.CODPRO.get() == DCT.CODPRO.str() && rt::equalText(TDE.FECHORA.get(), GLO.FECHORA.str());
    }
    void publish() override { GLO.TOTALSERIALES = core::Long(count_.toInt64()); }

    void startEdit(bool adding) {
        old_.clear();
        if (adding && rule_.cap && MGLO.CANTIDADSERIALES > 0 && GLO.TOTALSERIALES >= MGLO.CANTIDADSERIALES) {
            ui::Warn("Se completó la cantidad de seriales comprados.");
            Select(list_);
            return;
        }
        if (!adding) {
            if (!brw_.UpdateBuffer(true)) return;
            old_ = clipped(TDE.SERIAL.get());
        }
        adding_ = adding;
        typed_ = old_;
        window.unhide(serial_);
        window.setTouched(serial_);
        Reset(true);
        Select(serial_);
    }

    void endEdit() {
        typed_.clear();
        window.hide(serial_);
        brw_.Refresh();
        Select(list_);
    }

    void complete() {
        const std::string serial = clipped(typed_);
        const std::string product = clipped(DCT.CODPRO.str());
        if (serial.empty() || (!adding_ && serial == old_)) return endEdit();
        const bool found = inStock(rule_.warehouse(), product, serial);
        if (rule_.stock == StockRule::MustBeNew && found) {
            ui::Warn("Serial ya existe en la base de datos.");
            return endEdit();
        }
        if (rule_.stock == StockRule::MustBeInStock && !found) {
            if (rule_.absentIsError)
                ui::ShowError("Serial no existe en el inventario. Error " + rt::errorText());
            else
                ui::Warn("No existe el serial indicado en el inventario.");
            return endEdit();
        }
        if (inWorkList(product, serial)) {
            ui::Message("Serial ya existe.", "Mensaje de Advertencis", rt::Icon::Exclamation);
            return endEdit();
        }
        if (!adding_) dropFromWorkList(product, old_);
        if (int rc = addToWorkList(product, serial); rc != 0) ui::ShowError("A ocurrido un error: " + rt::errorText());
        endEdit();
        // Serials are keyed one after the other until the line is complete.
        if (adding_) {
            brw_.ResetFromTop();
            publish();
            if (rule_.cap && MGLO.CANTIDADSERIALES > 0 && GLO.TOTALSERIALES >= MGLO.CANTIDADSERIALES)
                ui::Warn("Se completó la cantidad de seriales comprados.");
            else
                startEdit(true);
        }
    }

    void runChild(void (*procedure)()) {
        Update();
        procedure();
        brw_.ResetFromTop();
        Reset(true);
        Select(list_);
    }

    const LineRule& rule_;
    int list_;
    ui::BrowseClass brw_;
    rt::Decimal count_;
    std::string typed_, old_;
    bool adding_ = false;
    int serial_ = 0, insert_ = 0, change_ = 0, delete_ = 0, generate_ = 0, available_ = 0;
};

// --- the picker of the serials in stock ------------------------------------------

class StockSerials : public core::parties::CountingBrowse {
public:
    StockSerials()
        : core::parties::CountingBrowse("SeleccionarSeriales"),
          warehouse_(clipped(DCT.CODIGO.str())),
          product_(clipped(DCT.CODPRO.str())),
          list_(window.list("?Browse:1").tip("Lista de registros").alert(key::SPACE).alert(key::ENTER)
                    .alert(key::MOUSE_LEFT).alert(key::SHIFT_TAB)),
          brw_(*this, list_, core::SERIALES.access(), &core::SERIALES.relate()) {
        ui::Window& w = window;
        w.props().title = "Seriales";
        using S = core::SERIALES_Record::F;
        brw_.AddColumn("", "@s1", [] { return std::string(); });
        brw_.AddField(SER, S::SERIAL, "Seriales Disponibles", "@s30").AddField(SER, S::CODPRO, "Producto", "@s15");
        const int order = brw_.AddSortOrder(SER.KEYSER03);
        brw_.AddRange(order, [this] { return product_; });
        brw_.AddOrderFilter(order, [this] { return clipped(SER.CODIGO.get()) == warehouse_; });
        brw_.StyleRow = [this] {
            return ui::RowStyle{marked_.count(clipped(SER.SERIAL.get())) ? "MarkYes.ico" : "MarkNo.ico"};
        };
        brw_.AddTotal(ui::TotalKind::Count, count_);
        CloseControl = w.button("?Close", "&Salir").tip("Salir de esta ventana.");
        w.prompt("?Prompt:TOTALSERIALES", "Total:");
        w.string("?GLO:TOTALSERIALES").picture("@n8").use(count_);
        w.props().rect = {0, 0, 320, 220};
        placeBeside(w, 14);
    }

    int TakeAlertKey() override {
        if (Field() == list_) {
            const int k = KeyCode();
            if (k == key::SHIFT_TAB) {
                PostClose();
                return level::Notify;
            }
            if (k == key::SPACE || k == key::ENTER || k == key::MOUSE_LEFT) {
                if (brw_.UpdateBuffer()) {
                    const std::string serial = clipped(SER.SERIAL.get());
                    if (!marked_.erase(serial)) marked_.insert(serial);
                }
                brw_.Refresh();
                return level::Notify;
            }
        }
        return BrowseWindow::TakeAlertKey();
    }

    int Kill() override {
        // A serial the line already has is skipped silently.
        for (const std::string& serial : marked_) {
            if (inWorkList(product_, serial)) continue;
            if (addToWorkList(product_, serial) != 0) ui::ShowError("A ocurrido un error: " + rt::errorText());
        }
        marked_.clear();
        return BrowseWindow::Kill();
    }

private:
    void publish() override { GLO.TOTALSERIALES = core::Long(count_.toInt64()); }

    std::string warehouse_, product_;
    std::set<std::string> marked_;
    int list_;
    ui::BrowseClass brw_;
    rt::Decimal count_;
};

const LineRule kCharge{"Cargo_Seriales", "Seriales", StockRule::MustBeNew, false, true,
                       "Permite crear una serie.", false, DatosSeriesCARDE_Frm, documentWarehouse};
const LineRule kDischarge{"Descargo_Seriales", "Descargo de seriales", StockRule::MustBeInStock, true, true,
                          "Permite generar una serie en base a las existencias.", false, DatosSeriesCARDE_Frm,
                          documentWarehouse};
const LineRule kTransfer{"VendeSerialesTRAS", "Seriales", StockRule::MustBeInStock, true, false,
                         "Permite generar una serie.", true, DatosSeriesVentas_TRAS, issuingWarehouse};

void runLine(const LineRule& rule) {
    withSerialFiles([&] {
        LineSerials w(rule);
        w.Run();
    });
}

}  // namespace

void Cargo_Seriales() { runLine(kCharge); }
void Descargo_Seriales() { runLine(kDischarge); }
void VendeSerialesTRAS() { runLine(kTransfer); }

void SeleccionarSeriales() {
    withSerialFiles([] {
        StockSerials w;
        w.Run();
    });
}

}  // namespace clinora::stock
