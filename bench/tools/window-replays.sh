#!/usr/bin/env bash
# How often a game played in a real window (the bot on real, uneven frame times) replays headless from its
# record to exactly the same end. Usage: bench/tools/window-replays.sh DUNKSTORM GAMES [PARALLEL] [SECONDS]
# Each game is a fresh run of the standard mode with its own seed; the bot aims half its throws wide so a
# game ends (game over) within the time. Prints one line per game and the count that reproduced.
set -u
exe=${1:?dunkstorm executable}; games=${2:-50}; parallel=${3:-6}; seconds=${4:-100}
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
one() {
  local i=$1 d="$work/$1"
  mkdir -p "$d/w" "$d/h"
  for f in w h; do echo '{"floats": {}, "ints": {"TutorAvailability": 0}}' > "$d/$f/settings.json"; done
  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy LP_NUM_THREADS=1 "$exe" --scene Game --autoplay --autoplay-skill 0.5 \
    --seed "$i" --seconds "$seconds" --summary --log-level off --data-dir "$d/w" --record "$d/rec.jsonl" > "$d/window.json" || return
  "$exe" --headless --scene Game --seed "$i" --summary --log-level off --data-dir "$d/h" --input "$d/rec.jsonl" > "$d/replay.json" || return
  python3 - "$d" "$i" <<'PY'
import json, sys
d, i = sys.argv[1], sys.argv[2]
w, h = (json.load(open(f"{d}/{n}.json")) for n in ("window", "replay"))
keys = ("match", "frames", "unscaledTime", "gameTime", "physicsTime", "balls", "settings")
same = all(w.get(k) == h.get(k) for k in keys)
m = w["match"]
print(f"game {i}: {'same' if same else 'DIFFERENT'} score {m.get('score')} level {m.get('level')} shots {m.get('shots')} "
      f"outcome {m.get('outcome')} frames {w['frames']}")
PY
}
export -f one; export exe work seconds
seq 1 "$games" | xargs -P "$parallel" -I{} bash -c 'one {}' | tee "$work/results.txt"
echo "reproduced: $(grep -c ' same ' "$work/results.txt") of $games window games"
