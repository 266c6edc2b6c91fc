#pragma once
// The station's outboxes: work files in the program folder where what is
// meant for an outside service (text messages, notifications) waits for
// whatever delivers it. Each message is stamped with its date, time, user
// and origin and left to be sent (ESTADO 0).
#include <string>
#include <string_view>

#include "core/dictionary/dictionary.hpp"
#include "core/dictionary/globals.hpp"
#include "platform/rt/date.hpp"
#include "platform/rt/runtime_error.hpp"

namespace clinora::core {

// Files one message in `outbox` (its buffer `b`), opening the file for it
// when it is not open: `fill` sets what is the message's own. 0 when it was
// filed; otherwise `why` says why not.
template <class Buffer, class Fill>
int fileInOutbox(const FileHandle& outbox, Buffer& b, std::string_view origin, Fill&& fill, std::string& why) {
    data::RecordFile& f = outbox.file();
    const bool opened = !f.isOpen();
    int rc = opened ? f.openOrCreate() : 0;
    if (rc == 0) {
        outbox.buffer().clear();
        b.FECHA = rt::today();
        b.HORA = rt::clock();
        b.CODUSER = GLO.CODUSER.str();
        b.ORIGEN = origin;
        b.ESTADO = 0;
        fill(b);
        rc = f.add();
    }
    if (rc != 0) {
        const std::string text = rt::errorText();
        why = outbox.def().physicalName() + ": " + (text.empty() ? "error " + std::to_string(rc) : text);
    }
    if (opened && f.isOpen()) f.close();
    return rc;
}

}  // namespace clinora::core
