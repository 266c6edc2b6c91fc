// The document's running amounts in the second currency, as the document
// window left them in the globals.
#include <functional>
#include <string>

#include "core/dictionary/globals.hpp"
#include "platform/ui/window_manager.hpp"
#include "sales/linewin/linewin.hpp"
#include "sales/linewin/shown.hpp"

namespace clinora::sales {

using core::DCT;
using core::GLO;

namespace {

using linewin::shown;
// Holds the global by reference and formats it with toString(2) whenever the binding asks for its
// text, so the amount is not frozen when the window is built. The argument must outlive the
// window, which holds for the GLO fields passed below.
template <class G>
std::unique_ptr<ui::Binding> amount(const G& g) {
    return shown([&g] { return g.get().toString(2); });
}

class SecondCurrency : public ui::WindowManager {
public:
    SecondCurrency() : WindowManager("Muestra_Factura_BC") {
        ui::Window& w = window;
        w.props().title = "Montos otra moneda";
        const char* money = "@n(16.2)";
        w.props().rect = {0, 0, 200, 170};
        const int box = w.group("?Marco", "");
        w.prompt("?Saldos", "Saldos en", box);
        w.string("?DCT:NOMBREMONEDA", box).picture("@s19").use(shown([] { return DCT.NOMBREMONEDA.str(); }));
        w.prompt("?Prompt:TOTPRODBC", "Productos:", box);
        w.string("?GLO:TOTPRODBC", box).picture(money).use(amount(GLO.TOTPRODBC));
        w.prompt("?Prompt:TOTSERVICIOBC", "Servicios:", box);
        w.string("?GLO:TOTSERVICIOBC", box).picture(money).use(amount(GLO.TOTSERVICIOBC));
        // The taxes under their own names, all three whatever their rates.
        w.prompt("?GLO:IDIMPUESTO", GLO.IDIMPUESTO.str(), box);
        w.string("?GLO:MONTOIMPBC", box).picture(money).use(amount(GLO.MONTOIMPBC));
        // The tax name is read here, while the window is being built, whereas the amount beside it
        // is read later through its binding.
        w.prompt("?DCT:IDIMPUESTO2", DCT.IDIMPUESTO2.str(), box);
        w.string("?GLO:MONTOIMP2BC", box).picture(money).use(amount(GLO.MONTOIMP2BC));
        w.prompt("?DCT:IDIMPUESTO3", DCT.IDIMPUESTO3.str(), box);
        w.string("?GLO:MONTOIMP3BC", box).picture(money).use(amount(GLO.MONTOIMP3BC));
        w.prompt("?Prompt:MONTODESCUENTOBC", "Descuentos:", box);
        w.string("?GLO:MONTODESCUENTOBC", box).picture(money).use(amount(GLO.MONTODESCUENTOBC));
        w.prompt("?Prompt:TOTFACBC", "Total:", box);
        w.string("?GLO:TOTFACBC", box).picture(money).use(amount(GLO.TOTFACBC));
        // Escape is alerted on the button and on the window; TakeAlertKey() turns it into a close.
        CancelControl = w.button("?Close", "&Salir").alert(ui::key::ESC);
        w.alert(ui::key::ESC);
    }
    int Init() override {
        // Both globals are cleared before the base Init runs, so that this window does not start
        // with a request or response left by another one.
        ui::GlobalRequest = 0;
        ui::GlobalResponse = 0;
        return WindowManager::Init();
    }
    // Escape posts the close and returns Notify without reaching the base class; other keys go on
    // to it.
    int TakeAlertKey() override {
        if (KeyCode() == ui::key::ESC) {
            PostClose();
            return ui::level::Notify;
        }
        return WindowManager::TakeAlertKey();
    }
};

}  // namespace

void Muestra_Factura_BC() {
    SecondCurrency w;
    w.Run();
}

}  // namespace clinora::sales
