/*
 * Defines the globals that globals.hpp declares, and generates the memberwise copies and the ends
 * of the two large structs here, in one unit.
 */
#include "core/dictionary/globals.hpp"

namespace clinora::core {

GloGlobals::GloGlobals(const GloGlobals&) = default;
GloGlobals& GloGlobals::operator=(const GloGlobals&) = default;
GloGlobals::~GloGlobals() = default;
DctGlobals::DctGlobals(const DctGlobals&) = default;
DctGlobals& DctGlobals::operator=(const DctGlobals&) = default;
DctGlobals::~DctGlobals() = default;

// An initialiser in another unit may run before these objects are built, so it cannot count on
// their contents.
GloGlobals GLO;
DctGlobals DCT;
GroupPos GRUPOPOS, GRUPOPOS1;

thread_local std::int32_t VCRRequest = 0;

}  // namespace clinora::core
