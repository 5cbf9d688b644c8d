#!/usr/bin/python3
"""Prints a dialog of a program as a screen reader reads it, through the
accessibility bus (AT-SPI).

Usage: atspi_dialog.py PID CAPTION

Waits up to ten seconds for a window of the program's application with the
caption, then prints it and everything in it, one object a line:
"DEPTH<TAB>ROLE<TAB>NAME<TAB>SHOWN", SHOWN 1 when it is on the screen, 0
when not. Exits 2 when no such window comes.
"""
import sys
import time

import pyatspi


def walk(node, depth, lines):
    shown = node.getState().contains(pyatspi.STATE_SHOWING)
    name = (node.name or "").replace("\t", " ").replace("\n", " ")
    lines.append("%d\t%s\t%s\t%d" % (depth, node.getRoleName(), name, 1 if shown else 0))
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            walk(child, depth + 1, lines)


def find(pid, caption):
    for app in pyatspi.Registry.getDesktop(0):
        if app is None or app.get_process_id() != pid:
            continue
        for i in range(app.childCount):
            window = app.getChildAtIndex(i)
            if window is not None and window.name == caption:
                return window
    return None


def main(pid, caption):
    deadline = time.time() + 10
    while time.time() < deadline:
        window = find(pid, caption)
        if window is not None:
            lines = []
            walk(window, 0, lines)
            print("\n".join(lines))
            return 0
        time.sleep(0.2)
    print("no window %r of process %d" % (caption, pid), file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(int(sys.argv[1]), sys.argv[2]))
