"""Drawings of many items of one kind, written by ezdxf, for the benchmarks
of the converters at scale: the kinds the engine cannot make through its
own interface. The items stand on a grid of 100 columns 20 apart.

    scale_drawings.py KIND COUNT OUT.dxf

KIND is "leaders" (three vertices, a multiline text at the shelf's end),
"tolerance-frames" (a position symbol and a value) or "multilines" (three
points, the standard style).
"""

import sys

import ezdxf


def corner(i):
    return (i % 100) * 20.0, (i // 100) * 20.0


def leaders(msp, count):
    for i in range(count):
        x, y = corner(i)
        note = msp.add_mtext('N%d' % i, dxfattribs={'insert': (x, y + 5), 'char_height': 2.5, 'attachment_point': 3})
        leader = msp.add_leader([(x + 10, y + 10), (x + 5, y + 5), (x, y + 5)], dxfattribs={'annotation_type': 0})
        leader.dxf.annotation_handle = note.dxf.handle
        note.set_reactors([leader.dxf.handle])


def tolerance_frames(msp, count):
    for i in range(count):
        x, y = corner(i)
        msp.new_entity('TOLERANCE', dxfattribs={'content': '{\\Fgdt;j}%%v0.05', 'insert': (x, y + 5),
                                                'dimstyle': 'Standard', 'x_axis_vector': (1, 0, 0)})


def multilines(msp, count):
    for i in range(count):
        x, y = corner(i)
        msp.add_mline([(x, y), (x + 10, y), (x + 10, y + 10)])


KINDS = {'leaders': leaders, 'tolerance-frames': tolerance_frames, 'multilines': multilines}


def main(argv):
    if len(argv) != 4 or argv[1] not in KINDS:
        print(__doc__, file=sys.stderr)
        return 2
    doc = ezdxf.new('R2018')
    KINDS[argv[1]](doc.modelspace(), int(argv[2]))
    doc.saveas(argv[3])
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
