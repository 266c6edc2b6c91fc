#include "platform/report/kit.hpp"

namespace clinora::report {

KitGlobals FRB;

}  // namespace clinora::report
