#!/usr/bin/env python3
"""Fails while the committed content differs from what scripts/make-island.py writes.

The generator writes into a scratch folder; every file it writes must be byte for byte the
one under content/. Prints each file that differs (or is missing) and exits 1; 0 when all
agree. Run from anywhere: python3 scripts/check-content.py
"""
import filecmp
import os
import pathlib
import subprocess
import sys
import tempfile

HERE = pathlib.Path(__file__).resolve().parent
CONTENT = HERE.parent / "content"


def main():
    with tempfile.TemporaryDirectory() as scratch:
        env = dict(os.environ, ISLANDS_CONTENT_OUT=scratch)
        run = subprocess.run([sys.executable, str(HERE / "make-island.py")], env=env,
                             capture_output=True, text=True)
        if run.returncode != 0:
            print(run.stdout + run.stderr, end="")
            print("check-content: the generator failed")
            return 1
        written = sorted(p.relative_to(scratch) for p in pathlib.Path(scratch).rglob("*") if p.is_file())
        if not written:
            print("check-content: the generator wrote nothing")
            return 1
        stale = [str(rel) for rel in written
                 if not (CONTENT / rel).is_file() or not filecmp.cmp(pathlib.Path(scratch) / rel, CONTENT / rel, shallow=False)]
        for rel in stale:
            print(f"check-content: content/{rel} is not what scripts/make-island.py writes")
        if stale:
            print("check-content: run python3 scripts/make-island.py and commit what it writes")
            return 1
        print(f"check-content: {len(written)} generated files match")
        return 0


if __name__ == "__main__":
    sys.exit(main())
