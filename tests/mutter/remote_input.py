#!/usr/bin/python3
"""Input and pictures for the mutter tests, from one long-lived client of the session bus.

Keys and pointer motion go through one org.gnome.Mutter.RemoteDesktop session (mutter makes
its virtual keyboard and pointer when the session starts, and keeps them while it lasts);
pictures of the monitor come from an org.gnome.Mutter.ScreenCast stream of the same session
through PipeWire (gst-launch-1.0 pipewiresrc), when asked for.

Reads one command a line on standard input and answers each with one line ("ok ..." or
"error ..."), so that the test knows when it was done:
  key CODE            a key (Linux input code) pressed and released
  keysym SYM          a key (X keysym, hexadecimal) pressed and released
  move DX DY          the pointer moved by DX, DY
  shot FILE           a PNG of the monitor (starts the screencast at the first one)
"""
import subprocess
import sys

from gi.repository import Gio, GLib

BUS = Gio.bus_get_sync(Gio.BusType.SESSION, None)
RD = "org.gnome.Mutter.RemoteDesktop"
SC = "org.gnome.Mutter.ScreenCast"


def call(name, path, iface, method, args=None, reply=None):
    return BUS.call_sync(name, path, iface, method, args, reply and GLib.VariantType(reply),
                         Gio.DBusCallFlags.NONE, 5000, None)


class Remote:
    def __init__(self):
        (self.session,) = call(RD, "/org/gnome/Mutter/RemoteDesktop", RD, "CreateSession",
                               None, "(o)").unpack()
        self.session_id = BUS.call_sync(
            RD, self.session, "org.freedesktop.DBus.Properties", "Get",
            GLib.Variant("(ss)", (RD + ".Session", "SessionId")), GLib.VariantType("(v)"),
            Gio.DBusCallFlags.NONE, 5000, None).unpack()[0]
        self.node = None
        self.stream = None

    def start(self):
        # The screencast, when there is to be one, joins the session before it starts.
        call(RD, self.session, RD + ".Session", "Start")

    def wake_devices(self):
        # Mutter makes the session's virtual keyboard and pointer at their first events; only
        # then does the seat have them, and its clients a wl_keyboard and a wl_pointer.
        self.key(42)  # Shift
        self.move(1, 0)
        self.move(-1, 0)

    def key(self, code):
        for pressed in (True, False):
            call(RD, self.session, RD + ".Session", "NotifyKeyboardKeycode",
                 GLib.Variant("(ub)", (code, pressed)))

    def keysym(self, sym):
        for pressed in (True, False):
            call(RD, self.session, RD + ".Session", "NotifyKeyboardKeysym",
                 GLib.Variant("(ub)", (sym, pressed)))

    def move(self, dx, dy):
        call(RD, self.session, RD + ".Session", "NotifyPointerMotionRelative",
             GLib.Variant("(dd)", (dx, dy)))


def main():
    want_shots = "--shots" in sys.argv
    remote = Remote()
    loop = GLib.MainLoop()
    if want_shots:
        (sc_session,) = call(SC, "/org/gnome/Mutter/ScreenCast", SC, "CreateSession",
                             GLib.Variant("(a{sv})", ({"remote-desktop-session-id":
                                                      GLib.Variant("s", remote.session_id)},)),
                             "(o)").unpack()
        (stream,) = call(SC, sc_session, SC + ".Session", "RecordMonitor",
                         GLib.Variant("(sa{sv})", ("", {"cursor-mode": GLib.Variant("u", 0)})),
                         "(o)").unpack()

        def added(_conn, _sender, _path, _iface, _signal, params):
            remote.node = params.unpack()[0]
            loop.quit()

        BUS.signal_subscribe(SC, SC + ".Stream", "PipeWireStreamAdded", stream, None,
                             Gio.DBusSignalFlags.NONE, added)
    remote.start()
    if want_shots:
        GLib.timeout_add_seconds(10, loop.quit)
        loop.run()
        if remote.node is None:
            print("error no screencast stream", flush=True)
            return 1
    remote.wake_devices()
    print("ready", flush=True)
    for line in sys.stdin:
        words = line.split()
        if not words:
            continue
        try:
            if words[0] == "key":
                remote.key(int(words[1]))
            elif words[0] == "keysym":
                remote.keysym(int(words[1], 16))
            elif words[0] == "move":
                remote.move(float(words[1]), float(words[2]))
            elif words[0] == "shot":
                if remote.node is None:
                    raise RuntimeError("started without --shots")
                subprocess.run(["gst-launch-1.0", "-q", "pipewiresrc", f"path={remote.node}",
                                "num-buffers=1", "!", "videoconvert", "!", "pngenc", "!",
                                "filesink", f"location={words[1]}"],
                               check=True, timeout=20, stdout=subprocess.DEVNULL)
            else:
                raise RuntimeError("unknown command " + words[0])
            print("ok " + line.strip(), flush=True)
        except Exception as e:  # the test reads the reason
            print(f"error {line.strip()}: {e}", flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
