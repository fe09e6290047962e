"""What the range-card tests share: the program, a scratch folder, and the dialogue's replies."""

import json
import os
import subprocess
import sys
import tempfile
import unittest

PROGRAM = os.environ["BALLISTICS"]
TABLES = os.environ["BALLISTICS_TABLES"]


def run(args, replies=None, cwd=None):
    """The program as a user starts it: its exit status, standard output and standard error."""
    result = subprocess.run([PROGRAM] + args, input=replies, capture_output=True, text=True,
                            cwd=cwd, timeout=120)
    return result.returncode, result.stdout, result.stderr


def dialogue_replies(model="G", wind=None, bullet=None, bc="", form_factor=None, air=None,
                     max_range="", velocity="", elevation="", zero=""):
    """The replies of a first pass that gives these values and ends with E; an empty reply
    keeps the value offered."""
    lines = [model]
    if wind is None:
        lines.append("")
    else:
        speed, angle = wind
        lines += ["N", speed] + ([angle] if float(speed) != 0 else [])
    diameter, weight = bullet or ("", "")
    lines += ["", diameter, weight, "N", bc if form_factor is None else "0"]
    if form_factor is not None:
        lines.append(form_factor)
    if air is None:
        lines.append("")
    else:
        lines += ["N"] + list(air)
    lines += [max_range, velocity, elevation, "", "", zero, "", "E"]
    return "\n".join(lines) + "\n"


class ScratchTest(unittest.TestCase):
    """A test with a fresh folder of its own."""

    def setUp(self):
        self._folder = tempfile.TemporaryDirectory(prefix="ballistics-card-")
        self.folder = self._folder.name

    def tearDown(self):
        self._folder.cleanup()

    def path(self, name):
        return os.path.join(self.folder, name)

    def read_json(self, name):
        with open(self.path(name), encoding="utf-8") as file:
            return json.load(file)


def main():
    unittest.main(argv=[sys.argv[0]] + sys.argv[1:], verbosity=2)
