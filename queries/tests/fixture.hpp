/*
 * Gives the query tests a common starting state of March 2026 as the working period and blank look
 * globals, set after the base station's own SetUp. Its helpers write through the shared record
 * buffers, so a test prepares its data first, then scripts a driver, and then runs the window
 * procedure that reads those files and globals.
 */
#pragma once
// A station with the company parameters, and the product helpers of the
// product information tests: each test stores the few records it reads.
#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/detmovml.hpp"
#include "core/dictionary/globals.hpp"
#include "core/tests/product_info_fixture.hpp"
#include "platform/rt/date.hpp"
#include "queries/globals.hpp"
#include "queries/queries.hpp"

namespace clinora::queries::testing {

using core::testing::product_info::column;
using core::testing::product_info::texts;
using core::testing::product_info::Values;
using ui::testing::ScriptDriver;
using ui::testing::Screen;
namespace key = ui::key;

class QueryStation : public core::testing::product_info::InfoStation {
protected:
    void SetUp() override {
        InfoStation::SetUp();
        core::GLO.FECPRODES = rt::date(3, 1, 2026);
        core::GLO.FECPROHAS = rt::date(3, 31, 2026);
        LGLO() = LookGlobals{};
    }
    static void setClosing(std::int32_t day) {
        data::RecordFile& f = core::PARAMEML.file();
        ASSERT_EQ(f.openOrCreate(), 0);
        // The buffer is cleared before the key is filled, and the whole record is then read, so
        // that the put changes FECCIERRE and keeps the other parameters.
        core::PAR.clear();
        core::PAR.CONTROL = 1;
        ASSERT_EQ(f.get(core::PAR.KEYPAR01), 0);
        core::PAR.FECCIERRE = day;
        ASSERT_EQ(f.put(), 0);
        f.close();
    }
    // A document header.
    static void document(const char* control, const char* tiptran, int tipreg, std::int32_t day, Values extra = {}) {
        const std::string reg = std::to_string(tipreg), date = std::to_string(day);
        std::vector<std::pair<const char*, const char*>> v = {{"CPD:CONTROL", control},
                                                              {"CPD:NUMREF", control},
                                                              {"CPD:TIPTRAN", tiptran},
                                                              {"CPD:TIPREG", reg.c_str()},
                                                              {"CPD:FECEMIS", date.c_str()}};
        // Extra values follow the defaults, so a caller that passes its own CPD:NUMREF, such as
        // 100 for control D1, relies on the later pair winning.
        v.insert(v.end(), extra.begin(), extra.end());
        store(core::CPDOCUML, v);
    }
};

}  // namespace clinora::queries::testing
