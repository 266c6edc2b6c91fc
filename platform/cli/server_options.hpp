#pragma once
// The options that reach the data server, named and explained alike in every
// command that talks to it. The password is never one of them: it comes from
// the password file or PGPASSWORD.
#include <QCommandLineOption>

#include <string>

#include "platform/cli/command_line.hpp"
#include "platform/data/server_settings.hpp"

namespace clinora::cli {

struct ServerOptions {
    const QCommandLineOption host{"servidor", "Nombre o dirección del servidor (vacío: el socket local).", "servidor"};
    const QCommandLineOption port{"puerto", "Puerto del servidor (5432).", "puerto", "5432"};
    const QCommandLineOption base{"base", "Base de datos del servidor.", "base"};
    const QCommandLineOption user{"usuario", "Usuario del servidor.", "usuario"};
    const QCommandLineOption passFile{"archivo-claves", "Archivo de claves de PostgreSQL.", "archivo"};
    const QCommandLineOption sslMode{"modo-ssl", "TLS: disable, prefer, require, verify-ca o verify-full.", "modo"};
    const QCommandLineOption cert{"certificado", "Certificado del cliente, para entrar con él.", "archivo"};
    const QCommandLineOption key{"llave-certificado", "Llave del certificado del cliente.", "archivo"};
    const QCommandLineOption root{"certificado-raiz", "Certificado raíz que comprueba el del servidor.", "archivo"};

    void addTo(CommandLine& line) const {
        line.add({&host, &port, &base, &user, &passFile, &sslMode, &cert, &key, &root});
    }

    // The connection the options give; what is wrong with them (empty when
    // nothing is), for CommandLine::wrong.
    std::string read(const CommandLine& line, data::ServerSettings& s) const {
        bool portOk = false;
        s.port = line.value(port).toInt(&portOk);
        s.host = line.text(host);
        s.database = line.text(base);
        s.user = line.text(user);
        s.passFile = line.text(passFile);
        s.sslMode = line.text(sslMode);
        s.sslCert = line.text(cert);
        s.sslKey = line.text(key);
        s.sslRootCert = line.text(root);
        if (!portOk || s.port <= 0 || s.port > 65535) return "El puerto debe ser un número de 1 a 65535.";
        return {};
    }
};

}  // namespace clinora::cli
