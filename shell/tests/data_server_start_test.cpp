// A station whose data server cannot be used: the program's start-up against
// a server of the test's own (TLS, passwords, a certificate user, on the
// loopback address) and a stand-in without TLS, one case per failure. Each
// shows one message naming the server, what failed and what to check, writes
// the same text to the log, and stops before the frame or any file.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QMessageBox>
#include <QPushButton>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/dictionary/dictionary.hpp"
#include "core/dictionary/files/configfiscal.hpp"
#include "core/dictionary/globals.hpp"
#include "core/security/passwords.hpp"
#include "core/startup/data_server.hpp"
#include "core/startup/startup.hpp"
#include "platform/data/connection_counts.hpp"
#include "platform/data/driver.hpp"
#include "platform/data/file_errors.hpp"
#include "platform/data/record_file.hpp"
#include "platform/data/server_settings.hpp"
#include "platform/data/tests/pg_server.hpp"
#include "platform/qtview/tests/qt_fixture.hpp"
#include "platform/rt/log.hpp"
#include "platform/ui/keys.hpp"
#include "platform/ui/testing/script_driver.hpp"
#include "shell/src/login.hpp"
#include "shell/src/program.hpp"
#include "shell/tests/boxes.hpp"

namespace clinora::shell {
namespace {

namespace fs = std::filesystem;
using data::testing::asServerUser;

// Runs the command through the shell with its output dropped; true only for exit status 0. Callers
// quote their own paths.
bool run(const std::string& cmd) { return std::system((cmd + " > /dev/null 2>&1").c_str()) == 0; }

// A port nothing listens on.
int freePort() {
    // The port in the address stays 0, so the system picks a free one at bind, and getsockname
    // reads back which. Closing the socket leaves the port without a listener, but does not
    // reserve it.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t n = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n);
    ::close(fd);
    // The address holds the port in network byte order; the settings need it as a plain number.
    return ntohs(a.sin_port);
}

// A server that answers every encryption request "no".
class NoTlsServer {
public:
    // Listens before the thread starts, so the port is known and a client can already queue when
    // the constructor returns.
    NoTlsServer() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(fd_, 4);
        socklen_t n = sizeof a;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &n);
        port = ntohs(a.sin_port);
        thread_ = std::thread([this] {
            // Serves one client at a time. Each is closed by the loop's own step before the next
            // accept, and a failing accept, as after the destructor's shutdown, ends the thread.
            for (int c; (c = ::accept(fd_, nullptr, nullptr)) >= 0; ::close(c))
                for (unsigned char head[8]; ::recv(c, head, sizeof head, MSG_WAITALL) == ssize_t(sizeof head);) {
                    // The last four of the eight bytes, high byte first: 4, 210, 22, 47 make
                    // 80877103.
                    const unsigned code =
                        unsigned(head[4]) << 24 | unsigned(head[5]) << 16 | unsigned(head[6]) << 8 | head[7];
                    // Anything but the two encryption requests ends the talk and closes the
                    // client. After an "N" the loop reads again, since a client may ask for the
                    // other kind next.
                    if (code != 80877103u && code != 80877104u) break;
                    (void)!::write(c, "N", 1);
                }
        });
    }
    // The shutdown wakes the thread out of accept; without it join could wait for a client that
    // never comes. Join comes last, as the thread uses fd_ until it ends.
    ~NoTlsServer() {
        ::shutdown(fd_, SHUT_RDWR);
        ::close(fd_);
        thread_.join();
    }
    int port = 0;

private:
    int fd_ = -1;
    // Must be joined before it is destroyed, or the program is terminated.
    std::thread thread_;
};

// One PostgreSQL server is made for the whole suite and one station folder for each test. A test
// writes Suite.ini with writeStation, usually from good() with some keys changed, runs RunProgram,
// and reads what was said in boxes and log. Tests that stop the server must start it again,
// because the ones after them use the same one.
class DataServerStart : public ::testing::Test {
protected:
    // Asserts nothing: a step that fails returns early and leaves ready false, and SetUp then
    // decides what becomes of each test. The order matters: certificates, owner, data folder,
    // access rules, start, and last the role and the database.
    static void SetUpTestSuite() {
        if (data::testing::onServer()) return;
        bin = data::testing::postgresBin();
        if (bin.empty() || !run("openssl version")) return;
        // The process number keeps two runs at the same time out of each other's folder.
        dir = "/tmp/clinora-pgstart-" + std::to_string(getpid());
        fs::remove_all(dir);
        fs::create_directories(dir + "/tls");
        // Opens a quote that each use closes after the file name, as in '.../tls/ca.key'.
        const std::string t = "'" + dir + "/tls/";
        auto authority = [&](const std::string& name) {
            return run("openssl req -x509 -new -newkey rsa:2048 -nodes -days 2 -subj /CN=" + name + " -keyout " + t +
                       name + ".key' -out " + t + name + ".crt'");
        };
        if (!authority("ca") || !authority("otra") ||
            !run("openssl req -new -newkey rsa:2048 -nodes -subj /CN=localhost -keyout " + t + "server.key' -out " + t +
                 "server.csr'") ||
            !run("openssl x509 -req -days 2 -in " + t + "server.csr' -CA " + t + "ca.crt' -CAkey " + t +
                 "ca.key' -CAcreateserial -out " + t + "server.crt'") ||
            !run("chmod 600 " + t + "server.key'"))
            return;
        // The password that good() writes in the station's Clave; initdb gives it to clinora.
        std::ofstream(dir + "/pw") << "buena\n";
        // PostgreSQL does not run as root, so the folder changes owner once the certificates and
        // the password file are in it and before initdb writes there.
        if (geteuid() == 0 && !run("chown -R nobody '" + dir + "'")) return;
        if (!run(asServerUser(bin + "/initdb -D '" + dir + "/data' -A trust -U clinora --pwfile='" + dir +
                              "/pw' -E UTF8 --locale=C --no-sync")))
            return;
        // Replaces the rules made by initdb. Over the network there are only hostssl lines, so a
        // connection in clear matches none and is refused. caja gets in with a certificate alone,
        // clinora with a password alone, and the local socket asks for nothing.
        std::ofstream(dir + "/data/pg_hba.conf") << "local all all trust\n"
                                                    "hostssl all caja 127.0.0.1/32 cert\n"
                                                    "hostssl all clinora 127.0.0.1/32 scram-sha-256\n";
        port = freePort();
        // The watcher before the server: a program ended while it starts takes it too.
        if (!data::testing::stopServerWhenProcessEnds(dir, dir, getpid())) return;
        // started is kept apart from ready: if the role or the database cannot be made, the server
        // is running all the same and has to be stopped at the end.
        if (!(started = startServer())) return;
        // A folder as host means the Unix socket, so the local rule applies and psql needs no
        // password.
        const std::string psql = bin + "/psql -h '" + dir + "' -p " + std::to_string(port) + " -U clinora -d postgres";
        ready = run(psql + " -c 'CREATE ROLE caja LOGIN'") && run(psql + " -c 'CREATE DATABASE clinica'");
    }
    // Called again by the tests that stop the server. Port and data folder stay the same, so a
    // station written before the stop still fits. It waits up to 60 seconds for the server to be
    // up, so true means that it can be used.
    static bool startServer() {
        const std::string tls = dir + "/tls/";
        // These go inside double quotes in the pg_ctl command, which is why the paths carry no
        // quotes here. The authority file is what client certificates are checked against.
        const std::string opts = "-p " + std::to_string(port) + " -k " + dir +
                                 " -c listen_addresses=127.0.0.1 -c fsync=off -c ssl=on -c ssl_cert_file=" + tls +
                                 "server.crt -c ssl_key_file=" + tls + "server.key -c ssl_ca_file=" + tls + "ca.crt";
        return run(asServerUser(bin + "/pg_ctl -D '" + dir + "/data' -l '" + dir + "/server.log' -w -t 60 -o \"" +
                                opts + "\" start"));
    }
    // A fast stop cuts the open sessions instead of waiting for them, and returns once the server
    // is down.
    static bool stopServer() { return run(asServerUser(bin + "/pg_ctl -D '" + dir + "/data' -m fast -w stop")); }
    // Runs too when the set-up gave up halfway: started and dir tell how far it got. The data is
    // thrown away, so an immediate stop will do.
    static void TearDownTestSuite() {
        if (started) run(asServerUser(bin + "/pg_ctl -D '" + dir + "/data' -m immediate -w stop"));
        if (!dir.empty()) fs::remove_all(dir);
    }

    // Both early exits come before station is set, and TearDown takes an empty station to mean
    // that nothing was changed.
    void SetUp() override {
        if (data::testing::onServer()) GTEST_SKIP() << "a server of its own: runs once, outside the pg. series";
        if (!ready)
            CLINORA_WITHOUT_SERVER(bin.empty() ? "PostgreSQL is not installed"
                                               : "the test's server did not start (openssl, initdb or pg_ctl failed)");
        // The hook in place is kept and taken out for the test; TearDown puts it back.
        hook_ = core::setStationFileHookForTests(nullptr);
        station = fs::temp_directory_path() / ("clinora_dsstart_" + std::to_string(getpid()));
        fs::remove_all(station);
        fs::create_directories(station / "datos");
        // The tests run with the station as current folder; the folder they came from was kept in
        // before.
        fs::current_path(station);
        rt::setMessageSink(&boxes);
        // The lock is there because lines may be logged from more than one thread.
        old_ = rt::setLogSink([this](std::string_view, rt::LogLevel level, std::string_view text) {
            std::lock_guard g(logMutex);
            log.push_back({level, std::string(text)});
        });
        // Forgets what an earlier test loaded, so that the program reads this station's file.
        core::resetLoadForTests();
    }
    // The log sink holds this fixture, so it is replaced before the fixture goes. The current
    // folder is left before it is removed.
    void TearDown() override {
        if (!station.empty()) {
            rt::setLogSink(old_);
            rt::setMessageSink(nullptr);
            core::setStationFileHookForTests(hook_);
            data::setKeyedDriver(nullptr);
            fs::current_path(before);
            fs::remove_all(station);
        }
    }

    // The station's Suite.ini: its data folder and [ServidorDatos], the server's keys first.
    void writeStation(const std::string& server) {
        // The stream is a temporary, closed at the end of the statement, so the file is complete
        // before the program reads it. The server's keys come last and so belong to
        // [ServidorDatos].
        std::ofstream(station / "Suite.ini")
            << "[Sistemas]\nRutaDatos=" << (station / "datos").string() << "\n[ServidorDatos]\nUsar=1\n"
            << server;
    }
    // The keys that reach the server, with `changed` ("Key=value" lines) in place of theirs.
    std::string good(const std::string& changed = {}) const {
        // good("Clave=mala\n") gives that line first and then the other five of these six. A
        // changed line must end in a line break, or the next key would be joined to it.
        const std::string base = "Servidor=127.0.0.1\nPuerto=" + std::to_string(port) +
                                 "\nBase=clinica\nUsuario=clinora\nClave=buena\nModoSSL=require\n";
        std::string out = changed;
        for (std::size_t at = 0; at < base.size();) {
            const std::size_t end = base.find('\n', at);
            const std::string line = base.substr(at, end - at + 1);
            // The line break put before both texts lets a key match only at the start of a line,
            // up to and including its "=". A name that merely ends in the same letters does not
            // replace it.
            if (("\n" + changed).find("\n" + line.substr(0, line.find('=') + 1)) == std::string::npos) out += line;
            at = end + 1;
        }
        return out;
    }
    std::string tls(const std::string& file) const { return dir + "/tls/" + file; }

    // Each way a station's server can fail it: the station's keys, what the
    // message says failed, what it tells the user to check, and the port named.
    struct Failure {
        // server holds the lines handed to good(), so it lists only what differs from a working
        // station. failed and check are pieces looked for in the message, not the whole of it.
        std::string name, server, failed, check;
        int port;
    };
    std::vector<Failure> failures(int plainPort) const {
        const int nobody = freePort();
        // Each case breaks one thing and leaves the rest working. With verify-full the authority
        // is the right one, so only the name can fail; with otra.crt the mode is verify-ca, which
        // leaves the name out, so only the authority can. caja fails because its rule wants a
        // certificate and the station has none.
        return {
            {"server down", "Puerto=" + std::to_string(nobody) + "\n", "El servidor no responde", "listen_addresses",
             nobody},
            {"missing database", "Base=nohay\n", "La base «nohay» no existe en el servidor", "createdb", port},
            {"wrong password", "Clave=mala\n", "El servidor no aceptó la clave del usuario «clinora»", "ArchivoClaves",
             port},
            {"server without TLS", "Puerto=" + std::to_string(plainPort) + "\n", "El servidor no ofrece TLS", "ssl=on",
             plainPort},
            {"certificate of another name", "ModoSSL=verify-full\nCertificadoRaiz=" + tls("ca.crt") + "\n",
             "El certificado del servidor no es para el nombre «127.0.0.1»", "subjectAltName", port},
            {"another authority", "ModoSSL=verify-ca\nCertificadoRaiz=" + tls("otra.crt") + "\n",
             "no está firmado por la autoridad de CertificadoRaiz", "ssl_cert_file", port},
            {"missing root certificate", "ModoSSL=verify-ca\nCertificadoRaiz=/nohay/ca.crt\n",
             "No se puede leer el certificado raíz «/nohay/ca.crt»", "CertificadoRaiz", port},
            {"no client certificate", "Usuario=caja\n", "pide un certificado de la estación", "LlaveCertificado", port},
            {"refused in clear", "ModoSSL=disable\n", "no admite conexiones de esta estación", "hostssl", port},
        };
    }

    struct Line {
        rt::LogLevel level;
        std::string text;
    };
    // Shared by the whole suite: filled once by SetUpTestSuite and used by every test's keys and
    // paths.
    static inline std::string bin, dir;
    static inline int port = 0;
    // started means there is a server to stop; ready, that the role and the database exist too and
    // the tests can run.
    static inline bool started = false, ready = false;
    // before is taken when the fixture is built, ahead of SetUp's change of folder. station stays
    // empty until SetUp gets past its skips.
    fs::path station, before = fs::current_path();
    Boxes boxes;
    std::mutex logMutex;
    std::vector<Line> log;
    rt::LogSink old_;
    core::StationFileHook hook_ = nullptr;
};

TEST_F(DataServerStart, EachFailureIsOneMessageNamingTheServerAndWhatToCheck) {
    NoTlsServer plain;
    const std::string where = "servidor «127.0.0.1», puerto ";
    for (const Failure& c : failures(plain.port)) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so the loaded settings, the boxes and the log are emptied
        // each time; otherwise the count of one message would include the case before.
        core::resetLoadForTests();
        boxes.seen.clear();
        log.clear();
        writeStation(good(c.server));
        // The function passed to RunProgram stands for the frame, so the flag tells whether the
        // start got that far.
        bool framed = false;
        EXPECT_EQ(RunProgram([&] { framed = true; }), ProgramEnd::NoDataServer);
        EXPECT_FALSE(framed);
        ASSERT_EQ(boxes.seen.size(), 1u);
        const std::string& text = boxes.seen[0].text;
        EXPECT_EQ(boxes.seen[0].title, "Mensaje de Error");
        EXPECT_NE(text.find("La estación no puede usar su servidor de datos (" + where + std::to_string(c.port)),
                  std::string::npos)
            << text;
        EXPECT_NE(text.find(c.failed), std::string::npos) << text;
        EXPECT_NE(text.find("Compruebe: "), std::string::npos) << text;
        EXPECT_NE(text.find(c.check), std::string::npos) << text;
        // The box breaks its lines with bars, the log has spaces in their place; apart from that
        // the texts must be equal.
        std::string line = text;
        for (char& ch : line)
            if (ch == '|') ch = ' ';
        std::vector<std::string> errors;
        for (const Line& l : log)
            if (l.level == rt::LogLevel::Error) errors.push_back(l.text);
        // Compared as whole lists, so a second error line fails just as a missing one does.
        EXPECT_EQ(errors, std::vector<std::string>{line});
        EXPECT_FALSE(fs::exists(station / "Clinora.INI"));
    }
}

// The server takes the station: the log names the server, and the password
// written readable by hand is sealed in the station file.
TEST_F(DataServerStart, AReachableServerIsNamedInTheLogAndItsPasswordSealed) {
    writeStation(good());
    bool framed = false;
    EXPECT_EQ(RunProgram([&] { framed = true; }), ProgramEnd::Closed);
    EXPECT_TRUE(framed);
    EXPECT_TRUE(boxes.seen.empty());
    bool named = false;
    for (const Line& l : log) {
        // The line must begin with this text, hence the comparison with 0. Its end is left open,
        // as the log goes on after the database.
        named = named || l.text.find("Datos en el servidor de datos (servidor «127.0.0.1», puerto " +
                                     std::to_string(port) + ", base «clinica»") == 0;
        EXPECT_EQ(l.text.find("Carpeta de datos"), std::string::npos) << l.text;
    }
    EXPECT_TRUE(named);
    // Read back from the station file, so this checks what was written there: no longer the plain
    // password, yet still opening to it.
    const core::DataServerSetting stored = core::readDataServer((station / "Suite.ini").string());
    EXPECT_TRUE(core::security::isEncrypted(stored.sealedPassword)) << stored.sealedPassword;
    EXPECT_EQ(core::security::decryptSecret(stored.sealedPassword).value_or(""), "buena");
}

// An installed station's Suite.ini is a link to the one in its settings
// folder: what is said of its Clave names that file, the one to edit.
TEST_F(DataServerStart, WhatIsSaidOfTheClaveNamesTheSettingsFileNotItsLink) {
    const fs::path config = station / "config";
    fs::create_directories(config);
    std::ofstream(config / "Suite.ini") << "[Sistemas]\nRutaDatos=" << (station / "datos").string()
                                        << "\n[ServidorDatos]\nUsar=1\n"
                                        << good();
    fs::create_symlink(config / "Suite.ini", station / "Suite.ini");
    // Resolved in full, because the temporary folder may itself be reached through a link and the
    // messages name the real path.
    const std::string real = fs::weakly_canonical(config / "Suite.ini").string();
    core::security::setSecretKeyFile({});
    EXPECT_EQ(RunProgram([] {}), ProgramEnd::Closed);
    std::vector<std::string> sealed;
    // Picks out the sealing line alone; the comparison then demands exactly one, with the real
    // path.
    for (const Line& l : log)
        if (l.text.find("quedó sellada") != std::string::npos) sealed.push_back(l.text);
    EXPECT_EQ(sealed, std::vector<std::string>{"La clave del servidor de datos quedó sellada en " + real});
    // Sealing must write through the link. Replacing it with a plain file would leave the settings
    // folder with the old text.
    EXPECT_TRUE(fs::is_symlink(station / "Suite.ini"));
    // Without the key the sealed Clave cannot be opened: the message names the same file.
    ASSERT_TRUE(fs::remove(station / "datos" / "clinora.key"));
    // Removing the file is not enough: the key kept in memory is dropped too, or the password
    // could still be opened.
    core::security::setSecretKeyFile({});
    core::resetLoadForTests();
    boxes.seen.clear();
    EXPECT_EQ(RunProgram([] {}), ProgramEnd::NoDataServer);
    ASSERT_EQ(boxes.seen.size(), 1u);
    EXPECT_NE(boxes.seen[0].text.find("(Clave de la sección ServidorDatos de " + real + ")"), std::string::npos)
        << boxes.seen[0].text;
}

// A sealed password without its key (missing, unreadable, another one) is one
// message and no connection: the station never signs in without it.
TEST_F(DataServerStart, ASealedPasswordWithoutItsKeyIsOneMessageAndNoConnection) {
    // The password sealed with the store's key, as the settings window does.
    core::GLO.RUTAPROG = station.string();
    core::GLO.RUTADATOS = (station / "datos").string();
    const fs::path key = station / "datos" / "clinora.key";
    core::security::setSecretKeyFile({});  // no key kept from another station
    ASSERT_TRUE(core::security::ensureSecretKey(nullptr));
    const std::string sealed = core::security::encryptSecret("buena", core::security::kWholeSecret);
    ASSERT_TRUE(fs::exists(key));
    // Moved aside and not deleted, since the last part of the test needs this very key back.
    fs::rename(key, station / "guardada.key");
    struct Case {
        std::string name, why;
        std::function<void()> make;
    };
    // The order counts. The first case does nothing because the key has just been moved away; the
    // second writes a key of 32 bytes that sealed nothing; the third replaces it with 5 bytes, too
    // short to be one.
    const Case cases[] = {
        {"missing", "no existe en esta estación", [] {}},
        {"another key", "no es el que selló la clave",
         [&] {
             core::security::setSecretKeyFile({});
             std::ofstream(key, std::ios::binary) << std::string(32, 'k');
         }},
        {"damaged", "está dañado", [&] { std::ofstream(key, std::ios::binary) << "corta"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.make();
        // After the file is changed, so that the program has to look for the key again and meets
        // this case's file.
        core::security::setSecretKeyFile({});
        core::resetLoadForTests();
        boxes.seen.clear();
        writeStation(good("Clave=" + sealed + "\n"));
        // Both counters are added up, so the check fails whichever of the two moves during the
        // run.
        const std::uint64_t connections = data::serverConnectionsMade() + data::serverConnectionsTaken();
        EXPECT_EQ(RunProgram([] {}), ProgramEnd::NoDataServer);
        EXPECT_EQ(data::serverConnectionsMade() + data::serverConnectionsTaken(), connections);
        ASSERT_EQ(boxes.seen.size(), 1u);
        const std::string& text = boxes.seen[0].text;
        EXPECT_NE(text.find("no se puede abrir su clave"), std::string::npos) << text;
        EXPECT_NE(text.find(c.why), std::string::npos) << text;
        EXPECT_NE(text.find("copie el archivo de llave de una estación que funcione a " + key.string()),
                  std::string::npos)
            << text;
        EXPECT_EQ(text.find('\\'), std::string::npos) << text;
    }
    // The key put back: the station connects with the sealed password.
    fs::remove(key);
    fs::rename(station / "guardada.key", key);
    core::security::setSecretKeyFile({});
    core::resetLoadForTests();
    boxes.seen.clear();
    EXPECT_EQ(RunProgram([] {}), ProgramEnd::Closed);
    EXPECT_TRUE(boxes.seen.empty());
}

// The server lost while the station works: a file opened then is told the
// server cannot be reached (after trying again), never "Acceso denegado", and
// opens once the server is back.
TEST_F(DataServerStart, AServerLostWhileTheStationRunsIsUnreachableNotRefused) {
    writeStation(good());
    // The work is done inside the frame's function, that is, with the station started and signed
    // on to the server, which is then stopped under it.
    EXPECT_EQ(RunProgram([&] {
                  // Two files, so that one is already open when the server goes and the other is
                  // opened for the first time afterwards.
                  data::RecordFile* stores = core::threadFile("ALMACEN");
                  data::RecordFile* again = core::threadFile("ALIASALMACEN");
                  ASSERT_TRUE(stores && again);
                  ASSERT_EQ(stores->openOrCreate(), 0);
                  ASSERT_TRUE(stopServer());
                  EXPECT_EQ(again->open(data::MODE_SHARED), data::ERR_DRIVER);
                  const std::string told = data::fileErrorDriverText();
                  EXPECT_NE(told.find("No se puede llegar al servidor de datos (servidor «127.0.0.1», puerto " +
                                      std::to_string(port)),
                            std::string::npos)
                      << told;
                  EXPECT_NE(told.find("vuelve a conectarse en cuanto el servidor responda"), std::string::npos) << told;
                  ASSERT_TRUE(startServer());
                  // The same file object opens with nothing reset or reloaded: the station
                  // recovers by itself once the server answers.
                  EXPECT_EQ(again->open(data::MODE_SHARED), 0) << data::fileErrorDriverText();
                  again->close();
                  stores->close();
              }),
              ProgramEnd::Closed);
}

// The server lost between the start and the sign-in: the sign-in's reads are
// told in the driver's words, "No se puede llegar al servidor de datos", in a
// box and in the log, not as a read of a file; never a silent reset nor an
// unknown user.
TEST_F(DataServerStart, ASignInWhileTheServerIsLostSaysItCannotReachIt) {
    writeStation(good());
    ui::testing::ScriptDriver d;
    // Starts at a value that is not the one expected, so the 0 checked below must come from Login.
    std::uint8_t signedIn = 9;
    EXPECT_EQ(RunProgram([&] {
                  // The frame's start has the fiscal configuration open, as it always has.
                  core::CONFIGFISCAL.access().Open();
                  // Stored while the server still answers, so the file is open and has its record
                  // when the server is lost.
                  core::CFI.CODIGO = "1";
                  ASSERT_EQ(core::CONFIGFISCAL.file().add(), 0);
                  ASSERT_TRUE(stopServer());
                  // The files that cannot be opened and the company record not read, each told once.
                  d.answer(rt::BUTTON_OK).answer(rt::BUTTON_OK).answer(rt::BUTTON_OK);
                  d.type("?GLO:CODUSER", "ANA")
                      .press(ui::key::TAB)
                      .answer(rt::BUTTON_OK)  // the user cannot be read
                      .type("?LOC:CLAVE", "Secreta")
                      .accept("?Iniciar")
                      .answer(rt::BUTTON_OK)  // nor when signing in
                      .accept("?Salir");
                  signedIn = Login();
                  // The server is back before the file is closed and before the tests that follow.
                  ASSERT_TRUE(startServer());
                  core::CONFIGFISCAL.access().Close();
              }),
              ProgramEnd::Closed);
    EXPECT_EQ(signedIn, 0);
    EXPECT_TRUE(d.ok()) << d.account();
    std::vector<std::string> shown;
    for (const auto& m : d.messages()) shown.push_back(m.text);
    // Without a message the loop below would check nothing and pass.
    ASSERT_FALSE(shown.empty()) << d.account();
    for (const std::string& t : shown) {
        EXPECT_NE(
            t.find("No se puede llegar al servidor de datos (servidor «127.0.0.1», puerto " + std::to_string(port)),
            std::string::npos)
            << t;
        EXPECT_EQ(t.find("no está registrado"), std::string::npos) << t;
        EXPECT_EQ(t.find("leyendo el archivo"), std::string::npos) << "the server named, not a file: " << t;
    }
    bool logged = false;
    // The box alone is not enough: the reason must be in the log too, as a warning or worse.
    for (const Line& l : log)
        logged = logged || (l.level >= rt::LogLevel::Warning &&
                            l.text.find("No se puede llegar al servidor de datos") != std::string::npos);
    EXPECT_TRUE(logged) << d.account();
}

// Each message as the user sees it, in the test folder's screenshots
// ("data_server_<failure>.png").
TEST_F(DataServerStart, Screenshot) {
    NoTlsServer plain;
    // Takes out the sink set by SetUp, so the messages come up as real boxes that can be drawn.
    rt::setMessageSink(nullptr);
    qtview::testing::QtScreen screen;
    // Built from before, because the current folder is the station's and is deleted after the
    // test.
    const QString shots = QString::fromStdString((before / "screenshots").string());
    QDir().mkpath(shots);
    for (const Failure& c : failures(plain.port)) {
        SCOPED_TRACE(c.name);
        core::resetLoadForTests();
        writeStation(good(c.server));
        // The program waits inside its message until a button is pressed, so it runs beside the
        // test, which meanwhile finds the box, draws it and closes it.
        qtview::testing::Logic logic([] { RunProgram([] {}); });
        QMessageBox* box = nullptr;
        ASSERT_TRUE(qtview::testing::waitFor(
            [&] { return (box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) != nullptr; }));
        EXPECT_NE(box->text().toStdString().find(c.failed), std::string::npos) << box->text().toStdString();
        qtview::testing::settle(200);
        // "server down" becomes data_server_server_down.png.
        QString file = QString::fromStdString(c.name);
        file.replace(' ', '_');
        EXPECT_TRUE(box->grab().toImage().save(shots + "/data_server_" + file + ".png"));
        // The click is what lets RunProgram return; without it the check that the logic finished
        // could not pass.
        box->buttons().front()->click();
        EXPECT_TRUE(logic.finished());
    }
}

}  // namespace
}  // namespace clinora::shell
