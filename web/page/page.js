'use strict';

(() => {
  const terminal = new Terminal({
    cols: 80,
    rows: 24,
    convertEol: true,  // a line end returns to column 1, as a terminal's output processing does
    scrollback: 10000,
    cursorBlink: true,
    fontFamily: 'DejaVu Sans Mono, Menlo, Consolas, monospace',
  });
  const fit = new FitAddon.FitAddon();
  terminal.loadAddon(fit);
  const screen = document.getElementById('terminal');
  terminal.open(screen);

  const status = document.getElementById('status');
  const userTables = new Map();
  let session = null;

  // 80 columns always: the font is scaled to the width the terminal has, the rows fill the
  // height.
  function fitTo80Columns() {
    const probeSize = 20;
    terminal.options.fontSize = probeSize;
    const probe = fit.proposeDimensions();
    if (!probe || !probe.cols) return;
    let size = Math.floor((probeSize * probe.cols) / 80 * 10) / 10;
    terminal.options.fontSize = size;
    for (let fitted = fit.proposeDimensions(); fitted && fitted.cols < 80 && size > 4;
         fitted = fit.proposeDimensions()) {
      size -= 0.5;
      terminal.options.fontSize = size;
    }
    const fitted = fit.proposeDimensions();
    terminal.resize(80, Math.max(8, fitted && fitted.rows ? fitted.rows : 24));
  }

  let flashTimer;
  terminal.onBell(() => {
    screen.classList.add('flash');
    clearTimeout(flashTimer);
    flashTimer = setTimeout(() => screen.classList.remove('flash'), 120);
  });

  function startSession() {
    if (session) session.close();
    terminal.reset();
    status.textContent = '';
    const started = new Session(terminal, userTables, (exitStatus) => {
      if (session === started) status.textContent = `Session ended (status ${exitStatus}).`;
    });
    session = started;
    terminal.focus();
  }

  terminal.onData((data) => session.type(data));

  document.getElementById('new-session').addEventListener('click', startSession);

  const tableFile = document.getElementById('table-file');
  tableFile.addEventListener('change', async () => {
    for (const file of tableFile.files) {
      const bytes = new Uint8Array(await file.arrayBuffer());
      userTables.set(file.name, bytes);
      session.addTable(file.name, bytes);
      status.textContent = `${file.name} loaded.`;
    }
    tableFile.value = '';
    terminal.focus();
  });

  // On a phone the on-screen keyboard types here; the line goes to the program on Enter.
  const line = document.getElementById('line');
  const lineInput = document.getElementById('line-input');
  line.addEventListener('submit', (event) => {
    event.preventDefault();
    session.type(lineInput.value + '\r');
    lineInput.value = '';
  });

  window.addEventListener('resize', fitTo80Columns);
  fitTo80Columns();
  startSession();

  // For the page's own tests and for a look from the browser's console.
  window.ballisticsPage = {
    terminal,
    get session() { return session; },
  };
})();
