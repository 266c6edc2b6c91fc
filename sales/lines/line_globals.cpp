/*
 * Defines the process's one LDCT, whose parameters start at zero.
 */
#include "sales/lines/line_globals.hpp"

namespace clinora::sales {

LineDctGlobals LDCT;

}  // namespace clinora::sales
