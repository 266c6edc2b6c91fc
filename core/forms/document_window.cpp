/*
 * Carries a document from its header through its lines to the totals window. The header's fields
 * are walked by keys; entering the list checks the header and, the first time, posts the insert
 * button, whose command runs the line form and then decides between another line and the totals.
 * GLO:CONTROL ties the pending lines to the document, so they are dropped before it is cleared or
 * replaced, and it is emptied once they are stored. The derived window fills in the hooks called
 * along this path, and their order is part of what it relies on.
 */
#include "core/forms/document_window.hpp"

#include "core/dictionary/files/almacen.hpp"
#include "core/dictionary/files/centroscostos.hpp"
#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/detmovml.hpp"
#include "core/dictionary/files/tempultdocumento.hpp"
#include "core/forms/banks/banks.hpp"
#include "core/forms/document_line_form.hpp"
#include "core/shared/control_number.hpp"
#include "platform/ui/message.hpp"

namespace clinora::core {

namespace key = ui::key;
namespace level = ui::level;

int DocumentWindow::Init() {
    GLO.CONTROL = "";
    const int rc = BrowseWindow::Init();
    if (rc != level::Benign) return rc;
    if (notesPosition_) {
        const ui::Rect& r = window.props().rect;
        GRUPOPOS = {r.x, r.y, r.w, r.h};
    }
    opened();
    return rc;
}

int DocumentWindow::Kill() {
    ui::clearKeyAliases();
    // The pending lines are dropped while GLO:CONTROL still names them; cleared first, it would
    // leave the default pendingControl with nothing to find them by.
    abandon();
    GLO.CONTROL = "";
    return BrowseWindow::Kill();
}

int DocumentWindow::TakeAccepted() {
    const int f = Field();
    // A button the window does not have keeps the id 0, so without this test an event with no
    // field would match it.
    if (f) {
        if (f == insert_) return lineCommand(ui::InsertRecord);
        if (f == change_) return lineCommand(ui::ChangeRecord);
        if (f == delete_) return lineCommand(ui::DeleteRecord);
        if (f == totalize_) return totalize();
    }
    return BrowseWindow::TakeAccepted();
}

int DocumentWindow::TakeAlertKey() {
    const int f = Field(), k = KeyCode();
    if (f && f == list_) {
        if (k == key::ESC || k == key::SHIFT_TAB) return totalize();
        if (k == key::ENTER) return changeHighlighted();
    }
    // The walk is asked before the rule for the first field below, so a step declared for that
    // field decides what Esc and Up do there. Only -1 passes the key on.
    if (int rc = walkKey(f, k); rc >= 0) return rc;
    if (f && f == firstField_ && (k == key::ESC || k == key::UP)) {
        PostClose();
        return level::Notify;
    }
    return BrowseWindow::TakeAlertKey();
}

void DocumentWindow::walkHeader(std::vector<Step> steps) {
    walk_ = std::move(steps);
    // The keys alerted here must match those walkKey answers: one left out would never reach it.
    for (const Step& s : walk_) {
        ui::ControlRef c = window.ref(s.field);
        c.alert(key::ESC).alert(key::UP);
        if (s.shiftTab) c.alert(key::SHIFT_TAB);
        if (s.on) c.alert(key::DOWN);
        if (s.on && s.enter) c.alert(key::ENTER);
    }
}

int DocumentWindow::walkKey(int f, int k) {
    for (const Step& s : walk_) {
        if (!f || s.field != f) continue;
        const bool back = k == key::ESC || k == key::UP || (k == key::SHIFT_TAB && s.shiftTab);
        const bool on = s.on && (k == key::DOWN || (k == key::ENTER && s.enter));
        // A key the step does not use goes on to the other rules. With {5, 3, 7}, Esc on field 5
        // selects 3 and Down selects 7; with `on` 0, Down ends here.
        if (!back && !on) return -1;
        if (back && s.back == kCloses) {
            PostClose();
            return level::Notify;
        }
        if (back && !walksBackTo(s.back)) return level::Notify;
        if (on && walkedOn(f) != level::Benign) return level::Notify;
        Select(back ? s.back : s.on);
        return level::Notify;
    }
    return -1;
}

ui::BrowseClass& DocumentWindow::attachLines(int list) {
    list_ = list;
    browse_ = std::make_unique<ui::BrowseClass>(*this, list, DETMOVML.access(), &DETMOVML.relate());
    linesOrder_ = browse_->AddSortOrder(DET.KEYDET01);
    // The control is asked for through the hook and not fixed here, so the same list can follow
    // one document after another.
    browse_->AddRange(linesOrder_, [this] { return pendingControl(); });
    return *browse_;
}

int DocumentWindow::lineCommand(int request) {
    if (int rc = lineRefused(request)) return rc;
    if (request != ui::InsertRecord && lines_ == 0) return level::Notify;
    const auto& shown = window.control(list_);
    // Worked out before the form runs, since the form and the Reset after it may move the list.
    // With 8 rows shown, row 8 selected and the list at its bottom, the line is the last.
    const bool last = request == ui::ChangeRecord && addsAfterLastChange() &&
                      shown.selected >= int(shown.rows.size()) && lines().AtBottom();
    lineOpening();
    askDocumentLine(lines(), request, lineForm(), pendingControl());
    Reset(true);
    lineClosed();
    if (request == ui::InsertRecord) {
        // Esc is looked at before GLO:INSERTAR, so it ends the chain of new lines whatever that
        // flag holds.
        if (GLO.ESCAPAR == 1) return lines_ > 0 ? totalize() : escapedWithoutLines();
        nextDocumentLine(*this, lines(), insert_);
    } else if (last) {
        Post(ui::event::Accepted, insert_);
    } else if (request == ui::DeleteRecord) {
        GLO.INSERTAR = 0;
        // After a delete, coming back to the list must not open the line form by itself, even if
        // the list is now empty.
        opensLine_ = false;
    }
    return level::Notify;
}

int DocumentWindow::escapedWithoutLines() {
    Select(list_);
    return level::Notify;
}

int DocumentWindow::changeHighlighted() {
    if (highlightedLine(lines(), lines_)) return lineCommand(ui::ChangeRecord);
    return level::Notify;
}

int DocumentWindow::enterLines() {
    // The screen's values are brought into the fields first, so that headerRefused judges what the
    // user has just keyed.
    Update();
    if (int rc = headerRefused()) return rc;
    headerSettled();
    window.enable(insert_);
    if (opensLine_) {
        // Cleared before the event is posted, so the focus returning to the list after the form
        // does not open another one.
        opensLine_ = false;
        Post(ui::event::Accepted, insert_);
    }
    return level::Benign;
}

int DocumentWindow::totalize() {
    if (int rc = totalsRefused()) return rc;
    // The header as keyed: the totals window clears it when it stores.
    const HistoryValues header = ShownHistory();
    const bool stored = runTotals();
    totalsClosed();
    if (!stored) {
        Select(list_);
        return level::Notify;
    }
    SaveHistory(header);
    afterStore();
    GLO.CONTROL = "";  // stored: the next document must not touch its lines
    return nextDocument();
}

int DocumentWindow::leave(const std::string& question) {
    if (!ui::Confirm(question)) {
        Select(hasLines() ? list_ : firstField_);
        return level::Notify;
    }
    // PostClose still leads to Kill, where the default abandon calls dropPending a second time, by
    // then with GLO:CONTROL empty; an override must cope with that.
    dropPending();
    GLO.CONTROL = "";
    PostClose();
    return level::Notify;
}

std::string DocumentWindow::takeControl() {
    dropPending();
    // Cut to the width GLO:CONTROL holds, as every window's lines are keyed.
    decltype(GLO.CONTROL) control;
    control = GETNUMCONTROL();
    CPDOCUML.buffer().clear();
    return control.str();
}

// The assignment comes after takeControl has finished, so dropPending inside it still sees the old
// control in GLO:CONTROL.
void DocumentWindow::newControl() { GLO.CONTROL = takeControl(); }

bool DocumentWindow::chooseFrom(void (*list)()) {
    ui::GlobalRequest = ui::SelectRecord;
    list();
    return ui::GlobalResponse == ui::RequestCompleted;
}

bool DocumentWindow::readWarehouse(const std::string& code) {
    data::RecordFile& a = ALMACEN.file();
    a.buffer().clear();
    ALM.CODIGO = code;
    return !code.empty() && a.get(ALM.KEYALM01) == 0;
}

bool DocumentWindow::lookUpWarehouse(std::string& code, bool pick, void (*list)(), std::size_t width) {
    if (!pick && readWarehouse(std::string(rt::clip(code)))) return true;
    std::string chosen = code;
    if (!pickWarehouse(chosen, list)) return false;
    // `code` changes only when a choice was made. With the default width of 2, a chosen "015"
    // would be kept as "01".
    code = chosen.substr(0, width);
    return true;
}

bool DocumentWindow::pickWarehouse(std::string& code, void (*list)()) {
    ALM.CODIGO = code;
    if (!chooseFrom(list)) return false;
    code = ALM.CODIGO.get();
    return true;
}

bool DocumentWindow::lookUpCentre(CPDOCUML_Record& header, bool pick, void (*list)()) {
    if (!pick) {
        // An empty centre is accepted without a read; one not on file falls through to the list,
        // as if the user had asked for it.
        const std::string centre(rt::clip(header.CENTROCOSTO.get()));
        if (centre.empty()) return true;
        data::RecordFile& c = CENTROSCOSTOS.file();
        c.buffer().clear();
        CEN.CENTROCOSTO = centre;
        if (c.get(CEN.KEYCEN01) == 0) return true;
    } else {
        CEN.CENTROCOSTO = header.CENTROCOSTO.get();
    }
    if (!chooseFrom(list)) return false;
    header.CENTROCOSTO = CEN.CENTROCOSTO.get();
    return true;
}

bool DocumentWindow::lookUpCentre(bool pick, void (*list)()) { return lookUpCentre(CPD, pick, list); }

void DocumentWindow::costCentres() { CentrosCosto_Brw(); }

void DocumentWindow::pickCentre(CPDOCUML_Record& header, int then) {
    Update();
    // The answer is not looked at: the focus goes on to `then` whether a centre was chosen or the
    // list was left.
    lookUpCentre(header, true);
    Reset(true);
    Select(then);
}

void DocumentWindow::pickCentre(int then) { pickCentre(CPD, then); }

bool readLastDocument(int code) {
    data::RecordFile& u = TEMPULTDOCUMENTO.file();
    const bool opening = !u.isOpen();
    std::string control;
    if (!opening || u.openOrCreate() == 0) {
        u.buffer().clear();
        ULT.CODDOC = code;
        if (u.get(ULT.KEYULT01) == 0) control = rt::clip(ULT.CONTROL.get());
        if (opening) u.close();
    }
    // The header is cleared even when no note was found, so false never leaves the previous
    // document's values in CPD:. If the note names a document no longer on file, only its control
    // remains there.
    data::RecordFile& h = CPDOCUML.file();
    h.buffer().clear();
    CPD.CONTROL = control;
    return !control.empty() && h.get(CPD.KEYCPD01) == 0;
}

}  // namespace clinora::core
