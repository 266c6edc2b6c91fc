#include "core/shared/control_number.hpp"

#include <atomic>
#include <cstdio>
#include <tuple>

#include "core/counters/counters.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/shared/transaction.hpp"
#include "platform/data/errorclass.hpp"
#include "platform/data/record_file.hpp"
#include "platform/rt/date.hpp"
#include "platform/rt/message.hpp"
#include "platform/rt/runtime_error.hpp"

namespace clinora::core {

// Beside the parameters file, so that one transaction holds both.
CLINORA_DECLARE(SELLOCONTROL, SCT, "SelloControl", 1) {
    d.nameFrom([] {
        const std::string& par = DCT.PARAMEML.str();
        std::size_t cut = par.find_last_of("\\/");
        return cut == std::string::npos ? std::string() : par.substr(0, cut) + "\\CFSELLO.TPS";
    });
}

namespace {

// The stamp after the stored one: the clock now, or one hundredth after the
// last stamp when the clock has not moved past it (same tick, a clock put
// back, a fixed test clock).
int nextStamp(std::int32_t& date, std::int32_t& time) {
    data::RecordFile& f = SELLOCONTROL.file();
    date = rt::today();
    time = rt::clock();
    SCT.CLAVE = 1;
    int rc = f.get(SCT.KEYSCT01);
    if (rc != 0 && rc != data::ERR_NOT_FOUND) return rc;
    const bool found = rc == 0;
    if (found && std::tie(date, time) <= std::make_tuple(SCT.FECHA.get(), SCT.HORA.get())) {
        date = SCT.FECHA;
        time = SCT.HORA + 1;
    }
    if (!found) {
        f.buffer().clear();
        SCT.CLAVE = 1;
    }
    SCT.FECHA = date;
    SCT.HORA = time;
    return found ? f.put() : f.add();
}

}  // namespace

int takeControlNumber(std::string& number) {
    number.clear();
    std::int64_t counter = 0;
    std::int32_t date = 0, time = 0;
    int rc = withinTransaction(
        {&PARAMEML.file(), &SELLOCONTROL.file()},
        [&] {
            if (int r = takeCounter("CONTADORCONTROL", counter)) return r;
            return nextStamp(date, time);
        },
        30, [] {});
    if (rc) return rc;
    std::atomic_ref<Long>(DCT.CK).store(time);
    char text[48];
    std::snprintf(text, sizeof text, "%d%07d%05lld", date, time, static_cast<long long>(counter));
    number = std::string(text) + DCT.ESTACION.str();
    return 0;
}

std::string GETNUMCONTROL() {
    constexpr int kTries = 3;
    std::string number;
    // Inside a save a try again meets the same failed transaction: the
    // failure is answered, and the saver tells it once after its rollback.
    if (data::inTransaction()) {
        (void)takeControlNumber(number);
        return number;
    }
    for (int attempt = 1;; ++attempt) {
        int rc = takeControlNumber(number);
        if (rc == 0) return number;
        const std::string why = rt::errorText();
        rt::message("Error:leyendo parametros en getcontrol.Error: " + why, data::Title::Error, rt::Icon::Hand);
        if (attempt == kTries) {
            data::setFileError(rc);
            return {};
        }
    }
}

}  // namespace clinora::core
