#pragma once

namespace ballistics {

// The bytes a terminal sends as keys are pressed, one at a time: a file descriptor on a real
// terminal, the terminal on the browser page in the WebAssembly build.
class KeySource {
public:
    virtual ~KeySource() = default;
    virtual int readByte() = 0;                  // -1 at end of input
    virtual int readByteWithin(int millis) = 0;  // -1 when nothing comes in time
};

// Keys read from a file descriptor (a terminal in raw key input).
class DescriptorKeySource : public KeySource {
public:
    explicit DescriptorKeySource(int fd) : fd_(fd) {}
    int readByte() override;
    int readByteWithin(int millis) override;

private:
    int fd_;
};

}  // namespace ballistics
