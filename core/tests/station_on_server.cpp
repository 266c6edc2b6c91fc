// In the "pg." series every station a test loads keeps its data folder on the
// tests' server, as a clinic's station does through its Suite.ini: a station
// file without a [ServidorDatos] section gets one, pointing at a database of
// the folder's own (the folder is the schema "datos" there).
#include "core/startup/data_server.hpp"
#include "platform/data/tests/pg_server_run.hpp"
#include "platform/rt/ini.hpp"

namespace clinora::core::testing {
namespace {

void putStationOnServer(const std::string& stationFile, const std::string& dataFolder) {
    const data::testing::TestServer& t = data::testing::testServer();
    if (!t.error.empty()) return;
    rt::IniFile ini;
    if (!ini.load(rt::nativePath(stationFile)) || !ini.keys("ServidorDatos").empty()) return;  // the test's own
    const data::ServerSettings s = data::testing::settingsFor(t.dir);
    const std::string base = data::testing::stationDatabase(dataFolder);
    rt::editIni(stationFile, [&](rt::IniFile& f) {
        f.set("ServidorDatos", "Usar", "1");
        f.set("ServidorDatos", "Servidor", s.host);
        f.set("ServidorDatos", "Puerto", std::to_string(s.port));
        f.set("ServidorDatos", "Base", base);
        f.set("ServidorDatos", "Usuario", s.user);
        return true;
    });
}

const bool g_registered = [] {
    if (data::testing::onServer()) setStationFileHookForTests(&putStationOnServer);
    return true;
}();

}  // namespace
}  // namespace clinora::core::testing
