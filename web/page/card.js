'use strict';

// The card view: a form made from the card command's own options (cardOptions), and the card
// the command makes of them (cardRun, the HTML card with its table and chart), made again on
// every change. The module is an instance of its own: a card never touches the dialogue.
class CardView {
  // Options that are about files, which the page handles itself.
  static notInForm = new Set(['--tables', '--load', '--format', '--output']);
  // The headings of the option groups; a group the page does not know is shown under its name.
  static groupTitles = {
    bullet: 'Bullet', velocity: 'Velocity', air: 'Air', wind: 'Wind', sight: 'Sight and shot',
    card: 'Card',
  };
  // Placeholders of a value that are no unit.
  static notUnits = new Set(['N', 'TEXT', 'WORD', 'CODE', '']);

  constructor({ form, message, frame, onChange }) {
    this.form = form;
    this.message = message;
    this.frame = frame;
    this.onChange = onChange ?? (() => {});
    this.fields = [];
    this.unitsShown = [];  // each field with its option, unit and note, for the units select
    this.lastGood = null;  // the last card made, in HTML
    this.ready = moduleOptionsOf('ballistics-card-web').then(createBallisticsCard).then((module) => {
      this.module = module;
      this.buildForm(JSON.parse(module.ccall('cardOptions', 'string', [], [])));
      this.defaultLoad = JSON.parse(this.run(['--format', 'json']).out).load;
      this.setValues(CardView.valuesOfHash(location.hash));
      this.update();
      window.addEventListener('hashchange', () => {
        if (location.hash === this.hashOfValues()) return;
        this.setValues(CardView.valuesOfHash(location.hash));
        this.update();
      });
    });
  }

  run(args) {
    return JSON.parse(this.module.ccall('cardRun', 'string', ['string'], [JSON.stringify(args)]));
  }

  // `ballistics true` with the same arguments as a card and its observations.
  runTrue(args) {
    return JSON.parse(this.module.ccall('trueRun', 'string', ['string'], [JSON.stringify(args)]));
  }

  // A trued card in the card's place, until the form makes another; the downloads are of it
  // meanwhile, as `ballistics true` writes them with its arguments.
  showTruedCard(html, trueArgs) {
    this.showCard(html);
    this.lastGood = html;
    this.trueArgs = trueArgs;
  }

  buildForm(options) {
    const groups = new Map();
    for (const option of options.filter((option) => !CardView.notInForm.has(option.name))) {
      if (!groups.has(option.group)) groups.set(option.group, this.fieldset(option.group));
      groups.get(option.group).append(...this.fieldOf(option));
    }
  }

  fieldset(group) {
    const fieldset = document.createElement('fieldset');
    const legend = document.createElement('legend');
    legend.textContent = CardView.groupTitles[group] ?? group;
    fieldset.append(legend);
    this.form.append(fieldset);
    return fieldset;
  }

  // A label, the field, its unit and the place of its message: one row of the group's grid.
  fieldOf(option) {
    const id = 'card-' + option.name.slice(2);
    const label = document.createElement('label');
    label.htmlFor = id;
    label.textContent = option.name.slice(2).replace(/-/g, ' ');
    let field;
    if (option.choices) {
      field = document.createElement('select');
      for (const choice of option.choices) field.add(new Option(choice, choice));
      field.value = option.default ?? option.choices[0];
    } else {
      field = document.createElement('input');
      field.type = 'text';
      field.autocomplete = 'off';
      if (option.number) field.inputMode = 'decimal';
    }
    field.id = id;
    field.name = option.name;
    field.dataset.default = option.choices ? field.value : '';
    field.dataset.key = option.key;
    const unit = document.createElement('span');
    unit.className = 'unit';
    const parts = [label, field, unit];
    // A default that is worked out is said in words, too long for the field.
    let note = null;
    if (option.defaultNote) {
      note = document.createElement('span');
      note.className = 'default-note';
      field.placeholder = 'default';
      parts.push(note);
    }
    const error = document.createElement('span');
    error.className = 'field-error';
    error.id = id + '-error';
    field.setAttribute('aria-describedby', error.id);
    field.addEventListener('input', () => {
      if (field.dataset.key === 'units') this.showUnits();
      this.update();
    });
    this.fields.push(field);
    this.unitsShown.push({ option, field, unit, note });
    this.showUnitsOf(this.unitsShown.at(-1), 'imperial');
    return [...parts, error];
  }

  // The system the units select says: the command reads a number without a unit word in it.
  unitSystem() {
    return this.fields.find((field) => field.dataset.key === 'units')?.value === 'metric' ? 'metric' : 'imperial';
  }

  // Each field's unit, default and help in the system of the units select. What is typed stays
  // as typed: the command reads it in that system (or in the unit it names).
  showUnits() {
    const system = this.unitSystem();
    for (const shown of this.unitsShown) this.showUnitsOf(shown, system);
  }

  showUnitsOf({ option, field, unit, note }, system) {
    const prefix = system === 'metric' ? 'metric-' : '';
    const of = (name) => option[prefix + name] ?? option[name];
    const value = of('value');
    unit.textContent = CardView.notUnits.has(value) ? '' : value;
    field.title = of('help');
    field.setAttribute('aria-description', of('help'));
    if (note) note.textContent = `default: ${of('defaultNote')}`;
    else if (!option.choices) field.placeholder = of('default') ?? '';
  }

  // The options that differ from their defaults, as a command line gives them.
  args() {
    const args = [];
    for (const field of this.fields) {
      const value = field.value.trim();
      if (value !== '' && value !== field.dataset.default) args.push(field.name, value);
    }
    return args;
  }

  // The form's inputs by JSON key (the option's name less "--"), those left at their default out.
  values() {
    const values = {};
    for (const field of this.fields) {
      const value = field.value.trim();
      if (value !== '' && value !== field.dataset.default) values[field.dataset.key] = value;
    }
    return values;
  }

  // Every field set: to the value given for its key, or back to its default.
  setValues(values) {
    for (const field of this.fields) {
      const value = values[field.dataset.key];
      field.value = value === undefined || value === null ? field.dataset.default : String(value);
    }
    this.showUnits();
  }

  hashOfValues() {
    const query = new URLSearchParams(this.values()).toString();
    return query ? `#${query}` : '';
  }

  static valuesOfHash(hash) {
    return Object.fromEntries(new URLSearchParams(hash.replace(/^#/, '')));
  }

  // A load read from a file (a JSON export or card) by the card command itself: the form takes
  // the values of the load that differ from a card of the defaults. Gives the command's message
  // when it refuses the file.
  openLoadFile(bytes, fileName) {
    // Under its own name in the module's current folder, for the command's message to name it.
    const path = fileName.replace(/[^A-Za-z0-9._-]+/g, '_').replace(/^[.-]/, '_') || 'load.json';
    this.module.FS.writeFile(path, bytes);
    const result = this.run(['--load', path, '--format', 'json']);
    this.module.FS.unlink(path);
    if (result.status !== 0) return result.err;
    const load = JSON.parse(result.out).load;
    const values = {};
    for (const field of this.fields) {
      const key = field.dataset.key;
      if (!(key in load) || JSON.stringify(load[key]) === JSON.stringify(this.defaultLoad[key])) continue;
      values[key] = load[key];
    }
    // The standard air is given by no value of the air; a form factor stands in for the
    // coefficient, which the command line takes as one or the other.
    if (load['standard-air']) {
      for (const key of ['temperature', 'pressure', 'altitude']) delete values[key];
    }
    if ('form-factor' in values) delete values.bc;
    this.setValues(values);
    this.update();
    return '';
  }

  // The card in a format, for a download: what the command writes and the file name to give it.
  cardIn(format) {
    const result = this.trueArgs ? this.runTrue([...this.trueArgs, '--format', format])
      : this.run([...this.args(), '--format', format]);
    if (result.status !== 0) return null;
    const stem = this.fileStem() + (this.trueArgs ? '-trued' : '');
    return { text: result.out, fileName: `${stem}.${format === 'text' ? 'txt' : format}` };
  }

  // The cartridge's name made safe for a file name on every system.
  fileStem() {
    const cartridge = this.fields.find((field) => field.dataset.key === 'cartridge');
    const name = (cartridge?.value.trim() || cartridge?.placeholder || '').normalize('NFKD');
    const safe = name.replace(/[^A-Za-z0-9._-]+/g, '-').replace(/^[-.]+|[-.]+$/g, '').slice(0, 80);
    return (safe || 'range') + '-card';
  }

  update() {
    if (!this.module) return;
    this.trueArgs = null;
    const result = this.run([...this.args(), '--format', 'html']);
    this.markRefused(result.status === 0 ? '' : result.err);
    if (result.status === 0) {
      this.showCard(result.out);
      this.lastGood = result.out;
    }
    const hash = this.hashOfValues();
    if (hash !== location.hash && !(hash === '' && location.hash === '')) {
      history.replaceState(null, '', hash || location.pathname + location.search);
    }
    this.onChange(result.status === 0);
  }

  // The command's message at each field it names; a message that names none, above the card.
  markRefused(message) {
    let atAField = false;
    for (const field of this.fields) {
      const named = message !== '' && new RegExp(`(^|[^\\w-])${field.name}(?![\\w-])`).test(message);
      field.setAttribute('aria-invalid', String(named));
      document.getElementById(field.getAttribute('aria-describedby')).textContent = named ? message.trim() : '';
      atAField ||= named;
    }
    this.message.textContent = atAField ? '' : message;
  }

  // The card's page is the same from card to card but for its title and body: the body is
  // put in place in the frame's document, which is drawn in the next frame, without loading a
  // page again. The first card, or one whose head differs, loads the frame's page.
  showCard(html) {
    const doc = this.frame.contentDocument;
    const head = html.slice(0, html.indexOf('<body>'));
    const title = /<title>([^]*?)<\/title>/.exec(head)?.[1] ?? '';
    const untitledHead = head.replace(title, '');
    if (doc && doc.body && this.shownHead === untitledHead && doc.readyState === 'complete') {
      doc.title = new DOMParser().parseFromString(`<title>${title}</title>`, 'text/html').title;
      doc.body.innerHTML = html.slice(html.indexOf('<body>') + 6, html.lastIndexOf('</body>'));
      return;
    }
    this.shownHead = untitledHead;
    this.frame.addEventListener('load', () => {
      const style = this.frame.contentDocument.createElement('style');
      style.textContent = CardView.screenStyle;
      this.frame.contentDocument.head.append(style);
      this.fitFrame();
      // After the frame's layout, in the frame it is drawn in: no layout forced by the page.
      new ResizeObserver(() => this.fitFrame()).observe(this.frame.contentDocument.documentElement);
    }, { once: true });
    this.frame.srcdoc = html;
  }

  // On screen the card is as wide as its frame, and the frame as tall as the card.
  static screenStyle = `@media screen {
  body { margin: 8px; max-width: none; font-size: 10pt; }
  th, td { font-size: 9.5pt; } th { font-size: 8.5pt; }
  svg.chart { width: 100%; max-width: 190mm; height: auto; }
  tr.zero td { background: #fff0b0; }
}
@media screen and (max-width: 600px) {
  body { margin: 2px; font-size: 9pt; }
  th, td { font-size: 7pt; padding: 0 1px; } th { font-size: 6pt; }
}`;

  fitFrame() {
    const doc = this.frame.contentDocument;
    if (!doc?.documentElement) return;
    this.frame.style.height = `${doc.documentElement.scrollHeight}px`;
  }

  // The card alone on its sheet: the frame's own page, printed from the frame.
  print() {
    this.frame.contentWindow.print();
  }
}
