/*
 * Hands the standard transaction types to the caller one at a time through the TIP record buffer.
 * For each table row eachStandardTransactionType fills the buffer and calls `add`, which does the
 * storing or writing. The choice of names decides both the wording and which rows take part.
 */
#include "core/shared/transaction_types.hpp"

#include "core/dictionary/files/tiptran.hpp"

namespace clinora::core {

namespace {

struct StandardType {
    const char* code;
    const char* name;
    int kind;
    // Null means that the scripts use `name` too, so a row with three values needs nothing more.
    const char* scriptName = nullptr;  // the report scripts' name, when it differs
    bool inScripts = true;
};

// The rows are handed out in this order. A row left out of the scripts has to write nullptr before
// its false, because the values are matched by position.
constexpr StandardType kTypes[] = {
    {"CAR", "Cargos al Inventario", 1},
    {"DES", "Descargos del Inventario", 1},
    {"AJU", "Ajustes al Inventario", 1},
    {"TRA", "Traslados o traspasos del Inventario", 1, "Traslados del Inventario"},
    {"PRE", "Presupuestos a Clientes", 1},
    {"FAC", "Facturas Compra - Venta", 1},
    {"N/E", "Notas de Entrega Compra - Venta", 1},
    {"DEVxFAC", "Devolución Facturas Compra - Venta", 2},
    {"DEVxN/E", "Devolución Nota Entrega o remisión Compra - Venta", 2, "Devolución Notas de Entrega Compra - Venta"},
    {"PEDxCLI", "Pedidos de Clientes", 1},
    {"FACxESP", "Facturas en Espera sin reserva", 1},
    {"FACxRES", "Facturas en Espera con reserva", 1},
    {"N/CxP/A", "Nota de Crédito por Pago Anticipado", 1},
    {"P/AxFAC", "Pago Factura con Anticipo", 2},
    {"PAGxFAC", "Pago o Abono Factura", 2},
    {"N/CxGIRO", "Nota de Crédito por Giro", 2, "Nota de Crédito a Giro"},
    {"PAGxGIRO", "Pago Giro", 2},
    {"N/D", "Nota de Débito", 1},
    {"GIRO", "Giro", 1},
    {"N/CxFAC", "Nota de Crédito a Factura", 2},
    {"PAGxN/D", "Pago Nota de Débito", 2},
    {"N/CxN/D", "Nota de Crédito a Nota de Débito", 2},
    {"P/AxN/D", "Pago Nota de Débito con Anticipo", 2},
    {"P/AxGIRO", "Pago Giro con Anticipo", 2},
    {"N/DxP/A", "Nota de Débito por Pago Anticipado", 1},
    {"PED", "Pedidos(Ordene de Compra) a Proveedores", 1},
    {"N/C", "Notas de Crédito", 1},
    {"N/DxFAC", "Nota de Débito a Factura", 2},
    {"PAGxN/C", "Pago a Nota de Crédito", 2},
    {"N/DxN/C", "Nota de Débito a Nota de Crédito", 2},
    {"N/DxGIRO", "Nota de Débito a Giro", 2},
    {"N/CxIMP", "Nota de Crédito retención impuesto", 2},
    {"N/DxIMP", "Nota de Débito retención impuesto", 2},
    {"SOL", "Solicitud de precios a proveedor", 1},
    {"N/CxRETIMP", "Nota de Crédito ret. sobre impuesto", 2, nullptr, false},
    {"N/DxRETIMP", "Nota de Débito ret. sobre impuesto", 2, nullptr, false},
};

}  // namespace

void eachStandardTransactionType(TypeNames names, const std::function<void()>& add) {
    const bool scripts = names == TypeNames::ReportScripts;
    for (const StandardType& t : kTypes) {
        if (scripts && !t.inScripts) continue;
        // The buffer is refilled on each turn, so `add` must use the record before it returns;
        // clearing keeps the last row's values out of fields not set below.
        TIP.clear();
        TIP.TIPTRAN = t.code;
        // "TRA" becomes "Traslados del Inventario" for the scripts and keeps its longer name
        // otherwise.
        TIP.NOMBRE = scripts && t.scriptName ? t.scriptName : t.name;
        TIP.TIPDOC = t.kind;
        // Returns nothing, so a failure does not stop the loop; a caller that cares must note it
        // inside `add`.
        add();
    }
}

}  // namespace clinora::core
