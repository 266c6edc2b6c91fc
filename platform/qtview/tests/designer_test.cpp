// The report designer: a definition built through its model (the edits the
// window sends), saved, read back and printed with the same layout; undo and
// redo; the field catalogue; the window itself on the offscreen screen.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QDockWidget>
#include <QGraphicsItem>
#include <QGraphicsView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QSet>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTest>
#include <QTreeWidget>

#include <unistd.h>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>

#include "platform/qtview/designer/design_model.hpp"
#include "platform/qtview/designer/designer_window.hpp"
#include "platform/report/designer.hpp"
#include "platform/report/engine.hpp"
#include "platform/report/output.hpp"
#include "qt_fixture.hpp"

namespace clinora::qtview::designer {
namespace {

using report::BandKind;
using report::Object;
using report::ObjectKind;

// The process id in the name keeps test processes running side by side out of each other's files.
// An existing directory is no error, so each test may call this again.
std::string tempDir() {
    const auto p = std::filesystem::temp_directory_path() / ("clinora-designer-" + std::to_string(getpid()));
    std::filesystem::create_directories(p);
    return p.string();
}

// Three customers as bound variables.
class Rows final : public report::RecordSource {
public:
    // next() only assigns the two members, so the engine sees a new row through these bindings.
    // The object has to stay where it is while a report runs.
    explicit Rows(rt::Bindings& b) {
        b.bindVariable("NOMBRE", name_);
        b.bindVariable("MONTO", amount_);
    }
    // The arguments are ignored: whatever the definition names, the same three rows come.
    bool open(const std::string&, const std::string&, std::string&) override { return true; }
    bool next() override {
        // The amounts add up to 150 + 70 + 5 = 225, the 225.00 that the summary's total has to
        // print.
        static const std::pair<const char*, std::int64_t> rows[] = {
            {"Ana Muñoz", 150}, {"Luis Pérez", 70}, {"Eva Ruiz", 5}};
        // at_ counts the rows handed out, so the fourth call answers false and leaves the last
        // row's values in the variables. Nothing sets it back: a source serves one run.
        if (at_ >= 3) return false;
        name_ = rows[at_].first;
        amount_ = rows[at_].second;
        ++at_;
        return true;
    }

private:
    std::string name_;
    std::int64_t amount_ = 0;
    int at_ = 0;
};

// Bindings and rows are made anew for each call, so two runs start from the same first row and
// their documents can be compared. The check is an EXPECT because ASSERT cannot be used in a
// function that returns a value.
report::Document run(const report::Definition& d) {
    rt::Bindings b;
    Rows rows(b);
    report::RunResult r = report::process(d, rows, b);
    EXPECT_TRUE(r.ok) << r.error;
    return r.document;
}

// Writes one line an item, with its kind, place, size, text and weight, so that two layouts
// compare as strings. Font names and colours are not written, and equal strings say nothing about
// them.
std::string itemsOf(const report::Document& doc) {
    std::ostringstream s;
    for (const auto& page : doc.pages)
        for (const report::Item& it : page.items)
            s << int(it.kind) << ' ' << it.x << ' ' << it.y << ' ' << it.width << ' ' << it.height << ' ' << it.text
              << ' ' << it.bold << '\n';
    return s.str();
}

// A listing built the way the window builds it: bands from the menu, objects
// placed with the mouse, nudged with the arrow keys, a field from the catalogue.
std::unique_ptr<DesignModel> listing() {
    report::Definition d;
    d.type = "Clientes";
    d.name = "Listado";
    auto model = std::make_unique<DesignModel>(d);
    DesignModel& m = *model;
    // The tests address these bands by number: 0 is the page header, 1 the detail and 2 the
    // summary. Changing the order here breaks their selections.
    const int header = m.addBand(BandKind::PageHeader, 7);
    const int detail = m.addBand(BandKind::Detail, 5);
    const int summary = m.addBand(BandKind::Summary, 6);
    // The returned numbers are used after further bands were added, so each new band has to land
    // behind the earlier ones.
    EXPECT_LT(header, detail);
    EXPECT_LT(detail, summary);
    Object title;
    title.kind = ObjectKind::Text;
    title.text = "Cliente";
    title.width = 40, title.height = 4, title.bold = true;
    m.addObject(header, title);
    m.addObject(header, {ObjectKind::Line, 0, 6, 190, 0});
    CatalogueEntry name{"Nombre", 5, 2, "NOMBRE", "@s30"};
    // The field becomes object 0 of the detail band and starts at 0, 0; the moves below bring it
    // to 2.0, 0.5.
    const int nameAt = m.addObject(detail, objectFor(name));
    for (int i = 0; i < 4; ++i) m.moveObject({detail, nameAt}, 0.5, 0);  // four presses of the right arrow
    // A move down does not merge with the moves right before it: the undo test takes it back as a
    // step of its own.
    m.moveObject({detail, nameAt}, 0, 0.5);
    Object amount = objectFor({"Monto", 5, 2, "MONTO", "@n10.2"});
    amount.x = 120;
    const int amountAt = m.addObject(detail, amount);
    // Resized after it was added, so that the undo test can take back the width alone and find the
    // one objectFor gave.
    m.resizeObject({detail, amountAt}, 5, 0);
    // Copied from the local object, while the resize went to the model's own copy: the total keeps
    // the catalogue's width.
    Object total = amount;
    total.aggregate = report::Aggregate::Sum;
    total.x = 120;
    m.addObject(summary, total);
    m.addObject(summary, {ObjectKind::Box, 118, 0, 30, 5});
    return model;
}

// The definition is compared twice after the round trip: as JSON, and by the items it prints. The
// PDF is then read back as text, which shows that the words reach the file and not only the
// document in memory.
TEST(DesignModel, DefinitionSavedReloadedAndPrintedWithTheSameLayout) {
    testing::application();  // the PDF writer's fonts
    auto owned = listing();
    DesignModel& m = *owned;
    const report::Definition& d = m.definition();
    ASSERT_EQ(d.bands.size(), 3u);
    // Refers into the model's own definition, so it is good only while no edit adds or removes
    // objects.
    const Object& name = d.bands[1].objects[0];
    // Four moves of 0.5 from 0 make 2.0.
    EXPECT_DOUBLE_EQ(name.x, 2.0);
    EXPECT_DOUBLE_EQ(name.y, 0.5);
    EXPECT_EQ(name.kind, ObjectKind::Field);
    EXPECT_EQ(name.picture, "@s30");
    EXPECT_TRUE(m.modified());

    const std::string file = tempDir() + "/listado.rpt";
    std::string error;
    ASSERT_TRUE(m.save(file, error)) << error;
    // Saving clears the mark that the edits set just before.
    EXPECT_FALSE(m.modified());
    report::Definition back;
    ASSERT_TRUE(report::loadDefinition(file, back, error)) << error;
    EXPECT_EQ(report::definitionJson(back), report::definitionJson(d));

    const report::Document printed = run(back);
    // Both definitions are run, the reloaded one and the one in memory, so a value lost in the
    // file shows up as a different item.
    EXPECT_EQ(itemsOf(printed), itemsOf(run(d)));
    const std::string items = itemsOf(printed);
    for (const char* t : {"Ana Muñoz", "Eva Ruiz", "225.00"}) EXPECT_NE(items.find(t), std::string::npos) << t;

    const std::string pdf = tempDir() + "/listado.pdf";
    ASSERT_TRUE(report::writePdf(printed, pdf, {}, error)) << error;
    // Needs the pdftotext program on the path; without it the command's status is not 0 and the
    // test stops here. The quotes keep a directory with blanks in one argument.
    ASSERT_EQ(std::system(("pdftotext -layout '" + pdf + "' '" + pdf + ".txt'").c_str()), 0);
    std::ifstream in(pdf + ".txt");
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    for (const char* t : {"Cliente", "Luis Pérez", "150.00", "225.00"}) EXPECT_NE(text.find(t), std::string::npos) << t;
}

// The undo calls follow listing() backwards, one for each edit, so a change to the order of edits
// there has to be made here too.
TEST(DesignModel, UndoAndRedoStepThroughTheEdits) {
    auto owned = listing();
    DesignModel& m = *owned;
    QUndoStack& u = m.undoStack();
    const std::string built = report::definitionJson(m.definition());
    // The arrow presses on one object merge: one step undoes all five moves... of one kind.
    const int steps = u.count();
    u.undo();  // the summary's box
    u.undo();  // the summary's total
    EXPECT_TRUE(m.definition().bands[2].objects.empty());
    u.undo();  // resize of the amount
    // The expected width comes from objectFor with the same name and picture, not from a fixed
    // number, so it follows a change in how widths are worked out.
    EXPECT_DOUBLE_EQ(m.definition().bands[1].objects[1].width, objectFor({"", 5, 2, "MONTO", "@n10.2"}).width);
    u.undo();  // the amount
    u.undo();  // the move down
    EXPECT_DOUBLE_EQ(m.definition().bands[1].objects[0].y, 0.0);
    u.undo();  // the four moves right, merged
    EXPECT_DOUBLE_EQ(m.definition().bands[1].objects[0].x, 0.0);
    while (u.canUndo()) u.undo();
    EXPECT_TRUE(m.definition().bands.empty());
    // With the bands gone the selection has to be empty too, or it would name an object that no
    // longer exists.
    EXPECT_EQ(m.selection(), Selection{});
    while (u.canRedo()) u.redo();
    EXPECT_EQ(u.count(), steps);
    EXPECT_EQ(report::definitionJson(m.definition()), built);
}

TEST(DesignModel, EditsKeepObjectsOnTheSheet) {
    DesignModel m;
    const int band = m.addBand(BandKind::Detail, 5);
    const int at = m.addObject(band, {ObjectKind::Text, 1, 1, 10, 4});
    // From 1, 1 this would reach -4, -4; the model stops at 0, 0.
    m.moveObject({band, at}, -5, -5);
    // 10 by 4 less 20 each way would be negative. The model keeps some size above zero, and the
    // test leaves open how much.
    m.resizeObject({band, at}, -20, -20);
    // Refers into the band's list of objects, so it is read before the edits below, which can move
    // that list.
    const Object& o = m.definition().bands[band].objects[at];
    EXPECT_EQ(o.x, 0);
    EXPECT_EQ(o.y, 0);
    EXPECT_GT(o.width, 0);
    EXPECT_GT(o.height, 0);
    // An edit that names a missing object or band must leave no step behind, or the user would
    // undo something that never happened.
    const int steps = m.undoStack().count();
    m.moveObject({band, 9}, 1, 1);  // no such object
    m.removeBand(4);
    EXPECT_EQ(m.undoStack().count(), steps);
    // Dragging across bands moves the object to the band it lands on.
    const int footer = m.addBand(BandKind::PageFooter, 6);
    // The last two values are the place within the new band. The object leaves the old band's
    // list, becomes number 0 of the footer's, and the selection goes with it.
    m.placeObject({band, at}, footer, 3, 1);
    EXPECT_TRUE(m.definition().bands[band].objects.empty());
    ASSERT_EQ(m.definition().bands[footer].objects.size(), 1u);
    EXPECT_EQ(m.selection(), (Selection{footer, 0}));
}

TEST(DesignModel, CatalogueEntriesAndTheirObjects) {
    // A record is five parts, each closed by a bar: text, a number, level, name and picture. In
    // the Código record the level is 2 and the picture @s19.
    const auto entries = parseCatalogue(
        "@ProcessedFiles|1|0|Clientes||Tabla de Clientes|2|-1|ProcliML||Código|5|2|PRO:CODIGO|@s19|"
        "|5|2|GLO:NOMSER|@s60|@Functions|2|-1| ||Monto en letras|5|2|MontoEscrito(STRING)|@s120|"
        "Opciones del Formato Nº. 30|5|2|OpcionesFormato30|@n1|");
    // An empty part counts as well. The fourth record starts with one, seen as two bars after
    // @s19; dropping it would shift the records behind it by one part.
    ASSERT_EQ(entries.size(), 7u);
    EXPECT_EQ(entries[1].name, "ProcliML");
    EXPECT_EQ(entries[1].level, -1);
    EXPECT_EQ(entries[3].description, "");  // an item without a description is a record too
    // An entry's number in the catalogue, with the kind and text that its object must get.
    struct Case {
        std::size_t entry;
        ObjectKind kind;
        std::string text;
    };
    for (const Case& c :
         {Case{2, ObjectKind::Field, "PRO:CODIGO"}, Case{5, ObjectKind::Expression, "MontoEscrito(STRING)"},
          Case{6, ObjectKind::Expression, "OpcionesFormato30()"}}) {
        // A call with its argument is taken as written, and OpcionesFormato30 gets its brackets
        // added. A bare name is not by itself an expression: NOMBRE in listing() becomes a field.
        const Object o = objectFor(entries[c.entry]);
        EXPECT_EQ(o.kind, c.kind);
        EXPECT_EQ(o.text, c.text);
        EXPECT_EQ(o.picture, entries[c.entry].picture);
    }
    // A numeric picture puts the field to the right, so that amounts line up.
    EXPECT_EQ(objectFor({"", 5, 2, "PRO:LIMITE", "@n12.2"}).align, report::Align::Right);
}

TEST(DesignModel, PreviewShowsSamplesWithoutData) {
    auto owned = listing();
    DesignModel& m = *owned;
    // A group on a name nothing binds must not stop the preview.
    m.addBand(BandKind::GroupHeader, 5, "PRO:CODZON");
    // No record source is passed: the values on the page are made up from the definition alone.
    const report::Document doc = sampleDocument(m.definition(), 5);
    ASSERT_FALSE(doc.empty());
    const std::string items = itemsOf(doc);
    // The amount's numeric picture gives a sample number, while the customer's text field shows
    // its own name.
    EXPECT_NE(items.find("1,234.56"), std::string::npos) << items;
    EXPECT_NE(items.find("NOMBRE"), std::string::npos);
}

TEST(DesignModel, TheSearchFindsItemsByTextOrNameWhateverTheCaseAndAccents) {
    const auto entries = parseCatalogue(
        "@ProcessedFiles|1|0|Rpt_Seniat||Archivo con información Mensual del Seniat|2|-1|FormaSeniat||"
        "Excedente de Credito Fiscal del Mes Anterior (Mes Anterior)|5|2|FOR:F30ExcBaseImponible|@n-21.2|"
        "Devolución solicitada (Solo Exportador)|5|2|FOR:F30DevBaseImponible|@n-21.2|"
        "@Functions|2|-1| ||Convierte monto a otra moneda|5|2|ConvBC(Monto)|@n-17.2|");
    // The numbers in found are places in the whole catalogue, headings counted, and not places
    // among the hits.
    struct Case {
        const char* query;
        std::vector<int> found;
    };
    // Headings are 0, 1 and 4, so an empty query lists 2, 3 and 5. The word seniat stands only in
    // headings and finds nothing. Accents are ignored both ways: crédito finds Credito, DEVOLUCION
    // finds Devolución. Blanks around a query do not count.
    for (const Case& c : {Case{"", {2, 3, 5}}, Case{"crédito fiscal", {2}}, Case{"DEVOLUCION", {3}},
                          Case{"f30dev", {3}}, Case{"convbc(", {5}}, Case{"seniat", {}}, Case{"  moneda ", {5}}}) {
        EXPECT_EQ(searchCatalogue(entries, c.query), c.found) << c.query;
    }
}

TEST(DesignModel, ThePreviewShowsAFieldsCatalogueTextAndAnUnlistedFieldItsName) {
    report::Definition d;
    d.type = "Clientes";
    report::Band detail{BandKind::Detail, 5, "", {}};
    // Four cases: a name listed with a text, one written in another case than the catalogue's, one
    // listed with an empty text, and a number.
    for (const char* name : {"PRO:NOMBRE", "pro:codigo", "PRO:NUMTEL", "PRO:LIMITE"}) {
        Object o = objectFor({"", 5, 2, name, std::string(name) == "PRO:LIMITE" ? "@n10.2" : "@s30"});
        // The count is read before the object is added, so the fields stand at 0, 45, 90 and 135,
        // side by side in the order of the names.
        o.x = double(detail.objects.size()) * 45;
        detail.objects.push_back(o);
    }
    d.bands.push_back(detail);
    const auto catalogue = parseCatalogue(
        "@ProcessedFiles|1|0|Clientes||Tabla de Clientes|2|-1|ProcliML||Nombre o Razón Social|5|2|PRO:NOMBRE|@s100|"
        "Código|5|2|PRO:CODIGO|@s25||5|2|PRO:NUMTEL|@s40|Límite de crédito|5|2|PRO:LIMITE|@n-23.2|");
    // With 1 the detail band is printed once, so the page holds just the four fields and can be
    // compared whole.
    const report::Document doc = sampleDocument(d, catalogue, 1);
    ASSERT_FALSE(doc.empty());
    std::vector<std::string> texts;
    for (const report::Item& it : doc.pages[0].items) texts.push_back(it.text);
    // A number keeps its sample; an item without a text, or a name not listed, shows the name.
    EXPECT_EQ(texts, (std::vector<std::string>{"Nombre o Razón Social", "Código", "PRO:NUMTEL", "  1,234.56"}));
    // The same definition without a catalogue: there is no text to look up, so the name stands.
    EXPECT_EQ(sampleDocument(d, 1).pages[0].items[0].text, "PRO:NOMBRE");
}

// The steps build on one another: what is inserted and dropped in the middle is what the saved
// file is checked for at the end.
TEST(DesignerWindow, KeysMoveAndResizeAndTheSheetIsShown) {
    testing::application();
    report::DesignRequest r;
    // The definition is copied here because the model from listing() is gone once this statement
    // ends; a reference to it would be left dangling.
    r.definition = listing()->definition();
    r.definition.name = "Listado de Clientes";
    r.file = tempDir() + "/ventana.rpt";
    r.catalogue =
        "@ProcessedFiles|1|0|Clientes||Tabla de Clientes|2|-1|ProcliML||Código|5|2|PRO:CODIGO|@s19|"
        "Nombre o razón social|5|2|PRO:NOMBRE|@s40|@Data|2|-1| ||Nombre de la empresa|5|2|GLO:NOMSER|@s60|";
    DesignerWindow w(r);
    w.show();
    testing::settle(200);
    // The window's own model: edits made through m and those made by the window's keys work on the
    // same definition.
    DesignModel& m = w.model();
    EXPECT_LE(w.width(), 1280);  // the layout check's screen
    EXPECT_LE(w.height(), 768);
    m.select({1, 0});
    // Copied, because object() points into the model and the keys below change what it points to.
    const Object before = *m.object({1, 0});
    EXPECT_TRUE(w.sheetKey(Qt::Key_Right, Qt::NoModifier));
    EXPECT_TRUE(w.sheetKey(Qt::Key_Down, Qt::NoModifier));
    // With Shift the arrow changes the width and leaves the place: x grows by 0.5 only, from the
    // first key.
    EXPECT_TRUE(w.sheetKey(Qt::Key_Right, Qt::ShiftModifier));
    const Object after = *m.object({1, 0});
    EXPECT_DOUBLE_EQ(after.x, before.x + 0.5);
    EXPECT_DOUBLE_EQ(after.y, before.y + 0.5);
    EXPECT_DOUBLE_EQ(after.width, before.width + 0.5);
    EXPECT_TRUE(w.sheetKey(Qt::Key_Tab, Qt::NoModifier));
    EXPECT_EQ(m.selection(), (Selection{1, 1}));
    m.select({2, 1});  // the last object: Tab goes round to the first
    w.sheetKey(Qt::Key_Tab, Qt::NoModifier);
    EXPECT_EQ(m.selection(), (Selection{0, 0}));
    m.select({1, 0});
    // Entry 3 is the customer's name. No band is given: it goes to the end of the detail band,
    // where the selected object is.
    w.insertEntry(parseCatalogue(r.catalogue)[3]);
    EXPECT_EQ(m.definition().bands[1].objects.back().text, "PRO:NOMBRE");
    // Dragged from the catalogue onto the summary band, at the drop's place.
    w.dropEntry(2, 50.3, m.bandTop(2) + 1.1);
    EXPECT_EQ(m.definition().bands[2].objects.back().text, "PRO:CODIGO");
    // Rounded to the nearest half millimetre: 50.3 becomes 50.5, and 1.1 below the band's top
    // becomes 1.0.
    EXPECT_DOUBLE_EQ(m.definition().bands[2].objects.back().x, 50.5);
    EXPECT_DOUBLE_EQ(m.definition().bands[2].objects.back().y, 1.0);
    const std::size_t objects = m.definition().bands[2].objects.size();
    w.dropEntry(0, 10, m.bandTop(2) + 1);  // a heading is no field
    EXPECT_EQ(m.definition().bands[2].objects.size(), objects);
    // The catalogue's three headings and their names.
    auto* tree = w.findChild<QTreeWidget*>();
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->topLevelItemCount(), 2);
    m.select({1, 1});  // the amount: the properties of a field show
    w.refreshNow();
    testing::settle(200);
    const QImage img = w.grab().toImage();
    // Saving an image does not create its directory. The path is relative, so the pictures land
    // below the directory the test is run from.
    QDir().mkpath("screenshots");
    EXPECT_TRUE(img.save("screenshots/report_designer.png"));
    // What the designer's preview shows: the sample page.
    EXPECT_TRUE(
        report::pageImage(sampleDocument(m.definition()), 0, 100).save("screenshots/report_designer_preview.png"));
    // A window left blank would show a colour or two. Every fourth dot each way is enough to tell
    // and keeps the loop short.
    QSet<QRgb> colours;
    for (int y = 0; y < img.height(); y += 4)
        for (int x = 0; x < img.width(); x += 4) colours.insert(img.pixel(x, y));
    EXPECT_GT(colours.size(), 8);
    ASSERT_TRUE(w.save());
    EXPECT_TRUE(w.saved());
    report::Definition back;
    std::string error;
    ASSERT_TRUE(report::loadDefinition(r.file, back, error)) << error;
    EXPECT_EQ(back.bands[1].objects.back().text, "PRO:NOMBRE");
    w.close();
}

// An object's font family, weight and colours from the properties panel;
// a colour that is not one is refused and the object keeps its own.
TEST(DesignerWindow, ThePanelEditsAnObjectsFontAndColours) {
    // The values are put in through the panel's own widgets and read from the model, so the way
    // from the one to the other is what is tested.
    testing::application();
    report::DesignRequest r;
    r.definition = listing()->definition();
    r.file = tempDir() + "/colores.rpt";
    DesignerWindow w(r);
    w.show();
    DesignModel& m = w.model();
    m.select({1, 0});
    w.refreshNow();
    // setText does not emit editingFinished, so it is emitted by hand, as leaving the field would
    // do. A failed ASSERT in here leaves only the lambda; the test goes on.
    auto edit = [&w](const char* name, const QString& text) {
        auto* e = w.findChild<QLineEdit*>(name);
        ASSERT_NE(e, nullptr) << name;
        ASSERT_TRUE(e->isEnabled()) << name;
        e->setText(text);
        emit e->editingFinished();
    };
    edit("ObjectFont", "Arial");
    edit("ObjectColor", "#FF0000");
    edit("ObjectBackground", "FFFFFF");
    // The box is found by its caption, so a change of that word leaves it unticked and the check
    // of bold below fails.
    for (QCheckBox* c : w.findChildren<QCheckBox*>())
        if (c->text() == "Negrita") c->setChecked(true);
    const Object o = *m.object({1, 0});
    EXPECT_EQ(o.font, "Arial");
    EXPECT_TRUE(o.bold);
    // Red is the lowest byte: #FF0000 is kept as 0x0000FF.
    EXPECT_EQ(o.color, 0x0000FF);  // kept in Windows order
    // Typed without the number sign, which is accepted too.
    EXPECT_EQ(o.background, 0xFFFFFF);

    // The sheet shows the fill.
    edit("ObjectBackground", "#00C000");
    w.refreshNow();
    testing::settle(100);
    const QImage sheet = w.findChild<QGraphicsView*>("Sheet")->grab().toImage();
    QDir().mkpath("screenshots");
    EXPECT_TRUE(sheet.save("screenshots/report_designer_colours.png"));
    // One dot of exactly the fill's colour is enough, and the search stops there.
    bool green = false;
    for (int y = 0; y < sheet.height() && !green; ++y)
        for (int x = 0; x < sheet.width() && !green; ++x) green = sheet.pixel(x, y) == qRgb(0, 0xC0, 0);
    EXPECT_TRUE(green);
    // Green is the middle byte, so this value reads the same in both orders.
    EXPECT_EQ(m.object({1, 0})->background, 0x00C000);

    // Two digits are no colour, so the red set before must still be there.
    edit("ObjectColor", "#12");
    EXPECT_EQ(m.object({1, 0})->color, 0x0000FF);
    edit("ObjectColor", "");
    edit("ObjectBackground", "");
    EXPECT_EQ(m.object({1, 0})->color, 0);
    // No fill is -1 and not 0, since 0 is black. For the text's colour an empty field gives 0.
    EXPECT_EQ(m.object({1, 0})->background, -1);

    // Shown again as written when the object is selected anew.
    m.select({1, 1});
    // Another object was selected in between, so the panel has to fill its fields from the model
    // again and cannot just keep what was typed.
    m.select({1, 0});
    w.refreshNow();
    EXPECT_EQ(w.findChild<QLineEdit*>("ObjectFont")->text(), "Arial");
    ASSERT_TRUE(w.save());
    report::Definition back;
    std::string error;
    ASSERT_TRUE(report::loadDefinition(r.file, back, error)) << error;
    EXPECT_EQ(back.bands[1].objects[0].font, "Arial");
    w.close();
}

// Pressing on an object that is not selected yet and dragging it moves it:
// selecting must not rebuild the sheet under the mouse.
// The properties pane shows its rows whole at the window's size: nothing of
// an object's, a band's or the report's page is cut at the right edge.
TEST(DesignerWindow, ThePropertiesPaneShowsItsRowsWhole) {
    testing::application();
    report::DesignRequest r;
    r.definition = listing()->definition();
    r.file = tempDir() + "/propiedades.rpt";
    DesignerWindow w(r);
    w.show();
    // Sizes are measured below, and before the window is exposed its layout may not have its final
    // ones.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    auto* dock = w.findChild<QDockWidget*>("Properties");
    ASSERT_NE(dock, nullptr);
    // The dock holds a scroll area, and that holds a stack with the pages. The casts follow this
    // nesting, so another container in between stops the test.
    auto* scroll = qobject_cast<QScrollArea*>(dock->widget());
    ASSERT_NE(scroll, nullptr);
    auto* pages = qobject_cast<QStackedWidget*>(scroll->widget());
    ASSERT_NE(pages, nullptr);
    // Each object's page (its caption names its band), each band's and the report's.
    DesignModel& m = w.model();
    // An empty selection stands for the report itself, a band with object -1 for the band, and a
    // band with object 0 for its first object.
    std::vector<Selection> selections{Selection{}};
    for (int band = 0; band < int(r.definition.bands.size()); ++band) {
        selections.push_back({band, -1});
        // object() answers null for a band without objects, and then only the band's page is
        // looked at.
        if (m.object({band, 0})) selections.push_back({band, 0});
    }
    for (const Selection& s : selections) {
        SCOPED_TRACE(std::to_string(s.band) + "/" + std::to_string(s.object));
        m.select(s);
        w.refreshNow();
        // Lets the layout of the page just shown run before its widgets are measured.
        QApplication::processEvents();
        QWidget* page = pages->currentWidget();
        ASSERT_NE(page, nullptr);
        for (QWidget* c : page->findChildren<QWidget*>()) {
            // Hidden widgets have no place that matters, and one that is a window of its own, such
            // as a popup, is not laid out in the pane.
            if (!c->isVisibleTo(pages) || c->isWindow()) continue;
            const QRect at(c->mapTo(scroll->viewport(), QPoint(0, 0)), c->size());
            // A QRect's right edge is its last dot: in a viewport 300 wide it may be 299 at most.
            EXPECT_LE(at.right(), scroll->viewport()->width() - 1)
                << c->metaObject()->className() << " " << c->objectName().toStdString();
            if (auto* box = qobject_cast<QAbstractButton*>(c)) {
                // A button squeezed by its layout passes the edge check while its caption is cut,
                // so its width is held against the one it asks for.
                EXPECT_GE(box->width(), box->sizeHint().width()) << box->text().toStdString();
            }
        }
    }
}

// Real mouse events go to the sheet's viewport, so the press has to select the object and start
// the drag in one go: the test selects nothing beforehand.
TEST(DesignerWindow, DraggingAnObjectMovesItOnTheGrid) {
    testing::application();
    report::DesignRequest r;
    r.definition = listing()->definition();
    DesignerWindow w(r);
    w.show();
    testing::settle(200);
    auto* view = w.findChild<QGraphicsView*>("Sheet");
    ASSERT_NE(view, nullptr);
    DesignModel& m = w.model();
    const Object before = *m.object({1, 1});
    // The scene has four units to the millimetre, and y counts from the band's top on the sheet.
    // Two millimetres further in, the press falls inside the object and not on its edge.
    const QPoint at = view->mapFromScene(QPointF((before.x + 2) * 4, (m.bandTop(1) + before.y + 2) * 4));
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, at);
    testing::settle(50);
    // Four moves of ten dots, since a drag reaches the sheet as a row of moves and not as one
    // jump.
    for (int dx = 10; dx <= 40; dx += 10) QTest::mouseMove(view->viewport(), at + QPoint(dx, 0));
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, at + QPoint(40, 0));
    testing::settle(50);
    // At a zoom of 1 the 40 dots are 40 / 4 = 10 millimetres; at a zoom of 2 they are 5.
    const double expected = 40 / view->transform().m11() / 4;  // dots on the screen to millimetres
    const Object after = *m.object({1, 1});
    // The tolerance leaves room for the rounding to the grid, so the distance need not match
    // exactly.
    EXPECT_NEAR(after.x - before.x, expected, 1.0);
    EXPECT_DOUBLE_EQ(after.y, before.y);
    // Twice a place on the grid is a whole number: 130.5 gives 261, while 130.3 gives 260.6.
    EXPECT_DOUBLE_EQ(after.x * 2, std::round(after.x * 2));  // on the half-millimetre grid
    EXPECT_EQ(m.selection(), (Selection{1, 1}));
}

// A bar code written in the definition that its symbology cannot draw is
// shown as such on the sheet, with why; a good one shows no word.
TEST(DesignerWindow, ABarCodeThatCannotBeDrawnSaysWhyOnTheSheet) {
    // Both codes go into the definition before the window opens, past the panel, as they would
    // come from a file.
    testing::application();
    report::DesignRequest r;
    r.definition = listing()->definition();
    // The first has seven digits and is refused; the second has eight and is drawn. The inner
    // quotes make the text a literal, and the message shows it without them.
    for (const char* code : {"'0123456'", "'04252614'"}) {
        Object o;
        o.kind = ObjectKind::Barcode;
        o.symbology = "upce";
        o.text = code;
        o.x = 10, o.y = 1, o.width = 40, o.height = 12;
        r.definition.bands[1].objects.push_back(o);
    }
    DesignerWindow w(r);
    w.show();
    testing::settle(200);
    auto* view = w.findChild<QGraphicsView*>("Sheet");
    ASSERT_NE(view, nullptr);
    QStringList tips;
    // Tips are gathered from the whole scene, so the single one expected also shows that the good
    // code and the other objects have none.
    for (QGraphicsItem* item : view->scene()->items())
        if (!item->toolTip().isEmpty()) tips << item->toolTip();
    EXPECT_EQ(tips, QStringList{"el código «0123456» no se puede dibujar como UPC-E: lleva 8 dígitos, o los 11 (12 "
                                "con el de control) de un UPC-A que tenga forma UPC-E"});
}

// A bar code's four quiet zones are edited beside its symbology and kept
// with the definition; other objects have none to edit.
TEST(DesignerWindow, ABarCodesQuietZonesAreEditedAndSaved) {
    testing::application();
    report::DesignRequest r;
    r.definition = listing()->definition();
    r.file = tempDir() + "/margenes.rpt";
    Object bars;
    bars.kind = ObjectKind::Barcode, bars.symbology = "2", bars.text = "'P001'";
    bars.x = 10, bars.y = 1, bars.width = 50, bars.height = 12;
    // Only left and right are set, so the panel has to show 0 for top and bottom.
    bars.quietLeft = 10, bars.quietRight = 8;
    r.definition.bands[1].objects.push_back(bars);
    // The new bar code is the last object of the detail band. The window starts from this
    // definition, so the number holds in its model as well.
    const Selection at{1, int(r.definition.bands[1].objects.size()) - 1};
    DesignerWindow w(r);
    w.show();
    testing::settle(200);
    DesignModel& m = w.model();
    m.select(at);
    w.refreshNow();
    QStringList captions;
    for (const QLabel* l : w.findChildren<QLabel*>()) captions << l->text();
    const char* names[] = {"QuietLeft", "QuietRight", "QuietTop", "QuietBottom"};
    const char* texts[] = {"Margen izquierdo:", "Margen derecho:", "Margen superior:", "Margen inferior:"};
    const int shown[] = {10, 8, 0, 0};
    std::vector<QSpinBox*> boxes;
    // The names, captions and values run in step: left, right, top, bottom. The boxes are kept in
    // that order for the edits below.
    for (int i = 0; i < 4; ++i) {
        auto* box = w.findChild<QSpinBox*>(names[i]);
        ASSERT_NE(box, nullptr) << names[i];
        EXPECT_TRUE(captions.contains(texts[i])) << texts[i];
        EXPECT_EQ(box->value(), shown[i]) << names[i];
        EXPECT_TRUE(box->isEnabled());
        boxes.push_back(box);
    }
    // The box's limit is tied to the report library's constant, so raising one alone is noticed.
    EXPECT_EQ(boxes[0]->maximum(), report::kMaxQuietZone);
    // setValue signals the change by itself, so nothing has to be emitted here. Top and right are
    // set in turn, and the second edit must not bring back the old top.
    boxes[2]->setValue(3);
    boxes[1]->setValue(12);
    const Object& edited = *m.object(at);
    EXPECT_EQ(std::vector<int>({edited.quietLeft, edited.quietRight, edited.quietTop, edited.quietBottom}),
              std::vector<int>({10, 12, 3, 0}));
    testing::settle(50);
    QDir().mkpath("screenshots");
    EXPECT_TRUE(w.grab().toImage().save("screenshots/report_designer_barcode.png"));

    m.select({1, 0});  // a field: no quiet zones
    w.refreshNow();
    // The same boxes as before: they stay in the panel and are only disabled for a field.
    for (QSpinBox* box : boxes) EXPECT_FALSE(box->isEnabled());

    ASSERT_TRUE(w.save());
    report::Definition back;
    std::string error;
    ASSERT_TRUE(report::loadDefinition(r.file, back, error)) << error;
    const Object& kept = back.bands[at.band].objects[at.object];
    EXPECT_EQ(std::vector<int>({kept.quietLeft, kept.quietRight, kept.quietTop, kept.quietBottom}),
              std::vector<int>({10, 12, 3, 0}));
    w.close();
}

// The kit's design call from a logic thread opens the window on the GUI
// thread and waits; closing it answers whether it was saved.
TEST(DesignerWindow, EditPageWaitsForTheWindow) {
    // editPage blocks until the window is closed, so it runs on a thread of its own while this
    // one, the GUI thread, serves the window.
    testing::application();
    installDesigner();
    report::DesignRequest r;
    r.definition.type = "Clientes";
    r.definition.bands.push_back({BandKind::Detail, 5, "", {}});
    r.file = tempDir() + "/espera.rpt";
    // -1 means no answer yet, 0 closed without saving and 1 saved. It is atomic because one thread
    // writes it while the other waits on it.
    std::atomic<int> answer{-1};
    // The request is shared by reference with the logic thread, so this thread leaves it alone
    // until the join.
    std::thread logic([&] { answer = report::editPage(r) ? 1 : 0; });
    DesignerWindow* w = nullptr;
    // The window appears some time after the call, so the top-level widgets are searched again
    // until a visible designer is among them.
    ASSERT_TRUE(testing::waitFor([&] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if ((w = qobject_cast<DesignerWindow*>(top)) && w->isVisible()) return true;
        return false;
    }));
    w->model().addObject(0, {ObjectKind::Text, 0, 0, 20, 4, "Hola"});
    // Saved before it is closed: this is what makes the answer 1.
    ASSERT_TRUE(w->save());
    w->close();
    ASSERT_TRUE(testing::waitFor([&] { return answer >= 0; }));
    // After the join the request can be read here again; the edited definition has come back in
    // it.
    logic.join();
    // Takes the installed designer out again, so that it does not stay set for the tests that
    // follow.
    report::setDesigner({});
    EXPECT_EQ(answer, 1);
    ASSERT_EQ(r.definition.bands[0].objects.size(), 1u);
    EXPECT_EQ(r.definition.bands[0].objects[0].text, "Hola");
}

}  // namespace
}  // namespace clinora::qtview::designer
