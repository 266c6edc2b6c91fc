// The specialists' form: the salesperson and supplier it makes, the
// speciality it insists on and the commission it refuses.
#include <gtest/gtest.h>

#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/files/vendedores.hpp"
#include "core/dictionary/medical/serespecialidad.hpp"
#include "core/dictionary/medical/servidores.hpp"
#include "core/tests/party_forms_fixture.hpp"
#include "stock/products/products.hpp"

namespace clinora::stock {
namespace {

using namespace core;
using namespace core::testing;

class Specialists : public WindowStation {
protected:
    void SetUp() override {
        WindowStation::SetUp();
        put(SERESPECIALIDAD, [] { SESP.ESPECIALIDAD_ME = "PEDIATRIA"; });
    }
    static void add(ScriptDriver& d, const std::string& code, const std::string& name) {
        d.accept("?Insert").type("?SVD:CODSER", code).type("?SVD:NOMBRE", name).type("?SVD:ESPECIALIDAD_ME", "PEDIATRIA").accept("?OK");
    }
};

TEST_F(Specialists, ANewSpecialistBringsItsSalespersonAndSupplierOnce) {
    put(PROCLIML, [] {
        PRO.TIPREG = 0;
        PRO.CODIGO = "456";
        PRO.NOMBRE = "Droguería";
    });
    ScriptDriver d;
    add(d, "123", "Ana");
    add(d, "456", "Luis");
    d.accept("?Close");
    ASSERT_TRUE(run(d, Servidores_Medicos_Brw));
    EXPECT_EQ(count(SERVIDORES), 2);
    ASSERT_TRUE(fetch(VENDEDORES, VEN.KEYVEN01, [] { VEN.CODVEN = "123"; }));
    EXPECT_EQ(VEN.NOMBRE.get(), "Ana");
    ASSERT_TRUE(fetch(PROCLIML, PRO.KEYPRO01, [] { PRO.CODIGO = "123"; }));
    EXPECT_EQ(PRO.RIF.get(), "123");
    EXPECT_EQ(PRO.TIPOPRO.get(), "Nacional");
    ASSERT_TRUE(fetch(PROCLIML, PRO.KEYPRO01, [] { PRO.CODIGO = "456"; }));
    EXPECT_EQ(PRO.NOMBRE.get(), "Droguería");  // the supplier that was there stays
    EXPECT_EQ(count(PROCLIML), 2);

    // A code in use is refused, and brings no partners of its own.
    ScriptDriver again;
    add(again, "123", "Otra");
    again.answer(rt::BUTTON_OK).accept("?Cancel").accept("?Close");
    run(again, Servidores_Medicos_Brw);
    EXPECT_EQ(count(VENDEDORES), 2);
    EXPECT_EQ(count(SERVIDORES), 2);
}

TEST_F(Specialists, AnUnknownSpecialityMustBePickedAndBothCommissionsAreRefused) {
    ScriptDriver d;
    d.accept("?Insert")
        .type("?SVD:CODSER", "1")
        .type("?SVD:NOMBRE", "Ana")
        .type("?SVD:ESPECIALIDAD_ME", "NADA")
        .accept("?SVD:ESPECIALIDAD_ME")
        .expectWindow("SelectSEREspecialidad")
        .accept("?Close")  // left without a choice
        .type("?SVD:PORCOMISION", "10")
        .type("?SVD:MONTOCOMISION", "5")
        .accept("?OK")
        .answer(rt::BUTTON_OK)
        .inspect([](const Screen& s) { EXPECT_EQ(s.control("?SVD:PORCOMISION").value, "0.00"); })
        .accept("?Cancel")
        .accept("?Close");
    ASSERT_TRUE(run(d, Servidores_Medicos_Brw));
    ASSERT_FALSE(d.messages().empty());
    EXPECT_EQ(d.messages().back().text, "Solo debe indicar la comisión en monto o porcentaje.");
    EXPECT_EQ(count(SERVIDORES), 0);
}

}  // namespace
}  // namespace clinora::stock
