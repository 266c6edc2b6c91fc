#include "core/forms/parties/starting_records.hpp"

#include <string>

#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/files/vendedores.hpp"
#include "core/dictionary/files/zonas.hpp"
#include "core/forms/parties/party_form.hpp"

namespace clinora::core::parties {

void seedStartingParties(bool zone) {
    PAR.clear();
    PAR.CONTROL = 1;
    if (PARAMEML.file().get(PAR.KEYPAR01) != 0) PAR.clear();
    data::RecordFile& parties = PROCLIML.file();
    const bool empty = parties.records() == 0;
    auto add = [&parties](const std::string& code, const std::string& name) {
        PRO.clear();
        PRO.TIPREG = 1;
        PRO.CODIGO = code;
        PRO.NOMBRE = name;
        PRO.PRECIO = 0;
        PRO.CODVEN = "01";
        PRO.TIPOCLI = "Contribuyente";
        (void)parties.add();  // a unique key refuses a second one: that is the answer
    };
    PRO.clear();
    PRO.TIPREG = 1;
    PRO.CODIGO = kReservedCode;
    if (empty || parties.get(PRO.KEYPRO01) != 0) add(kReservedCode, PAR.NOMBRE.get());
    if (empty) add("00", "?Eventual");
    if (zone && ZONAS.file().records() == 0) {
        ZON.clear();
        ZON.CODZON = "00";
        ZON.NOMBRE = "UNICA";
        (void)ZONAS.file().add();  // not there, the next start seeds it again
    }
    PRO.clear();
}

void seedStartingSalesperson() {
    if (VENDEDORES.file().records() != 0) return;
    VEN.clear();
    VEN.CODVEN = "01";
    VEN.NOMBRE = "Ventas Directas";
    (void)VENDEDORES.file().add();  // not there, the next start seeds it again
}

void seedListZone() {
    if (ZONAS.file().records() != 0) return;
    ZON.clear();
    ZON.CODZON = "01";
    ZON.NOMBRE = "Unica";
    (void)ZONAS.file().add();  // not there, the next start seeds it again
}

void addSupplierOnce(const SupplierEntry& e) {
    core::PROCLIML_Buffer& pro = core::PRO;
    pro.clear();
    pro.TIPREG = 0;
    pro.CODIGO = e.code;
    if (core::PROCLIML.file().get(pro.KEYPRO01) == 0) return;
    pro.clear();
    pro.TIPREG = 0;
    pro.CODIGO = e.code;
    pro.NOMBRE = e.name;
    pro.DIRECC1 = e.address1;
    pro.DIRECC2 = e.address2;
    pro.NUMTEL = e.phone;
    pro.RIF = e.rif;
    pro.TIPOPRO = "Nacional";
    pro.TIPOPROVEEDOR = 0;
    pro.NOMBREEGEO1 = e.region;
    pro.NOMBREEGEO2 = e.region;
    pro.NOMBREEGEO3 = e.region;
    (void)core::PROCLIML.file().add();  // a failed add leaves the caller's entry to be saved all the same
}

}  // namespace clinora::core::parties
