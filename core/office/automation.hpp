/*
 * Typed calls on the two application classes are turned into path strings and text values, which
 * travel through the primitives of MSOfficeClass to the control it shares in CONTROL. Answers come
 * back as text, and number() makes integers of them for the numeric getters. A control has to be
 * in place and its server created before a path can reach an application. Much of the state lies
 * in the application itself: which document is active and what is selected decides what a
 * "Selection" or "ActiveSheet" path works on, so the order of calls matters. SuiteWrapper lets
 * other classes start an application on a control of their own and keep the reason for a failure.
 */
#pragma once
// Office applications driven by automation paths: the spreadsheet
// (MSExcelClass) and the word processor (MSWordClass) on the office suite of
// the station (LibreOffice, started privately and headless; section
// "Oficina", key "Programa"). Every operation is one or a few member paths
// such as "Selection.Font.Bold" = 1, sent through a control: the suite's
// bridge, or a recorder in tests. Nothing is checked: a path the
// application does not have, or no suite at all, leaves a read empty (numbers
// 0, IsRunning false) and a write without effect; the reason is in the
// control's error() and, with SetReportException(1), in the log.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/suite/suite.hpp"

namespace clinora::rt {
// Declared and not included, because only a reference to it is needed here.
class Settings;
}

namespace clinora::core::office {

// What the classes send to: an application server reached by paths.
class AutomationControl {
public:
    // Virtual, so a control deleted through this base runs its own destructor. The base releases
    // nothing itself: release() is pure virtual here, and a derived class that holds a server must
    // let it go in its own destructor, as SuiteControl does.
    virtual ~AutomationControl() = default;
    // Creates the server for a program identifier ("Excel.Application").
    virtual void create(const std::string& programId) = 0;
    // Reads a property or calls a method whose answer is wanted; the Select methods of
    // MSExcelClass send "Cells(3,2).Select" this way. Numbers come back as text too.
    virtual std::string get(const std::string& path) = 0;
    // The value is passed beside the path as plain text, so it needs no quotes; text arguments
    // inside a path do, and get them from quoted().
    virtual void set(const std::string& path, const std::string& value) = 0;
    // Calls a method with its arguments written into the path, as in Sheets(2).Select. No answer
    // comes back, so a caller that needs one has to use get().
    virtual void perform(const std::string& path) = 0;
    // Lets the server go.
    virtual void release() = 0;
    // Lets the server go and leaves what it shows open to the user.
    virtual void leave() { release(); }
    // Empty and not pure, so a control without a locale, SuiteControl among them, need not
    // override it.
    virtual void setLocale(long) {}
    // Only stores the flag; acting on it is left to the derived class, which reads report_.
    virtual void setReportErrors(bool on) { report_ = on; }
    // The reference points into the control: it shows later errors as they are stored and dies
    // with the control. Copy the text to keep it across another call.
    virtual const std::string& error() const { return error_; }
    // -1 stands for "no process", the answer of a control that has none, such as one that only
    // records paths.
    virtual pid_t pid() const { return -1; }

protected:
    // State for derived classes: the base sets report_ in setReportErrors() but does not write
    // error_, so each control has to fill that in itself.
    bool report_ = false;
    std::string error_;
};

// "Oficina": "Programa" (the suite's program, "/usr/bin/soffice" when not
// set), "Espera" (seconds it may take to start, 90), "EsperaOrden" (seconds
// one call may keep it busy, 300; 0 for no bound).
suite::Options officeOptionsFromSettings(rt::Settings& settings);
// Supplies the default argument of the SuiteControl constructor.
suite::Options stationOfficeOptions();

// The station's office suite; nothing starts before create().
class SuiteControl final : public AutomationControl {
public:
    // The options are only stored. The default argument is evaluated at each construction that
    // passes none, so the station's options are those at that moment and not those at create().
    explicit SuiteControl(suite::Options options = stationOfficeOptions()) : options_(std::move(options)) {}
    // A virtual call from a destructor reaches this class's own release(), the one wanted here. It
    // runs as well after an earlier release() or leave() and on a control that never had create()
    // called, so release() must accept having no server.
    ~SuiteControl() override { release(); }
    void create(const std::string& programId) override;
    std::string get(const std::string& path) override;
    void set(const std::string& path, const std::string& value) override;
    void perform(const std::string& path) override;
    void release() override;
    // Overridden because the inherited version simply calls release().
    void leave() override;
    // server_ is null until a server exists, hence the test; without it, asking for the process
    // before create() would go through a null pointer.
    pid_t pid() const override { return server_ ? server_->pid() : -1; }

private:
    void note(bool ok);
    // Kept because the server is made later than the control.
    suite::Options options_;
    // Sole owner of the server, which also makes the control impossible to copy. Users share one
    // control through a shared_ptr instead.
    std::unique_ptr<suite::Server> server_;
};

// Holds what both applications have in common. Copying an object copies the pointer in CONTROL, so
// both copies drive the same application, while OBJECT and SWITH go their own ways from then on.
class MSOfficeClass {
public:
    virtual ~MSOfficeClass() = default;

    // The three primitives; SWITH goes in front of every path.
    virtual void SetProperty(const std::string& path, const std::string& value);
    // Also the way to call a method whose answer matters; SendCommand() returns nothing.
    virtual std::string GetProperty(const std::string& path);
    virtual void SendCommand(const std::string& command);

    // An empty control: the station's suite.
    virtual void Init(std::shared_ptr<AutomationControl> control, std::uint8_t start, std::uint8_t activate,
                      std::uint8_t visible);
    virtual void Start();
    virtual std::uint8_t IsRunning();
    virtual std::int32_t GetVersion();
    virtual void Activate();
    virtual void Quit();
    virtual void SetReportException(std::uint8_t flag);
    virtual void RunMacro(const std::string& macro);
    // The ready-made methods go through the same primitives and get the prefix as well: during a
    // With(), SetBold() no longer addresses plain Selection.Font.Bold. Call EndWith() before using
    // them on the selection. SWITH is one string, and no stack keeps an earlier prefix.
    virtual void With(const std::string& prefix);
    virtual void EndWith();

    virtual void SetVisible(std::uint8_t v) { SetProperty("Visible", flag(v)); }
    // Gives the number as read, not reduced to 0 or 1, so test it against zero. A 0 can also mean
    // that the read failed.
    virtual std::int32_t GetVisible() { return number("Visible"); }
    virtual void SetScreenUpdating(std::uint8_t v) { SetProperty("ScreenUpdating", flag(v)); }
    virtual void SetDisplayAlerts(std::uint8_t v) { SetProperty("DisplayAlerts", flag(v)); }
    virtual std::int32_t GetDisplayAlerts() { return number("DisplayAlerts"); }
    virtual void Maximize() { SetProperty("Application.WindowState", "1"); }
    virtual void Minimize() { SetProperty("Application.WindowState", "2"); }
    // Copy, Cut and Paste take whatever is selected when they are called, so the selection must be
    // made first. The same holds for the font methods below.
    virtual void Copy() { SendCommand("Selection.Copy"); }
    virtual void Cut() { SendCommand("Selection.Cut"); }
    virtual void Paste() { SendCommand("Selection.Paste"); }
    virtual void SetFont(const std::string& name) { SetProperty("Selection.Font.Name", name); }
    virtual std::string GetFont() { return GetProperty("Selection.Font.Name"); }
    virtual void SetFontSize(std::int16_t size) { SetProperty("Selection.Font.Size", std::to_string(size)); }
    virtual std::int32_t GetFontSize() { return number("Selection.Font.Size"); }
    virtual void SetBold(std::uint8_t v) { SetProperty("Selection.Font.Bold", flag(v)); }
    virtual std::int32_t GetBold() { return number("Selection.Font.Bold"); }
    virtual void SetItalic(std::uint8_t v) { SetProperty("Selection.Font.Italic", flag(v)); }
    virtual std::int32_t GetItalic() { return number("Selection.Font.Italic"); }
    virtual void SetUnderline(std::uint8_t v) { SetProperty("Selection.Font.Underline", flag(v)); }
    virtual std::int32_t GetUnderline() { return number("Selection.Font.Underline"); }
    // Does nothing unless a derived class overrides it. MSWordClass does; MSExcelClass does not,
    // so there the call sends no path.
    virtual void SetFontColor(std::int32_t) {}
    // Gives a colour index, not a colour. For the word processor, MSWordClass::indexColour()
    // translates it, with -1 for index 0.
    virtual std::int32_t GetFontColor() { return number("Selection.Font.ColorIndex"); }
    virtual void SetAlignment(std::uint8_t) {}
    // Placeholder answer: what alignment is called differs by application, so each derived class
    // supplies its own path.
    virtual std::uint8_t GetAlignment() { return 0; }
    virtual void SetFormat(const std::string& font, std::int16_t size, std::int32_t colour, std::uint8_t bold,
                           std::uint8_t italic, std::uint8_t alignment);

    // Shared ownership: the control lives until its last holder lets go, and several objects may
    // drive the same server through it.
    std::shared_ptr<AutomationControl> CONTROL;
    std::string OBJECT;  // the last selection's answer, up to 19 characters
    std::string SWITH;   // the With prefix, up to 255 characters

    // The whole part of the number read; 0 for a text that is no number.
    std::int32_t number(const std::string& path);

protected:
    // Any value but zero becomes "1", so 2 is sent as "1". Methods that use std::to_string instead
    // send 2 as "2".
    static std::string flag(std::uint8_t v) { return v ? "1" : "0"; }
    static std::int32_t wholeOf(const std::string& text);
    // Adds the outer quotes and leaves the contents alone. A quote inside s is not doubled here,
    // which is why SendText() runs its text through doubled() first.
    static std::string quoted(const std::string& s) { return "\"" + s + "\""; }
};

// Many operations come in three forms: on the selection, on a range given as text, and on a row
// and column. The last two name their target in the path through rangeOf() and cell(), so they
// neither need a selection nor move it. Rows, columns and sheets are passed on unchanged and count
// from 1, as in Excel's object model.
class MSExcelClass : public MSOfficeClass {
public:
    void Start() override;
    // The inherited return type keeps only the low eight bits: a reading of 300 would come back as
    // 44. GetHAlignment() gives the whole number.
    std::uint8_t GetAlignment() override { return std::uint8_t(GetHAlignment()); }
    void SetAlignment(std::uint8_t v) override { SetHAlignment(v); }

    virtual void CreateFile() { SendCommand("Workbooks.Add"); }
    // With tpl equal to base, the path sent is Workbooks.Add("base").
    virtual void CreateFile(const std::string& tpl) { SendCommand("Workbooks.Add(" + quoted(tpl) + ")"); }
    virtual void OpenFile(const std::string& file);
    void OpenFile(const std::string& file, const std::string& password);
    virtual void Save(const std::string& file) { SendCommand("ActiveWorkbook.SaveAs(" + quoted(file) + ")"); }
    virtual void Save(const std::string& file, std::int32_t format, const std::string& second, const std::string& third,
                      std::uint8_t flagArg);
    // Works on whichever window is active. The save argument goes out as its number and is not
    // reduced to 1 or 0.
    virtual void Close(std::uint8_t save) { SendCommand("ActiveWindow.Close(" + std::to_string(save) + ")"); }
    // Arguments are positional, so the commas count: copies is the third of eight, after the empty
    // first and last page. For 2 copies the path ends in PrintOut(,,2,,,,,). Dropping a comma
    // would move the number to another argument.
    virtual void PrintDoc(std::uint8_t copies) {
        SendCommand("ActiveSheet.PrintOut(,," + std::to_string(copies) + ",,,,,)");
    }
    virtual void PageSetup(std::uint8_t paper, std::uint8_t orientation);
    virtual void SetMargins(std::int16_t top, std::int16_t bottom, std::int16_t left, std::int16_t right);
    virtual void HeaderFooter(const std::string& lh, const std::string& ch, const std::string& rh,
                              const std::string& lf, const std::string& cf, const std::string& rf);

    virtual void AddSheet(std::uint8_t count);
    // An unquoted number picks a sheet by position, so the same index can mean another sheet after
    // sheets are added or moved.
    virtual void SelectSheet(std::int16_t index) { SendCommand("Sheets(" + std::to_string(index) + ").Select"); }
    // The quotes make this a lookup by name: Sheets("2") is the sheet called 2, while Sheets(2) is
    // the second one.
    virtual void SelectSheetByName(const std::string& name) { SendCommand("Sheets(" + quoted(name) + ").Select"); }
    virtual void SetSheetName(std::int16_t index, const std::string& name);
    virtual std::string GetSheetName() { return GetProperty("ActiveSheet.Name"); }
    virtual std::string GetSheetName(std::int32_t index) {
        return GetProperty("Sheets(" + std::to_string(index) + ").Name");
    }
    virtual std::int32_t GetSheetIndex() { return number("ActiveSheet.Index"); }
    // Sheet positions start at 1, so 0 can serve as "no such sheet", though it is also the answer
    // when the read fails for another reason.
    virtual std::int32_t GetSheetIndex(const std::string& name) { return number("Sheets(" + quoted(name) + ").Index"); }
    virtual std::int32_t GetSheetCount() { return number("Sheets.Count"); }
    virtual std::string GetRegionalSetting(std::int16_t item) {
        return GetProperty("Application.International(" + std::to_string(item) + ")");
    }

    // Sent as a read because the answer is kept in OBJECT. Select(3, 2) reads Cells(3,2).Select,
    // and an empty answer empties OBJECT. The new selection is then the target of the methods
    // without a range or cell.
    virtual void Select(std::int32_t row, std::int32_t column) {
        OBJECT = cut(GetProperty(cell(row, column) + ".Select"));
    }
    virtual void Select(const std::string& range) { OBJECT = cut(GetProperty(rangeOf(range) + ".Select")); }
    virtual void SelectRow(std::int32_t row) { OBJECT = cut(GetProperty("Rows(" + std::to_string(row) + ").Select")); }
    // Takes the column as a number, Columns(3), where SelectColumn() takes its letter,
    // Columns("C"). The same pair of names is used for widths and automatic fitting.
    virtual void SelectColumnByNumber(std::int32_t c) {
        OBJECT = cut(GetProperty("Columns(" + std::to_string(c) + ").Select"));
    }
    virtual void SelectColumn(const std::string& c) { OBJECT = cut(GetProperty("Columns(" + quoted(c) + ").Select")); }
    virtual void InsertRow(std::int32_t row);
    virtual void InsertColumnByNumber(std::int32_t column);
    virtual void InsertColumn(const std::string& column);

    // Writes to the active cell alone, even when a larger range is selected. In Excel's object
    // model, text that starts with = is taken as a formula with references in R1C1 notation, so
    // =R1C1+1 refers to cell A1; other text is stored as a value.
    virtual void Assign(const std::string& value) { SetProperty("ActiveCell.FormulaR1C1", value); }
    virtual void Assign(std::int32_t row, std::int32_t column, const std::string& value);
    virtual void Assign(const std::string& range, const std::string& value);
    void AssignWithFormat(std::int32_t row, std::int32_t column, const std::string& value, const std::string& format);
    void AssignWithFormat(const std::string& range, const std::string& value, const std::string& format);
    // Two strings here are value and format, whereas in Assign() two strings are range and value.
    // The compiler cannot tell them apart, so check the order when changing from one to the other.
    void AssignWithFormat(const std::string& value, const std::string& format);
    // Returns the value as text. An empty answer does not tell an empty cell from a failed read.
    virtual std::string Read() { return GetProperty("ActiveCell.Value"); }
    virtual std::string Read(const std::string& range);
    virtual std::string Read(std::int32_t row, std::int32_t column);
    virtual void ExecFunction(const std::string& formula);
    virtual void ExecFunction(const std::string& range, const std::string& formula);
    virtual void ExecFunction(std::int32_t row, std::int32_t column, const std::string& formula);
    virtual void Replace(const std::string& what, const std::string& with, std::uint8_t matchCase,
                         std::uint8_t gotoMode);

    virtual void SetWrapText(std::uint8_t v) { SetProperty("Selection.WrapText", std::to_string(v)); }
    virtual void SetWrapText(const std::string& range, std::uint8_t v) {
        SetProperty(rangeOf(range) + ".WrapText", std::to_string(v));
    }
    virtual void SetWrapText(std::int32_t r, std::int32_t c, std::uint8_t v) {
        SetProperty(cell(r, c) + ".WrapText", std::to_string(v));
    }
    virtual std::int32_t GetWrapText() { return number("Selection.WrapText"); }
    virtual std::int32_t GetWrapText(const std::string& range) { return number(rangeOf(range) + ".WrapText"); }
    virtual std::int32_t GetWrapText(std::int32_t r, std::int32_t c) { return number(cell(r, c) + ".WrapText"); }
    virtual void SetVAlignment(std::uint8_t v) { SetProperty("Selection.VerticalAlignment", std::to_string(v)); }
    virtual void SetVAlignment(const std::string& range, std::uint8_t v) {
        SetProperty(rangeOf(range) + ".VerticalAlignment", std::to_string(v));
    }
    virtual void SetVAlignment(std::int32_t r, std::int32_t c, std::uint8_t v) {
        SetProperty(cell(r, c) + ".VerticalAlignment", std::to_string(v));
    }
    virtual std::int32_t GetVAlignment() { return number("Selection.VerticalAlignment"); }
    virtual std::int32_t GetVAlignment(const std::string& range) {
        return number(rangeOf(range) + ".VerticalAlignment");
    }
    virtual std::int32_t GetVAlignment(std::int32_t r, std::int32_t c) {
        return number(cell(r, c) + ".VerticalAlignment");
    }
    // The number goes out as given, from 0 to 255, with no translation into the application's own
    // alignment values; the caller has to know those.
    virtual void SetHAlignment(std::uint8_t v) { SetProperty("Selection.HorizontalAlignment", std::to_string(v)); }
    virtual void SetHAlignment(const std::string& range, std::uint8_t v) {
        SetProperty(rangeOf(range) + ".HorizontalAlignment", std::to_string(v));
    }
    virtual void SetHAlignment(std::int32_t r, std::int32_t c, std::uint8_t v) {
        SetProperty(cell(r, c) + ".HorizontalAlignment", std::to_string(v));
    }
    virtual std::int32_t GetHAlignment() { return number("Selection.HorizontalAlignment"); }
    virtual std::int32_t GetHAlignment(const std::string& range) {
        return number(rangeOf(range) + ".HorizontalAlignment");
    }
    virtual std::int32_t GetHAlignment(std::int32_t r, std::int32_t c) {
        return number(cell(r, c) + ".HorizontalAlignment");
    }
    virtual void SetAlignment(const std::string& range, std::uint8_t v) { SetHAlignment(range, v); }
    virtual void SetAlignment(std::int32_t r, std::int32_t c, std::uint8_t v) { SetHAlignment(r, c, v); }
    // Keeps the whole number, unlike GetAlignment() without arguments, whose inherited type holds
    // eight bits.
    virtual std::int32_t GetAlignment(const std::string& range) { return GetHAlignment(range); }
    virtual std::int32_t GetAlignment(std::int32_t r, std::int32_t c) { return GetHAlignment(r, c); }
    // The format is a property value and not part of the path, so it is passed without added
    // quotes.
    virtual void SetNumberFormat(const std::string& format) { SetProperty("Selection.NumberFormat", format); }
    virtual void SetNumberFormat(const std::string& range, const std::string& format) {
        SetProperty(rangeOf(range) + ".NumberFormat", format);
    }
    virtual void SetNumberFormat(std::int32_t r, std::int32_t c, const std::string& format) {
        SetProperty(cell(r, c) + ".NumberFormat", format);
    }

    virtual void SetColumnWidth(std::int32_t width) {
        SetProperty("Selection.Columns.ColumnWidth", std::to_string(width));
    }
    virtual void SetColumnWidth(const std::string& column, std::int32_t width) {
        SetProperty("Columns(" + quoted(column) + ").ColumnWidth", std::to_string(width));
    }
    virtual void SetColumnWidthByNumber(std::int32_t column, std::int32_t width) {
        SetProperty("Columns(" + std::to_string(column) + ").ColumnWidth", std::to_string(width));
    }
    // Only the whole part survives: a width of 8.43 reads as 8. Writing that back would make the
    // column narrower, so a width read here is not fit for an exact restore.
    virtual std::int32_t GetColumnWidth() { return number("Selection.Columns.ColumnWidth"); }
    virtual std::int32_t GetColumnWidth(const std::string& column) {
        return number("Columns(" + quoted(column) + ").ColumnWidth");
    }
    virtual std::int32_t GetColumnWidthByNumber(std::int32_t column) {
        return number("Columns(" + std::to_string(column) + ").ColumnWidth");
    }
    // With one number this sets the height of the selected rows; with two, the first is the row
    // and the second its height.
    virtual void SetRowHeight(std::int32_t height) { SetProperty("Selection.Rows.RowHeight", std::to_string(height)); }
    virtual void SetRowHeight(std::int32_t row, std::int32_t height) {
        SetProperty("Rows(" + std::to_string(row) + ").RowHeight", std::to_string(height));
    }
    virtual std::int32_t GetRowHeight() { return number("Selection.Rows.RowHeight"); }
    virtual std::int32_t GetRowHeight(std::int32_t row) {
        return number("Rows(" + std::to_string(row) + ").RowHeight");
    }
    virtual void AutoFitColumn() { SendCommand("Selection.Columns.AutoFit"); }
    virtual void AutoFitColumn(const std::string& column) { SendCommand("Columns(" + quoted(column) + ").AutoFit"); }
    virtual void AutoFitColumnByNumber(std::int32_t column) {
        SendCommand("Columns(" + std::to_string(column) + ").AutoFit");
    }
    virtual void AutoFitRow() { SendCommand("Selection.Rows.AutoFit"); }
    virtual void AutoFitRow(std::int32_t row) { SendCommand("Rows(" + std::to_string(row) + ").AutoFit"); }
    // In Excel's object model, AutoFilter without arguments is a switch: called on a list that
    // already shows its filter, it takes the filter away.
    virtual void ActivateFilter() { SendCommand("Selection.AutoFilter"); }
    virtual void ActivateFilter(const std::string& range) { SendCommand(rangeOf(range) + ".AutoFilter"); }
    // A value of 0 splits merged cells again. When cells with content are merged, Excel keeps only
    // that of the upper left one, so read the others first if they matter.
    virtual void SetMergeCells(std::uint8_t v) { SetProperty("Selection.MergeCells", std::to_string(v)); }
    // Goes through SetMergeCells(), so a subclass that overrides that one changes this one too.
    virtual void MergeCells() { SetMergeCells(1); }
    virtual void MergeCells(const std::string& range) { SetProperty(rangeOf(range) + ".MergeCells", "1"); }
    virtual void BorderAround(std::int32_t a, std::int32_t b, std::int32_t c);
    virtual void BorderAround(const std::string& range, std::int32_t a, std::int32_t b, std::int32_t c);
    virtual void AutoFormat(std::uint8_t format);
    virtual void AutoFormat(const std::string& range, std::uint8_t format);

    virtual void Graph(std::int16_t type, std::uint8_t location, const std::string& name);
    virtual void GraphFrame(std::int16_t a, std::int16_t b, std::int16_t c, std::int16_t d, std::int16_t e,
                            std::int16_t f);
    virtual void GraphBackground(std::int16_t a, std::int16_t b, std::int16_t c, std::int16_t d, std::int16_t e,
                                 std::int16_t f);
    virtual void SetGraphTitle(const std::string& title);
    // The first argument tells axisTitle() which axis is meant: 1 for X, 2 for Y, 3 for Z. A Z
    // axis exists only in three-dimensional charts.
    virtual void SetXAxisTitle(const std::string& title) { axisTitle(1, title); }
    virtual void SetYAxisTitle(const std::string& title) { axisTitle(2, title); }
    virtual void SetZAxisTitle(const std::string& title) { axisTitle(3, title); }
    virtual void ShowLines(std::uint8_t axis, std::uint8_t major, std::uint8_t minor);
    virtual void LocateLegend(std::int16_t position);
    virtual void LocateSerie(std::int16_t series, std::int16_t group);
    // Addresses ActiveChart, as GetSeriesCount() does, so a chart has to be active before the
    // call.
    virtual void DataLabels(std::uint8_t type) {
        SendCommand("ActiveChart.ApplyDataLabels(" + std::to_string(type) + ")");
    }
    virtual void DataSource(std::uint8_t show);
    // 0 can mean a chart without series or no active chart at all.
    virtual std::int32_t GetSeriesCount() { return number("ActiveChart.SeriesCollection.Count"); }

protected:
    // Row first, then column, the reverse of a letter address: cell(2, 5) gives Cells(2,5), which
    // is E2.
    static std::string cell(std::int32_t r, std::int32_t c) {
        return "Cells(" + std::to_string(r) + "," + std::to_string(c) + ")";
    }
    static std::string rangeOf(const std::string& r) { return "Range(" + quoted(r) + ")"; }
    // Keeps OBJECT within its limit: of an answer with 30 characters the last 11 are dropped.
    // Starting at 0, substr() cannot throw, so an empty answer is fine.
    static std::string cut(const std::string& s) { return s.substr(0, 19); }
    // As a parameter, v is just a pointer and the 6 is not enforced, so the caller must supply an
    // array of six values.
    void chartPart(const char* select, const std::int16_t v[6]);
    void axisTitle(int axis, const std::string& title);
};

// Text operations work at the cursor or on the selection of the active document, so place it first
// with GoTop(), the Cursor methods or a search. Paths that start with ActiveDocument follow
// whichever document was activated last.
class MSWordClass : public MSOfficeClass {
public:
    void Start() override;
    // Alignment belongs to paragraphs: even with one word selected, the whole paragraph around it
    // changes.
    void SetAlignment(std::uint8_t v) override {
        SetProperty("Selection.ParagraphFormat.Alignment", std::to_string(v));
    }
    std::uint8_t GetAlignment() override { return std::uint8_t(number("Selection.ParagraphFormat.Alignment")); }
    void SetFontColor(std::int32_t colour) override;
    // The word processor's colour index for a colour; 0 for one outside the table.
    static int colourIndex(std::int32_t colour);
    // The colour of an index; -1 for an index outside the table (0, "automatic").
    static std::int32_t indexColour(int index);

    virtual void CreateDoc() { SendCommand("Documents.Add"); }
    virtual void CreateDoc(const std::string& tpl) { SendCommand("Documents.Add(" + quoted(tpl) + ")"); }
    virtual void OpenDoc(const std::string& file, std::uint8_t readOnly);
    virtual void OpenDoc(const std::string& file, const std::string& password, std::uint8_t readOnly);
    // Valid positions run from 1 to GetDocumentsCount(). Activating another document also changes
    // what the Selection and ActiveDocument paths refer to.
    virtual void SetActiveDocument(std::int32_t index) {
        SendCommand("Documents(" + std::to_string(index) + ").Activate");
    }
    virtual std::int32_t GetDocumentsCount() { return number("Documents.Count"); }
    // Reads the first document of the collection, which need not be the active one.
    virtual std::string GetDocumentName() { return GetProperty("Documents.Items(1).Name"); }
    virtual void CloseDoc() { SendCommand("Document.Close"); }
    virtual void CloseDoc(std::uint8_t save) { SendCommand("Document.Close(" + std::to_string(save) + ")"); }
    virtual void CloseAllDocs() { SendCommand("Documents.Close"); }
    virtual void CloseAllDocs(std::uint8_t save) { SendCommand("Documents.Close(" + std::to_string(save) + ")"); }
    virtual void Save() { SendCommand("Application.ActiveDocument.Save"); }
    // The passwords are handed on with their quotes already in place: here as a pair of quotes
    // with nothing between, in the next overload as quoted(password).
    virtual void Save(const std::string& file) { Save(file, 0, "\"\"", "\"\"", 0); }
    virtual void Save(const std::string& file, const std::string& password) {
        Save(file, 0, quoted(password), "\"\"", 0);
    }
    virtual void Save(const std::string& file, std::uint8_t format, const std::string& password,
                      const std::string& writePassword = {}, std::uint8_t readOnly = 0);
    virtual void PrintDoc(std::uint8_t copies, std::uint8_t background);
    // Defaults begin after range, so this form needs at least four arguments and cannot clash with
    // the two-argument one. Default arguments of a virtual method come from the class the call is
    // made through, so an override should not declare different ones.
    virtual void PrintDoc(std::uint8_t copies, std::uint8_t background, std::uint8_t append, std::uint8_t range,
                          const std::string& outputFile = {}, std::int32_t from = 0, std::int32_t to = 0,
                          std::uint8_t item = 0, const std::string& pages = {}, std::uint8_t pageType = 0,
                          std::uint8_t printToFile = 0, std::uint8_t collate = 0);
    virtual void PageSetup(std::uint8_t paper, std::uint8_t orientation);
    virtual void SetMargins(std::int16_t top, std::int16_t bottom, std::int16_t left, std::int16_t right);
    virtual std::string GetDefaultPaths(std::uint8_t kind) {
        return GetProperty("Options.DefaultFilePath(" + std::to_string(kind) + ")");
    }
    virtual void SetDefaultPaths(std::uint8_t kind, const std::string& path);
    virtual void SetDocumentView(std::uint8_t view) {
        SetProperty("ActiveWindow.ActivePane.View.Type", std::to_string(view));
    }
    virtual std::int32_t GetDocumentView() { return number("ActiveWindow.ActivePane.View.Type"); }
    virtual void CheckSpelling() { SendCommand("ActiveDocument.CheckSpelling"); }
    virtual void CheckGrammar() { SendCommand("ActiveDocument.CheckGrammar"); }

    // Quotes are doubled before the outer pair is added: say "hi" is sent as TypeText("say
    // ""hi"""). In the other order the outer quotes would be doubled too. Text beyond the limit of
    // doubled() is cut, so longer text has to be sent in several calls.
    virtual void SendText(const std::string& text) { SendCommand("Selection.TypeText(" + quoted(doubled(text)) + ")"); }
    virtual std::string ReadText(std::int32_t start, std::int32_t end);
    // HomeKey is a method but is sent as a read, because it answers how far the cursor moved. 0
    // means it was already at the top or the call failed.
    virtual std::int32_t GoTop() { return number("Selection.HomeKey(6)"); }
    virtual std::int32_t GoBottom() { return number("Selection.EndKey(6)"); }
    // The four directions differ only in the verb given to cursor(). Here count comes before unit,
    // while Word's own MoveUp lists the unit first.
    virtual std::int32_t CursorUp(std::int16_t count, std::int16_t unit, std::uint8_t extend) {
        return cursor("MoveUp", count, unit, extend);
    }
    virtual std::int32_t CursorDown(std::int16_t count, std::int16_t unit, std::uint8_t extend) {
        return cursor("MoveDown", count, unit, extend);
    }
    virtual std::int32_t CursorLeft(std::int16_t count, std::int16_t unit, std::uint8_t extend) {
        return cursor("MoveLeft", count, unit, extend);
    }
    virtual std::int32_t CursorRight(std::int16_t count, std::int16_t unit, std::uint8_t extend) {
        return cursor("MoveRight", count, unit, extend);
    }
    // In Word a page break takes the place of selected text, so reduce the selection to a cursor
    // first if the text must stay.
    virtual void NewPage() { SendCommand("Selection.InsertBreak(7)"); }
    virtual void InsertImage(const std::string& file, std::uint8_t link, std::uint8_t save);
    virtual void CreateTable(std::int16_t format, std::int16_t lines, std::uint8_t autofit);
    // Header and footer share headerFooter() and differ in the number passed: 9 and 10 are Word's
    // SeekView values for the header and footer of the current page.
    virtual void SetHeader(const std::string& text, std::uint8_t alignment, const std::string& font, std::int16_t size,
                           std::uint8_t bold, std::uint8_t italic, std::int32_t colour) {
        headerFooter(9, text, alignment, font, size, bold, italic, colour);
    }
    virtual void SetFooter(const std::string& text, std::uint8_t alignment, const std::string& font, std::int16_t size,
                           std::uint8_t bold, std::uint8_t italic, std::int32_t colour) {
        headerFooter(10, text, alignment, font, size, bold, italic, colour);
    }
    // Eight flags of one type follow the text, so a swapped pair compiles without complaint. The
    // order is not that of AddMergeField(), where fromStart comes last.
    virtual std::uint8_t Search(const std::string& text, std::uint8_t wrap, std::uint8_t forward,
                                std::uint8_t fromStart, std::uint8_t matchCase, std::uint8_t wholeWord,
                                std::uint8_t wildcards, std::uint8_t soundsLike, std::uint8_t allForms);
    virtual std::uint8_t Replace(const std::string& what, const std::string& with, std::uint8_t bookmarkMode,
                                 std::uint8_t part);

    // Merge settings belong to the active document, so the type, source, records and options and
    // the final ExecuteMerge() must be called with the same document active.
    virtual void SetMergeType(std::uint8_t type) {
        SetProperty("ActiveDocument.MailMerge.MainDocumentType", std::to_string(type));
    }
    virtual std::int32_t GetMergeType() { return number("ActiveDocument.MailMerge.MainDocumentType"); }
    virtual void SetMergeSource(const std::string& file);
    virtual std::string GetMergeSource() { return GetProperty("ActiveDocument.MailMerge.DataSource.Name"); }
    virtual void SetMergeRecords(std::int32_t first, std::int32_t last);
    virtual void SetMergeOptions(std::uint8_t destination, std::uint8_t suppressBlank);
    virtual void SetEmailSubject(const std::string& s) { SetProperty("ActiveDocument.MailMerge.MailSubject", s); }
    virtual std::string GetEmailSubject() { return GetProperty("ActiveDocument.MailMerge.MailSubject"); }
    // Takes the name of the data source's column that holds the addresses, not an address.
    virtual void SetEmailAddressField(const std::string& f) {
        SetProperty("ActiveDocument.MailMerge.MailAddressFieldName", f);
    }
    virtual std::string GetEmailAddressField() { return GetProperty("ActiveDocument.MailMerge.MailAddressFieldName"); }
    virtual std::uint8_t AddMergeField(const std::string& find, const std::string& field, std::uint8_t alsoHeaderFooter,
                                       std::uint8_t matchCase, std::uint8_t wholeWord, std::uint8_t wildcards,
                                       std::uint8_t fromStart);
    virtual std::uint8_t ExecuteMerge(std::uint8_t pause, std::uint8_t suppressBlank);

    // Every double quote written twice, at most 255 characters kept.
    static std::string doubled(const std::string& s);

protected:
    // Switches the part of the page being edited, and Selection moves with it: until the view is
    // set back to the main document, typing and formatting land in the header or footer.
    void view(int v) { SetProperty("ActiveWindow.ActivePane.View.SeekView", std::to_string(v)); }
    std::int32_t cursor(const char* verb, std::int16_t count, std::int16_t unit, std::uint8_t extend);
    void headerFooter(int view, const std::string& text, std::uint8_t alignment, const std::string& font,
                      std::int16_t size, std::uint8_t bold, std::uint8_t italic, std::int32_t colour);
    void findSetUp(const std::string& find, std::uint8_t matchCase, std::uint8_t wholeWord, std::uint8_t wildcards,
                   std::uint8_t fromStart);
    std::int32_t replaceLoop(const std::string& find, const std::string& field, std::uint8_t matchCase,
                             std::uint8_t wholeWord, std::uint8_t wildcards, std::uint8_t fromStart);
};

// What the Spanish-method wrappers share: the suite they drive once
// started, and why the last operation failed.
class SuiteWrapper {
public:
    std::string error;                        // why the last operation failed
    // May be filled before the start, so that start() uses that control in place of the station's
    // suite, for instance a recorder. A pointer here therefore does not prove that anything runs;
    // suite() tells that.
    std::shared_ptr<AutomationControl> WOLE;  // the suite, once started
    bool suite() const { return suite_; }

protected:
    // Starts `application` on WOLE (the station's suite when it is empty)
    // for `into`; false, with the reason in `error`, when there is none.
    bool start(MSOfficeClass& into, const char* application);
    // False, with `message` in `error`, while the suite is not started.
    bool needSuite(const char* message);
    bool noted();  // false, with the suite's answer in `error`, when the suite refused
    // The active document's margins in centimetres: top takes the third,
    // bottom the fourth, left the second, right the first.
    void margins(MSOfficeClass& app, std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d);
    // Kept apart from WOLE because a control can be present before its application has been
    // started.
    bool suite_ = false;
};

}  // namespace clinora::core::office
