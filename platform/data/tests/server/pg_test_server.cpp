// Starts or stops the tests' PostgreSQL server: pg_test_server start|stop DIR.
#include "platform/data/tests/pg_server.hpp"

#include <unistd.h>

#include <cstring>
#include <iostream>

int main(int argc, char** argv) {
    using namespace clinora::data::testing;
    if (argc != 3) {
        std::cerr << "usage: pg_test_server start|stop DIR\n";
        return 2;
    }
    if (std::strcmp(argv[1], "stop") == 0) {
        stopServer(argv[2]);
        return 0;
    }
    std::string error;
    // The server lives as long as the ctest run that started it, stopped by the fixture's
    // stop or, when the run is killed, by its watcher.
    if (!startServer(argv[2], error, getppid())) {
        // Without PostgreSQL, off CI, the server's tests skip themselves.
        std::cerr << error << "\n";
        return serverRequired() ? 1 : 0;
    }
    return 0;
}
