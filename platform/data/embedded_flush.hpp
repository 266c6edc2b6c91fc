#pragma once
// Whether the embedded databases (SQLite) opened from now on sync each commit
// to the disk before it returns. On by default, and always on a station: a
// power cut then loses no commit. Off, a crash of the process still loses
// nothing, only one of the machine can: for the test programs and benches
// only, whose databases live for one process and are opened and closed
// hundreds of times.

namespace clinora::data {

void setEmbeddedFlush(bool on);
bool embeddedFlush();

}  // namespace clinora::data
