#pragma once
// postmod's module entries and its module-wide objects.
#include "core/module/module.hpp"

namespace clinora::posting {

// The library's protocol instance: current error and settings objects,
// message windows, report style. Loaded with the library.
core::Module& postmod();

void postmod_INIT(data::ErrorClass* errors, rt::Settings* settings);
void postmod_KILL();

}  // namespace clinora::posting
