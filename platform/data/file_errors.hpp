#pragma once
// The runtime's error codes of record operations. Every RecordFile operation
// sets the calling thread's error state (code, file, driver text) and returns
// the code; 0 clears it.
#include <string>
#include <string_view>

namespace clinora::data {

enum FileError : int {
    ERR_NONE = 0,
    ERR_NO_FILE = 2,          // "El archivo no existe"
    ERR_NO_PATH = 3,          // "El path no existe"
    ERR_ACCESS = 5,           // "Acceso denegado"
    ERR_KEY_NOT_FOUND = 30,   // "La clave no se encuentra" (no such key in the file)
    ERR_LOCKED = 32,          // "El archivo aun esta LOCKeado"
    ERR_NOT_AVAILABLE = 33,   // "El registro no esta disponible" (end of order, no current record)
    ERR_NOT_FOUND = 35,       // "El registro no se encuentra"
    ERR_BAD_DATA = 36,        // "Archivo con datos invalidos"
    ERR_NOT_OPEN = 37,        // "El archivo no esta abierto"
    ERR_DUPLICATE = 40,       // "Cracion de claves duplicadas"
    ERR_HELD = 43,            // "El registro aun esta HOLDeado"
    ERR_BAD_NAME = 45,        // "Nombre de archivo invalido"
    ERR_LAYOUT = 47,          // "El registro no coincide con su definicion"
    ERR_TRANSACTION = 48,     // "Imposible registrar la transaccion"
    ERR_ALREADY_OPEN = 52,    // "El archivo ya esta abierto"
    ERR_NO_CREATE = 54,       // "El archivo no tiene el atributo CREATE"
    ERR_IN_TRANSACTION = 56,  // "Ya hay una transaccion en progreso"
    ERR_EXCLUSIVE = 63,       // "Se necesita acceso exclusivo"
    ERR_SHARING = 64,         // "Violacion de acceso compartido"
    ERR_ROLLBACK = 65,        // "Imposible hacer un ROLLBACK"
    ERR_UNSUPPORTED = 80,     // "Funcion no soportada para este archivo"
    ERR_CHANGED = 89,         // "El registro fue modificado desde otra terminal"
    ERR_DRIVER = 90,          // "FileDriver: Error"
};

// What a driver says of a write that waited for a record another station's
// save holds and gave up (a lock wait out, a deadlock): the user is told
// so, with the code (5, 48) kept for the callers that test it. A driver's
// text that begins with it (the server's own words after it, for the log)
// is told as these words alone.
inline constexpr const char* kHeldElsewhere =
    "Otra estación está grabando ese registro: no se grabó nada.|Espere un momento y vuelva a intentarlo.";
bool heldElsewhere(std::string_view driverText);

// The calling thread's state after the last record operation.
int fileErrorCode();
const std::string& fileErrorFile();  // the physical name of the file concerned
const std::string& fileErrorDriverText();
// The Spanish text of a code (the runtime's locale text), empty when unknown.
std::string fileErrorText(int code);

// Sets (or with 0 clears) the state; returns code.
int setFileError(int code, const std::string& file = {}, const std::string& driverText = {});

}  // namespace clinora::data
