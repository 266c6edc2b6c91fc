/*
 * Tests the forms that manage notification recipients, their subscriptions to events and the base
 * list of events, together with the printed lists. The forms take their record from the global
 * buffers SECN, SECD and SECB and their task from ui::GlobalRequest, and leave the outcome in
 * ui::GlobalResponse. A test therefore loads the record, queues the steps on a ScriptDriver, runs
 * the form and then reads the files again. Subscriptions are written as soon as they are dragged,
 * so closing a form with Cancel does not undo them.
 */
#include <gtest/gtest.h>

#include "core/dictionary/files/secusubnotify.hpp"
#include "core/dictionary/files/secusudnotify.hpp"
#include "core/dictionary/files/secusunotify.hpp"
#include "core/dictionary/globals.hpp"
#include "core/security/passwords.hpp"
#include "platform/report/document.hpp"
#include "platform/report/tests/gui_app.hpp"
#include "platform/rt/ini.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/testing/records.hpp"
#include "platform/ui/testing/script_driver.hpp"
#include "shell/src/login.hpp"
#include "shell/src/notify_reports.hpp"
#include "shell/src/notify_settings.hpp"
#include "shell/src/station_settings.hpp"
#include "shell/tests/login_fixture.hpp"

namespace clinora::shell {
namespace {

using core::GLO;
using core::SECB;
using core::SECD;
using core::SECN;
using ui::testing::ScriptDriver;
using ui::testing::Screen;

// Starts each test with the base events seeded and one recipient, ANA, who has no subscriptions.
// She is a recipient only; a user who can sign in has to be added separately.
class NotifySettingsTest : public testing::FrameStation {
protected:
    void SetUp() override {
        FrameStation::SetUp();
        // Opened through the relation and not alone, because the form and the deletion reach from
        // the recipient to the subscriptions.
        ASSERT_EQ(core::SECUSUNOTIFY.relate().Open(), data::Level::Benign);
        core::SECUSUBNOTIFY.access().Open();
        // Needs the events file open, which the line above sees to.
        SeedNotificationEvents();
        // Clears what the buffer still holds, so the new record carries just the fields set here.
        core::SECUSUNOTIFY.buffer().clear();
        SECN.CODUSER = "ANA";
        SECN.DESCRIP = "Ana Pérez";
        ASSERT_EQ(core::SECUSUNOTIFY.file().add(), 0);
    }
    void TearDown() override {
        core::SECUSUBNOTIFY.access().Close();
        core::SECUSUNOTIFY.relate().Close();
        FrameStation::TearDown();
    }
    // Leaves the recipient in the SECN buffer, where the form and the print look for it. A failed
    // ASSERT ends this helper, not the test that called it.
    static void loadRecipient(const std::string& code) {
        SECN.CODUSER = code;
        ASSERT_EQ(core::SECUSUNOTIFY.access().TryFetch(SECN.KEYSECN01), data::Level::Benign);
    }
    // The request is set right before the call and the response read right after it, as both are
    // globals shared by the forms.
    static int runRecipient(int request) {
        ui::GlobalRequest = request;
        Update_USU_NotiFy();
        return ui::GlobalResponse;
    }
    // Reads the whole file in key order and keeps this recipient's rows as "module number check
    // amount": "VENTAS 60 0 0.00" is event 60 with no check and no amount. It moves the SECD
    // buffer, so a caller must not rely on it afterwards.
    static std::vector<std::string> subscriptions(const std::string& code) {
        std::vector<std::string> out;
        data::RecordFile& f = core::SECUSUDNOTIFY.file();
        // Remembers whether the file was already open, so that it is closed at the end only if it
        // was opened here.
        const bool opened = !f.isOpen();
        if (opened) f.openOrCreate();
        f.setKey(SECD.KEYSECD01);
        while (f.next() == 0)
            if (SECD.CODUSER.get() == code)
                out.push_back(SECD.TIPOMODULO.get() + " " + std::to_string(SECD.NROSUSCRIPCION.get()) + " " +
                              std::to_string(SECD.POR_MAS_MENOS.get()) + " " + SECD.MONTOAVALIDAR.get().toString(2));
        if (opened) f.close();
        return out;
    }
    // The recipient drags the first event of a module's tab onto his list.
    static void subscribeToFirstOf(const std::string& code, const std::string& tab) {
        loadRecipient(code);
        ScriptDriver d;
        // The form is left with Cancel on purpose: the drag has already stored the subscription.
        d.chooseTab(tab).drag("?ListDisponibles", 1, "?ListUsuario").accept("?Cancel");
        runRecipient(ui::ChangeRecord);
        ASSERT_TRUE(d.ok()) << d.account();
    }
    static std::size_t rows(const Screen& s, const char* list) { return s.control(list).rows.size(); }
};

TEST_F(NotifySettingsTest, DraggingSubscribesOnceAndBackAndSurvivesACancel) {
    loadRecipient("ANA");
    ScriptDriver d;
    d.chooseTab("?Tab:VENTAS")
        .inspect([](const Screen& s) { EXPECT_EQ(rows(s, "?ListDisponibles"), 5u); })
        .drag("?ListDisponibles", 1, "?ListUsuario")  // 60, the sale above an amount
        .drag("?ListDisponibles", 1, "?ListUsuario")
        .drag("?ListDisponibles", 2, "?ListUsuario")
        .chooseTab("?Tab:BANCOS")
        .inspect([](const Screen& s) {
            // Three drags but two rows: the second drag repeated event 60 and added nothing. With
            // 63 dragged back from row 2, event 60 is what remains.
            EXPECT_EQ(rows(s, "?ListDisponibles"), 2u);
            EXPECT_EQ(rows(s, "?ListUsuario"), 2u);  // every module's, whatever the tab
        })
        .drag("?ListUsuario", 2, "?ListDisponibles")  // 63 back
        .accept("?Cancel");
    EXPECT_EQ(runRecipient(ui::ChangeRecord), ui::RequestCancelled);
    ASSERT_TRUE(d.ok()) << d.account();
    EXPECT_EQ(subscriptions("ANA"), (std::vector<std::string>{"VENTAS 60 0 0.00"}));
}

TEST_F(NotifySettingsTest, ARecipientsPasswordIsSealedAndHisCodeIsGivenOnce) {
    ScriptDriver d;
    // The first OK fails on ANA's existing code. The form keeps the rest of what was typed, so
    // only the code and the password are entered before the second OK.
    d.type("?SECN:CODUSER", "ANA")
        .type("?SECN:DESCRIP", "Otra Ana")
        .accept("?OK")
        .answer(rt::BUTTON_OK)  // the key's duplicate message; the form stays
        .type("?SECN:CODUSER", "LUIS")
        .type("?LOC:CLAVE", "sms123")
        .accept("?SECN:MEDIA_EMAIL")
        .accept("?OK");
    EXPECT_EQ(runRecipient(ui::InsertRecord), ui::RequestCompleted);
    ASSERT_TRUE(d.ok()) << d.account();
    loadRecipient("LUIS");
    // Encrypted, not hashed like a sign-in password: the text can be read back, as the next line
    // does.
    EXPECT_TRUE(core::security::isEncrypted(SECN.CLAVE.get()));
    EXPECT_EQ(core::security::decryptSecret(SECN.CLAVE.get()), "sms123");
    EXPECT_EQ(SECN.MEDIA_EMAIL, 1);

    ScriptDriver again;
    again
        .inspect([](const Screen& s) {
            // The code is locked in a change, and the password field opens empty although one is
            // stored, so the stored text is never shown.
            EXPECT_FALSE(s.control("?SECN:CODUSER").enabled);
            EXPECT_EQ(s.value("?LOC:CLAVE"), "");
            EXPECT_TRUE(s.control("?ImprimirUsuario").enabled);
        })
        .accept("?OK");
    EXPECT_EQ(runRecipient(ui::ChangeRecord), ui::RequestCompleted);
    ASSERT_TRUE(again.ok()) << again.account();
    loadRecipient("LUIS");
    // Saving with the field empty must not overwrite the stored password with an empty one.
    EXPECT_EQ(core::security::decryptSecret(SECN.CLAVE.get()), "sms123");  // left empty: kept
}

// The recipient form's keys: a change starts on the name, its code being
// given once; Enter goes on from a field as Tab does and presses a button.
TEST_F(NotifySettingsTest, TheRecipientFormStartsOnTheNameAndEnterGoesOn) {
    const struct {
        int request;
        const char* field;  // null: as the window opens
        const char* focus;  // null: the window closed
    } rows[] = {
        {ui::ChangeRecord, nullptr, "?SECN:DESCRIP"},
        {ui::InsertRecord, "?SECN:CODUSER", "?SECN:DESCRIP"},
        {ui::ChangeRecord, "?SECN:DESCRIP", "?LOC:CLAVE"},
        {ui::ChangeRecord, "?Cancel", nullptr},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.field ? r.field : "opening");
        // Loaded again in each round, because the form works on the shared buffer and the round
        // before may have changed it.
        loadRecipient("ANA");
        ScriptDriver d;
        if (r.field) d.focus(r.field).press(ui::key::ENTER);
        // The row without a focus presses Enter on Cancel, which closes the window by itself; a
        // further Cancel would have no window to act on. That is why all four rows end as
        // cancelled.
        if (r.focus) d.inspect([&](const Screen& s) { EXPECT_EQ(s.focusName(), r.focus); }).accept("?Cancel");
        EXPECT_EQ(runRecipient(r.request), ui::RequestCancelled);
        ASSERT_TRUE(d.ok()) << d.account();
        EXPECT_TRUE(d.messages().empty());
    }
}

// The recipient's print lists his subscriptions only, by module word and
// number, a zero amount blank; the base print lists every event. Both are
// previewed from the form's buttons first.
TEST_F(NotifySettingsTest, PrintsTheRecipientsSubscriptionsAndTheBaseList) {
    // Without the clear, LUIS would be added with ANA's remaining fields still in the buffer.
    core::SECUSUNOTIFY.buffer().clear();
    SECN.CODUSER = "LUIS";
    ASSERT_EQ(core::SECUSUNOTIFY.file().add(), 0);
    subscribeToFirstOf("ANA", "?Tab:VENTAS");   // 60
    subscribeToFirstOf("ANA", "?Tab:BANCOS");   // 90
    subscribeToFirstOf("LUIS", "?Tab:TABLAS");  // 1, not Ana's
    {
        data::RecordFile& f = core::SECUSUDNOTIFY.file();
        ui::test::withFile(f, [&] {
            SECD.CODUSER = "ANA", SECD.TIPOMODULO = "VENTAS", SECD.NROSUSCRIPCION = 60;
            // Fetches the one record named by the three key fields set above; check and amount are
            // changed after it, since a fetch fills the buffer anew.
            ASSERT_EQ(f.get(SECD.KEYSECD01), 0);
            SECD.POR_MAS_MENOS = 1;
            SECD.MONTOAVALIDAR = rt::Decimal::parse("1500.50");
            ASSERT_EQ(f.put(), 0);
        });
    }
    // The print takes its recipient from the buffer, where LUIS was loaded last.
    loadRecipient("ANA");
    // Each printed text on a line of its own, in the order the page lays them out.
    auto texts = [](const report::Document& doc) {
        // An empty text still gives its own line, and the check for the blank amount below depends
        // on that.
        std::string out;
        for (const auto& page : doc.pages)
            for (const report::Item& it : page.items) out += std::string(rt::clip(it.text)) + "\n";
        return out;
    };
    const std::string mine = texts(recipientNotificationsDocument());
    for (const char* t : {"Notificaciones del usuario", "ANA", "Nro.Suscripción", "Monto", "Venta por encima del monto",
                          "1,500.50", "Cheque por encima del monto", "Fecha:", "Hora:", "Pagina: 1"})
        EXPECT_NE(mine.find(t), std::string::npos) << t << "\n" << mine;
    // This is LUIS's event; it must not turn up on ANA's list.
    EXPECT_EQ(mine.find("Cliente agregado con crédito"), std::string::npos);
    EXPECT_LT(mine.find("BANCOS"), mine.find("VENTAS"));
    // The cheque's amount is 0: a blank text between its event and its module word.
    EXPECT_NE(mine.find("Cheque por encima del monto indicado\n\nBANCOS"), std::string::npos) << mine;

    const std::string base = texts(baseNotificationsDocument());
    for (const char* t :
         {"Notificaciones de la tabla base", "Cliente agregado con crédito", "Cambio de beneficiario"}) {
        EXPECT_NE(base.find(t), std::string::npos) << t;
    }
    // The base list shows events without a recipient, so it has no amount column.
    EXPECT_EQ(base.find("Monto"), std::string::npos);

    report::testing::guiApp();  // the preview draws its pages
    loadRecipient("ANA");
    ScriptDriver d;
    // Each print button opens a preview that has to be closed with "?Exit" before the form takes
    // the next step.
    d.accept("?ImprimirUsuario").accept("?Exit").accept("?ImprimirBase").accept("?Exit").accept("?Cancel");
    runRecipient(ui::ChangeRecord);
    ASSERT_TRUE(d.ok()) << d.account();
}

TEST_F(NotifySettingsTest, DeletingARecipientTakesHisSubscriptionsWithoutAQuestion) {
    subscribeToFirstOf("ANA", "?Tab:TABLAS");
    // Makes sure there is something to delete; the empty list at the end would otherwise prove
    // nothing.
    ASSERT_EQ(subscriptions("ANA").size(), 1u);
    loadRecipient("ANA");
    ScriptDriver d;
    // OK is the whole script: a confirmation question would need an answer that is not queued, and
    // the script would fail.
    d.accept("?OK");
    EXPECT_EQ(runRecipient(ui::DeleteRecord), ui::RequestCompleted);
    ASSERT_TRUE(d.ok()) << d.account();
    EXPECT_TRUE(d.messages().empty());
    EXPECT_TRUE(subscriptions("ANA").empty());
    EXPECT_EQ(core::SECUSUNOTIFY.file().records(), 0);
}

TEST_F(NotifySettingsTest, TheBaseEventFormShowsOnlyAndOnlyToTheMaintenanceUser) {
    // The same password is kept twice: hashed in the user's record and encrypted in the station
    // settings, where the maintenance user is named.
    testing::addUser({.code = "MANT", .clave = UserPasswordHash("1234567")});
    const std::string suite = rt::nativePath(stationSettingsFile(GLO.RUTAPROG.str()));
    rt::putIni("Seguridad", "UsuarioMantenimiento", "MANT", suite);
    rt::putIni("Seguridad", "ClaveMantenimiento", core::security::encryptSecret("1234567"), suite);
    // The form shows the event in the buffer, so event 60 is loaded before any run.
    SECB.TIPOMODULO = "VENTAS";
    SECB.NROSUSCRIPCION = 60;
    ASSERT_EQ(core::SECUSUBNOTIFY.access().TryFetch(SECB.KEYSECB01), data::Level::Benign);
    auto run = [](int request) {
        ui::GlobalRequest = request;
        Update_base_Notify();
        return int(ui::GlobalResponse);
    };

    // For another user the form ends as cancelled without a window or a word; the driver has no
    // steps and is there to show that nothing opened.
    GLO.CODUSER = "ANA";
    {
        ScriptDriver d;
        EXPECT_EQ(run(ui::ViewRecord), ui::RequestCancelled);
        ASSERT_TRUE(d.ok()) << d.account();
        EXPECT_TRUE(d.windowsOpened().empty());
        EXPECT_TRUE(d.messages().empty());
    }
    GLO.CODUSER = "MANT";
    {
        ScriptDriver d;
        // One answer for each of the three requests that would write: even the maintenance user is
        // refused them, with a message and no window.
        d.answer(rt::BUTTON_OK).answer(rt::BUTTON_OK).answer(rt::BUTTON_OK);
        for (int request : {ui::InsertRecord, ui::ChangeRecord, ui::DeleteRecord}) run(request);
        ASSERT_TRUE(d.ok()) << d.account();
        ASSERT_EQ(d.messages().size(), 3u);
        EXPECT_EQ(d.messages()[1].title, "Solicitud inválida");
        EXPECT_EQ(d.messages()[1].text, "Esta forma no puede ser utilizada para actualizar el registro");
        EXPECT_TRUE(d.windowsOpened().empty());
    }
    {
        ScriptDriver d;
        d.inspect([](const Screen& s) {
             EXPECT_EQ(s.state().props.title, "View Record");
             EXPECT_EQ(s.value("?SECB:NROSUSCRIPCION"), "60");
             EXPECT_FALSE(s.control("?SECB:EVENTOSUSCRIPCION").enabled);
         }).press(ui::key::ENTER);  // on "&Aceptar", the one control a view leaves
        EXPECT_EQ(run(ui::ViewRecord), ui::RequestCompleted);
        ASSERT_TRUE(d.ok()) << d.account();
    }
}

TEST_F(NotifySettingsTest, ASubscriptionTakesItsCheckHereButIsNeverMadeHere) {
    subscribeToFirstOf("ANA", "?Tab:VENTAS");
    loadRecipient("ANA");
    ScriptDriver d;
    // The second option of the check is stored as 1, not 2, as the expected "VENTAS 60 1 1000.00"
    // shows.
    d.choose("?ListUsuario", 1)
        .accept("?Detalle:Change")
        .expectWindow("Update_Detalle_DNotify")
        .accept("?SECD:POR_MAS_MENOS:2")  // "Por mas de"
        .type("?SECD:MONTOAVALIDAR", "1000")
        .press(ui::key::ENTER)  // Enter goes on to "&Aceptar"
        .inspect([](const Screen& s) { EXPECT_EQ(s.focusName(), "?OK"); })
        .accept("?OK")
        .accept("?Detalle:Insert")
        .answer(rt::BUTTON_OK)
        .accept("?Detalle:Delete")
        .accept("?OK")
        .answer(rt::BUTTON_NO)  // the standard confirmation: the subscription stays
        .accept("?Cancel")
        .accept("?Cancel");
    // The two Cancels at the end of the script close first the detail form, still open after the
    // "No", and then the recipient's.
    runRecipient(ui::ChangeRecord);
    ASSERT_TRUE(d.ok()) << d.account();
    ASSERT_EQ(d.messages().size(), 2u);
    EXPECT_EQ(d.messages()[0].text, "Esta forma no puede ser usada para incluir registros");
    EXPECT_EQ(d.messages()[1].title, "Confirma eliminación");
    // Neither the refused insert nor the declined deletion left a trace: one subscription, with
    // the check and amount entered in the change.
    EXPECT_EQ(subscriptions("ANA"), (std::vector<std::string>{"VENTAS 60 1 1000.00"}));
}

}  // namespace
}  // namespace clinora::shell
