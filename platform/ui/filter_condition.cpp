/*
 * Builds condition trees and reads them in two ways: as SQL text with bound values, and as a
 * direct test of the record buffers. compare makes a leaf, allOf and anyOf join trees through
 * joined, and copies of a Condition share one node that is constant once built. appendSql walks
 * the tree and pushes the parameters in the order of their "?" marks; test walks the same tree
 * over the current buffers. An operator added to CompareOp has to be handled in both walks.
 */
#include "platform/ui/filter_condition.hpp"

#include "platform/rt/match.hpp"
#include "platform/rt/text.hpp"

namespace clinora::ui {

// Compare uses field, op and values; And and Or use parts alone.
struct Condition::Node {
    enum class Kind { Compare, And, Or } kind = Kind::Compare;
    ConditionField field;
    CompareOp op = CompareOp::Equal;
    std::vector<rt::Value> values;
    std::vector<Condition> parts;
};

// The number of values is not checked here: Between and NotBetween take two, low then high, IsNull
// and NotNull none, In and NotIn a list, the others one.
Condition Condition::compare(ConditionField field, CompareOp op, std::vector<rt::Value> values) {
    auto n = std::make_shared<Node>();
    n->field = std::move(field);
    n->op = op;
    n->values = std::move(values);
    Condition c;
    c.node_ = std::move(n);
    return c;
}

// An empty part is dropped under OR too, although alone it passes every row: anyOf of an empty
// part and A is just A. A single part left is returned as it is, without a group around it.
Condition joined(std::vector<Condition> parts, bool any) {
    std::vector<Condition> kept;
    for (auto& p : parts)
        if (!p.empty()) kept.push_back(std::move(p));
    if (kept.size() <= 1) return kept.empty() ? Condition{} : kept.front();
    return Condition{}.withParts(std::move(kept), any);
}

Condition Condition::allOf(std::vector<Condition> parts) { return joined(std::move(parts), false); }
Condition Condition::anyOf(std::vector<Condition> parts) { return joined(std::move(parts), true); }

// Reads nothing of the object it is called on; being a member gives it access to node_, and joined
// reaches it as a friend.
Condition Condition::withParts(std::vector<Condition> parts, bool any) const {
    auto n = std::make_shared<Node>();
    n->kind = any ? Node::Kind::Or : Node::Kind::And;
    n->parts = std::move(parts);
    Condition c;
    c.node_ = std::move(n);
    return c;
}

std::string likeEscape(std::string_view text) {
    std::string out;
    for (char ch : text) {
        // The backslash is escaped as well, because the ESCAPE clause makes it special: 50%_a
        // becomes 50\%\_a.
        if (ch == '%' || ch == '_' || ch == '\\') out += '\\';
        out += ch;
    }
    return out;
}

namespace {

// Each "?" here needs one pushed parameter. In and NotIn have no entry because appendSql writes
// their lists itself, one mark per value.
const char* sqlOperator(CompareOp op) {
    switch (op) {
    case CompareOp::Equal: return " = ?";
    case CompareOp::NotEqual: return " <> ?";
    case CompareOp::Greater: return " > ?";
    case CompareOp::GreaterEqual: return " >= ?";
    case CompareOp::Less: return " < ?";
    case CompareOp::LessEqual: return " <= ?";
    case CompareOp::Begins:
    case CompareOp::Ends:
    case CompareOp::Contains: return " LIKE ? ESCAPE '\\'";
    case CompareOp::NotBegins:
    case CompareOp::NotEnds:
    case CompareOp::NotContains: return " NOT LIKE ? ESCAPE '\\'";
    case CompareOp::Between: return " BETWEEN ? AND ?";
    case CompareOp::NotBetween: return " NOT BETWEEN ? AND ?";
    case CompareOp::IsNull: return " IS NULL";
    case CompareOp::NotNull: return " IS NOT NULL";
    default: return "";
    }
}

// The wildcards are added after escaping, so they alone act as wildcards: Begins with 5% gives
// 5\%%.
std::string pattern(CompareOp op, const std::string& v) {
    std::string e = likeEscape(v);
    switch (op) {
    case CompareOp::Begins:
    case CompareOp::NotBegins: return e + "%";
    case CompareOp::Ends:
    case CompareOp::NotEnds: return "%" + e;
    default: return "%" + e + "%";
    }
}

bool isLike(CompareOp op) {
    return op == CompareOp::Begins || op == CompareOp::NotBegins || op == CompareOp::Ends || op == CompareOp::NotEnds ||
           op == CompareOp::Contains || op == CompareOp::NotContains;
}

// A value as the field's column keeps it: a text without its trailing
// blanks, a DECIMAL in its units (12.5 with two places is 1250).
rt::Value storedValue(const ConditionField& f, const rt::Value& v) {
    if (!f.record) return v;
    const data::FieldDef& def = f.record->def().fields[std::size_t(f.field - 1)];
    if (data::isTextType(def.type)) return rt::Value(std::string(rt::clip(v.toString())));
    if (def.type != data::FieldType::Decimal) return v;
    // With two places 12.345 becomes 1234.5 units. That is not whole, so it is bound as a decimal;
    // cut to 1234 it could match another amount.
    const rt::Decimal units = v.toDecimal() * rt::Decimal::fromRaw(rt::Decimal::pow10(def.places), 0);
    if (units.trimmed().scale() == 0) return rt::Value(static_cast<long long>(units.toInt64()));
    return rt::Value(units);
}

}  // namespace

void Condition::appendSql(SqlText& out) const {
    if (!node_) return;
    const Node& n = *node_;
    if (n.kind != Node::Kind::Compare) {
        // The parentheses keep an OR nested in an AND together, whatever the precedence of the
        // operators.
        out.text += "(";
        for (std::size_t i = 0; i < n.parts.size(); ++i) {
            if (i) out.text += n.kind == Node::Kind::Or ? " OR " : " AND ";
            n.parts[i].appendSql(out);
        }
        out.text += ")";
        return;
    }
    // Folding has to reach both sides, the column through UPPER() and the value through rt::upper;
    // with one side alone, lower case text would not match.
    const bool folded = n.field.record && n.field.isText() && !n.field.caseSensitive;
    auto value = [&](const rt::Value& v) {
        return folded ? rt::Value(rt::upper(rt::clip(v.toString()))) : storedValue(n.field, v);
    };
    std::string name = folded ? "UPPER(" + n.field.sqlName + ")" : n.field.sqlName;
    if (n.op == CompareOp::In || n.op == CompareOp::NotIn) {
        out.text += name + (n.op == CompareOp::In ? " IN (" : " NOT IN (");
        for (std::size_t i = 0; i < n.values.size(); ++i) {
            out.text += i ? ",?" : "?";
            out.params.push_back(value(n.values[i]));
        }
        out.text += ")";
        return;
    }
    out.text += name + sqlOperator(n.op);
    if (isLike(n.op)) {
        // Trailing blanks go before the wildcard is added: "ab " with Begins gives AB% when
        // folded, not "AB %".
        std::string v = n.values.empty() ? std::string() : std::string(rt::clip(n.values[0].toString()));
        out.params.emplace_back(pattern(n.op, folded ? rt::upper(v) : v));
    } else if (n.op != CompareOp::IsNull && n.op != CompareOp::NotNull) {
        for (const auto& v : n.values) out.params.push_back(value(v));
    }
}

SqlText Condition::sql() const {
    SqlText s;
    appendSql(s);
    return s;
}

namespace {

// Text fields compare as text (folded unless case counts); others as numbers.
int compareField(const ConditionField& f, const rt::Value& v) {
    // Trailing blanks count on neither side. Numbers are compared as decimals, so 9 comes before
    // 10, which as text it would not.
    rt::Value have = f.value();
    if (f.isText()) {
        std::string a(rt::clip(have.toString())), b(rt::clip(v.toString()));
        if (!f.caseSensitive) a = rt::upper(a), b = rt::upper(b);
        return a < b ? -1 : a > b ? 1 : 0;
    }
    return rt::Value::compare(rt::Value(have.toDecimal()), rt::Value(v.toDecimal()));
}

// In the buffers a blank text or a zero number counts as null.
bool blankValue(const ConditionField& f) {
    rt::Value v = f.value();
    return f.isText() ? rt::blank(v.toString()) : v.toDecimal().isZero();
}

bool likeHolds(const ConditionField& f, CompareOp op, const rt::Value& v) {
    std::string have(rt::clip(f.value().toString())), want(rt::clip(v.toString()));
    if (!f.caseSensitive) have = rt::upper(have), want = rt::upper(want);
    switch (op) {
    case CompareOp::Begins:
    // When the field holds less text than is wanted, fewer characters are compared and the result
    // is unequal. An empty wanted text matches every row.
    case CompareOp::NotBegins: return have.compare(0, want.size(), want) == 0;
    case CompareOp::Ends:
    case CompareOp::NotEnds:
        // The size test must come first: the subtraction is unsigned and would wrap when the
        // wanted text is the longer one.
        return have.size() >= want.size() && have.compare(have.size() - want.size(), want.size(), want) == 0;
    default: return have.find(want) != std::string::npos;
    }
}

}  // namespace

bool Condition::test() const {
    if (!node_) return true;
    const Node& n = *node_;
    if (n.kind == Node::Kind::And) {
        for (const auto& p : n.parts)
            if (!p.test()) return false;
        return true;
    }
    if (n.kind == Node::Kind::Or) {
        for (const auto& p : n.parts)
            if (p.test()) return true;
        return false;
    }
    const auto& f = n.field;
    // This holds for the negated operators too, so NotEqual on such a field passes no row.
    if (!f.record) return false;  // a field the file does not have
    // A value that was not given reads as an empty text, so no index runs past the vector.
    auto at = [&](std::size_t i) { return i < n.values.size() ? n.values[i] : rt::Value(std::string()); };
    switch (n.op) {
    case CompareOp::Equal: return compareField(f, at(0)) == 0;
    case CompareOp::NotEqual: return compareField(f, at(0)) != 0;
    case CompareOp::Greater: return compareField(f, at(0)) > 0;
    case CompareOp::GreaterEqual: return compareField(f, at(0)) >= 0;
    case CompareOp::Less: return compareField(f, at(0)) < 0;
    case CompareOp::LessEqual: return compareField(f, at(0)) <= 0;
    case CompareOp::Begins:
    case CompareOp::Ends:
    case CompareOp::Contains: return likeHolds(f, n.op, at(0));
    case CompareOp::NotBegins:
    case CompareOp::NotEnds:
    case CompareOp::NotContains: return !likeHolds(f, n.op, at(0));
    case CompareOp::Between: return compareField(f, at(0)) >= 0 && compareField(f, at(1)) <= 0;
    // The exact opposite of Between: for 10 and 20, the values 9 and 21 pass while 10 and 20 do
    // not.
    case CompareOp::NotBetween: return compareField(f, at(0)) < 0 || compareField(f, at(1)) > 0;
    case CompareOp::In:
    case CompareOp::NotIn: {
        bool found = false;
        for (const auto& v : n.values)
            if (compareField(f, v) == 0) found = true;
        // Without a match found is false, which fails In and passes NotIn; an empty list gives the
        // same result.
        return found == (n.op == CompareOp::In);
    }
    case CompareOp::IsNull: return blankValue(f);
    case CompareOp::NotNull: return !blankValue(f);
    }
    return true;
}

}  // namespace clinora::ui
