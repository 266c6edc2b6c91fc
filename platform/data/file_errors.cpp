#include "platform/data/file_errors.hpp"

namespace clinora::data {

namespace {
struct State {
    int code = 0;
    std::string file;
    std::string driverText;
};
thread_local State t_state;
}  // namespace

int fileErrorCode() { return t_state.code; }
const std::string& fileErrorFile() { return t_state.file; }
const std::string& fileErrorDriverText() { return t_state.driverText; }

int setFileError(int code, const std::string& file, const std::string& driverText) {
    t_state.code = code;
    if (code) {
        t_state.file = file;
        t_state.driverText = driverText;
    } else {
        t_state.file.clear();
        t_state.driverText.clear();
    }
    return code;
}

std::string fileErrorText(int code) {
    switch (code) {
    case 2: return "El archivo no existe";
    case 3: return "El path no existe";
    case 5: return "Acceso denegado";
    case 30: return "La clave no se encuentra";
    case 32: return "El archivo aun esta LOCKeado";
    case 33: return "El registro no esta disponible";
    case 35: return "El registro no se encuentra";
    case 36: return "Archivo con datos invalidos";
    case 37: return "El archivo no esta abierto";
    case 40: return "Cracion de claves duplicadas";
    case 43: return "El registro aun esta HOLDeado";
    case 45: return "Nombre de archivo invalido";
    case 47: return "El registro no coincide con su definicion";
    case 48: return "Imposible registrar la transaccion";
    case 52: return "El archivo ya esta abierto";
    case 54: return "El archivo no tiene el atributo CREATE";
    case 56: return "Ya hay una transaccion en progreso";
    case 63: return "Se necesita acceso exclusivo";
    case 64: return "Violacion de acceso compartido";
    case 65: return "Imposible hacer un ROLLBACK";
    case 80: return "Funcion no soportada para este archivo";
    case 89: return "El registro fue modificado desde otra terminal";
    case 90: return "FileDriver: Error";
    default: return {};
    }
}

}  // namespace clinora::data
