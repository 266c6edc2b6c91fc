#pragma once
// One list window and one record form for the small tables that are picked
// or maintained the same way (code tables, regions, withholding concepts):
// each member is a description, not a window of its own.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/dictionary/dictionary.hpp"
#include "platform/ui/browse.hpp"

namespace clinora::core::parties {

struct Button {
    std::string caption = {}, tip = {};  // no caption: the window has no such button
};

struct TableColumn {
    std::string heading = {}, picture = {};
    int field = 0;                            // a field of the list's file,
    std::function<std::string()> value = {};  // or a computed value
};

// The columns in order: fields of `rec` (put back in it when a row is
// chosen) and computed ones.
void addColumns(ui::BrowseClass& b, data::Record& rec, const std::vector<TableColumn>& columns);

// The pickers of a document by its header, the highlighted header's lines
// below: "Seleccionar" is on only while the header list, with rows, has the
// focus (`field` just took it).
void selectFollowsHeaders(ui::Window& w, int field, int headers, int lines, int select, bool anyHeader);
// The number typed names no document: "Número del documento no existe", the
// number emptied, the header list from the top with the focus.
int refuseUnknownDocument(ui::BrowseWindow& form, int number, std::string& typed, int headers, ui::BrowseClass& list);

struct TableTab {
    std::string caption = {};
    int key = 0;
    // The tab's own ranges (none: the list's), a text shown on it and a
    // button on it ("?TabButton:<n>") whose action is followed by a new read.
    std::vector<std::function<std::string()>> ranges = {};
    std::function<std::string()> text = {};
    Button button = {};
    std::function<void()> action = {};
    std::string locatorTip = {};     // the locator's tip while this tab is in force (none: the list's)
    std::string locatorStatus = {};  // and its message on the status line (none: the list's)
};

struct TableListDef {
    std::string procedure = {}, title = {}, tabCaption = {}, listTip = {};
    std::vector<std::string> headings = {};  // texts above the lists, under the title
    const FileHandle* file = nullptr;
    int key = 0;
    // Equal ranges on the key's leading components (a parent's name).
    std::vector<std::function<std::string()>> ranges = {};
    std::function<bool()> filter = {};  // rows always left out
    std::vector<TableColumn> columns = {};
    std::function<ui::RowStyle()> style = {};  // a row's icon
    ui::LocatorKind locator = ui::LocatorKind::None;
    std::string locatorPrompt = {}, locatorPicture = "@s15", locatorTip = {}, locatorStatus = {};
    Button select{"S&eleccionar"}, insert = {}, change = {}, remove = {}, close{"&Salir"}, view = {};
    std::function<void()> form = {};  // run with GlobalRequest 1 or 2
    bool sortableHeadings = false;
    double opacity = 0;       // above 0: drawn translucent, in percent opaque, over the caller
    bool keysClose = false;   // Esc and Shift+Tab on the list close it
    bool calculator = false;  // Ctrl+Shift+C starts the station's calculator
    bool pad = false;         // Ctrl+Shift+F starts the pad calculator
    // Further orders of the list, a tab each (same ranges, filter and locator).
    std::vector<TableTab> moreTabs = {};
    // Lists beside this one (their own sheet, "?Browse:2"... and buttons
    // "?Insert:2"...), read again whenever this list's row moves; their
    // ranges usually name this list's buffer.
    std::vector<TableListDef> details = {};
    bool underPrevious = false;  // a detail that follows the list before it, not the first
    // Asked before a change or delete of the highlighted row (its record in
    // the buffer): false and the button does nothing but return to the list.
    std::function<bool(int request)> mayUpdate = {};
    // The first tab's text and button, as a TableTab's; and the order in
    // force (from 1), told when the list opens and when its tab changes.
    std::function<std::string()> tabText = {};
    Button tabButton = {};
    std::function<void()> tabAction = {};
    int tabKey = 0;  // a key on the list that presses the first tab's button
    std::function<void(int order)> onOrder = {};
    // Run once the window is open when the list's file holds no record: the
    // records every other window expects to find.
    std::function<void()> whenEmpty = {};
    // Shown columns edited on the row itself ({column, field}): the change
    // button and a double click edit them in place instead of a form.
    std::vector<std::pair<int, int>> inPlace = {};
    bool inPlaceBackGivesUp = false;  // Esc and Shift+Tab give a row up from any column
    bool inPlaceNextRow = false;      // a changed row stored opens the next one
    bool deleteAsks = true;           // off, "&Borrar" deletes the row at once
    // Files opened through their relation managers; a list that deletes
    // its rows alone, without cascades, opens them by themselves.
    bool relations = true;
    bool buttonKeys = false;    // Insert, Ctrl+Enter and Delete on the list press its buttons
    bool keepsPosition = true;  // off: the window's position and size are not kept
};

// Opens the file through its relation manager, runs the list, closes it.
void runTableList(const TableListDef& layout);

// Starting records holding only a code and a name, added as they stand (a
// failed add leaves the file as it is): for a list's `whenEmpty`.
void addCodesAndNames(const FileHandle& file, int codeField, int nameField,
                      const std::vector<std::pair<std::string, std::string>>& rows);

struct FormOption {
    std::string caption = {}, value = {}, tip = {};
};

struct FormField {
    std::string prompt = {}, picture = {}, tip = {}, status = {};
    int field = 0;
    std::string check = {};                // a check box with this caption instead of an entry
    std::vector<FormOption> options = {};  // radio buttons instead of an entry (prompt: the group's caption)
    bool readOnly = false, required = false;
    bool multiLine = false;  // a text box
    // A lookup button beside the entry ("?CallLookup:<field>").
    std::function<void()> lookup = {};
    // The field was accepted (before the file's own check): false keeps the focus in it.
    std::function<bool()> accepted = {};
    // Shown only while this holds (asked on opening and after every accepted
    // control); hidden, the field is emptied.
    std::function<bool()> shownWhen = {};
};

struct TableFormDef {
    std::string procedure = {}, title = {};
    const FileHandle* file = nullptr;
    std::vector<FormField> fields = {};
    Button ok{"&Aceptar"}, cancel{"&Cancelar"};
    bool repeatInsert = false;  // stays open on a fresh row after each insert
    enum class OnChange { Normal, KeepCode, KeepAll } onChange = OnChange::Normal;
    bool enterAsTab = false;
    std::function<void()> prime = {};       // a new record's own starting values
    std::function<void()> beforeSave = {};  // "&Aceptar" on an insert or change, before the checks
    bool askOnCancel = true;                // leaving a changed record asks first
    // Up, Esc and Shift+Tab in the first field close the form (without
    // storing); in the second they go back to the first when it can be typed
    // into, and close the form otherwise.
    bool backKeysLeave = false;
    bool keepsPosition = true;  // off: the window's position and size are not kept
};

// The form for GlobalRequest 1, 2 or 3 (3 deletes after the confirmation).
void runTableForm(const TableFormDef& layout);

}  // namespace clinora::core::parties
