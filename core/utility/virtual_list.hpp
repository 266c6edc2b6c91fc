#pragma once
// A list whose rows stay in their source: the list asks the source for its
// columns, its row count and the cells of the rows on screen, and nothing
// else is copied. A click on a heading sorts through the source (a second
// click reverses, Ctrl+click adds a column to the order, Shift+click clears
// it) and the sorted headings carry their mark ("Nombre[+]", "Fecha[-2]").
// Every second row is painted in a pale tint of the selection colour.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/window.hpp"

namespace clinora::core {

class ListDataSource {
public:
    struct Column {
        std::string name;  // as the source sorts by it
        std::string header, picture;
        double width = 10;                // characters
        std::string justification = "L";  // a letter and an optional offset: "R2"
        bool listed = true;
    };
    virtual ~ListDataSource() = default;
    virtual bool IsActive() { return true; }
    virtual std::vector<Column> Columns() = 0;
    virtual long RowCount() = 0;
    // The text of a cell; rows from 1, columns from 1 among the listed ones.
    virtual std::string CellValue(long row, int column) = 0;
    virtual bool SupportsHeaderSort() { return true; }
    virtual bool CanSortColumn(int column) {
        (void)column;
        return true;
    }
    // Column names joined by ",", each maybe followed by " DESC".
    virtual void ApplySort(const std::string& order) { (void)order; }
    virtual bool HasChanged() { return false; }
    virtual void SetChanged(bool changed) { (void)changed; }
    virtual void TakeRowSelected(long row) { (void)row; }
};

class VirtualList {
public:
    VirtualList(ui::Window& window, int listControl, ListDataSource& source);

    int MaxAutoWidth = 160;  // dialog units; 0: no limit
    int VisibleRows = 15;
    std::int32_t SelectionColor = 0xD77800;  // the desktop's highlight

    void Reset();  // columns from the source, the stripe, the first rows
    int Cols() const { return int(cols_.size()); }
    long Records() { return source_->IsActive() ? source_->RowCount() : 0; }
    std::int32_t StripeColor() const { return stripe_; }
    std::int32_t GetStripeColor(long row) const { return row % 2 == 0 ? stripe_ : -1; }
    // A heading clicked (column from 1) with the mouse key (plain, Ctrl or
    // Shift left click): pressed and released over it.
    void HeaderClick(int column, int keyCode);
    // The pressed heading: a press on a column that sorts holds the heading
    // down; moving out shows it up again and back in down; the sort applies
    // only when the button is released over it.
    enum RegionStatus { NotPressed = 0, PressedInside = 1, PressedOutside = 2 };
    bool PressHeading(int column, int keyCode);  // false: the column does not sort
    void MoveOverHeading(bool inside);
    void ReleaseHeading(bool inside);
    int PressedColumn() const { return status_ ? pressed_ : 0; }
    RegionStatus MouseRegionStatus() const { return status_; }
    std::string Heading(int column) const;
    // True once per change of the source (or after Refresh was asked).
    bool HasDataChanged();
    void NeedRefresh() { needRefresh_ = true; }
    void ScrollTo(long top);  // the first row shown
    void Select(long row);
    long Top() const { return top_; }
    long Selected() const { return selected_; }
    // The list's events; -1 when not this list's.
    int TakeEvent(int event, int field, int keyCode);
    void Publish();

private:
    struct Col {
        std::string name, header;
        bool sortable = true;
    };
    ui::Window* w_;
    int list_;
    ListDataSource* source_;
    std::vector<Col> cols_;
    std::vector<int> sort_;  // signed columns: negative descending
    std::int32_t stripe_ = -1;
    bool needRefresh_ = false;
    long top_ = 1, selected_ = 0;
    RegionStatus status_ = NotPressed;
    int pressed_ = 0, pressKey_ = 0;
    void ApplySort(int column, int keyCode);
};

}  // namespace clinora::core
