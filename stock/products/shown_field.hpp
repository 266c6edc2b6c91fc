#pragma once
// A display of a record's field on a form: it shows the field and never
// writes back into it, so taking a form's values cannot blank the record.
#include <memory>
#include <string>

#include "platform/data/record.hpp"
#include "platform/ui/window.hpp"

namespace clinora::stock {

inline std::unique_ptr<ui::Binding> shownField(data::Record& r, const char* field) {
    const int no = r.requireField(field);
    return ui::bindWith([&r, no] { return r.text(no); }, [](const std::string&) { return true; });
}

}  // namespace clinora::stock
