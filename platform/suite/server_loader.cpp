// A build with the office SDK: the automation library is loaded the first
// time a suite is started.
#include <dlfcn.h>

#include <filesystem>
#include <mutex>

#include "platform/rt/process.hpp"
#include "platform/suite/uno_entry.hpp"

namespace clinora::suite {

bool built() { return true; }

namespace {

// The library beside the object holding this code (the program, or this
// library in a build of shared libraries); else wherever the loader finds it.
UnoStart loadUno(std::string& why) {
    static std::mutex m;
    static UnoStart entry = nullptr;
    static std::string failed;
    std::lock_guard<std::mutex> lock(m);
    if (entry || !failed.empty()) {
        why = failed;
        return entry;
    }
    void* handle = nullptr;
    Dl_info self{};
    if (::dladdr(reinterpret_cast<void*>(&loadUno), &self) && self.dli_fname) {
        const auto beside = std::filesystem::path(self.dli_fname).parent_path() / kUnoLibrary;
        std::error_code ec;
        if (std::filesystem::exists(beside, ec)) handle = ::dlopen(beside.c_str(), RTLD_NOW | RTLD_LOCAL);
    }
    if (!handle) handle = ::dlopen(kUnoLibrary, RTLD_NOW | RTLD_LOCAL);
    // Never closed: the servers it makes live in it.
    if (handle) entry = reinterpret_cast<UnoStart>(::dlsym(handle, kUnoEntry));
    if (!entry) {
        const char* e = ::dlerror();
        failed = std::string("No se pudo cargar la automatización de oficina de Clinora (") + kUnoLibrary +
                 "): " + (e ? e : "no se encontró");
        why = failed;
    }
    return entry;
}

}  // namespace

std::unique_ptr<Server> start(Application app, const Options& options, std::string& error) {
    std::string why;
    const UnoStart entry = loadUno(why);
    if (!entry) {
        error = why;
        return nullptr;
    }
    static const UnoHooks hooks{&rt::listGroupToEnd, &rt::unlistGroupToEnd};
    return std::unique_ptr<Server>(entry(app, options, error, hooks));
}

}  // namespace clinora::suite
