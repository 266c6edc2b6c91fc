#pragma once
// Cuts a station's server session at a chosen request of a save, as a
// network that goes would: the request reaches the server and its answer
// never comes back. For the tests of the pg. series that prove a save whole
// or none wherever its session is cut, its commit among them.
#include <libpq-fe.h>
#include <sys/socket.h>

#include <functional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/data/server_requests.hpp"
#include "platform/data/tests/pg_server_run.hpp"

namespace clinora::data::testing {

class SessionCut {
public:
    // At the `at`-th request of the save's transaction, counted from its
    // BEGIN on the session that sent it; or at the first one `where` accepts.
    explicit SessionCut(int at) : at_(at) {}
    explicit SessionCut(std::function<bool(std::string_view)> where) : where_(std::move(where)) {}

    // Runs `save` with the cut set, then waits until the cut session has
    // ended on the server: what it committed is there to be read.
    template <class Save>
    auto run(Save&& save) {
        setServerRequestHook([this](void* c, std::string_view sql) { request(static_cast<PGconn*>(c), sql); });
        const auto rc = save();
        setServerRequestHook({});
        for (int rows = pid_ ? 1 : 0; rows;) {
            EXPECT_EQ(serverCommand("SELECT 1 FROM pg_stat_activity WHERE pid = " + std::to_string(pid_), &rows), "");
            if (rows) std::this_thread::yield();
        }
        return rc;
    }
    bool cut() const { return pid_ != 0; }
    // The text of the request cut ("COMMIT" for the commit).
    const std::string& sql() const { return sql_; }

private:
    void request(PGconn* c, std::string_view sql) {
        if (!session_) {
            if (sql.rfind("BEGIN", 0) != 0) return;
            session_ = c;
        }
        if (c != session_ || pid_) return;
        ++seen_;
        if (where_ ? !where_(sql) : seen_ != at_) return;
        pid_ = PQbackendPID(c);
        sql_ = sql;
        ::shutdown(PQsocket(c), SHUT_RD);
    }

    int at_ = 0, seen_ = 0, pid_ = 0;
    std::function<bool(std::string_view)> where_;
    PGconn* session_ = nullptr;
    std::string sql_;
};

// What a cut save did: what it returned, the boxes it showed, and what the
// folder holds of it ("none", "whole", or what each record holds).
struct CutSave {
    int rc = 0;
    std::vector<std::string> boxes;
    std::string state;
};

// Runs a save cut at its first request, then at its second, and so on until
// one runs past its last request (stored whole, told so, a cut having fallen
// after its commit was sent). `save(cut)` prepares its data, runs the save
// through cut.run() and tells what it did; each cut save must be whole or
// none, stored when it says so, and else tell the lost connection in one
// box; `next(state, where)` then checks the next attempt.
template <class Save, class Next>
void cutAtEveryRequest(Save&& save, Next&& next, int most = 300) {
    bool committed = false;
    for (int k = 1;; ++k) {
        ASSERT_LT(k, most) << "the save never ended";
        SessionCut cut(k);
        const CutSave done = save(cut);
        if (!cut.cut()) {
            EXPECT_EQ(done.rc, 0);
            EXPECT_EQ(done.state, "whole");
            EXPECT_TRUE(committed) << "no cut fell after the commit was sent";
            return;
        }
        const std::string where = "cut at request " + std::to_string(k) + ": " + cut.sql().substr(0, 160);
        committed = committed || cut.sql() == "COMMIT";
        ASSERT_TRUE(done.state == "none" || done.state == "whole") << where << " leaves " << done.state;
        EXPECT_EQ(done.rc == 0, done.state == "whole") << where;
        if (done.rc) {
            std::string told;
            for (const std::string& box : done.boxes) told += box + "\n";
            EXPECT_EQ(done.boxes.size(), 1u) << where << ": " << told;
            EXPECT_NE(told.find("Se perdió la conexión con el servidor de datos"), std::string::npos)
                << where << ": " << told;
        }
        next(done.state, where);
    }
}

}  // namespace clinora::data::testing
