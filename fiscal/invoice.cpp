// _IfImprimirFactura: the frame of the invoice call. The request's line 0
// configures the printer and line 1 carries the last fiscal number; the
// document itself is printed by printInvoiceDocument.
#include <vector>

#include "fiscal/bridge.hpp"

namespace clinora::fiscal {
namespace {

std::vector<std::string> requestLines(std::string_view request) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start <= request.size()) {
        auto cr = request.find('\r', start);
        auto line = request.substr(start, cr == std::string_view::npos ? cr : cr - start);
        if (!line.empty() && line.front() == '\n') line.remove_prefix(1);
        lines.emplace_back(line);
        if (cr == std::string_view::npos) break;
        start = cr + 1;
    }
    return lines;
}

}  // namespace

std::string invoiceExport(Bridge& b, std::string_view request) {
    auto& s = b.s;
    const auto lines = requestLines(request);
    b.ParseConfigLine(lines[0]);
    std::string fiscalNumber = lines.size() > 1 ? getField(lines[1], 5, s.delimiter) : std::string();
    if (fiscalNumber.empty()) fiscalNumber = "00000000";
    std::string replyExtra = "00000000";
    s.AbortFlag = false;
    bool printed = false;
    if (b.OpenPrinter()) {
        // A model without a printer behind it, or the raw port, prints no
        // document; the reply must not claim one was numbered.
        const bool printable = b.family() != PrinterFamily::NoPrinter && s.model != -1;
        if (printable) printed = printInvoiceDocument(b, request, fiscalNumber, replyExtra);
        if (s.AbortFlag) printed = false;
        b.ClosePrinter();
    }
    return std::string(printed ? "1" : "0") + s.delimiter + fiscalNumber + s.delimiter + replyExtra;
}

bool printInvoiceDocument(Bridge&, std::string_view, std::string&, std::string&) {
    // The document's head, items, totals and numbering are not built yet:
    // nothing is sent and the caller learns that nothing was printed.
    return false;
}

}  // namespace clinora::fiscal
