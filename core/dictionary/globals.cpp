#include "core/dictionary/globals.hpp"

namespace clinora::core {

GloGlobals GLO;
DctGlobals DCT;
GroupPos GRUPOPOS, GRUPOPOS1;

thread_local std::int32_t VCRRequest = 0;

}  // namespace clinora::core
