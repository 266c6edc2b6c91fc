/*
 * Turns organiser items into vCard and iCalendar text and back, and keeps them in a folder with
 * one file per kind. An item holds its values by upper-case member name, its identifier, and in
 * extra the raw text of what reading did not recognise, which writing puts back. Saving and
 * removing take the folder's lock, load the kind's whole file, change the list and write the file
 * anew; a load that fails ends them there, so an unreadable file is not replaced. Searches parse a
 * filter into conditions and test them on loaded items.
 */
#include "core/office/organizer.hpp"

#include <libical/ical.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>

#include "core/dictionary/globals.hpp"
#include "core/office/vcard.hpp"
#include "platform/rt/files.hpp"
#include "platform/rt/text.hpp"

namespace clinora::core::office {

namespace fs = std::filesystem;

namespace {

// Marks a member that has no standard property, or whose value does not fit it. Both readers strip
// this prefix to get the member name back, so changing it would turn the members in existing files
// into unknown properties.
constexpr const char* kOwn = "X-CLINORA-";

// ---- dates ----

struct When {
    // textOf fills this struct by position from a calendar time, so the order of the fields
    // matters.
    int y = 0, m = 0, d = 0, hh = 0, mm = 0, ss = 0;
    // False for a date alone, which is not the same as midnight: 15/03/2024 and 15/03/2024 00:00
    // are written as different value types.
    bool time = false;
};

// Takes at most maxDigits digits from position i, which is how "20240315" splits into 2024, 03 and
// 15 without separators. The position moves on even when too few digits were found, so a caller
// gives up on false instead of trying another form from there.
bool readInt(std::string_view s, std::size_t& i, std::size_t minDigits, std::size_t maxDigits, int& out) {
    std::size_t n = 0;
    out = 0;
    while (i < s.size() && n < maxDigits && std::isdigit(static_cast<unsigned char>(s[i]))) {
        out = out * 10 + (s[i++] - '0');
        ++n;
    }
    return n >= minDigits;
}

// The month is checked before it indexes the table of days. February has 29 there and the leap
// rule then refuses the day in common years: 29/02/2000 passes, 29/02/1900 does not. Negative
// values need no test, because readInt takes no sign.
bool validWhen(const When& w) {
    static const int days[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (w.y < 1 || w.m < 1 || w.m > 12 || w.d < 1 || w.d > days[w.m - 1]) return false;
    const bool leap = (w.y % 4 == 0 && w.y % 100 != 0) || w.y % 400 == 0;
    if (w.m == 2 && w.d == 29 && !leap) return false;
    return w.hh < 24 && w.mm < 60 && w.ss < 60;
}

// Accepts 15/3/2024, 2024-03-15 and 20240315, each alone or followed by a time. Nothing may be
// left over at the end, so a zone mark such as a final Z makes the whole text no date.
std::optional<When> parseWhen(std::string_view text) {
    const std::string_view s = rt::trim(text);
    When w;
    std::size_t i = 0;
    if (s.find('/') != std::string_view::npos) {
        if (!readInt(s, i, 1, 2, w.d) || i >= s.size() || s[i++] != '/') return {};
        if (!readInt(s, i, 1, 2, w.m) || i >= s.size() || s[i++] != '/') return {};
        if (!readInt(s, i, 4, 4, w.y)) return {};
    } else if (s.size() >= 10 && s[4] == '-') {
        // The length and the hyphen at position 4, tested just before, keep both unchecked reads
        // of s inside the text.
        if (!readInt(s, i, 4, 4, w.y) || s[i++] != '-' || !readInt(s, i, 2, 2, w.m) || s[i++] != '-' ||
            !readInt(s, i, 2, 2, w.d))
            return {};
    } else if (!readInt(s, i, 4, 4, w.y) || !readInt(s, i, 2, 2, w.m) || !readInt(s, i, 2, 2, w.d)) {
        return {};
    }
    if (i < s.size()) {
        if (s[i] != ' ' && s[i] != 'T') return {};
        // "T093000" has no colons and needs two digits for the hour; "T09:30" and " 9:30" are read
        // with colons, and there one digit is enough for the hour.
        const bool compact = s[i] == 'T' && s.find(':', i) == std::string_view::npos;
        while (i < s.size() && (s[i] == ' ' || s[i] == 'T')) ++i;
        if (!readInt(s, i, compact ? 2 : 1, 2, w.hh)) return {};
        if (!compact && (i >= s.size() || s[i++] != ':')) return {};
        if (!readInt(s, i, 2, 2, w.mm)) return {};
        // Seconds may be missing in both forms, so "T0930" and "9:30" are whole times. In the
        // compact form whatever follows the minutes must be the seconds.
        if (i < s.size() && (s[i] == ':' || compact)) {
            if (s[i] == ':') ++i;
            if (!readInt(s, i, 2, 2, w.ss)) return {};
        }
        if (i != s.size()) return {};
        w.time = true;
    }
    if (!validWhen(w)) return {};
    return w;
}

// The one form in which dates are kept in items: 2024-03-15T09:05 becomes "15/03/2024 09:05".
// Seconds are added only when they are not zero, and parseWhen reads the result back to the same
// value.
std::string textOf(const When& w) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", w.d, w.m, w.y);
    std::string out = buf;
    if (w.time) {
        std::snprintf(buf, sizeof buf, " %02d:%02d", w.hh, w.mm);
        out += buf;
        if (w.ss) {
            std::snprintf(buf, sizeof buf, ":%02d", w.ss);
            out += buf;
        }
    }
    return out;
}

// The time is given no zone, so it stands for the clock reading itself. is_date decides whether
// libical writes a date or a date with its time, and must agree with w.time.
icaltimetype icalOf(const When& w) {
    icaltimetype t = icaltime_null_time();
    t.year = w.y;
    t.month = w.m;
    t.day = w.d;
    t.is_date = w.time ? 0 : 1;
    if (w.time) {
        t.hour = w.hh;
        t.minute = w.mm;
        t.second = w.ss;
    }
    return t;
}

// Times of other zones are shown in the station's.
std::string textOf(icaltimetype t) {
    // An empty text makes OrganizerItem::set drop the member, so a property without a usable time
    // leaves no field.
    if (icaltime_is_null_time(t)) return {};
    When w{t.year, t.month, t.day, t.hour, t.minute, t.second, !t.is_date};
    // Dates alone and times without a zone are taken as they stand; shifting a date could move it
    // to the day before or after. A UTC time of 12:00 on a station two hours ahead is shown as
    // 14:00.
    if (!t.is_date && (icaltime_is_utc(t) || t.zone)) {
        const std::time_t tt = icaltime_as_timet_with_zone(t, t.zone ? t.zone : icaltimezone_get_utc_timezone());
        std::tm lt{};
        localtime_r(&tt, &lt);
        w = {lt.tm_year + 1900, lt.tm_mon + 1, lt.tm_mday, lt.tm_hour, lt.tm_min, lt.tm_sec, true};
    }
    return textOf(w);
}

// COMPLETED is always written in UTC.
icaltimetype utcOf(const When& w) {
    // Reads the value as the station's local time; a date alone counts as its midnight.
    std::tm lt{};
    lt.tm_year = w.y - 1900;
    lt.tm_mon = w.m - 1;
    lt.tm_mday = w.d;
    lt.tm_hour = w.hh;
    lt.tm_min = w.mm;
    lt.tm_sec = w.ss;
    // Lets mktime find out whether summer time held on that day; a fixed 0 would put summer times
    // an hour off where the clocks change.
    lt.tm_isdst = -1;
    return icaltime_from_timet_with_zone(std::mktime(&lt), 0, icaltimezone_get_utc_timezone());
}

// The whole text must be a number: "5" counts, "5 " and "5a" do not, though strtol passes over
// blanks in front. A value too large comes back as the limit of long, so callers test the range
// before they use it.
std::optional<long> numberOf(const std::string& s) {
    if (s.empty()) return {};
    char* end = nullptr;
    const long n = std::strtol(s.c_str(), &end, 10);
    if (*end) return {};
    return n;
}

// Gives 32 hexadecimal digits from 16 random bytes, so stations need no common counter. It is
// empty when libsodium cannot start, and save then refuses the item.
std::string newUid() {
    if (sodium_init() < 0) return {};
    unsigned char bytes[16];
    randombytes_buf(bytes, sizeof bytes);
    char hex[sizeof bytes * 2 + 1];
    return sodium_bin2hex(hex, sizeof hex, bytes, sizeof bytes);
}

// The names are the link to existing data: load takes a missing file for an empty one, so a
// renamed file would look like a kind without items.
const char* fileName(ItemKind kind) {
    switch (kind) {
    case ItemKind::Appointment: return "Calendario.ics";
    case ItemKind::Contact: return "Contactos.vcf";
    case ItemKind::Task: return "Tareas.ics";
    case ItemKind::Journal: return "Diario.ics";
    case ItemKind::Note: return "Notas.ics";
    }
    return "";
}

// A sound file as the alarm's link, and back.
std::string fileUrl(const std::string& path) {
    std::string out = "file://";
    for (unsigned char c : path) {
        if (std::isalnum(c) || c >= 0x80 || std::string_view("/-._~").find(char(c)) != std::string_view::npos) {
            out += char(c);
        } else {
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", c);
            out += buf;
        }
    }
    return out;
}

// A link of another scheme is given back unchanged. A "%" without two hexadecimal digits after it
// is taken as plain text, so stoi is only called on digits it can read.
std::string pathOfUrl(std::string_view url) {
    if (url.rfind("file://", 0) != 0) return std::string(url);
    url.remove_prefix(7);
    std::string out;
    for (std::size_t i = 0; i < url.size(); ++i) {
        if (url[i] == '%' && i + 2 < url.size() && std::isxdigit(static_cast<unsigned char>(url[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(url[i + 2]))) {
            out += char(std::stoi(std::string(url.substr(i + 1, 2)), nullptr, 16));
            i += 2;
        } else {
            out += url[i];
        }
    }
    return out;
}

// ---- vCard ----

struct TelSlot {
    const char* member;
    // Written whole as the TYPE of the line. On reading, "voice" is not asked for, see hasAll.
    std::vector<std::string> types;
};

// In the order a read tries them: the narrower kinds first.
const std::vector<TelSlot>& telSlots() {
    // Slots with equal types are filled in turn: the first work number goes to
    // BUSINESSTELEPHONENUMBER and the next to BUSINESS2TELEPHONENUMBER. Changing the order of such
    // a pair would swap the numbers of existing cards.
    static const std::vector<TelSlot> slots = {
        {"BUSINESSFAXNUMBER", {"work", "fax"}},
        {"HOMEFAXNUMBER", {"home", "fax"}},
        {"MOBILETELEPHONENUMBER", {"cell"}},
        {"CALLBACKTELEPHONENUMBER", {"pager"}},
        {"ASSISTANTTELEPHONENUMBER", {"x-assistant"}},
        {"BUSINESSTELEPHONENUMBER", {"work", "voice"}},
        {"BUSINESS2TELEPHONENUMBER", {"work", "voice"}},
        {"HOMETELEPHONENUMBER", {"home", "voice"}},
        {"HOME2TELEPHONENUMBER", {"home", "voice"}},
    };
    return slots;
}

struct AdrSlot {
    const char* type;
    const char* label;     // the whole address
    // In the order of the ADR property after its first two components; reader and writer both go
    // by position.
    const char* parts[5];  // street, city, state, postal code, country
};

const AdrSlot kAdr[] = {
    {"work",
     "BUSINESSADDRESS",
     {"BUSINESSADDRESSSTREET", "BUSINESSADDRESSCITY", "BUSINESSADDRESSSTATE", "BUSINESSADDRESSPOSTALCODE",
      "BUSINESSADDRESSCOUNTRY"}},
    {"home",
     "HOMEADDRESS",
     {"HOMEADDRESSSTREET", "HOMEADDRESSCITY", "HOMEADDRESSSTATE", "HOMEADDRESSPOSTALCODE", "HOMEADDRESSCOUNTRY"}},
};

// In the order of the components of N: family name, given name, further names, prefix, suffix.
// Reader and writer both use the position, so a reordering would mix up the names in existing
// cards.
const char* kNameParts[] = {"LASTNAME", "FIRSTNAME", "MIDDLENAME", "TITLE", "SUFFIX"};

vcard::Line line(std::string name, std::string value, std::vector<vcard::Param> params = {}) {
    vcard::Line l;
    l.name = std::move(name);
    l.value = std::move(value);
    l.params = std::move(params);
    return l;
}

// The card being written: the members taken so far, so the rest go out under the house's own names.
struct CardWriter {
    // Only a reference: the item has to outlive the writer.
    const OrganizerItem& item;
    // A member that is written but not entered here goes out twice, once as its standard property
    // and again from rest() under the house's prefix.
    std::set<std::string> done;
    vcard::Card card;

    // Looks the name up as given, without the upper-casing that get does, so it must be passed in
    // capitals.
    bool has(const char* m) const { return item.fields.count(m) > 0; }
    std::string take(const char* m) {
        done.insert(m);
        return item.get(m);
    }
    void add(std::string name, std::string value, std::vector<vcard::Param> params = {}) {
        card.push_back(line(std::move(name), std::move(value), std::move(params)));
    }

    // FN is required in a card, so it is written in any case: from FULLNAME, else from first and
    // last name, else from the company. A contact without FULLNAME therefore comes back from the
    // file with one. The substitutes are read with get, not take, because N and ORG still need
    // them.
    void names() {
        std::string fn = take("FULLNAME");
        if (fn.empty()) {
            const std::string joined = item.get("FIRSTNAME") + " " + item.get("LASTNAME");
            // Removes the blank that remains when one of the two names is missing.
            fn = std::string(rt::trim(joined));
        }
        if (fn.empty()) fn = item.get("COMPANYNAME");
        add("FN", vcard::escape(fn));
        bool anyName = false;
        for (const char* m : kNameParts) anyName |= has(m);
        if (anyName) {
            std::vector<std::string> parts;
            // All five are passed on, empty ones too, since a component is known only by its
            // place.
            for (const char* m : kNameParts) parts.push_back(take(m));
            add("N", vcard::structured(parts));
        }
        if (has("COMPANYNAME") || has("DEPARTMENT")) {
            // A department without a company leaves the first component empty, so that it is still
            // read back as the department.
            const std::string company = take("COMPANYNAME"), department = take("DEPARTMENT");
            add("ORG", vcard::structured(department.empty() ? std::vector<std::string>{company}
                                                            : std::vector<std::string>{company, department}));
        }
    }

    void reaches() {
        for (int n = 1; n <= 3; ++n) {
            const std::string m = "EMAIL" + std::to_string(n) + "ADDRESS";
            // PREF carries the slot number: a contact with only EMAIL2ADDRESS gets its address
            // back in the second slot, not the first.
            if (has(m.c_str())) add("EMAIL", vcard::escape(take(m.c_str())), {{"PREF", {std::to_string(n)}}});
        }
        // Written in the order a read gives them back.
        for (const char* m : {"BUSINESSTELEPHONENUMBER", "BUSINESS2TELEPHONENUMBER", "HOMETELEPHONENUMBER",
                              "HOME2TELEPHONENUMBER", "BUSINESSFAXNUMBER", "HOMEFAXNUMBER", "MOBILETELEPHONENUMBER",
                              "CALLBACKTELEPHONENUMBER", "ASSISTANTTELEPHONENUMBER"}) {
            if (!has(m)) continue;
            for (const TelSlot& s : telSlots())
                if (std::string_view(s.member) == m) add("TEL", vcard::escape(take(m)), {{"TYPE", s.types}});
        }
        for (const AdrSlot& a : kAdr) {
            bool any = has(a.label);
            for (const char* p : a.parts) any |= has(p);
            if (!any) continue;
            // The first two components of ADR, post office box and extended address, have no
            // member here. Leaving them out would shift the street into the place of the box.
            std::vector<std::string> parts{"", ""};
            for (const char* p : a.parts) parts.push_back(take(p));
            std::vector<vcard::Param> params{{"TYPE", {a.type}}};
            if (has(a.label)) params.push_back({"LABEL", {take(a.label)}});
            add("ADR", vcard::structured(parts), params);
        }
        // A link goes out without escaping, and cardItem reads it without unescaping; the two must
        // stay alike.
        if (has("BUSINESSHOMEPAGE")) add("URL", take("BUSINESSHOMEPAGE"), {{"TYPE", {"work"}}});
    }

    void personal() {
        for (const auto& [m, prop] : {std::pair{"BIRTHDAY", "BDAY"}, std::pair{"ANNIVERSARY", "ANNIVERSARY"}}) {
            if (!has(m)) continue;
            const std::string v = take(m);
            const auto w = parseWhen(v);
            // "15/03/1980" goes out as 19800315. A value with a time of day, or one that is no
            // date, is marked VALUE=text, and that mark makes cardItem give it back untouched.
            if (w && !w->time) {
                char buf[16];
                std::snprintf(buf, sizeof buf, "%04d%02d%02d", w->y, w->m, w->d);
                add(prop, buf);
            } else {
                add(prop, vcard::escape(v), {{"VALUE", {"text"}}});
            }
        }
        if (has("GENDER")) {
            // Read with get first: a value other than 0, 1 or 2 is not marked as done, so rest()
            // still keeps it under the house's prefix.
            const std::string g = item.get("GENDER");
            if (g == "0" || g == "1" || g == "2") {
                take("GENDER");
                add("GENDER", g == "1" ? "F" : g == "2" ? "M" : "U");
            }
        }
        if (has("ASSISTANTNAME"))
            add("RELATED", vcard::escape(take("ASSISTANTNAME")), {{"TYPE", {"agent"}}, {"VALUE", {"text"}}});
        if (has("BODY")) add("NOTE", vcard::escape(take("BODY")));
    }

    void rest() {
        // Relies on what the other steps have marked as done, so cardText calls it after them.
        for (const auto& [m, v] : item.fields)
            if (!done.count(m)) add(kOwn + m, vcard::escape(v));
        // Lines the reader did not recognise go back into the card; one that lineOf cannot split
        // is left out.
        for (const std::string& raw : item.extra) {
            vcard::Line l;
            if (vcard::lineOf(raw, l)) card.push_back(std::move(l));
        }
    }
};

std::string cardText(const OrganizerItem& item) {
    CardWriter w{item, {}, {}};
    w.add("UID", item.uid);
    w.names();
    w.reaches();
    w.personal();
    w.rest();
    return vcard::write(w.card);
}

// A number given only as TYPE=work counts as a voice line, since other programs often leave
// "voice" out.
bool hasAll(const std::vector<std::string>& have, const std::vector<std::string>& wanted) {
    for (const std::string& w : wanted)
        if (w != "voice" && std::find(have.begin(), have.end(), w) == have.end()) return false;
    return true;
}

OrganizerItem cardItem(const vcard::Card& card) {
    OrganizerItem item;
    item.kind = ItemKind::Contact;
    // set drops empty values, so a slot that received an empty text still counts as free.
    auto free = [&](const std::string& m) { return !item.fields.count(m); };
    for (const vcard::Line& l : card) {
        // Each line ends either in a field or, when this is false at the bottom of the loop, as
        // raw text in extra.
        bool used = true;
        const auto types = l.param("TYPE");
        if (l.name == "UID") {
            item.uid = l.value;
        } else if (l.name == "FN") {
            item.set("FULLNAME", vcard::unescape(l.value));
        } else if (l.name == "N") {
            const auto parts = vcard::components(l.value);
            for (std::size_t i = 0; i < parts.size() && i < 5; ++i) item.set(kNameParts[i], parts[i]);
        } else if (l.name == "ORG") {
            const auto parts = vcard::components(l.value);
            item.set("COMPANYNAME", parts[0]);
            if (parts.size() > 1) item.set("DEPARTMENT", parts[1]);
        } else if (l.name == "EMAIL") {
            // PREF=2 asks for the second slot. When that is taken, or PREF is missing or out of
            // range, the first free slot is used; with all three taken the address goes to extra.
            const auto pref = numberOf(l.firstParam("PREF"));
            std::string slot;
            if (pref && *pref >= 1 && *pref <= 3 && free("EMAIL" + std::to_string(*pref) + "ADDRESS"))
                slot = "EMAIL" + std::to_string(*pref) + "ADDRESS";
            for (int n = 1; n <= 3 && slot.empty(); ++n)
                if (free("EMAIL" + std::to_string(n) + "ADDRESS")) slot = "EMAIL" + std::to_string(n) + "ADDRESS";
            used = !slot.empty();
            if (used) item.set(slot, vcard::unescape(l.value));
        } else if (l.name == "TEL") {
            used = false;
            // Since "voice" is not required, a work fax would also fit the work voice slots. With
            // the fax slot already taken, this test sends a second fax to extra instead of passing
            // it off as a telephone.
            const bool special = std::any_of(types.begin(), types.end(), [](const std::string& t) {
                return t == "fax" || t == "cell" || t == "pager" || t == "x-assistant";
            });
            for (const TelSlot& s : telSlots()) {
                const bool voice = std::find(s.types.begin(), s.types.end(), "voice") != s.types.end();
                if (hasAll(types, s.types) && !(voice && special) && free(s.member)) {
                    item.set(s.member, vcard::unescape(l.value));
                    used = true;
                    break;
                }
            }
        } else if (l.name == "ADR") {
            used = false;
            for (const AdrSlot& a : kAdr) {
                if (std::find(types.begin(), types.end(), a.type) == types.end() || !free(a.parts[0])) continue;
                const auto parts = vcard::components(l.value);
                // Skips the two components without a member. Missing ones at the end give an empty
                // text, which sets nothing.
                for (std::size_t i = 0; i < 5; ++i) item.set(a.parts[i], i + 2 < parts.size() ? parts[i + 2] : "");
                item.set(a.label, l.firstParam("LABEL"));
                used = true;
                break;
            }
        } else if (l.name == "URL" && free("BUSINESSHOMEPAGE") &&
                   std::find(types.begin(), types.end(), "work") != types.end()) {
            item.set("BUSINESSHOMEPAGE", l.value);
        } else if (l.name == "BDAY" || l.name == "ANNIVERSARY") {
            const std::string m = l.name == "BDAY" ? "BIRTHDAY" : "ANNIVERSARY";
            const std::string v = vcard::unescape(l.value);
            // A readable date is brought to the form of textOf. One that parseWhen refuses, such
            // as a birthday without a year, stays as written.
            const auto w = rt::upperAscii(l.firstParam("VALUE")) == "TEXT" ? std::nullopt : parseWhen(v);
            item.set(m, w ? textOf(*w) : v);
        } else if (l.name == "GENDER") {
            const std::string sex = rt::upperAscii(vcard::components(l.value)[0]);
            // The standard's other values have no number here, so such a line is kept whole in
            // extra.
            used = sex == "M" || sex == "F" || sex == "U";
            if (used) item.set("GENDER", sex == "F" ? "1" : sex == "M" ? "2" : "0");
        } else if (l.name == "RELATED" && free("ASSISTANTNAME") &&
                   std::find(types.begin(), types.end(), "agent") != types.end()) {
            item.set("ASSISTANTNAME", vcard::unescape(l.value));
        } else if (l.name == "NOTE" && free("BODY")) {
            item.set("BODY", vcard::unescape(l.value));
        } else if (l.name.rfind(kOwn, 0) == 0 && l.name.size() > std::string_view(kOwn).size()) {
            item.set(l.name.substr(std::string_view(kOwn).size()), vcard::unescape(l.value));
        } else {
            used = false;
        }
        if (!used) item.extra.push_back(vcard::text(l));
    }
    return item;
}

// ---- iCalendar ----

struct Ical {
    // Owned here together with all components added to it, as libical frees a component with its
    // children. A child of the tree must not be freed on its own.
    icalcomponent* c;
    explicit Ical(icalcomponent* c) : c(c) {}
    ~Ical() {
        if (c) icalcomponent_free(c);
    }
    // A copy would free the same tree a second time.
    Ical(const Ical&) = delete;
    Ical& operator=(const Ical&) = delete;
};

std::string icalString(icalcomponent* c) {
    // The _r form hands over a buffer that belongs to the caller, so it is freed here.
    char* s = icalcomponent_as_ical_string_r(c);
    std::string out = s ? s : "";
    free(s);
    return out;
}

// The line end is dropped because the text is kept in extra as a single property, to be parsed
// again by component().
std::string propertyString(icalproperty* p) {
    char* s = icalproperty_as_ical_string_r(p);
    std::string out = s ? s : "";
    free(s);
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    return out;
}

// Journal entries and notes are both VJOURNAL; only the file they lie in tells them apart.
icalcomponent_kind componentKind(ItemKind kind) {
    return kind == ItemKind::Appointment ? ICAL_VEVENT_COMPONENT
           : kind == ItemKind::Task      ? ICAL_VTODO_COMPONENT
                                         : ICAL_VJOURNAL_COMPONENT;
}

// The member becomes part of the property's name, so it must consist of characters allowed there;
// customMember sees to that for custom names.
icalproperty* ownProperty(const std::string& member, const std::string& value) {
    icalproperty* p = icalproperty_new_x(value.c_str());
    icalproperty_set_x_name(p, (kOwn + member).c_str());
    return p;
}

// Goes through the fields and gives each the standard property that fits its name, its kind and
// its value. A field that fits none, such as a START that is no date, is written by ownProperty,
// so its value is kept.
icalcomponent* component(const OrganizerItem& item) {
    const bool task = item.kind == ItemKind::Task, event = item.kind == ItemKind::Appointment;
    icalcomponent* c = icalcomponent_new(componentKind(item.kind));
    icalcomponent_add_property(c, icalproperty_new_uid(item.uid.c_str()));
    icalcomponent_add_property(
        c, icalproperty_new_dtstamp(icaltime_current_time_with_zone(icaltimezone_get_utc_timezone())));
    const std::string reminder = item.get("REMINDERTIME");
    // A start and its end (a task's due date) are both dates or both times
    // of day: a date beside a time becomes the start or the end of its day.
    const char* const startName = task ? "STARTDATE" : "START";
    const char* const endName = task ? "DUEDATE" : "END";
    const auto start = parseWhen(item.get(startName)), end = parseWhen(item.get(endName));
    // iCalendar wants both ends of the same value type, which is why one end with a time forces a
    // time on the other.
    const bool timed = start && end && (start->time || end->time) && (task || event);
    for (const auto& [m, v] : item.fields) {
        const auto n = numberOf(v);
        auto w = parseWhen(v);
        // With a start of 15/03/2024 09:00 and an end of 15/03/2024, the end is written as
        // 23:59:59 of that day; a start without a time becomes 00:00:00. The item reads back with
        // those times.
        if (w && timed && !w->time && (m == startName || m == endName)) {
            w->time = true;
            if (m == endName) w->hh = 23, w->mm = 59, w->ss = 59;
        }
        // Stays null when no branch fits. SENSITIVITY 1 is such a case, having no class of its
        // own, and so are a percentage above 100 and a task field on another kind.
        icalproperty* p = nullptr;
        if (m == "SUBJECT")
            p = icalproperty_new_summary(v.c_str());
        else if (m == "BODY")
            p = icalproperty_new_description(v.c_str());
        else if (w && ((m == "START" && !task) || (m == "STARTDATE" && task)))
            p = icalproperty_new_dtstart(icalOf(*w));
        else if (w && m == "END" && event)
            p = icalproperty_new_dtend(icalOf(*w));
        else if (w && m == "DUEDATE" && task)
            p = icalproperty_new_due(icalOf(*w));
        else if (w && m == "DATECOMPLETED" && task)
            p = icalproperty_new_completed(utcOf(*w));
        else if (m == "SENSITIVITY" && n && (*n == 0 || *n == 2 || *n == 3))
            p = icalproperty_new_class(*n == 0   ? ICAL_CLASS_PUBLIC
                                       : *n == 2 ? ICAL_CLASS_PRIVATE
                                                 : ICAL_CLASS_CONFIDENTIAL);
        else if (m == "IMPORTANCE" && n && *n >= 0 && *n <= 2)
            p = icalproperty_new_priority(*n == 0 ? 9 : *n == 1 ? 5 : 1);
        else if (m == "PERCENTCOMPLETE" && task && n && *n >= 0 && *n <= 100)
            p = icalproperty_new_percentcomplete(int(*n));
        else if (m == "STATUS" && task && n && *n >= 0 && *n <= 2)
            p = icalproperty_new_status(*n == 0   ? ICAL_STATUS_NEEDSACTION
                                        : *n == 1 ? ICAL_STATUS_INPROCESS
                                                  : ICAL_STATUS_COMPLETED);
        else if (w && w->time && m == "REMINDERTIME") {
            icalcomponent* alarm = icalcomponent_new(ICAL_VALARM_COMPONENT);
            // Starts from an empty trigger; setting its time makes it a fixed moment rather than a
            // span before the start. A reminder without a time of day does not come here and is
            // kept as an own property.
            icaltriggertype trigger = icaltriggertype_from_int(0);
            trigger.time = utcOf(*w);  // an alarm's own time is in UTC
            icalcomponent_add_property(alarm, icalproperty_new_trigger(trigger));
            const std::string sound = item.get("REMINDERSOUNDFILE");
            // iCalendar asks for a description in a display alarm but not in an audio one, hence
            // the subject in the other branch. A sound file without a timed reminder has no alarm
            // to go into and is written as an own property.
            if (!sound.empty()) {
                icalcomponent_add_property(alarm, icalproperty_new_action(ICAL_ACTION_AUDIO));
                icalattach* a = icalattach_new_from_url(fileUrl(sound).c_str());
                icalcomponent_add_property(alarm, icalproperty_new_attach(a));
                // The property holds its own reference to the attachment, so the one from its
                // creation is given up here.
                icalattach_unref(a);
            } else {
                icalcomponent_add_property(alarm, icalproperty_new_action(ICAL_ACTION_DISPLAY));
                icalcomponent_add_property(alarm, icalproperty_new_description(item.get("SUBJECT").c_str()));
            }
            icalcomponent_add_component(c, alarm);
            // The alarm holds the reminder; going on would also write it as an own property.
            continue;
        } else if (m == "REMINDERSOUNDFILE" && parseWhen(reminder) && parseWhen(reminder)->time) {
            continue;  // in the alarm
        }
        icalcomponent_add_property(c, p ? p : ownProperty(m, v));
    }
    for (const std::string& raw : item.extra) {
        // extra holds both whole subcomponents and single properties, told apart by their first
        // word. Text that libical cannot parse is left out.
        if (raw.rfind("BEGIN:", 0) == 0) {
            if (icalcomponent* sub = icalcomponent_new_from_string(raw.c_str())) icalcomponent_add_component(c, sub);
        } else if (icalproperty* p = icalproperty_new_from_string(raw.c_str())) {
            icalcomponent_add_property(c, p);
        }
    }
    return c;
}

// The counterpart of component(): properties first, then the alarms and other subcomponents. What
// has no member goes as text into extra, from where component() writes it again.
OrganizerItem componentItem(icalcomponent* c, ItemKind kind) {
    OrganizerItem item;
    item.kind = kind;
    const bool task = kind == ItemKind::Task;
    for (icalproperty* p = icalcomponent_get_first_property(c, ICAL_ANY_PROPERTY); p;
         p = icalcomponent_get_next_property(c, ICAL_ANY_PROPERTY)) {
        bool used = true;
        switch (icalproperty_isa(p)) {
        case ICAL_UID_PROPERTY: item.uid = icalproperty_get_uid(p); break;
        case ICAL_DTSTAMP_PROPERTY: break;  // written anew
        case ICAL_SUMMARY_PROPERTY: item.set("SUBJECT", icalproperty_get_summary(p)); break;
        case ICAL_DESCRIPTION_PROPERTY: item.set("BODY", icalproperty_get_description(p)); break;
        case ICAL_DTSTART_PROPERTY: item.set(task ? "STARTDATE" : "START", textOf(icalproperty_get_dtstart(p))); break;
        case ICAL_DTEND_PROPERTY: item.set("END", textOf(icalproperty_get_dtend(p))); break;
        case ICAL_DUE_PROPERTY: item.set("DUEDATE", textOf(icalproperty_get_due(p))); break;
        case ICAL_COMPLETED_PROPERTY: item.set("DATECOMPLETED", textOf(icalproperty_get_completed(p))); break;
        case ICAL_PERCENTCOMPLETE_PROPERTY:
            item.set("PERCENTCOMPLETE", std::to_string(icalproperty_get_percentcomplete(p)));
            break;
        case ICAL_CLASS_PROPERTY: {
            const icalproperty_class k = icalproperty_get_class(p);
            // Another class, such as a private extension, has no number and keeps its property in
            // extra.
            used = k == ICAL_CLASS_PUBLIC || k == ICAL_CLASS_PRIVATE || k == ICAL_CLASS_CONFIDENTIAL;
            if (used) item.set("SENSITIVITY", k == ICAL_CLASS_PUBLIC ? "0" : k == ICAL_CLASS_PRIVATE ? "2" : "3");
            break;
        }
        case ICAL_PRIORITY_PROPERTY: {
            const int v = icalproperty_get_priority(p);
            used = v >= 1 && v <= 9;
            // Nine priorities fold into three: 1 to 4 are high, 5 is normal, 6 to 9 low. A
            // priority of 3 reads as "2" and is written as 1 at the next save. Priority 0 means
            // undefined and goes to extra.
            if (used) item.set("IMPORTANCE", v < 5 ? "2" : v == 5 ? "1" : "0");
            break;
        }
        case ICAL_STATUS_PROPERTY: {
            const icalproperty_status s = icalproperty_get_status(p);
            // Only a task's status has a member; an appointment's, such as confirmed, is carried
            // in extra.
            used = task && (s == ICAL_STATUS_NEEDSACTION || s == ICAL_STATUS_INPROCESS || s == ICAL_STATUS_COMPLETED);
            if (used) item.set("STATUS", s == ICAL_STATUS_NEEDSACTION ? "0" : s == ICAL_STATUS_INPROCESS ? "1" : "2");
            break;
        }
        case ICAL_X_PROPERTY: {
            const std::string name = icalproperty_get_x_name(p);
            if (name == "X-LIC-ERROR") break;  // the parser's own remark
            used = name.rfind(kOwn, 0) == 0 && name.size() > std::string_view(kOwn).size();
            if (used)
                item.set(name.substr(std::string_view(kOwn).size()),
                         icalproperty_get_x(p) ? icalproperty_get_x(p) : "");
            break;
        }
        default: used = false;
        }
        if (!used) item.extra.push_back(propertyString(p));
    }
    for (icalcomponent* sub = icalcomponent_get_first_component(c, ICAL_ANY_COMPONENT); sub;
         sub = icalcomponent_get_next_component(c, ICAL_ANY_COMPONENT)) {
        // Only the first alarm with a fixed time becomes the reminder. Further ones, and those set
        // relative to the start, such as 15 minutes before, are kept whole in extra. The
        // properties have to be read before this, since REMINDERTIME may already have come from an
        // own property.
        if (icalcomponent_isa(sub) == ICAL_VALARM_COMPONENT && item.get("REMINDERTIME").empty()) {
            icalproperty* trig = icalcomponent_get_first_property(sub, ICAL_TRIGGER_PROPERTY);
            const icaltriggertype t = trig ? icalproperty_get_trigger(trig) : icaltriggertype_from_int(0);
            if (trig && !icaltime_is_null_time(t.time)) {
                item.set("REMINDERTIME", textOf(t.time));
                if (icalproperty* a = icalcomponent_get_first_property(sub, ICAL_ATTACH_PROPERTY)) {
                    icalattach* at = icalproperty_get_attach(a);
                    // A sound embedded in the alarm has no path to give, so only links are taken.
                    if (at && icalattach_get_is_url(at)) {
                        item.set("REMINDERSOUNDFILE", pathOfUrl(icalattach_get_url(at)));
                    }
                }
                // Keeps the alarm out of extra; component() builds it again from the fields and
                // would otherwise write it twice.
                continue;
            }
        }
        item.extra.push_back(icalString(sub));
    }
    return item;
}

std::string calendarText(ItemKind kind, const std::vector<OrganizerItem>& items) {
    Ical root(icalcomponent_new(ICAL_VCALENDAR_COMPONENT));
    icalcomponent_add_property(root.c, icalproperty_new_prodid("-//Clinora//Organizador//ES"));
    icalcomponent_add_property(root.c, icalproperty_new_version("2.0"));
    // The root takes over each component, so freeing the root frees them all. An empty list still
    // gives a valid calendar, which load reads as no items.
    for (const OrganizerItem& item : items) icalcomponent_add_component(root.c, component(item));
    return icalString(root.c);
}

bool readText(const std::string& path, std::string& text, std::string& error) {
    std::error_code ec;
    // A missing file is an empty one, as before the first save. One that is there but cannot be
    // opened is an error, or save would take it for empty and replace it.
    if (!fs::exists(path, ec)) {
        text.clear();
        return true;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "No se puede leer el archivo " + path + ".";
        return false;
    }
    std::ostringstream s;
    s << in.rdbuf();
    text = s.str();
    return true;
}

}  // namespace

// ---- items ----

std::string OrganizerItem::get(std::string_view member) const {
    const std::string m = rt::upperAscii(member);
    // The identifier is kept outside the fields, so it is answered here and the writers do not put
    // it out as a member.
    if (m == "ENTRYID") return uid;
    const auto it = fields.find(m);
    return it == fields.end() ? std::string() : it->second;
}

// An empty value removes the member, so a member set through here is present only with a value;
// the writers' tests for presence count on that.
void OrganizerItem::set(std::string_view member, std::string value) {
    const std::string m = rt::upperAscii(member);
    if (value.empty())
        fields.erase(m);
    else
        fields[m] = std::move(value);
}

// The same name can mean different members by kind: SUBJECT is the full name of a contact, and
// START is STARTDATE only for a task.
std::string memberOf(ItemKind kind, std::string_view name) {
    std::string m = rt::upperAscii(rt::trim(name));
    if (m == "COMPANY") return "COMPANYNAME";
    if (kind == ItemKind::Contact && m == "SUBJECT") return "FULLNAME";
    if (kind == ItemKind::Task && m == "START") return "STARTDATE";
    if (kind == ItemKind::Task && m == "END") return "DUEDATE";
    return m;
}

// The name ends up in a property name, X-CLINORA-CUSTOM- and what follows, so only letters, digits
// and hyphens pass: "room-2" gives "CUSTOM-ROOM-2", "room 2" gives an empty text, which means
// refused.
std::string customMember(std::string_view name) {
    const std::string_view n = rt::trim(name);
    if (n.empty()) return {};
    for (char c : n)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-') return {};
    return "CUSTOM-" + rt::upperAscii(n);
}

// matches uses this to decide when the wanted value has to be read as a date; a member missing
// here would be compared as plain text.
bool isDateMember(std::string_view member) {
    static const std::set<std::string, std::less<>> dates = {
        "START", "END", "STARTDATE", "DUEDATE", "DATECOMPLETED", "REMINDERTIME", "BIRTHDAY", "ANNIVERSARY"};
    return dates.count(rt::upperAscii(member)) > 0;
}

// Gives "15/03/2024" for "2024-03-15", and nothing when the text is no date, so the caller can
// tell the two apart.
std::optional<std::string> normalDate(std::string_view text) {
    const auto w = parseWhen(text);
    if (!w) return {};
    return textOf(*w);
}

// ---- searches ----

bool parseFilter(std::string_view filter, std::vector<Condition>& out, std::string& error) {
    out.clear();
    const std::string bad = "El filtro de búsqueda «" + std::string(rt::trim(filter)) + "» no se entiende.";
    std::size_t i = 0;
    auto skip = [&] {
        while (i < filter.size() && std::isspace(static_cast<unsigned char>(filter[i]))) ++i;
    };
    // Each turn reads one condition, such as [Subject] = 'it''s'. The only way to succeed is to
    // reach the end of the text right after a closed value; every break leads to the error below,
    // so an empty filter is refused too.
    for (;;) {
        skip();
        if (i >= filter.size() || filter[i] != '[') break;
        const std::size_t close = filter.find(']', i);
        if (close == std::string_view::npos) break;
        Condition c;
        c.member = std::string(rt::trim(filter.substr(i + 1, close - i - 1)));
        i = close + 1;
        skip();
        if (filter.substr(i, 2) == "<>") {
            c.equal = false;
            i += 2;
        } else if (i < filter.size() && filter[i] == '=') {
            ++i;
        } else {
            break;
        }
        skip();
        if (c.member.empty() || i >= filter.size() || (filter[i] != '\'' && filter[i] != '"')) break;
        const char q = filter[i++];
        bool closed = false;
        while (i < filter.size()) {
            if (filter[i] == q) {
                // A quote written twice stands for the quote itself: 'it''s' gives it's. The other
                // kind of quote needs no doubling.
                if (i + 1 < filter.size() && filter[i + 1] == q) {
                    c.value += q;
                    i += 2;
                    continue;
                }
                ++i;
                closed = true;
                break;
            }
            c.value += filter[i++];
        }
        if (!closed) break;
        out.push_back(std::move(c));
        skip();
        if (i == filter.size()) return true;
        // After AND there must be a blank or the next bracket, so "ANDY" is refused, and so is an
        // AND with nothing after it.
        if (rt::upperAscii(filter.substr(i, 3)) != "AND" || i + 3 >= filter.size() ||
            (!std::isspace(static_cast<unsigned char>(filter[i + 3])) && filter[i + 3] != '['))
            break;
        i += 3;
    }
    // The conditions read before the fault are dropped, so a caller does not search with half a
    // filter.
    out.clear();
    error = bad;
    return false;
}

// All conditions must hold, and an empty list fits every item. A member the item lacks counts as
// an empty text, so [Body] = '' finds items without a body and a <> condition with a value holds
// for them.
bool matches(const OrganizerItem& item, const std::vector<Condition>& conditions) {
    for (const Condition& c : conditions) {
        const std::string m = memberOf(item.kind, c.member);
        std::string have = item.get(m), want = c.value;
        // The wanted date is brought to the form of textOf, so "2024-03-15" finds "15/03/2024".
        // The item's own value is compared as it stands.
        if (isDateMember(m))
            if (const auto d = normalDate(want)) want = *d;
        const bool same = rt::equalText(rt::upper(rt::trim(have)), rt::upper(rt::trim(want)));
        if (same != c.equal) return false;
    }
    return true;
}

// ---- the store ----

OrganizerStore::OrganizerStore(std::string folder) : folder_(std::move(folder)) {
    // Read once, when the store is made: GLO.RUTAPROG must be set by then, and a later change does
    // not move the store.
    if (folder_.empty()) folder_ = (fs::path(std::string(rt::clip(GLO.RUTAPROG.str()))) / "Organizador").string();
}

std::string OrganizerStore::fileOf(ItemKind kind) const { return (fs::path(folder_) / fileName(kind)).string(); }

// True with no items means the file is missing or blank, which is normal; false means it holds
// something that could not be read. save and remove depend on this difference before they write.
bool OrganizerStore::load(ItemKind kind, std::vector<OrganizerItem>& items, std::string& error) const {
    items.clear();
    std::string text;
    const std::string path = fileOf(kind);
    if (!readText(path, text, error)) return false;
    if (rt::trim(text).empty()) return true;
    if (kind == ItemKind::Contact) {
        for (const vcard::Card& card : vcard::parse(text)) items.push_back(cardItem(card));
        // Text without a single readable card is an error and not an empty list, or the next save
        // would replace it.
        if (items.empty()) {
            error = "El archivo " + path + " no tiene contactos que se puedan leer.";
            return false;
        }
        return true;
    }
    Ical root(icalparser_parse_string(text.c_str()));
    const icalcomponent_kind wanted = componentKind(kind);
    if (!root.c || (icalcomponent_isa(root.c) != wanted && icalcomponent_isa(root.c) != ICAL_VCALENDAR_COMPONENT)) {
        // Never written over: what it holds is not ours to lose.
        error = "El archivo " + path + " no es un calendario que se pueda leer.";
        return false;
    }
    // Also accepts a file that holds one bare component without a calendar around it.
    if (icalcomponent_isa(root.c) == wanted) {
        items.push_back(componentItem(root.c, kind));
        return true;
    }
    for (icalcomponent* c = icalcomponent_get_first_component(root.c, wanted); c;
         c = icalcomponent_get_next_component(root.c, wanted))
        items.push_back(componentItem(c, kind));
    return true;
}

// Replaces the whole file with the given list, so items must be everything load returned plus the
// change. load takes no lock, so its readers count on the file being replaced in one step.
bool OrganizerStore::write(ItemKind kind, const std::vector<OrganizerItem>& items, std::string& error) {
    std::string text;
    if (kind == ItemKind::Contact)
        for (const OrganizerItem& item : items) text += cardText(item);
    else
        text = calendarText(kind, items);
    std::string why;
    if (!rt::writeFileAtomically(fileOf(kind), text, why)) {
        error = "No se pudo grabar " + fileOf(kind) + ": " + why;
        return false;
    }
    return true;
}

bool OrganizerStore::save(OrganizerItem& item, std::string& error) {
    std::error_code ec;
    // Must come before the lock, whose file lies inside this folder.
    if (!fs::exists(folder_, ec)) {
        fs::create_directories(folder_, ec);
        if (ec) {
            error = "No se pudo crear la carpeta " + folder_ + ": " + ec.message();
            return false;
        }
        ::chmod(folder_.c_str(), 0700);  // the patients' contacts are private
    }
    // Taken before load and held until the return. Were the file read before the lock, another
    // station's save in between would be lost in the rewrite.
    const rt::FileLock lock(folder_ + "/.bloqueo", 0600);  // saves of several stations wait for each other
    std::vector<OrganizerItem> items;
    if (!load(item.kind, items, error)) return false;
    // The work is done on a copy: the caller's item receives its new identifier only after the
    // file is written, so after a failure it still counts as not saved.
    OrganizerItem stored = item;
    if (stored.uid.empty()) stored.uid = newUid();
    if (stored.uid.empty()) {
        error = "No se pudo dar un identificador al elemento.";
        return false;
    }
    // An item with a known identifier is replaced in its place, which keeps the file's order;
    // otherwise it is added at the end, even when it brought an identifier of its own.
    const auto it =
        std::find_if(items.begin(), items.end(), [&](const OrganizerItem& i) { return i.uid == stored.uid; });
    if (it != items.end())
        *it = stored;
    else
        items.push_back(stored);
    if (!write(item.kind, items, error)) return false;
    item.uid = stored.uid;
    return true;
}

bool OrganizerStore::remove(ItemKind kind, const std::string& uid, std::string& error) {
    std::error_code ec;
    // Nothing to remove counts as success. The test also keeps the lock from being asked for in a
    // folder not made yet.
    if (uid.empty() || !fs::exists(fileOf(kind), ec)) return true;
    const rt::FileLock lock(folder_ + "/.bloqueo", 0600);  // saves of several stations wait for each other
    std::vector<OrganizerItem> items;
    if (!load(kind, items, error)) return false;
    const auto before = items.size();
    items.erase(std::remove_if(items.begin(), items.end(), [&](const OrganizerItem& i) { return i.uid == uid; }),
                items.end());
    // When no item had the identifier the file is left untouched.
    return items.size() == before || write(kind, items, error);
}

std::optional<OrganizerItem> OrganizerStore::find(const std::string& uid) const {
    if (uid.empty()) return {};
    for (ItemKind kind : kItemKinds) {
        std::vector<OrganizerItem> items;
        std::string error;
        // A file that cannot be read is passed over so the other kinds are still searched, and its
        // error is not reported. An empty answer can therefore also mean that the item's file was
        // unreadable.
        if (!load(kind, items, error)) continue;
        for (OrganizerItem& i : items)
            if (i.uid == uid) return std::move(i);
    }
    return {};
}

// Keeps the link as ATTACH text in extra, from where component() writes it; the file itself is not
// copied, and nothing reaches the disk until save. The path is made absolute because a later
// reader may run in another directory.
bool attachFile(OrganizerItem& item, const std::string& path) {
    if (item.kind == ItemKind::Contact) return false;
    icalattach* a = icalattach_new_from_url(fileUrl(fs::absolute(path).string()).c_str());
    icalproperty* p = icalproperty_new_attach(a);
    icalattach_unref(a);
    item.extra.push_back(propertyString(p));
    // The property was made only to get its text and was added to no component, so it has to be
    // freed here.
    icalproperty_free(p);
    return true;
}

std::string OrganizerStore::text(const OrganizerItem& item) {
    // The same text a store's file would hold with this item alone.
    return item.kind == ItemKind::Contact ? cardText(item) : calendarText(item.kind, {item});
}

}  // namespace clinora::core::office
