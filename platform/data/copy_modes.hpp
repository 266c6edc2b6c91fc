#pragma once
// Who may read a copy of a data folder (a backup, the server's data kept
// before they are replaced): its owner only, or the group of a shared
// station folder (a set-group-id data folder), whatever the umask. A copy
// holds the clinic's patients and password hashes.
#include <sys/types.h>

#include <filesystem>
#include <string>

namespace clinora::data {

struct CopyModes {
    mode_t folder = 0700, file = 0600;
    gid_t group = gid_t(-1);  // the shared folder's group; -1: the owner's alone
};

// The modes of a copy of `folder`: its group's (02770, 0660) when it is a
// set-group-id folder, else the owner's alone (0700, 0600).
CopyModes copyModes(const std::filesystem::path& folder);

// Gives one folder or file of a copy its modes (and group); false with
// `error` said when it cannot. Another user's file (in a shared folder) is
// left as its owner made it.
bool protectCopy(const std::filesystem::path& p, bool folder, const CopyModes& m, std::string& error);

// Makes top/sub, each folder of it that is missing made with the copy's
// modes (never wider, whatever the umask), and gives top and every folder
// of sub those modes.
bool makeCopyFolders(const std::filesystem::path& top, const std::filesystem::path& sub, const CopyModes& m,
                     std::string& error);

// The folder and the files in it (not those of the folders below).
bool protectCopyFolder(const std::filesystem::path& folder, const CopyModes& m, std::string& error);

}  // namespace clinora::data
