#!/usr/bin/python3
"""A loopback SMTP server for the tests and the load bench.

Listens on 127.0.0.1 on a free port, prints "PORT <n>" once it accepts connections, and keeps
each message as a file in the folder (its first line "RCPT" and the recipients, then the
message as received). --reject ADDRESS answers RCPT for that address with 550; --delay SECONDS
holds every reply that long. Ends on SIGTERM or SIGINT; with --count the number of messages
taken and the most connections open at once are printed then.
"""
import argparse
import asyncio
import os
import signal
import socket
import sys

from aiosmtpd.smtp import SMTP


class Keeper:
    def __init__(self, folder, rejected):
        self.folder = folder
        self.rejected = {address.lower() for address in rejected}
        self.messages = 0

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if address.lower() in self.rejected:
            return "550 5.1.1 <%s>: Recipient address rejected" % address
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        self.messages += 1
        if self.folder:
            name = os.path.join(self.folder, "message-%05d.txt" % self.messages)
            with open(name + ".tmp", "wb") as out:
                out.write(b"RCPT " + ",".join(envelope.rcpt_tos).encode() + b"\r\n")
                out.write(envelope.original_content)
            os.rename(name + ".tmp", name)
        return "250 OK"


class Connections:
    def __init__(self):
        self.open = 0
        self.most = 0


def make_protocol(keeper, delay, connections):
    class SlowSMTP(SMTP):
        def connection_made(self, transport):
            connections.open += 1
            connections.most = max(connections.most, connections.open)
            super().connection_made(transport)

        def connection_lost(self, error):
            connections.open -= 1
            super().connection_lost(error)

        async def push(self, status):
            if delay > 0:
                await asyncio.sleep(delay)
            await super().push(status)

    return lambda: SlowSMTP(keeper, hostname="sink.test")


async def serve(arguments):
    keeper = Keeper(arguments.folder, arguments.reject)
    connections = Connections()
    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    listener.bind(("127.0.0.1", 0))
    loop = asyncio.get_running_loop()
    server = await loop.create_server(make_protocol(keeper, arguments.delay, connections),
                                      sock=listener)
    stop = asyncio.Event()
    for number in (signal.SIGTERM, signal.SIGINT):
        loop.add_signal_handler(number, stop.set)
    print("PORT %d" % listener.getsockname()[1], flush=True)
    await stop.wait()
    server.close()
    if arguments.count:
        print("MESSAGES %d" % keeper.messages, flush=True)
        print("MOST-CONNECTIONS %d" % connections.most, flush=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--folder", default="")
    parser.add_argument("--reject", action="append", default=[])
    parser.add_argument("--delay", type=float, default=0)
    parser.add_argument("--count", action="store_true")
    asyncio.run(serve(parser.parse_args()))
    return 0


if __name__ == "__main__":
    sys.exit(main())
