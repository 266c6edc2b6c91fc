// A build without the office SDK: there is never a suite to drive.
#include "platform/suite/suite.hpp"

namespace clinora::suite {

bool built() { return false; }

std::string noSuiteMessage(const std::string& program) {
    return "Esta instalación de Clinora no maneja un programa de oficina (se preparó sin LibreOffice).";
}

std::vector<RouteTable> routeTables(Application) { return {}; }
std::string routeOf(Application, const std::string&, std::string_view) { return {}; }

std::unique_ptr<Server> start(Application, const Options& options, std::string& error) {
    error = noSuiteMessage(options.program);
    return nullptr;
}

}  // namespace clinora::suite
