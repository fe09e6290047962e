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

// The program's clear sequence. A terminal's clear throws the screen away; on the page the
// screen goes up into the scroll-back first, so that the first pass and its table can be
// scrolled back to and copied together.
const clearSequence = [0x1b, 0x5b, 0x48, 0x1b, 0x5b, 0x32, 0x4a];  // ESC [ H ESC [ 2 J

function indexOfClear(bytes, from) {
  for (let at = bytes.indexOf(0x1b, from); at >= 0 && at + clearSequence.length <= bytes.length;
    at = bytes.indexOf(0x1b, at + 1)) {
    if (clearSequence.every((byte, i) => bytes[at + i] === byte)) return at;
  }
  return -1;
}

// Writes to the terminal in order. Before a clear, the rows down to the last one written are
// scrolled up into the scroll-back: that needs the screen as it is drawn, so the writes after
// wait for it.
class ScreenWriter {
  constructor(terminal) {
    this.terminal = terminal;
    this.tail = Promise.resolve();
    this.generation = 0;  // what an earlier session left waiting is not written after a reset
  }

  write(data) {
    const bytes = typeof data === 'string' ? new TextEncoder().encode(data) : data;
    const generation = this.generation;
    this.tail = this.tail.then(() => {
      if (generation === this.generation) return this.writeKeepingScreens(bytes, generation);
    });
  }

  reset() {
    ++this.generation;
    this.terminal.reset();
  }

  // The text made from the screen once everything written so far is on it.
  writeWhenDrawn(textOfScreen) {
    this.tail = this.tail.then(async () => {
      await this.written(new Uint8Array(0));
      this.terminal.write(textOfScreen());
    });
  }

  // Resolves when everything written so far is on the screen.
  drawn() {
    return this.tail.then(() => this.written(new Uint8Array(0)));
  }

  written(bytes) {
    return new Promise((resolve) => this.terminal.write(bytes, resolve));
  }

  async writeKeepingScreens(bytes, generation) {
    let start = 0;
    for (let at = indexOfClear(bytes, 0); at >= 0; at = indexOfClear(bytes, at + 1)) {
      await this.written(bytes.subarray(start, at));
      if (generation !== this.generation) return;
      this.terminal.write(this.scrollScreenUp());
      start = at;
    }
    this.terminal.write(bytes.subarray(start));
  }

  // The cursor to the bottom row, then one line feed for each row down to the last that holds
  // text: those rows go into the scroll-back, and the ones on view are blank.
  scrollScreenUp() {
    const buffer = this.terminal.buffer.active;
    let rowsWritten = this.terminal.rows;
    while (rowsWritten > 0 &&
           buffer.getLine(buffer.baseY + rowsWritten - 1).translateToString(true) === '') {
      --rowsWritten;
    }
    return rowsWritten ? `\x1b[${this.terminal.rows};1H` + '\n'.repeat(rowsWritten) : '';
  }
}

// One run of the program from its title to its end, on the page's terminal. The drag tables the
// user loaded are put into its file system beside the shipped ones before it starts.
class Session {
  constructor(screen, userTables, onEnd) {
    this.screen = screen;
    this.typedAny = false;  // a session the user has replied to is one to ask before leaving
    this.output = [];
    this.flushScheduled = false;
    this.ended = false;
    this.module = null;
    this.keys = new KeyQueue(() => this.flush());
    const session = this;
    this.ready = moduleOptionsOf('ballistics-web').then((inlined) => createBallistics({
      ...inlined,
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
    }));
  }

  type(text) {
    if (this.ended) return;
    this.typedAny = true;
    this.keys.push(new TextEncoder().encode(text));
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
    this.screen.write(Uint8Array.from(this.output));
    this.output = [];
  }

  close() {
    this.ended = true;
    this.keys.push = () => {};
  }
}
