// A station that signs in to the data server with a client certificate: a
// server of its own on the loopback address with TLS, which takes only
// certificates signed by the test's authority and names them by user.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/data/postgres_driver.hpp"
#include "platform/data/tests/pg_server.hpp"

namespace clinora::data::testing {
namespace {

bool run(const std::string& cmd) { return std::system((cmd + " > /dev/null 2>&1").c_str()) == 0; }

// A loopback port no one listens on now: a port made from the process id
// met another program's on a busy machine.
int freeLoopbackPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t n = sizeof a;
    const bool ok = fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
                    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n) == 0;
    if (fd >= 0) ::close(fd);
    return ok ? ntohs(a.sin_port) : 0;
}

class CertificateServer : public ::testing::Test {
protected:
    void SetUp() override {
        if (onServer()) {
            GTEST_SKIP() << "a server of its own: runs once, outside the pg. series";
        }
        bin = postgresBin();
        if (bin.empty()) CLINORA_WITHOUT_SERVER("PostgreSQL is not installed");
        if (!run("openssl version")) CLINORA_WITHOUT_SERVER("openssl is not installed");
        dir = "/tmp/clinora-pgcert-" + std::to_string(getpid());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir + "/tls");
        ASSERT_TRUE(makeCertificates());
        port = freeLoopbackPort();
        ASSERT_GT(port, 0);
        if (geteuid() == 0) {
            ASSERT_TRUE(run("chown -R nobody '" + dir + "'"));
        }
        ASSERT_TRUE(
            run(asServerUser(bin + "/initdb -D '" + dir + "/data' -A trust -U clinora -E UTF8 --locale=C --no-sync")));
        std::ofstream(dir + "/data/pg_hba.conf") << "local all all trust\n"
                                                    "hostssl all clinora 127.0.0.1/32 cert\n";
        const std::string tls = dir + "/tls/";
        const std::string opts = "-p " + std::to_string(port) + " -k " + dir +
                                 " -c listen_addresses=127.0.0.1 -c fsync=off -c ssl=on -c ssl_cert_file=" + tls +
                                 "server.crt -c ssl_key_file=" + tls + "server.key -c ssl_ca_file=" + tls + "ca.crt";
        // The watcher before the server: a program ended while it starts takes it too.
        ASSERT_TRUE(stopServerWhenProcessEnds(dir, dir, getpid()));
        ASSERT_TRUE(run(asServerUser(bin + "/pg_ctl -D '" + dir + "/data' -l '" + dir + "/server.log' -w -t 60 -o \"" +
                                     opts + "\" start")))
            << dir << "/server.log";
        started = true;
    }
    void TearDown() override {
        if (started) run(asServerUser(bin + "/pg_ctl -D '" + dir + "/data' -m immediate -w stop"));
        if (!dir.empty()) std::filesystem::remove_all(dir);
    }

    // An authority, the server's certificate and two users' certificates.
    bool makeCertificates() {
        const std::string t = "'" + dir + "/tls/";
        auto sign = [&](const std::string& name, const std::string& cn) {
            return run("openssl req -new -newkey rsa:2048 -nodes -subj /CN=" + cn + " -keyout " + t + name +
                       ".key' -out " + t + name + ".csr'") &&
                   run("openssl x509 -req -days 2 -in " + t + name + ".csr' -CA " + t + "ca.crt' -CAkey " + t +
                       "ca.key' -CAcreateserial -out " + t + name + ".crt'");
        };
        return run("openssl req -x509 -new -newkey rsa:2048 -nodes -days 2 -subj /CN=clinora-pruebas -keyout " + t +
                   "ca.key' -out " + t + "ca.crt'") &&
               sign("server", "localhost") && sign("caja", "clinora") && sign("otro", "otro") &&
               run("chmod 600 " + t + "server.key' " + t + "caja.key' " + t + "otro.key'");
    }

    ServerSettings station(const std::string& certificate) const {
        ServerSettings s;
        s.host = "127.0.0.1";
        s.port = port;
        s.database = "postgres";
        s.user = "clinora";
        s.sslMode = "verify-ca";
        s.sslRootCert = dir + "/tls/ca.crt";
        if (!certificate.empty()) {
            s.sslCert = dir + "/tls/" + certificate + ".crt";
            s.sslKey = dir + "/tls/" + certificate + ".key";
        }
        return s;
    }

    std::string bin, dir;
    int port = 0;
    bool started = false;
};

TEST_F(CertificateServer, OnlyTheUsersOwnCertificateLetsTheStationIn) {
    // The client's key must be the client's own; the server's files went to its user.
    if (geteuid() == 0) {
        ASSERT_TRUE(run("chown root '" + dir + "/tls/caja.key' '" + dir + "/tls/otro.key'"));
    }
    EXPECT_EQ(checkServer(station("caja")), "");
    EXPECT_NE(checkServer(station("")), "");      // no certificate
    EXPECT_NE(checkServer(station("otro")), "");  // another user's
    ServerSettings plain = station("caja");
    plain.sslMode = "disable";
    const std::string refused = checkServer(plain);
    EXPECT_EQ(refused.rfind("No se pudo conectar con el servidor de datos: ", 0), 0u) << refused;
}

}  // namespace
}  // namespace clinora::data::testing
