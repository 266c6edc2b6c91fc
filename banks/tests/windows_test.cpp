// The bank windows driven as a user would: the bank form's rules and what
// it saves, the movement form from the kind to the saved deposit, its
// rights, and the cashier picker's filter.
#include "banks/banks.hpp"
#include "banks/tests/bank_fixture.hpp"
#include "core/dictionary/files/secusuml.hpp"
#include "platform/ui/keys.hpp"

#include <memory>

namespace clinora::banks::testing {
namespace {

namespace key = ui::key;

class Windows : public Bank {
protected:
    // The bank read as its list leaves it for the form.
    void openBank() {
        files = std::make_unique<core::banks::OpenFiles>(std::initializer_list<const core::FileHandle*>{&core::BANCOS});
        BAN.CODIGO = "B01";
        ASSERT_EQ(core::BANCOS.file().get(BAN.KEYBAN01), 0);
    }
    std::unique_ptr<core::banks::OpenFiles> files;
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
        .accept("?Cancel");
    EXPECT_EQ(runWith(ui::ChangeRecord, UpdateBancos), ui::RequestCancelled);
    ASSERT_TRUE(d2.ok()) << d2.account();
    EXPECT_EQ(boxTexts(d2).back(), "No ha indicado el formato para el pago con cheque.");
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
        .expectWindow("Act_Cuentas1")
        .inspect([](const Screen& s) { EXPECT_EQ(s.value("?CON:CREDITOS"), "500.00"); })
        .type("?CON:CUENTACON", "4.1.01")
        .press(key::TAB)
        .accept("?OK")
        .accept("?Cancel")
        .expectWindow("UpdateMovbanco")
        .focus("?List")
        .press(key::ESC)
        .inspect([](const Screen& s) { EXPECT_EQ(s.focusName(), "?OK"); })
        .accept("?OK");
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
