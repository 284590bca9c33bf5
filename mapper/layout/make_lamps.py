#!/usr/bin/env python3
"""Draws the lamp images and writes them as XPM data to lamp_images.h beside this script.

The build compiles the written file; run this script again only after changing a drawing:
    python3 mapper/layout/make_lamps.py
"""

import math
import os

HAT_SIZE = 31
HAT_CENTRE = 15
BUTTON_SIZE = 15


# Hat lamps: 31 x 31, one colour on a transparent ground.

def hat_dot():
    """The 5 x 5 centre dot without its four corners."""
    return {(r, c) for r in range(13, 18) for c in range(13, 18)
            if r not in (13, 17) or c not in (13, 17)}


def straight_arrow():
    """An arrow pointing up, its tip on the top edge of the centre column."""
    pixels = set()
    for row in range(4):  # the head: 1, 3, 5 and 7 pixels wide
        pixels |= {(row, c) for c in range(HAT_CENTRE - row, HAT_CENTRE + row + 1)}
    for row in range(4, 11):  # the shaft; rows 11 and 12 keep it clear of the dot
        pixels |= {(row, c) for c in range(14, 17)}
    return pixels


def diagonal_arrow():
    """An arrow pointing up and right, within rows 4-12 and columns 18-26."""
    pixels = set()
    for r in range(4, 13):
        for c in range(18, 27):
            head = c - r >= 18
            # Three pixel diagonals make the shaft; its last row, 18 to 20, stays clear
            # of the dot.
            shaft = 30 <= r + c <= 32
            if head or shaft:
                pixels.add((r, c))
    return pixels


def target():
    """Two rings around the dot: one pixel wide at 4, two pixels wide at 6 to 7."""
    pixels = set()
    for r in range(HAT_SIZE):
        for c in range(HAT_SIZE):
            distance = math.hypot(r - HAT_CENTRE, c - HAT_CENTRE)
            # Bounds chosen so that the thin ring stays clear of the dot.
            if 3.7 <= distance < 4.7 or 5.8 <= distance < 7.5:
                pixels.add((r, c))
    return pixels


def turn_clockwise(pixels, quarters):
    last = HAT_SIZE - 1
    for _ in range(quarters):
        pixels = {(c, last - r) for r, c in pixels}
    return pixels


def hat_images():
    images = [hat_dot()]
    for direction in range(8):  # 0 up, then clockwise
        arrow = straight_arrow() if direction % 2 == 0 else diagonal_arrow()
        images.append(hat_dot() | turn_clockwise(arrow, direction // 2))
    images.append(hat_dot() | target())
    return images


# Button lamps: 15 x 15 discs with the button number.

def in_disc(r, c):
    return (r - 7) ** 2 + (c - 7) ** 2 <= 45


def disc_roles():
    """Maps every pixel of the disc to its role."""
    roles = {}
    for r in range(BUTTON_SIZE):
        for c in range(BUTTON_SIZE):
            if not in_disc(r, c):
                continue
            edge = any(not in_disc(r + dr, c + dc)
                       for dr, dc in ((-1, 0), (1, 0), (0, -1), (0, 1)))
            roles[(r, c)] = "outline" if edge else "body"
    for pixel in ((1, 5), (1, 4), (2, 3), (3, 2), (4, 1)):
        assert roles[pixel] == "outline"
        roles[pixel] = "arc"
    for pixel in ((2, 5), (3, 3), (5, 2)):
        assert roles[pixel] == "body"
        roles[pixel] = "highlight"
    for pixel in ((9, 12), (10, 12), (11, 11), (12, 9), (12, 10)):
        assert roles[pixel] == "body"
        roles[pixel] = "shade"
    return roles


# The strokes of a seven-segment display, in a cell 3 wide and 5 high.
SEGMENTS = {
    "a": {(0, 0), (0, 1), (0, 2)},
    "g": {(2, 0), (2, 1), (2, 2)},
    "d": {(4, 0), (4, 1), (4, 2)},
    "f": {(0, 0), (1, 0), (2, 0)},
    "b": {(0, 2), (1, 2), (2, 2)},
    "e": {(2, 0), (3, 0), (4, 0)},
    "c": {(2, 2), (3, 2), (4, 2)},
}
DIGIT_SEGMENTS = {
    0: "abcdef", 2: "abdeg", 3: "abcdg", 4: "bcfg", 5: "acdfg",
    6: "acdefg", 7: "abc", 8: "abcdefg", 9: "abcdfg",
}
DIGIT_TOP = 5


def digit(value, left, one_column):
    """The pixels of one digit whose cell starts at column left; a 1 is a single column."""
    if value == 1:
        return {(DIGIT_TOP + r, left + one_column) for r in range(5)}
    pixels = set()
    for segment in DIGIT_SEGMENTS[value]:
        pixels |= {(DIGIT_TOP + r, left + c) for r, c in SEGMENTS[segment]}
    return pixels


def number(value):
    if value < 10:
        return digit(value, 6, 1)
    # The tens digit is always a 1, in column 5; the units digit's cell is columns 7-9.
    return digit(1, 5, 0) | digit(value % 10, 7, 2)


def button_images():
    roles = disc_roles()
    images = []
    for value in range(1, 17):
        image = dict(roles)
        for pixel in number(value):
            assert image[pixel] == "body"
            image[pixel] = "digit"
        images.append(image)
    return images


# XPM output.

HAT_COLOURS = [(" ", "None"), ("r", "#FF0000")]
ON_COLOURS = {"digit": ("k", "Black"), "arc": ("s", "#C0C0C0"), "body": ("b", "#00FF00"),
              "highlight": ("h", "#FFFFFF"), "outline": ("o", "#808080"),
              "shade": ("d", "#008000")}
OFF_COLOURS = {"digit": ("k", "Black"), "highlight": ("h", "#FF0000"),
               "arc": ("s", "#C0C0C0"), "shade": ("d", "#A52A2A"),
               "outline": ("o", "#808080"), "body": ("b", "#CC3232")}


def xpm(name, size, palette, pixel_char):
    lines = ['"%d %d %d 1",' % (size, size, len(palette))]
    lines += ['"%s c %s",' % (char, colour) for char, colour in palette]
    rows = ["".join(pixel_char(r, c) for c in range(size)) for r in range(size)]
    lines += ['"%s",' % row for row in rows]
    lines[-1] = lines[-1].rstrip(",")
    return "static const char* const %s[] = {\n%s\n};\n" % (name, "\n".join(lines))


def hat_xpm(index, pixels):
    return xpm("s_hatLamp%d" % index, HAT_SIZE, HAT_COLOURS,
               lambda r, c: "r" if (r, c) in pixels else " ")


def button_xpm(name, image, colours):
    palette = [(" ", "None")] + list(colours.values())
    return xpm(name, BUTTON_SIZE, palette,
               lambda r, c: colours[image[(r, c)]][0] if (r, c) in image else " ")


def table(name, entries):
    return "static const char* const* const %s[] = {\n%s\n};\n" % (
        name, "\n".join("    %s," % entry for entry in entries))


def main():
    parts = ["// Written by make_lamps.py from its drawings; change the script, not this file.\n",
             "#pragma once\n"]
    hats = hat_images()
    for index, pixels in enumerate(hats):
        parts.append(hat_xpm(index, pixels))
    buttons = button_images()
    for index, image in enumerate(buttons):
        parts.append(button_xpm("s_buttonLampOn%d" % index, image, ON_COLOURS))
        parts.append(button_xpm("s_buttonLampOff%d" % index, image, OFF_COLOURS))
    parts.append(table("s_hatLamps", ["s_hatLamp%d" % i for i in range(len(hats))]))
    parts.append(table("s_buttonLampsOn", ["s_buttonLampOn%d" % i for i in range(16)]))
    parts.append(table("s_buttonLampsOff", ["s_buttonLampOff%d" % i for i in range(16)]))
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "lamp_images.h")
    with open(path, "w") as out:
        out.write("\n".join(parts))


if __name__ == "__main__":
    main()
