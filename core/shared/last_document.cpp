#include "core/shared/last_document.hpp"

#include "core/dictionary/files/tempultdocumento.hpp"
#include "core/shared/transaction.hpp"
#include "platform/data/file_errors.hpp"
#include "platform/rt/log.hpp"
#include "platform/rt/runtime_error.hpp"

namespace clinora::core {

namespace {

// The document is stored by now: only its reprint from the note is lost, so
// the user hears where to find it instead.
bool unnoted(const std::string& control) {
    rt::logWarning("coremod",
                   "El documento " + control + " no se anotó como el último de la estación: " + rt::errorText());
    tellFailedWrite(
        "El documento quedó guardado, pero no se anotó como el último de la estación: para "
        "reimprimirlo, elíjalo de la lista de documentos.");
    return false;
}

}  // namespace

bool noteLastDocument(int code, const std::string& control) {
    data::RecordFile& f = TEMPULTDOCUMENTO.file();
    const bool opened = !f.isOpen();
    if (opened)
        if (int rc = f.openOrCreate()) {
            if (data::fileErrorCode() != rc) data::setFileError(rc, f.name());
            return unnoted(control);
        }
    TEMPULTDOCUMENTO.buffer().clear();
    ULT.CODDOC = std::uint8_t(code);
    const int read = f.get(ULT.KEYULT01);
    int rc = read;
    if (read == 0 || read == data::ERR_NOT_FOUND) {
        ULT.CODDOC = std::uint8_t(code);
        ULT.CONTROL = control;
        rc = read == 0 ? f.put() : f.add();
    }
    if (rc == 0) {
        if (opened) f.close();
        return true;
    }
    // The close clears the thread's error: it is kept for the message.
    const std::string file = data::fileErrorFile(), driver = data::fileErrorDriverText();
    if (opened) f.close();
    data::setFileError(rc, file, driver);
    return unnoted(control);
}

}  // namespace clinora::core
