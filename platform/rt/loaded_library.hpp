#pragma once
// A library loaded at its first use instead of linked, so that a start that
// needs none of it does not pay for it: the calls taken from it, and why it
// could not be had. It stays loaded for the program's life.
#include <dlfcn.h>

#include <string>

namespace clinora::rt {

class LoadedLibrary {
public:
    explicit LoadedLibrary(const char* file) : handle_(::dlopen(file, RTLD_NOW | RTLD_LOCAL)) {
        if (!handle_) {
            const char* e = ::dlerror();
            error_ = e ? e : "no se encontró";
        }
    }
    bool loaded() const { return handle_ != nullptr; }
    // The loader's reason when it was not loaded.
    const std::string& error() const { return error_; }
    // `fn` set to the library's `name`, null when it has none.
    template <class Fn>
    void take(Fn& fn, const char* name) {
        fn = handle_ ? reinterpret_cast<Fn>(::dlsym(handle_, name)) : nullptr;
        complete_ = complete_ && fn;
    }
    // Loaded, and every call taken was found.
    bool complete() const { return handle_ && complete_; }

private:
    void* handle_;
    std::string error_;
    bool complete_ = true;
};

// A library's table of calls: a struct of the calls (each declared with
// CLINORA_LIBRARY_CALL) and `std::string failed`, why they cannot be had in
// the user's words (empty when they can). `take(lib, calls)` takes each one
// (CLINORA_LIBRARY_TAKE); `unloaded` + the loader's reason + `end` is what a
// library that cannot be loaded says, `incomplete` what one lacking a call says.
template <class Calls, class Take>
Calls loadCalls(const char* file, Take take, const std::string& unloaded, const std::string& incomplete,
                const char* end = "") {
    Calls calls;
    LoadedLibrary lib(file);
    if (!lib.loaded()) {
        calls.failed = unloaded + lib.error() + end;
        return calls;
    }
    take(lib, calls);
    if (!lib.complete()) calls.failed = incomplete;
    return calls;
}

}  // namespace clinora::rt

#define CLINORA_LIBRARY_CALL(name) decltype(&::name) name = nullptr;
#define CLINORA_LIBRARY_TAKE(name) lib.take(calls.name, #name);
