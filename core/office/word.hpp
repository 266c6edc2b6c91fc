#pragma once
// The word-processor wrapper with its Spanish operations. Two ways to work:
// - on a document filled from a template (.odt), no office program needed:
//   start from a template or a blank page, type text at the end, replace
//   marks or fill bookmarks in the body, the page header or the footer, save;
// - once INICIAR has started the station's office suite, every operation
//   drives the suite's word processor: text at the selection, fonts,
//   alignment, tables made from tab-separated lines, pictures, headers and
//   footers, page set-up, find and replace, printing, spelling where the
//   suite has a dictionary, and GUARDAR saves in the format of the
//   extension (.odt, .docx, .doc, .rtf, .pdf).
// Texts lose their trailing spaces, as typed into a form. A failure is kept
// in `error`; the operations only the suite has do nothing without it.
#include <cstdint>
#include <memory>
#include <string>

#include "core/office/automation.hpp"
#include "platform/odt/template.hpp"

namespace clinora::core::office {

class MSWORD : public SuiteWrapper {
public:
    virtual ~MSWORD() = default;

    // Starts the word processor of the office suite (WOLE, or the
    // station's when WOLE is empty); false, with the reason in `error`.
    bool INICIAR();
    void ACTIVAR();
    void MOSTRAR(std::uint8_t visible);
    void MINIMIZAR() { state(2); }
    void MAXIMIZAR() { state(1); }
    void REPORTARERROR(std::uint8_t flag);
    void SALIR();
    void EJECUTARMACRO(const std::string& macro);
    void REVISAR();

    // A blank document, or one made from the template.
    bool CREARARCHIVO();
    bool CREARARCHIVO(const std::string& plantilla);
    // Opens the file; an empty name starts a blank document.
    bool ABRIRARCHIVO(const std::string& archivo);
    // Without the suite a paragraph at the end; with it, at the selection
    // (a "\n" in it starts a new paragraph).
    void ENVIARTEXTO(const std::string& texto);
    // Replaces `que` with `con` (marcador 0) or fills the bookmark `que`
    // (marcador 1), in the page header (parte 1) or footer (parte 2) and, in
    // every case, in the body.
    void REEMPLAZAR(const std::string& que, const std::string& con, std::uint8_t marcador, std::uint8_t parte);
    bool GUARDAR(const std::string& archivo);
    bool GUARDAR(const std::string& archivo, std::uint8_t formato, const std::string& segundo,
                 const std::string& tercero, std::uint8_t marca);
    void CERRAR();
    void IMPRIMIR(std::uint8_t copias);
    void CONFPAGINA(std::uint8_t papel, std::uint8_t orientacion);
    // Centimetres: top takes the third, bottom the fourth, left the second, right the first.
    void MARGENES(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d);
    void CABECERA(const std::string& texto, std::uint8_t alineacion, const std::string& letra, std::int16_t medida,
                  std::uint8_t negrita, std::uint8_t italica, std::int16_t color) {
        headerFooter(9, texto, alineacion, letra, medida, negrita, italica, color);
    }
    void PIE(const std::string& texto, std::uint8_t alineacion, const std::string& letra, std::int16_t medida,
             std::uint8_t negrita, std::uint8_t italica, std::int16_t color) {
        headerFooter(10, texto, alineacion, letra, medida, negrita, italica, color);
    }
    void INSERTAIMAGEN(const std::string& archivo);
    // The `lineas` lines above the selection become a table, cells apart by tabs.
    void CREARTABLA(std::int16_t formato, std::int16_t lineas, std::uint8_t autoajuste);
    void IZQUIERDA(std::int16_t n) { move("MoveLeft(1,", n, ")"); }
    void DERECHA(std::int16_t n) { move("MoveRight(1,", n, ")"); }
    void ABAJO(std::int16_t n) { move("MoveDown(5,", n, ")"); }
    void ARRIBA(std::int16_t n) { move("MoveUp(5,", n, ",1)"); }

    virtual void LETRA(const std::string& letra);
    virtual void MEDIDA(std::int16_t medida);
    virtual void COLOR(std::int16_t color);
    virtual void NEGRITA(std::int32_t valor);
    // Switches italics over, whatever the value.
    virtual void ITALICA(std::int32_t valor);
    virtual void ALINEAR(std::uint8_t alineacion);
    virtual void FORMATO(const std::string& letra = {}, std::int16_t medida = 0, std::int16_t color = 0,
                         std::int32_t negrita = 0, std::int32_t italica = 0, std::uint8_t alineacion = 0);

    std::int32_t RESULTADO = 0;

private:
    bool needSuite();
    void state(int s);
    void view(int v);
    void move(const char* verb, std::int16_t n, const char* tail);
    void headerFooter(int view, const std::string& texto, std::uint8_t alineacion, const std::string& letra,
                      std::int16_t medida, std::uint8_t negrita, std::uint8_t italica, std::int16_t color);

    MSWordClass wd_;  // the paths the suite's word processor shares with the class
    odt::TemplateDocument doc_;
};

}  // namespace clinora::core::office
