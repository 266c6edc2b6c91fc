/*
 * Shows a document in a window, one page or a grid of pages at a time, and tells the caller
 * whether to print it. Commands change the page, the grid or the zoom and then call show(), which
 * brings the values into range, writes the view as a PNG in the temporary folder if it is new, and
 * points the window's image at it. The pictures are removed with the window. The print command
 * only marks the result and closes; the printing is left to the caller, who can receive the chosen
 * pages as a document of their own.
 */
#include "platform/report/preview.hpp"

#include <QImage>
#include <QPainter>

#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <filesystem>
#include <vector>

#include "platform/report/output.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/message.hpp"
#include "platform/ui/window_manager.hpp"

namespace clinora::report {

namespace {

// Numbers the previews of this process so that two open at once, even on different threads, do not
// share picture files.
std::atomic<int> g_previews{0};

constexpr int kMostAcross = 4;  // pages side by side, and rows of them, in one view
constexpr int kGap = 8;         // pixels between the pages of a view

// The pages first .. first + across * down - 1 that exist, in rows, on grey.
QImage viewImage(const Document& doc, int first, int across, int down, int zoom) {
    // `first` counts from 1 and must name an existing page, as the size of the first picture sets
    // the grid. Near the end of the document fewer pages than places are collected.
    std::vector<QImage> shown;
    for (int i = 0; i < across * down && first - 1 + i < int(doc.pages.size()); ++i)
        shown.push_back(pageImage(doc, std::size_t(first - 1 + i), zoom));
    // A single page is returned as it is, without grey edges.
    if (shown.size() == 1) return shown.front();
    const int w = shown.front().width(), h = shown.front().height();
    // Rounded up: 5 pages with 4 across take (5 + 4 - 1) / 4 = 2 rows.
    const int rows = (int(shown.size()) + across - 1) / across;
    // The width counts the full row even when pages are lacking, whose places stay grey. Two pages
    // of 793 pixels across need 2 * 793 + 3 * 8 = 1610.
    QImage view(across * w + (across + 1) * kGap, rows * h + (rows + 1) * kGap, QImage::Format_RGB32);
    view.fill(QColor(128, 128, 128));
    QPainter p(&view);
    // Column is the remainder and row the quotient of the index: with 2 across, the fourth page (i
    // = 3) lands in column 1, row 1.
    for (std::size_t i = 0; i < shown.size(); ++i)
        p.drawImage(kGap + int(i) % across * (w + kGap), kGap + int(i) / across * (h + kGap), shown[i]);
    return view;
}

// "Páginas a imprimir": the first and last page that go to the output.
class PageRangeWindow : public ui::WindowManager {
public:
    // The entries are bound straight to the caller's `from` and `to`, which therefore change even
    // if the window is cancelled; choosePages hands in copies for this reason.
    PageRangeWindow(int pages, int& from, int& to)
        : WindowManager("PaginasImprimir"), pages_(pages), from_(from), to_(to) {
        window.props().title = "Páginas a imprimir";
        window.props().rect = {0, 0, 180, 70};
        window.prompt("?Prompt:Desde", "&Desde la página:");
        fromEntry_ = window.spin("?Desde", "@n4").range(1, pages).use(from_);
        window.prompt("?Prompt:Hasta", "&Hasta la página:");
        window.spin("?Hasta", "@n4").range(1, pages).use(to_);
        OkControl = window.button("?OK", "&Aceptar").isDefault();
        CancelControl = window.button("?Cancel", "&Cancelar");
    }

    // The base class completes the window only when the range is valid. Otherwise a warning is
    // shown and the first entry is selected again. Equal ends pass and mean a single page.
    int TakeCompleted() override {
        Update();
        if (from_ < 1 || to_ > pages_) {
            ui::Warn("Las páginas a imprimir van de la 1 a la " + std::to_string(pages_) + ".");
        } else if (from_ > to_) {
            ui::Warn("La página desde no puede ser mayor a la página hasta.");
        } else {
            return WindowManager::TakeCompleted();
        }
        Select(fromEntry_);
        return ui::level::Notify;
    }

private:
    int pages_;
    int &from_, &to_;
    int fromEntry_ = 0;
};

// Keeps a reference to the document, which must outlive the window and stay unchanged while it is
// open, as pictures already written are shown again without a check.
class PreviewWindow : public ui::WindowManager {
public:
    PreviewWindow(const Document& doc, const PreviewOptions& o, bool choosesPages)
        : WindowManager("PrintPreview"), doc_(doc), zoom_(o.zoom > 0 ? std::clamp(o.zoom, 10, 800) : 130) {
        // The process number keeps apart previews of several programs sharing one temporary
        // folder; show() adds the view's details to this stem.
        image_ = (std::filesystem::temp_directory_path() /
                  ("clinora-preview-" + std::to_string(getpid()) + "-" + std::to_string(++g_previews)))
                     .string();
        // The output range starts as the whole document; with no pages it is 1 to 0, which is
        // empty.
        last = int(doc.pages.size());
        window.props().title = o.title;
        // Wide enough for a page's width at the usual zoom; the screen caps it.
        window.props().rect = {0, 0, 520, 380};
        declareMenus(choosesPages);
        printButton_ = window.button("?Print", "&Imprimir").tip("Imprimir el reporte");
        zoomButton_ = window.button("?ZoomButton", "Zoom").tip("Zoom para la página");
        exitButton_ = window.button("?Exit", "&Salir").tip("Salir sin imprimir el reporte");
        window.prompt("?PagePrompt", "&Pág:");
        pageEntry_ = window.entry("?CurrentPage", "@n4").use(page_);
        count_ = window.string("?PageCount");
        window.prompt("?AcrossPrompt", "&Fila:");
        acrossSpin_ =
            window.spin("?Across", "@n1").range(1, kMostAcross).use(across_).tip("Seleccione páginas por fila");
        window.prompt("?DownPrompt", "&Colum:");
        downSpin_ = window.spin("?Down", "@n1").range(1, kMostAcross).use(down_).tip("Seleccione páginas por columna");
        window.prompt("?ZoomPrompt", "&Zoom:");
        zoomList_ = window.dropList("?ZoomList")
                        .items({"50", "75", "100", "130", "150", "200"})
                        .tip("Establecer un Zoom de la lista o asignar uno personalizado");
        picture_ = window.image("?Page", "");
        // The exit button has no branch in TakeAccepted; being the cancel control, it is left to
        // the base class.
        CancelControl = exitButton_;
    }
    ~PreviewWindow() override {
        // With an error code the removal does not throw, which a destructor must not do; a file
        // already gone is passed over.
        std::error_code ec;
        for (const std::string& f : written_) std::filesystem::remove(f, ec);
    }

    // Stays false unless the user asks to print, so closing in another way means no output.
    bool output = false;
    int first = 1, last = 0;  // the pages that go to the output, from 1

    int Init() override {
        const int rc = WindowManager::Init();
        // Puts the starting zoom into the list's value, even one that is not among its items.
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
        } else if (f == nextItem_ || f == prevItem_) {
            // Moves by a whole view and may overshoot, which show() corrects: from page 2 with two
            // pages shown, going back gives 0 and then 1.
            page_ += (f == nextItem_ ? 1 : -1) * shownAtOnce();
            show();
        } else if (f == pageEntry_ || f == acrossSpin_ || f == downSpin_) {
            show();
        } else if (f == zoomList_) {
            // A typed zoom is held between 10 and 800; text that is not a number reads as 0 and so
            // becomes 10.
            zoom_ = std::clamp(std::atoi(window.value(zoomList_).c_str()), 10, 800);
            show();
        } else {
            viewCommand(f);
        }
        return WindowManager::TakeAccepted();
    }

private:
    void declareMenus(bool choosesPages) {
        const int file = window.menu("?FileMenu", "&Archivo");
        pagesItem_ = window.menuItem("?PagesItem", "&Páginas a imprimir", file).tip("Páginas a imprimir");
        // Only a caller that prints the chosen pages alone is offered the choice.
        if (!choosesPages) window.hide(pagesItem_);
        printItem_ = window.menuItem("?PrintItem", "&Imprimir", file).tip("Imprimir el reporte");
        saveItem_ = window.menuItem("?SaveAsItem", "&Guardar como...", file).tip("Guardar como");
        exitItem_ = window.menuItem("?ExitItem", "&Salir", file).tip("Salir de la vista preeliminar");
        const int view = window.menu("?ViewMenu", "&Ver");
        nextItem_ = window.menuItem("?NextItem", "Pá&gina siguiente", view).tip("Mostrar la página siguiente");
        prevItem_ = window.menuItem("?PrevItem", "Pági&na anterior", view).tip("Mostrar la página anterior");
        goToItem_ = window.menuItem("?GoToItem", "&Ir a la página...", view).tip("Ir a la página...");
        changeItem_ = window.menuItem("?ChangeViewItem", "&Cambiar la vista", view).tip("Cambiar la vista");
    }

    // The commands that lead elsewhere: a control to type in, another view, a window.
    void viewCommand(int f) {
        if (f == goToItem_) {
            Select(pageEntry_);
        } else if (f == zoomButton_) {
            Select(zoomList_);
        } else if (f == changeItem_) {
            // One page, or back to the pages the spins last showed (two across at first).
            if (shownAtOnce() > 1) {
                // Remembers the grid before going to one page, so the same command brings it back:
                // 3 x 2, then 1 x 1, then 3 x 2 again.
                several_ = {across_, down_};
                across_ = down_ = 1;
            } else {
                across_ = several_.first, down_ = several_.second;
            }
            show();
        } else if (f == pagesItem_) {
            choosePages();
        } else if (f == saveItem_) {
            saveAs();
        }
    }

    void choosePages() {
        if (doc_.pages.empty()) return;
        // Works on copies, and the range in use changes only when the window was completed.
        int from = first, to = last;
        PageRangeWindow w(int(doc_.pages.size()), from, to);
        w.Run();
        if (w.Response == ui::RequestCompleted) first = from, last = to;
    }

    // Every page into a PDF file the user names.
    void saveAs() {
        ui::FileRequest r;
        r.title = "Guardar como";
        r.mask = "Documentos PDF|*.pdf";
        r.defaultName = doc_.title.empty() ? "reporte.pdf" : doc_.title + ".pdf";
        r.save = true;
        const std::string path = ui::chooseFile(r);
        if (path.empty()) return;
        std::string error;
        // Saves the whole document, whatever page range was chosen for printing. The creator and
        // producer are passed empty, which takes those entries out of the file.
        if (!writePdf(doc_, path, {doc_.title, "", doc_.subject, ""}, error)) ui::ShowError(error);
    }

    int shownAtOnce() const { return across_ * down_; }

    // Every change of view ends here. The bound values are clamped first and then displayed, so a
    // number out of range is put right on the screen too; without pages the current page stays 1.
    void show() {
        const int pages = int(doc_.pages.size());
        across_ = std::clamp(across_, 1, kMostAcross);
        down_ = std::clamp(down_, 1, kMostAcross);
        page_ = std::clamp(page_, 1, std::max(1, pages));
        window.display(pageEntry_);
        window.display(acrossSpin_);
        window.display(downSpin_);
        window.setText(count_, "de " + std::to_string(pages));
        // One file per view and zoom, so the view loads a changed picture.
        const std::string file = image_ + "-" + std::to_string(page_) + "-" + std::to_string(across_) + "x" +
                                 std::to_string(down_) + "-" + std::to_string(zoom_) + ".png";
        // A view seen before is not drawn again, as its name holds everything that shapes it:
        // page, grid and zoom.
        if (pages && std::find(written_.begin(), written_.end(), file) == written_.end()) {
            viewImage(doc_, page_, across_, down_, zoom_).save(QString::fromStdString(file), "PNG");
            written_.push_back(file);
        }
        window.ref(picture_).image(pages ? file : std::string());
        // Enabled only if a page lies beyond this view: with 5 pages, two at a time, page 3 still
        // allows the step (3 + 2 = 5) and page 4 does not.
        window.setEnabled(nextItem_, page_ + shownAtOnce() <= pages);
        window.setEnabled(prevItem_, page_ > 1);
    }

    const Document& doc_;
    int zoom_;
    int page_ = 1, across_ = 1, down_ = 1;
    std::pair<int, int> several_{2, 1};
    std::string image_;
    std::vector<std::string> written_;
    int pagesItem_ = 0, printItem_ = 0, saveItem_ = 0, exitItem_ = 0, nextItem_ = 0, prevItem_ = 0, goToItem_ = 0,
        changeItem_ = 0, printButton_ = 0, zoomButton_ = 0, exitButton_ = 0, pageEntry_ = 0, count_ = 0,
        acrossSpin_ = 0, downSpin_ = 0, zoomList_ = 0, picture_ = 0;
};

}  // namespace

bool showPreview(const Document& doc, const PreviewOptions& options, Document* toOutput) {
    // A caller that passes no document for the output cannot receive a selection, so the page
    // choice is hidden from the user.
    PreviewWindow w(doc, options, toOutput != nullptr);
    w.Run();
    // Without a print command the caller's document is left untouched.
    if (w.output && toOutput) {
        *toOutput = doc;
        // The range counts from 1 with both ends included: 2 to 4 copies the pages at index 1, 2
        // and 3. `toOutput` must not be `doc` itself, since a vector cannot be assigned from its
        // own elements.
        toOutput->pages.assign(doc.pages.begin() + (w.first - 1), doc.pages.begin() + w.last);
    }
    return w.output;
}

}  // namespace clinora::report
