#include "platform/ui/window_manager.hpp"

#include <algorithm>
#include <atomic>
#include <map>

#include "platform/ui/keep_place.hpp"

namespace clinora::ui {
namespace {

std::atomic<PositionStore*> g_positions{nullptr};
std::atomic<SharedKeyStart> g_sharedStart{nullptr};

// Field history: per thread, per procedure, per control, the value shown in
// the last record saved.
using History = std::map<std::string, std::map<std::string, std::string>>;
History& history() {
    thread_local History h;
    return h;
}

}  // namespace

PositionStore* setPositionStore(PositionStore* s) { return g_positions.exchange(s); }

SharedKeyStart setSharedKeyStart(SharedKeyStart start) { return g_sharedStart.exchange(start); }
SharedKeyStart sharedKeyStart() { return g_sharedStart.load(); }

WindowManager::WindowManager(std::string procedure) : procedure_(std::move(procedure)) {
    window.props().procedure = procedure_;
}

WindowManager::~WindowManager() { window.close(); }

int WindowManager::Run() {
    closing_ = false;
    responseSet_ = false;
    Response = 0;
    if (Init() == level::Benign) Ask();
    Kill();
    if (Response == 0) Response = RequestCancelled;
    GlobalResponse = Response;
    return Response;
}

int WindowManager::Init() {
    OriginalRequest = Request = GlobalRequest;
    GlobalRequest = 0;
    GlobalResponse = 0;
    if (!window.isOpen()) return Open();
    return level::Benign;
}

int WindowManager::Open() {
    if (PositionStore* store = window.props().keepsPosition ? g_positions.load() : nullptr) {
        Rect r;
        if (store->load(procedure_, r)) {
            // A window that fits its content takes its place, not its last size.
            if (givesPlace(window.id())) {
                r.w = window.props().rect.w;
                r.h = window.props().rect.h;
            }
            window.props().rect = r;
        }
    }
    SetAlerts();
    // Cancelling leaves whatever the field left would refuse.
    if (CancelControl && window.has(CancelControl)) window.ref(CancelControl).cancels();
    for (int k : SharedKeys) window.alert(k);
    window.takeTheme(ColorStyle);
    window.open();
    return level::Benign;
}

int WindowManager::Ask() {
    while (!closing_) {
        PendingEvent ev;
        if (!window.nextEvent(ev)) {
            closing_ = true;
            break;
        }
        if (dispatch(ev) == level::Fatal) break;
    }
    return level::Benign;
}

int WindowManager::dispatch(const PendingEvent& ev) {
    current_ = ev;
    window.beginEvent();
    const int rc = TakeEvent();
    if (!closing_) window.afterEvent(ev);
    return rc;
}

int WindowManager::Kill() {
    if (window.isOpen()) {
        if (PositionStore* store = window.props().keepsPosition ? g_positions.load() : nullptr) {
            const Rect& r = window.props().rect;
            if (r.w > 0 && r.h > 0) store->save(procedure_, r);
        }
        window.close();
    }
    return level::Benign;
}

void WindowManager::Reset(bool) { window.display(); }

void WindowManager::Update() {
    for (const auto& c : window.state().controls)
        if (window.bound(c.id)) window.update(c.id);
}

int WindowManager::TakeEvent() {
    if (!event::isFieldEvent(Event())) return TakeWindowEvent();
    if (Event() == event::AlertKey && std::find(SharedKeys.begin(), SharedKeys.end(), KeyCode()) != SharedKeys.end()) {
        if (SharedKeyStart start = g_sharedStart.load()) start(KeyCode(), SharedKeysManner);
        return level::Notify;
    }
    int rc = level::Benign;
    switch (Event()) {
    case event::Accepted: rc = TakeAccepted(); break;
    case event::Selected: rc = TakeSelected(); break;
    case event::NewSelection: rc = TakeNewSelection(); break;
    case event::AlertKey: rc = TakeAlertKey(); break;
    case event::Rejected:
        window.refuse(Field());
        rc = TakeRejected();
        break;
    default: break;
    }
    if (rc != level::Benign) return rc;
    return TakeFieldEvent();
}

int WindowManager::TakeFieldEvent() { return level::Benign; }

int WindowManager::TakeWindowEvent() {
    switch (Event()) {
    case event::CloseWindow:
    case event::CloseDown:
        if (TakeCloseEvent() == level::Benign) {
            closing_ = true;
            if (!responseSet_) Response = RequestCancelled;
        }
        return level::Benign;
    case event::Timer: return TakeTimer();
    default:
        if (Event() >= event::User) return TakeUserEvent();
        return level::Benign;
    }
}

int WindowManager::TakeAccepted() {
    if (OkControl && Field() == OkControl) return TakeCompleted();
    if (CancelControl && Field() == CancelControl) SetResponse(RequestCancelled);
    return level::Benign;
}

int WindowManager::TakeSelected() { return level::Benign; }
int WindowManager::TakeNewSelection() { return level::Benign; }
int WindowManager::TakeRejected() { return level::Benign; }
int WindowManager::TakeCloseEvent() { return level::Benign; }
int WindowManager::TakeTimer() { return level::Benign; }
int WindowManager::TakeUserEvent() { return level::Benign; }
void WindowManager::PrimeFields() {}

int WindowManager::TakeCompleted() {
    if (int missing = window.incomplete()) {
        beep();
        Select(missing);
        return level::Notify;
    }
    SetResponse(RequestCompleted);
    return level::Benign;
}

int WindowManager::TakeAlertKey() {
    const int k = KeyCode();
    if (k == key::ENTER && HonourEnter && enterAsTab()) {
        ApplyEnterRule();
        return level::Benign;
    }
    if (k == HistoryKey) {
        // A radio stands for its choice: the key brings the choice back.
        int f = Field();
        if (window.has(f) && window.control(f).type == ControlType::Radio) f = window.control(f).parent;
        if (std::find(history_.begin(), history_.end(), f) != history_.end()) RestoreHistory(f);
        return level::Benign;
    }
    return level::Benign;
}

void WindowManager::SetAlerts() {
    if (HonourEnter && enterAsTab()) window.alert(key::ENTER);
    if (!history_.empty()) window.alert(HistoryKey);
}

void WindowManager::ApplyEnterRule() {
    const int f = window.focus();
    if (!window.has(f)) return;
    switch (window.control(f).type) {
    case ControlType::Button: window.press(f); break;
    case ControlType::List:
        if (int d = window.defaultButton(); d && window.focusable(d)) window.press(d);
        break;
    case ControlType::Text: {
        Input in;
        in.kind = Input::Kind::Type;
        in.control = f;
        in.text = window.value(f) + "\n";
        window.apply(in);
        break;
    }
    default: {
        const int d = window.defaultButton();
        // A dialog that asks one value (an amount, a quantity) takes it with
        // Enter, as its default button does; so does a dialog of choices
        // alone (radios and checks, nothing typed in).
        const auto typed = [&](const ControlState& c) {
            return takesTyping(c.type) && !c.readOnly && window.focusable(c.id);
        };
        const auto& controls = window.state().controls;
        const bool lone = EnterTakesLoneValue && takesTyping(window.control(f).type) &&
                          std::none_of(controls.begin(), controls.end(),
                                       [&](const ControlState& c) { return c.id != f && typed(c); });
        const bool choices = EnterTakesLoneValue && std::none_of(controls.begin(), controls.end(), typed);
        if (d && window.focusable(d) && (lone || choices || (EnterPressesDefault && window.nextPastLookups(f) == d))) {
            Input click;
            click.kind = Input::Kind::Click;
            click.control = d;
            window.apply(click);
            break;
        }
        window.moveOn();
        break;
    }
    }
}

void WindowManager::SetResponse(int response) {
    Response = response;
    responseSet_ = true;
    PostClose();
}

bool WindowManager::AcceptAll() {
    const PendingEvent saved = current_;
    acceptingAll_ = true;
    bool ok = true;
    for (const auto& c : window.state().controls) {
        const int id = c.id;
        const ControlType t = c.type;
        const bool data = t == ControlType::Entry || t == ControlType::Text || t == ControlType::Spin ||
                          t == ControlType::DropCombo || t == ControlType::DropList || t == ControlType::Check ||
                          t == ControlType::Option;
        if (!data || !window.shown(id) || !window.control(id).enabled) continue;
        if (!window.updateOrRefuse(id)) {
            beep();
            Select(id);
            ok = false;
            break;
        }
        PendingEvent ev{event::Accepted, id};
        current_ = ev;
        window.beginEvent();
        const int rc = TakeEvent();
        if (window.selectedDuringEvent() || closing_ || rc != level::Benign) {
            ok = false;
            break;
        }
    }
    acceptingAll_ = false;
    current_ = saved;
    return ok;
}

void WindowManager::RegisterHistory(int control) {
    if (std::find(history_.begin(), history_.end(), control) == history_.end()) history_.push_back(control);
    window.alert(HistoryKey);
}

void WindowManager::RegisterHistory(std::initializer_list<int> controls) {
    for (int c : controls)
        if (c) RegisterHistory(c);
}

void WindowManager::SaveHistory() { SaveHistory(ShownHistory()); }

WindowManager::HistoryValues WindowManager::ShownHistory() const {
    HistoryValues shown;
    for (int id : history_) shown.emplace_back(window.control(id).name, window.value(id));
    return shown;
}

void WindowManager::SaveHistory(const HistoryValues& values) {
    auto& h = history()[procedure_];
    for (const auto& [name, value] : values) h[name] = value;
}

bool WindowManager::RestoreHistory(int control) {
    auto p = history().find(procedure_);
    if (p == history().end()) return false;
    auto v = p->second.find(window.control(control).name);
    if (v == p->second.end()) return false;
    // A choice comes back as the user would take it: its radio is pressed.
    if (window.control(control).type == ControlType::Option) {
        for (const ControlState& c : window.state().controls)
            if (c.type == ControlType::Radio && c.parent == control && c.value == v->second) {
                window.press(c.id);
                return true;
            }
        return false;
    }
    // A check box likewise: pressed when it shows the other value.
    if (window.control(control).type == ControlType::Check) {
        if (window.value(control) != v->second) window.press(control);
        return true;
    }
    Input in;
    in.kind = Input::Kind::Type;
    in.control = control;
    in.text = v->second;
    window.apply(in);
    return true;
}

}  // namespace clinora::ui
