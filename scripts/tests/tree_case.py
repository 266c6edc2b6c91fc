"""A test case over a small git tree of its own, for the house checks that read the tracked files."""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest


class TreeCase(unittest.TestCase):
    CHECK = ""  # the check's script, run on the tree

    def setUp(self):
        self.root = tempfile.mkdtemp(prefix="house-check-")

    def tearDown(self):
        shutil.rmtree(self.root, ignore_errors=True)

    def write(self, rel, text):
        path = os.path.join(self.root, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as fh:
            fh.write(text)

    def run_check(self):
        """The check's exit code and what it printed, over the files written so far."""
        subprocess.run(["git", "init", "-q", self.root], check=True)
        subprocess.run(["git", "-C", self.root, "add", "-A"], check=True)
        out = subprocess.run([sys.executable, self.CHECK, self.root], capture_output=True, text=True)
        return out.returncode, out.stdout + out.stderr
