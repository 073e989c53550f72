#!/usr/bin/python3
"""Drives headless mutter for the tests: its remote desktop types and clicks, its screen cast of
the monitor gives the pictures. Reads one command a line from standard input and answers each with
"done" (or "failed: WHY"); says "ready" once both sessions run.

  key NAME...       presses and releases each key (X keysym names; a+b+c is a chord)
  down NAME / up NAME
  move X Y          the pointer to X Y of the monitor
  click X Y / doubleclick X Y
  shot FILE         one frame of the monitor: FILE.rgb (raw RGB rows) and FILE.png
  box R G B FILE    the bounding box "left top width height" of the pixels of one colour in a shot
  run FILE X Y      how far the colour of X Y goes right and down from it: "run WIDTH HEIGHT"
"""
import subprocess
import sys
import time

from gi.repository import Gio, GLib

bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
KEYSYMS = {
    "Shift_L": 0xFFE1, "Control_L": 0xFFE3, "ctrl": 0xFFE3, "shift": 0xFFE1,
    "Super_L": 0xFFEB, "super": 0xFFEB, "alt": 0xFFE9, "Alt_L": 0xFFE9,
    "Return": 0xFF0D, "Escape": 0xFF1B, "BackSpace": 0xFF08, "Tab": 0xFF09,
    "Up": 0xFF52, "Down": 0xFF54, "Left": 0xFF51, "Right": 0xFF53, "F10": 0xFFC7,
    "plus": 0x2B, "minus": 0x2D, "asterisk": 0x2A, "slash": 0x2F, "period": 0x2E, "comma": 0x2C,
    "space": 0x20,
}
BUTTON_LEFT = 272  # evdev BTN_LEFT


def call(path, interface, method, args=None, reply=None):
    return bus.call_sync("org.gnome.Mutter.RemoteDesktop" if "RemoteDesktop" in interface
                         else "org.gnome.Mutter.ScreenCast", path, interface, method, args,
                         GLib.VariantType(reply) if reply else None,
                         Gio.DBusCallFlags.NONE, 5000, None)


def keysym(name):
    if name in KEYSYMS:
        return KEYSYMS[name]
    if len(name) == 1:
        return ord(name)
    raise ValueError("unknown key " + name)


def main():
    monitor = sys.argv[1] if len(sys.argv) > 1 else "Meta-0"
    rd = call("/org/gnome/Mutter/RemoteDesktop", "org.gnome.Mutter.RemoteDesktop",
              "CreateSession", None, "(o)").unpack()[0]
    rd_id = bus.call_sync("org.gnome.Mutter.RemoteDesktop", rd,
                          "org.freedesktop.DBus.Properties", "Get",
                          GLib.Variant("(ss)", ("org.gnome.Mutter.RemoteDesktop.Session",
                                                "SessionId")),
                          GLib.VariantType("(v)"), Gio.DBusCallFlags.NONE, 5000,
                          None).unpack()[0]
    sc = call("/org/gnome/Mutter/ScreenCast", "org.gnome.Mutter.ScreenCast", "CreateSession",
              GLib.Variant("(a{sv})", ({"remote-desktop-session-id": GLib.Variant("s", rd_id)},)),
              "(o)").unpack()[0]
    stream = call(sc, "org.gnome.Mutter.ScreenCast.Session", "RecordMonitor",
                  GLib.Variant("(sa{sv})", (monitor, {"cursor-mode": GLib.Variant("u", 0)})),
                  "(o)").unpack()[0]
    node = []
    loop = GLib.MainLoop()

    def added(_conn, _sender, _path, _iface, _signal, params):
        node.append(params.unpack()[0])
        loop.quit()

    bus.signal_subscribe("org.gnome.Mutter.ScreenCast", "org.gnome.Mutter.ScreenCast.Stream",
                         "PipeWireStreamAdded", stream, None, Gio.DBusSignalFlags.NONE, added)
    call(rd, "org.gnome.Mutter.RemoteDesktop.Session", "Start")
    GLib.timeout_add(10000, loop.quit)
    loop.run()
    if not node:
        print("failed: the screen cast gave no stream", flush=True)
        return 1
    size = {}

    def press(name, state):
        call(rd, "org.gnome.Mutter.RemoteDesktop.Session", "NotifyKeyboardKeysym",
             GLib.Variant("(ub)", (keysym(name), state)))

    def move(x, y):
        call(rd, "org.gnome.Mutter.RemoteDesktop.Session", "NotifyPointerMotionAbsolute",
             GLib.Variant("(sdd)", (stream, float(x), float(y))))

    def button(state):
        call(rd, "org.gnome.Mutter.RemoteDesktop.Session", "NotifyPointerButton",
             GLib.Variant("(ib)", (BUTTON_LEFT, state)))

    def settle():
        # Lets mutter take in the events before the next command.
        context = GLib.MainContext.default()
        end = time.monotonic() + 0.05
        while time.monotonic() < end:
            context.iteration(False)
            time.sleep(0.01)

    # The seat has no keyboard until the first key arrives.
    press("Shift_L", True)
    press("Shift_L", False)
    print("ready", flush=True)
    for line in sys.stdin:
        words = line.split()
        if not words:
            continue
        try:
            command, args = words[0], words[1:]
            if command == "key":
                for chord in args:
                    names = chord.split("+")
                    for n in names:
                        press(n, True)
                    for n in reversed(names):
                        press(n, False)
            elif command == "down":
                press(args[0], True)
            elif command == "up":
                press(args[0], False)
            elif command == "move":
                move(args[0], args[1])
            elif command in ("click", "doubleclick"):
                move(args[0], args[1])
                settle()
                for _ in range(2 if command == "doubleclick" else 1):
                    button(True)
                    button(False)
                    time.sleep(0.05)
            elif command == "shot":
                base = args[0]
                out = subprocess.run(
                    ["gst-launch-1.0", "-q", "pipewiresrc", "path=%d" % node[0],
                     "num-buffers=1", "!", "videoconvert", "!", "video/x-raw,format=RGB", "!",
                     "tee", "name=t", "!", "queue", "!", "filesink", "location=" + base + ".rgb",
                     "t.", "!", "queue", "!", "pngenc", "!", "filesink",
                     "location=" + base + ".png"],
                    timeout=20, capture_output=True, text=True)
                if out.returncode != 0:
                    raise RuntimeError("gst-launch-1.0: " + out.stderr.strip())
            elif command == "box":
                r, g, b = (int(v) for v in args[:3])
                data = open(args[3] + ".rgb", "rb").read()
                width = 1024
                height = len(data) // (3 * width)
                want = bytes((r, g, b))
                left, top, right, bottom = width, height, -1, -1
                for y in range(height):
                    row = data[3 * width * y:3 * width * (y + 1)]
                    first = -1
                    for x in range(width):
                        if row[3 * x:3 * x + 3] == want:
                            first = x
                            break
                    if first < 0:
                        continue
                    last = first
                    for x in range(width - 1, first - 1, -1):
                        if row[3 * x:3 * x + 3] == want:
                            last = x
                            break
                    left, right = min(left, first), max(right, last)
                    top, bottom = min(top, y), max(bottom, y)
                print("box", *(("none",) if right < 0 else
                               (left, top, right - left + 1, bottom - top + 1)), flush=True)
            elif command == "run":
                data = open(args[0] + ".rgb", "rb").read()
                width = 1024
                height = len(data) // (3 * width)
                x, y = int(args[1]), int(args[2])

                def at(px, py):
                    return data[3 * (width * py + px):3 * (width * py + px) + 3]

                colour = at(x, y)
                right, down = x, y
                while right + 1 < width and at(right + 1, y) == colour:
                    right += 1
                while down + 1 < height and at(x, down + 1) == colour:
                    down += 1
                print("run", right - x + 1, down - y + 1, flush=True)
            else:
                raise ValueError("unknown command " + command)
            settle()
            print("done", flush=True)
        except Exception as error:  # a failed command is told, and the next one is read
            print("failed:", error, flush=True)
    return 0


sys.exit(main())
