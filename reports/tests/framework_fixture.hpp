#pragma once
// A station with a reports folder, the company record and a few parties,
// printmod initialised on the station's settings file, and a Qt GUI
// application for the PDF output.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/globals.hpp"
#include "core/tests/params_fixture.hpp"
#include "platform/report/kit.hpp"
#include "platform/report/nls.hpp"
#include "platform/report/tests/gui_app.hpp"
#include "platform/rt/settings.hpp"
#include "reports/module.hpp"

namespace clinora::reports::testing {

// printmod takes the settings object of its first INIT in the process: every
// station of the report tests hands it this one.
inline rt::Settings& reportSettings() {
    static rt::Settings s;
    return s;
}

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class ReportStation : public core::testing::NamedStation {
protected:
    void SetUp() override {
        NamedStation::SetUp();
        report::testing::guiApp();
        reportsDir = root + "/reportes";
        std::filesystem::create_directories(reportsDir);
        writeSuite("");
        core::GLO.RUTAPROG = program;
        core::GLO.RUTAREPORTES = reportsDir;
        // The frame's English texts: the station's program folder has no language file.
        report::setLanguageFile(program + "/" + report::kLanguageFileName);
        settings().init(program + "/Clinora.INI");
        printmod_INIT(nullptr, &settings());
        report::FRB.SkipPreview = false;
        report::FRB.UseSavedDevMode = false;
        report::FRB.DesktopThread = 0;
        ASSERT_EQ(core::testing::seedParameters(), 0);
        auto& PAR = core::PAR;
        PAR.CONTROL = 1;
        ASSERT_EQ(core::PARAMEML.file().openOrCreate(), 0);
        ASSERT_EQ(core::PARAMEML.file().get(PAR.KEYPAR01), 0);
        PAR.NOMBRE = "Clínica Las Acacias";
        ASSERT_EQ(core::PARAMEML.file().put(), 0);
        core::PARAMEML.file().close();
    }

    static rt::Settings& settings() { return reportSettings(); }

    void addParty(int tipreg, const std::string& code, const std::string& name, const std::string& rif = {}) {
        data::RecordFile& f = core::PROCLIML.file();
        const bool wasOpen = f.isOpen();
        if (!wasOpen) {
            ASSERT_EQ(f.openOrCreate(), 0);
        }
        auto& PRO = core::PRO;
        core::PROCLIML.buffer().clear();
        PRO.TIPREG = tipreg;
        PRO.CODIGO = code;
        PRO.NOMBRE = name;
        PRO.RIF = rif;
        ASSERT_EQ(f.add(), 0);
        if (!wasOpen) f.close();
    }

    static std::string read(const std::string& path) { return readFile(path); }

    std::string reportsDir;
};

}  // namespace clinora::reports::testing
