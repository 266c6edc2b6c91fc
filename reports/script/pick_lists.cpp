// The pick lists of report formulas: one window, told per file what it lists,
// how it searches and what a pick leaves behind.
#include "reports/script/pick_lists.hpp"

#include <functional>
#include <memory>
#include <vector>

#include "core/dictionary/files/almacen.hpp"
#include "core/dictionary/files/bancos.hpp"
#include "core/dictionary/files/beneficiarios.hpp"
#include "core/dictionary/files/centroscostos.hpp"
#include "core/dictionary/files/departml.hpp"
#include "core/dictionary/files/grupos.hpp"
#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/files/lineas.hpp"
#include "core/dictionary/files/operaciones.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/files/secusuml.hpp"
#include "core/dictionary/files/tipostar.hpp"
#include "core/dictionary/files/tiptran.hpp"
#include "core/dictionary/files/vendedores.hpp"
#include "core/dictionary/files/zonas.hpp"
#include "core/dictionary/globals.hpp"
#include "core/dictionary/medical/serbaremosa.hpp"
#include "core/dictionary/medical/serespecialidad.hpp"
#include "core/dictionary/medical/servidores.hpp"
#include "core/forms/parties/parties.hpp"
#include "core/forms/search_entry.hpp"
#include "core/module/message_window.hpp"
#include "core/shared/transaction.hpp"
#include "core/shared/transaction_types.hpp"
#include "platform/rt/match.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/browse.hpp"
#include "platform/ui/focus_highlight.hpp"
#include "platform/ui/keys.hpp"
#include "reports/books/globals.hpp"
#include "reports/dialogs/report_globals.hpp"
#include "reports/module.hpp"
#include "reports/script/script_variables.hpp"

namespace clinora::reports {

namespace {

using core::GLO;
constexpr const char* kAccept = "C:\\Halvane\\Imagenes\\aceptar.ico";
constexpr const char* kExit = "C:\\Halvane\\Imagenes\\salir.ico";
constexpr const char* kFind = "C:\\Halvane\\Imagenes\\buscar.ico";

class ScriptPickList;

struct PickDef {
    const char* procedure;
    const char* title;
    const core::FileHandle& file;
    // Columns, orders, ranges and filters.
    std::function<void(ScriptPickList&)> setup;
    // The name searched; none: no search box.
    std::function<std::string()> name = {};
    const char* findTip = "";
    bool emptySearchOnEntry = false;
    // Up, Down and Esc in the search box keep its text too (searching only on Enter).
    bool takeTextOnAnyKey = false;
    bool tabs = false;  // originating and applied types
    // Tabs of their own, one sort order each (the setup adds them on w.Tabs).
    std::vector<const char*> tabCaptions = {};
    bool escNote = false;  // "[Esc] para seleccionar todos todos."
    bool sortable = true;  // headings sort, kept in printmod's settings
    // The select control is the only select button, always shown: the
    // options windows open these lists to choose a record.
    bool selectOnly = false;
    const char* exitIcon = kExit;
    const char* listTip = "Lista de registros";
    const char* selectCaption = "S&eleccionar";
    const char* selectTip = "";
    const char* exitCaption = "&Salir";
    const char* exitTip = "";
    bool exitCancels = true;  // leaving by the exit button sets the cancel flag
    std::function<void()> onOpen = [] {};
    std::function<void(ScriptPickList&)> onInit = {};  // after onOpen, before the first read
    // "S&eleccionar" with the row in the buffers: the result.
    std::function<std::string()> pick;
    // The select-mode button, the row in the buffers; the result.
    std::function<std::string()> selectMode;
};

class ScriptPickList : public ui::BrowseWindow {
public:
    explicit ScriptPickList(const PickDef& d) : BrowseWindow(d.procedure), d_(d) {
        ui::Window& w = window;
        w.string("?Title").text(d.title);
        ui::ControlRef list = w.list("?List");
        list.tip(d.listTip);
        if (d.name) list.alert(ui::key::F2);
        List = list;
        if (d.tabs) {
            int sheet = w.sheet("?Sheet");
            Tab1 = w.tab("?Tab:1", "&1) Primarios", sheet);
            Tab2 = w.tab("?Tab:2", "&2) Secundarios", sheet);
        } else if (!d.tabCaptions.empty()) {
            int sheet = w.sheet("?Sheet");
            for (const char* caption : d.tabCaptions)
                Tabs.push_back(w.tab("?Tab:" + std::to_string(Tabs.size() + 1), caption, sheet));
        }
        if (d.name) {
            search_ = core::searchInfoEntry(w)
                          .tip("Indique la descripción a buscar.")
                          .hidden()
                          .alert(ui::key::ENTER)
                          .alert(ui::key::ESC)
                          .alert(ui::key::UP)
                          .alert(ui::key::DOWN);
        }
        if (d.escNote) w.string("?EscNote").text("[Esc] para seleccionar todos todos.");
        if (d.selectOnly) {
            selectMode_ = w.button("?Select", "S&eleccionar").image(kAccept);
        } else {
            selectMode_ = w.button("?SelectMode", d.escNote ? "S&eleccionar" : "&Seleccionar").hidden();
            if (!d.escNote) w.group("?Group", "");
            if (d.name) find_ = w.button("?Buscar", "Buscar").tip(d.findTip).image(kFind);
            select_ = w.button("?Select", d.selectCaption).image(kAccept);
            if (*d.selectTip) w.ref(select_).tip(d.selectTip);
        }
        CloseControl = w.button("?Close", d.exitCaption).image(d.exitIcon);
        if (*d.exitTip) w.ref(CloseControl).tip(d.exitTip);

        Browse = std::make_unique<ui::BrowseClass>(*this, List, d.file.access());
        Browse->SelectControl = selectMode_;
        Browse->ChangeOnDoubleClick = false;
        Browse->ReadWholeRecord = true;
        d.setup(*this);
        if (d.sortable) SortSettings = &printmod().ownSettings();
    }

    int Init() override {
        int rc = BrowseWindow::Init();
        if (rc != ui::level::Benign) return rc;
        GLO.SELINFO = "C";
        scriptVars().Cancelo = "No";
        d_.onOpen();
        if (d_.onInit) d_.onInit(*this);
        focus_.Init(ui::FocusHighlight::Standard());
        if (d_.tabs && d_.file.file().records() == 0) {
            writeStandardTypes();
            Browse->ResetFromTop();
        }
        if (d_.name) GLO.CAMPOINFO = "";
        Reset();
        Select(List);
        return rc;
    }

    int TakeEvent() override {
        focus_.TakeEvent(Event(), Field());
        return BrowseWindow::TakeEvent();
    }

    int TakeAccepted() override {
        if (Field() == find_ && find_) {
            openSearch();
            return ui::level::Notify;
        }
        if (select_ && Field() == select_) {
            if (Browse->UpdateBuffer(true)) Result = d_.pick();
            SetResponse(ui::RequestCompleted);
            return ui::level::Notify;
        }
        if (Field() == CloseControl && d_.exitCancels) scriptVars().Cancelo = "Si";
        if (Field() == selectMode_ && Selecting()) {
            if (Browse->UpdateBuffer(true)) Result = d_.selectMode();
            Browse->TakeChoice();
            return ui::level::Notify;
        }
        return BrowseWindow::TakeAccepted();
    }

    int TakeSelected() override {
        if (Field() == search_ && search_ && d_.emptySearchOnEntry) window.setText(search_, "");
        return BrowseWindow::TakeSelected();
    }

    int TakeAlertKey() override {
        if (d_.name && Field() == List && KeyCode() == ui::key::F2) {
            openSearch();
            return ui::level::Notify;
        }
        if (search_ && Field() == search_) {
            if (KeyCode() == ui::key::ENTER)
                search(window.value(search_));
            else if (d_.takeTextOnAnyKey)
                GLO.CAMPOINFO = window.value(search_);
            window.hide(search_);
            Select(List);
            return ui::level::Notify;
        }
        return BrowseWindow::TakeAlertKey();
    }

    int List = 0, Tab1 = 0, Tab2 = 0;
    std::vector<int> Tabs;
    std::string Locators[2];  // the texts of entry locators
    int ByName = 0;           // the order a search switches to (0: keep the order)
    std::unique_ptr<ui::BrowseClass> Browse;
    std::string Result;

private:
    void openSearch() {
        window.unhide(search_);
        Select(search_);
    }

    // The typed text as a pattern that finds the names beginning with it;
    // the box holds 30 characters, so a full one gets no final "*".
    void search(const std::string& typed) {
        GLO.CAMPOINFO = rt::searchPattern(typed);
        if (GLO.CAMPOINFO == "**") GLO.CAMPOINFO = "*";
        const std::string pattern = GLO.CAMPOINFO.str();
        auto name = d_.name;
        Browse->SetFilter(ui::BrowseClass::SearchFilterId,
                          [name, pattern] { return rt::match(name(), pattern, rt::MATCH_WILD | rt::MATCH_NOCASE); });
        if (ByName)
            Browse->SetOrder(ByName);
        else
            Browse->ResetFromTop();
    }

    void writeStandardTypes();

    const PickDef& d_;
    int search_ = 0, find_ = 0, select_ = 0, selectMode_ = 0;
    ui::FocusHighlight focus_{window};
};

std::string runPick(const PickDef& d) {
    d.file.access().Open();
    std::string result;
    {
        ScriptPickList w(d);
        w.Run();
        result = w.Result;
    }
    d.file.access().Close();
    return result;
}

// The report covers every code (GLO:CODVENDES to CODVENHAS) until one is picked.
void everyCodeUntilPicked() {
    GLO.CODVENDES = "";
    GLO.CODVENHAS = "ZZZZZZZZZZZ";
}

std::string cut(std::string_view s, size_t chars) { return std::string(rt::utf8Left(rt::clip(s), chars)); }

// The definitions below live as long as the program and a report opens them
// on a thread of its own: they name a file, never a buffer, and each opening
// takes the buffer of the thread it runs on.

// A field of the calling thread's record of `file`, as stored.
std::function<std::string()> fieldText(const core::FileHandle& file, int field) {
    return [&file, field] { return std::string(file.buffer().text(field)); };
}

// The same field cut to `chars`: what a pick answers.
std::function<std::string()> cutField(const core::FileHandle& file, int field, std::size_t chars) {
    return [&file, field, chars] { return cut(file.buffer().text(field), chars); };
}

// The usual columns: code and name; by code with a step locator, and by name
// after a search when the file has a key on it (-1: none).
std::function<void(ScriptPickList&)> codeAndName(const core::FileHandle& file, int code, const char* codePicture,
                                                 int name, int byCode, int byName, const char* codeHeading = "Código") {
    return [&file, code, codePicture, name, byCode, byName, codeHeading](ScriptPickList& w) {
        data::Record& rec = file.buffer();
        w.Browse->AddField(rec, code, codeHeading, codePicture).AddField(rec, name, "Descripción", "@s40");
        w.Browse->AddLocator(w.Browse->AddSortOrder(byCode), ui::LocatorKind::Step);
        if (byName >= 0) w.ByName = w.Browse->AddSortOrder(byName);
    };
}

// One column, by it with a step locator.
std::function<void(ScriptPickList&)> oneColumn(const core::FileHandle& file, int field, const char* heading,
                                               const char* picture, int key) {
    return [&file, field, heading, picture, key](ScriptPickList& w) {
        w.Browse->AddField(file.buffer(), field, heading, picture);
        w.Browse->AddLocator(w.Browse->AddSortOrder(key), ui::LocatorKind::Step);
    };
}

// The parties of one register type (`tipreg` read as the list opens), by code
// and by name, never the reserved party.
std::function<void(ScriptPickList&)> partyColumns(std::function<int()> tipreg) {
    return [tipreg](ScriptPickList& w) {
        using core::PRO;
        using F = core::PROCLIML_Record::F;
        w.Browse->AddField(PRO, F::CODIGO, "Código", "@s25").AddField(PRO, F::NOMBRE, "Descripción", "@s50");
        w.Browse->AddHidden(PRO, F::TIPREG);
        auto type = [tipreg] { return std::to_string(tipreg()); };
        int byCode = w.Browse->AddSortOrder(PRO.KEYPRO01);
        w.Browse->AddRange(byCode, type);
        w.Browse->AddLocator(byCode, ui::LocatorKind::Step);
        w.ByName = w.Browse->AddSortOrder(PRO.KEYPRO02);
        w.Browse->AddRange(w.ByName, type);
        // The reserved party is never offered.
        w.Browse->SetFilter(
            "fixed", [] { return PRO.CODIGO.get() != ".........."; }, "(PRO:CODIGO <> '..........')");
    };
}

// What a list is called: its procedure (its settings are kept under it), its
// title and its find button's tip.
struct PickNames {
    const char* procedure;
    const char* title;
    const char* findTip;
};

// A list of codes and names (see codeAndName) whose pick is the code, cut to
// `chars`; `adjust` sets what the list has besides.
PickDef codeNamePick(PickNames n, const core::FileHandle& file, int code, const char* picture, int name, int byCode,
                     int byName, std::size_t chars, const std::function<void(PickDef&)>& adjust = {}) {
    auto pick = cutField(file, code, chars);
    PickDef d{
        .procedure = n.procedure,
        .title = n.title,
        .file = file,
        .setup = codeAndName(file, code, picture, name, byCode, byName),
        .name = fieldText(file, name),
        .findTip = n.findTip,
        .pick = pick,
        .selectMode = pick,
    };
    if (adjust) adjust(d);
    return d;
}

// A list of one column of names, unsorted by its headings, whose pick is the
// name cut to `chars`; `search`: the name is searched too, with `findTip`.
PickDef namePick(PickNames n, const core::FileHandle& file, int field, const char* heading, const char* picture,
                 int key, std::size_t chars, bool search, const std::function<void(PickDef&)>& adjust = {}) {
    auto pick = cutField(file, field, chars);
    PickDef d{
        .procedure = n.procedure,
        .title = n.title,
        .file = file,
        .setup = oneColumn(file, field, heading, picture, key),
        .findTip = n.findTip,
        .sortable = false,
        .pick = pick,
        .selectMode = pick,
    };
    if (search) d.name = fieldText(file, field);
    if (adjust) adjust(d);
    return d;
}

// The same list under other names: the lookup of an options window and the
// report's own list of one file.
PickDef renamed(PickDef d, PickNames n, const std::function<void(PickDef&)>& adjust = {}) {
    d.procedure = n.procedure;
    d.title = n.title;
    d.findTip = n.findTip;
    if (adjust) adjust(d);
    return d;
}

void ScriptPickList::writeStandardTypes() {
    core::MessageWindow& mw = printmod().messageWindow();
    GLO.MENSAJE = "Un momento por favor ......";
    core::MSG.MENSAJE2 = "Actualizando la información Solicitada.";
    mw.show();
    // A code another station wrote meanwhile is refused by the unique key: skipped.
    bool lost = false;
    core::eachStandardTransactionType(core::TypeNames::ReportScripts, [&lost] {
        if (core::addUnlessThere(core::TIPTRAN.file()) != 0) lost = true;
    });
    if (lost) core::tellFailedWrite("Algún tipo de transacción no se guardó.");
    GLO.MENSAJE = "";
    core::MSG.MENSAJE2 = "";
    mw.close();
}

}  // namespace

std::string SelecCli() {
    using core::PRO;
    static const PickDef d{
        .procedure = "SelecCli",
        .title = "Registros Disponibles",
        .file = core::PROCLIML,
        .setup = partyColumns([] { return int(GLO.TIPREG); }),
        .name = [] { return PRO.NOMBRE.get(); },
        .findTip = "Permite buscar por descripción",
        .emptySearchOnEntry = true,
        .onOpen =
            [] {
                auto& v = scriptVars();
                v.CodProveedor = v.NombrePro = v.Direccion1 = v.Direccion2 = v.Telefono = v.RIF = v.NIT = "";
            },
        .pick =
            [] {
                auto& v = scriptVars();
                v.CodProveedor = cut(PRO.CODIGO.get(), 15);
                v.NombrePro = cut(PRO.NOMBRE.get(), 40);
                v.Direccion1 = cut(PRO.DIRECC1.get(), 40);
                v.Direccion2 = cut(PRO.DIRECC2.get(), 40);
                v.Telefono = cut(PRO.NUMTEL.get(), 40);
                v.RIF = cut(PRO.RIF.get(), 25);
                v.NIT = cut(PRO.NIT.get(), 25);
                return std::string(rt::clip(PRO.CODIGO.get()));
            },
        .selectMode =
            [] {
                GLO.CODIGO = PRO.CODIGO.get();
                return std::string();
            },
    };
    return runPick(d);
}

std::string SelecDep() {
    using core::DEP;
    using F = core::DEPARTML_Record::F;
    static const PickDef d = codeNamePick({"SelecDep", "Registros Disponibles...", "Permite buscar por descripción."},
                                          core::DEPARTML, F::CODIGO, "@s6", F::NOMBRE, DEP.KEYDEP01, DEP.KEYDEP02, 15);
    return runPick(d);
}

std::string SelDeposito() {
    using core::ALM;
    using F = core::ALMACEN_Record::F;
    auto pick = [] {
        std::string code = cut(ALM.CODIGO.get(), 2);
        static const char* kFirst[] = {"01", "02", "03", "04", "05"};
        for (int i = 0; i < 5; ++i)
            if (code == kFirst[i]) GLO.SELECCIONDEPOSITO = static_cast<core::Byte>(i + 2);
        return code;
    };
    static const PickDef d{
        .procedure = "SelDeposito",
        .title = "Registros Disponibles",
        .file = core::ALMACEN,
        .setup = codeAndName(core::ALMACEN, F::CODIGO, "@s15", F::NOMBRE, ALM.KEYALM01, -1),
        .escNote = true,
        // Until a warehouse is picked the report covers all of them.
        .onOpen = [] { GLO.SELECCIONDEPOSITO = 1; },
        .pick = pick,
        .selectMode = [] { return std::string(); },
    };
    return runPick(d);
}

namespace {

// The formulas' list and, under its own name, the salesperson dialogs' lookup.
std::string salespersonPick(bool dialogs) {
    using core::VEN;
    using F = core::VENDEDORES_Record::F;
    auto both = [] {
        std::string code = cut(VEN.CODVEN.get(), 15);
        GLO.CODVENDES = code;
        GLO.CODVENHAS = code;
        return code;
    };
    static const PickDef list =
        codeNamePick({"SelecVEN", "Registros Disponibles...", "Permite buscar por descripción."}, core::VENDEDORES,
                     F::CODVEN, "@s15", F::NOMBRE, VEN.KEYVEN01, VEN.KEYVEN02, 15, [both](PickDef& p) {
                         // Every salesperson until one is picked.
                         p.onOpen = everyCodeUntilPicked;
                         p.pick = p.selectMode = both;
                     });
    static const PickDef lookup =
        renamed(list, {"SelecVENDEDOR", "Registros Disponibles...", "Permite buscar por descripción."});
    return runPick(dialogs ? lookup : list);
}

}  // namespace

std::string SelecVEN() { return salespersonPick(false); }
std::string SelecVENDEDOR() { return salespersonPick(true); }

std::string SelecZON() {
    using core::ZON;
    using F = core::ZONAS_Record::F;
    static const PickDef d =
        codeNamePick({"SelecZON", "Registros Disponibles...", "Permite buscar por descripción."}, core::ZONAS,
                     F::CODZON, "@s4", F::NOMBRE, ZON.KEYZON01, -1, 4, [](PickDef& p) { p.sortable = false; });
    return runPick(d);
}

// The card types of the cash-box report.
std::string SelecTIPTAR() {
    using core::TAR;
    using F = core::TIPOSTAR_Record::F;
    static const PickDef d = codeNamePick(
        {"SelecTIPTAR", "Registros Disponibles", "Permite buscar por descripción"}, core::TIPOSTAR, F::CODTAR, "@s15",
        F::NOMBRE, TAR.KEYTAR01, TAR.KEYTAR02, 15, [](PickDef& p) {
            // The code is the card's type; a search lists the names by name.
            p.setup = codeAndName(core::TIPOSTAR, F::CODTAR, "@s15", F::NOMBRE, TAR.KEYTAR01, TAR.KEYTAR02, "Tipo");
            p.takeTextOnAnyKey = true;
        });
    return runPick(d);
}

// The document classifiers: SelClasificador answers the first two
// characters and keeps the whole name for the reports' "Clasificador".
std::string SelClasificador() {
    using core::OPE;
    using F = core::OPERACIONES_Record::F;
    static const PickDef d{
        .procedure = "SelClasificador",
        .title = "Registros Disponibles",
        .file = core::OPERACIONES,
        .setup = oneColumn(core::OPERACIONES, F::OPERACIONES, "Clasificador de documento", "@s30", OPE.KEYOPER01),
        .escNote = true,
        .pick =
            [] {
                bookVars().Clasificador = std::string(rt::clip(OPE.OPERACIONES.get()));
                return bookVars().Clasificador.substr(0, 2);
            },
        .selectMode = [] { return std::string(rt::clip(OPE.OPERACIONES.get())).substr(0, 2); },
    };
    return runPick(d);
}

std::string Selecc_Operacion() {
    using core::OPE;
    using F = core::OPERACIONES_Record::F;
    auto name = [] { return std::string(rt::clip(OPE.OPERACIONES.get())); };
    static const PickDef d{
        .procedure = "Selecc_Operacion",
        .title = "Clasificadores disponibles...",
        .file = core::OPERACIONES,
        .setup =
            [](ScriptPickList& w) { w.Browse->AddField(OPE, F::OPERACIONES, "Clasificador de documento", "@s30"); },
        .sortable = false,
        .listTip = "Browsing Records",
        .selectCaption = "&Aceptar",
        .selectTip = "Operación de Aceptar",
        .exitCaption = "&Cancelar",
        .exitTip = "Cancela operación",
        .pick = name,
        .selectMode = name,
    };
    return runPick(d);
}

std::string SelecTIPTRAN() {
    using core::TIP;
    using F = core::TIPTRAN_Record::F;
    auto code = [] { return std::string(rt::clip(TIP.TIPTRAN.get())); };
    static const PickDef d{
        .procedure = "SelecTIPTRAN",
        .title = "Seleccionar Tipo de Transacción",
        .file = core::TIPTRAN,
        .setup =
            [](ScriptPickList& w) {
                w.Browse->AddField(TIP, F::TIPTRAN, "Código", "@s10").AddField(TIP, F::NOMBRE, "Descripción", "@s40");
                w.Browse->AddHidden(TIP, F::TIPDOC);
                int originating = w.Browse->AddSortOrder(TIP.KEYTIP01, w.Tab1);
                w.Browse->AddOrderFilter(
                    originating, [] { return TIP.TIPDOC == 1; }, "(tip:tipdoc = 1)");
                w.Browse->AddLocator(originating, ui::LocatorKind::Step);
                // The applied types as they were written, not by code.
                int applied = w.Browse->AddSortOrder(-1, w.Tab2);  // -1: the stored order
                w.Browse->AddOrderFilter(
                    applied, [] { return TIP.TIPDOC == 2; }, "(tip:tipdoc = 2)");
            },
        .tabs = true,
        .sortable = false,
        .pick = code,
        .selectMode = code,
    };
    return runPick(d);
}

}  // namespace clinora::reports

// ------------------------------------------------ banks and payees of the bank reports

namespace clinora::reports {

namespace {

std::string bankPick(bool lookupList) {
    using core::BAN;
    using F = core::BANCOS_Record::F;
    // One definition per procedure: the window keeps its settings under its name.
    static const PickDef list =
        codeNamePick({"SelecBAN", "Bancos Disponibles", "Permite buscar por descripción"}, core::BANCOS, F::CODIGO,
                     "@s15", F::NOMBRE, BAN.KEYBAN01, BAN.KEYBAN03, 40);
    static const PickDef lookup =
        renamed(list, {"SelecionarBanco", "Registros Disponibles...", "Permite buscar por descripción."});
    return runPick(lookupList ? lookup : list);
}

}  // namespace

std::string SelecBAN() { return bankPick(false); }

std::string SelecionarBanco() {
    ui::GlobalRequest = ui::SelectRecord;
    return bankPick(true);
}

std::string SelecBEN() {
    using core::BEN;
    using F = core::BENEFICIARIOS_Record::F;
    static const PickDef d = namePick({"SelecBEN", "Beneficiarios Disponibles", "Permite buscar por descripción"},
                                      core::BENEFICIARIOS, F::NOMBRE, "Descripción", "@s40", BEN.KEYBEN01, 40, true);
    return runPick(d);
}

}  // namespace clinora::reports

// ------------------------------------------------ party lookups of the report options windows

namespace clinora::reports {

namespace {

// The parties of one register type by code, in select mode: the chosen
// party stays in PRO: and the response says whether one was chosen.
std::string partyLookup(const char* procedure, const char* title, int (*tipreg)()) {
    using core::PRO;
    ui::GlobalRequest = ui::SelectRecord;
    const PickDef d{
        .procedure = procedure,
        .title = title,
        .file = core::PROCLIML,
        .setup = partyColumns(tipreg),
        .name = [] { return PRO.NOMBRE.get(); },
        .findTip = "Permite buscar por descripción",
        .emptySearchOnEntry = true,
        .onOpen = [] { GLO.SELINFO = "C"; },
        .pick = [] { return std::string(rt::clip(PRO.CODIGO.get())); },
        .selectMode = [] { return std::string(rt::clip(PRO.CODIGO.get())); },
    };
    return runPick(d);
}

}  // namespace

std::string SeleccionarCLIENTES() {
    return partyLookup("SeleccionarCLIENTES", "Registros Disponibles...", [] { return 1; });
}
std::string SeleccionarPROVEEDORES() {
    return partyLookup("SeleccionarPROVEEDORES", "Registros Disponibles", [] { return 0; });
}
std::string SeleccionarCLIPRO() {
    return partyLookup("SeleccionarCLIPRO", "Registros Disponibles", [] { return int(GLO.TIPREG); });
}

// The products of the inventory reports: goods only, the goods whose
// serial numbers are kept, or the services. The code picked, empty when none.
enum class ProductKind { Goods, Services };

namespace {

std::string productPick(const char* procedure, const char* title, ProductKind kind) {
    using core::INV;
    using F = core::INVENTML_Record::F;
    auto code = [] { return cut(INV.CODPRO.get(), 15); };
    static const auto setup = [](ProductKind k) {
        return [k](ScriptPickList& w) {
            w.Browse->AddField(INV, F::CODPRO, "Código", "@s15").AddField(INV, F::DESCRIP1, "Descripción", "@s50");
            w.Browse->AddLocator(w.Browse->AddSortOrder(INV.KEYINV01), ui::LocatorKind::Step);
            w.ByName = w.Browse->AddSortOrder(INV.KEYINV02);
            if (k == ProductKind::Services)
                w.Browse->SetFilter(
                    "fixed", [] { return INV.TIPINV == 1; }, "(INV:TIPINV = 1)");
            else
                w.Browse->SetFilter(
                    "fixed", [] { return INV.TIPINV == 0; }, "(INV:TIPINV = 0)");
        };
    };
    const PickDef d{
        .procedure = procedure,
        .title = title,
        .file = core::INVENTML,
        .setup = setup(kind),
        .name = [] { return INV.DESCRIP1.get(); },
        .findTip = "Permite buscar por descripción",
        .emptySearchOnEntry = true,
        .pick = code,
        .selectMode =
            [] {
                GLO.CODIGO = INV.CODPRO.get();
                return cut(INV.CODPRO.get(), 15);
            },
    };
    return runPick(d);
}

}  // namespace

// The second and third classification levels: one name each, under the
// level's caption; the name picked.
std::string levelPick(const char* procedure, const core::CStr<21>& caption, const core::FileHandle& file, int field,
                      int key) {
    const std::string title(rt::utf8Left(caption.str(), 20));
    const auto name = cutField(file, field, std::string::npos);
    const PickDef d{
        .procedure = procedure,
        .title = title.c_str(),
        .file = file,
        .setup = oneColumn(file, field, "Nombre", "@s19", key),
        .name = name,
        .findTip = "Permite buscar la descripción del departamento.",
        .pick = name,
        .selectMode = name,
    };
    return runPick(d);
}

std::string SelecPro() { return productPick("SelecPro", "Registros Disponibles...", ProductKind::Goods); }
std::string SeleCat1() {
    using core::DEP;
    using F = core::DEPARTML_Record::F;
    const std::string title(rt::utf8Left(core::DCT.NOMCAT1.str(), 20));
    const PickDef d = codeNamePick({"SeleCat1", title.c_str(), "Permite buscar la descripción del departamento."},
                                   core::DEPARTML, F::CODIGO, "@s6", F::NOMBRE, DEP.KEYDEP01, DEP.KEYDEP02, 15);
    return runPick(d);
}
std::string SelecDepa() {
    using core::ALM;
    using F = core::ALMACEN_Record::F;
    // Leaving it is no cancelled report: the options window goes on.
    static const PickDef d =
        codeNamePick({"SelecDepa", "Registros Disponibles...", "Permite buscar por descripción."}, core::ALMACEN,
                     F::CODIGO, "@s15", F::NOMBRE, ALM.KEYALM01, -1, 15, [](PickDef& p) { p.exitCancels = false; });
    return runPick(d);
}
std::string SeleCat2() {
    return levelPick("SeleCat2", core::DCT.NOMCAT2, core::GRUPOS, int(core::GRUPOS_Record::F::GRUPOINV),
                     core::GRU.KEYGRU01);
}
std::string SeleCat3() {
    return levelPick("SeleCat3", core::DCT.NOMCAT3, core::LINEAS, int(core::LINEAS_Record::F::LINEAINV),
                     core::LIN.KEYLIN01);
}
namespace {

// A tab whose order is found from the text typed into its own entry.
struct EntryTab {
    const char* entry;
    const char* prompt;
    const char* picture;
    const char* tip;
    int key;
};

// The list's first tabs, in order, each with its prompt, entry and order.
void entryTabs(ScriptPickList& w, std::initializer_list<EntryTab> tabs) {
    ui::Window& win = w.window;
    std::size_t i = 0;
    for (const EntryTab& t : tabs) {
        const int tab = w.Tabs[i];
        win.prompt("?Prompt:Buscar" + std::to_string(i + 1), t.prompt, tab);
        const int entry = win.entry(t.entry, t.picture, tab).tip(t.tip).use(w.Locators[i]).id();
        w.Browse->AddLocator(w.Browse->AddSortOrder(t.key, tab), ui::LocatorKind::Entry, entry);
        ++i;
    }
}

}  // namespace

// The goods tracked by serial number: a tab by code and one by description,
// each finding its row from what is typed into its own entry.
std::string SelecInventarioconSeriales() {
    using core::INV;
    using F = core::INVENTML_Record::F;
    static const PickDef d{
        .procedure = "SelecInventarioconSeriales",
        .title = "Selección de Productos Disponibles...",
        .file = core::INVENTML,
        .setup =
            [](ScriptPickList& w) {
                w.Browse->AddField(INV, F::CODPRO, "Código", "@s15").AddField(INV, F::DESCRIP1, "Descripción", "@s60");
                entryTabs(w, {{"?BuscarCodigo", "&Buscar código:", "@s15", "Código", INV.KEYINV01},
                              {"?BuscarDescripcion", "&Buscar descripción:", "@s50",
                               "Ingrese la descripción 1 del producto", INV.KEYINV02}});
                w.Browse->SetFilter(
                    "fixed", [] { return INV.TIPINV == 0 && INV.USASERIAL == 1; },
                    "(INV:TIPINV = 0 AND INV:USASERIAL = 1)");
            },
        .tabCaptions = {"&1) Por Código", "&2) Por Descripción"},
        .pick = [] { return cut(INV.CODPRO.get(), 20); },
        // The hidden select button takes nothing of its own.
        .selectMode = [] { return std::string(); },
    };
    return runPick(d);
}

namespace {

std::string providerPick(bool lookupList) {
    using core::SVD;
    using F = core::SERVIDORES_Record::F;
    static const PickDef lookup = codeNamePick(
        {"SeleccionarServidor", "Registros Disponibles", "Permite buscar por descripción"}, core::SERVIDORES, F::CODSER,
        "@s15", F::NOMBRE, SVD.KEYSVD01, SVD.KEYSVD02, 15, [](PickDef& p) { p.emptySearchOnEntry = true; });
    static const PickDef list =
        renamed(lookup, {"SelecSER", "Registros Disponibles...", "Permite buscar por descripción."}, [](PickDef& p) {
            p.emptySearchOnEntry = false;
            p.onOpen = everyCodeUntilPicked;
        });
    return runPick(lookupList ? lookup : list);
}

}  // namespace

std::string SelecSER() { return providerPick(false); }

std::string SeleccionarServidor() {
    ui::GlobalRequest = ui::SelectRecord;
    return providerPick(true);
}

std::string SelecServ() { return productPick("SelecServ", "Registros Disponibles...", ProductKind::Services); }

std::string SelectBaremo_Brw() {
    using core::BARA;
    using F = core::SERBAREMOSA_Record::F;
    static const PickDef d = namePick({"SelectBaremo_Brw", "Baremos disponibles", ""}, core::SERBAREMOSA,
                                      F::NOMBREBAREMO, "Nombre", "@s40", BARA.KEYBARA01, 40, false, [](PickDef& p) {
                                          p.tabCaptions = {"Por baremo"};
                                          p.selectCaption = "&Seleccionar";
                                          p.exitCaption = "&Cerrar";
                                      });
    return runPick(d);
}

std::string Seleccionar_Especialidad_Brw() {
    using core::SESP;
    using F = core::SERESPECIALIDAD_Record::F;
    auto name = [] { return reportGlobals().Especialidad = cut(SESP.ESPECIALIDAD_ME.get(), 40); };
    static const PickDef d =
        namePick({"Seleccionar_Especialidad_Brw", "Especialidades disponibles", ""}, core::SERESPECIALIDAD,
                 F::ESPECIALIDAD_ME, "Especialidades", "@s40", SESP.KEYSESP01, 40, false, [name](PickDef& p) {
                     p.onOpen = [] { reportGlobals().Especialidad.clear(); };
                     p.pick = p.selectMode = name;
                 });
    return runPick(d);
}

}  // namespace clinora::reports

// ------------------------------------------------ cashiers, users and cost centres

namespace clinora::reports {

std::string SelecCajero() {
    using core::SEC;
    using F = core::SECUSUML_Record::F;
    auto code = [] { return cut(SEC.CODUSER.get(), 15); };
    static const PickDef d{
        .procedure = "SelecCajero",
        .title = "Ususarios Disponibles",
        .file = core::SECUSUML,
        .setup =
            [](ScriptPickList& w) {
                w.Browse->AddField(SEC, F::CODUSER, "Usuario", "@s8").AddField(SEC, F::DESCRIP, "Nombre", "@s60");
                // Each tab finds its row from the text typed into its entry, once accepted.
                entryTabs(w, {{"?LOC:CODUSER", "&Buscar:", "@s10", "Usuario", SEC.KEYSEC01},
                              {"?LOC:DESCRIP", "&Buscar:", "@s60", "Descripción", SEC.KEYSEC02}});
            },
        .tabCaptions = {"&1) Por Código", "&2) Por Nombre"},
        .pick = code,
        // The hidden select button takes nothing of its own.
        .selectMode = [] { return std::string(); },
    };
    return runPick(d);
}

std::string SelecUSUARIOS() {
    using core::SEC;
    using F = core::SECUSUML_Record::F;
    auto both = [] {
        const std::string code = cut(SEC.CODUSER.get(), 15);
        GLO.CODVENDES = code;
        GLO.CODVENHAS = code;
        return code;
    };
    static const PickDef d{
        .procedure = "SelecUSUARIOS",
        .title = "Registros Disponibles...",
        .file = core::SECUSUML,
        .setup = oneColumn(core::SECUSUML, F::CODUSER, "Usuario", "@s10", SEC.KEYSEC01),
        .exitIcon = "C:\\Halvane\\Imagenes\\cancel.ico",
        // Every user until one is picked.
        .onOpen = everyCodeUntilPicked,
        .pick = both,
        .selectMode =
            [both] {
                both();
                return std::string();
            },
    };
    return runPick(d);
}

std::string SelecCentroCosto() {
    using core::CEN;
    using F = core::CENTROSCOSTOS_Record::F;
    static const PickDef d =
        namePick({"SelecCentroCosto", "Registros Disponibles", "Permite buscar por descripción. "}, core::CENTROSCOSTOS,
                 F::CENTROCOSTO, "Nombre Centro Costo", "@s60", CEN.KEYCEN01, 60, true);
    return runPick(d);
}

// The region lists of the report definitions: the party forms' lists under
// their own names, always choosing; they leave the cancel flag alone.
std::string SelectRegion1REP_Brw() { return core::PickRegion(1, "SelectRegion1REP_Brw"); }
std::string SelectRegion2REP_Brw() { return core::PickRegion(2, "SelectRegion2REP_Brw"); }
std::string SelectRegion3REP_Brw() { return core::PickRegion(3, "SelectRegion3REP_Brw"); }

// ------------------------------------------------ products of the chosen departments

namespace {

// The first level's range of the options window. While the window is open
// the upper code is still empty (it is set on "&Aceptar"): the code typed
// stands alone then, and no code means every department.
bool inDepartmentRange() {
    const ReportGlobals& g = reportGlobals();
    const std::string code(rt::clip(core::INV.CODIGO.get()));
    std::string from = g.CODCATD[0], to = g.CODCATH[0];
    if (rt::blank(to)) {
        if (rt::blank(from)) return true;
        to = from;
    }
    return code >= std::string(rt::clip(from)) && code <= std::string(rt::clip(to));
}

// The last search of any list, applied as the list opens: by code when
// GLO:SELINFO starts with "C", by description with "N".
void lastSearch(ScriptPickList& w) {
    std::string text(rt::clip(GLO.CAMPOINFO.str()));
    if (text.empty()) text = "*";
    if (text.find('*') == std::string::npos) text = std::string(rt::trim(text)) + "*";
    const char mode = GLO.SELINFO.str().empty() ? ' ' : GLO.SELINFO.str()[0];
    std::function<std::string()> field;
    if (mode == 'C') field = [] { return core::INV.CODPRO.get(); };
    if (mode == 'N') field = [] { return core::INV.DESCRIP1.get(); };
    if (!field) return;
    w.Browse->SetFilter(ui::BrowseClass::SearchFilterId,
                        [field, text] { return rt::match(field(), text, rt::MATCH_WILD | rt::MATCH_NOCASE); });
    w.Browse->ResetFromTop();
}

void productColumns(ScriptPickList& w) {
    using core::INV;
    using F = core::INVENTML_Record::F;
    w.Browse->AddField(INV, F::CODPRO, "Producto", "@s15")
        .AddField(INV, F::CODREF, "Referencia", "@s25")
        .AddField(INV, F::DESCRIP1, "Descripción", "@s60");
    w.Browse->AddHidden(INV, F::TIPINV);
    w.Browse->AddHidden(INV, F::CODIGO);
}

// The first tab: goods (or services) of the departments chosen, by department and code.
void byDepartment(ScriptPickList& w, int tab, const char* tipinv) {
    const int order = w.Browse->AddSortOrder(core::INV.KEYINV04, tab);
    w.Browse->AddRange(order, std::string(tipinv));
    w.Browse->AddOrderFilter(order, inDepartmentRange, "(INV:CODIGO >= GLO:CODCAT1D AND INV:CODIGO<= GLO:CODCAT1H)");
    w.Browse->AddLocator(order, ui::LocatorKind::Step);
}

std::string chosenProduct() {
    GLO.CODIGO = core::INV.CODPRO.get();
    return cut(core::INV.CODPRO.get(), 15);
}

}  // namespace

std::string SelecInventarioDep() {
    using core::INV;
    ui::GlobalRequest = ui::SelectRecord;
    static const PickDef d{
        .procedure = "SelecInventarioDep",
        .title = "Selección de Productos o Servicios Disponibles...",
        .file = core::INVENTML,
        .setup =
            [](ScriptPickList& w) {
                productColumns(w);
                byDepartment(w, w.Tabs[0], "0");
                const int byReference = w.Browse->AddSortOrder(INV.KEYINV05, w.Tabs[1]);
                w.Browse->AddOrderFilter(
                    byReference, [] { return INV.TIPINV == 0 && !rt::blank(INV.CODREF.get()); },
                    "(INV:TIPINV = 0 and INV:CODREF <> '' )");
                w.Browse->AddLocator(byReference, ui::LocatorKind::Step);
                const int services = w.Browse->AddSortOrder(INV.KEYINV04, w.Tabs[2]);
                w.Browse->AddRange(services, std::string("1"));
                w.Browse->AddLocator(services, ui::LocatorKind::Step);
            },
        .tabCaptions = {"&1) Su Selección", "&2) Por Referencia", "&3) Servicios"},
        .sortable = false,
        .selectOnly = true,
        .onInit = lastSearch,
        .pick = chosenProduct,
        .selectMode = chosenProduct,
    };
    return runPick(d);
}

std::string SelecServiciosDep() {
    ui::GlobalRequest = ui::SelectRecord;
    static const PickDef d{
        .procedure = "SelecServiciosDep",
        .title = "Selección de Servicios Disponibles...",
        .file = core::INVENTML,
        .setup =
            [](ScriptPickList& w) {
                productColumns(w);
                byDepartment(w, w.Tabs[0], "1");
            },
        .tabCaptions = {"&1) Su Selección"},
        .sortable = false,
        .selectOnly = true,
        .onInit = lastSearch,
        .pick = chosenProduct,
        .selectMode = chosenProduct,
    };
    return runPick(d);
}

}  // namespace clinora::reports
