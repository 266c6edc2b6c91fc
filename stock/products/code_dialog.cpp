// The dialog that asks for a product code not yet in use.
#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/globals.hpp"
#include "platform/rt/message.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/keys.hpp"
#include "platform/ui/window_manager.hpp"
#include "stock/products/products.hpp"

namespace clinora::stock {

namespace {

template <int N>
class CodeDialog : public ui::WindowManager {
public:
    CodeDialog(const char* procedure, core::CStr<N>& answer, std::size_t width)
        : WindowManager(procedure), answer_(answer) {
        window.props().title = "Indique nuevo código";
        window.prompt("?Prompt:Codigo", "Nuevo Producto :");
        entry_ = window.entry("?Codigo", "@s" + std::to_string(width)).use(text_, width).required().id();
        OkControl = window.button("?OK", "&Aceptar").isDefault().id();
        CancelControl = window.button("?Cancel", "&Salir").id();
        answer_ = "";
    }

    // Aliases a caller's form left in force do not act on the code typed here.
    int Init() override {
        const int rc = WindowManager::Init();
        if (rc == ui::level::Benign) ui::clearKeyAliases();
        return rc;
    }

    int TakeCompleted() override {
        Update();
        const std::string code(rt::clip(text_));
        auto refuse = [this](const char* text) {
            rt::message(text, "Mensaje de Advertencia", rt::Icon::Exclamation);
            Select(entry_);
            return ui::level::Notify;
        };
        if (code.empty()) return refuse("No ha indicado el código del nuevo producto");
        core::INVALIAS.access().Open();
        core::AIN.clear();
        core::AIN.CODPRO = code;
        if (core::INVALIAS.file().get(core::AIN.KEYINV01) == 0) {
            answer_ = "";
            return refuse("El código indicado, ya existe, intentelo con otro.");
        }
        answer_ = code;
        SetResponse(ui::RequestCompleted);
        return ui::level::Benign;
    }

private:
    core::CStr<N>& answer_;
    std::string text_;
    int entry_ = 0;
};

template <int N>
void askCode(const char* procedure, core::CStr<N>& answer, std::size_t width) {
    CodeDialog<N> d(procedure, answer, width);
    d.Run();
    if (ui::GlobalResponse != ui::RequestCompleted) answer = "";
}

}  // namespace

void Pideproducto() { askCode("Pideproducto", core::GLO.CODPROCOPIA, 15); }
void PidenuevoPro() { askCode("PidenuevoPro", core::GLO.NUEVOCODIGOPRO, 29); }

}  // namespace clinora::stock
