"""What the system tests drive the virtual machine with."""

from pathlib import Path

ROOT = Path(__file__).resolve().parents[3]
FIRMWARE = ROOT / "build/firmware"
PROBES = FIRMWARE / "tests/system"
