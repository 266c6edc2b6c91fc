// Mail through a small SMTP server of the test's own on the loopback address.
#include <sodium.h>
#include "platform/testmain/strict.hpp"

#include <cstdio>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

#include "core/office/mail.hpp"
#include "core/security/passwords.hpp"
#include "core/tests/fixture.hpp"
#include "core/tests/smtp_server.hpp"
#include "platform/rt/settings.hpp"

namespace clinora::core::testing {
namespace {

namespace office = core::office;

// Fixture for sending mail. Tests that expect delivery start an SmtpServer and pass its port to
// server(), then look at what that server recorded: the recipients, the credentials and the raw
// message. Tests that expect a refusal pass port 1 and compare the error text, so a connection
// error in its place would fail them.
class Mail : public Station {
protected:
    // Settings for a plain connection with a login. The tests look for this user and password
    // again in the recorded credentials and in error texts, so a change here must be made there
    // too. The accent in the sender's display name makes the From header need encoding.
    office::MailServer server(int port) const {
        office::MailServer s;
        s.host = "127.0.0.1";
        s.port = port;
        s.security = office::MailServer::Security::None;
        s.user = "recepcion";
        s.password = "s3creta";
        s.from = "Clínica <clinica@example.org>";
        s.timeoutSeconds = 10;
        return s;
    }
};

// Follows one message through the wrapper: the recipients given to the SMTP server are checked
// apart from the headers, because a blind copy must be in the first and missing from the second.
TEST_F(Mail, AMessageWithItsCopiesAndAttachmentReachesTheServer) {
    const std::string file = program + "/informe.txt";
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before ENVIAR reads it.
    std::ofstream(file) << "Resultado del examen";
    SmtpServer smtp;
    office::Correo mail(server(smtp.port));
    mail.A("paciente@example.org");
    // One call with two addresses parted by a semicolon. They must become two recipients, and the
    // Cc header must list them with a comma.
    mail.CC("medico@example.org; laboratorio@example.org");
    mail.CCO("archivo@example.org");
    mail.ASUNTO("Informe médico");
    mail.CUERPO("Adjuntamos su informe.");
    mail.ADJUNTAR(file);
    const office::MailResult r = mail.ENVIAR();
    ASSERT_TRUE(r.ok) << r.error;
    // Order counts in this comparison: first the addressee, then the copies in the order written,
    // then the blind copy.
    EXPECT_EQ(smtp.recipients, (std::vector<std::string>{"<paciente@example.org>", "<medico@example.org>",
                                                         "<laboratorio@example.org>", "<archivo@example.org>"}));
    // The length is given because the text holds zero bytes: 1 + 9 for the user + 1 + 7 for the
    // password = 18. Built without it, the string would end at its first byte and be empty.
    EXPECT_EQ(smtp.credentials, std::string("\0recepcion\0s3creta", 18));
    EXPECT_NE(smtp.data.find("To: paciente@example.org"), std::string::npos);
    EXPECT_NE(smtp.data.find("Cc: medico@example.org, laboratorio@example.org"), std::string::npos);
    EXPECT_EQ(smtp.data.find("archivo@example.org"), std::string::npos);  // a blind copy stays blind
    EXPECT_NE(smtp.data.find("Subject: =?UTF-8?B?SW5mb3JtZSBtw6lkaWNv?="), std::string::npos);
    EXPECT_NE(smtp.data.find("filename=\"informe.txt\""), std::string::npos);
    EXPECT_NE(smtp.data.find("UmVzdWx0YWRvIGRlbCBleGFtZW4="), std::string::npos);  // the file, in base64
}

// What a strict reader makes of a message: every defect it finds in the
// message, its parts and its headers, and the headers and texts decoded.
constexpr const char* kStrictReader = R"(import sys
from email import policy
from email.parser import BytesParser
m = BytesParser(policy=policy.default).parse(open(sys.argv[1], 'rb'))
def out(k, v): print(k + '\t' + str(v).replace('\n', '\\n').replace('\r', '\\r'))
for part in m.walk():
    for d in part.defects: out('defect', type(d).__name__)
    for k, v in part.items():
        for d in getattr(v, 'defects', ()): out('defect', k + ': ' + type(d).__name__)
for k in ('Date', 'Message-ID', 'Subject'): out(k, m[k] or '')
for k in ('From', 'To'):
    for a in m[k].addresses: out(k, a.display_name + '|' + a.addr_spec)
out('date-parsed', m['Date'].datetime is not None)
out('body', m.get_body(('plain',)).get_content())
for a in m.iter_attachments(): out('file', a.get_filename() + '|' + a.get_content_type() + '|' + str(a.get_param('charset')) + '|' + a.get_content())
)";

// Sends names, a subject, a body and two files with accents, then has Python's email parser read
// the message back. An independent reader shows faults that searching for expected substrings
// would miss.
TEST_F(Mail, AStrictReaderFindsNoDefectAndReadsTheNamesSubjectBodyAndFiles) {
    if (std::system("python3 -c 'import email.policy' > /dev/null 2>&1") != 0) CLINORA_WITHOUT("no python3 here");
    const std::string utf8 = program + "/informe médico.txt", latin = program + "/notas.csv";
    std::ofstream(utf8) << "Glucosa: normal\n";
    // The byte F1 followed by a plain letter is not valid UTF-8, so this file cannot be labelled
    // like the other one. The attachment check below expects windows-1252, where that byte is ñ.
    std::ofstream(latin) << "a\xf1o;se\xf1or\n";  // an older program's file, in Latin-1
    // Too long for a single encoded word, so it has to be split into several and still read back
    // as the same text.
    const std::string subject =
        "Resultados de laboratorio de la paciente María José Núñez, con la cita del próximo miércoles y su factura";
    SmtpServer smtp;
    office::MailServer s = server(smtp.port);
    s.from = "Clínica Díaz <clinica@example.org>";
    const office::MailResult r = office::sendMail(
        s, {.to = {"María Pérez <maria@example.org>", "Dr. Ruiz <ruiz@example.org>", "solo@example.org"},
            .subject = subject,
            .body = "Línea uno\nLínea dos\n",
            .attachments = {utf8, latin}});
    ASSERT_TRUE(r.ok) << r.error;
    const std::string message = program + "/mensaje.eml", script = program + "/lector.py";
    std::ofstream(message, std::ios::binary) << smtp.data << "\r\n";
    std::ofstream(script) << kStrictReader;
    // Error output is joined to the normal output, so a Python traceback ends up in the text that
    // the exit status check prints.
    std::FILE* p = ::popen(("python3 '" + script + "' '" + message + "' 2>&1").c_str(), "r");
    ASSERT_TRUE(p);
    std::string said;
    for (char b[4096]; std::size_t n = std::fread(b, 1, sizeof b, p);) said.append(b, n);
    ASSERT_EQ(::pclose(p), 0) << said;
    std::vector<std::string> defects, from, to, files;
    std::map<std::string, std::string> one;
    std::istringstream lines(said);
    for (std::string line; std::getline(lines, line);) {
        // The script writes a key, a tab and a value, with line breaks in values turned into
        // visible escapes, so each record stays on one line. A line without a tab gives npos, and
        // npos + 1 is 0: key and value are then both the whole line.
        const auto tab = line.find('\t');
        const std::string k = line.substr(0, tab), v = line.substr(tab + 1);
        if (k == "defect")
            defects.push_back(v);
        else if (k == "From")
            from.push_back(v);
        else if (k == "To")
            to.push_back(v);
        else if (k == "file")
            files.push_back(v);
        else
            one[k] = v;
    }
    EXPECT_EQ(defects, std::vector<std::string>{}) << smtp.data.substr(0, 1500);
    EXPECT_EQ(one["date-parsed"], "True");
    // The domain of the Message-ID must be that of the sender's address, example.org, and not the
    // name of the machine.
    EXPECT_EQ(one["Message-ID"].rfind('@') != std::string::npos &&
                  one["Message-ID"].find("@example.org>") != std::string::npos,
              true)
        << one["Message-ID"];
    EXPECT_EQ(one["Subject"], subject);
    EXPECT_EQ(from, std::vector<std::string>{"Clínica Díaz|clinica@example.org"});
    // The reader prints the display name, a bar and the address. The third addressee was given
    // without a name, so nothing stands before its bar.
    EXPECT_EQ(to, (std::vector<std::string>{"María Pérez|maria@example.org", "Dr. Ruiz|ruiz@example.org",
                                            "|solo@example.org"}));
    EXPECT_EQ(one["body"], "Línea uno\\nLínea dos\\n");
    EXPECT_EQ(files, (std::vector<std::string>{"informe médico.txt|text/plain|UTF-8|Glucosa: normal\\n",
                                               "notas.csv|text/csv|windows-1252|año;señor\\n"}));
    // Every encoded word within the 75 characters readers take.
    const std::regex word(R"(=\?[^?\s]+\?[BbQq]\?[^?\s]*\?=)");
    // The count keeps the loop honest: if the pattern matched nothing, no length would be checked
    // and the test would pass for no reason.
    int words = 0;
    for (auto w = std::sregex_iterator(smtp.data.begin(), smtp.data.end(), word); w != std::sregex_iterator();
         ++w, ++words)
        EXPECT_LE(w->length(), 75) << w->str();
    EXPECT_GE(words, 5);
}

// Each message is wrong in one way, and mailProblem and sendMail must give the same text for it.
// The line breaks matter because one inside an address or a subject would begin a new header, here
// a Bcc with another recipient.
TEST_F(Mail, WhatWouldStopAMessageIsSaidBeforeAnythingIsSent) {
    const struct {
        office::MailMessage m;
        const char* problem;
    } cases[] = {
        {{}, "No se ha indicado el destinatario del correo."},
        {{.to = {"sin-arroba"}}, "La dirección de correo \"sin-arroba\" no es válida."},
        {{.to = {"a@b.org\r\nBcc: otro@c.org"}}, "La dirección de correo \"a@b.org\r\nBcc: otro@c.org\" no es válida."},
        {{.to = {"a@b.org"}, .subject = "Hola\r\nBcc: otro@c.org"},
         "El asunto del correo no puede tener saltos de línea."},
        {{.to = {"a@b.org"}, .attachments = {"/no/existe.pdf"}}, "No se encuentra el archivo adjunto /no/existe.pdf."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(office::mailProblem(c.m), c.problem);
        EXPECT_EQ(office::sendMail(server(1), c.m).error, c.problem);
    }
    // The message is valid this time, so the missing host is the only thing to complain about.
    office::MailServer none = server(1);
    none.host.clear();
    EXPECT_EQ(office::sendMail(none, {.to = {"a@b.org"}}).error,
              "No se ha indicado el servidor de correo de la estación.");
}

TEST_F(Mail, ARefusedLoginIsToldWithoutThePassword) {
    SmtpServer smtp(true);
    const office::MailResult r = office::sendMail(server(smtp.port), {.to = {"a@b.org"}, .body = "x"});
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, "El servidor de correo no aceptó el usuario o la clave.");
    EXPECT_EQ(r.error.find("s3creta"), std::string::npos);
}

// Reading the settings has a side effect: a password found in plain text is written back sealed.
// The test needs a key first, then checks the value returned, the file on disk and a second
// reading.
TEST_F(Mail, TheStationsPasswordIsSealedTheFirstTimeItIsRead) {
    security::setSecretKeyFile(program + "/clinora.key");
    ASSERT_TRUE(security::ensureSecretKey(nullptr));
    const std::string ini = program + "/Suite.ini";
    std::ofstream(ini) << "[Correo]\nServidor=smtp.example.org\nPuerto=465\nSeguridad=TLS\nUsuario=u\nClave=abierta\n";
    rt::Settings s(ini);
    const office::MailServer m = office::mailServerFromSettings(s);
    EXPECT_EQ(m.password, "abierta");
    EXPECT_EQ(m.security, office::MailServer::Security::Tls);
    EXPECT_EQ(m.port, 465);
    std::ifstream in(ini);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(text.find("abierta"), std::string::npos);
    // A new Settings object reads the file as it now stands, so this shows that the sealed value
    // opens to the same password.
    rt::Settings again(ini);
    EXPECT_EQ(office::mailServerFromSettings(again).password, "abierta");
    // The key file is set for the whole process, not for this object, so it is put back for the
    // tests that follow.
    security::setSecretKeyFile({});
}

// A password sealed with another key is not sent empty: the send says why.
TEST_F(Mail, AnUnreadablePasswordIsToldNotSentEmpty) {
    // Sealing under one key file and then changing to another leaves a Clave that the current key
    // cannot open.
    security::setSecretKeyFile(program + "/otra.key");
    const std::string sealed = security::encryptSecret("s3creta");
    security::setSecretKeyFile(program + "/clinora.key");
    const std::string ini = program + "/Suite.ini";
    std::ofstream(ini) << "[Correo]\nServidor=127.0.0.1\nPuerto=1"
                       << "\nSeguridad=Ninguna\nUsuario=u\nRemitente=a@b.org\nClave=" << sealed << "\n";
    rt::Settings s(ini);
    // The MailServer value is all that passes between the two calls, so it must carry the news
    // that its password could not be read.
    const office::MailResult r = office::sendMail(office::mailServerFromSettings(s), {.to = {"c@d.org"}, .body = "x"});
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("no se puede leer"), std::string::npos) << r.error;
    EXPECT_NE(r.error.find("Escríbala de nuevo"), std::string::npos) << r.error;
    security::setSecretKeyFile({});
}

TEST_F(Mail, AskingFirstSendsNothingWhenTheUserSaysNo) {
    office::Correo mail(server(1));
    mail.A("a@b.org");
    mail.INTERACTENVIO();  // CONFIRMAR 0: nothing asked, the texts take their defaults
    EXPECT_TRUE(sink.asked.empty());
    EXPECT_EQ(mail.CONFIRMTEXT, "Está seguro que desea enviar el mensaje?");
    mail.CONFIRMAR = 1;
    // Answers No to the first question and OK to whatever comes after, and keeps the texts in
    // order.
    struct No final : rt::MessageSink {
        unsigned ask(const rt::MessageRequest& r) override {
            texts.push_back(r.text);
            return texts.size() == 1 ? rt::BUTTON_NO : rt::BUTTON_OK;
        }
        std::vector<std::string> texts;
    } no;
    // The sink is a local object, so the previous one is restored before the checks and before
    // this one goes out of scope.
    rt::MessageSink* previous = rt::setMessageSink(&no);
    mail.INTERACTENVIO();
    rt::setMessageSink(previous);
    // Exactly two texts: the question and the notice of cancelling. An attempt to send that
    // reported its failure would have added another.
    EXPECT_EQ(no.texts, (std::vector<std::string>{"Está seguro que desea enviar el mensaje?", "Envío Cancelado"}));
}

}  // namespace
}  // namespace clinora::core::testing
