#!/usr/bin/python3
"""Receives reports for the Wine suite: listens on 127.0.0.1 at a free port, writes the port
number to a file once listening, and stores what each connection sent until it closed as
report-N.bin (N from 1) in a folder. Ends when nothing connects for the idle time; a connection
that sends nothing for that long is stored as far as it came.

    report_listener.py FOLDER PORT_FILE [IDLE_SECONDS]
"""
import os
import socket
import sys


def main():
    folder, port_file = sys.argv[1], sys.argv[2]
    idle_seconds = float(sys.argv[3]) if len(sys.argv) > 3 else 600.0
    with socket.create_server(("127.0.0.1", 0)) as server:
        server.settimeout(idle_seconds)
        partial = port_file + ".part"
        with open(partial, "w") as out:
            out.write(str(server.getsockname()[1]))
        os.replace(partial, port_file)
        count = 0
        while True:
            try:
                connection, _ = server.accept()
            except socket.timeout:
                return
            with connection:
                connection.settimeout(idle_seconds)
                chunks = []
                try:
                    while chunk := connection.recv(65536):
                        chunks.append(chunk)
                except socket.timeout:
                    pass
            count += 1
            partial = os.path.join(folder, "report-%d.part" % count)
            with open(partial, "wb") as out:
                out.write(b"".join(chunks))
            os.replace(partial, os.path.join(folder, "report-%d.bin" % count))


if __name__ == "__main__":
    main()
