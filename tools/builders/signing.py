"""The key that signs update drivers, and its certificate in the two forms that signing and checking take.

Without a key of its own the build makes a throwaway one, which never leaves the build folder."""

import argparse
import secrets
import shutil
import subprocess
import tempfile
from pathlib import Path


def make_key(key: Path, certificate: Path, subject: str = "/CN=Foyer update signing (throwaway)/") -> None:
    subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-sha256", "-days", "3650",
                    "-subj", subject, "-keyout", key, "-out", certificate], check=True, capture_output=True)


def issue_key(key: Path, certificate: Path, issuer_key: Path, issuer: Path, subject: str) -> None:
    """A key whose certificate the issuer's key signs."""
    with tempfile.TemporaryDirectory() as scratch:
        request = Path(scratch) / "request.csr"
        subprocess.run(["openssl", "req", "-new", "-newkey", "rsa:2048", "-nodes", "-sha256", "-subj", subject,
                        "-keyout", key, "-out", request], check=True, capture_output=True)
        subprocess.run(["openssl", "x509", "-req", "-in", request, "-CA", issuer, "-CAkey", issuer_key,
                        "-set_serial", f"0x{secrets.token_hex(8)}", "-days", "3650", "-sha256", "-out", certificate],
                       check=True, capture_output=True)


def to_der(certificate: Path, der: Path) -> None:
    subprocess.run(["openssl", "x509", "-in", certificate, "-outform", "DER", "-out", der], check=True)


def sign(image: Path, key: Path, certificate: Path, output: Path) -> None:
    subprocess.run(["sbsign", "--key", key, "--cert", certificate, "--output", output, image], check=True,
                   capture_output=True)


def main() -> None:
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("folder", type=Path)
    parser.add_argument("--key", type=Path)
    parser.add_argument("--certificate", type=Path)
    arguments = parser.parse_args()
    arguments.folder.mkdir(parents=True, exist_ok=True)
    key, pem = arguments.folder / "update.key", arguments.folder / "update.pem"
    if arguments.key and arguments.certificate:
        shutil.copyfile(arguments.key, key)
        shutil.copyfile(arguments.certificate, pem)
    else:
        make_key(key, pem)
    to_der(pem, arguments.folder / "update.der")


if __name__ == "__main__":
    main()
