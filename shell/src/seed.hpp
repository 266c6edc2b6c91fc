#pragma once
// Default records for a data folder whose files are empty: the frame's start
// fills each file the rest of the system expects never to be empty, and only
// when it holds no record, so a working folder keeps what it has.
//
// Each file is seeded in one transaction, with the emptiness checked inside
// it: a failed seed leaves the file as it was (and the next start tries
// again), and two stations starting at once cannot seed a file twice.
#include <functional>
#include <string>
#include <vector>

#include "core/dictionary/dictionary.hpp"

namespace clinora::shell {

// The demonstration user's code and password: key "CredencialDemo" of
// section "Seguridad" in the program folder's Suite.ini, upper case, at most
// 10 characters; "KQZV" when the key is missing or blank.
inline constexpr const char* kDemoCredentialDefault = "KQZV";
std::string DemoCredential();

struct SeedResult {
    std::vector<std::string> seeded;  // labels of the files that received records, in order
    bool failed = false;              // the demonstration user could not be added
};

// Before the company parameters are loaded: the work counters, specialities,
// zones, payment instruments, operations, salespeople, the three category
// levels, warehouses, the parameters record, the geographic levels, the
// history tables, the reserved customer ".........." (only once the parties
// file holds a record) and the return types. A parameters record that cannot
// be added is told to the user; the start goes on.
SeedResult SeedBeforeParameters();

// After the company parameters are loaded: the demonstration user (only when
// the users file is empty; its password stored hashed), the withholding
// concepts and the fiscal-printer settings record "1". When the user cannot
// be added the user is told, GlobalResponse is set to 3 and failed is true:
// the start must end there.
SeedResult SeedAfterParameters();

// One seed: when the file holds no record, count records filled by fill(i)
// from a cleared buffer are added in one transaction. code is the runtime
// error of the first failure (0 when done or nothing to do), text its text;
// on a failure nothing of the seed stays.
struct SeedOutcome {
    int code = 0;
    std::string text;
    int added = 0;
};
SeedOutcome SeedWhenEmpty(const core::FileHandle& file, int count, const std::function<void(int)>& fill);

}  // namespace clinora::shell
