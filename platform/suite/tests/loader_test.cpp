// The office automation library is loaded at the first suite started; a
// station whose install lacks it is told so, and nothing starts.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include "platform/testmain/strict.hpp"

#include <filesystem>

#include "platform/suite/suite.hpp"

namespace clinora::suite {
namespace {

namespace fs = std::filesystem;

using StartFn = std::unique_ptr<Server> (*)(Application, const Options&, std::string&);

TEST(SuiteLoader, WithoutTheAutomationLibraryBesideItTheStartSaysSo) {
    if (!built()) CLINORA_WITHOUT("Built without the office SDK.");
    // A copy of this library in a folder of its own, where the automation
    // library is not: the copy looks for it beside itself.
    Dl_info self{};
    ASSERT_NE(::dladdr(reinterpret_cast<void*>(&noSuiteMessage), &self), 0);
    const fs::path dir = fs::temp_directory_path() / ("clinora-suite-loader-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path copy = dir / fs::path(self.dli_fname).filename();
    fs::copy_file(self.dli_fname, copy, fs::copy_options::overwrite_existing);
    void* lib = ::dlopen(copy.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(lib, nullptr) << ::dlerror();
    auto start = reinterpret_cast<StartFn>(
        ::dlsym(lib,
                "_ZN7clinora5suite5startENS0_11ApplicationERKNS0_7OptionsERNSt7__cxx1112basic_stringIcSt11char_"
                "traitsIcESaIcEEE"));
    ASSERT_NE(start, nullptr) << ::dlerror();

    std::string error;
    Options options;
    options.program = "/bin/true";
    EXPECT_EQ(start(Application::Spreadsheet, options, error), nullptr);
    EXPECT_EQ(error.rfind("No se pudo cargar la automatización de oficina de Clinora (libclinora_suite_uno.so): ", 0),
              0u)
        << error;
    // Asked again, it answers the same without trying to load it anew.
    std::string again;
    EXPECT_EQ(start(Application::WordProcessor, options, again), nullptr);
    EXPECT_EQ(again, error);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace clinora::suite
