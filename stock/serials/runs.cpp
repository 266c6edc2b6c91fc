// "Generar serie": a first serial and a count become a run of serials,
// written into the file of the window that opened it. One window for every
// module, its target and checks chosen by the caller.
#include <string>
#include <vector>

#include "core/dictionary/files/seriales.hpp"
#include "core/dictionary/files/tempdetseriales.hpp"
#include "core/dictionary/files/tempserialespro.hpp"
#include "core/dictionary/globals.hpp"
#include "core/shared/serials.hpp"
#include "core/shared/transaction.hpp"
#include "platform/ui/message.hpp"
#include "platform/ui/progress.hpp"
#include "platform/ui/window_manager.hpp"
#include "stock/movements/movements.hpp"
#include "stock/serials/serial_files.hpp"
#include "stock/serials/serial_windows.hpp"
#include "stock/serials/serials.hpp"

namespace clinora::stock {

using core::DCT;
using core::GLO;
using core::SER;
using core::TSE;
namespace key = ui::key;
namespace level = ui::level;

namespace {

// The form keeps the rules by reference and the line by copy: the rules must outlive the window,
// so the procedures below hold theirs in static objects, while the line cannot change under it.
class RunForm : public ui::WindowManager {
public:
    RunForm(const SerialRunRules& rule, const SerialLine& line)
        : WindowManager(rule.procedure), rule_(rule), line_(line) {
        ui::Window& w = window;
        w.props().title = rule.title;
        w.props().rect = {0, 0, 220, 70};
        w.prompt("?Prompt:SERIALINI", "Serial Inicial:");
        first_ = w.entry("?LOC:SERIALINI", "@s30")
                     .use(serial_, 30)
                     .required()
                     .requiredMark()
                     .tip(rule.tip)
                     .alert(key::ESC)
                     .alert(key::UP)
                     .alert(key::SHIFT_TAB)
                     .alert(key::DOWN);
        w.prompt("?Prompt:CANTIDAD", "Cantidad:");
        count_ = w.entry("?LOC:CANTIDAD", "@n6")
                     .use(quantity_)
                     .required()
                     .requiredMark()
                     .tip(rule.countTip)
                     .alert(key::ESC)
                     .alert(key::UP)
                     .alert(key::SHIFT_TAB)
                     .alert(key::DOWN);
        ok_ = w.button("?OK", "&Aceptar").alert(key::ESC).alert(key::UP).alert(key::SHIFT_TAB).alert(key::RIGHT);
        cancel_ = w.button("?Cancel", "&Salir").alert(key::ESC).alert(key::UP).alert(key::SHIFT_TAB).alert(key::LEFT);
        CancelControl = cancel_;
    }

    // Moves the focus between the four controls by hand. The walk is not symmetric: Right goes
    // from Aceptar to Salir, but a back key on Salir goes to the count, not to Aceptar; one more
    // then reaches the first serial, and the next closes the window.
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

    // The count is tested as soon as the focus reaches Aceptar, ahead of the confirmation. Update
    // brings the typed values into serial_ and quantity_ first; without it the test would read the
    // old count.
    int TakeSelected() override {
        if (Field() == ok_) {
            Update();
            if (quantity_ == 0) {
                if (rule_.zeroAsNote)
                    ui::Message("No se acepta la cantidad en cero (0).", "Mensaje al Usuario", rt::Icon::Information);
                else
                    ui::Warn("No se acepta la cantidad en cero (0).");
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

    // Builds the whole run in memory first, so that values no run can be made from stop it before
    // any row is written. Then walk passes the serials to the target one by one, and the outcome
    // is told after the progress window has closed.
    void generate() {
        std::vector<std::string> run;
        if (!core::serialRun(serial_, quantity_, run)) {
            ui::Warn("Los valores de cálculo de la serie son erróneos.");
            return;
        }
        const std::string& product = line_.product;
        const std::string& warehouse = line_.warehouse;
        bool missing = false;
        std::string held, refused;
        ui::ProgressWindow progress;
        if (rule_.progressTitle) progress.open(rule_.progressTitle);
        // A serial the target already holds is skipped (its key refuses it).
        // Both targets' records hold the warehouse, product, serial and mark.
        const auto add = [&](data::RecordFile& f, auto& rec, const std::string& serial) {
            // Cleared so that fields not set below keep nothing from an earlier row. The file and
            // its record are passed separately, so rec has to be the record over f's own buffer.
            f.buffer().clear();
            rec.CODIGO = warehouse;
            rec.CODPRO = product;
            rec.SERIAL = serial;
            rec.MARCA = 0;
            const int rc = core::addUnlessThere(f);
            // Kept for the failure message, which names the serial that stopped the run.
            if (rc != 0) refused = serial;
            return rc;
        };
        // Returns 0, or the code of the first failed add, which ends the walk at once. missing and
        // held are reset inside, so they describe one pass even if walk is called again.
        const auto walk = [&]() -> int {
            missing = false;
            held.clear();
            for (const std::string& s : run) {
                const std::string serial = clipped(s);
                // An absent serial is passed over without ending the run: with A1, A2 and A3 in it
                // and A2 not in stock, A1 and A3 still go on to the target and one warning
                // follows. An empty warehouse skips the check altogether.
                if (rule_.mustBeInStock && !warehouse.empty() && !inStock(warehouse, product, serial)) {
                    missing = true;
                    continue;
                }
                switch (rule_.target) {
                case RunTarget::WorkList:
                    // Held serials are gathered for the closing message: A1 and then A3 give "A1,
                    // A3". No result of take ends the run.
                    if (rule_.taking.take(line_, serial) == Taken::Held) held += (held.empty() ? "" : ", ") + serial;
                    break;
                case RunTarget::NewProduct:
                    if (int rc = add(core::TEMPSERIALESPRO.file(), TSE, serial)) return rc;
                    break;
                case RunTarget::Stock:
                    if (int rc = add(core::SERIALES.file(), SER, serial)) return rc;
                    break;
                }
                if (rule_.progressLines) progress.setLines(rule_.progressTitle, "Serial número " + serial, "");
            }
            return 0;
        };
        // The serials a run writes go in together or not at all.
        const int rc = rule_.target == RunTarget::Stock ? core::withinTransaction({&core::SERIALES.file()}, walk)
                       : rule_.target == RunTarget::NewProduct
                           ? core::withinTransaction({&core::TEMPSERIALESPRO.file()}, walk)
                           : walk();
        if (rule_.progressTitle) progress.close();
        if (rc != 0) {
            // refused is empty when the failure did not come from an add; the message then names
            // no serial.
            core::tellFailedWrite(refused.empty() ? std::string("La serie no se generó.")
                                                  : "El serial " + refused + " no se guardó: la serie no se generó.");
            return;
        }
        if (missing)
            ui::Warn("La generación automática de seriales,|a detectado seriales, que no existen en el inventario.");
        if (!held.empty()) ui::Warn(rule_.taking.heldList + "|" + held);
    }

    const SerialRunRules& rule_;
    const SerialLine line_;
    std::string serial_;
    int quantity_ = 0;
    int first_ = 0, count_ = 0, ok_ = 0, cancel_ = 0;
};

SerialRunRules runRules(const char* procedure, const char* tip, RunTarget target, bool mustBeInStock = false) {
    SerialRunRules r{procedure};
    r.tip = tip;
    r.target = target;
    r.mustBeInStock = mustBeInStock;
    r.progressTitle = "Un momento por favor generando seriales ....";
    // NewProduct and Stock runs name each serial as they go; a WorkList run shows the title alone.
    r.progressLines = target != RunTarget::WorkList;
    return r;
}

SerialRunRules chargeRunRules(bool discharge) {
    // discharge goes in as mustBeInStock: a discharge takes serials the warehouse holds, while a
    // charge is not checked against it.
    SerialRunRules r =
        runRules("DatosSeriesCARDE_Frm", "Indique el numero incial del serial.", RunTarget::WorkList, discharge);
    r.progressTitle = "un momento por favor generando seriales...";
    return r;
}

// A product's own serials, of DCT:CODPRO in warehouse DCT:CODIGO.
SerialLine productLine() { return publishedSerialLine(DCT.CODIGO.str()); }

}  // namespace

// Opens all three files whatever the target, and closes them in reverse once the window is
// destroyed. inStock closes SERIALES only if it opened it, so the file stays open between the
// serials of a run.
void runSerialRun(const SerialRunRules& rule, const SerialLine& line) {
    core::TEMPDETSERIALES.access().Open();
    core::TEMPSERIALESPRO.access().Open();
    core::SERIALES.access().Open();
    {
        RunForm w(rule, line);
        w.Run();
    }
    core::SERIALES.access().Close();
    core::TEMPSERIALESPRO.access().Close();
    core::TEMPDETSERIALES.access().Close();
}

void DatosSeriesCARDE_FrmFor(const SerialLine& line, bool discharge) {
    // Both sets are built once, at the first call, and stay alive afterwards, as the form holds
    // only a reference to the one it is given.
    static const SerialRunRules charge = chargeRunRules(false), dischargeRun = chargeRunRules(true);
    runSerialRun(discharge ? dischargeRun : charge, line);
}

void DatosSeriesCARDE_Frm() {
    DatosSeriesCARDE_FrmFor(publishedSerialLine(MGLO.DEPOSITO.str()), MGLO.CARGODESCARGO == 1);
}

void DatosSeriesVentas_TRASFor(const SerialLine& line) {
    static const SerialRunRules rules =
        runRules("DatosSeriesVentas_TRAS", "Indique el número incial del serial.", RunTarget::WorkList, true);
    runSerialRun(rules, line);
}

void DatosSeriesVentas_TRAS() {
    // Both paths use warehouse GLO.CODALMENT; they differ only in the stock check.
    if (GLO.MOVIMIENTO == 1) return DatosSeriesVentas_TRASFor(publishedSerialLine(GLO.CODALMENT.str()));
    // Opened by name on another movement, nothing is checked against stock.
    static const SerialRunRules unchecked =
        runRules("DatosSeriesVentas_TRAS", "Indique el número incial del serial.", RunTarget::WorkList);
    runSerialRun(unchecked, publishedSerialLine(GLO.CODALMENT.str()));
}

void DatosSeriesInventario_Frm() {
    static const SerialRunRules rules =
        runRules("DatosSeriesInventario_Frm", "Indique el serial incial.", RunTarget::NewProduct);
    runSerialRun(rules, productLine());
}

void DatosSeriesInventarioR_Frm() {
    // mustBeInStock stays false: if it were set, only serials already in SERIALES would pass, and
    // those are skipped as present, so the run would add nothing.
    static const SerialRunRules rules =
        runRules("DatosSeriesInventarioR_Frm", "Indique el serial incial.", RunTarget::Stock);
    runSerialRun(rules, productLine());
}

}  // namespace clinora::stock
