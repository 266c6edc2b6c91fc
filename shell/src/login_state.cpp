/*
 * Sets the working globals before the sign-in window opens, refreshes the company globals once a
 * user is known, and hands the locale lines to the runtime. CopyLoginParameters() takes its values
 * from the PAR buffer, so the company record has to be read into it first.
 */
#include "shell/src/login_state.hpp"

#include <filesystem>
#include <fstream>

#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/globals.hpp"
#include "platform/rt/date.hpp"
#include "platform/rt/ini.hpp"
#include "platform/rt/locale.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/keys.hpp"
#include "shell/src/company_globals.hpp"
#include "shell/src/station_settings.hpp"

namespace clinora::shell {

using core::DCT;
using core::GLO;
using core::PAR;

void PrepareLoginState() {
    GLO.ENTER = 1;
    ui::setEnterAsTab(true);
    DCT.FECHAPROCESO = rt::today();
    GLO.CODUSER = "";
    // A program folder already known says where the station settings are read from; without one
    // ReadStationSettings() gets no folder.
    if (GLO.RUTAPROG.empty())
        ReadStationSettings();
    else
        ReadStationSettingsFrom(GLO.RUTAPROG.str());
}

void CopyLoginParameters() {
    // The currency in effect is the frame's and the currency window's: a
    // change of user keeps it.
    const std::string sign = DCT.SIGNOMONEDA.str();
    const rt::Decimal factor = DCT.FACTORCAMBIO.get();
    CopyCompanyParameterGlobals();
    DCT.SIGNOMONEDA = sign;
    DCT.FACTORCAMBIO = factor;
    DCT.RECONVERSION = PAR.RECONVERSION;
    DCT.FACTORCONVERSION = PAR.FACTORCONVERSION.get();
    DCT.NOMBREMONEDA = PAR.NOMBREMONEDA.get();
}

void LoadLocaleEnvironment(const std::string& programFolder) {
    std::ifstream in(std::filesystem::path(rt::nativePath(programFolder)) / "Suite.Env");
    std::string line;
    while (std::getline(in, line)) {
        // getline() keeps the carriage return of a CRLF line.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        auto eq = line.find('=');
        if (eq == std::string::npos) continue;
        std::string name(rt::trim(std::string_view(line).substr(0, eq)));
        std::string value(rt::trim(std::string_view(line).substr(eq + 1)));
        // At least two characters, or a lone quote would count as both ends and size() - 2 would
        // wrap around.
        if (value.size() >= 2 && value.front() == '\'' && value.back() == '\'')
            value = value.substr(1, value.size() - 2);
        if (!name.empty()) rt::setLocale(name, value);
    }
}

}  // namespace clinora::shell
