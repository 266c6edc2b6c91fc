#include "core/utility/notification.hpp"

#include <limits>
#include <map>
#include <mutex>

#include "platform/ui/render.hpp"

namespace clinora::core {
namespace {
std::mutex g_mu;
// By ticket, which travels as the event's control. Several handlers may read
// one notification, so the latest ones are kept rather than taken away.
std::map<int, Notification> g_waiting;
int g_nextTicket = 0;
constexpr std::size_t kKept = 1024;
}  // namespace

bool notifyWindow(int window, int code, long parameter, int sender) {
    int ticket = 0;
    {
        std::lock_guard lock(g_mu);
        if (g_nextTicket == std::numeric_limits<int>::max()) {  // wraps: the old ones are long read
            g_nextTicket = 0;
            g_waiting.clear();
        }
        ticket = ++g_nextTicket;
        g_waiting[ticket] = {code, sender ? sender : ui::threadNumber(), parameter};
        while (g_waiting.size() > kKept) g_waiting.erase(g_waiting.begin());
    }
    if (postToWindow(window, NotifyEvent, ticket)) return true;
    std::lock_guard lock(g_mu);
    g_waiting.erase(ticket);
    return false;
}

bool postToWindow(int window, int event, int control) {
    ui::Input in;
    in.kind = ui::Input::Kind::Post;
    in.event = event;
    in.control = control;
    return ui::sendInput(window, std::move(in));
}

bool takeNotification(int control, Notification& out) {
    std::lock_guard lock(g_mu);
    auto it = g_waiting.find(control);
    if (it == g_waiting.end()) return false;
    out = it->second;
    return true;
}

}  // namespace clinora::core
