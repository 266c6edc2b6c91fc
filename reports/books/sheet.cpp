#include "reports/books/sheet.hpp"

#include <xlsxwriter.h>

#include <utility>

#include "platform/rt/date.hpp"

namespace clinora::reports {

Sheet::Sheet(const std::string& path) : book_(workbook_new(path.c_str())) {
    if (!book_) return;
    sheet_ = workbook_add_worksheet(book_, nullptr);
    heading_ = workbook_add_format(book_);
    format_set_bold(heading_);
    format_set_pattern(heading_, LXW_PATTERN_SOLID);
    format_set_bg_color(heading_, LXW_COLOR_SILVER);
    format_set_align(heading_, LXW_ALIGN_CENTER);
    format_set_align(heading_, LXW_ALIGN_VERTICAL_CENTER);
    format_set_text_wrap(heading_);
    format_set_border(heading_, LXW_BORDER_THIN);
}

Sheet::~Sheet() {
    if (book_) workbook_close(book_);
}

bool Sheet::close() {
    lxw_workbook* b = std::exchange(book_, nullptr);
    return b && workbook_close(b) == LXW_NO_ERROR;
}

void Sheet::title(std::uint32_t r, const std::string& text, double size) {
    lxw_format* f = workbook_add_format(book_);
    format_set_bold(f);
    format_set_font_size(f, size);
    worksheet_write_string(sheet_, r, 0, text.c_str(), f);
}

void Sheet::heading(std::uint32_t r, std::uint16_t c, const std::string& text) {
    worksheet_merge_range(sheet_, r, c, r + 1, c, text.c_str(), heading_);
}

void Sheet::width(std::uint16_t c, double w) { worksheet_set_column(sheet_, c, c, w, nullptr); }

void Sheet::cell(std::uint32_t r, std::uint16_t c, const SheetCell& cell) {
    switch (cell.kind) {
    case SheetCell::Kind::Text: worksheet_write_string(sheet_, r, c, cell.text.c_str(), nullptr); break;
    case SheetCell::Kind::Number: worksheet_write_number(sheet_, r, c, cell.number, format(cell.format)); break;
    case SheetCell::Kind::Date: {
        const rt::Ymd d = rt::splitDate(std::int32_t(cell.number));
        lxw_datetime when{d.year, std::uint8_t(d.month), std::uint8_t(d.day), 0, 0, 0};
        worksheet_write_datetime(sheet_, r, c, &when, format(cell.format));
        break;
    }
    }
}

lxw_format* Sheet::format(const std::string& numbers) {
    lxw_format*& f = formats_[numbers];
    if (!f) {
        f = workbook_add_format(book_);
        format_set_num_format(f, numbers.c_str());
    }
    return f;
}

}  // namespace clinora::reports
