// The free texts of one stored payable document: its two descriptions, its
// classifier and its fiscal control number.
#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/operaciones.hpp"
#include "core/forms/banks/bank_list.hpp"
#include "core/forms/parties/parties.hpp"
#include "core/products/info/common.hpp"
#include "payables/payables.hpp"
#include "platform/rt/runtime_error.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/message.hpp"

namespace clinora::payables {

using namespace core;

namespace {

using D = CPDOCUML_Record::F;

// Lets the user change the free texts of the document whose key the caller left in CPD, with the
// entries bound straight to the record. The right is checked first, then the files are opened and
// the document is read again, and only then is the form built over it. This function opens the
// classifier list in select mode; the list leaves its choice in OPE, from where the form copies it
// into the document.
int pickClassifier() {
    ui::GlobalRequest = ui::SelectRecord;
    Tipos_Operaciones();
    return ui::GlobalResponse;
}

class DescriptionForm : public ui::FormWindow {
public:
    int classifier, lookup;
    DescriptionForm() : FormWindow("CambiaDescripcionCxP_FRM", CPDOCUML.access()) {
        ui::Window& w = window;
        w.props().title = "Actualizar documento";
        // With these two off, the form serves only to change a document that exists.
        InsertAllowed = false;
        DeleteAllowed = false;
        HistoryKey = ui::key::CTRL_H;  // this form's history key, not Ctrl+'
        const int tab = w.tab("?Tab:1", "&Cambio de descripción", w.sheet("?Sheet1"));
        w.prompt("?Prompt:CPD:NUMREF", "Numero:", tab);
        w.string("?CPD:NUMREF", tab).picture("@s10").use(ui::bindField(CPD, D::NUMREF));
        w.string("?CPD:TIPTRAN", tab).picture("@s10").use(ui::bindField(CPD, D::TIPTRAN)).tip("Tipo de Transacción");
        // Ties each control to its record field twice: for display and typing through use(), and
        // for the form through BindField().
        auto entry = [&](const char* name, int field, const char* picture) {
            const int c = w.entry(name, picture, tab).use(ui::bindField(CPD, field));
            BindField(c, field);
            return c;
        };
        w.prompt("?Prompt:CPD:DESCRIP1", "Descripción:", tab);
        entry("?CPD:DESCRIP1", D::DESCRIP1, "@s60");
        entry("?CPD:DESCRIP2", D::DESCRIP2, "@s60");
        w.prompt("?Prompt:CPD:OPERACIONES", "Clasificador documento:", tab);
        classifier = entry("?CPD:OPERACIONES", D::OPERACIONES, "@s30");
        lookup = w.button("?CallLookup", "...", tab).tip("Seleccionar clasificador");
        w.prompt("?Prompt:CPD:NROCONTROLCOMPRA", "Control fiscal:", tab);
        entry("?CPD:NROCONTROLCOMPRA", D::NROCONTROLCOMPRA, "@s30");
        OkControl = w.button("?OK", "&Aceptar").isDefault().tip("Accept data and close the window");
        CancelControl = w.button("?Cancel", "&Salir").tip("Cancel operation");
    }
    int TakeAccepted() override {
        const int f = Field();
        if (f == classifier) {
            window.update(classifier);
            OPE.OPERACIONES = CPD.OPERACIONES.get();
            // A blank classifier is allowed and a stored one passes at once; the list opens only
            // for a text that OPERACIONES does not hold.
            if (!rt::blank(CPD.OPERACIONES.get()) && OPERACIONES.file().get(OPE.KEYOPER01) != 0) {
                const bool chosen = pickClassifier() == ui::RequestCompleted;
                if (chosen) CPD.OPERACIONES = OPE.OPERACIONES.get();
                window.display();
                // Without a choice the unknown text stays in the entry and the focus returns to
                // it, so the base handler does not get to accept it.
                if (!chosen) return Select(classifier), ui::level::Notify;
            }
            return FormWindow::TakeAccepted();
        }
        if (f == lookup) {
            window.update(classifier);
            // The list is given the entry's current text in OPE before it opens.
            OPE.OPERACIONES = CPD.OPERACIONES.get();
            // A pick that is not completed leaves the classifier as it was.
            if (Lookup(pickClassifier) == ui::RequestCompleted) CPD.OPERACIONES = OPE.OPERACIONES.get();
            window.display();
            return ui::level::Notify;
        }
        return FormWindow::TakeAccepted();
    }
};

}  // namespace

int CambiaDescripcionCxP_FRM() {
    // AccountWindow sets this from the user's record when it starts. Tested before any file is
    // opened.
    if (DCT.MODIFDESCXP == 0) {
        ui::Warn("Ud. no tiene autorización para modificar descripciones de documentos.");
        ui::GlobalResponse = ui::RequestCancelled;
        return ui::RequestCancelled;
    }
    info::FilesOpen files({}, {&CPDOCUML, &OPERACIONES});
    // The caller's document, read again through the files opened here.
    if (CPDOCUML.file().get(CPD.KEYCPD01) != 0) {
        ui::ShowError("Error leyendo documento. Error: " + rt::errorText());
        ui::GlobalResponse = ui::RequestCancelled;
        return ui::RequestCancelled;
    }
    DescriptionForm w;
    return w.Run();
}

}  // namespace clinora::payables
