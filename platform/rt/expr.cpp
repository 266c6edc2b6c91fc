#include "platform/rt/expr.hpp"

#include <cctype>
#include <unordered_map>

#include "platform/rt/expr_nodes.hpp"
#include "platform/rt/match.hpp"
#include "platform/rt/runtime_error.hpp"
#include "platform/rt/text.hpp"

namespace clinora::rt {

using namespace expr_detail;

// ---------------------------------------------------------------- bindings

struct Bindings::Scopes {
    std::vector<std::unordered_map<std::string, std::shared_ptr<Binding>>> levels;
};

Bindings::Bindings() : scopes_(std::make_unique<Scopes>()) { scopes_->levels.emplace_back(); }
Bindings::~Bindings() = default;

void Bindings::add(std::string_view name, std::shared_ptr<Binding> b) {
    b->name = std::string(trim(name));
    scopes_->levels.back()[upper(b->name)] = std::move(b);
}

void Bindings::bindField(std::string_view name, std::shared_ptr<const BoundField> field) {
    auto b = std::make_shared<Binding>();
    b->kind = Binding::Kind::Field;
    b->type = field->type();
    b->field = std::move(field);
    add(name, std::move(b));
}

namespace {
std::shared_ptr<Binding> variable(Binding::Var v, ExprType t, const void* p) {
    auto b = std::make_shared<Binding>();
    b->kind = Binding::Kind::Variable;
    b->var = v;
    b->type = t;
    b->ptr = p;
    return b;
}
}  // namespace

void Bindings::bindVariable(std::string_view n, const std::int64_t& v) {
    add(n, variable(Binding::Var::I64, ExprType::Long, &v));
}
void Bindings::bindVariable(std::string_view n, const std::int32_t& v) {
    add(n, variable(Binding::Var::I32, ExprType::Long, &v));
}
void Bindings::bindVariable(std::string_view n, const std::int16_t& v) {
    add(n, variable(Binding::Var::I16, ExprType::Long, &v));
}
void Bindings::bindVariable(std::string_view n, const std::uint8_t& v) {
    add(n, variable(Binding::Var::U8, ExprType::Long, &v));
}
void Bindings::bindVariable(std::string_view n, const std::uint16_t& v) {
    add(n, variable(Binding::Var::U16, ExprType::Long, &v));
}
void Bindings::bindVariable(std::string_view n, const std::uint32_t& v) {
    add(n, variable(Binding::Var::U32, ExprType::Long, &v));
}
void Bindings::bindVariable(std::string_view n, const double& v) {
    add(n, variable(Binding::Var::Real, ExprType::Real, &v));
}
void Bindings::bindVariable(std::string_view n, const Decimal& v) {
    add(n, variable(Binding::Var::Dec, ExprType::Decimal, &v));
}
void Bindings::bindVariable(std::string_view n, const std::string& v) {
    add(n, variable(Binding::Var::Text, ExprType::String, &v));
}
void Bindings::bindVariable(std::string_view n, const Value& v) {
    add(n, variable(Binding::Var::Val, ExprType::Any, &v));
}

void Bindings::bindGetter(std::string_view name, ExprType type, std::function<Value()> get) {
    auto b = std::make_shared<Binding>();
    b->kind = Binding::Kind::Getter;
    b->type = type;
    b->getter = std::move(get);
    add(name, std::move(b));
}

void Bindings::bindFunction(std::string_view name, int argc, ExprType resultType, ExprFunction f) {
    bindFunction(name, argc, argc, resultType, std::move(f));
}

void Bindings::bindFunction(std::string_view name, int minArgs, int maxArgs, ExprType resultType, ExprFunction f) {
    auto b = std::make_shared<Binding>();
    b->kind = Binding::Kind::Function;
    b->type = resultType;
    b->minArgs = minArgs;
    b->maxArgs = maxArgs;
    b->function = std::move(f);
    add(name, std::move(b));
}

bool Bindings::unbind(std::string_view name) {
    std::string key = upper(trim(name));
    for (auto it = scopes_->levels.rbegin(); it != scopes_->levels.rend(); ++it)
        if (it->erase(key)) return true;
    return false;
}

void Bindings::pushScope() { scopes_->levels.emplace_back(); }

void Bindings::popScope() {
    if (scopes_->levels.size() > 1)
        scopes_->levels.pop_back();
    else
        scopes_->levels.back().clear();
}

size_t Bindings::depth() const { return scopes_->levels.size(); }

void Bindings::clear() {
    scopes_->levels.clear();
    scopes_->levels.emplace_back();
}

const Binding* Bindings::find(std::string_view upperName) const {
    std::string key(upperName);
    for (auto it = scopes_->levels.rbegin(); it != scopes_->levels.rend(); ++it) {
        auto f = it->find(key);
        if (f != it->end()) return f->second.get();
    }
    return nullptr;
}

Bindings& bindings() {
    thread_local Bindings b;
    return b;
}

// ------------------------------------------------------------------ values

namespace expr_detail {

ExprType typeOf(const Value& v) {
    switch (v.kind()) {
    case Value::Kind::Long: return ExprType::Long;
    case Value::Kind::Decimal: return ExprType::Decimal;
    case Value::Kind::Real: return ExprType::Real;
    default: return ExprType::String;
    }
}

Value convert(Value v, ExprType t) {
    switch (t) {
    case ExprType::Long: return v.kind() == Value::Kind::Long ? v : Value(static_cast<long long>(v.toLong()));
    case ExprType::Decimal: return v.kind() == Value::Kind::Decimal ? v : Value(v.toDecimal());
    case ExprType::Real: return v.kind() == Value::Kind::Real ? v : Value(v.toReal());
    case ExprType::String: return v.isString() ? v : Value(v.toString());
    default: return v;
    }
}

}  // namespace expr_detail

// ------------------------------------------------------------------- nodes

namespace {

Value boolValue(bool b) { return Value(b ? 1 : 0); }

struct ConstNode final : Node {
    Value v;
    std::string text;  // the value as text, ready for text comparisons
    explicit ConstNode(Value value) : v(std::move(value)) {
        type = typeOf(v);
        text = v.isString() ? v.str() : v.toString();
    }
    Value eval() const override { return v; }
    std::int64_t evalLong() const override { return v.toLong(); }
    bool evalBool() const override { return v.truthy(); }
    std::string_view evalText(std::string&) const override { return text; }
    const Value* constant() const override { return &v; }
};

struct FieldNode final : Node {
    std::shared_ptr<const BoundField> f;
    explicit FieldNode(std::shared_ptr<const BoundField> field) : f(std::move(field)) { type = f->type(); }
    Value eval() const override { return f->value(); }
    std::int64_t evalLong() const override { return type == ExprType::Long ? f->longValue() : f->value().toLong(); }
    std::string_view evalText(std::string& scratch) const override {
        if (type == ExprType::String) return f->textValue(scratch);
        return Node::evalText(scratch);
    }
};

template <class T>
struct IntVarNode final : Node {
    const T* p;
    explicit IntVarNode(const void* ptr) : p(static_cast<const T*>(ptr)) { type = ExprType::Long; }
    Value eval() const override { return Value(static_cast<long long>(*p)); }
    std::int64_t evalLong() const override { return static_cast<std::int64_t>(*p); }
    bool evalBool() const override { return *p != 0; }
};

struct RealVarNode final : Node {
    const double* p;
    explicit RealVarNode(const void* ptr) : p(static_cast<const double*>(ptr)) { type = ExprType::Real; }
    Value eval() const override { return Value(*p); }
};

struct DecVarNode final : Node {
    const Decimal* p;
    explicit DecVarNode(const void* ptr) : p(static_cast<const Decimal*>(ptr)) { type = ExprType::Decimal; }
    Value eval() const override { return Value(*p); }
    bool evalBool() const override { return !p->isZero(); }
};

struct TextVarNode final : Node {
    const std::string* p;
    explicit TextVarNode(const void* ptr) : p(static_cast<const std::string*>(ptr)) { type = ExprType::String; }
    Value eval() const override { return Value(*p); }
    std::string_view evalText(std::string&) const override { return *p; }
    bool evalBool() const override { return !clip(*p).empty(); }
};

struct ValueVarNode final : Node {
    const Value* p;
    explicit ValueVarNode(const void* ptr) : p(static_cast<const Value*>(ptr)) {}
    Value eval() const override { return *p; }
    bool evalBool() const override { return p->truthy(); }
};

struct GetterNode final : Node {
    std::function<Value()> get;
    GetterNode(std::function<Value()> g, ExprType t) : get(std::move(g)) { type = t; }
    Value eval() const override { return convert(get(), type); }
};

// A call of a bound or built-in function: arguments evaluated left to right.
struct CallNode final : Node {
    ExprFunction bound;
    Value (*builtin)(std::span<const Value>) = nullptr;
    std::vector<NodePtr> args;
    Value eval() const override {
        std::vector<Value> a;
        a.reserve(args.size());
        for (const auto& n : args) a.push_back(n->eval());
        Value r = builtin ? builtin(a) : bound(a);
        return convert(std::move(r), type);
    }
};

// CHOOSE(n, v1, v2, ...) gives vn (the last one when n is out of range);
// CHOOSE(condition, a, b) gives a when the condition holds, else b. Only
// the value picked is evaluated.
struct ChooseNode final : Node {
    std::vector<NodePtr> args;
    bool byCondition = false;
    const Node& pick() const {
        size_t values = args.size() - 1;
        if (byCondition) return *args[args[0]->evalBool() ? 1 : 2];
        std::int64_t n = args[0]->evalLong();
        if (n < 1 || static_cast<size_t>(n) > values) n = static_cast<std::int64_t>(values);
        return *args[static_cast<size_t>(n)];
    }
    Value eval() const override { return pick().eval(); }
    std::string_view evalText(std::string& s) const override { return pick().evalText(s); }
};

// MATCH without building values: the texts go straight to the matcher.
struct MatchNode final : Node {
    std::vector<NodePtr> args;
    MatchNode() {
        type = ExprType::Long;
        logical = true;
    }
    bool evalBool() const override {
        std::string sv, sp;
        int mode = args.size() > 2 ? static_cast<int>(args[2]->evalLong()) : MATCH_WILD;
        return match(args[0]->evalText(sv), args[1]->evalText(sp), mode);
    }
    Value eval() const override { return boolValue(evalBool()); }
    std::int64_t evalLong() const override { return evalBool() ? 1 : 0; }
};

struct NegNode final : Node {
    NodePtr a;
    explicit NegNode(NodePtr n) : a(std::move(n)) { type = a->type == ExprType::String ? ExprType::Any : a->type; }
    Value eval() const override { return -a->eval(); }
};

struct NotNode final : Node {
    NodePtr a;
    explicit NotNode(NodePtr n) : a(std::move(n)) {
        type = ExprType::Long;
        logical = true;
    }
    Value eval() const override { return boolValue(!a->evalBool()); }
    std::int64_t evalLong() const override { return a->evalBool() ? 0 : 1; }
    bool evalBool() const override { return !a->evalBool(); }
};

enum class Op { Add, Sub, Mul, Div, Mod, Pow, Concat, Eq, Ne, Lt, Gt, Le, Ge, And, Or, Xor };

Value power(const Value& a, const Value& b) {
    // A whole exponent multiplies exactly; any other goes through REAL.
    bool wholeExp = b.kind() == Value::Kind::Long ||
                    (b.isNumeric() && b.toDecimal() == Decimal(static_cast<long long>(b.toLong())));
    std::int64_t e = b.toLong();
    if (!wholeExp || e > 64 || e < -64 || a.kind() == Value::Kind::Real) return Value(std::pow(a.toReal(), b.toReal()));
    Value base = a.isString() ? Value(a.toDecimal()) : a;
    Value r = Value(1);
    for (std::int64_t i = 0; i < (e < 0 ? -e : e); ++i) r = r * base;
    return e < 0 ? Value(Decimal(1)) / r : r;
}

struct ArithNode final : Node {
    Op op;
    NodePtr a, b;
    ArithNode(Op o, NodePtr x, NodePtr y) : op(o), a(std::move(x)), b(std::move(y)) {
        bool longs = a->type == ExprType::Long && b->type == ExprType::Long;
        if (longs && (op == Op::Add || op == Op::Sub || op == Op::Mul || op == Op::Mod)) type = ExprType::Long;
    }
    Value general(const Value& x, const Value& y) const {
        switch (op) {
        case Op::Add: return x + y;
        case Op::Sub: return x - y;
        case Op::Mul: return x * y;
        case Op::Div: return x / y;
        case Op::Mod: return x % y;
        default: return power(x, y);
        }
    }
    Value eval() const override {
        if (type == ExprType::Long) {
            std::int64_t x = a->evalLong(), y = b->evalLong(), r;
            bool over = false;
            switch (op) {
            case Op::Add: over = __builtin_add_overflow(x, y, &r); break;
            case Op::Sub: over = __builtin_sub_overflow(x, y, &r); break;
            case Op::Mul: over = __builtin_mul_overflow(x, y, &r); break;
            default: return Value(Value(static_cast<long long>(x)) % Value(static_cast<long long>(y)));
            }
            if (!over) return Value(static_cast<long long>(r));
            return general(Value(static_cast<long long>(x)), Value(static_cast<long long>(y)));
        }
        return general(a->eval(), b->eval());
    }
    std::int64_t evalLong() const override { return eval().toLong(); }
};

struct ConcatNode final : Node {
    NodePtr a, b;
    ConcatNode(NodePtr x, NodePtr y) : a(std::move(x)), b(std::move(y)) { type = ExprType::String; }
    Value eval() const override {
        std::string s;
        return Value(std::string(evalText(s)));
    }
    std::string_view evalText(std::string& scratch) const override {
        std::string sa, sb;
        std::string_view x = a->evalText(sa), y = b->evalText(sb);
        std::string r;
        r.reserve(x.size() + y.size());
        r.append(x).append(y);
        scratch = std::move(r);
        return scratch;
    }
};

bool holds(Op op, int c) {
    switch (op) {
    case Op::Eq: return c == 0;
    case Op::Ne: return c != 0;
    case Op::Lt: return c < 0;
    case Op::Gt: return c > 0;
    case Op::Le: return c <= 0;
    default: return c >= 0;
    }
}

struct CompareBase : Node {
    Op op;
    NodePtr a, b;
    CompareBase(Op o, NodePtr x, NodePtr y) : op(o), a(std::move(x)), b(std::move(y)) {
        type = ExprType::Long;
        logical = true;
    }
    Value eval() const override { return boolValue(evalBool()); }
    std::int64_t evalLong() const override { return evalBool() ? 1 : 0; }
};

// Both sides whole numbers.
struct LongCompare final : CompareBase {
    using CompareBase::CompareBase;
    bool evalBool() const override {
        std::int64_t x = a->evalLong(), y = b->evalLong();
        return holds(op, x < y ? -1 : x > y ? 1 : 0);
    }
};

// One side a text constant that is not a number: the comparison is of
// texts whatever the other side holds.
struct TextCompare final : CompareBase {
    using CompareBase::CompareBase;
    bool evalBool() const override {
        std::string sa, sb;
        return holds(op, compareText(a->evalText(sa), b->evalText(sb)));
    }
};

struct ValueCompare final : CompareBase {
    using CompareBase::CompareBase;
    bool evalBool() const override { return holds(op, Value::compare(a->eval(), b->eval())); }
};

struct LogicNode final : Node {
    Op op;
    NodePtr a, b;
    LogicNode(Op o, NodePtr x, NodePtr y) : op(o), a(std::move(x)), b(std::move(y)) {
        type = ExprType::Long;
        logical = true;
    }
    bool evalBool() const override {
        switch (op) {
        case Op::And: return a->evalBool() && b->evalBool();
        case Op::Or: return a->evalBool() || b->evalBool();
        default: return a->evalBool() != b->evalBool();
        }
    }
    Value eval() const override { return boolValue(evalBool()); }
    std::int64_t evalLong() const override { return evalBool() ? 1 : 0; }
};

NodePtr makeBinary(Op op, NodePtr a, NodePtr b) {
    switch (op) {
    case Op::And:
    case Op::Or:
    case Op::Xor: return std::make_unique<LogicNode>(op, std::move(a), std::move(b));
    case Op::Concat: return std::make_unique<ConcatNode>(std::move(a), std::move(b));
    case Op::Eq:
    case Op::Ne:
    case Op::Lt:
    case Op::Gt:
    case Op::Le:
    case Op::Ge: {
        auto textConst = [](const Node& n) {
            const Value* c = n.constant();
            return c && c->isString() && !c->isNumeric();
        };
        if (a->type == ExprType::Long && b->type == ExprType::Long)
            return std::make_unique<LongCompare>(op, std::move(a), std::move(b));
        if (textConst(*a) || textConst(*b)) return std::make_unique<TextCompare>(op, std::move(a), std::move(b));
        return std::make_unique<ValueCompare>(op, std::move(a), std::move(b));
    }
    default: return std::make_unique<ArithNode>(op, std::move(a), std::move(b));
    }
}

// ------------------------------------------------------------------ parser

struct CompileError {
    int code;
    std::string message;
};

class Parser {
public:
    Parser(std::string_view text, const Bindings& b) : s_(text), b_(b) {}

    NodePtr parse() {
        skip();
        if (pos_ >= s_.size()) fail(EXPR_ILLEGAL, "Expresión vacía");
        NodePtr n = orExpr();
        skip();
        if (pos_ < s_.size()) fail(EXPR_ILLEGAL, "Expresión ilegal cerca de «" + rest() + "»");
        return n;
    }

private:
    std::string_view s_;
    const Bindings& b_;
    size_t pos_ = 0;

    [[noreturn]] void fail(int code, std::string msg) { throw CompileError{code, std::move(msg)}; }
    std::string rest() const { return std::string(s_.substr(pos_, 20)); }

    void skip() {
        while (pos_ < s_.size() && (s_[pos_] == ' ' || s_[pos_] == '\t' || s_[pos_] == '\r' || s_[pos_] == '\n'))
            ++pos_;
    }
    static bool nameStart(unsigned char c) { return std::isalpha(c) || c == '_' || c >= 0x80; }
    static bool nameChar(unsigned char c) { return std::isalnum(c) || c == '_' || c == ':' || c >= 0x80; }

    // A word operator (AND, OR, XOR, NOT) at the position, not part of a name.
    bool word(std::string_view w) {
        skip();
        if (pos_ + w.size() > s_.size()) return false;
        for (size_t i = 0; i < w.size(); ++i)
            if (std::toupper(static_cast<unsigned char>(s_[pos_ + i])) != w[i]) return false;
        if (pos_ + w.size() < s_.size() && nameChar(static_cast<unsigned char>(s_[pos_ + w.size()]))) return false;
        pos_ += w.size();
        return true;
    }
    bool sym(std::string_view t) {
        skip();
        if (s_.substr(pos_, t.size()) != t) return false;
        pos_ += t.size();
        return true;
    }

    // The binary operators by level, loosest first; within a level the
    // longer spellings come first so "<=" is not read as "<".
    struct Spelling {
        std::string_view text;
        bool isWord;
        Op op;
    };
    static const std::vector<std::vector<Spelling>>& levels() {
        static const std::vector<std::vector<Spelling>> l = {
            {{"OR", true, Op::Or}, {"XOR", true, Op::Xor}},
            {{"AND", true, Op::And}},
            {{"<>", false, Op::Ne},
             {"~=", false, Op::Ne},
             {"<=", false, Op::Le},
             {"=<", false, Op::Le},
             {"~>", false, Op::Le},
             {">=", false, Op::Ge},
             {"=>", false, Op::Ge},
             {"~<", false, Op::Ge},
             {"=", false, Op::Eq},
             {"<", false, Op::Lt},
             {">", false, Op::Gt}},
            {{"&", false, Op::Concat}},
            {{"+", false, Op::Add}, {"-", false, Op::Sub}},
            {{"*", false, Op::Mul}, {"/", false, Op::Div}, {"%", false, Op::Mod}},
        };
        return l;
    }
    bool takeOp(const std::vector<Spelling>& ops, Op& op) {
        for (const Spelling& sp : ops)
            if (sp.isWord ? word(sp.text) : sym(sp.text)) {
                op = sp.op;
                return true;
            }
        return false;
    }
    // Left to right within a level.
    NodePtr binary(size_t level = 0) {
        if (level == levels().size()) return power();
        NodePtr n = binary(level + 1);
        Op op;
        while (takeOp(levels()[level], op)) {
            // A chain is parsed in a loop but evaluated (and freed) by
            // recursion, each operator one level deeper.
            if (++operators_ > kMaxOperators) fail(EXPR_ILLEGAL, "Expresión demasiado larga");
            n = makeBinary(op, std::move(n), binary(level + 1));
        }
        return n;
    }
    static constexpr int kMaxOperators = 4000;
    int operators_ = 0;
    // Nesting is bounded so that no text, however deep, exhausts the stack.
    struct Nest {
        Parser& p;
        explicit Nest(Parser& parser) : p(parser) {
            if (++p.depth_ > kMaxDepth) p.fail(EXPR_ILLEGAL, "Expresión demasiado anidada");
        }
        ~Nest() { --p.depth_; }
    };
    static constexpr int kMaxDepth = 600;  // about 200 parentheses
    int depth_ = 0;

    NodePtr orExpr() {
        Nest n(*this);
        return binary();
    }

    NodePtr power() {
        Nest nest(*this);
        NodePtr n = unary();
        if (sym("^")) return makeBinary(Op::Pow, std::move(n), power());  // right to left
        return n;
    }
    NodePtr unary() {
        Nest nest(*this);
        if (sym("-")) return std::make_unique<NegNode>(unary());
        if (sym("+")) return unary();
        skip();
        // "~" alone is NOT; "~=", "~<", "~>" are comparisons and cannot start an operand.
        if (word("NOT") || sym("~")) return std::make_unique<NotNode>(unary());
        return primary();
    }

    NodePtr primary() {
        skip();
        if (pos_ >= s_.size()) fail(EXPR_ILLEGAL, "Expresión incompleta");
        unsigned char c = static_cast<unsigned char>(s_[pos_]);
        if (c == '(') {
            ++pos_;
            NodePtr n = orExpr();
            if (!sym(")")) fail(EXPR_ILLEGAL, "Falta «)» en la expresión");
            return n;
        }
        if (c == '\'') return stringLiteral();
        if (c == '@') return pictureLiteral();
        if (std::isdigit(c) ||
            (c == '.' && pos_ + 1 < s_.size() && std::isdigit(static_cast<unsigned char>(s_[pos_ + 1]))))
            return number();
        if (nameStart(c)) return name();
        fail(EXPR_ILLEGAL, "Expresión ilegal cerca de «" + rest() + "»");
    }

    NodePtr stringLiteral() {
        ++pos_;
        std::string v;
        while (true) {
            if (pos_ >= s_.size()) fail(EXPR_ILLEGAL, "Falta el apóstrofo que cierra un texto");
            char ch = s_[pos_++];
            if (ch == '\'') {
                if (pos_ < s_.size() && s_[pos_] == '\'') {
                    v += '\'';
                    ++pos_;
                    continue;
                }
                break;
            }
            v += ch;
        }
        return std::make_unique<ConstNode>(Value(std::move(v)));
    }

    // A display picture written as it stands ("FORMAT(x, @d06)", "@n-12.2"):
    // a text constant up to a blank, "," or ")" that is not its own ("@n(14.2)"),
    // with "~...~" literal parts taken whole.
    NodePtr pictureLiteral() {
        size_t start = pos_++;
        int depth = 0;
        while (pos_ < s_.size()) {
            char ch = s_[pos_];
            if (ch == '~') {
                size_t close = s_.find('~', pos_ + 1);
                if (close == std::string_view::npos) fail(EXPR_ILLEGAL, "Falta «~» en una imagen");
                pos_ = close + 1;
                continue;
            }
            if (ch == '(')
                ++depth;
            else if (ch == ')' && depth-- == 0)
                break;
            else if (ch == ' ' || ch == '\t' || ch == ',')
                break;
            ++pos_;
        }
        if (pos_ - start < 2) fail(EXPR_ILLEGAL, "Imagen vacía");
        return std::make_unique<ConstNode>(Value(std::string(s_.substr(start, pos_ - start))));
    }

    NodePtr number() {
        size_t start = pos_;
        bool point = false, exp = false;
        while (pos_ < s_.size()) {
            char ch = s_[pos_];
            if (std::isdigit(static_cast<unsigned char>(ch)))
                ++pos_;
            else if (ch == '.' && !point && !exp) {
                point = true;
                ++pos_;
            } else if ((ch == 'e' || ch == 'E') && !exp && pos_ + 1 < s_.size() &&
                       (std::isdigit(static_cast<unsigned char>(s_[pos_ + 1])) ||
                        ((s_[pos_ + 1] == '-' || s_[pos_ + 1] == '+') && pos_ + 2 < s_.size() &&
                         std::isdigit(static_cast<unsigned char>(s_[pos_ + 2]))))) {
                exp = true;
                pos_ += 2;
            } else
                break;
        }
        if (pos_ < s_.size() && nameChar(static_cast<unsigned char>(s_[pos_])))
            fail(EXPR_ILLEGAL, "Número mal escrito: «" + std::string(s_.substr(start, pos_ - start + 1)) + "»");
        bool ok = false;
        Value v = parseNumber(s_.substr(start, pos_ - start), &ok);
        if (!ok) fail(EXPR_ILLEGAL, "Número mal escrito: «" + std::string(s_.substr(start, pos_ - start)) + "»");
        return std::make_unique<ConstNode>(std::move(v));
    }

    std::vector<NodePtr> arguments() {
        std::vector<NodePtr> args;
        if (sym(")")) return args;
        while (true) {
            args.push_back(orExpr());
            if (sym(")")) return args;
            if (!sym(",")) fail(EXPR_ILLEGAL, "Falta «,» o «)» en la lista de argumentos");
        }
    }

    void checkCount(const std::string& name, size_t n, int minArgs, int maxArgs) {
        if (static_cast<int>(n) < minArgs || (maxArgs >= 0 && static_cast<int>(n) > maxArgs))
            fail(EXPR_BAD_ARGUMENTS, "Número de argumentos incorrecto en " + name);
    }

    NodePtr name() {
        size_t start = pos_;
        while (pos_ < s_.size() && nameChar(static_cast<unsigned char>(s_[pos_]))) ++pos_;
        std::string text(s_.substr(start, pos_ - start));
        std::string key = upper(text);
        bool call = sym("(");
        const Binding* b = b_.find(key);
        if (call) {
            std::vector<NodePtr> args = arguments();
            if (b && b->kind == Binding::Kind::Function) return boundCall(*b, std::move(args));
            if (key == "CHOOSE") return choose(std::move(args));
            if (const Builtin* f = findBuiltin(key)) {
                checkCount(text, args.size(), f->minArgs, f->maxArgs);
                if (key == "MATCH") {
                    // A regular expression written in the text is checked now,
                    // so that a filter that cannot work says why.
                    const Value* pat = args[1]->constant();
                    const Value* mode = args.size() > 2 ? args[2]->constant() : nullptr;
                    if (pat && mode && (static_cast<int>(mode->toLong()) & ~MATCH_NOCASE) == MATCH_REGULAR) {
                        std::string why = regexError(pat->toString(), (mode->toLong() & MATCH_NOCASE) != 0);
                        if (!why.empty()) fail(EXPR_ILLEGAL, why);
                    }
                    auto m = std::make_unique<MatchNode>();
                    m->args = std::move(args);
                    return m;
                }
                auto n = std::make_unique<CallNode>();
                n->builtin = f->fn;
                n->type = f->result;
                n->logical = f->logical;
                n->args = std::move(args);
                return n;
            }
            fail(b ? EXPR_ILLEGAL : EXPR_UNKNOWN_NAME, b ? text + " no es una función" : "Nombre desconocido: " + text);
        }
        if (!b) {
            // A built-in without arguments may be written without parentheses.
            const Builtin* f = findBuiltin(key);
            if (f && f->minArgs == 0) {
                auto n = std::make_unique<CallNode>();
                n->builtin = f->fn;
                n->type = f->result;
                return n;
            }
            fail(EXPR_UNKNOWN_NAME, "Nombre desconocido: " + text);
        }
        switch (b->kind) {
        case Binding::Kind::Field: return std::make_unique<FieldNode>(b->field);
        case Binding::Kind::Getter: return std::make_unique<GetterNode>(b->getter, b->type);
        case Binding::Kind::Function: return boundCall(*b, {});
        default: return variableNode(*b);
        }
    }

    NodePtr boundCall(const Binding& b, std::vector<NodePtr> args) {
        checkCount(b.name, args.size(), b.minArgs, b.maxArgs);
        auto n = std::make_unique<CallNode>();
        n->bound = b.function;
        n->type = b.type;
        n->args = std::move(args);
        return n;
    }

    NodePtr choose(std::vector<NodePtr> args) {
        checkCount("CHOOSE", args.size(), 2, -1);
        auto n = std::make_unique<ChooseNode>();
        n->byCondition = args.size() == 3 && args[0]->logical;
        // The type is known only when every value has the same one.
        ExprType t = args[1]->type;
        for (size_t i = 2; i < args.size(); ++i)
            if (args[i]->type != t) t = ExprType::Any;
        n->type = t;
        n->args = std::move(args);
        return n;
    }

    static NodePtr variableNode(const Binding& b) {
        switch (b.var) {
        case Binding::Var::I64: return std::make_unique<IntVarNode<std::int64_t>>(b.ptr);
        case Binding::Var::I32: return std::make_unique<IntVarNode<std::int32_t>>(b.ptr);
        case Binding::Var::I16: return std::make_unique<IntVarNode<std::int16_t>>(b.ptr);
        case Binding::Var::U8: return std::make_unique<IntVarNode<std::uint8_t>>(b.ptr);
        case Binding::Var::U16: return std::make_unique<IntVarNode<std::uint16_t>>(b.ptr);
        case Binding::Var::U32: return std::make_unique<IntVarNode<std::uint32_t>>(b.ptr);
        case Binding::Var::Real: return std::make_unique<RealVarNode>(b.ptr);
        case Binding::Var::Dec: return std::make_unique<DecVarNode>(b.ptr);
        case Binding::Var::Text: return std::make_unique<TextVarNode>(b.ptr);
        default: return std::make_unique<ValueVarNode>(b.ptr);
        }
    }
};

}  // namespace

// -------------------------------------------------------------- expression

Expression::Expression() = default;

Expression Expression::compile(std::string_view text, const Bindings& b) {
    Expression e;
    e.text_ = std::string(text);
    try {
        e.root_ = Parser(text, b).parse();
    } catch (const CompileError& err) {
        e.error_ = err.code;
        e.message_ = err.message;
    }
    if (!e.root_ && e.error_ == EXPR_OK) {
        e.error_ = EXPR_ILLEGAL;
        e.message_ = "Expresión ilegal";
    }
    return e;
}

EvalResult Expression::evaluate() const {
    if (!root_) return {Value(std::string()), error_, message_};
    try {
        return {root_->eval(), EXPR_OK, {}};
    } catch (const EvalFailure& f) {
        return {Value(std::string()), f.code, f.message};
    }
}

bool Expression::test() const {
    if (!root_) return false;
    try {
        return root_->evalBool();
    } catch (const EvalFailure&) {
        return false;
    }
}

EvalResult evaluate(std::string_view text, const Bindings& b) {
    EvalResult r = Expression::compile(text, b).evaluate();
    if (r.error)
        setError(r.error);
    else
        clearError();
    return r;
}

}  // namespace clinora::rt
