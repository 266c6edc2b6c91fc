#pragma once
// printmod's module entries and its module-wide objects.
#include "core/module/module.hpp"

namespace clinora::reports {

// The library's protocol instance: current error and settings objects,
// message windows, report style. Loaded with the library.
core::Module& printmod();

void printmod_INIT(data::ErrorClass* errors, rt::Settings* settings);
void printmod_KILL();

}  // namespace clinora::reports
