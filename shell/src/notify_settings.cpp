/*
 * Maintains the recipients of notifications, the events they can subscribe to and their
 * subscriptions. RecipientForm shows two lists, the base events by module tab and the recipient's
 * own subscriptions, and a drop from one onto the other writes or deletes a subscription at once.
 * The lists open the two smaller forms through their update procedures, which hand the outcome
 * back in GlobalResponse. The forms and lists share the SECN, SECB and SECD buffers, so each
 * action depends on the right record being in them. The files are opened before a form is built
 * and stay open until it is gone.
 */
#include "shell/src/notify_settings.hpp"

#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/files/secusubnotify.hpp"
#include "core/dictionary/files/secusudnotify.hpp"
#include "core/dictionary/files/secusuml.hpp"
#include "core/dictionary/files/secusunotify.hpp"
#include "core/dictionary/globals.hpp"
#include "core/dictionary/open_files.hpp"
#include "core/security/passwords.hpp"
#include "core/shared/transaction.hpp"
#include "platform/rt/clipped.hpp"
#include "platform/rt/ini.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/form.hpp"
#include "shell/src/login.hpp"
#include "shell/src/notify_reports.hpp"
#include "shell/src/seed.hpp"
#include "shell/src/station_settings.hpp"
#include "shell/src/user_form_support.hpp"

namespace clinora::shell {

namespace {

using core::GLO;
using core::SECB;
using core::SECD;
using core::SECN;
using Recipients = core::SECUSUNOTIFY_Record::F;
using BaseEvents = core::SECUSUBNOTIFY_Record::F;
using Subscriptions = core::SECUSUDNOTIFY_Record::F;

// One row of the seed table. `check` goes to POR_MAS_MENOS with the meaning of the radios below: 0
// is "No valida", 1 "Por mas de".
struct BaseEvent {
    const char* module;
    int number;
    const char* text;
    int check;
};

// The events the modules raise; 60 and 90 go to each subscriber whose amount
// the operation passes.
constexpr BaseEvent kBaseEvents[] = {
    {"TABLAS", 1, "Cliente agregado con crédito", 0},
    {"TABLAS", 2, "Cambio del límite de crédito de un cliente", 0},
    {"TABLAS", 3, "Cambio del descuento parcial de un cliente", 0},
    {"TABLAS", 4, "Cambio del descuento global de un cliente", 0},
    {"TABLAS", 5, "Cambio del tipo de precio de un cliente", 0},
    {"TABLAS", 6, "Cliente agregado con descuentos", 0},
    {"TABLAS", 10, "Cambio de precio, margen o costo de un producto o servicio", 0},
    {"COMPRAS", 53, "Devolución parcial de una compra", 0},
    {"COMPRAS", 54, "Devolución total de una compra", 0},
    {"VENTAS", 60, "Venta por encima del monto indicado", 1},
    {"VENTAS", 63, "Devolución parcial de una venta", 0},
    {"VENTAS", 64, "Devolución total de una venta", 0},
    {"VENTAS", 65, "Resumen diario", 0},
    {"VENTAS", 66, "Resumen mensual", 0},
    {"CXC", 71, "Cambio de fecha de vencimiento en cuentas por cobrar", 0},
    {"CXP", 81, "Cambio de fecha de vencimiento en cuentas por pagar", 0},
    {"BANCOS", 90, "Cheque por encima del monto indicado", 1},
    {"BANCOS", 91, "Cambio de beneficiario de un pago", 0},
};

// The tabs over the list "Disponibles" and the module each one shows.
constexpr std::pair<const char*, const char*> kModuleTabs[] = {
    {"Mant.Tablas", "TABLAS"}, {"Compras", "COMPRAS"}, {"Ventas", "VENTAS"}, {"CxC", "CXC"}, {"CxP", "CXP"},
    {"Bancos", "BANCOS"},
};

// The amount check of an event or a subscription.
int amountCheck(ui::Window& w, const std::string& name, const char* caption, data::Record& rec, int field, int parent) {
    const int option = w.option(name, caption, parent).use(ui::bindField(rec, field));
    const char* radios[] = {"No valida", "Por mas de", "Por menos de"};
    // Radio names count from 1 but the stored values from 0: "?SECB:POR_MAS_MENOS:2" is "Por mas
    // de" and stores 1.
    for (int i = 0; i < 3; ++i) w.radio(name + ":" + std::to_string(i + 1), radios[i], option).value(std::to_string(i));
    return option;
}

using rt::clipped;

// ------------------------------------------------------------ recipient

class RecipientForm : public ui::FormWindow {
public:
    // The password as typed. It is kept apart from SECN.CLAVE until TakeCompleted(), so the stored
    // one is never put on the screen.
    std::string clave;
    // They have no initializer: declareRecipient() assigns them while `code` is being initialized,
    // and an initializer on a member declared after `code` would run later and wipe the id.
    int register_, printRecipient_;  // set while the controls above the lists are declared
    // Members are initialized in the order of declaration, whatever the constructor's list says.
    // `detail` has to come before the lists and the sheet that take it as parent, and the lists
    // before `base` and `subscribed`, which are built on them. `name` and `pass` get their ids
    // while `code` is initialized.
    int code, name, pass, detail, available, modules, mine;
    ui::BrowseClass base;
    ui::BrowseClass subscribed;

    RecipientForm()
        : FormWindow("Update_USU_NotiFy", core::SECUSUNOTIFY.access(), &core::SECUSUNOTIFY.relate()),
          code(declareRecipient()),
          detail(window.group("?Detalle", "Detalle eventos notificaciones")),
          available(declareAvailable()),
          modules(window.sheet("?Modulos", detail)),
          mine(declareMine()),
          base(*this, available, core::SECUSUBNOTIFY.access()),
          subscribed(*this, mine, core::SECUSUDNOTIFY.access(), &core::SECUSUDNOTIFY.relate()) {
        ui::Window& w = window;
        w.props().title = "Mantenimiento de destinatarios";
        HistoryKey = ui::key::ctrl('H');

        base.AddField(SECB, BaseEvents::NROSUSCRIPCION, "Nro", "@n3");
        base.AddField(SECB, BaseEvents::EVENTOSUSCRIPCION, "Evento", "@s60");
        base.AddHidden(SECB, BaseEvents::TIPOMODULO);
        // Every tab gets a sort order of its own over the same key, limited to its module, so
        // choosing "Compras" leaves only the events stored under "COMPRAS". The module words must
        // match those of kBaseEvents, or the tab stays empty.
        for (const auto& [caption, module] : kModuleTabs) {
            const int tab = w.tab(std::string("?Tab:") + module, caption, modules);
            base.AddRange(base.AddSortOrder(SECB.KEYSECB01, tab), std::string(module));
        }
        base.InsertControl = w.button("?Base:Insert", "&Agregar", detail);
        base.ChangeControl = w.button("?Base:Change", "&Modificar", detail);
        base.DeleteControl = w.button("?Base:Delete", "&Borrar", detail);
        base.DeleteThroughForm = true;  // the base list is never changed here
        // The list learns the outcome from GlobalResponse, so Update_base_Notify() has to set it
        // even when it refuses to open.
        base.UpdateProcedure = [] {
            Update_base_Notify();
            return int(ui::GlobalResponse);
        };

        subscribed.AddField(SECD, Subscriptions::NROSUSCRIPCION, "Nro", "@n3");
        subscribed.AddField(SECD, Subscriptions::TIPOMODULO, "Tipo", "@s10");
        subscribed.AddField(SECD, Subscriptions::EVENTOSUSCRIPCION, "Evento", "@s60");
        subscribed.AddHidden(SECD, Subscriptions::CODUSER);
        // The range is a function, not a fixed text as on the module tabs: the code can still be
        // typed while the form is open. TakeAccepted() resets the list after such a change.
        subscribed.AddRange(subscribed.AddSortOrder(SECD.KEYSECD01), [] { return clipped(SECN.CODUSER.get()); });
        subscribed.InsertControl = w.button("?Detalle:Insert", "&Agregar", detail);
        subscribed.ChangeControl = w.button("?Detalle:Change", "Modificar", detail);
        subscribed.DeleteControl = w.button("?Detalle:Delete", "Borrar", detail);
        subscribed.DeleteThroughForm = true;  // the subscription form asks
        subscribed.UpdateProcedure = [] {
            Update_Detalle_DNotify();
            return int(ui::GlobalResponse);
        };

        // The ids are crossed: each list accepts what the other gives out. OnDrop belongs to the
        // list that receives, so a drop on `subscribed` subscribes and a drop on `base`
        // unsubscribes.
        base.DragId = subscribed.DropId = "?ListDisponibles";
        subscribed.DragId = base.DropId = "?ListUsuario";
        subscribed.OnDrop = [this](ui::BrowseClass&) { return subscribe(); };
        base.OnDrop = [](ui::BrowseClass&) { return unsubscribe(); };

        printBase_ =
            w.button("?ImprimirBase", "Imprimir", detail).image("print.ico").tip("Imprimir notificaciones base");
        refresh_ = w.button("?Actualizar", "Actualizar notificaciones", detail);
        OkControl = w.button("?OK", "&Aceptar").image("aceptar.ico").isDefault();
        CancelControl = w.button("?Cancel", "&Cancelar").image("cancel.ico");
    }

    int Init() override {
        int rc = FormWindow::Init();
        if (rc != ui::level::Benign) return rc;
        // Subscriptions are tied to their recipient by CODUSER, so the code can be typed only for
        // a new recipient. With that entry disabled the focus goes to the name.
        if (Request != ui::InsertRecord) {
            window.disable(code);
            Select(name);
        }
        return rc;
    }

    int TakeAccepted() override {
        const int f = Field();
        if (f == register_ || f == refresh_) {
            Update();  // the service is not reached from here (see docs/shell.md)
            return ui::level::Notify;
        }
        if (f == printRecipient_ || f == printBase_) {
            // Update() comes before the print because the report takes its recipient from
            // SECN.CODUSER.
            Update();
            if (f == printRecipient_)
                Imp_Notificaciones_Usuario();
            else
                Imp_Notificaciones_Base();
            // The report has just run over one of the files these lists show, so both are read
            // again from the top.
            subscribed.ResetFromTop();
            base.ResetFromTop();
            return ui::level::Notify;
        }
        // The base class handles the field first; only then is the list of subscriptions read
        // again for the code now in SECN.
        int rc = FormWindow::TakeAccepted();
        if (f == code) subscribed.ResetFromTop();
        return rc;
    }

    int TakeCompleted() override {
        // A delete does not go through FormWindow::TakeCompleted(). The response becomes
        // RequestCompleted only when the relation reports Benign; otherwise it is left as it was.
        if (Request == ui::DeleteRecord) {
            // Without a further question; the subscriptions go by the relation.
            if (core::SECUSUNOTIFY.relate().Delete(false) == data::Level::Benign) SetResponse(ui::RequestCompleted);
            return ui::level::Benign;
        }
        // The password has to be in the record before FormWindow::TakeCompleted() finishes the
        // insert or change. sealedOrKept() gets both the typed text and the stored one.
        if (Request == ui::InsertRecord || Request == ui::ChangeRecord)
            SECN.CLAVE = sealedOrKept(clave, SECN.CLAVE.get());
        return FormWindow::TakeCompleted();
    }

private:
    // An initializer does no harm here, unlike on register_ and printRecipient_: these two get
    // their ids in the constructor's body, after all members are initialized.
    int refresh_ = 0, printBase_ = 0;

    // Called from the initializer list to give `code` its value, before `detail`, the lists and
    // the constructor's body. It may therefore use `window` and `clave`, which already exist, but
    // no control id declared after `code` that it has not set itself.
    int declareRecipient() {
        ui::Window& w = window;
        const int general = w.group("?DatosGenerales", "Datos generales");
        w.prompt("?Prompt:NROREGISTRO", "Nro. registro Usuario:", general);
        w.entry("?SECN:NROREGISTRO", "@n9", general)
            .use(ui::bindField(SECN, Recipients::NROREGISTRO))
            .readOnly()
            .skip();  // given by the service, never typed
        w.prompt("?Prompt:CODUSER", "&Usuario:", general);
        const int c = w.entry("?SECN:CODUSER", "@s10", general).use(ui::bindField(SECN, Recipients::CODUSER));
        BindField(c, Recipients::CODUSER);
        w.prompt("?Prompt:DESCRIP", "Nombre:", general);
        name = w.entry("?SECN:DESCRIP", "@s60", general).use(ui::bindField(SECN, Recipients::DESCRIP));
        BindField(name, Recipients::DESCRIP);
        w.prompt("?Prompt:CLAVE", "&Clave:", general);
        // Bound to `clave` and limited to 10 characters, the width of its picture.
        pass = w.entry("?LOC:CLAVE", "@s10", general).use(clave, 10).masked();
        w.prompt("?Prompt:CORREOUSU", "email:", general);
        BindField(w.entry("?SECN:CORREOUSU", "@s60", general).use(ui::bindField(SECN, Recipients::CORREOUSU)),
                  Recipients::CORREOUSU);
        printRecipient_ = w.button("?ImprimirUsuario", "Imprimir", general)
                              .image("print.ico")
                              .tip("Imprimir notificacion a las cuales esta|suscrito el usuario");
        w.prompt("?Prompt:TELEFONOUSU", "Numero telefónico:", general);
        BindField(w.entry("?SECN:TELEFONOUSU", "@s60", general).use(ui::bindField(SECN, Recipients::TELEFONOUSU)),
                  Recipients::TELEFONOUSU);
        w.string("?EjemploTelefono", general).text("Ejemplo.: +58(414)1234567");
        register_ = w.button("?Registrar", "Registrar Usuario", general);
        const int media = w.group("?Medios", "Medio usado para la notificación:");
        w.check("?SECN:MEDIA_SMS", "SMS", media).use(ui::bindField(SECN, Recipients::MEDIA_SMS));
        w.check("?SECN:MEDIA_EMAIL", "email", media).use(ui::bindField(SECN, Recipients::MEDIA_EMAIL));
        w.check("?SECN:MEDIA_IPHONE", "Push", media).use(ui::bindField(SECN, Recipients::MEDIA_IPHONE));
        return c;
    }

    int declareAvailable() {
        window.prompt("?Prompt:Disponibles", "Disponibles", detail);
        return window.list("?ListDisponibles", detail);
    }

    int declareMine() {
        window.prompt("?Prompt:Usuario", "Del usuario", detail);
        return window.list("?ListUsuario", detail);
    }

    // A base event dragged onto the recipient's list: a new subscription
    // without amount check, unless he has it already.
    bool subscribe() {
        const std::string user = clipped(SECN.CODUSER.get());
        if (user.empty()) return false;  // a recipient without a code yet
        // Reads the base event again by the key values in SECB, so the copy is made from the
        // stored record. An event that is no longer there ends the drop with nothing written.
        if (core::SECUSUBNOTIFY.access().TryFetch(SECB.KEYSECB01) != data::Level::Benign) return false;
        // Cleared first, so that no field of the subscription last read stays in the new one.
        core::SECUSUDNOTIFY.buffer().clear();
        SECD.CODUSER = user;
        SECD.TIPOMODULO = SECB.TIPOMODULO.get();
        SECD.NROSUSCRIPCION = SECB.NROSUSCRIPCION.get();
        SECD.EVENTOSUSCRIPCION = SECB.EVENTOSUSCRIPCION.get();
        // The event's own setting is not copied: event 60 has 1 in the base list, yet its
        // subscription starts with 0 and an amount of 0.00. The recipient's limit is set
        // afterwards in SubscriptionForm.
        SECD.POR_MAS_MENOS = 0;
        SECD.MONTOAVALIDAR = rt::Decimal::fromRaw(0, 2);
        // The unique key refuses a second one, silently; any other failure is told.
        if (core::addUnlessThere(core::SECUSUDNOTIFY.file()) != 0)
            core::tellFailedWrite("La suscripción no se guardó.");
        // True also when the key refused a second subscription: the drop counts as handled.
        return true;
    }

    // A subscription dragged back onto the base list.
    static bool unsubscribe() {
        // Needs the dragged row's key in SECD. If the subscription is already gone nothing is
        // deleted and the drop is refused.
        if (core::SECUSUDNOTIFY.access().TryFetch(SECD.KEYSECD01) != data::Level::Benign) return false;
        return core::SECUSUDNOTIFY.relate().Delete(false) == data::Level::Benign;
    }
};

// ------------------------------------------------------------ base event

class BaseEventForm : public ui::FormWindow {
public:
    BaseEventForm() : FormWindow("Update_base_Notify", core::SECUSUBNOTIFY.access()) {
        ui::Window& w = window;
        // With the three requests off, viewing is what remains, although the entries below are not
        // read-only themselves.
        InsertAllowed = ChangeAllowed = DeleteAllowed = false;
        HistoryKey = ui::key::ctrl('H');
        const int tab = w.tab("?Tab:1", "&1) General", w.sheet("?CurrentTab"));
        w.prompt("?Prompt:TIPOMODULO", "Tipo de módulo:", tab);
        w.entry("?SECB:TIPOMODULO", "@s20", tab).use(ui::bindField(SECB, BaseEvents::TIPOMODULO));
        w.prompt("?Prompt:NROSUSCRIPCION", "Nro. de suscripción:", tab);
        w.entry("?SECB:NROSUSCRIPCION", "@n3", tab).use(ui::bindField(SECB, BaseEvents::NROSUSCRIPCION));
        w.prompt("?Prompt:EVENTOSUSCRIPCION", "Evento de suscripción:", tab);
        w.entry("?SECB:EVENTOSUSCRIPCION", "@s60", tab).use(ui::bindField(SECB, BaseEvents::EVENTOSUSCRIPCION));
        amountCheck(w, "?SECB:POR_MAS_MENOS", "Por más o menos", SECB, BaseEvents::POR_MAS_MENOS, tab);
        w.prompt("?Prompt:MONTOAVALIDAR", "Monto a validar:", tab);
        w.entry("?SECB:MONTOAVALIDAR", "@n-23.2", tab).use(ui::bindField(SECB, BaseEvents::MONTOAVALIDAR));
        OkControl = w.button("?OK", "&Aceptar").isDefault();
        CancelControl = w.button("?Cancel", "&Cancelar");
        w.button("?Help", "A&yuda");
    }

    int Init() override {
        int rc = FormWindow::Init();
        // Set after the base class's Init() and only when that succeeded.
        if (rc == ui::level::Benign) window.props().title = "View Record";
        return rc;
    }

    // Enter moves on here whatever the station's switch says.
    void SetAlerts() override {
        FormWindow::SetAlerts();
        window.alert(ui::key::ENTER);
    }
};

// ------------------------------------------------------------ subscription

class SubscriptionForm : public ui::FormWindow {
public:
    SubscriptionForm()
        : FormWindow("Update_Detalle_DNotify", core::SECUSUDNOTIFY.access(), &core::SECUSUDNOTIFY.relate()) {
        ui::Window& w = window;
        InsertAllowed = false;  // subscriptions are made by dragging
        HistoryKey = ui::key::ctrl('H');
        EnterTakesLoneValue = false;  // Enter in the amount goes on to "&Aceptar", as Tab does
        w.props().title = "Detalle de notificaciones por usuario";
        const int tab = w.tab("?Tab:1", "Detalle de notificación por usuario", w.sheet("?CurrentTab"));
        w.prompt("?Prompt:CODUSER", "&Usuario:", tab);
        // User, module, number and event are shown read-only because they say which subscription
        // this is; only the check and the amount can be edited.
        w.entry("?SECD:CODUSER", "@s10", tab).use(ui::bindField(SECD, Subscriptions::CODUSER)).readOnly();
        w.prompt("?Prompt:TIPOMODULO", "Tipo:", tab);
        w.entry("?SECD:TIPOMODULO", "@s20", tab).use(ui::bindField(SECD, Subscriptions::TIPOMODULO)).readOnly();
        w.prompt("?Prompt:NROSUSCRIPCION", "Nro.:", tab);
        w.entry("?SECD:NROSUSCRIPCION", "@n3", tab).use(ui::bindField(SECD, Subscriptions::NROSUSCRIPCION)).readOnly();
        w.prompt("?Prompt:EVENTOSUSCRIPCION", "Evento:", tab);
        w.entry("?SECD:EVENTOSUSCRIPCION", "@s60", tab)
            .use(ui::bindField(SECD, Subscriptions::EVENTOSUSCRIPCION))
            .readOnly();
        // amountCheck() returns the id of the option group, not of one radio, and that id is the
        // one bound to the field.
        const int check = amountCheck(w, "?SECD:POR_MAS_MENOS", "Validar por cantidad o monto", SECD,
                                      Subscriptions::POR_MAS_MENOS, tab);
        BindField(check, Subscriptions::POR_MAS_MENOS);
        w.prompt("?Prompt:MONTOAVALIDAR", "Cantidad o monto:", tab);
        BindField(w.entry("?SECD:MONTOAVALIDAR", "@n12.2b", tab).use(ui::bindField(SECD, Subscriptions::MONTOAVALIDAR)),
                  Subscriptions::MONTOAVALIDAR);
        OkControl = w.button("?OK", "&Aceptar").image("aceptar.ico").isDefault();
        CancelControl = w.button("?Cancel", "&Cancelar").image("cancel.ico");
    }
};

}  // namespace

void SeedNotificationEvents() {
    // The lambda only fills the buffer for row i, from 0 to 17; for example, i = 9 gives VENTAS 60
    // with check 1. Its fields are the ones set for every row, so no value is carried over from
    // the row before.
    SeedWhenEmpty(core::SECUSUBNOTIFY, int(std::size(kBaseEvents)), [](int i) {
        const BaseEvent& e = kBaseEvents[i];
        SECB.TIPOMODULO = e.module;
        SECB.NROSUSCRIPCION = e.number;
        SECB.EVENTOSUSCRIPCION = e.text;
        SECB.POR_MAS_MENOS = e.check;
    });
}

// Three things have to hold: the signed-in code equals the configured one regardless of case, the
// configured password can be read, and it matches the one in that user's record. Any missing piece
// gives false, without a message.
bool SignedInAsMaintenanceUser() {
    const std::string user =
        rt::upper(rt::clip(rt::getIni("Seguridad", "UsuarioMantenimiento", "", thisStationFile())));
    const std::string stored = clipped(rt::getIni("Seguridad", "ClaveMantenimiento", "", thisStationFile()));
    // The empty tests matter: before sign-in GLO.CODUSER is "", which would equal a missing
    // "UsuarioMantenimiento".
    if (user.empty() || stored.empty() || rt::upper(rt::clip(GLO.CODUSER.str())) != user) return false;
    const std::optional<std::string> password = core::security::decryptSecret(stored);
    if (!password || password->empty()) return false;
    // The user is looked up through the alias ASECUSUML and its own buffer ASEC, so a record held
    // in the main buffer of the users file is not replaced.
    core::OpenFiles alias({}, {&core::ASECUSUML});
    core::ASEC.CODUSER = clipped(GLO.CODUSER.str());
    if (core::ASECUSUML.access().TryFetch(core::ASEC.KEYSEC01) != data::Level::Benign) return false;
    // CheckUserPassword() gets the field itself and may rewrite it; the earlier text is what shows
    // whether it did.
    const std::string before = core::ASEC.CLAVE.get();
    if (!CheckUserPassword(*password, core::ASEC.CLAVE)) return false;
    // A readable password, now hashed; when the write fails it stays readable
    // and the next sign-in hashes it again.
    if (core::ASEC.CLAVE.get() != before) (void)core::ASECUSUML.file().put();
    return true;
}

void Update_USU_NotiFy() {
    core::OpenFiles related({&core::SECUSUNOTIFY, &core::SECUSUDNOTIFY}, {});
    core::OpenFiles files({}, {&core::SECUSUBNOTIFY, &core::PARAMEML});
    // Needs the base file open and comes before the form, so that even on a new installation the
    // tabs have events to show.
    SeedNotificationEvents();
    RecipientForm form;
    form.Run();
}

void Update_base_Notify() {
    if (!SignedInAsMaintenanceUser()) {
        ui::GlobalRequest = 0;
        // The list that called returns GlobalResponse as its result, so a refusal has to look like
        // a cancelled form and not like the outcome of an earlier one.
        ui::GlobalResponse = ui::RequestCancelled;
        return;
    }
    core::OpenFiles files({}, {&core::SECUSUBNOTIFY});
    BaseEventForm form;
    form.Run();
}

void Update_Detalle_DNotify() {
    core::OpenFiles related({&core::SECUSUDNOTIFY}, {});
    SubscriptionForm form;
    form.Run();
}

}  // namespace clinora::shell
