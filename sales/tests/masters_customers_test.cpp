// The customers list and forms: add, change, delete (refused with
// documents), the name search, the code change carried into the customer's
// records, the quick forms and their notifications.
#include <gtest/gtest.h>

#include "core/dictionary/files/clientesampliada.hpp"
#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/detmovml.hpp"
#include "core/dictionary/files/hisnotas.hpp"
#include "core/dictionary/files/hisprocli.hpp"
#include "sales/customers/customers.hpp"
#include "sales/tests/masters_fixture.hpp"

namespace clinora::sales::testing {
namespace {

class Customers : public MastersStation {
protected:
    // Reads the name column of the list, top to bottom. The tests compare it whole, so order and
    // extra rows count as well.
    static Strings names(const Screen& s) { return column(s, "?Browse:1", 1); }
};

// One script goes through the list's whole life: a taken code, a missing address, a successful
// insert, a change, a refused deletion and a confirmed one. C9 has a document and cannot be
// deleted; C1 has none and can.
TEST_F(Customers, AddChangeAndDeleteFromTheList) {
    customer("C9", "Zoila Pérez");
    put(CPDOCUML, [] {
        CPD.CONTROL = "D1";
        CPD.TIPREG = 1;
        CPD.CODIGO = "C9";
    });
    ScriptDriver d;
    d.inspect([](const Screen& s) {
         // An empty file would get "00"; this one only the company's party, never listed.
         EXPECT_EQ(names(s), (Strings{"Zoila Pérez"}));
         // The button stays hidden because no setting names this user for code changes. The code
         // change test writes that setting and expects the button to show.
         EXPECT_FALSE(s.shown("?CambiaCodigo"));
     })
        .accept("?Insert")
        .expectWindow("Clientes_Frm")
        .type("?PRO:CODIGO", "C9")  // taken: refused and cleared
        .press(key::TAB)
        .answer(rt::BUTTON_OK)
        .inspect([](const Screen& s) { EXPECT_EQ(s.value("?PRO:CODIGO"), ""); })
        .type("?PRO:CODIGO", "C1")
        .press(key::TAB)
        .type("?PRO:NOMBRE", "Ana Ruiz")
        .type("?PRO:NUMTEL", "555")
        .accept("?OK")  // no address yet: refused, nothing stored
        .answer(rt::BUTTON_OK)
        .type("?PRO:DIRECC1", "Calle 1")
        .accept("?OK")
        .expectWindow("Clientes_Brw")
        .inspect([](const Screen& s) {
            // The list runs by name, so the new Ana Ruiz comes before Zoila Pérez although C1 was
            // added later. The row numbers chosen below depend on this order.
            EXPECT_EQ(names(s), (Strings{"Ana Ruiz", "Zoila Pérez"}));
        })
        .choose("?Browse:1", 1)
        .accept("?Change")
        .expectWindow("Clientes_Frm")
        .inspect([](const Screen& s) { EXPECT_FALSE(s.control("?PRO:CODIGO").enabled); })
        .type("?PRO:NOMBRE", "Ana Ruiz B")
        .accept("?OK")
        .expectWindow("Clientes_Brw")
        .choose("?Browse:1", 2)  // has a document
        .accept("?Delete")
        .answer(rt::BUTTON_OK)
        .choose("?Browse:1", 1)
        .accept("?Delete")
        .answer(rt::BUTTON_YES)
        .inspect([](const Screen& s) { EXPECT_EQ(names(s), (Strings{"Zoila Pérez"})); })
        .accept("?Close");
    ASSERT_TRUE(run(d, Clientes_Brw));
    // Four boxes in the order of the script. The last one carries "Ana Ruiz B", which shows that
    // the change was stored before the deletion was asked for.
    EXPECT_EQ(texts(d), (Strings{"Este código ya existe", "Indique la dirección del cliente",
                                 "El cliente seleccionado posee movimientos, no puede ser eliminado.",
                                 "Desea Ud. eliminar a :Ana Ruiz B"}));
    // Only the confirmed deletion took effect; C9 is still there after its refusal.
    EXPECT_FALSE(LoadCustomer("C1"));
    ASSERT_TRUE(LoadCustomer("C9"));
    EXPECT_EQ(count(PROCLIML), 2);  // C9 and the company's party
    // The insert told of a customer with credit (the user's right) and no limit.
    ASSERT_EQ(sent().size(), 1u);
    EXPECT_EQ(sent()[0].first, 1);
    EXPECT_TRUE(sent()[0].second.starts_with(
        "Se ingresó un cliente con el código C1, nombre Ana Ruiz, al cual se le permite facturas a crédito sin "
        "validación de límite. Usuario: ANA"));
}

// "Bruno Ana" contains the text but does not begin with it, so it never matches "ana". In "ana*z"
// the asterisk stands for any run of characters: "ana Lopez" has a z further on, "Analía Gil" has
// none.
TEST_F(Customers, TheSearchMatchesTheNameFromItsStartInAnyCase) {
    customer("A1", "ana Lopez");
    customer("A2", "Bruno Ana");
    customer("A3", "Analía Gil");
    ScriptDriver d;
    // Adds one search to the same script, so the three searches run one after the other in a
    // single opening of the list.
    auto search = [&](const std::string& text) { d.accept("?Buscar").type("?GLO:CAMPOINFO", text).press(key::ENTER); };
    search("ana");
    d.inspect([](const Screen& s) { EXPECT_EQ(names(s), (Strings{"ana Lopez", "Analía Gil"})); });
    search("ana*z");
    d.inspect([](const Screen& s) { EXPECT_EQ(names(s), (Strings{"ana Lopez"})); });
    search("");
    d.inspect([](const Screen& s) { EXPECT_EQ(names(s).size(), 3u); }).accept("?Close");
    ASSERT_TRUE(run(d, Clientes_Brw));
    // The blank search brought all three customers back and left the pattern as a lone asterisk,
    // which matches every name.
    EXPECT_EQ(GLO.CAMPOINFO.str(), "*");
}

// The customer's code is repeated in several files, so a change must reach all of them or leave
// records pointing at a customer that no longer exists. One record or more is stored in each file
// to prove it.
TEST_F(Customers, TheCodeChangeCarriesTheCodeIntoEverythingOrRefusesATakenCode) {
    customer("OLD", "Ana");
    customer("TAKEN", "Otro");
    put(CPDOCUML, [] {
        CPD.CONTROL = "D1";
        CPD.TIPREG = 1;
        CPD.CODIGO = "OLD";
    });
    put(CPDOCUML, [] {  // a supplier's document under the same code keeps it
        CPD.CONTROL = "D2";
        CPD.TIPREG = 0;
        CPD.CODIGO = "OLD";
    });
    put(DETMOVML, [] {
        DET.CONTROL = "D1";
        DET.FECHORA = "1";
        DET.TIPREG = 1;
        DET.CODIGO = "OLD";
    });
    // Two months of history under one code show that every matching record is carried over, not
    // just the first one found.
    for (int month : {1, 2})
        put(HISPROCLI, [&] {
            HPC.TIPREG = 1;
            HPC.CODIGO = "OLD";
            HPC.ANIOH = 2026;
            HPC.MESH = month;
        });
    put(HISNOTAS, [] {
        HNO.TIPREG = 1;
        HNO.CODIGO = "OLD";
    });
    put(CLIENTESAMPLIADA, [] {
        CAD.IDTABLAADICIONAL = "X1A";
        CAD.CODIGO = "OLD";
    });
    salesmod().ownSettings().init(program + "/salesmod.INI");
    // ANA is the user the station signs in, so naming her here is what makes the code change
    // button appear.
    ASSERT_TRUE(salesmod().ownSettings().update("Clientes", "UsuarioCambioCodigo", "ANA"));

    // The first visit tries a taken code and then leaves without a new one, and each brings a box.
    // Nothing has changed by then, so the second visit still finds OLD on the chosen row and
    // renames it to NEW.
    ScriptDriver d;
    d.inspect([](const Screen& s) { EXPECT_TRUE(s.shown("?CambiaCodigo")); })
        .choose("?Browse:1", 1)  // OLD
        .accept("?CambiaCodigo")
        .type("?GLO:NUEVOCODIGOCLI", "TAKEN")
        .accept("?Aceptar")
        .answer(rt::BUTTON_OK)
        .accept("?Salir")
        .answer(rt::BUTTON_OK)
        .accept("?CambiaCodigo")
        .type("?GLO:NUEVOCODIGOCLI", "NEW")
        .accept("?Aceptar")
        .answer(rt::BUTTON_YES)
        .accept("?Close");
    ASSERT_TRUE(run(d, Clientes_Brw));
    EXPECT_EQ(texts(d),
              (Strings{"El código indicado, ya existe, intentelo con otro.", "No se indicó el nuevo código cliente.",
                       "Esta seguro de cambiar el código de cliente OLD por NEW"}));
    // The customer has moved rather than been copied: the old code is gone and the new one loads.
    EXPECT_FALSE(LoadCustomer("OLD"));
    EXPECT_TRUE(LoadCustomer("NEW"));
    // Of the two documents stored under OLD, only the customer's D1 moves. D2 has TIPREG 0 and
    // keeps its code, so each of these two counts is 1.
    EXPECT_EQ(count(CPDOCUML, [] { return CPD.CODIGO.get() == "NEW"; }), 1);
    EXPECT_EQ(count(CPDOCUML, [] { return CPD.CODIGO.get() == "OLD" && CPD.TIPREG == 0; }), 1);
    EXPECT_EQ(count(DETMOVML, [] { return DET.CODIGO.get() == "NEW"; }), 1);
    EXPECT_EQ(count(HISPROCLI, [] { return HPC.CODIGO.get() == "NEW"; }), 2);
    EXPECT_EQ(count(HISNOTAS, [] { return HNO.CODIGO.get() == "NEW"; }), 1);
    EXPECT_EQ(count(CLIENTESAMPLIADA, [] { return CAD.CODIGO.get() == "NEW"; }), 1);
    // Onto a code in use, nothing moves.
    EXPECT_EQ(ChangeCustomerCode("NEW", "TAKEN"), -1);
    // The refused call must leave the document where it was, still under NEW, and the customer as
    // well.
    EXPECT_EQ(count(CPDOCUML, [] { return CPD.CODIGO.get() == "NEW"; }), 1);
    EXPECT_TRUE(LoadCustomer("NEW"));
}

// Enter in the first of a customer's additional texts, the only one shown,
// takes the form as "Aceptar" does; Esc, Up and Shift+Tab there leave it.
TEST_F(Customers, EnterInTheOnlyAdditionalTextShownSavesTheForm) {
    customer("C9", "Zoila Pérez");
    // Tells the list and its form whose texts are being handled. The stored record is expected to
    // carry this code, although the script never types it.
    CGLO.CODCLIEADIC = "C9";
    ScriptDriver d;
    d.accept("?Insert")
        .expectWindow("Upd_CampoAdicional")
        .type("?CAD:STRING01", "Alergia a penicilina")
        .press(ui::key::ENTER)
        .expectWindow("Brw_SelecCampoAdd")
        .accept("?Close");
    ASSERT_TRUE(run(d, Brw_SelecCampoAdd));
    // The script never accepts the form, so the record can only have been stored by Enter.
    EXPECT_EQ(count(CLIENTESAMPLIADA,
                    [] { return CAD.CODIGO.get() == "C9" && CAD.STRING01.get() == "Alergia a penicilina"; }),
              1);
}

// Only the code, name, address and telephone are typed. The rest of the record has to come from
// the user's settings and the discount limits set here.
TEST_F(Customers, TheQuickFormTakesTheUsersQuickLoadSettings) {
    GLO.CLIRAPCODZONA = "05";
    GLO.CLIRAPTIPOCLIEN = "";
    GLO.CLIRAPMTOCRED = rt::Decimal(1000);
    GLO.CLIRAPDIASCRED = 30;
    GLO.CLIRAPPERCRED = 1;
    DCT.PVPCARGACLIRAP = 7;  // not a level: "Libre"
    DCT.PORMAXDESPAR = rt::Decimal(10);
    DCT.PORMAXDESGLO = rt::Decimal(5);
    ScriptDriver d;
    d.inspect([](const Screen& s) {
         EXPECT_EQ(s.value("?PRO:CODZON"), "05");
         EXPECT_TRUE(s.shown("?PRO:PORMAXDESPAR"));
     })
        .type("?PRO:CODIGO", "Q1")
        .press(key::TAB)
        .type("?PRO:NOMBRE", "Rosa")
        .type("?PRO:DIRECC1", "Calle")
        .type("?PRO:NUMTEL", "555")
        .accept("?OK");
    ASSERT_TRUE(run(d, ClientesEXPRESS_Frm, ui::InsertRecord));
    EXPECT_EQ(ui::GlobalResponse, ui::RequestCompleted);
    // The form hands the new code back through this global, which was blank at the start of the
    // test.
    EXPECT_EQ(GLO.CODIGO.str(), "Q1");
    ASSERT_TRUE(LoadCustomer("Q1"));
    EXPECT_EQ(PRO.CODZON.get(), "05");
    EXPECT_EQ(PRO.TIPOCLI.get(), "");
    // The 7 is not among the price levels, so the record gets 0 instead of the number itself.
    EXPECT_EQ(int(PRO.PRECIO), 0);
    EXPECT_EQ(PRO.LIMITECRE.get(), rt::Decimal(1000));
    // The fiscal number was not typed either; it is taken from the code.
    EXPECT_EQ(PRO.RIF.get(), "Q1");
    // One insert sends two notices: number 1 for the credit limit of 1000 and number 6 for the
    // discounts of 10% and 5%.
    ASSERT_EQ(sent().size(), 2u);
    EXPECT_EQ(sent()[0].first, 1);
    EXPECT_NE(sent()[0].second.find("a crédito hasta un límite de 1000. "), std::string::npos);
    EXPECT_EQ(sent()[1].first, 6);
    EXPECT_NE(sent()[1].second.find("Descuento pacial por 10%. Descuento global por 5%. Usuario: ANA"),
              std::string::npos);
}

// The customer forms' and list's keys, one row each: back from the code
// (and, on a change, from the birth date) closes a form, elsewhere it steps
// back; F2 in a code opens its list; F2 on the list opens the search, which
// Up, Down and Esc close.
TEST_F(Customers, EachKeyOfTheFormsAndTheListGoesWhereItShould) {
    struct Row {
        void (*procedure)();
        int request;
        const char* from;
        int key;
        const char* focus = nullptr;  // null (and nothing opened): the form closes
        const char* opens = nullptr;
    };
    // The change rows need an existing customer to open. No row accepts its form, so this same
    // record serves them all.
    customer("C1", "Ana");
    std::vector<Row> rows = {
        {Clientes_Frm, ui::InsertRecord, "?PRO:CODVEN", key::F2, "?PRO:CODVEN", "SeleccVendedores"},
        {ClientesEXPRESS_Frm, ui::InsertRecord, "?PRO:CODVEN", key::F2, "?PRO:CODVEN", "SeleccVendedores"},
        {Clientes_Brw, 0, "?Browse:1", key::F2, "?GLO:CAMPOINFO"},
        {Clientes_Brw, 0, "?PRO:CODIGO", key::F2, "?GLO:CAMPOINFO"},
        {Clientes_Frm, ui::InsertRecord, "?PRO:TIPOCOMERCIO", key::F2, "?PRO:TIPOCOMERCIO", "TiposComercio_Brw"},
        {Clientes_Frm, ui::InsertRecord, "?PRO:NOMBREEGEO1", key::F2, "?PRO:NOMBREEGEO1", "SelectRegion1_Brw"},
        {Clientes_Frm, ui::InsertRecord, "?PRO:NOMBREEGEO2", key::F2, "?PRO:NOMBREEGEO2", "Selectregion2_Brw"},
        {Clientes_Frm, ui::InsertRecord, "?PRO:NOMBREEGEO3", key::F2, "?PRO:NOMBREEGEO3", "SelectRegion3_Brw"},
        {Clientes_Frm, ui::InsertRecord, "?PRO:CODZON", key::F2, "?PRO:CODZON", "Zonas_Brw"},
        // Past the first field Esc and Up step back, Down and Enter go on.
        {Clientes_Frm, ui::ChangeRecord, "?PRO:NOMBRE", key::ESC, "?PRO:TIPOCOMERCIO"},
        {Clientes_Frm, ui::ChangeRecord, "?PRO:NOMBRE", key::UP, "?LookTipoComercio"},
        {Clientes_Frm, ui::ChangeRecord, "?PRO:NOMBRE", key::DOWN, "?PRO:DIRECC1"},
        {Clientes_Frm, ui::ChangeRecord, "?PRO:NOMBRE", key::ENTER, "?PRO:DIRECC1"},
    };
    // Each of the three keys is tried on four first fields, which adds twelve rows. None names a
    // focus or a window, so each expects the form to close.
    for (int back : {key::UP, key::ESC, key::SHIFT_TAB}) {
        rows.push_back({Clientes_Frm, ui::InsertRecord, "?PRO:CODIGO", back});
        rows.push_back({Clientes_Frm, ui::ChangeRecord, "?PRO:FECHANAC", back});
        rows.push_back({ClientesEXPRESS_Frm, ui::InsertRecord, "?PRO:CODIGO", back});
        rows.push_back({ClientesEXPRESS_Frm_SER, ui::InsertRecord, "?PRO:CODIGO", back});
    }
    // The search entry is left by any of these three keys, and the focus must return to the list.
    for (int out : {key::UP, key::DOWN, key::ESC})
        rows.push_back({Clientes_Brw, 0, "?GLO:CAMPOINFO", out, "?Browse:1"});
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.from) + " " + ui::keyName(r.key));
        // A change form works on the customer held in PRO, and the previous row may have left
        // another state there, so the record is loaded again for every row.
        ASSERT_TRUE(LoadCustomer("C1"));
        ScriptDriver d;
        // The search entry is reached by pressing F2 on the list first, and it takes the focus
        // itself. That is why it is left out of the focus call below.
        if (std::string(r.from) == "?GLO:CAMPOINFO") d.press(key::F2);
        // The birth date is on the second tab, which must be in front before the field can take
        // the focus.
        if (std::string(r.from) == "?PRO:FECHANAC") d.chooseTab("?Tab:2");
        if (std::string(r.from) != "?GLO:CAMPOINFO") d.focus(r.from);
        d.press(r.key);
        // A list opened by F2 is closed first; only then can the focus check see the form again,
        // on the field the key was pressed in.
        if (r.opens) d.expectWindow(r.opens).close();
        if (r.focus) d.inspect([&r](const Screen& s) { EXPECT_EQ(s.focusName(), r.focus); }).close();
        ASSERT_TRUE(run(d, r.procedure, r.request));
        // The list runs with request 0 and its response is not checked. The forms are all left
        // without being accepted, so each must report a cancelled request.
        if (r.request) {
            EXPECT_EQ(ui::GlobalResponse, ui::RequestCancelled);
        }
    }
}

// Asked to change a record, both quick forms show one box and report a cancelled request. The
// script holds no step for a window, only the answer to that box.
TEST_F(Customers, TheQuickFormsOnlyAdd) {
    customer("C1", "Ana");
    for (auto procedure : {ClientesEXPRESS_Frm, ClientesEXPRESS_Frm_SER}) {
        ScriptDriver d;
        d.answer(rt::BUTTON_OK);
        ASSERT_TRUE(run(d, procedure, ui::ChangeRecord));
        EXPECT_EQ(ui::GlobalResponse, ui::RequestCancelled);
        EXPECT_EQ(texts(d), (Strings{"Esta forma no puede ser utilizada para actualizar el registro"}));
    }
}

TEST_F(Customers, AnUnknownCodeInADocumentOpensTheMedicalQuickFormWithIt) {
    DCT.CREACLIENTE = 1;
    ScriptDriver d;
    // The code given to the lookup must arrive in the form as both code and fiscal number, so the
    // script types only the name, address and telephone.
    d.expectWindow("ClientesEXPRESS_Frm_SER")
        .inspect([](const Screen& s) {
            EXPECT_EQ(s.value("?PRO:CODIGO"), "V-77");
            EXPECT_EQ(s.value("?PRO:RIF"), "V-77");
        })
        .type("?PRO:NOMBRE", "Luis")
        .type("?PRO:DIRECC1", "Calle")
        .type("?PRO:NUMTEL", "555")
        .accept("?OK");
    EXPECT_TRUE(LookupCustomer("V-77", true));
    // The lookup is called directly and not through run, so the script's outcome is checked here.
    EXPECT_TRUE(d.ok()) << d.account();
    EXPECT_EQ(GLO.CODIGO.str(), "V-77");
    EXPECT_EQ(PRO.NOMBRE.get(), "Luis");
    // Known now: loaded without a window.
    ScriptDriver none;
    // The customer stored a moment ago is found this time. The new driver has no steps, as no
    // window is expected.
    EXPECT_TRUE(LookupCustomer("V-77", true));
    EXPECT_TRUE(none.ok());
}

}  // namespace
}  // namespace clinora::sales::testing
