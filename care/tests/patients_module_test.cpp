// caremod's entries: the first caller's objects stay, and the code-change
// user is a setting with its shipped value.
#include <gtest/gtest.h>

#include "care/module.hpp"
#include "core/tests/party_forms_fixture.hpp"

namespace clinora::care {
namespace {

using namespace core::testing;

class CareModule : public WindowStation {};

TEST_F(CareModule, ASecondInitKeepsTheFirstCallersObjectsAndEveryFileIsAttached) {
    // Process-long: the libraries keep them after the test.
    static data::ErrorClass first, second;
    static rt::Settings a(program + "/a.INI"), b(program + "/b.INI");
    caremod_INIT(&first, &a);
    caremod_INIT(&second, &b);
    EXPECT_EQ(&caremod().errors(), &first);
    EXPECT_EQ(&caremod().settings(), &a);
    EXPECT_TRUE(caremod().skippedFiles().empty());
    caremod_KILL();
    caremod_KILL();
}

TEST_F(CareModule, TheCodeChangeUserIsASettingOfTheModule) {
    rt::Settings& own = caremod().ownSettings();
    const std::string shipped = own.file();
    own.init(program + "/caremod.INI");
    EXPECT_EQ(codeChangeUser(), "QOLT");
    ASSERT_TRUE(own.update("Pacientes", "UsuarioCambioCodigo", "ANA"));
    EXPECT_EQ(codeChangeUser(), "ANA");
    own.init(shipped);
}

}  // namespace
}  // namespace clinora::care
