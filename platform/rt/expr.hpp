#pragma once
// The runtime's expression evaluator: BIND, PUSHBIND/POPBIND, EVALUATE.
//
// Filters, report definitions and formulas are texts in the runtime's
// expression language (docs/rt-services.md). A text is compiled once into a
// tree whose names are already resolved against the bindings in force at
// compile time (record fields by their full label, variables by reference,
// functions with their argument count and result type), so that evaluating
// it for each record does no name look-up and no parsing.
//
// Errors are the runtime's: 78 a function called with the wrong number of
// arguments, 800 an illegal expression, 801 an unknown name. A failed
// EVALUATE gives an empty text. A function asked for a text longer than
// kMaxExprText characters fails the evaluation with 800 rather than the
// program.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rt/decimal.hpp"
#include "platform/rt/value.hpp"

namespace clinora::rt {

enum ExprError : int {
    EXPR_OK = 0,
    EXPR_BAD_ARGUMENTS = 78,
    EXPR_ILLEGAL = 800,
    EXPR_UNKNOWN_NAME = 801,
};

// The longest text a function of an expression builds (ALL, LEFT, RIGHT, CENTER).
inline constexpr long kMaxExprText = 1L << 20;

// The static type of a bound name or a function result. Any: decided by the
// value itself each time.
enum class ExprType : std::uint8_t { Long, Decimal, Real, String, Any };

// A record field as the record-file layer binds it: a getter of the field's
// current value in the thread's record buffer. The typed getters are the
// fast paths a filter uses per record; each must agree with value().
class BoundField {
public:
    virtual ~BoundField() = default;
    virtual Value value() const = 0;
    virtual ExprType type() const { return ExprType::Any; }
    // Called only when type() is Long.
    virtual std::int64_t longValue() const { return value().toLong(); }
    // Called only when type() is String: the text, which may live in scratch.
    virtual std::string_view textValue(std::string& scratch) const {
        scratch = value().toString();
        return scratch;
    }
};

using ExprFunction = std::function<Value(std::span<const Value> args)>;

namespace expr_detail {
struct Binding;
struct Node;
}  // namespace expr_detail

// The names known to the evaluator, in nested scopes. Names compare without
// regard to case (accented letters included); an inner scope's name hides
// an outer one's; popping a scope clears every name bound in it.
class Bindings {
public:
    Bindings();
    ~Bindings();
    Bindings(const Bindings&) = delete;
    Bindings& operator=(const Bindings&) = delete;

    void bindField(std::string_view name, std::shared_ptr<const BoundField> field);

    // Variables by reference: the expression reads the variable's value at
    // the time of each evaluation.
    void bindVariable(std::string_view name, const std::int64_t& v);
    void bindVariable(std::string_view name, const std::int32_t& v);
    void bindVariable(std::string_view name, const std::int16_t& v);
    void bindVariable(std::string_view name, const std::uint8_t& v);
    void bindVariable(std::string_view name, const std::uint16_t& v);
    void bindVariable(std::string_view name, const std::uint32_t& v);
    void bindVariable(std::string_view name, const double& v);
    void bindVariable(std::string_view name, const Decimal& v);
    void bindVariable(std::string_view name, const std::string& v);
    void bindVariable(std::string_view name, const Value& v);
    // Anything else (a fixed-width text field, a computed value): a getter.
    void bindGetter(std::string_view name, ExprType type, std::function<Value()> get);

    // A function taking exactly argc arguments, or from minArgs to maxArgs
    // (maxArgs < 0: no upper limit). Its result is converted to resultType.
    void bindFunction(std::string_view name, int argc, ExprType resultType, ExprFunction f);
    void bindFunction(std::string_view name, int minArgs, int maxArgs, ExprType resultType, ExprFunction f);

    // Removes the name from the innermost scope that has it.
    bool unbind(std::string_view name);

    void pushScope();
    // Clears and drops the innermost scope; the outermost one is only cleared.
    void popScope();
    size_t depth() const;
    // Every name of every scope goes; one empty scope remains.
    void clear();

    const expr_detail::Binding* find(std::string_view upperName) const;

private:
    void add(std::string_view name, std::shared_ptr<expr_detail::Binding> b);
    struct Scopes;
    std::unique_ptr<Scopes> scopes_;
};

// The calling thread's bindings, which BIND and EVALUATE use by default.
Bindings& bindings();

// Opens a scope for its lifetime (a report's BIND step to its close step).
class BindScope {
public:
    explicit BindScope(Bindings& b = bindings()) : b_(b) { b_.pushScope(); }
    ~BindScope() { b_.popScope(); }
    BindScope(const BindScope&) = delete;
    BindScope& operator=(const BindScope&) = delete;

private:
    Bindings& b_;
};

struct EvalResult {
    Value value;
    int error = EXPR_OK;
    std::string message;  // the error in the system's words
};

// A compiled expression. Cheap to copy (the tree is shared); evaluating the
// same compiled expression from several threads at once is safe as long as
// what it reads is.
class Expression {
public:
    Expression();
    static Expression compile(std::string_view text, const Bindings& b = bindings());

    bool ok() const { return error_ == EXPR_OK; }
    int error() const { return error_; }
    // The error in the system's words, naming the offending part.
    const std::string& errorMessage() const { return message_; }
    const std::string& text() const { return text_; }

    // The value; a failed compile gives an empty text and the error.
    EvalResult evaluate() const;
    // The value taken as a condition (a filter): false when compile or
    // evaluation failed.
    bool test() const;

private:
    std::shared_ptr<const expr_detail::Node> root_;
    int error_ = EXPR_OK;
    std::string message_;
    std::string text_;
};

// EVALUATE: compile and evaluate once. Also sets the thread's runtime error
// (errorCode()) to the result's error, or clears it.
EvalResult evaluate(std::string_view text, const Bindings& b = bindings());

}  // namespace clinora::rt
