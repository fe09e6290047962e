#include "app/Program.h"
#include "console/StreamReplySource.h"
#include "console/TerminalReplySource.h"

#include <cstdio>
#include <iostream>
#include <memory>
#include <string_view>
#include <unistd.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#ifndef BALLISTICS_VERSION
#define BALLISTICS_VERSION "unknown"
#endif

namespace {

constexpr std::string_view usage =
    "Usage: ballistics [-h | --help | --version]\n"
    "\n"
    "Interactive exterior-ballistics calculator for small-arms cartridges. It asks its\n"
    "questions on the console; press Enter to keep the value shown in brackets. Replies may\n"
    "also come through a pipe: ballistics < replies.txt\n"
    "Drag table files (G1.DAT, G5.DAT, ...) are read from the current directory.\n"
    "\n"
    "  -h, --help     show this text and exit\n"
    "      --version  show the version and exit\n";

#ifdef __EMSCRIPTEN__
// Under Node the C library takes every standard stream for a terminal; Node itself knows. Keys
// cannot be read raw there, so input is always read as a stream.
EM_JS(int, nodeStreamIsTerminal, (int fd), { return require('tty').isatty(fd) ? 1 : 0; });
bool inputIsTerminal() { return false; }
bool outputIsTerminal() { return nodeStreamIsTerminal(STDOUT_FILENO) == 1; }
#else
bool inputIsTerminal() { return isatty(STDIN_FILENO) == 1; }
bool outputIsTerminal() { return isatty(STDOUT_FILENO) == 1; }
#endif

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1) {
        const std::string_view argument = argv[1];
        if (argc == 2 && (argument == "-h" || argument == "--help")) {
            std::cout << usage;
            return 0;
        }
        if (argc == 2 && argument == "--version") {
            std::cout << "ballistics " << BALLISTICS_VERSION << "\n";
            return 0;
        }
        std::cerr << "ballistics: unknown argument '" << argument << "'\n" << usage;
        return 2;
    }

    std::ios::sync_with_stdio(false);
    ballistics::installSignalHandlers();
    ballistics::DescriptorKeySource keys(STDIN_FILENO);
    std::unique_ptr<ballistics::RawTerminal> rawTerminal;
    std::unique_ptr<ballistics::ReplySource> replies;
    if (inputIsTerminal()) {
        rawTerminal = std::make_unique<ballistics::RawTerminal>(STDIN_FILENO);
        replies = std::make_unique<ballistics::TerminalReplySource>(keys);
    } else {
        replies = std::make_unique<ballistics::StreamReplySource>(std::cin);
    }
    ballistics::Console console(std::cout, *replies, outputIsTerminal());
    return ballistics::runProgram(console);
}
