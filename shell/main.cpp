// Clinora: the main program. The GUI thread renders the windows while the
// program's logic, from the start-up to the frame's close, runs on the first
// logic thread.
#include "platform/qtview/app.hpp"
#include "shell/src/frame.hpp"
#include "shell/src/program.hpp"

int main(int argc, char** argv) {
    using namespace clinora;
    qtview::AppOptions options;
    return qtview::runApplication(argc, argv, options, [] {
        const auto end = shell::RunProgram(&shell::Main_Consultorios);
        return end == shell::ProgramEnd::Closed ? 0 : 1;
    });
}
