#pragma once
// A connection the data server (or the way to it) refused, told in the
// user's words: which server, what failed, what to check, whatever the
// language of the connection's own words.
#include <string>

#include "platform/data/server_settings.hpp"

namespace clinora::data {

struct ServerFailure {
    std::string server;  // "servidor «…», puerto …, base «…», usuario «…»"
    std::string what;
    std::string check;   // in the station's keys of [ServidorDatos]
    std::string answer;  // the connection's own words
};
ServerFailure describeServerFailure(const ServerSettings& s, const std::string& answer);

// "servidor «…», puerto …, base «…», usuario «…»".
std::string serverName(const ServerSettings& s);

// For a program that connects with its own options (servercopy, databackup):
// a connection failure ("No se pudo conectar con el servidor de datos: …")
// as one Spanish text of lines: the server, what failed, the answer and what
// to check; any other text as it is.
std::string explainConnectionFailure(const ServerSettings& s, const std::string& error);

}  // namespace clinora::data
