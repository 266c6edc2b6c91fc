// The organiser's mail side: messages addressed, filled and sent through the
// station's mail server (a small SMTP server of the test's own), the copies
// and the outbox the station keeps, and the inbox counted on an IMAP server
// the test starts.
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "core/dictionary/globals.hpp"
#include "core/office/outlook.hpp"
#include "core/security/passwords.hpp"
#include "core/tests/fixture.hpp"
#include "core/tests/imap_server.hpp"
#include "core/tests/smtp_server.hpp"
#include "platform/rt/message.hpp"

namespace clinora::core::testing {
namespace {

namespace fs = std::filesystem;
using office::MailServer;
using office::MSOutlookClass;
using office::OUTLOOK;

// Answers the first question with `first` and every box after it with OK.
class Answers final : public rt::MessageSink {
public:
    // Takes over the message sink for the object's lifetime and puts the former one back when
    // destroyed. A test that declares one gets its boxes here, not in the sink that was set
    // before, so it must look at `asked` of this object.
    Answers() : previous_(rt::setMessageSink(this)) {}
    ~Answers() override { rt::setMessageSink(previous_); }
    unsigned ask(const rt::MessageRequest& r) override {
        asked.push_back(r);
        // The request is stored before the size is compared, so the first question is the one that
        // makes the size 1. Clearing `asked` therefore arms `first` again: a test can decline one
        // sending, clear the list, set `first` to yes and go through the same question a second
        // time.
        return asked.size() == 1 ? first : rt::BUTTON_OK;
    }
    unsigned first = rt::BUTTON_NO;
    std::vector<rt::MessageRequest> asked;

private:
    rt::MessageSink* previous_;
};

// Fixture for the mail tests: an organiser folder, a small text file to attach, and helpers that
// read back what was stored or sent. State shared between two organiser objects of one test lies
// in `folder`, which is why a test can make a second object and find there what the first one
// left.
class MailItems : public Station {
protected:
    void SetUp() override {
        // The base goes first because both paths below are built on `program`. The organiser's
        // folder is named here but not created.
        Station::SetUp();
        folder = program + "/Organizador";
        report = program + "/informe.txt";
        // The stream is a temporary, closed at the end of the statement, so the text is on disk
        // before a test attaches the file.
        std::ofstream(report) << "Glucosa: normal";
    }
    // Settings for a sending server on this machine, without encryption or a login. Tests pass the
    // port of a running SmtpServer to have the message taken, or port 1 to have the connection
    // fail.
    static MailServer server(int port) {
        MailServer s;
        s.host = "127.0.0.1";
        s.port = port;
        s.security = MailServer::Security::None;
        s.from = "Clínica <clinica@example.org>";
        s.timeoutSeconds = 10;
        return s;
    }
    static std::string read(const std::string& path) {
        // Binary mode keeps the CRLF line ends that the header checks look for. A file that cannot
        // be opened reads as an empty string, so a search in it finds nothing.
        std::ifstream in(path, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // A calendar file's text with its long lines put back whole: a line
    // break followed by a blank goes on the line before.
    static std::string unfolded(std::string text) {
        // The longer pattern must go first: with "\n " first, a CRLF fold would lose its line feed
        // and blank but leave the carriage return inside the value. For example "informe\r\n .txt"
        // becomes "informe.txt". The search starts over after each removal until no fold is left.
        for (const char* fold : {"\r\n ", "\n "})
            for (std::size_t at; (at = text.find(fold)) != std::string::npos;) text.erase(at, std::strlen(fold));
        return text;
    }
    static std::vector<std::string> files(const std::string& dir) {
        std::vector<std::string> out;
        std::error_code ec;
        // With the error code given, a folder that does not exist yields an empty list instead of
        // an exception. The order of the entries is not defined, so the tests check the size
        // before they use the first one.
        for (const auto& e : fs::directory_iterator(dir, ec)) out.push_back(e.path().string());
        return out;
    }
    // A quoted-printable text as its reader gets it.
    static std::string unquoted(const std::string& qp) {
        std::string out;
        for (std::size_t i = 0; i < qp.size(); ++i) {
            // An equals sign counts as an escape when two more characters follow and they are a
            // line break or two hexadecimal digits. Anything else is copied as it stands, which
            // also keeps the reads at i + 1 and i + 2 inside the text.
            if (qp[i] != '=' || i + 2 >= qp.size() ||
                (qp.compare(i + 1, 2, "\r\n") != 0 && !(std::isxdigit(static_cast<unsigned char>(qp[i + 1])) &&
                                                        std::isxdigit(static_cast<unsigned char>(qp[i + 2]))))) {
                out += qp[i];  // an encoded word's sign, not an escape
            } else if (qp.compare(i + 1, 2, "\r\n") == 0) {
                // A soft line break adds nothing to the text. The two skipped here and the loop's
                // own step pass over all three characters.
                i += 2;
            } else {
                // The digits were checked above, so the conversion cannot throw. "=C3=B3" gives
                // the bytes C3 and B3, which together are the UTF-8 letter ó; the bytes are
                // appended one by one and need no decoding here.
                out += char(std::stoi(qp.substr(i + 1, 2), nullptr, 16));
                i += 2;
            }
        }
        return out;
    }
    std::string folder, report;
};

TEST_F(MailItems, AMessageIsAddressedFilledAndSentAndItsCopyKept) {
    SmtpServer smtp;
    MSOutlookClass o(folder, server(smtp.port));
    // The kind is recognised with a trailing blank and in mixed case; other tests pass "MAIL" and
    // "mail".
    ASSERT_TRUE(o.CreateItem("Mail "));
    EXPECT_EQ(o.GetFrom(), "Clínica <clinica@example.org>");  // the station's sender until one is set
    ASSERT_TRUE(o.SetTo("antes@example.org"));
    ASSERT_TRUE(o.SetTo("paciente@example.org; familia@example.org"));  // in place of the first
    ASSERT_TRUE(o.SetCC("medico@example.org"));
    ASSERT_TRUE(o.SetBCC("archivo@example.org"));
    ASSERT_TRUE(o.SetFrom("Recepción <recepcion@example.org>"));
    ASSERT_TRUE(o.SetSubject("Resultados"));
    ASSERT_TRUE(o.SetBody("Adjuntamos su informe."));
    ASSERT_TRUE(o.AddAttach(report));
    // A missing file is refused with its path in the error, and the message stays current with the
    // attachment it already had: the sending below still succeeds.
    EXPECT_FALSE(o.AddAttach(program + "/no-existe.pdf"));
    EXPECT_EQ(o.error, "No se encuentra el archivo adjunto " + program + "/no-existe.pdf.");
    EXPECT_EQ(o.GetTo(), "paciente@example.org; familia@example.org");
    EXPECT_EQ(o.GetCC(), "medico@example.org");
    EXPECT_EQ(o.GetBCC(), "archivo@example.org");
    EXPECT_EQ(o.GetFrom(), "Recepción <recepcion@example.org>");
    EXPECT_EQ(o.GetSubject(), "Resultados");
    EXPECT_EQ(o.GetBody(), "Adjuntamos su informe.");
    EXPECT_EQ(o.GetSentMailCount(), 0);

    ASSERT_TRUE(o.Send()) << o.error;
    EXPECT_EQ(smtp.recipients, (std::vector<std::string>{"<paciente@example.org>", "<familia@example.org>",
                                                         "<medico@example.org>", "<archivo@example.org>"}));
    EXPECT_NE(smtp.data.find("To: paciente@example.org, familia@example.org"), std::string::npos);
    // The blind recipient is in the envelope above but must not be in the text that travels, or
    // the other recipients would see it.
    EXPECT_EQ(smtp.data.find("archivo@example.org"), std::string::npos);
    EXPECT_NE(smtp.data.find("filename=\"informe.txt\""), std::string::npos);
    EXPECT_FALSE(o.hasItem());  // sent: a second Send would send it twice
    EXPECT_FALSE(o.Send());

    EXPECT_EQ(o.GetSentMailCount(), 1);
    EXPECT_EQ(o.GetOutboxCount(), 0);
    const auto kept = files(office::mailFolder(folder, office::MailFolder::Sent));
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(fs::path(kept[0]).extension(), ".eml");
    // The kept copy differs from what was sent: it names the blind recipient and records the
    // attachment by its path in a header of its own. The empty line before the body separates it
    // from the headers.
    const std::string copy = read(kept[0]);
    EXPECT_NE(copy.find("Bcc: archivo@example.org\r\n"), std::string::npos);  // the station's own record
    EXPECT_NE(copy.find("Subject: Resultados\r\n"), std::string::npos);
    EXPECT_NE(copy.find("X-Clinora-Adjunto: " + report), std::string::npos);
    EXPECT_NE(copy.find("\r\n\r\nAdjuntamos su informe."), std::string::npos);
    // The mask leaves the nine permission bits and drops the set-id and sticky bits. What remains
    // must be 0700: the folder of sent mail is open to its owner alone.
    EXPECT_EQ(fs::status(fs::path(kept[0]).parent_path()).permissions() & fs::perms::all, fs::perms::owner_all);
}

TEST_F(MailItems, AMessageTheServerDoesNotTakeWaitsInTheOutbox) {
    MSOutlookClass o(folder, server(1));  // nothing listens there
    ASSERT_TRUE(o.CreateItem("MAIL"));
    ASSERT_TRUE(o.SetSubject("Cita"));
    // Bad input is told and kept current, to be mended: not queued.
    EXPECT_FALSE(o.Send());
    EXPECT_EQ(o.error, "No se ha indicado el destinatario del correo.");
    EXPECT_TRUE(o.hasItem());
    EXPECT_EQ(o.GetOutboxCount(), 0);

    ASSERT_TRUE(o.SetTo("paciente@example.org"));
    ASSERT_TRUE(o.SetBCC("archivo@example.org"));
    ASSERT_TRUE(o.AddAttach(report));
    ASSERT_TRUE(o.SetAlignment(2));
    // This failure differs from the one above: the message is complete but the server cannot be
    // reached, so it moves to the outbox and is no longer the current item. The blind copy, the
    // attachment and the alignment set before it are there to prove below that they survive the
    // wait.
    EXPECT_FALSE(o.Send());
    EXPECT_NE(o.error.find("No se pudo enviar el correo"), std::string::npos) << o.error;
    EXPECT_NE(o.error.find("El mensaje quedó en la bandeja de salida de la estación"), std::string::npos);
    ASSERT_FALSE(sink.asked.empty());
    EXPECT_EQ(sink.asked.back().text, o.error);  // the user is told once, with where it waits
    EXPECT_FALSE(o.hasItem());
    EXPECT_EQ(o.GetOutboxCount(), 1);
    EXPECT_EQ(o.GetSentMailCount(), 0);
    const auto waiting = files(office::mailFolder(folder, office::MailFolder::Outbox));
    ASSERT_EQ(waiting.size(), 1u);
    EXPECT_NE(read(waiting[0]).find("To: paciente@example.org\r\n"), std::string::npos);

    // Once the server takes messages again, the next one sent takes the waiting one along.
    SmtpServer smtp;
    // A different object on the same folder: the waiting message has to be found on disk, since
    // this one never held it.
    MSOutlookClass later(folder, server(smtp.port));
    ASSERT_TRUE(later.CreateItem("MAIL"));
    ASSERT_TRUE(later.SetTo("otro@example.org"));
    ASSERT_TRUE(later.Send()) << later.error;
    ASSERT_EQ(smtp.messages.size(), 2u);
    // The server adds up the recipients of both messages. The new message goes first and the
    // queued one after it, and the blind address of the queued one is back in its envelope, so it
    // was kept while waiting.
    EXPECT_EQ(smtp.recipients,
              (std::vector<std::string>{"<otro@example.org>", "<paciente@example.org>", "<archivo@example.org>"}));
    const std::string again = smtp.messages[1];
    EXPECT_NE(again.find("Subject: Cita"), std::string::npos);
    EXPECT_NE(again.find("filename=\"informe.txt\""), std::string::npos);
    // Alignment 2 set before the failed sending comes out as right-aligned text, so the look is
    // stored with the queued message too.
    EXPECT_NE(again.find("text-align:right;"), std::string::npos);
    EXPECT_EQ(again.find("archivo@example.org"), std::string::npos);  // still blind
    EXPECT_EQ(later.GetOutboxCount(), 0);
    // One Send, two messages counted as sent: the one just made and the one taken from the outbox.
    EXPECT_EQ(later.GetSentMailCount(), 2);
}

// What is not a message has no addresses, files or sending.
TEST_F(MailItems, AddressesFilesAndSendingAreAMessagesOnly) {
    // Each row makes an item of the given kind, or none, and runs one operation that must be
    // refused with exactly this error. The operations return true for success, so the row for Save
    // turns its returned id into a bool: an empty id is the refusal.
    const struct {
        const char* item;  // "" none, else the kind made first
        std::function<bool(MSOutlookClass&)> op;
        const char* error;
    } cases[] = {
        {"", [](MSOutlookClass& o) { return o.SetTo("a@b.org"); }, "No hay un mensaje de correo en curso."},
        {"TASK", [](MSOutlookClass& o) { return o.SetCC("a@b.org"); }, "No hay un mensaje de correo en curso."},
        {"CONTACT", [](MSOutlookClass& o) { return o.SetFrom("a@b.org"); }, "No hay un mensaje de correo en curso."},
        {"CONTACT", [this](MSOutlookClass& o) { return o.AddAttach(report); },
         "Los contactos no llevan archivos adjuntos."},
        {"", [this](MSOutlookClass& o) { return o.AddAttach(report); }, "No hay un elemento del organizador en curso."},
        {"NOTE", [](MSOutlookClass& o) { return o.Send(); }, "Solo los mensajes de correo se envían."},
        {"", [](MSOutlookClass& o) { return o.Send(); }, "No hay un mensaje de correo en curso."},
        {"TASK", [](MSOutlookClass& o) { return o.Send("¿Enviar?", "No"); }, "Solo los mensajes de correo se envían."},
        {"MAIL", [](MSOutlookClass& o) { return o.SetStatus(2); }, "Un mensaje de correo no tiene el campo «Status»."},
        {"MAIL", [](MSOutlookClass& o) { return !o.Save().empty(); },
         "Un mensaje de correo no se guarda en el organizador: se envía con Send."},
        {"MAIL", [](MSOutlookClass& o) { return o.SetAlignment(4); },
         "La alineación 4 no es válida: 0 izquierda, 1 centrada, 2 derecha, 3 justificada."},
        {"MAIL", [](MSOutlookClass& o) { return o.MarkComplete(); }, "Solo las tareas se pueden dar por terminadas."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.item) + " " + c.error);
        // A new object for each row, so neither the current item nor the error text carries over
        // from the row before.
        MSOutlookClass o(folder, server(1));
        if (*c.item) {
            ASSERT_TRUE(o.CreateItem(c.item));
        }
        EXPECT_FALSE(c.op(o));
        EXPECT_EQ(o.error, c.error);
        // The recipient reads as empty with no item, with an item that is not a message, and with
        // a message whose To was not set.
        EXPECT_EQ(o.GetTo(), "");
    }
    EXPECT_EQ(files(folder), std::vector<std::string>{});  // nothing stored, nothing queued
    EXPECT_TRUE(sink.asked.empty());                       // nor asked about
}

TEST_F(MailItems, AFileLinkedToATaskStaysWithItInItsFile) {
    MSOutlookClass o(folder, server(1));
    ASSERT_TRUE(o.CreateItem("TASK"));
    ASSERT_TRUE(o.SetSubject("Revisar informe"));
    EXPECT_FALSE(o.AddAttach(program + "/no-existe.pdf"));
    EXPECT_EQ(o.error, "No se encuentra el archivo adjunto " + program + "/no-existe.pdf.");
    ASSERT_TRUE(o.AddAttach(report)) << o.error;
    const std::string id = o.Save();
    ASSERT_FALSE(id.empty()) << o.error;
    const std::string url = "ATTACH:file://" + report;
    // The address can be longer than a calendar line may be, and a fold may fall in the middle of
    // it, so the text is unfolded before the search.
    EXPECT_NE(unfolded(read(folder + "/Tareas.ics")).find(url), std::string::npos) << read(folder + "/Tareas.ics");
    // Read back and saved again, the link is kept once.
    MSOutlookClass again(folder, server(1));
    ASSERT_EQ(again.Search(id), 0);
    ASSERT_TRUE(again.SetBody("Hecho"));
    ASSERT_FALSE(again.Save().empty()) << again.error;
    const std::string text = unfolded(read(folder + "/Tareas.ics"));
    // The first and the last occurrence being the same place means there is one. The check would
    // also hold with no occurrence at all, both being npos, so the next one is needed as well.
    EXPECT_EQ(text.find(url), text.rfind(url));
    EXPECT_NE(text.find(url), std::string::npos);
}

TEST_F(MailItems, ACurrentMessageGivesWayToTheItemFoundOrMade) {
    MSOutlookClass o(folder, server(1));
    ASSERT_TRUE(o.CreateItem("TASK"));
    ASSERT_TRUE(o.SetSubject("Control"));
    ASSERT_FALSE(o.Save().empty()) << o.error;
    ASSERT_TRUE(o.CreateItem("MAIL"));
    ASSERT_TRUE(o.SetSubject("Aviso"));
    EXPECT_EQ(o.GetSubject(), "Aviso");
    // Fetching a stored task replaces the current message, which was neither sent nor saved. From
    // here on the operations act on the task, so SetTo is refused.
    ASSERT_EQ(o.GetTask(1), 0);
    EXPECT_EQ(o.GetSubject(), "Control");  // the task, not the message
    EXPECT_FALSE(o.SetTo("a@b.org"));
    ASSERT_TRUE(o.CreateItem("MAIL"));
    EXPECT_EQ(o.GetSubject(), "");  // a new message
    // Deleting a message drops the current item and leaves the stored task alone, as the count
    // below shows.
    ASSERT_TRUE(o.Delete());
    EXPECT_FALSE(o.hasItem());
    EXPECT_EQ(o.GetTasksCount(), 1);
}

TEST_F(MailItems, SendingWithConfirmationSendsOnlyOnYes) {
    Answers answers;
    SmtpServer smtp;
    MSOutlookClass o(folder, server(smtp.port));
    ASSERT_TRUE(o.CreateItem("MAIL"));
    ASSERT_TRUE(o.SetTo("paciente@example.org"));
    // The first text is the question and the second is shown after a refusal, hence two boxes
    // here. After a yes there is one box, the question itself.
    EXPECT_FALSE(o.Send("¿Enviar el informe?", "No se envió."));
    ASSERT_EQ(answers.asked.size(), 2u);
    EXPECT_EQ(answers.asked[0].text, "¿Enviar el informe?");
    EXPECT_EQ(answers.asked[0].title, "Confirmation");
    EXPECT_EQ(answers.asked[0].icon, rt::Icon::Question);
    EXPECT_EQ(answers.asked[0].buttons, unsigned(rt::BUTTON_YES | rt::BUTTON_NO));
    EXPECT_EQ(answers.asked[1].text, "No se envió.");
    EXPECT_EQ(answers.asked[1].title, "Message Cancelled");
    EXPECT_EQ(answers.asked[1].icon, rt::Icon::Exclamation);
    EXPECT_TRUE(o.hasItem());  // still there to be sent
    EXPECT_EQ(o.GetSentMailCount(), 0);
    // Without this the next question would be the third entry and get OK, not the yes set below.
    answers.asked.clear();
    answers.first = rt::BUTTON_YES;
    ASSERT_TRUE(o.Send("¿Enviar el informe?", "No se envió.")) << o.error;
    EXPECT_EQ(answers.asked.size(), 1u);
    EXPECT_EQ(smtp.recipients, std::vector<std::string>{"<paciente@example.org>"});
    EXPECT_EQ(o.GetSentMailCount(), 1);
}

// The account's settings are the station's: section "Correo" of its Suite.ini.
TEST_F(MailItems, TheInboxIsCountedOnTheStationsAccount) {
    ImapServer imap("recepcion", "s3creta", 3);
    ASSERT_EQ(imap.error, "");
    // The key file is chosen and made before the settings are read, because reading them replaces
    // the plain password in Suite.ini with a sealed one. Both this path and GLO.RUTAPROG are
    // global and are put back at the end for the tests that follow.
    security::setSecretKeyFile(program + "/clinora.key");
    ASSERT_TRUE(security::ensureSecretKey(nullptr));
    const std::string ini = program + "/Suite.ini";
    std::ofstream(ini) << "[Correo]\nServidorEntrada=127.0.0.1\nPuertoEntrada=" << imap.port
                       << "\nSeguridadEntrada=Ninguna\nUsuario=recepcion\nClave=s3creta\n";
    GLO.RUTAPROG = program;
    // Built without arguments, the object takes its account from the Suite.ini under GLO.RUTAPROG.
    MSOutlookClass o;
    EXPECT_EQ(o.GetInboxCount(), 3) << o.error;
    EXPECT_EQ(o.error, "");
    EXPECT_EQ(read(ini).find("s3creta"), std::string::npos);  // sealed on its first reading
    EXPECT_EQ(o.GetOutboxCount(), 0);
    EXPECT_EQ(o.GetSentMailCount(), 0);

    MailServer wrong;
    wrong.inHost = "127.0.0.1";
    wrong.inPort = imap.port;
    wrong.inSecurity = MailServer::Security::None;
    wrong.user = "recepcion";
    wrong.password = "otra-clave";
    MSOutlookClass refused(folder, wrong);
    // A refused login also counts 0, the same number as an empty inbox, so a caller has to read
    // `error` to tell them apart.
    EXPECT_EQ(refused.GetInboxCount(), 0);
    EXPECT_EQ(refused.error, "El servidor de correo entrante no aceptó el usuario o la clave.");
    MSOutlookClass none(folder, MailServer{});
    EXPECT_EQ(none.GetInboxCount(), 0);
    EXPECT_EQ(none.error,
              "No se ha indicado el servidor de correo entrante de la estación (ServidorEntrada, sección Correo).");
    GLO.RUTAPROG = "";
    security::setSecretKeyFile({});
}

TEST_F(MailItems, StartingSaysWhenTheStationsMailSettingsCannotBeUsed) {
    security::setSecretKeyFile(program + "/otra.key");
    // The password is sealed while otra.key is in use and the settings are read with clinora.key,
    // so the stored text is well formed but cannot be opened with the station's key.
    const std::string sealed = security::encryptSecret("s3creta");
    security::setSecretKeyFile(program + "/clinora.key");
    std::ofstream(program + "/Suite.ini") << "[Correo]\nServidor=127.0.0.1\nUsuario=u\nClave=" << sealed << "\n";
    GLO.RUTAPROG = program;
    OUTLOOK ol;
    EXPECT_FALSE(ol.INICIAR());
    EXPECT_NE(ol.error().find("no se puede leer"), std::string::npos) << ol.error();
    GLO.RUTAPROG = "";
    security::setSecretKeyFile({});
}

// Over TLS the server must show a certificate this station trusts, or it never gets the password.
TEST_F(MailItems, AnUntrustedCertificateIsRefusedBeforeTheLogin) {
    ImapServer imap("recepcion", "s3creta", 1, true);
    ASSERT_EQ(imap.error, "");
    MailServer account;
    account.inHost = "127.0.0.1";
    account.inPort = imap.port;
    account.inSecurity = MailServer::Security::Tls;
    account.user = "recepcion";
    account.password = "s3creta";
    MSOutlookClass o(folder, account);
    EXPECT_EQ(o.GetInboxCount(), 0);
    EXPECT_EQ(o.error,
              "El certificado del servidor de correo entrante 127.0.0.1 no es de confianza: no se le envió "
              "la clave.");
    // The same port's TLS for a sending server: the message waits, unsent.
    MailServer sending = server(imap.port);
    sending.security = MailServer::Security::Tls;
    sending.user = "recepcion";
    sending.password = "s3creta";
    MSOutlookClass out(folder, sending);
    ASSERT_TRUE(out.CreateItem("MAIL"));
    ASSERT_TRUE(out.SetTo("paciente@example.org"));
    EXPECT_FALSE(out.Send());
    // Searching backwards from position 0 can match at the start alone, so this checks that the
    // error begins with the text; the rest of it may vary.
    EXPECT_EQ(out.error.rfind("El certificado del servidor de correo 127.0.0.1 no es de confianza: no se le envió el "
                              "mensaje. El mensaje quedó en la bandeja de salida",
                              0),
              0u)
        << out.error;
    EXPECT_EQ(out.GetOutboxCount(), 1);
}

TEST_F(MailItems, TheSpanishWrapperFormatsTheMessagesText) {
    // The style's properties come in a fixed order: font, size, weight, slant, colour, alignment.
    // FORMATO takes font, size, colour, bold, italic and alignment, and its italic argument
    // switches italic on even when it is 0: ("", 10, 2, 1, 0, 0) gives 10pt, bold, italic and
    // blue, with no font or alignment. Signs that could end the style or the attribute are dropped
    // from a font's name, while its letters and inner blanks stay.
    const struct {
        const char* name;
        std::function<bool(OUTLOOK&)> format;
        const char* style;  // what the HTML text's block carries
    } cases[] = {
        {"italic on, whatever the argument", [](OUTLOOK& o) { return o.ITALICA(0); }, "font-style:italic;"},
        {"italic twice is off", [](OUTLOOK& o) { return o.ITALICA(1) && o.ITALICA(1); }, nullptr},
        {"centred", [](OUTLOOK& o) { return o.ALINEAR(1); }, "text-align:center;"},
        {"font, size, bold, red",
         [](OUTLOOK& o) { return o.LETRA("Arial   ") && o.MEDIDA(14) && o.NEGRITA(1) && o.COLOR(6); },
         "font-family:'Arial';font-size:14pt;font-weight:bold;color:#FF0000;"},
        {"a font's name is only a name", [](OUTLOOK& o) { return o.LETRA("Arial'\"><script>;color:red"); },
         "font-family:'Arialscriptcolorred';"},
        {"bold the other way round", [](OUTLOOK& o) { return o.NEGRITA(1) && o.NEGRITA(OUTLOOK::kToggle); }, nullptr},
        {"all at once, without a font or an alignment", [](OUTLOOK& o) { return o.FORMATO("", 10, 2, 1, 0, 0); },
         "font-size:10pt;font-weight:bold;font-style:italic;color:#0000FF;"},
        {"all at once", [](OUTLOOK& o) { return o.FORMATO("Liberation Serif", 12, 0, 0, 0, 3); },
         "font-family:'Liberation Serif';font-size:12pt;font-style:italic;text-align:justify;"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A server for each row, so `data` holds this row's message and not an earlier one's.
        SmtpServer smtp;
        OUTLOOK ol(folder, server(smtp.port));
        ASSERT_TRUE(ol.CREAR("mail"));
        ASSERT_TRUE(ol.A("paciente@example.org"));
        ASSERT_TRUE(ol.CUERPO("Su cita es el <lunes> & a las 10.   "));
        ASSERT_TRUE(c.format(ol)) << ol.error();
        ASSERT_TRUE(ol.ENVIAR()) << ol.error();
        // The style attribute holds equals signs and the line is long, so the sent text has
        // escapes and soft breaks that would split the string searched for below.
        const std::string sent = unquoted(smtp.data);
        if (!c.style) {
            EXPECT_EQ(sent.find("text/html"), std::string::npos);  // the plain text alone
            continue;
        }
        EXPECT_NE(
            sent.find(std::string("<div style=\"") + c.style + "\">Su cita es el &lt;lunes&gt; &amp; a las 10.</div>"),
            std::string::npos)
            << sent;
    }
    // Values the text cannot take change nothing.
    OUTLOOK ol(folder, server(1));
    ASSERT_TRUE(ol.CREAR("MAIL"));
    ASSERT_TRUE(ol.ALINEAR(2));
    EXPECT_FALSE(ol.ALINEAR(9));
    // The refused 9 leaves the alignment set just before it.
    EXPECT_EQ(ol.organiser().GetAlignment(), 2);
    EXPECT_FALSE(ol.COLOR(57));
    EXPECT_EQ(ol.error(), "El color 57 no está en la tabla de colores (1 a 16; 0 el del lector).");
    EXPECT_FALSE(ol.MEDIDA(-2));
    EXPECT_EQ(ol.error(), "El tamaño de letra -2 no es válido.");
    // No colour or size was accepted, so both still have the values a new message starts with.
    EXPECT_EQ(ol.organiser().mail()->message().look.colour, -1);
    EXPECT_EQ(ol.organiser().mail()->message().look.size, 0);
}

TEST_F(MailItems, TheSpanishWrapperAsksBeforeSendingWhenToldTo) {
    Answers answers;
    SmtpServer smtp;
    OUTLOOK ol(folder, server(smtp.port));
    ASSERT_TRUE(ol.CREAR("MAIL"));
    ASSERT_TRUE(ol.A("paciente@example.org"));
    // False has two meanings here: with CONFIRMAR at 0 no question is put, and with 1 the user
    // said no. In both cases the message stays current.
    EXPECT_FALSE(ol.INTERACTENVIO());  // CONFIRMAR 0: nothing asked, nothing sent
    EXPECT_TRUE(answers.asked.empty());
    EXPECT_EQ(ol.CONFIRMTEXT, "Está seguro que desea enviar el mensaje?");
    EXPECT_EQ(ol.CANCELLEDTEXT, "Envío Cancelado");
    ol.CONFIRMAR = 1;
    EXPECT_FALSE(ol.INTERACTENVIO());
    ASSERT_EQ(answers.asked.size(), 2u);
    EXPECT_EQ(answers.asked[0].title, "Confirmation");
    EXPECT_EQ(answers.asked[1].text, "Envío Cancelado");
    EXPECT_EQ(answers.asked[1].title, "Send Cancelled");
    EXPECT_NE(ol.mail(), nullptr);  // declined, the message is still there
    answers.asked.clear();
    answers.first = rt::BUTTON_YES;
    ASSERT_TRUE(ol.INTERACTENVIO()) << ol.error();
    EXPECT_EQ(smtp.recipients, std::vector<std::string>{"<paciente@example.org>"});
    EXPECT_EQ(ol.mail(), nullptr);
    EXPECT_EQ(ol.organiser().GetSentMailCount(), 1);
}

// Each object works on its own current item: none addresses another's.
TEST_F(MailItems, TwoSpanishWrappersUsedInTurnKeepTheirOwnItems) {
    SmtpServer smtp;
    // The two share a folder but not a server. The task's object has one that cannot be reached,
    // so the sending below would fail if it went through the wrong object's settings.
    OUTLOOK mail(folder, server(smtp.port)), task(folder, server(1));
    ASSERT_TRUE(mail.CREAR("MAIL"));
    ASSERT_TRUE(task.CREAR("TAREA"));
    ASSERT_TRUE(mail.A("paciente@example.org"));
    ASSERT_TRUE(task.ASUNTO("Llamar al paciente"));
    ASSERT_TRUE(mail.ASUNTO("Su cita"));
    EXPECT_FALSE(task.A("otro@example.org"));  // a task has no addresses
    EXPECT_EQ(task.ASUNTO(), "Llamar al paciente");
    ASSERT_TRUE(mail.ENVIAR()) << mail.error();
    EXPECT_NE(smtp.data.find("Subject: Su cita"), std::string::npos);
    // The task is saved after the other object has sent its message and let go of it, which must
    // not have touched the task's own item.
    EXPECT_FALSE(task.GUARDAR().empty()) << task.error();
    EXPECT_EQ(task.organiser().GetTasksCount(), 1);
}

TEST_F(MailItems, TheSpanishWrapperSaysWhatHasNoCounterpartAndShowsRefusalsWhenAsked) {
    OUTLOOK ol(folder, MailServer{});
    const struct {
        std::function<bool(OUTLOOK&)> op;
        const char* error;
    } cases[] = {
        {[](OUTLOOK& o) { return o.ACTIVAR(); }, OUTLOOK::kNoWindow},
        {[](OUTLOOK& o) { return o.MOSTRAR(1); }, OUTLOOK::kNoWindow},
        {[](OUTLOOK& o) { return o.MINIMIZAR(); }, OUTLOOK::kNoWindow},
        {[](OUTLOOK& o) { return o.MAXIMIZAR(); }, OUTLOOK::kNoWindow},
        {[](OUTLOOK& o) { return o.EJECUTARMACRO("Macro1"); }, OUTLOOK::kNoMacros},
        {[](OUTLOOK& o) { return o.ITALICA(1); }, "No hay un mensaje de correo en curso."},
        {[](OUTLOOK& o) { return o.ALINEAR(2); }, "No hay un mensaje de correo en curso."},
        {[](OUTLOOK& o) { return o.LETRA("Arial"); }, "No hay un mensaje de correo en curso."},
        {[](OUTLOOK& o) { return o.FORMATO("Arial", 10, 1, 1, 1, 1); }, "No hay un mensaje de correo en curso."},
        {[](OUTLOOK& o) { return o.A("a@b.org"); }, "No hay un mensaje de correo en curso."},
    };
    // The table compares the errors with the constants themselves and would pass whatever they
    // said; the wording is checked here.
    EXPECT_EQ(std::string(OUTLOOK::kNoWindow),
              "El organizador de esta estación no tiene ventana propia: sus elementos son archivos vCard e iCalendar.");
    EXPECT_EQ(std::string(OUTLOOK::kNoMacros),
              "El organizador de esta estación no ejecuta macros: no hay un programa organizador que las tenga.");
    // The value is both the switch passed to REPORTARERROR and the number of boxes expected from
    // each refusal: none at 0, one at 1. The error text is kept either way.
    for (const std::uint8_t shown : {0, 1}) {
        ol.REPORTARERROR(shown);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::to_string(shown) + " " + c.error);
            sink.asked.clear();
            EXPECT_FALSE(c.op(ol));
            EXPECT_EQ(ol.error(), c.error);
            ASSERT_EQ(sink.asked.size(), shown);
            if (shown) {
                EXPECT_EQ(sink.asked[0].text, c.error);
                EXPECT_EQ(sink.asked[0].title, "Mensaje de Error");
            }
        }
    }
    sink.asked.clear();
    EXPECT_TRUE(ol.INICIAR());  // nothing to start: the organiser is files
    EXPECT_TRUE(ol.SALIR());
    ASSERT_TRUE(ol.CREAR("TAREA"));  // what succeeds shows nothing
    EXPECT_TRUE(sink.asked.empty());
}

}  // namespace
}  // namespace clinora::core::testing
