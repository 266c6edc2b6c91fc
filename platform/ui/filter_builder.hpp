#pragma once
// The query builder: rows of (column, operator, value, connector) that the
// user edits in a list, turned into one Condition tree with the values bound,
// and whole queries kept by name in a settings file. The connectors open and
// close parentheses ("AND (...", "...) OR") and the last row ends the query
// ("DONE", "...) DONE"). A value is read by its column's type (a date through
// the column's picture); what the user typed is never part of any text that
// is run.
#include <functional>
#include <string>
#include <vector>

#include "platform/data/view.hpp"
#include "platform/rt/settings.hpp"
#include "platform/ui/filter_condition.hpp"
#include "platform/ui/queue_list.hpp"

namespace clinora::ui {

// The runtime's type codes that change how a value is read.
enum FilterType { FilterDate = 4, FilterTime = 5, FilterText = 18 };

struct FilterRow {
    std::string column, op, value, connection;
    bool operator==(const FilterRow&) const = default;
};

class FilterBuilder {
public:
    // The operators offered, by their labels ("Equal", "Begins With", ...),
    // and the connectors, in the order the lists show them.
    static const std::vector<std::string>& Operators();
    static const std::vector<std::string>& Connectors();

    // A column rows may name: its name shown to the user and the field read.
    void AddCol(std::string name, ConditionField field, int dataType, std::string picture, bool caseSensitive = false);
    void SetCaseSensitive(bool on);
    const std::vector<std::string>& ColumnNames() const { return names_; }

    std::vector<FilterRow> Rows;
    bool Saved = false;
    void Reset();

    // Builds the condition from every row; false when there are no rows, the
    // last one does not end the query, the parentheses do not pair, or a
    // value does not fit its column (Error() says which, in the user's words).
    bool GenerateFilter();
    const Condition& Filter() const { return filter_; }
    const std::string& Error() const { return error_; }
    // The statement text of the last generated filter ("" when none).
    std::string GetFilter() const { return filter_.empty() ? std::string() : filter_.sql().text; }
    // For a view read by the record engine.
    data::ViewFilter AsViewFilter() const;

    // --- editing the rows as the list does ---
    int AddRow();           // a new last row ending the query; its number from 1
    void CancelAddedRow();  // the row just added is dropped, the query ends again
    void ChangeRow(int row, FilterRow values);
    void DeleteRow(int row);
    // Why a row cannot be part of the query, in the user's words ("" : it can).
    std::string CheckRow(const FilterRow& row);
    // A cell dropped from another list: "Nombre[+];Pérez".
    bool Drop(const std::string& text);
    std::string DefaultOperatorOnDrop;  // "Equal" when blank

    // --- saved queries, in sections AppName_ProcName_QUERIES and
    //     AppName_ProcName_<name> of the settings file ---
    rt::Settings* Ini = nullptr;
    std::string AppName, ProcName;
    std::string CurrentQuery;
    std::vector<std::string> QueryNames() const;
    // Asks the name of a new query; blank: cancelled. Unset, the "Query
    // Name" window asks.
    std::function<std::string()> AskQueryName;
    // Why a name cannot name a saved query ("" : it can): none, a name in use
    // (case ignored, as the settings file compares sections), the name of the
    // list of names, or brackets that would end the section's name.
    std::string NameRefusal(const std::string& name) const;
    bool Save();  // a loaded query is overwritten; a new one is named first
    bool SaveAs();
    bool SaveAs(const std::string& name);  // refused for a name in use
    bool Load(const std::string& name);
    bool DeleteQuery(const std::string& name);
    // The "Query List" window: "Select" (or a double click) loads the chosen
    // query, "Delete" removes it. Without saved queries it does not open.
    // True when a query was loaded.
    bool ChooseQuery();

private:
    struct Column {
        std::string name;
        ConditionField field;
        int type = 0;
        std::string picture;
    };
    const Column* FindColumn(const std::string& name) const;
    bool RowCondition(const FilterRow& row, Condition& out);
    bool ReadValue(const Column& c, const std::string& text, rt::Value& out);
    std::string Section(const std::string& name) const;
    bool WriteRows();

    std::vector<Column> cols_;
    std::vector<std::string> names_;
    Condition filter_;
    std::string error_;
};

// The "Query Name" window: a name for a new query that `filter` accepts
// (NameRefusal); "" when cancelled.
std::string AskQueryNameWindow(const FilterBuilder& filter);

// The rows of a query edited in place in a list of the window: the column,
// the operator and the connector chosen from drop lists over their cells,
// the value typed. Insert adds rows until one ends the query (or the user
// gives one up, and the query ends again at the row before); a double click
// changes a row (on an empty list it adds one); Delete removes one, and the
// query still ends where it did.
class FilterList {
public:
    FilterList(Window& window, int list, FilterBuilder& filter);
    // The list's and its cells' events; -1 when not theirs.
    int TakeEvent(int ev, int field, int keyCode);
    void AddRow();
    void Refresh(int current = 0);  // the filter's rows shown again
    bool Drop(const std::string& text);
    QueueList& List() { return list_; }
    // The current row, as the list's buffer.
    std::string Column, Operator, Value, Connector = "DONE";
    std::function<void()> Changed;  // the rows changed in the list

private:
    void FromFilter();
    void ToFilter();
    void Ended(int request, int response);
    FilterBuilder* f_;
    int listControl_;
    std::vector<QueueList::Row> rows_;
    QueueList list_;
};

}  // namespace clinora::ui
