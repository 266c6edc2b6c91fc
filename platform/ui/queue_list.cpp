#include "platform/ui/queue_list.hpp"

#include <algorithm>

#include "platform/ui/events.hpp"
#include "platform/ui/keys.hpp"

namespace clinora::ui {

QueueList::QueueList(Window& window, int listControl, std::vector<Row>& rows)
    : w_(&window), list_(listControl), rows_(&rows) {
    auto ref = w_->ref(list_);
    for (int k : {key::MOUSE_LEFT2, key::CTRL + key::ENTER, key::INSERT, key::DEL, key::SHIFT + key::ENTER})
        ref.alert(k);
}

void QueueList::AddField(std::string& variable, int column) { fields_.push_back({&variable, column}); }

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
    current_ = Records() ? std::clamp(row, 1, Records()) : 0;
    UpdateBuffer();
    UpdateWindow();
}

void QueueList::UpdateWindow() {
    const bool any = Records() > 0;
    for (int b : {ChangeControl, DeleteControl, ViewControl})
        if (b) w_->setEnabled(b, any);
    w_->setRows(list_, *rows_);
    w_->setSelected(list_, current_);
}

void QueueList::ResetQueue() {
    rows_->clear();
    if (Fetch) {
        for (;;) {
            for (const auto& f : fields_) f.first->clear();
            const int rc = Fetch();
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
            int at = Records() ? std::clamp(current_, 1, Records()) : 1;
            if (!InsertBefore && Records()) ++at;
            rows_->insert(rows_->begin() + (at - 1), std::move(r));
            current_ = at;
        } else if (request == ChangeRecord) {
            SetQueueRecord((*rows_)[std::size_t(current_ - 1)]);
        } else if (request == DeleteRecord) {
            rows_->erase(rows_->begin() + (current_ - 1));
            current_ = std::min(current_, Records());
        }
    }
    UpdateBuffer();
    UpdateWindow();
    w_->select(list_);
    return response;
}

bool QueueList::Press(int button) {
    if (!button || !w_->has(button) || !w_->control(button).enabled) return false;
    w_->post(event::Accepted, button);
    return true;
}

void QueueList::ScrollOne(bool down) { SetCurrent(current_ + (down ? 1 : -1)); }
void QueueList::ScrollPage(bool down) { SetCurrent(current_ + (down ? pageRows_ : -pageRows_)); }
void QueueList::ScrollEnd(bool bottom) { SetCurrent(bottom ? Records() : 1); }

void QueueList::TakeThumb(int percent) {
    if (percent <= 1) return ScrollEnd(false);
    if (percent >= 100) return ScrollEnd(true);
    SetCurrent(std::max(1, Records() * percent / 100));
}

int QueueList::TakeEvent(int ev, int field, int keyCode) {
    if (field == list_) {
        if (ev == event::NewSelection) {
            current_ = w_->control(list_).selected;
            UpdateBuffer();
            if (keyCode == key::MOUSE_LEFT2 && Records()) Press(ChangeControl);
            return level::Benign;
        }
        if (ev != event::AlertKey) return -1;
        switch (keyCode) {
        case key::MOUSE_LEFT2:
        case key::CTRL + key::ENTER: return Records() && Press(ChangeControl) ? level::Notify : level::Benign;
        case key::INSERT: return Press(InsertControl) ? level::Notify : level::Benign;
        case key::DEL: return Records() && Press(DeleteControl) ? level::Notify : level::Benign;
        case key::SHIFT + key::ENTER: return Records() && Press(ViewControl) ? level::Notify : level::Benign;
        case key::UP: ScrollOne(false); return level::Notify;
        case key::DOWN: ScrollOne(true); return level::Notify;
        case key::PGUP: ScrollPage(false); return level::Notify;
        case key::PGDN: ScrollPage(true); return level::Notify;
        default: return -1;
        }
    }
    if (ev != event::Accepted || !field) return -1;
    if (field == InsertControl) return Ask(InsertRecord), level::Benign;
    if (field == ChangeControl) return Ask(ChangeRecord), level::Benign;
    if (field == DeleteControl) return Ask(DeleteRecord), level::Benign;
    if (field == ViewControl) return Ask(ViewRecord), level::Benign;
    return -1;
}

}  // namespace clinora::ui
