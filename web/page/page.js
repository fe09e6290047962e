'use strict';

(() => {
  const terminal = new Terminal({
    cols: 80,
    rows: 24,
    convertEol: true,  // a line end returns to column 1, as a terminal's output processing does
    scrollback: 10000,
    cursorBlink: true,
    screenReaderMode: true,  // the questions and tables are read aloud as they come
    fontFamily: 'DejaVu Sans Mono, Menlo, Consolas, monospace',
  });
  const fit = new FitAddon.FitAddon();
  terminal.loadAddon(fit);
  const screen = document.getElementById('terminal');
  const pan = document.getElementById('terminal-pan');
  const turnHint = document.getElementById('turn-hint');
  const writer = new ScreenWriter(terminal);
  const status = document.getElementById('status');
  const tables = new TableStore();
  let session = null;
  let terminalOpened = false;

  // --- The two views, the last one chosen shown again on the next visit.

  const views = {
    card: { tab: document.getElementById('view-card'), panel: document.getElementById('card-view') },
    terminal: { tab: document.getElementById('view-terminal'), panel: document.getElementById('terminal-view') },
  };
  const viewKey = 'ballistics.view';
  let cardView = null;

  function rememberedView() {
    try {
      return localStorage.getItem(viewKey) === 'terminal' ? 'terminal' : 'card';
    } catch {
      return 'card';
    }
  }

  function showView(name, { focus = true } = {}) {
    for (const [viewName, view] of Object.entries(views)) {
      const shown = viewName === name;
      view.panel.hidden = !shown;
      view.tab.setAttribute('aria-selected', String(shown));
      view.tab.tabIndex = shown ? 0 : -1;
    }
    try {
      localStorage.setItem(viewKey, name);
    } catch {
      // a page without storage opens in the card view next time
    }
    document.getElementById('terminal-controls').hidden = name !== 'terminal';
    if (name === 'terminal') {
      if (!terminalOpened) {
        terminal.open(screen);
        typeInsertedText();
        terminalOpened = true;
      }
      fitTerminal();
      if (!session) startSession();
      if (focus) terminal.focus();
    } else if (!cardView) {
      cardView = openCardView();
    }
  }

  for (const [name, view] of Object.entries(views)) {
    view.tab.addEventListener('click', () => showView(name));
  }
  // The tabs' own keys: the arrows move between them.
  document.querySelector('[role=tablist]').addEventListener('keydown', (event) => {
    if (event.key !== 'ArrowLeft' && event.key !== 'ArrowRight') return;
    const next = views.card.panel.hidden ? 'card' : 'terminal';
    showView(next, { focus: false });
    views[next].tab.focus();
    event.preventDefault();
  });

  // --- The terminal's size.

  const minimumFontPx = 10;

  // The size of a character cell as the terminal draws it, the size the fit add-on reads too.
  const cellSize = () => terminal._core._renderService.dimensions.css.cell;
  const scrollBarWidth = () => terminal._core.viewport?.scrollBarWidth ?? 0;

  // The largest font at which 80 columns and 24 rows fit, the rows then filling the height. Below
  // 10 px the font stays at 10 and the terminal is wider than the screen, panned sideways.
  function fitTerminal() {
    if (!terminalOpened || views.terminal.panel.hidden) return;
    screen.style.width = '';
    const width = pan.clientWidth - scrollBarWidth();
    const height = pan.clientHeight;
    const probeSize = 20;
    terminal.options.fontSize = probeSize;
    const probe = cellSize();
    if (!probe.width || !probe.height || width <= 0 || height <= 0) return;
    const sizeFor80Columns = probeSize * width / (80 * probe.width);
    const sizeFor24Rows = probeSize * height / (24 * probe.height);
    const panned = sizeFor80Columns < minimumFontPx;
    let size = Math.max(minimumFontPx, Math.floor(Math.min(sizeFor80Columns, sizeFor24Rows) * 2) / 2);
    terminal.options.fontSize = size;
    while (size > minimumFontPx &&
           (80 * cellSize().width > width || 24 * cellSize().height > height)) {
      size -= 0.5;
      terminal.options.fontSize = size;
    }
    if (panned) screen.style.width = `${Math.ceil(80 * cellSize().width + scrollBarWidth())}px`;
    turnHint.hidden = !panned;
    const rows = Math.max(8, Math.floor(pan.clientHeight / cellSize().height));
    terminal.resize(80, rows);
  }

  // --- The session.

  let flashTimer;
  terminal.onBell(() => {
    screen.classList.add('flash');
    clearTimeout(flashTimer);
    flashTimer = setTimeout(() => screen.classList.remove('flash'), 120);
  });

  const endNote = 'session ended, press Enter for a new one';

  function startSession() {
    if (session) session.close();
    writer.reset();
    status.textContent = '';
    const started = new Session(writer, tables, (exitStatus) => {
      if (session !== started) return;
      status.textContent = `Session ended (status ${exitStatus}).`;
      writer.writeWhenDrawn(() => {
        if (session !== started) return '';
        const atLineStart = terminal.buffer.active.cursorX === 0;
        return (atLineStart ? '' : '\n') + `\x1b[33m${endNote}\x1b[0m`;
      });
    });
    session = started;
  }

  // After the end, Enter starts the next session and other keys do nothing.
  function typeIntoSession(text) {
    if (session.ended) {
      if (text.includes('\r')) startSession();
      return;
    }
    session.type(text);
  }

  terminal.onData(typeIntoSession);

  // In screen-reader mode the terminal leaves a text put into its input without a key (a
  // character picker, dictation, an emoji) in the input, unsent; a key's own text it sends itself.
  function typeInsertedText() {
    let keyDown = false;
    terminal.textarea.addEventListener('keydown', () => { keyDown = true; });
    terminal.textarea.addEventListener('keyup', () => { keyDown = false; });
    terminal.textarea.addEventListener('input', (event) => {
      if (event.inputType !== 'insertText' || !event.data || keyDown) return;
      typeIntoSession(event.data);
      terminal.textarea.value = '';
    });
  }

  // Ctrl+C copies what is selected and is the key Ctrl-C otherwise; Ctrl+V is left to the
  // browser, whose paste the terminal types in. Cmd+C and Cmd+V on a Mac.
  terminal.attachCustomKeyEventHandler((event) => {
    // Tab and Shift+Tab move on to the page's other controls, as in the rest of the page: the
    // dialogue asks for no tab, and the terminal would otherwise keep the focus for good.
    if (event.key === 'Tab' && !event.ctrlKey && !event.altKey && !event.metaKey) return false;
    if (event.type !== 'keydown' || !(event.ctrlKey || event.metaKey) || event.altKey ||
        event.shiftKey) return true;
    const key = event.key.toLowerCase();
    if (key === 'c' && terminal.hasSelection()) {
      copyText(terminal.getSelection());
      event.preventDefault();
      return false;
    }
    if (key === 'v') return false;
    return !event.metaKey;
  });

  function copyText(text) {
    const byCommand = () => {
      const area = document.createElement('textarea');
      area.value = text;
      document.body.append(area);
      area.select();
      document.execCommand('copy');
      area.remove();
      terminal.focus();
    };
    if (navigator.clipboard?.writeText) navigator.clipboard.writeText(text).catch(byCommand);
    else byCommand();
  }

  document.getElementById('new-session').addEventListener('click', () => {
    startSession();
    terminal.focus();
  });

  // A session the user has replied to is not left without a word.
  window.addEventListener('beforeunload', (event) => {
    if (session && !session.ended && session.typedAny) {
      event.preventDefault();
      event.returnValue = '';
    }
  });

  // --- Drag tables of the user's own.

  const tableFile = document.getElementById('table-file');
  const tableList = document.getElementById('tables');
  const modelDialog = document.getElementById('table-model');
  const modelChoice = document.getElementById('table-model-name');
  for (const model of tableFileModels) {
    modelChoice.add(new Option(`${model} (${tableFileNameOf(model)})`, tableFileNameOf(model)));
  }

  function showTables() {
    tableList.replaceChildren();
    for (const [name] of tables) {
      const item = document.createElement('li');
      item.textContent = name;
      const remove = document.createElement('button');
      remove.type = 'button';
      remove.textContent = 'Remove';
      remove.setAttribute('aria-label', `Remove ${name}`);
      remove.addEventListener('click', () => {
        tables.remove(name);
        showTables();
        status.textContent = `${name} removed; the sessions from the next one on use the shipped tables.`;
        document.getElementById('load-table').focus();
      });
      item.append(remove);
      tableList.append(item);
    }
  }

  // The file name the program reads for the file: its own when it is one, else the model asked.
  function askTableName(fileName) {
    const known = TableStore.tableNameOf(fileName);
    if (known) return Promise.resolve(known);
    document.getElementById('table-model-file').textContent = fileName;
    modelDialog.returnValue = '';
    modelDialog.showModal();
    modelChoice.focus();
    return new Promise((resolve) => modelDialog.addEventListener('close', () => {
      resolve(modelDialog.returnValue === 'load' ? modelChoice.value : null);
    }, { once: true }));
  }

  document.getElementById('load-table').addEventListener('click', () => tableFile.click());
  tableFile.addEventListener('change', async () => {
    for (const file of tableFile.files) {
      const name = await askTableName(file.name);
      if (!name) continue;
      const bytes = new Uint8Array(await file.arrayBuffer());
      const kept = tables.set(name, bytes);
      session?.addTable(name, bytes);
      status.textContent = kept ? `${name} loaded.`
        : `${name} loaded; this browser keeps no storage for the page, so it lasts until the page closes.`;
    }
    tableFile.value = '';
    showTables();
    terminal.focus();
  });

  // --- The line under the terminal, for a phone's keyboard.

  const line = document.getElementById('line');
  const lineInput = document.getElementById('line-input');
  // The Enter button takes no focus from the line, so the on-screen keyboard stays up.
  document.getElementById('line-enter').addEventListener('pointerdown', (event) => event.preventDefault());
  line.addEventListener('submit', (event) => {
    event.preventDefault();
    typeIntoSession(lineInput.value + '\r');
    lineInput.value = '';
    lineInput.focus();
  });

  // The window's size, and the header's: a status line that wraps takes a row of the height.
  window.addEventListener('resize', fitTerminal);
  new ResizeObserver(() => fitTerminal()).observe(pan);
  showTables();
  // An address with a card's inputs after # opens the card, whatever view was used last.
  showView(location.hash.length > 1 ? 'card' : rememberedView());

  // For the page's own tests and for a look from the browser's console.
  window.ballisticsPage = {
    terminal,
    get session() { return session; },
    get card() { return cardView; },
    drawn: () => writer.drawn(),
    endNote,
  };
})();
