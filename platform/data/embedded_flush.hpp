#pragma once
// Whether the embedded databases (SQLite) opened from now on flush their
// writes to the disk at each checkpoint. On by default: a power cut loses at
// most the last commits. Off, a crash of the process still loses nothing,
// only one of the machine can: the test programs, whose databases live for
// one process and are opened and closed hundreds of times.

namespace clinora::data {

void setEmbeddedFlush(bool on);

}  // namespace clinora::data
