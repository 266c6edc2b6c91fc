#pragma once
// Edit in place: named columns of a browse edited on the highlighted row.
// Tab and Enter go to the next column, and on the last one store the row and
// open the next; Shift+Tab and Esc go back a column (on the first they end
// the edit, or on any with BackGivesUpRow); Up and Down discard the edit and
// move the highlight. Each column
// is an entry of the window model over the row's field, shown while editing.
// A new row is typed the same way over a primed record and inserted.
#include <string>
#include <vector>

#include "platform/ui/browse.hpp"

namespace clinora::ui {

class EditInPlace {
public:
    // `relations` stores through the relation manager when given.
    EditInPlace(BrowseClass& browse, data::RelationManager* relations = nullptr);

    // The shown column `column` edits `field` of the list's file.
    int AddColumn(int column, int field, std::string picture = {});
    // Double click and the change button edit in place instead of the form,
    // and the insert button types a new row.
    bool ReplacesForm = true;
    // Storing on the last column opens the next row; off, it ends the edit.
    bool NextRowAfterStore = true;
    // Shift+Tab and Esc give the row up from any column, not only the first.
    bool BackGivesUpRow = false;

    bool Edit();  // starts on the highlighted row
    bool Add();   // starts on a new, primed record
    bool Adding() const { return adding_; }
    bool Editing() const { return editing_; }
    bool Store();  // takes the entries, checks and writes; false when refused
    void Discard();
    int Column() const { return current_; }  // index into the columns being edited

private:
    int TakeEvent(int ev, int field, int keyCode);
    void Show(bool on);
    int indexOf(int control) const;

    struct Col {
        int column = 0, field = 0, control = 0;
    };
    BrowseClass* b_;
    data::RelationManager* rm_;
    std::vector<Col> cols_;
    bool editing_ = false;
    bool adding_ = false;
    int current_ = 0;
};

}  // namespace clinora::ui
