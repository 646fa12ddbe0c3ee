"""Ends the PPPoE session on one interface as the access concentrator would: waits for a session frame that the
concentrator sends to the machine, and sends the machine a PADT for that session from the concentrator's address.
Run as root in the interface's namespace.

    padt.py INTERFACE CONCENTRATOR-MAC
"""

import socket
import struct
import sys

_EVERY_TYPE = 0x0003  # a socket of one type would not see the frames that the kernel sends
_SESSION = 0x8864
_DISCOVERY = 0x8863
_PADT = 0xA7
_VERSION_TYPE = 0x11


def main() -> None:
    interface, concentrator = sys.argv[1], bytes.fromhex(sys.argv[2].replace(":", ""))
    with socket.socket(socket.AF_PACKET, socket.SOCK_RAW, socket.htons(_EVERY_TYPE)) as wire:
        wire.bind((interface, 0))
        while True:
            frame = wire.recv(65536)
            if (len(frame) > 20 and frame[6:12] == concentrator and int.from_bytes(frame[12:14], "big") == _SESSION
                    and frame[14] == _VERSION_TYPE):
                break
        machine, session = frame[0:6], frame[16:18]
        padt = machine + concentrator + struct.pack(">HBB", _DISCOVERY, _VERSION_TYPE, _PADT) + session + b"\0\0"
        wire.send(padt + bytes(60 - len(padt)))
        print(f"PADT for session {session.hex()}")


main()
