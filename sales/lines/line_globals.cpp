#include "sales/lines/line_globals.hpp"

namespace clinora::sales {

LineGlobals LGLO;
LineDctGlobals LDCT;

}  // namespace clinora::sales
