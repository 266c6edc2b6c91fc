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
// Never closed: the servers it makes live in it.
void* unoLibrary(std::string& why) {
    static std::mutex m;
    static void* handle = nullptr;
    static std::string failed;
    std::lock_guard<std::mutex> lock(m);
    if (handle || !failed.empty()) {
        why = failed;
        return handle;
    }
    Dl_info self{};
    if (::dladdr(reinterpret_cast<void*>(&unoLibrary), &self) && self.dli_fname) {
        const auto beside = std::filesystem::path(self.dli_fname).parent_path() / kUnoLibrary;
        std::error_code ec;
        if (std::filesystem::exists(beside, ec)) handle = ::dlopen(beside.c_str(), RTLD_NOW | RTLD_LOCAL);
    }
    if (!handle) handle = ::dlopen(kUnoLibrary, RTLD_NOW | RTLD_LOCAL);
    if (!handle || !::dlsym(handle, kUnoEntry)) {
        const char* e = ::dlerror();
        failed = std::string("No se pudo cargar la automatización de oficina de Clinora (") + kUnoLibrary +
                 "): " + (e ? e : "no se encontró");
        handle = nullptr;
        why = failed;
    }
    return handle;
}

template <class Fn>
Fn unoEntry(const char* name, std::string& why) {
    void* lib = unoLibrary(why);
    return lib ? reinterpret_cast<Fn>(::dlsym(lib, name)) : nullptr;
}

}  // namespace

std::unique_ptr<Server> start(Application app, const Options& options, std::string& error) {
    std::string why;
    const auto entry = unoEntry<UnoStart>(kUnoEntry, why);
    if (!entry) {
        error = why;
        return nullptr;
    }
    static const UnoHooks hooks{&rt::listGroupToEnd, &rt::unlistGroupToEnd};
    return std::unique_ptr<Server>(entry(app, options, error, hooks));
}

std::vector<RouteTable> routeTables(Application app) {
    std::string why;
    std::vector<RouteTable> out;
    if (const auto f = unoEntry<UnoRouteTables>(kUnoRouteTables, why)) f(app, out);
    return out;
}

std::string routeOf(Application app, const std::string& table, std::string_view path) {
    std::string why, out;
    if (const auto f = unoEntry<UnoRouteOf>(kUnoRouteOf, why)) f(app, table, path, out);
    return out;
}

}  // namespace clinora::suite
