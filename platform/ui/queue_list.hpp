#pragma once
// A list over rows held in memory, with the browse's buttons and keys: the
// insert, change, delete and view buttons run the caller's form over the
// bound variables, and the row is then put into, back in or out of the rows.
// Double click and Ctrl+Enter change, Insert inserts, Delete deletes,
// Shift+Enter views; with no rows only Insert is taken.
//
// With UseEIP the row is edited in the list itself: a cell (an entry or a
// drop list) over each edited column of the selected row. Tab and Shift+Tab
// go from cell to cell, Tab on the last cell and Enter store the row, Esc
// drops the edit, Up and Down (in entries) store it and edit the row above or
// below; leaving the row elsewhere asks whether to keep the changes. A new
// row that is left as it started goes away again.
#include <functional>
#include <memory>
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
    // Where an inserted row goes: before the current one, or after it; or
    // after the last row.
    bool InsertBefore = false;
    bool InsertAtEnd = false;

    // --- edit in place ---
    bool UseEIP = false;
    // What a key, or leaving the row for another control or row, does with
    // the changes of the row being edited.
    enum class RowAction { Save, Discard, Ask };
    RowAction EnterAction = RowAction::Save, TabAction = RowAction::Save, ArrowAction = RowAction::Save,
              FocusLossAction = RowAction::Ask;
    // Delete in place: at once, never, or after the user confirms.
    enum class DeleteMode { Delete, Refuse, Ask };
    DeleteMode DeleteAction = DeleteMode::Delete;
    // A cell over column `column` (bound with AddField first): an entry read
    // through `picture`, or a drop list of `items`. Declared before the
    // window opens; the cells are its controls "?EIP:<list>:<column>".
    int AddCell(int column, std::string picture);
    int AddCell(int column, std::vector<std::string> items);
    // Starts editing the current row (request 2) or a new one (request 1) at
    // the cell of `column` (0: the first); false when there is nothing to
    // edit or PrimeRecord refused.
    bool Edit(int request, int column = 0);
    bool Editing() const { return editRequest_ != 0; }
    int EditColumn() const;  // the column of the cell with the focus (0: none)
    // Checks an edited row before it is kept: "" takes it, otherwise the
    // reason, shown to the user, who stays in the row. The row is in the
    // bound variables.
    std::function<std::string(int request)> CheckRow;
    // An in-place edit ended: its request and RequestCompleted or RequestCancelled.
    std::function<void(int request, int response)> EditEnded;
    // The caller's form for a request (1 insert, 2 change, 3 delete, 6 view)
    // over the bound variables; answers 1 completed, 2 cancelled.
    std::function<int(int request)> AskProcedure;
    // Refuses an insert when it answers false (the variables are cleared first).
    std::function<bool()> PrimeRecord;
    // Fills the rows again: called until it answers 3 (0 a row in the
    // variables, 5 none this time).
    std::function<int()> Fetch;

    void ResetQueue();
    // Runs the request; with UseEIP an insert or a change starts the edit in
    // place and answers 0 (its end comes through EditEnded).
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
    struct Cell {
        int column = 0, control = 0;
        bool drop = false;
        std::unique_ptr<std::string> value;
    };
    int NewCell(int column, bool drop, std::string picture, std::vector<std::string> items);
    int CellIndex(int control) const;
    int TakeEditEvent(int ev, int field, int keyCode);
    // Takes the cells and ends the edit as the action says; false: the user
    // stays in the row.
    bool Complete(RowAction action);
    bool TakeCells();
    void EndEdit(int response);
    void FocusCell(int index);
    bool DeleteInPlace();
    std::vector<Cell> cells_;
    int editRequest_ = 0;
    int cell_ = 0;  // index into cells_ of the cell with the focus
    bool primed_ = false;
    int removed_ = 0;
    bool focusToList_ =
        true;     // an ended edit gives the list the focus  // the new row the last completion gave up (0: none)
    Row before_;  // the row as the edit found it
    Window* w_;
    int list_;
    std::vector<Row>* rows_;
    std::vector<std::pair<std::string*, int>> fields_;
    int current_ = 0;
    int pageRows_ = 10;
};

}  // namespace clinora::ui
