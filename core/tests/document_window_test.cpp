// The document-window base on a window of its own: a line form that stores
// one line, a totals window that stores or not, and the header's look-ups.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/dictionary/files/almacen.hpp"
#include "core/dictionary/files/centroscostos.hpp"
#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/detmovml.hpp"
#include "core/dictionary/files/tempultdocumento.hpp"
#include "core/forms/document_window.hpp"
#include "core/forms/global_binding.hpp"
#include "core/tests/params_fixture.hpp"
#include "core/tests/stock_document_station.hpp"

namespace clinora::core::testing {
namespace {

namespace level = ui::level;

// What the window's stand-ins saw and do.
struct Play {
    bool stores = true;                 // the totals window stores the document
    bool escapes = false;               // the line form is left with Esc, storing nothing
    int totalled = 0;                   // the totals window's runs
    std::string totalControl;           // GLO:CONTROL when the totals window ran
    std::vector<std::string> newLines;  // the record each new line's form was handed
};
Play play;
int lineStamp = 0;  // stamps stay unique across the tests' documents

void keyLine() {
    ui::GlobalResponse = ui::RequestCancelled;
    GLO.INSERTAR = 0;
    if (ui::GlobalRequest != ui::InsertRecord) return;
    const bool own = rt::clip(DET.CONTROL.get()) == rt::clip(GLO.CONTROL.str());
    play.newLines.push_back(std::string(own ? "doc" : rt::clip(DET.CONTROL.get())) + "|" +
                            std::string(rt::clip(DET.CODPRO.get())) + "|" +
                            std::string(rt::clip(DET.FHPRODBASE.get())) + "|" + std::to_string(int(DET.COMPONENTE)) +
                            "|" + (DET.CANTIDADDEV.get().isZero() ? "0" : "returned"));
    if (play.escapes) {
        GLO.ESCAPAR = 1;
        return;
    }
    DETMOVML.buffer().clear();
    DET.CONTROL = GLO.CONTROL.str();
    DET.FECHORA = "stamp" + std::to_string(++lineStamp);
    DET.CODPRO = "P1";
    if (DETMOVML.file().add() == 0) ui::GlobalResponse = ui::RequestCompleted;
}

int linesUnder(std::string_view held) {
    const std::string control(rt::clip(held));
    data::RecordFile& d = DETMOVML.file();
    d.buffer().clear();
    DET.CONTROL = control;
    int n = 0;
    if (d.setKeyRange(DET.KEYDET01, 1) == 0)
        while (d.next() == 0 && DET.CONTROL.get() == control) ++n;
    return n;
}

class TestDocument : public DocumentWindow {
public:
    TestDocument() : DocumentWindow("DocumentoPrueba") {
        ui::Window& w = window;
        w.props().title = "Documento";
        w.props().rect = {0, 0, 400, 300};
        firstField_ = w.entry("?GLO:CODIGO", "@s10").use(bindGlobal(GLO.CODIGO)).alert(ui::key::ESC).alert(ui::key::UP);
        attachLines(w.list("?Browse:1").alert(ui::key::ESC).alert(ui::key::ENTER))
            .AddField(DET, DETMOVML_Record::F::CODPRO, "Código", "@s15")
            .AddTotal(ui::TotalKind::Count, lines_);
        insert_ = w.button("?Insert", "&Agregar");
        totalize_ = w.button("?Totalizar", "&Totalizar");
        quit_ = w.button("?Salir", "&Salir");
    }

    int TakeSelected() override {
        if (Field() == list_ && window.focus() == list_) return enterLines();
        return DocumentWindow::TakeSelected();
    }
    int TakeAccepted() override {
        if (Field() == quit_) return leave("¿Salir?");
        return DocumentWindow::TakeAccepted();
    }

private:
    void dropPending() override {
        data::RecordFile& d = DETMOVML.file();
        const std::string control(rt::clip(GLO.CONTROL.str()));
        for (;;) {
            d.buffer().clear();
            DET.CONTROL = control;
            if (d.setKeyRange(DET.KEYDET01, 1) != 0 || d.next() != 0 || DET.CONTROL.get() != control || d.erase() != 0)
                return;
        }
    }
    void opened() override { nextDocument(); }
    std::function<void()> lineForm() const override { return keyLine; }
    int totalsRefused() override { return 0; }
    bool runTotals() override {
        ++play.totalled;
        play.totalControl = GLO.CONTROL.str();
        return play.stores;
    }
    int nextDocument() override {
        newControl();
        lines().ResetFromTop();
        Reset(true);
        Select(firstField_);
        return level::Notify;
    }

    int quit_ = 0;
};

void runTestDocument() {
    DETMOVML.access().Open();
    {
        TestDocument w;
        w.Run();
    }
    DETMOVML.access().Close();
}

// The base's static look-ups, within reach.
struct LookUps : DocumentWindow {
    using DocumentWindow::lookUpCentre;
    using DocumentWindow::lookUpWarehouse;
};

// The lists the look-ups open: they choose `chosen` unless it is empty.
std::string chosen;
int listed = 0;
void warehouseList() {
    ++listed;
    ui::GlobalResponse = chosen.empty() ? ui::RequestCancelled : ui::RequestCompleted;
    if (!chosen.empty()) ALM.CODIGO = chosen;
}
void centreList() {
    ++listed;
    ui::GlobalResponse = chosen.empty() ? ui::RequestCancelled : ui::RequestCompleted;
    if (!chosen.empty()) CEN.CENTROCOSTO = chosen;
}

class DocumentWindowTest : public StockDocumentStation {
protected:
    void SetUp() override {
        StockDocumentStation::SetUp();
        ASSERT_EQ(seedParameters(), 0);  // the control numbers' counter
        play = Play{};
        chosen.clear();
        listed = 0;
        ASSERT_EQ(DETMOVML.access().Open(), data::Level::Benign);
    }
    void TearDown() override {
        DETMOVML.access().Close();
        StockDocumentStation::TearDown();
    }
};

// A document the totals window stored keeps its lines when the next document
// starts (which drops whatever is pending under GLO:CONTROL); one it did not
// store stays pending on the list until the window is left.
TEST_F(DocumentWindowTest, AStoredDocumentKeepsItsLinesAndAnUnstoredOneStaysPending) {
    for (const bool stores : {true, false}) {
        SCOPED_TRACE(stores ? "stored" : "not stored");
        play = Play{};
        play.stores = stores;
        ScriptDriver d;
        d.focus("?Browse:1")  // the first entry opens the line form by itself
            .inspect([](const Screen& s) { EXPECT_EQ(s.control("?Browse:1").rows.size(), 1u); })
            .accept("?Totalizar")
            .inspect([stores](const Screen& s) {
                EXPECT_EQ(s.focusName(), stores ? "?GLO:CODIGO" : "?Browse:1");
                EXPECT_EQ(s.control("?Browse:1").rows.size(), stores ? 0u : 1u);
                EXPECT_EQ(linesUnder(play.totalControl), 1);
                EXPECT_EQ(GLO.CONTROL.str() == play.totalControl, !stores);
            })
            .accept("?Salir")
            .answer(rt::BUTTON_YES);
        ASSERT_TRUE(run(d, runTestDocument));
        EXPECT_EQ(play.totalled, 1);
        EXPECT_EQ(linesUnder(play.totalControl), stores ? 1 : 0);
        EXPECT_TRUE(GLO.CONTROL.str().empty());
    }
}

// Esc from a new line's form: with no line keyed the focus stays on the list;
// with lines the document goes to its totals.
TEST_F(DocumentWindowTest, EscFromANewLineTotalsOnlyADocumentWithLines) {
    ScriptDriver d;
    d.inspect([](const Screen&) { play.escapes = true; })
        .accept("?Insert")
        .inspect([](const Screen& s) {
            EXPECT_EQ(play.totalled, 0);
            EXPECT_EQ(s.focusName(), "?Browse:1");
            play.escapes = false;
        })
        .accept("?Insert")
        .inspect([](const Screen&) { play.escapes = true; })
        .accept("?Insert")
        .inspect([](const Screen&) { EXPECT_EQ(play.totalled, 1); })
        .press(key::ESC);  // on the first field of the next document: the window closes
    ASSERT_TRUE(run(d, runTestDocument));
    EXPECT_EQ(linesUnder(play.totalControl), 1);
}

// Each new line's form is handed a cleared record under the document's
// control, whatever row the list or another window last read into the
// buffer: a line of another document (a kit's component, a returned line)
// never lends the new one its fields.
TEST_F(DocumentWindowTest, ANewLineStartsFromAClearedRecordOfItsDocument) {
    auto anotherDocumentsLine = [](const Screen&) {
        DET.CONTROL = "OTRO";
        DET.CODPRO = "P9";
        DET.FHPRODBASE = "KIT-DE-OTRO";
        DET.COMPONENTE = 1;
        DET.CANTIDADDEV = rt::Value(rt::Decimal(2));
    };
    ScriptDriver d;
    d.inspect(anotherDocumentsLine).accept("?Insert").inspect(anotherDocumentsLine).accept("?Insert").accept("?Salir");
    d.answer(rt::BUTTON_YES);
    ASSERT_TRUE(run(d, runTestDocument));
    ASSERT_GE(play.newLines.size(), 2u);
    for (const std::string& seen : play.newLines) EXPECT_EQ(seen, "doc|||0|0");
}

// A code on file stands without its list; one not on file (or the "..."
// button) opens the list, whose choice is taken; a list left without one
// leaves the code as typed.
TEST_F(DocumentWindowTest, AWarehouseOrCentreNotOnFileIsChosenFromItsList) {
    warehouses({"01"});
    put(CENTROSCOSTOS, [] { CEN.CENTROCOSTO = "ADMIN"; });
    struct Case {
        const char* typed;
        bool pick;
        const char* choice;
        bool found;
        const char* after;
        int lists;
    };
    const Case cases[] = {
        {"01", false, "", true, "01", 0},  {"09", false, "01", true, "01", 1}, {"01", true, "02", true, "02", 1},
        {"09", false, "", false, "09", 1}, {"", false, "", false, "", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + (c.pick ? " picked" : ""));
        chosen = c.choice;
        listed = 0;
        CStr<3> code;
        code = c.typed;
        EXPECT_EQ(LookUps::lookUpWarehouse(code, c.pick, warehouseList), c.found);
        EXPECT_EQ(code.str(), c.after);
        EXPECT_EQ(listed, c.lists);
    }
    const Case centres[] = {
        {"ADMIN", false, "", true, "ADMIN", 0},       {"", false, "", true, "", 0},
        {"OTRO", false, "ADMIN", true, "ADMIN", 1},   {"OTRO", false, "", false, "OTRO", 1},
        {"ADMIN", true, "VENTAS", true, "VENTAS", 1},
    };
    for (const Case& c : centres) {
        SCOPED_TRACE(std::string("centre ") + c.typed + (c.pick ? " picked" : ""));
        chosen = c.choice;
        listed = 0;
        CPD.CENTROCOSTO = c.typed;
        EXPECT_EQ(LookUps::lookUpCentre(c.pick, centreList), c.found);
        EXPECT_EQ(std::string(rt::clip(CPD.CENTROCOSTO.get())), c.after);
        EXPECT_EQ(listed, c.lists);
    }
}

// The station's last document of a kind: its header read by the control its
// note keeps; none noted, or a note whose header is gone, reads nothing.
TEST_F(DocumentWindowTest, TheLastDocumentIsReadFromItsNote) {
    put(CPDOCUML, [] {
        CPD.CONTROL = "C-LAST";
        CPD.NUMREF = "000042";
    });
    ASSERT_EQ(TEMPULTDOCUMENTO.file().openOrCreate(), 0);
    for (const auto& [code, control] : {std::pair{5, "C-LAST"}, std::pair{6, "C-GONE"}}) {
        TEMPULTDOCUMENTO.buffer().clear();
        ULT.CODDOC = code;
        ULT.CONTROL = control;
        ASSERT_EQ(TEMPULTDOCUMENTO.file().add(), 0);
    }
    TEMPULTDOCUMENTO.file().close();
    EXPECT_TRUE(readLastDocument(5));
    EXPECT_EQ(std::string(rt::clip(CPD.NUMREF.get())), "000042");
    EXPECT_FALSE(readLastDocument(6));
    EXPECT_FALSE(readLastDocument(12));
}

}  // namespace
}  // namespace clinora::core::testing
