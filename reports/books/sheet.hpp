#pragma once
// A new workbook of one sheet, with the cell kinds and styles the books and
// the sales exports write: titles, merged headings, texts, numbers and dates
// under a number format.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

namespace clinora::core::office {
struct XlsxCalls;
}

namespace clinora::reports {

// A cell: text, a number with its format, or a day number shown as a date.
struct SheetCell {
    enum class Kind { Text, Number, Date } kind = Kind::Text;
    std::string text = {};
    double number = 0;
    std::string format = {};  // numbers and dates
};

// Where a sheet is written: the .xlsx file writer (Sheet), or a workbook of
// the station's office suite (SuiteSheet) saved at the end. Rows and columns
// from 0.
class SheetWriter {
public:
    virtual ~SheetWriter() = default;
    virtual bool ok() const = 0;
    // Writes the file; false when it could not be written.
    virtual bool close() = 0;
    // Why the writer cannot write, when it knows; empty otherwise.
    virtual std::string error() const { return {}; }
    // After close: shows the saved workbook in front of the user in the
    // program that filled it, where it stays open after this writer; false
    // when that program cannot show it (a file writer, a suite without a
    // screen), the file being all there is.
    virtual bool show() { return false; }

    virtual void title(std::uint32_t row, const std::string& text, double size) = 0;
    // A heading cell merged with the one below it.
    virtual void heading(std::uint32_t row, std::uint16_t col, const std::string& text) = 0;
    virtual void width(std::uint16_t col, double w) = 0;
    virtual void cell(std::uint32_t row, std::uint16_t col, const SheetCell& cell) = 0;
    void row(std::uint32_t row, const std::vector<SheetCell>& cells) {
        for (std::uint16_t c = 0; c < cells.size(); ++c) cell(row, c, cells[c]);
    }
};

class Sheet final : public SheetWriter {
public:
    explicit Sheet(const std::string& path);
    Sheet(const Sheet&) = delete;
    Sheet& operator=(const Sheet&) = delete;
    ~Sheet() override;
    bool ok() const override { return book_ != nullptr; }
    bool close() override;
    std::string error() const override;

    void title(std::uint32_t row, const std::string& text, double size) override;
    void heading(std::uint32_t row, std::uint16_t col, const std::string& text) override;
    void width(std::uint16_t col, double w) override;
    void cell(std::uint32_t row, std::uint16_t col, const SheetCell& cell) override;

private:
    lxw_format* format(const std::string& numbers);
    const core::office::XlsxCalls& x_;
    lxw_workbook* book_ = nullptr;
    lxw_worksheet* sheet_ = nullptr;
    lxw_format* heading_ = nullptr;
    std::map<std::string, lxw_format*> formats_;
};

}  // namespace clinora::reports
