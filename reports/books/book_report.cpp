/*
 * Finds calls to named functions in the text of a report definition, and lets a window that
 * prepares data run once instead of for each row. One search serves both uses: it gives the index
 * of the call, that window runs, and the calls are then overwritten with 0.
 */
#include "reports/books/book_report.hpp"

#include "core/shared/amounts.hpp"
#include "platform/rt/text.hpp"

namespace clinora::reports {

namespace {

// The order of names decides, not the place in the text: with names A and B, "B() + A()" gives 0.
int callIn(const std::string& text, const std::vector<std::string>& names) {
    const std::string t = rt::upperAscii(text);
    for (std::size_t i = 0; i < names.size(); ++i)
        if (t.find(rt::upperAscii(names[i]) + "(") != std::string::npos) return int(i);
    return -1;
}

}  // namespace

int calledFunction(const report::Definition& d, const std::vector<std::string>& names) {
    if (const int n = callIn(d.filter, names); n >= 0) return n;
    for (const report::Band& b : d.bands) {
        if (const int n = callIn(b.expression, names); n >= 0) return n;
        // Text objects are printed words, so a name followed by a bracket there is no call.
        for (const report::Object& o : b.objects)
            if (o.kind != report::ObjectKind::Text)
                if (const int n = callIn(o.text, names); n >= 0) return n;
    }
    return -1;
}

namespace {

// Every "name()" of `text`, any case, becomes "0".
void answerZero(std::string& text, const std::string& name) {
    const std::string call = rt::upperAscii(name) + "()";
    for (std::size_t at = rt::upperAscii(text).find(call); at != std::string::npos;
         at = rt::upperAscii(text).find(call, at + 1))
        text.replace(at, call.size(), "0");
}

}  // namespace

void callOnceBeforeRows(report::Definition& d, const std::vector<WindowCall>& calls) {
    std::vector<std::string> names;
    for (const WindowCall& c : calls) names.push_back(c.name);
    const int n = calledFunction(d, names);
    if (n < 0) return;
    calls[std::size_t(n)].run();
    // All the names are replaced, including those of windows that were not run.
    for (const std::string& name : names) {
        answerZero(d.filter, name);
        for (report::Band& b : d.bands) {
            answerZero(b.expression, name);
            for (report::Object& o : b.objects)
                if (o.kind != report::ObjectKind::Text) answerZero(o.text, name);
        }
    }
}

void bindConvBC(rt::Bindings& b) {
    b.bindFunction("ConvBC", 1, rt::ExprType::String,
                   [](std::span<const rt::Value> a) { return rt::Value(core::CONVBC(a[0].toString())); });
}

}  // namespace clinora::reports
