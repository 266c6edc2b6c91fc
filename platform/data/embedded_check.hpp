#pragma once
// What stands in a folder's embedded database file before anything opens
// it: nothing yet (a company not started), a database, or a file that is
// none. The driver never builds a new database over a file that is there.
#include <string>

namespace clinora::data {

enum class StoredDatabase { Missing, Sound, Empty, Damaged };

struct DatabaseFile {
    StoredDatabase state = StoredDatabase::Missing;
    std::string path;    // the database file
    std::string reason;  // Damaged: what is wrong with it, in the user's words
};

// Reads the file's header and table list (not every page: the start of a
// large company stays quick); a file that cannot be read for its rights is
// not called damaged, its open says why.
DatabaseFile checkEmbeddedDatabase(const std::string& folder);

}  // namespace clinora::data
