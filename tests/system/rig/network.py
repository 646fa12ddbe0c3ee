"""A network of its own for one machine: a namespace with a bridge, the machine's tap on it, and the servers it
reaches, dnsmasq for DHCP and DNS and nginx for the downloads. No traffic leaves the namespace."""

import os
import secrets
import subprocess
import time
from pathlib import Path

import pytest

SERVER = "10.0.0.1"  # the gateway, the web server and the DHCP server
NETWORK = "10.0.0.0/24"
FALLBACK_DNS = "192.0.2.53"  # the firmware's fallback resolver, a build setting
SILENT_DNS = "198.51.100.1"  # routed to the gateway, which drops it: a resolver that never answers
HOST = "dl.example.com"
MIRROR = "mirror.example.com"
QEMU_CARD = ["-netdev", "tap,id=net0,ifname=tap0,script=no,downscript=no",
             "-device", "virtio-net-pci,netdev=net0,romfile="]
_PATIENCE_SECONDS = 60


_ROOT = [] if os.geteuid() == 0 else ["sudo", "-n"]  # as tools/setup does


def _run(*command: str) -> subprocess.CompletedProcess:
    return subprocess.run([*_ROOT, *command], check=True, capture_output=True, text=True)


_HTTP10_SERVER = Path(__file__).with_name("http10_server.py")

# How the web server treats a connection after its answer.
KEEP_ALIVE = "keep-alive"  # nginx keeps it for the next request
CLOSE = "close"  # nginx says "Connection: close" and closes it
HTTP10 = "HTTP/1.0"  # a server of HTTP/1.0, which closes it without a word


class Network:
    def __init__(self, folder: Path, *, dhcp: bool = True, web: str = KEEP_ALIVE):
        """Without `dhcp` the machine finds no DHCP server until start_dhcp(). `web` is one of KEEP_ALIVE, CLOSE
        and HTTP10."""
        self.folder = folder
        self.name = f"foyer-{secrets.token_hex(4)}"
        self.www = folder / "www"
        self.www.mkdir(exist_ok=True)
        self._servers: dict[str, subprocess.Popen] = {}
        try:
            _run("ip", "netns", "add", self.name)
        except (OSError, subprocess.CalledProcessError) as failure:
            pytest.skip(f"network namespaces are not permitted here: {failure}")
        try:
            self._build(dhcp, web)
        except BaseException:
            self.close()
            raise

    @property
    def wrapper(self) -> list[str]:
        """Starts QEMU inside the namespace, where its tap is."""
        return [*_ROOT, "ip", "netns", "exec", self.name]

    def publish(self, path: str, data: bytes) -> None:
        file = self.www / path.lstrip("/")
        file.parent.mkdir(parents=True, exist_ok=True)
        file.write_bytes(data)

    @property
    def requests(self) -> list[str]:
        log = self.folder / "access.log"
        return log.read_text().splitlines() if log.exists() else []

    @property
    def dns_log(self) -> str:
        log = self.folder / "dns.log"
        return log.read_text() if log.exists() else ""

    def stop(self, name: str) -> None:
        """Ends one server ("nginx" for the web server whatever it is, "dns" or "dhcp"), which closes what it has
        open."""
        server = self._servers.pop(name)
        server.terminate()
        server.wait()

    def close(self) -> None:
        for name in list(self._servers):
            self.stop(name)
        subprocess.run(["ip", "netns", "delete", self.name], capture_output=True)

    def run_inside(self, *command: str) -> subprocess.CompletedProcess:
        return _run("ip", "netns", "exec", self.name, *command)

    def _build(self, dhcp: bool, web: str) -> None:
        self.run_inside("ip", "link", "set", "lo", "up")
        self.run_inside("ip", "link", "add", "br0", "type", "bridge")
        self.run_inside("ip", "tuntap", "add", "dev", "tap0", "mode", "tap")
        self.run_inside("ip", "link", "set", "tap0", "master", "br0")
        self.run_inside("ip", "address", "add", f"{SERVER}/24", "dev", "br0")
        self.run_inside("ip", "address", "add", f"{FALLBACK_DNS}/32", "dev", "br0")
        for device in ("br0", "tap0"):
            self.run_inside("ip", "link", "set", device, "up")
        self._start_resolver()
        if dhcp:
            self.start_dhcp()
        if web == HTTP10:
            ready = self.folder / "http10.ready"
            self._start("nginx", ["/usr/bin/python3", "-B", str(_HTTP10_SERVER), SERVER, str(self.www),
                                  str(self.folder / "access.log"), str(ready)], ready.exists)
        else:
            self._start_nginx(keep_alive=web == KEEP_ALIVE)

    def start_dhcp(self) -> None:
        """A DHCP server, which offers the gateway as router and as name server; it answers no names itself."""
        self._start("dhcp", ["dnsmasq", "--port=0", "--interface=br0", "--bind-interfaces",
                             "--dhcp-range=10.0.0.100,10.0.0.150,255.255.255.0,1h", f"--dhcp-option=3,{SERVER}",
                             f"--dhcp-option=6,{SERVER}", f"--dhcp-leasefile={self.folder / 'leases'}", "--log-dhcp"])

    def _start(self, name: str, command: list[str], ready=None) -> None:
        if command[0] == "dnsmasq":
            pid = self.folder / f"{name}.pid"
            command += ["--keep-in-foreground", "--conf-file=/dev/null", "--user=root", "--group=root",
                        f"--pid-file={pid}", f"--log-facility={self.folder / f'{name}.log'}"]
            ready = pid.exists
        errors = self.folder / f"{name}.err"
        server = subprocess.Popen([*self.wrapper, *command], stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                  stderr=errors.open("w"))
        self._servers[name] = server
        deadline = time.monotonic() + _PATIENCE_SECONDS
        while not ready():
            assert server.poll() is None, f"{name} ended: {errors.read_text()}"
            assert time.monotonic() < deadline, f"{name} did not start"
            time.sleep(0.05)

    def _start_resolver(self) -> None:
        """The fallback resolver, which knows the download host by another name."""
        self._start("dns", ["dnsmasq", "--bind-interfaces", f"--listen-address={FALLBACK_DNS}", "--no-resolv",
                            "--no-hosts", f"--cname={HOST},{MIRROR}", f"--host-record={MIRROR},{SERVER}",
                            "--log-queries"])

    def _start_nginx(self, keep_alive: bool) -> None:
        temp = self.folder / "nginx"
        temp.mkdir(exist_ok=True)
        config = self.folder / "nginx.conf"
        config.write_text(f"""
daemon off;
master_process off;
worker_processes 1;
pid {self.folder / 'nginx.pid'};
error_log {self.folder / 'nginx.log'};
events {{ worker_connections 16; }}
http {{
    access_log {self.folder / 'access.log'};
    client_body_temp_path {temp};
    proxy_temp_path {temp};
    fastcgi_temp_path {temp};
    uwsgi_temp_path {temp};
    scgi_temp_path {temp};
    types {{ text/plain idx; application/zip zip; }}
    keepalive_timeout {75 if keep_alive else 0};
    server {{
        listen {SERVER}:80;
        root {self.www};
        location ~ \\.zip$ {{ limit_rate 256k; }}  # so that a download of a few megabytes takes a while
    }}
}}
""")
        self._start("nginx", ["nginx", "-c", str(config)], (self.folder / "nginx.pid").exists)

