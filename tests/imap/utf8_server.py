#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# A small IMAP server over TLS for the upload's tests of folder names in
# UTF-8, which the tests' Dovecot does not take: it announces UTF8=ACCEPT
# after the login, enables it when asked, holds no messages, and writes
# each folder it is asked to make and each folder a message is added to
# to the log, one line each ("CREATE NAME", "APPEND NAME"), the names as
# they came. A session's view of the folders lags as a busy server's may:
# LIST shows only the folders it made itself, until a CREATE of one made
# elsewhere is answered NO [ALREADYEXISTS]. "utf8_server.py CERT KEY LOG" prints its port, then serves
# until it is killed.
import re
import socket
import ssl
import sys
import threading

LITERAL = re.compile(rb"\{(\d+)(\+?)\}\r\n$")


def read_command(stream):
    """One command, its literals in place; None at the end."""
    command = b""
    while True:
        line = stream.readline()
        if not line:
            return None
        command += line
        literal = LITERAL.search(line)
        if not literal:
            return command
        if not literal.group(2):
            stream.write(b"+ go on\r\n")
            stream.flush()
        command += stream.read(int(literal.group(1)))


def words(command):
    """The command's atoms, quoted strings and literals, as bytes."""
    out = []
    at = 0
    while at < len(command):
        c = command[at:at + 1]
        if c in b" \r\n":
            at += 1
        elif c == b'"':
            end = at + 1
            text = b""
            while command[end:end + 1] != b'"':
                if command[end:end + 1] == b"\\":
                    end += 1
                text += command[end:end + 1]
                end += 1
            out.append(text)
            at = end + 1
        elif c == b"{":
            close = command.index(b"}", at)
            length = int(command[at + 1:close].rstrip(b"+"))
            start = close + 3
            out.append(command[start:start + length])
            at = start + length
        else:
            end = at
            while end < len(command) and command[end:end + 1] not in b" \r\n":
                end += 1
            out.append(command[at:end])
            at = end
    return out


def serve(connection, log, lock, folders):
    stream = connection.makefile("rwb")
    stream.write(b"* OK [CAPABILITY IMAP4rev1 AUTH=PLAIN ENABLE] ready\r\n")
    stream.flush()
    seen = set()
    while True:
        command = read_command(stream)
        if command is None:
            break
        tag, verb, *rest = words(command)
        verb = verb.upper()
        reply = []
        if verb == b"CAPABILITY":
            reply.append(b"* CAPABILITY IMAP4rev1 AUTH=PLAIN ENABLE UTF8=ACCEPT LITERAL+")
        elif verb == b"ENABLE":
            reply.append(b"* ENABLED UTF8=ACCEPT")
        elif verb == b"LIST" and rest[1] == b"":
            reply.append(b'* LIST (\\Noselect) "/" ""')
        elif verb == b"LIST" and rest[1] in seen:
            reply.append(b'* LIST () "/" "' + rest[1] + b'"')
        elif verb in (b"CREATE", b"APPEND"):
            with lock:
                exists = verb == b"CREATE" and rest[0] in folders
                folders.add(rest[0])
                if not exists:
                    log.write(verb + b" " + rest[0] + b"\n")
                    log.flush()
            seen.add(rest[0])
            if exists:
                stream.write(tag + b" NO [ALREADYEXISTS] Mailbox exists\r\n")
                stream.flush()
                continue
        elif verb in (b"EXAMINE", b"SELECT"):
            reply += [b"* 0 EXISTS", b"* 0 RECENT", b"* FLAGS (\\Seen)"]
        elif verb == b"LOGOUT":
            reply.append(b"* BYE")
        for line in reply + [tag + b" OK done"]:
            stream.write(line + b"\r\n")
        stream.flush()
        if verb == b"LOGOUT":
            break
    connection.close()


def main():
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(sys.argv[1], sys.argv[2])
    listener = socket.socket()
    listener.bind(("127.0.0.1", 0))
    listener.listen(8)
    log = open(sys.argv[3], "ab")
    lock = threading.Lock()
    folders = set()
    print(listener.getsockname()[1], flush=True)
    while True:
        connection, _ = listener.accept()
        try:
            secured = context.wrap_socket(connection, server_side=True)
        except (ssl.SSLError, OSError):
            connection.close()
            continue
        threading.Thread(target=serve, args=(secured, log, lock, folders), daemon=True).start()


main()
