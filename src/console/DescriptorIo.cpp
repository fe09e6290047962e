#include "console/DescriptorIo.h"

#include "base/Fatal.h"
#include "base/NotedSignal.h"
#include "console/SignalHandlers.h"

#include <algorithm>
#include <cerrno>
#include <poll.h>
#include <unistd.h>

namespace ballistics {

namespace {

bool isWaitOrInterruption(int errorNumber) {
    return errorNumber == EAGAIN || errorNumber == EWOULDBLOCK || errorNumber == EINTR;
}

// Waits until `fd` is ready for `events`, a signal wakes the wait, or `millis` pass (-1: no
// limit). True when the descriptor is ready (or has failed, which the next call will show).
bool waitFor(int fd, short events, int millis) {
    pollfd waits[2] = {{fd, events, 0}, {signalWakeDescriptor(), POLLIN, 0}};
    const nfds_t count = waits[1].fd >= 0 ? 2 : 1;
    const int ready = poll(waits, count, millis);
    if (ready < 0) {
        if (errno != EINTR) throw StreamFailure{StreamFailure::input, errno};
        return false;
    }
    if (count == 2 && waits[1].revents != 0) drainSignalWake();
    return waits[0].revents != 0;
}

}  // namespace

std::size_t readInput(int fd, char* bytes, std::size_t size) {
    for (;;) {
        stopIfSignalled();
        // Waiting on the wake pipe too, so that a signal that comes just before the read still
        // ends the wait at once.
        if (!waitFor(fd, POLLIN, -1)) continue;
        const ssize_t got = read(fd, bytes, size);
        if (got >= 0) return static_cast<std::size_t>(got);
        if (!isWaitOrInterruption(errno)) throw StreamFailure{StreamFailure::input, errno};
    }
}

bool waitForInput(int fd, int millis) {
    stopIfSignalled();
    const bool ready = waitFor(fd, POLLIN, millis);
    stopIfSignalled();
    return ready;
}

std::size_t writeSomeOutput(int fd, std::string_view bytes) {
    for (;;) {
        const ssize_t put = write(fd, bytes.data(), bytes.size());
        if (put > 0) return static_cast<std::size_t>(put);
        const int errorNumber = put < 0 ? errno : EIO;
        if (endingBySignal) return 0;
        // SIGPIPE comes with the write that fails; the program ends by it, without a message.
        stopIfSignalled();
        if (!isWaitOrInterruption(errorNumber))
            throw StreamFailure{StreamFailure::output, errorNumber};
        if (errorNumber != EINTR) waitFor(fd, POLLOUT, -1);
    }
}

namespace {

// Writes `bytes` from the front, taking off what has gone, until all has gone or the program
// ends by a signal; a failure leaves in `bytes` what was not written.
void writeFromFront(int fd, std::string_view& bytes) {
    while (!bytes.empty()) {
        const std::size_t put = writeSomeOutput(fd, bytes);
        if (put == 0) return;
        bytes.remove_prefix(put);
    }
}

}  // namespace

void writeOutput(int fd, std::string_view bytes) { writeFromFront(fd, bytes); }

DescriptorInput::int_type DescriptorInput::underflow() {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    const std::size_t got = readInput(fd_, bytes_.data(), bytes_.size());
    if (got == 0) return traits_type::eof();
    setg(bytes_.data(), bytes_.data(), bytes_.data() + got);
    return traits_type::to_int_type(*gptr());
}

DescriptorOutput::DescriptorOutput(int fd) : fd_(fd) {
    setp(bytes_.data(), bytes_.data() + bytes_.size());
}

DescriptorOutput::~DescriptorOutput() {
    try {
        writeBuffered();
    } catch (...) {
        // Too late to report: the program has said how it ended.
    }
}

void DescriptorOutput::writeBuffered() {
    std::string_view pending(pbase(), static_cast<std::size_t>(pptr() - pbase()));
    try {
        if (!failed_) writeFromFront(fd_, pending);
    } catch (const StreamFailure&) {
        failed_ = true;
        setp(bytes_.data(), bytes_.data() + bytes_.size());
        throw;
    } catch (const SignalEnd&) {
        // Kept for the last flush: the rows computed before the signal are still written.
        std::copy(pending.begin(), pending.end(), bytes_.begin());
        setp(bytes_.data(), bytes_.data() + bytes_.size());
        pbump(static_cast<int>(pending.size()));
        throw;
    }
    setp(bytes_.data(), bytes_.data() + bytes_.size());
}

DescriptorOutput::int_type DescriptorOutput::overflow(int_type c) {
    writeBuffered();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    return traits_type::not_eof(c);
}

int DescriptorOutput::sync() {
    writeBuffered();
    return 0;
}

}  // namespace ballistics
