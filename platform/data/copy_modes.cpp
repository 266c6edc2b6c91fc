/*
 * Works out folder and file modes from a data folder's set-group-id bit, then applies them to a
 * copy. copyModes gives the CopyModes that the other functions take, and protectCopy does the
 * change for one path while the rest walk paths and call it. A failure stops the walk, with what
 * was already changed left so.
 */
#include "platform/data/copy_modes.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace clinora::data {

namespace fs = std::filesystem;

CopyModes copyModes(const fs::path& folder) {
    struct stat st {};
    if (::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && (st.st_mode & S_ISGID))
        return {02770, 0660, st.st_gid};
    return {};
}

bool protectCopy(const fs::path& p, bool folder, const CopyModes& m, std::string& error) {
    // Another station user's file in a shared folder (its lock file, say)
    // keeps the modes its owner gave it: nobody else may change them.
    if (struct stat st{}; ::geteuid() != 0 && ::stat(p.c_str(), &st) == 0 && st.st_uid != ::geteuid()) return true;
    // Outside the group the copy is the owner's alone.
    const bool grouped = m.group != gid_t(-1) && ::chown(p.c_str(), uid_t(-1), m.group) == 0;
    // The modes follow the chown, so group bits are added only once the group is the wanted one.
    // If chown failed, a folder asked for 02770 gets 0700.
    const mode_t mode = grouped ? (folder ? m.folder : m.file) : (folder ? 0700 : 0600);
    if (::chmod(p.c_str(), mode) == 0) return true;
    error = "No se pueden poner los permisos de " + p.string() + ": " + std::strerror(errno);
    return false;
}

bool makeCopyFolders(const fs::path& top, const fs::path& sub, const CopyModes& m, std::string& error) {
    fs::path made;
    for (const fs::path& part : top / sub) {
        made /= part;
        // The mask drops set-group-id (02770 becomes 0770); protectCopy sets it later. EEXIST lets
        // existing parents pass.
        if (::mkdir(made.c_str(), m.folder & 0770) != 0 && errno != EEXIST) {
            error = "No se puede crear la carpeta " + made.string() + ": " + std::strerror(errno);
            return false;
        }
    }
    // For /a/b and c/d, this protects /a/b, /a/b/c and /a/b/c/d; /a keeps its modes.
    fs::path at = top;
    if (!protectCopy(at, true, m, error)) return false;
    for (const fs::path& part : sub)
        if (!protectCopy(at /= part, true, m, error)) return false;
    return true;
}

bool protectCopyFolder(const fs::path& folder, const CopyModes& m, std::string& error) {
    if (!protectCopy(folder, true, m, error)) return false;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec))
        if (e.is_regular_file(ec) && !protectCopy(e.path(), false, m, error)) return false;
    return true;
}

}  // namespace clinora::data
