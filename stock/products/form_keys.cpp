#include "stock/products/form_keys.hpp"

#include "platform/ui/keys.hpp"

namespace clinora::stock {

namespace {

FormKeyMove to(int control) { return control ? FormKeyMove{FormKeyMove::To, control} : FormKeyMove{}; }

FormKeyMove back(const FormKeyFields& f, const FormKeyState& s, int field) {
    if (field == f.department) return {FormKeyMove::Close};
    if (field == f.code) return {s.insert ? FormKeyMove::Stay : FormKeyMove::Close};
    if (field == f.description) {
        if (!s.insert) return {FormKeyMove::Close};
        if (!s.automatic) return to(f.code);
        return s.stayOnDescription || !f.department ? FormKeyMove{FormKeyMove::Stay} : to(f.department);
    }
    if (field == f.serial) return to(f.unit);
    if (field == f.warranty) return to(f.serial);
    if (field == f.kit) return to(s.kit ? f.unit : f.serial ? f.serial : f.pack);
    if (field == f.origin[0] || field == f.origin[1]) return to(s.kit && s.insert && f.kit ? f.kit : f.unit);
    return {};
}

}  // namespace

FormKeyMove formKeyMove(const FormKeyFields& f, const FormKeyState& s, int field, int key) {
    if (!field) return {};
    if (key == ui::key::SHIFT_TAB) return back(f, s, field);
    const bool on = key == ui::key::TAB || key == ui::key::ENTER;
    if (on && field == f.serial) return to(s.serials && f.warranty ? f.warranty : f.kit);
    if (on && (field == f.warranty || field == f.kit)) return to(f.origin[s.imported ? 1 : 0]);
    if (key == ui::key::LEFT && field == f.kit && !s.kit) return to(f.serial);
    return {};
}

void alertWalkKeys(ui::Window& w, const FormKeyFields& f) {
    for (int c : {f.department, f.code, f.description, f.origin[0], f.origin[1]})
        if (c) w.ref(c).alert(ui::key::SHIFT_TAB);
    for (int c : {f.serial, f.warranty, f.kit})
        if (c) w.ref(c).alert(ui::key::SHIFT_TAB).alert(ui::key::TAB).alert(ui::key::ENTER);
    if (f.kit && f.serial) w.ref(f.kit).alert(ui::key::LEFT);
}

}  // namespace clinora::stock
