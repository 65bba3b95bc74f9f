#!/usr/bin/env bash
# Real window games submitted to a leaderboard: how many the server accepts. Each game is a fresh run in a
# window (offscreen driver, real frame times) with the bot playing in real time; the bot aims a share
# SKILL of its throws true, so that a game is over within SECONDS. Usage:
#   bench/tools/window-leaderboard.sh BUILD_DIR GAMES [PARALLEL] [SECONDS] [SKILL] [MODE]
set -u
build=${1:?build folder}; games=${2:-50}; parallel=${3:-8}; seconds=${4:-75}; skill=${5:-0.2}; mode=${6:-Game}
work=$(mktemp -d); trap 'kill $server 2>/dev/null; rm -rf "$work"' EXIT
"$build/dunkstorm-board" --listen 127.0.0.1:0 --db "sqlite:$work/board.db" --submits-per-address 1000 \
  >"$work/server.txt" 2>"$work/server.log" & server=$!
for _ in $(seq 50); do grep -q listening "$work/server.txt" && break; sleep 0.1; done
port=$(grep -o '[0-9]*$' "$work/server.txt")
one() {
  local i=$1 d="$work/$1"
  mkdir -p "$d"; echo '{"floats": {}, "ints": {"TutorAvailability": 0}}' > "$d/settings.json"
  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy LP_NUM_THREADS=1 "$build/dunkstorm" --scene "$mode" --autoplay \
    --autoplay-skill "$skill" --seed "$i" --seconds "$seconds" --summary --log-level off --data-dir "$d" \
    --leaderboard "http://127.0.0.1:$port" > "$d/summary.json" || { echo "game $i: the run failed"; return; }
  python3 -c "
import json,sys; s=json.load(open('$d/summary.json')); l=s['leaderboard']; m=s['match']
print(f\"game $i: {l['lastVerdict']} submitted {l['submitted']} score {m.get('score')} level {m.get('level')} outcome {m.get('outcome')} frames {s['frames']}\")"
}
export -f one; export build work port seconds skill mode
seq 1 "$games" | xargs -P "$parallel" -I{} bash -c 'one {}' | tee "$work/results.txt"
echo "accepted: $(grep -c ': accepted' "$work/results.txt") of $(grep -c 'submitted 1' "$work/results.txt") submitted window games ($games run)"
grep -h "rejected" "$work/server.log" | head -5
