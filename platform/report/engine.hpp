#pragma once
// Processing a definition over rows into pages. The names a definition uses
// are compiled against the caller's bindings (rt/expr.hpp), so the engine
// never knows what a field is: the source fills whatever the bindings read.
// Plain C++ and QFont-free, so it runs on any thread.
#include <cstddef>
#include <functional>
#include <string>

#include "platform/report/definition.hpp"
#include "platform/report/document.hpp"
#include "platform/rt/expr.hpp"

namespace clinora::data {
class ViewManager;
}

namespace clinora::report {

// The rows of a report. next() fills what the bindings read and answers
// false at the end. The value store keeps two snapshots, so that group
// footers print with the values of the group's last row: load() after each
// row read (previous := current, current := now), restore() puts the
// current snapshot back, restorePrevious() the previous one.
class RecordSource {
public:
    virtual ~RecordSource() = default;
    virtual bool open(const std::string& filter, const std::string& order, std::string& error) = 0;
    virtual bool next() = 0;
    virtual void close() {}
    virtual void load() {}
    virtual void restore() {}
    virtual void restorePrevious() {}
    // The expected number of rows (progress), 0 when not known.
    virtual std::size_t expected() const { return 0; }
};

// A view of the data layer as a source. The view's own filter is replaced by
// the definition's when it has one (compiled by the view's filter compiler);
// the order text is kept for the procedures that read it. `snapshot` and
// `put` (optional) copy the record buffers in and out for the value store.
class ViewSource : public RecordSource {
public:
    explicit ViewSource(data::ViewManager& view) : view_(view) {}
    bool open(const std::string& filter, const std::string& order, std::string& error) override;
    bool next() override;
    void close() override;

private:
    data::ViewManager& view_;
    bool open_ = false;
};

struct RunResult {
    Document document;
    std::size_t rows = 0;  // rows processed
    bool ok = true;
    std::string error;  // an expression that does not compile, a source that does not open
};

struct RunOptions {
    std::size_t maxRows = 0;                    // 0: no limit
    std::function<bool(std::size_t)> progress;  // rows so far; false cancels
    std::function<void()> noRows;               // called once when the first read finds nothing
};

// Lays out the definition's bands over the rows of `source`.
RunResult process(const Definition& d, RecordSource& source, const rt::Bindings& b = rt::bindings(),
                  const RunOptions& options = {});

// Checks that every field and expression of the definition compiles against
// the bindings; the first failure in the system's words, or empty.
std::string checkDefinition(const Definition& d, const rt::Bindings& b = rt::bindings());

}  // namespace clinora::report
