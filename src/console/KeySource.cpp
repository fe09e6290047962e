#include "console/KeySource.h"

#include "console/DescriptorIo.h"

#include <sys/ioctl.h>

namespace ballistics {

// The wait comes back early when a signal interrupts it, so that the reader sees a stop and
// continue or a new window size at once rather than at the next key.
int DescriptorKeySource::readByte() {
    if (!waitForInput(fd_, -1)) return interrupted;
    return readReadyByte();
}

int DescriptorKeySource::readByteWithin(int millis) {
    if (!waitForInput(fd_, millis)) return endOfInput;
    return readReadyByte();
}

int DescriptorKeySource::readReadyByte() {
    char byte = 0;
    if (readInput(fd_, &byte, 1) == 0) return endOfInput;
    return static_cast<unsigned char>(byte);
}

int terminalColumns(int fd) {
    winsize size{};
    if (ioctl(fd, TIOCGWINSZ, &size) != 0) return 0;
    return size.ws_col;
}

int DescriptorKeySource::screenColumns() { return terminalColumns(fd_); }

}  // namespace ballistics
