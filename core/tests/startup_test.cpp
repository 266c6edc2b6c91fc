// The start-up: station keys, names, work files, INIT and KILL.
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>

#include "core/dictionary/files/mensajesnotify.hpp"
#include "core/dictionary/files/tagsave.hpp"
#include "core/dictionary/files/tempetq.hpp"
#include "core/dictionary/files/tempgiros.hpp"
#include "core/dictionary/files/tempultdocumento.hpp"
#include "core/dictionary/medical/serblaboratorios.hpp"
#include "core/dictionary/medical/serhhistoria.hpp"
#include "core/security/passwords.hpp"
#include "core/shared/notify.hpp"
#include "core/startup/data_server.hpp"
#include "core/startup/names.hpp"
#include "core/startup/report_style.hpp"
#include "core/tests/fixture.hpp"
#include "platform/data/connection_counts.hpp"
#include "platform/data/driver.hpp"
#include "platform/data/server_settings.hpp"
#include "platform/data/tests/pg_server.hpp"
#include "platform/rt/locale.hpp"

namespace clinora::core {
namespace {

using testing::Station;

class Startup : public Station {
protected:
    // A data file of this station in the layout of the release before: the
    // dictionary's, without the case and empty-record bits it gained.
    data::FileDef olderLayout(const data::FileDef& now, const char* file) {
        writeSuite("RutaDatos=" + datos + "\n");
        EXPECT_TRUE(readStationKeys(program));
        data::FileDef older = now;
        older.base = nullptr;
        older.nameVariable = nullptr;
        older.fixedName = datos + "\\" + file;
        for (data::KeyDef& k : older.keys) k.flags &= ~(data::KEY_NOCASE | data::KEY_OPT);
        return older;
    }
};

TEST_F(Startup, StationKeysAreCutToWidthAndBytesKeepTheirLowByte) {
    struct Case {
        std::string suite;
        int copias, cheque, usacaja;
        std::string estacion;
    };
    const Case cases[] = {
        {"Copias=300\nEstacion=ABCDEFGH\n", 44, 0, 0, "ABCDEF"},
        {"Copias=2\nchequefactura=1\nusacaja=1\nEstacion=CAJA1\n", 2, 1, 1, "CAJA1"},
        {"Copias=-1\nusacaja=abc\n", 255, 0, 0, " "},
        {"copias= 3 \nESTACION=\n", 3, 0, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.suite);
        writeSuite("RutaDatos=" + datos + "\n" + c.suite);
        ASSERT_TRUE(readStationKeys(program));
        EXPECT_EQ(GLO.COPIAS, c.copias);
        EXPECT_EQ(GLO.CHEQUEFACTURA, c.cheque);
        EXPECT_EQ(DCT.USACAJA, c.usacaja);
        EXPECT_EQ(DCT.ESTACION.str(), c.estacion);
        EXPECT_EQ(GLO.RUTADATOS.str(), datos);
        EXPECT_EQ(GLO.RUTAFOTOS.str(), " ");
    }
    writeSuite("RutaDatos=" + std::string(200, 'x') + "\nFotos=" + std::string(100, 'f') + "\n");
    ASSERT_TRUE(readStationKeys(program));
    EXPECT_EQ(GLO.RUTADATOS.str().size(), 200u) << "a folder is held whole";
    EXPECT_EQ(GLO.RUTAFOTOS.str().size(), 80u);
}

// Every file under `root` outside the two folders: a name cut short makes
// its database in a folder above them.
std::set<std::string> filesOutside(const std::string& root, const std::string& program, const std::string& data) {
    std::set<std::string> found;
    for (const auto& e : std::filesystem::recursive_directory_iterator(root)) {
        const std::string path = e.path().string();
        if (path.starts_with(program + "/") || path.starts_with(data + "/")) continue;
        found.insert(path);
    }
    return found;
}

// Program and data folders far past 124 characters (a Linux path may take
// 4095) are held whole: the station's settings are read from there, the
// files are named and made there, the work files and a notification are
// written there, and nothing is made in a folder above them.
TEST_F(Startup, LongProgramAndDataFoldersAreHeldWhole) {
    const std::string deep = root + "/" + std::string(120, 'p') + "/" + std::string(120, 'q');
    const std::string longProgram = deep + "/programa", longData = deep + "/datos";
    std::filesystem::create_directories(longProgram);
    std::filesystem::create_directories(longData);
    std::ofstream(longProgram + "/Suite.ini") << "[Sistemas]\nRutaDatos=" << longData << "\nEstacion=E1\n";
    const std::set<std::string> outside = filesOutside(root, longProgram, longData);
    ASSERT_EQ(coremod_Load({longProgram}), LoadResult::Ready);
    EXPECT_EQ(filesOutside(root, longProgram, longData), outside) << "made by the start";
    EXPECT_EQ(GLO.RUTAPROG.str(), longProgram);
    EXPECT_EQ(GLO.RUTADATOS.str(), longData);
    EXPECT_EQ(DCT.PARAMEML.str(), longData + "\\CFPARAME.TPS");
    EXPECT_EQ(DCT.GIROSTEMP.str().rfind(longProgram + "\\", 0), 0u) << DCT.GIROSTEMP.str();
    data::RecordFile& work = TEMPGIROS.file();
    if (work.open(data::MODE_SHARED) == data::ERR_NO_FILE) {
        ASSERT_EQ(work.create(), 0);
        ASSERT_EQ(work.open(data::MODE_SHARED), 0);
    }
    GIR.NUMDOC = "1";
    EXPECT_EQ(work.add(), 0);
    work.close();
    EXPECT_TRUE(std::filesystem::exists(longProgram + "/clinora.db"));
    if (!data::testing::onServer()) {
        EXPECT_TRUE(std::filesystem::exists(longData + "/clinora.db"));
    }

    EXPECT_EQ(DCT.MENSAJESNOTIFY.str(), longProgram + "\\NOTSALID.TPS");
    const std::shared_ptr<NotificationClient> kept = setNotificationClient(nullptr);  // the outbox
    DCT.ACTIVARORVEXBEACON = 1;
    DCT.TOKENORVEXBEACON = "tok";
    EXPECT_EQ(notifySubscribers(DailySummary, "Resumen", "Neto: 1.00 "), 0) << lastNotifyProblem();
    setNotificationClient(kept);
    EXPECT_EQ(filesOutside(root, longProgram, longData), outside) << "made by the start or a notification";
    data::RecordFile& outbox = MENSAJESNOTIFY.file();
    ASSERT_EQ(outbox.open(), 0);
    EXPECT_EQ(outbox.records(), 1);
    outbox.close();
}

TEST_F(Startup, TheStationChoosesTheDataFolderOrAServer) {
    // The choice itself, without the server series' own station settings.
    const StationFileHook hook = setStationFileHookForTests(nullptr);
    data::Driver& keyed = data::driverFor(data::DriverKind::Keyed);
    const data::ServerSettings server = data::serverSettings();
    security::setSecretKeyFile(root + "/clinora.key");
    const std::string sealed = security::encryptSecret("s3creta");
    writeSuite("RutaDatos=" + datos +
               "\n[ServidorDatos]\nUsar=1\nServidor=db.clinica\nPuerto=6432\nBase=clinica\n"
               "Usuario=recepcion\nClave=" +
               sealed + "\n");
    ASSERT_TRUE(readStationKeys(program));
    EXPECT_STREQ(data::driverFor(data::DriverKind::Keyed).name(), "PostgreSQL");
    data::ServerSettings s = data::serverSettings();
    EXPECT_EQ(s.host, "db.clinica");
    EXPECT_EQ(s.port, 6432);
    EXPECT_EQ(s.database, "clinica");
    EXPECT_EQ(s.user, "recepcion");
    EXPECT_EQ(s.password, "s3creta");
    EXPECT_TRUE(data::folderOnServer(datos));
    EXPECT_FALSE(data::folderOnServer(root + "/otra"));

    // A key that does not open the password is the start-up's one problem,
    // never a connection without it.
    writeSuite("RutaDatos=" + datos + "\n[ServidorDatos]\nUsar=1\nClave=$sb$AAAA\n");
    sink.asked.clear();
    ASSERT_TRUE(readStationKeys(program));
    EXPECT_TRUE(sink.asked.empty());
    EXPECT_NE(dataServerProblem().find("no se puede abrir su clave"), std::string::npos);
    EXPECT_EQ(data::serverSettings().password, "");

    writeSuite("RutaDatos=" + datos + "\n");
    ASSERT_TRUE(readStationKeys(program));
    EXPECT_STREQ(data::driverFor(data::DriverKind::Keyed).name(), "SQLite");
    security::setSecretKeyFile({});
    setStationFileHookForTests(hook);
    data::setServerSettings(server);
    data::setKeyedDriver(&keyed);
}

// The window's save: the password goes in sealed, a blank one keeps the
// stored one, an emptied key leaves the file, and the start-up reads it all.
TEST_F(Startup, TheServerSettingsAreWrittenWithTheirPasswordSealed) {
    security::setSecretKeyFile(root + "/clinora.key");
    writeSuite("RutaDatos=" + datos + "\n[ServidorDatos]\nArchivoClaves=/etc/claves\n");
    const std::string suite = program + "/Suite.ini";
    DataServerSetting s = readDataServer(suite);
    EXPECT_FALSE(s.use);
    s.use = true;
    s.server.host = "db.clinica";
    s.server.database = "clinica";
    s.server.user = "caja";
    s.server.passFile.clear();
    s.server.sslMode = "verify-full";
    s.server.sslCert = "/etc/clinora/caja.crt";
    s.server.sslKey = "/etc/clinora/caja.key";
    // As long as the window's entry takes, kept whole.
    const std::string password = "s3creta-" + std::string(32, 'x');
    ASSERT_TRUE(writeDataServer(suite, s, password));
    std::ifstream in(suite);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text.find("s3creta"), std::string::npos) << text;
    EXPECT_EQ(text.find("ArchivoClaves"), std::string::npos) << text;

    DataServerSetting again = readDataServer(suite);
    ASSERT_TRUE(writeDataServer(suite, again, ""));  // nothing typed: the stored password stays
    ASSERT_TRUE(readStationKeys(program));
    const data::ServerSettings r = data::serverSettings();
    EXPECT_EQ(r.host, "db.clinica");
    EXPECT_EQ(r.password, password);
    EXPECT_EQ(r.sslMode, "verify-full");
    EXPECT_EQ(r.sslCert, "/etc/clinora/caja.crt");
    EXPECT_EQ(r.sslKey, "/etc/clinora/caja.key");
    writeSuite("RutaDatos=" + datos + "\n");
    ASSERT_TRUE(readStationKeys(program));
    security::setSecretKeyFile({});
}

// A conversion that had to change stored records says which, once, at the
// start: two history entries of one appointment, as an older release kept
// them, before the origin key became unique.
TEST_F(Startup, RecordsAConversionChangedAreToldOnceAtTheStart) {
    data::FileDef older = olderLayout(SERHHISTORIA.def(), "SRHHISTORIA.TPS");
    older.keys[4].flags = data::KEY_DUP;
    {
        data::Record rec(older);
        data::RecordFile f(older, rec);
        ASSERT_EQ(f.create(), 0);
        ASSERT_EQ(f.open(data::MODE_SHARED), 0);
        for (const char* control : {"4611609000000001C1", "4611609100000002C1"}) {
            rec.clear();
            rec.setText(older.fieldNumber("CONTROLCHIS"), control);
            rec.setText(older.fieldNumber("CODIGO"), "P1");
            rec.setText(older.fieldNumber("CONTROLUNICOCITAO"), "5");
            ASSERT_EQ(f.add(), 0);
        }
        f.close();
    }
    resetLoadForTests();
    sink.asked.clear();
    ASSERT_EQ(load(), LoadResult::Ready);
    ASSERT_EQ(sink.asked.size(), 1u);
    EXPECT_EQ(sink.asked[0].title, "Mensaje de Advertencia");
    EXPECT_EQ(sink.asked[0].text, "Al actualizar la estructura del archivo " + datos +
                                      "/SRHHISTORIA.TPS cambiaron estos registros, sin perder ningún dato:|Paciente "
                                      "P1: la entrada 4611609100000002C1 de la historia ya no es de la cita 5 (la "
                                      "cita tiene otra).");
    resetLoadForTests();
    sink.asked.clear();
    ASSERT_EQ(load(), LoadResult::Ready);
    EXPECT_TRUE(sink.asked.empty()) << "told once";
}

// A file whose conversion is refused (two laboratories written alike, which
// the new unique key cannot hold) is named as this system names it.
TEST_F(Startup, AFileLeftUnconvertedIsNamedWithThisSystemsSeparator) {
    data::FileDef older = olderLayout(SERBLABORATORIOS.def(), "SRBVLABORAT.TPS");
    older.keys[0].flags = data::KEY_DUP;  // a key that took the pair
    {
        data::Record rec(older);
        data::RecordFile f(older, rec);
        ASSERT_EQ(f.create(), 0);
        ASSERT_EQ(f.open(data::MODE_SHARED), 0);
        for (int i = 0; i < 2; ++i) {
            rec.clear();
            rec.setText(older.fieldNumber("NOM_LAB"), "Pfizer");
            ASSERT_EQ(f.add(), 0);
        }
        f.close();
    }
    resetLoadForTests();
    sink.asked.clear();
    load();
    const std::string named = "No se pudo actualizar la estructura del archivo " + datos + "/SRBVLABORAT.TPS: ";
    const auto box =
        std::find_if(sink.asked.begin(), sink.asked.end(), [&](const auto& a) { return a.text.starts_with(named); });
    ASSERT_NE(box, sink.asked.end()) << (sink.asked.empty() ? "no box" : sink.asked[0].text);
    EXPECT_EQ(box->text.find('\\'), std::string::npos) << box->text;
}

TEST_F(Startup, NoDataFolderStopsBeforeAnyFileIsNamed) {
    for (bool withFile : {false, true}) {
        SCOPED_TRACE(withFile);
        resetLoadForTests();
        sink.asked.clear();
        DCT.PARAMEML = "";
        DCT.CPDOCUTM = "";
        std::filesystem::remove(program + "/Suite.ini");
        if (withFile) writeSuite("RutaDatos=   \nCopias=1\n");
        EXPECT_EQ(load(), LoadResult::NoDataFolder);
        ASSERT_EQ(sink.asked.size(), 1u);
        EXPECT_EQ(sink.asked[0].title, "Mensaje de Error");
        EXPECT_NE(sink.asked[0].text.find(withFile ? "RutaDatos" : "No se encuentra"), std::string::npos);
        // The file as this system names it, never with the other system's separator.
        EXPECT_NE(sink.asked[0].text.find(" " + program + "/Suite.ini"), std::string::npos) << sink.asked[0].text;
        EXPECT_EQ(sink.asked[0].text.find('\\'), std::string::npos) << sink.asked[0].text;
        EXPECT_EQ(DCT.PARAMEML.str(), "");
        EXPECT_EQ(DCT.CPDOCUTM.str(), "");
        EXPECT_EQ(GLO.COPIAS, withFile ? 1 : 0);
    }
    EXPECT_FALSE(std::filesystem::exists(program + "/clinora.db"));
}

// A data folder that is not there, is a file or cannot be written stops the
// start with one box that names it and the remedy, before any file is named.
TEST_F(Startup, ADataFolderThatCannotHoldTheDataStopsTheStartWithOneBoxNamingIt) {
    if (data::testing::onServer()) GTEST_SKIP() << "the data are on the server: the folder holds none";
    struct Case {
        const char* what;
        std::string folder;
        const char* said;
    };
    const std::string file = datos + "/un-archivo";
    std::ofstream(file) << "x";
    // Not even root may write in a process's folder of /proc.
    const Case cases[] = {
        {"missing", datos + "/no-esta", " no existe."},
        {"a file", file, " no es una carpeta: es un archivo."},
        {"read-only", "/proc/1", " no se puede escribir: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetLoadForTests();
        sink.asked.clear();
        DCT.PARAMEML = "";
        writeSuite("RutaDatos=" + c.folder + "\n");
        EXPECT_EQ(load(), LoadResult::NoDataFolder);
        ASSERT_EQ(sink.asked.size(), 1u) << "one box";
        const std::string& text = sink.asked[0].text;
        EXPECT_EQ(sink.asked[0].title, "Mensaje de Error");
        EXPECT_NE(text.find("La carpeta de datos " + c.folder + " (clave RutaDatos"), std::string::npos) << text;
        EXPECT_NE(text.find(c.said), std::string::npos) << text;
        EXPECT_NE(text.find("abra el programa de nuevo"), std::string::npos) << text;
        EXPECT_EQ(DCT.PARAMEML.str(), "") << "no file named";
    }
    EXPECT_FALSE(std::filesystem::exists(datos + "/no-esta")) << "a missing folder is not made";
}

TEST_F(Startup, AnEmptyOrDamagedDatabaseFileStopsTheStartWithOneBoxAndIsLeftAsItWas) {
    struct Case {
        const char* what;
        bool data;            // the data folder's file, else the station's
        std::string content;  // the file as found
        const char* said;     // what is wrong, as the box says it
        const char* todo;     // what to do, as the box says it
    };
    const Case cases[] = {
        {"empty company", true, "", "está vacío (0 bytes)", "databackup --carpeta "},
        {"overwritten company", true, std::string(8192, 'Z'), "está dañado: no es una base de datos",
         "databackup --carpeta "},
        {"empty station", false, "", "está vacío (0 bytes)", "Guarde ese archivo aparte"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetLoadForTests();
        sink.asked.clear();
        DCT.PARAMEML = "";
        for (const std::string& folder : {program, datos})
            for (const char* extra : {"", "-wal", "-shm"}) std::filesystem::remove(folder + "/clinora.db" + extra);
        const std::string file = (c.data ? datos : program) + "/clinora.db";
        std::ofstream(file, std::ios::binary) << c.content;
        writeSuite("RutaDatos=" + datos + "\n");
        if (c.data && data::testing::onServer()) {
            // The company is on the server: a file left in the folder is nobody's.
            EXPECT_EQ(load(), LoadResult::Ready);
            EXPECT_TRUE(sink.asked.empty());
        } else {
            EXPECT_EQ(load(), LoadResult::DamagedDatabase);
            ASSERT_EQ(sink.asked.size(), 1u) << "one box, not one a file";
            const std::string& text = sink.asked[0].text;
            EXPECT_EQ(sink.asked[0].title, "Mensaje de Error");
            EXPECT_NE(text.find(file + " " + c.said), std::string::npos) << text;
            EXPECT_NE(text.find(c.todo), std::string::npos) << text;
            EXPECT_EQ(DCT.PARAMEML.str(), "") << "no file named";
        }
        std::ifstream in(file, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.content) << "left as it was";
        EXPECT_FALSE(std::filesystem::exists(file + "-wal"));
    }
}

// Root passes over a file's modes: for a scope this thread goes without that
// pass (its effective capability), as any other user would. False when it
// cannot be dropped.
class WithoutOverride {
public:
    WithoutOverride() {
        if (::geteuid() != 0) return;
        if (::syscall(SYS_capget, &head_, caps_) != 0) return;
        __user_cap_data_struct less[2] = {caps_[0], caps_[1]};
        less[0].effective &= ~(1u << CAP_DAC_OVERRIDE);
        dropped_ = ::syscall(SYS_capset, &head_, less) == 0;
    }
    ~WithoutOverride() {
        if (dropped_) (void)::syscall(SYS_capset, &head_, caps_);
    }
    WithoutOverride(const WithoutOverride&) = delete;
    WithoutOverride& operator=(const WithoutOverride&) = delete;
    bool works() const { return ::geteuid() != 0 || dropped_; }

private:
    __user_cap_header_struct head_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct caps_[2]{};
    bool dropped_ = false;
};

// A database file the station's user may not write (another user's on a
// shared folder, or read-only) stops the start with one box naming it and
// what to do, before any file is named; it is left as it was.
TEST_F(Startup, ADatabaseFileTheUserMayNotWriteStopsTheStartWithOneBoxNamingIt) {
    struct Case {
        const char* what;
        bool data;
        const char* file;
        const char* whose;
    };
    const Case cases[] = {
        {"company", true, "clinora.db", "El archivo de la base de datos de la empresa "},
        {"company's journal", true, "clinora.db-wal", "El archivo de la base de datos de la empresa "},
        {"company's lock file", true, "clinora.lck", "El archivo de la base de datos de la empresa "},
        {"station", false, "clinora.db", "El archivo de la base de datos de la estación "},
    };
    writeSuite("RutaDatos=" + datos + "\n");
    ASSERT_EQ(load(), LoadResult::Ready);  // both files made
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.data && data::testing::onServer()) continue;  // the company is on the server
        data::closeKeptConnections();
        const std::string file = (c.data ? datos : program) + "/" + c.file;
        if (!std::filesystem::exists(file)) std::ofstream(file, std::ios::binary) << "";
        std::filesystem::permissions(file, std::filesystem::perms(0444));
        resetLoadForTests();
        sink.asked.clear();
        DCT.PARAMEML = "";
        LoadResult loaded;
        {
            WithoutOverride asAnotherUser;
            if (!asAnotherUser.works()) GTEST_SKIP() << "root's pass over file modes cannot be dropped here";
            loaded = load();
        }
        std::filesystem::permissions(file, std::filesystem::perms(0644));
        EXPECT_EQ(loaded, LoadResult::NoDataFolder);
        ASSERT_EQ(sink.asked.size(), 1u) << "one box";
        const std::string& text = sink.asked[0].text;
        EXPECT_EQ(sink.asked[0].title, "Mensaje de Error");
        EXPECT_NE(text.find(std::string(c.whose) + file + " no se puede escribir"), std::string::npos) << text;
        EXPECT_NE(text.find("permiso de lectura y escritura"), std::string::npos) << text;
        EXPECT_EQ(DCT.PARAMEML.str(), "") << "no file named";
    }
}

// Started with a current folder that is not its program folder, the station
// writes nothing there: neither the start nor a list that opens the saved
// marks of its rows (whose name names no folder).
TEST_F(Startup, AStartFromAnotherFolderWritesNothingThere) {
    const std::filesystem::path elsewhere = root + "/otra", was = std::filesystem::current_path();
    std::filesystem::create_directories(elsewhere);
    std::filesystem::current_path(elsewhere);
    writeSuite("RutaDatos=" + datos + "\n");
    const LoadResult loaded = load();
    const bool opened = TAGSAVE.access().Open() == data::Level::Benign;
    if (opened) TAGSAVE.access().Close();
    std::filesystem::current_path(was);
    EXPECT_EQ(loaded, LoadResult::Ready);
    EXPECT_TRUE(opened);
    std::vector<std::string> left;
    for (const auto& e : std::filesystem::directory_iterator(elsewhere)) left.push_back(e.path().filename().string());
    EXPECT_TRUE(left.empty()) << left.front();
}

TEST_F(Startup, NamesFollowTheNameRule) {
    struct Case {
        std::string folder, parame;
    };
    const Case cases[] = {
        {"/srv/datos", "/srv/datos\\CFPARAME.TPS"},
        {"/srv/datos\\", "/srv/datos\\\\CFPARAME.TPS"},
        {"/srv/datos   ", "/srv/datos\\CFPARAME.TPS"},
    };
    for (const auto& c : cases) {
        nameFiles(Folder::Program, "/prog", c.folder);
        nameFiles(Folder::Data, "/prog", c.folder);
        EXPECT_EQ(DCT.PARAMEML.str(), c.parame);
    }
    EXPECT_EQ(DCT.CPDOCUML.str(), "/srv/datos\\DCHEADER.TPS");
    EXPECT_EQ(DCT.CPDOCUTM.str(), "/prog\\TPHDOCUM.TPS");
    EXPECT_EQ(DCT.CONFIGFISCAL.str(), "/prog\\CFFISCAL.TPS");
    EXPECT_EQ(DCT.TMPCAJAM.str(), "/srv/datos\\CJDEPOSI.TPS");
    EXPECT_EQ(physicalFileOf("CPDVTMPALIAS"), physicalFileOf("TEMPVENCIDOS"));
    EXPECT_EQ(std::string(physicalFileOf("ALIASTEMPETQ2")->file), "TEMPETQ.TPS");
    EXPECT_EQ(physicalFileOf("TAGSAVE"), nullptr);

    std::string longFolder = "/" + std::string(114, 'p');  // 115 characters
    nameFiles(Folder::Program, longFolder, "/d");
    EXPECT_EQ(DCT.CPDOCUTM.str(), longFolder + "\\TPHDOCUM.TPS") << "a name holds its folder whole";
    EXPECT_EQ(DCT.TEMPINVENTML.str(), longFolder + "\\TEMPINVENTML.TPS");
    EXPECT_EQ(physicalFiles().size(), 135u);
}

TEST_F(Startup, WorkFilesAreEmptiedAndTheKeptOnesKeepTheirRecords) {
    writeSuite("RutaDatos=" + datos + "\nEstacion=E1\n");
    ASSERT_EQ(load(), LoadResult::Ready);
    EXPECT_EQ(DCT.PARAMEML.str(), datos + "\\CFPARAME.TPS");
    EXPECT_EQ(GLO.RUTAPROG.str(), program);
    for (auto* f : {&TEMPGIROS.file(), &TEMPETQ.file(), &TEMPULTDOCUMENTO.file()}) {
        if (f->open(data::MODE_SHARED) == data::ERR_NO_FILE) {
            ASSERT_EQ(f->create(), 0);
            ASSERT_EQ(f->open(data::MODE_SHARED), 0);
        }
    }
    GIR.NUMDOC = "1";
    ASSERT_EQ(TEMPGIROS.file().add(), 0);
    TER.INDICE = 7;
    ASSERT_EQ(TEMPETQ.file().add(), 0);
    ULT.CODDOC = 1;
    ULT.CONTROL = "C1";
    ASSERT_EQ(TEMPULTDOCUMENTO.file().add(), 0);
    for (auto* f : {&TEMPGIROS.file(), &TEMPETQ.file(), &TEMPULTDOCUMENTO.file()}) f->close();

    // Another process's handle holds TEMPETQ: it is passed over and keeps its
    // record; the others are still prepared.
    data::Record other(TEMPETQ.def());
    data::RecordFile held(TEMPETQ.def(), other);
    ASSERT_EQ(held.open(data::ACCESS_READ_WRITE | data::SHARE_DENY_ALL), 0);
    int prepared = prepareWorkFiles();
    held.close();

    EXPECT_EQ(TEMPGIROS.file().open(), 0);
    EXPECT_EQ(TEMPGIROS.file().records(), 0);
    EXPECT_EQ(TEMPETQ.file().open(), 0);
    EXPECT_EQ(TEMPETQ.file().records(), 1);
    EXPECT_EQ(TEMPULTDOCUMENTO.file().open(), 0);
    EXPECT_EQ(TEMPULTDOCUMENTO.file().records(), 1);
    for (auto* f : {&TEMPGIROS.file(), &TEMPETQ.file(), &TEMPULTDOCUMENTO.file()}) f->close();
    int declared = 0;
    for (const auto& w : workFilesEmptiedAtStart()) declared += findFile(w.label) ? 1 : 0;
    EXPECT_EQ(prepared, declared - 1);
}

TEST_F(Startup, LoadHandsOverLocaleAndStyleAndBuildsTheFirstThreadsManagers) {
    writeSuite("RutaDatos=" + datos + "\n");
    ASSERT_EQ(load(), LoadResult::Ready);
    EXPECT_TRUE(Dictionary_ManagersBuilt());
    EXPECT_EQ(&TEMPGIROS.access().Errors(), &libraryErrors());
    EXPECT_EQ(currentSettings(), &librarySettings());
    EXPECT_EQ(rt::monthName(9), "Septiembre");
    EXPECT_EQ(reportStyle().icons.size(), 37u);
    EXPECT_EQ(reportStyle().icons.front().file, "~b_AlignBoth.ICO");
    if (const char* src = std::getenv("CLINORA_SOURCE_DIR")) {
        for (const auto& icon : reportStyle().icons) {
            EXPECT_TRUE(std::filesystem::exists(std::string(src) + "/" + icon.picture)) << icon.name;
        }
    }
    EXPECT_EQ(reportStyle().listColor, 16773360);
    EXPECT_EQ(load(), LoadResult::Ready);  // once per process
}

TEST_F(Startup, InitTakesTheFirstCallersObjectsOnly) {
    writeSuite("RutaDatos=" + datos + "\n");
    ASSERT_EQ(load(), LoadResult::Ready);
    coremod_KILL();  // before INIT: nothing
    data::ErrorClass first, second;
    rt::Settings settings(program + "/Clinora.INI");
    coremod_INIT(&first, nullptr);
    EXPECT_EQ(currentErrors(), &first);
    EXPECT_EQ(currentSettings(), &librarySettings());
    EXPECT_EQ(&TEMPETQ.access().Errors(), &first);
    EXPECT_EQ(&ALIASTEMPETQ.access().Errors(), &first);
    coremod_INIT(&second, &settings);
    coremod_KILL();
    coremod_KILL();
    coremod_INIT(&second, &settings);
    EXPECT_EQ(currentErrors(), &first);
    EXPECT_EQ(currentSettings(), &librarySettings());
    EXPECT_EQ(&TEMPETQ.access().Errors(), &first);
    // A thread started afterwards reports through the current object too.
    const data::ErrorClass* seen = nullptr;
    std::thread t([&] {
        DataThread life;
        seen = &TEMPGIROS.access().Errors();
    });
    t.join();
    EXPECT_EQ(seen, &first);
    GlobalLibrary_Unload();
    EXPECT_EQ(currentErrors(), nullptr);
    EXPECT_EQ(currentSettings(), nullptr);
}

}  // namespace
}  // namespace clinora::core
