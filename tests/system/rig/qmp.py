"""QEMU's control socket."""

import json
import socket
from pathlib import Path

ANSWER_SECONDS = 120


class Qmp:
    def __init__(self, path: Path):
        self.events: list[dict] = []
        self._socket = socket.socket(socket.AF_UNIX)
        self._socket.settimeout(ANSWER_SECONDS)
        self._socket.connect(str(path))
        self._stream = self._socket.makefile("rw")
        self._stream.readline()  # the greeting
        self("qmp_capabilities")

    def __call__(self, command: str, /, **arguments):
        print(json.dumps({"execute": command, "arguments": arguments}), file=self._stream, flush=True)
        for line in self._stream:
            message = json.loads(line)
            if "event" in message:
                self.events.append(message)
            elif "error" in message:
                raise RuntimeError(f"{command}: {message['error']['desc']}")
            elif "return" in message:
                return message["return"]
            # Anything else (a greeting that came late, under load) is no answer: read on.
        raise ConnectionError("QEMU has gone")

    def close(self) -> None:
        self._socket.close()
