"""Makes every file of package "common": the two sprite sheets and the
fifteen sounds. Usage: generate.py PACKAGE_DIR (normally data/common).

The output depends on nothing but this code: every random choice comes from
a generator with a fixed seed, and the encoders are run with fixed settings,
so two runs write the same bytes."""

import sys

from sheets import write_sheets
from sounds import write_sounds


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: generate.py PACKAGE_DIR")
    write_sheets(sys.argv[1])
    write_sounds(sys.argv[1])


if __name__ == "__main__":
    main()
