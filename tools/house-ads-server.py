#!/usr/bin/env python3
"""A local remote-configuration service and house-ad server for trying the adverts out.

    tools/house-ads-server.py [--port 8765] [--switches on|off] [--video-every 1]

serves on 127.0.0.1 only:
    /config.json           the three advert switches (all on, or all off with --switches off)
    /ads/video.json        a video advert on every Nth request (--video-every; 0: never), else 204 No Content
    /ads/banner.json       the banner advert
    /ads/display.json      the display interstitial advert
    /ads/img/<name>.png    their images, drawn at start-up

then run the game against it:
    ./build/dunkstorm --remote-config http://127.0.0.1:8765/config.json --ad-server http://127.0.0.1:8765/ads
Ctrl-C stops it. Every request is logged on stderr.
"""
import argparse
import http.server
import json
import math
import struct
import threading
import zlib


def png(width, height, pixel):
    rows = b"".join(b"\x00" + b"".join(bytes(pixel(x, y)) for x in range(width)) for y in range(height))
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")


def ball_picture(top, bottom, size=256):
    """A vertical gradient with a basketball in the middle."""
    centre, radius = size / 2, size * 0.3
    def pixel(x, y):
        t = y / (size - 1)
        r, g, b = (int(top[i] + (bottom[i] - top[i]) * t) for i in range(3))
        dx, dy = x - centre, y - centre
        d = math.hypot(dx, dy)
        if d < radius:
            seam = min(abs(dx), abs(dy), abs(d - radius * 0.62)) < 2.2
            r, g, b = (30, 20, 15) if seam else (232, 110, 28)
        return (r, g, b, 255)
    return png(size, size, pixel)


ADVERTS = {
    "video": {"title": "Dunk Storm Pro: twelve new courts", "image": "img/video.png",
              "target": "https://www.example.com/dunkstorm/pro"},
    "banner": {"title": "Hoop Heroes: play free now", "image": "img/banner.png",
               "target": "https://www.example.com/hoop-heroes"},
    "display": {"title": "Street Ball Kings: the summer league is on", "image": "img/display.png",
                "target": "https://www.example.com/street-ball"},
}
IMAGES = {
    "video": ((40, 60, 160), (10, 10, 40)),
    "banner": ((250, 200, 60), (230, 120, 30)),
    "display": ((20, 140, 90), (5, 40, 30)),
}


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--port", type=int, default=8765)
    parser.add_argument("--switches", choices=["on", "off"], default="on")
    parser.add_argument("--video-every", type=int, default=1, help="a video advert on every Nth request (0: never)")
    args = parser.parse_args()

    on = args.switches == "on"
    config = json.dumps({"SetAdmobOn": on, "SetNimbusBannerInGameOn": on, "SetAllInterstitialsOn": on}).encode()
    images = {f"/ads/img/{name}.png": ball_picture(*colours) for name, colours in IMAGES.items()}
    video_requests = [0]
    lock = threading.Lock()

    class Handler(http.server.BaseHTTPRequestHandler):
        def send(self, status, body=b"", kind="application/json"):
            self.send_response(status)
            self.send_header("Content-Type", kind)
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)

        def do_GET(self):
            path = self.path.split("?", 1)[0]
            if path == "/config.json":
                return self.send(200, config)
            if path in images:
                return self.send(200, images[path], "image/png")
            if path.startswith("/ads/") and path.endswith(".json"):
                kind = path[len("/ads/"):-len(".json")]
                if kind == "video":
                    with lock:
                        video_requests[0] += 1
                        fill = args.video_every > 0 and video_requests[0] % args.video_every == 1 % args.video_every
                    if not fill:
                        return self.send(204)
                if kind in ADVERTS:
                    return self.send(200, json.dumps(ADVERTS[kind]).encode())
            return self.send(404, b'{"error": "not found"}')

    server = http.server.ThreadingHTTPServer(("127.0.0.1", args.port), Handler)
    print(f"serving on http://127.0.0.1:{args.port}/ (config.json, ads/)", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
