#pragma once
// libzip's calls, taken at the first document package read or written
// instead of linked: a start that writes none does not load it (nor the
// compression and cipher libraries it brings).
#include <zip.h>

#include <string>

#include "platform/rt/loaded_library.hpp"

namespace clinora::odt {

// clang-format off
#define CLINORA_ZIP_CALLS(X)                                                                          \
    X(zip_open) X(zip_close) X(zip_discard) X(zip_strerror) X(zip_error_init_with_code)              \
    X(zip_error_strerror) X(zip_error_fini) X(zip_get_num_entries) X(zip_stat_index) X(zip_fopen_index) \
    X(zip_fread) X(zip_fclose) X(zip_source_buffer) X(zip_source_free) X(zip_file_add)               \
    X(zip_set_file_compression)
// clang-format on

struct ZipCalls {
    CLINORA_ZIP_CALLS(CLINORA_LIBRARY_CALL)
    std::string failed;  // why the library cannot be had, in the user's words; empty when it can
};

// The calls, loaded once for the program's life.
const ZipCalls& zipCalls();

}  // namespace clinora::odt
