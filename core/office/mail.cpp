#include "core/office/mail.hpp"

#include <curl/curl.h>
#include <sodium.h>

#include <cctype>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>

#include "core/security/passwords.hpp"
#include "platform/rt/log.hpp"
#include "platform/rt/settings.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/message.hpp"

namespace clinora::core::office {

namespace {

constexpr const char* kSection = "Correo";

std::string trimmed(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return std::string(s);
}

bool hasLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

// "Nombre <a@b>" or "a@b": the address between the brackets.
std::string bareAddress(const std::string& a) {
    const auto lt = a.find('<'), gt = a.rfind('>');
    if (lt != std::string::npos && gt != std::string::npos && gt > lt) return trimmed(a.substr(lt + 1, gt - lt - 1));
    return trimmed(a);
}

std::string joined(const std::vector<std::string>& v) {
    std::string s;
    for (const std::string& a : v) s += (s.empty() ? "" : ", ") + a;
    return s;
}

std::string base64(std::string_view s) {
    std::string out(sodium_base64_encoded_len(s.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(out.data(), out.size(), reinterpret_cast<const unsigned char*>(s.data()), s.size(),
                      sodium_base64_VARIANT_ORIGINAL);
    out.resize(std::char_traits<char>::length(out.c_str()));
    return out;
}

void curlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

MailServer mailServerFromSettings(rt::Settings& s) {
    MailServer m;
    m.host = trimmed(s.fetch(kSection, "Servidor"));
    m.port = int(s.fetchNumber(kSection, "Puerto", 587));
    const std::string security = rt::upper(trimmed(s.fetch(kSection, "Seguridad", "STARTTLS")));
    m.security = security == "NINGUNA" ? MailServer::Security::None
                 : security == "TLS"   ? MailServer::Security::Tls
                                       : MailServer::Security::StartTls;
    m.user = trimmed(s.fetch(kSection, "Usuario"));
    m.from = trimmed(s.fetch(kSection, "Remitente"));
    const std::string stored = s.fetch(kSection, "Clave");
    if (security::isEncrypted(stored)) {
        if (std::optional<std::string> clear = security::decryptSecret(stored)) {
            m.password = *clear;
        } else {
            // Sent without it, the server would answer with a refused login that hides the cause.
            const std::string key = security::secretKeyProblem();
            m.problem = key.empty()
                            ? "La clave del correo de la estación no se puede leer con la llave de esta estación "
                              "(sección Correo del archivo de la estación). Escríbala de nuevo en la "
                              "configuración del correo."
                            : key;
            rt::logWarning("office", m.problem);
        }
    } else if (!stored.empty()) {
        // A password typed into the file by hand is sealed the first time it is read.
        m.password = stored;
        s.update(kSection, "Clave", security::encryptSecret(stored, security::kWholeSecret));
    }
    return m;
}

std::string mailProblem(const MailMessage& m) {
    if (m.to.empty() && m.cc.empty() && m.bcc.empty()) return "No se ha indicado el destinatario del correo.";
    for (const auto* list : {&m.to, &m.cc, &m.bcc})
        for (const std::string& a : *list)
            if (hasLineBreak(a) || bareAddress(a).find('@') == std::string::npos)
                return "La dirección de correo \"" + trimmed(a) + "\" no es válida.";
    if (hasLineBreak(m.from)) return "La dirección del remitente no es válida.";
    if (hasLineBreak(m.subject)) return "El asunto del correo no puede tener saltos de línea.";
    for (const std::string& f : m.attachments) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(f, ec)) return "No se encuentra el archivo adjunto " + f + ".";
    }
    return {};
}

MailResult sendMail(const MailServer& server, const MailMessage& m) {
    MailResult r;
    if (const std::string p = mailProblem(m); !p.empty()) {
        r.error = p;
        return r;
    }
    if (server.host.empty()) {
        r.error = "No se ha indicado el servidor de correo de la estación.";
        return r;
    }
    if (!server.problem.empty()) {
        r.error = server.problem;
        return r;
    }
    const std::string from = m.from.empty() ? server.from : m.from;
    if (from.empty()) {
        r.error = "No se ha indicado el remitente del correo.";
        return r;
    }
    curlOnce();
    std::unique_ptr<CURL, void (*)(CURL*)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl) {
        r.error = "No se pudo preparar el envío del correo.";
        return r;
    }
    CURL* c = curl.get();
    const bool tls = server.security == MailServer::Security::Tls;
    const std::string url = std::string(tls ? "smtps://" : "smtp://") + server.host + ":" + std::to_string(server.port);
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    if (server.security == MailServer::Security::StartTls) curl_easy_setopt(c, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
    if (!server.user.empty()) {
        curl_easy_setopt(c, CURLOPT_USERNAME, server.user.c_str());
        curl_easy_setopt(c, CURLOPT_PASSWORD, server.password.c_str());
    }
    curl_easy_setopt(c, CURLOPT_TIMEOUT, long(server.timeoutSeconds));
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    const std::string mailFrom = "<" + bareAddress(from) + ">";
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, mailFrom.c_str());

    std::unique_ptr<curl_slist, void (*)(curl_slist*)> rcpt(nullptr, curl_slist_free_all);
    for (const auto* list : {&m.to, &m.cc, &m.bcc})
        for (const std::string& a : *list)
            rcpt.reset(curl_slist_append(rcpt.release(), ("<" + bareAddress(a) + ">").c_str()));
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, rcpt.get());

    // The headers; the blind copies are recipients only.
    std::unique_ptr<curl_slist, void (*)(curl_slist*)> headers(nullptr, curl_slist_free_all);
    auto header = [&](const std::string& h) { headers.reset(curl_slist_append(headers.release(), h.c_str())); };
    header("From: " + from);
    if (!m.to.empty()) header("To: " + joined(m.to));
    if (!m.cc.empty()) header("Cc: " + joined(m.cc));
    header("Subject: =?UTF-8?B?" + base64(m.subject) + "?=");
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());

    std::unique_ptr<curl_mime, void (*)(curl_mime*)> mime(curl_mime_init(c), curl_mime_free);
    // The texts: plain and, when given, HTML as alternatives of one part.
    curl_mime* alt = curl_mime_init(c);
    curl_mimepart* part = curl_mime_addpart(alt);
    curl_mime_data(part, m.body.c_str(), CURL_ZERO_TERMINATED);
    curl_mime_type(part, "text/plain; charset=UTF-8");
    curl_mime_encoder(part, "quoted-printable");
    if (!m.htmlBody.empty()) {
        part = curl_mime_addpart(alt);
        curl_mime_data(part, m.htmlBody.c_str(), CURL_ZERO_TERMINATED);
        curl_mime_type(part, "text/html; charset=UTF-8");
        curl_mime_encoder(part, "quoted-printable");
    }
    part = curl_mime_addpart(mime.get());
    curl_mime_subparts(part, alt);
    curl_mime_type(part, "multipart/alternative");
    std::unique_ptr<curl_slist, void (*)(curl_slist*)> inlineHeader(
        curl_slist_append(nullptr, "Content-Disposition: inline"), curl_slist_free_all);
    curl_mime_headers(part, inlineHeader.release(), 1);
    for (const std::string& f : m.attachments) {
        part = curl_mime_addpart(mime.get());
        curl_mime_filedata(part, f.c_str());
        curl_mime_encoder(part, "base64");
    }
    curl_easy_setopt(c, CURLOPT_MIMEPOST, mime.get());

    char detail[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, detail);
    const CURLcode rc = curl_easy_perform(c);
    if (rc != CURLE_OK) {
        const std::string why = detail[0] ? detail : curl_easy_strerror(rc);
        r.error = rc == CURLE_LOGIN_DENIED ? "El servidor de correo no aceptó el usuario o la clave."
                                           : "No se pudo enviar el correo: " + why;
        rt::logWarning("office", "Correo no enviado a " + joined(m.to) + ": " + why);
        return r;
    }
    rt::logInfo("office", "Correo enviado a " + joined(m.to));
    r.ok = true;
    return r;
}

void Correo::add(std::vector<std::string>& list, const std::string& addresses) {
    // "a@b; c@d" names two.
    std::string one;
    for (char ch : addresses + ";") {
        if (ch == ';' || ch == ',') {
            if (!trimmed(one).empty()) list.push_back(trimmed(one));
            one.clear();
        } else {
            one += ch;
        }
    }
}

MailResult Correo::ENVIAR() {
    MailResult r = sendMail(server_, m_);
    if (!r.ok) ui::ShowError(r.error);
    return r;
}

MailResult Correo::INTERACTENVIO() {
    if (rt::blank(CONFIRMTEXT)) CONFIRMTEXT = "Está seguro que desea enviar el mensaje?";
    if (rt::blank(CANCELLEDTEXT)) CANCELLEDTEXT = "Envío Cancelado";
    if (CONFIRMAR != 1) return {};
    if (ui::Message(CONFIRMTEXT, "Confirmation", rt::Icon::Question, rt::BUTTON_YES | rt::BUTTON_NO) !=
        rt::BUTTON_YES) {
        ui::Message(CANCELLEDTEXT, "Send Cancelled", rt::Icon::Exclamation);
        return {};
    }
    return ENVIAR();
}

}  // namespace clinora::core::office
