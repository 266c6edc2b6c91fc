/*
 * Runs report definitions from JSON to finished pages, PDF files and preview images. An in-memory
 * RowSource plays the database: its bound variables are what a definition's expressions read,
 * process() makes a document of the rows, and documentText, writePdf or pageImage turn that into
 * something a test can look at. listing() is the shared definition, which some tests alter by band
 * index. The PDF tests run pdftotext, pdfinfo and pdffonts through the shell and fail where those
 * are not installed.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/report/definition.hpp"
#include "platform/report/engine.hpp"
#include "platform/report/output.hpp"
#include "platform/report/tests/gui_app.hpp"
#include "platform/rt/log.hpp"

using namespace clinora;
using namespace clinora::report;

namespace {

// Rows of two variables, with the value store the engine needs for footers.
struct Row {
    std::string zone, name;
    std::int64_t amount;
};
// Keeps three copies of a row: now_ is what expressions see, cur_ the row last loaded, prev_ the
// one before it. With Luis loaded and then Eva, restorePrevious() shows Luis again, as the footer
// of his group needs, and restore() goes back to Eva. The bindings refer to the members of now_,
// so the object must stay where it was built while they are in use. It gives its rows once:
// nothing sets at_ back.
class RowSource : public RecordSource {
public:
    explicit RowSource(std::vector<Row> rows, rt::Bindings& b) : rows_(std::move(rows)) {
        b.bindVariable("ZONA", now_.zone);
        b.bindVariable("NOMBRE", now_.name);
        b.bindVariable("MONTO", now_.amount);
    }
    // The filter is only kept for the test to look at. It selects no rows, and the second argument
    // is ignored.
    bool open(const std::string& filter, const std::string&, std::string&) override {
        filter_ = filter;
        return true;
    }
    bool next() override {
        if (at_ >= rows_.size()) {
            // cur_ still holds the last row after this, so restore() can bring it back for the
            // closing totals.
            now_ = Row{};  // a failed read leaves the buffers blank
            return false;
        }
        now_ = rows_[at_++];
        return true;
    }
    // prev_ must be set first; the other way round both would hold the new row and the previous
    // one would be lost.
    void load() override { prev_ = cur_, cur_ = now_; }
    void restore() override { now_ = cur_; }
    void restorePrevious() override { now_ = prev_; }
    std::string filter_;

private:
    std::vector<Row> rows_;
    std::size_t at_ = 0;
    Row now_, cur_, prev_;
};

Object text(double x, double w, std::string t) {
    Object o;
    o.x = x, o.width = w, o.height = 4, o.text = std::move(t);
    return o;
}
// For a field the text is an expression, here a variable's name, and the picture formats its
// value. With an aggregate it prints a sum or a count over the rows instead of the value of one
// row.
Object engineField(double x, double w, std::string name, std::string picture = {}, Aggregate a = Aggregate::None) {
    Object o = text(x, w, std::move(name));
    o.kind = ObjectKind::Field;
    o.picture = std::move(picture);
    o.aggregate = a;
    return o;
}

// Tests reach into the bands by position: 0 page header, 1 group header, 2 detail, 3 group footer,
// 4 summary. Keep that order, or change those tests with it.
Definition listing() {
    Definition d;
    d.type = "Clientes";
    d.name = "Listado";
    d.filter = "MONTO > 0";
    d.bands = {
        {BandKind::PageHeader, 8, "", {text(0, 60, "LISTADO DE PRUEBA"), text(150, 40, "Pág. {PAGINA}/{PAGINAS}")}},
        {BandKind::GroupHeader, 5, "ZONA", {text(0, 20, "Zona:"), engineField(20, 20, "ZONA")}},
        {BandKind::Detail, 5, "", {engineField(5, 60, "NOMBRE"), engineField(100, 30, "MONTO", "@n10")}},
        {BandKind::GroupFooter,
         5,
         "ZONA",
         {text(5, 40, "Total zona"), engineField(100, 30, "MONTO", "@n10", Aggregate::Sum)}},
        {BandKind::Summary,
         5,
         "",
         {text(5, 40, "Total general"), engineField(100, 30, "MONTO", "@n10", Aggregate::Sum),
          engineField(140, 20, "MONTO", "@n4", Aggregate::Count)}},
    };
    return d;
}

// Drops blank lines, and the spaces and form feeds in front of the others, so an index counts
// printed lines whatever the vertical spacing.
std::vector<std::string> lines(const std::string& s) {
    std::vector<std::string> out;
    std::istringstream in(s);
    for (std::string l; std::getline(in, l);)
        if (l.find_first_not_of(" \f") != std::string::npos) out.push_back(l.substr(l.find_first_not_of(" \f")));
    return out;
}

}  // namespace

TEST(ReportEngine, GroupsPrintTheirTotalsWithTheLastRowOfTheGroup) {
    rt::Bindings b;
    RowSource src({{"01", "Ana", 10}, {"01", "Luis", 5}, {"02", "Eva", 7}}, b);
    const RunResult r = process(listing(), src, b);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.rows, 3u);
    // The definition's filter has to reach the source's open() unchanged.
    EXPECT_EQ(src.filter_, "MONTO > 0");
    const auto l = lines(documentText(r.document));
    ASSERT_GE(l.size(), 9u);
    EXPECT_EQ(l[0].substr(0, 17), "LISTADO DE PRUEBA");
    EXPECT_NE(l[0].find("Pág. 1/1"), std::string::npos);
    EXPECT_EQ(l[1], "Zona:   01");
    EXPECT_EQ(l[4].substr(0, 10), "Total zona");
    // 10 + 5 for zone 01. Its footer can only print once the row of zone 02 has been read, so the
    // sum must not yet include Eva's 7.
    EXPECT_NE(l[4].find(" 15"), std::string::npos);
    EXPECT_EQ(l[5], "Zona:   02");
    EXPECT_NE(l[7].find(" 7"), std::string::npos);
    // The general total runs on across the groups, 10 + 5 + 7, while the zone totals start again.
    EXPECT_NE(l[8].find(" 22"), std::string::npos);  // general total
    EXPECT_NE(l[8].find(" 3"), std::string::npos);   // rows counted
}

TEST(ReportEngine, PagesBreakAndNumberThemselves) {
    rt::Bindings b;
    std::vector<Row> rows;
    // At 53 rows a page, 120 rows fill two pages and put 14 on a third, where the summary still
    // fits.
    for (int i = 0; i < 120; ++i) rows.push_back({"01", "Cliente " + std::to_string(i), 1});
    RowSource src(rows, b);
    Definition d = listing();
    d.bands.erase(d.bands.begin() + 1);  // no groups
    // The first erase moved the later bands down by one, so the group footer, once at 3, is now at
    // 2.
    d.bands.erase(d.bands.begin() + 2);
    const RunResult r = process(d, src, b);
    ASSERT_TRUE(r.ok) << r.error;
    // 277 mm of body, 8 of header, 5 per row: 53 rows a page.
    ASSERT_EQ(r.document.pages.size(), 3u);
    const std::string t = documentText(r.document);
    EXPECT_NE(t.find("Pág. 3/3"), std::string::npos);
    // A form feed stands between pages, so three pages have two.
    EXPECT_EQ(std::count(t.begin(), t.end(), '\f'), 2);
    EXPECT_NE(t.find("Cliente 119"), std::string::npos);
}

TEST(ReportEngine, NoRowsAndBadNamesAreReported) {
    rt::Bindings b;
    RowSource empty({}, b);
    int told = 0;
    RunOptions o;
    o.noRows = [&] { ++told; };
    const RunResult r = process(listing(), empty, b, o);
    // A run without rows still succeeds: the callback is told once and no page is made, not even
    // one with the header or zero totals.
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(told, 1);
    EXPECT_TRUE(r.document.empty());

    Definition bad = listing();
    // This is NOMBRE in the detail band. An unknown name fails the run, with the name in the
    // error.
    bad.bands[2].objects[0].text = "NOEXISTE";
    RowSource src({{"01", "Ana", 1}}, b);
    const RunResult r2 = process(bad, src, b);
    EXPECT_FALSE(r2.ok);
    EXPECT_NE(r2.error.find("NOEXISTE"), std::string::npos) << r2.error;
    // checkDefinition takes no source, so the same message can be had before any row is read.
    EXPECT_EQ(checkDefinition(bad, b), r2.error);
}

TEST(ReportDefinition, RoundTripsAndRefusesWhatIsNotADefinition) {
    const Definition d = listing();
    Definition back;
    std::string error;
    ASSERT_TRUE(parseDefinition(definitionJson(d), back, error)) << error;
    // The JSON is compared, not the objects, so a value lost in writing would be missing from both
    // sides and go unnoticed. The aggregate is therefore also read from the parsed object below.
    EXPECT_EQ(definitionJson(back), definitionJson(d));
    EXPECT_EQ(back.bands[3].objects[1].aggregate, Aggregate::Sum);

    for (const char* text :
         {"", "[1]", R"({"bands":[{"kind":"pie"}]})", R"({"page":{"width":10}})", R"({"bands":[{"height":-1}]})"}) {
        EXPECT_FALSE(parseDefinition(text, back, error)) << text;
        // rfind from position 0 matches only at the start, so this asks for the prefix and leaves
        // the rest of the message free.
        EXPECT_EQ(error.rfind("Formato de reporte inválido: ", 0), 0u) << error;
    }
}

// An object's own font and colours; a definition written before them reads
// as it did (the page's font, black, nothing behind).
TEST(ReportDefinition, ObjectsCarryTheirFontAndColours) {
    Definition d;
    std::string error;
    ASSERT_TRUE(parseDefinition(R"({"bands": [{"objects": [
        {"kind": "field", "text": "GLO:NOMSER", "font": "Arial", "fontSize": 6, "weight": 700,
         "color": 255, "background": 16777215},
        {"text": "Sin estilo", "weight": 400},
        {"text": "Viejo"}]}]})",
                                d, error))
        << error;
    const std::vector<Object>& o = d.bands.at(0).objects;
    EXPECT_EQ(o[0].font, "Arial");
    EXPECT_EQ(o[0].fontSize, 6);
    // A numeric weight is kept only as bold or not: 700 is bold, 400 is not.
    EXPECT_TRUE(o[0].bold);
    // The JSON has decimal colours: 255 is 0x0000FF and 16777215 is 0xFFFFFF.
    EXPECT_EQ(o[0].color, 0x0000FF);
    EXPECT_EQ(o[0].background, 0xFFFFFF);
    EXPECT_FALSE(o[1].bold);
    for (const Object* old : {&o[1], &o[2]}) {
        EXPECT_EQ(old->font, "");
        EXPECT_EQ(old->color, 0);
        EXPECT_EQ(old->background, -1);
    }
    // Written back with the same values; the unstyled one gains no keys.
    Definition back;
    ASSERT_TRUE(parseDefinition(definitionJson(d), back, error)) << error;
    EXPECT_EQ(definitionJson(back), definitionJson(d));
    // "weight" is accepted when reading but not written back, not even for the bold object.
    EXPECT_EQ(definitionJson(back).find("weight"), std::string::npos);
    EXPECT_EQ(back.bands[0].objects[0].font, "Arial");
    EXPECT_EQ(back.bands[0].objects[0].background, 0xFFFFFF);
    // Windows order: the low byte is red.
    const Rgb red = rgbOf(0x0000FF);
    EXPECT_EQ(red.red, 255);
    EXPECT_EQ(red.blue, 0);
    // The struct lists red, green, blue, while the number has red lowest: 0x12, 0x34, 0x56 become
    // 0x563412.
    EXPECT_EQ(colorOf({0x12, 0x34, 0x56}), 0x563412);
}

// What is wrong, and where, in our words; the file named when one is read.
TEST(ReportDefinition, AWrongDefinitionSaysWhatAndWhere) {
    Definition back;
    std::string error;
    // Bands and objects are counted from 1 in the messages: the second object of the second band
    // is "banda 2, objeto 2". The cut-off JSON has 11 characters, and the error is placed at 12,
    // just past its end. 1e400 does not fit a double and is refused as a number, while 1e300 does
    // fit and is refused for its size. 16777216 is one above the highest colour, and only a
    // background may be -1.
    const struct {
        const char* text;
        const char* told;
    } cases[] = {
        {"", "el archivo está vacío"},
        {R"({"bands": [)", "el texto no es JSON válido (cerca del carácter 12)"},
        {R"({"bands": 7})", "\"bands\" debe ser una lista"},
        {R"({"type": "X"})", "no tiene bandas (\"bands\")"},
        {R"({"name": 3, "bands": []})", "\"name\" debe ser un texto"},
        {R"({"page": [], "bands": []})", "\"page\" debe ser un objeto"},
        {R"({"bands": [{"height": "alta"}]})", "en la banda 1: \"height\" debe ser un número"},
        {R"({"bands": [{}, {"objects": [{}, {"bold": 1}]}]})",
         "en la banda 2, objeto 2: \"bold\" debe ser true o false"},
        {R"({"labels": {"columns": 1.5}, "bands": []})", "en \"labels\": \"columns\" debe ser un número entero"},
        {R"({"bands": [{"kind": "detail", "height": 1e400}]})", "tiene un número fuera de rango"},
        {R"({"bands": [{"height": 1e300}]})", "en la banda 1: es más alta que la página"},
        {R"({"page": {"width": 1e300}, "bands": []})", "la página mide más de 10000 mm"},
        {R"({"page": {"left": -5}, "bands": []})", "la página tiene márgenes negativos"},
        {R"({"bands": [{"objects": [{"x": 1e300}]}]})", "en la banda 1, objeto 1: está fuera de la página"},
        {R"({"bands": [{"objects": [{"y": -1}]}]})", "en la banda 1, objeto 1: está fuera de la página"},
        {R"({"bands": [{"objects": [{"height": 400}]}]})",
         "en la banda 1, objeto 1: mide más que la página o tiene medidas negativas"},
        {R"({"bands": [{"objects": [{"color": 16777216}]}]})",
         "en la banda 1, objeto 1: \"color\" debe ser un color de 0 a 16777215"},
        {R"({"bands": [{"objects": [{"color": -1}]}]})",
         "en la banda 1, objeto 1: \"color\" debe ser un color de 0 a 16777215"},
        {R"({"bands": [{"objects": [{"background": "blanco"}]}]})",
         "en la banda 1, objeto 1: \"background\" debe ser un color de 0 a 16777215, o -1"},
        {R"({"bands": [{"objects": [{"font": 1}]}]})", "en la banda 1, objeto 1: \"font\" debe ser un texto"},
        {R"({"bands": [{"objects": [{"weight": "negrita"}]}]})",
         "en la banda 1, objeto 1: \"weight\" debe ser un número entero"},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(parseDefinition(c.text, back, error)) << c.text;
        // The whole message must match, so a change of wording in the parser has to be made here
        // too.
        EXPECT_EQ(error, std::string("Formato de reporte inválido: ") + c.told) << c.text;
    }
    const std::string file = (std::filesystem::current_path() / "roto-prueba.rpt").string();
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // loadDefinition reads it.
    std::ofstream(file) << R"({"bands": 7})";
    EXPECT_FALSE(loadDefinition(file, back, error));
    EXPECT_EQ(error,
              "El reporte " + file + " no se puede leer. Formato de reporte inválido: \"bands\" debe ser una lista");
    std::filesystem::remove(file);
}

TEST(ReportOutput, PdfCarriesTheText) {
    // Qt needs its GUI application before fonts can be used, so this comes before any painting.
    report::testing::guiApp();
    rt::Bindings b;
    RowSource src({{"01", "Muñoz", 10}}, b);
    const RunResult r = process(listing(), src, b);
    ASSERT_TRUE(r.ok);
    const auto dir = std::filesystem::temp_directory_path();
    // The process id in the name keeps test runs at the same time from writing over each other's
    // file.
    const std::string pdf = (dir / ("report-engine-" + std::to_string(getpid()) + ".pdf")).string();
    std::string error;
    ASSERT_TRUE(writePdf(r.document, pdf, {"Listado", "printmod", "Clientes", "Clientes"}, error)) << error;
    const std::string txt = pdf + ".txt";
    ASSERT_EQ(std::system(("pdftotext -layout '" + pdf + "' '" + txt + "'").c_str()), 0);
    std::ifstream in(txt);
    std::stringstream s;
    s << in.rdbuf();
    // Finding the words, ñ included, shows that the PDF holds real text and not just drawn shapes.
    EXPECT_NE(s.str().find("LISTADO DE PRUEBA"), std::string::npos) << s.str();
    EXPECT_NE(s.str().find("Muñoz"), std::string::npos) << s.str();
    EXPECT_NE(s.str().find("Total general"), std::string::npos);
    std::filesystem::remove(pdf);
    std::filesystem::remove(txt);
    // A folder that does not exist makes writePdf return false.
    EXPECT_FALSE(writePdf(r.document, "/nonexistent-dir/x.pdf", {}, error));
}

TEST(ReportOutput, PdfInformationNamesTheReportType) {
    report::testing::guiApp();
    rt::Bindings b;
    RowSource src({{"01", "Muñoz", 10}}, b);
    const RunResult r = process(listing(), src, b);
    ASSERT_TRUE(r.ok);
    const std::string pdf =
        (std::filesystem::temp_directory_path() / ("report-info-" + std::to_string(getpid()) + ".pdf")).string();
    std::string error;
    // The title and creator come first; the last two values are the report type, expected below as
    // both Subject and Producer.
    ASSERT_TRUE(
        writePdf(r.document, pdf, {"Listado de Países", "printmod", "Formatos_Factura", "Formatos_Factura"}, error))
        << error;
    const std::string txt = pdf + ".txt";
    ASSERT_EQ(std::system(("pdfinfo '" + pdf + "' > '" + txt + "' 2>&1").c_str()), 0);
    std::ifstream in(txt);
    std::map<std::string, std::string> fields;
    // Splits each line at its first colon only and skips the padding after it, so a creation date
    // keeps the colons of its time.
    for (std::string line; std::getline(in, line);)
        if (const auto colon = line.find(':'); colon != std::string::npos)
            fields[line.substr(0, colon)] = line.substr(line.find_first_not_of(' ', colon + 1));
    // operator[] gives an empty string for a key that pdfinfo did not print, so a missing entry
    // fails as a mismatch.
    EXPECT_EQ(fields["Title"], "Listado de Países");
    EXPECT_EQ(fields["Creator"], "printmod");
    EXPECT_EQ(fields["Subject"], "Formatos_Factura");
    EXPECT_EQ(fields["Producer"], "Formatos_Factura");
    EXPECT_FALSE(fields["CreationDate"].empty());
    EXPECT_EQ(fields["Pages"], "1");
    // The pages are still read as before.
    ASSERT_EQ(std::system(("pdftotext '" + pdf + "' '" + txt + "'").c_str()), 0);
    std::ifstream text(txt);
    std::stringstream all;
    all << text.rdbuf();
    EXPECT_NE(all.str().find("Muñoz"), std::string::npos);
    std::filesystem::remove(pdf);
    std::filesystem::remove(txt);
}

// A code its symbology cannot draw prints as its framed text; the run says
// why in the log, once for the object however many rows print it.
TEST(ReportEngine, ABarCodeThatCannotBeDrawnIsLoggedWithWhy) {
    Definition d;
    d.name = "Etiquetas";
    // The text is an expression, so the code is a quoted literal inside it and is the same for
    // every row.
    Object bars = text(0, 40, "'0123456'");
    bars.kind = ObjectKind::Barcode;
    bars.symbology = "upce";
    Object good = bars;
    good.text = "'04252614'";
    d.bands = {{BandKind::Detail, 10, "", {bars, good}}};
    std::vector<std::string> warnings;
    // The sink gets a view of the line, so warnings are copied into strings. Other levels are
    // passed over, as they would upset the exact comparison below.
    const rt::LogSink before = rt::setLogSink([&](std::string_view, rt::LogLevel level, std::string_view line) {
        if (level == rt::LogLevel::Warning) warnings.emplace_back(line);
    });
    rt::Bindings b;
    RowSource src({{"01", "A", 1}, {"01", "B", 2}, {"02", "C", 3}}, b);
    const RunResult r = process(d, src, b);
    // Put back before the first ASSERT, which may leave the test early: the sink refers to the
    // local `warnings` and must not outlive it.
    rt::setLogSink(before);
    ASSERT_TRUE(r.ok);
    // Three rows print the bad code and one warning is expected; the drawable code beside it adds
    // none.
    EXPECT_EQ(warnings, std::vector<std::string>{"Reporte «Etiquetas»: el código «0123456» no se puede dibujar como "
                                                 "UPC-E: lleva 8 dígitos, o los 11 (12 con el de control) de un UPC-A "
                                                 "que tenga forma UPC-E"});
}

// "Arial" is drawn in its metric twin, and an object's colours in the
// preview's page and the PDF.
TEST(ReportOutput, TextIsDrawnInItsFontAndColours) {
    report::testing::guiApp();
    Definition d = listing();
    Object& title = d.bands[0].objects[0];
    title.font = "Arial";
    title.bold = true;
    title.fontSize = 14;
    // 14 points are about 4.9 mm, more than the 4 mm that text() gives, so the box is made higher.
    title.height = 8;
    title.color = 0x0000FF;       // red
    title.background = 0xFF0000;  // blue
    rt::Bindings b;
    RowSource src({{"01", "Muñoz", 10}}, b);
    const RunResult r = process(d, src, b);
    ASSERT_TRUE(r.ok) << r.error;

    const QImage img = pageImage(r.document, 0, 100);
    // At 100 percent the image has 96 dots an inch, about 3.78 a millimetre. Object positions
    // count from the page margins, which are added here.
    const double k = 96.0 / 25.4;
    const QRect box(int((d.page.left + title.x) * k), int((d.page.top + title.y) * k), int(title.width * k),
                    int(title.height * k));
    // One pixel inside the corner keeps clear of rounding at the edge, and the letters do not
    // reach it.
    EXPECT_EQ(img.pixelColor(box.topLeft() + QPoint(1, 1)), QColor(0, 0, 255));
    int red = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x) {
            // Smoothed edges mix the red with the blue behind, so only nearly pure red counts as
            // part of a letter.
            const QColor c = img.pixelColor(x, y);
            red += c.red() > 200 && c.green() < 60 && c.blue() < 60;
        }
    EXPECT_GT(red, 20);
    // The rest of the page is left as it was: black text on white.
    EXPECT_EQ(img.pixelColor(box.topLeft() - QPoint(2, 2)), QColor(Qt::white));

    const std::string pdf =
        (std::filesystem::temp_directory_path() / ("report-fonts-" + std::to_string(getpid()) + ".pdf")).string();
    std::string error;
    ASSERT_TRUE(writePdf(r.document, pdf, {"Listado", "printmod", "Clientes", "Clientes"}, error)) << error;
    const std::string txt = pdf + ".txt";
    // pdffonts lists the fonts the file uses, which shows the substitution by name instead of by
    // the look of the letters.
    ASSERT_EQ(std::system(("pdffonts '" + pdf + "' > '" + txt + "'").c_str()), 0);
    std::ifstream in(txt);
    std::stringstream fonts;
    fonts << in.rdbuf();
    EXPECT_NE(fonts.str().find("LiberationSans-Bold"), std::string::npos) << fonts.str();
    EXPECT_NE(fonts.str().find("DejaVuSans"), std::string::npos) << fonts.str();  // the page's font for the rest
    std::filesystem::remove(pdf);
    std::filesystem::remove(txt);
}

TEST(ReportOutput, BarCodesAreDrawnAsBars) {
    report::testing::guiApp();
    Document doc;
    doc.width = 80, doc.height = 30;
    Item it;
    it.kind = Item::Kind::Barcode;
    it.x = 5, it.y = 5, it.width = 70, it.height = 15, it.text = "ABC123", it.symbology = "code128";
    doc.pages.push_back({{it}});
    // Counts the changes between dark and light along one pixel row, 9 mm down a page of 30, which
    // crosses the box lying from 5 to 20 mm.
    auto edges = [](const QImage& img) {
        int n = 0;
        const int y = img.height() * 9 / 30;
        for (int x = 1; x < img.width(); ++x) n += (qGray(img.pixel(x, y)) < 128) != (qGray(img.pixel(x - 1, y)) < 128);
        return n;
    };
    // Start, six characters and check have three bars each and the stop four: 28 bars, so 56
    // changes when all are told apart.
    EXPECT_GT(edges(pageImage(doc, 0, 200)), 40);
    doc.pages[0].items[0].symbology = "ean13";  // letters cannot be encoded: a frame with the text
    // A frame adds only its two sides to the count, far from the number that bars would give.
    EXPECT_LT(edges(pageImage(doc, 0, 200)), 10);
}
