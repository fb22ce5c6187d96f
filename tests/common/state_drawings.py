"""Small drawings written by ezdxf, each holding a state that outside writers
put in their files and that a save must keep where its form holds it and
name where it cannot.

    state_drawings.py NAME FILE

Writes the drawing NAME as the R2018 DXF file FILE and prints the handle of
each record that holds the state, one a line (none for a drawing whose
state the test adds through the engine). Groups ezdxf has no attribute
for are put into its file afterwards, record by record (Groups).
"""

import struct
import sys

import ezdxf
from ezdxf.math import Vec2
from ezdxf.render.mleader import ConnectionSide

# A true colour outside writers give: 62 the nearest index, 420 the colour.
TRUE_INDEX, TRUE_RGB = 193, 10175212
# A transparency of its own (by alpha, 229 of 255).
ALPHA = 0x020000E5
# A colour word of a colour by colour, as a multileader files it (signed).
TRUE_WORD = 0xC2C8C8C8 - (1 << 32)


class Groups:
    """The groups of a DXF file as (code, value) pairs, edited record by
    record: a record is found by its handle (group 5, 105 of a dimension
    style) and runs to the next group 0."""

    def __init__(self, path):
        self.path = path
        with open(path, encoding='utf8') as f:
            lines = f.read().split('\n')
        self.groups = [(int(lines[i]), lines[i + 1].strip()) for i in range(0, len(lines) - 1, 2)]

    def save(self):
        with open(self.path, 'w', encoding='utf8') as f:
            f.write(''.join('%3d\n%s\n' % group for group in self.groups))

    def record(self, handle):
        """The index of the record's group 0 and of the next record's."""
        for i, (code, value) in enumerate(self.groups):
            if code in (5, 105) and value == handle and self.groups[i - 1][0] == 0:
                end = next(j for j in range(i, len(self.groups)) if self.groups[j][0] == 0)
                return i - 1, end
        raise KeyError(handle)

    def insert_after(self, handle, code, groups):
        """The groups after the record's first group of `code`."""
        start, end = self.record(handle)
        at = next(i for i in range(start, end) if self.groups[i][0] == code)
        self.groups[at + 1:at + 1] = groups

    def append_to(self, handle, groups):
        """The groups at the end of the record."""
        end = self.record(handle)[1]
        self.groups[end:end] = groups

    def append_record(self, section, groups):
        """A record at the end of the section (ENTITIES, OBJECTS)."""
        at = next(i for i, g in enumerate(self.groups) if g == (2, section))
        end = next(i for i in range(at, len(self.groups)) if self.groups[i] == (0, 'ENDSEC'))
        self.groups[end:end] = groups


def block_marker_colours(doc):
    """A block whose begin and end have a true colour and a transparency."""
    block = doc.blocks.new('B')
    block.add_line((0, 0), (1, 1))
    doc.modelspace().add_blockref('B', (0, 0))
    marked = [block.block.dxf.handle, block.endblk.dxf.handle]

    def after(groups):
        for handle in marked:
            groups.insert_after(handle, 8, [(62, str(TRUE_INDEX)), (420, str(TRUE_RGB)), (440, str(ALPHA))])
    return marked, after


def material_by_block(doc):
    """Lines of the ByBlock and of the global material."""
    msp = doc.modelspace()
    lines = [msp.add_line((0, i), (1, i), dxfattribs={'material_handle': doc.materials.get(name).dxf.handle})
             for i, name in enumerate(['ByBlock', 'Global'])]
    return [line.dxf.handle for line in lines], None


def multileader(doc):
    """A multileader of a text and one leader line, of the standard style."""
    builder = doc.modelspace().add_multileader_mtext('Standard')
    builder.set_content('Note', char_height=1.0)
    builder.add_leader_line(ConnectionSide.left, [Vec2(-5, -5)])
    builder.build(insert=Vec2(0, 0))
    return builder.multileader


def multileader_true_colours(doc):
    """A multileader, its text and its style whose colours are true
    colours."""
    style = doc.mleader_styles.get('Standard')
    style.dxf.leader_line_color = TRUE_WORD
    style.dxf.text_color = TRUE_WORD
    style.dxf.block_color = TRUE_WORD
    leader = multileader(doc)
    leader.dxf.leader_line_color = TRUE_WORD
    leader.dxf.text_color = TRUE_WORD
    leader.dxf.block_color = TRUE_WORD
    leader.context.mtext.color = TRUE_WORD
    return [leader.dxf.handle, style.dxf.handle], None


def multileader_line_colour(doc):
    """A multileader whose leader line has a colour of its own."""
    leader = multileader(doc)
    leader.context.leaders[0].lines[0].color = TRUE_WORD
    return [leader.dxf.handle], None


def mpolygon_fill(doc):
    """An MPOLYGON of fill colour 7 whose loop has the boundary flags 3 and
    whose gradient is of two colours (452 0)."""
    polygon = doc.modelspace().add_mpolygon(color=1, fill_color=7)
    polygon.paths.add_polyline_path([(0, 0), (10, 0), (10, 10), (0, 10)], is_closed=True, flags=3)
    return [polygon.dxf.handle], None


def light_true_colour(doc):
    """A point light whose light colour is a true colour."""
    light = doc.modelspace().new_entity('LIGHT', dxfattribs={'name': 'L1', 'type': 2, 'location': (1, 2, 3)})
    handle = light.dxf.handle

    def after(groups):
        groups.insert_after(handle, 290, [(63, '7'), (421, str(TRUE_RGB))])
    return [handle], after


def viewport_status(doc):
    """A paper-space viewport of status flag 16384 (its zoom locked)."""
    viewport = doc.layout('Layout1').add_viewport(center=(50, 50), size=(40, 40), view_center_point=(0, 0),
                                                  view_height=20)
    viewport.dxf.flags = viewport.dxf.flags | 16384
    return [viewport.dxf.handle], None


def active_vport_flags(doc):
    """The "*Active" viewport record of record flags 3."""
    active = doc.viewports.get('*Active')
    active = active[0] if isinstance(active, list) else active
    active.dxf.flags = 3
    handle = active.dxf.handle

    def after(groups):
        # The ambient colour of a new record, which the older files leave
        # out.
        groups.append_to(handle, [(63, '250')])
    return [handle], after


def hidden_layer(doc):
    """The layer an outside writer keeps its cameras on, hidden by its
    leading "*"."""
    layer = doc.layers.add('*temporary_system_cameras_layer')
    return [layer.dxf.handle], None


def ole_frame(doc):
    """An OLE frame of output quality 2 (its object's type left out: no
    DWG record holds it)."""
    handle = doc.entitydb.next_handle()
    owner = doc.modelspace().block_record.dxf.handle
    corners = [(0, 10, 0), (20, 10, 0), (20, 0, 0), (0, 0, 0)]
    block = bytes([0x80, 0x55]) + b''.join(struct.pack('<3d', *c) for c in corners) + struct.pack('<HHi', 2000, 1000, 1)
    block += b'\x01\x02\x03\x04'
    chunks = [(310, block[i:i + 32].hex().upper()) for i in range(0, len(block), 32)]

    def after(groups):
        groups.append_record('ENTITIES', [(0, 'OLE2FRAME'), (5, handle), (330, owner), (100, 'AcDbEntity'), (8, '0'),
                              (100, 'AcDbOle2Frame'), (70, '2'), (10, '0.0'), (20, '10.0'), (30, '0.0'),
                              (11, '20.0'), (21, '0.0'), (31, '0.0'), (72, '0'), (73, '2'),
                              (90, str(len(block)))] + chunks + [(1, 'OLE')])
    return [handle], after


def table_style_flags(doc):
    """A table style of bit flags 3 and its three rows (data, title and
    header) of the standard text style."""
    styles = doc.rootdict['ACAD_TABLESTYLE']
    handle = doc.entitydb.next_handle()
    owner = styles.dxf.handle

    def after(groups):
        groups.append_to(owner, [(3, 'Standard'), (350, handle)])
        groups.append_record('OBJECTS', [(0, 'TABLESTYLE'), (5, handle), (102, '{ACAD_REACTORS'), (330, owner),
                                         (102, '}'), (330, owner), (100, 'AcDbTableStyle'), (3, 'Standard'),
                                         (70, '0'), (71, '3'), (40, '0.06'), (41, '0.06'), (280, '0'), (281, '0')] +
                              [group for _ in range(3) for group in
                               [(7, 'Standard'), (140, '0.18'), (170, '5'), (62, '0'), (63, '257'), (283, '0')]])
    return [handle], after


def view_visual_styles(doc):
    """Named views of a visual style of their own: one of render mode 0, one
    of render mode 2 (hidden)."""
    styles = doc.rootdict['ACAD_VISUALSTYLE']
    style = doc.objects.new_entity('VISUALSTYLE', dxfattribs={'owner': styles.dxf.handle, 'description': 'Realistic',
                                                              'style_type': 8})
    styles['Realistic'] = style
    views = [doc.views.new(name, dxfattribs={'render_mode': mode, 'center': (0, 0), 'height': 10, 'width': 10,
                                             'visual_style_handle': style.dxf.handle})
             for name, mode in [('V0', 0), ('V2', 2)]]
    return [view.dxf.handle for view in views], None


def layer_plot_style_without_default(doc):
    """A layer of a plot style of a plot-style dictionary that names no
    default (a plain dictionary, as some writers give it)."""
    layer = doc.layers.add('P')
    names = doc.rootdict['ACAD_PLOTSTYLENAME']
    handle = layer.dxf.handle
    dictionary = names.dxf.handle

    def after(groups):
        start, end = groups.record(dictionary)
        kept = [g for g in groups.groups[start:end] if g not in ((100, 'AcDbDictionaryWithDefault'),) and g[0] != 340]
        kept[0] = (0, 'DICTIONARY')
        groups.groups[start:end] = kept
    return [handle], after


def closed_fit_splines(doc):
    """Closed periodic fit splines (70 1067): one whose fit points end at
    the first again, one whose last fit point is another; of the
    tolerances a DWG file gives a fit spline."""
    msp = doc.modelspace()
    splines = []
    for points in ([(0, 0), (5, 5), (10, 0), (5, -5), (0, 0)], [(20, 0), (25, 5), (30, 0), (25, -5)]):
        spline = msp.add_spline(fit_points=points)
        spline.dxf.flags = 1067
        splines.append(spline.dxf.handle)

    def after(groups):
        for handle in splines:
            groups.insert_after(handle, 74, [(42, '0.0000000001'), (43, '0.0000000001')])
    return splines, after


def dynamic_block(doc):
    """A block "DOOR" and a reference of it: the test makes the block
    dynamic, which ezdxf cannot write."""
    block = doc.blocks.new('DOOR')
    block.add_line((0, 0), (1, 0))
    doc.modelspace().add_blockref('DOOR', (0, 0))
    return [], None


FIXTURES = {'block_marker_colours': block_marker_colours, 'material_by_block': material_by_block,
            'multileader_true_colours': multileader_true_colours, 'multileader_line_colour': multileader_line_colour,
            'mpolygon_fill': mpolygon_fill,
            'light_true_colour': light_true_colour, 'viewport_status': viewport_status,
            'active_vport_flags': active_vport_flags, 'hidden_layer': hidden_layer, 'ole_frame': ole_frame,
            'table_style_flags': table_style_flags, 'view_visual_styles': view_visual_styles,
            'layer_plot_style_without_default': layer_plot_style_without_default,
            'closed_fit_splines': closed_fit_splines, 'dynamic_block': dynamic_block}


def main(argv):
    name, target = argv[1], argv[2]
    doc = ezdxf.new('R2018')
    handles, after = FIXTURES[name](doc)
    doc.saveas(target)
    if after is not None:
        groups = Groups(target)
        after(groups)
        groups.save()
    for handle in handles:
        print(handle)
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
