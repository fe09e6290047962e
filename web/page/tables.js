'use strict';

// The drag tables the user loaded, by the file name the program reads for its model, kept in
// the browser's storage across reloads (base64 in localStorage: the tables are a few kB each).
// The program reads the table of a model such as GL+ from its code less the last character,
// plus .DAT; these are the models that read one.
const tableFileModels = ['G1+', 'G5+', 'G6+', 'G7+', 'GS+', 'GL+', 'RA4+'];
const tableFileNameOf = (model) => model.slice(0, -1) + '.DAT';

class TableStore {
  constructor(storageKey = 'ballistics.dragTables') {
    this.storageKey = storageKey;
    this.tables = new Map();
    this.storageWorks = true;
    try {
      const saved = JSON.parse(localStorage.getItem(storageKey) ?? '{}');
      for (const [name, text] of Object.entries(saved)) this.tables.set(name, TableStore.bytesOf(text));
    } catch {
      this.storageWorks = false;
    }
  }

  static bytesOf(base64) {
    return Uint8Array.from(atob(base64), (character) => character.charCodeAt(0));
  }

  static base64Of(bytes) {
    let text = '';
    for (const byte of bytes) text += String.fromCharCode(byte);
    return btoa(text);
  }

  // The file name the program reads, when the name given is one (in any case).
  static tableNameOf(fileName) {
    const upper = fileName.toUpperCase();
    return tableFileModels.map(tableFileNameOf).includes(upper) ? upper : null;
  }

  set(name, bytes) {
    this.tables.set(name, bytes);
    return this.save();
  }

  remove(name) {
    this.tables.delete(name);
    return this.save();
  }

  // False when the browser keeps nothing for the page; the tables then last until it closes.
  save() {
    const saved = {};
    for (const [name, bytes] of this.tables) saved[name] = TableStore.base64Of(bytes);
    try {
      localStorage.setItem(this.storageKey, JSON.stringify(saved));
      return true;
    } catch {
      return false;
    }
  }

  [Symbol.iterator]() {
    return this.tables[Symbol.iterator]();
  }
}
