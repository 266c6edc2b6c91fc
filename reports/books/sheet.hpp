#pragma once
// A new .xlsx workbook of one sheet, with the cell kinds and styles the books
// and the sales exports write: titles, merged headings, texts, numbers and
// dates under a number format.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

namespace clinora::reports {

// A cell: text, a number with its format, or a day number shown as a date.
struct SheetCell {
    enum class Kind { Text, Number, Date } kind = Kind::Text;
    std::string text = {};
    double number = 0;
    std::string format = {};  // numbers and dates
};

class Sheet {
public:
    explicit Sheet(const std::string& path);
    Sheet(const Sheet&) = delete;
    Sheet& operator=(const Sheet&) = delete;
    ~Sheet();
    bool ok() const { return book_ != nullptr; }
    // Writes the file; false when it could not be written.
    bool close();

    void title(std::uint32_t row, const std::string& text, double size);
    // A heading cell merged with the one below it.
    void heading(std::uint32_t row, std::uint16_t col, const std::string& text);
    void width(std::uint16_t col, double w);
    void cell(std::uint32_t row, std::uint16_t col, const SheetCell& cell);
    void row(std::uint32_t row, const std::vector<SheetCell>& cells);

private:
    lxw_format* format(const std::string& numbers);
    lxw_workbook* book_ = nullptr;
    lxw_worksheet* sheet_ = nullptr;
    lxw_format* heading_ = nullptr;
    std::map<std::string, lxw_format*> formats_;
};

}  // namespace clinora::reports
