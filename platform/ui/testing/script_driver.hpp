#pragma once
// Drives window procedures without a display. A test writes the user's
// actions as a script, runs the procedure, and then checks what the screen
// showed, the messages in order and the stored records. The driver stands in
// for the renderer, the message boxes and the user at once, while it lives.
//
//   ScriptDriver d;
//   d.type("?LOC:CLAVE", "secreta").press(key::TAB)
//    .answer(rt::BUTTON_NO).close();
//   int r = Login();
//   EXPECT_TRUE(d.ok()) << d.account();
//   EXPECT_EQ(d.messages().at(0).text, "Clave desconocida");
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/rt/message.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/keys.hpp"
#include "platform/ui/render.hpp"
#include "platform/ui/window.hpp"

namespace clinora::ui::testing {

struct ShownMessage {
    std::string title;
    std::string text;
    rt::Icon icon = rt::Icon::None;
    unsigned buttons = 0;
    unsigned defaultButton = 0;
    unsigned answer = 0;
    std::string window;  // procedure of the window on top when it was shown
};

// A view of the window a step runs against, for checks inside the script.
class Screen {
public:
    explicit Screen(const WindowState& s) : s_(s) {}
    const WindowState& state() const { return s_; }
    const ControlState& control(const std::string& name) const;  // throws when missing
    bool shown(const std::string& name) const;
    std::string value(const std::string& name) const { return control(name).value; }
    std::string focusName() const;
    std::string statusLine() const;  // the focused control's status text

private:
    const WindowState& s_;
};

class ScriptDriver : public Renderer, public rt::MessageSink, public InputSource, public Dialogs {
public:
    ScriptDriver();
    ~ScriptDriver() override;

    // Steps, consumed in order by the windows as they wait for input.
    // type: focus the control (as a click would) and replace its text.
    ScriptDriver& type(const std::string& control, const std::string& text);
    // accept: press a button, toggle a check box, take a radio; for an entry,
    // take what it shows as if the user confirmed it.
    ScriptDriver& accept(const std::string& control);
    ScriptDriver& focus(const std::string& control);
    ScriptDriver& press(int key);
    ScriptDriver& choose(const std::string& control, int row, bool doubleClick = false);
    // The same press on the row's cell of a column (from 1).
    ScriptDriver& chooseAt(const std::string& list, int row, int column, bool doubleClick = false);
    // A row clicked with a mouse key of its own (ctrl(key::MOUSE_LEFT), ...).
    ScriptDriver& chooseWith(const std::string& control, int row, int mouseKey);
    ScriptDriver& chooseTab(const std::string& tab);
    // A press of the mouse on the window's own surface, on no control: the
    // button with its modifiers (key::MOUSE_LEFT, key::MOUSE_RIGHT, ...).
    ScriptDriver& clickWindow(int mouseKey = key::MOUSE_LEFT);
    // A click on another window: the one on top loses the focus.
    ScriptDriver& clickElsewhere();
    ScriptDriver& close();
    ScriptDriver& answer(unsigned button);
    // List gestures: rows scrolled past an end (negative: past the top), a
    // heading clicked (column from 1; with its mouse key, shift(key::MOUSE_LEFT)
    // ...), a row dragged onto another list.
    ScriptDriver& scroll(const std::string& list, int rows);
    // The scroll thumb of a list read page by page dragged down (or up) and let go.
    ScriptDriver& dragThumb(const std::string& list, bool down);
    ScriptDriver& clickHeader(const std::string& list, int column, int mouseKey = 0);
    ScriptDriver& drag(const std::string& fromList, int row, const std::string& ontoList);
    // A heading dragged onto another one of the same list (columns from 1).
    ScriptDriver& dragHeading(const std::string& list, int column, int onto);
    // Answers to the standard dialogs, in the script's order: the file chosen
    // (empty: cancelled), the printer set-up confirmed or cancelled, the day
    // picked from the calendar (0: cancelled).
    ScriptDriver& answerFile(const std::string& path);
    ScriptDriver& answerPrinter(bool confirmed);
    ScriptDriver& answerDate(std::int32_t day);
    ScriptDriver& tick();  // one timer event (the window must have a timer)
    // Waits until an event posted from elsewhere has reached the window (one
    // that came earlier counts; each wait takes one).
    ScriptDriver& waitPosted(int timeoutMs = 5000);
    // Runs a check against the window on top at this point of the script.
    ScriptDriver& inspect(std::function<void(const Screen&)> check);
    // Expects the window on top to be this procedure's (a clear failure otherwise).
    ScriptDriver& expectWindow(const std::string& procedure);

    // After the run.
    bool ok() const;
    std::string account() const;  // failures first, then the trace
    std::vector<ShownMessage> messages() const;
    std::vector<std::string> windowsOpened() const;  // procedures in order
    int beeps() const;
    int busyShown() const;  // times the wait cursor came on
    bool busy() const;      // the wait cursor is on now
    // The last state the screen showed of the most recent window of a procedure.
    WindowState lastState(const std::string& procedure) const;
    std::vector<std::string> progressTexts() const;  // lines of progress windows, as shown
    std::vector<FileRequest> fileRequests() const;   // file dialogs asked for, in order
    std::vector<std::string> dateTitles() const;     // the calendars' captions, in order
    std::vector<std::string> helpPages() const;      // help pages shown, in order

    // Renderer
    void windowOpened(const WindowState& state) override;
    void windowChanged(const WindowChange& change) override;
    void windowClosed(int window) override;
    unsigned askMessage(const rt::MessageRequest& request) override;
    void beep(BeepKind kind) override;
    void busyCursor(bool on) override;
    // MessageSink
    unsigned ask(const rt::MessageRequest& request) override;
    // InputSource
    bool next(Window& w, int& waitMs) override;
    // Dialogs
    std::string chooseFile(const FileRequest& request) override;
    bool printerSetup() override;
    std::int32_t pickDate(std::int32_t start, const std::string& title) override;
    bool showHelp(const std::string& page) override;

private:
    struct Step;
    class StepRun;  // one step played on a window
    friend class StepRun;
    std::string describe(const Step& s) const;
    void fail(const std::string& what);
    void trace(const std::string& what);
    std::string topProcedure() const;
    void recordProgress(const WindowState& s);
    // The next step when it answers this dialog; null (and a failure) otherwise.
    Step* dialogStep(int kind, const std::string& shown);

    mutable std::recursive_mutex mu_;
    std::vector<std::unique_ptr<Step>> steps_;
    size_t nextStep_ = 0;
    std::vector<std::string> failures_;
    std::vector<std::string> trace_;
    int busyShown_ = 0;
    int busyDepth_ = 0;  // guards nest: the cursor goes back with the last
    std::vector<ShownMessage> messages_;
    std::vector<std::string> opened_;
    std::map<int, WindowState> live_;
    std::map<std::string, WindowState> last_;
    std::vector<int> order_;  // open windows, in order of opening
    std::vector<std::string> progress_;
    std::vector<std::string> helpPages_;
    std::map<int, int> postsTaken_;  // per window, posts that waits took
    int beeps_ = 0;
    bool aborting_ = false;
    Renderer* oldRenderer_ = nullptr;
    rt::MessageSink* oldSink_ = nullptr;
    InputSource* oldSource_ = nullptr;
    Dialogs* oldDialogs_ = nullptr;
    std::vector<FileRequest> fileRequests_;
    std::vector<std::string> dateTitles_;
};

}  // namespace clinora::ui::testing
