// The pick lists of report formulas: what they offer, what a pick answers
// and leaves behind, and how leaving tells the formula.
#include <gtest/gtest.h>

#include "core/dictionary/files/inventml.hpp"
#include "platform/rt/expr.hpp"
#include "reports/script/pick_lists.hpp"
#include "reports/script/script_functions.hpp"
#include "reports/tests/script_windows_fixture.hpp"

namespace clinora::reports {
namespace {

using namespace testing;
using core::ALM;
using core::PRO;
using core::TIP;
using core::VEN;

class ScriptPickLists : public ScriptStation {
protected:
    void SetUp() override {
        ScriptStation::SetUp();
        const std::string longName(50, 'n');
        for (auto [tipreg, code, name] : {std::tuple{1, "C1", "Zeta Ana"},
                                          {1, "C2", "alfa Bravo"},
                                          {1, "..........", "Reservado"},
                                          {0, "P1", "Alfa Proveedor"},
                                          {0, "PROVEEDOR-CODIGO-LARGO-25", "Otro"}})
            put(core::PROCLIML, [&] {
                PRO.TIPREG = tipreg;
                PRO.CODIGO = code;
                PRO.NOMBRE = name;
                PRO.DIRECC1 = std::string(60, 'd');
                PRO.RIF = "J-1";
            });
        for (auto code : {"01", "03", "ZZ9"})
            put(core::ALMACEN, [&] {
                ALM.CODIGO = code;
                ALM.NOMBRE = std::string("Depósito ") + code;
            });
        for (auto code : {"V1", "V2"})
            put(core::VENDEDORES, [&] {
                VEN.CODVEN = code;
                VEN.NOMBRE = std::string("Vendedor ") + code;
            });
    }
};

TEST_F(ScriptPickLists, SuppliersArePickedIntoTheSupplierVariables) {
    GLO.TIPREG = 0;
    ScriptDriver d;
    d.inspect([](const Screen& s) {
         EXPECT_EQ(column(s, "?List", 0), (Strings{"P1", "PROVEEDOR-CODIGO-LARGO-25"}));
         EXPECT_EQ(s.focusName(), "?List");
         EXPECT_FALSE(s.shown("?SelectMode"));
     })
        .choose("?List", 2)
        .accept("?Select");
    EXPECT_EQ(runScript(d, SelecCli), "PROVEEDOR-CODIGO-LARGO-25");
    EXPECT_EQ(scriptVars().CodProveedor, "PROVEEDOR-CODIG");
    EXPECT_EQ(scriptVars().Direccion1, std::string(40, 'd'));
    EXPECT_EQ(scriptVars().RIF, "J-1");
    EXPECT_EQ(scriptVars().Cancelo, "No");
    EXPECT_EQ(GLO.SELINFO.str().substr(0, 1), "C");
}

TEST_F(ScriptPickLists, CustomersAreSearchedByNameAndTheReservedOneIsNeverListed) {
    GLO.TIPREG = 1;
    ScriptDriver d;
    d.inspect([](const Screen& s) {
         EXPECT_EQ(column(s, "?List", 0), (Strings{"C1", "C2"}));
     })
        .accept("?Buscar")
        .type("?GLO:CAMPOINFO", "ALF")
        .press(ui::key::ENTER)
        .inspect([](const Screen& s) {
            EXPECT_EQ(column(s, "?List", 1), (Strings{"alfa Bravo"}));
            EXPECT_FALSE(s.shown("?GLO:CAMPOINFO"));
        })
        .accept("?Close");
    EXPECT_EQ(runScript(d, SelecCli), "");
    EXPECT_EQ(scriptVars().Cancelo, "Si");
    EXPECT_EQ(GLO.CAMPOINFO.str(), "ALF*");
    EXPECT_EQ(scriptVars().CodProveedor, "");
}

TEST_F(ScriptPickLists, WarehousesSetTheWarehouseChoice) {
    struct Case {
        int row;
        const char* result;
        int choice;
    } cases[] = {{2, "03", 4}, {3, "ZZ", 1}};
    for (const auto& c : cases) {
        ScriptDriver d;
        d.choose("?List", c.row).accept("?Select");
        EXPECT_EQ(runScript(d, SelDeposito), c.result);
        EXPECT_EQ(GLO.SELECCIONDEPOSITO, c.choice);
    }
    // Esc: every warehouse, nothing picked, not cancelled.
    ScriptDriver d;
    d.press(ui::key::ESC);
    EXPECT_EQ(runScript(d, SelDeposito), "");
    EXPECT_EQ(GLO.SELECCIONDEPOSITO, 1);
    EXPECT_EQ(scriptVars().Cancelo, "No");
}

TEST_F(ScriptPickLists, SalespersonRangeCoversEveryoneUntilOneIsPicked) {
    ScriptDriver d;
    d.press(ui::key::ESC);
    EXPECT_EQ(runScript(d, SelecVEN), "");
    EXPECT_EQ(GLO.CODVENDES.str(), "");
    EXPECT_EQ(GLO.CODVENHAS.str(), "ZZZZZZZZZZZ");
    ScriptDriver d2;
    d2.choose("?List", 2).accept("?Select");
    EXPECT_EQ(runScript(d2, SelecVEN), "V2");
    EXPECT_EQ(GLO.CODVENDES.str(), "V2");
    EXPECT_EQ(GLO.CODVENHAS.str(), "V2");
}

TEST_F(ScriptPickLists, AnEmptyTypeTableGetsTheStandardTypes) {
    ScriptDriver d;
    d.inspect([](const Screen& s) {
         auto codes = column(s, "?List", 0);
         ASSERT_FALSE(codes.empty());
         EXPECT_EQ(codes.front(), "AJU");  // originating types by code
     })
        .chooseTab("?Tab:2")
        .inspect([](const Screen& s) {
            // The applied types as they were written, not by code.
            const std::vector<std::string> written = {
                "DEVxFAC", "DEVxN/E",  "P/AxFAC", "PAGxFAC", "N/CxGIRO", "PAGxGIRO", "N/CxFAC", "PAGxN/D", "N/CxN/D",
                "P/AxN/D", "P/AxGIRO", "N/DxFAC", "PAGxN/C", "N/DxN/C",  "N/DxGIRO", "N/CxIMP", "N/DxIMP"};
            const auto codes = column(s, "?List", 0);
            ASSERT_GE(codes.size(), 5u);
            EXPECT_EQ(codes, std::vector<std::string>(written.begin(), written.begin() + long(codes.size())));
        })
        .choose("?List", 3)
        .accept("?Select");
    std::string picked = runScript(d, SelecTIPTRAN);
    EXPECT_EQ(count(core::TIPTRAN), 34);
    EXPECT_EQ(count(core::TIPTRAN, [] { return TIP.TIPDOC == 1; }), 17);
    // The picker's own names for three types.
    EXPECT_EQ(count(core::TIPTRAN,
                    [] {
                        const std::string name(rt::clip(TIP.NOMBRE.get()));
                        return name == "Traslados del Inventario" || name == "Nota de Crédito a Giro" ||
                               name == "Devolución Notas de Entrega Compra - Venta";
                    }),
              3);
    EXPECT_EQ(picked, "P/AxFAC");
}

TEST_F(ScriptPickLists, ATypeTableWithRecordsIsLeftAlone) {
    put(core::TIPTRAN, [] {
        TIP.TIPTRAN = "FAC";
        TIP.NOMBRE = "Facturas";
        TIP.TIPDOC = 1;
    });
    ScriptDriver d;
    d.chooseTab("?Tab:2")
        .inspect([](const Screen& s) { EXPECT_TRUE(s.control("?List").rows.empty()); })
        .accept("?Select");
    EXPECT_EQ(runScript(d, SelecTIPTRAN), "");
    EXPECT_EQ(count(core::TIPTRAN), 1);
}

TEST_F(ScriptPickLists, FormulasCallThemByName) {
    GLO.TIPREG = 0;
    rt::Bindings b;
    bindReportScriptFunctions(b);
    bindReportScriptVariables(b);
    ScriptDriver d;
    d.choose("?List", 1).accept("?Select");
    EXPECT_EQ(rt::evaluate("SeleccProveedore() & '/' & Cancelo & '/' & CodProveedor", b).value.toString(), "P1/No/P1");
    if (!d.ok()) {
        ADD_FAILURE() << d.account();
    }
}

TEST_F(ScriptPickLists, TheServicesListOffersServicesOnly) {
    for (auto [code, kind] : {std::pair{"S01", 1}, std::pair{"P01", 0}, std::pair{"S02", 1}})
        put(core::INVENTML, [&] {
            core::INV.CODPRO = code;
            core::INV.DESCRIP1 = std::string("Artículo ") + code;
            core::INV.TIPINV = kind;
        });
    ScriptDriver d;
    d.inspect([](const Screen& s) {
         EXPECT_EQ(column(s, "?List", 0), (Strings{"S01", "S02"}));
     })
        .choose("?List", 2)
        .accept("?Select");
    EXPECT_EQ(runScript(d, SelecServ), "S02");
}

}  // namespace
}  // namespace clinora::reports
