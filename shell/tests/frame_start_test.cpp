/*
 * Runs the frame's start against a new data folder and checks what it leaves in the globals, the
 * open files and the folder itself. PrepareFrameStart seeds and opens, and FinishFrame closes
 * again, so a second start in the same folder must find everything there and seed nothing. One
 * fixture begins at the frame's start; the other goes through the library's load first, with the
 * folders taken from Suite.ini.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/files/secusuml.hpp"
#include "shell/src/frame_start.hpp"
#include "shell/tests/seed_station.hpp"

namespace clinora::shell {
namespace {

using namespace core;

class FrameStartTest : public SeedStation {
protected:
    void TearDown() override {
        // Also reached after a refused start or a second FinishFrame, so it has to bear both.
        FinishFrame();
        SeedStation::TearDown();
    }
};

TEST_F(FrameStartTest, EmptyFolderIsSeededAndTheCompanyLoaded) {
    // Values the start must change: 0 has to become a thread number, and the request 2 has to
    // return to 0.
    GLO.MAINTHREADNO = 0;
    GlobalRequest = 2;
    FrameStart s = PrepareFrameStart();
    EXPECT_TRUE(s.ok);
    EXPECT_EQ(s.seeded.size(), 20u);
    EXPECT_NE(GLO.MAINTHREADNO, 0);
    EXPECT_EQ(GlobalRequest, 0);
    // The seeded parameters, in the globals of this start.
    EXPECT_EQ(GLO.TITPRECIO1.str(), "Mayor");
    EXPECT_EQ(DCT.NOMCAT2.str(), "Grupo");
    // Month, day, year: the closing falls on the last day of February 2027 and the period in
    // process is the whole month after it.
    EXPECT_EQ(GLO.FECCIERRE, rt::date(2, 28, 2027));
    EXPECT_EQ(GLO.FECPRODES, rt::date(3, 1, 2027));
    EXPECT_EQ(GLO.FECPROHAS, rt::date(3, 31, 2027));
    EXPECT_TRUE(PARAMEML.file().isOpen());
    EXPECT_TRUE(SECUSUML.file().isOpen());
    FinishFrame();
    EXPECT_FALSE(PARAMEML.file().isOpen());

    FrameStart again = PrepareFrameStart();
    EXPECT_TRUE(again.ok);
    EXPECT_TRUE(again.seeded.empty());
}

TEST_F(FrameStartTest, NoDemonstrationUserNoFrame) {
    // A plain file stands where the path needs a folder, so the users' file can't be created below
    // it.
    std::ofstream(root + "/ocupado") << "x";
    DCT.SECUSUML = root + "/ocupado\\CFUSUARI.TPS";
    FrameStart s = PrepareFrameStart();
    EXPECT_FALSE(s.ok);
    EXPECT_EQ(GlobalResponse, 3);
    ASSERT_FALSE(sink.asked.empty());
    EXPECT_NE(sink.asked.back().text.find("usuario de demostración"), std::string::npos);
}

}  // namespace
}  // namespace clinora::shell

namespace clinora::shell {
namespace {

// The whole way a program takes: the library's load on a new station, then the frame's start.
class LoadedStation : public core::testing::Station {
protected:
    void TearDown() override {
        FinishFrame();
        // The key file's path is set for the whole process and would otherwise reach the next
        // test.
        core::security::setSecretKeyFile({});
        Station::TearDown();
    }
};

TEST_F(LoadedStation, FirstStartSeedsTheDataFolderNamedBySuiteIni) {
    writeSuite("RutaDatos=" + datos + "\nReportes=" + root + "/reportes\n");
    ASSERT_EQ(load(), core::LoadResult::Ready);
    core::security::setSecretKeyFile(root + "/clave.key");
    FrameStart s = PrepareFrameStart();
    ASSERT_TRUE(s.ok);
    EXPECT_EQ(s.seeded.size(), 20u);
    EXPECT_TRUE(std::filesystem::exists(datos + "/clinora.db"));
    // The logo's path is built from the Reportes folder, joined with a backslash.
    EXPECT_EQ(core::PAR.RUTALOGOEMPRE.get(), root + "/reportes\\LogoEmpre.gif");
    FinishFrame();
    EXPECT_TRUE(PrepareFrameStart().seeded.empty());
}

}  // namespace
}  // namespace clinora::shell
