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

Key currentKey() {
    ensureSodium();
    std::lock_guard lock(g_keyMutex);
    std::filesystem::path file = g_keyFileOverride.empty() ? secretKeyFile() : g_keyFileOverride;
    if (!g_key || g_keyFrom != file) {
        g_key = loadKey(file);
        g_keyFrom = file;
    }
    return *g_key;
}

std::string programFolder() {
    std::string folder = rt::nativePath(GLO.RUTAPROG.str());
    return folder.empty() ? std::string(".") : folder;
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
    Key key = currentKey();
    const unsigned char* nonce = box.data();
    size_t sealed = length - crypto_secretbox_NONCEBYTES;
    std::string clear(sealed - crypto_secretbox_MACBYTES, '\0');
    int rc = crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(clear.data()),
                                        nonce + crypto_secretbox_NONCEBYTES, sealed, nonce, key.data());
    sodium_memzero(key.data(), key.size());
    if (rc != 0) return std::nullopt;
    return clear;
}

std::filesystem::path secretKeyFile() {
    std::string folder = programFolder();
    std::string setting = rt::getIni("Seguridad", "ArchivoClave", "", folder + "/Suite.ini");
    if (!setting.empty()) return rt::nativePath(setting);
    return std::filesystem::path(folder) / "clinora.key";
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
