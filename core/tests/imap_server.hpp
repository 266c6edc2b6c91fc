/*
 * Runs a real dovecot process for as long as one object lives. The constructor goes step by step:
 * folder and mailbox, user file, port, certificate if TLS is wanted, configuration, process, and
 * at last a wait until the port answers. The failures it checks for do not throw but leave their
 * text in `error`, so a test looks there before it uses `port`. The destructor ends the process
 * first and then removes the folder.
 */
#pragma once
// An IMAP server of a test's own: dovecot with a configuration of its own in
// a private folder, one user and a number of messages in its inbox, on a free
// loopback port. Ready when its port greets; stopped with the object.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <pwd.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

// POSIX leaves this declaration to the program; posix_spawn below gets it so that dovecot starts
// with the test's own environment.
extern char** environ;

namespace clinora::core::testing {

class ImapServer {
public:
    // With `tls` the port speaks TLS only, with a certificate of its own that no one trusts.
    ImapServer(const std::string& user, const std::string& password, int messages, bool tls = false) {
        namespace fs = std::filesystem;
        const char* dovecot = "/usr/sbin/dovecot";
        if (!fs::exists(dovecot)) {
            error = "dovecot no está instalado (scripts/install-deps.sh)";
            return;
        }
        tls_ = tls;
        // An array and not a pointer to a literal, because mkdtemp writes the real name over the
        // X's.
        char tmpl[] = "/tmp/clinora-imap-XXXXXX";
        if (!::mkdtemp(tmpl)) {
            error = "no temporary folder";
            return;
        }
        dir_ = tmpl;
        // As root dovecot drops to its own users, which must reach the mailbox.
        const bool root = ::geteuid() == 0;
        const passwd* me = ::getpwuid(::geteuid());
        const std::string internal = root ? "dovecot" : me->pw_name, login = root ? "dovenull" : me->pw_name;
        // mkdtemp makes the folder for its owner alone; the execute bits let dovecot's users pass
        // through to the mailbox without listing the folder.
        fs::permissions(dir_, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
        const std::string home = dir_ + "/home/" + user;
        for (const char* sub : {"/run", "/state", "/home"}) fs::create_directories(dir_ + sub);
        for (const char* sub : {"cur", "new", "tmp"}) fs::create_directories(home + "/Maildir/" + sub);
        // Messages lie in `new`, where a maildir keeps mail not yet seen. With 2 the files are
        // 1.prueba and 2.prueba; with 0 the inbox is empty. Each stream is a temporary, closed at
        // the end of its statement, so the files are complete before the server starts.
        for (int i = 1; i <= messages; ++i)
            std::ofstream(home + "/Maildir/new/" + std::to_string(i) + ".prueba")
                << "From: laboratorio@example.org\r\nTo: " << user << "@example.org\r\nSubject: Resultado " << i
                << "\r\n\r\nAdjuntamos el resultado.\r\n";
        // Fields of this file are split at colons, so neither name nor password may hold one.
        std::ofstream(dir_ + "/users") << user << ":{PLAIN}" << password << "\n";
        port = freePort();
        // -nodes leaves the key without a passphrase, which dovecot would otherwise need at its
        // start.
        if (tls) {
            const std::string make = "openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=127.0.0.1 -keyout '" +
                                     dir_ + "/clave.pem' -out '" + dir_ + "/certificado.pem' > '" + dir_ +
                                     "/openssl.log' 2>&1";
            if (std::system(make.c_str()) != 0) {
                error = "openssl did not make the certificate";
                return;
            }
        }
        // A listener with port 0 is off, so just one of imap and imaps listens on `port`.
        // first_valid_uid is lowered because dovecot's own system user can lie under the default
        // limit.
        std::ofstream(dir_ + "/dovecot.conf")
            << "base_dir = " << dir_ << "/run\nstate_dir = " << dir_ << "/state\nlog_path = " << dir_
            << "/log\nprotocols = imap\nlisten = 127.0.0.1\n"
            << (tls ? "ssl = required\nssl_cert = <" + dir_ + "/certificado.pem\nssl_key = <" + dir_ + "/clave.pem\n"
                    : std::string("ssl = no\n"))
            << "disable_plaintext_auth = no\n"
            << "auth_mechanisms = plain login\ndefault_internal_user = " << internal
            << "\ndefault_login_user = " << login << "\nfirst_valid_uid = 1\n"
            << "passdb {\n  driver = passwd-file\n  args = scheme=PLAIN username_format=%u " << dir_ << "/users\n}\n"
            << "userdb {\n  driver = static\n  args = uid=" << internal << " gid=" << internal << " home=" << dir_
            << "/home/%u\n}\nmail_location = maildir:~/Maildir\n"
            << "service imap-login {\n  inet_listener imap {\n    port = " << (tls ? 0 : port)
            << "\n  }\n  inet_listener imaps {\n    port = " << (tls ? port : 0)
            << "\n    ssl = yes\n  }\n  chroot =\n}\n"
            << "service anvil {\n  chroot =\n}\n";
        // Done after the messages are written, so that they change owner too. The iterator does
        // not yield the folder it starts from, hence the separate call for /home.
        if (root) {
            const passwd* owner = ::getpwnam(internal.c_str());
            for (const auto& e : fs::recursive_directory_iterator(dir_ + "/home"))
                (void)!::chown(e.path().c_str(), owner->pw_uid, owner->pw_gid);
            (void)!::chown((dir_ + "/home").c_str(), owner->pw_uid, owner->pw_gid);
        }
        const std::string conf = dir_ + "/dovecot.conf";
        // -F keeps dovecot in the foreground: pid_ is then the server itself, which waitReady and
        // the destructor can wait for.
        char* argv[] = {const_cast<char*>(dovecot), const_cast<char*>("-F"), const_cast<char*>("-c"),
                        const_cast<char*>(conf.c_str()), nullptr};
        if (::posix_spawn(&pid_, dovecot, nullptr, nullptr, argv, environ) != 0) {
            error = "dovecot no arranca";
            pid_ = 0;
            return;
        }
        waitReady();
    }
    ~ImapServer() {
        // pid_ is 0 when nothing was started or waitReady has already reaped the process; kill
        // with 0 would signal the test's own process group.
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            int status = 0;
            ::waitpid(pid_, &status, 0);
        }
        // With an error code remove_all reports a failure there instead of throwing out of a
        // destructor.
        std::error_code ec;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
    }
    // A copy would stop the same process and remove the same folder a second time.
    ImapServer(const ImapServer&) = delete;
    ImapServer& operator=(const ImapServer&) = delete;

    int port = 0;
    std::string error;  // empty: ready

private:
    // Binding to port 0 lets the system choose a free port, which getsockname then reads back; the
    // socket is closed so that dovecot can bind it.
    static int freePort() {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        socklen_t n = sizeof a;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n);
        ::close(fd);
        return ntohs(a.sin_port);
    }
    // Until the port greets or the server has ended (then its log says why).
    void waitReady() {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < until) {
            int status = 0;
            // With WNOHANG the call gives 0 while the server runs and its pid once it has ended.
            // It is reaped by then, so pid_ goes back to 0.
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = 0;
                std::ifstream log(dir_ + "/log");
                std::ostringstream s;
                s << log.rdbuf();
                error = "dovecot ended: " + s.str();
                return;
            }
            if (greets()) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        error = "dovecot did not answer on its port";
    }
    bool greets() const {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(std::uint16_t(port));
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bool ok = false;
        if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) {
            // Reading one byte less than the size keeps a zero at the end, so the buffer is a
            // valid C string.
            char b[64] = {};
            // Behind TLS the greeting comes after the handshake: the accepted connection says enough.
            ok = tls_ || (::read(fd, b, sizeof b - 1) > 0 && std::string(b).rfind("* OK", 0) == 0);
        }
        ::close(fd);
        return ok;
    }

    std::string dir_;
    bool tls_ = false;
    pid_t pid_ = 0;
};

}  // namespace clinora::core::testing
