// The sales line form's side windows: the module's own by default; tests
// replace them.
#include "sales/lines/line_windows.hpp"

#include <string>

#include "core/dictionary/globals.hpp"
#include "platform/rt/text.hpp"
#include "sales/linewin/linewin.hpp"
#include "sales/pickers/pickers.hpp"
#include "sales/serials/serials.hpp"

namespace clinora::sales::lines::form {

// The table is built on the first call and then kept for the whole run. Callers get a reference to
// it, so a member replaced through that reference stays replaced for each later call.
LineWindows& windows() {
    static LineWindows w = [] {
        LineWindows d;
        // The code travels both ways through SGLO.CODSER: the proposal is stored before the window
        // runs, and what the field holds afterwards is returned without its trailing blanks.
        d.provider = [](const std::string& proposed) {
            SGLO.CODSER = proposed;
            PideServidor();
            return std::string(rt::clip(SGLO.CODSER.str()));
        };
        d.salesperson = [](const std::string& proposed) {
            SGLO.CODVENDEDOR = proposed;
            PideVendedor();
            return std::string(rt::clip(SGLO.CODVENDEDOR.str()));
        };
        d.serials = VendeSerialesFor;
        d.availability = [](const std::string& warehouse) { return ExistenciaFor(true, warehouse); };
        d.components = [](const LineContext& document) { Componentes_Brw(document); };
        d.extendedText = DescripcionAmpliada;
        return d;
    }();
    return w;
}

}  // namespace clinora::sales::lines::form
