// The cost-centre, payee and account lists and forms, and the bank and
// instrument pickers: what they list, what they write, what they refuse.
#include "core/dictionary/files/bancos.hpp"
#include "core/dictionary/files/beneficiarios.hpp"
#include "core/dictionary/files/centroscostos.hpp"
#include "core/dictionary/files/cuentas.hpp"
#include "core/dictionary/files/tipostar.hpp"
#include "core/forms/banks/bank_list.hpp"
#include "core/forms/banks/banks.hpp"
#include "core/tests/banks_forms_fixture.hpp"
#include "platform/ui/keys.hpp"

namespace clinora::core {
namespace {

using namespace testing;
namespace key = ui::key;

// Adds nothing to BankStation but a name for the cost-centre tests. The TearDown it inherits
// empties the GLO search texts and folders, so a pattern left by one test does not narrow the list
// of the next.
class BankLists : public BankStation {};

// The name is the unique key here. One ADMINISTRACION is stored beforehand, so the form's first OK
// meets the duplicate box, and the second expectWindow proves that the form is still there to take
// another name.
TEST_F(BankLists, ACostCentreNamedTwiceIsRefusedAndTheFormStaysOpen) {
    store(CENTROSCOSTOS, [] { CEN.CENTROCOSTO = "ADMINISTRACION"; });
    ScriptDriver d;
    d.accept("?Insert")
        .expectWindow("CentrosCosto_FRM")
        .type("?CEN:CENTROCOSTO", "ADMINISTRACION")
        .accept("?OK")
        .answer(rt::BUTTON_OK)  // the duplicate key
        .expectWindow("CentrosCosto_FRM")
        .type("?CEN:CENTROCOSTO", "VENTAS")
        .accept("?OK")
        .expectWindow("CentrosCosto_Brw")
        .inspect([](const Screen& s) {
            // The list was opened with request 0, for browsing, so it offers no Select button.
            EXPECT_FALSE(s.shown("?Select"));
            // Exactly two rows: the refused OK wrote nothing, and the same form then wrote VENTAS.
            EXPECT_EQ(column(s), (std::vector<std::string>{"ADMINISTRACION", "VENTAS"}));
        })
        .accept("?Close");
    // The steps above are only queued; they play while this call has the window open. Closing a
    // list opened with request 0 counts as completed, whereas closing one opened to pick a record
    // counts as cancelled.
    EXPECT_EQ(runWith(0, CentrosCosto_Brw), ui::RequestCompleted);
    ASSERT_TRUE(d.ok()) << d.account();
    // An ASSERT, because the next line indexes the first message and an empty list has none.
    ASSERT_FALSE(d.messages().empty());
    EXPECT_EQ(d.messages()[0].text, "Este registro ya existe. Clave: C.Costo");
}

TEST_F(BankLists, APickedCostCentreIsLeftInItsBuffer) {
    for (const char* n : {"A", "B"}) store(CENTROSCOSTOS, [n] { CEN.CENTROCOSTO = n; });
    ScriptDriver d;
    // Rows are counted from 1, so row 2 is "B".
    d.choose("?Browse:1", 2).accept("?Select");
    EXPECT_EQ(runWith(ui::SelectRecord, CentrosCosto_Brw), ui::RequestCompleted);
    ASSERT_TRUE(d.ok()) << d.account();
    // The picker returns only a request result; the chosen record itself reaches the caller
    // through the file's buffer.
    EXPECT_EQ(CEN.CENTROCOSTO.get(), "B");
    ScriptDriver leave;
    leave.accept("?Close");
    EXPECT_EQ(runWith(ui::SelectRecord, CentrosCosto_Brw), ui::RequestCancelled);
}

// A plain TEST: the pattern depends only on the text and the rule, so no station or stored file is
// needed.
TEST(BankListPatterns, TypedNamesBecomePatterns) {
    // Both rules trim the text, turn an empty one into "*" and add a closing star when the text
    // holds none, so "  banc  " becomes "banc*". They part on a leading star: Prefix leaves
    // "*banc" as typed, which matches names ending in it, while Contains closes it to "*banc*". A
    // star typed at the end is kept as it is, and Contains puts none in front of it.
    struct Case {
        const char* typed;
        banks::PatternRule rule;
        const char* pattern;
    } cases[] = {
        {"  banc  ", banks::PatternRule::Prefix, "banc*"},
        {"*banc", banks::PatternRule::Prefix, "*banc"},
        {"", banks::PatternRule::Prefix, "*"},
        {"*banc", banks::PatternRule::Contains, "*banc*"},
        {"banc*", banks::PatternRule::Contains, "banc*"},
        {"*", banks::PatternRule::Contains, "*"},
        {"   ", banks::PatternRule::Contains, "*"},
    };
    // The typed text is added to the failure message, since all the cases share this one line.
    for (const Case& c : cases) EXPECT_EQ(banks::namePattern(c.typed, c.rule), c.pattern) << c.typed;
}

// Three payees whose names tell the matches apart: two begin with "ban" in different letter case
// but differ at the fourth letter, and the third has "Banca" only at its end.
class Payees : public BankStation {
protected:
    void SetUp() override {
        BankStation::SetUp();
        // Spelling out the first std::pair lets the braced list take its element type from it. The
        // lambda copies n and c by name because C++17 does not let a structured binding be
        // captured directly.
        for (auto [n, c] : {std::pair{"Banco Caribe", "J-1"}, {"banquero Luis", "V-2"}, {"Casa Banca", "V-3"}})
            store(BENEFICIARIOS, [n = n, c = c] {
                BEN.NOMBRE = n;
                BEN.CODBEN = c;
            });
    }
    // Opens the pick list as a calling window would, with the pattern in GLO.CAMPOINFO, and
    // answers the names it shows. The list is closed without a choice, so the request result is
    // not looked at. `shown` may be captured by reference because the script has played by the
    // time runWith returns.
    std::vector<std::string> picked(const std::string& pattern) {
        GLO.SELINFO = "N";
        GLO.CAMPOINFO = pattern;
        std::vector<std::string> shown;
        ScriptDriver d;
        d.inspect([&](const Screen& s) { shown = column(s); }).accept("?Close");
        runWith(ui::SelectRecord, SelecBeneficiario);
        EXPECT_TRUE(d.ok()) << d.account();
        return shown;
    }
};

TEST_F(Payees, ThePickListTakesTheCallersNamePattern) {
    // "banquero Luis" fails at its fourth letter, and "Casa Banca" does not begin with the text.
    EXPECT_EQ(picked("banc"), (std::vector<std::string>{"Banco Caribe"}));
    // Capitals find both spellings, so letter case does not count in the match.
    EXPECT_EQ(picked("BAN"), (std::vector<std::string>{"Banco Caribe", "banquero Luis"}));
    // With the star in front the text has to end the name.
    EXPECT_EQ(picked("*banca"), (std::vector<std::string>{"Casa Banca"}));
    // An empty pattern lists everybody. "banquero" stands before "Casa", which an order by
    // character code would put the other way round, capitals first.
    EXPECT_EQ(picked(""), (std::vector<std::string>{"Banco Caribe", "banquero Luis", "Casa Banca"}));
}

// "Nuevo" matches no stored payee, so the list opens empty. The added name begins with that
// pattern, which is why it shows up in the list and can be selected.
TEST_F(Payees, APayeeAddedInThePickListHasNoCodeAndCanBeChosen) {
    GLO.SELINFO = "N";
    GLO.CAMPOINFO = "Nuevo";
    ScriptDriver d;
    d.inspect([](const Screen& s) { EXPECT_TRUE(column(s).empty()); })
        .accept("?Insert")
        .type("?EIP:BEN:NOMBRE", "Nuevo Proveedor")
        .press(key::ENTER)
        .inspect([](const Screen& s) { EXPECT_EQ(column(s), (std::vector<std::string>{"Nuevo Proveedor"})); })
        .accept("?Select");
    EXPECT_EQ(runWith(ui::SelectRecord, SelecBeneficiario), ui::RequestCompleted);
    ASSERT_TRUE(d.ok()) << d.account();
    EXPECT_EQ(BEN.NOMBRE.get(), "Nuevo Proveedor");
    // The payees stored by SetUp all have codes; the empty one shows that the new record took over
    // none of them.
    EXPECT_EQ(BEN.CODBEN.get(), "");
}

TEST_F(Payees, EachTabSearchesItsOwnOrder) {
    BEN.NOMBRE = "casa";  // left by the caller
    // `selected` counts from 1 and the vector from 0. With no row selected the index wraps to a
    // huge number, and at() throws instead of reading outside the vector.
    auto highlighted = [](const Screen& s) { return column(s).at(std::size_t(s.control("?Browse:1").selected - 1)); };
    ScriptDriver d;
    // The name field opens with what the buffer held. A partial text then moves the highlight
    // without narrowing the list: "banq" lands on "banquero Luis". The second tab does the same by
    // code, and "v-3" in small letters finds "V-3".
    d.inspect([](const Screen& s) { EXPECT_EQ(s.value("?BEN:NOMBRE"), "casa"); })
        .type("?BEN:NOMBRE", "banq")
        .press(key::TAB)
        .inspect([&](const Screen& s) { EXPECT_EQ(highlighted(s), "banquero Luis"); })
        .chooseTab("?Tab:2")
        .type("?BEN:CODBEN", "v-3")
        .press(key::TAB)
        .inspect([&](const Screen& s) { EXPECT_EQ(highlighted(s), "Casa Banca"); })
        .accept("?Select");
    EXPECT_EQ(runWith(ui::SelectRecord, Beneficiarios_Brw), ui::RequestCompleted);
    ASSERT_TRUE(d.ok()) << d.account();
    // Select took the row highlighted by the code search, not the one found earlier by name.
    EXPECT_EQ(BEN.CODBEN.get(), "V-3");
}

// The payee form's keys: the list's aliases are cleared as it opens, so
// Enter moves on by the shared rule; Ctrl+H recalls the name and the code of
// the last payee saved.
TEST_F(Payees, EveryFormKeyIsWalked) {
    ScriptDriver d;
    // The first insert has to be saved, since Ctrl+H in the second form recalls the values of that
    // saved payee.
    d.accept("?Insert")
        .expectWindow("Beneficiarios_Update")
        .type("?BEN:NOMBRE", "Nuevo")
        .press(key::ENTER)
        .inspect([](const Screen& s) { EXPECT_EQ(s.focusName(), "?BEN:CODBEN"); })
        .type("?BEN:CODBEN", "N-1")
        .accept("?OK")
        .expectWindow("Beneficiarios_Brw")
        .accept("?Insert")
        .expectWindow("Beneficiarios_Update");
    // field and value are copied into the lambda: it runs inside runWith, after this loop and its
    // variables are gone.
    for (const auto& [field, value] : {std::pair{"?BEN:NOMBRE", "Nuevo"}, {"?BEN:CODBEN", "N-1"}})
        d.focus(field).press(key::CTRL_H).inspect([field = field, value = value](const Screen& s) {
            EXPECT_EQ(s.value(field), value);
        });
    // The recalled values count as a change, so Cancel asks before it drops the form.
    d.accept("?Cancel").answer(rt::BUTTON_YES).expectWindow("Beneficiarios_Brw").accept("?Close");
    runWith(0, Beneficiarios_Brw);
    ASSERT_TRUE(d.ok()) << d.account();
}

TEST_F(Payees, AChangeEditsTheCodeOnlyAndCancelOrEscAsksOnlyAfterAChange) {
    ScriptDriver d;
    // Row 1 is "Banco Caribe", first in name order, which is the record read back at the end. Both
    // refusals to leave keep the typed code in the form, so the OK that follows still has "J-99"
    // to save.
    d.choose("?Browse:1", 1)
        .accept("?Change")
        .expectWindow("Beneficiarios_Update")
        .inspect([](const Screen& s) { EXPECT_FALSE(s.control("?BEN:NOMBRE").enabled); })
        .accept("?Cancel")  // unchanged: nothing asked
        .expectWindow("Beneficiarios_Brw")
        .accept("?Change")
        .type("?BEN:CODBEN", "J-99")
        .accept("?Cancel")
        .answer(rt::BUTTON_NO)  // stays
        .press(key::ESC)
        .answer(rt::BUTTON_NO)  // Esc asks the same
        .expectWindow("Beneficiarios_Update")
        .accept("?OK")
        .expectWindow("Beneficiarios_Brw")
        .accept("?Close");
    runWith(0, Beneficiarios_Brw);
    ASSERT_TRUE(d.ok()) << d.account();
    // This is the vector of two equal texts. The Cancel of the unchanged form would have made a
    // third box had it asked.
    EXPECT_EQ(boxTexts(d), (std::vector<std::string>(2, "¿Seguro que desea cancelar?")));
    // The fetch by KEYBEN01 looks for the name standing in the buffer, so it is set first. Reading
    // the file again proves that the code was stored and not merely left in the buffer.
    BEN.NOMBRE = "Banco Caribe";
    ASSERT_EQ(BENEFICIARIOS.access().Open(), data::Level::Benign);
    ASSERT_EQ(BENEFICIARIOS.access().TryFetch(BEN.KEYBEN01), data::Level::Benign);
    EXPECT_EQ(BEN.CODBEN.get(), "J-99");
    BENEFICIARIOS.access().Close();
}

// A small chart of accounts, with helpers that set the accounting folders, read one stored account
// and run a name search.
class Accounts : public BankStation {
protected:
    void SetUp() override {
        BankStation::SetUp();
        // folders() reads and rewrites the parameter record whose CONTROL is 1, so the parameters
        // are stored before any test body runs.
        ASSERT_EQ(seedParameters(), 0);
        // CC is 2 on purpose: it is set without being 1, which the icon test needs to tell "one"
        // from "not zero".
        storeAccount("1.1.01", "Banco Central", 2, 1);
        storeAccount("1.1.02", "Caja Banco");
        storeAccount("5.1.01", "Gastos bancarios");
    }
    // Sets both accounting folders, or with empty texts unlinks the station. The record is read
    // before it is written, so its other parameters keep their values.
    void folders(const std::string& prog, const std::string& data) {
        data::RecordFile& f = PARAMEML.file();
        ASSERT_EQ(f.openOrCreate(), 0);
        PAR.CONTROL = 1;
        ASSERT_EQ(f.get(PAR.KEYPAR01), 0);
        PAR.RUTACONTAB = prog;
        PAR.RUTADATOSCONTAB = data;
        ASSERT_EQ(f.put(), 0);
        f.close();
    }
    // Answers the stored MOV of an account, or 99 when there is no such account, a value apart
    // from the 0 and 1 the tests expect. It checks with EXPECT because a function that returns a
    // value cannot use ASSERT.
    Byte storedMov(const std::string& account) {
        data::RecordFile& f = CUENTAS.file();
        EXPECT_EQ(f.openOrCreate(), 0);
        CUE.CUENTACON = account;
        Byte mov = f.get(CUE.KEYCUE01) == 0 ? CUE.MOV.get() : Byte(99);
        f.close();
        return mov;
    }
    // Runs one name search in either account list and answers the names left showing. The name is
    // column 3, counting from 0, in both lists. The search field must be hidden again once Enter
    // has run the search.
    std::vector<std::string> searched(int (*list)(), const std::string& text) {
        std::vector<std::string> names;
        ScriptDriver d;
        d.accept("?Buscar")
            .type("?GLO:CAMPOINFO", text)
            .press(key::ENTER)
            .inspect([&](const Screen& s) {
                names = column(s, 3);
                EXPECT_FALSE(s.shown("?GLO:CAMPOINFO"));
            })
            .accept("?Close");
        runWith(ui::SelectRecord, list);
        EXPECT_TRUE(d.ok()) << d.account();
        return names;
    }
};

// Cuentas_Brw follows the Prefix rule, so "*banco" finds only the name ending in it. SelectCuentas
// follows Contains: "*banc" becomes "*banc*" and also reaches "Gastos bancarios".
TEST_F(Accounts, ANameSearchFindsByPrefixOrByContentAsEachListDoes) {
    EXPECT_EQ(searched(Cuentas_Brw, "banc"), (std::vector<std::string>{"Banco Central"}));
    EXPECT_EQ(searched(Cuentas_Brw, "*banco"), (std::vector<std::string>{"Caja Banco"}));
    EXPECT_EQ(searched(SelectCuentas, "*banc"),
              (std::vector<std::string>{"Banco Central", "Caja Banco", "Gastos bancarios"}));
    EXPECT_EQ(searched(Cuentas_Brw, ""), (std::vector<std::string>{"Banco Central", "Caja Banco", "Gastos bancarios"}));
}

// The flag columns show a mark, not the icon's number (a "1" stood where
// the icon should).
TEST_F(Accounts, TheFlagColumnsShowTheYesIconOnlyForOne) {
    const std::string yes = "~..\\Imagenes\\MarkYes.ico", no = "~..\\Imagenes\\MarkNo.ico";
    ScriptDriver d;
    d.inspect([&](const Screen& s) {
         // Both flag columns keep their text empty; the mark is carried by the cell's icon alone.
         EXPECT_EQ(column(s, 1), (std::vector<std::string>{"", "", ""}));
         EXPECT_EQ(column(s, 2), (std::vector<std::string>{"", "", ""}));
         std::vector<std::string> cc, t;
         // A row with too few icons yields an empty text, which fails the comparison below instead
         // of reading past the end.
         for (const ui::RowStyle& r : s.control("?Browse:1").rowStyles) {
             cc.push_back(r.cellIcons.size() > 1 ? r.cellIcons[1] : "");
             t.push_back(r.cellIcons.size() > 2 ? r.cellIcons[2] : "");
         }
         EXPECT_EQ(cc, (std::vector<std::string>{no, no, no}));  // CC 2, 0, 0
         EXPECT_EQ(t, (std::vector<std::string>{yes, no, no}));
     }).accept("?Close");
    runWith(0, Cuentas_Brw);
    ASSERT_TRUE(d.ok()) << d.account();
}

TEST_F(Accounts, NewAccountsAreMarkedAsPostingWhileLinkedAndTheFormStaysOpen) {
    // The folders are set before the list opens. With them the form shows ?BuscarCuenta and stores
    // new accounts with MOV 1.
    folders("/opt/contab", "/datos/contab");
    ScriptDriver d;
    // The existing number is refused on leaving the field, with the focus put back there, while
    // the missing name is refused only at OK. After a good OK the form empties itself for the next
    // account, so one insert adds two, and Cancel on the empty form asks nothing.
    d.accept("?Insert")
        .expectWindow("Cuentas_Frm")
        .inspect([](const Screen& s) { EXPECT_TRUE(s.shown("?BuscarCuenta")); })
        .type("?CUE:CUENTACON", "1.1.01")
        .press(key::TAB)
        .answer(rt::BUTTON_OK)  // exists
        .inspect([](const Screen& s) { EXPECT_EQ(s.focusName(), "?CUE:CUENTACON"); })
        .type("?CUE:CUENTACON", "2.1.01")
        .type("?CUE:NOMBRE", "")
        .accept("?OK")
        .answer(rt::BUTTON_OK)  // no name
        .type("?CUE:NOMBRE", "Proveedores")
        .accept("?OK")
        .expectWindow("Cuentas_Frm")
        .inspect([](const Screen& s) { EXPECT_EQ(s.value("?CUE:CUENTACON"), ""); })
        .type("?CUE:CUENTACON", "2.1.02")
        .type("?CUE:NOMBRE", "Acreedores")
        .accept("?OK")
        .accept("?Cancel")
        .expectWindow("Cuentas_Brw")
        .accept("?Close");
    runWith(0, Cuentas_Brw);
    ASSERT_TRUE(d.ok()) << d.account();
    EXPECT_EQ(boxTexts(d), (std::vector<std::string>{"La cuenta indicada ya existe en el archivo.",
                                                     "No se ha indicado la descripción de la cuenta"}));
    EXPECT_EQ(d.messages().at(0).title, "Mensaje de Error");
    EXPECT_EQ(storedMov("2.1.01"), 1);
    EXPECT_EQ(storedMov("2.1.02"), 1);

    // With the link gone, saving a change to an account resets its MOV from 1 to 0.
    folders("", "");
    ScriptDriver again;
    // The list is in account order: 1.1.01, 1.1.02, 2.1.01, 2.1.02, 5.1.01. Row 3 is therefore the
    // 2.1.01 added above.
    again.choose("?Browse:1", 3)
        .accept("?Change")
        .inspect([](const Screen& s) { EXPECT_FALSE(s.shown("?BuscarCuenta")); })
        .type("?CUE:NOMBRE", "Proveedores nacionales")
        .accept("?OK")
        .accept("?Close");
    runWith(0, Cuentas_Brw);
    ASSERT_TRUE(again.ok()) << again.account();
    EXPECT_EQ(storedMov("2.1.01"), 0);
}

TEST_F(Accounts, TheAddOnlyFormRefusesChangesAndDeletes) {
    ScriptDriver d;
    // Each button is answered by one box and the list goes on; only Insert opens this list's form.
    d.accept("?Change").answer(rt::BUTTON_OK).accept("?Delete").answer(rt::BUTTON_OK).accept("?Close");
    runWith(0, SelectCuentas);
    ASSERT_TRUE(d.ok()) << d.account();
    EXPECT_EQ(boxTexts(d), (std::vector<std::string>{"Esta forma no puede ser utilizada para actualizar el registro",
                                                     "Esta forma no puede ser utilizada para eliminar el registro"}));
    // 0 means that the account is still there with its MOV untouched; after a delete the helper
    // would answer 99.
    EXPECT_EQ(storedMov("1.1.01"), 0);
}

// The keys of the shared bank windows, row by row: where each key takes the
// focus in the account form, which keys close a list, the account list's
// name search, and Esc in the cost centre's name.
TEST_F(Accounts, EveryKeyRowIsWalked) {
    // Gives the cost-centre and payee lists a row each; the accounts come from SetUp.
    store(CENTROSCOSTOS, [] { CEN.CENTROCOSTO = "VENTAS"; });
    store(BENEFICIARIOS, [] { BEN.NOMBRE = "Luis"; });
    using List = int (*)();
    struct Row {
        List list;
        const char* form;  // the form "?Insert" opens, or none: the key is the list's
        const char* field;
        int key;
        const char* to;  // the focus; "" closes what has the key
    };
    // In the account form Esc and Up leave from the first field but step back from the name, and
    // Down runs from the account through the name and OK to Cancel, then back to OK.
    const Row rows[] = {
        {Cuentas_Brw, nullptr, "?Browse:1", key::ESC, ""},
        {Cuentas_Brw, nullptr, "?Browse:1", key::SHIFT_TAB, ""},
        {Cuentas_Brw, nullptr, "?Browse:1", key::F2, "?GLO:CAMPOINFO"},
        {Cuentas_Brw, "Cuentas_Frm", "?CUE:CUENTACON", key::ESC, ""},
        {Cuentas_Brw, "Cuentas_Frm", "?CUE:CUENTACON", key::UP, ""},
        {Cuentas_Brw, "Cuentas_Frm", "?CUE:CUENTACON", key::DOWN, "?CUE:NOMBRE"},
        {Cuentas_Brw, "Cuentas_Frm", "?CUE:CUENTACON", key::F2, "?CUE:CUENTACON"},
        {Cuentas_Brw, "Cuentas_Frm", "?CUE:NOMBRE", key::ESC, "?CUE:CUENTACON"},
        {Cuentas_Brw, "Cuentas_Frm", "?CUE:NOMBRE", key::UP, "?CUE:CUENTACON"},
        {Cuentas_Brw, "Cuentas_Frm", "?CUE:NOMBRE", key::DOWN, "?OK"},
        {Cuentas_Brw, "Cuentas_Frm", "?OK", key::UP, "?CUE:NOMBRE"},
        {Cuentas_Brw, "Cuentas_Frm", "?OK", key::DOWN, "?Cancel"},
        {Cuentas_Brw, "Cuentas_Frm", "?Cancel", key::ESC, "?CUE:NOMBRE"},
        {Cuentas_Brw, "Cuentas_Frm", "?Cancel", key::DOWN, "?OK"},
        {SelectCuentas, "CuentasSelect_Frm", "?CUE:NOMBRE", key::ESC, "?CUE:CUENTACON"},
        {CentrosCosto_Brw, "CentrosCosto_FRM", "?CEN:CENTROCOSTO", key::ESC, ""},
        {CentrosCosto_Brw, "CentrosCosto_FRM", "?CEN:CENTROCOSTO", key::ENTER, "?OK"},
        {Beneficiarios_Brw, nullptr, "?Browse:1", key::ESC, ""},
        {Beneficiarios_Brw, nullptr, "?Browse:1", key::SHIFT_TAB, ""},
        {SelecBeneficiario, nullptr, "?Browse:1", key::ESC, ""},
        {SelecBeneficiario, nullptr, "?Browse:1", key::SHIFT_TAB, ""},
    };
    for (const Row& r : rows) {
        // Names the row in any failure, since all rows run through the same lines.
        SCOPED_TRACE(std::string(r.form ? r.form : "list") + ": " + r.field + " " + ui::keyName(r.key));
        // A std::string, so that the tests below compare the text and not a pointer. The script
        // holds a reference to it, which is good until runWith ends in this same pass.
        const std::string to = r.to;
        ScriptDriver d;
        if (r.form) d.accept("?Insert").expectWindow(r.form);
        // The fields before the one with the key filled, as their checks want.
        const bool typed = r.form && !to.empty() && std::string(r.form) != "CentrosCosto_FRM";
        // 9.9.99 is not in the chart, so the duplicate check lets it pass. Rows whose key closes
        // the form are left untyped, so that no question about cancelling comes up.
        if (typed) d.type("?CUE:CUENTACON", "9.9.99").type("?CUE:NOMBRE", "Nueva");
        d.focus(r.field).press(r.key);
        if (!to.empty()) {
            d.inspect([&](const Screen& s) { EXPECT_EQ(s.focusName(), to); });
            // F2 opened the search field over the list; Esc puts it away before the list is
            // closed.
            if (to == "?GLO:CAMPOINFO") d.press(key::ESC);
            if (r.form) d.accept("?Cancel");
            // Only a filled form asks. The cost-centre row for Enter reaches ?OK with nothing
            // typed, so its Cancel goes through without a box.
            if (typed) d.answer(rt::BUTTON_YES);  // "¿Seguro que desea cancelar?"
        }
        // When the key itself closed the list there is no window left to close. In every other row
        // the script ends back at the list.
        if (r.form || !to.empty()) d.accept("?Close");
        runWith(0, r.list);
        EXPECT_TRUE(d.ok()) << d.account();
    }
    EXPECT_EQ(storedMov(""), 99);  // a form left with a key adds nothing
}

// Banks that differ in BANCOINTERNO and one card type for each FUNCION from 0 to 5, so that the
// rows missing from a picker show what it filters on.
class Pickers : public BankStation {
protected:
    void SetUp() override {
        BankStation::SetUp();
        for (auto [code, interno] : {std::pair{"B01", 0}, {"B02", 1}, {"B03", 0}})
            store(BANCOS, [code = code, interno = interno] {
                BAN.CODIGO = code;
                BAN.NOMBRE = std::string("Banco ") + code;
                BAN.BANCOINTERNO = interno;
            });
        for (int f = 0; f <= 5; ++f)
            store(TIPOSTAR, [f] {
                TAR.CODTAR = "T" + std::to_string(f);
                TAR.FUNCION = f;
            });
    }
};

TEST_F(Pickers, OwnBanksAndCardsOnly) {
    ScriptDriver d;
    d.inspect([](const Screen& s) {
         // The picker keeps the banks whose BANCOINTERNO is 0 and labels them "Uso Interno"; B02,
         // stored with 1, is left out. The second tab must apply the same filter.
         EXPECT_EQ(column(s), (std::vector<std::string>{"B01", "B03"}));
         EXPECT_EQ(column(s, 3), (std::vector<std::string>{"Uso Interno", "Uso Interno"}));
     })
        .chooseTab("?Tab:2")
        .inspect([](const Screen& s) {
            EXPECT_EQ(column(s), (std::vector<std::string>{"B01", "B03"}));
        })
        .accept("?Close");
    EXPECT_EQ(runWith(ui::SelectRecord, SeleccBancoInterno), ui::RequestCancelled);
    ASSERT_TRUE(d.ok()) << d.account();

    ScriptDriver cards;
    cards.inspect([](const Screen& s) {
             // Of the six card types only those with FUNCION 0 and 3 are offered, which makes row
             // 2 of the list T3.
             EXPECT_EQ(column(s), (std::vector<std::string>{"T0", "T3"}));
         })
        .choose("?Browse:1", 2)
        .accept("?Select");
    EXPECT_EQ(runWith(ui::SelectRecord, SeleccTarjeta), ui::RequestCompleted);
    ASSERT_TRUE(cards.ok()) << cards.account();
    EXPECT_EQ(TAR.CODTAR.get(), "T3");
    EXPECT_EQ(TAR.FUNCION, 3);
}

TEST_F(Pickers, EachInstrumentPicksIntoItsOwnBuffer) {
    // Marks the two buffers that the first instrument's picker must not touch. A picker that wrote
    // through the wrong one would replace "MIO" or "OTRO".
    BAN.CODIGO = "MIO";
    ABAN2.CODIGO = "OTRO";
    ScriptDriver d;
    d.choose("?Browse:1", 2).accept("?Select");
    EXPECT_EQ(runWith(ui::SelectRecord, SeleccBancoInstru1), ui::RequestCompleted);
    ASSERT_TRUE(d.ok()) << d.account();
    // Row 2 is B02, so this picker also lists the bank that SeleccBancoInterno leaves out; with
    // that filter row 2 would be B03.
    EXPECT_EQ(ABAN1.CODIGO.get(), "B02");
    EXPECT_EQ(BAN.CODIGO.get(), "MIO");
    EXPECT_EQ(ABAN2.CODIGO.get(), "OTRO");

    ScriptDriver browse;
    browse.inspect([](const Screen& s) { EXPECT_FALSE(s.shown("?Select")); }).accept("?Close");
    // Opened with request 0 the instrument picker is a plain list: it has no Select button, and
    // closing it counts as completed.
    EXPECT_EQ(runWith(0, SeleccInstrumento2), ui::RequestCompleted);
    ASSERT_TRUE(browse.ok()) << browse.account();
}

}  // namespace
}  // namespace clinora::core
