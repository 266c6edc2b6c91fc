#pragma once
// A database of a benchmark run's own on the tests' PostgreSQL server, so
// that a run finds no rows of an earlier one against the same server.
#include <libpq-fe.h>

#include <cstdio>
#include <string>

#include "platform/data/tests/pg_server.hpp"

namespace clinora::bench {

// Runs one statement on the server's own database; empty when it went
// through, else the server's words.
inline std::string serverStatement(const std::string& sql) {
    const data::ServerSettings s = data::testing::settingsFor(data::testing::testServer().dir);
    const std::string info =
        "host=" + s.host + " port=" + std::to_string(s.port) + " dbname=" + s.database + " user=" + s.user;
    PGconn* c = PQconnectdb(info.c_str());
    PGresult* r = PQstatus(c) == CONNECTION_OK ? PQexec(c, sql.c_str()) : nullptr;
    const std::string error = PQresultStatus(r) == PGRES_COMMAND_OK ? std::string() : PQerrorMessage(c);
    PQclear(r);
    PQfinish(c);
    return error;
}

// The database `name` made afresh (one an earlier run left dropped); its
// name, or empty when it could not be made, the server's words on stderr.
inline std::string freshServerDatabase(const std::string& name) {
    serverStatement("DROP DATABASE IF EXISTS " + name + " WITH (FORCE)");
    if (const std::string error = serverStatement("CREATE DATABASE " + name); !error.empty()) {
        std::fprintf(stderr, "no database %s on the server: %s\n", name.c_str(), error.c_str());
        return {};
    }
    return name;
}

}  // namespace clinora::bench
