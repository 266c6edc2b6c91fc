// The pickers of earlier documents: one window for quotes, held invoices,
// customer orders and invoices, told apart by a row of the member table.
// They hand back the chosen control number; the document window copies.
#include "sales/keying/pickers.hpp"
#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/detmovml.hpp"
#include "core/dictionary/files/detseriales.hpp"
#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/files/tempcpdocu.hpp"
#include "core/dictionary/globals.hpp"
#include "core/forms/parties/document_picker.hpp"
#include "core/forms/parties/run.hpp"
#include "core/forms/parties/table_list.hpp"
#include "core/shared/transaction.hpp"
#include "platform/report/kit.hpp"
#include "platform/rt/clipped.hpp"
#include "platform/rt/locale.hpp"
#include "platform/rt/runtime_error.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/browse.hpp"
#include "platform/ui/message.hpp"
#include "sales/fiscalprint/fiscalprint.hpp"
#include "sales/globals.hpp"
#include "sales/keying/routines.hpp"
#include "sales/module.hpp"

namespace clinora::sales::keying {

using namespace core;

namespace {

using rt::clipped;

// The picker keeps a reference to its row and writes through `result`, so both must outlive the
// window; the rows below are static for that reason.
struct Member {
    const char* procedure;
    const char* title;
    const char* tiptran;
    core::CStr<21>* result;  // where the choice goes (SGLO.NUMCON is narrower: see below)
    bool clearsOnOpen;
    bool ownRegisterType;        // the caller's register type (invoices), else customers
    const char* deleteQuestion;  // empty: no "&Borrar"
    // Passed on to deleteDocument; it also decides how the delete question ends.
    bool releasesCommitted;
    bool prints;
    const char* searchPrompt;
    const char* deleteTip;
};

// Reads the record now in the ACP buffer, so it answers for whichever row is loaded there. A
// regime other than 1 or 2 shows as Normal.
std::string regimeName() {
    if (ACP.TIPOREGIMEN == 1) return clipped(DCT.NOMREGIMEN1.str());
    if (ACP.TIPOREGIMEN == 2) return clipped(DCT.NOMREGIMEN2.str());
    return "Normal";
}

parties::DocumentPickerDef pickerDef(const Member& m, int registerType) {
    using H = CPDOCUML_Record::F;
    using D = DETMOVML_Record::F;
    // Made into strings so that the text is compared, not the pointers. The whole text must match,
    // so a held invoice (FACxESP) does not count as an invoice (FAC).
    const bool invoices = std::string(m.tiptran) == "FAC", held = std::string(m.tiptran) == "FACxESP";
    parties::DocumentPickerDef def;
    def.procedure = m.procedure;
    def.title = m.title;
    def.tiptran = m.tiptran;
    def.searchPrompt = m.searchPrompt;
    // Captured by value, because the definition is used after this function has returned.
    def.registerType = [registerType] { return registerType; };
    if (held) def.headers.push_back({"Tipo", "@s19", 0, [] { return std::string("Espera sin reserva"); }});
    if (invoices) def.headers.push_back({"Tipo", "@s10", H::TIPTRAN});
    def.headers.push_back({"Número", invoices ? "@s20" : "@s10", H::NUMREF});
    def.headers.push_back({"Fecha", "@d06", H::FECEMIS});
    def.headers.push_back({"Nombre", "@s60", H::NOMBRE});
    def.headers.push_back({"Total", "@n18.2", H::MONTOTOT});
    if (held || invoices) def.headers.push_back({"Tipo Doc", "@s19", 0, regimeName});
    def.headers.push_back({"", "@s19", H::CONTROL});
    if (invoices) {
        // The condition is given twice, as code and as text; change both together. The same goes
        // for the line filter below.
        def.headerFilter = [] { return ACP.DEVUELTA == 0; };
        def.headerFilterText = "(ACP:DEVUELTA = 0)";
    }
    def.lines = {{"Código", "@s15", D::CODPRO},
                 {"Descripción", held || invoices ? "@s40" : "@s60", D::DESCRIP1},
                 {"Cantidad", parties::quantityPicture(), D::CANTIDAD},
                 {"Precio Unit.", "@n15.2", D::PRECOSUNI},
                 {"Total", "@n15.2", D::TOTAL}};
    def.lineFilter = [] { return DET.COMPONENTE == 0; };
    def.lineFilterText = "(DET:COMPONENTE = 0)";
    def.lineStepLocator = true;
    // A hand-numbered invoice is not offered.
    if (m.ownRegisterType) def.offered = [] { return ACP.TIPODOC == 0; };
    def.sortSettings = &salesmod().ownSettings();
    return def;
}

class DocumentPicker : public parties::DocumentPicker {
public:
    // The base is built before m_ is set, so the definition is made from the parameter and not
    // from the member.
    DocumentPicker(const Member& m, int registerType) : parties::DocumentPicker(pickerDef(m, registerType)), m_(m) {
        ui::Window& w = window;
        if (*m.deleteQuestion) delete_ = w.button("?BUTTON3", "&Borrar").tip(m.deleteTip);
        if (m.prints) print_ = w.button("?BUTTON4", "&Imprimir").tip("Permite la impresión de la factura en espera.");
        CloseControl = w.button("?CLOSE", "&Salir");
    }

    int Init() override {
        // Set before the base opens the lists. Nothing in this class puts the earlier value back,
        // so GLO:TIPREG is still 1 after the window closes.
        if (!m_.ownRegisterType) GLO.TIPREG = 1;
        int rc = parties::DocumentPicker::Init();
        if (rc != ui::level::Benign) return rc;
        // Cleared only once the window has opened: a failed opening keeps the earlier choice,
        // while leaving without choosing answers an empty one. Rows with clearsOnOpen false keep
        // the earlier choice in both cases.
        if (m_.clearsOnOpen) *m_.result = "";
        return rc;
    }

    int TakeAccepted() override {
        const int f = Field();
        // The test for a nonzero field matters: a button that was not created has the number 0,
        // which would otherwise match when no field was accepted.
        if (f && f == delete_) return deleteHighlighted();
        if (f && f == print_) return printHighlighted();
        return parties::DocumentPicker::TakeAccepted();
    }

private:
    void chosen(const std::string& control) override { *m_.result = control; }

    int deleteHighlighted() {
        if (highlighted() &&
            ui::Confirm(m_.deleteQuestion + clipped(ACP.NUMREF.get()) + (m_.releasesCommitted ? "?" : ""))) {
            // A nonzero answer is the error code. The list is reloaded from the top after a
            // failure as well as after a deletion.
            if (int rc = deleteDocument(clipped(ACP.CONTROL.get()), m_.releasesCommitted))
                ui::ShowError("Error eliminando el documento. Error: " + rt::errorTextFor(rc) + "|No se eliminó nada.");
            hdr_.ResetFromTop();
        }
        Select(headers_);
        return ui::level::Notify;
    }

    // Prints through a temporary copy of the header: the record goes to TEMPCPDOCU, GLO:CONTROL
    // names it while the format runs, and the copy is erased afterwards. Rows of another type are
    // left alone.
    int printHighlighted() {
        if (highlighted() && clipped(ACP.TIPTRAN.get()) == "FACxESP" &&
            ui::Confirm("Desea Ud. imprimir la factura en espera nro. " + clipped(ACP.NUMREF.get()))) {
            // The shared control is borrowed for the print and given back at the end, whether or
            // not the copy could be written.
            const std::string keep = GLO.CONTROL.str();
            // Copied out now, since the ACP buffer is shared and the control is needed again after
            // the format has run.
            const std::string control = clipped(ACP.CONTROL.get());
            GLO.BANDERA = 1;
            const bool opened = !TEMPCPDOCU.file().isOpen();
            if (opened) TEMPCPDOCU.file().openOrCreate();
            TEMPCPDOCU.buffer().clear();
            TEMPCPDOCU.buffer().copyMatching(CPDALIAS.buffer());
            // A copy left by an interrupted print is replaced.
            CPT.CONTROL = control;
            if (TEMPCPDOCU.file().get(CPT.KEYCPD01) == 0) (void)TEMPCPDOCU.file().erase();  // else the add fails
            // Filled a second time because a get that finds an old copy loads that record over the
            // buffer; without this the old header would be added again.
            TEMPCPDOCU.buffer().copyMatching(CPDALIAS.buffer());
            // A failed add skips the format, but the closing of the file and the reset of the
            // globals below still run.
            if (TEMPCPDOCU.file().add() != 0) {
                tellFailedWrite("El documento en espera no se pudo preparar para imprimirlo.");
            } else {
                GLO.CONTROL = control;
                // With no invoice format set, nothing is printed and the copy is still erased.
                if (heldFormat()) heldFormat()({clipped(DCT.FACTURAESPERA.str()), "ESPERA"});
                // The key is set again because the format may have left another record in the
                // buffer.
                CPT.CONTROL = control;
                // One left behind is replaced by the next copy.
                if (TEMPCPDOCU.file().get(CPT.KEYCPD01) == 0) (void)TEMPCPDOCU.file().erase();
            }
            if (opened) TEMPCPDOCU.file().close();
            GLO.CONTROL = keep;
            GLO.BANDERA = 0;
        }
        Select(headers_);
        return ui::level::Notify;
    }

    // The invoice format of the reprint (FORMATOS_FACTURA), as the station set it.
    static void (*heldFormat())(const fiscalprint::FormatRequest&) {
        // The setter answers the set it replaces, so the formats are read by swapping in an empty
        // set and putting the old one straight back. Between the two calls no format is set.
        const fiscalprint::DocumentFormats f = fiscalprint::setDocumentFormats({});
        fiscalprint::setDocumentFormats(f);
        return f.invoice;
    }

    const Member& m_;
    int delete_ = 0, print_ = 0;
};

// The quote picker's result is GLO:NUMCON, kept by the posting as CStr<20>.
core::CStr<21> quoteChoice;

// The default register type is the 1 that Init gives GLO:TIPREG; only the invoice picker passes
// its own.
void run(const Member& m, int registerType = 1) {
    parties::runWithFiles<DocumentPicker>({&CPDALIAS, &DETMOVML, &PARAMEML, &DETSERIALES, &INVENTML}, false, m,
                                          registerType);
}

}  // namespace

void SeleccPresupuesto() {
    static const Member m{"SeleccPresupuesto",
                          "Cotizaciones por facturar",
                          "PRE",
                          &quoteChoice,
                          true,
                          false,
                          "Desea Ud. eliminar la cotización nro. ",
                          false,
                          false,
                          "&Nuscar Número :",
                          "Elimina documento seleccionado."};
    // The choice passes through quoteChoice because the row needs a CStr<21>. Loading it first
    // means that a window that fails to open writes the old number back to SGLO:NUMCON instead of
    // a leftover from an earlier call.
    quoteChoice = SGLO.NUMCON.str();
    run(m);
    SGLO.NUMCON = quoteChoice.str();
}

void SeleccFacturaEspera() {
    static const Member m{"SeleccFacturaEspera",
                          "Facturas en espera",
                          "FACxESP",
                          &SGLO.NUMFACESP,
                          true,
                          false,
                          "Desea Ud. eliminar la factura en espera nro. ",
                          false,
                          true,
                          "&Buscar Número :",
                          "Elimina el documento seleccionado."};
    // The row points straight at SGLO:NUMFACESP, so there is nothing to copy in or out.
    run(m);
}

void SeleccPedidosCli() {
    static core::CStr<21> choice;
    static const Member m{"SeleccPedidosCli",
                          "Pedidos por facturar",
                          "PEDxCLI",
                          &choice,
                          false,
                          false,
                          "¿Desea Ud. eliminar el pedido nro. ",
                          true,
                          false,
                          "&Buscar Número :",
                          "Elimina documento seleccionado."};
    // Loaded before each run: this row does not clear on open, so leaving without choosing hands
    // the same order back to SGLO:PEDIDOSCLI.
    choice = SGLO.PEDIDOSCLI.str();
    run(m);
    SGLO.PEDIDOSCLI = choice.str();
}

void SeleccFacturaFor(int registerType) {
    static const Member m{"SeleccFactura", "Facturas",         "FAC", &SGLO.NUMFACESP, true, true, "", false,
                          false,           "&Buscar Número :", ""};
    // The register type goes in as an argument because the static row is built once, while the
    // type can change from call to call. The choice lands in SGLO:NUMFACESP, as the held-invoice
    // picker's does, so read it before opening the other.
    run(m, registerType);
}

// The quote, held-invoice and order pickers leave GLO:TIPREG at 1, so set it again after one of
// them and before calling this.
void SeleccFactura() { SeleccFacturaFor(GLO.TIPREG); }

}  // namespace clinora::sales::keying
