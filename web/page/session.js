'use strict';

// The bytes typed into the terminal, waiting for the program. The program takes a waiting byte
// at once (take), or is suspended until one comes (wait); a wait with a time limit is how it
// tells a lone Esc from the start of an arrow key's sequence.
class KeyQueue {
  constructor(beforeWait) {
    this.bytes = [];
    this.beforeWait = beforeWait;
    this.wake = null;
    this.idleListeners = [];
    this.waitingForUser = false;
    this.firstIdleAt = null;  // ms since the page began to load: the first question is up
  }

  push(bytes) {
    for (const byte of bytes) this.bytes.push(byte);
    if (this.wake && this.bytes.length) this.wake();
  }

  take() {
    return this.bytes.length ? this.bytes.shift() : -1;
  }

  wait(millis) {
    this.beforeWait();
    return new Promise((resolve) => {
      let timer;
      const finish = (byte) => {
        clearTimeout(timer);
        this.wake = null;
        this.waitingForUser = false;
        resolve(byte);
      };
      this.wake = () => finish(this.bytes.shift());
      if (millis >= 0) {
        timer = setTimeout(() => finish(-1), millis);
      } else {
        this.waitingForUser = true;
        if (this.firstIdleAt === null) this.firstIdleAt = performance.now();
        for (const listener of this.idleListeners.splice(0)) listener();
      }
    });
  }

  // Resolves when the program next waits for the user with nothing typed ahead: a question, or
  // the rest of a reply, is on the screen.
  nextIdle() {
    return new Promise((resolve) => this.idleListeners.push(resolve));
  }
}

// One run of the program from its title to its end, on the page's terminal. The drag tables the
// user loaded are put into its file system beside the shipped ones before it starts.
class Session {
  constructor(terminal, userTables, onEnd) {
    this.terminal = terminal;
    this.output = [];
    this.flushScheduled = false;
    this.ended = false;
    this.module = null;
    this.keys = new KeyQueue(() => this.flush());
    const session = this;
    this.ready = createBallistics({
      pageKeys: this.keys,
      preRun: [(module) => {
        session.module = module;
        // Standard output and the standard error line both go to the screen, in order, as
        // on a console.
        module.FS.init(() => null, (byte) => session.put(byte), (byte) => session.put(byte));
      }],
      // After the shipped tables are in place, so that a loaded table of the same name takes
      // the place of the shipped one.
      onRuntimeInitialized() {
        for (const [name, bytes] of userTables) session.module.FS.writeFile('/' + name, bytes);
      },
      programEnded: (status) => {
        session.ended = true;
        session.flush();
        onEnd(status);
      },
      print: (text) => console.log(text),
      printErr: (text) => console.error(text),
    });
  }

  type(text) {
    if (!this.ended) this.keys.push(new TextEncoder().encode(text));
  }

  addTable(name, bytes) {
    if (this.module && !this.ended) this.module.FS.writeFile('/' + name, bytes);
  }

  put(byte) {
    if (byte === null) return;
    this.output.push(byte);
    if (!this.flushScheduled) {
      this.flushScheduled = true;
      queueMicrotask(() => this.flush());
    }
  }

  flush() {
    this.flushScheduled = false;
    if (this.output.length === 0) return;
    this.terminal.write(Uint8Array.from(this.output));
    this.output = [];
  }

  close() {
    this.ended = true;
    this.keys.push = () => {};
  }
}
