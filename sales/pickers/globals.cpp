/*
 * Defines the single SalesGlobals object that the pickers share.
 */
#include "sales/pickers/pickers.hpp"

namespace clinora::sales {

SalesGlobals SGLO;

}  // namespace clinora::sales
