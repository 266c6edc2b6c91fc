// Report pages for the word processor: every text at its place on its page,
// rules and boxes as shapes, bar codes as pictures.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>

#include "platform/odt/testsupport/read_zip.hpp"
#include "platform/report/tests/gui_app.hpp"
#include "platform/report/word.hpp"

namespace clinora::report {
namespace {

std::size_t count(const std::string& s, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + 1)) ++n;
    return n;
}

TEST(WordOutput, PagesBecomeFramesShapesAndPictures) {
    testing::guiApp();
    Document doc;
    doc.title = "Listado";
    doc.width = 210;
    doc.height = 297;
    for (int page = 0; page < 2; ++page) {
        PageContent p;
        Item t;
        t.kind = Item::Kind::Text;
        t.x = 10, t.y = 10 + page, t.width = 50, t.height = 4;
        t.text = "Página " + std::to_string(page + 1);
        t.align = Align::Right;
        p.items.push_back(t);
        p.items.push_back({Item::Kind::Line, 10, 16, 190, 0});
        p.items.push_back({Item::Kind::Box, 10, 20, 40, 10});
        Item bc{Item::Kind::Barcode, 60, 20, 40, 12};
        bc.text = "12345670";
        bc.symbology = "code128";
        p.items.push_back(bc);
        Item missing{Item::Kind::Image, 120, 20, 10, 10};
        missing.text = "/no/such/picture.png";  // prints nothing, as on paper
        p.items.push_back(missing);
        doc.pages.push_back(p);
    }
    const std::string file =
        (std::filesystem::temp_directory_path() / ("clinora-word-" + std::to_string(getpid()) + ".odt")).string();
    std::string error;
    ASSERT_TRUE(writeOdt(doc, file, error)) << error;
    const auto entries = odt::testing::readZip(file);
    const auto* content = odt::testing::entry(entries, "content.xml");
    ASSERT_NE(content, nullptr);
    const std::string& x = content->data;
    EXPECT_EQ(count(x, "<draw:text-box>"), 2u);
    EXPECT_EQ(count(x, "<draw:line "), 2u);
    EXPECT_EQ(count(x, "<draw:rect "), 2u);
    EXPECT_EQ(count(x, "<draw:image "), 2u);  // the bar codes; the missing picture is left out
    EXPECT_NE(x.find("Página 2"), std::string::npos);
    EXPECT_NE(x.find("text:anchor-page-number=\"2\" draw:z-index=\"4\" svg:x=\"10mm\" svg:y=\"11mm\""),
              std::string::npos)
        << x;
    ASSERT_NE(odt::testing::entry(entries, "Pictures/2.png"), nullptr);
    EXPECT_EQ(odt::testing::entry(entries, "Pictures/2.png")->data.substr(1, 3), "PNG");
    std::filesystem::remove(file);
}

}  // namespace
}  // namespace clinora::report
