"""An SMTP server on 127.0.0.1 for the notification mail's tests, started and stopped by them.

Keeps each message it accepts as a file of its own (the envelope, then the data as received),
and a log of the dialogue. Writes the port it listens on to --port-file once it is ready.
--reject ADDRESS answers RCPT for that address with 550; --delay SECONDS holds every reply that
long, as a slow server does.
"""
import argparse
import asyncio
import logging
import os
import signal
import socket
import ssl
import threading

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword


class KeepMessages:
    def __init__(self, folder, rejected):
        self.folder = folder
        self.rejected = {address.lower() for address in rejected}
        self.count = 0
        self.lock = threading.Lock()

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if address.lower() in self.rejected:
            return "550 5.1.1 <%s>: Recipient address rejected" % address
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        with self.lock:
            self.count += 1
            number = self.count
        text = "X-Envelope-From: %s\r\n" % envelope.mail_from
        text += "".join("X-Envelope-To: %s\r\n" % to for to in envelope.rcpt_tos)
        path = os.path.join(self.folder, "%03d.eml" % number)
        with open(path + ".part", "wb") as out:
            out.write(text.encode() + envelope.original_content)
        os.rename(path + ".part", path)
        return "250 2.0.0 Ok: kept as %03d" % number


class SlowSMTP(SMTP):
    delay = 0.0

    async def push(self, status):
        if self.delay > 0:
            await asyncio.sleep(self.delay)
        await super().push(status)


class SlowController(Controller):
    def factory(self):
        return SlowSMTP(self.handler, **self.SMTP_kwargs)


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--port-file", required=True)
    parser.add_argument("--mail-folder", required=True)
    parser.add_argument("--login", help="user:password the server accepts")
    parser.add_argument("--cert")
    parser.add_argument("--key")
    parser.add_argument("--tls", choices=["none", "starttls", "implicit"], default="none")
    parser.add_argument("--reject", action="append", default=[])
    parser.add_argument("--delay", type=float, default=0)
    arguments = parser.parse_args()
    SlowSMTP.delay = arguments.delay

    logging.basicConfig(level=logging.DEBUG, format="%(message)s")
    options = {}
    if arguments.login:
        user, password = arguments.login.split(":", 1)

        def check(server, session, envelope, mechanism, data):
            ok = (isinstance(data, LoginPassword) and data.login.decode() == user
                  and data.password.decode() == password)
            # Not handled: the server itself answers a failure with 535.
            return AuthResult(success=ok, handled=False)

        options["authenticator"] = check
        options["auth_require_tls"] = arguments.tls != "none"
    context = None
    if arguments.tls != "none":
        context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        context.load_cert_chain(arguments.cert, arguments.key)
    if arguments.tls == "starttls":
        options["tls_context"] = context
        options["require_starttls"] = True

    port = free_port()
    controller = SlowController(KeepMessages(arguments.mail_folder, arguments.reject),
                                hostname="127.0.0.1", port=port,
                                ssl_context=context if arguments.tls == "implicit" else None,
                                server_hostname="localhost", **options)
    controller.start()
    with open(arguments.port_file + ".part", "w") as out:
        out.write(str(port))
    os.rename(arguments.port_file + ".part", arguments.port_file)

    stop = threading.Event()
    signal.signal(signal.SIGTERM, lambda *_: stop.set())
    stop.wait()
    controller.stop()


main()
