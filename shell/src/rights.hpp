#pragma once
// The logged-in user's rights and options, mirrored from the users-file
// record into the process-wide globals that every module's windows read.
namespace clinora::shell {

// Copies every right of the record in the SECUSUML buffer into its DCT:
// global (the list CLINORA_USER_RIGHT_GLOBALS, named as the fields), and
// SEC:ACTUALIZACAJA into DCT:USACAJA, SEC:OBSERVACIONFAC into GLO:OBSERVACION.
// Reads no file: the caller has the user's record in the buffer.
void CopyUserRights();

// Copies the options the frame takes from the same record
// (CLINORA_GLO_USER_OPTION_GLOBALS, DCT:VERCIERREDIARIO, DCT:CAMBIAFECCIERRED).
void CopyUserOptions();

// Writes DCT:CAMBIAFECCIERRED as "0" or "1" to the key "MODFECCD" of the
// station settings file in GLO:RUTAPROG (the frame does it after
// CopyUserOptions). A failed write is told to the user; returns false then.
bool WriteCashClosingDateSetting();

}  // namespace clinora::shell
