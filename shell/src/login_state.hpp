#pragma once
// The working state the sign-in prepares before its window opens, and what
// it copies once a user is known.
#include <string>

namespace clinora::shell {

// The Enter switch on, the working date today, no user, and the station
// settings read again from the program folder.
void PrepareLoginState();

// The company parameters record in the PARAMEML buffer into their globals,
// the currency in effect left as it is.
void CopyLoginParameters();

// The locale texts of "Suite.Env" in the program folder (NAME=VALUE lines);
// nothing when there is no such file.
void LoadLocaleEnvironment(const std::string& programFolder);

}  // namespace clinora::shell
