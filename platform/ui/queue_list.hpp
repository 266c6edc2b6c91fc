#pragma once
// A list over rows held in memory, with the browse's buttons and keys: the
// insert, change, delete and view buttons run the caller's form over the
// bound variables, and the row is then put into, back in or out of the rows.
// Double click and Ctrl+Enter change, Insert inserts, Delete deletes,
// Shift+Enter views; with no rows only Insert is taken.
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/window.hpp"

namespace clinora::ui {

class QueueList {
public:
    using Row = std::vector<std::string>;
    QueueList(Window& window, int listControl, std::vector<Row>& rows);

    // A variable of the caller shown in a column (from 1) of the rows.
    void AddField(std::string& variable, int column);

    int InsertControl = 0, ChangeControl = 0, DeleteControl = 0, ViewControl = 0;
    // Where an inserted row goes: before the current one, or after it.
    bool InsertBefore = false;
    // The caller's form for a request (1 insert, 2 change, 3 delete, 6 view)
    // over the bound variables; answers 1 completed, 2 cancelled.
    std::function<int(int request)> AskProcedure;
    // Refuses an insert when it answers false (the variables are cleared first).
    std::function<bool()> PrimeRecord;
    // Fills the rows again: called until it answers 3 (0 a row in the
    // variables, 5 none this time).
    std::function<int()> Fetch;

    void ResetQueue();
    int Ask(int request);
    // The list's and the buttons' events; -1 when not this list's.
    int TakeEvent(int event, int field, int keyCode);
    void ScrollOne(bool down);
    void ScrollPage(bool down);
    void ScrollEnd(bool bottom);
    // The thumb dragged to a percentage of the rows.
    void TakeThumb(int percent);

    int Records() const { return int(rows_->size()); }
    int Current() const { return current_; }
    void SetCurrent(int row);
    void UpdateBuffer();                  // the current row into the variables
    void SetQueueRecord(Row& row) const;  // the variables into a row
    void UpdateWindow();

private:
    bool Press(int button);
    Window* w_;
    int list_;
    std::vector<Row>* rows_;
    std::vector<std::pair<std::string*, int>> fields_;
    int current_ = 0;
    int pageRows_ = 10;
};

}  // namespace clinora::ui
