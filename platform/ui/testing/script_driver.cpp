/*
 * Plays a list of steps against running windows and records what they show, standing in for the
 * renderer, the message sink, the input source and the dialogs at once. The step methods only
 * append to steps_; a step is played when a window asks next() for input, or when a message box or
 * dialog asks ask() or dialogStep() for its answer. All of them advance the same nextStep_, so
 * steps are used strictly in script order. The renderer calls keep a copy of each open window,
 * which the checks and the results read. The first failure sets aborting_, after which windows
 * receive Abort and boxes get their default answer. The shared state is guarded by mu_, a
 * recursive mutex, because these methods call one another while holding it.
 */
#include "platform/ui/testing/script_driver.hpp"

#include <algorithm>
#include <chrono>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "platform/ui/detail.hpp"
#include "platform/ui/events.hpp"
#include "platform/ui/keys.hpp"
#include "platform/ui/message.hpp"

namespace clinora::ui::testing {
namespace {

std::string buttonName(unsigned b) {
    switch (b) {
    case rt::BUTTON_OK: return "OK";
    case rt::BUTTON_YES: return "Yes";
    case rt::BUTTON_NO: return "No";
    case rt::BUTTON_ABORT: return "Abort";
    case rt::BUTTON_RETRY: return "Retry";
    case rt::BUTTON_IGNORE: return "Ignore";
    case rt::BUTTON_CANCEL: return "Cancel";
    case rt::BUTTON_HELP: return "Help";
    default: return "button " + std::to_string(b);
    }
}

using detail::nowMs;

}  // namespace

// ------------------------------------------------------------------ screen

const ControlState& Screen::control(const std::string& name) const {
    // Throws instead of giving null, so a misspelled name inside an inspect() check is recorded as
    // a failure of that step.
    const ControlState* c = s_.control(name);
    if (!c) throw std::out_of_range("window " + s_.props.procedure + " has no control " + name);
    return *c;
}

// Goes through control(), so an unknown name throws and is not mistaken for a hidden control.
bool Screen::shown(const std::string& name) const { return s_.shown(control(name).id); }

std::string Screen::focusName() const {
    const ControlState* c = s_.control(s_.focus);
    return c ? c->name : std::string();
}

std::string Screen::statusLine() const {
    const ControlState* c = s_.control(s_.focus);
    return c ? c->statusText : std::string();
}

// ------------------------------------------------------------------- steps

struct ScriptDriver::Step {
    // Answer, File, Printer and Date are used up by ask() and dialogStep(); the other kinds are
    // played by StepRun on the window that waits for input.
    enum class Kind {
        Type,
        Accept,
        Focus,
        Press,
        Choose,
        ChooseTab,
        WindowClick,
        ClickElsewhere,
        Close,
        Answer,
        Tick,
        WaitPosted,
        Inspect,
        Expect,
        Scroll,
        Thumb,
        Header,
        Drag,
        MoveHeading,
        File,
        Printer,
        Date
    };
    Kind kind;
    std::string control;
    std::string text;
    std::string onto;  // drag: the list dropped on
    // Besides a key code this carries the heading dropped on in a MoveHeading step.
    int key = 0;
    // Its meaning depends on the kind: a row for Choose and Drag, a number of rows for Scroll, 1
    // or -1 for Thumb, a column for Header and MoveHeading, a day for Date.
    int row = 0;
    int column = 0;  // choose: the column pressed (0: not told)
    bool twice = false;
    // A button for Answer; for Printer 1 confirms and 0 cancels.
    unsigned button = 0;
    int timeoutMs = 0;
    std::function<void(const Screen&)> check;
    // progress of a step that takes more than one input
    bool focusing = false;
    // Zero until the wait is first tried; the time runs from then and not from when the script was
    // written.
    long long deadline = 0;
};

// Keeps whatever was installed before, so a driver can be created inside the life of another one.
ScriptDriver::ScriptDriver() {
    oldRenderer_ = setRenderer(this);
    oldSink_ = rt::setMessageSink(this);
    oldSource_ = setInputSource(this);
    oldDialogs_ = setDialogs(this);
}

// Gives the earlier objects back in reverse order. Nested drivers must end in reverse order of
// creation too, or an ended driver would be installed again.
ScriptDriver::~ScriptDriver() {
    setDialogs(oldDialogs_);
    setInputSource(oldSource_);
    rt::setMessageSink(oldSink_);
    setRenderer(oldRenderer_);
}

namespace {
// The step type is deduced, so this free function need not name the nested type. Steps are held by
// pointer, so adding one, even from an inspect() check, does not move the step being played.
template <class S>
ScriptDriver& addStep(ScriptDriver& d, std::vector<std::unique_ptr<S>>& steps, std::recursive_mutex& mu,
                      std::unique_ptr<S> s) {
    std::lock_guard lock(mu);
    steps.push_back(std::move(s));
    return d;
}
}  // namespace

// The assignments arrive as one comma expression. A kind with nothing to set passes (void)0 to
// fill that statement.
#define CLINORA_STEP(KIND, ...)        \
    auto s = std::make_unique<Step>(); \
    s->kind = Step::Kind::KIND;        \
    __VA_ARGS__;                       \
    return addStep(*this, steps_, mu_, std::move(s))

ScriptDriver& ScriptDriver::type(const std::string& c, const std::string& t) {
    CLINORA_STEP(Type, s->control = c, s->text = t);
}
ScriptDriver& ScriptDriver::accept(const std::string& c) { CLINORA_STEP(Accept, s->control = c); }
ScriptDriver& ScriptDriver::focus(const std::string& c) { CLINORA_STEP(Focus, s->control = c); }
ScriptDriver& ScriptDriver::press(int k) { CLINORA_STEP(Press, s->key = k); }
ScriptDriver& ScriptDriver::choose(const std::string& c, int row, bool dbl) {
    CLINORA_STEP(Choose, s->control = c, s->row = row, s->twice = dbl);
}
ScriptDriver& ScriptDriver::chooseAt(const std::string& c, int row, int column, bool dbl) {
    CLINORA_STEP(Choose, s->control = c, s->row = row, s->column = column, s->twice = dbl);
}
ScriptDriver& ScriptDriver::chooseWith(const std::string& c, int row, int mouseKey) {
    CLINORA_STEP(Choose, s->control = c, s->row = row, s->key = mouseKey);
}
ScriptDriver& ScriptDriver::chooseTab(const std::string& t) { CLINORA_STEP(ChooseTab, s->control = t); }
ScriptDriver& ScriptDriver::clickWindow(int k) { CLINORA_STEP(WindowClick, s->key = k); }
ScriptDriver& ScriptDriver::clickElsewhere() { CLINORA_STEP(ClickElsewhere, (void)0); }
ScriptDriver& ScriptDriver::close() { CLINORA_STEP(Close, (void)0); }
ScriptDriver& ScriptDriver::answer(unsigned b) { CLINORA_STEP(Answer, s->button = b); }
ScriptDriver& ScriptDriver::scroll(const std::string& c, int rows) {
    CLINORA_STEP(Scroll, s->control = c, s->row = rows);
}
ScriptDriver& ScriptDriver::dragThumb(const std::string& c, bool down) {
    CLINORA_STEP(Thumb, s->control = c, s->row = down ? 1 : -1);
}
ScriptDriver& ScriptDriver::clickHeader(const std::string& c, int col, int mouseKey) {
    CLINORA_STEP(Header, s->control = c, s->row = col, s->key = mouseKey);
}
ScriptDriver& ScriptDriver::drag(const std::string& from, int row, const std::string& onto) {
    CLINORA_STEP(Drag, s->control = from, s->row = row, s->onto = onto);
}
ScriptDriver& ScriptDriver::dragHeading(const std::string& list, int column, int onto) {
    CLINORA_STEP(MoveHeading, s->control = list, s->row = column, s->key = onto);
}
ScriptDriver& ScriptDriver::answerFile(const std::string& path) { CLINORA_STEP(File, s->text = path); }
ScriptDriver& ScriptDriver::answerPrinter(bool ok) { CLINORA_STEP(Printer, s->button = ok ? 1 : 0); }
ScriptDriver& ScriptDriver::answerDate(std::int32_t day) { CLINORA_STEP(Date, s->row = day); }
ScriptDriver& ScriptDriver::tick() { CLINORA_STEP(Tick, (void)0); }
ScriptDriver& ScriptDriver::waitPosted(int ms) { CLINORA_STEP(WaitPosted, s->timeoutMs = ms); }
ScriptDriver& ScriptDriver::inspect(std::function<void(const Screen&)> f) {
    CLINORA_STEP(Inspect, s->check = std::move(f));
}
ScriptDriver& ScriptDriver::expectWindow(const std::string& p) { CLINORA_STEP(Expect, s->text = p); }

#undef CLINORA_STEP

// The wording serves the trace, the failure texts and the list of steps left over. Optional parts
// appear only when set: row 2 with a double click reads "choose row 2 of ?List (double click)".
std::string ScriptDriver::describe(const Step& s) const {
    std::ostringstream o;
    switch (s.kind) {
    case Step::Kind::Type: o << "type " << s.control << " \"" << s.text << "\""; break;
    case Step::Kind::Accept: o << "accept " << s.control; break;
    case Step::Kind::Focus: o << "focus " << s.control; break;
    case Step::Kind::Press: o << "press " << keyName(s.key); break;
    case Step::Kind::Choose:
        o << "choose row " << s.row << " of " << s.control << (s.twice ? " (double click)" : "");
        if (s.column) o << " in column " << s.column;
        if (s.key) o << " with " << keyName(s.key);
        break;
    case Step::Kind::ChooseTab: o << "choose tab " << s.control; break;
    case Step::Kind::WindowClick: o << "click the window with " << keyName(s.key); break;
    case Step::Kind::ClickElsewhere: o << "click another window"; break;
    case Step::Kind::Close: o << "close the window"; break;
    case Step::Kind::Answer: o << "answer " << buttonName(s.button); break;
    case Step::Kind::Tick: o << "timer tick"; break;
    case Step::Kind::WaitPosted: o << "wait for a posted event"; break;
    case Step::Kind::Inspect: o << "check the screen"; break;
    case Step::Kind::Expect: o << "expect window " << s.text; break;
    case Step::Kind::Scroll: o << "scroll " << s.control << " by " << s.row << " rows"; break;
    case Step::Kind::Thumb: o << "drag the thumb of " << s.control << (s.row > 0 ? " down" : " up"); break;
    case Step::Kind::Header: o << "click heading " << s.row << " of " << s.control; break;
    case Step::Kind::Drag: o << "drag row " << s.row << " of " << s.control << " onto " << s.onto; break;
    case Step::Kind::MoveHeading: o << "drag heading " << s.row << " of " << s.control << " onto " << s.key; break;
    case Step::Kind::File: o << "choose file \"" << s.text << "\""; break;
    case Step::Kind::Printer: o << (s.button ? "confirm" : "cancel") << " the printer set-up"; break;
    case Step::Kind::Date: o << "pick day " << s.row; break;
    }
    return o.str();
}

void ScriptDriver::trace(const std::string& what) {
    std::lock_guard lock(mu_);
    trace_.push_back(what);
}

void ScriptDriver::fail(const std::string& what) {
    std::lock_guard lock(mu_);
    failures_.push_back(what);
    trace_.push_back("FAILED: " + what);
    // Nothing below resets this, so one failure ends the play and later steps stay unconsumed.
    aborting_ = true;
}

std::string ScriptDriver::topProcedure() const {
    std::lock_guard lock(mu_);
    // order_ holds the open windows in opening order, so its last entry is the one on top; the
    // name is empty when none is open.
    if (order_.empty()) return {};
    auto it = live_.find(order_.back());
    return it == live_.end() ? std::string() : it->second.props.procedure;
}

// ------------------------------------------------------------ input source

// One step played on the window waiting for input. play() gives true when it
// sent an input, false when the window is to wait (waitMs set), and nullopt
// when the step ended without input (done, or failed) and the next one follows.
class ScriptDriver::StepRun {
public:
    // The label is built now, while nextStep_ still points at this step, because done() moves it
    // on and inspect() may still report a failure afterwards. Index 0 reads as "step 1".
    StepRun(ScriptDriver& d, Window& w, Step& s, const std::string& proc, int& waitMs)
        : d_(d),
          w_(w),
          s_(s),
          proc_(proc),
          waitMs_(waitMs),
          st_(w.state()),
          label_("step " + std::to_string(d.nextStep_ + 1) + " (" + d.describe(s) + ")") {}

    std::optional<bool> play() {
        using K = Step::Kind;
        switch (s_.kind) {
        // These kinds are taken when a box or dialog appears. Meeting one here means the window
        // went back to waiting without showing it.
        case K::Answer:
        case K::File:
        case K::Printer:
        case K::Date:
            return fail("window " + proc_ + " waits for input, but the script expects a " +
                        (s_.kind == K::Answer ? "message box" : "dialog") + " at " + label_);
        case K::Scroll:
        case K::Thumb:
        case K::Header: return list();
        case K::Drag: return drag();
        case K::MoveHeading: return moveHeading();
        case K::Inspect: return inspect();
        case K::Expect:
            // Compares only the window asking for input at this moment; it does not wait for
            // another one to open.
            if (proc_ != s_.text) return fail(label_ + ": the window on top is " + proc_);
            done();
            return std::nullopt;
        case K::Type: return type();
        case K::Accept: return accept();
        case K::Focus: {
            const int id = target(true);
            if (!id) return std::nullopt;
            // The step counts as done once the input is applied, even if the window then moves the
            // focus elsewhere; a later check has to confirm where it ended.
            return send(Input::Kind::Focus, id);
        }
        case K::Press: return send(Input::Kind::Key, 0, s_.key);
        case K::Choose: return choose();
        case K::ChooseTab: {
            const int id = target(false);
            if (!id) return std::nullopt;
            if (w_.control(id).type != ControlType::Tab) return fail(label_ + ": " + s_.control + " is not a tab");
            return send(Input::Kind::Click, id);
        }
        case K::WindowClick: return send(Input::Kind::WindowClick, 0, s_.key);
        case K::ClickElsewhere: return send(Input::Kind::Deactivated, 0);
        case K::Close: return send(Input::Kind::Close, 0);
        case K::Tick:
            // A tick on a window without a timer would be an event its user could never cause, so
            // the script fails instead.
            if (w_.props().timer <= 0) return fail(label_ + ": window " + proc_ + " has no timer");
            w_.post(event::Timer);
            done();
            return true;
        case K::WaitPosted: return waitPosted();
        }
        return std::nullopt;
    }

private:
    std::optional<bool> fail(const std::string& what) {
        d_.fail(what);
        // With no value, next() goes round its loop, sees aborting_ and sends Abort to the window.
        return std::nullopt;
    }
    void done() {
        d_.trace(label_ + " in " + proc_);
        ++d_.nextStep_;
    }
    // The step's control when it is there, shown, enabled (and focusable when asked); 0 after a failure.
    int target(bool needFocus) {
        // Checks run from missing to hidden, disabled and not focusable, so the report names the
        // first obstacle a user would meet. Control ids start at 1, which leaves 0 free to mean
        // failure.
        const int id = w_.find(s_.control);
        if (!id) {
            fail(label_ + ": window " + proc_ + " has no control " + s_.control);
            return 0;
        }
        const ControlState& c = w_.control(id);
        if (!st_.shown(id)) {
            fail(label_ + ": " + s_.control + " is hidden in window " + proc_);
            return 0;
        }
        if (!c.enabled) {
            fail(label_ + ": " + s_.control + " is disabled in window " + proc_);
            return 0;
        }
        if (needFocus && !w_.holdsFocus(id)) {
            fail(label_ + ": " + s_.control + " (" + controlTypeName(c.type) + ") cannot take the focus in window " +
                 proc_);
            return 0;
        }
        return id;
    }
    // Puts the focus on a control first, as a click would; true when it is there.
    bool focused(int id) {
        // Takes two passes. The first sends the focus and gives false, and the caller returns
        // without done(), so the same step is played again when the window next waits. By then the
        // focus is either there, and the step goes on, or elsewhere.
        if (w_.focus() == id) return true;
        // The flag lives in the step because a new StepRun is made for each attempt. Without it, a
        // window that keeps sending the focus back would be asked again without end.
        if (s_.focusing) {
            const ControlState* f = st_.control(w_.focus());
            fail(label_ + ": the focus went to " + (f ? f->name : std::string("nothing")) + " when " + s_.control +
                 " was clicked");
            return false;
        }
        s_.focusing = true;
        Input in;
        in.kind = Input::Kind::Focus;
        in.control = id;
        w_.apply(in);
        return false;
    }
    // One input as the user gives it, then the step is done.
    bool send(Input::Kind kind, int control, int k = 0, int row = 0, int column = 0) {
        Input in;
        in.kind = kind;
        in.control = control;
        in.key = k;
        in.row = row;
        in.column = column;
        // Copied for every kind; it is empty unless the step set a text.
        in.text = s_.text;
        w_.apply(in);
        done();
        return true;
    }
    std::optional<bool> list() {
        const int id = target(false);
        if (!id) return std::nullopt;
        if (w_.control(id).type != ControlType::List) return fail(label_ + ": " + s_.control + " is not a list");
        if (s_.kind == Step::Kind::Scroll) return send(Input::Kind::Scroll, id, 0, s_.row);
        if (s_.kind == Step::Kind::Thumb) {
            // Only a list with a paged thumb acts on this input, so other lists are refused here
            // with a clear message.
            if (!w_.control(id).pagedThumb)
                return fail(label_ + ": the thumb of " + s_.control + " only moves through the rows shown");
            return send(Input::Kind::Thumb, id, 0, s_.row);
        }
        return send(Input::Kind::HeaderClick, id, s_.key, s_.row);
    }
    std::optional<bool> drag() {
        const int from = target(false);
        if (!from) return std::nullopt;
        const int onto = w_.find(s_.onto);
        const ControlState& src = w_.control(from);
        // The test for a missing target stands before its type is read, so an id of 0 is never
        // looked up.
        if (src.type != ControlType::List || !onto || w_.control(onto).type != ControlType::List || !st_.shown(onto))
            return fail(label_ + ": needs two shown lists in window " + proc_);
        // Rows count from 1: with three rows, 1 to 3 pass and 0 or 4 fail.
        if (s_.row < 1 || s_.row > int(src.rows.size()))
            return fail(label_ + ": " + s_.control + " has " + std::to_string(src.rows.size()) + " rows");
        Input in;
        in.kind = Input::Kind::Drop;
        in.control = onto;
        in.source = from;
        in.row = s_.row;
        w_.apply(in);
        done();
        return true;
    }
    std::optional<bool> moveHeading() {
        const int id = target(false);
        if (!id) return std::nullopt;
        const ControlState& c = w_.control(id);
        if (c.type != ControlType::List) return fail(label_ + ": " + s_.control + " is not a list");
        if (!c.movableColumns) return fail(label_ + ": the headings of " + s_.control + " do not move");
        Input in;
        in.kind = Input::Kind::MoveColumn;
        in.control = id;
        // For this input row carries the heading being moved and column the one it is dropped on.
        in.row = s_.row;
        in.column = s_.key;
        w_.apply(in);
        done();
        return true;
    }
    std::optional<bool> inspect() {
        // Brings the driver's copy of the window up to date, since the check below reads that
        // copy.
        w_.display();
        w_.flush();
        // The step is counted before its check runs, so a failing check is reported as a failure
        // and not also listed as a step left over.
        done();
        try {
            // The check sees what the renderer was told, which is what a user would see; the
            // window's own state serves only when no copy exists.
            s_.check(Screen(d_.live_.count(w_.id()) ? d_.live_[w_.id()] : w_.state()));
        } catch (const std::exception& e) {
            d_.fail(label_ + ": " + e.what());
        }
        return std::nullopt;
    }
    std::optional<bool> type() {
        const int id = target(true);
        if (!id) return std::nullopt;
        if (!takesTyping(w_.control(id).type) || w_.control(id).readOnly)
            return fail(label_ + ": " + s_.control + " does not take typing");
        // True although the step is not finished: either the focus input was sent or a failure was
        // recorded, and both are dealt with the next time the window asks.
        if (!focused(id)) return true;
        return send(Input::Kind::Type, id);
    }
    std::optional<bool> accept() {
        const int id = target(false);
        if (!id) return std::nullopt;
        const ControlType t = w_.control(id).type;
        // Buttons, check boxes and the like are accepted by a click. Typed fields and lists need
        // the focus first and are then accepted directly, so no text or row is changed.
        if (!takesTyping(t) && t != ControlType::DropList && t != ControlType::List)
            return send(Input::Kind::Click, id);
        if (!w_.focusable(id)) return fail(label_ + ": " + s_.control + " cannot take the focus");
        if (!focused(id)) return true;
        w_.acceptControl(id);
        done();
        return true;
    }
    std::optional<bool> choose() {
        const int id = target(false);
        if (!id) return std::nullopt;
        const ControlState& c = w_.control(id);
        // Lists keep their lines in rows, other controls in items; the step's row is checked
        // against whichever applies.
        const int rows = c.type == ControlType::List ? int(c.rows.size()) : int(c.items.size());
        if (s_.row < 1 || s_.row > rows)
            return fail(label_ + ": " + s_.control + " has " + std::to_string(rows) + " rows");
        // A key given by chooseWith() wins, then the double click, then the plain left click.
        const int k = s_.key ? s_.key : s_.twice ? key::MOUSE_LEFT2 : key::MOUSE_LEFT;
        return send(Input::Kind::Choose, id, k, s_.row, s_.column);
    }
    std::optional<bool> waitPosted() {
        // Each wait takes one post; one that came before the wait began counts.
        if (w_.postsReceived() > d_.postsTaken_[w_.id()]) {
            // Counted per window. With two posts received, the first wait sees 2 > 0, the second 2
            // > 1, and a third finds 2 > 2 false and has to wait.
            ++d_.postsTaken_[w_.id()];
            done();
            return std::nullopt;
        }
        // Set once, so repeated calls do not stretch the limit. A 500 ms wait begun at 1000 ends
        // at 1500, and a call at 1200 asks for the remaining 300.
        if (s_.deadline == 0) s_.deadline = nowMs() + s_.timeoutMs;
        if (nowMs() >= s_.deadline)
            return fail(label_ + ": nothing was posted to window " + proc_ + " within " + std::to_string(s_.timeoutMs) +
                        " ms");
        waitMs_ = int(s_.deadline - nowMs());
        // The step is not marked done, so the same wait is tried again on the next call.
        return false;
    }

    ScriptDriver& d_;
    Window& w_;
    Step& s_;
    const std::string& proc_;
    int& waitMs_;
    const WindowState& st_;
    const std::string label_;
};

bool ScriptDriver::next(Window& w, int& waitMs) {
    // Held while the step is played; renderer calls made on this thread meanwhile can lock it
    // again because it is recursive.
    std::lock_guard lock(mu_);
    const std::string proc = w.props().procedure;
    // Steps that send nothing, such as inspect and expect, are played one after another here until
    // one sends input, asks to wait or fails.
    for (;;) {
        // Every window that asks while the script is aborting gets this input, so windows nested
        // under the top one are told to end as well.
        if (aborting_) {
            Input in;
            in.kind = Input::Kind::Abort;
            w.apply(in);
            return true;
        }
        if (nextStep_ >= steps_.size()) {
            fail("window " + proc + " waits for input after the last step of the script");
            // fail() has set aborting_, so the next turn sends Abort.
            continue;
        }
        if (const std::optional<bool> r = StepRun(*this, w, *steps_[nextStep_], proc, waitMs).play()) return *r;
    }
}

// ---------------------------------------------------------- message boxes

unsigned ScriptDriver::ask(const rt::MessageRequest& request) {
    detail::flushThreadWindows();
    std::lock_guard lock(mu_);
    ShownMessage m;
    m.title = request.title;
    m.text = request.text;
    // Fills in what the request leaves out, so that tests see the box as shown: the icon follows
    // from the title, no buttons means OK, and no default means the first button.
    m.icon = request.icon == rt::Icon::None ? iconForTitle(request.title) : request.icon;
    m.buttons = request.buttons ? request.buttons : rt::BUTTON_OK;
    m.defaultButton = request.defaultButton ? request.defaultButton : rt::firstButton(m.buttons);
    m.window = topProcedure();
    const std::string shown = "message [" + m.title + "] \"" + m.text + "\"";
    // Stands whenever the script gives no valid answer, so the caller still gets a button and can
    // run on to where next() aborts it.
    m.answer = m.defaultButton;
    if (!aborting_) {
        if (nextStep_ >= steps_.size()) {
            fail("unexpected " + shown + " after the last step of the script");
        } else if (steps_[nextStep_]->kind != Step::Kind::Answer) {
            fail("unexpected " + shown + " while the next step was step " + std::to_string(nextStep_ + 1) + " (" +
                 describe(*steps_[nextStep_]) + ")");
        } else {
            const unsigned b = steps_[nextStep_]->button;
            // The buttons are bits of one mask: answering OK to a box with only Yes and No leaves
            // no common bit and fails.
            if (!(m.buttons & b)) {
                fail("step " + std::to_string(nextStep_ + 1) + " answers " + buttonName(b) + " to " + shown +
                     ", which has no such button");
            } else {
                m.answer = b;
                ++nextStep_;
                // nextStep_ has already moved on, so it is now this step's number counted from 1,
                // and its index is one less. After taking index 4 it is 5, traced as "step 5".
                trace("step " + std::to_string(nextStep_) + " (" + describe(*steps_[nextStep_ - 1]) + ")");
            }
        }
    }
    // Recorded after failures too, so the account shows the unexpected box together with the
    // answer it was given.
    trace(shown + " -> " + buttonName(m.answer));
    messages_.push_back(m);
    return m.answer;
}

unsigned ScriptDriver::askMessage(const rt::MessageRequest& request) { return ask(request); }

// ---------------------------------------------------------------- dialogs

ScriptDriver::Step* ScriptDriver::dialogStep(int kind, const std::string& shown) {
    // The kind comes as an int because the class declaration only knows Step by name and cannot
    // name the enum inside it.
    std::lock_guard lock(mu_);
    // Gives null without another failure, so the report is not filled with the consequences of the
    // first one.
    if (aborting_) return nullptr;
    if (nextStep_ >= steps_.size()) {
        fail("unexpected " + shown + " after the last step of the script");
        return nullptr;
    }
    Step& s = *steps_[nextStep_];
    if (int(s.kind) != kind) {
        fail("unexpected " + shown + " while the next step was step " + std::to_string(nextStep_ + 1) + " (" +
             describe(s) + ")");
        return nullptr;
    }
    ++nextStep_;
    trace("step " + std::to_string(nextStep_) + " (" + describe(s) + ") answers the " + shown);
    // Still valid after the lock is released, since the step is owned by pointer and is not
    // removed when used. Callers turn a null into the answer of a cancelled dialog.
    return &s;
}

std::string ScriptDriver::chooseFile(const FileRequest& request) {
    std::lock_guard lock(mu_);
    // Stored before the step is matched, so a dialog the script did not expect can still be
    // examined.
    fileRequests_.push_back(request);
    Step* s = dialogStep(int(Step::Kind::File), "file dialog \"" + request.title + "\"");
    return s ? s->text : std::string();
}

bool ScriptDriver::printerSetup() {
    Step* s = dialogStep(int(Step::Kind::Printer), "printer set-up");
    return s && s->button;
}

std::int32_t ScriptDriver::pickDate(std::int32_t start, const std::string& title) {
    {
        std::lock_guard lock(mu_);
        dateTitles_.push_back(title);
    }
    Step* s = dialogStep(int(Step::Kind::Date), "calendar \"" + title + "\" from day " + std::to_string(start));
    // Day 0 stands for no date picked.
    return s ? s->row : 0;
}

std::vector<FileRequest> ScriptDriver::fileRequests() const {
    std::lock_guard lock(mu_);
    // Returns a copy made under the lock, as the other result methods do, so the caller holds
    // nothing that later calls change.
    return fileRequests_;
}

std::vector<std::string> ScriptDriver::dateTitles() const {
    std::lock_guard lock(mu_);
    return dateTitles_;
}

bool ScriptDriver::showHelp(const std::string& page) {
    // Help uses up no step: it is recorded and reported as shown, and the script goes on.
    std::lock_guard lock(mu_);
    helpPages_.push_back(page);
    trace("help page " + page);
    return true;
}

std::vector<std::string> ScriptDriver::helpPages() const {
    std::lock_guard lock(mu_);
    return helpPages_;
}

// ---------------------------------------------------------------- renderer

void ScriptDriver::recordProgress(const WindowState& s) {
    // Callers hold mu_. The texts of a progress window are joined into one entry, so "Copying" and
    // "3 of 10" become "Copying|3 of 10".
    if (s.props.kind != WindowKind::Progress) return;
    std::string lines;
    for (const auto& c : s.controls) {
        if (c.type != ControlType::String) continue;
        if (!lines.empty()) lines += "|";
        lines += c.value;
    }
    // Only an immediate repeat is dropped: A, A, B, A is kept as A, B, A.
    if (progress_.empty() || progress_.back() != lines) progress_.push_back(lines);
}

void ScriptDriver::windowOpened(const WindowState& state) {
    std::lock_guard lock(mu_);
    live_[state.id] = state;
    order_.push_back(state.id);
    opened_.push_back(state.props.procedure);
    trace_.push_back("open " + state.props.procedure);
    recordProgress(state);
}

void ScriptDriver::windowChanged(const WindowChange& change) {
    std::lock_guard lock(mu_);
    auto it = live_.find(change.window);
    // A change for a window not open here, or already closed, is ignored.
    if (it == live_.end()) return;
    WindowState& s = it->second;
    s.props = change.props;
    s.focus = change.focus;
    for (const auto& c : change.controls) {
        // Control ids are positions counted from 1, so id 3 replaces controls[2]. With five
        // controls, id 6 is appended, which keeps positions right only if new controls arrive in
        // id order. Controls not in the change keep their last copy.
        if (c.id >= 1 && c.id <= int(s.controls.size()))
            s.controls[c.id - 1] = c;
        else
            s.controls.push_back(c);
    }
    recordProgress(s);
}

void ScriptDriver::windowClosed(int window) {
    std::lock_guard lock(mu_);
    auto it = live_.find(window);
    if (it == live_.end()) return;
    trace_.push_back("close " + it->second.props.procedure);
    // Must come before the erase, which ends the iterator. Kept by procedure name, so closing a
    // second window of the same name replaces the first one's state.
    last_[it->second.props.procedure] = it->second;
    live_.erase(it);
    // Removes the id wherever it stands, so a window under the top one may close first.
    std::erase(order_, window);
}

void ScriptDriver::beep(BeepKind) {
    std::lock_guard lock(mu_);
    ++beeps_;
    trace_.push_back("beep");
}

void ScriptDriver::busyCursor(bool on) {
    trace(on ? "busy cursor on" : "busy cursor off");
    std::lock_guard lock(mu_);
    if (on) ++busyShown_;
    // Never goes below zero: after on, off, off the depth is 0, and the next on makes it 1 and so
    // busy again. busyShown_ only counts upward.
    busyDepth_ = on ? busyDepth_ + 1 : std::max(0, busyDepth_ - 1);
}

bool ScriptDriver::busy() const {
    std::lock_guard lock(mu_);
    return busyDepth_ > 0;
}

int ScriptDriver::busyShown() const {
    std::lock_guard lock(mu_);
    return busyShown_;
}

// ----------------------------------------------------------------- results

bool ScriptDriver::ok() const {
    std::lock_guard lock(mu_);
    // Both parts are needed: a program that ends early causes no failure but leaves steps
    // unplayed.
    return failures_.empty() && nextStep_ == steps_.size();
}

std::string ScriptDriver::account() const {
    std::lock_guard lock(mu_);
    std::ostringstream o;
    for (const auto& f : failures_) o << "FAILED: " << f << '\n';
    // Lists the steps from the first unplayed one. After a failed target or type check that is the
    // failing step itself, because done() was not reached.
    if (nextStep_ < steps_.size()) {
        o << "Steps not consumed:";
        for (size_t i = nextStep_; i < steps_.size(); ++i)
            o << "\n  step " << (i + 1) << " (" << describe(*steps_[i]) << ")";
        o << '\n';
    }
    o << "What happened:";
    for (const auto& t : trace_) o << "\n  " << t;
    return o.str();
}

std::vector<ShownMessage> ScriptDriver::messages() const {
    std::lock_guard lock(mu_);
    return messages_;
}

std::vector<std::string> ScriptDriver::windowsOpened() const {
    std::lock_guard lock(mu_);
    // Holds a name for each opening in order, closed windows and repeats included.
    return opened_;
}

int ScriptDriver::beeps() const {
    std::lock_guard lock(mu_);
    return beeps_;
}

WindowState ScriptDriver::lastState(const std::string& procedure) const {
    std::lock_guard lock(mu_);
    // Searches from the newest window back, so with two open windows of one procedure the upper
    // one is given. Only when none is open does the state kept at closing serve.
    for (auto it = order_.rbegin(); it != order_.rend(); ++it) {
        auto w = live_.find(*it);
        if (w != live_.end() && w->second.props.procedure == procedure) return w->second;
    }
    auto it = last_.find(procedure);
    if (it == last_.end()) throw std::out_of_range("no window " + procedure + " was shown");
    return it->second;
}

std::vector<std::string> ScriptDriver::progressTexts() const {
    std::lock_guard lock(mu_);
    return progress_;
}

}  // namespace clinora::ui::testing
