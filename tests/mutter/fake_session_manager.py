#!/usr/bin/python3
"""A stand-in for GNOME's session manager on the test's session bus (gnome-session cannot run
here): org.gnome.SessionManager with IsInhibited and the InhibitorAdded / InhibitorRemoved
signals, holding an idle inhibitor while told to.

Reads one command a line on standard input, answering each with one line:
  hold         a program inhibits idle (flags 8)
  release      it lets go
  quit         leaves the bus
"""
import sys

from gi.repository import Gio, GLib

XML = """
<node>
  <interface name="org.gnome.SessionManager">
    <method name="IsInhibited">
      <arg type="u" name="flags" direction="in"/>
      <arg type="b" name="is_inhibited" direction="out"/>
    </method>
    <signal name="InhibitorAdded"><arg type="o" name="id"/></signal>
    <signal name="InhibitorRemoved"><arg type="o" name="id"/></signal>
  </interface>
</node>
"""
PATH = "/org/gnome/SessionManager"
IFACE = "org.gnome.SessionManager"
INHIBITOR = "/org/gnome/SessionManager/Inhibitor1"
IDLE = 8

held = False
asked = 0


def method(conn, _sender, _path, _iface, name, params, invocation):
    global asked
    if name == "IsInhibited":
        asked += 1
        (flags,) = params.unpack()
        invocation.return_value(GLib.Variant("(b)", (held and bool(flags & IDLE),)))


def main():
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    info = Gio.DBusNodeInfo.new_for_xml(XML).interfaces[0]
    bus.register_object(PATH, info, method, None, None)
    loop = GLib.MainLoop()

    def acquired(_conn, _name):
        print("ready", flush=True)

    owner = Gio.bus_own_name_on_connection(bus, IFACE, Gio.BusNameOwnerFlags.NONE, acquired, None)

    def command(channel, _cond):
        global held
        line = channel.readline()
        if not line:
            loop.quit()
            return False
        word = line.strip()
        if word == "hold":
            held = True
            bus.emit_signal(None, PATH, IFACE, "InhibitorAdded", GLib.Variant("(o)", (INHIBITOR,)))
        elif word == "release":
            held = False
            bus.emit_signal(None, PATH, IFACE, "InhibitorRemoved", GLib.Variant("(o)", (INHIBITOR,)))
        elif word == "quit":
            Gio.bus_unown_name(owner)
            bus.flush_sync(None)
            loop.quit()
        print(f"ok {word} (asked {asked} times)", flush=True)
        return True

    channel = GLib.IOChannel.unix_new(sys.stdin.fileno())
    GLib.io_add_watch(channel, GLib.IO_IN | GLib.IO_HUP, command)
    loop.run()
    return 0


if __name__ == "__main__":
    sys.exit(main())
