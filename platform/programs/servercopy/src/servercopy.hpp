#pragma once
// The servercopy command: options, the copy and what it says.
#include <ostream>
#include <string>
#include <vector>

namespace clinora::servercopy {

enum Exit { ExitCopied = 0, ExitFailed = 1, ExitUsage = 2, ExitRefused = 3 };

// Runs the command on its arguments (the first is the program's name).
int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace clinora::servercopy
