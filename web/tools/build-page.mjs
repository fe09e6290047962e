// Writes the one-file page: every stylesheet link and script tag of page/index.html replaced by
// the file's text, so that the page needs no request once it is loaded.
//
// Usage: node build-page.mjs PAGE_DIR NODE_MODULES MODULE_JS CARD_MODULE_JS OUTPUT_HTML
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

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

// Inside an inline element only its own closing tag ends it; the source maps point at files the
// page does not have.
const inlineText = (text, tag) =>
  text.replaceAll(`</${tag}`, `<\\/${tag}`).replace(/^\/\/# sourceMappingURL=.*$/gm, '');

let html = readFileSync(join(pageDir, 'index.html'), 'utf8');
html = html.replace(/<link rel="stylesheet" href="([^"]+)">/g,
  (_, name) => `<style>\n${inlineText(textOf(name), 'style')}\n</style>`);
html = html.replace(/<script src="([^"]+)"><\/script>/g,
  (_, name) => `<script>\n${inlineText(textOf(name), 'script')}\n</script>`);
if (/<(script|link)[^>]+(src|href)=/.test(html)) {
  console.error('build-page: a reference was left in the page');
  process.exit(1);
}
writeFileSync(output, html);
