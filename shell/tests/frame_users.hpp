#pragma once
// Records written the way the default data writes them (no field rules), and
// users with every right of the record, changed by a setup where needed.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/dictionary/files/secusuml.hpp"
#include "platform/ui/testing/records.hpp"

namespace clinora::shell::testing {

inline void storeRecord(data::RecordFile& f) { ui::test::addRecord(f); }

using UserSetup = std::function<void(core::SECUSUML_Buffer&)>;

inline void addUserWithEveryRight(const std::string& code, const UserSetup& setup = {}) {
    core::SECUSUML.access().PrimeRecord();
    data::Record& r = core::SECUSUML.buffer();
    for (int i = 1; i <= r.fieldCount(); ++i)
        if (r.def().fields[std::size_t(i - 1)].type == data::FieldType::Byte) r.setInteger(i, 1);
    core::SEC.CODUSER = code;
    core::SEC.SOLOFAC = 0;  // a restriction, not a right
    core::SEC.TIPODECITA = 2;
    if (setup) setup(core::SEC);
    storeRecord(core::SECUSUML.file());
}

}  // namespace clinora::shell::testing
