#include "platform/rt/loaded_library.hpp"

#include <gtest/gtest.h>

#include <cmath>

// A call no library has.
extern "C" double clinora_no_such_call(double);

namespace {

// Stand-ins for a library's table: a call that libm has, and one it lacks.
struct MathCalls {
    CLINORA_LIBRARY_CALL(cos)
    std::string failed;
};
struct LackingCalls {
    CLINORA_LIBRARY_CALL(cos)
    CLINORA_LIBRARY_CALL(clinora_no_such_call)
    std::string failed;
};

}  // namespace

// What a user is told when the library is missing or lacks a call; a whole
// table is usable.
TEST(LoadedLibrary, TakesTheCallsOrSaysWhyNot) {
    const auto math = clinora::rt::loadCalls<MathCalls>(
        "libm.so.6", [](clinora::rt::LoadedLibrary& lib, MathCalls& calls) { CLINORA_LIBRARY_TAKE(cos) },
        "no cargada: ", "incompleta");
    EXPECT_EQ(math.failed, "");
    ASSERT_NE(math.cos, nullptr);
    EXPECT_DOUBLE_EQ(math.cos(0.0), 1.0);

    const auto missing = clinora::rt::loadCalls<MathCalls>(
        "libclinora-no-existe.so.1",
        [](clinora::rt::LoadedLibrary& lib, MathCalls& calls) { CLINORA_LIBRARY_TAKE(cos) },
        "No se pudo cargar (libclinora-no-existe.so.1): ", "incompleta", ".");
    EXPECT_EQ(missing.failed.rfind("No se pudo cargar (libclinora-no-existe.so.1): ", 0), 0u) << missing.failed;
    EXPECT_NE(missing.failed.find("libclinora-no-existe.so.1: cannot open"), std::string::npos) << missing.failed;
    EXPECT_EQ(missing.failed.back(), '.');
    EXPECT_EQ(missing.cos, nullptr);

    const auto lacking = clinora::rt::loadCalls<LackingCalls>(
        "libm.so.6",
        [](clinora::rt::LoadedLibrary& lib, LackingCalls& calls) {
            CLINORA_LIBRARY_TAKE(cos)
            CLINORA_LIBRARY_TAKE(clinora_no_such_call)
        },
        "no cargada: ", "La biblioteca libm.so.6 no tiene todo lo que el programa usa.");
    EXPECT_EQ(lacking.failed, "La biblioteca libm.so.6 no tiene todo lo que el programa usa.");
}
