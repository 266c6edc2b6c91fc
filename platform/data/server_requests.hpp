#pragma once
// For the tests that cut a station's server session at a chosen request:
// called on the thread that sends it, before each request a server
// connection of the process sends (a statement, or the statements of a
// pipeline sent together), with the connection (libpq's PGconn) and the
// text of the request's last statement. An empty hook: none.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace clinora::data {

using ServerRequestHook = std::function<void(void* connection, std::string_view sql)>;
void setServerRequestHook(ServerRequestHook hook);

// For the tests, which make the same empty files case after case: asked
// before the server driver makes a table, with the database, the schema,
// the table's name, its layout (as the folder's "~layout" keeps it) and its
// shape (the statements that make it, in a schema named "~"); it may answer
// with statements that bring an empty table of that shape to the schema
// (moved from where an ended case left it) in place of making it. Nothing,
// or an empty hook: the table is made.
using ServerTableHook =
    std::function<std::string(const std::string& database, const std::string& schema, const std::string& table,
                              const std::string& layout, const std::string& shape)>;
void setServerTableHook(ServerTableHook hook);

// The folders this process holds open on a server now, each as its database
// and schema joined by a line break: a folder still open has not been left.
std::vector<std::string> serverFoldersOpen();

}  // namespace clinora::data
