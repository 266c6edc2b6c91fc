#include "core/medical/history.hpp"

#include "core/dictionary/medical/serbanamnesis.hpp"
#include "core/dictionary/medical/serbclinico.hpp"
#include "core/dictionary/medical/serhanamnesis.hpp"
#include "core/dictionary/medical/serhclinico.hpp"
#include "core/dictionary/medical/serhhistoria.hpp"
#include "core/dictionary/open_files.hpp"

namespace clinora::core::medical {

LevelBounds historyLevelBounds(std::string_view userLevel) {
    std::string level = userLevel.empty() ? std::string("Basico") : std::string(userLevel);
    if (level == "Especialista") return {"", std::string(12, 'Z')};
    return {level, level};
}

bool levelOffered(std::string_view userLevel, std::string_view questionLevel) {
    LevelBounds b = historyLevelBounds(userLevel);
    return questionLevel >= b.low && questionLevel <= b.high;
}

namespace {

// True when the answer file already holds (control, question).
template <class Buffer>
bool answered(const FileHandle& answers, Buffer& a, const std::string& control, const std::string& question, int key) {
    a.clear();
    a.CONTROLCHIS = control;
    a.DESCRIP1 = question;
    return answers.file().get(key) == 0;
}

}  // namespace

int loadFixedQuestions() {
    const std::string control = SERHH.CONTROLCHIS.get();
    const std::string speciality = SERHH.ESPECIALIDAD_ME.get();
    const OpenFiles files({}, {&SERBANAMNESIS, &SERBCLINICO, &SERHANAMNESIS, &SERHCLINICO});
    if (!files.ok()) return -1;
    int added = 0;

    SERBA.clear();
    SERBA.ESPECIALIDAD_ME = speciality;
    data::RecordFile& bases = SERBANAMNESIS.file();
    if (bases.setKeyFrom(SERBA.KEYSERBA02)) return -1;
    while (bases.next() == 0 && SERBA.ESPECIALIDAD_ME.get() == speciality) {
        if (SERBA.DATOFIJO.get() == 0) continue;
        if (answered(SERHANAMNESIS, SERHA, control, SERBA.DESCRIP1.get(), SERHA.KEYSERHA01)) continue;
        SERHA.clear();
        SERHA.CONTROLCHIS = control;
        SERHA.DESCRIP1 = SERBA.DESCRIP1.get();
        SERHA.PUBLICOPRIV = SERBA.PUBLICOPRIV.get();
        SERHA.TIPODATOEVALUAR = SERBA.TIPODATOEVALUAR.get();
        SERHA.NOMTABLA = SERBA.NOMTABLA.get();
        if (SERHANAMNESIS.file().add()) return -1;
        ++added;
    }

    SERBC.clear();
    SERBC.ESPECIALIDAD_ME = speciality;
    data::RecordFile& items = SERBCLINICO.file();
    if (items.setKeyFrom(SERBC.KEYSERBC02)) return -1;
    while (items.next() == 0 && SERBC.ESPECIALIDAD_ME.get() == speciality) {
        if (SERBC.DATOFIJO.get() == 0) continue;
        if (answered(SERHCLINICO, SERHC, control, SERBC.DESCRIP1.get(), SERHC.KEYSERHC01)) continue;
        SERHC.clear();
        SERHC.CONTROLCHIS = control;
        SERHC.TIPOSISTEMA = SERBC.TIPOSISTEMA.get();
        SERHC.DESCRIP1 = SERBC.DESCRIP1.get();
        SERHC.PUBLICOPRIV = SERBC.PUBLICOPRIV.get();
        SERHC.TIPODATOEVALUAR = SERBC.TIPODATOEVALUAR.get();
        SERHC.NOMTABLA = SERBC.NOMTABLA.get();
        if (SERHCLINICO.file().add()) return -1;
        ++added;
    }
    return added;
}

}  // namespace clinora::core::medical
