#!/usr/bin/env python3
"""The bridge's end of one serial port opened at one speed.

  pty_relay.py PATH SPEED

Opens the terminal PATH (tasim's pseudo-terminal), raw, 8 data bits, at SPEED,
as a program opening a serial port would, so that tasim sees the speed asked
for; then relays standard input to it and what it sends to standard output.
On descriptor 3 it reports "open" once the port is set up and, after each
block written, "acked N" with the bytes written so far: a write that blocks
(the other side stopped reading) holds the acknowledgement back. It ends at
the end of its input, with status 3 when the terminal went away.
"""
import os
import select
import sys
import termios


def open_port(path, speed):
    fd = os.open(path, os.O_RDWR | os.O_NOCTTY)
    attrs = termios.tcgetattr(fd)
    attrs[0] = 0  # iflag: no translation, no software flow control
    attrs[1] = 0  # oflag
    attrs[2] = termios.CS8 | termios.CREAD | termios.CLOCAL
    attrs[3] = 0  # lflag: no echo, no line editing, no signals
    attrs[4] = attrs[5] = getattr(termios, 'B%d' % speed)
    attrs[6][termios.VMIN] = 1
    attrs[6][termios.VTIME] = 0
    termios.tcsetattr(fd, termios.TCSANOW, attrs)
    return fd


def main():
    path, speed = sys.argv[1], int(sys.argv[2])
    try:
        fd = open_port(path, speed)
    except (OSError, AttributeError, termios.error) as error:
        sys.stderr.write('%s at %d: %s\n' % (path, speed, error))
        return 2
    reports = os.fdopen(3, 'w', buffering=1)
    reports.write('open\n')
    written = 0
    while True:
        ready, _, _ = select.select([0, fd], [], [])
        if 0 in ready:
            data = os.read(0, 4096)
            if not data:
                return 0
            view = memoryview(data)
            while view:
                view = view[os.write(fd, view):]
            written += len(data)
            reports.write('acked %d\n' % written)
        if fd in ready:
            try:
                data = os.read(fd, 4096)
            except OSError:
                data = b''
            if not data:
                sys.stderr.write('%s went away\n' % path)
                return 3
            os.write(1, data)


if __name__ == '__main__':
    sys.exit(main())
