/*
 * Turns the format a salesperson names into a path this station can open, trying the full name,
 * then its file name in the reports folder, then the shipped invoice.
 */
#include "reports/formats/invoice_format.hpp"

#include <filesystem>

#include "core/dictionary/globals.hpp"
#include "platform/rt/ini.hpp"
#include "platform/rt/text.hpp"
#include "reports/formats/formats.hpp"

namespace clinora::reports {

std::string salespersonInvoiceFormat(const std::string& named) {
    namespace fs = std::filesystem;
    const std::string name(rt::clip(named));
    // A salesperson entered without a format prints with the station's invoice.
    if (name.empty()) return documentFormat("factura");
    std::error_code ec;
    if (fs::is_regular_file(rt::nativePath(name), ec)) return name;
    const std::string folder(rt::clip(core::GLO.RUTAREPORTES.str()));
    // Without a separator find_last_of gives npos, and npos + 1 wraps to 0, keeping the whole
    // name.
    const std::string own = folder + "\\" + name.substr(name.find_last_of("\\/") + 1);
    if (fs::is_regular_file(rt::nativePath(own), ec)) return own;
    const std::string shipped = folder + "\\" + defaultFormatFile("factura");
    return fs::is_regular_file(rt::nativePath(shipped), ec) ? shipped : name;
}

}  // namespace clinora::reports
