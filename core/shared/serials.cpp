#include "core/shared/serials.hpp"

#include "core/dictionary/files/detseriales.hpp"

namespace clinora::core {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Adds one to a run of decimal digits; "99" becomes "100".
void increment(std::string& digits) {
    for (std::size_t i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return;
        }
        digits[i] = '0';
    }
    digits.insert(digits.begin(), '1');
}

}  // namespace

bool serialRun(std::string_view first, Long count, std::vector<std::string>& serials) {
    serials.clear();
    first = rt::clip(first);
    if (first.empty() || !isDigit(first.back()) || count > kMaxSerialRun) return false;
    std::size_t cut = first.size();
    while (cut > 0 && isDigit(first[cut - 1])) --cut;
    const std::string prefix(first.substr(0, cut));
    std::string tail(first.substr(cut));
    // Counting on the digits keeps a zero-padded tail's width until the
    // number needs more, and writes one without leading zeros as it is.
    serials.reserve(count > 0 ? std::size_t(count) : 0);
    for (Long i = 0; i < count; ++i) {
        serials.push_back(prefix + tail);
        increment(tail);
    }
    return true;
}

int addSerialMovement(const SerialMovement& m) {
    data::RecordFile& f = DETSERIALES.file();
    f.buffer().clear();
    DES.CONTROL = m.control;
    DES.CODPRO = m.product;
    DES.SERIAL = m.serial;
    DES.FECHORA = m.stamp;
    DES.FECHACOMPRAVENTA = m.date;
    if (m.warrantyMonths) {
        DES.MESVENC = *m.warrantyMonths;
        DES.FECHAVENCE = m.date + *m.warrantyMonths;
    }
    DES.CODIGOPROVCLI = m.party;
    DES.NUMREF = m.numref;
    return f.add();
}

}  // namespace clinora::core
