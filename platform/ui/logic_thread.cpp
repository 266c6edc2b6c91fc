/*
 * Runs a procedure on its own thread, which shares ownership of the State, so the state lasts as
 * long as either side needs it.
 */
#include "platform/ui/logic_thread.hpp"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/ui/events.hpp"

namespace clinora::ui {

struct LogicThread::State {
    std::mutex m;
    std::condition_variable cv;
    int number = 0;
    std::atomic<bool> running{false};
    std::thread thread;
};

LogicThread::LogicThread() : state_(std::make_shared<State>()) {}

LogicThread::~LogicThread() { join(); }

void LogicThread::start(std::function<void()> procedure, std::function<void()> finished) {
    // Assigning over a joinable std::thread would terminate the program.
    join();
    state_->running = true;
    state_->number = 0;
    state_->thread = std::thread([s = state_, procedure = std::move(procedure), finished = std::move(finished)] {
        {
            std::lock_guard lock(s->m);
            s->number = threadNumber();
        }
        s->cv.notify_all();
        procedure();
        // Cleared before finished runs, so that callback sees running() as false.
        s->running = false;
        if (finished) finished();
    });
}

int LogicThread::number() const {
    std::unique_lock lock(state_->m);
    // The second test lets a call made before any start return 0 instead of waiting.
    state_->cv.wait(lock, [&] { return state_->number != 0 || !state_->thread.joinable(); });
    return state_->number;
}

bool LogicThread::running() const { return state_->running; }

void LogicThread::join() {
    // A thread cannot join itself, so a call from the procedure returns at once.
    if (state_->thread.joinable() && state_->thread.get_id() != std::this_thread::get_id()) state_->thread.join();
}

}  // namespace clinora::ui
