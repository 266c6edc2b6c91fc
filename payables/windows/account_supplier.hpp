#pragma once
// The supplier of the account window: its code ("Pro&veedor:", typed or
// picked), its name, representative and address above the tabs. The code is
// the header's own, not a global: whatever another window leaves in
// GLO:CODIGO, the account is the supplier keyed here.
#include <string>

#include "core/dictionary/globals.hpp"
#include "payables/saving/saving.hpp"
#include "platform/ui/window.hpp"

namespace clinora::payables::accounts {

class SupplierHeader {
public:
    explicit SupplierHeader(ui::Window& w) : w_(w) {}
    void declare();

    int code() const { return code_; }
    int lookup() const { return lookup_; }
    bool loaded() const { return loaded_; }
    const std::string& name() const { return name_; }
    // The supplier keyed (its code empty while there is none).
    Party party() const { return {0, typed_.str()}; }

    // No supplier: the code and the supplier's buffer empty.
    void clear();
    // The supplier of the code typed, or one picked from the list (`pick`, or
    // an unknown code). False, with the code emptied and the focus on it,
    // when there is none.
    bool choose(bool pick);
    // The code is keyed on the movements only; the header shows on them and
    // on the payment tabs.
    void showFor(bool movements, bool header);

private:
    ui::Window& w_;
    int code_ = 0, lookup_ = 0, header_ = 0;
    // As wide as the global the code was once keyed in, so a long code is cut alike.
    decltype(core::GLO.CODIGO) typed_;
    std::string name_;
    bool loaded_ = false;
};

}  // namespace clinora::payables::accounts
