#include "platform/rt/serial.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/rt/ini.hpp"
#include "platform/rt/text.hpp"

namespace clinora::rt {

std::string stationPortDevice(int portNumber, const std::string& settingsFile) {
    const std::string key = "PuertoCOM" + std::to_string(portNumber);
    const std::string value(trim(getIni("Sistemas", key, "", settingsFile)));
    if (!value.empty()) return value;
    return "/dev/ttyS" + std::to_string(std::max(portNumber - 1, 0));
}

SerialLine::~SerialLine() { close(); }

bool SerialLine::open(const std::string& device) {
    close();
    // Non-blocking, so that a line without carrier cannot hold the open; reads
    // and writes wait through poll with the line's time-outs.
    fd_ = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd_ < 0) return false;
    // Not shared: a second opener of the same port fails, as on the original system.
    bool ok = ::flock(fd_, LOCK_EX | LOCK_NB) == 0;
    termios tio{};
    if (::tcgetattr(fd_, &tio) != 0) ok = false;
    ::cfmakeraw(&tio);
    ::cfsetispeed(&tio, B9600);
    ::cfsetospeed(&tio, B9600);
    tio.c_cflag &= ~(PARENB | CSTOPB | CSIZE | CRTSCTS);
    tio.c_cflag |= CS8 | CLOCAL | CREAD;
    tio.c_iflag &= ~(IXON | IXOFF | IXANY);
    // Reads are timed by poll; VMIN 0 keeps read() from blocking.
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 0;
    if (::tcsetattr(fd_, TCSANOW, &tio) != 0) ok = false;
    ::tcflush(fd_, TCIOFLUSH);
    if (!ok) close();
    return ok;
}

bool SerialLine::write(std::string_view bytes) {
    if (fd_ < 0) return false;
    std::size_t done = 0;
    while (done < bytes.size()) {
        pollfd p{fd_, POLLOUT, 0};
        if (::poll(&p, 1, 1000) <= 0) return false;
        auto n = ::write(fd_, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

std::string SerialLine::read() {
    if (fd_ < 0) return {};
    pollfd p{fd_, POLLIN, 0};
    int r = ::poll(&p, 1, 100);
    if (r <= 0) return {};
    if (!(p.revents & POLLIN)) {
        // Hung up (no one at the other end): still let the read time-out pass.
        ::poll(nullptr, 0, 100);
        return {};
    }
    char buf[80];
    auto n = ::read(fd_, buf, sizeof buf);
    return n > 0 ? std::string(buf, static_cast<std::size_t>(n)) : std::string();
}

void SerialLine::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

}  // namespace clinora::rt
