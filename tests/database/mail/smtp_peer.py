"""A misbehaving SMTP server on 127.0.0.1 for the notification mail's tests, one connection.

stall: greets, then reads and never answers. cut: greets, answers the first command with the
first line of a reply and closes the connection. Writes its port to the port file when ready.
"""
import os
import signal
import socket
import sys

mode, port_file = sys.argv[1], sys.argv[2]
signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
listener = socket.socket()
listener.bind(("127.0.0.1", 0))
listener.listen(1)
with open(port_file + ".part", "w") as out:
    out.write(str(listener.getsockname()[1]))
os.rename(port_file + ".part", port_file)

connection, _ = listener.accept()
connection.sendall(b"220 peer.test ESMTP\r\n")
if mode == "cut":
    connection.recv(1024)
    connection.sendall(b"250-peer.test\r\n")
    connection.close()
else:
    while connection.recv(1024):
        pass
