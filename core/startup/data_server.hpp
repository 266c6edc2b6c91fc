#pragma once
// Where the station's keyed files live: the data folder itself (SQLite, the
// default) or a PostgreSQL server shared by several stations, chosen in the
// station's Suite.ini, section "ServidorDatos":
//   Usar=1, Servidor (name, address or socket folder), Puerto (5432), Base,
//   Usuario, Clave (sealed like the other secrets; readable is taken too) or
//   ArchivoClaves (a PostgreSQL password file; none: libpq's own).
// The data folder (RutaDatos) and the folders under it are then kept on the
// server; every other folder stays local.
#include <string>

namespace clinora::core {

// Applies the choice of the station file for the data folder; false, with the
// user told, when the server's password cannot be unsealed (the station then
// connects without it and the server refuses it with its own message).
bool chooseDataStore(const std::string& stationFile, const std::string& dataFolder);

}  // namespace clinora::core
