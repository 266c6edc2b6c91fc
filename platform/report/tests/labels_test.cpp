// Labels: the detail band laid out in cells across and down the page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QImage>
#include <QRectF>

#include <filesystem>

#include "platform/report/barcode.hpp"
#include "platform/report/definition.hpp"
#include "platform/report/engine.hpp"
#include "platform/report/output.hpp"
#include "platform/report/tests/gui_app.hpp"
#include "platform/report/tests/pdf_barcodes.hpp"

using namespace clinora;
using namespace clinora::report;

namespace {

// One bound name, NOMBRE, row after row.
class Names : public RecordSource {
public:
    // The name is bound once and next() only assigns to now_, so the tests count on the binding
    // following this member. The object must therefore stay where it was built while a report
    // runs.
    Names(int count, rt::Bindings& b) : count_(count) { b.bindVariable("NOMBRE", now_); }
    bool open(const std::string&, const std::string&, std::string&) override { return true; }
    bool next() override {
        // at_ counts the rows already given. It is raised before use, so the names run from P1 to
        // P<count>, and a count of 0 ends at the first call.
        if (at_ >= count_) return false;
        now_ = "P" + std::to_string(++at_);
        return true;
    }

private:
    int count_, at_ = 0;
    std::string now_;
};

// The position is taken from the corner of the label or band, not of the page. The text is an
// expression: NOMBRE prints the bound value, while 'FIN' in single quotes prints as it stands.
Object labelField(double x, double y, std::string name) {
    Object o;
    o.kind = ObjectKind::Field;
    o.x = x, o.y = y, o.width = 40, o.height = 4, o.text = std::move(name);
    return o;
}

// A sheet of 63.5 x 38.1 mm labels, 3 across and 7 down, 2.5 mm apart.
Definition sheet() {
    // Across, the margins, three labels and two gaps take 7.2 + 190.5 + 5 + 7.2 = 209.9 mm of a
    // 210 mm page. Down, 15.1 + 7 * 38.1 + 10 = 291.8 mm fit in 297.
    Definition d;
    d.type = "InventarioCodBar";
    d.name = "Etiquetas";
    d.page.left = 7.2, d.page.top = 15.1, d.page.right = 7.2, d.page.bottom = 10;
    // In order: columns, rows, width, height, gap across, gap down. With no gap down, one row
    // starts where the last ends.
    d.labels = {3, 7, 63.5, 38.1, 2.5, 0};
    d.bands = {{BandKind::Detail, 38.1, "", {labelField(2, 3, "NOMBRE")}}};
    return d;
}

// Where one item was printed: the page counted from 0, and the position in mm from the page's
// corner, margins included.
struct Cell {
    std::size_t page;
    double x, y;
};
// Flattens the pages in printing order. With one field a label and no other bands, the index in
// the result is the label's number from 0.
std::vector<Cell> cells(const Document& doc) {
    std::vector<Cell> out;
    for (std::size_t p = 0; p < doc.pages.size(); ++p)
        for (const Item& it : doc.pages[p].items) out.push_back({p, it.x, it.y});
    return out;
}

}  // namespace

TEST(ReportLabels, ThreeAcrossThenDownThenANewPage) {
    rt::Bindings b;
    // 23 rows fill the 21 cells of one sheet and leave two for the next.
    Names rows(23, b);
    const RunResult r = process(sheet(), rows, b);
    ASSERT_TRUE(r.ok) << r.error;
    ASSERT_EQ(r.document.pages.size(), 2u);  // 21 labels a sheet
    const auto c = cells(r.document);
    ASSERT_EQ(c.size(), 23u);
    // Columns are 63.5 + 2.5 = 66 mm apart, and the field sits 2 mm inside its label.
    const double x[3] = {7.2 + 2, 7.2 + 2 + 66, 7.2 + 2 + 132};
    // Labels fill a row before going down. Label 4 is in column 4 % 3 = 1 and row 4 / 3 = 1, so
    // its field is at x 75.2 and y 56.2.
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
    // Zero rows means as many as fit: 7 rows take 7 * 30 + 6 * 5 = 240 mm, and an eighth would
    // need 275 of the 271 there are.
    d.labels = {2, 0, 0, 0, 10, 5};  // width: (190 - 10) / 2; height: the band's
    d.bands = {{BandKind::PageHeader, 6, "", {labelField(0, 0, "'CABECERA'")}},
               {BandKind::Detail, 30, "", {labelField(0, 0, "NOMBRE")}},
               {BandKind::Summary, 5, "", {labelField(0, 0, "'FIN'")}}};
    rt::Bindings b;
    // 14 labels fill the first page and 3 go to the second, which leaves its last row half full
    // when the summary comes.
    Names rows(17, b);
    const RunResult r = process(d, rows, b);
    ASSERT_TRUE(r.ok) << r.error;
    // 271 mm under the header: rows of 30 every 35 mm, 7 rows (14 labels) a page.
    ASSERT_EQ(r.document.pages.size(), 2u);
    const auto& p1 = r.document.pages[0].items;
    // The header is item 0, so label n of the page is item n.
    ASSERT_EQ(p1.size(), 15u);
    EXPECT_DOUBLE_EQ(p1[2].x, 10 + 90 + 10);
    // The third label opens the second row: 10 of margin, 6 of header, then 30 of label and 5 of
    // gap.
    EXPECT_NEAR(p1[3].y, 16 + 35, 1e-9);
    EXPECT_NEAR(p1[14].y, 16 + 6 * 35, 1e-9);
    const auto& p2 = r.document.pages[1].items;
    ASSERT_EQ(p2.size(), 1u + 3 + 1);
    EXPECT_EQ(p2[0].text, "CABECERA");
    // The summary goes under the last row of labels, from the left margin.
    EXPECT_EQ(p2[4].text, "FIN");
    EXPECT_DOUBLE_EQ(p2[4].x, 10);
    // The summary starts where the second row ends, at 81 mm; the 5 mm gap is not added after the
    // last row.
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
    // Comparing the whole text also covers what is not checked one by one, such as gapY and the
    // page margins.
    EXPECT_EQ(definitionJson(back), definitionJson(d));
    // barcodeText is true unless set, so the false has to be stored; the label field beside it
    // shows that the default survives.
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
    // back still holds three columns from the parse before, so this also shows that loading
    // replaces the old labels.
    ASSERT_TRUE(parseDefinition(R"({"type":"X","bands":[]})", back, error));
    EXPECT_FALSE(back.labels.on());

    // Negative counts and gaps, four columns needing 200 mm across, and sizes out of all measure
    // are refused. The last one is refused even though 0 columns leaves labels off.
    for (const char* text : {R"({"labels":{"columns":-1}})", R"({"labels":{"columns":2,"gapY":-3}})",
                             R"({"labels":{"columns":4,"width":50}})", R"({"labels":{"columns":1,"height":1e300}})",
                             R"({"labels":{"columns":0,"width":1e300}})"}) {
        EXPECT_FALSE(parseDefinition(text, back, error)) << text;
        EXPECT_EQ(error.rfind("Formato de reporte inválido: ", 0), 0u) << error;
    }
}

TEST(ReportLabels, BarCodeQuietZonesAreStoredAndChecked) {
    Definition d;
    d.type = "Etiquetas";
    Object bars;
    bars.kind = ObjectKind::Barcode, bars.text = "NOMBRE";
    // Four different values, so that two sides swapped in storing or loading would show.
    bars.quietLeft = 10, bars.quietRight = 12, bars.quietTop = 2, bars.quietBottom = 3;
    d.bands = {{BandKind::Detail, 20, "", {bars}}};
    Definition back;
    std::string error;
    ASSERT_TRUE(parseDefinition(definitionJson(d), back, error)) << error;
    // Refers into back, so it must not be read after the next parse into back.
    const Object& o = back.bands[0].objects[0];
    EXPECT_EQ(std::vector<int>({o.quietLeft, o.quietRight, o.quietTop, o.quietBottom}),
              std::vector<int>({10, 12, 2, 3}));

    // A definition written before the quiet zones draws its bars as it did.
    ASSERT_TRUE(parseDefinition(R"({"bands":[{"kind":"detail","objects":[{"kind":"barcode"}]}]})", back, error));
    const Object& old = back.bands[0].objects[0];
    EXPECT_EQ(std::vector<int>({old.quietLeft, old.quietRight, old.quietTop, old.quietBottom}),
              std::vector<int>({0, 0, 0, 0}));
    EXPECT_EQ(definitionJson(back).find("quiet"), std::string::npos);

    // A whole number out of range is told the range; a fraction or a quoted number is told only
    // that a whole number is needed. Both 0 and 100 are outside this list because the message
    // allows them.
    const std::pair<const char*, const char*> wrong[] = {{"-1", "un número entero de 0 a 100"},
                                                         {"101", "un número entero de 0 a 100"},
                                                         {"2.5", "un número entero"},
                                                         {"\"10\"", "un número entero"}};
    for (const auto& [value, what] : wrong) {
        const std::string text =
            std::string(R"({"bands":[{"kind":"detail","objects":[{"kind":"barcode","quietRight":)") + value + "}]}]}";
        EXPECT_FALSE(parseDefinition(text, back, error)) << value;
        EXPECT_EQ(error,
                  std::string("Formato de reporte inválido: en la banda 1, objeto 1: \"quietRight\" debe ser ") + what);
    }
}

// A label printed to PDF reads back with a bar-code reader, and its bars
// keep the quiet zones the object asks for, in modules, clear of ink.
TEST(ReportLabels, ABarCodeLabelInAPdfDecodesAndKeepsItsQuietZones) {
    report::testing::guiApp();
    const std::filesystem::path dir = std::filesystem::current_path() / "clinora-quiet-zones";
    std::filesystem::create_directories(dir);
    struct Case {
        int left, right;
    };
    for (const Case c : {Case{0, 0}, Case{10, 10}, Case{4, 20}}) {
        SCOPED_TRACE(std::to_string(c.left) + " / " + std::to_string(c.right));
        Definition d;
        d.type = "Etiquetas";
        d.page = {80, 40, 5, 5, 5, 5};
        Object bars;
        // The symbology must stay the one encoded again below, Code39FullAscii. The text under the
        // bars is off so that the dark pixels found are bars only.
        bars.kind = ObjectKind::Barcode, bars.text = "NOMBRE", bars.symbology = "2", bars.barcodeText = false;
        bars.x = 5, bars.y = 5, bars.width = 60, bars.height = 15;
        bars.quietLeft = c.left, bars.quietRight = c.right;
        d.bands = {{BandKind::Detail, 30, "", {bars}}};
        rt::Bindings b;
        Names rows(1, b);
        const RunResult r = process(d, rows, b);
        ASSERT_TRUE(r.ok) << r.error;
        const std::string pdf = (dir / "etiqueta.pdf").string(), png = (dir / "etiqueta").string();
        std::string error;
        ASSERT_TRUE(writePdf(r.document, pdf, {}, error)) << error;
        ASSERT_TRUE(report::testing::pdfPageImage(pdf, png));
        EXPECT_EQ(report::testing::readBarcodes(png + ".png"), "P1\n");

        const double k = 300 / 25.4;
        // Margin plus object position, turned from mm into pixels at 300 dots per inch: the left
        // edge is 10 * 11.81, about pixel 118.
        const QRect area = QRectF((5 + 5) * k, (5 + 5) * k, 60 * k, 15 * k).toRect();
        BarcodeOptions o;
        o.quietLeft = c.left, o.quietRight = c.right;
        // Encoded again with the same text and quiet zones, to know how many modules the printed
        // symbol should take.
        const EncodedBarcode bc = encodeBarcode(Symbology::Code39FullAscii, "P1", o);
        ModuleRule rule;
        rule.report = false;
        const int module = moduleWidth(area.width(), bc.moduleCount, rule);
        const QImage img(QString::fromStdString(png + ".png"));
        ASSERT_FALSE(img.isNull());
        // Both start outside the image, so a page without dark pixels fails the two checks below.
        int first = img.width(), last = -1;
        // Two rows are left out at top and bottom to keep clear of the edges, while three columns
        // more on each side catch ink that spills out of the area.
        for (int y = area.top() + 2; y < area.bottom() - 2; ++y)
            for (int x = area.left() - 3; x <= area.right() + 3; ++x)
                if (qGray(img.pixel(x, y)) < 128) first = std::min(first, x), last = std::max(last, x);
        // Blank: the quiet zone and the spaces the symbology draws before
        // its first bar and after its last.
        auto spaces = [&](auto from, auto to) {
            // Takes forward or reverse iterators, so one walk serves both ends; it stops at the
            // first bar.
            double n = 0;
            for (auto e = from; e != to && !e->bar; ++e) n += e->modules;
            return int(n);
        };
        const int before = spaces(bc.elements.begin(), bc.elements.end()),
                  after = spaces(bc.elements.rbegin(), bc.elements.rend());
        EXPECT_NEAR(first - area.left(), (c.left + before) * module, 1);
        // moduleCount includes both quiet zones, so this measures back from the last pixel of the
        // whole symbol. One pixel of difference is allowed for rounding.
        EXPECT_NEAR(area.left() + bc.moduleCount * module - 1 - last, (c.right + after) * module, 1);
    }
    std::filesystem::remove_all(dir);
}
