#pragma once
// What stands in a folder's embedded database file before anything opens
// it: nothing yet (a company not started), a database, or a file that is
// none. The driver never builds a new database over a file that is there.
#include <string>

namespace clinora::data {

// Unwritable: the file (or its journal, or the folder's lock file) is there
// but this process may not read and write it (another user's on a shared
// folder): SQLite would open it read-only without a word, and without the
// lock file no file of the folder opens.
enum class StoredDatabase { Missing, Sound, Empty, Damaged, Unwritable };

struct DatabaseFile {
    StoredDatabase state = StoredDatabase::Missing;
    std::string path;    // the database file; Unwritable: the file refused
    std::string reason;  // Damaged, Unwritable: what is wrong with it, in the user's words
};

// Reads the file's header and table list (not every page: the start of a
// large company stays quick); a file that cannot be read for its rights is
// not called damaged, its open says why.
// A file some station found damaged while it was used is Damaged too, until
// it is restored (below).
DatabaseFile checkEmbeddedDatabase(const std::string& folder);

// The mark a station leaves beside a database file it found damaged, so
// that every station, and every start, refuses to write into it until the
// last copy is put back (databackup removes it then) or a new file is made
// in its place. It holds what is wrong, in the user's words.
inline constexpr const char* kDamageMark = "clinora.db.danado";

}  // namespace clinora::data
