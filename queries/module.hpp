#pragma once
// lookmod's module entries and its module-wide objects.
#include "core/module/module.hpp"

namespace clinora::queries {

// The library's protocol instance: current error and settings objects,
// message windows, report style. Loaded with the library.
core::Module& lookmod();

void lookmod_INIT(data::ErrorClass* errors, rt::Settings* settings);
void lookmod_KILL();

}  // namespace clinora::queries
