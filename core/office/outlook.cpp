/*
 * Keeps one thing in hand at a time, an organiser item (current_) or a mail message (mail_);
 * taking up one drops the other. Items are created, looked up by entry id, fetched by position or
 * found by a search that findNext carries on, then read and changed through text and setText and
 * written back by Save. Changes stay in memory until then. Messages go through the same property
 * calls but leave by sendMessage. A failure with a reason leaves it in error, and the Spanish
 * wrapper OUTLOOK forwards to this class and shows that text through told.
 */
#include "core/office/outlook.hpp"

#include <stdlib.h>

#include <cctype>
#include <ctime>
#include <filesystem>
#include <mutex>

#include "core/dictionary/globals.hpp"
#include "core/office/automation.hpp"
#include "platform/report/word.hpp"
#include "platform/rt/files.hpp"
#include "platform/rt/ini.hpp"
#include "platform/rt/settings.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/events.hpp"
#include "platform/ui/message.hpp"

namespace clinora::core::office {

namespace fs = std::filesystem;

namespace {

constexpr const char* kNoItem = "No hay un elemento del organizador en curso.";

// Any other name gives no kind. "MAIL" is one of those, so CreateItem has to test for it before it
// calls this.
std::optional<ItemKind> kindNamed(const std::string& kind) {
    const std::string k = rt::upper(rt::clip(kind));
    if (k == "APPOINTMENT") return ItemKind::Appointment;
    if (k == "CONTACT") return ItemKind::Contact;
    if (k == "TASK") return ItemKind::Task;
    if (k == "JOURNAL") return ItemKind::Journal;
    if (k == "NOTE") return ItemKind::Note;
    return {};
}

// Local time as "dd/mm/yyyy hh:mm:ss", a form normalDate accepts; MarkComplete dereferences the
// result of normalDate without a test because of it, so the format cannot change alone.
std::string nowText() {
    const std::time_t t = std::time(nullptr);
    std::tm lt{};
    localtime_r(&t, &lt);
    char buf[32];
    std::strftime(buf, sizeof buf, "%d/%m/%Y %H:%M:%S", &lt);
    return buf;
}

// The entry id in a file name: another program's id may hold anything.
std::string fileSafe(const std::string& uid) {
    // The id "a@b/1" becomes "a_b_1". An item not stored yet has an empty id and becomes "nuevo";
    // long ids are cut at 64 bytes.
    std::string out;
    for (char c : uid) out += std::isalnum(static_cast<unsigned char>(c)) || c == '-' ? c : '_';
    return out.empty() ? "nuevo" : out.substr(0, 64);
}

// The items shown go into a folder of this process's own, which no other
// user can have prepared (a shared /tmp name could be a link elsewhere). It
// goes when the program ends; one removed meanwhile is made again.
class ViewFolder {
public:
    ViewFolder() = default;
    // The destructor deletes the folder, so a copy going away would take the files of the one
    // still in use.
    ViewFolder(const ViewFolder&) = delete;
    ViewFolder& operator=(const ViewFolder&) = delete;
    ~ViewFolder() { remove(); }
    std::string path() {
        std::lock_guard<std::mutex> lock(m_);
        std::error_code ec;
        // The overload with an error code answers false instead of throwing, so a folder that has
        // gone or cannot be read leads to a new one below.
        if (!path_.empty() && fs::is_directory(path_, ec)) return path_;
        remove();
        std::string pattern = (fs::temp_directory_path(ec) / "clinora-organizador-XXXXXX").string();
        // mkdtemp writes the chosen name over the X's in the pattern and creates the folder for
        // its owner alone. On failure path_ stays empty, which DisplayMessage reports, and the
        // next call tries again.
        path_ = ::mkdtemp(pattern.data()) ? pattern : std::string();
        return path_;
    }

private:
    // Takes no lock itself: path() calls it while holding m_, and a std::mutex cannot be locked
    // twice by one thread.
    void remove() {
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
        path_.clear();
    }
    std::mutex m_;
    std::string path_;
};

std::string viewFolder() {
    // One folder for the whole process, set up at the first item shown and removed by the
    // destructor at a normal exit.
    static ViewFolder folder;
    return folder.path();
}

}  // namespace

// ---- items ----

bool MSOutlookClass::CreateItem(const std::string& kind) {
    error.clear();
    const std::string named = rt::upper(rt::clip(kind));
    if (named == "MAIL") {
        current_.reset();
        mail_.emplace(server(), store_.folder());
        return true;
    }
    const auto k = kindNamed(kind);
    // Nothing has been reset yet, so an unknown kind leaves the item or message in hand as it was.
    if (!k) {
        error = "El organizador no tiene elementos de tipo «" + named + "».";
        return false;
    }
    OrganizerItem item;
    item.kind = *k;
    current_ = std::move(item);
    mail_.reset();
    return true;
}

// Section "Correo" of the station's own file, "Suite.ini" in its program folder.
const MailServer& MSOutlookClass::server() {
    // The settings are read at the first call and kept for the later ones, so a change to the file
    // does not reach an object that has already used them.
    if (!server_) {
        rt::Settings station(rt::nativePath(std::string(rt::clip(GLO.RUTAPROG.str())) + "\\Suite.ini"));
        server_ = mailServerFromSettings(station);
    }
    return *server_;
}

// Whatever was in hand is dropped, also when the id is not found; Notify then means that nothing
// is in hand.
std::uint8_t MSOutlookClass::Search(const std::string& entryId) {
    error.clear();
    mail_.reset();
    current_ = store_.find(std::string(rt::clip(entryId)));
    return current_ ? ui::level::Benign : ui::level::Notify;
}

// The empty text is the sign of failure that Close, MarkComplete and GUARDAR test for. The item
// stays in hand with the id it was given, so a second Save replaces the entry instead of adding
// another.
std::string MSOutlookClass::Save() {
    error.clear();
    if (mail_) {
        error = "Un mensaje de correo no se guarda en el organizador: se envía con Send.";
        return {};
    }
    if (!current_) {
        error = kNoItem;
        return {};
    }
    if (!store_.save(*current_, error)) return {};
    return current_->uid;
}

bool MSOutlookClass::SaveAs(const std::string& file, std::uint8_t) {
    error.clear();
    if (!current_ && !mail_) {
        error = kNoItem;
        return false;
    }
    // The test above leaves at least one of the two set, so current_ can be dereferenced when
    // there is no message.
    const std::string text = mail_ ? messageText(mail_->message(), mail_->sender()) : OrganizerStore::text(*current_);
    std::string why;
    if (!rt::writeFileAtomically(file, text, why)) {
        error = "No se pudo grabar " + file + ": " + why;
        return false;
    }
    return true;
}

bool MSOutlookClass::DisplayMessage() {
    error.clear();
    if (!current_ && !mail_) {
        error = kNoItem;
        return false;
    }
    const std::string dir = viewFolder();
    if (dir.empty()) {
        error = "No se pudo preparar la carpeta temporal para mostrar el elemento.";
        return false;
    }
    static int shown = 0;  // each message a file of its own: the program may still show the last one
    // An item is named after its entry id, so showing it again replaces its own file. Messages
    // count up as "mensaje-1.eml", "mensaje-2.eml", with one counter for all objects of the class.
    const std::string file =
        (fs::path(dir) / (mail_ ? "mensaje-" + std::to_string(++shown) + ".eml"
                                : fileSafe(current_->uid) + OrganizerStore::extension(current_->kind)))
            .string();
    if (!SaveAs(file)) return false;
    if (!report::openWithDesktop(file)) {
        error = "No hay un programa que abra " + file + ".";
        return false;
    }
    return true;
}

// SAVEMODE 0 saves without asking, 2 asks first, and any other value drops the changes. It answers
// false only when a wanted save fails, and the item then stays in hand.
bool MSOutlookClass::Close() {
    error.clear();
    mail_.reset();  // a message is sent or dropped: it has no place to be saved
    if (!current_) return true;
    bool save = SAVEMODE == 0;
    if (SAVEMODE == 2)
        save = ui::Message("¿Desea guardar los cambios?", "Confirmation", rt::Icon::Question,
                           rt::BUTTON_YES | rt::BUTTON_NO) == rt::BUTTON_YES;
    if (save && Save().empty()) return false;  // kept, so nothing is lost
    current_.reset();
    return true;
}

// Settles what Delete, PrintItem and MarkComplete act on. A blank id means what is in hand; any
// other id is looked up and replaces it, which also drops a message. After true, either mail_ or
// current_ is set.
bool MSOutlookClass::byId(const std::string& entryId) {
    if (!rt::blank(entryId)) Search(entryId);
    if (mail_) return true;
    if (!current_) {
        error = rt::blank(entryId) ? kNoItem : "No se encuentra el elemento " + std::string(rt::clip(entryId)) + ".";
        return false;
    }
    return true;
}

bool MSOutlookClass::Delete(const std::string& entryId) {
    error.clear();
    if (!byId(entryId)) return false;
    if (mail_) {
        mail_.reset();
        return true;
    }
    // The entry leaves the file first; if that fails the item is still in hand and the call can be
    // repeated.
    if (!store_.remove(current_->kind, current_->uid, error)) return false;
    current_.reset();
    return true;
}

bool MSOutlookClass::PrintItem(const std::string& entryId) {
    error.clear();
    return byId(entryId) && DisplayMessage();
}

bool MSOutlookClass::MarkComplete(const std::string& entryId) {
    error.clear();
    if (!byId(entryId)) return false;
    if (mail_ || current_->kind != ItemKind::Task) {
        error = "Solo las tareas se pueden dar por terminadas.";
        return false;
    }
    // The three fields change in hand before the file is written, so after a failed Save the item
    // in hand is already marked while its file is not.
    current_->set("STATUS", "2");
    current_->set("PERCENTCOMPLETE", "100");
    current_->set("DATECOMPLETED", *normalDate(nowText()));
    // A stored task keeps the mark without another Save.
    return current_->uid.empty() || !Save().empty();
}

// ---- mail ----

std::string MSOutlookClass::joined(const std::vector<std::string>& addresses) {
    // Two addresses "a" and "b" give "a; b"; an empty list gives empty text.
    std::string s;
    for (const std::string& a : addresses) s += (s.empty() ? "" : "; ") + a;
    return s;
}

// The setter comes as a pointer to member, so one test for a message in hand serves every address
// field passed through here.
bool MSOutlookClass::address(void (Correo::*set)(const std::string&), const std::string& value) {
    error.clear();
    if (!mail_) {
        error = kNoMessage;
        return false;
    }
    ((*mail_).*set)(value);
    return true;
}

bool MSOutlookClass::AddAttach(const std::string& file) {
    error.clear();
    if (!mail_ && !current_) {
        error = kNoItem;
        return false;
    }
    std::error_code ec;
    // Tested before the two cases part, so messages and items both refuse a missing file. A folder
    // is not a regular file and is refused too.
    if (!fs::is_regular_file(file, ec)) {
        error = "No se encuentra el archivo adjunto " + file + ".";
        return false;
    }
    // An item takes the link only in hand; its file gets it at the next Save.
    if (mail_) {
        mail_->ADJUNTAR(file);
    } else if (!attachFile(*current_, file)) {
        error = "Los contactos no llevan archivos adjuntos.";
        return false;
    }
    return true;
}

// Sets error exactly when it returns null and clears it otherwise. SetAlignment, MEDIDA and COLOR
// rely on this: an empty error after the call means the pointer can be used. It points into the
// message and ends with it.
TextLook* MSOutlookClass::look() {
    error.clear();
    if (!mail_) error = kNoMessage;
    return mail_ ? &mail_->look() : nullptr;
}

bool MSOutlookClass::SetAlignment(std::uint8_t alignment) {
    TextLook* l = look();
    if (l && alignment > 3)
        error = "La alineación " + std::to_string(alignment) +
                " no es válida: 0 izquierda, 1 centrada, 2 derecha, 3 justificada.";
    // Covers both cases at once: without a message look() has filled error, and with one an
    // alignment of 4 has. Past this line l is not null.
    if (!error.empty()) return false;
    l->alignment = alignment;
    return true;
}

// The argument picks which sending method of the message runs. A message neither sent nor kept
// stays in hand for another try; otherwise it is destroyed here, and pointers got from look() or
// mail() go with it.
bool MSOutlookClass::sendMessage(MailResult (Correo::*how)()) {
    error.clear();
    if (!mail_) {
        error = current_ ? "Solo los mensajes de correo se envían." : kNoMessage;
        return false;
    }
    const MailResult r = ((*mail_).*how)();
    error = r.error;
    // Sent, or waiting in the outbox: sending it again would make a second copy.
    if (r.ok || !mail_->keptIn().empty()) mail_.reset();
    return r.ok;
}

// Answering no leaves the message in hand and error empty, so false without a reason means the
// user declined.
bool MSOutlookClass::Send(const std::string& confirm, const std::string& cancel) {
    error.clear();
    if (!mail_) return Send();  // says why, without asking about nothing
    if (ui::Message(confirm, "Confirmation", rt::Icon::Question, rt::BUTTON_YES | rt::BUTTON_NO) == rt::BUTTON_YES)
        return Send();
    ui::Message(cancel, "Message Cancelled", rt::Icon::Exclamation);
    return false;
}

std::int32_t MSOutlookClass::GetInboxCount() {
    error.clear();
    const MailCount c = mailboxCount(server(), "INBOX");
    error = c.error;
    return c.count;
}

std::int32_t MSOutlookClass::GetOutboxCount() {
    error.clear();
    return countMessages(mailFolder(store_.folder(), MailFolder::Outbox));
}

std::int32_t MSOutlookClass::GetSentMailCount() {
    error.clear();
    return countMessages(mailFolder(store_.folder(), MailFolder::Sent));
}

// ---- folders ----

std::int32_t MSOutlookClass::count(ItemKind kind) {
    error.clear();
    std::vector<OrganizerItem> items;
    // Zero stands both for no items and for a file that could not be read; only error tells them
    // apart.
    if (!store_.load(kind, items, error)) return 0;
    return std::int32_t(items.size());
}

std::uint8_t MSOutlookClass::fetch(ItemKind kind, std::int32_t position) {
    error.clear();
    current_.reset();
    mail_.reset();
    std::vector<OrganizerItem> items;
    if (!store_.load(kind, items, error)) return ui::level::Notify;
    // Positions start at 1: with three items, 1 takes items[0] and 4 is refused. Zero must be
    // refused as well, since the index below would wrap round. error stays empty here, unlike
    // after a failed load.
    if (position < 1 || std::size_t(position) > items.size()) return ui::level::Notify;
    current_ = std::move(items[std::size_t(position) - 1]);
    return ui::level::Benign;
}

std::uint8_t MSOutlookClass::find(ItemKind kind, const std::string& filter) {
    error.clear();
    Walk w;
    if (!parseFilter(filter, w.conditions, error)) {
        // A bad filter also forgets the earlier search of this kind, so findNext cannot go on with
        // conditions the caller meant to replace. Fatal sets this case apart from Notify, which is
        // no match.
        current_.reset();
        mail_.reset();
        walks_.erase(kind);
        return ui::level::Fatal;
    }
    w.active = true;
    // The assignment yields the stored search, and walk moves that one forward; given the local
    // copy, findNext would not know where to go on. Each kind has its own, so searching tasks does
    // not disturb a search of contacts.
    return walk(kind, walks_[kind] = std::move(w));
}

// The value goes straight into the condition without passing parseFilter, so quotes in it need no
// doubling.
std::uint8_t MSOutlookClass::findBy(ItemKind kind, const char* member, const std::string& value) {
    error.clear();
    Walk w;
    w.conditions.push_back({member, true, value});
    w.active = true;
    return walk(kind, walks_[kind] = std::move(w));
}

std::uint8_t MSOutlookClass::findNext(ItemKind kind) {
    error.clear();
    const auto it = walks_.find(kind);
    if (it == walks_.end() || !it->second.active) {
        current_.reset();
        mail_.reset();
        return ui::level::Notify;
    }
    return walk(kind, it->second);
}

// Reads the file again on each call and goes on from w.next, an index into the whole file and not
// a count of matches. With five items of which items[1] and items[3] match, the calls leave next
// at 2, then 4, then 5 with Notify.
std::uint8_t MSOutlookClass::walk(ItemKind kind, Walk& w) {
    current_.reset();
    mail_.reset();
    std::vector<OrganizerItem> items;
    if (!store_.load(kind, items, error)) return ui::level::Notify;
    for (std::size_t i = w.next; i < items.size(); ++i) {
        if (!matches(items[i], w.conditions)) continue;
        w.next = i + 1;
        current_ = std::move(items[i]);
        return ui::level::Benign;
    }
    // Further calls keep answering Notify, but an entry added after the last one is still looked
    // at.
    w.next = items.size();
    return ui::level::Notify;
}

// ---- properties ----

// A message's texts; other members it does not have.
namespace {
std::string* messageField(MailMessage& m, std::string_view member) {
    const std::string u = rt::upper(member);
    // The pointer leads into m, so it is good only while that message lives.
    return u == "SUBJECT" ? &m.subject : u == "BODY" ? &m.body : u == "HTMLBODY" ? &m.htmlBody : nullptr;
}
}  // namespace

std::string MSOutlookClass::text(std::string_view member) const {
    if (mail_) {
        // A copy, because messageField needs a message it could change; the text is copied out
        // before this one goes.
        MailMessage m = mail_->message();
        const std::string* t = messageField(m, member);
        return t ? *t : std::string();
    }
    return current_ ? current_->get(memberOf(current_->kind, member)) : std::string();
}

std::int32_t MSOutlookClass::number(std::string_view member) const {
    const std::string t = text(member);
    char* end = nullptr;
    const long n = std::strtol(t.c_str(), &end, 10);
    // The whole text must be a number: "12" gives 12, while "12 h" and an empty field give 0.
    return t.empty() || *end ? 0 : std::int32_t(n);
}

bool MSOutlookClass::setText(std::string_view member, const std::string& value) {
    error.clear();
    if (mail_) {
        // These names have to agree with those in messageField, or a text could be set and not
        // read back.
        const std::string u = rt::upper(member);
        if (u == "SUBJECT")
            mail_->ASUNTO(value);
        else if (u == "BODY")
            mail_->CUERPO(value);
        else if (u == "HTMLBODY")
            mail_->HTML(value);
        else {
            error = "Un mensaje de correo no tiene el campo «" + std::string(member) + "».";
            return false;
        }
        return true;
    }
    if (!current_) {
        error = kNoItem;
        return false;
    }
    // The name is mapped first because the date test goes by the member the item is stored under,
    // not by the name the caller used.
    const std::string m = memberOf(current_->kind, member);
    // A blank date skips the check and reaches the last set below as empty text, which removes the
    // field.
    if (isDateMember(m) && !rt::blank(value)) {
        const auto d = normalDate(value);
        // A birthday may be any text another program wrote.
        if (!d && m != "BIRTHDAY" && m != "ANNIVERSARY") {
            error = "La fecha «" + std::string(rt::trim(value)) + "» no es válida.";
            return false;
        }
        current_->set(m, d ? *d : value);
        return true;
    }
    current_->set(m, rt::blank(value) ? std::string() : value);
    return true;
}

bool MSOutlookClass::setWhen(std::string_view member, const std::string& date, const std::string& time) {
    // With date and time both blank this is a single space, which setText takes as blank, so the
    // field is removed.
    return setText(member, std::string(rt::clip(date)) + " " + std::string(rt::clip(time)));
}

std::string MSOutlookClass::GetCustomField(const std::string& name) const {
    const std::string m = customMember(name);
    // A message has no such fields, so with one in hand text() answers empty.
    return m.empty() ? std::string() : text(m);
}

bool MSOutlookClass::SetCustomField(const std::string& name, const std::string& value) {
    const std::string m = customMember(name);
    if (m.empty()) {
        error =
            "El nombre de campo «" + std::string(rt::trim(name)) + "» no es válido: solo letras, números y guiones.";
        return false;
    }
    return setText(m, value);
}

std::string MSOutlookClass::GetReminder() const {
    std::string t = text("ReminderTime");
    // Only the first blank is changed: "05/03/2024 10:30" becomes "05/03/2024,10:30".
    if (const auto blank = t.find(' '); blank != std::string::npos) t[blank] = ',';
    return t;
}

std::string MSOutlookClass::GetCompanyAndFullName() const {
    const std::string company = text("CompanyName"), full = text("FullName");
    // With one of the two missing, the sum is simply the other, without brackets.
    if (company.empty() || full.empty()) return company + full;
    return company + " (" + full + ")";
}

// ---- the Spanish wrapper ----

std::string_view OUTLOOK::clip(std::string_view s) { return rt::clip(s); }

// Hands ok back unchanged, so a call can be wrapped in its return. A failure without a reason
// shows nothing.
bool OUTLOOK::told(bool ok) const {
    if (!ok && report_ && !org_.error.empty()) ui::ShowError(org_.error);
    return ok;
}

bool OUTLOOK::CREAR(const std::string& tipo) {
    const std::string k = rt::upper(rt::clip(tipo));
    const char* kind = k == "MAIL"       ? "MAIL"
                       : k == "CITA"     ? "APPOINTMENT"
                       : k == "CONTACTO" ? "CONTACT"
                       : k == "DIARIO"   ? "JOURNAL"
                       : k == "NOTA"     ? "NOTE"
                       : k == "TAREA"    ? "TASK"
                                         : "";
    // The empty text marks a name outside the table. org_ is not asked to create anything, so what
    // was in hand stays.
    if (!*kind) {
        org_.error = "El organizador no tiene elementos de tipo «" + k + "».";
        return told(false);
    }
    return told(org_.CreateItem(kind));
}

bool OUTLOOK::A(const std::string& v) { return told(org_.SetTo(v)); }
bool OUTLOOK::CC(const std::string& v) { return told(org_.SetCC(v)); }
bool OUTLOOK::CCO(const std::string& v) { return told(org_.SetBCC(v)); }
bool OUTLOOK::DE(const std::string& v) { return told(org_.SetFrom(std::string(clip(v)))); }
bool OUTLOOK::HTML(const std::string& v) { return told(org_.SetHTMLBody(std::string(clip(v)))); }
bool OUTLOOK::ADJUNTAR(const std::string& archivo) { return told(org_.AddAttach(std::string(clip(archivo)))); }

// Nothing to start: what can be known before a message is whether the
// station's mail settings can be used.
bool OUTLOOK::INICIAR() {
    org_.error = org_.server().problem;
    return told(org_.error.empty());
}

bool OUTLOOK::LETRA(const std::string& letra) {
    TextLook* l = org_.look();
    if (l) l->font = std::string(clip(letra));
    return told(l != nullptr);
}

bool OUTLOOK::MEDIDA(std::int16_t medida) {
    TextLook* l = org_.look();
    if (l && medida < 0) org_.error = "El tamaño de letra " + std::to_string(medida) + " no es válido.";
    // As in SetAlignment, an empty error proves that l is not null; a size of -1 stops here and 0
    // is accepted.
    if (!org_.error.empty()) return told(false);
    l->size = medida;
    return true;
}

bool OUTLOOK::NEGRITA(std::int32_t valor) {
    TextLook* l = org_.look();
    // kToggle turns the present state round; otherwise 0 is off and any other value is on.
    if (l) l->bold = valor == kToggle ? !l->bold : valor != 0;
    return told(l != nullptr);
}

bool OUTLOOK::ITALICA(std::int32_t) {
    TextLook* l = org_.look();
    if (l) l->italic = !l->italic;
    return told(l != nullptr);
}

bool OUTLOOK::COLOR(std::int16_t color) {
    TextLook* l = org_.look();
    const std::int32_t rgb = MSWordClass::indexColour(color);
    if (l && color != 0 && rgb < 0)
        org_.error = "El color " + std::to_string(color) + " no está en la tabla de colores (1 a 16; 0 el del lector).";
    if (!org_.error.empty()) return told(false);
    // Colour 0 is not looked up in the table but kept as -1, the reader's own colour; 17 has
    // already been refused above.
    l->colour = color == 0 ? -1 : rgb;
    return true;
}

bool OUTLOOK::FORMATO(const std::string& letra, std::int16_t medida, std::int16_t color, std::int32_t negrita,
                      std::int32_t italica, std::uint8_t alineacion) {
    if (!org_.look()) return told(false);  // said once, not for each part
    bool ok = rt::blank(letra) || LETRA(letra);
    // The call stands to the left of && so that each part is applied even after one has failed: a
    // size of -1 makes the result false, yet the colour is still set. A blank letra or an
    // alineacion of 0 leaves that part as it is, while a medida or color of 0 is applied.
    ok = MEDIDA(medida) && ok;
    ok = NEGRITA(negrita) && ok;
    ok = ITALICA(italica) && ok;
    ok = COLOR(color) && ok;
    return (alineacion == 0 || ALINEAR(alineacion)) && ok;
}

// A failed send has told the user already (Correo::ENVIAR).
bool OUTLOOK::ENVIAR() { return org_.Send(); }

bool OUTLOOK::INTERACTENVIO() {
    Correo* m = org_.mail();
    if (!m) return told(org_.Send());  // says why there is nothing to send
    // Copied at the moment of sending, so changes made to these members up to now count. m must
    // not be used after sendMessage, which may destroy the message.
    m->CONFIRMAR = CONFIRMAR;
    m->CONFIRMTEXT = CONFIRMTEXT;
    m->CANCELLEDTEXT = CANCELLEDTEXT;
    // The texts as the message fills them in; a send lets the message go.
    if (rt::blank(CONFIRMTEXT)) CONFIRMTEXT = Correo::kConfirmText;
    if (rt::blank(CANCELLEDTEXT)) CANCELLEDTEXT = Correo::kCancelledText;
    return org_.sendMessage(&Correo::INTERACTENVIO);
}

std::string OUTLOOK::ASUNTO() const { return org_.GetSubject(); }
bool OUTLOOK::ASUNTO(const std::string& v) { return told(org_.SetSubject(std::string(clip(v)))); }
std::string OUTLOOK::CUERPO() const { return org_.GetBody(); }
bool OUTLOOK::CUERPO(const std::string& v) { return told(org_.SetBody(std::string(clip(v)))); }

std::string OUTLOOK::GUARDAR() {
    // Overwritten on failure too, so IDNOTA never keeps the id of an earlier item after a failed
    // save.
    IDNOTA = org_.Save();
    told(!IDNOTA.empty());
    return IDNOTA;
}

bool OUTLOOK::CERRAR() {
    // Handed over just before closing, so the last value given to ALCERRAR decides whether Close
    // saves, asks or drops.
    org_.SAVEMODE = ALCERRAR;
    return told(org_.Close());
}

}  // namespace clinora::core::office
