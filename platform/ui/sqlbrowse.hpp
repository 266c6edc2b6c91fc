#pragma once
// The query browse: a list over one table whose rows come a page at a time
// from a query it describes itself (the fields selected, the fixed condition,
// a global filter, per-column filters, a query filter and a locator), sorted
// by a click on a column heading. Every condition is a Condition tree with
// its values bound, so nothing a user types is ever part of a statement's
// text. By default (join type 3) the statement is kept in its SQL form for
// the traces and read by the record engine in the order of the sort column's
// key, the conditions tested over the buffers. With join type 1, and for a
// stored procedure, the statement itself runs, a page at a time, through the
// store's read-only query (data/read_query.hpp), for the place of the program
// the window serves and only when the user may use it. The result is never
// counted.
//
//   SqlBrowse brw{*this, list, CUS_fm, "CUS"};
//   brw.AddColumn("CUS:CODE", "Código", "@s10", KEYCUS01);
//   brw.AddColumn("CUS:NAME", "Nombre", "@s40", KEYCUS02);
//   brw.InitLocator(entry, clear, LocatorType::Replace, &locators);
//   brw.ApplyOrder(true);
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/data/filemanager.hpp"
#include "platform/rt/settings.hpp"
#include "platform/ui/filter_condition.hpp"
#include "platform/ui/toolbar.hpp"
#include "platform/ui/window_manager.hpp"

namespace clinora::ui {

class LocatorManager;

enum SortOrderCode { OrderAscending = 7, OrderDescending = 8 };
enum class FilterScope { None = 1, Global = 2, Column = 3, Both = 4 };
enum class LocatorType { Replace = 5, Narrow = 6 };

class SqlBrowse : public ToolbarTarget {
public:
    SqlBrowse(WindowManager& host, int listControl, data::FileManager& primary, std::string alias);
    SqlBrowse(const SqlBrowse&) = delete;
    SqlBrowse& operator=(const SqlBrowse&) = delete;
    ~SqlBrowse() override = default;

    // --- what is read ---
    // A column of the list over a field of the primary file ("CUS:CODE"),
    // sorted by `key` when its heading is clicked (-1: the column sorts only
    // when every row is loaded). Returns the column number from 1.
    int AddColumn(const std::string& fieldName, std::string heading, std::string picture = {}, int key = -1,
                  bool noSort = false);
    // A field read with each row without a column of its own.
    void AddSelectField(const std::string& fieldName, int key = -1);
    // The table's name in the statement (empty: the file's stored table).
    std::string TableName;
    // 1: the statement built here (or the owner's, InsertSQL) is what runs;
    // 3 (and 2): the record engine reads by the conditions and the key order.
    void SetJoinType(int type) {
        if (type < 1 || type > 3) return;
        joinType_ = type;
        reset_ = true;
    }
    int GetJoinType() const { return joinType_; }
    // The place of the program the browse serves ("?ConsultaClientesSQL"):
    // a statement runs only while the user's rights show it.
    std::string Place;
    // A condition joined into every read.
    void SetWhereClause(Condition c) {
        where_ = std::move(c);
        reset_ = true;
    }
    void ClearWhereClause() { SetWhereClause({}); }
    // The field of a column, for building conditions on it.
    ConditionField ColumnField(int column) const;
    ConditionField Field(const std::string& fieldName) const;
    int GetColumnFromName(const std::string& fieldName) const;  // 0: none

    // --- the statement ---
    // A select field computed by an SQL expression ("SUM(CUS.BALANCE)"): the
    // other fields then group the statement. False for a field not selected.
    bool AddFieldFunction(const std::string& fieldName, const std::string& expression);
    // The condition joining a child file by its key to the parent's fields
    // ("PAR:A,PAR:B"), kept for the owner's statements.
    void AddRelation(const data::FileDef& child, int key, const std::string& parentFields);
    const std::string& Relations() const { return relations_; }
    // The owner's own text for a part of the statement: 1 the select list,
    // 2 the FROM list, 3 the WHERE condition, 4 after ORDER BY, 5 a whole
    // statement (replacing earlier texts), 6 the ORDER BY; other kinds nothing.
    void InsertSQL(int kind, const std::string& text);
    std::string BuildExtendedSQL(int kind) const;
    std::string BuildFieldList() const;
    std::string BuildFileList() const;
    SqlText BuildWhereStatement() const;
    std::string GetOrderStatement(int column) const;
    SqlText BuildSelectStatement() const;
    Condition CombinedCondition() const;  // where clause, current filter, locator

    // --- filters ---
    void SetGlobalFilter(Condition c) { global_ = std::move(c); }
    const Condition& GetGlobalFilter() const { return global_; }
    // Sets it and reloads, unless it is the filter already in force.
    void ForceGlobalFilter(Condition c, bool selectFirst = true);
    void RestoreGlobalFilter(bool reload = false);
    void ClearGlobalFilter(bool reload = false);
    void ClearGlobalFilterBuffer() { bufferedGlobal_.reset(); }
    bool SetColumnFilter(Condition c, int column = 0);  // 0: the sort column
    Condition GetColumnFilter(int column = 0) const;
    bool ForceColumnFilter(Condition c);
    void SetFilterScope(FilterScope s, bool reload = false);
    FilterScope GetFilterScope() const { return scope_; }
    Condition GetCurrentFilter() const;
    void ClearCurrentFilter();
    // The query builder's filter: an empty one leaves the one in force.
    void SetQueryFilter(Condition c) {
        if (!c.empty()) query_ = std::move(c);
    }
    void ForceQueryFilter(Condition c);
    void ClearQueryFilter();
    const Condition& QueryFilter() const { return query_; }

    // --- the locator ---
    // The entry whose text is searched at the start of the sort column.
    void InitLocator(int entry, int clearButton, LocatorType type, LocatorManager* manager, bool shared = false);
    void SetLocator(int entry) { locEntry_ = entry; }
    void SetLocatorType(int type) { locType_ = (type == 5 || type == 6) ? LocatorType(type) : LocatorType::Replace; }
    LocatorType GetLocatorType() const { return locType_; }
    int Locate();
    void LocateValue(const std::string& value);
    int ClearLocator();
    void ClearLocatorNoForce();
    const Condition& GetLocFilter() const { return locFilter_; }
    bool LocatorShared() const { return locShared_; }
    int LocatorEntry() const { return locEntry_; }

    // --- sorting and headings ---
    int HeaderClick(int column);
    int ForceHeaderClick(const std::string& fieldName);
    bool SetSortColumn(int column);
    int GetSortColumn() const { return sortCol_; }
    void SetOrder(int order);
    int GetOrder();
    void SetReverse();
    void ApplyOrder(bool reload);
    void SetOrderSign(std::string ascending, std::string descending);
    void SetSortSign(std::string prefix, std::string postfix);
    void SetColumnOrderType(int type);
    std::string MarkedHeader(int column) const;  // "<+Código>"
    std::string Heading(int column) const;       // as shown now
    bool ColumnMessage = false;                  // a click on a column that does not sort says so
    // Columns in list order as field names (moves and swaps change it).
    std::vector<std::string> ColumnOrder() const;
    // Swaps and drags need AllowSwapping; the list's headings can then be
    // dragged to new places.
    void AllowSwapping(bool on);
    bool SwapAllowed() const { return allowSwap_; }
    int SwapColumns(int a, int b);  // 0: swapping is off or a column is missing
    void MoveColumn(int from, int to);
    // A heading dragged (the column under the mouse) and dropped on another.
    void SetDragColumn(int column);
    void DropColumn(int column);
    int DragColumn() const { return dragCol_; }
    // The list format and the sort column kept between sessions.
    rt::Settings* FormatSettings = nullptr;
    std::string ProcName, InstanceName;
    bool SaveFormat = false;
    void FetchFormat();
    void UpdateFormat();  // when the window closes

    // --- reading ---
    int Rows = 15;            // rows read per page
    bool LoadAll = false;     // every row on the first read, sorted in memory
    bool FillForward = true;  // rows go below (false: above, read from the bottom)
    bool ActiveInvisible = false;
    bool FetchRecordOnSelect = false;  // a chosen row is read again from the file
    void SetRows(int n) {
        Rows = n > 0 ? n : 1;
        reset_ = true;
    }
    void ResetStart();
    void ResetQueue();
    void Reset(bool force);
    void ScrollUp();
    void ScrollDown();
    void PageUp();
    void PageDown();
    void ScrollTop();
    void ScrollBottom();
    void SelectRow(int row);
    bool FetchRecord(int row);
    bool RegetRecord(int row);
    int Records() const { return int(q_.size()); }
    int Selected() const { return sel_; }
    bool Bof() const { return bof_; }
    bool Eof() const { return eof_; }
    bool ResetPending() const { return reset_; }
    // The shown text of a cell (row and column from 1, in column order).
    std::string Cell(int row, int column) const;
    // The reads that found a back-end error since the last start.
    int ReadErrors() const { return readErrors_; }
    // Whether the rows come from the statement itself (join type 1 or a
    // procedure) rather than from the record engine. Such rows carry values
    // only: a row of a grouped or joined statement is no one record, so the
    // change and delete buttons answer 0 on them and a chosen row hands back its values.
    bool ReadsStatement() const { return viewProc_ >= 0 || joinType_ == 1; }

    // --- stored procedures as the source of rows ---
    // Its call ("CALL " or, when it returns no rows, "NORESULTCALL " and the
    // text); a procedure of the same id is replaced.
    bool AddViewProcedure(const std::string& id, const std::string& call, bool returnsRows,
                          const std::string& sortField = {}, int direction = 0);
    // A parameter read when the call is built.
    bool AddViewParameter(const std::string& id, int number, std::function<rt::Value()> value);
    bool SetViewProcedure(const std::string& id);
    bool SetViewParameter(const std::string& id, int number) const;
    int CountViewParameters(const std::string& id) const;
    bool DeleteViewProcedure(const std::string& id);
    bool DeleteViewParameter(const std::string& id);
    void ClearViewProcedure() { viewProc_ = -1; }
    bool ViewProcedureSet() const { return viewProc_ >= 0; }
    // The current procedure's call; each parameter is a bound value ("?"),
    // never text spliced into the call.
    SqlText BuildViewProcedure() const;

    // --- buttons ---
    int InsertControl = 0, ChangeControl = 0, DeleteControl = 0, SelectControl = 0;
    // The window's help button: the toolbar's help item presses it.
    int HelpControl = 0;
    // The record form, run with the request (1 insert, 2 change, 3 delete);
    // answers 1 completed, 2 cancelled. Without one the buttons do nothing.
    std::function<int(int request)> UpdateProcedure;
    int Insert();
    int Change();
    int Delete();
    // Select: the highlighted row in the buffers and the window ends
    // completed (closing otherwise ends it cancelled).
    int TakeChoice();

    // Keys that press the record buttons from the list: each is alerted on
    // it and stands for an action (1 insert, 2 change, 3 delete, 4 select).
    int InsertKey = 0, ChangeKey = 0, DeleteKey = 0, SelectKey = 0;
    void InitUpdate(int insertButton, int changeButton, int deleteButton, int insertKey, int changeKey, int deleteKey);
    // Selecting: the button shows and is the window's default; otherwise hidden.
    void InitSelect(int button, int key, bool selecting);
    void RegisterKey(int key, int action);
    // The action's own key for a registered one; any other key unchanged.
    int TakeAlertKey(int key) const;
    void KillKeys();

    // Traces: with DebugSelf each line goes to the log as "ITSQL hh:mm:ss
    // text"; with a profiling level, sections up to it write START and END.
    bool DebugSelf = false;
    std::string ObjectName = "SqlBrowse";
    int ProfilingLevel = 0;
    void WDebug(const std::string& text) const;
    void WProfile(int level, const std::string& text, bool start);

    // The popup menu of the list, opened by a right click: an item for each
    // record button set ("&Insert", "&Change", "&Delete", "&Select"), shown
    // and enabled with its button, pressing it. Set the buttons first.
    bool UsePopupMenu = false;
    void InitPopup();
    int PopupMenu() const { return popup_; }

    // The window's toolbar acts on this list while it is the list in use
    // (the one that last had the focus).
    void AddToolbarTarget(ListToolbar& toolbar);
    void UpdateToolbarButtons();
    int TargetList() const override { return list_; }
    bool Shows(ToolAction a) const override;
    bool Allows(ToolAction a) const override;
    void Take(ToolAction a) override;
    std::string Tip(ToolAction a) const override;

    // The host forwards the list's, the entry's and the buttons' events.
    int TakeEvent(int event, int field, int keyCode);

    WindowManager& Host() const { return *host_; }
    int ListControl() const { return list_; }

protected:
    struct SelectField {
        std::string name;     // "CUS:CODE", upper case
        std::string sqlName;  // "CUS.CODE"
        int field = 0;
        int key = -1;
        std::string function;  // SQL expression in place of the field
    };
    struct ViewProcedure {
        std::string id, call, sortField;
        int direction = 0;
    };
    struct ViewParameter {
        std::string id;
        int number = 0;
        std::function<rt::Value()> value;
    };
    struct Column {
        std::string name;
        std::string heading, picture;
        int select = 0;  // index into select_
        bool noSort = false;
        int order = 0;  // 7, 8, 0 not yet known
        Condition filter;
    };
    struct Row {
        std::int64_t position = 0;
        std::vector<data::Slot> key;
        std::vector<rt::Value> values;  // per select field
    };

    const SelectField* Lookup(const std::string& name) const;
    bool ShowPopup();
    int DefaultOrder(const Column& c) const;
    int SortKey() const;
    bool ReadsForward();
    bool Start();
    bool ContinueFrom(const Row& anchor);
    Row MakeRow() const;
    void Publish();
    void SortInMemory();
    void ReadFromEnd(bool top);
    void ReadStatement(std::vector<Row>& read, bool& ended);
    std::string StoredTable() const;
    std::string Suffix(int order, bool componentDescending) const;

    WindowManager* host_;
    int list_;
    data::FileManager* fm_;
    std::string alias_;
    std::vector<SelectField> select_;
    std::vector<Column> cols_;  // in the list's order
    Condition where_, global_, query_, locFilter_;
    std::optional<Condition> bufferedGlobal_;
    FilterScope scope_ = FilterScope::Both;
    std::vector<Row> q_;
    int sel_ = 0;
    int sortCol_ = 0, lastCol_ = 0;
    bool started_ = false;
    bool reset_ = true;
    bool bof_ = true, eof_ = false;
    bool resetWhenVisible_ = true;
    bool readForward_ = true;  // the direction of the open result
    int readErrors_ = 0;
    int joinType_ = 3;
    std::int64_t statementRows_ = 0;  // rows of the open statement's result taken
    bool allowSwap_ = false;
    int dragCol_ = 0;
    int popup_ = 0;
    std::vector<std::pair<int, int>> popupItems_;        // (menu item, button)
    std::vector<std::pair<int, int>> alertKeys_;         // (key, action)
    std::vector<std::pair<int, std::string>> extended_;  // InsertSQL texts (kind, text)
    std::string relations_;
    mutable std::string groupList_;
    std::vector<ViewProcedure> procs_;
    std::vector<ViewParameter> params_;
    int viewProc_ = -1;
    int profileIndent_ = 0;
    ListToolbar* toolbar_ = nullptr;
    std::string ascSign_ = "+", descSign_ = "-", prefixSign_ = "<", postfixSign_ = ">";
    int columnOrderType_ = 0;
    // locator
    int locEntry_ = 0, locClear_ = 0;
    LocatorType locType_ = LocatorType::Replace;
    LocatorManager* locMgr_ = nullptr;
    bool locShared_ = false;
    std::string locPrefix_;  // the text searched alone, for where the read starts
    int prefixField_ = 0;    // the open read stops after the rows that begin with it
    std::string prefixFolded_;
    friend class LocatorManager;
};

// One locator entry shared by the lists of a window: the list the user works
// in holds it.
class LocatorManager {
public:
    void AddLocatorOwner(SqlBrowse& browse, int list, int entry);
    void SwapLocator(int list);
    int Locate();
    int ClearLocator();
    void ClearLocatorNoForce();
    int ClearLocators();
    SqlBrowse* Current() const { return current_ < owners_.size() ? owners_[current_].browse : nullptr; }

private:
    struct Owner {
        SqlBrowse* browse;
        int list, entry;
    };
    std::vector<Owner> owners_;
    std::size_t current_ = 0;
};

}  // namespace clinora::ui
