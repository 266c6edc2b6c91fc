#!/usr/bin/env python3
"""Checks the savers' contract (CONTRIBUTING.md, "A save") over the tracked saver files:

- a saver (a function of a saver header named save..., issue... or change..., or answering a
  result) takes one input value, `const Input&`, and answers `core::SaveResult`, or
  `core::Saved<Written>` when it hands back what it wrote: one name for every module's answer, so
  a struct or alias of a module's own that holds a SaveResult is a breach;
- a saver's own source shows no box of its failure: `core::showFailure` and
  `core::storedElseShown` are the caller's, called once the save has returned;
- no saver reads the globals a window keys its document under (WINDOW_GLOBALS), a module's
  window globals (MODULE_GLOBALS: SGLO, RGLO, PGLO, BGLO, MGLO) or a helper that reads them for it
  (GLOBAL_HELPERS: the by-name entries' published...() and ...InGlobals() among them): the
  document comes in its input. A saver may set them once it is stored,
  for the print formats; the windows' side of the hand-over lives beside the windows.

The saver files are found, not listed: every file of a `saving/` folder, every file named
saving, ..._saving or ..._save, and every header that declares a function answering
core::SaveResult or core::Saved<...> (but the answer's own, core/shared/save_result.hpp), each
with the source of the same name; a source named saving or ..._saving is one wherever it is.
Prints each breach as "file:line: why" and exits 1 when there is one.
Usage: check-savers.py [source folder]
"""
import os
import re
import subprocess
import sys

ROOT = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
# Where the shared answer is defined, with its own helpers: no saver.
ANSWER_HEADER = "core/shared/save_result.hpp"
SAVER_STEM = re.compile(r"(?:^|_)(?:saving|save)$")
SAVER_NAME = re.compile(r"^(save|issue|change)([A-Z]\w*)?$")
# A declaration at a line's start, after any attribute or specifier; its parameters may hold a
# function type (`std::function<void()>`).
DECLARATION = re.compile(
    r"^(?:\[\[[^\]]*\]\]\s*)?(?:(?:inline|static|extern|constexpr)\s+)*"
    r"([A-Za-z_][\w:<>]*)\s+([A-Za-z_]\w*)\(((?:[^;{}()]|\([^;{}()]*\))*)\)\s*;", re.M)
SHARED_ANSWER = re.compile(r"^(?:core::)?(?:SaveResult|Saved<[\w:]+>)$")
HOLDS = re.compile(r"^\s*(?:core::)?SaveResult\s+\w+\s*;", re.M)
STRUCT = re.compile(r"^struct\s+(\w+)\s*(?::[^{]*)?\{(.*?)^\};", re.M | re.S)
ALIAS = re.compile(r"^using\s+(\w+)\s*=\s*([\w:<>]+)\s*;", re.M)
SHOWS = re.compile(r"\b(?:core::)?(showFailure|storedElseShown)\s*\(")
INPUT = re.compile(r"^const\s+[\w:<>]+\s*&\s*\w*$")
# A use that is not an assignment (`=` but not `==`) reads the global.
WINDOW_GLOBALS = re.compile(
    r"\b(?:core::)?GLO\.(CONTROL|CODIGO|CODALMENT|MOVIMIENTO|TIPSALIDA|TIPREG|CANCOPIAS)\b(?!\s*=(?!=))")
MODULE_GLOBALS = re.compile(r"\b(?:\w+::)*(SGLO|RGLO|PGLO|BGLO|MGLO)\.(\w+)\b(?!\s*=(?!=))")
GLOBAL_HELPERS = re.compile(r"\b(?:\w+::)*(currentDocument|published[A-Z]\w*|\w*InGlobals)\s*\(")


def tracked():
    out = subprocess.run(["git", "-C", ROOT, "ls-files", "*.hpp", "*.cpp"], capture_output=True, text=True,
                         check=True).stdout.split()
    return [f for f in out if "/tests/" not in f and not f.startswith("bench/")]


def in_saving_folder(f):
    return "/saving/" in f"/{f}"


def named_saver(f):
    """A file of a saving/ folder, or named saving, ..._saving or ..._save."""
    return in_saving_folder(f) or SAVER_STEM.search(os.path.basename(os.path.splitext(f)[0])) is not None


def answers_a_result(f):
    """A header that declares a function answering the shared result."""
    return any(SHARED_ANSWER.match(m.group(1)) for m in DECLARATION.finditer(text(f)))


def saver_files(files):
    """The saver headers and sources of the tree, as they are named or as they declare themselves.
    A source is a saver's inside a saving/ folder, beside a saver header of its name, or named
    saving (a ..._save source without its header, such as a driver's, is no saver)."""
    headers = sorted(f for f in files
                     if f.endswith(".hpp") and f != ANSWER_HEADER and (named_saver(f) or answers_a_result(f)))
    stems = {os.path.splitext(f)[0] for f in headers}
    sources = sorted(f for f in files if f.endswith(".cpp") and
                     (in_saving_folder(f) or os.path.splitext(f)[0] in stems or
                      re.search(r"(?:^|_)saving$", os.path.basename(os.path.splitext(f)[0]))))
    return headers, sources


def text(f):
    with open(os.path.join(ROOT, f), encoding="utf-8", errors="replace") as fh:
        return fh.read()


def result_types(headers):
    """The names of every struct or alias in the headers that holds a SaveResult."""
    names = set()
    structs, aliases = {}, {}
    for f in headers:
        t = text(f)
        for m in STRUCT.finditer(t):
            structs[m.group(1)] = m.group(2)
        for m in ALIAS.finditer(t):
            aliases[m.group(1)] = m.group(2)
    names |= {n for n, body in structs.items() if HOLDS.search(body)}
    # Another name for the shared answer is a name of its own too.
    names |= {a for a, target in aliases.items() if SHARED_ANSWER.match(target)}
    aliases = {a: target.split("::")[-1] for a, target in aliases.items()}
    changed = True
    while changed:
        changed = False
        for a, target in aliases.items():
            if target in names and a not in names:
                names.add(a)
                changed = True
    return names


def line_of(t, pos):
    return t.count("\n", 0, pos) + 1


def header_breaches(f, results):
    problems = []
    t = text(f)
    for m in DECLARATION.finditer(t):
        answer, name, params = m.group(1), m.group(2), " ".join(m.group(3).split())
        shared = SHARED_ANSWER.match(answer) is not None
        own = not shared and answer.split("::")[-1] in results
        if not (SAVER_NAME.match(name) or shared or own):
            continue
        # A runner of a save's body (a function type among its parameters) answers a result
        # without being a saver; a save..., issue... or change... so declared is one still.
        if "(" in params and not SAVER_NAME.match(name):
            continue
        where = f"{f}:{line_of(t, m.start())}"
        if own:
            problems.append(f"{where}: {name} answers {answer}, a result of its own name; a saver answers "
                            "core::SaveResult or core::Saved<Written>")
        elif not shared:
            problems.append(f"{where}: {name} answers {answer}, not core::SaveResult nor core::Saved<Written>")
        parts = [p.strip() for p in params.split(",")] if params.strip() else []
        if len(parts) != 1 or not INPUT.match(parts[0]):
            problems.append(f"{where}: {name} takes ({params}); a saver takes one input value, const Input&")
    return problems


def source_breaches(f):
    t = text(f)
    return [f"{f}:{line_of(t, m.start())}: a saver shows {m.group(1)}'s box; its caller shows it"
            for m in SHOWS.finditer(t) if not t[t.rfind("\n", 0, m.start()) + 1:m.start()].lstrip().startswith("//")]


def global_reads(f):
    problems = []
    for n, line in enumerate(text(f).splitlines(), 1):
        code = line.split("//", 1)[0]
        for m in WINDOW_GLOBALS.finditer(code):
            problems.append(f"{f}:{n}: a saver reads GLO:{m.group(1)}; its input holds the document")
        for m in MODULE_GLOBALS.finditer(code):
            problems.append(f"{f}:{n}: a saver reads {m.group(1)}:{m.group(2)}; its input holds what the window kept")
        for m in GLOBAL_HELPERS.finditer(code):
            problems.append(f"{f}:{n}: a saver reads the window's globals through {m.group(1)}(); "
                            "its input holds the document")
    return problems


def main():
    headers, sources = saver_files(tracked())
    results = result_types(headers)
    problems = []
    for f in headers:
        problems += header_breaches(f, results)
    for f in headers + sources:
        problems += source_breaches(f) + global_reads(f)
    for p in problems:
        print(p)
    if problems:
        print(f"check-savers: {len(problems)} breaches of the savers' contract (CONTRIBUTING.md)", file=sys.stderr)
        return 1
    print(f"check-savers: {len(headers)} saver headers keep the contract")
    return 0


if __name__ == "__main__":
    sys.exit(main())
