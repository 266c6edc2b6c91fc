// "Modificar": the descriptions and fiscal receipt of a stored document.
#include "core/dictionary/files/cpdocuml.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/message.hpp"
#include "receivables/windows/windows.hpp"

namespace clinora::receivables {

using namespace core;

namespace {

// A change or view form that works directly on the shared CPD record, so the caller must have the
// document loaded there before Run. Number and type are shown read-only for reference; the two
// descriptions and the fiscal receipt are the entries also handed to BindField.
class DescriptionForm : public ui::FormWindow {
public:
    DescriptionForm() : FormWindow("CambiaDescripcionCxC_FRM", CPDOCUML.access(), &CPDOCUML.relate()) {
        using F = CPDOCUML_Record::F;
        ui::Window& w = window;
        w.props().title = "Modificar";
        const int sheet = w.sheet("?Sheet");
        const int tab = w.tab("?Tab:Descripcion", "&Cambio de descripción", sheet);
        w.prompt("?Prompt:NUMREF", "Numero:", tab);
        w.entry("?CPD:NUMREF", "@s10", tab).use(ui::bindField(CPD, F::NUMREF)).readOnly();
        w.entry("?CPD:TIPTRAN", "@s10", tab).use(ui::bindField(CPD, F::TIPTRAN)).readOnly();
        w.prompt("?Prompt:DESCRIP1", "Descripción:", tab);
        BindField(w.entry("?CPD:DESCRIP1", "@s60", tab).use(ui::bindField(CPD, F::DESCRIP1)), F::DESCRIP1);
        BindField(w.entry("?CPD:DESCRIP2", "@s60", tab).use(ui::bindField(CPD, F::DESCRIP2)), F::DESCRIP2);
        w.prompt("?Prompt:COM_FISCAL", "Com. fiscal:", tab);
        BindField(w.entry("?CPD:COM_FISCAL", "@n08b", tab).use(ui::bindField(CPD, F::COM_FISCAL)), F::COM_FISCAL);
        OkControl = w.button("?OK", "&Aceptar").isDefault();
        CancelControl = w.button("?CANCEL", "&Salir");
        // The form amends a document that already exists, so the insert and delete requests are
        // both switched off.
        InsertAllowed = false;
        DeleteAllowed = false;
    }
};

}  // namespace

void CambiaDescripcionCxC_FRM() {
    // Tested before the form is built. A refusal clears the request, so it is not left for the
    // next window, and answers cancelled, so a caller reading GlobalResponse does not take it for
    // a change.
    if (DCT.MODIFDESCXC == 0) {
        ui::Warn("Ud. no tiene autorización para modificar descripciones de documentos.");
        ui::GlobalRequest = 0;
        ui::GlobalResponse = ui::RequestCancelled;
        return;
    }
    DescriptionForm f;
    f.Run();
}

}  // namespace clinora::receivables
