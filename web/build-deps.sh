#!/usr/bin/env bash
# Builds the libraries of the browser build from Debian's own sources with emscripten:
# SDL2, freetype, SDL2_ttf, SDL2_mixer and Bullet, as static WebAssembly libraries in one prefix.
#
#   web/build-deps.sh [PREFIX]        (default PREFIX: build-web/deps; JOBS=N sets the build jobs)
#
# As root it first installs emscripten and chromium with apt. A library is built only when its stamp
# (PREFIX/stamps/NAME) is missing, so a second run does nothing. The sources come from `apt-get source`
# through a deb-src list of the machine's own Debian entries that lives in a private apt state under a
# temporary folder: the system's apt configuration and lists are never touched, and the folder is
# removed when the script ends, whether it succeeded or failed.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
repo="$(cd "$here/.." && pwd)"
prefix="$(mkdir -p "${1:-$repo/build-web/deps}" && cd "${1:-$repo/build-web/deps}" && pwd)"
jobs="${JOBS:-$(nproc)}"
packages=(emscripten chromium dpkg-dev cmake make)

export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"  # emscripten's JS tools look for acorn there
# Debian's emscripten runs on Debian's python3, started afresh for every emcc call (thousands here): not
# through a python3 of the PATH that may be a version manager's shim, slow to start and not Debian's.
export EMSDK_PYTHON="${EMSDK_PYTHON:-/usr/bin/python3}"

log() { printf '[web-deps] %s\n' "$*"; }
timings=()
step() {  # step NAME COMMAND...: runs the command and notes how long it took
  local name="$1" start ms; shift
  start=$(date +%s%N)
  "$@"
  ms=$(( ($(date +%s%N) - start) / 1000000 ))
  timings+=("$(printf '%-28s %5d.%01d s' "$name" $((ms / 1000)) $((ms % 1000 / 100)))")
}

apt_locked() {  # apt-get under the machine's apt lock where one is in use (shared build machines)
  if command -v flock >/dev/null; then flock /tmp/apt.lock apt-get "$@"; else apt-get "$@"; fi
}

install_packages() {
  local missing=() p
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}\n' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  if [ ${#missing[@]} -eq 0 ]; then log "packages present: ${packages[*]}"; return; fi
  if [ "$(id -u)" != 0 ]; then
    log "missing packages; install them with: sudo apt-get install ${missing[*]}"; exit 1
  fi
  log "installing ${missing[*]}"
  apt_locked update -q
  DEBIAN_FRONTEND=noninteractive apt_locked install -y -q --no-install-recommends "${missing[@]}"
}

work="$(mktemp -d /tmp/dunkstorm-web-deps.XXXXXX)"
cleanup() { rm -rf "$work"; }
trap cleanup EXIT

# The private apt state that knows the Debian source entries: a deb-src twin of each Debian entry.
source_state_ready=""
prepare_sources() {
  [ -n "$source_state_ready" ] && return
  local state="$work/apt"
  mkdir -p "$state/lists/partial" "$state/cache/archives/partial" "$state/sources.list.d"
  : >"$state/sources.list"
  if [ -f /etc/apt/sources.list ]; then
    sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' /etc/apt/sources.list >>"$state/sources.list"
  fi
  local f
  for f in /etc/apt/sources.list.d/debian.sources /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    case "$f" in
      *.sources) sed -E 's/^Types:.*$/Types: deb-src/' "$f" >"$state/sources.list.d/$(basename "$f")" ;;
      *.list) sed -n 's/^[[:space:]]*deb[[:space:]]\(.*debian.*\)$/deb-src \1/p' "$f" >>"$state/sources.list" ;;
    esac
  done
  apt_opts=(-o "Dir::Etc::SourceList=$state/sources.list" -o "Dir::Etc::SourceParts=$state/sources.list.d"
            -o "Dir::State::Lists=$state/lists" -o "Dir::Cache=$state/cache" -o "Debug::NoLocking=1")
  log "reading Debian's source index"
  step "source index" run_logged apt-source-index.log apt-get "${apt_opts[@]}" update -q
  source_state_ready=1
}

# fetch SOURCE_PACKAGE: unpacks Debian's source of the package (its patches applied) into $src
src=""
fetch() {
  local dir="$work/src/$1"
  mkdir -p "$dir"
  (cd "$dir" && run_logged "$1.source.log" apt-get "${apt_opts[@]}" source -q "$1")
  src="$(find "$dir" -mindepth 1 -maxdepth 1 -type d | head -n 1)"
  version="$(dpkg-parsechangelog -l "$src/debian/changelog" -S Version)"
}

run_logged() {  # run_logged LOG COMMAND...: keeps the output in LOG, shows its end when the command fails
  local file="$prefix/logs/$1"; shift
  mkdir -p "$prefix/logs"
  "$@" >"$file" 2>&1 || { tail -n 40 "$file"; log "failed; the whole log is $file"; exit 1; }
}

# Emscripten's CMake toolchain, made cheaper for the libraries' configure checks (SDL2 alone has about 150;
# each is a small CMake project of its own, and the emscripten tools are slow to start): the compiler's
# versions are handed to each check's project, where the toolchain would otherwise run `emcc -v` twice to
# find the same answers again. (The checks still link: compiled only, SDL2's check for a separate libiconv
# passes, and every page would then ask for a -liconv that emscripten does not have.)
toolchain() {
  local file="$work/emscripten-toolchain.cmake"
  if [ ! -f "$file" ]; then
    cat >"$file" <<EOF
include("$(em-config EMSCRIPTEN_ROOT)/cmake/Modules/Platform/Emscripten.cmake")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES CMAKE_C_COMPILER_VERSION CMAKE_CXX_COMPILER_VERSION EMSCRIPTEN_VERSION)
EOF
  fi
  echo "$file"
}

# cmake_build NAME SOURCE_PACKAGE CMAKE_OPTIONS...: fetches, configures, builds and installs into the prefix
cmake_build() {
  local name="$1" pkg="$2"; shift 2
  step "$name: source" fetch "$pkg"
  local build="$src/build-web"
  step "$name: configure" run_logged "$name.configure.log" \
    emcmake cmake -S "$src" -B "$build" -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$(toolchain)" \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@"
  step "$name: build" run_logged "$name.make.log" emmake make -C "$build" -j "$jobs"
  run_logged "$name.install.log" make -C "$build" install
}

build_sdl2() {
  cmake_build sdl2 libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_TESTS=OFF
}
build_freetype() {  # plain freetype: SDL2_ttf needs only its rasteriser, no compressed or colour fonts
  cmake_build freetype freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}
build_sdl2_ttf() {
  cmake_build sdl2-ttf libsdl2-ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
}
build_sdl2_mixer() {  # WAV only: the game's clips are PCM made in code or spoken into WAV files
  cmake_build sdl2-mixer libsdl2-mixer -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF \
    -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF \
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON
}
build_bullet() {  # the same precision as Debian's desktop build (single), without demos, extras or tests
  cmake_build bullet bullet -DUSE_DOUBLE_PRECISION=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF \
    -DBUILD_BULLET2_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF \
    -DUSE_GRAPHICAL_BENCHMARK=OFF -DBUILD_BULLET3=OFF -DINSTALL_LIBS=ON -DINSTALL_CMAKE_FILES=ON
}

library() {  # library NAME: builds it unless its stamp says it is there
  local name="$1"
  if [ -f "$prefix/stamps/$name" ]; then log "$name present ($(cat "$prefix/stamps/$name"))"; return; fi
  prepare_sources
  log "building $name"
  "build_${name//-/_}"
  mkdir -p "$prefix/stamps"
  echo "$version" >"$prefix/stamps/$name"
}

step packages install_packages
library sdl2
library freetype
library sdl2-ttf
library sdl2-mixer
library bullet

log "libraries in $prefix"
for t in "${timings[@]}"; do log "  $t"; done
