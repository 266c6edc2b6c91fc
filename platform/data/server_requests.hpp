#pragma once
// For the tests that cut a station's server session at a chosen request:
// called on the thread that sends it, before each request a server
// connection of the process sends (a statement, or the statements of a
// pipeline sent together), with the connection (libpq's PGconn) and the
// text of the request's last statement. An empty hook: none.
#include <functional>
#include <string_view>

namespace clinora::data {

using ServerRequestHook = std::function<void(void* connection, std::string_view sql)>;
void setServerRequestHook(ServerRequestHook hook);

}  // namespace clinora::data
