#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <mutex>

#include "platform/ui/detail.hpp"
#include "platform/ui/events.hpp"
#include "platform/ui/window.hpp"

namespace clinora::ui {

thread_local int GlobalRequest = 0;
thread_local int GlobalResponse = 0;

namespace {

struct ThreadContext;
std::mutex g_mu;  // guards the registry and every thread's stack
std::map<int, ThreadContext*> g_threads;
std::atomic<int> g_nextThread{1};

struct ThreadContext {
    int number;
    std::vector<Window*> stack;
    ThreadContext() : number(g_nextThread++) {
        std::lock_guard lock(g_mu);
        g_threads[number] = this;
    }
    ~ThreadContext() {
        std::lock_guard lock(g_mu);
        g_threads.erase(number);
    }
};

ThreadContext& context() {
    thread_local ThreadContext ctx;
    return ctx;
}

}  // namespace

int threadNumber() { return context().number; }

bool postEvent(int thread, int eventCode, int control) {
    int target = 0;
    {
        std::lock_guard lock(g_mu);
        auto it = g_threads.find(thread);
        if (it == g_threads.end() || it->second->stack.empty()) return false;
        target = it->second->stack.back()->id();
    }
    Input in;
    in.kind = Input::Kind::Post;
    in.event = eventCode;
    in.control = control;
    return sendInput(target, std::move(in));
}

namespace detail {

int pushWindow(Window* w) {
    auto& ctx = context();
    std::lock_guard lock(g_mu);
    int owner = ctx.stack.empty() ? 0 : ctx.stack.back()->id();
    ctx.stack.push_back(w);
    return owner;
}

void popWindow(Window* w) {
    auto& ctx = context();
    std::lock_guard lock(g_mu);
    auto it = std::find(ctx.stack.begin(), ctx.stack.end(), w);
    if (it != ctx.stack.end()) ctx.stack.erase(it);
}

Window* topWindow() {
    auto& ctx = context();
    std::lock_guard lock(g_mu);
    return ctx.stack.empty() ? nullptr : ctx.stack.back();
}

std::vector<Window*> threadWindows() {
    auto& ctx = context();
    std::lock_guard lock(g_mu);
    return ctx.stack;
}

long long nowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void flushThreadWindows() {
    for (Window* w : threadWindows()) {
        w->display();
        w->flush();
    }
}

}  // namespace detail
}  // namespace clinora::ui
