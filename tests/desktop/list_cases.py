"""Prints the id of every case in the given test files, one a line, for ctest."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))


def cases(suite):
    for item in suite:
        if isinstance(item, unittest.TestSuite):
            yield from cases(item)
        else:
            yield item.id()


for path in sys.argv[1:]:
    module = os.path.splitext(os.path.basename(path))[0]
    # A file that does not load is one test, which fails with the reason.
    try:
        found = list(cases(unittest.defaultTestLoader.loadTestsFromName(module)))
    except Exception:  # noqa: BLE001 - shown when that test runs
        found = [module]
    for case in found:
        print(module if case.startswith("unittest.loader._FailedTest.") else case)
