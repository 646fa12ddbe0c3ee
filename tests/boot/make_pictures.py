"""Writes one picture in many encodings, each with the pixels that an independent decoder finds in it as <name>.rgb.

usage: make_pictures.py <folder>
"""
import io
import struct
import subprocess
import sys
from pathlib import Path

from PIL import Image, ImageDraw

SIZE = (101, 61)  # no multiple of a byte, of a row's padding or of a JPEG block

JPEG_OPTIONS = {
    "1x1": "-sample 1x1 -quality 95",
    "2x2": "-sample 2x2 -optimize",
    "restart": "-sample 2x2 -restart 3B",
    "2x1": "-sample 2x1",
    "progressive": "-progressive",
    "grey": "-grayscale",
}


def drawing() -> Image.Image:
    ramp = Image.linear_gradient("L")
    image = Image.merge("RGB", (ramp, ramp.rotate(90), Image.radial_gradient("L"))).resize(SIZE)
    pen = ImageDraw.Draw(image)
    pen.ellipse((10, 5, 50, 45), fill="red", outline="white")
    pen.line((0, 60, 100, 20), fill="black")
    return image


def encoded(image: Image.Image, kind: str) -> bytes:
    file = io.BytesIO()
    image.save(file, kind)
    return file.getvalue()


def four_bit_bmp(image: Image.Image) -> bytes:
    """Pillow reads this depth and packs its rows, but does not write the file."""
    indexed = image.quantize(16)
    palette = Image.frombytes("RGB", (16, 1), bytes(indexed.getpalette()[:48])).tobytes("raw", "BGRX")
    rows = indexed.tobytes("raw", "P;4", (image.width + 7) // 8 * 4, -1)
    start = 54 + len(palette)
    return struct.pack("<2sI4xIIiiHH24x", b"BM", start + len(rows), start, 40, *image.size, 1, 4) + palette + rows


def run(command: str, data: bytes) -> bytes:
    return subprocess.run(command.split(), input=data, check=True, capture_output=True).stdout


def main(folder: Path) -> None:
    def write(name: str, file: bytes, readable: bytes):
        (folder / name).write_bytes(file)
        (folder / f"{name}.rgb").write_bytes(Image.open(io.BytesIO(readable)).convert("RGB").tobytes())

    folder.mkdir(parents=True, exist_ok=True)
    image = drawing()
    bitmaps = {bits: encoded(image.convert(mode), "BMP") for bits, mode in {1: "1", 8: "P", 24: "RGB", 32: "RGBA"}.items()}
    for bits, file in {**bitmaps, 4: four_bit_bmp(image)}.items():
        write(f"{bits}.bmp", file, file)
    for name, options in JPEG_OPTIONS.items():
        file = run(f"cjpeg {options}", encoded(image, "PPM"))
        write(f"{name}.jpg", file, run("djpeg -nosmooth", file))


if __name__ == "__main__":
    main(Path(sys.argv[1]))
