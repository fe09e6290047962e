#include "console/KeySource.h"

#include "console/DescriptorIo.h"

namespace ballistics {

int DescriptorKeySource::readByte() {
    char byte = 0;
    if (readInput(fd_, &byte, 1) == 0) return -1;
    return static_cast<unsigned char>(byte);
}

int DescriptorKeySource::readByteWithin(int millis) {
    if (!waitForInput(fd_, millis)) return -1;
    return readByte();
}

}  // namespace ballistics
