#!/usr/bin/python3
"""Finishes the game's page after emscripten linked index.js, index.wasm and index.data into OUT:
the icons drawn from the game's own icon, the web app manifest, index.html from the shell with the files'
sizes (for the loading bar) and a version made from their contents, the service worker that keeps the
files under that version, and every text file also written precompressed (.gz, and .br with Debian's
brotli) for a server to send as they are.

    finish-page.py --shell web/shell.html --icon data/dunkstorm.png --out build-web

Needs Debian's python3-pil (the icons) and brotli (the .br files; without it only .gz are written).
"""
import argparse
import gzip
import hashlib
import json
import os
import shutil
import subprocess
import sys

from PIL import Image

NAME = "Dunk Storm"
DESCRIPTION = "Flick the basketball through the hoop before the clock runs out. Plays offline once loaded."
BACKDROP = "#171c33"  # the loading scene's backdrop: the theme and background colour
GAME_FILES = ["index.js", "index.wasm", "index.data"]
COMPRESSED = ["index.html", "index.js", "index.wasm", "index.data", "sw.js", "manifest.webmanifest"]


def write_icons(icon_path, out):
    """The game's icon at the sizes a browser, a phone's home screen and an installed app ask for."""
    art = Image.open(icon_path).convert("RGBA")
    folder = os.path.join(out, "icons")
    os.makedirs(folder, exist_ok=True)
    written = []

    def save(image, name):
        # 256 colours are plenty for the ball's flat paint and keep the files small.
        image.quantize(colors=256, method=Image.Quantize.FASTOCTREE).save(os.path.join(folder, name), optimize=True)
        written.append("icons/" + name)

    def plain(size, name):
        save(art.resize((size, size), Image.LANCZOS), name)

    def on_backdrop(size, name, share):
        # On the game's colour, the ball inside `share` of the square: a maskable icon's safe zone is the
        # middle 80 %, and iOS fills transparency with black.
        canvas = Image.new("RGBA", (size, size), BACKDROP)
        inner = round(size * share)
        ball = art.resize((inner, inner), Image.LANCZOS)
        canvas.alpha_composite(ball, ((size - inner) // 2, (size - inner) // 2))
        save(canvas.convert("RGB"), name)

    plain(32, "icon-32.png")
    plain(192, "icon-192.png")
    plain(512, "icon-512.png")
    on_backdrop(512, "icon-maskable-512.png", 0.7)
    on_backdrop(180, "apple-touch-icon.png", 0.84)
    art.resize((48, 48), Image.LANCZOS).save(os.path.join(out, "favicon.ico"), sizes=[(16, 16), (32, 32), (48, 48)])
    written.append("favicon.ico")
    return written


def write_manifest(out):
    manifest = {
        "name": NAME,
        "short_name": NAME,
        "description": DESCRIPTION,
        "start_url": "./",
        "scope": "./",
        "id": "./",
        "display": "fullscreen",
        "orientation": "portrait",
        "theme_color": BACKDROP,
        "background_color": BACKDROP,
        "icons": [
            {"src": "icons/icon-192.png", "sizes": "192x192", "type": "image/png"},
            {"src": "icons/icon-512.png", "sizes": "512x512", "type": "image/png"},
            {"src": "icons/icon-maskable-512.png", "sizes": "512x512", "type": "image/png", "purpose": "maskable"},
        ],
    }
    with open(os.path.join(out, "manifest.webmanifest"), "w", encoding="utf-8") as f:
        json.dump(manifest, f, indent=2)
        f.write("\n")
    return "manifest.webmanifest"


SERVICE_WORKER = """// Keeps the page's files for play without a network (written by web/tools/finish-page.py).
// The version is made from the files' contents: a new build has a new one, its files are fetched under
// their new ?v= addresses, and the old version's cache is dropped once the new one is in place.
'use strict';
const VERSION = 'dunkstorm-@VERSION@';
const FILES = @FILES@;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(VERSION)
    .then((cache) => cache.addAll(FILES.map((file) => new Request(file, { cache: 'reload' }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((key) => key.startsWith('dunkstorm-') && key !== VERSION)
                                    .map((key) => caches.delete(key))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  if (request.mode === 'navigate') {
    // The page itself from the network while there is one, so a new build shows at the next visit: asked
    // again of the server, never taken from the browser's cache as still fresh.
    event.respondWith(fetch(request.url, { cache: 'no-cache', credentials: 'same-origin' }).catch(() => caches.open(VERSION)
      .then((cache) => cache.match(request, { ignoreSearch: true }).then((hit) => hit || cache.match('index.html')))));
    return;
  }
  event.respondWith(caches.open(VERSION).then((cache) => cache.match(request).then((hit) => hit || fetch(request))));
});
"""


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--shell", required=True)
    parser.add_argument("--icon", required=True)
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    out = args.out
    for name in GAME_FILES:
        if not os.path.isfile(os.path.join(out, name)):
            sys.exit(f"finish-page: {name} is missing in {out}")

    assets = write_icons(args.icon, out) + [write_manifest(out)]
    with open(args.shell, encoding="utf-8") as f:
        shell = f.read()

    digest = hashlib.sha256()
    for name in GAME_FILES + assets:
        with open(os.path.join(out, name), "rb") as f:
            digest.update(name.encode() + b"\0" + f.read())
    digest.update(shell.encode())
    version = digest.hexdigest()[:16]
    sizes = {name: os.path.getsize(os.path.join(out, name)) for name in GAME_FILES}

    for marker in ("@DUNK_VERSION@", "@DUNK_SIZES@"):
        if marker not in shell:
            sys.exit(f"finish-page: {args.shell} has no {marker}")
    page = shell.replace("@DUNK_VERSION@", version).replace("@DUNK_SIZES@", json.dumps(sizes, sort_keys=True))
    with open(os.path.join(out, "index.html"), "w", encoding="utf-8") as f:
        f.write(page)

    files = ["./", "index.html"] + [f"{name}?v={version}" for name in GAME_FILES] + assets
    worker = SERVICE_WORKER.replace("@VERSION@", version).replace("@FILES@", json.dumps(files, indent=2))
    with open(os.path.join(out, "sw.js"), "w", encoding="utf-8") as f:
        f.write(worker)

    brotli = shutil.which("brotli")
    raw = packed = 0
    for name in COMPRESSED:
        path = os.path.join(out, name)
        with open(path, "rb") as f:
            data = f.read()
        with open(path + ".gz", "wb") as f:
            f.write(gzip.compress(data, compresslevel=9, mtime=0))
        if brotli:
            subprocess.run([brotli, "-q", "11", "-f", "-k", "-o", path + ".br", path], check=True)
        raw += len(data)
        packed += os.path.getsize(path + ".gz")
    for name in assets:
        size = os.path.getsize(os.path.join(out, name))
        raw += size
        packed += size
    print(f"finish-page: version {version}; {raw / 1e6:.2f} MB, {packed / 1e6:.2f} MB gzipped "
          f"(index.wasm {os.path.getsize(os.path.join(out, 'index.wasm.gz')) / 1e6:.2f}, "
          f"index.data {os.path.getsize(os.path.join(out, 'index.data.gz')) / 1e6:.2f})"
          + ("" if brotli else "; no brotli, so no .br files"))


if __name__ == "__main__":
    main()
