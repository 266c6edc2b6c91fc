#pragma once
// recvmod's module entries and its module-wide objects.
#include "core/module/module.hpp"

namespace clinora::receivables {

// The library's protocol instance: current error and settings objects,
// message windows, report style. Loaded with the library.
core::Module& recvmod();

void recvmod_INIT(data::ErrorClass* errors, rt::Settings* settings);
void recvmod_KILL();

}  // namespace clinora::receivables
