"""Checks scripts/scale_check.py over made-up benchmark results: a cost
that grows with the count fails, one that stays passes, the median of the
runs decides, a peak above its figure and a quarter fails, and a failed
run, a missing run or figure fail too; --record writes the peaks.

    ScaleCheckTest.py SCALE_CHECK WORK_DIR
"""
import json
import os
import shutil
import subprocess
import sys


def run(name, count, cpu, unit="ms", peak=None, error=None, items=None):
    """One run of a benchmark of `count` items taking `cpu` in `unit`."""
    result = {"name": "%s/%d/iterations:1" % (name, count), "run_name": "%s/%d/iterations:1" % (name, count),
              "run_type": "iteration", "iterations": 1, "cpu_time": cpu, "real_time": cpu, "time_unit": unit,
              "items": float(items if items is not None else count)}
    if peak is not None:
        result["peak_MB"] = peak
    if error:
        result["error_occurred"] = True
        result["error_message"] = error
    return result


def median_aggregate(name, count, cpu):
    return {"name": "%s/%d/iterations:1_median" % (name, count), "run_name": "%s/%d/iterations:1" % (name, count),
            "run_type": "aggregate", "aggregate_name": "median", "iterations": 3, "cpu_time": cpu, "time_unit": "ms"}


def linear(name, per_item_us=10.0, peak=400.0):
    """Three runs at each small count, one at the largest, cost per item alike."""
    runs = [run(name, 2000, 2000 * per_item_us / 1000) for _ in range(3)]
    runs += [run(name, 32000, 32000 * per_item_us * 1.1 / 1000) for _ in range(3)]
    runs.append(run(name, 64000, 64000 * per_item_us / 1000, peak=peak))
    return runs


CASES = [
    # (what, results, figures, status, text the output must hold[, --not-run names])
    ("a cost per item that stays passes", linear("BM_A"), {"BM_A": 400}, 0, "BM_A"),
    ("a cost per item that grows fourfold fails",
     [run("BM_A", 2000, 20) for _ in range(3)] + [run("BM_A", 32000, 1280) for _ in range(3)] +
     [run("BM_A", 64000, 5000, peak=400)], {"BM_A": 400}, 1, "4.00 times the CPU time per item"),
    ("twice the cost per item is within the bound",
     [run("BM_A", 2000, 20) for _ in range(3)] + [run("BM_A", 32000, 640) for _ in range(3)] +
     [run("BM_A", 64000, 1280, peak=400)], {"BM_A": 400}, 0, "2.00  ok"),
    ("a little more than twice fails",
     [run("BM_A", 2000, 20) for _ in range(3)] + [run("BM_A", 32000, 643.2) for _ in range(3)] +
     [run("BM_A", 64000, 1280, peak=400)], {"BM_A": 400}, 1, "2.01 times"),
    ("the median decides, not one slow run",
     [run("BM_A", 2000, 20), run("BM_A", 2000, 21), run("BM_A", 2000, 20)] +
     [run("BM_A", 32000, 330), run("BM_A", 32000, 3000), run("BM_A", 32000, 340)] +
     [run("BM_A", 64000, 700, peak=400)], {"BM_A": 400}, 0, "ok (3 and 3 runs)"),
    ("the median decides, not one fast run",
     [run("BM_A", 2000, 20) for _ in range(3)] +
     [run("BM_A", 32000, 320), run("BM_A", 32000, 1300), run("BM_A", 32000, 1400)] +
     [run("BM_A", 64000, 700, peak=400)], {"BM_A": 400}, 1, "4.06 times"),
    ("aggregates are not runs", linear("BM_A") + [median_aggregate("BM_A", 32000, 99999)], {"BM_A": 400}, 0, "ok"),
    ("the items counted, not the count named",
     [run("BM_A", 2000, 20, items=2000) for _ in range(3)] + [run("BM_A", 32000, 320, items=8000) for _ in range(3)] +
     [run("BM_A", 64000, 700, peak=400)], {"BM_A": 400}, 1, "4.00 times"),
    ("times in other units compare alike",
     [run("BM_A", 2000, 20000, unit="us") for _ in range(3)] + [run("BM_A", 32000, 0.33, unit="s") for _ in range(3)] +
     [run("BM_A", 64000, 700, peak=400)], {"BM_A": 400}, 0, "1.03  ok"),
    ("a peak of its figure and a quarter passes", linear("BM_A", peak=500), {"BM_A": 400}, 0, "recorded    400 MB  ok"),
    ("a peak above its figure and a quarter fails", linear("BM_A", peak=501), {"BM_A": 400}, 1,
     "a peak of 501 MB at 64000, above 400 MB and a quarter"),
    ("a peak without a figure fails", linear("BM_A"), {}, 1, "BM_A: no figure recorded"),
    ("a figure whose benchmark did not run fails", linear("BM_A"), {"BM_A": 400, "BM_B": 100}, 1, "BM_B: not run"),
    ("a benchmark the memory could not hold is named, not missed", linear("BM_A"), {"BM_A": 400, "BM_B": 9000}, 0,
     "BM_B                                       not run: the memory here cannot hold its 9000 MB", ["BM_B"]),
    ("only the benchmark named as not run is let off", linear("BM_A"), {"BM_A": 400, "BM_B": 9000, "BM_C": 10}, 1,
     "BM_C: not run", ["BM_B"]),
    ("a run that failed fails", linear("BM_A") + [run("BM_B", 2000, 1, error="the import failed")],
     {"BM_A": 400}, 1, "BM_B/2000: the import failed"),
    ("a count not run fails", [run("BM_A", 2000, 20) for _ in range(3)] + [run("BM_A", 64000, 700, peak=400)],
     {"BM_A": 400}, 1, "BM_A: no run at 32000"),
    ("each benchmark stands on its own",
     linear("BM_A") + [run("BM_B", 2000, 20) for _ in range(3)] + [run("BM_B", 32000, 1000) for _ in range(3)] +
     [run("BM_B", 64000, 2000, peak=100)], {"BM_A": 400, "BM_B": 100}, 1, "BM_B: 3.12 times"),
]


def write_case(folder, results, figures):
    os.makedirs(folder)
    paths = []
    # Split over two files, as separate processes write them.
    for part in (results[: len(results) // 2], results[len(results) // 2:]):
        path = os.path.join(folder, "r%d.json" % len(paths))
        with open(path, "w") as f:
            json.dump({"context": {}, "benchmarks": part}, f)
        paths.append(path)
    figures_path = os.path.join(folder, "figures.txt")
    with open(figures_path, "w") as f:
        f.write("# a note\n")
        for name, mb in figures.items():
            f.write("%s %d\n" % (name, mb))
    return figures_path, paths


def main(argv):
    script, work = argv[1], os.path.join(argv[2], "scale_check_test")
    shutil.rmtree(work, ignore_errors=True)
    failures = 0
    for index, (what, results, figures, status, text, *rest) in enumerate(CASES):
        figures_path, paths = write_case(os.path.join(work, str(index)), results, figures)
        not_run = [a for name in (rest[0] if rest else []) for a in ("--not-run", name)]
        done = subprocess.run([sys.executable, script, figures_path] + paths + not_run, capture_output=True, text=True)
        output = done.stdout + done.stderr
        if done.returncode != status or text not in output:
            print("FAIL %s: status %d, not %d, or '%s' missing in:\n%s" % (what, done.returncode, status, text, output))
            failures += 1
    # --record keeps the notes and writes each peak at the largest count.
    figures_path, paths = write_case(os.path.join(work, "record"), linear("BM_A", peak=432.4) + linear("BM_B", peak=99.6),
                                     {"BM_OLD": 1})
    done = subprocess.run([sys.executable, script, figures_path] + paths + ["--record"], capture_output=True, text=True)
    with open(figures_path) as f:
        written = f.read()
    if done.returncode != 0 or written != "# a note\nBM_A 432\nBM_B 100\n":
        print("FAIL --record: status %d, wrote:\n%s%s" % (done.returncode, written, done.stderr))
        failures += 1
    if failures:
        print("%d cases failed" % failures)
        return 1
    shutil.rmtree(work, ignore_errors=True)
    print("scale_check: every case holds")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
