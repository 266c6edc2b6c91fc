/*
 * Turns rows of column, operator, value and connector into one Condition for filtering a view,
 * stores such row sets under names in the settings, and edits them in a list. Columns are
 * described with AddCol first. Rows then come from AddRow, Drop, Load or a FilterList,
 * GenerateFilter reads and joins them, and AsViewFilter hands out the result. Changing the rows
 * does not touch a filter already generated, so GenerateFilter has to run again. A query is
 * complete only when its last row's connector holds DONE, and the editing methods move that mark
 * as rows come and go. FilterList works on its own copy of the rows and copies them to and fro.
 */
#include "platform/ui/filter_builder.hpp"

#include <algorithm>
#include <map>

#include "platform/rt/message.hpp"
#include "platform/rt/picture.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/message.hpp"
#include "platform/ui/window_manager.hpp"

namespace clinora::ui {

namespace {

// Negated comparisons are folded into the opposite operator, so two labels may share one: "Not
// Less Than" and "Greater or Equal" both give GreaterEqual. Each label offered by Operators()
// needs an entry here with the same spelling, or CheckRow refuses the row and RowCondition ignores
// it.
const std::map<std::string, CompareOp>& operatorTable() {
    static const std::map<std::string, CompareOp> table = {
        {"Equal", CompareOp::Equal},
        {"Not Equal", CompareOp::NotEqual},
        {"Greater Than", CompareOp::Greater},
        {"Not Greater Than", CompareOp::LessEqual},
        {"Less Than", CompareOp::Less},
        {"Not Less Than", CompareOp::GreaterEqual},
        {"Greater or Equal", CompareOp::GreaterEqual},
        {"Not Greater or Equal", CompareOp::Less},
        {"Less or Equal", CompareOp::LessEqual},
        {"Not Less or Equal", CompareOp::Greater},
        {"Begins With", CompareOp::Begins},
        {"Not Begins With", CompareOp::NotBegins},
        {"Ends With", CompareOp::Ends},
        {"Not Ends With", CompareOp::NotEnds},
        {"Contains", CompareOp::Contains},
        {"Not Contains", CompareOp::NotContains},
        {"Between", CompareOp::Between},
        {"Not Between", CompareOp::NotBetween},
        {"IN", CompareOp::In},
        {"Not IN", CompareOp::NotIn},
        {"Is Null", CompareOp::IsNull},
        {"Not Null", CompareOp::NotNull},
    };
    return table;
}

// True for both "DONE" and "...) DONE", in upper or lower case.
bool hasDone(const std::string& connector) { return rt::upperAscii(connector).find("DONE") != std::string::npos; }

// Leading blanks are skipped here by hand because clip sees to the trailing ones. The result is a
// copy, so it may outlive the text viewed.
std::string trimmed(std::string_view s) {
    std::size_t b = 0;
    while (b < s.size() && s[b] == ' ') ++b;
    return std::string(rt::clip(s.substr(b)));
}

// A value the user wrote between quotes is taken without them.
std::string unquoted(std::string s) {
    // The length test keeps a lone quote as it is: front and back would be the same character, and
    // there is no pair to remove.
    if (s.size() >= 2 && s.front() == '\'' && s.back() == '\'') return s.substr(1, s.size() - 2);
    return s;
}

}  // namespace

// Kept apart from operatorTable() because the map sorts its keys, while this vector keeps each
// operator next to its negation for the drop list.
const std::vector<std::string>& FilterBuilder::Operators() {
    static const std::vector<std::string> labels = {"Equal",
                                                    "Not Equal",
                                                    "Greater Than",
                                                    "Not Greater Than",
                                                    "Less Than",
                                                    "Not Less Than",
                                                    "Greater or Equal",
                                                    "Not Greater or Equal",
                                                    "Less or Equal",
                                                    "Not Less or Equal",
                                                    "Begins With",
                                                    "Not Begins With",
                                                    "Ends With",
                                                    "Not Ends With",
                                                    "Contains",
                                                    "Not Contains",
                                                    "Between",
                                                    "Not Between",
                                                    "IN",
                                                    "Not IN",
                                                    "Is Null",
                                                    "Not Null"};
    return labels;
}

// The dots stand for the neighbouring rows: "AND (..." opens a group that starts with the next
// row, and "...) AND" closes one after its own row. No connector opens a group before the first
// row, so (a OR b) AND c is entered as c "AND (...", a "OR", b "...) DONE".
const std::vector<std::string>& FilterBuilder::Connectors() {
    static const std::vector<std::string> c = {"AND",     "AND (...", "...) AND", "OR",
                                               "OR (...", "...) OR",  "DONE",     "...) DONE"};
    return c;
}

// The caseSensitive argument replaces whatever the given field carried. The name is copied into
// names_ before it is moved into cols_; the other order would store an empty name.
void FilterBuilder::AddCol(std::string name, ConditionField field, int dataType, std::string picture,
                           bool caseSensitive) {
    field.caseSensitive = caseSensitive;
    names_.push_back(name);
    cols_.push_back({std::move(name), std::move(field), dataType, std::move(picture)});
}

// Reaches the columns described so far; one added later takes the setting passed to AddCol.
void FilterBuilder::SetCaseSensitive(bool on) {
    for (auto& c : cols_) c.field.caseSensitive = on;
}

// Forgets the rows, the name and the generated filter, but the described columns stay, so a new
// query can be started at once.
void FilterBuilder::Reset() {
    Rows.clear();
    Saved = false;
    CurrentQuery.clear();
    filter_ = {};
    error_.clear();
}

// Returns nullptr for an unknown name. The match is exact apart from trailing blanks in the
// argument. The pointer leads into cols_, so don't keep it across AddCol.
const FilterBuilder::Column* FilterBuilder::FindColumn(const std::string& name) const {
    for (const auto& c : cols_)
        if (c.name == rt::clip(name)) return &c;
    return nullptr;
}

// Converts typed text to a value of the column's type. On false, error_ holds the message for the
// user and the content of out is not to be used.
bool FilterBuilder::ReadValue(const Column& c, const std::string& text, rt::Value& out) {
    const std::string v = unquoted(trimmed(text));
    if (c.type == FilterDate || c.type == FilterTime) {
        // A date and time column shows the date picture before the word DATETIME.
        std::string pic = c.picture;
        // The blank before the word goes too: in "@d17 DATETIME" the word is found at 5 and the
        // first 4 characters, "@d17", remain. A picture that starts with the word becomes empty.
        if (auto p = rt::upperAscii(pic).find("DATETIME"); p != std::string::npos) pic = pic.substr(0, p ? p - 1 : 0);
        bool ok = false;
        out = rt::deformat(v, pic, &ok);
        // An empty date or time is refused whatever deformat reports, since comparing with no date
        // would not be what the user typed.
        if (!ok || v.empty()) {
            error_ = std::string(c.type == FilterDate ? "La fecha «" : "La hora «") + v + "» de la columna " + c.name +
                     " no es válida.";
            return false;
        }
        return true;
    }
    // Any text is accepted, even an empty one, but surrounding blanks and one pair of quotes are
    // already gone.
    if (c.type == FilterText) {
        out = rt::Value(v);
        return true;
    }
    // The column's picture plays no part for numbers here; Drop converts formatted numbers before
    // they become a row's value.
    rt::Value n(v);
    if (!n.isNumeric()) {
        error_ = "El valor «" + v + "» de la columna " + c.name + " no es un número.";
        return false;
    }
    out = rt::Value(n.toDecimal());
    return true;
}

// Builds the condition of one row. False means only that a value could not be read, with the
// reason in error_; an incomplete row returns true and leaves out empty, so callers can't use the
// result to tell whether the row has an effect.
bool FilterBuilder::RowCondition(const FilterRow& row, Condition& out) {
    out = {};
    const Column* c = FindColumn(row.column);
    auto op = operatorTable().find(std::string(rt::clip(row.op)));
    if (!c || op == operatorTable().end()) return true;  // an undescribed row adds nothing
    const CompareOp o = op->second;
    std::vector<rt::Value> values;
    if (o == CompareOp::Between || o == CompareOp::NotBetween) {
        // The two ends are split at the first comma, or else at " AND ".
        std::size_t at = row.value.find(',');
        // Length of the separator to step over: 1 for the comma, 5 for " AND ". With "10 AND 20"
        // the separator is at 2, so the ends are "10" and the text from 7, "20". The comma is
        // looked for first, so neither end may contain one.
        std::size_t skip = 1;
        if (at == std::string::npos) {
            at = rt::upperAscii(row.value).find(" AND ");
            skip = 5;
        }
        if (at == std::string::npos) return true;  // no second end: nothing
        rt::Value lo, hi;
        if (!ReadValue(*c, row.value.substr(0, at), lo) || !ReadValue(*c, row.value.substr(at + skip), hi))
            return false;
        values = {lo, hi};
    } else if (o == CompareOp::In || o == CompareOp::NotIn) {
        // A list of values separated by commas, blanks, quotes or parentheses;
        // a date or a time keeps its blanks.
        const bool keepBlanks = c->type == FilterDate || c->type == FilterTime;
        std::string token;
        // Ends the current token and adds its value. Empty tokens are passed over, so adjacent
        // separators do no harm: "(3, 5 7)" gives 3, 5 and 7. The token is cleared before the
        // value is read, ready for the next one.
        auto flush = [&]() -> bool {
            std::string t = trimmed(token);
            token.clear();
            if (t.empty()) return true;
            rt::Value v;
            // Only the first 25 characters of each listed value are compared.
            if (!ReadValue(*c, t.substr(0, 25), v)) return false;
            values.push_back(v);
            return true;
        };
        for (char ch : row.value) {
            // Quotes only separate here, they don't protect blanks: 'New York' in a text column
            // becomes the two values New and York.
            const bool sep = ch == '(' || ch == ')' || ch == ',' || ch == '\'' || (ch == ' ' && !keepBlanks);
            if (sep) {
                if (!flush()) return false;
            } else {
                token += ch;
            }
        }
        // The last value usually has no separator after it, so it is still waiting in token when
        // the loop ends.
        if (!flush()) return false;
        if (values.empty()) return true;
    } else if (o != CompareOp::IsNull && o != CompareOp::NotNull) {
        rt::Value v;
        // Text for a single comparison bypasses ReadValue, so leading blanks and quotes typed by
        // the user are part of what is compared.
        if (c->type == FilterText) {
            v = rt::Value(std::string(rt::clip(row.value)));
        } else if (!ReadValue(*c, row.value, v)) {
            return false;
        }
        // Is Null and Not Null never get here and pass an empty list of values on to compare.
        values = {v};
    }
    out = Condition::compare(c->field, o, std::move(values));
    return true;
}

namespace {

// The rows as tokens: a condition, AND, OR, "(" and ")".
struct Token {
    // End is not put in the token list; peek() returns it once the tokens are used up.
    enum Kind { Leaf, And, Or, Open, Close, End } kind;
    Condition leaf;
};

// Recursive descent over the tokens. AND binds tighter than OR because expr splits at OR and
// leaves the AND runs to term: a OR b AND c is read as a OR (b AND c). A parser is good for one
// parse, since i_ is not set back.
class Parser {
public:
    explicit Parser(std::vector<Token> t) : t_(std::move(t)) {}
    // A complete expression must also use up the tokens; otherwise a closing parenthesis without
    // its opening one would be ignored along with what follows it.
    bool parse(Condition& out) {
        if (!expr(out)) return false;
        return peek() == Token::End;
    }

private:
    Token::Kind peek() const { return i_ < t_.size() ? t_[i_].kind : Token::End; }
    // expr: terms joined by OR; term: factors joined by AND.
    bool expr(Condition& out) { return chain(out, Token::Or, &Parser::term); }
    bool term(Condition& out) { return chain(out, Token::And, &Parser::factor); }
    // Reads one or more parts separated by joiner and combines them. Nested calls fill vectors of
    // their own, so the reference to parts.back() stays good while a part is being read.
    bool chain(Condition& out, Token::Kind joiner, bool (Parser::*part)(Condition&)) {
        std::vector<Condition> parts(1);
        if (!(this->*part)(parts.back())) return false;
        while (peek() == joiner) {
            ++i_;
            parts.emplace_back();
            if (!(this->*part)(parts.back())) return false;
        }
        out = joiner == Token::Or ? Condition::anyOf(std::move(parts)) : Condition::allOf(std::move(parts));
        return true;
    }
    // An operand is a leaf or a whole expression in parentheses, which is how groups nest. An
    // empty group fails, because expr meets the closing parenthesis where it needs an operand.
    bool factor(Condition& out) {
        if (peek() == Token::Open) {
            ++i_;
            if (!expr(out) || peek() != Token::Close) return false;
            ++i_;
            return true;
        }
        if (peek() != Token::Leaf) return false;
        out = t_[i_++].leaf;
        return true;
    }
    std::vector<Token> t_;
    std::size_t i_ = 0;
};

}  // namespace

// Rebuilds filter_ from Rows. The old filter is dropped first, so after any failure there is none.
// With no rows, or without DONE on the last one, it returns false and leaves error_ empty; the
// other failures explain themselves there.
bool FilterBuilder::GenerateFilter() {
    filter_ = {};
    error_.clear();
    if (Rows.empty() || !hasDone(Rows.back().connection)) return false;
    std::vector<Token> tokens;
    for (std::size_t r = 0; r < Rows.size(); ++r) {
        Condition c;
        if (!RowCondition(Rows[r], c)) return false;
        // An incomplete row still contributes its empty condition as a leaf, because the parser
        // needs an operand on both sides of each joiner.
        tokens.push_back({Token::Leaf, c});
        const std::string conn = rt::upperAscii(rt::clip(Rows[r].connection));
        const bool closes = conn.rfind("...)", 0) == 0;
        const bool opens = !closes && conn.find("(...") != std::string::npos;
        // The tokens of a row go in the order leaf, closing, joiner, opening. Rows a "AND (...", b
        // "OR", c "...) DONE" therefore become a AND ( b OR c ). The closing one comes before the
        // DONE test so that "...) DONE" ends its group too.
        if (closes) tokens.push_back({Token::Close, {}});
        if (conn.find("DONE") != std::string::npos) {
            if (r + 1 != Rows.size()) {
                error_ = "La consulta termina antes de su última fila.";
                return false;
            }
            break;
        }
        // Whatever does not contain OR joins as AND, a blank connector included.
        tokens.push_back({conn.find("OR") != std::string::npos ? Token::Or : Token::And, {}});
        if (opens) tokens.push_back({Token::Open, {}});
    }
    Condition whole;
    if (!Parser(std::move(tokens)).parse(whole)) {
        error_ = "Los paréntesis de la consulta no se corresponden.";
        return false;
    }
    filter_ = whole;
    return true;
}

data::ViewFilter FilterBuilder::AsViewFilter() const {
    // The function returned carries its own copy of the condition, so a later GenerateFilter or
    // Reset does not alter a filter already handed out.
    Condition c = filter_;
    return {GetFilter(), [c] { return c.test(); }};
}

// --- editing -----------------------------------------------------------------

int FilterBuilder::AddRow() {
    // The former last row must stop ending the query before another follows it. Its closing
    // parenthesis is kept: "...) DONE" becomes "...) AND".
    if (!Rows.empty()) {
        auto& last = Rows.back().connection;
        if (last == "DONE")
            last = "AND";
        else if (last == "...) DONE")
            last = "...) AND";
    }
    Rows.push_back({"", "", "", "DONE"});
    Saved = false;
    return int(Rows.size());
}

// Undoes AddRow: the last row goes and the one before it ends the query again, keeping a closing
// parenthesis but giving up an opening one, which would have nothing to enclose.
void FilterBuilder::CancelAddedRow() {
    if (!Rows.empty()) Rows.pop_back();
    if (Rows.empty() || hasDone(Rows.back().connection)) return;
    auto& last = Rows.back().connection;
    last = last.find(')') != std::string::npos ? "...) DONE" : "DONE";
}

// Rows are numbered from 1, and a number out of range is ignored.
void FilterBuilder::ChangeRow(int row, FilterRow values) {
    if (row < 1 || row > int(Rows.size())) return;
    Rows[std::size_t(row - 1)] = std::move(values);
    Saved = false;
    // A row that ends the query drops the rows after it.
    if (row < int(Rows.size()) && hasDone(Rows[std::size_t(row - 1)].connection)) Rows.resize(std::size_t(row));
}

void FilterBuilder::DeleteRow(int row) {
    if (row < 1 || row > int(Rows.size())) return;
    // Copied before the erase destroys it. When the row that ended the query goes, the new last
    // row takes over its connector: for a "AND (...", b "OR", c "...) DONE", deleting c leaves b
    // with "...) DONE", and the group stays closed.
    const std::string conn = Rows[std::size_t(row - 1)].connection;
    Rows.erase(Rows.begin() + (row - 1));
    if (hasDone(conn) && !Rows.empty()) Rows.back().connection = conn;
    Saved = false;
}

// Takes "column;value" dragged from a list, perhaps with a tree mark, and appends it as a row.
// Returns false, with the rows untouched, when the text is empty or names no described column.
bool FilterBuilder::Drop(const std::string& dropped) {
    if (dropped.empty()) return false;
    std::string text = dropped;
    for (const char* mark : {"[+]", "[-]"})
        if (auto p = text.find(mark); p != std::string::npos) text.erase(p, 3);
    // Looked for after the marks are erased, since erasing them moves the position. Without a
    // semicolon the whole text is the column and the value stays empty.
    const auto semi = text.find(';');
    const Column* c = FindColumn(text.substr(0, semi));
    if (!c) return false;
    if (!Rows.empty()) {
        auto& last = Rows.back().connection;
        if (last == "DONE")
            last = "AND";
        else if (last == "...) DONE")
            last = "...) AND";
    }
    std::string op = rt::blank(DefaultOperatorOnDrop) ? "Equal" : DefaultOperatorOnDrop;
    std::string value = semi == std::string::npos ? "" : text.substr(semi + 1);
    // A number comes as the list shows it ("1,500.00"): it is read through the column's picture.
    if (c->type != FilterText && c->type != FilterDate && c->type != FilterTime && !c->picture.empty()) {
        bool ok = false;
        const rt::Value n = rt::deformat(trimmed(value), c->picture, &ok);
        // Text that the picture can't read stays as it came, and is judged later like a typed
        // value.
        if (ok && !trimmed(value).empty()) value = n.toString();
    }
    Rows.push_back({c->name, op, value, "DONE"});
    Saved = false;
    return true;
}

// Returns the reason for refusal, or an empty text when the row can be kept. RowCondition is run
// just to try the values, so a Between with only one end passes: it counts as incomplete, not as
// wrong.
std::string FilterBuilder::CheckRow(const FilterRow& row) {
    if (rt::blank(row.column)) return "Elija la columna de la fila.";
    if (!FindColumn(row.column))
        return "La columna «" + std::string(rt::clip(row.column)) + "» no es de esta consulta.";
    if (!operatorTable().count(std::string(rt::clip(row.op)))) return "Elija el operador de la fila.";
    const auto& c = Connectors();
    if (std::find(c.begin(), c.end(), std::string(rt::clip(row.connection))) == c.end())
        return "Elija el conector de la fila.";
    error_.clear();
    Condition unused;
    if (!RowCondition(row, unused)) return error_;
    return {};
}

// --- saved queries -----------------------------------------------------------

std::string FilterBuilder::Section(const std::string& name) const {
    return std::string(rt::clip(AppName)) + "_" + std::string(rt::clip(ProcName)) + "_" + name;
}

// Blank entries are left out because DeleteQuery blanks a name without renumbering. A position in
// the result is therefore not the number of its ENTRY_ key.
std::vector<std::string> FilterBuilder::QueryNames() const {
    std::vector<std::string> out;
    if (!Ini) return out;
    const std::string s = Section("QUERIES");
    const long n = Ini->fetchNumber(s, "ENTRIES", 0);
    for (long i = 1; i <= n; ++i) {
        std::string name(rt::clip(Ini->fetch(s, "ENTRY_" + std::to_string(i))));
        if (!name.empty()) out.push_back(name);
    }
    return out;
}

// Stores Rows under CurrentQuery. Callers must have checked that Ini is set and the name is not
// blank.
bool FilterBuilder::WriteRows() {
    const std::string s = Section(CurrentQuery);
    const long had = Ini->fetchNumber(s, "ENTRIES", 0);
    // A count above zero means the query is already stored. Its old entries are blanked first, or
    // a query cut from 5 rows to 3 would leave entries 4 and 5 behind. Otherwise the name is added
    // at the end of the list of names.
    if (had > 0) {
        for (long i = 1; i <= had; ++i) Ini->update(s, "ENTRY_" + std::to_string(i), "");
        Ini->update(s, "ENTRIES", 0L);
    } else {
        const std::string q = Section("QUERIES");
        const long n = Ini->fetchNumber(q, "ENTRIES", 0) + 1;
        Ini->update(q, "ENTRIES", n);
        Ini->update(q, "ENTRY_" + std::to_string(n), CurrentQuery);
    }
    std::vector<rt::Settings::Row> rows;
    for (const auto& r : Rows)
        rows.push_back({std::string(rt::clip(r.column)), std::string(rt::clip(r.op)), std::string(rt::clip(r.value)),
                        std::string(rt::clip(r.connection))});
    if (!Ini->updateQueue(s, rows)) return false;
    Saved = true;
    return true;
}

// Overwrites the query already named by CurrentQuery without asking; with no name yet it goes
// through SaveAs. Saving an empty query fails and also forgets the name.
bool FilterBuilder::Save() {
    if (Rows.empty()) {
        CurrentQuery.clear();
        return false;
    }
    if (!hasDone(Rows.back().connection)) {
        rt::message("Query is not terminated by 'DONE' or '...) DONE'", "Error!");
        return false;
    }
    if (!Ini) return false;
    if (rt::blank(CurrentQuery)) return SaveAs();
    return WriteRows();
}

bool FilterBuilder::SaveAs() {
    if (Rows.empty()) return false;
    // A cancelled window gives an empty name, which the other SaveAs turns into false without a
    // message.
    return SaveAs(AskQueryName ? AskQueryName() : AskQueryNameWindow(*this));
}

// Returns why a name can't be used, or an empty text if it can. Names differing only in case count
// as the same, and so does the current query's own name: saving over it is left to Save.
std::string FilterBuilder::NameRefusal(const std::string& asked) const {
    const std::string name(rt::clip(trimmed(asked)));
    if (name.empty()) return "Escriba el nombre de la consulta.";
    for (const auto& n : QueryNames())
        if (rt::upperAscii(n) == rt::upperAscii(name)) return "This Query name already exists!";
    // The list of names is the section <App>_<Proc>_QUERIES itself.
    if (rt::upperAscii(name) == "QUERIES") return "El nombre «" + name + "» está reservado; elija otro.";
    // The name becomes part of a section name, and square brackets delimit sections in a settings
    // file.
    if (name.find_first_of("[]") != std::string::npos)
        return "El nombre de la consulta no puede llevar corchetes ([ ]).";
    return {};
}

bool FilterBuilder::SaveAs(const std::string& asked) {
    const std::string name(rt::clip(trimmed(asked)));
    if (Rows.empty() || name.empty() || !Ini) return false;
    if (!hasDone(Rows.back().connection)) {
        rt::message("Query is not terminated by 'DONE' or '...) DONE'", "Error!");
        return false;
    }
    // Checked here even though AskQueryNameWindow has done so, because the name may come from
    // AskQueryName or straight from a caller.
    if (const std::string why = NameRefusal(name); !why.empty()) {
        rt::message(why, "Error!");
        return false;
    }
    // WriteRows takes the name from CurrentQuery, so it is set beforehand and put back if writing
    // fails.
    const std::string previous = CurrentQuery;
    CurrentQuery = name;
    if (!WriteRows()) {
        CurrentQuery = previous;
        return false;
    }
    return true;
}

// The rows in hand are replaced only once stored ones are found, so an unknown name changes
// nothing. The filter is not generated here.
bool FilterBuilder::Load(const std::string& name) {
    if (!Ini) return false;
    auto stored = Ini->fetchQueue(Section(std::string(rt::clip(name))));
    if (stored.empty()) return false;
    Rows.clear();
    for (auto& r : stored) {
        // A stored row may have fewer than four fields; the missing ones become blank instead of
        // being read past the end.
        r.resize(4);
        Rows.push_back({r[0], r[1], r[2], r[3]});
    }
    CurrentQuery = std::string(rt::clip(name));
    Saved = true;
    return true;
}

bool FilterBuilder::DeleteQuery(const std::string& asked) {
    if (!Ini) return false;
    const std::string name(rt::clip(asked));
    const std::string q = Section("QUERIES");
    const long n = Ini->fetchNumber(q, "ENTRIES", 0);
    bool found = false;
    for (long i = 1; i <= n; ++i)
        if (rt::clip(Ini->fetch(q, "ENTRY_" + std::to_string(i))) == name) {
            // Blanked, not removed, so the numbers of the entries after it and the count stay
            // valid.
            Ini->update(q, "ENTRY_" + std::to_string(i), "");
            found = true;
        }
    if (!found) return false;
    const std::string s = Section(name);
    const long rows = Ini->fetchNumber(s, "ENTRIES", 0);
    for (long i = 1; i <= rows; ++i) Ini->update(s, "ENTRY_" + std::to_string(i), "");
    Ini->update(s, "ENTRIES", "");
    // The rows being edited remain, but without a name, so the next Save asks for one.
    if (CurrentQuery == name) CurrentQuery.clear();
    return true;
}

// Lets the user pick a stored query and loads it into this builder. Returns true only if one was
// loaded; with none stored no window opens.
bool FilterBuilder::ChooseQuery() {
    class QueryList : public WindowManager {
    public:
        explicit QueryList(FilterBuilder& f) : WindowManager("QueryList"), f_(f), names_(f.QueryNames()) {
            Window& w = window;
            w.props().title = "Consultas guardadas";
            list_ = w.list("?QueryList").picture("50L(2)|M~Nombre de la consulta~@s50@").id();
            select_ = w.button("?Select", "&Seleccionar").isDefault().id();
            delete_ = w.button("?Delete", "&Borrar").id();
            w.button("?Cancel", "Cancelar").standardClose();
        }
        bool loaded = false;

        int Init() override {
            const int rc = WindowManager::Init();
            // The list is filled only after the base Init has succeeded.
            if (rc == level::Benign) Show(1);
            return rc;
        }
        int TakeEvent() override {
            if (Event() == event::NewSelection && Field() == list_ && KeyCode() == key::MOUSE_LEFT2) {
                Load();
                return level::Benign;
            }
            return WindowManager::TakeEvent();
        }
        int TakeAccepted() override {
            if (Field() == select_) {
                Load();
            } else if (Field() == delete_) {
                const int row = window.control(list_).selected;
                if (row < 1 || row > int(names_.size())) return level::Benign;
                if (Message("Please confirm!", "Ok to delete this query?", rt::Icon::Question,
                            rt::BUTTON_YES | rt::BUTTON_NO, rt::BUTTON_NO) != rt::BUTTON_YES)
                    return level::Benign;
                f_.DeleteQuery(names_[std::size_t(row - 1)]);
                // names_ runs parallel to the rows shown, so it must lose the same entry as the
                // settings, or the next choice would act on the wrong query.
                names_.erase(names_.begin() + (row - 1));
                Show(row);
            } else {
                return WindowManager::TakeAccepted();
            }
            return level::Benign;
        }

    private:
        void Show(int row) {
            std::vector<std::vector<std::string>> rows;
            for (const auto& n : names_) rows.push_back({n});
            window.setRows(list_, rows);
            // Keeps the highlight near the deleted row: after deleting row 3 of 3, row 2 is
            // selected. The empty case is apart because clamp needs a low bound no greater than
            // the high one.
            window.setSelected(list_, names_.empty() ? 0 : std::clamp(row, 1, int(names_.size())));
            window.setEnabled(delete_, !names_.empty());
            window.setEnabled(select_, !names_.empty());
            Select(names_.empty() ? window.find("?Cancel") : list_);
        }
        void Load() {
            const int row = window.control(list_).selected;
            if (row < 1 || row > int(names_.size())) return;
            // The window closes even if loading fails; loaded then stays false and tells the
            // caller.
            loaded = f_.Load(names_[std::size_t(row - 1)]);
            PostClose();
        }
        FilterBuilder& f_;
        std::vector<std::string> names_;
        int list_ = 0, select_ = 0, delete_ = 0;
    };
    if (QueryNames().empty()) return false;
    QueryList w(*this);
    w.Run();
    return w.loaded;
}

std::string AskQueryNameWindow(const FilterBuilder& filter) {
    class QueryName : public WindowManager {
    public:
        explicit QueryName(const FilterBuilder& f) : WindowManager("QueryName"), f_(f) {
            Window& w = window;
            w.props().title = "Nombre de la consulta";
            // In a group of its own, so "Aceptar" is not taken for a button of the entry.
            const int g = w.group("?Group:QueryName", "");
            w.prompt("?Prompt:QueryName", "&Nombre de la consulta:", g);
            entry_ = w.entry("?QueryName", "@s50", g).use(name_, 50).id();
            ok_ = w.button("?Ok", "Aceptar").isDefault().id();
            w.button("?Cancel", "Cancelar").standardClose();
        }
        std::string chosen;

        int TakeAccepted() override {
            if (Field() != ok_) return WindowManager::TakeAccepted();
            // Brings what is typed in the entry into name_ before it is read.
            Update();
            const std::string name(rt::clip(trimmed(name_)));
            // A refused name leaves the window open with the focus on the entry, so the user can
            // correct it.
            if (const std::string why = f_.NameRefusal(name); !why.empty()) {
                Message(why, "Error!", rt::Icon::Exclamation);
                Select(entry_);
                return level::Benign;
            }
            // Set only here, so closing the window any other way returns an empty name.
            chosen = name;
            PostClose();
            return level::Benign;
        }

    private:
        const FilterBuilder& f_;
        std::string name_;
        int entry_ = 0, ok_ = 0;
    };
    QueryName w(filter);
    w.Run();
    return w.chosen;
}

// --- the rows edited in a list -------------------------------------------------

FilterList::FilterList(Window& window, int list, FilterBuilder& filter)
    : f_(&filter), listControl_(list), list_(window, list, rows_) {
    // Columns 1 to 4 follow the field order of FilterRow. FromFilter, ToFilter and CheckRow depend
    // on this order.
    list_.AddField(Column, 1);
    list_.AddField(Operator, 2);
    list_.AddField(Value, 3);
    list_.AddField(Connector, 4);
    list_.UseEIP = true;
    list_.InsertAtEnd = true;
    list_.AddCell(1, filter.ColumnNames());
    list_.AddCell(2, FilterBuilder::Operators());
    list_.AddCell(3, std::string("@s128"));
    list_.AddCell(4, FilterBuilder::Connectors());
    // A new row starts as the end of the query.
    list_.PrimeRecord = [this] {
        Connector = "DONE";
        return true;
    };
    // The callbacks hold this object's address, so it must stay where it is while the list is in
    // use. The filter is held by pointer and must live as long.
    list_.CheckRow = [this](int) { return f_->CheckRow({Column, Operator, Value, Connector}); };
    list_.EditEnded = [this](int request, int response) { Ended(request, response); };
}

void FilterList::FromFilter() {
    rows_.clear();
    for (const auto& r : f_->Rows) rows_.push_back({r.column, r.op, r.value, r.connection});
}

void FilterList::ToFilter() {
    f_->Rows.clear();
    for (auto r : rows_) {
        r.resize(4);
        f_->Rows.push_back({r[0], r[1], r[2], r[3]});
    }
}

// Shows the filter's rows again and highlights row current; 0 keeps the present highlight.
void FilterList::Refresh(int current) {
    FromFilter();
    if (rows_.empty())
        list_.UpdateWindow();  // what the fields hold stays, to start a query with
    else
        list_.SetCurrent(current ? current : list_.Current());
}

void FilterList::AddRow() {
    if (list_.Editing()) return;
    // Remembered so that the last row gets its exact connector back if the edit does not start.
    const std::string was = f_->Rows.empty() ? std::string() : f_->Rows.back().connection;
    if (!f_->Rows.empty()) {
        auto& last = f_->Rows.back().connection;
        if (last == "DONE")
            last = "AND";
        else if (last == "...) DONE")
            last = "...) AND";
    }
    // Copied after the connector is changed, so that the list already shows AND on the row before
    // the new one.
    FromFilter();
    list_.SetCurrent(int(rows_.size()));
    if (!list_.Edit(InsertRecord) && !f_->Rows.empty()) {
        f_->Rows.back().connection = was;
        Refresh();
    }
}

// Runs when a row's edit ends and brings the filter in line with the list. A completed last row
// without DONE leads straight to another new row, so Changed is not called until the chain of rows
// ends.
void FilterList::Ended(int request, int response) {
    ToFilter();
    const int current = list_.Current();
    if (request == InsertRecord) {
        if (response == RequestCompleted) {
            f_->Saved = false;
            if (!hasDone(f_->Rows.back().connection)) return AddRow();
        } else if (!f_->Rows.empty() && !hasDone(f_->Rows.back().connection)) {
            // The row given up was to follow the last one: the query ends there again.
            auto& last = f_->Rows.back().connection;
            last = last.find(')') != std::string::npos ? "...) DONE" : "DONE";
        }
    } else if (request == ChangeRecord && response == RequestCompleted) {
        // Assigning the row to itself is harmless, since it is passed by value. The call is made
        // for its other effects: it clears Saved and drops the rows after one that now ends the
        // query.
        f_->ChangeRow(current, f_->Rows[std::size_t(current - 1)]);
        if (current == int(f_->Rows.size()) && !hasDone(f_->Rows.back().connection)) return AddRow();
    }
    Refresh(current);
    if (Changed) Changed();
}

bool FilterList::Drop(const std::string& text) {
    // Refused during an edit, before the filter is touched, because Refresh would replace the rows
    // under the open entries.
    if (list_.Editing() || !f_->Drop(text)) return false;
    Refresh(int(f_->Rows.size()));
    if (Changed) Changed();
    return true;
}

// Adds the keys for inserting, deleting and changing rows to those of the list. During an edit, or
// for another control, the event goes to the list unchanged.
int FilterList::TakeEvent(int ev, int field, int keyCode) {
    if (list_.Editing() || field != listControl_) return list_.TakeEvent(ev, field, keyCode);
    const bool doubleClick =
        (ev == event::NewSelection && keyCode == key::MOUSE_LEFT2) ||
        (ev == event::AlertKey && (keyCode == key::MOUSE_LEFT2 || keyCode == key::CTRL + key::ENTER));
    if (doubleClick) {
        // Passed on with key code 0 so that the list moves to the clicked row without seeing a
        // double click.
        if (ev == event::NewSelection) list_.TakeEvent(ev, field, 0);  // the row clicked becomes current
        if (f_->Rows.empty())
            AddRow();
        else
            list_.Edit(ChangeRecord);
        return level::Notify;
    }
    if (ev == event::AlertKey && keyCode == key::INSERT) {
        AddRow();
        return level::Notify;
    }
    if (ev == event::AlertKey && keyCode == key::DEL) {
        if (f_->Rows.empty()) return level::Notify;
        const int current = list_.Current();
        f_->DeleteRow(current);
        // Deleting the last of 3 rows highlights row 2. Deleting the only row gives 0, and Refresh
        // then takes its branch for an empty list.
        Refresh(std::min(current, int(f_->Rows.size())));
        if (Changed) Changed();
        return level::Notify;
    }
    return list_.TakeEvent(ev, field, keyCode);
}

}  // namespace clinora::ui
