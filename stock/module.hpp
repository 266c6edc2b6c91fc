#pragma once
// stockmod's module entries and its module-wide objects.
#include "core/module/module.hpp"

namespace clinora::stock {

// The library's protocol instance: current error and settings objects,
// message windows, report style. Loaded with the library.
core::Module& stockmod();

void stockmod_INIT(data::ErrorClass* errors, rt::Settings* settings);
void stockmod_KILL();

}  // namespace clinora::stock
