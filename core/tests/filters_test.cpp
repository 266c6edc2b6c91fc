// Filter texts of a view read the thread's buffers through the evaluator.
#include <gtest/gtest.h>

#include <string>

#include "core/dictionary/files/zonas.hpp"
#include "core/tests/fixture.hpp"
#include "platform/data/view.hpp"

namespace clinora::core {
namespace {

using data::Level;

// Stores four zones and reads them through a view whose filter text names fields of the ZON
// buffer; the page callback reads the rows that pass from that same buffer.
class Filters : public testing::Station {};

TEST_F(Filters, AViewFilterTextChoosesRowsByTheirFields) {
    writeSuite("RutaDatos=" + datos + "\n");
    ASSERT_EQ(load(), LoadResult::Ready);
    ASSERT_EQ(ZONAS.access().Open(), Level::Benign);
    for (const char* code : {"01", "02", "03", "10"}) {
        ZONAS.buffer().clear();
        ZON.CODZON = code;
        ZON.NOMBRE = std::string("Zona ") + code;
        ASSERT_EQ(ZONAS.file().add(), 0);
    }
    data::ViewManager v(ZONAS.access());
    v.SetOrder(ZON.KEYZON01);
    // Codes compare as text: 01 fails the first condition, while 10 passes it, since 1 sorts after
    // 0, and is dropped by its name. That leaves 02 and 03.
    ASSERT_EQ(v.SetFilter("ZON:CODZON >= '02' AND NOT (ZON:NOMBRE = 'Zona 10')"), Level::Benign);
    ASSERT_EQ(v.Open(), Level::Benign);
    std::string codes;
    v.ReadPage(10, [&] { codes += ZON.CODZON.get() + ";"; });
    EXPECT_EQ(codes, "02;03;");
    v.Close();

    EXPECT_EQ(v.SetFilter("ZON:NADA = 1"), Level::Program) << "an unknown name is refused";
    EXPECT_EQ(v.SetFilter("ZON:CODZON = ("), Level::Program);
    ZONAS.access().Close();
}

}  // namespace
}  // namespace clinora::core
