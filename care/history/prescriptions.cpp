// A prescription: its header, and lines dropped from four source lists or
// typed in the line form.
#include <array>

#include "care/history/common.hpp"
#include "care/history/history.hpp"
#include "care/history/history_form.hpp"
#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/files/inventmlin.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/globals.hpp"
#include "core/dictionary/medical/serbmedicamentos.hpp"
#include "core/dictionary/medical/serhrecipes.hpp"
#include "core/dictionary/medical/serhrecipesd.hpp"
#include "core/dictionary/medical/sermmedicamentos.hpp"
#include "core/dictionary/medical/servidores.hpp"
#include "core/medical/numbering.hpp"
#include "core/shared/control_number.hpp"
#include "core/shared/transaction.hpp"
#include "platform/rt/date.hpp"
#include "platform/rt/ini.hpp"
#include "platform/rt/text.hpp"

namespace clinora::care {

using namespace core;
using namespace history;

namespace {

using HF = SERHRECIPES_Record::F;
using LF = SERHRECIPESD_Record::F;

// The station's exam department and its ten product groups, read again
// each time the form opens.
void readStationGroups() {
    // The path loses its trailing blanks first, so that the separator follows it directly.
    const std::string file = std::string(rt::clip(GLO.RUTAPROG.str())) + "/Suite.ini";
    // A missing key yields one blank, not an empty text, so whoever tests these values must clip
    // them first, as Init does.
    auto key = [&](const std::string& name) { return rt::getIni("Sistemas", name, " ", file); };
    DCT.DEPARTAMENTO = key("Departamento");
    CStr<20>* groups[] = {&DCT.GRUPOINV1, &DCT.GRUPOINV2, &DCT.GRUPOINV3, &DCT.GRUPOINV4, &DCT.GRUPOINV5,
                          &DCT.GRUPOINV6, &DCT.GRUPOINV7, &DCT.GRUPOINV8, &DCT.GRUPOINV9, &DCT.GRUPOINV10};
    // The keys count from 1 and the array from 0: groups[0] takes "Grupo1" and groups[9] takes
    // "Grupo10".
    for (int i = 0; i < 10; ++i) *groups[i] = key("Grupo" + std::to_string(i + 1));
}

// Expects i from 0 to 9. The order of this array must match the one in readStationGroups, or a tab
// would show the products of another group.
const std::string& groupCode(int i) {
    const CStr<20>* groups[] = {&DCT.GRUPOINV1, &DCT.GRUPOINV2, &DCT.GRUPOINV3, &DCT.GRUPOINV4, &DCT.GRUPOINV5,
                                &DCT.GRUPOINV6, &DCT.GRUPOINV7, &DCT.GRUPOINV8, &DCT.GRUPOINV9, &DCT.GRUPOINV10};
    return groups[i]->str();
}

// A fresh line of the prescription in SERHRC, with its own control number.
void primeLine() {
    // The header must be in SERHRC already, since its CONTROLCHIS ties the line to the
    // prescription. The buffer is cleared first so that nothing of the previous line is carried
    // over; for the same reason callers fill in their texts only afterwards. Each call takes a new
    // control number.
    SERHRD.clear();
    SERHRD.CONTROLCHIS = SERHRC.CONTROLCHIS.get();
    SERHRD.CONTROLUNICOREC = GETNUMCONTROL();
}

// The prescription's window. A new prescription gets its number and its stored header before the
// window opens, because every line needs the header's CONTROLCHIS from the first drop on. From
// then on the form works as a change of that stored header, with inserting_ remembering that it
// was new, and Kill takes header and lines away again when the user does not complete it.
class PrescriptionForm : public HistoryForm {
public:
    int productsList, ownList, generalList, groupsList, linesList;
    int groupSheet;
    std::array<int, 10> groupTabs{};
    std::string ownLocator, generalLocator;
    // Members are built in the order declared. The initialiser of products runs declareSources,
    // which sets the list numbers the other four take, so products must stay first; a browse moved
    // ahead of it would receive a number not yet set.
    ui::BrowseClass products, own, general, groups, lines;

    PrescriptionForm()
        : HistoryForm("Historia_Recipes", SERHRECIPES.access(), &SERHRECIPES.relate(), "Agregando", "Modificando"),
          products(*this, productsList = declareSources(), INVENTML.access()),
          own(*this, ownList, SERMMEDICAMENTOS.access()),
          general(*this, generalList, SERBMEDICAMENTOS.access()),
          groups(*this, groupsList, INVENTML.access()),
          lines(*this, linesList, SERHRECIPESD.access()) {
        using IF = INVENTML_Record::F;
        // TIPINV is not shown but belongs to the row: the two order filters and DropLine read it.
        products.AddField(INV, IF::DESCRIP1, "Descripción", "@s60").AddHidden(INV, IF::TIPINV);
        // Brings the usage notes of the product in INV. When it has none the buffer is cleared, or
        // the notes of the product read before would appear beside this one. DropLine calls it as
        // well.
        products.FetchJoins = [] {
            INVIN.clear();
            INVIN.CODPRO = INV.CODPRO.get();
            if (INVENTMLIN.file().get(INVIN.KEYINVIN) != 0) INVIN.clear();
        };
        products.AddColumn("Indicaciones", "@s255", [] { return INVIN.INDICACIONES.get(); });
        const int goods = products.AddSortOrder(INV.KEYINV02, productsTab);
        // Both orders use the same key and differ in their filter: type 0 here, type 1 in the
        // next. A record of another type passes neither.
        products.AddOrderFilter(goods, [] { return INV.TIPINV.get() == 0; });
        products.AddLocator(goods, ui::LocatorKind::Step);
        const int services = products.AddSortOrder(INV.KEYINV02, servicesTab);
        // Also leaves out the records whose CODIGO equals the department read from Suite.ini.
        products.AddOrderFilter(services,
                                [] { return INV.TIPINV.get() == 1 && DCT.DEPARTAMENTO.str() != INV.CODIGO.get(); });
        products.AddLocator(services, ui::LocatorKind::Step);

        using MF = SERMMEDICAMENTOS_Record::F;
        own.AddField(SERMM, MF::MEDICAMENTO, "Medicamento", "@s125").AddHidden(SERMM, MF::DOSIFICACION);
        const int byPractitioner = own.AddSortOrder(SERMM.KEYSERMM00);
        // The range follows the header's specialist, which can change while the form is open;
        // TakeAccepted therefore reads this list again after such a change.
        own.AddRange(byPractitioner, [] { return SERHRC.CODSER.get(); });
        own.AddLocator(byPractitioner, ui::LocatorKind::Entry, ownLocatorEntry);

        using BF = SERBMEDICAMENTOS_Record::F;
        general.AddField(SERBM, BF::MEDICAMENTO, "Medicamento", "@s125").AddHidden(SERBM, BF::DOSIFICACION);
        general.AddLocator(general.AddSortOrder(SERBM.KEYSERBM01), ui::LocatorKind::Entry, generalLocatorEntry);

        groups.AddField(INV, IF::DESCRIP1, "Descripción", "@s60");
        for (int i = 0; i < 10; ++i) {
            // Ten orders on one key, one for each group. The range asks groupCode when the list is
            // read and not now, because Init reads the codes only after this constructor has run.
            // The index is captured by value, so each order keeps its own.
            const int order = groups.AddSortOrder(INV.KEYINV07, groupTabs[std::size_t(i)]);
            groups.AddRange(order, [i] { return groupCode(i); });
            groups.AddLocator(order, ui::LocatorKind::Step);
        }

        lines.AddField(SERHRD, LF::MEDICAMENTO, "Medicamento", "@s125")
            .AddField(SERHRD, LF::INDICACIONES, "Dosificación", "@s255");
        // Limits the list to the lines that carry this header's control number.
        lines.AddRange(lines.AddSortOrder(SERHRD.KEYSERHRD01), [] { return SERHRC.CONTROLCHIS.get(); });
        lines.InsertControl = window.button("?Insert", "&Agregar", linesTab);
        lines.ChangeControl = window.button("?Change", "&Modificar", linesTab);
        lines.DeleteControl = window.button("?Delete", "&Borrar", linesTab);
        // Deleting goes through UpdateProcedure too, where Detalle_Historia_Recipes_Frm sees the
        // delete request and erases the line without opening a window.
        lines.DeleteThroughForm = true;
        lines.UpdateProcedure = [] {
            Detalle_Historia_Recipes_Frm();
            // The line form returns nothing itself; its result is left in GlobalResponse and
            // handed to the list from there.
            return int(ui::GlobalResponse);
        };
        // The four sources and the target must share one id, "Pase", for a row to be dropped on
        // the lines. DropLine then tells the sources apart by address.
        for (ui::BrowseClass* b : {&products, &own, &general, &groups}) b->DragId = "Pase";
        lines.DropId = "Pase";
        lines.OnDrop = [this](ui::BrowseClass& source) { return DropLine(source); };

        OkControl = window.button("?OK", "&Aceptar").isDefault();
        CancelControl = window.button("?Cancel", "&Cancelar");
    }

    void PrimeRecord() override {
        // The number is taken, and its header stored, as the insert starts.
        if (medical::primePrescription() != data::Level::Benign) return;
        // From here on the number is owed back: either the form ends completed or
        // cancelPrescription is called, below or in Kill.
        held_ = true;
        // The specialist and the patient come from the buffers SVD and PRO, so both must be loaded
        // before an insert is asked for.
        SERHRC.CODSER = SVD.CODSER.get();
        SERHRC.FECHAHISTORIA = rt::today();
        SERHRC.CODIGO = PRO.CODIGO.get();
        // The file manager told the user; a header it could not complete is
        // given back with its number.
        if (SERHRECIPES.access().Update() != data::Level::Benign) {
            medical::cancelPrescription();
            held_ = false;
        }
    }

    int Init() override {
        // Comes before the base Init and the captions below, since the group ranges and the tab
        // texts take their codes from DCT.
        readStationGroups();
        if (ui::GlobalRequest == ui::InsertRecord) {
            // Without a held number there is nothing to complete.
            PrimeRecord();
            if (!held_) {
                // The request is cleared by hand, as this path ends before the base Init.
                ui::GlobalRequest = 0;
                return ui::level::Fatal;
            }
            // The header is in the file already, so the rest of the form treats it as a record to
            // change.
            ui::GlobalRequest = ui::ChangeRecord;
            inserting_ = true;
        }
        int rc = HistoryForm::Init();
        if (rc != ui::level::Benign) return rc;
        // The base form was started as a change, so the wording for a new record is put back here.
        if (inserting_) action = "Agregando";
        // A group without a code keeps the caption given in declareSources. If "Grupo3" is
        // missing, groupCode(2) is a blank, clips to nothing, and the tab stays "Grupo 3".
        for (int i = 0; i < 10; ++i)
            if (!rt::clip(groupCode(i)).empty()) window.setText(groupTabs[std::size_t(i)], groupCode(i));
        if (Request == ui::ViewRecord) {
            // These buttons are not the only way to alter the lines: a drop does not pass through
            // them, so DropLine tests for a view itself.
            window.disable(lines.InsertControl);
            window.disable(lines.ChangeControl);
            window.disable(lines.DeleteControl);
            window.control(ownLocatorEntry).readOnly = true;
            window.control(generalLocatorEntry).readOnly = true;
        }
        return rc;
    }

    int Kill() override {
        // All three conditions count: the prescription was started here, its number is still held,
        // and the user did not complete it. An existing prescription opened for a change is never
        // removed by this.
        if (inserting_ && held_ && Response != ui::RequestCompleted) {
            // An abandoned new prescription goes, and its lines with it.
            SERHRD.clear();
            SERHRD.CONTROLCHIS = SERHRC.CONTROLCHIS.get();
            data::RecordFile& f = SERHRECIPESD.file();
            // The positions are collected first and the lines erased afterwards, so that erasing
            // does not disturb the walk along the key.
            std::vector<data::Position> drop;
            // The buffer holds only the header's control number, so the walk starts at its first
            // line and stops at the first line of another prescription.
            if (f.setKeyFrom(SERHRD.KEYSERHRD01) == 0)
                while (f.next() == 0 && SERHRD.CONTROLCHIS.get() == SERHRC.CONTROLCHIS.get())
                    drop.push_back(f.position());
            bool left = false;
            // A failed erase does not end the loop: the remaining lines are still tried, and the
            // user is told once at the end.
            for (data::Position p : drop)
                if (f.get(p) == 0 && f.erase() != 0) left = true;
            if (left) core::tellFailedWrite("Alguna línea del récipe abandonado no se borró.");
            // Comes after the lines, because the walk above finds them through the header's number
            // in SERHRC.
            medical::cancelPrescription();
        }
        return HistoryForm::Kill();
    }

    void Reset(bool force) override {
        // The patient and the specialist are looked up from the codes in the header, so the names
        // on the window follow a changed code. This is left out while the form accepts all its
        // controls in one pass.
        if (!AcceptingAll()) {
            PRO.CODIGO = SERHRC.CODIGO.get();
            // An unknown code leaves the patient blank instead of showing the one read before.
            if (PROCLIML.file().get(PRO.KEYPRO03) != 0) PRO.clear();
            readSpecialist(SERHRC.CODSER.get());
            ShowAge();
        }
        HistoryForm::Reset(force);
    }

    int TakeAccepted() override {
        const int f = Field();
        if (f == lines.InsertControl || f == lines.ChangeControl || f == lines.DeleteControl) {
            // The lines read again from the top: several share the header's key.
            int rc = HistoryForm::TakeAccepted();
            lines.ResetFromTop();
            return rc;
        }
        if (f == specialistLookup) {
            // The base handles the lookup first, because it may change CODSER, the value on which
            // the practitioner's list is ranged.
            int rc = HistoryForm::TakeAccepted();
            own.ResetFromTop();  // the practitioner's own vademecum
            return rc;
        }
        if (f == specialistEntry && Request != ui::ViewRecord) {
            // A refused code ends here with Notify and the base does not take the field. An
            // accepted one is followed by a Reset, which reads the specialist's name, and by a new
            // reading of the practitioner's list.
            if (!TakeSpecialist(true)) return ui::level::Notify;
            Reset(false);
            own.ResetFromTop();
        }
        return HistoryForm::TakeAccepted();
    }

    int TakeSelected() override {
        // A new prescription with lines is kept when the focus reaches "&Cancelar".
        if (Field() == CancelControl && inserting_ && lines.Records() > 0) {
            // Pressing "&Aceptar" completes the form, so Kill does not remove the lines. With no
            // lines the focus may rest on "&Cancelar", and leaving that way gives the number back.
            window.press(OkControl);
            return ui::level::Notify;
        }
        return HistoryForm::TakeSelected();
    }

private:
    int productsTab = 0, servicesTab = 0, linesTab = 0, ownLocatorEntry = 0, generalLocatorEntry = 0;
    bool held_ = false, inserting_ = false;

    // Declares the window down to the lists; returns the first list.
    int declareSources() {
        // Runs from within the initialiser list: the base's window exists by then but the browses
        // do not, so nothing here may touch them.
        ui::Window& w = window;
        w.props().title = "Historia de récipes";
        AddDate(SERHRC, HF::FECHAHISTORIA, "?SERHRC:FECHAHISTORIA", "Seleccione dia");
        AddSpecialist(SERHRC, HF::CODSER, "?SERHRC:CODSER");
        w.prompt("?Prompt:SVD:NOMBRE", "Nombre:");
        w.string("?SVD:NOMBRE").picture("@s60").use(shows([] { return SVD.NOMBRE.get(); }));
        AddPatient("Historia/Id.Fiscal paciente:");

        const int sources = w.sheet("?Sources");
        const int tab1 = w.tab("?Sources:1", "&1) Productos-Servicios", sources);
        const int kinds = w.sheet("?Kinds", tab1);
        productsTab = w.tab("?Kinds:1", "Productos", kinds);
        servicesTab = w.tab("?Kinds:2", "Servicios", kinds);
        // This local number hides the browse of the same name. It is returned to become
        // productsList.
        const int products = w.list("?ProductsList", tab1);
        const int tab2 = w.tab("?Sources:2", "&2) V.Esp.", sources);
        w.string("?OwnHeading", tab2).text("Medicamentos del vademecum del especialista");
        w.prompt("?Prompt:SERMM:MEDICAMENTO", "Localizar:", tab2);
        ownLocatorEntry = w.entry("?SERMM:MEDICAMENTO", "@s125", tab2).use(ownLocator).tip("Nombre del Medicamento");
        ownList = w.list("?OwnList", tab2);
        const int tab3 = w.tab("?Sources:3", "&3) V.Gen.", sources);
        w.string("?GeneralHeading", tab3).text("Medicamentos del vademecum general");
        w.prompt("?Prompt:SERBM:MEDICAMENTO", "&Localizar:", tab3);
        generalLocatorEntry = w.entry("?SERBM:MEDICAMENTO", "@s125", tab3).use(generalLocator);
        generalList = w.list("?GeneralList", tab3);
        const int tab4 = w.tab("?Sources:4", "&4) Otros", sources);
        groupSheet = w.sheet("?Groups", tab4);
        // Provisional captions, "Grupo 1" to "Grupo 10"; Init replaces those of the groups that
        // have a code.
        for (int i = 0; i < 10; ++i)
            groupTabs[std::size_t(i)] =
                w.tab("?Groups:" + std::to_string(i + 1), "Grupo " + std::to_string(i + 1), groupSheet);
        groupsList = w.list("?GroupsList", tab4);
        const int linesSheet = w.sheet("?Lines");
        linesTab = w.tab("?Lines:1", "Detalle", linesSheet);
        linesList = w.list("?LinesList", linesTab);
        return products;
    }

    bool DropLine(ui::BrowseClass& source) {
        // Answers a row dropped on the lines: builds the two texts from the source's buffer,
        // stores a new line at once and refreshes the window. In a view nothing is taken.
        if (Request == ui::ViewRecord) return false;
        std::string medicine, indications;
        if (&source == &products) {
            // Fetched again for the dragged product, since INVIN holds the notes of whichever row
            // was joined last.
            products.FetchJoins();
            medicine = INV.DESCRIP1.get();
            // Goods carry their name in front, services only their notes. A product "GASA" with
            // the notes "cada 8 horas" gives "GASA: cada 8 horas"; without notes it gives "GASA:
            // ", because the join left INVIN cleared.
            indications = INV.TIPINV.get() == 0 ? medicine + ": " + INVIN.INDICACIONES.get() : INVIN.INDICACIONES.get();
        } else if (&source == &own) {
            medicine = SERMM.MEDICAMENTO.get();
            indications = medicine + ": " + SERMM.DOSIFICACION.get();
        } else if (&source == &general) {
            medicine = SERBM.MEDICAMENTO.get();
            indications = medicine + ": " + SERBM.DOSIFICACION.get();
        } else {
            // The group list also reads INV, but gives only the name; the indications stay empty
            // for the user to fill in.
            medicine = INV.DESCRIP1.get();
        }
        // Must come before the two assignments, as it clears the line's buffer.
        primeLine();
        SERHRD.MEDICAMENTO = medicine;
        SERHRD.INDICACIONES = indications;
        // A failed write is reported and the method goes on, so the list still shows what the file
        // really holds.
        if (SERHRECIPESD.file().add() != 0) core::tellFailedWrite("La línea del récipe no se guardó.");
        lines.ResetFromTop();
        Reset(true);
        return false;  // taken, but the list is read again from its top, not around the buffer
    }
};

// The form of one line, opened by the buttons of the lines list. A new line is primed by
// primeLine, so the header it belongs to must be in SERHRC.
class LineForm : public HistoryForm {
public:
    int medicine;

    LineForm()
        : HistoryForm("Detalle_Historia_Recipes_Frm", SERHRECIPESD.access(), nullptr, "Agregando", "Modificando") {
        ui::Window& w = window;
        w.props().title = "Detalle del récipe";
        w.prompt("?Prompt:MEDICAMENTO", "Medicamento:");
        medicine = w.entry("?SERHRD:MEDICAMENTO", "@s125")
                       .use(ui::bindField(SERHRD, LF::MEDICAMENTO))
                       .tip("Nombre del Medicamento");
        BindField(medicine, LF::MEDICAMENTO);
        w.prompt("?Prompt:INDICACIONES", "Dosificación:");
        int indications = w.text("?SERHRD:INDICACIONES")
                              .use(ui::bindField(SERHRD, LF::INDICACIONES))
                              .tip("Indicaciones de uso")
                              .statusText("Dosificación de uso");
        BindField(indications, LF::INDICACIONES);
        OkControl = w.button("?OK", "&Aceptar").isDefault();
        CancelControl = w.button("?Cancel", "&Cancelar");
    }

    // Not the file's priming: its key would number the header's control.
    void PrimeRecord() override { primeLine(); }

    int TakeAccepted() override {
        // Accepting the medicine of a new line starts its dosage text: "GASA" gives "GASA: ",
        // replacing what was there. The pass that accepts all controls is left out, or it would
        // overwrite the dosage the user has typed by then.
        if (Field() == medicine && Request == ui::InsertRecord && !AcceptingAll()) {
            SERHRD.INDICACIONES = SERHRD.MEDICAMENTO.get() + ": ";
            Reset(true);
        }
        return HistoryForm::TakeAccepted();
    }
};

}  // namespace

void Historia_Recipes() {
    // The list names the files behind the buffers that the form, its browses and its joins use.
    runOver<PrescriptionForm>(SERHRECIPES, {&PROCLIML, &SERVIDORES, &INVENTML, &INVENTMLIN, &SERBMEDICAMENTOS,
                                            &SERMMEDICAMENTOS, &SERHRECIPESD});
}

void Detalle_Historia_Recipes_Frm() {
    // A delete request works on the line already in SERHRD. The request is consumed and the
    // outcome left in GlobalResponse, where the list's UpdateProcedure reads it.
    if (ui::GlobalRequest == ui::DeleteRecord) {
        // A line goes at once, without a question.
        ui::GlobalRequest = 0;
        ui::GlobalResponse =
            SERHRECIPESD.access().Delete() == data::Level::Benign ? ui::RequestCompleted : ui::RequestCancelled;
        return;
    }
    // SERHRECIPES goes along because a new line takes its control number from the header.
    runOver<LineForm>(SERHRECIPESD, {&SERHRECIPES});
}

}  // namespace clinora::care
