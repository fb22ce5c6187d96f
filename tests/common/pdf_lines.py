"""The straight lines a PDF draws, as qpdf hands out its page contents.

    pdf_lines.py PDF [X0 Y0 X1 Y1]

Prints one line per family of parallel lines the pages draw (each piece at
least 1 mm long; only those within the box, in millimetres from the page's
lower left, when one is given):

    angle A lines N spacing S length L

A is the direction in whole degrees from 0 to 179 (pieces within 2 degrees
of each other are one family), N the count of distinct lines (pieces on one
line count once), S the median distance between neighbouring lines and L the
median length of the pieces, both in millimetres.

qpdf decodes the streams; the path operators are read here (m, l, re, cm,
q and Q), nothing else of the file.
"""

import math
import os
import re
import subprocess
import sys
import tempfile

MM = 25.4 / 72
# Shorter pieces have no direction to speak of at the print's resolution.
SHORTEST = 1.0
# Directions this close are one family.
SAME_DIRECTION = 2.0
# Lines this close across are one line.
SAME_LINE = 0.3


def segments(pdf):
    """Every straight piece the contents draw, in millimetres."""
    with tempfile.TemporaryDirectory() as folder:
        plain = os.path.join(folder, 'plain.pdf')
        subprocess.run(['qpdf', '--qdf', '--object-streams=disable', pdf, plain], check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        with open(plain, 'rb') as f:
            data = f.read()
    out = []
    for body in re.findall(rb'stream\r?\n(.*?)endstream', data, re.S):
        ctm = [1.0, 0.0, 0.0, 1.0, 0.0, 0.0]
        stack, last, first = [], None, None
        for line in body.split(b'\n'):
            words = line.split()
            if not words:
                continue
            op = words[-1]
            try:
                nums = [float(w) for w in words[:-1]]
            except ValueError:
                continue

            def at(x, y):
                a, b, c, d, e, f = ctm
                return ((a * x + c * y + e) * MM, (b * x + d * y + f) * MM)

            if op == b'q':
                stack.append(ctm[:])
            elif op == b'Q' and stack:
                ctm = stack.pop()
            elif op == b'cm' and len(nums) == 6:
                a, b, c, d, e, f = nums
                A, B, C, D, E, F = ctm
                ctm = [a * A + b * C, a * B + b * D, c * A + d * C, c * B + d * D, e * A + f * C + E,
                       e * B + f * D + F]
            elif op == b'm' and len(nums) == 2:
                last = first = at(*nums)
            elif op == b'l' and len(nums) == 2 and last is not None:
                p = at(*nums)
                out.append((last, p))
                last = p
            elif op == b'h' and last is not None and first is not None:
                out.append((last, first))
                last = first
            elif op == b're' and len(nums) == 4:
                x, y, w, h = nums
                corners = [at(x, y), at(x + w, y), at(x + w, y + h), at(x, y + h)]
                out.extend(zip(corners, corners[1:] + corners[:1]))
    return out


def families(pieces):
    found = []
    for (x1, y1), (x2, y2) in pieces:
        length = math.hypot(x2 - x1, y2 - y1)
        if length < SHORTEST:
            continue
        angle = math.degrees(math.atan2(y2 - y1, x2 - x1)) % 180
        for family in found:
            d = abs(angle - family['angle']) % 180
            if min(d, 180 - d) <= SAME_DIRECTION:
                break
        else:
            family = {'angle': angle, 'pieces': [], 'directions': []}
            found.append(family)
        family['pieces'].append(((x1, y1), length))
        family['directions'].append((angle, length))
    for family in found:
        # The mean direction of the pieces, each weighed by its length.
        c = sum(length * math.cos(2 * math.radians(angle)) for angle, length in family['directions'])
        s = sum(length * math.sin(2 * math.radians(angle)) for angle, length in family['directions'])
        family['angle'] = math.degrees(math.atan2(s, c)) / 2 % 180
        a = math.radians(family['angle'])
        across = (-math.sin(a), math.cos(a))
        offsets = sorted(p[0] * across[0] + p[1] * across[1] for p, _ in family['pieces'])
        lines = [offsets[0]]
        for o in offsets[1:]:
            if o - lines[-1] > SAME_LINE:
                lines.append(o)
        gaps = sorted(b - a for a, b in zip(lines, lines[1:]))
        lengths = sorted(length for _, length in family['pieces'])
        family['lines'] = len(lines)
        family['spacing'] = gaps[len(gaps) // 2] if gaps else 0.0
        family['length'] = lengths[len(lengths) // 2]
    return sorted(found, key=lambda f: f['angle'])


def within(piece, box):
    (x1, y1), (x2, y2) = piece
    x0, y0, x3, y3 = box
    return all(x0 <= x <= x3 and y0 <= y <= y3 for x, y in ((x1, y1), (x2, y2)))


def main(argv):
    pieces = segments(argv[1])
    if len(argv) == 6:
        box = [float(v) for v in argv[2:6]]
        pieces = [p for p in pieces if within(p, box)]
    for family in families(pieces):
        print('angle %d lines %d spacing %.2f length %.2f' %
              (round(family['angle']) % 180, family['lines'], family['spacing'], family['length']))
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
