#include "core/office/word.hpp"

#include "platform/rt/text.hpp"

namespace clinora::core::office {

bool MSWORD::CREARARCHIVO() {
    doc_.openBlank();
    return true;
}

bool MSWORD::CREARARCHIVO(const std::string& plantilla) { return ABRIRARCHIVO(plantilla); }

bool MSWORD::ABRIRARCHIVO(const std::string& archivo) {
    const std::string file(rt::clip(archivo));
    if (file.empty()) return CREARARCHIVO();
    odt::TemplateDocument opened;
    if (!opened.open(file, error)) return false;
    doc_ = std::move(opened);
    return true;
}

void MSWORD::ENVIARTEXTO(const std::string& texto) { doc_.appendParagraph(rt::clip(texto)); }

void MSWORD::REEMPLAZAR(const std::string& que, const std::string& con, std::uint8_t marcador, std::uint8_t parte) {
    const std::string what(rt::clip(que)), with(rt::clip(con));
    auto in = [&](odt::Part p) {
        if (marcador != 0)
            doc_.fillBookmark(what, with, p);
        else
            doc_.replaceText(what, with, p);
    };
    if (parte == 1) in(odt::Part::Header);
    if (parte == 2) in(odt::Part::Footer);
    in(odt::Part::Body);
}

bool MSWORD::GUARDAR(const std::string& archivo) { return doc_.save(std::string(rt::clip(archivo)), error); }

void MSWORD::CERRAR() { doc_ = {}; }

}  // namespace clinora::core::office
