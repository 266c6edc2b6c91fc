#pragma once
// scalemod's module entries and its module-wide objects.
#include "core/module/module.hpp"

namespace clinora::scales {

// The library's protocol instance: current error and settings objects,
// message windows, report style. Loaded with the library.
core::Module& scalemod();

void scalemod_INIT(data::ErrorClass* errors, rt::Settings* settings);
void scalemod_KILL();

}  // namespace clinora::scales
