#pragma once
// The window model: controls with their use variables, focus, alert keys and
// the queue of what the user did. Touched only by its logic thread; the view
// reaches it through sendInput().
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/rt/decimal.hpp"
#include "platform/ui/model.hpp"
#include "platform/ui/render.hpp"

namespace clinora::ui {

// A control's use variable. display: variable to screen text; update: screen
// text to variable, false when the text does not fit the picture.
class Binding {
public:
    virtual ~Binding() = default;
    virtual std::string display(const std::string& picture) const = 0;
    virtual bool update(const std::string& text, const std::string& picture) = 0;
    // Why the last update refused its text, in the user's words ("" : no reason known).
    virtual std::string refusal() const { return {}; }
};

// Pictures turn a variable's plain text into screen text and back. The default
// is the runtime's FORMAT and DEFORMAT; a text that does not read under the
// picture, or a number too wide for it, is refused.
struct PictureCodec {
    std::function<std::string(const std::string& plain, const std::string& picture)> format;
    // nullopt when the text does not fit the picture
    std::function<std::optional<std::string>(const std::string& text, const std::string& picture)> deformat;
};
void setPictureCodec(PictureCodec codec);
const PictureCodec& pictureCodec();

// Bindings of ordinary variables. Text keeps at most `maxChars` characters
// (0: no limit); numbers read and write plain digits through the picture codec.
std::unique_ptr<Binding> bindText(std::string& var, std::size_t maxChars = 0);
std::unique_ptr<Binding> bindInt(std::int64_t& var);
std::unique_ptr<Binding> bindInt(int& var);
std::unique_ptr<Binding> bindByte(std::uint8_t& var);  // keeps the value modulo 256
std::unique_ptr<Binding> bindReal(double& var);
std::unique_ptr<Binding> bindDecimal(rt::Decimal& var);  // exact; the picture rounds
// Anything else: get and set plain text (before picture formatting).
std::unique_ptr<Binding> bindWith(std::function<std::string()> get, std::function<bool(const std::string&)> set);
// The same with a reason: set returns "" when it took the text, else why not
// (shown to the user as it stands).
std::unique_ptr<Binding> bindChecked(std::function<std::string()> get,
                                     std::function<std::string(const std::string&)> set);
// What the user is told when a text does not read under a picture: "no es una
// fecha válida (dd/mm/aaaa)", "es demasiado grande (máximo 999.99)".
std::string pictureRefusal(const std::string& text, const std::string& picture);

class Window;
struct WindowInbox;  // internal: the queue between the view and the window

// Fluent handle on one control of a window; valid while the window lives.
class ControlRef {
public:
    ControlRef(Window& w, int id) : w_(&w), id_(id) {}
    int id() const { return id_; }
    operator int() const { return id_; }
    ControlState& state() const;

    ControlRef& text(std::string t);
    ControlRef& tip(std::string t);
    ControlRef& statusText(std::string t);
    ControlRef& picture(std::string p);
    ControlRef& clock(std::string timePicture);  // strings: the time of day, kept running by the view
    ControlRef& notice();                        // strings: the last notice, kept current by the view
    ControlRef& use(std::unique_ptr<Binding> b);
    ControlRef& use(std::string& var, std::size_t maxChars = 0);
    ControlRef& use(int& var);
    ControlRef& use(std::int64_t& var);
    ControlRef& use(std::uint8_t& var);
    ControlRef& use(double& var);
    ControlRef& use(rt::Decimal& var);
    ControlRef& hidden(bool h = true);
    ControlRef& disabled(bool d = true);
    ControlRef& readOnly(bool r = true);
    ControlRef& required(bool r = true);
    ControlRef& requiredMark(bool m = true);  // the mark beside it, whatever required() says
    ControlRef& masked(bool m = true);
    ControlRef& skip(bool s = true);
    ControlRef& flat(bool f = true);  // buttons: no frame (tiles over their picture)
    ControlRef& selectWhole(bool s = true);
    ControlRef& popup(bool p = true);  // menus: shown at the pointer while visible
    ControlRef& isDefault(bool d = true);
    ControlRef& standardClose(bool s = true);
    ControlRef& cancels(bool c = true);
    ControlRef& values(std::string trueValue, std::string falseValue);  // check box
    ControlRef& value(std::string v);                                   // radio's stored value
    ControlRef& items(std::vector<std::string> texts, std::vector<std::string> stored = {});
    ControlRef& columns(std::vector<std::string> headings);
    ControlRef& range(double min, double max, double step = 1);
    ControlRef& image(std::string file);
    ControlRef& keyText(std::string k);
    ControlRef& colors(std::int32_t fontColor, std::int32_t background = NoColor);
    ControlRef& font(Font f);
    ControlRef& hint(int x, int y, int w = 0, int h = 0);
    ControlRef& alert(int key);  // the control alerts this key itself

private:
    Window* w_;
    int id_;
};

// An event waiting to be taken by the window manager.
struct PendingEvent {
    int event = 0;
    int control = 0;
    int key = 0;
    // What follows unless the handler moved the focus itself: after leaving a
    // control, the next (+1) or previous (-1) one gets the focus; after a click
    // elsewhere, `thenFocus` gets it; `thenPress` presses the control once it
    // has the focus (a click on a button).
    int thenMove = 0;
    int thenFocus = 0;
    bool thenPress = false;
    // Past the look-up buttons at a field's end (Enter, and Esc walking back).
    bool pastLookups = false;
    // A list's row pressed with the mouse: the column under it (from 1; 0
    // when the screen did not tell).
    int column = 0;
};

// Where a waiting window gets its next input from when its queue is empty:
// the test driver. Without one the window blocks until the view sends input.
class InputSource {
public:
    virtual ~InputSource() = default;
    // Called on the waiting window's thread. Put inputs into the window with
    // Window::deliver(), or return false to wait for input from elsewhere
    // (posts, other threads) for up to `waitMs` (negative: forever).
    virtual bool next(Window& w, int& waitMs) = 0;
};
InputSource* setInputSource(InputSource* source);
InputSource* inputSource();

class Window {
public:
    Window();
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    int id() const { return state_.id; }
    WindowProps& props() { return state_.props; }
    // The theme's colours for this window as it opens (platform/ui/theme.hpp).
    void takeTheme(int colourStyle);
    const WindowState& state() const { return state_; }

    // Declaring controls (before or after open). `parent` is a tab, group,
    // option, sheet, menu or toolbar; 0 the window itself.
    ControlRef add(ControlType type, std::string name, int parent = 0);
    ControlRef prompt(std::string name, std::string text, int parent = 0);
    ControlRef string(std::string name, int parent = 0);
    ControlRef entry(std::string name, std::string picture, int parent = 0);
    ControlRef text(std::string name, int parent = 0);
    ControlRef check(std::string name, std::string caption, int parent = 0);
    ControlRef option(std::string name, std::string caption, int parent = 0);
    ControlRef radio(std::string name, std::string caption, int option);
    ControlRef dropList(std::string name, int parent = 0);
    ControlRef dropCombo(std::string name, int parent = 0);
    ControlRef spin(std::string name, std::string picture, int parent = 0);
    ControlRef button(std::string name, std::string caption, int parent = 0);
    ControlRef list(std::string name, int parent = 0);
    ControlRef sheet(std::string name, int parent = 0);
    ControlRef tab(std::string name, std::string caption, int sheet);
    ControlRef group(std::string name, std::string caption, int parent = 0);
    ControlRef image(std::string name, std::string file, int parent = 0);
    ControlRef region(std::string name, int parent = 0);
    ControlRef progress(std::string name, int parent = 0);
    ControlRef menu(std::string name, std::string caption, int parent = 0);
    ControlRef menuItem(std::string name, std::string caption, int menu);
    ControlRef toolbar(std::string name);
    ControlRef toolItem(std::string name, std::string caption, int toolbar);

    // Control by name (case ignored) or 0.
    int find(const std::string& name) const;
    bool has(int id) const;
    ControlState& control(int id);
    const ControlState& control(int id) const;
    ControlRef ref(int id) { return ControlRef(*this, id); }

    // Properties the procedures set most.
    void hide(int id) { setVisible(id, false); }
    void unhide(int id) { setVisible(id, true); }
    void setVisible(int id, bool v);
    // The window's opacity in percent (100 opaque, 0 invisible), clamped;
    // the alpha is the percentage of 255 cut to a whole number (90 -> 229).
    void setTransparency(double percent);
    void enable(int id) { setEnabled(id, true); }
    void disable(int id) { setEnabled(id, false); }
    void setEnabled(int id, bool e);
    void setText(int id, std::string t);
    // The screen value; setValue marks nothing as changed by the user.
    const std::string& value(int id) const;
    void setValue(int id, std::string v);
    void setRows(int id, std::vector<std::vector<std::string>> rows);
    void setSelected(int id, int row);
    void setTouched(int id, bool t = true);  // accepted on leaving even if unchanged
    bool shown(int id) const { return state_.shown(id); }
    bool focusable(int id) const;
    // A sheet with its tabs shown holds the focus once clicked, though Tab
    // never stops on it: Tab and Shift+Tab then step through its tabs.
    bool holdsFocus(int id) const;

    // Use variables: display all (or one), update one from its screen text.
    void display();
    void display(int id);
    bool update(int id);
    // Update, and when the text is refused tell the user why; the text stays
    // on the screen for correction and the control still needs accepting.
    bool updateOrRefuse(int id);
    // Tells the user why the control's text was refused (a warning box).
    void refuse(int id);
    bool bound(int id) const;

    // Alert keys of the window; alerted keys become AlertKey events.
    void alert(int key);
    void unalert(int key);
    void unalertAll();
    bool alerted(int key) const;

    // Focus and events.
    int focus() const { return state_.focus; }
    // Gives the focus to a control and queues its Selected event (switching a
    // sheet to the control's tab). A control that cannot take the focus is left.
    bool select(int id);
    void post(int eventCode, int control = 0);
    bool hasPending() const { return !pending_.empty(); }
    // Next focusable control after (dir +1) or before (dir -1) `from`, wrapping.
    int nextFocusable(int from, int dir) const;
    // Where Enter goes on from `from` (dir +1): the next focusable control
    // past the look-up buttons at its end (the field's name or mark between
    // them); back (-1, Esc walking back): the previous one that is not a
    // look-up button. Tab and Shift+Tab still stop on those buttons.
    int nextPastLookups(int from, int dir = +1) const;
    int defaultButton() const;
    // First required control that is shown, enabled and empty (0: none).
    int incomplete() const;

    // Lifecycle: open publishes the window and puts it on top of its thread.
    void open();
    void close();
    bool isOpen() const { return open_; }
    bool modeless = false;  // progress windows: shown, not on the thread's stack

    // Called by the window manager's loop.
    // Takes the next event, waiting for input; false when the window must end now.
    bool nextEvent(PendingEvent& ev);
    // After the manager took `ev`: focus moves, display of changed variables, publication.
    void afterEvent(const PendingEvent& ev);
    void flush();  // publishes what changed to the renderer
    bool selectedDuringEvent() const { return selectedDuringEvent_; }
    void beginEvent() { selectedDuringEvent_ = false; }

    // Input from the view or the driver; from any thread.
    void deliver(Input in);

    // Raw applying of one input on the logic thread (the driver uses it too).
    void apply(const Input& in);
    // What the user's keys and mouse do, for the window manager and the driver.
    void moveFocus(int dir);    // Tab (+1) or Shift+Tab (-1) from the focus
    void stepTab(int dir);      // the sheet with the focus shows its next (+1) or previous tab
    void moveOn(int dir = +1);  // Enter's move (Esc's walking back): past the look-ups
    // Whether the user typed in a control, or chose in it (a drop list, a
    // check, an option), since the last forgetEdits(); code that sets values
    // is not the user.
    bool edited(int id) const;
    void forgetEdits();
    void press(int id);                            // a button, check, radio, menu or tool item
    void acceptControl(int id, int thenMove = 0);  // takes the screen text, queues Accepted
    // Events posted by code from elsewhere received so far.
    int postsReceived() const { return postsReceived_; }

    // The thread number that opened the window.
    int thread() const { return thread_; }

private:
    friend class ControlRef;
    struct Slot {
        std::unique_ptr<Binding> binding;
        bool changed = false;
        bool touched = false;
        bool edited = false;  // the user typed or chose in it since forgetEdits()
        std::string lastDisplayed;
        bool displayed = false;
        std::set<int> alerts;
    };
    Slot& slot(int id);
    const Slot& slot(int id) const;
    void typeInto(int id, std::string text);
    void pressKey(int key);
    void click(int id);
    void focusByUser(int id);
    void choose(int id, int row, int key, int column = 0);
    void fixSheets();
    void parseFormats();
    bool listShown(int id) const;
    void push(PendingEvent ev);
    void focusTo(int id, bool thenPress);
    bool needsAccept(int id) const;
    int tabOf(int id, int sheet) const;
    int focusBackOn(int tab) const;
    bool enabledWithParents(int id) const;
    int postsReceived_ = 0;

    WindowState state_;
    std::vector<Slot> slots_;
    std::set<int> alerts_;
    std::vector<PendingEvent> pending_;          // front is next
    std::vector<std::pair<int, int>> tabFocus_;  // tab -> the control that had the focus when it was left
    WindowState published_;
    bool everPublished_ = false;
    bool open_ = false;
    bool selectedDuringEvent_ = false;
    bool aborted_ = false;
    int thread_ = 0;
    long long lastTimerMs_ = 0;
    std::uint64_t taken_ = 0;  // last numbered input applied
    std::uint64_t told_ = 0;   // last one told to the renderer
    bool toldOnce_ = false;

    std::shared_ptr<WindowInbox> inbox_;
};

}  // namespace clinora::ui
