"""Drawings of records whose optional groups hold other values than their
defaults, written by ezdxf, for the tests that read them and save them in
every form.

    record_fixtures.py VERSION FOLDER

Writes FOLDER/records_VERSION.dxf (VERSION one of R2000, R2004, R2007,
R2010, R2013, R2018) and beside it records_VERSION.expected: what the R2018
DXF file of the drawing read must hold of each record the drawing was made
for, one group a line,

    HANDLE <TAB> PART <TAB> CODE <TAB> VALUE

PART is the subclass marker (100) or embedded-object marker (101) the group
follows ("" before any), or "1001 APP" for the extended data of APP. The
groups are those of this file, less the lists in braces (102), the record's
own handle, what a reader derives (DERIVED), the defaults a writer leaves
out (DEFAULTS) and what a record's reader computes anew (`Drawing.skip`);
where an older file holds a state otherwise than an R2018 file (extended
data the read takes into a record's own fields) the R2018 groups are
expected instead (`Drawing.expect`). Prints the path of the drawing.

Every entity carries one of the sets of common properties of
common_sets(), in turn: true colours and colour books, transparency,
materials by layer, by block and by name, plot styles, lineweights, shadows
and visual styles. A few groups ezdxf has no attribute for are put into its
file afterwards (`Inserted`).
"""

import math
import os
import sys

import ezdxf
from ezdxf.entities import MText
from ezdxf.entities.mline import MLineStyle
from ezdxf.math import Vec2
from ezdxf.render import mleader

VERSIONS = ('R2000', 'R2004', 'R2007', 'R2010', 'R2013', 'R2018')


def put(entity, **values):
    """Sets the DXF attributes of the entity."""
    for key, value in values.items():
        entity.dxf.set(key, value)
    return entity


def signed(word):
    """A colour word as the 32-bit integer a file holds."""
    return word - (1 << 32) if word >= 1 << 31 else word


def at_least(version, first):
    return VERSIONS.index(version) >= VERSIONS.index(first)


class Inserted:
    """Groups put into the file after the group of a record's handle that
    follows a marker, for what ezdxf writes no attribute of."""

    def __init__(self):
        self.by_handle = {}

    def add(self, handle, marker, groups):
        self.by_handle.setdefault(handle, []).append((marker, groups))

    def apply(self, pairs):
        out = []
        handle = None
        pending = []
        for code, value in pairs:
            if code == 0:
                handle = None
                pending = []
            out.append((code, value))
            if code == 5 and handle is None:
                handle = value
                pending = list(self.by_handle.get(value, []))
            if code == 100 and pending:
                for marker, groups in list(pending):
                    if marker == value:
                        out.extend(groups)
                        pending.remove((marker, groups))
        return out


def read_pairs(path):
    with open(path, encoding='utf-8', errors='surrogateescape') as f:
        lines = f.read().split('\n')
    lines = [line.rstrip('\r') for line in lines]
    return [(int(lines[i].strip()), lines[i + 1]) for i in range(0, len(lines) - 1, 2)]


def write_pairs(path, pairs):
    with open(path, 'w', encoding='utf-8', errors='surrogateescape', newline='\r\n') as f:
        for code, value in pairs:
            f.write('%3d\n%s\n' % (code, value))


# Groups a reader derives from others and writes as it derives them: the
# owner (which ezdxf gives an attribute as its block's), the paper space
# flag (the owner's block tells it), the colour index beside a true colour
# (its nearest), a viewport's number and stacking (given by its layout).
DERIVED = {('*', '', 330), ('*', 'AcDbEntity', 67), ('VIEWPORT', 'AcDbViewport', 68),
           ('VIEWPORT', 'AcDbViewport', 69)}

# Values a writer leaves out as the defaults they are: the imperial
# dimension variables' defaults that are not 0, a leader without
# annotation, a leader line's colour by block.
DEFAULTS = {('DIMSTYLE', 40, '1.0'), ('DIMSTYLE', 144, '1.0'), ('DIMSTYLE', 146, '1.0'), ('DIMSTYLE', 273, '2'),
            ('DIMSTYLE', 277, '2'), ('DIMSTYLE', 289, '3'), ('DIMSTYLE', 371, '-2'), ('DIMSTYLE', 372, '-2'),
            ('LEADER', 73, '3'), ('MULTILEADER', 92, str(-0x3F000000))}
# A material's: colour factors, blend factors, sources, projections,
# tilings and automatic transforms of its maps, its gloss, opacity and
# refraction.
DEFAULTS |= {('MATERIAL', code, value) for codes, value in (
    ((40, 41, 45, 42, 46, 48, 141, 143, 146, 140, 145), '1.0'), ((44,), '0.5'),
    ((72, 77, 171, 175, 179, 73, 78, 172, 176, 270, 274, 74, 79, 173, 177, 271, 275, 75, 170, 174, 178, 272, 276), '1'))
    for code in codes}


def expectations(pairs, handles, skipped):
    """The groups of the records of `handles`, each with its part, less
    the derived ones, the defaults and those `skipped` names for a handle:
    a part, or a part and a code."""
    records = []
    kind = ''
    groups = None
    for code, value in pairs:
        if code == 0:
            kind = value
            groups = None
            continue
        if groups is None:
            if code in (5, 105):
                groups = [] if value in handles else False
                if groups is not False:
                    records.append((value, kind, groups))
            continue
        if groups is not False:
            groups.append((code, value))
    lines = []
    for handle, kind, groups in records:
        part = ''
        in_list = False
        entries = []
        for code, value in groups:
            if code == 102:
                in_list = value.startswith('{')
                continue
            if in_list:
                continue
            if code in (100, 101):
                part = value
                continue
            if code == 1001:
                part = '1001 ' + value
                continue
            entries.append((part, code, value))
        true_colour = {part for part, code, _ in entries if code == 420}
        for part, code, value in entries:
            if ('*', part, code) in DERIVED or (kind, part, code) in DERIVED:
                continue
            if code == 62 and part in true_colour:
                continue
            if (kind, code, value.strip()) in DEFAULTS:
                continue
            if (part, None) in skipped.get(handle, ()) or (part, code) in skipped.get(handle, ()):
                continue
            lines.append('%s\t%s\t%d\t%s' % (handle, part, code, value if code == 1 else value.strip()))
    return lines


class Drawing:
    def __init__(self, version):
        self.version = version
        self.doc = ezdxf.new(version)
        self.msp = self.doc.modelspace()
        self.marked = set()
        self.skipped = {}
        self.added = []
        self.inserted = Inserted()
        self.turn = 0

    def mark(self, entity):
        self.marked.add(entity.dxf.handle)
        return entity

    def expect(self, entity, part, code, value):
        """A group the R2018 file of the drawing read must hold that this
        version's file holds otherwise."""
        self.added.append('%s\t%s\t%d\t%s' % (entity.dxf.handle, part, code, value))

    def skip(self, entity, part, *codes):
        """Leaves groups of the part (all without `codes`) out of what the
        record is expected to hold: what a reader computes anew."""
        for code in codes or (None,):
            self.skipped.setdefault(entity.dxf.handle, set()).add((part, code))

    def common(self):
        """The next set of common properties."""
        sets = common_sets(self)
        chosen = sets[self.turn % len(sets)]
        self.turn += 1
        return dict(chosen)

    def entity(self, entity):
        """An entity of the drawing with the next set of common properties."""
        for key, value in self.common().items():
            entity.dxf.set(key, value)
            # The ByLayer material is the default, which a file need not
            # name.
            if key == 'material_handle' and value == self.materials.get('ByLayer'):
                self.skip(entity, 'AcDbEntity', 347)
        return self.mark(entity)


def common_sets(d):
    """The sets of common properties the entities take in turn; each holds
    what the version's file has groups for."""
    v = d.version
    sets = [
        {'color': 1, 'layer': 'COLOURED', 'linetype': 'DASHED', 'ltscale': 2.5},
        {'color': 0, 'lineweight': 35},
        {'color': 256, 'lineweight': -2, 'layer': 'COLOURED'},
        {'color': 5, 'lineweight': -1, 'plotstyle_handle': d.plot_style},
    ]
    if at_least(v, 'R2004'):
        sets += [
            {'color': 3, 'true_color': 0xC2C8C8, 'transparency': 0x02000033},
            {'color': 2, 'true_color': 0x9B4A1C, 'color_name': 'RAL CLASSIC$RAL 1003'},
            {'color': 7, 'transparency': 0x01000000, 'lineweight': 211},
        ]
    if at_least(v, 'R2010'):
        sets += [{'visualstyle_handle': d.flat, 'shadow_mode': 2, 'color': 6}]
    if at_least(v, 'R2007'):
        sets += [
            {'material_handle': d.materials['ByBlock'], 'shadow_mode': 1},
            {'material_handle': d.materials['ByLayer'], 'color': 4},
            {'material_handle': d.materials['STEEL'], 'shadow_mode': 3, 'true_color': 0x10FF20},
        ]
    return sets


def tables(d):
    doc, v = d.doc, d.version
    doc.header['$PSTYLEMODE'] = 0
    plot_styles = doc.rootdict['ACAD_PLOTSTYLENAME']
    style1 = doc.objects.add_placeholder(plot_styles.dxf.handle)
    plot_styles['Style1'] = style1
    d.plot_style = d.mark(style1).dxf.handle
    d.materials = {}
    if at_least(v, 'R2007'):
        for name in ('ByBlock', 'ByLayer'):
            d.materials[name] = doc.materials.get(name).dxf.handle
        steel = doc.materials.new('STEEL')
        put(steel, description='brushed')
        put(steel, ambient_color_method=1)
        put(steel, ambient_color_value=signed(0xC2404040))
        put(steel, diffuse_color_method=1)
        put(steel, diffuse_color_factor=0.75)
        put(steel, diffuse_color_value=signed(0xC2C0C0C0))
        put(steel, specular_gloss_factor=0.25)
        put(steel, opacity=0.9)
        put(steel, reflectivity=0.3)
        put(steel, refraction_index=1.5)
        put(steel, translucence=0.1)
        put(steel, channel_flags=63)
        put(steel, illumination_model=1)
        d.materials['STEEL'] = d.mark(steel).dxf.handle

    dashed = doc.linetypes.add('DASHED', pattern=[0.75, 0.5, -0.25], description='Dashed __ __ __')
    d.mark(dashed)
    d.mark(doc.linetypes.add('GASLINE', pattern='A,.5,-.2,["GAS",STANDARD,S=.1,R=0.0,X=-0.1,Y=-.05],-.25',
                             description='Gas line ----GAS----', length=0.95))

    layer = doc.layers.add('COLOURED', color=1, linetype='DASHED', lineweight=50)
    put(layer, plot=0)
    put(layer, plotstyle_handle=d.plot_style)
    if at_least(v, 'R2004'):
        put(layer, true_color=0xC8102E)
        layer.transparency = 0.4
    if at_least(v, 'R2007'):
        put(layer, material_handle=d.materials['STEEL'])
    layer.description = 'a layer of its own colour'
    d.mark(layer)
    # The layer ezdxf puts viewports on, which it does not define itself.
    d.mark(doc.layers.add('VIEWPORTS', color=7))
    frozen = doc.layers.add('FROZEN', color=6)
    frozen.off()
    put(frozen, flags=1 | 4)
    d.mark(frozen)

    tt = doc.styles.add('TT', font='arial.ttf')
    tt.set_extended_font_data('Arial', italic=True, bold=True)
    put(tt, oblique=15)
    put(tt, width=0.8)
    put(tt, generation_flags=2 | 4)
    put(tt, last_height=2.5)
    d.mark(tt)
    shx = doc.styles.add('SHX', font='romans.shx')
    put(shx, bigfont='bigfont.shx')
    put(shx, height=3)
    put(shx, flags=4)
    d.mark(shx)
    shapes = doc.styles.add('', font='ltypeshp.shx')
    put(shapes, flags=1)
    d.mark(shapes)

    ucs = doc.ucs.new('U1')
    put(ucs, origin=(10, 20, 30))
    put(ucs, xaxis=(0, 1, 0))
    put(ucs, yaxis=(-1, 0, 0))
    d.mark(ucs)

    d.flat = None
    if at_least(v, 'R2007'):
        # A visual style the views show: a file of this version without
        # one would be read as 2D wireframe.
        styles = doc.rootdict['ACAD_VISUALSTYLE']
        flat = doc.objects.new_entity('VISUALSTYLE', {'owner': styles.dxf.handle, 'description': 'Flat',
                                                      'style_type': 0, 'face_lighting_model': 1,
                                                      'face_opacity_level': 0.6, 'edge_width': 2,
                                                      'edge_crease_angle': 45, 'brightness': 0.5})
        styles['Flat'] = flat
        d.flat = d.mark(flat).dxf.handle
        # An R2018 file holds the style's values as a list of properties:
        # the reals among them in this order.
        d.skip(flat, 'AcDbVisualStyle')
        for code, value in ((2, 'Flat'), (70, '0'), (40, '0.6'), (40, '45.0'), (40, '0.5')):
            d.expect(flat, 'AcDbVisualStyle', code, value)
    view = doc.views.new('V1')
    put(view, height=40)
    put(view, width=60)
    put(view, center=(15, 25))
    put(view, direction=(1, 1, 1))
    put(view, target=(2, 3, 4))
    put(view, focal_length=35)
    put(view, view_twist=0.3)
    put(view, view_mode=1)
    put(view, render_mode=3)
    put(view, ucs=1)
    put(view, ucs_origin=(10, 20, 30))
    put(view, ucs_xaxis=(0, 1, 0))
    put(view, ucs_yaxis=(-1, 0, 0))
    put(view, ucs_ortho_type=0)
    put(view, elevation=5)
    if d.flat:
        put(view, visual_style_handle=d.flat)
    d.mark(view)

    active = doc.viewports.get('*Active')[0]
    put(active, flags=3)
    put(active, circle_sides=500)
    put(active, snap_on=1)
    put(active, grid_on=1)
    put(active, snap_spacing=(0.25, 0.25))
    put(active, grid_spacing=(5, 5))
    put(active, ucs_icon=3)
    put(active, fast_zoom=0)
    d.mark(active)

    app = doc.appids.new('RECORDS_APP')
    d.mark(app)

    style = doc.dimstyles.new('DS_ROUNDTRIP')
    for key, value in (('dimtxt', 3.5), ('dimasz', 2.25), ('dimexe', 1.75), ('dimexo', 0.5), ('dimclrd', 1),
                       ('dimclre', 2), ('dimclrt', 3), ('dimtad', 1), ('dimdec', 3), ('dimtofl', 1),
                       ('dimgap', 0.8), ('dimblk', 'ARCHTICK'), ('dimlwd', 35), ('dimlwe', 18), ('dimtih', 0),
                       ('dimtoh', 0), ('dimlunit', 4), ('dimatfit', 1), ('dimtmove', 2), ('dimdsep', 44)):
        style.dxf.set(key, value)
    if at_least(v, 'R2007'):
        put(style, dimfxl=2.5)
        put(style, dimfxlon=1)
        put(style, dimarcsym=1)
        put(style, dimtfill=2)
        put(style, dimtfillclr=4)
        put(style, dimltype='DASHED')
    else:
        d.later_style_items = True
    d.dimstyle = d.mark(style)
    d.mark(doc.dimstyles.get('Standard'))


def style_round_trip(d):
    """The extended data the load conversion of an older file's dimension
    style takes into the style's variables, which an R2018 file holds as
    groups of its own; and the jog angle, which every version keeps so."""
    style = d.dimstyle
    d.doc.appids.new('ACAD_DSTYLE_DIMJOGGED_JOGANGLE_SYMBOL')
    style.set_xdata('ACAD_DSTYLE_DIMJOGGED_JOGANGLE_SYMBOL', [(1070, 384), (1040, 1.5708)])
    if at_least(d.version, 'R2007'):
        return
    d.skip(style, '1001 ACAD_DSTYLE_DIMJOGGED_JOGANGLE_SYMBOL')
    d.expect(style, 'AcDbDimStyleTableRecord', 50, repr(math.degrees(1.5708)))
    dashed = d.doc.linetypes.get('DASHED').dxf.handle
    items = {
        'ACAD_DSTYLE_DIMARC_LENGTH_SYMBOL': ([(1070, 379), (1070, 1)], 90, '1'),
        'ACAD_DSTYLE_DIMEXT_ENABLED': ([(1070, 383), (1070, 1)], 290, '1'),
        'ACAD_DSTYLE_DIMEXT_LENGTH': ([(1070, 378), (1040, 2.5)], 49, '2.5'),
        'ACAD_DSTYLE_DIM_LINETYPE': ([(1070, 380), (1005, dashed)], 345, dashed),
        'ACAD_DSTYLE_DIM_EXT1_LINETYPE': ([(1070, 381), (1005, dashed)], 346, dashed),
        'ACAD_DSTYLE_DIMTEXT_FILL': ([(1070, 376), (1070, 1)], 69, '1'),
    }
    for app, (tags, code, value) in items.items():
        d.doc.appids.new(app)
        style.set_xdata(app, tags)
        d.skip(style, '1001 ' + app)
        d.expect(style, 'AcDbDimStyleTableRecord', code, value)


def blocks(d):
    doc, v = d.doc, d.version
    block = doc.blocks.new('COLOURED_BLOCK', base_point=(1, 2))
    begin = block.block
    end = block.endblk
    for entity in (begin, end):
        groups = [(62, '193')]
        if at_least(v, 'R2004'):
            groups.append((420, '10175212'))
        d.inserted.add(entity.dxf.handle, 'AcDbEntity', groups)
        d.mark(entity)
    record = block.block_record
    put(record, units=4)
    put(record, explode=0)
    put(record, scale=1)
    d.mark(record)
    d.entity(block.add_line((0, 0), (1, 1)))

    tagged = doc.blocks.new('TAGGED')
    d.entity(tagged.add_circle((0, 0), 2))
    plain = d.entity(tagged.add_attdef('PLAIN', (0, -3), dxfattribs={'height': 1.5, 'style': 'TT', 'rotation': 10,
                                                                     'prompt': 'plain one', 'text': 'default',
                                                                     'flags': 8, 'oblique': 5, 'width': 0.9}))
    put(plain, field_length=12)
    d.entity(tagged.add_attdef('HIDDEN', (0, -6), dxfattribs={'height': 1, 'flags': 1 | 4, 'halign': 2,
                                                              'align_point': (4, -6), 'text': 'h'}))
    if at_least(v, 'R2010'):
        locked = d.entity(tagged.add_attdef('LOCKED', (0, -9), dxfattribs={'height': 1, 'text': 'l'}))
        put(locked, lock_position=1)
    if at_least(v, 'R2018'):
        lines = d.entity(tagged.add_attdef('LINES', (0, -12), dxfattribs={'height': 1, 'text': 'one'}))
        lines.embed_mtext(mtext('first\\Psecond', (0, -12), 1))
        empty = d.entity(tagged.add_attdef('EMPTY', (0, -15), dxfattribs={'height': 1, 'text': ''}))
        empty.embed_mtext(mtext('', (0, -15), 4))

    insert = d.entity(d.msp.add_blockref('TAGGED', (50, 50), dxfattribs={'xscale': 2, 'yscale': 3, 'zscale': 1.5,
                                                                         'rotation': 30}))
    d.entity(insert.add_attrib('PLAIN', 'a value', (50, 47), dxfattribs={'height': 1.5, 'style': 'TT', 'flags': 8,
                                                                         'oblique': 5, 'width': 0.9,
                                                                         'text_generation_flag': 2}))
    d.entity(insert.add_attrib('HIDDEN', 'hidden', (50, 44), dxfattribs={'height': 1, 'flags': 1, 'halign': 2,
                                                                         'align_point': (54, 44)}))
    if at_least(v, 'R2018'):
        lines = d.entity(insert.add_attrib('LINES', 'line one', (5, 5), dxfattribs={'height': 1}))
        lines.embed_mtext(mtext('line one\\Pline two', (5, 5), 5))
        only = d.entity(insert.add_attrib('EMPTY', '', (5, 9), dxfattribs={'height': 1}))
        only.embed_mtext(mtext('only\\Pembedded', (5, 9), 7))
    d.mark(insert.seqend)

    grid = d.entity(d.msp.add_blockref('COLOURED_BLOCK', (100, 0), dxfattribs={'rotation': 15}))
    grid.grid(size=(3, 2), spacing=(10, 12))


def mtext(text, insert, attachment):
    entity = MText.new(dxfattribs={'insert': insert, 'attachment_point': attachment, 'char_height': 1, 'width': 20})
    entity.text = text
    return entity


def curves(d):
    msp, v = d.msp, d.version
    d.entity(msp.add_line((0, 0), (10, 5), dxfattribs={'thickness': 2}))
    d.entity(msp.add_line((0, 0, 1), (3, 4, 5), dxfattribs={'extrusion': (0, 0, -1)}))
    d.entity(msp.add_point((3, 3), dxfattribs={'angle': 30, 'thickness': 1.5}))
    d.entity(msp.add_circle((20, 0), 4, dxfattribs={'thickness': 3, 'extrusion': (0, 1, 0)}))
    d.entity(msp.add_arc((30, 0), 5, 20, 250, dxfattribs={'thickness': 0.5}))
    d.entity(msp.add_ellipse((40, 0), major_axis=(6, 2), ratio=0.4, start_param=0.5, end_param=5))
    d.entity(msp.add_ray((0, 50), (1, 2)))
    d.entity(msp.add_xline((0, 60), (2, -1)))
    d.entity(msp.add_lwpolyline([(0, 0, 0.5, 1, 0.2), (5, 0, 0, 0.3, 0), (5, 5, -0.3, 0, 0)],
                                format='xyseb', close=True, dxfattribs={'elevation': 2, 'thickness': 1.5}))
    d.entity(msp.add_lwpolyline([(10, 10), (20, 10), (20, 20)], dxfattribs={'const_width': 0.75}))
    poly = d.entity(msp.add_polyline2d([(0, 30), (5, 35), (10, 30)], dxfattribs={'default_start_width': 0.2,
                                                                                  'default_end_width': 0.4}))
    poly.close(True)
    for vertex in poly.vertices:
        put(vertex, bulge=0.25)
        d.entity(vertex)
    d.mark(poly.seqend)
    fitted = d.entity(msp.add_polyline2d([(20, 30), (25, 38), (30, 30), (35, 36)]))
    put(fitted, flags=fitted.dxf.flags | 4)
    put(fitted, smooth_type=6)
    d.entity(msp.add_polyline3d([(0, 0, 0), (3, 4, 5), (6, 0, 2)]))
    mesh = d.entity(msp.add_polymesh((3, 3)))
    for m in range(3):
        for n in range(3):
            mesh.set_mesh_vertex((m, n), (m * 2, n * 2, (m + n) % 2))
    put(mesh, flags=mesh.dxf.flags | 1 | 32)
    put(mesh, smooth_type=5)
    face = d.entity(msp.add_polyface())
    face.append_face([(0, 0, 0), (1, 0, 0), (1, 1, 0), (0, 1, 0)])
    face.append_face([(1, 0, 0), (2, 0, 1), (1, 1, 0)])
    d.entity(msp.add_3dface([(0, 0, 0), (4, 0, 0), (4, 4, 2), (0, 4, 2)], dxfattribs={'invisible': 5}))
    d.entity(msp.add_solid([(0, 0), (4, 0), (0, 4), (4, 4)], dxfattribs={'thickness': 2}))
    d.entity(msp.add_trace([(10, 0), (14, 0), (10, 4), (14, 4)]))

    # Splines: closed and periodic of control points with weights, a
    # closed one of fit points, an open one of fit points and tangents.
    # A periodic curve of control points closes on its first one, its ends
    # clamped.
    periodic = d.entity(msp.add_rational_spline([(0, 0), (10, 0), (10, 10), (0, 10), (-5, 5), (0, 0)],
                                                weights=[1, 2, 1, 2, 1, 1], degree=3))
    periodic.knots = [0, 0, 0, 0, 1, 2, 3, 3, 3, 3]
    put(periodic, flags=1 | 2 | 4 | 8)
    put(periodic, knot_tolerance=1e-9)
    put(periodic, control_point_tolerance=1e-8)
    closed = d.entity(msp.add_spline([(20, 0), (30, 5), (25, 15), (15, 10)]))
    closed.closed = True
    # Older files flag no fit method: the read of fit points gives it, with
    # the chord parameterization.
    put(closed, flags=1024 + 32 + 8 + 2 + 1 if at_least(v, 'R2013') else 1 | 2 | 8)
    if not at_least(v, 'R2013'):
        d.skip(closed, 'AcDbSpline', 70)
        d.expect(closed, 'AcDbSpline', 70, 1024 + 32 + 8 + 2 + 1)
    put(closed, fit_tolerance=1e-6)
    d.skip(closed, 'AcDbSpline', 72, 73)
    tangent = d.entity(msp.add_spline([(40, 0), (45, 5), (50, 0)]))
    put(tangent, start_tangent=(0, 1, 0))
    put(tangent, end_tangent=(1, -1, 0))
    put(tangent, fit_tolerance=0.01)
    d.skip(tangent, 'AcDbSpline', 70, 72, 73)

    if at_least(v, 'R2007'):
        helix = d.entity(msp.new_entity('HELIX', {}))
        for key, value in (('axis_base_point', (60, 0, 0)), ('start_point', (65, 0, 0)), ('axis_vector', (0, 0, 1)),
                           ('radius', 5), ('turns', 3.5), ('turn_height', 2), ('handedness', 0), ('constrain', 2),
                           ('degree', 3)):
            helix.dxf.set(key, value)
        d.skip(helix, 'AcDbSpline')
    if at_least(v, 'R2010'):
        mesh = d.entity(msp.add_mesh())
        with mesh.edit_data() as data:
            data.vertices = [(0, 0, 0), (4, 0, 0), (4, 4, 0), (0, 4, 0), (2, 2, 3)]
            data.faces = [(0, 1, 4), (1, 2, 4), (2, 3, 4), (3, 0, 4)]
            data.edges = [(0, 1), (1, 2)]
            data.edge_crease_values = [1.5, 2.5]
        put(mesh, subdivision_levels=2)
        put(mesh, blend_crease=1)


def texts(d):
    msp, v = d.msp, d.version
    d.entity(msp.add_text('turned', dxfattribs={'height': 2, 'style': 'TT', 'rotation': 25, 'oblique': 12,
                                                'width': 0.7, 'text_generation_flag': 4, 'halign': 1, 'valign': 2,
                                                'insert': (0, 80), 'align_point': (3, 80), 'thickness': 0.5}))
    d.entity(msp.add_text('fitted', dxfattribs={'height': 1.25, 'style': 'SHX', 'halign': 5, 'insert': (0, 90),
                                                'align_point': (20, 90)}))
    text = d.entity(msp.add_mtext('{\\C1;red} and \\Lunder\\l\\Psecond line', dxfattribs={
        'insert': (30, 80), 'char_height': 2, 'width': 25, 'attachment_point': 5,
        'text_direction': (math.cos(math.radians(15)), math.sin(math.radians(15)), 0),
        'line_spacing_style': 2, 'line_spacing_factor': 1.5, 'flow_direction': 1, 'style': 'TT'}))
    if at_least(v, 'R2004'):
        put(text, bg_fill=1)
        put(text, bg_fill_color=2)
        put(text, box_fill_scale=1.3)
        put(text, bg_fill_transparency=0)
    boxed = d.entity(msp.add_mtext('framed with the window colour',
                                   dxfattribs={'insert': (30, 100), 'char_height': 1, 'width': 12,
                                               'text_direction': (0, 1)}))
    if at_least(v, 'R2004'):
        put(boxed, bg_fill=3)
        put(boxed, box_fill_scale=1.5)
    if at_least(v, 'R2018'):
        columns = msp.add_mtext_static_columns(['first column', 'second column'], width=10, gutter_width=2,
                                               height=15, dxfattribs={'insert': (60, 100), 'char_height': 1})
        d.entity(columns)
        # The extents of the columns, which a reader measures anew.
        d.skip(columns, 'Embedded Object', 42, 43)
    shape = d.entity(msp.add_shape('TRACK1', (0, 110), size=2))
    put(shape, rotation=20, oblique=10, xscale=0.75, thickness=0.5)
    d.entity(msp.new_entity('TOLERANCE', {'content': '{\\Fgdt;j}%%v0.5%%vA', 'insert': (0, 120),
                                          'dimstyle': 'DS_ROUNDTRIP', 'extrusion': (0, 0, 1),
                                          'x_axis_vector': (0.6, 0.8, 0)}))


def dimensions(d):
    msp, v = d.msp, d.version
    style = 'DS_ROUNDTRIP'
    linear = msp.add_linear_dim(base=(0, -20), p1=(0, -10), p2=(20, -10), dimstyle=style,
                                override={'dimtxt': 2, 'dimclrd': 5, 'dimexe': 0.5})
    linear.render()
    d.entity(linear.dimension).dxf.text_rotation = 10
    aligned = msp.add_aligned_dim(p1=(30, -10), p2=(50, -20), distance=5, dimstyle=style, text='<> mm')
    aligned.render()
    d.entity(aligned.dimension)
    angular = msp.add_angular_dim_2l(base=(70, -5), line1=((60, -20), (80, -20)), line2=((60, -20), (75, -5)))
    angular.render()
    d.entity(angular.dimension)
    three = msp.add_angular_dim_3p(base=(100, -5), center=(90, -20), p1=(105, -20), p2=(95, -5))
    three.render()
    d.entity(three.dimension)
    radius = msp.add_radius_dim(center=(120, -20), radius=8, angle=45, dimstyle=style)
    radius.render()
    d.entity(radius.dimension)
    diameter = msp.add_diameter_dim(center=(140, -20), radius=6, angle=30)
    diameter.render()
    d.entity(diameter.dimension)
    ordinate = msp.add_ordinate_x_dim(feature_location=(160, -20), offset=(3, 5), origin=(150, -30))
    ordinate.render()
    d.entity(ordinate.dimension)
    d.entity(msp.new_entity('LARGE_RADIAL_DIMENSION', {
        'defpoint': (200, -20), 'dimstyle': style, 'text_midpoint': (205, -15), 'chord_point': (208, -14),
        'override_center': (203, -18), 'jog_point': (204, -16), 'dimtype': 9}))
    arc = msp.add_arc_dim_3p(base=(180, -5), center=(175, -20), p1=(185, -20), p2=(175, -10))
    arc.render()
    d.entity(arc.dimension)
    # The kind in the dimension's flags is the class's own.
    d.skip(arc.dimension, 'AcDbDimension', 70)
    if not at_least(v, 'R2007'):
        # The round-trip data of the dimensions of older files.
        for app in ('ACAD_DSTYLE_DIMFLIPARROW_WHICH_SYMBOL', 'ACAD_DSTYLE_DIMFLIPARROW_SYMBOL',
                    'ACAD_DSTYLE_DIMANGULAR_EXTENSION', 'ACAD_DSTYLE_DIMRADIAL_EXTENSION',
                    'ACAD_DSTYLE_DIMJOGGED_JOGANGLE_SYMBOL'):
            if app not in d.doc.appids:
                d.doc.appids.new(app)
        dimension = linear.dimension
        dimension.set_xdata('ACAD_DSTYLE_DIMFLIPARROW_WHICH_SYMBOL', [(1070, 386), (1070, 3)])
        dimension.set_xdata('ACAD_DSTYLE_DIMFLIPARROW_SYMBOL', [(1070, 385), (1070, 1)])
        dimension.set_xdata('ACAD_DSTYLE_DIMJOGGED_JOGANGLE_SYMBOL', [(1070, 384), (1040, 0.5)])
        for app in ('ACAD_DSTYLE_DIMFLIPARROW_WHICH_SYMBOL', 'ACAD_DSTYLE_DIMFLIPARROW_SYMBOL',
                    'ACAD_DSTYLE_DIMJOGGED_JOGANGLE_SYMBOL'):
            d.skip(dimension, '1001 ' + app)
        d.expect(dimension, 'AcDbDimension', 74, '1')
        d.expect(dimension, 'AcDbDimension', 75, '1')
        d.expect(dimension, '1001 ACAD', 1070, '50')
        d.expect(dimension, '1001 ACAD', 1040, '0.5')
    else:
        for app in ('ACAD_DSTYLE_DIMANGULAR_EXTENSION', 'ACAD_DSTYLE_DIMRADIAL_EXTENSION'):
            if app not in d.doc.appids:
                d.doc.appids.new(app)
    three.dimension.set_xdata('ACAD_DSTYLE_DIMANGULAR_EXTENSION', [(1070, 387), (1070, 1)])
    radius.dimension.set_xdata('ACAD_DSTYLE_DIMRADIAL_EXTENSION', [(1070, 387), (1070, 1), (1070, 388),
                                                                   (1040, 0.25), (1070, 390), (1040, 1.25)])


def annotations(d):
    msp = d.msp
    note = msp.add_mtext('the note', dxfattribs={'insert': (0, 150), 'char_height': 1.5})
    d.entity(note)
    leader = d.entity(msp.add_leader([(0, 140), (-5, 145), (-10, 145)], dimstyle='DS_ROUNDTRIP',
                                     override={'dimasz': 3}))
    put(leader, path_type=1)
    put(leader, has_hookline=1)
    put(leader, annotation_type=3)
    put(leader, has_arrowhead=0)
    put(leader, block_color=3)
    put(leader, horizontal_direction=(-1, 0, 0))
    put(leader, leader_offset_annotation_placement=(0.5, 0.25, 0))
    builder = msp.add_multileader_mtext('Standard')
    builder.set_content('multileader\\Pof two lines', color=5, char_height=1.5, alignment=2)
    builder.set_leader_properties(color=(200, 200, 200), lineweight=35)
    builder.add_leader_line(mleader.ConnectionSide.left, [Vec2(40, 140), Vec2(45, 150)])
    builder.build(insert=Vec2(50, 150))
    d.entity(builder.multileader)
    d.mark(d.doc.mleader_styles.get('Standard'))
    styled = d.doc.mleader_styles.new('MLS_OTHER')
    put(styled, char_height=2.5)
    put(styled, arrow_head_size=1.5)
    put(styled, landing_gap_size=0.75)
    put(styled, leader_line_color=signed(0xC3000001))
    put(styled, text_color=signed(0xC2102030))
    put(styled, content_type=2)
    put(styled, has_dogleg=0)
    put(styled, max_leader_segments_points=3)
    put(styled, first_segment_angle_constraint=0.5)
    d.mark(styled)

    style = d.doc.mline_styles.new('FILLED')
    style.elements.append(0.5, 1, 'DASHED')
    style.elements.append(-0.5, 3)
    put(style, flags=MLineStyle.FILL | MLineStyle.START_SQUARE | MLineStyle.END_ROUND | MLineStyle.MITER)
    put(style, start_angle=45)
    put(style, end_angle=120)
    put(style, fill_color=5)
    put(style, description='filled, capped')
    d.mark(style)
    d.mark(d.doc.mline_styles.get('Standard'))
    line = d.entity(msp.add_mline([(0, 170), (20, 170), (20, 180)], dxfattribs={'style_name': 'FILLED',
                                                                                  'scale_factor': 2,
                                                                                  'justification': 2}))
    line.close(True)


def hatches(d):
    msp, v = d.msp, d.version
    pattern = d.entity(msp.add_hatch(color=2))
    pattern.set_pattern_fill('ANSI31', scale=2, angle=30)
    put(pattern, hatch_style=1)
    put(pattern, elevation=(0, 0, 1.5))
    pattern.paths.add_polyline_path([(0, 200, 0.5), (20, 200, 0), (20, 215, 0), (0, 215, 0)], is_closed=True)
    pattern.paths.add_polyline_path([(5, 205), (10, 205), (10, 210)], is_closed=True, flags=16)
    pattern.set_seed_points([(2, 202), (18, 212)])
    solid = d.entity(msp.add_hatch(color=1))
    edges = solid.paths.add_edge_path()
    edges.add_line((30, 200), (50, 200))
    edges.add_arc((50, 207.5), 7.5, -90, 90)
    edges.add_line((50, 215), (30, 215))
    edges.add_ellipse((30, 207.5), major_axis=(0, 7.5), ratio=0.4, start_angle=0, end_angle=180)
    if at_least(v, 'R2004'):
        solid.set_solid_fill(color=1, rgb=(10, 150, 250))
        solid.dxf.discard('color_name')
        gradient = d.entity(msp.add_hatch())
        gradient.set_gradient(color1=(255, 0, 0), color2=(0, 0, 255), rotation=45, centered=0, name='CYLINDER')
        gradient.paths.add_polyline_path([(60, 200), (80, 200), (80, 215)], is_closed=True)
        d.doc.appids.new('HATCHBACKGROUNDCOLOR') if 'HATCHBACKGROUNDCOLOR' not in d.doc.appids else None
        pattern.set_xdata('HATCHBACKGROUNDCOLOR', [(1071, -1023410172)])
    splined = d.entity(msp.add_hatch(color=4))
    edges = splined.paths.add_edge_path()
    edges.add_spline(fit_points=[(90, 200), (95, 210), (100, 200)], control_points=[(90, 200), (93, 212), (97, 212),
                                                                                     (100, 200)],
                     knot_values=[0, 0, 0, 0, 1, 1, 1, 1], degree=3)
    edges.add_line((100, 200), (90, 200))
    splined.set_pattern_fill('BRICK', scale=0.5)
    put(splined, pattern_double=1)
    polygon = d.entity(msp.add_mpolygon(color=3, fill_color=7))
    polygon.paths.add_polyline_path([(110, 200), (130, 200), (130, 215), (110, 215)], is_closed=True, flags=3)
    polygon.paths.add_polyline_path([(115, 205), (120, 205), (120, 210)], is_closed=True)
    polygon.set_pattern_fill('ANSI37', scale=1.5, angle=15)
    put(polygon, solid_fill=0)


def viewports(d):
    doc, v = d.doc, d.version
    layout = doc.layouts.new('SHEET')
    layout.page_setup(size=(420, 297), margins=(10, 10, 10, 10), units='mm', offset=(5, 5), rotation=1,
                      scale=(1, 50), name='ISO A3')
    settings = layout.dxf_layout
    put(settings, plot_layout_flags=1 | 16 | 128 | 1024)
    put(settings, current_style_sheet='monochrome.ctb')
    put(settings, plot_type=5)
    put(settings, shade_plot_mode=2)
    put(settings, shade_plot_resolution_level=4)
    put(settings, taborder=2)
    d.mark(settings)
    port = layout.add_viewport(center=(200, 150), size=(300, 200), view_center_point=(50, 50), view_height=120)
    put(port, status=2)
    put(port, flags=16384 | 32 | 8192 | 1024)
    put(port, render_mode=2)
    put(port, ucs_per_viewport=1)
    put(port, view_twist_angle=5)
    put(port, circle_zoom=200)
    put(port, plot_style_name='gray.ctb')
    put(port, shade_plot_mode=3)
    if d.flat:
        put(port, visual_style_handle=d.flat)
    port.frozen_layers = ['FROZEN']
    if at_least(v, 'R2007'):
        put(port, default_lighting_flag=0)
        put(port, default_lighting_type=0)
        put(port, view_brightness=0.25)
        put(port, view_contrast=0.5)
        put(port, ambient_light_color_1=6)
    d.entity(port)
    clip = layout.add_lwpolyline([(60, 60), (140, 60), (140, 140)], close=True)
    other = d.entity(layout.add_viewport(center=(100, 100), size=(80, 80), view_center_point=(0, 0),
                                         view_height=40))
    put(other, status=3)
    put(other, clipping_boundary_handle=clip.dxf.handle)
    put(other, flags=65536 | 4)
    d.entity(layout.add_line((0, 0), (20, 20)))


def images(d):
    doc, msp = d.doc, d.msp
    definition = doc.add_image_def(filename='nowhere.png', size_in_pixel=(200, 100))
    put(definition, resolution_units=5)
    put(definition, pixel_size=(0.5, 0.5))
    d.mark(definition)
    image = msp.add_image(definition, insert=(200, 0), size_in_units=(40, 20), rotation=10)
    put(image, brightness=70)
    put(image, contrast=40)
    put(image, fade=20)
    put(image, flags=1 | 2 | 8)
    image.set_boundary_path([(10, 10), (190, 10), (100, 90)])
    d.entity(image)
    wipeout = d.entity(msp.add_wipeout([(200, 50), (220, 50), (220, 70), (200, 70)]))
    put(wipeout, clipping=1)
    doc.set_wipeout_variables(frame=1)
    variables = doc.rootdict.get('ACAD_WIPEOUT_VARS')
    if variables is not None:
        d.mark(variables)
    underlay = doc.add_underlay_def('nowhere.pdf', fmt='pdf', name='2')
    d.mark(underlay)
    shown = d.entity(msp.add_underlay(underlay, insert=(250, 0), scale=(2, 2, 1), rotation=15))
    put(shown, contrast=40, fade=30, flags=2 | 8)
    raster = doc.rootdict.get('ACAD_IMAGE_VARS')
    if raster is not None:
        put(raster, frame=0)
        put(raster, quality=0)
        put(raster, units=2)
        d.mark(raster)


def rendering(d):
    doc, msp, v = d.doc, d.msp, d.version
    if not at_least(v, 'R2007'):
        return
    for i, (kind, color) in enumerate(((1, 0xC0FF40), (2, 0x102080), (3, 0xFF8000))):
        light = d.entity(msp.new_entity('LIGHT', {}))
        for key, value in (('name', 'LAMP%d' % i), ('type', kind), ('status', 0), ('plot_glyph', 1),
                           ('intensity', 2.5), ('location', (230, 10 * i, 20)), ('target', (230, 10 * i, 0)),
                           ('attenuation_type', 2), ('use_attenuation_limits', 1), ('hotspot_angle', 0.4),
                           ('falloff_angle', 0.8), ('cast_shadows', 0), ('shadow_type', 1), ('shadow_map_size', 512),
                           ('shadow_map_softness', 3)):
            light.dxf.set(key, value)
        # A colour of its own, of no book: a book colour's name stands for
        # one colour only.
        put(light, color=2, true_color=color)
        light.dxf.discard('color_name')
    if 'ACAD_VISUALSTYLE' in doc.rootdict:
        styles = doc.rootdict['ACAD_VISUALSTYLE']
        for key in list(styles.keys())[:1]:
            d.mark(styles[key])


def objects(d):
    doc, msp = d.doc, d.msp
    d.mark(doc.objects.add_dictionary_var(doc.rootdict.get_required_dict('AcDbVariableDictionary').dxf.handle,
                                          'my_variable'))
    variables = doc.rootdict.get_required_dict('AcDbVariableDictionary')
    variable = doc.objects.add_dictionary_var(variables.dxf.handle, 'a value')
    variables['RECORDSVAR'] = variable
    d.mark(variable)
    own = doc.rootdict.add_new_dict('RECORDS_DATA')
    d.mark(own)
    record = doc.objects.add_xrecord(own.dxf.handle)
    record.reset([(1, 'text'), (10, (1, 2, 3)), (40, 2.5), (70, 7), (90, 123456), (280, 1), (290, 1), (300, 'more'),
                  (330, own.dxf.handle), (1071, 1234567)])
    put(record, cloning=4)
    own['ENTRY'] = record
    d.mark(record)
    with_default = doc.objects.add_dictionary_with_default(own.dxf.handle, default=record.dxf.handle)
    own['WITH_DEFAULT'] = with_default
    d.mark(with_default)
    group = doc.groups.new('PARTS', description='two of them', selectable=False)
    first = msp.add_line((0, 300), (10, 300))
    second = msp.add_circle((20, 300), 3)
    d.entity(first)
    d.entity(second)
    group.set_data([first, second])
    d.mark(group)
    d.mark(doc.groups.new(description='anonymous', selectable=True))

    d.doc.appids.new('RECORDS_DATA')
    tagged = d.entity(msp.add_line((0, 310), (10, 310)))
    tagged.set_xdata('RECORDS_DATA', [(1000, 'text'), (1002, '{'), (1003, 'COLOURED'), (1040, 1.5), (1041, 2.5),
                                      (1042, 0.5), (1070, 12), (1071, 123456), (1002, '}'),
                                      (1004, bytes.fromhex('0102FF')), (1005, first.dxf.handle), (1010, (1, 2, 3)),
                                      (1011, (4, 5, 6)), (1012, (7, 8, 9)), (1013, (0, 0, 1))])
    extension = tagged.new_extension_dict()
    data = extension.add_xrecord('RECORDS_EXTENSION')
    data.reset([(1, 'kept'), (70, 3)])
    d.mark(data)
    buffer = doc.objects.new_entity('IDBUFFER', {'owner': own.dxf.handle})
    buffer.handles = [first.dxf.handle, second.dxf.handle]
    own['IDBUFFER'] = buffer
    d.mark(buffer)
    setups = doc.rootdict.get_required_dict('ACAD_PLOTSETTINGS')
    setup = doc.objects.new_entity('PLOTSETTINGS', {'owner': setups.dxf.handle})
    put(setup, page_setup_name='HALF', plot_configuration_file='DWG To PDF.pc3',
        paper_size='ISO_A4_(210.00_x_297.00_MM)', left_margin=7.5, plot_rotation=1, plot_type=1, scale_numerator=1, scale_denominator=2,
        current_style_sheet='acad.ctb', shade_plot_mode=1, shade_plot_resolution_level=3)
    setups['HALF'] = setup
    d.mark(setup)
    msp.set_redraw_order([(first.dxf.handle, 'FF'), (second.dxf.handle, '1A')])
    sortents = msp.get_redraw_order() and doc.entitydb.query('SORTENTSTABLE')
    for table in sortents:
        d.mark(table)


def build(version):
    d = Drawing(version)
    tables(d)
    style_round_trip(d)
    blocks(d)
    curves(d)
    texts(d)
    dimensions(d)
    annotations(d)
    hatches(d)
    viewports(d)
    images(d)
    rendering(d)
    objects(d)
    return d


def main(argv):
    version, folder = argv[1], argv[2]
    d = build(version)
    target = os.path.join(folder, 'records_%s.dxf' % version)
    d.doc.saveas(target)
    pairs = d.inserted.apply(read_pairs(target))
    write_pairs(target, pairs)
    with open(os.path.join(folder, 'records_%s.expected' % version), 'w', encoding='utf-8') as f:
        for line in d.added + expectations(pairs, d.marked, d.skipped):
            f.write(line + '\n')
    print(target)
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
