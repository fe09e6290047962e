// Writes the one-file page: every stylesheet link and script tag of page/index.html replaced by
// the file's text, so that the page needs no request once it is loaded.
//
// Usage: node build-page.mjs PAGE_DIR NODE_MODULES MODULE_JS CARD_MODULE_JS OUTPUT_HTML
import { readFileSync, writeFileSync } from 'node:fs';
import { basename, join } from 'node:path';
import { gzipSync } from 'node:zlib';

const [pageDir, modulesDir, moduleScript, cardModuleScript, output] = process.argv.slice(2);

// Files named in index.html that come from outside page/.
const sources = {
  'xterm.css': join(modulesDir, '@xterm/xterm/css/xterm.css'),
  'xterm.js': join(modulesDir, '@xterm/xterm/lib/xterm.js'),
  'addon-fit.js': join(modulesDir, '@xterm/addon-fit/lib/addon-fit.js'),
  'ballistics-web.js': moduleScript,
  'ballistics-card-web.js': cardModuleScript,
};
const textOf = (name) => readFileSync(sources[name] ?? join(pageDir, name), 'utf8');

// Each module's WebAssembly, which emscripten inlines in base64, taken out of its script and
// put into wasm.js's table gzip-compressed; the module is then made from the unpacked bytes.
const wasmDataUri = /"data:application\/octet-stream;base64,([A-Za-z0-9+/=]+)"/;
const compressedWasm = {};
for (const name of ['ballistics-web.js', 'ballistics-card-web.js']) {
  const script = textOf(name);
  const found = wasmDataUri.exec(script);
  if (!found) {
    console.error(`build-page: no inlined WebAssembly in ${name}`);
    process.exit(1);
  }
  const wasm = Buffer.from(found[1], 'base64');
  compressedWasm[basename(name, '.js')] = gzipSync(wasm, { level: 9 }).toString('base64');
  sources[name] = { text: script.replace(found[0], '"data:application/octet-stream;base64,"') };
}
const wasmTable = 'const compressedWasm = {};';
const fileText = (name) => {
  const source = sources[name];
  if (typeof source === 'object') return source.text;
  const text = readFileSync(source ?? join(pageDir, name), 'utf8');
  if (name !== 'wasm.js') return text;
  if (!text.includes(wasmTable)) {
    console.error('build-page: wasm.js has no table of the compressed modules');
    process.exit(1);
  }
  return text.replace(wasmTable, () => `const compressedWasm = ${JSON.stringify(compressedWasm)};`);
};

// Inside an inline element only its own closing tag ends it; the source maps point at files the
// page does not have.
const inlineText = (text, tag) =>
  text.replaceAll(`</${tag}`, `<\\/${tag}`).replace(/^\/\/# sourceMappingURL=.*$/gm, '');

let html = readFileSync(join(pageDir, 'index.html'), 'utf8');
html = html.replace(/<link rel="stylesheet" href="([^"]+)">/g,
  (_, name) => `<style>\n${inlineText(fileText(name), 'style')}\n</style>`);
html = html.replace(/<script src="([^"]+)"><\/script>/g,
  (_, name) => `<script>\n${inlineText(fileText(name), 'script')}\n</script>`);
if (/<(script|link)[^>]+(src|href)=/.test(html)) {
  console.error('build-page: a reference was left in the page');
  process.exit(1);
}
writeFileSync(output, html);
