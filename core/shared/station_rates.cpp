/*
 * Reads the station's three tax rates from Suite.ini and checks a product's or company's rate
 * against them. The array's order matters: the first rate is the one offered when the company's is
 * not among the three.
 */
#include "core/shared/station_rates.hpp"

#include "core/dictionary/globals.hpp"
#include "platform/rt/ini.hpp"
#include "platform/rt/settings.hpp"
#include "platform/rt/text.hpp"

namespace clinora::core {

std::array<rt::Decimal, 3> stationTaxRates() {
    // The settings file read once for the three keys.
    rt::Settings suite(rt::nativePath(std::string(rt::clip(GLO.RUTAPROG.str())) + "\\Suite.ini"));
    std::array<rt::Decimal, 3> r;
    const char* keys[] = {"IVAA", "IVAB", "IVAC"};
    for (std::size_t i = 0; i < r.size(); ++i) {
        bool ok = false;
        const rt::Decimal d = rt::Decimal::parse(rt::trim(suite.fetch("Sistemas", keys[i], " ")), &ok);
        r[i] = ok ? d.round(2) : rt::Decimal(0);  // a missing key is 0
    }
    // Three keys written as 0 count as none configured too. One rate above 0 is enough to leave
    // the company's rate out.
    if (r[0].isZero() && r[1].isZero() && r[2].isZero()) r[0] = GLO.IMPPOR.get();
    return r;
}

bool stationTakesRate(const std::array<rt::Decimal, 3>& rates, const rt::Decimal& rate) {
    return rate.isZero() || rate == rates[0] || rate == rates[1] || rate == rates[2];
}

rt::Decimal offeredTaxRate(const std::array<rt::Decimal, 3>& rates, const rt::Decimal& company) {
    return stationTakesRate(rates, company) ? company : rates[0];
}

}  // namespace clinora::core
