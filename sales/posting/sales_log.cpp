// The sales error log and the reporting of a posting run's failure.
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "core/dictionary/globals.hpp"
#include "platform/data/file_errors.hpp"
#include "platform/rt/clipped.hpp"
#include "platform/rt/ini.hpp"
#include "platform/rt/runtime_error.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/message.hpp"
#include "sales/posting/failure.hpp"
#include "sales/posting/posting.hpp"

namespace clinora::sales::posting {

using core::GLO;

namespace {

constexpr std::size_t kEntryWidth = 100;
constexpr std::size_t kLineWidth = 255;

// With GLO.RUTAPROG empty the log goes to the working directory.
std::filesystem::path logPath() {
    std::string folder = rt::nativePath(GLO.RUTAPROG.str());
    if (folder.empty()) folder = ".";
    return std::filesystem::path(folder) / "EroresVentas.txt";
}

struct Failure {
    int code = 0;
    std::string message, entry, error;
};
// The first failure of a run, kept from fail to report; one per thread, so two threads do not mix
// their texts.
thread_local Failure t_failure;

}  // namespace

void writeSalesLog(std::string_view entry, std::string_view errorText) {
    std::string line = rt::padRight(entry, kEntryWidth) + " X " + std::string(errorText);
    // The cut comes after the parts are joined, so a line over kLineWidth loses the end of its
    // error text, not the entry.
    line = std::string(rt::clip(rt::utf8Left(line, kLineWidth)));
    // Binary mode keeps the "\r\n" below as written; text mode on Windows would turn it into
    // "\r\r\n".
    std::ofstream out(logPath(), std::ios::binary | std::ios::app);
    if (!out) {
        ui::ShowError("Error: Creando Archivo de Texto. Error : " + std::string(std::strerror(errno)));
        return;
    }
    out << line << "\r\n";
}

void writeSalesLog(std::string_view entry) { writeSalesLog(entry, rt::errorText()); }

namespace detail {

using rt::clipped;

int failWith(std::string message, std::string_view entry, int code) {
    // A code of 0 gives way to the runtime's, and a 0 there to ERR_DRIVER: a failure returned as 0
    // would read as success.
    if (!code) code = rt::errorCode();
    if (!code) code = data::ERR_DRIVER;
    if (t_failure.code) return code;  // the first one is the cause
    t_failure = {code, std::move(message), std::string(entry), rt::errorText()};
    return code;
}

int fail(std::string_view message, std::string_view entry, int code) {
    return failWith(std::string(message) + rt::errorText(), entry, code);
}

int report(int rc, std::string_view fallbackEntry, bool shown) {
    if (rc == 0) {
        t_failure = {};
        return 0;
    }
    // A step that returned rc without calling fail still gets its log line, under the caller's
    // fallback entry.
    if (!t_failure.code) fail("Error registrando los detalles del documento. Error: ", fallbackEntry, rc);
    // The move leaves the old code in t_failure, hence the reset after it: a code left there would
    // make failWith drop the next run's first failure.
    Failure f = std::move(t_failure);
    t_failure = {};
    writeSalesLog(f.entry, f.error);
    if (shown)
        ui::ShowError(f.message);
    else  // the saver's one box says what failed, in these words
        rt::setError(f.code, rt::errorFile(), f.message);
    return rc;
}

}  // namespace detail
}  // namespace clinora::sales::posting
