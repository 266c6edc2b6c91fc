#pragma once
// The frame's status line once a purchase document is stored, in the words
// the stock movements use ("Compra F-778 guardada"), so that no notice of an
// earlier window stays there.
#include <string>

#include "purchases/saving/saving.hpp"

namespace clinora::purchases {

std::string storedNotice(Kind kind, const std::string& number);
// A supplier invoice put on hold.
std::string heldNotice(const std::string& number);

}  // namespace clinora::purchases
