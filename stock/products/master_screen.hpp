#pragma once
// What the parts of the product master form build on: the kinds of product
// it serves and the builder of its controls, bound to the fields of INV: as
// the form checks them, with the refusal that puts the focus back.
#include <initializer_list>
#include <string>
#include <utility>

#include "platform/rt/decimal.hpp"
#include "platform/ui/form.hpp"

namespace clinora::stock::master {

using rt::Decimal;

// The medical edition's product, a service, the standard edition's product,
// the gym edition's product (one tab: descriptions, price 1, tax, photo),
// the product added from a purchase line (general data only: no prices,
// costs or stock).
enum class Kind { Product, Service, Standard, Gym, GymService, Purchase };

inline bool isService(Kind k) { return k == Kind::Service || k == Kind::GymService; }
inline bool isGym(Kind k) { return k == Kind::Gym || k == Kind::GymService; }
// The products kept in the five warehouses, with their serials and kits.
inline bool isStocked(Kind k) { return k == Kind::Standard || k == Kind::Product; }

void warn(const std::string& text, const char* title = "Mensaje de Advertencia");

// The form's controls as its parts declare them; the form is the one that
// checks each bound field when it is accepted.
class Screen {
public:
    explicit Screen(ui::FormWindow& form) : form_(form) {}

    ui::FormWindow& form() const { return form_; }
    ui::Window& window() const { return form_.window; }
    int request() const { return form_.Request; }
    bool inserting() const { return form_.Request == ui::InsertRecord; }
    bool viewing() const { return form_.Request == ui::ViewRecord; }

    // An entry, a check box ("1" / "0") and a group of radios on the field `name` of INV:.
    int field(int parent, const std::string& name, const std::string& picture) const;
    int check(int parent, const char* name, const std::string& caption) const;
    int choice(int parent, const char* name, const std::string& caption,
               std::initializer_list<std::pair<const char*, const char*>> radios) const;
    // An amount of the form's own, with its prompt: `name` is "?FILE:FIELD".
    int money(int parent, const std::string& name, const std::string& prompt, Decimal& value,
              const char* picture) const;

    // The warning shown and the focus on `control`: the event goes no further.
    int refuse(const std::string& text, int control, const char* title = "Mensaje de Advertencia") const;
    // A field the station does not use: hidden and 0.
    void drop(int control, const char* field) const;
    // The screen's text taken, then everything it shows again after a change.
    void update() const { form_.Update(); }
    void display() const { form_.window.display(); }
    void select(int control) const { form_.Select(control); }

private:
    ui::FormWindow& form_;
};

}  // namespace clinora::stock::master
