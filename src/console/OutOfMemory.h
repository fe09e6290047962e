#pragma once

namespace ballistics {

// The new-handler of the whole program, set first thing in main for every command: memory that
// runs out ends the program where it runs out, with the terminal settings back, one line on
// standard error and status 70. Nothing here allocates: with so little left that even an
// exception cannot be made, throwing would end the program through std::terminate without a
// word.
[[noreturn]] void endForLackOfMemory();

}  // namespace ballistics
