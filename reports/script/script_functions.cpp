#include "reports/script/script_functions.hpp"

#include "reports/script/text_functions.hpp"

namespace clinora::reports {

namespace {

rt::ExprFunction textFunction(std::string (*f)(std::string_view)) {
    return [f](std::span<const rt::Value> args) { return rt::Value(f(args[0].toString())); };
}

}  // namespace

void bindReportScriptFunctions(rt::Bindings& b) {
    b.bindFunction("MontoEscrito", 1, rt::ExprType::String, textFunction(&MontoEscrito));
    b.bindFunction("Rellenar", 1, rt::ExprType::String, textFunction(&Rellenar));
}

}  // namespace clinora::reports
