/*
 * Runs the command in-process on a table of argument lists and checks the exit code and a piece of
 * the text for each. No case needs a PostgreSQL server.
 */
#include "platform/programs/servercopy/src/servercopy.hpp"

#include <gtest/gtest.h>

#include <sstream>

namespace clinora::servercopy {
namespace {

struct Case {
    // Starts with the program's name, as argv does.
    std::vector<std::string> args;
    int exit;
    const char* says;  // in the output, or in the errors when the exit is not 0
};

TEST(ServerCopyCommand, AnswersItsOptionsBeforeTouchingAnyServer) {
    // The usage cases fail one at a time: a value left out, a required option absent, a bad port,
    // an unknown option, a stray word. The last has valid options but a folder that does not
    // exist, so it fails in the copy itself.
    const Case cases[] = {
        {{"servercopy", "--help"}, ExitCopied, "--reemplazar"},
        {{"servercopy", "-h"}, ExitCopied, "3 copia rechazada"},
        {{"servercopy", "--carpeta"}, ExitUsage, "carpeta"},
        {{"servercopy", "--base", "clinora"}, ExitUsage, "Falta --carpeta."},
        {{"servercopy", "--carpeta", "/tmp/x"}, ExitUsage, "Falta --base."},
        {{"servercopy", "--carpeta", "/tmp/x", "--base", "b", "--puerto", "x"}, ExitUsage, "El puerto debe ser"},
        {{"servercopy", "--carpeta", "/tmp/x", "--base", "b", "--nada"}, ExitUsage, "nada"},
        {{"servercopy", "--carpeta", "/tmp/x", "--base", "b", "sobra"}, ExitUsage, "Argumento no esperado: sobra"},
        {{"servercopy", "--carpeta", "/nonexistent/clinora", "--base", "b"}, ExitFailed, "no tiene archivos de datos"},
    };
    for (const auto& c : cases) {
        std::ostringstream out, err;
        EXPECT_EQ(run(c.args, out, err), c.exit) << c.args.back();
        // Help is printed to out, and the other answers to err.
        const std::string said = c.exit == ExitCopied ? out.str() : err.str();
        EXPECT_NE(said.find(c.says), std::string::npos) << c.args.back() << ": " << said;
    }
}

}  // namespace
}  // namespace clinora::servercopy
