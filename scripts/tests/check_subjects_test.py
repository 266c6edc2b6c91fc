#!/usr/bin/env python3
"""scripts/check-subjects.py on small histories of its own: a subject "Merge " that merges nothing,
a body missing where the rule asks one, a shallow clone in a strict run, and the commit-msg hook."""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
CHECK = os.path.normpath(os.path.join(HERE, "..", "check-subjects.py"))
GIT_ENV = {
    "GIT_AUTHOR_NAME": "Prueba", "GIT_AUTHOR_EMAIL": "prueba@example.com", "GIT_COMMITTER_NAME": "Prueba",
    "GIT_COMMITTER_EMAIL": "prueba@example.com", "GIT_CONFIG_GLOBAL": os.devnull, "GIT_CONFIG_NOSYSTEM": "1",
}


def env(strict):
    e = {k: v for k, v in os.environ.items() if k not in ("CLINORA_TEST_STRICT", "CI") and not k.startswith("GIT_")}
    e.update(GIT_ENV)
    if strict:
        e["CLINORA_TEST_STRICT"] = "1"
    return e


class History(unittest.TestCase):
    """A history: a commit before the hook, the hook's, the body rule's, then the case's own."""

    def setUp(self):
        self.tmp = tempfile.mkdtemp(prefix="check-subjects-")
        self.root = os.path.join(self.tmp, "clone")
        self.git("init", "-q", "-b", "main", self.root, cwd=self.tmp)
        self.commit("A first commit that has no body", {"core/a.cpp": self.lines(30)})
        self.commit("The hook", {"scripts/hooks/commit-msg": "#!/bin/sh\n"})
        self.commit("Bodies before the rule need none", {"core/b.cpp": self.lines(30)})
        with open(CHECK, encoding="utf-8") as fh:
            self.commit("The rule on bodies\n\nWhy it came.", {"scripts/check-subjects.py": fh.read()})

    def tearDown(self):
        shutil.rmtree(self.tmp, ignore_errors=True)

    @staticmethod
    def lines(n, word="x"):
        return "".join(f"int {word}{k};\n" for k in range(n))

    def git(self, *args, cwd=None):
        return subprocess.run(["git", "-c", "core.hooksPath=/dev/null", *args], cwd=cwd or self.root, env=env(False),
                              capture_output=True, text=True, check=True).stdout

    def commit(self, message, files):
        for rel, text in files.items():
            path = os.path.join(self.root, rel)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "a", encoding="utf-8") as fh:
                fh.write(text)
        self.git("add", "-A")
        self.git("commit", "-q", "-m", message)

    def check(self, root=None, strict=False):
        run = subprocess.run([sys.executable, CHECK, root or self.root], env=env(strict), capture_output=True, text=True)
        return run.returncode, run.stdout + run.stderr

    def test_each_breach_is_named_and_what_is_fine_passes(self):
        # (subject and body, files changed, what the check says or None for a pass)
        cases = [
            ("Merge the engine's types into the check", {"core/c.cpp": "int m;\n"},
             'a subject beginning "Merge " on a commit that merges nothing'),
            ("A" * 73, {"core/c.cpp": "int l;\n"}, "a subject of 73 characters"),
            ("Eleven lines of code without a body", {"core/c.cpp": self.lines(11)}, "no body, for 11 lines"),
            ("Eleven lines, only a trailer\n\nSigned-off-by: Prueba <p@example.com>", {"core/c.cpp": self.lines(11)},
             "no body, for 11 lines"),
            ("Ten lines of code need no body", {"core/c.cpp": self.lines(10)}, None),
            ("Tests and docs need no body",
             {"core/tests/t.cpp": self.lines(40), "docs/d.md": self.lines(40), "README.md": self.lines(5)}, None),
            ("Eleven lines with a body\n\nThe fault met.", {"core/c.cpp": self.lines(11)}, None),
        ]
        base = self.git("rev-parse", "HEAD").strip()
        for message, files, said in cases:
            with self.subTest(message=message.splitlines()[0]):
                self.git("reset", "-q", "--hard", base)
                self.commit(message, files)
                rc, out = self.check()
                self.assertEqual(rc, 1 if said else 0, out)
                if said:
                    self.assertIn(said, out)

    def test_a_real_merge_may_say_merge(self):
        self.git("checkout", "-q", "-b", "side")
        self.commit("A change on the side", {"core/side.cpp": "int s;\n"})
        self.git("checkout", "-q", "main")
        self.commit("A change on main", {"core/main.cpp": "int m;\n"})
        self.git("merge", "-q", "--no-ff", "-m", "Merge branch 'side' into main, a subject long enough to be over", "side")
        rc, out = self.check()
        self.assertEqual(rc, 0, out)

    def test_a_branch_begun_before_the_rule_on_bodies_is_not_held_to_it(self):
        self.git("checkout", "-q", "-b", "older", "HEAD~1")
        self.commit("Eleven lines begun before the rule", {"core/older.cpp": self.lines(11)})
        self.git("checkout", "-q", "main")
        self.git("merge", "-q", "--no-ff", "-m", "Merge branch 'older'", "older")
        rc, out = self.check()
        self.assertEqual(rc, 0, out)
        self.commit("Eleven lines after the merge", {"core/newer.cpp": self.lines(11)})
        rc, out = self.check()
        self.assertEqual(rc, 1, out)
        self.assertIn("no body, for 11 lines changed", out)

    def test_a_shallow_clone_fetches_its_history_in_a_strict_run_or_fails(self):
        self.commit("Merge nothing, two commits ago", {"core/c.cpp": "int m;\n"})
        self.commit("The newest commit", {"core/d.cpp": "int d;\n"})
        shallow = os.path.join(self.tmp, "shallow")
        self.git("clone", "-q", "--depth", "1", "file://" + self.root, shallow, cwd=self.tmp)
        rc, out = self.check(shallow)
        self.assertEqual(rc, 77, out)  # a run by hand skips, and says why
        rc, out = self.check(shallow, strict=True)
        self.assertEqual(rc, 1, out)  # the whole history fetched, the breach found
        self.assertIn('"Merge " on a commit that merges nothing', out)
        again = os.path.join(self.tmp, "again")
        self.git("clone", "-q", "--depth", "1", "file://" + self.root, again, cwd=self.tmp)
        shutil.rmtree(self.root)
        rc, out = self.check(again, strict=True)
        self.assertEqual(rc, 1, out)
        self.assertIn("a shallow clone whose history could not be fetched", out)

    def test_a_copy_without_history_skips_by_hand_and_fails_when_strict(self):
        copy = os.path.join(self.tmp, "copy")
        os.makedirs(copy)
        self.assertEqual(self.check(copy)[0], 77)
        self.assertEqual(self.check(copy, strict=True)[0], 1)

    def test_the_hook_reads_the_message_and_the_staged_changes(self):
        # (message, lines staged in core/, merging, refused)
        cases = [
            ("Merge the totals into the sale", 1, False, True),
            ("Merge branch 'side'", 1, True, False),
            ("Twelve lines\n# a comment is no body\n", 12, False, True),
            ("Twelve lines\n\nBecause the sale lost its tax.\n", 12, False, False),
            ("Three lines", 3, False, False),
            ("B" * 73, 1, False, True),
        ]
        for message, lines, merging, refused in cases:
            with self.subTest(message=message.splitlines()[0], merging=merging):
                self.git("reset", "-q", "--hard")
                with open(os.path.join(self.root, "core/staged.cpp"), "w", encoding="utf-8") as fh:
                    fh.write(self.lines(lines, "s"))
                self.git("add", "-A")
                merge_head = os.path.join(self.root, ".git", "MERGE_HEAD")
                if merging:
                    with open(merge_head, "w") as fh:
                        fh.write(self.git("rev-parse", "HEAD"))
                with open(os.path.join(self.tmp, "message"), "w", encoding="utf-8") as fh:
                    fh.write(message)
                run = subprocess.run([sys.executable, CHECK, "--message", os.path.join(self.tmp, "message")],
                                     cwd=self.root, env=env(False), capture_output=True, text=True)
                if merging:
                    os.remove(merge_head)
                self.assertEqual(run.returncode, 1 if refused else 0, run.stderr)
                self.git("reset", "-q", "--hard")
                self.git("clean", "-qfd")


if __name__ == "__main__":
    unittest.main()
