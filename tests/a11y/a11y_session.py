# SPDX-License-Identifier: GPL-3.0-or-later
"""A desktop of the tests' own for reading Quorvine through the
accessibility bus: an Xvfb display on a free number, a private session bus,
the accessibility bus that at-spi-bus-launcher starts on it, and the program
itself, started in a directory with its settings file. Nothing here touches
another display or bus: every address is passed on in the environment of the
processes this session starts, and all of them end with it."""

import os
import shutil
import signal
import subprocess
import tempfile
import time


class Skip(Exception):
    """What the machine lacks to run the suite."""


def _need(path):
    if shutil.which(path) is None and not os.path.exists(path):
        raise Skip(f"{path} is not installed")
    return path


class Desktop:
    def __init__(self):
        self.procs = []
        self.env = dict(os.environ)
        self.tmp = tempfile.TemporaryDirectory(prefix="quorvine-a11y-")

    def __enter__(self):
        try:
            self._start()
        except BaseException:
            self.close()
            raise
        return self

    def __exit__(self, *exc):
        self.close()

    def _spawn(self, args, **kwargs):
        proc = subprocess.Popen(args, env=self.env, **kwargs)
        self.procs.append(proc)
        return proc

    def _start(self):
        xvfb = _need("Xvfb")
        _need("dbus-daemon")
        launcher = _need("/usr/libexec/at-spi-bus-launcher")
        read_fd, write_fd = os.pipe()
        self._spawn([xvfb, "-displayfd", str(write_fd), "-screen", "0", "1280x1024x24",
                     "-nolisten", "tcp"], pass_fds=(write_fd,), stderr=subprocess.DEVNULL)
        os.close(write_fd)
        with os.fdopen(read_fd) as displays:
            number = displays.readline().strip()
        if not number:
            raise Skip("Xvfb did not start")
        self.env["DISPLAY"] = ":" + number
        self._start_window_manager()
        bus = self._spawn(["dbus-daemon", "--session", "--nofork", "--print-address"],
                          stderr=subprocess.DEVNULL,
                          stdout=subprocess.PIPE, text=True)
        address = bus.stdout.readline().strip()
        if not address:
            raise Skip("the session bus did not start")
        self.env["DBUS_SESSION_BUS_ADDRESS"] = address
        # Qt's bridge asks the session bus for the accessibility bus; without
        # a desktop that turns accessibility on, the program is told to.
        self.env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        self.env.pop("QT_QPA_PLATFORM", None)
        self.env.pop("AT_SPI_BUS_ADDRESS", None)
        self._spawn([launcher, "--launch-immediately", "--a11y=1"],
                    stderr=subprocess.DEVNULL)
        self._wait_for_a11y_bus()

    def _start_window_manager(self):
        # openbox gives the program's windows the focus that keys go to.
        _need("openbox")
        ready = os.path.join(self.tmp.name, "openbox-ready")
        self._spawn(["openbox", "--startup", "touch " + ready], stderr=subprocess.DEVNULL)
        deadline = time.monotonic() + 10
        while not os.path.exists(ready):
            if time.monotonic() > deadline:
                raise Skip("openbox did not take the screen within 10 s")
            time.sleep(0.05)

    def _wait_for_a11y_bus(self):
        deadline = time.monotonic() + 20
        while time.monotonic() < deadline:
            got = subprocess.run(
                ["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus",
                 "/org/a11y/bus", "org.a11y.Bus.GetAddress"],
                env=self.env, capture_output=True, text=True)
            if got.returncode == 0:
                return
            time.sleep(0.1)
        raise Skip("the accessibility bus did not start")

    def run(self, args, **kwargs):
        return subprocess.run(args, env=self.env, **kwargs)

    def close(self):
        for proc in reversed(self.procs):
            if proc.poll() is None:
                proc.send_signal(signal.SIGTERM)
                try:
                    proc.wait(5)
                except subprocess.TimeoutExpired:
                    proc.kill()
                    proc.wait()
        self.procs = []
