/*
 * Defines the kit's settings, default-initialised separately for each thread.
 */
#include "platform/report/kit.hpp"

namespace clinora::report {

thread_local KitGlobals FRB;

}  // namespace clinora::report
