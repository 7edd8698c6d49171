#!/usr/bin/env python3
"""CPU time per wall second of the windowed game, in the states a desktop player leaves it in.

Starts its own Xvfb, prepares a profile that is past the first start (the headless bot plays the
tutorial), then opens `pawvane` in that display and measures the process's CPU seconds (user and
system, every thread) over a span of wall seconds in each state:

  lobby                the lobby, focused
  lobby-unfocused      the lobby, focus taken by another window
  run                  a run, focused (started with a click on the lobby's start button)
  run-paused-unfocused the same run after the focus left: the game paused itself

and the same with --battery. A software GL (Mesa's llvmpipe under Xvfb) draws on the CPU, so the
figures include the drawing.

  scripts/window-cpu.py --exe build/release/src/app/pawvane [--seconds 8]

Needs Xvfb and the X11 / XTest client libraries (libX11, libXtst), which Xvfb's packages bring.
"""
import argparse
import ctypes
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

X11 = ctypes.CDLL("libX11.so.6")
XTST = ctypes.CDLL("libXtst.so.6")
X11.XOpenDisplay.restype = ctypes.c_void_p
X11.XOpenDisplay.argtypes = [ctypes.c_char_p]
X11.XDefaultRootWindow.restype = ctypes.c_ulong
X11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
X11.XCreateSimpleWindow.restype = ctypes.c_ulong
X11.XCreateSimpleWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong] + [ctypes.c_int] * 4 + [
    ctypes.c_uint, ctypes.c_ulong, ctypes.c_ulong]
X11.XMapWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
X11.XSetInputFocus.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_ulong]
X11.XFlush.argtypes = [ctypes.c_void_p]
X11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
XTST.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int,
                                      ctypes.c_ulong]
XTST.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int,
                                      ctypes.c_ulong]
REVERT_TO_PARENT = 2
TICKS = os.sysconf("SC_CLK_TCK")


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICKS  # utime, stime


def measure(pid, seconds):
    c0, t0 = cpu_seconds(pid), time.monotonic()
    time.sleep(seconds)
    return (cpu_seconds(pid) - c0) / (time.monotonic() - t0)


def game_window(display_name):
    """(id, x, y, width, height) of the game's window."""
    out = subprocess.run(["xwininfo", "-display", display_name, "-name", "Pawvane"],
                         capture_output=True, text=True, check=True).stdout
    values = {}
    for line in out.splitlines():
        line = line.strip()
        if line.startswith("xwininfo: Window id:"):
            values["id"] = int(line.split()[3], 16)
        for key in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"):
            if line.startswith(key + ":"):
                values[key] = int(line.split(":")[1])
    return (values["id"], values["Absolute upper-left X"], values["Absolute upper-left Y"],
            values["Width"], values["Height"])


class Display:
    def __init__(self, name):
        self.name = name
        self.dpy = X11.XOpenDisplay(name.encode())
        if not self.dpy:
            raise RuntimeError("cannot open display " + name)
        root = X11.XDefaultRootWindow(self.dpy)
        # Another window that can take the focus away from the game's.
        self.other = X11.XCreateSimpleWindow(self.dpy, root, 0, 0, 50, 50, 0, 0, 0)
        X11.XMapWindow(self.dpy, self.other)
        X11.XSync(self.dpy, 0)

    def focus(self, window):
        X11.XSetInputFocus(self.dpy, window, REVERT_TO_PARENT, 0)
        X11.XSync(self.dpy, 0)

    def click(self, x, y):
        XTST.XTestFakeMotionEvent(self.dpy, 0, x, y, 0)
        XTST.XTestFakeButtonEvent(self.dpy, 1, 1, 0)
        X11.XFlush(self.dpy)
        time.sleep(0.1)
        XTST.XTestFakeButtonEvent(self.dpy, 1, 0, 0)
        X11.XSync(self.dpy, 0)


def run_states(exe, data, display, seconds, battery):
    env = dict(os.environ, DISPLAY=display.name, SDL_AUDIODRIVER="dummy")
    env.pop("SDL_VIDEODRIVER", None)
    args = [exe, "--offline", "--data-dir", data] + (["--battery"] if battery else [])
    game = subprocess.Popen(args, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    figures = {}
    try:
        time.sleep(6)  # the boot signs in and opens the lobby
        wid, x, y, w, h = game_window(display.name)
        display.focus(wid)
        time.sleep(1)
        figures["lobby"] = measure(game.pid, seconds)
        display.focus(display.other)
        time.sleep(1)
        figures["lobby-unfocused"] = measure(game.pid, seconds)
        display.focus(wid)
        time.sleep(1)
        # The start button: (0, -420) of the 720 x 1280 virtual screen, letterboxed.
        scale = min(w / 720, h / 1280)
        display.click(x + w // 2, y + int(h / 2 + 420 * scale))
        time.sleep(5)  # the run scene loads and the track starts
        figures["run"] = measure(game.pid, seconds)
        display.focus(display.other)
        time.sleep(1)
        figures["run-paused-unfocused"] = measure(game.pid, seconds)
    finally:
        game.send_signal(signal.SIGKILL)
        game.wait()
    return figures


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--exe", required=True, help="the pawvane executable")
    parser.add_argument("--seconds", type=float, default=8, help="wall seconds per state")
    parser.add_argument("--display", default=":97", help="the Xvfb display to start")
    options = parser.parse_args()
    exe = os.path.abspath(options.exe)
    work = tempfile.mkdtemp(prefix="pawvane-cpu-")
    xvfb = subprocess.Popen(["Xvfb", options.display, "-screen", "0", "1280x1024x24", "-nolisten",
                             "tcp"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        time.sleep(1)
        display = Display(options.display)
        for battery in (False, True):
            data = os.path.join(work, "battery" if battery else "normal")
            # A profile past the first start: the bot plays the tutorial and a run.
            subprocess.run([exe, "--autoplay", "--data-dir", data], stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL, check=True)
            figures = run_states(exe, data, display, options.seconds, battery)
            label = "--battery" if battery else "default"
            for state, value in figures.items():
                print(f"{label:10} {state:22} {value:6.3f} CPU s / wall s")
            sys.stdout.flush()
    finally:
        xvfb.send_signal(signal.SIGTERM)
        xvfb.wait()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
