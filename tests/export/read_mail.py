"""Reads what quorvine-export wrote with Python's own mail and JSON modules
and prints it as the tests expect it: one block of lines per message, or
for list --json the tree as list prints it.

    read_mail.py mbox FILE | maildir DIR | eml DIR | json FILE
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


def main():
    kind, path = sys.argv[1], sys.argv[2]
    reader = {"mbox": read_mbox, "maildir": read_maildir, "eml": read_eml, "json": read_json}[kind]
    for line in reader(path):
        print(line)


main()
