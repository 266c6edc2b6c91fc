#pragma once
// The PostgreSQL driver: the keyed files of several stations on one database
// server. Each folder is a schema of the server's database, each physical file
// a table of it, with the SQLite driver's layouts; holds and locks are the
// server's advisory locks, so a station that dies releases them with its
// connection.
#include "platform/data/driver.hpp"
#include "platform/data/server_settings.hpp"

namespace clinora::data {

Driver& postgresDriver();

}  // namespace clinora::data
