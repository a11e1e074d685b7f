#!/usr/bin/env python3
"""Fails when a GoogleTest case was skipped without being named in the list
of allowed skips.

ctest reports a skipped case as passed, so a test that silently lost what it
needs (a drive, Wine's behaviour) would guard nothing. Every executable
writes its results as XML; this reads them all.

    check-skips.py RESULTS_DIR ALLOWED_LIST

ALLOWED_LIST holds one "Suite.Test  reason" line per skip that is expected
(a shell-style pattern may stand for the name); "#" starts a comment. A line
without a reason is refused: the list says why each skip is fine.
"""
import fnmatch
import sys
import xml.etree.ElementTree as ET
from pathlib import Path


def read_allowed(path):
    allowed = []
    for number, line in enumerate(Path(path).read_text().splitlines(), 1):
        line = line.split("#", 1)[0].strip()
        if not line:
            continue
        parts = line.split(None, 1)
        if len(parts) < 2:
            sys.exit(f"{path}:{number}: '{parts[0]}' has no reason")
        allowed.append((parts[0], parts[1]))
    return allowed


def skipped_cases(results):
    reports = sorted(Path(results).glob("*.xml"))
    if not reports:
        sys.exit(f"no test results in {results}: the skips cannot be told from the passes")
    for report in reports:
        try:
            root = ET.parse(report).getroot()
        except ET.ParseError as error:
            sys.exit(f"{report}: unreadable results ({error})")
        for case in root.iter("testcase"):
            skip = case.find("skipped")
            if case.get("result") == "skipped" or skip is not None:
                message = " ".join((skip.get("message", "") if skip is not None else "").split())
                yield f"{case.get('classname')}.{case.get('name')}", message, report.stem


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    allowed = read_allowed(sys.argv[2])
    unexpected = 0
    for name, message, program in skipped_cases(sys.argv[1]):
        reason = next((why for pattern, why in allowed if fnmatch.fnmatchcase(name, pattern)), None)
        if reason is None:
            unexpected += 1
            print(f"SKIPPED, not allowed: {name} ({program}): {message}", file=sys.stderr)
        else:
            print(f"skipped as allowed: {name}: {reason}", file=sys.stderr)
    if unexpected:
        print(f"{unexpected} test(s) skipped that {sys.argv[2]} does not allow", file=sys.stderr)
    return 1 if unexpected else 0


if __name__ == "__main__":
    sys.exit(main())
