/*
 * Edits company data and station template choices in one window. Company fields live in the PAR
 * buffer and go to the PARAMEML record, while a department and ten group names live in DCT globals
 * and go to the "Sistemas" section of the station settings. Init fills both before the first
 * display, and TakeCompleted stores the record first and the station keys after it. A department
 * or group entry and its button both pass through lookUp, which ends in done to refresh tab
 * captions and the product list. Global, tab, entry, button and sort order of a group share one
 * index, 0 to 9.
 */
#include "shell/src/clinic/templates.hpp"

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/dictionary/files/departml.hpp"
#include "core/dictionary/files/grupos.hpp"
#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/globals.hpp"
#include "core/products/info/info.hpp"
#include "platform/rt/ini.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/window_manager.hpp"
#include "shell/src/params_window.hpp"
#include "shell/src/params_window_parts.hpp"
#include "shell/src/station_settings.hpp"

namespace clinora::shell {

using namespace core;

namespace {

using P = PARAMEML_Record::F;

// Station keys that have no control in this window. Init reads them and TakeCompleted writes them
// back from the same list, so a key added here takes part in both steps.
const std::vector<std::string> kKeptKeys = {"Impfiscal", "Gaveta",      "Copias",        "PuertoFiscal", "PuertoGaveta",
                                            "Visor",     "PuertoVisor", "termicafiscal", "ivafiscal"};

// Gives pointers to the globals themselves, so writing through an element changes DCT; Init and
// lookUp store group names that way. Element n belongs to the group numbered n + 1 in captions,
// control names and settings keys, so the order here must not change.
std::array<CStr<20>*, 10> groups() {
    return {&DCT.GRUPOINV1, &DCT.GRUPOINV2, &DCT.GRUPOINV3, &DCT.GRUPOINV4, &DCT.GRUPOINV5,
            &DCT.GRUPOINV6, &DCT.GRUPOINV7, &DCT.GRUPOINV8, &DCT.GRUPOINV9, &DCT.GRUPOINV10};
}

// The fiscal identifiers' tip: the acronym asked for, then the usual ones,
// a line each; the second identifier's list ends in "CURP".
constexpr const char* kAcronymTip = "Indique las siglas del identificador fiscal, por ejemplo:|R.I.F.|N.I.T.|R.U.T.|";

// Caption for a tab whose group has no name yet: index 0 gives "Grupo 1", index 9 gives "Grupo
// 10".
std::string designed(std::size_t n) { return "Grupo " + std::to_string(n + 1); }

class TemplatesWindow : public SettingsBrowseWindow {
public:
    TemplatesWindow() : SettingsBrowseWindow("Config_Plantillas") {
        ui::Window& w = window;
        w.props().title = "Parámetros Generales";
        w.string("?Heading").text("Parámetros Generales");
        w.ref(fieldEntry(w, PAR, P::NOMBRE, "Nombre empresa:", "@s60"))
            .tip("Indique el Nombre de la Empresa")
            .statusText("Nombre Empresa");
        w.ref(fieldEntry(w, PAR, P::DIRECC1, "Dirección:", "@s40"))
            .tip("Indique la primera linea de la dirección")
            .statusText("Dirección");
        w.ref(fieldEntry(w, PAR, P::DIRECC2, "", "@s40")).tip("Indique la segunda linea de la dirección");
        w.ref(fieldEntry(w, PAR, P::NUMTEL, "Teléfonos:", "@s40"))
            .tip("Ingrese los números teléfonicos")
            .statusText("Números Teléfonicos");
        const int sheet = w.sheet("?Sheet").id();
        const int tab = w.tab("?TabPlantilla", "&Configuración de plantilla de examenes", sheet).id();
        w.ref(fieldEntry(w, PAR, P::IDFISCAL, "ID Fiscal:", "@s8", tab))
            .tip(std::string(kAcronymTip) + "R.F.C.")
            .statusText("Identificador Fiscal");
        // Bound to the same PAR field as the entry above, so it repeats the acronym held there
        // instead of keeping a text of its own.
        w.string("?IDFISCAL:Repetido", tab).use(ui::bindField(PAR, P::IDFISCAL));
        w.ref(fieldEntry(w, PAR, P::NUMFISCAL, "", "@s20", tab))
            .tip("Ingrese Número de Identificador Fiscal")
            .statusText("Número de Identificador Fiscal");
        w.ref(fieldEntry(w, PAR, P::IDFISCAL2, "ID Fiscal:", "@s8", tab))
            .tip(std::string(kAcronymTip) + "CURP")
            .statusText("Identificador Fiscal");
        w.string("?IDFISCAL2:Repetido", tab).use(ui::bindField(PAR, P::IDFISCAL2));
        w.ref(fieldEntry(w, PAR, P::NUMFISCAL2, "", "@s20", tab))
            .tip("Ingrese Número de Identificador Fiscal")
            .statusText("Número de Identificador Fiscal");
        const int box =
            w.group("?Plantillas", "Configuración de plantillas de servicios (Exámenes-Consultas-Medicamentos)", tab)
                .id();
        // The prompt carries the name the company gave to its first category level, read once
        // while the window is built. It is clipped so that the colon follows the text directly.
        w.prompt("?Prompt:DCT:DEPARTAMENTO", std::string(rt::clip(DCT.NOMCAT1.str())) + ":", box);
        department_ = w.entry("?DCT:DEPARTAMENTO", "@s15", box).use(bindGlobal(DCT.DEPARTAMENTO)).id();
        departmentLookup_ = w.button("?CallLookup:Departamento", "...", box).id();
        const int list = w.list("?Browse", box).id();
        const int groupSheet = w.sheet("?Grupos", box).id();
        const auto g = groups();
        // Creates tab, entry and button of each group under one index. The ids kept here are what
        // TakeAccepted later compares with Field(), and the tab id also selects the sort order of
        // the product list.
        for (std::size_t n = 0; n < g.size(); ++n) {
            const std::string no = std::to_string(n + 1);
            tabs_[n] = w.tab("?TabGrupo" + no, designed(n), groupSheet).id();
            w.prompt("?Prompt:DCT:GRUPOINV" + no, "Nombre para el grupo " + no + " de la plantilla:", tabs_[n]);
            entries_[n] = w.entry("?DCT:GRUPOINV" + no, "@s19", tabs_[n]).use(bindGlobal(*g[n])).id();
            lookups_[n] = w.button("?CallLookup:Grupo" + no, "...", tabs_[n]).id();
        }
        // The products and services of the group on the selected tab, whatever their department.
        using I = INVENTML_Record::F;
        products_ = std::make_unique<ui::BrowseClass>(*this, list, INVENTML.access());
        products_->AddField(INV, I::DESCRIP1, "Descripción", "@s60")
            .AddField(INV, I::CODIGO, "Departamento (nivel 1)", "@s15");
        for (std::size_t n = 0; n < g.size(); ++n) {
            // Ties a sort order to the tab of the group, so that changing tabs changes the range
            // shown in the one list they share.
            const int order = products_->AddSortOrder(INV.KEYINV07, tabs_[n]);
            // The lambda copies the pointer, since the array g ends with this constructor while
            // the global lives on. The group's name is read when the range is asked for, so a
            // later choice takes effect at the next reset of the list.
            products_->AddRange(order, [group = g[n]] { return group->str(); });
            products_->AddLocator(order, ui::LocatorKind::Step);
        }
        w.ref(fieldEntry(w, PAR, P::NROINIAJU, "Próximo Nro. Ajustes Inventario:", "@n06"))
            .tip("Ingrese el próximo número de Ajustes de|inventario.");
        OkControl = w.button("?OK", "&Aceptar").isDefault().id();
        CancelControl = w.button("?Cancel", "&Cancelar").id();
    }

    int Init() override {
        // The files are opened before the base class starts, and Kill closes them in the reverse
        // order after the base class has ended.
        for (const FileHandle* f : {&DEPARTML, &GRUPOS, &PARAMEML, &INVENTML}) f->access().Open();
        int rc = SettingsBrowseWindow::Init();
        if (rc != ui::level::Benign) return rc;
        PAR.CONTROL = 1;
        PARAMEML.file().get(PAR.KEYPAR01);
        // Must stand between the read and the defaults: the snapshot then holds the record as it
        // was on file, and StoreCompanyRecord receives it when the window is completed.
        asRead_ = CompanyRecordTexts();
        CompanyRecordDefaults();
        ReadKeptStationKeys(kKeptKeys, rates_);
        rt::IniFile ini;
        ini.load(thisStationFile());
        // A missing key yields a blank, which clips to an empty text; lookUp and caption take that
        // as no choice made.
        DCT.DEPARTAMENTO = rt::clip(ini.get("Sistemas", "Departamento", " "));
        const auto g = groups();
        for (std::size_t n = 0; n < g.size(); ++n) {
            *g[n] = rt::clip(ini.get("Sistemas", "Grupo" + std::to_string(n + 1), " "));
            caption(n);
        }
        ArrowsAsTab();
        // Comes after the group names are loaded, because the ranges of the product list read
        // them.
        products_->ResetFromTop();
        window.display();
        return rc;
    }

    int Kill() override {
        int rc = SettingsBrowseWindow::Kill();
        for (const FileHandle* f : {&INVENTML, &PARAMEML, &GRUPOS, &DEPARTML}) f->access().Close();
        return rc;
    }

    // An entry and its look-up button lead to the same routine. The flag tells whether the button
    // was used, and -1 stands for the department; for example, the button of the third group gives
    // lookUp(true, 2).
    int TakeAccepted() override {
        const int f = Field();
        if (f == department_ || f == departmentLookup_) return lookUp(f == departmentLookup_, -1);
        for (std::size_t n = 0; n < entries_.size(); ++n)
            if (f == entries_[n] || f == lookups_[n]) return lookUp(f == lookups_[n], int(n));
        return SettingsBrowseWindow::TakeAccepted();
    }

    int TakeCompleted() override {
        // Brings what is on the screen into the PAR and DCT fields before they are stored. If the
        // company record is not stored, Notify is returned and the station settings stay
        // untouched.
        Update();
        if (!StoreCompanyRecord(asRead_)) return ui::level::Notify;
        // Reads the record again so that the globals reloaded next come from what is on file, not
        // from what the buffer held while editing.
        PAR.CONTROL = 1;
        PARAMEML.file().get(PAR.KEYPAR01);
        ReloadCompanyParameterGlobals();
        WriteKeptStationKeys(kKeptKeys, rates_);
        EditStationSettings([](rt::IniFile& ini) {
            ini.set("Sistemas", "Departamento", DCT.DEPARTAMENTO.str());
            const auto g = groups();
            for (std::size_t n = 0; n < g.size(); ++n)
                ini.set("Sistemas", "Grupo" + std::to_string(n + 1), g[n]->str());
        });
        ui::clearKeyAliases();
        // Calls WindowManager directly, past the immediate base SettingsBrowseWindow, so any
        // completion step of that class does not run here.
        return WindowManager::TakeCompleted();
    }

private:
    // The department (group < 0) or a group: a typed value that is not on
    // file, or the look-up button, runs the picker.
    int lookUp(bool button, int group) {
        // Copies the typed text into the bound global first; without it, value below would still
        // be the previous choice.
        Update();
        const bool dept = group < 0;
        CStr<20>* g = dept ? nullptr : groups()[std::size_t(group)];
        const std::string value = dept ? DCT.DEPARTAMENTO.str() : g->str();
        if (!button) {
            // Clearing an entry is a valid choice and needs no look-up in the file. For a group,
            // done then puts the numbered caption back on its tab.
            if (value.empty()) return done(group);
            bool found;
            if (dept) {
                DEP.CODIGO = value;
                found = DEPARTML.file().get(DEP.KEYDEP01) == 0;
            } else {
                GRU.GRUPOINV = value;
                found = GRUPOS.file().get(GRU.KEYGRU01) == 0;
            }
            if (found) return done(group);
        }
        // On the button's path the key field has not been filled yet, so the current value is put
        // there for both paths before the picker runs.
        if (dept)
            DEP.CODIGO = value;
        else
            GRU.GRUPOINV = value;
        // The picker takes its order from GlobalRequest and answers in GlobalResponse; the record
        // chosen is then read from the DEP or GRU buffer.
        ui::GlobalRequest = ui::SelectRecord;
        dept ? SelDepartUpd() : GruposUpd_Brw();
        if (ui::GlobalResponse == ui::RequestCompleted) {
            if (dept)
                DCT.DEPARTAMENTO = DEP.CODIGO.get();
            else
                *g = GRU.GRUPOINV.get();
        } else if (!button) {
            // A typed value that is not on file and for which nothing was picked sends the user
            // back to its entry. Leaving the picker after pressing the button falls through to
            // done with the former value kept.
            Select(dept ? department_ : entries_[std::size_t(group)]);
            return ui::level::Notify;
        }
        return done(group);
    }

    // Common end of an accepted choice. The list is reset after the global has changed, so its
    // range is read with the new group; the department needs no caption.
    int done(int group) {
        if (group >= 0) caption(std::size_t(group));
        products_->ResetFromTop();
        window.display();
        return ui::level::Benign;
    }

    // Shows the group's own name on its tab, or the numbered one from designed when the name is
    // empty. Init calls it for each group and done for the one just changed.
    void caption(std::size_t n) {
        const std::string name = groups()[n]->str();
        window.setText(tabs_[n], name.empty() ? designed(n) : name);
    }

    std::vector<std::string> asRead_;
    // Passed through from ReadKeptStationKeys to WriteKeptStationKeys; nothing in this window
    // edits the values.
    std::array<rt::Decimal, 3> rates_;
    int department_ = 0, departmentLookup_ = 0;
    std::array<int, 10> tabs_{}, entries_{}, lookups_{};
    // Made in the constructor body, not in the initializer list, because it needs the id of the
    // list control declared there.
    std::unique_ptr<ui::BrowseClass> products_;
};

}  // namespace

void Config_Plantillas() {
    TemplatesWindow w;
    w.Run();
}

}  // namespace clinora::shell
