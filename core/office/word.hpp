#pragma once
// The word-processor wrapper with its Spanish operations, on a document
// filled from a template (.odt): start from a template or a blank page,
// type text at the end, replace marks or fill bookmarks in the body, the page
// header or the footer, save. Texts lose their trailing spaces, as typed
// into a form. A failure is kept in `error` and the document as it was.
#include <cstdint>
#include <string>

#include "platform/odt/template.hpp"

namespace clinora::core::office {

class MSWORD {
public:
    // A blank document, or one made from the template.
    bool CREARARCHIVO();
    bool CREARARCHIVO(const std::string& plantilla);
    // Opens the file; an empty name starts a blank document.
    bool ABRIRARCHIVO(const std::string& archivo);
    void ENVIARTEXTO(const std::string& texto);
    // Replaces `que` with `con` (marcador 0) or fills the bookmark `que`
    // (marcador 1), in the page header (parte 1) or footer (parte 2) and, in
    // every case, in the body.
    void REEMPLAZAR(const std::string& que, const std::string& con, std::uint8_t marcador, std::uint8_t parte);
    bool GUARDAR(const std::string& archivo);
    void CERRAR();

    std::string error;  // why the last open or save failed

private:
    odt::TemplateDocument doc_;
};

}  // namespace clinora::core::office
