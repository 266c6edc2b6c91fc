// The product windows of the query module are those of the product
// information, under the module's own names and with its key navigation.
#include "core/dictionary/globals.hpp"
#include "core/products/info/info.hpp"
#include "platform/ui/events.hpp"
#include "queries/module.hpp"
#include "queries/queries.hpp"

namespace clinora::queries {

namespace {

using Dates = core::InfoVariant::Dates;

std::string productCode() { return core::GLO.CODPRO.str(); }

void movements(const char* procedure, Dates dates) {
    core::ProductMovements({procedure, "Movimiento histórico producto o servicio", productCode, dates, true});
}

}  // namespace

void ConsultaProducto() {
    core::ProductSheet({"ConsultaProducto", "Producto", {}, Dates::Typed, true, ConsultaProPro});
}

void ConsultaProPro() { core::KitComponentsUnder("ConsultaProPro"); }

void EstadisticaProducto() {
    core::ProductStatistics({"EstadisticaProducto", "Productos o servicios", productCode, Dates::Typed, true});
}

void ConsultaMovProHis() { movements("ConsultaMovProHis", Dates::Period); }
void ConsultaMovProHisTodos() { movements("ConsultaMovProHisTodos", Dates::All); }
void ConsultaMovProHisFechas() { movements("ConsultaMovProHisFechas", Dates::Typed); }

void ESTADISTICAS_NEW() {
    lookmod().errors().ThrowMessage(27, "Estadisticas_New");
    ui::GlobalResponse = ui::RequestCancelled;
}

}  // namespace clinora::queries
