#pragma once
// The component lines of a kit line (INV:PROCOMPUESTO) while it is keyed:
// written under the line once, completed in the components window, and
// dropped again when the line is left before it is stored.
#include "platform/rt/decimal.hpp"
#include "sales/lines/line_kind.hpp"
#include "sales/lines/line_store.hpp"

namespace clinora::sales::lines::form {

class KitComponents {
public:
    // The components of kit lines of `document` taken from `warehouse` (the
    // form's, which outlive them).
    KitComponents(const LineKind& kind, const LineContext& document, const std::string& warehouse)
        : kind_(kind), document_(document), warehouse_(warehouse) {}
    // The components of `quantity` kits: written for a new line, or the kept
    // line stored again with them; then the components window. The kit line
    // takes the quantity and its price. False, said, when they could not be
    // written or stored.
    bool take(const rt::Decimal& quantity, bool newLine);
    // The line is stored: its components stay.
    void lineStored() { stored_ = true; }
    // The form closes: a kit line left before it was stored takes its
    // component lines with it.
    void leave();

private:
    bool write(const rt::Decimal& quantity, bool newLine);

    const LineKind& kind_;
    const LineContext& document_;
    const std::string& warehouse_;
    bool written_ = false, stored_ = false;
};

}  // namespace clinora::sales::lines::form
