// Labels: the detail band laid out in cells across and down the page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/report/definition.hpp"
#include "platform/report/engine.hpp"

using namespace clinora;
using namespace clinora::report;

namespace {

// One bound name, NOMBRE, row after row.
class Names : public RecordSource {
public:
    Names(int count, rt::Bindings& b) : count_(count) { b.bindVariable("NOMBRE", now_); }
    bool open(const std::string&, const std::string&, std::string&) override { return true; }
    bool next() override {
        if (at_ >= count_) return false;
        now_ = "P" + std::to_string(++at_);
        return true;
    }

private:
    int count_, at_ = 0;
    std::string now_;
};

Object labelField(double x, double y, std::string name) {
    Object o;
    o.kind = ObjectKind::Field;
    o.x = x, o.y = y, o.width = 40, o.height = 4, o.text = std::move(name);
    return o;
}

// A sheet of 63.5 x 38.1 mm labels, 3 across and 7 down, 2.5 mm apart.
Definition sheet() {
    Definition d;
    d.type = "InventarioCodBar";
    d.name = "Etiquetas";
    d.page.left = 7.2, d.page.top = 15.1, d.page.right = 7.2, d.page.bottom = 10;
    d.labels = {3, 7, 63.5, 38.1, 2.5, 0};
    d.bands = {{BandKind::Detail, 38.1, "", {labelField(2, 3, "NOMBRE")}}};
    return d;
}

struct Cell {
    std::size_t page;
    double x, y;
};
std::vector<Cell> cells(const Document& doc) {
    std::vector<Cell> out;
    for (std::size_t p = 0; p < doc.pages.size(); ++p)
        for (const Item& it : doc.pages[p].items) out.push_back({p, it.x, it.y});
    return out;
}

}  // namespace

TEST(ReportLabels, ThreeAcrossThenDownThenANewPage) {
    rt::Bindings b;
    Names rows(23, b);
    const RunResult r = process(sheet(), rows, b);
    ASSERT_TRUE(r.ok) << r.error;
    ASSERT_EQ(r.document.pages.size(), 2u);  // 21 labels a sheet
    const auto c = cells(r.document);
    ASSERT_EQ(c.size(), 23u);
    const double x[3] = {7.2 + 2, 7.2 + 2 + 66, 7.2 + 2 + 132};
    for (int i = 0; i < 21; ++i) {
        EXPECT_EQ(c[i].page, 0u) << i;
        EXPECT_DOUBLE_EQ(c[i].x, x[i % 3]) << i;
        EXPECT_NEAR(c[i].y, 15.1 + 3 + (i / 3) * 38.1, 1e-9) << i;
    }
    // The second sheet starts again at the first cell.
    EXPECT_EQ(c[21].page, 1u);
    EXPECT_DOUBLE_EQ(c[21].x, x[0]);
    EXPECT_NEAR(c[21].y, 15.1 + 3, 1e-9);
    EXPECT_DOUBLE_EQ(c[22].x, x[1]);
    EXPECT_EQ(r.document.pages[1].items[1].text, "P23");
}

TEST(ReportLabels, SizesDefaultToTheBandAndThePageAndBandsAroundCloseTheRow) {
    Definition d = sheet();
    d.page.left = d.page.top = d.page.right = d.page.bottom = 10;
    d.labels = {2, 0, 0, 0, 10, 5};  // width: (190 - 10) / 2; height: the band's
    d.bands = {{BandKind::PageHeader, 6, "", {labelField(0, 0, "'CABECERA'")}},
               {BandKind::Detail, 30, "", {labelField(0, 0, "NOMBRE")}},
               {BandKind::Summary, 5, "", {labelField(0, 0, "'FIN'")}}};
    rt::Bindings b;
    Names rows(17, b);
    const RunResult r = process(d, rows, b);
    ASSERT_TRUE(r.ok) << r.error;
    // 271 mm under the header: rows of 30 every 35 mm, 7 rows (14 labels) a page.
    ASSERT_EQ(r.document.pages.size(), 2u);
    const auto& p1 = r.document.pages[0].items;
    ASSERT_EQ(p1.size(), 15u);
    EXPECT_DOUBLE_EQ(p1[2].x, 10 + 90 + 10);
    EXPECT_NEAR(p1[3].y, 16 + 35, 1e-9);
    EXPECT_NEAR(p1[14].y, 16 + 6 * 35, 1e-9);
    const auto& p2 = r.document.pages[1].items;
    ASSERT_EQ(p2.size(), 1u + 3 + 1);
    EXPECT_EQ(p2[0].text, "CABECERA");
    // The summary goes under the last row of labels, from the left margin.
    EXPECT_EQ(p2[4].text, "FIN");
    EXPECT_DOUBLE_EQ(p2[4].x, 10);
    EXPECT_NEAR(p2[4].y, 16 + 35 + 30, 1e-9);
}

TEST(ReportLabels, StoredInTheDefinitionAndCheckedOnLoading) {
    const Definition d = sheet();
    Definition back;
    std::string error;
    ASSERT_TRUE(parseDefinition(definitionJson(d), back, error)) << error;
    EXPECT_EQ(back.labels.columns, 3);
    EXPECT_EQ(back.labels.rows, 7);
    EXPECT_DOUBLE_EQ(back.labels.width, 63.5);
    EXPECT_DOUBLE_EQ(back.labels.height, 38.1);
    EXPECT_DOUBLE_EQ(back.labels.gapX, 2.5);
    EXPECT_EQ(definitionJson(back), definitionJson(d));
    Definition bars = d;
    Object code;
    code.kind = ObjectKind::Barcode, code.text = "NOMBRE", code.barcodeText = false;
    bars.bands[0].objects.push_back(code);
    ASSERT_TRUE(parseDefinition(definitionJson(bars), back, error)) << error;
    EXPECT_FALSE(back.bands[0].objects.back().barcodeText);
    EXPECT_TRUE(back.bands[0].objects.front().barcodeText);

    // A definition without labels keeps its text as it was.
    Definition plain = d;
    plain.labels = {};
    EXPECT_EQ(definitionJson(plain).find("labels"), std::string::npos);
    ASSERT_TRUE(parseDefinition(R"({"type":"X","bands":[]})", back, error));
    EXPECT_FALSE(back.labels.on());

    for (const char* text : {R"({"labels":{"columns":-1}})", R"({"labels":{"columns":2,"gapY":-3}})",
                             R"({"labels":{"columns":4,"width":50}})", R"({"labels":{"columns":1,"height":1e300}})",
                             R"({"labels":{"columns":0,"width":1e300}})"}) {
        EXPECT_FALSE(parseDefinition(text, back, error)) << text;
        EXPECT_EQ(error.rfind("Formato de reporte inválido: ", 0), 0u) << error;
    }
}
