// Password hashes and sealed secrets, and the users file holding neither a
// password nor a secret in the clear.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <iterator>

#include "core/dictionary/files/secusuml.hpp"
#include "core/dictionary/globals.hpp"
#include "core/security/passwords.hpp"
#include "core/tests/fixture.hpp"
#include "platform/data/tests/pg_server_run.hpp"
#include "platform/rt/password_cost.hpp"

namespace clinora::core {
namespace {

namespace sec = security;

class Secrets : public testing::Station {
protected:
    void SetUp() override {
        Station::SetUp();
        sec::setSecretKeyFile(program + "/clinora.key");
    }
    void TearDown() override {
        sec::setSecretKeyFile({});
        Station::TearDown();
    }
    static std::string contents(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
};

TEST_F(Secrets, AHashAcceptsTheRightPasswordOnly) {
    std::string hash = sec::hashPassword("Clave#2026");
    EXPECT_TRUE(sec::isHashed(hash));
    EXPECT_EQ(hash.find("Clave#2026"), std::string::npos);
    EXPECT_LT(hash.size(), 128u);  // fits SEC:CLAVE
    EXPECT_TRUE(sec::verifyPassword(hash, "Clave#2026"));
    EXPECT_FALSE(sec::verifyPassword(hash, "clave#2026"));
    EXPECT_FALSE(sec::verifyPassword(hash, ""));
    EXPECT_NE(sec::hashPassword("Clave#2026"), hash);  // salted
    EXPECT_FALSE(sec::needsRehash(hash));
    EXPECT_EQ(sec::hashPassword(""), "");  // no password
}

// A station hashes at the interactive cost whatever a test program chose;
// a hash checks at either cost, and one made cheaper is made again.
TEST_F(Secrets, AStationsHashTakesTheInteractiveCostAndACheaperOneIsMadeAgain) {
    struct Restore {
        ~Restore() { rt::setPasswordCost(rt::PasswordCost::Least); }
    } restore;
    const std::string cheap = sec::hashPassword("Clave#2026");  // the test programs' cost
    rt::setPasswordCost(rt::PasswordCost::Interactive);
    const std::string hash = sec::hashPassword("Clave#2026");
    EXPECT_NE(hash.find("$m=65536,t=2,p=1$"), std::string::npos) << hash;
    EXPECT_FALSE(sec::needsRehash(hash));
    EXPECT_TRUE(sec::verifyPassword(cheap, "Clave#2026"));
    EXPECT_FALSE(sec::verifyPassword(cheap, "clave#2026"));
    EXPECT_TRUE(sec::needsRehash(cheap));
}

TEST_F(Secrets, AnOldReadablePasswordStillSignsInAndAsksToBeHashed) {
    EXPECT_FALSE(sec::isHashed("secreto"));
    EXPECT_TRUE(sec::verifyPassword("secreto", "secreto"));
    EXPECT_FALSE(sec::verifyPassword("secreto", "secret"));
    EXPECT_FALSE(sec::verifyPassword("secreto", "secretO"));
    EXPECT_TRUE(sec::needsRehash("secreto"));
}

TEST_F(Secrets, ASealedSecretOpensWithItsKeyOnly) {
    std::string sealed = sec::encryptSecret("usuario-sms-clave");
    EXPECT_TRUE(sec::isEncrypted(sealed));
    EXPECT_EQ(sealed.find("usuario-sms-clave"), std::string::npos);
    EXPECT_EQ(sec::decryptSecret(sealed), "usuario-sms-clave");
    EXPECT_NE(sec::encryptSecret("usuario-sms-clave"), sealed);        // a fresh nonce each time
    EXPECT_LT(sec::encryptSecret(std::string(40, 'x')).size(), 101u);  // the longest fits SEC:CLAVE_SMS
    EXPECT_EQ(sec::decryptSecret(sec::encryptSecret(std::string(40, 'x'))), std::string(32, 'x'));

    struct stat st {};
    ASSERT_EQ(::stat((program + "/clinora.key").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    std::string altered = sealed;
    altered[10] = altered[10] == 'A' ? 'B' : 'A';
    EXPECT_EQ(sec::decryptSecret(altered), std::nullopt);
    sec::setSecretKeyFile(program + "/otra.key");
    EXPECT_EQ(sec::decryptSecret(sealed), std::nullopt);
    EXPECT_EQ(sec::decryptSecret("legible"), "legible");  // an old value, to be sealed again
}

// One key per data store: every station of the store opens what another
// sealed; a station's old key of its program folder is taken by a store that
// has none yet, and still opens what that station sealed with it before.
TEST_F(Secrets, EveryStationOfADataStoreOpensWhatAnotherSealed) {
    sec::setSecretKeyFile({});
    auto station = [&](const std::string& name, const std::string& data) {
        const std::string folder = root + "/" + name;
        std::filesystem::create_directories(folder);
        GLO.RUTAPROG = folder;
        GLO.RUTADATOS = data;
        return folder;
    };
    auto sealOldStyle = [&](const std::string& folder, const std::string& clear) {
        sec::setSecretKeyFile(folder + "/clinora.key");  // where each station kept its key before
        std::string sealed = sec::encryptSecret(clear);
        sec::setSecretKeyFile({});
        return sealed;
    };

    station("caja1", datos);
    const std::string sealed = sec::encryptSecret("sms-empresa");
    EXPECT_EQ(sec::secretKeyFile(), std::filesystem::path(datos) / "clinora.key");
    struct stat st {};
    ASSERT_EQ(::stat((datos + "/clinora.key").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_FALSE(std::filesystem::exists(root + "/caja1/clinora.key"));
    station("caja2", datos);
    EXPECT_EQ(sec::decryptSecret(sealed), "sms-empresa");

    // An install from before: the first station's key becomes the store's.
    const std::string otherStore = root + "/datos2";
    std::filesystem::create_directories(otherStore);
    const std::string before = sealOldStyle(station("caja3", otherStore), "vieja-caja3");
    EXPECT_EQ(sec::decryptSecret(before), "vieja-caja3");
    EXPECT_EQ(contents(otherStore + "/clinora.key"), contents(root + "/caja3/clinora.key"));
    station("caja4", otherStore);
    EXPECT_EQ(sec::decryptSecret(before), "vieja-caja3");

    // A later station keeps its own old key for what it sealed with it.
    const std::string own = sealOldStyle(station("caja5", otherStore), "vieja-caja5");
    EXPECT_EQ(sec::decryptSecret(own), "vieja-caja5");
    EXPECT_EQ(sec::decryptSecret(sec::encryptSecret("nueva")), "nueva");
    station("caja6", otherStore);
    EXPECT_EQ(sec::decryptSecret(own), std::nullopt);  // told to the user by the caller

    // The setting names the place.
    const std::string folder = station("caja7", datos);
    std::ofstream(folder + "/Suite.ini") << "[Seguridad]\nArchivoClave=" << root << "/compartida/llave.key\n";
    EXPECT_EQ(sec::secretKeyFile(), std::filesystem::path(root + "/compartida/llave.key"));
    GLO.RUTAPROG = "";
    GLO.RUTADATOS = "";
}

// A new key is written whole. A key file that holds no key (emptied, cut)
// once held the one secrets were sealed with: it is told with its remedy and
// left as it is, never given a new key.
TEST_F(Secrets, TheKeyFileIsWrittenWholeAndADamagedOneIsTold) {
    const std::string key = program + "/clinora.key";
    sec::setSecretKeyFile(key);
    const std::string sealed = sec::encryptSecret("llave-nueva");
    EXPECT_EQ(sec::decryptSecret(sealed), "llave-nueva");
    EXPECT_EQ(std::filesystem::file_size(key), 32u);
    for (const auto& e : std::filesystem::directory_iterator(program))
        EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();

    const struct {
        const char* contents;
        const char* told;
    } cases[] = {{"corta", "está dañado"}, {"", "está vacío"}};
    for (const auto& c : cases) {
        std::ofstream(key, std::ios::trunc) << c.contents;
        sec::setSecretKeyFile(key);
        std::string why;
        EXPECT_FALSE(sec::ensureSecretKey(&why)) << c.told;
        EXPECT_NE(why.find(c.told), std::string::npos) << why;
        EXPECT_NE(why.find("copia de seguridad"), std::string::npos) << why;
        EXPECT_EQ(sec::secretKeyProblem(), why);
        EXPECT_EQ(sec::decryptSecret(sealed), std::nullopt);
        EXPECT_THROW(sec::encryptSecret("otra"), std::runtime_error) << c.told;
        EXPECT_EQ(contents(key), c.contents);  // left for the administrator to mend
    }
}

TEST_F(Secrets, TheUsersFileKeepsNoPasswordOrSecretInTheClear) {
    writeSuite("RutaDatos=" + datos + "\n");
    ASSERT_EQ(load(), LoadResult::Ready);
    ASSERT_EQ(SECUSUML.access().Open(), data::Level::Benign);
    SECUSUML.buffer().clear();
    SEC.CODUSER = "ANA";
    SEC.CLAVE = "Zq7Clave10";
    SEC.CLAVEANTERIOR = "Zq7Viej8";
    SEC.ACCPRE = "Nombre de mi perro";
    SEC.ACCRES = "Firulais-Respuesta";
    SEC.CLAVE_SMS = "SmsSecreto-32-caracteres-maximo";
    sec::sealUserSecrets(SEC);
    sec::sealUserSecrets(SEC);  // a second call leaves the hashes alone
    ASSERT_EQ(SECUSUML.file().add(), 0);
    SECUSUML.access().Close();

    std::string stored;
    if (data::testing::onServer()) {  // a table of the station's database there
        data::PhysicalName pn;
        ASSERT_TRUE(data::splitPhysicalName(SECUSUML.decl().def.physicalName(), pn));
        ASSERT_EQ(data::testing::serverCommand("SELECT t::text FROM datos.\"" + pn.table + "\" t", nullptr, &stored,
                                               data::testing::stationDatabase(datos)),
                  "");
    } else {
        for (const auto& entry : std::filesystem::directory_iterator(datos)) stored += contents(entry.path());
    }
    ASSERT_NE(stored.find("Nombre de mi perro"), std::string::npos);  // the question is no secret
    for (const char* secret : {"Zq7Clave10", "Zq7Viej8", "Firulais-Respuesta", "SmsSecreto-32"}) {
        EXPECT_EQ(stored.find(secret), std::string::npos) << secret;
    }

    ASSERT_EQ(SECUSUML.access().Open(), data::Level::Benign);
    SECUSUML.buffer().clear();
    SEC.CODUSER = "ANA";
    ASSERT_EQ(SECUSUML.file().get(SEC.KEYSEC01), 0);
    EXPECT_TRUE(sec::verifyPassword(SEC.CLAVE.get(), "Zq7Clave10"));
    EXPECT_FALSE(sec::verifyPassword(SEC.CLAVE.get(), "Zq7Clave1"));
    EXPECT_TRUE(sec::verifyPassword(SEC.CLAVEANTERIOR.get(), "Zq7Viej8"));
    EXPECT_TRUE(sec::verifyPassword(SEC.ACCRES.get(), "Firulais-Respuesta"));
    EXPECT_EQ(sec::decryptSecret(SEC.CLAVE_SMS.get()), "SmsSecreto-32-caracteres-maximo");
    SECUSUML.access().Close();
}

}  // namespace
}  // namespace clinora::core
