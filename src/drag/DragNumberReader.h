#pragma once

#include <istream>
#include <streambuf>

namespace ballistics {

// Reads the numbers of a drag table file one at a time from a byte stream. Numbers are
// separated by a comma, by blanks or tabs, or by a line end (CR LF, CR alone or LF alone); an
// empty line or a comma at a line end stands for a number 0.
class DragNumberReader {
public:
    explicit DragNumberReader(std::istream& in) : bytes_(*in.rdbuf()) {}

    // The next number; the end of the stream or a Ctrl-Z before it raises error 62.
    double next();

private:
    int peek();
    void advance();
    void skipSeparator();

    std::streambuf& bytes_;
};

}  // namespace ballistics
