#pragma once
// The names a report procedure binds beyond the record fields. Every report
// type keeps its designer catalogue as data (its .tsv), so a procedure binds
// its names only: the texts and pictures live once, in the catalogue.
#include <functional>
#include <string>
#include <vector>

#include "core/dictionary/dictionary.hpp"
#include "core/dictionary/globals.hpp"
#include "platform/rt/expr.hpp"
#include "reports/script/script_variables.hpp"

namespace clinora::reports {

class ReportNames {
public:
    template <int N>
    ReportNames& text(const char* name, const core::CStr<N>& g) {
        binders_.push_back([&g, n = std::string(name)](rt::Bindings& b) {
            b.bindGetter(n, rt::ExprType::String, [&g] { return rt::Value(g.str()); });
        });
        return *this;
    }
    ReportNames& text(const char* name, const std::string& v) { return value(name, v); }
    template <typename T>
    ReportNames& value(const char* name, const T& v) {
        binders_.push_back([&v, n = std::string(name)](rt::Bindings& b) { b.bindVariable(n, v); });
        return *this;
    }
    template <int D, int P>
    ReportNames& dec(const char* name, const core::Dec<D, P>& g) {
        return value(name, g.get());
    }
    void bind(rt::Bindings& b) const {
        for (const auto& f : binders_) f(b);
    }

private:
    std::vector<std::function<void(rt::Bindings&)>> binders_;
};

// The company's identity as the reports bind it.
inline ReportNames& companyNames(ReportNames& n) {
    using core::GLO;
    return n.text("IDFiscal1", GLO.IDFISCAL)
        .text("IDFiscal2", GLO.IDFISCAL2)
        .text("EmpNombre", GLO.NOMBRE)
        .text("EmpDireccion1", GLO.DIRECC1)
        .text("EmpDireccion2", GLO.DIRECC2)
        .text("EmpTelefono", GLO.NUMTEL)
        .text("EmpFiscal1", GLO.NUMFISCAL)
        .text("EmpFiscal2", GLO.NUMFISCAL2);
}

// The party kind of the run ("TipReg": 1 customers, 0 suppliers).
inline ReportNames& partyKindNames(ReportNames& n) { return n.value("TipReg", core::GLO.TIPREG); }

// The three observation lines ("Obs1", "Obs2", "Obs3").
inline ReportNames& observationNames(ReportNames& n) {
    using core::GLO;
    return n.text("Obs1", GLO.OBS1).text("Obs2", GLO.OBS2).text("Obs3", GLO.OBS3);
}

// The document the globals name, as the receivables and payables windows
// leave them.
inline ReportNames& documentGlobalNames(ReportNames& n) {
    using core::GLO;
    return n.text("Control", GLO.CONTROL)
        .text("TipoDocumento", GLO.TIPO)
        .value("Numero", GLO.NUMFAC)
        .value("Fecha", GLO.FECHA)
        .dec("MontoTotal", GLO.MONTO)
        .text("Codigo", GLO.CODIGO);
}

// The statement columns of StatementValues (formats.hpp): "Debitos",
// "Credito", "Saldo", the type under `typeName`, "NumDoc".
struct StatementValues;
ReportNames& statementNames(ReportNames& n, StatementValues& v, const char* typeName = "TipoTran");

// The general options window's dates, texts and numbers ("TipoFechadesde" ..
// "TipoNumerohasta"), for the reports that bind them without the whole
// report-script set.
inline ReportNames& optionValueNames(ReportNames& n) {
    const ReportScriptVariables& v = scriptVars();
    return n.value("TipoFechadesde", v.TipoFechaDesde)
        .value("TipoFechahasta", v.TipoFechaHasta)
        .text("TipoStringdesde", v.TipoStringDesde)
        .text("TipoStringhasta", v.TipoStringHasta)
        .value("TipoNumerodesde", v.TipoNumeroDesde)
        .value("TipoNumerohasta", v.TipoNumeroHasta);
}

// The period, GLO:FECHADESDE as "FechaDesde" and GLO:FECHAHASTA as `to`.
inline ReportNames& periodNames(ReportNames& n, const char* to) {
    return n.value("FechaDesde", core::GLO.FECHADESDE).value(to, core::GLO.FECHAHASTA);
}

// The row's warehouses, GLO:DEPENTRADA as "Depentrada" and GLO:DEPSALIDA as `out`.
inline ReportNames& warehouseNames(ReportNames& n, const char* out) {
    return n.text("Depentrada", core::GLO.DEPENTRADA).text(out, core::GLO.DEPSALIDA);
}

// The currency of the station ("SignoMoneda", "FactorCambio").
inline ReportNames& currencyNames(ReportNames& n) {
    return n.text("SignoMoneda", core::DCT.SIGNOMONEDA).dec("FactorCambio", core::DCT.FACTORCAMBIO);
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
