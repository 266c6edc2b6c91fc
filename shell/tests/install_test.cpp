#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

#include "core/security/passwords.hpp"
#include "platform/data/driver.hpp"
#include "platform/rt/ini.hpp"
#include "shell/src/command_line.hpp"
#include "shell/src/station_paths.hpp"

namespace clinora::shell {
namespace {

namespace fs = std::filesystem;

TEST(CommandLine, HelpVersionAndBadOptions) {
    struct Case {
        std::vector<std::string> args;
        bool run;
        int code;
        bool toError;
        std::string contains;
    };
    const std::vector<Case> cases = {
        {{"Clinora"}, true, ExitClosed, false, ""},
        {{"Clinora", "--version"}, false, ExitClosed, false, "Clinora 9.8.7"},
        {{"Clinora", "-v"}, false, ExitClosed, false, "Clinora 9.8.7"},
        {{"Clinora", "--help"}, false, ExitClosed, false, "--estacion <carpeta>"},
        {{"Clinora", "--nada"}, false, ExitUsage, true, "nada"},
        {{"Clinora", "suelto"}, false, ExitUsage, true, "Argumento no esperado: suelto"},
        {{"Clinora", "--estacion"}, false, ExitUsage, true, "--estacion"},
        {{"Clinora", "--help"}, false, ExitClosed, false, "--empresa <nombre>"},
        {{"Clinora", "--empresa"}, false, ExitUsage, true, "--empresa"},
        {{"Clinora", "--empresa", "  "}, false, ExitUsage, true, "Falta el nombre de --empresa."},
    };
    for (const Case& c : cases) {
        const CommandLine cl = parseCommandLine(c.args, "9.8.7");
        EXPECT_EQ(cl.run, c.run) << c.args.back();
        EXPECT_EQ(cl.exitCode, c.code) << c.args.back();
        EXPECT_EQ(cl.toError, c.toError) << c.args.back();
        EXPECT_NE(cl.output.find(c.contains), std::string::npos) << cl.output;
        if (c.code == ExitUsage) {
            EXPECT_NE(cl.output.find("--help"), std::string::npos) << "with the usage";
        }
    }
    EXPECT_EQ(parseCommandLine({"Clinora", "-e", "/srv/est"}, "1").stationFolder, "/srv/est");
    const CommandLine named = parseCommandLine({"Clinora", "--empresa", " Clínica Sol "}, "1");
    EXPECT_TRUE(named.run);
    EXPECT_EQ(named.companyName, "Clínica Sol");
}

class StationFolderTest : public ::testing::Test {
protected:
    // Another user reaches it when the tests run as root: root's own
    // temporary folder may be closed to others, /tmp never is.
    fs::path root = (::geteuid() == 0 ? fs::path("/tmp") : fs::temp_directory_path()) /
                    ("clinora_station_" + std::to_string(::getpid()));
    std::map<std::string, std::string> env;
    EnvLookup lookup() {
        return [this](const char* n) -> const char* {
            auto it = env.find(n);
            return it == env.end() ? nullptr : it->second.c_str();
        };
    }
    void SetUp() override {
        fs::remove_all(root);
        fs::create_directories(root / "instalado");
        std::ofstream(root / "instalado" / kInstalledMarker) << "[Instalacion]\n";
        fs::create_directories(root / "desarrollo");
        env["HOME"] = (root / "casa").string();
    }
    void TearDown() override { fs::remove_all(root); }
};

TEST_F(StationFolderTest, ADevelopmentBuildKeepsItsProgramFolder) {
    const StationFolder s = chooseStationFolder("", (root / "desarrollo").string(), lookup(), "/nonexistent");
    EXPECT_EQ(s.folder, (root / "desarrollo").string());
    EXPECT_FALSE(s.installed);
    ASSERT_TRUE(prepareStationFolder(s, nullptr));
    EXPECT_FALSE(fs::exists(root / "desarrollo" / "Suite.ini"));  // as before: the run script writes it
}

TEST_F(StationFolderTest, AnInstalledProgramUsesTheUsersXdgFoldersOrTheAdministratorsChoice) {
    const std::string exe = (root / "instalado").string();
    const fs::path casa = root / "casa";
    // The defaults under HOME, each variable when it is set, never a relative one (the XDG rules).
    struct Case {
        std::map<std::string, std::string> set;
        fs::path state, config, data;
    };
    const std::vector<Case> cases = {
        {{}, casa / ".local/state/clinora", casa / ".config/clinora", casa / ".local/share/clinora"},
        {{{"XDG_STATE_HOME", (root / "st").string()},
          {"XDG_CONFIG_HOME", (root / "cf").string()},
          {"XDG_DATA_HOME", (root / "dt").string()}},
         root / "st/clinora",
         root / "cf/clinora",
         root / "dt/clinora"},
        {{{"XDG_STATE_HOME", "relativo"}, {"XDG_CONFIG_HOME", "relativo"}, {"XDG_DATA_HOME", "relativo"}},
         casa / ".local/state/clinora",
         casa / ".config/clinora",
         casa / ".local/share/clinora"},
    };
    for (const Case& c : cases) {
        env = c.set;
        env["HOME"] = casa.string();
        const StationFolder s = chooseStationFolder("", exe, lookup(), "/nonexistent");
        EXPECT_EQ(s.folder, c.state.string());
        EXPECT_EQ(s.config, c.config.string());
        EXPECT_EQ(s.data, c.data.string());
        EXPECT_TRUE(s.installed);
    }

    const fs::path system = root / "estacion.ini";
    std::ofstream(system) << "[Estacion]\nCarpeta=" << (root / "srv").string() << "\n";
    const StationFolder shared = chooseStationFolder("", exe, lookup(), system.string());
    EXPECT_EQ(shared.folder, (root / "srv").string());
    EXPECT_TRUE(shared.config.empty());
    // The command line wins over everything.
    const StationFolder given = chooseStationFolder((root / "otra").string(), exe, lookup(), system.string());
    EXPECT_EQ(given.folder, (root / "otra").string());
    EXPECT_TRUE(given.config.empty());
}

// A new station: its settings in ~/.config/clinora, its work files and log in
// ~/.local/state/clinora (where the program works, Suite.ini a link there),
// its data in ~/.local/share/clinora. Settings the program writes go to the
// configuration's file.
TEST_F(StationFolderTest, ANewInstalledStationGetsItsOwnSettingsAndFolders) {
    const fs::path casa = root / "casa";
    const std::string exe = (root / "instalado").string();
    const StationFolder s = chooseStationFolder("", exe, lookup(), "/nonexistent");
    ASSERT_TRUE(s.installed);
    std::string why;
    ASSERT_TRUE(prepareStationFolder(s, &why)) << why;
    const fs::path f(s.folder), config = casa / ".config/clinora", data = casa / ".local/share/clinora";
    EXPECT_EQ(f, casa / ".local/state/clinora");
    for (const fs::path& folder : {f, config, data}) {
        struct stat st {};
        ASSERT_EQ(::stat(folder.c_str(), &st), 0) << folder;
        EXPECT_EQ(st.st_mode & 0777, 0700u) << folder;
    }
    ASSERT_TRUE(fs::is_regular_file(fs::symlink_status(config / "Suite.ini")));
    ASSERT_TRUE(fs::is_symlink(f / "Suite.ini"));
    rt::IniFile ini;
    ASSERT_TRUE(ini.load((f / "Suite.ini").string()));
    EXPECT_EQ(ini.get("Sistemas", "RutaDatos", ""), (data / "datos").string());
    EXPECT_EQ(ini.get("Sistemas", "Reportes", ""), (data / "reportes").string());
    for (const char* sub : {"datos", "reportes", "fotos"}) EXPECT_TRUE(fs::is_directory(data / sub)) << sub;
    EXPECT_FALSE(fs::exists(data / "Suite.ini"));

    // A station set up by hand keeps its settings; what the program writes in
    // its folder's Suite.ini lands in the configuration's, the link kept.
    ini.set("Sistemas", "RutaDatos", "/srv/compartido");
    ASSERT_TRUE(ini.save((f / "Suite.ini").string()));
    ASSERT_TRUE(rt::putIni("Registro", "Nivel", "debug", (f / "Suite.ini").string()));
    EXPECT_TRUE(fs::is_symlink(f / "Suite.ini"));
    ASSERT_TRUE(prepareStationFolder(chooseStationFolder("", exe, lookup(), "/nonexistent"), &why)) << why;
    rt::IniFile again;
    again.load((config / "Suite.ini").string());
    EXPECT_EQ(again.get("Sistemas", "RutaDatos", ""), "/srv/compartido");
    EXPECT_EQ(again.get("Registro", "Nivel", ""), "debug");
    // A link removed by hand is made again.
    fs::remove(f / "Suite.ini");
    ASSERT_TRUE(prepareStationFolder(s, &why)) << why;
    EXPECT_TRUE(fs::is_symlink(f / "Suite.ini"));

    // A folder that cannot be made is told, not taken.
    std::ofstream(root / "archivo") << "x";
    EXPECT_FALSE(prepareStationFolder({(root / "archivo" / "sub").string(), true}, &why));
    EXPECT_NE(why.find("No se pudo crear la carpeta de la estación"), std::string::npos);
}

// A station of an earlier release, all of it in ~/.local/share/clinora, keeps
// working there as it was; one with the new settings file never goes back.
TEST_F(StationFolderTest, AStationOfAnEarlierReleaseKeepsItsOneFolder) {
    const fs::path casa = root / "casa", old = casa / ".local/share/clinora";
    fs::create_directories(old / "datos");
    std::ofstream(old / "Suite.ini") << "[Sistemas]\nRutaDatos=" << (old / "datos").string() << "\n";
    const std::string exe = (root / "instalado").string();
    const StationFolder s = chooseStationFolder("", exe, lookup(), "/nonexistent");
    EXPECT_EQ(s.folder, old.string());
    EXPECT_TRUE(s.config.empty());
    std::string why;
    ASSERT_TRUE(prepareStationFolder(s, &why)) << why;
    EXPECT_FALSE(fs::exists(casa / ".config"));
    EXPECT_FALSE(fs::exists(casa / ".local/state"));
    EXPECT_FALSE(fs::is_symlink(old / "Suite.ini"));
    rt::IniFile ini;
    ASSERT_TRUE(ini.load((old / "Suite.ini").string()));
    EXPECT_EQ(ini.get("Sistemas", "RutaDatos", ""), (old / "datos").string());

    fs::create_directories(casa / ".config/clinora");
    std::ofstream(casa / ".config/clinora/Suite.ini") << "[Sistemas]\n";
    EXPECT_EQ(chooseStationFolder("", exe, lookup(), "/nonexistent").folder, (casa / ".local/state/clinora").string());
}

// A station folder that is there with its settings but cannot be written by
// this user: the program says so and ends with 3 at once.
TEST_F(StationFolderTest, AFolderTheUserCannotWriteEndsTheProgramWithItsMessage) {
    const fs::path folder = root / "ajena";
    fs::create_directories(folder);
    std::ofstream(folder / "Suite.ini") << "[Sistemas]\nRutaDatos=" << (folder / "datos").string() << "\n";
    const fs::path program = fs::canonical("/proc/self/exe").parent_path().parent_path() / "bin" / "Clinora";
    if (!fs::exists(program)) GTEST_SKIP() << program << " is not built";
    // Root writes everywhere: the program then runs as root without the
    // capabilities that pass over a folder's modes. Not as another user, who
    // may not reach a build in a home folder.
    ::chmod(folder.c_str(), 0555);
    const std::string as = ::geteuid() == 0 ? "setpriv --inh-caps=-dac_override,-dac_read_search,-fowner "
                                              "--bounding-set=-dac_override,-dac_read_search,-fowner -- "
                                            : "";
    const fs::path said = root / "said";
    const int status = std::system((as + "env QT_QPA_PLATFORM=offscreen '" + program.string() + "' --estacion '" +
                                    folder.string() + "' > /dev/null 2> '" + said.string() + "'")
                                       .c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), int(ExitStationFolder));
    std::ifstream in(said);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text.rfind("No se puede escribir en la carpeta de la estación " + folder.string(), 0), 0u) << text;
    EXPECT_EQ(text.find("Almacen"), std::string::npos) << text;
    ::chmod(folder.c_str(), 0755);
}

// The administrator's folder for a group of users: the program's umask from
// estacion.ini (007 when not given), so the data files one user makes and the
// key are the group's to read and write.
TEST_F(StationFolderTest, TheAdministratorsSharedFolderKeepsItsFilesWritableForTheGroup) {
    const std::string exe = (root / "instalado").string();
    const fs::path system = root / "estacion.ini";
    std::ofstream(system) << "[Estacion]\nCarpeta=" << (root / "srv").string() << "\n";
    StationFolder s = chooseStationFolder("", exe, lookup(), system.string());
    EXPECT_TRUE(s.shared);
    EXPECT_EQ(s.umask, 07u);
    std::ofstream(system) << "[Estacion]\nCarpeta=" << (root / "srv").string() << "\nUmask=002\n";
    EXPECT_EQ(chooseStationFolder("", exe, lookup(), system.string()).umask, 02u);
    EXPECT_FALSE(chooseStationFolder("", exe, lookup(), "/nonexistent").shared);

    const mode_t before = ::umask(s.umask);
    std::string why;
    ASSERT_TRUE(prepareStationFolder(s, &why)) << why;
    struct stat st {};
    ASSERT_EQ(::stat(s.folder.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 02770u);
    const gid_t group = st.st_gid;
    // A data file made there, and the key.
    const fs::path datos = fs::path(s.folder) / "datos";
    std::shared_ptr<data::Database> db;
    ASSERT_EQ(data::sqliteDriver().connect(datos.string(), db), 0);
    db.reset();
    core::security::setSecretKeyFile(datos / "clinora.key");
    EXPECT_TRUE(core::security::ensureSecretKey(&why)) << why;
    core::security::setSecretKeyFile({});
    ::umask(before);
    for (const char* name : {"clinora.db", "clinora.key"}) {
        ASSERT_EQ(::stat((datos / name).c_str(), &st), 0) << name;
        EXPECT_EQ(st.st_mode & 0777, 0660u) << name;
        EXPECT_EQ(st.st_gid, group) << name;
    }
    // Another user of the group writes there.
    if (::geteuid() == 0) {
        ASSERT_EQ(std::system(("chgrp -R nogroup '" + s.folder + "' && chmod 755 '" + root.string() + "'").c_str()), 0);
        EXPECT_EQ(std::system(("runuser -u nobody -- test -w '" + (datos / "clinora.db").string() + "'").c_str()), 0);
        EXPECT_EQ(std::system(("runuser -u nobody -- test -r '" + (datos / "clinora.key").string() + "'").c_str()), 0);
    }
}

}  // namespace
}  // namespace clinora::shell
