// Reads by a statement of the caller's own, on whichever store keeps the
// keyed files: values bound (a quote is a character), pages of the result,
// functions and groups, the cells as the fields take them, the user's rights,
// and every statement that is not one read refused, the files left as they were.
#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "platform/data/read_query.hpp"
#include "platform/data/read_query_driver.hpp"
#include "platform/data/sql_layout.hpp"
#include "platform/data/tests/filemanager_fixture.hpp"
#include "platform/data/tests/pg_server_run.hpp"
#include "platform/data/tests/server_cut.hpp"
#include "platform/rt/text.hpp"

namespace clinora::data::test {
namespace {

struct ReadQueryTest : ManagersTest {
    ReadQueryTest() : ManagersTest("readquery") {}
    std::set<std::string, std::less<>> allowed = {"?Consulta"};
    QueryRights before;

    void SetUp() override {
        before = setQueryRights([this](std::string_view place) { return allowed.count(place) > 0; });
        ASSERT_EQ(d.cliente.fm->Open(), Level::Benign);
        const char* regions[] = {"CAR", "O'Brien; DROP", "CAR", "O'Brien; DROP", "VAL"};
        for (int i = 0; i < 5; ++i) {
            d.cliente.buf().clear();  // regions of no region file: past the managers' rules
            d.cliente.set(F::CLI_NUMERO, std::to_string(i + 1));
            d.cliente.set(F::CLI_CODIGO, "C" + std::to_string(i + 1));
            d.cliente.set(F::CLI_REGION, regions[i]);
            d.cliente.set(F::CLI_MONTO, std::to_string(10 * (i + 1)) + ".25");
            d.cliente.set(F::CLI_TIPO, std::to_string(i % 2));
            ASSERT_EQ(d.cliente.owned.file.add(), 0);
        }
    }
    void TearDown() override {
        d.cliente.fm->Close();
        setQueryRights(before);
    }
    int read(const std::string& sql, QueryPage& page, std::vector<rt::Value> values = {}, std::int64_t skip = 0,
             int limit = 100, std::string place = "?Consulta") {
        QueryRequest r;
        r.place = std::move(place);
        r.statement = sql;
        r.values = std::move(values);
        r.skip = skip;
        r.limit = limit;
        return readQuery(*d.cliente.fm, r, page, error);
    }
    std::vector<std::string> firstColumn(const QueryPage& page) {
        std::vector<std::string> v;
        for (const auto& row : page.rows) v.push_back(row.empty() ? "" : row[0].s);
        return v;
    }
    SqlReading reading() const { return onServer() ? SqlReading::Server : SqlReading::Embedded; }
    // The rows of CLIENTE on the server a write would have changed, counted
    // apart from the reads.
    int marked() {
        std::string n;
        EXPECT_EQ(serverCommand("SELECT COUNT(*) FROM " + quoteIdentifier(serverSchemaOf(folder)) +
                                    ".\"CLIENTE\" WHERE \"DIAS\" <> 0",
                                nullptr, &n),
                  "");
        return n.empty() ? -1 : std::stoi(n);
    }
    std::string error;
};

TEST_F(ReadQueryTest, ReadsWithBoundValuesPageByPageAndTheCellsAsTheFieldsTakeThem) {
    EXPECT_EQ(queryTable(*d.cliente.fm), "CLIENTE");
    QueryPage page;
    // A value that would end the statement is a character like any other; a
    // sum of amounts comes back in the field's units.
    ASSERT_EQ(read("SELECT CLI.REGION, SUM(CLI.MONTO), COUNT(*) FROM CLIENTE CLI WHERE CLI.REGION = ? "
                   "GROUP BY CLI.REGION",
                   page, {rt::Value("O'Brien; DROP")}),
              0)
        << error;
    ASSERT_EQ(page.rows.size(), 1u);
    EXPECT_TRUE(page.ended);
    EXPECT_EQ(page.rows[0][0].s, "O'Brien; DROP");
    const FieldDef& monto = defs.cliente.fields[F::CLI_MONTO - 1];
    EXPECT_EQ(queryValue(page.rows[0][1], monto).toString(), "60.5");
    EXPECT_EQ(queryValue(page.rows[0][2], defs.cliente.fields[F::CLI_DIAS - 1]).toLong(), 2);

    // Pages of the result in its order; names in any case, quoted or bare.
    const std::string all = "select cli.codigo from cliente cli where cli.\"TIPO\" >= ? order by CLI.CODIGO desc";
    ASSERT_EQ(read(all, page, {rt::Value(0)}, 0, 2), 0) << error;
    EXPECT_EQ(firstColumn(page), (std::vector<std::string>{"C5", "C4"}));
    EXPECT_FALSE(page.ended);
    ASSERT_EQ(read(all, page, {rt::Value(0)}, 4, 2), 0) << error;
    EXPECT_EQ(firstColumn(page), (std::vector<std::string>{"C1"}));
    EXPECT_TRUE(page.ended);
    ASSERT_EQ(read(all, page, {rt::Value(0)}, 0, -1), 0) << error;
    EXPECT_EQ(page.rows.size(), 5u);

    // An amount compared in its units; a WITH that reads.
    ASSERT_EQ(read("WITH m AS (SELECT CODIGO FROM CLIENTE WHERE MONTO > ?) SELECT COUNT(*) FROM m", page,
                   {rt::Value(std::int64_t(3025))}),
              0)
        << error;
    EXPECT_EQ(page.rows.at(0).at(0).i, 2);
}

TEST_F(ReadQueryTest, RefusesEveryStatementThatIsNotOneReadAndTheUserWithoutTheRight) {
    QueryPage page;
    struct Case {
        const char* sql;
        bool byTheStore;  // the text reads as one read; the store refuses it
    };
    const Case cases[] = {
        {"DELETE FROM CLIENTE", false},
        {"SELECT 1; DELETE FROM CLIENTE", false},
        {"  -- a comment first\n UPDATE CLIENTE SET DIAS = 9", false},
        {"SELECT * FROM CLIENTE WHERE CODIGO = E'\\''; DELETE FROM CLIENTE", false},
        {"SELECT $$a$$; DELETE FROM CLIENTE", false},
        {"WITH x AS (SELECT 1 AS n) INSERT INTO CLIENTE (CODIGO) SELECT 'Z' FROM x", true},
        {"WITH x AS (DELETE FROM CLIENTE RETURNING CODIGO) SELECT * FROM x", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(notASingleRead(c.sql, reading()).empty(), c.byTheStore) << c.sql;
        EXPECT_NE(read(c.sql, page), 0) << c.sql;
        EXPECT_FALSE(error.empty()) << c.sql;
    }
    if (onServer()) {
        // A function that writes, called by a plain SELECT: the READ ONLY
        // transaction refuses it, and so the procedure that writes.
        const std::string schema = quoteIdentifier(serverSchemaOf(folder));
        ASSERT_EQ(serverCommand("CREATE FUNCTION " + schema + ".marcar() RETURNS integer LANGUAGE sql AS $f$ UPDATE " +
                                schema + ".\"CLIENTE\" SET \"DIAS\" = 9 RETURNING 1 $f$"),
                  "");
        EXPECT_EQ(read("SELECT marcar()", page), ERR_DRIVER);
        EXPECT_NE(error.find("read-only"), std::string::npos) << error;
    }
    EXPECT_EQ(Dictionary::count(d.cliente), 5);
    ASSERT_EQ(read("SELECT COUNT(*) FROM CLIENTE WHERE DIAS <> 0 OR CODIGO = 'Z'", page), 0) << error;
    EXPECT_EQ(page.rows.at(0).at(0).i, 0);

    // Only for a place the user may use; with no one saying who may, never.
    EXPECT_EQ(read("SELECT CODIGO FROM CLIENTE", page, {}, 0, 100, "?Otra"), ERR_ACCESS);
    EXPECT_EQ(error, "El usuario no tiene acceso a esta consulta.");
    const QueryRights mine = setQueryRights({});
    EXPECT_EQ(read("SELECT CODIGO FROM CLIENTE", page), ERR_ACCESS);
    setQueryRights(mine);
}

// Each store's reading of comments and quotes, as its own parser reads them:
// a text that hides a second statement from one reading is refused by it.
TEST(ReadQueryCheck, EachStoreReadsCommentsAndQuotesAsItsParserDoes) {
    const struct {
        const char* sql;
        bool server, embedded;  // read as one read
    } cases[] = {
        {"SELECT 1 -- x", true, true},
        {"SELECT 1 --\n; DELETE FROM t", false, false},
        {"SELECT 1 --\r; DELETE FROM t", false, true},
        {"SELECT 1 AS x) s --\r; UPDATE t SET a = 1; COMMIT; SELECT (1", false, true},
        {"SELECT 1 --\r\n; DELETE FROM t", false, false},
        {"SELECT 1 /* a */ FROM t", true, true},
        {"SELECT /* a /* b */ ; DELETE FROM t */ 1", true, false},
        {"SELECT /* a /* b */ 1; DELETE FROM t", false, false},
        {"SELECT 1 /* never closed", false, false},
        {"SELECT 'it''s; DELETE'", true, true},
        {"SELECT 'a\\'; DELETE FROM t; --'", false, false},
        {"SELECT 'a\\''; DELETE FROM t; --'", true, true},
        {"SELECT \"a\"\";DELETE\" FROM t", true, true},
        {"SELECT E'\\''; DELETE FROM t", false, false},
        {"SELECT E'\\\\'; DELETE FROM t; --'", false, false},
        {"SELECT E'a\\'; DELETE FROM t; --'", true, false},
        {"SELECT e'a''b'", true, false},
        {"SELECT E'a'\n'\\''; DELETE FROM t; --'", false, false},
        {"SELECT xe'a'", true, false},
        {"SELECT $$ ; DELETE FROM t $$", true, false},
        {"SELECT $f$ $$ ; DELETE FROM t $f$", true, false},
        {"SELECT $f$ ; DELETE $$ FROM t", false, false},
        {"SELECT a$b$ FROM t; DELETE FROM t --$b$", false, false},
        {"SELECT $1 FROM t", true, false},
        {"SELECT U&\"a\"\";x\" FROM t", true, true},
        {"SELECT U&'\\0027'; DELETE FROM t", false, false},
        {"SELECT U&'d!0061t' UESCAPE '!'", true, true},
        {"SELECT B'01', X'1F', N'n'", true, false},
        {"SELECT 1e'; DELETE FROM t; --'", false, false},
        {"SELECT [a] FROM t", true, false},
        {"DELETE FROM t -- SELECT", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(notASingleRead(c.sql, SqlReading::Server).empty(), c.server) << "server: " << c.sql;
        EXPECT_EQ(notASingleRead(c.sql, SqlReading::Embedded).empty(), c.embedded) << "embedded: " << c.sql;
    }
}

// No text of a read writes or ends its transaction on the server, even one
// the text check let through: the statement goes alone, by the extended
// protocol, in a READ ONLY transaction.
TEST_F(ReadQueryTest, OnTheServerNoTextWritesOrCommitsWhateverTheCheckSaw) {
    if (!onServer()) return;
    const std::string attacks[] = {
        "SELECT 1 AS x) s --\r; UPDATE \"CLIENTE\" SET \"DIAS\" = 9; COMMIT; SELECT (1",
        "SELECT 1 AS x) s; UPDATE \"CLIENTE\" SET \"DIAS\" = 8; COMMIT; SELECT pg_advisory_lock(11); SELECT (1",
        "SELECT 1; UPDATE \"CLIENTE\" SET \"DIAS\" = 7",
    };
    auto* records = dynamic_cast<RecordFileAccess*>(&d.cliente.fm->File());
    ASSERT_TRUE(records && records->recordFile().database());
    for (const std::string& sql : attacks) {
        QueryPage page;
        EXPECT_NE(read(sql, page), 0) << sql;
        QueryRequest r;
        r.statement = sql;
        std::string said;
        EXPECT_EQ(serverReadQuery(*records->recordFile().database(), r, page, said), ERR_DRIVER) << sql;
        EXPECT_FALSE(said.empty()) << sql;
        EXPECT_EQ(marked(), 0) << sql;
    }
    int held = -1;
    ASSERT_EQ(serverCommand("SELECT 1 FROM pg_locks WHERE locktype = 'advisory' AND objid = 11", &held), "");
    EXPECT_EQ(held, 0);
    // A backslash in a plain text is a character, as the check read it.
    QueryPage page;
    ASSERT_EQ(read("SELECT 'a\\''; DELETE FROM CLIENTE; --'", page), 0) << error;
    EXPECT_EQ(page.rows.at(0).at(0).s, "a\\'; DELETE FROM CLIENTE; --");
    EXPECT_EQ(Dictionary::count(d.cliente), 5);
    ASSERT_EQ(read("SELECT $f$;?$f$, E'\\'', CODIGO FROM CLIENTE WHERE CODIGO = ?", page, {rt::Value("C1")}), 0)
        << error;
    EXPECT_EQ(page.rows.at(0).at(1).s, "'");
}

// On the embedded store one call that builds a huge value, or many that
// hold large ones, is stopped as a read that runs too long is, and the next
// read runs as before.
TEST_F(ReadQueryTest, OnTheEmbeddedStoreAReadIsBoundInItsValuesAndItsMemory) {
    if (onServer()) return;
    QueryPage page;
    EXPECT_EQ(read("SELECT length(hex(zeroblob(400000000)))", page), ERR_DRIVER);
    EXPECT_NE(error.find("un valor de más de 4 MB"), std::string::npos) << error;
    const std::size_t before = setQueryMemoryLimit(std::size_t(16) << 20);
    std::string many = "SELECT 1";
    for (int i = 0; i < 40; ++i) many += ", CAST(zeroblob(3000000) AS TEXT)";
    EXPECT_EQ(read(many, page), ERR_DRIVER);
    EXPECT_NE(error.find("la consulta ocupó más de 16 MB de memoria"), std::string::npos) << error;
    EXPECT_TRUE(page.rows.empty());
    setQueryMemoryLimit(before);
    ASSERT_EQ(read("SELECT length(hex(zeroblob(1000))), COUNT(*) FROM CLIENTE", page), 0) << error;
    EXPECT_EQ(page.rows.at(0).at(0).i, 2000);
}

// A value larger than a read may give is refused as a failure on either
// store, at once, never answered as NULL; the formatter's
// own widths and the next read run as before.
TEST_F(ReadQueryTest, AValueLargerThanAReadMayGiveIsAFailureOnEitherStore) {
    QueryPage page;
    const std::vector<std::string> huge =
        onServer()
            ? std::vector<std::string>{"SELECT repeat('x', 5000000)", "SELECT 1, repeat(?, 2)"}
            : std::vector<std::string>{"SELECT printf('%.*c', 900000000, 'x')", "SELECT printf('%900000000d', 1)",
                                       "SELECT format('%.*c', 5000000, 'x')", "SELECT printf('%s%s', ?, ?)"};
    for (const std::string& sql : huge) {
        SCOPED_TRACE(sql);
        const std::string half(3 << 20, 'y');
        std::vector<rt::Value> values;
        if (sql.find("?, ?") != std::string::npos) values = {rt::Value(half), rt::Value(half)};
        if (sql.find("?, 2") != std::string::npos) values = {rt::Value(half)};
        error.clear();
        EXPECT_EQ(read(sql, page, values), ERR_DRIVER);
        EXPECT_NE(error.find("la consulta forma un valor de más de 4 MB"), std::string::npos) << error;
        EXPECT_TRUE(page.rows.empty());
    }
    const std::string fits = onServer() ? "SELECT repeat('x', 5), length(repeat('x', 3000000))"
                                        : "SELECT printf('%5.2f|%-4s|%.*c', 3.14159, 'ab', 3, 'z'), "
                                          "length(printf('%.*c', 3000000, 'x'))";
    ASSERT_EQ(read(fits, page), 0) << error;
    EXPECT_EQ(page.rows.at(0).at(0).s, onServer() ? "xxxxx" : " 3.14|ab  |zzz");
    EXPECT_EQ(page.rows.at(0).at(1).i, 3000000);
}

// A format asking for a width or a precision past a value's bound is refused
// before it runs, and says so: the value it would have formed is never made.
TEST_F(ReadQueryTest, OnTheEmbeddedStoreAFormatsWidthPastAValueIsRefusedAsSuch) {
    if (onServer()) return;
    QueryPage page;
    const std::pair<const char*, const char*> cases[] = {
        {"SELECT printf('%.*c', 900000000, 'x')", "900000000"},
        {"SELECT printf('%900000000d', 1)", "900000000"},
        {"SELECT format('%-*s|', -5000000, 'x')", "5000000"},
        {"SELECT printf('%5d%.6000000f', 1, 2.5)", "6000000"},
    };
    for (const auto& [sql, asked] : cases) {
        SCOPED_TRACE(sql);
        EXPECT_EQ(read(sql, page), ERR_DRIVER);
        EXPECT_NE(error.find("la consulta forma un valor de más de 4 MB"), std::string::npos) << error;
        EXPECT_NE(error.find(std::string("el formato pide un ancho o una precisión de ") + asked + " caracteres"),
                  std::string::npos)
            << error;
    }
    // A value too large found after the call is that alone.
    const std::string half(3 << 20, 'y');
    EXPECT_EQ(read("SELECT printf('%s%s', ?, ?)", page, {rt::Value(half), rt::Value(half)}), ERR_DRIVER);
    EXPECT_EQ(error.find("el formato pide"), std::string::npos) << error;
}

// The rows of a read in all are bound as they arrive: many rows each within
// a value's bound stop the read once the page passes the memory a read may
// take, on the server as on the embedded store; the next read runs as ever.
TEST_F(ReadQueryTest, ARowsTotalPastTheMemoryOfAReadIsAFailureOnEitherStore) {
    QueryPage page;
    auto rowsOf = [&](int n) {
        const std::string count = std::to_string(n);
        return onServer() ? "SELECT i, repeat('x', 3000000) FROM generate_series(1, " + count + ") i"
                          : "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + count +
                                ") SELECT i, printf('%.*c', 3000000, 'x') FROM n";
    };
    const std::string rows = rowsOf(40);
    const std::size_t before = setQueryMemoryLimit(std::size_t(16) << 20);
    // Eight rows come in one batch: with the heap never asked while they
    // arrive, the page's own count of the batch stops them.
    const std::tuple<std::string, int, bool> reads[] = {{rows, -1, true}, {rows, 30, true}, {rowsOf(8), -1, false}};
    for (const auto& [sql, limit, heapAsked] : reads) {
        SCOPED_TRACE(sql + " " + std::to_string(limit));
        const auto every = setHeapSampling(heapAsked ? heapSampling() : std::chrono::hours(1));
        EXPECT_EQ(read(sql, page, {}, 0, limit), ERR_DRIVER);
        setHeapSampling(every);
        EXPECT_NE(error.find("la consulta ocupó más de 16 MB de memoria y se detuvo"), std::string::npos) << error;
        EXPECT_TRUE(page.rows.empty());
    }
    ASSERT_EQ(read(rows, page, {}, 0, 3), 0) << error;
    EXPECT_EQ(page.rows.size(), 3u);
    EXPECT_FALSE(page.ended);
    setQueryMemoryLimit(before);
    ASSERT_EQ(read("SELECT COUNT(*) FROM CLIENTE", page), 0) << error;
    EXPECT_EQ(page.rows.at(0).at(0).i, 5);
}

// A page of any read is the store's own page of the statement as written:
// its columns as it names them (two of one name too), its order, its own
// LIMIT, and a comment or semicolons at its end.
TEST_F(ReadQueryTest, APageOfAReadKeepsTheStatementsColumnsAndOrder) {
    QueryPage page;
    struct Case {
        const char* sql;
        std::int64_t skip;
        int limit;
        std::vector<std::string> columns, codes;
        bool ended;
    };
    const Case cases[] = {
        {"SELECT a.CODIGO, b.CODIGO FROM CLIENTE a JOIN CLIENTE b ON b.NUMERO = a.NUMERO ORDER BY a.MONTO DESC",
         1,
         2,
         {"CODIGO", "CODIGO"},
         {"C4", "C3"},
         false},
        {"SELECT CODIGO FROM CLIENTE ORDER BY CODIGO LIMIT 3 -- the first three", 2, 5, {"CODIGO"}, {"C3"}, true},
        {"WITH m AS (SELECT CODIGO AS c FROM CLIENTE WHERE TIPO = 0) SELECT c FROM m ORDER BY c DESC; ",
         0,
         2,
         {"c"},
         {"C5", "C3"},
         false},
        {"SELECT CODIGO FROM CLIENTE WHERE TIPO = 1 ORDER BY CODIGO /* last */", 1, -1, {"CODIGO"}, {"C4"}, true},
        // A last page exactly full: nothing more to offer.
        {"SELECT CODIGO FROM CLIENTE ORDER BY CODIGO", 3, 2, {"CODIGO"}, {"C4", "C5"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        ASSERT_EQ(read(c.sql, page, {}, c.skip, c.limit), 0) << error;
        std::vector<std::string> columns;
        for (const std::string& name : page.columns) columns.push_back(rt::upperAscii(name));
        std::vector<std::string> expected;
        for (const std::string& name : c.columns) expected.push_back(rt::upperAscii(name));
        EXPECT_EQ(columns, expected);
        EXPECT_EQ(firstColumn(page), c.codes);
        EXPECT_EQ(page.ended, c.ended);
    }
    // The server reads rows of no columns too, in more than one batch.
    if (onServer()) {
        ASSERT_EQ(read("SELECT FROM generate_series(1, 40)", page, {}, 0, -1), 0) << error;
        EXPECT_EQ(page.rows.size(), 40u);
        EXPECT_TRUE(page.columns.empty());
    }
}

// A read whose connection goes while its rows are on the way says so in the
// user's words, keeps nothing of the page, and the next read connects again.
TEST_F(ReadQueryTest, OnTheServerAReadCutByALostConnectionSaysSo) {
    if (!onServer()) return;
    QueryPage page;
    // At the request that asks for the rows (the check's view reads the statement too).
    testing::SessionCut cut([](std::string_view sql) {
        return sql.find("ORDER BY") != std::string_view::npos && sql.rfind("CREATE", 0) != 0;
    });
    EXPECT_EQ(cut.run([&] { return read("SELECT CODIGO FROM CLIENTE ORDER BY CODIGO", page); }), ERR_DRIVER);
    ASSERT_TRUE(cut.cut());
    EXPECT_NE(error.find("Se perdió la conexión con el servidor de datos"), std::string::npos) << error;
    EXPECT_NE(error.find("durante la consulta"), std::string::npos) << error;
    EXPECT_TRUE(page.rows.empty());
    ASSERT_EQ(read("SELECT CODIGO FROM CLIENTE ORDER BY CODIGO", page), 0) << error;
    EXPECT_EQ(page.rows.size(), 5u);
}

// A read that would never end is stopped by the store at the limit, and the
// next read runs as before.
TEST_F(ReadQueryTest, AReadThatRunsPastItsLimitIsStopped) {
    QueryPage page;
    const auto limit = setQueryTimeLimit(std::chrono::milliseconds(0));
    EXPECT_EQ(read("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) SELECT COUNT(*) FROM n", page),
              ERR_DRIVER);
    EXPECT_NE(error.find("la consulta tardó más de"), std::string::npos) << error;
    EXPECT_TRUE(page.rows.empty());
    setQueryTimeLimit(limit);
    ASSERT_EQ(read("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000) SELECT COUNT(*) "
                   "FROM n",
                   page),
              0)
        << error;
    EXPECT_EQ(page.rows.at(0).at(0).i, 5000);
}

// On the server a read calls no function that reaches past its own result:
// not a sleep, a lock kept after it, a signal to another session, a file, a
// change of role, a query from a text, nor a value that changes each call.
// The pure functions, the date and text ones, and the schema's own, it does.
TEST_F(ReadQueryTest, OnTheServerAReadCallsOnlyWhatTouchesNothingElse) {
    if (!onServer()) return;
    QueryPage page;
    for (const char* sql : {
             "SELECT pg_sleep(0)",
             "SELECT pg_cancel_backend(pid) FROM pg_stat_activity",
             "SELECT CODIGO FROM CLIENTE WHERE pg_terminate_backend(?)",
             "SELECT pg_advisory_lock(7)",
             "SELECT CODIGO FROM CLIENTE WHERE CODIGO IN (SELECT pg_advisory_lock(8)::text)",
             "WITH x AS (SELECT pg_try_advisory_lock(9) AS b) SELECT * FROM x",
             "SELECT set_config('role', 'none', false)",
             "SELECT lo_import('/etc/hostname')",
             "SELECT pg_read_file('/etc/hostname')",
             "SELECT query_to_xml('SELECT pg_sleep(0)', true, true, '')",
             "SELECT CODIGO FROM CLIENTE ORDER BY random()",
         }) {
        EXPECT_EQ(read(sql, page, {rt::Value(1)}), ERR_DRIVER) << sql;
        EXPECT_NE(error.find("que una lectura no puede usar"), std::string::npos) << sql << ": " << error;
    }
    int held = -1;
    ASSERT_EQ(serverCommand("SELECT 1 FROM pg_locks WHERE locktype = 'advisory' AND objid IN (7, 8, 9)", &held), "");
    EXPECT_EQ(held, 0);

    const struct {
        const char* sql;
        int rows;
        std::vector<rt::Value> values;
    } allowed[] = {
        {"SELECT upper(CODIGO), length(REGION), round(MONTO / 100.0, 1), CODIGO || '-' || REGION, "
         "row_number() OVER (ORDER BY CODIGO) FROM CLIENTE WHERE CODIGO <> ?",
         5,
         {rt::Value("Z")}},
        {"SELECT c.CODIGO, d.CODIGO FROM CLIENTE c JOIN CLIENTE d ON d.CODIGO = c.CODIGO", 5, {}},
        {"SELECT COUNT(*) FROM CLIENTE WHERE now() > date_trunc('day', now()) - interval '1 day' AND "
         "to_char(now(), 'YYYY') <> '' AND EXTRACT(YEAR FROM now()) > 2000 AND CAST(MONTO AS text) <> ''",
         1,
         {}},
        {"SELECT string_agg(CODIGO, ',' ORDER BY CODIGO) FROM CLIENTE;", 1, {}},
    };
    for (const auto& a : allowed) {
        EXPECT_EQ(read(a.sql, page, a.values), 0) << a.sql << ": " << error;
        EXPECT_EQ(int(page.rows.size()), a.rows) << a.sql;
    }
}

TEST_F(ReadQueryTest, StoredProceduresOnTheServerOnly) {
    QueryRequest call;
    call.place = "?Consulta";
    call.procedure = true;
    call.statement = "CALL saldos(?)";
    call.values = {rt::Value(1)};
    QueryPage page;
    if (!onServer()) {
        EXPECT_EQ(readQuery(*d.cliente.fm, call, page, error), ERR_UNSUPPORTED);
        EXPECT_NE(error.find("procedimientos"), std::string::npos) << error;
        return;
    }
    const std::string schema = quoteIdentifier(serverSchemaOf(folder));
    ASSERT_EQ(serverCommand("CREATE FUNCTION " + schema +
                            ".saldos(t integer) RETURNS TABLE(codigo text, monto bigint) LANGUAGE sql AS $f$ "
                            "SELECT \"CODIGO\", \"MONTO\" FROM " +
                            schema + ".\"CLIENTE\" WHERE \"TIPO\" = t ORDER BY 1 $f$"),
              "");
    ASSERT_EQ(serverCommand("CREATE PROCEDURE " + schema + ".borrar() LANGUAGE sql AS $f$ DELETE FROM " + schema +
                            ".\"CLIENTE\" $f$"),
              "");
    ASSERT_EQ(readQuery(*d.cliente.fm, call, page, error), 0) << error;
    EXPECT_EQ(firstColumn(page), (std::vector<std::string>{"C2", "C4"}));
    call.statement = "NORESULTCALL borrar";
    call.values.clear();
    EXPECT_EQ(readQuery(*d.cliente.fm, call, page, error), ERR_DRIVER);
    EXPECT_EQ(Dictionary::count(d.cliente), 5);
}

TEST(ReadQueryNames, BareNamesAreQuotedAsStoredAndNothingElse) {
    const std::string sql =
        "SELECT pro.codigo, SUM(pro.Saldo) AS saldo, 'pro.codigo' FROM procliml pro WHERE pro.nombre LIKE ? "
        "ESCAPE '\\' AND x::integer > 1 -- pro.codigo\n GROUP BY pro.codigo ORDER BY 2 DESC";
    EXPECT_EQ(bareNames(sql), (std::vector<std::string>{"PRO", "CODIGO", "SALDO", "PROCLIML", "NOMBRE", "X"}));
    EXPECT_EQ(quoteStoredNames(sql, {"CODIGO", "SALDO", "PROCLIML"}),
              "SELECT pro.\"CODIGO\", SUM(pro.\"SALDO\") AS \"SALDO\", 'pro.codigo' FROM \"PROCLIML\" pro WHERE "
              "pro.nombre LIKE ? ESCAPE '\\' AND x::integer > 1 -- pro.codigo\n GROUP BY pro.\"CODIGO\" ORDER BY 2 "
              "DESC");
}

}  // namespace
}  // namespace clinora::data::test
