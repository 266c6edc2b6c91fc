#include "core/counters/counters.hpp"

#include <algorithm>
#include <array>
#include <chrono>
#include <string>

#include "core/dictionary/files/parameml.hpp"
#include "platform/data/file_errors.hpp"
#include "platform/data/record_file.hpp"
#include "platform/rt/text.hpp"

namespace clinora::core {
namespace {

enum class Holds { Next, NextZeroIsOne, Last };

struct Counter {
    const char* field;
    Holds holds;
    std::int64_t top;  // after this the count starts again at 1 (0: no top)
};

constexpr std::array kCounters{
    Counter{"NROINIFAC", Holds::Next, 0},
    Counter{"NROINIFAC2", Holds::Next, 0},
    Counter{"NROINIPRE", Holds::Next, 0},
    Counter{"NROPEDCLI", Holds::Next, 0},
    Counter{"NROFACESP", Holds::Next, 0},
    Counter{"NROINITRA", Holds::Next, 0},
    Counter{"NROINIDEV", Holds::Next, 0},
    Counter{"NRO_NC_DEV_VENTAS", Holds::NextZeroIsOne, 0},
    Counter{"NROININC", Holds::Next, 0},
    Counter{"NROINIREC", Holds::Next, 0},
    Counter{"NRO_ND_LIBRO_CXC", Holds::Next, 0},
    Counter{"NROININD", Holds::Next, 0},
    Counter{"NROINISOL", Holds::Next, 0},
    Counter{"NROINIODC", Holds::Next, 0},
    Counter{"NRORETIMP", Holds::Next, 0},
    Counter{"NRORETIMPISLR", Holds::Next, 0},
    Counter{"NRO_ND_DEV_COMPRAS", Holds::Next, 0},
    Counter{"NROPAGOCXP", Holds::Next, 0},
    Counter{"NROINICAR", Holds::Next, 0},
    Counter{"NROINIDES", Holds::Next, 0},
    Counter{"NROINITRAS", Holds::Next, 0},
    Counter{"NROINIAJU", Holds::Next, 0},
    Counter{"NROINIBANCHE", Holds::Next, 0},
    Counter{"NROINIBANDEP", Holds::Next, 0},
    Counter{"NROINIBANND", Holds::Next, 0},
    Counter{"NROINIBANNC", Holds::Next, 0},
    Counter{"CONTADORCAJA", Holds::Next, 0},
    Counter{"CONTCIERREDIA", Holds::Next, 0},
    Counter{"NROCIEPAR", Holds::Next, 0},
    Counter{"NROCIEDEF", Holds::Next, 0},
    Counter{"CONTADORCONTROL", Holds::Last, 99999},
    Counter{"CONTADORSER", Holds::Last, 0},
    Counter{"NROINIATRIBUTOS", Holds::Last, 999999},
    Counter{"PREAUTO", Holds::Last, 0},
};

const Counter* findCounter(std::string_view field) {
    std::string name = rt::upper(field);
    if (name.rfind("PAR:", 0) == 0) name.erase(0, 4);
    for (const Counter& c : kCounters)
        if (name == c.field) return &c;
    return nullptr;
}

// What the number is and what is stored back.
std::pair<std::int64_t, std::int64_t> advance(const Counter& c, std::int64_t stored) {
    switch (c.holds) {
    case Holds::Next: return {stored, stored + 1};
    case Holds::NextZeroIsOne: {
        std::int64_t n = std::max<std::int64_t>(stored, 1);
        if (c.top && n > c.top) n = 1;  // receipt numbers: after the top the count starts again at 1
        return {n, n + 1};
    }
    case Holds::Last: break;
    }
    std::int64_t n = stored + 1;
    if (c.top && (n > c.top || n < 1)) n = 1;
    return {n, n};
}

// Lock, read, advance, write, unlock, on the thread's PARAMEML handle. On a
// server the read locks the record until the transaction ends (another
// station's take waits for the commit and reads what it stored), so the
// file's lock is only waited for there, not held: holding it while waiting
// for the record would wait on a station that waits for the lock. Once the
// save holds the record (its first take), its other takes wait for nothing.
int takeLocked(data::RecordFile& file, const Counter& c, std::int64_t& number, int waitSeconds) {
    const bool rowLocks = data::locksRowsRead(*file.database());
    PAR.CONTROL = 1;
    int rc = 0;
    if (!rowLocks || !data::heldBySave(file, PAR.KEYPAR01)) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(waitSeconds);
        auto wait = [&] { return rowLocks ? file.waitUnlocked(1) : file.lock(1); };
        while ((rc = wait()) == data::ERR_LOCKED && std::chrono::steady_clock::now() < until) {}
        if (rc) return rc;
    }
    PAR.CONTROL = 1;
    rc = file.get(PAR.KEYPAR01);
    if (rc == 0) {
        const int no = file.def().fieldNumber(c.field);
        auto [n, store] = advance(c, file.buffer().value(no).toLong());
        file.buffer().setInteger(no, store);
        rc = file.put();
        if (rc == 0) number = n;
    }
    if (!rowLocks) file.unlock();
    return rc;
}

int take(const Counter& counter, std::int64_t& number, int waitSeconds) {
    const Counter* c = &counter;
    data::RecordFile& file = PARAMEML.file();
    const bool opened = !file.isOpen();
    if (opened) {
        if (int rc = file.openOrCreate()) return rc;
    }
    int rc = 0;
    if (file.database()->inTransaction()) {
        rc = takeLocked(file, *c, number, waitSeconds);
    } else {
        // A transaction of our own: begun with the database's write lock, so
        // nothing another station writes can come between the read and the write.
        rc = data::logout(waitSeconds, {&file});
        if (rc == 0) {
            rc = takeLocked(file, *c, number, waitSeconds);
            if (rc == 0)
                rc = data::commit();
            else
                data::rollback();
        }
    }
    if (opened) file.close();
    if (rc) data::setFileError(rc);
    return rc;
}

}  // namespace

bool isCounter(std::string_view field) { return findCounter(field) != nullptr; }

int takeCounter(std::string_view field, std::int64_t& number, int waitSeconds) {
    const Counter* c = findCounter(field);
    if (!c) return data::setFileError(data::ERR_UNSUPPORTED);
    return take(*c, number, waitSeconds);
}

// Receipt numbers of the payables: 0 counts as 1, after `top` comes 1.
int takeReceiptCounter(std::string_view field, std::int64_t top, std::int64_t& number, int waitSeconds) {
    const Counter* c = findCounter(field);
    if (!c) return data::setFileError(data::ERR_UNSUPPORTED);
    return take(Counter{c->field, Holds::NextZeroIsOne, top}, number, waitSeconds);
}

}  // namespace clinora::core
