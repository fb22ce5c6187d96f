"""What the qvdump scripts share: ezdxf, or the exit a run without it
takes; the forms a drawing saves in; qvdump run as a user runs it; the
failures a script collects."""

import os
import subprocess
import sys


def ezdxf_or_exit():
    """The ezdxf module; without it the script exits 77 (skipped), or fails
    under CI=true, where the package must be installed."""
    try:
        import ezdxf
    except ImportError:
        if os.environ.get('CI') == 'true':
            print('FAIL: python3-ezdxf is missing (it belongs to the project\'s packages)')
            sys.exit(1)
        print('SKIP: python3-ezdxf is not installed')
        sys.exit(77)
    return ezdxf


# Six DWG versions and seven DXF ones.
FORMS = [('dwg', v) for v in ('AC1014', 'AC1015', 'AC1018', 'AC1024', 'AC1027', 'AC1032')] + \
        [('dxf', v) for v in ('AC1014', 'AC1015', 'AC1018', 'AC1021', 'AC1024', 'AC1027', 'AC1032')]

failures = []


def fail(case, text):
    failures.append('%s: %s' % (case, text))
    print('FAIL: %s: %s' % (case, text))


def run_qvdump(program, *args):
    """qvdump's exit status and output, errors included."""
    run = subprocess.run([program] + list(args), stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                         env=dict(os.environ, LC_ALL='C.UTF-8', TZ='UTC'))
    return run.returncode, run.stdout.decode('utf-8', 'replace')
