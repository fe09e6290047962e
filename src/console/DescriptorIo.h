#pragma once

#include <array>
#include <cstddef>
#include <streambuf>
#include <string_view>

namespace ballistics {

// The byte layer under the console and the reply readers, where the program meets its
// descriptors. A descriptor with nothing to give or take yet (EAGAIN) is waited on, and an
// interrupted call is made again, unless an ending signal came (then the program ends through
// SignalEnd, base/NotedSignal.h). Any other failure throws StreamFailure (base/Fatal.h).

// Reads up to `size` bytes of `fd` into `bytes`; returns how many, 0 at the end of the input.
std::size_t readInput(int fd, char* bytes, std::size_t size);

// Waits at most `millis` milliseconds for `fd` to have input (or its end, or a failure) ready.
bool waitForInput(int fd, int millis);

// Writes some of `bytes` (not empty) to `fd`; returns how many, or 0 when the program ends by a
// signal and the write failed or was interrupted: the rest is dropped.
std::size_t writeSomeOutput(int fd, std::string_view bytes);

// Writes all of `bytes` to `fd`. Once the program ends by a signal, a failure or interruption
// drops the rest instead of throwing: what could be written has been.
void writeOutput(int fd, std::string_view bytes);

// A std::istream buffer that reads `fd` through readInput. Give the stream
// exceptions(std::ios::badbit), so that the failures and the signal reach the program.
class DescriptorInput final : public std::streambuf {
public:
    explicit DescriptorInput(int fd) : fd_(fd) {}

protected:
    int_type underflow() override;

private:
    int fd_;
    std::array<char, 4096> bytes_{};
};

// A std::ostream buffer that writes to `fd` through writeOutput when full or flushed. After the
// first failure it throws no more and drops what it is given, so that the program can end
// without writing again. Give the stream exceptions(std::ios::badbit).
class DescriptorOutput final : public std::streambuf {
public:
    explicit DescriptorOutput(int fd);
    ~DescriptorOutput() override;
    DescriptorOutput(const DescriptorOutput&) = delete;
    DescriptorOutput& operator=(const DescriptorOutput&) = delete;

    bool failed() const { return failed_; }

protected:
    int_type overflow(int_type c) override;
    int sync() override;

private:
    void writeBuffered();

    int fd_;
    bool failed_ = false;
    std::array<char, 8192> bytes_{};
};

}  // namespace ballistics
