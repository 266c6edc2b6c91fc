#pragma once
// Wrong passwords of each user, counted for the whole program: the sign-in
// and the authorisation prompts log through here, and after the sign-in's
// own limit of wrong passwords in a row a user must wait before the next
// try (longer each time), so closing a prompt and opening it again gives
// no fresh tries.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace clinora::core::security {

// Wrong passwords in a row a user has before the waits start (the sign-in's limit).
inline constexpr int kFreePasswordAttempts = 5;

// Seconds `user` must still wait before a password may be tried; 0: now.
int secondsToWaitForPassword(std::string_view user);
// A wrong password of `user`, logged in `category` (never the password);
// `where` names the window when it is not the sign-in.
void passwordFailed(std::string_view category, std::string_view user, std::string_view where = {});
// A right password: the count starts again.
void passwordAccepted(std::string_view user);
// "Demasiadas claves equivocadas ...": the text a refused try shows.
std::string passwordWaitText(std::string_view user, int seconds);

// Tests: the clock in seconds (empty: the steady clock), and a fresh count.
void setPasswordClock(std::function<std::int64_t()> nowSeconds);
void forgetPasswordAttempts();

}  // namespace clinora::core::security
