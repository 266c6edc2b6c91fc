#pragma once
// Secrets of the users file. Passwords and the secret answer are kept as
// salted one-way hashes (Argon2id); a secret that must be handed on as typed
// (the user's text-message password) is kept sealed with a key that lives
// outside the data files.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/data/record.hpp"

namespace clinora::core::security {

// Longest readable text of a sealed secret (the width of the field it came from).
inline constexpr std::size_t kSecretMaxLength = 32;

// "$argon2id$..." for the typed text; an empty text stays empty (no password).
// Throws std::runtime_error when the hash cannot be computed (out of memory).
std::string hashPassword(std::string_view typed);

// True when typed matches stored. A stored text that is not a hash is an old
// readable password: it is compared as it stands, and the caller replaces it
// with hashPassword(typed) after a successful sign-in (see isHashed).
bool verifyPassword(std::string_view stored, std::string_view typed);
bool isHashed(std::string_view stored);
// How many hashes this process has computed (hashed or verified): each takes
// a good part of a second on a busy station, so a window counts them.
std::uint64_t hashRuns();
// A hash made with weaker settings than the current ones, or no hash at all.
bool needsRehash(std::string_view stored);

// "$sb$" and the sealed text in base64; empty stays empty; a text longer than
// maxLength is cut as the field that keeps it would cut it. A setting kept in
// a station file has no such limit: kWholeSecret.
inline constexpr std::size_t kWholeSecret = std::string_view::npos;
std::string encryptSecret(std::string_view clear, std::size_t maxLength = kSecretMaxLength);
// The readable text; an old readable value (no "$sb$") is returned as it is;
// nullopt when the key is not the one that sealed it (or cannot be read) or
// the text was altered: the caller tells the user, never uses an empty one.
std::optional<std::string> decryptSecret(std::string_view stored);
bool isEncrypted(std::string_view stored);

// The key file, one per data store so every station of the store opens what
// another sealed: the setting "ArchivoClave" of section "Seguridad" in the
// program folder's Suite.ini, else "clinora.key" in the data folder
// (GLO:RUTADATOS; the program folder while none is known). Created on first
// use with owner-only permissions, written whole beside it and then put
// under its name; a store without one takes the station's
// old "clinora.key" of the program folder, and that old key still opens
// what the station sealed with it before.
std::filesystem::path secretKeyFile();
// Makes sure the store's key file is there (a new store gets it at its first
// start, not at its first secret); false with the reason when it cannot be.
bool ensureSecretKey(std::string* why);
// Why the key cannot be had (a damaged key file, with its remedy), or empty.
std::string secretKeyProblem();
// The same for a key that must already be there (something was sealed with
// it): a missing key file is a problem too, and none is made.
std::string existingKeyProblem();
// Overrides the key file's place (empty: back to the setting); the cached key is dropped.
void setSecretKeyFile(std::filesystem::path file);

// Hashes CLAVE, CLAVEANTERIOR and ACCRES and seals CLAVE_SMS of a users-file
// buffer (SECUSUML or its alias) where they are still readable.
void sealUserSecrets(data::Record& user);

}  // namespace clinora::core::security
