#pragma once
// A station for the clinical-history windows: a patient, two specialists of
// two specialities, a logged-in user, and pickers that hand back what a test
// names instead of showing their lists.
#include <gtest/gtest.h>

#include <string>

#include "care/history/common.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/files/secusuml.hpp"
#include "core/dictionary/globals.hpp"
#include "core/dictionary/medical/hcmdirectorio.hpp"
#include "core/dictionary/medical/serespecialidad.hpp"
#include "core/dictionary/medical/servidores.hpp"
#include "core/tests/party_forms_fixture.hpp"
#include "platform/rt/date.hpp"

namespace clinora::care::testing {

using namespace core::testing;
using core::FileHandle;

class HistoryStation : public WindowStation {
protected:
    static constexpr std::int32_t kToday = 82000;

    void SetUp() override {
        WindowStation::SetUp();
        rt::setTestClock(kToday, rt::time(9, 5));
        using namespace core;
        for (const char* s : {"PEDIATRIA", "TRAUMATOLOGIA"}) put(SERESPECIALIDAD, [&] { SESP.ESPECIALIDAD_ME = s; });
        specialist("M1", "Dra. Rojas", "PEDIATRIA", "ana");
        specialist("M2", "Dr. Soto", "TRAUMATOLOGIA", "otro");
        put(PROCLIML, [] {
            PRO.TIPREG = 1;
            PRO.CODIGO = "000123";
            PRO.NOMBRE = "Luis Perez";
            PRO.RIF = "V-1";
        });
        put(PARAMEML, [] { PAR.CONTROL = 1; });  // the counter of control numbers
        user("Especialista", 0, "");
        history::clinicPickers() = history::defaultClinicPickers();
        history::pacienteHistoria().clear();
        history::especialistaConsulta().clear();
    }
    void TearDown() override {
        rt::clearTestClock();
        history::clinicPickers() = history::defaultClinicPickers();
        core::GLO.ESTOYENCITAS = 0;
        core::DCT.NROCITA = 0;
        WindowStation::TearDown();
    }

    static void specialist(const char* code, const char* name, const char* speciality, const char* user) {
        using namespace core;
        put(SERVIDORES, [&] {
            SVD.CODSER = code;
            SVD.NOMBRE = name;
            SVD.ESPECIALIDAD_ME = speciality;
            SVD.CODUSER = user;
        });
    }
    // The logged-in user "ana" with a level and a speciality view.
    static void user(const char* level, int ownSpeciality, const char* speciality) {
        using namespace core;
        SECUSUML.access().Open();
        SEC.clear();
        SEC.CODUSER = "ana";
        if (SECUSUML.file().get(SEC.KEYSEC01) == 0) {
            ASSERT_EQ(SECUSUML.file().erase(), 0);
        }
        put(SECUSUML, [&] {
            SEC.CODUSER = "ana";
            SEC.PUBLICOPRIV = level;
            SEC.VERHISTORIAS = std::uint8_t(ownSpeciality);
            SEC.ESPECIALIDAD_ME = speciality;
        });
        GLO.CODUSER = "ana";
    }
    // Intermediary 7 of the directory.
    static void intermediary() {
        put(core::HCMDIRECTORIO, [] {
            core::HDIR.CODCLI = 7;
            core::HDIR.DESCRIP = "Seguros Sol";
        });
    }
    // The patient in the PRO buffer, as the patients list leaves it.
    static void patientInBuffer() {
        using namespace core;
        PRO.clear();
        PRO.TIPREG = 1;
        PRO.CODIGO = "000123";
        ASSERT_EQ(PROCLIML.file().get(PRO.KEYPRO01), 0);
    }
    // The first record of a file in stored order into its buffer.
    static bool first(const FileHandle& f) {
        f.access().Open();
        return f.file().set() == 0 && f.file().next() == 0;
    }
    // A picker that chooses the specialist `code`, or cancels when empty.
    static void choosesSpecialist(const std::string& code, int* runs = nullptr) {
        history::clinicPickers().specialist = [code, runs] {
            if (runs) ++*runs;
            core::SVD.clear();
            core::SVD.CODSER = code;
            const bool found = !code.empty() && core::SERVIDORES.file().get(core::SVD.KEYSVD01) == 0;
            return int(ui::GlobalResponse = found ? ui::RequestCompleted : ui::RequestCancelled);
        };
    }
};

}  // namespace clinora::care::testing
