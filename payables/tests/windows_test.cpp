// The payables window driven as a user would: a supplier's account, the
// invoice tab, and two invoices with their VAT withheld paid together by
// cheque, with the cheque's bank movement.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>

#include "core/dictionary/files/conceptosret.hpp"
#include "core/dictionary/files/movbanco.hpp"
#include "core/dictionary/files/secusuml.hpp"
#include "core/dictionary/files/tipostar.hpp"
#include "payables/payables.hpp"
#include "payables/tests/payables_fixture.hpp"
#include "platform/report/kit.hpp"
#include "platform/rt/picture.hpp"
#include "platform/ui/keys.hpp"
#include "platform/ui/notice.hpp"
#include "platform/ui/testing/refusal.hpp"
#include "reports/framework/dispatch.hpp"

namespace clinora::payables::testing {
namespace {

namespace key = ui::key;

class AccountWindowTest : public PayablesStation {
protected:
    void SetUp() override {
        PayablesStation::SetUp();
        writeSuite("IVAA=16\n");
        GLO.RUTAPROG = program;
        for (auto* right : {&DCT.ACTFACCXP, &DCT.ACTNDCXP, &DCT.ACTPAGCXP, &DCT.ACTNCCXP}) *right = 1;
        storeAccount("1.1.01", "Banco Uno");
        storeAccount("2.1.01", "Proveedores");
        setCounter("NROINIBANCHE", 40);
    }
    void TearDown() override {
        for (auto* right :
             {&DCT.ACTFACCXP, &DCT.ACTNDCXP, &DCT.ACTPAGCXP, &DCT.ACTNCCXP, &DCT.ACTGIRCXP, &DCT.ACTIMPCXP})
            *right = 0;
        GLO.RUTAPROG = "";
        GLO.PAGOCHEQUE = 0;
        PayablesStation::TearDown();
    }
    // The whole payment by cheque of bank B01 in a payment window.
    static ScriptDriver& payByCheque(ScriptDriver& d, const char* amount, const char* number) {
        return d.type("?LOC:MONTOEFE", "0")
            .press(key::TAB)
            .type("?LOC:MONTOCHE", amount)
            .press(key::TAB)
            .type("?LOC:CODBANCO", "B01")
            .press(key::TAB)
            .type("?LOC:NUMCHE", number)
            .press(key::TAB);
    }
    // Yes to the bank movement of the cheque, its accounting line on the
    // suppliers' account, and No to the cheque's print.
    static ScriptDriver& recordBankMovement(ScriptDriver& d) {
        return d
            .answer(rt::BUTTON_YES)  // "Desea crear movimiento en bancos."
            .expectWindow("MovBancoPagos")
            .press(key::ENTER)
            .press(key::ENTER)
            .press(key::ENTER)
            .press(key::ENTER)
            .accept("?Insert")
            .expectWindow("Act_Cuentas1")
            .type("?CON:CUENTACON", "2.1.01")
            .press(key::TAB)
            .accept("?OK")
            .accept("?Cancel")
            .expectWindow("MovBancoPagos")
            .focus("?List")
            .press(key::ESC)
            .accept("?OK")
            .answer(rt::BUTTON_NO);  // "Desea imprimir el cheque."
    }
    // P001's first open document's amount form asked for.
    static ScriptDriver& markingFirst(ScriptDriver& d) {
        return d.type("?GLO:CODIGO", "P001")
            .press(key::TAB)
            .chooseTab("?TabPago")
            .choose("?Browse:2", 1)
            .accept("?CHANGE");
    }
    // P001's first open document marked with its balance (or `part` of it)
    // and totalled: the one-document window is up.
    static ScriptDriver& payingFirst(ScriptDriver& d, const char* part = nullptr) {
        markingFirst(d);
        if (part != nullptr) d.expectWindow("PagarDetalleCxP_Frm").type("?CPD:MONTOPAG", part);
        return d.accept("?Aceptar").accept("?TOTALPAG").expectWindow("totalpagoCxP_UNO");
    }
    // P001's invoice F-7 (INV1) of `total`, all of it open; with `base` and
    // `vat`, that base taxed at 16 %.
    static void storeInvoiceF7(const char* total, const char* base = nullptr, const char* vat = nullptr) {
        store(CPDOCUML, [&] {
            CPD.CONTROL = "INV1";
            CPD.CONTROLDOC = "INV1";
            CPD.TIPREG = 0;
            CPD.CODIGO = "P001";
            CPD.TIPTRAN = "FAC";
            CPD.NUMREF = "F-7";
            CPD.FECEMIS = rt::date(3, 1, 2026);
            if (base != nullptr) {
                CPD.MONTOSUB = rt::Value(amount(base));
                CPD.MONTOBRU = rt::Value(amount(base));
                CPD.MONTOIMP = rt::Value(amount(vat));
                CPD.PORIMP = rt::Value(amount("16"));
            }
            CPD.MONTOTOT = rt::Value(amount(total));
            CPD.MONTOSAL = rt::Value(amount(total));
        });
    }
    // The bank movements stored.
    struct Movement {
        std::string kind, reference, payee, text;
        Decimal credit;
        long voucher = 0;
    };
    static std::vector<Movement> movements() {
        std::vector<Movement> v;
        data::RecordFile& mov = MOVBANCO.file();
        EXPECT_EQ(mov.openOrCreate(), 0);
        MOVBANCO.buffer().clear();
        for (mov.setKey(MOV.KEYMOV01); mov.next() == 0;)
            v.push_back({MOV.TIPOREF.get(), MOV.REFEREN.get(), MOV.BENEFICIARIO.get(), MOV.CONCEPTO.get(),
                         MOV.CREDITOS.get(), long(MOV.NROCOMPROBANTE)});
        mov.close();
        return v;
    }
    // Invoice F-9 of 1.60 marked on the debit-note tab and its note window opened.
    static ScriptDriver& openNoteOnTwoRates(ScriptDriver& d) {
        return d.type("?GLO:CODIGO", "P001")
            .press(key::TAB)
            .chooseTab("?TabNotaDebito")
            .choose("?Browse:3", 1)
            .accept("?CHANGE:2")
            .expectWindow("PagarDetalleCxP_Frm")
            .type("?CPD:MONTOPAG", "1.60")
            .accept("?Aceptar")
            .expectWindow("CuentasporPagar")
            .inspect([](const Screen&) { EXPECT_EQ(stored("INV2", CPD.TEMP_BASE_IMP).toString(2), "1.44"); })
            .accept("?TOTALNC")
            .expectWindow("totalpagoCxPconNotaDebito");
    }
    // The figures of each rate of the stored document `control`, its total
    // and what it leaves untaxed.
    static std::vector<std::string> rateFigures(const std::string& control) {
        std::vector<std::string> figures;
        for (auto* f : {&CPD.PORIMP, &CPD.BASEIMPONIBLEIVA, &CPD.MONTOIMP, &CPD.PORIMPR, &CPD.BASEIMPONIBLER,
                        &CPD.MONTOIMPR, &CPD.MONTOTOT, &CPD.TOTALEXENTAS})
            figures.push_back(stored(control, *f).toString(2));
        return figures;
    }
    // One figure of the stored document `control`.
    static Decimal stored(const std::string& control, data::DecimalRef& field) {
        data::RecordFile& f = CPDOCUML.file();
        const bool opened = !f.isOpen();
        if (opened) {
            EXPECT_EQ(f.openOrCreate(), 0);
        }
        CPD.CONTROL = control;
        EXPECT_EQ(f.get(CPD.KEYCPD01), 0) << control;
        const Decimal v = field.get();
        if (opened) f.close();
        return v;
    }
    // Keys an invoice in the tab and saves it.
    void keyInvoice(ScriptDriver& d, const char* number, const char* net) {
        d.chooseTab("?TabFactura")
            .type("?LOC:NUMREF", number)
            .press(key::TAB)
            .type("?LOC:DESCRIP1", "Compra de insumos")
            .press(key::TAB)
            .type("?LOC:MONTOSUB", net)
            .press(key::TAB)
            .accept("?ACEPTARFAC");
    }
};

TEST_F(AccountWindowTest, TwoInvoicesKeyedThenPaidTogetherByChequeWithItsBankMovement) {
    ScriptDriver d;
    d.type("?GLO:CODIGO", "P001").press(key::TAB).inspect([](const Screen& s) {
        EXPECT_EQ(s.value("?LOC:NOMBRE"), "Distribuidora Norte");
        EXPECT_TRUE(s.control("?Browse:1").rows.empty());
    });
    keyInvoice(d, "F-1", "1000");
    d.inspect([](const Screen& s) { EXPECT_EQ(s.focusName(), "?LOC:NUMREF"); });
    d.type("?LOC:NUMREF", "F-1")  // the number is taken: refused and emptied
        .press(key::TAB)
        .answer(rt::BUTTON_OK)
        .inspect([](const Screen& s) { EXPECT_EQ(s.value("?LOC:NUMREF"), ""); })
        .type("?LOC:NUMREF", "F-2")
        .press(key::TAB)
        .type("?LOC:DESCRIP1", "Compra de insumos")
        .press(key::TAB)
        .type("?LOC:MONTOSUB", "500")
        .press(key::TAB)
        .inspect([](const Screen& s) {
            EXPECT_EQ(s.value("?LOC:MONTOIMP"), "80.00");
            EXPECT_EQ(s.value("?LOC:MONTOIMPRET"), "60.00");
            EXPECT_EQ(s.value("?LOC:MONTOTOT"), "520.00");
        })
        .accept("?ACEPTARFAC")
        .chooseTab("?TAB5")
        .inspect([](const Screen& s) {
            EXPECT_EQ(column(s, 0, "?Browse:1"), (std::vector<std::string>{"FAC", "  N/DxRET", "FAC", "  N/DxRET"}));
            EXPECT_EQ(s.value("?LOC:TOTDEB"), "180.00");
            EXPECT_EQ(s.value("?LOC:TOTRE"), "(1,740.00)");
            EXPECT_EQ(s.value("?LOC:TOTSAL"), "(1,560.00)");
        })
        .chooseTab("?TabPago")
        .choose("?Browse:2", 1)
        .accept("?CHANGE")
        .expectWindow("PagarDetalleCxP_Frm")
        .inspect([](const Screen& s) { EXPECT_EQ(s.value("?CPD:MONTOPAG"), "1,040.00"); })
        .accept("?Aceptar")
        .choose("?Browse:2", 2)
        .accept("?CHANGE")
        .accept("?Aceptar")
        .inspect([](const Screen& s) {
            EXPECT_EQ(s.value("?LOC:MONTOAPAGAR"), "1,560.00");
            EXPECT_EQ(s.value("?GLO:CONTARPAG"), "2");
        })
        .accept("?TOTALPAG")
        .expectWindow("totalpagoCxP_VARIOS");
    payByCheque(d, "1560", "000123").type("?LOC:DESCRIP", "Pago marzo").press(key::TAB).accept("?ACEPTAR");
    recordBankMovement(d)
        .expectWindow("CuentasporPagar")
        .inspect([](const Screen& s) { EXPECT_TRUE(s.control("?Browse:2").rows.empty()); })
        .chooseTab("?TAB5")
        .inspect([](const Screen& s) {
            EXPECT_EQ(s.value("?LOC:TOTSAL"), "0.00");
            EXPECT_EQ(column(s, 0, "?Browse:1").size(), 6u);
        })
        .accept("?Salir");
    EXPECT_EQ(CuentasporPagar(), ui::RequestCompleted);
    ASSERT_TRUE(d.ok()) << d.account();

    const auto pag = docsOf("PAGxFAC");
    ASSERT_EQ(pag.size(), 2u);
    EXPECT_EQ(pag[0].montotot + pag[1].montotot, amount("1560"));
    EXPECT_EQ(pag[0].numdoc, "000001");
    const auto notes = docsOf("N/DxRET");
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(notes[0].numdoc, "000001");
    EXPECT_EQ(notes[1].numdoc, "000002");
    for (const auto& f : docsOf("FAC")) EXPECT_EQ(f.montosal, Decimal(0));
    readSupplier();
    EXPECT_EQ(PRO.MONTOCRE.get(), amount("1740"));
    EXPECT_EQ(PRO.MONTODEB.get(), amount("1740"));

    const auto mov = movements();
    ASSERT_EQ(mov.size(), 1u);
    EXPECT_EQ(mov[0].kind, "CH");
    EXPECT_EQ(mov[0].reference, "000123");
    EXPECT_EQ(mov[0].credit, amount("1560"));
    EXPECT_EQ(mov[0].payee, "Distribuidora Norte");
    EXPECT_EQ(mov[0].voucher, 40);
    EXPECT_EQ(mov[0].text, "Pago documento(s) F-1,F-2");
    readBank("B01");
    EXPECT_EQ(BAN.SALACTLIB.get(), amount("3440"));
}

// A document whose save fails is told once and stays in its tab as typed,
// for another try; nothing of it stands until that try stores it.
TEST_F(AccountWindowTest, AFailedSaveKeepsTheTypedInvoiceForAnotherTry) {
    bool refusing = true;
    ui::test::Refusal refusal(CPDOCUML.file(), {data::fileop::Add}, [&refusing] { return refusing; });
    std::string typed;
    ScriptDriver d;
    d.type("?GLO:CODIGO", "P001").press(key::TAB);
    keyInvoice(d, "F-1", "1000");
    d.answer(rt::BUTTON_OK)
        .inspect([&](const Screen& s) {
            refusing = false;
            EXPECT_EQ(s.value("?LOC:NUMREF"), "F-1");
            EXPECT_EQ(s.value("?LOC:DESCRIP1"), "Compra de insumos");
            typed = s.value("?LOC:MONTOSUB");
            EXPECT_FALSE(typed.empty());
            EXPECT_TRUE(docsOf("FAC").empty());
        })
        .accept("?ACEPTARFAC")
        .inspect([](const Screen& s) { EXPECT_EQ(s.value("?LOC:NUMREF"), ""); })
        .accept("?Salir");
    EXPECT_EQ(CuentasporPagar(), ui::RequestCompleted);
    ASSERT_TRUE(d.ok()) << d.account();
    EXPECT_EQ(d.messages().size(), 1u) << "one box for the failed save";
    const auto stored = docsOf("FAC");
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].montobru, amount("1000"));
}

// Two invoices paid together: the supplier's advances offered and checked,
// then each instrument proposed as what the ones before it leave, with the
// messages of the values missing on the way.
// Enter in the supplier's code takes the code as Tab does, not as a way out.
TEST_F(AccountWindowTest, EnterInTheCodeTakesTheSupplier) {
    ScriptDriver d;
    d.type("?GLO:CODIGO", "P001")
        .press(key::ENTER)
        .expectWindow("CuentasporPagar")
        .inspect([](const Screen& s) { EXPECT_EQ(s.value("?LOC:NOMBRE"), "Distribuidora Norte"); })
        .accept("?Salir");
    CuentasporPagar();
    ASSERT_TRUE(d.ok()) << d.account();
}

// Ten full stops, the reserved party's code, empty the code and stay there:
// no supplier list opens, with or without a supplier loaded before.
TEST_F(AccountWindowTest, TenFullStopsEmptyTheCodeAndOpenNoList) {
    for (bool loadedFirst : {false, true}) {
        SCOPED_TRACE(loadedFirst);
        ScriptDriver d;
        if (loadedFirst) d.type("?GLO:CODIGO", "P001").press(key::TAB);
        d.type("?GLO:CODIGO", "..........")
            .press(key::TAB)
            .expectWindow("CuentasporPagar")
            .inspect([](const Screen& s) {
                EXPECT_EQ(s.focusName(), "?GLO:CODIGO");
                EXPECT_EQ(s.value("?GLO:CODIGO"), "");
            })
            .accept("?Salir");
        CuentasporPagar();
        ASSERT_TRUE(d.ok()) << d.account();
    }
}

// The invoice's and the credit note's entries under their own prompts, which
// differ between the two tabs.
TEST_F(AccountWindowTest, TheDocumentTabsPromptsAreEachTabsOwn) {
    const struct {
        const char* prompt;
        const char* text;
    } rows[] = {
        {"?Prompt:LOC:NUMREF", "Nro. Factura:"},     {"?Prompt:LOC:DESCRIP1", "Detalle:"},
        {"?Prompt:LOC:DIASVEN", "a días"},           {"?Prompt:LOC:FECVENC", "Fecha Vencimiento:"},
        {"?Prompt:LOC:MONTOSUB", "Monto:"},          {"?Prompt:LOC:MONTOTOT", "Total factura:"},
        {"?Prompt:LOC:NUMREF1", "Número N/C:"},      {"?Prompt:LOC:DESCRIP11", "Detalle:"},
        {"?Prompt:LOC:FECEMIS1", "F. Emis/exped:"},  {"?Prompt:LOC:DIASVEN1", "Días de Vencimiento:"},
        {"?Prompt:LOC:FECVENC1", "F. Vencimiento:"}, {"?Prompt:LOC:MONTOSUB1", "Monto:"},
        {"?Prompt:LOC:MONTOTOT1", "Total N/D:"},
    };
    ScriptDriver d;
    d.type("?GLO:CODIGO", "P001")
        .press(key::TAB)
        .inspect([&rows](const Screen& s) {
            for (const auto& r : rows) EXPECT_EQ(s.control(r.prompt).text, r.text) << r.prompt;
        })
        .accept("?Salir");
    CuentasporPagar();
    ASSERT_TRUE(d.ok()) << d.account();
}

// The bills tab's controls under their own tips.
TEST_F(AccountWindowTest, TheBillsTabTipsAreItsOwn) {
    const struct {
        const char* control;
        const char* tip;
    } rows[] = {
        {"?LIST:3", "[Esc] para salir de modificar.|Regresa a monto global."},
    };
    ScriptDriver d;
    d.type("?GLO:CODIGO", "P001")
        .press(key::TAB)
        .inspect([&rows](const Screen& s) {
            for (const auto& r : rows) EXPECT_EQ(s.control(r.control).tip, r.tip) << r.control;
        })
        .accept("?Salir");
    CuentasporPagar();
    ASSERT_TRUE(d.ok()) << d.account();
}

// Each right shows its tab, or the statement, once a supplier is loaded;
// without it the control stays hidden.
TEST_F(AccountWindowTest, EachRightShowsItsTabOrTheStatement) {
    const struct {
        Byte* right;
        const char* control;
    } rows[] = {
        {&DCT.ACTFACCXP, "?TabFactura"},   {&DCT.ACTNDCXP, "?TabNotaCredito"}, {&DCT.ACTPAGCXP, "?TabPago"},
        {&DCT.ACTNCCXP, "?TabNotaDebito"}, {&DCT.ACTGIRCXP, "?TabGiros"},      {&DCT.ACTIMPCXP, "?ImpEdoCta"},
    };
    for (const auto& r : rows)
        for (const bool on : {true, false}) {
            SCOPED_TRACE(std::string(r.control) + (on ? " with" : " without") + " its right");
            for (const auto& other : rows) *other.right = 1;
            *r.right = on ? 1 : 0;
            ScriptDriver d;
            d.type("?GLO:CODIGO", "P001")
                .press(key::TAB)
                .inspect([&r, on](const Screen& s) { EXPECT_EQ(s.control(r.control).visible, on); })
                .accept("?Salir");
            EXPECT_EQ(CuentasporPagar(), ui::RequestCompleted);
            ASSERT_TRUE(d.ok()) << d.account();
        }
}

// "Retenido:" shows on both documents only for a company that is a special
// taxpayer; any other withholds nothing, its total the whole document's.
TEST_F(AccountWindowTest, TheVatWithheldShowsOnlyForASpecialTaxpayer) {
    const struct {
        const char *tab, *number, *description, *net, *withheld, *total;
    } tabs[] = {
        {"?TabFactura", "?LOC:NUMREF", "?LOC:DESCRIP1", "?LOC:MONTOSUB", "?LOC:MONTOIMPRET", "?LOC:MONTOTOT"},
        {"?TabNotaCredito", "?LOC:NUMREF1", "?LOC:DESCRIP11", "?LOC:MONTOSUB1", "?LOC:MONTOIMPRET1", "?LOC:MONTOTOT1"},
    };
    for (const auto& t : tabs)
        for (const Byte special : {Byte(1), Byte(0)}) {
            SCOPED_TRACE(std::string(t.tab) + (special ? " special" : " ordinary"));
            DCT.CONESPECIAL = special;
            ScriptDriver d;
            d.type("?GLO:CODIGO", "P001")
                .press(key::TAB)
                .chooseTab(t.tab)
                .type(t.number, "F-9")
                .press(key::TAB)
                .type(t.description, "Compra de insumos")
                .press(key::TAB)
                .type(t.net, "500")
                .press(key::TAB)
                .inspect([&t, special](const Screen& s) {
                    const std::string prompt = std::string("?Prompt:") + (t.withheld + 1);
                    EXPECT_EQ(s.control(t.withheld).visible, special != 0);
                    EXPECT_EQ(s.control(prompt).visible, special != 0);
                    EXPECT_EQ(s.control(prompt).text, "Retenido:");
                    EXPECT_EQ(s.value(t.withheld), special ? "60.00" : "0.00");
                    EXPECT_EQ(s.value(t.total), special ? "520.00" : "580.00");
                })
                .accept("?Salir");
            CuentasporPagar();
            ASSERT_TRUE(d.ok()) << d.account();
        }
}

TEST_F(AccountWindowTest, SeveralInvoicesPaidWithTheAdvancesAndEachInstrumentProposed) {
    storeDocument("FAC", "A1", "300", "300");
    storeDocument("FAC", "A2", "200", "200");
    storeDocument("N/DxP/A", "000001", "120", "120");
    setSupplier("0", "500", "120");
    store(TIPOSTAR, [] {
        TAR.CODTAR = "T1";
        TAR.NOMBRE = "Tarjeta uno";
    });
    ScriptDriver d;
    d.type("?GLO:CODIGO", "P001").press(key::TAB).chooseTab("?TabPago");
    for (int row : {1, 2}) d.choose("?Browse:2", row).accept("?CHANGE").accept("?Aceptar");
    d.accept("?TOTALPAG")
        .answer(rt::BUTTON_YES)  // apply the advances
        .expectWindow("totalpagoCxP_VARIOS")
        .inspect([](const Screen& s) {
            EXPECT_EQ(s.focusName(), "?LOC:MONTOPA");
            EXPECT_EQ(s.value("?LOC:MONTOPA"), "120.00");
            EXPECT_EQ(s.value("?LOC:MONTOEFE"), "380.00");
            EXPECT_EQ(s.value("?GLO:NUMRECIBO"), "000001");
        })
        .type("?LOC:MONTOPA", "150")
        .press(key::TAB)
        .answer(rt::BUTTON_OK)
        .inspect([](const Screen& s) { EXPECT_EQ(s.value("?LOC:MONTOPA"), "120.00"); })
        .press(key::TAB)
        .type("?LOC:MONTOEFE", "600")
        .press(key::TAB)
        .answer(rt::BUTTON_OK)
        .inspect([](const Screen& s) { EXPECT_EQ(s.value("?LOC:MONTOEFE"), "380.00"); })
        .type("?LOC:MONTOEFE", "200")
        .press(key::TAB)
        .inspect([](const Screen& s) {
            EXPECT_EQ(s.focusName(), "?LOC:MONTOCHE");
            EXPECT_EQ(s.value("?LOC:MONTOCHE"), "180.00");
        })
        .type("?LOC:MONTOCHE", "100")
        .press(key::TAB)
        .inspect([](const Screen& s) {
            EXPECT_EQ(s.focusName(), "?LOC:CODBANCO");
            EXPECT_EQ(s.value("?LOC:MONTOTAR"), "80.00");
            EXPECT_TRUE(s.shown("?LOC:CODTAR"));
        })
        .focus("?LOC:MONTOTAR")
        .answer(rt::BUTTON_OK)  // no cheque number yet
        .inspect([](const Screen& s) { EXPECT_EQ(s.focusName(), "?LOC:NUMCHE"); })
        .type("?LOC:NUMCHE", "000321")
        .press(key::TAB)
        .type("?LOC:CODBANCO", "B01")
        .press(key::TAB)
        .type("?LOC:MONTOTAR", "50")
        .press(key::TAB)
        .answer(rt::BUTTON_OK)  // 200 + 100 + 50 is not 380
        .type("?LOC:MONTOTAR", "80")
        .press(key::TAB)
        .inspect([](const Screen& s) { EXPECT_EQ(s.focusName(), "?LOC:CODTAR"); })
        .type("?LOC:CODTAR", "T1")
        .press(key::TAB)
        .focus("?LOC:DESCRIP")
        .answer(rt::BUTTON_OK)  // no card number yet
        .type("?CPD:NUMTAR", "4111")
        .press(key::TAB)
        .focus("?LOC:FECHA")
        .answer(rt::BUTTON_OK)  // no description yet
        .type("?LOC:DESCRIP", "Pago marzo")
        .press(key::TAB)
        .accept("?ACEPTAR")
        .answer(rt::BUTTON_NO)  // "Desea crear movimiento en bancos."
        .expectWindow("CuentasporPagar")
        .accept("?Salir");
    EXPECT_EQ(CuentasporPagar(), ui::RequestCompleted);
    ASSERT_TRUE(d.ok()) << d.account();
    const std::string advances = "|El monto de pagos anticipados es de 120.00";
    const std::vector<std::string> boxes = boxTexts(d);
    EXPECT_EQ(
        std::vector<std::string>(boxes.begin(), boxes.end() - 1),
        (std::vector<std::string>{"El proveedor posee pagos anticipados, ¿ Desea Ud. aplicarlos a esta "
                                  "cancelación ?." +
                                      advances,
                                  "Monto excede del total de anticipo del proveedor." + advances,
                                  "Monto en efectivo no pede ser mayor que el monto del pago.",
                                  "No ha indicado el número del cheque.", "El pago fué mal distribuido, verifique.",
                                  "No ha indicado el número de la tarjeta.", "No a indicado la descripción."}));

    const auto applied = docsOf("P/AxFAC");
    ASSERT_EQ(applied.size(), 1u);
    EXPECT_EQ(applied[0].montotot, amount("120"));
    Decimal paid;
    for (const auto& p : docsOf("PAGxFAC")) paid += p.montotot;
    EXPECT_EQ(paid, amount("380"));
    for (const auto& f : docsOf("FAC")) EXPECT_EQ(f.montosal, Decimal(0));
    EXPECT_EQ(docsOf("N/DxP/A").at(0).montosal, Decimal(0));
    readSupplier();
    EXPECT_EQ(PRO.ANTICIPOS.get(), Decimal(0));
}

// One press of "Cancelar" leaves the several-documents payment from the
// amount it opens on, the advances applied or not, and posts nothing.
TEST_F(AccountWindowTest, OnePressOfCancelarLeavesTheSeveralDocumentsPayment) {
    storeDocument("FAC", "A1", "300", "300");
    storeDocument("FAC", "A2", "200", "200");
    storeDocument("N/DxP/A", "000001", "120", "120");
    setSupplier("0", "500", "120");
    for (const auto& [apply, focus] :
         {std::pair{rt::BUTTON_YES, "?LOC:MONTOPA"}, std::pair{rt::BUTTON_NO, "?LOC:MONTOEFE"}}) {
        SCOPED_TRACE(focus);
        ScriptDriver d;
        d.type("?GLO:CODIGO", "P001").press(key::TAB).chooseTab("?TabPago");
        for (int row : {1, 2}) d.choose("?Browse:2", row).accept("?CHANGE").accept("?Aceptar");
        d.accept("?TOTALPAG")
            .answer(apply)
            .expectWindow("totalpagoCxP_VARIOS")
            .inspect([focus = std::string(focus)](const Screen& s) { EXPECT_EQ(s.focusName(), focus); })
            .accept("?Cancelar")
            .expectWindow("CuentasporPagar")
            .accept("?Salir");
        CuentasporPagar();
        ASSERT_TRUE(d.ok()) << d.account();
        EXPECT_TRUE(docsOf("PAGxFAC").empty());
        EXPECT_TRUE(docsOf("P/AxFAC").empty());
    }
}

// The several-documents payment is handed what the account marked: another
// window leaving its own debit-note mode and taxable base in the globals
// neither hides the means of payment nor changes the income tax an advance
// covering the whole payment leaves to pay (2 % of the marked 500.00).
TEST_F(AccountWindowTest, TheSeveralDocumentsPaymentKeepsTheMarksWhateverAnotherWindowLeaves) {
    storeDocument("FAC", "A1", "300", "300");
    storeDocument("FAC", "A2", "200", "200");
    storeDocument("N/DxP/A", "000001", "600", "600");
    setSupplier("0", "500", "600", "2");
    ScriptDriver d;
    d.type("?GLO:CODIGO", "P001").press(key::TAB).chooseTab("?TabPago");
    for (int row : {1, 2}) d.choose("?Browse:2", row).accept("?CHANGE").accept("?Aceptar");
    d.inspect([](const Screen&) {
         PGLO.DebitNoteMode = 1;
         PGLO.BASEIMPONIBLE = amount("10000");
     })
        .accept("?TOTALPAG")
        .answer(rt::BUTTON_YES)  // apply the advances
        .expectWindow("totalpagoCxP_VARIOS")
        .inspect([](const Screen& s) {
            EXPECT_EQ(s.value("?GLO:TOTALPAGO"), "500.00");
            for (const char* c : {"?LOC:MONTOEFE", "?LOC:MONTOCHE", "?LOC:MONTOTAR"})
                EXPECT_TRUE(s.control(c).visible) << c;
        })
        .press(key::TAB)
        .inspect([](const Screen& s) {
            EXPECT_EQ(s.value("?LOC:MONTOPA"), "490.00");
            EXPECT_EQ(s.value("?LOC:MONTOEFE"), "10.00");
        })
        .accept("?Cancelar")
        .expectWindow("CuentasporPagar")
        .accept("?Salir");
    CuentasporPagar();
    PGLO.DebitNoteMode = 0;
    ASSERT_TRUE(d.ok()) << d.account();
    EXPECT_TRUE(docsOf("PAGxFAC").empty());
}

// The invoice and credit-note tabs check the fields before the one the focus
// reaches: the invoice says a missing number and goes on, stops at any other
// failure; the credit note says every failure; both refuse on "&Aceptar" a
// first-tax rate the station does not have.
TEST_F(AccountWindowTest, TheDocumentTabsCheckTheFieldsBeforeTheFocus) {
    auto day = [](std::int32_t d) { return rt::formatDate(d, "@d06b"); };
    auto focusOn = [](const char* name) { return [name](const Screen& s) { EXPECT_EQ(s.focusName(), name); }; };
    DCT.ACTIMP2 = 1;
    DCT.IMPPOR2 = rt::Decimal(5);
    ScriptDriver d;
    d.type("?GLO:CODIGO", "P001")
        .press(key::TAB)
        .chooseTab("?TabFactura")
        .focus("?LOC:FECEMIS")
        .answer(rt::BUTTON_OK)
        .answer(rt::BUTTON_OK)
        .inspect(focusOn("?LOC:DESCRIP1"))
        .type("?LOC:NUMREF", "F-9")
        .press(key::TAB)
        .type("?LOC:DESCRIP1", "Compra")
        .press(key::TAB)
        .focus("?LOC:MONTOIMP")
        .answer(rt::BUTTON_OK)
        .inspect(focusOn("?LOC:MONTOSUB"))
        .type("?LOC:FECVENC", day(DCT.FECHAPROCESO - 5))
        .focus("?LOC:MONTOSUB")
        .answer(rt::BUTTON_OK)
        .inspect(focusOn("?LOC:FECHAEMISIONCOMPRA"))
        .focus("?LOC:MONTOIMP")
        .answer(rt::BUTTON_OK)
        .inspect(focusOn("?LOC:FECVENC"))
        .type("?LOC:FECVENC", day(DCT.FECHAPROCESO + 30))
        .type("?LOC:MONTOSUB", "1000")
        .press(key::TAB)
        .inspect([](const Screen& s) { EXPECT_EQ(s.value("?LOC:MONTOIMP2"), "50.00"); })  // at the second tax's rate
        .type("?LOC:MONTOIMP", "12%")
        .press(key::TAB)
        .answer(rt::BUTTON_NO)  // rounding the rate
        .focus("?ACEPTARFAC")
        .answer(rt::BUTTON_OK)
        .inspect(focusOn("?LOC:MONTOSUB"))
        .accept("?CANCELARFAC")
        .chooseTab("?TabNotaCredito")
        .focus("?LOC:MONTOIMP1")
        .answer(rt::BUTTON_OK)
        .answer(rt::BUTTON_OK)
        .answer(rt::BUTTON_OK)
        .inspect(focusOn("?LOC:MONTOSUB1"))
        .type("?LOC:NUMREF1", "NC-1")
        .press(key::TAB)
        .type("?LOC:DESCRIP11", "Devolución")
        .press(key::TAB)
        .type("?LOC:MONTOSUB1", "100")
        .press(key::TAB)
        .type("?LOC:MONTOIMP1", "10%")
        .press(key::TAB)
        .answer(rt::BUTTON_NO)  // rounding the rate
        .focus("?ACEPTARND")
        .answer(rt::BUTTON_OK)
        .inspect(focusOn("?LOC:MONTOSUB1"))
        .accept("?CANCELARND")
        .accept("?Salir");
    EXPECT_EQ(CuentasporPagar(), ui::RequestCompleted);
    DCT.ACTIMP2 = 0;
    DCT.IMPPOR2 = rt::Decimal();
    ASSERT_TRUE(d.ok()) << d.account();
    std::vector<std::pair<std::string, std::string>> shown;
    for (const auto& m : d.messages())
        if (m.title != "Mensaje de Confirmación") shown.push_back({m.text, m.title});
    const std::string warning = "Mensaje de Advertencia",
                      due = "La fecha de Vencimiento no puede ser menor a la fecha de emisión o expedición.";
    const std::pair<std::string, std::string> rate = {"% de IVA no puede ser diferente a los configurados",
                                                      "Mensaje de advertencia"};
    EXPECT_EQ(shown, (std::vector<std::pair<std::string, std::string>>{
                         {"No ha indicado el Número del documento.", warning},
                         {"No ha indicado la descripción del documento.", warning},
                         {"No se aceptan montos en cero.", warning},
                         {due, warning},
                         {due, warning},
                         rate,
                         {"Indique el número del documento.", warning},
                         {"Indique la descripción del documento.", warning},
                         {"No se aceptan montos en cero.", warning},
                         rate}));
    EXPECT_TRUE(docsOf("FAC").empty());
    EXPECT_TRUE(docsOf("N/C").empty());
}

// "&Aceptar" of the several-documents payment asks for each instrument's
// data, the description and the date in turn; the card part is kept to what
// cash and cheque leave.
TEST_F(AccountWindowTest, TheSeveralDocumentsPaymentAsksForEachInstrumentsDataBeforePosting) {
    storeDocument("FAC", "A1", "300", "300");
    storeDocument("FAC", "A2", "200", "200");
    setSupplier("0", "500");
    store(TIPOSTAR, [] {
        TAR.CODTAR = "T1";
        TAR.NOMBRE = "Tarjeta uno";
    });
    ScriptDriver d;
    d.type("?GLO:CODIGO", "P001").press(key::TAB).chooseTab("?TabPago");
    for (int row : {1, 2}) d.choose("?Browse:2", row).accept("?CHANGE").accept("?Aceptar");
    d.accept("?TOTALPAG")
        .expectWindow("totalpagoCxP_VARIOS")
        .type("?LOC:MONTOEFE", "100")
        .press(key::TAB)
        .press(key::TAB)  // the cheque takes the other 400
        .accept("?ACEPTAR")
        .answer(rt::BUTTON_OK)
        .inspect([](const Screen& s) { EXPECT_EQ(s.focusName(), "?LOC:NUMCHE"); })
        .type("?LOC:NUMCHE", "000321")
        .accept("?ACEPTAR")
        .answer(rt::BUTTON_OK)
        .inspect([](const Screen& s) { EXPECT_EQ(s.focusName(), "?LOC:CODBANCO"); })
        .type("?LOC:MONTOCHE", "300")
        .press(key::TAB)
        .type("?LOC:CODBANCO", "B01")
        .press(key::TAB)
        .type("?LOC:NUMCHE", "000321")
        .press(key::TAB)
        .type("?LOC:MONTOTAR", "150")
        .press(key::TAB)
        .answer(rt::BUTTON_OK)
        .inspect([](const Screen& s) {
            EXPECT_EQ(s.value("?LOC:MONTOTAR"), "100.00");
            EXPECT_EQ(s.focusName(), "?LOC:MONTOTAR");
        })
        .press(key::TAB)
        .type("?LOC:CODTAR", "T1")
        .press(key::TAB)
        .accept("?ACEPTAR")
        .answer(rt::BUTTON_OK)
        .type("?CPD:NUMTAR", "4111")
        .accept("?ACEPTAR")
        .answer(rt::BUTTON_OK)
        .type("?LOC:DESCRIP", "Pago marzo")
        .type("?LOC:FECHA", "")
        .accept("?ACEPTAR")
        .answer(rt::BUTTON_OK)
        .inspect([](const Screen& s) { EXPECT_EQ(s.focusName(), "?LOC:FECHA"); })
        .close()
        .expectWindow("CuentasporPagar")
        .accept("?Salir");
    EXPECT_EQ(CuentasporPagar(), ui::RequestCompleted);
    ASSERT_TRUE(d.ok()) << d.account();
    EXPECT_EQ(boxTexts(d), (std::vector<std::string>{"Debe indicar el número del cheque.", "No ha indicado el banco.",
                                                     "Monto en tarjeta no pede ser mayor que el saldo del pago.",
                                                     "No ha indicado el número de la tarjeta.",
                                                     "No a indicado la descripción.", "No a indicado la fecha."}));
    EXPECT_TRUE(docsOf("PAGxFAC").empty());
}

TEST_F(AccountWindowTest, RowsTotalsAndAgeingOfTheAccount) {
    const std::string a = storeDocument("FAC", "A1", "1000", "600", rt::date(2, 1, 2026), rt::date(2, 8, 2026));
    store(CPDOCUML, [&] {
        CPD.CONTROL = "PAY1";
        CPD.CONTROLDOC = a;
        CPD.TIPREG = 0;
        CPD.CODIGO = "P001";
        CPD.TIPTRAN = "PAGxFAC";
        CPD.NUMREF = "A1";
        CPD.NUMDOC = "000004";
        CPD.MONTOTOT = rt::Value(amount("400"));
    });
    storeDocument("FAC", "A2", "300", "300", rt::date(3, 1, 2026), rt::date(3, 10, 2026));
    storeDocument("N/DxP/A", "000001", "200", "200");
    storeDocument("DEVxFAC", "D1", "50", "50");
    setSupplier("400", "1300", "200");
    ScriptDriver d;
    d.type("?GLO:CODIGO", "P001")
        .press(key::TAB)
        .inspect([](const Screen& s) {
            EXPECT_EQ(column(s, 0, "?Browse:1"), (std::vector<std::string>{"FAC", "  PAGxFAC", "FAC", "N/DxP/A"}));
            EXPECT_EQ(column(s, 1, "?Browse:1")[1], "000004");
            EXPECT_EQ(s.control("?Browse:1").rowStyles.at(0).icon, "~..\\imagenes\\DocCxP.ico");
            EXPECT_EQ(s.value("?LOC:TOTDEB"), "400.00");
            EXPECT_EQ(s.value("?LOC:TOTANTI"), "200.00");
            EXPECT_EQ(s.value("?LOC:TOTSAL"), "(900.00)");
            EXPECT_EQ(s.value("?LOC:SALDOCLI"), "(700.00)");
        })
        .chooseTab("?TabSaldos")
        .inspect([](const Screen& s) {
            EXPECT_EQ(column(s, 1, "?LIST4"), (std::vector<std::string>{"300.00", "600.00", "600.00", "", "", "", ""}));
            // Each amount its own tip, behind it.
            EXPECT_EQ(column(s, 2, "?LIST4"), (std::vector<std::string>{
                                                  "Doble Click para mostrar documentos por Vencer",
                                                  "Doble Click para mostrar documentos Vencidos",
                                                  "Doble Click para mostrar documentos a 30 días",
                                                  "Doble Click para mostrar documentos a 60 días",
                                                  "Doble Click para mostrar documentos a 90 días",
                                                  "Doble Click para mostrar documentos a 120 días",
                                                  "Doble Click para mostrar documentos a mas de 120 días",
                                              }));
            EXPECT_EQ(s.control("?LIST4").tip, "");
        })
        .choose("?LIST4", 2, true)
        .inspect([](const Screen& s) { EXPECT_EQ(column(s, 0, "?LIST5"), std::vector<std::string>{"A1"}); })
        .accept("?Salir");
    EXPECT_EQ(CuentasporPagar(), ui::RequestCompleted);
    ASSERT_TRUE(d.ok()) << d.account();
}

// One invoice whose VAT was not withheld at entry: the one-document window
// proposes the withholding, pays the rest by cheque, and without a bank
// movement the payment keeps its pending mark.
// The marks are stored before the payment, in the document itself: a
// station that died between its mark and its payment leaves the document
// marked. The next payment window starts from no mark, pays only what it
// marked, and leaves the other document's balance as it was.
TEST_F(AccountWindowTest, AMarkLeftByAStationThatDiedIsNotPaidByTheNextPaymentWindow) {
    const std::string left = storeDocument("FAC", "A1", "300", "300");
    const std::string paid = storeDocument("FAC", "A2", "200", "200");
    setSupplier("0", "500");
    ASSERT_EQ(markDocument(left, amount("300")), 0);  // the station that died
    ScriptDriver d;
    d.type("?GLO:CODIGO", "P001")
        .press(key::TAB)
        .chooseTab("?TabPago")
        .inspect([](const Screen& s) {
            EXPECT_EQ(s.value("?LOC:MONTOAPAGAR"), "0.00");
            EXPECT_EQ(s.value("?GLO:CONTARPAG"), "0");
        })
        .choose("?Browse:2", 2)
        .accept("?CHANGE")
        .accept("?Aceptar")
        .inspect([](const Screen& s) {
            EXPECT_EQ(s.value("?LOC:MONTOAPAGAR"), "200.00");
            EXPECT_EQ(s.value("?GLO:CONTARPAG"), "1");
        })
        .accept("?TOTALPAG")
        .expectWindow("totalpagoCxP_UNO");
    payByCheque(d, "200", "000778")
        .accept("?ACEPTAR")
        .answer(rt::BUTTON_NO)  // "Desea crear movimiento en bancos."
        .expectWindow("CuentasporPagar")
        .accept("?Salir");
    EXPECT_EQ(CuentasporPagar(), ui::RequestCompleted);
    ASSERT_TRUE(d.ok()) << d.account();
    const auto pag = docsOf("PAGxFAC");
    ASSERT_EQ(pag.size(), 1u);
    EXPECT_EQ(pag[0].controldoc, paid);
    EXPECT_EQ(pag[0].montotot, amount("200"));
    EXPECT_EQ(doc(paid).montosal, Decimal(0));
    const Doc other = doc(left);
    EXPECT_EQ(other.montosal, amount("300"));
    EXPECT_EQ(other.montopag, Decimal(0));
    EXPECT_EQ(other.marca, 0);
}

// After a payment that printed nothing, and after an invoice and a credit
// note, which print nothing, the status line tells the document stored, not
// the PDF an earlier document printed.
TEST_F(AccountWindowTest, TheStatusLineTellsEachStoredDocumentNotAnEarlierPdf) {
    storeDocument("FAC", "A2", "200", "200");
    setSupplier("0", "200");
    setCounter("NROPAGOCXP", 15);
    const auto afterAnEarlierPdf = [](ScriptDriver& d) {
        d.inspect([](const Screen&) { ui::Notice("PDF guardado en recibo.pdf"); });
    };
    std::vector<std::string> told;
    const auto tell = [&told](ScriptDriver& d) {
        d.inspect([&told](const Screen&) { told.push_back(ui::LastNotice()); });
    };
    ScriptDriver d;
    afterAnEarlierPdf(d);
    payingFirst(d);
    payByCheque(d, "200", "000778").accept("?ACEPTAR").answer(rt::BUTTON_NO).expectWindow("CuentasporPagar");
    tell(d);
    afterAnEarlierPdf(d);
    keyInvoice(d, "F-9", "100");
    tell(d);
    afterAnEarlierPdf(d);
    d.chooseTab("?TabNotaCredito")
        .type("?LOC:NUMREF1", "NC-3")
        .press(key::TAB)
        .type("?LOC:DESCRIP11", "Devolución")
        .press(key::TAB)
        .type("?LOC:MONTOSUB1", "50")
        .press(key::TAB)
        .accept("?ACEPTARND");
    tell(d);
    d.accept("?Salir");
    EXPECT_EQ(CuentasporPagar(), ui::RequestCompleted);
    ASSERT_TRUE(d.ok()) << d.account();
    ASSERT_EQ(told.size(), 3u);
    EXPECT_EQ(told[0], "Pago 000015 guardado");
    EXPECT_EQ(told[1], "Factura F-9 guardada");
    EXPECT_EQ(told[2], "Nota de crédito NC-3 guardada");
}

TEST_F(AccountWindowTest, OneInvoicePaidWithItsVatWithheldByTheOneDocumentWindow) {
    storeInvoiceF7("1160", "1000", "160");
    setSupplier("0", "1160");
    ScriptDriver d;
    payingFirst(d).inspect([](const Screen& s) {
        EXPECT_EQ(s.focusName(), "?LOC:CODRET_ISLR");  // the VAT proposed goes by for the income tax
        EXPECT_EQ(s.value("?LOC:MONTORETSOBREIMP"), "120.00");
        EXPECT_EQ(s.value("?CPD:MONTOPAG"), "1,040.00");
    });
    payByCheque(d, "1040", "000777")
        .accept("?ACEPTAR")
        .answer(rt::BUTTON_NO)  // "Desea imprimir recibo de retención IVA"
        .answer(rt::BUTTON_NO)  // "Desea crear movimiento en bancos."
        .expectWindow("CuentasporPagar")
        .accept("?Salir");
    EXPECT_EQ(CuentasporPagar(), ui::RequestCompleted);
    ASSERT_TRUE(d.ok()) << d.account();
    EXPECT_EQ(boxTexts(d).at(0), "Desea imprimir recibo de retención IVA");
    const auto pag = docsOf("PAGxFAC");
    ASSERT_EQ(pag.size(), 1u);
    EXPECT_EQ(pag[0].montotot, amount("1040"));
    EXPECT_EQ(pag[0].actbanco, 1);
    EXPECT_EQ(pag[0].cheque, "000777");
    EXPECT_EQ(docsOf("N/DxRET").at(0).montotot, amount("120"));
    EXPECT_EQ(doc("INV1").montosal, Decimal(0));
    readSupplier();
    EXPECT_EQ(PRO.MONTODEB.get(), amount("1160"));
}

// Invoice F-9 of 20.00 at 16 % and 30.00 at 8 % (55.60) debited 1.60 from
// the debit-note tab: the mark and the note take each rate's share (0.58 +
// 0.09 and 0.86 + 0.07) in that rate's fields, so base and tax add up to the
// note, and nothing of it is left untaxed.
TEST_F(AccountWindowTest, ADebitNoteOnTwoRatesTakesEachRatesShare) {
    DCT.CONESPECIAL = 0;  // no VAT withheld now: the note is the whole 1.60
    storeTwoRateInvoice();
    setSupplier("0", "55.60");
    ScriptDriver d;
    openNoteOnTwoRates(d)
        .inspect([](const Screen& s) { EXPECT_EQ(s.value("?CPD:MONTOPAG"), "1.60"); })
        .type("?LOC:NUMEROND", "ND-1")
        .accept("?ACEPTAR")
        .expectWindow("CuentasporPagar")
        .accept("?Salir");
    EXPECT_EQ(CuentasporPagar(), ui::RequestCompleted);
    ASSERT_TRUE(d.ok()) << d.account();
    const auto notes = docsOf("N/DxFAC");
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(rateFigures(notes[0].control),
              (std::vector<std::string>{"16.00", "0.58", "0.09", "8.00", "0.86", "0.07", "1.60", "0.00"}));
    EXPECT_EQ(doc("INV2").montosal, amount("54"));
}

// A payment of 20.00 on the two-rate invoice for the supplier withheld at
// 75 %: unlike a debit note, a payment withholds of the invoice's whole VAT
// (5.60), all of it at the first payment, not of the payment's own share.
TEST_F(AccountWindowTest, APartialPaymentWithholdsOfTheWholeInvoicesVat) {
    storeTwoRateInvoice();
    setSupplier("0", "55.60");
    ScriptDriver d;
    payingFirst(d, "20")
        .inspect([](const Screen& s) {
            EXPECT_EQ(s.value("?LOC:MONTORETSOBREIMP"), "4.20");
            EXPECT_EQ(s.value("?CPD:MONTOPAG"), "15.80");
        })
        .type("?LOC:MONTORETSOBREIMP", "5.61")
        .press(key::TAB)
        .answer(rt::BUTTON_OK)  // over the invoice's VAT
        .type("?LOC:MONTORETSOBREIMP", "5.60")
        .press(key::TAB)
        .inspect([](const Screen& s) { EXPECT_EQ(s.value("?CPD:MONTOPAG"), "14.40"); })
        .type("?LOC:MONTORETSOBREIMP", "75%")
        .press(key::TAB)
        .inspect([](const Screen& s) { EXPECT_EQ(s.value("?CPD:MONTOPAG"), "15.80"); })
        .accept("?ACEPTAR")
        .answer(rt::BUTTON_NO)  // "Desea imprimir recibo de retención IVA"
        .expectWindow("CuentasporPagar")
        .accept("?Salir");
    EXPECT_EQ(CuentasporPagar(), ui::RequestCompleted);
    ASSERT_TRUE(d.ok()) << d.account();
    EXPECT_EQ(boxTexts(d).at(0), "Retención no puede ser mayor al monto del impuesto.");
    EXPECT_EQ(docsOf("PAGxFAC").at(0).montotot, amount("15.80"));
    EXPECT_EQ(docsOf("N/DxRET").at(0).montotot, amount("4.20"));
    EXPECT_EQ(doc("INV2").montosal, amount("35.60"));
}

// The payment window is handed the supplier the account keyed: another
// window leaving a customer of its own in GLO:TIPREG and GLO:CODIGO before
// "&Aceptar" does not move the payment to that account.
TEST_F(AccountWindowTest, APaymentGoesToTheKeyedSupplierWhateverAnotherWindowLeftInTheGlobals) {
    storeInvoiceF7("500");
    setSupplier("0", "500");
    ScriptDriver d;
    payingFirst(d)
        .inspect([](const Screen&) {
            GLO.TIPREG = 1;
            GLO.CODIGO = "C9";
        })
        .accept("?ACEPTAR")
        .expectWindow("CuentasporPagar")
        .accept("?Salir");
    EXPECT_EQ(CuentasporPagar(), ui::RequestCompleted);
    ASSERT_TRUE(d.ok()) << d.account();
    ASSERT_EQ(docsOf("PAGxFAC").size(), 1u);
    EXPECT_EQ(doc("INV1").montosal, Decimal(0));
    readSupplier();
    EXPECT_EQ(PRO.MONTODEB.get(), amount("500"));
}

// The same note of 1.60 for a special taxpayer withholding 75 %: the VAT
// withheld is of the note's own tax (0.16), not of the invoice's 5.60, which
// left the note at 1.60 - 4.20; a withholding over the note's tax is refused.
TEST_F(AccountWindowTest, ADebitNoteWithholdsTheVatOfItsOwnShare) {
    storeTwoRateInvoice();
    setSupplier("0", "55.60");
    ScriptDriver d;
    openNoteOnTwoRates(d)
        .inspect([](const Screen& s) {
            EXPECT_EQ(s.value("?LOC:MONTORETSOBREIMP"), "0.12");
            EXPECT_EQ(s.value("?CPD:MONTOPAG"), "1.48");
        })
        .type("?LOC:MONTORETSOBREIMP", "0.20")
        .press(key::TAB)
        .answer(rt::BUTTON_OK)
        .inspect([](const Screen& s) { EXPECT_EQ(s.value("?CPD:MONTOPAG"), "1.60"); })
        .type("?LOC:MONTORETSOBREIMP", "75%")
        .press(key::TAB)
        .inspect([](const Screen& s) { EXPECT_EQ(s.value("?CPD:MONTOPAG"), "1.48"); })
        .type("?LOC:NUMEROND", "ND-2")
        .accept("?ACEPTAR")
        .answer(rt::BUTTON_NO)  // "Desea imprimir recibo de retención IVA"
        .expectWindow("CuentasporPagar")
        .accept("?Salir");
    EXPECT_EQ(CuentasporPagar(), ui::RequestCompleted);
    ASSERT_TRUE(d.ok()) << d.account();
    EXPECT_EQ(boxTexts(d).at(0), "Retención no puede ser mayor al monto del impuesto.");
    const auto notes = docsOf("N/DxFAC");
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(rateFigures(notes[0].control),
              (std::vector<std::string>{"16.00", "0.58", "0.09", "8.00", "0.86", "0.07", "1.48", "0.00"}));
    EXPECT_EQ(stored(notes[0].control, CPD.MONTORETIMP).toString(2), "0.12");
    EXPECT_EQ(docsOf("N/DxRET").at(0).montotot, amount("0.12"));
    EXPECT_EQ(doc("INV2").montosal, amount("54"));
}

// The two-rate invoice as a purchase keeps it for a supplier withheld at
// 75 %: the percentage stored, the withholding made or not. A debit note
// takes each rate's share of what it debits, of the whole taxes when none
// was withheld (the shares weighed the rates net of a withholding the
// invoice never had: bases above the invoice's and a withholding nobody
// made), net of it when it was; the mark's base is the shares' own.
TEST_F(AccountWindowTest, ADebitNoteSharesTheRatesWhetherOrNotTheInvoiceWasWithheld) {
    struct Case {
        const char* name;
        bool withheld;
        const char* amount;
        const char* markBase;
        std::vector<std::string> figures;  // as rateFigures
        const char* withholding;           // the note's MONTORETIMP
    };
    const Case cases[] = {
        {"none withheld, whole",
         false,
         "55.60",
         "50.00",
         {"16.00", "20.00", "3.20", "8.00", "30.00", "2.40", "55.60", "0.00"},
         "0.00"},
        {"none withheld, partial",
         false,
         "1.60",
         "1.44",
         {"16.00", "0.58", "0.09", "8.00", "0.86", "0.07", "1.60", "0.00"},
         "0.00"},
        {"withheld, whole",
         true,
         "51.40",
         "50.00",
         {"16.00", "20.00", "3.20", "8.00", "30.00", "2.40", "51.40", "0.00"},
         "4.20"},
    };
    int next = 90;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string control = "F-" + std::to_string(next--);  // each sorts first in the list
        storeTwoRateInvoice(control);
        data::RecordFile& f = CPDOCUML.file();
        const bool opened = !f.isOpen();
        if (opened) {
            ASSERT_EQ(f.openOrCreate(), 0);
        }
        CPD.CONTROL = control;
        ASSERT_EQ(f.get(CPD.KEYCPD01), 0);
        CPD.PORRETIMP = rt::Value(amount("75"));
        CPD.MONTORETIMP = rt::Value(amount(c.withheld ? "4.20" : "0"));
        CPD.MONTOSAL = rt::Value(amount(c.withheld ? "51.40" : "55.60"));
        ASSERT_EQ(f.put(), 0);
        if (opened) f.close();
        DCT.CONESPECIAL = c.withheld ? 1 : 0;  // nothing more to withhold now
        const std::string number = "ND-" + control;
        ScriptDriver d;
        d.type("?GLO:CODIGO", "P001")
            .press(key::TAB)
            .chooseTab("?TabNotaDebito")
            .choose("?Browse:3", 1)
            .accept("?CHANGE:2")
            .expectWindow("PagarDetalleCxP_Frm")
            .type("?CPD:MONTOPAG", c.amount)
            .accept("?Aceptar")
            .expectWindow("CuentasporPagar")
            .inspect([&](const Screen&) { EXPECT_EQ(stored(control, CPD.TEMP_BASE_IMP).toString(2), c.markBase); })
            .accept("?TOTALNC")
            .expectWindow("totalpagoCxPconNotaDebito")
            .inspect([&](const Screen& s) { EXPECT_EQ(s.value("?CPD:MONTOPAG"), c.amount); })
            .type("?LOC:NUMEROND", number)
            .accept("?ACEPTAR")
            .expectWindow("CuentasporPagar")
            .accept("?Salir");
        EXPECT_EQ(CuentasporPagar(), ui::RequestCompleted);
        ASSERT_TRUE(d.ok()) << d.account();
        const auto notes = docsOf("N/DxFAC");
        const auto note = std::find_if(notes.begin(), notes.end(), [&](const Doc& n) { return n.numdoc == number; });
        ASSERT_NE(note, notes.end());
        EXPECT_EQ(rateFigures(note->control), c.figures);
        EXPECT_EQ(stored(note->control, CPD.MONTORETIMP).toString(2), c.withholding);
    }
}

// Invoice F-7 of 1,160.00 as an older purchase kept it: its VAT of 160.00 at
// 16 % and no bases. A debit note of a tenth of it for the supplier withheld
// at 75 % withholds of its tenth of the VAT (12.00), not of all of it
// (120.00, more than the note itself), and keeps that tenth as its VAT (it
// kept the invoice's 160.00).
TEST_F(AccountWindowTest, APartialDebitNoteOnADocumentWithoutBasesWithholdsOfItsShare) {
    storeInvoiceF7("1160", "1000", "160");
    setSupplier("0", "1160");
    ScriptDriver d;
    d.type("?GLO:CODIGO", "P001")
        .press(key::TAB)
        .chooseTab("?TabNotaDebito")
        .choose("?Browse:3", 1)
        .accept("?CHANGE:2")
        .expectWindow("PagarDetalleCxP_Frm")
        .type("?CPD:MONTOPAG", "116")
        .accept("?Aceptar")
        .expectWindow("CuentasporPagar")
        .accept("?TOTALNC")
        .expectWindow("totalpagoCxPconNotaDebito")
        .inspect([](const Screen& s) {
            EXPECT_EQ(s.value("?LOC:MONTORETSOBREIMP"), "12.00");
            EXPECT_EQ(s.value("?CPD:MONTOPAG"), "104.00");
        })
        .type("?LOC:NUMEROND", "ND-3")
        .accept("?ACEPTAR")
        .answer(rt::BUTTON_NO)  // "Desea imprimir recibo de retención IVA"
        .expectWindow("CuentasporPagar")
        .accept("?Salir");
    EXPECT_EQ(CuentasporPagar(), ui::RequestCompleted);
    ASSERT_TRUE(d.ok()) << d.account();
    ASSERT_EQ(docsOf("N/DxFAC").size(), 1u);
    const std::string note = docsOf("N/DxFAC").at(0).control;
    EXPECT_EQ(rateFigures(note),
              (std::vector<std::string>{"16.00", "0.00", "16.00", "0.00", "0.00", "0.00", "104.00", "0.00"}));
    EXPECT_EQ(stored(note, CPD.MONTORETIMP).toString(2), "12.00");
    EXPECT_EQ(docsOf("N/DxRET").at(0).montotot, amount("12"));
    EXPECT_EQ(doc("INV1").montosal, amount("1044"));
}

TEST_F(AccountWindowTest, TheDescriptionFormChangesOnlyTheFreeTextsAndNeedsItsRight) {
    const std::string a = storeDocument("FAC", "A1", "100", "100");
    auto load = [&] {
        CPDOCUML.file().openOrCreate();
        CPD.CONTROL = a;
        ASSERT_EQ(CPDOCUML.file().get(CPD.KEYCPD01), 0);
        CPDOCUML.file().close();
    };
    load();
    DCT.MODIFDESCXP = 0;
    ui::GlobalRequest = ui::ChangeRecord;
    EXPECT_EQ(CambiaDescripcionCxP_FRM(), ui::RequestCancelled);
    EXPECT_EQ(sink.asked.back().text, "Ud. no tiene autorización para modificar descripciones de documentos.");

    DCT.MODIFDESCXP = 1;
    load();
    ScriptDriver d;
    d.inspect([](const Screen& s) { EXPECT_EQ(s.control("?CPD:NUMREF").type, ui::ControlType::String); })
        .type("?CPD:DESCRIP1", "Insumos de marzo")
        .type("?CPD:NROCONTROLCOMPRA", "00-123")
        .accept("?OK");
    ui::GlobalRequest = ui::ChangeRecord;
    EXPECT_EQ(CambiaDescripcionCxP_FRM(), ui::RequestCompleted);
    ASSERT_TRUE(d.ok()) << d.account();
    DCT.MODIFDESCXP = 0;
    CPDOCUML.file().openOrCreate();
    CPD.CONTROL = a;
    ASSERT_EQ(CPDOCUML.file().get(CPD.KEYCPD01), 0);
    EXPECT_EQ(CPD.DESCRIP1.get(), "Insumos de marzo");
    EXPECT_EQ(CPD.NROCONTROLCOMPRA.get(), "00-123");
    EXPECT_EQ(CPD.NUMREF.get(), "A1");
    CPDOCUML.file().close();
}

// The movement tab's other buttons: the statement, the reprints by the
// row's kind, the due-date refusals and the totals in the second currency.
class AccountActionsTest : public AccountWindowTest {
protected:
    struct Print {
        std::string file;
        int marked = 0;  // marked documents of the shared file during the print
    };
    std::vector<Print> prints;
    std::optional<reports::ReportProcedureStandIn> print;

    void SetUp() override {
        AccountWindowTest::SetUp();
        print.emplace("Formatos_Documentos", [this] {
            int marked = 0;
            data::RecordFile& f = CPDOCUML.file();
            const bool open = f.isOpen();
            if (!open) f.openOrCreate();
            for (f.setKey(CPD.KEYCPD01); f.next() == 0;) marked += CPD.MARCA.get() == 1;
            if (!open) f.close();
            prints.push_back({report::FRB.ReportFileName.str(), marked});
        });
        DCT.EDOCUENTACXP = "C:\\Formatos\\EdoCtaCxP.rpt  ";
        DCT.NDCXP = "ND.rpt";
        DCT.RETFUENTECOM = "ISLR.rpt";
        DCT.FORMATORETIMP = "RetIVA.rpt";
        DCT.ACTIMPCXP = 1;  // the statement's right
        data::RecordFile& users = SECUSUML.file();
        ASSERT_EQ(users.openOrCreate(), 0);
        SEC.CODUSER = "ANA";
        ASSERT_EQ(users.get(SEC.KEYSEC01), 0);
        SEC.MODIFICAVCTOCXP = 1;
        ASSERT_EQ(users.put(), 0);
        users.close();
    }
    void TearDown() override {
        print.reset();
        for (auto* f : {&DCT.EDOCUENTACXP, &DCT.NDCXP, &DCT.RETFUENTECOM, &DCT.FORMATORETIMP}) *f = "";
        DCT.RECONVERSION = 0;
        DCT.NOMBREMONEDA = "";
        DCT.FACTORCONVERSION = Decimal(0);
        DCT.MULTIPLICA_DIVIDE = "";
        AccountWindowTest::TearDown();
    }
};

TEST_F(AccountActionsTest, StatementAndReprintsByTheRowsKind) {
    const std::string inv = storeDocument("FAC", "A1", "1000", "0");
    const auto applied = [&](const char* control, const char* kind, const char* number) {
        store(CPDOCUML, [&] {
            CPD.CONTROL = control;
            CPD.CONTROLDOC = inv;
            CPD.TIPREG = 0;
            CPD.CODIGO = "P001";
            CPD.TIPTRAN = kind;
            CPD.NUMREF = "A1";
            CPD.NUMDOC = number;
            CPD.MONTOTOT = rt::Value(amount("100"));
        });
    };
    applied("K1", "PAGxFAC", "000001");
    applied("K2", "N/DxFAC", "000002");
    applied("K3", "N/DxIMP", "000003");
    applied("K4", "N/DxRET", "000004");
    struct Case {
        int row;
        const char* question;  // nullptr: nothing asked
        int answer;
        const char* file;  // nullptr: nothing printed
    };
    const Case cases[] = {
        {2, nullptr, 0, nullptr},  // a payment has no reprint
        {3, "Desea imprimir N/D.", rt::BUTTON_YES, "ND.rpt"},
        {4, "Desea imprimir recibo de retención ISLR.", rt::BUTTON_NO, nullptr},
        {5, "Desea imprimir recibo de retención IVA.", rt::BUTTON_YES, "RetIVA.rpt"},
        {1, nullptr, 0, nullptr},  // the invoice itself
    };
    ScriptDriver d;
    d.type("?GLO:CODIGO", "P001").press(key::TAB).inspect([](const Screen& s) {
        EXPECT_TRUE(s.control("?ImpEdoCta").visible);
        EXPECT_FALSE(s.control("?BUTTON33").visible);  // no second currency
    });
    d.accept("?ImpEdoCta").inspect([](const Screen& s) { EXPECT_EQ(s.focusName(), "?Browse:1"); });
    for (const Case& c : cases) {
        d.choose("?Browse:1", c.row).accept("?Reimpresion");
        if (c.question) d.answer(c.answer);
    }
    d.accept("?Salir");
    EXPECT_EQ(CuentasporPagar(), ui::RequestCompleted);
    ASSERT_TRUE(d.ok()) << d.account();

    std::vector<std::string> asked;
    for (const Case& c : cases)
        if (c.question) asked.push_back(c.question);
    EXPECT_EQ(boxTexts(d), asked);
    std::vector<std::string> files = {"C:\\Formatos\\EdoCtaCxP.rpt"};
    for (const Case& c : cases)
        if (c.file) files.push_back(c.file);
    ASSERT_EQ(prints.size(), files.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        EXPECT_EQ(prints[i].file, files[i]);
        EXPECT_EQ(prints[i].marked, 0);  // a reprint marks nothing in the shared file
    }
    for (const char* k : {"K2", "K4"}) EXPECT_EQ(doc(k).marca, 0);
}

TEST_F(AccountActionsTest, DueDateChangeRefusesAPaidInvoiceFirstThenOneWithoutDays) {
    struct Case {
        const char* balance;
        long days;
        const char* warning;
    };
    const Case cases[] = {
        {"0", 0, "La factura seleccionada no posee saldo."},
        {"500", 0, "La factura seleccionada no tiene dias de vencimiento."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.warning);
        const std::string inv = storeDocument("FAC", c.balance, "500", c.balance);
        data::RecordFile& f = CPDOCUML.file();
        ASSERT_EQ(f.openOrCreate(), 0);
        CPD.CONTROL = inv;
        ASSERT_EQ(f.get(CPD.KEYCPD01), 0);
        CPD.DIASVEN = c.days;
        ASSERT_EQ(f.put(), 0);
        f.close();
        ScriptDriver d;
        d.type("?GLO:CODIGO", "P001")
            .press(key::TAB)
            .accept("?Vencimiento")
            .answer(rt::BUTTON_OK)
            .inspect([](const Screen& s) {
                EXPECT_FALSE(s.control("?LOC:NUEVAFECHA").visible);
                EXPECT_EQ(s.focusName(), "?Browse:1");
            })
            .accept("?Salir");
        EXPECT_EQ(CuentasporPagar(), ui::RequestCompleted);
        ASSERT_TRUE(d.ok()) << d.account();
        EXPECT_EQ(boxTexts(d), std::vector<std::string>{c.warning});
        ASSERT_EQ(f.openOrCreate(), 0);
        CPD.CONTROL = inv;
        ASSERT_EQ(f.get(CPD.KEYCPD01), 0);
        ASSERT_EQ(f.erase(), 0);
        f.close();
    }
}

TEST_F(AccountActionsTest, SecondCurrencyShowsTheFiveTotalsConverted) {
    storeDocument("FAC", "A1", "1000", "1000");
    storeDocument("N/DxP/A", "000001", "200", "200");
    setSupplier("0", "1000", "200");
    DCT.RECONVERSION = 1;
    DCT.NOMBREMONEDA = "Bolívares";
    DCT.FACTORCONVERSION = amount("1000");
    DCT.MULTIPLICA_DIVIDE = "/";
    ScriptDriver d;
    d.type("?GLO:CODIGO", "P001")
        .press(key::TAB)
        .inspect([](const Screen& s) {
            EXPECT_TRUE(s.control("?BUTTON33").visible);
            EXPECT_EQ(s.control("?BUTTON33").text, "Bolívares");
            EXPECT_EQ(s.value("?LOC:TOTRE"), "(1,000.00)");
        })
        .accept("?BUTTON33")
        .expectWindow("Saldos_CXP_BC")
        .inspect([](const Screen& s) {
            EXPECT_EQ(s.control("?Prompt:Saldos").text, "Saldos en Bolívares");
            EXPECT_EQ(s.value("?LOC:TOTDEBBC"), "0.00");
            EXPECT_EQ(s.value("?LOC:TOTREBC"), "(1.00)");
            EXPECT_EQ(s.value("?LOC:TOTANTIBC"), "0.20");
            EXPECT_EQ(s.value("?LOC:TOTSALBC"), "(1.00)");
            EXPECT_EQ(s.value("?LOC:SALDOCLIBC"), "(0.80)");
        })
        .accept("?Salir")
        .expectWindow("CuentasporPagar")
        .accept("?Salir");
    EXPECT_EQ(CuentasporPagar(), ui::RequestCompleted);
    ASSERT_TRUE(d.ok()) << d.account();
}

// The older debit-note window on one marked invoice of 1,160.00 whose
// taxable base is 1,000.00; the station's rates are 16, 8 and 0.
class OlderDebitNoteWindowTest : public AccountWindowTest {
protected:
    std::string invoice;
    void SetUp() override {
        AccountWindowTest::SetUp();
        writeSuite("IVAA=16\nIVAB=8\nIVAC=0\n");
        invoice = storeDocument("FAC", "A1", "1160", "1160");
        ASSERT_EQ(markDocument(invoice, amount("1160")), 0);
        GLO.TOTALPAGO = amount("1160");
        GLO.MOVIMIENTO = 1;
        PGLO.CONTARNC = 1;
        PGLO.DocumentTaxBase = amount("1000");
        PGLO.GRABO = 0;
    }
};

TEST_F(OlderDebitNoteWindowTest, TheTaxIsAnAmountOrAPercentageOfTheBase) {
    struct Case {
        const char* typed;
        const char* tax;      // the entry once the number gets the focus
        const char* rate;     // blank when 0
        const char* warning;  // nullptr: taken
    } cases[] = {
        {"%12", "120.00", "12.00", nullptr},
        {"12%", "120.00", "12.00", nullptr},
        {"80", "80", "8.00", nullptr},
        {"%120", "0.00", "", "% Impuesto no puede ser mayor al 100 %."},
        {"1200", "0.00", "", "Impuesto no puede ser mayor al monto neto de la transacción."},
    };
    ScriptDriver d;
    d.inspect([](const Screen& s) {
        EXPECT_EQ(s.focusName(), "?LOC:BASEIVA");
        EXPECT_EQ(s.value("?LOC:BASEIVA"), "1,000.00");
        EXPECT_EQ(s.value("?LOC:IMPIVA"), "160.00");
        EXPECT_EQ(s.control("?Prompt:LOC:IMPIVA").text, "IVA");
    });
    std::vector<std::string> warnings;
    for (const Case& c : cases) {
        d.type("?LOC:IMPIVA", c.typed).press(key::TAB);
        if (c.warning) {
            d.answer(rt::BUTTON_OK);
            warnings.push_back(c.warning);
        }
        d.inspect([c](const Screen& s) {
            EXPECT_EQ(s.value("?LOC:IMPIVA"), c.tax) << c.typed;
            const std::string rate = s.value("?LOC:PORIVA");
            EXPECT_TRUE(*c.rate ? rate.find(c.rate) != std::string::npos
                                : rate.find_first_not_of(' ') == std::string::npos)
                << c.typed << ": " << rate;
            EXPECT_EQ(s.focusName(), c.warning ? "?LOC:IMPIVA" : "?GLO:NUMRECIBO") << c.typed;
        });
    }
    d.focus("?LOC:BASEIVA").press(key::ESC);  // backing out of the base closes it
    X_totalpagoCxPconNotaDebitoANTERIOR();
    ASSERT_TRUE(d.ok()) << d.account();
    EXPECT_EQ(boxTexts(d), warnings);
    EXPECT_EQ(PGLO.GRABO, 0);
    EXPECT_TRUE(docsOf("N/DxFAC").empty());
}

TEST_F(OlderDebitNoteWindowTest, AcceptChecksInOrderThenWritesTheNoteWithItsTax) {
    ScriptDriver d;
    d.accept("?ACEPTAR")
        .answer(rt::BUTTON_OK)
        .type("?GLO:NUMRECIBO", "ND-1")
        .type("?LOC:DESCRIP", "Ajuste de precios")
        .type("?GLO:NUMRECIBO", "")
        .accept("?ACEPTAR")
        .answer(rt::BUTTON_OK)
        .type("?GLO:NUMRECIBO", "ND-1")
        .type("?LOC:IMPIVA", "%12")
        .accept("?ACEPTAR")
        .answer(rt::BUTTON_OK)
        .type("?LOC:IMPIVA", "%8")
        .inspect([](const Screen&) {
            GLO.MOVIMIENTO = 0;  // another window's payment and its amount: still this note
            GLO.TOTALPAGO = amount("1");
        })
        .accept("?ACEPTAR");
    X_totalpagoCxPconNotaDebitoANTERIOR();
    ASSERT_TRUE(d.ok()) << d.account();
    EXPECT_EQ(boxTexts(d),
              (std::vector<std::string>{"No a indicado la descripción.", "No a indicado en número del recibo.",
                                        "% de IVA no puede ser diferente a los configurados"}));
    EXPECT_EQ(PGLO.GRABO, 1);
    const auto notes = docsOf("N/DxFAC");
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].numdoc, "ND-1");
    EXPECT_EQ(notes[0].montotot, amount("1160"));
    EXPECT_EQ(notes[0].montobru, amount("1020"));  // 1,160 less the tax of 80 and its 75 % withheld
    EXPECT_EQ(doc(invoice).montosal, Decimal(0));
    EXPECT_EQ(doc(invoice).marca, 0);
}

// The same invoice of two rates marked 1.60 for the older window: it
// proposes each rate's share (base 1.44, tax 0.16) and a base typed over it
// is split as they were, each rate taxing its own (1.00: 0.40 + 0.06 and
// 0.60 + 0.05); the tax follows the base, and no single rate is asked of it.
TEST_F(OlderDebitNoteWindowTest, OneDocumentOfTwoRatesIsProposedEachRatesShare) {
    ASSERT_EQ(markDocument(invoice, Decimal(0)), 0);
    storeTwoRateInvoice();
    ASSERT_EQ(markDocument("INV2", amount("1.60")), 0);
    GLO.TOTALPAGO = amount("1.60");
    DCT.CONESPECIAL = 0;
    ScriptDriver d;
    d.inspect([](const Screen& s) {
         EXPECT_EQ(s.value("?LOC:BASEIVA"), "1.44");
         EXPECT_EQ(s.value("?LOC:IMPIVA"), "0.16");
         EXPECT_FALSE(s.control("?LOC:IMPIVA").enabled);
     })
        .type("?LOC:BASEIVA", "1")
        .press(key::TAB)
        .inspect([](const Screen& s) { EXPECT_EQ(s.value("?LOC:IMPIVA"), "0.11"); })
        .type("?GLO:NUMRECIBO", "ND-2")
        .type("?LOC:DESCRIP", "Ajuste de precios")
        .accept("?ACEPTAR");
    X_totalpagoCxPconNotaDebitoANTERIOR();
    ASSERT_TRUE(d.ok()) << d.account();
    EXPECT_TRUE(boxTexts(d).empty()) << boxTexts(d).front();
    const auto notes = docsOf("N/DxFAC");
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(rateFigures(notes[0].control),
              (std::vector<std::string>{"16.00", "0.40", "0.06", "8.00", "0.60", "0.05", "1.60", "0.49"}));
    EXPECT_EQ(notes[0].montobru, amount("1.49"));  // 1.60 less the tax of 0.11
}

// The older payment window chooses its mode from what the caller marked;
// every document it writes carries the purchase's fiscal control number.
TEST_F(AccountWindowTest, OlderPaymentWindowModesAndThePurchaseControlNumber) {
    struct Case {
        const char* name;
        int marked, movement, special;
        const char* amount;
        std::vector<const char*> kinds;  // the documents written, each with the control number
        bool withholding;                // the one-document withholding shown
    } cases[] = {
        {"several", 2, 0, 0, "300", {"PAGxFAC", "PAGxFAC"}, false},
        {"several notes", 2, 1, 0, "300", {"N/DxFAC", "N/DxFAC"}, false},
        {"one", 1, 0, 0, "100", {"PAGxFAC", "N/DxRET"}, true},
        {"special note", 0, 1, 1, "250", {"N/DxP/A"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string tag(1, char('A' + (&c - cases)));
        std::vector<std::string> marked;
        for (int i = 0; i < c.marked; ++i) {
            const std::string number = tag + std::to_string(i);
            marked.push_back(storeDocument("FAC", number.c_str(), "1160", "1160"));
            data::RecordFile& f = CPDOCUML.file();
            ASSERT_EQ(f.openOrCreate(), 0);
            CPD.CONTROL = marked.back();
            ASSERT_EQ(f.get(CPD.KEYCPD01), 0);
            CPD.MONTOIMP = rt::Value(amount("160"));
            CPD.PORIMP = rt::Value(amount("16"));
            ASSERT_EQ(f.put(), 0);
            f.close();
            ASSERT_EQ(markDocument(marked.back(), amount(c.marked == 1 ? "1160" : "150")), 0);
        }
        setSupplier("0", "0", "500");  // advances the several-documents mode never offers
        std::set<std::string> before;
        for (const auto& doc : docs()) before.insert(doc.control);
        GLO.MOVIMIENTO = c.movement;
        PGLO.NOTAESPECIAL = c.special;
        PGLO.CONTARPAG = c.movement == 0 ? c.marked : 0;
        PGLO.CONTARNC = c.movement == 0 ? 0 : c.marked;
        GLO.TOTALPAGO = c.special ? Decimal(0) : amount(c.marked == 1 ? "1160" : "300");
        PGLO.BASEIMPONIBLE = c.marked == 1 ? amount("1000") : Decimal(0);
        PGLO.GRABO = 0;
        ScriptDriver d;
        if (c.marked == 1) d.answer(rt::BUTTON_NO);  // the supplier's advances, not applied
        // The next receipt is shown; each case's payment took one (at 0 the counter counts as 1).
        const std::string receipt = "00000" + std::to_string(&c - cases + 1);
        d.expectWindow("X_totalpagoCxPANTERIOR").inspect([&c, receipt](const Screen& s) {
            EXPECT_EQ(s.state().props.title, "Total pago");
            EXPECT_EQ(s.value("?GLO:NUMRECIBO"), receipt);
            EXPECT_FALSE(c.marked == 2 && s.control("?LOC:MONTOPA").visible);
            EXPECT_FALSE(s.control("?LOC:MONTORETSOBREIMP").visible);
            if (c.withholding) {
                EXPECT_EQ(s.value("?LOC:MONTORETENIDOIVADES"), "120.00");
            }
        });
        if (c.special) d.type("?LOC:MONTOANTICIPO", c.amount).press(key::TAB);
        d.type("?LOC:MONTOEFE", c.marked == 1 ? "1040" : c.amount)
            .type("?LOC:DESCRIP", "Pago")
            .type("?LOC:NROCONTROLCOMPRA", "00-77")
            .accept("?ACEPTAR");
        if (c.withholding) d.answer(rt::BUTTON_NO);  // the withholding receipt
        EXPECT_GE(X_totalpagoCxPANTERIOR(), 0);
        ASSERT_TRUE(d.ok()) << d.account();
        EXPECT_EQ(PGLO.GRABO, 1);
        std::vector<std::string> kinds, controls;
        for (const auto& doc : docs())
            if (!before.count(doc.control)) {
                kinds.push_back(doc.kind);
                controls.push_back(doc.purchaseControl);
            }
        std::sort(kinds.begin(), kinds.end());
        std::vector<std::string> expected(c.kinds.begin(), c.kinds.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(kinds, expected);
        EXPECT_EQ(controls, std::vector<std::string>(expected.size(), "00-77"));
        PGLO.NOTAESPECIAL = 0;
    }
}

// The amount typed is the row's document's: another window leaving another
// document in the amount form's global while it is open does not take the
// mark (it was set on that document, and the row stayed unmarked).
TEST_F(AccountWindowTest, TheAmountMarksTheRowsDocumentWhateverAnotherWindowLeaves) {
    storeInvoiceF7("300");
    ScriptDriver d;
    markingFirst(d)
        .expectWindow("PagarDetalleCxP_Frm")
        .inspect([](const Screen&) { PGLO.SelectedDocumentControl = "OTRO"; })
        .type("?CPD:MONTOPAG", "100")
        .accept("?Aceptar")
        .expectWindow("CuentasporPagar")
        .inspect([](const Screen&) { EXPECT_EQ(stored("INV1", CPD.MONTOPAG), amount("100")); })
        .accept("?Salir");
    CuentasporPagar();
    ASSERT_TRUE(d.ok()) << d.account();
}

// The older window on one marked invoice of 1,160.00 with a taxable base of
// 1,000.00 at 16 %, from a supplier whose income tax is withheld at 2 %.
// Debit notes for the debit-note window: no payment instruments to fill, and
// the notes are still written, whatever another window leaves in the
// document selector meanwhile (they were written as payments).
TEST_F(AccountWindowTest, TheOlderDebitNotesOfTheDebitNoteWindowShowNoInstruments) {
    for (const char* number : {"D1", "D2"})
        ASSERT_EQ(markDocument(storeDocument("FAC", number, "1160", "1160"), amount("150")), 0);
    GLO.MOVIMIENTO = 1;
    PGLO.NOTAESPECIAL = 0;
    PGLO.CONTARPAG = 0;
    PGLO.CONTARNC = 2;
    PGLO.DebitNoteMode = 1;
    GLO.TOTALPAGO = amount("300");
    PGLO.GRABO = 0;
    ScriptDriver d;
    d.expectWindow("X_totalpagoCxPANTERIOR")
        .inspect([](const Screen& s) {
            for (const char* c : {"?LOC:MONTOEFE", "?LOC:MONTOCHE", "?LOC:MONTOTAR"})
                EXPECT_FALSE(s.control(c).visible) << c;
            GLO.MOVIMIENTO = 0;  // as a payment window would leave it
        })
        .type("?LOC:DESCRIP", "Notas")
        .accept("?ACEPTAR");
    X_totalpagoCxPANTERIOR();
    PGLO.DebitNoteMode = 0;
    ASSERT_TRUE(d.ok()) << d.account();
    EXPECT_EQ(PGLO.GRABO, 1);
    EXPECT_EQ(docsOf("N/DxFAC").size(), 2u);
    EXPECT_TRUE(docsOf("PAGxFAC").empty());
}

// Backing out: Esc, Up or Shift+Tab on the card goes to the cheque, on the
// cheque to the cash, and on the cash leaves without saving.
TEST_F(AccountWindowTest, TheOlderWindowBacksOutFieldByField) {
    for (const char* number : {"K1", "K2"})
        ASSERT_EQ(markDocument(storeDocument("FAC", number, "1160", "1160"), amount("150")), 0);
    GLO.MOVIMIENTO = 0;
    PGLO.NOTAESPECIAL = 0;
    PGLO.CONTARPAG = 2;
    PGLO.CONTARNC = 0;
    GLO.TOTALPAGO = amount("300");
    PGLO.GRABO = 0;
    ScriptDriver d;
    d.expectWindow("X_totalpagoCxPANTERIOR")
        .focus("?LOC:MONTOTAR")
        .press(key::ESC)
        .inspect([](const Screen& s) { EXPECT_EQ(s.focusName(), "?LOC:MONTOCHE"); })
        .press(key::UP)
        .inspect([](const Screen& s) { EXPECT_EQ(s.focusName(), "?LOC:MONTOEFE"); })
        .press(key::ESC);
    X_totalpagoCxPANTERIOR();
    ASSERT_TRUE(d.ok()) << d.account();
    EXPECT_EQ(PGLO.GRABO, 0);
    EXPECT_TRUE(docsOf("PAGxFAC").empty());
}

class OlderWithholdingTest : public AccountWindowTest {
protected:
    void SetUp() override {
        AccountWindowTest::SetUp();
        DCT.CONESPECIAL = 0;
        const std::string inv = storeDocument("FAC", "W1", "1160", "1160");
        data::RecordFile& f = CPDOCUML.file();
        ASSERT_EQ(f.openOrCreate(), 0);
        CPD.CONTROL = inv;
        ASSERT_EQ(f.get(CPD.KEYCPD01), 0);
        CPD.PORIMP = rt::Value(amount("16"));
        ASSERT_EQ(f.put(), 0);
        f.close();
        ASSERT_EQ(markDocument(inv, amount("1160")), 0);
        supplier("2", "0", "0", 1);
        GLO.TOTALPAGO = amount("1160");
        GLO.MOVIMIENTO = 0;
        PGLO.CONTARPAG = 1;
        PGLO.BASEIMPONIBLE = amount("1000");
    }
    void TearDown() override {
        DCT.PORRETIMP = Decimal(0);
        AccountWindowTest::TearDown();
    }
    void supplier(const char* incomeRate, const char* vatRate, const char* advances, int withholds) {
        data::RecordFile& f = PROCLIML.file();
        ASSERT_EQ(f.openOrCreate(), 0);
        PRO.TIPREG = 0;
        PRO.CODIGO = "P001";
        ASSERT_EQ(f.get(PRO.KEYPRO01), 0);
        PRO.PORRET = rt::Value(amount(incomeRate));
        PRO.PORRETIMP = rt::Value(amount(vatRate));
        PRO.ANTICIPOS = rt::Value(amount(advances));
        PRO.CALCIMPUESTO = withholds;
        ASSERT_EQ(f.put(), 0);
        f.close();
    }
    // Runs the window on `script` and leaves it with Esc from the base.
    void run(ScriptDriver& d) {
        d.focus("?GLO:BASEIMPONIBLE").press(key::ESC);
        X_totalpagoCxPANTERIOR();
        ASSERT_TRUE(d.ok()) << d.account();
        EXPECT_EQ(PGLO.GRABO, 0);
        EXPECT_TRUE(docsOf("PAGxFAC").empty());
    }
};

TEST_F(OlderWithholdingTest, OpeningDefaultsFromTheSupplierAndTheCompany) {
    struct Case {
        const char* name;
        int special;          // the company withholds VAT
        const char* vatRate;  // the supplier's
        int withholds;        // income tax withheld from the supplier
        int answer;           // to the default-percentage question (0: none asked)
        const char *islr, *islrRate, *vatTax, *vat, *cash;
        bool vatEnabled, islrEnabled;
    } cases[] = {
        {"no VAT withheld", 0, "75", 1, 0, "20.00", "2.00", "160.00", "0.00", "1,140.00", false, true},
        {"VAT withheld", 1, "75", 1, 0, "20.00", "2.00", "160.00", "120.00", "1,020.00", true, true},
        {"company default taken", 1, "0", 1, rt::BUTTON_YES, "20.00", "2.00", "160.00", "120.00", "1,020.00", true,
         true},
        {"company default refused", 1, "0", 1, rt::BUTTON_NO, "20.00", "2.00", "160.00", "0.00", "1,140.00", true,
         true},
        {"no income tax", 0, "0", 0, 0, "0.00", "0.00", "160.00", "0.00", "1,160.00", false, false},
    };
    DCT.PORRETIMP = amount("75");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DCT.CONESPECIAL = c.special;
        supplier("2", c.vatRate, "0", c.withholds);
        ScriptDriver d;
        if (c.answer) d.answer(c.answer);
        d.inspect([&c](const Screen& s) {
            EXPECT_EQ(s.focusName(), "?GLO:BASEIMPONIBLE");
            EXPECT_EQ(s.value("?LOC:MONTODES"), c.islr);
            EXPECT_EQ(s.value("?LOC:PORRET"), c.islrRate);
            EXPECT_EQ(s.value("?LOC:MONTOIMP"), c.vatTax);
            EXPECT_EQ(s.value("?LOC:MONTORETENIDOIVADES"), c.vat);
            EXPECT_EQ(s.value("?LOC:MONTOEFE"), c.cash);
            EXPECT_EQ(s.control("?LOC:MONTORETENIDOIVADES").enabled, c.vatEnabled);
            EXPECT_EQ(s.control("?LOC:MONTODES").enabled, c.islrEnabled);
            EXPECT_FALSE(s.control("?LOC:MONTOPA").visible);
        });
        run(d);
        if (c.answer) {
            ASSERT_FALSE(d.messages().empty());
            EXPECT_EQ(d.messages()[0].text,
                      "El proveedor no tiene asignado % de retención IVA . Desea usar el configurado por defecto ?");
        }
    }
}

TEST_F(OlderWithholdingTest, TheWithholdingTakesAnAmountOrAPercentageWithinItsLimits) {
    struct Case {
        const char* typed;
        std::vector<const char*> warnings;
        const char *islr, *rate;
    } cases[] = {
        {"%5", {}, "50.00", "5.00"},
        {"5%", {}, "50.00", "5.00"},
        {"30", {}, "30.00", "3.00"},
        {"%150", {"% Retención no puede ser mayor al 100 %."}, "20.00", "2.00"},
        {"2000",
         {"Monto retención no puede ser mayor al monto de la transacción.",
          "Monto retención no puede ser mayor que el monto del pago."},
         "20.00",
         "2.00"},
    };
    ScriptDriver d;
    std::vector<std::string> warnings;
    for (const Case& c : cases) {
        d.type("?LOC:MONTODES", c.typed).press(key::TAB);
        for (const char* w : c.warnings) {
            d.answer(rt::BUTTON_OK);
            warnings.push_back(w);
        }
        d.inspect([&c](const Screen& s) {
            EXPECT_EQ(s.value("?LOC:MONTODES"), c.islr) << c.typed;
            EXPECT_EQ(s.value("?LOC:PORRET"), c.rate) << c.typed;
        });
    }
    // A base above the payment is refused and cleared.
    d.type("?GLO:BASEIMPONIBLE", "1200").press(key::TAB).answer(rt::BUTTON_OK).inspect([](const Screen& s) {
        EXPECT_EQ(s.value("?GLO:BASEIMPONIBLE"), "0.00");
        EXPECT_EQ(s.focusName(), "?GLO:BASEIMPONIBLE");
    });
    warnings.push_back("El monto base no puede ser mayor al monto pagado.");
    run(d);
    EXPECT_EQ(boxTexts(d), warnings);
}

TEST_F(OlderWithholdingTest, AdvancesTheDeductionAndTheConceptCheck) {
    supplier("2", "0", "1160", 1);
    ScriptDriver d;
    d.answer(rt::BUTTON_YES)  // apply the advances
        .inspect([](const Screen& s) {
            EXPECT_EQ(s.focusName(), "?LOC:MONTOPA");
            EXPECT_EQ(s.value("?LOC:MONTOPA"), "1,160.00");
            EXPECT_EQ(s.value("?LOC:MONTOEFE"), "0.00");
        })
        .type("?LOC:MONTOPA", "0")
        .press(key::TAB)
        .answer(rt::BUTTON_OK)  // zero refused, reset to the smaller of payment and advances
        .inspect([](const Screen& s) { EXPECT_EQ(s.value("?LOC:MONTOPA"), "1,160.00"); })
        .press(key::TAB)
        .answer(rt::BUTTON_YES)  // deduct the withholding from the advance
        .inspect([](const Screen& s) {
            EXPECT_EQ(s.value("?LOC:MONTOPA"), "1,140.00");
            EXPECT_EQ(s.value("?LOC:MONTODES"), "20.00");
            EXPECT_EQ(s.value("?LOC:MONTOEFE"), "0.00");
        })
        .type("?LOC:MONTOPA", "1100")
        .press(key::TAB)
        .answer(rt::BUTTON_NO)  // no deduction: the withholding stays 0 when its field is entered
        .focus("?LOC:MONTODES")
        .inspect([](const Screen& s) { EXPECT_EQ(s.value("?LOC:MONTODES"), "0.00"); })
        .type("?LOC:MONTODES", "100")
        .press(key::TAB)
        .answer(rt::BUTTON_OK)
        .type("?LOC:MONTODES", "10")
        .press(key::TAB)
        .accept("?ACEPTAR")
        .answer(rt::BUTTON_OK);  // an income-tax withholding without its concept
    run(d);
    EXPECT_EQ(
        boxTexts(d),
        (std::vector<std::string>{
            "El proveedor posee pagos anticipados, ¿ Desea Ud. aplicarlos a esta cancelación ?.|El monto de "
            "pagos anticipados es de 1,160.00",
            "Monto a aplicar no puede ser cero (0).|El monto de pagos anticipados es de 1,160.00",
            "¿Desea descontar la retención al pago anticipado?", "¿Desea descontar la retención al pago anticipado?",
            "Monto retención no puede ser mayor que el monto del pago menos el anticipo.",
            "No ha indicado el tipo de retención."}));
}

// An advance accepted starts the instruments again from what it leaves to pay.
TEST_F(OlderWithholdingTest, AnAcceptedAdvanceClearsTheInstruments) {
    supplier("2", "0", "500", 1);
    ScriptDriver d;
    d.answer(rt::BUTTON_YES)  // apply the advances
        .press(key::TAB)
        .answer(rt::BUTTON_YES)  // deduct the withholding
        .type("?LOC:MONTOCHE", "100")
        .press(key::TAB)
        .inspect([](const Screen& s) { EXPECT_EQ(s.value("?LOC:MONTOCHE"), "100.00"); })
        .focus("?LOC:MONTOPA")
        .type("?LOC:MONTOPA", "500")
        .press(key::TAB)
        .answer(rt::BUTTON_YES)  // deduct the withholding
        .inspect([](const Screen& s) {
            EXPECT_EQ(s.value("?LOC:MONTOCHE"), "0.00");
            EXPECT_EQ(s.value("?LOC:MONTOEFE"), "640.00");  // 1160 - 500 - 20
        });
    run(d);
}

TEST_F(OlderWithholdingTest, ASaveWritesThePaymentAndBothWithholdingNotes) {
    store(CONCEPTOSRET, [] {
        RET.CODRET = "H01";
        RET.NOMBRE = "Honorarios";
    });
    DCT.CONESPECIAL = 1;
    supplier("2", "75", "0", 1);
    ScriptDriver d;
    d.type("?LOC:MONTODES", "%2")
        .press(key::TAB)
        .type("?CPD:CODRET", "H01")
        .press(key::TAB)
        .inspect([](const Screen& s) {
            EXPECT_EQ(s.value("?RET:NOMBRE"), "Honorarios");
            EXPECT_EQ(s.value("?LOC:MONTOEFE"), "1,020.00");
        })
        .type("?LOC:DESCRIP", "Pago marzo")
        .type("?LOC:NROCONTROLCOMPRA", "00-9")
        .accept("?ACEPTAR")
        .answer(rt::BUTTON_NO)   // the income-tax receipt
        .answer(rt::BUTTON_NO);  // the VAT receipt
    X_totalpagoCxPANTERIOR();
    ASSERT_TRUE(d.ok()) << d.account();
    EXPECT_EQ(PGLO.GRABO, 1);
    const auto pag = docsOf("PAGxFAC");
    ASSERT_EQ(pag.size(), 1u);
    EXPECT_EQ(pag[0].montotot, amount("1020"));
    EXPECT_EQ(pag[0].purchaseControl, "00-9");
    for (const auto& [kind, withheld] : {std::pair{"N/DxIMP", "20"}, {"N/DxRET", "120"}}) {
        const auto notes = docsOf(kind);
        ASSERT_EQ(notes.size(), 1u) << kind;
        EXPECT_EQ(notes[0].montotot, amount(withheld)) << kind;
        EXPECT_EQ(notes[0].purchaseControl, "00-9") << kind;
    }
    for (const auto& doc : docsOf("FAC")) EXPECT_EQ(doc.montosal, Decimal(0));
}

// The withholdings by the two other concepts of the one-document window: a
// company that withholds no VAT, a legal-person supplier (kind 1) without
// income tax, so the other groups are the only ones open.
class ConceptGroupsTest : public AccountWindowTest {
protected:
    void SetUp() override {
        AccountWindowTest::SetUp();
        DCT.CONESPECIAL = 0;
        data::RecordFile& f = PROCLIML.file();
        ASSERT_EQ(f.openOrCreate(), 0);
        PRO.TIPREG = 0;
        PRO.CODIGO = "P001";
        ASSERT_EQ(f.get(PRO.KEYPRO01), 0);
        PRO.CALCIMPUESTO = 0;
        PRO.TIPOPROVEEDOR = 1;
        ASSERT_EQ(f.put(), 0);
        f.close();
        // Services: 2 % of the three bases from 100 on, less 5; the column of
        // natural persons would take 9 %. Rent: 3 % of the gross amount and its
        // taxes, numbered by the concept itself. Fees: nothing below 5000.
        storeConcept("S01", "Servicios", "2", 0, "100", "5", false);
        storeConcept("A01", "Arrendamiento", "3", 1, "0", "0", true);
        storeConcept("M01", "Honorarios", "4", 0, "5000", "0", false);
        setCounter("NRORETIMPISLR", 7);
    }
    static void storeConcept(const char* code, const char* name, const char* rate, int apply, const char* above,
                             const char* subtrahend, bool ownNumbers) {
        store(CONCEPTOSRET, [&] {
            RET.CODRET = code;
            RET.NOMBRE = name;
            RET.PNR_PORRETENCION = rt::Value(amount("9"));
            RET.PJD_PORRETENCION = rt::Value(amount(rate));
            RET.PJD_APLICAR = apply;
            RET.PJD_MONTOMAYORA = rt::Value(amount(above));
            RET.PJD_SUSTRAENDO = rt::Value(amount(subtrahend));
            RET.ACTIVARCORRELATIVO = ownNumbers ? 1 : 0;
        });
    }
    // An invoice of `base` at 16 % marked for payment in full, handed to the window.
    std::string invoice(const char* number, const char* base, const char* tax, const char* total,
                        const std::function<void()>& more = {}) {
        const std::string c = storeDocument("FAC", number, total, total);
        data::RecordFile& f = CPDOCUML.file();
        EXPECT_EQ(f.openOrCreate(), 0);
        CPD.CONTROL = c;
        EXPECT_EQ(f.get(CPD.KEYCPD01), 0);
        CPD.MONTOBRU = rt::Value(amount(base));
        CPD.MONTOSUB = rt::Value(amount(base));
        CPD.BASEIMPONIBLEIVA = rt::Value(amount(base));
        CPD.MONTOIMP = rt::Value(amount(tax));
        CPD.PORIMP = rt::Value(amount("16"));
        if (more) more();
        EXPECT_EQ(f.put(), 0);
        f.close();
        EXPECT_EQ(markDocument(c, CPD.MONTOSAL.get()), 0);
        PGLO.DocumentToPayControl = c;
        return c;
    }
    // A stored field of a document.
    static std::string field(const std::string& control, const char* name) {
        data::RecordFile& f = CPDOCUML.file();
        f.openOrCreate();
        CPD.CONTROL = control;
        f.get(CPD.KEYCPD01);
        const std::string v = CPDOCUML.buffer().text(std::string("CPD:") + name);
        f.close();
        return v;
    }
};

// The payment is the document the window was opened on: another window
// leaving another document in the hand-over's global while it is open does
// not move the payment there (it paid the other document, or none).
TEST_F(ConceptGroupsTest, ThePaymentIsOfTheWindowsDocumentWhateverAnotherWindowLeaves) {
    const std::string f1 = invoice("F-1", "500", "80", "580");
    const std::string f2 = invoice("F-2", "100", "16", "116");
    PGLO.DocumentToPayControl = f1;
    ScriptDriver d;
    d.inspect([&f2](const Screen&) { PGLO.DocumentToPayControl = f2; }).accept("?ACEPTAR");
    EXPECT_EQ(totalpagoCxP_UNO(), ui::RequestCompleted);
    ASSERT_TRUE(d.ok()) << d.account();
    EXPECT_EQ(amount(field(f1, "MONTOSAL").c_str()), Decimal(0));
    EXPECT_EQ(amount(field(f2, "MONTOSAL").c_str()), amount("116"));
}

TEST_F(ConceptGroupsTest, TwoInvoicesPaidWithOtherConceptWithholdingsOneByCheque) {
    otherWithholdingRights(1, 1);
    const std::string f1 = invoice("F-1", "1000", "160", "1160");
    {
        ScriptDriver d;
        d.inspect([](const Screen& s) {
             EXPECT_EQ(s.focusName(), "?LOC:CODRET_OTR1");
             EXPECT_FALSE(s.control("?LOC:CODRET_ISLR").enabled);
         })
            .type("?LOC:CODRET_OTR1", "S01")
            .press(key::TAB)
            .focus("?LOC:BASEPARARET_OTR1")
            .inspect([](const Screen& s) {
                EXPECT_EQ(s.value("?LOC:DESCRIP_CODRET_OTR1"), "Servicios");
                EXPECT_EQ(s.value("?LOC:TOTALMONTORET_OTR1"), "15.00");
                EXPECT_EQ(s.value("?CPD:MONTOPAG"), "1,145.00");
            });
        payByCheque(d, "1145", "000123").accept("?ACEPTAR");
        recordBankMovement(d);
        EXPECT_EQ(totalpagoCxP_UNO(), ui::RequestCompleted);
        ASSERT_TRUE(d.ok()) << d.account();
    }

    // The second: both other concepts, in cash.
    const std::string f2 = invoice("F-2", "500", "80", "580");
    {
        ScriptDriver e;
        e.type("?LOC:CODRET_OTR1", "S01")
            .press(key::TAB)
            .focus("?LOC:BASEPARARET_OTR1")
            .chooseTab("?GRUPOOTR2")
            .type("?LOC:CODRET_OTR2", "A01")
            .press(key::TAB)
            .focus("?LOC:BASEPARARET_OTR2")
            .inspect([](const Screen& s) {
                EXPECT_EQ(s.value("?LOC:TOTALMONTORET_OTR1"), "5.00");
                EXPECT_EQ(s.value("?LOC:BASEPARARET_OTR2"), "580.00");  // gross and taxes
                EXPECT_EQ(s.value("?LOC:TOTALMONTORET_OTR2"), "17.40");
                EXPECT_EQ(s.value("?LOC:MONTOEFE"), "557.60");
            })
            .accept("?ACEPTAR");
        EXPECT_EQ(totalpagoCxP_UNO(), ui::RequestCompleted);
        ASSERT_TRUE(e.ok()) << e.account();
        EXPECT_TRUE(boxTexts(e).empty());  // no receipt is offered for these notes
    }

    const auto pag = docsOf("PAGxFAC");
    ASSERT_EQ(pag.size(), 2u);
    EXPECT_EQ(pag[0].montotot + pag[1].montotot, amount("1702.60"));
    std::set<std::string> receipts{pag[0].numdoc, pag[1].numdoc};
    EXPECT_EQ(receipts, (std::set<std::string>{"000001", "000002"}));
    struct Note {
        const char *kind, *number, *withheld, *text;
        std::string paid;
    };
    for (const Note& n : {Note{"N/DxOTR1", "000007", "15", "N/D OTR1 por Servicios, factura F-1", f1},
                          Note{"N/DxOTR1", "000008", "5", "N/D OTR1 por Servicios, factura F-2", f2},
                          Note{"N/DxOTR2", "000001", "17.40", "N/D OTR2 por Arrendamiento, factura F-2", f2}}) {
        const auto notes = docsOf(n.kind);
        const auto it = std::find_if(notes.begin(), notes.end(), [&](const Doc& x) { return x.numdoc == n.number; });
        ASSERT_NE(it, notes.end()) << n.kind << " " << n.number;
        EXPECT_EQ(it->montotot, amount(n.withheld)) << n.number;
        EXPECT_EQ(it->descrip1, n.text);
        EXPECT_EQ(it->controldoc, n.paid);
        EXPECT_EQ(it->montosal, Decimal(0));
    }
    EXPECT_EQ(docsOf("N/DxOTR1").size() + docsOf("N/DxOTR2").size(), 3u);
    EXPECT_TRUE(docsOf("N/DxIMP").empty());
    EXPECT_EQ(counter("NRORETIMPISLR"), 9);  // shared by the concepts without numbering of their own
    CONCEPTOSRET.file().openOrCreate();
    RET.CODRET = "A01";
    CONCEPTOSRET.file().get(RET.KEYRET01);
    EXPECT_EQ(RET.PROXIMOCORRELATIVO.get(), 2);
    CONCEPTOSRET.file().close();

    // The invoices are settled and carry what was withheld from them.
    EXPECT_EQ(doc(f1).montosal, Decimal(0));
    EXPECT_EQ(doc(f2).montosal, Decimal(0));
    EXPECT_EQ(field(f1, "CODRET_OTR1"), "S01");
    EXPECT_EQ(Decimal::parse(field(f1, "MONTORET_OTR1")), amount("20"));
    EXPECT_EQ(Decimal::parse(field(f1, "SUSTRAENDOPARARET_OTR1")), amount("5"));
    EXPECT_EQ(Decimal::parse(field(f2, "TOTALMONTORET_OTR2")), amount("17.40"));
    readSupplier();
    EXPECT_EQ(PRO.MONTODEB.get(), amount("1740"));

    const auto mov = movements();
    ASSERT_EQ(mov.size(), 1u);
    EXPECT_EQ(mov[0].reference, "000123");
    EXPECT_EQ(mov[0].credit, amount("1145"));
    EXPECT_EQ(mov[0].text, "Pago con cheque Pago a factura F-1");
    readBank("B01");
    EXPECT_EQ(BAN.SALACTLIB.get(), amount("3855"));
}

// The rights show the groups; a withholding the invoice already carries is
// locked and never taken off the payment again, whether its group shows or not.
TEST_F(ConceptGroupsTest, TheRightsOpenTheGroupsAndAStoredWithholdingIsNotTakenAgain) {
    struct Case {
        const char *name, *number;
        int right1, right2;
        bool stored;  // the invoice carries 15 of other 1 already
        bool shown1, shown2, open1;
        const char *focus, *paid;
    };
    const Case cases[] = {
        {"no rights", "C1", 0, 0, false, true, true, false, "?LOC:MONTOEFE", "1,160.00"},
        {"other 1 only", "C2", 1, 0, false, true, true, true, "?LOC:CODRET_OTR1", "1,160.00"},
        {"both, other 1 withheld before", "C3", 1, 1, true, true, true, false, "?LOC:CODRET_OTR2", "1,145.00"},
        {"no rights, other 1 withheld before", "C4", 0, 0, true, true, true, false, "?LOC:MONTOEFE", "1,145.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        otherWithholdingRights(c.right1, c.right2);
        invoice(c.number, "1000", "160", c.stored ? "1145" : "1160", [&] {
            if (!c.stored) return;
            CPD.CODRET_OTR1 = "S01";
            CPD.MONTORET_OTR1 = rt::Value(amount("20"));
            CPD.SUSTRAENDOPARARET_OTR1 = rt::Value(amount("5"));
            CPD.TOTALMONTORET_OTR1 = rt::Value(amount("15"));
        });
        ScriptDriver d;
        d.inspect([&](const Screen& s) {
             EXPECT_EQ(s.shown("?GRUPOOTR1"), c.shown1);
             EXPECT_EQ(s.shown("?GRUPOOTR2"), c.shown2);
             EXPECT_EQ(s.control("?LOC:CODRET_OTR1").enabled, c.open1);
             EXPECT_EQ(s.control("?LOC:TOTALMONTORET_OTR1").enabled, c.open1);
             EXPECT_EQ(s.focusName(), c.focus);
             EXPECT_EQ(s.value("?CPD:MONTOPAG"), c.paid);
             if (c.stored && c.shown1) {
                 EXPECT_EQ(s.value("?LOC:DESCRIP_CODRET_OTR1"), "Servicios");
                 EXPECT_EQ(s.value("?LOC:TOTALMONTORET_OTR1"), "15.00");
             }
         }).accept("?Cancelar");
        totalpagoCxP_UNO();
        ASSERT_TRUE(d.ok()) << d.account();
    }
    EXPECT_TRUE(docsOf("PAGxFAC").empty());
}

TEST_F(ConceptGroupsTest, TheGroupFollowsItsConceptAndTheTypedAmountsAndIsCheckedOnAccept) {
    otherWithholdingRights(1, 1);
    invoice("F-1", "1000", "160", "1160");
    struct Case {
        const char *code, *base, *rate, *amount, *subtrahend, *total;
    };
    const Case cases[] = {
        {"S01", "1,000.00", "2.00", "20.00", "5.00", "15.00"},  // the three bases, less its subtrahend
        {"A01", "1,160.00", "3.00", "34.80", "0.00", "34.80"},  // the gross amount and its taxes
        {"M01", "0.00", "0.00", "0.00", "0.00", "0.00"},        // below its minimum base
    };
    ScriptDriver d;
    for (const Case& c : cases)
        d.type("?LOC:CODRET_OTR1", c.code).press(key::TAB).focus("?LOC:BASEPARARET_OTR1").inspect([c](const Screen& s) {
            SCOPED_TRACE(c.code);
            EXPECT_EQ(s.value("?LOC:BASEPARARET_OTR1"), c.base);
            EXPECT_EQ(s.value("?LOC:PORCENTAJERET_OTR1"), c.rate);
            EXPECT_EQ(s.value("?LOC:MONTORET_OTR1"), c.amount);
            EXPECT_EQ(s.value("?LOC:SUSTRAENDOPARARET_OTR1"), c.subtrahend);
            EXPECT_EQ(s.value("?LOC:TOTALMONTORET_OTR1"), c.total);
        });
    // Typed amounts: the percentage works on the base, a subtrahend above the
    // amount leaves a negative total, which is refused on accept.
    d.type("?LOC:CODRET_OTR1", "S01")
        .press(key::TAB)
        .focus("?LOC:BASEPARARET_OTR1")
        .type("?LOC:PORCENTAJERET_OTR1", "10")
        .press(key::TAB)
        .inspect([](const Screen& s) {
            EXPECT_EQ(s.value("?LOC:MONTORET_OTR1"), "100.00");
            EXPECT_EQ(s.value("?LOC:TOTALMONTORET_OTR1"), "95.00");
            EXPECT_EQ(s.value("?CPD:MONTOPAG"), "1,065.00");
        })
        .type("?LOC:SUSTRAENDOPARARET_OTR1", "150")
        .press(key::TAB)
        .inspect([](const Screen& s) { EXPECT_EQ(s.value("?LOC:TOTALMONTORET_OTR1"), "-50.00"); })
        .accept("?ACEPTAR")
        .answer(rt::BUTTON_OK)
        .inspect([](const Screen& s) { EXPECT_EQ(s.focusName(), "?LOC:TOTALMONTORET_OTR1"); })
        .type("?LOC:TOTALMONTORET_OTR1", "40")
        .press(key::TAB)
        // A total typed in the second group without its concept.
        .chooseTab("?GRUPOOTR2")
        .type("?LOC:TOTALMONTORET_OTR2", "10")
        .press(key::TAB)
        .inspect([](const Screen& s) { EXPECT_EQ(s.value("?CPD:MONTOPAG"), "1,110.00"); })
        .accept("?ACEPTAR")
        .answer(rt::BUTTON_OK)
        .inspect([](const Screen& s) { EXPECT_EQ(s.focusName(), "?LOC:CODRET_OTR2"); })
        .accept("?Cancelar");
    totalpagoCxP_UNO();
    ASSERT_TRUE(d.ok()) << d.account();
    const auto boxes = d.messages();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, "El total retenido no puede ser negativo.");
    EXPECT_EQ(boxes[1].text, "Debe seleccionar el tipo de retención.");
    EXPECT_EQ(boxes[1].title, "Mensaje al usuario");
    EXPECT_TRUE(docsOf("PAGxFAC").empty());
    EXPECT_TRUE(docsOf("N/DxOTR1").empty());
}

}  // namespace
}  // namespace clinora::payables::testing
