#!/usr/bin/python3
"""Writes src/stats/reference_sets.cpp: the reference data sets of `fit
selftest`, tests/data/nist/*.dat, as the program carries them.

Usage: tools/embed_reference_sets.py (from the top of the tree)
tests/stats/least_squares_test.cpp (CarriedSetsAreTheFiles) holds the copy to the files.
"""

import glob
import os

ORDER = ["norris", "pontius", "noint1", "noint2", "filip", "wampler1", "wampler2", "wampler3"]


def main():
    names = sorted(os.path.basename(p)[:-4] for p in glob.glob("tests/data/nist/*.dat"))
    assert sorted(ORDER) == names, names
    out = [
        "// stats/reference_sets.cpp: the NIST StRD linear regression data sets (public",
        "// domain) that `fit selftest` fits, as text; made by",
        "// tools/embed_reference_sets.py from tests/data/nist/*.dat: do not edit.",
        '#include "stats/reference_sets.h"',
        "",
        "const ReferenceText reference_texts[] = {",
    ]
    for name in ORDER:
        text = open("tests/data/nist/%s.dat" % name).read()
        assert ")nist\"" not in text
        out.append('    {"%s", R"nist(%s)nist"},' % (name, text))
    out.append("};")
    out.append("const int reference_text_count = sizeof reference_texts / sizeof reference_texts[0];")
    with open("src/stats/reference_sets.cpp", "w") as target:
        target.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
