// The suite's process, the bridge to it and the parts both applications share.
#include <com/sun/star/awt/XTopWindow.hpp>
#include <com/sun/star/awt/XTopWindow2.hpp>
#include <com/sun/star/awt/XWindow2.hpp>
#include <com/sun/star/bridge/UnoUrlResolver.hpp>
#include <com/sun/star/bridge/XUnoUrlResolver.hpp>
#include <com/sun/star/connection/NoConnectException.hpp>
#include <com/sun/star/frame/Desktop.hpp>
#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/frame/XFrame.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/frame/XStorable.hpp>
#include <com/sun/star/lang/DisposedException.hpp>
#include <com/sun/star/script/provider/XScript.hpp>
#include <com/sun/star/script/provider/XScriptProvider.hpp>
#include <com/sun/star/script/provider/XScriptProviderFactory.hpp>
#include <com/sun/star/script/provider/XScriptProviderSupplier.hpp>
#include <com/sun/star/script/provider/theMasterScriptProviderFactory.hpp>
#include <com/sun/star/uno/DeploymentException.hpp>
#include <com/sun/star/util/XCloseable.hpp>
#include <cppuhelper/bootstrap.hxx>
#include <rtl/bootstrap.hxx>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>
#include <utility>

#include "platform/suite/pipes.hpp"
#include "platform/suite/suite.hpp"
#include "platform/suite/uno_common.hpp"
#include "platform/suite/uno_entry.hpp"

extern char** environ;

namespace clinora::suite {

namespace fs = std::filesystem;
using namespace uno;

namespace {
// The program's list of process groups to end with it (set by the entry).
UnoHooks g_hooks{};
void listGroupToEnd(pid_t group) {
    if (g_hooks.listGroupToEnd) g_hooks.listGroupToEnd(group);
}
void unlistGroupToEnd(pid_t group) {
    if (g_hooks.unlistGroupToEnd) g_hooks.unlistGroupToEnd(group);
}
}  // namespace

namespace uno {

std::string fileUrl(const std::string& file) {
    if (file.rfind("file:", 0) == 0 || file.rfind("private:", 0) == 0) return file;
    std::error_code ec;
    const fs::path abs = fs::absolute(file, ec);
    std::string out = "file://";
    static const char* hex = "0123456789ABCDEF";
    for (unsigned char c : abs.string()) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~')
            out += char(c);
        else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// The class is looked at first because >>= leaves its target unchanged when the type does not fit.
// A void Any and classes not listed, such as sequences and interfaces, give empty text.
std::string anyText(const Any& v) {
    switch (v.getValueTypeClass()) {
    case css::uno::TypeClass_BOOLEAN: return flagText(*static_cast<const sal_Bool*>(v.getValue()));
    case css::uno::TypeClass_STRING: {
        rtl::OUString s;
        v >>= s;
        return str(s);
    }
    case css::uno::TypeClass_BYTE:
    case css::uno::TypeClass_SHORT:
    case css::uno::TypeClass_UNSIGNED_SHORT:
    case css::uno::TypeClass_LONG:
    case css::uno::TypeClass_UNSIGNED_LONG:
    case css::uno::TypeClass_HYPER:
    case css::uno::TypeClass_FLOAT:
    case css::uno::TypeClass_DOUBLE: {
        double d = 0;
        v >>= d;
        return numberText(d);
    }
    // An enum is stored as a 32-bit integer, but >>= to a number does not accept it, so the value
    // is read in place.
    case css::uno::TypeClass_ENUM: return std::to_string(*static_cast<const sal_Int32*>(v.getValue()));
    default: return {};
    }
}

// Text that is neither one of these words nor starts with a number other than zero is off: -1 and
// 2 are on, while 0, False and empty text are off.
bool isOn(std::string_view v) {
    if (v == "True" || v == "true" || v == "TRUE") return true;
    return numberOf(v) != 0;
}

// strtod needs a terminated string, which a view does not promise, hence the copy. It ignores what
// follows the leading number, so 12pt gives 12; def is returned only when no number stands at the
// start.
double numberOf(std::string_view v, double def) {
    const std::string s(v);
    char* end = nullptr;
    const double d = std::strtod(s.c_str(), &end);
    return end != s.c_str() ? d : def;
}

namespace {
// RGB of the spreadsheet's colour indexes 1..56.
const sal_Int32 kPalette[56] = {0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF,
                                0x800000, 0x008000, 0x000080, 0x808000, 0x800080, 0x008080, 0xC0C0C0, 0x808080,
                                0x9999FF, 0x993366, 0xFFFFCC, 0xCCFFFF, 0x660066, 0xFF8080, 0x0066CC, 0xCCCCFF,
                                0x000080, 0xFF00FF, 0xFFFF00, 0x00FFFF, 0x800080, 0x800000, 0x008080, 0x0000FF,
                                0x00CCFF, 0xCCFFFF, 0xCCFFCC, 0xFFFF99, 0x99CCFF, 0xFF99CC, 0xCC99FF, 0xFFCC99,
                                0x3366FF, 0x33CCCC, 0x99CC00, 0xFFCC00, 0xFF9900, 0xFF6600, 0x666699, 0x969696,
                                0x003366, 0x339966, 0x003300, 0x333300, 0x993300, 0x993366, 0x333399, 0x333333};
}  // namespace

sal_Int32 paletteColour(int index) { return index >= 1 && index <= 56 ? kPalette[index - 1] : -1; }
// Some colours stand in the table twice and the lowest index wins: 0xFF00FF is at 7 and 26 and
// gives 7. A colour not in the table gives 0.
int paletteIndex(sal_Int32 rgb) {
    for (int i = 0; i < 56; ++i)
        if (kPalette[i] == rgb) return i + 1;
    return 0;
}

// Reads or sets one property of a page style for both applications; word selects the word
// processor's numbering. A set answers empty text, while nullopt means that what is none of the
// names handled here, so callers must tell the two apart. state belongs to the caller and
// remembers the paper size code.
std::optional<std::string> pageStyle(Call& c, const Reference<css::uno::XInterface>& style, const std::string& what,
                                     bool word, std::map<std::string, std::string>& state) {
    const std::string& v = c.value;
    auto margin = [&](const char* prop) -> std::optional<std::string> {
        if (c.set())
            setProp(style, prop, fromPoints(numberOf(v)));
        else {
            sal_Int32 m = 0;
            getProp(style, prop) >>= m;
            // The style keeps whole hundredths of a millimetre, so the points are rounded to two
            // decimals: 2000 comes back as 56.69.
            return numberText(std::round(toPoints(m) * 100) / 100);
        }
        return std::string();
    };
    if (what == "topmargin") return margin("TopMargin");
    if (what == "bottommargin") return margin("BottomMargin");
    if (what == "leftmargin") return margin("LeftMargin");
    if (what == "rightmargin") return margin("RightMargin");
    if (what == "orientation") {
        bool landscape = false;
        getProp(style, "IsLandscape") >>= landscape;
        // The spreadsheet counts 1 portrait and 2 landscape, the word processor 0 and 1.
        if (!c.set()) return std::string(landscape ? (word ? "1" : "2") : (word ? "0" : "1"));
        const bool want = int(numberOf(v)) == (word ? 1 : 2);
        // Width and height are swapped only on a change. A page of 21000 x 29700 set to landscape
        // becomes 29700 x 21000, and setting landscape again leaves it so.
        if (want != landscape) {
            sal_Int32 w = 0, h = 0;
            getProp(style, "Width") >>= w;
            getProp(style, "Height") >>= h;
            setProp(style, "IsLandscape", want);
            setProp(style, "Width", h);
            setProp(style, "Height", w);
        }
        return std::string();
    }
    if (what == "papersize") {
        // The answer is the code last set through here, not one worked out from the page's size;
        // it is empty before the first set.
        if (!c.set()) return state["papersize"];
        // Spreadsheet: 1 letter, 5 legal, 8 A3, 9 A4, 11 A5; word processor:
        // 2 letter, 4 legal, 6 A3, 7 A4, 9 A5.
        sal_Int32 w = 21000, h = 29700;
        const int n = int(numberOf(v));
        // The word processor's codes are mapped to the spreadsheet's so that one switch serves
        // both: word 2 becomes 1 and selects letter. A code without a case keeps the A4 size set
        // above.
        const int kind = word ? (n == 2 ? 1 : n == 4 ? 5 : n == 6 ? 8 : n == 9 ? 11 : 9) : n;
        switch (kind) {
        case 1:
            w = 21590;
            h = 27940;
            break;
        case 5:
            w = 21590;
            h = 35560;
            break;
        case 8:
            w = 29700;
            h = 42000;
            break;
        case 11:
            w = 14800;
            h = 21000;
            break;
        default: break;
        }
        bool landscape = false;
        getProp(style, "IsLandscape") >>= landscape;
        // The sizes above are upright, so a landscape page takes them swapped and keeps its
        // orientation: A3 gives 42000 x 29700.
        setProp(style, "Width", landscape ? h : w);
        setProp(style, "Height", landscape ? w : h);
        state["papersize"] = v;
        return std::string();
    }
    return std::nullopt;
}

// The shared routes are tried before the application's own. A shared handler that answers nullopt,
// as version does for a write, also lets the call go on to app.
std::optional<std::string> Evaluator::eval(Call& c) {
    normalize(c.m);
    if (auto r = common(c)) return r;
    return app(c);
}

std::optional<std::string> Evaluator::version(Call& c) {
    if (!c.get()) return std::nullopt;
    return state_.count("version") ? state_["version"] : std::string("7.4");
}

// Serves several routes by using the last member's name as key, so DisplayAlerts and
// ScreenUpdating keep separate values. A flag not yet set reads -1, which is True.
std::optional<std::string> Evaluator::windowFlag(Call& c) {
    // Kept as given: the suite has no switch for them.
    const std::string key = c.m.back().lower;
    if (c.set()) {
        state_[key] = c.value;
        return std::string();
    }
    auto it = state_.find(key);
    return it == state_.end() ? std::string("-1") : it->second;
}

namespace {
// Walks from the document over its controller and frame to the window around it. Each step may be
// missing, for instance in a document without a view; the result is then a null reference, which
// the callers must allow for.
Reference<css::awt::XWindow> windowOf(const Reference<css::lang::XComponent>& doc) {
    Reference<css::frame::XModel> model(doc, UNO_QUERY);
    if (!model.is()) return {};
    Reference<css::frame::XController> controller = model->getCurrentController();
    if (!controller.is()) return {};
    Reference<css::frame::XFrame> frame = controller->getFrame();
    return frame.is() ? frame->getContainerWindow() : Reference<css::awt::XWindow>();
}
bool shownWindow(const Reference<css::awt::XWindow>& w) {
    Reference<css::awt::XWindow2> w2(w, UNO_QUERY);
    return w2.is() && w2->isVisible();
}
// 1 maximised, 2 minimised, as the office classes write them (and the
// spreadsheet's own -4137 and -4140); anything else is a normal window.
int windowStateOf(const std::string& v) {
    const int n = int(numberOf(v));
    return n == 1 || n == -4137 ? 1 : n == 2 || n == -4140 ? 2 : 0;
}
}  // namespace

// Thrown as a UNO exception so that UnoServer::run turns it into the call's error text, like a
// refusal by the suite itself.
void Evaluator::noDisplay() const {
    throw css::uno::Exception(
        ou("esta estación no tiene pantalla (o el programa de oficina se instaló sin ventanas), los documentos "
           "quedan ocultos"),
        nullptr);
}

// Needs both a display and a Visible that was switched on; until Visible is set, documents stay
// hidden.
bool Evaluator::showing() const { return display_ && isOn(state_.count("visible") ? state_.at("visible") : "0"); }

// Applies the stored WindowState and waits until the window reports it. A hidden window is left
// alone: the value stays in state_, and shown calls this again after making the window visible.
void Evaluator::arrange(const Reference<css::lang::XComponent>& doc) {
    Reference<css::awt::XWindow> w = windowOf(doc);
    if (!shownWindow(w)) return;
    Reference<css::awt::XTopWindow2> top(w, UNO_QUERY);
    if (!top.is() || !state_.count("windowstate")) return;
    const int want = windowStateOf(state_["windowstate"]);
    const auto ask = [&] {
        if (want == 1) {
            // A minimised window is put back first: one still minimised is not maximised.
            if (top->getIsMinimized()) {
                top->setIsMinimized(false);
                top->toFront();
            }
            top->setIsMaximized(false);
            top->setIsMaximized(true);
        } else if (want == 2) {
            top->setIsMinimized(true);
        } else {
            top->setIsMinimized(false);
            top->setIsMaximized(false);
        }
    };
    // A window can be maximised and minimised at once, so maximised counts only while it is not
    // minimised, and normal means neither flag.
    const auto done = [&] {
        const bool minimised = top->getIsMinimized(), maximised = top->getIsMaximized();
        return want == 1 ? maximised && !minimised : want == 2 ? minimised : !minimised && !maximised;
    };
    ask();
    // A busy window manager can drop a request made while the window is
    // still being mapped; the window tells its state once the manager has
    // set it, so the request is made again until it does. The limit is for
    // a loaded station: an idle one answers within a few tries.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    // Looks every 50 ms and asks again on each fifth look, about every 250 ms. When the time runs
    // out the method returns without an error.
    for (int i = 1; !done() && std::chrono::steady_clock::now() < until; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (i % 5 == 0) ask();
    }
}

void Evaluator::shown(const Reference<css::lang::XComponent>& doc) {
    if (!showing()) return;
    Reference<css::awt::XWindow> w = windowOf(doc);
    if (!w.is()) return;
    // This has to come before arrange, which leaves hidden windows alone.
    w->setVisible(true);
    arrange(doc);
    Reference<css::awt::XTopWindow> top(w, UNO_QUERY);
    if (top.is()) top->toFront();
}

// With no document open a read answers the stored wish, and without a display it answers 0
// whatever was stored. A write reaches every open document, not just the active one.
std::optional<std::string> Evaluator::visible(Call& c) {
    const auto docs = documents();
    if (!c.set()) {
        // What the user sees: the active document's window.
        if (!display_) return std::string("0");
        if (docs.empty()) return flagText(showing());
        return flagText(shownWindow(windowOf(docs.back())));
    }
    const bool on = isOn(c.value);
    if (on && !display_) noDisplay();
    // Stored before the loop because shown asks showing, which reads this entry. noDisplay throws
    // earlier, so a refused True is not remembered.
    state_["visible"] = c.value;
    for (const auto& doc : docs) {
        if (on)
            shown(doc);
        else if (Reference<css::awt::XWindow> w = windowOf(doc); w.is())
            w->setVisible(false);
    }
    return std::string();
}

// A read asks the window itself when one is shown, since the user may have changed it, and
// otherwise gives the stored value or -4143 for normal. A write keeps the value for later and
// applies it to the active document only.
std::optional<std::string> Evaluator::windowState(Call& c) {
    const auto docs = documents();
    if (!c.set()) {
        Reference<css::awt::XTopWindow2> top(docs.empty() ? nullptr : windowOf(docs.back()), UNO_QUERY);
        if (!top.is() || !shownWindow(windowOf(docs.back())))
            return state_.count("windowstate") ? state_["windowstate"] : std::string("-4143");
        return std::string(top->getIsMinimized() ? "2" : top->getIsMaximized() ? "1" : "-4143");
    }
    if (windowStateOf(c.value) != 0 && !display_) noDisplay();
    state_["windowstate"] = c.value;
    if (!docs.empty()) arrange(docs.back());
    return std::string();
}

// Answers -1 even when there is no document or its window is hidden, so the result does not tell
// whether anything came to the front.
std::optional<std::string> Evaluator::activate(Call&) {
    const auto docs = documents();
    if (!docs.empty()) {
        Reference<css::awt::XWindow> w = windowOf(docs.back());
        Reference<css::awt::XTopWindow> top(w, UNO_QUERY);
        if (top.is() && shownWindow(w)) {
            top->toFront();
            w->setFocus();
        }
    }
    return std::string("-1");
}

std::optional<std::string> Evaluator::centimetersToPoints(Call& c) {
    // An inch is 72 points or 2.54 cm, so 2.54 gives 72.
    return numberText(c.arg(0, 0).asNumber() * 72.0 / 2.54);
}

// An index without a case gives empty text, which still counts as an answered call, not as an
// unknown route.
std::optional<std::string> Evaluator::international(Call& c) {
    // Answers for the automation locale, United States English.
    switch (int(c.arg(0, 0).asNumber())) {
    case 1: return std::string("1");
    case 3: return std::string(".");
    case 4: return std::string(",");
    case 5: return std::string(",");
    case 17: return std::string("/");
    case 18: return std::string(":");
    case 25: return std::string("$");
    default: return std::string();
    }
}

const Route<Evaluator::Handler> Evaluator::kCommon[] = {
    {"version", &Evaluator::version},
    {"visible", &Evaluator::visible},
    {"windowstate", &Evaluator::windowState},
    {"displayalerts", &Evaluator::windowFlag},
    {"screenupdating", &Evaluator::windowFlag},
    {"activewindow.windowstate", &Evaluator::windowState},
    {"activate", &Evaluator::activate},
    {"centimeterstopoints", &Evaluator::centimetersToPoints},
    {"international", &Evaluator::international},
};

std::optional<std::string> Evaluator::common(Call& c) {
    const Route<Handler>* r = findRoute(kCommon, c.m);
    return r ? (this->*r->handler)(c) : std::nullopt;
}

// Application.Visible and Visible thus reach the same route. A lone Application is left as it is,
// so the path does not become empty.
void Evaluator::normalize(std::vector<Member>& m) {
    // "Application." is the root every global member hangs from.
    if (m.size() > 1 && m[0].lower == "application") m.erase(m.begin());
}

std::vector<RouteTable> commonRouteTables() { return {{"common", routePaths(Evaluator::kCommon)}}; }

// Normalises like eval, so that the pattern named here is the one a call would take.
std::string commonRouteOf(const std::string& table, std::vector<Member> members) {
    if (table != "common") return {};
    Evaluator::normalize(members);
    const auto* r = findRoute(Evaluator::kCommon, members);
    return r ? std::string(r->path) : std::string();
}

Reference<css::lang::XComponent> Evaluator::load(const std::string& url, bool asTemplate, const std::string& password) {
    Reference<css::frame::XComponentLoader> loader(desktop_, UNO_QUERY_THROW);
    // Hidden until shown, so that what the user sees is the finished document.
    std::vector<css::beans::PropertyValue> p{pv("Hidden", Any(!showing()))};
    // The optional properties are passed only when asked for, so an empty password is not sent as
    // one.
    if (asTemplate) p.push_back(pv("AsTemplate", Any(true)));
    if (!password.empty()) p.push_back(pv("Password", Any(ou(password))));
    return loader->loadComponentFromURL(ou(url), ou("_blank"), 0,
                                        Sequence<css::beans::PropertyValue>(p.data(), sal_Int32(p.size())));
}

void Evaluator::store(const Reference<css::lang::XComponent>& doc, const std::string& file, const char* filter,
                      bool asDocument) {
    Reference<css::frame::XStorable> s(doc, UNO_QUERY_THROW);
    const auto how = props({pv("FilterName", Any(rtl::OUString::createFromAscii(filter))), pv("Overwrite", Any(true))});
    // storeAsURL makes the file the document's own location, so later saves go there; storeToURL
    // writes a copy and leaves the document tied to its old file.
    if (asDocument)
        s->storeAsURL(ou(fileUrl(file)), how);
    else
        s->storeToURL(ou(fileUrl(file)), how);
}

// A document may already be gone or refuse to close; exceptions end here, so the caller goes on
// but does not learn of it. close(true) hands the duty to close over to whoever objected.
void Evaluator::close(const Reference<css::lang::XComponent>& doc) {
    if (!doc.is()) return;
    Reference<css::util::XCloseable> c(doc, UNO_QUERY);
    try {
        if (c.is())
            c->close(true);
        else
            doc->dispose();
    } catch (const css::uno::Exception&) {}
}

// Looks for a Basic macro in the document and then in the suite's own macros, and returns true
// once an invoke has come back. Sumar becomes Standard.Module1.Sumar, Caja.Sumar becomes
// Standard.Caja.Sumar, and a name with two dots is taken as it is.
bool Evaluator::runMacro(const Reference<css::lang::XComponent>& doc, std::string name) {
    if (name.size() >= 2 && name.front() == '"' && name.back() == '"') name = name.substr(1, name.size() - 2);
    // Basic's library.module.macro; a bare name lives in Standard.
    int dots = 0;
    for (char ch : name) dots += ch == '.';
    const std::string full = dots >= 2 ? name : dots == 1 ? "Standard." + name : "Standard.Module1." + name;
    for (const char* where : {"document", "application"}) {
        try {
            Reference<css::script::provider::XScriptProvider> provider;
            if (std::string(where) == "document") {
                Reference<css::script::provider::XScriptProviderSupplier> sup(doc, UNO_QUERY);
                if (!sup.is()) continue;
                provider = sup->getScriptProvider();
            } else {
                provider.set(css::script::provider::theMasterScriptProviderFactory::get(ctx_)->createScriptProvider(
                                 Any(ou("user"))),
                             UNO_QUERY);
            }
            if (!provider.is()) continue;
            Reference<css::script::provider::XScript> script =
                provider->getScript(ou("vnd.sun.star.script:" + full + "?language=Basic&location=" + where));
            Sequence<Any> out;
            Sequence<sal_Int16> outIdx;
            script->invoke(Sequence<Any>(), outIdx, out);
            return true;
        } catch (const css::uno::RuntimeException&) {
            // A RuntimeException can mean that the suite is gone, which run has to see; after
            // other exceptions the next place is tried.
            throw;
        } catch (const css::uno::Exception&) {}
    }
    return false;
}

// The name is the count plus one, so the first object is #1. Entries must therefore not be erased
// from handles_: with one gone, the next name could repeat one in use. The map's reference also
// keeps the object alive.
std::string Evaluator::handle(const Reference<css::uno::XInterface>& obj) {
    const std::string name = "#" + std::to_string(handles_.size() + 1);
    handles_[name] = obj;
    return name;
}

Reference<css::uno::XInterface> Evaluator::handleObject(const std::string& name) const {
    auto it = handles_.find(name);
    return it == handles_.end() ? Reference<css::uno::XInterface>() : it->second;
}

}  // namespace uno

std::vector<RouteTable> routeTables(Application app) {
    std::vector<RouteTable> out = commonRouteTables();
    for (auto& t : app == Application::Spreadsheet ? calcRouteTables() : writerRouteTables()) out.push_back(t);
    return out;
}

// Text that cannot be parsed gives empty text, the same answer as a path that no route fits.
std::string routeOf(Application app, const std::string& table, std::string_view path) {
    auto members = parsePath(path);
    if (!members || members->empty()) return {};
    if (table == "common") return commonRouteOf(table, *members);
    return app == Application::Spreadsheet ? calcRouteOf(table, *members) : writerRouteOf(table, *members);
}

namespace {

// The local UNO context through which a resolver reaches a suite, made once and shared by all
// servers, so the first programDir decides the type and service files for the whole program. The
// bootstrap variables must be set before the context is made. If that throws, ctx stays null and
// the next call tries again.
Reference<css::uno::XComponentContext> localContext(const fs::path& programDir) {
    static std::mutex m;
    static Reference<css::uno::XComponentContext> ctx;
    std::lock_guard<std::mutex> lock(m);
    if (!ctx.is()) {
        const std::string dir = "file://" + programDir.string();
        std::string types = dir + "/types.rdb";
        for (const char* more : {"/types/offapi.rdb", "/types/oovbaapi.rdb"})
            if (fs::exists(programDir.string() + more)) types += " " + dir + more;
        rtl::Bootstrap::set(ou("UNO_TYPES"), ou(types));
        rtl::Bootstrap::set(ou("UNO_SERVICES"), ou(dir + "/services.rdb"));
        ctx = cppu::defaultBootstrap_InitialComponentContext();
    }
    return ctx;
}

// Turns off what a first start would show.
void prepareProfile(const fs::path& dir) {
    fs::create_directories(dir / "user");
    std::ofstream f(dir / "user" / "registrymodifications.xcu");
    f << R"(<?xml version="1.0" encoding="UTF-8"?>
<oor:items xmlns:oor="http://openoffice.org/2001/registry" xmlns:xs="http://www.w3.org/2001/XMLSchema" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
<item oor:path="/org.openoffice.Office.Common/Misc"><prop oor:name="ShowTipOfTheDay" oor:op="fuse"><value>false</value></prop></item>
<item oor:path="/org.openoffice.Office.Common/Misc"><prop oor:name="FirstRun" oor:op="fuse"><value>false</value></prop></item>
<item oor:path="/org.openoffice.Office.Common/Save/Document"><prop oor:name="AutoSave" oor:op="fuse"><value>false</value></prop></item>
<item oor:path="/org.openoffice.Office.Common/Security/Scripting"><prop oor:name="MacroSecurityLevel" oor:op="fuse"><value>3</value></prop></item>
</oor:items>
)";
}

// The file in a private profile that names its suite's process: a profile
// whose suite no longer runs is removed at the next start (a suite left to
// the user outlives the program that made it).
void writeProfileOwner(const fs::path& profile, pid_t pid) { std::ofstream(profile / kProfileOwner) << pid << "\n"; }

// The pipes the suite of a profile left behind, once it has ended: they date
// from its start, when its owner file was written.
void removeLeftPipes(const fs::path& profile) {
    std::error_code ec;
    auto since = fs::last_write_time(profile / kProfileOwner, ec);
    // Without an owner file no date is known; the latest possible time then leaves only the pipe
    // that carries the profile's name to be removed.
    if (ec) since = fs::file_time_type::max();
    removeDeadPipes(kPipeFolder, profile.filename().string(), since);
}

// Clears up after earlier runs. Signal 0 sends nothing and only tells whether the process exists:
// ESRCH means that it is gone, while another failure, such as EPERM, means that something runs
// under that number, and the profile stays.
void removeEndedProfiles() {
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(fs::temp_directory_path(ec), ec)) {
        if (e.path().filename().string().rfind("clinora-oficina-", 0) != 0) continue;
        std::ifstream owner(e.path() / kProfileOwner);
        pid_t pid = 0;
        if (!(owner >> pid) || pid <= 0) continue;  // not a profile of ours, or still being made
        if (::kill(pid, 0) != 0 && errno == ESRCH) {
            // The pipes go first, because their date is read from the owner file that remove_all
            // deletes.
            removeLeftPipes(e.path());
            fs::remove_all(e.path(), ec);
        }
    }
}

// Drives one suite: each path goes through run to the evaluator, while a second thread, the
// watchdog, times the call. The server either owns its process, which quit ends, or is attached to
// the user's suite, which goes on. Only the call fields shared with the watchdog are locked, so
// calls must come one at a time.
class UnoServer final : public Server {
public:
    // pid -1: the user's own suite, attached to and never ended.
    UnoServer(pid_t pid, fs::path profile, Reference<css::frame::XDesktop2> desktop,
              std::unique_ptr<Evaluator> evaluator, int callSeconds)
        : pid_(pid),
          attached_(pid < 0),
          profile_(std::move(profile)),
          desktop_(std::move(desktop)),
          eval_(std::move(evaluator)),
          callSeconds_(callSeconds) {
        // Started in the body, when the members the thread uses exist. An attached server has no
        // watchdog, so a long call cannot kill the user's suite.
        if (!attached_) watchdog_ = std::thread([this] { watch(); });
    }
    ~UnoServer() override {
        quit();
        // quit can return before it stops the watchdog, and destroying a thread that is still
        // joinable would end the program. Calling this a second time does nothing.
        stopWatching();
    }

    // A failed read and an empty answer both give empty text; error_, cleared at each run, tells
    // them apart.
    std::string read(std::string_view path) override {
        Call c;
        c.mode = Call::Mode::Get;
        return run(path, c).value_or(std::string());
    }
    bool write(std::string_view path, std::string_view value) override {
        Call c;
        c.mode = Call::Mode::Set;
        c.value = std::string(value);
        return run(path, c).has_value();
    }
    bool perform(std::string_view path) override {
        Call c;
        c.mode = Call::Mode::Perform;
        return run(path, c).has_value();
    }
    bool running() override { return alive(); }

    void setCallSeconds(int seconds) override {
        {
            std::lock_guard<std::mutex> lock(watchMutex_);
            callSeconds_ = seconds;
        }
        // Wakes a watchdog that was idle because the bound was 0. A call already being timed keeps
        // its old limit, which watch worked out beforehand.
        watchWake_.notify_all();
    }

    // Hands the suite over to the user: it lives on, but this object can no longer use it. The
    // watchdog goes first, so that it cannot kill a suite that has been given away.
    void leave() override {
        stopWatching();
        eval_.reset();
        desktop_.clear();
        dead_ = true;
        // For a suite already reaped pid_ is kept, so that the quit in the destructor still
        // removes its profile.
        if (attached_ || pid_ <= 0 || exited_) return;
        // No longer ended with the program; whoever waits for it removes its profile.
        unlistGroupToEnd(pid_);
        // The thread has its own copies of pid and profile because the server may be destroyed
        // long before the suite ends. If the program ends first, removeEndedProfiles does this
        // work at a later start.
        std::thread([pid = pid_, profile = profile_] {
            int status = 0;
            while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
            removeLeftPipes(profile);
            std::error_code ec;
            fs::remove_all(profile, ec);
        }).detach();
        pid_ = -1;
    }

    // Ends an owned suite in steps: close and terminate, up to 30 seconds of waiting, SIGTERM and
    // 10 more, then SIGKILL. A second call finds pid_ at -1, or the evaluator gone, and does
    // nothing more.
    void quit() override {
        if (attached_) {
            // The user's suite goes on with the user's documents; only ours are closed.
            if (eval_ && alive()) {
                try {
                    eval_->closeAll();
                } catch (const css::uno::Exception&) {}
            }
            eval_.reset();
            desktop_.clear();
            dead_ = true;
            return;
        }
        if (pid_ <= 0) return;
        // The watchdog signals pid_, so it is joined before the process is reaped and its number
        // can pass to another.
        stopWatching();
        if (alive()) {
            try {
                eval_->closeAll();
                desktop_->terminate();
            } catch (const css::uno::Exception&) {}
        }
        eval_.reset();
        desktop_.clear();
        // The suite ends by itself once told; a stuck one is ended.
        if (!waitExit(std::chrono::seconds(30))) {
            ::kill(pid_, SIGTERM);
            if (!waitExit(std::chrono::seconds(10))) {
                ::kill(pid_, SIGKILL);
                waitExit(std::chrono::seconds(10));
            }
        }
        pid_ = -1;
        // Must follow the end of the process, since pipes still listened on are left alone, and
        // come before remove_all, which takes the dated owner file away.
        removeLeftPipes(profile_);
        std::error_code ec;
        fs::remove_all(profile_, ec);
    }
    pid_t pid() const override { return exited_ || attached_ ? -1 : pid_; }

private:
    // A call that keeps the suite busy past the bound ends the suite: the
    // bridge then fails the call, and the user's program is free again.
    void watch() {
        std::unique_lock<std::mutex> lock(watchMutex_);
        while (!stopWatch_) {
            // A bound of 0 or less means no limit, and the thread sleeps until it is notified.
            if (!callUnderWay_ || callSeconds_ <= 0) {
                watchWake_.wait(lock);
                continue;
            }
            // The number tells this call from the next: if call 7 ends and call 8 begins before
            // this thread wakes, callUnderWay_ is true again and only the number shows that the
            // limit was for call 7.
            const std::uint64_t call = callNumber_;
            const auto until = callStart_ + std::chrono::seconds(callSeconds_);
            if (watchWake_.wait_until(lock, until, [&] { return stopWatch_ || !callUnderWay_ || callNumber_ != call; }))
                continue;
            // Set under the lock that callEnds takes, so the failed call is sure to see it. The
            // negative pid signals the whole process group.
            overran_ = true;
            ::kill(-pid_, SIGKILL);
            callUnderWay_ = false;
        }
    }
    void stopWatching() {
        if (!watchdog_.joinable()) return;
        {
            std::lock_guard<std::mutex> lock(watchMutex_);
            // Set under the lock, so that the watchdog cannot miss it between its test and its
            // wait.
            stopWatch_ = true;
        }
        watchWake_.notify_all();
        watchdog_.join();
    }
    void callBegins() {
        if (!watchdog_.joinable()) return;
        {
            std::lock_guard<std::mutex> lock(watchMutex_);
            ++callNumber_;
            callStart_ = std::chrono::steady_clock::now();
            callUnderWay_ = true;
        }
        watchWake_.notify_all();
    }
    // Whether the watchdog ended the suite during the call.
    bool callEnds() {
        if (!watchdog_.joinable()) return false;
        std::lock_guard<std::mutex> lock(watchMutex_);
        callUnderWay_ = false;
        watchWake_.notify_all();
        // Reads and clears the flag in one step, so the next call starts without it. A call that
        // came back just as the bound passed also counts as overrun, because its suite has been
        // killed.
        return std::exchange(overran_, false);
    }

    // An attached suite can only be tested by calling it, and one failure marks it dead for good.
    // For an owned one waitpid asks without blocking and may reap the process, so exited_ is
    // tested first: a reaped pid must not be waited for again.
    bool alive() {
        if (attached_) {
            if (dead_ || !desktop_.is()) return false;
            try {
                desktop_->getCurrentFrame();
                return true;
            } catch (const css::uno::RuntimeException&) {
                dead_ = true;
                return false;
            }
        }
        if (pid_ <= 0 || exited_ || dead_) return false;
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) == pid_) reaped();
        return !exited_;
    }
    // From here the number can be given to another process, so it leaves the list of groups to end
    // with the program.
    void reaped() {
        exited_ = true;
        unlistGroupToEnd(pid_);
    }
    // Polls every 50 ms and returns false only when the limit passes. A waitpid error counts as
    // ended too, since there is then no child left to wait for.
    bool waitExit(std::chrono::seconds limit) {
        const auto until = std::chrono::steady_clock::now() + limit;
        while (!exited_) {
            int status = 0;
            const pid_t r = ::waitpid(pid_, &status, WNOHANG);
            if (r == pid_ || r < 0) {
                reaped();
                break;
            }
            if (std::chrono::steady_clock::now() > until) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return true;
    }

    // The common way in for read, write and perform: it parses the path, checks the suite, times
    // the call and turns each failure into nullopt with a reason in error_. An empty string is a
    // success without an answer.
    std::optional<std::string> run(std::string_view path, Call& c) {
        error_.clear();
        auto members = parsePath(path);
        if (!members || members->empty()) {
            error_ = "La orden «" + std::string(path) + "» no se entiende.";
            return std::nullopt;
        }
        c.m = std::move(*members);
        // quit destroys the evaluator, so it is handled here and not by a handler running inside
        // that evaluator. Standing before the alive test, it also cleans up after a dead suite.
        if (c.m.size() == 1 && c.m[0].lower == "quit" && !c.get()) {
            quit();
            return std::string();
        }
        if (!alive()) {
            error_ = "El programa de oficina no responde.";
            return std::nullopt;
        }
        callBegins();
        std::optional<std::string> r;
        try {
            r = eval_->eval(c);
            if (!r) error_ = "El programa de oficina no conoce «" + std::string(path) + "».";
        } catch (const css::lang::DisposedException&) {
            // DisposedException is itself a RuntimeException, so its clause must come first. The
            // bridge is lost for good even if the process still runs.
            dead_ = true;
            error_ = "El programa de oficina no responde.";
        } catch (const css::uno::RuntimeException& e) {
            // A lost suite can show up this way too, so the process is checked before the error is
            // put down to the order.
            if (!alive()) {
                dead_ = true;
                error_ = "El programa de oficina no responde.";
            } else {
                error_ = "El programa de oficina no pudo hacer «" + std::string(path) + "»: " + str(e.Message);
            }
        } catch (const css::uno::Exception& e) {
            error_ = "El programa de oficina no pudo hacer «" + std::string(path) + "»: " + str(e.Message);
        }
        // Tested after the catches because a killed suite shows up there as a bridge error; the
        // text about the bound then replaces that one.
        if (callEnds()) {
            dead_ = true;
            waitExit(std::chrono::seconds(30));
            const std::string work = eval_->longWork(c);
            const int bound = callSeconds_;
            error_ = "El programa de oficina no terminó " + (work.empty() ? "«" + std::string(path) + "»" : work) +
                     " en " + std::to_string(bound) + (bound == 1 ? " segundo" : " segundos") +
                     " y se detuvo (el tiempo se cambia en la sección «Oficina», clave «EsperaOrden»).";
            return std::nullopt;
        }
        return r;
    }

    // -1 for an attached suite, and for an owned one after quit or leave.
    pid_t pid_;
    bool attached_;
    // exited_ means that the process has ended and been waited for; dead_ means that the suite no
    // longer answers or was given up, though its process may still run.
    bool exited_ = false, dead_ = false;
    fs::path profile_;
    Reference<css::frame::XDesktop2> desktop_;
    std::unique_ptr<Evaluator> eval_;
    int callSeconds_;
    std::thread watchdog_;
    // Guards the call fields below, which the calling thread and the watchdog share.
    std::mutex watchMutex_;
    std::condition_variable watchWake_;
    std::uint64_t callNumber_ = 0;
    std::chrono::steady_clock::time_point callStart_;
    bool callUnderWay_ = false, stopWatch_ = false, overran_ = false;
};

// A display, and a suite that can draw on it: a build without a window
// plug-in (the -nogui packages) ends when it shows a document.
bool canShow(const fs::path& programDir) {
    // A variable that is set but empty counts as no display.
    bool display = false;
    for (const char* var : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* v = std::getenv(var); v && *v) display = true;
    if (!display) return false;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(programDir, ec))
        if (e.path().filename().string().rfind("libvclplug_", 0) == 0) return true;
    return false;
}

// The user's own suite, when one accepts connections where the options say.
std::unique_ptr<Server> attach(Application app, const Options& options, const fs::path& programDir) {
    if (options.connection.empty()) return nullptr;
    try {
        Reference<css::uno::XComponentContext> local = localContext(programDir);
        Reference<css::bridge::XUnoUrlResolver> resolver = css::bridge::UnoUrlResolver::create(local);
        // A connection of pipe,name=x gives uno:pipe,name=x;urp;StarOffice.ComponentContext.
        Reference<css::uno::XComponentContext> ctx(
            resolver->resolve(ou("uno:" + options.connection + ";urp;StarOffice.ComponentContext")), UNO_QUERY_THROW);
        Reference<css::frame::XDesktop2> desktop = css::frame::Desktop::create(ctx);
        auto eval = app == Application::Spreadsheet ? makeCalc(ctx, desktop) : makeWriter(ctx, desktop);
        eval->setDisplay(true);
        // The pid of -1 marks the server as attached, and 0 seconds means no bound.
        return std::make_unique<UnoServer>(-1, fs::path(), desktop, std::move(eval), 0);
    } catch (const css::uno::Exception&) {
        // None there (or not a suite): a private one is started.
        return nullptr;
    }
}

// The suite's program itself: the shell launcher would put a wrapper between
// us and the suite, and its pid would not be the suite's. Empty when the
// installation is not there.
fs::path suiteBinary(const fs::path& program) {
    std::error_code ec;
    if (program.empty() || !fs::exists(program, ec)) return {};
    // canonical follows links, since the configured command may be one, while soffice.bin is
    // looked for beside the file it leads to.
    const fs::path real = fs::canonical(program, ec);
    fs::path bin = real.parent_path() / "soffice.bin";
    if (!fs::exists(bin, ec)) bin = real;
    // localContext needs types.rdb from this folder, so a program without it cannot be driven.
    if (!fs::exists(bin.parent_path() / "types.rdb", ec)) return {};
    return bin;
}

// A private suite on a profile of its own, started in its own process group.
struct SuiteLaunch {
    fs::path bin;
    std::string name;
    fs::path profile;
    // With a display the documents can be shown (Visible); without one, or
    // when the display does not let the suite start, it runs headless.
    bool headless = false;

    explicit SuiteLaunch(fs::path program) : bin(std::move(program)) {
        removeEndedProfiles();
        static int counter = 0;
        // The process id separates programs and the counter the suites of one program, as in
        // clinora-oficina-812-2. The same name serves the profile folder and the pipe, which is
        // how removeLeftPipes gets from one to the other.
        name = "clinora-oficina-" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
        profile = fs::temp_directory_path() / name;
        std::error_code ec;
        fs::remove_all(profile, ec);
        prepareProfile(profile);
        ::chmod(profile.c_str(), 0700);
        headless = !canShow(bin.parent_path());
    }

    // Returns the suite's pid, or -1. It can be called again for a restart: headless is read each
    // time, the log is appended to, and the owner file is written anew with the new pid.
    pid_t spawn() {
        std::vector<std::string> args{bin.string(),
                                      "--headless",
                                      "--invisible",
                                      "--nologo",
                                      "--norestore",
                                      "--nodefault",
                                      "--nolockcheck",
                                      "-env:UserInstallation=" + uno::fileUrl(profile.string()),
                                      "--accept=pipe,name=" + name + ";urp;StarOffice.ComponentContext"};
        // argv points into the strings of args, so args must stay unchanged until posix_spawn
        // returns.
        std::vector<char*> argv;
        for (auto& a : args)
            if (headless || a != "--headless") argv.push_back(a.data());
        argv.push_back(nullptr);
        const std::string log = (profile / "salida.txt").string();
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        posix_spawnattr_t attr;
        posix_spawnattr_init(&attr);
        // Group 0 means a group numbered like the child, which is what lets watch and stop signal
        // -pid.
        posix_spawnattr_setpgroup(&attr, 0);
        posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
        pid_t child = -1;
        const int rc = posix_spawn(&child, bin.c_str(), &actions, &attr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attr);
        if (rc != 0) return -1;
        // Its own group, so nothing it starts is left behind either.
        listGroupToEnd(child);
        writeProfileOwner(profile, child);
        return child;
    }
};

}  // namespace

// Finds the program, tries the user's own suite, then launches a private one and tries its pipe
// until it answers. A null result comes with a reason in error. From the launch on, each way out
// must reap the process and remove the profile, or hand both to UnoServer.
std::unique_ptr<Server> startSuite(Application app, const Options& options, std::string& error) {
    std::error_code ec;
    const fs::path bin = suiteBinary(options.program);
    if (bin.empty()) {
        error = noSuiteMessage(options.program);
        return nullptr;
    }
    if (auto user = attach(app, options, bin.parent_path())) return user;

    SuiteLaunch launch(bin);
    const fs::path& profile = launch.profile;
    const std::string& name = launch.name;
    // A reference, so that setting it in the loop changes what the next spawn passes.
    bool& headless = launch.headless;
    pid_t pid = launch.spawn();
    if (pid < 0) {
        error = "El programa de oficina «" + bin.string() + "» no se pudo iniciar.";
        fs::remove_all(profile, ec);
        return nullptr;
    }
    // For failures while the child is not yet reaped: the group is killed, the child waited for,
    // and only then taken off the list.
    auto stop = [&](const std::string& why) -> std::unique_ptr<Server> {
        ::kill(-pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        unlistGroupToEnd(pid);
        fs::remove_all(profile, ec);
        error = why;
        return nullptr;
    };
    try {
        Reference<css::uno::XComponentContext> local = localContext(bin.parent_path());
        Reference<css::bridge::XUnoUrlResolver> resolver = css::bridge::UnoUrlResolver::create(local);
        // Worked out once, so restarts share this limit and do not extend it.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(options.startSeconds);
        Reference<css::uno::XInterface> remote;
        int restarts = 0;
        while (!remote.is()) {
            int status = 0;
            if (::waitpid(pid, &status, WNOHANG) == pid) {
                unlistGroupToEnd(pid);
                // A new profile is made on the first start, which then asks to be started again.
                if (WIFEXITED(status) && WEXITSTATUS(status) == 81 && restarts++ < 2) {
                    // Code 81 leads to at most two restarts; a third is treated like any other
                    // early end.
                    pid = launch.spawn();
                    if (pid > 0) continue;
                } else if (!headless) {
                    headless = true;
                    pid = launch.spawn();
                    if (pid > 0) continue;
                }
                fs::remove_all(profile, ec);
                error = "El programa de oficina terminó al iniciarse.";
                return nullptr;
            }
            try {
                remote = resolver->resolve(ou("uno:pipe,name=" + name + ";urp;StarOffice.ComponentContext"));
            } catch (const css::connection::NoConnectException&) {
                // The pipe is not there while the suite is starting, so this exception is expected
                // and only the limit turns it into a failure. Other UNO exceptions reach the outer
                // catch and stop the suite at once.
                if (std::chrono::steady_clock::now() > until)
                    return stop("El programa de oficina no respondió en " + std::to_string(options.startSeconds) +
                                " segundos.");
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
        }
        Reference<css::uno::XComponentContext> ctx(remote, UNO_QUERY_THROW);
        Reference<css::frame::XDesktop2> desktop = css::frame::Desktop::create(ctx);
        auto eval = app == Application::Spreadsheet ? makeCalc(ctx, desktop) : makeWriter(ctx, desktop);
        eval->setDisplay(!headless);
        // From here the server owns the pid and the profile.
        return std::make_unique<UnoServer>(pid, profile, desktop, std::move(eval), options.callSeconds);
    } catch (const css::uno::Exception& e) {
        return stop("No se pudo hablar con el programa de oficina: " + str(e.Message));
    }
}

}  // namespace clinora::suite

// Hands the server out as a raw pointer that the caller must own; the loader puts it back into a
// unique_ptr. The hooks are stored before startSuite, because the first spawn already lists its
// group.
extern "C" __attribute__((visibility("default"))) clinora::suite::Server* clinora_suite_uno_start(
    clinora::suite::Application app, const clinora::suite::Options& options, std::string& error,
    const clinora::suite::UnoHooks& hooks) {
    // A suite that ends while its pipe is being written (the user's own,
    // restarting its new profile, or one that crashed) must fail the call,
    // not end the program with SIGPIPE.
    struct sigaction current {};
    // Only the default action is replaced; a handler the program has set itself stays.
    if (::sigaction(SIGPIPE, nullptr, &current) == 0 && current.sa_handler == SIG_DFL) ::signal(SIGPIPE, SIG_IGN);
    clinora::suite::g_hooks = hooks;
    return clinora::suite::startSuite(app, options, error).release();
}

extern "C" __attribute__((visibility("default"))) void clinora_suite_uno_route_tables(
    clinora::suite::Application app, std::vector<clinora::suite::RouteTable>& out) {
    out = clinora::suite::routeTables(app);
}

extern "C" __attribute__((visibility("default"))) void clinora_suite_uno_route_of(clinora::suite::Application app,
                                                                                  const std::string& table,
                                                                                  std::string_view path,
                                                                                  std::string& out) {
    // out becomes empty when the path cannot be read or fits no route of that table.
    out = clinora::suite::routeOf(app, table, path);
}
