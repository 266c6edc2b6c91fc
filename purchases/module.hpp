#pragma once
// buymod's module entries and its module-wide objects.
#include "core/module/module.hpp"

namespace clinora::purchases {

// The library's protocol instance: current error and settings objects,
// message windows, report style. Loaded with the library.
core::Module& buymod();

void buymod_INIT(data::ErrorClass* errors, rt::Settings* settings);
void buymod_KILL();

}  // namespace clinora::purchases
