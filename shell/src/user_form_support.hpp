#pragma once
// Small pieces the users windows and the notification settings share.
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "core/dictionary/dictionary.hpp"

namespace clinora::shell {

// Opens the files a window works on (through their relation managers when
// `related`) and closes them again when it goes.
class OpenedFiles {
public:
    explicit OpenedFiles(std::initializer_list<const core::FileHandle*> files, bool related = false);
    ~OpenedFiles();
    OpenedFiles(const OpenedFiles&) = delete;
    OpenedFiles& operator=(const OpenedFiles&) = delete;

private:
    std::vector<const core::FileHandle*> opened_;
    bool related_;
};

// A field back to zero or blank.
void clearField(data::Record& rec, std::string_view field);

// What a secret field keeps after a masked entry that starts empty: the
// typed text sealed, or the stored value when nothing was typed.
std::string sealedOrKept(const std::string& typed, const std::string& stored);

}  // namespace clinora::shell
