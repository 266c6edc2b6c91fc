// A window shot that stops early still ends the window it was given: its
// logic is not left waiting on input until the suite's time limit.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/window_manager.hpp"
#include "window_shots.hpp"

namespace clinora::qtview {
namespace {

using namespace testing;

class AnotherWindow : public ui::WindowManager {
public:
    AnotherWindow() : WindowManager("OtraVentana") {
        window.props().title = "Otra ventana";
        window.button("?Cancel", "&Cancelar").standardClose();
    }
};

TEST(WindowShots, AShotWhoseWindowNeverAppearsFailsAndEndsTheWindowsOnScreen) {
    ::testing::TestPartResultArray failures;
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ALL_THREADS, &failures);
        ShotEnd end;
        end.appearMs = 300;
        showChecked(
            "VentanaQueNoSeAbre", [] { AnotherWindow().Run(); }, {{"nunca", nullptr}}, end);
    }
    ASSERT_EQ(failures.size(), 1);
    EXPECT_NE(std::string(failures.GetTestPartResult(0).message()).find("VentanaQueNoSeAbre never appeared"),
              std::string::npos)
        << failures.GetTestPartResult(0).message();
}

}  // namespace
}  // namespace clinora::qtview
