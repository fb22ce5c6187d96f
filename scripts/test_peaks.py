#!/usr/bin/env python3
"""Measures the peak resident memory of each test of a build tree, as ctest
would run it, to keep the per-job figures of scripts/common.sh true.

    test_peaks.py BUILD_DIR [-R REGEX] [-L LABEL] [-j JOBS] [--top N] [--out FILE]

Each test runs in its own process group with its environment and folder; its
peak is the largest resident set of the test program and of what it waited
for (wait4's ru_maxrss). Prints the heaviest tests, the largest peak of the
tests under the large-drawing lock and the largest of the rest.
"""
import argparse
import json
import os
import subprocess
import sys
import time
from concurrent.futures import ThreadPoolExecutor


def tests_of(build_dir, regex, label):
    command = ["ctest", "--test-dir", build_dir, "--show-only=json-v1"]
    if regex:
        command += ["-R", regex]
    if label:
        command += ["-L", label]
    listing = json.loads(subprocess.run(command, check=True, capture_output=True, text=True).stdout)
    tests = []
    for test in listing.get("tests", []):
        if "command" not in test:
            continue
        properties = {p["name"]: p["value"] for p in test.get("properties", [])}
        tests.append({
            "name": test["name"],
            "command": test["command"],
            "folder": properties.get("WORKING_DIRECTORY", build_dir),
            "environment": properties.get("ENVIRONMENT", []),
            "locks": properties.get("RESOURCE_LOCK", []),
            "timeout": float(properties.get("TIMEOUT", 1500)),
        })
    return tests


def run(test):
    environment = dict(os.environ)
    for item in test["environment"]:
        key, _, value = item.partition("=")
        environment[key] = value
    started = time.monotonic()
    process = subprocess.Popen(test["command"], cwd=test["folder"], env=environment, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL, start_new_session=True)
    status = None
    while status is None:
        pid, raw, usage = os.wait4(process.pid, os.WNOHANG)
        if pid:
            status = os.waitstatus_to_exitcode(raw)
            break
        if time.monotonic() - started > test["timeout"]:
            os.killpg(process.pid, 9)
            pid, raw, usage = os.wait4(process.pid, 0)
            status = "timeout"
            break
        time.sleep(0.05)
    # Reaped here: Popen must not wait for it again.
    process.returncode = status if isinstance(status, int) else -9
    return {"name": test["name"], "peak_mb": usage.ru_maxrss // 1024, "seconds": round(time.monotonic() - started, 1),
            "status": status, "locked": bool(test["locks"])}


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("build_dir")
    parser.add_argument("-R", dest="regex")
    parser.add_argument("-L", dest="label")
    parser.add_argument("-j", dest="jobs", type=int, default=3)
    parser.add_argument("--top", type=int, default=20)
    parser.add_argument("--out", help="write every test's figures to this file as JSON")
    args = parser.parse_args()
    tests = tests_of(args.build_dir, args.regex, args.label)
    if not tests:
        print("no tests", file=sys.stderr)
        return 1
    with ThreadPoolExecutor(max_workers=args.jobs) as pool:
        results = list(pool.map(run, tests))
    results.sort(key=lambda r: r["peak_mb"], reverse=True)
    if args.out:
        with open(args.out, "w") as out:
            json.dump(results, out, indent=1)
    for result in results[:args.top]:
        print("%7d MB %8.1f s %s%s%s" % (result["peak_mb"], result["seconds"], result["name"],
                                        " (locked)" if result["locked"] else "",
                                        "" if result["status"] == 0 else " status %s" % result["status"]))
    locked = [r["peak_mb"] for r in results if r["locked"]]
    rest = [r["peak_mb"] for r in results if not r["locked"]]
    print("tests: %d; largest peak under the lock: %s MB; of the rest: %s MB" %
          (len(results), max(locked) if locked else "none", max(rest) if rest else "none"))
    failed = [r for r in results if r["status"] != 0]
    if failed:
        print("not passed: %d (%s)" % (len(failed), ", ".join(r["name"] for r in failed[:10])))
    return 0


if __name__ == "__main__":
    sys.exit(main())
