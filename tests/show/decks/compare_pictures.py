#!/usr/bin/python3
"""Compares drawn slides with the stored pictures: the same names and sizes, a mean absolute
difference of softened grey levels within a coarse bound, and no 8 x 8 block whose mean grey differs by
more than a block bound. Antialiasing and a pixel's shift of text pass; a missing word, shape or
colour changes some block's mean by far more and fails.
usage: compare_pictures.py EXPECTED_DIR GOT_DIR   -> exit 0 when every picture matches
       compare_pictures.py --one EXPECTED.png GOT.png -> the same for one picture"""
import os
import sys

import numpy as np
from PIL import Image, ImageFilter


def grey(path):
    # Softened a little first, so that a pixel's shift of an edge costs little.
    return np.asarray(Image.open(path).convert("L").filter(ImageFilter.GaussianBlur(1.0)), dtype=np.float64)


MEAN_BOUND = 3.0   # grey levels, over the whole picture
BLOCK_BOUND = 40.0  # grey levels, between the means of one 8 x 8 block
BLOCK = 8


def block_means(a):
    h, w = a.shape[0] // BLOCK * BLOCK, a.shape[1] // BLOCK * BLOCK
    return a[:h, :w].reshape(h // BLOCK, BLOCK, w // BLOCK, BLOCK).mean(axis=(1, 3))


def matches(want_path, got_path, name):
    want, got = grey(want_path), grey(got_path)
    if want.shape != got.shape:
        print("%s: size %s, expected %s" % (name, got.shape, want.shape))
        return False
    difference = float(np.abs(want - got).mean())
    block = float(np.abs(block_means(want) - block_means(got)).max())
    good = difference <= MEAN_BOUND and block <= BLOCK_BOUND
    print("%s: mean grey difference %.2f (bound %.1f), largest block %.1f (bound %.1f) %s"
          % (name, difference, MEAN_BOUND, block, BLOCK_BOUND, "ok" if good else "DIFFERS"))
    return good


def main():
    if sys.argv[1] == "--one":
        sys.exit(0 if matches(sys.argv[2], sys.argv[3], os.path.basename(sys.argv[3])) else 1)
    expected_dir, got_dir = sys.argv[1], sys.argv[2]
    names = sorted(f for f in os.listdir(expected_dir) if f.endswith(".png"))
    got_names = sorted(f for f in os.listdir(got_dir) if f.endswith(".png")) if os.path.isdir(got_dir) else []
    ok = bool(names) and names == got_names
    if names != got_names:
        print("pictures differ: expected %s, got %s" % (names, got_names))
    for name in names:
        if name in got_names:
            ok = matches(os.path.join(expected_dir, name), os.path.join(got_dir, name), name) and ok
    sys.exit(0 if ok else 1)


if __name__ == "__main__":
    main()
