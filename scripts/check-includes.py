#!/usr/bin/env python3
"""Checks the house rules on includes (CONTRIBUTING.md, "The layers") over the tracked C++ files:

- includes point down: platform/ includes no core/, module or shell/ header; core/ no module or
  shell/ header; a module no shell/ header;
- a module includes another module's headers only where its CMakeLists.txt links that module
  (the `DEPS` of clinora_library, followed through the modules it links; test files may also use
  the `TEST_DEPS`);
- no cycle between top folders;
- Qt Widgets headers only in platform/qtview, in the programs with windows of their own
  (media/, platform/programs/), in tests and in benchmarks, by any of their names (<QLabel>,
  <qlabel.h>, <QtWidgets/QLabel>) and through any header of ours that includes one;
- SQL only in platform/data, databackup, tests and benchmarks: the SQL libraries' headers, and the
  text of a statement in a string, in capitals or not, but for the places named in SQL_TEXT with
  their reason;
- a header of ours is included in quotes by its path from the source folder (or by its bare name
  from its own folder): never in angle brackets, never through `./` or `../`, which would pass by
  the rules above;
- no cycle between the folders of one top folder other than those in SUBFOLDER_CYCLES, each
  kept from growing (a new cycle, or two merged, is a breach).

Prints each breach as "file:line: why" and exits 1 when there is one.
Usage: check-includes.py [source folder]
"""
import os
import re
import subprocess
import sys

ROOT = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
QT_BASE = next((b for b in ("/usr/include/x86_64-linux-gnu/qt6", "/usr/include/qt6", "/usr/include/aarch64-linux-gnu/qt6")
                if os.path.isdir(os.path.join(b, "QtWidgets"))), None)
WIDGET_MODULES = ("QtWidgets", "QtMultimediaWidgets", "QtOpenGLWidgets", "QtSvgWidgets")


def qt_names(modules, others):
    """The header names of Qt's `modules`, less those another module also has (QtWidgets keeps
    forwarding headers of classes that moved to QtGui)."""
    if not QT_BASE:
        return set()
    names = set(modules)
    for m in modules:
        names |= set(os.listdir(os.path.join(QT_BASE, m))) if os.path.isdir(os.path.join(QT_BASE, m)) else set()
    for o in others:
        if os.path.isdir(os.path.join(QT_BASE, o)):
            names -= set(os.listdir(os.path.join(QT_BASE, o)))
    return names


QT_DIRS = sorted(os.listdir(QT_BASE)) if QT_BASE else []
WIDGETS = qt_names(WIDGET_MODULES, [d for d in QT_DIRS if d not in WIDGET_MODULES])
QT_SQL = qt_names(["QtSql"], [d for d in QT_DIRS if d != "QtSql"])


def widgets_header(name):
    top = name.split("/")[0]
    return top in WIDGET_MODULES or ("/" not in name and name in WIDGETS)


def sql_header(name):
    return (name in ("sqlite3.h", "libpq-fe.h") or name.startswith(("libpq/", "pqxx/", "QtSql/"))
            or ("/" not in name and name in QT_SQL))


# A statement's text in a string outside platform/data; the places below write
# one for a reason of their own.
# In capitals a SELECT and its first word are enough; in any other case the
# whole shape of a statement is asked for, so a label ("Select the Record")
# is not taken for one.
SQL_STATEMENT = re.compile(r'"[^"\n]*\b(SELECT\s+\S|(?i:SELECT\s+[^"\n]*?\bFROM\s+\w|INSERT\s+INTO|DELETE\s+FROM|'
                           r'UPDATE\s+\w+\s+SET\b|CREATE\s+(UNIQUE\s+)?(TABLE|INDEX)|DROP\s+(TABLE|INDEX)|ALTER\s+TABLE))')
SQL_TEXT = {
    # The query browse builds the statement the user's browse names; platform/data runs it
    # read-only with its values bound.
    "platform/ui/sqlbrowse.cpp": "the query browse's own statement",
    # The office suite's mail merge names its data source by a command of its own.
    "core/office/automation.cpp": "the mail merge's data source command",
}

# Cycles between the folders of a top folder that the tree has; none may grow.
SUBFOLDER_CYCLES = [
    {"care/history", "care/patients"},
    {"core/dictionary", "core/security", "core/startup"},
    {"core/forms", "core/products"},
    {"fiscal", "fiscal/sim", "fiscal/standins"},
    {"payables", "payables/saving"},
    {"purchases/entry", "purchases/lookups"},
    {"reports/bank_reports", "reports/books", "reports/dialogs", "reports/formats", "reports/framework",
     "reports/inventory_reports", "reports/medical_reports", "reports/purchase_reports", "reports/sales_reports",
     "reports/script"},
    {"sales/lines", "sales/linewin"},
    {"sales/posting", "sales/saving", "sales/totals"},
    {"stock/movements", "stock/serials"},
]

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


def may_show_widgets(f):
    return f.startswith("platform/qtview/") or own_window_program(f) or is_test(f)


def may_write_sql(f):
    return f.startswith("platform/data/") or f.startswith("platform/programs/databackup/") or is_test(f)


INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
_REACHES = {}


def ours(rel):
    return rel is not None and not rel.startswith("../") and os.path.isfile(os.path.join(ROOT, rel))


def resolve(f, kind, name):
    """The header of ours an include in file f names, as the compiler finds it (in quotes: beside f
    first, then from the source folder; in brackets: from the source folder), with the breach of
    its spelling: (path from the source folder or None, why or None)."""
    beside = os.path.normpath(os.path.join(os.path.dirname(f), name))
    root = os.path.normpath(name)
    if kind == '"' and ours(beside):
        path = beside
    elif ours(root):
        path = root
    else:
        return None, None
    if kind == "<":
        return path, f'a header of ours in angle brackets: include it as "{path}"'
    if any(part in (".", "..") for part in name.split("/")) or ("/" in name and name != path):
        return path, f'a header of ours named from its own folder: include it as "{path}"'
    return path, None


def includes(f):
    """Each include of file f: (line number, kind, name, header of ours or None, breach or None)."""
    for n, line in enumerate(open(os.path.join(ROOT, f), encoding="utf-8", errors="replace"), 1):
        m = INCLUDE.match(line)
        if m:
            kind, name = m.groups()
            yield (n, kind, name) + resolve(f, kind, name)


def reaches_widgets(name, seen=None):
    """The Widgets header a header of ours brings in, through the headers it includes, or None."""
    if name in _REACHES:
        return _REACHES[name]
    seen = seen if seen is not None else set()
    if name in seen:
        return None
    seen.add(name)
    found = None
    for _, kind, inc, path, _ in includes(name):
        if path is None and kind == "<" and widgets_header(inc):
            found = f"{name} includes <{inc}>"
        elif path is not None:
            deeper = reaches_widgets(path, seen)
            found = deeper and f"{name} -> {deeper}"
        if found:
            break
    _REACHES[name] = found
    return found


def subfolder(path):
    parts = path.split("/")
    return "/".join(parts[:2]) if len(parts) > 2 else parts[0]


def strongly_connected(edges):
    """The groups of nodes of `edges` that reach each other (Tarjan), those of two or more."""
    index, low, stack, on, groups = {}, {}, [], set(), []

    def visit(v):
        index[v] = low[v] = len(index)
        stack.append(v)
        on.add(v)
        for w in sorted(edges.get(v, ())):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            group = set()
            while True:
                w = stack.pop()
                on.discard(w)
                group.add(w)
                if w == v:
                    break
            if len(group) > 1:
                groups.append(group)

    for v in sorted(edges):
        if v not in index:
            visit(v)
    return groups


def subfolder_cycles(files):
    edges = {}
    for f in files:
        top = f.split("/")[0]
        if is_test(f) or (top not in LAYER and top not in DEPS):
            continue
        a = subfolder(f)
        for _, _, _, path, _ in includes(f):
            if path is not None:
                b = subfolder(path)
                if b != a and b.split("/")[0] == top:
                    edges.setdefault(a, set()).add(b)
    return [f"cycle between the folders {', '.join(sorted(g))} (none may grow: SUBFOLDER_CYCLES)"
            for g in strongly_connected(edges) if not any(g <= known for known in SUBFOLDER_CYCLES)]


def file_breaches(f):
    """The breaches of one file's includes and strings."""
    top = f.split("/")[0]
    test = is_test(f)
    allowed = reach(top, test)
    problems = []
    for n, kind, name, path, spelling in includes(f):
        if spelling:
            problems.append(f"{f}:{n}: {spelling}")
        if path is None:
            if kind == "<" and widgets_header(name) and not may_show_widgets(f):
                problems.append(f"{f}:{n}: Qt Widgets header <{name}> outside platform/qtview")
            if kind == "<" and sql_header(name) and not may_write_sql(f):
                problems.append(f"{f}:{n}: SQL library header <{name}> outside platform/data")
            continue
        target_top = path.split("/")[0]
        a, b = layer(top), layer(target_top)
        if a is not None and b is not None and b > a and not (test and a == 2 and b == 2):
            problems.append(f"{f}:{n}: {top}/ includes {path}, a layer above it")
        elif a == 2 and b == 2 and target_top not in allowed:
            problems.append(f"{f}:{n}: {top}/ includes {path} but does not link {target_top}/ (DEPS)")
        if not may_show_widgets(f) and reaches_widgets(path):
            problems.append(f"{f}:{n}: {path} brings in a Qt Widgets header ({reaches_widgets(path)})")
    if not may_write_sql(f) and f not in SQL_TEXT:
        for n, line in enumerate(open(os.path.join(ROOT, f), encoding="utf-8", errors="replace"), 1):
            if SQL_STATEMENT.search(line) and not line.lstrip().startswith("//"):
                problems.append(f"{f}:{n}: an SQL statement written outside platform/data")
    return problems


def top_cycles(files):
    """Cycles between top folders (tests and benchmarks left out: they sit above what they test)."""
    edges, state, problems = {}, {}, []
    for f in files:
        top = f.split("/")[0]
        if is_test(f) or (top not in LAYER and top not in DEPS):
            continue
        for _, _, _, path, _ in includes(f):
            if path is not None and path.split("/")[0] != top:
                edges.setdefault(top, set()).add(path.split("/")[0])

    def visit(node, path):
        state[node] = 1
        for nxt in sorted(edges.get(node, ())):
            if state.get(nxt) == 1:
                problems.append("cycle between top folders: " + " -> ".join(path[path.index(nxt):] + [nxt]))
            elif nxt not in state:
                visit(nxt, path + [nxt])
        state[node] = 2

    for node in sorted(edges):
        if node not in state:
            visit(node, [node])
    return problems


def main():
    read_deps()
    files = tracked_files()
    problems = []
    for f in files:
        top = f.split("/")[0]
        if top in LAYER or top in DEPS or top == "bench":
            problems += file_breaches(f)
    problems += top_cycles(files)
    problems += subfolder_cycles(files)
    for p in problems:
        print(p)
    if problems:
        print(f"check-includes: {len(problems)} breaches of the layers (CONTRIBUTING.md)", file=sys.stderr)
        return 1
    print("check-includes: the includes keep the layers")
    return 0


if __name__ == "__main__":
    sys.exit(main())
