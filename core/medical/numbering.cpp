#include "core/medical/numbering.hpp"

#include <chrono>
#include <string>

#include "core/dictionary/medical/serhrecipes.hpp"
#include "platform/data/errorclass.hpp"

namespace clinora::core::medical {

std::int64_t controlNumber(std::string_view text) {
    std::size_t b = text.find_first_not_of(' ');
    if (b == std::string_view::npos) return -1;
    std::size_t e = text.find_last_not_of(' ');
    text = text.substr(b, e - b + 1);
    if (text.size() > 18) return -1;
    std::int64_t n = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return -1;
        n = n * 10 + (c - '0');
    }
    return n;
}

namespace {

thread_local std::string t_held;  // the control held by this thread's priming

// Inside one transaction: the highest stored number, read through a second
// handle so that the buffer keeps the primed record, then the add.
int numberAndAdd(data::FileAccess& file) {
    if (int rc = file.begin(std::chrono::seconds(2))) return rc;
    data::FileAccess& probe = file.probe();
    std::int64_t top = 0;
    int fieldNo = SERHRECIPES.def().fieldNumber("CONTROLCHIS");
    int rc = probe.setKey(SERHRC.KEYSERHRC01, false);
    while (!rc && probe.next() == 0) top = std::max(top, controlNumber(probe.buffer().text(fieldNo)));
    SERHRC.CONTROLCHIS = std::to_string(top + 1);
    rc = rc ? rc : file.add();
    if (rc) {
        file.rollback();
        return rc;
    }
    return file.commit();
}

}  // namespace

data::Level primePrescription() {
    data::FileManager& fm = SERHRECIPES.access();
    if (data::Level l = fm.PrimeRecord(); l != data::Level::Benign) return l;
    if (!fm.File().isOpen() && fm.Open() != data::Level::Benign) return data::Level::Notify;
    return fm.NumberWithRetries([&] {
        int code = numberAndAdd(fm.File());
        if (!code) t_held = SERHRC.CONTROLCHIS.get();
        return code;
    });
}

data::Level cancelPrescription() {
    if (t_held.empty()) return data::Level::Benign;
    data::FileAccess& probe = SERHRECIPES.access().File().probe();
    int fieldNo = SERHRECIPES.def().fieldNumber("CONTROLCHIS");
    probe.buffer().clear();
    probe.buffer().setText(fieldNo, t_held);
    int rc = probe.fetch(SERHRC.KEYSERHRC01);
    if (!rc) rc = probe.remove();
    t_held.clear();
    return rc ? data::Level::Notify : data::Level::Benign;
}

}  // namespace clinora::core::medical
