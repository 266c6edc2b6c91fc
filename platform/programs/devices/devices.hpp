#pragma once
// What the pole display (serialview) and the cash drawer (drawerkick) send,
// and the port they send it to. Their command lines are the windows'; the
// bytes are ours.
#include <string>
#include <string_view>
#include <vector>

namespace clinora::devices {

// A station port: "1" to "4" or "COM1" to "COM4": the device of the station
// settings' "PuertoCOM<n>", else /dev/ttyS<n-1>. (A device path as it stands
// is taken too, though the command lines, split at "/", cannot carry one.)
// Empty when the text names no port.
std::string portDevice(std::string_view port, const std::string& settingsFile = "Suite.ini");

// Sends the bytes to the device at 9600 baud, 8 data bits, no parity; false
// with the reason when the port cannot be opened or written.
bool sendToPort(const std::string& device, std::string_view bytes, std::string* why);

inline constexpr int kPoleColumns = 20;

// serialview's argument: "Muestra/<amount>/<port>/<text>" (the frame writes an
// empty field after "Muestra") or "Iniciar/<port>/<line 1>/<line 2>".
struct PoleRequest {
    bool valid = false;
    std::string port;
    std::string upper, lower;  // the display's two lines
};
PoleRequest parsePoleRequest(std::string_view argument);
// The display's bytes: initialise, clear, the upper line, the lower line,
// each cut or padded to the display's columns.
std::string poleBytes(const PoleRequest& r);

// drawerkick's argument: "<port>/<control string>". The control string is
// either decimal byte values separated by commas ("27,112,0,25,250") or
// characters sent as they stand; an empty one is the usual kick pulse.
struct DrawerRequest {
    bool valid = false;
    std::string port;
    std::string bytes;
};
DrawerRequest parseDrawerRequest(std::string_view argument);

}  // namespace clinora::devices
