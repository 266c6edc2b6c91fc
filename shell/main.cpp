// Clinora: the main program. The GUI thread renders the windows while the
// program's logic runs on its first logic thread; until the real frame is
// built the logic shows a plain frame with "Archivo" > "Salir" and a clock.
#include <string>

#include "platform/qtview/app.hpp"
#include "platform/rt/date.hpp"
#include "platform/rt/picture.hpp"
#include "platform/ui/window_manager.hpp"
#include "shell/src/program.hpp"
#include "shell/src/station_settings.hpp"

namespace {

using namespace clinora;

class StartFrame final : public ui::WindowManager {
public:
    std::string fecha, hora;
    StartFrame() : WindowManager("Main_Consultorios") {
        auto& w = window;
        w.props().title = "Clinora";
        w.props().kind = ui::WindowKind::Frame;
        w.props().timer = 100;
        const int archivo = w.menu("?Menu:Archivo", "&Archivo");
        w.menuItem("?Salir", "&Salir", archivo).keyText("[F10]").tip("Salir de la aplicación").standardClose();
        w.prompt("?Prompt:FECHA", "fecha:");
        w.string("?LOC:FECHA").use(fecha);
        w.prompt("?Prompt:HORA", "hora:");
        w.string("?LOC:HORA").use(hora);
        tick();
    }
    void SetAlerts() override {
        WindowManager::SetAlerts();
        window.alert(ui::key::F10);
    }
    int TakeAlertKey() override {
        if (KeyCode() == ui::key::F10) {
            PostClose();
            return ui::level::Benign;
        }
        return WindowManager::TakeAlertKey();
    }
    int TakeTimer() override {
        tick();
        return ui::level::Benign;
    }
    void tick() {
        fecha = rt::formatDate(rt::today(), "@d8");
        hora = rt::formatTime(rt::clock(), "@t3");
    }
};

}  // namespace

int main(int argc, char** argv) {
    qtview::AppOptions options;
    return qtview::runApplication(argc, argv, options, [] {
        auto end = shell::RunProgram([] {
            // Until the login window does it: the station's settings and
            // its document-format queue.
            shell::ReadStationSettings();
            shell::BuildDocumentFormatQueue();
            StartFrame frame;
            frame.Run();
        });
        return end == shell::ProgramEnd::Closed ? 0 : 1;
    });
}
