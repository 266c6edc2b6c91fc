// Reads by a statement of the caller's: the check that it is one read, the
// user's rights, and the names and cells both drivers share.
#include "platform/data/read_query.hpp"

#include <algorithm>
#include <atomic>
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

enum class Token { Word, Quoted, Literal, Space, Punct, Unsafe };

bool wordChar(char c) {
    const auto u = static_cast<unsigned char>(c);
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || u >= 0x80;
}

// Splits a statement into its tokens, in order, each given to `take` with its
// text. Comments come as blanks. A text the drivers would read otherwise than
// this (an escape string E'..', a dollar quote, anything left open) comes as
// Unsafe, and the rest is not split.
template <class Take>
void tokens(std::string_view s, Take&& take) {
    std::size_t i = 0;
    while (i < s.size()) {
        const char c = s[i];
        const std::size_t from = i;
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v') {
            while (i < s.size() && std::string_view(" \t\n\r\f\v").find(s[i]) != std::string_view::npos) ++i;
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
            // Closed by the same quote; a doubled one stays inside.
            for (++i;; ++i) {
                if (i >= s.size()) return take(Token::Unsafe, s.substr(from));
                if (s[i] == c) {
                    if (i + 1 < s.size() && s[i + 1] == c) {
                        ++i;
                        continue;
                    }
                    break;
                }
            }
            ++i;
            take(c == '\'' ? Token::Literal : Token::Quoted, s.substr(from, i - from));
        } else if (c == '$' || c == '`' || c == '[' || c == '\\') {
            return take(Token::Unsafe, s.substr(from));
        } else if (wordChar(c)) {
            while (i < s.size() && wordChar(s[i])) ++i;
            // E'...' reads backslashes as escapes on the server.
            if (i < s.size() && s[i] == '\'') return take(Token::Unsafe, s.substr(from));
            take(Token::Word, s.substr(from, i - from));
        } else {
            ++i;
            take(Token::Punct, s.substr(from, 1));
        }
    }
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

std::vector<Lexed> lex(std::string_view s) {
    std::vector<Lexed> out;
    tokens(s, [&](Token k, std::string_view t) { out.push_back({k, t}); });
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

std::string notASingleRead(std::string_view statement) {
    const std::vector<Lexed> t = lex(statement);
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
    const std::vector<Lexed> t = lex(statement);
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
    const std::vector<Lexed> t = lex(statement);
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
        if (std::string why = notASingleRead(request.statement); !why.empty()) {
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
