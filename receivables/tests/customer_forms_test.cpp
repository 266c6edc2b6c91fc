// The account window's new customer: the full and the quick form by the
// user's right, their defaults, refusals and notifications; and the
// salesperson picker's name search.
#include <functional>
#include <string>
#include <vector>

#include "core/dictionary/files/entidadgeo1.hpp"
#include "core/dictionary/files/entidadgeo2.hpp"
#include "core/dictionary/files/entidadgeo3.hpp"
#include "core/dictionary/files/tiposcomercio.hpp"
#include "core/dictionary/files/zonas.hpp"
#include "core/dictionary/medical/serbaremosa.hpp"
#include "core/shared/notify.hpp"
#include "platform/ui/keys.hpp"
#include "platform/ui/picklist.hpp"
#include "platform/ui/testing/key_rows.hpp"
#include "platform/ui/testing/script_driver.hpp"
#include "receivables/tests/account_fixture.hpp"
#include "receivables/windows/windows.hpp"

namespace clinora::receivables::testing {
namespace {

using ui::testing::ScriptDriver;
using ui::testing::Screen;
using Strings = std::vector<std::string>;

// Runs the customer forms, the salesperson picker and the zones list under scripted input, then
// checks what they stored, showed and sent. A test queues its steps on a ScriptDriver before it
// calls the window procedure, which runs through them and returns; after that the driver is asked
// whether the script went through, and the files and buffers are read. The fixture seeds the
// lookup files and the settings that decide which form opens and what it proposes, and records the
// notifications. Settings, record buffers and the window request are globals, so a test sets what
// it depends on before the window runs.
class CustomerForms : public Account {
protected:
    // Opened at file level before any record is stored, and closed again in TearDown after the
    // handles of kHeld. A file that a form looks up while it runs must be open or created by then.
    static constexpr const FileHandle* kMore[] = {&VENDEDORES,  &ZONAS,         &ENTIDADGEO1, &ENTIDADGEO2,
                                                  &ENTIDADGEO3, &TIPOSCOMERCIO, &SERBAREMOSA, &PROALIAS};
    // VENDEDORES and ZONAS are in both lists: kMore opens the file itself, this list takes a
    // further hold through its access object, and TearDown gives the two back in the opposite
    // order.
    static constexpr const FileHandle* kHeld[] = {&PROCLIML, &PARAMEML, &VENDEDORES, &ZONAS};
    void SetUp() override {
        Account::SetUp();
        // A fatal failure here ends SetUp and the test body is not run; the label tells which file
        // could not be opened.
        for (const FileHandle* h : kMore) ASSERT_EQ(h->file().openOrCreate(), 0) << h->decl().label;
        // Held open, so the forms' closing leaves them open for the checks.
        for (const FileHandle* h : kHeld) h->access().Open();
        // The names are chosen for the search test: two begin with "ana" in different case, and
        // "Mariana" has it only inside. Their codes are not in name order, so a list sorted by
        // name (01, 03, 02) differs from one sorted by code.
        for (auto [code, name] : {std::pair{"01", "Ana Torres"}, {"02", "Mariana Ruiz"}, {"03", "ANASTASIO Gil"}})
            store(VENDEDORES, [&] {
                VEN.CODVEN = code;
                VEN.NOMBRE = name;
            });
        // Zone 00 is the one the quick form proposes, and 01 is the one fill() types. The key test
        // also counts on there being exactly two zones.
        for (auto code : {"00", "01"})
            store(ZONAS, [&] {
                ZON.CODZON = code;
                ZON.NOMBRE = std::string("Zona ") + code;
            });
        // A new customer's regions start at the placeholder, which the parties file checks.
        const char* none = " SELECCIONE";
        // The three levels are linked by name: the second repeats the first's name and the third
        // the second's, so the placeholder has to be stored at each level. Its leading blank is
        // part of the value that a new customer is later compared with.
        store(ENTIDADGEO1, [&] { ENG1.NOMBREEGEO1 = none; });
        store(ENTIDADGEO2, [&] {
            ENG2.NOMBREEGEO1 = none;
            ENG2.NOMBREEGEO2 = none;
        });
        store(ENTIDADGEO3, [&] {
            ENG3.NOMBREEGEO2 = none;
            ENG3.NOMBREEGEO3 = none;
        });
        // The same recorder is installed as the client and kept by the fixture, so sent() reads
        // what the forms passed to it. The client it replaces is kept for TearDown to put back.
        recorder_ = std::make_shared<RecordingNotificationClient>();
        previous_ = setNotificationClient(recorder_);
        // Notifications need both this switch and a token; one case blanks the token to show that
        // nothing is then sent.
        DCT.ACTIVARORVEXBEACON = 1;
        DCT.TOKENORVEXBEACON = "T";
        // These are the full rights: credit allowed with 15 days proposed, and the price open to
        // change. Tests that need fewer rights lower them before running the window, and the next
        // SetUp raises them again.
        DCT.ACTCREDITO = 1;
        DCT.VALDIASVENC = 15;
        DCT.ACTPRECIO = 1;
        DCT.CONESPECIAL = 1;
        // Zero makes the account's new customer button open the full form; the quick form's test
        // sets it to 1.
        DCT.CARGACLIRAP = 0;
    }
    void TearDown() override {
        // The client is global, so it goes back before the fixture and its recorder are gone;
        // otherwise later tests would go on sending to this recorder.
        setNotificationClient(previous_);
        DCT.ACTIVARORVEXBEACON = 0;
        for (const FileHandle* h : kHeld) h->access().Close();
        for (const FileHandle* h : kMore) h->file().close();
        Account::TearDown();
    }
    // The notifications sent, as "number: content".
    Strings sent() const {
        Strings out;
        for (const auto& c : recorder_->calls()) out.push_back(std::to_string(c.args.number) + ": " + c.args.content);
        return out;
    }
    // The messages shown, in order, so that comparing the whole list also proves that no other
    // question or warning appeared.
    static Strings texts(const ScriptDriver& d) {
        Strings out;
        for (const auto& m : d.messages()) out.push_back(m.text);
        return out;
    }
    // Reads the customer back by key into the PRO buffer. After true, the PRO fields hold the
    // stored record and not what the form left there, so the checks on them must follow this call.
    // False means that the record was not found or could not be read.
    static bool load(const char* code) {
        PROCLIML.buffer().clear();
        PRO.TIPREG = 1;
        PRO.CODIGO = code;
        return PROCLIML.file().get(PRO.KEYPRO01) == 0;
    }
    // The form's required fields for customer `code`, up to its zone.
    static void fill(ScriptDriver& d, const char* code, const char* name) {
        // Tab leaves the code field so that the form takes the code, which also fills the RIF;
        // that is why the RIF is not typed here. The form is left open with the zone just typed,
        // and the caller adds its own fields and presses a button.
        d.type("?PRO:CODIGO", code)
            .press(ui::key::TAB)
            .type("?PRO:NOMBRE", name)
            .type("?PRO:DIRECC1", "Av. Bolívar")
            .type("?PRO:NUMTEL", "555-0101")
            .type("?PRO:CODZON", "01");
    }

    std::shared_ptr<RecordingNotificationClient> recorder_;
    std::shared_ptr<NotificationClient> previous_;
};

TEST_F(CustomerForms, TheFullFormAddsACustomerThatTheAccountThenShows) {
    ScriptDriver d;
    // The account window sets the form's request itself, so this test sets none. The 15 days are
    // the fixture's VALDIASVENC, and the credit box is enabled because of ACTCREDITO.
    d.accept("?BUTTON38").expectWindow("Clientes_CxC_Frm").inspect([](const Screen& s) {
        EXPECT_EQ(s.value("?PRO:CODVEN"), "01");
        EXPECT_EQ(s.value("?PRO:DIASCRE"), "15");
        EXPECT_TRUE(s.control("?PRO:PERCREDITO").enabled);
        EXPECT_TRUE(s.shown("?PRO:DIRECCALTERNA1"));
    });
    fill(d, "C9", "Clínica Norte");
    d.type("?PRO:REPRESEN", "Luis").type("?PRO:DIRECCALTERNA1", "Calle 2").accept("?OK");
    // After OK the script is back in the account window, which must already show the new
    // customer's name without the code being typed there.
    d.inspect([](const Screen& s) { EXPECT_EQ(s.value("?LOC:NOMBRE"), "Clínica Norte"); }).accept("?CERRAR");
    CuentasPorCobrar();
    ASSERT_TRUE(d.ok()) << d.account();
    ASSERT_TRUE(load("C9"));
    EXPECT_EQ(PRO.RIF.get(), "C9");  // taken from the code
    EXPECT_EQ(PRO.TIPOCLI.get(), "Contribuyente");
    EXPECT_EQ(PRO.NOMBREEGEO1.get(), " SELECCIONE");
    EXPECT_EQ(PRO.DIRECCALTERNA1.get(), "Calle 2");
    EXPECT_EQ(int(PRO.PERCREDITO), 1);
    EXPECT_EQ(GLO.CODIGO.str(), "");  // the window ends without a customer
}

TEST_F(CustomerForms, TheFullFormsTermsAndTheirNotifications) {
    // The limit and global discount are typed as text, and the token and expected credit flag vary
    // beside them. The list of starts also fixes how many notifications are sent, an empty one
    // meaning none.
    struct Case {
        const char* name;
        const char* limit;
        const char* global;
        const char* token;
        int storedCredit;
        Strings starts;  // each notification's number and content start
    };
    // A limit of 0 with credit is announced as credit without a limit check. With 1500.5 and a
    // discount of 5 two notifications go out: number 1 for the credit with its limit and number 6
    // for the discounts.
    const Case cases[] = {
        {"Farmacia Este",
         "0",
         "0",
         "T",
         1,
         {"1: Se ingresó un cliente con el código N1, nombre Farmacia Este, al cual se le permite facturas a "
          "crédito sin validación de límite. Usuario: ANA"}},
        {"Farmacia Este",
         "1500.5",
         "5",
         "T",
         1,
         {"1: Se ingresó un cliente con el código N1, nombre Farmacia Este, al cual se le permite facturas a "
          "crédito hasta un límite de 1500.5. Usuario: ANA",
          "6: Se ingresó un cliente con el código N1, nombre Farmacia Este, al cual le fueron otorgados descuentos. "
          "Descuento pacial por 0%. Descuento global por 5%. Usuario: ANA"}},
        {"?Mostrador", "500", "0", "T", 0, {}},   // a counter customer never has credit
        {"Farmacia Este", "0", "0", " ", 1, {}},  // no token: nothing is sent
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.limit + " " + c.global + " [" + c.token + "]");
        // Without this the notifications of the case before would be counted in this one.
        recorder_->clear();
        DCT.TOKENORVEXBEACON = c.token;
        // The cases share the code N1, so the customer stored by the previous one is erased first;
        // otherwise the form would refuse the code as already in use. In the first case there is
        // none to erase.
        PRO.clear();
        PRO.TIPREG = 1;
        PRO.CODIGO = "N1";
        if (PROCLIML.file().get(PRO.KEYPRO01) == 0) {
            ASSERT_EQ(PROCLIML.file().erase(), 0);
        }
        ScriptDriver d;
        fill(d, "N1", c.name);
        d.chooseTab("?Tab:2").type("?PRO:LIMITECRE", c.limit).type("?PRO:PORMAXDESGLO", c.global).accept("?OK");
        // The form is called directly here, not through the account window, so the test has to ask
        // for an insertion itself, and does so again before each call.
        ui::GlobalRequest = ui::InsertRecord;
        Clientes_CxC_Frm();
        ASSERT_TRUE(d.ok()) << d.account();
        ASSERT_TRUE(load("N1"));
        EXPECT_EQ(int(PRO.PERCREDITO), c.storedCredit);
        // For the counter customer a limit of 500 was typed, yet it is stored as 0.00 along with
        // the credit refused.
        if (!c.storedCredit) {
            EXPECT_EQ(PRO.LIMITECRE.get().toString(2), "0.00");
        }
        const Strings got = sent();
        // The count must be checked, and stop the test, before the loop indexes both lists. Then
        // only the beginning of each text is compared, so whatever follows the user's name does
        // not matter.
        ASSERT_EQ(got.size(), c.starts.size());
        for (std::size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i].substr(0, c.starts[i].size()), c.starts[i]);
    }
}

TEST_F(CustomerForms, ACodeInUseOrReservedIsRefusedAndEmptied) {
    // C1 is the customer the account fixture already holds; the row of dots is a code the form
    // refuses although no customer has it.
    const std::pair<const char*, const char*> cases[] = {{"C1", "Este código ya existe"},
                                                         {"..........", "Este código es erróneo"}};
    for (auto [code, refusal] : cases) {
        SCOPED_TRACE(code);
        ScriptDriver d;
        // Cancel is not followed by an answer: once the refused code has been emptied the form
        // closes without asking, which the single expected message confirms.
        d.type("?PRO:CODIGO", code)
            .press(ui::key::TAB)
            .answer(rt::BUTTON_OK)
            .inspect([](const Screen& s) { EXPECT_EQ(s.value("?PRO:CODIGO"), ""); })
            .accept("?Cancel");
        ui::GlobalRequest = ui::InsertRecord;
        Clientes_CxC_Frm();
        ASSERT_TRUE(d.ok()) << d.account();
        EXPECT_EQ(texts(d), Strings{refusal});
        EXPECT_EQ(ui::GlobalResponse, ui::RequestCancelled);
    }
}

TEST_F(CustomerForms, AceptarNamesTheFirstMissingFieldAndStoresNothing) {
    struct Case {
        const char* blank;  // the field left empty
        const char* message;
    };
    // The RIF can be the missing field even though fill() never types it, because the form has
    // copied the code into it by then.
    const Case cases[] = {
        {"?PRO:DIRECC1", "Indique la dirección del cliente"},
        {"?PRO:RIF", "Indique el RIF del cliente"},
        {"?PRO:NUMTEL", "Indique el numero telefonico"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.blank);
        ScriptDriver d;
        // Everything is filled first and one field is emptied afterwards, so the message can only
        // be about that field.
        fill(d, "N2", "Farmacia Oeste");
        d.type(c.blank, "")
            .accept("?OK")
            .answer(rt::BUTTON_OK)
            .accept("?Cancel")
            .answer(rt::BUTTON_YES);  // what was typed goes only after asking
        ui::GlobalRequest = ui::InsertRecord;
        Clientes_CxC_Frm();
        ASSERT_TRUE(d.ok()) << d.account();
        EXPECT_EQ(texts(d), (Strings{c.message, "¿Seguro que desea cancelar?"}));
        EXPECT_FALSE(load("N2"));
    }
}

TEST_F(CustomerForms, AUserWithoutCreditOrPriceRightsGetsTheFixedTerms) {
    // With both rights off the two controls are disabled and the terms come from the settings:
    // price 2 from VALPRECIO, no credit, and 0 days instead of the 15 that the fixture would
    // propose.
    DCT.ACTCREDITO = 0;
    DCT.ACTPRECIO = 0;
    DCT.VALPRECIO = 2;
    ScriptDriver d;
    d.inspect([](const Screen& s) {
        EXPECT_FALSE(s.control("?PRO:PERCREDITO").enabled);
        EXPECT_FALSE(s.control("?PRO:PRECIO").enabled);
    });
    fill(d, "N3", "Farmacia Sur");
    d.accept("?OK");
    ui::GlobalRequest = ui::InsertRecord;
    Clientes_CxC_Frm();
    ASSERT_TRUE(d.ok()) << d.account();
    ASSERT_TRUE(load("N3"));
    EXPECT_EQ(int(PRO.PERCREDITO), 0);
    EXPECT_EQ(int(PRO.DIASCRE), 0);
    EXPECT_EQ(int(PRO.PRECIO), 2);
}

TEST_F(CustomerForms, TheQuickFormByTheUsersRightSendsNothingAndGivesCreditOnlyWithTheRight) {
    DCT.CARGACLIRAP = 1;
    DCT.PVPCARGACLIRAP = 3;
    // Both rights run within one test and both customers stay stored, so the code carries the
    // right: Q1 and then Q0. The price, 3 from PVPCARGACLIRAP, is the same for both.
    for (int right : {1, 0}) {
        SCOPED_TRACE(right);
        DCT.ACTCREDITO = right;
        const std::string code = "Q" + std::to_string(right);
        ScriptDriver d;
        // The steps are typed here and not through fill(), which would put 01 in the zone; the
        // proposed 00 must last until the record is stored.
        d.accept("?BUTTON38")
            .expectWindow("Clientes_CxC_EXPRESS_Frm")
            .inspect([](const Screen& s) {
                EXPECT_EQ(s.value("?PRO:CODZON"), "00");
                EXPECT_FALSE(s.shown("?PRO:PORRET"));  // until the ISLR is ticked
            })
            .type("?PRO:CODIGO", code)
            .press(ui::key::TAB)
            .type("?PRO:NOMBRE", "Rosa Díaz")
            .type("?PRO:DIRECC1", "Calle 3")
            .type("?PRO:NUMTEL", "555")
            .accept("?OK")
            .accept("?CERRAR");
        CuentasPorCobrar();
        ASSERT_TRUE(d.ok()) << d.account();
        ASSERT_TRUE(load(code.c_str()));
        EXPECT_EQ(PRO.TIPOCLI.get(), "Consumidor Final");
        EXPECT_EQ(PRO.CODZON.get(), "00");
        EXPECT_EQ(int(PRO.PRECIO), 3);
        EXPECT_EQ(int(PRO.PERCREDITO), right);
        // The token and switch are still on, and Q1 is given credit, which in the full form would
        // be announced; the quick form announces nothing.
        EXPECT_TRUE(sent().empty());
    }
}

TEST_F(CustomerForms, ALeftFormLoadsNoCustomer) {
    ScriptDriver d;
    // C1 is loaded first so that the empty code afterwards means something: giving up the form
    // clears the account's customer and does not return to the one shown before.
    d.type("?GLO:CODIGO", "C1")
        .press(ui::key::TAB)
        .chooseTab("?Tab:Movimiento")
        .accept("?BUTTON38")
        .type("?PRO:CODIGO", "N4")
        .accept("?Cancel")
        .answer(rt::BUTTON_YES)  // "¿Seguro que desea cancelar?"
        .inspect([](const Screen& s) {
            EXPECT_EQ(s.focusName(), "?GLO:CODIGO");
            EXPECT_EQ(s.value("?GLO:CODIGO"), "");
        })
        .accept("?CERRAR");
    CuentasPorCobrar();
    ASSERT_TRUE(d.ok()) << d.account();
    EXPECT_FALSE(load("N4"));
}

TEST_F(CustomerForms, TheSalespersonSearchMatchesTheNameFromItsStart) {
    struct Case {
        const char* typed;
        Strings names;
    };
    // Plain text matches from the start of the name without regard to case; a leading asterisk
    // lets it match inside, so "*ana" also finds Mariana. A question mark stands for one
    // character, as the "i" in "mar?ana*". Nothing typed, or asterisks alone, lists everyone. The
    // rows are expected in name order.
    const Case cases[] = {
        {"ana", {"Ana Torres", "ANASTASIO Gil"}},
        {"*ana", {"Ana Torres", "ANASTASIO Gil", "Mariana Ruiz"}},
        {"", {"Ana Torres", "ANASTASIO Gil", "Mariana Ruiz"}},
        {"**", {"Ana Torres", "ANASTASIO Gil", "Mariana Ruiz"}},
        {"mar?ana*", {"Mariana Ruiz"}},
    };
    // The second column of each row holds the name; the rows are taken in the order shown, so the
    // comparison checks the sorting too.
    auto names = [](const Screen& s) {
        Strings v;
        for (const auto& r : s.control("?List").rows) v.push_back(r.at(1));
        return v;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        ScriptDriver d;
        // The rows exist only while the window is open, so they are copied out during the script
        // and compared after the picker returns.
        Strings first, afterEsc;
        d.accept("?BUTTON3")
            .type("?GLO:CAMPOINFO", c.typed)
            .press(ui::key::ENTER)
            .inspect([&](const Screen& s) {
                first = names(s);
                EXPECT_FALSE(s.shown("?GLO:CAMPOINFO"));
            })
            .press(ui::key::F2)
            .type("?GLO:CAMPOINFO", "zz")
            .press(ui::key::ESC)  // keeps the filter in force
            .inspect([&](const Screen& s) { afterEsc = names(s); })
            .accept("?Close");
        EXPECT_EQ(ui::Pick(SeleccVendedores), int(ui::RequestCancelled));
        ASSERT_TRUE(d.ok()) << d.account();
        EXPECT_EQ(first, c.names);
        EXPECT_EQ(afterEsc, c.names);
        // Leaving without choosing keeps the range open from the lowest code to the highest, so
        // that it takes in all salespeople.
        EXPECT_EQ(GLO.CODVENDES.str(), "");
        EXPECT_EQ(GLO.CODVENHAS.str(), "ZZZZZZZZZZZ");
    }
}

TEST_F(CustomerForms, TheChosenSalespersonIsInTheBufferAndTheRange) {
    ScriptDriver d;
    // "mar" leaves just Mariana Ruiz, code 02, so the first row is hers. Choosing one salesperson
    // closes the range on that code at both ends.
    d.accept("?BUTTON3").type("?GLO:CAMPOINFO", "mar").press(ui::key::ENTER).choose("?List", 1).accept("?Select");
    EXPECT_EQ(ui::Pick(SeleccVendedores), int(ui::RequestCompleted));
    ASSERT_TRUE(d.ok()) << d.account();
    EXPECT_EQ(VEN.CODVEN.get(), "02");
    EXPECT_EQ(GLO.CODVENDES.str(), "02");
    EXPECT_EQ(GLO.CODVENHAS.str(), "02");
}

// Enter chooses as "Seleccionar" does: on a row chosen, a row moved to, and
// after a code found by the step locator.
TEST_F(CustomerForms, EnterInTheCollectorListChoosesTheRowShown) {
    struct Case {
        const char* how;
        // Each way ends on code 03: the third row chosen directly, the second row and one step
        // down, or the digits 0 and 3 typed in the list. The list opens in code order, so the
        // third row is 03 here, not the third name.
        std::function<void(ScriptDriver&)> steps;
    } cases[] = {
        {"row", [](ScriptDriver& d) { d.choose("?List", 3).press(ui::key::ENTER); }},
        {"arrow", [](ScriptDriver& d) { d.choose("?List", 2).press(ui::key::DOWN).press(ui::key::ENTER); }},
        {"locator", [](ScriptDriver& d) { d.focus("?List").press('0').press('3').press(ui::key::ENTER); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        ScriptDriver d;
        // This only queues the keys on the driver; they are played when Pick opens the window.
        c.steps(d);
        EXPECT_EQ(ui::Pick(SeleccVendedores), int(ui::RequestCompleted));
        ASSERT_TRUE(d.ok()) << d.account();
        EXPECT_EQ(GLO.CODVENDES.str(), "03");
    }
}

// Each key of the customer forms, the salesperson picker and the zones list
// from where it is pressed: the control that then has the focus, a window
// that opens (closed again), or "" for the window closing with nothing
// stored. `first` keys are pressed before, from the same control.
TEST_F(CustomerForms, EveryKeyOfTheFormsAndListsGoesWhereItsRowSays) {
    using ui::key::ctrl;
    namespace key = ui::key;
    // The request is set inside each of these procedures because the rows run them one after
    // another, and the request left by the last window must not decide how the next one opens.
    auto full = [] {
        ui::GlobalRequest = ui::InsertRecord;
        Clientes_CxC_Frm();
    };
    auto quick = [] {
        ui::GlobalRequest = ui::InsertRecord;
        Clientes_CxC_EXPRESS_Frm();
    };
    // A change of the stored customer: its code cannot be edited.
    auto change = [] {
        customer([] {});
        ui::GlobalRequest = ui::ChangeRecord;
        Clientes_CxC_Frm();
    };
    auto picker = [] { ui::Pick(SeleccVendedores); };
    auto zones = [] {
        ui::GlobalRequest = ui::SelectRecord;
        Zonas_CxC_Brw();
    };
    // One key press and its result. `leave` is the button that closes the window when the key did
    // not. A key of 0 presses nothing and checks where the focus is on opening, `at` being then
    // only a label for the trace.
    struct Row {
        const char* window;
        std::function<void()> run;
        const char* leave;
        const char* at;
        int key;
        ui::testing::KeyLead lead;
        std::vector<int> first = {};
        bool coded = false;  // a code and a name typed first: leaving then asks
    };
    // For example, the picker's search field is hidden until F2 is pressed, so the row for Up in
    // "?GLO:CAMPOINFO" has F2 in `first`: F2 shows the field, Up is pressed in it, and the focus
    // must be back on "?List". A null focus with a window name means that the key opens that
    // window.
    const Row rows[] = {
        // The forms: back from the code leaves; F2 looks the salesperson and
        // an empty zone up; Down and Up step on and back.
        // Where each opens: a change on the first field it may change.
        {"Clientes_CxC_Frm", full, "?Cancel", "(opening)", 0, {"?PRO:CODIGO"}},
        {"Clientes_CxC_EXPRESS_Frm", quick, "?Cancel", "(opening)", 0, {"?PRO:CODIGO"}},
        {"Clientes_CxC_Frm", change, "?Cancel", "(opening)", 0, {"?PRO:FECHANAC"}},
        {"Clientes_CxC_Frm", full, "?Cancel", "?PRO:CODIGO", key::ESC, {""}},
        {"Clientes_CxC_Frm", full, "?Cancel", "?PRO:CODIGO", key::UP, {""}},
        {"Clientes_CxC_Frm", full, "?Cancel", "?PRO:CODIGO", key::SHIFT_TAB, {""}},
        {"Clientes_CxC_EXPRESS_Frm", quick, "?Cancel", "?PRO:CODIGO", key::ESC, {""}},
        {"Clientes_CxC_EXPRESS_Frm", quick, "?Cancel", "?PRO:CODIGO", key::UP, {""}},
        {"Clientes_CxC_EXPRESS_Frm", quick, "?Cancel", "?PRO:CODIGO", key::SHIFT_TAB, {""}},
        {"Clientes_CxC_Frm", full, "?Cancel", "?PRO:CODVEN", key::F2, {nullptr, "SeleccVendedores"}},
        {"Clientes_CxC_Frm", full, "?Cancel", "?PRO:CODZON", key::F2, {nullptr, "Zonas_CxC_Brw"}},
        {"Clientes_CxC_EXPRESS_Frm", quick, "?Cancel", "?PRO:CODZON", key::F2, {"?PRO:CODZON"}},  // "00" given
        {"Clientes_CxC_Frm", change, "?Cancel", "?PRO:FECHANAC", key::ESC, {""}},
        {"Clientes_CxC_Frm", change, "?Cancel", "?PRO:FECHANAC", key::UP, {""}},
        {"Clientes_CxC_Frm", change, "?Cancel", "?PRO:FECHANAC", key::SHIFT_TAB, {""}},
        {"Clientes_CxC_Frm", full, "?Cancel", "?PRO:NOMBRE", key::ENTER, {"?PRO:REPRESEN"}, {}, true},
        {"Clientes_CxC_Frm", full, "?Cancel", "?PRO:NOMBRE", key::DOWN, {"?PRO:REPRESEN"}, {}, true},
        {"Clientes_CxC_Frm", full, "?Cancel", "?PRO:REPRESEN", key::UP, {"?PRO:NOMBRE"}, {}, true},
        {"Clientes_CxC_Frm", full, "?Cancel", "?PRO:REPRESEN", key::ESC, {"?PRO:NOMBRE"}, {}, true},
        // The salesperson picker: Esc and Shift+Tab leave the list, F2 opens
        // the search, whose Up and Down go back to the list.
        {"SeleccVendedores", picker, "?Close", "?List", key::ESC, {""}},
        {"SeleccVendedores", picker, "?Close", "?List", key::SHIFT_TAB, {""}},
        {"SeleccVendedores", picker, "?Close", "?List", key::F2, {"?GLO:CAMPOINFO"}},
        {"SeleccVendedores", picker, "?Close", "?GLO:CAMPOINFO", key::UP, {"?List"}, {key::F2}},
        {"SeleccVendedores", picker, "?Close", "?GLO:CAMPOINFO", key::DOWN, {"?List"}, {key::F2}},
        // The zones: Esc and Shift+Tab leave, Insert and Ctrl+Enter edit a
        // row, Delete takes it away; in the row Enter goes on, Esc, Shift+Tab,
        // Up and Down give it up, from either column.
        {"Zonas_CxC_Brw", zones, "?Close", "?Browse:1", key::ESC, {""}},
        {"Zonas_CxC_Brw", zones, "?Close", "?Browse:1", key::SHIFT_TAB, {""}},
        {"Zonas_CxC_Brw", zones, "?Close", "?Browse:1", key::INSERT, {"?EIP:ZON:CODZON"}},
        {"Zonas_CxC_Brw", zones, "?Close", "?Browse:1", ctrl(key::ENTER), {"?EIP:ZON:CODZON"}},
        {"Zonas_CxC_Brw", zones, "?Close", "?EIP:ZON:CODZON", key::ENTER, {"?EIP:ZON:NOMBRE"}, {key::INSERT}},
        {"Zonas_CxC_Brw", zones, "?Close", "?EIP:ZON:CODZON", key::ESC, {"?Browse:1"}, {key::INSERT}},
        {"Zonas_CxC_Brw", zones, "?Close", "?EIP:ZON:CODZON", key::UP, {"?Browse:1"}, {key::INSERT}},
        {"Zonas_CxC_Brw", zones, "?Close", "?EIP:ZON:NOMBRE", key::DOWN, {"?Browse:1"}, {ctrl(key::ENTER)}},
        {"Zonas_CxC_Brw", zones, "?Close", "?EIP:ZON:NOMBRE", key::UP, {"?Browse:1"}, {ctrl(key::ENTER)}},
        {"Zonas_CxC_Brw", zones, "?Close", "?EIP:ZON:NOMBRE", key::ESC, {"?Browse:1"}, {ctrl(key::ENTER)}},
        {"Zonas_CxC_Brw", zones, "?Close", "?EIP:ZON:NOMBRE", key::SHIFT_TAB, {"?Browse:1"}, {ctrl(key::ENTER)}},
        {"Zonas_CxC_Brw", zones, "?Close", "?EIP:ZON:NOMBRE", key::ESC, {"?Browse:1"}, {key::INSERT, key::TAB}},
        {"Zonas_CxC_Brw", zones, "?Close", "?EIP:ZON:CODZON", key::SHIFT_TAB, {"?Browse:1"}, {key::INSERT}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.window) + " " + r.at + " " + ui::keyName(r.key));
        ScriptDriver d;
        d.expectWindow(r.window);
        // C9 and its name make the form a changed one, so that closing it asks first; the answer
        // is queued below, after the steps that press the leaving button.
        if (r.coded) d.type("?PRO:CODIGO", "C9").press(key::TAB).type("?PRO:NOMBRE", "Clínica Norte");
        for (int k : r.first) d.press(k);
        if (r.key)
            ui::testing::pressLeadingTo(d, r.window, r.at, r.key, r.lead, r.leave);
        else
            d.inspect([&r](const Screen& s) { EXPECT_EQ(s.focusName(), r.lead.focus); }).accept(r.leave);
        if (r.coded) d.answer(rt::BUTTON_YES);  // "¿Seguro que desea cancelar?"
        r.run();
        EXPECT_TRUE(d.ok()) << d.account();
        // Checked after each row, so a key that stored a half-typed customer, or left an inserted
        // zone behind, is reported on its own row and not on a later one.
        EXPECT_FALSE(load("C9")) << "no customer stored";
        EXPECT_EQ(stored(ZONAS), 2) << "the zones as they were";
    }
    // A changed zone is stored from its name and the next row opens.
    ScriptDriver e;
    // Tab from the name of zone 00 stores it and opens the row of 01 for editing. Esc then gives
    // up only that second row, and the new name of 00 must remain.
    e.expectWindow("Zonas_CxC_Brw")
        .choose("?Browse:1", 1)
        .press(ctrl(key::ENTER))
        .press(key::TAB)
        .type("?EIP:ZON:NOMBRE", "Centro")
        .press(key::TAB)
        .inspect([](const Screen& s) {
            EXPECT_EQ(s.focusName(), "?EIP:ZON:CODZON");
            EXPECT_EQ(s.value("?EIP:ZON:CODZON"), "01");
        })
        .press(key::ESC)
        .accept("?Close");
    zones();
    EXPECT_TRUE(e.ok()) << e.account();
    // The record is read again by its key from a cleared buffer, so the name compared is the one
    // in the file and not what the edit left in memory.
    ZONAS.buffer().clear();
    ZON.CODZON = "00";
    ASSERT_EQ(ZONAS.file().get(ZON.KEYZON01), 0);
    EXPECT_EQ(rt::clip(ZON.NOMBRE.get()), "Centro");
    // Delete on the zones takes the highlighted one away at once, asking nothing.
    ScriptDriver d;
    // Two zones were left after the renaming, so one remaining means that a single press of Delete
    // removed exactly one.
    d.expectWindow("Zonas_CxC_Brw").focus("?Browse:1").press(key::DEL).accept("?Close");
    zones();
    EXPECT_TRUE(d.ok()) << d.account();
    EXPECT_TRUE(d.messages().empty());
    EXPECT_EQ(stored(ZONAS), 1);
}

// Ctrl+' in a field of the form brings back what it held in the customer the
// form stored last.
TEST_F(CustomerForms, TheHistoryKeyBringsBackTheLastStoredValue) {
    // One script covers two openings of the form, since the value brought back has to outlast the
    // first: that one stores C9, and the second types C8 and recalls the name of C9.
    ScriptDriver d;
    d.expectWindow("Clientes_CxC_Frm");
    fill(d, "C9", "Clínica Norte");
    d.accept("?OK")
        .expectWindow("Clientes_CxC_Frm")
        .type("?PRO:CODIGO", "C8")
        .press(ui::key::TAB)
        .focus("?PRO:NOMBRE")
        .press(ui::key::CTRL_QUOTE)
        .inspect([](const Screen& s) { EXPECT_EQ(s.value("?PRO:NOMBRE"), "Clínica Norte"); })
        .accept("?Cancel")
        .answer(rt::BUTTON_YES);
    // The first pass ends with OK and the second with Cancel. The request is set again each time
    // because the form is called directly.
    for (int i = 0; i < 2; ++i) {
        ui::GlobalRequest = ui::InsertRecord;
        Clientes_CxC_Frm();
    }
    ASSERT_TRUE(d.ok()) << d.account();
    EXPECT_TRUE(load("C9"));
    EXPECT_FALSE(load("C8"));
}

}  // namespace
}  // namespace clinora::receivables::testing
