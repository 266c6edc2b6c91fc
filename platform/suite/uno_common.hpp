#pragma once
// Shared by the suite's UNO side only: string conversions, property access
// and the evaluator that each application implements.
#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/frame/XComponentLoader.hpp>
#include <com/sun/star/frame/XDesktop2.hpp>
#include <com/sun/star/lang/XComponent.hpp>
#include <com/sun/star/uno/XComponentContext.hpp>
#include <rtl/ustring.hxx>

#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/suite/path.hpp"
#include "platform/suite/suite.hpp"

namespace clinora::suite::uno {

namespace css = com::sun::star;
using css::uno::Any;
using css::uno::Reference;
using css::uno::Sequence;
using css::uno::UNO_QUERY;
using css::uno::UNO_QUERY_THROW;

inline rtl::OUString ou(std::string_view s) {
    return rtl::OUString(s.data(), sal_Int32(s.size()), RTL_TEXTENCODING_UTF8);
}
inline std::string str(const rtl::OUString& s) { return rtl::OUStringToOString(s, RTL_TEXTENCODING_UTF8).getStr(); }

template <class T>
void setProp(const Reference<css::uno::XInterface>& obj, const char* name, const T& value) {
    Reference<css::beans::XPropertySet> p(obj, UNO_QUERY_THROW);
    p->setPropertyValue(rtl::OUString::createFromAscii(name), Any(value));
}
inline Any getProp(const Reference<css::uno::XInterface>& obj, const char* name) {
    Reference<css::beans::XPropertySet> p(obj, UNO_QUERY_THROW);
    return p->getPropertyValue(rtl::OUString::createFromAscii(name));
}
inline css::beans::PropertyValue pv(const char* name, const Any& v) {
    css::beans::PropertyValue p;
    p.Name = rtl::OUString::createFromAscii(name);
    p.Value = v;
    return p;
}
inline Sequence<css::beans::PropertyValue> props(std::initializer_list<css::beans::PropertyValue> l) {
    return Sequence<css::beans::PropertyValue>(l.begin(), sal_Int32(l.size()));
}

// A file name or URL as the suite's URL.
std::string fileUrl(const std::string& file);
// The answer text of a value read.
std::string anyText(const Any& v);
inline std::string flagText(bool b) { return b ? "-1" : "0"; }
// Points to the office's hundredths of a millimetre and back.
inline sal_Int32 fromPoints(double pt) { return sal_Int32(std::lround(pt * 2540.0 / 72)); }
inline double toPoints(sal_Int32 v) { return v * 72.0 / 2540; }
// "1", "-1", "True" are on.
bool isOn(std::string_view v);
double numberOf(std::string_view v, double def = 0);

// The spreadsheet's colour index palette (1..56) as RGB; -1 for none.
sal_Int32 paletteColour(int index);
int paletteIndex(sal_Int32 rgb);

struct Call;
// Margins (points), orientation and paper size of a page style.
std::optional<std::string> pageStyle(Call& c, const Reference<css::uno::XInterface>& style, const std::string& what,
                                     bool word, std::map<std::string, std::string>& state);

struct Call {
    enum class Mode { Get, Set, Perform } mode = Mode::Get;
    std::vector<Member> m;
    std::string value;  // a Set's

    bool get() const { return mode == Mode::Get; }
    bool set() const { return mode == Mode::Set; }
    const Arg& arg(std::size_t member, std::size_t i) const {
        static const Arg none;
        return member < m.size() && i < m[member].args.size() ? m[member].args[i] : none;
    }
};

// A row of a dispatch table: the member path it answers (routeMatches) and
// its handler.
template <class Handler>
struct Route {
    std::string_view path;
    Handler handler;
};

// The first row whose path the members match; nullptr when none does.
template <class Handler, std::size_t N>
const Route<Handler>* findRoute(const Route<Handler> (&table)[N], const std::vector<Member>& members,
                                std::size_t from = 0) {
    for (const Route<Handler>& r : table)
        if (routeMatches(r.path, members, from)) return &r;
    return nullptr;
}

template <class Handler, std::size_t N>
std::vector<std::string> routePaths(const Route<Handler> (&table)[N]) {
    std::vector<std::string> out;
    for (const Route<Handler>& r : table) out.emplace_back(r.path);
    return out;
}

class Evaluator {
public:
    Evaluator(Reference<css::uno::XComponentContext> ctx, Reference<css::frame::XDesktop2> desktop)
        : ctx_(std::move(ctx)), desktop_(std::move(desktop)) {}
    virtual ~Evaluator() = default;
    // nullopt when the path means nothing here.
    std::optional<std::string> eval(Call& c);
    virtual void closeAll() = 0;
    // What a call that can run long works on, for the message when the
    // suite is stopped in it ("la combinación de correspondencia con «x»").
    virtual std::string longWork(const Call&) const { return {}; }
    // Whether documents may be shown: the suite has a display.
    void setDisplay(bool on) { display_ = on; }

    // What both applications answer.
    using Handler = std::optional<std::string> (Evaluator::*)(Call&);
    static const Route<Handler> kCommon[];
    // The path as the tables read it.
    static void normalize(std::vector<Member>& m);

protected:
    virtual std::optional<std::string> app(Call& c) = 0;
    // The open documents, the active one last.
    virtual std::vector<Reference<css::lang::XComponent>> documents() const = 0;
    // Shows a document just made when the application is visible.
    void shown(const Reference<css::lang::XComponent>& doc);
    bool showing() const;
    void arrange(const Reference<css::lang::XComponent>& doc);
    [[noreturn]] void noDisplay() const;
    std::optional<std::string> common(Call& c);
    std::optional<std::string> version(Call& c);
    std::optional<std::string> windowFlag(Call& c);
    std::optional<std::string> visible(Call& c);
    std::optional<std::string> windowState(Call& c);
    std::optional<std::string> activate(Call& c);
    std::optional<std::string> centimetersToPoints(Call& c);
    std::optional<std::string> international(Call& c);
    Reference<css::lang::XComponent> load(const std::string& url, bool asTemplate, const std::string& password = {});
    // asDocument: the document becomes that file (its later saves go there),
    // as a save under a name does; else a copy is written (an export).
    static void store(const Reference<css::lang::XComponent>& doc, const std::string& file, const char* filter,
                      bool asDocument = false);
    static void close(const Reference<css::lang::XComponent>& doc);
    bool runMacro(const Reference<css::lang::XComponent>& doc, std::string name);

    std::string handle(const Reference<css::uno::XInterface>& obj);
    Reference<css::uno::XInterface> handleObject(const std::string& name) const;

    Reference<css::uno::XComponentContext> ctx_;
    Reference<css::frame::XDesktop2> desktop_;
    std::map<std::string, std::string> state_;  // window state and the settings kept as given
    bool display_ = false;

private:
    std::map<std::string, Reference<css::uno::XInterface>> handles_;
};

std::unique_ptr<Evaluator> makeCalc(Reference<css::uno::XComponentContext>, Reference<css::frame::XDesktop2>);
std::unique_ptr<Evaluator> makeWriter(Reference<css::uno::XComponentContext>, Reference<css::frame::XDesktop2>);

// Each application's tables and the row a path goes to (suite.hpp's routeTables, routeOf).
std::vector<RouteTable> commonRouteTables();
std::string commonRouteOf(const std::string& table, std::vector<Member> members);
std::vector<RouteTable> calcRouteTables();
std::string calcRouteOf(const std::string& table, std::vector<Member> members);
std::vector<RouteTable> writerRouteTables();
std::string writerRouteOf(const std::string& table, std::vector<Member> members);

}  // namespace clinora::suite::uno
