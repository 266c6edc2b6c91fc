#pragma once
// What the cash-box windows share: the names shown beside codes and the
// moves of movements between the box, the deposit list and the deposit.
#include <string>

namespace clinora::cash {

// "Efectivo", "Cheque", "Tarjeta", "Deposito", "Otros" for codes 0 to 4;
// another code keeps `previous` (the name of the row before).
std::string instrumentName(int code, const std::string& previous);

// SEC:DESCRIP of the user named by the first ten characters of `code`, or
// "***No existe como usuario***".
std::string cashierName(const std::string& code);
// BAN:NOMBRE of a bank, or "No existe el banco"; TAR:NOMBRE of a card type,
// or "No existe tipo tarjeta". Both leave the found record in its buffer.
std::string bankName(const std::string& code);
std::string cardName(const std::string& code);

// A movement of the box gathered for the deposit: its copy added to the
// deposit list (once) and its mark set, together. False when the movement is
// no longer there.
bool gatherMovement(const std::string& control);
// Every movement of cash box `box` and instrument `code` that was not
// deposited, with the module's progress window; `progress` names each one.
enum class Progress { Reference, Number };
void gatherAll(const std::string& box, int code, const std::string& label, Progress progress);
// A gathered movement back in the box: its mark cleared and its copy gone.
void returnMovement(const std::string& control);
void returnAll(const std::string& box, int code, const std::string& label, Progress progress);

// Every movement of the deposit list marked deposited into `bank` with
// `reference`, and its copy removed; a copy whose movement is gone stays.
// Joins the caller's transaction. Returns the first write error, 0 when all
// went in.
int depositGathered(const std::string& bank, const std::string& reference);

}  // namespace clinora::cash
