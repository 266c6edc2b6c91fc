#pragma once
// Makes the windows of several threads open and take the focus one at a
// time. Every object shares one process-wide lock: it is taken when the
// object is made, held until the window's first opening is through, and
// taken again at each focus change until the window is really active. The
// window hands every event to TakeEvent first and leaves the event alone
// while it answers 1 (the event comes back once its turn has come).
#include <cstdint>

#include "platform/ui/window_manager.hpp"

namespace clinora::core {

class MdiSynchronization {
public:
    explicit MdiSynchronization(ui::Window& window);  // waits for the lock
    ~MdiSynchronization();                            // lets other threads run, then releases
    MdiSynchronization(const MdiSynchronization&) = delete;
    MdiSynchronization& operator=(const MdiSynchronization&) = delete;

    // Idempotent for one object.
    void Wait();
    void Release();

    std::uint8_t TakeEvent(int event, int control);
    std::uint8_t TakeEvent(const ui::WindowManager& manager) { return TakeEvent(manager.Event(), manager.Field()); }

    bool Locked() const { return locked_; }
    bool Closing() const { return closeFlag_; }

    // A desktop that never hands over the activation must not hold every
    // other window back: after this many requests the window goes on as if
    // it were active.
    static constexpr int kActivationRequests = 50;

private:
    bool activeNow();
    void notifySelf(int code);
    void postSelf(int event);
    ui::Window& window_;
    std::uint8_t closeFlag_ = 0, openFlag_ = 0, gainFlag_ = 0, locked_ = 0;
    int requests_ = 0;
};

}  // namespace clinora::core
