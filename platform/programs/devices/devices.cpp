/*
 * Turns the command lines of the pole display and the cash drawer into a port name and a byte
 * string, and writes those bytes to a serial device. The two parsers do no I/O and report a bad
 * argument by leaving valid false; they take the port text unchecked, and portDevice later maps it
 * to a device path or to an empty string. sendToPort opens and closes the line within one call, so
 * no port stays open between calls.
 */
#include "platform/programs/devices/devices.hpp"

#include <cctype>
#include <charconv>

#include "platform/rt/serial.hpp"
#include "platform/rt/text.hpp"

namespace clinora::devices {

namespace {

// Empty fields are kept and an empty text still gives one field, so f[0] exists for
// parsePoleRequest whatever the argument.
std::vector<std::string> fields(std::string_view text) {
    std::vector<std::string> out;
    std::size_t from = 0;
    while (true) {
        const std::size_t slash = text.find('/', from);
        out.emplace_back(text.substr(from, slash == std::string_view::npos ? std::string_view::npos : slash - from));
        if (slash == std::string_view::npos) return out;
        from = slash + 1;
    }
}

// Puts back the slashes that fields() removed; an index at the end gives an empty string.
std::string joinFrom(const std::vector<std::string>& f, std::size_t i) {
    std::string s;
    for (std::size_t k = i; k < f.size(); ++k) s += (k > i ? "/" : "") + f[k];
    return s;
}

// Lengths count characters, not bytes: "Buenos días" is 11 characters in 12 bytes and gets 9
// spaces.
std::string column(std::string_view text) {
    std::string s(rt::utf8Left(std::string(rt::trim(text)), kPoleColumns));
    return s + std::string(std::size_t(std::max<long>(0, long(kPoleColumns) - long(rt::utf8Length(s)))), ' ');
}

}  // namespace

std::string portDevice(std::string_view port, const std::string& settingsFile) {
    const std::string p(rt::trim(port));
    if (p.empty()) return {};
    if (p.front() == '/') return p;
    std::string digits = p;
    // A bare "COM" is not longer than 3, so it keeps its letters and fails the number parse.
    if (digits.size() > 3 && rt::upperAscii(digits.substr(0, 3)) == "COM") digits = digits.substr(3);
    int n = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    // from_chars stops at the first character that is not a digit, so without the end check "2x"
    // would pass as port 2.
    if (ec != std::errc() || end != digits.data() + digits.size() || n < 1 || n > 99) return {};
    return rt::stationPortDevice(n, settingsFile);
}

bool sendToPort(const std::string& device, std::string_view bytes, std::string* why) {
    rt::SerialLine port;
    if (!port.open(device)) {
        if (why) *why = "No se pudo abrir el puerto " + device;
        return false;
    }
    const bool ok = port.write(bytes);
    port.close();
    if (!ok && why) *why = "No se pudo escribir en el puerto " + device;
    return ok;
}

PoleRequest parsePoleRequest(std::string_view argument) {
    const std::vector<std::string> f = fields(argument);
    PoleRequest r;
    const std::string command = rt::upperAscii(std::string(rt::trim(f[0])));
    if (command == "MUESTRA" && f.size() >= 4) {
        // "Muestra//<amount>/..." from the frame: the empty field is skipped.
        const std::size_t a = (f[1].empty() && f.size() >= 5) ? 2 : 1;
        r.port = f[a + 1];
        r.upper = joinFrom(f, a + 2);
        r.lower = std::string(rt::trim(f[a]));
        // The amount sits at the right of the lower line.
        if (rt::utf8Length(r.lower) < kPoleColumns)
            r.lower = std::string(kPoleColumns - rt::utf8Length(r.lower), ' ') + r.lower;
        r.valid = true;
    } else if (command == "INICIAR" && f.size() >= 2) {
        r.port = f[1];
        r.upper = f.size() > 2 ? f[2] : "";
        r.lower = f.size() > 3 ? joinFrom(f, 3) : "";
        r.valid = true;
    }
    return r;
}

std::string poleBytes(const PoleRequest& r) {
    // ESC @ resets the display, FF clears it; ESC Q A / ESC Q B write a line, CR ends it.
    std::string b = "\x1b@\x0c";
    b += "\x1bQA" + column(r.upper) + "\r";
    b += "\x1bQB" + column(r.lower) + "\r";
    return b;
}

DrawerRequest parseDrawerRequest(std::string_view argument) {
    DrawerRequest r;
    const std::size_t slash = argument.find('/');
    r.port = std::string(argument.substr(0, slash));
    const std::string control =
        slash == std::string_view::npos ? std::string() : std::string(rt::trim(argument.substr(slash + 1)));
    if (control.empty()) {
        // The explicit length keeps the zero byte; built from the pointer alone, the string would
        // end after two bytes.
        r.bytes = std::string("\x1bp\x00\x19\xfa", 5);  // ESC p 0 25 250: pin 2, 50 ms on, 500 ms off
        r.valid = true;
        return r;
    }
    // Without a comma the control string is characters, so "11111111" is sent as eight of them.
    bool numbers = control.find(',') != std::string::npos;
    for (char c : control)
        if (!std::isdigit(static_cast<unsigned char>(c)) && c != ',' && c != ' ') numbers = false;
    if (numbers) {
        std::size_t from = 0;
        // The <= gives a trailing comma one more pass, where the empty value is refused.
        while (from <= control.size()) {
            const std::size_t comma = std::min(control.find(',', from), control.size());
            const std::string v(rt::trim(std::string_view(control).substr(from, comma - from)));
            int n = 0;
            const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
            // valid is still false here, though bytes may hold earlier values: "27,300" stops with
            // byte 27 stored. A minus sign cannot get this far, as it clears numbers above.
            if (v.empty() || ec != std::errc() || end != v.data() + v.size() || n > 255) return r;
            r.bytes += char(n);
            from = comma + 1;
        }
    } else {
        r.bytes = control;
    }
    r.valid = true;
    return r;
}

}  // namespace clinora::devices
