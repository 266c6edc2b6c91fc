// The quick pickers of customers, suppliers and gym members: code and name,
// a search box that filters by name with wildcards, the choice in the PRO
// buffer and GLO:CODIGO.
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/globals.hpp"
#include "core/forms/enter_moves_on.hpp"
#include "core/forms/parties/name_search.hpp"
#include "core/forms/parties/parties.hpp"
#include "core/forms/parties/run.hpp"
#include "core/startup/startup.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/browse.hpp"
#include "platform/ui/keys.hpp"

namespace clinora::core {

namespace {

// The reserved party the frame adds: never offered.
constexpr const char* kReservedParty = "..........";

struct PartyPickerDef {
    const char* procedure;
    const char* title;    // the window's caption
    const char* heading;  // a heading inside the window instead
    const char* tab;
    const char* nameHeading;
    const char* searchTip;
    const char* searchCaption;
    int tipreg;  // the register type shown; -1: any but suppliers
    bool keepsPosition = true;
};

class PartyPicker : public ui::BrowseWindow {
public:
    explicit PartyPicker(const PartyPickerDef& s) : BrowseWindow(s.procedure), layout_(s) {
        if (!s.keepsPosition) window.props().keepsPosition = false;
        ui::Window& w = window;
        w.props().title = s.title;
        if (*s.heading) w.string("?Heading").text(s.heading);
        const int sheet = w.sheet("?CurrentTab");
        const int tab = w.tab("?Tab:1", s.tab, sheet);
        if (s.tipreg < 0) {
            w.prompt("?Prompt:Locator", "Buscar código:", tab);
            locator_ = w.entry("?PRO:CODIGO", "@s25", tab).use(code_);
        }
        list_ = w.list("?Browse:1", tab).tip("Lista de registros");
        search_ = std::make_unique<parties::NameSearch>(*this, list_, s.searchTip);
        w.group("?Box", "");
        search_->opensWith(w.button("?Buscar", s.searchCaption).tip("Permite buscar por descripción del cliente."));
        select_ = w.button("?Select", "S&eleccionar");
        CloseControl = w.button("?Close", "&Salir");

        brw_ = std::make_unique<ui::BrowseClass>(*this, list_, PROCLIML.access(), &PROCLIML.relate());
        using F = PROCLIML_Record::F;
        brw_->AddField(PRO, F::CODIGO, "Código", "@s25").AddField(PRO, F::NOMBRE, s.nameHeading, "@s60");
        brw_->AddHidden(PRO, F::TIPREG);
        brw_->SelectControl = select_;
        brw_->ReadWholeRecord = true;  // callers take more of the party than the columns
        const std::string tipreg = std::to_string(s.tipreg);
        if (s.tipreg >= 0) {
            const int byCode = brw_->AddSortOrder(PRO.KEYPRO01, tab);
            brw_->AddRange(byCode, tipreg);
            byName_ = brw_->AddSortOrder(PRO.KEYPRO02);
            brw_->AddRange(byName_, tipreg);
        } else {
            const int byCode = brw_->AddSortOrder(PRO.KEYPRO03, tab);
            brw_->AddLocator(byCode, ui::LocatorKind::Entry, locator_);
            byName_ = brw_->AddSortOrder(PRO.KEYPRO05);
        }
        const bool anyCustomer = s.tipreg < 0;
        brw_->SetFilter(
            "fixed", [anyCustomer] { return PRO.CODIGO.get() != kReservedParty && (!anyCustomer || PRO.TIPREG != 0); });
        search_->bind(
            *brw_, [] { return PRO.NOMBRE.get(); }, byName_);
        SortSettings = &librarySettings();
    }

    int Init() override {
        int rc = BrowseWindow::Init();
        if (rc != ui::level::Benign) return rc;
        GLO.SELINFO = "C";
        GLO.CAMPOINFO = "";
        return rc;
    }

    int TakeAccepted() override {
        if (search_->accepted(Field())) return ui::level::Notify;
        return BrowseWindow::TakeAccepted();
    }

    int TakeAlertKey() override {
        if (search_->alertKey(Field(), KeyCode())) return ui::level::Notify;
        // Enter in the code locator moves on (locating), not the choice.
        if (locator_ && Field() == locator_ && enterMovesOn(*this, KeyCode())) return ui::level::Notify;
        return BrowseWindow::TakeAlertKey();
    }

private:
    const PartyPickerDef& layout_;
    std::string code_;
    int locator_ = 0, list_ = 0, select_ = 0, byName_ = 0;
    std::unique_ptr<parties::NameSearch> search_;
    std::unique_ptr<ui::BrowseClass> brw_;
};

// The pickers only read: the parties file alone is opened, not the files
// related to it, some of which this edition never names.
void runPartyPicker(const PartyPickerDef& s) {
    if (parties::runWithFiles<PartyPicker>({&PROCLIML}, false, s) == ui::RequestCompleted)
        GLO.CODIGO = PRO.CODIGO.get();
}

constexpr const char* kNameTip =
    "Indique el nombre a buscar o parte del mismo|puede usar el * antes o despues de la la palabra |a buscar "
    "según le convenga";

}  // namespace

void SelecClientes() {
    static const PartyPickerDef s{
        "SelecClientes", "Clientes disponibles", "", "Tab 1", "Nombre", kNameTip, "Buscar", 1};
    runPartyPicker(s);
}

void SelecProveedores() {
    static const PartyPickerDef s{"SelecProveedores",
                                  "Proveedores",
                                  "",
                                  "Tab 1",
                                  "Descripción",
                                  "Indique el la descripción a buscar.",
                                  "Buscar",
                                  0,
                                  false};  // the suppliers' picker keeps no position
    runPartyPicker(s);
}

void SelecClientesGYM() {
    static const PartyPickerDef s{"SelecClientesGYM", "",       "Afiliados disponibles", "Por Código",
                                  "Nombre",           kNameTip, "Buscar en nombre",      -1};
    runPartyPicker(s);
}

}  // namespace clinora::core
