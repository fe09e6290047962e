#pragma once

namespace ballistics {

// The bytes a terminal sends as keys are pressed, one at a time: a file descriptor on a real
// terminal, the terminal on the browser page in the WebAssembly build.
class KeySource {
public:
    // What the reads return besides a byte. readByteWithin gives endOfInput also when nothing
    // came in time or a signal cut the wait short.
    static constexpr int endOfInput = -1;
    static constexpr int interrupted = -2;  // readByte: a signal came while waiting; ask again

    virtual ~KeySource() = default;
    virtual int readByte() = 0;
    virtual int readByteWithin(int millis) = 0;
    // The screen's width in columns, or 0 when it is not known.
    virtual int screenColumns() { return 0; }
};

// The width in columns of the terminal on `fd`, or 0 when it is unknown.
int terminalColumns(int fd);

// Keys read from a file descriptor (a terminal in raw key input).
class DescriptorKeySource : public KeySource {
public:
    explicit DescriptorKeySource(int fd) : fd_(fd) {}
    int readByte() override;
    int readByteWithin(int millis) override;
    int screenColumns() override;

private:
    int readReadyByte();

    int fd_;
};

}  // namespace ballistics
