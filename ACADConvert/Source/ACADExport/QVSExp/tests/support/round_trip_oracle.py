"""What an outside reader finds of a drawing and of its export through Tarven.

    round_trip_oracle.py FOLDER SOURCE.dxf LABEL=RESULT.dxf... [PDF=PRINT.pdf LINES=pdf_lines.py SCALE=S]

SOURCE is the drawing as the user gave it (a DWG reaches us as the engine's
DXF of it, since ezdxf reads no DWG); FOLDER is where the user's drawing lies,
where the import looks for the files it refers to. Each RESULT is an export
read back (a DWG again through the engine's DXF). PRINT is the drawing
printed at the scale S (page millimetres a drawing unit), its lines read by
LINES through qpdf. Every line printed is one difference between the source
and a result, led by its LABEL (PDF for the print); nothing printed means
every result holds what the source does. When the source has pattern
hatches and no print is given, a last line "print: ..." asks for one. Exit
status 3: ezdxf cannot read the source at all.

Both sides are read by ezdxf and summed up the same way: the count of each
kind Tarven carries over, the words of the texts, the boundary paths of each
hatch, the vertices of each polyline, what each block reference shows, the
text and the measure of each dimension, and the extents of model space
without its texts (ezdxf can only guess how much room a text takes), without
unbounded lines and with each dimension by the points it is drawn through
(Tarven draws its arrows and texts at its own sizes). Then by place: each
text's box (both sides measured by one estimate, see TextLine; an aligned
or fitted text by the ends of its base line; each line of a multiline text
the export holds line for line, each line of one it wraps otherwise by
where its paragraph's alignment puts it), leaders, tolerance frames,
tables and multilines in the extents on both sides (by the points they
are drawn through, within the room Tarven's sizes may take),
each polyline's vertices where the source has them, each hatch's paths by
their areas, and the directions of pattern lines in the print.

The source is first taken through the conversions the import and the export
make, so that a kind that comes out as another is expected as that other:
KINDS and Summary.convert say which. Conversions that move an object or
change its size, stated where they are taken into account:
- model space is read as its active viewport shows it, turned by the view's
  direction and twist (active_view);
- a text taller than Tarven's tallest is set at that height (TALLEST_TEXT);
  the export narrows a text's width factor by its font's correction
  (SHX_NARROWING, TRUE_TYPE_NARROWING); an aligned or fitted text is set at
  its own height from its first point; each paragraph of a multiline text
  stands by its own alignment within the text's width (paragraph_sides); a
  text on a plane seen from below reads forwards at its own rotation; a
  text of a vertical style, one seen aslant and one laid out in columns are
  not placed by the estimate;
- a hatch's curved boundary is written as straight pieces (EXPORT_SAG);
- mirrored and distorted texts become fills of their glyphs (Summary.text).
"""

import contextlib
import importlib.util
import io
import math
import os
import re
import struct
import sys
from collections import Counter

import ezdxf
from ezdxf import bbox, path, recover
from ezdxf.math import OCS, Matrix44, Vec3
from ezdxf.tools.text import MTextParagraphAlignment, MTextParser, TokenType, plain_mtext
from ezdxf.tools.text import plain_text as text_plain

# What each source kind comes out as; a kind not named comes out as itself.
# None: nothing comes out.
KINDS = {
    # Tarven keeps a helix as the spline it is drawn as.
    'HELIX': 'SPLINE',
    # Old-style 2D and 3D polylines become Tarven polylines, written as
    # lightweight ones; polyface and polygon meshes are drawn (DRAWN).
    'POLYLINE': 'LWPOLYLINE',
    # A 3D face is the outline of its visible edges.
    '3DFACE': 'LWPOLYLINE',
    # A 2D solid or a trace is a colouring of its corners: a solid hatch.
    'SOLID': 'HATCH', 'TRACE': 'HATCH',
    # Tarven has no ray: the import leaves it out.
    'RAY': None,
    # Arc-aligned texts and OLE frames are not imported.
    'ARCALIGNEDTEXT': None, 'OLE2FRAME': None, 'OLEFRAME': None,
    # A viewport of model space only frames a view.
    'VIEWPORT': None,
    # The engine keeps an underlay as a record it does not read: it draws
    # nothing of it.
    'PDFUNDERLAY': None, 'DWFUNDERLAY': None, 'DGNUNDERLAY': None,
    # A light lights a rendering: the engine draws nothing of it.
    'LIGHT': None,
}

# Kinds Tarven draws itself, or holds as what the engine draws of them; the
# export writes each as a block of lines, arcs, fills and texts. Their texts
# are compared; the rest is Tarven's drawing of them, no kind carried over,
# and it is left out of the extents.
DRAWN = {
    'LEADER', 'MULTILEADER', 'TOLERANCE', 'MLINE', 'ACAD_TABLE',
    # What the engine draws of a body, a region, a surface, a mesh or a
    # proxy, of the dimensions the import has no converter for, and of the
    # other kinds without one.
    '3DSOLID', 'REGION', 'BODY', 'SURFACE', 'EXTRUDEDSURFACE', 'LOFTEDSURFACE', 'REVOLVEDSURFACE',
    'SWEPTSURFACE', 'PLANESURFACE', 'NURBSURFACE', 'MESH', 'ACAD_PROXY_ENTITY', 'ARC_DIMENSION',
    'LARGE_RADIAL_DIMENSION', 'SECTIONOBJECT',
}

# The reserved arrowheads Tarven has a terminator for, by name, with or
# without the underscore; the others it draws from their blocks.
TERMINATORS = {'NONE', 'DOT', 'OBLIQUE', 'CLOSED', 'OPEN', 'OPEN90', 'CLOSEDBLANK', 'ARCHTICK', 'OPEN30',
               'DOTSMALL'}

TEXTS = {'TEXT', 'MTEXT', 'ATTRIB', 'ATTDEF'}
# A count the reader cannot foresee.
ANY = 'any'
UNBOUNDED = {'XLINE', 'RAY'}
# Nesting deeper than this is a block that holds itself.
DEPTH = 16
# Coincident points, in drawing units: the engine's length tolerance.
TOLERANCE = 1e-7


class Unreadable(Exception):
    """ezdxf cannot read the source at all."""


def read(path_name, lenient):
    try:
        return ezdxf.readfile(path_name)
    except Exception:
        if not lenient:
            raise
    try:
        return recover.readfile(path_name)[0]
    except Exception:
        pass
    try:
        return ezdxf.read(io.StringIO(without_layouts(path_name)))
    except Exception as error:
        raise Unreadable(str(error))


def without_layouts(path_name):
    """The file without its layouts.

    ezdxf reads no file whose layouts name block records that are not there,
    not even to recover it; model space is read without them.
    """
    with open(path_name, encoding='utf-8', errors='surrogateescape') as f:
        lines = f.read().splitlines()
    kept, skipping = [], False
    for i in range(0, len(lines) - 1, 2):
        code, value = lines[i].strip(), lines[i + 1]
        if code == '0':
            skipping = value.strip() == 'LAYOUT'
        if not skipping:
            kept.append('%s\n%s' % (code, value))
    return '\n'.join(kept) + '\n'


def active_view(doc):
    """How the model's active viewport turns it (None for the plan view):
    the import reads model space as that viewport shows it."""
    try:
        record = doc.viewports.get('*Active')[0]
    except Exception:
        return None
    direction = Vec3(record.dxf.get('direction', (0, 0, 1)))
    twist = record.dxf.get('view_twist', 0)
    if direction.is_null or (direction.normalize().isclose(Vec3(0, 0, 1)) and abs(twist) < 1e-12):
        return None
    ocs = OCS(direction)
    # Into the viewport's axes, turned by its twist.
    into = Matrix44.ucs(ocs.ux, ocs.uy, ocs.uz)
    into.inverse()
    return into @ Matrix44.z_rotate(math.radians(twist))


# The backslash codes of a multiline text the engine reads; it drops any
# other code with its backslash.
CODES = set('AaBbIiN%CcFfGHhKkLlOoPpQqSTtWw\\{}')
# Stands for a caret while ezdxf reads the codes.
CARET = '\ue000'


def carets(value):
    """A DXF value as the engine reads its carets: ^ and a blank is a caret,
    ^ and a character from @ on the control character 64 below it, and the
    value ends at the character 0. ezdxf leaves a multiline text's carets as
    they stand."""
    out, i = [], 0
    while i < len(value):
        c = value[i]
        if c == '^' and i + 1 < len(value):
            after = value[i + 1]
            if after == ' ':
                out.append('^')
                i += 2
                continue
            if ord(after) >= 64:
                if ord(after) == 64:
                    break
                out.append(chr(ord(after) - 64))
                i += 2
                continue
        out.append(c)
        i += 1
    return ''.join(out)


def plain_text(contents):
    """The words a multiline text shows, read as the engine reads its codes:
    a colour code takes the character after its number as its end, whatever
    it is, and a code the engine does not know shows nothing. In what the
    export writes, "^ " is a caret (a caret is written so)."""
    contents = re.sub(r'\\[UM]\+0?([0-9A-Fa-f]{4})', lambda m: chr(int(m.group(1), 16)), carets(contents))
    out, i = [], 0
    while i < len(contents):
        c = contents[i]
        if c == '\\' and i + 1 < len(contents):
            code = contents[i + 1]
            if code not in CODES:
                i += 2
                continue
            if code in 'Cc':
                j = i + 2
                if j < len(contents) and contents[j] == '-':
                    j += 1
                while j < len(contents) and contents[j].isdigit():
                    j += 1
                if j < len(contents) and contents[j] != ';':
                    out.append(contents[i:j] + ';')
                    i = j + 1
                    continue
        out.append(c)
        i += 1
    # Tarven has one kind of fraction: a diagonal one is written with a bar.
    text = re.sub(r'(\\S[^;^/#]*)#', r'\1/', ''.join(out))
    # A caret is a character here: ezdxf would take it as one of the DXF's
    # carets again.
    return plain_mtext(text.replace('^', CARET)).replace(CARET + ' ', '^').replace(CARET, '^')


def chained(inner, outer):
    if inner is None:
        return outer
    return inner if outer is None else inner @ outer


def mirrors(matrix):
    if matrix is None:
        return False
    ux, uy = matrix.ux, matrix.uy
    return ux.x * uy.y - ux.y * uy.x < 0


def distorts(matrix):
    """Whether the matrix, as the sheet shows it, scales x and y differently
    or shears them."""
    if matrix is None:
        return False
    ux, uy = matrix.ux, matrix.uy
    a, b = math.hypot(ux.x, ux.y), math.hypot(uy.x, uy.y)
    return abs(a - b) > 1e-9 * max(a, b, 1) or abs(ux.x * uy.x + ux.y * uy.y) > 1e-9 * max(a * b, 1)


def drawn_by_proxy(e):
    """Whether a proxy's graphic draws anything: its count of primitives,
    after its size, is not 0."""
    graphic = getattr(e, 'proxy_graphic', None)
    return bool(graphic) and len(graphic) >= 8 and struct.unpack('<ii', graphic[:8])[1] > 0


def distortion(matrix):
    """How much longer the matrix makes a length at most, as the sheet shows
    it."""
    if matrix is None:
        return 1
    ux, uy = matrix.ux, matrix.uy
    return max(math.hypot(ux.x, ux.y), math.hypot(uy.x, uy.y), 1e-12)


def crosses(a, b, c, d):
    """Whether segment a-b crosses segment c-d."""
    def side(p, q, r):
        return (q[0] - p[0]) * (r[1] - p[1]) - (q[1] - p[1]) * (r[0] - p[0])
    return side(a, b, c) * side(a, b, d) < 0 and side(c, d, a) * side(c, d, b) < 0


# Texts by where they stand. ezdxf can only guess how much room a text
# takes; both sides are measured by one estimate of their own, so that what
# is compared is where a text stands, not how wide a font is: a character is
# 0.6 of the text's height wide, a blank and the narrow letters i, l, I and
# the full stop and comma 0.3, times the text's width factor. A line of a
# multiline text lies 5/3 of its height (times its spacing factor) below
# the one before; lines longer than a text's width are wrapped at blanks.
NARROW = set(' ilI.,')
# A multiline text's code of width factor, as its own text keeps it.
WIDTH_CODE = re.compile(r'\\W(-?[0-9.]+)(x?);')
# Conversions that change where a text stands or how large it is:
# - Tarven holds no text taller than this: a taller one is set at this
#   height at its point.
TALLEST_TEXT = 10000
# - the export writes a text's width factor narrower by the correction of
#   the font it names (TrueType: "\\f" codes; else its SHX font), so that
#   the font prints as wide as Tarven's does: the estimate of an exported
#   text takes the correction back.
TRUE_TYPE_NARROWING, SHX_NARROWING = 0.04, 0.035
# - an aligned or fitted text is set at its own height from its first
#   point, whatever the second says: it is compared by the two ends of its
#   base line at that height, the start with the start and the end with the
#   end.


def shares(chars):
    return sum(0.3 if c in NARROW else 0.6 for c in chars)


class TextLine:
    """One line of a text: its words, the box it takes on the sheet (the
    corners' extents; corners 0 and 3 are one end of it, 1 and 2 the
    other), where its base line starts and its height; `by_ends` compares
    the two ends of its box, `slack` is how much further its text may run
    across its lines than estimated (a text the estimate wraps)."""

    def __init__(self, words, corners, height, by_ends=False, slack=0.0):
        self.words = tuple(words)
        self.corners = corners
        self.box = (min(p.x for p in corners), min(p.y for p in corners),
                    max(p.x for p in corners), max(p.y for p in corners))
        self.origin = corners[0] if corners else Vec3()
        self.height = height
        self.by_ends = by_ends
        self.slack = slack

    def ends(self):
        c = self.corners
        return (c[0] + c[3]) * 0.5, (c[1] + c[2]) * 0.5

    def distance(self, other):
        if self.by_ends:
            # Each end where one of the other's ends is, whichever way the
            # two read: a text a length off is not.
            (a, b), (p, q) = self.ends(), other.ends()
            return min(max((a - p).magnitude, (b - q).magnitude), max((a - q).magnitude, (b - p).magnitude))
        return max(abs(a - b) for a, b in zip(self.box, other.box))


def width_factor(contents, exported):
    """The width factor a multiline text's own codes set last, 1 without;
    an exported text's with the export's narrowing taken back."""
    found = None
    for found in WIDTH_CODE.finditer(contents or ''):
        pass
    if not found:
        return 1.0
    try:
        value = float(found.group(1))
    except ValueError:
        return 1.0
    if exported:
        value += TRUE_TYPE_NARROWING if '\\f' in contents else SHX_NARROWING
    return value if value > 0 else 1.0


def text_lines(e, content, exported):
    """The lines of a text placed on the sheet, by the estimate above: a
    single-line text (its words `content`) by its alignment, a multiline
    text by its attachment."""
    kind = e.dxftype()
    if kind == 'MTEXT':
        return mtext_lines(e, exported)
    height = min(e.dxf.get('height', 1) or 1, TALLEST_TEXT)
    factor = e.dxf.get('width', 1) or 1
    chars = plain_single_line(content)
    words = content.split()
    if not words:
        return []
    angle = math.radians(e.dxf.get('rotation', 0))
    halign, valign = e.dxf.get('halign', 0), e.dxf.get('valign', 0)
    insert = Vec3(e.dxf.insert)
    align = Vec3(e.dxf.get('align_point', e.dxf.insert))
    width = shares(chars) * height * factor
    by_ends = halign in (3, 5)
    # Its points lie in its own plane, the sheet sees them from above.
    ocs = e.ocs()
    axes = (ocs.to_wcs(Vec3(math.cos(angle), math.sin(angle), 0)),
            ocs.to_wcs(Vec3(-math.sin(angle), math.cos(angle), 0)))
    insert, align = ocs.to_wcs(insert), ocs.to_wcs(align)
    u, v = axes
    if u.x * v.y - u.y * v.x < 0:
        # Its plane only places it: seen from below, it still reads forwards
        # at its own rotation.
        axes = (Vec3(math.cos(angle), math.sin(angle), 0), Vec3(-math.sin(angle), math.cos(angle), 0))
    if by_ends or (halign == 0 and valign == 0):
        origin, x0 = insert, 0.0
    else:
        origin = align
        x0 = {1: -width / 2, 2: -width, 4: -width / 2}.get(halign, 0.0)
    # From the base line: a middle text is halved by its point, a top one
    # hangs from it.
    y0 = -height / 2 if halign == 4 or valign == 2 else -height if valign == 3 else 0.0
    # A backward text runs the other way from its point, one upside down
    # hangs below its base line.
    flags = e.dxf.get('text_generation_flag', 0)
    if flags & 2:
        x0 = -x0 - width
    if flags & 4:
        y0 = -y0 - height
    return [TextLine(words, rectangle(origin, axes, x0, y0, width, height), height, by_ends)]


def aslant(e):
    """Whether the text's plane does not face the sheet: Tarven sets it flat
    at its point, where the estimate, which knows no text seen aslant, does
    not follow it."""
    normal = Vec3(e.dxf.get('extrusion', (0, 0, 1)))
    return normal.is_null or abs(abs(normal.normalize().z) - 1) > 1e-9


def plain_single_line(content):
    """A single-line text's characters: its %% codes as the characters they
    stand for."""
    try:
        return text_plain(content)
    except Exception:
        return content


def rectangle(origin, axes, x0, y0, width, height):
    """The corners of the box in the text's axes (along and across it), as
    the sheet shows them."""
    u, v = axes
    at = origin + u * x0 + v * y0
    return [Vec3(p.x, p.y, 0) for p in (at, at + u * width, at + u * width + v * height, at + v * height)]


def paragraph_sides(contents, count, column):
    """The side each of a multiline text's `count` paragraphs stands by
    within the text's width (0 left, 1 centre, 2 right), as ezdxf reads
    their alignment codes; a paragraph of no alignment of its own, a
    justified or distributed one, by the attachment's `column`."""
    sides = {MTextParagraphAlignment.LEFT: 0, MTextParagraphAlignment.CENTER: 1, MTextParagraphAlignment.RIGHT: 2}
    found, align = [], None
    try:
        for token in MTextParser(carets(contents or '')):
            # The alignment in force at a paragraph's end is its own.
            align = token.ctx.paragraph.align
            if token.type == TokenType.NEW_PARAGRAPH:
                found.append(sides.get(align, column))
                align = None
    except Exception:
        return [column] * count
    found.append(sides.get(align, column) if align is not None else column)
    # The words read leave out empty paragraphs at the end; a text ezdxf
    # parts otherwise: unknown.
    return found[:count] if len(found) >= count else [column] * count


def mtext_lines(e, exported):
    height = min(e.dxf.get('char_height', 1) or 1, TALLEST_TEXT)
    factor = width_factor(e.text, exported)
    # Along its direction and across it in its plane.
    normal = Vec3(e.dxf.get('extrusion', (0, 0, 1))).normalize()
    if e.dxf.hasattr('text_direction') and not Vec3(e.dxf.text_direction).is_null:
        along = Vec3(e.dxf.text_direction).normalize()
    else:
        along = e.ocs().to_wcs(Vec3(math.cos(math.radians(e.dxf.get('rotation', 0))),
                                    math.sin(math.radians(e.dxf.get('rotation', 0))), 0))
    axes = (along, normal.cross(along).normalize())
    angle = math.atan2(along.y, along.x)
    attachment = e.dxf.get('attachment_point', 1)
    column, row = (attachment - 1) % 3, (attachment - 1) // 3
    limit = e.dxf.get('width', 0) or 0
    paragraphs = plain_text(e.text).split('\n')
    sides = paragraph_sides(e.text, len(paragraphs), column)

    def width_of(chars):
        return shares(chars.rstrip()) * height * factor

    # Each line: its characters, the side it stands by and its paragraph;
    # each wrapped paragraph how wide it is unwrapped.
    lines, unwrapped = [], []
    for n, paragraph in enumerate(paragraphs):
        words = paragraph.split()
        if limit > 0 and shares(paragraph) * height * factor > limit:
            # Where it wraps is the engine's: the text may reach as far as
            # the paragraph would unwrapped.
            unwrapped.append((width_of(paragraph), sides[n]))
            # Wrapped at blanks where it runs past the text's width.
            line = []
            for word in words:
                if line and shares(' '.join(line + [word])) * height * factor > limit:
                    lines.append((' '.join(line), sides[n], n))
                    line = []
                line.append(word)
            lines.append((' '.join(line), sides[n], n))
        else:
            lines.append((paragraph.rstrip(), sides[n], n))
    widest = max([width_of(chars) for chars, _, _ in lines] + [w for w, _ in unwrapped] + [0.0])
    # Each line stands by its side within the text's width (as wide as its
    # widest line where it defines none), which the attachment's column
    # starts, halves or ends at the text's point.
    frame = limit if limit > 0 else widest
    left = (0.0, -frame / 2, -frame)[column]

    def start(width, side):
        return left + (0.0, (frame - width) / 2, frame - width)[side]

    step = height * 5 / 3 * (e.dxf.get('line_spacing_factor', 1) or 1)
    total = height + step * (len(lines) - 1)
    top = {0: 0.0, 1: total / 2, 2: total}[row]
    # Where a text of a width wraps is its engine's, by the font's own
    # measure: each line may take another; any text may take one line more.
    slack = step * (len(lines) if limit > 0 else 1)
    insert = Vec3(e.dxf.insert)
    out = MultilineText(angle, column, row)
    out.anchors = [insert.dot(out.axis()) + left + frame * share for share in (0.0, 0.5, 1.0)]
    out.paragraphs = [(Counter(p.split()), side) for p, side in zip(paragraphs, sides)]
    reach = [(start(w, side), start(w, side) + w) for w, side in unwrapped]
    for i, (chars, side, _) in enumerate(lines):
        words = chars.split()
        if not words:
            continue
        # Blanks before the words take their room.
        width = width_of(chars)
        x0 = start(width, side)
        reach.append((x0, x0 + width))
        out.append(TextLine(words, rectangle(insert, axes, x0, top - i * step - height, width, height),
                            height, slack=slack))
    # The whole text, its empty lines too.
    x0 = min([r[0] for r in reach] or [left])
    x1 = max([r[1] for r in reach] or [left])
    out.extent = rectangle(insert, axes, x0, top - total, x1 - x0, total)
    return out


class MultilineText(list):
    """The lines of a multiline text, with its direction and the column and
    row of its attachment point (0 left or top, 1 centre or middle, 2 right
    or bottom); `anchors` are where a line standing by its left, centre or
    right stands along the text's direction, `paragraphs` the words of each
    paragraph with the side it stands by."""

    def __init__(self, angle, column, row):
        super().__init__()
        self.angle, self.column, self.row = angle, column, row
        self.extent = []
        self.anchors = []
        self.paragraphs = []

    def axis(self):
        return Vec3(math.cos(self.angle), math.sin(self.angle), 0)

    def frame(self, corners):
        """The extents of the corners in the text's own axes."""
        u = self.axis()
        v = Vec3(-math.sin(self.angle), math.cos(self.angle), 0)
        xs = [p.dot(u) for p in corners]
        ys = [p.dot(v) for p in corners]
        return min(xs), min(ys), max(xs), max(ys)

    def row_offset(self, lines):
        """How far the lines stand across the text's direction from its
        estimate at the edge its attachment point's row holds."""
        a, b = self.frame(self.extent), self.frame([p for line in lines for p in line.corners])
        return abs((a[3] - b[3], (a[1] + a[3] - b[1] - b[3]) / 2, a[1] - b[1])[self.row])

    def anchor_offset(self, line):
        """How far a line stands along the text's direction from where the
        side of a paragraph its words belong to puts it: its left, middle
        or right at that side's anchor."""
        x0, _, x1, _ = self.frame(line.corners)
        words = Counter(line.words)
        sides = {side for held, side in self.paragraphs if not (words - held)} or {0, 1, 2}
        return min(abs((x0, (x0 + x1) / 2, x1)[side] - self.anchors[side]) for side in sides)


class Summary:
    """One drawing's model space, summed up.

    A fact is a pair (what, value): ('kind', 'LINE'), ('paths', 2) for a
    hatch of two boundary paths, ('vertices', '4 closed') for a polyline,
    ('dimension', its words). `facts` counts them over the whole model space,
    block contents included. `blocks` counts each block reference by the
    kinds it shows; `block_facts` keeps what each reference of a signature
    holds and `block_boxes` the extents of each, in the order met. `loose` is
    the extents of what lies in model space outside block references.
    """

    def __init__(self, doc, source, folder):
        self.doc, self.source, self.folder = doc, source, folder
        self.facts = Counter()
        self.words = Counter()
        self.fills = 0
        self.blocks = Counter()
        self.block_facts = {}
        self.block_boxes = {}
        self.drawn = 0
        self.unread_proxies = 0
        self.loose = bbox.BoundingBox()
        self.box = self.loose
        self.text_room = bbox.BoundingBox()
        # What the drawn kinds are drawn through for certain, the room they
        # may take, and how many drawn objects have no room estimated.
        self.drawn_points = bbox.BoundingBox()
        self.drawn_room = bbox.BoundingBox()
        self.unroomed = 0
        # Each polyline's vertices and closure; each hatch's path areas;
        # each pattern line family of the source's hatches.
        self.polylines = []
        self.hatches = []
        self.patterns = []
        # Where each text's lines stand: a list of TextLine for each text.
        self.texts = []
        self.attmode = doc.header.get('$ATTMODE', 1)
        self.view = active_view(doc) if source else None
        msp = doc.modelspace()
        # A leader's note is drawn with its leader.
        self.notes = {e.dxf.get('annotation_handle') for e in msp.query('LEADER')} - {None}
        for e in msp:
            if self.shown(e) and e.dxf.handle not in self.notes:
                self.top(e)

    def count(self, what, value, inside):
        self.facts[(what, value)] += 1
        if inside is not None:
            inside[(what, value)] += 1

    # What is shown.

    def shown(self, e):
        # ezdxf names a 3D face's hidden edges so.
        return e.dxftype() == '3DFACE' or not (e.dxf.is_supported('invisible') and e.dxf.get('invisible', 0))

    def attribute_shown(self, a):
        return self.attmode == 2 or (self.attmode == 1 and not a.is_invisible)

    # Walking model space and blocks.

    def top(self, e):
        if e.dxftype() == 'INSERT':
            self.reference(e)
        else:
            self.entity(e, None, None)

    def reference(self, e):
        """A block reference, and the references of a multiple insert."""
        inside = Counter()
        self.box = bbox.BoundingBox()
        for ref in self.copies(e):
            self.block(ref, None, inside, 0)
        box, self.box = self.box, self.loose
        # A reference that shows only texts is compared by its texts: the
        # export writes a text of several lines as a block of its lines. One
        # that shows nothing is not written.
        kinds = sorted((value, n) for (what, value), n in inside.items() if what in ('kind', 'drawn'))
        if kinds:
            signature = ' '.join('%s=%d' % kv for kv in kinds)
            self.blocks[signature] += 1
            self.block_facts.setdefault(signature, []).append(inside)
            self.block_boxes.setdefault(signature, []).append(box)
        elif box.has_data:
            self.loose.extend(box)

    def copies(self, e):
        return list(e.multi_insert()) if e.mcount > 1 else [e]

    def block(self, ref, outer, inside, depth):
        matrix = chained(ref.matrix44(), outer)
        for a in ref.attribs:
            if self.shown(a) and self.attribute_shown(a):
                self.entity(a, outer, inside)
        layout = self.doc.blocks.get(ref.dxf.name)
        if layout is None or depth >= DEPTH:
            return
        for e in layout:
            if not self.shown(e):
                continue
            kind = e.dxftype()
            if kind == 'INSERT':
                for nested in self.copies(e):
                    self.block(nested, matrix, inside, depth + 1)
            elif kind == 'ATTDEF':
                # Inside a reference only a constant definition shows, with
                # its value.
                if e.is_const and self.attribute_shown(e):
                    self.entity(e, matrix, inside)
            else:
                self.entity(e, matrix, inside)

    def placed(self, e, matrix):
        """The entity where the reference puts it and the view shows it, or
        None."""
        matrix = chained(matrix, self.view)
        if matrix is None:
            return e
        try:
            copy = e.copy()
            copy.transform(matrix)
            return copy
        except Exception:
            return None

    # One entity.

    def entity(self, e, matrix, inside):
        kind = e.dxftype()
        if kind in TEXTS:
            self.text(e, matrix, inside)
            return
        if self.source and kind == 'ACAD_PROXY_ENTITY' and not drawn_by_proxy(e):
            # A proxy that brings no drawing of itself shows nothing.
            return
        if self.source and self.mesh(e) and e.is_poly_face_mesh and not any(v.is_face_record for v in e.vertices):
            # A polyface mesh of no faces draws nothing (the import says so).
            return
        if self.source and kind == 'LEADER' and len(e.vertices) < 2:
            # A leader of one vertex is no line: nothing is made of it (the
            # import says so).
            return
        if self.source and (kind in DRAWN or self.mesh(e) or self.ordinate(e)):
            self.drawing(e, matrix, inside)
            return
        converted = self.convert(e, matrix) if self.source else kind
        if converted is None:
            return
        if self.source and kind == 'LWPOLYLINE' and self.widths_vary(e):
            self.pieces_of_wide(e, matrix, inside)
            return
        if self.source and kind == '3DFACE':
            self.face(e, matrix, inside)
            return
        if self.source and converted == 'HATCH' and not self.paths(e):
            # A fill of no boundary the drawing can take (a solid whose
            # outline crosses itself) is left out, and the export says so.
            return
        self.count('kind', converted, inside)
        if converted == 'HATCH':
            paths = self.paths(e)
            self.count('paths', paths, inside)
            if not paths:
                # Nothing is filled: it takes no room.
                return
            areas = self.path_areas(e, matrix)
            if areas:
                self.hatches.append(areas)
            if self.source and kind == 'HATCH':
                self.patterns += self.pattern_families(e, matrix)
        elif converted == 'LWPOLYLINE':
            outline = self.outline(e, matrix)
            self.count('vertices', outline, inside)
            if outline != ANY:
                vertices = self.vertex_positions(e, matrix)
                if vertices:
                    self.polylines.append(vertices)
        elif kind == 'DIMENSION':
            self.count('dimension', self.dimension(e, matrix), inside)
            if self.source and self.user_arrows(e):
                # An arrowhead Tarven has not is drawn from its block beside
                # the dimension, and both are one macro: a block reference
                # of the export, whose dimension is compared as any.
                self.drawn += 1
                # Where its arrowheads' blocks reach is not estimated.
                self.unroomed += 1
                if inside is not None:
                    inside[('drawn', 'drawn')] += 1
                return
            self.box.extend(self.dimension_points(e, matrix))
            return
        placed = self.placed(e, matrix)
        if placed is not None:
            self.extend(placed)

    def ordinate(self, e):
        # The export writes an ordinate dimension as what Tarven draws of it.
        return e.dxftype() == 'DIMENSION' and e.dimtype & 15 == 6

    def mesh(self, e):
        return e.dxftype() == 'POLYLINE' and not (e.is_2d_polyline or e.is_3d_polyline)

    def convert(self, e, matrix):
        kind = e.dxftype()
        if kind == 'LINE' and Vec3(e.dxf.start).isclose(Vec3(e.dxf.end), abs_tol=TOLERANCE):
            # A line of no length is no curve (the import counts it among
            # the degenerate ones it reports).
            return None
        if kind in ('LWPOLYLINE', 'POLYLINE') and self.degenerate(e):
            # So is a polyline whose vertices all coincide.
            return None
        if kind == 'CIRCLE' and e.dxf.radius <= 0:
            # The engine reads a negative radius as none; a circle of no
            # size is no curve.
            return None
        if kind in ('CIRCLE', 'ARC') and distorts(chained(matrix, self.view)):
            # A circle stretched more one way than the other is an ellipse.
            return 'ELLIPSE'
        if kind == 'LWPOLYLINE' and len(e) == 2 and not self.wide(e):
            # A polyline of one straight piece is a line, of one arc an arc.
            if e[0][4] == 0:
                return 'LINE'
            if not e.closed:
                return 'ARC'
        if kind == 'SHAPE':
            # A shape is drawn from its shape file, which the import looks
            # for beside the drawing; without it nothing is made (and the
            # import says which file is missing).
            return 'SHAPE' if self.shape_file(e) else None
        return KINDS.get(kind, kind)

    def widths(self, e):
        """Each piece's widths, as the import takes them: its own, or the
        polyline's constant width, or the line's weight where both are 0."""
        weight = e.dxf.get('lineweight', -3)
        weight = weight / 100 if weight > 0 else 0.18
        constant = e.dxf.get('const_width', 0)
        points = e.get_points()
        count = len(points) if e.closed else len(points) - 1
        out = []
        for i in range(max(count, 0)):
            a, b = points[i], points[(i + 1) % len(points)]
            if math.dist(a[:2], b[:2]) <= TOLERANCE:
                continue
            start, end = (a[2], a[3]) if any(p[2] or p[3] for p in points) else (constant, constant)
            if start == 0 and end == 0:
                start = end = weight
            out.append((a[4], start, end))
        return out

    def widths_vary(self, e):
        pieces = self.widths(e)
        return self.wide(e) and any(abs(p[1] - q[1]) > 1e-10 or abs(p[2] - q[2]) > 1e-10
                                    for p, q in zip(pieces, pieces[1:]))

    def pieces_of_wide(self, e, matrix, inside):
        """A polyline whose pieces differ in width is a block of its pieces,
        each a line or an arc in the line style of its width; the export
        writes one wider than 2.11 mm as a polyline of that width."""
        kinds = Counter()
        for bulge, start, end in self.widths(e):
            if max(0.18, (start + end) / 2) > 2.11:
                kinds[('kind', 'LWPOLYLINE')] += 1
                kinds[('vertices', '2')] += 1
            else:
                kinds[('kind', 'ARC' if bulge else 'LINE')] += 1
        box = bbox.BoundingBox()
        placed = self.placed(e, matrix)
        if placed is not None:
            box.extend(path.bbox([path.make_path(placed)]))
        self.block_of(kinds, box, inside)

    def block_of(self, kinds, box, inside):
        """What the import makes a macro of: in model space a block
        reference of its own, inside a reference part of what that shows."""
        for fact, n in kinds.items():
            self.facts[fact] += n
            if inside is not None:
                inside[fact] += n
        if inside is None:
            signature = ' '.join('%s=%d' % (v, n) for (w, v), n in sorted(kinds.items()) if w == 'kind')
            self.blocks[signature] += 1
            self.block_facts.setdefault(signature, []).append(kinds)
            self.block_boxes.setdefault(signature, []).append(box)
        elif box.has_data:
            self.box.extend(box)

    def face(self, e, matrix, inside):
        """A 3D face is the outline of the runs of its edges shown: one
        polyline, or a block of one for each run that hidden edges part."""
        placed = self.placed(e, matrix) or e
        corners = [Vec3(placed.dxf.get('vtx%d' % i)) for i in range(4)]
        flat = [Vec3(c.x, c.y, 0) for c in corners]
        length = [not flat[i].isclose(flat[(i + 1) % 4], abs_tol=TOLERANCE) for i in range(4)]
        shown = [length[i] and not e.is_invisible_edge(i) for i in range(4)]
        gap = [length[i] and e.is_invisible_edge(i) for i in range(4)]
        first = next(((i + 1) % 4 for i in range(4) if gap[i]), 0)
        runs, parted = [], True
        for step in range(4):
            edge = (first + step) % 4
            parted = parted or gap[edge]
            if not shown[edge]:
                continue
            if parted:
                runs.append([])
            parted = False
            runs[-1].append((flat[edge], flat[(edge + 1) % 4]))
        if not runs:
            return
        box = bbox.BoundingBox()
        kinds = Counter()
        for run in runs:
            closed = len(run) > 1 and run[0][0].isclose(run[-1][1], abs_tol=TOLERANCE)
            kinds[('kind', 'LWPOLYLINE')] += 1
            kinds[('vertices', '%d closed' % len(run) if closed else '%d' % (len(run) + 1))] += 1
            box.extend([p for segment in run for p in segment])
        if len(runs) == 1:
            for fact, n in kinds.items():
                self.count(*fact, inside)
            self.box.extend(box)
        else:
            self.block_of(kinds, box, inside)

    def degenerate(self, e):
        if e.dxftype() == 'LWPOLYLINE':
            points = [Vec3(p[0], p[1], 0) for p in e.get_points()]
        elif e.is_2d_polyline or e.is_3d_polyline:
            points = [Vec3(v.dxf.location) for v in e.vertices]
        else:
            return False
        return all(p.isclose(points[0], abs_tol=TOLERANCE) for p in points)

    def wide(self, e):
        return e.dxf.get('const_width', 0) > TOLERANCE or any(p[2] or p[3] for p in e.get_points())

    def shape_file(self, e):
        for style in self.doc.styles:
            name = style.dxf.get('font', '')
            if style.dxf.get('flags', 0) & 1 and name:
                return self.found(name if name.lower().endswith('.shx') else name + '.shx')
        return False

    def found(self, name):
        """Whether the import finds the file the drawing names: as named (a
        relative name from the drawing's folder), or beside the drawing."""
        name = name.replace('\\', '/')
        return (os.path.isfile(os.path.join(self.folder, name)) or
                os.path.isfile(os.path.join(self.folder, os.path.basename(name))))

    def paths(self, e):
        kind = e.dxftype()
        if kind == 'HATCH':
            if not self.source:
                return len(e.paths)
            # The import leaves out the box around a text, and the island a
            # text leaves in a solid fill.
            return sum(1 for p in e.paths
                       if not p.path_type_flags & 8 and not (p.path_type_flags & 128 and e.dxf.solid_fill))
        # A solid's outline runs through its corners in the order 0, 1, 3,
        # 2; the export writes no boundary that crosses itself.
        corners = [tuple(e.dxf.get('vtx%d' % i))[:2] for i in range(4)]
        a, b, c, d = corners
        return 0 if crosses(a, b, d, c) or crosses(b, d, c, a) else 1

    def path_areas(self, e, matrix):
        """The areas of a hatch's paths (the ones the import keeps), largest
        first, where the reference puts it and the view shows it; a solid's
        or a trace's of its corners."""
        placed = self.placed(e, matrix)
        if placed is None:
            return []
        areas = []
        try:
            if e.dxftype() != 'HATCH':
                corners = [Vec3(placed.dxf.get('vtx%d' % i)) for i in (0, 1, 3, 2)]
                corners = [placed.ocs().to_wcs(c) for c in corners]
                areas.append((polygon_area(corners), perimeter(corners)))
            else:
                for boundary in placed.paths:
                    if self.source and (boundary.path_type_flags & 8 or
                                        (boundary.path_type_flags & 128 and placed.dxf.solid_fill)):
                        continue
                    outline = path.from_hatch_boundary_path(boundary, placed.ocs(), placed.dxf.elevation.z)
                    points = list(outline.flattening(self.sag(outline)))
                    areas.append((polygon_area(points), perimeter(points)))
        except Exception:
            return []
        return sorted(areas, reverse=True)

    def pattern_families(self, e, matrix):
        """Each line family of a pattern hatch where the reference puts it
        and the view shows it: its direction (degrees, 0 to 180), how far
        apart its lines lie, its longest dash (None: drawn whole) and the
        hatch's size."""
        if e.dxf.solid_fill or not e.pattern or not e.pattern.lines:
            return []
        m = chained(matrix, self.view)
        ocs = e.ocs()

        def onsheet(v):
            w = ocs.to_wcs(Vec3(v.x, v.y, 0))
            if m is not None:
                w = m.transform_direction(w)
            return Vec3(w.x, w.y, 0)
        try:
            outline = [path.from_hatch_boundary_path(p, ocs, e.dxf.elevation.z) for p in e.paths]
            box = path.bbox(outline) if outline else bbox.BoundingBox()
            if m is not None and box.has_data:
                box = bbox.BoundingBox(m.transform_vertices([box.extmin, box.extmax]))
        except Exception:
            return []
        reach = max(box.size.x, box.size.y) if box.has_data else 0
        families = []
        for line in e.pattern.lines:
            a = math.radians(line.angle)
            along = onsheet(Vec3(math.cos(a), math.sin(a), 0))
            offset = onsheet(Vec3(line.offset))
            if along.is_null:
                continue
            spacing = abs(along.x * offset.y - along.y * offset.x) / along.magnitude
            drawn = [d for d in line.dash_length_items if d > 0]
            dash = max(drawn) * along.magnitude if line.dash_length_items else None
            if line.dash_length_items and not drawn:
                continue
            families.append((math.degrees(math.atan2(along.y, along.x)) % 180, spacing, dash, reach))
        return families

    def sag(self, outline):
        box = path.bbox([outline])
        size = max(box.size.x, box.size.y) if box.has_data else 1
        return max(size * 1e-4, 1e-9)

    def vertex_positions(self, e, matrix):
        """A polyline's vertices on the sheet, as `outline` counts them, and
        whether it is closed."""
        placed = self.placed(e, matrix)
        if placed is None:
            return None
        try:
            if placed.dxftype() == 'LWPOLYLINE':
                points = [Vec3(p.x, p.y, 0) for p in placed.vertices_in_wcs()]
                closed = placed.closed
            else:
                points = [Vec3(p.x, p.y, 0) for p in placed.points_in_wcs()]
                closed = placed.is_closed
        except Exception:
            return None
        points = [p for i, p in enumerate(points) if i == 0 or not p.isclose(points[i - 1], abs_tol=TOLERANCE)]
        if not closed and len(points) > 2 and points[0].isclose(points[-1], abs_tol=TOLERANCE):
            points, closed = points[:-1], True
        return points, closed

    def outline(self, e, matrix):
        """The vertices of a polyline: an open one whose ends meet is closed."""
        kind = e.dxftype()
        if kind == '3DFACE':
            return self.face_outline(e)
        if kind == 'LWPOLYLINE' and distorts(chained(matrix, self.view)) and any(p[4] for p in e.get_points()):
            # Its arcs seen aslant are pieces of ellipses, which the export
            # writes as many short pieces.
            return ANY
        if kind == 'LWPOLYLINE':
            points = [tuple(p[:2]) for p in e.get_points()]
            closed = e.closed
        else:
            points = [tuple(v.dxf.location)[:2] for v in e.vertices]
            closed = e.is_closed
        # A piece of no length is no curve: vertices that coincide with the
        # one before are one.
        points = [p for i, p in enumerate(points) if i == 0 or math.dist(p, points[i - 1]) > TOLERANCE]
        if not closed and len(points) > 2 and math.dist(points[0], points[-1]) <= TOLERANCE:
            points, closed = points[:-1], True
        return '%d%s' % (len(points), ' closed' if closed else '')

    def face_outline(self, e):
        corners = [tuple(e.dxf.get('vtx%d' % i))[:2] for i in range(4)]
        edges = [i for i in range(4) if math.dist(corners[i], corners[(i + 1) % 4]) > TOLERANCE]
        shown = [i for i in edges if not e.is_invisible_edge(i)]
        if shown == edges:
            return '%d closed' % len(edges)
        return 'edges %s' % shown

    # Dimensions.

    def dimension(self, e, matrix):
        """A dimension's text and what it measures.

        Tarven draws a dimension itself, at its own sizes: its lines, arrows
        and texts are not the drawing's, but its definition points, what it
        measures and its text are. The text is what its drawing shows, its
        characters in order without blanks; a stack's parts read one after
        the other, as the texts Tarven draws a stack as do."""
        chars = ''
        for piece in self.pieces(e):
            if piece.dxftype() == 'MTEXT':
                chars += plain_text(re.sub(r'(\\S[^;]*?)[/#^]', r'\1 ', piece.text))
            elif piece.dxftype() == 'TEXT':
                chars += piece.plain_text()
        chars = ''.join(chars.split())
        if self.source and not chars:
            # Where the drawing draws no text, Tarven shows the value.
            chars = self.value_shown(e, matrix)
        measured = self.measurement(e, matrix)
        return chars if measured is None else '%s (%.5g)' % (chars, measured)

    def value_shown(self, e, matrix):
        override = e.dxf.get('text', '')
        if self.measurement(e, matrix) is None:
            # An angle shows the text its drawing draws.
            return ''
        if override and '<>' not in override:
            return ''.join(plain_text(override).split())
        style = e.override()
        value = '%.*f' % (int(style.get('dimdec', 4) or 0), self.measurement(e, matrix))
        if '.' in value:
            value = value.rstrip('0').rstrip('.')
        sign = {3: '\u2205', 4: 'R'}.get(e.dimtype & 15, '')
        value = sign + value
        return ''.join(plain_text(override.replace('<>', value, 1) if override else value).split())

    def measurement(self, e, matrix=None):
        """What a linear, radial or diametral dimension measures, in the
        plane, where the reference puts it; an angle is compared by its text
        only: the export writes an angle's points on its arc."""
        kind = e.dimtype & 15
        if kind in (0, 1):
            a, b, along, _ = self.linear(e, matrix)
            return abs((b - a).dot(along))
        if kind in (3, 4):
            c, d = self.flat(e, ('defpoint', 'defpoint4'), matrix)
            return (d - c).magnitude
        return None

    def dimension_points(self, e, matrix=None):
        """Where a dimension is drawn through: a linear one's origins and the
        ends of its line between them (a drawing may give any point of the
        line, Tarven keeps the one over the second origin), a radius's or a
        diameter's points on its circle; an angle's the export sets on its
        arc."""
        kind = e.dimtype & 15
        if kind in (0, 1):
            a, b, along, line = self.linear(e, matrix)
            return [a, b] + [line + along * (p - line).dot(along) for p in (a, b)]
        if kind in (3, 4):
            return self.flat(e, ('defpoint', 'defpoint4'), matrix)
        return []

    def linear(self, e, matrix):
        """A linear dimension's origins, the direction it measures along and
        a point of its line, in the plane."""
        line, a, b = self.flat(e, ('defpoint', 'defpoint2', 'defpoint3'), matrix)
        if e.dimtype & 15 == 1:
            along = b - a
        else:
            turn = math.radians(e.dxf.get('angle', 0))
            along = Vec3(math.cos(turn), math.sin(turn), 0)
            m = chained(matrix, self.view)
            if m is not None:
                along = m.transform_direction(along)
            along = Vec3(along.x, along.y, 0)
        return a, b, along.normalize() if along.magnitude > TOLERANCE else Vec3(1, 0, 0), line

    def flat(self, e, names, matrix):
        points = [Vec3(e.dxf.get(name, e.dxf.defpoint)) for name in names]
        m = chained(matrix, self.view)
        if m is not None:
            points = list(m.transform_vertices(points))
        return [Vec3(p.x, p.y, 0) for p in points]

    def user_arrows(self, e):
        """Whether a dimension's arrowheads include one Tarven has no
        terminator for: a block of its own, or a reserved one Tarven does
        not draw. Ticks, a suppressed half and ordinate dimensions have
        none."""
        if e.dimtype & 15 == 6:
            return False
        style = e.override()
        if (style.get('dimtsz', 0) or 0) > 0:
            return False
        if style.get('dimsah', 0):
            ends = [('dimsd1', style.get('dimblk1', '')), ('dimsd2', style.get('dimblk2', ''))]
        else:
            ends = [('dimsd1', style.get('dimblk', '')), ('dimsd2', style.get('dimblk', ''))]
        if e.dimtype & 15 == 4:
            # A radius has one arrow: its first.
            ends = ends[:1]
        for suppressed, name in ends:
            if style.get(suppressed, 0) or not name:
                continue
            if name.upper().lstrip('_') not in TERMINATORS and self.doc.blocks.get(name) is not None:
                return True
        return False

    def pieces(self, e):
        try:
            return list(e.virtual_entities())
        except Exception:
            return []

    # Texts.

    def text(self, e, matrix, inside):
        if self.filled(e, matrix):
            # Tarven cannot hold a mirrored or distorted text as a text: the
            # import makes a fill of its outline (a solid hatch whose paths
            # are the glyphs').
            self.fills += 1
            self.count('kind', 'HATCH', inside)
            # The fill takes the room of the text's glyphs, which ezdxf can
            # only estimate, and where it lies depends on how the text turns
            # and aligns: it stays within the text's length of the box ezdxf
            # gives.
            placed = self.placed(e, matrix)
            if placed is not None:
                try:
                    estimate = bbox.extents([placed])
                except Exception:
                    estimate = bbox.BoundingBox()
                if estimate.has_data:
                    reach = estimate.size.magnitude
                    if e.dxftype() != 'MTEXT':
                        # Tarven sets an aligned or fitted text at its own
                        # height, which may run longer than the points it
                        # fits between.
                        letters = len(e.dxf.text) * e.dxf.get('height', 1) * max(e.dxf.get('width', 1), 1)
                        reach = max(reach, letters * distortion(matrix))
                    reach = Vec3(1, 1, 0) * reach
                    self.text_room.extend([estimate.extmin - reach, estimate.extmax + reach])
            return
        kind = e.dxftype()
        if kind == 'ATTDEF' and inside is None:
            # A definition outside a reference shows its tag.
            content = e.dxf.tag
        else:
            content = e.text if kind == 'MTEXT' else e.dxf.text
        columns = []
        if kind == 'MTEXT':
            # Older files hold the second and later columns as texts of
            # their own, which ezdxf hands out with the first.
            columns = e.columns.linked_columns if e.has_columns and e.columns else []
            content = ' '.join(plain_text(part) for part in [content] + [c.text for c in columns])
        self.words.update(content.split())
        placed = self.placed(e, matrix)
        # A text laid out in columns flows as its engine sets the columns,
        # which the estimate does not follow.
        in_columns = kind == 'MTEXT' and e.has_columns and e.columns and e.columns.column_type != 0
        if placed is not None and not in_columns and not self.vertical(e) and not aslant(placed):
            lines = text_lines(placed, content if kind != 'MTEXT' else None, not self.source)
            if lines:
                self.texts.append(lines)

    def vertical(self, e):
        """Whether the text's style writes it down the page, which Tarven
        does not: it sets it along its base line, where the estimate does
        not follow it."""
        try:
            style = self.doc.styles.get(e.dxf.get('style', 'Standard'))
        except Exception:
            return False
        return style is not None and bool(style.dxf.get('flags', 0) & 4)

    def filled(self, e, matrix):
        if not self.source:
            return False
        if e.dxftype() == 'MTEXT':
            # A multiline text seen from below its plane is mirrored.
            own = Vec3(e.dxf.get('extrusion', (0, 0, 1))).z < 0
        else:
            # A text is mirrored by its flags alone: its plane only places it.
            flags = e.dxf.get('text_generation_flag', 0)
            own = bool(flags & 2) != bool(flags & 4)
        return own != mirrors(matrix) or distorts(matrix)

    # What Tarven draws.

    def drawing(self, e, matrix, inside):
        if e.dxftype() == 'ACAD_PROXY_ENTITY':
            try:
                list(e.virtual_entities())
            except Exception:
                # ezdxf cannot read this proxy's drawing: which texts it
                # draws is not known here.
                self.unread_proxies += 1
        self.drawn += 1
        if inside is not None:
            inside[('drawn', 'drawn')] += 1
        for content in self.drawn_texts(e):
            self.words.update(content.split())
        self.drawn_extents(e, matrix)

    def drawn_extents(self, e, matrix):
        """Where Tarven's drawing of a leader, a tolerance frame, a table or a
        multiline lies: the points it is drawn through for certain (a
        leader's vertices, a frame's point, a table's grid, a multiline's
        element lines), and the room its own sizes may take round them (its
        arrows, text heights and caps). Other drawn kinds have no room
        estimated."""
        kind = e.dxftype()
        placed = self.placed(e, matrix)
        certain, room = bbox.BoundingBox(), bbox.BoundingBox()
        try:
            if placed is None:
                raise ValueError('not placed')
            if kind == 'LEADER':
                points = [Vec3(v) for v in placed.vertices]
                certain.extend(points)
                room.extend(points)
                note = self.doc.entitydb.get(e.dxf.get('annotation_handle', '0'))
                placed_note = self.placed(note, matrix) if note is not None else None
                if placed_note is not None and placed_note.dxftype() in TEXTS:
                    for line in text_lines(placed_note, placed_note.dxf.get('text', ''), False) or []:
                        room.extend(line.corners)
                reach = self.note_height(note) * 2
                room.extend([room.extmin - Vec3(reach, reach, 0), room.extmax + Vec3(reach, reach, 0)])
            elif kind == 'TOLERANCE':
                certain.extend([Vec3(placed.dxf.insert)])
                room.extend(self.frame_room(placed))
            elif kind in ('MLINE', 'ACAD_TABLE'):
                pieces = list(e.virtual_entities())
                if matrix is not None or self.view is not None:
                    m = chained(matrix, self.view)
                    for piece in pieces:
                        piece.transform(m)
                # The lines alone: a table's texts are compared as texts.
                lines = [p for p in pieces if p.dxftype() not in TEXTS]
                certain.extend(bbox.extents(lines))
                room.extend(bbox.extents(pieces))
                # A multiline's caps, a table's borders at Tarven's sizes.
                if room.has_data:
                    reach = max(room.size.x, room.size.y) * 0.05
                    room.extend([room.extmin - Vec3(reach, reach, 0), room.extmax + Vec3(reach, reach, 0)])
            else:
                self.unroomed += 1
                return
        except Exception:
            self.unroomed += 1
            return
        if certain.has_data:
            self.drawn_points.extend(certain)
        if room.has_data:
            self.drawn_room.extend(room)

    def note_height(self, note):
        if note is not None and note.dxftype() == 'MTEXT':
            return note.dxf.get('char_height', 1) or 1
        if note is not None and note.dxftype() in TEXTS:
            return note.dxf.get('height', 1) or 1
        return 1

    def frame_room(self, e):
        """The box a tolerance frame may take: its rows (each twice its text
        height high) and cells (each its text and a height wide) from its
        point along its direction, one height round it."""
        try:
            style = self.doc.dimstyles.get(e.dxf.get('dimstyle', 'Standard'))
            height = style.dxf.get('dimtxt', 2.5) * (style.dxf.get('dimscale', 1) or 1)
        except Exception:
            height = 2.5
        # Tarven sets the frames of a drawing at its first frame's height.
        height = max(height, 2.5)
        rows = [r for r in e.dxf.content.split('^J') if r]
        width = max((sum(shares(plain_text(c)) * height + 2 * height for c in r.split('%%v')) for r in rows),
                    default=2 * height)
        across = 2 * height * max(len(rows), 1)
        u = Vec3(e.dxf.get('x_axis_vector', (1, 0, 0))).normalize()
        v = Vec3(-u.y, u.x, 0)
        at = Vec3(e.dxf.insert)
        corners = [at + v * height, at + v * height + u * width, at - v * (across - height) + u * width,
                   at - v * (across - height)]
        reach = Vec3(height, height, 0)
        box = bbox.BoundingBox(corners)
        return [box.extmin - reach, box.extmax + reach]

    def drawn_texts(self, e):
        kind = e.dxftype()
        if kind == 'TOLERANCE':
            # Cells part at %%v; {\Fgdt;j} is a symbol of the frame's font.
            return [plain_text(cell) for cell in e.dxf.content.split('%%v')]
        if kind == 'LEADER':
            # A leader draws its note with it.
            note = self.doc.entitydb.get(e.dxf.get('annotation_handle', '0'))
            if note is None or not self.shown(note):
                return []
            if note.dxftype() == 'MTEXT':
                return [plain_text(note.text)]
            if note.dxftype() in ('TOLERANCE', 'INSERT'):
                return self.drawn_texts(note) if note.dxftype() == 'TOLERANCE' else []
            return [note.dxf.text] if note.dxftype() in TEXTS else []
        if kind == 'MULTILEADER' and e.has_mtext_content:
            # Its own text, as written: ezdxf draws it as it reads it.
            return [plain_text(e.get_mtext_content())]
        out = []
        for piece in self.pieces(e):
            if piece.dxftype() == 'MTEXT':
                out.append(plain_text(piece.text))
            elif piece.dxftype() in ('TEXT', 'ATTRIB'):
                out.append(piece.dxf.text)
        return out

    # Extents.

    def extend(self, e):
        kind = e.dxftype()
        if kind in TEXTS or kind in UNBOUNDED:
            return
        if kind == 'DIMENSION':
            self.box.extend(self.dimension_points(e))
            return
        if kind == 'INSERT':
            for piece in self.pieces(e):
                self.extend(piece)
            return
        try:
            if kind == 'IMAGE':
                self.box.extend(self.image_corners(e))
            elif kind in ('LWPOLYLINE', 'POLYLINE'):
                # The line of a polyline, not its width: the export writes a
                # line's weight as the width of its polyline.
                self.box.extend(path.bbox([path.make_path(e)]))
            else:
                self.box.extend(bbox.extents([e]))
        except Exception:
            pass

    def image_corners(self, e):
        """The frame of the whole image: the export writes no clip. A Tarven
        raster takes its size from its file: without the file there is only
        the corner it is placed at."""
        origin = Vec3(e.dxf.insert)
        if not self.image_found(e):
            return [origin]
        u, v = Vec3(e.dxf.u_pixel), Vec3(e.dxf.v_pixel)
        w, h = e.dxf.image_size.x, e.dxf.image_size.y
        return [origin, origin + u * w, origin + v * h, origin + u * w + v * h]

    def image_found(self, e):
        definition = self.doc.entitydb.get(e.dxf.get('image_def_handle', '0'))
        return definition is not None and self.found(definition.dxf.get('filename', ''))

    def extents(self, matched):
        """Model space's extents: what lies loose and the block references
        `matched` keeps of each signature."""
        box = bbox.BoundingBox()
        if self.loose.has_data:
            box.extend(self.loose)
        for signature, boxes in self.block_boxes.items():
            for b in boxes[:matched.get(signature, len(boxes))]:
                if b.has_data:
                    box.extend(b)
        return box


def differences(source, result):
    out = []

    # The export's block references that are none of the source's are what
    # it drew of the kinds Tarven draws; what they hold is Tarven's drawing.
    missing = source.blocks - result.blocks
    extra = result.blocks - source.blocks
    facts = Counter(result.facts)
    for signature, n in extra.items():
        # Those met last, as for their extents.
        for held in result.block_facts[signature][-n:]:
            for fact, m in held.items():
                # A dimension drawn with arrowheads of its own is still one.
                if fact[0] not in ('drawn', 'dimension') and fact != ('kind', 'DIMENSION'):
                    facts[fact] -= m
    facts = +facts
    for what, name in (('kind', 'kinds'), ('paths', 'hatch paths'), ('vertices', 'polyline vertices'),
                       ('dimension', 'dimension texts')):
        a = Counter({v: n for (w, v), n in source.facts.items() if w == what})
        b = Counter({v: n for (w, v), n in facts.items() if w == what})
        if what == 'paths':
            # A text's fill has as many paths as the text's glyphs.
            left = b - a
            if not (a - b) and sum(left.values()) == source.fills:
                continue
        if what == 'vertices' and a[ANY]:
            wild = a.pop(ANY)
            left = b - a
            if not (a - b) and sum(left.values()) == wild:
                continue
        if a != b:
            out.append('%s: source %s, export %s' % (name, dict(a - b), dict(b - a)))
    if missing:
        out.append('block references missing: %s' % dict(missing))
    if sum(extra.values()) != source.drawn:
        out.append('drawn objects: source %d, export %d more block references than the source %s' %
                   (source.drawn, sum(extra.values()), dict(extra)))
    out += misplaced_texts(source, result)
    out += moved_polylines(source, result)
    out += changed_hatches(source, result)
    more = result.words - source.words
    if (source.words - result.words) or (more and not source.unread_proxies):
        out.append('words: source %s, export %s' % (dict(source.words - result.words), dict(more)))
    a = source.extents({})
    b = result.extents({s: n - extra.get(s, 0) for s, n in result.blocks.items()})
    if source.drawn_points.has_data or source.drawn_room.has_data:
        # The drawn kinds lie in the extents on both sides: the export's
        # drawings of them reach their certain points, and no further than
        # the room they and the source's texts may take.
        whole = bbox.BoundingBox()
        for part in (a, source.drawn_points):
            if part.has_data:
                whole.extend(part)
        drawn = result.extents({})
        room = bbox.BoundingBox()
        for part in (whole, source.text_room, source.drawn_room):
            if part.has_data:
                room.extend(part)
        if not (drawn.has_data and within(whole, drawn, room)):
            out.append('extents: source with its drawn objects %s not within export %s' % (box(whole), box(drawn)))
        if not source.unroomed and drawn.has_data and not within(drawn, room, room):
            out.append('extents: export %s beyond the source with the room of its drawn objects and texts %s' %
                       (box(drawn), box(room)))
        return out
    if not source.fills:
        if a.has_data != b.has_data:
            out.append('extents: source %s, export %s' % (box(a), box(b)))
        elif a.has_data and not close(a, b, a):
            out.append('extents: source %s, export %s' % (box(a), box(b)))
        return out
    # The fills of texts lie in the export's extents, and the reader can
    # only say roughly where: the export reaches as far as the source and
    # no further than the room the source's texts may take.
    room = bbox.BoundingBox()
    for part in (a, source.text_room):
        if part.has_data:
            room.extend(part)
    if a.has_data and not (b.has_data and within(a, b, room)):
        out.append('extents: source %s not within export %s' % (box(a), box(b)))
    if b.has_data and not within(b, room, room):
        out.append('extents: export %s beyond the source with the room of its texts %s' % (box(b), box(room)))
    return out


# Texts told at most, a drawing; the rest are counted.
MOST_TOLD = 10


def polygon_area(points):
    return abs(sum(a.x * b.y - b.x * a.y for a, b in zip(points, points[1:] + points[:1]))) / 2


def perimeter(points):
    return sum((b - a).magnitude for a, b in zip(points, points[1:] + points[:1]))


# The export writes a hatch's curved boundary as straight pieces that stray
# this far from it: each path's area may shrink by its length times this.
EXPORT_SAG = 0.01


def drawing_size(summary):
    box = summary.extents({})
    return max(box.size.x, box.size.y) if box.has_data else 1.0


def told_at_most(told, what):
    if len(told) > MOST_TOLD:
        return told[:MOST_TOLD] + ['and %d %s more' % (len(told) - MOST_TOLD, what)]
    return told


def moved_polylines(source, result):
    """Each source polyline is one of the export's: as many vertices, each
    where the source has it (from any vertex of a closed one, either way
    round), within a millionth of the drawing's size."""
    tolerance = drawing_size(source) * 1e-6 + TOLERANCE
    cell = tolerance * 1e4
    buckets = {}
    for points, closed in result.polylines:
        key = (len(points), closed) + cell_of(points, cell)
        buckets.setdefault(key, []).append(points)
    told = []
    for points, closed in source.polylines:
        found = False
        x, y = cell_of(points, cell)
        for dx in (-1, 0, 1):
            for dy in (-1, 0, 1):
                candidates = buckets.get((len(points), closed, x + dx, y + dy), [])
                for i, other in enumerate(candidates):
                    if same_vertices(points, other, closed, tolerance):
                        del candidates[i]
                        found = True
                        break
                if found:
                    break
            if found:
                break
        if not found:
            told.append('polyline of %d vertices from (%.6g %.6g) not where the source has it' %
                        (len(points), points[0].x, points[0].y))
    return told_at_most(told, 'polylines')


def cell_of(points, cell):
    cx = sum(p.x for p in points) / len(points)
    cy = sum(p.y for p in points) / len(points)
    return (math.floor(cx / cell), math.floor(cy / cell))


def same_vertices(a, b, closed, tolerance):
    def match(seq):
        return all(p.isclose(q, abs_tol=tolerance) for p, q in zip(a, seq))
    for turned in (b, b[::-1]):
        if not closed:
            if match(turned):
                return True
            continue
        for start in range(len(turned)):
            if a[0].isclose(turned[start], abs_tol=tolerance) and match(turned[start:] + turned[:start]):
                return True
    return False


def changed_hatches(source, result):
    """Each source hatch is one of the export's: as many paths, each of the
    area the source's has, within a hundredth and what its straight pieces
    cut off its curves."""
    size = drawing_size(source)
    left = list(result.hatches)
    told = []
    for areas in source.hatches:
        def same(other):
            return len(other) == len(areas) and all(
                abs(p[0] - q[0]) <= 0.01 * max(p[0], q[0]) + p[1] * EXPORT_SAG + size * size * 1e-9
                for p, q in zip(areas, other))
        match = next((i for i, other in enumerate(left) if same(other)), None)
        if match is None:
            told.append('hatch of %d paths of areas %s: none in the export' %
                        (len(areas), ' '.join('%.6g' % a[0] for a in areas[:4])))
        else:
            del left[match]
    return told_at_most(told, 'hatches')


def misplaced_texts(source, result):
    """Each line of each source text stands where the export's line of the
    same words does, within one height of it; a line the export wraps
    otherwise is found in the lines that lie within the text's box."""
    by_words = {}
    for lines in result.texts:
        for line in lines:
            by_words.setdefault(line.words, []).append(line)
    exported = [line for lines in result.texts for line in lines]
    told = []
    for lines in source.texts:
        if isinstance(lines, MultilineText) and len(lines) > 1:
            told += misplaced_multiline(lines, exported)
            continue
        for line in lines:
            near = min(by_words.get(line.words, []), key=line.distance, default=None)
            if near is not None and line.distance(near) <= line.height:
                continue
            if near is None and isinstance(lines, MultilineText):
                # The engine may wrap what the estimate holds on one line.
                told += misplaced_multiline(lines, exported)
                continue
            where = 'none' if near is None else box4(near.box)
            told.append('text "%s" at %s, export at %s' % (' '.join(line.words), box4(line.box), where))
    return told_at_most(told, 'texts away from where the source shows them')


def misplaced_multiline(text, exported):
    """A text of several lines is found in the export's lines that hold
    only its words and lie within its box, its height and its slack round
    it; together they stand within a height of it at the edge its
    attachment point's row holds, and each line within a height of where it
    stands by its alignment: line for line where the export holds the
    lines the estimate does, else (how it wraps is the engine's) by the
    side of its paragraph, left, middle or right."""
    height = max(l.height for l in text)
    reach = height + max(l.slack for l in text)
    x0 = min(p.x for p in text.extent) - reach
    y0 = min(p.y for p in text.extent) - reach
    x1 = max(p.x for p in text.extent) + reach
    y1 = max(p.y for p in text.extent) + reach
    words = Counter(w for l in text for w in l.words)
    near = [l for l in exported if l.words and not (Counter(l.words) - words) and
            l.box[0] >= x0 and l.box[1] >= y0 and l.box[2] <= x1 and l.box[3] <= y1]
    # The nearest of them that still bring words of the text.
    near.sort(key=lambda l: min(l.distance(own) for own in text))
    found, left = [], Counter(words)
    for l in near:
        if Counter(l.words) & left:
            found.append(l)
            left -= Counter(l.words)
    shown = ' '.join(text[0].words)
    if left:
        return ['text "%s..." at %s: the export holds none of %s there' %
                (shown, box4((x0 + reach, y0 + reach, x1 - reach, y1 - reach)), ' '.join(sorted(left)))]
    offset = text.row_offset(found)
    if offset > height:
        return ['text "%s..." stands %.6g from where the source shows it' % (shown, offset)]
    paired = misplaced_lines(text, found)
    if paired is not None:
        return paired
    # Wrapped otherwise: each line stands by the side of its paragraph.
    return ['text "%s..." line "%s" stands %.6g from where its paragraph stands' %
            (shown, ' '.join(l.words), text.anchor_offset(l)) for l in found if text.anchor_offset(l) > height]


def misplaced_lines(text, found):
    """Each line of a text the export holds line for line stands where the
    source shows it, within one height of it: an empty line keeps its room,
    so the lines after it do not move up. None for a text the export wraps
    otherwise."""
    left, pairs = list(found), []
    for line in text:
        same = [l for l in left if l.words == line.words]
        if not same:
            return None
        near = min(same, key=line.distance)
        left.remove(near)
        pairs.append((line, near))
    if left:
        return None
    return ['text "%s" line "%s" at %s, export at %s' % (' '.join(text[0].words), ' '.join(line.words),
                                                          box4(line.box), box4(near.box))
            for line, near in pairs if line.distance(near) > line.height]


def box4(b):
    return '(%.6g %.6g %.6g %.6g)' % b


def close(a, b, scale):
    size = max(scale.extmax.x - scale.extmin.x, scale.extmax.y - scale.extmin.y, 1e-9)
    return all(abs(p - q) <= 0.01 * size for p, q in zip(corners(a), corners(b)))


def within(inner, outer, scale):
    size = max(scale.extmax.x - scale.extmin.x, scale.extmax.y - scale.extmin.y, 1e-9)
    slack = 0.01 * size
    return (inner.extmin.x >= outer.extmin.x - slack and inner.extmin.y >= outer.extmin.y - slack and
            inner.extmax.x <= outer.extmax.x + slack and inner.extmax.y <= outer.extmax.y + slack)


def corners(b):
    return (b.extmin.x, b.extmin.y, b.extmax.x, b.extmax.y)


def box(b):
    return '(%.6g %.6g %.6g %.6g)' % corners(b) if b.has_data else 'none'


# What the print shows of a hatch's lines: a family of at least this many
# lines, within this many degrees of the pattern's direction. Lines closer
# than the spacing, or dashes shorter than the length, on the page (mm),
# are left to the print's resolution.
PRINTED_LINES, PRINTED_DIRECTION = 3, 2.0
PRINTED_SPACING, PRINTED_DASH = 0.5, 1.5


def unprinted_patterns(source, pdf, module, scale):
    """The directions of the source's pattern lines the print does not
    show: pdf_lines.py (`module`) reads the page's lines through qpdf."""
    spec = importlib.util.spec_from_file_location('pdf_lines', module)
    lines = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(lines)
    printed = [f['angle'] for f in lines.families(lines.segments(pdf)) if f['lines'] >= PRINTED_LINES]
    told = []
    for family in source.patterns:
        spacing, dash, reach = (v * scale if v is not None else None for v in family[1:])
        if spacing < PRINTED_SPACING or (dash is not None and dash < PRINTED_DASH) or reach < PRINTED_LINES * spacing:
            continue
        angle = family[0]
        if not any(min(abs(angle - a) % 180, 180 - abs(angle - a) % 180) <= PRINTED_DIRECTION for a in printed):
            told.append('hatch lines at %.4g degrees, %.4g mm apart, are not printed' % (angle, spacing))
    return told_at_most(sorted(set(told)), 'hatch line directions')


def main(argv):
    folder, source_path = argv[1], argv[2]
    lines = []
    results = []
    pdf = module = None
    scale = 1.0
    for arg in argv[3:]:
        label, value = arg.split('=', 1)
        if label == 'LINES':
            module = value
        elif label == 'SCALE':
            scale = float(value)
        elif label == 'PDF':
            pdf = value
        else:
            results.append((label, value))
    # What ezdxf says while it reads goes with the errors.
    with contextlib.redirect_stdout(sys.stderr):
        try:
            source = Summary(read(source_path, True), True, folder)
        except Unreadable as error:
            print('source unreadable: %s' % error, file=sys.__stdout__)
            return 3
        for label, result_path in results:
            result = Summary(read(result_path, False), False, folder)
            lines += ['%s: %s' % (label, line) for line in differences(source, result)]
        if pdf and module:
            lines += ['PDF: %s' % line for line in unprinted_patterns(source, pdf, module, scale)]
    for line in lines:
        print(line)
    if source.patterns and not pdf:
        # The caller prints the drawing for its pattern hatches.
        print('print: %d pattern line families' % len(source.patterns))
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
