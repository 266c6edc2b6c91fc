#pragma once
// A process-wide function put in place by whatever provides it (the window
// layer, a test) and read by the callers on any thread.
#include <mutex>
#include <utility>

namespace clinora::report {

template <class F>
class Hook {
public:
    // Returns the one that was in place.
    F set(F f) {
        std::lock_guard g(m_);
        F old = std::move(f_);
        f_ = std::move(f);
        return old;
    }
    F get() const {
        std::lock_guard g(m_);
        return f_;
    }

private:
    mutable std::mutex m_;
    F f_;
};

}  // namespace clinora::report
