// A station whose "Modo SSL" is left empty, against a server that offers no
// TLS: a stand-in that answers every encryption request "no" and notes
// whether the sign-in then came in clear.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>

#include "platform/data/postgres_driver.hpp"
#include "platform/data/tests/pg_server.hpp"

namespace clinora::data::testing {
namespace {

// An IPv4 address of this machine that is not a loopback one; empty when none.
std::string outerAddress() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return {};
    std::string found;
    for (ifaddrs* a = list; a && found.empty(); a = a->ifa_next) {
        if (!a->ifa_addr || a->ifa_addr->sa_family != AF_INET) continue;
        char text[INET_ADDRSTRLEN] = {};
        inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(a->ifa_addr)->sin_addr, text, sizeof text);
        if (std::string(text).rfind("127.", 0) != 0) found = text;
    }
    freeifaddrs(list);
    return found;
}

class PlainServer {
public:
    PlainServer() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_ANY);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(fd_, 4);
        socklen_t n = sizeof a;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &n);
        port = ntohs(a.sin_port);
        thread_ = std::thread([this] { serve(); });
    }
    ~PlainServer() {
        ::shutdown(fd_, SHUT_RDWR);
        ::close(fd_);
        thread_.join();
    }
    int port = 0;
    std::atomic<int> clearSignIns{0};

private:
    void serve() {
        for (;;) {
            const int c = ::accept(fd_, nullptr, nullptr);
            if (c < 0) return;
            // Requests for TLS or GSS encryption (8 bytes) are each answered "N".
            for (;;) {
                unsigned char head[8];
                if (::recv(c, head, sizeof head, MSG_WAITALL) != ssize_t(sizeof head)) break;
                const unsigned code =
                    unsigned(head[4]) << 24 | unsigned(head[5]) << 16 | unsigned(head[6]) << 8 | head[7];
                if (code == 80877103u || code == 80877104u) {
                    (void)!::write(c, "N", 1);
                    continue;
                }
                ++clearSignIns;  // a start-up message: the user's name in clear
                break;
            }
            ::close(c);
        }
    }
    int fd_ = -1;
    std::thread thread_;
};

TEST(ServerTls, AServerElsewhereIsNeverReachedInClearUnlessTheModeSaysSo) {
    if (onServer()) GTEST_SKIP() << "no server needed: runs once, outside the pg. series";
    const std::string outer = outerAddress();
    if (outer.empty()) CLINORA_WITHOUT("this machine has no address but loopback");
    PlainServer server;
    ServerSettings s;
    s.port = server.port;
    s.database = "clinica";
    s.user = "caja";

    s.host = outer;
    EXPECT_NE(checkServer(s), "");
    EXPECT_EQ(server.clearSignIns, 0);
    EXPECT_EQ(clearConnectionRisk(s), "");

    s.sslMode = "prefer";  // set so by the administrator: told, then taken
    EXPECT_NE(clearConnectionRisk(s).find("no está en esta máquina"), std::string::npos);
    checkServer(s);
    EXPECT_EQ(server.clearSignIns, 1);

    s.host = "127.0.0.1";  // on this machine clear stays possible
    s.sslMode.clear();
    checkServer(s);
    EXPECT_EQ(server.clearSignIns, 2);
    EXPECT_EQ(clearConnectionRisk(s), "");
}

TEST(ServerTls, WhatCountsAsThisMachine) {
    for (const char* host :
         {"", "/var/run/postgresql", "localhost", "LOCALHOST", "127.0.0.1", "127.1.2.3", "::1", "localhost,/tmp"})
        EXPECT_TRUE(serverOnThisMachine(host)) << host;
    for (const char* host : {"db.clinica", "192.168.1.10", "localhost,db.clinica", "10.127.0.1"})
        EXPECT_FALSE(serverOnThisMachine(host)) << host;
}

}  // namespace
}  // namespace clinora::data::testing
