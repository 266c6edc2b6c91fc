// Filter texts of views and lists ("ZON:CODZON >= '02'") are read by the
// expression evaluator, with every field of the dictionary bound on the
// calling thread under its full label.
#include <string>

#include "core/dictionary/dictionary.hpp"
#include "platform/data/view.hpp"
#include "platform/report/binding.hpp"
#include "platform/rt/expr.hpp"
#include "platform/rt/text.hpp"

namespace clinora::core {
namespace {

// Binds the thread's buffers once; again if someone cleared the bindings.
void bindThreadFields() {
    const auto& files = dictionaryFiles();
    if (files.empty()) return;
    rt::Bindings& b = rt::bindings();
    const FileDecl& first = *files.front();
    if (b.find(rt::upperAscii(first.def.fieldLabel(1)))) return;
    for (const FileDecl* d : files)
        if (const data::Record* r = threadBuffer(d->label)) report::bindRecordFields(b, *r);
}

std::function<bool()> compileFilter(const std::string& text, std::string& error) {
    bindThreadFields();
    rt::Expression e = rt::Expression::compile(text);
    if (!e.ok()) {
        error = "Expresión inválida (" + std::to_string(e.error()) + "): " + text;
        return {};
    }
    return [e] { return e.test(); };
}

[[maybe_unused]] const bool g_installed = [] {
    data::setFilterCompiler(&compileFilter);
    return true;
}();

}  // namespace
}  // namespace clinora::core
