// The office classes' paths as a recorder receives them: the prefix, the
// flags, the targets, the colour table, the header views, the merge loop;
// and the Spanish wrappers' own rules (read before writing, clipped texts,
// the margins' order).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

#include "core/office/automation.hpp"
#include "core/office/excel.hpp"
#include "core/office/word.hpp"

namespace clinora::core::office {
namespace {

// Writes down every call; reads answer from `answers` (empty otherwise).
class Recorder : public AutomationControl {
public:
    // Each entry opens with a letter for the kind of call: C create, G get, S set, P perform, R
    // release, L locale. Expected lists therefore check the kind and the order of calls as well as
    // the path.
    void create(const std::string& id) override { calls.push_back("C " + id); }
    // The path is written down before the lookup, so a read with no prepared answer still shows in
    // the list. The empty text it then returns plays the part of a server that does not answer.
    std::string get(const std::string& path) override {
        calls.push_back("G " + path);
        auto it = answers.find(path);
        return it == answers.end() ? std::string() : it->second;
    }
    void set(const std::string& path, const std::string& value) override { calls.push_back("S " + path + "=" + value); }
    void perform(const std::string& path) override { calls.push_back("P " + path); }
    void release() override { calls.push_back("R"); }
    void setLocale(long id) override { calls.push_back("L " + std::to_string(id)); }

    std::vector<std::string> calls;
    std::map<std::string, std::string> answers;
};

using Calls = std::vector<std::string>;

// Runs one operation on a new object and returns what the control received. CONTROL is set
// directly, with no start call, so the list holds only what the operation itself sent. It is
// copied out before the object is destroyed; calls made by a destructor would not appear in it.
template <class T>
Calls run(const std::function<void(T&)>& op, std::map<std::string, std::string> answers = {}) {
    auto rec = std::make_shared<Recorder>();
    rec->answers = std::move(answers);
    T object;
    object.CONTROL = rec;
    op(object);
    return rec->calls;
}

TEST(OfficeAutomation, TheBaseSendsItsPathsThroughThePrefix) {
    // Longer than the 255 characters a prefix keeps, so that the cut at 255 can be seen: 45
    // characters are lost.
    const std::string longPrefix(300, 'x');
    // In the two Init cases the version read decides the path. With an answer of 7.4 only Visible
    // is written after it; with no answer the locale and Activate come first. Visible takes the
    // third argument, 0 in one case and 1 in the other.
    struct Case {
        const char* name;
        std::function<void(MSOfficeClass&)> op;
        Calls want;
        // The default lets a case that needs no answers leave this member out; its reads then come
        // back empty.
        std::map<std::string, std::string> answers = {};
    } cases[] = {
        {"a running server is not started again",
         [](MSOfficeClass& o) { o.Init(o.CONTROL, 1, 0, 0); },
         {"G Application.Version", "S Visible=0"},
         {{"Application.Version", "7.4"}}},
        {"a server that does not answer is started, activated, shown",
         [](MSOfficeClass& o) { o.Init(o.CONTROL, 1, 1, 5); },
         {"G Application.Version", "L 1033", "P Application.Activate", "S Visible=1"}},
        {"format without font nor alignment",
         [](MSOfficeClass& o) { o.SetFormat("", 12, 255, 2, 0, 0); },
         {"S Selection.Font.Size=12", "S Selection.Font.Bold=1", "S Selection.Font.Italic=0"}},
        {"the prefix goes in front until EndWith",
         [](MSOfficeClass& o) {
             // The trailing blanks are dropped before the prefix is joined to the path, otherwise
             // they would stand in the middle of it. The dot belongs to the text the caller
             // passes; With does not add one.
             o.With("Workbooks(1).   ");
             o.Activate();
             o.EndWith();
             o.Activate();
         },
         {"P Workbooks(1).Application.Activate", "P Application.Activate"}},
        {"a long prefix keeps 255 characters",
         [&](MSOfficeClass& o) {
             // Since no dot is added, the cut prefix runs straight into Selection.Copy in the
             // expected path.
             o.With(longPrefix);
             o.Copy();
         },
         {"P " + std::string(255, 'x') + "Selection.Copy"}},
        {"the macro name is spliced unquoted, and Quit lets the server go",
         [](MSOfficeClass& o) {
             o.RunMacro("Totales");
             // Quit is sent before the release: once the control is let go there is nothing left
             // to send it through.
             o.Quit();
         },
         {"P Application.Run(Totales)", "P Quit", "R"}},
        {"window states",
         [](MSOfficeClass& o) {
             o.Maximize();
             o.Minimize();
         },
         {"S Application.WindowState=1", "S Application.WindowState=2"}},
    };
    // The trace puts the case's name into a failure message, which would otherwise point to the
    // same line for every row of the table.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(run<MSOfficeClass>(c.op, c.answers), c.want);
    }
    // Numbers keep their whole part; no server answers 0.
    auto rec = std::make_shared<Recorder>();
    MSOfficeClass o;
    o.CONTROL = rec;
    // The text 16.75 becomes 16, so the fraction is dropped, not rounded to 17.
    rec->answers["Application.Version"] = "16.75";
    EXPECT_EQ(o.GetVersion(), 16);
    EXPECT_EQ(o.IsRunning(), 1);
    // With the answers gone the same object reads an empty version, which counts as 0, and
    // IsRunning turns from 1 to 0. Neither result is remembered from the earlier calls.
    rec->answers.clear();
    EXPECT_EQ(o.GetVersion(), 0);
    EXPECT_EQ(o.IsRunning(), 0);
}

TEST(OfficeAutomation, TheSpreadsheetAddressesCellsRangesSheetsAndCharts) {
    // Selecting a cell, range or row goes out as a read, hence G and not P before those paths. The
    // sheet name is cut at 31 characters, the longest Excel accepts, and the cut leaves the blank
    // after "de" in place. The last argument of Replace picks the method: 1 goes to the place and
    // assigns the new text, 0 sends Cells.Replace.
    struct Case {
        const char* name;
        std::function<void(MSExcelClass&)> op;
        // The whole list is compared, so an extra call fails a case just as a lost one does. An
        // empty list, as for AddSheet(0), asserts that nothing at all was sent.
        Calls want;
    } cases[] = {
        {"start", [](MSExcelClass& x) { x.Start(); }, {"C Excel.Application", "L 1033"}},
        {"a cell is row first",
         [](MSExcelClass& x) { x.Assign(3, 2, "Total"); },
         {"G Cells(3,2).Select", "S ActiveCell.FormulaR1C1=Total"}},
        {"with a format",
         [](MSExcelClass& x) { x.AssignWithFormat("B4", "12.5", "#,##0.00"); },
         {"G Range(\"B4\").Select", "S ActiveCell.FormulaR1C1=12.5", "S Selection.NumberFormat=#,##0.00"}},
        {"a sheet name keeps 31 characters",
         [](MSExcelClass& x) { x.SetSheetName(2, "Ventas del primer trimestre de 2026 en la clínica"); },
         {"S Sheets(2).Name=Ventas del primer trimestre de "}},
        {"no sheet added", [](MSExcelClass& x) { x.AddSheet(0); }, {}},
        {"three sheets added",
         [](MSExcelClass& x) { x.AddSheet(3); },
         {"P Sheets.Add", "P Sheets.Add", "P Sheets.Add"}},
        {"go to, then assign",
         [](MSExcelClass& x) { x.Replace("Total", "Suma", 1, 1); },
         {"P Application.Goto(\"Total\")", "S ActiveCell.FormulaR1C1=Suma"}},
        {"replace everywhere",
         [](MSExcelClass& x) { x.Replace("a", "b", 1, 0); },
         {"P Cells.Replace(\"a\",\"b\",1,1,1)"}},
        {"any number but 0 shows the data table",
         [](MSExcelClass& x) { x.DataSource(5); },
         {"S ActiveChart.HasDataTable=1", "S ActiveChart.DataTable.ShowLegendKey=1"}},
        {"alignment is horizontal", [](MSExcelClass& x) { x.SetAlignment(3); }, {"S Selection.HorizontalAlignment=3"}},
        {"page set-up and header paths",
         [](MSExcelClass& x) {
             // The two arguments keep their order: 9 is written as the paper size, 2 as the
             // orientation.
             x.PageSetup(9, 2);
             // Six writes follow for six arguments: left, centre and right of the header, then the
             // same three of the footer. The one text given is second and so lands in the centre
             // header.
             x.HeaderFooter("", "Clinora", "", "", "", "");
         },
         {"S Application.ActiveDocument.PageSetup.PaperSize=9", "S Application.ActiveDocument.PageSetup.Orientation=2",
          "S ActiveSheet.PageSetup.LeftHeader=", "S ActiveSheet.PageSetup.CenterHeader=Clinora",
          "S ActiveSheet.PageSetup.RightHeader=", "S ActiveSheet.PageSetup.LeftFooter=",
          "S ActiveSheet.PageSetup.CenterFooter=", "S ActiveSheet.PageSetup.RightFooter="}},
        {"the formula goes to the selection, never through the clipboard",
         [](MSExcelClass& x) { x.ExecFunction(5, 3, "=SUM(C3:C4)"); },
         {"G Cells(5,3).Select", "S Selection.Formula==SUM(C3:C4)"}},
        {"a chart",
         [](MSExcelClass& x) {
             // The chart is added first because the later paths speak of the active chart. Of the
             // arguments, 51 becomes the chart type, while 2 and the sheet name go into Location.
             x.Graph(51, 2, "Hoja1");
             // HasTitle is switched on before the text is written, because in Excel an axis has no
             // title object to write to until then.
             x.SetYAxisTitle("Importe");
         },
         {"P Charts.Add", "S ActiveChart.ChartType=51", "P ActiveChart.Location(2, \"Hoja1\")",
          "P ActiveChart.ChartArea.Select", "S ActiveChart.Axes(2,1).HasTitle=1",
          "S ActiveChart.Axes(2,1).AxisTitle.Characters.Text=Importe"}},
        {"insert a row", [](MSExcelClass& x) { x.InsertRow(4); }, {"G Rows(4).Select", "P Selection.Insert(-4121)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // No answers are passed, so every read in these cases returns empty text. The paths
        // expected here do not depend on what the server replies.
        EXPECT_EQ(run<MSExcelClass>(c.op), c.want);
    }
}

TEST(OfficeAutomation, TheWordProcessorMapsColoursAndDoublesQuotesOnce) {
    // SetFontColor reads the version each time and chooses by it. With 8.0 the colour 65280 is
    // looked up in a table and sent as index 14, and 1234, which the table lacks, as index 0; with
    // 9.0 the number 65280 itself is sent. For the merge source the trailing blanks go, and the
    // query's table name is the file name without folder or extension: /datos/CLIENTES.dbf gives
    // CLIENTES.
    struct Case {
        const char* name;
        std::function<void(MSWordClass&)> op;
        // Order matters in the header case: the view is switched to the header, the font is set,
        // the text is typed, and only then does the view return to 0. Each quote inside the typed
        // text becomes two within the outer pair, so "sí" travels as ""sí"". In the table case the
        // 2 is how many lines MoveUp goes up, and the 3 ends as the last argument of
        // ConvertToTable.
        Calls want;
        // An answer can also stand for an object. In the ReadText case the range is answered with
        // #1, and the next path starts from that handle, #1.Text, to reach the text. The merge
        // field case has no answers, so its Execute reads as not found and the method returns 0.
        std::map<std::string, std::string> answers = {};
    } cases[] = {
        {"colour index below version 9",
         [](MSWordClass& w) { w.SetFontColor(65280); },
         {"G Application.Version", "S Selection.Font.ColorIndex=14"},
         {{"Application.Version", "8.0"}}},
        {"a colour outside the table",
         [](MSWordClass& w) { w.SetFontColor(1234); },
         {"G Application.Version", "S Selection.Font.ColorIndex=0"},
         {{"Application.Version", "8"}}},
        {"the colour itself from version 9",
         [](MSWordClass& w) { w.SetFontColor(65280); },
         {"G Application.Version", "S Selection.Font.Color=65280"},
         {{"Application.Version", "9.0"}}},
        {"merge source below version 9",
         [](MSWordClass& w) { w.SetMergeSource("/datos/CLIENTES.dbf  "); },
         {"G Application.Version",
          "P ActiveDocument.MailMerge.OpenDataSource(\"/datos/CLIENTES.dbf\", 0, False, False, True, False, , , , , , "
          "\"\", \"SELECT * FROM CLIENTES\", \"\")"},
         {{"Application.Version", "8"}}},
        {"printing writes all twelve positions",
         [](MSWordClass& w) { w.PrintDoc(2, 0, 0, 0); },
         {"P Application.ActiveDocument.PrintOut(0,0,0,,0,0,0,2,,0,0,0)"}},
        {"a header quote doubled once",
         [](MSWordClass& w) { w.SetHeader("Dijo \"sí\"", 0, "", 0, 0, 0, 0); },
         {"S ActiveWindow.ActivePane.View.SeekView=9", "S Selection.Font.Bold=0", "S Selection.Font.Italic=0",
          "G Application.Version", "S Selection.Font.ColorIndex=1", "P Selection.TypeText(\"Dijo \"\"sí\"\"\")",
          "S ActiveWindow.ActivePane.View.SeekView=0"}},
        {"a merge field that is not found",
         [](MSWordClass& w) { EXPECT_EQ(w.AddMergeField("@NOMBRE@", "Nombre", 0, 0, 0, 0, 0), 0); },
         {"P Selection.Find.ClearFormatting", "S Selection.Find.Text=@NOMBRE@", "S Selection.Find.Forward=1",
          "S Selection.Find.Wrap=1", "S Selection.Find.Format=0", "S Selection.Find.MatchCase=0",
          "S Selection.Find.MatchWholeWord=0", "S Selection.Find.MatchWildcards=0",
          "S Selection.Find.MatchSoundsLike=0", "S Selection.Find.MatchAllWordForms=0", "G Selection.Find.Execute"}},
        {"the whole document is read when start is 0",
         [](MSWordClass& w) { EXPECT_EQ(w.ReadText(0, 9), "Hola"); },
         {"G ActiveDocument.Range", "G #1.Text"},
         {{"ActiveDocument.Range", "#1"}, {"#1.Text", "Hola"}}},
        {"save with only a file name",
         [](MSWordClass& w) { w.Save("carta.odt"); },
         {"P Application.ActiveDocument.SaveAs(\"carta.odt\",0,0,\"\",1,\"\",0,0)"}},
        {"a table from the lines above",
         [](MSWordClass& w) { w.CreateTable(3, 2, 1); },
         {"P Application.Selection.MoveUp(5,2,1)", "P Application.Selection.ConvertToTable(1,,,,3)",
          "P Application.Selection.Cells.AutoFit", "P Application.Selection.MoveDown(5,1)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(run<MSWordClass>(c.op, c.answers), c.want);
    }
}

// The merge loop ends once nothing more is found, and never runs forever.
TEST(OfficeAutomation, TheMergeLoopStopsWhenTheFindFails) {
    // A recorder whose find succeeds a set number of times. Fixed answers could not do this, since
    // they give the same reply to the same path for ever.
    class Finder : public Recorder {
    public:
        int left = 2;
        std::string get(const std::string& path) override {
            // Called for the record only; its answer is dropped and one of those below is
            // returned.
            Recorder::get(path);
            // The count is tested before it is lowered. Starting from 2, the first two finds
            // answer -1 for found, and the third and later ones answer 0.
            if (path == "Selection.Find.Execute") return left-- > 0 ? "-1" : "0";
            if (path == "Selection.Range") return "#7";
            return {};
        }
    };
    auto rec = std::make_shared<Finder>();
    MSWordClass w;
    w.CONTROL = rec;
    // The last argument is 1 here. Two finds succeed and the third fails, which ends the loop with
    // 0, even though fields were added on the way.
    EXPECT_EQ(w.AddMergeField("@N@", "Nombre", 0, 0, 0, 0, 1), 0);
    // The handle #7 from Selection.Range must turn up inside the call, so the field goes where the
    // text was found. Exactly two additions are expected, one for each find that succeeded.
    EXPECT_EQ(std::count(rec->calls.begin(), rec->calls.end(), "P ActiveDocument.Fields.Add(#7,59,\"Nombre\")"), 2);
    // About a thousand million finds would now succeed. A call that went on until the find failed
    // would in practice not come back.
    rec->left = 1 << 30;
    // The cast is needed: the result is an unsigned byte, where -1 is held as 255, and 255 does
    // not compare equal to a plain -1.
    EXPECT_EQ(w.AddMergeField("@N@", "Nombre", 0, 0, 0, 0, 0), std::uint8_t(-1));
}

// The counterpart of run for the Spanish wrappers, which hold their control in WOLE and are
// started with INICIAR before use.
template <class T>
Calls runWrapper(const std::function<void(T&)>& op, std::map<std::string, std::string> answers = {}) {
    auto rec = std::make_shared<Recorder>();
    rec->answers = std::move(answers);
    T object;
    object.WOLE = rec;
    object.INICIAR();
    // Drops what INICIAR sent, so that a case lists only the calls of its own operation. It has to
    // stand between the two.
    rec->calls.clear();
    op(object);
    return rec->calls;
}

TEST(OfficeAutomation, TheSpanishWrappersReadBeforeTheyWriteAndClipTheirTexts) {
    // A state is read first and written only if it differs: bold that answers -1 counts as on, so
    // NEGRITA(1) stops after the read. NEGRITA(2) does not even read. ORIGENDATOS(5) switches the
    // data table off, whereas DataSource(5) of the class tested above switches it on, so the two
    // cannot be exchanged freely.
    struct XCase {
        const char* name;
        std::function<void(EXCEL&)> op;
        Calls want;
        // The margin case uses four different numbers so that a swap would show. MARGENES(1, 2, 3,
        // 4) writes top from 3, bottom from 4, left from 2 and right from 1. Each is converted by
        // the server and cut to its whole part: 85.04 becomes 85 and 56.69 becomes 56, not 57.
        std::map<std::string, std::string> answers = {};
    } excel[] = {
        {"bold already on sends no write",
         [](EXCEL& x) { x.NEGRITA(1); },
         {"G Selection.Font.Bold"},
         {{"Selection.Font.Bold", "-1"}}},
        {"bold 2 sends nothing", [](EXCEL& x) { x.NEGRITA(2); }, {}},
        {"italic off is written",
         [](EXCEL& x) { x.ITALICA(0); },
         {"G Selection.Font.Italic", "S Selection.Font.Italic=0"},
         {{"Selection.Font.Italic", "-1"}}},
        {"minimised already only reads",
         [](EXCEL& x) { x.MINIMIZAR(); },
         {"G Application.WindowState"},
         {{"Application.WindowState", "2"}}},
        {"5 turns the data table off",
         [](EXCEL& x) { x.ORIGENDATOS(5); },
         {"S ActiveChart.HasDataTable=0", "S ActiveChart.DataTable.ShowLegendKey=0"}},
        {"a padded name is clipped",
         [](EXCEL& x) { x.ABRIRARCHIVO("/datos/ventas.xlsx   "); },
         {"P Workbooks.Open(\"/datos/ventas.xlsx\")"}},
        {"the margins' order",
         [](EXCEL& x) { x.MARGENES(1, 2, 3, 4); },
         {"G CentimetersToPoints(3)", "S Application.ActiveDocument.PageSetup.TopMargin=85", "G CentimetersToPoints(4)",
          "S Application.ActiveDocument.PageSetup.BottomMargin=113", "G CentimetersToPoints(2)",
          "S Application.ActiveDocument.PageSetup.LeftMargin=56", "G CentimetersToPoints(1)",
          "S Application.ActiveDocument.PageSetup.RightMargin=28"},
         {{"CentimetersToPoints(1)", "28.35"},
          {"CentimetersToPoints(2)", "56.69"},
          {"CentimetersToPoints(3)", "85.04"},
          {"CentimetersToPoints(4)", "113.39"}}},
        {"chart source",
         [](EXCEL& x) { x.ORIGENGRAFICO(1, "B2:C4  ", 2); },
         {"P Application.ActiveChart.SetSourceData Sheets(1).Range(\"B2:C4\"), 2"}},
    };
    for (const XCase& c : excel) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(runWrapper<EXCEL>(c.op, c.answers), c.want);
    }
    // These cases carry no answers, since none of the expected lists contains a read. That is a
    // difference from EXCEL: MSWORD writes the window state without asking for it first.
    struct WCase {
        const char* name;
        std::function<void(MSWORD&)> op;
        // In the typed text the trailing blanks go and the inner quote is doubled, so 5" is sent
        // as 5"". The bookmark case writes twice: in view 10 for the footer, then in view 0 for
        // the main text. The bookmark is looked for again after the change of view, and view 0 is
        // set once more at the end.
        Calls want;
    } word[] = {
        {"italic sends the switch whatever it is given",
         [](MSWORD& w) { w.ITALICA(0); },
         {"S Selection.Font.Italic=9999998"}},
        {"format with bold 0 and nothing else sends nothing", [](MSWORD& w) { w.FORMATO(); }, {}},
        {"minimise writes even when minimised", [](MSWORD& w) { w.MINIMIZAR(); }, {"S Application.WindowState=2"}},
        {"a quote in typed text stays one quote of the text",
         [](MSWORD& w) { w.ENVIARTEXTO("5\" de ancho  "); },
         {"P Selection.TypeText(\"5\"\" de ancho\")"}},
        {"a bookmark in the footer, then in the main text",
         [](MSWORD& w) { w.REEMPLAZAR("fecha", "1 de mayo", 1, 2); },
         {"S ActiveWindow.ActivePane.View.SeekView=10", "P Selection.GoTo(, , ,\"fecha\")",
          "P WordBasic.Insert(\"1 de mayo\")", "S ActiveWindow.ActivePane.View.SeekView=0",
          "P Selection.GoTo(, , ,\"fecha\")", "P WordBasic.Insert(\"1 de mayo\")",
          "S ActiveWindow.ActivePane.View.SeekView=0"}},
    };
    for (const WCase& c : word) {
        SCOPED_TRACE(c.name);
        // Only the operation is passed; runWrapper's default gives the recorder an empty set of
        // answers.
        EXPECT_EQ(runWrapper<MSWORD>(c.op), c.want);
    }
}

}  // namespace
}  // namespace clinora::core::office
