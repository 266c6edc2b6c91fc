#pragma once
// The spreadsheet wrapper with its Spanish operations. Two ways to work:
// - on a workbook kept in memory (no office program): opened from an .xlsx
//   file or started blank, its sheets chosen, added and named, cells
//   selected, written and read, whole-cell texts replaced, saved as .xlsx;
// - once INICIAR has started the station's office suite, every operation
//   drives the suite's spreadsheet (formats, fonts, widths, formulas that
//   compute, filters, charts, page set-up, printing, macros) and GUARDAR
//   saves in the format of the file's extension (.xlsx, .ods, .xls, .csv, .pdf).
// Texts lose their trailing spaces, as typed into a form. A failure is kept
// in `error`: the workbook as it was, or the suite's answer. The operations
// that only the suite has do nothing without it and say so in `error`.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/office/automation.hpp"

namespace clinora::core::office {

class EXCEL : public SuiteWrapper {
public:
    EXCEL() { CREARARCHIVO(); }
    virtual ~EXCEL() = default;

    // Starts the spreadsheet of the office suite (WOLE, or the station's
    // when WOLE is empty); false, with the reason in `error`, when there is none.
    bool INICIAR();
    std::uint8_t INSTANCIA();
    void ACTIVAR();
    void MOSTRAR(std::uint8_t visible);
    void MINIMIZAR() { windowState(2); }
    void MAXIMIZAR() { windowState(1); }
    void REPORTARERROR(std::uint8_t flag);
    void SALIR();
    void EJECUTARMACRO(const std::string& macro);
    void CONFIGURACREG(std::uint8_t item);

    bool CREARARCHIVO();                              // one empty sheet, "Hoja1"
    bool CREARARCHIVO(const std::string& plantilla);  // a copy of the template
    bool ABRIRARCHIVO(const std::string& archivo);    // empty: a blank workbook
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

    void AGREGARHOJA(std::uint8_t cuantas);
    void SELECHOJA(std::int16_t indice);  // from 1
    std::int32_t CUANTASHOJAS() const;
    void NOMBREHOJA(std::int16_t indice, const std::string& nombre);

    // The active cell becomes the range's first cell ("B3", "B3:D9").
    void SELECCIONAR(const std::string& rango);
    void ASIGNAR(const std::string& valor);  // a text starting with "=" is a formula
    // The active cell's text; a formula's own text (nothing computes it here).
    std::string LEER() const;
    std::string LEER(const std::string& rango);
    // modoIr 1: the cell `que` gets `con`; otherwise every cell of the active
    // sheet whose whole text is `que` (in its case when mayusculas is 1).
    void REEMPLAZAR(const std::string& que, const std::string& con, std::uint8_t mayusculas, std::uint8_t modoIr);
    // Into the selection; the suite computes it.
    void FUNCION(const std::string& formula);
    void FORMATOCELDA(const std::string& formato);
    void ANCHO(std::int16_t ancho);
    void AUTOAJUSTARC();
    void AUTOAJUSTARF();
    void AUTOAJUSTAR(const std::string& rango);
    void AUTOFORMATO(std::uint8_t formato);
    void ACTIVARFILTRO();
    void IZQUIERDA(std::int16_t n) { move("MoveLeft(1,", n, ")"); }
    void DERECHA(std::int16_t n) { move("MoveRight(1,", n, ")"); }
    void ABAJO(std::int16_t n) { move("MoveDown(5,", n, ")"); }
    void ARRIBA(std::int16_t n) { move("MoveUp(5,", n, ",1)"); }

    // The selection's font and alignment; NEGRITA and ITALICA with 1 or 0
    // change it only when it is otherwise, any other value leaves it.
    virtual void LETRA(const std::string& letra);
    virtual void MEDIDA(std::int16_t medida);
    virtual void COLOR(std::int16_t color);
    virtual void NEGRITA(std::int32_t estado) { toggle("Selection.Font.Bold", estado); }
    virtual void ITALICA(std::int32_t estado) { toggle("Selection.Font.Italic", estado); }
    virtual void ALINEAR(std::uint8_t alineacion);
    void FORMATO(const std::string& letra, std::int16_t medida, std::int16_t color, std::int32_t negrita,
                 std::int32_t italica, std::uint8_t alineacion);

    // Charts.
    void GRAFICO(std::int16_t tipo, std::uint8_t ubicacion, const std::string& nombre);
    void ORIGENGRAFICO(std::uint8_t hoja, const std::string& rango, std::uint8_t por);
    void TITULOGRAFICO(const std::string& titulo);
    void TITULOEJEX(const std::string& titulo);
    void TITULOEJEY(const std::string& titulo);
    void VERLINEAS(std::uint8_t eje, std::uint8_t principales, std::uint8_t secundarias);
    void UBICARLEYENDA(std::int16_t posicion);
    void UBICARSERIE(std::int16_t serie, std::int16_t grupo);
    void ORIGENDATOS(std::uint8_t mostrar);
    std::int32_t CUANTASSERIES();
    void MARCOGRAFICO(std::int16_t a, std::int16_t b, std::int16_t c, std::int16_t d, std::int16_t e, std::int16_t f);
    void FONDOGRAFICO(std::int16_t a, std::int16_t b, std::int16_t c, std::int16_t d, std::int16_t e, std::int16_t f);

    std::string OBJETO;  // the range last selected (up to 98 characters with the suite)
    std::string CADENA;  // what CONFIGURACREG read
    std::int32_t RESULTADO = 0;

    // Row and column (from 0) of a cell name; false when it is none.
    static bool cellOf(const std::string& name, std::uint32_t& row, std::uint16_t& col);

private:
    bool needSuite();
    void windowState(int state);
    void toggle(const std::string& path, std::int32_t state);
    void move(const char* verb, std::int16_t n, const char* tail);
    void headerFooter(int view, const std::string& texto, std::uint8_t alineacion, const std::string& letra,
                      std::int16_t medida, std::uint8_t negrita, std::uint8_t italica, std::int16_t color);

    mutable MSExcelClass xl_;  // the paths the suite's spreadsheet shares with the class

    struct Sheet {
        std::string name;
        std::map<std::pair<std::uint32_t, std::uint16_t>, std::string> cells;
    };
    std::vector<Sheet> sheets_;
    std::size_t active_ = 0;
    std::uint32_t row_ = 0;
    std::uint16_t col_ = 0;
};

}  // namespace clinora::core::office
