// The store every document line form shares: the line written after its
// product is read again, so a product another station deleted while the line
// was open is never stored; a line without product is stored as it is.
#include <gtest/gtest.h>

#include "core/dictionary/files/detmovml.hpp"
#include "core/forms/document_line_form.hpp"
#include "core/forms/line_store.hpp"
#include "core/products/support.hpp"
#include "core/tests/products_lookups_fixture.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/keys.hpp"

namespace clinora::core {
namespace {

using ui::testing::ScriptDriver;
using ui::testing::Screen;

// A line form with only a code and the store behind its button.
class CodeLineForm : public DocumentLineForm {
public:
    CodeLineForm() : DocumentLineForm("LineaDePrueba") {
        code_ = window.entry("?DET:CODPRO", "@s15").use(ui::bindField(DET, DETMOVML_Record::F::CODPRO));
        ok_ = window.button("?OK", "&Aceptar");
    }
    int TakeAccepted() override {
        if (Field() != ok_) return WindowManager::TakeAccepted();
        Update();
        return storeLineAndClose(*this, code_);
    }

protected:
    void primeLine() override {
        DETMOVML.buffer().clear();
        DET.CONTROL = "DOC1";
        DET.FECHORA = "L1";
    }
    void openLine(bool) override {}

private:
    int code_ = 0, ok_ = 0;
};

class LineStore : public testing::ProductStation {
protected:
    void SetUp() override {
        ProductStation::SetUp();
        ASSERT_EQ(DETMOVML.access().Open(), data::Level::Benign);
        product("P1", "Jarabe tos");
    }
    void TearDown() override {
        DETMOVML.access().Close();
        ProductStation::TearDown();
    }
    static int storedLines() {
        int n = 0;
        if (DETMOVML.file().set() != 0) return 0;
        while (DETMOVML.file().next() == 0) ++n;
        return n;
    }
};

TEST_F(LineStore, AProductDeletedWhileTheLineIsOpenIsNotStored) {
    struct Case {
        const char* what;
        const char* code;
        bool deletedMeanwhile;
        bool stored;
    };
    const Case cases[] = {
        {"a product that is there", "P1", false, true},
        {"a product deleted by another station", "P1", true, false},
        {"a line without product", "", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!products::readProduct("P1")) product("P1", "Jarabe tos");
        GLO.INSERTAR = 0;
        ScriptDriver s;
        s.type("?DET:CODPRO", c.code);
        if (c.deletedMeanwhile)
            s.inspect([](const Screen&) {
                // Another station deletes the product while the line is keyed.
                ASSERT_TRUE(products::readProduct("P1"));
                ASSERT_EQ(INVENTML.file().erase(), 0);
            });
        s.accept("?OK");
        if (!c.stored)
            s.answer(rt::BUTTON_OK).inspect([](const Screen& sc) { EXPECT_EQ(sc.focusName(), "?DET:CODPRO"); }).close();
        ui::GlobalRequest = ui::InsertRecord;
        CodeLineForm form;
        form.Run();
        ASSERT_TRUE(s.ok()) << s.account();
        EXPECT_EQ(storedLines(), c.stored ? 1 : 0);
        EXPECT_EQ(GLO.INSERTAR, c.stored ? 1 : 0);
        if (!c.stored) {
            ASSERT_EQ(s.messages().size(), 1u);
            EXPECT_EQ(s.messages()[0].text, productGoneMessage("P1"));
        }
        DETMOVML.buffer().clear();
        DET.CONTROL = "DOC1";
        DET.FECHORA = "L1";
        if (DETMOVML.file().get(DET.KEYDET01) == 0) {
            ASSERT_EQ(DETMOVML.file().erase(), 0);
        }
    }
}

}  // namespace
}  // namespace clinora::core
