#pragma once
// The shared writers (control number, cash box, statistics) write inside the
// caller's transaction when it has one open on the data folder, so that a
// document save keeps or drops them together with the document; called on
// their own they make a transaction of their own.
#include <functional>
#include <initializer_list>
#include <string>

#include "platform/data/record_file.hpp"

namespace clinora::core {

// Opens the files that are not open (closing them again at the end), then
// runs `body` in the files' database transaction: the caller's when one is
// open there, else a new one that starts within `waitSeconds`, committed when
// `body` returns 0 and rolled back otherwise. Returns body's code, or the
// runtime error of the open, the start or the commit; the thread's runtime
// error is left set to a failure.
//
// A transaction of its own that fails on a conflict with another station's
// (on a server: a deadlock, a serialisation failure) is rolled back and run
// again as a whole, up to four times, when the caller gives `restart`: it
// first puts back what body changed in memory (an empty one for a body that
// can simply run again). Only the last failure reaches the caller.
[[nodiscard]] int withinTransaction(std::initializer_list<data::RecordFile*> files, const std::function<int()>& body,
                                    int waitSeconds = 10, const std::function<void()>& restart = {});

// Tells the user, as the savers do, that a write failed: `what` says what was
// not done ("La cita no se movió."), the thread's file error why.
void tellFailedWrite(const std::string& what);

// The buffer added where a unique key refusing a record that is there
// already is the answer: 0 then too, else add()'s code.
[[nodiscard]] int addUnlessThere(data::RecordFile& file);

}  // namespace clinora::core
