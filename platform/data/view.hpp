#pragma once
// A view: one primary file read in the order of one of its keys, limited by
// ranges on the key's leading components, joined to other files by key, and
// filtered. Every row fills the record buffers of the primary file and of
// each joined file, as the runtime's views do.
#include <functional>
#include <string>
#include <vector>

#include "platform/data/filemanager.hpp"

namespace clinora::data {

// The filter of a view. Until the expression evaluator reads the filter text,
// the filter is a C++ predicate over the buffers; the text is kept for the
// evaluator and for reports that show it.
struct ViewFilter {
    std::string text;
    std::function<bool()> test;  // empty: every row passes
};

// Turns a filter text into a test over the buffers; installed by the
// expression evaluator. Returns an empty test and sets `error` when the text
// does not compile.
using FilterCompiler = std::function<std::function<bool()>(const std::string& text, std::string& error)>;
FilterCompiler setFilterCompiler(FilterCompiler compiler);  // returns the previous one

class ViewManager {
public:
    enum class JoinKind {
        Lookup,  // at most one record of the joined file per row
        Child,   // one row per record of the joined file
    };

    explicit ViewManager(FileManager& primary) : primary_(&primary) {}

    // Order and ranges on the primary file.
    void SetOrder(int key);
    // The next leading component of the order key must equal this text.
    void AddRangeEqual(std::string value);
    // The next leading component lies between low and high (inclusive); it
    // must be the last range.
    void AddRangeBetween(std::string low, std::string high);
    void ClearRanges();

    // Joins, in declaration order. `from` is the primary file or a file joined
    // earlier; links pair its fields with the joined file's key fields.
    // An inner join drops the rows where the joined file has no record; an
    // outer one keeps them with the joined buffer cleared.
    void AddJoin(FileManager& from, FileManager& joined, int key, std::vector<std::pair<int, int>> links,
                 JoinKind kind = JoinKind::Lookup, bool inner = false);

    void SetFilter(ViewFilter filter) { filter_ = std::move(filter); }
    // A filter given as text only, compiled by the installed compiler. Without
    // one, or when the text does not compile, the view refuses it (Program).
    Level SetFilter(const std::string& text);
    const ViewFilter& Filter() const { return filter_; }

    // Opens every file of the view (use counts) and starts from the top.
    Level Open();
    Level Close();
    Level Reset();
    // The next row: Benign with the buffers filled, Notify at the end.
    Level Next();
    // Up to `count` rows, each handed to `row` with the buffers filled; the
    // next call goes on after the last row read. Returns the rows read.
    std::size_t ReadPage(std::size_t count, const std::function<void()>& row);

private:
    struct Join {
        FileManager* from;
        FileManager* joined;
        int key;
        std::vector<std::pair<int, int>> links;
        JoinKind kind;
        bool inner;
        bool positioned = false;  // a Child join has a cursor open on this row
        bool exhausted = false;
    };
    struct Range {
        bool between;
        std::string low, high;
    };

    bool InRange(bool& beyond);
    bool ChildStart(Join& j);
    bool ChildNext(Join& j);
    bool LookupFill(Join& j);
    bool AdvancePrimary();
    bool FillJoinsFrom(std::size_t i);
    bool AdvanceJoins();

    FileManager* primary_;
    int order_ = 0;
    std::vector<Range> ranges_;
    std::vector<Join> joins_;
    ViewFilter filter_;
    bool started_ = false;
    bool ended_ = false;
};

}  // namespace clinora::data
