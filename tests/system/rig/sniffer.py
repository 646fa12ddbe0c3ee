"""Records every frame on one interface, one line each: "in" (towards the interface's far end) or "out", the
Ethernet type in hex, and the length. Run as root in the interface's namespace; it runs until it is ended.

    sniffer.py INTERFACE LOG READY-FILE
"""

import socket
import sys
from pathlib import Path

_EVERY_TYPE = 0x0003
_OUTGOING = 4  # the kernel's packet type for a frame that it sends on the interface


def main() -> None:
    interface, log, ready = sys.argv[1:]
    with socket.socket(socket.AF_PACKET, socket.SOCK_RAW, socket.htons(_EVERY_TYPE)) as sniffer, \
            open(log, "w", buffering=1) as out:
        sniffer.bind((interface, 0))
        Path(ready).touch()
        while True:
            frame, (_, _, kind, _, _) = sniffer.recvfrom(65536)
            # What the kernel sends on a tap is what the guest behind it receives.
            direction = "in" if kind == _OUTGOING else "out"
            out.write(f"{direction} {int.from_bytes(frame[12:14], 'big'):04x} {len(frame)}\n")


main()
