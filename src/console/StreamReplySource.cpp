#include "console/StreamReplySource.h"

#ifdef __EMSCRIPTEN__
#include <cstdio>
#include <iostream>
#include <stdio_ext.h>
#endif

namespace ballistics {

bool StreamReplySource::inputBuffered() const {
    if (in_.rdbuf()->in_avail() > 0) return true;
#ifdef __EMSCRIPTEN__
    // Under Node the standard input's stream keeps no buffer of its own: the bytes read ahead
    // wait in the C library's, and without this look every question would be a write.
    return in_.rdbuf() == std::cin.rdbuf() && __freadahead(stdin) > 0;
#else
    return false;
#endif
}

std::optional<std::string> StreamReplySource::readLine(Console& console) {
    for (;;) {
        // A line that ends beyond what has been read in may keep the program waiting for the
        // rest: the question goes out first.
        if (!inputBuffered()) console.flush();
        const int c = in_.get();
        const Edits edits = c == std::char_traits<char>::eof()
                                ? editor_.endOfInput()
                                : editor_.feed(static_cast<unsigned char>(c));
        for (const Edit& edit : edits) {
            if (edit.action == EditAction::lineEnd ||
                (edit.action == EditAction::endOfInput && !editor_.reply().empty())) {
                console.echoText(editor_.reply());
                return editor_.takeReply();
            }
            if (edit.action == EditAction::endOfInput) return std::nullopt;
        }
    }
}

}  // namespace ballistics
