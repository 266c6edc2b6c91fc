// "Generar serie": a first serial and a count become a run of serials,
// written into the file of the window that opened it. One window, its
// target chosen by the procedure.
#include <string>
#include <vector>

#include "core/dictionary/files/seriales.hpp"
#include "core/dictionary/files/tempdetseriales.hpp"
#include "core/dictionary/files/tempserialespro.hpp"
#include "core/dictionary/globals.hpp"
#include "core/shared/serials.hpp"
#include "platform/ui/message.hpp"
#include "platform/ui/progress.hpp"
#include "platform/ui/window_manager.hpp"
#include "stock/movements/movements.hpp"
#include "stock/serials/serial_files.hpp"
#include "stock/serials/serials.hpp"

namespace clinora::stock {

using core::DCT;
using core::GLO;
using core::SER;
using core::TSE;
namespace key = ui::key;
namespace level = ui::level;

namespace {

enum class Target { WorkList, NewProduct, Stock };

struct RunRule {
    const char* procedure;
    const char* tip;
    Target target;
    // The warehouse whose stock must hold each serial; empty: no check.
    std::string (*mustBeIn)();
};

std::string none() { return {}; }
std::string dischargeWarehouse() { return MGLO.CARGODESCARGO == 1 ? clipped(MGLO.DEPOSITO.str()) : std::string(); }
std::string transferWarehouse() { return GLO.MOVIMIENTO == 1 ? clipped(GLO.CODALMENT.str()) : std::string(); }

class RunForm : public ui::WindowManager {
public:
    explicit RunForm(const RunRule& rule) : WindowManager(rule.procedure), rule_(rule) {
        ui::Window& w = window;
        w.props().title = "Generar serie";
        w.props().rect = {0, 0, 220, 70};
        w.prompt("?Prompt:SERIALINI", "Serial Inicial:");
        first_ = w.entry("?LOC:SERIALINI", "@s30").use(serial_, 30).required().tip(rule.tip)
                     .alert(key::ESC).alert(key::UP).alert(key::SHIFT_TAB).alert(key::DOWN);
        w.prompt("?Prompt:CANTIDAD", "Cantidad:");
        count_ = w.entry("?LOC:CANTIDAD", "@n6").use(quantity_).required()
                     .tip("Indique la cantidad de seriales que se generarán|a partir del serial inicial.")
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

    void generate() {
        std::vector<std::string> run;
        if (!core::serialRun(serial_, quantity_, run)) {
            ui::Warn("Los valores de cálculo de la serie son erróneos.");
            return;
        }
        const std::string product = clipped(DCT.CODPRO.str());
        const std::string warehouse = clipped(DCT.CODIGO.str());
        const std::string mustBeIn = rule_.mustBeIn();
        bool missing = false;
        const std::string title = rule_.target == Target::WorkList && rule_.mustBeIn == dischargeWarehouse
                                      ? "un momento por favor generando seriales..."
                                      : "Un momento por favor generando seriales ....";
        ui::ProgressWindow progress;
        progress.open(title);
        for (const std::string& s : run) {
            const std::string serial = clipped(s);
            if (!mustBeIn.empty() && !inStock(mustBeIn, product, serial)) {
                missing = true;
                continue;
            }
            // A serial the target already holds is skipped.
            switch (rule_.target) {
                case Target::WorkList:
                    if (!inWorkList(product, serial)) addToWorkList(product, serial);
                    break;
                case Target::NewProduct: {
                    core::TEMPSERIALESPRO.file().buffer().clear();
                    TSE.CODIGO = warehouse;
                    TSE.CODPRO = product;
                    TSE.SERIAL = serial;
                    TSE.MARCA = 0;
                    core::TEMPSERIALESPRO.file().add();
                    break;
                }
                case Target::Stock:
                    core::SERIALES.file().buffer().clear();
                    SER.CODIGO = warehouse;
                    SER.CODPRO = product;
                    SER.SERIAL = serial;
                    SER.MARCA = 0;
                    core::SERIALES.file().add();
                    break;
            }
            if (rule_.target != Target::WorkList) progress.setLines(title, "Serial número " + serial, "");
        }
        progress.close();
        if (missing)
            ui::Warn("La generación automática de seriales,|a detectado seriales, que no existen en el inventario.");
    }

    const RunRule& rule_;
    std::string serial_;
    int quantity_ = 0;
    int first_ = 0, count_ = 0, ok_ = 0, cancel_ = 0;
};

void runForm(const RunRule& rule) {
    core::TEMPDETSERIALES.access().Open();
    core::TEMPSERIALESPRO.access().Open();
    core::SERIALES.access().Open();
    {
        RunForm w(rule);
        w.Run();
    }
    core::SERIALES.access().Close();
    core::TEMPSERIALESPRO.access().Close();
    core::TEMPDETSERIALES.access().Close();
}

const RunRule kLine{"DatosSeriesCARDE_Frm", "Indique el numero incial del serial.", Target::WorkList,
                    dischargeWarehouse};
const RunRule kTransferLine{"DatosSeriesVentas_TRAS", "Indique el número incial del serial.", Target::WorkList,
                            transferWarehouse};
const RunRule kNewProduct{"DatosSeriesInventario_Frm", "Indique el serial incial.", Target::NewProduct, none};
const RunRule kStock{"DatosSeriesInventarioR_Frm", "Indique el serial incial.", Target::Stock, none};

}  // namespace

void DatosSeriesCARDE_Frm() { runForm(kLine); }
void DatosSeriesVentas_TRAS() { runForm(kTransferLine); }
void DatosSeriesInventario_Frm() { runForm(kNewProduct); }
void DatosSeriesInventarioR_Frm() { runForm(kStock); }

}  // namespace clinora::stock
