"""The arguments the packaging tests share: where the build is, and what it packages."""

import argparse
import sys


def parse():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build-dir", required=True)
    parser.add_argument("--source-dir", required=True)
    parser.add_argument("--app-id-prefix", required=True)
    parser.add_argument("--programs", nargs="+", required=True)
    args, rest = parser.parse_known_args()
    # NOTE: what is left goes to unittest, which reads sys.argv itself.
    sys.argv[1:] = rest
    return args
