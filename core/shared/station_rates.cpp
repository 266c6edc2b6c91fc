#include "core/shared/station_rates.hpp"

#include "core/dictionary/globals.hpp"
#include "platform/rt/ini.hpp"
#include "platform/rt/settings.hpp"
#include "platform/rt/text.hpp"

namespace clinora::core {

rt::Decimal stationTaxRateSetting(const char* key) {
    rt::Settings suite(rt::nativePath(std::string(rt::clip(GLO.RUTAPROG.str())) + "\\Suite.ini"));
    bool ok = false;
    const rt::Decimal d = rt::Decimal::parse(rt::trim(suite.fetch("Sistemas", key, " ")), &ok);
    return ok ? d.round(2) : rt::Decimal(0);
}

std::array<rt::Decimal, 3> stationTaxRates() {
    std::array<rt::Decimal, 3> r{stationTaxRateSetting("IVAA"), stationTaxRateSetting("IVAB"),
                                 stationTaxRateSetting("IVAC")};
    if (r[0].isZero() && r[1].isZero() && r[2].isZero()) r[0] = GLO.IMPPOR.get();
    return r;
}

}  // namespace clinora::core
