// Spelling on the suite's Spanish dictionary (hunspell-es, which the station
// is set up with): the words it does not know are counted, and Spanish
// punctuation is no part of a word.
#include <gtest/gtest.h>
#include "platform/testmain/strict.hpp"

#include "platform/suite/suite.hpp"
#include "platform/suite/tests/suite_support.hpp"

namespace clinora::suite {
namespace {

TEST(Spelling, CountsTheWordsTheSpanishDictionaryDoesNotKnow) {
    std::string why;
    if (!testing::haveSuite(why)) CLINORA_WITHOUT(why);
    std::string error;
    auto server = start(Application::WordProcessor, testing::privateSuite(), error);
    ASSERT_TRUE(server) << error;
    struct Case {
        const char* text;
        const char* wrong;
    } cases[] = {
        {"El paciente llegó temprano a la consulta.", "0"},
        {"El pacinete llegó tenprano a la consulta.", "2"},
        {"¿Cómo está usted? ¡Muy bien! «Gracias», dijo.", "0"},
        {"Año, niño y corazón.", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_TRUE(server->perform("Documents.Add")) << server->error();
        ASSERT_TRUE(server->perform(std::string("Selection.TypeText(\"") + c.text + "\")")) << server->error();
        ASSERT_TRUE(server->perform("ActiveDocument.CheckSpelling")) << server->error();
        EXPECT_EQ(server->read("ActiveDocument.SpellingErrors.Count"), c.wrong);
    }
    server->quit();
}

}  // namespace
}  // namespace clinora::suite
