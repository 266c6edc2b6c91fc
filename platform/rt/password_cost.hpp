#pragma once
// What hashing a password costs from now on. A station always takes the
// interactive cost the crypto library recommends. The test programs take
// the least: they hash and check thousands of passwords that protect
// nothing, and at 64 MB a hash they spent a third of a window test in it.
// A hash carries its cost, so a password hashed at one checks at the other.

namespace clinora::rt {

enum class PasswordCost { Interactive, Least };

void setPasswordCost(PasswordCost cost);
PasswordCost passwordCost();

}  // namespace clinora::rt
