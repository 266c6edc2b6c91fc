// Who served a line: the service provider or the salesperson, asked in a
// small prompt whose look-up is a quick list with the person's photo and a
// wildcard search by name. One prompt class and one list class serve both.
#include <functional>
#include <memory>

#include "core/dictionary/files/detmovml.hpp"
#include "core/dictionary/files/vendedores.hpp"
#include "core/dictionary/medical/servidores.hpp"
#include "core/forms/search_entry.hpp"
#include "platform/rt/match.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/browse.hpp"
#include "platform/ui/keys.hpp"
#include "platform/ui/message.hpp"
#include "sales/module.hpp"
#include "sales/pickers/pickers.hpp"
#include "sales/pickers/support.hpp"

namespace clinora::sales {

using core::GLO;

namespace {

// --- the quick list ---

struct QuickListDef {
    // Names the window procedure; it is passed to the BrowseWindow base.
    const char* procedure;
    const char* title;
    const core::FileHandle* file;
    int key;      // the list's order
    int nameKey;  // the order after a search
    // Field numbers within the record buffer of `file`. The code goes out through `chosen`, the
    // name is what a search is matched against, and the photo follows the highlighted row.
    int code, name, photo;
    const char* locatorTip;
    // Null leaves the "Buscar" button without a tip, as the provider list does.
    const char* searchTip;
    // The salesperson's rule: a text not ending in "*" gets one and "**" is
    // "*"; else a text holding no "*" gets one appended.
    bool closedPattern;
    // Called at the top of Init, before the base window starts, so whatever it sets is also what
    // remains after a cancelled list.
    void (*start)();             // globals set as the list starts
    // A reference to a global, written in Kill. Because of it a definition can be built but not
    // assigned to later.
    core::CStr<16>& chosen;      // where "&Seleccionar" leaves the code
    // Runs after `chosen` is written, so it may copy from it.
    void (*picked)() = nullptr;  // after "&Seleccionar", the record in the buffer
    bool translucent = false;    // drawn 90 % opaque over the line form
    // The status line's messages of the locator and the search entries.
    const char* locatorStatus = nullptr;
    const char* searchStatus = nullptr;
};

// Browse window driven wholly by a QuickListDef. The constructor builds controls and browse, Init
// sets the globals and shows the window, TakeAlertKey runs the search, and Kill hands over the
// choice. The highlighted person lives in the file's own record buffer, which is how callers get
// the record as well as the code.
class QuickList : public ui::BrowseWindow {
public:
    // Keeps a reference to the definition, so that must outlive the window; the callers hold
    // theirs in function-level statics. The file's shared buffer is taken here too, not a copy of
    // it.
    explicit QuickList(const QuickListDef& d) : BrowseWindow(d.procedure), def_(d), rec_(d.file->buffer()) {
        ui::Window& w = window;
        w.props().title = d.title;
        if (d.translucent) w.setTransparency(90);
        const int sheet = w.sheet("?CurrentTab");
        const int tab = w.tab("?Tab:1", "Detalle", sheet);
        w.prompt("?Prompt:Locator", "&Buscar:", tab);
        locator_ = w.entry("?Locator", "@s40", tab).use(locatorText_, 40).tip(d.locatorTip);
        if (d.locatorStatus) w.ref(locator_).statusText(d.locatorStatus);
        image_ = w.image("?Image", "", tab);
        list_ = w.list("?Browse:1", tab).alert(ui::key::F2).alert(ui::key::ESC).alert(ui::key::SHIFT_TAB);
        // This entry stays hidden until OpenSearch shows it. Its four alerted keys all end in
        // TakeAlertKey, where Enter applies the search and the others only leave it.
        search_ = core::searchInfoEntry(w)
                      .tip("Indique la descripción a buscar.")
                      .hidden()
                      .alert(ui::key::ENTER)
                      .alert(ui::key::ESC)
                      .alert(ui::key::UP)
                      .alert(ui::key::DOWN);
        const int buttons = w.group("?Group", "");
        select_ = w.button("?Select", "&Seleccionar", buttons);
        find_ = w.button("?Buscar", "Buscar", buttons);
        if (d.searchTip) w.ref(find_).tip(d.searchTip);
        if (d.searchStatus) w.ref(search_).statusText(d.searchStatus);
        CloseControl = w.button("?Close", "&Salir", buttons);

        brw_ = std::make_unique<ui::BrowseClass>(*this, list_, d.file->access());
        brw_->AddField(rec_, d.code, "Código", "@s15").AddField(rec_, d.name, "Descripción", "@s40");
        // The photo is a hidden field because it is drawn in the image control and not as a
        // column.
        brw_->AddHidden(rec_, d.photo);
        brw_->SelectControl = select_;
        brw_->ReadWholeRecord = true;  // the callers take the person from the buffer
        const int order = brw_->AddSortOrder(d.key, tab);
        brw_->AddLocator(order, ui::LocatorKind::Entry, locator_);
        // When both keys are the same, as for the providers (KEYSVD02 twice), the one sort order
        // serves before and after a search. The salespersons have separate keys and get a second
        // order here.
        byName_ = d.nameKey == d.key ? order : brw_->AddSortOrder(d.nameKey);
        brw_->OnNewRow = [this] { window.control(image_).image = rec_.text(def_.photo); };
        SortSettings = &salesmod().ownSettings();
    }

    int Init() override {
        // Has to come before the base Init, so that the range and code globals are set when the
        // browse starts. It runs even if that Init then fails, so the caller finds the same state
        // as after a cancel.
        def_.start();
        int rc = BrowseWindow::Init();
        if (rc != ui::level::Benign) return rc;
        // Starts the search entry blank, so that a pattern left by another list is not offered
        // again.
        GLO.CAMPOINFO = "";
        window.display();
        return rc;
    }

    // Writes the answer only when a select request was completed. The buffer is read before the
    // base Kill, while it still holds the chosen row. On a cancel nothing is written and the
    // globals stay as `start` left them; for the providers that means SGLO.CODSER keeps its
    // earlier value.
    int Kill() override {
        if (Response == ui::RequestCompleted && Selecting()) {
            def_.chosen = rt::clip(rec_.text(def_.code));
            if (def_.picked) def_.picked();
        }
        return BrowseWindow::Kill();
    }

    int TakeAccepted() override {
        if (Field() == find_) return OpenSearch();
        return BrowseWindow::TakeAccepted();
    }

    // Handles keys in two places. In the list F2 opens the search, while Esc and Shift+Tab close
    // the window through its close button. In the search entry each alerted key leads back to the
    // list, and Enter applies the pattern first.
    int TakeAlertKey() override {
        const int k = KeyCode();
        if (Field() == list_) {
            if (k == ui::key::F2) return OpenSearch();
            if (k == ui::key::ESC || k == ui::key::SHIFT_TAB) {
                window.press(CloseControl);
                return ui::level::Notify;
            }
        }
        if (Field() == search_) {
            if (k == ui::key::ENTER) {
                // Brings the typed text from the screen into GLO.CAMPOINFO, which the next step
                // reads; without it the pattern would be built from the old value.
                window.update(search_);
                // Following the rule at closedPattern, "*ana" becomes "*ana*" for the salespersons
                // and stays "*ana" for the providers, while a plain "ana" becomes "ana*" for both.
                GLO.CAMPOINFO = searchPattern(GLO.CAMPOINFO.str(), def_.closedPattern);
                // The filter keeps its own copy of the pattern, because GLO.CAMPOINFO is a global
                // that other windows also write while the filter may still be in use.
                const std::string pattern = GLO.CAMPOINFO.str();
                const int name = def_.name;
                brw_->SetFilter(
                    ui::BrowseClass::SearchFilterId,
                    [this, name, pattern] {
                        // Tests the name of the record in the buffer at the time of the call,
                        // ignoring case.
                        return rt::match(rec_.text(name), pattern, rt::MATCH_WILD | rt::MATCH_NOCASE);
                    },
                    pattern);
                // The hits are listed by name, which for the salespersons changes the order from
                // the code key the list opened with.
                brw_->SetOrder(byName_);
            }
            // Reached by Enter, Esc, Up and Down alike. After the last three the previous filter
            // and order stay in force.
            window.hide(search_);
            Select(list_);
            return ui::level::Notify;
        }
        return BrowseWindow::TakeAlertKey();
    }

private:
    // Shared by the "Buscar" button and F2. The entry is made visible before it gets the focus.
    int OpenSearch() {
        window.unhide(search_);
        Select(search_);
        return ui::level::Notify;
    }

    const QuickListDef& def_;
    // The file's shared buffer, still used by the caller after the window is gone.
    data::Record& rec_;
    std::string locatorText_;
    int locator_ = 0, image_ = 0, list_ = 0, search_ = 0, select_ = 0, find_ = 0, byName_ = 0;
    // Declared last, so it is destroyed first, while the locator text and the control numbers
    // above still exist.
    std::unique_ptr<ui::BrowseClass> brw_;
};

// Opens the file before the window is built and closes it after the inner block has destroyed the
// window, so the browse never outlives its open file.
void runQuickList(const QuickListDef& d) {
    d.file->access().Open();
    {
        QuickList w(d);
        w.Run();
    }
    d.file->access().Close();
}

// --- the prompt ---

struct PersonPromptDef {
    const char* procedure;
    const char* title;
    const char* itemCaption;  // "Servicio: " / "Producto:"
    const char* prompt;
    const char* entryTip;
    const char* lookupTip;
    const char* blankWarning;
    // The global itself is edited, not a copy. An accepted entry, a choice in the list or Esc
    // changes it at once, before "&Aceptar" is pressed.
    core::CStr<16>& code;
    const core::FileHandle* file;
    // Must be a key on codeField, since Read sets just that field before the look-up.
    int key;
    int codeField, nameField, photoField;
    // Must work over the same file as `file`, because RunList takes the chosen code out of that
    // file's buffer.
    void (*list)();
    bool escBlanks;  // Esc in the code entry blanks the code
    bool enterAsTab;
};

// Prompt for one person's code. The code global and the record buffer are kept in step: an
// accepted code is read into the buffer, a choice in the list is copied from the buffer to the
// code, and name and photo are drawn from the buffer.
class PersonPrompt : public ui::WindowManager {
public:
    explicit PersonPrompt(const PersonPromptDef& d) : WindowManager(d.procedure), def_(d), rec_(d.file->buffer()) {
        ui::Window& w = window;
        w.props().title = d.title;
        HonourEnter = d.enterAsTab;
        image_ = w.image("?Image", "");
        w.prompt("?Prompt:Item", d.itemCaption);
        w.string("?DET:DESCRIP1").picture("@s40").use(shows([] { return core::DET.DESCRIP1.get(); }));
        w.prompt("?Prompt:Code", d.prompt);
        // Both functions refer to the definition, which therefore has to outlive the window.
        // Setting always succeeds; whether the code exists is checked later, in TakeAccepted.
        ui::ControlRef e = w.entry("?Code", "@s15")
                               .use(ui::bindWith([&d] { return d.code.str(); },
                                                 [&d](const std::string& v) {
                                                     d.code = v;
                                                     return true;
                                                 }))
                               .tip(d.entryTip)
                               .alert(ui::key::F2);
        // Without this alert the Esc branch of TakeAlertKey is not offered the key, so the flag
        // needs no second test there.
        if (d.escBlanks) e.alert(ui::key::ESC);
        code_ = e;
        lookup_ = w.button("?Lookup", "").image("buscar.ico").tip(d.lookupTip);
        w.group("?Frame:Name", "");
        // Shows whatever the buffer holds, which is why the buffer is cleared when the code is
        // blank.
        w.string("?Name").picture("@s40").use(shows([this] { return rec_.text(def_.nameField); }));
        // Enter in the code accepts it, as "Aceptar" does.
        ok_ = w.button("?OK", "&Aceptar").isDefault();
    }

    int Init() override {
        int rc = WindowManager::Init();
        if (rc != ui::level::Benign) return rc;
        // A code passed in is read so that its name and photo appear at once. Without one the
        // shared buffer is cleared, or the person last read for another line would be shown.
        if (!def_.code.empty())
            Read();
        else
            rec_.clear();
        ShowPhoto();
        window.display();
        return rc;
    }

    int Kill() override {
        ui::clearKeyAliases();
        return WindowManager::Kill();
    }

    int TakeAccepted() override {
        const int f = Field();
        // There are three outcomes. A blank code is allowed and clears the person, a known code is
        // read, and an unknown one opens the list. If the list is cancelled, the focus goes back
        // to the code without a refresh.
        if (f == code_) {
            if (def_.code.empty()) {
                rec_.clear();  // a blanked code shows no one
            } else if (!Read()) {
                if (!RunList()) {
                    Select(code_);
                    return ui::level::Notify;
                }
            }
            Refresh();
            return ui::level::Notify;
        }
        if (f == lookup_) {
            // Takes over what is typed but not yet accepted, then puts it in the buffer's code
            // field before the list opens.
            Update();
            rec_.setText(def_.codeField, def_.code.str());
            // The result is not needed, as the refresh is due either way: a cancelled salesperson
            // list has blanked the code, and the photo must follow.
            RunList();
            Refresh();
            return ui::level::Notify;
        }
        if (f == ok_) {
            // A blank code may be accepted in the entry but not with "&Aceptar", so the completed
            // response implies a code.
            if (def_.code.empty()) {
                ui::Warn(def_.blankWarning);
                Select(code_);
                return ui::level::Notify;
            }
            SetResponse(ui::RequestCompleted);
            PostClose();
            return ui::level::Notify;
        }
        return WindowManager::TakeAccepted();
    }

    int TakeAlertKey() override {
        if (Field() == code_ && KeyCode() == ui::key::F2) {
            window.press(lookup_);
            return ui::level::Notify;
        }
        if (Field() == code_ && KeyCode() == ui::key::ESC) {
            // Redraws the entry alone. The buffer is cleared once the blank code is accepted.
            def_.code = "";
            window.display(code_);
            return ui::level::Notify;
        }
        return WindowManager::TakeAlertKey();
    }

private:
    // Fills the shared buffer by key and returns true when the person exists; get gives 0 on
    // success.
    bool Read() {
        rec_.setText(def_.codeField, def_.code.str());
        return def_.file->file().get(def_.key) == 0;
    }

    // The list with the select request; true when a person was chosen.
    bool RunList() {
        // Set right before the call, because the list writes its choice only under a select
        // request. The response is likewise read directly after it returns.
        ui::GlobalRequest = ui::SelectRecord;
        def_.list();
        if (ui::GlobalResponse != ui::RequestCompleted) return false;
        // Trailing blanks are clipped, so the code compares and tests for empty like a typed one.
        def_.code = rt::clip(rec_.text(def_.codeField));
        return true;
    }

    // The photo is set first, so that the reset which follows works with the new image.
    void Refresh() {
        ShowPhoto();
        Reset(true);
    }

    // A blank code gives no image, whatever person the buffer may still hold.
    void ShowPhoto() { window.control(image_).image = def_.code.empty() ? std::string() : rec_.text(def_.photoField); }

    const PersonPromptDef& def_;
    data::Record& rec_;
    int image_ = 0, code_ = 0, lookup_ = 0, ok_ = 0;
};

// The list called from the prompt opens and closes the same file again inside this pair, so each
// Open needs its matching Close.
void runPrompt(const PersonPromptDef& d) {
    d.file->access().Open();
    {
        PersonPrompt w(d);
        w.Run();
    }
    d.file->access().Close();
}

using SvdF = core::SERVIDORES_Record::F;
using VenF = core::VENDEDORES_Record::F;

}  // namespace

// The definition is built on the first call and kept, as the window refers to it. `start` leaves
// SGLO.CODSER alone, so a cancelled list does not lose the provider already entered.
void SeleccionarServidor() {
    static const QuickListDef d{
        .procedure = "SeleccionarServidor",
        .title = "Servicios",
        .file = &core::SERVIDORES,
        .key = core::SVD.KEYSVD02,
        .nameKey = core::SVD.KEYSVD02,
        .code = SvdF::CODSER,
        .name = SvdF::NOMBRE,
        .photo = SvdF::FOTO,
        .locatorTip = "Nombre del Servidor",
        .searchTip = nullptr,
        .closedPattern = false,
        .start =
            [] {
                GLO.SELINFO = "C";
                GLO.CODVENDES = "";
                GLO.CODVENHAS = "ZZZZZZZZZZZ";
            },
        .chosen = SGLO.CODSER,
        .translucent = true,
    };
    runQuickList(d);
}

namespace {

// The salespersons' list over `file` (VENDEDORES or its alias VENALIAS, keys
// by code and by name).
QuickListDef salespersonList(const char* procedure, const core::FileHandle* file, int byCode, int byName,
                             void (*start)(), core::CStr<16>& chosen, void (*picked)() = nullptr) {
    // `chosen` is passed on as a reference, so callers must give a variable that lives as long as
    // the definition; both give globals.
    return QuickListDef{
        .procedure = procedure,
        .title = "Vendedores",
        .file = file,
        .key = byCode,
        .nameKey = byName,
        .code = VenF::CODVEN,
        .name = VenF::NOMBRE,
        .photo = VenF::FOTO,
        .locatorTip = "Nombre del Vendedor",
        .searchTip = "Permite buscar vendedores por descripción.",
        .closedPattern = true,
        .start = start,
        .chosen = chosen,
        .picked = picked,
        .locatorStatus = "Nombre del Vendedor",
        .searchStatus = "Indique la descripción a buscar.",
    };
}

}  // namespace

// Works on the VENALIAS handle, the same one PideVendedor uses, so the prompt finds the chosen
// person in its own buffer.
void SeleccVendedoresDet() {
    // A list left without a choice leaves the prompt with no one.
    static const QuickListDef d = salespersonList(
        "SeleccVendedoresDet", &core::VENALIAS, core::AVE.KEYVEN01, core::AVE.KEYVEN02,
        [] {
            GLO.SELINFO = "C";
            SGLO.CODVENDEDOR = "";
        },
        SGLO.CODVENDEDOR);
    runQuickList(d);
}

// The code and the two range ends are tied together: choosing "07" sets GLO.CODVENDES to "07", and
// the last function then copies it to GLO.CODVENHAS, a range of one person.
void SeleccVendedores() {
    // Cancelled: no first code and the whole range.
    static const QuickListDef d = salespersonList(
        "SeleccVendedores", &core::VENDEDORES, core::VEN.KEYVEN01, core::VEN.KEYVEN02,
        [] {
            GLO.SELINFO = "C";
            GLO.CODVENDES = "";
            GLO.CODVENHAS = "ZZZZZZZZZZZ";
        },
        GLO.CODVENDES, [] { GLO.CODVENHAS = GLO.CODVENDES.str(); });
    runQuickList(d);
}

// Leaves the answer in SGLO.CODSER. Esc in the entry blanks the code here, unlike in PideVendedor.
void PideServidor() {
    static const PersonPromptDef d{
        .procedure = "PideServidor",
        .title = "Datos de servidor",
        .itemCaption = "Servicio: ",
        .prompt = "Servidor:",
        .entryTip = "Indique el servidor que atendió el servicio.",
        .lookupTip = "Muestra ventana con servidores disponibles.",
        .blankWarning = "No ha indicado el servidor, del servicio.",
        .code = SGLO.CODSER,
        .file = &core::SERVIDORES,
        .key = core::SVD.KEYSVD01,
        .codeField = SvdF::CODSER,
        .nameField = SvdF::NOMBRE,
        .photoField = SvdF::FOTO,
        .list = SeleccionarServidor,
        .escBlanks = true,
        .enterAsTab = true,
    };
    runPrompt(d);
}

// The prompt's file and its list are both over VENALIAS; changing one means changing the other.
void PideVendedor() {
    static const PersonPromptDef d{
        .procedure = "PideVendedor",
        .title = "Datos del vendedor",
        .itemCaption = "Producto:",
        .prompt = "Vendedor:",
        .entryTip = "",
        .lookupTip = "",
        .blankWarning = "No ha indicado el vendedor.",
        .code = SGLO.CODVENDEDOR,
        .file = &core::VENALIAS,
        .key = core::AVE.KEYVEN01,
        .codeField = VenF::CODVEN,
        .nameField = VenF::NOMBRE,
        .photoField = VenF::FOTO,
        .list = SeleccVendedoresDet,
        .escBlanks = false,
        .enterAsTab = false,
    };
    runPrompt(d);
}

}  // namespace clinora::sales
