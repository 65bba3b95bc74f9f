#!/usr/bin/env bash
# Page games submitted to a leaderboard: how many the desktop-built server accepts, and how many of them
# replay the page's very game (the same fingerprint of every frame's state: GameFingerprint). Each game is the page in a fresh
# headless Chromium with the bot playing in real time (web/tools/page-games.mjs). Usage:
#   bench/tools/page-leaderboard.sh BUILD_DIR WEB_BUILD GAMES [PARALLEL] [SKILL] [MODE]
set -u
build=$(cd "${1:?build folder}" && pwd); web=$(cd "${2:?web build folder}" && pwd)
games=${3:-20}; parallel=${4:-4}; skill=${5:-0.2}; mode=${6:-Game}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d); trap 'kill $server $pages 2>/dev/null; rm -rf "$work"' EXIT
"$here/../../web/tools/browser-test.sh" --prepare "$web" >/dev/null || exit 1
cp "$here/../../web/tools/page-games.mjs" "$web/node/page-games.mjs"
"$build/dunkstorm-board" --listen 127.0.0.1:0 --db "sqlite:$work/board.db" --submits-per-address 1000 \
  >"$work/server.txt" 2>"$work/server.log" & server=$!
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
/usr/bin/python3 "$here/../../web/tools/serve.py" "$web" "$port" >"$work/http.log" 2>&1 & pages=$!
for _ in $(seq 50); do grep -q listening "$work/server.txt" && break; sleep 0.1; done
board=$(grep -o '[0-9]*$' "$work/server.txt")
node "$web/node/page-games.mjs" "http://127.0.0.1:$port/index.html" "http://127.0.0.1:$board" "$games" "$parallel" \
  "$skill" "$mode" | tee "$work/results.txt"
echo "accepted: $(grep -c ': accepted' "$work/results.txt") of $(grep -c 'submitted 1' "$work/results.txt") submitted page games ($games run)"
echo "the same game state on every frame: $(grep -c 'the same game state' "$work/server.log") of $(grep -c 'game state' "$work/server.log") replays that ended"
grep -h "rejected\|another game state" "$work/server.log" | head -5
