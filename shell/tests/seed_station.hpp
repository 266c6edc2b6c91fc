#pragma once
// A station with its files named into its own folders, GLO:RUTAPROG at its
// program folder, its own secret key and a fixed today (15 March 2027).
#include "core/security/passwords.hpp"
#include "core/tests/params_fixture.hpp"
#include "platform/rt/date.hpp"

namespace clinora::shell {

class SeedStation : public core::testing::NamedStation {
protected:
    void SetUp() override {
        NamedStation::SetUp();
        core::GLO.RUTAPROG = program;
        core::security::setSecretKeyFile(root + "/clave.key");
        rt::setTestClock(rt::date(3, 15, 2027), 0);
        core::GlobalResponse = 0;
    }
    void TearDown() override {
        rt::clearTestClock();
        core::security::setSecretKeyFile({});
        NamedStation::TearDown();
    }
};

}  // namespace clinora::shell
