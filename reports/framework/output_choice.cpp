/*
 * Works out where a report goes and hands the answer back in an OutputChoice, asking the user
 * unless just one output is possible. ChooseOutputTarget loads the stored selection into a
 * ChoiceWindow, runs it and reads the answer from the window's public fields. Options travel as
 * numbers counted from 1: with printing allowed, 1 is the printer and the file targets follow,
 * otherwise the file targets start at 1. Cancelling leaves the settings, SkipPreview and the
 * caller's choice untouched.
 */
#include "reports/framework/output_choice.hpp"

#include "platform/report/kit.hpp"
#include "platform/rt/settings.hpp"
#include "platform/ui/window_manager.hpp"

namespace clinora::reports {

// The order matters beyond display: the settings keep an option's number, so moving an entry
// changes what a stored selection means.
const std::vector<TargetEntry>& fileTargets() {
    static const std::vector<TargetEntry> t = {{OutputTarget::Pdf, "PDF"}, {OutputTarget::Text, "Texto"}};
    return t;
}

namespace {

class ChoiceWindow : public ui::WindowManager {
public:
    ChoiceWindow(bool printing, int buttons) : WindowManager("PluginChoiceWindow"), printing_(printing) {
        window.props().title = "Seleccione la salida";
        option_ = window.option("?Targets", "");
        if (printing) window.radio("?Target1", "Imprimir", option_).value("1").image("~EXP_PRI.ICO");
        // The printer takes number 1 when it is offered, so PDF and Texto are 2 and 3; without it
        // they are 1 and 2.
        int n = printing ? 1 : 0;
        for (const TargetEntry& t : fileTargets()) {
            ++n;
            window.radio("?Target" + std::to_string(n), t.name, option_).value(std::to_string(n));
        }
        (void)buttons;
        preview_ = window.check("?Preview", "&Vista previa");
        open_ = window.check("?OpenFile", "Abrir el archivo de &salida");
        ok_ = window.button("?OK", "&Aceptar").image("WAOk.ico").isDefault();
        cancel_ = window.button("?Cancel", "&Cancelar").image("WACancel.ico");
        CancelControl = cancel_;
    }

    int selected = 1;
    bool preview = true, openFile = false, accepted = false;

    int Init() override {
        const int rc = WindowManager::Init();
        // The values go in before rule(), which reads the option back from the window to decide
        // whether the open-file check is enabled.
        window.setValue(option_, std::to_string(selected));
        window.setValue(preview_, preview ? "1" : "0");
        window.setValue(open_, openFile ? "1" : "0");
        rule();
        Select(ok_);
        return rc;
    }

    int TakeAccepted() override {
        // `accepted` turns true here and nowhere else, so closing the window another way counts as
        // a cancel and the fields keep what the caller loaded.
        if (Field() == ok_) {
            selected = std::atoi(window.value(option_).c_str());
            preview = window.value(preview_) == "1";
            openFile = window.value(open_) == "1";
            accepted = true;
            PostClose();
            return ui::level::Notify;
        }
        rule();
        return WindowManager::TakeAccepted();
    }

private:
    // The printer makes no file to open.
    void rule() {
        // "1" means the printer just when printing is offered; otherwise it is the PDF.
        const bool printer = printing_ && window.value(option_) == "1";
        window.setEnabled(open_, !printer);
    }

    bool printing_;
    int option_, preview_, open_, ok_, cancel_;
};

}  // namespace

bool ChooseOutputTarget(const std::string& reportType, rt::Settings* settings, bool printingAllowed,
                        OutputChoice& choice) {
    const auto& files = fileTargets();
    // With one possible output there is nothing to ask; preview and openFile stay as the caller
    // set them.
    if (printingAllowed && files.empty()) {
        choice.target = OutputTarget::Printer;
        return true;
    }
    if (!printingAllowed && files.size() == 1) {
        choice.target = files.front().target;
        return true;
    }
    const int buttons = int(files.size()) + (printingAllowed ? 1 : 0);
    ChoiceWindow w(printingAllowed, buttons);
    if (settings) {
        w.selected = int(settings->fetchNumber(reportType, "Target:Selected", 1));
        // A selection saved with the printer offered may not exist without it: 3 is Texto among
        // three options but out of range among two, and falls back to 1.
        if (w.selected < 1 || w.selected > buttons) w.selected = 1;
        w.preview = !report::FRB.SkipPreview;
        w.openFile = settings->fetchNumber(reportType, "Target:OpenFileOption", 0) != 0;
    } else {
        // Without kept settings the first choice shows checked: what "Aceptar" takes.
        w.preview = false;
    }
    w.Run();
    if (!w.accepted) return false;
    report::FRB.SkipPreview = !w.preview;
    const int index = printingAllowed ? w.selected - 1 : w.selected;  // 0 the printer
    if (printingAllowed && index <= 0) {
        choice.target = OutputTarget::Printer;
    } else {
        // With printing, option 3 gives index 2 and position 1, the text file; without it, option
        // 1 gives position 0, the PDF. The bounds keep the position inside the list.
        const int at = std::max(1, index) - 1;
        choice.target = files[std::size_t(std::min<int>(at, int(files.size()) - 1))].target;
    }
    choice.preview = w.preview;
    choice.openFile = choice.target != OutputTarget::Printer && w.openFile;
    if (settings) {
        settings->update(reportType, "Target:Selected", long(w.selected));
        settings->update(reportType, "Target:OpenFileOption", long(w.openFile ? 1 : 0));
    }
    return true;
}

}  // namespace clinora::reports
