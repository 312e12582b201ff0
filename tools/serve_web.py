#!/usr/bin/env python3
"""Serves the web page's folder on the loopback address (tools/web.sh --serve).

Usage: serve_web.py FOLDER PORT

A file with a .gz copy beside it (tools/web.sh writes them for the large
files) is sent as that copy with Content-Encoding: gzip to a browser that
takes it; the page's manifest and its wasm get their proper types."""
import functools
import http.server
import os
import sys


class PageHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".webmanifest": "application/manifest+json",
        ".js": "text/javascript",
    }

    def send_head(self):
        path = self.translate_path(self.path)
        takes_gzip = "gzip" in self.headers.get("Accept-Encoding", "")
        packed = path + ".gz"
        if not (takes_gzip and os.path.isfile(path) and os.path.isfile(packed)):
            return super().send_head()
        try:
            file = open(packed, "rb")
        except OSError:
            return super().send_head()
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(os.fstat(file.fileno()).st_size))
        self.send_header("Vary", "Accept-Encoding")
        self.end_headers()
        return file


class QuietPageHandler(PageHandler):
    def log_message(self, *arguments):
        pass


def server(folder, port, quiet=False):
    handler = functools.partial(QuietPageHandler if quiet else PageHandler, directory=folder)
    return http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    try:
        server(sys.argv[1], int(sys.argv[2])).serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
