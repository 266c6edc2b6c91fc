#pragma once
// A station with its data folder loaded, and users written straight into
// the users file the way an older release or the user form left them.
#include <string>

#include "core/dictionary/files/configfiscal.hpp"
#include "core/dictionary/files/secusuml.hpp"
#include "core/dictionary/globals.hpp"
#include "core/tests/users_fixture.hpp"

namespace clinora::shell::testing {

// The frame's start has the fiscal configuration open, its record 1 seeded.
class FrameStation : public core::testing::DataStation {
protected:
    void SetUp() override {
        DataStation::SetUp();
        core::CONFIGFISCAL.access().Open();
        core::CFI.CODIGO = "1";
        EXPECT_EQ(core::CONFIGFISCAL.file().add(), 0);
    }
    void TearDown() override {
        core::CONFIGFISCAL.access().Close();
        DataStation::TearDown();
    }
};

struct UserSpec {
    std::string code{};
    std::string clave{};  // stored as given: readable, or a hash
    std::string question{}, answer{};
    int vence = 0, dias = 0, fecclave = 0, contador = 0;
    int modiffec = 0;
};

inline void addUser(const UserSpec& u) {
    auto& fm = core::SECUSUML.access();
    fm.Open();
    fm.PrimeRecord();
    core::SEC.CODUSER = u.code;
    core::SEC.DESCRIP = "Usuario " + u.code;
    core::SEC.CLAVE = u.clave;
    core::SEC.ACCPRE = u.question;
    core::SEC.ACCRES = u.answer;
    core::SEC.VENCE = u.vence;
    core::SEC.DIASVENCE = u.dias;
    core::SEC.FECCLAVE = u.fecclave;
    core::SEC.CONTADORVENCE = u.contador;
    core::SEC.MODIFFEC = u.modiffec;
    core::SEC.ZOMMRPTDEFAULT = 75;
    EXPECT_EQ(core::SECUSUML.file().add(), 0);
    fm.Close();
}

// The stored record of a user, in the buffer; false when there is none.
inline bool readStoredUser(const std::string& code) {
    auto& fm = core::SECUSUML.access();
    fm.Open();
    core::SEC.CODUSER = code;
    bool found = fm.TryFetch(core::SEC.KEYSEC01) == data::Level::Benign;
    fm.Close();
    return found;
}

}  // namespace clinora::shell::testing
