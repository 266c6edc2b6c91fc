/*
 * Keeps the state of a window and its controls, moves text between the controls and the variables
 * bound to them, and turns user input into a queue of events. Input from any thread lands in a
 * locked inbox found by window number; `nextEvent` drains it, `apply` changes the state and queues
 * what follows from it, and the caller handles each event and then calls `afterEvent`, which makes
 * the focus move or press the event put off. Text on its way to or from a variable goes through a
 * binding, and with it the picture codec, which may refuse it. Before it waits, the window shows
 * variables that changed and sends the renderer the difference from the last published copy of its
 * state. `open` registers the window and makes that first copy; until then `flush` does nothing.
 */
#include "platform/ui/window.hpp"

#include <strings.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <map>
#include <mutex>
#include <sstream>

#include "platform/data/keyfold.hpp"
#include "platform/rt/picture.hpp"
#include "platform/rt/text.hpp"
#include "platform/rt/value.hpp"
#include "platform/ui/detail.hpp"
#include "platform/ui/events.hpp"
#include "platform/ui/keys.hpp"
#include "platform/ui/list_format.hpp"
#include "platform/ui/message.hpp"
#include "platform/ui/theme.hpp"

namespace clinora::ui {

// ---------------------------------------------------------------- pictures

namespace {

// Characters, not bytes: widths of text pictures count UTF-8 characters.
std::string cutChars(const std::string& s, std::size_t n) {
    // Bytes of the form 10xxxxxx continue a character, so only lead bytes are counted and the cut
    // falls just before lead byte n + 1. With n = 2, "añb" (four bytes) gives "añ" (three bytes),
    // never half of the ñ.
    std::size_t chars = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
            if (chars == n) return s.substr(0, i);
            ++chars;
        }
    }
    return s;
}

// A drop list names the row its value holds: a row the user chose earlier
// would otherwise stay on screen (and be the start of Up and Down) after the
// program set another value.
void keepDropRow(ControlState& c) {
    if (c.type != ControlType::DropList && c.type != ControlType::DropCombo) return;
    // A row's stored value falls back to its visible text when `itemValues` is shorter than
    // `items`. The row is 1-based and must lie within the items; both uses below check that first.
    const auto stored = [&c](int row) {
        const auto i = std::size_t(row - 1);
        return i < c.itemValues.size() ? c.itemValues[i] : c.items[i];
    };
    // The current row is tried before the search, so when two rows store the same value the one
    // the user chose stays highlighted instead of jumping to the first.
    if (c.selected > 0 && c.selected <= int(c.items.size()) && stored(c.selected) == c.value) return;
    // A value that no row stores leaves 0, no highlight. Otherwise the first matching row wins.
    c.selected = 0;
    for (int row = 1; row <= int(c.items.size()); ++row)
        if (stored(row) == c.value) {
            c.selected = row;
            return;
        }
}

// Takes off blanks only; tabs and line breaks at the end count as text.
std::string rtrim(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

std::string trimBlanks(const std::string& s) {
    const auto b = s.find_first_not_of(' ');
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// The runtime's pictures. A variable's plain text is a number for number,
// date and time pictures (dates and times as their day and time numbers) and
// itself for text pictures. The screen shows the picture's text without the
// blanks that pad it to its width; the view aligns it.
// Text pictures keep the text as it is, cut to the width.
const rt::Picture* compiledPicture(const std::string& picture) {
    // Null means that there is no form to apply, either because the picture is empty or because it
    // compiles to kind None. The codec then passes the text through unchanged.
    if (picture.empty()) return nullptr;
    const rt::Picture& pic = rt::compilePicture(picture);
    return pic.kind == rt::Picture::Kind::None ? nullptr : &pic;
}

// A text wider than its picture is refused rather than kept in part (a
// pasted or scanned cheque number would lose its end without a word);
// blanks past the width lose nothing and go.
std::optional<std::string> fitToPicture(const std::string& text, const rt::Picture& pic) {
    // A width of zero or less sets no limit.
    if (pic.width <= 0) return text;
    // The length is tested without the trailing blanks but the cut is made on the whole text. With
    // width 3, "ab" and three blanks is accepted and kept as "ab" and one blank, while "abcd" is
    // refused.
    if (rt::utf8Length(rtrim(text)) > std::size_t(pic.width)) return std::nullopt;
    return cutChars(text, std::size_t(pic.width));
}

// A number too wide for its picture shows the picture's overflow marks.
bool overflows(const rt::Value& v, const rt::Picture& pic) {
    // Overflow is recognised by what the formatter prints, a full width of # between prefix and
    // suffix, so this test and the screen cannot disagree about what fits.
    if (pic.kind != rt::Picture::Kind::Number || pic.width <= 0) return false;
    return rt::format(v, pic) == pic.prefix + std::string(std::size_t(pic.width), '#') + pic.suffix;
}

// The largest number the picture shows, in its own form.
std::string largestShown(const rt::Picture& pic) {
    // The width may also have to hold separators or decimals, so the count of nines falls until
    // the formatter can show the number. With width 3 and no places, 999 is tried, then 99, then
    // 9.
    for (int digits = pic.width; digits > 0; --digits) {
        std::string nines(std::size_t(digits), '9');
        if (pic.places > 0) nines += "." + std::string(std::size_t(pic.places), '9');
        const rt::Value v(rt::Decimal::parse(nines));
        if (!overflows(v, pic)) return trimBlanks(rt::format(v, pic));
    }
    // Reached when the width is zero or less, or when not even one nine fits.
    return "0";
}

// How a date picture is written, for the user: "dd/mm/aaaa".
std::string dateShape(const rt::Picture& pic) {
    // The shapes use the Spanish letters, a for the year. Any format number without a case of its
    // own gets "dd/mm/aaaa".
    std::string s;
    switch (pic.format) {
    case 1: s = "mm/dd/aa"; break;
    case 2: s = "mm/dd/aaaa"; break;
    case 3: s = "mmm dd, aaaa"; break;
    case 4: s = "mes dd, aaaa"; break;
    case 5: s = "dd/mm/aa"; break;
    case 7: s = "dd mmm aa"; break;
    case 8: s = "dd mmm aaaa"; break;
    case 9: s = "aa/mm/dd"; break;
    case 10: s = "aaaa/mm/dd"; break;
    case 11: s = "aammdd"; break;
    case 12: s = "aaaammdd"; break;
    case 13: s = "mm/aa"; break;
    case 14: s = "mm/aaaa"; break;
    case 15: s = "aa/mm"; break;
    case 16: s = "aaaa/mm"; break;
    case 18: s = "dd de mes de aaaa"; break;
    default: s = "dd/mm/aaaa"; break;
    }
    // A picture with its own separator shows it in place of the slash: with '-', "dd/mm/aaaa"
    // becomes "dd-mm-aaaa". Shapes without a slash, such as "aammdd", stay as they are.
    if (pic.separator) std::replace(s.begin(), s.end(), '/', pic.separator);
    return s;
}

// Builds the codec in use until `setPictureCodec` gives another. `format` turns plain text into
// screen text and cannot refuse; `deformat` goes the other way and returns nothing when the text
// does not fit the picture.
PictureCodec defaultCodec() {
    PictureCodec c;
    c.format = [](const std::string& plain, const std::string& picture) {
        const rt::Picture* pic = compiledPicture(picture);
        if (!pic) return plain;
        std::string shown;
        rt::formatShown(plain, *pic, shown);
        return shown;
    };
    c.deformat = [](const std::string& text, const std::string& picture) -> std::optional<std::string> {
        const rt::Picture* pic = compiledPicture(picture);
        if (!pic) return text;
        // Text pictures skip the runtime's parser: the text is its own plain value, so only its
        // length has to be checked.
        if (pic->kind == rt::Picture::Kind::String) return fitToPicture(text, *pic);
        bool ok = true;
        rt::Value v = rt::deformat(text, *pic, &ok);
        // A number can be readable and still be too wide. It is refused before it reaches the
        // variable, which would otherwise hold a value the field can show only as overflow marks.
        if (!ok || overflows(v, *pic)) return std::nullopt;
        return v.toString();
    };
    return c;
}

// A static inside the function is built on first use, so bindings may ask for the codec whatever
// the order in which static objects are initialised.
PictureCodec& codec() {
    static PictureCodec c = defaultCodec();
    return c;
}

// Joins a control to a variable through a getter and a setter, with the codec between them and the
// screen text. The setter returns the reason for a refusal and an empty string for success; `why_`
// keeps the outcome of the last update so that `refusal` can be asked afterwards.
class FunctionBinding final : public Binding {
public:
    FunctionBinding(std::function<std::string()> get, std::function<std::string(const std::string&)> set)
        : get_(std::move(get)), set_(std::move(set)) {}
    std::string display(const std::string& picture) const override { return codec().format(get_(), picture); }
    bool update(const std::string& text, const std::string& picture) override {
        why_.clear();
        auto plain = codec().deformat(text, picture);
        // Text the picture refuses does not reach the setter, so the variable keeps its value.
        if (!plain) {
            why_ = pictureRefusal(text, picture);
            return false;
        }
        why_ = set_(*plain);
        return why_.empty();
    }
    // The mark for "refused without a reason" has to be non-empty, since an empty `why_` means
    // success. It is hidden from callers here, and `Window::refuse` then uses its general wording.
    std::string refusal() const override { return why_ == kRefused ? std::string() : why_; }

    static constexpr const char* kRefused = "\x01";  // a setter that gives no reason

private:
    std::function<std::string()> get_;
    std::function<std::string(const std::string&)> set_;
    std::string why_;
};

// Reads a whole number and returns nothing when characters are left over. "12.00" stops the
// integer parse at the point, is read again as a real number and gives 12; "-3.7" gives -3; "12x"
// is refused. Outer blanks go first, because a trailing one would count as left over.
std::optional<long long> parseInt(const std::string& s) {
    std::string t = rtrim(s);
    std::size_t i = 0;
    while (i < t.size() && t[i] == ' ') ++i;
    t = t.substr(i);
    // A blank field means zero, so clearing a number is accepted rather than refused.
    if (t.empty()) return 0;
    char* end = nullptr;
    long long v = std::strtoll(t.c_str(), &end, 10);
    if (*end != '\0') {
        // "12.00" into an integer: truncated toward zero, like any narrowing.
        double d = std::strtod(t.c_str(), &end);
        if (*end != '\0') return std::nullopt;
        v = static_cast<long long>(std::trunc(d));
    }
    return v;
}

}  // namespace

// Takes effect at once for bindings that already exist, since they look up the codec on each call
// and keep no copy.
void setPictureCodec(PictureCodec c) { codec() = std::move(c); }
const PictureCodec& pictureCodec() { return codec(); }

// Works out a reason for text that has already been refused by parsing it again. It does not
// confirm the refusal: a valid number passed here would still come back as "no es un número
// válido", so call it only after `deformat` has failed.
std::string pictureRefusal(const std::string& text, const std::string& picture) {
    const rt::Picture* pic = compiledPicture(picture);
    if (!pic) return "no es válido";
    switch (pic->kind) {
    case rt::Picture::Kind::Number: {
        bool ok = true;
        const rt::Value v = rt::deformat(text, *pic, &ok);
        // Readable but too wide: the user is told the limit, which helps more than being told that
        // the number is invalid.
        if (ok && overflows(v, *pic)) return "es demasiado grande (máximo " + largestShown(*pic) + ")";
        return "no es un número válido";
    }
    case rt::Picture::Kind::Date: return "no es una fecha válida (" + dateShape(*pic) + ")";
    case rt::Picture::Kind::Time: {
        // These time formats are explained to the user with seconds, the others as hours and
        // minutes.
        const bool seconds = pic->format == 4 || pic->format == 5 || pic->format == 6 || pic->format == 8;
        return std::string("no es una hora válida (") + (seconds ? "hh:mm:ss" : "hh:mm") + ")";
    }
    case rt::Picture::Kind::Pattern: return "no cabe en la forma " + pic->pattern;
    case rt::Picture::Kind::String: return "tiene más de " + std::to_string(pic->width) + " caracteres";
    default: return "no es válido";
    }
}

// Adapts a setter that answers only yes or no: false becomes the mark for a refusal without a
// reason, true the empty string that means success.
std::unique_ptr<Binding> bindWith(std::function<std::string()> get, std::function<bool(const std::string&)> set) {
    return std::make_unique<FunctionBinding>(std::move(get), [set = std::move(set)](const std::string& t) {
        return set(t) ? std::string() : std::string(FunctionBinding::kRefused);
    });
}

// For setters that explain themselves: they return the text the user will read, or an empty string
// once the value is stored.
std::unique_ptr<Binding> bindChecked(std::function<std::string()> get,
                                     std::function<std::string(const std::string&)> set) {
    return std::make_unique<FunctionBinding>(std::move(get), std::move(set));
}

// The binding holds a reference to the variable, so the variable must outlive the control's use of
// it; the same holds for the other bindings below. A `maxChars` of 0 sets no limit. With 5, "abc"
// and four blanks is stored as "abc" and two blanks, while six letters are refused.
std::unique_ptr<Binding> bindText(std::string& var, std::size_t maxChars) {
    return bindChecked([&var] { return var; },
                       [&var, maxChars](const std::string& t) {
                           if (maxChars && rt::utf8Length(rtrim(t)) > maxChars)
                               return "tiene más de " + std::to_string(maxChars) + " caracteres";
                           var = maxChars ? cutChars(t, maxChars) : t;
                           // Spelled as std::string because the lambda's return type is deduced
                           // and must be the same in both returns; a bare "" would not compile.
                           return std::string();
                       });
}

namespace {
// Whole numbers: what does not fit the variable's type wraps as the
// runtime's integer fields do (a BYTE keeps the value modulo 256).
template <class T>
std::unique_ptr<Binding> bindWhole(T& var) {
    return bindWith([&var] { return std::to_string(static_cast<long long>(var)); },
                    [&var](const std::string& t) {
                        auto v = parseInt(t);
                        if (!v) return false;
                        // The cast does the wrapping: 300 put into a byte stores 44, which is 300
                        // - 256. The next display then shows 44 rather than what was typed.
                        var = static_cast<T>(*v);
                        return true;
                    });
}
}  // namespace

std::unique_ptr<Binding> bindInt(std::int64_t& var) { return bindWhole(var); }
std::unique_ptr<Binding> bindInt(int& var) { return bindWhole(var); }
std::unique_ptr<Binding> bindByte(std::uint8_t& var) { return bindWhole(var); }

std::unique_ptr<Binding> bindDecimal(rt::Decimal& var) {
    return bindWith([&var] { return var.toString(); },
                    [&var](const std::string& t) {
                        // Blank is tested before parsing so that clearing the field stores zero
                        // whatever the parser makes of an empty text.
                        if (rtrim(t).empty()) {
                            var = rt::Decimal();
                            return true;
                        }
                        bool ok = true;
                        rt::Decimal d = rt::Decimal::parse(t, &ok);
                        // A failed parse returns before the assignment, so the variable keeps its
                        // old value.
                        if (!ok) return false;
                        var = d;
                        return true;
                    });
}

std::unique_ptr<Binding> bindReal(double& var) {
    return bindWith(
        [&var] {
            std::ostringstream o;
            o << var;
            return o.str();
        },
        [&var](const std::string& t) {
            std::string s = rtrim(t);
            if (s.empty()) {
                var = 0;
                return true;
            }
            char* end = nullptr;
            double d = std::strtod(s.c_str(), &end);
            // The parse must use up the whole text: "1.5kg" stops at the k, is refused and leaves
            // the variable alone.
            if (*end != '\0') return false;
            var = d;
            return true;
        });
}

// ------------------------------------------------------------ input source

namespace {
std::atomic<InputSource*> g_source{nullptr};
}
// Returns the source that was set before, so a caller can put it back when done. The pointer is
// only stored; the source must live as long as it is set.
InputSource* setInputSource(InputSource* s) { return g_source.exchange(s); }
InputSource* inputSource() { return g_source.load(); }

// ------------------------------------------------------------------- inbox

struct WindowInbox {
    // Guards `q`. The two atomics are read and written without it, so a blocked window can drop
    // input without taking the lock.
    std::mutex m;
    std::condition_variable cv;
    std::deque<Input> q;
    std::atomic<bool> blocked{false};       // a window opened from this one is on top
    std::atomic<std::uint64_t> dropped{0};  // last numbered input lost that way

    void deliver(Input in) {
        // These kinds do not stand for something the user did inside the window, so they pass even
        // while another window is on top. An abort in particular must get through to a blocked
        // window.
        const bool fromCode =
            in.kind == Input::Kind::Post || in.kind == Input::Kind::Abort || in.kind == Input::Kind::Moved;
        // Modal: what the user does to a window under another is lost (and
        // counts as taken, so the view does not wait for it).
        if (blocked && !fromCode) {
            std::uint64_t seen = dropped.load();
            // Raises `dropped` to this serial unless it is already as high. A failed exchange
            // reloads `seen`, so the loop also ends when another thread has stored a larger
            // number. With 5 stored, serial 7 makes it 7 and serial 4 changes nothing.
            while (in.serial > seen && !dropped.compare_exchange_weak(seen, in.serial)) {}
            return;
        }
        {
            std::lock_guard lock(m);
            q.push_back(std::move(in));
        }
        // Wakes the wait in `nextEvent`. The lock is already released, so the woken thread does
        // not run straight into it.
        cv.notify_all();
    }
};

namespace {
// Guards the map of open windows. `open` adds an inbox, `close` removes it and `sendInput` looks
// it up, possibly on different threads.
std::mutex g_windowsMu;
std::map<int, std::shared_ptr<WindowInbox>>& windows() {
    static std::map<int, std::shared_ptr<WindowInbox>> w;
    return w;
}
// Window numbers start at 1 and are handed out once per window object, so a window opened again
// keeps its number.
std::atomic<int> g_nextWindow{1};

using detail::nowMs;

// Kinds that can be a stop for the focus. Sheets are left out because Tab does not stop at them;
// `holdsFocus` lets one keep the focus all the same.
bool takesFocus(ControlType t) {
    switch (t) {
    case ControlType::Entry:
    case ControlType::Text:
    case ControlType::Check:
    case ControlType::Radio:
    case ControlType::DropList:
    case ControlType::DropCombo:
    case ControlType::Spin:
    case ControlType::Button:
    case ControlType::List: return true;
    default: return false;
    }
}
}  // namespace

// False means that no window of this number is open. True means only that the inbox was given the
// input: a window under a modal one still drops what the user did.
bool sendInput(int window, Input input) {
    std::shared_ptr<WindowInbox> box;
    {
        std::lock_guard lock(g_windowsMu);
        auto it = windows().find(window);
        if (it == windows().end()) return false;
        // The shared pointer keeps the inbox alive if the window closes right after the map is
        // unlocked. Delivering outside the map's lock keeps one window from holding up the others.
        box = it->second;
    }
    box->deliver(std::move(input));
    return true;
}

// ------------------------------------------------------------ control refs

ControlState& ControlRef::state() const { return w_->control(id_); }
// The setters return the reference so that calls can be chained. Each looks the control up again
// by its number, because adding a control may move the whole vector and leave a kept pointer
// dangling.
ControlRef& ControlRef::text(std::string t) {
    state().text = std::move(t);
    return *this;
}
ControlRef& ControlRef::tip(std::string t) {
    state().tip = std::move(t);
    return *this;
}
ControlRef& ControlRef::statusText(std::string t) {
    state().statusText = std::move(t);
    return *this;
}
ControlRef& ControlRef::clock(std::string timePicture) {
    state().clock = std::move(timePicture);
    return *this;
}
ControlRef& ControlRef::notice() {
    state().notice = true;
    return *this;
}
ControlRef& ControlRef::picture(std::string p) {
    state().picture = std::move(p);
    return *this;
}
// Replaces the earlier binding and clears `displayed`, so the new variable is shown even if its
// text equals the last one shown. An open window shows it at once; otherwise `open` does.
ControlRef& ControlRef::use(std::unique_ptr<Binding> b) {
    w_->slot(id_).binding = std::move(b);
    w_->slot(id_).displayed = false;
    if (w_->isOpen()) w_->display(id_);
    return *this;
}
ControlRef& ControlRef::use(std::string& var, std::size_t maxChars) { return use(bindText(var, maxChars)); }
ControlRef& ControlRef::use(int& var) { return use(bindInt(var)); }
ControlRef& ControlRef::use(std::int64_t& var) { return use(bindInt(var)); }
ControlRef& ControlRef::use(std::uint8_t& var) { return use(bindByte(var)); }
ControlRef& ControlRef::use(double& var) { return use(bindReal(var)); }
ControlRef& ControlRef::use(rt::Decimal& var) { return use(bindDecimal(var)); }
// Goes through the window rather than setting the flag, since hiding a tab may oblige its sheet to
// bring another one forward.
ControlRef& ControlRef::hidden(bool h) {
    w_->setVisible(id_, !h);
    return *this;
}
ControlRef& ControlRef::disabled(bool d) {
    w_->setEnabled(id_, !d);
    return *this;
}
ControlRef& ControlRef::readOnly(bool r) {
    state().readOnly = r;
    return *this;
}
ControlRef& ControlRef::required(bool r) {
    state().required = r;
    return *this;
}
ControlRef& ControlRef::requiredMark(bool m) {
    state().requiredMark = m;
    return *this;
}
ControlRef& ControlRef::masked(bool m) {
    state().masked = m;
    return *this;
}
ControlRef& ControlRef::skip(bool s) {
    state().skip = s;
    return *this;
}
ControlRef& ControlRef::flat(bool f) {
    state().flat = f;
    return *this;
}
ControlRef& ControlRef::selectWhole(bool s) {
    state().selectWhole = s;
    return *this;
}
ControlRef& ControlRef::cancels(bool c) {
    state().cancels = c;
    return *this;
}
ControlRef& ControlRef::popup(bool p) {
    state().popup = p;
    return *this;
}
ControlRef& ControlRef::isDefault(bool d) {
    state().isDefault = d;
    return *this;
}
ControlRef& ControlRef::standardClose(bool s) {
    state().standardClose = s;
    return *this;
}
// An empty value becomes the false one, so the control starts in one of its two states. A value
// already set is left as it is.
ControlRef& ControlRef::values(std::string t, std::string f) {
    state().trueValue = std::move(t);
    state().falseValue = std::move(f);
    if (state().value.empty()) state().value = state().falseValue;
    return *this;
}
ControlRef& ControlRef::value(std::string v) {
    state().value = std::move(v);
    return *this;
}
// `stored` may be shorter than the texts, or empty: a row without a stored value stands for its
// own text.
ControlRef& ControlRef::items(std::vector<std::string> texts, std::vector<std::string> stored) {
    state().items = std::move(texts);
    state().itemValues = std::move(stored);
    return *this;
}
ControlRef& ControlRef::columns(std::vector<std::string> h) {
    state().columns = std::move(h);
    return *this;
}
// A maximum that is not above the minimum means no limits when a spin is stepped with the arrow
// keys.
ControlRef& ControlRef::range(double mn, double mx, double st) {
    state().min = mn;
    state().max = mx;
    state().step = st;
    return *this;
}
ControlRef& ControlRef::image(std::string f) {
    state().image = std::move(f);
    return *this;
}
ControlRef& ControlRef::keyText(std::string k) {
    state().keyText = std::move(k);
    return *this;
}
ControlRef& ControlRef::colors(std::int32_t fc, std::int32_t bg) {
    state().fontColor = fc;
    state().background = bg;
    return *this;
}
ControlRef& ControlRef::font(Font f) {
    state().font = std::move(f);
    return *this;
}
ControlRef& ControlRef::hint(int x, int y, int w, int h) {
    state().hint = Rect{x, y, w, h};
    return *this;
}
// These keys are asked for while this control has the focus, and for left clicks on its own list
// rows. `Window::alert` sets keys for the whole window.
ControlRef& ControlRef::alert(int k) {
    w_->slot(id_).alerts.insert(k);
    return *this;
}

// ------------------------------------------------------------------ window

Window::Window() : inbox_(std::make_shared<WindowInbox>()) { state_.id = g_nextWindow++; }

// A window destroyed while open must first leave the registry and the thread's window stack, where
// it would stay behind as a dead entry. For a window that is not open, `close` returns at once.
Window::~Window() { close(); }

// A control's number is its position plus one, which leaves 0 free to mean "none". `slots_` grows
// together with the controls, so one index serves both; adding to one without the other would pair
// controls with the wrong bindings. The order of adding is also the order in which the focus
// moves.
ControlRef Window::add(ControlType type, std::string name, int parent) {
    ControlState c;
    c.id = int(state_.controls.size()) + 1;
    c.name = std::move(name);
    c.type = type;
    c.parent = parent;
    if (type == ControlType::Check) c.value = c.falseValue;
    state_.controls.push_back(std::move(c));
    slots_.emplace_back();
    return ControlRef(*this, state_.controls.back().id);
}

ControlRef Window::prompt(std::string n, std::string t, int p) {
    return add(ControlType::Prompt, std::move(n), p).text(std::move(t));
}
ControlRef Window::string(std::string n, int p) { return add(ControlType::String, std::move(n), p); }
ControlRef Window::entry(std::string n, std::string pic, int p) {
    return add(ControlType::Entry, std::move(n), p).picture(std::move(pic));
}
ControlRef Window::text(std::string n, int p) { return add(ControlType::Text, std::move(n), p); }
ControlRef Window::check(std::string n, std::string c, int p) {
    return add(ControlType::Check, std::move(n), p).text(std::move(c));
}
ControlRef Window::option(std::string n, std::string c, int p) {
    return add(ControlType::Option, std::move(n), p).text(std::move(c));
}
ControlRef Window::radio(std::string n, std::string c, int opt) {
    auto r = add(ControlType::Radio, std::move(n), opt).text(std::move(c));
    // A radio without a value of its own stores its number in the group.
    int number = 0;
    // The count includes the radio just added, so the first in a group stores "1" and the third
    // "3". A later call to `value` replaces it.
    for (const auto& s : state_.controls)
        if (s.type == ControlType::Radio && s.parent == opt) ++number;
    r.state().value = std::to_string(number);
    return r;
}
ControlRef Window::dropList(std::string n, int p) { return add(ControlType::DropList, std::move(n), p); }
ControlRef Window::dropCombo(std::string n, int p) { return add(ControlType::DropCombo, std::move(n), p); }
ControlRef Window::spin(std::string n, std::string pic, int p) {
    return add(ControlType::Spin, std::move(n), p).picture(std::move(pic));
}
ControlRef Window::button(std::string n, std::string c, int p) {
    return add(ControlType::Button, std::move(n), p).text(std::move(c));
}
ControlRef Window::list(std::string n, int p) { return add(ControlType::List, std::move(n), p); }
ControlRef Window::sheet(std::string n, int p) { return add(ControlType::Sheet, std::move(n), p); }
ControlRef Window::tab(std::string n, std::string c, int sh) {
    auto t = add(ControlType::Tab, std::move(n), sh).text(std::move(c));
    // The first tab added comes to the front, so a sheet with tabs does not start out empty. The
    // sheet must exist already; `control` throws for an unknown number.
    if (control(sh).selected == 0) control(sh).selected = t.id();
    return t;
}
ControlRef Window::group(std::string n, std::string c, int p) {
    return add(ControlType::Group, std::move(n), p).text(std::move(c));
}
ControlRef Window::image(std::string n, std::string f, int p) {
    return add(ControlType::Image, std::move(n), p).image(std::move(f));
}
ControlRef Window::region(std::string n, int p) { return add(ControlType::Region, std::move(n), p); }
ControlRef Window::progress(std::string n, int p) { return add(ControlType::Progress, std::move(n), p).range(0, 100); }
ControlRef Window::menu(std::string n, std::string c, int p) {
    return add(ControlType::Menu, std::move(n), p).text(std::move(c));
}
ControlRef Window::menuItem(std::string n, std::string c, int m) {
    return add(ControlType::MenuItem, std::move(n), m).text(std::move(c));
}
ControlRef Window::toolbar(std::string n) { return add(ControlType::ToolBar, std::move(n), 0); }
ControlRef Window::toolItem(std::string n, std::string c, int tb) {
    return add(ControlType::ToolItem, std::move(n), tb).text(std::move(c));
}

// Gives 0 for an unknown name. Passing that on to `control` throws, while the calls that test
// `has` first just ignore it.
int Window::find(const std::string& name) const {
    const ControlState* c = state_.control(name);
    return c ? c->id : 0;
}

bool Window::has(int id) const { return id >= 1 && id <= int(state_.controls.size()); }

// Throws for a number outside the window instead of returning a null. The reference is good until
// the next control is added, since the vector may then move.
ControlState& Window::control(int id) {
    if (!has(id)) throw std::out_of_range("no control " + std::to_string(id) + " in window " + state_.props.procedure);
    return state_.controls[id - 1];
}
const ControlState& Window::control(int id) const {
    if (!has(id)) throw std::out_of_range("no control " + std::to_string(id) + " in window " + state_.props.procedure);
    return state_.controls[id - 1];
}
Window::Slot& Window::slot(int id) {
    // Called for its range check alone: it throws before the index below could go out of bounds.
    control(id);
    return slots_[id - 1];
}
const Window::Slot& Window::slot(int id) const {
    control(id);
    return slots_[id - 1];
}

// Out-of-range values are clamped and the result is cut, not rounded: 50 gives 127 (from 127.5)
// and 100 gives 255.
void Window::setTransparency(double percent) {
    percent = std::clamp(percent, 0.0, 100.0);
    state_.props.alpha = int(percent * 255.0 / 100.0);
}

void Window::setVisible(int id, bool v) {
    control(id).visible = v;
    // Done at once and not left to the next flush, so focus tests made in between already see the
    // tab now in front.
    fixSheets();
}
void Window::setEnabled(int id, bool e) { control(id).enabled = e; }
void Window::setText(int id, std::string t) { control(id).text = std::move(t); }
const std::string& Window::value(int id) const { return control(id).value; }
// Sets the text on the screen without writing a bound variable or queueing an event. Clearing
// `changed` keeps text set by the program from being accepted as if the user had typed it.
void Window::setValue(int id, std::string v) {
    control(id).value = std::move(v);
    keepDropRow(control(id));
    slot(id).changed = false;
}
void Window::setRows(int id, std::vector<std::vector<std::string>> rows) {
    auto& c = control(id);
    c.rows = std::move(rows);
    // The highlight stays on its row number while that exists. Row 8 of ten becomes row 5 when
    // five are left and 0 when none are; the next non-empty filling then starts at row 1.
    if (c.selected > int(c.rows.size())) c.selected = int(c.rows.size());
    if (c.selected == 0 && !c.rows.empty()) c.selected = 1;
}
// Neither checks the row nor queues an event, unlike `choose`, which serves the user's own
// selection.
void Window::setSelected(int id, int row) { control(id).selected = row; }
// A touched field is accepted when the focus leaves it even though nothing was typed, so its
// handler runs. A successful accept clears the mark.
void Window::setTouched(int id, bool t) { slot(id).touched = t; }

// One disabled parent disables everything inside it, however deep. The guard ends the walk after
// 64 steps should the parents ever form a loop.
bool Window::enabledWithParents(int id) const {
    for (int guard = 0; id && guard < 64; ++guard) {
        const auto& c = control(id);
        if (!c.enabled) return false;
        id = c.parent;
    }
    return true;
}

bool Window::focusable(int id) const {
    if (!has(id)) return false;
    const auto& c = control(id);
    return takesFocus(c.type) && !c.skip && shown(id) && enabledWithParents(id);
}

// Wider than `focusable`: a sheet may keep the focus once the user put it there, and Tab then
// steps through its tabs, though moving from control to control does not stop at it.
bool Window::holdsFocus(int id) const {
    if (focusable(id)) return true;
    if (!has(id)) return false;
    const auto& c = control(id);
    return c.type == ControlType::Sheet && !c.noTabs && shown(id) && enabledWithParents(id);
}

// ---------------------------------------------------------- use variables

bool Window::bound(int id) const { return has(id) && slot(id).binding != nullptr; }

// Compares the variable's text with what was last displayed and not with what the control holds.
// With 10 displayed and 12 typed, the variable still gives 10, so the 12 stays; if the program
// sets the variable to 11, the 11 replaces the 12 and `changed` is cleared, since that typed text
// is gone.
void Window::display() {
    for (const auto& c : state_.controls) {
        Slot& s = slots_[c.id - 1];
        if (!s.binding) continue;
        std::string text = s.binding->display(c.picture);
        // Only variables that changed are shown again, so a control the user
        // is editing keeps its text until it is accepted.
        if (s.displayed && text == s.lastDisplayed) continue;
        s.lastDisplayed = text;
        s.displayed = true;
        s.changed = false;
        state_.controls[c.id - 1].value = std::move(text);
        keepDropRow(state_.controls[c.id - 1]);
    }
}

// Shows one variable without comparing, so anything typed into the control and not yet accepted is
// replaced.
void Window::display(int id) {
    Slot& s = slot(id);
    if (!s.binding) return;
    auto& c = control(id);
    s.lastDisplayed = s.binding->display(c.picture);
    s.displayed = true;
    s.changed = false;
    c.value = s.lastDisplayed;
    keepDropRow(c);
}

// Tells the user at once about a refusal, where `acceptControl` queues a Rejected event for it
// instead.
bool Window::updateOrRefuse(int id) {
    if (update(id)) return true;
    refuse(id);
    return false;
}

void Window::refuse(int id) {
    const ControlState& c = control(id);
    std::string why = slot(id).binding ? slot(id).binding->refusal() : std::string();
    if (why.empty()) why = "no es válido para este campo";
    // The caption of the field: the prompt declared just before it.
    std::string caption;
    // The prompt must have the number just before the field and the same parent; otherwise the
    // message goes without a caption. The & marks in its text are left out of the message.
    if (has(id - 1) && control(id - 1).type == ControlType::Prompt && control(id - 1).parent == c.parent) {
        for (char ch : control(id - 1).text)
            if (ch != '&') caption.push_back(ch);
        caption = trimBlanks(caption);
        while (!caption.empty() && (caption.back() == ':' || caption.back() == ' ')) caption.pop_back();
    }
    // A masked entry never shows what was typed.
    const std::string value = c.masked ? std::string("indicado") : trimBlanks(c.value);
    // A prompt "&Importe:" before a number field holding "abc" gives "Importe: el valor abc no es
    // un número válido."
    std::string text = caption.empty() ? "El valor " + value : caption + ": el valor " + value;
    Warn(text + " " + why + ".");
}

// Writes the control's text to its variable. A refusal returns with `changed` still set, so the
// text remains to be accepted. After success `displayed` is cleared because the variable may be
// the same as before: typing 5 over a shown 5.00 would otherwise stay as 5, since `display` finds
// no difference. A control without a binding has nothing to refuse.
bool Window::update(int id) {
    Slot& s = slot(id);
    if (!s.binding) {
        s.changed = false;
        return true;
    }
    auto& c = control(id);
    if (!s.binding->update(c.value, c.picture)) return false;
    s.changed = false;
    // Shown again in the picture's form on the next display.
    s.displayed = false;
    return true;
}

// ------------------------------------------------------------- alert keys

void Window::alert(int k) { alerts_.insert(k); }
void Window::unalert(int k) { alerts_.erase(k); }
void Window::unalertAll() { alerts_.clear(); }
bool Window::alerted(int k) const { return alerts_.count(k) > 0; }

// ------------------------------------------------------------ focus, events

void Window::push(PendingEvent ev) { pending_.push_back(ev); }

// Goes straight to the pending queue, which has no lock, so it is for the window's own thread.
// Other threads send a Post through `sendInput`.
void Window::post(int eventCode, int ctl) { push(PendingEvent{eventCode, ctl}); }

// The focus moves right away while its Selected event waits in the queue. `thenPress` travels with
// the event, so that the press comes after the handler and only if the focus is still on the
// control.
void Window::focusTo(int id, bool thenPress) {
    state_.focus = id;
    PendingEvent ev{event::Selected, id};
    ev.thenPress = thenPress;
    push(ev);
}

bool Window::select(int id) {
    if (!has(id)) return false;
    // A control on another tab brings its tab forward.
    for (int c = id, guard = 0; c && guard < 64; ++guard) {
        // The walk goes up through all the parents, so a control on nested sheets gets each of its
        // tabs brought forward. This has to come before the focus test, which needs the control to
        // be shown.
        const auto& cs = control(c);
        if (cs.type == ControlType::Tab && cs.visible) {
            auto& sheet = control(cs.parent);
            sheet.selected = cs.id;
        }
        c = cs.parent;
    }
    if (!focusable(id)) return false;
    // Tells `afterEvent` that the program chose the focus itself, so the move or press waiting on
    // the current event is dropped.
    selectedDuringEvent_ = true;
    focusTo(id, false);
    return true;
}

// Walks in the order of control numbers and wraps round at both ends. `from` itself is passed
// over, so 0 means that no other control can take the focus.
int Window::nextFocusable(int from, int dir) const {
    const int n = int(state_.controls.size());
    if (n == 0) return 0;
    // From no control, the first step lands on 1 going forward and on n going back.
    int start = has(from) ? from : (dir > 0 ? 0 : n + 1);
    for (int step = 1; step <= n; ++step) {
        int i = start + dir * step;
        // Adding n before the second remainder handles the negative remainder of C++. With five
        // controls, one step back from 1 gives i = 0, then -1 % 5 = -1, which becomes 4 and so
        // control 5; one step on from 5 gives 1.
        i = ((i - 1) % n + n) % n + 1;
        if (i != from && focusable(i)) return i;
    }
    return 0;
}

int Window::nextPastLookups(int from, int dir) const {
    int n = nextFocusable(from, dir);
    if (dir < 0) {
        // Back from a field: the look-up buttons before it are the previous field's.
        for (int guard = 0; n && n != from && isLookupButton(control(n)) && guard < 64; ++guard)
            n = nextFocusable(n, -1);
        return n;
    }
    // Only a field that takes typing has look-up buttons to pass over; from any other control the
    // plain next one will do.
    if (!has(from) || !takesTyping(control(from).type)) return n;
    // Passes over the look-up buttons that directly follow the field, looking through images and
    // strings in between. With field 4, button 5, string 6 and field 7, n starts at 5, the button
    // moves it to 7, and the walk stops at 7. A look-up button that belongs to a later field is
    // not reached.
    for (int i = from + 1; has(i); ++i) {
        const ControlState& c = control(i);
        if (isLookupButton(c)) {
            if (n == i) n = nextFocusable(i, +1);
            continue;
        }
        if (c.type != ControlType::Image && c.type != ControlType::String) break;
    }
    return n;
}

// The first default button declared, whether or not it can be used now; `pressKey` tests that
// before pressing it.
int Window::defaultButton() const {
    for (const auto& c : state_.controls)
        if (c.type == ControlType::Button && c.isDefault) return c.id;
    return 0;
}

int Window::incomplete() const {
    for (const auto& c : state_.controls) {
        if (!c.required || !shown(c.id) || !enabledWithParents(c.id)) continue;
        // Looks at the text on the screen and takes trailing blanks, zeros, points and commas off
        // a copy. "0.00" comes out empty and counts as not filled in, while "100" leaves "1" and
        // passes. The first such control in order is returned.
        std::string v = c.value;
        while (!v.empty() && (v.back() == ' ' || v.back() == '0' || v.back() == '.' || v.back() == ',')) v.pop_back();
        if (v.empty()) return c.id;
    }
    return 0;
}

// Checks, radios and buttons are not included, since pressing them accepts or reports at once and
// leaves nothing waiting.
bool Window::needsAccept(int id) const {
    if (!has(id) || !takesTyping(control(id).type)) return false;
    const Slot& s = slot(id);
    return s.changed || s.touched;
}

// Takes the text into the variable and queues Accepted, or Rejected when it does not fit. The
// focus does not move here: `thenMove` rides on the event and `afterEvent` acts on it, so the
// handler can still choose another control. Callers read the outcome from the last pending event,
// so nothing may be queued after it in this method.
void Window::acceptControl(int id, int thenMove) {
    if (!has(id)) return;
    if (!update(id)) {
        // The text does not fit: it stays on the screen for correction, the
        // user is told why, and the control keeps the focus.
        push(PendingEvent{event::Rejected, id});  // the manager tells why
        ui::beep(BeepKind::Default);
        return;
    }
    slot(id).touched = false;
    PendingEvent ev{event::Accepted, id};
    ev.thenMove = thenMove;
    push(ev);
}

void Window::moveFocus(int dir) {
    const int f = state_.focus;
    // With the focus on a sheet the key goes from tab to tab and leaves the controls alone.
    if (f && has(f) && control(f).type == ControlType::Sheet) return stepTab(dir);
    if (!f || !has(f)) {
        if (int n = nextFocusable(0, dir)) focusTo(n, false);
        return;
    }
    // Text waiting to be accepted goes first, and the move is left to the Accepted event. Moving
    // at once would leave the field before its text was known to fit.
    if (needsAccept(f)) {
        acceptControl(f, dir);
        return;
    }
    if (int n = nextFocusable(f, dir)) focusTo(n, false);
}

// The nearest tab on that side that is shown and enabled, else the first
// (or last) such tab from the other end; the focus stays on the sheet.
void Window::stepTab(int dir) {
    auto& sheet = control(state_.focus);
    std::vector<int> tabs;
    for (const auto& c : state_.controls)
        if (c.type == ControlType::Tab && c.parent == sheet.id && c.visible && c.enabled) tabs.push_back(c.id);
    if (tabs.empty()) return;
    // The tab in front may be missing from this list if it was hidden or disabled, and then the
    // step starts from an end. With tabs 3, 5 and 8 and 8 in front, a step forward gives 3.
    const auto at = std::find(tabs.begin(), tabs.end(), sheet.selected);
    int next = 0;
    if (at == tabs.end())
        next = dir > 0 ? tabs.front() : tabs.back();
    else if (dir > 0)
        next = at + 1 == tabs.end() ? tabs.front() : *(at + 1);
    else
        next = at == tabs.begin() ? tabs.back() : *(at - 1);
    // With a single usable tab already in front nothing changes, so no event is queued.
    if (next == sheet.selected) return;
    sheet.selected = next;
    push(PendingEvent{event::NewSelection, sheet.id});
}

void Window::moveOn(int dir) {
    const int f = state_.focus;
    if (!f || !has(f)) return moveFocus(dir);
    if (needsAccept(f)) {
        acceptControl(f, dir);
        // The move happens later in `afterEvent`, so the wish to skip look-up buttons has to
        // travel with the event. After a refusal the last event is Rejected and is left unmarked.
        if (!pending_.empty() && pending_.back().event == event::Accepted) pending_.back().pastLookups = true;
        return;
    }
    if (int n = nextPastLookups(f, dir)) focusTo(n, false);
}

void Window::press(int id) {
    if (!has(id)) return;
    auto& c = control(id);
    switch (c.type) {
    case ControlType::Button:
    case ControlType::ToolItem:
    case ControlType::MenuItem:
    case ControlType::Region:
        // A button of this kind asks for the window to close and gives no Accepted event of its
        // own.
        if (c.standardClose)
            push(PendingEvent{event::CloseWindow});
        else
            push(PendingEvent{event::Accepted, id});
        break;
    case ControlType::Check:
        // Any value other than the true one, an unexpected one included, turns into the true one.
        // The new value is accepted right away and does not wait for the focus to leave.
        c.value = (c.value == c.trueValue) ? c.falseValue : c.trueValue;
        slot(id).edited = true;
        acceptControl(id);
        break;
    // The choice belongs to the option group: the group takes the radio's value, its binding is
    // updated, and the Accepted event carries the group's number, not the radio's.
    case ControlType::Radio: {
        if (!has(c.parent)) break;
        const std::string v = c.value;
        control(c.parent).value = v;
        slot(c.parent).edited = true;
        acceptControl(c.parent);
        break;
    }
    default: break;
    }
}

void Window::click(int id) {
    if (!has(id)) return;
    const auto& c = control(id);
    if (!shown(id) || !enabledWithParents(id)) return;
    if (c.type == ControlType::Tab) {
        auto& sheet = control(c.parent);
        if (sheet.selected == id) return;
        // What was typed is taken before its field leaves the screen; a text
        // refused keeps its tab in front for correction.
        const int f = state_.focus;
        // Remembered now because a successful accept clears the marks, and `needsAccept` would
        // answer false further down.
        const bool accepting = needsAccept(f);
        if (accepting) {
            acceptControl(f, 0);
            if (pending_.empty() || pending_.back().event != event::Accepted) return;
        }
        // Notes where the Accepted event stands so that a focus move can be attached to it below.
        // The position matters only when `accepting` is true; the 0 for an empty queue goes
        // unused.
        const std::size_t accepted = pending_.empty() ? 0 : pending_.size() - 1;
        // Remembers which control had the focus on the tab being left, for `focusBackOn`. The
        // older entry is erased first, so a tab has at most one.
        if (const int left = tabOf(f, sheet.id)) {
            std::erase_if(tabFocus_, [&](const auto& t) { return t.first == left; });
            tabFocus_.emplace_back(left, f);
        }
        sheet.selected = id;
        // The focus leaves a control that is no longer on the screen: back
        // where it was on the tab now in front, else to the first control.
        // (A tab visited is no move to the first field, which may start anew.)
        if (f && !holdsFocus(f)) {
            if (int n = focusBackOn(id)) {
                if (accepting)
                    pending_[accepted].thenFocus = n;  // once its handler let it go
                else
                    focusTo(n, false);
            }
        }
        push(PendingEvent{event::NewSelection, sheet.id});
        return;
    }
    // A click on the popup itself, not on one of its items, just hides it; no event is queued.
    if (c.type == ControlType::Menu && c.popup) {
        setVisible(id, false);  // a popup closed without a choice
        return;
    }
    if (!takesFocus(c.type) || c.skip) {
        press(id);  // menu and tool items, regions: the focus stays
        return;
    }
    // A button that leaves the window as cancelled takes none of what was
    // typed on the way: it closes whatever the focused field would say.
    if (state_.focus == id || c.standardClose || c.cancels) {
        press(id);
        return;
    }
    const int f = state_.focus;
    // The field's text is accepted before the focus leaves. Both the move and the press wait on
    // its Accepted event, and a refusal drops them, so the clicked button does not act on a value
    // that was not taken.
    if (needsAccept(f)) {
        acceptControl(f, 0);
        // The click goes on only when the handler leaves the focus alone.
        if (!pending_.empty() && pending_.back().event == event::Accepted) {
            pending_.back().thenFocus = id;
            pending_.back().thenPress = true;
        }
        return;
    }
    // The press follows in `afterEvent`, once the Selected event is handled and if the focus is
    // still on this control.
    focusTo(id, true);
}

// The tab of `sheet` that holds a control (0: none).
int Window::tabOf(int id, int sheet) const {
    // With nested sheets a control has several tabs above it; the climb goes on until it meets the
    // one that belongs to this sheet.
    for (int c = id, guard = 0; c && has(c) && guard < 64; ++guard) {
        const auto& cs = control(c);
        if (cs.type == ControlType::Tab && cs.parent == sheet) return c;
        c = cs.parent;
    }
    return 0;
}

// The remembered control may have been hidden or disabled since, so it is tested again. The
// fallback is the first control of the whole window that takes the focus, which may lie outside
// the tab.
int Window::focusBackOn(int tab) const {
    for (const auto& [t, c] : tabFocus_)
        if (t == tab && focusable(c)) return c;
    return nextFocusable(0, +1);
}

// Moves the focus as a click does but presses nothing. Text waiting in the old field is accepted
// first, and a refusal keeps the focus where it was.
void Window::focusByUser(int id) {
    if (!holdsFocus(id) || state_.focus == id) return;
    const int f = state_.focus;
    if (needsAccept(f)) {
        acceptControl(f, 0);
        if (!pending_.empty() && pending_.back().event == event::Accepted) pending_.back().thenFocus = id;
        return;
    }
    focusTo(id, false);
}

void Window::choose(int id, int row, int k, int column) {
    if (!has(id) || !shown(id) || !enabledWithParents(id)) return;
    auto& c = control(id);
    if (state_.focus != id && focusable(id)) {
        if (needsAccept(state_.focus)) acceptControl(state_.focus, 0);
        focusTo(id, false);
    }
    switch (c.type) {
    case ControlType::List:
        // Also catches the arrow keys on an empty list, which ask for row 1 when there is none.
        if (row < 1 || row > int(c.rows.size())) return;
        c.selected = row;
        push(PendingEvent{event::NewSelection, id, k});
        pending_.back().column = column;
        // A left click the list or its window alerts comes as that key too,
        // once it moved the highlight: the windows that mark the row clicked.
        // (A right click comes as its key by itself.)
        if ((key::base(k) == key::MOUSE_LEFT || key::base(k) == key::MOUSE_LEFT2) &&
            (slot(id).alerts.count(k) || alerts_.count(k))) {
            push(PendingEvent{event::AlertKey, id, k});
            pending_.back().column = column;
        }
        break;
    case ControlType::DropList:
    case ControlType::DropCombo: {
        if (row < 1 || row > int(c.items.size())) return;
        c.selected = row;
        // Keep this in step with `keepDropRow`, which uses the same fallback to the visible text.
        // If the two differed, the next display would take the highlight off the chosen row.
        c.value = row <= int(c.itemValues.size()) ? c.itemValues[row - 1] : c.items[row - 1];
        slot(id).edited = true;
        // Queued before the accept, so the handler of the selection runs ahead of the one for the
        // accepted value.
        push(PendingEvent{event::NewSelection, id, k});
        acceptControl(id);
        break;
    }
    default: break;
    }
}

void Window::typeInto(int id, std::string text) {
    if (!has(id)) return;
    auto& c = control(id);
    if (!takesTyping(c.type) || c.readOnly || !shown(id) || !enabledWithParents(id)) return;
    // The same text again sets no marks, so a view may resend a field's content without causing an
    // accept.
    if (c.value == text) return;
    c.value = std::move(text);
    // The two marks differ in how long they last: `changed` ends when the text is accepted or
    // replaced, `edited` stays until `forgetEdits`.
    slot(id).changed = true;
    slot(id).edited = true;
}

bool Window::edited(int id) const { return has(id) && slot(id).edited; }

void Window::forgetEdits() {
    for (auto& s : slots_) s.edited = false;
}

// A key is tried in a fixed order: its alias, a click on a list, the alerts of the focused control
// and of the window, then its standard meaning. An alerted key stops at its AlertKey event, so
// alerting Enter or Esc also takes away what it would normally do. `pressed` keeps the key before
// aliasing, for the cases that depend on it.
void Window::pressKey(int k) {
    const int pressed = k;
    k = aliasedKey(k);
    const int f = state_.focus;
    // A key aliased to a click (Space) clicks the list's highlighted row.
    if (pressed != k && listShown(f) && (key::base(k) == key::MOUSE_LEFT || key::base(k) == key::MOUSE_LEFT2))
        return choose(f, control(f).selected, k);
    if ((f && has(f) && slot(f).alerts.count(k)) || alerts_.count(k)) {
        push(PendingEvent{event::AlertKey, f, k});
        return;
    }
    // Prompt stands in for "no focus" here, as no case below acts on that type.
    const ControlType t = has(f) ? control(f).type : ControlType::Prompt;
    switch (k) {
    case key::TAB: moveFocus(+1); return;
    case key::SHIFT_TAB:
        // Esc that walks back goes from field to field, as Enter goes on.
        if (pressed == key::ESC)
            moveOn(-1);
        else
            moveFocus(-1);
        return;
    case key::ESC: push(PendingEvent{event::CloseWindow}); return;
    case key::SHIFT_ENTER:
    case key::ENTER:
        if (t == ControlType::Text) {
            typeInto(f, control(f).value + "\n");
            return;
        }
        // Outside a multi-line text Shift+Enter does nothing; plain Enter goes on to press or
        // accept.
        if (k == key::SHIFT_ENTER) return;
        if (t == ControlType::Button || t == ControlType::Check || t == ControlType::Radio) {
            press(f);
            return;
        }
        // The field's event enters the queue ahead of the default button's, so the field's handler
        // has run when the button acts.
        if (needsAccept(f)) acceptControl(f, 0);
        if (int d = defaultButton(); d && focusable(d)) press(d);
        return;
    case key::SPACE:
        if (t == ControlType::Button || t == ControlType::Check || t == ControlType::Radio) press(f);
        return;
    case key::UP:
    case key::DOWN: {
        if (!has(f)) return;
        auto& c = control(f);
        const int d = k == key::DOWN ? 1 : -1;
        if (t == ControlType::List) {
            // The clamp keeps the row inside the list: Down on row 5 of five asks for 6 and gets
            // 5, and the selection is still reported. The inner maximum keeps the clamp's bounds
            // in order when the list is empty.
            choose(f, std::clamp(c.selected + d, 1, std::max(1, int(c.rows.size()))), k);
        } else if (t == ControlType::DropList || t == ControlType::DropCombo) {
            choose(f, std::clamp(c.selected + d, 1, std::max(1, int(c.items.size()))), k);
        } else if (t == ControlType::Spin) {
            // `d` is +1 for Down, hence the minus: with 10 and a step of 5, Up gives 15 and Down
            // gives 5. Text that is not a number counts as 0.
            double v = std::strtod(c.value.c_str(), nullptr) - d * c.step;  // Up raises
            if (c.max > c.min) v = std::clamp(v, c.min, c.max);
            std::ostringstream o;
            o << v;
            // Goes in as if typed, so the variable is written when the field is accepted and not
            // at every step.
            typeInto(f, o.str());
            push(PendingEvent{event::NewSelection, f, k});
        }
        return;
    }
    default:
        // A letter or digit on a list without a locator of its own: the
        // next row shown that starts with it, as a plain list does.
        if (t == ControlType::List && (k & (key::CTRL | key::ALT)) == 0) {
            const int b = key::base(k);
            if (!((b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9'))) return;
            const auto& c = control(f);
            const int n = int(c.rows.size());
            const std::string typed(1, char(b));
            const int from = c.selected > 0 ? c.selected : n;  // none highlighted: from the top
            // Starts at the row after the highlight and wraps round, trying the highlighted row
            // last. With row 3 of five, the order is 4, 5, 1, 2, 3, so pressing the same letter
            // again goes through the rows that match. An empty list does not enter the loop, which
            // also avoids a remainder by zero.
            for (int step = 1; step <= n; ++step) {
                const int row = (from - 1 + step) % n + 1;
                const auto& cells = c.rows[std::size_t(row - 1)];
                if (!cells.empty() && data::foldKeyText(cells.front()).starts_with(typed)) {
                    choose(f, row, k);
                    return;
                }
            }
        }
        return;
    }
}

// Keeps each sheet on a visible tab of its own. A selection that still qualifies stays, otherwise
// the first visible tab is taken, or 0 when the sheet has none.
void Window::fixSheets() {
    for (auto& c : state_.controls) {
        if (c.type != ControlType::Sheet) continue;
        const ControlState* cur = state_.control(c.selected);
        if (cur && cur->type == ControlType::Tab && cur->parent == c.id && cur->visible) continue;
        c.selected = 0;
        for (const auto& t : state_.controls)
            if (t.type == ControlType::Tab && t.parent == c.id && t.visible) {
                c.selected = t.id;
                break;
            }
    }
}

// --------------------------------------------------------------- lifecycle

void Window::open() {
    if (open_) return;
    // What the windows below changed since they last waited (a row just
    // stored) shows behind this one, as before a message box.
    detail::flushThreadWindows();
    thread_ = threadNumber();
    if (!modeless) {
        // Read before this window is pushed, since afterwards the top of the stack is this window.
        // Blocking the one below is what makes this one modal; a modeless window skips both steps
        // and leaves its owner usable.
        Window* below = detail::topWindow();
        state_.props.owner = detail::pushWindow(this);
        if (below) below->inbox_->blocked = true;
    } else if (Window* top = detail::topWindow()) {
        state_.props.owner = top->id();
    }
    {
        std::lock_guard lock(g_windowsMu);
        // From here on `sendInput` can find the window. Input that arrives before the first wait
        // stays in the inbox.
        windows()[state_.id] = inbox_;
    }
    // Tabs, formats and variable texts are settled before the state is copied and handed to the
    // renderer, so the first picture of the window is complete.
    fixSheets();
    parseFormats();
    display();
    // A focus the program set before opening is kept if the control can take it; otherwise the
    // first that can gets it.
    if (!state_.focus || !focusable(state_.focus)) state_.focus = nextFocusable(0, +1);
    open_ = true;
    aborted_ = false;
    // The view numbers its inputs afresh for each opening.
    toldOnce_ = false;
    taken_ = told_ = 0;
    inbox_->dropped = 0;
    lastTimerMs_ = nowMs();
    // The base that `flush` compares with. It has to equal what the renderer gets just below, or
    // changes would be missed or sent twice.
    published_ = state_;
    everPublished_ = true;
    if (Renderer* r = renderer()) r->windowOpened(state_);
    // The opening event comes first, so its handler has run before the first field is reported as
    // selected.
    push(PendingEvent{event::OpenWindow});
    if (state_.focus) push(PendingEvent{event::Selected, state_.focus});
}

// Does nothing for a window that is not open. The registry entry goes first so that no new sender
// finds the inbox, then the window leaves the stack, and only then is the top the window below,
// which is unblocked. Events and input left over are thrown away, because the same object may be
// opened again and must not start with them.
void Window::close() {
    if (!open_) return;
    open_ = false;
    {
        std::lock_guard lock(g_windowsMu);
        windows().erase(state_.id);
    }
    if (!modeless) {
        detail::popWindow(this);
        if (Window* below = detail::topWindow()) below->inbox_->blocked = false;
    }
    pending_.clear();
    {
        std::lock_guard lock(inbox_->m);
        inbox_->q.clear();
    }
    inbox_->blocked = false;
    if (Renderer* r = renderer()) r->windowClosed(state_.id);
}

// The business code writes a list's format string into its picture; the view
// gets it parsed.
bool Window::listShown(int id) const {
    // Input about a list may arrive after the list was hidden or disabled, so `apply` asks this
    // before acting on it.
    return has(id) && control(id).type == ControlType::List && shown(id) && enabledWithParents(id);
}

void Window::parseFormats() {
    for (std::size_t i = 0; i < state_.controls.size(); ++i) {
        ControlState& c = state_.controls[i];
        if (c.type != ControlType::List) continue;
        // A format is parsed again only if its picture differs from the published one or no parsed
        // format was kept. This runs at every flush, so unchanged lists keep the format they have.
        const bool known = everPublished_ && i < published_.controls.size() &&
                           published_.controls[i].picture == c.picture && !published_.controls[i].format.empty();
        if (!known) c.format = parseListFormat(c.picture);
    }
}

void Window::deliver(Input in) { inbox_->deliver(std::move(in)); }

// Applies one input on the window's own thread. The edits sent with it go in first, so that a key
// or click which leaves a field finds the text just typed already there.
void Window::apply(const Input& in) {
    taken_ = std::max(taken_, in.serial);
    for (const auto& [id, text] : in.edits) typeInto(id, text);
    switch (in.kind) {
    case Input::Kind::Type: typeInto(in.control, in.text); break;
    case Input::Kind::Key: pressKey(in.key); break;
    case Input::Kind::Click: click(in.control); break;
    case Input::Kind::WindowClick:
        // Only the window's own alert: no control was under the press, so
        // the focused control's alerts are not asked.
        if (alerts_.count(in.key)) push(PendingEvent{event::AlertKey, 0, in.key});
        break;
    case Input::Kind::Focus: focusByUser(in.control); break;
    case Input::Kind::Choose: choose(in.control, in.row, in.key, in.column); break;
    case Input::Kind::Close: push(PendingEvent{event::CloseWindow}); break;
    case Input::Kind::Moved:
        // Written to the published copy as well, so that the next flush sees no difference and
        // does not send the view back its own move.
        state_.props.rect = in.rect;
        published_.props.rect = in.rect;
        break;
    case Input::Kind::Scroll:
        // The sign gives the direction and the size the number of rows: -3 becomes a ScrollUp of
        // 3, and 0 is ignored.
        if (listShown(in.control) && in.row)
            push(PendingEvent{in.row > 0 ? event::ScrollDown : event::ScrollUp, in.control, std::abs(in.row)});
        break;
    case Input::Kind::Thumb:
        // Any other list's thumb only moves through the rows it shows, which is the view's.
        if (listShown(in.control) && in.row && control(in.control).pagedThumb)
            push(PendingEvent{in.row > 0 ? event::ThumbDown : event::ThumbUp, in.control});
        break;
    case Input::Kind::HeaderClick:
        // The key says the button and the modifiers held (Shift, Ctrl sort otherwise).
        if (listShown(in.control) && in.row > 0) push(PendingEvent{event::headerClick(in.row), in.control, in.key});
        break;
    case Input::Kind::Drop:
        if (!listShown(in.control) || !listShown(in.source) || in.source == in.control) break;
        // The dragged row becomes the source list's highlight first.
        if (in.row && in.row != control(in.source).selected) {
            ControlState& src = control(in.source);
            // A dragged row that no longer exists ends the drop before any event is queued.
            if (in.row < 1 || in.row > int(src.rows.size())) break;
            src.selected = in.row;
            push(PendingEvent{event::NewSelection, in.source});
        }
        // The event belongs to the list dropped on and carries the source list in its third value.
        // It follows the source's NewSelection, so the handler finds the dragged row highlighted.
        push(PendingEvent{event::Drop, in.control, in.source});
        break;
    case Input::Kind::MoveColumn: {
        if (!listShown(in.control) || !control(in.control).movableColumns) break;
        const ControlState& c = control(in.control);
        // The column count comes from the parsed format or from the headings, whichever has more,
        // as a list may be described by either. Both positions are 1-based, and a move onto itself
        // is ignored.
        const int n = int(std::max(c.format.size(), c.columns.size()));
        if (in.row < 1 || in.column < 1 || in.row > n || in.column > n || in.row == in.column) break;
        push(PendingEvent{event::columnMoved(in.row), in.control, in.column});
        break;
    }
    case Input::Kind::Post:
        ++postsReceived_;
        push(PendingEvent{in.event, in.control});
        break;
    case Input::Kind::Deactivated: push(PendingEvent{event::LoseFocus}); break;
    case Input::Kind::Abort: aborted_ = true; break;
    }
}

// Hands out the next event, waiting for input if there is none; false means that the window was
// aborted. Queued events go first, and only when they run out are the focus repaired, variables
// shown, changes sent and the inbox read. Each `continue` starts again from the top, so whatever
// was just added is seen before any wait.
bool Window::nextEvent(PendingEvent& ev) {
    for (;;) {
        // Tested before the queue, so after an abort the events still pending are not handed out.
        if (aborted_) return false;
        if (!pending_.empty()) {
            ev = pending_.front();
            pending_.erase(pending_.begin());
            return true;
        }
        // The focused control was hidden or disabled: the focus moves on.
        if (state_.focus ? !holdsFocus(state_.focus) : nextFocusable(0, +1) != 0) {
            // If nothing else can take the focus, the code goes on to wait instead of looping.
            if (int n = nextFocusable(state_.focus, +1)) {
                focusTo(n, false);
                continue;
            }
        }
        display();
        flush();
        std::deque<Input> got;
        {
            std::lock_guard lock(inbox_->m);
            // The swap empties the inbox in one short step. The inputs are then applied without
            // the lock, so senders are not held up meanwhile.
            got.swap(inbox_->q);
        }
        if (!got.empty()) {
            for (const auto& in : got) apply(in);
            continue;
        }
        // Everything the view sent so far is taken and shown: it may let go
        // of what it held back.
        const std::uint64_t upTo = std::max(taken_, inbox_->dropped.load());
        if (!toldOnce_ || upTo != told_) {
            toldOnce_ = true;
            told_ = upTo;
            if (Renderer* r = renderer()) r->windowWaiting(state_.id, upTo);
        }
        int waitMs = -1;
        InputSource* src = inputSource();
        if (src) {
            // True means that the source has acted, so the loop starts over. On false the wait
            // below uses the `waitMs` it was passed, where a negative number waits without a
            // limit.
            if (src->next(*this, waitMs)) continue;
        } else if (state_.props.timer > 0) {
            // The timer counts hundredths of a second. With the last tick at 5000 ms and a timer
            // of 50, the next is due at 5500; at 5200 the wait is 300 ms, and a tick overdue waits
            // 0.
            const long long due = lastTimerMs_ + state_.props.timer * 10LL;
            waitMs = int(std::max(0LL, due - nowMs()));
        }
        std::unique_lock lock(inbox_->m);
        // Tested under the lock before sleeping, so input that came in after the swap above is not
        // slept through.
        auto ready = [&] { return !inbox_->q.empty(); };
        if (waitMs < 0) {
            inbox_->cv.wait(lock, ready);
        } else if (!inbox_->cv.wait_for(lock, std::chrono::milliseconds(waitMs), ready)) {
            if (!src && state_.props.timer > 0) {
                // Counted from now and not from the time it was due, so a long handler is followed
                // by one late tick and not by a burst of missed ones.
                lastTimerMs_ = nowMs();
                push(PendingEvent{event::Timer});
            }
        }
    }
}

// To be called once the event from `nextEvent` has been handled: it makes the move, focus change
// or press that the event carried. The handler may have closed the window, and then nothing is
// left to do.
void Window::afterEvent(const PendingEvent& ev) {
    if (!open_) return;
    if (!selectedDuringEvent_) {
        if (ev.event == event::Accepted && ev.thenMove) {
            // The target is worked out only now, so controls that the handler hid, disabled or
            // enabled are taken into account.
            const int n =
                ev.pastLookups ? nextPastLookups(ev.control, ev.thenMove) : nextFocusable(ev.control, ev.thenMove);
            if (n) focusTo(n, false);
        } else if (ev.event == event::Accepted && ev.thenFocus) {
            // The handler may have made the target unusable; the focus then stays where it is and
            // the press is dropped too.
            if (focusable(ev.thenFocus)) focusTo(ev.thenFocus, ev.thenPress);
        } else if (ev.event == event::Selected && ev.thenPress && state_.focus == ev.control) {
            press(ev.control);
        }
    }
    display();
}

void Window::flush() {
    if (!open_) return;
    fixSheets();
    parseFormats();
    Renderer* r = renderer();
    WindowChange ch;
    ch.window = state_.id;
    ch.props = state_.props;
    ch.propsChanged = !(state_.props == published_.props);
    ch.focus = state_.focus;
    ch.focusChanged = state_.focus != published_.focus;
    // Controls are compared whole, and one that differs is sent complete. Those added since the
    // last flush have no published copy and are sent as well.
    for (std::size_t i = 0; i < state_.controls.size(); ++i) {
        if (i >= published_.controls.size() || !(state_.controls[i] == published_.controls[i]))
            ch.controls.push_back(state_.controls[i]);
    }
    if (!ch.propsChanged && !ch.focusChanged && ch.controls.empty()) return;
    // Updated even when there is no renderer, so the comparison starts from the current state at
    // the next flush.
    published_ = state_;
    if (r) r->windowChanged(ch);
}

// Changes only the window's state; an open window shows the new look at its next flush.
void Window::takeTheme(int colourStyle) { applyTheme(state_.props, state_.controls, colourStyle); }

}  // namespace clinora::ui
