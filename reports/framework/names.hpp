#pragma once
// The names a report procedure binds beyond the record fields, with their
// catalogue items: one list serves the binding and the designer's "@Data"
// section, so the two never disagree. A type that keeps its catalogue as data
// gives the names only (its texts and pictures are in the data); the texts
// here serve the types whose catalogue is still built from their setup.
#include <functional>
#include <string>
#include <vector>

#include "core/dictionary/dictionary.hpp"
#include "core/dictionary/globals.hpp"
#include "platform/rt/expr.hpp"
#include "reports/framework/catalogue.hpp"

namespace clinora::reports {

class ReportNames {
public:
    template <int N>
    ReportNames& text(const char* name, const core::CStr<N>& g, const char* description = "",
                      const char* picture = "") {
        add(name, description, picture, [&g, n = std::string(name)](rt::Bindings& b) {
            b.bindGetter(n, rt::ExprType::String, [&g] { return rt::Value(g.str()); });
        });
        return *this;
    }
    ReportNames& text(const char* name, const std::string& v, const char* description = "", const char* picture = "") {
        return value(name, v, description, picture);
    }
    template <typename T>
    ReportNames& value(const char* name, const T& v, const char* description = "", const char* picture = "") {
        add(name, description, picture, [&v, n = std::string(name)](rt::Bindings& b) { b.bindVariable(n, v); });
        return *this;
    }
    template <int D, int P>
    ReportNames& dec(const char* name, const core::Dec<D, P>& g, const char* description = "",
                     const char* picture = "") {
        return value(name, g.get(), description, picture);
    }
    // The same storage under a second name, not listed again.
    template <typename T>
    ReportNames& alias(const char* name, const T& v) {
        binders_.push_back([&v, n = std::string(name)](rt::Bindings& b) { b.bindVariable(n, v); });
        return *this;
    }
    // An item bound by another binder (the report-script variables), listed only.
    ReportNames& listed(const char* name, const char* description, const char* picture) {
        items_.push_back({description, name, picture});
        return *this;
    }
    void bind(rt::Bindings& b) const {
        for (const auto& f : binders_) f(b);
    }
    const std::vector<CatalogueItem>& items() const { return items_; }

private:
    void add(const char* name, const char* description, const char* picture,
             std::function<void(rt::Bindings&)> binder) {
        items_.push_back({description, name, picture});
        binders_.push_back(std::move(binder));
    }
    std::vector<CatalogueItem> items_;
    std::vector<std::function<void(rt::Bindings&)>> binders_;
};

// The company's identity as the reports bind it ("IDFiscal1", "IDFiscal2",
// "EmpNombre", "EmpDireccion1", "EmpDireccion2", "EmpTelefono", "EmpFiscal1",
// "EmpFiscal2"). The sales reports and the special formats list it with
// their own description of the name and longer fiscal numbers.
enum class CompanyListing { Standard, Sales };
inline ReportNames& companyNames(ReportNames& n, CompanyListing listing = CompanyListing::Standard) {
    using core::GLO;
    const bool sales = listing == CompanyListing::Sales;
    const char* fiscalPicture = sales ? "@s25" : "@s20";
    return n.text("IDFiscal1", GLO.IDFISCAL, "Identificador Fiscal 1", "@S8")
        .text("IDFiscal2", GLO.IDFISCAL2, "Identificador Fiscal 2", "@S8")
        .text("EmpNombre", GLO.NOMBRE, sales ? "Nombre de la Empres" : "Nombre de la Empresa", "@s40")
        .text("EmpDireccion1", GLO.DIRECC1, "Direccion 1 de la Empresa", "@s40")
        .text("EmpDireccion2", GLO.DIRECC2, "Direccion 2 de la Empresa", "@s40")
        .text("EmpTelefono", GLO.NUMTEL, "Nro Telefono Empresa", "@s40")
        .text("EmpFiscal1", GLO.NUMFISCAL, "Numero Fiscal 1 Empresa", fiscalPicture)
        .text("EmpFiscal2", GLO.NUMFISCAL2, "Numero Fiscal 2 Empresa", fiscalPicture);
}

// The party kind of the run ("TipReg": 1 customers, 0 suppliers).
inline ReportNames& partyKindNames(ReportNames& n) {
    return n.value("TipReg", core::GLO.TIPREG, "Tipo de Registro 1 Clientes 0 Proveedores", "@n1");
}

// The three observation lines ("Obs1", "Obs2", "Obs3").
inline ReportNames& observationNames(ReportNames& n, const char* picture) {
    using core::GLO;
    return n.text("Obs1", GLO.OBS1, "Observacion 1", picture)
        .text("Obs2", GLO.OBS2, "Observacion 2", picture)
        .text("Obs3", GLO.OBS3, "Observacion 3", picture);
}

// The document the globals name, as the receivables and payables windows
// leave them.
inline ReportNames& documentGlobalNames(ReportNames& n) {
    using core::GLO;
    return n.text("Control", GLO.CONTROL, "Numero del Documento", "@s19")
        .text("TipoDocumento", GLO.TIPO, "Tipo de Documento (Credito - Contado)", "@s19")
        .value("Numero", GLO.NUMFAC, "Numero de Recibo, N/D, N/C", "@s15")
        .value("Fecha", GLO.FECHA, "Fecha de Recibo Pago, N/C, N/D", "@d06b")
        .dec("MontoTotal", GLO.MONTO, "Monto del Recibo pago, N/C, N/D", "@n17.2")
        .text("Codigo", GLO.CODIGO, "Codigo del Cliente o Proveedor", "@s25");
}

// The currency of the station ("SignoMoneda", "FactorCambio").
inline ReportNames& currencyNames(ReportNames& n) {
    return n.text("SignoMoneda", core::DCT.SIGNOMONEDA, "Signo Monetario", "@s15")
        .dec("FactorCambio", core::DCT.FACTORCAMBIO, "Factor de Cambio", "@n7.2");
}

// The cancel flag and the general options window's values, bound with the
// report-script variables.
inline ReportNames& genericPromptNames(ReportNames& n) {
    return n.listed("Cancelo", "Cancelo Reporte Si ó No", "@s2")
        .listed("TipoFechadesde", "Tipo de Dato (Fecha) (1)", "@n-14")
        .listed("TipoFechahasta", "Tipo de Dato (Fecha) (2)", "@n-14")
        .listed("TipoStringdesde", "Tipo de Dato (Cadena) (1)", "@s60")
        .listed("TipoStringhasta", "Tipo de Dato (Cadena) (2)", "@s60")
        .listed("TipoNumerodesde", "Tipo de Dato (Númerico) (1)", "@n-23.2")
        .listed("TipoNumerohasta", "Tipo de Dato (Númerico) (2)", "@n-23.2")
        .listed("TipoOpcion", "Tipo de Dato (Opción) (SI-NO)", "@s2")
        .listed("TipoLogico", "Tipo de Dato (Lógico) (1-0)", "@n1");
}

// A view link's field number.
template <typename R>
constexpr int fieldNo(R f) {
    return int(f);
}

// Reads `file` by `key` after the caller put the key's values in its
// buffer; a record not found leaves the buffer cleared, so a report never
// prints what an earlier read left there.
inline bool readOrClear(const core::FileHandle& file, int key) {
    if (file.file().get(key) == 0) return true;
    file.buffer().clear();
    return false;
}

}  // namespace clinora::reports
