#!/usr/bin/env python3
"""Commit subjects of at most 72 characters (CONTRIBUTING.md).

check-subjects.py --message FILE   the message a commit is about to get (the commit-msg hook)
check-subjects.py [source folder]  every commit since the hook came (CI's test house.subjects)
Prints each subject that is too long and exits 1 when there is one; 77 when there is no history
to read (a copy without .git)."""
import os
import subprocess
import sys

LIMIT = 72
HOOK = "scripts/hooks/commit-msg"


def subject(text):
    for line in text.splitlines():
        if line.strip() and not line.startswith("#"):
            return line.rstrip()
    return ""


def too_long(s):
    return len(s) > LIMIT and not s.startswith(("Merge ", "Revert ", "fixup! ", "squash! "))


def main(argv):
    if len(argv) == 3 and argv[1] == "--message":
        s = subject(open(argv[2], encoding="utf-8", errors="replace").read())
        if too_long(s):
            print(f"The subject has {len(s)} characters; at most {LIMIT} (CONTRIBUTING.md):\n  {s}", file=sys.stderr)
            return 1
        return 0
    root = argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")

    def git(*args):
        return subprocess.run(["git", "-C", root, *args], capture_output=True, text=True)

    since = git("log", "--diff-filter=A", "--format=%H", "--", HOOK)
    if since.returncode != 0 or not since.stdout.strip():
        print(f"check-subjects: no history of {HOOK} to read here")
        return 77
    first = since.stdout.split()[-1]
    log = git("log", "--no-merges", "--format=%h %s", f"{first}^..HEAD")
    if log.returncode != 0:
        print("check-subjects: the history since the hook cannot be read: " + log.stderr.strip())
        return 77
    bad = [line for line in log.stdout.splitlines() if too_long(line.split(" ", 1)[1] if " " in line else "")]
    for line in bad:
        print(f"{line.split(' ', 1)[0]}: a subject of {len(line.split(' ', 1)[1])} characters: {line.split(' ', 1)[1]}")
    if bad:
        print(f"check-subjects: {len(bad)} subjects over {LIMIT} characters since the hook came", file=sys.stderr)
        return 1
    n = len(log.stdout.splitlines())
    print(f"check-subjects: the {n} commits since the hook came keep subjects of at most {LIMIT} characters")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
