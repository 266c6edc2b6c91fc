#include "reports/books/suite_sheet.hpp"

#include <cstdio>
#include <filesystem>

#include "platform/rt/date.hpp"
#include "platform/rt/log.hpp"

namespace clinora::reports {

namespace {

// A number as the spreadsheet reads it from a typed entry: plain decimals.
std::string plainNumber(double v) {
    char b[40];
    std::snprintf(b, sizeof b, "%.10g", v);
    return b;
}

}  // namespace

SuiteSheet::SuiteSheet(std::string path, std::shared_ptr<core::office::AutomationControl> control)
    : path_(std::move(path)) {
    // Hidden while it is filled: the user sees the finished workbook, never an empty one.
    excel_.Init(std::move(control), 1, 1, 0);
    if (!excel_.IsRunning()) return;
    excel_.CreateFile();
    ok_ = excel_.CONTROL->error().empty();
}

SuiteSheet::~SuiteSheet() {
    if (!excel_.CONTROL) return;
    if (!shown_) {
        excel_.Quit();
        return;
    }
    // Brought to the front again once the window that made it has gone, then left to the user.
    excel_.Activate();
    excel_.CONTROL->leave();
}

std::string SuiteSheet::error() const { return excel_.CONTROL ? excel_.CONTROL->error() : std::string(); }
pid_t SuiteSheet::pid() const { return excel_.CONTROL ? excel_.CONTROL->pid() : -1; }

std::string SuiteSheet::columnLetters(std::uint16_t col) {
    std::string out;
    for (int n = col + 1; n > 0; n = (n - 1) / 26) out.insert(out.begin(), char('A' + (n - 1) % 26));
    return out;
}

void SuiteSheet::select(std::uint32_t row, std::uint16_t col) { excel_.Select(std::int32_t(row + 1), col + 1); }

void SuiteSheet::title(std::uint32_t row, const std::string& text, double size) {
    cell(row, 0, {SheetCell::Kind::Text, text});
    excel_.SetBold(1);
    excel_.SetFontSize(std::int16_t(size));
}

void SuiteSheet::heading(std::uint32_t row, std::uint16_t col, const std::string& text) {
    cell(row, col, {SheetCell::Kind::Text, text});
    const std::string letters = columnLetters(col);
    excel_.Select(letters + std::to_string(row + 1) + ":" + letters + std::to_string(row + 2));
    excel_.MergeCells();
    excel_.SetProperty("Selection.interior.Colorindex", "34");
    excel_.SetProperty("Selection.HorizontalAlignment", "-4108");  // centred
    excel_.SetProperty("Selection.VerticalAlignment", "-4108");
    excel_.SetWrapText(1);
}

void SuiteSheet::width(std::uint16_t col, double w) {
    select(0, col);
    excel_.SetColumnWidth(std::int32_t(w));
}

void SuiteSheet::cell(std::uint32_t row, std::uint16_t col, const SheetCell& c) {
    select(row, col);
    switch (c.kind) {
    case SheetCell::Kind::Text:
        // A text stays that text (a name beginning with "=" is no formula,
        // "01" no number): the spreadsheet's leading apostrophe.
        excel_.Assign("'" + c.text);
        return;
    case SheetCell::Kind::Number: excel_.Assign(plainNumber(c.number)); break;
    case SheetCell::Kind::Date: {
        const rt::Ymd d = rt::splitDate(std::int32_t(c.number));
        char b[16];
        std::snprintf(b, sizeof b, "%04d-%02d-%02d", d.year, d.month, d.day);
        excel_.Assign(b);
        break;
    }
    }
    if (!c.format.empty()) excel_.SetNumberFormat(c.format);
}

bool SuiteSheet::close() {
    if (!ok_) return false;
    ok_ = false;
    std::error_code ec;
    std::filesystem::remove(path_, ec);  // what is there now is not what was saved
    excel_.Save(path_);
    saved_ = std::filesystem::exists(path_, ec) && std::filesystem::file_size(path_, ec) > 0;
    if (!saved_) rt::logWarning("office", "El programa de oficina no guardó " + path_ + ": " + error());
    return saved_;
}

bool SuiteSheet::show() {
    if (!saved_ || !excel_.CONTROL) return false;
    excel_.SetVisible(1);
    if (!excel_.CONTROL->error().empty()) return false;  // no screen: the suite is ended with this object
    excel_.Activate();
    shown_ = true;
    return true;
}

std::unique_ptr<SheetWriter> openSheet(const std::string& path, const suite::Options& office) {
    std::error_code ec;
    if (suite::built() && std::filesystem::exists(office.program, ec)) {
        auto s = std::make_unique<SuiteSheet>(path, std::make_shared<core::office::SuiteControl>(office));
        if (s->ok()) return s;
        rt::logWarning("office", "El libro se escribe sin el programa de oficina: " + s->error());
    }
    return std::make_unique<Sheet>(path);
}

}  // namespace clinora::reports
