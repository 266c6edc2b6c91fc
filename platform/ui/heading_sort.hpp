#pragma once
// A click on a list's heading sorts the list by that column, a second click
// on it reverses the order. The choice is kept in the module's settings file
// under the window's procedure, key "SortHeader_" + the list's control
// number, value the column (from 1 among those shown; negative: reversed),
// and comes back when the window opens again. The browse keeps its choice
// through these two functions; a window that reads its list's rows itself
// sorts them with RowSort, where a click with Shift goes back to the rows'
// own order.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "platform/rt/settings.hpp"
#include "platform/rt/value.hpp"

namespace clinora::ui {

// The kept choice of a list (0: none); nothing is kept without settings.
long storedHeadingSort(const rt::Settings* settings, const std::string& procedure, int list);
void keepHeadingSort(rt::Settings* settings, const std::string& procedure, int list, long column);

class RowSort {
public:
    // No settings: the choice lasts while the window is open.
    RowSort(std::string procedure, rt::Settings* settings) : procedure_(std::move(procedure)), settings_(settings) {}

    // The list, once the window has declared it; its kept choice comes back.
    void Load(int list);
    // A heading's event of the list: the choice made and kept; false when
    // the event is no heading's of it (the window refills on true).
    bool TakeEvent(int event, int field, int keyCode);
    // Back to the rows' own order, the kept choice left as it is (a tab of
    // another order chosen).
    void Reset() { column_ = 0; }
    int Column() const { return column_; }

    // The rows in the heading's order, those of equal value in their own:
    // each row's `values` holds one value a column, in the list's order.
    template <class Row>
    void Apply(std::vector<Row>& rows) const {
        if (column_ == 0) return;
        const std::size_t c = std::size_t(std::abs(column_) - 1);
        const auto less = [c](const Row& a, const Row& b) {
            return c < a.values.size() && c < b.values.size() && a.values[c] < b.values[c];
        };
        if (column_ > 0)
            std::stable_sort(rows.begin(), rows.end(), less);
        else
            std::stable_sort(rows.begin(), rows.end(), [&less](const Row& a, const Row& b) { return less(b, a); });
    }

private:
    std::string procedure_;
    rt::Settings* settings_;
    int list_ = 0;
    int column_ = 0;
};

}  // namespace clinora::ui
