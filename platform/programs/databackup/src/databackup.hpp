#pragma once
// The databackup command: a copy of a data folder or of the data server's
// database taken while stations work, and the copy put back.
#include <ostream>
#include <string>
#include <vector>

#include "platform/data/server_settings.hpp"

namespace clinora::databackup {

enum Exit { ExitDone = 0, ExitFailed = 1, ExitUsage = 2, ExitRefused = 3 };

// Runs the command on its arguments (the first is the program's name).
int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// A data folder and the folders under it into `copy` (a new or empty
// folder): each folder's database through SQLite's online backup, one
// consistent state of it even while stations write, checked afterwards; the
// folder's other files (its key) as they are. 0 or an Exit with `error`.
int backupFolder(const std::string& folder, const std::string& copy, std::ostream& out, std::string& error);
// The copy put back into `folder`; refused (ExitRefused) while a station has
// a file of it open.
int restoreFolder(const std::string& copy, const std::string& folder, std::ostream& out, std::string& error);

// The server's database into `file` (pg_dump's custom format), and back
// (pg_restore, refused while stations are connected).
int backupServer(const data::ServerSettings& s, const std::string& file, std::ostream& out, std::string& error);
int restoreServer(const data::ServerSettings& s, const std::string& file, std::ostream& out, std::string& error);

}  // namespace clinora::databackup
