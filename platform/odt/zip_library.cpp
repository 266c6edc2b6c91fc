/*
 * Fills the table of libzip functions at the first call and returns that same table afterwards.
 */
#include "platform/odt/zip_library.hpp"

namespace clinora::odt {

const ZipCalls& zipCalls() {
    static constexpr const char* kFile = "libzip.so.4";
    // C++ runs this initialiser once, even when several threads call first.
    static const ZipCalls loaded = rt::loadCalls<ZipCalls>(
        kFile, [](rt::LoadedLibrary& lib, ZipCalls& calls) { CLINORA_ZIP_CALLS(CLINORA_LIBRARY_TAKE) },
        std::string("no se pudo cargar la biblioteca de archivos comprimidos (") + kFile + "): ",
        std::string("la biblioteca de archivos comprimidos ") + kFile + " no tiene todo lo que el programa usa");
    return loaded;
}

}  // namespace clinora::odt
