// The bank windows driven as a user would: the bank form's rules and what
// it saves, the movement form from the kind to the saved deposit, its
// rights, and the cashier picker's filter.
#include "banks/banks.hpp"
#include "banks/tests/bank_fixture.hpp"
#include "core/dictionary/files/cajam.hpp"
#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/secusuml.hpp"
#include "platform/report/kit.hpp"
#include "platform/report/tests/gui_app.hpp"
#include "platform/rt/ini.hpp"
#include "platform/rt/picture.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/keys.hpp"
#include "reports/framework/defaults.hpp"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

namespace clinora::banks::testing {
namespace {

namespace key = ui::key;

// The counterpart line on 4.1.01, then the balanced movement saved; the
// voucher printed when `print` (else not).
void balanceAndSave(ScriptDriver& d, unsigned print = rt::BUTTON_NO) {
    d.type("?CON:CUENTACON", "4.1.01")
        .press(key::TAB)
        .accept("?OK")
        .expectWindow("UpdateMovbanco")
        .focus("?List")
        .press(key::ESC)
        .inspect([](const Screen& s) { EXPECT_EQ(s.focusName(), "?OK"); })
        .accept("?OK")
        .answer(print);
}

// A deposit of 500 keyed into the movement form of the bank in the buffer.
void keyDeposit(ScriptDriver& d) {
    d.press(key::ENTER)
        .press(key::ENTER)
        .accept("?TIPOREF:DP")
        .press(key::ENTER)
        .type("?MOV:REFEREN", "DEP-9")
        .press(key::ENTER)
        .inspect([](const Screen& s) { EXPECT_EQ(s.value("?MOV:BENEFICIARIO"), ""); })
        .press(key::ENTER)
        .press(key::ENTER)
        .type("?MOV:DEBITOS", "500")
        .press(key::ENTER)
        .expectWindow("Act_Cuentas")
        .inspect([](const Screen& s) { EXPECT_EQ(s.value("?CON:CREDITOS"), "500.00"); });
}

// A new company account B02 keyed into the bank form and accepted.
void keyNewBank(ScriptDriver& d) {
    d.type("?BAN:CODIGO", "B02")
        .type("?BAN:NOMBRE", "Banco Dos")
        .type("?BAN:CUENTA", "0102-55")
        .type("?BAN:CUENTACON", "1.1.01")
        .type("?BAN:FECHACON", rt::formatDate(core::DCT.FECHAPROCESO - 1, "@d06"))
        .accept("?OK");
}

class Windows : public Bank {
protected:
    // The bank read as its list leaves it for the form.
    void openBank() {
        files = std::make_unique<core::banks::OpenFiles>(std::vector<const core::FileHandle*>{&core::BANCOS},
                                                         std::vector<const core::FileHandle*>{});
        BAN.CODIGO = "B01";
        ASSERT_EQ(core::BANCOS.file().get(BAN.KEYBAN01), 0);
    }
    std::unique_ptr<core::banks::OpenFiles> files;
    // Payment "F-77" to supplier S1 by cheque "CH-9", pending in the bank book.
    static void pendingPayment() {
        store(core::CPDOCUML, [] {
            core::CPD.CONTROL = "P1";
            core::CPD.TIPREG = 0;
            core::CPD.CODIGO = "S1";
            core::CPD.TIPTRAN = "PAGxFAC";
            core::CPD.NUMREF = "F-77";
            core::CPD.NUMDOC = "PG-1";
            core::CPD.NUMCHE = "CH-9";
            core::CPD.MONTOCHE = rt::Decimal(50);
            core::CPD.ACTBANCO = 1;
        });
    }
    void SetUp() override {
        Bank::SetUp();
        storeAccount("1.1.01", "Banco Uno");
        storeAccount("4.1.01", "Ingresos");
        storeAccount("5.1.09", "Impuesto al débito bancario");
        data::RecordFile& f = core::BANCOS.file();
        f.openOrCreate();
        BAN.CODIGO = "B01";
        ASSERT_EQ(f.get(BAN.KEYBAN01), 0);
        for (auto* fmt : {&BAN.NOMBRECHE, &BAN.NOMBRERPT, &BAN.NOMBRERPTDEP, &BAN.NOMBRERPTND, &BAN.NOMBRERPTNC})
            *fmt = "c:\\rep\\f.rpt";
        BAN.DEBDIF = rt::Value(amount("50"));
        BAN.CREDIF = rt::Value(amount("20"));
        ASSERT_EQ(f.put(), 0);
        f.close();
        core::DCT.AGREGARBAN = 1;
        core::DCT.MODIFICARBAN = 1;
        core::DCT.ELIMINARBAN = 1;
    }
    void TearDown() override {
        core::DCT.AGREGARBAN = 0;
        core::DCT.MODIFICARBAN = 0;
        core::DCT.ELIMINARBAN = 0;
        state() = ModuleState{};  // the movement forms' lines accepted and checks
        files.reset();
        Bank::TearDown();
    }
};

TEST_F(Windows, TheBankFormRecomputesTheAvailableBalanceAndRefusesAMissingFormat) {
    openBank();
    ScriptDriver d;
    d.type("?BAN:SALACTLIB", "1000").press(key::TAB).accept("?OK");
    EXPECT_EQ(runWith(ui::ChangeRecord, UpdateBancos), ui::RequestCompleted);
    ASSERT_TRUE(d.ok()) << d.account();
    files.reset();
    readBank("B01");
    EXPECT_EQ(BAN.SALDISPO.get().toString(2), "970.00");
    openBank();

    ScriptDriver d2;
    d2.type("?BAN:NOMBRERPT", "")
        .accept("?OK")
        .answer(rt::BUTTON_OK)
        .inspect([](const Screen& s) { EXPECT_EQ(s.focusName(), "?BAN:NOMBRERPT"); })
        .accept("?Cancel")
        .answer(rt::BUTTON_YES);  // "¿Seguro que desea cancelar?"
    EXPECT_EQ(runWith(ui::ChangeRecord, UpdateBancos), ui::RequestCancelled);
    ASSERT_TRUE(d2.ok()) << d2.account();
    const auto texts = boxTexts(d2);
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(texts[texts.size() - 2], "No ha indicado el formato para el pago con cheque.");
}

// A new data folder has no cheque or slip designs yet: a new bank names the
// default formats of the reports folder and is saved without them.
TEST_F(Windows, ANewBankIsSavedWithTheDefaultFormatsNamed) {
    core::GLO.RUTAREPORTES = "C:\\Clinica\\Reportes";
    files = std::make_unique<core::banks::OpenFiles>(std::vector<const core::FileHandle*>{&core::BANCOS},
                                                     std::vector<const core::FileHandle*>{});
    ScriptDriver d;
    keyNewBank(d);
    EXPECT_EQ(runWith(ui::InsertRecord, UpdateBancos), ui::RequestCompleted);
    ASSERT_TRUE(d.ok()) << d.account();
    EXPECT_TRUE(boxTexts(d).empty());
    files.reset();
    readBank("B02");
    EXPECT_EQ(BAN.NOMBRECHE.get(), "C:\\Clinica\\Reportes\\Modelo-ChequeCobro.rpt");
    EXPECT_EQ(BAN.NOMBRERPTNC.get(), "C:\\Clinica\\Reportes\\Modelo-NotadeCredito.rpt");
    core::GLO.RUTAREPORTES = "";
}

// A new station's reports folder holds every format a new bank names, so
// its first deposit prints on the shipped deposit slip.
TEST_F(Windows, ANewBanksFormatsAreShippedAndItsFirstDepositPrints) {
    report::testing::guiApp();  // the page's fonts
    report::FRB.SkipPreview = true;
    const std::string reportsFolder = root + "/Reportes";
    std::filesystem::create_directories(reportsFolder);
    reports::InstallDefaultDefinitions(reportsFolder);
    core::GLO.RUTAREPORTES = reportsFolder;
    files = std::make_unique<core::banks::OpenFiles>(std::vector<const core::FileHandle*>{&core::BANCOS},
                                                     std::vector<const core::FileHandle*>{});
    ScriptDriver form;
    keyNewBank(form);
    EXPECT_EQ(runWith(ui::InsertRecord, UpdateBancos), ui::RequestCompleted);
    ASSERT_TRUE(form.ok()) << form.account();
    files.reset();
    readBank("B02");
    for (const auto* named : {&BAN.NOMBRECHE, &BAN.NOMBRERPT, &BAN.NOMBRERPTDEP, &BAN.NOMBRERPTND, &BAN.NOMBRERPTNC})
        EXPECT_TRUE(std::filesystem::is_regular_file(rt::nativePath(std::string(rt::clip(named->get())))))
            << named->get();

    const std::string slip = root + "/deposito.txt";
    ScriptDriver d;
    keyDeposit(d);
    balanceAndSave(d, rt::BUTTON_YES);
    d.accept("?Target3").accept("?OK").answerFile(slip);
    EXPECT_EQ(runWith(ui::InsertRecord, UpdateMovbanco), ui::RequestCompleted);
    ASSERT_TRUE(d.ok()) << d.account();
    for (const std::string& box : boxTexts(d)) EXPECT_EQ(box.find("No se puede abrir"), std::string::npos) << box;
    std::ifstream in(slip);
    const std::string page((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const char* t :
         {"DEPÓSITO", "DEP-9", "Banco Dos", "0102-55", "500.00", "Quinientos con 00/100", "4.1.01", "Totales:"})
        EXPECT_NE(page.find(t), std::string::npos) << t << "\n" << page;
    core::GLO.RUTAREPORTES = "";
    report::FRB.SkipPreview = false;
}

TEST_F(Windows, ABankWithoutAccountLosesItsAccountData) {
    openBank();
    ScriptDriver d;
    d.accept("?BAN:BANCOINTERNO").accept("?OK");
    EXPECT_EQ(runWith(ui::ChangeRecord, UpdateBancos), ui::RequestCompleted);
    ASSERT_TRUE(d.ok()) << d.account();
    files.reset();
    readBank("B01");
    EXPECT_EQ(BAN.BANCOINTERNO, 1);
    EXPECT_EQ(BAN.CUENTA.get(), "");
    EXPECT_EQ(BAN.NOMBRERPT.get(), "");
    EXPECT_EQ(BAN.NOMBRECHE.get(), "c:\\rep\\f.rpt");
    EXPECT_TRUE(BAN.SALACTLIB.get().isZero());
    EXPECT_EQ(BAN.IDB, 0);
    EXPECT_EQ(BAN.FECHACON.get(), 0);
}

TEST_F(Windows, ADepositMakesItsBankLineAndIsSavedOnceBalanced) {
    readBank("B01");
    ScriptDriver d;
    keyDeposit(d);
    balanceAndSave(d);
    EXPECT_EQ(runWith(ui::InsertRecord, UpdateMovbanco), ui::RequestCompleted);
    ASSERT_TRUE(d.ok()) << d.account();
    EXPECT_EQ(balances(), "5500.00 5500.00 50.00 20.00");
}

TEST_F(Windows, TheMovementFormNeedsTheRightOfItsRequest) {
    core::DCT.AGREGARBAN = 0;
    readBank("B01");
    ScriptDriver d;
    d.answer(rt::BUTTON_OK);
    EXPECT_EQ(runWith(ui::InsertRecord, UpdateMovbanco), ui::RequestCancelled);
    ASSERT_TRUE(d.ok()) << d.account();
    EXPECT_EQ(boxTexts(d), std::vector<std::string>{"Ud. no está autorizado para agregar registros"});
}

TEST_F(Windows, TheCashierPickerListsOnlyUsersWithACashBox) {
    store(core::ASECUSUML, [] {
        core::ASEC.CODUSER = "ANA";
        core::ASEC.DESCRIP = "Ana Cajera";
        core::ASEC.ACTUALIZACAJA = 1;
    });
    store(core::ASECUSUML, [] {
        core::ASEC.CODUSER = "LUIS";
        core::ASEC.DESCRIP = "Luis Vendedor";
        core::ASEC.ACTUALIZACAJA = 0;
    });
    core::ASECUSUML.buffer().clear();
    ScriptDriver d;
    d.inspect([](const Screen& s) { EXPECT_EQ(column(s), std::vector<std::string>{"ANA"}); })
        .chooseTab("?Tab:2")
        .inspect([](const Screen& s) { EXPECT_EQ(column(s), std::vector<std::string>{"ANA"}); })
        .accept("?Close");
    EXPECT_EQ(runWith(ui::SelectRecord, Seleccionarususario_Brw), ui::RequestCancelled);
    ASSERT_TRUE(d.ok()) << d.account();
}

}  // namespace
}  // namespace clinora::banks::testing

namespace clinora::banks::testing {
namespace {

TEST_F(Windows, TheSummaryReconcilesOnlyOnceTheDifferenceIsZero) {
    storeMovement("D1", "DP", rt::date(2, 5, 2024), "400", "0", 0, 0, "0", 1);
    storeMovement("C1", "CH", rt::date(2, 6, 2024), "0", "100", 0, 0, "0.30", 1);
    readBank("B01");
    BAN.MESEDO = 2;
    BAN.ANIOEDO = 2024;
    BAN.SALDOEDO = rt::Value(amount("5300"));
    state().grabo = 0;
    ScriptDriver d;
    d.inspect([](const Screen& s) {
         EXPECT_FALSE(s.shown("?OK"));
         EXPECT_EQ(s.value("?LOC:DIFERENCIACONCILIA"), "(0.30)");
         EXPECT_EQ(s.value("?LOC:MESACTCONCILIA"), "Febrero del 2024");
     })
        .type("?LOC:MONTOIDBCONCILIA", "0")
        .press(key::TAB)
        .inspect([](const Screen& s) { EXPECT_TRUE(s.shown("?OK")); })
        .accept("?OK")
        .answer(rt::BUTTON_YES);
    Conciliacion_Win();
    ASSERT_TRUE(d.ok()) << d.account();
    EXPECT_EQ(boxTexts(d), std::vector<std::string>{"Desea Ud. conciliar el mes de Febrero del 2024"});
    EXPECT_EQ(state().grabo, 1);
    readBank("B01");
    EXPECT_EQ(BAN.FECHACON.get(), rt::date(2, 29, 2024));
    EXPECT_EQ(BAN.SALANTCON.get().toString(2), "5300.00");
}

TEST_F(Windows, TheBankBookOffersTheDueDeferredItems) {
    storeMovement("C1", "CH", rt::date(3, 1, 2024), "0", "100", 1, rt::date(3, 5, 2024));
    ScriptDriver d;
    d.type("?BAN:CODIGO", "B01")
        .press(key::TAB)
        .answer(rt::BUTTON_YES)
        .inspect([](const Screen& s) {
            EXPECT_EQ(s.value("?BAN:NOMBRE"), "Banco Uno");
            EXPECT_EQ(column(s, 1, "?List"), std::vector<std::string>{"CH"});
        })
        .accept("?Close");
    MovBancos_Brw();
    ASSERT_TRUE(d.ok()) << d.account();
    EXPECT_EQ(boxTexts(d), std::vector<std::string>{"Hoy 10/03/2024 el banco seleccionado posee diferidos.|Desea "
                                                    "actualizarlos. "});
    ASSERT_TRUE(readMovement("C1"));
    EXPECT_EQ(MOV.DIFERIDO, 0);
    EXPECT_EQ(balances(), "5000.00 4900.00 50.00 -80.00");
}

// A due deferred item left with No is offered again each time the list
// takes the focus (here back from the search, put away as it goes) until
// the user releases it.
TEST_F(Windows, TheDueDeferredItemsAreOfferedEachTimeTheListTakesTheFocus) {
    storeMovement("C1", "CH", rt::date(3, 1, 2024), "0", "100", 1, rt::date(3, 5, 2024));
    ScriptDriver d;
    d.type("?BAN:CODIGO", "B01")
        .press(key::TAB)
        .answer(rt::BUTTON_NO)
        .inspect([](const Screen& s) { EXPECT_EQ(s.focusName(), "?List"); })
        .press(key::F2)
        .press(key::ENTER)
        .inspect([](const Screen& s) { EXPECT_TRUE(s.shown("?GRUPOBUSCAR")); })
        .press(key::ESC)
        .answer(rt::BUTTON_YES)
        .inspect([](const Screen& s) {
            EXPECT_EQ(s.focusName(), "?List");
            EXPECT_FALSE(s.shown("?GRUPOBUSCAR"));
        })
        .press(key::F3)
        .expectWindow("SaldosBancos_Brw")
        .close()
        .expectWindow("MovBancos_Brw")
        .accept("?Close");  // released: no question any more
    MovBancos_Brw();
    ASSERT_TRUE(d.ok()) << d.account();
    const std::string question = "Hoy 10/03/2024 el banco seleccionado posee diferidos.|Desea actualizarlos. ";
    EXPECT_EQ(boxTexts(d), (std::vector<std::string>{question, question}));
    ASSERT_TRUE(readMovement("C1"));
    EXPECT_EQ(MOV.DIFERIDO, 0);
}

TEST_F(Windows, TheBankBookReprintsTheSelectedVoucher) {
    storeMovement("D1", "DP", rt::date(3, 1, 2024), "500", "0");
    ScriptDriver d;
    d.type("?BAN:CODIGO", "B01")
        .press(key::TAB)
        .accept("?Imprimir")
        .answer(rt::BUTTON_YES)  // the deposit's question
        .accept("?Cancel")       // the output choice: nothing printed
        .inspect([](const Screen& s) { EXPECT_EQ(s.focusName(), "?List"); })
        .accept("?Close");
    MovBancos_Brw();
    ASSERT_TRUE(d.ok()) << d.account();
    EXPECT_EQ(boxTexts(d), std::vector<std::string>{"Desea imprimir el depósito seleccionado."});
    EXPECT_EQ(core::GLO.CONTROLCH.str(), "");
}

// Space is a click of the left button while the book's list has the focus,
// and a plain Space again once the focus is back on the bank code.
TEST_F(Windows, TheBankBooksSpaceClicksOnlyOnItsList) {
    auto space = [](int want) {
        return [want](const Screen&) { EXPECT_EQ(ui::keyName(ui::aliasedKey(key::SPACE)), ui::keyName(want)); };
    };
    ScriptDriver d;
    d.inspect(space(key::SPACE))
        .type("?BAN:CODIGO", "B01")
        .press(key::TAB)
        .inspect(space(key::MOUSE_LEFT))
        .press(key::DOWN)
        .inspect(space(key::MOUSE_LEFT))
        .press(key::ESC)
        .inspect(space(key::SPACE))
        .accept("?Close");
    MovBancos_Brw();
    ASSERT_TRUE(d.ok()) << d.account();
    EXPECT_EQ(ui::aliasedKey(key::SPACE), key::SPACE);
}

// Every key of the bank book with a bank chosen: where the focus goes, the
// window it opens (closed again with its close box) or the book closed.
TEST_F(Windows, TheBankBooksKeysTakeTheirWindowsAndTheFocus) {
    const struct {
        const char* from;
        int key;  // 0: the control accepted (a button pressed)
        const char* opens;
        const char* focus;  // empty: the book closed
    } rows[] = {
        {"?BAN:CODIGO", key::ESC, "", ""},
        {"?BAN:CODIGO", key::UP, "", ""},
        {"?BAN:CODIGO", key::F2, "SeleccBancoInterno", "?BAN:CODIGO"},
        {"?List", key::ESC, "", "?BAN:CODIGO"},
        {"?List", key::F2, "", "?SELINFO:F"},
        {"?List", key::F3, "SaldosBancos_Brw", "?List"},
        {"?List", key::F4, "MuestraCompras_Brw", "?List"},
        {"?List", key::SPACE, "", "?List"},  // a click on its highlighted row
        {"?Saldos", 0, "SaldosBancos_Brw", "?List"},
        {"?Pendiente", 0, "MuestraCompras_Brw", "?Pendiente"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.from) + " " + (r.key ? ui::keyName(r.key) : "accepted"));
        ScriptDriver d;
        d.type("?BAN:CODIGO", "B01").press(key::TAB).inspect([](const Screen& s) {
            EXPECT_EQ(s.focusName(), "?List");
            EXPECT_EQ(s.control("?Saldos").tip, "Muestra ventana con los saldos de bancos.");
            EXPECT_EQ(s.control("?Pendiente").tip,
                      "Muestra el Movimiento de compras no actualizado|en Libro de banco.");
        });
        if (r.key)
            d.focus(r.from).press(r.key);
        else
            d.accept(r.from);
        if (*r.opens) d.expectWindow(r.opens).close().expectWindow("MovBancos_Brw");
        if (*r.focus) d.inspect([&r](const Screen& s) { EXPECT_EQ(s.focusName(), r.focus); }).accept("?Close");
        MovBancos_Brw();
        ASSERT_TRUE(d.ok()) << d.account();
        EXPECT_EQ(d.windowsOpened().back(), *r.opens ? r.opens : "MovBancos_Brw");
    }
}

// The search's keys: Enter on a choice takes the value entry, Esc on a
// choice gives the search up for the list, Esc on the value the list and Up
// the choice that is set.
TEST_F(Windows, TheBankBooksSearchKeysWalkItsChoiceAndValue) {
    const struct {
        const char* from;
        int key;
        const char* focus;
    } rows[] = {
        {"?SELINFO:R", key::ENTER, "?GLO:CAMPOINFO"},
        {"?SELINFO:B", key::ESC, "?List"},
        {"?GLO:CAMPOINFO", key::ESC, "?List"},
        {"?GLO:CAMPOINFO", key::UP, "?SELINFO:F"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.from) + " " + ui::keyName(r.key));
        ScriptDriver d;
        d.type("?BAN:CODIGO", "B01")
            .press(key::TAB)
            .press(key::F2)
            .focus(r.from)
            .press(r.key)
            .inspect([&r](const Screen& s) { EXPECT_EQ(s.focusName(), r.focus); })
            .accept("?Close");
        MovBancos_Brw();
        ASSERT_TRUE(d.ok()) << d.account();
    }
}

// A search by each kind keeps the rows it matches: the date as typed, the
// reference and the payee with the wildcard added.
TEST_F(Windows, TheBankBooksSearchKeepsTheRowsOfItsKind) {
    storeMovement("C1", "CH", rt::date(3, 1, 2024), "0", "100");
    storeMovement("D1", "DP", rt::date(3, 2, 2024), "500", "0");
    const struct {
        const char* choice;
        const char* value;
        std::vector<std::string> kinds;
    } rows[] = {
        {"?SELINFO:F", "02/03/2024", {"DP"}},
        {"?SELINFO:R", "C1", {"CH"}},
        {"?SELINFO:T", "dp", {"DP"}},
        {"?SELINFO:R", "", {"CH", "DP"}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.choice) + " " + r.value);
        ScriptDriver d;
        d.type("?BAN:CODIGO", "B01")
            .press(key::TAB)
            .press(key::F2)
            .accept(r.choice)
            .press(key::ENTER)
            .type("?GLO:CAMPOINFO", r.value)
            .press(key::ENTER)
            .inspect([&r](const Screen& s) {
                EXPECT_EQ(s.focusName(), "?List");
                EXPECT_EQ(column(s, 1, "?List"), r.kinds);
            })
            .accept("?Close");
        MovBancos_Brw();
        ASSERT_TRUE(d.ok()) << d.account();
    }
}

// The reconciliation's keys, with the statement keyed and the list entered:
// back a field from the month, the year and the balance, Esc on the list to
// the balance, F3 the summary, F4 the balances; back from the code closes.
TEST_F(Windows, TheReconciliationsKeysWalkItsStatementAndList) {
    const struct {
        const char* from;
        int key;
        const char* opens;
        const char* focus;  // empty: the window closed
    } rows[] = {
        {"?BAN:CODIGO", key::ESC, "", ""},
        {"?BAN:CODIGO", key::UP, "", ""},
        {"?BAN:CODIGO", key::F2, "SeleccBancoInterno", "?BAN:CODIGO"},
        {"?BAN:MESEDO", key::ESC, "", "?BAN:CODIGO"},
        {"?BAN:ANIOEDO", key::UP, "", "?BAN:MESEDO"},
        {"?BAN:SALDOEDO", key::SHIFT_TAB, "", "?BAN:ANIOEDO"},
        {"?List", key::ESC, "", "?BAN:SALDOEDO"},
        {"?List", key::F3, "Conciliacion_Win", "?List"},
        {"?List", key::F4, "SaldosBancos_Brw", "?List"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.from) + " " + ui::keyName(r.key));
        // An earlier reconciliation's answer: a summary left without one is not it.
        state().grabo = 1;
        ScriptDriver d;
        d.type("?BAN:CODIGO", "B01")
            .press(key::TAB)
            .inspect([](const Screen& s) { EXPECT_EQ(s.focusName(), "?BAN:MESEDO"); })
            .type("?BAN:MESEDO", "3")
            .press(key::TAB)
            .type("?BAN:ANIOEDO", "2024")
            .press(key::TAB)
            .type("?BAN:SALDOEDO", "100")
            .press(key::TAB)
            .inspect([](const Screen& s) { EXPECT_EQ(s.focusName(), "?List"); })
            .focus(r.from)
            .press(r.key);
        if (*r.opens) d.expectWindow(r.opens).close().expectWindow("Conciliacion_Brw");
        if (*r.focus) d.inspect([&r](const Screen& s) { EXPECT_EQ(s.focusName(), r.focus); }).accept("?Close");
        Conciliacion_Brw();
        ASSERT_TRUE(d.ok()) << d.account();
    }
    state().grabo = 0;
}

// A statement date it cannot reconcile is refused as the year is accepted:
// a year before 2000 (cleared), a month not after the last reconciliation
// (31/01/2024), a month reconciled already; the month's checks come first,
// and a missing year is told to the user. Nothing is stored on the bank.
TEST_F(Windows, TheStatementRefusesADateItCannotReconcile) {
    store(core::SALDOBANCOS, [] {
        SAB.CODIGO = "B01";
        SAB.FECHACON = rt::date(3, 31, 2024);
        SAB.MESCON = 3;
        SAB.ANIOCON = 2024;
    });
    const char* warning = "Mensaje de Advertencia";
    const struct {
        const char *month, *year, *text, *focus, *yearShown, *title;
    } rows[] = {
        {"2", "1999", "El año indicado no es válido.", "?BAN:ANIOEDO", "", warning},
        {"1", "2024", "Fecha de conciliación no válida, es menor o igual a la última conciliación.", "?BAN:MESEDO",
         "2024", warning},
        {"3", "2024", "Existe una conciliación para la fecha indicada.", "?BAN:ANIOEDO", "2024", warning},
        {"13", "1999", "El rango de valores permitidos es del 1 al 12.", "?BAN:MESEDO", "1999", warning},
        {"2", "0", "No ha indicado el año del Edo. de cuenta.", "?BAN:ANIOEDO", "", "Mensaje al Usuario"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.text);
        ScriptDriver d;
        d.type("?BAN:CODIGO", "B01")
            .press(key::TAB)
            .type("?BAN:MESEDO", r.month)
            .press(key::TAB)
            .type("?BAN:ANIOEDO", r.year)
            .press(key::TAB)
            .answer(rt::BUTTON_OK)
            .inspect([&r](const Screen& s) {
                EXPECT_EQ(s.focusName(), r.focus);
                EXPECT_EQ(s.value("?BAN:ANIOEDO"), r.yearShown);
                EXPECT_FALSE(s.shown("?Conciliar"));
            })
            .accept("?Close");
        Conciliacion_Brw();
        ASSERT_TRUE(d.ok()) << d.account();
        EXPECT_EQ(boxTexts(d), std::vector<std::string>{r.text});
        EXPECT_EQ(d.messages().at(0).title, r.title);
        readBank("B01");
        EXPECT_EQ(BAN.MESEDO, 0) << "no statement stored";
    }
}

// The bank form's keys: back a field with Esc, Up and Shift+Tab (out of the
// form from the code, and from the name when changing), Down along the
// formats to "&Aceptar" (from the collection cheque's at once for a bank
// without account).
TEST_F(Windows, TheBankFormsKeysStepBackAndDownTheFormats) {
    const struct {
        int request;
        bool noAccount;
        const char* from;
        int key;
        const char* to;  // empty: the form closed
    } rows[] = {
        {ui::InsertRecord, false, "?BAN:CODIGO", key::ESC, ""},
        {ui::InsertRecord, false, "?BAN:CODIGO", key::UP, ""},
        {ui::InsertRecord, false, "?BAN:NOMBRE", key::ESC, "?BAN:CODIGO"},
        {ui::InsertRecord, false, "?BAN:NOMBRE", key::UP, "?BAN:CODIGO"},
        {ui::ChangeRecord, false, "?BAN:NOMBRE", key::ESC, ""},
        {ui::ChangeRecord, false, "?BAN:NOMBRE", key::SHIFT_TAB, ""},
        {ui::ChangeRecord, false, "?BAN:CUENTA", key::UP, "?BAN:BANCOINTERNO"},
        {ui::ChangeRecord, false, "?BAN:NOMBRECHE", key::DOWN, "?BAN:NOMBRERPT"},
        {ui::ChangeRecord, true, "?BAN:NOMBRECHE", key::DOWN, "?OK"},
        {ui::ChangeRecord, false, "?BAN:NOMBRERPT", key::DOWN, "?OK"},
        {ui::ChangeRecord, false, "?BAN:NOMBRERPTDEP", key::DOWN, "?BAN:NOMBRERPTND"},
        {ui::ChangeRecord, false, "?BAN:NOMBRERPTND", key::DOWN, "?BAN:NOMBRERPTNC"},
        {ui::ChangeRecord, false, "?BAN:NOMBRERPTNC", key::DOWN, "?OK"},
        {ui::ChangeRecord, false, "?BAN:TELCONF1", key::ESC, "?BAN:NOMBRERPTNC"},
        {ui::ChangeRecord, false, "?BAN:NOMBRECHE", key::UP, "?BAN:CUENTAIDB"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.from) + " " + ui::keyName(r.key) + (r.noAccount ? " no account" : ""));
        openBank();
        BAN.BANCOINTERNO = r.noAccount ? 1 : 0;
        ScriptDriver d;
        // A new bank's name wants its code first; leaving it typed asks.
        const bool typed = r.request == ui::InsertRecord && std::string(r.from) == "?BAN:NOMBRE";
        if (typed) d.type("?BAN:CODIGO", "B09").press(key::TAB);
        d.focus(r.from).press(r.key);
        if (*r.to) d.inspect([&r](const Screen& s) { EXPECT_EQ(s.focusName(), r.to); }).accept("?Cancel");
        if (typed) d.answer(rt::BUTTON_YES);  // "¿Seguro que desea cancelar?"
        EXPECT_EQ(runWith(r.request, UpdateBancos), ui::RequestCancelled);
        ASSERT_TRUE(d.ok()) << d.account();
        files.reset();
    }
}

TEST_F(Windows, AReplenishingChequeBearsItsTaxAndPutsTheRestIntoTheCashiersBox) {
    store(core::ASECUSUML, [] {
        core::ASEC.CODUSER = "ANA";
        core::ASEC.DESCRIP = "Ana Cajera";
        core::ASEC.ACTUALIZACAJA = 1;
    });
    readBank("B01");
    ScriptDriver d;
    d.press(key::ENTER)
        .press(key::ENTER)
        .press(key::ENTER)  // the cheque: its tax check
        .accept("?MOV:REPCAJA")
        .type("?LOC:USUARIOCAJERO", "ANA")
        .type("?MOV:REFEREN", "000555")
        .press(key::ENTER)
        .type("?MOV:BENEFICIARIO", "Juan Perez")
        .press(key::ENTER)
        .answer(rt::BUTTON_NO)  // not kept as a payee
        .press(key::ENTER)
        .press(key::ENTER)
        .type("?MOV:CREDITOS", "300")
        .press(key::ENTER)
        .expectWindow("Act_Cuentas")
        .inspect([](const Screen& s) { EXPECT_EQ(s.value("?CON:DEBITOS"), "300.00"); });
    balanceAndSave(d);
    EXPECT_EQ(runWith(ui::InsertRecord, UpdateMovbanco), ui::RequestCompleted);
    ASSERT_TRUE(d.ok()) << d.account();
    EXPECT_EQ(balances(), "4698.20 4698.20 50.00 20.00");
    data::RecordFile& cam = core::CAJAM.file();
    ASSERT_EQ(cam.openOrCreate(), 0);
    core::CAJAM.buffer().clear();
    ASSERT_EQ(cam.setKeyFrom(1), 0);
    ASSERT_EQ(cam.next(), 0);
    EXPECT_EQ(core::CAM.CODCAJA.get(), "ANA");
    EXPECT_EQ(core::CAM.TIPTRAN.get(), "MOV+");
    EXPECT_EQ(core::CAM.MONTOCOBRADO.get().toString(2), "298.20");
    EXPECT_EQ(core::CAM.NUMCHETAR.get(), "000555");
    cam.close();
}

TEST_F(Windows, AChangedDepositMovesTheBalancesByTheDifference) {
    storeMovement("D1", "DP", rt::date(3, 1, 2024), "500", "0");
    readBank("B01");
    ASSERT_TRUE(readMovement("D1"));
    ScriptDriver d;
    d.inspect([](const Screen& s) { EXPECT_EQ(s.focusName(), "?MOV:REFEREN"); })
        .press(key::ENTER)
        .press(key::ENTER)
        .press(key::ENTER)
        .press(key::ENTER)
        .type("?MOV:DEBITOS", "450")
        .press(key::ENTER)
        .expectWindow("Act_Cuentas");
    balanceAndSave(d);
    EXPECT_EQ(runWith(ui::ChangeRecord, UpdateMovbanco), ui::RequestCompleted);
    ASSERT_TRUE(d.ok()) << d.account();
    EXPECT_EQ(balances(), "4950.00 4950.00 50.00 20.00");
    ASSERT_TRUE(readMovement("D1"));
    EXPECT_EQ(MOV.DEBITOS.get().toString(2), "450.00");
}

TEST_F(Windows, TheMonthlyBalancesShowEachMonthsReconciledMovements) {
    for (auto [month, closing] : {std::pair{1, rt::date(1, 31, 2024)}, {2, rt::date(2, 29, 2024)}}) {
        store(core::SALDOBANCOS, [month = month, closing = closing] {
            SAB.CODIGO = "B01";
            SAB.FECHACON = closing;
            SAB.MESCON = month;
            SAB.ANIOCON = 2024;
        });
    }
    storeMovement("J1", "DP", rt::date(1, 3, 2024), "10", "0");
    storeMovement("F1", "CH", rt::date(2, 3, 2024), "0", "20");
    storeMovement("F2", "NC", rt::date(2, 4, 2024), "5", "0");
    for (auto [control, closing] :
         {std::pair{"J1", rt::date(1, 31, 2024)}, {"F1", rt::date(2, 29, 2024)}, {"F2", rt::date(2, 29, 2024)}}) {
        data::RecordFile& f = core::MOVBANCO.file();
        f.openOrCreate();
        MOV.CONTROL = control;
        ASSERT_EQ(f.get(MOV.KEYMOV01), 0);
        MOV.FECHACON = closing;
        MOV.CONCILIADA = 1;
        ASSERT_EQ(f.put(), 0);
        f.close();
    }
    readBank("B01");
    ScriptDriver d;
    d.inspect([](const Screen& s) {
         EXPECT_EQ(column(s, 0, "?List:Meses"), (std::vector<std::string>{"Enero", "Febrero"}));
         EXPECT_EQ(column(s, 1, "?List:Movimientos"), std::vector<std::string>{"DP"});
     })
        .choose("?List:Meses", 2)
        .inspect([](const Screen& s) {
            EXPECT_EQ(column(s, 1, "?List:Movimientos"), (std::vector<std::string>{"CH", "NC"}));
            EXPECT_EQ(s.value("?Mes:SALDOCONACT"), "Febrero del 2024");
        })
        .accept("?Close");
    SaldosBancos_Brw();
    ASSERT_TRUE(d.ok()) << d.account();
}

// A payee added from a cheque is registered in the linked accounting
// package under the third party's code typed for it; a package whose list of
// third parties cannot be written says so and the movement goes on.
class PayeeInAccounting : public Windows {
protected:
    void SetUp() override {
        Windows::SetUp();
        programs = program + "/conta";
        data = datos + "/conta";
        std::filesystem::create_directories(programs);
        std::filesystem::create_directories(data);
        data::RecordFile& f = core::PARAMEML.file();
        ASSERT_EQ(f.openOrCreate(), 0);
        PAR.CONTROL = 1;
        ASSERT_EQ(f.get(PAR.KEYPAR01), 0);
        PAR.RUTACONTAB = programs;
        PAR.RUTADATOSCONTAB = data;
        ASSERT_EQ(f.put(), 0);
        f.close();
        readBank("B01");
    }
    // A cheque to a new payee kept in the file, and its third party's code.
    ScriptDriver& addPayee(ScriptDriver& d) {
        return d.press(key::ENTER)
            .press(key::ENTER)
            .press(key::ENTER)
            .type("?MOV:REFEREN", "000556")
            .press(key::ENTER)
            .type("?MOV:BENEFICIARIO", "Farmacia del Centro, Compañía Anónima de Caracas")
            .press(key::ENTER)
            .answer(rt::BUTTON_YES)
            .expectWindow("Tercero_Win")
            .type("?GLO:CODTER", "J-30123456-7")
            .accept("?OK");
    }
    std::string thirdParties() const {
        std::ifstream in(data + "/" + thirdPartiesFile, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    std::string programs, data;
};

TEST_F(PayeeInAccounting, TheNewPayeeBecomesAThirdPartyWithItsCodeAndName) {
    {
        std::ofstream out(data + "/" + thirdPartiesFile, std::ios::binary);
        out << "V-1            Ana Perez                               \r\n";
    }
    ScriptDriver d;
    addPayee(d).expectWindow("UpdateMovbanco").close().answer(rt::BUTTON_YES);  // the movement typed goes
    runWith(ui::InsertRecord, UpdateMovbanco);
    ASSERT_TRUE(d.ok()) << d.account();
    // The code in 15 columns, the name cut to 40; what was listed stays.
    EXPECT_EQ(thirdParties(),
              "V-1            Ana Perez                               \r\n"
              "J-30123456-7   Farmacia del Centro, Compañía Anónima de\r\n");
}

TEST_F(PayeeInAccounting, AThirdPartyThatCannotBeWrittenIsReported) {
    std::filesystem::create_directories(data + "/" + thirdPartiesFile);  // in the file's place
    ScriptDriver d;
    addPayee(d).answer(rt::BUTTON_OK).expectWindow("UpdateMovbanco").close().answer(rt::BUTTON_YES);
    runWith(ui::InsertRecord, UpdateMovbanco);
    ASSERT_TRUE(d.ok()) << d.account();
    const auto shown = d.messages();
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(shown[1].text, "Error en la creación del tercero en contabilidad.");
    EXPECT_EQ(shown[1].title, "Mensaje de Error");
}

}  // namespace
}  // namespace clinora::banks::testing

namespace clinora::banks::testing {
namespace {

// F2 in the bank form opens the lookup of the field it is pressed in: the
// account list for both accounts, the file dialog of each format; left
// without a choice, the focus stays in the field.
TEST_F(Windows, F2InTheBankFormOpensTheLookupOfItsField) {
    const struct {
        const char* field;
        const char* opens;  // the window, or the title of the file dialog
    } rows[] = {
        {"?BAN:CUENTACON", "SelectCuentas"},
        {"?BAN:CUENTAIDB", "SelectCuentas"},
        {"?BAN:NOMBRECHE", "Seleccione el Formato de cheque cobro"},
        {"?BAN:NOMBRERPT", "Seleccione el Formato de Pago"},
        {"?BAN:NOMBRERPTDEP", "Seleccione el Formato de depósito"},
        {"?BAN:NOMBRERPTND", "Seleccione el Formato de Nota Débito"},
        {"?BAN:NOMBRERPTNC", "Seleccione el Formato de Nota Crédito"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.field);
        openBank();
        const bool list = std::string(r.opens) == "SelectCuentas";
        ScriptDriver d;
        d.focus(r.field).press(key::F2);
        if (list)
            d.expectWindow(r.opens).close().expectWindow("UpdateBancos");
        else
            d.answerFile("");
        d.inspect([&r](const Screen& s) { EXPECT_EQ(s.focusName(), r.field); }).accept("?Cancel");
        EXPECT_EQ(runWith(ui::ChangeRecord, UpdateBancos), ui::RequestCancelled);
        ASSERT_TRUE(d.ok()) << d.account();
        if (!list) {
            ASSERT_EQ(d.fileRequests().size(), 1u);
            EXPECT_EQ(d.fileRequests()[0].title, r.opens);
        }
        files.reset();
    }
}

// The reconciled balance of an account without its accounting account opens
// the list of accounts: a choice fills the account and the balance is
// entered; left without one, the focus goes to the account.
TEST_F(Windows, TheReconciledBalanceWithoutItsAccountOpensTheAccounts) {
    for (const bool choose : {true, false}) {
        SCOPED_TRACE(choose);
        openBank();
        ScriptDriver d;
        d.type("?BAN:CUENTACON", "").focus("?BAN:SALANTCON").expectWindow("SelectCuentas");
        if (choose)
            d.choose("?Browse:1", 2, true);
        else
            d.close();
        d.expectWindow("UpdateBancos")
            .inspect([choose](const Screen& s) {
                EXPECT_EQ(s.value("?BAN:CUENTACON"), choose ? "4.1.01" : "");
                EXPECT_EQ(s.focusName(), choose ? "?BAN:SALANTCON" : "?BAN:CUENTACON");
            })
            .accept("?Cancel")
            .answer(rt::BUTTON_YES);  // the account typed is dropped
        EXPECT_EQ(runWith(ui::ChangeRecord, UpdateBancos), ui::RequestCancelled);
        ASSERT_TRUE(d.ok()) << d.account();
        files.reset();
    }
}

// Esc and Shift+Tab on the list of banks, and on the reconciliation's query
// of them, close it as "&Salir" does; F3 on the query shows the highlighted
// bank's monthly balances and comes back to the list.
TEST_F(Windows, TheBankListClosesOnEscAndShiftTab) {
    const struct {
        int (*list)();
        const char* name;
        int key;
    } rows[] = {
        {Bancos_Brw, "Bancos_Brw", key::ESC},
        {Bancos_Brw, "Bancos_Brw", key::SHIFT_TAB},
        {Consulta_Conciliacion, "Consulta_Conciliacion", key::ESC},
        {Consulta_Conciliacion, "Consulta_Conciliacion", key::SHIFT_TAB},
        {Consulta_Conciliacion, "Consulta_Conciliacion", key::F3},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.name) + " " + ui::keyName(r.key));
        const bool balances = r.key == key::F3;
        ScriptDriver d;
        d.focus("?Browse:1").press(r.key);
        if (balances)
            d.expectWindow("SaldosBancos_Brw")
                .inspect([](const Screen& s) { EXPECT_EQ(s.value("?BAN:CODIGO"), "B01"); })
                .close()
                .expectWindow(r.name)
                .inspect([](const Screen& s) { EXPECT_EQ(s.focusName(), "?Browse:1"); })
                .accept("?Close");
        r.list();
        ASSERT_TRUE(d.ok()) << d.account();
        std::vector<std::string> opened{r.name};
        if (balances) opened.push_back("SaldosBancos_Brw");
        EXPECT_EQ(d.windowsOpened(), opened);
    }
}

// The reconciliation's list marks and unmarks the highlighted movement with
// the space bar.
TEST_F(Windows, TheSpaceBarMarksAndUnmarksTheHighlightedMovement) {
    storeMovement("D1", "DP", rt::date(2, 5, 2024), "400", "0");
    for (const int marked : {1, 0}) {
        SCOPED_TRACE(marked);
        ScriptDriver d;
        d.type("?BAN:CODIGO", "B01")
            .press(key::TAB)
            .type("?BAN:MESEDO", "2")
            .press(key::TAB)
            .type("?BAN:ANIOEDO", "2024")
            .press(key::TAB)
            .type("?BAN:SALDOEDO", "100")
            .press(key::TAB)
            .inspect([](const Screen& s) {
                EXPECT_EQ(s.focusName(), "?List");
                EXPECT_EQ(column(s, 1, "?List"), std::vector<std::string>{"DP"});
            })
            .press(key::SPACE)
            .inspect([](const Screen& s) { EXPECT_EQ(s.focusName(), "?List"); })
            .accept("?Close");
        Conciliacion_Brw();
        ASSERT_TRUE(d.ok()) << d.account();
        ASSERT_TRUE(readMovement("D1"));
        EXPECT_EQ(MOV.MARCAR, marked);
    }
}

// The summary's keys from the tax amount and its two buttons, with the
// difference closed (the tax keyed 0) or still open: the tax amount's back
// keys and Esc on "&Aceptar" close, Right and Left cross between the
// buttons while both show, and the back keys on "&Salir" return to the tax
// amount of a bank that bears it.
TEST_F(Windows, TheSummarysKeysCrossItsButtonsAndStepBackToTheTax) {
    storeMovement("D1", "DP", rt::date(2, 5, 2024), "400", "0", 0, 0, "0", 1);
    storeMovement("C1", "CH", rt::date(2, 6, 2024), "0", "100", 0, 0, "0.30", 1);
    const struct {
        bool closed;  // the difference closed first
        int tax;      // BAN:IDB
        const char* from;
        int key;
        const char* to;  // empty: the summary closed
    } rows[] = {
        {false, 1, "?LOC:MONTOIDBCONCILIA", key::ESC, ""},
        {false, 1, "?LOC:MONTOIDBCONCILIA", key::UP, ""},
        {false, 1, "?LOC:MONTOIDBCONCILIA", key::SHIFT_TAB, ""},
        {true, 1, "?OK", key::RIGHT, "?Close"},
        {true, 1, "?OK", key::ESC, ""},
        {true, 1, "?Close", key::LEFT, "?OK"},
        {false, 1, "?Close", key::LEFT, "?Close"},
        {true, 1, "?Close", key::UP, "?LOC:MONTOIDBCONCILIA"},
        {true, 1, "?Close", key::SHIFT_TAB, "?LOC:MONTOIDBCONCILIA"},
        {false, 1, "?Close", key::ESC, "?LOC:MONTOIDBCONCILIA"},
        {false, 0, "?Close", key::UP, "?Close"},
        {false, 1, "?Close", key::ENTER, ""},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.from) + " " + ui::keyName(r.key) + (r.closed ? " closed" : " open"));
        readBank("B01");
        BAN.IDB = r.tax;
        BAN.MESEDO = 2;
        BAN.ANIOEDO = 2024;
        BAN.SALDOEDO = rt::Value(amount("5300"));
        state().grabo = 0;
        ScriptDriver d;
        if (r.closed) d.type("?LOC:MONTOIDBCONCILIA", "0").press(key::TAB);
        d.focus(r.from).press(r.key);
        if (*r.to) d.inspect([&r](const Screen& s) { EXPECT_EQ(s.focusName(), r.to); }).close();
        Conciliacion_Win();
        ASSERT_TRUE(d.ok()) << d.account();
        EXPECT_TRUE(d.messages().empty());
        EXPECT_EQ(state().grabo, 0);
    }
}

// F3 on a month's movements shows the highlighted one in the viewer, whose
// "&Salir" brings the focus back to the months.
TEST_F(Windows, F3OnAMonthsMovementShowsItAndReturnsToTheMonths) {
    store(core::SALDOBANCOS, [] {
        SAB.CODIGO = "B01";
        SAB.FECHACON = rt::date(1, 31, 2024);
        SAB.MESCON = 1;
        SAB.ANIOCON = 2024;
    });
    storeMovement("J1", "DP", rt::date(1, 3, 2024), "10", "0");
    data::RecordFile& f = core::MOVBANCO.file();
    f.openOrCreate();
    MOV.CONTROL = "J1";
    ASSERT_EQ(f.get(MOV.KEYMOV01), 0);
    MOV.FECHACON = rt::date(1, 31, 2024);
    MOV.CONCILIADA = 1;
    ASSERT_EQ(f.put(), 0);
    f.close();
    readBank("B01");
    ScriptDriver d;
    d.focus("?List:Movimientos")
        .inspect([](const Screen& s) { EXPECT_TRUE(s.shown("?Ver")); })
        .press(key::F3)
        .expectWindow("VerMovBanco_Frm")
        .inspect([](const Screen& s) { EXPECT_EQ(s.value("?MOV:REFEREN"), "J1"); })
        .accept("?Close")
        .expectWindow("SaldosBancos_Brw")
        .inspect([](const Screen& s) {
            EXPECT_EQ(s.focusName(), "?List:Meses");
            EXPECT_FALSE(s.shown("?Ver"));
        })
        .accept("?Close");
    SaldosBancos_Brw();
    ASSERT_TRUE(d.ok()) << d.account();
}

// The movement form's path by kind, from the radio of the kind on: each
// radio's way on (past the tax check of a bank that bears it, the
// point-of-sale check of a deposit) and to its neighbours, the payee a
// note sets, the checks and the cashier on to the reference and back, the
// amount of the kind after the description, the void check between the
// reference and the payee, and F2's pickers on the payee and the cashier.
TEST_F(Windows, TheMovementFormsPathFollowsTheKind) {
    const struct {
        const char* kind;  // the radio taken first
        const char* from;
        int key;
        const char* to;
        const char* payee = nullptr;
        bool voids = false;           // DCT:ANULARBAN: the void check after the reference
        const char* opens = nullptr;  // the picker the key opens, left with its close box
    } rows[] = {
        {"?TIPOREF:CH", "?TIPOREF:CH", key::ENTER, "?GLO:APLICAIDB"},
        {"?TIPOREF:CH", "?TIPOREF:CH", key::DOWN, "?GLO:APLICAIDB"},
        {"?TIPOREF:CH", "?TIPOREF:CH", key::RIGHT, "?TIPOREF:DP"},
        {"?TIPOREF:CH", "?TIPOREF:CH", key::UP, "?MOV:FECHALIB"},
        {"?TIPOREF:DP", "?TIPOREF:DP", key::ENTER, "?GLO:ESPUNTODEVENTA"},
        {"?TIPOREF:DP", "?TIPOREF:DP", key::LEFT, "?TIPOREF:CH"},
        {"?TIPOREF:DP", "?TIPOREF:DP", key::RIGHT, "?TIPOREF:NC"},
        {"?TIPOREF:DP", "?TIPOREF:DP", key::ESC, "?MOV:FECHALIB"},
        {"?TIPOREF:NC", "?TIPOREF:NC", key::ENTER, "?MOV:REFEREN", "NOTA DE CREDITO"},
        {"?TIPOREF:NC", "?TIPOREF:NC", key::LEFT, "?TIPOREF:DP"},
        {"?TIPOREF:NC", "?TIPOREF:NC", key::RIGHT, "?TIPOREF:ND"},
        {"?TIPOREF:ND", "?TIPOREF:ND", key::ENTER, "?GLO:APLICAIDB", "NOTA DE DEBITO"},
        {"?TIPOREF:ND", "?TIPOREF:ND", key::LEFT, "?TIPOREF:NC"},
        {"?TIPOREF:ND", "?TIPOREF:ND", key::SHIFT_TAB, "?MOV:FECHALIB"},
        {"?TIPOREF:CH", "?GLO:APLICAIDB", key::ENTER, "?MOV:REFEREN"},
        {"?TIPOREF:ND", "?GLO:APLICAIDB", key::DOWN, "?MOV:REFEREN"},
        {"?TIPOREF:DP", "?GLO:ESPUNTODEVENTA", key::DOWN, "?MOV:REFEREN"},
        {"?TIPOREF:DP", "?GLO:ESPUNTODEVENTA", key::UP, "?TIPOREF:DP"},
        {"?TIPOREF:CH", "?LOC:USUARIOCAJERO", key::ENTER, "?MOV:REFEREN"},
        {"?TIPOREF:CH", "?LOC:USUARIOCAJERO", key::ESC, "?MOV:REPCAJA"},
        {"?TIPOREF:NC", "?MOV:REFEREN", key::ESC, "?TIPOREF:NC"},
        {"?TIPOREF:CH", "?MOV:REFEREN", key::ENTER, "?MOV:BENEFICIARIO"},
        {"?TIPOREF:ND", "?MOV:CONCEPTO1", key::ENTER, "?MOV:CREDITOS"},
        {"?TIPOREF:ND", "?MOV:CONCEPTO1", key::DOWN, "?MOV:CREDITOS"},
        {"?TIPOREF:DP", "?MOV:CONCEPTO1", key::ENTER, "?MOV:DEBITOS"},
        {"?TIPOREF:NC", "?MOV:CONCEPTO1", key::DOWN, "?MOV:DEBITOS"},
        {"?TIPOREF:DP", "?MOV:CONCEPTO1", key::UP, "?MOV:CONCEPTO"},
        {"?TIPOREF:CH", "?MOV:REFEREN", key::ENTER, "?MOV:NULO", nullptr, true},
        {"?TIPOREF:CH", "?MOV:NULO", key::ENTER, "?MOV:BENEFICIARIO", nullptr, true},
        {"?TIPOREF:DP", "?MOV:NULO", key::DOWN, "?MOV:BENEFICIARIO", nullptr, true},
        {"?TIPOREF:CH", "?MOV:NULO", key::ESC, "?MOV:REFEREN", nullptr, true},
        {"?TIPOREF:NC", "?MOV:NULO", key::UP, "?MOV:REFEREN", nullptr, true},
        {"?TIPOREF:ND", "?MOV:NULO", key::SHIFT_TAB, "?MOV:REFEREN", nullptr, true},
        {"?TIPOREF:CH", "?MOV:BENEFICIARIO", key::F2, "?MOV:BENEFICIARIO", nullptr, false, "SelecBeneficiario"},
        {"?TIPOREF:CH", "?LOC:USUARIOCAJERO", key::F2, "?LOC:USUARIOCAJERO", nullptr, false, "Seleccionarususario_Brw"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.kind) + " " + r.from + " " + ui::keyName(r.key));
        readBank("B01");
        core::DCT.ANULARBAN = r.voids ? 1 : 0;
        ScriptDriver d;
        d.press(key::ENTER).press(key::ENTER).accept(r.kind);
        if (std::string(r.from) != r.kind) d.press(key::ENTER);
        const std::string from = r.from;
        if (from.starts_with("?MOV:CONCEPTO") || from == "?MOV:NULO" || from == "?MOV:BENEFICIARIO")
            d.type("?MOV:REFEREN", "R-1");
        d.focus(r.from).press(r.key);
        if (r.opens) d.expectWindow(r.opens).close().expectWindow("UpdateMovbanco");
        d.inspect([&r](const Screen& s) {
            EXPECT_EQ(s.focusName(), r.to);
            if (r.payee) {
                EXPECT_EQ(s.value("?MOV:BENEFICIARIO"), r.payee);
            }
            // A neighbouring radio reached is the kind taken.
            const std::string to = r.to;
            if (to.starts_with("?TIPOREF:") && to != r.kind) {
                EXPECT_EQ(s.value("?MOV:TIPOREF"), to.substr(9));
            }
        });
        d.accept("?Cancel");
        EXPECT_EQ(runWith(ui::InsertRecord, UpdateMovbanco), ui::RequestCancelled);
        ASSERT_TRUE(d.ok()) << d.account();
    }
    core::DCT.ANULARBAN = 0;
}

// The ways out of the movement form by key: the back keys on the date of a
// new one (a pending cheque's first asks, No staying on the date), on the
// reference of a stored one, and, deleting, any key but Enter on
// "&Totalizar". None writes anything.
TEST_F(Windows, TheMovementFormsBackKeysLeaveFromItsFirstField) {
    const struct {
        int request;
        bool cheque;  // GLO:PAGOCHEQUE: a pending payment's cheque
        const char* from;
        int key;
        unsigned answer;    // to the pending cheque's question; 0 none asked
        const char* stays;  // the focus kept, or nullptr: the form left
    } rows[] = {
        {ui::InsertRecord, false, "?MOV:FECHA", key::ESC, 0, nullptr},
        {ui::InsertRecord, false, "?MOV:FECHA", key::UP, 0, nullptr},
        {ui::InsertRecord, true, "?MOV:FECHA", key::SHIFT_TAB, rt::BUTTON_YES, nullptr},
        {ui::InsertRecord, true, "?MOV:FECHA", key::ESC, rt::BUTTON_NO, "?MOV:FECHA"},
        {ui::ChangeRecord, false, "?MOV:REFEREN", key::ESC, 0, nullptr},
        {ui::ChangeRecord, false, "?MOV:REFEREN", key::UP, 0, nullptr},
        {ui::DeleteRecord, false, "?OK", key::ESC, 0, nullptr},
        {ui::DeleteRecord, false, "?OK", key::DOWN, 0, nullptr},
    };
    storeMovement("D1", "DP", rt::date(3, 1, 2024), "500", "0");
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.from) + " " + ui::keyName(r.key) + " request " + std::to_string(r.request));
        readBank("B01");
        if (r.request != ui::InsertRecord) {
            ASSERT_TRUE(readMovement("D1"));
        }
        core::GLO.PAGOCHEQUE = r.cheque ? 1 : 0;
        ScriptDriver d;
        d.focus(r.from).press(r.key);
        if (r.answer) d.answer(r.answer);
        if (r.stays) d.inspect([&r](const Screen& s) { EXPECT_EQ(s.focusName(), r.stays); }).accept("?Cancel");
        EXPECT_EQ(runWith(r.request, UpdateMovbanco), ui::RequestCancelled);
        ASSERT_TRUE(d.ok()) << d.account();
        if (r.answer) {
            EXPECT_EQ(boxTexts(d), std::vector<std::string>{"Si cancela esta operación no se actualizaran los "
                                                            "movimientos bancarios.|Desea cancelar la operación."});
        }
        ASSERT_TRUE(readMovement("D1"));
        EXPECT_EQ(balances(), "5000.00 5000.00 50.00 20.00");
    }
    core::GLO.PAGOCHEQUE = 0;
}

// The bank's line form walks as the shared one: the account's back keys
// leave without a line (and give its number back), the description steps
// back to the account, the credit on to "&Aceptar" and back from it.
TEST_F(Windows, TheBanksLineFormStepsBackAndOnAndLeavesFromTheAccount) {
    const struct {
        const char* from;
        int key;
        const char* to;  // empty: the form left
    } rows[] = {
        {"?CON:CUENTACON", key::ESC, ""},
        {"?CON:CUENTACON", key::UP, ""},
        {"?CON:DESCRIP1", key::SHIFT_TAB, "?CON:CUENTACON"},
        {"?CON:DESCRIP1", key::DOWN, "?CON:DEBITOS"},
        {"?CON:CREDITOS", key::DOWN, "?OK"},
        {"?OK", key::UP, "?CON:CREDITOS"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.from) + " " + ui::keyName(r.key));
        core::GLO.LINEA = 1;
        core::GLO.DIFERENCIAS = amount("-10");
        CON.CONTROL = "M1";
        const std::string to = r.to;
        ScriptDriver d;
        if (!to.empty()) d.type("?CON:CUENTACON", "4.1.01").accept("?CON:CUENTACON");
        d.focus(r.from).press(r.key);
        if (!to.empty()) d.inspect([&to](const Screen& s) { EXPECT_EQ(s.focusName(), to); }).accept("?Cancel");
        EXPECT_EQ(runWith(ui::InsertRecord, Act_Cuentas), ui::RequestCancelled);
        ASSERT_TRUE(d.ok()) << d.account();
    }
    EXPECT_EQ(state().lineasAceptadas, 0);
    core::GLO.LINEA = 0;
    core::GLO.DIFERENCIAS = rt::Decimal(0);
}

// F4 on the pending payments takes the highlighted one off the list once
// confirmed; answered No, it stays.
TEST_F(Windows, F4TakesTheHighlightedPaymentOffThePendingList) {
    pendingPayment();
    for (const unsigned answer : {rt::BUTTON_NO, rt::BUTTON_YES}) {
        SCOPED_TRACE(answer);
        core::GLO.TIPREG = 0;
        const bool kept = answer == rt::BUTTON_NO;
        ScriptDriver d;
        d.inspect([](const Screen& s) { EXPECT_EQ(column(s, 0, "?Browse:1"), std::vector<std::string>{"F-77"}); })
            .focus("?Browse:1")
            .press(key::F4)
            .answer(answer)
            .inspect([kept](const Screen& s) {
                EXPECT_EQ(s.focusName(), "?Browse:1");
                EXPECT_EQ(s.control("?Browse:1").rows.size(), kept ? 1u : 0u);
            })
            .accept("?Close");
        MuestraCompras_Brw();
        ASSERT_TRUE(d.ok()) << d.account();
        EXPECT_EQ(boxTexts(d), std::vector<std::string>{"Esta Ud. seguro de cambiar el movimiento número :F-77"});
    }
}

// Picking a pending payment, by Enter or "S&eleccionar", first asks; No
// keeps the list with the focus, Yes hands the cheque's data back.
TEST_F(Windows, APendingPaymentIsPickedOnlyAfterItsQuestion) {
    pendingPayment();
    const struct {
        bool enter;  // else the button
        unsigned answer;
    } rows[] = {{true, rt::BUTTON_NO}, {true, rt::BUTTON_YES}, {false, rt::BUTTON_NO}, {false, rt::BUTTON_YES}};
    for (const auto& r : rows) {
        const bool yes = r.answer == rt::BUTTON_YES;
        SCOPED_TRACE(std::string(r.enter ? "Enter " : "S&eleccionar ") + (yes ? "Yes" : "No"));
        core::GLO.TIPREG = 0;
        ScriptDriver d;
        d.focus("?Browse:1");
        if (r.enter)
            d.press(key::ENTER);
        else
            d.accept("?Select");
        d.answer(r.answer);
        if (!yes) d.inspect([](const Screen& s) { EXPECT_EQ(s.focusName(), "?Browse:1"); }).accept("?Close");
        ui::GlobalRequest = ui::SelectRecord;
        EXPECT_EQ(MuestraCompras_Brw(), yes ? ui::RequestCompleted : ui::RequestCancelled);
        ASSERT_TRUE(d.ok()) << d.account();
        EXPECT_EQ(boxTexts(d), std::vector<std::string>{"Desea emitir el cheque de pago del documento F-77"});
        EXPECT_EQ(core::GLO.PAGOCHEQUE, yes ? 1 : 0);
        EXPECT_EQ(rt::clip(core::GLO.REFERENCIA.str()), yes ? "CH-9" : "");
    }
}

}  // namespace
}  // namespace clinora::banks::testing
