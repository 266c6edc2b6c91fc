#pragma once
// Walks of the batch passes: every record of a key's order from the values in
// the buffer, stopping at the end of the file, at the first record `more`
// refuses, or at the first error of the body.
#include <functional>
#include <vector>

#include "core/dictionary/dictionary.hpp"
#include "platform/data/record_file.hpp"

namespace clinora::batch {

// rc 33 (end of file) is the normal end and gives 0.
int walk(const core::FileHandle& h, int key, const std::function<bool()>& more, const std::function<int()>& body);

// The same over the records whose first `leading` key components are the
// buffer's (setKeyRange): the walk reads none of the records after them.
int walkRange(const core::FileHandle& h, int key, int leading, const std::function<bool()>& more,
              const std::function<int()>& body);

// The places of the records a walk passes, for passes that change the key
// they walk or delete what they meet.
std::vector<data::Position> collect(const core::FileHandle& h, int key, const std::function<bool()>& more,
                                    const std::function<bool()>& take, int* rc);

// A walk whose body writes the record it is on: the places first, then each
// record read again by its place for the body. A write ends the page read
// ahead, so writing inside a plain walk reads a page for every record.
int rewrite(const core::FileHandle& h, int key, const std::function<bool()>& more, const std::function<int()>& body);

// Runs body in one transaction over the files (opened for the run).
int inTransaction(std::initializer_list<const core::FileHandle*> files, const std::function<int()>& body);

}  // namespace clinora::batch
