#pragma once
// paymod's module entries and its module-wide objects.
#include "core/module/module.hpp"

namespace clinora::payables {

// The library's protocol instance: current error and settings objects,
// message windows, report style. Loaded with the library.
core::Module& paymod();

void paymod_INIT(data::ErrorClass* errors, rt::Settings* settings);
void paymod_KILL();

}  // namespace clinora::payables
