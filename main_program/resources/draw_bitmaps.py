#!/usr/bin/env python3
"""Draws the main program's bitmaps (our own simple art) as PNG files.

Run from this folder: python3 draw_bitmaps.py
"""
import struct
import zlib

BLUE = (31, 95, 139)
DARK = (15, 53, 80)
WHITE = (255, 255, 255)

# 5 x 7 glyphs, one string of five characters per row.
GLYPHS = {
    "N": ["#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"],
    "B": ["####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."],
    "R": ["####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"],
    "e": [".....", ".....", ".###.", "#...#", "#####", "#....", ".###."],
    "x": [".....", ".....", "#...#", ".#.#.", "..#..", ".#.#.", "#...#"],
    "t": [".#...", ".#...", "###..", ".#...", ".#...", ".#..#", "..##."],
    "a": [".....", ".....", ".###.", "....#", ".####", "#...#", ".####"],
    "c": [".....", ".....", ".###.", "#....", "#....", "#...#", ".###."],
    "k": ["#....", "#....", "#..#.", "#.#..", "##...", "#.#..", "#..#."],
    "s": [".....", ".....", ".####", "#....", ".###.", "....#", "####."],
    "u": [".....", ".....", "#...#", "#...#", "#...#", "#..##", ".##.#"],
    "r": [".....", ".....", "#.##.", "##..#", "#....", "#....", "#...."],
    "n": [".....", ".....", "#.##.", "##..#", "#...#", "#...#", "#...#"],
}


def canvas(width, height, colour):
    return [[colour] * width for _ in range(height)]


def fill(img, x0, y0, x1, y1, colour):
    for y in range(max(0, y0), min(len(img), y1)):
        for x in range(max(0, x0), min(len(img[0]), x1)):
            img[y][x] = colour


def text(img, x, y, words, colour):
    for ch in words:
        if ch == " ":
            x += 4
            continue
        for row, bits in enumerate(GLYPHS[ch]):
            for col, bit in enumerate(bits):
                if bit == "#":
                    fill(img, x + col, y + row, x + col + 1, y + row + 1, colour)
        x += 6
    return x


def text_width(words):
    return sum(4 if ch == " " else 6 for ch in words) - 1


def triangle(img, x, y, pointing_right, colour):
    for i in range(4):
        height = 7 - 2 * i
        column = x + i if pointing_right else x + 3 - i
        fill(img, column, y + i, column + 1, y + i + height, colour)


def save(name, img):
    height = len(img)
    width = len(img[0])
    raw = b"".join(b"\x00" + bytes(c for px in row for c in px) for row in img)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9))
    png += chunk(b"IEND", b"")
    with open(name, "wb") as out:
        out.write(png)


def frame_button(resource, label, visible_width, arrow, pressed):
    """A 137 x 22 button of which the first `visible_width` pixels show."""
    img = canvas(137, 22, WHITE)
    colour = DARK if pressed else BLUE
    fill(img, 1, 1, visible_width - 1, 20, colour)
    shift = 1 if pressed else 0
    width = text_width(label) + (6 if arrow else 0)
    x = (visible_width - width) // 2 + shift
    y = 7 + shift
    if arrow == "left":
        triangle(img, x, y, False, WHITE)
        x += 6
    x = text(img, x, y, label, WHITE)
    if arrow == "right":
        triangle(img, x + 1, y, True, WHITE)
    save(f"bitmap_{resource}.png", img)


def main():
    for pressed, resource in ((False, 166), (True, 168)):
        frame_button(resource, "Next", 38, "right", pressed)
    for pressed, resource in ((False, 167), (True, 169)):
        frame_button(resource, "Back", 37, "left", pressed)
    for pressed, resource in ((False, 161), (True, 164)):
        frame_button(resource, "Reset", 51, None, pressed)
    for pressed, resource in ((False, 196), (True, 197)):
        frame_button(resource, "Return", 51, None, pressed)

    # Title bar: a rule under the title and a cross that opens the menu.
    bar = canvas(216, 24, WHITE)
    fill(bar, 0, 21, 216, 23, BLUE)
    fill(bar, 5, 9, 16, 12, BLUE)
    fill(bar, 9, 5, 12, 16, BLUE)
    save("bitmap_207.png", bar)

    # Logo: the rule continued to the screen's edge.
    logo = canvas(105, 28, WHITE)
    fill(logo, 0, 21, 105, 23, BLUE)
    save("bitmap_208.png", logo)

    # Home: a small house.
    home = canvas(20, 30, WHITE)
    for i in range(6):
        fill(home, 7 - i, 2 + i, 8 + i, 3 + i, BLUE)
    fill(home, 3, 8, 12, 16, BLUE)
    fill(home, 6, 11, 9, 16, WHITE)
    save("bitmap_206.png", home)

    # Any other picture button of a list: a small arrow box.
    for pressed, resource in ((False, 106), (True, 109)):
        box = canvas(10, 16, WHITE)
        fill(box, 0, 2, 10, 14, DARK if pressed else BLUE)
        triangle(box, 3, 5, True, WHITE)
        save(f"bitmap_{resource}.png", box)


if __name__ == "__main__":
    main()
