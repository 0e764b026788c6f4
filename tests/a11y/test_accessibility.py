#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Quorvine read through the accessibility bus, as a screen reader reads it:
the real program on the demo store, on a desktop of the suite's own
(a11y_session.py), every window walked whole. Run by CTest with the
program, the store writer and the demo store's description; prints
"N passed, N failed" and exits non-zero on a failure. Without Xvfb, openbox,
D-Bus or the accessibility bus the suite says why and counts as skipped."""

import importlib.util
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import traceback

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from a11y_session import Desktop, Skip  # noqa: E402

LIST_NAME = "Correspondents and messages"
ITEM_ROLES = {"tree item", "table cell"}
WINDOW_ROLES = {"frame", "dialog", "alert", "window", "file chooser"}
MESSAGE_NAME = re.compile(
    r"^(January|February|March|April|May|June|July|August|September|October|November|"
    r"December) \d{1,2}, \d{4}, .+$")
GROUP_NAME = re.compile(r"^Mail (from|sent to) .+, [\d,]+ messages?$")
PLACE = re.compile(r"^Level (\d), ([\d,]+) of ([\d,]+)$")


def write_store(storewriter, description, directory, readable=True):
    subprocess.run([storewriter, description, directory], check=True,
                   stdout=subprocess.DEVNULL)
    store = os.path.join(directory, "CSERVE") if readable else "/nonexistent/CSERVE"
    # One file too short to be a message, which the scan skips and the
    # status bar counts.
    with open(os.path.join(directory, "CSERVE", "FCABINET", "basket.in", "SHORT.plx"),
              "wb") as short:
        short.write(b"\x01\x02\x03")
    with open(os.path.join(directory, "QUORVINE.INI"), "w") as ini:
        ini.write("[Settings]\n"
                  f"CompuserveDirectory={store}/\n"
                  f"FileCabinetDirectory={store}/FCABINET/\n"
                  f"ArchiveDirectory={store}/ARCHIVE/\n"
                  "EarliestMessageDate=1/1/90\n")


class Reader:
    """What the checks ask of the bus, with the waits a reader needs."""

    def __init__(self):
        import pyatspi
        from gi.repository import GLib
        self.pyatspi = pyatspi
        self.loop = GLib.MainContext.default()
        self.events = []
        self.listener = self.events.append
        pyatspi.Registry.registerEventListener(
            self.listener, "object:state-changed", "object:children-changed")

    def pump(self, seconds=0.0):
        end = time.monotonic() + seconds
        while True:
            while self.loop.iteration(False):
                pass
            if time.monotonic() >= end:
                return
            time.sleep(0.02)

    def wait(self, what, seconds=15):
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            self.pump()
            try:
                found = what()
            except Exception:  # an object that went away meanwhile
                found = None
            if found:
                return found
            time.sleep(0.05)
        return None

    def application(self, pid):
        for app in self.pyatspi.Registry.getDesktop(0):
            if app is not None and app.get_process_id() == pid:
                return app
        return None

    def states(self, accessible):
        return {self.pyatspi.stateToString(s) for s in accessible.getState().getStates()}

    def walk(self, accessible):
        yield accessible
        # An item view's lines are walked by the checks of the list itself.
        if accessible.getRoleName() == "tree":
            return
        for i in range(accessible.childCount):
            child = accessible.getChildAtIndex(i)
            if child is not None:
                yield from self.walk(child)

    def find(self, root, role, name=None):
        for accessible in self.walk(root):
            if accessible.getRoleName() == role and (name is None or accessible.name == name):
                return accessible
        return None

    def windows(self, app):
        return [app.getChildAtIndex(i) for i in range(app.childCount)]


class Program:
    def __init__(self, binary, directory):
        self.proc = subprocess.Popen([binary], cwd=directory)

    def keys(self, *keys, to_main=True):
        """Presses keys in the main window, or with to_main False in the
        window that has the focus."""
        if to_main:
            window = subprocess.run(
                ["xdotool", "search", "--sync", "--onlyvisible", "--pid", str(self.proc.pid),
                 "--name", "^Quorvine$"],
                capture_output=True, text=True, timeout=20).stdout.split()
            subprocess.run(["xdotool", "windowactivate", "--sync", window[0]], check=False)
        subprocess.run(["xdotool", "key", "--delay", "80", *keys], check=True)

    def close(self):
        if self.proc.poll() is None:
            self.proc.terminate()
            try:
                self.proc.wait(10)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()


class Checks:
    def __init__(self, binary, storewriter, description):
        self.binary = binary
        self.storewriter = storewriter
        self.description = description
        self.reader = Reader()
        self.failures = []
        self.directories = []

    def directory(self, prefix):
        """A directory of the run's own, removed as the run ends."""
        made = tempfile.mkdtemp(prefix=prefix)
        self.directories.append(made)
        return made

    def remove_directories(self):
        for made in self.directories:
            shutil.rmtree(made, ignore_errors=True)

    def expect(self, condition, what):
        if not condition:
            self.failures.append(what)

    def start(self, readable=True):
        directory = self.directory("quorvine-a11y-store-")
        write_store(self.storewriter, self.description, directory, readable)
        program = Program(self.binary, directory)
        app = self.reader.wait(lambda: self.reader.application(program.proc.pid))
        if app is None:
            program.close()
            raise AssertionError("the program never showed on the accessibility bus")
        return program, app

    def open_browser(self, program, app):
        program.keys("alt+v", "e")
        tree = self.reader.wait(lambda: self.reader.find(app, "tree", LIST_NAME))
        if tree is None:
            raise AssertionError("the browser's list is no tree named " + LIST_NAME)
        return tree

    def item(self, tree, index):
        return self.reader.wait(lambda: tree.getChildAtIndex(index))

    def expect_place(self, item, level, what):
        place = PLACE.match(item.description)
        self.expect(place is not None and int(place.group(1)) == level,
                    f"{what}: level {level} in {item.description!r}")
        if place:
            self.expect(int(place.group(2).replace(",", "")) <=
                        int(place.group(3).replace(",", "")),
                        f"{what}: place within its set in {item.description!r}")

    def test_the_list_is_a_tree_of_named_items(self):
        program, app = self.start()
        try:
            tree = self.open_browser(program, app)
            self.expect(tree.childCount > 1, "the tree lists the correspondents")
            for i in range(tree.childCount):
                item = tree.getChildAtIndex(i)
                what = f"line {i}"
                self.expect(item.getRoleName() in ITEM_ROLES, f"{what} is a tree item")
                self.expect(item.name != "", f"{what} has a name")
                self.expect({"expandable", "collapsed"} <= self.reader.states(item),
                            f"{what}: a correspondent can be opened and is closed")
                self.expect(item.description == f"Level 1, {i + 1} of {tree.childCount}",
                            f"{what}: level and place, got {item.description!r}")

            # Open the first correspondent and its first group, as keys do.
            tree.queryComponent().grabFocus()
            program.keys("Home", "plus")
            self.expect(self.reader.wait(lambda: "expanded" in self.reader.states(
                tree.getChildAtIndex(0))), "the opened correspondent reads as expanded")
            group = self.item(tree, 1)
            self.expect(group is not None and GROUP_NAME.match(group.name),
                        f"a group reads as a sentence: {group.name if group else None!r}")
            self.expect_place(group, 2, "the group")
            program.keys("Down", "plus")
            message = self.reader.wait(
                lambda: tree.getChildAtIndex(2)
                if tree.getChildAtIndex(2).description.startswith("Level 3") else None)
            self.expect(message is not None, "the opened group's first message is listed")
            if message is None:
                return
            self.expect(MESSAGE_NAME.match(message.name),
                        f"a message reads as date and subject: {message.name!r}")
            self.expect("checked" not in self.reader.states(message), "it is not marked yet")

            # Marking it is heard.
            self.reader.events.clear()
            program.keys("Down", "space")
            self.expect(self.reader.wait(lambda: "checked" in self.reader.states(message)),
                        "the marked message reads as checked")
            self.expect(self.reader.wait(lambda: any(
                e.type.startswith("object:state-changed:checked") and e.detail1 == 1
                for e in self.reader.events)), "marking tells the reader")

            # Deleting it is asked in a box that reads its question, then
            # heard as the line goes.
            count = tree.childCount
            self.reader.events.clear()
            program.keys("Delete")
            box = self.reader.wait(lambda: next(
                (w for w in self.reader.windows(app) if w.getRoleName() == "alert"), None))
            self.expect(box is not None, "Delete asks in a message box with an alert's role")
            if box is not None:
                self.expect(box.name != "", "the box has a name")
                self.expect("SURE" in box.description,
                            f"the box's text is its description: {box.description!r}")
            program.keys("Return", to_main=False)
            self.expect(self.reader.wait(lambda: tree.childCount == count - 1),
                        "the deleted message's line goes")
            self.expect(self.reader.wait(lambda: any(
                e.type.startswith("object:children-changed") for e in self.reader.events)),
                "the removal tells the reader")
        finally:
            program.close()

    def test_the_notice_is_read_with_the_list(self):
        program, app = self.start(readable=False)
        try:
            tree = self.open_browser(program, app)
            self.expect(self.reader.wait(
                lambda: "cannot be read" in tree.description),
                f"the list's description holds its notice: {tree.description!r}")
        finally:
            program.close()

    def expect_window_reads(self, window, what):
        self.expect(window.getRoleName() in WINDOW_ROLES,
                    f"{what} has a window's role, not {window.getRoleName()!r}")
        self.expect(window.name != "", f"{what} has a name")
        for accessible in self.reader.walk(window):
            states = self.reader.states(accessible)
            if "focusable" in states and "showing" in states:
                self.expect(accessible.name != "",
                            f"{what}: a focusable {accessible.getRoleName()} has no name")

    def focused(self, window):
        return next((a for a in self.reader.walk(window)
                     if "focused" in self.reader.states(a) and a is not window
                     and a.getRoleName() not in WINDOW_ROLES), None)

    def expect_reached_by_tab(self, program, window, what):
        """Tab goes round every control that takes the focus; of a group of
        radio buttons, the one chosen stands for the group, as arrows move
        within it."""
        wanted = set()
        for accessible in self.reader.walk(window):
            states = self.reader.states(accessible)
            # A control that can take the focus now; the items of a list
            # or a choice are moved among with the arrows.
            if not {"focusable", "showing", "enabled"} <= states or \
                    accessible.getRoleName().endswith("item"):
                continue
            if accessible.getRoleName() == "radio button":
                wanted.add(("radio button", "the chosen one"))
            else:
                wanted.add((accessible.getRoleName(), accessible.name))
        reached = set()
        for _ in range(len(wanted) + 2):
            self.reader.pump(0.15)
            now = self.focused(window)
            if now is not None:
                reached.add(("radio button", "the chosen one")
                            if now.getRoleName() == "radio button"
                            else (now.getRoleName(), now.name))
            program.keys("Tab", to_main=False)
        self.expect(wanted <= reached,
                    f"{what}: Tab does not reach {sorted(wanted - reached)!r}")

    def test_every_window_has_a_role_a_name_and_named_controls(self):
        program, app = self.start()
        try:
            # The main window with the browser and a viewer on its first
            # message open.
            program.keys("alt+v", "e")
            self.reader.wait(lambda: self.reader.find(app, "push button", "Archive"))
            program.keys("Home", "plus", "Down", "plus", "Down", "Return")
            viewer = self.reader.wait(lambda: next(
                (w for w in self.reader.walk(self.reader.windows(app)[0])
                 if w.getRoleName() == "frame" and w.name.startswith("EMail Viewer")), None))
            self.expect(viewer is not None, "a viewer shows on the bus")
            main = self.reader.windows(app)[0]
            self.expect_window_reads(main, "the main window")
            if viewer is not None:
                labels = [a.name for a in self.reader.walk(viewer) if a.getRoleName() == "label"]
                self.expect(any(n.startswith("Message ID: ") and len(n) > 12 for n in labels),
                            f"the viewer's identifier is read: {labels!r}")
                self.expect(any(re.match(r"^Date: \S", n) for n in labels),
                            f"the viewer's date is read: {labels!r}")
                fields = {a.name for a in self.reader.walk(viewer) if a.getRoleName() == "text"}
                self.expect({"To:", "From:", "Message text"} <= fields,
                            f"the viewer's fields are named: {fields!r}")
            summary = self.reader.wait(lambda: next(
                (a for a in self.reader.walk(main) if a.getRoleName() == "label"
                 and "correspondents" in a.name), None))
            self.expect(summary is not None and summary.description != "",
                        "the status bar's summary is read with its tooltip")
            skipped = self.reader.wait(lambda: next(
                (a for a in self.reader.walk(main) if a.getRoleName() == "label"
                 and a.name == "1 file skipped"), None))
            self.expect(skipped is not None and "SHORT.plx" in skipped.description,
                        "the skipped file is read with its name: "
                        f"{skipped.description if skipped else None!r}")
            opened = [
                ("the Help window", ["alt+h", "c"], ["Escape"]),
                ("the About box", ["alt+h", "a"], ["Escape"]),
                ("Configure Directories", ["alt+o", "c"], ["Escape"]),
                ("Set Earliest Date", ["alt+o", "d"], ["Escape"]),
                ("Search for String", ["alt+o", "s"], ["Escape"]),
                ("the export dialog", ["alt+f", "e"], ["Escape"]),
            ]
            for what, keys, close in opened:
                before = self.reader.windows(app)
                program.keys(*keys)
                window = self.reader.wait(lambda: next(
                    (w for w in self.reader.windows(app)
                     if w not in before and "showing" in self.reader.states(w)), None))
                self.expect(window is not None, f"{what} shows on the bus")
                if window is not None:
                    self.reader.pump(0.3)
                    self.expect_window_reads(window, what)
                    self.expect_reached_by_tab(program, window, what)
                program.keys(*close, to_main=False)
                self.reader.wait(lambda: len(self.reader.windows(app)) <= len(before))
            self.check_export_run(program, app)
        finally:
            program.close()

    def check_export_run(self, program, app):
        """An export's progress and summary read as they show, the summary
        with its details open."""
        target = os.path.join(self.directory("quorvine-a11y-export-"), "mail.mbox")
        program.keys("alt+f", "e")
        dialog = self.reader.wait(lambda: next(
            (w for w in self.reader.windows(app) if w.getRoleName() == "dialog"), None))
        self.expect(dialog is not None, "the export dialog shows on the bus")
        if dialog is None:
            return
        program.keys("alt+t", to_main=False)
        subprocess.run(["xdotool", "type", "--delay", "20", target], check=True)
        program.keys("Return", to_main=False)
        headline = self.reader.wait(lambda: next(
            (a for a in self.reader.walk(dialog) if a.getRoleName() == "label"
             and "exported" in a.name and "showing" in self.reader.states(a)), None), 60)
        self.expect(headline is not None, "the export's summary headline is read: " + repr(
            [(a.getRoleName(), a.name) for a in self.reader.walk(dialog)
             if "showing" in self.reader.states(a)]))
        program.keys("alt+d", to_main=False)
        self.reader.pump(0.5)
        self.expect_window_reads(dialog, "the export's summary")
        program.keys("Escape", to_main=False)


def run_inside(binary, storewriter, description):
    checks = Checks(binary, storewriter, description)
    names = sorted(n for n in dir(checks) if n.startswith("test_"))
    passed = failed = 0
    try:
        passed, failed = run_checks(checks, names)
    finally:
        checks.remove_directories()
    print(f"{passed} passed, {failed} failed")
    return 1 if failed else 0


def run_checks(checks, names):
    passed = failed = 0
    for name in names:
        checks.failures = []
        try:
            getattr(checks, name)()
        except Exception:
            checks.failures.append(traceback.format_exc())
        if checks.failures:
            failed += 1
            print(f"FAILED {name}:")
            for failure in checks.failures:
                print("    " + failure)
        else:
            passed += 1
            print(f"ok {name}")
    return passed, failed


def main():
    if len(sys.argv) > 1 and sys.argv[1] == "--inside":
        return run_inside(*sys.argv[2:5])
    try:
        if importlib.util.find_spec("pyatspi") is None:
            raise Skip("pyatspi (Debian's python3-pyatspi) is not installed")
        with Desktop() as desktop:
            # pyatspi finds its bus as it is imported: the checks run in a
            # process started on the desktop's buses.
            return desktop.run([sys.executable, os.path.abspath(__file__), "--inside",
                                *map(os.path.abspath, sys.argv[1:4])], timeout=285).returncode
    except Skip as why:
        print(f"test_accessibility: skipped: {why}")
        return 0


if __name__ == "__main__":
    sys.exit(main())
