// serialview: the customer pole display. "Muestra/<amount>/<port>/<text>"
// shows a text and an amount, "Iniciar/<port>/<line 1>/<line 2>" a greeting.
#include <cstdio>
#include <string>

#include "platform/programs/devices/devices.hpp"

int main(int argc, char** argv) {
    using namespace clinora::devices;
    std::string argument;
    // A text with unquoted spaces arrives as several arguments; joining them with one space makes
    // "Iniciar/1/Hola amigo" whole again.
    for (int i = 1; i < argc; ++i) argument += (i > 1 ? " " : "") + std::string(argv[i]);
    const PoleRequest r = parsePoleRequest(argument);
    if (!r.valid) {
        std::fprintf(stderr,
                     "serialview: orden desconocida: %s\nUso: serialview Muestra/<monto>/<puerto>/<texto> | "
                     "Iniciar/<puerto>/<línea 1>/<línea 2>\n",
                     argument.c_str());
        return 2;
    }
    const std::string device = portDevice(r.port);
    std::string why;
    // With no device sendToPort is not called, so the reason has to be set here. An unknown port
    // exits with 1, where drawerkick gives 2.
    if (device.empty()) why = "puerto desconocido: " + r.port;
    if (device.empty() || !sendToPort(device, poleBytes(r), &why)) {
        std::fprintf(stderr, "serialview: %s\n", why.c_str());
        return 1;
    }
    return 0;
}
