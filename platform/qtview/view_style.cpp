/*
 * Paints list headings with a band of group captions above them and small triangles at their
 * right, and draws a stepped shadow beside and below a widget. decorateHeadings() fills a list's
 * header from its column descriptions; the header keeps groups and captions by logical column and
 * reads them at each paint. The band exists only while some column has a nonzero group, and the
 * size hint, the single headings and the caption pass take its height from one method, so they
 * agree. The shadow is a graphics effect that works apart from the headers.
 */
#include "platform/qtview/view_style.hpp"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTreeWidget>

#include "platform/qtview/view_support.hpp"
#include "platform/ui/theme.hpp"

namespace clinora::qtview::view {

ListHeader::ListHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
    // QHeaderView starts with its sections not clickable; without this it would not emit
    // sectionClicked.
    setSectionsClickable(true);
    setHighlightSections(false);
}

void ListHeader::setGroups(std::vector<int> groups, std::vector<QString> captions) {
    const bool had = hasGroups();
    groups_ = std::move(groups);
    captions_ = std::move(captions);
    // The header's height depends only on whether there are groups at all, so a new layout is
    // asked for when that changes; other changes need just the repaint.
    if (had != hasGroups()) updateGeometry();
    viewport()->update();
}

bool ListHeader::hasGroups() const {
    return std::any_of(groups_.begin(), groups_.end(), [](int g) { return g != 0; });
}

QString ListHeader::groupCaption(int section) const {
    return section >= 0 && section < int(captions_.size()) ? captions_[std::size_t(section)] : QString();
}

void ListHeader::mousePressEvent(QMouseEvent* e) {
    // Stored before the base class runs, because it emits the header's signals from inside its
    // handler and a slot may ask for the modifiers.
    clickModifiers_ = e->modifiers();
    QHeaderView::mousePressEvent(e);
}

// A heading is clicked when the button is let go: the modifiers held then count.
void ListHeader::mouseReleaseEvent(QMouseEvent* e) {
    clickModifiers_ = e->modifiers();
    QHeaderView::mouseReleaseEvent(e);
}

int ListHeader::bandHeight() const { return hasGroups() ? fontMetrics().height() + 6 : 0; }

QSize ListHeader::sizeHint() const {
    QSize s = QHeaderView::sizeHint();
    s.setHeight(s.height() + bandHeight());
    return s;
}

void ListHeader::paintSection(QPainter* p, const QRect& rect, int logicalIndex) const {
    const int band = bandHeight();
    // Columns of no group take the whole height; the others leave the band.
    const QRect item = groupOf(logicalIndex) ? rect.adjusted(0, band, 0, 0) : rect;
    p->save();
    QHeaderView::paintSection(p, item, logicalIndex);
    p->restore();
    // A zero glyph draws nothing. 't' gives the triangle pointing up, any other the one pointing
    // down; 'u' also stretches the box 2 pixels upwards, which lifts the centred triangle by about
    // one.
    if (const char g = glyph(logicalIndex)) {
        QFont f = font();
        f.setPixelSize(std::max(8, fontMetrics().height() - 4));
        p->save();
        p->setFont(f);
        p->setPen(QColor(170, 170, 170));
        const QRect at = item.adjusted(0, g == 'u' ? -2 : 0, -4, 0);
        p->drawText(at, Qt::AlignRight | Qt::AlignVCenter,
                    g == 't' ? QStringLiteral("\u25B4") : QStringLiteral("\u25BE"));
        p->restore();
    }
}

void ListHeader::paintEvent(QPaintEvent* e) {
    QHeaderView::paintEvent(e);
    if (!hasGroups()) return;
    // Each group's caption spans its columns as they stand now, with a
    // line under it as the heading of the group.
    QPainter p(viewport());
    const int band = bandHeight();
    int i = 0;
    const int n = count();
    while (i < n) {
        const int first = logicalIndex(i);
        const int g = groupOf(first);
        // i and j count visual positions, so moved columns are grouped as they now stand. Groups
        // 0, 1, 1, 2 give no caption for the first column, one across the next two and one for the
        // last; equal groups that are not neighbours get a caption each.
        int j = i;
        while (j + 1 < n && g && groupOf(logicalIndex(j + 1)) == g) ++j;
        if (g) {
            const int left = sectionViewportPosition(first);
            const int last = logicalIndex(j);
            const int right = sectionViewportPosition(last) + sectionSize(last);
            const QRect r(left, 0, right - left, band);
            QStyleOptionHeader opt;
            initStyleOption(&opt);
            opt.rect = r;
            opt.section = first;
            // The style draws only the empty section here; the caption is drawn over it
            // afterwards, centred across the whole group.
            opt.text = QString();
            opt.state |= QStyle::State_Enabled;
            style()->drawControl(QStyle::CE_HeaderSection, &opt, &p, this);
            p.setPen(palette().color(QPalette::ButtonText));
            p.drawText(r.adjusted(2, 0, -2, 0), Qt::AlignCenter, groupCaption(first));
        }
        i = j + 1;
    }
}

void decorateHeadings(QTreeWidget* t, const std::vector<ui::ListColumn>& columns) {
    auto* h = dynamic_cast<ListHeader*>(t->header());
    if (!h) return;
    const bool themed = ui::theme().IsThemeActive();
    std::vector<char> glyphs(std::size_t(t->columnCount()), 0);
    std::vector<int> groups(std::size_t(t->columnCount()), 0);
    std::vector<QString> captions(std::size_t(t->columnCount()));
    for (int i = 0; i < t->columnCount(); ++i) {
        // Columns beyond the descriptions keep group 0 and an empty caption. Groups are taken with
        // or without a theme, glyphs only with one.
        if (std::size_t(i) < columns.size()) {
            groups[std::size_t(i)] = columns[std::size_t(i)].group;
            captions[std::size_t(i)] = qs(columns[std::size_t(i)].groupHeading);
        }
        if (!themed) continue;
        const ui::HeadingMarker m = ui::headingMarker(t->headerItem()->text(i).toStdString());
        if (!m.glyph) continue;
        glyphs[std::size_t(i)] = m.glyph;
        t->headerItem()->setText(i, qs(m.text));
    }
    h->setGlyphs(std::move(glyphs));
    h->setGroups(std::move(groups), std::move(captions));
}

ShadowEffect::ShadowEffect(std::vector<std::int32_t> lines, int start, QObject* parent)
    : QGraphicsEffect(parent), lines_(std::move(lines)), start_(start) {}

// Room is added at the right and bottom only, a pixel for each line: four lines turn 100 x 50 into
// 104 x 54.
QRectF ShadowEffect::boundingRectFor(const QRectF& rect) const {
    const qreal w = qreal(lines_.size());
    return rect.adjusted(0, 0, w, w);
}

void ShadowEffect::draw(QPainter* p) {
    QPoint offset;
    const QPixmap source = sourcePixmap(Qt::LogicalCoordinates, &offset, QGraphicsEffect::NoPad);
    if (source.isNull()) return;
    const qreal ratio = source.devicePixelRatio();
    // The pixmap counts device pixels, the painter logical ones: 200 wide at ratio 2 is 100 here.
    const int cw = int(source.width() / ratio), ch = int(source.height() / ratio);
    const int w = int(lines_.size());
    p->save();
    // Line h of w: one pixel further out and lighter than the one before.
    for (int h = 1; h <= w; ++h) {
        p->setPen(colourOf(lines_[std::size_t(h - 1)]));
        // With four lines around a 100 x 50 widget at offset 0, the lower lines lie at y = 50 to
        // 53 and the right-hand ones at x = 100 to 103, all starting 4 pixels or more in from the
        // corner when start_ is not negative.
        const int y = offset.y() + ch + h - 1;
        p->drawLine(offset.x() + w, y, offset.x() + w + h + cw - 4, y);
        const int x = offset.x() + cw + h - 1;
        p->drawLine(x, offset.y() + w + start_, x, offset.y() + ch + h - 1);
    }
    // The effect stands in for the widget's own painting, so without this only the shadow would
    // show.
    p->drawPixmap(offset, source);
    p->restore();
}

}  // namespace clinora::qtview::view
