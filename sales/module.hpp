#pragma once
// salesmod's module entries and its module-wide objects.
#include "core/module/module.hpp"

namespace clinora::sales {

// The library's protocol instance: current error and settings objects,
// message windows, report style. Loaded with the library.
core::Module& salesmod();

void salesmod_INIT(data::ErrorClass* errors, rt::Settings* settings);
void salesmod_KILL();

}  // namespace clinora::sales
