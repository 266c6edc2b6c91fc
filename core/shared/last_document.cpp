#include "core/shared/last_document.hpp"

#include "core/dictionary/files/tempultdocumento.hpp"

namespace clinora::core {

void noteLastDocument(int code, const std::string& control) {
    data::RecordFile& f = TEMPULTDOCUMENTO.file();
    const bool opened = !f.isOpen();
    if (opened && f.openOrCreate()) return;
    TEMPULTDOCUMENTO.buffer().clear();
    ULT.CODDOC = std::uint8_t(code);
    const bool noted = f.get(ULT.KEYULT01) == 0;
    ULT.CODDOC = std::uint8_t(code);
    ULT.CONTROL = control;
    noted ? f.put() : f.add();
    if (opened) f.close();
}

}  // namespace clinora::core
