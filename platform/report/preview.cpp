#include "platform/report/preview.hpp"

#include <QImage>

#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <filesystem>
#include <vector>

#include "platform/report/output.hpp"
#include "platform/ui/window_manager.hpp"

namespace clinora::report {

namespace {

std::atomic<int> g_previews{0};

class PreviewWindow : public ui::WindowManager {
public:
    PreviewWindow(const Document& doc, const PreviewOptions& o)
        : WindowManager("PrintPreview"), doc_(doc), zoom_(o.zoom > 0 ? std::clamp(o.zoom, 10, 800) : 130) {
        image_ = (std::filesystem::temp_directory_path() /
                  ("clinora-preview-" + std::to_string(getpid()) + "-" + std::to_string(++g_previews)))
                     .string();
        window.props().title = o.title;
        // Wide enough for a page's width at the usual zoom; the screen caps it.
        window.props().rect = {0, 0, 520, 380};
        const int file = window.menu("?FileMenu", "&Archivo");
        printItem_ = window.menuItem("?PrintItem", "&Imprimir", file).tip("Imprimir el reporte");
        exitItem_ = window.menuItem("?ExitItem", "&Salir", file).tip("Salir de la vista preeliminar");
        const int view = window.menu("?ViewMenu", "&Ver");
        nextItem_ = window.menuItem("?NextItem", "Pá&gina siguiente", view).tip("Mostrar la página siguiente");
        prevItem_ = window.menuItem("?PrevItem", "Pági&na anterior", view).tip("Mostrar la página anterior");
        printButton_ = window.button("?Print", "&Imprimir").tip("Imprimir el reporte");
        exitButton_ = window.button("?Exit", "&Salir").tip("Salir sin imprimir el reporte");
        window.prompt("?PagePrompt", "&Pág:");
        pageEntry_ = window.entry("?CurrentPage", "@n4").use(page_);
        count_ = window.string("?PageCount");
        window.prompt("?ZoomPrompt", "&Zoom:");
        zoomList_ = window.dropList("?ZoomList")
                        .items({"50", "75", "100", "130", "150", "200"})
                        .tip("Establecer un Zoom de la lista o asignar uno personalizado");
        picture_ = window.image("?Page", "");
        CancelControl = exitButton_;
    }
    ~PreviewWindow() override {
        std::error_code ec;
        for (const std::string& f : written_) std::filesystem::remove(f, ec);
    }

    bool output = false;

    int Init() override {
        const int rc = WindowManager::Init();
        window.setValue(zoomList_, std::to_string(zoom_));
        show();
        return rc;
    }

    int TakeAccepted() override {
        const int f = Field();
        if (f == printButton_ || f == printItem_) {
            output = true;
            PostClose();
        } else if (f == exitItem_) {
            PostClose();
        } else if (f == nextItem_) {
            ++page_;
            show();
        } else if (f == prevItem_) {
            --page_;
            show();
        } else if (f == pageEntry_) {
            show();
        } else if (f == zoomList_) {
            zoom_ = std::clamp(std::atoi(window.value(zoomList_).c_str()), 10, 800);
            show();
        }
        return WindowManager::TakeAccepted();
    }

private:
    void show() {
        const int pages = int(doc_.pages.size());
        page_ = std::clamp(page_, 1, std::max(1, pages));
        window.display(pageEntry_);
        window.setText(count_, "de " + std::to_string(pages));
        // One file per page and zoom, so the view loads a changed picture.
        const std::string file = image_ + "-" + std::to_string(page_) + "-" + std::to_string(zoom_) + ".png";
        if (pages && std::find(written_.begin(), written_.end(), file) == written_.end()) {
            pageImage(doc_, std::size_t(page_ - 1), zoom_).save(QString::fromStdString(file), "PNG");
            written_.push_back(file);
        }
        window.ref(picture_).image(pages ? file : std::string());
        window.setEnabled(nextItem_, page_ < pages);
        window.setEnabled(prevItem_, page_ > 1);
    }

    const Document& doc_;
    int zoom_;
    int page_ = 1;
    std::string image_;
    std::vector<std::string> written_;
    int printItem_, exitItem_, nextItem_, prevItem_, printButton_, exitButton_, pageEntry_, count_, zoomList_, picture_;
};

}  // namespace

bool showPreview(const Document& doc, const PreviewOptions& options) {
    PreviewWindow w(doc, options);
    w.Run();
    return w.output;
}

}  // namespace clinora::report
