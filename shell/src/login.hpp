#pragma once
// The sign-in window, the password change and the secret question, and the
// password check every window that asks for a user's password goes through.
//
// Passwords and secret answers are kept as salted one-way hashes; an old
// readable value still signs in and is replaced by its hash at that sign-in.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/data/record.hpp"

namespace clinora::ui {
class Binding;
}

namespace clinora::shell {

// A user's password has at most this many characters, wherever it is typed:
// the sign-in, the password change and the user form.
inline constexpr std::size_t kPasswordLength = 10;
// The entries' picture is one character wider, so that a longer password is
// refused with a message naming the field instead of being cut unseen.
inline constexpr const char* kPasswordPicture = "@s11";
// The binding of a password entry over `var`: a text longer than
// kPasswordLength is refused and `var` kept.
std::unique_ptr<ui::Binding> bindPassword(std::string& var);

// Prepares the working state (working date today, station settings, company
// parameters) and runs the sign-in window. 1 when a user signed in: then
// GLO:CODUSER holds the user's code, the SECUSUML buffer the user's record
// and the rights globals the user's rights. 0 when the user gave up or the
// attempts ran out. Run at start-up and at each change of user.
std::uint8_t Login();

// The password change of the user in the SECUSUML buffer; the caller sets
// GlobalRequest to ChangeRecord. GlobalResponse: 1 saved, 2 cancelled.
void CambiaClave();

// The secret question of the user in the SECUSUML buffer; a right answer
// leads to the password change.
void Pregunta_win();

// True when typed matches the stored password (trailing blanks off, case
// ignored). On a match a readable or outdated stored value is replaced in the
// buffer by the current hash; the caller writes the record when it changed.
bool CheckUserPassword(std::string_view typed, data::TextRef& stored);
// The same for the secret answer (trailing blanks off, case kept).
bool CheckSecretAnswer(std::string_view typed, data::TextRef& stored);

// The stored forms of a new password and a new secret answer.
std::string UserPasswordHash(std::string_view typed);
std::string SecretAnswerHash(std::string_view typed);

}  // namespace clinora::shell
