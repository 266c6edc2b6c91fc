#pragma once
// The browse: a list control over one record file read in key order, a page
// at a time, forward and backward, so a list over a hundred thousand records
// opens as fast as one over ten. Tabs pick the order (a key with its ranges,
// its fixed filter and its locator); named filters come and go; a row hook
// computes columns; select mode hands the chosen row back in the buffers; the
// update buttons run the record form and refresh the list afterwards.
//
//   class Usuarios : public ui::BrowseWindow {
//       ui::BrowseClass brw{*this, window.list("?List"), SEC_fm, &SEC_rm};
//       ...
//       brw.AddField(SEC, F::CODUSER, "Usuario", "@s10");
//       brw.AddSortOrder(KEYSEC02);
//       brw.AddLocator(1, ui::LocatorKind::Entry, locatorEntry);
//       brw.InsertControl = ...; brw.UpdateProcedure = Usuarios_Frm;
//   };
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/data/filemanager.hpp"
#include "platform/data/relationmanager.hpp"
#include "platform/rt/decimal.hpp"
#include "platform/rt/picture.hpp"
#include "platform/rt/settings.hpp"
#include "platform/ui/window_manager.hpp"

namespace clinora::ui {

class BrowseClass;

// The window of one or more browses: it hands the list events to them first.
// Lists drop the thread's key aliases when they open, when they close and
// when a list gets the focus.
class BrowseWindow : public WindowManager {
public:
    explicit BrowseWindow(std::string procedure) : WindowManager(std::move(procedure)) {}

    // Where sortable headings keep their choice (the module's settings file);
    // none: the choice lasts while the window is open.
    rt::Settings* SortSettings = nullptr;
    // The "&Salir" button: ends with 2 when selecting, 1 otherwise.
    int CloseControl = 0;

    void AddBrowse(BrowseClass& b) { browses_.push_back(&b); }
    // Helpers of the lists (edit in place, toolbar, popup) see each event
    // before the lists: they return a level, or -1 when it is not theirs.
    using Handler = std::function<int(int event, int field, int keyCode)>;
    void AddHandler(Handler h) { handlers_.push_back(std::move(h)); }
    const std::vector<BrowseClass*>& Browses() const { return browses_; }
    bool Selecting() const { return Request == SelectRecord; }

    int Init() override;
    int Kill() override;
    int TakeAccepted() override;
    int TakeNewSelection() override;
    int TakeSelected() override;
    int TakeAlertKey() override;
    int TakeUserEvent() override;
    int TakeFieldEvent() override;  // scrolls of a list

private:
    int Forward();
    std::vector<BrowseClass*> browses_;
    std::vector<Handler> handlers_;
};

enum class LocatorKind {
    None,
    Step,         // a letter typed on the list goes to the first row starting with it
    Incremental,  // letters typed on the list add up; Backspace takes one back
    Entry,        // the text of an entry, taken when it is accepted
};

enum class TotalKind { Count, Sum, Average };

// The user events a view posts to a list's window for what the window model
// has no input of its own: a click on a column heading (column from 1) and a
// drop of the other list's highlighted row onto this one.
constexpr int HeaderClickEvent = event::HeaderClick;  // + column
constexpr int DropEvent = event::Drop;
constexpr int headerClickEvent(int column) { return event::headerClick(column); }

class BrowseClass {
public:
    BrowseClass(BrowseWindow& host, int listControl, data::FileManager& primary,
                data::RelationManager* relations = nullptr);
    BrowseClass(const BrowseClass&) = delete;
    BrowseClass& operator=(const BrowseClass&) = delete;
    virtual ~BrowseClass() = default;

    // --- columns, in list order ---
    // A field of the primary file or of a joined file: shown, and put back
    // in its buffer when the row is chosen.
    BrowseClass& AddField(data::Record& rec, int field, std::string heading, std::string picture = {});
    // Listed but not shown (a key field the callers need back).
    BrowseClass& AddHidden(data::Record& rec, int field);
    // A computed column (locals set by SetQueueRecord, totals, joins).
    BrowseClass& AddColumn(std::string heading, std::string picture, std::function<std::string()> value);
    // A computed column whose cells show the icon `icon` names, not a text.
    BrowseClass& AddIconColumn(std::string heading, std::function<std::string()> icon);
    // Every cell of a column (from 1, in the order added, hidden ones counted) shows this tip.
    void SetColumnTip(int column, std::string tip);
    int Columns() const { return int(columns_.size()); }

    // --- orders (tabs) ---
    // A key order, shown while `tab` is the sheet's tab (0: the only one).
    // Returns the order's number, from 1.
    int AddSortOrder(int key, int tab = 0);
    // Ranges on the key's leading components, in order: equal to a value
    // (a fixed one, a local, a parent record's field), or between two.
    void AddRange(int order, std::function<std::string()> value);
    void AddRange(int order, std::string fixed);
    void AddRangeBetween(int order, std::function<std::string()> low, std::function<std::string()> high);
    // The order's own filter, always in force while it is shown.
    void AddOrderFilter(int order, std::function<bool()> test, std::string text = {});
    // The locator works on the key's first component after the ranges.
    // An entry locator takes the text of `entry` (its use variable).
    void AddLocator(int order, LocatorKind kind, int entry = 0);
    // Which key a column's heading sorts by (found by itself when a key
    // starts with the column's field).
    void SetSortKey(int column, int key);
    int Order() const { return order_; }
    void SetOrder(int order);  // switches the tab's order and reads from the top

    // --- filters over every order, replaceable by name ---
    void SetFilter(const std::string& id, std::function<bool()> test, std::string text = {});
    void ClearFilter(const std::string& id);
    // The search of the selection lists: the text as its wildcard pattern,
    // matched against the field without regard to case, under "9DOS".
    void SetSearch(std::function<std::string()> field, const std::string& text);
    static constexpr const char* SearchFilterId = "9DOS";

    // --- hooks ---
    // After each row is read: fill the joined buffers (before the filters).
    std::function<void()> FetchJoins;
    // After a row passed the filters: compute the locals its columns show.
    virtual void SetQueueRecord();
    std::function<void()> OnQueueRecord;
    // A row's icon and colours.
    std::function<RowStyle()> StyleRow;
    // The highlight moved: the buffers hold the row (its whole record when
    // ReadWholeRecord), the detail panel may recompute.
    std::function<void()> OnNewRow;
    bool ReadWholeRecord = false;

    // --- totals, by a full pass at every reset ---
    void AddTotal(TotalKind kind, rt::Decimal& target, std::function<rt::Decimal()> value = {});

    // --- buttons ---
    int SelectControl = 0;
    int InsertControl = 0;
    int ChangeControl = 0;
    int DeleteControl = 0;
    int ViewControl = 0;
    // The record form, run with GlobalRequest set; returns the response.
    std::function<int()> UpdateProcedure;
    // Deletes go through the form instead of straight through the relation
    // manager after the standard confirmation.
    bool DeleteThroughForm = false;
    // Off, a delete goes at once, without the confirmation.
    bool ConfirmDelete = true;
    // Double click and Enter on the list in a plain browse: change.
    bool ChangeOnDoubleClick = true;
    // Insert, Ctrl+Enter and Delete on the list press its insert, change and
    // delete buttons, while they are enabled.
    bool UpdateKeys = false;

    // --- drag and drop ---
    std::string DragId;  // rows may be dragged from this list under this name
    std::string DropId;  // rows dragged under this name may be dropped here
    // A drop: the source list's row is in the buffers; return true when taken.
    std::function<bool(BrowseClass& source)> OnDrop;

    // --- the page ---
    int ItemsPerPage = 15;
    int ListControl() const { return list_; }
    int Records() const { return int(page_.size()); }
    int Selected() const { return selected_; }  // row of the page from 1, 0 none
    std::int64_t SelectedPosition() const;
    const std::vector<RowStyle>& RowStyles() const { return styles_; }
    bool AtTop() const { return atTop_; }
    bool AtBottom() const { return atBottom_; }
    BrowseWindow& Host() const { return *host_; }
    data::FileManager& Primary() const { return *fm_; }

    // Reading.
    void Init();             // select mode, the stored sort, the first page
    void ResetFromTop();     // home
    void ResetFromBottom();  // end
    // The page again around the record in the buffer (after a change or an
    // insert): it keeps its screen row when it can.
    void ResetFromBuffer();
    void Refresh();  // the page again around the highlighted row
    void ScrollDown(int rows = 1);
    void ScrollUp(int rows = 1);
    void PageDown() { ScrollDown(ItemsPerPage); }
    void PageUp() { ScrollUp(ItemsPerPage); }
    void SelectRow(int row);  // highlight a row of the page
    // Positions on the first record whose locator component is at or after
    // the text (case ignored); false when the order has no locator component.
    bool Locate(const std::string& text);
    const std::string& LocatorText() const { return locatorText_; }

    // The highlighted row's listed values back in their buffers; with
    // `whole` its whole record read again first.
    bool UpdateBuffer(bool whole = false);
    // Select mode: the row in the buffers, the window ends with 1.
    bool TakeChoice();
    // Runs the form for the request (1 insert, 2 change, 3 delete, 6 view).
    int Ask(int request);
    // Sort by a column's heading; a second click on it reverses the order.
    bool SortByColumn(int column);
    int SortColumn() const { return sortColumn_; }  // negative: reversed
    // Drop of `source`'s highlighted row here.
    bool Drop(BrowseClass& source);

    // The host forwards its events; -1 when the event is not this list's.
    int TakeEvent(int event, int field, int keyCode);

    // Runs a full pass over the order's records (ranges and filters), with
    // the buffers filled for each; the buffers are left as they were. False
    // when a read failed before the order's end.
    bool ForEachRecord(const std::function<void()>& row);

protected:
    struct Range {
        bool between = false;
        std::function<std::string()> low, high;
    };
    struct SortOrder {
        int key = 0;
        int tab = 0;
        std::vector<Range> ranges;
        std::vector<std::function<bool()>> filters;
        LocatorKind locator = LocatorKind::None;
        int entry = 0;
    };
    struct Column {
        std::string heading, picture;
        rt::Picture shown;  // the picture, compiled once
        data::Record* record = nullptr;
        int field = 0;
        // The field's definition when the row keeps its stored value; none
        // for a group or a computed column, whose text the row keeps.
        const data::FieldDef* def = nullptr;
        std::function<std::string()> value;
        bool hidden = false;
        bool icon = false;  // the value names the cell's icon
        std::string tip;    // every cell's tip
        int sortKey = -1;
    };
    struct Row {
        std::int64_t position = 0;
        std::vector<data::Slot> key;     // the order's key values as read: its place
        std::vector<data::Slot> values;  // per column: the field's value, or the text in s
        RowStyle style;
    };
    struct Total {
        TotalKind kind;
        rt::Decimal* target;
        std::function<rt::Decimal()> value;
    };

    const SortOrder& Current() const;
    int Key() const;
    // Positioning and stepping in the shown direction (reversed by a heading).
    bool StartEdge(bool top);
    bool StartAt(const Row& anchor);
    bool StartAtBuffer();
    bool Step(bool forward, bool& ended);
    // Reads up to n rows in a direction from the position set, each one
    // through the ranges, joins and filters, onto the end of `out`.
    void ReadRows(std::vector<Row>& out, bool forward, int n, std::int64_t skipPosition = 0);
    bool Passes(bool& beyond);
    bool RangeHolds(bool& beyond);
    void MakeRow(Row& r);
    std::vector<data::Slot> BufferKey() const;  // the buffer's values in the order's key
    // The row's listed values back in their buffers (`only`: that buffer's).
    void PutBack(const Row& r, const data::Record* only = nullptr);
    // Rows [from, to) leave `rows`; their storage serves the next rows read.
    void Retire(std::vector<Row>& rows, std::size_t from, std::size_t to);
    void FormatCell(const Column& c, const data::Slot& v, std::string& out) const;
    void Publish();
    void FillBuffer(bool top, int how);  // ranged components, the rest lowest or highest
    void Totals();
    void ButtonsState();
    void LoadSort();
    void SaveSort();
    // A key on the list: moving about, or a locator's letter.
    int ListKey(int keyCode);

    BrowseWindow* host_;
    int list_;
    data::FileManager* fm_;
    data::RelationManager* rm_;
    std::vector<Column> columns_;
    std::vector<SortOrder> orders_;
    std::vector<std::pair<std::string, std::function<bool()>>> filters_;
    std::vector<Total> totals_;
    std::vector<Row> page_;
    std::vector<Row> more_;   // the rows a scroll reads, before they join the page
    std::vector<Row> spare_;  // rows that left the page, to be filled again
    std::vector<RowStyle> styles_;
    int selected_ = 0;
    int order_ = 1;
    bool reversed_ = false;
    int sortColumn_ = 0;
    int sortKey_ = -1;  // a heading's key in place of the order's
    bool atTop_ = true, atBottom_ = true;
    std::string locatorText_;
    bool inited_ = false;
    int stepRc_ = 0;  // the last step's answer: the end of the order, or a failed read
};

}  // namespace clinora::ui
