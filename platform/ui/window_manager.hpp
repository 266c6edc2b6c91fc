#pragma once
// The window manager every window procedure derives from. Run() is Init, the
// accept loop (Ask) and Kill; the procedure overrides the Take... operations.
// Run blocks until the window closes, so a procedure is an ordinary call and a
// window opened from another one is modal to it.
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/events.hpp"
#include "platform/ui/keys.hpp"
#include "platform/ui/window.hpp"

namespace clinora::ui {

// Where windows keep their position and size between runs (the settings
// object, under the procedure's name). Process-wide; none by default.
class PositionStore {
public:
    virtual ~PositionStore() = default;
    virtual bool load(const std::string& procedure, Rect& rect) = 0;
    virtual void save(const std::string& procedure, const Rect& rect) = 0;
};
PositionStore* setPositionStore(PositionStore* store);

// The keys most windows share (the station's calculators). What they start
// is the program's, installed once; a window takes the ones its SharedKeys
// names, from any control, before its own alert keys, started in the manner
// its SharedKeysManner says. Returns the previous.
struct SharedKeyManner {
    bool wait = true;   // the window waits until the program ends
    bool tell = false;  // no program to start, or one that does not start, is told
};
using SharedKeyStart = void (*)(int key, SharedKeyManner manner);
SharedKeyStart setSharedKeyStart(SharedKeyStart start);
SharedKeyStart sharedKeyStart();

class WindowManager {
public:
    explicit WindowManager(std::string procedure);
    virtual ~WindowManager();
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

    Window window;
    int Request = 0;  // taken from GlobalRequest by Init
    int OriginalRequest = 0;
    int Response = 0;         // set by SetResponse; RequestCancelled when closed otherwise
    int OkControl = 0;        // pressing it runs TakeCompleted
    int CancelControl = 0;    // pressing it ends with RequestCancelled
    bool HonourEnter = true;  // Enter as Tab while the switch is on
    // Enter in the field just before the default button presses it, as a click
    // would (the field accepted, the button's arrival run), rather than only
    // moving there: the sign-in, the password change.
    bool EnterPressesDefault = false;
    // Enter in the one value a window asks (an amount, a quantity), or on a
    // window of choices alone (radios and checks), takes it as its default
    // button does; off, Enter goes on to that button first.
    bool EnterTakesLoneValue = true;
    int HistoryKey = key::CTRL_QUOTE;
    // The shared keys this window takes (set before it opens); none by default.
    std::vector<int> SharedKeys;
    SharedKeyManner SharedKeysManner;
    // The theme's colour style: 1 takes colours 11 and 14, anything else 12 and 13.
    int ColorStyle = 0;

    // Init, Ask, Kill; returns the response and leaves it in GlobalResponse.
    virtual int Run();
    // Takes the request and clears both codes, then opens the window.
    virtual int Init();
    virtual int Open();
    virtual int Ask();
    // Closes the window; the manager can be run again afterwards.
    virtual int Kill();
    // Shows every use variable again.
    virtual void Reset(bool force = false);
    // Takes every control's screen text into its variable.
    virtual void Update();

    virtual int TakeEvent();
    virtual int TakeFieldEvent();
    virtual int TakeWindowEvent();
    virtual int TakeAccepted();
    virtual int TakeSelected();
    virtual int TakeNewSelection();
    virtual int TakeAlertKey();  // default: the Enter rule and the history key
    virtual int TakeRejected();
    virtual int TakeCompleted();   // default: complete check, then RequestCompleted
    virtual int TakeCloseEvent();  // Benign lets the window close
    virtual int TakeTimer();
    virtual int TakeUserEvent();  // event::User and above
    virtual void PrimeFields();   // a new record's starting values
    virtual void SetAlerts();     // default: Enter (when honoured) and the history key

    // The event being taken.
    int Event() const { return current_.event; }
    int Field() const { return current_.control; }
    int KeyCode() const { return current_.key; }
    // The column (from 1) of the list's row pressed with the mouse, 0 otherwise.
    int MouseColumn() const { return current_.column; }
    // How an accepted control is being left: +1 forwards and -1 backwards by
    // the keyboard, 0 otherwise (a click elsewhere, a button, a pass).
    int LeftBy() const { return current_.thenMove; }
    // The control a click elsewhere gives the focus to once the accepted one
    // is taken (0: none, the control is left otherwise).
    int LeftFor() const { return current_.thenFocus; }

    // Gives the focus to a control (its Selected event follows).
    void Select(int control) { window.select(control); }
    void Post(int eventCode, int control = 0) { window.post(eventCode, control); }
    void PostClose() { window.post(event::CloseWindow); }
    // Ends the window with this response.
    void SetResponse(int response);
    // Accepts every data control again in turn, as the accept button of a
    // form does; false when a handler moved the focus (the pass stopped there).
    bool AcceptAll();
    bool AcceptingAll() const { return acceptingAll_; }

    // Field history: registered controls take back their value of the last
    // record saved through this procedure on this thread.
    void RegisterHistory(int control);
    void RegisterHistory(std::initializer_list<int> controls);  // 0s left out
    void SaveHistory();
    bool RestoreHistory(int control);
    // The registered controls' values as shown now, for a record that another
    // window stores (a totals window posts the document this one shows):
    // taken before it runs, saved once it has stored.
    using HistoryValues = std::vector<std::pair<std::string, std::string>>;
    HistoryValues ShownHistory() const;
    void SaveHistory(const HistoryValues& values);

    const std::string& procedure() const { return procedure_; }
    bool closing() const { return closing_; }

    // The Enter rule on the focused control: press a button, press the
    // default button on a plain list, Shift+Enter in a text, Tab elsewhere.
    void ApplyEnterRule();

private:
    int dispatch(const PendingEvent& ev);
    std::string procedure_;
    PendingEvent current_;
    bool closing_ = false;
    bool acceptingAll_ = false;
    bool responseSet_ = false;
    std::vector<int> history_;
};

}  // namespace clinora::ui
