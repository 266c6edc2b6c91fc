#include "sales/lines/line_globals.hpp"

namespace clinora::sales {

SalesGloGlobals SGLO;
SalesDctGlobals SDCT;

}  // namespace clinora::sales
