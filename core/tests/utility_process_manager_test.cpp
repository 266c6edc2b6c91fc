// The timer-driven job over a queue: cycles, the shown share, the end hooks,
// pause and cancel.
#include <gtest/gtest.h>

#include "core/utility/process_manager.hpp"
#include "platform/ui/events.hpp"

namespace clinora::core {
namespace {

// A job that keeps what it takes; a negative number is rejected with code 5, while 0 lets the
// record through.
struct Job : QueueProcessManager<int> {
    using QueueProcessManager::QueueProcessManager;
    std::vector<int> taken;
    int closes = 0;

protected:
    void TakeRecord() override { taken.push_back(Buffer); }
    int ValidateRecord() override { return Buffer < 0 ? 5 : 0; }
};

// The controls and the job are built from w, so w has to stay the first member.
struct ProcessManagerTest : ::testing::Test {
    ui::Window w;
    int text = w.string("?Progress:Text").id();
    int bar = w.progress("?Progress:Bar").id();
    int cancel = w.button("?Cancel", "&Cancelar").id();
    int pause = w.button("?Pause", "&Pausa").id();
    std::vector<int> queue;
    Job job{w};
    // The queue and the controls are handed over before Run, and Open comes last; the cycles then
    // come from tick.
    void start() {
        job.Init(queue);
        job.SetControls("completado", bar, cancel, text, pause);
        job.Run();
        job.Open();
    }
    void tick() { job.TakeEvent(ui::event::Timer, 0); }
    std::string shown() { return w.control(text).text; }
};

TEST_F(ProcessManagerTest, EachCycleTakesARecordAndShowsTheShareDone) {
    queue = {10, -1, 30};
    start();
    EXPECT_EQ(w.props().timer, 10);
    EXPECT_EQ(shown(), "0% completado");
    // Three records give 1/3, 2/3 and 3/3, cut down to whole percents.
    for (const char* expected : {"33% completado", "66% completado", "100% completado"}) {
        tick();
        EXPECT_EQ(shown(), expected);
        // The bar holds the bare number, the part of the text before the percent sign.
        EXPECT_EQ(w.value(bar), std::string(expected).substr(0, std::string(expected).find('%')));
    }
    EXPECT_FALSE(w.hasPending());
    tick();  // the fourth cycle finds the end: completed, the window closes
    EXPECT_TRUE(w.hasPending());
    // Cancelled is also set by a normal end, so it does not tell a completed job from a stopped
    // one.
    EXPECT_TRUE(job.Cancelled);
    EXPECT_EQ(job.taken, (std::vector<int>{10, 30}));  // the rejected one is counted, not taken
    EXPECT_EQ(w.props().timer, 0);
}

TEST_F(ProcessManagerTest, AnEmptyQueueEndsAtTheFirstCycle) {
    start();
    EXPECT_EQ(shown(), "0% completado");  // nothing to divide by
    tick();
    EXPECT_TRUE(job.Cancelled);
    EXPECT_TRUE(w.hasPending());
}

TEST_F(ProcessManagerTest, PauseHoldsTheCyclesAndCancelEndsThem) {
    queue = {1, 2, 3, 4};
    start();
    tick();
    job.TakeEvent(ui::event::Accepted, pause);
    EXPECT_TRUE(job.IsPaused());
    tick();
    tick();
    EXPECT_EQ(job.taken.size(), 1u);
    job.SetPause(false);
    tick();
    EXPECT_EQ(job.taken.size(), 2u);
    // Turned off before the cancel, because the end would otherwise post the closing of the
    // window.
    job.SetCloseWindow(false);
    job.TakeEvent(ui::event::Accepted, cancel);
    EXPECT_TRUE(job.Cancelled);
    tick();
    EXPECT_EQ(job.taken.size(), 2u);
    EXPECT_FALSE(w.hasPending());  // not closing at the end: nothing posted
}

TEST_F(ProcessManagerTest, SeveralRecordsPerCycle) {
    queue = {1, 2, 3, 4, 5};
    job.Init(queue);
    job.SetControls("", bar, 0, text, 0);
    job.Run();  // the defaults where nothing was set
    job.RecordsPerCycle = 2;
    job.Open();
    tick();
    // Two of five records are 40%; the empty text still leaves the space after the sign.
    EXPECT_EQ(shown(), "40% ");
    tick();
    // The third cycle takes the fifth record and meets the end in the same cycle, so no fourth
    // tick is needed.
    tick();
    EXPECT_EQ(job.taken.size(), 5u);
    EXPECT_TRUE(w.hasPending());
}

}  // namespace
}  // namespace clinora::core
