#pragma once
// caremod's module entries and its module-wide objects.
#include "core/module/module.hpp"

namespace clinora::care {

// The library's protocol instance: current error and settings objects,
// message windows, report style. Loaded with the library.
core::Module& caremod();

void caremod_INIT(data::ErrorClass* errors, rt::Settings* settings);
void caremod_KILL();

}  // namespace clinora::care
