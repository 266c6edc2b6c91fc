#pragma once
// The spreadsheet wrapper with its Spanish operations, on a workbook kept in
// memory: opened from an .xlsx file or started blank, its sheets chosen,
// added and named, cells selected, written and read, whole-cell texts
// replaced, saved as .xlsx. Texts lose their trailing spaces, as typed into
// a form. A failure is kept in `error` and the workbook as it was.
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace clinora::core::office {

class EXCEL {
public:
    EXCEL() { CREARARCHIVO(); }

    bool CREARARCHIVO();                              // one empty sheet, "Hoja1"
    bool CREARARCHIVO(const std::string& plantilla);  // a copy of the template
    bool ABRIRARCHIVO(const std::string& archivo);    // empty: a blank workbook
    bool GUARDAR(const std::string& archivo);
    void CERRAR() { CREARARCHIVO(); }

    void AGREGARHOJA(std::uint8_t cuantas);
    void SELECHOJA(std::int16_t indice);  // from 1
    std::int32_t CUANTASHOJAS() const { return std::int32_t(sheets_.size()); }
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

    std::string OBJETO;  // the range last selected
    std::string error;   // why the last open or save failed

    // Row and column (from 0) of a cell name; false when it is none.
    static bool cellOf(const std::string& name, std::uint32_t& row, std::uint16_t& col);

private:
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
