/*
 * Shows the rows of one file in a list control and keeps the rows read so far in q_, with sel_ as
 * the chosen row, from 1. Rows come from reading the file along the sort column's key, or from a
 * statement or procedure call built here. Changes of filter, locator or order set reset_, which
 * makes the next ResetQueue start over instead of reading on. Publish copies the rows into the
 * window and FetchRecord puts one into the file's buffer. ApplyOrder does the start-up on its
 * first call, and TakeEvent turns the window's events into these calls.
 */
#include "platform/ui/sqlbrowse.hpp"

#include <algorithm>

#include "platform/data/driver.hpp"
#include "platform/data/keyfold.hpp"
#include "platform/data/read_query.hpp"
#include "platform/rt/date.hpp"
#include "platform/rt/log.hpp"
#include "platform/rt/picture.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/keys.hpp"
#include "platform/ui/message.hpp"

namespace clinora::ui {

namespace {

std::string upperName(std::string_view s) { return rt::upperAscii(rt::clip(s)); }

// "CUS:CODE" -> "CUS.CODE"; the field part after the prefix.
std::string sqlNameOf(const std::string& label) {
    std::string s = label;
    if (auto c = s.find(':'); c != std::string::npos) s[c] = '.';
    return s;
}

// A label without a colon comes back whole, so callers may pass names with or without a prefix.
std::string fieldPart(const std::string& label) {
    auto c = label.find(':');
    return c == std::string::npos ? label : label.substr(c + 1);
}

}  // namespace

SqlBrowse::SqlBrowse(WindowManager& host, int listControl, data::FileManager& primary, std::string alias)
    : host_(&host), list_(listControl), fm_(&primary), alias_(upperName(alias)) {}

// Tries three sources in turn: the table the data layer names for the file, then the table part of
// the definition's physical name, then the definition's label. The later ones count only while the
// earlier ones are empty.
std::string SqlBrowse::StoredTable() const {
    std::string table = data::queryTable(*fm_);
    if (data::PhysicalName pn; table.empty() && data::splitPhysicalName(fm_->Def().physicalName(), pn))
        table = pn.table;
    return table.empty() ? fm_->Def().label : table;
}

// --- what is read ----------------------------------------------------------

void SqlBrowse::AddSelectField(const std::string& fieldName, int key) {
    // Names are kept in capitals with the alias in front, so with alias CUS both "code" and
    // "CUS:CODE" end up as "CUS:CODE". Lookup, Field and GetColumnFromName bring their argument
    // into the same form before they compare.
    std::string name = upperName(fieldName);
    if (name.find(':') == std::string::npos) name = alias_ + ":" + name;
    for (const auto& s : select_)
        if (s.name == name) return;  // a field is selected once
    SelectField s;
    s.name = name;
    s.sqlName = sqlNameOf(name);
    // The buffer knows the field under the definition's own prefix, while the stored name carries
    // the alias, so the prefix is exchanged for this lookup. With alias C2 over a file with prefix
    // CUS, "C2:CODE" is looked up as "CUS:CODE".
    s.field = fm_->Buffer().requireField(fm_->Def().prefix + ":" + fieldPart(name));
    s.key = key;
    select_.push_back(std::move(s));
}

int SqlBrowse::AddColumn(const std::string& fieldName, std::string heading, std::string picture, int key, bool noSort) {
    AddSelectField(fieldName, key);
    Column c;
    c.name = upperName(fieldName);
    if (c.name.find(':') == std::string::npos) c.name = alias_ + ":" + c.name;
    // AddSelectField has just made sure that an entry with this name exists, so the loop finds
    // one. Two columns over the same field share that entry, and with it the key and the stored
    // value.
    for (std::size_t i = 0; i < select_.size(); ++i)
        if (select_[i].name == c.name) c.select = int(i);
    // AddSelectField returns early for a field that is already selected and then drops the key it
    // was given. The key is put on the shared entry here, but one that the entry already has
    // stays.
    if (select_[std::size_t(c.select)].key < 0 && key >= 0) select_[std::size_t(c.select)].key = key;
    c.heading = std::move(heading);
    c.picture = std::move(picture);
    c.noSort = noSort || columnOrderType_ == 2;
    cols_.push_back(std::move(c));
    return int(cols_.size());
}

// The pointer goes into select_ and is good until the next AddSelectField, which may move the
// vector's elements. Null means that the field was not selected; Field also finds fields that are
// not.
const SqlBrowse::SelectField* SqlBrowse::Lookup(const std::string& name) const {
    std::string n = upperName(name);
    if (n.find(':') == std::string::npos) n = alias_ + ":" + n;
    for (const auto& s : select_)
        if (s.name == n) return &s;
    return nullptr;
}

ConditionField SqlBrowse::Field(const std::string& fieldName) const {
    // Any field of the file: a condition reads the buffer whether or not the
    // field is listed.
    std::string n = upperName(fieldName);
    if (n.find(':') == std::string::npos) n = alias_ + ":" + n;
    const std::string part = fieldPart(n);
    const auto& fields = fm_->Def().fields;
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (rt::upperAscii(fields[i].name) == part)
            return ConditionField{&fm_->Buffer(), int(i + 1), sqlNameOf(n), false};
    // An unknown name gives a field without a record. Locate tests for that before it looks at the
    // field's type.
    return {};
}

ConditionField SqlBrowse::ColumnField(int column) const {
    if (column < 1 || column > int(cols_.size())) return {};
    return Field(cols_[std::size_t(column - 1)].name);
}

int SqlBrowse::GetColumnFromName(const std::string& fieldName) const {
    std::string n = upperName(fieldName);
    if (n.find(':') == std::string::npos) n = alias_ + ":" + n;
    for (std::size_t i = 0; i < cols_.size(); ++i)
        if (cols_[i].name == n) return int(i + 1);
    return 0;
}

// --- the statement ---------------------------------------------------------

bool SqlBrowse::AddFieldFunction(const std::string& fieldName, const std::string& expression) {
    const SelectField* s = Lookup(fieldName);
    if (!s) return false;
    // Lookup is const and gives a const pointer; its distance from the start of select_ is the
    // index of the entry that may be changed.
    select_[std::size_t(s - select_.data())].function = std::string(rt::clip(expression));
    return true;
}

// Pairs the components of the child's key with the comma-separated parent fields by position and
// joins the pairs with AND. For a key over ID and SEQ of a child with prefix ORD, "CUS:ID,CUS:SEQ"
// gives "ORD.ID = CUS.ID AND ORD.SEQ = CUS.SEQ". A component's sign is its direction and its
// absolute value the field number from 1, hence the abs.
void SqlBrowse::AddRelation(const data::FileDef& child, int key, const std::string& parentFields) {
    if (key < 0 || key >= int(child.keys.size())) return;
    std::size_t from = 0;
    for (int comp : child.keys[std::size_t(key)].components) {
        const auto& f = child.fields[std::size_t(std::abs(comp) - 1)];
        const std::size_t comma = parentFields.find(',', from);
        const std::string parent = rt::upperAscii(std::string(
            rt::clip(parentFields.substr(from, comma == std::string::npos ? std::string::npos : comma - from))));
        from = comma == std::string::npos ? parentFields.size() : comma + 1;
        // A list shorter than the key joins just the leading components. An empty entry between
        // two commas ends it in the same way, whatever follows.
        if (parent.empty()) break;
        const std::string cond = child.prefix + "." + f.name + " = " + sqlNameOf(parent);
        relations_ = relations_.empty() ? cond : relations_ + " AND " + cond;
    }
}

// Stores a piece of the caller's own SQL. As the builders below read them, 1 is the select list, 2
// the FROM part, 3 the WHERE part, 4 is added after the list's order, 5 is a whole statement and 6
// replaces the order part. Other numbers are ignored. A whole statement drops the pieces given
// before it.
void SqlBrowse::InsertSQL(int kind, const std::string& text) {
    if (kind < 1 || kind > 6) return;
    if (kind == 5) extended_.clear();
    extended_.emplace_back(kind, std::string(rt::clip(text)));
}

std::string SqlBrowse::BuildExtendedSQL(int kind) const {
    std::string out;
    for (const auto& [k, text] : extended_) {
        if (k != kind) continue;
        if (kind == 6) {
            out = text;  // the last one counts
        } else {
            // The blank in front of each piece matters to BuildFieldList: it gets " SELECT a,b"
            // and cuts 8 characters, the blank included, which leaves "a,b".
            out += " " + text;
            if (kind == 5) break;
        }
    }
    return out;
}

// Also sets groupList_, which BuildSelectStatement adds behind the WHERE part, so this has to run
// first. As soon as one field has a function, the plain fields are collected for GROUP BY:
// CUS.CITY next to COUNT(*) gives "GROUP BY CUS.CITY". The list keeps the order of select_,
// because ReadStatement assigns the result's cells by position.
std::string SqlBrowse::BuildFieldList() const {
    std::string list, group;
    bool function = false;
    for (const auto& s : select_) {
        if (!s.function.empty()) {
            list += s.function + ",";
            function = true;
        } else {
            list += s.sqlName + ",";
            group += s.sqlName + ",";
        }
    }
    if (!list.empty()) list.back() = ' ';
    if (!group.empty()) group.back() = ' ';
    groupList_ = function ? "GROUP BY " + group : std::string();
    // An owner's select list is written "SELECT a,b": the list is what follows.
    if (const std::string own = BuildExtendedSQL(1); !own.empty()) list = own.size() > 8 ? own.substr(8) : "";
    return list;
}

std::string SqlBrowse::BuildFileList() const {
    if (std::string own = BuildExtendedSQL(2); !own.empty()) return own;
    // The alias follows the table name because the field list, the conditions and the order all
    // write their fields as alias.field.
    return "FROM  " + (TableName.empty() ? StoredTable() : TableName) + " " + alias_ + " ";
}

// The one place where the fixed condition, the filter in scope, the locator and the query come
// together. BuildWhereStatement turns the result into SQL and ResetQueue tests it on each record
// read from the file, so both ways of reading apply the same filters. A new kind of filter belongs
// here.
Condition SqlBrowse::CombinedCondition() const {
    return Condition::allOf({where_, GetCurrentFilter(), locFilter_, query_});
}

SqlText SqlBrowse::BuildWhereStatement() const {
    SqlText s;
    // The caller's WHERE part stands alone: the filters and the locator are not added to it. It
    // has to bring the word WHERE itself, since it goes straight behind the FROM part.
    if (std::string own = BuildExtendedSQL(3); !own.empty()) {
        s.text = own;
        return s;
    }
    Condition c = CombinedCondition();
    if (c.empty()) return s;
    s.text = "WHERE ";
    c.appendSql(s);
    return s;
}

// Starts from ascending and turns it up to three times: for a descending order, for a component
// that runs against the key's first one, and for a read from the bottom. A descending order on
// such a component gives ASC, and the same read from the bottom gives DESC. An order of 0 counts
// as ascending.
std::string SqlBrowse::Suffix(int order, bool componentDescending) const {
    bool asc = order != OrderDescending;
    if (componentDescending) asc = !asc;
    if (!FillForward) asc = !asc;
    return asc ? "ASC" : "DESC";
}

std::string SqlBrowse::GetOrderStatement(int column) const {
    if (column < 1 || column > int(cols_.size())) return {};
    const Column& c = cols_[std::size_t(column - 1)];
    const SelectField& s = select_[std::size_t(c.select)];
    const int order = c.order ? c.order : DefaultOrder(c);
    if (s.key < 0) return s.sqlName + " " + Suffix(order, false);
    // The key's own mix of directions, turned as a whole.
    const auto& comps = fm_->Def().keys[std::size_t(s.key)].components;
    // Directions are taken relative to the first component, so that the key's own mix comes out
    // under its default order. A key of A up and B down gives "A ASC,B DESC" when ascending and "A
    // DESC,B ASC" when descending. A key of A down and B up defaults to descending and then gives
    // "A DESC,B ASC".
    const bool firstDesc = !comps.empty() && comps[0] < 0;
    std::string out;
    for (int comp : comps) {
        const auto& f = fm_->Def().fields[std::size_t(std::abs(comp) - 1)];
        out += alias_ + "." + f.name + " " + Suffix(order, (comp < 0) != firstDesc) + ",";
    }
    if (!out.empty()) out.back() = ' ';
    return out;
}

SqlText SqlBrowse::BuildSelectStatement() const {
    if (std::string whole = BuildExtendedSQL(5); !whole.empty()) {
        // The owner's statement; its order gives way to the list's unless
        // the list loads or orders by itself.
        SqlText s;
        s.text = whole;
        if (!LoadAll && columnOrderType_ == 0 && sortCol_ >= 1) {
            // The search ignores case, and everything from the place found on is dropped before
            // the list's own order is added. A statement without an order just gets the list's.
            const std::size_t at = rt::upperAscii(whole).find("ORDER BY");
            if (at != std::string::npos) s.text = whole.substr(0, at);
            s.text += " ORDER BY " + GetOrderStatement(sortCol_);
        }
        return s;
    }
    SqlText s = BuildWhereStatement();
    s.text = "SELECT " + BuildFieldList() + " " + BuildFileList() + s.text;
    std::string tail = BuildExtendedSQL(6);
    // A piece of kind 6 takes the place of the whole order part, so it must bring its own ORDER
    // BY, and pieces of kind 4 are then left out. Without a sort column there is no order part
    // either.
    if (tail.empty() && sortCol_ >= 1) tail = "ORDER BY " + GetOrderStatement(sortCol_) + " " + BuildExtendedSQL(4);
    // BuildFieldList filled groupList_ a few steps above. The group part has to come before the
    // order part for the statement to be valid SQL.
    if (!groupList_.empty()) s.text += " " + groupList_;
    if (!tail.empty()) s.text += " " + tail;
    WDebug("BuildSelectStatement Final SELECT = " + s.text);
    return s;
}

bool SqlBrowse::AddViewProcedure(const std::string& id, const std::string& call, bool returnsRows,
                                 const std::string& sortField, int direction) {
    // A procedure with the same id is replaced, and its parameters go with it, so parameters are
    // added after the procedure. No procedure is active afterwards, because the deletion goes
    // through SetViewProcedure, which clears the choice; it has to be made again.
    DeleteViewProcedure(id);
    ViewProcedure p;
    p.id = rt::upperAscii(id.substr(0, 10));
    std::string text(rt::clip(call));
    text.erase(0, text.find_first_not_of(' '));
    p.call = (returnsRows ? "CALL " : "NORESULTCALL ") + text;
    if (!sortField.empty()) p.sortField = rt::upperAscii(sortField);
    p.direction = direction;
    procs_.push_back(std::move(p));
    return true;
}

bool SqlBrowse::AddViewParameter(const std::string& id, int number, std::function<rt::Value()> value) {
    const std::string key = rt::upperAscii(id);
    // The same id and number replaces the stored value instead of adding a second one;
    // CountViewParameters relies on one entry per number.
    for (auto& p : params_)
        if (p.id == key && p.number == number) {
            p.value = std::move(value);
            return true;
        }
    params_.push_back({key, number, std::move(value)});
    return true;
}

// Changes nothing: it answers whether a parameter with this number is stored. The id is compared
// as given, so it has to come in capitals, as AddViewParameter stores it.
bool SqlBrowse::SetViewParameter(const std::string& id, int number) const {
    for (const auto& p : params_)
        if (p.id == id && p.number == number) return true;
    return false;
}

int SqlBrowse::CountViewParameters(const std::string& id) const {
    const std::string key = rt::upperAscii(std::string(rt::clip(id)));
    return int(std::count_if(params_.begin(), params_.end(), [&](const ViewParameter& p) { return p.id == key; }));
}

bool SqlBrowse::SetViewProcedure(const std::string& id) {
    WProfile(3, ".SetViewProcedure", true);
    // The earlier choice goes first, so an unknown id leaves no procedure active and the list
    // reads by its other means again.
    ClearViewProcedure();
    const std::string key = rt::upperAscii(id.substr(0, 10));
    for (std::size_t i = 0; i < procs_.size(); ++i)
        if (procs_[i].id == key) viewProc_ = int(i);
    WProfile(3, ".SetViewProcedure", false);
    return viewProc_ >= 0;
}

bool SqlBrowse::DeleteViewProcedure(const std::string& id) {
    if (!SetViewProcedure(id)) return false;
    procs_.erase(procs_.begin() + viewProc_);
    // viewProc_ still holds the index of the erased entry, which may now belong to the next
    // procedure or lie past the end, so it must not stay.
    ClearViewProcedure();
    DeleteViewParameter(id);
    return true;
}

bool SqlBrowse::DeleteViewParameter(const std::string& id) {
    if (params_.empty()) return false;
    const std::string key = rt::upperAscii(id);
    std::erase_if(params_, [&](const ViewParameter& p) { return p.id == key; });
    return true;
}

SqlText SqlBrowse::BuildViewProcedure() const {
    SqlText s;
    if (viewProc_ < 0) return s;
    const ViewProcedure& p = procs_[std::size_t(viewProc_)];
    const int count = CountViewParameters(p.id);
    if (!count) {
        s.text = p.call;
        return s;
    }
    // Up to its "(", then one bound value per parameter there is.
    const std::size_t open = p.call.find('(');
    s.text = open == std::string::npos ? std::string() : p.call.substr(0, open + 1);
    std::string marks;
    // Parameters go out by number, not in the order they were added. With two of them "CALL ROWS("
    // becomes "CALL ROWS(?,?)", the last comma being turned into the closing bracket. Numbers have
    // to run from 1 to the count without a gap, as a number above the count gets no mark.
    for (int n = 1; n <= count; ++n)
        for (const auto& q : params_)
            if (q.id == p.id && q.number == n) {
                marks += "?,";
                // The function is asked anew each time the call is built, so the parameter follows
                // the caller's current value at every read.
                s.params.push_back(q.value ? q.value() : rt::Value());
            }
    if (!marks.empty()) marks.back() = ')';
    s.text += marks;
    return s;
}

// --- filters -----------------------------------------------------------------

namespace {
// Conditions are compared by the SQL they give: the same text and the same bound values count as
// the same filter.
bool sameCondition(const Condition& a, const Condition& b) {
    SqlText x = a.sql(), y = b.sql();
    return x.text == y.text && x.params == y.params;
}
}  // namespace

void SqlBrowse::ForceGlobalFilter(Condition c, bool selectFirst) {
    // Calls before the first ApplyOrder are ignored, and the condition is not kept either; the
    // caller has to give it again once the browse has started.
    if (!started_) return;
    const bool visible = host_->window.shown(list_);
    // ResetQueue does nothing for a hidden list, so the read is noted here and the first Reset
    // that finds the list visible makes it up.
    if (!visible && !ActiveInvisible) resetWhenVisible_ = true;
    scope_ = FilterScope::Global;
    global_ = std::move(c);
    // The same filter as last time needs no new read. This keeps a list that gets its filter again
    // on each change in a parent list from reading for nothing.
    if (bufferedGlobal_ && sameCondition(*bufferedGlobal_, global_)) {
        Publish();
        return;
    }
    reset_ = true;
    ResetQueue();
    bufferedGlobal_ = global_;
    if ((selectFirst || locShared_) && visible) SelectRow(1);
}

void SqlBrowse::RestoreGlobalFilter(bool reload) {
    if (!bufferedGlobal_) return;
    global_ = *bufferedGlobal_;
    reset_ = true;
    if (reload) ResetQueue();
}

// bufferedGlobal_ is left alone, so RestoreGlobalFilter can bring the cleared filter back.
void SqlBrowse::ClearGlobalFilter(bool reload) {
    global_ = {};
    reset_ = true;
    if (reload) ResetQueue();
}

bool SqlBrowse::SetColumnFilter(Condition c, int column) {
    // Column 0 means the current sort column. The filter is just stored here; it has an effect
    // when the scope includes column filters and the rows are read again, as ForceColumnFilter
    // arranges.
    if (column == 0) column = sortCol_;
    if (column < 1 || column > int(cols_.size())) return false;
    cols_[std::size_t(column - 1)].filter = std::move(c);
    return true;
}

Condition SqlBrowse::GetColumnFilter(int column) const {
    if (column == 0) column = sortCol_;
    if (column < 1 || column > int(cols_.size())) return {};
    return cols_[std::size_t(column - 1)].filter;
}

bool SqlBrowse::ForceColumnFilter(Condition c) {
    if (!SetColumnFilter(std::move(c))) return false;
    scope_ = FilterScope::Column;
    reset_ = true;
    ResetQueue();
    return true;
}

void SqlBrowse::SetFilterScope(FilterScope s, bool reload) {
    scope_ = s;
    reset_ = true;
    if (reload) ResetQueue();
}

// The column part is the filter of the sort column of the moment. Sorting by another column
// therefore brings in that column's filter and leaves out the former one, though both stay stored.
Condition SqlBrowse::GetCurrentFilter() const {
    switch (scope_) {
    case FilterScope::Global: return global_;
    case FilterScope::Column: return GetColumnFilter();
    case FilterScope::Both: return Condition::allOf({global_, GetColumnFilter()});
    default: return {};
    }
}

void SqlBrowse::ClearCurrentFilter() {
    if (scope_ == FilterScope::Global || scope_ == FilterScope::Both) global_ = {};
    if (scope_ == FilterScope::Column || scope_ == FilterScope::Both) SetColumnFilter({});
}

void SqlBrowse::ForceQueryFilter(Condition c) {
    SetQueryFilter(std::move(c));
    // With the scope set to Global, column filters no longer count beside the query; the global
    // filter still does.
    SetFilterScope(FilterScope::Global);
    Reset(true);
}

void SqlBrowse::ClearQueryFilter() {
    query_ = {};
    Reset(true);
}

// --- the locator -------------------------------------------------------------

void SqlBrowse::InitLocator(int entry, int clearButton, LocatorType type, LocatorManager* manager, bool shared) {
    locEntry_ = entry;
    locClear_ = clearButton;
    locShared_ = shared;
    locMgr_ = manager;
    if (entry) host_->window.ref(entry).selectWhole();  // what is typed replaces the last search
    if (manager) manager->AddLocatorOwner(*this, list_, entry);
    SetLocatorType(int(type));
}

// Turns the typed text into a condition on the sort column, by the column's type. Text matches
// what begins with it, a date picture takes a full date or else the beginning, and a number must
// be equal. The condition then replaces the last search or narrows it, by the locator's type. If
// the sort column has no field the condition is empty, which clears a search that is not being
// narrowed.
int SqlBrowse::Locate() {
    Window& w = host_->window;
    const std::string typed(rt::clip(locEntry_ ? w.value(locEntry_) : std::string()));
    const ConditionField f = ColumnField(sortCol_);
    Condition made;
    bool zero = false;
    if (f.record) {
        const auto type = f.record->def().fields[std::size_t(f.field - 1)].type;
        const std::string picture = cols_[std::size_t(sortCol_ - 1)].picture;
        const bool date = rt::upperAscii(picture).find("@D") != std::string::npos;
        if (date) {
            bool ok = false;
            // A text that reads as a whole date is matched exactly. An unfinished one, or one that
            // comes out as 0, falls back to matching the beginning.
            rt::Value d = rt::deformat(typed, picture, &ok);
            if (ok && d.toLong() != 0)
                made = Condition::compare(f, CompareOp::Equal, {d});
            else
                made = Condition::compare(f, CompareOp::Begins, {typed});
        } else if (!data::isTextType(type)) {
            rt::Value n(rt::Value(typed).toDecimal());
            if (n.toDecimal().isZero())
                zero = true;
            else
                made = Condition::compare(f, CompareOp::Equal, {n});
        } else {
            made = Condition::compare(f, CompareOp::Begins, {typed});
        }
    }
    // Narrowing needs an earlier search to narrow; the first one is simply taken. Two searches in
    // a row, "MA" on a name column and then 12 on a number column, leave the rows that meet both.
    const bool narrowing = locType_ == LocatorType::Narrow && !locFilter_.empty();
    if (zero)
        locFilter_ = {};  // a number 0 shows every row, earlier searches included
    else if (narrowing)
        locFilter_ = locFilter_ && made;
    else
        locFilter_ = made;
    // A text searched alone can start the read where it begins.
    locPrefix_ = (!zero && !narrowing && f.record && f.isText()) ? typed : std::string();
    Reset(true);
    SelectRow(1);
    // The focus goes to the list, so that the arrow keys move through the rows found.
    if (w.has(list_)) w.select(list_);
    return level::Notify;
}

void SqlBrowse::LocateValue(const std::string& value) {
    if (!locEntry_) return;
    host_->window.setValue(locEntry_, std::string(rt::clip(value)));
    if (locMgr_)
        locMgr_->Locate();
    else
        Locate();
}

int SqlBrowse::ClearLocator() {
    // A shared locator is cleared by the browse that owns it at the moment. For another browse the
    // answer is 0 and its filter and the entry stay as they are.
    if (locShared_ && locMgr_ && locMgr_->Current() != this) return 0;
    locFilter_ = {};
    locPrefix_.clear();
    if (locEntry_) host_->window.setValue(locEntry_, "");
    Reset(true);
    if (locEntry_) host_->window.select(locEntry_);
    return level::Notify;
}

// Like ClearLocator but without a read or a change of focus: reset_ makes the next ResetQueue
// start over. Callers use it when they are about to read anyway, so that the rows are not read
// twice.
void SqlBrowse::ClearLocatorNoForce() {
    locFilter_ = {};
    locPrefix_.clear();
    if (locEntry_) host_->window.setValue(locEntry_, "");
    reset_ = true;
}

void LocatorManager::AddLocatorOwner(SqlBrowse& browse, int list, int entry) {
    // Each list is entered once; a second call for it changes nothing, not even its entry.
    for (const auto& o : owners_)
        if (o.list == list) return;
    owners_.push_back({&browse, list, entry});
}

void LocatorManager::SwapLocator(int list) {
    if (owners_.empty() || owners_[current_].list == list) return;
    for (std::size_t i = 0; i < owners_.size(); ++i)
        if (owners_[i].list == list) {
            current_ = i;
            // The new owner starts with an empty search and reads when it is next reset. The list
            // that had the locator before is not touched and keeps its rows and its filter.
            owners_[i].browse->SetLocator(owners_[i].entry);
            owners_[i].browse->ClearLocatorNoForce();
            return;
        }
}

int LocatorManager::Locate() { return Current() ? Current()->Locate() : 0; }
int LocatorManager::ClearLocator() { return Current() ? Current()->ClearLocator() : 0; }
void LocatorManager::ClearLocatorNoForce() {
    if (Current()) Current()->ClearLocatorNoForce();
}

int LocatorManager::ClearLocators() {
    if (owners_.empty()) return 0;
    // Runs backward so that the first owner comes last and ends up as the current one. It alone
    // reads at once; the others are just marked and read when their turn comes.
    for (std::size_t i = owners_.size(); i-- > 0;) {
        SqlBrowse& b = *owners_[i].browse;
        b.SetLocator(owners_[i].entry);
        b.ClearGlobalFilterBuffer();
        // Has to stand before ClearLocator, which refuses a browse that is not the current owner
        // of a shared locator.
        current_ = i;
        if (i == 0) {
            b.ClearLocator();
            b.SelectRow(b.Selected());
        } else {
            b.ClearLocatorNoForce();
        }
    }
    return level::Notify;
}

// --- sorting and headings ----------------------------------------------------

int SqlBrowse::DefaultOrder(const Column& c) const {
    const SelectField& s = select_[std::size_t(c.select)];
    if (s.key < 0) return OrderAscending;
    const auto& comps = fm_->Def().keys[std::size_t(s.key)].components;
    return !comps.empty() && comps[0] < 0 ? OrderDescending : OrderAscending;
}

bool SqlBrowse::SetSortColumn(int column) {
    // Before there are columns the number cannot be checked and is taken as it is. The methods
    // that use sortCol_ as an index test its range themselves.
    if (cols_.empty()) {
        sortCol_ = column;
        return true;
    }
    if (column < 1 || column > int(cols_.size())) return false;
    const Column& c = cols_[std::size_t(column - 1)];
    // Paged reads follow a key; a column without one sorts only a whole load.
    if (c.noSort || (select_[std::size_t(c.select)].key < 0 && !LoadAll)) return false;
    sortCol_ = column;
    return true;
}

// An order of 0 means not decided yet, and asking settles it: the default is written into the
// column. That is why this is not const, and why ResetQueue calls it without using the answer.
int SqlBrowse::GetOrder() {
    if (sortCol_ < 1 || sortCol_ > int(cols_.size())) return OrderAscending;
    Column& c = cols_[std::size_t(sortCol_ - 1)];
    if (!c.order) c.order = DefaultOrder(c);
    return c.order;
}

void SqlBrowse::SetOrder(int order) {
    if (sortCol_ < 1 || sortCol_ > int(cols_.size())) return;
    cols_[std::size_t(sortCol_ - 1)].order = order;
    reset_ = true;
}

// Turns the order when the same column is chosen twice in a row. A first click on column 2 after
// column 1 just remembers it; the second click turns it.
void SqlBrowse::SetReverse() {
    if (sortCol_ == lastCol_) SetOrder(GetOrder() == OrderAscending ? OrderDescending : OrderAscending);
    lastCol_ = sortCol_;
}

void SqlBrowse::SetOrderSign(std::string ascending, std::string descending) {
    ascSign_ = ascending.substr(0, 1);
    descSign_ = descending.substr(0, 1);
}

void SqlBrowse::SetSortSign(std::string prefix, std::string postfix) {
    prefixSign_ = prefix.substr(0, 1);
    postfixSign_ = postfix.substr(0, 1);
}

void SqlBrowse::SetColumnOrderType(int type) {
    if (type != 0 && type != 2) return;
    columnOrderType_ = type;
    if (type == 2)
        for (auto& c : cols_) c.noSort = true;
}

std::string SqlBrowse::MarkedHeader(int column) const {
    if (column < 1 || column > int(cols_.size())) return {};
    const Column& c = cols_[std::size_t(column - 1)];
    const int order = c.order ? c.order : DefaultOrder(c);
    return prefixSign_ + (order == OrderAscending ? ascSign_ : descSign_) + std::string(rt::clip(c.heading)) +
           postfixSign_;
}

std::string SqlBrowse::Heading(int column) const {
    if (column < 1 || column > int(cols_.size())) return {};
    return column == sortCol_ ? MarkedHeader(column) : cols_[std::size_t(column - 1)].heading;
}

int SqlBrowse::HeaderClick(int column) {
    // SetSortColumn leaves the old sort column in place when it refuses, so a click on a heading
    // that cannot be sorted changes nothing in the list.
    if (SetSortColumn(column)) {
        SelectRow(1);
        if (locEntry_) {
            if (locType_ == LocatorType::Replace) {
                if (locMgr_)
                    locMgr_->ClearLocatorNoForce();
                else
                    ClearLocatorNoForce();
            } else {
                host_->window.setValue(locEntry_, "");  // the narrowing conditions stay
            }
        }
        // Has to come before ApplyOrder, which sets lastCol_ to the new column; after that each
        // click would look like a second one on the same heading.
        SetReverse();
        ApplyOrder(true);
        FetchRecord(sel_);
        if (locShared_ && locMgr_) locMgr_->SwapLocator(list_);
    } else if (ColumnMessage) {
        Message("Not a sort column.", "Select another column...", rt::Icon::Exclamation);
    }
    return level::Notify;
}

int SqlBrowse::ForceHeaderClick(const std::string& fieldName) {
    if (!Lookup(fieldName)) return level::Notify;
    if (SetSortColumn(GetColumnFromName(fieldName))) {
        SelectRow(1);
        if (locEntry_ && locType_ == LocatorType::Replace) ClearLocatorNoForce();
        SetReverse();
        ApplyOrder(true);
        FetchRecord(sel_);
    } else if (ColumnMessage) {
        Message("Not a sort column.", "Select another column...", rt::Icon::Exclamation);
    }
    return level::Notify;
}

void SqlBrowse::ApplyOrder(bool reload) {
    if (!started_) {
        Window& w = host_->window;
        if (w.has(list_)) {
            auto ref = w.ref(list_);
            // Alerting these keys brings them to TakeEvent as key events, where they scroll
            // through this class and can read further rows.
            for (int k : {key::UP, key::DOWN, key::PGUP, key::PGDN, key::CTRL + key::HOME, key::CTRL + key::END})
                ref.alert(k);
        }
        // The stored format chooses the columns' order and the sort column, so it must be in place
        // before the first read.
        FetchFormat();
        started_ = true;
    }
    lastCol_ = sortCol_;
    // When both ends have been reached by a full load, q_ holds the whole result and sorting it in
    // memory saves a read.
    if (LoadAll && bof_ && eof_ && !q_.empty()) {
        SortInMemory();
        Publish();
    } else if (reload) {
        reset_ = true;
        ResetQueue();
        if (host_->window.shown(list_) || ActiveInvisible) SelectRow(1);
    }
}

std::vector<std::string> SqlBrowse::ColumnOrder() const {
    std::vector<std::string> out;
    for (const auto& c : cols_) out.push_back(c.name);
    return out;
}

void SqlBrowse::AllowSwapping(bool on) {
    allowSwap_ = on;
    if (host_->window.has(list_)) host_->window.control(list_).movableColumns = on;
}

int SqlBrowse::SwapColumns(int a, int b) {
    const int n = int(cols_.size());
    if (!allowSwap_ || a < 1 || b < 1 || a > n || b > n) return 0;
    std::swap(cols_[std::size_t(a - 1)], cols_[std::size_t(b - 1)]);
    // The sort follows the column, not the place, so the same field stays the sort column after
    // the exchange.
    if (sortCol_ == a)
        sortCol_ = b;
    else if (sortCol_ == b)
        sortCol_ = a;
    lastCol_ = sortCol_;
    ApplyOrder(true);
    if (host_->window.has(list_)) host_->window.select(list_);
    return level::Notify;
}

void SqlBrowse::SetDragColumn(int column) {
    // The first heading reported stays the start of the drag until DropColumn takes it; later
    // reports in between are ignored.
    if (!dragCol_) dragCol_ = column;
}

void SqlBrowse::DropColumn(int column) {
    // With swapping off a started drag stays as it was.
    if (!allowSwap_ || !dragCol_) return;
    const int from = dragCol_;
    dragCol_ = 0;
    MoveColumn(from, column);
}

void SqlBrowse::MoveColumn(int from, int to) {
    const int n = int(cols_.size());
    if (from < 1 || to < 1 || from > n || to > n || from == to) return;
    Column moved = std::move(cols_[std::size_t(from - 1)]);
    cols_.erase(cols_.begin() + (from - 1));
    // The target counts places in the finished order. Moving column 1 to 3 in A B C D gives B C A
    // D, and a sort on B goes from 2 to 1, because the columns in between close up by one place. A
    // move to the left shifts them the other way.
    cols_.insert(cols_.begin() + (to - 1), std::move(moved));
    if (sortCol_ == from)
        sortCol_ = to;
    else if (from < to && sortCol_ > from && sortCol_ <= to)
        --sortCol_;
    else if (from > to && sortCol_ >= to && sortCol_ < from)
        ++sortCol_;
    lastCol_ = sortCol_;
    ApplyOrder(true);
}

void SqlBrowse::FetchFormat() {
    int first = int(cols_.size()) + 1;
    for (std::size_t i = 0; i < cols_.size(); ++i)
        if (SetSortColumn(int(i + 1))) {
            first = int(i + 1);
            break;
        }
    // The first column that can be sorted is the default, and 0 stands for none. SetSortColumn was
    // used as the test, so sortCol_ and lastCol_ are set together here.
    sortCol_ = lastCol_ = first <= int(cols_.size()) ? first : 0;
    if (!SaveFormat || !FormatSettings) return;
    const std::string stored = FormatSettings->fetch(ProcName, InstanceName + "FORMAT");
    if (stored.empty()) return;
    // The stored order of the columns, by field name; unknown names are skipped
    // and columns not named keep their place after the named ones.
    std::vector<Column> ordered;
    std::size_t from = 0;
    while (from <= stored.size()) {
        std::size_t bar = stored.find('|', from);
        std::string name = upperName(stored.substr(from, bar == std::string::npos ? std::string::npos : bar - from));
        for (auto it = cols_.begin(); it != cols_.end(); ++it)
            if (it->name == name) {
                // Taking the column out of cols_ leaves the unnamed ones for the loop below. With
                // CODE, NAME and CITY, a stored "CUS:NAME|CUS:CODE" gives NAME, CODE, CITY.
                ordered.push_back(std::move(*it));
                cols_.erase(it);
                break;
            }
        if (bar == std::string::npos) break;
        from = bar + 1;
    }
    for (auto& c : cols_) ordered.push_back(std::move(c));
    cols_ = std::move(ordered);
    const long col = FormatSettings->fetchNumber(ProcName, InstanceName + "COLUMN", 0);
    const int keep = sortCol_;
    // The stored number counts places in the stored order, so it is tried after the columns have
    // been rearranged.
    if (SetSortColumn(int(col)))
        lastCol_ = sortCol_;
    else
        sortCol_ = lastCol_ = keep;
}

void SqlBrowse::UpdateFormat() {
    if (!SaveFormat || !FormatSettings) return;
    std::string format;
    // The field names joined with "|" are what FetchFormat splits again. Names rather than numbers
    // let a stored order survive columns that were added or removed.
    for (const auto& c : cols_) format += (format.empty() ? "" : "|") + c.name;
    FormatSettings->update(ProcName, InstanceName + "FORMAT", format);
    FormatSettings->update(ProcName, InstanceName + "COLUMN", long(sortCol_));
}

// --- reading -----------------------------------------------------------------

int SqlBrowse::SortKey() const {
    if (sortCol_ < 1 || sortCol_ > int(cols_.size())) {
        for (const auto& s : select_)
            if (s.key >= 0) return s.key;
        return 0;
    }
    const int k = select_[std::size_t(cols_[std::size_t(sortCol_ - 1)].select)].key;
    return k >= 0 ? k : 0;
}

// Two turns cancel each other. For a column that defaults to ascending, a descending order from
// the top reads the key backward, and the same order from the bottom reads it forward.
bool SqlBrowse::ReadsForward() {
    // The key read in its own direction gives the default order of the column.
    bool forward = sortCol_ < 1 || GetOrder() == DefaultOrder(cols_[std::size_t(sortCol_ - 1)]);
    return FillForward ? forward : !forward;
}

bool SqlBrowse::Start() {
    fm_->File().readAhead(Rows + 2);
    // 0 switches off the prefix test in ResetQueue. It is cleared on each start, so that an
    // earlier search cannot end a later read too soon.
    prefixField_ = 0;
    if (!locPrefix_.empty() && readForward_ && FillForward && !LoadAll && sortCol_ >= 1) {
        // The rows that begin with the located text lie together in a folded
        // key led by the sort column: read from the first and stop after the last.
        const auto& key = fm_->Def().keys[std::size_t(SortKey())];
        const int field = select_[std::size_t(cols_[std::size_t(sortCol_ - 1)].select)].field;
        // Components carry their direction as a sign, so equality with the field number also
        // demands that the key's first component runs upward. The test in ResetQueue needs that:
        // it takes a greater value as the end of the matches.
        if (key.nocase() && !key.components.empty() && key.components[0] == field) {
            prefixField_ = field;
            prefixFolded_ = data::foldKeyText(locPrefix_);
            fm_->Buffer().clear();
            fm_->Buffer().setText(field, locPrefix_);
            return fm_->File().setKey(SortKey(), true) == 0;
        }
    }
    return fm_->File().setKey(SortKey(), false) == 0;
}

// Goes back to a row read earlier, by the position and key values that MakeRow saved in it. The
// anchor itself may come up again as the first record, which ResetQueue passes over.
bool SqlBrowse::ContinueFrom(const Row& anchor) {
    fm_->File().readAhead(Rows + 2);
    return fm_->File().setFrom(SortKey(), anchor.position, anchor.key) == 0;
}

// Takes the record that is in the file's buffer now, so it must follow a successful read directly.
// The values stand in the order of select_, and columns find theirs through Column::select, which
// is why moving columns does not touch the rows.
SqlBrowse::Row SqlBrowse::MakeRow() const {
    Row r;
    r.position = fm_->File().position();
    r.key = data::keyValuesOf(fm_->Def(), SortKey(), fm_->Buffer());
    r.values.reserve(select_.size());
    for (const auto& s : select_) r.values.push_back(fm_->Buffer().value(s.field));
    return r;
}

void SqlBrowse::ResetStart() {
    WProfile(1, ".ResetStart", true);
    if (viewProc_ >= 0) {
        // A procedure answers every row at once, in its own order when it gives one.
        const ViewProcedure& p = procs_[std::size_t(viewProc_)];
        FillForward = true;
        if (!p.sortField.empty()) SetSortColumn(GetColumnFromName(p.sortField));
        if (p.direction) SetOrder(p.direction);
    }
    // Must come after the procedure's settings above, because SetOrder sets reset_ again and the
    // next call would then start over instead of reading on.
    reset_ = false;
    q_.clear();
    // Start looks at readForward_, so the direction is worked out before it is called.
    readForward_ = ReadsForward();
    readErrors_ = 0;
    statementRows_ = 0;
    if (!ReadsStatement() && !Start()) ++readErrors_;
    eof_ = false;
    // True for a read from the top. For one from the bottom, ResetQueue corrects both marks once
    // it knows whether the read came to an end.
    bof_ = true;
    WProfile(1, ".ResetStart", false);
}

void SqlBrowse::ReadStatement(std::vector<Row>& read, bool& ended) {
    const bool procedure = viewProc_ >= 0;
    const SqlText s = procedure ? BuildViewProcedure() : BuildSelectStatement();
    data::QueryRequest r;
    r.place = Place;
    r.statement = s.text;
    r.values = s.params;
    r.procedure = procedure;
    // Paging goes by the number of rows already taken from the result. With Rows at 20 the first
    // read skips 0 and the second 20. A full load or a procedure has no limit and comes in one
    // piece.
    r.skip = statementRows_;
    r.limit = LoadAll || procedure ? -1 : Rows;
    data::QueryPage page;
    std::string error;
    if (const int rc = data::readQuery(*fm_, r, page, error)) {
        // The rows read before stay; the next read starts the result again.
        ++readErrors_;
        reset_ = true;
        Message(std::to_string(rc) + ":" + error, "SQL Error...", rt::Icon::Exclamation);
        return;
    }
    statementRows_ += std::int64_t(page.rows.size());
    ended = page.ended;
    // The columns answer the select fields in their order.
    const auto& fields = fm_->Def().fields;
    for (const auto& cells : page.rows) {
        Row row;
        for (std::size_t i = 0; i < select_.size(); ++i) {
            const auto& f = fields[std::size_t(select_[i].field - 1)];
            // A result with fewer columns than selected fields is filled up with values made from
            // an empty cell. Each row must have one value per select field, since Cell and
            // FetchRecord index them without a check.
            row.values.push_back(i < cells.size() ? data::queryValue(cells[i], f)
                                                  : data::queryValue(data::QueryCell{}, f));
        }
        read.push_back(std::move(row));
    }
}

void SqlBrowse::ResetQueue() {
    // For a hidden list nothing is read and reset_ stays set, so the fresh start is not lost.
    if (!ActiveInvisible && !host_->window.shown(list_)) return;
    const bool fresh = q_.empty() || reset_;
    if (fresh)
        ResetStart();
    else if (!ReadsStatement()) {
        // Where the open result left off: after the row read last.
        const Row& last = FillForward ? q_.back() : q_.front();
        if (!ContinueFrom(last)) ++readErrors_;
    }
    GetOrder();
    const Condition cond = CombinedCondition();
    // The position of the row the read continues from, or 0 when there is nothing to pass over. It
    // is compared with the first record alone, as later ones cannot be the anchor.
    const std::int64_t skip = fresh ? 0 : (FillForward ? q_.back().position : q_.front().position);
    std::vector<Row> read;
    const int want = LoadAll ? -1 : Rows;
    bool ended = false;
    bool skipping = skip != 0;
    if (ReadsStatement()) ReadStatement(read, ended);
    while (!ReadsStatement() && (want < 0 || int(read.size()) < want)) {
        const int rc = readForward_ ? fm_->File().next() : fm_->File().previous();
        if (rc != 0) {
            ended = true;
            break;
        }
        if (skipping) {
            skipping = false;
            if (fm_->File().position() == skip) continue;
        }
        if (prefixField_) {
            // For a search on "MA", "LUZ" lies before the matches and is passed over, "MARTA" is
            // kept and "MEJIA" ends the read. Without this end, a search with few matches would
            // read on to the end of the file to fill the page.
            const std::string v = data::foldKeyText(fm_->Buffer().text(prefixField_));
            if (v.compare(0, prefixFolded_.size(), prefixFolded_) != 0) {
                if (v > prefixFolded_) {
                    ended = true;
                    break;
                }
                continue;
            }
        }
        // Rows that fail the condition do not count toward the page, so a strict filter may read
        // many records for one page.
        if (!cond.test()) continue;
        read.push_back(MakeRow());
    }
    if (FillForward) {
        for (auto& r : read) q_.push_back(std::move(r));
    } else {
        // Each row goes in at the top, so the one read last, the farthest from the bottom, ends up
        // first. The highlight moves down by the number of rows added and stays on its row: with 3
        // new rows, row 1 becomes row 4.
        for (auto& r : read) q_.insert(q_.begin(), std::move(r));
        sel_ += int(read.size());
    }
    if (ended) {
        // The end of the result in the direction read.
        if (FillForward)
            eof_ = true;
        else
            bof_ = true;
        if (LoadAll) bof_ = eof_ = true;
    }
    // A fresh read from the bottom starts at the end of the result, so eof_ holds at once, while
    // the top is known only if the read ran out of records.
    if (fresh && !FillForward) {
        eof_ = true;
        bof_ = ended;
    }
    if (LoadAll) SortInMemory();
    Publish();
}

// Text is compared without regard to case or trailing blanks, other values by their type. Equal
// rows keep the order they were read in, as the sort is stable.
void SqlBrowse::SortInMemory() {
    if (sortCol_ < 1 || sortCol_ > int(cols_.size())) return;
    const int idx = cols_[std::size_t(sortCol_ - 1)].select;
    const bool text = ColumnField(sortCol_).isText();
    const bool asc = GetOrder() == OrderAscending;
    std::stable_sort(q_.begin(), q_.end(), [&](const Row& a, const Row& b) {
        const auto& x = a.values[std::size_t(idx)];
        const auto& y = b.values[std::size_t(idx)];
        int c = text ? rt::upper(rt::clip(x.toString())).compare(rt::upper(rt::clip(y.toString())))
                     : rt::Value::compare(x, y);
        // Both directions use a strict comparison. Taking descending as "not less" would make
        // equal rows come before each other, which std::stable_sort does not allow.
        return asc ? c < 0 : c > 0;
    });
}

void SqlBrowse::Reset(bool force) {
    Window& w = host_->window;
    const bool visible = w.shown(list_);
    if (!ActiveInvisible && !visible) return;
    // A reset noted while the list was hidden counts like a forced one. Either way the highlight
    // goes back to the first row; otherwise the rows and the highlight stay.
    if (force || resetWhenVisible_) {
        reset_ = true;
        ResetQueue();
        sel_ = q_.empty() ? 0 : 1;
        resetWhenVisible_ = false;
    } else if (!sel_ && !q_.empty()) {
        sel_ = 1;
    }
    // ResetQueue has already published, but with the old highlight; this shows the new one.
    Publish();
    if (sel_) FetchRecord(sel_);
}

std::string SqlBrowse::Cell(int row, int column) const {
    if (row < 1 || row > int(q_.size()) || column < 1 || column > int(cols_.size())) return {};
    const Column& c = cols_[std::size_t(column - 1)];
    const rt::Value& v = q_[std::size_t(row - 1)].values[std::size_t(c.select)];
    if (c.picture.empty()) return std::string(rt::clip(v.toString()));
    return std::string(rt::clip(rt::format(v, c.picture)));
}

void SqlBrowse::Publish() {
    Window& w = host_->window;
    // Brings the highlight back into range after rows were taken away or reloaded, so callers may
    // change q_ first and leave sel_ to this.
    if (sel_ > int(q_.size())) sel_ = int(q_.size());
    if (sel_ < 1 && !q_.empty()) sel_ = 1;
    if (!w.has(list_)) return;
    std::vector<std::vector<std::string>> rows;
    rows.reserve(q_.size());
    for (int r = 1; r <= int(q_.size()); ++r) {
        std::vector<std::string> cells;
        for (int c = 1; c <= int(cols_.size()); ++c) cells.push_back(Cell(r, c));
        rows.push_back(std::move(cells));
    }
    std::vector<std::string> headings;
    for (int c = 1; c <= int(cols_.size()); ++c) headings.push_back(Heading(c));
    // The list's format: each column as wide as its picture, numbers to the
    // right; the cells come formatted already.
    std::string format;
    for (int c = 1; c <= int(cols_.size()); ++c) {
        const Column& col = cols_[std::size_t(c - 1)];
        const std::string& heading = headings[std::size_t(c - 1)];
        int width = 60;
        char align = 'L';
        if (!col.picture.empty()) {
            const rt::Picture& pic = rt::compilePicture(col.picture);
            // Four units per character and 8 spare, held between 40 and 240. A picture 10 wide
            // under "Name" gives 10 * 4 + 8 = 48; one 3 wide counts as 6 for the heading, and its
            // 32 is raised to 40.
            width = std::clamp(std::max(pic.width, int(heading.size()) + 2) * 4 + 8, 40, 240);
            if (pic.kind == rt::Picture::Kind::Number) align = 'R';
        }
        format += std::to_string(width) + align + "(2)|M~" + heading + "~";
    }
    w.control(list_).picture = format;
    w.control(list_).columns = std::move(headings);
    // The result is never counted: its thumb turns pages.
    w.control(list_).pagedThumb = true;
    // The sign carries the direction: 3 is column 3 ascending, -3 the same descending, 0 no sort.
    w.control(list_).sortColumn = sortCol_ >= 1 ? (GetOrder() == OrderAscending ? sortCol_ : -sortCol_) : 0;
    w.setRows(list_, std::move(rows));
    w.setSelected(list_, sel_);
    const bool any = !q_.empty();
    // These buttons work on a chosen row. The insert button is left out because it must stay
    // usable in an empty list.
    for (int b : {ChangeControl, DeleteControl, SelectControl})
        if (b) w.setEnabled(b, any);
}

// Moves the highlight and nothing else; callers follow it with FetchRecord when the buffer has to
// hold the row. Out of range numbers are brought to the nearest row.
void SqlBrowse::SelectRow(int row) {
    if (q_.empty()) {
        sel_ = 0;
        return;
    }
    sel_ = std::clamp(row, 1, int(q_.size()));
    if (host_->window.has(list_)) host_->window.setSelected(list_, sel_);
}

void SqlBrowse::ScrollDown() {
    if (q_.empty()) return;
    if (sel_ < int(q_.size())) {
        SelectRow(sel_ + 1);
    } else if (!eof_) {
        const int at = sel_;
        if (!FillForward) {
            // Rows were read from the bottom: read on from the top again.
            ScrollTop();
            return;
        }
        ResetQueue();
        // On row 20 of 20, a read that adds rows goes on to row 21. If the end was reached and
        // nothing came, the highlight stays where it was.
        SelectRow(eof_ && int(q_.size()) == at ? at : at + 1);
    }
    FetchRecord(sel_);
}

void SqlBrowse::ScrollUp() {
    if (q_.empty()) return;
    if (sel_ > 1) {
        SelectRow(sel_ - 1);
    } else if (!bof_) {
        const int before = int(q_.size());
        ResetQueue();  // inserts the earlier rows on top
        const int added = int(q_.size()) - before;
        // The rows added lie above the old first row, so the last of them is the one just before
        // it: with 20 added, the old row 1 is now 21 and row 20 is chosen.
        SelectRow(added > 0 ? added : 1);
    }
    FetchRecord(sel_);
}

void SqlBrowse::PageDown() {
    if (q_.empty()) return;
    // On row 15 of 20 with Rows at 10, the page would end at row 25, so more is read first.
    // SelectRow stops at the last row if the result is shorter.
    if (sel_ + Rows > int(q_.size()) && !eof_ && FillForward) ResetQueue();
    SelectRow(sel_ + Rows);
    FetchRecord(sel_);
}

void SqlBrowse::PageUp() {
    if (q_.empty()) return;
    if (sel_ - Rows <= 0 && !bof_ && !FillForward) ResetQueue();  // keeps the row's place
    // ResetQueue has already moved sel_ along with the rows it put on top. From row 4 with 10 rows
    // added, sel_ is 14, and a page of 10 up gives row 4, a new row.
    SelectRow(sel_ - Rows < 2 ? 1 : sel_ - Rows);
    FetchRecord(sel_);
}

void SqlBrowse::ScrollTop() { ReadFromEnd(true); }
void SqlBrowse::ScrollBottom() { ReadFromEnd(false); }

void SqlBrowse::ReadFromEnd(bool top) {
    // The top reads forward and appends; the bottom reads backward and inserts on top.
    FillForward = top;
    reset_ = true;
    // For the bottom the count starts at 0, because ResetQueue adds the number of rows it inserts
    // to sel_.
    sel_ = top ? 1 : 0;
    ResetQueue();
    (top ? bof_ : eof_) = true;
    SelectRow(top ? 1 : int(q_.size()));
    FetchRecord(sel_);
}

bool SqlBrowse::RegetRecord(int row) {
    if (row < 1 || row > int(q_.size())) return false;
    return fm_->File().reget(q_[std::size_t(row - 1)].position) == 0;
}

// Puts a row into the buffer for the rest of the program. With FetchRecordOnSelect the record is
// read again and the row refreshed from it; the answer is false if the record cannot be read.
bool SqlBrowse::FetchRecord(int row) {
    if (row < 1 || row > int(q_.size())) return false;
    if (FetchRecordOnSelect) {
        if (!RegetRecord(row)) return false;
        q_[std::size_t(row - 1)] = MakeRow();
        return true;
    }
    const Row& r = q_[std::size_t(row - 1)];
    // Fills the selected fields only; others in the buffer keep what the last read left there.
    // Change and Delete therefore read the whole record again before they open the form.
    for (std::size_t i = 0; i < select_.size(); ++i) fm_->Buffer().setValue(select_[i].field, r.values[i]);
    return true;
}

// --- buttons -----------------------------------------------------------------

int SqlBrowse::Insert() {
    if (fm_->PrimeRecord() != data::Level::Benign) return 0;
    if (!UpdateProcedure) return level::Notify;
    const int r = UpdateProcedure(InsertRecord);
    if (r == RequestCancelled) return 0;
    // The new record's place depends on the order and the filters, so the rows are read again from
    // the start instead of putting it in by hand.
    if (r == RequestCompleted) Reset(true);
    return level::Notify;
}

int SqlBrowse::Change() {
    if (!RegetRecord(sel_)) return 0;
    if (!UpdateProcedure) return level::Notify;
    const int r = UpdateProcedure(ChangeRecord);
    if (r == RequestCancelled) return 0;
    // Read again after the form, so that the row shows what is stored now. It keeps its place in
    // the list even if its sort value changed, until the next fresh read.
    if (r == RequestCompleted && RegetRecord(sel_)) {
        q_[std::size_t(sel_ - 1)] = MakeRow();
        Publish();
    }
    return level::Notify;
}

int SqlBrowse::Delete() {
    if (!RegetRecord(sel_)) return 0;
    if (!UpdateProcedure) return level::Notify;
    const int r = UpdateProcedure(DeleteRecord);
    if (r == RequestCancelled) return 0;
    if (r != RequestCompleted) return level::Notify;
    q_.erase(q_.begin() + (sel_ - 1));
    if (!q_.empty() && FillForward && !eof_) {
        // One more row fills the page.
        const int keep = Rows;
        // ResetQueue reads as many rows as Rows says, so the page size is lent as 1 and has to be
        // put back right after. With no row left this is skipped, as an empty list would mean a
        // fresh start.
        Rows = 1;
        ResetQueue();
        Rows = keep;
    }
    Publish();
    return level::Notify;
}

int SqlBrowse::TakeChoice() {
    // The chosen row in the buffers, read again from the file (a statement's
    // row hands back its values); the window ends completed.
    if (FetchRecord(sel_) && (ReadsStatement() || RegetRecord(sel_)))
        host_->SetResponse(RequestCompleted);  // which closes
    else
        host_->PostClose();
    return level::Benign;
}

// --- popup menu and toolbar --------------------------------------------------

namespace {
// A record button the user can press now.
bool pressable(const Window& w, int button) { return button && w.shown(button) && w.control(button).enabled; }
}  // namespace

bool SqlBrowse::ShowPopup() {
    Window& w = host_->window;
    if (!popup_) return false;
    // The row under the mouse is the highlight already (the press chose it).
    bool any = false;
    for (const auto& [item, button] : popupItems_) {
        // Each item follows its button: hidden with it, and greyed while it cannot be pressed. If
        // no button is shown there is no menu, and TakeEvent passes the click on.
        w.setVisible(item, w.shown(button));
        w.setEnabled(item, pressable(w, button));
        any = any || w.shown(button);
    }
    if (any) w.unhide(popup_);
    return any;
}

void SqlBrowse::InitPopup() {
    Window& w = host_->window;
    // Runs once, and after InitUpdate and InitSelect, since an item is made for each button
    // already set by then.
    if (!UsePopupMenu || popup_ || !w.has(list_)) return;
    const std::string base = w.control(list_).name + ":Popup";
    popup_ = w.menu(base, "").hidden().popup().id();
    const std::pair<int, const char*> items[] = {{InsertControl, "&Agregar"},
                                                 {ChangeControl, "&Modificar"},
                                                 {DeleteControl, "&Borrar"},
                                                 {SelectControl, "&Seleccionar"}};
    for (const auto& [button, caption] : items)
        if (button) {
            const std::string name = base + ":" + std::to_string(popupItems_.size() + 1);
            popupItems_.emplace_back(w.menuItem(name, caption, popup_).id(), button);
        }
    w.ref(list_).alert(key::MOUSE_RIGHT);
}

void SqlBrowse::AddToolbarTarget(ListToolbar& toolbar) {
    toolbar_ = &toolbar;
    toolbar.AddTarget(*this);
    UpdateToolbarButtons();
}

void SqlBrowse::UpdateToolbarButtons() {
    if (toolbar_) toolbar_->TryTarget(list_);
}

bool SqlBrowse::Shows(ToolAction a) const {
    const Window& w = host_->window;
    // The record items of the buttons this window has.
    switch (a) {
    // Insert, change and delete count as present while their button is merely hidden; Allows then
    // refuses them. Select, help and the locator follow their own tests below.
    case ToolAction::Insert: return InsertControl != 0;
    case ToolAction::Change: return ChangeControl != 0;
    case ToolAction::Delete: return DeleteControl != 0;
    case ToolAction::Select: return SelectControl && w.shown(SelectControl);
    case ToolAction::Locate: return locEntry_ != 0;
    case ToolAction::Help: return HelpControl && w.shown(HelpControl);
    default: return true;
    }
}

bool SqlBrowse::Allows(ToolAction a) const {
    const Window& w = host_->window;
    switch (a) {
    case ToolAction::Insert: return pressable(w, InsertControl);
    case ToolAction::Change: return pressable(w, ChangeControl);
    case ToolAction::Delete: return pressable(w, DeleteControl);
    case ToolAction::Select: return pressable(w, SelectControl);
    case ToolAction::Help: return pressable(w, HelpControl);
    default: return true;  // the moves and the locator always
    }
}

void SqlBrowse::Take(ToolAction a) {
    switch (a) {
    // The record actions are posted as a press of the button and so come back through TakeEvent
    // like a real click. The moves below act at once.
    case ToolAction::Insert: host_->Post(event::Accepted, InsertControl); break;
    case ToolAction::Change: host_->Post(event::Accepted, ChangeControl); break;
    case ToolAction::Delete: host_->Post(event::Accepted, DeleteControl); break;
    case ToolAction::Select: TakeChoice(); break;
    case ToolAction::Top: ScrollTop(); break;
    case ToolAction::PageUp: PageUp(); break;
    case ToolAction::Up: ScrollUp(); break;
    case ToolAction::Down: ScrollDown(); break;
    case ToolAction::PageDown: PageDown(); break;
    case ToolAction::Bottom: ScrollBottom(); break;
    case ToolAction::Locate:
        if (locEntry_) host_->window.select(locEntry_);
        break;
    case ToolAction::Help: host_->Post(event::Accepted, HelpControl); break;
    }
}

std::string SqlBrowse::Tip(ToolAction a) const {
    switch (a) {
    case ToolAction::Bottom: return "Go to the Last Page";
    case ToolAction::Top: return "Go to the First Page";
    case ToolAction::PageDown: return "Go to the Next Page";
    case ToolAction::PageUp: return "Go to the Prior Page";
    case ToolAction::Down: return "Go to the Next Record";
    case ToolAction::Up: return "Go to the Prior Record";
    case ToolAction::Insert: return "Insert a new Record";
    default: return {};
    }
}

// Answers -1 for an event that does not belong to this list, so the caller can offer it elsewhere.
// The toolbar is asked first, but just while this browse is its target.
int SqlBrowse::TakeEvent(int ev, int field, int keyCode) {
    Window& w = host_->window;
    if (toolbar_ && toolbar_->Target() == this)
        if (int r = toolbar_->TakeEvent(ev, field); r >= 0) return r;
    if (event::isColumnMoved(ev) && field == list_) {
        // The event's distance from ColumnMoved is the heading dragged and keyCode the place it
        // was dropped on: ColumnMoved + 2 with 4 moves column 2 to 4.
        SetDragColumn(ev - event::ColumnMoved);
        DropColumn(keyCode);
        return level::Notify;
    }
    if (ev == event::Accepted && popup_)
        for (const auto& [item, button] : popupItems_)
            if (item == field) {
                w.hide(popup_);
                if (pressable(w, button)) host_->Post(event::Accepted, button);
                return level::Benign;
            }
    if (ev > event::HeaderClick && ev < event::Drop && (field == list_ || field == 0)) {
        if (!w.shown(list_)) return -1;
        return HeaderClick(ev - event::HeaderClick);
    }
    if (field == list_) {
        switch (ev) {
        case event::Selected:
            if (locShared_ && locMgr_) locMgr_->SwapLocator(list_);
            if (toolbar_) toolbar_->TryTarget(list_);
            return level::Benign;
        case event::NewSelection:
            // The window has moved the highlight by itself; sel_ has to follow before the row is
            // fetched or chosen.
            sel_ = w.control(list_).selected;
            // A Ctrl+click takes the shared locator even on the list in use.
            if (keyCode == key::ctrl(key::MOUSE_LEFT) && locShared_ && locMgr_) locMgr_->SwapLocator(list_);
            if (keyCode == key::MOUSE_LEFT2 && SelectControl && w.shown(SelectControl)) return TakeChoice();
            FetchRecord(sel_);
            return level::Benign;
        case event::ScrollDown: ScrollDown(); return level::Benign;
        case event::ScrollUp: ScrollUp(); return level::Benign;
        case event::ThumbDown: PageDown(); return level::Benign;
        case event::ThumbUp: PageUp(); return level::Benign;
        case event::AlertKey:
            if (const int k = TakeAlertKey(keyCode); k) {
                // A record key presses its button, as a click would, while a row is chosen.
                const std::pair<int, int> keyed[] = {{ChangeKey, ChangeControl},
                                                     {InsertKey, InsertControl},
                                                     {DeleteKey, DeleteControl},
                                                     {SelectKey, SelectControl}};
                for (const auto& [key, button] : keyed)
                    if (key && k == key && button) {
                        // Insert works on an empty list, the other record keys need a chosen row.
                        // A button that cannot be pressed still uses the key up, so it does not go
                        // on to scrolling.
                        if ((sel_ || button == InsertControl) && pressable(w, button))
                            host_->Post(event::Accepted, button);
                        return level::Notify;
                    }
            }
            switch (keyCode) {
            case key::UP: ScrollUp(); return level::Notify;
            case key::DOWN: ScrollDown(); return level::Notify;
            case key::PGUP: PageUp(); return level::Notify;
            case key::PGDN: PageDown(); return level::Notify;
            case key::CTRL + key::HOME: ScrollTop(); return level::Notify;
            case key::CTRL + key::END: ScrollBottom(); return level::Notify;
            case key::MOUSE_RIGHT: return ShowPopup() ? level::Notify : -1;
            default: return -1;
            }
        default: return -1;
        }
    }
    // Field 0 is turned away here because a control that was never set is 0 too and would match
    // one of the comparisons below.
    if (ev != event::Accepted || !field) return -1;
    if (field == locEntry_) return locMgr_ ? locMgr_->Locate() : Locate();
    if (field == locClear_) {
        if (locShared_ && locMgr_) return locMgr_->ClearLocators();
        return locMgr_ ? locMgr_->ClearLocator() : ClearLocator();
    }
    if (field == SelectControl) return TakeChoice();
    if (field == InsertControl) return Insert();
    if (field == ChangeControl) return Change();
    if (field == DeleteControl) return Delete();
    return -1;
}

void SqlBrowse::InitUpdate(int insertButton, int changeButton, int deleteButton, int insertKey, int changeKey,
                           int deleteKey) {
    InsertControl = insertButton, ChangeControl = changeButton, DeleteControl = deleteButton;
    InsertKey = insertKey, ChangeKey = changeKey, DeleteKey = deleteKey;
    const std::pair<int, int> keys[] = {
        {insertButton, insertKey}, {changeButton, changeKey}, {deleteButton, deleteKey}};
    // The numbers 1 to 3 are the actions TakeAlertKey maps back to insert, change and delete. A
    // key without its button is not registered.
    for (int action = 1; action <= 3; ++action)
        if (keys[action - 1].first && keys[action - 1].second) RegisterKey(keys[action - 1].second, action);
}

void SqlBrowse::InitSelect(int button, int key, bool selecting) {
    SelectControl = button;
    SelectKey = key;
    if (key) RegisterKey(key, 4);
    if (!button) return;
    Window& w = host_->window;
    // The button shows only when the list was opened to choose a row, and then also answers as the
    // default button. TakeEvent tests its visibility before a double click counts as a choice.
    w.control(button).visible = selecting;
    if (selecting) w.control(button).isDefault = true;
}

void SqlBrowse::RegisterKey(int key, int action) {
    if (!key) return;
    // The first action given to a key stays; a later one for the same key is ignored.
    for (const auto& k : alertKeys_)
        if (k.first == key) return;
    alertKeys_.emplace_back(key, action);
    ControlRef(host_->window, list_).alert(key);
}

// Answers with the key the action has at this moment, which TakeEvent compares with the same
// fields. A key without an entry comes back unchanged, so the arrow and page keys get through.
int SqlBrowse::TakeAlertKey(int key) const {
    for (const auto& [k, action] : alertKeys_)
        if (k == key) switch (action) {
            case 1: return InsertKey;
            case 2: return ChangeKey;
            case 3: return DeleteKey;
            case 4: return SelectKey;
            default: return key;
            }
    return key;
}

void SqlBrowse::KillKeys() { alertKeys_.clear(); }

namespace {
std::string clockText() { return rt::formatTime(rt::clock(), "@t04"); }
}  // namespace

void SqlBrowse::WDebug(const std::string& text) const {
    if (!DebugSelf) return;
    rt::logInfo("sqlbrowse", "ITSQL " + clockText() + " " + std::string(rt::clip(text)));
}

void SqlBrowse::WProfile(int level, const std::string& text, bool start) {
    // 0 switches the profile off; a level of 2 writes the steps of level 1 but not those of level
    // 3.
    if (!ProfilingLevel || ProfilingLevel < level) return;
    // The indent grows before a start line and shrinks after an end line, so both lines of a step
    // align and inner steps stand further in. Each start needs an end at the same level, or later
    // lines stay shifted.
    if (start) profileIndent_ += 2;
    rt::logInfo("sqlbrowse", clockText() + std::string(std::size_t(std::max(0, profileIndent_)), ' ') + ObjectName +
                                 std::string(rt::clip(text)) + (start ? "  START " : "  END "));
    if (!start) profileIndent_ -= 2;
}

}  // namespace clinora::ui
