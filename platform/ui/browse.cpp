/*
 * Shows a keyed file in a list control one page at a time, going back to the file whenever the
 * view moves. The window offers an event to its handlers and then to its browses, and a result of
 * -1 passes it on. A reload places the file on a key, steps through records, tests ranges and
 * filters, turns the accepted ones into rows and publishes the page. The page, the highlighted
 * row, the two end flags and the record buffers are shared by these steps, so their order matters.
 * Columns, orders and control numbers have to be set before Init, which reads them and loads the
 * first page.
 */
#include "platform/ui/browse.hpp"

#include <algorithm>
#include <cstdlib>

#include "platform/data/file_errors.hpp"
#include "platform/data/filemanager_access.hpp"
#include "platform/data/keyfold.hpp"
#include "platform/rt/match.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/heading_sort.hpp"
#include "platform/ui/message.hpp"
#include "platform/ui/render.hpp"

namespace clinora::ui {

using data::Record;

// --- the host window ---

int BrowseWindow::Init() {
    int rc = WindowManager::Init();
    // No browse reads its file unless the base set-up succeeded.
    if (rc != level::Benign) return rc;
    clearKeyAliases();
    for (BrowseClass* b : browses_) b->Init();
    return rc;
}

int BrowseWindow::Kill() {
    clearKeyAliases();
    return WindowManager::Kill();
}

// A result of 0 or more means the event was taken and stops the search, so a handler can keep an
// event from the browses. The result -1 leaves it to the caller's base method.
int BrowseWindow::Forward() {
    for (auto& h : handlers_)
        if (int r = h(Event(), Field(), KeyCode()); r >= 0) return r;
    for (BrowseClass* b : browses_)
        if (int r = b->TakeEvent(Event(), Field(), KeyCode()); r >= 0) return r;
    return -1;
}

int BrowseWindow::TakeAccepted() {
    if (int r = Forward(); r >= 0) return r;
    if (CloseControl && Field() == CloseControl) {
        // Closing a window opened for a choice means nothing was chosen, so the caller gets a
        // cancelled response; otherwise closing is the normal way to finish.
        SetResponse(Selecting() ? RequestCancelled : RequestCompleted);
        return level::Benign;
    }
    return WindowManager::TakeAccepted();
}

int BrowseWindow::TakeNewSelection() {
    if (int r = Forward(); r >= 0) return r;
    return WindowManager::TakeNewSelection();
}

int BrowseWindow::TakeSelected() {
    if (int r = Forward(); r >= 0) return r;
    return WindowManager::TakeSelected();
}

int BrowseWindow::TakeAlertKey() {
    if (int r = Forward(); r >= 0) return r;
    return WindowManager::TakeAlertKey();
}

int BrowseWindow::TakeFieldEvent() {
    const int e = Event();
    // Only the two scroll events are forwarded here. Accepted, selected, new-selection and
    // alert-key events have their own methods above.
    if (e == event::ScrollUp || e == event::ScrollDown)
        if (int r = Forward(); r >= 0) return r;
    return WindowManager::TakeFieldEvent();
}

int BrowseWindow::TakeUserEvent() {
    // Heading clicks and drops between lists come this way: TakeEvent handles them as numbers from
    // event::User up.
    if (int r = Forward(); r >= 0) return r;
    return WindowManager::TakeUserEvent();
}

// --- set-up ---

BrowseClass::BrowseClass(BrowseWindow& host, int listControl, data::FileManager& primary,
                         data::RelationManager* relations)
    : host_(&host), list_(listControl), fm_(&primary), rm_(relations) {
    // Registration is how the window reaches the browse for Init, events and drops, so the browse
    // has to live as long as the window uses it.
    host.AddBrowse(*this);
}

namespace {

const data::FieldDef* heldField(const Record& rec, int field) {
    if (field < 1 || field > rec.fieldCount()) return nullptr;  // fails where its text is asked for
    const data::FieldDef& f = rec.def().fields[std::size_t(field - 1)];
    // Null sends a column down the text path: MakeRow asks the record for its text, and PutBack
    // never writes it back.
    return f.type == data::FieldType::Group ? nullptr : &f;
}

void compileShown(std::string_view picture, rt::Picture& shown) {
    // Compiled once at set-up, because FormatCell needs the picture for each cell of a page.
    if (!picture.empty()) shown = rt::compilePicture(picture);
}

}  // namespace

// The column keeps the address of the record, not a copy, so the record must outlive the browse. A
// row's values are matched to columns by index, so the column list must not change while rows are
// held.
BrowseClass& BrowseClass::AddField(Record& rec, int field, std::string heading, std::string picture) {
    Column c;
    c.heading = std::move(heading);
    c.picture = std::move(picture);
    compileShown(c.picture, c.shown);
    c.record = &rec;
    c.field = field;
    c.def = heldField(rec, field);
    columns_.push_back(std::move(c));
    return *this;
}

// A hidden column gets no cell, but its value travels with each row, so PutBack can restore it.
BrowseClass& BrowseClass::AddHidden(Record& rec, int field) {
    Column c;
    c.record = &rec;
    c.field = field;
    c.def = heldField(rec, field);
    c.hidden = true;
    columns_.push_back(std::move(c));
    return *this;
}

// The function runs once for each row read, while the record is still in the buffers. With no
// record behind it, the column has nothing to put back.
BrowseClass& BrowseClass::AddColumn(std::string heading, std::string picture, std::function<std::string()> value) {
    Column c;
    c.heading = std::move(heading);
    c.picture = std::move(picture);
    compileShown(c.picture, c.shown);
    c.value = std::move(value);
    columns_.push_back(std::move(c));
    return *this;
}

BrowseClass& BrowseClass::AddIconColumn(std::string heading, std::function<std::string()> icon) {
    // The function's text becomes the cell's icon in the row style; Publish leaves the cell's own
    // text empty.
    AddColumn(std::move(heading), "", std::move(icon));
    columns_.back().icon = true;
    return *this;
}

int BrowseClass::AddSortOrder(int key, int tab) {
    SortOrder o;
    o.key = key;
    o.tab = tab;
    orders_.push_back(std::move(o));
    // Orders are numbered from 1 in the order they are added. AddRange, AddLocator and SetOrder
    // take this number.
    return int(orders_.size());
}

// The nth range added to an order limits the nth component of its key, so ranges must be added in
// key order. The function is called at every test, so a range follows a value that changes; the
// caller still has to reset the list to see it.
void BrowseClass::AddRange(int order, std::function<std::string()> value) {
    Range r;
    r.low = std::move(value);
    orders_.at(std::size_t(order - 1)).ranges.push_back(std::move(r));
}

void BrowseClass::AddRange(int order, std::string fixed) {
    AddRange(order, [fixed] { return fixed; });
}

void BrowseClass::AddRangeBetween(int order, std::function<std::string()> low, std::function<std::string()> high) {
    Range r;
    r.between = true;
    r.low = std::move(low);
    r.high = std::move(high);
    orders_.at(std::size_t(order - 1)).ranges.push_back(std::move(r));
}

// This test counts only while its order is current, unlike those of SetFilter, which apply in
// every order.
void BrowseClass::AddOrderFilter(int order, std::function<bool()> test, std::string) {
    orders_.at(std::size_t(order - 1)).filters.push_back(std::move(test));
}

void BrowseClass::AddLocator(int order, LocatorKind kind, int entry) {
    auto& o = orders_.at(std::size_t(order - 1));
    o.locator = kind;
    o.entry = entry;
}

// Here columns are counted as added, hidden ones included; SortByColumn counts only the shown
// ones. Set the key before Init, which adds the key's fields to the rows.
void BrowseClass::SetSortKey(int column, int key) { columns_.at(std::size_t(column - 1)).sortKey = key; }

void BrowseClass::SetColumnTip(int column, std::string tip) {
    columns_.at(std::size_t(column - 1)).tip = std::move(tip);
}

// One test is held per id, so setting it again replaces the old one. The page is not read again
// here; the caller resets the list.
void BrowseClass::SetFilter(const std::string& id, std::function<bool()> test, std::string) {
    for (auto& f : filters_)
        if (f.first == id) {
            f.second = std::move(test);
            return;
        }
    filters_.emplace_back(id, std::move(test));
}

void BrowseClass::ClearFilter(const std::string& id) {
    std::erase_if(filters_, [&](const auto& f) { return f.first == id; });
}

void BrowseClass::SetSearch(std::function<std::string()> field, const std::string& text) {
    // The pattern is built once and kept in the test, so each record costs only the match. The
    // fixed id makes a new search replace the one before.
    std::string pattern = rt::searchPattern(text);
    SetFilter(
        SearchFilterId,
        [field = std::move(field), pattern] { return rt::match(field(), pattern, rt::MATCH_WILD | rt::MATCH_NOCASE); },
        pattern);
}

// Totals writes its result through the address of target, which must stay valid. A count needs no
// value function.
void BrowseClass::AddTotal(TotalKind kind, rt::Decimal& target, std::function<rt::Decimal()> value) {
    totals_.push_back(Total{kind, &target, std::move(value)});
}

void BrowseClass::SetQueueRecord() {
    if (OnQueueRecord) OnQueueRecord();
}

const BrowseClass::SortOrder& BrowseClass::Current() const {
    static const SortOrder none;
    if (orders_.empty()) return none;
    // An order number out of range is pulled to the nearest one: with three orders, 0 gives the
    // first and 7 the third.
    return orders_.at(std::size_t(std::clamp(order_, 1, int(orders_.size())) - 1));
}

// The key chosen by a heading wins over the order's own. A negative result means the stored order,
// which has no key values.
int BrowseClass::Key() const { return sortKey_ >= 0 ? sortKey_ : Current().key; }

std::int64_t BrowseClass::SelectedPosition() const {
    // Position 0 stands for no highlighted row.
    return selected_ > 0 && selected_ <= int(page_.size()) ? page_[std::size_t(selected_ - 1)].position : 0;
}

void BrowseClass::Init() {
    Window& w = host_->window;
    // The key fields go into every row, so a row can be found again by its
    // values when its record has gone.
    const auto& def = fm_->Def();
    // The key numbers are gathered first because the loop after it appends to columns_.
    std::vector<int> keys;
    for (const auto& o : orders_) keys.push_back(o.key);
    for (const auto& c : columns_)
        if (c.sortKey >= 0) keys.push_back(c.sortKey);
    for (int k : keys) {
        // Skips the stored order, which is negative, and numbers the file has no key for.
        if (k < 0 || k >= int(def.keys.size())) continue;
        for (int comp : def.keys[std::size_t(k)].components) {
            // The sign of a component gives its direction and the rest its field: -3 is field 3,
            // descending.
            int f = std::abs(comp);
            bool listed = std::any_of(columns_.begin(), columns_.end(),
                                      [&](const Column& c) { return c.record == &fm_->Buffer() && c.field == f; });
            // A field already listed is not added twice; the first use of a field by a key makes
            // it listed for the next key.
            if (!listed) AddHidden(fm_->Buffer(), f);
        }
    }
    // Hidden columns are left out, so heading numbers match the cells Publish writes.
    std::vector<std::string> headings, pictures;
    for (const auto& c : columns_)
        if (!c.hidden) {
            headings.push_back(c.heading);
            pictures.push_back(c.picture);
        }
    w.control(list_).columns = headings;
    w.control(list_).columnPictures = pictures;  // the view puts amounts at the right
    // Step locators take letters and digits typed on the list.
    ControlRef ref = w.ref(list_);
    // These keys have to be alerted on the list to arrive as AlertKey events, which ListKey
    // handles.
    for (int k : {key::UP, key::DOWN, key::PGUP, key::PGDN, key::HOME, key::END, key::BACKSPACE}) ref.alert(k);
    if (UpdateKeys)
        for (int k : {key::INSERT, key::ctrl(key::ENTER), key::DEL}) ref.alert(k);
    for (const auto& o : orders_)
        if (o.locator != LocatorKind::None) {
            // A capital comes with Shift and spells on with the letters after it.
            for (int c = 'A'; c <= 'Z'; ++c) ref.alert(c).alert(c | key::SHIFT);
            for (int c = '0'; c <= '9'; ++c) ref.alert(c);
            ref.alert(key::SPACE);
            // The alerts belong to the list, not to an order, so one order with a locator is
            // enough.
            break;
        }
    if (SelectControl) {
        w.setVisible(SelectControl, host_->Selecting());
        if (host_->Selecting()) {
            // The default is taken from other controls first, so the select button is the only one
            // left with it.
            for (auto& c : w.state().controls)
                if (c.isDefault) w.control(c.id).isDefault = false;
            w.control(SelectControl).isDefault = true;
        }
    }
    // The tab shown picks the order.
    for (std::size_t i = 0; i < orders_.size(); ++i) {
        // With several orders on the selected tab, the last of them is taken. order_ is set
        // directly, since SetOrder would load a page and drop the heading sort.
        int tab = orders_[i].tab;
        if (tab && w.has(tab) && w.control(w.control(tab).parent).selected == tab) order_ = int(i) + 1;
    }
    inited_ = true;
    LoadSort();
    ResetFromTop();
}

// --- positioning ---

void BrowseClass::FillBuffer(bool top, int how) {
    // top: the first place of the key order within the ranges; else the last.
    // how: 0 leaves components past the ranges as they are (a locator).
    if (Key() < 0) return;  // the stored order has no key values to place
    Record& buf = fm_->Buffer();
    const auto& def = fm_->Def();
    const auto& key = def.keys.at(std::size_t(Key()));
    Record lo(def), hi(def);
    // lo and hi hold the lowest and highest value of each field, used below for components that no
    // range fixes.
    lo.clear(-1);
    hi.clear(1);
    // Ranges belong to the components of the order's own key, so they are left out while a
    // heading's key sorts.
    const bool ranged = sortKey_ < 0;
    const auto& ranges = Current().ranges;
    for (std::size_t c = 0; c < key.components.size(); ++c) {
        int f = std::abs(key.components[c]);
        bool desc = key.components[c] < 0;
        if (ranged && c < ranges.size()) {
            const Range& r = ranges[c];
            // Of a range between bounds, the end that comes first in the key is wanted for the
            // top. For 10 to 20 that is 10 in an ascending component and 20 in a descending one.
            bool wantLow = !r.between || (top != desc);
            buf.setText(f, wantLow ? r.low() : r.high());
            continue;
        }
        if (how == 0) continue;
        bool lowest = top != desc;
        // Puts the place ahead of the first record, or behind the last, that the ranges allow.
        // With components 3 and -5 and one range, the top takes the range's value for field 3 and
        // the highest value for field 5.
        buf.slot(f) = lowest ? lo.slot(f) : hi.slot(f);
    }
}

bool BrowseClass::StartEdge(bool top) {
    // A page and the row that tells whether the order goes on.
    fm_->File().readAhead(ItemsPerPage + 2);
    // The top of a reversed view is the far end of the key, where reading goes backward.
    const bool keyTop = top != reversed_;
    const bool ranged = sortKey_ < 0 && !Current().ranges.empty();
    // Without ranges the key is set without values, and the direction of the first Step decides
    // from which end it is read.
    if (!ranged) return fm_->File().setKey(Key(), false) == 0;
    FillBuffer(keyTop, 1);
    return fm_->File().setKey(Key(), true) == 0;
}

bool BrowseClass::StartAtBuffer() {
    fm_->File().readAhead(ItemsPerPage + 2);
    // Uses the key values now in the buffer, so the caller must have filled them in.
    return fm_->File().setKey(Key(), true) == 0;
}

// The anchor, if it still exists, is the first record Step returns. Callers that want only what
// lies beyond it give its position to ReadRows to skip.
bool BrowseClass::StartAt(const Row& anchor) {
    // The anchor, the page after it and the row past that, from where the
    // anchor was when read: nothing read twice.
    fm_->File().readAhead(ItemsPerPage + 2);
    // The stored order has no key values: its place is the position alone.
    if (anchor.position && (Key() < 0 || !anchor.key.empty()) &&
        fm_->File().setFrom(Key(), anchor.position, anchor.key) == 0)
        return true;
    // The record is gone: from its key values.
    PutBack(anchor, &fm_->Buffer());
    // Only the file's own buffer was filled: the place depends on its key fields, not on joined
    // records.
    return StartAtBuffer();
}

// Direction is meant as the view shows it: in a reversed view, forward reads the previous record
// of the key.
bool BrowseClass::Step(bool forward, bool& ended) {
    int rc = (forward != reversed_) ? fm_->File().next() : fm_->File().previous();
    // Kept so that ForEachRecord can tell a normal end from a failed read; ended alone is true for
    // both.
    stepRc_ = rc;
    ended = rc != 0;
    return !ended;
}

bool BrowseClass::Passes(bool& beyond) {
    // The range goes first because it needs only the record itself; joined records are fetched
    // just for those within it. The filters come after the fetch, as they may look at joined
    // fields.
    if (!RangeHolds(beyond)) return false;
    const auto& o = Current();
    if (FetchJoins) FetchJoins();
    // A record refused by a filter is merely passed over, with beyond left false, since later ones
    // may pass.
    for (const auto& f : o.filters)
        if (f && !f()) return false;
    for (const auto& f : filters_)
        if (f.second && !f.second()) return false;
    return true;
}

bool BrowseClass::RangeHolds(bool& beyond) {
    beyond = false;
    const auto& o = Current();
    if (!o.ranges.empty()) {
        const auto& def = fm_->Def();
        // This is the order's key and not Key(): the ranges describe its components even while a
        // heading's key sorts.
        const auto& key = def.keys.at(std::size_t(o.key));
        const Record& buf = fm_->Buffer();
        for (std::size_t c = 0; c < o.ranges.size() && c < key.components.size(); ++c) {
            int f = std::abs(key.components[c]);
            const Range& r = o.ranges[c];
            std::string v = buf.text(f);
            bool in = r.between ? data::compareKeyComponent(def, key, f, v, r.low()) >= 0 &&
                                      data::compareKeyComponent(def, key, f, v, r.high()) <= 0
                                : data::compareKeyComponent(def, key, f, v, r.low()) == 0;
            // Under a heading's key, records within the range lie scattered among others, so one
            // outside it does not end the reading.
            if (!in) {
                // In the order's own key the range is one stretch: past it is the end.
                beyond = sortKey_ < 0;
                return false;
            }
        }
    }
    return true;
}

std::vector<data::Slot> BrowseClass::BufferKey() const {
    if (Key() < 0) return {};  // the stored order
    return data::keyValuesOf(fm_->Def(), Key(), fm_->Buffer());
}

void BrowseClass::MakeRow(Row& r) {
    // The hook runs before the values are taken, so what it works out can go into the row's cells
    // and style.
    SetQueueRecord();
    r.position = fm_->File().position();
    // The key values the file supplied with the read are preferred; otherwise they are built from
    // the buffer. StartAt needs them to return to this row.
    if (const std::vector<data::Slot>* served = fm_->File().servedKey(Key()))
        r.key = *served;
    else
        r.key = BufferKey();
    // Assigned into the row's own slots: a recycled row allocates nothing.
    r.values.resize(columns_.size());
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        const Column& c = columns_[i];
        data::Slot& v = r.values[i];
        // A held field keeps its raw slot, which can be written back. Other record fields and
        // computed columns give only text.
        if (c.def)
            v = c.record->slot(c.field);
        else if (c.record)
            v.s = c.record->text(c.field);
        else if (c.value)
            v.s = c.value();
        else
            v.s.clear();
    }
    r.style = StyleRow ? StyleRow() : RowStyle{};
}

// Writes a row's held fields back to the records they came from, joined ones included. With only
// given, the other records are left as they are.
void BrowseClass::PutBack(const Row& r, const Record* only) {
    for (std::size_t i = 0; i < columns_.size() && i < r.values.size(); ++i) {
        const Column& c = columns_[i];
        if (c.def && (!only || c.record == only)) c.record->slot(c.field) = r.values[i];
    }
}

// Takes out rows from up to, but not including, to. They go to spare_, where ReadRows picks them
// up with their allocated strings.
void BrowseClass::Retire(std::vector<Row>& rows, std::size_t from, std::size_t to) {
    if (from >= to) return;
    for (std::size_t i = from; i < to; ++i) spare_.push_back(std::move(rows[i]));
    rows.erase(rows.begin() + std::ptrdiff_t(from), rows.begin() + std::ptrdiff_t(to));
}

// Appends up to n passing rows in the order read, so a backward read gives the lowest row first
// and the caller reverses it. Only the end flag for the direction read is set.
void BrowseClass::ReadRows(std::vector<Row>& rows, bool forward, int n, std::int64_t skipPosition) {
    bool ended = false;
    int got = 0;
    while (got < n) {
        if (!Step(forward, ended)) break;
        // Only the first record read can be the one to skip; after it the position is cleared. If
        // that record has been deleted, the first one found is kept as a row.
        if (skipPosition && fm_->File().position() == skipPosition) {
            skipPosition = 0;
            continue;
        }
        skipPosition = 0;
        bool beyond = false;
        if (!Passes(beyond)) {
            if (beyond) {
                ended = true;
                break;
            }
            // Refused records do not count toward n, so one row may cost many reads.
            continue;
        }
        if (spare_.empty()) {
            rows.emplace_back();
        } else {
            rows.push_back(std::move(spare_.back()));
            spare_.pop_back();
        }
        MakeRow(rows.back());
        ++got;
    }
    if (!ended && got == n) {
        // One step on tells whether the order ends here (its range included).
        bool beyond = false;
        // With n at 10 and ten rows read, an eleventh step that fails means the last row is the
        // end. Filters are not asked, so the flag may stay false when the remaining records would
        // all be refused; the next scroll then finds nothing and sets it.
        if (!Step(forward, ended))
            ended = true;
        else if (!RangeHolds(beyond) && beyond)
            ended = true;
    }
    if (forward)
        atBottom_ = ended;
    else
        atTop_ = ended;
}

// --- the page ---

// A cell as the picture shows it: numbers straight from the stored value,
// texts from the row's own text.
void BrowseClass::FormatCell(const Column& c, const data::Slot& v, std::string& out) const {
    // A column without a held field counts as text, so the code below the text branch can rely on
    // c.def.
    const data::FieldType type = c.def ? c.def->type : data::FieldType::CString;
    if (data::isTextType(type)) {
        if (c.picture.empty())
            out.assign(rt::clip(v.s));
        else
            rt::formatShown(v.s, c.shown, out);
        return;
    }
    // Whole and decimal numbers skip the detour through text. A decimal's slot is an unscaled
    // integer: 1250 with two places is 12.50.
    if (c.shown.kind == rt::Picture::Kind::Number && !data::isRealType(type)) {
        rt::formatShown(type == data::FieldType::Decimal ? rt::Decimal::fromRaw(v.i, c.def->places)
                                                         : rt::Decimal(static_cast<long long>(v.i)),
                        c.shown, out);
        return;
    }
    // What is left, such as real numbers or a field with another kind of picture, is turned into
    // text first.
    const std::string text = Record::valueOf(*c.def, v).toString();
    if (c.picture.empty())
        out.assign(rt::clip(text));
    else
        rt::formatShown(text, c.shown, out);
}

void BrowseClass::Publish() {
    Window& w = host_->window;
    // Into the list's own cells: the strings of the last page are written over.
    auto& rows = w.control(list_).rows;
    std::size_t shown = 0;
    for (const auto& c : columns_) shown += !c.hidden;
    rows.resize(page_.size());
    styles_.clear();
    for (std::size_t k = 0; k < page_.size(); ++k) {
        const Row& r = page_[k];
        auto& cells = rows[k];
        cells.resize(shown);
        std::size_t j = 0;
        // A copy, so the tips and icons added here do not pile up in the row when the page is
        // published again.
        RowStyle style = r.style;
        for (std::size_t i = 0; i < columns_.size(); ++i) {
            if (columns_[i].hidden) continue;
            if (!columns_[i].tip.empty()) {
                // Tips go by shown cell, j, not by column, i. With a hidden column first, the
                // third column is cell 1, and the list grows to two entries with an empty one for
                // cell 0.
                style.cellTips.resize(j + 1);
                style.cellTips[j] = columns_[i].tip;
            }
            if (columns_[i].icon) {
                style.cellIcons.resize(j + 1);
                style.cellIcons[j] = r.values[i].s;
                cells[j].clear();
            } else {
                FormatCell(columns_[i], r.values[i], cells[j]);
            }
            ++j;
        }
        styles_.push_back(std::move(style));
    }
    // Keeps the highlight on the page: row 8 of a page now 5 long becomes 5, 0 becomes 1 when
    // there are rows, and an empty page ends with 0.
    if (selected_ > int(page_.size())) selected_ = int(page_.size());
    if (selected_ < 1 && !page_.empty()) selected_ = 1;
    w.control(list_).rowStyles = styles_;
    w.setSelected(list_, selected_);
    ButtonsState();
    if (selected_) {
        // The buffer is filled before OnNewRow, so the hook finds the highlighted record there.
        UpdateBuffer(ReadWholeRecord);
        if (OnNewRow) OnNewRow();
    }
}

void BrowseClass::ButtonsState() {
    Window& w = host_->window;
    const bool any = !page_.empty();
    if (SelectControl) w.setEnabled(SelectControl, any);
    // InsertControl is left out: adding a record needs no highlighted row.
    for (int b : {ChangeControl, DeleteControl, ViewControl})
        if (b) w.setEnabled(b, any);
}

void BrowseClass::Totals() {
    if (totals_.empty()) return;
    // A total without a value function keeps its place here with a sum of zero, so sums and
    // totals_ share their index.
    std::vector<rt::Decimal> sums(totals_.size());
    long count = 0;
    // The whole view, not a page: the user waits for it on every reset.
    BusyWhile busy;
    const bool whole = ForEachRecord([&] {
        ++count;
        for (std::size_t i = 0; i < totals_.size(); ++i)
            if (totals_[i].value) sums[i] += totals_[i].value();
    });
    // A pass a read failure cut short would show a part as the whole.
    if (!whole) return;
    for (std::size_t i = 0; i < totals_.size(); ++i) {
        const Total& t = totals_[i];
        switch (t.kind) {
        case TotalKind::Count: *t.target = rt::Decimal(count); break;
        case TotalKind::Sum: *t.target = sums[i]; break;
        // An average over no rows is zero; the test avoids a division by zero.
        case TotalKind::Average: *t.target = count ? sums[i] / rt::Decimal(count) : rt::Decimal(); break;
        }
    }
}

bool BrowseClass::ForEachRecord(const std::function<void()>& row) {
    // The pass moves the file, so its place is saved and put back for the caller. The page itself
    // is not touched.
    auto saved = fm_->SaveFile();
    stepRc_ = 0;
    if (StartEdge(true)) {
        bool ended = false;
        while (Step(true, ended)) {
            bool beyond = false;
            if (Passes(beyond))
                row();
            else if (beyond)
                break;
        }
    }
    fm_->RestoreFile(saved);
    // The code is 0 when the loop left at the end of the range and ERR_NOT_AVAILABLE when the file
    // ran out. Other codes mean that records may be missing.
    return stepRc_ == 0 || stepRc_ == data::ERR_NOT_AVAILABLE;
}

void BrowseClass::ResetFromTop() {
    // Totals walks the whole view, so it comes before the file is placed for the page.
    Totals();
    Retire(page_, 0, page_.size());
    if (StartEdge(true)) ReadRows(page_, true, ItemsPerPage);
    // Set by hand, since a forward read reports only on the bottom.
    atTop_ = true;
    selected_ = page_.empty() ? 0 : 1;
    Publish();
}

void BrowseClass::ResetFromBottom() {
    Retire(page_, 0, page_.size());
    if (StartEdge(false)) ReadRows(page_, false, ItemsPerPage);
    // The rows were read from the last one up, so they are turned round for display.
    std::reverse(page_.begin(), page_.end());
    atBottom_ = true;
    selected_ = int(page_.size());
    Publish();
}

void BrowseClass::ResetFromBuffer() {
    Totals();
    // The row to keep in view: the buffer's record, by position and values.
    Row anchor;
    anchor.position = fm_->File().position();
    // The key belongs to the buffer's record, so it is taken only when the file stands on one.
    if (anchor.position) anchor.key = BufferKey();
    anchor.values.resize(columns_.size());
    for (std::size_t i = 0; i < columns_.size(); ++i)
        if (columns_[i].def) anchor.values[i] = columns_[i].record->slot(columns_[i].field);
    int keepRow = std::max(1, selected_);
    std::vector<Row> fwd;
    if (StartAt(anchor)) ReadRows(fwd, true, ItemsPerPage);
    // Nothing is left at or after the anchor, so the end of the list is the nearest place.
    if (fwd.empty()) {
        ResetFromBottom();
        return;
    }
    std::vector<Row> back;
    // Enough rows to keep the highlight at its height and to fill the page. With pages of 10 and
    // row 4 highlighted, a full read wants 3 rows before the anchor; one that found only 2 rows
    // wants 8.
    int want = std::max(keepRow - 1, ItemsPerPage - int(fwd.size()));
    atTop_ = false;
    if (want > 0 && StartAt(fwd.front()))
        ReadRows(back, false, want, fwd.front().position);
    else if (want == 0)
        atTop_ = false;
    std::reverse(back.begin(), back.end());
    int anchorIndex = int(back.size());
    Retire(page_, 0, page_.size());
    page_ = std::move(back);
    page_.insert(page_.end(), std::make_move_iterator(fwd.begin()), std::make_move_iterator(fwd.end()));
    if (int(page_.size()) > ItemsPerPage) {
        // Keep the anchor in view; drop from the end first.
        int extra = int(page_.size()) - ItemsPerPage;
        // At most the rows after the anchor go from the end. With 3 rows before it and 10 from it
        // on, the 3 extra ones go, and the anchor ends as row 4.
        int fromEnd = std::min(extra, int(page_.size()) - anchorIndex - 1);
        Retire(page_, page_.size() - std::size_t(fromEnd), page_.size());
        // Rows cut off at the end are still in the file, so the bottom is no longer on the page.
        if (fromEnd > 0) atBottom_ = false;
        extra -= fromEnd;
        if (extra > 0) {
            Retire(page_, 0, std::size_t(extra));
            anchorIndex -= extra;
            atTop_ = false;
        }
    }
    selected_ = anchorIndex + 1;
    Publish();
}

void BrowseClass::Refresh() {
    if (selected_ < 1 || page_.empty()) {
        ResetFromTop();
        return;
    }
    // A copy, because the reset empties page_ while the anchor is still needed.
    Row anchor = page_[std::size_t(selected_ - 1)];
    // Put the row's values where ResetFromBuffer looks for them.
    PutBack(anchor);
    if (fm_->File().reget(anchor.position) != 0) {
        // Gone (deleted): from its values.
        std::vector<Row> fwd;
        // Position 0 makes StartAt skip the old position and search by the row's key values.
        anchor.position = 0;
        if (StartAt(anchor)) ReadRows(fwd, true, ItemsPerPage);
        if (fwd.empty()) {
            ResetFromBottom();
            return;
        }
        // The record that took the deleted one's place becomes the current one, so that
        // ResetFromBuffer takes its position and values as the anchor.
        PutBack(fwd.front(), &fm_->Buffer());
        fm_->File().reget(fwd.front().position);
    }
    ResetFromBuffer();
}

void BrowseClass::ScrollDown(int n) {
    if (page_.empty() || n <= 0) return;
    more_.clear();
    if (!atBottom_ && StartAt(page_.back())) ReadRows(more_, true, n, page_.back().position);
    // With nothing further, the highlight goes to the last row. In the other cases selected_ keeps
    // its number, so it marks a later record.
    if (more_.empty()) {
        atBottom_ = true;
        selected_ = int(page_.size());
    } else if (int(more_.size()) >= ItemsPerPage) {
        // A whole page on (a page-down): the new rows are the page.
        Retire(page_, 0, page_.size());
        page_.swap(more_);
        // Only the last page's worth stays: of 15 rows read with pages of 10, the first 5 go.
        Retire(page_, 0, page_.size() - std::size_t(std::max(ItemsPerPage, 0)));
        atTop_ = false;
    } else {
        page_.insert(page_.end(), std::make_move_iterator(more_.begin()), std::make_move_iterator(more_.end()));
        more_.clear();
        int drop = std::max(0, int(page_.size()) - ItemsPerPage);
        Retire(page_, 0, std::size_t(drop));
        // Rows dropped from the top mean that there is something to scroll up to again.
        if (drop) atTop_ = false;
    }
    Publish();
}

void BrowseClass::ScrollUp(int n) {
    if (page_.empty() || n <= 0) return;
    more_.clear();
    if (!atTop_ && StartAt(page_.front())) ReadRows(more_, false, n, page_.front().position);
    if (more_.empty()) {
        atTop_ = true;
        selected_ = 1;
    } else {
        // Read going up, so nearest first; turned round before they go in front of the page.
        std::reverse(more_.begin(), more_.end());
        page_.insert(page_.begin(), std::make_move_iterator(more_.begin()), std::make_move_iterator(more_.end()));
        more_.clear();
        int drop = std::max(0, int(page_.size()) - ItemsPerPage);
        // The page is cut back from its end, which also covers a whole page up: the old rows
        // simply fall off.
        Retire(page_, page_.size() - std::size_t(drop), page_.size());
        if (drop) atBottom_ = false;
    }
    Publish();
}

void BrowseClass::SelectRow(int row) {
    if (page_.empty()) return;
    // A row just outside the page asks for a scroll by one. selected_ keeps its number, so the
    // highlight lands on the row that came in; at an end of the list it stays on the edge row.
    if (row < 1) {
        if (atTop_)
            selected_ = 1;
        else
            ScrollUp(1);
    } else if (row > int(page_.size())) {
        if (atBottom_)
            selected_ = int(page_.size());
        else
            ScrollDown(1);
    } else {
        selected_ = row;
    }
    Publish();
}

// Places the list at the first record at or after the text. True means only that the list was
// placed, not that a record begins with the text; ListKey tests that itself.
bool BrowseClass::Locate(const std::string& text) {
    if (Key() < 0) return false;
    const auto& def = fm_->Def();
    const auto& key = def.keys.at(std::size_t(Key()));
    // The first component past the equal ranges; a range between bounds
    // leaves its component to the locator, within the bounds.
    std::size_t comp = 0;
    const Range* bounds = nullptr;
    if (sortKey_ < 0) {
        const auto& ranges = Current().ranges;
        while (comp < ranges.size() && !ranges[comp].between) ++comp;
        if (comp < ranges.size()) bounds = &ranges[comp];
    }
    // Every component is fixed by an equal range, so none is left to search in.
    if (comp >= key.components.size()) return false;
    int f = std::abs(key.components[comp]);
    const auto type = def.fields[std::size_t(f - 1)].type;
    const bool isText = type == data::FieldType::CString || type == data::FieldType::String;
    // Letter case never counts: a key that keeps it is searched in capitals.
    std::string value = isText && !key.nocase() ? rt::upper(text) : text;
    // Kept as typed, before capitals or bounds change the value, because ListKey adds the next
    // character to it.
    locatorText_ = text;
    Retire(page_, 0, page_.size());
    // Fills the ranges and the components after the searched one. It must come before setText, as
    // it also writes the searched component.
    FillBuffer(!reversed_, 1);
    Record& buf = fm_->Buffer();
    bool clamped = false;
    if (bounds) {
        // Text outside the bounds goes to the nearer one: between 10 and 20, a 5 becomes 10 and a
        // 25 becomes 20.
        if (data::compareKeyComponent(def, key, f, value, bounds->low()) < 0) value = bounds->low(), clamped = true;
        if (data::compareKeyComponent(def, key, f, value, bounds->high()) > 0) value = bounds->high(), clamped = true;
    }
    // A reversed view reads backward from the value, so plain MA would start ahead of longer names
    // beginning with MA. The high suffix moves the start behind them. A bound is used exactly as
    // it is.
    if (reversed_ && isText && !clamped) value += "\xF4\x8F\xBF\xBF";
    buf.setText(f, value);
    std::vector<Row> fwd;
    if (StartAtBuffer()) ReadRows(fwd, true, ItemsPerPage);
    if (fwd.empty()) {
        ResetFromBottom();
        return true;
    }
    std::vector<Row> back;
    atTop_ = false;
    // Near the end of the list, rows from before the match fill up the page. With 4 of them the
    // match is row 5.
    if (int(fwd.size()) < ItemsPerPage && StartAt(fwd.front()))
        ReadRows(back, false, ItemsPerPage - int(fwd.size()), fwd.front().position);
    std::reverse(back.begin(), back.end());
    selected_ = int(back.size()) + 1;
    page_ = std::move(back);
    page_.insert(page_.end(), std::make_move_iterator(fwd.begin()), std::make_move_iterator(fwd.end()));
    Publish();
    return true;
}

void BrowseClass::SetOrder(int order) {
    if (order < 1 || order > int(orders_.size())) return;
    order_ = order;
    // The heading sort, its direction and the typed text belonged to the order being left.
    sortKey_ = -1;
    sortColumn_ = 0;
    reversed_ = false;
    locatorText_.clear();
    ResetFromTop();
}

// --- choices and requests ---

bool BrowseClass::UpdateBuffer(bool whole) {
    if (selected_ < 1 || selected_ > int(page_.size())) return false;
    const Row& r = page_[std::size_t(selected_ - 1)];
    // Reads the full record, since a row holds only its columns. The row's values then go over it,
    // which also restores the held fields of joined records. False means the record can no longer
    // be read or no row is highlighted.
    if (whole && fm_->File().reget(r.position) != 0) return false;
    PutBack(r);
    return true;
}

bool BrowseClass::TakeChoice() {
    if (!host_->Selecting() || !UpdateBuffer(ReadWholeRecord)) return false;
    host_->SetResponse(RequestCompleted);
    return true;
}

int BrowseClass::Ask(int request) {
    host_->Update();
    // An insert needs no row; other requests stop here when the highlighted record cannot be read.
    if (request != InsertRecord && !UpdateBuffer(true)) return RequestCancelled;
    int response = RequestCancelled;
    if (request == DeleteRecord && !DeleteThroughForm) {
        // With relations, the relation manager does the delete and is told whether to confirm.
        // Without them the question is asked here, and a refusal leaves the level at Notify, which
        // counts as cancelled.
        data::Level l = rm_ ? rm_->Delete(ConfirmDelete) : data::Level::Notify;
        if (!rm_ && (!ConfirmDelete || Confirm("¿Está seguro de que desea eliminar el registro resaltado?")))
            l = fm_->Delete();
        response = l == data::Level::Benign ? RequestCompleted : RequestCancelled;
    } else {
        // The request is passed in this global only for the length of the call, then cleared so
        // that it does not linger for a later procedure.
        GlobalRequest = request;
        response = UpdateProcedure ? UpdateProcedure() : RequestCancelled;
        GlobalRequest = 0;
    }
    clearKeyAliases();
    // After a completed insert or change the list goes to the record in the buffer, wherever its
    // key now puts it. Otherwise the old row is the anchor, and if it was deleted, the one after
    // it.
    if (response == RequestCompleted && (request == InsertRecord || request == ChangeRecord))
        ResetFromBuffer();
    else
        Refresh();
    host_->Select(list_);
    return response;
}

// --- sortable headings ---

void BrowseClass::LoadSort() {
    const long v = storedHeadingSort(host_->SortSettings, host_->procedure(), list_);
    if (v == 0) return;
    int col = int(std::labs(v));
    // The first call sorts upward and a second one reverses it: a kept -3 gives column 3, then -3.
    // The test on sortColumn_ avoids turning an already reversed column back.
    if (SortByColumn(col) && v < 0 && sortColumn_ > 0) SortByColumn(col);
}

void BrowseClass::SaveSort() { keepHeadingSort(host_->SortSettings, host_->procedure(), list_, long(sortColumn_)); }

bool BrowseClass::SortByColumn(int column) {
    // `column` counts the shown columns.
    int shown = 0;
    const Column* c = nullptr;
    for (const auto& col : columns_)
        if (!col.hidden && ++shown == column) {
            c = &col;
            break;
        }
    if (!c) return false;
    int key = c->sortKey;
    const auto& def = fm_->Def();
    // A column without its own key can sort only if its field belongs to the browsed file and
    // leads one of that file's keys.
    if (key < 0 && c->record == &fm_->Buffer()) {
        // The order's own key first, so its ranges keep working.
        if (!orders_.empty() && Current().key >= 0 &&
            std::abs(def.keys.at(std::size_t(Current().key)).components.at(0)) == c->field)
            key = Current().key;
        for (std::size_t k = 0; key < 0 && k < def.keys.size(); ++k)
            if (std::abs(def.keys[k].components.at(0)) == c->field) key = int(k);
    }
    if (key < 0) {
        beep();
        return false;
    }
    // The same heading again only turns the direction: column 2 goes from 2 to -2 and back to 2.
    if (std::abs(sortColumn_) == column) {
        reversed_ = !reversed_;
    } else {
        reversed_ = false;
        // When the key is the order's own, -1 keeps the order in charge, so its ranges still bound
        // the reading.
        sortKey_ = (!orders_.empty() && key == Current().key) ? -1 : key;
    }
    sortColumn_ = reversed_ ? -column : column;
    SaveSort();
    if (inited_) ResetFromTop();
    return true;
}

bool BrowseClass::Drop(BrowseClass& source) {
    if (DropId.empty() || source.DragId != DropId || &source == this) return false;
    // The source's record is read whole before OnDrop, so the handler finds the dragged record in
    // the buffers.
    if (!source.UpdateBuffer(true)) return false;
    bool taken = OnDrop && OnDrop(source);
    if (taken) {
        // The target goes to the record in its file's buffer. The source is read again as well,
        // since its row may have changed or left its view.
        ResetFromBuffer();
        source.Refresh();
    }
    return taken;
}

// --- events ---

int BrowseClass::ListKey(int keyCode) {
    Window& w = host_->window;
    // The highlighted row's locator component (the key's first past its
    // equal ranges) starts with the text, compared as the key compares.
    auto highlightedStartsWith = [this](const std::string& text) {
        if (selected_ < 1 || selected_ > int(page_.size()) || Key() < 0) return false;
        std::size_t comp = 0;
        if (sortKey_ < 0)
            while (comp < Current().ranges.size() && !Current().ranges[comp].between) ++comp;
        const std::vector<data::Slot>& kv = page_[std::size_t(selected_ - 1)].key;
        // The row's kept key values are tested, so this needs no read and does not depend on the
        // buffer.
        return comp < kv.size() && data::foldKeyText(kv[comp].s).starts_with(data::foldKeyText(text));
    };
    // A step locator: keys typed one after another spell the start of a
    // name; the same key again, where no name goes on with it, goes to
    // the next name it starts; any other key that spells none starts over.
    auto StepLocate = [&](const std::string& ch) {
        // Joined before Locate, which overwrites locatorText_. After M, an A searches for MA and
        // stays there if the row found starts with it; if not, the search starts again at A.
        const std::string typed = locatorText_ + ch;
        if (!locatorText_.empty() && Locate(typed) && highlightedStartsWith(typed)) return;
        Locate(ch);
        if (typed.size() < 2 || typed.find_first_not_of(ch) != std::string::npos) return;
        // A repeated key counts its presses: SS goes one row past the first S, SSS two.
        for (std::size_t n = 1; n < typed.size(); ++n) SelectRow(selected_ + 1);
        if (highlightedStartsWith(ch))
            locatorText_ = typed;
        else
            Locate(ch);  // past the last one: the first again
    };
    const int k = keyCode;
    const LocatorKind loc = Current().locator;
    const int b = key::base(k);
    // The key code is judged without Shift, but Ctrl or Alt makes it a command and not a
    // character.
    const bool printable =
        (k & (key::CTRL | key::ALT)) == 0 && ((b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') || b == ' ');
    // Moving about ends what a step locator spelt.
    if (loc == LocatorKind::Step && !printable) locatorText_.clear();
    switch (k) {
    case key::UP: SelectRow(selected_ - 1); return level::Notify;
    case key::DOWN: SelectRow(selected_ + 1); return level::Notify;
    case key::PGUP: PageUp(); return level::Notify;
    case key::PGDN: PageDown(); return level::Notify;
    case key::HOME: ResetFromTop(); return level::Notify;
    case key::END: ResetFromBottom(); return level::Notify;
    case key::INSERT:
    case key::CTRL + key::ENTER:
    case key::DEL: {
        const int button = !UpdateKeys        ? 0
                           : k == key::INSERT ? InsertControl
                           : k == key::DEL    ? DeleteControl
                                              : ChangeControl;
        if (!button) return -1;
        // The key works through the button, so it does nothing while the button cannot take the
        // focus. The key still counts as handled.
        if (w.has(button) && w.focusable(button)) w.press(button);
        return level::Notify;
    }
    case key::BACKSPACE:
        if (loc == LocatorKind::Incremental && !locatorText_.empty()) {
            // The search is made again with the shorter text: MAR goes back to MA.
            locatorText_.pop_back();
            Locate(locatorText_);
        }
        return level::Notify;
    default: break;
    }
    if (!printable) return -1;
    std::string ch(1, char(b));
    switch (loc) {
    case LocatorKind::Step: StepLocate(ch); return level::Notify;
    case LocatorKind::Incremental: Locate(locatorText_ + ch); return level::Notify;
    case LocatorKind::Entry:
        if (const int entry = Current().entry; entry && w.focusable(entry)) {
            // Key codes for letters are capitals, so a letter typed without Shift is made small
            // before it opens the entry. The list moves only when the entry is accepted, in
            // TakeEvent.
            if (b >= 'A' && b <= 'Z' && (k & key::SHIFT) == 0) ch[0] = char(b - 'A' + 'a');
            w.select(entry);
            w.setValue(entry, ch);
            w.setTouched(entry);
            return level::Notify;
        }
        return -1;
    default: return -1;
    }
}

int BrowseClass::TakeEvent(int ev, int field, int keyCode) {
    Window& w = host_->window;
    if (ev >= event::User) {
        // An event that names no control is taken only by a window's sole browse, as with several
        // its target would be unclear.
        if (field != list_ && !(field == 0 && host_->Browses().size() == 1)) return -1;
        if (ev > HeaderClickEvent && ev < DropEvent) {
            // The event number carries the shown column: HeaderClickEvent + 3 is the third.
            SortByColumn(ev - HeaderClickEvent);
            return level::Benign;
        }
        if (ev == DropEvent) {
            // From the view the key code names the source list; a post may leave it out.
            for (BrowseClass* b : host_->Browses())
                if (b != this && (!keyCode || keyCode == b->ListControl()) && Drop(*b)) break;
            return level::Benign;
        }
        return -1;
    }
    if (field == list_) {
        switch (ev) {
        case event::Selected: clearKeyAliases(); return level::Benign;
        // For scroll events the key code is the number of rows, and 0 counts as one.
        case event::ScrollDown: ScrollDown(std::max(keyCode, 1)); return level::Benign;
        case event::ScrollUp: ScrollUp(std::max(keyCode, 1)); return level::Benign;
        case event::NewSelection:
            // The control has already moved its highlight, so the browse takes over the row number
            // before it uses the buffer.
            selected_ = w.control(list_).selected;
            if (Current().locator == LocatorKind::Step) locatorText_.clear();
            if (keyCode == key::MOUSE_LEFT2) {
                // A double click is a press of the select button, so the
                // window's own handling of that button runs as well.
                if (host_->Selecting() && SelectControl && w.control(SelectControl).enabled)
                    w.post(event::Accepted, SelectControl);
                else if (host_->Selecting())
                    TakeChoice();
                else if (ChangeOnDoubleClick && ChangeControl && w.control(ChangeControl).enabled)
                    Ask(ChangeRecord);
                return level::Benign;
            }
            UpdateBuffer(ReadWholeRecord);
            if (OnNewRow) OnNewRow();
            return level::Benign;
        case event::AlertKey: return ListKey(keyCode);
        default: return -1;
        }
    }
    // Button numbers that are not set are 0, so an event without a field must not get to the
    // comparisons below.
    if (ev == event::Accepted && field) {
        if (field == SelectControl) {
            TakeChoice();
            return level::Benign;
        }
        // The response is dropped: Ask has already brought the list up to date, and the event
        // counts as taken.
        if (field == InsertControl) return Ask(InsertRecord), level::Benign;
        if (field == ChangeControl) return Ask(ChangeRecord), level::Benign;
        if (field == DeleteControl) return Ask(DeleteRecord), level::Benign;
        if (field == ViewControl) return Ask(ViewRecord), level::Benign;
        if (Current().locator == LocatorKind::Entry && field == Current().entry) {
            // Accepting the entry is what starts the search for the text typed in it.
            Locate(w.value(field));
            return level::Benign;
        }
        return -1;
    }
    if (ev == event::NewSelection && field && w.has(field) && w.control(field).type == ControlType::Sheet) {
        const int tab = w.control(field).selected;
        for (std::size_t i = 0; i < orders_.size(); ++i)
            if (orders_[i].tab == tab && int(i) + 1 != order_) {
                SetOrder(int(i) + 1);
                break;
            }
        return -1;  // other lists of the window may follow the same tab
    }
    return -1;
}

}  // namespace clinora::ui
