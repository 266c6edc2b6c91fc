// A practitioner's own vademecum beside the general one: medicines dragged
// across are copied in or taken out; one medicine's form; the pick lists
// of laboratories, active principles and pharmacological groups.
#include <optional>
#include <string>

#include "core/dictionary/medical/serbfarmacologico.hpp"
#include "core/dictionary/medical/serblaboratorios.hpp"
#include "core/dictionary/medical/serbmedicamentos.hpp"
#include "core/dictionary/medical/serbprincipioact.hpp"
#include "core/dictionary/medical/sermmedicamentos.hpp"
#include "core/dictionary/medical/servidores.hpp"
#include "core/forms/parties/table_list.hpp"
#include "core/shared/transaction.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/browse.hpp"
#include "platform/ui/picklist.hpp"
#include "stock/products/shown_field.hpp"
#include "stock/providers/vademecum.hpp"

namespace clinora::stock {

using core::SERBF;
using core::SERBL;
using core::SERBM;
using core::SERBP;
using core::SERMM;
using core::SVD;
namespace level = ui::level;

namespace {

// One of the lists a medicine names: its file, key, name field and picker.
struct Names {
    const core::FileHandle* file;
    // The key must be the one over the name field: known fills only that field in the buffer
    // before it fetches by the key.
    int key, field;
    // The picker returns nothing itself. It answers in GlobalResponse and leaves the chosen record
    // in the file's buffer, where choose reads it.
    void (*picker)();
};

Names laboratories() {
    return {&core::SERBLABORATORIOS, SERBL.KEYSERBL01, core::SERBLABORATORIOS_Record::F::NOM_LAB,
            SelectSERBLaboratorios_M};
}
Names principles() {
    return {&core::SERBPRINCIPIOACT, SERBP.KEYSERBP01, core::SERBPRINCIPIOACT_Record::F::PRINCIPIOACTIVO,
            SelectSERBPrincipioAct_M};
}
Names groups() {
    return {&core::SERBFARMACOLOGICO, SERBF.KEYSERBF01, core::SERBFARMACOLOGICO_Record::F::FARMACOLOGICO,
            SelectSERBFarmacologico_M};
}

// Pickers are void functions, so the lambda hands their GlobalResponse back to ui::Pick as its
// result. True means a row was selected; a cancelled picker gives false.
bool picked(void (*picker)()) {
    return ui::Pick([picker] {
               picker();
               return int(ui::GlobalResponse);
           }) == ui::RequestCompleted;
}

// The medicine's field `field` from the list, starting at what it holds.
bool choose(const Names& n, int field) {
    // The list's own buffer carries the name both ways: the medicine's text goes in before the
    // picker opens, and the chosen text comes out of the same field after it. When the picker is
    // cancelled, SERMM keeps what it had.
    n.file->buffer().setText(n.field, SERMM.text(field));
    if (!picked(n.picker)) return false;
    SERMM.setText(field, n.file->buffer().text(n.field));
    return true;
}

// A typed name must stand in its list, else the list is offered.
bool known(const Names& n, int field) {
    if (rt::clip(SERMM.text(field)).empty()) return true;  // nothing named yet
    // The typed text goes into the list's buffer because TryFetch takes its key value from there.
    n.file->buffer().setText(n.field, SERMM.text(field));
    // The picker opens only when the fetch fails. A typed name that is missing from its list is
    // replaced by the picked one; if the user cancels, the result is false and the typed text
    // stays in SERMM.
    return n.file->access().TryFetch(n.key) == data::Level::Benign || choose(n, field);
}

// The three pickers differ only in procedure name, tab caption, columns and Names entry, so a
// change here reaches all of them.
void pickList(const char* procedure, const char* tab, const Names& n, std::vector<core::parties::TableColumn> columns) {
    core::parties::runTableList({.procedure = procedure,
                                 .title = "Vademecum",
                                 .tabCaption = tab,
                                 .file = n.file,
                                 .key = n.key,
                                 .columns = std::move(columns),
                                 .locator = ui::LocatorKind::Entry,
                                 .locatorPrompt = "&Localizar:",
                                 .locatorPicture = "@s60",
                                 .locatorTip = "Nombre Laboratorio",
                                 .select = {"&Seleccionar"},
                                 .close = {"&Cerrar"}});
}

// Two lists over two files, joined by drag and drop. The practitioner's list follows the SVD
// buffer, which the caller must have filled before the window opens. The general list follows the
// chosen tab and, on three of the four tabs, the laboratory, principle or group standing in its
// own file's buffer. Drops end in CopyIn or TakeOut, which find the dragged medicine in the buffer
// of the list it came from.
class Vademecum : public ui::BrowseWindow {
public:
    Vademecum() : BrowseWindow("Vademecum_Medico_Brw") {
        ui::Window& w = window;
        w.props().title = "Vademencum";
        const int sheet = w.sheet("?Hoja");
        const int detail = w.tab("?TabDetalle", "&Detalle", sheet).id();
        w.string("?SVD:NOMBRE", detail).use(shownField(SVD, "NOMBRE"));
        w.prompt("?Prompt:Especialista", "Vademecum del especialista", detail);
        own_.emplace(*this, w.list("?Browse:1", detail).id(), core::SERMMEDICAMENTOS.access(),
                     &core::SERMMEDICAMENTOS.relate());
        using M = core::SERMMEDICAMENTOS_Record::F;
        own_->AddField(SERMM, M::MEDICAMENTO, "Medicamento", "@s60")
            .AddField(SERMM, M::NOM_LAB, "Laboratorio", "@s60")
            .AddField(SERMM, M::CODSER, "Codigo", "@s15");
        const int mine = own_->AddSortOrder(SERMM.KEYSERMM00);
        // The range is a function, so the practitioner's code is read from the SVD buffer when the
        // list asks for it, not fixed while the window is built.
        own_->AddRange(mine, [] { return SVD.CODSER.get(); });
        own_->AddLocator(mine, ui::LocatorKind::Step);
        own_->InsertControl = w.button("?Insert", "&Agregar", detail).id();
        own_->ChangeControl = w.button("?Change", "&Modificar", detail).id();
        own_->DeleteControl = w.button("?Delete", "&Borrar", detail).id();
        own_->DeleteThroughForm = true;
        // The form is void too, so its outcome is passed on to the list through GlobalResponse.
        own_->UpdateProcedure = [] {
            Vademecum_M_Form();
            return int(ui::GlobalResponse);
        };
        w.string("?SERMM:NOM_LAB", detail).use(shownField(SERMM, "NOM_LAB"));
        // The two lists cross their ids: this one drags "Dos" and accepts "Uno", the general one
        // drags "Uno" and accepts "Dos". Changing an id on one side alone breaks that direction,
        // and equal ids would let a list accept its own rows.
        own_->DragId = "Dos";
        own_->DropId = "Uno";
        // general_ is still empty at this point. That is fine because the lambda looks at it when
        // a drop happens, after the constructor has filled both lists.
        own_->OnDrop = [this](ui::BrowseClass& source) { return &source == &*general_ && CopyIn(); };

        w.prompt("?Prompt:General", "Vademecum general");
        const int orders = w.sheet("?Ordenes");
        const int byName = w.tab("?Tab:1", "&1) Medicamento", orders).id();
        const int byLab = w.tab("?Tab:2", "&2) Laboratorio", orders).id();
        const int byPrinciple = w.tab("?Tab:3", "&3) Principio activo", orders).id();
        const int byGroup = w.tab("?Tab:4", "&4) Farmacológico", orders).id();
        w.string("?SERBM:NOM_LAB", byName).use(shownField(SERBM, "NOM_LAB"));
        w.string("?SERBL:NOM_LAB", byLab).use(shownField(SERBL, "NOM_LAB"));
        lab_ = w.button("?SelLaboratorio", "Seleccionar &Laboratorio", byLab).id();
        w.string("?SERBP:PRINCIPIOACTIVO", byPrinciple).use(shownField(SERBP, "PRINCIPIOACTIVO"));
        principle_ = w.button("?SelPrincipio", "Seleccionar &Principio Act.", byPrinciple).id();
        w.string("?SERBF:FARMACOLOGICO", byGroup).use(shownField(SERBF, "FARMACOLOGICO"));
        group_ = w.button("?SelFarmacologico", "Seleccionar &Farmacológico", byGroup).id();
        general_.emplace(*this, w.list("?Browse:2").tip("Browsing the SERBMedicamentos file").id(),
                         core::SERBMEDICAMENTOS.access(), &core::SERBMEDICAMENTOS.relate());
        using G = core::SERBMEDICAMENTOS_Record::F;
        general_->AddField(SERBM, G::MEDICAMENTO, "Medicamento", "@s120")
            .AddHidden(SERBM, G::NOM_LAB)
            .AddHidden(SERBM, G::PRINCIPIOACTIVO)
            .AddHidden(SERBM, G::FARMACOLOGICO);
        w.prompt("?Prompt:Localizar", "&Localizar:");
        // The entry has to exist before the loop over the orders, since they all share it as their
        // locator and need its id.
        locator_ = w.entry("?Localizar", "@s60").tip("Nombre del Medicamento").use(located_, 60).id();
        struct Order {
            int key, tab;
            std::function<std::string()> range;
        };
        // Each tab brings its own key. The first shows every medicine; the others narrow to the
        // name in the SERBL, SERBP or SERBF buffer. With a laboratory picked on the second tab,
        // for instance, KEYSERBM02 runs over the medicines whose NOM_LAB is that name.
        const Order orderList[] = {{SERBM.KEYSERBM01, byName, {}},
                                   {SERBM.KEYSERBM02, byLab, [] { return SERBL.NOM_LAB.get(); }},
                                   {SERBM.KEYSERBM03, byPrinciple, [] { return SERBP.PRINCIPIOACTIVO.get(); }},
                                   {SERBM.KEYSERBM04, byGroup, [] { return SERBF.FARMACOLOGICO.get(); }}};
        for (const Order& o : orderList) {
            const int order = general_->AddSortOrder(o.key, o.tab);
            // The order by name has an empty function here, so it gets no range.
            if (o.range) general_->AddRange(order, o.range);
            general_->AddLocator(order, ui::LocatorKind::Entry, locator_);
        }
        general_->ChangeOnDoubleClick = false;
        general_->DragId = "Uno";
        general_->DropId = "Dos";
        general_->OnDrop = [this](ui::BrowseClass& source) { return &source == &*own_ && TakeOut(); };
        CloseControl = w.button("?Close", "&Cerrar").id();
    }

    // The three selection buttons run their picker and then reload the general list. The result of
    // picked is not looked at: the tab's range reads the name from the picker's file buffer, so
    // the reload alone brings the new choice in. The display call redraws the name shown on the
    // tab.
    int TakeAccepted() override {
        const int f = Field();
        if (f == lab_ || f == principle_ || f == group_) {
            picked(f == lab_         ? SelectSERBLaboratorios_M
                   : f == principle_ ? SelectSERBPrincipioAct_M
                                     : SelectSERBFarmacologico_M);
            general_->ResetFromTop();
            window.display();
            return level::Notify;
        }
        return BrowseWindow::TakeAccepted();
    }

private:
    // The general medicine dropped becomes one of the practitioner's.
    bool CopyIn() {
        // The name is kept aside because clear empties the buffer it stands in.
        const std::string name = SERBM.MEDICAMENTO.get();
        SERBM.clear();
        SERBM.MEDICAMENTO = name;
        // The list loads only the name and three hidden fields, so the whole record is read again
        // to have INDICACIONES and DOSIFICACION as well. Reading from a key position gives the
        // next record when the exact one is missing, hence the comparison with the name: if "A" is
        // gone and "B" follows, nothing is copied.
        if (core::SERBMEDICAMENTOS.file().setKeyFrom(SERBM.KEYSERBM01) != 0 ||
            core::SERBMEDICAMENTOS.file().next() != 0 || SERBM.MEDICAMENTO.get() != name)
            return true;
        SERMM.clear();
        // The copy belongs to the practitioner in the SVD buffer, the same code that ranges the
        // list on the left.
        SERMM.CODSER = SVD.CODSER.get();
        for (const char* f :
             {"NOM_LAB", "PRINCIPIOACTIVO", "FARMACOLOGICO", "MEDICAMENTO", "INDICACIONES", "DOSIFICACION"})
            SERMM.setText(f, SERBM.text(f));
        // One the practitioner has already stays as it is.
        if (core::addUnlessThere(core::SERMMEDICAMENTOS.file()) != 0)
            core::tellFailedWrite("El medicamento no se agregó al vademecum del especialista.");
        // SERMM still holds the dropped medicine, so the list can be placed on it.
        own_->ResetFromBuffer();
        return true;
    }

    // The practitioner's medicine dropped on the general list is taken out.
    bool TakeOut() {
        // Both parts are saved before the clear, then serve twice: to position the file and to
        // prove that the record read is the one dragged.
        const std::string code = SERMM.CODSER.get(), name = SERMM.MEDICAMENTO.get();
        data::RecordFile& f = core::SERMMEDICAMENTOS.file();
        SERMM.clear();
        SERMM.CODSER = code;
        SERMM.MEDICAMENTO = name;
        // The order of the tests matters: erase comes last and runs only after code and name both
        // match, so a neighbouring record is never deleted. The message appears only when erase
        // itself fails; a medicine that is no longer there passes without one.
        if (f.setKeyFrom(SERMM.KEYSERMM00) == 0 && f.next() == 0 && SERMM.CODSER.get() == code &&
            SERMM.MEDICAMENTO.get() == name && f.erase() != 0)
            core::tellFailedWrite("El medicamento no se quitó del vademecum del especialista.");
        // The record that was in the buffer has left the list, so the list starts again from the
        // top instead of from the buffer.
        own_->ResetFromTop();
        return true;
    }

    // Optional because a list needs the id of its control, which exists only once the constructor
    // body has created it. They are filled there with emplace and stay filled while the window
    // lives.
    std::optional<ui::BrowseClass> own_, general_;
    std::string located_;
    int lab_ = 0, principle_ = 0, group_ = 0, locator_ = 0;
};

// The form is opened from the browse while the browse's files are open, so this runs nested, and
// every Open here must keep its matching Close.
void withVademecumFiles(const std::function<void()>& body) {
    const core::FileHandle* files[] = {&core::SERBFARMACOLOGICO, &core::SERVIDORES,       &core::SERBLABORATORIOS,
                                       &core::SERBPRINCIPIOACT,  &core::SERBMEDICAMENTOS, &core::SERMMEDICAMENTOS};
    for (const core::FileHandle* f : files) f->access().Open();
    body();
    for (const core::FileHandle* f : files) f->access().Close();
}

}  // namespace

void Vademecum_Medico_Brw() {
    withVademecumFiles([] { Vademecum().Run(); });
}

void Vademecum_M_Form() {
    using M = core::SERMMEDICAMENTOS_Record::F;
    // Builds a field whose value comes from a pick list: the lookup always offers the list, while
    // accepting a typed value offers it only for an unknown name. The function pointer and field
    // number are captured by value, so the callbacks don't depend on this lambda's parameters.
    auto named = [](const char* prompt, const char* tip, int field, Names (*names)()) {
        return core::parties::FormField{.prompt = prompt,
                                        .picture = "@s125",
                                        .tip = tip,
                                        .field = field,
                                        .lookup = [names, field] { choose(names(), field); },
                                        .accepted = [names, field] { return known(names(), field); }};
    };
    withVademecumFiles([&] {
        // The prime step gives the record the practitioner's code, which no field of the form
        // shows. Without it a new medicine would fall outside the range of the browse.
        core::parties::runTableForm(
            {.procedure = "Vademecum_M_Form",
             .title = "Vademecum",
             .file = &core::SERMMEDICAMENTOS,
             .fields =
                 {named("Laboratorio:", "Nombre Laboratorio", M::NOM_LAB, laboratories),
                  named("Principio activo:", "Nombre Principio activo", M::PRINCIPIOACTIVO, principles),
                  named("Farmacologico:", "Nombre indice Farmacologico", M::FARMACOLOGICO, groups),
                  {.prompt = "Medicamento:",
                   .picture = "@s125",
                   .tip = "Nombre del Medicamento",
                   .field = M::MEDICAMENTO},
                  {.prompt = "Indicación:", .tip = "Indicaciones de uso", .field = M::INDICACIONES, .multiLine = true},
                  {.prompt = "Dosificación:", .tip = "Dosificacion", .field = M::DOSIFICACION, .multiLine = true}},
             .enterAsTab = true,
             .prime = [] { SERMM.CODSER = SVD.CODSER.get(); }});
    });
}

// Besides being called on its own, this runs as the picker inside laboratories(), so the same
// Names entry serves the list and the lookups that open it.
void SelectSERBLaboratorios_M() {
    using F = core::SERBLABORATORIOS_Record::F;
    pickList("SelectSERBLaboratorios_M", "&1) Por Laboratorio", laboratories(),
             {{"Nombre", "@s60", F::NOM_LAB}, {"Teléfono", "@s30", F::TELF_LAB}, {"Dirección", "@s80", F::DIR_LAB}});
}

void SelectSERBPrincipioAct_M() {
    pickList("SelectSERBPrincipioAct_M", "&1) Por principio activo", principles(),
             {{"Principio Activo", "@s60", core::SERBPRINCIPIOACT_Record::F::PRINCIPIOACTIVO}});
}

void SelectSERBFarmacologico_M() {
    pickList("SelectSERBFarmacologico_M", "&1) Por farmacológico", groups(),
             {{"Farmacológico", "@s60", core::SERBFARMACOLOGICO_Record::F::FARMACOLOGICO}});
}

}  // namespace clinora::stock
