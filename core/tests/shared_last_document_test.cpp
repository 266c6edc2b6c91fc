// The station's note of its last document: written over or added, and a
// note that cannot be written told once, with the older note left as it was.
#include <gtest/gtest.h>

#include "core/dictionary/files/tempultdocumento.hpp"
#include "core/shared/last_document.hpp"
#include "core/tests/params_fixture.hpp"
#include "platform/ui/testing/refusal.hpp"

namespace clinora::core {
namespace {

class LastDocument : public testing::NamedStation {
protected:
    static void seed(int code, const char* control) {
        data::RecordFile& f = TEMPULTDOCUMENTO.file();
        ASSERT_EQ(f.openOrCreate(), 0);
        TEMPULTDOCUMENTO.buffer().clear();
        ULT.CODDOC = std::uint8_t(code);
        ULT.CONTROL = control;
        ASSERT_EQ(f.add(), 0);
        f.close();
    }
    // The note of `code`, "-" when there is none.
    static std::string noted(int code) {
        data::RecordFile& f = TEMPULTDOCUMENTO.file();
        EXPECT_EQ(f.openOrCreate(), 0);
        TEMPULTDOCUMENTO.buffer().clear();
        ULT.CODDOC = std::uint8_t(code);
        const std::string v = f.get(ULT.KEYULT01) == 0 ? ULT.CONTROL.get() : "-";
        f.close();
        return v;
    }
};

TEST_F(LastDocument, ANoteIsWrittenOverOrAdded) {
    seed(1, "OLD");
    EXPECT_TRUE(noteLastDocument(1, "F2"));
    EXPECT_TRUE(noteLastDocument(4, "D1"));
    EXPECT_EQ(noted(1), "F2");
    EXPECT_EQ(noted(4), "D1");
    EXPECT_TRUE(sink.asked.empty());
}

// A refused read or write (a full disk, a damaged page) loses only the
// note: the user hears, once, that the stored document is to be picked from
// the list, and the older note stays; the file is not left open.
TEST_F(LastDocument, ARefusedNoteIsToldOnceAndTheOlderOneStays) {
    struct Case {
        const char* name;
        int code;
        int operation;
    };
    const Case cases[] = {
        {"written over", 1, data::fileop::Put}, {"added", 2, data::fileop::Add}, {"read", 1, data::fileop::GetByKey}};
    seed(1, "OLD");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sink.asked.clear();
        {
            ui::test::Refusal refusal(TEMPULTDOCUMENTO.file(), {c.operation});
            EXPECT_FALSE(noteLastDocument(c.code, "NEW"));
        }
        EXPECT_FALSE(TEMPULTDOCUMENTO.file().isOpen());
        ASSERT_EQ(sink.asked.size(), 1u);
        EXPECT_EQ(sink.asked[0].text.rfind("El documento quedó guardado, pero no se anotó como el último de la "
                                           "estación: para reimprimirlo, elíjalo de la lista de documentos. Error: ",
                                           0),
                  0u)
            << sink.asked[0].text;
        EXPECT_GT(sink.asked[0].text.size(), sink.asked[0].text.find(" Error: ") + 8) << "the error's own words";
        EXPECT_EQ(sink.asked[0].icon, rt::Icon::Hand);
        EXPECT_EQ(noted(1), "OLD");
        EXPECT_EQ(noted(2), "-");
    }
}

// The work file cannot be opened (its folder gone, its name lost): told as well.
TEST_F(LastDocument, ANoteWhoseFileDoesNotOpenIsTold) {
    DCT.ULTDOCML = "";
    EXPECT_FALSE(noteLastDocument(1, "F1"));
    ASSERT_EQ(sink.asked.size(), 1u);
    EXPECT_NE(sink.asked[0].text.find("no se anotó como el último de la estación"), std::string::npos);
    EXPECT_NE(sink.asked[0].text.find(" Error: "), std::string::npos);
}

}  // namespace
}  // namespace clinora::core
