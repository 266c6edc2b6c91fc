#pragma once
// What the colour scheme adds to the look of controls beyond the style
// sheet: a list heading's marker glyphs and column groups, and the shadow
// a control casts.
#include <QGraphicsEffect>
#include <QHeaderView>

#include <vector>

#include "platform/ui/model.hpp"

class QTreeWidget;

namespace clinora::qtview::view {

// A list's heading: under a scheme a marker in a heading ("»Nombre",
// "Saldo[-]") shows as a grey glyph at the item's right; the captions of
// column groups sit above their columns' headings.
class ListHeader : public QHeaderView {
public:
    explicit ListHeader(QWidget* parent = nullptr);
    void setGlyphs(std::vector<char> glyphs) { glyphs_ = std::move(glyphs); }
    char glyph(int section) const {
        return section >= 0 && section < int(glyphs_.size()) ? glyphs_[std::size_t(section)] : 0;
    }
    // Per section: its group's number (0: none) and caption.
    void setGroups(std::vector<int> groups, std::vector<QString> captions);
    bool hasGroups() const;
    int groupOf(int section) const {
        return section >= 0 && section < int(groups_.size()) ? groups_[std::size_t(section)] : 0;
    }
    // The caption over a section's group ("" without one).
    QString groupCaption(int section) const;
    QSize sizeHint() const override;
    // The modifiers held at the last click on a heading (Shift or Ctrl change
    // how the model sorts).
    Qt::KeyboardModifiers clickModifiers() const { return clickModifiers_; }

protected:
    void paintSection(QPainter* p, const QRect& rect, int logicalIndex) const override;
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    int bandHeight() const;
    std::vector<char> glyphs_;
    std::vector<int> groups_;
    std::vector<QString> captions_;
    Qt::KeyboardModifiers clickModifiers_;
};

// The headings of a list from its format, with markers and groups.
void decorateHeadings(QTreeWidget* t, const std::vector<ui::ListColumn>& columns);

// Lines that fade outward right of and below a widget, in the colours the
// shadow image carries.
class ShadowEffect : public QGraphicsEffect {
public:
    ShadowEffect(std::vector<std::int32_t> lines, int start, QObject* parent = nullptr);
    QRectF boundingRectFor(const QRectF& rect) const override;
    const std::vector<std::int32_t>& lines() const { return lines_; }

protected:
    void draw(QPainter* p) override;

private:
    std::vector<std::int32_t> lines_;
    int start_;
};

}  // namespace clinora::qtview::view
