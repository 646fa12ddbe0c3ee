"""Renders an SVG drawing on black, as the BMP or JPEG file that the output's suffix asks for.

usage: logo.py <drawing.svg> <picture.bmp|picture.jpg>
"""
import io
import subprocess
import sys

from PIL import Image


def main(drawing, picture):
    png = subprocess.run(["rsvg-convert", "--background-color=black", drawing], check=True, capture_output=True).stdout
    Image.open(io.BytesIO(png)).convert("RGB").save(picture, quality=92)


if __name__ == "__main__":
    main(*sys.argv[1:])
