#!/usr/bin/env bash
# Plays the built page (build-web/index.html) in headless Chromium by touch, at 540x960 and at 1080x2400
# (360x800 CSS pixels at a device pixel ratio of 3): web/tools/browser-play.mjs on each.
#
#   web/tools/browser-test.sh [--prepare] [WEB_BUILD]        (default WEB_BUILD: build-web)
#
# --prepare installs what the test needs and writes the files it serves, then stops (`make test` does this
# while the desktop tests run). WEB_TEST_SIZES="540x960@1" runs only the sizes named.
#
# puppeteer-core (web/tools/package.json, no browser download) is installed once into WEB_BUILD/node; as
# root, npm comes from apt where it is missing. The page is served from 127.0.0.1 on a free port for the
# length of the run; the screenshots go to WEB_BUILD/screenshots.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
prepare_only=""
if [ "${1:-}" = --prepare ]; then prepare_only=1; shift; fi
web_build="$(cd "${1:-$here/../../build-web}" && pwd)"
[ -f "$web_build/index.html" ] || { echo "browser-test: no page in $web_build: run make web first"; exit 1; }

if ! command -v npm >/dev/null; then
  if [ "$(id -u)" != 0 ]; then echo "browser-test: npm is missing: sudo apt-get install npm"; exit 1; fi
  flock /tmp/apt.lock apt-get install -y -q --no-install-recommends npm
fi
node_dir="$web_build/node"
if ! cmp -s "$here/package.json" "$node_dir/package.json" || [ ! -d "$node_dir/node_modules/puppeteer-core" ]; then
  mkdir -p "$node_dir"
  cp "$here/package.json" "$node_dir/package.json"
  (cd "$node_dir" && PUPPETEER_SKIP_DOWNLOAD=1 npm install --no-audit --no-fund --loglevel=error)
fi
cp "$here/browser-play.mjs" "$node_dir/browser-play.mjs"  # beside its node_modules

# The remote configuration the page fetches in the test.
mkdir -p "$web_build/test"
echo '{"SetAdmobOn": true, "SetNimbusBannerInGameOn": true, "SetAllInterstitialsOn": false}' \
  >"$web_build/test/remote-config.json"
# The advert server: a video advert (the network counts as up once the server answers one) and a banner,
# both with the game's icon as their image. The static server ignores the query of /test/ads/banner.json?...
mkdir -p "$web_build/test/ads"
for kind in video banner; do
  echo "{\"title\": \"Dunk Storm $kind\", \"image\": \"advert.png\", \"target\": \"https://example.com/\"}" \
    >"$web_build/test/ads/$kind.json"
done
cp "$here/../../data/dunkstorm.png" "$web_build/test/ads/advert.png"

if [ -n "$prepare_only" ]; then echo "browser-test: ready in $web_build"; exit 0; fi

# The next build: the same game files under another version (its shell differs by a comment), which the
# phone's run finds replacing this one at its next visit. Made meanwhile, in a folder removed at the end.
next_build="$(mktemp -d)"
server=""
board=""
board_dir=""
# One clean-up for everything the run starts and makes (a second trap would replace this one).
trap 'kill $server $board 2>/dev/null || true; rm -rf "$next_build" ${board_dir:+"$board_dir"}' EXIT
(cp "$web_build/index.js" "$web_build/index.wasm" "$web_build/index.data" "$next_build/" &&
 { cat "$here/../shell.html"; echo "<!-- the next build -->"; } >"$next_build/shell.html" &&
 /usr/bin/python3 "$here/finish-page.py" --shell "$next_build/shell.html" --icon "$here/../../data/dunkstorm.png" \
   --out "$next_build" >/dev/null && rm "$next_build/shell.html") &
next_made=$!

port="$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')"
# As a web server would serve the page: its precompressed copies, no network on the test's request, and
# the next build on another.
/usr/bin/python3 "$here/serve.py" "$web_build" "$port" "$next_build" >"$web_build/http.log" 2>&1 &
server=$!
for _ in $(seq 50); do
  python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$port/index.html')" 2>/dev/null && break
  sleep 0.1
done

# A leaderboard server of the same sources, where the desktop build has one (DUNK_BOARD names another):
# the page's game goes to it across origins and must be accepted. Its database lives for the run only.
board_bin="${DUNK_BOARD:-$here/../../build/dunkstorm-board}"
if [ -x "$board_bin" ]; then
  board_dir="$(mktemp -d)"
  "$board_bin" --listen 127.0.0.1:0 --db "sqlite:$board_dir/board.db" >"$board_dir/out.txt" 2>"$web_build/board.log" &
  board=$!
  for _ in $(seq 50); do grep -q listening "$board_dir/out.txt" && break; sleep 0.1; done
  export WEB_TEST_BOARD="http://127.0.0.1:$(grep -o '[0-9]*$' "$board_dir/out.txt")"
fi

shots="$web_build/screenshots"
mkdir -p "$shots"
status=0
for size in ${WEB_TEST_SIZES:-540x960@1 360x800@3}; do
  if [ -n "$next_made" ] && [ "$size" = "${WEB_TEST_PHONE:-360x800@3}" ]; then
    wait "$next_made" || { echo "browser-test: the next build could not be made"; status=1; }
    next_made=""
  fi
  echo "== $size"
  node "$node_dir/browser-play.mjs" "http://127.0.0.1:$port/index.html" "$shots" "$size" \
    2>"$shots/console-$size.log" || status=1
done
[ -z "$next_made" ] || wait "$next_made" || true
echo "screenshots in $shots"
exit $status
