/*
 * Shows a report definition as an editable sheet, with the field catalogue on the left and a
 * property panel on the right. Mouse, keys, menus and panel all edit through the DesignModel; its
 * callbacks then schedule a refresh that rebuilds the sheet and refills the panel from the
 * definition. The graphics items are therefore throwaway copies, and state worth keeping belongs
 * in the model. The sheet works in screen dots and the model in millimetres, with K converting
 * between them. The hook at the end opens the window for a design request and gives back whether
 * it was saved.
 */
#include "platform/qtview/designer/designer_window.hpp"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QColorDialog>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDockWidget>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSceneDragDropEvent>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>

#include "platform/qtview/gui_call.hpp"
#include "platform/report/barcode.hpp"
#include "platform/report/output.hpp"

namespace clinora::qtview::designer {

using report::BandKind;
using report::Object;
using report::ObjectKind;

namespace {

// Scene coordinates are millimetres times K, so an object 10 mm wide takes 40 dots; the zoom is
// applied on top by the view.
constexpr double K = 4.0;  // screen dots per millimetre on the sheet
// The catalogue tree writes this format and the sheet accepts no other, so drags from elsewhere
// are refused.
constexpr const char* kEntryMime = "application/x-clinora-catalogue-entry";
constexpr double kCaption = 140;  // dots left of the sheet for the band captions
constexpr double kGrid = 0.5;     // mm; the mouse places on this grid
constexpr double kHandle = 7;     // dots; the corner that resizes

// Rounds to the nearest half millimetre: 3.3 / 0.5 is 6.6, which rounds to 7 and gives 3.5.
double snap(double mm) { return std::round(mm / kGrid) * kGrid; }

double innerWidth(const report::Definition& d) { return d.page.width - d.page.left - d.page.right; }

QFont sheetFont(const report::Definition& d, const Object& o) {
    // An empty font name or a size of 0 on the object means the page's own.
    QFont f(QString::fromStdString(o.font.empty() ? d.page.font : o.font));
    const double pt = o.fontSize > 0 ? o.fontSize : d.page.fontSize;
    // Points become millimetres and then dots, so the text keeps its proportion to the sheet on
    // any screen: 9 pt is 3.175 mm, or 12.7 dots, rounded to 13. Qt refuses a pixel size of 0,
    // hence the lower limit.
    f.setPixelSize(std::max(1, int(std::lround(pt * 25.4 / 72.0 * K))));
    f.setBold(o.bold);
    f.setItalic(o.italic);
    return f;
}

QColor qtColor(int color) {
    const report::Rgb c = report::rgbOf(color);
    return QColor(c.red, c.green, c.blue);
}

// The panel writes colours as "#RRGGBB"; empty is the default (black text, no fill).
QString colorText(int color) { return color < 0 ? QString() : qtColor(color).name().toUpper(); }

// -2: not a colour.
int colorFrom(QString text, int empty) {
    // `empty` is what a blank field means to the caller: 0 for the text colour and -1 for the
    // background. The "#" may be left out, so "ff0000" is read as red.
    text = text.trimmed();
    if (text.isEmpty()) return empty;
    if (!text.startsWith('#')) text.prepend('#');
    const QColor c(text);
    // QColor also understands short forms such as "#F00"; asking for seven characters leaves only
    // the six-digit form.
    return text.size() == 7 && c.isValid() ? report::colorOf({c.red(), c.green(), c.blue()}) : -2;
}

int qtAlign(report::Align a) {
    switch (a) {
    case report::Align::Center: return Qt::AlignHCenter;
    case report::Align::Right: return Qt::AlignRight;
    case report::Align::Left: break;
    }
    return Qt::AlignLeft;
}

}  // namespace

const char* bandCaption(BandKind k) {
    switch (k) {
    case BandKind::Title: return "Título";
    case BandKind::PageHeader: return "Encabezado de página";
    case BandKind::GroupHeader: return "Encabezado de grupo";
    case BandKind::Detail: return "Detalle";
    case BandKind::GroupFooter: return "Pie de grupo";
    case BandKind::PageFooter: return "Pie de página";
    case BandKind::Summary: return "Resumen";
    }
    return "";
}

const char* objectCaption(ObjectKind k) {
    switch (k) {
    case ObjectKind::Text: return "Texto";
    case ObjectKind::Field: return "Campo";
    case ObjectKind::Expression: return "Fórmula";
    case ObjectKind::Image: return "Imagen";
    case ObjectKind::Barcode: return "Código de barras";
    case ObjectKind::Line: return "Línea";
    case ObjectKind::Box: return "Cuadro";
    }
    return "";
}

// An object on the sheet: drawn as it will print, moved by dragging,
// resized by its bottom right corner. The model changes on release.
class ObjectItem final : public QGraphicsRectItem {
public:
    // The rectangle is at least 2 dots each way, so a flat line still has an area the mouse can
    // hit. The item keeps its own copy of the object, which stays valid while the model changes
    // during a drag.
    ObjectItem(const report::Definition& d, const Object& o, Selection sel, DesignerWindow& w)
        : QGraphicsRectItem(0, 0, std::max(o.width * K, 2.0), std::max(o.height * K, 2.0)),
          o_(o),
          sel_(sel),
          w_(w),
          font_(sheetFont(d, o)) {
        // Qt itself moves the item while it is dragged; the model hears of it only in
        // mouseReleaseEvent.
        setFlags(ItemIsSelectable | ItemIsMovable);
        setCursor(Qt::SizeAllCursor);
        // Above the bands (0) and their edges and captions (1), below the line of the page's right
        // edge (3).
        setZValue(2);
        // A code written in the definition is checked now: one its symbology
        // cannot draw would print as a framed text.
        const std::string& t = o.text;
        // Only a quoted constant can be checked here, as a field or formula has no value yet. The
        // length test keeps a single quote mark from passing as both the opening and the closing
        // one; the check gets the text between the quotes.
        if (o.kind == ObjectKind::Barcode && t.size() >= 2 && (t.front() == '\'' || t.front() == '"') &&
            t.back() == t.front())
            problem_ = report::barcodeProblem(report::symbologyNamed(o.symbology), t.substr(1, t.size() - 2));
        if (!problem_.empty()) setToolTip(QString::fromStdString(problem_));
    }
    // Why the object's code cannot be drawn; empty when it can (or is not known here).
    const std::string& problem() const { return problem_; }
    // The band and object index at the time the sheet was built; a rebuild makes new items with
    // new indices.
    Selection sel() const { return sel_; }

    void paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) override {
        const QRectF r(0, 0, o_.width * K, o_.height * K);
        p->setRenderHint(QPainter::Antialiasing, false);
        QPen pen(Qt::black);
        // Thin lines are drawn at least one dot wide so they stay visible on the sheet.
        pen.setWidthF(std::max(1.0, o_.lineWidth * K));
        switch (o_.kind) {
        case ObjectKind::Line:
            p->setPen(pen);
            p->drawLine(r.topLeft(), r.bottomRight());
            break;
        case ObjectKind::Box:
            p->setPen(pen);
            p->drawRect(r);
            break;
        case ObjectKind::Image: {
            // The object's text is the path of the image file, read again at each paint; when it
            // cannot be loaded a labelled box takes its place.
            QImage img(QString::fromStdString(o_.text));
            if (!img.isNull())
                p->drawImage(r, img);
            else {
                p->fillRect(r, QColor("#eef1f5"));
                p->setPen(QColor("#7a8594"));
                p->drawText(r, Qt::AlignCenter, "Imagen");
            }
            break;
        }
        case ObjectKind::Barcode: {
            p->fillRect(r, Qt::white);
            // The bars are only a drawing, a fixed pattern that does not encode the text. They
            // take the upper 70 percent of the height and leave the rest for the text.
            const double bars = r.height() * 0.7;
            for (int i = 0; i * 2.0 < r.width(); ++i)
                if ((i * 7) % 3 != 1) p->fillRect(QRectF(i * 2.0, 0, (i % 2) ? 1.0 : 2.0, bars), Qt::black);
            p->setPen(Qt::black);
            p->setFont(font_);
            p->drawText(QRectF(0, bars, r.width(), r.height() - bars), Qt::AlignCenter,
                        QString::fromStdString(o_.text));
            // Drawn over the bars, so a code that cannot be printed shows its reason in their
            // place.
            if (!problem_.empty()) {
                p->fillRect(QRectF(0, 0, r.width(), bars), QColor("#fde8e8"));
                p->setPen(QColor("#b42318"));
                p->drawText(QRectF(0, 0, r.width(), bars), Qt::AlignCenter | Qt::TextWordWrap,
                            QString::fromStdString(problem_));
            }
            break;
        }
        default: {
            // Fields and formulas are tinted so the data stands apart from the fixed texts.
            if (o_.kind == ObjectKind::Field) p->fillRect(r, QColor("#e3eefb"));
            if (o_.kind == ObjectKind::Expression) p->fillRect(r, QColor("#e6f4e6"));
            // Comes after the tints, so a background chosen by the user hides them.
            if (o_.background >= 0) p->fillRect(r, qtColor(o_.background));
            p->setPen(o_.color != 0 ? qtColor(o_.color) : QColor("#1f2328"));
            p->setFont(font_);
            QString t = QString::fromStdString(o_.text);
            // The "=" exists only on the sheet; the stored formula does not have it.
            if (o_.kind == ObjectKind::Expression) t = "=" + t;
            p->drawText(r.adjusted(1, 0, -1, 0), qtAlign(o_.align) | Qt::AlignVCenter | Qt::TextSingleLine, t);
        }
        }
        // The frame follows the item's rectangle and not the object's size, so it is what the user
        // sees growing while the corner is dragged.
        if (isSelected()) {
            QPen sel(QColor("#2f6fb5"));
            sel.setWidthF(1.5);
            sel.setStyle(Qt::DashLine);
            p->setPen(sel);
            p->setBrush(Qt::NoBrush);
            p->drawRect(boundingRect().adjusted(0.5, 0.5, -0.5, -0.5));
            p->fillRect(QRectF(rect().right() - kHandle + 2, rect().bottom() - kHandle + 2, kHandle - 2, kHandle - 2),
                        QColor("#2f6fb5"));
        }
    }
    // One dot more on each side covers the frame and the pen width; painting outside this area
    // would leave traces when the item moves.
    QRectF boundingRect() const override { return rect().adjusted(-1, -1, 1, 1); }

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* e) override {
        // Selecting first is possible because a selection of an object does not rebuild the sheet;
        // otherwise this item would be gone before the drag began.
        w_.model().select(sel_);
        const QPointF at = e->pos();
        // The corner that reacts is 7 dots square, a little larger than the mark drawn in it.
        resizing_ = at.x() > rect().right() - kHandle && at.y() > rect().bottom() - kHandle;
        // The distance is measured in scene coordinates, because the item's own ones move along
        // with it.
        start_ = e->scenePos();
        startPos_ = pos();
        QGraphicsRectItem::mousePressEvent(e);
    }
    void mouseMoveEvent(QGraphicsSceneMouseEvent* e) override {
        if (resizing_) {
            const QPointF d = e->scenePos() - start_;
            prepareGeometryChange();
            // Only the item changes while the mouse moves, so a whole drag leaves a single step on
            // the undo stack.
            setRect(0, 0, std::max(2.0, o_.width * K + d.x()), std::max(2.0, o_.height * K + d.y()));
            return;
        }
        QGraphicsRectItem::mouseMoveEvent(e);
    }
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* e) override {
        QGraphicsRectItem::mouseReleaseEvent(e);
        const QPointF d = e->scenePos() - start_;
        // Less than 2 dots both ways, half a millimetre, counts as a click: the item goes back to
        // where it was and the model is not touched.
        if (std::abs(d.x()) < 2 && std::abs(d.y()) < 2) {
            setPos(startPos_);
            setRect(0, 0, std::max(o_.width * K, 2.0), std::max(o_.height * K, 2.0));
            return;
        }
        if (resizing_) {
            // The final size is put on the grid, not the distance: an object 10.2 mm wide dragged
            // out by 8 dots would be 12.2, snaps to 12.0, and is resized by 1.8.
            w_.model().resizeObject(sel_, snap(o_.width + d.x() / K) - o_.width,
                                    snap(o_.height + d.y() / K) - o_.height);
            return;
        }
        // Dropped where its top now is: the band under it takes it.
        const report::Definition& def = w_.model().definition();
        const double topMm = pos().y() / K;
        // Takes the last band whose top is at or above the object's. With bands 10 and 20 mm high,
        // an object dropped at 50 dots is at 12.5 mm, so it goes to the second band at y = 2.5.
        // Above the sheet it stays in its own band, and below it goes to the last one. The 0.01
        // absorbs rounding in the conversion from dots.
        int band = sel_.band;
        for (int i = 0; i < int(def.bands.size()); ++i)
            if (topMm >= w_.model().bandTop(i) - 0.01) band = i;
        w_.model().placeObject(sel_, band, snap(pos().x() / K), snap(topMm - w_.model().bandTop(band)));
    }

private:
    Object o_;
    Selection sel_;
    DesignerWindow& w_;
    QFont font_;
    std::string problem_;
    bool resizing_ = false;
    QPointF start_, startPos_;
};

// The sheet: bands under each other with their captions; a click on a band
// places the current tool's object (dragged out to a size, or a default one).
class SheetScene final : public QGraphicsScene {
public:
    explicit SheetScene(DesignerWindow& w) : w_(w) {}

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* e) override {
        // Objects get the press only while selecting; with a drawing tool active a press on top of
        // one starts a new object instead.
        if (itemAt(e->scenePos(), QTransform()) && dynamic_cast<ObjectItem*>(itemAt(e->scenePos(), QTransform())) &&
            w_.tool() < 0) {
            QGraphicsScene::mousePressEvent(e);
            return;
        }
        pressed_ = e->scenePos();
        // Tells the release that the press began here and not on an object.
        down_ = true;
        if (w_.tool() < 0) {
            // A press outside the bands gives band -1, which clears the selection and brings up
            // the report's properties.
            w_.model().select({bandAt(pressed_.y()), -1});
            QGraphicsScene::mousePressEvent(e);
        }
    }
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* e) override {
        // Passed on first, so that an object being dragged finishes its own release.
        QGraphicsScene::mouseReleaseEvent(e);
        if (!down_ || w_.tool() < 0) {
            down_ = false;
            return;
        }
        down_ = false;
        // The band where the button went down takes the object, even if the drag ended over
        // another one.
        const int band = bandAt(pressed_.y());
        if (band < 0) return;
        // Normalised so that dragging up or to the left works too; a top that ends above the band
        // is brought to 0 by addObject.
        const QRectF r = QRectF(pressed_, e->scenePos()).normalized();
        Object o;
        o.kind = ObjectKind(w_.tool());
        o.x = snap(r.left() / K);
        o.y = snap(r.top() / K - w_.model().bandTop(band));
        // Up to 6 dots, 1.5 mm, is taken as a plain click and uses the default size of the kind.
        const bool dragged = r.width() > 6 || r.height() > 6;
        switch (o.kind) {
        case ObjectKind::Line: o.width = 40, o.height = 0; break;
        case ObjectKind::Box: o.width = 40, o.height = 10; break;
        case ObjectKind::Image: o.width = 20, o.height = 20; break;
        case ObjectKind::Barcode:
            o.width = 40, o.height = 12;
            o.symbology = "code128";
            o.text = "''";
            break;
        case ObjectKind::Text: o.width = 30, o.height = 4, o.text = "Texto"; break;
        default: o.width = 30, o.height = 4; break;
        }
        if (dragged) {
            o.width = snap(r.width() / K);
            // A line drawn almost level becomes exactly horizontal.
            o.height = o.kind == ObjectKind::Line && r.height() < 6 ? 0 : snap(r.height() / K);
        }
        w_.model().addObject(band, o);
        // A tool places one object, and then the mouse selects again.
        w_.setTool(-1);
    }

    void dragEnterEvent(QGraphicsSceneDragDropEvent* e) override {
        e->setAccepted(e->mimeData()->hasFormat(kEntryMime));
    }
    void dragMoveEvent(QGraphicsSceneDragDropEvent* e) override {
        // Asked again as the mouse moves, so the cursor shows that a drop above or below the bands
        // is not taken.
        e->setAccepted(e->mimeData()->hasFormat(kEntryMime) && bandAt(e->scenePos().y()) >= 0);
    }
    void dropEvent(QGraphicsSceneDragDropEvent* e) override {
        if (!e->mimeData()->hasFormat(kEntryMime)) return;
        e->acceptProposedAction();
        w_.dropEntry(e->mimeData()->data(kEntryMime).toInt(), e->scenePos().x() / K, e->scenePos().y() / K);
    }

private:
    // The top belongs to the band and the bottom to the next one, so a point has at most one band.
    // Only the height counts: a click on the caption at the left finds its band too.
    int bandAt(double y) const {
        const report::Definition& d = w_.model().definition();
        for (int i = 0; i < int(d.bands.size()); ++i)
            if (y >= w_.model().bandTop(i) * K && y < w_.model().bandTop(i + 1) * K) return i;
        return -1;
    }
    DesignerWindow& w_;
    QPointF pressed_;
    bool down_ = false;
};

namespace {

// The catalogue's items are dragged onto the sheet as their entry's number.
class CatalogueTree final : public QTreeWidget {
protected:
    QMimeData* mimeData(const QList<QTreeWidgetItem*>& items) const override {
        if (items.isEmpty()) return nullptr;
        auto* m = new QMimeData;
        // Headings and files can be dragged as well, since they carry a number like the items do;
        // dropEntry turns them away.
        m->setData(kEntryMime, QByteArray::number(items.front()->data(0, Qt::UserRole).toInt()));
        return m;
    }
    QStringList mimeTypes() const override { return {kEntryMime}; }
};

// The view passes its keys to the window first.
class SheetView final : public QGraphicsView {
public:
    SheetView(QGraphicsScene* s, DesignerWindow& w) : QGraphicsView(s), w_(w) {}

protected:
    void keyPressEvent(QKeyEvent* e) override {
        // Only the keys the window does not use reach the view, where the arrows would scroll.
        if (!w_.sheetKey(e->key(), e->modifiers())) QGraphicsView::keyPressEvent(e);
    }
    // Tab steps through the objects instead of leaving the sheet.
    bool event(QEvent* e) override {
        // Qt uses Tab to move the focus before keyPressEvent sees it, so it has to be caught here.
        // Shift+Tab is not caught and still leaves the sheet.
        if (e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            if (k->key() == Qt::Key_Tab && k->modifiers() == Qt::NoModifier && w_.sheetKey(Qt::Key_Tab, {}))
                return true;
        }
        return QGraphicsView::event(e);
    }

private:
    DesignerWindow& w_;
};

QDoubleSpinBox* mmBox(double max = 1000) {
    auto* b = new QDoubleSpinBox;
    b->setRange(0, max);
    b->setDecimals(1);
    b->setSingleStep(0.5);
    b->setSuffix(" mm");
    // Without this every digit typed would report a new value, and each would become a step to
    // undo.
    b->setKeyboardTracking(false);
    return b;
}

}  // namespace

DesignerWindow::DesignerWindow(report::DesignRequest request, QWidget* parent)
    : QMainWindow(parent), request_(std::move(request)), model_(request_.definition) {
    setObjectName("ReportDesigner");
    // The window must survive its closing, because whoever opened it still reads the model and the
    // file from it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    catalogue_ = parseCatalogue(request_.catalogue);
    scene_ = new SheetScene(*this);
    view_ = new SheetView(scene_, *this);
    view_->setObjectName("Sheet");
    view_->setBackgroundBrush(QColor("#d9dde3"));
    view_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    view_->setRenderHint(QPainter::TextAntialiasing);
    setCentralWidget(view_);
    // The actions and panels come before the model's callbacks and the first refresh, which write
    // into the controls made there.
    buildActions();
    buildPanels();
    fillCatalogue();
    // Edits, undo and redo all arrive here, whichever part of the window started them.
    model_.changed = [this] { scheduleRefresh(); };
    // A new selection keeps the sheet's items (one may be under the mouse, about to be dragged).
    model_.selected = [this] {
        const Selection sel = model_.selection();
        if (sel.object < 0) {
            scheduleRefresh();  // the band's caption shows it chosen
            return;
        }
        for (QGraphicsItem* it : scene_->items())
            if (auto* o = dynamic_cast<ObjectItem*>(it)) o->setSelected(o->sel() == sel);
        refreshPanel();
    };
    // Undoing back to the saved state, or away from it, switches the asterisk in the title.
    connect(&model_.undoStack(), &QUndoStack::cleanChanged, this, [this] { updateTitle(); });
    statusBar()->showMessage(
        "Flechas: mover · Mayús+flechas: tamaño · Supr: borrar · doble clic en un campo: insertar");
    resize(1180, 760);
    // The first fill runs directly, so the window is complete before it is shown.
    refreshNow();
    updateTitle();
    // Gives the arrow keys to the sheet from the start, not to a field of the panel.
    view_->setFocus();
}

DesignerWindow::~DesignerWindow() = default;

void DesignerWindow::buildActions() {
    QMenu* file = menuBar()->addMenu("&Archivo");
    // The local action is also called save, so the method has to be reached through `this`.
    QAction* save = file->addAction("&Guardar", this, [this] { this->save(); });
    save->setShortcut(QKeySequence::Save);
    file->addAction("Guardar &como...", this, [this] { saveAs(); });
    file->addSeparator();
    QAction* preview = file->addAction("&Vista previa", this, [this] { showPreview(); });
    preview->setShortcut(Qt::Key_F5);
    file->addSeparator();
    file->addAction("&Salir", this, [this] { close(); });

    QMenu* edit = menuBar()->addMenu("&Edición");
    // Actions made by the stack enable themselves and add the name of the step to their text, such
    // as "Mover objeto".
    undo_ = model_.undoStack().createUndoAction(this, "&Deshacer");
    undo_->setShortcut(QKeySequence::Undo);
    redo_ = model_.undoStack().createRedoAction(this, "&Rehacer");
    redo_->setShortcut(QKeySequence::Redo);
    edit->addAction(undo_);
    edit->addAction(redo_);
    edit->addSeparator();
    edit->addAction("&Borrar selección", this, [this] { model_.removeSelected(); });

    QMenu* bands = menuBar()->addMenu("&Bandas");
    for (BandKind k : {BandKind::Title, BandKind::PageHeader, BandKind::GroupHeader, BandKind::Detail,
                       BandKind::GroupFooter, BandKind::Summary, BandKind::PageFooter})
        bands->addAction(QString("Agregar ") + QString(bandCaption(k)).toLower(), this,
                         [this, k] { model_.addBand(k, 6); });

    QToolBar* bar = addToolBar("Diseño");
    bar->setObjectName("DesignTools");
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    bar->addAction(save);
    // The toolbar keeps short captions; the menu names the step.
    QAction* undoButton = bar->addAction("Deshacer", &model_.undoStack(), &QUndoStack::undo);
    QAction* redoButton = bar->addAction("Rehacer", &model_.undoStack(), &QUndoStack::redo);
    // The stack signals only changes, and it starts empty, so the buttons are disabled by hand
    // once.
    undoButton->setEnabled(false);
    redoButton->setEnabled(false);
    connect(&model_.undoStack(), &QUndoStack::canUndoChanged, undoButton, &QAction::setEnabled);
    connect(&model_.undoStack(), &QUndoStack::canRedoChanged, redoButton, &QAction::setEnabled);
    bar->addAction(preview);
    bar->addSeparator();
    // An action group is exclusive by default: checking one tool releases the other.
    tools_ = new QActionGroup(this);
    auto tool = [&](const QString& text, int kind) {
        QAction* a = bar->addAction(text);
        a->setCheckable(true);
        // -1 is the selecting tool; the others hold the number of their ObjectKind, which the
        // sheet casts back when it places an object.
        a->setData(kind);
        tools_->addAction(a);
        connect(a, &QAction::triggered, this, [this, kind] { setTool(kind); });
        return a;
    };
    tool("Seleccionar", -1)->setChecked(true);
    for (ObjectKind k : {ObjectKind::Text, ObjectKind::Field, ObjectKind::Expression, ObjectKind::Image,
                         ObjectKind::Line, ObjectKind::Box, ObjectKind::Barcode})
        tool(objectCaption(k), int(k));
    bar->addSeparator();
    zoom_ = new QComboBox;
    zoom_->setObjectName("Zoom");
    // applyZoom treats the first entry as "fit" and reads the number at the start of the others,
    // so a new entry must begin with its percentage and a space.
    zoom_->addItems({"Ajustar al ancho", "50 %", "75 %", "100 %", "150 %", "200 %"});
    zoom_->setToolTip("Zoom de la hoja");
    bar->addWidget(zoom_);
    // Connected after the entries are added, so filling the list does not call applyZoom.
    connect(zoom_, &QComboBox::currentIndexChanged, this, [this] { applyZoom(); });
}

// NOLINTNEXTLINE(readability-function-size): declares the catalogue and the property pages' controls
void DesignerWindow::buildPanels() {
    // The catalogue of the procedure's names.
    auto* fieldsDock = new QDockWidget("Campos del reporte", this);
    fieldsDock->setObjectName("Fields");
    fields_ = new CatalogueTree;
    fields_->setDragEnabled(true);
    fields_->setDragDropMode(QAbstractItemView::DragOnly);
    fields_->setHeaderLabels({"Descripción", "Nombre"});
    fields_->header()->setStretchLastSection(true);
    fields_->setColumnWidth(0, 170);
    connect(fields_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* it) {
        // The number stored in the row is its position in catalogue_; headings and files have one
        // too, so the kind decides whether there is something to insert.
        const int at = it->data(0, Qt::UserRole).toInt();
        if (at >= 0 && at < int(catalogue_.size()) && catalogue_[at].kind == 5) insertEntry(catalogue_[at]);
    });
    search_ = new QLineEdit;
    search_->setObjectName("FieldSearch");
    search_->setPlaceholderText("Buscar por descripción o nombre");
    search_->setClearButtonEnabled(true);
    connect(search_, &QLineEdit::textChanged, this, [this] { filterCatalogue(); });
    auto* fieldsPanel = new QWidget;
    auto* fieldsLayout = new QVBoxLayout(fieldsPanel);
    fieldsLayout->setContentsMargins(0, 0, 0, 0);
    fieldsLayout->addWidget(search_);
    fieldsLayout->addWidget(fields_);
    fieldsDock->setWidget(fieldsPanel);
    fieldsDock->setMinimumWidth(230);
    addDockWidget(Qt::LeftDockWidgetArea, fieldsDock);

    auto* propsDock = new QDockWidget("Propiedades", this);
    propsDock->setObjectName("Properties");
    // refreshPanel picks the pages by number: 0 is the object, 1 the band and 2 the report, in the
    // order they are added below.
    pages_ = new QStackedWidget;

    // Object page.
    auto* obj = new QWidget;
    auto* of = new QFormLayout(obj);
    objectKind_ = new QLabel;
    objectKind_->setStyleSheet("font-weight: bold;");
    // A long caption ("Campo en Encabezado de página") wraps instead of
    // widening the page past the pane, which does not scroll sideways.
    objectKind_->setWordWrap(true);
    of->addRow("Objeto:", objectKind_);
    objText_ = new QLineEdit;
    of->addRow("Contenido:", objText_);
    objText_->setToolTip("El texto, el nombre del campo o la fórmula");
    objImage_ = new QPushButton("Elegir imagen...");
    of->addRow("", objImage_);
    connect(objImage_, &QPushButton::clicked, this, [this] {
        const QString file =
            QFileDialog::getOpenFileName(this, "Imagen", objText_->text(), "Imágenes (*.png *.jpg *.jpeg *.bmp *.gif)");
        if (file.isEmpty()) return;
        // Setting the text from code does not emit editingFinished, so the change has to be
        // applied by hand.
        objText_->setText(file);
        applyObjectPanel();
    });
    objPicture_ = new QLineEdit;
    objPicture_->setPlaceholderText("@n12.2");
    of->addRow("Formato:", objPicture_);
    objX_ = mmBox(), objY_ = mmBox(), objW_ = mmBox(), objH_ = mmBox();
    of->addRow("Izquierda:", objX_);
    of->addRow("Arriba:", objY_);
    of->addRow("Ancho:", objW_);
    of->addRow("Alto:", objH_);
    objFont_ = new QLineEdit;
    objFont_->setObjectName("ObjectFont");
    objFont_->setPlaceholderText("La de la página");
    of->addRow("Letra:", objFont_);
    objSize_ = new QDoubleSpinBox;
    objSize_->setRange(0, 96);
    objSize_->setDecimals(1);
    // Shown in place of 0, the value that makes the object use the page's size.
    objSize_->setSpecialValueText("La de la página");
    objSize_->setSuffix(" pt");
    objSize_->setKeyboardTracking(false);
    of->addRow("Tamaño de letra:", objSize_);
    auto* style = new QWidget;
    auto* sl = new QHBoxLayout(style);
    sl->setContentsMargins(0, 0, 0, 0);
    objBold_ = new QCheckBox("Negrita");
    objItalic_ = new QCheckBox("Cursiva");
    sl->addWidget(objBold_);
    sl->addWidget(objItalic_);
    of->addRow("Estilo:", style);
    // A colour is typed as "#RRGGBB" or picked; empty is black text, nothing behind.
    auto colourRow = [this, of](QLineEdit*& edit, const char* name, const char* caption, const char* empty) {
        edit = new QLineEdit;
        edit->setObjectName(name);
        edit->setPlaceholderText(empty);
        // Lets an unfinished colour through, because the user must be able to type it;
        // applyObjectPanel refuses it if it is still incomplete, as "#FF" would be.
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression("#?[0-9A-Fa-f]{0,6}"), edit));
        auto* pick = new QToolButton;
        pick->setText("...");
        pick->setToolTip("Elegir el color");
        auto* row = new QWidget;
        auto* rl = new QHBoxLayout(row);
        rl->setContentsMargins(0, 0, 0, 0);
        rl->addWidget(edit);
        rl->addWidget(pick);
        of->addRow(caption, row);
        QLineEdit* e = edit;
        connect(pick, &QToolButton::clicked, this, [this, e] {
            // An empty field opens the dialog on black.
            const QColor c = QColorDialog::getColor(QColor(e->text().isEmpty() ? "#000000" : e->text()), this, "Color");
            if (!c.isValid()) return;
            e->setText(c.name().toUpper());
            applyObjectPanel();
        });
    };
    colourRow(objColor_, "ObjectColor", "Color:", "#000000");
    colourRow(objBack_, "ObjectBackground", "Fondo:", "Sin fondo");
    objAlign_ = new QComboBox;
    // The position in the list is cast to report::Align and back, so the entries must keep the
    // order of the enumeration.
    objAlign_->addItems({"Izquierda", "Centro", "Derecha"});
    of->addRow("Alineación:", objAlign_);
    objAggregate_ = new QComboBox;
    // Cast to report::Aggregate in the same way: a new total needs its place both here and in the
    // enumeration.
    objAggregate_->addItems({"Ninguno", "Suma", "Cuenta", "Mínimo", "Máximo", "Promedio"});
    of->addRow("Total:", objAggregate_);
    objSymbology_ = new QComboBox;
    // Editable, so a symbology that is not in the list can be shown and typed.
    objSymbology_->setEditable(true);
    objSymbology_->addItems({"code39", "code128", "upca", "upce", "ean13", "ean8", "interleaved2of5", "codabar"});
    of->addRow("Simbología:", objSymbology_);
    static const char* const quietNames[] = {"QuietLeft", "QuietRight", "QuietTop", "QuietBottom"};
    static const char* const quietCaptions[] = {
        "Margen izquierdo:", "Margen derecho:", "Margen superior:", "Margen inferior:"};
    // The order left, right, top, bottom is the one quietFields relies on to pair the boxes with
    // the object's values.
    for (std::size_t i = 0; i < objQuiet_.size(); ++i) {
        objQuiet_[i] = new QSpinBox;
        objQuiet_[i]->setObjectName(quietNames[i]);
        objQuiet_[i]->setRange(0, report::kMaxQuietZone);
        objQuiet_[i]->setSuffix(" módulos");
        objQuiet_[i]->setKeyboardTracking(false);
        objQuiet_[i]->setToolTip("Espacio en blanco alrededor de las barras, en anchos de barra angosta");
        of->addRow(quietCaptions[i], objQuiet_[i]);
        connect(objQuiet_[i], &QSpinBox::valueChanged, this, [this] { applyObjectPanel(); });
    }
    objLine_ = mmBox(10);
    objLine_->setDecimals(2);
    objLine_->setSingleStep(0.1);
    of->addRow("Grosor de línea:", objLine_);
    // Text is applied on Enter or when the field loses the focus, so a word typed makes one step
    // and not one per letter.
    for (QLineEdit* e : {objText_, objPicture_, objFont_, objColor_, objBack_})
        connect(e, &QLineEdit::editingFinished, this, [this] { applyObjectPanel(); });
    // These signals also fire when refreshPanel fills the boxes; the filling_ flag tells the two
    // cases apart.
    for (QDoubleSpinBox* b : {objX_, objY_, objW_, objH_, objSize_, objLine_})
        connect(b, &QDoubleSpinBox::valueChanged, this, [this] { applyObjectPanel(); });
    for (QCheckBox* c : {objBold_, objItalic_}) connect(c, &QCheckBox::toggled, this, [this] { applyObjectPanel(); });
    for (QComboBox* c : {objAlign_, objAggregate_})
        connect(c, &QComboBox::currentIndexChanged, this, [this] { applyObjectPanel(); });
    connect(objSymbology_, &QComboBox::currentTextChanged, this, [this] { applyObjectPanel(); });
    pages_->addWidget(obj);

    // Band page.
    auto* band = new QWidget;
    auto* bf = new QFormLayout(band);
    bandKind_ = new QLabel;
    bandKind_->setStyleSheet("font-weight: bold;");
    bandKind_->setWordWrap(true);
    bf->addRow("Banda:", bandKind_);
    bandHeight_ = mmBox();
    bf->addRow("Alto:", bandHeight_);
    bandExpression_ = new QLineEdit;
    bandExpression_->setPlaceholderText("PRO:CODZON");
    bf->addRow("Agrupar por:", bandExpression_);
    auto* removeBand = new QPushButton("Borrar banda");
    bf->addRow("", removeBand);
    connect(removeBand, &QPushButton::clicked, this, [this] { model_.removeBand(model_.selection().band); });
    connect(bandHeight_, &QDoubleSpinBox::valueChanged, this, [this] { applyBandPanel(); });
    connect(bandExpression_, &QLineEdit::editingFinished, this, [this] { applyBandPanel(); });
    pages_->addWidget(band);

    // Report page.
    auto* rep = new QWidget;
    auto* rf = new QFormLayout(rep);
    repName_ = new QLineEdit;
    rf->addRow("Nombre:", repName_);
    // The type is shown but cannot be edited.
    auto* type = new QLabel(QString::fromStdString(request_.definition.type));
    rf->addRow("Tipo:", type);
    repFilter_ = new QLineEdit;
    rf->addRow("Filtro:", repFilter_);
    repOrder_ = new QLineEdit;
    rf->addRow("Orden:", repOrder_);
    pageW_ = mmBox(), pageH_ = mmBox(), pageL_ = mmBox(100), pageT_ = mmBox(100), pageR_ = mmBox(100),
    pageB_ = mmBox(100);
    rf->addRow("Ancho de página:", pageW_);
    rf->addRow("Alto de página:", pageH_);
    rf->addRow("Margen izquierdo:", pageL_);
    rf->addRow("Margen superior:", pageT_);
    rf->addRow("Margen derecho:", pageR_);
    rf->addRow("Margen inferior:", pageB_);
    repFont_ = new QLineEdit;
    rf->addRow("Letra:", repFont_);
    pageSize_ = new QDoubleSpinBox;
    // The page must have a real size, as objects with size 0 fall back on it; that is why 0 is not
    // offered here.
    pageSize_->setRange(4, 96);
    pageSize_->setSuffix(" pt");
    pageSize_->setKeyboardTracking(false);
    rf->addRow("Tamaño de letra:", pageSize_);
    for (QLineEdit* e : {repName_, repFilter_, repOrder_, repFont_})
        connect(e, &QLineEdit::editingFinished, this, [this] { applyReportPanel(); });
    for (QDoubleSpinBox* b : {pageW_, pageH_, pageL_, pageT_, pageR_, pageB_, pageSize_})
        connect(b, &QDoubleSpinBox::valueChanged, this, [this] { applyReportPanel(); });
    pages_->addWidget(rep);

    auto* scroll = new QScrollArea;
    scroll->setWidget(pages_);
    scroll->setWidgetResizable(true);
    scroll->setMinimumWidth(300);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    propsDock->setWidget(scroll);
    addDockWidget(Qt::RightDockWidgetArea, propsDock);
    resizeDocks({fieldsDock, propsDock}, {250, 300}, Qt::Horizontal);
}

void DesignerWindow::fillCatalogue() {
    // Builds the tree from a flat list in one pass: `parents` holds the open branch, and each
    // entry finds its place by its level.
    fields_->clear();
    std::vector<QTreeWidgetItem*> parents;  // by depth: the section, then files
    QTreeWidgetItem* section = nullptr;
    for (int i = 0; i < int(catalogue_.size()); ++i) {
        const CatalogueEntry& e = catalogue_[i];
        QTreeWidgetItem* it = nullptr;
        const bool heading = !e.name.empty() && e.description.rfind("@", 0) == 0;
        const QString text = QString::fromStdString(e.description.empty() ? e.name : e.description);
        if (e.kind == 1 || heading || (e.kind == 2 && e.description.rfind("@", 0) == 0)) {
            QString caption = text;
            if (e.description == "@ProcessedFiles")
                caption = "Archivos del reporte";
            else if (e.description == "@Others")
                caption = "Otros archivos";
            else if (e.description == "@Data")
                caption = "Variables";
            else if (e.description == "@Functions")
                caption = "Funciones";
            it = new QTreeWidgetItem(fields_, {caption});
            section = it;
            // A new section closes every branch of the previous one.
            parents.assign(1, it);
            // The heading takes the place of a first-level file as well, so items of level 2 find
            // it at index 1.
            if (e.kind == 2) parents.push_back(it);  // its items sit one level in
        } else if (e.kind >= 2 && e.kind <= 4) {
            // Files carry negative levels: -1 hangs from the section and -2 from the last file of
            // level -1.
            const std::size_t depth = std::size_t(std::max(1, -e.level));
            QTreeWidgetItem* parent = depth - 1 < parents.size() ? parents[depth - 1] : section;
            it = parent ? new QTreeWidgetItem(parent, {text, QString::fromStdString(e.name)})
                        : new QTreeWidgetItem(fields_, {text, QString::fromStdString(e.name)});
            // Cuts off the deeper files of the previous branch before this one takes its place, so
            // later items cannot land under them.
            parents.resize(depth);
            parents.push_back(it);
        } else {
            // Items have positive levels one above their file's depth: level 2 belongs to
            // parents[1]. In a section without files that index does not exist, and the item goes
            // under the last parent, the section itself.
            const std::size_t depth = std::size_t(std::max(1, e.level - 1));
            QTreeWidgetItem* parent =
                depth < parents.size() ? parents[depth] : (parents.empty() ? nullptr : parents.back());
            it = parent ? new QTreeWidgetItem(parent, {text, QString::fromStdString(e.name)})
                        : new QTreeWidgetItem(fields_, {text, QString::fromStdString(e.name)});
            it->setToolTip(0, QString::fromStdString(e.name + (e.picture.empty() ? "" : "  " + e.picture)));
        }
        // Double click, drag and search all go from the row back to its entry through this number.
        it->setData(0, Qt::UserRole, i);
    }
    for (int i = 0; i < fields_->topLevelItemCount(); ++i) fields_->topLevelItem(i)->setExpanded(true);
}

void DesignerWindow::filterCatalogue() {
    const std::vector<int> found = searchCatalogue(catalogue_, search_->text().toStdString());
    const std::set<int> shown(found.begin(), found.end());
    const bool all = search_->text().trimmed().isEmpty();
    // An item shows when it matches; a file or section while one of its items does.
    std::function<bool(QTreeWidgetItem*)> apply = [&](QTreeWidgetItem* it) {
        bool any = false;
        // The child is always visited, because |= does not stop at the first match as || would;
        // each row needs its own visibility set.
        for (int i = 0; i < it->childCount(); ++i) any |= apply(it->child(i));
        const int entry = it->data(0, Qt::UserRole).toInt();
        const bool item = entry >= 0 && entry < int(catalogue_.size()) && catalogue_[std::size_t(entry)].kind == 5;
        // A blank search shows everything, sections without items included.
        const bool visible = all || (item ? shown.count(entry) > 0 : any);
        it->setHidden(!visible);
        // Opens the way to the matches; clearing the search does not close the branches again.
        if (!all && visible && !item) it->setExpanded(true);
        return visible;
    };
    for (int i = 0; i < fields_->topLevelItemCount(); ++i) apply(fields_->topLevelItem(i));
}

void DesignerWindow::setTool(int kind) {
    tool_ = kind;
    for (QAction* a : tools_->actions())
        if (a->data().toInt() == kind) a->setChecked(true);
    view_->viewport()->setCursor(kind < 0 ? Qt::ArrowCursor : Qt::CrossCursor);
}

void DesignerWindow::insertEntry(const CatalogueEntry& e) {
    const report::Definition& d = model_.definition();
    int band = model_.selection().band;
    // With nothing selected the item goes to the last detail band, and if there is none a detail
    // band 5 mm high is added as a step of its own.
    if (band < 0)
        for (int i = 0; i < int(d.bands.size()); ++i)
            if (d.bands[i].kind == BandKind::Detail) band = i;
    if (band < 0) band = model_.addBand(BandKind::Detail, 5);
    Object o = objectFor(e);
    // After the band's last object; on a new line when the row is full, the band growing to hold it.
    double right = 0, bottom = 0;
    for (const Object& other : model_.definition().bands[band].objects) {
        right = std::max(right, other.x + other.width);
        bottom = std::max(bottom, other.y + other.height);
    }
    // Leaves about a millimetre after the rightmost object: one ending at 30.2 gives 31.2, which
    // snaps to 31.0. An empty band starts at 0.
    o.x = right > 0 ? snap(right + 1) : 0;
    o.y = 0.5;
    // With 190 mm of usable width, an object 22.8 wide at x = 170 would end at 192.8, so it starts
    // a new line; if the lowest object ends at 4.5, the new one goes to y = 5.
    if (o.x + o.width > innerWidth(d)) {
        o.x = 0;
        o.y = snap(bottom + 0.5);
    }
    // Growing the band and adding the object are undone together.
    model_.undoStack().beginMacro("Insertar campo");
    const report::Band& b = model_.definition().bands[band];
    // setBand replaces the definition, so `b` must not be used after this line.
    if (o.y + o.height > b.height) model_.setBand(band, o.y + o.height + 0.5, b.expression);
    model_.addObject(band, o);
    model_.undoStack().endMacro();
}

void DesignerWindow::dropEntry(int entry, double xMm, double yMm) {
    // The number comes from the drag's data, and headings can be dragged too, so both its range
    // and its kind are checked.
    if (entry < 0 || entry >= int(catalogue_.size()) || catalogue_[entry].kind != 5) return;
    int band = -1;
    for (int i = 0; i < int(model_.definition().bands.size()); ++i)
        if (yMm >= model_.bandTop(i) && yMm < model_.bandTop(i + 1)) band = i;
    if (band < 0) return;
    Object o = objectFor(catalogue_[entry]);
    o.x = snap(xMm);
    // The drop point becomes the object's top left corner; unlike insertEntry, this does not make
    // the band grow.
    o.y = snap(yMm - model_.bandTop(band));
    model_.addObject(band, o);
}

// Returns whether the key was used; SheetView handles the others itself.
bool DesignerWindow::sheetKey(int key, Qt::KeyboardModifiers mods) {
    const Selection s = model_.selection();
    const bool resize = mods & Qt::ShiftModifier;
    // Ctrl gives fine steps of 0.1 mm that leave the grid, and Shift makes the arrows change the
    // size instead of the place.
    const double step = mods & Qt::ControlModifier ? 0.1 : kGrid;
    double dx = 0, dy = 0;
    switch (key) {
    case Qt::Key_Left: dx = -step; break;
    case Qt::Key_Right: dx = step; break;
    case Qt::Key_Up: dy = -step; break;
    case Qt::Key_Down: dy = step; break;
    case Qt::Key_Delete: model_.removeSelected(); return true;
    case Qt::Key_Escape: setTool(-1); return true;
    case Qt::Key_Tab: {
        // The next object of the sheet, bands in order, round to the first.
        std::vector<Selection> all;
        const report::Definition& d = model_.definition();
        for (int b = 0; b < int(d.bands.size()); ++b)
            for (int o = 0; o < int(d.bands[b].objects.size()); ++o) all.push_back({b, o});
        if (all.empty()) return true;
        const auto at = std::find(all.begin(), all.end(), s);
        // With no object selected, or with the last one, it goes to the first.
        model_.select(at == all.end() || at + 1 == all.end() ? all.front() : *(at + 1));
        return true;
    }
    default: return false;
    }
    // The arrows are used up even without an object selected, so the view does not scroll.
    if (!model_.object(s)) return true;
    if (resize)
        model_.resizeObject(s, dx, dy);
    else
        model_.moveObject(s, dx, dy);
    return true;
}

void DesignerWindow::scheduleRefresh() {
    // Several changes within one event, such as the steps of a macro, end in a single rebuild.
    if (refreshPending_) return;
    refreshPending_ = true;
    // After the event that changed the model: the items it came from stay alive until then.
    QTimer::singleShot(0, this, [this] { refreshNow(); });
}

void DesignerWindow::refreshNow() {
    // Cleared before the rebuild, so a change that arrives during it can ask for another one.
    refreshPending_ = false;
    refreshScene();
    refreshPanel();
}

void DesignerWindow::refreshScene() {
    // Deletes every item. Running this inside an item's own mouse event would destroy the object
    // whose method is still executing, which is why edits go through scheduleRefresh.
    scene_->clear();
    const report::Definition& d = model_.definition();
    const double width = innerWidth(d) * K;
    const Selection sel = model_.selection();
    QFont caption = font();
    caption.setPointSizeF(8);
    for (int i = 0; i < int(d.bands.size()); ++i) {
        const report::Band& b = d.bands[i];
        const double top = model_.bandTop(i) * K, h = b.height * K;
        // Only the band itself counts as chosen, not an object in it.
        const bool chosen = sel.band == i && sel.object < 0;
        auto* sheet = scene_->addRect(0, top, width, h, QPen(Qt::NoPen), QBrush(Qt::white));
        sheet->setZValue(0);
        auto* edge = scene_->addLine(0, top + h, width, top + h, QPen(QColor("#9aa7b6"), 1, Qt::DashLine));
        edge->setZValue(1);
        auto* tag = scene_->addRect(-kCaption, top, kCaption - 6, h, QPen(QColor("#b6c0cc")),
                                    QBrush(chosen ? QColor("#cfe0f5") : QColor("#eef1f5")));
        tag->setZValue(0);
        QString name = bandCaption(b.kind);
        if (!b.expression.empty()) name += "\n" + QString::fromStdString(b.expression);
        auto* label = scene_->addSimpleText(name, caption);
        label->setPos(-kCaption + 6, top + 2);
        label->setBrush(QColor("#44505e"));
        label->setZValue(1);
        // A low band first loses the second line of its caption, the group expression; if the name
        // alone is still too tall it shrinks, down to 0.4 of its size.
        if (label->boundingRect().height() > h) {
            label->setText(bandCaption(b.kind));
            if (label->boundingRect().height() > h) label->setScale(std::max(0.4, h / label->boundingRect().height()));
        }
        for (int j = 0; j < int(b.objects.size()); ++j) {
            const Object& o = b.objects[j];
            auto* item = new ObjectItem(d, o, {i, j}, *this);
            item->setPos(o.x * K, top + o.y * K);
            // From here on the scene owns the item, and the next clear() deletes it.
            scene_->addItem(item);
            // The new items know nothing of the earlier selection, so it is restored from the
            // model.
            if (sel == Selection{i, j}) item->setSelected(true);
        }
    }
    const double total = model_.bandTop(int(d.bands.size())) * K;
    // The page's right edge, so the user sees where the sheet ends.
    scene_->addLine(width, 0, width, total, QPen(QColor("#c0392b"), 1, Qt::DotLine))->setZValue(3);
    // Leaves room for the captions on the left, at negative x, and a height of at least 200 dots
    // for a report without bands.
    scene_->setSceneRect(-kCaption - 10, -10, width + kCaption + 30, std::max(total + 40, 200.0));
    // The width of the sheet may have changed with the page, and fitting to the width depends on
    // it.
    applyZoom();
}

void DesignerWindow::applyZoom() {
    if (!zoom_ || !view_) return;
    double k = 1;
    if (zoom_->currentIndex() == 0) {
        const double w = scene_->sceneRect().width();
        // Fits the whole scene, captions included: 930 dots in a viewport of 654 give 650 / 930,
        // about 0.70. The limits keep the sheet between 40 and 200 percent.
        k = w > 0 ? std::clamp((view_->viewport()->width() - 4) / w, 0.4, 2.0) : 1.0;
    } else {
        // Takes the number before the space: "150 %" gives 1.5.
        k = zoom_->currentText().split(' ').first().toDouble() / 100.0;
    }
    view_->setTransform(QTransform::fromScale(k, k));
}

void DesignerWindow::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    // Keeps the sheet fitted to the width while the window changes size; the fixed percentages
    // come out the same.
    applyZoom();
}

namespace {

// The quiet-zone boxes beside the object's values they show, in the same order.
template <class O>
auto quietFields(const std::array<QSpinBox*, 4>& boxes, O& o) {
    using Pair = std::pair<QSpinBox*, decltype(&o.quietLeft)>;
    // The object may be const or not: refreshPanel gets pointers it can only read, and
    // applyObjectPanel gets ones it can write through, from the same list.
    return std::array<Pair, 4>{
        {{boxes[0], &o.quietLeft}, {boxes[1], &o.quietRight}, {boxes[2], &o.quietTop}, {boxes[3], &o.quietBottom}}};
}

}  // namespace

void DesignerWindow::refreshPanel() {
    // While this is set the apply methods return at once. Without it the first control filled
    // would write a mixture of the new object and the old contents of the other controls into the
    // model.
    filling_ = true;
    const Selection s = model_.selection();
    const report::Definition& d = model_.definition();
    if (const Object* o = model_.object(s)) {
        pages_->setCurrentIndex(0);
        objectKind_->setText(QString("%1 en %2").arg(objectCaption(o->kind)).arg(bandCaption(d.bands[s.band].kind)));
        objText_->setText(QString::fromStdString(o->text));
        objPicture_->setText(QString::fromStdString(o->picture));
        objX_->setValue(o->x);
        objY_->setValue(o->y);
        objW_->setValue(o->width);
        objH_->setValue(o->height);
        objFont_->setText(QString::fromStdString(o->font));
        objSize_->setValue(o->fontSize);
        // Colour 0 is the default text colour and shows as an empty field; applyObjectPanel reads
        // the empty field back as 0.
        objColor_->setText(o->color != 0 ? colorText(o->color) : QString());
        objBack_->setText(colorText(o->background));
        objBold_->setChecked(o->bold);
        objItalic_->setChecked(o->italic);
        objAlign_->setCurrentIndex(int(o->align));
        objAggregate_->setCurrentIndex(int(o->aggregate));
        objSymbology_->setCurrentText(QString::fromStdString(o->symbology));
        for (auto [box, value] : quietFields(objQuiet_, *o)) box->setValue(*value);
        objLine_->setValue(o->lineWidth);
        // Formats and totals apply only to what takes its value from data.
        const bool data = o->kind == ObjectKind::Field || o->kind == ObjectKind::Expression;
        const bool textual = data || o->kind == ObjectKind::Text || o->kind == ObjectKind::Barcode;
        objPicture_->setEnabled(data);
        objAggregate_->setEnabled(data);
        objSymbology_->setEnabled(o->kind == ObjectKind::Barcode);
        for (QSpinBox* b : objQuiet_) b->setEnabled(o->kind == ObjectKind::Barcode);
        objLine_->setEnabled(o->kind == ObjectKind::Line || o->kind == ObjectKind::Box);
        for (QWidget* w :
             std::initializer_list<QWidget*>{objFont_, objSize_, objBold_, objItalic_, objAlign_, objColor_, objBack_})
            w->setEnabled(textual);
        objText_->setEnabled(o->kind != ObjectKind::Line && o->kind != ObjectKind::Box);
        objImage_->setVisible(o->kind == ObjectKind::Image);
    } else if (s.band >= 0) {
        pages_->setCurrentIndex(1);
        const report::Band& b = d.bands[s.band];
        bandKind_->setText(bandCaption(b.kind));
        bandHeight_->setValue(b.height);
        bandExpression_->setText(QString::fromStdString(b.expression));
        // The other kinds of band have no grouping, so the field is shown but locked.
        bandExpression_->setEnabled(b.kind == BandKind::GroupHeader || b.kind == BandKind::GroupFooter);
    } else {
        pages_->setCurrentIndex(2);
        repName_->setText(QString::fromStdString(d.name));
        repFilter_->setText(QString::fromStdString(d.filter));
        repOrder_->setText(QString::fromStdString(d.order));
        repFont_->setText(QString::fromStdString(d.page.font));
        pageW_->setValue(d.page.width);
        pageH_->setValue(d.page.height);
        pageL_->setValue(d.page.left);
        pageT_->setValue(d.page.top);
        pageR_->setValue(d.page.right);
        pageB_->setValue(d.page.bottom);
        pageSize_->setValue(d.page.fontSize);
    }
    // Must be reached on every path, or the panel would stop applying edits; the method therefore
    // has no early return.
    filling_ = false;
}

void DesignerWindow::applyObjectPanel() {
    if (filling_) return;
    const Object* now = model_.object(model_.selection());
    if (!now) return;
    // Starts from the present object, so what the panel does not show, such as its kind, is kept.
    Object o = *now;
    o.text = objText_->text().toStdString();
    o.picture = objPicture_->text().toStdString();
    o.x = objX_->value();
    o.y = objY_->value();
    o.width = objW_->value();
    o.height = objH_->value();
    o.font = objFont_->text().trimmed().toStdString();
    o.fontSize = objSize_->value();
    // The blank field has a different meaning in each: default text for the first, no fill for the
    // second.
    const int color = colorFrom(objColor_->text(), 0), background = colorFrom(objBack_->text(), -1);
    if (color == -2 || background == -2) {
        // The object keeps its colours until the field holds one.
        statusBar()->showMessage("El color se escribe #RRGGBB, por ejemplo #FF0000 (rojo).", 8000);
        return;
    }
    o.color = color;
    o.background = background;
    o.bold = objBold_->isChecked();
    o.italic = objItalic_->isChecked();
    o.align = report::Align(objAlign_->currentIndex());
    o.aggregate = report::Aggregate(objAggregate_->currentIndex());
    // Other kinds keep the symbology and margins they have, whatever the disabled controls show.
    if (o.kind == ObjectKind::Barcode) {
        o.symbology = objSymbology_->currentText().toStdString();
        for (auto [box, value] : quietFields(objQuiet_, o)) *value = box->value();
    }
    o.lineWidth = objLine_->value();
    // editingFinished also comes when the focus merely leaves a field; the comparison keeps that
    // from adding an empty step.
    if (!(o == *now)) model_.setObject(model_.selection(), o);
}

void DesignerWindow::applyBandPanel() {
    if (filling_) return;
    const Selection s = model_.selection();
    if (s.band < 0 || s.band >= int(model_.definition().bands.size())) return;
    const report::Band& b = model_.definition().bands[s.band];
    const std::string expr = bandExpression_->text().toStdString();
    // Compared first for the same reason as in applyObjectPanel, and passed together because
    // setBand writes both.
    if (b.height != bandHeight_->value() || b.expression != expr) model_.setBand(s.band, bandHeight_->value(), expr);
}

void DesignerWindow::applyReportPanel() {
    if (filling_) return;
    const report::Definition& d = model_.definition();
    const std::string name = repName_->text().toStdString(), filter = repFilter_->text().toStdString(),
                      order = repOrder_->text().toStdString();
    // The names and the page are separate steps, so each can be undone without the other.
    if (name != d.name || filter != d.filter || order != d.order) model_.setReport(name, filter, order);
    report::Page p = model_.definition().page;
    report::Page n = p;
    n.width = pageW_->value(), n.height = pageH_->value(), n.left = pageL_->value(), n.top = pageT_->value(),
    n.right = pageR_->value(), n.bottom = pageB_->value(), n.fontSize = pageSize_->value();
    n.font = repFont_->text().toStdString();
    // An emptied font field keeps the font the page had, as objects without their own fall back on
    // it.
    if (n.font.empty()) n.font = p.font;
    // A page narrower than its margins has no room: keep the one there.
    if (n.width - n.left - n.right < 10 || n.height - n.top - n.bottom < 10) {
        // At least 10 mm must remain both ways: a page 205 wide with margins of 100 and 100 leaves
        // 5 and is refused.
        statusBar()->showMessage("La página no tiene espacio con esos márgenes.", 5000);
        // Puts the last accepted measures back in the boxes.
        refreshPanel();
        return;
    }
    if (n.width != p.width || n.height != p.height || n.left != p.left || n.top != p.top || n.right != p.right ||
        n.bottom != p.bottom || n.fontSize != p.fontSize || n.font != p.font)
        model_.setPage(n);
}

void DesignerWindow::showPreview() {
    // Uses the definition as it stands on the screen, saved or not, with the default 12 sample
    // rows.
    const report::Document doc = sampleDocument(model_.definition(), catalogue_);
    QDialog dlg(this);
    dlg.setWindowTitle(" Vista previa del reporte (datos de ejemplo)");
    auto* lay = new QVBoxLayout(&dlg);
    auto* area = new QScrollArea;
    auto* picture = new QLabel;
    picture->setAlignment(Qt::AlignCenter);
    area->setWidget(picture);
    area->setWidgetResizable(true);
    area->setBackgroundRole(QPalette::Dark);
    lay->addWidget(area);
    auto* row = new QHBoxLayout;
    auto* prev = new QPushButton("Pági&na anterior");
    auto* next = new QPushButton("Pá&gina siguiente");
    auto* where = new QLabel;
    auto* closeButton = new QPushButton("&Salir");
    row->addWidget(prev);
    row->addWidget(next);
    row->addWidget(where);
    row->addStretch();
    row->addWidget(closeButton);
    lay->addLayout(row);
    // The lambdas below hold these locals by reference, which works because exec() does not return
    // until the dialog closes.
    int page = 0;
    const int pages = int(doc.pages.size());
    auto show = [&] {
        // Only the page being looked at is drawn, again at each turn of the page.
        if (pages)
            picture->setPixmap(QPixmap::fromImage(report::pageImage(doc, std::size_t(page), 100)));
        else
            picture->setText("El reporte no tiene páginas.");
        where->setText(QString("Página %1 de %2").arg(pages ? page + 1 : 0).arg(pages));
        // The buttons are what keeps the page number in range: the lambdas that change it do not
        // check it.
        prev->setEnabled(page > 0);
        next->setEnabled(page + 1 < pages);
    };
    connect(prev, &QPushButton::clicked, &dlg, [&] { --page, show(); });
    connect(next, &QPushButton::clicked, &dlg, [&] { ++page, show(); });
    connect(closeButton, &QPushButton::clicked, &dlg, &QDialog::accept);
    show();
    dlg.resize(900, 760);
    dlg.exec();
}

bool DesignerWindow::save() {
    // saveAs sets the file name and calls back here, so the second pass goes on to write.
    if (request_.file.empty()) return saveAs();
    std::string error;
    if (!model_.save(request_.file, error)) {
        QMessageBox::warning(this, "Guardar", QString::fromStdString(error));
        return false;
    }
    // Remembered until the window closes, when it becomes the answer to whoever opened the
    // designer.
    saved_ = true;
    request_.definition = model_.definition();
    statusBar()->showMessage("Guardado en " + QString::fromStdString(request_.file), 5000);
    updateTitle();
    return true;
}

bool DesignerWindow::saveAs() {
    const QString file =
        QFileDialog::getSaveFileName(this, "Guardar como", QString::fromStdString(request_.file), "Reportes (*.rpt)");
    // Cancelling counts as not saved, which also stops a close that asked for it.
    if (file.isEmpty()) return false;
    // The new name is set before writing, so later saves go to this file too.
    request_.file = file.toStdString();
    return save();
}

void DesignerWindow::updateTitle() {
    const report::Definition& d = model_.definition();
    setWindowTitle(
        QString("Diseño de reporte - %1 [%2]%3")
            .arg(QString::fromStdString(d.name), QString::fromStdString(d.type), model_.modified() ? " *" : ""));
}

void DesignerWindow::closeEvent(QCloseEvent* e) {
    if (model_.modified()) {
        const auto answer = QMessageBox::question(
            this, "Diseño de reporte", "El reporte tiene cambios sin guardar.\n¿Desea guardarlos?",
            QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
        // Cancel, a failed write or a cancelled file dialog all keep the window open, so the edits
        // are not lost.
        if (answer == QMessageBox::Cancel || (answer == QMessageBox::Yes && !save())) {
            e->ignore();
            return;
        }
    }
    e->accept();
    // A window can receive more than one close event, while the waiting caller must be answered
    // once.
    if (!closedOnce_) {
        closedOnce_ = true;
        if (onClosed) onClosed(saved_);
    }
}

void installDesigner() {
    // Registers the function the report module calls to design a report; the call ends with the
    // value given to done(), true when the user saved.
    report::setDesigner([](report::DesignRequest& request) {
        return waitOnGui<bool>(
            [&request](std::function<void(bool)> done) {
                // The window works on its own copy of the request; the caller's is written only in
                // onClosed.
                auto* w = new DesignerWindow(request);
                w->onClosed = [w, &request, done](bool saved) {
                    // The caller waits until done(): the request is still there to write back to.
                    if (saved) {
                        request.definition = w->model().definition();
                        request.file = w->request().file;
                    }
                    // This runs inside the window's own closeEvent, so deleting it directly would
                    // destroy it while its method is still running.
                    w->deleteLater();
                    // Last on purpose: once the caller is released, the request it owns may no
                    // longer exist.
                    done(saved);
                };
                w->show();
                w->raise();
                w->activateWindow();
            },
            false);
    });
}

}  // namespace clinora::qtview::designer
