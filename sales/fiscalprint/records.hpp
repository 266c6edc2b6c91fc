#pragma once
// The record reads the fiscal requests and the reprint share.
#include <string>

#include "core/products/info/common.hpp"

namespace clinora::sales::fiscalprint {

// The files the requests and the reprint read, open while this lives.
struct RequestFiles {
    RequestFiles();
    core::info::FilesOpen open;
};

// The CONFIGFISCAL record "1" into CFI:.
bool readConfiguration();
// The stored header `control` into CPD:.
bool readHeader(const std::string& control);
// The customer `code` into PRO: (cleared when missing).
bool readCustomerOf(const std::string& code);

}  // namespace clinora::sales::fiscalprint
