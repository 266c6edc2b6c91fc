#pragma once
// A named station for the bank windows, with helpers to store records
// straight into their files and to read what a list shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/dictionary/files/bancos.hpp"
#include "core/dictionary/files/cuentas.hpp"
#include "core/dictionary/globals.hpp"
#include "core/tests/params_fixture.hpp"
#include "platform/ui/events.hpp"
#include "platform/ui/testing/records.hpp"
#include "platform/ui/testing/script_driver.hpp"

namespace clinora::core::testing {

using ui::testing::ScriptDriver;
using ui::testing::Screen;

// Adds one record: `fill` sets the buffer after it was cleared.
template <class Fill>
void store(const FileHandle& h, Fill fill) {
    ui::test::addRecord(h.file(), fill);
}

// The texts of one column of a list, row by row.
inline std::vector<std::string> column(const Screen& s, int col = 0, const std::string& list = "?Browse:1") {
    std::vector<std::string> v;
    for (const auto& r : s.control(list).rows) v.push_back(r.at(std::size_t(col)));
    return v;
}

// One account of the chart with its required-data flags.
inline void storeAccount(const char* number, const char* name, int cc = 0, int ter = 0) {
    store(CUENTAS, [=] {
        CUE.CUENTACON = number;
        CUE.NOMBRE = name;
        CUE.CC = cc;
        CUE.TER = ter;
    });
}

// The stored record of a bank in the BAN buffer.
inline void readBank(const char* code) {
    data::RecordFile& f = BANCOS.file();
    ASSERT_EQ(f.openOrCreate(), 0);
    BAN.CODIGO = code;
    ASSERT_EQ(f.get(BAN.KEYBAN01), 0);
    f.close();
}

// The texts of the boxes a script met, in order.
inline std::vector<std::string> boxTexts(const ScriptDriver& d) {
    std::vector<std::string> v;
    for (const auto& m : d.messages()) v.push_back(m.text);
    return v;
}

// Runs a window procedure with a request.
template <class Proc>
int runWith(int request, Proc proc) {
    ui::GlobalRequest = request;
    return proc();
}

class BankStation : public NamedStation {
protected:
    void TearDown() override {
        GLO.CAMPOINFO = "";
        GLO.SELINFO = "";
        GLO.RUTACONTAB = "";
        GLO.RUTADATOSCONTAB = "";
        NamedStation::TearDown();
    }
};

}  // namespace clinora::core::testing
