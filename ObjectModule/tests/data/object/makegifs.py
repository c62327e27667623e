#!/usr/bin/python3
"""Writes the animated-picture fixtures of the object tests.

tenframes.gif: 8 x 6 pixels, ten frames; frame k is filled with palette
colour k (so a test can tell the frames apart by their colour).
oneframe.gif: the same size, one frame.

The image data is LZW-coded the simple way: a clear code before every two
pixels keeps every code five bits wide, which any decoder reads.
"""
import struct
import sys

PALETTE = [
    (255, 0, 0), (0, 255, 0), (0, 0, 255), (255, 255, 0),
    (255, 0, 255), (0, 255, 255), (128, 0, 0), (0, 128, 0),
    (0, 0, 128), (128, 128, 0), (0, 0, 0), (255, 255, 255),
    (64, 64, 64), (128, 128, 128), (192, 192, 192), (10, 20, 30),
]
WIDTH, HEIGHT = 8, 6
MIN_CODE = 4  # 16 colours
CLEAR, END = 1 << MIN_CODE, (1 << MIN_CODE) + 1


def lzw(pixels):
    codes = []
    for i, p in enumerate(pixels):
        if i % 2 == 0:
            codes.append(CLEAR)
        codes.append(p)
    codes.append(END)
    # After a clear the table holds 18 entries; two pixels add at most one,
    # so every code fits in MIN_CODE + 1 bits.
    bits, nbits, out = 0, 0, bytearray()
    for c in codes:
        bits |= c << nbits
        nbits += MIN_CODE + 1
        while nbits >= 8:
            out.append(bits & 0xFF)
            bits >>= 8
            nbits -= 8
    if nbits:
        out.append(bits & 0xFF)
    blocks = bytearray([MIN_CODE])
    for i in range(0, len(out), 255):
        chunk = out[i:i + 255]
        blocks.append(len(chunk))
        blocks += chunk
    blocks.append(0)
    return bytes(blocks)


def gif(frames):
    data = bytearray(b"GIF89a")
    data += struct.pack("<HHBBB", WIDTH, HEIGHT, 0xF3, 0, 0)  # 16-colour global table
    for r, g, b in PALETTE:
        data += bytes([r, g, b])
    data += b"\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00"  # loop forever
    for colour in frames:
        data += b"\x21\xF9\x04\x00\x0A\x00\x00\x00"  # 100 ms per frame
        data += b"\x2C" + struct.pack("<HHHHB", 0, 0, WIDTH, HEIGHT, 0)
        data += lzw([colour] * (WIDTH * HEIGHT))
    data += b"\x3B"
    return bytes(data)


def main(folder):
    with open(folder + "/tenframes.gif", "wb") as f:
        f.write(gif(list(range(10))))
    with open(folder + "/oneframe.gif", "wb") as f:
        f.write(gif([3]))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else ".")
