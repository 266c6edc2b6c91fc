#include "platform/rt/ini.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <sstream>

using namespace clinora::rt;
namespace fs = std::filesystem;

namespace {

class IniTest : public ::testing::Test {
protected:
    fs::path dir;
    void SetUp() override {
        dir = fs::temp_directory_path() / ("clinora-ini-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(dir);
    }
    std::string file(const std::string& name = "Suite.ini") const { return (dir / name).string(); }
    void write(const std::string& text, const std::string& name = "Suite.ini") const {
        std::ofstream(file(name), std::ios::binary) << text;
    }
    std::string read(const std::string& name = "Suite.ini") const {
        std::ifstream in(file(name), std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
};

TEST_F(IniTest, MissingFileSectionOrKeyGivesTheDefault) {
    EXPECT_EQ(getIni("Sistemas", "RutaDatos", " ", file("none.ini")), " ");
    write("[Otra]\nRutaDatos=X\n[Sistemas]\nCopias=2\n");
    EXPECT_EQ(getIni("Nada", "Copias", " ", file()), " ");
    EXPECT_EQ(getIni("Sistemas", "RutaDatos", " ", file()), " ");
    EXPECT_EQ(getIni("Sistemas", "Copias", " ", file()), "2");
}

TEST_F(IniTest, ReadsByTable) {
    write(
        "; station settings\r\n"
        "garbage line without equals\r\n"
        "[ sistemas ]\r\n"
        "  RutaDatos  =  C:\\Halvane\\Datos  \r\n"
        "factura=\r\n"
        "Copias=\"3\"\r\n"
        "# comment=not a key\r\n"
        "texto=a=b\r\n"
        "utf=Diseño Clínico\r\n"
        "Copias=9\r\n");
    struct Case {
        const char* key;
        const char* want;
    } cases[] = {
        {"RutaDatos", "C:\\Halvane\\Datos"},  // backslashes literal, blanks trimmed
        {"RUTADATOS", "C:\\Halvane\\Datos"},  // names ignore case
        {"factura", ""},                      // present but blank: not the default
        {"Copias", "3"},                      // quotes dropped, first key wins
        {"# comment", "-"},
        {"texto", "a=b"},
        {"utf", "Diseño Clínico"},
        {"garbage line without equals", "-"},
    };
    for (const auto& c : cases) EXPECT_EQ(getIni("Sistemas", c.key, "-", file()), c.want) << c.key;
}

TEST_F(IniTest, WritesCreateFileSectionAndKeysInWriteOrder) {
    ASSERT_TRUE(putIni("Sistemas", "Impfiscal", "0", file()));
    ASSERT_TRUE(putIni("Sistemas", "Gaveta", "1", file()));
    ASSERT_TRUE(putIni("Sistemas", "Copias", "2", file()));
    ASSERT_TRUE(putIni("Sistemas", "Gaveta", "0", file()));  // replaced in place
    ASSERT_TRUE(putIni("Otra", "Clave", "C:\\X\\Y", file()));
    ASSERT_TRUE(putIni("Sistemas", "factura", "", file()));
    EXPECT_EQ(read(), "[Sistemas]\nImpfiscal=0\nGaveta=0\nCopias=2\nfactura=\n[Otra]\nClave=C:\\X\\Y\n");
    EXPECT_EQ(getIni("Otra", "Clave", "", file()), "C:\\X\\Y");
}

TEST_F(IniTest, RewriteKeepsCommentsUnknownLinesAndLineEnds) {
    write("; top\r\n[Sistemas]\r\nRutaDatos=D:\\Datos\r\n???\r\n\r\n[Otra]\r\nk=v\r\n");
    ASSERT_TRUE(putIni("Sistemas", "Estacion", "01", file()));
    ASSERT_TRUE(putIni("Sistemas", "rutadatos", "E:\\Nuevo", file()));
    EXPECT_EQ(read(), "; top\r\n[Sistemas]\r\nRutaDatos=E:\\Nuevo\r\n???\r\nEstacion=01\r\n\r\n[Otra]\r\nk=v\r\n");
    ASSERT_TRUE(removeIni("Otra", "k", file()));
    EXPECT_EQ(getIni("Otra", "k", "-", file()), "-");
}

TEST_F(IniTest, ValueWithLineBreakCannotAddKeys) {
    ASSERT_TRUE(putIni("Sistemas", "MsgVisorL1", "hola\n[Sistemas]\nRutaDatos=X", file()));
    EXPECT_EQ(getIni("Sistemas", "RutaDatos", "-", file()), "-");
    IniFile f;
    ASSERT_TRUE(f.load(file()));
    EXPECT_EQ(f.sections(), std::vector<std::string>{"Sistemas"});
    EXPECT_EQ(f.keys("Sistemas"), std::vector<std::string>{"MsgVisorL1"});
}

TEST_F(IniTest, FailedWriteIsReportedAndFileKept) {
    write("[Sistemas]\nCopias=2\n");
    if (::geteuid() == 0) {
        // root writes anywhere: a folder that is not there still fails.
        std::string why;
        EXPECT_FALSE(putIni("Sistemas", "Copias", "3", (dir / "no" / "x.ini").string(), &why));
        EXPECT_FALSE(why.empty());
        return;
    }
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec, fs::perm_options::replace);
    std::string why;
    EXPECT_FALSE(putIni("Sistemas", "Copias", "3", file(), &why));
    EXPECT_FALSE(why.empty());
    EXPECT_EQ(getIni("Sistemas", "Copias", "", file()), "2");
}

TEST(IniPath, BackslashNamesOpenOnThisSystem) {
    EXPECT_EQ(nativePath(".\\coremod.INI"), "./coremod.INI");
    EXPECT_EQ(nativePath("/opt/clinora\\Suite.ini"), "/opt/clinora/Suite.ini");
}

}  // namespace
