/*
 * Sets a file on a key from the values in its record buffer, then reads forward and calls the
 * caller's functions after each read. Those functions are given no record: they look at the buffer
 * the read has just filled. A rewrite passes twice, gathering places first and then reading each
 * one again.
 */
#include "batch/walk.hpp"

#include "core/shared/transaction.hpp"
#include "platform/rt/runtime_error.hpp"

namespace clinora::batch {

namespace {

int walkFrom(data::RecordFile& f, const std::function<bool()>& more, const std::function<int()>& body) {
    for (;;) {
        int rc = f.next();
        if (rc == 33) return 0;
        if (rc) return rc;
        // Asked after the read, so a refused record is the one left in the buffer.
        if (!more()) return 0;
        // A 33 from the body goes back to the caller as an error, unlike the 33 of next().
        if ((rc = body())) return rc;
    }
}

}  // namespace

int walk(const core::FileHandle& h, int key, const std::function<bool()>& more, const std::function<int()>& body) {
    data::RecordFile& f = h.file();
    if (int rc = f.setKeyFrom(key)) return rc;
    return walkFrom(f, more, body);
}

int walkRange(const core::FileHandle& h, int key, int leading, const std::function<bool()>& more,
              const std::function<int()>& body) {
    data::RecordFile& f = h.file();
    if (int rc = f.setKeyRange(key, leading)) return rc;
    return walkFrom(f, more, body);
}

std::vector<data::Position> collect(const core::FileHandle& h, int key, const std::function<bool()>& more,
                                    const std::function<bool()>& take, int* rc) {
    std::vector<data::Position> v;
    *rc = walk(h, key, more, [&] {
        if (take()) v.push_back(h.file().position());
        return 0;
    });
    // After an error v still holds the places met before it, so look at *rc first.
    return v;
}

int rewrite(const core::FileHandle& h, int key, const std::function<bool()>& more, const std::function<int()>& body) {
    int rc = 0;
    // more is asked only during this pass, before the first body runs, so it never sees what the
    // bodies write.
    const std::vector<data::Position> places = collect(
        h, key, more, [] { return true; }, &rc);
    if (rc) return rc;
    for (data::Position pos : places) {
        if ((rc = h.file().get(pos))) return rc;
        if ((rc = body())) return rc;
    }
    return 0;
}

int inTransaction(std::initializer_list<const core::FileHandle*> files, const std::function<int()>& body) {
    // withinTransaction takes the runtime handles.
    std::vector<data::RecordFile*> v;
    // Keeps the caller's order: v[0] is the first file named.
    for (const core::FileHandle* h : files) v.push_back(&h->file());
    switch (v.size()) {
    case 1: return core::withinTransaction({v[0]}, body);
    case 2: return core::withinTransaction({v[0], v[1]}, body);
    case 3: return core::withinTransaction({v[0], v[1], v[2]}, body);
    case 4: return core::withinTransaction({v[0], v[1], v[2], v[3]}, body);
    case 5: return core::withinTransaction({v[0], v[1], v[2], v[3], v[4]}, body);
    default: return core::withinTransaction({v[0], v[1], v[2], v[3], v[4], v[5]}, body);
    }
}

}  // namespace clinora::batch
