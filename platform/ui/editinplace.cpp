/*
 * Edits a list row through window entries bound to the primary file's buffer, hidden until an edit
 * starts. A handler on the host window opens them by change, insert or double click, then steers
 * by the alerted keys. Leaving the last column stores the row, while giving up discards it and
 * refreshes the list. The flags editing_ and adding_ decide how an event is read and whether
 * storing inserts or updates.
 */
#include "platform/ui/editinplace.hpp"

#include "platform/ui/form.hpp"

namespace clinora::ui {

EditInPlace::EditInPlace(BrowseClass& browse, data::RelationManager* relations) : b_(&browse), rm_(relations) {
    // The handler captures this, so the object must stay at its address while the host forwards
    // events.
    browse.Host().AddHandler([this](int ev, int field, int k) { return TakeEvent(ev, field, k); });
}

int EditInPlace::AddColumn(int column, int field, std::string picture) {
    Window& w = b_->Host().window;
    data::Record& rec = b_->Primary().Buffer();
    ControlRef e = w.entry("?EIP:" + rec.def().fieldLabel(field), std::move(picture));
    e.use(bindField(rec, field)).hidden();
    // Alerted keys reach TakeEvent as AlertKey events, which is where moving between columns is
    // decided.
    for (int k : {key::TAB, key::ENTER, key::SHIFT_TAB, key::ESC, key::UP, key::DOWN}) e.alert(k);
    cols_.push_back(Col{column, field, e.id()});
    return e.id();
}

int EditInPlace::indexOf(int control) const {
    for (std::size_t i = 0; i < cols_.size(); ++i)
        if (cols_[i].control == control) return int(i);
    return -1;
}

void EditInPlace::Show(bool on) {
    Window& w = b_->Host().window;
    for (const auto& c : cols_) w.setVisible(c.control, on);
    editing_ = on;
    // Hiding also ends an add, so whoever needs adding_ must read it before calling Show(false).
    if (!on) adding_ = false;
}

bool EditInPlace::Edit() {
    // The whole record is read again because the row keeps only its listed values, while Store
    // writes the full buffer.
    if (cols_.empty() || !b_->UpdateBuffer(true)) return false;
    Window& w = b_->Host().window;
    Show(true);
    for (const auto& c : cols_) w.display(c.control);
    current_ = 0;
    b_->Host().Select(cols_.front().control);
    return true;
}

bool EditInPlace::Add() {
    if (cols_.empty()) return false;
    data::FileManager& fm = b_->Primary();
    // A failed prime returns before any flag or entry changes, so the list stays in its normal
    // state.
    if (fm.PrimeRecord() != data::Level::Benign) return false;
    adding_ = true;
    Window& w = b_->Host().window;
    for (const auto& c : cols_) w.setVisible(c.control, true);
    editing_ = true;
    for (const auto& c : cols_) w.display(c.control);
    current_ = 0;
    b_->Host().Select(cols_.front().control);
    return true;
}

bool EditInPlace::Store() {
    Window& w = b_->Host().window;
    data::FileManager& fm = b_->Primary();
    for (std::size_t i = 0; i < cols_.size(); ++i) {
        // The entry's text must reach the buffer before its field is validated; the first failure
        // takes the focus and nothing is written.
        w.update(cols_[i].control);
        if (fm.ValidateField(cols_[i].field) != data::Level::Benign) {
            current_ = int(i);
            b_->Host().Select(cols_[i].control);
            return false;
        }
    }
    // An insert goes straight to the file; only an update uses the relation manager, when one was
    // given.
    data::Level l = adding_ ? fm.Insert() : rm_ ? rm_->Update() : fm.Update();
    if (l != data::Level::Benign) {
        // A record changed elsewhere is on screen again as stored.
        for (const auto& c : cols_) w.display(c.control);
        // Both flags stay set, so the entries remain open and the next attempt is still an insert
        // or an update as before.
        return false;
    }
    Show(false);
    b_->ResetFromBuffer();
    return true;
}

void EditInPlace::Discard() {
    data::FileManager& fm = b_->Primary();
    // Runs before Show(false), which would clear adding_ and leave the held autoincrement record
    // uncancelled.
    if (adding_ && fm.AutoIncHeld()) fm.CancelAutoInc();
    Show(false);
    b_->Refresh();
    b_->Host().Select(b_->ListControl());
}

int EditInPlace::TakeEvent(int ev, int field, int k) {
    Window& w = b_->Host().window;
    if (!editing_) {
        // Field 0 is ruled out because an unset button is also 0 and would match.
        const bool start = ReplacesForm && ((ev == event::NewSelection && field == b_->ListControl() &&
                                             k == key::MOUSE_LEFT2 && !b_->Host().Selecting()) ||
                                            (ev == event::Accepted && field && field == b_->ChangeControl));
        if (start) {
            Edit();
            return level::Notify;
        }
        if (ReplacesForm && ev == event::Accepted && field && field == b_->InsertControl) {
            Add();
            return level::Notify;
        }
        return -1;
    }
    if (ev != event::AlertKey) return -1;
    const int i = indexOf(field);
    if (i < 0) return -1;
    current_ = i;
    switch (k) {
    case key::TAB:
    case key::ENTER:
        // With three columns, Tab at index 1 moves to index 2; at index 2 the test fails and the
        // row is stored.
        if (i + 1 < int(cols_.size())) {
            w.update(field);
            b_->Host().Select(cols_[std::size_t(i + 1)].control);
        } else if (adding_) {
            // A new row ends the edit once stored, highlighted in the list.
            if (Store()) b_->Host().Select(b_->ListControl());
        } else if (!NextRowAfterStore) {
            if (Store()) b_->Host().Select(b_->ListControl());
        } else if (Store()) {
            // The next row opens for editing; the last row ends the edit.
            const auto stored = b_->SelectedPosition();
            b_->SelectRow(b_->Selected() + 1);
            // An unchanged position means the highlight did not move, so editing ends in the list.
            if (b_->SelectedPosition() != stored)
                Edit();
            else
                b_->Host().Select(b_->ListControl());
        }
        return level::Notify;
    case key::SHIFT_TAB:
    case key::ESC:
        // From index 2 this steps back to 1; index 0, or BackGivesUpRow, drops the edit.
        if (i > 0 && !BackGivesUpRow)
            b_->Host().Select(cols_[std::size_t(i - 1)].control);
        else
            Discard();
        return level::Notify;
    case key::UP:
    case key::DOWN: {
        // Up and Down give up unsaved typing, then move the highlight without opening the new row.
        Discard();
        b_->SelectRow(b_->Selected() + (k == key::DOWN ? 1 : -1));
        return level::Notify;
    }
    default: return -1;
    }
}

}  // namespace clinora::ui
