#pragma once
// The runtime's modal message box, reached through a sink: the window layer
// renders it, tests answer it from a script, and without either the default
// button is taken and the text goes to the standard error stream.
#include <string>

namespace clinora::rt {

enum class Icon { None, Information, Exclamation, Question, Hand, Asterisk };

// Button values combine as bit flags; a box returns the one pressed.
enum Button : unsigned {
    BUTTON_OK = 1,
    BUTTON_YES = 2,
    BUTTON_NO = 4,
    BUTTON_ABORT = 8,
    BUTTON_RETRY = 16,
    BUTTON_IGNORE = 32,
    BUTTON_CANCEL = 64,
    BUTTON_HELP = 128,
};

struct MessageRequest {
    std::string text;  // "|" breaks a line
    std::string title;
    Icon icon = Icon::None;
    unsigned buttons = BUTTON_OK;
    unsigned defaultButton = 0;  // 0: the first button of the set
};

class MessageSink {
public:
    virtual ~MessageSink() = default;
    // Blocks until the user (or the script) answers; returns one button.
    virtual unsigned ask(const MessageRequest& request) = 0;
};

// Process-wide; returns the sink that was in place. nullptr restores the default.
MessageSink* setMessageSink(MessageSink* sink);
MessageSink* messageSink();

// The runtime's MESSAGE(): shows the box and returns the button pressed.
unsigned message(const std::string& text, const std::string& title = {}, Icon icon = Icon::None,
                 unsigned buttons = BUTTON_OK, unsigned defaultButton = 0);

// The first button of a set, in the order OK, Yes, No, Abort, Retry, Ignore, Cancel, Help.
unsigned firstButton(unsigned buttons);

}  // namespace clinora::rt
