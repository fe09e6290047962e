'use strict';

// The loads the user saved from the card's form, by name: each the form's values by JSON key
// (those left at their default out), kept in the browser's storage across reloads. Where the
// browser keeps no storage for the page (some do not for a page opened from a file), they last
// until the page closes, and go to and come back from a file of their own.
class SavedLoads {
  static fileKind = 'ballistics saved loads';

  constructor(storageKey = 'ballistics.savedLoads') {
    this.storageKey = storageKey;
    this.loads = new Map();
    this.storageWorks = SavedLoads.storageWorks();
    if (!this.storageWorks) return;
    try {
      const saved = JSON.parse(localStorage.getItem(storageKey) ?? '{}');
      for (const [name, values] of Object.entries(saved)) this.loads.set(name, values);
    } catch {
      // a broken entry is left as it is and the list starts empty
    }
  }

  static storageWorks() {
    try {
      const probe = 'ballistics.storageProbe';
      localStorage.setItem(probe, '1');
      localStorage.removeItem(probe);
      return true;
    } catch {
      return false;
    }
  }

  names() {
    return [...this.loads.keys()].sort((a, b) => a.localeCompare(b));
  }

  get(name) {
    return this.loads.get(name);
  }

  set(name, values) {
    this.loads.set(name, values);
    this.keep();
  }

  remove(name) {
    this.loads.delete(name);
    this.keep();
  }

  keep() {
    if (!this.storageWorks) return;
    try {
      localStorage.setItem(this.storageKey, JSON.stringify(Object.fromEntries(this.loads)));
    } catch {
      this.storageWorks = false;
    }
  }

  // The file of all the loads, and the loads of such a file (null for a file of another kind).
  fileText() {
    return JSON.stringify({ kind: SavedLoads.fileKind, loads: Object.fromEntries(this.loads) }, null, 2) + '\n';
  }

  static loadsOfFile(json) {
    if (json?.kind !== SavedLoads.fileKind || typeof json.loads !== 'object') return null;
    return Object.entries(json.loads).filter(([, values]) => values && typeof values === 'object');
  }

  addFromFile(entries) {
    for (const [name, values] of entries) this.loads.set(name, values);
    this.keep();
  }
}
