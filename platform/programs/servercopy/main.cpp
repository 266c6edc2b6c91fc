// servercopy: copies a station's data folder to a PostgreSQL server;
// `servercopy --help` lists the options and the exit codes.
#include "platform/programs/servercopy/src/servercopy.hpp"

#include <iostream>

int main(int argc, char** argv) {
    return clinora::servercopy::run(std::vector<std::string>(argv, argv + argc), std::cout, std::cerr);
}
