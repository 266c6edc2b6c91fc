/*
 * Builds a station on top of DataStation where the product, department, warehouse, replacement and
 * equivalence files are open and the globals hold fixed values before each test body runs. Rows go
 * straight through each file's record buffer, bypassing the windows, so a test starts from exactly
 * what it wrote. The buffers and globals are shared, so every add and every file walk overwrites
 * the current record. The readers at the end turn a list or a relation file into strings to
 * compare.
 */
#pragma once
// A loaded station with products, departments and warehouses written straight into their files,
// and the globals of the product windows set to a known state.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "core/dictionary/files/almacen.hpp"
#include "core/dictionary/files/departml.hpp"
#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/files/prodequivalencias.hpp"
#include "core/dictionary/files/prodreemplazos.hpp"
#include "core/dictionary/files/secusuml.hpp"
#include "core/dictionary/globals.hpp"
#include "core/tests/params_fixture.hpp"
#include "core/tests/users_fixture.hpp"
#include "platform/ui/testing/script_driver.hpp"

namespace clinora::core::testing {

using Values = std::initializer_list<std::pair<const char*, std::string>>;

class ProductStation : public DataStation {
protected:
    void SetUp() override {
        DataStation::SetUp();
        ASSERT_EQ(seedParameters(), 0);
        for (const FileHandle* h : {&INVENTML, &DEPARTML, &ALMACEN, &PRODREEMPLAZOS, &PRODEQUIVALENCIAS}) {
            ASSERT_EQ(h->access().Open(), data::Level::Benign);
        }
        // Tests that need another value overwrite it after this SetUp, as with RAP_VENTAS.
        GLO.ESTADISENINFOPROD = 1;
        GLO.TITPRECIO1 = "Precio 1";
        GLO.TITPRECIO2 = "Precio 2";
        GLO.TITPRECIO3 = "Precio 3";
        GLO.IDIMPUESTO = "IVA";
        DCT.RECONVERSION = 0;
        DCT.RAP_VENTAS = 0;
        DCT.RAP_COMPRAS = 0;
        DCT.ESTACION = "CAJA1";
        SEC.VERCOSTOINFOVENT = 0;
        PAR.MASKDECCANT = "@n-12.2";
        add(DEPARTML, {{"CODIGO", "D1"}, {"NOMBRE", "Farmacia"}});
    }
    void TearDown() override {
        for (const FileHandle* h : {&INVENTML, &DEPARTML, &ALMACEN, &PRODREEMPLAZOS, &PRODEQUIVALENCIAS})
            h->access().Close();
        DataStation::TearDown();
    }
    // A failed ASSERT leaves only this helper, so the calling test carries on.
    static void add(const FileHandle& h, Values values) {
        h.buffer().clear();
        for (const auto& [field, value] : values) h.buffer().setText(field, value);
        ASSERT_EQ(h.file().add(), 0) << h.decl().label;
    }
    static void product(const std::string& code, const std::string& name, Values more = {}) {
        INVENTML.buffer().clear();
        INV.CODPRO = code;
        INV.DESCRIP1 = name;
        INV.CODIGO = "D1";
        // Applied after the defaults, so a CODIGO passed in more replaces department D1.
        for (const auto& [field, value] : more) INVENTML.buffer().setText(field, value);
        ASSERT_EQ(INVENTML.file().add(), 0) << code;
    }
    // Rows of a list as shown, one column.
    static std::vector<std::string> column(const ui::testing::Screen& s, int col = 0, const char* list = "?List") {
        std::vector<std::string> v;
        // An out-of-range column throws instead of returning an empty cell.
        for (const auto& row : s.control(list).rows) v.push_back(row.at(std::size_t(col)));
        return v;
    }
    // The stored pairs of a relation file as "A>B".
    static std::vector<std::string> pairs(const FileHandle& h, const char* other) {
        // Pairs come back in the order the walk meets them, so comparisons depend on order.
        std::vector<std::string> v;
        data::RecordFile& f = h.file();
        f.set();
        while (f.next() == 0) v.push_back(h.buffer().text("CODPRO") + ">" + h.buffer().text(other));
        return v;
    }
};

}  // namespace clinora::core::testing
