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
    for case in cases(unittest.defaultTestLoader.loadTestsFromName(module)):
        print(case)
