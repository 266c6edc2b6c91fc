#pragma once
// A condition on the rows of a list, as a tree: comparisons of one field
// with values, joined by AND and OR. Lists, locators and the query builder
// make them from what the user typed; the values stay values. The SQL form
// names the columns and leaves a "?" for every value, with the values bound
// beside it as the columns keep them (a DECIMAL in its units); the same tree
// is tested over the record buffers as rows are read.
// A quote or a "%" typed by a user is a character like any other.
#include <memory>
#include <string>
#include <vector>

#include "platform/data/record.hpp"
#include "platform/rt/value.hpp"

namespace clinora::ui {

// A statement and the values bound to its "?" marks, in order.
struct SqlText {
    std::string text;
    std::vector<rt::Value> params;
};

// A field the condition reads: the buffer it is read from and the name the
// SQL form gives it (ALIAS.COLUMN).
struct ConditionField {
    const data::Record* record = nullptr;
    int field = 0;
    std::string sqlName;
    bool caseSensitive = false;  // text compared as typed; otherwise upper case
    rt::Value value() const { return record->value(field); }
    bool isText() const { return data::isTextType(record->def().fields[std::size_t(field - 1)].type); }
};

enum class CompareOp {
    Equal,
    NotEqual,
    Greater,
    GreaterEqual,
    Less,
    LessEqual,
    Begins,
    NotBegins,
    Ends,
    NotEnds,
    Contains,
    NotContains,
    Between,
    NotBetween,
    In,
    NotIn,
    IsNull,
    NotNull,
};

class Condition {
public:
    Condition() = default;  // empty: every row passes
    static Condition compare(ConditionField field, CompareOp op, std::vector<rt::Value> values = {});
    static Condition allOf(std::vector<Condition> parts);  // AND; empty parts drop out
    static Condition anyOf(std::vector<Condition> parts);  // OR
    Condition operator&&(const Condition& other) const { return allOf({*this, other}); }

    bool empty() const { return !node_; }
    // Appends the SQL form ("CUS.NAME LIKE ? ESCAPE '\'") and its values.
    void appendSql(SqlText& out) const;
    SqlText sql() const;
    // Tests the row in the buffers.
    bool test() const;

private:
    friend Condition joined(std::vector<Condition> parts, bool any);
    Condition withParts(std::vector<Condition> parts, bool any) const;
    struct Node;
    std::shared_ptr<const Node> node_;
};

// The text of a LIKE pattern for the SQL form: "%" "_" and "\" typed by the
// user are escaped with "\", so they match only themselves.
std::string likeEscape(std::string_view text);

}  // namespace clinora::ui
