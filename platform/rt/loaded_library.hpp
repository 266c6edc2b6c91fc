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

}  // namespace clinora::rt
