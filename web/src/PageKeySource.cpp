#include "PageKeySource.h"

#include <emscripten.h>

namespace {

// Module.pageKeys is the page's key queue (page/session.js). take() returns a waiting byte or
// -1; wait(millis) resolves with the next byte, or -1 when none came within millis (a negative
// millis waits for ever).
EM_JS(int, takeWaitingKey, (), { return Module.pageKeys.take(); });
EM_ASYNC_JS(int, waitForKey, (int millis), { return await Module.pageKeys.wait(millis); });

}  // namespace

namespace ballistics {

// Asking first without suspending keeps a burst of keys (a paste, a line sent from the phone
// input) from unwinding the whole stack once for every byte.
int PageKeySource::readByte() {
    const int waiting = takeWaitingKey();
    return waiting >= 0 ? waiting : waitForKey(-1);
}

int PageKeySource::readByteWithin(int millis) {
    const int waiting = takeWaitingKey();
    return waiting >= 0 ? waiting : waitForKey(millis);
}

}  // namespace ballistics
