/*
 * Keeps the last notice under a mutex, so threads may set and read it; readers get a copy.
 */
#include "platform/ui/notice.hpp"

#include <mutex>

namespace clinora::ui {
namespace {
std::mutex g_mutex;
std::string g_notice;
}  // namespace

void Notice(const std::string& text) {
    std::lock_guard lock(g_mutex);
    g_notice = text;
}

std::string LastNotice() {
    std::lock_guard lock(g_mutex);
    return g_notice;
}

}  // namespace clinora::ui
