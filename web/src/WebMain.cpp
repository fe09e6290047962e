// The program on the browser page: the terminal mode of the console, with the page's terminal
// as its screen and keyboard. The drag table files are in the page's file system.

#include "PageKeySource.h"
#include "app/Program.h"
#include "console/Console.h"
#include "console/TerminalReplySource.h"

#include <emscripten.h>
#include <iostream>

// The page learns the exit status here: after the program has been suspended, main's return
// value no longer reaches it.
EM_JS(void, tellPageTheProgramEnded, (int status), { Module.programEnded(status); });

int main() {
    ballistics::PageKeySource keys;
    ballistics::TerminalReplySource replies(keys);
    ballistics::Console console(std::cout, replies, true);
    const ballistics::ProgramEnding ending = ballistics::runProgram(console);
    // As on a console: the cursor to a new line, then the plain-words line on standard error,
    // which the page shows on the screen too.
    console.endLineOnTerminal();
    console.flush();
    if (!ending.explanation.empty()) std::cerr << "ballistics: " << ending.explanation << "\n";
    tellPageTheProgramEnded(ending.status);
    return ending.status;
}
