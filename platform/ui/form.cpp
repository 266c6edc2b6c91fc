/*
 * Runs a form that inserts, changes, deletes or views one record through the file's buffer. Init
 * checks the request, primes a new record and takes a snapshot of the buffer; Ask notes the values
 * on screen; TakeCompleted validates and writes. Two ideas of "changed" are kept apart: Changed
 * compares the buffer with its snapshot to decide whether to write, while Typed compares the
 * controls with the noted values to decide whether to ask before leaving. Both snapshots must be
 * renewed whenever another record or version is shown.
 */
#include "platform/ui/form.hpp"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "platform/data/errorclass.hpp"
#include "platform/data/file_errors.hpp"
#include "platform/rt/fields.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/message.hpp"
#include "platform/ui/picklist.hpp"

namespace clinora::ui {

namespace {

// Why a value would not be stored whole in the field ("" : it fits).
std::string fieldRefusal(const data::FieldDef& f, const std::string& plain) {
    using rt::FieldType;
    // A fraction above the upper limit is let through: for 0 to 255, 255.5 passes and 256 is
    // refused. Below the lower limit nothing is, so -0.5 is refused.
    auto range = [&](long long lo, long long hi) -> std::string {
        const rt::Decimal v = rt::Value(plain).toDecimal();
        if (v < rt::Decimal(lo) || v > rt::Decimal(hi) + rt::Decimal::parse("0.999999"))
            return "debe estar entre " + std::to_string(lo) + " y " + std::to_string(hi);
        return {};
    };
    switch (f.type) {
    case FieldType::Byte: return range(0, 255);
    case FieldType::Short: return range(-32768, 32767);
    case FieldType::UShort: return range(0, 65535);
    case FieldType::Long: return range(INT32_MIN, INT32_MAX);
    case FieldType::ULong: return range(0, UINT32_MAX);
    case FieldType::Decimal: {
        bool overflow = false;
        rt::toDecimal(rt::Value(plain), f.size, f.places, &overflow);
        if (!overflow) return {};
        // The limit is spelled out for the message: size 7 with 2 places gives 99999.99.
        std::string largest(std::size_t(std::max(1, f.size - f.places)), '9');
        if (f.places > 0) largest += "." + std::string(std::size_t(f.places), '9');
        return "es demasiado grande (máximo " + largest + ")";
    }
    case FieldType::CString:
    case FieldType::String: {
        // A CString keeps one place for its terminator, so size 21 has room for 20. The length is
        // counted in characters, not bytes, and trailing blanks do not count.
        const int room = f.type == FieldType::CString ? f.size - 1 : f.size;
        std::string t = plain;
        while (!t.empty() && t.back() == ' ') t.pop_back();
        if (room > 0 && rt::utf8Length(t) > std::size_t(room))
            return "tiene más de " + std::to_string(room) + " caracteres";
        return {};
    }
    default: return {};
    }
}

}  // namespace

// The binding keeps a reference to the record, which must outlive it. Fields count from 1, hence
// the field - 1 in the lookups.
std::unique_ptr<Binding> bindField(data::Record& rec, int field) {
    return bindChecked(
        [&rec, field] {
            std::string t = rec.text(field);
            // A fixed-length string is stored padded with blanks: they are no
            // text, and a key typed after them would not fit.
            if (rec.def().fields.at(std::size_t(field - 1)).type == rt::FieldType::String)
                while (!t.empty() && t.back() == ' ') t.pop_back();
            return t;
        },
        [&rec, field](const std::string& v) {
            std::string why = fieldRefusal(rec.def().fields.at(std::size_t(field - 1)), v);
            // A refused value never reaches the buffer, which keeps what it had; the reason is
            // handed back instead.
            if (why.empty()) rec.setText(field, v);
            return why;
        });
}

namespace {

// Shows the accepted record while posting is true and the live one otherwise; typed values go to
// the live record in both cases. The flag and both records are held by reference, so they must
// outlive the binding, and a change of the flag is seen at the next display.
class HeaderBinding final : public Binding {
public:
    HeaderBinding(data::Record& rec, int field, const data::Record& accepted, const bool& posting)
        : live_(bindField(rec, field)), field_(field), accepted_(accepted), posting_(posting) {}
    std::string display(const std::string& picture) const override {
        if (!posting_) return live_->display(picture);
        return pictureCodec().format(accepted_.text(field_), picture);
    }
    bool update(const std::string& text, const std::string& picture) override { return live_->update(text, picture); }
    std::string refusal() const override { return live_->refusal(); }

private:
    std::unique_ptr<Binding> live_;
    int field_;
    const data::Record& accepted_;
    const bool& posting_;
};

}  // namespace

std::unique_ptr<Binding> bindField(data::Record& rec, int field, const data::Record& accepted, const bool& posting) {
    return std::make_unique<HeaderBinding>(rec, field, accepted, posting);
}

// Without a relation manager, updates and deletes go straight to the file manager.
FormWindow::FormWindow(std::string procedure, data::FileManager& file, data::RelationManager* relations)
    : BrowseWindow(std::move(procedure)), fm_(&file), rm_(relations) {}

// The order of these calls matters: FirstField and the validation in TakeCompleted go through the
// fields in the order they were bound.
void FormWindow::BindField(int control, int field, bool history) {
    fields_.emplace_back(control, field);
    if (history) RegisterHistory(control);
}

// Holds the text of each field followed by the memo, one entry more than there are fields; Changed
// relies on that layout.
void FormWindow::Snapshot() {
    const data::Record& b = fm_->Buffer();
    original_.clear();
    for (int f = 1; f <= b.fieldCount(); ++f) original_.push_back(b.text(f));
    original_.push_back(b.memo());
}

// What the user may change: the controls that take typing or a choice.
void FormWindow::SnapshotShown() {
    // The controls are refreshed first, so that the values noted are the record's current ones.
    window.display();
    shown_.clear();
    for (const auto& c : window.state().controls) {
        const bool data = takesTyping(c.type) || c.type == ControlType::Check || c.type == ControlType::Option ||
                          c.type == ControlType::DropList;
        if (data && window.bound(c.id)) shown_.emplace_back(c.id, c.value);
    }
    // Edits and picks made so far belong to the state just noted, so Typed starts again from
    // false.
    window.forgetEdits();
    picked_ = false;
}

// A control counts when it was edited and its value now differs, so text typed and then put back
// does not. A completed pick counts whatever the controls show.
bool FormWindow::Typed() const {
    return picked_ || std::any_of(shown_.begin(), shown_.end(), [&](const auto& s) {
               return window.edited(s.first) && window.value(s.first) != s.second;
           });
}

bool FormWindow::Changed() const {
    const data::Record& b = fm_->Buffer();
    // Without a snapshot of this record's shape nothing can be compared, and the record is taken
    // as changed.
    if (original_.size() != std::size_t(b.fieldCount()) + 1) return true;
    for (int f = 1; f <= b.fieldCount(); ++f)
        if (b.text(f) != original_[std::size_t(f - 1)]) return true;
    return b.memo() != original_.back();
}

void FormWindow::PrimeRecord() {
    fm_->PrimeRecord();
    // Comes second, so that PrimeFields works on a buffer that is already primed.
    PrimeFields();
}

void FormWindow::DisableEntries() {
    for (const auto& c : window.state().controls) {
        switch (c.type) {
        case ControlType::Entry:
        case ControlType::Text:
        case ControlType::Check:
        case ControlType::Option:
        case ControlType::Radio:
        case ControlType::DropList:
        case ControlType::DropCombo:
        case ControlType::Spin: window.disable(c.id); break;
        case ControlType::Button:
            // These three stay enabled so that a viewed or deleted record can still be confirmed
            // or left.
            if (c.id != OkControl && c.id != CancelControl && c.id != CloseControl) window.disable(c.id);
            break;
        default: break;
        }
    }
}

// Gives 0 when no bound control can take the focus.
int FormWindow::FirstField() const {
    for (const auto& [control, field] : fields_)
        if (window.focusable(control)) return control;
    return 0;
}

int FormWindow::Lookup(const std::function<int()>& pickList) {
    // A record being viewed must not change, so the pick list is not opened at all.
    if (Request == ViewRecord) return RequestCancelled;
    int r = Pick(pickList);
    // A pick can fill fields without an edit in their controls, so it is noted apart for Typed.
    if (r == RequestCompleted) picked_ = true;
    // The pick list cleared the aliases of the thread; the form's come back.
    SetFormAliases();
    return r;
}

void FormWindow::SetFormAliases() {
    if (ArrowsAsTab) {
        setKeyAlias(key::DOWN, key::TAB);
        setKeyAlias(key::UP, key::SHIFT_TAB);
    }
    if (EscAsShiftTab) setKeyAlias(key::ESC, key::SHIFT_TAB);
}

int FormWindow::Init() {
    const int request = GlobalRequest;
    const bool allowed = (request == InsertRecord && InsertAllowed) || (request == ChangeRecord && ChangeAllowed) ||
                         (request == DeleteRecord && DeleteAllowed) || request == ViewRecord;
    if (!allowed) {
        // The refusal comes before BrowseWindow::Init, so the globals are cleared and Request is
        // set here. A value that is none of the four requests also ends as Fatal, but without
        // RefuseRequest.
        GlobalRequest = 0;
        GlobalResponse = 0;
        Request = request;
        if (request == InsertRecord || request == ChangeRecord || request == DeleteRecord) RefuseRequest(request);
        return level::Fatal;
    }
    if (request == InsertRecord) {
        PrimeRecord();
    }
    // Taken after priming, so the values a new record starts with do not count as changes.
    Snapshot();
    int rc = BrowseWindow::Init();
    if (rc != level::Benign) return rc;
    SetFormAliases();
    if (Request == ViewRecord || Request == DeleteRecord) DisableEntries();
    Reset(true);
    return rc;
}

int FormWindow::Ask() {
    // Taken just before the base class starts asking, so what Init put on the controls does not
    // count as typed.
    SnapshotShown();
    return BrowseWindow::Ask();
}

int FormWindow::Kill() {
    // Gives up the number held for a record that was not saved. With RepeatInsert a fresh record
    // is primed after each save, so this can be due even after successful inserts.
    if (Request == InsertRecord && fm_->AutoIncHeld()) fm_->CancelAutoInc();
    // Leaving a repeated insertion after saving is a completed request.
    if (saves_ > 0) Response = RequestCompleted;
    return BrowseWindow::Kill();
}

// True means the form may be left. The question appears only if something was typed, and a Benign
// answer means the user agrees to lose it. Views and deletes never ask.
bool FormWindow::MayDropChanges() {
    if (!AskOnCancel || (Request != InsertRecord && Request != ChangeRecord)) return true;
    window.display();
    return !Typed() || fm_->Errors().Throw(data::Msg::ConfirmCancel) == data::Level::Benign;
}

int FormWindow::TakeCloseEvent() {
    // A close the form asked for itself (after a save or a cancel) goes on.
    if (Event() == event::CloseWindow && Response == 0 && !MayDropChanges()) return level::Notify;
    return BrowseWindow::TakeCloseEvent();
}

int FormWindow::TakeAccepted() {
    // "Salir" leaves as "Cancelar" does: typed data goes only after asking.
    const bool leaving = (CancelControl && Field() == CancelControl) || (CloseControl && Field() == CloseControl);
    if (leaving && !MayDropChanges()) return level::Notify;
    // Skipped while all controls are being accepted, because TakeCompleted validates each bound
    // field itself afterwards.
    if (Request != ViewRecord && Request != DeleteRecord && !AcceptingAll())
        for (const auto& [control, field] : fields_)
            if (control == Field() && fm_->ValidateField(field) != data::Level::Benign) {
                Select(control);
                return level::Notify;
            }
    return BrowseWindow::TakeAccepted();
}

int FormWindow::TakeCompleted() {
    switch (Request) {
    case ViewRecord: SetResponse(RequestCompleted); return level::Benign;
    case DeleteRecord: {
        // Starts as Cancel, so a "no" to the question below sets no response and the form stays
        // open.
        data::Level l = data::Level::Cancel;
        if (rm_)
            l = rm_->Delete(true);
        else if (Confirm("¿Está seguro de que desea eliminar el registro?"))
            l = fm_->Delete();
        if (l == data::Level::Benign) SetResponse(RequestCompleted);
        return level::Benign;
    }
    default: break;
    }
    // Runs before the other checks, so that they see what is still in the controls. Each check
    // that fails returns Notify before anything is written.
    if (!AcceptAll()) return level::Notify;
    if (int missing = window.incomplete()) {
        beep();
        Select(missing);
        return level::Notify;
    }
    for (const auto& [control, field] : fields_)
        if (fm_->ValidateField(field) != data::Level::Benign) {
            Select(control);
            return level::Notify;
        }
    if (Request == ChangeRecord) {
        // Nothing is written for an unchanged record, yet the request counts as completed; saves_
        // and the history stay as they were.
        if (!Changed()) {
            SetResponse(RequestCompleted);
            return level::Benign;
        }
        data::Level l = rm_ ? rm_->Update() : fm_->Update();
        if (l != data::Level::Benign) {
            // The new snapshots make the other station's version the base: the next comparison is
            // made against it, and leaving right away asks nothing.
            if (fm_->File().errorCode() == data::ERR_CHANGED) {
                // The other station's record is on screen now.
                Snapshot();
                Reset(true);
                SnapshotShown();
            }
            return level::Notify;
        }
        SaveHistory();
        // Kill reads this count, so the form reports a completed request even if a later repeated
        // insertion is cancelled.
        ++saves_;
        SetResponse(RequestCompleted);
        return level::Benign;
    }
    // Only an insertion gets this far, since Init admits four requests and the other three have
    // returned above.
    if (fm_->Insert() != data::Level::Benign) return level::Notify;
    SaveHistory();
    ++saves_;
    if (!RepeatInsert) {
        SetResponse(RequestCompleted);
        return level::Benign;
    }
    // Repeats the preparation of Init and Ask for the next record. The order matters: priming
    // before Snapshot, and Reset before the shown values are noted; otherwise the starting values
    // would count as changes.
    PrimeRecord();
    Snapshot();
    Reset(true);
    SnapshotShown();
    if (int f = FirstField()) Select(f);
    // No response is set, so the form stays open for the next record.
    return level::Notify;
}

}  // namespace clinora::ui
