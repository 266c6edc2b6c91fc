// The payment scheduler walked with its keys: F2 in the supplier range of
// its options, Esc in the amount of a row.
#include <gtest/gtest.h>

#include <string>

#include "core/dictionary/files/tempvencidos.hpp"
#include "payables/payables.hpp"
#include "payables/tests/payables_fixture.hpp"
#include "platform/ui/keys.hpp"

namespace clinora::payables::testing {
namespace {

namespace key = ui::key;

class ScheduleKeys : public PayablesStation {
protected:
    void SetUp() override {
        PayablesStation::SetUp();
        ASSERT_EQ(TEMPVENCIDOS.file().openOrCreate(), 0);
        store(TEMPVENCIDOS, [] {
            CPV.CONTROL = "P1";
            CPV.TIPREG = 0;
            CPV.CODIGO = "P001";
            CPV.TIPTRAN = "FAC";
            CPV.NUMREF = "A1";
            CPV.MONTOSAL = rt::Value(amount("300"));
        });
        TEMPVENCIDOS.file().close();
    }
};

// One key in one control of the options, the scheduler's list or its
// amount form, and the control with the focus after it.
struct ScheduleKeyRow {
    const char* window;
    const char* at;
    int key;
    const char* focus;
    const char* opens = nullptr;  // a window it opens, closed again
};

TEST_F(ScheduleKeys, EveryKeyOfTheSchedulerGoesWhereItsRowSays) {
    const char* options = "Pedir_Datos";
    const char* list = "Programador_de_Pagos";
    const char* form = "ProgramadorCxp_Frm";
    const ScheduleKeyRow rows[] = {
        {options, "?LOC:DESDE", key::F2, "?LOC:DESDE", "SelecProveedores"},
        {options, "?LOC:HASTA", key::F2, "?LOC:HASTA", "SelecProveedores"},
        {list, "?LIST", key::ENTER, "?LIST"},          // the list's own handling: nothing opens
        {form, "?CPV:MONTOABONO", key::ESC, "?LIST"},  // the form closes, back on the list
    };
    for (const ScheduleKeyRow& r : rows) {
        SCOPED_TRACE(std::string(r.window) + " " + r.at + " " + ui::keyName(r.key));
        ScriptDriver d;
        d.expectWindow(options);
        if (r.window == options) d.accept("?LOC:REINICIAR").accept("?LOC:TODOSLOSPROV");  // the range opens
        if (r.window != options) d.accept("?OKBUTTON").expectWindow(list).choose("?LIST", 1);
        if (r.window == form) d.accept("?CHANGE:2");
        d.expectWindow(r.window).focus(r.at).press(r.key);
        if (r.opens) d.expectWindow(r.opens).close().expectWindow(r.window);
        d.inspect([&r](const Screen& s) { EXPECT_EQ(s.focusName(), r.focus); });
        d.close();  // the options (the scheduler then does not open), or the scheduler
        Programador_de_Pagos();
        EXPECT_TRUE(d.ok()) << d.account();
    }
}

}  // namespace
}  // namespace clinora::payables::testing
