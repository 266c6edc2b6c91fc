// The serial windows of a sales line: the line's serials, the picker of the
// serials in stock and the generation of a run.
#include <set>
#include <string>
#include <vector>

#include "core/dictionary/files/seriales.hpp"
#include "core/dictionary/files/tempdetseriales.hpp"
#include "core/dictionary/globals.hpp"
#include "core/shared/serials.hpp"
#include "platform/data/file_errors.hpp"
#include "platform/data/record_file.hpp"
#include "platform/rt/runtime_error.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/browse.hpp"
#include "platform/ui/message.hpp"
#include "core/forms/parties/counting_browse.hpp"
#include "sales/serials/serials.hpp"

namespace clinora::sales {

using core::DCT;
using core::GLO;
using core::GRUPOPOS;
using core::SER;
using core::TDE;
namespace key = ui::key;
namespace level = ui::level;

namespace {

std::string clipped(std::string_view s) { return std::string(rt::clip(s)); }

void warn(const std::string& text, const char* title = ui::TITLE_WARNING) {
    ui::Message(text, title, rt::Icon::Exclamation);
}

bool customerReturn() { return GLO.MOVIMIENTO == 3 && GLO.TIPREG == 1; }
// The unit leaves the warehouse's stock when the document is saved, so it is
// reserved meanwhile: a sale, or a return to the supplier.
bool takesFromStock() { return GLO.MOVIMIENTO == 1 || (GLO.MOVIMIENTO == 3 && GLO.TIPREG == 0); }

// At the right edge of the sales window's rectangle.
void placeBesideDocument(ui::Window& w) {
    if (GRUPOPOS.W <= 0) return;
    ui::Rect& r = w.props().rect;
    r.x = GRUPOPOS.X + GRUPOPOS.W - r.w;
    r.y = GRUPOPOS.Y;
    r.h = GRUPOPOS.H + 14;
}

bool inStock(const std::string& warehouse, const std::string& product, const std::string& serial) {
    data::RecordFile& s = core::SERIALES.file();
    const bool opened = !s.isOpen();
    if (opened && s.openOrCreate()) return false;
    s.buffer().clear();
    SER.CODIGO = warehouse;
    SER.CODPRO = product;
    SER.SERIAL = serial;
    const bool found = s.get(SER.KEYSER02) == 0;
    if (opened) s.close();
    return found;
}

// The work-list buffer primed for a serial of the open document and line.
data::RecordFile& primeRow(const std::string& product, const std::string& serial) {
    data::RecordFile& t = core::TEMPDETSERIALES.file();
    t.buffer().clear();
    TDE.CONTROL = GLO.CONTROL.str();
    TDE.CODPRO = product;
    TDE.SERIAL = serial;
    TDE.FECHORA = GLO.FECHORA.str();
    return t;
}

bool inWorkList(const std::string& product, const std::string& serial) {
    return primeRow(product, serial).get(TDE.KEYTDE03) == 0;
}

std::string heldText(const std::string& warehouse, const std::string& product, const std::string& serial) {
    SerialHolder h;
    std::string text = kSerialHeld;
    if (serialHolder(warehouse, product, serial, &h) && !h.station.empty())
        text += "|Serial " + serial + ", estación " + h.station + ".";
    return text;
}

enum class Taken { Added, Duplicate, Held, Failed };

// One serial into the line's work list, reserved first when it leaves stock.
Taken takeSerial(const std::string& warehouse, const std::string& product, const std::string& serial) {
    if (inWorkList(product, serial)) return Taken::Duplicate;
    if (takesFromStock()) {
        int rc = reserveSerial(warehouse, product, serial, GLO.CONTROL.str(), GLO.FECHORA.str());
        if (rc == data::ERR_DUPLICATE) return Taken::Held;
        if (rc != 0 && rc != data::ERR_NOT_FOUND) return Taken::Failed;
    }
    int rc = primeRow(product, serial).add();
    if (rc == 0) return Taken::Added;
    return rc == data::ERR_DUPLICATE ? Taken::Duplicate : Taken::Failed;
}

// --- the serials of one line ----------------------------------------------------

class LineSerials : public core::parties::CountingBrowse {
public:
    LineSerials()
        : core::parties::CountingBrowse("VendeSeriales"),
          list_(window.list("?Browse:1").tip("Lista de registros").alert(key::ESC).alert(key::SHIFT_TAB)
                    .alert(key::F2).alert(key::F3)),
          brw_(*this, list_, core::TEMPDETSERIALES.access(), &core::TEMPDETSERIALES.relate()) {
        ui::Window& w = window;
        w.props().title = "Seriales";
        using T = core::TEMPDETSERIALES_Record::F;
        brw_.AddField(TDE, T::SERIAL, "Seriales", "@s30")
            .AddField(TDE, T::CONTROL, "CONTROL", "@s19")
            .AddField(TDE, T::CODPRO, "CODIGO", "@s15")
            .AddField(TDE, T::FECHORA, "FECHORA", "@s20");
        const int order = brw_.AddSortOrder(TDE.KEYTDE03);
        brw_.AddRange(order, [] { return GLO.CONTROL.str(); });
        brw_.AddOrderFilter(order, [] {
            return TDE.CODPRO.get() == DCT.CODPRO.str() && rt::equalText(TDE.FECHORA.get(), GLO.FECHORA.str());
        });
        brw_.AddTotal(ui::TotalKind::Count, count_);
        serial_ = w.entry("?TDE:SERIAL", "@s30").use(typed_, 30).hidden()
                      .alert(key::ESC).alert(key::UP).alert(key::DOWN).alert(key::SHIFT_TAB);
        w.prompt("?Prompt:TOTALSERIALES", "Total:");
        w.string("?GLO:TOTALSERIALES").picture("@n8").use(count_);
        insert_ = w.button("?Insert", "&Agregar").tip("Agregar.");
        change_ = w.button("?Change", "&Modificar").tip("Modificar.");
        delete_ = w.button("?Delete", "&Borrar").tip("Borra.");
        generate_ = w.button("?Generar", "&Generar").tip("Permite generar una serie en base a las existencias.");
        available_ = w.button("?Disponibles", "&Disponibles").tip("Muestra ventana con seriales disponibles");
        close_ = w.button("?Close", "&Salir").tip("Salir");
        CloseControl = w.button("?Salir", "&Cerrar").tip("Salir de esta ventana.");
        w.props().rect = {0, 0, 320, 200};
        placeBesideDocument(w);
    }

    int Init() override {
        int rc = core::parties::CountingBrowse::Init();
        if (rc == level::Benign && customerReturn()) window.hide(available_);
        return rc;
    }

    int Kill() override {
        dropBlankRows();
        return BrowseWindow::Kill();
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
            if (brw_.UpdateBuffer(true) && core::TEMPDETSERIALES.file().get(TDE.KEYTDE03) == 0) {
                const std::string s = clipped(TDE.SERIAL.get());
                core::TEMPDETSERIALES.file().erase();
                releaseOne(s);
            }
            brw_.Refresh();
            Select(list_);
            return level::Notify;
        }
        if (f == generate_ || f == available_) {
            runChild(f == generate_ ? DatosSeriesVentas_Frm : SeleccionarSeriales);
            return level::Notify;
        }
        if (f == close_) {
            PostClose();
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
            if (k == key::ESC || k == key::SHIFT_TAB) {
                PostClose();
                return level::Notify;
            }
            if (k == key::F2 && !customerReturn()) {
                runChild(SeleccionarSeriales);
                return level::Notify;
            }
            if (k == key::F3) {
                runChild(DatosSeriesVentas_Frm);
                return level::Notify;
            }
        }
        return BrowseWindow::TakeAlertKey();
    }

private:
    void publish() override { GLO.TOTALSERIALES = core::Long(count_.toInt64()); }

    void startEdit(bool adding) {
        old_.clear();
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

    // The typed serial checked against stock, the work list and the others'
    // reservations; a refusal keeps the list as it was.
    void complete() {
        const std::string serial = clipped(typed_);
        const std::string warehouse = clipped(GLO.CODALMNEW.str()), product = clipped(DCT.CODPRO.str());
        if (serial.empty() || (!adding_ && serial == old_)) return endEdit();
        const bool found = inStock(warehouse, product, serial);
        if (GLO.MOVIMIENTO == 3 && GLO.TIPREG == 1 && found) {
            warn("Serial ya existe.");
            return endEdit();
        }
        if (GLO.MOVIMIENTO == 3 && GLO.TIPREG == 0 && found) {
            warn("Serial ya existe.");
            return endEdit();
        }
        if (GLO.MOVIMIENTO != 3 && !found) {
            warn("No existe el serial indicado en el inventario.");
            return endEdit();
        }
        if (GLO.MOVIMIENTO == 3) {
            // Nothing leaves the stock: the row alone.
            if (!adding_ && !dropRow(old_)) return endEdit();
            if (inWorkList(product, serial)) {
                warn("Serial ya existe.", "Mensaje de Advertencis");
                if (!adding_) putBack(product);
                return endEdit();
            }
            addRow(product, serial);
            return endEdit();
        }
        switch (takeSerial(warehouse, product, serial)) {
            case Taken::Added:
                if (!adding_) {
                    dropRow(old_);
                    releaseOne(old_);
                }
                break;
            case Taken::Duplicate: warn("Serial ya existe.", "Mensaje de Advertencis"); break;
            case Taken::Held: warn(heldText(warehouse, product, serial)); break;
            case Taken::Failed: ui::ShowError("A ocurrido un error: " + rt::errorText()); break;
        }
        endEdit();
    }

    bool dropRow(const std::string& serial) {
        data::RecordFile& t = primeRow(DCT.CODPRO.str(), serial);
        return t.get(TDE.KEYTDE03) == 0 && t.erase() == 0;
    }
    void putBack(const std::string& product) { addRow(product, old_); }
    void addRow(const std::string& product, const std::string& serial) { primeRow(product, serial).add(); }
    // A serial the line gave back is free for the others again.
    void releaseOne(const std::string& serial) {
        if (!takesFromStock() || serial.empty()) return;
        SerialHolder h;
        const std::string warehouse = clipped(GLO.CODALMNEW.str()), product = clipped(DCT.CODPRO.str());
        if (!serialHolder(warehouse, product, serial, &h)) return;
        if (h.control != clipped(GLO.CONTROL.str()) || h.stamp != clipped(GLO.FECHORA.str())) return;
        releaseSerial(warehouse, product, serial);
    }

    void runChild(void (*procedure)()) {
        Update();
        procedure();
        brw_.ResetFromTop();
        Reset(true);
        Select(list_);
    }

    void dropBlankRows() {
        data::RecordFile& t = core::TEMPDETSERIALES.file();
        std::vector<data::Position> blank;
        t.buffer().clear();
        TDE.CONTROL = GLO.CONTROL.str();
        if (t.setKeyFrom(TDE.KEYTDE01) == 0) {
            while (t.next() == 0 && TDE.CONTROL.get() == GLO.CONTROL.str()) {
                if (TDE.CODPRO.get() == DCT.CODPRO.str() && rt::equalText(TDE.FECHORA.get(), GLO.FECHORA.str()) &&
                    rt::clip(TDE.SERIAL.get()).empty())
                    blank.push_back(t.position());
            }
        }
        for (const data::Position& p : blank) {
            if (t.get(p) == 0 && t.erase() == 0) --GLO.TOTALSERIALES;
        }
    }

    int list_;
    ui::BrowseClass brw_;
    rt::Decimal count_;
    std::string typed_, old_;
    bool adding_ = false;
    int serial_ = 0, insert_ = 0, change_ = 0, delete_ = 0, generate_ = 0, available_ = 0, close_ = 0;
};

// --- the picker of the serials in stock -----------------------------------------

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
        brw_.AddField(SER, S::SERIAL, "Seriales Disponibles", "@s30")
            .AddField(SER, S::CODPRO, "CONTROL", "@s15")
            .AddField(SER, S::CODIGO, "CODIGO", "@s15");
        const int order = brw_.AddSortOrder(SER.KEYSER03);
        brw_.AddRange(order, [this] { return product_; });
        brw_.AddOrderFilter(order, [this] { return rt::clip(SER.CODIGO.get()) == warehouse_ && !heldElsewhere(); });
        brw_.StyleRow = [this] {
            return ui::RowStyle{marked_.count(clipped(SER.SERIAL.get())) ? "MarkYes.ico" : "MarkNo.ico"};
        };
        brw_.AddTotal(ui::TotalKind::Count, count_);
        w.string("?Texto").text("Use boton del raton o barra espaciadora para seleccionar.");
        w.prompt("?Prompt:TOTALSERIALES", "Total:");
        w.string("?GLO:TOTALSERIALES").picture("@n8").use(count_);
        CloseControl = w.button("?Close", "&Salir").tip("Salir de esta ventana.");
        w.props().rect = {0, 0, 320, 200};
        placeBesideDocument(w);
    }


    int TakeAlertKey() override {
        if (Field() == list_) {
            const int k = KeyCode();
            if (k == key::SHIFT_TAB) {
                PostClose();
                return level::Notify;
            }
            if (k == key::SPACE || k == key::ENTER || k == key::MOUSE_LEFT) {
                toggle();
                return level::Notify;
            }
        }
        return BrowseWindow::TakeAlertKey();
    }

    int Kill() override {
        takeMarked();
        return BrowseWindow::Kill();
    }

private:
    void publish() override { GLO.TOTALSERIALES = core::Long(count_.toInt64()); }
    // A serial another document has reserved is not offered.
    bool heldElsewhere() const {
        SerialHolder h;
        if (!serialHolder(warehouse_, product_, clipped(SER.SERIAL.get()), &h)) return false;
        return h.control != clipped(GLO.CONTROL.str()) || h.stamp != clipped(GLO.FECHORA.str());
    }

    void toggle() {
        if (!brw_.UpdateBuffer()) return;
        const std::string serial = clipped(SER.SERIAL.get());
        if (!inStock(warehouse_, product_, serial)) {
            brw_.Refresh();
            return;
        }
        if (!marked_.erase(serial)) marked_.insert(serial);
        brw_.Refresh();
    }

    void takeMarked() {
        std::vector<std::string> held;
        for (const std::string& serial : marked_) {
            switch (takeSerial(warehouse_, product_, serial)) {
                case Taken::Added:
                case Taken::Duplicate: break;
                case Taken::Held: held.push_back(serial); break;
                case Taken::Failed: ui::ShowError("A ocurrido un error: " + rt::errorText()); break;
            }
        }
        marked_.clear();
        if (!held.empty()) {
            std::string list;
            for (const std::string& s : held) list += (list.empty() ? "" : ", ") + s;
            warn(std::string(kSerialHeld) + "|" + list);
        }
    }

    std::string warehouse_, product_;
    std::set<std::string> marked_;  // in serial order, as they are taken
    int list_;
    ui::BrowseClass brw_;
    rt::Decimal count_;
};

// --- the generation of a run ----------------------------------------------------

class RunForm : public ui::WindowManager {
public:
    RunForm() : WindowManager("DatosSeriesVentas_Frm") {
        ui::Window& w = window;
        w.props().title = "Genera serie";
        w.props().rect = {0, 0, 220, 70};
        w.prompt("?Prompt:SERIALINI", "Serial Inicial:");
        first_ = w.entry("?LOC:SERIALINI", "@s30").use(serial_, 30).required()
                     .tip("Indique el número inicial del serial.")
                     .alert(key::ESC).alert(key::UP).alert(key::SHIFT_TAB).alert(key::DOWN);
        w.prompt("?Prompt:CANTIDAD", "Cantidad:");
        count_ = w.entry("?LOC:CANTIDAD", "@n6").use(quantity_).required()
                     .alert(key::ESC).alert(key::UP).alert(key::SHIFT_TAB).alert(key::DOWN);
        ok_ = w.button("?OK", "&Aceptar").alert(key::ESC).alert(key::UP).alert(key::SHIFT_TAB).alert(key::RIGHT);
        cancel_ = w.button("?Cancel", "&Salir").alert(key::ESC).alert(key::UP).alert(key::SHIFT_TAB).alert(key::LEFT);
        CancelControl = cancel_;
    }

    int TakeAlertKey() override {
        const int f = Field(), k = KeyCode();
        const bool back = k == key::ESC || k == key::UP || k == key::SHIFT_TAB;
        if (f == first_) {
            if (back) {
                PostClose();
                return level::Notify;
            }
            if (k == key::DOWN) return go(count_);
        } else if (f == count_) {
            if (back) return go(first_);
            if (k == key::DOWN) return go(ok_);
        } else if (f == ok_) {
            if (back) return go(count_);
            if (k == key::RIGHT) return go(cancel_);
        } else if (f == cancel_) {
            if (back) return go(count_);
            if (k == key::LEFT) return go(ok_);
        }
        return WindowManager::TakeAlertKey();
    }

    int TakeSelected() override {
        if (Field() == ok_) {
            Update();
            if (quantity_ == 0) {
                ui::Message("No se acepta la cantidad en cero (0).", "Mensaje al Usuario", rt::Icon::Information);
                Select(count_);
                return level::Notify;
            }
        }
        return WindowManager::TakeSelected();
    }

    int TakeAccepted() override {
        if (Field() == ok_) {
            Update();
            if (ui::Confirm("¿ Desea Ud. generar la serie según los datos indicados ?", true)) generate();
            SetResponse(ui::RequestCompleted);
            return level::Notify;
        }
        return WindowManager::TakeAccepted();
    }

private:
    int go(int control) {
        Select(control);
        return level::Notify;
    }

    void generate() {
        struct Row {
            std::string serial;
        };
        rt::Queue<Row> run;
        if (!core::GENSERIALVENTAS(serial_, quantity_, run, Row{}, &Row::serial)) {
            warn("Los valores de cálculo de la serie son erróneos.");
            return;
        }
        const std::string warehouse = clipped(GLO.CODALMNEW.str()), product = clipped(DCT.CODPRO.str());
        bool missing = false;
        std::vector<std::string> held;
        for (const Row& row : run) {
            const std::string serial = clipped(row.serial);
            if (GLO.MOVIMIENTO == 1 && !inStock(warehouse, product, serial)) {
                missing = true;
                continue;
            }
            if (takeSerial(warehouse, product, serial) == Taken::Held) held.push_back(serial);
        }
        if (missing)
            warn("La generación automática de seriales,|a detectado seriales, que no existen en el inventario.");
        if (!held.empty()) {
            std::string list;
            for (const std::string& s : held) list += (list.empty() ? "" : ", ") + s;
            warn(std::string(kSerialHeld) + "|" + list);
        }
    }

    std::string serial_;
    int quantity_ = 0;
    int first_ = 0, count_ = 0, ok_ = 0, cancel_ = 0;
};

// The files a serial window works on, open for its life.
template <class W>
void runOpen() {
    core::TEMPDETSERIALES.access().Open();
    core::SERIALES.access().Open();
    {
        W w;
        w.Run();
    }
    core::SERIALES.access().Close();
    core::TEMPDETSERIALES.access().Close();
}

}  // namespace

void VendeSeriales() { runOpen<LineSerials>(); }
void SeleccionarSeriales() { runOpen<StockSerials>(); }
void DatosSeriesVentas_Frm() { runOpen<RunForm>(); }

}  // namespace clinora::sales
