#!/usr/bin/env python3
"""Writes the simple case-folding table of the text comparisons as C++ source.

Usage: GenerateCaseFolding.py CaseFolding.txt OUTPUT.cpp

Reads the mappings of status C (common) and S (simple) of the Unicode data file and packs them
into runs: code points First, First + Stride, ... up to Last that all fold to themselves plus
Delta. Stride 1 covers blocks such as A-Z, stride 2 the alternating capital and small letters
of Latin Extended, Greek and Cyrillic. The code points of two-byte UTF-8 (below U+0800: Latin,
Greek, Cyrillic, Armenian, Hebrew, Arabic) also get a plain table, the common case.
"""

import os
import sys

DENSE_LIMIT = 0x800


def read_mappings(path):
    mappings = []
    with open(path, encoding="utf-8") as source:
        for line in source:
            fields = [field.strip() for field in line.split("#", 1)[0].split(";")]
            if len(fields) < 3 or fields[1] not in ("C", "S"):
                continue
            mappings.append((int(fields[0], 16), int(fields[2], 16)))
    mappings.sort()
    return mappings


def pack_runs(mappings):
    runs = []  # [first, last, delta, stride]
    for code, folded in mappings:
        delta = folded - code
        if runs:
            run = runs[-1]
            step = code - run[1]
            if run[2] == delta and (
                (run[0] == run[1] and step in (1, 2)) or (run[0] != run[1] and step == run[3])
            ):
                run[1] = code
                run[3] = step
                continue
        runs.append([code, code, delta, 1])
    return runs


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: GenerateCaseFolding.py CaseFolding.txt OUTPUT.cpp")
    source, target = sys.argv[1], sys.argv[2]
    mappings = read_mappings(source)
    if not mappings:
        sys.exit(f"{source}: no case-folding mappings found")
    runs = pack_runs(mappings)
    dense = list(range(DENSE_LIMIT))
    for code, folded in mappings:
        if code < DENSE_LIMIT:
            if folded >= 0x10000:
                sys.exit(f"{source}: U+{code:04X} folds beyond the plain table's reach")
            dense[code] = folded
    lines = [
        f"// Generated from {os.path.basename(source)} by GenerateCaseFolding.py; do not edit.",
        '#include "util/UnicodeCaseTable.h"',
        "",
        "namespace quillery {",
        "",
        "const TCaseFoldRun CaseFoldRuns[] = {",
    ]
    lines += [f"    {{0x{f:X}, 0x{l:X}, {d}, {s}}}," for f, l, d, s in runs]
    lines += [
        "};",
        "",
        "const std::size_t CaseFoldRunCount = sizeof CaseFoldRuns / sizeof CaseFoldRuns[0];",
        "",
        f"const char16_t CaseFoldBelow800[0x{DENSE_LIMIT:X}] = {{",
    ]
    lines += [
        "    " + " ".join(f"0x{c:X}," for c in dense[row : row + 12])
        for row in range(0, DENSE_LIMIT, 12)
    ]
    lines += [
        "};",
        "",
        "} // namespace quillery",
        "",
    ]
    temporary = target + ".tmp"
    with open(temporary, "w", encoding="utf-8", newline="\n") as out:
        out.write("\n".join(lines))
        out.flush()
        os.fsync(out.fileno())
    os.replace(temporary, target)


if __name__ == "__main__":
    main()
