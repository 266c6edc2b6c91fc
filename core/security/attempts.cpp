/*
 * Keeps in memory, for each user code, the wrong passwords in a row and the second until which
 * that user must wait. A prompt is expected to ask secondsToWaitForPassword before a try and to
 * report its outcome through passwordFailed or passwordAccepted; passwordFailed itself refuses
 * nothing. One mutex guards the counts and the clock.
 */
#include "core/security/attempts.hpp"

#include <algorithm>
#include <chrono>
#include <map>
#include <mutex>

#include "platform/rt/log.hpp"
#include "platform/rt/text.hpp"

namespace clinora::core::security {

namespace {

constexpr int kFirstWait = 30;  // seconds
constexpr int kLongestWait = 900;

struct Count {
    int wrong = 0;
    std::int64_t until = 0;  // no try before this second
};

std::mutex g_mutex;
std::map<std::string, Count> g_counts;
std::function<std::int64_t()> g_clock;

// The caller holds g_mutex, because g_clock can be replaced by setPasswordClock.
std::int64_t now() {
    if (g_clock) return g_clock();
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Codes are compared as the users file compares them.
std::string keyOf(std::string_view user) { return rt::upper(rt::clip(user)); }

}  // namespace

int secondsToWaitForPassword(std::string_view user) {
    std::lock_guard lock(g_mutex);
    const auto it = g_counts.find(keyOf(user));
    if (it == g_counts.end()) return 0;
    return int(std::max<std::int64_t>(0, it->second.until - now()));
}

void passwordFailed(std::string_view category, std::string_view user, std::string_view where) {
    const std::string code(rt::clip(user));
    int wait = 0, wrong = 0;
    {
        // The lock covers only the counting; wait and wrong are copied out so the log is written
        // after it is released.
        std::lock_guard lock(g_mutex);
        Count& c = g_counts[keyOf(user)];
        wrong = ++c.wrong;
        // The fifth wrong password in a row gives 30 seconds, the next ones 60, 120, 240 and 480;
        // the tenth gives 30 << 5 = 960, cut to 900. Holding the shift at 5 keeps a long run from
        // overflowing.
        if (c.wrong >= kFreePasswordAttempts) {
            const int doublings = std::min(c.wrong - kFreePasswordAttempts, 5);
            wait = std::min(kFirstWait << doublings, kLongestWait);
            c.until = now() + wait;
        }
    }
    rt::logWarning(category,
                   "Clave equivocada del usuario " + code + (where.empty() ? "" : " en " + std::string(where)));
    if (wait > 0)
        rt::logWarning(category, "Claves detenidas " + std::to_string(wait) + " segundos para el usuario " + code +
                                     " tras " + std::to_string(wrong) + " claves equivocadas seguidas");
}

void passwordAccepted(std::string_view user) {
    std::lock_guard lock(g_mutex);
    g_counts.erase(keyOf(user));
}

std::string passwordWaitText(std::string_view user, int seconds) {
    return " Demasiadas claves equivocadas del usuario " + std::string(rt::clip(user)) + ".|Espere " +
           std::to_string(seconds) + " segundos para intentarlo de nuevo.";
}

void setPasswordClock(std::function<std::int64_t()> nowSeconds) {
    std::lock_guard lock(g_mutex);
    g_clock = std::move(nowSeconds);
}

void forgetPasswordAttempts() {
    std::lock_guard lock(g_mutex);
    g_counts.clear();
}

}  // namespace clinora::core::security
