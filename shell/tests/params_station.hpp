#pragma once
// A station for the settings windows: coremod loaded on its own folders, its
// own secret key, a fixed today (15 March 2027) and the parameters record 1
// written as the test says.
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/globals.hpp"
#include "core/security/passwords.hpp"
#include "core/tests/users_fixture.hpp"
#include "platform/rt/date.hpp"
#include "platform/rt/ini.hpp"
#include "platform/ui/testing/script_driver.hpp"

namespace clinora::shell::testing {

class SettingsStation : public core::testing::DataStation {
protected:
    void SetUp() override {
        DataStation::SetUp();
        core::security::setSecretKeyFile(root + "/clave.key");
        rt::setTestClock(rt::date(3, 15, 2027), 0);
    }
    void TearDown() override {
        rt::clearTestClock();
        core::security::setSecretKeyFile({});
        DataStation::TearDown();
    }

    // Runs a window through the script, which must play out whole.
    static void run(ui::testing::ScriptDriver& d, void (*window)()) {
        window();
        ASSERT_TRUE(d.ok()) << d.account();
    }

    // Record 1 as a clean install has it, then the test's changes.
    void seedParameters(const std::function<void()>& change = {}) {
        auto& f = core::PARAMEML.file();
        f.openOrCreate();
        core::PARAMEML.access().PrimeRecord();
        auto& P = core::PAR;
        P.CONTROL = 1;
        P.NOMBRE = "Clínica Demo";
        P.IDIMPUESTO = "IVA";
        P.NOMCAT1 = "Departamento";
        P.NOMCAT2 = "Grupo";
        P.NOMCAT3 = "Linea";
        P.FECCIERRE = rt::date(1, 31, 2027);
        if (change) change();
        EXPECT_EQ(f.add(), 0);
        f.close();
    }
    // Record 1 as stored, into the buffer.
    void readParameters() {
        auto& f = core::PARAMEML.file();
        f.openOrCreate();
        core::PAR.CONTROL = 1;
        f.get(core::PAR.KEYPAR01);
        f.close();
    }
    // A key of the station settings file as stored; "" when missing.
    std::string stationKey(const std::string& key) const {
        rt::IniFile ini;
        ini.load(program + "/Suite.ini");
        return ini.get("Sistemas", key, "");
    }
};

}  // namespace clinora::shell::testing
