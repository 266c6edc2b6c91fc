#pragma once
// The serial windows of a document line, one implementation for every module
// that keys serials (sales, purchases, inventory documents): the line's list,
// the picker of the serials in stock and the generation of a run. The caller's
// document chooses the rules and hands in its line; a document that reserves
// the serials it takes from stock (a sale) hands in its own way of taking and
// giving back.
#include <cstdint>
#include <functional>
#include <string>

#include "stock/serials/serial_files.hpp"

namespace clinora::stock {

// What became of a serial a line tried to take.
enum class Taken { Added, Duplicate, Held, Failed };

// Taking a serial of `line` into its work list, and giving one back. The
// plain ones write the work list alone.
struct SerialTaking {
    std::function<Taken(const SerialLine& line, const std::string& serial)> take;
    std::function<void(const SerialLine& line, const std::string& serial)> giveBack;
    // The picker offers a serial (one another document holds is not).
    std::function<bool(const SerialLine& line, const std::string& serial)> offered;
    // The refusal of a typed serial another document holds, and the first
    // line of the refusal that lists the picked or generated ones.
    std::function<std::string(const SerialLine& line, const std::string& serial)> heldText;
    std::string heldList;
};
SerialTaking plainTaking();

// A window the line's list opens on the same line.
using LineWindow = std::function<void(const SerialLine& line)>;

// The line's list.
struct LineSerialRules {
    const char* procedure;
    const char* title = "Seriales";
    StockRule stock = StockRule::None;                                // read in the line's warehouse
    const char* foundText = "Serial ya existe en la base de datos.";  // a new serial the stock holds
    const char* foundTitle = "Mensaje de Advertencia";
    bool absentIsError = false;  // a serial not in stock told as an error with the runtime's text
    bool picker = false;         // F2 and "&Disponibles"
    bool cap = false;            // a new row past the line's quantity is refused
    bool keyOn = false;          // after a serial is added the next row opens
    bool escCloses = true;       // Esc on the list closes it
    bool middleCloses = false;   // so does the middle mouse button
    bool byEntry = false;        // the rows in the order they were keyed
    bool dropBlankRows = false;  // closing drops the line's rows without a serial
    bool exitButton = false;     // a "&Salir" beside the "&Cerrar" that closes
    bool arrowsStay = false;     // Left and Right on the list do nothing
    bool stepLocator = false;    // a letter typed on the list steps to the product
    const char* deleteTip = "Borrar.";
    const char* closeTip = "Salir de esta ventana.";
    const char* runTip = "Permite generar una serie.";
    const char* availableTip = "Muestra ventana con seriales disponibles.";
    int height = 220;
    int widen = 6;  // added to the width when placed beside the document
    LineWindow generator = nullptr;
    LineWindow pickerProcedure = nullptr;
    SerialTaking taking = plainTaking();
};
void runLineSerials(const LineSerialRules& rules, const SerialLine& line);
// The rules of Descargo_Seriales, for a document that keys its discharged
// serials the same way but opens a picker of its own.
LineSerialRules dischargeSerialRules();
// The rules of Cargo_Seriales, for a document that keys its new serials the
// same way but generates a run in its own words.
LineSerialRules chargeSerialRules();

// The picker of the serials in stock of the line's product in its warehouse.
struct SerialPickerRules {
    int height = 220;
    int widen = 6;
    bool warehouseColumn = false;  // headings "CONTROL" and "CODIGO" for product and warehouse
    bool hint = false;             // "Use boton del raton o barra espaciadora para seleccionar."
    const char* closeTip = "Salir de esta ventana.";
    SerialTaking taking = plainTaking();
};
void runSerialPicker(const SerialPickerRules& rules, const SerialLine& line);

// "Generar serie": a first serial and a count become a run written into the
// target (the line's work list, or the serials of its product in its
// warehouse); serials the target holds are skipped.
enum class RunTarget { WorkList, NewProduct, Stock };
struct SerialRunRules {
    const char* procedure = nullptr;
    const char* title = "Generar serie";
    const char* tip = nullptr;
    const char* countTip = "Indique la cantidad de seriales que se generarán|a partir del serial inicial.";
    bool zeroAsNote = false;  // the zero count told as a note, not a warning
    RunTarget target = RunTarget::WorkList;
    bool mustBeInStock = false;           // each serial must stand in the line's warehouse
    const char* progressTitle = nullptr;  // a progress window while the run is written
    bool progressLines = false;           // naming each serial
    SerialTaking taking = plainTaking();
};
void runSerialRun(const SerialRunRules& rules, const SerialLine& line);

}  // namespace clinora::stock
