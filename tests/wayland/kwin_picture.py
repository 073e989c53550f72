#!/usr/bin/python3
"""Takes a picture of a part of KWin's screen, as KWin draws it, through its screenshot service
(org.kde.KWin.ScreenShot2, open to any program in the session of kwin_session.sh, which runs KWin
without its permission checks), and saves it as a PNG with ImageMagick. The pointer is left out.

Usage: kwin_picture.py X Y WIDTH HEIGHT PNG_FILE  (the part in logical pixels)
"""
import os
import subprocess
import sys
import threading

from gi.repository import Gio, GLib

# QImage's formats that KWin hands over, by number, as ImageMagick reads their bytes.
FORMATS = {4: "bgra", 5: "bgra", 6: "bgra", 17: "rgba", 18: "rgba"}


def main():
    x, y, width, height = (int(value) for value in sys.argv[1:5])
    png = sys.argv[5]
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    read_end, write_end = os.pipe()
    fds = Gio.UnixFDList.new()
    fds.append(write_end)
    os.close(write_end)
    data = bytearray()

    def read():
        with os.fdopen(read_end, "rb") as pipe:
            data.extend(pipe.read())

    reader = threading.Thread(target=read)
    reader.start()
    options = {"native-resolution": GLib.Variant("b", True),
               "include-cursor": GLib.Variant("b", False)}
    try:
        reply, _ = bus.call_with_unix_fd_list_sync(
            "org.kde.KWin", "/org/kde/KWin/ScreenShot2", "org.kde.KWin.ScreenShot2",
            "CaptureArea", GLib.Variant("(iiuua{sv}h)", (x, y, width, height, options, 0)),
            GLib.VariantType("(a{sv})"), Gio.DBusCallFlags.NONE, 10000, fds, None)
    finally:
        fds = None
    reader.join(10)
    results = reply.unpack()[0]
    w, h, stride, image_format = (results.get(key) for key in
                                  ("width", "height", "stride", "format"))
    if image_format not in FORMATS or len(data) < stride * h:
        print(f"KWin's picture cannot be read: {results}, {len(data)} bytes", file=sys.stderr)
        return 1
    rows = b"".join(bytes(data[row * stride:row * stride + 4 * w]) for row in range(h))
    subprocess.run(["convert", "-size", f"{w}x{h}", "-depth", "8", f"{FORMATS[image_format]}:-",
                    "-alpha", "off", png], input=rows, check=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
