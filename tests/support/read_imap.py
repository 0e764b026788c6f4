#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Reads an IMAP account back as a second client would, for the upload's
# tests: "read_imap.py PORT CAFILE" prints one line per message, sorted:
# FOLDER, its flags, whether its internal date is its Date field's, and the
# SHA-256 of its text. "read_imap.py hash DIR" prints the SHA-256 of each
# file in DIR, sorted, to be compared with those.
import email.utils
import hashlib
import imaplib
import os
import ssl
import sys
import time


def folders(client):
    status, lines = client.list()
    assert status == "OK", lines
    for line in lines:
        # (FLAGS) "DELIMITER" NAME
        delimiter, _, name = line.decode().partition(") ")[2].partition(" ")
        yield delimiter.strip('"'), name.strip('"')


def read_account(port, cafile):
    context = ssl.create_default_context(cafile=cafile)
    client = imaplib.IMAP4_SSL("localhost", int(port), ssl_context=context)
    client.login("ann", "secret")
    out = []
    for _, name in folders(client):
        status, exists = client.select('"' + name + '"', readonly=True)
        if status != "OK" or exists == [b"0"]:
            continue
        status, data = client.fetch("1:*", "(FLAGS INTERNALDATE BODY.PEEK[])")
        if status != "OK" or data == [None]:
            continue
        for item in data:
            if not isinstance(item, tuple):
                continue
            meta, text = item
            # \Recent is the server's own, not what was uploaded.
            flags = " ".join(sorted(f.decode() for f in imaplib.ParseFlags(meta)
                                    if f != b"\\Recent"))
            internal = imaplib.Internaldate2tuple(meta)
            message = email.message_from_bytes(text)
            stated = email.utils.parsedate_tz(message["Date"])
            same = (internal is not None and stated is not None
                    and email.utils.mktime_tz(stated) == int(time.mktime(internal)))
            out.append("%s\t%s\t%s\t%s" % (name, flags, "date-ok" if same else "date-differs",
                                           hashlib.sha256(text).hexdigest()))
    client.logout()
    print("\n".join(sorted(out)))


def hash_dir(path):
    hashes = []
    for name in os.listdir(path):
        with open(os.path.join(path, name), "rb") as f:
            hashes.append(hashlib.sha256(f.read()).hexdigest())
    print("\n".join(sorted(hashes)))


if sys.argv[1] == "hash":
    hash_dir(sys.argv[2])
else:
    read_account(sys.argv[1], sys.argv[2])
