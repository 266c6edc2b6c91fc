#pragma once
// The mail program's automation on this station: organiser items kept in the
// station's organiser store, created by kind, filled and read by the mail
// program's member names, saved (the entry id is the item's UID), found by
// entry id, by position or by a filter, walked on with FindNext, marked
// complete, deleted, shown with the desktop's program; and mail messages
// ("MAIL"), addressed, filled and sent through Correo, with the counts of the
// account's inbox (IMAP) and of the station's outbox and sent mail. Levels:
// 0 found, 5 nothing found, 3 a filter that is not understood. A failure
// leaves its reason in `error`.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/office/mail.hpp"
#include "core/office/organizer.hpp"

namespace clinora::core::office {

// Contact texts: the operation's name and the member it reads and writes.
// clang-format off
#define CLINORA_CONTACT_TEXTS(X) \
    X(Account, "Account") \
    X(Anniversary, "Anniversary") \
    X(AssistantName, "AssistantName") \
    X(AssistantPhone, "AssistantTelephoneNumber") \
    X(Beeper, "CallbackTelephoneNumber") \
    X(Birthday, "Birthday") \
    X(BusinessAddress, "BusinessAddress") \
    X(BusinessCity, "BusinessAddressCity") \
    X(BusinessCountry, "BusinessAddressCountry") \
    X(BusinessFax, "BusinessFaxNumber") \
    X(BusinessHomePage, "BusinessHomePage") \
    X(BusinessPCode, "BusinessAddressPostalCode") \
    X(BusinessPhone, "BusinessTelephoneNumber") \
    X(BusinessPhone2, "Business2TelephoneNumber") \
    X(BusinessState, "BusinessAddressState") \
    X(BusinessStreet, "BusinessAddressStreet") \
    X(CompanyName, "CompanyName") \
    X(CustomerId, "CustomerID") \
    X(Department, "Department") \
    X(Email1, "EMail1Address") \
    X(Email2, "Email2Address") \
    X(Email3, "Email3Address") \
    X(EmailName1, "Email1DisplayName") \
    X(EmailName2, "Email2DisplayName") \
    X(EmailName3, "Email3DisplayName") \
    X(FTPSite, "FTPSite") \
    X(FirstName, "FirstName") \
    X(FullName, "Fullname") \
    X(HomeAddress, "HomeAddress") \
    X(HomeCity, "HomeAddressCity") \
    X(HomeCountry, "HomeAddressCountry") \
    X(HomeFax, "HomeFaxNumber") \
    X(HomePCode, "HomeAddressPostalCode") \
    X(HomePhone, "HomeTelephoneNumber") \
    X(HomePhone2, "Home2TelephoneNumber") \
    X(HomeState, "HomeAddressState") \
    X(HomeStreet, "HomeAddressStreet") \
    X(MobilePhone, "MobileTelephoneNumber")
// clang-format on

class MSOutlookClass {
public:
    // An empty folder: the station's organiser; no server: the station's
    // mail settings, read when a message first needs them.
    explicit MSOutlookClass(std::string folder = {}, std::optional<MailServer> server = {})
        : store_(std::move(folder)), server_(std::move(server)) {}

    // Kinds "APPOINTMENT", "CONTACT", "TASK", "JOURNAL", "NOTE" and "MAIL",
    // in any case; another kind keeps the current item.
    bool CreateItem(const std::string& kind);
    std::uint8_t Search(const std::string& entryId);
    // Stores the current item; its entry id, empty when it was not stored.
    std::string Save();
    bool SaveAs(const std::string& file, std::uint8_t type = 0);
    bool DisplayMessage();
    // SAVEMODE 0 saves first, 1 drops the changes, 2 asks.
    bool Close();
    // With a blank id, on the current item; else on the one with that id.
    bool Delete(const std::string& entryId = {});
    bool PrintItem(const std::string& entryId = {});
    bool MarkComplete(const std::string& entryId = {});

    // Mail: the current message's addresses ("a@b; c@d") and sender, refused
    // on anything but a message. A file goes with a message, or is linked to
    // an appointment, task, note or journal entry.
    std::string GetTo() const { return mail_ ? joined(mail_->message().to) : std::string(); }
    bool SetTo(const std::string& v) { return address(&Correo::A, v); }
    std::string GetCC() const { return mail_ ? joined(mail_->message().cc) : std::string(); }
    bool SetCC(const std::string& v) { return address(&Correo::CC, v); }
    std::string GetBCC() const { return mail_ ? joined(mail_->message().bcc) : std::string(); }
    bool SetBCC(const std::string& v) { return address(&Correo::CCO, v); }
    // The message's own sender, else the station's.
    std::string GetFrom() const { return mail_ ? mail_->sender() : std::string(); }
    bool SetFrom(const std::string& v) { return address(&Correo::DE, v); }
    bool AddAttach(const std::string& file);
    // The text's alignment: 0 left, 1 centred, 2 right, 3 justified.
    bool SetAlignment(std::uint8_t alignment);
    std::int32_t GetAlignment() const { return mail_ ? mail_->message().look.alignment : 0; }
    // The current message's look; null (and `error`) when no message is current.
    TextLook* look();
    // Sends the message; sent or kept in the outbox, it is no longer current.
    bool Send() { return sendMessage(&Correo::ENVIAR); }
    // Asks with the confirm text first; on No shows the cancel text, sends nothing.
    bool Send(const std::string& confirm, const std::string& cancel);
    bool sendMessage(MailResult (Correo::*how)());

    // The messages in the account's inbox (its IMAP server), in the station's
    // outbox and among the messages it sent; 0 and `error` when not known.
    std::int32_t GetInboxCount();
    std::int32_t GetOutboxCount();
    std::int32_t GetSentMailCount();

    std::int32_t GetCalendarCount() { return count(ItemKind::Appointment); }
    std::int32_t GetContactsCount() { return count(ItemKind::Contact); }
    std::int32_t GetJournalCount() { return count(ItemKind::Journal); }
    std::int32_t GetNotesCount() { return count(ItemKind::Note); }
    std::int32_t GetTasksCount() { return count(ItemKind::Task); }

    // By position, from 1.
    std::uint8_t GetAppointment(std::int32_t position) { return fetch(ItemKind::Appointment, position); }
    std::uint8_t GetContact(std::int32_t position) { return fetch(ItemKind::Contact, position); }
    std::uint8_t GetJournal(std::int32_t position) { return fetch(ItemKind::Journal, position); }
    std::uint8_t GetNote(std::int32_t position) { return fetch(ItemKind::Note, position); }
    std::uint8_t GetTask(std::int32_t position) { return fetch(ItemKind::Task, position); }

    // A filter such as "[Subject] = 'Control'"; the next match after it.
    std::uint8_t FindAppointment(const std::string& f) { return find(ItemKind::Appointment, f); }
    std::uint8_t FindContact(const std::string& f) { return find(ItemKind::Contact, f); }
    std::uint8_t FindJournal(const std::string& f) { return find(ItemKind::Journal, f); }
    std::uint8_t FindNote(const std::string& f) { return find(ItemKind::Note, f); }
    std::uint8_t FindTask(const std::string& f) { return find(ItemKind::Task, f); }
    std::uint8_t FindNextAppointment() { return findNext(ItemKind::Appointment); }
    std::uint8_t FindNextContact() { return findNext(ItemKind::Contact); }
    std::uint8_t FindNextJournal() { return findNext(ItemKind::Journal); }
    std::uint8_t FindNextNote() { return findNext(ItemKind::Note); }
    std::uint8_t FindNextTask() { return findNext(ItemKind::Task); }

    // The value is compared as it is: a quote in it is just a character.
    std::uint8_t FindAppointmentBySubject(const std::string& v) { return findBy(ItemKind::Appointment, "Subject", v); }
    std::uint8_t FindContactByFullName(const std::string& v) { return findBy(ItemKind::Contact, "FullName", v); }
    std::uint8_t FindContactByEmail(const std::string& v) { return findBy(ItemKind::Contact, "Email1Address", v); }
    std::uint8_t FindContactByCustomerId(const std::string& v) { return findBy(ItemKind::Contact, "CustomerId", v); }
    std::uint8_t FindContactByCompany(const std::string& v) { return findBy(ItemKind::Contact, "Company", v); }
    std::uint8_t FindJournalBySubject(const std::string& v) { return findBy(ItemKind::Journal, "Subject", v); }
    std::uint8_t FindNoteBySubject(const std::string& v) { return findBy(ItemKind::Note, "Subject", v); }
    std::uint8_t FindTaskBySubject(const std::string& v) { return findBy(ItemKind::Task, "Subject", v); }
    std::uint8_t FindTaskByStatus(const std::string& v) { return findBy(ItemKind::Task, "Status", v); }
    std::uint8_t FindTaskByStartDate(const std::string& v) { return findBy(ItemKind::Task, "StartDate", v); }
    std::uint8_t FindTaskByDueDate(const std::string& v) { return findBy(ItemKind::Task, "DueDate", v); }

    // Every item.
    std::string GetSubject() const { return text("Subject"); }
    bool SetSubject(const std::string& v) { return setText("Subject", v); }
    std::string GetBody() const { return text("Body"); }
    bool SetBody(const std::string& v) { return setText("Body", v); }
    bool SetHTMLBody(const std::string& v) { return setText("HTMLBody", v); }
    // Dates and times as "dd/mm/aaaa hh:mm"; a bad one is refused.
    std::string GetStart() const { return text("Start"); }
    bool SetStart(const std::string& date, const std::string& time) { return setWhen("Start", date, time); }
    std::string GetEnd() const { return text("End"); }
    bool SetEnd(const std::string& date, const std::string& time) { return setWhen("End", date, time); }
    std::int32_t GetSensitivity() const { return number("Sensitivity"); }
    bool SetSensitivity(std::uint8_t v) { return setNumber("Sensitivity", v); }
    std::int32_t GetImportance() const { return number("Importance"); }
    bool SetImportance(std::uint8_t v) { return setNumber("Importance", v); }
    std::string GetMileage() const { return text("Mileage"); }
    bool SetMileage(const std::string& v) { return setText("Mileage", v); }
    std::string GetBilling() const { return text("BillingInformation"); }
    bool SetBilling(const std::string& v) { return setText("BillingInformation", v); }
    std::string GetCompanies() const { return text("Companies"); }
    bool SetCompanies(const std::string& v) { return setText("Companies", v); }
    // A field of the caller's own: its name of letters, digits and hyphens.
    std::string GetCustomField(const std::string& name) const;
    bool SetCustomField(const std::string& name, const std::string& value);
    // "dd/mm/aaaa,hh:mm": the date and the time of the reminder.
    std::string GetReminder() const;
    bool SetReminder(const std::string& date, const std::string& time) { return setWhen("ReminderTime", date, time); }
    std::string GetReminderSound() const { return text("ReminderSoundFile"); }
    bool SetReminderSound(const std::string& file) { return setText("ReminderSoundFile", file); }
    std::string GetEntryId() const { return current_ ? current_->uid : std::string(); }

    // Contacts.
#define CLINORA_CONTACT_TEXT(name, member)                 \
    std::string Get##name() const { return text(member); } \
    bool Set##name(const std::string& v) { return setText(member, v); }
    CLINORA_CONTACT_TEXTS(CLINORA_CONTACT_TEXT)
#undef CLINORA_CONTACT_TEXT
    std::string GetCompanyAndFullName() const;
    // Entry ids of an address book; there is none here.
    std::string GetEmail1Id() const { return {}; }
    std::string GetEmail2Id() const { return {}; }
    std::string GetEmail3Id() const { return {}; }
    // 0 not given, 1 female, 2 male.
    std::string GetGender() const { return text("Gender"); }
    bool SetGender(std::int32_t v) { return setNumber("Gender", v); }

    // Tasks. Status: 0 not started, 1 in progress, 2 complete (others kept).
    std::int32_t GetActualWork() const { return number("ActualWork"); }
    std::string GetDateCompleted() const { return text("DateCompleted"); }
    std::string GetDueDate() const { return text("DueDate"); }
    std::int32_t GetOrdinal() const { return number("Ordinal"); }
    std::int32_t GetPercentComplete() const { return number("PercentComplete"); }
    std::string GetStartDate() const { return text("StartDate"); }
    std::int32_t GetStatus() const { return number("Status"); }
    std::int32_t GetTotalWork() const { return number("TotalWork"); }
    bool SetActualWork(std::int32_t v) { return setNumber("ActualWork", v); }
    bool SetDateCompleted(const std::string& v) { return setText("DateCompleted", v); }
    bool SetDueDate(const std::string& v) { return setText("DueDate", v); }
    bool SetOrdinal(std::int16_t v) { return setNumber("Ordinal", v); }
    bool SetPercentComplete(std::int16_t v) { return setNumber("PercentComplete", v); }
    bool SetStartDate(const std::string& v) { return setText("StartDate", v); }
    bool SetStatus(std::uint8_t v) { return setNumber("Status", v); }
    bool SetTotalWork(std::int32_t v) { return setNumber("TotalWork", v); }

    // Notes.
    std::int32_t GetHeight() const { return number("Height"); }
    std::int32_t GetLeft() const { return number("Left"); }
    std::int32_t GetPostItColor() const { return number("Color"); }
    std::int32_t GetTop() const { return number("Top"); }
    std::int32_t GetWidth() const { return number("Width"); }
    bool SetLeft(std::int32_t v) { return setNumber("Left", v); }
    bool SetHeight(std::int32_t v) { return setNumber("Height", v); }
    bool SetPosition(std::int32_t left, std::int32_t top) { return SetLeft(left) && SetTop(top); }
    bool SetPostItColor(std::uint8_t v) { return setNumber("Color", v); }
    bool SetTop(std::int32_t v) { return setNumber("Top", v); }
    bool SetWidth(std::int32_t v) { return setNumber("Width", v); }

    // Any member by its name, for the Spanish wrapper.
    std::string text(std::string_view member) const;
    std::int32_t number(std::string_view member) const;
    bool setText(std::string_view member, const std::string& value);
    bool setNumber(std::string_view member, std::int64_t value) { return setText(member, std::to_string(value)); }
    bool setWhen(std::string_view member, const std::string& date, const std::string& time);

    bool hasItem() const { return current_.has_value() || mail_.has_value(); }
    const OrganizerStore& store() const { return store_; }
    const Correo* mail() const { return mail_ ? &*mail_ : nullptr; }
    Correo* mail() { return mail_ ? &*mail_ : nullptr; }
    // The mail settings given, else the station's, read the first time.
    const MailServer& server();

    std::uint8_t SAVEMODE = 0;
    std::string error;

    static constexpr const char* kNoMessage = "No hay un mensaje de correo en curso.";

private:
    struct Walk {
        std::vector<Condition> conditions;
        std::size_t next = 0;
        bool active = false;
    };
    std::int32_t count(ItemKind kind);
    std::uint8_t fetch(ItemKind kind, std::int32_t position);
    std::uint8_t find(ItemKind kind, const std::string& filter);
    std::uint8_t findBy(ItemKind kind, const char* member, const std::string& value);
    std::uint8_t findNext(ItemKind kind);
    std::uint8_t walk(ItemKind kind, Walk& w);
    bool byId(const std::string& entryId);
    bool address(void (Correo::*set)(const std::string&), const std::string& value);
    static std::string joined(const std::vector<std::string>& addresses);

    OrganizerStore store_;
    std::optional<MailServer> server_;
    std::optional<OrganizerItem> current_;
    std::optional<Correo> mail_;  // the current item when it is a message
    std::map<ItemKind, Walk> walks_;
};

// The same with the operations by their Spanish names; a "MAIL" made by
// CREAR goes out through Correo with the station's mail server. With
// REPORTARERROR(1) a refused operation also shows its reason in a box.
class OUTLOOK {
public:
    explicit OUTLOOK(std::string folder = {}) : org_(std::move(folder)) {}
    OUTLOOK(std::string folder, MailServer server) : org_(std::move(folder), std::move(server)) {}

    // Nothing to start or to end: the organiser is the station's files.
    // INICIAR reads the station's mail settings and says when they cannot
    // be used (a password sealed with another station's key).
    bool INICIAR();
    bool SALIR() { return true; }
    void REPORTARERROR(std::uint8_t flag) { report_ = flag != 0; }
    // The organiser here is files, not a program with a window or macros.
    bool ACTIVAR() { return refuse(kNoWindow); }
    bool MOSTRAR(std::uint8_t) { return refuse(kNoWindow); }
    bool MINIMIZAR() { return refuse(kNoWindow); }
    bool MAXIMIZAR() { return refuse(kNoWindow); }
    bool EJECUTARMACRO(const std::string&) { return refuse(kNoMacros); }

    // The current message's text: its font, size in points, bold (1 on, 0
    // off, 9999998 the other way round), italic (the other way round,
    // whatever the argument), colour by the word processor's index (0 the
    // reader's) and alignment (0 left, 1 centred, 2 right, 3 justified).
    bool LETRA(const std::string& letra);
    bool MEDIDA(std::int16_t medida);
    bool NEGRITA(std::int32_t valor);
    bool ITALICA(std::int32_t);
    bool COLOR(std::int16_t color);
    bool ALINEAR(std::uint8_t alineacion) { return told(org_.SetAlignment(alineacion)); }
    // LETRA when a font is given, MEDIDA, NEGRITA, ITALICA, COLOR, then
    // ALINEAR when the alignment is not 0.
    bool FORMATO(const std::string& letra, std::int16_t medida, std::int16_t color, std::int32_t negrita,
                 std::int32_t italica, std::uint8_t alineacion);

    // "CITA", "CONTACTO", "DIARIO", "NOTA", "TAREA" and "MAIL", in any case.
    bool CREAR(const std::string& tipo);

    // The message.
    bool A(const std::string& v);
    bool CC(const std::string& v);
    bool CCO(const std::string& v);
    bool DE(const std::string& v);
    bool HTML(const std::string& v);
    bool ADJUNTAR(const std::string& archivo);
    bool ENVIAR();
    bool INTERACTENVIO();

    // The message's, or the item's.
    std::string ASUNTO() const;
    bool ASUNTO(const std::string& v);
    std::string CUERPO() const;
    bool CUERPO(const std::string& v);

    bool VERMENSAJE() { return told(org_.DisplayMessage()); }
    // The whole entry id, however long.
    std::string GUARDAR();
    bool GUARDARCOMO(const std::string& archivo, std::uint8_t tipo) {
        return told(org_.SaveAs(std::string(clip(archivo)), tipo));
    }
    bool CERRAR();
    // Makes the item with this entry id the current one.
    bool BUSCAR(const std::string& id) { return told(org_.Search(id) == 0); }
    bool IMPRIMIR(const std::string& id) { return told(org_.PrintItem(id)); }
    bool FINALIZAR(const std::string& id) { return told(org_.MarkComplete(id)); }
    bool BORRAR(const std::string& id) { return told(org_.Delete(id)); }

    std::string EMPIEZA() const { return org_.GetStart(); }
    bool EMPIEZA(const std::string& fecha, const std::string& hora) { return told(org_.SetStart(fecha, hora)); }
    std::string TERMINA() const { return org_.GetEnd(); }
    bool TERMINA(const std::string& fecha, const std::string& hora) { return told(org_.SetEnd(fecha, hora)); }
    std::int32_t TIPO() const { return org_.GetSensitivity(); }
    bool TIPO(std::uint8_t v) { return told(org_.SetSensitivity(v)); }
    std::int32_t IMPORTANCIA() const { return org_.GetImportance(); }
    bool IMPORTANCIA(std::uint8_t v) { return told(org_.SetImportance(v)); }
    std::string EMPRESAS() const { return org_.GetCompanies(); }
    bool EMPRESAS(const std::string& v) { return told(org_.SetCompanies(std::string(clip(v)))); }
    std::string KILOMETROS() const { return org_.GetMileage(); }
    bool KILOMETROS(const std::string& v) { return told(org_.SetMileage(std::string(clip(v)))); }
    std::string FACTURACION() const { return org_.GetBilling(); }
    bool FACTURACION(const std::string& v) { return told(org_.SetBilling(std::string(clip(v)))); }
    std::string SONIDO() const { return org_.GetReminderSound(); }
    bool SONIDO(const std::string& archivo) { return told(org_.SetReminderSound(std::string(clip(archivo)))); }
    std::string RECORDARME() const { return org_.GetReminder(); }
    bool RECORDARME(const std::string& fecha, const std::string& hora) { return told(org_.SetReminder(fecha, hora)); }

    // Contacts.
#define CLINORA_CONTACTO(name, member)                     \
    std::string name() const { return org_.text(member); } \
    bool name(const std::string& v) { return told(org_.setText(member, v)); }
    CLINORA_CONTACTO(NOMBRECOMPLETO, "Fullname")
    CLINORA_CONTACTO(SITIOFTP, "FTPSite")
    CLINORA_CONTACTO(NOMBRE, "FirstName")
    CLINORA_CONTACTO(EMAILNOMBRE3, "Email3DisplayName")
    CLINORA_CONTACTO(EMAIL3, "Email3Address")
    CLINORA_CONTACTO(EMAILNOMBRE2, "Email2DisplayName")
    CLINORA_CONTACTO(EMAIL2, "Email2Address")
    CLINORA_CONTACTO(EMAILNOMBRE1, "Email1DisplayName")
    CLINORA_CONTACTO(EMAIL1, "EMail1Address")
    CLINORA_CONTACTO(AREA, "Department")
    CLINORA_CONTACTO(IDCLIENTE, "CustomerID")
    CLINORA_CONTACTO(NOMBREEMPRESA, "CompanyName")
    CLINORA_CONTACTO(TELEFONOEMPRESA, "BusinessTelephoneNumber")
    CLINORA_CONTACTO(HOMEPAGE, "BusinessHomePage")
    CLINORA_CONTACTO(NUMEROFAXL, "BusinessFaxNumber")
    CLINORA_CONTACTO(CALLEL, "BusinessAddressStreet")
    CLINORA_CONTACTO(ESTADOL, "BusinessAddressState")
    CLINORA_CONTACTO(CPL, "BusinessAddressPostalCode")
    CLINORA_CONTACTO(PAISL, "BusinessAddressCountry")
    CLINORA_CONTACTO(CIUDADL, "BusinessAddressCity")
    CLINORA_CONTACTO(DIRECCIONL, "BusinessAddress")
    CLINORA_CONTACTO(CELULAR, "MobileTelephoneNumber")
    CLINORA_CONTACTO(BEEPER, "CallbackTelephoneNumber")
    CLINORA_CONTACTO(TELEFONOL2, "Business2TelephoneNumber")
    CLINORA_CONTACTO(TELEFONOL1, "BusinessTelephoneNumber")
    CLINORA_CONTACTO(CUMPLEANOS, "Birthday")
    CLINORA_CONTACTO(TELEFONOASISTENTE, "AssistantTelephoneNumber")
    CLINORA_CONTACTO(NOMBREASISTENTE, "AssistantName")
    CLINORA_CONTACTO(ANIVERSARIO, "Anniversary")
    CLINORA_CONTACTO(CUENTA, "Account")
#undef CLINORA_CONTACTO
    std::string SEXO() const { return org_.GetGender(); }
    bool SEXO(std::int32_t v) { return told(org_.SetGender(v)); }
    std::string COMPANIAYNOMBRE() const { return org_.GetCompanyAndFullName(); }
    std::string EMAIL1ID() const { return org_.GetEmail1Id(); }
    std::string EMAIL2ID() const { return org_.GetEmail2Id(); }
    std::string EMAIL3ID() const { return org_.GetEmail3Id(); }

    // Tasks and notes.
    std::int32_t TREAL() const { return org_.GetActualWork(); }
    bool TREAL(std::int32_t v) { return told(org_.SetActualWork(v)); }
    std::int32_t ESTIMADO() const { return org_.GetTotalWork(); }
    bool ESTIMADO(std::int32_t v) { return told(org_.SetTotalWork(v)); }
    std::int32_t PORCENTAJE() const { return org_.GetPercentComplete(); }
    bool PORCENTAJE(std::int16_t v) { return told(org_.SetPercentComplete(v)); }
    std::int32_t ESTADO() const { return org_.GetStatus(); }
    bool ESTADO(std::uint8_t v) { return told(org_.SetStatus(v)); }
    std::int32_t UBICACION() const { return org_.GetOrdinal(); }
    bool UBICACION(std::int16_t v) { return told(org_.SetOrdinal(v)); }
    std::string COMIENZA() const { return org_.GetStartDate(); }
    bool COMIENZA(const std::string& v) { return told(org_.SetStartDate(v)); }
    std::string FINALIZA() const { return org_.GetDueDate(); }
    bool FINALIZA(const std::string& v) { return told(org_.SetDueDate(v)); }
    std::string TERMINADA() const { return org_.GetDateCompleted(); }
    bool TERMINADA(const std::string& v) { return told(org_.SetDateCompleted(v)); }
    std::int32_t ARRIBA() const { return org_.GetTop(); }
    bool ARRIBA(std::int32_t v) { return told(org_.SetTop(v)); }
    std::int32_t IZQUIERDA() const { return org_.GetLeft(); }
    bool IZQUIERDA(std::int32_t v) { return told(org_.SetLeft(v)); }
    std::int32_t ANCHO() const { return org_.GetWidth(); }
    bool ANCHO(std::int32_t v) { return told(org_.SetWidth(v)); }
    std::int32_t ALTO() const { return org_.GetHeight(); }
    bool ALTO(std::int32_t v) { return told(org_.SetHeight(v)); }
    std::int32_t COLORNOTA() const { return org_.GetPostItColor(); }
    bool COLORNOTA(std::uint8_t v) { return told(org_.SetPostItColor(v)); }

    std::uint8_t CONFIRMAR = 0;
    std::uint8_t ALCERRAR = 0;
    std::string CONFIRMTEXT, CANCELLEDTEXT;
    std::string IDNOTA;  // the entry id GUARDAR stored

    const std::string& error() const { return org_.error; }
    MSOutlookClass& organiser() { return org_; }
    const Correo* mail() const { return org_.mail(); }

    static constexpr const char* kNoWindow =
        "El organizador de esta estación no tiene ventana propia: sus elementos son archivos vCard e iCalendar.";
    static constexpr std::int32_t kToggle = 9999998;  // the office programs' "the other way round"
    static constexpr const char* kNoMacros =
        "El organizador de esta estación no ejecuta macros: no hay un programa organizador que las tenga.";

private:
    static std::string_view clip(std::string_view s);
    // Shows the reason of a refusal when REPORTARERROR asked for it.
    bool told(bool ok) const;
    bool refuse(const char* why) {
        org_.error = why;
        return told(false);
    }

    MSOutlookClass org_;
    bool report_ = false;
};

}  // namespace clinora::core::office
