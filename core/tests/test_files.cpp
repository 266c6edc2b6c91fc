/*
 * Gives the tests a parent and a child record file, both kept in the folder that testFolder()
 * holds. The names come from lambdas, so the folder must be set before a name is asked for; until
 * then it is empty.
 */
#include "core/tests/test_files.hpp"

namespace clinora::core {

std::string& testFolder() {
    // Built on the first call, so it is ready even when static initialization elsewhere asks for
    // it.
    static std::string folder;
    return folder;
}

using Action = data::RelationAction;

// Both actions cascade to the children through CODIGO, while ZONA is checked against the same
// child file through its other key.
CLINORA_DECLARE(PRUEBAPADRE, PAD, "PruebaPadre", 2) {
    d.nameFrom([] { return testFolder().empty() ? std::string() : testFolder() + "\\PADRE.TPS"; })
        .relation("PRUEBAHIJO", "HIJ:KEYHIJ01", Action::Cascade, Action::Cascade, {{"PAD:CODIGO", "HIJ:CODIGO"}})
        .inList("TIPO", "Tipo", "]0[]1[]2[", "'Tarjeta','Cheque','Deposito'")
        .inRange("DIAS", "Días de Vencimiento", "0", "365")
        .inFile("ZONA", "Zona", "PRUEBAHIJO", "HIJ:KEYHIJ02", "HIJ:ZONA", "Zonas")
        .initial("DIAS", "30")
        .newDefault("DIAS", "15")
        .newDefault("TIPO", "AUTONUMBER")
        .primer([](data::Record& r) { r.setText(r.def().fieldNumber("NOTA"), "nueva"); });
}

CLINORA_DECLARE(PRUEBAHIJO, HIJ, "PruebaHijo", 1) {
    d.nameFrom([] { return testFolder().empty() ? std::string() : testFolder() + "\\HIJO.TPS"; })
        .related("PRUEBAPADRE")
        .relation("NOSUCHFILE", "NSF:KEYNSF01", Action::None, Action::Cascade, {{"HIJ:CODIGO", "NSF:CODIGO"}});
}

}  // namespace clinora::core
