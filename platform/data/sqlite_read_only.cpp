// The SQLite driver's read-only path: a caller's own statement, run on a
// connection of its own that SQLite lets read only.
#include "platform/data/connection_counts.hpp"
#include "platform/data/driver.hpp"
#include "platform/data/embedded_check.hpp"
#include "platform/data/embedded_flush.hpp"
#include "platform/data/errorclass.hpp"
#include "platform/data/file_errors.hpp"
#include "platform/data/keyfold.hpp"
#include "platform/data/locks.hpp"
#include "platform/data/read_query_driver.hpp"
#include "platform/data/savepoint.hpp"
#include "platform/data/sql_layout.hpp"
#include "platform/data/sqlite_internal.hpp"
#include "platform/data/word_index_driver.hpp"
#include "platform/rt/log.hpp"
#include "platform/rt/message.hpp"
#include "platform/rt/text.hpp"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace clinora::data::lite {

sqlite3* SqliteDatabase::reader(std::string& error) {
    if (reader_) return reader_;
    const std::string path = folder_ + "/" + kDatabaseFile;
    int rc = sqlite3_open_v2(path.c_str(), &reader_, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_exec(reader_, "PRAGMA query_only=1", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function_v2(reader_, "upper", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, &upperOf,
                                        nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        error = reader_ ? sqlite3_errmsg(reader_) : sqlite3_errstr(rc);
        sqlite3_close_v2(reader_);
        reader_ = nullptr;
        return nullptr;
    }
    sqlite3_busy_timeout(reader_, kBusyMs);
    sqlite3_set_authorizer(reader_, &onlyReading, nullptr);
    // One call (hex(zeroblob(...))) runs no step of the store's between
    // its start and its end: a value is bounded here, the memory of many
    // by the read's handler.
    sqlite3_limit(reader_, SQLITE_LIMIT_LENGTH, kReadValueBytes);
    if (!boundFormatting(reader_)) {
        error = sqlite3_errmsg(reader_);
        sqlite3_close_v2(reader_);
        reader_ = nullptr;
    }
    return reader_;
}

namespace {

// SQLite's printf and format answer NULL, as a value, for a text longer than
// a value may be, and a width or precision of millions runs that long one
// character at a time where no handler stops it. On the reader they are
// these: a width or precision past what a value may hold is refused at
// once, and the store's own function, on a connection of its own with the
// same bound, gives the rest; its NULL for a text is a failure.
struct Formatter {
    sqlite3* h = nullptr;
    std::map<int, sqlite3_stmt*> calls;  // by the number of arguments
    ~Formatter() {
        for (auto& c : calls) sqlite3_finalize(c.second);
        sqlite3_close_v2(h);
    }
};

// The first width or precision of a format past a value's bound; 0 when none is.
std::int64_t widthPastBound(std::string_view f, int argc, sqlite3_value** argv) {
    int arg = 1;
    const auto number = [&](std::size_t& i) -> std::int64_t {
        if (i < f.size() && f[i] == '*') {
            ++i;
            return arg < argc ? std::llabs(sqlite3_value_int64(argv[arg++])) : 0;
        }
        std::int64_t n = 0;
        for (; i < f.size() && f[i] >= '0' && f[i] <= '9'; ++i)
            if (n < (std::int64_t(1) << 50)) n = n * 10 + (f[i] - '0');  // told as written, short of overflowing
        return n;
    };
    for (std::size_t i = 0; i < f.size(); ++i) {
        if (f[i] != '%') continue;
        if (++i < f.size() && f[i] == '%') continue;
        while (i < f.size() && std::string_view("-+ 0#!,").find(f[i]) != std::string_view::npos) ++i;
        if (const std::int64_t width = number(i); width > kReadValueBytes) return width;
        if (i < f.size() && f[i] == '.')
            if (const std::int64_t precision = number(++i); precision > kReadValueBytes) return precision;
        while (i < f.size() && f[i] == 'l') ++i;
        ++arg;  // the value the conversion takes
    }
    return 0;
}

// What a format refused for its width says after the read's own words.
constexpr std::string_view kWidthPastBound = "el formato pide un ancho o una precisión de ";

void boundedFormat(sqlite3_context* cx, int argc, sqlite3_value** argv) {
    if (argc == 0 || sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(cx);
    const auto* f = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    if (const std::int64_t width = widthPastBound(
            f ? std::string_view(f, std::size_t(sqlite3_value_bytes(argv[0]))) : std::string_view(), argc, argv)) {
        sqlite3_result_error(cx, (std::string(kWidthPastBound) + std::to_string(width) + " caracteres").c_str(), -1);
        return sqlite3_result_error_code(cx, SQLITE_TOOBIG);
    }
    auto* fm = static_cast<Formatter*>(sqlite3_user_data(cx));
    sqlite3_stmt*& st = fm->calls[argc];
    if (!st) {
        std::string sql = "SELECT printf(?1";
        for (int i = 2; i <= argc; ++i) sql += ", ?" + std::to_string(i);
        if (sqlite3_prepare_v2(fm->h, (sql + ")").c_str(), -1, &st, nullptr) != SQLITE_OK)
            return sqlite3_result_error(cx, sqlite3_errmsg(fm->h), -1);
    }
    for (int i = 0; i < argc; ++i) sqlite3_bind_value(st, i + 1, argv[i]);
    if (sqlite3_step(st) != SQLITE_ROW) {
        sqlite3_result_error(cx, sqlite3_errmsg(fm->h), -1);
    } else if (sqlite3_column_type(st, 0) == SQLITE_NULL) {
        sqlite3_result_error_toobig(cx);
    } else {
        sqlite3_result_value(cx, sqlite3_column_value(st, 0));
    }
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
}

}  // namespace

bool SqliteDatabase::boundFormatting(sqlite3* reader) {
    auto fm = std::make_unique<Formatter>();
    if (sqlite3_open_v2(":memory:", &fm->h, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK)
        return false;
    sqlite3_limit(fm->h, SQLITE_LIMIT_LENGTH, kReadValueBytes);
    // One formatter for both names; the reader frees it with its last function.
    Formatter* shared = fm.release();
    if (sqlite3_create_function_v2(reader, "printf", -1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, shared, &boundedFormat,
                                   nullptr, nullptr, nullptr) != SQLITE_OK) {
        delete shared;
        return false;
    }
    return sqlite3_create_function_v2(reader, "format", -1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, shared, &boundedFormat,
                                      nullptr, nullptr,
                                      [](void* p) { delete static_cast<Formatter*>(p); }) == SQLITE_OK;
}

int SqliteDatabase::onlyReading(void*, int action, const char*, const char*, const char*, const char*) {
    switch (action) {
    case SQLITE_SELECT:
    case SQLITE_READ:
    case SQLITE_FUNCTION:
    case SQLITE_RECURSIVE: return SQLITE_OK;
    default: return SQLITE_DENY;
    }
}

}  // namespace clinora::data::lite

namespace clinora::data {

namespace {

// One read by a caller's statement, step by step: prepared and checked to
// be a single read, its values bound, then its rows taken under the read's
// time and memory limits.
class SqliteReadOnlyRun {
public:
    SqliteReadOnlyRun(sqlite3* h, const QueryRequest& req, QueryPage& out, std::string& error)
        : h_(h), req_(req), out_(out), error_(error), bound_{h} {}
    int run();

private:
    int prepare();
    void bindValues();
    void limit();
    int step();
    void takeRow(int columns);
    int failed(int rc);
    std::string widthAsked() const;

    // The store stops a read that runs past the limit (a recursive WITH
    // that never ends, say) or that takes more memory than its own: what
    // the store holds more than when the read began (its own count, cheap
    // to ask at every check) and the cells of the page taken; the handler
    // is the read's alone.
    struct Bound {
        sqlite3* h;
        std::chrono::steady_clock::time_point until{};
        sqlite3_int64 storeFrom = 0;
        std::size_t page = 0;
        bool passed = false, full = false;
        bool over() const {
            return sqlite3_memory_used() - storeFrom + sqlite3_int64(page) > sqlite3_int64(queryMemoryLimit());
        }
        ~Bound() { sqlite3_progress_handler(h, 0, nullptr, nullptr); }
    };

    sqlite3* h_;
    const QueryRequest& req_;
    QueryPage& out_;
    std::string& error_;
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> st_{nullptr, &sqlite3_finalize};
    Bound bound_;  // after the statement: its handler goes first
};

int SqliteReadOnlyRun::run() {
    if (int rc = prepare()) return rc;
    bindValues();
    limit();
    const int columns = int(out_.columns.size());
    int rc;
    while ((rc = step()) == SQLITE_ROW) {
        if (req_.limit >= 0 && int(out_.rows.size()) == req_.limit) break;  // one more: the result goes on
        takeRow(columns);
        if ((bound_.full = bound_.over())) return failed(SQLITE_NOMEM);
    }
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) return failed(rc);
    out_.ended = rc == SQLITE_DONE;
    return 0;
}

// One statement that writes nothing, whatever the text check saw. A page
// runs inside a statement that asks for it, the columns named as the
// statement itself names them (the store would rename a second one of the
// same name in the other).
int SqliteReadOnlyRun::prepare() {
    const auto prepared = [this](const std::string& text, const char** tail) -> int {
        sqlite3_stmt* raw = nullptr;
        const int rc = sqlite3_prepare_v2(h_, text.c_str(), int(text.size()), &raw, tail);
        st_.reset(raw);
        if (rc == SQLITE_OK && st_) return 0;
        error_ = sqlite3_errmsg(h_);
        return rc == SQLITE_AUTH ? ERR_ACCESS : ERR_DRIVER;
    };
    const char* tail = nullptr;
    if (int rc = prepared(req_.statement, &tail)) return rc;
    if ((tail && std::string_view(tail).find_first_not_of(" \t\r\n;") != std::string_view::npos) ||
        !sqlite3_stmt_readonly(st_.get())) {
        error_ = "la consulta no es una sola lectura";
        return ERR_DRIVER;
    }
    for (int c = 0; c < sqlite3_column_count(st_.get()); ++c)
        out_.columns.emplace_back(sqlite3_column_name(st_.get(), c));
    if (req_.limit < 0 && req_.skip <= 0) return 0;
    const std::size_t used = tail ? std::size_t(tail - req_.statement.c_str()) : req_.statement.size();
    return prepared(pagedRead(std::string_view(req_.statement).substr(0, used), req_, SqlReading::Embedded), nullptr);
}

void SqliteReadOnlyRun::bindValues() {
    sqlite3_stmt* st = st_.get();
    int idx = 1;
    for (const rt::Value& v : req_.values) {
        switch (v.kind()) {
        case rt::Value::Kind::Long: sqlite3_bind_int64(st, idx++, v.toLong()); break;
        case rt::Value::Kind::Real: sqlite3_bind_double(st, idx++, v.toReal()); break;
        case rt::Value::Kind::Decimal:
            if (v.toDecimal().trimmed().scale() == 0)
                sqlite3_bind_int64(st, idx++, v.toLong());
            else
                sqlite3_bind_double(st, idx++, v.toReal());
            break;
        case rt::Value::Kind::String:
            sqlite3_bind_text(st, idx++, v.str().data(), int(v.str().size()), SQLITE_TRANSIENT);
            break;
        }
    }
}

void SqliteReadOnlyRun::limit() {
    bound_.until = std::chrono::steady_clock::now() + queryTimeLimit();
    bound_.storeFrom = sqlite3_memory_used();
    sqlite3_progress_handler(
        h_, 100,
        [](void* p) {
            auto* b = static_cast<Bound*>(p);
            b->passed = b->passed || std::chrono::steady_clock::now() >= b->until;
            b->full = b->full || (!b->passed && b->over());
            return b->passed || b->full ? 1 : 0;
        },
        &bound_);
}

int SqliteReadOnlyRun::step() { return sqlite3_step(st_.get()); }

void SqliteReadOnlyRun::takeRow(int columns) {
    sqlite3_stmt* st = st_.get();
    auto& row = out_.rows.emplace_back(std::size_t(columns));
    for (int c = 0; c < columns; ++c) {
        QueryCell& cell = row[std::size_t(c)];
        bound_.page += sizeof(QueryCell);
        switch (sqlite3_column_type(st, c)) {
        case SQLITE_INTEGER:
            cell.kind = QueryCell::Kind::Integer;
            cell.i = sqlite3_column_int64(st, c);
            break;
        case SQLITE_FLOAT:
            cell.kind = QueryCell::Kind::Real;
            cell.r = sqlite3_column_double(st, c);
            break;
        case SQLITE_NULL: break;
        default: {
            cell.kind = QueryCell::Kind::Text;
            const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
            cell.s.assign(p ? p : "", std::size_t(sqlite3_column_bytes(st, c)));
            bound_.page += cell.s.size();
        }
        }
    }
}

// A format's width past a value's bound, told as such: it was refused before
// it ran, not found too big after.
std::string SqliteReadOnlyRun::widthAsked() const {
    const std::string_view m = sqlite3_errmsg(h_);
    return m.rfind(lite::kWidthPastBound, 0) == 0 ? ": " + std::string(m) : std::string();
}

int SqliteReadOnlyRun::failed(int rc) {
    if (bound_.passed)
        error_ = queryTooLong();
    else if (bound_.full)
        error_ = queryTooBig();
    else if ((rc & 0xFF) == SQLITE_TOOBIG)
        error_ = queryValueTooBig() + widthAsked();
    else
        error_ = sqlite3_errmsg(h_);
    out_.rows.clear();
    return ERR_DRIVER;
}

}  // namespace

SqlReading queryReading(Database& db) {
    return dynamic_cast<SqliteDatabase*>(&db) ? SqlReading::Embedded : SqlReading::Server;
}

int sqliteReadQuery(Database& db0, const QueryRequest& req, QueryPage& out, std::string& error) {
    auto* db = dynamic_cast<SqliteDatabase*>(&db0);
    if (!db) return ERR_UNSUPPORTED;
    if (req.procedure) {
        error = "la base de datos del equipo no tiene procedimientos almacenados";
        return ERR_UNSUPPORTED;
    }
    sqlite3* h = db->reader(error);
    if (!h) return ERR_DRIVER;
    return SqliteReadOnlyRun(h, req, out, error).run();
}

}  // namespace clinora::data
