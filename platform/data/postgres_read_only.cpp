// The server driver's read-only path: a caller's own statement, checked on
// the server for what it calls and run in a READ ONLY transaction.
#include "platform/data/postgres_driver.hpp"
#include "platform/data/postgres_internal.hpp"
#include "platform/data/read_query_driver.hpp"
#include "platform/data/record_file.hpp"
#include "platform/data/savepoint.hpp"
#include "platform/data/server_failure.hpp"
#include "platform/data/word_index_driver.hpp"

#include "platform/data/connection_counts.hpp"
#include "platform/data/file_errors.hpp"
#include "platform/data/keyfold.hpp"
#include "platform/data/sharing_locks.hpp"
#include "platform/data/sql_layout.hpp"
#include "platform/rt/hash.hpp"
#include "platform/rt/loaded_library.hpp"
#include "platform/rt/log.hpp"
#include "platform/rt/text.hpp"

#include <libpq-fe.h>

#include <poll.h>
#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <unordered_map>

namespace clinora::data {

namespace {

// A result's error in the user's words: the server's text, its first line.
std::string serverText(const Result& r, PGconn* c) {
    std::string m = r.r ? pqCalls().PQresultErrorMessage(r.r) : "";
    if (m.empty() && c) m = pqCalls().PQerrorMessage(c);
    if (auto nl = m.find('\n'); nl != std::string::npos) m.erase(nl);
    return m;
}

QueryCell serverCell(const PqCalls& pq, const Result& r, int row, int col, Oid type, int length) {
    QueryCell cell;
    if (pq.PQgetisnull(r.r, row, col)) return cell;
    const char* v = pq.PQgetvalue(r.r, row, col);
    switch (type) {
    case 16:  // boolean
        cell.kind = QueryCell::Kind::Integer;
        cell.i = *v == 't' ? 1 : 0;
        break;
    case 20:  // bigint, smallint, integer, oid
    case 21:
    case 23:
    case 26:
        cell.kind = QueryCell::Kind::Integer;
        cell.i = intOf(v);
        break;
    case 700:  // real, double precision
    case 701:
        cell.kind = QueryCell::Kind::Real;
        cell.r = std::strtod(v, nullptr);
        break;
    case 1700: {  // numeric: a sum of units is whole
        const std::string_view t(v);
        const auto point = t.find('.');
        if (point == std::string_view::npos || t.find_first_not_of('0', point + 1) == std::string_view::npos) {
            cell.kind = QueryCell::Kind::Integer;
            cell.i = intOf(std::string(t.substr(0, point)).c_str());
        } else {
            cell.kind = QueryCell::Kind::Real;
            cell.r = std::strtod(v, nullptr);
        }
        break;
    }
    default: cell.kind = QueryCell::Kind::Text, cell.s.assign(v, std::size_t(length));
    }
    return cell;
}

}  // namespace

// What a read may call: the schema's own functions (their writes are the
// READ ONLY transaction's to refuse), and of the server's only those that
// touch nothing but their arguments: immutable ones, the stable ones that
// carry an operator or a cast, and the few stable ones a read uses (the
// date and text functions). Anything else (a sleep, an advisory lock held
// past the read, a signal to another station's session, a file read, a
// change of role or setting, a query run from a text) is refused before
// the read runs.
constexpr const char* kReadCalls =
    // The server's own tree of the view: every call, aggregate, window
    // function and operator it holds, by number.
    "WITH t AS (SELECT ev_action::text AS a FROM pg_rewrite WHERE ev_class = 'pg_temp.clinora_revision'::regclass), "
    "ids AS (SELECT m[2]::oid AS id, m[1] AS kind FROM t, regexp_matches(t.a, "
    "':(funcid|aggfnoid|winfnoid|opfuncid|hashfuncid|negfuncid|tsmhandler|opno|eqop|sortop) ([0-9]+)', 'g') m "
    "UNION ALL SELECT x::oid, 'opno' FROM t, regexp_matches(t.a, ':opnos \\(o([ 0-9]*)\\)', 'g') m, "
    "regexp_split_to_table(btrim(m[1]), ' +') x WHERE btrim(m[1]) <> ''), "
    "procs AS (SELECT id FROM ids WHERE kind NOT IN ('opno', 'eqop', 'sortop') UNION SELECT o.oprcode::oid FROM "
    "ids JOIN pg_operator o ON o.oid = ids.id WHERE kind IN ('opno', 'eqop', 'sortop')) "
    "SELECT DISTINCT p.oid::regprocedure::text FROM procs JOIN pg_proc p ON p.oid = procs.id "
    "WHERE p.pronamespace IS DISTINCT FROM (SELECT oid FROM pg_namespace WHERE nspname = $1) "
    "AND NOT (p.pronamespace = 'pg_catalog'::regnamespace AND (p.provolatile = 'i' OR (p.provolatile = 's' AND "
    "(EXISTS (SELECT 1 FROM pg_operator o WHERE o.oprcode::oid = p.oid) OR "
    "EXISTS (SELECT 1 FROM pg_cast c WHERE c.castfunc = p.oid) OR p.proname IN ('now', 'date_trunc', "
    "'date_part', 'extract', 'to_char', 'to_date', 'to_timestamp', 'to_number', 'age', 'timezone', 'concat', "
    "'concat_ws', "
    "'format', 'array_to_string', 'statement_timestamp', 'transaction_timestamp', 'date', 'string_agg', "
    "'array_agg', 'json_agg', 'jsonb_agg', 'justify_days', 'justify_hours', 'justify_interval', 'isfinite')))))";

namespace {

// One read by a caller's statement, step by step: the statement as written
// (or the call it names), its bare names quoted as stored, what it calls
// checked on the server, then run READ ONLY and its rows counted as they
// arrive.
class ReadOnlyRun {
public:
    ReadOnlyRun(Connection& conn, const std::string& schema, const ServerSettings& settings, const QueryRequest& req,
                QueryPage& out, std::string& error)
        : conn_(conn),
          schema_(schema),
          settings_(settings),
          req_(req),
          out_(out),
          error_(error),
          sql_(req.statement),
          until_(std::chrono::steady_clock::now() + queryTimeLimit()) {}
    int run();

private:
    int asCall();
    int begin();
    int quoteNames();
    int checkCalls();
    std::string viewed() const;
    void bindValues();
    int callProcedure();
    int readRows();
    std::string awaitRows();
    std::string measure(const Result& rows);
    std::string takeRow(const Result& rows, int row);
    bool sent(const std::string& text, bool withValues);
    Result answered(std::string& why);
    Result awaited(const std::string& text, bool withValues, std::string& why);
    int cut(std::string why);
    int failed(const Result& r);
    int refused(std::string why);
    void end();
    static ExecStatusType status(const Result& r) { return pqCalls().PQresultStatus(r.r); }

    Connection& conn_;
    const std::string& schema_;
    const ServerSettings& settings_;
    const QueryRequest& req_;
    QueryPage& out_;
    std::string& error_;
    std::string sql_;
    bool rows_ = true;  // a read of rows, not a procedure's call
    Params params_;
    std::vector<const char*> values_;
    // What the rows may take as they arrive: the read's time, and the memory
    // of the page (its cells counted, the heap while a row is on its way).
    std::chrono::steady_clock::time_point until_;
    std::size_t bytes_ = 0, measured_ = 0, heapUntil_ = 0;  // the page's cells, of so many rows
    std::chrono::steady_clock::time_point heapAsked_ = std::chrono::steady_clock::now();
    std::vector<Oid> types_;  // of the columns, once
};

int ReadOnlyRun::run() {
    if (req_.procedure)
        if (int rc = asCall()) return rc;
    for (auto step : {&ReadOnlyRun::begin, &ReadOnlyRun::quoteNames, &ReadOnlyRun::checkCalls})
        if (int rc = (this->*step)()) return rc;
    bindValues();
    if (int rc = rows_ ? readRows() : callProcedure()) return rc;
    Result done = conn_.exec("COMMIT");
    if (status(done) != PGRES_COMMAND_OK) return failed(done);
    return 0;
}

// CALL name(...) answers rows: the server's set-returning function;
// NORESULTCALL name(...) is its procedure.
int ReadOnlyRun::asCall() {
    std::string text(rt::clip(sql_));
    text.erase(0, text.find_first_not_of(' '));
    const std::size_t blank = std::min(text.find(' '), text.size());
    const std::string word = rt::upperAscii(text.substr(0, blank));
    if (word != "CALL" && word != "NORESULTCALL") {
        error_ = "la llamada no empieza por CALL";
        return ERR_DRIVER;
    }
    rows_ = word == "CALL";
    std::string call = text.substr(blank);
    call.erase(0, call.find_first_not_of(' '));
    if (call.find('(') == std::string::npos) call += "()";
    sql_ = (rows_ ? "SELECT * FROM " : "CALL ") + call;
    if (std::string why = notASingleRead("SELECT * FROM " + call, SqlReading::Server); !why.empty()) {
        error_ = why;
        return ERR_DRIVER;
    }
    return 0;
}

// Read-write only while the server itself reads what the statement calls
// (a view of it, made and dropped inside a savepoint); READ ONLY before
// it runs. Backslashes in a plain '' text are characters, as the check read
// them, whatever the server's own setting.
int ReadOnlyRun::begin() {
    Result begun = conn_.exec("BEGIN; SET LOCAL search_path TO " + quoteIdentifier(schema_) +
                              ", public; SET LOCAL standard_conforming_strings = on");
    return status(begun) != PGRES_COMMAND_OK ? failed(begun) : 0;
}

// The bare names the schema stores, quoted as stored.
int ReadOnlyRun::quoteNames() {
    const std::vector<std::string> bare = bareNames(sql_);
    if (bare.empty()) return 0;
    std::string list = "{";
    for (const std::string& n : bare) list += (list.size() > 1 ? ",\"" : "\"") + n + "\"";
    list += "}";
    const char* values[] = {schema_.c_str(), list.c_str()};
    roundTrip(conn_.get(), "SELECT DISTINCT n");
    Result names(pqCalls().PQexecParams(conn_.get(),
                                        "SELECT DISTINCT n FROM (SELECT c.relname::text AS n FROM pg_class c JOIN "
                                        "pg_namespace s ON s.oid = c.relnamespace WHERE s.nspname = $1 UNION ALL "
                                        "SELECT a.attname::text FROM pg_attribute a JOIN pg_class c ON c.oid = "
                                        "a.attrelid JOIN pg_namespace s ON s.oid = c.relnamespace WHERE s.nspname = "
                                        "$1 AND a.attnum > 0 AND NOT a.attisdropped) x WHERE n = ANY($2::text[])",
                                        2, nullptr, values, nullptr, nullptr, 0));
    if (status(names) != PGRES_TUPLES_OK) return failed(names);
    std::vector<std::string> stored;
    for (int i = 0; i < names.rows(); ++i) stored.emplace_back(names.at(i, 0));
    sql_ = quoteStoredNames(sql_, stored);
    return 0;
}

// What the view reads: the statement, or of a procedure (the schema's own)
// what its arguments call.
std::string ReadOnlyRun::viewed() const {
    std::string viewed = sql_;
    if (!rows_) {
        const std::size_t open = sql_.find('('), close = sql_.rfind(')');
        const std::string args = open == std::string::npos || close == std::string::npos || close < open
                                     ? std::string()
                                     : std::string(rt::clip(sql_.substr(open + 1, close - open - 1)));
        viewed = args.find_first_not_of(" \t\r\n") == std::string::npos ? "SELECT 1" : "SELECT 1, " + args;
    }
    while (!viewed.empty() && (viewed.back() == ';' || std::isspace(static_cast<unsigned char>(viewed.back()))))
        viewed.pop_back();
    return readMarks(viewed, [](int) { return std::string("NULL"); });
}

int ReadOnlyRun::checkCalls() {
    Result saved = conn_.exec("SAVEPOINT clinora_revision");
    if (status(saved) != PGRES_COMMAND_OK) return failed(saved);
    // Inside a FROM, so that two columns of one name are no fault of the view's.
    // One statement by the extended protocol, which refuses a second: no
    // text of the caller's runs while the transaction may still write.
    roundTrip(conn_.get(), "CREATE TEMP VIEW");
    Result made(pqCalls().PQexecParams(
        conn_.get(), ("CREATE TEMP VIEW clinora_revision AS SELECT 1 FROM (" + viewed() + "\n) s").c_str(), 0, nullptr,
        nullptr, nullptr, nullptr, 0));
    if (status(made) != PGRES_COMMAND_OK) return failed(made);
    const char* values[] = {schema_.c_str()};
    roundTrip(conn_.get(), kReadCalls);
    Result calls(pqCalls().PQexecParams(conn_.get(), kReadCalls, 1, nullptr, values, nullptr, nullptr, 0));
    if (status(calls) != PGRES_TUPLES_OK) return failed(calls);
    if (calls.rows() > 0)
        return refused("la consulta llama a " + std::string(calls.at(0, 0)) + ", que una lectura no puede usar");
    const std::string limit = toText(std::max<std::int64_t>(1, queryTimeLimit().count()));
    Result readOnly = conn_.exec(
        "ROLLBACK TO SAVEPOINT clinora_revision; SET TRANSACTION READ ONLY; SET LOCAL "
        "statement_timeout = " +
        limit);
    return status(readOnly) != PGRES_COMMAND_OK ? failed(readOnly) : 0;
}

void ReadOnlyRun::bindValues() {
    for (const rt::Value& v : req_.values) {
        if (v.kind() == rt::Value::Kind::String)
            params_.text(v.str());
        else if (v.kind() == rt::Value::Kind::Long || v.toDecimal().trimmed().scale() == 0)
            params_.integer(v.toLong());
        else
            params_.v.push_back(toText(v.toReal()));
    }
    for (const auto& v : params_.v) values_.push_back(v.c_str());
}

std::string dollar(int n) { return "$" + std::to_string(n); }

int ReadOnlyRun::callProcedure() {
    std::string why;
    Result result = awaited(readMarks(sql_, dollar), true, why);
    if (!why.empty()) return cut(std::move(why));
    const auto s = status(result);
    if (s != PGRES_COMMAND_OK && s != PGRES_TUPLES_OK) return failed(result);
    out_.ended = true;
    return 0;
}

// The rows come in batches of a cursor, each of about kBatchBytes as the
// rows so far measure: one result a batch (a result a row costs the client
// library more than the row itself), and never a batch of much more than the
// bounds it is checked against.
constexpr std::size_t kBatchBytes = 4 << 20;
constexpr std::int64_t kFirstBatch = 16, kLargestBatch = 20000;

// The page asked for is the statement's own (a sorted read sorts for it
// alone), and its rows are counted batch by batch as they arrive: the read
// is cut as soon as a value, the page or the time passes its bound, whatever
// the server still had to send.
int ReadOnlyRun::readRows() {
    std::string why;
    heapUntil_ = heapInUse() + queryMemoryLimit();
    Result declared = awaited(
        "DECLARE clinora_lectura NO SCROLL CURSOR FOR " + pagedRead(readMarks(sql_, dollar), req_, SqlReading::Server),
        true, why);
    if (!why.empty()) return cut(std::move(why));
    if (status(declared) != PGRES_COMMAND_OK) return failed(declared);
    const std::int64_t most = req_.limit < 0 ? std::numeric_limits<std::int64_t>::max() : std::int64_t(req_.limit) + 1;
    std::int64_t asked = std::min(kFirstBatch, most), batch = asked;
    if (!sent("FETCH FORWARD " + toText(batch) + " FROM clinora_lectura", false)) return failed(Result());
    for (;;) {
        Result rows = answered(why);
        if (!why.empty()) return cut(std::move(why));
        if (status(rows) != PGRES_TUPLES_OK) return failed(rows);
        if (out_.columns.empty())
            for (int col = 0; col < pqCalls().PQnfields(rows.r); ++col) {
                out_.columns.emplace_back(pqCalls().PQfname(rows.r, col));
                types_.push_back(pqCalls().PQftype(rows.r, col));
            }
        if (std::string over = measure(rows); !over.empty()) return cut(std::move(over));
        // The next batch is asked for before this one is taken: the server
        // reads it meanwhile.
        const bool more = rows.rows() == batch && asked < most;
        if (more) {
            batch = std::min(most - asked, std::clamp<std::int64_t>(
                                               std::int64_t(kBatchBytes * measured_ / std::max<std::size_t>(bytes_, 1)),
                                               1, kLargestBatch));
            asked += batch;
            if (!sent("FETCH FORWARD " + toText(batch) + " FROM clinora_lectura", false)) return failed(Result());
        }
        for (int row = 0; row < rows.rows(); ++row)
            if (std::string late = takeRow(rows, row); !late.empty()) return cut(std::move(late));
        if (!more) break;
    }
    out_.ended = req_.limit < 0 || std::int64_t(out_.rows.size()) <= req_.limit;
    if (!out_.ended) out_.rows.resize(std::size_t(req_.limit));
    return 0;
}

bool ReadOnlyRun::sent(const std::string& text, bool withValues) {
    roundTrip(conn_.get(), text);
    return pqCalls().PQsendQueryParams(conn_.get(), text.c_str(), withValues ? int(values_.size()) : 0, nullptr,
                                       withValues ? values_.data() : nullptr, nullptr, nullptr, 0) != 0;
}

// The answer to what was sent, awaited within the read's bounds; `why`
// says why the read stops instead.
Result ReadOnlyRun::answered(std::string& why) {
    PGconn* c = conn_.get();
    while (why.empty() && pqCalls().PQisBusy(c)) why = awaitRows();
    if (!why.empty()) return Result();
    Result answer(pqCalls().PQgetResult(c));
    while (Result(pqCalls().PQgetResult(c)).r) {}
    return answer;
}

Result ReadOnlyRun::awaited(const std::string& text, bool withValues, std::string& why) {
    return sent(text, withValues) ? answered(why) : Result();
}

// Waits for more of the rows; why the read stops instead ("" when they came).
std::string ReadOnlyRun::awaitRows() {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(until_ - std::chrono::steady_clock::now());
    if (left.count() <= 0) return queryTooLong();
    pollfd socket{pqCalls().PQsocket(conn_.get()), POLLIN, 0};
    const int ready = ::poll(&socket, 1, int(std::min<std::int64_t>(left.count(), 60000)));
    if (ready < 0 && errno != EINTR) return lostReadText(settings_);
    if (ready > 0 && !pqCalls().PQconsumeInput(conn_.get())) return lostReadText(settings_);
    // A row on its way is counted by the heap it fills, asked now and then
    // (heapSampling): the allocator walks all its free blocks to tell.
    const auto now = std::chrono::steady_clock::now();
    if (now < heapAsked_ + heapSampling()) return {};
    heapAsked_ = now;
    return heapInUse() > heapUntil_ ? queryTooBig() : std::string();
}

// A batch's rows measured before they are taken: why the read stops at
// them ("" when it goes on).
std::string ReadOnlyRun::measure(const Result& rows) {
    const PqCalls& pq = pqCalls();
    const int columns = int(types_.size());
    for (int row = 0; row < rows.rows(); ++row)
        for (int col = 0; col < columns; ++col) {
            const int length = pq.PQgetlength(rows.r, row, col);
            if (length > kReadValueBytes) return queryValueTooBig();
            bytes_ += sizeof(QueryCell) + std::size_t(length);
        }
    measured_ += std::size_t(rows.rows());
    return bytes_ > queryMemoryLimit() ? queryTooBig() : std::string();
}

// One row into the page; why the read stops after it ("" when it goes on).
std::string ReadOnlyRun::takeRow(const Result& rows, int row) {
    const PqCalls& pq = pqCalls();
    const int columns = int(types_.size());
    auto& cells = out_.rows.emplace_back();
    cells.reserve(std::size_t(columns));
    for (int col = 0; col < columns; ++col)
        cells.push_back(serverCell(pq, rows, row, col, types_[std::size_t(col)], pq.PQgetlength(rows.r, row, col)));
    return std::chrono::steady_clock::now() >= until_ ? queryTooLong() : std::string();
}

// A read stopped on the station's side: the server told to stop sending,
// what it sent already passed over, nothing of the page kept.
int ReadOnlyRun::cut(std::string why) {
    if (conn_.alive())
        if (PGcancel* cancel = pqCalls().PQgetCancel(conn_.get())) {
            char answer[256];
            pqCalls().PQcancel(cancel, answer, int(sizeof answer));
            pqCalls().PQfreeCancel(cancel);
        }
    error_ = std::move(why);
    end();
    return ERR_DRIVER;
}

int ReadOnlyRun::failed(const Result& r) {
    const char* state = pqCalls().PQresultErrorField(r.r, PG_DIAG_SQLSTATE);
    if (!conn_.alive())
        error_ = lostReadText(settings_);
    else if (state && std::strcmp(state, "57014") == 0)
        error_ = queryTooLong();
    else
        error_ = serverText(r, conn_.get());
    end();
    return state && std::strcmp(state, "42501") == 0 ? ERR_ACCESS : ERR_DRIVER;
}

int ReadOnlyRun::refused(std::string why) {
    error_ = std::move(why);
    end();
    return ERR_DRIVER;
}

// The read's transaction ended, nothing of it kept. The rows still on their
// way are passed over first; a stop asked of the server that comes late
// may cancel the rollback itself, which then runs once more.
void ReadOnlyRun::end() {
    out_ = {};
    if (!conn_.alive()) return;
    conn_.exec("ROLLBACK");
    if (conn_.alive() && pqCalls().PQtransactionStatus(conn_.get()) != PQTRANS_IDLE) conn_.exec("ROLLBACK");
}

}  // namespace

int pg::ServerDatabase::readOnly(const QueryRequest& req, QueryPage& out, std::string& error) {
    if (int rc = usable()) {
        error = message_;
        return rc;
    }
    if (inTransaction()) {
        error = "hay una transacción en curso en esta conexión";
        return ERR_IN_TRANSACTION;
    }
    return ReadOnlyRun(conn_, schema_, settings_, req, out, error).run();
}

int serverReadQuery(Database& db0, const QueryRequest& req, QueryPage& out, std::string& error) {
    auto* db = dynamic_cast<ServerDatabase*>(&db0);
    if (!db) return ERR_UNSUPPORTED;
    return db->readOnly(req, out, error);
}

}  // namespace clinora::data
