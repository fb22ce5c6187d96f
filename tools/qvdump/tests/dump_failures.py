#!/usr/bin/env python3
"""qvdump's XML dump that cannot make or write one of its parts, as a user meets it.

    dump_failures.py QVDUMP DRAWINGS_DIR WORK_DIR

Over an earlier dump of the same drawing, a dump that runs out of room (a
small file system, mounted in a mount namespace of the run's own, with room
for so many more bytes or so many more files and folders than the earlier
dump takes) or meets a name longer than a folder takes (an external
reference's) must fail: the run says which file or folder of the dump and
the system's reason, ends with status 1, and leaves the earlier dump as it
was and nothing beside it. With room enough the dump replaces the earlier
one whole. The drawings are DWG files of three layouts by other writers
and a DXF file ezdxf writes; root runs the dumps, and a user too.

Exits 77 (skipped) without the shared drawings, unless CI=true; the cases
on a small file system are skipped where no mount namespace can be made.
"""

import os
import re
import shutil
import subprocess
import sys

from checks import ezdxf_or_exit, fail, failures, run_qvdump

ezdxf = ezdxf_or_exit()

QVDUMP = sys.argv[1]
DRAWINGS = sys.argv[2]
WORK = sys.argv[3]

# The user a dump runs as besides root: nobody.
OTHER_USER = 65534

SHARED = ['libredwg/test/test-data/sample_2000.dwg', 'libredwg/test/test-data/2007/Line.dwg',
          'libredwg/test/test-data/2018/Arc.dwg']
# The room beyond the earlier dump, in KiB, from none on: those less than
# half of what the dump needs, and that less two pages, so that the disk is
# full at a different part each time.
ROOMS_KIB = [0, 4, 8, 16, 32, 64, 128, 256, 512]
# Room enough for any of the drawings' dumps.
ENOUGH_KIB = 16384
ENOUGH_FILES = 10000


def tree(root):
    """Every file and folder under `root` by its path there, with its bytes
    (None for a folder)."""
    found = {}
    for folder, folders, files in os.walk(root):
        for name in folders:
            found[os.path.relpath(os.path.join(folder, name), root)] = None
        for name in files:
            with open(os.path.join(folder, name), 'rb') as f:
                found[os.path.relpath(os.path.join(folder, name), root)] = f.read()
    return found


def failure_line(name, place, kind):
    """The error line of a dump of `name` into `place` that failed at a
    file or folder of its own, or at the folder it is made in beside its
    place (`kind` the reason)."""
    part = r'the XML dump of %s failed: the (file %s/\S+ could not be written|folder %s/\S+ could not be made)' % (
        re.escape(name), re.escape(place), re.escape(place))
    beside = r'cannot make a folder beside %s/%s_dump' % (re.escape(place), re.escape(name))
    return re.compile(r'^error: (%s|%s): %s$' % (part, beside, re.escape(kind)), re.M)


def check_failed(case, status, output, name, place, kind, before, after_root):
    """A dump that failed: status 1, the part and the reason named as the
    user knows the place, no dump said written, the earlier dump as it was
    and nothing beside it."""
    if status != 1:
        fail(case, 'exited %s, not 1:\n%s' % (status, output))
    if not failure_line(name, place, kind).search(output):
        fail(case, 'printed no error naming the part of %s/%s_dump and why:\n%s' % (place, name, output))
    if '/proc/' in output or 'xml dump:' in output:
        fail(case, 'named the descriptor, or the dump as written:\n%s' % output)
    if sorted(os.listdir(after_root)) != [name + '_dump']:
        fail(case, 'left beside the earlier dump: %s' % sorted(os.listdir(after_root)))
    elif tree(os.path.join(after_root, name + '_dump')) != before:
        fail(case, 'changed the earlier dump')


def check_replaced(case, status, output, name, after_root, fresh):
    """A dump that had room: the earlier one replaced by a whole new dump."""
    if status != 0 or 'xml dump:' not in output:
        fail(case, 'did not write the dump (exit %s):\n%s' % (status, output))
    elif sorted(os.listdir(after_root)) != [name + '_dump'] or tree(os.path.join(after_root, name + '_dump')) != fresh:
        fail(case, 'did not replace the earlier dump with the whole dump')


# Inside a mount namespace of its own: a file system with room enough, the
# earlier dump made there and marked, copied out; then as much room as the
# case leaves beyond it, the dump again, and what the file system holds
# then copied out.
SMALL_DISK = r'''
set -e
mount -t tmpfs -o size={enough}k,nr_inodes={enough_files},mode=1777 tmpfs "$1"
{user} "$2" "$3" "$1" >"$4/earlier.log" 2>&1
echo earlier >"$1/$5_dump/sections/earlier.xml"
cp -a "$1/$5_dump" "$4/before"
kib=$(df -k --output=used "$1" | tail -n 1)
files=$(df --output=iused "$1" | tail -n 1)
mount -o remount,{limit} "$1"
set +e
{user} "$2" "$3" "$1" >"$4/run.log" 2>&1
echo $? >"$4/status"
cp -a "$1" "$4/after"
'''


def case_folder(case):
    return os.path.join(WORK, case.replace(' ', '_').replace('/', '_'))


def forget(case):
    """What a case left is removed once it holds no failure to look into."""
    if not any(failure.startswith(case + ':') for failure in failures):
        shutil.rmtree(case_folder(case), ignore_errors=True)


def small_disk(case, drawing, limit, as_user):
    """Runs the dump of a full disk: (status, output, earlier tree, folder
    of what the disk held afterwards, the disk's folder); the reason where
    no mount namespace can be made; None (failed) where the earlier dump
    could not be."""
    work = case_folder(case)
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    mounted = os.path.join(work, 'disk')
    os.makedirs(mounted)
    user = 'setpriv --reuid=%d --regid=%d --clear-groups' % (OTHER_USER, OTHER_USER) if as_user else ''
    if as_user:
        os.chmod(WORK, 0o755)
        os.chmod(work, 0o777)
    script = SMALL_DISK.format(enough=ENOUGH_KIB, enough_files=ENOUGH_FILES, user=user, limit=limit)
    run = subprocess.run(['unshare', '-m', 'sh', '-c', script, 'sh', mounted, QVDUMP, drawing, work,
                          os.path.basename(drawing)], stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                         env=dict(os.environ, LC_ALL='C.UTF-8', TZ='UTC'))
    if not os.path.exists(os.path.join(work, 'status')):
        earlier = os.path.join(work, 'earlier.log')
        if os.path.exists(earlier):
            with open(earlier) as f:
                fail(case, 'the earlier dump was not made:\n' + f.read())
            return None
        return run.stdout.decode('utf-8', 'replace') or 'unshare failed'
    with open(os.path.join(work, 'status')) as f:
        status = int(f.read())
    with open(os.path.join(work, 'run.log')) as f:
        output = f.read()
    return status, output, tree(os.path.join(work, 'before')), os.path.join(work, 'after'), mounted


def full_disks(drawing, fresh):
    """The dump of `drawing` on a disk that runs out of bytes or of files at
    each size of the table, as root and as a user, then with room enough."""
    name = os.path.basename(drawing)
    entries = len(fresh)
    # What its files take on the file system, in pages of 4 KiB.
    needed = sum(-(-len(content) // 4096) * 4 for content in fresh.values() if content is not None)
    rooms = [room for room in ROOMS_KIB if room < needed // 2] + [needed - 8]
    # (what the case is, the remount's option, whether a user runs it too)
    limits = [('room for %d KiB more' % room, 'size=$((kib + %d))k' % room, True) for room in rooms]
    # One more file or folder than the earlier dump takes each time, until
    # the dump's every file and folder but the last could be made; a user
    # runs every fifth.
    limits += [('room for %d files more' % files, 'nr_inodes=$((files + %d))' % files, files % 5 == 0)
               for files in range(entries)]
    kind = 'No space left on device'
    for as_user in (False, True):
        for label, limit, user_too in limits:
            if as_user and not user_too:
                continue
            case = '%s, %s%s' % (name, label, ' as a user' if as_user else '')
            result = small_disk(case, drawing, limit, as_user)
            if result is None:
                continue
            if isinstance(result, str):
                print('SKIP: no mount namespace here: %s' % result.strip())
                return False
            status, output, before, after, mounted = result
            check_failed(case, status, output, name, mounted, kind, before, after)
            forget(case)
        case = '%s, room enough%s' % (name, ' as a user' if as_user else '')
        result = small_disk(case, drawing, 'size=%dk,nr_inodes=%d' % (2 * ENOUGH_KIB, 2 * ENOUGH_FILES), as_user)
        if isinstance(result, tuple):
            status, output, _, after, _ = result
            check_replaced(case, status, output, name, after, fresh)
            forget(case)
    return True


def fresh_dump(drawing):
    """The dump of the drawing that a run with room makes, as a tree."""
    out = os.path.join(WORK, 'fresh', os.path.basename(drawing))
    shutil.rmtree(out, ignore_errors=True)
    os.makedirs(out)
    status, output = run_qvdump(QVDUMP, drawing, out)
    if status != 0:
        fail(drawing, 'the dump with room enough failed:\n' + output)
        return None
    return tree(os.path.join(out, os.path.basename(drawing) + '_dump'))


def too_long_xref():
    """A drawing whose external reference's name leaves no room for its
    dump's folder name: the dump made while the reference was missing stays,
    the dump once it is there fails naming that folder."""
    folder = os.path.join(WORK, 'xref')
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(os.path.join(folder, 'out'))
    # The longest name the folder takes less the dump's suffix, and more.
    referred = 'x' * 246 + '.dxf'
    host = ezdxf.new('R2018')
    host.add_xref_def(referred, 'REFERRED')
    host.modelspace().add_blockref('REFERRED', (0, 0))
    host.modelspace().add_circle((0, 0), 3)
    host.saveas(os.path.join(folder, 'host.dxf'))
    out = os.path.join(folder, 'out')
    case = 'an external reference too long for its dump folder'
    status, output = run_qvdump(QVDUMP, os.path.join(folder, 'host.dxf'), out)
    if status != 0:
        fail(case, 'the dump without the reference failed:\n' + output)
        return
    with open(os.path.join(out, 'host.dxf_dump', 'sections', 'earlier.xml'), 'w') as f:
        f.write('earlier')
    before = tree(os.path.join(out, 'host.dxf_dump'))
    drawing = ezdxf.new('R2018')
    drawing.modelspace().add_line((0, 0), (5, 5))
    drawing.saveas(os.path.join(folder, referred))
    status, output = run_qvdump(QVDUMP, os.path.join(folder, 'host.dxf'), out)
    check_failed(case, status, output, 'host.dxf', out, 'File name too long', before, out)
    if ('the folder %s/host.dxf_dump/xrefs/%s.xml_dump could not be made' % (out, referred)) not in output:
        fail(case, 'did not name the reference\'s dump folder:\n' + output)
    # With a name that leaves room, the reference's dump is a part of the dump.
    shutil.move(os.path.join(folder, referred), os.path.join(folder, 'x.dxf'))
    host.blocks.get('REFERRED').block.dxf.xref_path = 'x.dxf'
    host.saveas(os.path.join(folder, 'host.dxf'))
    status, output = run_qvdump(QVDUMP, os.path.join(folder, 'host.dxf'), out)
    if status != 0 or not os.path.isfile(os.path.join(out, 'host.dxf_dump', 'xrefs', 'x.dxf.xml_dump', 'x.xml')):
        fail(case + ', named shorter', 'wrote no dump with the reference\'s (exit %s):\n%s' % (status, output))


def main():
    missing = [path for path in SHARED if not os.path.isfile(os.path.join(DRAWINGS, path))]
    if missing:
        if os.environ.get('CI') == 'true':
            print('FAIL: shared drawings missing (required under CI=true): %s' % ', '.join(missing))
            return 1
        print('SKIP: shared drawings missing: %s' % ', '.join(missing))
        return 77
    shutil.rmtree(WORK, ignore_errors=True)
    os.makedirs(WORK)
    too_long_xref()
    made = os.path.join(WORK, 'made.dxf')
    doc = ezdxf.new('R2018')
    for i in range(200):
        doc.modelspace().add_line((i, 0), (i, 10))
        doc.modelspace().add_text('text %d' % i, dxfattribs={'insert': (i, 12)})
    doc.saveas(made)
    os.chmod(made, 0o644)
    drawings = [os.path.join(DRAWINGS, path) for path in SHARED] + [made]
    on_small_disks = os.geteuid() == 0
    if not on_small_disks:
        print('SKIP: only root makes a mount namespace: the cases on a small file system are left out')
    for drawing in drawings:
        fresh = fresh_dump(drawing)
        if fresh is not None and on_small_disks:
            on_small_disks = full_disks(drawing, fresh)
    if failures:
        print('%d failures' % len(failures))
        return 1
    print('ok')
    return 0


sys.exit(main())
