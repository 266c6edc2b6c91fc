#pragma once
// Where the station's keyed files live: the data folder itself (SQLite, the
// default) or a PostgreSQL server shared by several stations, chosen in the
// station's Suite.ini, section "ServidorDatos":
//   Usar=1, Servidor (name, address or socket folder), Puerto (5432), Base,
//   Usuario, Clave (sealed like the other secrets; readable is taken too) or
//   ArchivoClaves (a PostgreSQL password file; none: libpq's own), and for
//   TLS ModoSSL (disable, prefer, require, verify-ca, verify-full),
//   Certificado and LlaveCertificado (a login by client certificate) and
//   CertificadoRaiz (the authority that signed the server's).
// The data folder (RutaDatos) and the folders under it are then kept on the
// server; every other folder stays local.
#include <string>

#include "platform/data/postgres_driver.hpp"

namespace clinora::core {

// The section as the station file holds it; `sealedPassword` is "Clave" as
// stored (sealed), never the clear text.
struct DataServerSetting {
    bool use = false;
    data::ServerSettings server;  // without the password
    std::string sealedPassword;
};
DataServerSetting readDataServer(const std::string& stationFile);
// Writes the section in one go; a non-empty `clearPassword` replaces the
// stored one, sealed. False, with the reason in *why, when the file could
// not be written.
bool writeDataServer(const std::string& stationFile, const DataServerSetting& setting, const std::string& clearPassword,
                     std::string* why = nullptr);

// Applies the choice of the station file for the data folder; false, with the
// user told, when the server's password cannot be unsealed (the station then
// connects without it and the server refuses it with its own message).
bool chooseDataStore(const std::string& stationFile, const std::string& dataFolder);

// Run by chooseDataStore before it reads the station file: the tests' server
// series gives every test station its [ServidorDatos] here. nullptr: none.
// Returns the hook it replaces.
using StationFileHook = void (*)(const std::string& stationFile, const std::string& dataFolder);
StationFileHook setStationFileHookForTests(StationFileHook hook);

}  // namespace clinora::core
