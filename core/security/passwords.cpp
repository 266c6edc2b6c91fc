#include "core/security/passwords.hpp"

#include <sodium.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <mutex>
#include <stdexcept>
#include <vector>

#include "core/dictionary/globals.hpp"
#include "platform/rt/ini.hpp"
#include "platform/rt/text.hpp"

namespace clinora::core::security {

namespace {

constexpr std::string_view kHashPrefix = "$argon2id$";
constexpr std::string_view kSealPrefix = "$sb$";
using Key = std::array<unsigned char, crypto_secretbox_KEYBYTES>;

void ensureSodium() {
    static const int ready = sodium_init();
    if (ready < 0) throw std::runtime_error("libsodium could not start");
}

std::mutex g_keyMutex;
std::filesystem::path g_keyFileOverride;
std::optional<Key> g_key;
std::filesystem::path g_keyFrom;

// Reads the key, or creates it when the file does not exist yet. Two
// stations creating it at once: the second finds the first one's file.
Key loadKey(const std::filesystem::path& file) {
    Key key{};
    for (int attempt = 0; attempt < 2; ++attempt) {
        int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd >= 0) {
            ssize_t n = ::read(fd, key.data(), key.size());
            ::close(fd);
            if (n != static_cast<ssize_t>(key.size()))
                throw std::runtime_error("the key file " + file.string() + " is damaged");
            return key;
        }
        if (errno != ENOENT) throw std::runtime_error("the key file " + file.string() + " cannot be read");
        fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            throw std::runtime_error("the key file " + file.string() + " cannot be created");
        }
        randombytes_buf(key.data(), key.size());
        bool written = ::write(fd, key.data(), key.size()) == static_cast<ssize_t>(key.size()) && ::fsync(fd) == 0;
        ::close(fd);
        if (!written) {
            std::error_code ec;
            std::filesystem::remove(file, ec);
            throw std::runtime_error("the key file " + file.string() + " cannot be written");
        }
        return key;
    }
    throw std::runtime_error("the key file " + file.string() + " cannot be read");
}

std::string programFolder() {
    std::string folder = rt::nativePath(GLO.RUTAPROG.str());
    return folder.empty() ? std::string(".") : folder;
}

// Where each station kept its own key before the key moved to the data store.
std::filesystem::path stationKeyFile() { return std::filesystem::path(programFolder()) / "clinora.key"; }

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
    const Key key = loadKey(old);
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return;  // another station was first, or the folder is not ours: loadKey tells
    bool written = ::write(fd, key.data(), key.size()) == static_cast<ssize_t>(key.size()) && ::fsync(fd) == 0;
    ::close(fd);
    if (!written) std::filesystem::remove(file, ec);
}

Key currentKey() {
    ensureSodium();
    std::lock_guard lock(g_keyMutex);
    std::filesystem::path file = g_keyFileOverride.empty() ? secretKeyFile() : g_keyFileOverride;
    if (!g_key || g_keyFrom != file) {
        if (g_keyFileOverride.empty()) adoptStationKey(file);
        g_key = loadKey(file);
        g_keyFrom = file;
    }
    return *g_key;
}

// The station's own old key, when it is not the store's: what it sealed
// before the move stays readable.
std::optional<Key> oldStationKey() {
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

bool openWith(const Key& key, const std::vector<unsigned char>& box, std::size_t length, std::string& clear) {
    const unsigned char* nonce = box.data();
    size_t sealed = length - crypto_secretbox_NONCEBYTES;
    clear.assign(sealed - crypto_secretbox_MACBYTES, '\0');
    return crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(clear.data()),
                                      nonce + crypto_secretbox_NONCEBYTES, sealed, nonce, key.data()) == 0;
}

}  // namespace

std::string hashPassword(std::string_view typed) {
    if (typed.empty()) return {};
    ensureSodium();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, typed.data(), typed.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw std::runtime_error("the password could not be hashed");
    return out;
}

bool isHashed(std::string_view stored) { return stored.substr(0, kHashPrefix.size()) == kHashPrefix; }

bool verifyPassword(std::string_view stored, std::string_view typed) {
    ensureSodium();
    if (!isHashed(stored)) {
        // An old readable password (or none): compared without leaking where it differs.
        if (stored.size() != typed.size()) return false;
        return stored.empty() || sodium_memcmp(stored.data(), typed.data(), stored.size()) == 0;
    }
    std::string hash(stored);  // the library wants a terminated text
    return crypto_pwhash_str_verify(hash.c_str(), typed.data(), typed.size()) == 0;
}

bool needsRehash(std::string_view stored) {
    if (stored.empty()) return false;
    if (!isHashed(stored)) return true;
    ensureSodium();
    std::string hash(stored);
    return crypto_pwhash_str_needs_rehash(hash.c_str(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0;
}

bool isEncrypted(std::string_view stored) { return stored.substr(0, kSealPrefix.size()) == kSealPrefix; }

std::string encryptSecret(std::string_view clear) {
    if (clear.empty()) return {};
    clear = clear.substr(0, kSecretMaxLength);
    Key key = currentKey();
    std::vector<unsigned char> box(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + clear.size());
    unsigned char* nonce = box.data();
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES, reinterpret_cast<const unsigned char*>(clear.data()),
                          clear.size(), nonce, key.data());
    sodium_memzero(key.data(), key.size());
    std::string text(sodium_base64_ENCODED_LEN(box.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(text.data(), text.size(), box.data(), box.size(), sodium_base64_VARIANT_ORIGINAL);
    text.resize(std::strlen(text.c_str()));
    return std::string(kSealPrefix) + text;
}

std::optional<std::string> decryptSecret(std::string_view stored) {
    if (!isEncrypted(stored)) return std::string(stored);
    std::string_view text = stored.substr(kSealPrefix.size());
    std::vector<unsigned char> box(text.size());
    size_t length = 0;
    ensureSodium();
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
    bool opened = key && openWith(*key, box, length, clear);
    if (!opened) {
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

void setSecretKeyFile(std::filesystem::path file) {
    std::lock_guard lock(g_keyMutex);
    g_keyFileOverride = std::move(file);
    g_key.reset();
    g_keyFrom.clear();
}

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
