// The specialists (service providers of the medical edition): their list and
// form. Saving a specialist also makes the salesperson and the supplier of
// the same code when they are missing, in the same transaction.
#include <optional>

#include "core/dictionary/files/detmovml.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/files/vendedores.hpp"
#include "core/dictionary/medical/serespecialidad.hpp"
#include "core/dictionary/medical/servidores.hpp"
#include "core/forms/parties/parties.hpp"
#include "core/forms/parties/starting_records.hpp"
#include "core/forms/parties/table_list.hpp"
#include "core/products/support.hpp"
#include "core/shared/transaction.hpp"
#include "platform/rt/message.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/browse.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/keys.hpp"
#include "platform/ui/picklist.hpp"
#include "stock/module.hpp"
#include "stock/products/photo.hpp"
#include "stock/products/products.hpp"
#include "stock/providers/provider_columns.hpp"
#include "stock/providers/vademecum.hpp"

namespace clinora::stock {

using core::SESP;
using core::SVD;

namespace {

using F = core::SERVIDORES_Record::F;

// The choice itself is not returned: it stays in SESP.ESPECIALIDAD_ME, where the list's range and
// the form's Choose read it. The return value only tells whether something was chosen.
int pickSpeciality() {
    return ui::Pick([] {
        core::Seleccionar_Espec_Brw();
        return int(ui::GlobalResponse);
    });
}

// Browses only; adding, changing and deleting open the separate form through UpdateProcedure. The
// handlers here deal with just the two buttons that the browse does not know.
class SpecialistList : public ui::BrowseWindow {
public:
    SpecialistList() : BrowseWindow("Servidores_Medicos_Brw") {
        SharedKeys = core::products::kCalculatorKeys;
        ui::Window& w = window;
        w.props().title = "Servidores especialistas";
        const int sheet = w.sheet("?CurrentTab");
        const int byName = w.tab("?Tab:1", "&1) Por Nombre", sheet);
        const int bySpeciality = w.tab("?Tab:2", "&2) Por Especialidad", sheet);
        const int byCode = w.tab("?Tab:3", "&3) Por código / Doc.Fiscal", sheet);
        const int nameEntry =
            w.entry("?SVD:NOMBRE", "@s40", byName).use(name_).tip("Indique la descripción del servidor a buscar.").id();
        // Lies on the speciality's tab, whose order is limited by a range and has no locator to
        // type into.
        pickSpeciality_ = w.button("?BuscarEspecialidad", "Buscar especialidad", bySpeciality).id();
        const int codeEntry =
            w.entry("?SVD:CODSER", "@s15", byCode).use(code_).tip("Indique el código del servidor a buscar.").id();
        list_ = w.list("?Browse:1").id();
        brw_.emplace(*this, list_, core::SERVIDORES.access(), &core::SERVIDORES.relate());
        brw_->AddField(SVD, F::NOMBRE, "Nombre", "@s40")
            .AddField(SVD, F::CODSER, "Código/Doc.Fiscal", "@s15")
            .AddField(SVD, F::ESPECIALIDAD_ME, "Especialidad", "@s40");
        addProviderColumns(*brw_);
        brw_->AddLocator(brw_->AddSortOrder(SVD.KEYSVD02, byName), ui::LocatorKind::Entry, nameEntry);
        const int o = brw_->AddSortOrder(SVD.KEYSVD03, bySpeciality);
        // A function and not a fixed value: SESP is read when the range is worked out, so a newly
        // picked speciality takes effect at the next reset of the list.
        brw_->AddRange(o, [] { return SESP.ESPECIALIDAD_ME.get(); });
        brw_->AddLocator(brw_->AddSortOrder(SVD.KEYSVD01, byCode), ui::LocatorKind::Entry, codeEntry);
        // With these ids the browse answers the three buttons itself, so TakeAccepted has no
        // branch for them.
        brw_->InsertControl = w.button("?Insert", "&Agregar").id();
        brw_->ChangeControl = w.button("?Change", "&Modificar").id();
        brw_->DeleteControl = w.button("?Delete", "&Borrar").id();
        vademecum_ = w.button("?Vademecum", "Vademecum especialista").tip("Medicamentos personal del medico").id();
        CloseControl = w.button("?Close", "&Salir").id();
        brw_->ReadWholeRecord = true;
        // The form returns nothing and leaves its outcome in GlobalResponse, which is handed on
        // here as the result the browse expects.
        brw_->UpdateProcedure = [] {
            Servidores_Medicos_Frm();
            return int(ui::GlobalResponse);
        };
        SortSettings = &stockmod().ownSettings();
    }

    int TakeAccepted() override {
        if (Field() == vademecum_) {
            // Loads the highlighted specialist into SVD before the other window opens; with no row
            // highlighted it does not open. The list is refreshed and takes the focus either way.
            if (brw_->UpdateBuffer(true)) Vademecum_Medico_Brw();
            brw_->Refresh();
            Select(list_);
            return ui::level::Notify;
        }
        if (Field() == pickSpeciality_) {
            // The response is not looked at: the list is read again from its top with whatever
            // speciality SESP holds now.
            pickSpeciality();
            brw_->ResetFromTop();
            return ui::level::Notify;
        }
        return BrowseWindow::TakeAccepted();
    }

private:
    // The texts behind the two locator entries; they are bound in the constructor and so live as
    // long as the window.
    std::string name_, code_;
    int list_ = 0, pickSpeciality_ = 0, vademecum_ = 0;
    std::optional<ui::BrowseClass> brw_;
};

// What the three provider forms differ in.
struct ProviderKind {
    // Also passed to FormWindow as the procedure's name.
    const char* procedure;
    const char* title;
    const char* adding;
    const char* changing;
    // Decides in TakeCompleted as well: only with it set are the salesperson and supplier added in
    // one transaction with the record.
    bool medical;  // the specialist's salesperson and supplier, and the user for the consultation
    bool full;     // fax, class, speciality checked against its file, registration, hours
    bool photo;    // "Tomar foto", "Buscar foto"
};

// No photo buttons here, so photo_, shoot_ and find_ stay 0.
const ProviderKind kSpecialist{"Servidores_Medicos_Frm",
                               "Servidores especialistas",
                               "Agregando especialista",
                               "Modificando especialista",
                               true,
                               true,
                               false};
// The same fields as the specialist's form with the photo added, but without the user's field, and
// it is saved alone.
const ProviderKind kProvider{
    "Servidores_Frm", "Servidores", "Agregando médico", "Modificando médico", false, true, true};
// With every flag off the speciality is free text: no lookup button, no F2 and no check against
// the file.
const ProviderKind kInstructor{"Servidores_GYM_Frm",
                               "Servidores",
                               "Agregando servidor / Instructor",
                               "Modificando servidor / instructor",
                               false,
                               false,
                               false};

// One form serves three procedures. The constructor builds the controls that the kind's flags ask
// for, and a control left out keeps the id 0, which the handlers test before they compare. Entries
// go to SVD through Update; TakeCompleted then decides between the form's own delete, a plain save
// and a save with partners.
class SpecialistForm : public ui::FormWindow {
public:
    explicit SpecialistForm(const ProviderKind& k)
        : FormWindow(k.procedure, core::SERVIDORES.access(), &core::SERVIDORES.relate()), kind_(k) {
        ui::Window& w = window;
        w.props().title = k.title;
        action_ = w.string("?Action").id();
        code_ = Field("Cód/Doc.Fiscal:", F::CODSER, "@s15", true);
        name_ = Field("Nombre:", F::NOMBRE, "@s60", true);
        for (int marked : {code_, name_}) w.ref(marked).requiredMark();
        Field("Dirección:", F::DIRECC1, "@s40");
        Field("", F::DIRECC2, "@s40");
        Field("Teléfonos:", F::NUMTEL, "@s40");
        if (k.full) Field("Fax:", F::NUMFAX, "@s40");
        Field("e-mail:", F::DIRCORREO, "@s100");
        // The short form's speciality. lookup_ stays 0 here, and that alone switches off the
        // picker and the check in the handlers.
        if (!k.full) speciality_ = Field("Especialidad:", F::ESPECIALIDAD_ME, "@s40");
        percent_ = Field("% Comisión:", F::PORCOMISION, "@n6.2");
        amount_ = Field("Monto comisión (fijo):", F::MONTOCOMISION, "@n12.2");
        if (k.full) {
            Field("Clase:", F::CLASE, "@s10");
            // Marked on both forms; only the specialist's refuses it empty.
            speciality_ = Field("Especialidad:", F::ESPECIALIDAD_ME, "@s40", k.medical);
            // F2 on the entry arrives in TakeAlertKey and opens the same picker as the "..."
            // button.
            w.ref(speciality_).alert(ui::key::F2).requiredMark();
            lookup_ = w.button("?CallLookup", "...").id();
            Field("Registro colegiado:", F::REGCOLEGIO, "@s20");
            Field("Certifícado:", F::CERTIFICADO, "@s20");
            w.prompt("?Prompt:SVD:HORARIO_ME", "Horario de atención:");
            // Built by hand because Field makes single-line entries; BindField ties the control to
            // its field number just as Field does.
            BindField(w.text("?SVD:HORARIO_ME").use(ui::bindField(SVD, F::HORARIO_ME)).id(), F::HORARIO_ME);
        }
        if (k.medical) Field("Usuario para acceso a 'consulta':", F::CODUSER, "@s10");
        if (k.photo) {
            photo_ = w.image("?Foto", "").id();
            shoot_ = w.button("?TomarFoto", "Tomar foto").id();
            find_ = w.button("?BuscarFoto", "Buscar foto").id();
        }
        OkControl = w.button("?OK", "&Aceptar").isDefault().id();
        CancelControl = w.button("?Cancel", "&Cancelar").id();
        HistoryKey = ui::key::ctrl('H');
    }

    void PrimeFields() override {
        FormWindow::PrimeFields();
        // Set after the base's priming, so that this text is what stands in a new record. On the
        // full forms it is looked up like any other text when the entry is accepted.
        SVD.ESPECIALIDAD_ME = "SELECCIONE";
    }

    int Init() override {
        const int rc = FormWindow::Init();
        if (rc != ui::level::Benign) return rc;
        // Every request other than viewing and adding shows the "changing" text, a delete
        // included.
        window.setText(action_, Request == ui::ViewRecord     ? "View Record"
                                : Request == ui::InsertRecord ? kind_.adding
                                                              : kind_.changing);
        // Buttons this kind does not have are 0 and are skipped; for the instructor's form the
        // loop does nothing.
        if (Request == ui::ViewRecord)
            for (int b : {lookup_, shoot_, find_})
                if (b) window.disable(b);
        // The code is what document lines and the partner records refer to, so it is fixed once
        // the provider exists, and typing starts at the name.
        if (Request == ui::ChangeRecord) {
            window.disable(code_);
            Select(name_);
        }
        return rc;
    }

    int TakeAlertKey() override {
        if (KeyCode() == ui::key::F2 && lookup_ && Field() == speciality_) return Choose();
        return FormWindow::TakeAlertKey();
    }

    int TakeAccepted() override {
        if (lookup_ && Field() == lookup_) return Choose();
        if (shoot_ && Field() == shoot_) return Shoot();
        if (find_ && Field() == find_) {
            // Brings the typed entries into SVD before the display below, which draws the controls
            // from the buffer and would otherwise bring back older values.
            Update();
            SVD.FOTO = choosePhoto("Seleccione la foto deseada", "Todas las imagenes|*.*");
            window.ref(photo_).image(SVD.FOTO.get());
            window.display();
            return ui::level::Notify;
        }
        // Typed text is checked against the specialities' file. Known or blank text goes on to the
        // base. Unknown text opens the picker: a choice replaces it and goes on, while leaving
        // without one ends here with Notify and the focus on the speciality. Viewing and deleting
        // are not held up by the check.
        if (lookup_ && Field() == speciality_ && Request != ui::ViewRecord && Request != ui::DeleteRecord) {
            Update();
            if (!KnownSpeciality() && Choose() != ui::level::Benign) return ui::level::Notify;
        }
        return FormWindow::TakeAccepted();
    }

    // Control passes through in this order: deletes and views leave early, the commissions are
    // checked, every entry is accepted, and only then does anything get written.
    int TakeCompleted() override {
        // The provider's and instructor's forms look for document lines and ask first; the
        // specialist's delete goes on to the base below.
        if (Request == ui::DeleteRecord && !kind_.medical) return Delete();
        if (Request != ui::InsertRecord && Request != ui::ChangeRecord) return FormWindow::TakeCompleted();
        Update();
        // Percentage and fixed amount exclude each other. With 10 in one and 50 in the other, both
        // are set to zero and the focus goes to the percentage, so the user must state again which
        // one is meant.
        if (!SVD.PORCOMISION.get().isZero() && !SVD.MONTOCOMISION.get().isZero()) {
            rt::message("Solo debe indicar la comisión en monto o porcentaje.", "Mensaje de Advertencia",
                        rt::Icon::Exclamation);
            SVD.PORCOMISION = rt::Value(rt::Decimal());
            SVD.MONTOCOMISION = rt::Value(rt::Decimal());
            window.display();
            Select(percent_);
            return ui::level::Notify;
        }
        // Pickers run here, outside the transaction.
        if (!AcceptAll()) return ui::level::Notify;
        if (!kind_.medical) return FormWindow::TakeCompleted();  // the provider alone
        // The lambda's return value tells the transaction how it ended, so the form's own level is
        // carried out through this variable. Notify stands if the lambda never gets to set it.
        int result = ui::level::Notify;
        // The three files that may be written are named together, so salesperson, supplier and
        // specialist are kept or dropped as one.
        const int rc =
            core::withinTransaction({&core::VENDEDORES.file(), &core::PROCLIML.file(), &core::SERVIDORES.file()}, [&] {
                // Comes before the form's save and reads SVD, which Update and AcceptAll have
                // filled by now.
                AddPartners();
                result = FormWindow::TakeCompleted();
                // The salesperson and supplier go only with a stored specialist.
                return Response == ui::RequestCompleted ? 0 : -1;
            });
        // Saved by the form but not committed: nothing of it stands.
        if (rc != 0 && Response == ui::RequestCompleted) core::tellFailedWrite("El especialista no se guardó.");
        return result;
    }

private:
    // Makes prompt, entry and binding for one field, whose number starts at 1 while the
    // definition's vector starts at 0. This overload hides the base's Field(), which the handlers
    // call to learn the event's control; the using declaration below brings it back.
    int Field(const std::string& prompt, int f, const std::string& picture, bool required = false) {
        const std::string name = "?SVD:" + SVD.def().fields.at(std::size_t(f - 1)).name;
        if (!prompt.empty()) window.prompt("?Prompt:" + name.substr(1), prompt);
        const int c = window.entry(name, picture).use(ui::bindField(SVD, f)).required(required).id();
        BindField(c, f);
        return c;
    }
    using FormWindow::Field;

    bool KnownSpeciality() {
        const std::string s = SVD.ESPECIALIDAD_ME.get();
        // Blank counts as known, so that the picker is not forced on an empty entry; where a
        // speciality is a must, the entry's required flag refuses it.
        if (rt::clip(s).empty()) return true;
        core::SERESPECIALIDAD.access().Open();
        SESP.clear();
        SESP.ESPECIALIDAD_ME = s;
        // Zero means that the record was found.
        return core::SERESPECIALIDAD.file().get(SESP.KEYSESP01) == 0;
    }

    // Benign is returned only when a speciality was chosen; TakeAccepted relies on that to let the
    // event go on. Without a choice, SVD keeps what was typed.
    int Choose() {
        // Saves the other entries' text into SVD before the picker, since the display after a
        // choice draws from the buffer.
        Update();
        if (Lookup(pickSpeciality) != ui::RequestCompleted) {
            Select(speciality_);
            return ui::level::Notify;
        }
        SVD.ESPECIALIDAD_ME = SESP.ESPECIALIDAD_ME.get();
        window.display();
        return ui::level::Benign;
    }

    // The salesperson and the supplier (register type 0) of the specialist's
    // code, when there are none; existing ones are left as they are.
    static void AddPartners() {
        core::VENDEDORES_Buffer& ven = core::VEN;
        // Cleared so that the fields not copied below are empty in a new salesperson, and not left
        // over from a record read earlier.
        ven.clear();
        ven.CODVEN = SVD.CODSER.get();
        // A failed read leaves the buffer as it was: the code stays in it.
        if (core::VENDEDORES.file().get(ven.KEYVEN01) != 0) {
            // Reached only when no salesperson has this code. CODVEN is already set, so the rest
            // of the specialist's data is filled in around it.
            ven.NOMBRE = SVD.NOMBRE.get();
            ven.DIRECC1 = SVD.DIRECC1.get();
            ven.DIRECC2 = SVD.DIRECC2.get();
            ven.NUMTEL = SVD.NUMTEL.get();
            ven.NUMFAX = SVD.NUMFAX.get();
            ven.DIRCORREO = SVD.DIRCORREO.get();
            if (core::VENDEDORES.file().add() != 0)
                core::tellFailedWrite("El especialista no se agregó como vendedor.");
        }
        // The code serves twice, as the supplier's code and as its rif, because the form takes one
        // value for both code and fiscal document.
        core::parties::addSupplierOnce({.code = SVD.CODSER.get(),
                                        .name = SVD.NOMBRE.get(),
                                        .address1 = SVD.DIRECC1.get(),
                                        .address2 = SVD.DIRECC2.get(),
                                        .phone = SVD.NUMTEL.get(),
                                        .rif = SVD.CODSER.get(),
                                        .region = "SELECCIONE"});
    }

    // A provider that documents name is not deleted; the others after the question.
    int Delete() {
        // Opened and closed within this method, so it works whether or not the caller holds the
        // file open.
        core::DETMOVML.access().Open();
        const std::string code = SVD.CODSER.get();
        core::DET.clear();
        core::DET.CODSER = code;
        data::RecordFile& lines = core::DETMOVML.file();
        // Three steps that must all succeed: set the range on the key's first component, read one
        // line, and find the same code in it. A provider without lines fails at the second, so
        // named is false and the question follows.
        const bool named =
            lines.setKeyRange(core::DET.KEYDET06, 1) == 0 && lines.next() == 0 && core::DET.CODSER.get() == code;
        // Closed before any message is shown, which covers every way out below.
        core::DETMOVML.access().Close();
        if (named) {
            rt::message("El médico seleccionado posee movimientos, no puede ser eliminado.", "Mensaje de Advertencia",
                        rt::Icon::Exclamation);
            // Nothing is left to do in the form for a provider that has to stay, so it closes; the
            // response is not set to completed.
            PostClose();
            return ui::level::Notify;
        }
        // "No" is the default, and that answer leaves the form open with the record untouched.
        if (rt::message("Desea Ud. eliminar a :" + SVD.NOMBRE.get(), "Mensaje de Confirmación", rt::Icon::Question,
                        rt::BUTTON_YES | rt::BUTTON_NO, rt::BUTTON_NO) != rt::BUTTON_YES)
            return ui::level::Notify;
        // The caller learns of a delete through the response, so it is set only when the delete
        // reports Benign.
        if (core::SERVIDORES.relate().Delete(false) == data::Level::Benign) SetResponse(ui::RequestCompleted);
        return ui::level::Benign;
    }

    int Shoot() {
        Update();
        // takePhoto is given the code, so a blank one is refused before it is called.
        if (rt::clip(SVD.CODSER.get()).empty()) {
            rt::message("Indique el identificador del servidor.", "Mensaje de Advertencia", rt::Icon::Exclamation);
            Select(code_);
            return ui::level::Notify;
        }
        // With no picture taken FOTO stays as it was and the same image is shown again.
        if (std::optional<std::string> file = takePhoto('S', SVD.CODSER.get())) SVD.FOTO = *file;
        window.ref(photo_).image(SVD.FOTO.get());
        window.display();
        return ui::level::Notify;
    }

    // A reference, so the kind must outlive the form; the three constants above live as long as
    // the program.
    const ProviderKind& kind_;
    // 0 means "not on this form". The handlers test for it first, so that an event whose Field()
    // is 0 is not taken for a missing button's.
    int action_ = 0, code_ = 0, name_ = 0, percent_ = 0, amount_ = 0, speciality_ = 0, lookup_ = 0, photo_ = 0,
        shoot_ = 0, find_ = 0;
};

}  // namespace

void Servidores_Medicos_Brw() { SpecialistList().Run(); }
void Servidores_Medicos_Frm() { SpecialistForm(kSpecialist).Run(); }
// The kind is the only difference between the three form procedures.
void Servidores_Frm() { SpecialistForm(kProvider).Run(); }
void Servidores_GYM_Frm() { SpecialistForm(kInstructor).Run(); }

// Has no window class of its own: the shared table list is given columns, captions and keys, and
// only deletes need special handling.
void Servidores_GYM_Brw() {
    using F = core::SERVIDORES_Record::F;
    // Held open for as long as the list runs, around the form's own opening and closing of it for
    // a delete.
    core::DETMOVML.access().Open();
    core::parties::runTableList({.procedure = "Servidores_GYM_Brw",
                                 .title = "Servidores instructores",
                                 .tabCaption = "&1) Por Nombre",
                                 .file = &core::SERVIDORES,
                                 .key = SVD.KEYSVD02,
                                 .columns = {{"Nombre", "@s40", F::NOMBRE},
                                             {"Código/Doc.Fiscal", "@s15", F::CODSER},
                                             {"Dirección 1", "@s40", F::DIRECC1},
                                             {"Dirección 2", "@s40", F::DIRECC2},
                                             {"Teléfonos", "@s40", F::NUMTEL},
                                             {"Fax", "@s40", F::NUMFAX},
                                             {"e-mail", "@s100", F::DIRCORREO},
                                             {"% Comisión", "@n6.2", F::PORCOMISION},
                                             {"Monto comisión", "@n-23.2", F::MONTOCOMISION},
                                             {"Clase", "@s10", F::CLASE},
                                             {"Representante", "@s40", F::REPRESEN},
                                             {"Afecta retención", "@n3", F::LOAFECTARET}},
                                 .locator = ui::LocatorKind::Entry,
                                 .locatorPrompt = "&Buscar:",
                                 .locatorPicture = "@s40",
                                 .locatorTip = "Indique la descripción del servidor a buscar.",
                                 .select = {"&Seleccionar"},
                                 .insert = {"&Agregar"},
                                 .change = {"&Modificar"},
                                 .remove = {"&Borrar"},
                                 .close = {"&Salir"},
                                 .form = Servidores_GYM_Frm,
                                 .calculator = true,
                                 .pad = true,
                                 .moreTabs = {{.caption = "&3) Por código / Doc.Fiscal", .key = SVD.KEYSVD01}},
                                 // A delete goes through the form, which keeps a provider that documents name.
                                 .mayUpdate = [](int request) {
                                     // Adding and changing are let through, and the list then
                                     // opens the form itself.
                                     if (request != ui::DeleteRecord) return true;
                                     // The form takes its request from this global, so it is set
                                     // before the call. The form then checks the document lines,
                                     // asks and deletes; false tells the list not to carry out the
                                     // delete itself.
                                     ui::GlobalRequest = ui::DeleteRecord;
                                     Servidores_GYM_Frm();
                                     return false;
                                 }});
    // Matches the opening above, once the list has been closed.
    core::DETMOVML.access().Close();
}

}  // namespace clinora::stock
