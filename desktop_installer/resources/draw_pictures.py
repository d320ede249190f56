#!/usr/bin/env python3
"""Draws the installer's pictures: bitmap_131.png, the 800 x 600 picture that
fills its window (a desktop computer handing the package to a handheld), and
bitmap_130.png, a small one that the program loads without showing.

Run it from this folder; it needs nothing but the standard library."""
import struct
import zlib


class Canvas:
    def __init__(self, width, height, colour):
        self.width, self.height = width, height
        self.rows = [[colour] * width for _ in range(height)]

    def rect(self, x0, y0, x1, y1, colour):
        for y in range(max(y0, 0), min(y1, self.height)):
            row = self.rows[y]
            for x in range(max(x0, 0), min(x1, self.width)):
                row[x] = colour

    def rounded(self, x0, y0, x1, y1, radius, colour):
        for y in range(max(y0, 0), min(y1, self.height)):
            for x in range(max(x0, 0), min(x1, self.width)):
                cx = min(max(x, x0 + radius), x1 - 1 - radius)
                cy = min(max(y, y0 + radius), y1 - 1 - radius)
                if (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius:
                    self.rows[y][x] = colour

    def disc(self, cx, cy, radius, colour):
        self.rounded(cx - radius, cy - radius, cx + radius, cy + radius, radius, colour)

    def triangle(self, points, colour):
        (ax, ay), (bx, by), (cx, cy) = points

        def side(px, py, qx, qy, rx, ry):
            return (qx - px) * (ry - py) - (qy - py) * (rx - px)

        for y in range(min(ay, by, cy), max(ay, by, cy) + 1):
            for x in range(min(ax, bx, cx), max(ax, bx, cx) + 1):
                s1 = side(ax, ay, bx, by, x, y)
                s2 = side(bx, by, cx, cy, x, y)
                s3 = side(cx, cy, ax, ay, x, y)
                if (s1 >= 0 and s2 >= 0 and s3 >= 0) or (s1 <= 0 and s2 <= 0 and s3 <= 0):
                    if 0 <= x < self.width and 0 <= y < self.height:
                        self.rows[y][x] = colour

    def png(self, path):
        raw = b"".join(b"\0" + bytes(c for pixel in row for c in pixel) for row in self.rows)
        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))
        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)
        with open(path, "wb") as out:
            out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                      chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


# Block letters, five columns by seven rows.
LETTERS = {
    "C": ["01111", "10000", "10000", "10000", "10000", "10000", "01111"],
    "L": ["10000", "10000", "10000", "10000", "10000", "10000", "11111"],
    "I": ["11111", "00100", "00100", "00100", "00100", "00100", "11111"],
    "N": ["10001", "11001", "10101", "10011", "10001", "10001", "10001"],
    "A": ["01110", "10001", "10001", "11111", "10001", "10001", "10001"],
    "X": ["10001", "01010", "00100", "00100", "00100", "01010", "10001"],
    "S": ["01111", "10000", "10000", "01110", "00001", "00001", "11110"],
}


def word(canvas, text, x, y, cell, colour):
    for letter in text:
        for row, bits in enumerate(LETTERS[letter]):
            for column, bit in enumerate(bits):
                if bit == "1":
                    canvas.rect(x + column * cell, y + row * cell,
                                x + (column + 1) * cell - 1, y + (row + 1) * cell - 1, colour)
        x += 6 * cell


def cross(canvas, cx, cy, arm, thickness, colour):
    canvas.rect(cx - thickness, cy - arm, cx + thickness, cy + arm, colour)
    canvas.rect(cx - arm, cy - thickness, cx + arm, cy + thickness, colour)


def window_picture():
    c = Canvas(800, 600, (0, 0, 0))
    for y in range(600):  # deep teal, lighter towards the bottom
        t = y / 599
        colour = (int(12 + 30 * t), int(70 + 70 * t), int(96 + 70 * t))
        c.rect(0, y, 800, y + 1, colour)
    white = (245, 248, 250)
    word(c, "CLINAXIS", 400 - (8 * 6 * 8 - 8) // 2, 48, 8, white)
    c.rect(150, 126, 650, 130, (120, 200, 190))

    # The desktop computer: screen, stand and foot.
    c.rounded(90, 200, 370, 400, 10, (40, 44, 52))
    c.rect(106, 216, 354, 384, (214, 236, 240))
    for i, y in enumerate(range(236, 370, 22)):
        c.rect(124, y, 124 + (200 if i % 2 == 0 else 150), y + 8, (150, 180, 190))
    c.rect(215, 400, 245, 440, (40, 44, 52))
    c.rounded(170, 438, 290, 456, 6, (40, 44, 52))

    # The handheld: body, screen with the suite's cross, buttons.
    c.rounded(560, 170, 710, 470, 22, (52, 56, 66))
    c.rect(576, 196, 694, 380, (236, 244, 246))
    c.disc(635, 288, 44, (32, 140, 120))
    cross(c, 635, 288, 30, 9, white)
    for x in (590, 622, 654, 686):
        c.disc(x - 2, 425, 10, (90, 96, 108))

    # The package on its way: dots and an arrow head.
    for x in range(390, 520, 22):
        c.disc(x, 300, 6, (250, 200, 80))
    c.triangle(((520, 278), (520, 322), (548, 300)), (250, 200, 80))
    return c


def small_picture():
    c = Canvas(32, 32, (32, 140, 120))
    cross(c, 16, 16, 11, 4, (245, 248, 250))
    return c


if __name__ == "__main__":
    window_picture().png("bitmap_131.png")
    small_picture().png("bitmap_130.png")
