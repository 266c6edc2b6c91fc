// Reads by a statement of the caller's: the check that it is one read, the
// user's rights, and the names and cells both drivers share.
#include "platform/data/read_query.hpp"

#include <malloc.h>
#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime's count of the bytes its allocator holds.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

#include <algorithm>
#include <atomic>
#include <cctype>
#include <mutex>
#include <set>

#include "platform/data/file_errors.hpp"
#include "platform/data/filemanager_access.hpp"
#include "platform/data/read_query_driver.hpp"
#include "platform/rt/text.hpp"

namespace clinora::data {

namespace {

std::mutex g_rightsMutex;
QueryRights g_rights;
std::atomic<std::chrono::milliseconds::rep> g_timeLimit{30000};
std::atomic<std::size_t> g_memoryLimit{std::size_t(256) << 20};

enum class Token { Word, Quoted, Literal, Space, Punct, Unsafe };

bool wordChar(char c) {
    const auto u = static_cast<unsigned char>(c);
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || u >= 0x80;
}
bool wordStart(char c) { return wordChar(c) && !(c >= '0' && c <= '9'); }
bool blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// Where a quoted text that opens at `from` (its quote) ends, one past its
// closing quote; npos when it never does. A doubled quote stays inside;
// with `escapes` a backslash keeps the next character inside too.
std::size_t quoteEnd(std::string_view s, std::size_t from, bool escapes) {
    const char q = s[from];
    for (std::size_t i = from + 1; i < s.size(); ++i) {
        if (escapes && s[i] == '\\') {
            ++i;
        } else if (s[i] == q) {
            if (i + 1 < s.size() && s[i + 1] == q) {
                ++i;
                continue;
            }
            return i + 1;
        }
    }
    return std::string_view::npos;
}

// The tag of a dollar quote opening at `from` ("$$", "$f$"); empty when the
// "$" opens none (a "$1", a lone "$").
std::string_view dollarTag(std::string_view s, std::size_t from) {
    std::size_t i = from + 1;
    if (i < s.size() && wordStart(s[i]))
        while (i < s.size() && wordChar(s[i])) ++i;
    if (i < s.size() && s[i] == '$') return s.substr(from, i + 1 - from);
    return {};
}

// Splits a statement into its tokens as the embedded store reads it, in
// order, each given to `take` with its text. Comments come as blanks. A text
// the store would read otherwise than this (a "$" or "[" name, anything left
// open) comes as Unsafe, and the rest is not split.
template <class Take>
void embeddedTokens(std::string_view s, Take&& take) {
    std::size_t i = 0;
    while (i < s.size()) {
        const char c = s[i];
        const std::size_t from = i;
        if (blank(c)) {
            while (i < s.size() && blank(s[i])) ++i;
            take(Token::Space, s.substr(from, i - from));
        } else if (c == '-' && i + 1 < s.size() && s[i + 1] == '-') {
            i = s.find('\n', i);
            if (i == std::string_view::npos) i = s.size();
            take(Token::Space, s.substr(from, i - from));
        } else if (c == '/' && i + 1 < s.size() && s[i + 1] == '*') {
            const std::size_t end = s.find("*/", i + 2);
            if (end == std::string_view::npos) return take(Token::Unsafe, s.substr(from));
            i = end + 2;
            take(Token::Space, s.substr(from, i - from));
        } else if (c == '\'' || c == '"') {
            i = quoteEnd(s, i, false);
            if (i == std::string_view::npos) return take(Token::Unsafe, s.substr(from));
            take(c == '\'' ? Token::Literal : Token::Quoted, s.substr(from, i - from));
        } else if (c == '$' || c == '`' || c == '[' || c == '\\') {
            return take(Token::Unsafe, s.substr(from));
        } else if (wordChar(c)) {
            while (i < s.size() && wordChar(s[i])) ++i;
            if (i < s.size() && s[i] == '\'') return take(Token::Unsafe, s.substr(from));
            take(Token::Word, s.substr(from, i - from));
        } else {
            ++i;
            take(Token::Punct, s.substr(from, 1));
        }
    }
}

// Where a "/* */" comment opening at i ends (they nest); npos when it does not.
std::size_t blockCommentEnd(std::string_view s, std::size_t i) {
    int depth = 0;
    do {
        if (i + 1 >= s.size()) return std::string_view::npos;
        if (s[i] == '/' && s[i + 1] == '*') {
            ++depth;
            i += 2;
        } else if (s[i] == '*' && s[i + 1] == '/') {
            --depth;
            i += 2;
        } else {
            ++i;
        }
    } while (depth > 0);
    return i;
}

// Whether a quote comes next after blanks and "--" comments from i: after an
// escape text it would continue it, escapes and all, so the text is refused
// rather than read two ways.
bool quoteFollows(std::string_view s, std::size_t j) {
    while (j < s.size()) {
        if (blank(s[j])) {
            ++j;
        } else if (s[j] == '-' && j + 1 < s.size() && s[j + 1] == '-') {
            while (j < s.size() && s[j] != '\n' && s[j] != '\r') ++j;
        } else {
            break;
        }
    }
    return j < s.size() && s[j] == '\'';
}

// The same as the server reads it (its read sets standard_conforming_strings
// on): a "--" comment ends at a line feed or a carriage return, "/* */"
// comments nest, E'' texts take backslash escapes, $$ and $tag$ quote,
// U&'' and U&"" and B'' X'' N'' are texts and names, and a name goes on
// through a "$". What the server might read two ways (a number run into a
// quote, an escape text continued on the next line) comes as Unsafe.
template <class Take>
void serverTokens(std::string_view s, Take&& take) {
    std::size_t i = 0;
    auto letter = [&](std::size_t at, std::string_view of) {
        return at < s.size() && of.find(s[at]) != std::string_view::npos;
    };
    while (i < s.size()) {
        const char c = s[i];
        const std::size_t from = i;
        // What a quoted text opening at i is: its quote's place and whether it takes escapes.
        std::size_t quote = std::string_view::npos;
        bool escapes = false;
        if (c == '\'' || c == '"') {
            quote = i;
        } else if (letter(i, "eE") && letter(i + 1, "'")) {
            quote = i + 1;
            escapes = true;
        } else if (letter(i, "bBxXnN") && letter(i + 1, "'")) {
            quote = i + 1;
        } else if (letter(i, "uU") && letter(i + 1, "&") && letter(i + 2, "'\"")) {
            quote = i + 2;
        }
        if (blank(c)) {
            while (i < s.size() && blank(s[i])) ++i;
            take(Token::Space, s.substr(from, i - from));
        } else if (c == '-' && i + 1 < s.size() && s[i + 1] == '-') {
            while (i < s.size() && s[i] != '\n' && s[i] != '\r') ++i;
            take(Token::Space, s.substr(from, i - from));
        } else if (c == '/' && i + 1 < s.size() && s[i + 1] == '*') {
            i = blockCommentEnd(s, i);
            if (i == std::string_view::npos) return take(Token::Unsafe, s.substr(from));
            take(Token::Space, s.substr(from, i - from));
        } else if (quote != std::string_view::npos) {
            i = quoteEnd(s, quote, escapes);
            if (i == std::string_view::npos) return take(Token::Unsafe, s.substr(from));
            if (escapes && quoteFollows(s, i)) return take(Token::Unsafe, s.substr(from));
            take(s[quote] == '"' ? Token::Quoted : Token::Literal, s.substr(from, i - from));
        } else if (c == '$' && !dollarTag(s, i).empty()) {
            const std::string_view tag = dollarTag(s, i);
            const std::size_t end = s.find(tag, i + tag.size());
            if (end == std::string_view::npos) return take(Token::Unsafe, s.substr(from));
            i = end + tag.size();
            take(Token::Literal, s.substr(from, i - from));
        } else if (wordStart(c)) {
            while (i < s.size() && (wordChar(s[i]) || s[i] == '$')) ++i;
            take(Token::Word, s.substr(from, i - from));
        } else if (wordChar(c)) {
            // A number; one run into a quote or a "&" reads apart on some
            // servers (1e'..' as 1 and an escape text).
            while (i < s.size() && wordChar(s[i])) ++i;
            if (i < s.size() && (s[i] == '\'' || s[i] == '&')) return take(Token::Unsafe, s.substr(from));
            take(Token::Word, s.substr(from, i - from));
        } else {
            ++i;
            take(Token::Punct, s.substr(from, 1));
        }
    }
}

template <class Take>
void tokens(std::string_view s, SqlReading reading, Take&& take) {
    if (reading == SqlReading::Server)
        serverTokens(s, take);
    else
        embeddedTokens(s, take);
}

// The words SQL gives a meaning of its own, which are never a column here.
const std::set<std::string, std::less<>>& keywords() {
    static const std::set<std::string, std::less<>> k = {
        "ALL",     "AND",       "ANY",       "AS",     "ASC",      "BETWEEN",   "BY",       "CASE",    "CAST",
        "COLLATE", "CROSS",     "CURRENT",   "DESC",   "DISTINCT", "ELSE",      "END",      "ESCAPE",  "EXCEPT",
        "EXISTS",  "FALSE",     "FETCH",     "FILTER", "FIRST",    "FOR",       "FROM",     "FULL",    "GLOB",
        "GROUP",   "HAVING",    "ILIKE",     "IN",     "INNER",    "INTERSECT", "INTERVAL", "IS",      "ISNULL",
        "JOIN",    "LAST",      "LATERAL",   "LEFT",   "LIKE",     "LIMIT",     "NATURAL",  "NEXT",    "NOT",
        "NOTNULL", "NULL",      "NULLS",     "OFFSET", "ON",       "ONLY",      "OR",       "ORDER",   "OUTER",
        "OVER",    "PARTITION", "RECURSIVE", "RIGHT",  "ROW",      "ROWS",      "SELECT",   "SIMILAR", "SOME",
        "THEN",    "TRUE",      "UNION",     "USING",  "VALUES",   "WHEN",      "WHERE",    "WINDOW",  "WITH",
    };
    return k;
}

bool startsWithDigit(std::string_view w) { return !w.empty() && w[0] >= '0' && w[0] <= '9'; }

struct Lexed {
    Token kind;
    std::string_view text;
};

std::vector<Lexed> lex(std::string_view s, SqlReading reading) {
    std::vector<Lexed> out;
    tokens(s, reading, [&](Token k, std::string_view t) { out.push_back({k, t}); });
    return out;
}

// The next token after i that is not a blank; the end when none.
std::size_t nextSolid(const std::vector<Lexed>& t, std::size_t i) {
    for (++i; i < t.size() && t[i].kind == Token::Space; ++i) {}
    return i;
}

// A word that names something stored: not a keyword, a number, a call or a
// type after "::".
bool bareName(const std::vector<Lexed>& t, std::size_t i) {
    if (t[i].kind != Token::Word || startsWithDigit(t[i].text)) return false;
    if (keywords().count(rt::upperAscii(t[i].text))) return false;
    const std::size_t n = nextSolid(t, i);
    if (n < t.size() && t[n].text == "(") return false;
    if (i >= 2 && t[i - 1].text == ":" && t[i - 2].text == ":") return false;
    return true;
}

}  // namespace

QueryRights setQueryRights(QueryRights rights) {
    std::lock_guard lock(g_rightsMutex);
    std::swap(g_rights, rights);
    return rights;
}

std::chrono::milliseconds setQueryTimeLimit(std::chrono::milliseconds limit) {
    return std::chrono::milliseconds(g_timeLimit.exchange(std::max<std::chrono::milliseconds::rep>(0, limit.count())));
}

std::chrono::milliseconds queryTimeLimit() { return std::chrono::milliseconds(g_timeLimit.load()); }

std::string queryTooLong() {
    const auto ms = queryTimeLimit().count();
    return "la consulta tardó más de " +
           (ms % 1000 ? std::to_string(ms) + " milisegundos" : std::to_string(ms / 1000) + " segundos") +
           " y se detuvo";
}

std::size_t setQueryMemoryLimit(std::size_t bytes) { return g_memoryLimit.exchange(bytes); }

std::size_t queryMemoryLimit() { return g_memoryLimit.load(); }

std::string queryTooBig() {
    return "la consulta ocupó más de " + std::to_string(queryMemoryLimit() >> 20) + " MB de memoria y se detuvo";
}

std::string queryValueTooBig() {
    return "la consulta forma un valor de más de " + std::to_string(kReadValueBytes >> 20) +
           " MB, más de lo que una lectura puede dar";
}

namespace {
std::atomic<std::int64_t> g_heapEveryMs{100};
}

std::chrono::milliseconds setHeapSampling(std::chrono::milliseconds every) {
    return std::chrono::milliseconds(g_heapEveryMs.exchange(every.count()));
}

std::chrono::milliseconds heapSampling() { return std::chrono::milliseconds(g_heapEveryMs.load()); }

std::size_t heapInUse() {
#if defined(__SANITIZE_ADDRESS__)
    // The address sanitizer's allocator stands in for the C library's.
    return __sanitizer_get_current_allocated_bytes();
#elif defined(__GLIBC__) && (__GLIBC__ > 2 || __GLIBC_MINOR__ >= 33)
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
#else
    return 0;
#endif
}

std::string pagedRead(std::string_view statement, const QueryRequest& request, SqlReading reading) {
    if (request.limit < 0 && request.skip <= 0) return std::string(statement);
    while (!statement.empty() &&
           (std::isspace(static_cast<unsigned char>(statement.back())) || statement.back() == ';'))
        statement.remove_suffix(1);
    // On its own line: a comment that ends the statement ends before it.
    std::string paged = "SELECT s.* FROM (\n" + std::string(statement) + "\n) s LIMIT ";
    if (request.limit >= 0)
        paged += std::to_string(std::int64_t(request.limit) + 1);
    else
        paged += reading == SqlReading::Server ? "ALL" : "-1";
    if (request.skip > 0) paged += " OFFSET " + std::to_string(request.skip);
    return paged;
}

std::string notASingleRead(std::string_view statement, SqlReading reading) {
    const std::vector<Lexed> t = lex(statement, reading);
    std::size_t first = t.size();
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (t[i].kind == Token::Unsafe)
            return "La consulta tiene un texto que no se puede leer con seguridad: " +
                   std::string(t[i].text.substr(0, 20));
        if (t[i].kind != Token::Space && first == t.size()) first = i;
        if (t[i].text == ";" && t[i].kind == Token::Punct && nextSolid(t, i) < t.size())
            return "La consulta tiene más de una instrucción.";
    }
    if (first == t.size()) return "La consulta está vacía.";
    const std::string word = rt::upperAscii(t[first].text);
    if (t[first].kind != Token::Word || (word != "SELECT" && word != "WITH"))
        return "Solo se permiten consultas de lectura (SELECT); la consulta empieza por «" +
               std::string(t[first].text) + "».";
    return {};
}

std::vector<std::string> bareNames(std::string_view statement) {
    const std::vector<Lexed> t = lex(statement, SqlReading::Server);
    std::set<std::string> seen;
    std::vector<std::string> out;
    for (std::size_t i = 0; i < t.size(); ++i)
        if (bareName(t, i)) {
            std::string u = rt::upper(t[i].text);
            if (seen.insert(u).second) out.push_back(std::move(u));
        }
    return out;
}

std::string quoteStoredNames(std::string_view statement, const std::vector<std::string>& stored) {
    const std::set<std::string, std::less<>> names(stored.begin(), stored.end());
    const std::vector<Lexed> t = lex(statement, SqlReading::Server);
    std::string out;
    out.reserve(statement.size() + 16);
    for (std::size_t i = 0; i < t.size(); ++i) {
        const std::string u = t[i].kind == Token::Word ? rt::upper(t[i].text) : std::string();
        if (bareName(t, i) && names.count(u))
            out += "\"" + u + "\"";  // a stored name holds no quote
        else
            out += t[i].text;
    }
    return out;
}

std::string readMarks(std::string_view statement, const std::function<std::string(int)>& mark) {
    std::string out;
    out.reserve(statement.size() + 16);
    int n = 0;
    tokens(statement, SqlReading::Server, [&](Token k, std::string_view t) {
        if (k == Token::Punct && t == "?")
            out += mark(++n);
        else
            out += t;
    });
    return out;
}

int readQuery(FileManager& file, const QueryRequest& request, QueryPage& out, std::string& error) {
    out = {};
    error.clear();
    QueryRights rights;
    {
        std::lock_guard lock(g_rightsMutex);
        rights = g_rights;
    }
    if (!rights || request.place.empty() || !rights(request.place)) {
        error = "El usuario no tiene acceso a esta consulta.";
        return ERR_ACCESS;
    }
    auto* records = dynamic_cast<RecordFileAccess*>(&file.File());
    Database* db = records && records->isOpen() ? records->recordFile().database() : nullptr;
    if (!db) {
        error = "El archivo de la consulta no está abierto.";
        return ERR_NOT_OPEN;
    }
    if (!request.procedure)
        if (std::string why = notASingleRead(request.statement, queryReading(*db)); !why.empty()) {
            error = std::move(why);
            return ERR_DRIVER;
        }
    std::string store;
    int rc = sqliteReadQuery(*db, request, out, store);
    if (rc == ERR_UNSUPPORTED && store.empty()) rc = serverReadQuery(*db, request, out, store);
    if (rc) error = "No se pudo leer la consulta" + (store.empty() ? std::string(".") : ": " + store);
    return rc;
}

std::string queryTable(FileManager& file) {
    auto* records = dynamic_cast<RecordFileAccess*>(&file.File());
    if (!records || !records->isOpen()) return {};
    PhysicalName pn;
    return splitPhysicalName(records->recordFile().name(), pn) ? pn.table : std::string();
}

rt::Value queryValue(const QueryCell& cell, const FieldDef& field) {
    const bool text = isTextType(field.type);
    switch (cell.kind) {
    case QueryCell::Kind::Null: return text ? rt::Value(std::string()) : rt::Value(0);
    case QueryCell::Kind::Text: return rt::Value(cell.s);
    case QueryCell::Kind::Integer:
        if (field.type == FieldType::Decimal) return rt::Value(rt::Decimal::fromRaw(cell.i, field.places));
        return text ? rt::Value(std::to_string(cell.i)) : rt::Value(static_cast<long long>(cell.i));
    case QueryCell::Kind::Real:
        if (field.type == FieldType::Decimal) {
            // An average of units, say: back to the field's places.
            double v = cell.r;
            for (int p = 0; p < field.places; ++p) v /= 10;
            return rt::Value(rt::Decimal::fromDouble(v, field.places));
        }
        return text ? rt::Value(rt::Value(cell.r).toString()) : rt::Value(cell.r);
    }
    return {};
}

}  // namespace clinora::data
