"""Small drawings of one kind each, written by ezdxf, for the tests that take
them through Tarven's stand-in host and look at where each object stands.

    fixture_drawings.py NAME FOLDER [ARGUMENT...]

Writes the drawing NAME into FOLDER as NAME.dxf (an image's drawing as
sub/NAME.dxf with its picture beside it, a drawing of IN_FOLDER as
drawing/NAME.dxf with what it names) and prints its path. FIXTURES names
them; a drawing of one pattern hatch takes the pattern, its scale and its
angle, one of a multiline attribute whether the attribute has a text of
its own (1, the default) or only its multiline one (0). Some are what a
faulty export would write of another, for the round trip's comparison to
tell.
"""

import math
import os
import struct
import sys
import zlib

import ezdxf
from ezdxf.entities import MText
from ezdxf.entities.mline import MLineStyle
from ezdxf.enums import TextEntityAlignment as A


def aligned_texts(doc):
    """Texts of every alignment a text or a multiline text has, each at
    x = 100 on a row of its own: "L", "C" or "R" after the number says
    where the text stands by its point."""
    msp = doc.modelspace()
    texts = [(A.LEFT, 'L'), (A.CENTER, 'C'), (A.RIGHT, 'R'), (A.MIDDLE, 'C'), (A.BOTTOM_LEFT, 'L'),
             (A.BOTTOM_CENTER, 'C'), (A.BOTTOM_RIGHT, 'R'), (A.MIDDLE_LEFT, 'L'), (A.MIDDLE_CENTER, 'C'),
             (A.MIDDLE_RIGHT, 'R'), (A.TOP_LEFT, 'L'), (A.TOP_CENTER, 'C'), (A.TOP_RIGHT, 'R')]
    for i, (alignment, side) in enumerate(texts):
        msp.add_text('T%02d%s%s' % (i, side, alignment.name.replace('_', '')),
                     dxfattribs={'height': 2}).set_placement((100, 10 * i), align=alignment)
    for i in range(1, 10):
        msp.add_mtext('M%02d%s%s' % (i, 'LCR'[(i - 1) % 3], 'X' * i),
                      dxfattribs={'char_height': 2, 'insert': (100, 140 + 10 * i), 'attachment_point': i})


def turned_texts(doc):
    """Texts of every alignment turned by 30 degrees, and a multiline text
    of three lines attached at its bottom right."""
    msp = doc.modelspace()
    for i, alignment in enumerate([A.LEFT, A.CENTER, A.RIGHT, A.MIDDLE, A.BOTTOM_LEFT, A.BOTTOM_CENTER,
                                   A.BOTTOM_RIGHT, A.MIDDLE_LEFT, A.MIDDLE_CENTER, A.MIDDLE_RIGHT, A.TOP_LEFT,
                                   A.TOP_CENTER, A.TOP_RIGHT]):
        msp.add_text('R%02d %s' % (i, alignment.name), dxfattribs={'height': 2, 'rotation': 30}).set_placement(
            (200, 10 * i), align=alignment)
    msp.add_mtext('First line\\PSecond line\\PThird', dxfattribs={'char_height': 2.5, 'insert': (200, 200),
                                                                  'attachment_point': 9})


def pattern_hatches(doc):
    """Hatches of patterns of one, two and three line families, one turned
    and scaled."""
    for i, (name, scale, angle) in enumerate([('ANSI31', 1, 0), ('ANSI37', 1, 0), ('BRICK', 1, 0),
                                             ('ANSI31', 2, 30)]):
        pattern_hatch(doc, name, scale, angle, 50 * i)


def pattern_hatch(doc, name, scale, angle, x=0):
    """A hatch of the pattern over (10, 10)-(40, 30), `x` further right."""
    hatch = doc.modelspace().add_hatch()
    hatch.set_pattern_fill(name, scale=float(scale), angle=float(angle))
    hatch.paths.add_polyline_path([(10 + x, 10), (40 + x, 10), (40 + x, 30), (10 + x, 30)], is_closed=True)


def tolerance_frames(doc):
    """Frames of two rows, one along x and one along y."""
    msp = doc.modelspace()
    msp.new_entity('TOLERANCE', dxfattribs={'content': '{\\Fgdt;j}%%v0.5%%vA^J{\\Fgdt;r}%%v0.2',
                                            'insert': (20, 20), 'dimstyle': 'Standard',
                                            'x_axis_vector': (1, 0, 0)})
    msp.new_entity('TOLERANCE', dxfattribs={'content': '{\\Fgdt;n}%%v0.1^J{\\Fgdt;p}%%v0.3',
                                            'insert': (60, 20), 'dimstyle': 'Standard',
                                            'x_axis_vector': (0, 1, 0)})


def multiline(doc):
    """A multiline of a style with a fill and caps on its layer, the
    drawing's current layer another."""
    doc.layers.add('L', color=1)
    doc.layers.add('CUR', color=3)
    doc.header['$CLAYER'] = 'CUR'
    style = doc.mline_styles.new('FILLED')
    style.elements.append(0.5, 256)
    style.elements.append(-0.5, 256)
    style.dxf.flags = MLineStyle.FILL | MLineStyle.START_SQUARE | MLineStyle.END_ROUND
    style.dxf.start_angle = 45
    style.dxf.fill_color = 5
    doc.modelspace().add_mline([(0, 0), (20, 0), (20, 10)], dxfattribs={'layer': 'L', 'style_name': 'FILLED'})


def picture(path, width, height):
    raw = b''.join(b'\x00' + bytes([220, 30, 30]) * width for _ in range(height))

    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data) & 0xffffffff)
    with open(path, 'wb') as f:
        f.write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 2, 0, 0, 0)) +
                chunk(b'IDAT', zlib.compress(raw)) + chunk(b'IEND', b''))


def image_beside(doc, folder):
    """An image of the picture beside the drawing, named without a folder."""
    picture(os.path.join(folder, 'img.png'), 100, 100)
    definition = doc.add_image_def(filename='img.png', size_in_pixel=(100, 100))
    doc.modelspace().add_image(definition, insert=(0, 0), size_in_units=(100, 100))


def empty_paragraphs(doc):
    """Multiline texts with empty paragraphs, between lines, at their start
    and at their end, at several attachments, one turned."""
    msp = doc.modelspace()
    texts = [('A\\P\\PC', (10, 50), 1, 0), ('X\\PY\\P\\P\\PZ', (60, 50), 7, 0),
             ('\\PFirst\\P\\PLast', (110, 50), 5, 0), ('One\\P\\P\\PTwo\\P', (200, 50), 3, 0),
             ('Up\\P\\PDown', (250, 50), 1, 30)]
    for contents, insert, attachment, rotation in texts:
        msp.add_mtext(contents, dxfattribs={'char_height': 2.5, 'insert': insert, 'attachment_point': attachment,
                                            'rotation': rotation})


def image_missing(doc, x, y, width, height, rotation):
    """An image at (x, y) of the size and turn given whose picture is
    nowhere to be found."""
    definition = doc.add_image_def(filename='nowhere.png', size_in_pixel=(100, 50))
    doc.modelspace().add_image(definition, insert=(float(x), float(y)),
                               size_in_units=(float(width), float(height)), rotation=float(rotation))


def multiline_attribute(doc, text_too='1'):
    """A block reference whose attribute holds the multiline text "line
    one\\Pline two" attached at its middle centre at (5, 5); with
    `text_too` '0' the attribute's own text is empty, and its block holds
    a definition whose multiline text is empty."""
    block = doc.blocks.new('MATT')
    block.add_line((0, 0), (10, 0))
    if text_too == '0':
        definition = block.add_attdef('EMPTY', (2, 2), dxfattribs={'height': 1.0})
        definition.set_mtext(MText.new(dxfattribs={'insert': (2, 2), 'attachment_point': 1, 'char_height': 1.0}))
    reference = doc.modelspace().add_blockref('MATT', (0, 0))
    attribute = reference.add_attrib('LINES', 'line one', (5, 5))
    text = MText.new(dxfattribs={'insert': (5, 5), 'attachment_point': 5, 'char_height': 1.0})
    text.text = 'line one\\Pline two'
    attribute.set_mtext(text)
    if text_too == '0':
        attribute.dxf.text = ''


def dimstyle_jog_angle(doc):
    """A dimension style "JOG" whose jog angle (pi/2) is held only as the
    extended data older files keep it in."""
    doc.appids.new('ACAD_DSTYLE_DIMJOGGED_JOGANGLE_SYMBOL')
    style = doc.dimstyles.new('JOG')
    style.set_xdata('ACAD_DSTYLE_DIMJOGGED_JOGANGLE_SYMBOL', [(1070, 384), (1040, 1.5708)])


def gradient_hatch(doc):
    """A hatch of colour 3 filled with a gradient from red (200, 10, 10) to
    blue (10, 10, 200), which ezdxf gives by their true colours alone, and
    a solid fill of colour 5 beside it."""
    msp = doc.modelspace()
    gradient = msp.add_hatch(color=3)
    gradient.set_gradient((200, 10, 10), (10, 10, 200))
    gradient.paths.add_polyline_path([(0, 0), (10, 0), (10, 10), (0, 10)], is_closed=True)
    solid = msp.add_hatch(color=5)
    solid.paths.add_polyline_path([(20, 0), (30, 0), (30, 10), (20, 10)], is_closed=True)


FIXTURES = {'aligned_texts': aligned_texts, 'turned_texts': turned_texts, 'pattern_hatches': pattern_hatches,
            'pattern_hatch': pattern_hatch, 'tolerance_frames': tolerance_frames, 'multiline': multiline,
            'image_missing': image_missing, 'empty_paragraphs': empty_paragraphs,
            'multiline_attribute': multiline_attribute, 'dimstyle_jog_angle': dimstyle_jog_angle,
            'gradient_hatch': gradient_hatch}


def main(argv):
    name, folder = argv[1], argv[2]
    doc = ezdxf.new('R2018')
    if name == 'image_beside':
        folder = os.path.join(folder, 'sub')
        os.makedirs(folder, exist_ok=True)
        image_beside(doc, folder)
    elif name in IN_FOLDER:
        folder = os.path.join(folder, 'drawing')
        os.makedirs(folder, exist_ok=True)
        IN_FOLDER[name](doc, folder)
    else:
        FIXTURES[name](doc, *argv[3:])
    target = os.path.join(folder, name + '.dxf')
    doc.saveas(target)
    print(target)
    return 0



def multiline_caps(doc):
    """Multilines of four elements (offsets 2, 1, -1 and -2, justified at
    the top: 0, -1, -3 and -4 from the base line) of every cap and fill:
    style n starts with cap n % 4 and ends with cap n // 4 % 4 (none,
    square, inner arcs, round), filled (blue) from n = 16 on; its multiline
    runs 20 along x from (30 (n % 8), 20 (n // 8))."""
    caps = [(0, 0), (MLineStyle.START_SQUARE, MLineStyle.END_SQUARE),
            (MLineStyle.START_INNER_ARC, MLineStyle.END_INNER_ARC), (MLineStyle.START_ROUND, MLineStyle.END_ROUND)]
    for n in range(32):
        style = doc.mline_styles.new('CAPS%02d' % n)
        for offset in (2, 1, -1, -2):
            style.elements.append(offset, 256)
        style.dxf.flags = (MLineStyle.FILL if n >= 16 else 0) | caps[n % 4][0] | caps[n // 4 % 4][1]
        style.dxf.fill_color = 5
        x, y = 30.0 * (n % 8), 20.0 * (n // 8)
        doc.modelspace().add_mline([(x, y), (x + 20, y)], dxfattribs={'style_name': 'CAPS%02d' % n})


def dimension(doc, x, length, override, texts, dimstyle=None):
    """A horizontal dimension from (x, 0) to (x + length, 0), its line at
    y = 10, of the text override given, whose block draws the texts
    (insertion point, contents, attachment, height); DIMLFAC and the like
    for this dimension alone as `dimstyle` gives them."""
    block = doc.blocks.new_anonymous_block(type_char='D')
    block.add_line((x, 0.625), (x, 11.25))
    block.add_line((x + length, 0.625), (x + length, 11.25))
    block.add_line((x, 10), (x + length, 10))
    block.add_solid([(x, 10), (x + 2.5, 10.4167), (x + 2.5, 9.5833)])
    block.add_solid([(x + length, 10), (x + length - 2.5, 10.4167), (x + length - 2.5, 9.5833)])
    for at, contents, attachment, height in texts:
        block.add_mtext(contents, dxfattribs={'insert': at, 'attachment_point': attachment, 'char_height': height})
    entity = doc.modelspace().new_entity('DIMENSION', dxfattribs={
        'geometry': block.name, 'dimtype': 32, 'defpoint': (x + length, 10), 'defpoint2': (x, 0),
        'defpoint3': (x + length, 0), 'text_midpoint': texts[0][0], 'angle': 0, 'actual_measurement': length,
        'text': override, 'dimstyle': 'Standard'})
    if dimstyle:
        entity.set_acad_dstyle(dimstyle)


def dimension_rows(doc):
    """Dimensions measuring 50 at DIMLFAC 2 (so a reader takes the
    block's text): the value attached at its bottom just above the line and
    a remark attached at its top just below it, their points 1.25 apart;
    the value with a tolerance drawn as smaller texts of their own, the
    upper raised and the lower lowered beside it."""
    dimension(doc, 0, 50, '<>\\XCHECK ON SITE',
              [((25, 10.625), '100', 8, 2.5), ((25, 9.375), 'CHECK ON SITE', 2, 2.5)], {'dimlfac': 2})
    dimension(doc, 100, 50, '<>\\S+0.10^-0.20;',
              [((120, 13.75), '100', 1, 2.5), ((125, 14.56), '+0.10', 1, 1.75), ((125, 12.19), '-0.20', 1, 1.75)],
              {'dimlfac': 2})


def lone_lower_stacks(doc):
    """Dimensions measuring 50 whose texts hold a stack of a lower part
    only: a fraction's and a deviation's, with the unit after it."""
    dimension(doc, 0, 50, '<>\\S/4;"', [((25, 12.5), '50\\S/4;"', 8, 2.5)])
    dimension(doc, 100, 50, '<>\\S^-0.2; mm', [((125, 12.5), '50\\S^-0.2; mm', 8, 2.5)])


def negative_dimexo(doc):
    """Linear dimensions of the extension-line offset -0.625, drawn by
    ezdxf: (length, distance of the line, angle) a row of 100 apart."""
    for i, (length, distance, angle) in enumerate([(50, 10, 0), (10, 10, 0), (4, 10, 0), (50, 2, 0), (50, 10, 90),
                                                   (4, 10, 90), (30, 1, 0)]):
        x = 100.0 * i
        if angle == 0:
            d = doc.modelspace().add_linear_dim(base=(x + length / 2, distance), p1=(x, 0), p2=(x + length, 0),
                                                override={'dimexo': -0.625})
        else:
            d = doc.modelspace().add_linear_dim(base=(x - distance, length / 2), p1=(x, 0), p2=(x, length),
                                                angle=90, override={'dimexo': -0.625})
        d.render()


def solid_guids(doc):
    """Solids of one face each, in this order, by their revision GUID (flag
    290, GUID 2): in use and null, not in use and null, not in use and not
    null, in use and not null, none at all; then the same two null ones and
    a third in use beside the application data "ACAD_OBJECT_CHANGE_GUID"
    that files before R2013 keep a GUID in (the flag, the first part as a
    32-bit value, the others as 16-bit ones)."""
    null = '{00000000-0000-0000-0000-000000000000}'
    other = '{A4B2925C-2F7C-43FC-A0C0-BC0654CEEE3B}'
    sat = ['400 0 1 0', 'body $-1 -1 $-1 $-1 $-1 #']
    doc.appids.new('ACAD_OBJECT_CHANGE_GUID')
    msp = doc.modelspace()
    kept = [1, 0xA4B2925C - 2 ** 32, 0x2F7C, 0x43FC, 0xA0, 0xC0, 0xBC, 0x06, 0x54, 0xCE, 0xEE, 0x3B]
    for flag, guid, data in [(1, null, None), (0, null, None), (0, other, None), (1, other, None), (None, None, None),
                             (1, null, [1, 0] + [0] * 10), (0, null, [0, 0] + [0] * 10), (1, other, kept)]:
        solid = msp.add_3dsolid()
        if flag is None:
            solid.dxf.discard('uid')
            solid.dxf.discard('flags')
        else:
            solid.dxf.flags = flag
            solid.dxf.uid = guid
        solid.sat = sat
        if data is not None:
            solid.set_xdata('ACAD_OBJECT_CHANGE_GUID', [(1070, data[0]), (1071, data[1])] +
                            [(1070, value) for value in data[2:]])


FIXTURES.update({'multiline_caps': multiline_caps, 'dimension_rows': dimension_rows,
                 'lone_lower_stacks': lone_lower_stacks, 'negative_dimexo': negative_dimexo,
                 'solid_guids': solid_guids})

def paragraph_alignments(doc):
    """Multiline texts whose paragraphs stand each by its own alignment
    within the width the text defines: attached top left at (200, 100),
    40 wide; top right at (300, 80), 50 wide, its second paragraph taking
    the first's alignment; middle centre at (200, 50), 40 wide."""
    msp = doc.modelspace()
    texts = [('\\pxqc;SHORT\\P\\pxqr;RIGHTY\\P\\pxql;LEFTY', (200, 100), 1, 40),
             ('\\pxqc;MID\\PCARRIED', (300, 80), 3, 50),
             ('\\pxql;LEFT\\P\\pxqr;RIGHT\\P\\pxqc;CENTRE', (200, 50), 5, 40)]
    for contents, insert, attachment, width in texts:
        msp.add_mtext(contents, dxfattribs={'char_height': 2.5, 'insert': insert, 'attachment_point': attachment,
                                            'width': width})


def paragraph_alignments_unaligned(doc):
    """The texts of paragraph_alignments as an export that loses their
    paragraphs' alignments writes them: line by line, each standing by its
    text's attachment alone."""
    msp = doc.modelspace()
    step = 2.5 * 5 / 3
    for words, (x, y), side in [(['SHORT', 'RIGHTY', 'LEFTY'], (200, 100), 0), (['MID', 'CARRIED'], (300, 80), 2),
                                (['LEFT', 'RIGHT', 'CENTRE'], (200, 50 + 2.5 * 5 / 3 + 2.5 / 2), 1)]:
        for i, word in enumerate(words):
            start = x - side / 2 * estimated_length(word, 2.5)
            msp.add_mtext(word, dxfattribs={'char_height': 2.5, 'insert': (start, y - i * step),
                                            'attachment_point': 1})


def estimated_length(chars, height):
    """How long the round trip's estimate takes a text to be: 0.6 of its
    height a character, 0.3 for blanks and the narrow i, l, I, . and ,."""
    return sum(0.3 if c in ' ilI.,' else 0.6 for c in chars) * height


# Aligned and fitted texts: words, first point, turn (degrees), the second
# point as far along the turn.
ALIGNED = [('ALIGNED WORDS', (10, 10), 0, 40, A.ALIGNED), ('FITTED WORDS', (10, 20), 0, 40, A.FIT),
           ('TURNED FIT', (60, 10), 30, 30, A.FIT), ('STEEP ALIGNED', (100, 10), 120, 25, A.ALIGNED)]


def aligned_fit_texts(doc):
    """Aligned and fitted texts between their two points, upright and
    turned."""
    msp = doc.modelspace()
    for words, (x, y), turn, reach, alignment in ALIGNED:
        a = math.radians(turn)
        msp.add_text(words, dxfattribs={'height': 2, 'rotation': turn}).set_placement(
            (x, y), (x + reach * math.cos(a), y + reach * math.sin(a)), align=alignment)


def aligned_fit_texts_shifted(doc):
    """The texts of aligned_fit_texts as an export that misplaces them
    writes them: each starting where the source's text ends."""
    msp = doc.modelspace()
    for words, (x, y), turn, reach, alignment in ALIGNED:
        a = math.radians(turn)
        length = estimated_length(words, 2)
        msp.add_text(words, dxfattribs={'height': 2, 'rotation': turn, 'insert': (x + length * math.cos(a),
                                                                                  y + length * math.sin(a))})


# A text attached at its top centre at (100, 100), 40 wide, that wraps.
CENTRED = 'ONE TWO THREE FOURFIVESIXSEVEN EIGHT NINE TEN'


def centred_lines(doc):
    """A multiline text attached at its top centre whose words wrap."""
    doc.modelspace().add_mtext(CENTRED, dxfattribs={'char_height': 2.5, 'insert': (100, 100), 'attachment_point': 2,
                                                    'width': 40})


def centred_lines_rewrapped(doc, centred='1'):
    """The words of centred_lines wrapped otherwise, a line each as an
    export writes them: each centred on the text's point, or (centred 0)
    all starting where the widest starts, as a text whose lines lost their
    alignment stands."""
    lines = ['ONE', 'TWO THREE', 'FOURFIVESIXSEVEN', 'EIGHT NINE TEN']
    widest = max(estimated_length(line, 2.5) for line in lines)
    for i, line in enumerate(lines):
        width = estimated_length(line, 2.5) if centred == '1' else widest
        doc.modelspace().add_mtext(line, dxfattribs={'char_height': 2.5, 'attachment_point': 1,
                                                     'insert': (100 - width / 2, 100 - i * 2.5 * 5 / 3)})


def image_names(doc, folder):
    """Images whose pictures the drawing names relatively: beside it
    ("rel.png"), in a folder below it ("pics/deep.png") and in a folder
    beside its own ("../abs/abs.png"), each 10 units square, 20 apart."""
    names = ['rel.png', 'pics/deep.png', '../abs/abs.png']
    for i, name in enumerate(names):
        file = os.path.normpath(os.path.join(folder, name))
        os.makedirs(os.path.dirname(file), exist_ok=True)
        picture(file, 10, 10)
        definition = doc.add_image_def(filename=name, size_in_pixel=(10, 10))
        doc.modelspace().add_image(definition, insert=(20 * i, 0), size_in_units=(10, 10))


FIXTURES.update({'paragraph_alignments': paragraph_alignments,
                 'paragraph_alignments_unaligned': paragraph_alignments_unaligned,
                 'aligned_fit_texts': aligned_fit_texts, 'aligned_fit_texts_shifted': aligned_fit_texts_shifted,
                 'centred_lines': centred_lines, 'centred_lines_rewrapped': centred_lines_rewrapped})
# Drawings written into a folder of their own below FOLDER, beside what
# they name.
IN_FOLDER = {'image_names': image_names}


def small_tolerance_dimension(doc):
    """A dimension of a drawing in metres, drawn by ezdxf: 0.5 long, its
    line 0.5 above, measuring 50 at DIMLFAC 100, text 0.25 high with the
    deviations +0.1 and -0.2."""
    doc.modelspace().add_linear_dim(base=(0.25, 0.5), p1=(0, 0), p2=(0.5, 0), override={
        'dimtxt': 0.25, 'dimlfac': 100, 'dimtol': 1, 'dimtp': 0.1, 'dimtm': 0.2, 'dimasz': 0.18, 'dimexe': 0.1,
        'dimexo': 0.05, 'dimgap': 0.05}).render()


def dimensions_kept_as_blocks(doc):
    """Dimensions that cannot come as dimensions alone, drawn by ezdxf: one
    whose arrows are a block of the drawing's own (MYARROW) at (0, 0), and
    one at (100, 0) whose block stands 1000 to the right of its points."""
    arrow = doc.blocks.new('MYARROW')
    arrow.add_line((0, 0), (-1, 0.3))
    arrow.add_line((0, 0), (-1, -0.3))
    msp = doc.modelspace()
    msp.add_linear_dim(base=(25, 10), p1=(0, 0), p2=(50, 0), override={'dimblk': 'MYARROW'}).render()
    moved = msp.add_linear_dim(base=(125, 10), p1=(100, 0), p2=(150, 0))
    moved.render()
    for e in doc.blocks.get(moved.dimension.dxf.geometry):
        e.translate(1000, 0, 0)


def image_keys(doc, folder):
    """Images whose pictures share a file name or a picture, each 10 units
    square, 20 apart along x: "a/img.png", "b/img.png", "img.png" twice,
    "Pic.Of.Me.png" and a picture named by its whole path, "whole.png" in
    the drawing's folder."""
    names = ['a/img.png', 'b/img.png', 'img.png', 'img.png', 'Pic.Of.Me.png', os.path.join(folder, 'whole.png')]
    definitions = {}
    for i, name in enumerate(names):
        if name not in definitions:
            file = os.path.join(folder, name)
            os.makedirs(os.path.dirname(file), exist_ok=True)
            picture(file, 10, 10)
            definitions[name] = doc.add_image_def(filename=name, size_in_pixel=(10, 10))
        doc.modelspace().add_image(definitions[name], insert=(20 * i, 0), size_in_units=(10, 10))


IN_FOLDER.update({'image_keys': image_keys})


def multiline_stacks(doc):
    """Multiline texts 2.5 high whose stacks have a lower part alone or
    both parts, one a row, 10 apart downwards from (0, 0): a fraction's, a
    deviation's and a diagonal fraction's lower part alone, then a whole
    fraction and whole deviations, then a fraction's and a deviation's
    upper part alone."""
    for i, contents in enumerate(['50\\S/4;"', '50\\S^-0.2; mm', '50\\S#4;"', '50\\S1/4;"', '50\\S+0.1^-0.2; mm',
                                  '50\\S1/;"', '50\\S+0.1^; mm']):
        doc.modelspace().add_mtext(contents, dxfattribs={'char_height': 2.5, 'insert': (0, -10 * i)})


FIXTURES.update({'small_tolerance_dimension': small_tolerance_dimension, 'multiline_stacks': multiline_stacks,
                 'dimensions_kept_as_blocks': dimensions_kept_as_blocks})


if __name__ == '__main__':
    sys.exit(main(sys.argv))
