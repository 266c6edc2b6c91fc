#pragma once
// A sheet written in the station's office suite through the spreadsheet
// automation class, as the sales exports fill it: each cell selected and
// given its value, then styled through the selection, in a workbook hidden
// until it is filled; saved at the path when it closes, then either shown
// and left open to the user (show) or closed with the suite. openSheet
// chooses it when the station has a suite and keeps the .xlsx file writer
// otherwise.
#include <memory>
#include <string>

#include "core/office/automation.hpp"
#include "reports/books/sheet.hpp"

namespace clinora::reports {

class SuiteSheet final : public SheetWriter {
public:
    SuiteSheet(std::string path, std::shared_ptr<core::office::AutomationControl> control);
    ~SuiteSheet() override;
    // The suite answered and gave a new workbook.
    bool ok() const override { return ok_; }
    // Saved at the path (its extension gives the file's kind); the workbook
    // stays open, under that name, until show() or the end of this object.
    bool close() override;
    // The saved workbook shown in front; it is left open in the suite, and
    // brought to the front again, when this object ends.
    bool show() override;

    void title(std::uint32_t row, const std::string& text, double size) override;
    void heading(std::uint32_t row, std::uint16_t col, const std::string& text) override;
    void width(std::uint16_t col, double w) override;
    void cell(std::uint32_t row, std::uint16_t col, const SheetCell& cell) override;

    // Why the suite did not take the last operation; empty when it did.
    std::string error() const override;
    pid_t pid() const;

    // "A" for column 0, "AA" for 26.
    static std::string columnLetters(std::uint16_t col);

private:
    void select(std::uint32_t row, std::uint16_t col);
    core::office::MSExcelClass excel_;
    std::string path_;
    bool ok_ = false, saved_ = false, shown_ = false;
};

// The sheet of the exports: in the station's office suite when it has one
// (section "Oficina") and it starts, else the .xlsx file writer.
std::unique_ptr<SheetWriter> openSheet(const std::string& path,
                                       const suite::Options& office = core::office::stationOfficeOptions());

}  // namespace clinora::reports
