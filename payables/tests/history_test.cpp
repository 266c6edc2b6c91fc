// Ctrl+' in the payables' forms: in the next record each field a form keeps
// a history of takes back what it held in the record the form stored last;
// any other field keeps what it shows.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/dictionary/files/conceptosret.hpp"
#include "core/dictionary/files/tipostar.hpp"
#include "payables/payables.hpp"
#include "payables/tests/payables_fixture.hpp"
#include "platform/rt/date.hpp"
#include "platform/rt/picture.hpp"
#include "platform/ui/keys.hpp"

namespace clinora::payables::testing {
namespace {

namespace key = ui::key;

// A supplier whose income tax is withheld at 2 %, a withholding concept, a
// card type, two invoices to pay and the scheduler's rows of both.
class FormHistory : public PayablesStation {
protected:
    void SetUp() override {
        PayablesStation::SetUp();
        writeSuite("IVAA=16\n");
        GLO.RUTAPROG = program;
        DCT.CONESPECIAL = 0;
        store(CONCEPTOSRET, [] {
            RET.CODRET = "H01";
            RET.NOMBRE = "Honorarios";
        });
        store(TIPOSTAR, [] {
            TAR.CODTAR = "T1";
            TAR.NOMBRE = "Tarjeta uno";
        });
        data::RecordFile& f = PROCLIML.file();
        ASSERT_EQ(f.openOrCreate(), 0);
        PRO.TIPREG = 0;
        PRO.CODIGO = "P001";
        ASSERT_EQ(f.get(PRO.KEYPRO01), 0);
        PRO.PORRET = rt::Value(amount("2"));
        PRO.PORRETIMP = rt::Value(amount("0"));
        ASSERT_EQ(f.put(), 0);
        f.close();
        for (const char* number : {"W1", "W2"}) invoices.push_back(storeDocument("FAC", number, "1160", "1160"));
        scheduleRows();
    }
    void TearDown() override {
        GLO.RUTAPROG = "";
        PayablesStation::TearDown();
    }
    // The older window on the `n`th invoice alone, as the payables window leaves it.
    void payOlder(std::size_t n) {
        ASSERT_EQ(markDocument(invoices[n], amount("1160")), 0);
        GLO.TOTALPAGO = amount("1160");
        GLO.MOVIMIENTO = 0;
        PGLO.NOTAESPECIAL = 0;
        PGLO.CONTARPAG = 1;
        PGLO.CONTARNC = 0;
        PGLO.BASEIMPONIBLE = amount("1000");
        PGLO.GRABO = 0;
        X_totalpagoCxPANTERIOR();
    }
    std::vector<std::string> invoices;
};

using Steps = std::function<void(ui::testing::ScriptDriver&)>;

// The field, and what it holds after the key: what it held in the record
// stored before, or (null) what it showed already; reached after `before`.
struct Recalled {
    const char* field;
    const char* stored;
    Steps before = nullptr;
};

TEST_F(FormHistory, EachFormBringsBackTheFieldsOfTheRecordItStoredLast) {
    std::vector<Bill> bills = splitBills(Decimal(1200), 4, rt::date(3, 10, 2026), 30);
    const std::string due = rt::formatDate(rt::date(4, 20, 2026), "@d06b");
    const auto none = [](ScriptDriver&) {};
    // Cash 0 and the card: its group shows.
    const Steps card = [](ScriptDriver& d) {
        d.type("?LOC:MONTOEFE", "0")
            .press(key::TAB)
            .type("?LOC:MONTOTAR", "1140")
            .press(key::TAB)
            .type("?LOC:CODTAR", "T1")
            .press(key::TAB);
    };
    const struct {
        const char* window;
        std::function<void(int)> run;                   // the first (0) or the next (1) opening
        std::function<void(ScriptDriver&, int)> opens;  // from the call to the form
        Steps stores;                                   // the first record, stored
        Steps reaches;                                  // the next record, up to its fields
        std::vector<Recalled> fields;
        Steps ends;  // after the form, to the end of the call
    } rows[] = {
        {"X_totalpagoCxPANTERIOR",
         [this](int n) { payOlder(std::size_t(n)); },
         [](ScriptDriver&, int) {},
         [&card](ScriptDriver& d) {
             d.type("?LOC:MONTODES", "%2").press(key::TAB).type("?CPD:CODRET", "H01").press(key::TAB);
             card(d);
             d.type("?CPD:NUMTAR", "4111")
                 .press(key::TAB)
                 .type("?LOC:DESCRIP", "Pago marzo")
                 .accept("?ACEPTAR")
                 .answer(rt::BUTTON_NO);  // the income-tax receipt
         },
         none,
         {{"?CPD:CODRET", "H01"}, {"?CPD:NUMTAR", "4111", card}, {"?LOC:DESCRIP", nullptr}},
         none},
        {"ProgramadorCxp_Frm",
         [](int) { Programador_de_Pagos(); },
         [](ScriptDriver& d, int n) {
             d.expectWindow("Pedir_Datos")
                 .accept("?OKBUTTON")
                 .expectWindow("Programador_de_Pagos")
                 .choose("?LIST", n + 1)
                 .accept("?CHANGE:2");
         },
         [](ScriptDriver& d) { d.type("?CPV:MONTOABONO", "120").accept("?OK"); },
         none,
         {{"?CPV:MONTOABONO", "120.00"}},
         [](ScriptDriver& d) { d.expectWindow("Programador_de_Pagos").close(); }},
        {"UpdateGiros",
         [&bills](int n) { UpdateGiros(bills, std::size_t(n), rt::date(3, 10, 2026)); },
         [](ScriptDriver&, int) {},
         [&due](ScriptDriver& d) {
             d.type("?GIR:FECVENC", due).press(key::TAB).type("?GIR:MONTOBRU", "150").press(key::TAB);
         },
         none,
         {{"?GIR:FECVENC", due.c_str()}, {"?GIR:MONTOBRU", "150.00"}},
         none},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.window);
        ScriptDriver first;
        r.opens(first, 0);
        first.expectWindow(r.window);
        r.stores(first);
        r.ends(first);
        r.run(0);
        ASSERT_TRUE(first.ok()) << first.account();
        ScriptDriver next;
        r.opens(next, 1);
        next.expectWindow(r.window);
        r.reaches(next);
        for (const Recalled& f : r.fields) {
            auto shown = std::make_shared<std::string>();
            if (f.before) f.before(next);
            next.focus(f.field)
                .inspect([&f, shown](const Screen& s) { *shown = s.value(f.field); })
                .press(key::CTRL_QUOTE)
                .inspect([&f, shown](const Screen& s) {
                    EXPECT_EQ(s.value(f.field), f.stored ? std::string(f.stored) : *shown) << f.field;
                });
        }
        next.expectWindow(r.window).close();
        r.ends(next);
        r.run(1);
        EXPECT_TRUE(next.ok()) << next.account();
    }
}

}  // namespace
}  // namespace clinora::payables::testing
