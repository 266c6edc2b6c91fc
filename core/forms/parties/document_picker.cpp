/*
 * Runs a two-list document picker whose titles, columns, filters and transaction type come from a
 * definition supplied by the caller. Highlighting a header stores its control, and the line list
 * is reloaded over that control. A choice is reported through chosen() before the base window
 * handles the button, while a typed number is first checked against the file. The header list and
 * the lookups share the ACP buffer, so code that reads the file either restores it or deliberately
 * leaves the new record there.
 */
#include "core/forms/parties/document_picker.hpp"

#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/detmovml.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "platform/rt/clipped.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/message.hpp"

namespace clinora::core::parties {

namespace {
using rt::clipped;
}  // namespace

std::string quantityPicture() {
    // A blank mask in the parameters falls back to a signed picture with two decimals.
    const std::string p = clipped(PAR.MASKDECCANT.get());
    return p.empty() ? "@n-12.2" : p;
}

DocumentPicker::DocumentPicker(const DocumentPickerDef& def)
    : BrowseWindow(def.procedure),
      headers_(window.list("?BROWSE:1").tip("Lista de registros")),
      lines_(window.list("?LIST").tip("Examinando registros")),
      hdr_(*this, headers_, CPDALIAS.access(), &CPDALIAS.relate()),
      det_(*this, lines_, DETMOVML.access(), &DETMOVML.relate()),
      def_(def) {
    ui::Window& w = window;
    w.props().title = def.title;
    w.props().rect = {0, 0, 560, 340};
    w.setTransparency(90);  // the document under it shows through
    w.group("?BOX1", "");
    select_ = w.button("?SELECT:2", "S&eleccionar");
    w.prompt("?ACP:NUMREF:PROMPT", def.searchPrompt);
    number_ = w.entry("?ACP:NUMREF", "@s10").use(numref_).tip("Número del documento al que referencia");

    addColumns(hdr_, ACP, def.headers);
    const int byNumber = hdr_.AddSortOrder(ACP.KEYCPD12);
    // Asked through def_ each time the range is needed, not fixed at construction as the
    // transaction type is. The lambda outlives the constructor, so it must not use the parameter
    // `def`.
    hdr_.AddRange(byNumber, [this] { return std::to_string(def_.registerType()); });
    hdr_.AddRange(byNumber, def.tiptran);
    if (def.headerFilter) hdr_.AddOrderFilter(byNumber, def.headerFilter, def.headerFilterText);
    hdr_.AddLocator(byNumber, ui::LocatorKind::Entry, number_);
    hdr_.SelectControl = select_;
    hdr_.OnNewRow = [this] { follow(); };
    SortSettings = def.sortSettings;

    addColumns(det_, DET, def.lines);
    const int byLine = det_.AddSortOrder(DET.KEYDET01);
    det_.AddRange(byLine, [this] { return control_; });
    if (def.lineFilter) det_.AddOrderFilter(byLine, def.lineFilter, def.lineFilterText);
    if (def.lineStepLocator) det_.AddLocator(byLine, ui::LocatorKind::Step);
}

int DocumentPicker::Init() {
    int rc = BrowseWindow::Init();
    if (rc != ui::level::Benign) return rc;
    // Opened just for browsing, the window has nothing to hand back, so the button is hidden.
    if (!Selecting()) window.hide(select_);
    ready_ = true;
    det_.ResetFromTop();
    return rc;
}

int DocumentPicker::TakeSelected() {
    if (Field() == headers_) window.setEnabled(select_, hdr_.Records() > 0);
    if (Field() == lines_) window.disable(select_);
    return BrowseWindow::TakeSelected();
}

int DocumentPicker::TakeNewSelection() {
    if (Field() == lines_) window.disable(select_);
    int rc = BrowseWindow::TakeNewSelection();
    if (Field() == headers_) window.setEnabled(select_, hdr_.Records() > 0);
    return rc;
}

int DocumentPicker::TakeAccepted() {
    const int f = Field();
    // UpdateBuffer brings the highlighted row into ACP first; with an empty list or a failed read,
    // chosen() is not called.
    if (f == select_ && hdr_.Records() > 0 && hdr_.UpdateBuffer()) chosen(clipped(ACP.CONTROL.get()));
    if (f == number_ && !documentExists(window.value(number_))) {
        ui::Message("Número del documento no existe", "Mensaje de advertencia", rt::Icon::Information);
        numref_.clear();
        window.setText(number_, "");
        Select(headers_);
        hdr_.ResetFromTop();
        // Returning here keeps the base class from handling a number that was just cleared.
        return ui::level::Notify;
    }
    return BrowseWindow::TakeAccepted();
}

void DocumentPicker::follow() {
    control_ = clipped(ACP.CONTROL.get());
    if (ready_) det_.ResetFromTop();
}

// Read from the file, not the list.
bool DocumentPicker::documentExists(const std::string& number) const {
    data::FileManager& fm = CPDALIAS.access();
    auto saved = fm.SaveFile();
    ACP.TIPREG = def_.registerType();
    ACP.TIPTRAN = def_.tiptran;
    ACP.NUMREF = number;
    bool found = fm.TryFetch(ACP.KEYCPD12) == data::Level::Benign;
    // Must run before the restore: offered() takes no argument, so it can only judge the record
    // while the lookup has it in the buffer.
    if (found && def_.offered && !def_.offered()) found = false;
    fm.RestoreFile(saved);
    return found;
}

// Rereads the highlighted document in full by its control and, on true, leaves it in ACP for the
// caller. The control is copied out first because clearing the buffer would wipe it.
bool DocumentPicker::highlighted() {
    if (hdr_.Records() == 0 || !hdr_.UpdateBuffer()) return false;
    const std::string control = clipped(ACP.CONTROL.get());
    if (control.empty()) return false;
    CPDALIAS.buffer().clear();
    ACP.CONTROL = control;
    return CPDALIAS.file().get(ACP.KEYCPD01) == 0;
}

}  // namespace clinora::core::parties
