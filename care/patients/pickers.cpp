// The pickers of patients, fee scales, specialists, specialties and
// intermediaries.
#include <vector>

#include "care/patients/patient_list.hpp"
#include "care/patients/patients.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/globals.hpp"
#include "core/dictionary/medical/hcmdirectorio.hpp"
#include "core/dictionary/medical/serbaremosa.hpp"
#include "core/dictionary/medical/serespecialidad.hpp"
#include "core/dictionary/medical/servidores.hpp"
#include "core/forms/parties/run.hpp"
#include "core/forms/parties/table_list.hpp"
#include "platform/ui/form.hpp"

namespace clinora::care {

using core::PRO;
using core::parties::TableColumn;

namespace {

// --- the patient picker ---

const patients::PatientListDef& patientPickerDef() {
    using F = core::PROCLIML_Record::F;
    static const patients::PatientListDef d = [] {
        patients::PatientListDef def;
        def.procedure = "SelectProCliML_SER";
        def.heading = "Pacientes disponibles";
        def.tabs = {
            patients::PatientTab{"&1) Por Nombre", PRO.KEYPRO05, false, 0, false, F::NOMBRE, "@s40"},
            patients::PatientTab{"&2) Por Id. Fiscal", PRO.KEYPRO06, false, PRO.KEYPRO05, false, F::RIF, "@s25"},
            patients::PatientTab{"&3) Por Código/Id.Fiscal", PRO.KEYPRO03, false, PRO.KEYPRO05, false, F::CODIGO,
                                 "@s15"}};
        def.filter = [] { return PRO.TIPREG == 1; };
        def.searchCaption = "Buscar en nombre";
        return def;
    }();
    return d;
}

class PatientPicker : public patients::PatientList {
public:
    PatientPicker() : PatientList(patientPickerDef()) {
        ui::BrowseClass& b = brw();
        b.SelectControl = window.button("?Select", "&Seleccionar").tip("Seleccionar un registro").id();
        CloseControl = window.button("?Close", "&Cerrar").tip("Cerrar la ventana actual").id();
        b.ReadWholeRecord = true;
    }
};

// --- pickers over one file with tabs ---

struct PickerTab {
    std::string caption;
    int key = 0;
    ui::LocatorKind locator = ui::LocatorKind::Step;
    int locatorField = 0;  // an entry on this field of the file's buffer
    std::string locatorPicture = {}, locatorTip = {};
    std::function<std::string()> range = {};
    bool hidden = false;
};

struct PickerDef {
    std::string procedure, heading;
    const core::FileHandle* file = nullptr;
    std::vector<PickerTab> tabs;
    std::vector<TableColumn> columns;
    int firstTab = 0;  // the tab shown on opening
    // A button on one tab and what it does.
    std::string extraCaption = {};
    int extraTab = 0;
    std::function<void()> extra = {};
};

class TabbedPicker : public ui::BrowseWindow {
public:
    explicit TabbedPicker(const PickerDef& d) : BrowseWindow(d.procedure), def_(d) {
        ui::Window& w = window;
        w.props().title = d.heading;
        w.string("?Heading").text(d.heading);
        list_ = w.list("?Browse:1").id();
        const int select = w.button("?Select", "&Seleccionar").id();
        sheet_ = w.sheet("?CurrentTab").id();
        brw_ = std::make_unique<ui::BrowseClass>(*this, list_, d.file->access());
        data::Record& rec = d.file->buffer();
        core::parties::addColumns(*brw_, rec, d.columns);
        for (std::size_t i = 0; i < d.tabs.size(); ++i) {
            const PickerTab& t = d.tabs[i];
            const int tab = w.tab("?Tab:" + std::to_string(i + 1), t.caption, sheet_).hidden(t.hidden).id();
            tabs_.push_back(tab);
            int entry = 0;
            if (t.locatorField) {
                w.prompt("?Prompt:Locator:" + std::to_string(i + 1), "&Localizar:", tab);
                ui::ControlRef e = w.entry("?Locator:" + std::to_string(i + 1), t.locatorPicture, tab)
                                       .use(ui::bindField(rec, t.locatorField));
                if (!t.locatorTip.empty()) e.tip(t.locatorTip);
                entry = e.id();
            }
            const int o = brw_->AddSortOrder(t.key, tab);
            if (t.range) brw_->AddRange(o, t.range);
            brw_->AddLocator(o, t.locator, entry);
            if (int(i) == d.extraTab && d.extra) extra_ = w.button("?Extra", d.extraCaption, tab).id();
        }
        w.control(sheet_).selected = tabs_.at(std::size_t(d.firstTab));
        brw_->SelectControl = select;
        brw_->ReadWholeRecord = true;
        CloseControl = w.button("?Close", "&Cerrar").id();
    }

    int TakeAccepted() override {
        if (extra_ && Field() == extra_) {
            Update();
            def_.extra();
            brw_->ResetFromTop();
            return ui::level::Notify;
        }
        return BrowseWindow::TakeAccepted();
    }

private:
    const PickerDef& def_;
    int list_ = 0, sheet_ = 0, extra_ = 0;
    std::vector<int> tabs_;
    std::unique_ptr<ui::BrowseClass> brw_;
};

}  // namespace

void SelectProCliML_SER() { core::parties::runWithFiles<PatientPicker>({&core::PROCLIML}, false); }

void Seleccionar_Baremo_Brw() {
    using F = core::SERBAREMOSA_Record::F;
    core::parties::runTableList({.procedure = "Seleccionar_Baremo_Brw",
                                 .title = "Baremos disponibles",
                                 .tabCaption = "&1) Por Baremo",
                                 .file = &core::SERBAREMOSA,
                                 .key = core::BARA.KEYBARA01,
                                 .columns = {{"Baremo", "@s40", F::NOMBREBAREMO}},
                                 .locator = ui::LocatorKind::Entry,
                                 .locatorPrompt = "Localizar:",
                                 .locatorPicture = "@s40",
                                 .select = {"&Seleccionar"},
                                 .close = {"&Cerrar"}});
}

void SelectServidores_SER() {
    using F = core::SERVIDORES_Record::F;
    using core::SVD;
    // The specialty is the one left in the SESP buffer, highlighted or chosen.
    static const PickerDef d{
        .procedure = "SelectServidores_SER",
        .heading = "Especialistas disponibles",
        .file = &core::SERVIDORES,
        .tabs = {{"&1) Por Nombre", SVD.KEYSVD02, ui::LocatorKind::Entry, F::NOMBRE, "@s60", "Indique el Nombre"},
                 {"&2) Por código", SVD.KEYSVD02, ui::LocatorKind::Step},
                 {"&3) Por especialidad - nombre", SVD.KEYSVD03, ui::LocatorKind::Step, 0, "", "",
                  [] { return core::SESP.ESPECIALIDAD_ME.get(); }}},
        .columns = {{"Código", "@s15", F::CODSER}, {"Nombre", "@s60", F::NOMBRE}},
        .extraCaption = "Selecc. especialidad",
        .extraTab = 2,
        .extra =
            [] {
                ui::GlobalRequest = 0;
                SelectSEREspecialidad();
            },
    };
    core::parties::runWithFiles<TabbedPicker>({&core::SERESPECIALIDAD, &core::SERVIDORES}, false, d);
}

void SeleccIntermediario() {
    using F = core::HCMDIRECTORIO_Record::F;
    using core::HDIR;
    static const PickerDef d{
        .procedure = "SeleccIntermediario",
        .heading = "Intermediarios disponibles",
        .file = &core::HCMDIRECTORIO,
        .tabs = {{"&1) Por Código", HDIR.KEYSICLI01, ui::LocatorKind::Step, 0, "", "", {}, true},
                 {"&1) Por Nombre", HDIR.KEYSICLI02, ui::LocatorKind::Entry, F::DESCRIP, "@s60", "Nombre"},
                 {"&3) Por identificador fiscal/Cedula", HDIR.KEYSICLI03, ui::LocatorKind::Step}},
        .columns = {{"Nombre", "@s60", F::DESCRIP},
                    {"Código", "@n03", F::CODCLI},
                    {"Doc.Fiscal", "@s19", F::RIFCLI},
                    {"Telefono", "@s29", F::TELCLI}},
        .firstTab = 1,
    };
    core::parties::runWithFiles<TabbedPicker>({&core::HCMDIRECTORIO}, false, d);
}

}  // namespace clinora::care
