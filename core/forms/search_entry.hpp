#pragma once
// The search box the lists share: "?GLO:CAMPOINFO", bound to GLO:CAMPOINFO, so
// the text typed last is there for the next list that searches.
#include "platform/ui/window.hpp"

namespace clinora::core {

// The entry with its binding; the caller adds its tip, visibility and keys.
ui::ControlRef searchInfoEntry(ui::Window& w, int parent = 0);

}  // namespace clinora::core
