// The station's data-server window: the password is stored sealed and the
// connection can be tried before it is saved.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "core/security/passwords.hpp"
#include "core/startup/data_server.hpp"
#include "platform/data/tests/pg_server.hpp"
#include "platform/ui/message_details.hpp"
#include "platform/ui/testing/script_driver.hpp"
#include "shell/src/data_server_window.hpp"
#include "shell/src/station_settings.hpp"
#include "shell/tests/login_fixture.hpp"

namespace clinora::shell {
namespace {

using ui::testing::ScriptDriver;

// Each test gets a station folder from the base fixture and a secret key of its own inside it. The
// script is lined up in a driver first, ServidorDatos_Win then plays it, and the result is read
// from the station file.
class DataServerWindowTest : public testing::FrameStation {
protected:
    // The base goes first because it provides root. TearDown goes the other way round and lets go
    // of the key before the folder.
    void SetUp() override {
        FrameStation::SetUp();
        core::security::setSecretKeyFile(root + "/clinora.key");
    }
    void TearDown() override {
        core::security::setSecretKeyFile({});
        FrameStation::TearDown();
    }
    // The file as raw text, to look for a password in clear anywhere in it, whatever key it might
    // stand under.
    static std::string stationText() {
        std::ifstream in(thisStationFile());
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

// The window is opened twice on the same station file: first to store a password, then to change
// only the user.
TEST_F(DataServerWindowTest, TheTypedPasswordIsSealedAndABlankOneKeepsIt) {
    {
        ScriptDriver d;
        d.accept("?Usar").type("?Servidor", "db.clinica").type("?Usuario", "caja").type("?Clave", "s3creta");
        // This first OK must be refused and leave the window open, or the steps on the next line
        // would have nowhere to type.
        d.accept("?OK").answer(rt::BUTTON_OK);  // no database yet
        d.type("?Base", "clinica").accept("?OK").answer(rt::BUTTON_OK);
        ServidorDatos_Win();
        ASSERT_TRUE(d.ok()) << d.account();
        ASSERT_EQ(d.messages().size(), 2u);
        EXPECT_EQ(d.messages()[0].text, "Debe indicar la base de datos del servidor.");
    }
    EXPECT_EQ(stationText().find("s3creta"), std::string::npos);
    const core::DataServerSetting s = core::readDataServer(thisStationFile());
    EXPECT_TRUE(s.use);
    EXPECT_EQ(s.server.host, "db.clinica");
    EXPECT_EQ(s.server.database, "clinica");
    EXPECT_EQ(core::security::decryptSecret(s.sealedPassword).value_or(""), "s3creta");

    ScriptDriver d;
    // The password field is left alone, so the OK comes with it blank; that must not overwrite the
    // sealed one.
    d.type("?Usuario", "recepcion").accept("?OK").answer(rt::BUTTON_OK);
    ServidorDatos_Win();
    ASSERT_TRUE(d.ok()) << d.account();
    const core::DataServerSetting again = core::readDataServer(thisStationFile());
    EXPECT_EQ(again.server.user, "recepcion");
    EXPECT_EQ(core::security::decryptSecret(again.sealedPassword).value_or(""), "s3creta");
}

TEST_F(DataServerWindowTest, TryingTheConnectionTellsWhetherTheServerTookIt) {
    const data::testing::TestServer& server = data::testing::testServer();
    if (!server.error.empty()) CLINORA_WITHOUT_SERVER(server.error);
    // The settings of a server that is really running, so the first try can succeed; the second
    // changes the database and nothing else.
    const data::ServerSettings live = data::testing::settingsFor(server.dir);
    ScriptDriver d;
    d.accept("?Usar")
        .type("?Servidor", live.host)
        .type("?Puerto", std::to_string(live.port))
        .type("?Base", live.database)
        .type("?Usuario", live.user)
        .accept("?Probar")
        .answer(rt::BUTTON_OK)
        .type("?Base", "no_existe")
        .accept("?Probar")
        .answer(rt::BUTTON_OK)
        .accept("?Cancel");
    ServidorDatos_Win();
    ASSERT_TRUE(d.ok()) << d.account();
    ASSERT_EQ(d.messages().size(), 2u);
    EXPECT_EQ(d.messages()[0].text, "La conexión con el servidor de datos es correcta.");
    // The box says in one short line what failed; the server, what to check
    // and the server's own words are its details.
    const std::string shown = d.messages()[1].text;
    // The text before the mark is the short line, the text after it the details. The search must
    // succeed before the text is cut there.
    const std::size_t mark = shown.find(ui::kDetailsMark);
    ASSERT_NE(mark, std::string::npos) << shown;
    EXPECT_EQ(shown.substr(0, mark), "No se pudo conectar. La base «no_existe» no existe en el servidor.");
    const std::string details = shown.substr(mark + 1);
    // A search backwards from position 0 can match only at the very start.
    EXPECT_EQ(details.rfind("Servidor: servidor ", 0), 0u) << details;
    EXPECT_NE(details.find("|Compruebe: La clave Base de [ServidorDatos]"), std::string::npos) << details;
    const std::size_t answer = details.find("|Respuesta del servidor: ");
    ASSERT_NE(answer, std::string::npos) << details;
    // Searched from the answer on, since the name also stands in the short line and must be found
    // in the server's own words.
    EXPECT_NE(details.find("no_existe", answer), std::string::npos) << details;
    EXPECT_FALSE(core::readDataServer(thisStationFile()).use);  // cancelled: nothing written
}

}  // namespace
}  // namespace clinora::shell
