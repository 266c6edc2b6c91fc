#include "core/shared/programs.hpp"

#include <filesystem>

#include "core/dictionary/globals.hpp"
#include "platform/rt/text.hpp"

namespace clinora::core {

std::string programPath(const std::string& name) {
    const std::string inFolder = std::string(rt::clip(GLO.RUTAPROG.str())) + "/" + name;
    return std::filesystem::exists(inFolder) ? inFolder : name;
}

}  // namespace clinora::core
