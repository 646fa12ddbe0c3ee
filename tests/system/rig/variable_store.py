"""The non-volatile variables in a vars.fd, read and written from outside the machine."""

import shutil
import struct
import uuid
from dataclasses import dataclass
from pathlib import Path

GLOBAL = "8BE4DF61-93CA-11D2-AA0D-00E098032B8C"
STORED_BOOT_ONLY = 3
STORED_RUNTIME = 7

_BLANK = Path("/usr/share/OVMF/OVMF_VARS_4M.fd")
_FIRST_RECORD = 0x64  # behind the volume's header and the store's
_RECORD = struct.Struct("<HBxI28xII16s")
_MARK = 0x55AA
_ADDED, _BEING_REPLACED, _DELETED = 0x3F, 0x3E, 0x3C
_STATE_OFFSET = 2


@dataclass
class Variable:
    name: str
    guid: str
    attributes: int
    data: bytes
    offset: int


class VariableStore:
    """Reading is safe while the machine runs; writing only while it is off."""

    def __init__(self, path: Path):
        self.path = path
        if not path.exists():
            shutil.copyfile(_BLANK, path)

    def variables(self) -> list[Variable]:
        return self._scan()[0]

    def find(self, name: str, guid: str | None = None) -> Variable | None:
        return next((v for v in self.variables() if v.name == name and (guid or v.guid).upper() == v.guid), None)

    def get(self, name: str, guid: str | None = None) -> bytes | None:
        variable = self.find(name, guid)
        return variable.data if variable else None

    def set(self, name: str, data: bytes, guid: str | None = None, attributes: int | None = None) -> None:
        """Without a GUID and attributes a variable keeps its own, and a new one is global. No data deletes it."""
        old = self.find(name, guid)
        guid = guid or (old.guid if old else GLOBAL)
        attributes = attributes or (old.attributes if old else STORED_RUNTIME)
        stored_name = (name + "\0").encode("utf-16-le")
        header = _RECORD.pack(_MARK, _ADDED, attributes, len(stored_name), len(data), uuid.UUID(guid).bytes_le)
        end = self._scan()[1]
        with open(self.path, "r+b") as file:
            if old:
                file.seek(old.offset + _STATE_OFFSET)
                file.write(bytes([_DELETED]))
            if data:
                file.seek(end)
                file.write(header + stored_name + data)

    def _scan(self) -> tuple[list[Variable], int]:
        image = self.path.read_bytes()
        live = {}
        offset = _FIRST_RECORD
        while True:
            mark, state, attributes, name_size, size, guid = _RECORD.unpack_from(image, offset)
            name_at = offset + _RECORD.size
            end = name_at + name_size + size
            if mark != _MARK or end > len(image):
                return list(live.values()), offset
            if state in (_ADDED, _BEING_REPLACED):
                name = image[name_at:name_at + name_size].decode("utf-16-le").rstrip("\0")
                live[name, guid] = Variable(name, str(uuid.UUID(bytes_le=guid)).upper(), attributes,
                                            image[name_at + name_size:end], offset)
            offset = end + -end % 4
