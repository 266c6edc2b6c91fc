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

// One key in one field of the options or of the scheduler's amount form.
struct ScheduleKeyRow {
    const char* at;
    int key;
    const char* focus;            // the field with the focus after it
    const char* opens = nullptr;  // a window it opens, closed again
};

TEST_F(ScheduleKeys, EveryKeyOfTheSchedulerGoesWhereItsRowSays) {
    const ScheduleKeyRow rows[] = {
        {"?LOC:DESDE", key::F2, "?LOC:DESDE", "SelecProveedores"},
        {"?LOC:HASTA", key::F2, "?LOC:HASTA", "SelecProveedores"},
        {"?CPV:MONTOABONO", key::ESC, "?LIST"},  // the form closes, back on the list
    };
    for (const ScheduleKeyRow& r : rows) {
        SCOPED_TRACE(std::string(r.at) + " " + ui::keyName(r.key));
        const bool options = std::string(r.at) != "?CPV:MONTOABONO";
        ScriptDriver d;
        d.expectWindow("Pedir_Datos");
        if (options) d.accept("?LOC:REINICIAR").accept("?LOC:TODOSLOSPROV");  // the range opens
        if (!options) d.accept("?OKBUTTON").expectWindow("Programador_de_Pagos").choose("?LIST", 1).accept("?CHANGE:2");
        d.expectWindow(options ? "Pedir_Datos" : "ProgramadorCxp_Frm").focus(r.at).press(r.key);
        if (r.opens) d.expectWindow(r.opens).close().expectWindow("Pedir_Datos");
        d.inspect([&r](const Screen& s) { EXPECT_EQ(s.focusName(), r.focus); });
        d.close();  // the options (the scheduler then does not open), or the scheduler
        Programador_de_Pagos();
        EXPECT_TRUE(d.ok()) << d.account();
    }
}

}  // namespace
}  // namespace clinora::payables::testing
