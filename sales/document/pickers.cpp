// The pickers of earlier documents: one window for quotes, held invoices,
// customer orders and invoices, told apart by a row of the member table.
// They hand back the chosen control number; the document window copies.
#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/detmovml.hpp"
#include "core/dictionary/files/detseriales.hpp"
#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/files/tempcpdocu.hpp"
#include "core/dictionary/globals.hpp"
#include "core/forms/parties/run.hpp"
#include "core/forms/parties/table_list.hpp"
#include "platform/report/kit.hpp"
#include "platform/rt/locale.hpp"
#include "platform/rt/runtime_error.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/browse.hpp"
#include "platform/ui/message.hpp"
#include "sales/document/document.hpp"
#include "sales/document/routines.hpp"
#include "sales/fiscalprint/fiscalprint.hpp"
#include "sales/globals.hpp"
#include "sales/module.hpp"

namespace clinora::sales::document {

using namespace core;

namespace {

std::string clipped(std::string_view s) { return std::string(rt::clip(s)); }

// What sets one picker apart from another. DocumentPicker keeps only a reference to its row, so
// the rows are static and outlive the window.
struct Member {
    const char* procedure;
    const char* title;
    const char* tiptran;
    core::CStr<21>* result;  // where the choice goes (SGLO.NUMCON is narrower: see below)
    // When set, Init empties the result, so leaving without a choice hands back an empty number.
    // When not set, the earlier value survives.
    bool clearsOnOpen;
    bool ownRegisterType;        // the caller's GLO:TIPREG (invoices), else customers
    // The document number is appended to this text, so it ends in a space.
    const char* deleteQuestion;  // empty: no "&Borrar"
    // Passed on to deleteDocument. It also adds the closing question mark: order 12 is asked about
    // as "¿Desea Ud. eliminar el pedido nro. 12?".
    bool releasesCommitted;
    bool prints;
    const char* searchPrompt;
    const char* deleteTip;
};

// Reads the current ACP record, so it is right only while the row being drawn is in that buffer.
// Values other than 1 and 2 show as "Normal".
std::string regimeName() {
    if (ACP.TIPOREGIMEN == 1) return clipped(DCT.NOMREGIMEN1.str());
    if (ACP.TIPOREGIMEN == 2) return clipped(DCT.NOMREGIMEN2.str());
    return "Normal";
}

// Two linked lists: hdr_ shows the documents and det_ the lines of the one highlighted. Each new
// header row calls follow, which keeps its control number in control_, and the range of det_ reads
// it from there. A choice leaves through the result pointer of the member row, not through a
// return value.
class DocumentPicker : public ui::BrowseWindow {
public:
    explicit DocumentPicker(const Member& m)
        : BrowseWindow(m.procedure),
          m_(m),
          headers_(window.list("?BROWSE:1").tip("Lista de registros")),
          lines_(window.list("?LIST").tip("Examinando registros")),
          hdr_(*this, headers_, CPDALIAS.access(), &CPDALIAS.relate()),
          det_(*this, lines_, DETMOVML.access(), &DETMOVML.relate()) {
        ui::Window& w = window;
        w.props().title = m.title;
        w.props().rect = {0, 0, 560, 340};
        w.setTransparency(90);  // the document under it shows through
        w.group("?BOX1", "");
        select_ = w.button("?SELECT:2", "S&eleccionar");
        if (*m.deleteQuestion) delete_ = w.button("?BUTTON3", "&Borrar").tip(m.deleteTip);
        if (m.prints) print_ = w.button("?BUTTON4", "&Imprimir").tip("Permite la impresión de la factura en espera.");
        CloseControl = w.button("?CLOSE", "&Salir");
        w.prompt("?ACP:NUMREF:PROMPT", m.searchPrompt);
        number_ = w.entry("?ACP:NUMREF", "@s10").use(numref_).tip("Número del documento al que referencia");

        using H = CPDOCUML_Record::F;
        std::vector<parties::TableColumn> cols;
        const bool invoices = std::string(m.tiptran) == "FAC", held = std::string(m.tiptran) == "FACxESP";
        // Field 0 with a function: the text is computed for the row instead of being taken from a
        // column of the record.
        if (held) cols.push_back({"Tipo", "@s19", 0, [] { return std::string("Espera sin reserva"); }});
        if (invoices) cols.push_back({"Tipo", "@s10", H::TIPTRAN});
        cols.push_back({"Número", invoices ? "@s20" : "@s10", H::NUMREF});
        cols.push_back({"Fecha", "@d06", H::FECEMIS});
        cols.push_back({"Nombre", "@s60", H::NOMBRE});
        cols.push_back({"Total", "@n18.2", H::MONTOTOT});
        if (held || invoices) cols.push_back({"Tipo Doc", "@s19", 0, regimeName});
        cols.push_back({"", "@s19", H::CONTROL});
        parties::addColumns(hdr_, ACP, cols);
        // The ranges fix the leading parts of the key in order, register type and then document
        // type. That leaves the document number for the locator, as in the fetch of
        // documentExists.
        const int byNumber = hdr_.AddSortOrder(ACP.KEYCPD12);
        hdr_.AddRange(byNumber, std::to_string(registerType()));
        hdr_.AddRange(byNumber, m.tiptran);
        if (invoices)
            hdr_.AddOrderFilter(
                byNumber, [] { return ACP.DEVUELTA == 0; }, "(ACP:DEVUELTA = 0)");
        hdr_.AddLocator(byNumber, ui::LocatorKind::Entry, number_);
        hdr_.SelectControl = select_;
        hdr_.OnNewRow = [this] { follow(); };
        SortSettings = &salesmod().ownSettings();

        using D = DETMOVML_Record::F;
        parties::addColumns(det_, DET,
                            {{"Código", "@s15", D::CODPRO},
                             {"Descripción", held || invoices ? "@s40" : "@s60", D::DESCRIP1},
                             {"Cantidad", quantityPicture(), D::CANTIDAD},
                             {"Precio Unit.", "@n15.2", D::PRECOSUNI},
                             {"Total", "@n15.2", D::TOTAL}});
        const int byLine = det_.AddSortOrder(DET.KEYDET01);
        // A function and not a value: control_ changes with the highlighted header, and each reset
        // of the lines has to use the current one.
        det_.AddRange(byLine, [this] { return control_; });
        det_.AddOrderFilter(
            byLine, [] { return DET.COMPONENTE == 0; }, "(DET:COMPONENTE = 0)");
    }

    // Sets the globals for this kind of document before the base class starts. The register type
    // becomes 1 (customers) unless the picker works with the caller's. Neither global is put back
    // by this class.
    int Init() override {
        if (!m_.ownRegisterType) GLO.TIPREG = 1;
        SGLO.TIPTRAN = m_.tiptran;
        int rc = BrowseWindow::Init();
        if (rc != ui::level::Benign) return rc;
        if (!Selecting()) window.hide(select_);
        if (m_.clearsOnOpen) *m_.result = "";
        // Until this is set, follow only records the control number, so header rows loaded during
        // the base Init do not reset the line list. The reset below then loads the lines of the
        // first highlighted document.
        ready_ = true;
        det_.ResetFromTop();
        return rc;
    }

    int TakeSelected() override {
        parties::selectFollowsHeaders(window, Field(), headers_, lines_, select_, hdr_.Records() > 0);
        return BrowseWindow::TakeSelected();
    }

    // A document is chosen from the headers only, so Select is disabled on entering the lines.
    // Back on the headers it is enabled again if there is at least one document.
    int TakeNewSelection() override {
        if (Field() == lines_) window.disable(select_);
        int rc = BrowseWindow::TakeNewSelection();
        if (Field() == headers_) window.setEnabled(select_, hdr_.Records() > 0);
        return rc;
    }

    int TakeAccepted() override {
        const int f = Field();
        // UpdateBuffer has to succeed first, so that ACP holds the highlighted row. If it fails or
        // the list is empty, the result keeps its value. The base class still handles the button
        // afterwards.
        if (f == select_ && hdr_.Records() > 0 && hdr_.UpdateBuffer()) *m_.result = clipped(ACP.CONTROL.get());
        // An unknown number returns here, before the base class can treat the entry as accepted.
        if (f == number_ && !documentExists(window.value(number_)))
            return parties::refuseUnknownDocument(*this, number_, numref_, headers_, hdr_);
        // delete_ and print_ stay 0 in a picker without those buttons. Testing f first keeps an
        // event with no field (0) from matching them.
        if (f && f == delete_) return deleteHighlighted();
        if (f && f == print_) return printHighlighted();
        return BrowseWindow::TakeAccepted();
    }

private:
    // Used for the list's range and for documentExists, so a typed number is looked up under the
    // register type that is listed.
    int registerType() const { return m_.ownRegisterType ? int(GLO.TIPREG) : 1; }

    static std::string quantityPicture() {
        const std::string p = clipped(PAR.MASKDECCANT.get());
        return p.empty() ? "@n-12.2" : p;
    }

    void follow() {
        control_ = clipped(ACP.CONTROL.get());
        if (ready_) det_.ResetFromTop();
    }

    // Read from the file: a returned invoice is found too; a hand-numbered one is not offered.
    bool documentExists(const std::string& number) const {
        data::FileManager& fm = CPDALIAS.access();
        // The lookup overwrites the ACP buffer, which the header list also uses, so the record is
        // saved here and restored before returning.
        auto saved = fm.SaveFile();
        ACP.TIPREG = registerType();
        ACP.TIPTRAN = m_.tiptran;
        ACP.NUMREF = number;
        bool found = fm.TryFetch(ACP.KEYCPD12) == data::Level::Benign;
        if (found && m_.ownRegisterType && ACP.TIPODOC != 0) found = false;
        fm.RestoreFile(saved);
        return found;
    }

    // The highlighted document read again by its control number.
    bool highlighted() {
        if (hdr_.Records() == 0 || !hdr_.UpdateBuffer()) return false;
        const std::string control = clipped(ACP.CONTROL.get());
        if (control.empty()) return false;
        // The control number was copied out first because this clears the record it came from. A
        // document deleted by another station in the meantime makes the read fail, and the callers
        // then do nothing.
        CPDALIAS.buffer().clear();
        ACP.CONTROL = control;
        return CPDALIAS.file().get(ACP.KEYCPD01) == 0;
    }

    int deleteHighlighted() {
        if (highlighted() &&
            ui::Confirm(m_.deleteQuestion + clipped(ACP.NUMREF.get()) + (m_.releasesCommitted ? "?" : ""))) {
            // A result other than 0 is the error code to show. The list is reloaded after a
            // failure as well as after a deletion.
            if (int rc = deleteDocument(clipped(ACP.CONTROL.get()), m_.releasesCommitted))
                ui::ShowError("Error eliminando el documento. Error: " + rt::errorTextFor(rc) + "|No se eliminó nada.");
            hdr_.ResetFromTop();
        }
        Select(headers_);
        return ui::level::Notify;
    }

    // Puts a copy of the held invoice in TEMPCPDOCU while the format runs, with GLO.CONTROL naming
    // it and GLO.BANDERA at 1. Afterwards the copy is erased, GLO.CONTROL gets its old value back
    // and GLO.BANDERA goes to 0.
    int printHighlighted() {
        if (highlighted() && clipped(ACP.TIPTRAN.get()) == "FACxESP" &&
            ui::Confirm("Desea Ud. imprimir la factura en espera nro. " + clipped(ACP.NUMREF.get()))) {
            const std::string keep = GLO.CONTROL.str();
            const std::string control = clipped(ACP.CONTROL.get());
            GLO.BANDERA = 1;
            // Remembers whether the file was opened here, so that one already open is left open at
            // the end.
            const bool opened = !TEMPCPDOCU.file().isOpen();
            if (opened) TEMPCPDOCU.file().openOrCreate();
            TEMPCPDOCU.buffer().clear();
            TEMPCPDOCU.buffer().copyMatching(CPDALIAS.buffer());
            // A copy left by an interrupted print is replaced.
            CPT.CONTROL = control;
            if (TEMPCPDOCU.file().get(CPT.KEYCPD01) == 0) TEMPCPDOCU.file().erase();
            // Copied a second time because finding an old copy loads that record over the buffer.
            // Without this the old data would be added again.
            TEMPCPDOCU.buffer().copyMatching(CPDALIAS.buffer());
            if (TEMPCPDOCU.file().add() == 0) {
                GLO.CONTROL = control;
                // The format can be null when the station has set none. The copy is then added and
                // erased with nothing printed.
                if (heldFormat()) heldFormat()({clipped(DCT.FACTURAESPERA.str()), "ESPERA"});
                // Found again by its key before erasing, since the format may have moved the file
                // to another record.
                CPT.CONTROL = control;
                if (TEMPCPDOCU.file().get(CPT.KEYCPD01) == 0) TEMPCPDOCU.file().erase();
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
        // Setting the formats returns the previous ones, which is the way used here to read them.
        // The empty set is in force only until the next line puts the old one back.
        const fiscalprint::DocumentFormats f = fiscalprint::setDocumentFormats({});
        fiscalprint::setDocumentFormats(f);
        return f.invoice;
    }

    const Member& m_;
    // The list ids must stay declared before the browses: members are initialized in declaration
    // order, and the browses are built with these ids.
    int headers_, lines_;
    ui::BrowseClass hdr_, det_;
    int select_ = 0, delete_ = 0, print_ = 0, number_ = 0;
    std::string numref_, control_;
    bool ready_ = false;
};

// The quote picker's result is GLO:NUMCON, kept by the posting as CStr<20>.
core::CStr<21> quoteChoice;

void run(const Member& m) {
    parties::runWithFiles<DocumentPicker>({&CPDALIAS, &DETMOVML, &PARAMEML, &DETSERIALES, &INVENTML}, false, m);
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
    // The picker writes to a CStr<21>, so the value is copied in before the run and back after it.
    // As this member clears on open, leaving without a choice also empties SGLO.NUMCON.
    quoteChoice = SGLO.NUMCON.str();
    run(m);
    SGLO.NUMCON = quoteChoice.str();
}

// Writes straight to SGLO.NUMFACESP, with no copy in between. It is the one picker with the print
// button.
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
    // This member does not clear on open. Loading the current order first means that leaving
    // without a choice writes the same value back.
    choice = SGLO.PEDIDOSCLI.str();
    run(m);
    SGLO.PEDIDOSCLI = choice.str();
}

// Shares SGLO.NUMFACESP with the held invoices, so running either picker replaces what the other
// left there. The list uses the register type the caller put in GLO.TIPREG, and the empty question
// leaves out the delete button.
void SeleccFactura() {
    static const Member m{"SeleccFactura", "Facturas",         "FAC", &SGLO.NUMFACESP, true, true, "", false,
                          false,           "&Buscar Número :", ""};
    run(m);
}

}  // namespace clinora::sales::document
