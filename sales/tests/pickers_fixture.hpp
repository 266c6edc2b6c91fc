/*
 * Sets the ground for tests of the sales line's windows: the option globals get fixed values, and
 * two helpers put rows into the files by field name. A derived test class calls this SetUp first,
 * then adds its own rows and runs a window, which reads the same globals and files.
 */
#pragma once
// A station for the side windows of a sales line: records written straight
// into their files, the globals the windows read at known values.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

#include "core/dictionary/files/departml.hpp"
#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/files/secusuml.hpp"
#include "core/tests/party_forms_fixture.hpp"
#include "sales/pickers/pickers.hpp"

namespace clinora::sales::testing {

using namespace core;
using namespace core::testing;
using Fields = std::initializer_list<std::pair<const char*, std::string>>;

class SalesLineStation : public WindowStation {
protected:
    void SetUp() override {
        WindowStation::SetUp();
        GLO.TITPRECIO1 = "Detal";
        GLO.TITPRECIO2 = "Mayor";
        GLO.TITPRECIO3 = "Especial";
        GLO.IDIMPUESTO = "IVA";
        GLO.ESTADISENINFOPROD = 0;
        GLO.MOVIMIENTO = 1;
        GLO.BUSCACODREF = 1;
        GLO.CAMPOINFO = "";
        DCT.RAP_VENTAS = 0;
        DCT.RECONVERSION = 0;
        DCT.VERPRECIOSCONIVA = 0;
        SEC.VERCOSTOINFOVENT = 0;
        PAR.MASKDECCANT = "@n-12.2";
        SGLO.CODSER = "";
        SGLO.CODVENDEDOR = "";
    }
    static void record(const FileHandle& f, Fields values) {
        put(f, [&] {
            for (const auto& [field, value] : values) f.buffer().setText(field, value);
        });
    }
    // The three fixed fields come first and more is applied after them, so an entry naming one of
    // them replaces it; prices, tax and stock are left to the caller.
    static void product(const std::string& code, const std::string& name, Fields more = {}) {
        put(INVENTML, [&] {
            INV.CODPRO = code;
            INV.DESCRIP1 = name;
            INV.CODIGO = "D1";
            for (const auto& [field, value] : more) INVENTML.buffer().setText(field, value);
        });
    }
};

}  // namespace clinora::sales::testing
