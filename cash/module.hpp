#pragma once
// tillmod's module entries and its module-wide objects.
#include "core/module/module.hpp"

namespace clinora::cash {

// The library's protocol instance: current error and settings objects,
// message windows, report style. Loaded with the library.
core::Module& tillmod();

void tillmod_INIT(data::ErrorClass* errors, rt::Settings* settings);
void tillmod_KILL();

}  // namespace clinora::cash
