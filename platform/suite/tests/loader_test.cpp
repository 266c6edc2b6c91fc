// The office automation library is loaded at the first suite started; a
// station whose install lacks it is told so, and nothing starts.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include "platform/testmain/strict.hpp"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/suite/suite.hpp"

namespace clinora::suite {
namespace {

namespace fs = std::filesystem;

using StartFn = std::unique_ptr<Server> (*)(Application, const Options&, std::string&);

// What the test checks, in a program of its own (exit 0 when it holds).
void startWithoutTheLibraryBeside() {
    const auto fail = [](const std::string& why) {
        std::fprintf(stderr, "%s\n", why.c_str());
        std::_Exit(1);
    };
    // A copy of this library in a folder of its own, where the automation
    // library is not: the copy looks for it beside itself.
    Dl_info self{};
    if (::dladdr(reinterpret_cast<void*>(&noSuiteMessage), &self) == 0) fail("dladdr");
    const fs::path dir = fs::temp_directory_path() / ("clinora-suite-loader-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path copy = dir / fs::path(self.dli_fname).filename();
    fs::copy_file(self.dli_fname, copy, fs::copy_options::overwrite_existing);
    void* lib = ::dlopen(copy.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!lib) fail(::dlerror());
    auto start = reinterpret_cast<StartFn>(
        ::dlsym(lib,
                "_ZN7clinora5suite5startENS0_11ApplicationERKNS0_7OptionsERNSt7__cxx1112basic_stringIcSt11char_"
                "traitsIcESaIcEEE"));
    if (!start) fail(::dlerror());

    std::string error;
    Options options;
    options.program = "/bin/true";
    if (start(Application::Spreadsheet, options, error) != nullptr) fail("a suite started");
    if (error.rfind("No se pudo cargar la automatización de oficina de Clinora (libclinora_suite_uno.so): ", 0) != 0)
        fail(error);
    // Asked again, it answers the same without trying to load it anew.
    std::string again;
    if (start(Application::WordProcessor, options, again) != nullptr || again != error) fail("again: " + again);
    fs::remove_all(dir);
    std::_Exit(0);
}

// A program that has already loaded the library (an earlier test started a
// suite) finds it by its name: the start is tried in a program of its own.
TEST(SuiteLoader, WithoutTheAutomationLibraryBesideItTheStartSaysSo) {
    if (!built()) CLINORA_WITHOUT("Built without the office SDK.");
    const std::string style = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(startWithoutTheLibraryBeside(), ::testing::ExitedWithCode(0), "");
    GTEST_FLAG_SET(death_test_style, style);
}

}  // namespace
}  // namespace clinora::suite
