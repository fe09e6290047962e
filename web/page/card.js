'use strict';

// The card view: a form made from the card command's own options (cardOptions), and the card
// the command makes of them (cardRun, the HTML card with its table and chart), made again on
// every change. The module is an instance of its own: a card never touches the dialogue.
class CardView {
  // Options that are about files, which the page handles itself.
  static notInForm = new Set(['--tables', '--load', '--format', '--output']);

  constructor(form, message, frame) {
    this.form = form;
    this.message = message;
    this.frame = frame;
    this.fields = [];
    this.ready = createBallisticsCard().then((module) => {
      this.module = module;
      this.buildForm(JSON.parse(module.ccall('cardOptions', 'string', [], [])));
      this.update();
    });
  }

  run(args) {
    return JSON.parse(this.module.ccall('cardRun', 'string', ['string'], [JSON.stringify(args)]));
  }

  buildForm(options) {
    for (const option of options.filter((option) => !CardView.notInForm.has(option.name))) {
      const id = 'card' + option.name.replace(/-+/g, '-');
      const label = document.createElement('label');
      label.htmlFor = id;
      label.textContent = option.name.slice(2).replace(/-/g, ' ');
      label.title = option.help;
      let field;
      if (option.choices) {
        field = document.createElement('select');
        for (const choice of option.choices) field.add(new Option(choice, choice));
        field.value = option.default ?? option.choices[0];
      } else {
        field = document.createElement('input');
        field.type = 'text';
        if (option.number) field.inputMode = 'decimal';
        field.value = option.default ?? '';
        field.placeholder = option.default === undefined ? 'default' : '';
      }
      field.id = id;
      field.name = option.name;
      field.title = option.help;
      field.setAttribute('aria-description', option.help);
      field.dataset.default = option.default ?? '';
      field.addEventListener('input', () => this.update());
      field.addEventListener('change', () => this.update());
      this.form.append(label, field);
      this.fields.push(field);
    }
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

  update() {
    if (!this.module) return;
    const result = this.run([...this.args(), '--format', 'html']);
    this.message.textContent = result.status === 0 ? '' : result.err;
    for (const field of this.fields) {
      field.setAttribute('aria-invalid', String(result.status !== 0 && result.err.includes(field.name)));
    }
    if (result.status === 0) this.frame.srcdoc = result.out;
  }
}
