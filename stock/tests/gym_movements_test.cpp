// The gym edition's charges and discharges driven as a user would: the
// window on warehouse "01" alone, the line form with its cost, sale price and
// lookup of goods, and the posting that stocks warehouse "01" and, on a
// charge, sets the product's costs and price from the line.
#include <gtest/gtest.h>

#include "stock/tests/movements_fixture.hpp"

namespace clinora::stock {
namespace {

using namespace testing;

class GymMovements : public MovementStation {
protected:
    static bool product(const char* code) {
        return fetch(INVENTML, INV.KEYINV01, [&] { INV.CODPRO = code; });
    }
    // The first record of a file into its buffer (the tests store one).
    static bool first(const FileHandle& f) {
        f.access().Open();
        return f.file().set() == 0 && f.file().next() == 0;
    }
};

TEST_F(GymMovements, AChargeKeysCostAndPriceAndTheyBecomeTheProducts) {
    ScriptDriver d;
    d.inspect([](const Screen& s) {
         EXPECT_EQ(s.state().props.title, "Cargos");
         EXPECT_EQ(s.focusName(), "?Cargo");
         EXPECT_EQ(s.value("?GLO:NUMFAC"), "000041");
         EXPECT_EQ(s.control("?Prompt:NOMBRE").text, "Recibido por:");
         EXPECT_FALSE(s.control("?GLO:DEPOSITO").enabled);
         EXPECT_EQ(s.value("?GLO:DEPOSITO"), "");
         for (const char* none : {"?BuscarAlmacen", "?ALM:NOMBRE"}) EXPECT_FALSE(s.shown(none)) << none;
         for (const char* none : {"?CPD:CENTROCOSTO", "?GLO:VACONIVA"})
             EXPECT_THROW(s.control(none), std::exception) << none;
     })
        .focus("?Browse:1")  // before the name: no warehouse yet
        .answer(rt::BUTTON_OK)
        .inspect([](const Screen& s) { EXPECT_EQ(s.focusName(), "?CPD:NOMBRE"); })
        .type("?CPD:NOMBRE", "Luis Mora")
        .inspect([](const Screen& s) { EXPECT_EQ(s.value("?GLO:DEPOSITO"), "01"); })
        .focus("?Browse:1")
        .expectWindow("MovimientoCARDES_GYM_Frm")
        .inspect([](const Screen& s) {
            EXPECT_EQ(s.control("?Prompt:PRECOSUNI").text, "Costo:");
            EXPECT_EQ(s.control("?Prompt:PRECIO1").text, "Precio venta (1):");
            EXPECT_TRUE(s.shown("?DET:PRECIO1"));
            EXPECT_EQ(s.control("?Modo").image, "PorProducto.ico");
        })
        .type("?DET:CODPRO", "A1")
        .press(key::TAB)
        .inspect([](const Screen& s) {
            EXPECT_EQ(s.value("?DET:DESCRIP1"), "Aspirina");
            EXPECT_EQ(s.value("?DET:PRECOSUNI"), "0.00");  // a charge's cost starts at 0
            EXPECT_EQ(s.value("?DET:CANTIDAD"), "0.00");
            EXPECT_EQ(s.focusName(), "?DET:CANTIDAD");
        })
        .type("?DET:CANTIDAD", "5")
        .press(key::TAB)
        .inspect([](const Screen& s) {
            EXPECT_EQ(s.value("?DET:PRECOSUNI"), "5.00");  // the average cost, to be keyed over
            EXPECT_EQ(s.focusName(), "?DET:PRECOSUNI");
        })
        .type("?DET:PRECOSUNI", "12.50")
        .press(key::TAB)
        .inspect([](const Screen& s) { EXPECT_EQ(s.value("?DET:TOTAL"), "62.50"); })
        .type("?DET:PRECIO1", "20")
        .accept("?OK")
        .expectWindow("MovimientoCARDES_GYM_Frm")
        .press(key::ESC)
        .expectWindow("totalfacCARDES_GYM")
        .inspect([](const Screen& s) {
            EXPECT_EQ(s.state().props.title, "Total");
            EXPECT_EQ(s.control("?Prompt:FECEMIS").text, "Fecha:");
        })
        .type("?CPD:FECEMIS", "02/04/2026")  // outside the open period
        .press(key::TAB)
        .answer(rt::BUTTON_OK)
        .inspect([](const Screen& s) { EXPECT_EQ(s.value("?CPD:FECEMIS"), "15/03/2026"); })
        .accept("?OK")
        .inspect([](const Screen& s) {
            EXPECT_EQ(s.value("?GLO:NUMFAC"), "000042");  // ready for the next charge
            EXPECT_EQ(s.focusName(), "?Cargo");
        })
        .accept("?Salir");
    ASSERT_TRUE(run(d, Cargos_GYM_Brw));
    const auto& m = d.messages();
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[0].text, "Debe indicar el almacen al cual desea hacer el cargo");
    EXPECT_EQ(m[1].text, "Fecha de emisión o expedición de la transacción no esta dentro del periodo.");
    EXPECT_EQ(m[1].title, "Mensaje al Usuario");

    ASSERT_TRUE(product("A1"));
    EXPECT_EQ(INV.EXISTENCIA.get(), dec("15"));
    EXPECT_EQ(INV.COSTOACT.get(), dec("12.5"));
    EXPECT_EQ(INV.COSTOPRO.get(), dec("12.5"));
    EXPECT_EQ(INV.COSTOANT.get(), dec("12.5"));
    EXPECT_EQ(INV.PRECIO1.get(), dec("20"));
    ASSERT_EQ(count(CPDOCUML), 1);
    ASSERT_TRUE(first(CPDOCUML));
    EXPECT_EQ(CPD.TIPTRAN.get(), "CAR");
    EXPECT_EQ(CPD.NUMREF.get(), "000041");
    EXPECT_EQ(CPD.CODALREC.get(), "01");
    EXPECT_EQ(CPD.MONTOTOT.get(), dec("62.5"));
    EXPECT_EQ(CPD.MONTOIMP.get(), dec("0"));
    EXPECT_EQ(parameter(0), 42);
    ASSERT_EQ(count(DETMOVML), 1);
    ASSERT_TRUE(first(DETMOVML));
    EXPECT_EQ(DET.TIPTRAN.get(), "CAR");
    EXPECT_EQ(DET.TOTAL.get(), dec("62.5"));
    EXPECT_EQ(DET.PRECIO1.get(), dec("20"));
    EXPECT_EQ(DET.COSTOPRO.get(), dec("12.5"));
    EXPECT_EQ(DET.CODALREC.get(), "01");
    EXPECT_EQ(DET.IMPPOR.get(), dec("0"));
}

// The discharge window is on warehouse "01" from the start; its lines carry
// the average cost, cannot be priced and are checked against that stock; the
// posting adds the tax when asked.
TEST_F(GymMovements, ADischargeTakesTheAverageCostAndItsTax) {
    ScriptDriver d;
    d.inspect([](const Screen& s) {
         EXPECT_EQ(s.state().props.title, "Descargos");
         EXPECT_EQ(s.focusName(), "?Descargo");
         EXPECT_EQ(s.value("?GLO:NUMFAC"), "000007");
         EXPECT_EQ(s.value("?GLO:DEPOSITO"), "01");
         EXPECT_FALSE(s.control("?GLO:DEPOSITO").enabled);
         EXPECT_EQ(s.control("?Prompt:NOMBRE").text, "Autorizado:");
     })
        .accept("?GLO:VACONIVA")
        .type("?CPD:NOMBRE", "Ana")
        .focus("?Browse:1")
        .expectWindow("MovimientoCARDES_GYM_Frm")
        .inspect([](const Screen& s) {
            for (const char* price : {"?Prompt:PRECIO1", "?DET:PRECIO1", "?Prompt:SinImpuesto"})
                EXPECT_FALSE(s.shown(price)) << price;
            EXPECT_FALSE(s.control("?DET:PRECOSUNI").enabled);
        })
        .type("?DET:CODPRO", "A1")
        .press(key::TAB)
        .inspect([](const Screen& s) { EXPECT_EQ(s.value("?DET:PRECOSUNI"), "5.00"); })
        .type("?DET:CANTIDAD", "11")
        .press(key::TAB)
        .answer(rt::BUTTON_OK)  // above the 10 of warehouse 01
        .type("?DET:CANTIDAD", "10")
        .press(key::TAB)  // exactly the stock passes
        .inspect([](const Screen& s) {
            EXPECT_EQ(s.value("?DET:TOTAL"), "50.00");
            EXPECT_EQ(s.focusName(), "?OK");
        })
        .accept("?OK")
        .press(key::ESC)
        .expectWindow("totalfacCARDES_GYM")
        .accept("?OK")
        .inspect([](const Screen& s) {
            EXPECT_EQ(s.value("?GLO:NUMFAC"), "000008");
            EXPECT_EQ(s.value("?GLO:DEPOSITO"), "01");
        })
        .accept("?Salir");
    ASSERT_TRUE(run(d, Descargos_GYM_Brw));
    ASSERT_EQ(d.messages().size(), 1u);
    EXPECT_EQ(d.messages()[0].text,
              "Cantidad a descargar es mayor a las existencias.|La existencia actuale es 10 UND|Para el almacen: 01");

    ASSERT_TRUE(product("A1"));
    EXPECT_EQ(INV.EXISTENCIA.get(), dec("0"));
    EXPECT_EQ(INV.COSTOPRO.get(), dec("5"));  // a discharge leaves the costs
    EXPECT_EQ(INV.COSTOACT.get(), dec("6"));
    ASSERT_EQ(count(DETMOVML), 1);
    ASSERT_TRUE(first(DETMOVML));
    EXPECT_EQ(DET.MONTOIMP.get(), dec("6"));  // 12 % of 50.00
    EXPECT_EQ(DET.TOTAL.get(), dec("56"));
    EXPECT_EQ(DET.PRECIO1.get(), dec("0"));
    EXPECT_EQ(DET.CODALENT.get(), "01");
    ASSERT_EQ(count(CPDOCUML), 1);
    ASSERT_TRUE(first(CPDOCUML));
    EXPECT_EQ(CPD.TIPTRAN.get(), "DES");
    EXPECT_EQ(CPD.CODALENT.get(), "01");
    EXPECT_EQ(CPD.MONTOTOT.get(), dec("56"));
    EXPECT_EQ(CPD.MONTOIMP.get(), dec("6"));
    EXPECT_EQ(CPD.MONTOBRU.get(), dec("50"));
    EXPECT_EQ(CPD.MONTOSUB.get(), dec("50"));
    EXPECT_EQ(parameter(1), 8);
}

// The line form's one lookup lists the goods by description with the stock
// of "01", whatever was typed; a kit is refused in the words of the way it
// was reached; Ctrl+Tab turns the search to references and its icon with it.
TEST_F(GymMovements, TheLineFormsLookupAndItsRefusals) {
    ScriptDriver d;
    d.type("?CPD:NOMBRE", "Luis")
        .focus("?Browse:1")
        .expectWindow("MovimientoCARDES_GYM_Frm")
        .type("?DET:CODPRO", "zz")
        .press(key::TAB)
        .answer(rt::BUTTON_YES)  // "Código de producto no existe.|Desea buscarlo."
        .expectWindow("SeleccInventarioCARDES_GYM_Brw")
        .inspect([](const Screen& s) {
            EXPECT_EQ(s.focusName(), "?List");
            EXPECT_EQ(s.state().props.title, "Productos y servicios ");
            EXPECT_EQ(column(s, "?List", 0), (Strings{"Aspirina", "Botiquin", "Monitor"}));
            EXPECT_EQ(column(s, "?List", 1), (Strings{"10.00", "0.00", "2.00"}));
            EXPECT_EQ(column(s, "?List", 2), (Strings{"A1", "K1", "S1"}));
        })
        .type("?Buscar", "mon")
        .press(key::TAB)
        .inspect([](const Screen& s) {
            const auto& list = s.control("?List");
            EXPECT_EQ(list.rows.at(std::size_t(list.selected - 1)).at(2), "S1");
        })
        .choose("?List", 2)
        .accept("?Select")
        .answer(rt::BUTTON_OK)  // the kit, by its code
        .inspect([](const Screen& s) {
            EXPECT_EQ(s.value("?DET:CODPRO"), "");
            EXPECT_EQ(s.focusName(), "?DET:CODPRO");
        })
        .type("?DET:DESCRIP1", "boti")
        .press(key::TAB)
        .expectWindow("SeleccInventarioCARDES_GYM_Brw")
        .choose("?List", 2)
        .press(key::ENTER)      // on the list, as "S&eleccionar"
        .answer(rt::BUTTON_OK)  // the kit, by its description
        .press(key::ctrl(key::TAB))
        .inspect([](const Screen& s) { EXPECT_EQ(s.control("?Modo").image, "PorReferencia.ico"); })
        .type("?DET:CODPRO", "R-9")
        .press(key::TAB)
        .answer(rt::BUTTON_NO)
        .inspect([](const Screen& s) {
            EXPECT_EQ(s.value("?DET:CODPRO"), "");
            EXPECT_EQ(s.value("?DET:DESCRIP1"), "");
        })
        .press(key::UP)
        .accept("?Salir");
    ASSERT_TRUE(run(d, Cargos_GYM_Brw));
    const auto& m = d.messages();
    ASSERT_EQ(m.size(), 4u);
    EXPECT_EQ(m[0].text, "Código de producto no existe.|Desea buscarlo.");
    EXPECT_EQ(m[1].text, "Kit o producto compuesto no puede ser utilizado.");
    EXPECT_EQ(m[2].text, "Kit o producto compuesto no puede ser utilizado en compras.");
    EXPECT_EQ(m[3].text, "Referencia de producto no existe.|Desea buscarlo.");
    EXPECT_EQ(count(DETMOVML), 0);
}

// The header's keys: back from the name to the movement type (the warehouse
// cannot be keyed), between the name and the observations, on to the list;
// none of them leaves the window.
TEST_F(GymMovements, TheChargeHeadersKeysWalkItsFields) {
    const struct {
        const char* from;
        int key;
        const char* to;
    } cases[] = {
        {"?CPD:NOMBRE", key::ESC, "?Cargo"},           {"?CPD:NOMBRE", key::UP, "?Cargo"},
        {"?CPD:NOMBRE", key::SHIFT_TAB, "?Cargo"},     {"?CPD:NOMBRE", key::DOWN, "?CPD:DESCRIP1"},
        {"?CPD:DESCRIP1", key::ESC, "?CPD:NOMBRE"},    {"?CPD:DESCRIP1", key::UP, "?CPD:NOMBRE"},
        {"?CPD:DESCRIP1", key::DOWN, "?CPD:DESCRIP2"}, {"?CPD:DESCRIP2", key::UP, "?CPD:DESCRIP1"},
        {"?CPD:DESCRIP2", key::ESC, "?CPD:DESCRIP1"},  {"?Cargo", key::DOWN, "?CPD:NOMBRE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " " + std::to_string(c.key));
        ScriptDriver d;
        d.focus("?CPD:NOMBRE")
            .type("?CPD:NOMBRE", "Luis Mora")
            .focus(c.from)
            .press(c.key)
            .inspect([&c](const Screen& s) { EXPECT_EQ(s.focusName(), c.to); })
            .accept("?Salir");
        ASSERT_TRUE(run(d, Cargos_GYM_Brw));
    }
}

// A date out of the period left with Shift+Tab in the gym posting is kept
// and its due date worked out; only "&Aceptar" refuses it.
TEST_F(GymMovements, TheChargesDateLeftBackwardsWaitsForAcceptance) {
    ScriptDriver d;
    d.type("?CPD:NOMBRE", "Luis Mora")
        .focus("?Browse:1")
        .expectWindow("MovimientoCARDES_GYM_Frm")
        .type("?DET:CODPRO", "A1")
        .press(key::TAB)
        .type("?DET:CANTIDAD", "5")
        .press(key::TAB)
        .type("?DET:PRECOSUNI", "12.50")
        .press(key::TAB)
        .type("?DET:PRECIO1", "20")
        .accept("?OK")
        .expectWindow("MovimientoCARDES_GYM_Frm")
        .press(key::ESC)
        .expectWindow("totalfacCARDES_GYM")
        .type("?CPD:FECEMIS", "02/04/2026")
        .press(key::SHIFT_TAB)
        .inspect([](const Screen& s) { EXPECT_EQ(s.value("?CPD:FECEMIS"), "02/04/2026"); })
        .accept("?OK")
        .answer(rt::BUTTON_OK)
        .inspect([](const Screen& s) { EXPECT_EQ(s.value("?CPD:FECEMIS"), "15/03/2026"); })
        .close()
        .expectWindow("Cargos_GYM_Brw")
        .accept("?Salir");
    ASSERT_TRUE(run(d, Cargos_GYM_Brw));
    const auto& m = d.messages();
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].text, "Fecha de emisión o expedición de la transacción no esta dentro del periodo.");
    EXPECT_EQ(count(CPDOCUML), 0);
}

}  // namespace
}  // namespace clinora::stock
