/*
 * Turns heading clicks into a signed column number and keeps it in the settings per procedure and
 * list; Load has to run first, because TakeEvent accepts only events of the list it set.
 */
#include "platform/ui/heading_sort.hpp"

#include "platform/ui/events.hpp"
#include "platform/ui/keys.hpp"

namespace clinora::ui {

namespace {
std::string settingKey(int list) { return "SortHeader_" + std::to_string(list); }
}  // namespace

long storedHeadingSort(const rt::Settings* settings, const std::string& procedure, int list) {
    return settings ? settings->fetchNumber(procedure, settingKey(list), 0) : 0;
}

void keepHeadingSort(rt::Settings* settings, const std::string& procedure, int list, long column) {
    if (settings) settings->update(procedure, settingKey(list), column);
}

void RowSort::Load(int list) {
    list_ = list;
    column_ = int(storedHeadingSort(settings_, procedure_, list_));
}

bool RowSort::TakeEvent(int event, int field, int keyCode) {
    if (field != list_ || event <= event::HeaderClick || event >= event::Drop) return false;
    // HeaderClick + 3 means column 3: the first click gives 3, the second -3, the next 3 again.
    // Shift stores 0, so the next Load finds no sort either.
    const int column = event - event::HeaderClick;
    if (keyCode & key::SHIFT)
        column_ = 0;
    else
        column_ = std::abs(column_) == column ? -column_ : column;
    keepHeadingSort(settings_, procedure_, list_, column_);
    return true;
}

}  // namespace clinora::ui
