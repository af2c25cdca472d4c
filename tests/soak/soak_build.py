"""What the soak tests share: the build and source folders of their command line, and whether the
build holds the programs and data a soak runs."""

import os
import sys

SKIP = 77  # ctest's SKIP_RETURN_CODE for these tests
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
PROGRAMS = ["app/yarv_client", "tools/peer/yarv_peer", "data/sample_key/public_key.txt"]
WEB_ROOT = "data/server-root"  # what a tour's web center serves


def build_dir():
    """The build folder the test was given (its first argument), absolute."""
    return os.path.abspath(sys.argv[1])


def not_built(build, tour=False):
    """True, after printing what is missing, when the build lacks a program or data the soak runs
    (with `tour`, also the web center's root)."""
    needed = PROGRAMS + ([WEB_ROOT] if tour else [])
    missing = [n for n in needed if not os.path.exists(os.path.join(build, n))]
    if missing:
        print("not built: " + ", ".join(missing))
    return bool(missing)
