#pragma once
// Reads by a statement of the caller's own, beside the record engine: one
// SELECT (or WITH ... SELECT) over the tables of a file's database, or a call
// of a stored procedure on the server. Every value is bound to a "?" of the
// statement, never written into it, and the statement runs where the store
// itself refuses a write: a read-only connection of the embedded store, a
// READ ONLY transaction on the server, stopped when it runs longer than the
// time limit or holds more than its memory, and on the server calling no
// function but the pure ones and the schema's own. A read runs only for a
// place of the program (a menu item's control, "?ConsultaClientesSQL") that
// the logged user may use; the program says who may (setQueryRights), and
// without that every read is refused.
//
// Names are written as the record engine stores them: a file's table is its
// physical file name in upper case (queryTable), a column its field's name.
// Written bare (PRO.CODIGO), they are found in any case on both stores.
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/filemanager.hpp"
#include "platform/rt/value.hpp"

namespace clinora::data {

struct QueryCell {
    enum class Kind { Null, Integer, Real, Text } kind = Kind::Null;
    std::int64_t i = 0;
    double r = 0;
    std::string s;
};

struct QueryRequest {
    std::string place;      // the program's place the read serves
    std::string statement;  // "?" for each value
    // The values in the order of the "?" marks, as the columns store them
    // (a DECIMAL field in its units: 12.50 with two places is 1250).
    std::vector<rt::Value> values;
    // A procedure's call: "CALL name(?, ...)" for one that answers rows,
    // "NORESULTCALL name(...)" for one that does not.
    bool procedure = false;
    std::int64_t skip = 0;  // rows of the result passed over first
    int limit = 100;        // rows read at most; below 0 every row
};

struct QueryPage {
    std::vector<std::string> columns;
    std::vector<std::vector<QueryCell>> rows;
    bool ended = false;  // the result has no rows after these
};

// Whether the logged user may use a place of the program. Returns the check
// it replaces.
using QueryRights = std::function<bool(std::string_view place)>;
QueryRights setQueryRights(QueryRights rights);

// How long a read may run before the store stops it (30 seconds unless set;
// on the server at least a millisecond). Returns the limit it replaces.
std::chrono::milliseconds setQueryTimeLimit(std::chrono::milliseconds limit);
std::chrono::milliseconds queryTimeLimit();
// What a read stopped for running too long says.
std::string queryTooLong();

// How much memory a read may take (256 MB unless set): it is stopped when
// its page and what the store holds for it pass that, counted as its rows
// arrive. Returns the limit it replaces.
std::size_t setQueryMemoryLimit(std::size_t bytes);
std::size_t queryMemoryLimit();
// What a read stopped for taking too much memory says.
std::string queryTooBig();

// Runs the read over the database of the manager's open file. 0; 5 when the
// user may not (or no one said who may), 80 when the store has no such
// statement (a procedure on the embedded store), 90 when the statement is
// not a single read or the store refused it; `error` then says why, in the
// user's words with the store's own text after them.
int readQuery(FileManager& file, const QueryRequest& request, QueryPage& out, std::string& error);

// The table of the manager's file as a statement names it ("PROCLIML");
// empty while the file is not open.
std::string queryTable(FileManager& file);

// A cell as a field of the given kind takes it: a DECIMAL from its units.
rt::Value queryValue(const QueryCell& cell, const FieldDef& field);

// How a store splits a statement into words, texts and comments.
enum class SqlReading { Server, Embedded };

// Why a statement is not a single read ("" when it is one), read as the
// store reads it: more than one statement, another kind than SELECT or WITH,
// or a text the check cannot read safely (one left open; on the embedded
// store a "$" or "[" name; on the server a text it might read two ways).
std::string notASingleRead(std::string_view statement, SqlReading reading);

}  // namespace clinora::data
