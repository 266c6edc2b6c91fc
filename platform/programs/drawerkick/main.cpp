// drawerkick: opens the cash drawer. "<port>/<control string>".
#include <cstdio>
#include <string>

#include "platform/programs/devices/devices.hpp"

// Exits with 0 when the bytes were written, 1 when the device could not be opened or written, and
// 2 for a bad argument.
int main(int argc, char** argv) {
    using namespace clinora::devices;
    const std::string argument = argc > 1 ? argv[1] : "";
    const DrawerRequest r = parseDrawerRequest(argument);
    // An invalid request gets an empty device, so the single test below covers a bad control
    // string and an unknown port.
    const std::string device = r.valid ? portDevice(r.port) : std::string();
    if (device.empty()) {
        std::fprintf(stderr,
                     "drawerkick: puerto o cadena de apertura inválidos: %s\nUso: drawerkick <puerto>/<cadena>\n",
                     argument.c_str());
        return 2;
    }
    std::string why;
    if (!sendToPort(device, r.bytes, &why)) {
        std::fprintf(stderr, "drawerkick: %s\n", why.c_str());
        return 1;
    }
    return 0;
}
