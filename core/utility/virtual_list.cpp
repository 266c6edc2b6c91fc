#include "core/utility/virtual_list.hpp"

#include <algorithm>
#include <cstdlib>

#include "core/utility/colors.hpp"
#include "platform/ui/events.hpp"
#include "platform/ui/keys.hpp"

namespace clinora::core {

VirtualList::VirtualList(ui::Window& window, int listControl, ListDataSource& source)
    : w_(&window), list_(listControl), source_(&source) {}

void VirtualList::Reset() {
    cols_.clear();
    sort_.clear();
    stripe_ = core::StripeColor(SelectionColor);
    std::vector<ui::ListColumn> format;
    if (source_->IsActive()) {
        int n = 0;
        for (const auto& c : source_->Columns()) {
            if (!c.listed) continue;
            ++n;
            cols_.push_back({c.name, c.header, source_->SupportsHeaderSort() && source_->CanSortColumn(n)});
            ui::ListColumn f;
            f.width = int(c.width * 4);
            if (MaxAutoWidth && f.width > MaxAutoWidth) f.width = MaxAutoWidth;
            f.align = c.justification.empty() ? 'L' : c.justification[0];
            f.heading = c.header;
            f.picture = c.picture;
            format.push_back(std::move(f));
        }
    }
    auto& state = w_->control(list_);
    state.format = std::move(format);
    top_ = 1;
    selected_ = Records() ? 1 : 0;
    if (auto ref = w_->ref(list_); true)
        for (int k : {ui::key::UP, ui::key::DOWN, ui::key::PGUP, ui::key::PGDN, ui::key::CTRL + ui::key::HOME,
                      ui::key::CTRL + ui::key::END})
            ref.alert(k);
    Publish();
}

std::string VirtualList::Heading(int column) const {
    if (column < 1 || column > int(cols_.size())) return {};
    std::string h = cols_[std::size_t(column - 1)].header;
    for (std::size_t i = 0; i < sort_.size(); ++i)
        if (std::abs(sort_[i]) == column) {
            h += std::string("[") + (sort_[i] > 0 ? "+" : "-");
            if (sort_.size() > 1) h += std::to_string(i + 1);
            h += "]";
        }
    return h;
}

void VirtualList::HeaderClick(int column, int keyCode) {
    if (PressHeading(column, keyCode)) ReleaseHeading(true);
}

bool VirtualList::PressHeading(int column, int keyCode) {
    if (column < 1 || column > int(cols_.size()) || !cols_[std::size_t(column - 1)].sortable) return false;
    pressed_ = column;
    pressKey_ = keyCode;
    status_ = PressedInside;
    return true;
}

void VirtualList::MoveOverHeading(bool inside) {
    if (status_ != NotPressed) status_ = inside ? PressedInside : PressedOutside;
}

void VirtualList::ReleaseHeading(bool inside) {
    // Let go elsewhere (or after moving out without coming back) the press
    // is forgotten and the order stays.
    const bool apply = status_ == PressedInside && inside;
    status_ = NotPressed;
    if (apply) ApplySort(pressed_, pressKey_);
}

void VirtualList::ApplySort(int column, int keyCode) {
    if (keyCode == ui::key::SHIFT + ui::key::MOUSE_LEFT) {
        sort_.clear();  // the marks go; the source keeps its order
        Publish();
        return;
    }
    auto it = std::find_if(sort_.begin(), sort_.end(), [&](int s) { return std::abs(s) == column; });
    if (keyCode == ui::key::CTRL + ui::key::MOUSE_LEFT) {
        if (it == sort_.end())
            sort_.push_back(column);
        else
            *it = -*it;
    } else {
        const int now = (it != sort_.end() && sort_.size() == 1) ? -*it : column;
        sort_ = {now};
    }
    std::string order;
    for (int s : sort_) {
        if (!order.empty()) order += ",";
        order += cols_[std::size_t(std::abs(s) - 1)].name + (s < 0 ? " DESC" : "");
    }
    source_->ApplySort(order);
    Publish();
}

bool VirtualList::HasDataChanged() {
    if (!source_->IsActive()) return false;
    if (!needRefresh_ && !source_->HasChanged()) return false;
    needRefresh_ = false;
    source_->SetChanged(false);
    return true;
}

void VirtualList::ScrollTo(long top) {
    const long n = Records();
    top_ = std::clamp(top, 1L, std::max(1L, n - VisibleRows + 1));
    Publish();
}

void VirtualList::Select(long row) {
    const long n = Records();
    if (!n) return;
    selected_ = std::clamp(row, 1L, n);
    if (selected_ < top_) top_ = selected_;
    if (selected_ >= top_ + VisibleRows) top_ = selected_ - VisibleRows + 1;
    source_->TakeRowSelected(selected_);
    Publish();
}

void VirtualList::Publish() {
    std::vector<std::vector<std::string>> rows;
    std::vector<ui::RowStyle> styles;
    const long n = Records();
    for (long r = top_; r <= n && r < top_ + VisibleRows; ++r) {
        std::vector<std::string> cells;
        for (int c = 1; c <= int(cols_.size()); ++c) cells.push_back(source_->CellValue(r, c));
        rows.push_back(std::move(cells));
        ui::RowStyle s;
        s.background = GetStripeColor(r);
        styles.push_back(s);
    }
    std::vector<std::string> headings;
    for (int c = 1; c <= int(cols_.size()); ++c) headings.push_back(Heading(c));
    auto& state = w_->control(list_);
    state.columns = headings;
    state.sortColumn = sort_.empty() ? 0 : sort_.front();
    for (std::size_t c = 0; c < state.format.size() && c < headings.size(); ++c) state.format[c].heading = headings[c];
    w_->setRows(list_, std::move(rows));
    state.rowStyles = std::move(styles);
    w_->setSelected(list_, selected_ ? int(selected_ - top_ + 1) : 0);
}

int VirtualList::TakeEvent(int ev, int field, int keyCode) {
    if (ev > ui::event::HeaderClick && ev < ui::event::Drop && field == list_) {
        HeaderClick(ev - ui::event::HeaderClick, keyCode ? keyCode : ui::key::MOUSE_LEFT);
        return ui::level::Benign;
    }
    if (field != list_) return -1;
    switch (ev) {
    case ui::event::NewSelection: Select(top_ + w_->control(list_).selected - 1); return ui::level::Benign;
    case ui::event::ScrollDown: ScrollTo(top_ + std::max(keyCode, 1)); return ui::level::Benign;
    case ui::event::ScrollUp: ScrollTo(top_ - std::max(keyCode, 1)); return ui::level::Benign;
    case ui::event::AlertKey:
        switch (keyCode) {
        case ui::key::UP: Select(selected_ - 1); return ui::level::Notify;
        case ui::key::DOWN: Select(selected_ + 1); return ui::level::Notify;
        case ui::key::PGUP: Select(selected_ - VisibleRows); return ui::level::Notify;
        case ui::key::PGDN: Select(selected_ + VisibleRows); return ui::level::Notify;
        case ui::key::CTRL + ui::key::HOME: Select(1); return ui::level::Notify;
        case ui::key::CTRL + ui::key::END: Select(Records()); return ui::level::Notify;
        default: return -1;
        }
    default: return -1;
    }
}

}  // namespace clinora::core
