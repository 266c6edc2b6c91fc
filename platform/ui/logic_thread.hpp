#pragma once
// A thread for window procedures. The program's frame runs on the first one
// while the GUI thread renders; reports of the report menu get their own.
#include <functional>
#include <memory>

namespace clinora::ui {

class LogicThread {
public:
    LogicThread();
    ~LogicThread();  // waits for the procedure to return
    LogicThread(const LogicThread&) = delete;
    LogicThread& operator=(const LogicThread&) = delete;

    // Runs `procedure` on a new thread; `finished` runs on that thread after it.
    void start(std::function<void()> procedure, std::function<void()> finished = {});
    // The thread's number for postEvent(); waits until the thread has started.
    int number() const;
    bool running() const;
    void join();

private:
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace clinora::ui
