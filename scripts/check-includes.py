#!/usr/bin/env python3
"""Checks the house rules on includes (CONTRIBUTING.md, "The layers") over the tracked C++ files:

- includes point down: platform/ includes no core/, module or shell/ header; core/ no module or
  shell/ header; a module no shell/ header;
- a module includes another module's headers only where its CMakeLists.txt links that module
  (the `DEPS` of clinora_library, followed through the modules it links; test files may also use
  the `TEST_DEPS`);
- no cycle between top folders;
- Qt Widgets headers only in platform/qtview, in the programs with windows of their own
  (media/, platform/programs/), in tests and in benchmarks;
- the SQL libraries' headers only in platform/data, databackup, tests and benchmarks.

Prints each breach as "file:line: why" and exits 1 when there is one.
Usage: check-includes.py [source folder]
"""
import os
import re
import subprocess
import sys

ROOT = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
QT_WIDGETS = None
for base in ("/usr/include/x86_64-linux-gnu/qt6", "/usr/include/qt6", "/usr/include/aarch64-linux-gnu/qt6"):
    if os.path.isdir(os.path.join(base, "QtWidgets")):
        QT_WIDGETS = os.path.join(base, "QtWidgets")
        break

MODULE_OF_TARGET = {}  # target name -> top folder
DEPS = {}  # top folder -> set of linked targets
TEST_DEPS = {}
LAYER = {"platform": 0, "core": 1, "shell": 3}  # modules are 2; media/bench/packaging outside


def tracked_files():
    out = subprocess.run(["git", "-C", ROOT, "ls-files", "-z", "--", "*.cpp", "*.hpp", "*.h"],
                         capture_output=True, check=True).stdout.decode()
    return [f for f in out.split("\0") if f]


def read_deps():
    for top in sorted(os.listdir(ROOT)):
        cm = os.path.join(ROOT, top, "CMakeLists.txt")
        if not os.path.isfile(cm):
            continue
        text = open(cm, encoding="utf-8").read()
        for m in re.finditer(r"clinora_(?:library|program)\((\w+)((?:[^()]|\([^()]*\))*)\)", text):
            name, args = m.group(1), m.group(2).split()
            MODULE_OF_TARGET[name] = top
            deps, tests, into = set(), set(), None
            for a in args:
                if a in ("DEPS", "TEST_DEPS", "WHOLE"):
                    into = deps if a == "DEPS" else tests if a == "TEST_DEPS" else None
                elif into is not None:
                    into.add(a)
            DEPS.setdefault(top, set()).update(deps)
            TEST_DEPS.setdefault(top, set()).update(tests)


def reach(top, with_tests):
    """Top folders a folder may include from: itself and what it links, through their links."""
    seen, todo = {top}, set(DEPS.get(top, ()))
    if with_tests:
        todo |= TEST_DEPS.get(top, set())
    while todo:
        t = todo.pop()
        folder = MODULE_OF_TARGET.get(t)
        if folder is None or folder in seen:
            continue
        seen.add(folder)
        todo |= DEPS.get(folder, set())
    return seen


def layer(top):
    if top in LAYER:
        return LAYER[top]
    return 2 if top in DEPS else None


def is_test(path):
    parts = path.split("/")
    return "tests" in parts or "testing" in parts or "testsupport" in parts or parts[0] == "bench"


def own_window_program(path):
    return path.startswith("media/") or path.startswith("platform/programs/")


def main():
    read_deps()
    include = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
    problems = []
    edges = {}
    for f in tracked_files():
        top = f.split("/")[0]
        if top not in LAYER and top not in DEPS and top != "bench":
            continue
        test = is_test(f)
        allowed = reach(top, test)
        for n, line in enumerate(open(os.path.join(ROOT, f), encoding="utf-8", errors="replace"), 1):
            m = include.match(line)
            if not m:
                continue
            kind, name = m.groups()
            target_top = name.split("/")[0]
            if kind == '"' and os.path.exists(os.path.join(ROOT, name)) and "/" in name:
                if target_top != top and top != "bench":
                    edges.setdefault(top, set()).add(target_top)
                a, b = layer(top), layer(target_top)
                if a is not None and b is not None and b > a and not (test and a == 2 and b == 2):
                    problems.append(f"{f}:{n}: {top}/ includes {name}, a layer above it")
                elif a == 2 and b == 2 and target_top not in allowed:
                    problems.append(f"{f}:{n}: {top}/ includes {name} but does not link {target_top}/ (DEPS)")
            if kind == "<":
                base = name.split("/")[-1]
                widgets = name.startswith("QtWidgets/") or (QT_WIDGETS and "/" not in name and name.startswith("Q")
                                                            and os.path.exists(os.path.join(QT_WIDGETS, base)))
                if widgets and not (f.startswith("platform/qtview/") or own_window_program(f) or test):
                    problems.append(f"{f}:{n}: Qt Widgets header <{name}> outside platform/qtview")
                if name in ("sqlite3.h", "libpq-fe.h") and not (
                        f.startswith("platform/data/") or f.startswith("platform/programs/databackup/") or test):
                    problems.append(f"{f}:{n}: SQL library header <{name}> outside platform/data")
    # Cycles between top folders (tests and benchmarks left out: they sit above what they test).
    state = {}

    def visit(node, path):
        state[node] = 1
        for nxt in sorted(edges.get(node, ())):
            if state.get(nxt) == 1:
                problems.append("cycle between top folders: " + " -> ".join(path[path.index(nxt):] + [nxt]))
            elif nxt not in state:
                visit(nxt, path + [nxt])
        state[node] = 2

    edges.clear()
    for f in tracked_files():
        top = f.split("/")[0]
        if is_test(f) or (top not in LAYER and top not in DEPS):
            continue
        for line in open(os.path.join(ROOT, f), encoding="utf-8", errors="replace"):
            m = include.match(line)
            if m and m.group(1) == '"':
                t = m.group(2).split("/")[0]
                if t != top and os.path.exists(os.path.join(ROOT, m.group(2))):
                    edges.setdefault(top, set()).add(t)
    for node in sorted(edges):
        if node not in state:
            visit(node, [node])
    for p in problems:
        print(p)
    if problems:
        print(f"check-includes: {len(problems)} breaches of the layers (CONTRIBUTING.md)", file=sys.stderr)
        return 1
    print("check-includes: the includes keep the layers")
    return 0


if __name__ == "__main__":
    sys.exit(main())
