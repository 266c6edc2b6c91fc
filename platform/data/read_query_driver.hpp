#pragma once
// What the SQL drivers do for read_query.hpp.
#include "platform/data/driver.hpp"
#include "platform/data/read_query.hpp"

#include <cstddef>
#include <functional>
#include <string>

#include <chrono>

namespace clinora::data {

// The largest value one read may give, on either store, and what a read
// that forms a larger one says.
inline constexpr int kReadValueBytes = 4 << 20;
std::string queryValueTooBig();

// The heap the process uses now, as its allocator counts it: what a read's
// memory bound measures while rows arrive (0 where it cannot be told).
std::size_t heapInUse();
// How often a server read asks it while a batch of rows is on its way (the
// allocator walks all its free blocks to tell): every 100 ms unless set.
// Returns the interval it replaces.
std::chrono::milliseconds setHeapSampling(std::chrono::milliseconds every);
std::chrono::milliseconds heapSampling();

// The statement as the store runs it for a page of its result: the rows
// passed over and the page (and one row more, that tells whether the result
// goes on) asked of the store itself, so that a sorted read sorts for the
// page alone. The statement as it is when every row is asked for.
std::string pagedRead(std::string_view statement, const QueryRequest& request, SqlReading reading);

// Each driver's read, the statement already checked; 80 when the database is
// not its own. `error` holds the store's text of a failure.
int sqliteReadQuery(Database& db, const QueryRequest& request, QueryPage& out, std::string& error);
int serverReadQuery(Database& db, const QueryRequest& request, QueryPage& out, std::string& error);

// The statement with each "?" that marks a value (not one in a text or a
// comment, as the server reads them) written as `mark` gives it, from 1.
std::string readMarks(std::string_view statement, const std::function<std::string(int)>& mark);

// How the store of the database reads a statement.
SqlReading queryReading(Database& db);

// The bare names of a statement that are neither keywords nor calls
// (SUM(...)), in upper case, each once: what the server's read looks up
// among its stored tables and columns.
std::vector<std::string> bareNames(std::string_view statement);
// The statement with each bare name that `stored` holds (upper case)
// written quoted in upper case, as the server keeps it.
std::string quoteStoredNames(std::string_view statement, const std::vector<std::string>& stored);

}  // namespace clinora::data
