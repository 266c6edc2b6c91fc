// The picker of an open delivery note: the notes of the register type not
// yet returned, with the open lines of the highlighted one and their
// balances. It only reads; the caller takes the note from GLO:NUMNE.
#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/detmovml.hpp"
#include "core/dictionary/globals.hpp"
#include "core/forms/enter_moves_on.hpp"
#include "core/forms/parties/parties.hpp"
#include "core/forms/parties/run.hpp"
#include "core/forms/parties/table_list.hpp"
#include "core/startup/startup.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/browse.hpp"
#include "platform/ui/keys.hpp"
#include "platform/ui/message.hpp"

namespace clinora::core {

namespace {

// Used both as the header list's range and in the lookup of a typed number, so the two agree on
// what counts as a delivery note.
constexpr const char* kDeliveryNote = "N/E";

// Two linked lists: the highlighted header sets control_, which is the range of the line list.
// Select is enabled only from the header list, since a note is what gets chosen, not a line.
class DeliveryNotes : public ui::BrowseWindow {
public:
    DeliveryNotes()
        : BrowseWindow("SeleccNotaEntrega"),
          sheet_(window.sheet("?CurrentTab")),
          tab_(window.tab("?Tab:1", "Tab 1", sheet_)),
          headers_(window.list("?Browse:1", tab_).tip("Lista de registros")),
          lines_(window.list("?Browse:2", tab_).tip("Examinando registros")),
          hdr_(*this, headers_, CPDALIAS.access(), &CPDALIAS.relate()),
          det_(*this, lines_, DETMOVML.access(), &DETMOVML.relate()) {
        ui::Window& w = window;
        w.props().title = "Notas de entrega";
        w.group("?Box", "");
        select_ = w.button("?Select", "S&eleccionar");
        CloseControl = w.button("?Close", "&Salir");
        w.prompt("?Prompt:NUMREF", "&Buscar Número :");
        number_ = w.entry("?ACP:NUMREF", "@s10")
                      .use(numref_)
                      .tip("Número del documento al que referencia")
                      .statusText("Número del documento al que referencia");

        using H = CPDOCUML_Record::F;
        parties::addColumns(hdr_, ACP,
                            {{"Cliente/Proveedor", "@s15", H::CODIGO},
                             {"Número", "@s10", H::NUMREF},
                             {"Fecha", "@d06", H::FECEMIS},
                             {"Nombre", "@s40", H::NOMBRE},
                             {"Monto", "@n17.2", H::MONTOTOT},
                             {"", "@s19", H::CONTROL}});
        const int notes = hdr_.AddSortOrder(ACP.KEYCPD12, tab_);
        // The register type is turned into text once, while the window is built. Together with the
        // next range it narrows the key to one type and one transaction, leaving NUMREF for the
        // entry locator.
        hdr_.AddRange(notes, std::to_string(int(GLO.TIPREG)));
        hdr_.AddRange(notes, kDeliveryNote);
        // Leaves returned notes out of the list only; the check on a typed number does not apply
        // this filter.
        hdr_.AddOrderFilter(notes, [] { return ACP.DEVUELTA == 0; });
        hdr_.AddLocator(notes, ui::LocatorKind::Entry, number_);
        hdr_.SelectControl = select_;
        hdr_.OnNewRow = [this] { follow(); };
        SortSettings = &librarySettings();

        using D = DETMOVML_Record::F;
        // Balance is the quantity less what was returned: 10 delivered with 3 returned shows 7.
        // The column names no field (0), so its text comes from this function for the DET row
        // being shown.
        const auto balance = [] { return (DET.CANTIDAD.get() - DET.CANTIDADDEV.get()).toString(); };
        parties::addColumns(det_, DET,
                            {{"Código", "@s15", D::CODPRO},
                             {"Descripción", "@s40", D::DESCRIP1},
                             {"Saldo", "@n15.2", 0, balance},
                             {"Precio Unit.", "@n15.2", D::PRECOSUNI},
                             {"Cantidad", "@n15.2", D::CANTIDAD},
                             {"CANTIDADDEV", "@n23.2", D::CANTIDADDEV},
                             {"CANTIDADFAC", "@n23.2", D::CANTIDADFAC},
                             {"DEVUELTA", "@n3", D::DEVUELTA},
                             {"FECHORA", "@s20", D::FECHORA}});
        const int byLine = det_.AddSortOrder(DET.KEYDET01, tab_);
        // A function rather than a fixed value, so that each reset of the line list picks up the
        // note highlighted at that moment.
        det_.AddRange(byLine, [this] { return control_; });
        det_.AddLocator(byLine, ui::LocatorKind::Step);  // on the stamp, below the note's range
        // Component lines and returned lines are left out, so a note can show fewer lines than it
        // has in the file.
        det_.AddOrderFilter(byLine, [] { return DET.COMPONENTE == 0 && DET.DEVUELTA == 0; });
    }

    int Init() override {
        int rc = BrowseWindow::Init();
        if (rc != ui::level::Benign) return rc;
        // Set only after the base Init succeeds. Until then follow() just records the control, and
        // the reset below loads the lines for whichever note was highlighted meanwhile.
        ready_ = true;
        det_.ResetFromTop();
        // Clears the result of an earlier pick, so leaving without choosing gives the caller an
        // empty GLO.NUMNE.
        GLO.NUMNE = "";
        return rc;
    }

    int TakeSelected() override {
        parties::selectFollowsHeaders(window, Field(), headers_, lines_, select_, hdr_.Records() > 0);
        return BrowseWindow::TakeSelected();
    }

    // Enter in the number moves on (the rule of a one-value window would
    // choose the highlighted note).
    int TakeAlertKey() override {
        if (Field() == number_ && enterMovesOn(*this, KeyCode())) return ui::level::Notify;
        return BrowseWindow::TakeAlertKey();
    }

    int TakeNewSelection() override {
        // Disabled before the base class handles the event and enabled again only after it, when
        // the event belongs to the header list and that list has rows.
        if (Field() == lines_) window.disable(select_);
        int rc = BrowseWindow::TakeNewSelection();
        if (Field() == headers_) window.setEnabled(select_, hdr_.Records() > 0);
        return rc;
    }

    int TakeAccepted() override {
        // An unknown number is refused here and does not reach the base handling. The check uses
        // the text in the control, not numref_.
        if (Field() == number_ && !noteExists(window.value(number_)))
            return parties::refuseUnknownDocument(*this, number_, numref_, headers_, hdr_);
        return BrowseWindow::TakeAccepted();
    }

private:
    // The line list follows the highlighted note.
    void follow() {
        // control_ must be set before the reset, because the line list's range reads it.
        control_ = ACP.CONTROL.get();
        if (ready_) det_.ResetFromTop();
    }
    // Reads the file, not the list: a returned note is found too.
    static bool noteExists(const std::string& number) {
        data::FileManager& fm = CPDALIAS.access();
        // The lookup overwrites the ACP buffer that the header list also uses. Saving and
        // restoring around it keeps the highlighted note in place, whether or not the number is
        // found.
        auto saved = fm.SaveFile();
        ACP.TIPREG = GLO.TIPREG;
        ACP.TIPTRAN = kDeliveryNote;
        ACP.NUMREF = number;
        bool found = fm.TryFetch(ACP.KEYCPD12) == data::Level::Benign;
        fm.RestoreFile(saved);
        return found;
    }

    // Declaration order matters: the constructor's initializers run in this order, and each uses
    // earlier ones (tab_ needs sheet_, the lists need tab_, the browses need the lists).
    int sheet_, tab_, headers_, lines_;
    ui::BrowseClass hdr_, det_;
    int select_ = 0, number_ = 0;
    std::string numref_, control_;
    bool ready_ = false;
};

}  // namespace

void SeleccNotaEntrega() {
    // The chosen note is still in the ACP buffer once the window completes, and its control, not
    // its visible number, is handed on. Any other response leaves GLO.NUMNE as Init set it.
    if (parties::runWithFiles<DeliveryNotes>({&CPDALIAS, &DETMOVML}, false) == ui::RequestCompleted)
        GLO.NUMNE = ACP.CONTROL.get();
}

}  // namespace clinora::core
