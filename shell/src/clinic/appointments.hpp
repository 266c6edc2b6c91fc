#pragma once
// The clinic's appointments: the appointment book with its month calendar,
// the appointment form, the specialist picker, the monthly calendar of the
// specialists, and what they share (state changes, the clinical-history
// entry of a confirmed appointment, the hand-over to the clinical history).
#include <cstdint>
#include <string>

#include "core/dictionary/medical/citas.hpp"

namespace clinora::shell {

// Citas_src: the appointment book. With GLO:ESTOYENCITAS = 1 it opens on the
// single day GLO:FECHACITA, otherwise on today.
void Citas_src();
// Update_Citas: one appointment, for the request in GlobalRequest (an insert
// starts on GLO:FECHACITA); GlobalResponse 1 after a save or a delete.
void Update_Citas();
// SelectServidores: the specialists with their speciality and schedule; with
// GlobalRequest = 4 it hands the chosen one back in the SVD buffer.
void SelectServidores();
// ShowCalendar: the month of appointments of all specialists or of one.
void ShowCalendar();

// The record files the appointment windows work on, open while it lives.
class AppointmentFiles {
public:
    AppointmentFiles();
    ~AppointmentFiles();
    AppointmentFiles(const AppointmentFiles&) = delete;
    AppointmentFiles& operator=(const AppointmentFiles&) = delete;
};

// The last day of the range the book showed (GLO:FECHACITAHASTA), kept for
// the whole run.
std::int32_t& FechaCitaHasta();

// The clinical-history entry of a confirmed appointment (the record given,
// CIT or CIT1); an appointment that has its entry keeps it and gets no
// second one. Returns 0 or the file error of the read or the add.
int addAppointmentHistory(const core::CITAS_Buffer& appointment);
// Frees an appointment number as it is handed out again (the highest one
// deleted): the entry a deleted appointment left under it keeps its record,
// answers and state, and takes its own control number in
// CONTROLUNICOCITAO, so the new appointment starts a history of its own.
// Returns 0 or the file error.
int releaseAppointmentNumber(std::int32_t number);
// Changes the state of the appointment with that number through CITALIAS;
// "Confirmada" adds the history entry and reminds the user to update it;
// with `markHistory`, "Finalizada" also marks the entry of the appointment.
// False when no appointment has the number.
bool changeAppointmentState(std::int32_t number, int state, bool markHistory = false);
// Opens the patient's clinical history on the appointment and puts the
// hand-over globals back afterwards.
void openAppointmentHistory(const std::string& patient, std::int32_t number);
// The logged-in user may open clinical histories (SEC:SERHISTORIAS); the
// files must be open.
bool userSeesHistories();
// The logged-in user may open the invoice window (the frame's invoice tile
// by the user's rights); the files must be open.
bool userMayInvoice();

}  // namespace clinora::shell
