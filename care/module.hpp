#pragma once
// caremod's module entries and its module-wide objects.
#include <string>

#include "core/module/module.hpp"

namespace clinora::care {

// The library's protocol instance: current error and settings objects,
// message windows, report style. Loaded with the library.
core::Module& caremod();

void caremod_INIT(data::ErrorClass* errors, rt::Settings* settings);
void caremod_KILL();

// The only user who sees the patients list's code change: ".\caremod.INI",
// section "Pacientes", key "UsuarioCambioCodigo"; "QOLT" when not set.
std::string codeChangeUser();

// The clinical history's start-up and shutdown needs, if any, go beside
// these entries (module.cpp), called from nowhere else.

}  // namespace clinora::care
