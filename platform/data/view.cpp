/*
 * Reads a primary file in key order and combines each record with those of its joins, as nested
 * loops would. Next first asks AdvanceJoins for another combination on the current primary record;
 * when there is none, it reads on with AdvancePrimary and refills the joins through FillJoinsFrom.
 * Rows live in the files' own buffers, so a join takes its link values from a buffer filled before
 * it. The first Next after a Reset places the cursor from the order and ranges set by then.
 */
#include "platform/data/view.hpp"

#include <cstdlib>
#include <mutex>

namespace clinora::data {

namespace {
std::mutex g_compilerMutex;
FilterCompiler g_compiler;
}  // namespace

FilterCompiler setFilterCompiler(FilterCompiler compiler) {
    std::lock_guard lock(g_compilerMutex);
    std::swap(compiler, g_compiler);
    return compiler;
}

Level ViewManager::SetFilter(const std::string& text) {
    FilterCompiler compile;
    {
        // The compiler is copied under the lock but called outside it, so one that itself calls
        // setFilterCompiler does not deadlock.
        std::lock_guard lock(g_compilerMutex);
        compile = g_compiler;
    }
    std::string error;
    std::function<bool()> test = compile ? compile(text, error) : nullptr;
    // Empty text without a test is accepted and clears the filter; other text without a test
    // leaves the previous filter in force.
    if (!test && !text.empty()) {
        primary_->Errors().SetError(0, error.empty() ? "sin evaluador de expresiones" : error);
        primary_->Errors().SetFile(primary_->FileNameValue());
        return Level::Program;
    }
    filter_ = {text, std::move(test)};
    return Level::Benign;
}

void ViewManager::SetOrder(int key) { order_ = key; }
void ViewManager::AddRangeEqual(std::string value) { ranges_.push_back({false, value, value}); }
void ViewManager::AddRangeBetween(std::string low, std::string high) {
    ranges_.push_back({true, std::move(low), std::move(high)});
}
void ViewManager::ClearRanges() { ranges_.clear(); }

void ViewManager::AddJoin(FileManager& from, FileManager& joined, int key, std::vector<std::pair<int, int>> links,
                          JoinKind kind, bool inner) {
    joins_.push_back(Join{&from, &joined, key, std::move(links), kind, inner});
}

Level ViewManager::Open() {
    Level l = primary_->Open();
    if (failed(l)) return l;
    for (std::size_t i = 0; i < joins_.size(); ++i) {
        l = joins_[i].joined->Open();
        // The joined files opened so far are closed again, then the primary: if join 2 fails,
        // joins 1 and 0 are closed.
        if (failed(l)) {
            while (i-- > 0) joins_[i].joined->Close();
            primary_->Close();
            return l;
        }
    }
    return Reset();
}

Level ViewManager::Close() {
    for (auto& j : joins_) j.joined->Close();
    return primary_->Close();
}

Level ViewManager::Reset() {
    started_ = false;
    ended_ = false;
    return Level::Benign;
}

// Range i limits key component i. False alone means read on; with `beyond` set the walk ends. That
// is why a between range must come last: with 1..5 on the first component, a second component past
// its limit at 2 would end the walk before 3 is reached.
bool ViewManager::InRange(bool& beyond) {
    beyond = false;
    const FileDef& def = primary_->Def();
    const KeyDef& key = def.keys[std::size_t(order_)];
    for (std::size_t i = 0; i < ranges_.size() && i < key.components.size(); ++i) {
        int field = std::abs(key.components[i]);
        const std::string value = primary_->Buffer().text(field);
        int lo = compareKeyComponent(def, key, field, value, ranges_[i].low);
        int hi = compareKeyComponent(def, key, field, value, ranges_[i].high);
        // A descending component meets the high end first, so the ends trade roles: for 10..20, a
        // value 25 that compares as 1 with both ends turns into -1 and counts as before the range.
        if (key.components[i] < 0) std::swap(lo, hi), lo = -lo, hi = -hi;
        if (lo < 0) return false;  // before the range: keep reading
        if (hi > 0) {
            beyond = true;
            return false;
        }
    }
    return true;
}

bool ViewManager::AdvancePrimary() {
    for (;;) {
        if (failed(primary_->TryNext())) return false;
        bool beyond = false;
        if (InRange(beyond)) return true;
        if (beyond) return false;
    }
}

bool ViewManager::LookupFill(Join& j) {
    Record& buf = j.joined->Buffer();
    buf.clear();
    for (const auto& [mine, theirs] : j.links) buf.setText(theirs, j.from->Buffer().text(mine));
    if (!failed(j.joined->TryFetch(j.key))) return true;
    // The buffer still holds the link values set as the search key; an outer join must not show
    // them as a record.
    buf.clear();
    return !j.inner;
}

bool ViewManager::ChildNext(Join& j) {
    if (j.exhausted) return false;
    FileManager& f = *j.joined;
    if (!failed(f.TryNext())) {
        const KeyDef& key = f.Def().keys[std::size_t(j.key)];
        bool match = true;
        for (const auto& [mine, theirs] : j.links) {
            // The link value goes through a scratch record so that it is compared in the form the
            // joined field gives it.
            Record probe(f.Def());
            probe.setText(theirs, j.from->Buffer().text(mine));
            if (compareKeyComponent(f.Def(), key, theirs, f.Buffer().text(theirs), probe.text(theirs))) {
                match = false;
                break;
            }
        }
        if (match) return true;
    }
    // Matching records are taken to be adjacent in the key's order, so the first mismatch ends
    // them until ChildStart runs again.
    j.exhausted = true;
    return false;
}

bool ViewManager::ChildStart(Join& j) {
    FileManager& f = *j.joined;
    f.Buffer().clear();
    for (const auto& [mine, theirs] : j.links) f.Buffer().setText(theirs, j.from->Buffer().text(mine));
    j.exhausted = false;
    if (failed(f.SetKey(j.key, true))) {
        j.exhausted = true;
        return false;
    }
    return ChildNext(j);
}

// Finds the first combination for joins i onward. When a later join yields no row, a Child join
// here tries its next record, while a Lookup has no second one and reports false.
bool ViewManager::FillJoinsFrom(std::size_t i) {
    if (i == joins_.size()) return true;
    Join& j = joins_[i];
    if (j.kind == JoinKind::Lookup) return LookupFill(j) && FillJoinsFrom(i + 1);
    if (!ChildStart(j)) {
        if (j.inner) return false;
        j.joined->Buffer().clear();  // an outer join keeps the row once, joined buffer empty
        return FillJoinsFrom(i + 1);
    }
    for (;;) {
        if (FillJoinsFrom(i + 1)) return true;
        if (!ChildNext(j)) return false;
    }
}

// Moves like an odometer: the last Child join steps first, and when it runs out an earlier one
// steps and those after it are refilled. Two independent Child joins with 2 and 3 matches give 6
// rows.
bool ViewManager::AdvanceJoins() {
    for (std::size_t k = joins_.size(); k-- > 0;) {
        Join& j = joins_[k];
        if (j.kind != JoinKind::Child) continue;
        while (ChildNext(j))
            if (FillJoinsFrom(k + 1)) return true;
    }
    return false;
}

Level ViewManager::Next() {
    if (ended_) return Level::Notify;
    for (;;) {
        bool row = false;
        if (!started_) {
            started_ = true;
            Record& buf = primary_->Buffer();
            buf.clear();
            const KeyDef& key = primary_->Def().keys[std::size_t(order_)];
            for (std::size_t i = 0; i < ranges_.size() && i < key.components.size(); ++i)
                buf.setText(std::abs(key.components[i]), key.components[i] < 0 ? ranges_[i].high : ranges_[i].low);
            if (failed(primary_->SetKey(order_, !ranges_.empty()))) break;
        } else {
            row = AdvanceJoins();
        }
        while (!row && AdvancePrimary()) row = FillJoinsFrom(0);
        if (!row) break;
        // A refused row goes round again, trying the joins of the same primary record before a new
        // one is read.
        if (!filter_.test || filter_.test()) return Level::Benign;
    }
    ended_ = true;
    return Level::Notify;
}

std::size_t ViewManager::ReadPage(std::size_t count, const std::function<void()>& row) {
    std::size_t n = 0;
    while (n < count && Next() == Level::Benign) {
        ++n;
        if (row) row();
    }
    return n;
}

}  // namespace clinora::data
