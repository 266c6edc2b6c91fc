#pragma once
// Small pieces the users windows and the notification settings share.
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "core/dictionary/dictionary.hpp"

namespace clinora::shell {

// A field back to zero or blank.
void clearField(data::Record& rec, std::string_view field);

// What a secret field keeps after a masked entry that starts empty: the
// typed text sealed, or the stored value when nothing was typed.
std::string sealedOrKept(const std::string& typed, const std::string& stored);

}  // namespace clinora::shell
