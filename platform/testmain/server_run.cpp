// With CLINORA_TEST_PG_DIR set, the test program keeps its keyed files, and
// the data folders of the stations its tests set up, on the tests'
// PostgreSQL server.
#include "platform/data/tests/pg_server_run.hpp"
