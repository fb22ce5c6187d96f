"""What an outside reader finds of a drawing and of its export through Tarven.

    round_trip_oracle.py FOLDER SOURCE.dxf LABEL=RESULT.dxf...

SOURCE is the drawing as the user gave it (a DWG reaches us as the engine's
DXF of it, since ezdxf reads no DWG); FOLDER is where the user's drawing lies,
where the import looks for the files it refers to. Each RESULT is an export
read back (a DWG again through the engine's DXF). Every line printed is one
difference between the source and a result, led by its LABEL; nothing printed
means every result holds what the source does.

Both sides are read by ezdxf and summed up the same way: the count of each
kind Tarven carries over, the words of the texts, the boundary paths of each
hatch, the vertices of each polyline, what each block reference shows, the
texts of each dimension, and the model space's extents. The source is first
taken through the conversions the import and export make (KINDS below), so
that a kind that comes out as another is expected as that other.
"""

import io
import math
import os
import sys
from collections import Counter

import ezdxf
from ezdxf import bbox, path, recover
from ezdxf.math import OCS, Matrix44, Vec3
from ezdxf.tools.text import plain_mtext

# What each source kind comes out as. None: nothing comes out.
KINDS = {
    'LINE': 'LINE', 'ARC': 'ARC', 'CIRCLE': 'CIRCLE', 'ELLIPSE': 'ELLIPSE', 'SPLINE': 'SPLINE',
    'POINT': 'POINT', 'IMAGE': 'IMAGE', 'WIPEOUT': 'WIPEOUT', 'XLINE': 'XLINE', 'DIMENSION': 'DIMENSION',
    'LWPOLYLINE': 'LWPOLYLINE', 'HATCH': 'HATCH',
    # Tarven keeps a helix as the spline it is drawn as.
    'HELIX': 'SPLINE',
    # Old-style 2D and 3D polylines become Tarven polylines, written as
    # lightweight ones; polyface and polygon meshes are drawn (below).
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
}

# Kinds Tarven draws itself or holds as what the engine draws of them: the
# export writes each as a block of its lines, arcs, fills and texts. Their
# texts are compared; what else they hold is Tarven's drawing, not a kind
# carried over.
DRAWN = {
    'LEADER', 'MULTILEADER', 'TOLERANCE', 'MLINE', 'ACAD_TABLE',
    # What the engine draws of a body, a region, a surface, a mesh or a
    # proxy, of the dimensions the import has no converter for, and of the
    # rest that has none.
    '3DSOLID', 'REGION', 'BODY', 'SURFACE', 'EXTRUDEDSURFACE', 'LOFTEDSURFACE', 'REVOLVEDSURFACE',
    'SWEPTSURFACE', 'PLANESURFACE', 'NURBSURFACE', 'MESH', 'ACAD_PROXY_ENTITY', 'ARC_DIMENSION',
    'LARGE_RADIAL_DIMENSION', 'SECTIONOBJECT', 'PDFUNDERLAY', 'DWFUNDERLAY', 'DGNUNDERLAY', 'LIGHT',
}

# Kinds whose drawing ezdxf cannot make (an ACIS body needs a modeller):
# what Tarven draws of them has extents the reader cannot foresee.
UNDRAWABLE = {'3DSOLID', 'REGION', 'BODY', 'SURFACE', 'EXTRUDEDSURFACE', 'LOFTEDSURFACE', 'REVOLVEDSURFACE',
              'SWEPTSURFACE', 'PLANESURFACE', 'NURBSURFACE', 'SECTIONOBJECT', 'LIGHT', 'PDFUNDERLAY',
              'DWFUNDERLAY', 'DGNUNDERLAY'}

TEXTS = {'TEXT', 'MTEXT', 'ATTRIB', 'ATTDEF'}
# Nesting deeper than this is a block that holds itself.
DEPTH = 16
# Coincident points, in drawing units: the engine's length tolerance.
TOLERANCE = 1e-7


class Unreadable(Exception):
    """ezdxf cannot read the source at all."""


def read(path, lenient):
    try:
        return ezdxf.readfile(path)
    except Exception:
        if not lenient:
            raise
    try:
        return recover.readfile(path)[0]
    except Exception:
        pass
    try:
        return ezdxf.read(io.StringIO(without_layouts(path)))
    except Exception as error:
        raise Unreadable(str(error))


def without_layouts(path):
    """The file without its layouts.

    ezdxf reads no file whose layouts name block records that are not there,
    not even to recover it; model space is read without them.
    """
    with open(path, encoding='utf-8', errors='surrogateescape') as f:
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
    """How the model's active viewport turns it: the import reads model
    space as that viewport shows it (None for the plan view)."""
    try:
        record = doc.viewports.get('*Active')[0]
    except Exception:
        return None
    direction = Vec3(record.dxf.get('direction', (0, 0, 1)))
    twist = record.dxf.get('view_twist', 0)
    if direction.is_null or (direction.normalize().isclose(Vec3(0, 0, 1)) and abs(twist) < 1e-12):
        return None
    ocs = OCS(direction)
    # Into the view: the viewport's axes, turned by its twist.
    into = Matrix44.ucs(ocs.ux, ocs.uy, ocs.uz)
    into.inverse()
    return into @ Matrix44.z_rotate(math.radians(twist))


def mirrors(matrix):
    if matrix is None:
        return False
    ux, uy = matrix.ux, matrix.uy
    return ux.x * uy.y - ux.y * uy.x < 0


def distorts(matrix):
    """Whether the matrix scales x and y differently or shears them."""
    if matrix is None:
        return False
    ux, uy = matrix.ux, matrix.uy
    a, b = math.hypot(ux.x, ux.y), math.hypot(uy.x, uy.y)
    return abs(a - b) > 1e-9 * max(a, b, 1) or abs(ux.x * uy.x + ux.y * uy.y) > 1e-9 * max(a * b, 1)


class Summary:
    """One drawing's model space, summed up.

    A fact is a pair (what, value): ('kind', 'LINE'), ('paths', 2) for a
    hatch of two boundary paths, ('vertices', '4 closed') for a polyline,
    ('dimension', its words). `facts` counts them over the whole model space,
    block contents included; `blocks` counts each block reference by the
    kinds it shows, and `block_facts` keeps what a reference of each such
    signature holds.
    """

    def __init__(self, doc, source, folder):
        self.doc, self.source, self.folder = doc, source, folder
        self.facts = Counter()
        self.words = Counter()
        self.fills = 0
        self.blocks = Counter()
        self.block_facts = {}
        self.drawn = 0
        self.box = bbox.BoundingBox()
        self.unforeseen = False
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
        return not (e.dxf.is_supported('invisible') and e.dxf.get('invisible', 0))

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
        for ref in self.copies(e):
            self.block(ref, None, inside, 0)
        # A reference that shows only texts is compared by its texts: the
        # export writes a text of several lines as a block of its lines.
        kinds = sorted((value, n) for (what, value), n in inside.items() if what in ('kind', 'drawn'))
        if kinds:
            signature = ' '.join('%s=%d' % kv for kv in kinds)
            self.blocks[signature] += 1
            self.block_facts[signature] = inside

    def copies(self, e):
        return list(e.multi_insert()) if e.mcount > 1 else [e]

    def block(self, ref, outer, inside, depth):
        matrix = ref.matrix44() if outer is None else ref.matrix44() @ outer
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
        if self.view is not None:
            matrix = self.view if matrix is None else matrix @ self.view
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
        if self.source and (kind in DRAWN or self.mesh(e)):
            self.drawing(e, matrix, inside)
            return
        converted = self.convert(e) if self.source else kind
        if converted is None:
            return
        self.count('kind', converted, inside)
        if converted == 'HATCH':
            self.count('paths', len(e.paths) if kind == 'HATCH' else 1, inside)
        elif converted == 'LWPOLYLINE':
            self.count('vertices', self.outline(e), inside)
        elif kind == 'DIMENSION':
            self.count('dimension', ' '.join(sorted(self.dimension_words(e))), inside)
        placed = self.placed(e, matrix)
        if placed is not None:
            self.extend(placed)

    def mesh(self, e):
        return e.dxftype() == 'POLYLINE' and not (e.is_2d_polyline or e.is_3d_polyline)

    def convert(self, e):
        kind = e.dxftype()
        if kind == 'CIRCLE' and e.dxf.radius <= 0:
            # The engine reads a negative radius as none; a circle of no
            # size is no curve.
            return None
        if kind == 'LWPOLYLINE' and len(e) == 2 and not self.wide(e):
            # A polyline of one straight piece is a line, of one arc an arc.
            if e[0][4] == 0:
                return 'LINE'
            if not e.closed:
                return 'ARC'
        if kind == 'SHAPE':
            # Drawn from its shape file, as a block of its strokes, when the
            # import finds that file beside the drawing; else nothing (the
            # import says which file is missing).
            return None if not self.shape_file(e) else 'SHAPE'
        return KINDS.get(kind, kind)

    def wide(self, e):
        return e.dxf.get('const_width', 0) > TOLERANCE or any(p[2] or p[3] for p in e.get_points())

    def shape_file(self, e):
        return False

    def outline(self, e):
        """The vertices of a polyline: an open one whose ends meet is closed."""
        kind = e.dxftype()
        if kind == '3DFACE':
            return self.face_outline(e)
        if kind == 'LWPOLYLINE':
            points = [tuple(p[:2]) for p in e.get_points()]
            closed = e.closed
        else:
            points = [tuple(v.dxf.location)[:2] for v in e.vertices]
            closed = e.is_closed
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

    def dimension_words(self, e):
        out = []
        for piece in self.pieces(e):
            if piece.dxftype() == 'MTEXT':
                out += plain_mtext(piece.text).split()
            elif piece.dxftype() == 'TEXT':
                out += piece.dxf.text.split()
        return out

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
            return
        kind = e.dxftype()
        if kind == 'MTEXT':
            content = plain_mtext(e.text)
        elif kind == 'ATTDEF' and inside is None:
            # A definition outside a reference shows its tag.
            content = e.dxf.tag
        else:
            content = e.dxf.text
        self.words.update(content.split())

    def filled(self, e, matrix):
        if not self.source:
            return False
        own = False
        if e.dxftype() != 'MTEXT':
            flags = e.dxf.get('text_generation_flag', 0)
            own = bool(flags & 2) != bool(flags & 4)
        return own != mirrors(matrix) or distorts(matrix)

    # What Tarven draws.

    def drawing(self, e, matrix, inside):
        self.drawn += 1
        if inside is not None:
            inside[('drawn', 'drawn')] += 1
        for content in self.drawn_texts(e):
            self.words.update(content.split())
        if e.dxftype() in UNDRAWABLE:
            self.unforeseen = True
            return
        for piece in self.pieces(e):
            if piece.dxftype() not in TEXTS:
                placed = self.placed(piece, matrix)
                if placed is not None:
                    self.extend(placed)

    def drawn_texts(self, e):
        kind = e.dxftype()
        if kind == 'TOLERANCE':
            return [plain_mtext(cell) for cell in e.dxf.content.split('%%v')]
        if kind == 'LEADER':
            note = self.doc.entitydb.get(e.dxf.get('annotation_handle', '0'))
            if note is None or not self.shown(note) or note.dxftype() not in TEXTS:
                return []
            return [plain_mtext(note.text) if note.dxftype() == 'MTEXT' else note.dxf.text]
        out = []
        for piece in self.pieces(e):
            if piece.dxftype() == 'MTEXT':
                out.append(plain_mtext(piece.text))
            elif piece.dxftype() in ('TEXT', 'ATTRIB'):
                out.append(piece.dxf.text)
        return out

    # Extents.

    def extend(self, e):
        kind = e.dxftype()
        if kind in TEXTS or kind in ('XLINE', 'RAY'):
            return
        if kind in ('DIMENSION', 'INSERT'):
            for piece in self.pieces(e):
                self.extend(piece)
            return
        try:
            if kind == 'IMAGE':
                # The export writes an image whole, not the part its clip
                # shows.
                self.box.extend(image_corners(e))
            elif kind in ('LWPOLYLINE', 'POLYLINE'):
                # The line of a polyline, not its width: the export writes a
                # line's weight as the width of its polyline.
                self.box.extend(path.bbox([path.make_path(e)]))
            else:
                self.box.extend(bbox.extents([e]))
        except Exception:
            pass


def differences(source, result):
    out = []

    # The export's blocks that are no reference of the source are what it
    # drew of the kinds Tarven draws; what they hold is Tarven's drawing.
    missing = source.blocks - result.blocks
    extra = result.blocks - source.blocks
    facts = Counter(result.facts)
    for signature, n in extra.items():
        for fact, m in result.block_facts[signature].items():
            if fact[0] != 'drawn':
                facts[fact] -= n * m
    facts = +facts
    for what, name in (('kind', 'kinds'), ('paths', 'hatch paths'), ('vertices', 'polyline vertices'),
                       ('dimension', 'dimension texts')):
        a = Counter({v: n for (w, v), n in source.facts.items() if w == what})
        b = Counter({v: n for (w, v), n in facts.items() if w == what})
        if what == 'paths':
            # A text's fill has as many paths as its glyphs.
            left = b - a
            if not (a - b) and sum(left.values()) == source.fills:
                continue
        if a != b:
            out.append('%s: source %s, export %s' % (name, dict(a - b), dict(b - a)))
    if missing:
        out.append('block references missing: %s' % dict(missing))
    if sum(extra.values()) != source.drawn:
        out.append('drawn objects: source %d, export %d blocks more than its references %s' %
                   (source.drawn, sum(extra.values()), dict(extra)))
    if source.words != result.words:
        out.append('words: source %s, export %s' % (dict(source.words - result.words),
                                                    dict(result.words - source.words)))
    a, b = source.box, result.box
    if a.has_data != b.has_data:
        if a.has_data or not source.unforeseen:
            out.append('extents: source %s, export %s' % (box(a), box(b)))
    elif a.has_data:
        size = max(a.extmax.x - a.extmin.x, a.extmax.y - a.extmin.y, 1e-9)
        slack = 0.01 * size
        if source.unforeseen:
            # What Tarven draws of a body may reach further.
            within = (b.extmin.x <= a.extmin.x + slack and b.extmin.y <= a.extmin.y + slack and
                      b.extmax.x >= a.extmax.x - slack and b.extmax.y >= a.extmax.y - slack)
            if not within:
                out.append('extents: source %s not within export %s' % (box(a), box(b)))
        elif any(abs(p - q) > slack for p, q in zip(corners(a), corners(b))):
            out.append('extents: source %s, export %s' % (box(a), box(b)))
    return out


def image_corners(e):
    origin, u, v = e.dxf.insert, e.dxf.u_pixel, e.dxf.v_pixel
    w, h = e.dxf.image_size.x, e.dxf.image_size.y
    return [origin, origin + u * w, origin + v * h, origin + u * w + v * h]


def corners(b):
    return (b.extmin.x, b.extmin.y, b.extmax.x, b.extmax.y)


def box(b):
    return '(%.6g %.6g %.6g %.6g)' % corners(b) if b.has_data else 'none'


def main(argv):
    folder, source_path = argv[1], argv[2]
    try:
        source = Summary(read(source_path, True), True, folder)
    except Unreadable as error:
        print('source unreadable: %s' % error)
        return 3
    for arg in argv[3:]:
        label, path = arg.split('=', 1)
        result = Summary(read(path, False), False, folder)
        for line in differences(source, result):
            print('%s: %s' % (label, line))
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
