/*
 * Defines the one RGLO object the receivables windows share.
 */
#include "receivables/globals.hpp"

namespace clinora::receivables {

ReceivablesGlobals RGLO;

}  // namespace clinora::receivables
