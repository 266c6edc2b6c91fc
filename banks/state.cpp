/*
 * Keeps the module's one shared state, created on first use.
 */
#include "banks/banks.hpp"

namespace clinora::banks {

ModuleState& state() {
    static ModuleState s;
    return s;
}

}  // namespace clinora::banks
