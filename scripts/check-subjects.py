#!/usr/bin/env python3
"""Commit messages as CONTRIBUTING.md asks ("Commits"):

- a subject of at most 72 characters;
- a subject beginning "Merge " only on a merge (a commit of two parents);
- a body after the subject when the commit changes more than BODY_LINES lines (added and
  removed) outside the folders of tests and benchmarks, docs/ and the .md files; a body is a
  line of text after the subject's blank line, trailers (Signed-off-by: ...) aside.

check-subjects.py --message FILE   the message a commit is about to get (the commit-msg hook),
                                   its changes read from the index
check-subjects.py [source folder]  every commit since the hook came, the body rule on those
                                   made on top of the commit that brought it (CI's test
                                   house.subjects); merges aside
Prints each breach and exits 1 when there is one. 77 when there is no history to read (a copy
without .git, or a shallow clone); in a strict run (CLINORA_TEST_STRICT=1, CI's) a shallow
clone fetches the rest of its history first, and where the history cannot be had it fails.
"""
import os
import re
import subprocess
import sys

LIMIT = 72
BODY_LINES = 10
HOOK = "scripts/hooks/commit-msg"
# The rule on bodies holds from the commit that brought it: found by its text in this file.
BODY_RULE = ("BODY_LINES =", "scripts/check-subjects.py")
SCISSORS = "# ------------------------ >8 ------------------------"
TRAILER = re.compile(r"^[\w-]+-by: |^\(cherry picked from commit ")


def subject(text):
    for line in text.splitlines():
        if line.strip() and not line.startswith("#"):
            return line.rstrip()
    return ""


def has_body(text, comments=False):
    """Whether a message has a line of text after its subject, trailers aside."""
    lines = text.split(SCISSORS)[0].splitlines()
    if comments:
        lines = [line for line in lines if not line.startswith("#")]
    while lines and not lines[0].strip():
        lines.pop(0)
    return any(line.strip() and not TRAILER.match(line) for line in lines[1:])


def too_long(s):
    return len(s) > LIMIT and not s.startswith(("Revert ", "fixup! ", "squash! "))


def counted(path):
    """Whether a changed file's lines ask for a body: the house's code, not its tests or docs."""
    parts = path.split("/")
    exempt = {"tests", "testing", "testsupport"}.intersection(parts) or parts[0] in ("docs", "bench")
    return not exempt and not path.endswith(".md")


def changed_lines(numstat):
    """The lines `git ... --numstat` shows changed in counted files (binary files count none)."""
    total = 0
    for line in numstat.splitlines():
        m = re.match(r"(\d+|-)\t(\d+|-)\t(.*)", line)
        if m and counted(m.group(3).split(" => ")[-1].strip("{}")):
            total += sum(int(v) for v in m.groups()[:2] if v != "-")
    return total


def message_breaches(s, body, lines, merging):
    """What is wrong with one commit's message: its subject s, whether it has a body, how many
    counted lines it changes and whether it is a merge."""
    if merging:
        return []
    found = []
    if too_long(s):
        found.append(f"a subject of {len(s)} characters; at most {LIMIT}")
    if s.startswith("Merge "):
        found.append('a subject beginning "Merge " on a commit that merges nothing')
    if lines > BODY_LINES and not body:
        found.append(f"no body, for {lines} lines changed outside tests and docs (a body says why "
                     f"when over {BODY_LINES})")
    return found


def check_message(path):
    def git(*args):
        return subprocess.run(["git", *args], capture_output=True, text=True)

    text = open(path, encoding="utf-8", errors="replace").read()
    merge_head = git("rev-parse", "--git-path", "MERGE_HEAD").stdout.strip()
    merging = bool(merge_head) and os.path.exists(merge_head)
    lines = changed_lines(git("diff", "--cached", "--numstat", "-M").stdout)
    found = message_breaches(subject(text), has_body(text, comments=True), lines, merging)
    for why in found:
        print(f"The commit message has {why} (CONTRIBUTING.md, \"Commits\"):\n  {subject(text)}", file=sys.stderr)
    return 1 if found else 0


def strict():
    return bool(os.environ.get("CLINORA_TEST_STRICT"))


def full_history(git):
    """None when the whole history is here (fetched first in a strict run), else why not."""
    if git("rev-parse", "--is-shallow-repository").stdout.strip() != "true":
        return None
    if not strict():
        return "a shallow clone: its history is cut short (a strict run fetches the rest)"
    fetched = git("fetch", "--quiet", "--unshallow")
    if fetched.returncode != 0:
        return "a shallow clone whose history could not be fetched: " + fetched.stderr.strip()
    return None


def first_commit(git, *args):
    out = git("log", "--format=%H", *args)
    return out.stdout.split()[-1] if out.returncode == 0 and out.stdout.strip() else None


def commits_since(git, first):
    """(hash, subject, has a body, counted lines) of each commit from `first` on, merges aside."""
    span = f"{first}^..HEAD" if git("rev-parse", "--verify", "--quiet", f"{first}^").returncode == 0 else "HEAD"
    log = git("log", "--no-merges", "--numstat", "-M", "--format=%x00%H%x01%B%x01", span)
    if log.returncode != 0:
        return None
    rows = []
    for entry in log.stdout.split("\0")[1:]:
        h, message, numstat = entry.split("\x01", 2)
        rows.append((h, subject(message), has_body(message), changed_lines(numstat)))
    return rows


def under_rule(git):
    """The commits made under the rule on bodies: the one that brought it and those made on top
    of it (a branch begun before it, merged since, is not)."""
    rule = first_commit(git, "-S", BODY_RULE[0], "--", BODY_RULE[1])
    if not rule:
        return set()
    later = git("rev-list", "--ancestry-path", "--no-merges", f"{rule}..HEAD").stdout.split()
    return {rule, *later}


def give_up(why):
    print(f"check-subjects: {why}")
    return 1 if strict() else 77


def check_history(root):
    def git(*args):
        return subprocess.run(["git", "-C", root, *args], capture_output=True, text=True)

    if git("rev-parse", "--git-dir").returncode != 0:
        return give_up("no history to read here (a copy without .git)")
    why = full_history(git)
    if why:
        return give_up(why)
    since = first_commit(git, "--diff-filter=A", "--", HOOK)
    if not since:
        return give_up(f"no history of {HOOK} to read here")
    rows = commits_since(git, since)
    if rows is None:
        return give_up("the history since the hook cannot be read")
    ruled = under_rule(git)
    bad = 0
    for h, s, body, lines in rows:
        for why in message_breaches(s, body, lines if h in ruled else 0, False):
            print(f"{h[:8]}: {why}: {s}")
            bad += 1
    if bad:
        print(f"check-subjects: {bad} breaches of the commit rules since the hook came", file=sys.stderr)
        return 1
    print(f"check-subjects: the {len(rows)} commits since the hook came keep the commit rules "
          f"({len(ruled)} under the rule on bodies)")
    return 0


def main(argv):
    if len(argv) == 3 and argv[1] == "--message":
        return check_message(argv[2])
    root = argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    return check_history(root)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
