/*
 * Collects the names a report can use, keeping for each one a catalogue item and a function that
 * will bind it later. Callers chain text(), value() and dec() on one Names object, then bind()
 * runs the kept functions on a Bindings while items() serves the catalogue. The functions hold
 * references to the values, not copies, so those values must outlive the Names object and whatever
 * it was bound to.
 */
#pragma once
// The names a report procedure binds beyond the record fields, each with its
// catalogue item: one list serves the binding and the designer's "@Data".
#include <functional>
#include <string>
#include <vector>

#include "core/dictionary/globals.hpp"
#include "platform/rt/expr.hpp"
#include "reports/framework/catalogue.hpp"

namespace clinora::reports {

class Names {
public:
    template <int N>
    Names& text(const char* name, const core::CStr<N>& g, const char* description, const char* picture) {
        // The name is copied into the function, but g is held by reference and its text is fetched
        // when the getter runs, so a later change to g shows in the report.
        add(name, description, picture, [&g, n = std::string(name)](rt::Bindings& b) {
            b.bindGetter(n, rt::ExprType::String, [&g] { return rt::Value(g.str()); });
        });
        return *this;
    }
    Names& text(const char* name, const std::string& v, const char* description, const char* picture) {
        return value(name, v, description, picture);
    }
    template <typename T>
    Names& value(const char* name, const T& v, const char* description, const char* picture) {
        // Keeps the address of v: passing a temporary would leave the binding pointing at a dead
        // object.
        add(name, description, picture, [&v, n = std::string(name)](rt::Bindings& b) { b.bindVariable(n, v); });
        return *this;
    }
    template <int D, int P>
    Names& dec(const char* name, const core::Dec<D, P>& g, const char* description, const char* picture) {
        return value(name, g.get(), description, picture);
    }
    void bind(rt::Bindings& b) const {
        // The functions run in the order the names were added and are not used up, so one Names
        // can bind several Bindings.
        for (const auto& f : binders_) f(b);
    }
    const std::vector<CatalogueItem>& items() const { return items_; }

private:
    void add(const char* name, const char* description, const char* picture,
             std::function<void(rt::Bindings&)> binder) {
        // Both lists grow together, so entry i of one belongs to entry i of the other. The
        // catalogue item takes the description first and the name second.
        items_.push_back({description, name, picture});
        binders_.push_back(std::move(binder));
    }
    std::vector<CatalogueItem> items_;
    std::vector<std::function<void(rt::Bindings&)>> binders_;
};

// The company's identity as the reports bind it ("IDFiscal1", "IDFiscal2",
// "EmpNombre", "EmpDireccion1", "EmpDireccion2", "EmpTelefono", "EmpFiscal1",
// "EmpFiscal2").
inline Names& companyNames(Names& n) {
    using core::GLO;
    return n.text("IDFiscal1", GLO.IDFISCAL, "Identificador Fiscal 1", "@S8")
        .text("IDFiscal2", GLO.IDFISCAL2, "Identificador Fiscal 2", "@S8")
        .text("EmpNombre", GLO.NOMBRE, "Nombre de la Empresa", "@s40")
        .text("EmpDireccion1", GLO.DIRECC1, "Direccion 1 de la Empresa", "@s40")
        .text("EmpDireccion2", GLO.DIRECC2, "Direccion 2 de la Empresa", "@s40")
        .text("EmpTelefono", GLO.NUMTEL, "Nro Telefono Empresa", "@s40")
        .text("EmpFiscal1", GLO.NUMFISCAL, "Numero Fiscal 1 Empresa", "@s20")
        .text("EmpFiscal2", GLO.NUMFISCAL2, "Numero Fiscal 2 Empresa", "@s20");
}

}  // namespace clinora::reports
