#include "core/office/xlsx_library.hpp"

namespace clinora::core::office {

const XlsxCalls& xlsxCalls() {
    static constexpr const char* kFile = "libxlsxwriter.so.4";
    static const XlsxCalls loaded = rt::loadCalls<XlsxCalls>(
        kFile, [](rt::LoadedLibrary& lib, XlsxCalls& calls) { CLINORA_XLSX_CALLS(CLINORA_LIBRARY_TAKE) },
        std::string("No se pudo cargar la biblioteca de hojas de cálculo (") + kFile + "): ",
        std::string("La biblioteca de hojas de cálculo ") + kFile + " no tiene todo lo que el programa usa.", ".");
    return loaded;
}

}  // namespace clinora::core::office
