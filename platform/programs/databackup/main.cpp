// databackup: copies a data folder (SQLite's online backup) or the data
// server's database (pg_dump) while stations work, and puts a copy back;
// `databackup --help` lists the options and the exit codes.
#include "platform/programs/databackup/src/databackup.hpp"

#include <iostream>

int main(int argc, char** argv) {
    return clinora::databackup::run(std::vector<std::string>(argv, argv + argc), std::cout, std::cerr);
}
