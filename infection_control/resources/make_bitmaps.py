#!/usr/bin/env python3
"""Draws Sanivor's bitmaps: the title strip (110), the home picture (109) and
the main menu's picture (116). Run from this folder to write the PNG files."""
import struct
import zlib

TEAL = (0, 96, 112)
DARK = (0, 60, 72)
LIGHT = (200, 232, 236)
WHITE = (255, 255, 255)
RED = (190, 30, 45)


def write_png(path, pixels):
    height, width = len(pixels), len(pixels[0])
    raw = b"".join(b"\x00" + bytes(c for p in row for c in p) for row in pixels)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                  chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def canvas(width, height, colour):
    return [[colour] * width for _ in range(height)]


def blend(a, b, t):
    return tuple(int(a[i] + (b[i] - a[i]) * t) for i in range(3))


# A 5 x 7 pixel font for the letters the pictures need.
GLYPHS = {
    "S": ["01111", "10000", "10000", "01110", "00001", "00001", "11110"],
    "A": ["01110", "10001", "10001", "11111", "10001", "10001", "10001"],
    "N": ["10001", "11001", "10101", "10011", "10001", "10001", "10001"],
    "I": ["11111", "00100", "00100", "00100", "00100", "00100", "11111"],
    "V": ["10001", "10001", "10001", "10001", "01010", "01010", "00100"],
    "O": ["01110", "10001", "10001", "10001", "10001", "10001", "01110"],
    "R": ["11110", "10001", "10001", "11110", "10100", "10010", "10001"],
    "D": ["11110", "10001", "10001", "10001", "10001", "10001", "11110"],
    "E": ["11111", "10000", "10000", "11110", "10000", "10000", "11111"],
    "M": ["10001", "11011", "10101", "10101", "10001", "10001", "10001"],
    " ": ["00000"] * 7,
}


def text(pixels, x, y, word, scale, colour):
    for letter in word:
        for row, bits in enumerate(GLYPHS[letter]):
            for col, bit in enumerate(bits):
                if bit == "1":
                    for dy in range(scale):
                        for dx in range(scale):
                            pixels[y + row * scale + dy][x + col * scale + dx] = colour
        x += 6 * scale


def title_strip():
    p = canvas(240, 26, TEAL)
    for y in range(26):
        for x in range(240):
            p[y][x] = blend(DARK, TEAL, y / 25)
    for x in range(240):
        p[25][x] = LIGHT
    return p


def home():
    p = canvas(15, 17, TEAL)
    for y in range(2, 9):  # roof
        half = y - 2
        for x in range(7 - half, 8 + half):
            p[y][x] = WHITE
    for y in range(9, 15):  # walls, with a door
        for x in range(3, 12):
            p[y][x] = WHITE
    for y in range(11, 15):
        for x in range(6, 9):
            p[y][x] = TEAL
    return p


def menu_picture():
    p = canvas(200, 60, WHITE)
    for y in range(60):  # a shield with a cross
        inset = 0 if y < 36 else (y - 36) * 20 // 24
        for x in range(8 + inset, 52 - inset):
            p[y][x] = TEAL
    for y in range(14, 40):
        for x in range(26, 34):
            p[y][x] = WHITE
    for y in range(23, 31):
        for x in range(17, 43):
            p[y][x] = WHITE
    text(p, 62, 12, "SANIVOR", 3, DARK)
    text(p, 62, 42, "DEMO", 1, RED)
    for x in range(62, 184):
        p[38][x] = TEAL
    return p


if __name__ == "__main__":
    write_png("bitmap_110.png", title_strip())
    write_png("bitmap_109.png", home())
    write_png("bitmap_116.png", menu_picture())
