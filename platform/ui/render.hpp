#pragma once
// The line between the window model and whatever shows it. The model runs on
// the procedure's logic thread and calls the renderer there; the renderer
// copies what it needs and draws on its own (GUI) thread. What the user does
// comes back as Input through sendInput(), from any thread.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/rt/message.hpp"
#include "platform/ui/model.hpp"

namespace clinora::ui {

// Changes since the last publication of one window.
struct WindowChange {
    int window = 0;
    WindowProps props;  // always the current ones
    bool propsChanged = false;
    std::vector<ControlState> controls;  // controls whose state differs
    int focus = 0;
    bool focusChanged = false;
};

enum class BeepKind { Default, Ok, Exclamation, Hand, Question, Asterisk };

class Renderer {
public:
    virtual ~Renderer() = default;
    // All called on the window's logic thread; windows of several logic
    // threads (the frame, reports) may call at the same time.
    virtual void windowOpened(const WindowState& state) = 0;
    virtual void windowChanged(const WindowChange& change) = 0;
    virtual void windowClosed(int window) = 0;
    // A modal box; blocks the logic thread until answered, returns the button.
    virtual unsigned askMessage(const rt::MessageRequest& request) = 0;
    virtual void beep(BeepKind kind) = 0;
    virtual void busyCursor(bool on) = 0;
    // The window has taken every input numbered up to `serial` and waits for
    // the next one. Called once after it opens and again after each numbered
    // input; a view holds what the user types while its window is busy (or
    // while a window opened from it is on its way) and lets it go from here.
    virtual void windowWaiting(int window, std::uint64_t serial) { (void)window, (void)serial; }
};

// What the user did, told to the model. The model decides what follows
// (acceptance, focus moves, events), so a view only reports.
struct Input {
    enum class Kind {
        Type,         // control's screen text becomes `text` (no event yet)
        Key,          // key `key` pressed where the model has the focus
        Click,        // mouse press on a button, check, radio, tab, menu or tool item, region
        WindowClick,  // mouse press on the window's own surface, on no control: `key` (button and modifiers)
        Focus,        // the user put the focus on `control`
        Choose,       // row `row` (from 1) of a list, drop list or combo; key MOUSE_LEFT2 for a double click
        Close,        // the window's close box
        Moved,        // the window's position and size are now `rect`
        Scroll,       // list `control` scrolled `row` rows past its end (negative: past its top)
        Thumb,        // the scroll thumb of list `control` dragged and let go: `row` < 0 above where it was, > 0 below
        HeaderClick,  // heading `row` (column from 1) of list `control` clicked
        Drop,         // row `row` of list `source` dropped on list `control`
        MoveColumn,   // heading `row` of list `control` dragged onto heading `column`
        Post,         // an event from code or another thread: `event`, `control`
        Deactivated,  // another window took the activation (a click on it)
        Abort,        // the window ends at once (test driver only)
    };
    Kind kind = Kind::Key;
    int control = 0;
    std::string text;
    int key = 0;
    int row = 0;
    int event = 0;
    int source = 0;  // Drop: the list the row was dragged from
    int column = 0;  // MoveColumn: the heading it was dropped on; Choose: the column pressed (from 1, 0 unknown)
    Rect rect;
    // The view's number for this input (0: none), told back by windowWaiting.
    std::uint64_t serial = 0;
    // Texts typed into controls that the view has not reported yet; applied
    // before the input itself.
    std::vector<std::pair<int, std::string>> edits;
};

// Thread-safe. False when the window is gone.
bool sendInput(int window, Input input);

// Process-wide; returns the renderer that was in place.
Renderer* setRenderer(Renderer* renderer);
Renderer* renderer();

// A message sink that shows boxes through the current renderer, after the
// calling thread's windows have published their state. A program installs it
// with rt::setMessageSink(rendererMessageSink()). Boxes without an icon take
// the icon of their title.
rt::MessageSink* rendererMessageSink();

// The view events that are not windows.
void beep(BeepKind kind = BeepKind::Default);
void setBusy(bool on);
// The wait cursor while it lives: work that makes the user wait shows it.
class BusyWhile {
public:
    BusyWhile() { setBusy(true); }
    ~BusyWhile() { setBusy(false); }
    BusyWhile(const BusyWhile&) = delete;
    BusyWhile& operator=(const BusyWhile&) = delete;
};

}  // namespace clinora::ui
