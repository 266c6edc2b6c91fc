/*
 * Reads rows through a view manager over customers joined to regions and orders, and compares them
 * as text. Joins, order, ranges and filter are set on the view, and each pass over the rows fills
 * the buffers of the joined files, from which the text is built.
 */
#include "platform/data/view.hpp"

#include <gtest/gtest.h>

#include "platform/data/tests/errorclass_fake_sink.hpp"
#include "platform/data/tests/filemanager_fixture.hpp"

using namespace clinora;
using namespace clinora::data;
using namespace clinora::data::test;

namespace {

// A1 has two orders, A3 one, A2 and B1 none, so that outer and inner joins give different rows.
struct ViewManagers : ManagersTest {
    ViewManagers() : ManagersTest("view") {}
    void SetUp() override {
        ASSERT_EQ(d.addRegion("CAR"), Level::Benign);
        ASSERT_EQ(d.addRegion("VAL"), Level::Benign);
        for (const char* c : {"A1", "A2", "A3"}) ASSERT_EQ(d.addCliente(c, "CAR"), Level::Benign);
        ASSERT_EQ(d.addCliente("B1", "VAL"), Level::Benign);
        ASSERT_EQ(d.addPedido("A1", 1), Level::Benign);
        ASSERT_EQ(d.addPedido("A1", 2), Level::Benign);
        ASSERT_EQ(d.addPedido("A3", 1), Level::Benign);
    }
    // One text per row: customer, region name, order number.
    std::string rows(ViewManager& v, std::size_t page = 100) {
        std::string out;
        v.Reset();
        // A page shorter than asked for ends the loop. Five rows in pages of 2 come as 2, 2 and 1.
        while (v.ReadPage(page, [&] {
            out += (out.empty() ? "" : " ") + d.cliente.text(F::CLI_CODIGO) + "/" + d.region.text(F::REG_NOMBRE) + "/" +
                   d.pedido.text(F::PED_NUMERO);
        }) == page) {}
        return out;
    }
};

TEST_F(ViewManagers, JoinsRangesFilterAndPages) {
    ViewManager v(*d.cliente.fm);
    v.SetOrder(2);  // region, code
    v.AddJoin(*d.cliente.fm, *d.region.fm, 0, {{F::CLI_REGION, F::REG_CODIGO}});
    v.AddJoin(*d.cliente.fm, *d.pedido.fm, 0, {{F::CLI_CODIGO, F::PED_CLIENTE}}, ViewManager::JoinKind::Child);
    ASSERT_EQ(v.Open(), Level::Benign);
    // Outer child join: a customer without orders still gives one row.
    EXPECT_EQ(rows(v),
              "A1/Región CAR/1 A1/Región CAR/2 A2/Región CAR/0 A3/Región CAR/1 "
              "B1/Región VAL/0");
    EXPECT_EQ(rows(v, 2), rows(v, 100)) << "reading in pages gives the same rows";

    v.AddRangeEqual("car");  // the key folds case
    EXPECT_EQ(rows(v), "A1/Región CAR/1 A1/Región CAR/2 A2/Región CAR/0 A3/Región CAR/1");
    v.ClearRanges();
    v.AddRangeEqual("CAR");
    // Ranges apply to the parts of the order's key in turn: the first fixes the region, this one
    // limits the code within it.
    v.AddRangeBetween("A2", "A3");
    EXPECT_EQ(rows(v), "A2/Región CAR/0 A3/Región CAR/1");

    v.ClearRanges();
    // A customer without orders shows number 0 and fails this test, so A2 and B1 drop out along
    // with order 2 of A1.
    v.SetFilter({"PED:NUMERO = 1", [&] { return std::stoll(d.pedido.text(F::PED_NUMERO)) == 1; }});
    EXPECT_EQ(rows(v), "A1/Región CAR/1 A3/Región CAR/1");
    v.Close();
    EXPECT_EQ(d.pedido.fm->OpenCount(), 0);
}

TEST_F(ViewManagers, InnerJoinsDropRowsWithoutAJoinedRecord) {
    ViewManager v(*d.cliente.fm);
    v.SetOrder(1);
    // The final true makes the join inner: A2 and B1, without orders, give no row.
    v.AddJoin(*d.cliente.fm, *d.pedido.fm, 0, {{F::CLI_CODIGO, F::PED_CLIENTE}}, ViewManager::JoinKind::Child, true);
    v.AddJoin(*d.cliente.fm, *d.region.fm, 0, {{F::CLI_REGION, F::REG_CODIGO}});
    ASSERT_EQ(v.Open(), Level::Benign);
    EXPECT_EQ(rows(v), "A1/Región CAR/1 A1/Región CAR/2 A3/Región CAR/1");
    // The rows were read to their end above, so asking for one more returns Notify.
    EXPECT_EQ(v.Next(), Level::Notify);
    v.Close();
}

TEST_F(ViewManagers, AFilterTextGoesThroughTheInstalledCompiler) {
    ViewManager v(*d.cliente.fm);
    v.SetOrder(1);
    EXPECT_EQ(v.SetFilter("CLI:CODIGO = 'A2'"), Level::Program) << "no evaluator yet";
    // An empty function with an error text marks a text as refused. The former compiler is kept
    // and put back at the end, because the setting is shared and this lambda refers to the test's
    // own data.
    FilterCompiler old = setFilterCompiler([&](const std::string& text, std::string& error) {
        if (text != "CLI:CODIGO = 'A2'") {
            error = "mal";
            return std::function<bool()>();
        }
        return std::function<bool()>([&] { return d.cliente.text(F::CLI_CODIGO) == "A2"; });
    });
    EXPECT_EQ(v.SetFilter("CLI:CODIGO = 'A2'"), Level::Benign);
    ASSERT_EQ(v.Open(), Level::Benign);
    std::string codes;
    v.ReadPage(10, [&] { codes += d.cliente.text(F::CLI_CODIGO) + ";"; });
    EXPECT_EQ(codes, "A2;");
    EXPECT_EQ(v.SetFilter("(("), Level::Program);
    EXPECT_EQ(v.Filter().text, "CLI:CODIGO = 'A2'") << "a bad text leaves the filter as it was";
    setFilterCompiler(old);
    v.Close();
}

}  // namespace
