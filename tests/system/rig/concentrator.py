"""A PPPoE access concentrator for the machine: a second, small Linux guest with pppoe-server and pppd, between the
machine's card and the servers of its network. The machine's tap gets a segment of its own, which carries only what
the two speak; the guest routes the session's IPv4 to the servers and back.

The guest is Debian's kernel with an initramfs made here from the installed packages' files (busybox-static, ppp,
pppoe); the part that does not change between tests is cached under build/."""

import hashlib
import os
import re
import shutil
import subprocess
import sys
import time
from pathlib import Path

from . import ROOT
from .network import SERVER, Network

ACCOUNT = "pppuser"
ADDRESS = "10.1.2.3"  # the machine's, in the session
NAME_SERVER = "192.0.2.53"  # the fallback resolver of the network, which knows the download host
_LOCAL = "10.64.0.1"  # the concentrator's end of the session
_UPLINK = "10.0.0.2"  # the concentrator on the servers' network
_READY = "concentrator ready"
_PATIENCE_SECONDS = 180
_MODULES = ("e1000", "ppp_async")  # with what they need
_PROGRAMS = ("/usr/sbin/pppd", "/usr/sbin/pppoe", "/usr/sbin/pppoe-server")
_CACHE = ROOT / "build/guest"
_SNIFFER = Path(__file__).with_name("sniffer.py")
_PADT = Path(__file__).with_name("padt.py")
_MAC = "52:54:00:00:0a:01"  # of the concentrator's card on the machine's segment

_INIT = """#!/bin/busybox sh
/bin/busybox mkdir -p /proc /sys /dev /usr/bin /usr/sbin /sbin /tmp /var/run /var/log
/bin/busybox --install -s
mount -t proc proc /proc
mount -t sysfs sys /sys
mount -t devtmpfs dev /dev
mkdir -p /dev/pts
mount -t devpts devpts /dev/pts
for module in $(cat /lib/modules/order); do insmod "/lib/modules/$module" || echo "no $module"; done
syslogd -O /dev/console
ip link set lo up
ip link set eth0 up
ip link set eth1 up
ip address add {uplink}/24 dev eth1
ip route add default via {server}
echo 1 > /proc/sys/net/ipv4/ip_forward
pppoe-server -I eth0 -S BIOS -C ac -L {local} -R {address} -N 4 -O /etc/ppp/pppoe-server-options && echo "{ready}"
while true; do sleep 3600; done
"""


def _kernel() -> tuple[Path, Path]:
    """Debian's kernel, and the folder of its modules."""
    for kernel in sorted(Path("/boot").glob("vmlinuz-*"), reverse=True):
        modules = Path("/lib/modules") / kernel.name.removeprefix("vmlinuz-")
        if (modules / "modules.dep").exists():
            return kernel, modules
    raise AssertionError("Debian's kernel is not installed: run tools/setup --test")


def _modules(folder: Path) -> list[Path]:
    """The modules, each after those it needs."""
    needs = {}
    for line in (folder / "modules.dep").read_text().splitlines():
        module, _, deps = line.partition(":")
        needs[Path(module).name.split(".")[0].replace("-", "_")] = [module, *deps.split()]
    ordered = []

    def add(path: str) -> None:
        for need in needs[Path(path).name.split(".")[0].replace("-", "_")][1:]:
            add(need)
        if folder / path not in ordered:
            ordered.append(folder / path)

    for name in _MODULES:
        add(needs[name][0])
    return ordered


def _libraries(programs) -> list[Path]:
    found = set()
    for program in programs:
        listing = subprocess.run(["ldd", program], check=True, capture_output=True, text=True).stdout
        found.update(Path(path) for path in re.findall(r"(/\S+) \(0x", listing))
    return sorted(found)


class _Cpio:
    """An initramfs: the kernel's "newc" archive."""

    def __init__(self):
        self.data = bytearray()
        self._inode = 1
        self._folders = set()

    def add(self, name: str, mode: int, content: bytes = b"") -> None:
        fields = [self._inode, mode, 0, 0, 1, 0, len(content), 0, 0, 0, 0, len(name) + 1, 0]
        self._inode += 1
        self.data += b"070701" + "".join(f"{field:08X}" for field in fields).encode() + name.encode() + b"\0"
        self.data += bytes(-len(self.data) % 4) + content + bytes(-len(content) % 4)

    def folder(self, name: str) -> None:
        if name not in self._folders:
            self._folders.add(name)
            self.add(name, 0o040755)

    def file(self, name: str, content: bytes, executable: bool = False) -> None:
        parts = name.split("/")
        for depth in range(1, len(parts)):
            self.folder("/".join(parts[:depth]))
        self.add(name, 0o100755 if executable else 0o100644, content)

    def close(self) -> bytes:
        self.add("TRAILER!!!", 0)
        return bytes(self.data)


def _base_image() -> Path:
    """The guest's programs, libraries and modules, made once for each set of installed files."""
    _, modules = _kernel()
    sources = [Path("/bin/busybox"), *map(Path, _PROGRAMS), *_libraries(_PROGRAMS), *_modules(modules)]
    key = hashlib.sha256(repr([(str(path), path.stat().st_size, path.stat().st_mtime_ns) for path in sources])
                         .encode()).hexdigest()[:12]
    image = _CACHE / f"concentrator-{key}.cpio"
    if image.exists():
        return image
    archive = _Cpio()
    archive.file("bin/busybox", Path("/bin/busybox").read_bytes(), executable=True)
    for path in (*map(Path, _PROGRAMS), *_libraries(_PROGRAMS)):
        archive.file(str(path).lstrip("/"), path.resolve().read_bytes(), executable=True)
    ordered = _modules(modules)
    for module in ordered:
        archive.file(f"lib/modules/{module.name}", module.read_bytes())
    archive.file("lib/modules/order", "".join(f"{module.name}\n" for module in ordered).encode())
    _CACHE.mkdir(parents=True, exist_ok=True)
    partial = image.with_suffix(f".{os.getpid()}")
    partial.write_bytes(archive.close())
    partial.rename(image)  # whole, even when another test makes the same one at the same time
    return image


def _settings(authentication: str, password: str) -> bytes:
    archive = _Cpio()
    archive.file("init", _INIT.format(uplink=_UPLINK, server=SERVER, local=_LOCAL, address=ADDRESS, ready=_READY)
                 .encode(), executable=True)
    archive.file("etc/ppp/options", b"")
    archive.file("etc/ppp/pppoe-server-options",
                 f"require-{authentication}\nms-dns {NAME_SERVER}\nnodefaultroute\ndebug\n"
                 # as providers check their links: an echo every second, three unanswered end the session
                 "lcp-echo-interval 1\nlcp-echo-failure 3\n".encode())
    secret = f'{ACCOUNT} * "{password}" *\n'.encode()
    for name in ("pap-secrets", "chap-secrets"):
        archive.file(f"etc/ppp/{name}", secret)
    return archive.close()


class Concentrator:
    """Asks for `authentication` ("chap" or "pap") with ACCOUNT and `password`, and gives the machine ADDRESS and
    NAME_SERVER. Every frame on the machine's tap is recorded, as `frames` tells."""

    def __init__(self, net: Network, authentication: str, password: str):
        self.net = net
        self.folder = net.folder / "concentrator"
        self.folder.mkdir(exist_ok=True)
        self._guest = self._sniffer = None
        try:
            self._wire()
            initrd = self.folder / "initrd.cpio"
            shutil.copyfile(_base_image(), initrd)
            with initrd.open("ab") as image:
                image.write(_settings(authentication, password))
            self._start(initrd)
        except BaseException:
            self.close()
            raise

    def wait_until_ready(self) -> None:
        deadline = time.monotonic() + _PATIENCE_SECONDS
        while _READY not in self.console:
            assert self._guest.poll() is None, f"the concentrator ended:\n{self.console[-2000:]}"
            assert time.monotonic() < deadline, f"the concentrator did not start:\n{self.console[-2000:]}"
            time.sleep(0.1)

    @property
    def console(self) -> str:
        log = self.folder / "console.log"
        return log.read_text(errors="replace") if log.exists() else ""

    @property
    def frames(self) -> list[tuple[str, int, int]]:
        """(direction "in" to the machine or "out" from it, Ethernet type, length) of each frame on its tap."""
        log = self.folder / "frames.log"
        lines = log.read_text().split("\n")[:-1] if log.exists() else []  # the last line may be unfinished
        return [(direction, int(kind, 16), int(length)) for direction, kind, length in map(str.split, lines)]

    def end_session(self) -> None:
        """Sends the machine a PADT for its session, from the concentrator, once the session carries frames."""
        subprocess.run([*self.net.wrapper, sys.executable, "-B", _PADT, "tap0", _MAC], check=True, timeout=60,
                       stdin=subprocess.DEVNULL, capture_output=True)

    def close(self) -> None:
        for process in (self._guest, self._sniffer):
            if process is not None:
                process.terminate()
                process.wait()

    def _wire(self) -> None:
        """The machine's tap on a segment with the concentrator's first card; its second on the servers' bridge."""
        run = self.net.run_inside
        run("ip", "link", "add", "br1", "type", "bridge")
        run("ip", "link", "set", "tap0", "nomaster")
        run("ip", "link", "set", "tap0", "master", "br1")
        for tap, bridge in (("tap1", "br1"), ("tap2", "br0")):
            run("ip", "tuntap", "add", "dev", tap, "mode", "tap")
            run("ip", "link", "set", tap, "master", bridge)
            run("ip", "link", "set", tap, "up")
        run("ip", "link", "set", "br1", "up")
        run("ip", "route", "add", f"{ADDRESS}/32", "via", _UPLINK)

    def _start(self, initrd: Path) -> None:
        kernel, _ = _kernel()
        ready = self.folder / "sniffing"
        self._sniffer = subprocess.Popen([*self.net.wrapper, sys.executable, "-B", _SNIFFER, "tap0",
                                          self.folder / "frames.log", ready], stdin=subprocess.DEVNULL,
                                         stderr=(self.folder / "sniffer.err").open("w"))
        deadline = time.monotonic() + _PATIENCE_SECONDS
        while not ready.exists():
            assert self._sniffer.poll() is None, (self.folder / "sniffer.err").read_text()
            assert time.monotonic() < deadline, "the sniffer did not start"
            time.sleep(0.05)
        cards = []
        for number, tap in enumerate(("tap1", "tap2")):
            cards += ["-netdev", f"tap,id=card{number},ifname={tap},script=no,downscript=no",
                      "-device", f"e1000,netdev=card{number},mac={_MAC[:-1]}{number + 1}"]
        self._guest = subprocess.Popen(
            [*self.net.wrapper, "qemu-system-x86_64", "-accel", "tcg", "-M", "pc", "-m", "256",
             "-nodefaults", "-no-user-config", "-display", "none", "-no-reboot", "-kernel", kernel, "-initrd", initrd,
             "-append", "console=ttyS0 panic=-1", "-serial", f"file:{self.folder / 'console.log'}", *cards],
            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=(self.folder / "qemu.err").open("w"))
