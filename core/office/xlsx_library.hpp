#pragma once
// The .xlsx writer's calls, taken from libxlsxwriter at the first workbook
// written instead of linked: a start that writes none does not load it.
#include <xlsxwriter.h>

#include <string>

#include "platform/rt/loaded_library.hpp"

namespace clinora::core::office {

// clang-format off
#define CLINORA_XLSX_CALLS(X)                                                                          \
    X(workbook_new) X(workbook_add_worksheet) X(workbook_add_format) X(workbook_close)                \
    X(worksheet_write_string) X(worksheet_write_number) X(worksheet_write_formula)                    \
    X(worksheet_write_datetime) X(worksheet_merge_range) X(worksheet_set_column)                      \
    X(format_set_bold) X(format_set_font_size) X(format_set_pattern) X(format_set_bg_color)           \
    X(format_set_align) X(format_set_text_wrap) X(format_set_border) X(format_set_num_format)         \
    X(lxw_strerror)
// clang-format on

struct XlsxCalls {
    CLINORA_XLSX_CALLS(CLINORA_LIBRARY_CALL)
    std::string failed;  // why the library cannot be had, in the user's words; empty when it can
};

// The calls, loaded once for the program's life.
const XlsxCalls& xlsxCalls();

}  // namespace clinora::core::office
