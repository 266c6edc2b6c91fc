#pragma once
// A batch job run in an open progress window without blocking it: each timer
// event of the window takes a few records from the source, a derived class
// handles each one, and a text and a bar show the share done. A cancel button
// stops the job, a pause button holds it. The queue variant takes its records
// from a vector.
#include <string>
#include <vector>

#include "platform/ui/window.hpp"

namespace clinora::core {

class QProcessManager {
public:
    explicit QProcessManager(ui::Window& window) : window_(&window) {}
    virtual ~QProcessManager() = default;

    virtual void Init();
    void SetControls(std::string completedText, int progress, int cancel, int text, int pause);
    void SetTimer(int hundredths) { Timer = hundredths; }
    void SetCloseWindow(bool close) { CloseWindowAtEnd = close; }
    void SetProgressLimits(int timer, int recordsPerCycle);
    void SetDefault();
    void Reset();
    void Run();   // counts the records to process
    void Open();  // starts the timer
    virtual void Close() {}
    bool IsPaused() const { return Paused; }
    void SetPause() { Paused = !Paused; }
    void SetPause(bool paused) { Paused = paused; }
    int GetPorcentile() const;
    bool GetEOF() const { return RecordsProcessed == RecordsToProcess; }
    void Ask();  // one cycle
    // The window's events; answers 0.
    int TakeEvent(int event, int field);

    long RecordsProcessed = 0, RecordsToProcess = 0, RecordsPerCycle = 0;
    int Low = 0, High = 0, Timer = 0;
    bool CloseWindowAtEnd = true;
    bool Cancelled = false, Paused = false;
    std::string CompletedText;

protected:
    virtual void TakeRecord() {}
    virtual int ValidateRecord() { return 0; }  // 0 take it; anything else skips it
    virtual void TakeNoRecords();
    virtual void TakeCancelled();
    virtual void TakePaused() {}
    virtual void TakeCompleted();
    virtual bool Next() { return false; }
    virtual long GetRecordsToProcess() { return 0; }
    ui::Window& window() const { return *window_; }

private:
    void Defaults();  // the settings left at 0 take their defaults
    void Display();
    void End();
    ui::Window* window_;
    int text_ = 0, cancel_ = 0, pause_ = 0, progress_ = 0;
};

template <class Row>
class QueueProcessManager : public QProcessManager {
public:
    using QProcessManager::QProcessManager;
    void Init(const std::vector<Row>& queue) {
        q_ = &queue;
        QProcessManager::Init();
    }
    Row Buffer{};

protected:
    long GetRecordsToProcess() override { return q_ ? long(q_->size()) : 0; }
    bool Next() override {
        if (!q_ || RecordsProcessed >= long(q_->size())) return false;
        Buffer = (*q_)[std::size_t(RecordsProcessed)];
        return true;
    }

private:
    const std::vector<Row>* q_ = nullptr;
};

}  // namespace clinora::core
