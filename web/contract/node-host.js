// Under node (this emscripten predates node's own fetch, which it then mistakes for a browser's):
// the wasm is handed over from the file beside the script, and node's own locale (from its ICU, which
// follows LANG) stands in for the browser's languages, which SDL asks navigator for. In a page this does nothing.
if (typeof process === "object" && typeof process.versions === "object" && typeof process.versions.node === "string") {
  Module["wasmBinary"] = require("fs").readFileSync(require("path").join(__dirname, "index.wasm"));
  if (typeof navigator === "undefined") {
    globalThis.navigator = { languages: [Intl.DateTimeFormat().resolvedOptions().locale] };
  }
}
