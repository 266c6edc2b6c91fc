#pragma once
// A message sink for tests: records every box and answers from a script
// (then with the box's default button).
#include <deque>
#include <mutex>
#include <vector>

#include "platform/rt/message.hpp"

namespace clinora::data::test {

class FakeSink final : public rt::MessageSink {
public:
    explicit FakeSink(std::deque<unsigned> answers = {}) : answers_(std::move(answers)) {
        previous_ = rt::setMessageSink(this);
    }
    ~FakeSink() override { rt::setMessageSink(previous_); }
    void answer(unsigned b) {
        std::lock_guard lock(mutex_);
        answers_.push_back(b);
    }
    unsigned ask(const rt::MessageRequest& r) override {
        std::lock_guard lock(mutex_);
        asked.push_back(r);
        if (!answers_.empty()) {
            unsigned b = answers_.front();
            answers_.pop_front();
            return b;
        }
        return r.defaultButton ? r.defaultButton : rt::firstButton(r.buttons);
    }
    std::vector<rt::MessageRequest> asked;

private:
    std::mutex mutex_;
    std::deque<unsigned> answers_;
    rt::MessageSink* previous_;
};

}  // namespace clinora::data::test
