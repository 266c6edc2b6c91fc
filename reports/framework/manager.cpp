/*
 * Shows the report definitions of one folder as a two-level tree and lets the user print, design,
 * add and delete them. The tree is a flat vector in which each type's row is followed by its
 * reports, and the window, the selection and the menu file all depend on that order. The window
 * works on its own copy of the tree and reads the folder again after a change that may touch
 * files. When it closes, it writes the tree out as the report menu and then posts the event that
 * announces it.
 */
#include "reports/framework/manager.hpp"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "core/dictionary/files/pfmenrpt.hpp"
#include "core/dictionary/globals.hpp"
#include "core/module/message_window.hpp"
#include "core/shared/transaction.hpp"
#include "platform/report/definition.hpp"
#include "platform/report/kit.hpp"
#include "platform/report/nls.hpp"
#include "platform/rt/clipped.hpp"
#include "platform/rt/ini.hpp"
#include "platform/rt/log.hpp"
#include "platform/rt/settings.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/events.hpp"
#include "platform/ui/keys.hpp"
#include "platform/ui/message.hpp"
#include "platform/ui/window_manager.hpp"
#include "reports/framework/defaults.hpp"
#include "reports/framework/dispatch.hpp"
#include "reports/framework/frame.hpp"
#include "reports/module.hpp"

namespace clinora::reports {

namespace fs = std::filesystem;
using report::FRB;

namespace {

using rt::clipped;

// Takes the first 8 bytes of the stem and the first 4 of the extension, dot included:
// "ListadoClientes.rpt" gives "LISTADOC.RPT". Nothing makes the result unique, so files are opened
// and deleted by FileName instead.
std::string shortName(const fs::path& p) {
    return rt::upperAscii(p.stem().string().substr(0, 8) + p.extension().string().substr(0, 4));
}

std::string reportsFolder() { return clipped(core::GLO.RUTAREPORTES.str()); }

// A zero time gives an empty text instead of a date in 1970. Other times are shown in the
// station's local time, and the formatted text must fit in 32 bytes with its terminator.
std::string dateText(std::int64_t t, const char* format) {
    if (!t) return {};
    const std::time_t tt = std::time_t(t);
    std::tm tm{};
    localtime_r(&tt, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, format, &tm);
    return buf;
}

constexpr const char* kSection = "printmod";
// The value kept here is a position in the tree counted from 1, not a file name, so it can mean
// another row once files are added or removed.
constexpr const char* kSelected = "Administrador_FormatosSelectedReport";

}  // namespace

// Works in two passes: it first loads every definition in the folder, then deals them out under
// the catalogue's types. A blank or absent folder still gives one row per type. A definition that
// loads but has an unlisted type is dropped without an entry in *unreadable.
std::vector<ReportTreeEntry> ReadReportTree(const std::string& folder, std::vector<std::string>* unreadable) {
    struct Found {
        std::string type, name, file, shortName;
        std::int64_t date;
    };
    std::vector<Found> found;
    std::error_code ec;
    const fs::path dir(localPath(folder));
    if (!folder.empty() && fs::is_directory(dir, ec)) {
        for (const fs::directory_entry& e : fs::directory_iterator(dir, ec)) {
            // The extension is compared in capitals, so "a.rpt" and "A.RPT" both count on a
            // case-sensitive file system.
            if (!e.is_regular_file(ec) || rt::upperAscii(e.path().extension().string()) != ".RPT") continue;
            report::Definition d;
            std::string error;
            if (!report::loadDefinition(e.path().string(), d, error)) {
                rt::logWarning("reports", error);
                if (unreadable) unreadable->push_back(error);
                continue;
            }
            // The file clock's epoch is not fixed by the standard, so the time is converted to the
            // system clock before it is kept as seconds since 1970.
            const auto when = std::chrono::file_clock::to_sys(e.last_write_time(ec));
            found.push_back({d.type, d.name.empty() ? e.path().stem().string() : d.name, e.path().filename().string(),
                             shortName(e.path()),
                             std::chrono::duration_cast<std::chrono::seconds>(when.time_since_epoch()).count()});
        }
    }
    // Sorting once here is enough, because the loop below picks each type's files in this order.
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) { return a.file < b.file; });
    std::vector<ReportTreeEntry> tree;
    for (const ReportType& t : reportTypes()) {
        ReportTreeEntry folderRow;
        folderRow.Description = t.title;
        folderRow.ReportType = t.type;
        tree.push_back(folderRow);
        for (const Found& f : found) {
            if (f.type != t.type) continue;
            ReportTreeEntry r;
            r.FileName = f.file;
            r.ShortName = f.shortName;
            r.FileDate = f.date;
            r.Description = f.name.substr(0, 64);
            r.Icon = 3;
            // Reports start contracted, like the folder rows with their default Level of -1, so
            // each fresh reading of the folder closes the whole tree.
            r.Level = -2;
            r.ReportType = t.type;
            tree.push_back(r);
        }
    }
    return tree;
}

// Replaces the whole content of the menu file: every old record is erased, then one is added per
// row. A failed write does not stop the run; it sets `lost`, and the user is told once, after the
// file is closed. If the file can't be opened, the old menu is left alone and 0 is returned.
long WriteReportMenu(const std::vector<ReportTreeEntry>& tree) {
    data::FileManager& fm = core::PFMENRPT.access();
    if (fm.TryOpen() != data::Level::Benign) return 0;
    data::RecordFile& f = core::PFMENRPT.file();
    auto& RPT = core::RPT;
    f.stream();
    bool lost = false;
    if (f.set() == 0)
        while (f.next() == 0)
            if (f.erase() != 0) lost = true;
    f.flush();
    f.stream();
    long group = 0, position = 1;
    rt::Settings suite(rt::nativePath(clipped(core::GLO.RUTAPROG.str()) + "\\Suite.ini"));
    for (const ReportTreeEntry& e : tree) {
        // The sign only says whether a row is expanded, so contracted reports are written to the
        // menu too.
        const int level = std::abs(e.Level);
        if (level != 1 && level != 2) continue;
        // Cleared for each row, or a folder's record would carry the file names of the report
        // written before it.
        core::PFMENRPT.buffer().clear();
        if (level == 1) {
            ++group;
            // Rewritten at each folder, so the value that remains is the total number of groups.
            suite.update("Sistemas", "CanTMenu", group);
            RPT.NIVELMENURPT = group;
            // "0" marks the folder's own record, and its reports count from "1". A folder with two
            // reports followed by one with a single report gives 1/"0", 1/"1", 1/"2", 2/"0",
            // 2/"1".
            RPT.NIVELPROCEDIMIENTORPT = "0";
            RPT.MENPROC = e.Description;
            position = 1;
        } else {
            RPT.NIVELMENURPT = group;
            RPT.NIVELPROCEDIMIENTORPT = std::to_string(position++);
            RPT.MENPROC = e.Description;
            RPT.NOMRPTCORTO = e.ShortName;
            RPT.NOMRPTLARGO = e.FileName.substr(0, 255);
            RPT.TIPORPT = e.ReportType;
        }
        if (f.add() != 0) lost = true;
    }
    if (f.flush() != 0) lost = true;
    fm.Close();
    if (lost) core::tellFailedWrite("El menú de reportes no quedó completo.");
    return group;
}

namespace {

// Three numberings meet in this window: list rows count from 1, visible_ holds tree indexes from
// 0, and selected_ is a tree position from 1, with 0 for none. Any code that crosses between them
// has to add or subtract that one.
class ManagerWindow : public ui::WindowManager {
public:
    ManagerWindow() : WindowManager("Administrador_Formatos") {
        window.props().title = "Administrador de Reportes";
        window.string("?Heading").text("Diseño de Formatos Especiales y Reportes...");
        const int sheet = window.sheet("?Sheet");
        const int tab = window.tab("?Tab1", "Reportes", sheet);
        list_ = window.list("?List", tab).columns({"Reporte", "Archivo", "Fecha", "Hora", "Impresora"});
        window.control(list_).columnPictures = {"@s60", "@s20", "@d06", "@t1", "@s30"};
        const int group = window.group("?Group", "");
        print_ = window.button("?Print", "&Impresión Preliminar", group).image("prevpant.ico").hidden();
        expand_ = window.button("?ExpandAll", "E&xpandir Todos", group).image("expandir.ico");
        contract_ = window.button("?ContractAll", "C&ontraer Todos", group).image("contraer.ico");
        insert_ = window.button("?Insert", "&Agregar", group).image("incluir.ico").hidden();
        change_ = window.button("?Change", "&Modificar", group).image("modif.ico").hidden();
        delete_ = window.button("?Delete", "&Borrar", group).image("borrar.ico").hidden();
        close_ = window.button("?Close", "&Salir", group).image("salir.ico");
        CancelControl = close_;
        // The right button's menu: the buttons' actions and the printer kept for a report.
        window.ref(list_).alert(ui::key::MOUSE_RIGHT);
        popup_ = window.menu("?Popup", "").hidden().popup().id();
        const struct {
            const char *key, *english;
            int button;
        } items[] = {{"SelectPopupText", "&Print", print_},
                     {"", "-", 0},
                     {"InsertPopupText", "&Insert", insert_},
                     {"ChangePopupText", "&Change", change_},
                     {"DeletePopupText", "&Delete", delete_},
                     {"", "-", 0},
                     {"ExpandPopupText", "&Expand all", expand_},
                     {"ContractPopupText", "C&ontract all", contract_},
                     {"", "-", 0},
                     {"PrinterPopupText", "Prin&ter", -1},
                     {"ResetPopupText", "&Reset", -1}};
        int n = 0, rule = 0;  // the items are numbered 1 to 8 without the rules between
        for (const auto& [key, english, button] : items) {
            // Zero stands for a separator rule. The printer items carry -1 so that they still get
            // a number and a place in popupItems_, though no button answers to them.
            const std::string name = button ? std::to_string(++n) : "Rule" + std::to_string(++rule);
            const std::string text = button ? report::NLS(report::nls::kManager, key, english) : english;
            const int item = window.menuItem("?Popup:" + name, text, popup_).id();
            if (button) popupItems_.push_back({item, button});
        }
    }

    int Init() override {
        ui::GlobalRequest = 0;
        ui::GlobalResponse = 0;
        folder_ = reportsFolder();
        core::GLO.MENSAJE = "Un momento por favor...";
        core::MSG.MENSAJE2 = "Preparando información de la base de datos de reportes...";
        core::MSG.MENSAJE3 = "Este proceso puede demorar varios minutos...";
        printmod().messageWindow().show();
        // Runs before the folder is read, so definitions it puts there already show in this
        // opening.
        InstallDefaultDefinitions(localPath(folder_));
        std::vector<std::string> unreadable;
        tree_ = ReadReportTree(folder_, &unreadable);
        printmod().messageWindow().close();
        const int rc = WindowManager::Init();
        if (!unreadable.empty()) {
            std::string text = "Estos reportes no se muestran porque no se pueden leer:";
            for (const std::string& why : unreadable) text += "|" + why;
            ui::Message(text, "Mensaje de Advertencia", rt::Icon::Exclamation);
        }
        for (int b : {insert_, change_, print_, delete_}) window.unhide(b);
        // Kept because printing from here may change the kit's shared flag; Kill puts this value
        // back.
        savedDevMode_ = FRB.UseSavedDevMode;
        selectedAtOpen_ = int(printmod().settings().fetchNumber(kSection, kSelected, 1));
        // A stored position beyond the present tree is ignored, which leaves selected_ at 0 and
        // nothing selected.
        if (selectedAtOpen_ >= 1 && selectedAtOpen_ <= int(tree_.size())) {
            // A report opens with its folder expanded.
            if (tree_[std::size_t(selectedAtOpen_ - 1)].report())
                for (int i = selectedAtOpen_ - 2; i >= 0; --i)
                    if (std::abs(tree_[std::size_t(i)].Level) == 1) {
                        // The nearest folder row above a report is its own. For position 5 the
                        // report is at index 4, so the search starts at index 3. Without this the
                        // report would have no row in the list to select.
                        tree_[std::size_t(i)].Level = 1;
                        break;
                    }
            selected_ = selectedAtOpen_;
        }
        show();
        return rc;
    }

    int TakeNewSelection() override {
        if (Field() == list_) {
            const int row = window.control(list_).selected;
            // Goes from list row to tree position. If visible_ is {0, 1, 2, 5}, row 4 gives index
            // 5 and selected_ becomes 6.
            if (row >= 1 && row <= int(visible_.size())) selected_ = visible_[std::size_t(row - 1)] + 1;
            buttons();
        }
        return ui::level::Benign;
    }

    int TakeAlertKey() override {
        if (Field() == list_ && KeyCode() == ui::key::MOUSE_RIGHT) return showPopup(), ui::level::Notify;
        return WindowManager::TakeAlertKey();
    }

    // Menu choices are first translated into the button they stand for, so both ways in share the
    // branches below. An item with -1 matches none of them.
    int TakeAccepted() override {
        int f = Field();
        for (const auto& [item, button] : popupItems_)
            if (f == item) window.hide(popup_), f = button;
        ReportTreeEntry* e = current();
        if (f == print_ && e) {
            if (e->Icon == 2) {
                // On a folder the print button opens or closes it by turning the sign of Level.
                e->Level = -e->Level;
            } else if (e->Icon == 3) {
                PrintByType(e->ReportType, e->FileName, folder_, !e->Printer.empty(), savedDevMode_);
            }
            show();
        } else if (f == expand_ || f == contract_) {
            // Report rows change sign as well, which does no harm: show() looks only at the
            // folder's sign, and report() accepts both.
            for (ReportTreeEntry& t : tree_) t.Level = (f == expand_ ? 1 : -1) * std::abs(t.Level);
            show();
        } else if (f == insert_ && e) {
            // The row count before the call is how refresh() finds out whether a file was added.
            // The new report takes the type of the current row, be it a folder or a report.
            const std::size_t before = tree_.size();
            NewByType(e->ReportType, folder_);
            refresh(before);
        } else if (f == change_ && e && e->report()) {
            const std::size_t before = tree_.size();
            DesignByType(e->ReportType, e->FileName, folder_);
            refresh(before);
        } else if (f == delete_ && e && e->report()) {
            if (ui::Confirm("¿Desea borrar el reporte " + e->Description + " (" + e->FileName + ")?")) {
                std::error_code ec;
                fs::remove(fs::path(localPath(folder_)) / e->FileName, ec);
                // This must come before the tree is read again, because `e` points into tree_ and
                // the assignment below leaves it dangling.
                if (ec) ui::ShowError("No se puede borrar el archivo " + e->FileName);
                tree_ = ReadReportTree(folder_);
                // The position stays where it was, so it now names the row that moved up, or the
                // last row if the end of the tree was deleted.
                selected_ = std::min<int>(selected_, int(tree_.size()));
                show();
            }
        }
        return WindowManager::TakeAccepted();
    }

    int Kill() override {
        FRB.UseSavedDevMode = savedDevMode_;
        // Written only when the selection has moved since the window opened.
        if (selected_ != selectedAtOpen_) printmod().settings().update(kSection, kSelected, long(selected_));
        // The window goes first: an event posted to the thread reaches its top
        // window, which must be the frame's, not this closing one.
        const int rc = WindowManager::Kill();
        core::GLO.MENSAJE = "Un momento por favor...";
        core::MSG.MENSAJE2 = "Restaurando información en la base de datos de reportes...";
        core::MSG.MENSAJE3 = "Este proceso puede demorar varios minutos...";
        printmod().messageWindow().show();
        // The menu file has to be complete before the event below is posted, since that event
        // makes the frame rebuild its menu from it.
        WriteReportMenu(tree_);
        printmod().messageWindow().close();
        ui::postEvent(int(core::GLO.MAINTHREADNO), kReportMenuEvent);
        ui::Message("Proceso finalizado.|Se recomienda reinicar el sistema, para crear el menú de reportes. Gracias",
                    "Mensaje de Advertencia", rt::Icon::Information);
        return rc;
    }

private:
    // The pointer is good only until tree_ is next assigned. It is null when nothing is selected,
    // so callers test it first.
    ReportTreeEntry* current() {
        return selected_ >= 1 && selected_ <= int(tree_.size()) ? &tree_[std::size_t(selected_ - 1)] : nullptr;
    }

    // After a design or a new definition: a new file becomes the selection.
    void refresh(std::size_t before) {
        const int keep = selected_;
        tree_ = ReadReportTree(folder_);
        // A changed row count means a file came or went, and the report with the newest file time
        // is selected. Dates 0, 100, 0, 250 select position 4. Folders, dated 0, can't win, on a
        // tie the earlier row stays, and a tree without reports leaves 0.
        if (tree_.size() != before) {
            int latest = 0;
            for (std::size_t i = 0; i < tree_.size(); ++i)
                if (tree_[i].FileDate > (latest ? tree_[std::size_t(latest - 1)].FileDate : 0)) latest = int(i) + 1;
            selected_ = latest;
        } else {
            selected_ = keep;
        }
        if (ReportTreeEntry* e = current(); e && e->report())
            for (int i = selected_ - 2; i >= 0; --i)
                if (std::abs(tree_[std::size_t(i)].Level) == 1) {
                    // The fresh tree came back contracted, so only the selected report's folder is
                    // opened again.
                    tree_[std::size_t(i)].Level = 1;
                    break;
                }
        show();
    }

    // Greyed as the row allows: printing, changing and removing need a file,
    // changing and removing a report; no printer settings are kept per report
    // here, so there is none to choose or to reset.
    void showPopup() {
        const ReportTreeEntry* e = current();
        const bool file = e && !e->FileName.empty(), report = file && e->report();
        for (const auto& [item, button] : popupItems_) {
            bool on = true;
            if (button == print_) on = file;
            if (button == change_ || button == delete_) on = report;
            if (button < 0) on = false;
            window.setEnabled(item, on);
        }
        window.unhide(popup_);
    }

    // Only these two depend on the row. Print stays enabled because it also opens folders, and
    // adding needs only the row's type.
    void buttons() {
        const ReportTreeEntry* e = current();
        const bool report = e && e->report();
        window.setEnabled(change_, report);
        window.setEnabled(delete_, report);
    }

    // The rows on show: every folder, and the reports of the expanded ones.
    void show() {
        // visible_ and rows grow together, one entry each per row shown, and TakeNewSelection
        // relies on that match. `open` carries the last folder's state on to the reports that
        // follow it.
        visible_.clear();
        std::vector<std::vector<std::string>> rows;
        bool open = false;
        for (std::size_t i = 0; i < tree_.size(); ++i) {
            const ReportTreeEntry& e = tree_[i];
            if (std::abs(e.Level) == 1) {
                open = e.Level > 0;
                rows.push_back({(open ? "- " : "+ ") + e.Description, "", "", "", ""});
            } else if (open) {
                rows.push_back({"    " + e.Description, e.FileName, dateText(e.FileDate, "%d/%m/%Y"),
                                dateText(e.FileDate, "%H:%M"), e.Printer});
            } else {
                continue;
            }
            visible_.push_back(int(i));
        }
        window.setRows(list_, std::move(rows));
        const auto at = std::find(visible_.begin(), visible_.end(), selected_ - 1);
        // When the selected report is inside a contracted folder, the list shows no selection, but
        // selected_ keeps its value, so the row is marked again once the folder is expanded.
        window.setSelected(list_, at == visible_.end() ? 0 : int(at - visible_.begin()) + 1);
        buttons();
    }

    std::string folder_;
    std::vector<ReportTreeEntry> tree_;
    std::vector<int> visible_;  // tree index of each list row
    int selected_ = 0, selectedAtOpen_ = 0;
    bool savedDevMode_ = false;
    int list_, print_, expand_, contract_, insert_, change_, delete_, close_, popup_;
    std::vector<std::pair<int, int>> popupItems_;  // (menu item, its button; -1 the printer's)
};

}  // namespace

void ADMINISTRADOR_FORMATOS() {
    ManagerWindow w;
    w.Run();
}

}  // namespace clinora::reports
