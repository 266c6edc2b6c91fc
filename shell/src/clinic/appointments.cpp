/*
 * Keeps appointments and their clinical-history entries in step, and opens and closes the record
 * files both need. A state change reads the appointment into CIT1, then stores it and adds or
 * marks the history entry inside one transaction. The link between the two is the appointment
 * number, held as text in the entry. The functions work through shared global buffers (CIT1,
 * SERHH, SERHHA, SEC, GLO) and overwrite them, so a caller can't count on their earlier contents.
 */
#include "shell/src/clinic/appointments.hpp"

#include "care/history/history.hpp"
#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/files/secusuml.hpp"
#include "core/dictionary/globals.hpp"
#include "core/dictionary/medical/calendario.hpp"
#include "core/dictionary/medical/hcmdirectorio.hpp"
#include "core/dictionary/medical/serhhistoria.hpp"
#include "core/dictionary/medical/servidores.hpp"
#include "core/shared/control_number.hpp"
#include "core/shared/transaction.hpp"
#include "platform/data/file_errors.hpp"
#include "platform/rt/runtime_error.hpp"
#include "platform/ui/message.hpp"
#include "shell/src/frame_rights.hpp"

namespace clinora::shell {

using namespace core;

namespace {
// CITAS is missing from this list because it is opened and closed through its relations instead.
const FileHandle* const kFiles[] = {&CITALIAS,      &SERHHISTORIA, &SERHHALIAS, &PROCLIML, &SERVIDORES,
                                    &HCMDIRECTORIO, &CALENDARIO,   &SECUSUML,   &INVENTML};
}

AppointmentFiles::AppointmentFiles() {
    CITAS.relate().Open();
    for (const FileHandle* f : kFiles) f->access().Open();
}

// CITAS, opened first, is closed last.
AppointmentFiles::~AppointmentFiles() {
    for (const FileHandle* f : kFiles) f->access().Close();
    CITAS.relate().Close();
}

std::int32_t& FechaCitaHasta() {
    // Returned by reference, so callers assign the range's end through the call; it is 0 until the
    // first assignment.
    static std::int32_t day = 0;
    return day;
}

namespace {

// The entry of appointment `number` into the SERHHA buffer: 0 when there is
// one, else the read's code.
int readEntryOf(std::int32_t number) {
    SERHHA.clear();
    // The number is searched as decimal text: 1520 becomes "1520". A hit leaves the record in
    // SERHHA, which callers then edit and put back.
    SERHHA.CONTROLUNICOCITAO = std::to_string(number);
    return SERHHALIAS.file().get(SERHHA.KEYSERHH05);
}

}  // namespace

int releaseAppointmentNumber(std::int32_t number) {
    if (number <= 0) return 0;
    const int read = readEntryOf(number);
    // No entry under the number means there is nothing to free, which counts as success.
    if (read == data::ERR_NOT_FOUND) return 0;
    if (read != 0) return read;
    // The entry's own control number is unique and no appointment number,
    // as the second control number of an entry opened by hand.
    SERHHA.CONTROLUNICOCITAO = SERHHA.CONTROLCHIS.get();
    return SERHHALIAS.file().put();
}

int addAppointmentHistory(const CITAS_Buffer& a) {
    // One entry per appointment: confirmed again, it keeps the one it has.
    if (const int read = readEntryOf(a.CONTROLUNICOCITA.get()); read != data::ERR_NOT_FOUND) return read;
    // If this comes back empty, the result is the pending error code or -1, never 0, because the
    // caller's transaction reads 0 as success.
    const std::string control = GETNUMCONTROL();
    // An empty control number would file the entry under no key.
    if (control.empty()) return rt::errorCode() ? rt::errorCode() : -1;
    SERHH.clear();
    SERHH.CONTROLCHIS = control;
    SERHH.CODIGO = a.CODIGO.get();
    SERHH.FECHAHISTORIA = a.FECHA.get();
    SERHH.CODSER = a.CODSER.get();
    SERHH.ESPECIALIDAD_ME = a.ESPECIALIDAD_ME.get();
    SERHH.SEGUROPAR = a.SEGUROPAR.get();
    SERHH.TIPOCONSULTA = a.TIPOCONSULTA.get();
    SERHH.CODCLI = a.CODCLI.get();
    SERHH.MOTIVOCONSULTA = a.MOTIVOCONSULTA.get();
    // Same text form that readEntryOf searches for; another format would let a second confirmation
    // add a duplicate.
    SERHH.CONTROLUNICOCITAO = std::to_string(a.CONTROLUNICOCITA.get());
    SERHH.SITCITA = 2;
    return SERHHISTORIA.file().add();
}

bool changeAppointmentState(std::int32_t number, int state, bool markHistory) {
    if (number <= 0) return false;
    // Works in CIT1, so the record a window has loaded in CIT is not replaced.
    CIT1.clear();
    CIT1.CONTROLUNICOCITA = number;
    if (CITALIAS.file().get(CIT1.KEYCIT05) != 0) return false;
    // The state and its history entry (or mark) go in together.
    const int stored = core::withinTransaction({&CITALIAS.file(), &SERHHISTORIA.file(), &SERHHALIAS.file()}, [&] {
        CIT1.SITCITA = state;
        // A nonzero code leaves the lambda at once and ends up in `stored`, so no history entry is
        // attempted after a failed put.
        if (int rc = CITALIAS.file().put()) return rc;
        if (state == 2) return addAppointmentHistory(CIT1);
        if (state == 1 && markHistory) {
            // An appointment without an entry is still finalized; there is simply nothing to mark.
            if (readEntryOf(number) == 0) {
                SERHHA.SITCITA = 1;
                return SERHHALIAS.file().put();
            }
        }
        return 0;
    });
    if (stored != 0) {
        core::tellFailedWrite("La cita no cambió de estado.");
        return false;
    }
    if (state == 2) ui::Warn("Recuerde actualizar historia, si es el caso.");
    return true;
}

void openAppointmentHistory(const std::string& patient, std::int32_t number) {
    // The globals tell the history window which patient and appointment to open on. Afterwards
    // they go to 0 and empty, not to the values they had before.
    GLO.ESTOYENCITAS = 1;
    GLO.CODIGOCLIENTE = patient;
    DCT.NROCITA = number;
    care::Historia_paciente_Brw();
    GLO.ESTOYENCITAS = 0;
    GLO.CODIGOCLIENTE = "";
    DCT.NROCITA = 0;
}

bool userSeesHistories() {
    SEC.clear();
    SEC.CODUSER = GLO.CODUSER.str();
    // A user whose record can't be read gets false, since the right is looked at only after a
    // successful read.
    return SECUSUML.file().get(SEC.KEYSEC01) == 0 && SEC.SERHISTORIAS != 0;
}

bool userMayInvoice() {
    SEC.clear();
    SEC.CODUSER = GLO.CODUSER.str();
    // RightsShow judges the record in SEC, so the read has to come first.
    return SECUSUML.file().get(SEC.KEYSEC01) == 0 && RightsShow(SEC, "?FACT");
}

}  // namespace clinora::shell
