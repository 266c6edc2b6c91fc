// The schedulers' and text messages' menu items follow the user's rights.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/dictionary/files/secusuml.hpp"
#include "shell/src/frame_procedures.hpp"
#include "shell/src/frame_rights.hpp"

namespace clinora::shell {
namespace {

using core::SEC;
using Names = std::vector<std::string>;

// The rights are tried on the shared SEC record through RightsShow alone, with no window opened.
// Both lists are samples: an item that a case names in neither list isn't checked.
TEST(FrameSchedulers, TheItemsFollowTheAccountsAndMessageRights) {
    struct Case {
        const char* name;
        // A plain function pointer, so a setup can't capture anything; it changes only the record
        // it is handed.
        void (*setup)(core::SECUSUML_Buffer&);
        Names shown, hidden;
    };
    const Names sms = {"?SMSClientesCxC", "?SMSClientesLibre", "?SMSVentasDia"};
    // The text message items hang on ACC_SMS, not on the accounts: with ACCCXC at 0
    // "?ProgramadorCobros" goes, yet sms[0] stays.
    const std::vector<Case> cases = {
        {"every right", [](auto&) {}, {"?ProgramadorCobros", "?ProgramadorPagos", sms[0], sms[1], sms[2]}, {}},
        {"no receivables", [](auto& u) { u.ACCCXC = 0; }, {"?ProgramadorPagos", sms[0]}, {"?ProgramadorCobros"}},
        {"no payables", [](auto& u) { u.ACCCXP = 0; }, {"?ProgramadorCobros"}, {"?ProgramadorPagos"}},
        {"no messages", [](auto& u) { u.ACC_SMS = 0; }, {"?ProgramadorCobros", "?ProgramadorPagos"}, sms},
        {"none of them",
         [](auto& u) { u.ACCCXC = u.ACCCXP = u.ACC_SMS = 0; },
         {"?MenuMovimientos"},
         {"?MenuProgramadores"}},
        {"invoicing only", [](auto& u) { u.SOLOFAC = 1; }, {}, {"?ProgramadorCobros", sms[2]}},
    };
    for (const Case& c : cases) {
        // SEC outlives each pass, so without the clear a right taken by one case would still be
        // missing in the next.
        SEC.clear();
        SEC.ACCCXC = SEC.ACCCXP = SEC.ACC_SMS = 1;
        c.setup(SEC);
        for (const auto& name : c.shown) EXPECT_TRUE(RightsShow(SEC, name)) << c.name << ": " << name;
        for (const auto& name : c.hidden) EXPECT_FALSE(RightsShow(SEC, name)) << c.name << ": " << name;
    }
}

TEST(FrameSchedulers, EachItemOpensARegisteredWindow) {
    // Must come before the lookups, which search the registered procedures by name.
    RegisterShellFrameProcedures();
    for (const char* item :
         {"?ProgramadorCobros", "?ProgramadorPagos", "?SMSClientesCxC", "?SMSClientesLibre", "?SMSVentasDia"}) {
        const FramePlace* p = framePlace(item);
        // Stops the test at an unplaced item, since the next line dereferences the pointer.
        ASSERT_NE(p, nullptr) << item;
        EXPECT_NE(FindFrameProcedure(p->procedure), nullptr) << item;
    }
}

}  // namespace
}  // namespace clinora::shell
