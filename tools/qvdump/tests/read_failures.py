#!/usr/bin/env python3
"""What qvdump gives of a DXF file whose read failed in part, as a user meets it.

    read_failures.py QVDUMP WORK_DIR

Each case is a small drawing, written by ezdxf and then damaged in a group or
two, or written by hand where a damaged record is the point. qvdump reads
it, dumps it and saves it in every form (six DWG versions, seven DXF); its
summary, the dump and each save must name what they leave out or keep with
less, and each file written, read back, must hold what the save said: a DXF
file read by ezdxf, a DWG file read by qvdump and saved as R2018 DXF for
ezdxf (ezdxf reads no DWG), its own summary checked too.

Exits 77 (skipped) without ezdxf, unless CI=true.
"""

import os
import re
import shutil
import sys

from checks import FORMS, ezdxf_or_exit, fail, failures, run_qvdump

ezdxf = ezdxf_or_exit()

QVDUMP = sys.argv[1]
WORK = sys.argv[2]


def qvdump(*args):
    return run_qvdump(QVDUMP, *args)


def dxf_text(pairs):
    return ''.join('%3d\n%s\n' % (code, value) for code, value in pairs)


def named_records(lines, record, name, name_code):
    """The line ranges (first group, end) of each `record` of `lines` whose
    group `name_code` is `name`."""
    i = 0
    while i + 1 < len(lines):
        if lines[i].strip() == '0' and lines[i + 1].strip() == record:
            end = i + 2
            while end + 1 < len(lines) and lines[end].strip() != '0':
                end += 2
            if any(lines[k].strip() == str(name_code) and lines[k + 1].strip() == name for k in range(i + 2, end, 2)):
                yield i + 2, end
            i = end
        else:
            i += 2


def damaged(text, record, name, code, value, name_code=2):
    """`text` with group `code` of the first `record` whose group `name_code`
    is `name` holding `value` instead."""
    lines = text.split('\n')
    for first, end in named_records(lines, record, name, name_code):
        for k in range(first, end, 2):
            if lines[k].strip() == str(code):
                lines[k + 1] = value
                return '\n'.join(lines)
    raise SystemExit('the fixture holds no %s %s with a group %d' % (record, name, code))


def inserted_after(text, record, name, after_code, after_value, pairs, name_code=2):
    """`text` with the groups `pairs` put after the group `after_code`
    `after_value` of the first `record` whose group `name_code` is `name`."""
    lines = text.split('\n')
    for first, end in named_records(lines, record, name, name_code):
        for k in range(first, end, 2):
            if lines[k].strip() == str(after_code) and lines[k + 1].strip() == after_value:
                added = dxf_text(pairs).rstrip('\n').split('\n')
                return '\n'.join(lines[:k + 2] + added + lines[k + 2:])
    raise SystemExit('the fixture holds no %s %s with %d %s' % (record, name, after_code, after_value))


def ezdxf_text(doc):
    path = os.path.join(WORK, 'ezdxf.dxf')
    doc.saveas(path)
    with open(path) as f:
        return f.read()


def read_back(case, form, saved):
    """The file `saved` read back: the ezdxf document (of its R2018 DXF save
    for a DWG file) and qvdump's summary of it."""
    rc, summary = qvdump(saved)
    if rc != 0:
        fail(case, '%s %s does not read back: %s' % form + (summary,))
        return None, summary
    path = saved
    if form[0] == 'dwg':
        path = saved + '.dxf'
        rc, out = qvdump(saved, '--save', path)
        if rc != 0:
            fail(case, '%s %s read back saves no DXF: %s' % (form + (out,)))
            return None, summary
    try:
        return ezdxf.readfile(path), summary
    except Exception as error:  # what ezdxf refuses is a fault of the file
        fail(case, '%s %s: ezdxf refuses %s: %s' % (form + (path, error)))
        return None, summary


def lines_of(output, prefix):
    return [line for line in output.splitlines() if line.startswith(prefix)]


def named(output, prefix):
    """The classes and counts of the line of `output` that starts with
    `prefix`: 'left out or kept with less: 2 (AcDbLine 1, AcDbText 1)'."""
    found = lines_of(output, prefix)
    if not found:
        return {}
    inner = re.search(r'\((.*)\)\s*$', found[0])
    counts = {}
    for part in (inner.group(1).split(', ') if inner else []):
        name, _, n = part.rpartition(' ')
        counts[name] = int(n)
    return counts


def summary_classes(summary):
    """The classes qvdump's summary lists as held, with their counts."""
    counts = {}
    for line in summary.splitlines():
        m = re.match(r'^  (AcDb\w+)\s+(\d+)$', line)
        if m:
            counts[m.group(1)] = int(m.group(2))
    return counts


def run_case(case):
    name = case['name']
    source = os.path.join(WORK, name + '.dxf')
    with open(source, 'w', newline='') as f:
        f.write(case['text'])
    rc, loaded = qvdump(source)
    if rc != 0:
        fail(name, 'the drawing does not read: ' + loaded)
        return
    for line in case.get('load', []):
        if not any(re.fullmatch(line, said) for said in loaded.splitlines()):
            fail(name, 'the summary lacks "%s":\n%s' % (line, loaded))
    # The XML dump leaves out what no save writes, and says so; read back,
    # it takes nothing for whole that the read did not.
    dump_folder = os.path.join(WORK, name + '_out')
    os.makedirs(dump_folder, exist_ok=True)
    rc, dumped = qvdump(source, dump_folder)
    dump_line = case.get('dump')
    if dump_line is not None and dump_line not in dumped.splitlines():
        fail(name, 'the dump does not say "%s":\n%s' % (dump_line, dumped))
    if dump_line is None and lines_of(dumped, 'not read on load'):
        fail(name, 'the dump names what it left out of nothing:\n' + dumped)
    root = os.path.join(dump_folder, name + '.dxf_dump', name + '.xml')
    from_dump = os.path.join(WORK, name + '_from_dump.dxf')
    rc, out = qvdump(root, '--save', from_dump)
    if rc != 0 or 'not read: 0' not in out.splitlines() or ' 0 elements refused' not in out:
        fail(name, 'the dump does not read back whole:\n' + out)
    elif case.get('check_dump', False):
        doc, summary = read_back(name, ('dxf', 'of the dump'), from_dump)
        if doc is not None:
            for problem in case['check'](doc, summary, ('dxf', 'AC1032')):
                fail(name, 'the save of the dump: ' + problem)
    for form in FORMS:
        saved = os.path.join(WORK, '%s_%s.%s' % (name, form[1], form[0]))
        rc, out = qvdump(source, '--save', saved, '--as', form[1])
        if rc != 0:
            fail(name, '%s %s save failed:\n%s' % (form + (out,)))
            continue
        for prefix, wanted in case['saved'](form):
            got = named(out, prefix)
            for cls, n in wanted.items():
                if got.get(cls, 0) != n:
                    fail(name, '%s %s save names %s %d under "%s", not %d:\n%s' %
                         (form + (cls, got.get(cls, 0), prefix, n, out)))
        for prefix, unwanted in case.get('unnamed', lambda form: [])(form):
            got = named(out, prefix)
            for cls in unwanted:
                if cls in got:
                    fail(name, '%s %s save names %s under "%s", which comes back whole:\n%s' %
                         (form + (cls, prefix, out)))
        doc, summary = read_back(name, form, saved)
        if doc is None:
            continue
        for problem in case['check'](doc, summary, form):
            fail(name, '%s %s read back: %s' % (form + (problem,)))
    print('ok: %s' % name if not [f for f in failures if f.startswith(name + ':')] else 'FAIL: %s' % name)


KEPT = 'left out or kept with less'
NOT_READ = 'not read on load'
HEADER_R2000 = [(0, 'SECTION'), (2, 'HEADER'), (9, '$ACADVER'), (1, 'AC1015'), (9, '$HANDSEED'), (5, '1000'),
                (0, 'ENDSEC')]


def types_in(doc):
    return sorted(e.dxftype() for e in doc.modelspace())


# 1. Twelve lines without a number where one goes and a circle likewise,
# beside one whole line.
def failed_lines():
    entities = []
    for n in range(1, 13):
        entities += [(0, 'LINE'), (5, 'A%d' % n), (100, 'AcDbEntity'), (8, '0'), (100, 'AcDbLine'), (10, 'abc'),
                     (20, '0.0'), (30, '0.0'), (11, '1.0'), (21, '1.0'), (31, '0.0')]
    entities += [(0, 'CIRCLE'), (5, 'C1'), (100, 'AcDbEntity'), (8, '0'), (100, 'AcDbCircle'), (10, '1.0'),
                 (20, 'xx'), (30, '0.0'), (40, '2.0'),
                 (0, 'LINE'), (5, 'B1'), (100, 'AcDbEntity'), (8, '0'), (100, 'AcDbLine'), (10, '0.0'), (20, '0.0'),
                 (30, '0.0'), (11, '10.0'), (21, '5.0'), (31, '0.0')]

    def check(doc, summary, form):
        problems = []
        if types_in(doc) != ['LINE']:
            problems.append('model space holds %s, not the one whole line' % types_in(doc))
        else:
            line = doc.modelspace()[0]
            if tuple(line.dxf.end)[:2] != (10.0, 5.0):
                problems.append('the line ends at %s' % (tuple(line.dxf.end),))
        return problems

    return {'name': 'failed_lines',
            'text': dxf_text(HEADER_R2000 + [(0, 'SECTION'), (2, 'ENTITIES')] + entities +
                             [(0, 'ENDSEC'), (0, 'EOF')]),
            'load': ['not read: 13'],
            'dump': 'not read on load, not in the dump: 13 (AcDbCircle 1, AcDbLine 12)',
            'check_dump': True,
            'saved': lambda form: [(NOT_READ, {'AcDbLine': 12, 'AcDbCircle': 1})],
            'check': check}


# 2. A text style, a linetype, a multiline style and a dimension style that
# fail, and what refers to them: a text, a line, a multiline and a
# dimension.
def references():
    doc = ezdxf.new('R2018')
    doc.dimstyles.new('MYDIM')
    doc.styles.new('MINE', dxfattribs={'font': 'romans.shx', 'width': 1.0})
    doc.linetypes.add('DASH', pattern=[0.75, 0.5, -0.25], description='dash')
    style = doc.mline_styles.new('TWO')
    style.elements.append(0.5, 1, 'BYLAYER')
    style.elements.append(-0.5, 2, 'BYLAYER')
    msp = doc.modelspace()
    msp.add_text('t', dxfattribs={'style': 'MINE', 'height': 1})
    msp.add_line((0, 0), (1, 1), dxfattribs={'linetype': 'DASH'})
    msp.add_mline([(0, 0), (3, 0), (3, 3)], dxfattribs={'style_name': 'TWO'})
    msp.add_linear_dim(base=(0, 3), p1=(0, 0), p2=(3, 0), dimstyle='MYDIM').render()
    text = ezdxf_text(doc)
    text = damaged(text, 'DIMSTYLE', 'MYDIM', 70, 'abc')
    text = damaged(text, 'STYLE', 'MINE', 41, 'abc')
    text = damaged(text, 'LTYPE', 'DASH', 40, 'abc')
    text = damaged(text, 'MLINESTYLE', 'TWO', 51, 'abc')

    def check(doc, summary, form):
        problems = []
        msp = doc.modelspace()
        for entity in msp:
            kind = entity.dxftype()
            if kind == 'TEXT' and (entity.dxf.get('style', 'Standard').upper() != 'STANDARD' or
                                   'Standard' not in doc.styles):
                problems.append('the text is of style %s' % entity.dxf.get('style'))
            if kind == 'LINE' and entity.dxf.get('linetype', 'BYLAYER').upper() != 'BYLAYER':
                problems.append('the line is of linetype %s' % entity.dxf.get('linetype'))
            # R14 files keep names in capitals.
            if kind == 'DIMENSION' and (entity.dxf.get('dimstyle', '').upper() != 'STANDARD' or
                                        'Standard' not in doc.dimstyles):
                problems.append('the dimension is of style "%s"' % entity.dxf.get('dimstyle', ''))
            if kind == 'MLINE':
                mstyle = doc.entitydb.get(entity.dxf.get('style_handle', '0'))
                if mstyle is None or mstyle.dxftype() != 'MLINESTYLE' or mstyle.dxf.name != 'Standard':
                    problems.append('the multiline refers to %s, no Standard style the file holds' %
                                    entity.dxf.get('style_handle'))
                elif entity.dxf.style_element_count != len(mstyle.elements):
                    problems.append('the multiline counts %d elements, its style %d' %
                                    (entity.dxf.style_element_count, len(mstyle.elements)))
        if types_in(doc) != ['DIMENSION', 'LINE', 'MLINE', 'TEXT']:
            problems.append('model space holds %s' % types_in(doc))
        if 'DASH' in doc.linetypes or 'MINE' in doc.styles or 'MYDIM' in doc.dimstyles:
            problems.append('the file holds a record that was not read')
        return problems

    return {'name': 'references', 'text': text,
            'load': ['not read: 4'],
            'dump': 'not read on load, not in the dump: 4 (AcDbDimStyleTableRecord 1, '
                    'AcDbLinetypeTableRecord 1, AcDbMlineStyle 1, AcDbTextStyleTableRecord 1)',
            'saved': lambda form: [(NOT_READ, {'AcDbDimStyleTableRecord': 1, 'AcDbLinetypeTableRecord': 1,
                                               'AcDbMlineStyle': 1, 'AcDbTextStyleTableRecord': 1}),
                                   (KEPT, {'AcDbLine': 1, 'AcDbMline': 1, 'AcDbRotatedDimension': 1,
                                           'AcDbText': 1})],
            'check': check}


# 3. A block reference with an attribute and a 2D polyline with two
# vertices, each failing in its own fields.
def complex_entities():
    doc = ezdxf.new('R2018')
    block = doc.blocks.new('B')
    block.add_attdef('T', (0, 0))
    msp = doc.modelspace()
    msp.add_blockref('B', (2, 3)).add_attrib('T', 'value', (2, 3))
    msp.add_polyline2d([(1, 1), (2, 1)])
    msp.add_line((0, 0), (10, 5))
    text = ezdxf_text(doc)
    text = damaged(text, 'INSERT', 'B', 10, 'abc')
    text = damaged(text, 'POLYLINE', 'AcDb2dPolyline', 30, 'abc', name_code=100)
    parts = ('AcDbBlockReference', 'AcDbAttribute', 'AcDbSequenceEnd', 'AcDb2dPolyline', 'AcDb2dVertex')

    def check(doc, summary, form):
        problems = []
        if types_in(doc) != ['LINE']:
            problems.append('model space holds %s' % types_in(doc))
        held = summary_classes(summary)
        loose = ['%s %d' % (cls, held[cls]) for cls in parts if cls in held]
        if loose:
            problems.append('the file holds %s' % ', '.join(loose))
        return problems

    return {'name': 'complex_entities', 'text': text,
            'load': [r'not read: 7', r'  ATTRIB [0-9A-F]+: part of INSERT [0-9A-F]+, which was not read',
                     r'  VERTEX [0-9A-F]+: part of POLYLINE [0-9A-F]+, which was not read'],
            'check_dump': True,
            'dump': 'not read on load, not in the dump: 7 (AcDb2dPolyline 1, AcDb2dVertex 2, AcDbAttribute 1, '
                    'AcDbBlockReference 1, AcDbSequenceEnd 2)',
            'saved': lambda form: [(NOT_READ, {'AcDb2dPolyline': 1, 'AcDb2dVertex': 2, 'AcDbAttribute': 1,
                                               'AcDbBlockReference': 1, 'AcDbSequenceEnd': 2})],
            'unnamed': lambda form: [(KEPT, parts)],
            'check': check}


# 4. Records whose own fields read and whose extended data alone fails: the
# active viewport, the Standard text style and two lines.
def extended_data():
    doc = ezdxf.new('R2018')
    for app in ('APP1', 'APP2'):
        doc.appids.new(app)
    msp = doc.modelspace()
    first = msp.add_line((0, 0), (1, 0))
    first.set_xdata('APP1', [(1000, 'bad')])
    first.set_xdata('APP2', [(1000, 'kept')])
    second = msp.add_line((0, 1), (1, 1))
    second.set_xdata('APP1', [(1070, 5)])
    doc.viewports.get('*Active')[0].set_xdata('APP1', [(1000, 'bad')])
    doc.styles.get('Standard').set_xdata('APP1', [(1000, 'bad')])
    text = ezdxf_text(doc)
    bogus = [(101, 'AcDbBogus')]
    text = inserted_after(text, 'VPORT', '*Active', 1000, 'bad', bogus)
    text = inserted_after(text, 'STYLE', 'Standard', 1000, 'bad', bogus)
    text = inserted_after(text, 'LINE', 'APP1', 1000, 'bad', bogus, name_code=1001)
    text = damaged(text, 'LINE', 'APP1', 1070, 'abc', name_code=1001)

    def check(doc, summary, form):
        problems = []
        if not doc.viewports.get('*Active'):
            problems.append('the file holds no *Active viewport')
        if 'Standard' not in doc.styles:
            problems.append('the file holds no Standard text style')
        lines = sorted(doc.modelspace().query('LINE'), key=lambda line: line.dxf.start[1])
        if len(lines) != 2:
            problems.append('the file holds %d lines' % len(lines))
            return problems
        if lines[0].has_xdata('APP1') or lines[1].has_xdata('APP1'):
            problems.append('a line holds the extended data that failed')
        if not lines[0].has_xdata('APP2') or lines[0].get_xdata('APP2')[0].value != 'kept':
            problems.append('the first line lost the extended data that read')
        return problems

    return {'name': 'extended_data', 'text': text,
            'load': ['not read: 0', 'extended data not read: 4 records, kept without it',
                     r'  VPORT [0-9A-F]+: APP1: extended data holds no group 101: its groups are 1000 to 1071 '
                     r'\(group 101 "AcDbBogus" at line \d+\)',
                     r'  LINE [0-9A-F]+: APP1: no number in the value \(group 1070 "abc" at line \d+\)'],
            'check_dump': True,
            'saved': lambda form: [],
            'unnamed': lambda form: [(NOT_READ, ('AcDbLine', 'AcDbViewportTableRecord',
                                                 'AcDbTextStyleTableRecord'))],
            'check': check}


# 5. Integer groups that hold no number: a layer's colour, with a line on
# the layer, and an xrecord's group 70.
def integers():
    doc = ezdxf.new('R2018')
    doc.layers.add('L1', color=3)
    doc.modelspace().add_line((0, 0), (1, 1), dxfattribs={'layer': 'L1'})
    record = doc.objects.add_xrecord(doc.rootdict.dxf.handle)
    record.reset([(70, 5), (1, 'text')])
    doc.rootdict['MYRECORD'] = record
    text = ezdxf_text(doc)
    text = damaged(text, 'LAYER', 'L1', 62, 'abc')
    text = damaged(text, 'XRECORD', 'text', 70, 'abc', name_code=1)

    def check(doc, summary, form):
        problems = []
        lines = doc.modelspace().query('LINE')
        if len(lines) != 1 or lines[0].dxf.layer != '0':
            problems.append('the line is not on layer 0: %s' % [line.dxf.layer for line in lines])
        if 'L1' in doc.layers:
            problems.append('the file holds the layer that was not read')
        if 'MYRECORD' in doc.rootdict:
            problems.append('the named objects list the xrecord that was not read')
        return problems

    return {'name': 'integers', 'text': text,
            'load': ['not read: 2'],
            'dump': 'not read on load, not in the dump: 2 (AcDbLayerTableRecord 1, AcDbXrecord 1)',
            'check_dump': True,
            'saved': lambda form: [(NOT_READ, {'AcDbLayerTableRecord': 1, 'AcDbXrecord': 1}),
                                   (KEPT, {'AcDbLine': 1})],
            'check': check}


# 6. The Standard text style fails after its name: the drawing's own
# Standard stands for it, which every save names.
def failed_standard_style():
    doc = ezdxf.new('R2018')
    standard = doc.styles.get('Standard')
    standard.dxf.font = 'romans.shx'
    standard.dxf.oblique = 15
    doc.modelspace().add_text('t', dxfattribs={'style': 'Standard'})
    text = damaged(ezdxf_text(doc), 'STYLE', 'Standard', 41, 'abc')

    def check(doc, summary, form):
        texts = doc.modelspace().query('TEXT')
        if 'Standard' not in doc.styles or len(texts) != 1 or texts[0].dxf.get('style', 'Standard') != 'Standard':
            return ['the text has no Standard style the file holds']
        return []

    return {'name': 'failed_standard_style', 'text': text,
            'load': ['not read: 1'],
            'dump': 'not read on load, not in the dump: 1 (AcDbTextStyleTableRecord 1)',
            'saved': lambda form: [(KEPT, {'AcDbTextStyleTableRecord': 1})],
            'check': check}


# 7. A drawing whose one dimension style is an external reference's, and a
# dimension, a leader and a tolerance of it.
def dependent_dimension_style():
    text = dxf_text([
        (0, 'SECTION'), (2, 'HEADER'), (9, '$ACADVER'), (1, 'AC1032'), (9, '$HANDSEED'), (5, '100'),
        (9, '$VISRETAIN'), (70, '1'), (9, '$DIMSTYLE'), (2, 'X|DS'), (0, 'ENDSEC'),
        (0, 'SECTION'), (2, 'TABLES'), (0, 'TABLE'), (2, 'BLOCK_RECORD'), (5, '1'), (330, '0'),
        (100, 'AcDbSymbolTable'), (70, '1'), (0, 'BLOCK_RECORD'), (5, '40'), (330, '1'),
        (100, 'AcDbSymbolTableRecord'), (100, 'AcDbBlockTableRecord'), (2, 'X'), (0, 'ENDTAB'),
        (0, 'TABLE'), (2, 'DIMSTYLE'), (5, 'A'), (330, '0'), (100, 'AcDbSymbolTable'), (70, '1'),
        (100, 'AcDbDimStyleTable'), (71, '0'), (0, 'DIMSTYLE'), (105, '65'), (330, 'A'),
        (100, 'AcDbSymbolTableRecord'), (100, 'AcDbDimStyleTableRecord'), (2, 'X|DS'), (70, '48'),
        (0, 'ENDTAB'), (0, 'ENDSEC'),
        (0, 'SECTION'), (2, 'BLOCKS'), (0, 'BLOCK'), (5, '41'), (330, '40'), (100, 'AcDbEntity'), (8, '0'),
        (100, 'AcDbBlockBegin'), (2, 'X'), (70, '4'), (10, '0'), (20, '0'), (30, '0'), (3, 'X'), (1, 'x.dwg'),
        (0, 'ENDBLK'), (5, '42'), (330, '40'), (100, 'AcDbEntity'), (8, '0'), (100, 'AcDbBlockEnd'),
        (0, 'ENDSEC'),
        (0, 'SECTION'), (2, 'ENTITIES'),
        (0, 'DIMENSION'), (5, '50'), (100, 'AcDbEntity'), (8, '0'), (100, 'AcDbDimension'), (2, ''), (10, '1.5'),
        (20, '1'), (30, '0'), (11, '1.5'), (21, '1.2'), (31, '0'), (70, '0'), (3, 'X|DS'),
        (100, 'AcDbAlignedDimension'), (13, '0'), (23, '0'), (33, '0'), (14, '3'), (24, '0'), (34, '0'),
        (100, 'AcDbRotatedDimension'),
        (0, 'LEADER'), (5, '51'), (100, 'AcDbEntity'), (8, '0'), (100, 'AcDbLeader'), (3, 'X|DS'), (71, '1'),
        (72, '0'), (73, '3'), (74, '1'), (75, '0'), (40, '0'), (41, '0'), (76, '2'), (10, '0'), (20, '0'),
        (30, '0'), (10, '1'), (20, '1'), (30, '0'),
        (0, 'TOLERANCE'), (5, '52'), (100, 'AcDbEntity'), (8, '0'), (100, 'AcDbFcf'), (3, 'X|DS'), (10, '5'),
        (20, '5'), (30, '0'), (1, '{\\Fgdt;j}%%v0.1'), (11, '1'), (21, '0'), (31, '0'),
        (0, 'ENDSEC'), (0, 'SECTION'), (2, 'OBJECTS'), (0, 'DICTIONARY'), (5, 'C'), (330, '0'),
        (100, 'AcDbDictionary'), (0, 'ENDSEC'), (0, 'EOF')])

    def check(doc, summary, form):
        problems = []
        wanted = 'X|DS' if form[0] == 'dxf' else 'Standard'
        for kind in ('DIMENSION', 'LEADER', 'TOLERANCE'):
            found = doc.modelspace().query(kind)
            if len(found) != 1:
                problems.append('the file holds %d of %s' % (len(found), kind))
            elif found[0].dxf.get('dimstyle', '') != wanted or wanted not in doc.dimstyles:
                problems.append('the %s is of style "%s", not of %s the file holds' %
                                (kind, found[0].dxf.get('dimstyle', ''), wanted))
        return problems

    return {'name': 'dependent_dimension_style', 'text': text,
            'saved': lambda form: [] if form[0] == 'dxf' else
            [(KEPT, {'AcDbDimStyleTableRecord': 1, 'AcDbRotatedDimension': 1, 'AcDbLeader': 1, 'AcDbFcf': 1})],
            'check': check}


# 8. A multiline style in a file without a linetype table, as small writers
# make them.
def style_without_linetypes():
    text = dxf_text(HEADER_R2000 + [
        (0, 'SECTION'), (2, 'OBJECTS'), (0, 'DICTIONARY'), (5, 'C'), (330, '0'), (100, 'AcDbDictionary'),
        (3, 'ACAD_MLINESTYLE'), (350, '17'), (0, 'DICTIONARY'), (5, '17'), (330, 'C'), (100, 'AcDbDictionary'),
        (3, 'TWO'), (350, '18'), (0, 'MLINESTYLE'), (5, '18'), (330, '17'), (100, 'AcDbMlineStyle'),
        (2, 'TWO'), (70, '0'), (3, ''), (62, '256'), (51, '90.0'), (52, '90.0'), (71, '2'),
        (49, '0.5'), (62, '1'), (6, 'BYLAYER'), (49, '-0.5'), (62, '2'), (6, 'CONTINUOUS'),
        (0, 'ENDSEC'), (0, 'EOF')])

    def check(doc, summary, form):
        styles = [s for s in doc.objects if s.dxftype() == 'MLINESTYLE' and s.dxf.name == 'TWO']
        if len(styles) != 1:
            return ['the file holds no multiline style TWO']
        found = [(round(e.offset, 3), e.color, e.linetype.upper()) for e in styles[0].elements]
        if found != [(0.5, 1, 'BYLAYER'), (-0.5, 2, 'CONTINUOUS')]:
            return ['the style\'s elements are %s' % found]
        return []

    return {'name': 'style_without_linetypes', 'text': text,
            'load': ['not read: 0'],
            'saved': lambda form: [],
            'unnamed': lambda form: [(NOT_READ, ('AcDbMlineStyle',)), (KEPT, ('AcDbMlineStyle',))],
            'check': check}


# 9. A linetype that fails, and a layer of it with a line on the layer.
def layer_of_failed_linetype():
    doc = ezdxf.new('R2018')
    doc.linetypes.add('DASH', pattern=[0.75, 0.5, -0.25], description='dash')
    doc.layers.add('L1', linetype='DASH')
    doc.modelspace().add_line((0, 0), (1, 1), dxfattribs={'layer': 'L1'})
    text = damaged(ezdxf_text(doc), 'LTYPE', 'DASH', 40, 'abc')

    def check(doc, summary, form):
        problems = []
        if 'L1' not in doc.layers:
            return ['the file holds no layer L1']
        # R14 files keep names in capitals.
        linetype = doc.layers.get('L1').dxf.get('linetype', '')
        if linetype.upper() != 'CONTINUOUS' or linetype not in doc.linetypes:
            problems.append('layer L1 is of linetype "%s", not of Continuous the file holds' % linetype)
        if 'DASH' in doc.linetypes:
            problems.append('the file holds the linetype that was not read')
        lines = doc.modelspace().query('LINE')
        if len(lines) != 1 or lines[0].dxf.layer.upper() != 'L1':
            problems.append('the line is not on L1: %s' % [line.dxf.layer for line in lines])
        return problems

    return {'name': 'layer_of_failed_linetype', 'text': text,
            'load': ['not read: 1'],
            'dump': 'not read on load, not in the dump: 1 (AcDbLinetypeTableRecord 1)',
            # An R14 DXF file also renames layer Defpoints to capitals.
            'saved': lambda form: [(NOT_READ, {'AcDbLinetypeTableRecord': 1}),
                                   (KEPT, {'AcDbLayerTableRecord': 2 if form == ('dxf', 'AC1014') else 1})],
            'unnamed': lambda form: [(KEPT, ('AcDbLine',))],
            'check': check}


def vports_named(path, name):
    """The VPORT records of the DXF file `path` named `name`, as the file
    holds them (ezdxf makes an "*Active" of its own where a file holds
    none)."""
    with open(path, errors='replace') as f:
        lines = [line.strip() for line in f.read().split('\n')]
    found = 0
    for i in range(0, len(lines) - 1, 2):
        if lines[i] == '0' and lines[i + 1] == 'VPORT':
            k = i + 2
            while k + 1 < len(lines) and lines[k] != '0':
                if lines[k] == '2' and lines[k + 1].upper() == name.upper():
                    found += 1
                k += 2
    return found


# 10. The active viewport and a named one that fail: the drawing keeps an
# active viewport the repairs make, which every save names.
def failed_viewports():
    doc = ezdxf.new('R2018')
    doc.viewports.new('MYVP')
    doc.modelspace().add_line((0, 0), (1, 1))
    text = damaged(ezdxf_text(doc), 'VPORT', '*Active', 12, 'abc')
    text = damaged(text, 'VPORT', 'MYVP', 12, 'abc')

    def check(doc, summary, form):
        problems = []
        actives = vports_named(doc.filename, '*Active')
        if actives != 1:
            problems.append('the file holds %d "*Active" viewports' % actives)
        if vports_named(doc.filename, 'MYVP') != 0:
            problems.append('the file holds the viewport MYVP that was not read')
        if len(doc.modelspace().query('LINE')) != 1:
            problems.append('model space holds %s' % types_in(doc))
        return problems

    return {'name': 'failed_viewports', 'text': text,
            'load': ['not read: 2'],
            'dump': 'not read on load, not in the dump: 2 (AcDbViewportTableRecord 2)',
            'check_dump': True,
            'saved': lambda form: [(NOT_READ, {'AcDbViewportTableRecord': 2}), (KEPT, {'AcDbViewportTableRecord': 1})],
            'check': check}


# 11. Block records that fail: that of a block with a reference to it, and
# that of a layout's block, each with a line in it.
def failed_block_records():
    doc = ezdxf.new('R2018')
    doc.blocks.new('B').add_line((0, 0), (1, 0))
    doc.modelspace().add_blockref('B', (2, 3))
    doc.layouts.new('Sheet').add_line((0, 0), (5, 5))
    text = ezdxf_text(doc)
    sheet = doc.layouts.get('Sheet').block_record.dxf.name
    text = damaged(text, 'BLOCK_RECORD', 'B', 70, 'abc')
    text = damaged(text, 'BLOCK_RECORD', sheet, 70, 'abc')
    layouts = lambda form: form[1] != 'AC1014'

    def check(doc, summary, form):
        problems = []
        inserts = doc.modelspace().query('INSERT')
        if len(inserts) != 1 or inserts[0].dxf.name.upper() != 'B' or 'B' not in doc.blocks:
            problems.append('the reference is not of a block B the file holds: %s' %
                            [insert.dxf.name for insert in inserts])
        elif [e.dxftype() for e in doc.blocks.get('B')] != ['LINE']:
            problems.append('block B holds %s' % [e.dxftype() for e in doc.blocks.get('B')])
        if layouts(form):
            if 'Sheet' not in doc.layouts.names():
                problems.append('the file holds no layout Sheet')
            else:
                held = [(e.dxftype(), tuple(e.dxf.end)[:2]) for e in doc.layouts.get('Sheet') if e.dxftype() == 'LINE']
                if held != [('LINE', (5.0, 5.0))]:
                    problems.append('layout Sheet holds %s, not its line' % held)
        return problems

    # Held, the ends of the four blocks the file holds (the spaces', B's and
    # the layout's); those of the records not read go with them.
    return {'name': 'failed_block_records', 'text': text,
            'load': ['not read: 2', r'  AcDbBlockBegin +4', r'  AcDbBlockEnd +4',
                     r'  AcDbBlockBegin +2 \(of a record not read\)', r'  AcDbBlockEnd +2 \(of a record not read\)'],
            'dump': 'not read on load, not in the dump: 6 (AcDbBlockBegin 2, AcDbBlockEnd 2, AcDbBlockTableRecord 2)',
            'check_dump': True,
            'saved': lambda form: [(NOT_READ, {'AcDbBlockTableRecord': 2, 'AcDbBlockBegin': 2, 'AcDbBlockEnd': 2})] +
            ([(KEPT, {'AcDbBlockTableRecord': 2, 'AcDbLayout': 1})] if layouts(form) else []),
            'check': check}


# 12. A line that fails, with an extension dictionary and an xrecord in it:
# the summary counts them with the line, as the dump and the saves leave
# them out with it.
def owned_by_failed():
    doc = ezdxf.new('R2018')
    line = doc.modelspace().add_line((0, 0), (1, 1))
    record = line.new_extension_dict().add_xrecord('MYDATA')
    record.reset([(1, 'mine')])
    doc.modelspace().add_circle((0, 0), 2)
    text = damaged(ezdxf_text(doc), 'LINE', 'AcDbLine', 10, 'abc', name_code=100)

    def check(doc, summary, form):
        problems = []
        if types_in(doc) != ['CIRCLE']:
            problems.append('model space holds %s' % types_in(doc))
        mine = [o for o in doc.objects if o.dxftype() == 'XRECORD' and ('1', 'mine') in
                [(str(tag.code), tag.value) for tag in o.tags]]
        if mine:
            problems.append('the file holds the xrecord of the line that was not read')
        return problems

    return {'name': 'owned_by_failed', 'text': text,
            'load': ['not read: 1', r'  AcDbDictionary +1 \(of a record not read\)',
                     r'  AcDbXrecord +1 \(of a record not read\)'],
            'dump': 'not read on load, not in the dump: 3 (AcDbDictionary 1, AcDbLine 1, AcDbXrecord 1)',
            'check_dump': True,
            'saved': lambda form: [(NOT_READ, {'AcDbLine': 1, 'AcDbDictionary': 1, 'AcDbXrecord': 1})],
            'check': check}


# 13. The one multiline style fails: the read's repairs make the Standard
# one, which the multiline takes in every file.
def failed_only_multiline_style():
    doc = ezdxf.new('R2018')
    doc.modelspace().add_mline([(0, 0), (20, 0), (20, 10)], dxfattribs={'style_name': 'Standard'})
    text = damaged(ezdxf_text(doc), 'MLINESTYLE', 'Standard', 51, 'abc')

    def check(doc, summary, form):
        styles = {s.dxf.handle: s.dxf.name for s in doc.objects if s.dxftype() == 'MLINESTYLE'}
        lines = doc.modelspace().query('MLINE')
        if len(lines) != 1:
            return ['the file holds %d multilines' % len(lines)]
        problems = []
        if list(styles.values()) != ['Standard']:
            problems.append('the file holds the multiline styles %s' % sorted(styles.values()))
        name, handle = lines[0].dxf.get('style_name', ''), lines[0].dxf.get('style_handle', '0')
        if name != 'Standard' or styles.get(handle) != 'Standard':
            problems.append('the multiline names the style "%s" of handle %s' % (name, handle))
        return problems

    return {'name': 'failed_only_multiline_style', 'text': text,
            'load': ['not read: 1'],
            'dump': 'not read on load, not in the dump: 1 (AcDbMlineStyle 1)',
            'saved': lambda form: [(NOT_READ, {'AcDbMlineStyle': 1}), (KEPT, {'AcDbMline': 1})],
            'check': check}


if __name__ == '__main__':
    shutil.rmtree(WORK, ignore_errors=True)
    os.makedirs(WORK)
    for make in (failed_lines, references, complex_entities, extended_data, integers, failed_standard_style,
                 dependent_dimension_style, style_without_linetypes, layer_of_failed_linetype, failed_viewports,
                 failed_block_records, owned_by_failed, failed_only_multiline_style):
        run_case(make())
    print('%d passed, %d failed' % (13 - len({f.split(':')[0] for f in failures}),
                                    len({f.split(':')[0] for f in failures})))
    sys.exit(1 if failures else 0)
