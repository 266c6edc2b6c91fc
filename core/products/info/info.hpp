#pragma once
// The product information windows and the classification and attribute
// windows of coremod. Every procedure runs on the caller's thread, takes its
// request from GlobalRequest and leaves its answer in GlobalResponse.
#include <functional>
#include <string>

#include "platform/rt/settings.hpp"

namespace clinora::core {

// Information window of the product in the INV: buffer. Sets GLO:CODPROE,
// GLO:FECHA1CONSULTA / GLO:FECHA2CONSULTA, GLO:FECPRODES / GLO:FECPROHAS
// (today - 30, today) and GRUPOPOS; "&Aceptar" writes back only what the
// window itself normalised.
void ConsultaInfoProducto();
// Components of the kit in the INV: buffer; leaves the kit's totals in
// GLO:COSTOACT, GLO:COSTOPRO, GLO:COSTOANT, GLO:P1..GLO:P3. Another module
// opens the same window under its own procedure name (its position).
void ConsultaInfoProPro();
void KitComponentsUnder(const std::string& procedure);
// Document lines of GLO:CODPROE between GLO:FECHA1CONSULTA and GLO:FECHA2CONSULTA.
void InfoConsultaMovProHisFechas();
// Monthly statistics of GLO:CODPROE for YEAR(GLO:FECPRODES); steps the year.
void InfoEstadisticaProducto();

// The information, movements and statistics windows as another module opens
// them: under its procedure name (position, sort) and title, for the product
// whose code `code` gives, over the dates `dates` says. `queries` adds the
// query module's arrow and Enter navigation and leaves every global as it
// was: "&Cerrar" instead of "&Aceptar", no dates set, the shown year kept
// by the window.
struct InfoVariant {
    std::string procedure{};
    std::string title{};
    std::function<std::string()> code{};
    enum class Dates { Typed, Period, All } dates = Dates::Typed;
    bool queries = false;
    void (*components)() = nullptr;  // the sheet's kit window; none: ConsultaInfoProPro
};
void ProductSheet(const InfoVariant& v);
void ProductMovements(const InfoVariant& v);
void ProductStatistics(const InfoVariant& v);

// Classification: browses that maintain a level or pick from it (request 4:
// the chosen record stays in DEP:, GRU: or LIN:), and their forms.
void SelDepartUpd();
void GruposUpd_Brw();
void LineasUpd_Brw();
void ArbolCategorias_FRM2();
void GruposUpd_FRM();
void LineasUpd_FRM();
// The same forms, and the maintaining lists ("Nivel 1" to "Nivel 3", by
// name with "&Buscar:"), under a module's own procedure names; `level` 1
// departments, 2 groups, 3 lines.
void classificationForm(int level, const char* procedure);
void classificationList(int level, const char* procedure, void (*form)(), rt::Settings* sortSettings);

// Value tables of the attributes.
void TablasAtributos();
void SelectTabHeader();
void UpdateTabHeader();
void UpdateTabDetalle();

// Attribute searches: the chosen product's code, or "" when the user left.
std::string AsiSearch();
std::string AsiSearch_inv();
std::string AllAtrSearch();
std::string AdvSearch();
std::string AdvSearch_inv();

}  // namespace clinora::core
