// servercopy --carpeta DIR --servidor HOST [--puerto N] --base DB --usuario U
//            [--archivo-claves FILE]
// Copies a data folder (and the folders under it) to a PostgreSQL server and
// checks every file's record count and checksum. The password is never an
// argument: libpq takes it from the password file or PGPASSWORD.
#include "platform/data/postgres_copy.hpp"

#include <cstdio>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
    using namespace clinora::data;
    ServerSettings s;
    std::string folder;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string k = argv[i], v = argv[i + 1];
        if (k == "--carpeta")
            folder = v;
        else if (k == "--servidor")
            s.host = v;
        else if (k == "--puerto")
            s.port = std::atoi(v.c_str());
        else if (k == "--base")
            s.database = v;
        else if (k == "--usuario")
            s.user = v;
        else if (k == "--archivo-claves")
            s.passFile = v;
        else {
            std::fprintf(stderr, "Opción desconocida: %s\n", k.c_str());
            return 2;
        }
    }
    if (folder.empty() || argc % 2 == 0) {
        std::fprintf(stderr,
                     "Uso: servercopy --carpeta CARPETA --servidor SERVIDOR [--puerto 5432] --base BASE "
                     "--usuario USUARIO [--archivo-claves ARCHIVO]\n");
        return 2;
    }
    std::vector<CopiedTable> copied;
    std::string error;
    int rc = copyFolderToServer(folder, s, copied, error, [](const CopiedTable& t) {
        std::printf("%-12s %10lld registros, %10lld en el servidor, suma %016llx %s\n", t.table.c_str(),
                    static_cast<long long>(t.records), static_cast<long long>(t.copied),
                    static_cast<unsigned long long>(t.checksum), t.same() ? "correcto" : "DISTINTO");
        std::fflush(stdout);
    });
    if (rc) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    std::printf("Copia terminada: %zu archivos, todos iguales al original.\n", copied.size());
    return 0;
}
