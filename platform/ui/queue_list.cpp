/*
 * Keeps a window's list control in step with a vector of rows the caller owns, and lets the user
 * insert, change, delete and view them. The variables bound by AddField act as the buffer of one
 * row: UpdateBuffer copies the current row into them and SetQueueRecord copies them back. current_
 * counts from 1 and is 0 for an empty list. Ask calls AskProcedure or, with UseEIP and cells,
 * works in the list itself: Edit opens the cells, TakeEditEvent guides them, Complete settles the
 * row and EndEdit closes.
 */
#include "platform/ui/queue_list.hpp"

#include <algorithm>

#include "platform/ui/events.hpp"
#include "platform/ui/keys.hpp"
#include "platform/ui/message.hpp"
#include "platform/ui/render.hpp"

namespace clinora::ui {

QueueList::QueueList(Window& window, int listControl, std::vector<Row>& rows)
    : w_(&window), list_(listControl), rows_(&rows) {
    auto ref = w_->ref(list_);
    for (int k : {key::MOUSE_LEFT2, key::CTRL + key::ENTER, key::INSERT, key::DEL, key::SHIFT + key::ENTER})
        ref.alert(k);
}

void QueueList::AddField(std::string& variable, int column) { fields_.push_back({&variable, column}); }

// A row too short for a bound column grows to reach it, and columns without a field keep their
// text. Columns count from 1, so column 3 is written at index 2.
void QueueList::SetQueueRecord(Row& row) const {
    for (const auto& [var, col] : fields_) {
        if (int(row.size()) < col) row.resize(std::size_t(col));
        row[std::size_t(col - 1)] = *var;
    }
}

void QueueList::UpdateBuffer() {
    if (current_ >= 1 && current_ <= Records()) {
        const Row& r = (*rows_)[std::size_t(current_ - 1)];
        for (const auto& [var, col] : fields_) *var = col <= int(r.size()) ? r[std::size_t(col - 1)] : std::string();
    } else {
        for (const auto& f : fields_) f.first->clear();
    }
}

void QueueList::SetCurrent(int row) {
    // With 5 rows, 9 becomes 5 and -2 becomes 1; an empty list gives 0.
    current_ = Records() ? std::clamp(row, 1, Records()) : 0;
    UpdateBuffer();
    UpdateWindow();
}

void QueueList::UpdateWindow() {
    const bool any = Records() > 0;
    // These three need a row to act on; the insert button is left alone, as an empty list can
    // still take a row.
    for (int b : {ChangeControl, DeleteControl, ViewControl})
        if (b) w_->setEnabled(b, any);
    w_->setRows(list_, *rows_);
    w_->setSelected(list_, current_);
}

void QueueList::ResetQueue() {
    rows_->clear();
    if (Fetch) {
        BusyWhile busy;  // every row the hook gives, before the first shows
        for (;;) {
            // Cleared for each fetch, so a value the hook leaves unset does not carry over from
            // the row before.
            for (const auto& f : fields_) f.first->clear();
            const int rc = Fetch();
            // 5 skips a row and goes on, 0 adds one, and any other code ends the load.
            if (rc == 5) continue;
            if (rc != 0) break;
            if (PrimeRecord && !PrimeRecord()) break;
            Row r;
            SetQueueRecord(r);
            rows_->push_back(std::move(r));
        }
    }
    current_ = Records() ? 1 : 0;
    UpdateBuffer();
    UpdateWindow();
}

int QueueList::Ask(int request) {
    if (UseEIP && !cells_.empty()) {
        // The edit has only been opened here, so 0 means no outcome yet; it comes later through
        // EditEnded.
        if (request == InsertRecord || request == ChangeRecord) return Edit(request) ? 0 : RequestCancelled;
        if (request == DeleteRecord) {
            const bool done = DeleteInPlace();
            w_->select(list_);
            return done ? RequestCompleted : RequestCancelled;
        }
    }
    if (request == InsertRecord) {
        for (const auto& f : fields_) f.first->clear();
        if (PrimeRecord && !PrimeRecord()) return RequestCancelled;
    } else {
        if (!Records()) return RequestCancelled;
        UpdateBuffer();
    }
    const int response = AskProcedure ? AskProcedure(request) : RequestCancelled;
    if (response == RequestCompleted) {
        if (request == InsertRecord) {
            Row r;
            SetQueueRecord(r);
            // Insert position from 1: with row 3 of 5 current, the new row becomes row 3 when
            // InsertBefore is set and row 4 otherwise; in an empty list it is row 1.
            int at = Records() ? std::clamp(current_, 1, Records()) : 1;
            if (!InsertBefore && Records()) ++at;
            rows_->insert(rows_->begin() + (at - 1), std::move(r));
            current_ = at;
        } else if (request == ChangeRecord) {
            SetQueueRecord((*rows_)[std::size_t(current_ - 1)]);
        } else if (request == DeleteRecord) {
            rows_->erase(rows_->begin() + (current_ - 1));
            // Deleting the last of 5 rows makes row 4 current, and deleting the only row leaves 0.
            current_ = std::min(current_, Records());
        }
    }
    // Reloading from the row also drops whatever a cancelled procedure left in the variables.
    UpdateBuffer();
    UpdateWindow();
    w_->select(list_);
    return response;
}

bool QueueList::Press(int button) {
    if (!button || !w_->has(button) || !w_->control(button).enabled) return false;
    // Posting the event sends a key down the same road as a click on the button, instead of
    // calling Ask from here.
    w_->post(event::Accepted, button);
    return true;
}

void QueueList::ScrollOne(bool down) { SetCurrent(current_ + (down ? 1 : -1)); }
void QueueList::ScrollPage(bool down) { SetCurrent(current_ + (down ? pageRows_ : -pageRows_)); }
void QueueList::ScrollEnd(bool bottom) { SetCurrent(bottom ? Records() : 1); }

void QueueList::TakeThumb(int percent) {
    if (percent <= 1) return ScrollEnd(false);
    if (percent >= 100) return ScrollEnd(true);
    // Half way through 40 rows is row 20; with 3 rows, 20 percent works out as 0 and is raised to
    // 1.
    SetCurrent(std::max(1, Records() * percent / 100));
}

int QueueList::TakeEvent(int ev, int field, int keyCode) {
    if (Editing()) return TakeEditEvent(ev, field, keyCode);
    if (CellIndex(field) >= 0) return level::Benign;  // what a cell left behind after its edit
    // Without a button of its own, a request is edited in place.
    const bool inPlace = UseEIP && !cells_.empty();
    if (field == list_) {
        if (ev == event::NewSelection) {
            current_ = w_->control(list_).selected;
            UpdateBuffer();
            if (keyCode == key::MOUSE_LEFT2 && Records()) {
                // A change button that exists but is disabled blocks the edit; editing in place
                // starts only where there is no such button.
                if (!Press(ChangeControl) && inPlace && !ChangeControl) Edit(ChangeRecord);
            }
            return level::Benign;
        }
        if (ev != event::AlertKey) return -1;
        switch (keyCode) {
        case key::MOUSE_LEFT2:
        case key::CTRL + key::ENTER:
            if (inPlace && !ChangeControl && Records()) return Edit(ChangeRecord), level::Notify;
            return Records() && Press(ChangeControl) ? level::Notify : level::Benign;
        case key::INSERT:
            if (inPlace && !InsertControl) return Edit(InsertRecord), level::Notify;
            return Press(InsertControl) ? level::Notify : level::Benign;
        case key::DEL:
            if (inPlace && !DeleteControl && Records()) return Ask(DeleteRecord), level::Notify;
            return Records() && Press(DeleteControl) ? level::Notify : level::Benign;
        case key::SHIFT + key::ENTER: return Records() && Press(ViewControl) ? level::Notify : level::Benign;
        case key::UP: ScrollOne(false); return level::Notify;
        case key::DOWN: ScrollOne(true); return level::Notify;
        case key::PGUP: ScrollPage(false); return level::Notify;
        case key::PGDN: ScrollPage(true); return level::Notify;
        default: return -1;
        }
    }
    // A button id of 0 means no button, so field 0 is turned away before it could match one.
    if (ev != event::Accepted || !field) return -1;
    if (field == InsertControl) return Ask(InsertRecord), level::Benign;
    if (field == ChangeControl) return Ask(ChangeRecord), level::Benign;
    if (field == DeleteControl) return Ask(DeleteRecord), level::Benign;
    if (field == ViewControl) return Ask(ViewRecord), level::Benign;
    return -1;
}

// --- edit in place -------------------------------------------------------------

int QueueList::NewCell(int column, bool drop, std::string picture, std::vector<std::string> items) {
    const ControlState& l = w_->control(list_);
    const std::string name = "?EIP:" + (l.name.size() > 1 ? l.name.substr(1) : l.name) + ":" + std::to_string(column);
    Cell c;
    c.column = column;
    c.drop = drop;
    // On the heap, so that the address bound to the control stays valid when cells_ grows or
    // shifts its elements.
    c.value = std::make_unique<std::string>();
    ControlRef r = drop ? w_->dropList(name, l.parent) : w_->entry(name, std::move(picture), l.parent);
    if (drop) r.items(std::move(items));
    r.use(*c.value).hidden();
    r.state().overList = list_;
    r.state().overColumn = column;
    // A drop list keeps Up and Down for its own choices.
    for (int k : {key::TAB, key::SHIFT_TAB, key::ENTER, key::ESC}) r.alert(k);
    if (!drop)
        for (int k : {key::UP, key::DOWN}) r.alert(k);
    c.control = r.id();
    // Cells stay sorted by column whatever order they are added in, because Tab moves by index:
    // adding 2 to cells at 1 and 4 puts it between them.
    auto at = std::find_if(cells_.begin(), cells_.end(), [&](const Cell& x) { return x.column > column; });
    cells_.insert(at, std::move(c));
    return r.id();
}

int QueueList::AddCell(int column, std::string picture) { return NewCell(column, false, std::move(picture), {}); }

int QueueList::AddCell(int column, std::vector<std::string> items) {
    return NewCell(column, true, {}, std::move(items));
}

int QueueList::CellIndex(int control) const {
    if (!control) return -1;
    for (std::size_t i = 0; i < cells_.size(); ++i)
        if (cells_[i].control == control) return int(i);
    return -1;
}

int QueueList::EditColumn() const { return Editing() ? cells_[std::size_t(cell_)].column : 0; }

void QueueList::FocusCell(int index) {
    cell_ = std::clamp(index, 0, int(cells_.size()) - 1);
    w_->select(cells_[std::size_t(cell_)].control);
}

bool QueueList::Edit(int request, int column) {
    if (cells_.empty() || Editing()) return false;
    int width = 0;
    for (const auto& f : fields_) width = std::max(width, f.second);
    if (request == InsertRecord) {
        for (const auto& f : fields_) f.first->clear();
        if (PrimeRecord && !PrimeRecord()) return false;
        Row r;
        SetQueueRecord(r);
        // A new row that PrimeRecord gave some value counts as worth saving even if no cell is
        // then changed.
        primed_ = std::any_of(r.begin(), r.end(), [](const std::string& v) { return !v.empty(); });
        int at = 1;
        if (Records()) {
            const int cur = InsertAtEnd ? Records() : std::clamp(current_, 1, Records());
            at = InsertBefore && !InsertAtEnd ? cur : cur + 1;
        }
        // The new row joins the list at once, so the cells have a row to lie over; Complete takes
        // it out again if it is not saved.
        rows_->insert(rows_->begin() + (at - 1), r);
        current_ = at;
        before_ = r;
    } else if (request == ChangeRecord) {
        if (!Records()) return false;
        current_ = std::clamp(current_, 1, Records());
        before_ = (*rows_)[std::size_t(current_ - 1)];
        primed_ = false;
    } else {
        return false;
    }
    if (int(before_.size()) < width) before_.resize(std::size_t(width));
    editRequest_ = request;
    UpdateBuffer();
    UpdateWindow();
    int start = 0;
    for (std::size_t i = 0; i < cells_.size(); ++i) {
        Cell& c = cells_[i];
        *c.value = c.column <= int(before_.size()) ? before_[std::size_t(c.column - 1)] : std::string();
        w_->display(c.control);
        w_->setVisible(c.control, true);
        // The last cell at or before the wanted column takes the focus: with cells at 1, 3 and 5,
        // column 4 starts on 3.
        if (column && c.column <= column) start = int(i);
    }
    FocusCell(start);
    return true;
}

bool QueueList::TakeCells() {
    for (std::size_t i = 0; i < cells_.size(); ++i)
        if (!w_->updateOrRefuse(cells_[i].control)) {
            FocusCell(int(i));
            return false;
        }
    return true;
}

// True means the edit has ended, saved or not; false means the cells are still open.
bool QueueList::Complete(RowAction action) {
    removed_ = 0;
    if (!TakeCells()) return false;
    Row edited = before_;
    for (const auto& c : cells_)
        if (c.column <= int(edited.size())) edited[std::size_t(c.column - 1)] = *c.value;
    // No is the starting point, so an unchanged row ends as cancelled without a question, even
    // with Save.
    unsigned decision = rt::BUTTON_NO;
    if (edited != before_ || primed_) {
        if (action == RowAction::Save)
            decision = rt::BUTTON_YES;
        else if (action == RowAction::Ask)
            decision =
                ui::Message("Do you want to save the changes to this record?", "Update Cancelled", rt::Icon::Question,
                            rt::BUTTON_YES | rt::BUTTON_NO | rt::BUTTON_CANCEL, rt::BUTTON_NO);
    }
    if (decision == rt::BUTTON_CANCEL) {
        FocusCell(cell_);
        return false;
    }
    if (decision != rt::BUTTON_YES) {
        if (editRequest_ == InsertRecord) {
            rows_->erase(rows_->begin() + (current_ - 1));
            removed_ = current_;
            // After an insert below row 3 the new row was 4, so dropping it steps back to 3.
            // Inserted before row 3, the old row has moved back to 3 and the number stands.
            if (!InsertBefore || InsertAtEnd) --current_;
            current_ = Records() ? std::clamp(current_, 1, Records()) : 0;
        }
        EndEdit(RequestCancelled);
        return true;
    }
    // The variables take the edited values first so that CheckRow can read them there. If it
    // objects, the row in the list is still untouched and the edit goes on.
    for (const auto& [var, col] : fields_) *var = col <= int(edited.size()) ? edited[std::size_t(col - 1)] : "";
    if (CheckRow) {
        if (const std::string why = CheckRow(editRequest_); !why.empty()) {
            ui::Message(why, TITLE_WARNING, rt::Icon::Exclamation);
            FocusCell(cell_);
            return false;
        }
    }
    // Copied from the variables, so a correction CheckRow makes to them is stored too. A cell's
    // value reaches the row only if its column has a bound field.
    SetQueueRecord((*rows_)[std::size_t(current_ - 1)]);
    EndEdit(RequestCompleted);
    return true;
}

void QueueList::EndEdit(int response) {
    for (const auto& c : cells_) w_->setVisible(c.control, false);
    // Kept because editRequest_ is cleared before the hook, which is called last, with the buffer
    // and window settled.
    const int request = editRequest_;
    editRequest_ = 0;
    UpdateBuffer();
    UpdateWindow();
    if (focusToList_) w_->select(list_);
    if (EditEnded) EditEnded(request, response);
}

bool QueueList::DeleteInPlace() {
    if (!Records() || DeleteAction == DeleteMode::Refuse) return false;
    current_ = std::clamp(current_, 1, Records());
    if (DeleteAction == DeleteMode::Ask && !Confirm("¿Está seguro de que desea eliminar el registro resaltado?"))
        return false;
    rows_->erase(rows_->begin() + (current_ - 1));
    current_ = std::min(current_, Records());
    UpdateBuffer();
    UpdateWindow();
    return true;
}

int QueueList::TakeEditEvent(int ev, int field, int keyCode) {
    const int i = CellIndex(field);
    if (i >= 0) {
        if (ev == event::Selected) cell_ = i;
        if (ev != event::AlertKey) return level::Benign;  // the cells' own events stay here
        cell_ = i;
        switch (keyCode) {
        case key::TAB:
            // A refused value stops the move; Tab past the last cell completes the row as
            // TabAction says.
            if (!w_->updateOrRefuse(field)) return level::Notify;
            if (i + 1 < int(cells_.size()))
                FocusCell(i + 1);
            else
                Complete(TabAction);
            return level::Notify;
        case key::SHIFT_TAB:
            w_->update(field);
            FocusCell(std::max(i - 1, 0));
            return level::Notify;
        case key::ENTER: Complete(EnterAction); return level::Notify;
        case key::ESC: Complete(RowAction::Discard); return level::Notify;
        case key::UP:
        case key::DOWN: {
            // Noted first so the edit of the next row opens in the same column.
            const int column = cells_[std::size_t(i)].column;
            if (!Complete(ArrowAction)) return level::Notify;
            // current_ is read after Complete, which may have moved it by dropping a new row. Past
            // either end there is no next row and the edit just stays ended.
            const int next = current_ + (keyCode == key::DOWN ? 1 : -1);
            if (next >= 1 && next <= Records()) {
                current_ = next;
                Edit(ChangeRecord, column);
            }
            return level::Notify;
        }
        default: return level::Notify;
        }
    }
    if (field == list_ && ev == event::NewSelection) {
        // Read before the selection is put back on the edited row, which has to stay marked while
        // Complete may still refuse or ask.
        int chosen = w_->control(list_).selected;
        if (chosen == current_) {
            FocusCell(cell_);
            return level::Notify;
        }
        w_->setSelected(list_, current_);
        // If new row 4 is given up, a click on row 6 now means row 5, while a click on row 2 is
        // unaffected.
        if (!Complete(FocusLossAction)) return level::Notify;
        // A new row given up is out of the list: the rows below it moved up.
        if (removed_ && chosen > removed_) --chosen;
        SetCurrent(chosen);
        return level::Notify;
    }
    if (ev == event::Selected && field && field != list_ && w_->has(field)) {
        // The focus stays where the user took it, and a button clicked is still pressed.
        focusToList_ = false;
        // A refusal or a Cancel leaves the edit open, and Complete then returns the focus to a
        // cell.
        const bool ended = Complete(FocusLossAction);
        focusToList_ = true;
        return ended ? level::Benign : level::Notify;
    }
    if (ev == event::AlertKey && field == list_) return level::Notify;  // the list's keys wait for the edit to end
    return -1;
}

}  // namespace clinora::ui
