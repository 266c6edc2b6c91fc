// The Spanish message table of the error object. The texts are the system's
// own: keep their wording, accents and spacing exactly.
#include "platform/data/errorclass.hpp"

namespace clinora::data {

// Hands out one table that is built on the first call and shared by later ones; C++ makes that
// build happen once even when threads race for it. The reference stays good until the process runs
// its static destructors, so callers may keep it, or pointers to its rows, without copying.
// Nothing here looks a message up or fills in a text.
const std::vector<MessageEntry>& spanishMessages() {
    using L = Level;
    // A row is the message's id, its level, a title and a body. In these rows L::User goes with a
    // body that asks a question, such as ConfirmDelete, and L::Notify with one that only states
    // something, so a new question needs L::User to match. Words that start with % are
    // placeholders stored as they are, and a title may hold one too: DuplicateKey has %File in its
    // title and %Message in its body. Adjacent literals are joined with nothing between them, so
    // the space at a break has to be inside the quotes.
    static const std::vector<MessageEntry> table = {
        {Msg::OpenFailed, L::Notify, "Error de apertura de archivo", "Error: (%ErrorText) abriendo el archivo %File."},
        {Msg::AddFailed, L::Notify, "Error al agregar registro",
         "Error: (%ErrorText) agregando un registro al archivo %File."},
        {Msg::PutFailed, L::Notify, "Error al actualizar registro",
         "Error: (%ErrorText) actualizando un registro del archivo %File."},
        {Msg::DeleteFailed, L::Notify, "Error al eliminar registro",
         "Error: (%ErrorText) eliminando un registro del archivo %File."},
        {Msg::FetchFailed, L::Notify, "Error de lectura de archivo", "Error: (%ErrorText) leyendo el archivo %File."},
        {Msg::RecordChanged, L::Notify, "Registro modificado",
         "El registro de %File fue modificado desde otra terminal después de leerlo. Se leyó de "
         "nuevo: repita los cambios."},
        {Msg::RecordVanished, L::Notify, "Registro eliminado",
         "El registro de %File fue eliminado desde otra terminal después de leerlo."},
        {Msg::CloseFailed, L::Notify, "Error de cierre de archivo", "Error: (%ErrorText) cerrando el archivo %File."},
        {Msg::ConfirmCancel, L::User, "Se perderán los cambios!", "¿Seguro que desea cancelar?"},
        {Msg::ConfirmDelete, L::User, "Confirma eliminación", "¿Seguro que desea eliminar el registro?"},
        {Msg::CreateFailed, L::Notify, "Error de creación de archivo", "Error: (%ErrorText) creando el archivo %File."},
        {Msg::DeleteIllegal, L::Notify, "Solicitud inválida",
         "Esta forma no puede ser utilizada para eliminar el registro"},
        {Msg::DuplicateKey, L::Notify, "Error de registro con clave duplicada en %File",
         "Este registro ya existe. Clave: %Message"},
        {Msg::FieldNotInFile, L::Notify, "Error de contenido de campo",
         "El valor del campo %Field debe hallarse en el archivo %Message."},
        {Msg::FieldNotInList, L::Notify, "Error en Valor",
         "El valor del campo %Field debe estar en la lista: %Message."},
        {Msg::FieldOutOfRange, L::Notify, "Error de rango", "El valor del campo: %Field debe estar entre %Message."},
        {Msg::InsertIllegal, L::Notify, "Solicitud inválida", "Esta forma no puede ser usada para incluir registros"},
        {Msg::LogoutFailed, L::Notify, "Transacción cancelada",
         "Error: (%ErrorText) intentando enmarcar la transacción en %File."},
        {Msg::ProcedureNotDefined, L::Notify, "Procedimiento no definido",
         "El procedimiento %Message no se ha definido."},
        {Msg::RestrictDelete, L::Notify, "Error de eliminación: registros dependientes",
         "Este registro es referenciado por %File. Este registro no puede ser eliminado mientras "
         "exista la referencia."},
        {Msg::RestrictUpdate, L::Notify, "Error de Actualización: registros dependientes",
         "Este registro es referenciado por %File. Campos enlazados han sido restringidos de "
         "modificación y retornado a sus valores originales."},
        {Msg::AutoIncFailed, L::User, "Error de Autoincremento",
         "Fallaron los intentos de numeración automática de este registro.Error: %ErrorText. "
         "¿Intento de nuevo?"},
        {Msg::AutoIncGaveUp, L::Notify, "Error de Autoincremento",
         "No fue posible numerar automáticamente este registro después de varios intentos. "
         "Error: %ErrorText. Intente de nuevo más tarde."},
        {Msg::RetryDelete, L::User, "Error al eliminar registro",
         "Error al eliminar el registro. ¿Desea intentarlo de nuevo?"},
        {Msg::UpdateIllegal, L::Notify, "Solicitud inválida",
         "Esta forma no puede ser utilizada para actualizar el registro"},
    };
    // The vector is const and returned by reference, so no caller can alter a text for the others.
    return table;
}

}  // namespace clinora::data
