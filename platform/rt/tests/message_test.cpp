#include "platform/rt/message.hpp"

#include <gtest/gtest.h>

using namespace clinora::rt;

namespace {
struct Answer final : MessageSink {
    unsigned button;
    MessageRequest last;
    explicit Answer(unsigned b) : button(b) {}
    unsigned ask(const MessageRequest& r) override {
        last = r;
        return button;
    }
};
}  // namespace

TEST(Message, GoesThroughTheSinkAndBack) {
    Answer a(BUTTON_NO);
    MessageSink* before = setMessageSink(&a);
    EXPECT_EQ(message("¿Borrar?", "Mensaje de Confirmación", Icon::Question, BUTTON_YES | BUTTON_NO), BUTTON_NO);
    EXPECT_EQ(a.last.title, "Mensaje de Confirmación");
    setMessageSink(before);
}

TEST(Message, WithoutSinkTakesTheDefaultButton) {
    setMessageSink(nullptr);
    EXPECT_EQ(message("x", "t", Icon::None, BUTTON_YES | BUTTON_NO), BUTTON_YES);
    EXPECT_EQ(message("x", "t", Icon::None, BUTTON_YES | BUTTON_NO, BUTTON_NO), BUTTON_NO);
    EXPECT_EQ(message("x"), BUTTON_OK);
}
