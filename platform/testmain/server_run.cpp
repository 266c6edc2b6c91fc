// With CLINORA_TEST_PG_DIR set, the test program keeps its keyed files on the
// tests' PostgreSQL server.
#include "platform/data/tests/pg_server_run.hpp"
