#pragma once
// Serial-number runs: the first serial and a count become the list of
// serials, the numeric tail counted up ("ABC-00098" and 5 give ABC-00098 ..
// ABC-00102; "SN9" and 2 give SN9, SN10). A tail with leading zeros keeps its
// width while the number fits and grows beyond it ("X999" after "X099", then
// "X1000"); a tail without them is written as it comes. The tail is counted
// as digits, so it may be of any length.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/dictionary/globals.hpp"
#include "platform/rt/queue.hpp"
#include "platform/rt/text.hpp"

namespace clinora::core {

// The largest run one call makes: a mistyped count gives the callers'
// "Los valores de cálculo de la serie son erróneos." instead of filling memory.
inline constexpr Long kMaxSerialRun = 100000;

// The run into `serials` (emptied first). False, and nothing added, when the
// first serial (trailing blanks aside) does not end in a digit or the count
// is above kMaxSerialRun. A count of 0 or less gives true and no serials.
bool serialRun(std::string_view first, Long count, std::vector<std::string>& serials);

// GENSERIAL and GENSERIALVENTAS (one function under two names): the queue is
// emptied, then gets one entry per serial: a copy of `buffer` (the queue's
// record as the caller left it) with `field` set to the serial. Returns 1
// when the queue was filled, 0 when the first serial is not valid.
template <class R, class T>
Byte GENSERIAL(std::string_view first, Long count, rt::Queue<R>& queue, const R& buffer, T R::*field) {
    std::vector<std::string> serials;
    queue.free();
    if (!serialRun(first, count, serials)) return 0;
    for (const std::string& s : serials) {
        R row = buffer;
        row.*field = s;
        queue.add(std::move(row));
    }
    return 1;
}

template <class R, class T>
Byte GENSERIALVENTAS(std::string_view first, Long count, rt::Queue<R>& queue, const R& buffer, T R::*field) {
    return GENSERIAL(first, count, queue, buffer, field);
}

// One serial's movement in DETSERIALES: the document that moved it, the line's
// stamp, the day, the warranty (months and due day) when the product carries
// one, and the party and reference it went to or came from.
struct SerialMovement {
    std::string control{}, product{}, serial{}, stamp{};
    Long date = 0;
    std::optional<Long> warrantyMonths{};
    std::string party{}, numref{};
};

// Adds the movement's record; the file's result.
int addSerialMovement(const SerialMovement& m);

}  // namespace clinora::core
