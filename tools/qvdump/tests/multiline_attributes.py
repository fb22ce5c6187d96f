#!/usr/bin/env python3
"""Multiline attributes of a DXF file written by ezdxf, as a user meets them
through qvdump.

    multiline_attributes.py QVDUMP FIXTURE_SCRIPT WORK_DIR

The drawings are those of FIXTURE_SCRIPT (tests/common/fixture_drawings.py)
"multiline_attribute": an attribute of the multiline text "line one\\Pline
two" attached at its middle centre at (5, 5), once with a text of its own
and once with only the multiline one beside a definition whose multiline
text is empty. qvdump reads each and saves it as R2018 DXF: every attribute
and definition holds what ezdxf put in. Saved in every form (six DWG
versions, seven DXF) and read back by qvdump, its R2018 DXF save read by
ezdxf, each holds what that first save held, and the save names no
attribute; a DXF file before R2018 holds a line attribute for each line, as
a reader of its version sees them. So does the R2018 DXF of qvdump's own R2018
DWG of the drawing, and that file saved once more.

Exits 77 (skipped) without ezdxf, unless CI=true.
"""

import os
import re
import subprocess
import sys

from checks import FORMS, ezdxf_or_exit, fail, failures, run_qvdump

ezdxf = ezdxf_or_exit()

QVDUMP, FIXTURES, WORK = sys.argv[1:4]

KEPT = 'left out or kept with less'
# What the entities' records hold besides what is compared: their handles
# and owners are the file's.
NOT_COMPARED = {'handle', 'owner'}


def qvdump(*args):
    return run_qvdump(QVDUMP, *args)


def value(v):
    """Numbers to 9 decimals, points as tuples of them."""
    if isinstance(v, float):
        return round(v, 9) + 0.0
    if hasattr(v, 'x') and hasattr(v, 'y'):
        return tuple(round(c, 9) + 0.0 for c in v)
    return v


def attribs(entity):
    return {k: value(v) for k, v in entity.dxf.all_existing_dxf_attribs().items() if k not in NOT_COMPARED}


def state(doc):
    """Each attribute and definition by tag: its own groups and its
    multiline text's."""
    found = {}
    entities = [a for insert in doc.modelspace().query('INSERT') for a in insert.attribs]
    entities += [d for block in doc.blocks for d in block.query('ATTDEF')]
    for e in entities:
        held = {'kind': e.dxftype(), 'own': attribs(e), 'multiline': e.has_embedded_mtext_entity}
        if e.has_embedded_mtext_entity:
            text = e.virtual_mtext_entity()
            held['text'] = text.text
            held['text groups'] = attribs(text)
        found[e.dxf.tag] = held
    return found


def differences(want, got):
    lines = []
    for tag in sorted(set(want) | set(got)):
        if tag not in got:
            lines.append('%s is missing' % tag)
            continue
        if tag not in want:
            lines.append('%s is new' % tag)
            continue
        for key in want[tag]:
            w, g = want[tag][key], got[tag].get(key)
            if isinstance(w, dict):
                for k in sorted(set(w) | set(g or {})):
                    if w.get(k) != (g or {}).get(k):
                        lines.append('%s %s %s: %r, not %r' % (tag, key, k, (g or {}).get(k), w.get(k)))
            elif w != g:
                lines.append('%s %s: %r, not %r' % (tag, key, g, w))
    return lines


def put_in(fixture):
    """What ezdxf put in, of what the first read must give: the groups the
    fixture wrote, without the extents a reader lays out."""
    want = state(ezdxf.readfile(fixture))
    for held in want.values():
        held['own'] = {k: v for k, v in held['own'].items() if k in ('text', 'insert', 'align_point', 'halign',
                                                                      'valign', 'height', 'tag')}
        if 'text groups' in held:
            held['text groups'] = {k: v for k, v in held['text groups'].items()
                                   if k in ('insert', 'attachment_point', 'char_height')}
    return want


def subset(want, got):
    """`got` cut to the keys of `want`."""
    cut = {}
    for tag, held in got.items():
        cut[tag] = {k: ({kk: vv for kk, vv in v.items() if kk in want.get(tag, {}).get(k, {})}
                        if isinstance(v, dict) else v) for k, v in held.items() if k in want.get(tag, held)}
    return cut


def dxf_of(case, saved, through_qvdump):
    """The file as ezdxf reads it, or the R2018 DXF save of it by qvdump."""
    path = saved
    if through_qvdump:
        path = saved + '.dxf'
        rc, out = qvdump(saved, '--save', path)
        if rc != 0:
            fail(case, '%s does not read back as R2018 DXF:\n%s' % (saved, out))
            return None
    try:
        return ezdxf.readfile(path)
    except Exception as error:  # what ezdxf refuses is a fault of the file
        fail(case, 'ezdxf refuses %s: %s' % (path, error))
        return None


def named(output):
    found = [line for line in output.splitlines() if line.startswith(KEPT)]
    inner = re.search(r'\((.*)\)\s*$', found[0]) if found else None
    return [part.rpartition(' ')[0] for part in inner.group(1).split(', ')] if inner else []


def run_case(case, text_too):
    made = subprocess.run([sys.executable, FIXTURES, 'multiline_attribute', WORK, text_too],
                          stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    if made.returncode != 0:
        fail(case, 'the fixture is not made:\n' + made.stdout.decode('utf-8', 'replace'))
        return
    fixture = os.path.join(WORK, 'multiline_attribute.dxf')
    source = os.path.join(WORK, case + '.dxf')
    os.replace(fixture, source)
    first = os.path.join(WORK, case + '_first.dxf')
    rc, out = qvdump(source, '--save', first)
    if rc != 0 or 'not read: 0' not in out.splitlines():
        fail(case, 'the drawing does not read and save whole:\n' + out)
        return
    read = state(ezdxf.readfile(first))
    want = put_in(source)
    for line in differences(want, subset(want, read)):
        fail(case, 'the first read: ' + line)
    for dwg, version in FORMS:
        form = '%s %s' % ('DWG' if dwg == 'dwg' else 'DXF', version)
        saved = os.path.join(WORK, '%s_%s.%s' % (case, version, dwg))
        rc, out = qvdump(first, '--save', saved, '--as', version)
        if rc != 0:
            fail(case, '%s save failed:\n%s' % (form, out))
            continue
        for cls in ('AcDbAttribute', 'AcDbAttributeDefinition'):
            if cls in named(out):
                fail(case, '%s save names %s, which comes back whole:\n%s' % (form, cls, out))
        if dwg == 'dxf' and version != 'AC1032':
            # What a reader of the version sees: a line attribute a line.
            lines = {a.dxf.tag: a.dxf.text for i in ezdxf.readfile(saved).modelspace().query('INSERT') for a in i.attribs}
            if lines.get('LINES_001') != 'line one' or lines.get('LINES_002') != 'line two':
                fail(case, '%s holds no line attributes of the lines: %r' % (form, lines))
        doc = dxf_of(case, saved, True)
        if doc is not None:
            for line in differences(read, state(doc)):
                fail(case, '%s read back: %s' % (form, line))
    # The R2018 DXF of the engine's own DWG of the drawing, and that file
    # saved once more.
    own = os.path.join(WORK, case + '_own.dwg')
    rc, out = qvdump(source, '--save', own)
    doc = dxf_of(case, own, True) if rc == 0 else None
    if doc is None:
        fail(case, 'no R2018 DXF of the own DWG:\n' + out)
        return
    for line in differences(want, subset(want, state(doc))):
        fail(case, 'the R2018 DXF of the own DWG: ' + line)
    again = os.path.join(WORK, case + '_again.dxf')
    rc, out = qvdump(own + '.dxf', '--save', again)
    doc = dxf_of(case, again, False) if rc == 0 else None
    if doc is None:
        fail(case, 'that DXF file does not save again:\n' + out)
        return
    for line in differences(state(ezdxf.readfile(own + '.dxf')), state(doc)):
        fail(case, 'that DXF file saved again: ' + line)


def main():
    os.makedirs(WORK, exist_ok=True)
    run_case('with_own_text', '1')
    run_case('embedded_only', '0')
    if failures:
        print('%d failures' % len(failures))
        return 1
    print('OK')
    return 0


if __name__ == '__main__':
    sys.exit(main())
