#!/usr/bin/env python3
"""Checks the converters' benchmarks at scale (scripts/scale.sh runs them):
the CPU time per item of each benchmark at 32,000 items, the median of its
runs, may be at most twice that at 2,000, and its peak resident memory at
64,000 items at most a quarter above the figure recorded for it.

    scale_check.py FIGURES RESULT.json... [--record] [--not-run NAME]...

FIGURES holds a line "NAME MB" for each benchmark's peak at 64,000; lines
starting with "#" are notes. RESULT files are Google Benchmark's JSON
output. Prints the figures with their ratios; exits 1 when a bound is passed,
a run failed or a figure is missing. --record writes the peaks measured
into FIGURES instead of checking them. --not-run names a benchmark that was
not run because the memory here cannot hold it (scale.sh says so): its
figure is then not missed.
"""
import json
import statistics
import sys

SMALL, LARGE, PEAK = 2000, 32000, 64000
TIME_LIMIT = 2.0
PEAK_LIMIT = 1.25


def runs_of(paths):
    """The benchmarks' runs by (name, count): [(cpu seconds per item, peak MB)]
    and the errors, as "name/count: message"."""
    runs, errors = {}, []
    for path in paths:
        try:
            with open(path) as f:
                results = json.load(f)
        except (OSError, ValueError) as e:
            errors.append("%s: not read: %s" % (path, e))
            continue
        for run in results.get("benchmarks", []):
            if run.get("run_type", "iteration") != "iteration":
                continue
            parts = run.get("run_name", run["name"]).split("/")
            try:
                name, count = parts[0], int(parts[1])
            except (IndexError, ValueError):
                errors.append("%s: not a benchmark of a count" % run["name"])
                continue
            if run.get("error_occurred"):
                errors.append("%s/%d: %s" % (name, count, run.get("error_message", "failed")))
                continue
            scale = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}[run.get("time_unit", "ns")]
            items = float(run.get("items", count))
            per_item = run["cpu_time"] * scale / run.get("iterations", 1) / items
            runs.setdefault((name, count), []).append((per_item, run.get("peak_MB")))
    return runs, errors


def read_figures(path):
    figures = {}
    with open(path) as f:
        for line in f:
            line = line.strip()
            if line and not line.startswith("#"):
                name, mb = line.split()
                figures[name] = float(mb)
    return figures


def record(path, runs):
    with open(path) as f:
        notes = [line for line in f if line.startswith("#")]
    peaks = {name: max(p for _, p in found) for (name, count), found in runs.items() if count == PEAK}
    with open(path, "w") as f:
        f.writelines(notes)
        for name in sorted(peaks):
            f.write("%s %d\n" % (name, round(peaks[name])))
    print("recorded %d peaks in %s" % (len(peaks), path))


def check(figures, runs, errors, not_run=()):
    failures = list(errors)
    names = sorted({name for name, _ in runs})
    print("CPU time per item, the median of the runs, at %d and %d items, and the ratio (at most %g):" %
          (SMALL, LARGE, TIME_LIMIT))
    for name in names:
        small, large = runs.get((name, SMALL)), runs.get((name, LARGE))
        if not small and not large:
            continue
        if not small or not large:
            failures.append("%s: no run at %d" % (name, SMALL if not small else LARGE))
            continue
        a = statistics.median(t for t, _ in small)
        b = statistics.median(t for t, _ in large)
        ratio = b / a if a > 0 else float("inf")
        verdict = "ok" if ratio <= TIME_LIMIT else "FAIL"
        print("  %-42s %10.2f us %10.2f us %6.2f  %s (%d and %d runs)" %
              (name, a * 1e6, b * 1e6, ratio, verdict, len(small), len(large)))
        if ratio > TIME_LIMIT:
            failures.append("%s: %.2f times the CPU time per item at %d as at %d" % (name, ratio, LARGE, SMALL))
    print("peak resident memory at %d items, and the figure recorded (at most a quarter more):" % PEAK)
    for name in names:
        found = runs.get((name, PEAK))
        if not found:
            continue
        peak = max(p for _, p in found)
        figure = figures.get(name)
        if figure is None:
            print("  %-42s %8.0f MB  no figure recorded  FAIL" % (name, peak))
            failures.append("%s: no figure recorded for its peak" % name)
            continue
        verdict = "ok" if peak <= figure * PEAK_LIMIT else "FAIL"
        print("  %-42s %8.0f MB  recorded %6.0f MB  %s" % (name, peak, figure, verdict))
        if verdict != "ok":
            failures.append("%s: a peak of %.0f MB at %d, above %.0f MB and a quarter" % (name, peak, PEAK, figure))
    for name in sorted(figures):
        if name in not_run:
            print("  %-42s not run: the memory here cannot hold its %.0f MB" % (name, figures[name]))
        elif name not in names:
            failures.append("%s: not run" % name)
    for failure in failures:
        print("FAIL: " + failure, file=sys.stderr)
    return 1 if failures else 0


def main(argv):
    args, not_run, rest = [], set(), iter(argv[1:])
    for a in rest:
        if a == "--not-run":
            not_run.add(next(rest, ""))
        elif a != "--record":
            args.append(a)
    if len(args) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    runs, errors = runs_of(args[1:])
    if "--record" in argv:
        if errors:
            print("\n".join("FAIL: " + e for e in errors), file=sys.stderr)
            return 1
        record(args[0], runs)
        return 0
    return check(read_figures(args[0]), runs, errors, not_run)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
