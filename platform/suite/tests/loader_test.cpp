// The office automation library is loaded at the first suite started; a
// station whose install lacks it is told so, and nothing starts.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/suite/suite.hpp"

namespace clinora::suite {
namespace {

namespace fs = std::filesystem;

using StartFn = std::unique_ptr<Server> (*)(Application, const Options&, std::string&);

std::string loaderError() {
    const char* e = ::dlerror();
    return e ? e : "the loader gave no reason";
}

// What a start from a copy of this library says, twice; empty when it says
// the library is missing both times, else what went wrong.
std::string startFromACopy() {
    Dl_info self{};
    if (::dladdr(reinterpret_cast<void*>(&noSuiteMessage), &self) == 0) return "dladdr failed";
    const fs::path dir = fs::temp_directory_path() / ("clinora-suite-loader-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path copy = dir / fs::path(self.dli_fname).filename();
    fs::copy_file(self.dli_fname, copy, fs::copy_options::overwrite_existing);
    void* lib = ::dlopen(copy.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!lib) return loaderError();
    auto start = reinterpret_cast<StartFn>(
        ::dlsym(lib,
                "_ZN7clinora5suite5startENS0_11ApplicationERKNS0_7OptionsERNSt7__cxx1112basic_stringIcSt11char_"
                "traitsIcESaIcEEE"));
    if (!start) return loaderError();

    std::string error;
    Options options;
    options.program = "/bin/true";
    std::string wrong;
    if (start(Application::Spreadsheet, options, error) != nullptr) wrong += "a suite started; ";
    if (error.rfind("No se pudo cargar la automatización de oficina de Clinora (libclinora_suite_uno.so): ", 0) != 0)
        wrong += "first answer: " + error + "; ";
    // Asked again, it answers the same without trying to load it anew.
    std::string again;
    if (start(Application::WordProcessor, options, again) != nullptr) wrong += "a suite started the second time; ";
    if (again != error) wrong += "second answer: " + again;
    fs::remove_all(dir);
    return wrong;
}

TEST(SuiteLoader, WithoutTheAutomationLibraryBesideItTheStartSaysSo) {
    if (!built()) GTEST_SKIP() << "Built without the office SDK.";
    // A copy of this library in a folder of its own, where the automation
    // library is not: the copy looks for it beside itself, then by its name,
    // which finds it once any earlier case loaded it. Hence a fresh process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const std::string wrong = startFromACopy();
            std::fputs(wrong.c_str(), stderr);
            std::_Exit(wrong.empty() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace clinora::suite
