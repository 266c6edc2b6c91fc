/*
 * Builds a one-sheet .xlsx workbook through the libxlsxwriter calls reached by x_. The constructor
 * makes the workbook, its sheet and the shared heading style; the writing methods fill cells at
 * positions counted from 0, and close() writes the file. Sheet and formats belong to the workbook,
 * so nothing may be written unless ok() is true, nor after close().
 */
#include "reports/books/sheet.hpp"

#include <utility>

#include "core/office/xlsx_library.hpp"
#include "platform/rt/date.hpp"

namespace clinora::reports {

using core::office::xlsxCalls;

Sheet::Sheet(const std::string& path) : x_(xlsxCalls()) {
    // Either early return leaves book_ null, which is what ok() tests.
    if (!x_.failed.empty()) return;
    book_ = x_.workbook_new(path.c_str());
    if (!book_) return;
    sheet_ = x_.workbook_add_worksheet(book_, nullptr);
    heading_ = x_.workbook_add_format(book_);
    x_.format_set_bold(heading_);
    x_.format_set_pattern(heading_, LXW_PATTERN_SOLID);
    x_.format_set_bg_color(heading_, LXW_COLOR_SILVER);
    x_.format_set_align(heading_, LXW_ALIGN_CENTER);
    x_.format_set_align(heading_, LXW_ALIGN_VERTICAL_CENTER);
    x_.format_set_text_wrap(heading_);
    x_.format_set_border(heading_, LXW_BORDER_THIN);
}

Sheet::~Sheet() {
    if (book_) x_.workbook_close(book_);
}

std::string Sheet::error() const { return x_.failed; }

bool Sheet::close() {
    // Emptying book_ first keeps the destructor from closing the workbook a second time; a
    // repeated close() returns false.
    lxw_workbook* b = std::exchange(book_, nullptr);
    return b && x_.workbook_close(b) == LXW_NO_ERROR;
}

void Sheet::title(std::uint32_t r, const std::string& text, double size) {
    lxw_format* f = x_.workbook_add_format(book_);
    x_.format_set_bold(f);
    x_.format_set_font_size(f, size);
    x_.worksheet_write_string(sheet_, r, 0, text.c_str(), f);
}

void Sheet::heading(std::uint32_t r, std::uint16_t c, const std::string& text) {
    x_.worksheet_merge_range(sheet_, r, c, r + 1, c, text.c_str(), heading_);
}

void Sheet::width(std::uint16_t c, double w) { x_.worksheet_set_column(sheet_, c, c, w, nullptr); }

void Sheet::cell(std::uint32_t r, std::uint16_t c, const SheetCell& cell) {
    switch (cell.kind) {
    case SheetCell::Kind::Text: x_.worksheet_write_string(sheet_, r, c, cell.text.c_str(), nullptr); break;
    case SheetCell::Kind::Number: x_.worksheet_write_number(sheet_, r, c, cell.number, format(cell.format)); break;
    case SheetCell::Kind::Date: {
        // The day number is split into year, month and day, written as midnight of that day.
        const rt::Ymd d = rt::splitDate(std::int32_t(cell.number));
        lxw_datetime when{d.year, std::uint8_t(d.month), std::uint8_t(d.day), 0, 0, 0};
        x_.worksheet_write_datetime(sheet_, r, c, &when, format(cell.format));
        break;
    }
    }
}

lxw_format* Sheet::format(const std::string& numbers) {
    // A new key starts as a null pointer and is filled through the reference, so cells with equal
    // number formats share one lxw_format.
    lxw_format*& f = formats_[numbers];
    if (!f) {
        f = x_.workbook_add_format(book_);
        x_.format_set_num_format(f, numbers.c_str());
    }
    return f;
}

}  // namespace clinora::reports
