#include "console/KeySource.h"

#include <cerrno>
#include <poll.h>
#include <unistd.h>

namespace ballistics {

int DescriptorKeySource::readByte() {
    unsigned char byte = 0;
    for (;;) {
        const ssize_t got = ::read(fd_, &byte, 1);
        if (got == 1) return byte;
        if (got < 0 && errno == EINTR) continue;
        return -1;
    }
}

int DescriptorKeySource::readByteWithin(int millis) {
    pollfd waiting{fd_, POLLIN, 0};
    if (poll(&waiting, 1, millis) <= 0) return -1;
    return readByte();
}

}  // namespace ballistics
