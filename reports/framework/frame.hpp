#pragma once
// The frame every report procedure of printmod is built on. A procedure
// says what differs (its report type, view, other files, variables,
// functions, per-row work); the frame reads the kit's globals, binds the
// names, loads the definition, runs it over the view and sends the pages to
// the chosen output.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/data/view.hpp"
#include "platform/report/definition.hpp"
#include "platform/report/document.hpp"
#include "platform/rt/expr.hpp"
#include "reports/framework/catalogue.hpp"
#include "reports/framework/output_choice.hpp"

namespace clinora::reports {

// A join of the report's view: `joined` read by its key `key` from the
// fields of `from` (pairs of field numbers: from's field, the key's field).
// Every join of a report view is an outer join.
struct ViewJoin {
    std::string from, joined;
    int key = 0;
    std::vector<std::pair<int, int>> links;
    data::ViewManager::JoinKind kind = data::ViewManager::JoinKind::Lookup;
};

struct ReportSetup {
    std::string type;                 // "Clientes"; at most 32 characters
    std::string primary;              // the view's primary file
    int order = 0;                    // its key
    std::vector<std::string> ranges;  // leading components held equal
    std::vector<ViewJoin> joins;
    std::vector<std::string> others;  // opened and bound beside the view (PARAMEML)
    std::string countFile;            // expected rows; empty: the primary file
    // A type without its catalogue file (one added later) lists these under
    // "@Data" and "@Functions"; a type with one needs neither.
    std::vector<CatalogueItem> variables;
    std::vector<CatalogueItem> functions;
    std::function<void(rt::Bindings&)> bindNames;  // binds the names the catalogue lists
    std::function<void()> perRecord;               // after each row read
    // Labels: how many times the row just read is handed to the definition
    // (after perRecord); 0 or less skips it. Empty: once.
    std::function<long()> copies;
    bool printerFromFormats = false;                      // the station's format queue chooses the printer
    std::function<struct FormatPrinter()> printerPreset;  // or the report's own preset
    // The business document formats differ from the frame in a few steps:
    std::function<void()> onOpen;                      // after the files are opened and the company record read
    std::function<void(report::Definition&)> prepare;  // on the loaded definition, before the rows
    // Replaces the output choice window: false ends the run; `preview` says
    // whether the pages are previewed before they go out.
    std::function<bool(OutputChoice&, bool& preview)> chooseOutput;
    bool directPrint = false;  // the printer without the printer set-up dialog
    // Asks first whether the pages go to the word processor instead (an .odt file opened
    // with the desktop's program); the answer is kept as the next default.
    bool wordQuestion = false;
};

// The catalogue text of a procedure: the one its type keeps as data, else
// for a type without its file (one added later) built from its setup (the
// files' fields under their labels, its variables and functions).
std::string catalogueText(const ReportSetup& s);

// What a run ended in, for the callers that look (tests, the manager).
struct RunOutcome {
    int response = 2;  // 2: nothing processed or designed
    std::size_t rows = 0;
    std::string outputFile;  // the file produced, when one was (the .odt of the word processor too)
    report::Document document;
};

// A report procedure's body: takes FRB::ReportFileName, ReportSearchPath and
// ReportEditAction (putting the action back to 0 at once), runs or designs,
// leaves the response in GlobalResponse and returns what happened.
RunOutcome RunReportProcedure(const ReportSetup& s);

// FILENAME from the search path and the file name: one backslash between
// them; either blank leaves the file name as it stands.
std::string reportFileName(const std::string& searchPath, const std::string& fileName);
// The same on the local file system ("\" and "/" both part folders).
std::string localPath(const std::string& fileName);

// Where a procedure that prints business documents finds its printer: the
// station's format queue row of the definition (rows 1 to 40).
struct FormatPrinter {
    bool found = false;
    std::string printer, port;
    int copies = 0, paper = 0;
};
FormatPrinter formatPrinter(const std::string& fileName, const std::string& reportsFolder);
// A paper bin as the settings number it (1 upper, 2 lower, ... 15 form
// source) in Qt's paper sources; -1 for a number no tray answers to.
int qtPaperSource(int bin);

}  // namespace clinora::reports
