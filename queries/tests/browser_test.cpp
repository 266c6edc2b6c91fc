// The product browser and the documents by additional customer field.
#include <gtest/gtest.h>

#include "core/dictionary/files/clientesampliada.hpp"
#include "core/dictionary/files/departml.hpp"
#include "queries/tests/fixture.hpp"

namespace clinora::queries::testing {
namespace {

TEST_F(QueryStation, ProductBrowserShowsServicesAndSearchesInTheBuffers) {
    store(core::DEPARTML, {{"DEP:CODIGO", "01"}, {"DEP:NOMBRE", "Farmacia"}});
    // The supplier code holds an apostrophe and the description a percent sign, two characters
    // that searches could mistake for syntax. The first search types x' in lower case and must
    // still find X'9.
    store(core::INVENTML, {{"INV:CODPRO", "A1"},
                           {"INV:DESCRIP1", "Venda 10%"},
                           {"INV:CODIGO", "01"},
                           {"INV:PRECIO1", "100"},
                           {"INV:IMPPOR", "16"},
                           {"INV:CODIGOPROV", "X'9"}});
    // TIPINV 1 makes this a service. It is the second row, hence index 1 in the icon check below,
    // and it has no department.
    store(core::INVENTML,
          {{"INV:CODPRO", "S1"}, {"INV:DESCRIP1", "Curación"}, {"INV:TIPINV", "1"}, {"INV:PRECIO1", "50"}});
    core::DCT.VERPRECIOSCONIVA = 1;
    ScriptDriver d;
    d.inspect([](const Screen& s) {
         const auto& l = s.control("?Browse:1");
         EXPECT_EQ(column(l), (std::vector<std::string>{"A1", "S1"}));
         EXPECT_EQ(l.rowStyles.at(1).icon, "~..\\imagenes\\servicio.ico");
         // With prices shown including tax, 100 plus 16 percent gives 116.00 for the first row,
         // A1.
         EXPECT_EQ(s.value("?LOC:PRECIOIVA1"), "116.00");
         EXPECT_EQ(s.value("?DEP:NOMBRE"), "Farmacia");
         EXPECT_EQ(s.control("?LOC:DESALM1").text, "Desconocido:");
     })
        .accept("?Buscar")
        .accept("?GLO:SELINFO:Radio5")
        .type("?GLO:CAMPOINFO", "x'")
        .press(key::ENTER)
        .inspect([](const Screen& s) { EXPECT_EQ(column(s.control("?Browse:1")), std::vector<std::string>{"A1"}); })
        .accept("?Buscar")
        .accept("?GLO:SELINFO:Radio2")
        .type("?GLO:CAMPOINFO", "*0%")
        .press(key::ENTER)
        .inspect([](const Screen& s) {
            // The text *0% finds A1 through the end of "Venda 10%", so the match need not start at
            // the beginning of the description. The input field is hidden again once the search
            // has run.
            EXPECT_EQ(column(s.control("?Browse:1")), std::vector<std::string>{"A1"});
            EXPECT_FALSE(s.shown("?GLO:CAMPOINFO"));
        })
        .accept("?Close");
    Inventario_Fac_BrwA();
    ASSERT_TRUE(d.ok()) << d.account();
}

TEST_F(QueryStation, DocumentsByAdditionalField) {
    store(core::CLIENTESAMPLIADA, {{"CAD:IDTABLAADICIONAL", "1"}, {"CAD:CODIGO", "C1"}, {"CAD:STRING01", "ABC-123"}});
    // This text contains abc but does not begin with it. The search for abc must therefore return
    // only the three rows of C1, whose text begins with ABC, whatever the case.
    store(core::CLIENTESAMPLIADA, {{"CAD:IDTABLAADICIONAL", "2"}, {"CAD:CODIGO", "C2"}, {"CAD:STRING01", "xyz abc"}});
    // All three documents point to additional record 1 and none to record 2. The list joins them
    // into three rows for C1 plus one for C2, four in all, and emptying the search text brings the
    // four back.
    for (const char* c : {"D1", "D2", "D3"})
        document(c, "FAC", 1, rt::date(3, 1, 2026), {{"CPD:IDTABLAADICIONAL", "1"}});
    ScriptDriver d;
    d.inspect([](const Screen& s) {
         const auto& l = s.control("?Browse:1");
         EXPECT_EQ(column(l), (std::vector<std::string>{"C1", "C1", "C1", "C2"}));
         EXPECT_EQ(l.rows.at(3).at(3), "");  // a record without documents, once
     })
        .type("?LOC:BUSCAR", "abc")
        .press(key::TAB)
        .inspect([](const Screen& s) { EXPECT_EQ(s.control("?Browse:1").rows.size(), 3u); })
        .type("?LOC:BUSCAR", "")
        .press(key::TAB)
        .inspect([](const Screen& s) { EXPECT_EQ(s.control("?Browse:1").rows.size(), 4u); })
        .accept("?Close");
    HistorialPorTextAdic();
    ASSERT_TRUE(d.ok()) << d.account();
}

}  // namespace
}  // namespace clinora::queries::testing
