#include "console/StreamReplySource.h"

namespace ballistics {

namespace {

constexpr int escape = 0x1b;

void removeLast(std::string& buffer) {
    if (!buffer.empty()) buffer.pop_back();
}

}  // namespace

std::optional<std::string> StreamReplySource::readLine(Console& console) {
    std::string buffer;
    bool lineEnded = false;
    for (int c = in_.get(); c != std::char_traits<char>::eof(); c = in_.get()) {
        if (c == '\n') {
            lineEnded = true;
            break;
        }
        if (c == '\r') {
            if (in_.peek() == '\n') in_.get();
            lineEnded = true;
            break;
        }
        if (c == 0x08 || c == 0x7f) {
            removeLast(buffer);
        } else if (c == escape) {
            const int next = in_.peek();
            if (next == '[' || next == 'O') {
                in_.get();
                const int key = in_.peek();
                // A line end right after the introducer still ends the line.
                if (key != '\n' && key != '\r' && key != std::char_traits<char>::eof()) {
                    in_.get();
                    if (key == 'D') removeLast(buffer);
                }
            } else {
                buffer.clear();
            }
        } else if (buffer.size() < replyCapacity) {
            buffer.push_back(static_cast<char>(c));
        }
    }
    if (!lineEnded && buffer.empty()) return std::nullopt;
    console.echoText(buffer);
    return buffer;
}

}  // namespace ballistics
