#pragma once
// Mail from Clinora: a message with its addresses, texts and attachments,
// sent through the station's SMTP server. The server, its user and its
// password (sealed) are station settings of section "Correo".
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
    int timeoutSeconds = 30;
    // Why the station's settings cannot be used (its sealed password cannot
    // be read): sendMail refuses with it rather than send without the password.
    std::string problem;
};

// "Correo": "Servidor", "Puerto", "Seguridad" ("Ninguna", "STARTTLS", "TLS"),
// "Usuario", "Clave" (sealed; a clear one is sealed on the spot), "Remitente".
MailServer mailServerFromSettings(rt::Settings& settings);

struct MailMessage {
    std::string from{};
    std::vector<std::string> to{}, cc{}, bcc{};
    std::string subject{}, body{}, htmlBody{};
    std::vector<std::string> attachments{};  // paths
};

struct MailResult {
    bool ok = false;
    std::string error;  // in the user's words; never holds the password
};

// What would stop the message: no recipient, an address or a subject that
// carries a line break (it would add headers), an attachment not readable.
std::string mailProblem(const MailMessage& m);

MailResult sendMail(const MailServer& server, const MailMessage& m);

// The message with the operations Clinora's windows know by their Spanish
// names: A, CC, CCO, DE, ASUNTO, CUERPO, HTML, ADJUNTAR, ENVIAR and
// INTERACTENVIO (asks first while CONFIRMAR is 1).
class Correo {
public:
    explicit Correo(MailServer server) : server_(std::move(server)) {}

    void A(const std::string& to) { add(m_.to, to); }
    void CC(const std::string& cc) { add(m_.cc, cc); }
    void CCO(const std::string& bcc) { add(m_.bcc, bcc); }
    void DE(const std::string& from) { m_.from = from; }
    void ASUNTO(const std::string& subject) { m_.subject = subject; }
    void CUERPO(const std::string& body) { m_.body = body; }
    void HTML(const std::string& html) { m_.htmlBody = html; }
    void ADJUNTAR(const std::string& file) { m_.attachments.push_back(file); }

    // Sends and tells the user when it could not be sent.
    MailResult ENVIAR();
    // Fills the blank texts with their defaults; then, while CONFIRMAR is 1,
    // asks CONFIRMTEXT, sends on Yes and shows CANCELLEDTEXT otherwise.
    MailResult INTERACTENVIO();

    int CONFIRMAR = 0;
    std::string CONFIRMTEXT, CANCELLEDTEXT;

    const MailMessage& message() const { return m_; }

private:
    static void add(std::vector<std::string>& list, const std::string& addresses);
    MailServer server_;
    MailMessage m_;
};

}  // namespace clinora::core::office
