#pragma once
// What the line windows show of a global and never write back.
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/window.hpp"

namespace clinora::sales::linewin {

inline std::unique_ptr<ui::Binding> shown(std::function<std::string()> get) {
    return ui::bindWith(std::move(get), [](const std::string&) { return false; });
}

}  // namespace clinora::sales::linewin
