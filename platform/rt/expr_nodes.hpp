#pragma once
// Inside of the evaluator: bindings and the compiled tree. Only expr*.cpp
// include this.
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/rt/expr.hpp"

namespace clinora::rt::expr_detail {

// What a name stands for.
struct Binding {
    enum class Kind : std::uint8_t { Field, Variable, Getter, Function } kind;
    enum class Var : std::uint8_t { I64, I32, I16, U8, U16, U32, Real, Dec, Text, Val } var = Var::I64;
    std::string name;  // as bound, for messages
    const void* ptr = nullptr;
    std::shared_ptr<const BoundField> field;
    std::function<Value()> getter;
    ExprFunction function;
    ExprType type = ExprType::Any;
    int minArgs = 0, maxArgs = 0;
};

Value convert(Value v, ExprType t);
ExprType typeOf(const Value& v);

// A node of the compiled tree. eval() is the general path; the typed ones
// are the fast paths of nodes whose type is known when compiling, and the
// defaults fall back on eval().
struct Node {
    ExprType type = ExprType::Any;
    bool logical = false;  // a condition: comparison, AND, OR, NOT, MATCH ...
    virtual ~Node() = default;
    virtual Value eval() const = 0;
    virtual std::int64_t evalLong() const { return eval().toLong(); }
    virtual bool evalBool() const { return eval().truthy(); }
    // Text of the value; may point into scratch or into the node.
    virtual std::string_view evalText(std::string& scratch) const {
        Value v = eval();
        if (v.isString())
            scratch = v.str();
        else
            scratch = v.toString();
        return scratch;
    }
    // The constant, for literals.
    virtual const Value* constant() const { return nullptr; }
};

using NodePtr = std::unique_ptr<Node>;

// An evaluation that cannot go on (a function asked for too long a text):
// thrown by the node, caught by Expression::evaluate and test.
struct EvalFailure {
    int code;
    std::string message;
};

// A function the evaluator knows without BIND.
struct Builtin {
    const char* name;      // upper case
    int minArgs, maxArgs;  // maxArgs < 0: no limit
    ExprType result;
    bool logical;  // its result is a condition (1 or 0)
    Value (*fn)(std::span<const Value> args);
};
// nullptr when upperName is not a built-in. CHOOSE is compiled apart (it
// evaluates only the argument it picks) and is not in the table.
const Builtin* findBuiltin(std::string_view upperName);

}  // namespace clinora::rt::expr_detail
