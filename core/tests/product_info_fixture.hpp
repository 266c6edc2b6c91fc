#pragma once
// A station with a parameters record and a few helpers to store and read
// back the records the product windows show.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/globals.hpp"
#include "core/tests/params_fixture.hpp"
#include "core/tests/users_fixture.hpp"
#include "platform/ui/keys.hpp"
#include "platform/ui/testing/records.hpp"
#include "platform/ui/testing/script_driver.hpp"

namespace clinora::core::testing::product_info {

using Values = std::initializer_list<std::pair<const char*, const char*>>;
using ui::testing::ScriptDriver;
using ui::testing::Screen;
namespace key = ui::key;

class InfoStation : public DataStation {
protected:
    void SetUp() override {
        DataStation::SetUp();
        ASSERT_EQ(seedParameters(), 0);
        PAR.clear();
        PAR.CONTROL = 1;
        ASSERT_EQ(PARAMEML.file().openOrCreate(), 0);
        ASSERT_EQ(PARAMEML.file().get(PAR.KEYPAR01), 0);
        PAR.MASKDECCANT = "@n-12.3";
        ASSERT_EQ(PARAMEML.file().put(), 0);
        PARAMEML.file().close();
        DCT.NOMCAT1 = "Departamento";
        DCT.NOMCAT2 = "Grupo";
        DCT.NOMCAT3 = "Linea";
        DCT.CAT1 = 1;
        GlobalRequest = 0;
        GlobalResponse = 0;
    }
    // Stores one record with these values (the rest blank).
    static void store(const FileHandle& h, Values values) {
        store(h, std::vector<std::pair<const char*, const char*>>(values.begin(), values.end()));
    }
    static void store(const FileHandle& h, const std::vector<std::pair<const char*, const char*>>& values) {
        ui::test::addRecord(h.file(), [&] {
            for (const auto& [field, value] : values) h.buffer().setText(field, value);
        });
    }
    // Reads a record by a key with these values; false when missing.
    static bool fetch(const FileHandle& h, int key, Values values) {
        data::RecordFile& f = h.file();
        const bool opened = !f.isOpen();
        EXPECT_EQ(opened ? f.openOrCreate() : 0, 0);
        h.buffer().clear();
        for (const auto& [field, value] : values) h.buffer().setText(field, value);
        const bool found = f.get(key) == 0;
        if (opened) f.close();
        return found;
    }
    static std::int64_t count(const FileHandle& h) {
        data::RecordFile& f = h.file();
        EXPECT_EQ(f.openOrCreate(), 0);
        const std::int64_t n = f.records();
        f.close();
        return n;
    }
    // The product into INV:, as a list leaves it.
    static void current(const char* code) { ASSERT_TRUE(fetch(INVENTML, INV.KEYINV01, {{"INV:CODPRO", code}})); }
};

// The shown texts of a column of a list.
inline std::vector<std::string> column(const ui::ControlState& list, std::size_t col = 0) {
    std::vector<std::string> out;
    for (const auto& r : list.rows) out.push_back(r.at(col));
    return out;
}

// The texts of the boxes shown, in order.
inline std::vector<std::string> texts(const ScriptDriver& d) {
    std::vector<std::string> t;
    for (const auto& m : d.messages()) t.push_back(m.text);
    return t;
}

}  // namespace clinora::core::testing::product_info
