// The page in headless Chromium, opened from a file:// address with the network off, in its
// terminal view: the first question comes up, typed keys give the screen the console gives,
// editing keys act as on a terminal, a table loaded with the button flies, and nothing is
// requested after the page. Then the terminal view as its users meet it (page_terminal.mjs).
// Keeps screenshots and the page's figures (size, time to the first question, time from Enter
// to the next question) in the artifact folder.
//
// Usage: node page_test.mjs PAGE NODE_MODULES CHROMIUM NATIVE_PROGRAM SESSIONS_DIR TABLES_DIR ARTIFACTS
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { copyFileSync, mkdirSync, mkdtempSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { screenOfPipeText, trimScreen } from './screen.mjs';

const [pagePath, modulesDir, chromium, nativeProgram, sessionsDir, tablesDir, artifacts] =
  process.argv.slice(2);
const puppeteer = createRequire(join(modulesDir, 'resolve.js'))('puppeteer-core');
mkdirSync(artifacts, { recursive: true });

let browser;
let page;
let profile;
const requests = [];

before(async () => {
  profile = mkdtempSync(join(tmpdir(), 'ballistics-chromium-'));
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    `--user-data-dir=${profile}`, '--window-size=1000,900', 'about:blank'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  browser = await puppeteer.launch({ executablePath: chromium, ignoreDefaultArgs: true, args,
    pipe: true, defaultViewport: { width: 1000, height: 900 } });
  page = (await browser.pages())[0] ?? await browser.newPage();
  await page.setOfflineMode(true);
  page.on('request', (request) => requests.push(request.url()));
  page.on('pageerror', (error) => console.error('page error:', error.message));
  await page.goto(pathToFileURL(pagePath).href);
  await page.click('#view-terminal');
  await waitUntilIdle();
});

after(async () => {
  await browser?.close();
  if (profile) rmSync(profile, { recursive: true, force: true });
});

// Until the program waits for the user, or has ended; then until the terminal has drawn it all.
async function waitUntilIdle() {
  await page.waitForFunction(() => {
    const session = window.ballisticsPage?.session;
    return session && (session.keys.waitingForUser || session.ended);
  }, { timeout: 20000 });
  await page.evaluate(() => window.ballisticsPage.drawn());
}

// The screen after a session's end: the page's note that it ended is its last line, under the
// program's own screen.
async function endedScreenLines() {
  const lines = await screenLines();
  assert.equal(lines.at(-1), await page.evaluate(() => window.ballisticsPage.endNote));
  return trimScreen(lines.slice(0, -1));
}

async function screenLines() {
  return trimScreen(await page.evaluate(() => {
    const buffer = window.ballisticsPage.terminal.buffer.active;
    const lines = [];
    for (let i = 0; i < buffer.length; ++i) lines.push(buffer.getLine(i).translateToString(true));
    return lines;
  }));
}

async function cursorLine() {
  return page.evaluate(() => {
    const buffer = window.ballisticsPage.terminal.buffer.active;
    return buffer.getLine(buffer.baseY + buffer.cursorY).translateToString(true);
  }).then((line) => line.replace(/ +$/, ''));
}

const terminalRows = () => page.evaluate(() => window.ballisticsPage.terminal.rows);
const statusText = () => page.$eval('#status', (element) => element.textContent);

async function newSession() {
  await page.click('#new-session');
  await waitUntilIdle();
}

// Each key as a keyboard gives it to the terminal, waiting for its answer before the next.
async function typeKeys(text) {
  for (const character of text) {
    if (character === '\n') await page.keyboard.press('Enter');
    else await page.keyboard.type(character);
    await waitUntilIdle();
  }
}

// What the native program prints through a pipe for the same keys, in a folder with `tables`;
// withStandardError: followed on a new line by what it says on standard error, as a console
// shows both.
function nativeScreen(keys, rows, tables = [], { withStandardError = false } = {}) {
  const folder = mkdtempSync(join(tmpdir(), 'ballistics-native-'));
  try {
    for (const [name, source] of tables) copyFileSync(source, join(folder, name));
    const run = spawnSync(nativeProgram, [], { cwd: folder, input: Buffer.from(keys, 'utf8') });
    let text = run.stdout.toString('utf8');
    if (withStandardError) {
      if (!text.endsWith('\n')) text += '\n';
      text += run.stderr.toString('utf8');
    }
    return { screen: screenOfPipeText(text, rows), status: run.status };
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}

test('the page opens from disk offline and asks the first question', async () => {
  assert.match(await cursorLine(), /^ENTER CHOICE \[ G \] \?$/);
  // The module decodes its inlined WebAssembly from a data: address, which is no request.
  const fetched = requests.filter((url) => !url.startsWith('data:')).map((url) => url.slice(0, 100));
  assert.deepEqual(fetched, [pathToFileURL(pagePath).href], 'the page alone is loaded');
});

test('a session typed key by key shows the screen of its golden transcript', async () => {
  // DragModelChoices sounds the bell before a row that will be extrapolated.
  for (const [name, bells] of [['EntryPaths', 0], ['DragModelChoices', 1]]) {
    await newSession();
    await page.evaluate(() => {
      window.bellFlashes = 0;
      const screen = document.getElementById('terminal');
      new MutationObserver(() => {
        if (screen.classList.contains('flash')) ++window.bellFlashes;
      }).observe(screen, { attributes: true });
    });
    await typeKeys(readFileSync(join(sessionsDir, `${name}.in`), 'utf8'));
    const golden = readFileSync(join(sessionsDir, `${name}.out`), 'utf8');
    assert.deepEqual(await endedScreenLines(), screenOfPipeText(golden, await terminalRows()), name);
    assert.equal(await statusText(), 'Session ended (status 0).', name);
    const flashes = await page.evaluate(() => window.bellFlashes);
    assert.ok(bells ? flashes >= 1 : flashes === 0, `${name}: ${flashes} flashes`);
  }
});

test('a table file that is not there ends the session with the report of a console', async () => {
  await newSession();
  await typeKeys('gl+\n');  // no GL.DAT is shipped
  const native = nativeScreen('gl+\n', await terminalRows(), [], { withStandardError: true });
  assert.equal(native.status, 1);
  assert.ok(native.screen.some((line) => line.startsWith('ballistics: GL.DAT')),
    'the plain-words line names the file');
  assert.deepEqual(await endedScreenLines(), native.screen);
  assert.equal(await statusText(), 'Session ended (status 1).');
});

test('Backspace, the Left arrow, Esc, Ctrl-U and a UTF-8 reply act as on a terminal', async () => {
  await newSession();
  await typeKeys('G7x');
  assert.equal(await cursorLine(), 'ENTER CHOICE [ G ] ? G7x');
  await page.keyboard.press('Backspace');
  await waitUntilIdle();
  assert.equal(await cursorLine(), 'ENTER CHOICE [ G ] ? G7');
  await typeKeys('y');
  await page.keyboard.press('ArrowLeft');
  await waitUntilIdle();
  assert.equal(await cursorLine(), 'ENTER CHOICE [ G ] ? G7');
  await page.keyboard.press('Escape');
  await waitUntilIdle();  // the lone Esc is known once the wait for a sequence has passed
  assert.equal(await cursorLine(), 'ENTER CHOICE [ G ] ?');
  await typeKeys('abc');
  await page.keyboard.down('Control');
  await page.keyboard.press('KeyU');
  await page.keyboard.up('Control');
  await waitUntilIdle();
  assert.equal(await cursorLine(), 'ENTER CHOICE [ G ] ?', 'Ctrl-U clears the reply');
  await typeKeys('é°');
  assert.equal(await cursorLine(), 'ENTER CHOICE [ G ] ? é°');
  await typeKeys('\n');
  const native = nativeScreen('G7xy\x1b[D\x7f\x1babc\x15é°\n', await terminalRows());
  assert.deepEqual(await screenLines(), native.screen);
});

test('Backspace erases back over the wrap at column 80', async () => {
  await newSession();
  const keys = 'x'.repeat(60);  // the question is 21 characters: the 59th x fills column 80
  await typeKeys(keys);
  const wrapped = await screenLines();
  assert.equal(wrapped.at(-1), 'x', 'the last x is on a row of its own');
  await page.keyboard.press('Backspace');
  await waitUntilIdle();
  await page.keyboard.press('Backspace');
  await waitUntilIdle();
  assert.equal(await cursorLine(), 'ENTER CHOICE [ G ] ? ' + 'x'.repeat(58));
  await typeKeys('\n');
  const native = nativeScreen(keys + '\x7f\x7f\n', await terminalRows());
  assert.deepEqual(await screenLines(), native.screen);
});

test('a line typed into the input under the terminal is sent on Enter', async () => {
  await newSession();
  await page.type('#line-input', 'si');
  await page.keyboard.press('Enter');
  await waitUntilIdle();
  assert.equal(await cursorLine(), 'STANDARD WIND SPEED (Y/N) [ Y ] ?');
  assert.equal(await page.$eval('#line-input', (input) => input.value), '');
  const native = nativeScreen('si\n', await terminalRows());
  assert.deepEqual(await screenLines(), native.screen);
});

test('80 columns fit the width of a phone held sideways', async () => {
  await page.setViewport({ width: 640, height: 360 });
  await page.waitForFunction(() => {
    const terminal = window.ballisticsPage.terminal;
    const screen = document.querySelector('#terminal .xterm-screen');
    return terminal.cols === 80 && screen.getBoundingClientRect().right <= window.innerWidth;
  }, { timeout: 5000 });
  const rows = await terminalRows();
  assert.ok(rows >= 8, `${rows} rows`);
  await page.setViewport({ width: 1000, height: 900 });
  await page.waitForFunction((narrowRows) => window.ballisticsPage.terminal.rows > narrowRows,
    { timeout: 5000 }, rows);
});

test('a drag table loaded with the button flies under its model code', async () => {
  const folder = mkdtempSync(join(tmpdir(), 'ballistics-user-table-'));
  // Any well-formed tables will do: one for a model that ships none, one in the place of a
  // shipped table.
  const userTables = [['GL.DAT', 'G7.DAT', 'GL+'], ['G1.DAT', 'G5.DAT', 'G1+']];
  try {
    for (const [name, source] of userTables) {
      copyFileSync(join(tablesDir, source), join(folder, name));
      await (await page.$('#table-file')).uploadFile(join(folder, name));
      await page.waitForFunction((loaded) => document.getElementById('status').textContent === loaded,
        {}, `${name} loaded.`);
    }
    for (const [name, , code] of userTables) {
      await newSession();
      const keys = code + '\n' + '\n'.repeat(14) + 'E\n';
      await typeKeys(keys);
      const native = nativeScreen(keys, await terminalRows(), [[name, join(folder, name)]]);
      assert.equal(native.status, 0);
      assert.ok(native.screen.some((line) => /^  500 +\d/.test(line)), 'the table was flown to 500 yards');
      assert.deepEqual(await endedScreenLines(), native.screen, code);
    }
    await page.screenshot({ path: join(artifacts, 'page.png') });
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
});

test('figures: page size, time to the first question, Enter to the next question', async () => {
  const pageBytes = statSync(pagePath).size;
  const loadPage = await browser.newPage();
  await loadPage.setOfflineMode(true);
  await loadPage.goto(pathToFileURL(pagePath).href);
  await loadPage.waitForFunction(() => window.ballisticsPage?.session?.keys.firstIdleAt !== null);
  const firstQuestionMs = await loadPage.evaluate(() => window.ballisticsPage.session.keys.firstIdleAt);
  await loadPage.close();

  await newSession();
  // A first pass with its table, then the recoil calculator over and over: 200 replies, each
  // timed from its Enter until the next question is in the terminal's buffer.
  const replies = Array(15).fill('');
  while (replies.length < 200) replies.push('r', '', '');
  replies.length = 200;
  const enterToQuestionMs = await page.evaluate(async (lines) => {
    const session = window.ballisticsPage.session;
    const times = [];
    for (const line of lines) {
      session.type(line);
      const idle = session.keys.nextIdle();
      const start = performance.now();
      session.type('\r');
      await idle;
      await window.ballisticsPage.drawn();
      times.push(performance.now() - start);
    }
    return times;
  }, replies);
  await waitUntilIdle();
  assert.equal(enterToQuestionMs.length, 200);
  const sorted = [...enterToQuestionMs].sort((a, b) => a - b);
  const figures = {
    pageBytes,
    firstQuestionMs: Math.round(firstQuestionMs),
    enterToQuestionMedianMs: +sorted[100].toFixed(2),
    enterToQuestion95thMs: +sorted[189].toFixed(2),
    enterToQuestionMaxMs: +sorted[199].toFixed(2),
  };
  writeFileSync(join(artifacts, 'figures.json'), JSON.stringify(figures, null, 2) + '\n');
  console.log('page figures:', JSON.stringify(figures));
});
