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
    // A cell dropped from another list: "Nombre[+];Pérez".
    bool Drop(const std::string& text);
    std::string DefaultOperatorOnDrop;  // "Equal" when blank

    // --- saved queries, in sections AppName_ProcName_QUERIES and
    //     AppName_ProcName_<name> of the settings file ---
    rt::Settings* Ini = nullptr;
    std::string AppName, ProcName;
    std::string CurrentQuery;
    std::vector<std::string> QueryNames() const;
    // Asks the name of a new query; blank: cancelled.
    std::function<std::string()> AskQueryName;
    bool Save();  // a loaded query is overwritten; a new one is named first
    bool SaveAs();
    bool SaveAs(const std::string& name);  // refused for a name in use
    bool Load(const std::string& name);
    bool DeleteQuery(const std::string& name);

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

}  // namespace clinora::ui
