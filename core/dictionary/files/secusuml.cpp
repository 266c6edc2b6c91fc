#include "core/dictionary/files/secusuml.hpp"

namespace clinora::core {

namespace {
using Action = data::RelationAction;

// The rights and switches a new user starts with.
constexpr const char* kGrantedToNewUser[] = {
    "ACTCLIENTE", "CREACLIENTE",  "VERESTA",        "VERPRODUCTO",    "REIMPRIMEULT",    "ACTVENDEDOR", "ACTDEPOSITO",
    "ACTPRECIO",  "ACTDESCTOPAR", "ACTAMPLIAR",     "ACTEXISTENCIAS", "ACTDESCTOGLOBAL", "ACTCREDITO",  "ACTDIASVENC",
    "ACTOBSERV",  "ACTESPERA",    "ACTPRECIOSER",   "ACTFACEXI",      "ACTFACCXC",       "ACTNDCXC",    "ACTNCCXC",
    "ACTADECXC",  "ACTPAGCXC",    "ACTGIRCXC",      "ACTIMPCXC",      "ACTFACCXP",       "ACTNDCXP",    "ACTNCCXP",
    "ACTADECXP",  "ACTPAGCXP",    "ACTGIRCXP",      "ACTIMPCXP",      "ACTNEWPROD",      "ACTIMPFAC",   "PRECIONE",
    "GIRFAC",     "ACCTWIND",     "ACTDEPOSITOCOM", "TIPODECITA"};

// Rights added to the file after its first release: the value stored
// records take when their file is upgraded.
void newRights(Declaration& d) {
    d.newDefault("ACTDEPOSITOCOM", "1")
        .newDefault("ACCCONTAB", "0")
        .newDefault("ACCBANCOS", "1")
        .newDefault("ACCPROVEEDORES", "1")
        .newDefault("ACCCLIENTES", "1")
        .newDefault("ACCPRODUCTOS", "1");
}
}  // namespace

CLINORA_DECLARE(SECUSUML, SEC, "SecUsuML", 108) {
    d.name(DCT.SECUSUML)
        .relation("SECUSUDNOTIFY", "SECD:KEYSECD01", Action::None, Action::Cascade, {{"SEC:CODUSER", "SECD:CODUSER"}})
        .inList("PVPCARGACLIRAP", "Precio por defecto cliente carga rapida", "]0[]1[]2[]3[",
                "'Libre','Precio 1','Precio 2','Precio 3'")
        .inList("ACCIONPRESUPUESTO",
                "Accion al facturar Presupuesto o cotización (0, Preguntar, 1 Eliminar, 2, Retener)", "]0[]1[]2[",
                "'Preguntar','Eliminar (consumir) siempre','Retener siempre'")
        .inRange("ZOMMRPTDEFAULT", "Zoom por defecto en los reportes", "1", "400")
        .inList("PUBLICOPRIV", "Detalle (Basico, Intermedio, Especialista)", "]Basico[]Intermedio[]Especialista[",
                "'Basico','Intermedio','Especialista'")
        .inList("VERHISTORIAS", "Ver historias (0 Todas, 1 especialidad)", "]0[]1[", "'Todas','Especialidad'")
        .inList("TIPODECITA", "Tipo de cita 1 citas1, 2 citas 2", "]1[]2[", "'Citas 1','Citas 2'");
    for (const char* field : kGrantedToNewUser) d.initial(field, "1");
    d.initial("PUBLICOPRIV", "Basico");
    newRights(d);
}

// A second position in the users file; no relation, rules or initial values.
CLINORA_DECLARE_ALIAS(ASECUSUML, ASEC, "ASecUsuML", 108, SECUSUML) { newRights(d); }

}  // namespace clinora::core
