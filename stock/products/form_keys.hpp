#pragma once
#include "platform/ui/window.hpp"

// Where the keys that go back (Esc and Up act as Shift+Tab) and on (Down acts
// as Tab, Enter) take the focus from the first fields and the flags of the
// product and service forms. Controls the form lacks are 0.
namespace clinora::stock {

struct FormKeyFields {
    int department = 0, code = 0, description = 0, unit = 0, serial = 0, warranty = 0, kit = 0;
    int origin[2] = {};  // the radios "Nacional" and "Importado"
    int pack = 0;        // the package quantity, before the kit check where no serial check is
};

struct FormKeyState {
    bool insert = false;
    bool automatic = false;  // codes given from the department's or the services' counter
    bool kit = false;
    bool imported = false;
    bool serials = false;
    bool stayOnDescription = false;  // the gym's automatic service code keeps the description
};

// What a key does there: nothing of the form's own (the window's usual
// move), stays in the field, closes the form as "&Cancelar", or moves to `to`.
struct FormKeyMove {
    enum Kind { Usual, Stay, Close, To } kind = Usual;
    int to = 0;
};

FormKeyMove formKeyMove(const FormKeyFields& f, const FormKeyState& s, int field, int key);

// Alerts on those fields the keys that formKeyMove answers.
void alertWalkKeys(ui::Window& w, const FormKeyFields& f);

}  // namespace clinora::stock
