/*
 * Hashes passwords one way with Argon2id, and seals secrets that must be read back with a key kept
 * in a file. Each kind of stored value carries its own prefix, and a value without it is treated
 * as old readable text. Sealing and opening get the key from currentKey, which finds the file,
 * adopts the station's old key or creates a new one, and caches the result under g_keyMutex.
 * Opening falls back to the station's old key when the store's key does not fit.
 */
#include "core/security/passwords.hpp"

#include <sodium.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <stdexcept>
#include <vector>

#include "core/dictionary/globals.hpp"
#include "platform/rt/ini.hpp"
#include "platform/rt/password_cost.hpp"
#include "platform/rt/text.hpp"

namespace clinora::core::security {

namespace {

constexpr std::string_view kHashPrefix = "$argon2id$";
constexpr std::string_view kSealPrefix = "$sb$";
using Key = std::array<unsigned char, crypto_secretbox_KEYBYTES>;

void ensureSodium() {
    // The static runs sodium_init once, even with several threads arriving together. It gives 1
    // when the library was already started, so only a negative result is a failure.
    static const int ready = sodium_init();
    if (ready < 0) throw std::runtime_error("libsodium could not start");
}

std::atomic<std::uint64_t> g_hashRuns{0};

// Guards the override, the cached key and the path it came from. It is not recursive: code that
// holds it must not call currentKey, which takes it itself.
std::mutex g_keyMutex;
std::filesystem::path g_keyFileOverride;
std::optional<Key> g_key;
std::filesystem::path g_keyFrom;

std::string damaged(const std::filesystem::path& file, long long size) {
    return "El archivo de llave " + file.string() + " está dañado (tiene " + std::to_string(size) +
           " bytes y debe tener " + std::to_string(crypto_secretbox_KEYBYTES) +
           "): las claves guardadas no se pueden leer. Repóngalo desde una copia de seguridad; si no la hay, "
           "bórrelo y vuelva a escribir las claves del correo, del servidor de datos y de los mensajes de texto.";
}

std::string emptied(const std::filesystem::path& file) {
    return "El archivo de llave " + file.string() +
           " está vacío: las claves guardadas con él no se pueden leer y no se le da una llave nueva. Cópielo de "
           "otra estación de los mismos datos o de una copia de seguridad; si no lo hay en ninguna, bórrelo y "
           "vuelva a escribir las claves del correo, del servidor de datos y de los mensajes de texto.";
}

// The key through a file beside it, flushed and then linked under its name:
// the name never shows half a key, and a key another station put there first
// is never replaced.
bool placeKey(const std::filesystem::path& file, const Key& key) {
    // The process id keeps two programs on one machine from writing the same temporary file.
    const std::string tmp = file.string() + ".tmp" + std::to_string(::getpid());
    // Owner-only, except in a folder a group shares (set-group-id, as the
    // administrator's shared station folder): there the group's users read it too.
    struct stat folder {};
    const bool shared = ::stat(file.parent_path().empty() ? "." : file.parent_path().c_str(), &folder) == 0 &&
                        (folder.st_mode & S_ISGID);
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, shared ? 0660 : 0600);
    if (fd < 0)
        throw std::runtime_error("No se puede crear el archivo de llave " + file.string() + ": " +
                                 std::strerror(errno));
    const bool written = ::write(fd, key.data(), key.size()) == static_cast<ssize_t>(key.size()) && ::fsync(fd) == 0;
    // Kept now because close and unlink may change errno before the message is built.
    const int why = errno;
    ::close(fd);
    if (!written) {
        ::unlink(tmp.c_str());
        throw std::runtime_error("No se puede escribir el archivo de llave " + file.string() + ": " +
                                 std::strerror(why));
    }
    // link fails when the name exists instead of replacing it, so of two creators only one gets
    // true. The other must discard its key and read the file that is there.
    bool placed = ::link(tmp.c_str(), file.c_str()) == 0;
    // A folder without hard links: a rename, unless the name was taken meanwhile.
    if (!placed && errno != EEXIST && ::access(file.c_str(), F_OK) != 0)
        placed = std::rename(tmp.c_str(), file.c_str()) == 0;
    ::unlink(tmp.c_str());
    return placed;
}

// Reads the key, or creates it when the file does not exist yet. Two
// stations creating it at once: the second finds the first one's file. A key
// is only ever put under its name whole, so a file there that is not one
// (emptied, cut) was a key something may have been sealed with: it is told,
// never replaced.
Key loadKey(const std::filesystem::path& file) {
    Key key{};
    // A round either reads the file or tries to create it. Losing the race to another station
    // leads to a further round that opens the winner's file; the limit ends the loop when the name
    // can be neither opened nor placed.
    for (int attempt = 0; attempt < 3; ++attempt) {
        int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd >= 0) {
            struct stat st {};
            ::fstat(fd, &st);
            const ssize_t n = ::read(fd, key.data(), key.size());
            ::close(fd);
            // Both sizes are checked: a file of 40 bytes would still fill the 32 of the key, and
            // the read count alone would accept its first part as a key.
            if (n == static_cast<ssize_t>(key.size()) && st.st_size == static_cast<off_t>(key.size())) return key;
            sodium_memzero(key.data(), key.size());
            throw std::runtime_error(st.st_size == 0 ? emptied(file)
                                                     : damaged(file, static_cast<long long>(st.st_size)));
        }
        // Only a missing file may lead to a new key. Any other failure, such as a denied
        // permission, can hide a key that is in use.
        if (errno != ENOENT)
            throw std::runtime_error("No se puede leer el archivo de llave " + file.string() + ": " +
                                     std::strerror(errno));
        randombytes_buf(key.data(), key.size());
        if (placeKey(file, key)) return key;
    }
    throw std::runtime_error("No se puede leer el archivo de llave " + file.string());
}

std::string programFolder() {
    std::string folder = rt::nativePath(GLO.RUTAPROG.str());
    return folder.empty() ? std::string(".") : folder;
}

// Where each station kept its own key before the key moved to the data store.
std::filesystem::path stationKeyFile() { return std::filesystem::path(programFolder()) / "clinora.key"; }

// equivalent reports an error when a path does not exist, so the comparison of the normalised
// names decides then.
bool sameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code ec;
    return std::filesystem::equivalent(a, b, ec) || a.lexically_normal() == b.lexically_normal();
}

// A store without a key yet takes the key of the first station that has one,
// so what that station sealed stays readable everywhere.
void adoptStationKey(const std::filesystem::path& file) {
    const std::filesystem::path old = stationKeyFile();
    std::error_code ec;
    if (std::filesystem::exists(file, ec) || sameFile(old, file) || !std::filesystem::exists(old, ec)) return;
    // Outside the try on purpose of order: a damaged old key throws from here and ends currentKey
    // before loadKey could create a fresh key for the store.
    const Key key = loadKey(old);
    try {
        // A false result needs no handling: another station placed its key first, and loadKey
        // reads that one.
        placeKey(file, key);
    } catch (const std::runtime_error&) {
        // The folder is not ours: loadKey tells.
    }
}

// Hands out a copy, which the caller wipes after use; the cached key stays in memory.
Key currentKey() {
    ensureSodium();
    std::lock_guard lock(g_keyMutex);
    std::filesystem::path file = g_keyFileOverride.empty() ? secretKeyFile() : g_keyFileOverride;
    // The path is worked out again on each call, so a change of data folder or setting loads the
    // other store's key instead of using the cached one.
    if (!g_key || g_keyFrom != file) {
        // Must come before loadKey, which would create a new key in the empty place and leave
        // nothing to adopt.
        if (g_keyFileOverride.empty()) adoptStationKey(file);
        g_key = loadKey(file);
        g_keyFrom = file;
    }
    return *g_key;
}

// The station's own old key, when it is not the store's: what it sealed
// before the move stays readable.
std::optional<Key> oldStationKey() {
    // Called with g_keyMutex held. An overridden key file stands alone, with no fallback to the
    // station's key.
    if (!g_keyFileOverride.empty()) return std::nullopt;
    const std::filesystem::path old = stationKeyFile();
    std::error_code ec;
    if (!std::filesystem::exists(old, ec) || sameFile(old, secretKeyFile())) return std::nullopt;
    try {
        return loadKey(old);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// The box holds the nonce (24 bytes), the authentication code (16) and the text. A length of 50
// gives sealed = 26 and 10 bytes of clear text. The caller must have checked that length is at
// least 40, or the subtractions wrap round.
bool openWith(const Key& key, const std::vector<unsigned char>& box, std::size_t length, std::string& clear) {
    const unsigned char* nonce = box.data();
    size_t sealed = length - crypto_secretbox_NONCEBYTES;
    clear.assign(sealed - crypto_secretbox_MACBYTES, '\0');
    return crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(clear.data()),
                                      nonce + crypto_secretbox_NONCEBYTES, sealed, nonce, key.data()) == 0;
}

struct HashCost {
    unsigned long long ops;
    std::size_t memory;
};

// Used both to make hashes and to judge them, so a change of cost here makes needsRehash report
// the hashes made before it.
HashCost hashCost() {
    if (rt::passwordCost() == rt::PasswordCost::Least) return {crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN};
    return {crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE};
}

}  // namespace

std::string hashPassword(std::string_view typed) {
    if (typed.empty()) return {};
    ensureSodium();
    ++g_hashRuns;
    // The text carries the salt, the cost and the terminator. The salt is random, so hashing the
    // same password twice gives different texts: compare through verifyPassword, not by equality.
    char out[crypto_pwhash_STRBYTES];
    const HashCost cost = hashCost();
    if (crypto_pwhash_str(out, typed.data(), typed.size(), cost.ops, cost.memory) != 0)
        throw std::runtime_error("the password could not be hashed");
    return out;
}

bool isHashed(std::string_view stored) { return stored.substr(0, kHashPrefix.size()) == kHashPrefix; }

bool verifyPassword(std::string_view stored, std::string_view typed) {
    ensureSodium();
    if (!isHashed(stored)) {
        // An old readable password (or none): compared without leaking where it differs.
        if (stored.size() != typed.size()) return false;
        // The sizes are equal here, so an empty stored value matches only an empty typed one.
        return stored.empty() || sodium_memcmp(stored.data(), typed.data(), stored.size()) == 0;
    }
    std::string hash(stored);  // the library wants a terminated text
    ++g_hashRuns;
    return crypto_pwhash_str_verify(hash.c_str(), typed.data(), typed.size()) == 0;
}

std::uint64_t hashRuns() { return g_hashRuns; }

bool needsRehash(std::string_view stored) {
    if (stored.empty()) return false;
    if (!isHashed(stored)) return true;
    ensureSodium();
    std::string hash(stored);
    const HashCost cost = hashCost();
    // A cost that differs in either direction counts, and so does a hash the library cannot parse,
    // for which it returns -1.
    return crypto_pwhash_str_needs_rehash(hash.c_str(), cost.ops, cost.memory) != 0;
}

bool isEncrypted(std::string_view stored) { return stored.substr(0, kSealPrefix.size()) == kSealPrefix; }

std::string encryptSecret(std::string_view clear, std::size_t maxLength) {
    if (clear.empty()) return {};
    // The cut counts bytes, not characters; kWholeSecret leaves the text whole.
    clear = clear.substr(0, maxLength);
    Key key = currentKey();
    std::vector<unsigned char> box(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + clear.size());
    unsigned char* nonce = box.data();
    // A fresh nonce for each sealing, kept at the front of the box where openWith looks for it.
    // The same secret sealed twice therefore gives two different texts.
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES, reinterpret_cast<const unsigned char*>(clear.data()),
                          clear.size(), nonce, key.data());
    sodium_memzero(key.data(), key.size());
    std::string text(sodium_base64_ENCODED_LEN(box.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(text.data(), text.size(), box.data(), box.size(), sodium_base64_VARIANT_ORIGINAL);
    // The encoded length includes the terminator, which is dropped here. A secret of 32 bytes
    // makes a box of 72, 96 characters of base64 and, with the prefix, 100 characters to store.
    text.resize(std::strlen(text.c_str()));
    return std::string(kSealPrefix) + text;
}

std::optional<std::string> decryptSecret(std::string_view stored) {
    if (!isEncrypted(stored)) return std::string(stored);
    std::string_view text = stored.substr(kSealPrefix.size());
    // Decoded bytes are never more than the base64 characters, so this size is enough; length then
    // tells how many are used.
    std::vector<unsigned char> box(text.size());
    size_t length = 0;
    ensureSodium();
    // Without an end pointer the decoder refuses text with anything left over. The length test is
    // what openWith relies on for its subtractions.
    if (sodium_base642bin(box.data(), box.size(), text.data(), text.size(), nullptr, &length, nullptr,
                          sodium_base64_VARIANT_ORIGINAL) != 0 ||
        length < crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES)
        return std::nullopt;
    std::string clear;
    std::optional<Key> key;
    try {
        key = currentKey();
    } catch (const std::exception&) {
        // No key to be read: the secret cannot be opened here.
    }
    // The authentication code makes a wrong key and an altered text both fail, so a failure here
    // can be followed by a try with the old key without returning garbage.
    bool opened = key && openWith(*key, box, length, clear);
    if (!opened) {
        // currentKey has released the mutex by now; oldStationKey needs it held to read the
        // override.
        std::lock_guard lock(g_keyMutex);
        if (std::optional<Key> old = oldStationKey()) {
            opened = openWith(*old, box, length, clear);
            sodium_memzero(old->data(), old->size());
        }
    }
    if (key) sodium_memzero(key->data(), key->size());
    if (!opened) return std::nullopt;
    return clear;
}

std::filesystem::path secretKeyFile() {
    std::string folder = programFolder();
    std::string setting = rt::getIni("Seguridad", "ArchivoClave", "", folder + "/Suite.ini");
    if (!setting.empty()) return rt::nativePath(setting);
    const std::string data = rt::nativePath(rt::clip(GLO.RUTADATOS.str()));
    return std::filesystem::path(data.empty() ? folder : data) / "clinora.key";
}

bool ensureSecretKey(std::string* why) {
    try {
        Key key = currentKey();
        sodium_memzero(key.data(), key.size());
        return true;
    } catch (const std::exception& e) {
        if (why) *why = e.what();
        return false;
    }
}

std::string secretKeyProblem() {
    std::string why;
    return ensureSecretKey(&why) ? std::string() : why;
}

std::string existingKeyProblem() {
    std::filesystem::path file;
    bool oldKey = false;
    {
        // The block releases the mutex before secretKeyProblem, which locks it again through
        // currentKey and would otherwise deadlock.
        std::lock_guard lock(g_keyMutex);
        file = g_keyFileOverride.empty() ? secretKeyFile() : g_keyFileOverride;
        std::error_code ec;
        oldKey = g_keyFileOverride.empty() && std::filesystem::exists(stationKeyFile(), ec);
    }
    struct stat st {};
    // An old station key is enough to go on, since currentKey adopts it for the store. A file that
    // exists but is empty or damaged passes here and is reported by secretKeyProblem.
    if (::stat(file.c_str(), &st) != 0 && !oldKey) {
        if (errno == ENOENT) return "El archivo de llave " + file.string() + " no existe en esta estación";
        return "No se puede leer el archivo de llave " + file.string() + ": " + std::strerror(errno);
    }
    return secretKeyProblem();
}

void setSecretKeyFile(std::filesystem::path file) {
    std::lock_guard lock(g_keyMutex);
    g_keyFileOverride = std::move(file);
    // Dropped even when the path stays the same, so the next currentKey reads the file again.
    g_key.reset();
    g_keyFrom.clear();
}

// Values already hashed or sealed are skipped, so a second run changes nothing. Only the buffer is
// changed; if hashing or sealing throws, the fields done before it stay converted.
void sealUserSecrets(data::Record& user) {
    for (const char* name : {"CLAVE", "CLAVEANTERIOR", "ACCRES"}) {
        int no = user.def().fieldNumber(name);
        std::string value = user.text(no);
        if (!value.empty() && !isHashed(value)) user.setText(no, hashPassword(value));
    }
    int sms = user.def().fieldNumber("CLAVE_SMS");
    std::string value = user.text(sms);
    if (!value.empty() && !isEncrypted(value)) user.setText(sms, encryptSecret(value));
}

}  // namespace clinora::core::security
