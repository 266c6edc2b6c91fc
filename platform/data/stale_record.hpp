#pragma once
// Between the file manager and the relation manager: whether a write or
// delete met a record another station changed or removed since it was read.

namespace clinora::data {

// The stale-record code (89 changed, 35 gone) the calling thread's file
// managers met since the last call, then forgotten; 0 for none.
int takeStaleRecord();

}  // namespace clinora::data
