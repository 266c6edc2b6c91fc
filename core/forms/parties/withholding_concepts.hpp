#pragma once
// The standard withholding concepts. The picker seeds an empty file with the
// names as they are written here, without accents; the first start's seed
// writes four of them with their accents. Both are the system's own texts.
namespace clinora::core {

struct WithholdingConcept {
    const char* code;
    const char* name;
    const char* accented = nullptr;  // the first start's spelling, where it differs

    const char* firstStartName() const { return accented ? accented : name; }
};

inline constexpr WithholdingConcept kWithholdingConcepts[] = {
    {"1", "Unico"},
    {"1B", "Honorarios profesionales"},
    {"2A", "Comisiones mercantiles, venta inmuebles"},
    {"2B", "Otras distintas a remuneraciones acesorias"},
    {"3C", "Pagados por personas juridicas a otras"},
    {"91", "Juegos y apuestas"},
    {"92", "Premios de loterias hipodromos,otros"},
    {"10", "Premios pagados a propietarios de animales"},
    {"11", "Pagos a empresas contratistas"},
    {"12", "Alquiler de bienes inmuebles"},
    {"13", "Arrendamientos de bienes inmuebles"},
    {"14A", "Tarjetas de credito consumo", "Tarjetas de crédito consumo"},
    {"14B", "Consumo de gasolina en estaciones Serv."},
    {"15", "Gastos de transporte por fletes"},
    {"16", "Pago corredores y agentes de seguro"},
    {"17", "Pago reparaciones,atencion hosp."},
    {"18", "Adquisicion de fondos de comercio", "Adquisición de fondos de comercio"},
    {"19A", "Serv. de publicidad y propagandas"},
    {"19B", "Serv. pub. y propag. Emisoras radio"},
    {"20", "Enajenacion de acciones bolsa", "Enajenación de acciones bolsa"},
    {"21", "Enajenacion de acciones comercio", "Enajenación de acciones comercio"},
};

}  // namespace clinora::core
