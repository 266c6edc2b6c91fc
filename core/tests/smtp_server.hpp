/*
 * The constructor binds and listens, then starts one thread that accepts a client, reads its bytes
 * into a buffer and answers line by line until the client quits or hangs up. That thread fills the
 * public fields without a lock, so a test reads them once the client's exchange has ended. A
 * refused login changes only the reply: the credentials are still kept and later commands still
 * accepted.
 */
#pragma once
// A small SMTP server of a test's own on the loopback address: it accepts
// sessions one after another and keeps what the clients said.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sodium.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <thread>
#include <vector>

namespace clinora::core::testing {

class SmtpServer {
public:
    explicit SmtpServer(bool refuseLogin = false) : refuse_(refuseLogin) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(fd_, 1);
        // The port was left at zero, so the system picked a free one; it is read back here for the
        // client to connect to.
        socklen_t n = sizeof a;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &n);
        port = ntohs(a.sin_port);
        // Started last, since the thread uses the socket at once.
        thread_ = std::thread([this] { serve(); });
    }
    // The shutdown wakes a thread waiting in accept, whose failure ends its loop. The join also
    // waits for a session in progress, so a client must have quit or closed by then.
    ~SmtpServer() {
        ::shutdown(fd_, SHUT_RDWR);
        ::close(fd_);
        if (thread_.joinable()) thread_.join();
    }

    int port = 0;
    std::vector<std::string> recipients;  // of every session
    std::string data, credentials;        // of the last one
    std::vector<std::string> messages;    // every message's data, in order

private:
    // One session after another, until the server is stopped.
    void serve() {
        for (int c; (c = ::accept(fd_, nullptr, nullptr)) >= 0;) session(c);
    }
    void session(int c) {
        auto say = [c](const std::string& s) { (void)!::write(c, s.data(), s.size()); };
        say("220 prueba ESMTP\r\n");
        std::string buffer;
        bool inData = false, awaitingCredentials = false;
        for (;;) {
            char b[4096];
            const ssize_t n = ::read(c, b, sizeof b);
            if (n <= 0) break;
            buffer.append(b, std::size_t(n));
            // A body may come in several reads. "Hola\r\n.\r\n" ends at 4: "Hola" is kept and 9
            // bytes go; what follows is read as commands below. Doubled leading dots stay as sent.
            if (inData) {
                const auto end = buffer.find("\r\n.\r\n");
                if (end == std::string::npos) continue;
                data = buffer.substr(0, end);
                messages.push_back(data);
                buffer.erase(0, end + 5);
                inData = false;
                say("250 guardado\r\n");
            }
            // One read may bring several commands or part of one; an unfinished line waits in the
            // buffer. The loop stops at a body so that its lines are not taken for commands.
            for (auto eol = buffer.find("\r\n"); eol != std::string::npos && !inData; eol = buffer.find("\r\n")) {
                const std::string line = buffer.substr(0, eol);
                buffer.erase(0, eol + 2);
                // Tested first: the line after a bare AUTH PLAIN is credentials, whatever it says.
                if (awaitingCredentials) {
                    awaitingCredentials = false;
                    credentials = decode(line);
                    say(refuse_ ? "535 credenciales invalidas\r\n" : "235 bienvenido\r\n");
                } else if (line.rfind("EHLO", 0) == 0)
                    say("250-localhost\r\n250 AUTH PLAIN\r\n");
                else if (line == "AUTH PLAIN")
                    awaitingCredentials = true, say("334 \r\n");
                else if (line.rfind("AUTH PLAIN ", 0) == 0) {
                    credentials = decode(line.substr(11));
                    say(refuse_ ? "535 credenciales invalidas\r\n" : "235 bienvenido\r\n");
                } else if (line.rfind("MAIL FROM:", 0) == 0)
                    say("250 ok\r\n");
                else if (line.rfind("RCPT TO:", 0) == 0)
                    recipients.push_back(line.substr(8)), say("250 ok\r\n");
                else if (line == "DATA") {
                    say("354 adelante\r\n");
                    inData = true;
                    // The body may have come in the same read as DATA; waiting for another read
                    // could then block forever.
                    const auto end = buffer.find("\r\n.\r\n");
                    if (end != std::string::npos) {
                        data = buffer.substr(0, end);
                        messages.push_back(data);
                        buffer.erase(0, end + 5);
                        inData = false;
                        say("250 guardado\r\n");
                    }
                } else if (line == "QUIT") {
                    say("221 adios\r\n");
                    ::close(c);
                    return;
                } else
                    say("250 ok\r\n");
            }
        }
        ::close(c);
    }
    static std::string decode(const std::string& b64) {
        // Decoded bytes never outnumber the base64 characters, so this size suffices: "AGEAYg=="
        // takes 8 and leaves 4, NUL, a, NUL, b.
        std::string out(b64.size(), '\0');
        size_t len = 0;
        sodium_base642bin(reinterpret_cast<unsigned char*>(out.data()), out.size(), b64.c_str(), b64.size(), nullptr,
                          &len, nullptr, sodium_base64_VARIANT_ORIGINAL);
        out.resize(len);
        return out;
    }
    bool refuse_;
    int fd_ = -1;
    std::thread thread_;
};

}  // namespace clinora::core::testing
