/*
 * Builds mail messages, sends them over SMTP, asks an IMAP server how many messages a mailbox
 * holds, and keeps messages as .eml files in folders of the station. Station settings become a
 * server description, a message is checked and turned into headers and MIME parts, and libcurl,
 * loaded at first use, carries it. After a send, the message is filed as sent, or, when the
 * message itself is sound but the send failed, in an outbox with a header from which it can be
 * rebuilt. The next successful send from the form class empties that outbox, oldest first.
 * Problems travel as Spanish texts for the user, where an empty text means there is none.
 */
#include "core/office/mail.hpp"

#include <curl/curl.h>
#include <sodium.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <optional>

#include "core/security/passwords.hpp"
#include "platform/rt/files.hpp"
#include "platform/rt/loaded_library.hpp"
#include "platform/rt/log.hpp"
#include "platform/rt/settings.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/message.hpp"

namespace clinora::core::office {

namespace {

// The run-time name of the library, with its ABI number, so a station needs no development
// package.
constexpr const char* kCurlLibrary = "libcurl.so.4";

constexpr const char* kSection = "Correo";

// The casts matter: isspace is undefined for negative values, which the bytes of an accented UTF-8
// letter are where char is signed.
std::string trimmed(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return std::string(s);
}

// A lone CR or a lone LF counts too. Mail headers are separated by line breaks, so a text holding
// one would start another header.
bool hasLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

// "Nombre <a@b>" or "a@b": the address between the brackets.
std::string bareAddress(const std::string& a) {
    // The first "<" and the last ">" are taken. When either is missing or they are in the wrong
    // order, the whole text, trimmed, passes for the address.
    const auto lt = a.find('<'), gt = a.rfind('>');
    if (lt != std::string::npos && gt != std::string::npos && gt > lt) return trimmed(a.substr(lt + 1, gt - lt - 1));
    return trimmed(a);
}

std::string joined(const std::vector<std::string>& v) {
    std::string s;
    for (const std::string& a : v) s += (s.empty() ? "" : ", ") + a;
    return s;
}

// Standard alphabet with padding, on one line; callers do their own folding.
std::string base64(std::string_view s) {
    std::string out(sodium_base64_encoded_len(s.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    // The buffer length from libsodium counts the closing zero: 3 bytes need 5 places, yet give 4
    // characters. That is why the text is cut afterwards to its real length.
    sodium_bin2base64(out.data(), out.size(), reinterpret_cast<const unsigned char*>(s.data()), s.size(),
                      sodium_base64_VARIANT_ORIGINAL);
    out.resize(std::char_traits<char>::length(out.c_str()));
    return out;
}

bool ascii(std::string_view s) {
    for (unsigned char c : s)
        if (c >= 0x80) return false;
    return true;
}

// Checks that lead bytes are followed by the right number of continuation bytes; overlong forms
// and surrogates are not looked for. This is enough to tell UTF-8 from single-byte text: "é" as C3
// A9 passes, while a lone E9 announces three bytes and fails when a plain letter follows.
bool validUtf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char c = s[i];
        // The top bits of the lead byte give the length: 110 two bytes, 1110 three, 11110 four.
        // Zero marks a byte that cannot begin a character, such as a stray continuation byte.
        const std::size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + n > s.size()) return false;
        for (std::size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) >> 6) != 2) return false;
        i += n;
    }
    return true;
}

// A text in encoded words of at most 75 characters each, never splitting a
// character, folded onto lines of their own: readers refuse longer words.
std::string encodedWords(std::string_view text) {
    constexpr std::size_t kChunk = 45;  // 60 characters of base64, 72 with the markers
    std::string out;
    for (std::size_t at = 0; at < text.size();) {
        // The cut backs up while the next word would begin with a continuation byte. With a
        // two-byte letter at bytes 44 and 45, the end moves from 45 to 44 and the letter opens the
        // next word whole.
        std::size_t end = std::min(text.size(), at + kChunk);
        while (end < text.size() && (static_cast<unsigned char>(text[end]) >> 6) == 2) --end;
        // A line break followed by a space continues the same header, and readers drop the blank
        // between two neighbouring encoded words, so the text joins up again unchanged.
        if (!out.empty()) out += "\r\n ";
        out += "=?UTF-8?B?" + base64(text.substr(at, end - at)) + "?=";
        at = end;
    }
    return out;
}

// The display name of an address as a header carries it: encoded when it is
// not ASCII, quoted when it holds a sign that would end it.
std::string displayName(std::string_view name) {
    // This test comes first because encoded words are not decoded inside quotes; an accented name
    // is therefore encoded and not quoted, even when it holds a comma.
    if (!ascii(name)) return encodedWords(name);
    if (name.find_first_of("()<>[]:;@\\,.\"") == std::string_view::npos) return std::string(name);
    std::string q = "\"";
    for (char c : name) {
        // Inside quotes, a quote or backslash needs a backslash before it: Caja "A" becomes "Caja
        // \"A\"".
        if (c == '"' || c == '\\') q += '\\';
        q += c;
    }
    return q + "\"";
}

// "Nombre <a@b>" with its name as a header may carry it.
std::string headerAddress(const std::string& a) {
    const auto lt = a.find('<');
    // Without both brackets there is no display name to treat, and the text goes out as it came,
    // trimmed.
    if (lt == std::string::npos || a.rfind('>') == std::string::npos) return trimmed(a);
    std::string name = trimmed(a.substr(0, lt));
    // Quotes the caller already wrote are taken off so displayName can decide afresh; otherwise
    // they would be escaped and shown as part of the name.
    if (name.size() >= 2 && name.front() == '"' && name.back() == '"') name = name.substr(1, name.size() - 2);
    const std::string address = "<" + bareAddress(a) + ">";
    return name.empty() ? address : displayName(name) + " " + address;
}

std::string headerAddresses(const std::vector<std::string>& v) {
    // A line of at most 78 characters where the addresses allow it.
    std::string s;
    std::size_t line = 4;  // "To: "
    for (const std::string& a : v) {
        const std::string one = headerAddress(a);
        if (!s.empty()) {
            // The 2 stands for the comma and space. At column 60, an address of 20 characters
            // would reach 82, so it goes to a new line, whose count starts at 1 for the leading
            // space.
            const bool fold = line + 2 + one.size() > 78;
            s += fold ? ",\r\n " : ", ";
            line = fold ? 1 : line + 2;
        }
        s += one;
        // A long accented name may arrive already folded by encodedWords; the count then goes on
        // from the last break inside it and not from the whole length.
        const auto lastBreak = one.rfind('\n');
        line = lastBreak == std::string::npos ? line + one.size() : one.size() - lastBreak;
    }
    return s;
}

// The message's date as mail writes it, in English whatever the locale.
std::string mailDate(std::time_t now) {
    // Fixed tables, because strftime would write the names in the language of the process's
    // locale.
    static const char* const days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::tm local{};
    localtime_r(&now, &local);
    // Minutes east of Greenwich, negative to the west. The sign is printed apart and the digits
    // come from the absolute value: -12600 seconds give -210 minutes, written -0330.
    const long offset = local.tm_gmtoff / 60;
    char text[64];
    std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d %c%02ld%02ld", days[local.tm_wday], local.tm_mday,
                  months[local.tm_mon], local.tm_year + 1900, local.tm_hour, local.tm_min, local.tm_sec,
                  offset < 0 ? '-' : '+', std::labs(offset) / 60, std::labs(offset) % 60);
    return text;
}

// Sixteen random bytes, as 32 hexadecimal digits, make the part before the "@" unique without a
// counter or any stored state.
std::string messageId(const std::string& from) {
    unsigned char random[16];
    randombytes_buf(random, sizeof random);
    char hex[sizeof random * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, random, sizeof random);
    const std::string address = bareAddress(from);
    const auto at = address.rfind('@');
    // The domain of the sender's address is used; an address with no "@", or with nothing after
    // it, falls back to a name under .invalid, a domain reserved never to exist.
    const std::string domain =
        at == std::string::npos || at + 1 == address.size() ? "clinora.invalid" : address.substr(at + 1);
    return "<" + std::string(hex) + "@" + domain + ">";
}

// Mail's line breaks are CRLF: a bare one would travel encoded as a character.
std::string crlf(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A CR takes a following LF with it, so a pair that is already right stays one break and
        // is not doubled. Text that went through here once comes out the same a second time.
        if (text[i] == '\r') {
            out += "\r\n";
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else if (text[i] == '\n') {
            out += "\r\n";
        } else {
            out += text[i];
        }
    }
    return out;
}

// A text file's type with the character set its bytes are in; empty for other files.
std::string textType(const std::filesystem::path& file) {
    static const std::pair<const char*, const char*> types[] = {
        {".txt", "text/plain"}, {".csv", "text/csv"},      {".htm", "text/html"},  {".html", "text/html"},
        {".xml", "text/xml"},   {".ics", "text/calendar"}, {".vcf", "text/vcard"}, {".log", "text/plain"}};
    // Lower-cased, so "LISTA.TXT" is recognised as well.
    const std::string ext = rt::lower(file.extension().string());
    for (const auto& [e, type] : types)
        if (ext == e) {
            std::ifstream in(file, std::ios::binary);
            // The whole file is read, since a single accented letter near its end may settle the
            // character set. Pure ASCII counts as UTF-8, which is equally correct for it.
            const std::string bytes((std::istreambuf_iterator<char>(in)), {});
            return std::string(type) + "; charset=" + (validUtf8(bytes) ? "UTF-8" : "windows-1252");
        }
    return {};
}

// RFC 2231's form of a file name that is not ASCII.
std::string extendedValue(std::string_view text) {
    static const char* const hex = "0123456789ABCDEF";
    std::string out = "UTF-8''";
    for (unsigned char c : text) {
        // Letters, digits and these signs may stand as they are; other bytes become a percent sign
        // and two hexadecimal digits. "año.pdf" gives UTF-8''a%C3%B1o.pdf.
        if (std::isalnum(c) || std::strchr("!#$&+-.^_`|~", c)) {
            out += char(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// The message's headers, the blind copies only where the message is kept.
std::vector<std::string> headerLines(const MailMessage& m, const std::string& from, bool withBcc) {
    std::vector<std::string> h;
    h.push_back("Date: " + mailDate(std::time(nullptr)));
    h.push_back("Message-ID: " + messageId(from));
    h.push_back("From: " + headerAddress(from));
    if (!m.to.empty()) h.push_back("To: " + headerAddresses(m.to));
    if (!m.cc.empty()) h.push_back("Cc: " + headerAddresses(m.cc));
    if (withBcc && !m.bcc.empty()) h.push_back("Bcc: " + headerAddresses(m.bcc));
    h.push_back("Subject: " + (ascii(m.subject) ? m.subject : encodedWords(m.subject)));
    return h;
}

// Works one character at a time, so the "&" of an entity just written is not escaped again. Line
// feeds become <br>, since HTML would otherwise run the lines together.
std::string escapedHtml(std::string_view text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\n': out += "<br>\n"; break;
        default: out += c;
        }
    }
    return out;
}

// The HTML text the message goes out with: the caller's, in the look the
// message was given; the plain text as HTML when only the look asks for one.
std::string htmlText(const MailMessage& m) {
    static const char* const align[] = {"left", "center", "right", "justify"};
    const TextLook& l = m.look;
    // With no look to apply, the caller's HTML goes untouched; it may be empty, and then addTexts
    // sends the plain text alone.
    if (l.plain()) return m.htmlBody;
    std::string style;
    // A family's name, and nothing that would end the style or the tag.
    std::string font;
    // The name ends up between single quotes inside a double-quoted attribute, so quotes,
    // semicolons and angle brackets are dropped. Bytes from 0x80 up are kept for accented names.
    for (unsigned char c : l.font)
        if (std::isalnum(c) || c >= 0x80 || c == ' ' || c == '-' || c == '_') font += char(c);
    if (!font.empty()) style += "font-family:'" + font + "';";
    if (l.size > 0) style += "font-size:" + std::to_string(l.size) + "pt;";
    if (l.bold) style += "font-weight:bold;";
    if (l.italic) style += "font-style:italic;";
    if (l.colour >= 0) {
        char rgb[8];
        // The lowest byte is red and the third is blue, the reverse of the HTML order: 255 gives
        // #FF0000, and 0xFF8000 gives #0080FF. A negative colour means none was chosen, as 0 is
        // black.
        std::snprintf(rgb, sizeof rgb, "#%02X%02X%02X", l.colour & 0xFF, (l.colour >> 8) & 0xFF,
                      (l.colour >> 16) & 0xFF);
        style += std::string("color:") + rgb + ";";
    }
    // Zero leaves the reader's default; 1 centres, 2 sets to the right, and 3 or more justifies,
    // the limit keeping the index inside the table.
    if (l.alignment != 0) style += std::string("text-align:") + align[std::min<int>(l.alignment, 3)] + ";";
    return "<div style=\"" + style + "\">" + (m.htmlBody.empty() ? escapedHtml(m.body) : m.htmlBody) + "</div>";
}

// libcurl, loaded the first time a mail is sent or read: a station that
// never mails does not load it (and the TLS and Kerberos libraries it
// brings) at every start. Never closed.
// clang-format off
#define CLINORA_CURL_CALLS(X) \
    X(curl_global_init) X(curl_easy_init) X(curl_easy_cleanup) X(curl_easy_setopt) \
    X(curl_easy_perform) X(curl_easy_strerror) X(curl_slist_append) X(curl_slist_free_all) \
    X(curl_mime_init) X(curl_mime_free) X(curl_mime_addpart) X(curl_mime_data) X(curl_mime_type) \
    X(curl_mime_encoder) X(curl_mime_subparts) X(curl_mime_headers) X(curl_mime_filedata) \
    X(curl_mime_filename)
// clang-format on

struct CurlCalls {
    // The list of names is expanded once here to declare the members and once in curlCalls to fill
    // them, so a further libcurl function has to be added to the list before it can be called
    // through this struct.
    CLINORA_CURL_CALLS(CLINORA_LIBRARY_CALL)
    std::string failed;  // why it could not be loaded, in the user's words
};

const CurlCalls& curlCalls() {
    // A local static is built once, even if several threads arrive together. A failed load is
    // remembered as well, so later calls report the same reason until the program is restarted.
    static const CurlCalls calls = [] {
        CurlCalls k = rt::loadCalls<CurlCalls>(
            kCurlLibrary, [](rt::LoadedLibrary& lib, CurlCalls& calls) { CLINORA_CURL_CALLS(CLINORA_LIBRARY_TAKE) },
            std::string("No se pudo cargar la biblioteca de correo (") + kCurlLibrary + "): ",
            std::string("La biblioteca de correo ") + kCurlLibrary + " no tiene todo lo que el programa usa.", ".");
        // libcurl's global set-up has to come before its other calls; doing it here puts it ahead
        // of every transfer.
        if (k.failed.empty()) k.curl_global_init(CURL_GLOBAL_DEFAULT);
        return k;
    }();
    return calls;
}

// A new transfer on the loaded library, or why there is none: `cannot` when
// the library could not make one.
using Transfer = std::unique_ptr<CURL, void (*)(CURL*)>;
Transfer newTransfer(const CurlCalls& cu, const char* cannot, std::string& error) {
    // The function pointers may not be used when loading failed, so this test comes before the
    // first call. An empty Transfer may hold a null deleter because unique_ptr does not call it
    // for a null pointer.
    if (!cu.failed.empty()) {
        error = cu.failed;
        return Transfer(nullptr, nullptr);
    }
    Transfer t(cu.curl_easy_init(), cu.curl_easy_cleanup);
    if (!t) error = cannot;
    return t;
}

}  // namespace

// Reads the station's mail section into a MailServer. An undecodable password does not fail here;
// it is left in `problem`, which sendMail and mailboxCount check before they connect.
MailServer mailServerFromSettings(rt::Settings& s) {
    MailServer m;
    m.host = trimmed(s.fetch(kSection, "Servidor"));
    m.port = int(s.fetchNumber(kSection, "Puerto", 587));
    const std::string security = rt::upper(trimmed(s.fetch(kSection, "Seguridad", "STARTTLS")));
    // An unknown word falls to STARTTLS, so a misspelling does not turn encryption off; plain
    // connections need NINGUNA written out, in either case of letters.
    m.security = security == "NINGUNA" ? MailServer::Security::None
                 : security == "TLS"   ? MailServer::Security::Tls
                                       : MailServer::Security::StartTls;
    m.user = trimmed(s.fetch(kSection, "Usuario"));
    m.from = trimmed(s.fetch(kSection, "Remitente"));
    m.inHost = trimmed(s.fetch(kSection, "ServidorEntrada"));
    const std::string inSecurity = rt::upper(trimmed(s.fetch(kSection, "SeguridadEntrada", "TLS")));
    m.inSecurity = inSecurity == "NINGUNA"    ? MailServer::Security::None
                   : inSecurity == "STARTTLS" ? MailServer::Security::StartTls
                                              : MailServer::Security::Tls;
    // The default port follows the security just read: 993 when TLS starts with the connection,
    // 143 for STARTTLS or none. The order of these two reads therefore matters.
    m.inPort = int(s.fetchNumber(kSection, "PuertoEntrada", m.inSecurity == MailServer::Security::Tls ? 993 : 143));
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
        // The setting is replaced by its encrypted form, while `m` keeps the readable one for this
        // run. The next read takes the branch above.
        s.update(kSection, "Clave", security::encryptSecret(stored, security::kWholeSecret));
    }
    return m;
}

// Looks at the message alone, not the server, and returns the first problem found. ENVIAR and
// sendOutbox rely on that split: a message that passes here is worth trying again later.
std::string mailProblem(const MailMessage& m) {
    if (m.to.empty() && m.cc.empty() && m.bcc.empty()) return "No se ha indicado el destinatario del correo.";
    for (const auto* list : {&m.to, &m.cc, &m.bcc})
        for (const std::string& a : *list)
            if (hasLineBreak(a) || bareAddress(a).find('@') == std::string::npos)
                return "La dirección de correo \"" + trimmed(a) + "\" no es válida.";
    // An empty sender passes, because the station's may take its place; sendingProblem checks the
    // one finally chosen.
    if (hasLineBreak(m.from)) return "La dirección del remitente no es válida.";
    if (hasLineBreak(m.subject)) return "El asunto del correo no puede tener saltos de línea.";
    for (const std::string& f : m.attachments) {
        std::error_code ec;
        // The form with an error code does not throw, so a path that cannot be examined is
        // reported as an attachment not found.
        if (!std::filesystem::is_regular_file(f, ec)) return "No se encuentra el archivo adjunto " + f + ".";
    }
    return {};
}

namespace {

using SList = std::unique_ptr<curl_slist, void (*)(curl_slist*)>;

// Why the message cannot go through this server, or nothing.
std::string sendingProblem(const MailServer& server, const MailMessage& m, const std::string& from) {
    // The message's own problems come first, so the user hears of a wrong address even on a
    // station whose server is not yet set up.
    if (std::string p = mailProblem(m); !p.empty()) return p;
    if (server.host.empty()) return "No se ha indicado el servidor de correo de la estación.";
    if (!server.problem.empty()) return server.problem;
    if (from.empty()) return "No se ha indicado el remitente del correo.";
    return {};
}

// The local strings may end with this function because libcurl copies string options. That does
// not hold for the lists set in sendMail.
void setServer(const CurlCalls& cu, CURL* c, const MailServer& server, const std::string& from) {
    const bool tls = server.security == MailServer::Security::Tls;
    // smtps encrypts from the first byte; smtp starts in clear, and STARTTLS then upgrades the
    // connection.
    const std::string url = std::string(tls ? "smtps://" : "smtp://") + server.host + ":" + std::to_string(server.port);
    cu.curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    if (server.security == MailServer::Security::StartTls)
        cu.curl_easy_setopt(c, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
    // Without a user no login is attempted, for servers that accept mail from the station without
    // one.
    if (!server.user.empty()) {
        cu.curl_easy_setopt(c, CURLOPT_USERNAME, server.user.c_str());
        cu.curl_easy_setopt(c, CURLOPT_PASSWORD, server.password.c_str());
    }
    // Limits the whole operation, connection and upload together, so large attachments on a slow
    // line count against it.
    cu.curl_easy_setopt(c, CURLOPT_TIMEOUT, long(server.timeoutSeconds));
    // Keeps libcurl from using signals for its timeouts, which is unsuitable in a program with
    // several threads.
    cu.curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    const std::string mailFrom = "<" + bareAddress(from) + ">";
    cu.curl_easy_setopt(c, CURLOPT_MAIL_FROM, mailFrom.c_str());
}

// Recipients of all three kinds go into one list, for the server makes no difference between them;
// the headers do.
SList recipients(const CurlCalls& cu, const MailMessage& m) {
    SList rcpt(nullptr, cu.curl_slist_free_all);
    for (const auto* list : {&m.to, &m.cc, &m.bcc})
        for (const std::string& a : *list)
            rcpt.reset(cu.curl_slist_append(rcpt.release(), ("<" + bareAddress(a) + ">").c_str()));
    return rcpt;
}

// The headers; the blind copies are recipients only.
SList headerList(const CurlCalls& cu, const MailMessage& m, const std::string& from) {
    SList headers(nullptr, cu.curl_slist_free_all);
    for (const std::string& h : headerLines(m, from, false))
        headers.reset(cu.curl_slist_append(headers.release(), h.c_str()));
    return headers;
}

// The texts: plain and, when given, HTML as alternatives of one part.
void addTexts(const CurlCalls& cu, CURL* c, curl_mime* mime, const MailMessage& m) {
    curl_mime* alt = cu.curl_mime_init(c);
    curl_mimepart* part = cu.curl_mime_addpart(alt);
    const std::string body = crlf(m.body), html = crlf(htmlText(m));
    // The data is copied up to the first zero byte, so these strings need not outlive the
    // function.
    cu.curl_mime_data(part, body.c_str(), CURL_ZERO_TERMINATED);
    cu.curl_mime_type(part, "text/plain; charset=UTF-8");
    cu.curl_mime_encoder(part, "quoted-printable");
    if (!html.empty()) {
        part = cu.curl_mime_addpart(alt);
        cu.curl_mime_data(part, html.c_str(), CURL_ZERO_TERMINATED);
        cu.curl_mime_type(part, "text/html; charset=UTF-8");
        cu.curl_mime_encoder(part, "quoted-printable");
    }
    part = cu.curl_mime_addpart(mime);
    // From here `alt` belongs to the part and is freed with the outer `mime`; freeing it
    // separately would free it twice.
    cu.curl_mime_subparts(part, alt);
    cu.curl_mime_type(part, "multipart/alternative");
    SList inlineHeader(cu.curl_slist_append(nullptr, "Content-Disposition: inline"), cu.curl_slist_free_all);
    // The 1 hands the header list to the part, hence the release.
    cu.curl_mime_headers(part, inlineHeader.release(), 1);
}

void addAttachments(const CurlCalls& cu, curl_mime* mime, const MailMessage& m) {
    for (const std::string& f : m.attachments) {
        curl_mimepart* part = cu.curl_mime_addpart(mime);
        // The file's contents are read during the transfer, so it must still be there then. This
        // call also sets the part's file name from the path.
        cu.curl_mime_filedata(part, f.c_str());
        cu.curl_mime_encoder(part, "base64");
        if (const std::string type = textType(f); !type.empty()) cu.curl_mime_type(part, type.c_str());
        const std::string name = std::filesystem::path(f).filename().string();
        if (!ascii(name)) {
            // Clears the name that curl_mime_filedata set, so it does not compete with the encoded
            // one in the header below; it has to come after that call.
            cu.curl_mime_filename(part, nullptr);
            cu.curl_mime_headers(
                part,
                cu.curl_slist_append(nullptr,
                                     ("Content-Disposition: attachment; filename*=" + extendedValue(name)).c_str()),
                1);
        }
    }
}

}  // namespace

MailResult sendMail(const MailServer& server, const MailMessage& m) {
    MailResult r;
    // The message's own sender wins over the station's, and the same choice is used for the
    // envelope, the From header and the Message-ID.
    const std::string from = m.from.empty() ? server.from : m.from;
    if (std::string p = sendingProblem(server, m, from); !p.empty()) {
        r.error = std::move(p);
        return r;
    }
    const CurlCalls& cu = curlCalls();
    Transfer curl = newTransfer(cu, "No se pudo preparar el envío del correo.", r.error);
    if (!curl) return r;
    CURL* c = curl.get();
    // The lists, the MIME tree and the transfer stay alive until the function returns, because
    // libcurl keeps pointers to the first two kinds rather than copies.
    setServer(cu, c, server, from);
    SList rcpt = recipients(cu, m);
    cu.curl_easy_setopt(c, CURLOPT_MAIL_RCPT, rcpt.get());
    SList headers = headerList(cu, m, from);
    cu.curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());

    std::unique_ptr<curl_mime, void (*)(curl_mime*)> mime(cu.curl_mime_init(c), cu.curl_mime_free);
    addTexts(cu, c, mime.get(), m);
    addAttachments(cu, mime.get(), m);
    cu.curl_easy_setopt(c, CURLOPT_MIMEPOST, mime.get());

    char detail[CURL_ERROR_SIZE] = {};
    cu.curl_easy_setopt(c, CURLOPT_ERRORBUFFER, detail);
    const CURLcode rc = cu.curl_easy_perform(c);
    if (rc != CURLE_OK) {
        // The buffer has the precise reason when libcurl wrote one; otherwise the general text for
        // the code is used.
        const std::string why = detail[0] ? detail : cu.curl_easy_strerror(rc);
        r.error = rc == CURLE_LOGIN_DENIED               ? "El servidor de correo no aceptó el usuario o la clave."
                  : rc == CURLE_PEER_FAILED_VERIFICATION ? "El certificado del servidor de correo " + server.host +
                                                               " no es de confianza: no se le envió el mensaje."
                                                         : "No se pudo enviar el correo: " + why;
        rt::logWarning("office", "Correo no enviado a " + joined(m.to) + ": " + why);
        return r;
    }
    rt::logInfo("office", "Correo enviado a " + joined(m.to));
    r.ok = true;
    return r;
}

namespace {

constexpr const char* kAgainHeader = "X-Clinora-Envio:";

// The message as the outbox needs it to send it again, in a header of its own.
std::string againHeader(const MailMessage& m) {
    const nlohmann::json j = {{"de", m.from},
                              {"a", m.to},
                              {"cc", m.cc},
                              {"cco", m.bcc},
                              {"asunto", m.subject},
                              {"cuerpo", m.body},
                              {"html", m.htmlBody},
                              {"adjuntos", m.attachments},
                              {"letra", m.look.font},
                              {"medida", m.look.size},
                              {"negrita", m.look.bold},
                              {"italica", m.look.italic},
                              {"color", m.look.colour},
                              {"alinear", m.look.alignment}};
    const std::string b64 = base64(j.dump());
    std::string h = kAgainHeader;
    // Folded at 76 characters, each line opening with a space so that it continues the header: 100
    // characters give lines of 76 and 24.
    for (std::size_t at = 0; at < b64.size(); at += 76) h += "\r\n " + b64.substr(at, 76);
    return h + "\r\n";
}

// The message a kept file carries to be sent again; nothing when it has none.
std::optional<MailMessage> againMessage(const std::string& text) {
    const auto at = text.find(std::string("\r\n") + kAgainHeader);
    if (at == std::string::npos) return {};
    std::string b64;
    // Starts just after the header's name, where the first line is empty, and gathers lines while
    // they begin with a space or tab. Trimming removes the folding.
    for (std::size_t i = at + 2 + std::strlen(kAgainHeader); i < text.size();) {
        const auto eol = text.find("\r\n", i);
        if (eol == std::string::npos) break;
        b64 += trimmed(text.substr(i, eol - i));
        i = eol + 2;
        if (i >= text.size() || (text[i] != ' ' && text[i] != '\t')) break;
    }
    // Decoded data is shorter than its base64, so this size is enough; `len` gives the real one.
    // With no end pointer passed, a text that is not base64 throughout is refused.
    std::string raw(b64.size(), '\0');
    std::size_t len = 0;
    if (sodium_base642bin(reinterpret_cast<unsigned char*>(raw.data()), raw.size(), b64.c_str(), b64.size(), nullptr,
                          &len, nullptr, sodium_base64_VARIANT_ORIGINAL) != 0)
        return {};
    raw.resize(len);
    // Parsing without exceptions yields a discarded value on bad text, which is not an object and
    // so leaves by the next line.
    const nlohmann::json j = nlohmann::json::parse(raw, nullptr, false);
    if (!j.is_object()) return {};
    // A missing key takes its default, but a key holding another type throws, for example a number
    // where the list of addresses belongs.
    try {
        MailMessage m;
        m.from = j.value("de", "");
        m.to = j.value("a", std::vector<std::string>{});
        m.cc = j.value("cc", std::vector<std::string>{});
        m.bcc = j.value("cco", std::vector<std::string>{});
        m.subject = j.value("asunto", "");
        m.body = j.value("cuerpo", "");
        m.htmlBody = j.value("html", "");
        m.attachments = j.value("adjuntos", std::vector<std::string>{});
        m.look.font = j.value("letra", "");
        m.look.size = j.value("medida", 0);
        m.look.bold = j.value("negrita", false);
        m.look.italic = j.value("italica", false);
        // The default is -1, no colour, since 0 would turn the text black.
        m.look.colour = j.value("color", -1);
        m.look.alignment = j.value("alinear", std::uint8_t(0));
        return m;
    } catch (const nlohmann::json::exception&) {
        return {};  // another program's file of the same name
    }
}

std::string fileText(const MailMessage& m, const std::string& from, bool again) {
    std::string text;
    for (const std::string& h : headerLines(m, from, true)) text += h + "\r\n";
    if (again) text += againHeader(m);
    for (const std::string& f : m.attachments) text += "X-Clinora-Adjunto: " + f + "\r\n";
    const std::string html = htmlText(m);
    // A kept file has one readable part: the plain text when there is one, else the HTML. A
    // message of neither gives an empty plain body.
    const bool asHtml = m.body.empty() && !html.empty();
    text += "MIME-Version: 1.0\r\n";
    text += std::string("Content-Type: text/") + (asHtml ? "html" : "plain") + "; charset=UTF-8\r\n";
    text += "Content-Transfer-Encoding: 8bit\r\n\r\n";
    return text + crlf(asHtml ? html : m.body) + "\r\n";
}

}  // namespace

std::string messageText(const MailMessage& m, const std::string& from) { return fileText(m, from, false); }

namespace {

// libcurl may deliver the answer in several pieces, so they are appended. Returning a number other
// than the bytes received would make it abort the transfer.
size_t collect(char* data, size_t size, size_t n, void* out) {
    static_cast<std::string*>(out)->append(data, size * n);
    return size * n;
}

}  // namespace

MailCount mailboxCount(const MailServer& server, const std::string& mailbox) {
    MailCount r;
    if (server.inHost.empty()) {
        r.error = "No se ha indicado el servidor de correo entrante de la estación (ServidorEntrada, sección Correo).";
        return r;
    }
    if (!server.problem.empty()) {
        r.error = server.problem;
        return r;
    }
    // The name is placed between quotes in an IMAP command, where a quote or backslash would alter
    // the text and a line break would end the command.
    if (mailbox.find_first_of("\"\\\r\n") != std::string::npos) {
        r.error = "El nombre del buzón «" + mailbox + "» no es válido.";
        return r;
    }
    const CurlCalls& cu = curlCalls();
    Transfer curl = newTransfer(cu, "No se pudo preparar la consulta del correo entrante.", r.error);
    if (!curl) return r;
    CURL* c = curl.get();
    const bool tls = server.inSecurity == MailServer::Security::Tls;
    const std::string url =
        std::string(tls ? "imaps://" : "imap://") + server.inHost + ":" + std::to_string(server.inPort) + "/";
    cu.curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    if (server.inSecurity == MailServer::Security::StartTls)
        cu.curl_easy_setopt(c, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
    cu.curl_easy_setopt(c, CURLOPT_USERNAME, server.user.c_str());
    cu.curl_easy_setopt(c, CURLOPT_PASSWORD, server.password.c_str());
    cu.curl_easy_setopt(c, CURLOPT_TIMEOUT, long(server.timeoutSeconds));
    cu.curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    const std::string request = "STATUS \"" + mailbox + "\" (MESSAGES)";
    cu.curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, request.c_str());
    std::string answer;
    cu.curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, collect);
    cu.curl_easy_setopt(c, CURLOPT_WRITEDATA, &answer);
    char detail[CURL_ERROR_SIZE] = {};
    cu.curl_easy_setopt(c, CURLOPT_ERRORBUFFER, detail);
    const CURLcode rc = cu.curl_easy_perform(c);
    if (rc != CURLE_OK) {
        const std::string why = detail[0] ? detail : cu.curl_easy_strerror(rc);
        r.error = rc == CURLE_LOGIN_DENIED ? "El servidor de correo entrante no aceptó el usuario o la clave."
                  : rc == CURLE_PEER_FAILED_VERIFICATION
                      ? "El certificado del servidor de correo entrante " + server.inHost +
                            " no es de confianza: no se le envió la clave."
                      : "No se pudo consultar el correo entrante: " + why;
        rt::logWarning("office", "Buzón " + mailbox + " no consultado: " + why);
        return r;
    }
    // "* STATUS INBOX (MESSAGES 12)"
    const auto at = rt::upper(answer).find("(MESSAGES ");
    char* end = nullptr;
    // The 10 is the length of "(MESSAGES ", so reading starts at the number: "(MESSAGES 12)" gives
    // 12 and stops at the bracket. When the text is not found, -1 leads to the error below.
    const long n = at == std::string::npos ? -1 : std::strtol(answer.c_str() + at + 10, &end, 10);
    if (n < 0 || !end || *end != ')') {
        r.error = "El servidor de correo entrante no dijo cuántos mensajes tiene el buzón " + mailbox + ".";
        return r;
    }
    r.ok = true;
    r.count = std::int32_t(n);
    return r;
}

std::string mailFolder(const std::string& organiser, MailFolder which) {
    return (std::filesystem::path(organiser) / (which == MailFolder::Outbox ? "Salida" : "Enviados")).string();
}

// A folder not yet created counts as 0, since the iterator reports it through the error code
// instead of throwing.
std::int32_t countMessages(const std::string& folder) {
    std::error_code ec;
    std::int32_t n = 0;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec) && it->path().extension() == ".eml") ++n;
    return n;
}

// Returns the path of the new file, or an empty text with the reason in `error`. `toSendAgain`
// adds the header that sendOutbox needs; without it the file is just a copy to read.
std::string keepMessage(const std::string& folder, const MailMessage& m, const std::string& from, std::string& error,
                        bool toSendAgain) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::exists(folder, ec)) {
        fs::create_directories(folder, ec);
        if (ec) {
            error = "No se pudo crear la carpeta " + folder + ": " + ec.message();
            return {};
        }
        // Applied to a folder made here; one that already existed keeps its permissions.
        fs::permissions(folder, fs::perms::owner_all, ec);  // the patients' mail is private
    }
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    unsigned char random[4];
    // Four random bytes, eight hexadecimal digits, keep two messages of the same second from
    // sharing a name.
    randombytes_buf(random, sizeof random);
    char hex[sizeof random * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, random, sizeof random);
    const std::string file = (fs::path(folder) / (std::string(stamp) + "-" + hex + ".eml")).string();
    std::string why;
    if (!rt::writeFileAtomically(file, fileText(m, from, toSendAgain), why)) {
        error = "No se pudo grabar " + file + ": " + why;
        return {};
    }
    return file;
}

// Returns how many went out. Headers are built anew for each one, so the date a recipient sees is
// that of this sending, not of the first attempt.
int sendOutbox(const MailServer& server, const std::string& organiser) {
    namespace fs = std::filesystem;
    // The paths are gathered before sending because the loop below removes files, and changing a
    // folder while iterating over it gives unspecified results.
    std::vector<fs::path> waiting;
    std::error_code ec;
    for (fs::directory_iterator it(mailFolder(organiser, MailFolder::Outbox), ec), end; !ec && it != end;
         it.increment(ec))
        if (it->path().extension() == ".eml") waiting.push_back(it->path());
    std::sort(waiting.begin(), waiting.end());  // the oldest first: the names begin with the time
    int sent = 0;
    for (const fs::path& file : waiting) {
        std::ifstream in(file, std::ios::binary);
        const std::optional<MailMessage> m = againMessage(std::string((std::istreambuf_iterator<char>(in)), {}));
        // Skips a file without the resend header and a message that now has a problem of its own,
        // such as an attachment that has gone, so that one does not hold up the rest.
        if (!m || !mailProblem(*m).empty()) continue;  // stays for the user to see
        const MailResult r = sendMail(server, *m);
        if (!r.ok) break;  // the server does not take them now: they wait for the next time
        std::string why;
        if (keepMessage(mailFolder(organiser, MailFolder::Sent), *m, m->from.empty() ? server.from : m->from, why)
                .empty())
            rt::logWarning("office", "Correo de la bandeja de salida enviado sin copia en Enviados: " + why);
        // Removed once the server has accepted the message, even if its copy could not be kept;
        // leaving it would send the message again next time.
        fs::remove(file, ec);
        ++sent;
    }
    return sent;
}

void Correo::set(std::vector<std::string>& list, const std::string& addresses) {
    // "a@b; c@d" names two.
    list.clear();
    std::string one;
    // The added ";" closes the last address, so it needs no code after the loop. Empty pieces, as
    // in "a@b;;c@d", are dropped.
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
    // Cleared first, so that after a failure to keep the message it does not still name the file
    // of an earlier one.
    kept_.clear();
    MailResult r = sendMail(server_, m_);
    // A message with a problem of its own is not put in the outbox, where it would be skipped each
    // time. Nothing is kept when no organiser folder is set.
    if (!organiser_.empty() && (r.ok || mailProblem(m_).empty())) {
        // A message the server did not take waits in the outbox, so the text is not lost.
        std::string why;
        kept_ =
            keepMessage(mailFolder(organiser_, r.ok ? MailFolder::Sent : MailFolder::Outbox), m_, sender(), why, !r.ok);
        if (r.ok && kept_.empty()) rt::logWarning("office", "Correo enviado sin copia en Enviados: " + why);
        if (!r.ok)
            r.error += kept_.empty() ? " Tampoco se pudo guardar en la bandeja de salida: " + why
                                     : " El mensaje quedó en la bandeja de salida de la estación (" + kept_ + ").";
    }
    // The server takes messages again: those waiting go out too.
    if (r.ok && !organiser_.empty()) sendOutbox(server_, organiser_);
    // The user sees the error here, after the outbox text has been added to it; sendMail itself
    // only returns and logs it.
    if (!r.ok) ui::ShowError(r.error);
    return r;
}

MailResult Correo::INTERACTENVIO() {
    if (rt::blank(CONFIRMTEXT)) CONFIRMTEXT = kConfirmText;
    if (rt::blank(CANCELLEDTEXT)) CANCELLEDTEXT = kCancelledText;
    // Unless CONFIRMAR is exactly 1, nothing is asked, sent or shown, and the caller gets a
    // default result.
    if (CONFIRMAR != 1) return {};
    if (ui::Message(CONFIRMTEXT, "Confirmation", rt::Icon::Question, rt::BUTTON_YES | rt::BUTTON_NO) !=
        rt::BUTTON_YES) {
        ui::Message(CANCELLEDTEXT, "Send Cancelled", rt::Icon::Exclamation);
        return {};
    }
    return ENVIAR();
}

}  // namespace clinora::core::office
