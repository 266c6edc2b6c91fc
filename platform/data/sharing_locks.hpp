#pragma once
// Locks that settle an open's sharing in one call: a server's, where every
// check and take of the open's sequence would be a round trip of its own.
#include <cstdint>
#include <vector>

namespace clinora::data {

class SharingLocks {
public:
    // Under the gate: when no other handle holds one of `free`, every lock of
    // `take` is taken shared; false when one was held or the gate could not
    // be had.
    virtual bool share(const std::vector<std::int64_t>& free, const std::vector<std::int64_t>& take) = 0;

protected:
    ~SharingLocks() = default;
};

}  // namespace clinora::data
