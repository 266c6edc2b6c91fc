#pragma once
// A station for the report formulas' windows: master files written straight
// into their files, and the texts a list shows.
#include "core/dictionary/files/almacen.hpp"
#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/files/tiptran.hpp"
#include "core/dictionary/files/vendedores.hpp"
#include "core/tests/party_forms_fixture.hpp"
#include "reports/script/script_variables.hpp"

namespace clinora::reports::testing {

using namespace core::testing;
using core::GLO;

class ScriptStation : public WindowStation {
protected:
    void SetUp() override {
        WindowStation::SetUp();
        scriptVars() = {};
    }
    // The window procedure run under a script; false when the script failed.
    template <class F>
    static auto runScript(const ScriptDriver& d, F procedure) {
        auto result = procedure();
        if (!d.ok()) {
            ADD_FAILURE() << d.account();
        }
        return result;
    }
};

}  // namespace clinora::reports::testing
