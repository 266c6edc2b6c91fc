#include "core/utility/process_manager.hpp"

#include "platform/rt/text.hpp"
#include "platform/ui/events.hpp"

namespace clinora::core {

void QProcessManager::Init() {
    Paused = false;
    Cancelled = false;
}

void QProcessManager::SetControls(std::string completedText, int progress, int cancel, int text, int pause) {
    progress_ = progress;
    cancel_ = cancel;
    text_ = text;
    pause_ = pause;
    CompletedText = std::move(completedText);
}

void QProcessManager::SetProgressLimits(int timer, int recordsPerCycle) {
    Timer = timer;
    RecordsPerCycle = recordsPerCycle;
    Low = 1;
    High = 100;
}

void QProcessManager::Defaults() {
    if (!RecordsPerCycle) RecordsPerCycle = 1;
    if (!Low) Low = 1;
    if (!High) High = 100;
    if (!Timer) Timer = 10;
    Cancelled = false;
}

void QProcessManager::SetDefault() {
    Defaults();
    RecordsProcessed = RecordsToProcess = 0;
    CloseWindowAtEnd = true;
}

void QProcessManager::Reset() {
    Defaults();
    RecordsProcessed = 0;
    Display();
}

void QProcessManager::Run() {
    SetDefault();
    RecordsToProcess = GetRecordsToProcess();
    Display();
}

void QProcessManager::Open() {
    if (progress_) window().setValue(progress_, "0");
    if (!Cancelled && !Paused) window().props().timer = Timer;
}

int QProcessManager::GetPorcentile() const {
    return RecordsToProcess > 0 ? int(RecordsProcessed * 100 / RecordsToProcess) : 0;
}

void QProcessManager::Display() {
    const int pct = GetPorcentile();
    if (text_) window().setText(text_, std::to_string(pct) + "% " + std::string(rt::clip(CompletedText)));
    if (progress_) window().setValue(progress_, std::to_string(pct));
}

void QProcessManager::TakeNoRecords() {
    if (CloseWindowAtEnd) window().post(ui::event::CloseWindow);
}
void QProcessManager::TakeCancelled() {
    if (CloseWindowAtEnd) window().post(ui::event::CloseWindow);
}
void QProcessManager::TakeCompleted() {
    if (CloseWindowAtEnd) window().post(ui::event::CloseWindow);
}

void QProcessManager::End() {
    Close();
    Cancelled = true;
    window().props().timer = 0;  // an ended job takes no more timer events
}

void QProcessManager::Ask() {
    if (Cancelled || Paused) return;
    for (long i = 0; i < RecordsPerCycle; ++i) {
        if (Next()) {
            ++RecordsProcessed;
            if (ValidateRecord() == 0) TakeRecord();
            Display();
            continue;
        }
        if (GetEOF()) {
            if (RecordsProcessed == 0)
                TakeNoRecords();
            else
                TakeCompleted();
        } else {
            TakeCancelled();
        }
        End();
        return;
    }
}

int QProcessManager::TakeEvent(int ev, int field) {
    if (ev == ui::event::Accepted && cancel_ && field == cancel_ && !Cancelled) {
        Cancelled = true;
        TakeCancelled();
        End();
    } else if (ev == ui::event::Accepted && pause_ && field == pause_ && !Paused) {
        SetPause(true);
        TakePaused();
    } else if (ev == ui::event::Timer && !Cancelled && !Paused) {
        Ask();
    }
    // A job let go again after a pause takes the timer back.
    if (window().props().timer == 0 && !Cancelled && !Paused) window().props().timer = Timer;
    return 0;
}

}  // namespace clinora::core
