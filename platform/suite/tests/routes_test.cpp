// The object models' dispatch tables walked row by row: no row is hidden by
// one before it, and on a running suite every row has a path that it answers.
#include <gtest/gtest.h>
#include "platform/testmain/strict.hpp"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "platform/suite/path.hpp"
#include "platform/suite/suite.hpp"
#include "platform/suite/tests/suite_support.hpp"

namespace clinora::suite {
namespace {

namespace fs = std::filesystem;

// Checks the dispatch tables first as plain data and then against a live suite. The first tests
// try single patterns with routeMatches, then give routeOf a path that pathOf builds from each
// row, so a row hidden by an earlier one comes back as the wrong row. RouteWalk sends an ordered
// list of Steps to a private suite, notes the row each one goes to and finally compares those with
// routeTables, so a row added to a table needs a step here too. The steps share the suite's
// documents, its selection and the last answer, which is why their order matters.
TEST(RoutePath, MatchesNamesWildcardsAndHandles) {
    // The cases fix the pattern rules: names match in any case and arguments are ignored, so
    // "sheets.name" takes Sheets(2).Name. "*" stands for exactly one member, "**" for one or more
    // but not none, and "#" for a handle such as #12 but not for a name.
    struct Case {
        const char* route;
        const char* path;
        bool matches;
    } cases[] = {
        {"selection.font.bold", "Selection.Font.Bold", true},
        {"selection.font.bold", "Selection.Font", false},
        {"selection.font.bold", "Selection.Font.Bold.Color", false},
        {"activedocument.pagesetup.*", "ActiveDocument.PageSetup.TopMargin", true},
        {"activedocument.pagesetup.*", "ActiveDocument.PageSetup", false},
        {"activedocument.pagesetup.*", "ActiveDocument.PageSetup.A.B", false},
        {"activechart.**", "ActiveChart.Axes(1).AxisTitle.Text", true},
        {"activechart.**", "ActiveChart", false},
        {"#.text", "#12.Text", true},
        {"#.text", "Range.Text", false},
        {"sheets.name", "Sheets(2).Name", true},
    };
    for (const Case& c : cases) {
        // A path that does not parse ends the test here, before it is dereferenced below.
        auto members = parsePath(c.path);
        ASSERT_TRUE(members) << c.path;
        EXPECT_EQ(routeMatches(c.route, *members), c.matches) << c.route << " ~ " << c.path;
    }
}

// A path of the row's own shape: "*" and "**" as a member "x", "#" as a handle.
std::string pathOf(const std::string& route) {
    std::string out, seg;
    // Runs one position past the end, where the missing character acts as a closing dot; without
    // that the last segment would be lost.
    for (std::size_t i = 0; i <= route.size(); ++i) {
        if (i < route.size() && route[i] != '.') {
            seg += route[i];
            continue;
        }
        if (!out.empty()) out += '.';
        // One "x" is enough for "**" as well, since it asks for at least one member.
        // "activedocument.pagesetup.*" becomes "activedocument.pagesetup.x", and "#.text" becomes
        // "#1.text".
        out += seg == "*" || seg == "**" ? "x" : seg == "#" ? "#1" : seg;
        seg.clear();
    }
    return out;
}

TEST(RouteTables, EveryRowIsReachedByAPathOfItsShape) {
    // Without the office SDK the tables are empty, and there would be nothing to compare.
    if (!built()) CLINORA_WITHOUT("This build has no office SDK (libreoffice-dev): no object model to walk.");
    for (Application app : {Application::Spreadsheet, Application::WordProcessor}) {
        const auto tables = routeTables(app);
        // The common table and at least one of the application's own; an empty list would
        // otherwise let the loops below pass without checking a row.
        ASSERT_GE(tables.size(), 2u);
        for (const RouteTable& t : tables) {
            std::set<std::string> seen;
            for (const std::string& row : t.paths) {
                // The set refuses a second copy of a row. Such a copy would pass the next check,
                // because the first copy answers with the same text.
                EXPECT_TRUE(seen.insert(row).second) << t.name << ": " << row << " twice";
                // The rows are tried in order, so a general row placed too early is caught here:
                // with "a.*" before "a.b", the path "a.b" would come back as "a.*".
                EXPECT_EQ(routeOf(app, t.name, pathOf(row)), row) << t.name << ": " << pathOf(row);
            }
        }
    }
    // The application's root and the active document's selection are read away.
    EXPECT_EQ(routeOf(Application::Spreadsheet, "common", "Application.Version"), "version");
    EXPECT_EQ(routeOf(Application::WordProcessor, "document", "ActiveDocument.Selection.Font.Bold"),
              "selection.font.bold");
    // A path that fits no row answers with an empty text; the walk below relies on this to report
    // a step that goes nowhere.
    EXPECT_EQ(routeOf(Application::Spreadsheet, "workbook", "Nada.Que.Ver"), "");
}

// A call of a walk: the table and the path whose row it answers; "{h}" in a
// path is the last answer (an object handle). A cell target's path is what
// follows the target.
struct Step {
    // Must be the name of one of the application's route tables, since the rows reached are
    // counted under it. "cells" is the one name the walk treats differently.
    const char* table;
    char mode;  // g read, s write, p perform
    const char* path;
    // Sent by 's' steps alone; the other modes ignore it, and steps that set a later field pass ""
    // to get past it.
    const char* value = "";
    // False for a step that must leave an error, such as running a macro that does not exist. Its
    // row still counts as reached, because the call went to it.
    bool answers = true;
    // Of use with mode 'g' alone: the answer of a write or a perform stays empty in the walk. Null
    // means that any answer will do.
    const char* expect = nullptr;  // the answer, where the walk checks it
};

// Holds the folder and the suite of one walk. SetUp makes the folder alone; the suite is started
// in walk(), since each test asks for a different application.
class RouteWalk : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        if (!testing::haveSuite(why)) CLINORA_WITHOUT(why);
        dir_ = fs::temp_directory_path() / ("clinora-rutas-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override {
        // Null when the test ended before walk() had started a suite. The suite goes first, as it
        // may still have files of the folder open.
        if (server_) server_->quit();
        std::error_code ec;
        // With an error code given, a folder that cannot be removed does not throw out of the
        // teardown.
        fs::remove_all(dir_, ec);
    }
    std::string file(const std::string& name) const { return (dir_ / name).string(); }
    static std::string replaced(std::string s, const std::string& what, const std::string& with) {
        // The search goes on after the text just put in, so a replacement that contains `what` is
        // not replaced again. `what` must not be empty, because an empty text is found everywhere.
        for (std::size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + with.size()))
            s.replace(at, what.size(), with);
        return s;
    }

    // Runs the steps in order and checks that together they answer every row.
    void walk(Application app, const std::vector<Step>& steps, const std::string& cellTarget) {
        std::string error;
        server_ = start(app, testing::privateSuite(), error);
        // A failure here leaves walk() alone and not the test that called it; both tests call it
        // as their last statement, so nothing runs on without a suite.
        ASSERT_TRUE(server_) << error;
        // The rows reached so far under each table's name, compared with the full tables once the
        // steps are done.
        std::map<std::string, std::set<std::string>> reached;
        std::string last;
        for (const Step& s : steps) {
            // After a read that answered "#3", the step "{h}.Text" is sent as "#3.Text". "{dir}"
            // becomes this test's folder, known only at run time.
            std::string path = replaced(replaced(s.path, "{h}", last), "{dir}", dir_.string());
            // Looked up before the cell target is put in front, because the rows of "cells" begin
            // after it.
            const std::string row = routeOf(app, s.table, path);
            EXPECT_FALSE(row.empty()) << s.table << ": " << path << " goes to no row";
            reached[s.table].insert(row);
            // For the spreadsheet, "Font.Bold" is sent as Range("D5").Font.Bold.
            if (std::string(s.table) == "cells") path = cellTarget + "." + path;
            std::string answer;
            // The results of write and perform are dropped on purpose: the checks below judge all
            // three modes alike by error(), which is empty after a call that worked.
            if (s.mode == 'g')
                answer = server_->read(path);
            else if (s.mode == 's')
                server_->write(path, s.value);
            else
                server_->perform(path);
            if (s.answers) {
                // An expectation and not an assertion, so one failed step does not hide the later
                // ones, though steps that build on it may then fail too.
                EXPECT_EQ(server_->error(), "") << path;
            } else {
                EXPECT_NE(server_->error(), "") << path << " answered";
            }
            if (s.expect) {
                EXPECT_EQ(answer, s.expect) << path;
            }
            // Kept across steps that answer nothing, so a handle stays usable until the next read
            // with an answer. That read may return plain text, so a step with "{h}" must follow
            // the read that gives its handle.
            if (!answer.empty()) last = answer;
        }
        // Reports every row left out and not just the first. A table that no step named gets an
        // empty set from the map, so all its rows are reported.
        for (const RouteTable& t : routeTables(app))
            for (const std::string& row : t.paths)
                EXPECT_TRUE(reached[t.name].count(row)) << t.name << ": no step for " << row;
    }

    fs::path dir_;
    // Filled by walk() and ended by TearDown, also when a check fails midway.
    std::unique_ptr<Server> server_;
};

// Rows that both applications answer. Each walk puts these after its first steps, so a document is
// already open when the window is addressed.
const std::vector<Step> kCommonSteps = {
    {"common", 'g', "Application.Version"},          {"common", 's', "Application.Visible", "0"},
    {"common", 's', "WindowState", "-4143"},         {"common", 's', "DisplayAlerts", "0"},
    {"common", 's', "ScreenUpdating", "1"},          {"common", 'g', "ActiveWindow.WindowState"},
    {"common", 'p', "Application.Activate"},         {"common", 'g', "CentimetersToPoints(2.54)"},
    {"common", 'g', "Application.International(3)"},
};

TEST_F(RouteWalk, TheSpreadsheetAnswersEveryRow) {
    // The workbook comes first, because the later steps work on the active workbook and its
    // sheets.
    std::vector<Step> steps = {
        {"workbooks", 'p', "Workbooks.Add"},
        {"workbooks", 'g', "Workbooks.Count"},
    };
    steps.insert(steps.end(), kCommonSteps.begin(), kCommonSteps.end());
    // The checked answers prove that a bare target sets its cells: Cells(1,3) reads the 8 written
    // to C1, and D1 the 9 written through Cells(1,4), row before column. Rows(4) fills the whole
    // row, so Z4 reads 10, and Columns("E") the whole column, so E9 reads 11. Further down, two
    // sheets are added before Sheets(3) is used, and that sheet is named Ventas before it is
    // looked up by name. The chart steps need the active chart, and the file is saved before it is
    // opened again.
    const std::vector<Step> rest = {
        // What follows a cell target, on D5 away from the data below.
        {"cells", 'p', "Select"},
        {"cells", 'p', "Activate"},
        {"cells", 's', "Value", "12.5"},
        {"cells", 's', "FormulaR1C1", "=1+1"},
        {"cells", 'g', "Formula"},
        {"cells", 'g', "Text"},
        {"cells", 'g', "Value2"},
        {"cells", 's', "Font.Name", "DejaVu Sans"},
        {"cells", 's', "Font.Size", "12"},
        {"cells", 's', "Font.Bold", "1"},
        {"cells", 's', "Font.Italic", "1"},
        {"cells", 's', "Font.Underline", "2"},
        {"cells", 's', "Font.ColorIndex", "3"},
        {"cells", 'g', "Font.Color"},
        {"cells", 's', "NumberFormat", "#,##0.00"},
        {"cells", 'g', "NumberFormatLocal"},
        {"cells", 's', "HorizontalAlignment", "-4108"},
        {"cells", 's', "VerticalAlignment", "-4108"},
        {"cells", 's', "WrapText", "1"},
        {"cells", 'g', "MergeCells"},
        {"cells", 's', "Interior.ColorIndex", "34"},
        {"cells", 'g', "Interior.Color"},
        {"cells", 's', "Interior.Pattern", "1"},
        {"cells", 's', "ColumnWidth", "12"},
        {"cells", 'g', "Columns.ColumnWidth"},
        {"cells", 's', "RowHeight", "15"},
        {"cells", 'g', "Rows.RowHeight"},
        {"cells", 'p', "AutoFit"},
        {"cells", 'p', "Columns.AutoFit"},
        {"cells", 'p', "Rows.AutoFit"},
        {"cells", 'p', "Insert(-4121)"},
        {"cells", 'p', "Delete"},
        {"cells", 'p', "AutoFilter"},
        {"cells", 'p', "BorderAround(1,2,1)"},
        {"cells", 'p', "AutoFormat(1)"},
        {"cells", 'p', "Copy"},
        {"cells", 'p', "Paste"},
        {"cells", 'p', "Cut"},
        {"cells", 'p', "ClearContents"},
        {"cells", 'p', "Clear"},
        {"cells", 'g', "Row"},
        {"cells", 'g', "Column"},
        // Cell targets.
        {"workbook", 's', "Range(\"A1\").Value", "Producto"},
        {"workbook", 's', "Cells(1,2).Value", "Importe"},
        {"workbook", 's', "ActiveSheet.Range(\"A2\").Value", "Vacuna"},
        {"workbook", 's', "ActiveWorkbook.Range(\"B2\").Value", "12.5"},
        {"workbook", 's', "Rows(3).RowHeight", "20"},
        {"workbook", 's', "Columns(\"B\").ColumnWidth", "15"},
        {"workbook", 'g', "ActiveCell.Value"},
        {"workbook", 's', "ActiveCell", "7"},
        {"workbook", 's', "Range(\"C1\")", "8"},
        {"workbook", 's', "Cells(1,4)", "9"},
        {"workbook", 's', "Rows(4)", "10"},
        {"workbook", 's', "Columns(\"E\")", "11"},
        {"workbook", 'g', "Cells(1,3).Value", "", true, "8"},
        {"workbook", 'g', "Range(\"D1\").Value", "", true, "9"},
        {"workbook", 'g', "Range(\"Z4\").Value", "", true, "10"},
        {"workbook", 'g', "Range(\"E9\").Value", "", true, "11"},
        {"workbook", 's', "Sheets(1).Range(\"A3\").Value", "Consulta"},
        {"workbook", 's', "Worksheets(1).Range(\"B3\").Value", "30"},
        // Sheets.
        {"workbook", 'g', "ActiveWorkbook.Name"},
        {"workbook", 'p', "Sheets.Add"},
        {"workbook", 'p', "Worksheets.Add"},
        {"workbook", 'g', "Sheets.Count"},
        {"workbook", 'g', "Worksheets.Count"},
        {"workbook", 'p', "Sheets(3).Select"},
        {"workbook", 'p', "Sheets(3).Activate"},
        {"workbook", 'p', "Worksheets(3).Select"},
        {"workbook", 'p', "Worksheets(3).Activate"},
        {"workbook", 's', "Sheets(3).Name", "Ventas"},
        {"workbook", 'g', "Worksheets(3).Name"},
        {"workbook", 'g', "Sheets(\"Ventas\").Index"},
        {"workbook", 'g', "Worksheets(\"Ventas\").Index"},
        {"workbook", 'p', "Sheets(1).Delete"},
        {"workbook", 'p', "Worksheets(1).Delete"},
        {"workbook", 'g', "ActiveSheet.Name"},
        {"workbook", 'g', "ActiveSheet.Index"},
        {"workbook", 's', "ActiveSheet.PageSetup.LeftHeader", "Clínica"},
        {"workbook", 's', "Application.ActiveDocument.PageSetup.TopMargin", "36"},
        // A chart of the data and its parts.
        {"workbook", 'p', "Range(\"A1:B3\").Select"},
        {"workbook", 'p', "ActiveSheet.ChartObjects.Add"},
        {"workbook", 'p', "Shapes.AddChart"},
        {"workbook", 'p', "Charts.Add"},
        {"workbook", 'g', "Charts.Count"},
        {"workbook", 'g', "ActiveChart.HasLegend"},
        {"chart", 's', "ActiveChart.ChartType", "51"},
        {"chart", 'p', "ActiveChart.Location(2, \"Ventas\")"},
        {"chart", 'p', "ActiveChart.SetSourceData Sheets(1).Range(\"A1:B3\"), 2"},
        {"chart", 's', "ActiveChart.HasTitle", "1"},
        {"chart", 's', "ActiveChart.ChartTitle.Characters.Text", "Ventas"},
        {"chart", 'g', "ActiveChart.ChartTitle.Text"},
        {"chart", 'g', "ActiveChart.ChartTitle.Caption"},
        {"chart", 's', "ActiveChart.Axes(1,1).HasTitle", "1"},
        {"chart", 's', "ActiveChart.Axes(2).HasMajorGridlines", "1"},
        {"chart", 's', "ActiveChart.Axes(2).HasMinorGridlines", "0"},
        {"chart", 's', "ActiveChart.Axes(1,1).AxisTitle.Characters.Text", "Producto"},
        {"chart", 'g', "ActiveChart.Axes(1,1).AxisTitle.Text"},
        {"chart", 'g', "ActiveChart.Axes(1,1).AxisTitle.Caption"},
        {"chart", 's', "ActiveChart.HasLegend", "1"},
        {"chart", 'g', "ActiveChart.SeriesCollection.Count"},
        {"chart", 's', "ActiveChart.SeriesCollection(1).AxisGroup", "1"},
        {"chart", 'p', "ActiveChart.ApplyDataLabels(2)"},
        {"chart", 's', "ActiveChart.HasDataTable", "1"},
        {"chart", 's', "ActiveChart.DataTable.ShowLegendKey", "1"},
        {"chart", 'p', "ActiveChart.ChartArea.Select"},
        {"workbook", 's', "Selection.Interior.ColorIndex", "3"},
        {"chart", 'p', "ActiveChart.PlotArea.Select"},
        {"chart", 'p', "ActiveChart.Legend.Select"},
        {"workbook", 's', "Selection.Position", "-4107"},
        {"workbook", 'g', "Selection"},
        {"workbook", 'p', "Range(\"A1\").Select"},
        // The rest of the workbook.
        {"workbook", 'p', "Cells.Replace(\"Consulta\",\"Control\",2,1,0)"},
        {"workbook", 'p', "Application.Goto(\"B2\")"},
        {"workbook", 'p', "Application.Run(\"NoHayTalMacro\")", "", false},
        {"workbook", 'p', "Calculate"},
        {"workbook", 'p', "ActiveSheet.Calculate"},
        {"workbook", 'p', "ActiveSheet.PrintOut(,,1)"},
        {"workbook", 'p', "ActiveWindow.SelectedSheets.PrintOut"},
        {"workbook", 'p', "ActiveWorkbook.SaveAs(\"{dir}/libro.ods\")"},
        {"workbooks", 'p', "Workbooks.Open(\"{dir}/libro.ods\")"},
        {"workbook", 'p', "ActiveWorkbook.Save"},
        {"workbook", 'p', "ActiveWorkbook.Close(0)"},
        {"workbook", 'p', "ActiveWindow.Close(0)"},
    };
    steps.insert(steps.end(), rest.begin(), rest.end());
    // D5 lies outside the data in A1:B3, so clearing, cutting and deleting at the target leave the
    // chart's source alone.
    walk(Application::Spreadsheet, steps, "Range(\"D5\")");
}

// A letter with a bookmark, as a flat file the suite opens.
void writeLetter(const fs::path& file) {
    // The raw string starts right after the parenthesis because an XML declaration must be the
    // first thing in the file. The bookmark "fecha" is the place that the walk's Selection.GoTo
    // step looks for.
    std::ofstream(file) << R"(<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" office:version="1.3"
 office:mimetype="application/vnd.oasis.opendocument.text">
<office:body><office:text><text:p>Fecha: <text:bookmark text:name="fecha"/></text:p></office:text></office:body>
</office:document>
)";
}

TEST_F(RouteWalk, TheWordProcessorAnswersEveryRow) {
    // The letter, the data file and the picture must be on disk before the walk, as its steps open
    // them by path. Each stream is a temporary that closes with its own statement.
    writeLetter(dir_ / "carta.fodt");
    std::ofstream(dir_ / "CLIENTES.csv") << "NOMBRE\nAna\n";
    std::ofstream(dir_ / "logo.svg") << R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="4"/>)";
    // A new document and the opened letter make two, which is what lets Documents(2) be activated
    // later.
    std::vector<Step> steps = {
        {"files", 'p', "Documents.Add"},
        {"files", 'p', "Documents.Open(\"{dir}/carta.fodt\",0,0)"},
        {"files", 'g', "Documents.Count"},
    };
    steps.insert(steps.end(), kCommonSteps.begin(), kCommonSteps.end());
    // Several steps feed later ones. The typed "Hola" is what the first search replaces with
    // "Adiós", which the next searches look for, and the typed tab splits the text that becomes a
    // table. Each read of a range comes just before the step that uses its handle through "{h}".
    // The data source is opened before the field is added and the merge is run, and the letter is
    // then activated again. The closing steps come last, with a new document added so that
    // Documents.Close still has one to close.
    const std::vector<Step> rest = {
        {"document", 'g', "Documents.Items(1).Name"},
        {"document", 'g', "Documents.Item(1).Name"},
        {"document", 'g', "ActiveDocument.Name"},
        {"document", 'p', "Documents(2).Activate"},
        {"document", 's', "ActiveDocument.PageSetup.Orientation", "1"},
        {"document", 's', "ActiveWindow.ActivePane.View.SeekView", "9"},
        {"document", 's', "ActiveWindow.View.SeekView", "0"},
        {"document", 's', "ActiveWindow.ActivePane.View.Type", "3"},
        {"document", 'g', "ActiveWindow.View.Type"},
        {"document", 'p', "Selection.GoTo(,,,\"fecha\")"},
        {"document", 'p', "Selection.TypeText(\"Hola \")"},
        {"document", 'p', "WordBasic.Insert(\"uno\")"},
        {"document", 'p', "Selection.InsertAfter(\"dos\")"},
        {"document", 'p', "Selection.TypeParagraph"},
        {"document", 'g', "Selection.Text"},
        {"document", 'g', "Selection.Range.Text"},
        {"document", 's', "Selection.Font.Name", "DejaVu Serif"},
        {"document", 's', "Selection.Font.Size", "12"},
        {"document", 's', "Selection.Font.Bold", "1"},
        {"document", 's', "Selection.Font.Italic", "1"},
        {"document", 's', "Selection.Font.Underline", "1"},
        {"document", 's', "Selection.Font.ColorIndex", "6"},
        {"document", 'g', "Selection.Font.Color"},
        {"document", 's', "Selection.ParagraphFormat.Alignment", "1"},
        {"document", 'g', "Selection.Paragraphs.Alignment"},
        {"document", 'g', "Selection.HomeKey(6)"},
        {"document", 'g', "Selection.EndKey(6)"},
        {"document", 'g', "Selection.MoveLeft(1,1,0)"},
        {"document", 'g', "Selection.MoveRight(1,1,0)"},
        {"document", 'g', "Selection.MoveUp(5,1,0)"},
        {"document", 'g', "Selection.MoveDown(5,1,0)"},
        {"document", 'p', "Selection.TypeText(\"a\tb\")"},
        {"document", 'p', "Application.Selection.MoveUp(5,1,1)"},
        {"document", 'p', "Application.Selection.ConvertToTable(1,,,,1)"},
        {"document", 'p', "Application.Selection.Cells.AutoFit"},
        {"document", 'p', "Selection.Tables(1).AutoFitBehavior(1)"},
        {"document", 'g', "ActiveDocument.Tables.Count"},
        {"document", 'p', "Selection.InsertBreak(7)"},
        {"document", 'p', "Selection.InLineShapes.AddPicture(\"{dir}/logo.svg\",0,1)"},
        {"document", 'p', "ActiveDocument.InlineShapes.AddPicture(\"{dir}/logo.svg\",0,1)"},
        {"document", 'g', "ActiveDocument.Content.Find.Execute(\"Hola\",0,0,0,0,0,1,1,0,\"Adiós\",2)"},
        {"document", 'g', "ActiveDocument.Range.Find.Execute(\"Adiós\")"},
        {"document", 'p', "Selection.Find.ClearFormatting"},
        {"document", 's', "Selection.Find.Text", "Adiós"},
        {"document", 's', "Selection.Find.Forward", "1"},
        {"document", 's', "Selection.Find.Wrap", "1"},
        {"document", 's', "Selection.Find.Format", "0"},
        {"document", 's', "Selection.Find.MatchCase", "0"},
        {"document", 's', "Selection.Find.MatchWholeWord", "0"},
        {"document", 's', "Selection.Find.MatchWildcards", "0"},
        {"document", 's', "Selection.Find.MatchSoundsLike", "0"},
        {"document", 's', "Selection.Find.MatchAllWordForms", "0"},
        {"document", 'g', "Selection.Find.Execute"},
        {"document", 'g', "ActiveDocument.Range(1,3)"},
        {"document", 'g', "{h}.Text"},
        {"document", 'g', "ActiveDocument.Content"},
        {"document", 'p', "{h}.Select"},
        {"document", 'g', "ActiveDocument.Content.Text"},
        {"document", 'p', "ActiveDocument.MailMerge.OpenDataSource(\"{dir}/CLIENTES.csv\")"},
        {"document", 'g', "Selection.Range"},
        {"document", 'p', "ActiveDocument.Fields.Add({h},59,\"NOMBRE\")"},
        {"document", 'g', "ActiveDocument.MailMerge.DataSource.Name"},
        {"document", 's', "ActiveDocument.MailMerge.MainDocumentType", "0"},
        {"document", 'p', "ActiveDocument.MailMerge.Execute(0)"},
        {"document", 'p', "Documents(2).Activate"},  // the letter again, not the merged one
        // With the Spanish dictionary the station is set up with (hunspell-es).
        {"document", 'p', "ActiveDocument.CheckSpelling"},
        {"document", 'p', "ActiveDocument.CheckGrammar"},
        {"document", 'g', "ActiveDocument.SpellingErrors.Count"},
        {"document", 'g', "Options.CheckGrammarWithSpelling"},
        {"document", 's', "Options.DefaultFilePath(0)", "/tmp"},
        {"document", 'p', "Selection.Copy"},
        {"document", 'p', "Selection.Cut"},
        {"document", 'p', "Selection.Paste"},
        {"document", 'p', "Application.Run(\"NoHayTalMacro\")", "", false},
        {"document", 'p', "ActiveDocument.PrintOut(0,0,0,\"{dir}/carta.prn\",,,,1,,,1,0)"},
        {"document", 'p', "ActiveDocument.SaveAs(\"{dir}/carta.odt\")"},
        {"document", 'p', "ActiveDocument.SaveAs2(\"{dir}/carta.docx\")"},
        {"document", 'p', "ActiveDocument.Save"},
        {"document", 'p', "Document.Close(0)"},
        {"document", 'p', "ActiveDocument.Close"},
        {"files", 'p', "Documents.Add"},
        {"document", 'p', "Documents.Close(0)"},
    };
    steps.insert(steps.end(), rest.begin(), rest.end());
    // No step here names the "cells" table, so there is no cell target to put in front.
    walk(Application::WordProcessor, steps, "");
}

}  // namespace
}  // namespace clinora::suite
