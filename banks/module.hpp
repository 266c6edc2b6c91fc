#pragma once
// bankmod's module entries and its module-wide objects.
#include "core/module/module.hpp"

namespace clinora::banks {

// The library's protocol instance: current error and settings objects,
// message windows, report style. Loaded with the library.
core::Module& bankmod();

void bankmod_INIT(data::ErrorClass* errors, rt::Settings* settings);
void bankmod_KILL();

}  // namespace clinora::banks
