// The document's running amounts in the second currency, as the document
// window left them in the globals.
#include <functional>
#include <string>

#include "core/dictionary/globals.hpp"
#include "platform/ui/window_manager.hpp"
#include "sales/linewin/linewin.hpp"

namespace clinora::sales {

using core::DCT;
using core::GLO;

namespace {

// A global shown, never written.
std::unique_ptr<ui::Binding> shown(std::function<std::string()> get) {
    return ui::bindWith(std::move(get), [](const std::string&) { return false; });
}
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
        w.group("?Marco", "");
        w.string("?Saldos").text("Saldos en");
        w.string("?DCT:NOMBREMONEDA").picture("@s19").use(shown([] { return DCT.NOMBREMONEDA.str(); }));
        w.prompt("?Prompt:TOTPRODBC", "Productos:");
        w.string("?GLO:TOTPRODBC").picture(money).use(amount(GLO.TOTPRODBC));
        w.prompt("?Prompt:TOTSERVICIOBC", "Servicios:");
        w.string("?GLO:TOTSERVICIOBC").picture(money).use(amount(GLO.TOTSERVICIOBC));
        w.string("?GLO:IDIMPUESTO").picture("@s8").use(shown([] { return GLO.IDIMPUESTO.str(); }));
        w.string("?GLO:MONTOIMPBC").picture(money).use(amount(GLO.MONTOIMPBC));
        w.string("?DCT:IDIMPUESTO2").picture("@s8").use(shown([] { return DCT.IDIMPUESTO2.str(); }));
        w.string("?GLO:MONTOIMP2BC").picture(money).use(amount(GLO.MONTOIMP2BC));
        w.string("?DCT:IDIMPUESTO3").picture("@s8").use(shown([] { return DCT.IDIMPUESTO3.str(); }));
        w.string("?GLO:MONTOIMP3BC").picture(money).use(amount(GLO.MONTOIMP3BC));
        w.prompt("?Prompt:MONTODESCUENTOBC", "Descuentos:");
        w.string("?GLO:MONTODESCUENTOBC").picture(money).use(amount(GLO.MONTODESCUENTOBC));
        w.prompt("?Prompt:TOTFACBC", "Total:");
        w.string("?GLO:TOTFACBC").picture(money).use(amount(GLO.TOTFACBC));
        w.group("?Marco2", "");
        CancelControl = w.button("?Close", "&Salir").alert(ui::key::ESC);
        w.alert(ui::key::ESC);
    }
    int Init() override {
        ui::GlobalRequest = 0;
        ui::GlobalResponse = 0;
        return WindowManager::Init();
    }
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
