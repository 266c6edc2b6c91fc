// Third parties handed to the accounting package: the package reads them from
// "TERCEROS.TXT" in its data folder, one a line, the code in 15 columns and
// the name in 40. Stations add to it at the same time: each read, change and
// rewrite holds "TERCEROS.TXT.lock" beside it, so none loses another's.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "banks/banks.hpp"
#include "platform/rt/clipped.hpp"
#include "platform/rt/files.hpp"
#include "platform/rt/text.hpp"

namespace clinora::banks {

namespace {

// Columns count characters, so a name is never cut inside one.
std::string column(std::string_view text, std::size_t width) {
    std::string s(rt::utf8Left(rt::clip(text), width));
    s.append(width - rt::utf8Length(s), ' ');
    return s;
}

}  // namespace

bool createThirdParty(const std::string& dataFolder, const std::string& code, const std::string& name) {
    const std::string key = column(code, thirdPartyCodeWidth);
    if (rt::clip(key).empty()) return false;  // a third party without its code cannot be found there
    const std::string path = (std::filesystem::path(std::string(rt::clip(dataFolder))) / thirdPartiesFile).string();
    const rt::FileLock lock(path + ".lock");
    if (!lock.held()) return false;
    std::string text;
    bool listed = false;
    {
        std::ifstream in(path, std::ios::binary);
        if (!in && std::filesystem::exists(path)) return false;
        std::string line;
        while (std::getline(in, line)) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line.empty()) continue;
            // The same code again renames the third party instead of listing it twice.
            if (line.compare(0, key.size(), key) == 0) {
                if (listed) continue;
                line = key + column(name, thirdPartyNameWidth);
                listed = true;
            }
            text += line + "\r\n";
        }
        if (in.bad()) return false;
    }
    if (!listed) text += key + column(name, thirdPartyNameWidth) + "\r\n";
    std::string error;
    return rt::writeFileAtomically(path, text, error);
}

}  // namespace clinora::banks
