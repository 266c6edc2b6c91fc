#pragma once
// batchmod's module entries and its module-wide objects.
#include "core/module/module.hpp"

namespace clinora::batch {

// The library's protocol instance: current error and settings objects,
// message windows, report style. Loaded with the library.
core::Module& batchmod();

void batchmod_INIT(data::ErrorClass* errors, rt::Settings* settings);
void batchmod_KILL();

}  // namespace clinora::batch
