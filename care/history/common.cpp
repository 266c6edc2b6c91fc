#include "care/history/common.hpp"

#include "care/module.hpp"
#include "care/patients/patients.hpp"
#include "core/dictionary/files/secusuml.hpp"
#include "core/dictionary/globals.hpp"
#include "core/dictionary/medical/servidores.hpp"
#include "core/medical/history.hpp"
#include "core/shared/programs.hpp"
#include "platform/rt/process.hpp"
#include "platform/ui/message.hpp"

namespace clinora::care::history {

using namespace core;

std::string& pacienteHistoria() {
    static std::string v;
    return v;
}

std::string& especialistaConsulta() {
    static std::string v;
    return v;
}

UserBounds userBounds() {
    UserBounds b;
    data::FileManager& fm = SECUSUML.access();
    const bool opened = fm.Open() == data::Level::Benign;
    SEC.clear();
    SEC.CODUSER = GLO.CODUSER.str();
    if (!opened || SECUSUML.file().get(SEC.KEYSEC01) != 0) SEC.clear();
    const medical::LevelBounds levels = medical::historyLevelBounds(SEC.PUBLICOPRIV.get());
    b.levelLow = levels.low;
    b.levelHigh = levels.high;
    if (SEC.VERHISTORIAS.get() != 0) {
        b.specialityLow = b.specialityHigh = SEC.ESPECIALIDAD_ME.get();
    } else {
        b.specialityHigh = std::string(21, 'Z');
    }
    if (opened) fm.Close();
    return b;
}

bool readSpecialist(const std::string& code) {
    SVD.clear();
    SVD.CODSER = code;
    if (SERVIDORES.file().get(SVD.KEYSVD01) == 0) return true;
    SVD.clear();
    return false;
}

namespace {

bool start(const std::vector<std::string>& argv, const std::string& hint) {
    rt::LaunchOptions options;
    options.wait = false;
    const rt::LaunchResult r = rt::launch(argv, options);
    if (!r.started) ui::Warn(hint.empty() ? r.error : r.error + " " + hint);
    return r.started;
}

}  // namespace

bool startProgram(const std::string& program, std::initializer_list<std::string> args) {
    std::vector<std::string> argv{program};
    argv.insert(argv.end(), args.begin(), args.end());
    return start(argv, "");
}

bool editImage(const std::string& file) {
    return start(core::stationImageEditor(file),
                 "Indique el editor de imágenes en la opción EditorImagenes de la sección Programas de Clinora.INI.");
}

namespace {

int answer(void (*picker)()) {
    picker();
    return ui::GlobalResponse;
}

}  // namespace

ClinicPickers defaultClinicPickers() {
    return {[] { return answer(SelectServidores_SER); }, [] { return answer(SelectSEREspecialidad); },
            [] { return answer(SeleccIntermediario); }, [] { return answer(SelectProCliML_SER); }};
}

ClinicPickers& clinicPickers() {
    static ClinicPickers p = defaultClinicPickers();
    return p;
}

rt::Settings* sortSettings() { return &caremod().settings(); }

}  // namespace clinora::care::history
