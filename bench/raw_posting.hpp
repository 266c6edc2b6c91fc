/*
 * Posts one invoice through statements that RawPosting prepares once and keeps, so a repeated
 * post() mostly binds, steps and resets. post() reads the header, copies the lines into memory,
 * then takes them one by one: stock first, then net amount, month totals, the line itself and the
 * last sale. ChangedColumns serves the product and last-sale updates, where the set of altered
 * columns varies from row to row. Quantities are in thousandths and discounts in hundredths of a
 * percent, so all the arithmetic stays in integers. A missing header or product, or a write that
 * fails, ends the process.
 */
#pragma once
// The line posting of an invoice done by hand with the C API on tables made
// like the engine's (bench::copyTables): the header read, each line's
// product read and its changed columns written, the line completed, its
// month and its last sale read and written (added or changed), then the
// header's cost. Only the columns used are read, only the changed ones
// written. Inside the caller's transaction; shared by the benchmarks whose
// baselines post an invoice.
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "bench/raw_sqlite.hpp"
#include "platform/rt/date.hpp"

namespace clinora::bench {

// The stored tables the posting reads and writes.
struct PostingTables {
    std::string product, line, header, month, lastSale, salesperson;
};

// An UPDATE of the columns that changed, by row id: one prepared statement
// for each set of columns, as a hand-written program would keep them.
struct Change {
    const char* column;
    bool changed;
    // Bound when isText is false; otherwise text is bound and this is ignored.
    std::int64_t number = 0;
    std::string text = {};
    bool isText = false;
};
// The old value serves only for the comparison; the new one is kept to be bound.
inline Change number(const char* column, std::int64_t was, std::int64_t now) { return {column, was != now, now}; }
inline Change text(const char* column, const std::string& was, const std::string& now) {
    return {column, was != now, 0, now, true};
}

// Owns its statements but not the connection, which must stay open until this object is destroyed.
class ChangedColumns {
public:
    ChangedColumns(sqlite3* db, std::string table) : db_(db), table_(std::move(table)) {}
    ~ChangedColumns() {
        for (auto& [_, st] : statements_) sqlite3_finalize(st);
    }
    // The changed columns are joined into a SET fragment that is both the cache key and part of
    // the SQL. With FECVEN and CANVEN changed, the statement takes three values: those two in that
    // order, then the row id. The same columns listed in another order would make a second
    // statement.
    void write(std::int64_t id, const std::vector<Change>& changes) {
        std::string shape;
        for (const Change& c : changes)
            if (c.changed) shape += std::string("\"") + c.column + "\" = ?, ";
        // With nothing changed no UPDATE runs, so _ver keeps its value too.
        if (shape.empty()) return;
        // A new key starts as a null pointer, which marks the statement as still to be prepared;
        // the reference stores it straight into the map.
        sqlite3_stmt*& st = statements_[shape];
        if (!st)
            st =
                rawPrepare(db_, "UPDATE \"" + table_ + "\" SET " + shape + "\"_ver\" = \"_ver\" + 1 WHERE \"_id\" = ?");
        // Placeholders are numbered by position, so this loop must visit the changes in the same
        // order, and skip the same ones, as the loop that built the fragment.
        int i = 1;
        for (const Change& c : changes) {
            if (!c.changed) continue;
            if (c.isText)
                sqlite3_bind_text(st, i++, c.text.data(), int(c.text.size()), SQLITE_TRANSIENT);
            else
                sqlite3_bind_int64(st, i++, c.number);
        }
        sqlite3_bind_int64(st, i, id);
        rawDone(db_, st);
    }

private:
    sqlite3* db_;
    std::string table_;
    std::map<std::string, sqlite3_stmt*> statements_;
};

class RawPosting {
public:
    RawPosting(sqlite3* db, const PostingTables& t) : db(db), productPut(db, t.product), lastPut(db, t.lastSale) {
        // A table name cannot be a bound parameter, so it is quoted into the SQL text.
        auto q = [](const std::string& table) { return "\"" + table + "\""; };
        header = rawPrepare(db, "SELECT _id, TIPTRAN, FECEMIS, NUMREF, CODIGO, NOMBRE, CODVEN, PORDES FROM " +
                                    q(t.header) + " WHERE \"CONTROL~F\" = ?1 AND \"CONTROL~F\" <> ''");
        lines = rawPrepare(
            db,
            "SELECT _id, CODPRO, CANTIDAD, PRECOSUNI, PORDES, ORIGEN FROM " + q(t.line) +
                " WHERE \"CONTROL~F\" = ?1 AND (\"CONTROL~F\" <> '' OR \"FECHORA~F\" <> '') ORDER BY \"CONTROL~F\", "
                "\"FECHORA~F\"");
        // post() reads these columns by position: 1 to 4 are compared and rewritten, 6 is the
        // average cost and 11 to 14 are the other stocks. A column added in the middle would shift
        // them.
        product = rawPrepare(
            db,
            "SELECT _id, EXISTENCIA, MOVMES, FECVEN, CANVEN, COSTOACT, COSTOPRO, TIPINV, PROCOMPUESTO, USASERIAL, "
            "EXENTO, EXISTENCIA2, EXISTENCIA3, EXISTENCIA4, EXISTENCIA5 FROM " +
                q(t.product) + " WHERE \"CODPRO~F\" = ?1 AND \"CODPRO~F\" <> ''");
        seller = rawPrepare(
            db, "SELECT NOMBRE FROM " + q(t.salesperson) + " WHERE \"CODVEN~F\" = ?1 AND \"CODVEN~F\" <> ''");
        // ?2 fills both TIPTRAN and its folded column. Each plain ? after it takes the next number
        // above the highest used, so FECEMIS is 3 and the row id is 7.
        line = rawPrepare(db, "UPDATE " + q(t.line) +
                                  " SET COSTOPRO = ?, TIPTRAN = ?2, \"TIPTRAN~F\" = ?2, FECEMIS = ?, FECEMISS = ?, "
                                  "TIPREG = 1, CODVEN = ?, "
                                  "NOMBRE = ?, \"_ver\" = \"_ver\" + 1 WHERE \"_id\" = ?");
        month = rawPrepare(
            db,
            "SELECT _id, CANVENTA, MONTOVENTA FROM " + q(t.month) +
                " WHERE ANIOH = ?1 AND MESH = ?2 AND \"CODPRO~F\" = ?3 AND (ANIOH <> 0 OR MESH <> 0 OR \"CODPRO~F\" "
                "<> '')");
        monthPut = rawPrepare(db, "UPDATE " + q(t.month) +
                                      " SET CANVENTA = ?, MONTOVENTA = ?, \"_ver\" = \"_ver\" + 1 WHERE \"_id\" = ?");
        monthAdd = rawPrepare(
            db, "INSERT INTO " + q(t.month) +
                    " (ANIOH, MESH, CODPRO, \"CODPRO~F\", CANINVINICIAL, MONTOINVINICIAL, CANVENTA, MONTOVENTA) "
                    "VALUES (?1, ?2, ?3, ?3, ?4, ?5, ?6, ?7)");
        last = rawPrepare(
            db, "SELECT _id, FECULTVENT, NUMULTVENT, CANTULTVENT, IDCLIEN, NOMCLIENTE, NOMVENDEDOR FROM " +
                    q(t.lastSale) + " WHERE \"CODPRO~F\" = ?1 AND TIPINV = 0 AND (\"CODPRO~F\" <> '' OR TIPINV <> 0)");
        lastAdd = rawPrepare(
            db, "INSERT INTO " + q(t.lastSale) +
                    " (CODPRO, \"CODPRO~F\", TIPINV, FECULTVENT, NUMULTVENT, CANTULTVENT, IDCLIEN, NOMCLIENTE, "
                    "NOMVENDEDOR) VALUES (?1, ?1, 0, ?2, ?3, ?4, ?5, ?6, ?7)");
        headerPut =
            rawPrepare(db, "UPDATE " + q(t.header) + " SET MONTOCOS = ?, \"_ver\" = \"_ver\" + 1 WHERE \"_id\" = ?");
    }
    // The two ChangedColumns members finalize their own statements after this body has run.
    ~RawPosting() {
        for (sqlite3_stmt* st :
             {header, lines, product, seller, line, month, monthPut, monthAdd, last, lastAdd, headerPut})
            sqlite3_finalize(st);
    }
    // A copy would finalize the same statements a second time.
    RawPosting(const RawPosting&) = delete;
    RawPosting& operator=(const RawPosting&) = delete;

    // The lines of `control`, posted as a sale by salesperson "V1".
    void post(const std::string& control) {
        auto done = [this](sqlite3_stmt* st) { rawDone(db, st); };
        // The value is compared as given with the folded column, so the caller passes it already
        // folded.
        bindText(header, 1, control);
        if (sqlite3_step(header) != SQLITE_ROW) std::exit(1);
        const std::int64_t headerId = sqlite3_column_int64(header, 0);
        // The texts are copied out because the row's values are gone after the reset. The
        // customer's name is cut to 60 bytes.
        const std::string kind = columnText(header, 1), reference = columnText(header, 3),
                          customer = columnText(header, 4), customerName = columnText(header, 5).substr(0, 60);
        const std::int64_t issued = sqlite3_column_int64(header, 2), headerDiscount = sqlite3_column_int64(header, 7);
        sqlite3_reset(header);
        const int year = rt::year(std::int32_t(issued)), monthNo = rt::month(std::int32_t(issued));
        char digits[16];
        // The date as eight digits for FECEMISS: 5 March 2024 gives "20240305".
        std::snprintf(digits, sizeof digits, "%04d%02d%02d", year, monthNo, rt::day(std::int32_t(issued)));
        rows.clear();
        bindText(lines, 1, control);
        // All lines are read before any is posted, because the loop below updates the same table
        // this statement scans.
        while (sqlite3_step(lines) == SQLITE_ROW)
            rows.push_back({sqlite3_column_int64(lines, 0), sqlite3_column_int64(lines, 2),
                            sqlite3_column_int64(lines, 3), sqlite3_column_int64(lines, 4),
                            sqlite3_column_int64(lines, 5), columnText(lines, 1)});
        sqlite3_reset(lines);
        std::int64_t cost = 0;
        for (const Line& l : rows) {
            // The product is read afresh for each line, so a second line of the same product
            // starts from the stock the first one left.
            bindText(product, 1, l.code);
            if (sqlite3_step(product) != SQLITE_ROW) std::exit(1);
            const std::int64_t productId = sqlite3_column_int64(product, 0), onHand = sqlite3_column_int64(product, 1),
                               average = sqlite3_column_int64(product, 6);
            std::int64_t others = 0;
            for (int c = 11; c <= 14; ++c) others += sqlite3_column_int64(product, c);
            // A line of origin 1 leaves the stock as it is.
            const std::int64_t left = l.origin == 1 ? onHand : onHand - l.quantity;
            // The old values are taken from the product row still being read, so its reset has to
            // wait until after this call.
            productPut.write(productId,
                             {number("EXISTENCIA", onHand, left), number("MOVMES", sqlite3_column_int64(product, 2), 1),
                              number("FECVEN", sqlite3_column_int64(product, 3), issued),
                              number("CANVEN", sqlite3_column_int64(product, 4), l.quantity)});
            sqlite3_reset(product);
            // Net price after the line's and the header's discount (2 places).
            std::int64_t net = l.price - (l.price * l.discount + 5000) / 10000;
            net -= (net * headerDiscount + 5000) / 10000;
            // Dividing by 1000 undoes the quantity's scale: 1500 (1.5 units) at 1662 gives 2493.
            const std::int64_t amount = (l.quantity * net + 500) / 1000;
            bindText(month, 3, l.code);
            sqlite3_bind_int(month, 1, year);
            sqlite3_bind_int(month, 2, monthNo);
            if (sqlite3_step(month) == SQLITE_ROW) {
                // Id and totals are copied before the reset; the new totals are computed here and
                // not in the SQL.
                const std::int64_t id = sqlite3_column_int64(month, 0), sold = sqlite3_column_int64(month, 1),
                                   total = sqlite3_column_int64(month, 2);
                sqlite3_reset(month);
                sqlite3_bind_int64(monthPut, 1, sold + l.quantity);
                sqlite3_bind_int64(monthPut, 2, total + amount);
                sqlite3_bind_int64(monthPut, 3, id);
                done(monthPut);
            } else {
                sqlite3_reset(month);
                // The month's first sale also records its opening stock, so the quantity just
                // taken off is added back. With 10000 on hand, 3000 in the other stocks and 2000
                // sold, left is 8000 and the opening is 13000.
                const std::int64_t opening = left + others + l.quantity;
                sqlite3_bind_int(monthAdd, 1, year);
                sqlite3_bind_int(monthAdd, 2, monthNo);
                bindText(monthAdd, 3, l.code);
                sqlite3_bind_int64(monthAdd, 4, opening);
                sqlite3_bind_int64(monthAdd, 5, (opening * average + 500) / 1000);
                sqlite3_bind_int64(monthAdd, 6, l.quantity);
                sqlite3_bind_int64(monthAdd, 7, amount);
                done(monthAdd);
            }
            const std::string salesperson = "V1";
            bindText(seller, 1, salesperson);
            // An unknown salesperson does not stop the posting; the name becomes "***".
            const std::string name = sqlite3_step(seller) == SQLITE_ROW ? columnText(seller, 0) : "***";
            sqlite3_reset(seller);
            // The product's average cost at this moment is stored on the line, and the same figure
            // feeds the header's cost below.
            sqlite3_bind_int64(line, 1, average);
            bindText(line, 2, kind);
            sqlite3_bind_int64(line, 3, issued);
            bindText(line, 4, digits);
            bindText(line, 5, salesperson);
            bindText(line, 6, name);
            sqlite3_bind_int64(line, 7, l.id);
            done(line);
            bindText(last, 1, l.code);
            if (sqlite3_step(last) == SQLITE_ROW) {
                const std::int64_t id = sqlite3_column_int64(last, 0);
                // The list holds its own copies of old and new values, so the statement can be
                // reset before the write.
                const std::vector<Change> changes{number("FECULTVENT", sqlite3_column_int64(last, 1), issued),
                                                  text("NUMULTVENT", columnText(last, 2), reference),
                                                  number("CANTULTVENT", sqlite3_column_int64(last, 3), l.quantity),
                                                  text("IDCLIEN", columnText(last, 4), customer),
                                                  text("NOMCLIENTE", columnText(last, 5), customerName),
                                                  text("NOMVENDEDOR", columnText(last, 6), name)};
                sqlite3_reset(last);
                lastPut.write(id, changes);
            } else {
                sqlite3_reset(last);
                bindText(lastAdd, 1, l.code);
                sqlite3_bind_int64(lastAdd, 2, issued);
                bindText(lastAdd, 3, reference);
                sqlite3_bind_int64(lastAdd, 4, l.quantity);
                bindText(lastAdd, 5, customer);
                bindText(lastAdd, 6, customerName);
                bindText(lastAdd, 7, name);
                done(lastAdd);
            }
            // Each line is rounded before it is added: 1500 at an average of 333 is 499.5 and
            // counts as 500. Rounding only the final sum could give another total.
            cost += (average * l.quantity + 500) / 1000;
        }
        // Written even when the invoice has no lines, with a cost of 0.
        sqlite3_bind_int64(headerPut, 1, cost);
        sqlite3_bind_int64(headerPut, 2, headerId);
        done(headerPut);
    }

private:
    // post() fills this by position, and the five numbers share one type, so a changed order would
    // still compile but mix up the values.
    struct Line {
        std::int64_t id, quantity, price, discount, origin;
        std::string code;
    };
    sqlite3* db;
    ChangedColumns productPut, lastPut;
    sqlite3_stmt *header = nullptr, *lines = nullptr, *product = nullptr, *seller = nullptr, *line = nullptr,
                 *month = nullptr, *monthPut = nullptr, *monthAdd = nullptr, *last = nullptr, *lastAdd = nullptr,
                 *headerPut = nullptr;
    // Kept between calls so that its storage is reused; post() clears it first.
    std::vector<Line> rows;
};

}  // namespace clinora::bench
