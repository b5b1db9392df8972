#!/usr/bin/env python3
"""A site that takes every request and never answers it, so that a check the program makes stays
under way until the program's own time-out ends it. Listens on 127.0.0.1 only; writes the port it
got to --port-file and the request line of each request to --log."""
import argparse
import os
import socket
import threading


def record(connection, log_path, lock):
    """Reads the request head and logs its first line; the connection stays open, unanswered."""
    head = b""
    while b"\r\n\r\n" not in head and len(head) < 65536:
        try:
            chunk = connection.recv(4096)
        except OSError:
            return
        if not chunk:
            break
        head += chunk
    line = head.split(b"\r\n", 1)[0].decode("latin-1")
    with lock:
        with open(log_path, "a", encoding="utf-8") as log:
            log.write(line + "\n")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--port-file", required=True)
    parser.add_argument("--log", required=True)
    args = parser.parse_args()
    server = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    server.bind(("127.0.0.1", 0))
    server.listen(32)
    with open(args.port_file + ".tmp", "w") as f:
        f.write(str(server.getsockname()[1]))
    os.replace(args.port_file + ".tmp", args.port_file)
    lock = threading.Lock()
    held = []
    while True:
        connection, _ = server.accept()
        held.append(connection)
        threading.Thread(target=record, args=(connection, args.log, lock), daemon=True).start()


if __name__ == "__main__":
    main()
