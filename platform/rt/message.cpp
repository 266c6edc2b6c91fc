/*
 * Hands message requests to the installed sink, or to a fallback that prints to standard error and
 * answers by itself. The sink is held as a bare atomic pointer that nothing here deletes, so
 * whoever installs one keeps it alive.
 */
#include "platform/rt/message.hpp"

#include <atomic>
#include <iostream>

namespace clinora::rt {
namespace {

class StderrSink final : public MessageSink {
public:
    unsigned ask(const MessageRequest& r) override {
        std::cerr << "[" << r.title << "] " << r.text << '\n';
        return r.defaultButton ? r.defaultButton : firstButton(r.buttons);
    }
};

StderrSink g_default;
std::atomic<MessageSink*> g_sink{nullptr};

}  // namespace

MessageSink* setMessageSink(MessageSink* sink) { return g_sink.exchange(sink); }

MessageSink* messageSink() {
    MessageSink* s = g_sink.load();
    return s ? s : &g_default;
}

unsigned firstButton(unsigned buttons) {
    // The lowest set bit wins: YES with NO is 6 and gives 2.
    for (unsigned b = 1; b <= BUTTON_HELP; b <<= 1)
        if (buttons & b) return b;
    return BUTTON_OK;
}

unsigned message(const std::string& text, const std::string& title, Icon icon, unsigned buttons,
                 unsigned defaultButton) {
    if (buttons == 0) buttons = BUTTON_OK;
    return messageSink()->ask(MessageRequest{text, title, icon, buttons, defaultButton});
}

}  // namespace clinora::rt
