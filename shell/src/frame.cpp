/*
 * Runs the program's main window, from the start step and login to the closing. declare builds
 * menus and tiles from the framePlaces table, and places_ maps each control back to its row, so
 * TakeAccepted can find what to run. Report items come from a file instead and are kept in items_,
 * itemMenus_ and submenus_, which are rebuilt on an event. After a login, ApplyFrameRights decides
 * what is visible, and hidden controls are not run. A Response of 3 is the sign, shared by several
 * methods, that the frame must end.
 */
#include "shell/src/frame.hpp"

#include <unistd.h>
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <set>

#include "core/dictionary/files/configfiscal.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/files/secusuml.hpp"
#include "core/dictionary/globals.hpp"
#include "core/products/support.hpp"
#include "fiscal/client.hpp"
#include "platform/rt/clipped.hpp"
#include "platform/rt/date.hpp"
#include "platform/rt/log.hpp"
#include "platform/rt/picture.hpp"
#include "platform/rt/runtime_error.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/message.hpp"
#include "platform/ui/notice.hpp"
#include "platform/ui/progress.hpp"
#include "shell/src/frame_globals.hpp"
#include "shell/src/frame_procedures.hpp"
#include "shell/src/frame_rights.hpp"
#include "shell/src/frame_start.hpp"
#include "shell/src/login.hpp"
#include "shell/src/program.hpp"
#include "shell/src/rights.hpp"
#include "shell/src/station_settings.hpp"
#include "shell/src/working_date.hpp"

namespace clinora::shell {

namespace {

using core::DCT;
using core::GLO;
namespace key = ui::key;

// The station globals the frame reads, in one place.
bool stationHasFiscalPrinter() { return GLO.IMPFISCAL != 0; }
bool stationHasPoleDisplay() { return GLO.VISOR == 1; }
std::string poleDisplayPort() { return std::string(rt::trim(GLO.PUERTOVISOR.str())); }
std::string countryCode() { return DCT.PAISLICENCIA.str(); }

using rt::clipped;

// The steps the frame takes outside itself, gathered as replaceable functions. Several callers
// test an entry before using it, so start, finish, login and the two changes may be left empty;
// launch and fiscalReports are called without a test.
FrameCalls defaultCalls() {
    FrameCalls c;
    c.start = [] { return PrepareFrameStart().ok; };
    c.finish = &FinishFrame;
    c.login = [] { return Login(); };
    c.changeDate = [] { CambioFecha(); };
    c.changeCurrency = [] { CambioMoneda(); };
    c.launch = [](const std::vector<std::string>& argv, const rt::LaunchOptions& o) { return rt::launch(argv, o); };
    c.fiscalReports = [](const std::string& request) { return fiscal::ReportesFiscales(request); };
    return c;
}

constexpr const char* kBand = "C:\\Halvane\\Imagenes\\Franja.jpg";
constexpr const char* kExitImage = "C:\\Halvane\\Imagenes\\Undo.bmp";

}  // namespace

// Returns the one shared table by reference: an entry replaced through it stays in force until
// resetFrameCalls puts the defaults back.
FrameCalls& frameCalls() {
    static FrameCalls calls = defaultCalls();
    return calls;
}

void resetFrameCalls() { frameCalls() = defaultCalls(); }

// SetAlerts and declare both use this list: the first asks for the keys, the second keeps the Alt
// letters away from the menus. A key added here also needs a branch in TakeAlertKey, or it falls
// to the base class.
const std::vector<int>& frameKeys() {
    static const std::vector<int> keys = {
        key::alt('U'),  key::alt('F'), key::alt('M'), key::ESC, key::ctrl(key::shift('F')),
        key::ctrl('F'), int(key::F10)};
    return keys;
}

// Gives a caption a shortcut letter that is not in taken, and adds the chosen letter to it. With
// U, F and M taken, "&Utilidades" loses its U and becomes "U&tilidades", and T is then taken for
// the menus that follow.
std::string FreeMenuLetter(const std::string& caption, std::set<char>& taken) {
    // The casts matter for accented text: its bytes can be negative as char, and the character
    // functions are undefined for such values.
    const auto upper = [](char c) { return char(std::toupper(static_cast<unsigned char>(c))); };
    const auto letter = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; };
    std::string bare;
    std::size_t mark = std::string::npos;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        // A doubled "&" is copied as a pair, so it stays a printed sign and is not mistaken for a
        // shortcut mark.
        if (caption[i] == '&' && i + 1 < caption.size() && caption[i + 1] == '&') {
            bare += "&&";
            ++i;
        } else if (caption[i] == '&') {
            // The position is counted in bare, which lacks the mark, so it points at the letter
            // that followed it. If there are several marks, the last one counts.
            mark = bare.size();
        } else {
            bare += caption[i];
        }
    }
    if (mark == std::string::npos) return caption;  // no letter to keep free
    // The bounds test covers a caption ending in "&", where no letter follows the mark.
    if (mark < bare.size() && letter(bare[mark]) && !taken.count(upper(bare[mark]))) {
        taken.insert(upper(bare[mark]));
        return caption;
    }
    for (std::size_t i = 0; i < bare.size(); ++i) {
        if (bare[i] == '&') {
            ++i;  // a "&&" is a plain "&"
            continue;
        }
        if (letter(bare[i]) && !taken.count(upper(bare[i]))) {
            taken.insert(upper(bare[i]));
            return bare.substr(0, i) + "&" + bare.substr(i);
        }
    }
    // No letter is free: the caption goes back without a shortcut instead of sharing one with the
    // frame or another menu.
    return bare;
}

// Joins ten values by "|" and ends with a carriage return; their meaning depends on position, so
// the order must stay. The values come from the CFI buffer, which fiscalReport fills first. The
// option is the eighth value, "X" or "Z" for the two reports.
std::string FiscalConfigLine(const std::string& option) {
    auto& CFI = core::CFI;
    const auto n = [](std::int64_t v) { return std::to_string(v); };
    return n(CFI.NROCOLUMNAS) + "|" + n(CFI.PUERTOSERIAL) + "|" + n(CFI.BAUDIOS) + "|" + n(CFI.PARIDAD) + "|" +
           n(CFI.BITSPARADA) + "|" + n(CFI.BITSDATOS) + "|" + CFI.SERIALIMP.get() + "|" + option + "|" +
           n(CFI.MODELOIMPFISCAL) + "|" + countryCode() + "\r";
}

// ------------------------------------------------------------------ window

MainFrame::MainFrame() : WindowManager("Main_Consultorios") {
    // The system's calculator, waited for; a station without one is told so.
    SharedKeys = core::products::kSystemCalculatorKey;
    SharedKeysManner.tell = true;
    declare();
}

// NOLINTNEXTLINE(readability-function-size): the frame's declaration, its menus from the table of places
void MainFrame::declare() {
    ui::Window& w = window;
    w.props().title = "Clinora";
    w.props().kind = ui::WindowKind::Frame;
    w.props().timer = 100;
    w.props().rect = {0, 0, 560, 330};  // a hint: the screen may hold less
    std::map<int, int> menus;           // place number -> control
    // Alt and a letter opens a menu of the bar unless the frame takes that key.
    std::set<char> letters;
    // Takes the keys that use Alt without Ctrl, which gives U, F and M. Ctrl+F and Ctrl+Shift+F do
    // not block a menu letter.
    for (int k : frameKeys())
        if ((k & key::ALT) && !(k & key::CTRL)) letters.insert(char(key::base(k)));
    for (const FramePlace& p : framePlaces()) {
        int id = 0;
        // A row with a parent needs that menu to be declared already, as at() throws for an
        // unknown number; the table must list a menu before what hangs from it.
        const int parent = p.parent ? menus.at(p.parent) : 0;
        switch (p.kind) {
        case PlaceKind::Menu: {
            // Only menus of the bar have their letter checked. A menu inside another keeps the
            // caption of the table.
            const std::string caption = parent ? std::string(p.caption) : FreeMenuLetter(p.caption, letters);
            id = menus[p.number] = w.menu(p.control, caption, parent).tip(p.tip);
            break;
        }
        case PlaceKind::Separator: id = w.menuItem(p.control, "-", parent); break;
        case PlaceKind::Item: {
            auto item = w.menuItem(p.control, p.caption, parent).tip(p.tip).keyText(p.keyText);
            if (std::string_view(p.control) == "?Salir") item.standardClose();
            id = item;
            break;
        }
        // Tiles are made in the second loop below, after the band and the exit button. The id
        // stays 0 here, so nothing is recorded for them yet.
        case PlaceKind::Tile: break;
        }
        // Stores the address of the table's row, not a copy, so the table has to stay in place for
        // the life of the frame.
        if (id) places_[id] = &p;
    }
    reportsMenu_ = w.find("?MenuReportes");

    w.image("?IMAGE:FRANJA", kBand);
    w.prompt("?PROMPT:SUITE", "Médico suite");
    w.button("?SSALIR", "Salir").image(kExitImage).tip("Salir del Sistema").standardClose();
    for (const FramePlace& p : framePlaces()) {
        if (p.kind != PlaceKind::Tile) continue;
        const int width = p.wide ? 313 : 154;
        // Skips the leading "?" of the control's name: "?BUTTON6" gets the picture
        // "?IMAGE:BUTTON6". images_ is keyed by the full name, which is how ApplyFrameRights looks
        // it up.
        images_[p.control] = w.image(std::string("?IMAGE:") + (p.control + 1), p.image).hint(0, 0, width, 97);
        auto tile = w.button(p.control, p.caption).flat().hint(0, 0, width, 97).tip(p.tip);
        // The two appointment tiles take one place, shown one at a time.
        if (std::string_view(p.control) == "?BUTTON6" || std::string_view(p.control) == "?BUTTON9")
            tile.hidden().hint(1, 3, width, 97);
        places_[tile] = &p;
    }

    w.prompt("?PROMPT:FECHA", "fecha:");
    w.string("?LOC:FECHA").picture("@s19").use(FECHA, 20);
    w.prompt("?PROMPT:HORA", "hora:");
    w.string("?LOC:HORA").picture("@s19").use(HORA, 20).clock("@t3");
    w.prompt("?PROMPT:USUARIO", "usuario:");
    w.string("?GLO:CODUSER")
        .picture("@s20")
        .use(ui::bindWith([] { return GLO.CODUSER.str(); },
                          [](const std::string& v) {
                              GLO.CODUSER = v;
                              return true;
                          }));
    w.prompt("?PROMPT:EMP", "Cliente:");
    w.string("?LOC:EMP").picture("@s60").use(EMP, 61);
    w.prompt("?PROMPT:RIF", "Doc.Fiscal:");
    w.string("?LOC:RIF").picture("@s19").use(RIF, 26);
    // The station's fiscal printer, so that a simulator is never taken for a printer.
    w.string("?LOC:FISCAL").picture("@s60").use(FISCAL, 61);
    w.prompt("?PROMPT:VERSION", "Versión:");
    w.string("?DCT:VERSION")
        .picture("@s20")
        .use(ui::bindWith([] { return DCT.VERSION.str(); },
                          [](const std::string& v) {
                              DCT.VERSION = v;
                              return true;
                          }));
    // The last thing a window did (a file saved, a document posted); the clock's timer shows it.
    w.string("?LOC:AVISO")
        .picture("@s120")
        .use(ui::bindWith([] { return ui::LastNotice(); }, [](const std::string&) { return true; }))
        .notice();

    // Places whose window is not in the program yet are shown, but cannot be used.
    for (const auto& [id, p] : places_)
        if (p->run == PlaceRun::Procedure && !FindFrameProcedure(p->procedure)) w.disable(id);
}

int MainFrame::Init() {
    ui::setBusy(true);
    programErrors().SetProcedureName("Main_Consultorios");
    ui::GlobalRequest = 0;
    ui::GlobalResponse = 0;
    GLO.MAINTHREADNO = std::uint8_t(ui::threadNumber());
    FrameCalls& calls = frameCalls();
    // Set before the start step runs, so Kill calls finish even if that step or the login fails.
    started_ = true;
    // A missing start step counts as success, whereas a missing login, tested below, counts as a
    // refusal.
    const bool ok = !calls.start || calls.start();
    ui::setBusy(false);
    if (!ok) {
        Response = 3;
        return ui::level::Fatal;
    }
    if (!calls.login || calls.login() != 1) {
        Response = 3;
        return ui::level::Fatal;
    }
    // The signed-in user's frame is made ready under the wait cursor.
    ui::BusyWhile busy;
    BuildDocumentFormatQueue();
    // Keeps the interval between 1 and 100: 0 or 250 becomes 100, while 50 is left alone. The
    // clock and the notice line depend on this timer.
    if (window.props().timer < 1 || window.props().timer > 100) window.props().timer = 100;
    // Fills date and time now, so the first display does not wait for the timer.
    tick();
    // Both counters start from their fixed first numbers, and the report controls get their names
    // from them. TakeUserEvent sets them back the same way before a rebuild.
    submenuCounter_ = kFirstSubmenu;
    itemCounter_ = kFirstItem;
    const int rc = WindowManager::Init();
    if (rc != ui::level::Benign) return rc;
    openStep();
    return rc;
}

void MainFrame::openStep() {
    // Kept so that TakeUserEvent can tell whether the number of groups has changed since the
    // submenus were made.
    countAtOpen_ = ReportMenuGroupCount();
    if (countAtOpen_ != 0) BuildReportMenu();
    if (stationHasPoleDisplay()) closedPoleText();
    // Uses the PAR buffer as it stands, without reading the record; showCompany is the method that
    // reads it again.
    EMP = core::PAR.NOMBRE.get();
    RIF = core::PAR.NUMFISCAL.get();
    showFiscalPrinter();
    const std::pair<const char*, std::string> categories[] = {
        {"?Categoria1", DCT.NOMCAT1.str()}, {"?Categoria2", DCT.NOMCAT2.str()}, {"?Categoria3", DCT.NOMCAT3.str()}};
    for (const auto& [name, caption] : categories)  // a blank caption would read as a separator
        if (!clipped(caption).empty()) window.setText(window.find(name), clipped(caption));
    // Must follow the building of the report menu, whose items it shows or hides, and precede the
    // choice of focus, which depends on what is left visible.
    ApplyFrameRights();
    // The focus starts on the first tile the user may use: on "Salir", the
    // first control, an Enter at the start would end the program.
    for (const FramePlace& p : framePlaces())
        if (p.kind == PlaceKind::Tile)
            if (const int id = window.find(p.control); id && window.focusable(id)) {
                Select(id);
                break;
            }
    window.display();
}

int MainFrame::Kill() {
    const int rc = WindowManager::Kill();
    // Clearing started_ afterwards makes the finishing step run once, even if Kill is called
    // again.
    if (started_ && frameCalls().finish) frameCalls().finish();
    started_ = false;
    programErrors().PopProcedureName();
    return rc;
}

void MainFrame::SetAlerts() {
    WindowManager::SetAlerts();
    for (int k : frameKeys()) window.alert(k);
}

void MainFrame::ApplyFrameRights() {
    auto& SEC = core::SEC;
    SEC.CODUSER = GLO.CODUSER.str();
    if (core::SECUSUML.access().TryFetch(core::SECUSUML_Buffer::KEYSEC01) != data::Level::Benign) return;
    CopyUserRights();
    CopyUserOptions();
    // Names of controls the user may not see. The loop sets each place either way, so a place
    // hidden for the last user comes back if the next one has the right.
    const std::set<std::string> hidden = HiddenByRights(SEC);
    for (const auto& [id, p] : places_) {
        bool show = !hidden.count(p->control);
        // Places 57 and 58 need both the user's right and a fiscal printer at the station; either
        // one alone does not show them.
        if (p->number == 57 || p->number == 58) show = show && stationHasFiscalPrinter();
        window.setVisible(id, show);
    }
    // The two appointment tiles share one place on the panel: one picture for both.
    const bool day = window.control(window.find("?BUTTON6")).visible;
    const bool month = window.control(window.find("?BUTTON9")).visible;
    // The first picture stays when its tile is visible or when neither tile is, so the place does
    // not go empty. With the second tile alone visible, this picture gives way to the other.
    window.setVisible(images_.at("?BUTTON6"), day || !month);
    window.setVisible(images_.at("?BUTTON9"), month);
    applyReportRights();
    WriteCashClosingDateSetting();
    window.display();
}

void MainFrame::applyReportRights() {
    std::map<int, bool> opens;  // submenu -> an item the user may open
    for (const auto& [id, row] : items_) {
        const bool shown = ReportTypeShown(core::SEC, row.TIPORPT);
        window.setVisible(id, shown);
        // Collects with "or": one item the user may open is enough to keep its submenu. Items
        // hanging directly from the reports menu are counted too, but the loop below looks at
        // submenus alone.
        if (auto m = itemMenus_.find(id); m != itemMenus_.end()) opens[m->second] |= shown;
    }
    // A heading with nothing the user may open is not shown either.
    for (const auto& [number, submenu] : submenus_) window.setVisible(submenu, opens[submenu]);
}

// FECHA and HORA are bound to controls, so setting the texts is enough here. Init calls this once
// and the timer repeats it.
void MainFrame::tick() {
    FECHA = rt::formatDate(rt::today(), "@d8");
    HORA = rt::formatTime(rt::clock(), "@t3");
}

int MainFrame::TakeTimer() {
    tick();
    return ui::level::Benign;
}

int MainFrame::TakeAlertKey() {
    const int k = KeyCode();
    if (k == key::alt('U'))
        changeOfUser();
    else if (k == key::alt('F')) {
        // The working date can be changed when DCT.MODIFFEC is 1. Otherwise the key is still taken
        // and simply does nothing.
        if (DCT.MODIFFEC == 1 && frameCalls().changeDate) frameCalls().changeDate();
    } else if (k == key::alt('M')) {
        if (frameCalls().changeCurrency) frameCalls().changeCurrency();
    } else if (k == key::F10) {
        PostClose();
    } else if (k == key::ESC || k == key::ctrl(key::shift('F')) || k == key::ctrl('F')) {
        // taken so that they do nothing here
    } else {
        return WindowManager::TakeAlertKey();
    }
    // Response is 3 when changeOfUser ended without a new user; Fatal then ends the frame.
    return Response == 3 ? ui::level::Fatal : ui::level::Benign;
}

void MainFrame::changeOfUser() {
    // Logged before the login, because GLO.CODUSER may hold the next user's code afterwards.
    rt::logInfo("shell", "Fin de sesión del usuario " + std::string(rt::clip(GLO.CODUSER.str())));
    // What the last user's windows did is not the next user's to read.
    ui::Notice("");
    // A login answer of 1 means a user signed in, and the new rights are applied at once. Anything
    // else leads to the warning and a Response of 3, so the frame does not go on without a user.
    if (frameCalls().login && frameCalls().login() == 1) {
        ApplyFrameRights();
        return;
    }
    ui::Warn("No seleccionó un nuevo usuario, el programa finalizará.");
    Response = 3;
}

void MainFrame::closedPoleText() {
    const std::string port = poleDisplayPort();
    rt::LaunchOptions noWait;
    // The frame does not wait for the display program, so a slow display does not hold up the
    // window.
    noWait.wait = false;
    // One argument each: the blanks of the text are the display's, not separators.
    for (const std::string& text : {std::string(), std::string("*  DISCULPE * CAJA CERRADA *")})
        frameCalls().launch({"serialview.exe", "Muestra//0/" + port + "/" + text}, noWait);
}

int MainFrame::TakeAccepted() {
    const int id = Field();
    // What the user's rights hide is never run, whatever reached it.
    if (window.has(id) && !window.control(id).visible) return WindowManager::TakeAccepted();
    // Report items are looked up first and return at once. Other ids are tried in places_, and an
    // id found in neither goes straight to the base class.
    if (auto it = items_.find(id); it != items_.end()) {
        RunReportItem(it->second);
        return WindowManager::TakeAccepted();
    }
    if (places_.count(id)) runPlace(id);
    if (Response == 3) return ui::level::Fatal;
    return WindowManager::TakeAccepted();
}

void MainFrame::runPlace(int id) {
    const FramePlace& p = *places_.at(id);
    const std::string name = p.control;
    // These places are served inside the frame and told apart by control name. The others name a
    // procedure that is looked up in the registry.
    if (p.run == PlaceRun::Frame) {
        if (name == "?ConfigurarImpresora")
            ui::printerSetup();
        else if (name == "?ReporteX")
            fiscalReport(false);
        else if (name == "?ReporteZ")
            fiscalReport(true);
        else if (name == "?AcercaDe")
            Splashit();
        return;  // "?Salir" closes the frame by itself
    }
    if (p.run != PlaceRun::Procedure) return;
    const FrameProcedure* run = FindFrameProcedure(p.procedure);
    // A place without a registered procedure was disabled by declare; the test keeps the call
    // below from using a null pointer.
    if (!run) return;
    // The report items are taken down before the designer runs; TakeUserEvent makes them again
    // when kReportMenuRebuild arrives.
    if (name == "?DisenoFormatos") RemoveReportItems();
    if (p.prepare) p.prepare();
    (*run)();
    // From here on the frame refreshes what the procedure may have changed: rights, printer label,
    // company texts or pole display. Rights are read by user code, so an empty one skips that
    // step.
    if (name == "?Usuarios" && !GLO.CODUSER.empty()) ApplyFrameRights();
    if (name == "?ParametrosEstacion") showFiscalPrinter();
    if (name == "?ParametrosGenerales") showCompany();
    if ((name == "?VentasFacturacion" || name == "?FACT") && stationHasPoleDisplay()) closedPoleText();
}

void MainFrame::showFiscalPrinter() {
    // The text is emptied when the station has no fiscal printer, so an old label does not remain
    // after the station's parameters change.
    FISCAL = stationHasFiscalPrinter() ? fiscal::printerLabel(DCT.MODELOIMPFISCAL) : std::string();
    window.display();
}

// The company as stored: a tax id given in the parameters shows at once.
void MainFrame::showCompany() {
    auto& PAR = core::PAR;
    PAR.CONTROL = 1;
    // If the record cannot be read, the texts on the frame stay as they were.
    if (core::PARAMEML.access().TryFetch(core::PARAMEML_Buffer::KEYPAR01) != data::Level::Benign) return;
    EMP = PAR.NOMBRE.get();
    RIF = PAR.NUMFISCAL.get();
    window.display();
}

void MainFrame::fiscalReport(bool z) {
    const std::string which = z ? "Z" : "X";
    auto& PAR = core::PAR;
    PAR.CONTROL = 1;
    if (core::PARAMEML.access().TryFetch(core::PARAMEML_Buffer::KEYPAR01) != data::Level::Benign) {
        ui::ShowError("Error: leyendo archivo de parametros. Error: " + rt::errorText());
        return;
    }
    auto& CFI = core::CFI;
    // FiscalConfigLine works from the CFI buffer, so record "1" has to be fetched before the
    // report is asked for; without it the report is not sent.
    CFI.CODIGO = "1";
    if (core::CONFIGFISCAL.access().TryFetch(core::CONFIGFISCAL_Buffer::KEYCFI01) != data::Level::Benign) {
        ui::ShowError("Error: leyendo archivo de configuracion fiscal para reporte " + which +
                      ". Error: " + rt::errorText());
        return;
    }
    GLO.MENSAJE = "Un momento por favor procesando reporte " + which;
    ui::ProgressWindow progress;
    progress.open(clipped(GLO.MENSAJE.str()), z ? "Este proceso puede demorar, aun despues de imprimir....." : "");
    const std::string reply = frameCalls().fiscalReports(FiscalConfigLine(which));
    // Keeps at most the first 100 characters; a shorter reply is kept whole.
    fiscalReply = reply.substr(0, 100);
    progress.close();
}

int MainFrame::TakeCloseEvent() {
    // A number other than 0 is the thread of an open designer. It is asked to close first, and
    // Notify holds back the closing of the frame this time.
    if (const int designer = FRB.DesktopThread.load()) {
        ui::postEvent(designer, ui::event::CloseDown);
        return ui::level::Notify;
    }
    return ui::level::Benign;
}

int MainFrame::TakeUserEvent() {
    if (Event() != kReportMenuRebuild) return ui::level::Benign;
    const long count = ReportMenuGroupCount();
    // The numbering begins again, so rebuilt items get the same names as before. That works
    // because the names of the removed ones are cleared.
    submenuCounter_ = kFirstSubmenu;
    itemCounter_ = kFirstItem;
    // With the same number of groups the submenus are kept and just the items are made again.
    // Rights are applied after either way of rebuilding, since new items have not been checked
    // against them.
    if (count == countAtOpen_) {
        RebuildReportItems();
        ApplyFrameRights();
        return ui::level::Benign;
    }
    // Another number of groups: the submenus made at opening no longer match,
    // so the whole menu is made again from the file.
    RemoveReportItems();
    for (const auto& [number, id] : submenus_) {
        window.hide(id);
        // Clearing the name frees it, so a submenu made later under the same number is the one
        // found by name.
        window.control(id).name.clear();
    }
    submenus_.clear();
    countAtOpen_ = count;
    if (count != 0) BuildReportMenu();
    ApplyFrameRights();
    return ui::level::Benign;
}

// ------------------------------------------------------------ report menu

void MainFrame::BuildReportMenu() {
    lastItem_ = 0;
    items_.clear();
    itemMenus_.clear();
    // The true asks the plan for submenus as well as items; RebuildReportItems passes false and
    // hangs its items on the submenus already there.
    applyPlan(PlanReportMenu(ReadReportMenuFile(), true, submenuCounter_, itemCounter_));
}

void MainFrame::RebuildReportItems() {
    RemoveReportItems();
    applyPlan(PlanReportMenu(ReadReportMenuFile(), false, submenuCounter_, itemCounter_));
}

void MainFrame::applyPlan(const ReportMenuPlan& plan) {
    // Submenus go in before the items, which look up their parents in submenus_. The sign is
    // turned for the name: number -3 gives "?MenuReporte3".
    for (const auto& s : plan.submenus)
        submenus_[s.number] = window.menu("?MenuReporte" + std::to_string(-s.number), s.caption, reportsMenu_);
    // Without a dispatcher nothing could run a report, so the items are shown disabled.
    const bool canRun = bool(reportDispatcher());
    for (std::size_t i = 0; i < plan.items.size(); ++i) {
        const auto& item = plan.items[i];
        auto found = submenus_.find(item.submenu);
        // An item whose submenu is unknown is hung directly from the reports menu instead of being
        // dropped.
        const int parent = found == submenus_.end() ? reportsMenu_ : found->second;
        const int id =
            window.menuItem("?Reporte" + std::to_string(-item.number), item.caption, parent).disabled(!canRun);
        // items and queue of the plan run in parallel: row i is what RunReportItem receives when
        // item i is chosen.
        items_[id] = plan.queue[i];
        itemMenus_[id] = parent;
    }
    // The counters move on to where the plan stopped, so a further plan continues the numbering
    // unless they are reset first.
    submenuCounter_ = plan.submenuCounter;
    itemCounter_ = plan.itemCounter;
    lastItem_ = plan.lastItem;
}

void MainFrame::RemoveReportItems() {
    // Controls stay declared: a removed item is hidden and loses its name,
    // so the item made again under the same number is the one found.
    for (const auto& [id, row] : items_) {
        window.hide(id);
        window.control(id).name.clear();
    }
    // Emptying the maps also keeps applyReportRights from making the hidden items visible again.
    items_.clear();
    itemMenus_.clear();
    lastItem_ = 0;
}

// ----------------------------------------------------------------- entries

void Main_Consultorios() {
    // Must run before the frame is constructed: declare disables each place whose procedure is not
    // registered by then.
    RegisterShellFrameProcedures();
    InstallQueryRights();
    MainFrame frame;
    frame.Run();
}

namespace {

// A splash window that closes by itself: on its timer, on a mouse click inside it or when it loses
// the focus. The version is copied into a member because the control stays bound to it while the
// window is open.
class AboutWindow final : public ui::WindowManager {
public:
    std::string version;
    AboutWindow() : WindowManager("Splashit") {
        window.props().kind = ui::WindowKind::Splash;
        window.props().timer = 300;
        window.prompt("?PROMPT:COMPILACION", "Fecha compilación 10/02/2017");
        window.prompt("?PROMPT:VERSION", "Versión: ");
        version = DCT.VERSION.str();
        window.string("?DCT:VERSION").picture("@s10").use(version, 10);
    }
    void SetAlerts() override {
        WindowManager::SetAlerts();
        // Mouse buttons are asked for as alert keys, so a click arrives in TakeAlertKey, which
        // closes the window whichever of them it was.
        for (int k : {key::MOUSE_LEFT, key::MOUSE_LEFT2, key::MOUSE_RIGHT}) window.alert(k);
    }
    int TakeAlertKey() override {
        PostClose();
        return ui::level::Benign;
    }
    int TakeTimer() override {
        PostClose();
        return ui::level::Benign;
    }
    // A click on another window closes it too.
    int TakeWindowEvent() override {
        // The base class still gets the event after the closing has been posted.
        if (Event() == ui::event::LoseFocus) PostClose();
        return WindowManager::TakeWindowEvent();
    }
};

}  // namespace

void Splashit() {
    AboutWindow w;
    w.Run();
}

}  // namespace clinora::shell
