#pragma once
// A station for the product master's windows: the department "ME"
// (Medicinas), the group "G", the parameters record, and products filed
// under them.
#include <initializer_list>
#include <utility>

#include "core/dictionary/files/almacen.hpp"
#include "core/dictionary/files/departml.hpp"
#include "core/dictionary/files/grupos.hpp"
#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/tests/party_forms_fixture.hpp"

namespace clinora::stock::testing {

struct MasterProduct {
    const char* code;
    const char* name;
    int tipinv = 0;  // 1 a service
    const char* reference = "";
};

class ProductMasterStation : public core::testing::WindowStation {
protected:
    void SetUp() override {
        WindowStation::SetUp();
        put(core::DEPARTML, [] {
            core::DEP.CODIGO = "ME";
            core::DEP.NOMBRE = "Medicinas";
        });
        put(core::GRUPOS, [] { core::GRU.GRUPOINV = "G"; });
        put(core::PARAMEML, [] { core::PAR.CONTROL = 1; });
    }
    // Warehouses "01" and "02"; "03" to "05" are not on file.
    static void putWarehouses() {
        for (auto [code, name] : {std::pair{"01", "Mostrador"}, {"02", "Depósito"}})
            put(core::ALMACEN, [&] {
                core::ALM.CODIGO = code;
                core::ALM.NOMBRE = name;
            });
    }
    static void putProducts(std::initializer_list<MasterProduct> products) {
        for (const MasterProduct& p : products)
            put(core::INVENTML, [&] {
                core::INV.CODPRO = p.code;
                core::INV.CODIGO = "ME";
                core::INV.GRUPOINV = "G";
                core::INV.DESCRIP1 = p.name;
                core::INV.TIPINV = p.tipinv;
                core::INV.CODREF = p.reference;
            });
    }
};

}  // namespace clinora::stock::testing
