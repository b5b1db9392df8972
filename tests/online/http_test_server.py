#!/usr/bin/env python3
"""The local site for the network tests: serves a folder as the vendor's site would, plus a few
paths that misbehave on purpose. Listens on 127.0.0.1 only; with --cert it speaks TLS.

Text files of the folder may hold {{host}}, which becomes the Host header of the request, so that
the site's lists name this server whatever port it got.
"""
import argparse
import http.server
import os
import socketserver
import ssl
import sys
import threading

TEXT_SUFFIXES = (".htm", ".html", ".txt")
released = threading.Event()  # set when the server stops: ends the silent answers


class Handler(http.server.BaseHTTPRequestHandler):
    # HTTP/1.0 answers: the connection closes after each, so a body without Content-Length ends there.
    protocol_version = "HTTP/1.0"
    server_version = "TestSite/1"

    def log_message(self, fmt, *args):
        line = "%s %s\n" % (self.requestline, self.headers.get("User-Agent", "-"))
        with self.server.log_lock:
            with open(self.server.log_path, "a", encoding="utf-8") as log:
                log.write(line)

    def answer(self, status, body, length=None, send_length=True):
        self.send_response(status)
        self.send_header("Content-Type", "text/html")
        if send_length:
            self.send_header("Content-Length", str(len(body) if length is None else length))
        self.end_headers()
        try:
            self.wfile.write(body)
        except (BrokenPipeError, ConnectionResetError):
            pass

    def do_GET(self):
        path = self.path
        if path.startswith("http://"):
            # Asked as a proxy: the request names the whole address; answer for its path.
            path = "/" + path[len("http://"):].split("/", 1)[-1] if "/" in path[len("http://"):] else "/"
        path = path.split("?", 1)[0]
        if path == "/echo":
            # The request as it arrived: request line and headers.
            lines = [self.requestline] + ["%s: %s" % field for field in self.headers.items()]
            return self.answer(200, "".join(line + "\r\n" for line in lines).encode("latin-1"))
        if path == "/length/present":
            return self.answer(200, b"a body of known length")
        if path == "/length/absent":
            return self.answer(200, b"a body that ends with the connection", send_length=False)
        if path == "/length/more-than-sent":
            return self.answer(200, b"x" * 40, length=100)
        if path == "/length/less-than-sent":
            return self.answer(200, b"0123456789" + b"y" * 30, length=10)
        if path.startswith("/size/") or path.startswith("/size-unannounced/"):
            size = int(path.rsplit("/", 1)[1])
            return self.answer(200, pattern(size), send_length=path.startswith("/size/"))
        if path == "/status/404":
            return self.answer(404, b"<html><title>not here</title>an error page</html>")
        if path == "/silent":
            # Accepted and read, never answered.
            released.wait(300)
            return
        return self.serve_file(path)

    def serve_file(self, path):
        root = self.server.root
        local = os.path.normpath(os.path.join(root, path.lstrip("/")))
        if os.path.isdir(local):
            local = os.path.join(local, "index.htm")
        if not local.startswith(root + os.sep) or not os.path.isfile(local):
            return self.answer(404, b"no such page")
        with open(local, "rb") as f:
            body = f.read()
        if local.endswith(TEXT_SUFFIXES):
            body = body.replace(b"{{host}}", self.headers.get("Host", "").encode("latin-1"))
        return self.answer(200, body)


def pattern(size):
    """size bytes of a repeating, position-dependent pattern."""
    block = bytes(range(251))
    return (block * (size // len(block) + 1))[:size]


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    allow_reuse_address = True


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True, help="folder served as the site")
    parser.add_argument("--port-file", required=True, help="where the chosen port is written")
    parser.add_argument("--log", required=True, help="one line per request: request line, user agent")
    parser.add_argument("--cert", help="certificate and key (PEM) for TLS")
    args = parser.parse_args()

    server = Server(("127.0.0.1", 0), Handler)
    server.root = os.path.realpath(args.root)
    server.log_path = args.log
    server.log_lock = threading.Lock()
    if args.cert:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(args.cert)
        server.socket = context.wrap_socket(server.socket, server_side=True)
    with open(args.port_file + ".tmp", "w") as f:
        f.write(str(server.server_address[1]))
    os.replace(args.port_file + ".tmp", args.port_file)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        released.set()
        server.server_close()


if __name__ == "__main__":
    sys.exit(main())
