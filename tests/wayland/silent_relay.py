# A Wayland socket in front of a compositor that passes the first connections through, file
# descriptors and all, and keeps every later one open without a word: a compositor that
# answers a program's first clients and then hangs for the next. With DELAY, the first answer
# on each connection passed comes DELAY seconds late: a slow compositor.
# Usage: python3 silent_relay.py LISTEN_PATH COMPOSITOR_PATH PASSED LOG [DELAY]
# Writes "listening" on standard output once it accepts, and a line into LOG for each
# connection: "passed N" or "silent N".
import array
import os
import selectors
import socket
import sys
import time

listen_path, compositor_path, passed, log_path = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
delay = float(sys.argv[5]) if len(sys.argv) > 5 else 0.0
MAX_FDS = 28  # libwayland sends at most this many descriptors with one message

server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
server.bind(listen_path)
server.listen(16)
print("listening", flush=True)
log = open(log_path, "a")
selector = selectors.DefaultSelector()
selector.register(server, selectors.EVENT_READ)
held = []
count = 0
upstreams = set()
answered = set()  # the compositor's ends that have sent their first answer


def forward(source, target):
    data, ancillary, _, _ = source.recvmsg(65536, socket.CMSG_SPACE(MAX_FDS * 4))
    if not data:
        return False
    if delay > 0 and source in upstreams and source not in answered:
        answered.add(source)
        time.sleep(delay)
    fds = array.array("i")
    for level, kind, payload in ancillary:
        if level == socket.SOL_SOCKET and kind == socket.SCM_RIGHTS:
            fds.frombytes(payload[: len(payload) - len(payload) % fds.itemsize])
    try:
        if fds:
            target.sendmsg([data], [(socket.SOL_SOCKET, socket.SCM_RIGHTS, fds)])
        else:
            target.sendall(data)
    finally:
        for fd in fds:
            os.close(fd)
    return True


while True:
    for key, _ in selector.select():
        if key.fileobj is server:
            client, _ = server.accept()
            count += 1
            if count <= passed:
                upstream = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
                upstream.connect(compositor_path)
                upstreams.add(upstream)
                selector.register(client, selectors.EVENT_READ, upstream)
                selector.register(upstream, selectors.EVENT_READ, client)
                log.write("passed %d\n" % count)
            else:
                held.append(client)
                log.write("silent %d\n" % count)
            log.flush()
            continue
        source, target = key.fileobj, key.data
        if source.fileno() < 0:
            continue  # closed with its other end in this round
        try:
            alive = forward(source, target)
        except OSError:
            alive = False
        if not alive:
            for end in (source, target):
                selector.unregister(end)
                upstreams.discard(end)
                answered.discard(end)
                end.close()
