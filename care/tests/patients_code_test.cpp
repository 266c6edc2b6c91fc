// A patient's new code reaches every record that names the patient, or none.
#include <gtest/gtest.h>

#include "care/patients/patients.hpp"
#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/hisnotas.hpp"
#include "core/dictionary/files/hisprocli.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/medical/citas.hpp"
#include "core/dictionary/medical/serhhistoria.hpp"
#include "core/tests/party_forms_fixture.hpp"

namespace clinora::care {
namespace {

using namespace core;
using namespace core::testing;

// P1 is both a patient and a supplier, and P2 is another patient. A code change that looked only
// at the code, and not at TIPREG, would take the supplier's records along, and the first test
// would show it.
class PatientCode : public WindowStation {
protected:
    void SetUp() override {
        WindowStation::SetUp();
        for (auto [tipreg, code] : {std::pair{1, "P1"}, {1, "P2"}, {0, "P1"}})
            put(PROCLIML, [&] {
                PRO.TIPREG = tipreg;
                PRO.CODIGO = code;
                PRO.NOMBRE = "Paciente";
            });
        // D1 and D2 are the patient's, D3 the supplier's with the same code, and D4 another
        // patient's. Only the first two may change.
        for (auto [control, tipreg, code] :
             {std::tuple{"D1", 1, "P1"}, {"D2", 1, "P1"}, {"D3", 0, "P1"}, {"D4", 1, "P2"}})
            put(CPDOCUML, [&] {
                CPD.CONTROL = control;
                CPD.TIPREG = tipreg;
                CPD.CODIGO = code;
            });
        put(HISPROCLI, [] { stats("P1", 2024, 5); });
        put(HISNOTAS, [] {
            HNO.TIPREG = 1;
            HNO.CODIGO = "P1";
            HNO.FECHA = 100;
        });
        put(CITAS, [] { CIT.CODIGO = "P1"; });
        put(SERHHISTORIA, [] {
            SERHH.CONTROLCHIS = "H1";
            SERHH.CODIGO = "P1";
        });
    }
    // Only fills the buffer; the caller's put stores it. Two records with the same four values
    // collide on the unique key, which the failure test uses.
    static void stats(const char* code, int year, int month) {
        HPC.TIPREG = 1;
        HPC.CODIGO = code;
        HPC.ANIOH = year;
        HPC.MESH = month;
    }
    // Records of each carrier still naming `code` as a patient's.
    std::vector<int> naming(const std::string& code) {
        return {count(PROCLIML, [&] { return PRO.TIPREG == 1 && PRO.CODIGO.get() == code; }),
                count(CPDOCUML, [&] { return CPD.TIPREG == 1 && CPD.CODIGO.get() == code; }),
                count(HISPROCLI, [&] { return HPC.CODIGO.get() == code; }),
                count(HISNOTAS, [&] { return HNO.CODIGO.get() == code; }),
                count(CITAS, [&] { return CIT.CODIGO.get() == code; }),
                count(SERHHISTORIA, [&] { return SERHH.CODIGO.get() == code; })};
    }
};

TEST_F(PatientCode, TheNewCodeReachesThePatientsRecordsAndNoOneElses) {
    ASSERT_EQ(ChangePatientCode("P1", "P9"), 0);
    EXPECT_EQ(naming("P1"), (std::vector<int>{0, 0, 0, 0, 0, 0}));
    // The same counts P1 had before the change, so nothing was lost or doubled.
    EXPECT_EQ(naming("P9"), (std::vector<int>{1, 2, 1, 1, 1, 1}));
    // The supplier with the same code keeps it, and so does its document.
    EXPECT_EQ(count(PROCLIML, [] { return PRO.TIPREG == 0 && PRO.CODIGO.get() == "P1"; }), 1);
    EXPECT_EQ(count(CPDOCUML, [] { return CPD.TIPREG == 0 && CPD.CODIGO.get() == "P1"; }), 1);
    EXPECT_EQ(count(CPDOCUML, [] { return CPD.CODIGO.get() == "P2"; }), 1);
}

TEST_F(PatientCode, AFailedWriteLeavesEveryRecordWithTheOldCode) {
    // Statistics left under the new code meet the unique key half way through.
    put(HISPROCLI, [] { stats("P9", 2024, 5); });
    // The move of P1's statistics to P9 collides with the record just stored, and the call reports
    // it with a result other than 0. The whole change must then be undone, including records
    // already rewritten.
    EXPECT_NE(ChangePatientCode("P1", "P9"), 0);
    EXPECT_EQ(naming("P1"), (std::vector<int>{1, 2, 1, 1, 1, 1}));
    // Looks at the parties alone, since the statistics do hold a P9 record, the one stored above.
    EXPECT_EQ(count(PROCLIML, [] { return PRO.CODIGO.get() == "P9"; }), 0);
}

}  // namespace
}  // namespace clinora::care
