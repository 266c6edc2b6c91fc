#pragma once
// The record reads the fiscal requests and the reprint share.
#include <string>
#include <string_view>

#include "core/products/info/common.hpp"
#include "platform/rt/text.hpp"

namespace clinora::sales::fiscalprint {

// The files the requests and the reprint read, open while this lives.
struct RequestFiles {
    RequestFiles();
    core::info::FilesOpen open;
};

inline std::string clipped(std::string_view s) { return std::string(rt::clip(s)); }

// The CONFIGFISCAL record "1" into CFI:.
bool readConfiguration();
// The stored header `control` into CPD:.
bool readHeader(const std::string& control);
// The customer `code` into PRO: (cleared when missing).
bool readCustomerOf(const std::string& code);

}  // namespace clinora::sales::fiscalprint
