// The product master form's builder of controls over INV:.
#include "stock/products/master_screen.hpp"

#include "core/dictionary/files/inventml.hpp"
#include "platform/rt/message.hpp"
#include "platform/ui/events.hpp"

namespace clinora::stock::master {

using core::INV;

// Creates the form's controls and returns their ids, bound either to a field of INV or to a
// Decimal the caller owns. It also holds the shared ways of warning, refusing a field and dropping
// one.
void warn(const std::string& text, const char* title) { rt::message(text, title, rt::Icon::Exclamation); }

int Screen::field(int parent, const std::string& name, const std::string& picture) const {
    // The field number ties the entry to INV and also registers the control with the form, so both
    // must use the same one.
    const int no = INV.requireField(name);
    const int c = window().entry("?INV:" + name, picture, parent).use(ui::bindField(INV, no)).id();
    form_.BindField(c, no);
    return c;
}

int Screen::check(int parent, const char* name, const std::string& caption) const {
    const int no = INV.requireField(name);
    // The box stores 1 or 0, which is what tests such as INV.EXENTO == 1 rely on.
    const int c =
        window().check(std::string("?INV:") + name, caption, parent).use(ui::bindField(INV, no)).values("1", "0").id();
    form_.BindField(c, no);
    return c;
}

int Screen::choice(int parent, const char* name, const std::string& caption,
                   std::initializer_list<std::pair<const char*, const char*>> radios) const {
    const int no = INV.requireField(name);
    const int o = window().option(std::string("?INV:") + name, caption, parent).use(ui::bindField(INV, no)).id();
    // Radios are numbered from 1 in the order given, so the second one's name ends in :Radio2.
    int n = 0;
    for (const auto& [text, value] : radios)
        window().radio(std::string("?INV:") + name + ":Radio" + std::to_string(++n), text, o).value(value);
    return o;
}

int Screen::money(int parent, const std::string& name, const std::string& prompt, Decimal& value,
                  const char* picture) const {
    // Drops the first character of `name`, which has to be the question mark: ?INV:COSTOACT gives
    // ?Prompt:INV:COSTOACT.
    window().prompt("?Prompt:" + name.substr(1), prompt, parent);
    // The entry works on the caller's variable, so the record does not change until the caller
    // stores it.
    return window().entry(name, picture, parent).use(value).id();
}

int Screen::refuse(const std::string& text, int control, const char* title) const {
    warn(text, title);
    select(control);
    return ui::level::Notify;
}

void Screen::drop(int control, const char* field) const {
    // An id of 0 means that the form never had the control, but the record's field is zeroed all
    // the same.
    if (control) window().hide(control);
    INV.setValue(field, rt::Value(Decimal()));
}

}  // namespace clinora::stock::master
