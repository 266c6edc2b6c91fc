#pragma once
// Connections the process made so far to embedded databases (SQLite) and to
// a data server, for diagnostics: which side a station's files really reach.
// A server connection a closed folder gave back serves the next one opened:
// serverConnectionsTaken counts the folders' connections, new or kept.
#include <cstdint>

namespace clinora::data {

std::uint64_t embeddedConnectionsMade();
std::uint64_t serverConnectionsMade();
std::uint64_t serverConnectionsTaken();
// Requests that waited for the server's answer (a statement, or a pipeline
// of them sent together): what a save costs over a network.
std::uint64_t serverRoundTrips();
// Closes the calling thread's kept embedded connections (those of folders
// whose files all closed), as its end would: their journals written into
// their files, which then stand alone, as between two sessions.
void closeKeptConnections();

}  // namespace clinora::data
