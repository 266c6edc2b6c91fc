/*
 * Runs a writer's body in one transaction, joining the caller's when one is open. It opens the
 * closed files first, repeats its own transaction after a conflict if allowed, and closes at the
 * end just the files it opened. The error details are carried past the rollback and the closing,
 * so the caller can still read them.
 */
#include "core/shared/transaction.hpp"

#include "core/shared/save_result.hpp"

#include <chrono>
#include <random>
#include <thread>
#include <vector>

#include "platform/data/errorclass.hpp"
#include "platform/data/file_errors.hpp"
#include "platform/data/record_file.hpp"
#include "platform/rt/message.hpp"
#include "platform/rt/runtime_error.hpp"

namespace clinora::core {

namespace {

// Counts the first run too, so there are at most three pauses.
constexpr int kTries = 4;

// A while before the next try, longer each time and never the same for two
// stations, so that the two that met do not meet again at once.
void pause(int attempt) {
    thread_local std::minstd_rand rng{std::random_device{}()};
    // The first pause takes 10 to 29 ms, the second 20 to 39, the third 30 to 49.
    std::this_thread::sleep_for(std::chrono::milliseconds(int(rng() % 20) + 10 * attempt));
}

}  // namespace

int withinTransaction(std::initializer_list<data::RecordFile*> files, const std::function<int()>& body, int waitSeconds,
                      const std::function<void()>& restart) {
    std::vector<data::RecordFile*> opened;
    auto closeOpened = [&] {
        for (data::RecordFile* f : opened) f->close();
    };
    for (data::RecordFile* f : files) {
        if (f->isOpen()) continue;
        if (int rc = f->openOrCreate()) {
            closeOpened();
            return data::setFileError(rc, f->name());
        }
        opened.push_back(f);
    }
    // The list must name at least one file, and the first one's database decides whether a
    // transaction is already open.
    data::RecordFile* first = *files.begin();
    data::Database* db = first->database();
    int rc = 0;
    if (db->inTransaction()) {
        // A failure here is only returned: commit, rollback and repetition belong to whoever
        // opened the transaction.
        rc = body();
    } else {
        for (int attempt = 1;; ++attempt) {
            if ((rc = data::logout(waitSeconds, files)) != 0) break;
            rc = body();
            if (rc == 0) rc = data::commit();
            if (rc == 0) break;
            const int code = rc;
            // Kept before the rollback, which may set an error of its own.
            const std::string file = data::fileErrorFile(), driver = data::fileErrorDriverText();
            if (data::inTransaction()) data::rollback();
            data::setFileError(code, file, driver);
            if (!restart || !data::transactionConflicted(*db) || attempt == kTries) break;
            pause(attempt);
            restart();
        }
    }
    const int code = rc;
    const std::string file = data::fileErrorFile(), driver = data::fileErrorDriverText();
    closeOpened();
    if (code) data::setFileError(code, file, driver);
    return code;
}

int addUnlessThere(data::RecordFile& file) {
    const int rc = file.add();
    return rc == data::ERR_DUPLICATE ? 0 : rc;
}

void tellFailedWrite(const std::string& what) {
    rt::message(failedWriteText(what), data::Title::Error, rt::Icon::Hand);
}

}  // namespace clinora::core
