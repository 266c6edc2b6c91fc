#pragma once
// Mail from Clinora: a message with its addresses, texts and attachments,
// sent through the station's SMTP server; the messages in the station's
// mailbox counted on its IMAP server. The servers, the account's user and its
// password (sealed) are station settings of section "Correo". A copy of each
// message sent is kept in the station's sent-mail folder, and a message the
// server did not take waits in its outbox folder, both as .eml files.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace clinora::rt {
class Settings;
}

namespace clinora::core::office {

struct MailServer {
    enum class Security { None, StartTls, Tls };
    std::string host;
    int port = 587;
    Security security = Security::StartTls;
    std::string user, password;  // the password in the clear, only in memory
    std::string from;            // the station's sender when a message names none
    // The account's mailbox, read with the same user and password.
    std::string inHost;
    int inPort = 993;
    Security inSecurity = Security::Tls;
    int timeoutSeconds = 30;
    // Why the station's settings cannot be used (its sealed password cannot
    // be read): sendMail refuses with it rather than send without the password.
    std::string problem;
};

// "Correo": "Servidor", "Puerto", "Seguridad" ("Ninguna", "STARTTLS", "TLS"),
// "Usuario", "Clave" (sealed; a clear one is sealed on the spot), "Remitente";
// the mailbox: "ServidorEntrada", "PuertoEntrada" (993 with TLS, else 143),
// "SeguridadEntrada" (TLS unless it says otherwise).
MailServer mailServerFromSettings(rt::Settings& settings);

// How the message's text looks; a look other than the reader's own sends an
// HTML text too (the plain text, escaped, when the message has none).
struct TextLook {
    std::string font;  // a family name; empty, the reader's
    int size = 0;      // points; 0, the reader's
    bool bold = false, italic = false;
    std::int32_t colour = -1;    // 0xBBGGRR; -1, the reader's
    std::uint8_t alignment = 0;  // 0 left, 1 centred, 2 right, 3 justified
    bool plain() const { return font.empty() && size == 0 && !bold && !italic && colour < 0 && alignment == 0; }
};

struct MailMessage {
    std::string from{};
    std::vector<std::string> to{}, cc{}, bcc{};
    std::string subject{}, body{}, htmlBody{};
    std::vector<std::string> attachments{};  // paths
    TextLook look{};
};

struct MailResult {
    bool ok = false;
    std::string error;  // in the user's words; never holds the password
};

// What would stop the message: no recipient, an address or a subject that
// carries a line break (it would add headers), an attachment not readable.
std::string mailProblem(const MailMessage& m);

MailResult sendMail(const MailServer& server, const MailMessage& m);

// The message as a mail file (.eml) holds it: its headers, the blind copies
// included, and its text; the attachments named by their paths.
std::string messageText(const MailMessage& m, const std::string& from);

struct MailCount {
    bool ok = false;
    std::int32_t count = 0;
    std::string error;  // in the user's words; never holds the password
};

// The number of messages in a mailbox of the station's account.
MailCount mailboxCount(const MailServer& server, const std::string& mailbox = "INBOX");

// The station's own mail folders, inside its organiser folder.
enum class MailFolder { Outbox, Sent };
std::string mailFolder(const std::string& organiser, MailFolder which);  // ".../Salida", ".../Enviados"
// The .eml files in a folder; a folder not made yet has none.
std::int32_t countMessages(const std::string& folder);
// Writes the message into the folder (made private when new); the file's
// path, empty on failure. One to send again also carries the message whole.
std::string keepMessage(const std::string& folder, const MailMessage& m, const std::string& from, std::string& error,
                        bool toSendAgain = false);
// Sends the messages waiting in the organiser's outbox, the oldest first,
// each then moved to the sent mail; stops at the first the server does not
// take. How many went out.
int sendOutbox(const MailServer& server, const std::string& organiser);

// The message with the operations Clinora's windows know by their Spanish
// names: A, CC, CCO, DE, ASUNTO, CUERPO, HTML, ADJUNTAR, ENVIAR and
// INTERACTENVIO (asks first while CONFIRMAR is 1). Given the organiser's
// folder, a message sent is copied to its sent-mail folder and one the
// server did not take is kept in its outbox.
class Correo {
public:
    explicit Correo(MailServer server, std::string organiser = {})
        : server_(std::move(server)), organiser_(std::move(organiser)) {}

    // The addresses, apart by ";" or ",", in place of those it had.
    void A(const std::string& to) { set(m_.to, to); }
    void CC(const std::string& cc) { set(m_.cc, cc); }
    void CCO(const std::string& bcc) { set(m_.bcc, bcc); }
    void DE(const std::string& from) { m_.from = from; }
    void ASUNTO(const std::string& subject) { m_.subject = subject; }
    void CUERPO(const std::string& body) { m_.body = body; }
    void HTML(const std::string& html) { m_.htmlBody = html; }
    void ADJUNTAR(const std::string& file) { m_.attachments.push_back(file); }
    // The text's look.
    TextLook& look() { return m_.look; }

    // Sends and tells the user when it could not be sent.
    MailResult ENVIAR();
    // Fills the blank texts with their defaults; then, while CONFIRMAR is 1,
    // asks CONFIRMTEXT, sends on Yes and shows CANCELLEDTEXT otherwise.
    MailResult INTERACTENVIO();

    int CONFIRMAR = 0;
    std::string CONFIRMTEXT, CANCELLEDTEXT;
    static constexpr const char* kConfirmText = "Está seguro que desea enviar el mensaje?";
    static constexpr const char* kCancelledText = "Envío Cancelado";

    const MailMessage& message() const { return m_; }
    // The sender the message goes out with: its own or the station's.
    std::string sender() const { return m_.from.empty() ? server_.from : m_.from; }
    // Where the last ENVIAR left the message: its copy or the outbox file.
    const std::string& keptIn() const { return kept_; }

private:
    static void set(std::vector<std::string>& list, const std::string& addresses);
    MailServer server_;
    std::string organiser_;
    MailMessage m_;
    std::string kept_;
};

}  // namespace clinora::core::office
