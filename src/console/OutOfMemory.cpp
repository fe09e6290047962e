/*
 * Restores the terminal before writing, uses one plain write call, and leaves through _exit, so no
 * exit handlers or static destructors run.
 */
#include "console/OutOfMemory.h"

#include "base/ExitStatus.h"
#include "console/RawTerminal.h"

#include <string_view>
#include <unistd.h>

namespace ballistics {

void endForLackOfMemory() {
    restoreSavedTerminal();
    constexpr std::string_view message = "ballistics: out of memory\n";
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, message.data(), message.size());
    _exit(exitNoMemory);
}

}  // namespace ballistics
