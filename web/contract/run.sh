#!/bin/sh
# Runs the backend contract's checks against the browser's backend: under node (the file store in
# memory, locale, clock, assets, refusals), then, where puppeteer-core is installed in WEB_BUILD/node (the
# browser test installs it), in headless Chromium too, which adds IndexedDB and fetch against the server
# that serves the page. Usage: web/contract/run.sh [WEB_BUILD]   (after `make web`)
set -eu
web_build="$(cd "${1:-build-web}" && pwd)"
here="$(cd "$(dirname "$0")" && pwd)"
contract="$web_build/game/contract"
[ -f "$contract/index.js" ] || { echo "no $contract/index.js: run make web first" >&2; exit 2; }

echo "== the browser backend's contract under node"
(cd "$contract" && NODE_PATH=/usr/share/nodejs node index.js)

node_dir="$web_build/node"
if [ ! -d "$node_dir/node_modules/puppeteer-core" ]; then
  echo "== in Chromium: skipped (no puppeteer-core in $node_dir; make web-test installs it)"
  exit 0
fi
echo "== the browser backend's contract in headless Chromium"
cp "$here/../tools/page-report.mjs" "$node_dir/page-report.mjs"  # beside its node_modules
port="$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')"
python3 -m http.server "$port" --bind 127.0.0.1 --directory "$contract" >"$contract/http.log" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true' EXIT
for _ in $(seq 1 50); do
  python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$port/index.html')" 2>/dev/null && break
  sleep 0.1
done
node "$node_dir/page-report.mjs" "http://127.0.0.1:$port/index.html" dunkstormContract
