#pragma once
// A station whose files are named into its own folders, with the thread's
// managers made; and the parameters record seeded the way the frame seeds it.
#include "core/dictionary/files/parameml.hpp"
#include "core/startup/names.hpp"
#include "core/tests/fixture.hpp"

namespace clinora::core::testing {

class NamedStation : public Station {
protected:
    void SetUp() override {
        Station::SetUp();
        nameFiles(Folder::Program, program, datos);
        nameFiles(Folder::Data, program, datos);
        Dictionary_InitManagers();
    }
};

// A primed parameters record with CONTROL 1, stored.
inline int seedParameters() {
    data::RecordFile& f = PARAMEML.file();
    bool opened = !f.isOpen();
    if (opened && f.openOrCreate()) return -1;
    PARAMEML.access().PrimeRecord();
    PAR.CONTROL = 1;
    int rc = f.add();
    if (opened) f.close();
    return rc;
}

}  // namespace clinora::core::testing
