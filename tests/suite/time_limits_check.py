#!/usr/bin/env python3
"""Fails when a CTest entry of the build has no time limit of its own.

Usage: time_limits_check.py CTEST BUILD

A test without TIMEOUT runs under CTest's default of 1500 s, or none at all
when CTest is told so: a hang would hold the suite, and CI, that long.

CTest lists the tests from copies of the build's CTestTestfile.cmake files
in a folder of its own: run in the build itself, it would write over the
log of the suite that runs this check.
"""
import json
import pathlib
import shutil
import subprocess
import sys
import tempfile


def main():
    ctest, build = sys.argv[1], pathlib.Path(sys.argv[2])
    with tempfile.TemporaryDirectory(prefix="tarvex-time-limits-") as folder:
        for testfile in build.rglob("CTestTestfile.cmake"):
            copy = pathlib.Path(folder) / testfile.relative_to(build)
            copy.parent.mkdir(parents=True, exist_ok=True)
            shutil.copyfile(testfile, copy)
        listing = subprocess.run([ctest, "--test-dir", folder, "--show-only=json-v1"],
                                 check=True, capture_output=True, text=True).stdout
    tests = json.loads(listing)["tests"]
    untimed = [test["name"] for test in tests
               if not any(p["name"] == "TIMEOUT" and float(p["value"]) > 0
                          for p in test.get("properties", []))]
    for name in untimed:
        print(f"FAIL: {name} has no TIMEOUT")
    print(f"{len(tests) - len(untimed)} of {len(tests)} tests have a time limit")
    return 1 if untimed else 0


if __name__ == "__main__":
    sys.exit(main())
