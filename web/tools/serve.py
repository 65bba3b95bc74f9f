#!/usr/bin/python3
"""Serves the page's folder as a web server would serve the page: a file's precompressed .br or .gz copy
when the browser takes that encoding, the types a browser checks (wasm, the manifest), and on request no
network at all, for the browser test's offline reload.

    serve.py FOLDER PORT [NEXT]   (127.0.0.1 only)

GET /__network?off=1 makes every other request fail as a dead network does (the connection closes with
no answer); /__network?off=0 brings it back. GET /__build?next=1 serves the folder NEXT (another build of
the page) at the same addresses, as a server does once a new build is put up; /__build?next=0 goes back.
Queries of files are ignored (index.wasm?v=... is index.wasm).
"""
import http.server
import os
import sys
import urllib.parse

TYPES = {".wasm": "application/wasm", ".webmanifest": "application/manifest+json", ".data": "application/octet-stream",
         ".js": "text/javascript", ".html": "text/html; charset=utf-8", ".json": "application/json"}


class Handler(http.server.SimpleHTTPRequestHandler):
    offline = False
    folder = "."
    next_folder = None  # the other build's folder, served in place of `folder` while next_served
    next_served = False

    def log_message(self, format, *args):
        sys.stderr.write("%s %s\n" % (self.address_string(), format % args))

    def guess_type(self, path):
        return TYPES.get(os.path.splitext(path)[1], super().guess_type(path))

    def do_GET(self):
        url = urllib.parse.urlsplit(self.path)
        if url.path == "/__network":
            Handler.offline = urllib.parse.parse_qs(url.query).get("off", ["0"])[0] == "1"
            self.send_response(204)
            self.end_headers()
            return
        if url.path == "/__build" and Handler.next_folder:
            Handler.next_served = urllib.parse.parse_qs(url.query).get("next", ["0"])[0] == "1"
            self.send_response(204)
            self.end_headers()
            return
        if Handler.offline:
            self.close_connection = True
            self.connection.close()
            return
        self.directory = Handler.next_folder if Handler.next_served else Handler.folder
        path = self.translate_path(url.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        accepted = self.headers.get("Accept-Encoding", "")
        for encoding, suffix in (("br", ".br"), ("gzip", ".gz")):
            if encoding in accepted and os.path.isfile(path + suffix) and os.path.isfile(path):
                with open(path + suffix, "rb") as f:
                    body = f.read()
                self.send_response(200)
                self.send_header("Content-Type", self.guess_type(path))
                self.send_header("Content-Encoding", encoding)
                self.send_header("Content-Length", str(len(body)))
                self.send_header("Vary", "Accept-Encoding")
                self.end_headers()
                self.wfile.write(body)
                return
        super().do_GET()


def main():
    folder, port = sys.argv[1], int(sys.argv[2])
    Handler.folder = folder
    Handler.next_folder = sys.argv[3] if len(sys.argv) > 3 else None
    handler = lambda *a, **k: Handler(*a, directory=folder, **k)
    with http.server.ThreadingHTTPServer(("127.0.0.1", port), handler) as server:
        server.serve_forever()


if __name__ == "__main__":
    main()
