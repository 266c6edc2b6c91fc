#pragma once
// One window model on screen: builds the widgets from the model's state,
// shows each publication and reports what the user does. Internal to qtview.
#include <QMainWindow>
#include <QPointer>
#include <QTimer>

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/list_format.hpp"
#include "platform/ui/model.hpp"
#include "platform/ui/render.hpp"

class QAction;
class QButtonGroup;
class QFormLayout;
class QLabel;
class QLineEdit;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QMenu;
class QTabWidget;
class QTreeWidget;
class QVBoxLayout;

namespace clinora::qtview {

// What a list's drag carries: "window control row".
inline constexpr const char* ListRowMime = "application/x-clinora-list-row";

class WindowView final : public QMainWindow {
public:
    WindowView(ui::WindowState state, QWidget* owner);

    int windowId() const { return state_.id; }
    const ui::WindowState& state() const { return state_; }
    QWidget* controlWidget(int control) const;
    QAction* controlAction(int control) const;

    void apply(const ui::WindowChange& change);
    // Shows the window the first time, placed by its rect or centred.
    void present();
    // The model closed it.
    void closeByModel();

    // From the application's event filter: true when the event was taken.
    bool keyPressed(QObject* target, class QKeyEvent* e);
    void focusArrived(QObject* target, Qt::FocusReason reason);
    bool wheelTurned(QObject* target, class QWheelEvent* e);
    // Keys a field took that belong after a click the window system handed
    // on late: the field gets its text back, and the model is told.
    void untype(QLineEdit* field, const QString& text, int cursor);
    // The model has not yet taken what was sent (or has not waited for input
    // once since it opened): what the user types meanwhile is held back.
    bool busy() const;
    void taken(std::uint64_t serial);
    // The view shows all its model published and waits for the user: the
    // model has taken every input and waits, and the sizes the view asked
    // for have arrived. (Tests check a window in this state.)
    bool settled() const;
    // Input sent as the user's own, which the view counts until the model
    // takes it (a test's act: its picture waits for that, not for a time).
    void sendAsUser(ui::Input in) { send(std::move(in)); }
    // The size the view gave the window first, as it opened: what a window
    // manager may still send after the view's first fit.
    QSize openingSize() const { return given_.empty() ? QSize() : given_.front(); }

    // Dialog units: sizes in the models are hints in them.
    QSize fromUnits(int w, int h) const;
    ui::Rect toUnits(const QRect& r) const;

    // Drag and drop onto the lists (public so a test can hand it a drop
    // without a drag session).
    bool eventFilter(QObject* target, QEvent* e) override;

protected:
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    // A press that no control took, on the window's own surface.
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    struct Item {
        QWidget* w = nullptr;        // the control's widget (tile: the button)
        QWidget* outer = nullptr;    // what is shown and hidden (tile frame, group box)
        QLabel* label = nullptr;     // a field's prompt: shown only with it
        QLabel* mark = nullptr;      // a field's required mark, beside it: shown with it
        int partner = 0;             // a prompt's field, a field's prompt
        QAction* action = nullptr;   // menu and tool items
        QMenu* menu = nullptr;       // menus
        QTabWidget* tabs = nullptr;  // a tab: its sheet
        QButtonGroup* radios = nullptr;
        std::vector<ui::ListColumn> columns;  // lists with a format string
        std::deque<std::string> sent;         // texts typed and not yet shown back
        QGridLayout* grid = nullptr;          // a placed list: its grid and row, which
        int gridRow = -1;                     // takes free height only while a list in it shows
        bool keep = false;                    // a tab: kept in its bar, greyed, while hidden
        QHBoxLayout* row = nullptr;           // a button in a row whose free end is at its left
        bool tile = false;                    // a tile's button
        int tileImage = 0;                    // a tile: the image declared for it
        int cellMate = 0;                     // a tile: the one sharing its cell
    };

    void build();
    void buildChrome();
    struct FormRow;
    class ChildLayout;  // the runs of one container's children
    // `only`: these children of `parent` instead of all of them.
    void layoutChildren(int parent, QVBoxLayout* box, bool root,
                        const std::vector<const ui::ControlState*>* only = nullptr);
    // A tab's page; a long form of plain rows goes in two columns.
    void layoutTabPage(int tab, QVBoxLayout* box, int tallForm = 14);
    int formRows(int parent) const;
    QGridLayout* placeForm(std::vector<FormRow>& rows, QVBoxLayout* box);
    void fitField(QWidget* field, int chars);
    int givingWay() const;
    QGroupBox* makeGroup(const ui::ControlState& c, int parent, bool only);
    bool smallGroup(const ui::ControlState& g) const;
    bool washedTile(const ui::ControlState& c) const;
    void showTile(const ui::ControlState& c);
    int charsWidth(int chars) const;
    void wrapWideRows();
    bool isTabBar(int sheet) const;
    bool sheetGrows(int sheet) const;
    QWidget* makeField(const ui::ControlState& c);
    QWidget* makeList(const ui::ControlState& c);
    QWidget* makeSheet(const ui::ControlState& c);
    QWidget* makeOption(const ui::ControlState& c);
    QWidget* makeTile(const ui::ControlState& button, const ui::ControlState* image);
    QLabel* makeLabel(const ui::ControlState& c);
    QLabel* makeMark(const ui::ControlState& field);  // null: the field shows no mark
    void mapWidget(QWidget* w, int id);
    QMenu* makeMenu(const ui::ControlState& c);
    void watchScrollBar(QTreeWidget* t, int id);  // a list's scroll bar at its ends and its thumb
    void scrollList(int id, int rows);
    void dragThumb(int id, int moved);  // a paged list's thumb let go above (< 0) or below where it was
    void placeOverlays();

    QRect screenArea() const;
    // Where the client area may go so that the window manager's frame fits
    // too: a title bar's room above (and once more below, for the managers
    // that put the frame where the client was asked) and a border's at the sides.
    QRect clientRoom() const;
    QSize neededSize() const;
    // The width the window manager's title bar needs for the title, its icon
    // and its buttons (0 for a window without a title bar).
    int titleWidth() const;
    // Where a window of `size` goes centred over its owner (the screen when
    // it has none), kept inside the room on screen.
    QPoint centredPlace(QSize size) const;
    QWidget* nextInLayout(QWidget* w) const;
    void place();
    void growToContent();

    bool anyChildShown(int parent) const;
    void showPart(QWidget* w, bool on, bool keep);
    bool keeps(int id) const;
    void stretchPlacedRow(QGridLayout* grid, int row);
    bool keepsRoom(int id) const;
    void keepRoom();
    void toFreeEnd(QWidget* button);
    void applyControl(const ui::ControlState& c, const ui::ControlState* old);
    struct ControlUpdate;  // what applyControl shows, step by step
    void applyShadow(const ui::ControlState& c);
    void applyCommon(const ui::ControlState& c, QWidget* w);
    void applyRows(const ui::ControlState& c);
    void mouseKey(int list, int key);
    void applyHeadings(QTreeWidget* t, const ui::ControlState& c);
    void applyFocus();
    void showStatusText();
    void applyPicture(const ui::ControlState& c);
    void resync();
    void showClocks();

    int controlOf(QObject* o) const;
    void send(ui::Input in);
    void sendType(int id, const std::string& text);
    void click(int id);
    void windowClick(int key);
    // `column`: of a list's row pressed, from 1 (0: not a press on a cell).
    void choose(int id, int row, int key = 0, int column = 0);

    ui::WindowState state_;
    std::map<int, Item> items_;
    std::map<QObject*, int> ids_;
    bool applying_ = false;
    int columnsNow_ = 1;  // the columns of the page being laid out
    // Form rows with values at their field's end: a row too wide for the
    // screen goes on in a second line under its field.
    struct Wrappable {
        QVBoxLayout* lines;
        QHBoxLayout* first;
        bool tried = false;
    };
    std::vector<Wrappable> wrappable_;
    bool closingByModel_ = false;
    bool presented_ = false;
    std::uint64_t serial_ = 0;     // last input sent
    std::uint64_t committed_ = 0;  // last input sent that may start something
    std::uint64_t taken_ = 0;      // last input the model has taken
    bool refitted_ = false;        // the first fit asked the layouts anew
    bool heard_ = false;           // the model has waited for input once
    bool shrinkable_ = true;       // the fits until then may shrink the window (none takes the free height)
    bool shrink_ = false;          // rows of a window that gives their room back hid: the next fit may shrink
    ui::Rect opened_;              // the place and size the window opened with, in units
    QTimer resyncTimer_;
    QTimer movedTimer_;
    QTimer fitTimer_;
    QTimer clockTimer_;         // the strings that show the time of day, from the GUI thread
    QSize viewSize_;            // the size the view gave the window last
    std::vector<QSize> given_;  // every size the view gave it
    void giveSize(QSize size);
    bool gaveSize(QSize size) const;
    std::vector<QSize> asked_;  // sizes asked of the window system, not yet arrived
    bool userSized_ = false;    // the user resized it: the view leaves its size alone
    // Where the view last centred a window with no place of its own: until
    // the user does something in it or it is moved, the fits of its opening
    // centre it again for the size they give it.
    std::optional<QPoint> centredAt_;
    std::vector<QPointer<QWidget>> hiding_;   // hidden by the change being applied, room not kept
    std::vector<QPointer<QWidget>> showing_;  // shown by the change being applied
    std::vector<QWidget*> underButtons_;      // what ends a dialog under its buttons: hides without room
    std::map<QHBoxLayout*, int> atFreeEnd_;   // a row's buttons hidden as the window opened, at its free end
};

}  // namespace clinora::qtview
