// The sales line's extended description windows are the shared ones.
#include "core/forms/description/description.hpp"
#include "sales/linewin/linewin.hpp"

namespace clinora::sales {

void DescripcionAmpliada() { core::editLineDescription("DescripcionAmpliada"); }
void VerAmpliada() { core::showLineDescription("VerAmpliada", true); }

}  // namespace clinora::sales
