#!/usr/bin/python3
"""A throwaway SMTP server for the mail tests, on 127.0.0.1 and a free port.

STARTTLS with the given certificate is required before anything else, and a
login with the given user and password before a mail is taken. Every mail
taken is written to the output folder as N.eml, its attachments as N-K.<name>,
and N.json (written last) with envelope, headers, text and attachment files.
A recipient containing the refuse text is refused with 550.

Prints "PORT n" once it listens. Stops when its standard input closes (the
test that started it has ended, however) or after the time limit.
"""

import argparse
import asyncio
import email
import email.policy
import json
import os
import ssl
import sys
import threading

from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--cert", required=True)
    parser.add_argument("--key", required=True)
    parser.add_argument("--user", required=True)
    parser.add_argument("--password", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--refuse", default="abgelehnt")
    parser.add_argument("--limit", type=float, default=240.0)
    args = parser.parse_args()
    counter = {"n": 0}

    class Handler:
        async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
            if args.refuse and args.refuse in address:
                return "550 5.1.1 Mailbox unavailable"
            envelope.rcpt_tos.append(address)
            return "250 OK"

        async def handle_DATA(self, server, session, envelope):
            counter["n"] += 1
            n = counter["n"]
            raw = envelope.original_content or envelope.content
            with open(os.path.join(args.out, f"{n}.eml"), "wb") as f:
                f.write(raw)
            message = email.message_from_bytes(raw, policy=email.policy.default)
            attachments = []
            text = ""
            for k, part in enumerate(message.walk()):
                if part.is_multipart():
                    continue
                name = part.get_filename()
                if name:
                    path = os.path.join(args.out, f"{n}-{k}.pdf")
                    with open(path, "wb") as f:
                        f.write(part.get_payload(decode=True))
                    attachments.append({"name": name, "file": path, "type": part.get_content_type()})
                elif part.get_content_type() == "text/plain":
                    text += part.get_content()
            info = {
                "mail_from": envelope.mail_from,
                "rcpt_tos": envelope.rcpt_tos,
                "from": str(message["From"]),
                "to": str(message["To"]),
                "subject": str(message["Subject"]),
                "text": text,
                "attachments": attachments,
                "login": session.authenticated,
            }
            tmp = os.path.join(args.out, f"{n}.json.tmp")
            with open(tmp, "w", encoding="utf-8") as f:
                json.dump(info, f, ensure_ascii=False)
            os.rename(tmp, os.path.join(args.out, f"{n}.json"))
            return "250 Message accepted for delivery"

    def authenticator(server, session, envelope, mechanism, auth_data):
        if (isinstance(auth_data, LoginPassword) and auth_data.login == args.user.encode()
                and auth_data.password == args.password.encode()):
            return AuthResult(success=True)
        return AuthResult(success=False, handled=False)

    context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    context.load_cert_chain(args.cert, args.key)

    async def serve():
        loop = asyncio.get_running_loop()
        stop = loop.create_future()

        def watch_stdin():
            sys.stdin.buffer.read()
            loop.call_soon_threadsafe(lambda: stop.done() or stop.set_result(None))

        threading.Thread(target=watch_stdin, daemon=True).start()
        server = await loop.create_server(
            lambda: SMTP(Handler(), hostname="localhost", tls_context=context, require_starttls=True,
                         authenticator=authenticator, auth_required=True, auth_require_tls=True),
            host="127.0.0.1", port=0)
        print(f"PORT {server.sockets[0].getsockname()[1]}", flush=True)
        try:
            await asyncio.wait_for(stop, args.limit)
        except asyncio.TimeoutError:
            pass
        server.close()

    asyncio.run(serve())


if __name__ == "__main__":
    main()
