#pragma once
// Moving a data folder to a database server: every table of the folder's
// SQLite database (and of the folders under it) is made again on the server
// with its layout and structure version, its records copied in stored order
// in one transaction per table, and the copy checked: the record count and a
// checksum of every record's values, read back from the server.
#include "platform/data/postgres_driver.hpp"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace clinora::data {

// A BLAKE2b digest of a table's records.
using Digest = std::array<unsigned char, 16>;

struct CopiedTable {
    std::string folder;
    std::string table;
    std::int64_t records = 0;  // read from the folder
    std::int64_t copied = 0;   // counted on the server afterwards
    Digest checksum{};         // of the folder's records
    Digest serverChecksum{};
    bool same() const { return records == copied && checksum == serverChecksum; }
};

struct CopyOptions {
    // A server whose data folder already holds records is refused unless
    // told to replace them; what was there is first copied to `backup`.
    bool replace = false;
    std::string backup;  // a new local folder; empty: beside the data folder, named by date and time
};

struct CopyReport {
    ServerHoldings found;       // what the server held before the copy
    std::string backup;         // where it was kept, when it held records
    std::int64_t backedUp = 0;  // records kept there
};

// Copies `folder` to the server of `s` (whose folder is set to it: the
// process then keeps that folder on the server). Refused with ERR_EXCLUSIVE
// while stations are connected to the database, or when it already holds
// records and `options.replace` is not set. Tables already on the server are
// replaced. Returns 0, or the code of the first failure with `error` in
// Spanish; `progress` hears of each table as it is done.
int copyFolderToServer(const std::string& folder, ServerSettings s, std::vector<CopiedTable>& out, std::string& error,
                       const std::function<void(const CopiedTable&)>& progress = {}, const CopyOptions& options = {},
                       CopyReport* report = nullptr);

}  // namespace clinora::data
