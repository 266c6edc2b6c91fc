#pragma once
// A message sink that answers every box with OK and keeps what it was asked.
#include <vector>

#include "platform/rt/message.hpp"

namespace clinora::shell {

struct Boxes : rt::MessageSink {
    std::vector<rt::MessageRequest> seen;
    unsigned ask(const rt::MessageRequest& r) override {
        seen.push_back(r);
        return rt::BUTTON_OK;
    }
};

}  // namespace clinora::shell
