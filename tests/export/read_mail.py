# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads what quorvine-export wrote with Python's own mail and JSON modules
and prints it as the tests expect it: one block of lines per message, or
for list --json the tree as list prints it.

    read_mail.py mbox FILE | maildir DIR | eml DIR | json FILE | folders DIR
    read_mail.py fields mbox FILE | fields maildir DIR | fields eml DIR

"folders" reads every file under DIR as an mbox of its own, folder by
folder, and tells for every X.sbd directory whether the file X stands beside
it, as a mail program needs it.

"fields" prints, per message in the order of their X-Quorvine-Path, the
names of its headers, the defects the parser found, and the subject and
display names as hexadecimal UTF-8 (each address after a tab).
"""
import email
import email.policy
import email.utils
import json
import mailbox
import os
import re
import sys


def describe(message, lines):
    for name in ("From", "To", "Subject", "Date", "Message-ID"):
        value = message[name]
        lines.append(f"{name}: {'' if value is None else str(value)}")
    lines.append("Body: " + json.dumps(message.get_content(), ensure_ascii=False))


def read_mbox(path):
    lines = []
    box = mailbox.mbox(path, factory=None, create=False)
    for key in box.keys():
        # The mbox module leaves the quoting of "From " lines to its reader:
        # mboxrd takes one ">" off each.
        data = re.sub(rb"^>(>*From )", rb"\1", box.get_bytes(key), flags=re.M)
        message = email.message_from_bytes(data, policy=email.policy.default)
        lines.append("Envelope: " + box.get_message(key).get_from())
        describe(message, lines)
    return lines


def read_maildir(path):
    lines = []
    folders = sorted(root for root, dirs, _ in os.walk(path) if "cur" in dirs)
    for folder in folders:
        box = mailbox.Maildir(folder, factory=None, create=False)
        for key in sorted(box.keys()):
            file_path = os.path.join(folder, box._lookup(key))
            with open(file_path, "rb") as handle:
                message = email.message_from_binary_file(handle, policy=email.policy.default)
            lines.append("Folder: " + os.path.relpath(folder, path))
            lines.append("File: " + os.path.relpath(file_path, folder))
            dated = email.utils.parsedate_to_datetime(message["Date"]).timestamp()
            lines.append(f"Dated file: {os.path.getmtime(file_path) == dated}")
            lines.append(f"Flags: {box.get_message(key).get_flags()}")
            describe(message, lines)
    return lines


def read_eml(path):
    lines = []
    for name in sorted(os.listdir(path)):
        with open(os.path.join(path, name), "rb") as handle:
            data = handle.read()
        # The parser keeps the CRs in the text: compared as lines.
        message = email.message_from_bytes(data.replace(b"\r\n", b"\n"),
                                           policy=email.policy.default)
        lines.append("File: " + name)
        crlf_only = data.count(b"\n") == data.count(b"\r\n")
        lines.append(f"CR LF only: {crlf_only}")
        describe(message, lines)
    return lines


def read_folders(path):
    lines = []
    for root, dirs, files in os.walk(path):
        dirs.sort()
        for name in sorted(dirs):
            if name.endswith(".sbd"):
                beside = os.path.isfile(os.path.join(root, name[:-4]))
                lines.append(f"Nested: {os.path.relpath(os.path.join(root, name), path)}"
                             f" beside its folder file: {beside}")
        for name in sorted(files):
            file_path = os.path.join(root, name)
            box = mailbox.mbox(file_path, factory=None, create=False)
            keys = box.keys()
            lines.append(f"Folder: {os.path.relpath(file_path, path)} ({len(keys)})")
            for key in keys:
                data = re.sub(rb"^>(>*From )", rb"\1", box.get_bytes(key), flags=re.M)
                message = email.message_from_bytes(data, policy=email.policy.default)
                lines.append(f"Status: {message['X-Mozilla-Status']}")
                describe(message, lines)
    return lines


def read_json(path):
    lines = []
    with open(path, encoding="utf-8") as handle:
        for correspondent in json.load(handle):
            lines.append(correspondent["name"])
            for group in correspondent["groups"]:
                lines.append("  " + group["line"] + " (" + group["kind"] + ")")
                for m in group["messages"]:
                    fields = [m["line"], os.path.basename(m["path"]), m["stamp"], m["sender"],
                              m["recipient"], m["subject"]]
                    lines.append("    " + " | ".join(fields))
    return lines


def messages(kind, path):
    if kind == "mbox":
        box = mailbox.mbox(path, factory=None, create=False)
        return [box.get_bytes(key) for key in box.keys()]
    if kind == "maildir":
        found = []
        for root, dirs, _ in os.walk(path):
            if "cur" in dirs:
                box = mailbox.Maildir(root, factory=None, create=False)
                found += [box.get_bytes(key) for key in box.keys()]
        return found
    found = []
    for name in sorted(os.listdir(path)):
        with open(os.path.join(path, name), "rb") as handle:
            found.append(handle.read().replace(b"\r\n", b"\n"))
    return found


def hex_text(text):
    return text.encode("utf-8", "surrogateescape").hex()


def read_fields(kind, path):
    blocks = []
    for data in messages(kind, path):
        message = email.message_from_bytes(data, policy=email.policy.default)
        lines = ["headers: " + " ".join(message.keys())]
        defects = [type(d).__name__ for d in message.defects]
        for name in message.keys():
            defects += [name + ":" + type(d).__name__ for d in message[name].defects]
        lines.append("defects: " + " ".join(defects))
        lines.append("subject: " + hex_text(str(message["Subject"])))
        for name in ("From", "To"):
            addresses = message[name].addresses if message[name] is not None else ()
            lines.append(name.lower() + ":\t" + "\t".join(
                hex_text(a.display_name) + "/" + a.addr_spec for a in addresses))
        blocks.append((str(message["X-Quorvine-Path"]), lines))
    return [line for _, lines in sorted(blocks) for line in lines]


def main():
    if sys.argv[1] == "fields":
        for line in read_fields(sys.argv[2], sys.argv[3]):
            print(line)
        return
    kind, path = sys.argv[1], sys.argv[2]
    reader = {"mbox": read_mbox, "maildir": read_maildir, "eml": read_eml, "json": read_json,
              "folders": read_folders}[kind]
    for line in reader(path):
        print(line)


main()
