'use strict';

// The page's WebAssembly modules are inlined gzip-compressed (a third of their size in
// base64) and unpacked by the browser's own DecompressionStream before a module is made. The
// page's build fills this table; without it, each module reads the binary it carries itself.
const compressedWasm = {};
const unpackedWasm = new Map();

function moduleOptionsOf(name) {
  if (!(name in compressedWasm)) return Promise.resolve({});
  if (!unpackedWasm.has(name)) {
    const packed = Uint8Array.from(atob(compressedWasm[name]), (character) => character.charCodeAt(0));
    const stream = new Blob([packed]).stream().pipeThrough(new DecompressionStream('gzip'));
    unpackedWasm.set(name, new Response(stream).arrayBuffer());
  }
  return unpackedWasm.get(name).then((wasmBinary) => ({ wasmBinary }));
}
