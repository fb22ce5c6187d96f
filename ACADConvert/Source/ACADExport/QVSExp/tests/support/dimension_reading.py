"""How an outside reader shows a dimension: its texts, as rows and stacks,
and what its block draws at the ends of its line.

Both the source's block and the export's are read the same way. A text is
its rows from the top, a stack (a fraction, deviations, an upper part
alone) as (upper/lower), blanks left out. The texts of a block that stand
side by side make one row; two that start together, one above the other,
are a stack, and one raised or lowered alone its upper or lower part (the
export writes each part of a stack as a text of its own).

At an end of a linear dimension's line the block draws a terminator of a
shape (a dot, a pointed arrow, a tick, nothing), and an extension line
from the measured point, or none.
"""

import math
import re

from ezdxf.tools.text import MTextParser, TokenType

ROW_BREAKS = (TokenType.NEW_PARAGRAPH, TokenType.NEW_COLUMN, TokenType.WRAP_AT_DIMLINE)
# One diameter sign, whichever a drawing writes.
SIGNS = {'\u00d8': '\u2205', '\u00f8': '\u2205'}


def rows_of(text):
    """The rows a multiline text shows, its stacks as (upper/lower)."""
    text = re.sub(r'\\[UM]\+0?([0-9A-Fa-f]{4})', lambda m: chr(int(m.group(1), 16)), text)
    # A caret in a stack parts deviations: no caret code.
    text = re.sub(r'(\\S[^;]*?)\^(?! )', r'\1^ ', text)
    rows = ['']
    for t in MTextParser(text):
        if t.type in ROW_BREAKS:
            rows.append('')
        elif t.type == TokenType.STACK:
            rows[-1] += '(%s/%s)' % (t.data[0].replace(' ', ''), t.data[1].replace(' ', ''))
        elif t.type == TokenType.WORD:
            rows[-1] += t.data
    return [''.join(SIGNS.get(c, c) for c in r) for r in rows if r]


def texts_of(doc, block):
    """The texts a block draws, those of the blocks it refers to too."""
    found = []
    for e in block:
        kind = e.dxftype()
        if kind in ('MTEXT', 'TEXT'):
            found.append(e)
        elif kind == 'INSERT':
            try:
                found += [v for v in e.virtual_entities() if v.dxftype() in ('MTEXT', 'TEXT')]
            except Exception:
                pass
    return found


def block_rows(doc, block):
    """The rows of a block's texts, from the top."""
    if block is None:
        return []
    texts = texts_of(doc, block)
    if not texts:
        return []
    first = texts[0]
    if first.dxftype() == 'MTEXT' and first.dxf.hasattr('text_direction'):
        a = math.atan2(first.dxf.text_direction[1], first.dxf.text_direction[0])
    else:
        a = math.radians(first.dxf.get('rotation', 0))
    u, v = (math.cos(a), math.sin(a)), (-math.sin(a), math.cos(a))
    o = first.dxf.insert
    # Each row of each text: where it starts along the first text, its base
    # line across it, its height and the text it shows.
    pieces = []
    for n, b in enumerate(texts):
        p = b.dxf.insert
        start = 0
        if b.dxftype() == 'MTEXT':
            rows = rows_of(b.text)
            # The height its characters are drawn with.
            heights = re.findall(r'\\H([0-9.]+);', b.text)
            h = float(heights[-1]) if heights and float(heights[-1]) > 0 else (b.dxf.get('char_height', 1) or 1)
            at = b.dxf.get('attachment_point', 1)
            shift = -h if at <= 3 else (-h / 2 if at <= 6 else 0)
            # Attached at its middle or its right its first row starts that
            # share of its length (characters 0.6 of their height wide)
            # before its point.
            start = -((at - 1) % 3) / 2 * 0.6 * h * len(rows[0] if rows else '')
        else:
            rows = rows_of(b.dxf.text)
            h = b.dxf.get('height', 1) or 1
            shift = 0
        s = (p[0] - o[0]) * u[0] + (p[1] - o[1]) * u[1] + start
        t = (p[0] - o[0]) * v[0] + (p[1] - o[1]) * v[1] + shift
        for k, row in enumerate(rows):
            pieces.append([s, t - 1.5 * h * k, h, row, n])
    # Two texts that start together, one above the other within a stack's
    # reach, are a stack, whatever stands beside them.
    pieces.sort(key=lambda q: (q[0], -q[1]))
    stacked = []
    for q in pieces:
        last = stacked[-1] if stacked else None
        h = max(q[2], last[2]) if last else q[2]
        if last is not None and not last[5] and last[4] != q[4] and abs(last[0] - q[0]) < 0.2 * h and \
                0.3 * h < last[1] - q[1] < 1.7 * h:
            stacked[-1] = [last[0], q[1], h, '(%s/%s)' % (last[3], q[3]), q[4], True]
        else:
            stacked.append(q + [False])
    # Rows from the top: a text less than a character height below the one
    # above it shares its row.
    stacked.sort(key=lambda q: -q[1])
    rows = []
    for q in stacked:
        if rows and rows[-1][-1][1] - q[1] < max(q[2], rows[-1][-1][2]):
            rows[-1].append(q)
        else:
            rows.append([q])
    shown = []
    for row in rows:
        # A text raised or lowered alone against the row's others is its
        # upper or lower part.
        plain = [q for q in row if not q[5]]
        base = sorted(q[1] for q in plain)[len(plain) // 2] if len(plain) > 1 else None
        row.sort(key=lambda q: q[0])
        out = ''
        for q in row:
            if q[5] or base is None:
                out += q[3]
            elif q[1] - base > 0.5 * q[2]:
                out += '(%s/)' % q[3]
            elif base - q[1] > 0.5 * q[2]:
                out += '(/%s)' % q[3]
            else:
                out += q[3]
        shown.append(out)
    return shown


# Ends of linear dimensions.

def xy(v):
    return (v[0], v[1])


def linear_frame(e):
    """A linear dimension's origins, a point of its line and the line's
    direction; the direction of its extension lines."""
    d, x1, x2 = xy(e.dxf.defpoint), xy(e.dxf.defpoint2), xy(e.dxf.defpoint3)
    if e.dimtype & 7 == 0:
        a = math.radians(e.dxf.get('angle', 0))
        along = (math.cos(a), math.sin(a))
    else:
        n = math.hypot(x2[0] - x1[0], x2[1] - x1[1])
        along = ((x2[0] - x1[0]) / n, (x2[1] - x1[1]) / n) if n > 1e-12 else (1, 0)
    oblique = e.dxf.get('oblique_angle', 0) if e.dimtype & 7 == 1 else 0
    if abs(oblique) > 1e-9:
        b = math.radians(oblique)
        across = (math.cos(b), math.sin(b))
    else:
        across = (-along[1], along[0])
    return x1, x2, d, along, across


def foot(q, d, along, across):
    """Where the extension line from q meets the dimension line."""
    # q + s across = d + t along
    det = across[0] * along[1] - across[1] * along[0]
    if abs(det) < 1e-12:
        return q
    rx, ry = d[0] - q[0], d[1] - q[1]
    s = (rx * along[1] - ry * along[0]) / det
    return (q[0] + s * across[0], q[1] + s * across[1])


def primitives(doc, block, depth=0):
    """The lines, circles, arcs and fills a block draws, with the names of
    the blocks it places at their insertion points."""
    out = []
    for e in block:
        kind = e.dxftype()
        if kind == 'INSERT':
            out.append(('INSERT', xy(e.dxf.insert), e.dxf.name.upper().lstrip('_')))
            if depth < 4:
                try:
                    out += primitives(doc, list(e.virtual_entities()), depth + 1)
                except Exception:
                    pass
        elif kind == 'LINE':
            out.append(('LINE', xy(e.dxf.start), xy(e.dxf.end), depth))
        elif kind in ('CIRCLE', 'ARC'):
            out.append(('ROUND', xy(e.dxf.center), e.dxf.radius))
        elif kind in ('SOLID', 'TRACE'):
            out.append(('FILL', [xy(e.dxf.get(n)) for n in ('vtx0', 'vtx1', 'vtx2', 'vtx3')]))
        elif kind in ('LWPOLYLINE', 'POLYLINE'):
            try:
                points = [xy(p) for p in (e.get_points('xy') if kind == 'LWPOLYLINE' else e.points())]
            except Exception:
                points = []
            out += [('LINE', points[i], points[i + 1], depth) for i in range(len(points) - 1)]
        elif kind == 'HATCH':
            try:
                points = [xy(v) for p in e.paths for v in getattr(p, 'vertices', [])]
            except Exception:
                points = []
            if points:
                out.append(('FILL', points))
    return out


DOTS = {'DOT', 'DOTSMALL', 'DOTBLANK', 'ORIGIN', 'ORIGIN2', 'SMALL'}
TICKS = {'OBLIQUE', 'ARCHTICK', 'INTEGRAL'}
POINTED = {'', 'CLOSED', 'CLOSEDBLANK', 'CLOSEDFILLED', 'OPEN', 'OPEN30', 'OPEN90'}


def shape_at(parts, end, along, size):
    """The shape of the terminator a block draws at the end of its line."""
    tol = 1e-6 * max(1.0, size)

    def at(p):
        return math.hypot(p[0] - end[0], p[1] - end[1]) <= tol

    for part in parts:
        if part[0] == 'INSERT' and at(part[1]):
            name = part[2]
            if name in DOTS:
                return 'dot'
            if name in TICKS:
                return 'tick'
            if name == 'NONE':
                return 'none'
            if name in POINTED:
                return 'pointed'
    if any(p[0] == 'ROUND' and at(p[1]) and p[2] > tol for p in parts):
        return 'dot'
    if any(p[0] == 'FILL' and any(at(v) for v in p[1]) for p in parts):
        return 'pointed'
    for p in parts:
        if p[0] != 'LINE':
            continue
        a, b = p[1], p[2]
        dx, dy = b[0] - a[0], b[1] - a[1]
        n = math.hypot(dx, dy)
        if n <= tol:
            continue
        # Its angle to the dimension line.
        sine = abs(dx * along[1] - dy * along[0]) / n
        if not 0.02 < sine < 0.98:
            continue
        if at(a) or at(b):
            return 'pointed'
        if at(((a[0] + b[0]) / 2, (a[1] + b[1]) / 2)):
            return 'tick'
    return 'none'


def extension_drawn(parts, q, end, size):
    """Whether the block draws a line from the measured point q toward the
    dimension line, along the extension line: one of its own (the blocks
    it places are arrowheads) reaching the dimension line."""
    tol = 1e-6 * max(1.0, size)
    ex, ey = end[0] - q[0], end[1] - q[1]
    n = math.hypot(ex, ey)
    if n <= tol:
        # On the line itself: nothing tells.
        return None
    for p in parts:
        if p[0] != 'LINE' or p[3] > 0:
            continue
        a, b = p[1], p[2]
        dist = [abs((c[0] - q[0]) * ey - (c[1] - q[1]) * ex) / n for c in (a, b)]
        along = sorted(((c[0] - q[0]) * ex + (c[1] - q[1]) * ey) / (n * n) for c in (a, b))
        if max(dist) <= tol and along[1] - along[0] > tol / n and along[0] < 1 and along[1] >= 1 - tol / n:
            return True
    return False


def linear_ends(doc, e):
    """Per origin of a linear dimension: the point, whether its extension
    line is drawn and the terminator's shape at its end of the line."""
    block = doc.blocks.get(e.dxf.geometry)
    if block is None:
        return []
    parts = primitives(doc, block)
    x1, x2, d, along, across = linear_frame(e)
    size = max(1.0, *(abs(c) for c in x1 + x2 + d))
    ends = []
    for q in (x1, x2):
        end = foot(q, d, along, across)
        ends.append((q, extension_drawn(parts, q, end, size), shape_at(parts, end, along, size)))
    return ends
