#pragma once
// The users window: the one place where users are created, changed, deleted
// and copied.
#include <string>

namespace clinora::shell {

// The list of users by name with "&Agregar", "&Modificar", "&Borrar" (the
// user form), "Copiar" and "&Salir". The frame applies the signed-in user's
// rights again when it returns.
void Usuarios();

// Asks the code of a copy into GLO:COPIACODUSER: a code that is not in the
// users file, or blank when the user gave up.
void Pideususario_copia();

// Adds a copy of the user in the SECUSUML buffer under `code` through the
// alias: the same rights, question and expiry, the name "Copia de " + the
// name, and neither password nor secret answer. False when it was not added
// (the user was told).
bool CopyUser(const std::string& code);

}  // namespace clinora::shell
