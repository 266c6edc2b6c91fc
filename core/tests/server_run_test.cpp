// The counters once more with the parameters file on a PostgreSQL server (the
// "pg." tests of ctest).
#include "platform/data/tests/pg_server_run.hpp"
