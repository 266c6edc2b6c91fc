#include "core/office/automation.hpp"

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "core/startup/startup.hpp"
#include "platform/rt/log.hpp"
#include "platform/rt/settings.hpp"
#include "platform/rt/text.hpp"

namespace clinora::core::office {

namespace {
constexpr const char* kOfficeSection = "Oficina";
// A merge field per occurrence; a document holds far fewer.
constexpr int kMostFields = 10000;
}  // namespace

suite::Options officeOptionsFromSettings(rt::Settings& s) {
    suite::Options o;
    const std::string program(rt::clip(s.fetch(kOfficeSection, "Programa")));
    if (!program.empty()) o.program = program;
    o.startSeconds = int(s.fetchNumber(kOfficeSection, "Espera", o.startSeconds));
    o.callSeconds = int(s.fetchNumber(kOfficeSection, "EsperaOrden", o.callSeconds));
    return o;
}

suite::Options stationOfficeOptions() {
    return officeOptionsFromSettings(currentSettings() ? *currentSettings() : librarySettings());
}

// ---- the suite as the control ----

void SuiteControl::create(const std::string& programId) {
    release();
    const std::string id = rt::upper(programId);
    suite::Application app;
    if (id == "EXCEL.APPLICATION")
        app = suite::Application::Spreadsheet;
    else if (id == "WORD.APPLICATION")
        app = suite::Application::WordProcessor;
    else {
        error_ = "El programa de oficina no tiene la aplicación «" + programId + "».";
        note(false);
        return;
    }
    error_.clear();
    server_ = suite::start(app, options_, error_);
    note(server_ != nullptr);
}

std::string SuiteControl::get(const std::string& path) {
    if (!server_) {
        if (error_.empty()) error_ = "El programa de oficina no está iniciado.";
        return {};
    }
    std::string v = server_->read(path);
    error_ = server_->error();
    note(error_.empty());
    return v;
}

void SuiteControl::set(const std::string& path, const std::string& value) {
    if (!server_) return;
    server_->write(path, value);
    error_ = server_->error();
    note(error_.empty());
}

void SuiteControl::perform(const std::string& path) {
    if (!server_) return;
    server_->perform(path);
    error_ = server_->error();
    note(error_.empty());
}

void SuiteControl::release() {
    if (server_) server_->quit();
    server_.reset();
}

void SuiteControl::leave() {
    if (server_) server_->leave();
    server_.reset();
}

void SuiteControl::note(bool ok) {
    if (!ok && report_ && !error_.empty()) rt::logWarning("office", error_);
}

// ---- the base ----

void MSOfficeClass::SetProperty(const std::string& path, const std::string& value) {
    if (CONTROL) CONTROL->set(SWITH + path, value);
}

std::string MSOfficeClass::GetProperty(const std::string& path) {
    if (!CONTROL) return {};
    return CONTROL->get(SWITH + path).substr(0, 255);
}

void MSOfficeClass::SendCommand(const std::string& command) {
    if (CONTROL) CONTROL->perform(SWITH + command);
}

void MSOfficeClass::Init(std::shared_ptr<AutomationControl> control, std::uint8_t start, std::uint8_t activate,
                         std::uint8_t visible) {
    CONTROL = control ? std::move(control) : std::make_shared<SuiteControl>();
    if (start && !IsRunning()) Start();
    if (activate) Activate();
    SetVisible(visible);
}

void MSOfficeClass::Start() {
    if (CONTROL) CONTROL->setLocale(1033);
}

std::uint8_t MSOfficeClass::IsRunning() {
    const std::string v = GetProperty("Application.Version");
    return std::strtod(v.c_str(), nullptr) != 0 ? 1 : 0;
}

std::int32_t MSOfficeClass::GetVersion() { return number("Application.Version"); }

void MSOfficeClass::Activate() { SendCommand("Application.Activate"); }

void MSOfficeClass::Quit() {
    SendCommand("Quit");
    if (CONTROL) CONTROL->release();
}

void MSOfficeClass::SetReportException(std::uint8_t on) {
    if (CONTROL) CONTROL->setReportErrors(on != 0);
}

void MSOfficeClass::RunMacro(const std::string& macro) { SendCommand("Application.Run(" + macro + ")"); }

void MSOfficeClass::With(const std::string& prefix) { SWITH = std::string(rt::clip(prefix)).substr(0, 255); }

void MSOfficeClass::EndWith() { SWITH.clear(); }

void MSOfficeClass::SetFormat(const std::string& font, std::int16_t size, std::int32_t colour, std::uint8_t bold,
                              std::uint8_t italic, std::uint8_t alignment) {
    if (!font.empty()) SetFont(font);
    SetFontSize(size);
    SetBold(bold);
    SetItalic(italic);
    SetFontColor(colour);
    if (alignment != 0) SetAlignment(alignment);
}

std::int32_t MSOfficeClass::wholeOf(const std::string& text) {
    char* end = nullptr;
    const double d = std::strtod(text.c_str(), &end);
    if (end == text.c_str() || !std::isfinite(d)) return 0;
    return std::int32_t(std::trunc(d));
}

std::int32_t MSOfficeClass::number(const std::string& path) { return wholeOf(GetProperty(path)); }

// ---- the spreadsheet ----

void MSExcelClass::Start() {
    if (CONTROL) CONTROL->create("Excel.Application");
    MSOfficeClass::Start();
}

void MSExcelClass::OpenFile(const std::string& file) {
    if (file.empty())
        CreateFile();
    else
        SendCommand("Workbooks.Open(" + quoted(file) + ")");
}

void MSExcelClass::OpenFile(const std::string& file, const std::string& password) {
    if (file.empty())
        CreateFile();
    else
        SendCommand("Workbooks.Open(" + quoted(file) + ",,,," + quoted(password) + ")");
}

void MSExcelClass::Save(const std::string& file, std::int32_t format, const std::string& second,
                        const std::string& third, std::uint8_t flagArg) {
    SendCommand("Application.ActiveWorkbook.SaveAs(" + quoted(file) + "," + std::to_string(format) + "," + second +
                ",1," + third + "," + std::to_string(flagArg) + ",1)");
}

void MSExcelClass::PageSetup(std::uint8_t paper, std::uint8_t orientation) {
    SetProperty("Application.ActiveDocument.PageSetup.PaperSize", std::to_string(paper));
    SetProperty("Application.ActiveDocument.PageSetup.Orientation", std::to_string(orientation));
}

void MSExcelClass::SetMargins(std::int16_t top, std::int16_t bottom, std::int16_t left, std::int16_t right) {
    const std::pair<std::int16_t, const char*> margins[] = {
        {top, "TopMargin"}, {bottom, "BottomMargin"}, {left, "LeftMargin"}, {right, "RightMargin"}};
    for (const auto& [cm, name] : margins)
        SetProperty(std::string("Application.ActiveDocument.PageSetup.") + name,
                    GetProperty("CentimetersToPoints(" + std::to_string(cm) + ")"));
}

void MSExcelClass::HeaderFooter(const std::string& lh, const std::string& ch, const std::string& rh,
                                const std::string& lf, const std::string& cf, const std::string& rf) {
    SetProperty("ActiveSheet.PageSetup.LeftHeader", lh);
    SetProperty("ActiveSheet.PageSetup.CenterHeader", ch);
    SetProperty("ActiveSheet.PageSetup.RightHeader", rh);
    SetProperty("ActiveSheet.PageSetup.LeftFooter", lf);
    SetProperty("ActiveSheet.PageSetup.CenterFooter", cf);
    SetProperty("ActiveSheet.PageSetup.RightFooter", rf);
}

void MSExcelClass::AddSheet(std::uint8_t count) {
    for (int i = 1; i <= count; ++i) SendCommand("Sheets.Add");
}

void MSExcelClass::SetSheetName(std::int16_t index, const std::string& name) {
    SetProperty("Sheets(" + std::to_string(index) + ").Name", std::string(rt::utf8Left(name, 31)));
}

void MSExcelClass::InsertRow(std::int32_t row) {
    SelectRow(row);
    SendCommand("Selection.Insert(-4121)");
}

void MSExcelClass::InsertColumnByNumber(std::int32_t column) {
    SelectColumnByNumber(column);
    SendCommand("Selection.Insert(-4161)");
}

void MSExcelClass::InsertColumn(const std::string& column) {
    SelectColumn(column);
    SendCommand("Selection.Insert(-4161)");
}

void MSExcelClass::Assign(std::int32_t row, std::int32_t column, const std::string& value) {
    Select(row, column);
    Assign(value);
}

void MSExcelClass::Assign(const std::string& range, const std::string& value) {
    Select(range);
    Assign(value);
}

void MSExcelClass::AssignWithFormat(std::int32_t row, std::int32_t column, const std::string& value,
                                    const std::string& format) {
    Assign(row, column, value);
    SetNumberFormat(format);
}

void MSExcelClass::AssignWithFormat(const std::string& range, const std::string& value, const std::string& format) {
    Assign(range, value);
    SetNumberFormat(format);
}

void MSExcelClass::AssignWithFormat(const std::string& value, const std::string& format) {
    Assign(value);
    SetNumberFormat(format);
}

std::string MSExcelClass::Read(const std::string& range) {
    Select(range);
    return Read();
}

std::string MSExcelClass::Read(std::int32_t row, std::int32_t column) {
    Select(row, column);
    return Read();
}

// The formula goes straight into the selection: going through the system
// clipboard would throw away whatever the user had copied.
void MSExcelClass::ExecFunction(const std::string& formula) { SetProperty("Selection.Formula", formula); }

void MSExcelClass::ExecFunction(const std::string& range, const std::string& formula) {
    Select(range);
    ExecFunction(formula);
}

void MSExcelClass::ExecFunction(std::int32_t row, std::int32_t column, const std::string& formula) {
    Select(row, column);
    ExecFunction(formula);
}

void MSExcelClass::Replace(const std::string& what, const std::string& with, std::uint8_t matchCase,
                           std::uint8_t gotoMode) {
    if (gotoMode == 1) {
        SendCommand("Application.Goto(" + quoted(what) + ")");
        Assign(with);
    } else {
        SendCommand("Cells.Replace(" + quoted(what) + "," + quoted(with) + ",1,1," + std::to_string(matchCase) + ")");
    }
}

void MSExcelClass::BorderAround(std::int32_t a, std::int32_t b, std::int32_t c) {
    SendCommand("Selection.BorderAround(" + std::to_string(a) + "," + std::to_string(b) + "," + std::to_string(c) +
                ")");
}

void MSExcelClass::BorderAround(const std::string& range, std::int32_t a, std::int32_t b, std::int32_t c) {
    SendCommand(rangeOf(range) + ".BorderAround(" + std::to_string(a) + "," + std::to_string(b) + "," +
                std::to_string(c) + ")");
}

void MSExcelClass::AutoFormat(std::uint8_t format) {
    SendCommand("Selection.AutoFormat(" + std::to_string(format) + ",1,1,1,1,1,1)");
}

void MSExcelClass::AutoFormat(const std::string& range, std::uint8_t format) {
    Select(range);
    AutoFormat(format);
}

void MSExcelClass::Graph(std::int16_t type, std::uint8_t location, const std::string& name) {
    SendCommand("Charts.Add");
    SetProperty("ActiveChart.ChartType", std::to_string(type));
    SendCommand("ActiveChart.Location(" + std::to_string(location) + ", " + quoted(name) + ")");
}

void MSExcelClass::chartPart(const char* select, const std::int16_t v[6]) {
    SendCommand(select);
    const char* paths[6] = {"Selection.Border.ColorIndex",        "Selection.Border.Weight",
                            "Selection.Border.LineStyle",         "Selection.Interior.ColorIndex",
                            "Selection.Border.PatternColorIndex", "Selection.Border.Pattern"};
    for (int i = 0; i < 6; ++i) SetProperty(paths[i], std::to_string(v[i]));
}

void MSExcelClass::GraphFrame(std::int16_t a, std::int16_t b, std::int16_t c, std::int16_t d, std::int16_t e,
                              std::int16_t f) {
    const std::int16_t v[6] = {a, b, c, d, e, f};
    chartPart("ActiveChart.ChartArea.Select", v);
}

void MSExcelClass::GraphBackground(std::int16_t a, std::int16_t b, std::int16_t c, std::int16_t d, std::int16_t e,
                                   std::int16_t f) {
    const std::int16_t v[6] = {a, b, c, d, e, f};
    chartPart("ActiveChart.PlotArea.Select", v);
}

void MSExcelClass::SetGraphTitle(const std::string& title) {
    SendCommand("ActiveChart.ChartArea.Select");
    SetProperty("ActiveChart.HasTitle", "1");
    SetProperty("ActiveChart.ChartTitle.Characters.Text", title);
}

void MSExcelClass::axisTitle(int axis, const std::string& title) {
    const std::string a = "ActiveChart.Axes(" + std::to_string(axis) + ",1)";
    SendCommand("ActiveChart.ChartArea.Select");
    SetProperty(a + ".HasTitle", "1");
    SetProperty(a + ".AxisTitle.Characters.Text", title);
}

void MSExcelClass::ShowLines(std::uint8_t axis, std::uint8_t major, std::uint8_t minor) {
    SendCommand("ActiveChart.PlotArea.Select");
    SetProperty("ActiveChart.Axes(" + std::to_string(axis) + ").HasMajorGridlines", std::to_string(major));
    SetProperty("ActiveChart.Axes(" + std::to_string(axis) + ").HasMinorGridlines", std::to_string(minor));
}

void MSExcelClass::LocateLegend(std::int16_t position) {
    SendCommand("ActiveChart.Legend.Select");
    SetProperty("Selection.Position", std::to_string(position));
}

void MSExcelClass::LocateSerie(std::int16_t series, std::int16_t group) {
    SetProperty("ActiveChart.SeriesCollection(" + std::to_string(series) + ").AxisGroup", std::to_string(group));
}

void MSExcelClass::DataSource(std::uint8_t show) {
    SetProperty("ActiveChart.HasDataTable", flag(show));
    SetProperty("ActiveChart.DataTable.ShowLegendKey", flag(show));
}

// ---- the word processor ----

void MSWordClass::Start() {
    if (CONTROL) CONTROL->create("Word.Application");
    MSOfficeClass::Start();
}

namespace {
// The word processor's colour indexes and their colours (0xBBGGRR).
constexpr std::pair<std::int32_t, int> kColourIndexes[] = {
    {0, 1},        {128, 13},      {32768, 11}, {32896, 4},  {8388608, 9}, {8388736, 12}, {8421376, 10}, {16776960, 3},
    {8421504, 16}, {12632256, 15}, {255, 6},    {65280, 14}, {65535, 7},   {16711680, 2}, {16711935, 5}, {16777215, 8}};
}  // namespace

int MSWordClass::colourIndex(std::int32_t colour) {
    for (const auto& [c, i] : kColourIndexes)
        if (c == colour) return i;
    return 0;
}

std::int32_t MSWordClass::indexColour(int index) {
    for (const auto& [c, i] : kColourIndexes)
        if (i == index) return c;
    return -1;
}

void MSWordClass::SetFontColor(std::int32_t colour) {
    if (GetVersion() >= 9)
        SetProperty("Selection.Font.Color", std::to_string(colour));
    else
        SetProperty("Selection.Font.ColorIndex", std::to_string(colourIndex(colour)));
}

void MSWordClass::OpenDoc(const std::string& file, std::uint8_t readOnly) {
    SendCommand("Documents.Open(" + quoted(file) + ",0," + std::to_string(readOnly) + ")");
}

void MSWordClass::OpenDoc(const std::string& file, const std::string& password, std::uint8_t readOnly) {
    SendCommand("Documents.Open(" + quoted(file) + ",0," + std::to_string(readOnly) + ",0," + quoted(password) + ")");
}

void MSWordClass::Save(const std::string& file, std::uint8_t format, const std::string& password,
                       const std::string& writePassword, std::uint8_t readOnly) {
    SendCommand("Application.ActiveDocument.SaveAs(" + quoted(file) + "," + std::to_string(format) + ",0," + password +
                ",1," + writePassword + "," + std::to_string(readOnly) + ",0)");
}

void MSWordClass::PrintDoc(std::uint8_t copies, std::uint8_t background) {
    SendCommand("Application.ActiveDocument.PrintOut(" + std::to_string(background) + ",0,0,,,,," +
                std::to_string(copies) + ",,,0,1,,)");
}

void MSWordClass::PrintDoc(std::uint8_t copies, std::uint8_t background, std::uint8_t append, std::uint8_t range,
                           const std::string& outputFile, std::int32_t from, std::int32_t to, std::uint8_t item,
                           const std::string& pages, std::uint8_t pageType, std::uint8_t printToFile,
                           std::uint8_t collate) {
    auto n = [](long v) { return std::to_string(v); };
    SendCommand("Application.ActiveDocument.PrintOut(" + n(background) + "," + n(append) + "," + n(range) + "," +
                outputFile + "," + n(from) + "," + n(to) + "," + n(item) + "," + n(copies) + "," +
                std::string(rt::clip(pages)) + "," + n(pageType) + "," + n(printToFile) + "," + n(collate) + ")");
}

void MSWordClass::PageSetup(std::uint8_t paper, std::uint8_t orientation) {
    SetProperty("ActiveDocument.PageSetup.PaperSize", std::to_string(paper));
    SetProperty("ActiveDocument.PageSetup.Orientation", std::to_string(orientation));
}

void MSWordClass::SetMargins(std::int16_t top, std::int16_t bottom, std::int16_t left, std::int16_t right) {
    SetProperty("ActiveDocument.PageSetup.TopMargin", std::to_string(top));
    SetProperty("ActiveDocument.PageSetup.BottomMargin", std::to_string(bottom));
    SetProperty("ActiveDocument.PageSetup.LeftMargin", std::to_string(left));
    SetProperty("ActiveDocument.PageSetup.RightMargin", std::to_string(right));
}

void MSWordClass::SetDefaultPaths(std::uint8_t kind, const std::string& path) {
    SetProperty("Options.DefaultFilePath(" + std::to_string(kind) + ")", std::string(rt::clip(path)));
}

std::string MSWordClass::doubled(const std::string& s) {
    std::string out;
    for (char c : s) {
        out += c;
        if (c == '"') out += '"';
    }
    return out.substr(0, 255);
}

std::string MSWordClass::ReadText(std::int32_t start, std::int32_t end) {
    const std::string range =
        start != 0 && end != 0
            ? GetProperty("ActiveDocument.Range(" + std::to_string(start) + "," + std::to_string(end) + ")")
            : GetProperty("ActiveDocument.Range");
    // The handle is read on the control itself, without the prefix, and whole.
    return CONTROL ? CONTROL->get(range + ".Text") : std::string();
}

std::int32_t MSWordClass::cursor(const char* verb, std::int16_t count, std::int16_t unit, std::uint8_t extend) {
    return number(std::string("Selection.") + verb + "(" + std::to_string(unit) + "," + std::to_string(count) + "," +
                  (extend ? "1" : "0") + ")");
}

void MSWordClass::InsertImage(const std::string& file, std::uint8_t link, std::uint8_t save) {
    SendCommand("Selection.InLineShapes.AddPicture(" + std::string(rt::clip(file)) + "," + std::to_string(link) + "," +
                std::to_string(save) + ")");
}

void MSWordClass::CreateTable(std::int16_t format, std::int16_t lines, std::uint8_t autofit) {
    SendCommand("Application.Selection.MoveUp(5," + std::to_string(lines) + ",1)");
    SendCommand("Application.Selection.ConvertToTable(1,,,," + std::to_string(format) + ")");
    if (autofit == 1) SendCommand("Application.Selection.Cells.AutoFit");
    SendCommand("Application.Selection.MoveDown(5,1)");
}

void MSWordClass::headerFooter(int v, const std::string& text, std::uint8_t alignment, const std::string& font,
                               std::int16_t size, std::uint8_t bold, std::uint8_t italic, std::int32_t colour) {
    view(v);
    if (!font.empty()) SetFont(font);
    if (size != 0) SetFontSize(size);
    SetBold(bold);
    SetItalic(italic);
    SetFontColor(colour);
    if (alignment != 0) SetAlignment(alignment);
    SendText(text);
    view(0);
}

std::uint8_t MSWordClass::Search(const std::string& text, std::uint8_t wrap, std::uint8_t forward,
                                 std::uint8_t fromStart, std::uint8_t matchCase, std::uint8_t wholeWord,
                                 std::uint8_t wildcards, std::uint8_t soundsLike, std::uint8_t allForms) {
    if (fromStart) SendCommand("Selection.HomeKey(6)");
    SendCommand("Selection.Find.ClearFormatting");
    SetProperty("Selection.Find.Text", text);
    SetProperty("Selection.Find.Forward", std::to_string(forward));
    SetProperty("Selection.Find.Wrap", std::to_string(wrap));
    SetProperty("Selection.Find.Format", "0");
    SetProperty("Selection.Find.MatchCase", std::to_string(matchCase));
    SetProperty("Selection.Find.MatchWholeWord", std::to_string(wholeWord));
    SetProperty("Selection.Find.MatchWildcards", std::to_string(wildcards));
    SetProperty("Selection.Find.MatchSoundsLike", std::to_string(soundsLike));
    SetProperty("Selection.Find.MatchAllWordForms", std::to_string(allForms));
    return number("Selection.Find.Execute") != 0 ? 1 : 0;
}

std::uint8_t MSWordClass::Replace(const std::string& what, const std::string& with, std::uint8_t bookmarkMode,
                                  std::uint8_t part) {
    const bool hf = part == 1 || part == 2;
    if (bookmarkMode != 0) {
        const std::string go = "Selection.GoTo(,,," + quoted(what) + ")";
        const std::string insert = "WordBasic.Insert(" + quoted(doubled(with)) + ")";
        if (hf) view(part == 1 ? 9 : 10);
        SendCommand(go);
        SendCommand(insert);
        view(0);
        SendCommand(go);
        SendCommand(insert);
        view(0);
        return 1;
    }
    if (hf) view(part == 1 ? 9 : 10);
    view(0);
    return number("ActiveDocument.Content.Find.Execute(" + quoted(what) + ",0,0,0,0,0,1,1,0," + quoted(with) + ",2)") !=
                   0
               ? 1
               : 0;
}

void MSWordClass::SetMergeSource(const std::string& file) {
    const std::string clipped(rt::clip(file));
    const std::string name = std::filesystem::path(clipped.substr(0, 255)).stem().string();
    if (GetVersion() <= 8)
        SendCommand("ActiveDocument.MailMerge.OpenDataSource(" + quoted(clipped) +
                    ", 0, False, False, True, False, , , , , , \"\", \"SELECT * FROM " + name + "\", \"\")");
    else
        SendCommand("ActiveDocument.MailMerge.OpenDataSource(" + clipped + ")");
}

void MSWordClass::SetMergeRecords(std::int32_t first, std::int32_t last) {
    SetProperty("ActiveDocument.MailMerge.DataSource.FirstRecord", std::to_string(first));
    SetProperty("ActiveDocument.MailMerge.DataSource.LastRecord", std::to_string(last));
}

void MSWordClass::SetMergeOptions(std::uint8_t destination, std::uint8_t suppressBlank) {
    SetProperty("ActiveDocument.MailMerge.Destination", std::to_string(destination));
    SetProperty("ActiveDocument.MailMerge.SuppressBlankLines", std::to_string(suppressBlank));
}

void MSWordClass::findSetUp(const std::string& find, std::uint8_t matchCase, std::uint8_t wholeWord,
                            std::uint8_t wildcards, std::uint8_t fromStart) {
    if (fromStart) SendCommand("Selection.HomeKey(6)");
    SendCommand("Selection.Find.ClearFormatting");
    SetProperty("Selection.Find.Text", find);
    SetProperty("Selection.Find.Forward", "1");
    SetProperty("Selection.Find.Wrap", "1");
    SetProperty("Selection.Find.Format", "0");
    SetProperty("Selection.Find.MatchCase", std::to_string(matchCase));
    SetProperty("Selection.Find.MatchWholeWord", std::to_string(wholeWord));
    SetProperty("Selection.Find.MatchWildcards", std::to_string(wildcards));
    SetProperty("Selection.Find.MatchSoundsLike", "0");
    SetProperty("Selection.Find.MatchAllWordForms", "0");
}

std::int32_t MSWordClass::replaceLoop(const std::string& find, const std::string& field, std::uint8_t matchCase,
                                      std::uint8_t wholeWord, std::uint8_t wildcards, std::uint8_t fromStart) {
    findSetUp(find, matchCase, wholeWord, wildcards, fromStart);
    std::int32_t found = number("Selection.Find.Execute");
    // Bounded: a field whose text holds what is searched would be found forever.
    for (int n = 0; found == -1 && n < kMostFields; ++n) {
        const std::string range = GetProperty("Selection.Range").substr(0, 19);
        SendCommand("ActiveDocument.Content.Find.Execute(" + quoted(find) + ")");
        SendCommand("ActiveDocument.Fields.Add(" + std::string(rt::clip(range)) + ",59," +
                    quoted(std::string(rt::clip(field))) + ")");
        SendCommand("Selection.Find.ClearFormatting");
        findSetUp(find, matchCase, wholeWord, wildcards, fromStart);
        found = number("Selection.Find.Execute");
    }
    return found;
}

std::uint8_t MSWordClass::AddMergeField(const std::string& find, const std::string& field,
                                        std::uint8_t alsoHeaderFooter, std::uint8_t matchCase, std::uint8_t wholeWord,
                                        std::uint8_t wildcards, std::uint8_t fromStart) {
    if (alsoHeaderFooter) {
        const std::int32_t was = number("ActiveWindow.ActivePane.View.SeekView");
        for (int v : {9, 10}) {
            const std::int32_t type = number("ActiveWindow.ActivePane.View.Type");
            if (type == 1 || type == 2) SetProperty("ActiveWindow.ActivePane.View.Type", "3");
            view(v);
            replaceLoop(find, field, matchCase, wholeWord, wildcards, fromStart);
        }
        view(was);
    }
    return std::uint8_t(replaceLoop(find, field, matchCase, wholeWord, wildcards, fromStart));
}

std::uint8_t MSWordClass::ExecuteMerge(std::uint8_t pause, std::uint8_t suppressBlank) {
    SetProperty("ActiveDocument.MailMerge.SuppressBlankLines", std::to_string(suppressBlank));
    SendCommand("ActiveDocument.MailMerge.Execute(" + std::to_string(pause) + ")");
    return 1;
}

bool SuiteWrapper::start(MSOfficeClass& into, const char* application) {
    if (!WOLE) WOLE = std::make_shared<SuiteControl>();
    into.CONTROL = WOLE;
    WOLE->create(application);
    WOLE->setLocale(1033);
    suite_ = WOLE->error().empty();
    if (!suite_) error = WOLE->error();
    return suite_;
}

bool SuiteWrapper::noted() {
    if (!WOLE || WOLE->error().empty()) return true;
    error = WOLE->error();
    return false;
}

bool SuiteWrapper::needSuite(const char* message) {
    if (suite_) return true;
    error = message;
    return false;
}

void SuiteWrapper::margins(MSOfficeClass& app, std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d) {
    const std::pair<std::int32_t, const char*> sides[] = {
        {c, "TopMargin"}, {d, "BottomMargin"}, {b, "LeftMargin"}, {a, "RightMargin"}};
    for (const auto& [cm, name] : sides) {
        const std::int32_t points = app.number("CentimetersToPoints(" + std::to_string(cm) + ")");
        app.SetProperty(std::string("Application.ActiveDocument.PageSetup.") + name, std::to_string(points));
    }
}

}  // namespace clinora::core::office
